// The property inspector in the real window, offscreen: the rows each kind of object
// shows, values set through the rows and read back from the object and a saved file,
// refused values, the quick-help rules, keys and typing over the drawing.
#include <QComboBox>
#include <QApplication>
#include <QLineEdit>
#include <QSplitter>
#include <QtTest/QTest>

#include "../model/conceitual.h"
#include "config/cfgfonte.h"
#include "inspetor/inspetor.h"
#include "inspetor/montainspetor.h"
#include "janela.h"
#include "objects/tabela.h"

namespace {

// "label|kind|value" of every row in use.
QStringList Linhas(TInspector* I)
{
    QStringList r;
    for (int i = 0; i < TInspector::QtdLinhas; ++i) {
        TAbs* l = I->Linha(i);
        if (l->Tipo == TipoLinha::Vazia)
            continue;
        r << l->Rotulo + u'|' + QString::number(l->Tipo) + u'|' +
                 (l->Tipo == TipoLinha::Cabecalho ? QString() : l->Valor);
    }
    return r;
}

TAbs* LinhaDe(TInspector* I, const QString& propriedade)
{
    for (int i = 0; i < TInspector::QtdLinhas; ++i)
        if (I->Linha(i)->Tipo != TipoLinha::Vazia && I->Linha(i)->Propriedade == propriedade)
            return I->Linha(i);
    return nullptr;
}

int ItemDe(TAbs* l, const QString& texto)
{
    for (int i = 0; i < l->Itens.Count(); ++i)
        if (l->Itens.Item(i).texto == texto)
            return i;
    return -1;
}

const QStringList Comuns(const QString& classe, const QString& nome, int l, int t, int w, int h)
{
    return {"Edição: " + classe + "|1|",
            "Nome|2|" + nome,
            "Observação|8|",
            "Posição e Tamanho|1|",
            "Esquerda (Left)|3|" + QString::number(l),
            "Acima (Top)|3|" + QString::number(t),
            "Largura (Width)|3|" + QString::number(w),
            "Altura (Height)|3|" + QString::number(h)};
}

// Selects an object (none: the schema) and lets the queued notification fill the inspector.
void Seleciona(TModelo* m, TBase* o)
{
    m->SelecionaObjeto(o);
    m->ProcessaMensagens();
    QCoreApplication::processEvents();
}

} // namespace

