/*
 * Fills the property rows of the inspector for the selected diagram object, or for the schema when
 * nothing is selected. Monta starts the fill, writes eight common rows, then lets the groups that
 * match the object's type append theirs through the inspector's cursor, and ends with FimObjeto.
 * Values are read by property name, and the same name is stored in the row so that an edit can be
 * written back. Some groups go back and change common rows by fixed index, so the order and number
 * of the rows in Comuns are part of the contract.
 */
#include "inspetor/montainspetor.h"

#include "inspetor/inspetor.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "objects/texto.h"
#include "documento/propriedades.h"
#include "template/template.h"
#include "util/gerallist.h"

namespace rotulo {
// The longest labels the rows show, named once: the panel is made wide enough for them.
const QString AutoRelacionado = QStringLiteral("Auto relacionado");
const QString PosicaoDaLinha = QStringLiteral("Posição da Linha");
const QString PosicaoIndice = QStringLiteral("Posição (Índice)");
const QString ChaveEstrangeira = QStringLiteral("Chave Estrangeira");
const QString TipoObrigatorio = QStringLiteral("Tipo (Obrigatório):");
const QString Esquerda = QStringLiteral("Esquerda (Left)");
const QString Largura = QStringLiteral("Largura (Width)");
const QString Altura = QStringLiteral("Altura (Height)");
const QString OrdemConversao = QStringLiteral("Ordem Conversão");
} // namespace rotulo

namespace {

using namespace TipoLinha;

// Reads a property by its published name. A name the object does not have gives an invalid
// QVariant, which the helpers below turn into an empty text, "0" or false, so a mistyped name
// shows up as a blank or zero value and not as an error.
QVariant Le(TBase* o, const char* nome)
{
    const Propriedade* p = PropriedadeDoObjeto(o, nome);
    return p ? p->le(o) : QVariant();
}

QString TextoDe(TBase* o, const char* nome)
{
    return Le(o, nome).toString();
}
QString NumeroDe(TBase* o, const char* nome)
{
    return QString::number(Le(o, nome).toInt());
}
bool SimDe(TBase* o, const char* nome)
{
    return Le(o, nome).toBool();
}

// The directions of a relationship's arrow as the list offers them, with their texts;
// an associative entity's list leaves out the two above its diamond.
struct TextoDaSeta {
    // The value stored in the list item, matched against the SetaDirecao property to find the text
    // to show.
    int codigo;
    // UTF-8 bytes and not a QString, so that the table can be constexpr; Setas converts them with
    // fromUtf8.
    const char* texto;
    // False leaves the direction out of the associative entity's list.
    bool naAssociativa;
};
// The order here is the order of the list on screen. Items are matched by code, so entries can be
// moved without changing what a stored value means.
constexpr TextoDaSeta TextosDasSetas[] = {
    {SetaDirecao::Nenhuma, "Não mostrar", true},      {SetaDirecao::EsquerdaParaCima, "A) /\\", true},
    {SetaDirecao::EsquerdaParaBaixo, "A) \\/", true}, {SetaDirecao::AcimaParaDireita, "A) >", false},
    {SetaDirecao::AcimaParaEsquerda, "A) <", false},  {SetaDirecao::DireitaParaBaixo, "B) \\/", true},
    {SetaDirecao::DireitaParaCima, "B) /\\", true},   {SetaDirecao::AbaixoParaEsquerda, "B) <", true},
    {SetaDirecao::AbaixoParaDireita, "B) >", true},
};

// The item values are the texts "True" and "False", not booleans; the Portuguese words are only
// what the row shows.
std::vector<std::pair<QString, QVariant>> SimNaoItens()
{
    return {{QStringLiteral("Sim"), QStringLiteral("True")}, {QStringLiteral("Não"), QStringLiteral("False")}};
}

// With associativa true the two entries marked false are dropped, leaving seven of the nine;
// otherwise all nine are returned.
std::vector<std::pair<QString, QVariant>> Setas(bool associativa)
{
    std::vector<std::pair<QString, QVariant>> r;
    for (const TextoDaSeta& s : TextosDasSetas)
        if (!associativa || s.naAssociativa)
            r.emplace_back(QString::fromUtf8(s.texto), s.codigo);
    return r;
}

} // namespace

