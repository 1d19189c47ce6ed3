/*
 * Checks how TMngTemplate stores, translates and saves the items that turn a value of a schema
 * into script text. An item has a group, a source text in Campo1, a translation in Campo2 and a
 * status. The tests fill a manager with NovoItem, pass it through XML or the binary stream, and
 * compare a second manager or the fixture bytes with it. Others look values up with TraduzItem,
 * where an exact item goes before a placeholder one, and bracket that with PreparaParaModelo and
 * ConcluiPreparo, which must run in that order because the second undoes what the first added.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "io/fluxo.h"
#include "io/xmlio.h"
#include "template/template.h"

namespace {
// The function returns a value, so it cannot use ASSERT: a fixture that fails to open is recorded
// as a failure and the test goes on with empty bytes.
QByteArray Fixture(const char* nome)
{
    QFile f(QStringLiteral(VEXMAR_FIXTURES "/template/") + QString::fromUtf8(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

// The file is closed, and so flushed, when f goes out of scope, before the caller gets the path.
// WriteOnly truncates, which lets a loop reuse one name without leftovers from a longer earlier
// content.
QString Grava(const QTemporaryDir& dir, const char* nome, const QByteArray& conteudo)
{
    const QString caminho = dir.path() + u'/' + QString::fromUtf8(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return caminho;
}

// The exported form of these six items and three settings is compared byte by byte with itens.xml,
// and the binary test expects the count 6 first. A change here, even of the order, needs the same
// change in both.
void ComItens(TMngTemplate& t)
{
    t.NovoItem("codigo", "", grupos::Campos);
    t.NovoItem(QString::fromUtf8("Número(4)"), "INTEGER", grupos::Tipos);
    t.NovoItem(QString::fromUtf8("rápida"), "ENGINE=MEMORY", grupos::ComplementoTabelas);
    t.NovoItem("Texto(1)", "CHAR(1)", grupos::Tipos);
    t.NovoItem(QString::fromUtf8("obrigatório"), "NOT NULL", grupos::ComplementoCampos);
    // No constant of grupos is used here on purpose of the import check: this is the group that a
    // reader does not know.
    t.NovoItem("x", "y", "OUTRO");
    t.Pk_inTab = false;
    t.Const_Nomear = true;
    t.Separador = ";";
}
} // namespace

TEST(TMngTemplate, ExportaOPadraoByteAByte)
{
    QTemporaryDir dir;
    TMngTemplate t;
    EXPECT_EQ(t.Count(), 0);
    const QString caminho = dir.path() + "/padrao.xml";
    ASSERT_TRUE(t.Exporta(caminho));
    EXPECT_EQ(t.ArquivoTemplate, caminho);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Opened without QIODevice::Text, so line ends are compared as they are on disk.
    const QByteArray lido = f.readAll();
    EXPECT_EQ(lido, Fixture("padrao.xml"));
    // Exporta does not create missing folders; it reports the failure by its result.
    EXPECT_FALSE(t.Exporta(dir.path() + "/nao/existe/t.xml"));
}

TEST(TMngTemplate, ExportaEImportaItens)
{
    QTemporaryDir dir;
    TMngTemplate t;
    ComItens(t);
    const QString caminho = dir.path() + "/itens.xml";
    ASSERT_TRUE(t.Exporta(caminho));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), Fixture("itens.xml"));
    // Saving settles the items: each one has the normal status afterwards.
    for (int i = 0; i < t.Count(); ++i)
        EXPECT_EQ(t.Item(i)->Estatus, EITNormal);

    TMngTemplate lido;
    // An item present before the import shows that Importa replaces the contents: the count below
    // is 6, not 7, and "velho" is gone.
    lido.NovoItem("velho", "", grupos::Campos);
    // Importa returns the error text, so an empty string means success.
    EXPECT_EQ(lido.Importa(caminho), QString());
    ASSERT_EQ(lido.Count(), 6);
    EXPECT_FALSE(lido.ExisteItem("velho", grupos::Campos));
    EXPECT_TRUE(lido.ExisteItem("x", grupos::ComplementoTabelas)); // unknown group: under table complements
    EXPECT_EQ(lido.TraduzItem(grupos::Tipos, QString::fromUtf8("Número(4)")), "INTEGER");
    EXPECT_FALSE(lido.Pk_inTab);
    EXPECT_TRUE(lido.Fk_inTab);
    EXPECT_TRUE(lido.Const_Nomear);
    EXPECT_EQ(lido.Separador, ";");
    // The doubled backslash stands for two characters, a backslash and an n; the template keeps
    // them as text, not as a line feed.
    EXPECT_EQ(lido.CTab_C, ")*$separador*$\\n");
    EXPECT_EQ(lido.CTab_B, " (");
}

TEST(TMngTemplate, ImportacaoRecusada)
{
    QTemporaryDir dir;
    const QByteArray bom = Fixture("itens.xml");
    QByteArray semSeparador = bom;
    // The pattern carries the CRLF of the fixture. If it no longer matched, replace would change
    // nothing, the import would succeed and the loop below would report this case.
    semSeparador.replace("    <Separador>;</Separador>\r\n", "");
    QByteArray booleanoRuim = bom;
    booleanoRuim.replace("<Pk_inTab>0</Pk_inTab>", "<Pk_inTab>talvez</Pk_inTab>");
    QByteArray itemSemCampo2 = bom;
    itemSemCampo2.replace("      <Campo2>CHAR(1)</Campo2>\r\n", "");
    // Without its DDL, empty or absent alike.
    const qsizetype ddl = bom.indexOf("<DDL>"), fimDdl = bom.indexOf("</DDL>") + 6;
    // Guards the cuts below. With no closing tag, indexOf gives -1 and fimDdl becomes 5, which is
    // not past an opening tag further into the file; with no opening tag, ddl is -1.
    ASSERT_TRUE(ddl > 0 && fimDdl > ddl);
    QByteArray ddlVazio = bom, semDdl = bom;
    ddlVazio.replace(ddl, fimDdl - ddl, "<DDL/>");
    semDdl.remove(ddl, fimDdl - ddl);
    const std::pair<const char*, QByteArray> casos[] = {
        {"DDL vazio", ddlVazio},
        {"sem DDL", semDdl},
        {"sem Separador", semSeparador},
        {"booleano inválido", booleanoRuim},
        {"item sem Campo2", itemSemCampo2},
        {"não é XML", QByteArray("isto não é xml")},
        {"vazio", QByteArray()},
    };
    for (const auto& [nome, conteudo] : casos) {
        TMngTemplate t;
        // The item added first proves that a refused import leaves the manager empty instead of
        // keeping the old contents.
        t.NovoItem("a", "b", grupos::Tipos);
        const QString erro = t.Importa(Grava(dir, "t.xml", conteudo));
        EXPECT_FALSE(erro.isEmpty()) << nome;
        EXPECT_EQ(t.Count(), 0) << nome;
    }
    TMngTemplate t;
    EXPECT_FALSE(t.Importa(dir.path() + "/nao_existe.xml").isEmpty());

    // Booleans are read as numbers or as True/False in any letter case.
    QByteArray palavras = bom;
    palavras.replace("<Pk_inTab>0</Pk_inTab>", "<Pk_inTab>TRUE</Pk_inTab>");
    palavras.replace("<Fk_inTab>-1</Fk_inTab>", "<Fk_inTab>false</Fk_inTab>");
    // The fixture writes true as -1; 2 must be read as true as well.
    palavras.replace("<Const_Nomear>-1</Const_Nomear>", "<Const_Nomear>2</Const_Nomear>");
    TMngTemplate p;
    EXPECT_EQ(p.Importa(Grava(dir, "p.xml", palavras)), QString());
    EXPECT_TRUE(p.Pk_inTab);
    EXPECT_FALSE(p.Fk_inTab);
    EXPECT_TRUE(p.Const_Nomear);
}

TEST(TMngTemplate, LeTemplateXMLNaoEsvaziaEFalhaSemElemento)
{
    pugi::xml_document doc;
    ASSERT_TRUE(xmlio::CarregaBytes(doc, Fixture("itens.xml")));
    TMngTemplate t;
    t.NovoItem("existente", "", grupos::Campos);
    // Unlike Importa, this adds to what is there: one existing item and six read make 7.
    EXPECT_TRUE(t.LeTemplateXML(doc.document_element()));
    EXPECT_EQ(t.Count(), 7);
    // One missing element under DDL is enough for the whole read to be refused.
    doc.document_element().child("DDL").remove_child("CCamp");
    TMngTemplate u;
    EXPECT_FALSE(u.LeTemplateXML(doc.document_element()));
}

TEST(TMngTemplate, TraduzItemComRecuos)
{
    TMngTemplate t;
    EXPECT_EQ(t.TraduzItem(grupos::Tipos, "Texto(1)"), "Texto(1)");
    t.NovoItem("Texto(1)", "", grupos::Tipos);
    // An item with an empty translation gives the value itself, the same result as having no item.
    EXPECT_EQ(t.TraduzItem(grupos::Tipos, "Texto(1)"), "Texto(1)");
    t.NovoItem("Data", "DATE", grupos::Tipos);
    EXPECT_EQ(t.TraduzItem(grupos::Tipos, "Data"), "DATE");
    EXPECT_EQ(t.TraduzItem(grupos::Tipos, "data"), "data"); // exact comparison
    EXPECT_EQ(t.TraduzItem(grupos::ComplementoCampos, "Data"), "Data");
    // An empty value has nothing to fall back on, so a marker in the form of an SQL comment takes
    // its place.
    EXPECT_EQ(t.TraduzItem(grupos::Tipos, ""), "/*erro: ??*/");
}