TEST(Inspetor, LinhasDeCadaClasse)
{
    PastaTemporaria pasta;
    Janela j;
    TModelo* m = j.Modelo();
    TInspector* I = j.janela.Inspetor();
    Seleciona(m, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(Linhas(I), QStringList({"Informações: Modelo Conceitual|1|", "Nome|7|CONCEITUAL_1", "Versão|7|2.0.0",
                                      "Autor(es)|8|", "Observações|8|"}));

    auto* E = Cria<TEntidade>(*m, "Cliente", 100, 100, 102, 66);
    Seleciona(m, E);
    EXPECT_EQ(Linhas(I), Comuns("Entidade", "Cliente", 100, 100, 102, 66) +
                             QStringList({"Esquema|1|", "Auto relacionado|6|Não", "Especializada|6|Não"}));
    TAtributo* a = TAtributo::CriaAtributo(E, "codigo");
    Seleciona(m, a);
    const QStringList atributo = Linhas(I).mid(8);
    EXPECT_EQ(atributo, QStringList({"Tamanho aut.|5|Sim", "Lado|5|Esquerdo", "Esquema|1|", "Identificador|5|Não",
                                     "Opcional|5|Não", "Composto|6|Não", "Multivalorado|5|Não", "Card. Mínima|6|1",
                                     "Card. Máxima|6|1", "Tipo (opcional):|2|Texto(1)"}))
        << Linhas(I).join(" ; ").toStdString();

    auto* x = Cria<TTexto>(*m, "nota", 400, 100);
    Seleciona(m, x);
    const QStringList texto = Linhas(I);
    EXPECT_EQ(texto.value(1), "Texto|8|nota");
    EXPECT_EQ(texto.mid(8), QStringList({"Tamanho aut.|5|Sim", "Estilo|1|", "Cor|7|" + NomeDaCor(x->CorFundo()),
                                         "Moldura|5|Vazio", "Alin. Texto|5|Esquerda"}));
    EXPECT_EQ(I->LinhaDigitacao, nullptr);

    // A logical schema: a table, a key field, a separator, and the schema's own rows.
    j.janela.NovoModelo(TipoDeModelo::Logico);
    TModelo* l = j.Modelo();
    Seleciona(l, nullptr);
    EXPECT_EQ(Linhas(I).value(0), "Informações: Modelo Lógico|1|");
    auto* T = Cria<TTabela>(*l, "Pedido", 100, 100);
    auto* id = new TCampo(l);
    T->AdicionaCampo(id);
    id->SetNome("id");
    id->SetIsKey(true);
    auto* sep = new TCampo(l);
    T->AdicionaCampo(sep);
    sep->SetApenasSeparador(true);
    l->AtualizaQuantidades();
    Seleciona(l, T);
    EXPECT_EQ(Linhas(I).mid(8), QStringList({"Esquema|1|", "Cor|4|" + NomeDaCor(T->Cor()), "Qtd. Campos|7|1",
                                             "Integridade|1|", "Chaves|7|[" + T->Chaves() + "]", "DDL|1|",
                                             "Ordem Conversão|5|Não Informado", "Complemento|9|"}));
    Seleciona(l, sep);
    EXPECT_EQ(Linhas(I).size(), 4) << Linhas(I).join(" ; ").toStdString();
    EXPECT_EQ(Linhas(I).value(2), "Posição (Índice)|5|02");
    Seleciona(l, id);
    EXPECT_EQ(Linhas(I).mid(1), QStringList({"Nome|9|id", "Posição (Índice)|5|01", "Esquema|1|", "Chave Primária|5|Sim",
                                             "Chave Estrangeira|5|Não", "Tipo (Obrigatório):|9|" + id->TipoProprio(),
                                             "IR|1|", "Tab. Origem|7|<nenhum>", "Campo Origem|7|<nenhum>", "DDL|1|",
                                             "On Update|7|NO ACTION", "On Delete|7|NO ACTION", "Complemento|9|"}))
        << Linhas(I).join(" ; ").toStdString();
}

// The lists whose items come from tables of codes: a relationship's arrow (an
// associative entity's without the two above its diamond) and a foreign key's
// referential actions, as "text=value".
TEST(Inspetor, ItensDasSetasEDasAcoesReferenciais)
{
    PastaTemporaria pasta;
    Janela j;
    TInspector* I = j.janela.Inspetor();
    auto itens = [I](const QString& propriedade) {
        QStringList r;
        if (TAbs* l = LinhaDe(I, propriedade))
            for (int i = 0; i < l->Itens.Count(); ++i)
                r << l->Itens.Item(i).texto + u'=' + l->Itens.Item(i).valor.toString();
        return r;
    };
    TModelo* m = j.Modelo();
    Seleciona(m, Cria<TRelacao>(*m, "R", 100, 100));
    EXPECT_EQ(itens("SetaDirecao"), QStringList({"Não mostrar=0", "A) /\\=1", "A) \\/=2", "A) >=3", "A) <=4",
                                                 "B) \\/=5", "B) /\\=6", "B) <=7", "B) >=8"}));
    Seleciona(m, Cria<TEntidadeAssoss>(*m, "EA", 400, 300));
    EXPECT_EQ(itens("SetaDirecao"),
              QStringList({"Não mostrar=0", "A) /\\=1", "A) \\/=2", "B) \\/=5", "B) /\\=6", "B) <=7", "B) >=8"}));

    j.janela.NovoModelo(TipoDeModelo::Logico);
    TModelo* l = j.Modelo();
    auto* T = Cria<TTabela>(*l, "Pedido", 100, 100);
    auto* fk = new TCampo(l);
    T->AdicionaCampo(fk);
    fk->SetIsFKey(true);
    Seleciona(l, fk);
    const QStringList acoes({"NO ACTION=0", "RESTRICT=1", "SET NULL=2", "SET DEFAULT=3", "CASCADE=4"});
    EXPECT_EQ(itens("ddlOnUpdate"), acoes);
    EXPECT_EQ(itens("ddlOnDelete"), acoes);
}

// The rows of the classes whose groups follow one another in the filling: a relationship,
// an attribute of it, its cardinality label, an associative entity, a specialisation, and
// in a logical schema the link between two tables and a foreign key with its origin, as
// "label|kind|value" of every row.
TEST(Inspetor, LinhasDasDemaisClasses)
{
    PastaTemporaria pasta;
    Janela j;
    TInspector* I = j.janela.Inspetor();
    auto comuns = [](TBase* o, const QString& classe) {
        return Comuns(classe, o->Nome(), o->Left(), o->Top(), o->Width(), o->Height());
    };
    TModelo* m = j.Modelo();
    auto* R = Cria<TRelacao>(*m, "Compra", 300, 300);
    auto* E = Cria<TEntidade>(*m, "Cliente", 100, 300);
    ASSERT_TRUE(R->Liga(E));
    TCardinalidade* c = LigacaoEntre(R, E)->Rotulo();
    ASSERT_TRUE(c);
    c->SetNome("quem");
    TAtributo* a = TAtributo::CriaAtributo(R, "data");
    a->SetDesvio(14);
    auto* A = Cria<TEntidadeAssoss>(*m, "Venda", 600, 100);
    A->SetRelacaoNome("vende");
    TEspecializacao* s = TEspecializacao::CriaEspecializacao(E);
    // A label's name row is its role.
    QStringList cardinalidade = comuns(c, "Cardinalidade");
    cardinalidade[1] = "Papel|2|quem";

    j.janela.NovoModelo(TipoDeModelo::Logico);
    TModelo* l = j.Modelo();
    auto* cliente = Cria<TTabela>(*l, "Cliente", 100, 100);
    auto* pedido = Cria<TTabela>(*l, "Pedido", 400, 100);
    auto* id = new TCampo(l);
    cliente->AdicionaCampo(id);
    id->SetNome("id");
    id->SetIsKey(true);
    auto* fk = new TCampo(l);
    pedido->AdicionaCampo(fk);
    fk->SetNome("cliente");
    auto* T = new TLigaTabela(l);
    ASSERT_TRUE(T->LigaTabela(cliente));
    ASSERT_TRUE(T->LigaTabela(pedido));
    fk->SetIsFKey(true);
    fk->SetTabOrigem(cliente->OID());
    fk->SetCampoOrigem(id->OID());
    l->AtualizaQuantidades();
    ASSERT_EQ(fk->CampoOrigemRef(), id);
    // A link's size follows its tables.
    QStringList ligacao = comuns(T, "Relacionamento");
    ligacao[6].replace("|3|", "|7|");
    ligacao[7].replace("|3|", "|7|");

    const struct {
        TModelo* esquema;
        TBase* objeto;
        QStringList linhas;
    } casos[] = {
        {m, R, comuns(R, "Relação") + QStringList({"Direção|5|Não mostrar"})},
        {m, a,
         comuns(a, "Atributo") +
             QStringList({"Tamanho aut.|5|Sim", "Desvio|3|14", "Lado|5|Esquerdo", "Esquema|1|", "Identificador|5|Não",
                          "Opcional|5|Não", "Composto|6|Não", "Multivalorado|5|Não", "Card. Mínima|6|1",
                          "Card. Máxima|6|1", "Tipo (opcional):|2|Texto(1)"})},
        {m, c,
         cardinalidade + QStringList({"Fixar posição|5|Não", "Posição da Linha|5|H. Vert.", "Tamanho aut.|5|Sim",
                                      "Esquema|1|", "Entidade fraca|5|Não", "Cardinalidade|5|(0,n)"})},
        {m, A,
         comuns(A, "Entidade associativa") +
             QStringList({"Esquema|1|", "Auto relacionado|6|Não", "Relacionamento|1|", "+Nome|2|vende",
                          "+Dicionário|2|", "+Observação|2|", "+Direção|5|Não mostrar"})},
        {m, s, comuns(s, "Especialização") + QStringList({"Esquema|1|", "Exclusiva|6|Não", "Esp. Parcial|5|Não"})},
        {l, T, ligacao + QStringList({"Direção|5|Não mostrar"})},
        {l, fk,
         comuns(fk, "Campo").mid(0, 1) +
             QStringList({"Nome|9|cliente", "Posição (Índice)|5|01", "Esquema|1|", "Chave Primária|5|Não",
                          "Chave Estrangeira|5|Sim", "Tipo (Obrigatório):|7|" + fk->Tipo(), "IR|1|",
                          "Tab. Origem|5|Cliente", "Campo Origem|5|id", "DDL|1|", "On Update|5|NO ACTION",
                          "On Delete|5|NO ACTION", "Complemento|9|"})},
    };
    for (const auto& caso : casos) {
        j.janela.ModelosSelect(caso.esquema == m ? 0 : 1);
        ASSERT_EQ(j.Modelo(), caso.esquema);
        Seleciona(caso.esquema, caso.objeto);
        EXPECT_EQ(Linhas(I), caso.linhas) << caso.linhas.value(0).toStdString();
    }
}

// Values go through the rows into the object's properties, and from there into the file.
TEST(Inspetor, ValoresAplicadosChegamAoObjetoEAoArquivo)
{
    PastaTemporaria pasta;
    Janela j;
    TModelo* m = j.Modelo();
    TInspector* I = j.janela.Inspetor();
    auto* E = Cria<TEntidade>(*m, "Entidade_1", 100, 100, 102, 66);
    TAtributo* a = TAtributo::CriaAtributo(E, "codigo");
    Seleciona(m, E);

    // Name: typed into the edit box, Enter applies it.
    I->SelecionaLinha(I->Linha(1), true);
    ASSERT_FALSE(I->EditBox()->isHidden());
    I->EditBox()->setText("Cliente");
    QTest::keyClick(I->EditBox(), Qt::Key_Return);
    EXPECT_EQ(E->Nome(), "Cliente");
    EXPECT_TRUE(m->Modificado());
    EXPECT_EQ(LinhaDe(I, "Nome")->Valor, "Cliente");

    // Position: a number row.
    I->AplicaValor(LinhaDe(I, "Left"), "240");
    EXPECT_EQ(E->Left(), 240);

    // A multivalued identifier with "n" as maximum.
    Seleciona(m, a);
    for (const char* p : {"Identificador", "Multivalorado"}) {
        TAbs* l = LinhaDe(I, p);
        I->AplicaValor(l, "Sim", ItemDe(l, "Sim"));
    }
    m->ProcessaMensagens(); // the schema announces the selection again: the rows are refilled
    TAbs* maximo = LinhaDe(I, "MaxCard");
    ASSERT_EQ(maximo->Tipo, TipoLinha::Lista); // enabled once multivalued
    I->AplicaValor(maximo, "n", ItemDe(maximo, "n"));
    EXPECT_TRUE(a->Identificador());
    EXPECT_TRUE(a->Multivalorado());
    EXPECT_EQ(a->MaxCard(), 21);
    I->AplicaValor(LinhaDe(I, "TipoDoValor"), "Texto(20)");

    // The schema's own long texts, through the "..." editor: its lines come back with CR.
    Seleciona(m, nullptr);
    QString mostrado;
    I->EditorTexto = [&mostrado](QString& t) {
        mostrado = t;
        t = "Ana\r\nBeto";
        return true;
    };
    I->SelecionaLinha(LinhaDe(I, "Autor"), true);
    ASSERT_FALSE(I->Botao()->isHidden());
    QTest::mouseClick(I->Botao(), Qt::LeftButton);
    EXPECT_EQ(m->Autor(), "Ana\rBeto");
    Seleciona(m, nullptr);
    I->SelecionaLinha(LinhaDe(I, "Autor"), true);
    QTest::mouseClick(I->Botao(), Qt::LeftButton);
    EXPECT_EQ(mostrado, "Ana\r\nBeto"); // shown with CR LF

    ASSERT_TRUE(m->SalvaEsquema(pasta.Caminho("e.xml")));
    TDocumentos docs;
    TModelo* lido = docs.CriaModelo(pasta.Caminho("e.xml"), false);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->Autor(), "Ana\rBeto");
    auto* A = dynamic_cast<TAtributo*>(lido->BuscaPorOID(a->OID()));
    ASSERT_TRUE(A);
    EXPECT_EQ(A->MaxCard(), 21);
    EXPECT_EQ(A->TipoDoValor(), "Texto(20)");
    EXPECT_TRUE(A->Identificador());
    EXPECT_EQ(lido->BuscaPorOID(E->OID())->Nome(), "Cliente");
    EXPECT_EQ(lido->BuscaPorOID(E->OID())->Left(), 240);
    EXPECT_TRUE(j.caixas.isEmpty()) << j.caixas.join(" ; ").toStdString();
}