// Fills a list row's items (when the object changed) and shows the text of the value.
class TMontaInspetor::Linhas {
public:
    Linhas(TInspector& i, TBase* o) : m_i(i), m_o(o) {}

    // Asked again for each row, because defining a row moves the inspector's cursor. A result kept
    // across a definition would point at a row already filled.
    TAbs* Proxima() const { return m_i.ProximaLinha(); }

    void Cabecalho(const QString& rotulo) { m_i.DefineCabecalho(Proxima(), rotulo); }
    void Linha(const char* prop, const QString& rotulo, const QString& ajuda, int tipo, const QString& valor)
    {
        m_i.DefineLinha(Proxima(), QString::fromLatin1(prop), rotulo, ajuda, tipo, valor);
    }
    // Shows a boolean property as Sim or Não. The member pointer picks the read-only variant when
    // fixo is true; both take the same arguments, and a missing property counts as false.
    void SimNao(const char* prop, const QString& rotulo, const QString& ajuda, bool fixo = false)
    {
        (m_i.*(fixo ? &TInspector::DefineSimNaoFixo : &TInspector::DefineSimNao))(Proxima(), QString::fromLatin1(prop),
                                                                                  rotulo, ajuda, SimDe(m_o, prop));
    }
    // A list of (text, value) items, rebuilt when the object changed; a list that
    // follows the schema's state (another row's value, the number of fields or tables)
    // is rebuilt on every fill, so that a choice made in one row is offered in the next.
    void Lista(const char* prop, const QString& rotulo, const QString& ajuda, int tipo,
               const std::vector<std::pair<QString, QVariant>>& itens, bool variavel = false)
    {
        TAbs* l = Proxima();
        // The pool has a fixed number of rows, so there may be none left; the list is then dropped
        // before its items are touched.
        if (!l)
            return;
        // When neither condition holds, the row keeps the items of the previous fill and only its
        // value is refreshed. A list whose items depend on anything besides the object itself must
        // therefore pass variavel as true.
        if (m_i.ObjetoMudou() || variavel) {
            l->Itens.LimpaItens(static_cast<int>(itens.size()));
            for (const auto& [t, v] : itens)
                l->Itens.AdicionaItem(t, v);
        }
        // The row shows the text of the item whose value equals the property; a value that no item
        // has gives an empty text.
        m_i.DefineLinha(l, QString::fromLatin1(prop), rotulo, ajuda, tipo, l->Itens.TextoDoValor(Le(m_o, prop)));
    }
    // A text row with suggestions of one sort (0 field names, 1 types, 2 field
    // complements, 3 table complements).
    void Sugestoes(TAbs* l, const char* prop, const QString& rotulo, const QString& ajuda, int sort, QStringList& lista)
    {
        if (!l)
            return;
        // Collecting the values used across the model and merging them with the template's
        // suggestions is done only when the object changes, not on each refresh of the same
        // object.
        if (m_i.ObjetoMudou()) {
            QStringList usados;
            m_o->Modelo()->ValoresDoModelo(sort, usados);
            // The list is shared by the suggestion rows of a fill, so it is emptied first;
            // otherwise the field names would reappear among the types. The row keeps its own
            // items, so reusing the list afterwards does not disturb it.
            lista.clear();
            m_o->Modelo()->Template().SugestoesDoGrupo(sort, usados, lista);
            l->Itens.LimpaItens(static_cast<int>(lista.size()));
            for (const QString& s : lista)
                l->Itens.AdicionaItem(s, s);
        }
        m_i.DefineLinha(l, QString::fromLatin1(prop), rotulo, ajuda, TipoLinha::Sugestoes, TextoDe(m_o, prop));
    }

private:
    TInspector& m_i;
    TBase* m_o;
};

// The inspector is held by reference and must outlive this object.
TMontaInspetor::TMontaInspetor(TInspector& inspetor, TModelo* esquema, QStringList& sugestoes)
    : m_i(inspetor), m_esquema(esquema), m_sugestoes(sugestoes)
{
}

