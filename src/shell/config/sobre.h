#pragma once
// TvxFmSobre ("Sobre"): the About box, made for each use. And the help pages: the two of
// the conversion's questions and their index, written as HTML files into the program's
// folder and shown in the program's own help window, from which the desktop's browser
// can open them too (TvxFmPrincipal::MostraPaginaAjuda).

#include <QByteArray>
#include <QDialog>
#include <utility>
#include <vector>
#include <functional>

class QLabel;
class QPushButton;
class QTextBrowser;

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

// "Ajuda": a help page shown inside the program (no browser needed), its links followed
// there; "Abrir no navegador" hands the page shown to the desktop.
class TvxFmAjuda : public QDialog {
public:
    explicit TvxFmAjuda(QWidget* parent);
    // Shows a page written in the program's folder.
    void MostraArquivo(const QString& arquivo);
    QString Arquivo() const;
    QTextBrowser* Navegador() const { return m_navegador; }
    QPushButton* NoNavegador() const { return m_noNavegador; }

private:
    void AbreNoNavegador();
    QTextBrowser* m_navegador = nullptr;
    QPushButton* m_noNavegador = nullptr;
};

namespace paginas {
// The help pages: 0 the index, 1 specialisations, 2 relationships.
constexpr int QtdPaginas = 3;
// Help page n as an HTML document in ISO-8859-1; empty when there is no such page. The
// index lists the commands' keys given (command, keys).
QByteArray Pagina(int n, const std::vector<std::pair<QString, QString>>& atalhos = {});
// The page's file name in the program's folder ("ajuda2.htm" for n = 2).
QString NomeDoArquivo(int n);
} // namespace paginas