// What a row or a property refuses leaves the object as it was.
TEST(Inspetor, ValoresRecusados)
{
    PastaTemporaria pasta;
    Janela j;
    TModelo* m = j.Modelo();
    TInspector* I = j.janela.Inspetor();
    auto* E = Cria<TEntidade>(*m, "E", 100, 100, 102, 66);
    Seleciona(m, E);

    // Digits beyond the integer range: the set fails, the row and the object keep 100.
    I->AplicaValor(LinhaDe(I, "Left"), "99999999999");
    EXPECT_EQ(E->Left(), 100);
    EXPECT_EQ(LinhaDe(I, "Left")->Valor, "100");
    ASSERT_EQ(j.caixas.size(), 1);
    EXPECT_EQ(j.caixas[0], "Erro na Operação|Erro ao alterar o valor da propriedade do objeto!");
    EXPECT_TRUE(E->Selecionado()); // the handles are back

    // A control character (pasted into a text row) is refused the same way; a line break
    // in a long text is text.
    j.caixas.clear();
    I->AplicaValor(LinhaDe(I, "Nome"), QStringLiteral("Cli\x01ente"));
    EXPECT_EQ(E->Nome(), "E");
    EXPECT_EQ(LinhaDe(I, "Nome")->Valor, "E");
    EXPECT_EQ(j.caixas, QStringList({"Erro na Operação|Erro ao alterar o valor da propriedade do objeto!"}));
    I->AplicaValor(LinhaDe(I, "Observacoes"), QStringLiteral("linha 1\rlinha 2"));
    EXPECT_EQ(E->Observacoes(), "linha 1\rlinha 2");
    EXPECT_EQ(j.caixas.size(), 1);

    // A number row's edit box takes digits only.
    I->SelecionaLinha(LinhaDe(I, "Top"), true);
    I->EditBox()->clear();
    QTest::keyClicks(I->EditBox(), "-1a2");
    EXPECT_EQ(I->EditBox()->text(), "12");
    // Escape puts the shown value back and leaves the row.
    QTest::keyClick(I->EditBox(), Qt::Key_Escape);
    EXPECT_EQ(E->Top(), 100);
    EXPECT_EQ(I->LinhaSelecionada(), nullptr);

    // Read-only rows are never written; a list row with no item chosen neither.
    I->AplicaValor(LinhaDe(I, "AutoRelacionado"), "Sim", 0);
    EXPECT_FALSE(E->AutoRelacionado());
    auto* x = Cria<TTexto>(*m, "t", 400, 100);
    Seleciona(m, x);
    I->AplicaValor(LinhaDe(I, "Tipo"), "Caixa", -1);
    EXPECT_EQ(x->TipoMoldura(), 0);
    // 100,000 characters of text are taken whole.
    const QString longo(100000, u'x');
    I->AplicaValor(LinhaDe(I, "Nome"), longo);
    EXPECT_EQ(x->Nome(), longo);
    EXPECT_EQ(j.caixas.size(), 1);
}