// Takes one of three paths: without a schema the rows are emptied, without an object the schema's
// own rows are shown, and otherwise the object's rows are built group by group.
void TMontaInspetor::Monta(TBase* o)
{
    if (!m_esquema) {
        m_i.InicioObjeto(nullptr, nullptr);
        return;
    }
    if (!o) {
        DoEsquema();
        return;
    }
    // Must come before any row is written: the list rows below ask ObjetoMudou whether to rebuild
    // their items.
    m_i.InicioObjeto(o, m_esquema);
    Linhas L(m_i, o);
    // Has to run before the groups, since several of them alter rows 1 and 4 to 7, which are
    // written here.
    Comuns(L, o);
    // An object may belong to several of the groups: they follow one another in this order.
    if (Eh<TBaseEntidade>(o))
        DaEntidade(L, o);
    // An associative entity also has an arrow direction, but gets its row in DaEntidade, with the
    // shorter list.
    if (Eh<TMaxRelacao>(o) || Eh<TLigaTabela>(o))
        L.Lista("SetaDirecao", QStringLiteral("Direção"), QStringLiteral("RPOSISETA"), Lista, Setas(false));
    if (Eh<TCardinalidade>(o))
        DaCardinalidade(L);
    if (auto* a = dynamic_cast<TAtributo*>(o))
        DoAtributo(L, *a);
    if (Eh<TEspecializacao>(o))
        DaEspecializacao(L);
    // Rows 6 and 7 are Width and Height from Comuns. Only their type changes, so the sizes stay
    // visible but cannot be edited.
    if (Eh<TLigaTabela>(o)) {
        m_i.DefineTipo(m_i.Linha(6), TextoFixo);
        m_i.DefineTipo(m_i.Linha(7), TextoFixo);
    }
    if (auto* f = dynamic_cast<TCampo*>(o))
        DoCampo(L, *f);
    if (auto* t = dynamic_cast<TTabela*>(o))
        DaTabela(L, *t);
    if (auto* x = dynamic_cast<TTexto*>(o))
        DoTexto(L, *x);
    m_i.FimObjeto();
}

// Shows the schema itself: name and version as read-only text, authors and observations through
// the long-text editor.
void TMontaInspetor::DoEsquema()
{
    TInspector& I = m_i;
    TModelo* m = m_esquema;
    // A null object together with a schema makes the schema the target of the rows.
    I.InicioObjeto(nullptr, m);
    // Lowers the whole text and raises its first letter, so "LÓGICO" would become "Lógico". The
    // emptiness test protects the access to tipo[0].
    QString tipo = TModelo::TextoDoTipo(m->TipoDeModelo()).toLower();
    if (!tipo.isEmpty())
        tipo[0] = tipo[0].toUpper();
    I.DefineCabecalho(I.Linha(0), QStringLiteral("Informações: Modelo ") + tipo);
    I.DefineLinha(I.ProximaLinha(), QStringLiteral("Nome"), QStringLiteral("Nome"), QStringLiteral("NOME MODELO"),
                  TextoFixo, m->NomeEsquema);
    I.DefineLinha(I.ProximaLinha(), QStringLiteral("Versao"), QStringLiteral("Versão"), QString(), TextoFixo,
                  m->Versao);
    I.DefineLinha(I.ProximaLinha(), QStringLiteral("Autor"), QStringLiteral("Autor(es)"), QString(), TextoLongo,
                  m->Autor());
    I.DefineLinha(I.ProximaLinha(), QStringLiteral("Observacao"), QStringLiteral("Observações"), QString(), TextoLongo,
                  m->Observacao());
    I.FimObjeto();
}

// Writes rows 0 to 7: header, Nome, Observacoes, header, Left, Top, Width, Height. Adding,
// removing or moving a row here means changing the fixed indices used in Monta, DoCampo,
// DaCardinalidade and DoTexto.
void TMontaInspetor::Comuns(Linhas& L, TBase* o)
{
    m_i.DefineCabecalho(m_i.Linha(0), QStringLiteral("Edição: ") + NomeDoTipo(o->ClassName()));
    L.Linha("Nome", QStringLiteral("Nome"), QStringLiteral("NOME"), Texto, TextoDe(o, "Nome"));
    L.Linha("Observacoes", QStringLiteral("Observação"), QStringLiteral("OBS"), TextoLongo, TextoDe(o, "Observacoes"));
    L.Cabecalho(QStringLiteral("Posição e Tamanho"));
    L.Linha("Left", rotulo::Esquerda, QStringLiteral("ALINHAMENTOLT"), Numero, NumeroDe(o, "Left"));
    L.Linha("Top", QStringLiteral("Acima (Top)"), QStringLiteral("ALINHAMENTOLT"), Numero, NumeroDe(o, "Top"));
    L.Linha("Width", rotulo::Largura, QStringLiteral("ALINHAMENTOWH"), Numero, NumeroDe(o, "Width"));
    L.Linha("Height", rotulo::Altura, QStringLiteral("ALINHAMENTOWH"), Numero, NumeroDe(o, "Height"));
    // Typing over the drawing with no row selected goes to the name row. DoTexto takes this back
    // for text objects.
    m_i.LinhaDigitacao = m_i.Linha(1);
}

