/*
 * Draws a document into an image and writes images as JPEG through libjpeg, one scan line at a
 * time.
 */
#include "render.h"

#include <QFile>
#include <QPainter>
#include <cstdio>
#include <jpeglib.h>

#include "modelo.h"

QImage RenderizaModelo(TModelo* modelo, QRect area)
{
    if (area.isNull()) {
        const QPoint fim = modelo->ExtensaoOcupada();
        // An empty document still gives a picture of 21 by 21 pixels, since each extent counts as
        // at least 1.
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

bool SalvaJPEG(const QImage& imagem, const QString& caminho, int qualidade)
{
    // Three bytes per pixel in R, G, B order, as input_components and JCS_RGB below tell libjpeg.
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB888);
    FILE* f = std::fopen(QFile::encodeName(caminho).constData(), "wb");
    if (!f)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr erro;
    cinfo.err = jpeg_std_error(&erro);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, qualidade, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW linha = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &linha, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffered data may reach the disk only here, so a failed close counts as a failed write.
    return std::fclose(f) == 0;
}