TEST(Inspetor, AjudaRapida)
{
    TAjuda a;
    a.CarregaAjuda("antes da primeira chave\r\n## Cabeçalho\r\n# comentário\r\n[NOME]\r\n\r\n  O nome do objeto.  \r\n"
                   "\r\nSegunda linha.\r\n[Vazia]\r\n[OBS]\r\nObservação\r\n## mais cabeçalho");
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(a.Cabecalho(), "## Cabeçalho\r\n## mais cabeçalho");
    EXPECT_EQ(a.ProcuraChave("nome"), 0);
    EXPECT_EQ(a.Texto(0), "O nome do objeto.\r\n\r\nSegunda linha.");
    EXPECT_EQ(a.Texto(a.ProcuraChave("VAZIA")), "");
    EXPECT_EQ(a.Texto(a.ProcuraChave("Obs")), "Observação");
    EXPECT_EQ(a.ProcuraChave("[NOME]"), -1);
    EXPECT_EQ(a.ProcuraChave("outra"), -1);

    // In the window, with the default help text: a row with text shows it, one without hides it.
    PastaTemporaria pasta;
    Janela j;
    TModelo* m = j.Modelo();
    TInspector* I = j.janela.Inspetor();
    auto* E = Cria<TEntidade>(*m, "E", 100, 100, 102, 66);
    Seleciona(m, E);
    I->SelecionaLinha(LinhaDe(I, "Nome"), true);
    EXPECT_FALSE(j.janela.lbl_ajuda()->isHidden());
    EXPECT_FALSE(j.janela.lbl_ajuda()->text().isEmpty());
    I->Ajuda().CarregaAjuda("[NOME]\r\n");
    I->SelecionaLinha(LinhaDe(I, "Left"), true);
    I->SelecionaLinha(LinhaDe(I, "Nome"), true);
    EXPECT_TRUE(j.janela.lbl_ajuda()->isHidden());
}

