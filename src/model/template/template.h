#pragma once
// The conversion template every schema document owns: the text patterns of a table's
// DDL, three switches, the instruction separator and four groups of items (field names,
// type translations, field and table complements). It knows nothing of schema
// documents: what a schema uses reaches it as lists of values.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <functional>
#include <optional>
#include <vector>

namespace pugi {
class xml_node;
}
namespace fluxo {
class Escritor;
class Leitor;
} // namespace fluxo

// How the script writes the names of tables, fields and constraints: as they are; with
// the delimiters only when the engine could not take them as written (not a plain
// identifier, or one of the engine's reserved words); or always with them.
enum class TDelimitacao { Nunca = 0, QuandoPreciso = 1, Sempre = 2 };

enum TEstatusITemplate { EITNothing = 0, EITNormal = 1, EITNormalOffModelo = 2, EITJustModelo = 3 };

namespace grupos {
inline const QString Campos = QStringLiteral("CAMPOS");
inline const QString Tipos = QStringLiteral("TIPOS");
inline const QString ComplementoCampos = QStringLiteral("COMPLEMENTO CAMPOS");
inline const QString ComplementoTabelas = QStringLiteral("COMPLEMENTO TABELAS");
// Group of a kind of value: 0 field names, 1 types, 2 field complements, 3 table complements.
QString DoTipo(int tipo);
} // namespace grupos

class TMngTemplateItem {
public:
    QString Campo1;
    QString Campo2;
    QString Grupo;
    TEstatusITemplate Estatus = EITNothing;
};

class TMngTemplate {
public:
    TMngTemplate() = default;
    TMngTemplate(const TMngTemplate&) = delete;
    TMngTemplate& operator=(const TMngTemplate&) = delete;

    QString CTab_A = QStringLiteral("CREATE TABLE *$nome_tabela");
    QString CTab_B = QStringLiteral(" (");
    QString CTab_Compl = QStringLiteral("*$compl_tabela");
    QString CTab_C = QStringLiteral(")*$separador*$\\n");
    QString CCamp = QStringLiteral("*$nome_campo *$tipo_campo *$compl_campo");
    bool Pk_inTab = true;
    bool Fk_inTab = true;
    bool Const_Nomear = false;
    QString CConst_Nome = QStringLiteral("*$nome_tabela_*$envol_campo");
    QString Separador;
    // Our extension: foreign keys are always written inside their table, also when their
    // origin table comes later or is the table itself (for engines such as SQLite, which
    // cannot add a constraint to an existing table but accept such references). Kept as
    // an extra DDL element in the template file and the schema's XML, only when set, and
    // in the binary form's defined property "TemplateExtensoes" (see Extensoes).
    bool FkSempreNaTabela = false;
    // Our extension too, kept the same way (only when not the default, so that older
    // files stay as they were): how names are delimited, by which pair of delimiters, and
    // the reserved words of the engine the template is made for, taken from the engine
    // itself (scripts/palavras-reservadas.sh), upper case.
    TDelimitacao Delimitacao = TDelimitacao::Nunca;
    QString DelimitadorAbre = QStringLiteral("\"");
    QString DelimitadorFecha = QStringLiteral("\"");
    QStringList PalavrasReservadas;
    // The engine the template is made for ("SQLite", "PostgreSQL", "MariaDB"), by which
    // the schema check knows that engine's limits; empty for a template of no engine.
    QString Motor;
    QString ArquivoTemplate;