void TMontaInspetor::DaEntidade(Linhas& L, TBase* o)
{
    L.Cabecalho(QStringLiteral("Esquema"));
    L.SimNao("AutoRelacionado", rotulo::AutoRelacionado, QStringLiteral("Auto Relacionado"), true);
    if (Eh<TEntidade>(o))
        L.SimNao("Especializada", QStringLiteral("Especializada"), QStringLiteral("Especializada"), true);
    // An associative entity carries a relationship inside it, so the relationship's name,
    // dictionary, observation and arrow are edited here through properties of the entity; the "+"
    // labels set them apart from the entity's own rows.
    if (Eh<TEntidadeAssoss>(o)) {
        L.Cabecalho(QStringLiteral("Relacionamento"));
        L.Linha("RelacaoNome", QStringLiteral("+Nome"), QStringLiteral("Ent. Ass. Relação: Nome"), Texto,
                TextoDe(o, "RelacaoNome"));
        L.Linha("RelecaoDicionario", QStringLiteral("+Dicionário"), QStringLiteral("Ent. Ass. Relação: Dicionario"),
                Texto, TextoDe(o, "RelecaoDicionario"));
        L.Linha("RelecaoObservacao", QStringLiteral("+Observação"), QStringLiteral("Ent. Ass. Relação: Observacao"),
                Texto, TextoDe(o, "RelecaoObservacao"));
        L.Lista("SetaDirecao", QStringLiteral("+Direção"), QStringLiteral("RPOSISETA"), Lista, Setas(true));
    }
}

void TMontaInspetor::DaCardinalidade(Linhas& L)
{
    // Only the label and the help of row 1 change; it still edits the Nome property with the value
    // Comuns gave it.
    m_i.DefineRotulo(m_i.Linha(1), QStringLiteral("Papel"));
    m_i.DefineAjuda(m_i.Linha(1), QStringLiteral("PAPEL"));
    L.Lista("Fixa", QStringLiteral("Fixar posição"), QStringLiteral("Card. Fixar posição"), Lista, SimNaoItens());
    L.Lista("OrientacaoLinha", rotulo::PosicaoDaLinha, QStringLiteral("Card. Posição da Linha"), Lista,
            {{QStringLiteral("H. Vert."), 0}, {QStringLiteral("H. Horz."), 1}});
    L.Lista("TamAuto", QStringLiteral("Tamanho aut."), QStringLiteral("Card. Tamanho aut."), Lista, SimNaoItens());
    L.Cabecalho(QStringLiteral("Esquema"));
    // The weak entity row exists only in a conceptual model, so the Cardinalidade row below it
    // moves up by one in the others.
    if (m_esquema->TipoDeModelo() == TipoDeModelo::Conceitual)
        L.Lista("Fraca", QStringLiteral("Entidade fraca"), QStringLiteral("Entidade fraca"), Lista, SimNaoItens());
    L.Lista("Cardinalidade", QStringLiteral("Cardinalidade"), QStringLiteral("Cardinalidade"), Lista,
            {{QStringLiteral("(1,1)"), 1},
             {QStringLiteral("(0,1)"), 2},
             {QStringLiteral("(1,n)"), 3},
             {QStringLiteral("(0,n)"), 4}});
}