// Items by the shape of a value: used only where no exact item matches. The index that a
// generation of the script looks values up in gives, case by case, what TraduzItem gives.
TEST(TMngTemplate, TraduzItemPelaForma)
{
    // The order of these items matters: the first usable item of a shape wins, and the checks at
    // the end refer to positions 1 and 7.
    TMngTemplate t;
    t.NovoItem("Data(n)", "", grupos::Tipos); // no translation: the next item of the shape is used
    t.NovoItem("Texto(n)", "VARCHAR(n)", grupos::Tipos);
    t.NovoItem(QString::fromUtf8("Número(p,d)"), "NUMERIC(p,d)", grupos::Tipos);
    t.NovoItem(QString::fromUtf8("Número(n)"), "INTEGER", grupos::Tipos);
    t.NovoItem("Texto(1)", "CHAR(1)", grupos::Tipos);
    t.NovoItem("Texto(2)", "", grupos::Tipos);     // exact, without translation: the value stands
    t.NovoItem("Texto(n)", "TEXT", grupos::Tipos); // a later item of the same shape never wins
    t.NovoItem("Data(n)", "DATE CHECK (x < (n))", grupos::Tipos);
    t.NovoItem("Texto(n)", "CHAR(n) NOT NULL", grupos::ComplementoCampos);
    const struct {
        const char* valor;
        const char* esperado;
        QString grupo = grupos::Tipos;
    } casos[] = {
        {"Texto(40)", "VARCHAR(40)"},
        {"Texto(1)", "CHAR(1)"}, // the exact item wins
        {"Texto(2)", "Texto(2)"},
        {"Número(10,2)", "NUMERIC(10,2)"},
        {"Número(4)", "INTEGER"},
        {"Número(1,2,3)", "Número(1,2,3)"},
        {"Número((1,2))", "Número((1,2))"},
        {"Data(3)", "DATE CHECK (x < (3))"}, // every placeholder of the translation
        {"Texto(n)", "VARCHAR(n)"},          // the item itself, exactly
        {"Texto(x)", "Texto(x)"},
        {"Texto()", "Texto()"},
        {"Texto", "Texto"},
        {"texto(40)", "texto(40)"},     // letter case counts
        {"Texto(4)(5)", "Texto(4)(5)"}, // the text before the last brackets is "Texto(4)"
        {"Texto(٤٠)", "Texto(٤٠)"},     // digits are ASCII digits
        {"Texto(40)\n", "VARCHAR(40)"}, // one line feed after the brackets is allowed ...
        {"Texto(40)\n\n", "Texto(40)\n\n"},
        {"Texto(40)\r", "Texto(40)\r"},
        {"Tex\nto(40)", "Tex\nto(40)"}, // ... none before them
        {"Tex\rto(40)", "Tex\rto(40)"},
        {"", "/*erro: ??*/"},
        {"Texto(40)", "CHAR(40) NOT NULL", grupos::ComplementoCampos}, // each group its own shapes
        {"Número(4)", "Número(4)", grupos::ComplementoCampos},
        {"Texto(40)", "Texto(40)", grupos::ComplementoTabelas},
    };
    // Built after the last NovoItem, so that it covers the same items that TraduzItem searches.
    const TTraducoesDoTemplate indice(t);
    for (const auto& c : casos) {
        const QString valor = QString::fromUtf8(c.valor);
        EXPECT_EQ(t.TraduzItem(c.grupo, valor), QString::fromUtf8(c.esperado))
            << c.valor << " " << c.grupo.toStdString();
        EXPECT_EQ(indice.Traduz(c.grupo, valor), QString::fromUtf8(c.esperado))
            << c.valor << " " << c.grupo.toStdString();
    }
    // The shape's item is the one the translation comes from.
    EXPECT_EQ(t.ItemDaForma(grupos::Tipos, "Texto(40)"), t.Item(1));
    // Item 0 has the same shape but no translation, so the search goes on to item 7.
    EXPECT_EQ(t.ItemDaForma(grupos::Tipos, "Data(3)"), t.Item(7));
    EXPECT_EQ(t.ItemDaForma(grupos::Tipos, "Texto"), nullptr);
}