    int Count() const { return static_cast<int>(m_itens.size()); }
    TMngTemplateItem* Item(int i) const;
    TMngTemplateItem* NovoItem(const QString& campo1, const QString& campo2, const QString& grupo);
    bool ExisteItem(const QString& campo1, const QString& grupo) const { return LocalizaItem(campo1, grupo); }
    TMngTemplateItem* LocalizaItem(const QString& campo1, const QString& grupo) const;
    void RemoveItem(TMngTemplateItem* item);
    void LimpaItens() { m_itens.clear(); }
    // The DDL translation of a value of a group; the value itself without one;
    // "/*erro: ??*/" when that is empty. An exact item always wins; failing one, an item
    // whose Campo1 ends in the placeholder "(n)" or "(p,d)" matches any value of that
    // shape ("Texto(n)" matches "Texto(40)") and its Campo2 gets the value's numbers in
    // its own "(n)" or "(p,d)" ("VARCHAR(n)" gives "VARCHAR(40)").
    QString TraduzItem(const QString& grupo, const QString& valor) const;
    // The placeholder item's translation of the value, or none when no such item matches.
    std::optional<QString> TraduzPorForma(const QString& grupo, const QString& valor) const;
    // The placeholder item that translates the value (the first in item order), or none.
    TMngTemplateItem* ItemDaForma(const QString& grupo, const QString& valor) const;

    // Inside a schema's XML file (the Template element).
    void GravaTemplateXML(pugi::xml_node no);
    bool LeTemplateXML(const pugi::xml_node& no);
    // The template's own file. Importa returns the failure's message, empty on success.
    bool Exporta(const QString& caminho = QString());
    QString Importa(const QString& caminho = QString());
    // The whole exported file, as written.
    QByteArray TextoExportado();

    // Inside the binary schema file (the defined property "Template").
    void EscreveBinario(fluxo::Escritor& e) const;
    void LeBinario(fluxo::Leitor& l);

    // Our extensions that differ from their defaults, as (name, value) pairs in the order
    // the files keep them: the XML forms write each pair as an element of DDL, the binary
    // form as the strings of the defined property "TemplateExtensoes". Empty for a
    // template of the original settings, so that such files stay as they were.
    std::vector<std::pair<const char*, QString>> Extensoes() const;
    // Sets every extension from a file: `valor` gives the value kept under a name, none
    // when the file has none (the default then). Returns the failure's text, empty when
    // every value was valid; on failure the extensions read so far stay.
    QString DefineExtensoes(const std::function<std::optional<QString>(const char*)>& valor);
    // The binary form of Extensoes: a list of name and value strings.
    void EscreveExtensoesBinario(fluxo::Escritor& e) const;
    void LeExtensoesBinario(fluxo::Leitor& l);

    // Before the physical schema dialog: marks what the schema does not use and adds
    // temporary items for what it uses and the template lacks. The lists are the
    // schema's used types, field complements and table complements. A value that only a
    // placeholder item translates gets a temporary item holding that translation (what
    // the script will say), and the placeholder item counts as used.
    void PreparaParaModelo(QStringList tipos, QStringList complCampos, QStringList complTabelas);
    void ConcluiPreparo();
    // Suggestions for the inspector: the empty text, the schema's values, then the
    // group's items, sorted ignoring case.
    void SugestoesDoGrupo(int tipo, const QStringList& valoresDoModelo, QStringList& lista) const;

private:
    // Reads the group and DDL elements under the node; throws on failure.
    void LeElementos(const pugi::xml_node& no);

    std::vector<std::unique_ptr<TMngTemplateItem>> m_itens;
};

// A template's translations looked up by value, for one generation of a script: each
// lookup gives what TraduzItem gives, through hash tables built once instead of a scan
// of the items (and of the placeholder items) per value. It points at the template's
// items, so it serves only while they are neither changed, added nor freed.
class TTraducoesDoTemplate {
public:
    explicit TTraducoesDoTemplate(const TMngTemplate& tpl);
    QString Traduz(const QString& grupo, const QString& valor) const;

private:
    struct Grupo {
        // First item of each Campo1, whatever its translation.
        QHash<QString, const TMngTemplateItem*> exatos;
        // First placeholder item with a translation, by the text before "(n)" or "(p,d)".
        QHash<QString, const TMngTemplateItem*> umNumero, doisNumeros;
    };
    QHash<QString, Grupo> m_grupos;
};