void TMontaInspetor::DoAtributo(Linhas& L, TAtributo& a)
{
    TBase* o = &a;
    L.Lista("TamAuto", QStringLiteral("Tamanho aut."), QStringLiteral("Atrib. tamanho aut."), Lista, SimNaoItens());
    // The offset is offered only when the attribute's owner is a relationship.
    if (Eh<TBaseRelacao>(a.Dono()))
        L.Linha("Desvio", QStringLiteral("Desvio"), QStringLiteral("Atrib. Desvio"), Numero, NumeroDe(o, "Desvio"));
    // Only the values 2 and 3 have an item; any other orientation shows as an empty text.
    L.Lista("ForcaOrientacao", QStringLiteral("Lado"), QStringLiteral("Posicionamento"), Lista,
            {{QStringLiteral("Direito"), 2}, {QStringLiteral("Esquerdo"), 3}});
    L.Cabecalho(QStringLiteral("Esquema"));
    L.Lista("Identificador", QStringLiteral("Identificador"), QStringLiteral("Identificador"), Lista, SimNaoItens());
    L.Lista("Opcional", QStringLiteral("Opcional"), QStringLiteral("Opcional"), Lista, SimNaoItens());
    // ListaFixa makes this row display only, unlike its neighbours.
    L.Lista("Composto", QStringLiteral("Composto"), QStringLiteral("Composto"), ListaFixa, SimNaoItens());
    L.Lista("Multivalorado", QStringLiteral("Multivalorado"), QStringLiteral("Multivalorado"), Lista, SimNaoItens());
    // Both cardinality rows can be changed only while the attribute is multivalued; otherwise they
    // still show their values, read-only.
    const int K = a.Multivalorado() ? Lista : ListaFixa;
    L.Lista("MinCard", QStringLiteral("Card. Mínima"), QStringLiteral("Card. Mínima"), K,
            {{QStringLiteral("0"), 0}, {QStringLiteral("1"), 1}});
    // The unlimited maximum "n" is stored as 21, one above the highest number offered. The text
    // "21" matches an integer property of 21, because the item lookup treats an integer and a text
    // of the same number as equal.
    std::vector<std::pair<QString, QVariant>> maximos{{QStringLiteral("n"), QStringLiteral("21")}};
    for (int i = 1; i <= 20; ++i)
        maximos.emplace_back(QString::number(i), i);
    L.Lista("MaxCard", QStringLiteral("Card. Máxima"), QStringLiteral("Card. Máxima"), K, maximos);
    L.Linha("TipoDoValor", QStringLiteral("Tipo (opcional):"), QStringLiteral("TipoDoValor"), Texto,
            TextoDe(o, "TipoDoValor"));
}

void TMontaInspetor::DaEspecializacao(Linhas& L)
{
    L.Cabecalho(QStringLiteral("Esquema"));
    L.SimNao("Restrito", QStringLiteral("Exclusiva"), QStringLiteral("Exclusiva"), true);
    L.Lista("Parcial", QStringLiteral("Esp. Parcial"), QStringLiteral("Esp. Parcial"), Lista, SimNaoItens());
}

// A full field uses the whole pool: 8 rows from Comuns, 2 here, 3 for keys and type, 3 for the
// origin and 4 for DDL make 20, which is QtdLinhas. There is no room for another row without
// enlarging the pool.
void TMontaInspetor::DoCampo(Linhas& L, TCampo& f)
{
    // Rewrites row 1 in place, turning the plain name text of Comuns into an editable list of
    // suggested field names.
    L.Sugestoes(m_i.Linha(1), "Nome", QStringLiteral("Nome"), QStringLiteral("NOME"), 0, m_sugestoes);
    const int qtd = f.Tabela() ? f.Tabela()->Campos().Count() : 0;
    std::vector<std::pair<QString, QVariant>> posicoes;
    // Positions count from 1 and are padded to two digits: 3 is shown as "03" and stored as 3. A
    // field without a table gets an empty list.
    for (int i = 1; i <= qtd; ++i)
        posicoes.emplace_back(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), i);
    L.Lista("oIndex", rotulo::PosicaoIndice, QStringLiteral("Posição (Índice)"), Lista, posicoes, true);
    L.Cabecalho(QStringLiteral("Esquema"));
    // Rows 4 to 7 are Left, Top, Width and Height, made read-only for a field.
    for (int i = 4; i <= 7; ++i)
        m_i.DefineTipo(m_i.Linha(i), TextoFixo);
    // A field that is only a separator stops here, with no key, type, origin or DDL rows.
    if (!f.ApenasSeparador())
        ChavesDoCampo(L, f);
}

