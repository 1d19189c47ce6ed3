// The program's pictures: every action and object kind has its icon, the tools their
// cursors.
#include <QAction>
#include <QPixmap>

#include "janela.h"
#include "recursos.h"

TEST(Recursos, CadaAcaoEObjetoTemIcone)
{
    PastaTemporaria pasta;
    Janela j;
    for (QAction* a : j.janela.Acoes())
        EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
    for (int codigo : {0, 1, 4, 5, 7, 8, 9, 20, 21, 22, 23, 24})
        EXPECT_FALSE(recursos::IconeDoTipo(codigo).isNull()) << codigo;
    EXPECT_TRUE(recursos::IconeDoTipo(255).isNull());
    EXPECT_TRUE(recursos::Icone(QStringLiteral("nao_existe")).isNull());
    EXPECT_NE(recursos::IconeDoModelo(true).pixmap(16).toImage(), recursos::IconeDoModelo(false).pixmap(16).toImage());
}

TEST(Recursos, CursoresDasFerramentas)
{
    // Tools with a picture of their own: a 32 x 32 cursor with its hot spot inside.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 18, 61}) {
        const QCursor c = recursos::CursorDaFerramenta(n);
        EXPECT_EQ(c.shape(), Qt::BitmapCursor) << n;
        EXPECT_EQ(c.pixmap().size(), QSize(32, 32)) << n;
        EXPECT_TRUE(QRect(0, 0, 32, 32).contains(c.hotSpot())) << n;
    }
    EXPECT_EQ(recursos::CursorDaFerramenta(0).shape(), Qt::ArrowCursor);
    EXPECT_EQ(recursos::CursorDaFerramenta(20).shape(), Qt::SizeVerCursor);
}