TEST(Inspetor, SetasEDigitacaoSobreODesenho)
{
    PastaTemporaria pasta;
    Janela j;
    j.janela.show();
    TModelo* m = j.Modelo();
    TInspector* I = j.janela.Inspetor();
    auto* E = Cria<TEntidade>(*m, "E", 100, 100, 102, 66);
    Seleciona(m, E);

    // Down from the name skips nothing; from Observação it skips the header.
    I->SelecionaLinha(I->Linha(1), true);
    QTest::keyClick(I->EditBox(), Qt::Key_Down);
    EXPECT_EQ(I->LinhaSelecionada(), I->Linha(2));
    QTest::keyClick(I->Botao(), Qt::Key_Down);
    EXPECT_EQ(I->LinhaSelecionada(), I->Linha(4));
    QTest::keyClick(I->EditBox(), Qt::Key_Up);
    EXPECT_EQ(I->LinhaSelecionada(), I->Linha(2));
    I->SelecionaLinha(I->LinhaSelecionada(), false);

    // A letter typed over the drawing goes into the name row.
    QTest::keyClick(j.janela.Visual(), Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(I->LinhaSelecionada(), I->Linha(1));
    EXPECT_EQ(I->EditBox()->text(), "x");
    QTest::keyClick(I->EditBox(), Qt::Key_Return);
    EXPECT_EQ(E->Nome(), "x");

    // Over a text (whose first row is a long text) no row takes it.
    auto* x = Cria<TTexto>(*m, "t", 400, 100);
    Seleciona(m, x);
    EXPECT_FALSE(I->DigitaNoInspetor("y"));
    EXPECT_EQ(I->LinhaSelecionada(), nullptr);
    EXPECT_EQ(x->Nome(), "t");
}

// A foreign key gets its origin through its two lists; a circular one is refused with
// the field's message and changes nothing.
TEST(Inspetor, OrigemDaChaveEstrangeira)
{
    PastaTemporaria pasta;
    Janela j;
    j.janela.NovoModelo(TipoDeModelo::Logico);
    TModelo* m = j.Modelo();
    TInspector* I = j.janela.Inspetor();
    auto* cliente = Cria<TTabela>(*m, "Cliente", 100, 100);
    auto* pedido = Cria<TTabela>(*m, "Pedido", 400, 100);
    auto campo = [&](TTabela* t, const QString& nome, bool chave) {
        auto* f = new TCampo(m);
        t->AdicionaCampo(f);
        f->SetNome(nome);
        f->SetIsKey(chave);
        return f;
    };
    TCampo* id = campo(cliente, "id", true);
    TCampo* fk = campo(pedido, "cliente", true);
    auto* ligacao = new TLigaTabela(m);
    ASSERT_TRUE(ligacao->LigaTabela(cliente));
    ASSERT_TRUE(ligacao->LigaTabela(pedido));
    m->AtualizaQuantidades();

    Seleciona(m, fk);
    TAbs* e = LinhaDe(I, "IsFKey");
    I->AplicaValor(e, "Sim", ItemDe(e, "Sim"));
    m->ProcessaMensagens();
    ASSERT_TRUE(fk->IsFKey());
    TAbs* tabela = LinhaDe(I, "TabOrigem");
    ASSERT_EQ(tabela->Tipo, TipoLinha::Lista);
    QStringList itens;
    for (int i = 0; i < tabela->Itens.Count(); ++i)
        itens << tabela->Itens.Item(i).texto;
    EXPECT_EQ(itens, QStringList({"<nenhum>", "Cliente", "Pedido"}));
    I->AplicaValor(tabela, "Cliente", ItemDe(tabela, "Cliente"));
    m->ProcessaMensagens();
    EXPECT_EQ(fk->TabelaOrigem(), cliente);
    TAbs* origem = LinhaDe(I, "CampoOrigem");
    ASSERT_EQ(origem->Tipo, TipoLinha::Lista);
    I->AplicaValor(origem, "id", ItemDe(origem, "id"));
    m->ProcessaMensagens();
    EXPECT_EQ(fk->CampoOrigemRef(), id);
    EXPECT_EQ(LinhaDe(I, "Tipo")->Tipo, TipoLinha::TextoFixo); // a foreign key shows its origin's type

    // Back the other way: id -> cliente would close a circle.
    Seleciona(m, id);
    e = LinhaDe(I, "IsFKey");
    I->AplicaValor(e, "Sim", ItemDe(e, "Sim"));
    m->ProcessaMensagens();
    tabela = LinhaDe(I, "TabOrigem");
    I->AplicaValor(tabela, "Pedido", ItemDe(tabela, "Pedido"));
    m->ProcessaMensagens();
    origem = LinhaDe(I, "CampoOrigem");
    I->AplicaValor(origem, "cliente", ItemDe(origem, "cliente"));
    m->ProcessaMensagens();
    EXPECT_EQ(id->CampoOrigemRef(), nullptr);
    EXPECT_EQ(fk->CampoOrigemRef(), id);
    ASSERT_FALSE(j.caixas.isEmpty());
    EXPECT_EQ(j.caixas.last(), "Erro na Operação|Referência circular de \"id\" para \"cliente\"!");
}

// Rows left on screen never write into an object or a schema that is gone.
TEST(Inspetor, ObjetoOuEsquemaQueSeFoi)
{
    PastaTemporaria pasta;
    Janela j;
    TModelo* m = j.Modelo();
    TInspector* I = j.janela.Inspetor();
    auto* E = Cria<TEntidade>(*m, "E", 100, 100, 102, 66);
    Seleciona(m, E);
    TAbs* nome = LinhaDe(I, "Nome");
    delete E; // before the schema's notification reaches the window
    I->AplicaValor(nome, "x");
    EXPECT_EQ(nome->Valor, "E");
    EXPECT_TRUE(j.caixas.isEmpty());

    auto* F = Cria<TEntidade>(*m, "F", 100, 100, 102, 66);
    Seleciona(m, F);
    m->MarcaAlterado(false);
    j.Acao("arq_fechar")->trigger();
    ASSERT_TRUE(j.janela.Documentos()->Modelos().empty());
    EXPECT_TRUE(Linhas(I).isEmpty());
    I->AplicaValor(LinhaDe(I, "Nome") ? LinhaDe(I, "Nome") : nome, "y");
    EXPECT_TRUE(j.caixas.isEmpty());
}

// From the first paint the rows span the panel, and every label the rows can show fits
// its half of the row, bold as when selected.
TEST(Inspetor, RotulosCabemDesdeOPrimeiroDesenho)
{
    PastaTemporaria pasta;
    Janela j;
    j.janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j.janela));
    QCoreApplication::processEvents();
    TInspector* I = j.janela.Inspetor();
    QFont negrito = I->Linha(1)->font();
    negrito.setBold(true);
    const QFontMetrics fm(negrito);
    for (int i = 0; i < TInspector::QtdLinhas; ++i) {
        TAbs* l = I->Linha(i);
        if (l->Tipo == TipoLinha::Vazia)
            continue;
        EXPECT_EQ(l->width(), I->viewport()->width()) << i;
    }
    ASSERT_EQ(I->Linha(1)->Rotulo, "Nome");
    const int metade = I->Linha(1)->width() / 2;
    for (const QString& r : RotulosMaisLongosDoInspetor())
        EXPECT_LE(fm.horizontalAdvance(r), metade - 10) << r.toStdString();
    // Wider or narrower, the rows follow the panel.
    const QList<int> tamanhos = j.janela.Splitter1()->sizes();
    j.janela.Splitter1()->setSizes({tamanhos[0] - 60, tamanhos[1] + 60});
    QCoreApplication::processEvents();
    EXPECT_EQ(I->Linha(1)->width(), I->viewport()->width());
}