// A value that only a placeholder item translates is prepared with the translation the
// script will give it, and the placeholder item counts as used: the physical schema
// dialog's script is the one generated without the preparation.
TEST(TMngTemplate, PreparaComItensPelaForma)
{
    TMngTemplate t;
    TMngTemplateItem* texto = t.NovoItem("Texto(n)", "VARCHAR(n)", grupos::Tipos);
    TMngTemplateItem* inteiro = t.NovoItem(QString::fromUtf8("Número(n)"), "INTEGER", grupos::Tipos);
    TMngTemplateItem* numerico = t.NovoItem(QString::fromUtf8("Número(p,d)"), "NUMERIC(p,d)", grupos::Tipos);
    TMngTemplateItem* caracter = t.NovoItem("texto(1)", "CHAR(1)", grupos::Tipos);
    TMngTemplateItem* maiusculo = t.NovoItem("TEXTO(n)", "NVARCHAR(n)", grupos::Tipos);
    TMngTemplateItem* padrao = t.NovoItem("DEFAULT(n)", "DEFAULT (n)", grupos::ComplementoCampos);
    // Texto(1) differs from the item texto(1) only in letter case, and Foo(n) looks like a
    // placeholder but has no item of its own.
    const QStringList tipos = {"Texto(40)", QString::fromUtf8("Número(10,2)"), "Texto(1)", "Blob", "Foo(n)", "Foo(3)"};
    const QStringList complementos = {"DEFAULT(0)"};
    QStringList semPreparo;
    for (const QString& v : tipos)
        semPreparo << t.TraduzItem(grupos::Tipos, v);
    for (const QString& v : complementos)
        semPreparo << t.TraduzItem(grupos::ComplementoCampos, v);

    // The lookups above had to come first: from here on the manager also holds temporary items,
    // which would answer them.
    t.PreparaParaModelo(tipos, complementos, {});
    EXPECT_EQ(texto->Estatus, EITNormal); // Texto(40), and Texto(1): no exact item has it in this letter case
    EXPECT_EQ(inteiro->Estatus, EITNormalOffModelo); // no value of one number
    EXPECT_EQ(numerico->Estatus, EITNormal);
    EXPECT_EQ(caracter->Estatus, EITNormal); // takes Texto(1) ignoring case, as before
    // Letter case counts for shapes, so Texto(40) does not mark this item as used.
    EXPECT_EQ(maiusculo->Estatus, EITNormalOffModelo);
    EXPECT_EQ(padrao->Estatus, EITNormal);
    QStringList temporarios;
    // The six items created above hold positions 0 to 5; what the preparation adds follows them.
    for (int i = 6; i < t.Count(); ++i) {
        EXPECT_EQ(t.Item(i)->Estatus, EITJustModelo);
        temporarios << t.Item(i)->Campo1 + u'=' + t.Item(i)->Campo2;
    }
    // Texto(1) is absent: texto(1) already takes it, so no temporary item is made. Its lookup
    // still goes by shape and gives VARCHAR(1) before and after.
    EXPECT_EQ(temporarios, QStringList({"Texto(40)=VARCHAR(40)", QString::fromUtf8("Número(10,2)=NUMERIC(10,2)"),
                                        "Blob=Blob", "Foo(n)=Foo(n)", "Foo(3)=Foo(3)", "DEFAULT(0)=DEFAULT (0)"}));
    QStringList preparado;
    for (const QString& v : tipos)
        preparado << t.TraduzItem(grupos::Tipos, v);
    for (const QString& v : complementos)
        preparado << t.TraduzItem(grupos::ComplementoCampos, v);
    EXPECT_EQ(preparado, semPreparo);

    t.ConcluiPreparo();
    // The six temporary items are removed and the original six remain.
    EXPECT_EQ(t.Count(), 6);
}

