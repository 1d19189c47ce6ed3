#pragma once
// TvxFmShowFisico ("Resultado da conversão"): the generated SQL script in an editor that
// colours the template's words in blue and comments in green italic, shows the caret's
// line and column, and saves the script as a ".sql" file. The script lives only here:
// closing the window discards it, after offering to save an edited one.

#include <QDialog>
#include <QHash>
#include <QSyntaxHighlighter>
#include <functional>
#include <vector>

class QLabel;
class TBase;
struct TProblema;
class QPlainTextEdit;
class QToolButton;
class TvxDM;
class TListaDeProblemas;

// The colouring of a script: everything bold; the keywords, as whole words with their
// letter case, blue; "/* */" spans (across lines, unterminated to the end) and "--" to
// the end of the line green and italic. The two kinds of comment are found each on its
// own, so a "/*" after "--" still opens a block. Only the lines a change touches are
// coloured again, not the whole text.
class TRealceSQL : public QSyntaxHighlighter {
public:
    explicit TRealceSQL(QTextDocument* documento);
    // Sets the keywords and colours the whole text; before it nothing is coloured.
    void DefinePalavras(const QStringList& palavras);
    const QStringList& Palavras() const { return m_palavras; }
    bool Ativo() const { return m_ativo; }

    // The keyword list as the result window makes it: the template's words, the SQL
    // words of the key statements, split at blanks ("..." stays one word), without bare
    // brackets.
    static QStringList PalavrasDoRoteiro(const QStringList& entradas);

protected:
    void highlightBlock(const QString& texto) override;

private:
    QStringList m_palavras;
    // The keywords by their first character: most positions of a line are passed over at once.
    QHash<QChar, QStringList> m_porInicial;
    bool m_ativo = false;
};

class TvxFmShowFisico : public QDialog {
public:
    TvxFmShowFisico(TvxDM& dm, QWidget* parent);

    // Loads the script (entries joined by CR LF) and, once loaded, the keywords: the
    // colouring starts and the text counts as unchanged. houveErro: a warning shows as
    // the window opens.
    void Carrega(const QString& roteiro, const QStringList& palavras, bool houveErro);
    // The schema check's problems in the "Problemas" list above the script (hidden when
    // there are none) and their count in the status bar; a double-click on one hands its
    // object to aoEscolher (the window selects it in the drawing).
    void MostraProblemas(const std::vector<TProblema>& problemas, std::function<void(TBase*)> aoEscolher);
    TListaDeProblemas* Problemas() const { return m_problemas; }
    // "Salvar Como": true when saved.
    bool SalvaScript();
    // The script as saved: every line followed by CR LF.
    QString TextoParaGravar() const;
    // The close query; true when the window may close.
    bool PodeFechar();
    // "Aplicar ao banco de dados": the script as the editor holds it run through a kept
    // connection, after the user confirmed (for MariaDB, knowing that each table stays
    // as it is made). A refused statement is selected in the editor and the engine's
    // message shown. True when applied.
    bool AplicaAoBanco();

    QPlainTextEdit* DDL() const { return m_ddl; }
    TRealceSQL* Realce() const { return m_realce; }
    QString Painel(int i) const;
    QToolButton* btnFechar() const { return m_fechar; }
    QToolButton* sc() const { return m_salvar; }
    QToolButton* aplicar() const { return m_aplicar; }

    // Shows the window modally; tests drive it instead.
    static std::function<void(TvxFmShowFisico& janela)> Executa;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void DDLSelectionChange();

    TvxDM& m_dm;
    QPlainTextEdit* m_ddl = nullptr;
    TRealceSQL* m_realce = nullptr;
    QLabel* m_paineis[4] = {};
    TListaDeProblemas* m_problemas = nullptr;
    QToolButton* m_fechar = nullptr;
    QToolButton* m_salvar = nullptr;
    QToolButton* m_aplicar = nullptr;
    bool m_houveErro = false;
    bool m_avisou = false;
    bool m_fechando = false;
};