// Renaming through the window system's own events (shortcuts first, then the focus
// widget): one Return, or one keypad Enter, applies the name, whether the text was typed
// over the drawing or into the clicked name row.
TEST(Inspetor, UmEnterAplicaPelaJanela)
{
    PastaTemporaria pasta;
    Janela j;
    j.janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j.janela));
    QWindow* w = j.janela.windowHandle();
    TModelo* m = j.Modelo();
    TInspector* I = j.janela.Inspetor();
    auto* E = Cria<TEntidade>(*m, "Cliente", 100, 100, 102, 66);
    auto ocioso = [&] {
        QCoreApplication::processEvents();
        j.janela.AtualizaAcoes();
    };
    auto digita = [&](const QString& t) {
        for (const QChar c : t)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, c.toLatin1(), {});
        ocioso();
    };
    int n = 0;
    for (const bool sobreODesenho : {true, false})
        for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(testing::Message() << (sobreODesenho ? "desenho " : "linha ") << tecla);
            const QString nome = QStringLiteral("Novo%1").arg(++n);
            m->SelecionaObjeto(E);
            ocioso();
            if (sobreODesenho) {
                j.janela.Visual()->setFocus();
                ocioso();
            } else {
                TAbs* l = I->Linha(1);
                const QPoint valor(l->width() * 3 / 4, l->height() / 2);
                QTest::mouseClick(w, Qt::LeftButton, {}, l->mapTo(&j.janela, valor));
                ocioso();
                ASSERT_EQ(QApplication::focusWidget(), I->EditBox());
                QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            }
            digita(nome);
            ASSERT_EQ(I->EditBox()->text(), nome);
            QTest::keyClick(w, tecla);
            ocioso();
            EXPECT_EQ(E->Nome(), nome);
            EXPECT_TRUE(m->Modificado());
        }
}