TEST(TMngTemplate, PreparaEConcluiParaUmModelo)
{
    TMngTemplate t;
    TMngTemplateItem* numero = t.NovoItem(QString::fromUtf8("Número(4)"), "INTEGER", grupos::Tipos);
    TMngTemplateItem* moeda = t.NovoItem("Moeda", "DECIMAL(10,2)", grupos::Tipos);
    TMngTemplateItem* campo = t.NovoItem("id", "", grupos::Campos);
    // "número(4)" finds the existing item when case is ignored, so it adds nothing.
    t.PreparaParaModelo({"Texto(1)", QString::fromUtf8("número(4)"), "  "}, {"NOT NULL"}, {});
    EXPECT_EQ(numero->Estatus, EITNormal);
    EXPECT_EQ(moeda->Estatus, EITNormalOffModelo);
    // Items of the Campos group are not switched off, although no value names this one.
    EXPECT_EQ(campo->Estatus, EITNormal);
    ASSERT_EQ(t.Count(), 5); // "Texto(1)" and "NOT NULL" added; the blank value is not
    EXPECT_EQ(t.Item(3)->Campo1, "Texto(1)");
    EXPECT_EQ(t.Item(3)->Campo2, "Texto(1)");
    EXPECT_EQ(t.Item(3)->Estatus, EITJustModelo);
    EXPECT_EQ(t.Item(4)->Grupo, grupos::ComplementoCampos);

    t.Item(4)->Campo2 = "NOT NULL DEFAULT 0"; // changed in the dialog: kept
    // The status decides what survives: ConcluiPreparo drops the item still at EITJustModelo and
    // keeps this one, so 5 items become 4.
    t.Item(4)->Estatus = EITNormal;
    t.ConcluiPreparo();
    ASSERT_EQ(t.Count(), 4);
    EXPECT_FALSE(t.ExisteItem("Texto(1)", grupos::Tipos));
    EXPECT_TRUE(t.ExisteItem("NOT NULL", grupos::ComplementoCampos));
    // Moeda, set aside during the preparation, is back to normal too.
    for (int i = 0; i < t.Count(); ++i)
        EXPECT_EQ(t.Item(i)->Estatus, EITNormal);
}

