// The windows under a dark theme: a dark Fusion palette, the windows drawn as a screen
// shows them, and their text read against their own background; the light palette keeps
// the classic colours.
#include <QApplication>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "fisico/showfisico.h"
#include "inspetor/inspetor.h"
#include "janela.h"
#include "janela/tabimg.h"
#include "objects/entidade.h"
#include "paleta.h"
#include "recursos.h"

namespace {

QPalette PaletaEscura()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, QColor(45, 60, 45));
    p.setColor(QPalette::ToolTipBase, QColor(70, 70, 40));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, QColor(20, 20, 20));
    p.setColor(QPalette::Light, QColor(90, 90, 90));
    p.setColor(QPalette::Mid, QColor(70, 70, 70));
    p.setColor(QPalette::Dark, QColor(30, 30, 30));
    return p;
}

// The dark palette and the Fusion style for one test, the old ones back after it.
struct TemaEscuro {
    QPalette antes = QApplication::palette();
    QString estilo = QApplication::style()->name();
    TemaEscuro()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(PaletaEscura());
    }
    ~TemaEscuro()
    {
        QApplication::setPalette(antes);
        QApplication::setStyle(QStyleFactory::create(estilo));
    }
};

// The most frequent colour of the area (its background) and the best contrast any pixel
// of it makes with that colour (its text).
std::pair<QColor, double> FundoEContraste(const QImage& imagem, const QRect& area)
{
    QHash<QRgb, int> contagem;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++contagem[imagem.pixel(x, y)];
    QRgb fundo = 0;
    int maior = -1;
    for (auto i = contagem.cbegin(); i != contagem.cend(); ++i)
        if (i.value() > maior) {
            maior = i.value();
            fundo = i.key();
        }
    double melhor = 1;
    for (auto i = contagem.cbegin(); i != contagem.cend(); ++i)
        melhor = std::max(melhor, paleta::Contraste(QColor(i.key()), QColor(fundo)));
    return {QColor(fundo), melhor};
}

} // namespace

TEST(Paleta, LegivelMantemOQueSeLeEClareiaOQueNao)
{
    EXPECT_EQ(paleta::Legivel(Qt::blue, Qt::white), QColor(Qt::blue));
    EXPECT_EQ(paleta::Legivel(QColor(0, 128, 0), Qt::white), QColor(0, 128, 0));
    for (const QColor& cor : {QColor(Qt::blue), QColor(Qt::red), QColor(Qt::black), QColor(0, 128, 0)}) {
        const QColor lida = paleta::Legivel(cor, QColor(35, 35, 35));
        EXPECT_GE(paleta::Contraste(lida, QColor(35, 35, 35)), 4.5) << cor.name().toStdString();
        EXPECT_GT(lida.lightness(), cor.lightness()) << cor.name().toStdString();
    }
    EXPECT_NEAR(paleta::Contraste(Qt::black, Qt::white), 21.0, 0.01);
}

// The inspector with an entity selected, the tab strip and the script window's colours,
// drawn under the dark palette: backgrounds are the palette's, texts read on them.
TEST(Paleta, JanelasSobTemaEscuro)
{
    TemaEscuro tema;
    PastaTemporaria pasta;
    Janela j;
    j.janela.resize(1200, 800);
    j.janela.show();
    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    TBase* e = j.Modelo()->Objetos().front();
    j.Modelo()->SelecionaObjeto(e);
    j.janela.MontaInspetor(e);
    QApplication::processEvents();

    TInspector* insp = j.janela.Inspetor();
    for (int i = 0; i < 4; ++i) {
        TAbs* linha = insp->Linha(i);
        if (!linha || !linha->isVisible() || linha->Tipo == TipoLinha::Vazia)
            continue;
        const QImage img = linha->grab().toImage();
        // The label half and the value half, each against its own background.
        const QRect metades[] = {QRect(0, 0, img.width() / 2, img.height()),
                                 QRect(img.width() / 2, 0, img.width() - img.width() / 2, img.height())};
        for (int k = 0; k < 2; ++k) {
            const auto [fundo, contraste] = FundoEContraste(img, metades[k].adjusted(1, 1, -1, -1));
            EXPECT_LT(fundo.lightness(), 128) << "linha " << i << ": " << fundo.name().toStdString();
            if (k == 0 || !linha->Valor.isEmpty()) {
                EXPECT_GE(contraste, 4.5) << "linha " << i << " (" << linha->Rotulo.toStdString() << ")";
            }
        }
    }

    const QImage abas = j.janela.Abas()->grab().toImage();
    const auto [fundoAbas, contrasteAbas] = FundoEContraste(abas, abas.rect());
    EXPECT_LT(fundoAbas.lightness(), 128);
    EXPECT_GE(contrasteAbas, 4.5);

    // The script window's keywords and comments against the editor's background.
    TvxFmShowFisico janela(j.janela.DM(), &j.janela);
    janela.Carrega(QStringLiteral("CREATE TABLE t (\r\n  id INTEGER /* chave */\r\n);\r\n"),
                   {QStringLiteral("CREATE TABLE")}, false);
    const QColor base = janela.DDL()->palette().color(QPalette::Base);
    EXPECT_LT(base.lightness(), 128);
    int vistos = 0;
    for (QTextBlock b = janela.DDL()->document()->begin(); b.isValid(); b = b.next())
        for (const QTextLayout::FormatRange& f : b.layout()->formats())
            if (f.format.hasProperty(QTextFormat::ForegroundBrush)) {
                ++vistos;
                EXPECT_GE(paleta::Contraste(f.format.foreground().color(), base), 4.5)
                    << f.format.foreground().color().name().toStdString();
            }
    EXPECT_GE(vistos, 2);
}

// The icons' outline, dark on a light theme, is drawn light on a dark one.
TEST(Paleta, IconesClarosNoTemaEscuro)
{
    const auto claridade = [] {
        const QImage img = recursos::Icone(QStringLiteral("arq_Salvar")).pixmap(24, 24).toImage();
        double soma = 0;
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) == 255) {
                    soma += QColor(img.pixel(x, y)).lightness();
                    ++n;
                }
        return n ? soma / n : 0.0;
    };
    const double clara = claridade();
    TemaEscuro tema;
    const double escura = claridade();
    EXPECT_GT(escura, clara + 20) << clara << " " << escura;
}