// A colour row: the name people read and a swatch; the list offers the named colours by
// those names and "Outra cor...", whose dialog sets any colour, shown as #RRGGBB; a
// cancelled dialog changes nothing.
TEST(Inspetor, CoresPeloNomeComAmostraEOutraCor)
{
    PastaTemporaria pasta;
    Janela j;
    j.janela.NovoModelo(TipoDeModelo::Logico);
    TModelo* l = j.Modelo();
    TInspector* I = j.janela.Inspetor();
    auto* T = Cria<TTabela>(*l, "Pedido", 100, 100);
    T->SetCor(cores::clBlue);
    Seleciona(l, T);
    TAbs* cor = LinhaDe(I, "Color");
    ASSERT_TRUE(cor);
    ASSERT_EQ(cor->Tipo, TipoLinha::Cor);
    I->resize(300, I->height());
    cor->resize(300, TAbs::Altura);
    const QImage img = cor->grab().toImage();
    // The swatch at the start of the value half is the colour itself.
    EXPECT_EQ(img.pixelColor(img.width() / 2 + 10, img.height() / 2), QColor(Qt::blue));

    I->SelecionaLinha(cor, true);
    QComboBox* lista = I->ColorBox();
    EXPECT_EQ(lista->currentText(), "Azul");
    EXPECT_EQ(lista->itemText(lista->count() - 1), "Outra cor...");
    EXPECT_GE(lista->findText("Cor dos botões"), 0);

    QColor inicial;
    I->EscolheCor = [&inicial](const QColor& c, QWidget*) {
        inicial = c;
        return QColor(192, 220, 192);
    };
    emit lista->activated(lista->count() - 1);
    EXPECT_EQ(inicial, QColor(Qt::blue));
    EXPECT_EQ(CorParaQColor(T->Cor()), QColor(192, 220, 192));
    TAbs* depois = LinhaDe(I, "Color");
    bool ok = false;
    EXPECT_EQ(NomeParaLer(CorDoNome(depois->Valor, &ok)), "#C0DCC0");
    EXPECT_TRUE(ok);

    I->SelecionaLinha(depois, true);
    EXPECT_EQ(I->ColorBox()->currentText(), "#C0DCC0");
    I->EscolheCor = [](const QColor&, QWidget*) { return QColor(); };
    I->ColorBox()->setCurrentIndex(I->ColorBox()->count() - 1);
    emit I->ColorBox()->activated(I->ColorBox()->count() - 1);
    EXPECT_EQ(CorParaQColor(T->Cor()), QColor(192, 220, 192));
    EXPECT_EQ(I->ColorBox()->currentText(), "#C0DCC0"); // not "Outra cor..."
}