TEST(TMngTemplate, SugestoesDoGrupo)
{
    TMngTemplate t;
    t.NovoItem("Moeda", "DECIMAL", grupos::Tipos);
    t.NovoItem("data", "DATE", grupos::Tipos);
    t.NovoItem("id", "", grupos::Campos);
    // The old entry must disappear, since the list is replaced and not extended.
    QStringList lista{"lixo"};
    t.SugestoesDoGrupo(1, {"Texto(1)", "Data"}, lista);
    // A blank choice comes first, then the sorted values. "Data" and "data" merge into one entry,
    // spelt as in the values passed in.
    EXPECT_EQ(lista, QStringList({"", "Data", "Moeda", "Texto(1)"}));
}

TEST(TMngTemplate, FormaBinariaIdaEVolta)
{
    TMngTemplate t;
    ComItens(t);
    fluxo::Escritor e;
    t.EscreveBinario(e);
    EXPECT_EQ(e.Dados.left(3), QByteArray::fromHex("020601")); // 6 items, list start
    EXPECT_TRUE(e.Dados.endsWith('\0'));

    TMngTemplate lido;
    fluxo::Leitor l(e.Dados);
    lido.LeBinario(l);
    // The reader must stop exactly at the end, so whatever follows a template in a stream would be
    // read from the right place.
    EXPECT_TRUE(l.Fim());
    ASSERT_EQ(lido.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(lido.Item(i)->Campo1, t.Item(i)->Campo1);
        EXPECT_EQ(lido.Item(i)->Campo2, t.Item(i)->Campo2);
        EXPECT_EQ(lido.Item(i)->Grupo, t.Item(i)->Grupo);
        EXPECT_EQ(lido.Item(i)->Estatus, EITNothing);
    }
    EXPECT_FALSE(lido.Pk_inTab);
    EXPECT_TRUE(lido.Const_Nomear);
    EXPECT_EQ(lido.Separador, ";");
    EXPECT_EQ(lido.CTab_A, t.CTab_A);

    // Damage anywhere is a read error: a cut at every length, a wrong tag, a huge count.
    for (int n = 0; n < e.Dados.size(); ++n) {
        TMngTemplate x;
        // Kept in a named variable so that the bytes stay alive while lc reads them. The loop
        // stops one short of the full size, which would be valid.
        const QByteArray cortado = e.Dados.left(n);
        fluxo::Leitor lc(cortado);
        EXPECT_THROW(x.LeBinario(lc), fluxo::ErroDeLeitura) << n;
    }
    QByteArray tagErrada = e.Dados;
    // Position 3 is the first byte after the count and the list start checked above.
    tagErrada[3] = 9; // a boolean where the first string belongs
    TMngTemplate x;
    fluxo::Leitor lt(tagErrada);
    EXPECT_THROW(x.LeBinario(lt), fluxo::ErroDeLeitura);
    // The four bytes after 04, lowest first, make 2,147,483,647, yet no item follows; the read
    // must end in the error and not trust the count.
    const QByteArray contagem = QByteArray::fromHex("04ffffff7f01");
    fluxo::Leitor lg(contagem);
    EXPECT_THROW(x.LeBinario(lg), fluxo::ErroDeLeitura);
}
