#pragma once
// The SQL script of a logical schema, made by expanding the schema's conversion
// template for every table and field: CREATE TABLE statements with their fields,
// primary and foreign keys, or ALTER TABLE statements for the keys the template keeps
// apart or that refer to a table defined later. Problems found on the way are logged
// in the schema's operation log and noted as comments in the script; the generation
// never stops on them.

#include <QSet>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

class TModelo;
class TTabela;
class TCampo;
class TMngTemplate;
class TTraducoesDoTemplate;
enum class TDelimitacao;

// The path of a template shipped with the program, by its name ("sqlite"); empty when
// there is no such template.
QString TemplateDoPrograma(const QString& nome);
// The names of the shipped templates.
QStringList TemplatesDoPrograma();
// The folder the template editor imports from: "templates" in the program's folder, where
// every shipped template missing there is written.
QString PastaDosTemplates();

// While it lives, the schema's template is prepared for the physical schema dialog:
// the items the schema does not use are marked, and the values it uses without a
// translation become temporary items. Its end undoes the preparation however the
// dialog ends, a failure included.
class TPreparoDoTemplate {
public:
    explicit TPreparoDoTemplate(TModelo& modelo);
    ~TPreparoDoTemplate();
    TPreparoDoTemplate(const TPreparoDoTemplate&) = delete;
    TPreparoDoTemplate& operator=(const TPreparoDoTemplate&) = delete;

private:
    TMngTemplate& m_tpl;
};

// Texts the script copies into a comment or a "--" line (the author, the notes, names
// in error texts): whatever could end the comment or the line ("*/", "/*", which opens a
// nested comment in PostgreSQL, and line breaks) is broken up, so that nothing of them
// reaches the engine as a statement.
QString TextoDeComentario(QString texto);
// The same for one line of text: line breaks become spaces.
QString TextoDeLinha(QString texto);

// The names of tables, fields and constraints as a template writes them into a script:
// every place of the script that writes a name asks this one object, so that none can
// forget the template's delimiters.
class TNomesSQL {
public:
    explicit TNomesSQL(const TMngTemplate& tpl);
    // The name as the script writes it: delimited when the template says so (a delimiter
    // inside it doubled), as it is otherwise.
    QString Nome(const QString& nome) const;
    // The names, each as the script writes it, joined by commas.
    QString Lista(const QStringList& nomes) const;
    // Whether the engine takes the name without delimiters: letters, digits and
    // underscores, not starting with a digit, and none of the engine's reserved words.
    bool Simples(const QString& nome) const;
    bool Reservada(const QString& nome) const;
    bool Delimita(const QString& nome) const;

private:
    static bool MenorSemCaixa(const QString& a, const QString& b);
    TDelimitacao m_modo;
    QString m_abre, m_fecha;
    // Upper case, sorted: looked up ignoring case without a copy of each name.
    std::vector<QString> m_reservadas;
    qsizetype m_maiorReservada = 0;
};

struct TResultadoDDL {
    // The script's entries; each may hold CR LF line breaks.
    QStringList Entradas;
    // The words the result window colours: the template's texts without their
    // wildcards, then the translations of the "TIPOS" items.
    QStringList Palavras;
    bool HouveErro = false;
    // The errors as they were logged (without the log's time), and the constraint names
    // the script gives, as named before their delimiters: what the schema check reads.
    QStringList Erros;
    QStringList Restricoes;
    // The whole script: every entry followed by CR LF.
    QString Roteiro() const;
};

class TGeradorDDL {
public:
    // The schema's own template unless another is given.
    explicit TGeradorDDL(TModelo& modelo, const TMngTemplate* tpl = nullptr);
    ~TGeradorDDL();
    TResultadoDDL GeraDDL();
    // Errors are only collected in the result, not logged (the schema check's own run).
    bool Silencioso = false;

    // The steps, public for the tests.
    QString ProcessaComuns(QString texto);
    QString TextoDeTabela(const QString& texto, TTabela* t);
    QString LinhasDosCampos(TTabela* t);
    QString NomeConstraint(const QString& tabela, const QString& campos, const QString& sufixo);
    QString CamposDaChaveEstrangeira(std::deque<TCampo*>& lista, TTabela* t);
    enum class Chave { Primaria, Estrangeiras };
    QString TextoAlter(TTabela* t, Chave tipo);
    QString TextoPendentes();
    static QString RemoveUltimaVirgula(const QString& texto);
    // The tables in the order they are written: by cOrdem 1..n, then those without one.
    std::vector<TTabela*> OrdemDasTabelas() const;

private:
    void Erro(const QString& texto);
    void ErroSemOrigem(const TTabela* t, const TCampo* f);
    QString Acoes(const TCampo* f) const;
    QString ReferenciaEstrangeira(TTabela* t, std::deque<TCampo*>& lista);
    bool Definida(const QString& nome) const;
    // The template's translation of a value, through the index of its items made once
    // per generation (or at the first lookup of a step run on its own).
    QString Traduz(const QString& grupo, const QString& valor);
    // A name, or a table's key fields, as the script writes them.
    QString N(const QString& nome) const { return m_nomes.Nome(nome); }
    QString ChavesDe(const TTabela* t) const;

    TModelo& m_modelo;
    const TMngTemplate& m_tpl;
    std::unique_ptr<TTraducoesDoTemplate> m_traducoes;
    TNomesSQL m_nomes;
    int m_sequencia = 0;
    bool m_houveErro = false;
    QStringList m_erros, m_restricoes;
    QSet<QString> m_definidas; // lower-cased: names compare ignoring case
    std::deque<TCampo*> m_pendentes;
};
