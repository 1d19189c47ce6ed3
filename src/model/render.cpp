#include "render.h"

#include <QPainter>

#include "modelo.h"

QImage RenderizaModelo(TModelo* modelo, QRect area)
{
    if (area.isNull()) {
        const QPoint fim = modelo->ExtensaoOcupada();
        area = QRect(0, 0, qMax(fim.x(), 1) + 20, qMax(fim.y(), 1) + 20);
    }
    QImage imagem(area.size(), QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    modelo->render(&p, QRectF(QPointF(0, 0), QSizeF(area.size())), QRectF(area));
    return imagem;
}