void TMontaInspetor::ChavesDoCampo(Linhas& L, TCampo& f)
{
    // Read once and passed on, so that the type, origin and DDL rows of one fill agree on whether
    // the field is a foreign key.
    const bool fk = f.IsFKey();
    L.Lista("IsKey", QStringLiteral("Chave Primária"), QStringLiteral("Chave Primária"), Lista, SimNaoItens());
    L.Lista("IsFKey", rotulo::ChaveEstrangeira, QStringLiteral("Chave Estrangeira"), Lista, SimNaoItens());
    if (fk)
        L.Linha("Tipo", rotulo::TipoObrigatorio, QStringLiteral("Tipo"), TextoFixo, f.Tipo());
    else
        L.Sugestoes(L.Proxima(), "Tipo", rotulo::TipoObrigatorio, QStringLiteral("Tipo"), 1, m_sugestoes);
    OrigemDoCampo(L, f, fk);
    L.Cabecalho(QStringLiteral("DDL"));
    std::vector<std::pair<QString, QVariant>> acoes;
    for (const TCampo::AcaoReferencial& a : TCampo::AcoesReferenciais())
        acoes.emplace_back(QString::fromLatin1(a.nome), a.codigo);
    // Without a foreign key the row is read-only text, but it still gets the items, since the text
    // shown is looked up among them.
    L.Lista("ddlOnUpdate", QStringLiteral("On Update"), QStringLiteral("OnUpdate"), fk ? Lista : TextoFixo, acoes);
    L.Lista("ddlOnDelete", QStringLiteral("On Delete"), QStringLiteral("OnDelete"), fk ? Lista : TextoFixo, acoes);
    L.Sugestoes(L.Proxima(), "Complemento", QStringLiteral("Complemento"), QStringLiteral("CPComplemento"), 2,
                m_sugestoes);
}

// The referential integrity group: the table and the key field a foreign key comes from,
// "<nenhum>" and read-only while the field is no foreign key.
void TMontaInspetor::OrigemDoCampo(Linhas& L, TCampo& f, bool fk)
{
    L.Cabecalho(QStringLiteral("IR"));
    // The value 0 stands for no origin, so a property of 0 shows "<nenhum>". The candidates added
    // below are the entities linked to the field's table.
    std::vector<std::pair<QString, QVariant>> tabelas{{QStringLiteral("<nenhum>"), 0}};
    if (f.Tabela()) {
        TGeralList ligadas;
        m_esquema->EntidadesLigadas(ligadas, f.Tabela());
        for (int i = 0; i < ligadas.Count(); ++i)
            tabelas.emplace_back(ligadas.Item(i)->Descricao, ligadas.Item(i)->Codigo);
    }
    L.Lista("TabOrigem", QStringLiteral("Tab. Origem"), QStringLiteral("TabOrigem"), fk ? Lista : TextoFixo, tabelas,
            true);
    // Replaces whatever the lookup gave, whatever value the property still holds. The cursor has
    // already moved on, so the row just written is the one before ProximaLinha: after row 14 the
    // next is 15, and 15 - 1 leads back to 14. This needs a further row in the pool after it.
    if (!fk)
        m_i.Linha(m_i.ProximaLinha()->Indice() - 1)->Valor = QStringLiteral("<nenhum>");
    std::vector<std::pair<QString, QVariant>> campos{{QStringLiteral("<nenhum>"), 0}};
    // Null when the field is no foreign key, when no origin table is chosen, or when the origin is
    // not a TTabela; in all these cases the field row below is read-only.
    auto* origem = dynamic_cast<TTabela*>(fk ? f.TabelaOrigem() : nullptr);
    // Offers only the key fields of the origin table, stored by OID. The field itself is skipped,
    // which matters when a table refers to itself.
    if (origem)
        for (TComponente* c : origem->Campos())
            if (auto* k = dynamic_cast<TCampo*>(c); k && k != &f && k->IsKey())
                campos.emplace_back(k->Nome(), k->OID());
    // Rebuilt on each fill because it depends on the row above: once another origin table is
    // chosen, the next fill lists that table's keys.
    L.Lista("CampoOrigem", QStringLiteral("Campo Origem"), QStringLiteral("CampoOrigem"), origem ? Lista : TextoFixo,
            campos, true);
    if (!origem)
        m_i.Linha(m_i.ProximaLinha()->Indice() - 1)->Valor = QStringLiteral("<nenhum>");
}

