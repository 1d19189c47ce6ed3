#pragma once
// TvxFmSobre ("Sobre"): the About box, made for each use. And the two help pages of the
// conversion's questions, written as HTML files into the program's folder and opened in
// the desktop's browser (TvxFmPrincipal::MostraPaginaAjuda).

#include <QByteArray>
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class TvxFmSobre : public QDialog {
public:
    explicit TvxFmSobre(QWidget* parent);

    // What the box says about the program.
    static QString TextoSobre();

    QLabel* Texto() const { return m_texto; }
    QPushButton* Fechar() const { return m_fechar; }

    // Shows the box modally; tests look at it instead.
    static std::function<void(TvxFmSobre& caixa)> Executa;

private:
    QLabel* m_texto = nullptr;
    QPushButton* m_fechar = nullptr;
};

namespace paginas {
// Help page n (1 specialisations, 2 relationships) as an HTML document in ISO-8859-1;
// empty when there is no such page.
QByteArray Pagina(int n);
// The page's file name in the program's folder ("ajuda2.htm" for n = 2).
QString NomeDoArquivo(int n);
} // namespace paginas