void TMontaInspetor::DaTabela(Linhas& L, TTabela& t)
{
    L.Cabecalho(QStringLiteral("Esquema"));
    L.Linha("Color", QStringLiteral("Cor"), QStringLiteral("Cor"), Cor, NomeDaCor(t.Cor()));
    L.Linha("QtdCampos", QStringLiteral("Qtd. Campos"), QStringLiteral("Qtd. Campos"), TextoFixo,
            QString::number(t.QtdCampos()));
    L.Cabecalho(QStringLiteral("Integridade"));
    // The brackets are added for display only; a table without keys shows "[]".
    L.Linha("Chaves", QStringLiteral("Chaves"), QStringLiteral("TBChaves"), TextoFixo, u'[' + t.Chaves() + u']');
    L.Cabecalho(QStringLiteral("DDL"));
    std::vector<std::pair<QString, QVariant>> ordens{{QStringLiteral("Não Informado"), 0}};
    // With three tables the list offers "Não Informado" (0), 1, 2 and 3. It is rebuilt on each
    // fill, since the number of tables can change while the same table stays selected.
    for (int i = 1; i <= m_esquema->QtdTabelas; ++i)
        ordens.emplace_back(QString::number(i), i);
    L.Lista("cOrdem", rotulo::OrdemConversao, QStringLiteral("TBcOrdem"), Lista, ordens, true);
    L.Sugestoes(L.Proxima(), "Complemento", QStringLiteral("Complemento"), QStringLiteral("TBComplemento"), 3,
                m_sugestoes);
}

void TMontaInspetor::DoTexto(Linhas& L, TTexto& x)
{
    // Undoes the choice made in Comuns: row 1 becomes a long-text row, which cannot take a typed
    // character into the edit box.
    m_i.LinhaDigitacao = nullptr;
    m_i.DefineTipo(m_i.Linha(1), TextoLongo);
    m_i.DefineRotulo(m_i.Linha(1), QStringLiteral("Texto"));
    m_i.DefineAjuda(m_i.Linha(1), QStringLiteral("TEXTO TEXTO"));
    L.Lista("TamAuto", QStringLiteral("Tamanho aut."), QStringLiteral("Texto TamAuto"), Lista, SimNaoItens());
    L.Cabecalho(QStringLiteral("Estilo"));
    // The background colour can be edited only when the text has a frame type other than 0;
    // otherwise its name is just shown.
    L.Linha("Cor", QStringLiteral("Cor"), QStringLiteral("Texto Cor"), x.TipoMoldura() != 0 ? Cor : TextoFixo,
            NomeDaCor(x.CorFundo()));
    // The values are not in list order: 1 is "Hint", the third item, and 2 is "Caixa", the second.
    // The match is by value, so a position in this list must not be taken for the stored number.
    L.Lista("Tipo", QStringLiteral("Moldura"), QStringLiteral("Moldura"), Lista,
            {{QStringLiteral("Vazio"), 0}, {QStringLiteral("Caixa"), 2}, {QStringLiteral("Hint"), 1}});
    L.Lista("TextAlin", QStringLiteral("Alin. Texto"), QStringLiteral("Alin. Texto"), Lista,
            {{QStringLiteral("Esquerda"), 0}, {QStringLiteral("Centro"), 1}, {QStringLiteral("Direita"), 2}});
}

// Returns the same constants the rows use, so the measured text cannot drift from the text shown.
// The list is kept by hand: a new label longer than these has to be added here to be counted in
// the width.
QStringList RotulosMaisLongosDoInspetor()
{
    return {rotulo::AutoRelacionado,  rotulo::PosicaoDaLinha,  rotulo::PosicaoIndice,
            rotulo::ChaveEstrangeira, rotulo::TipoObrigatorio, rotulo::OrdemConversao,
            rotulo::Largura,          rotulo::Altura,          rotulo::Esquerda};
}
