// The inspector's rows for the selected object (or the schema): the common rows, then
// the group of every class the object belongs to, each row reading and writing the
// object's published property of its name through the class's property table.

#include <QKeyEvent>

#include "inspetor/inspetor.h"
#include "inspetor/ocultos.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "objects/texto.h"
#include "janela/principal.h"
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

QVariant Le(TBase* o, const char* nome)
{
    const Propriedade* p = PropriedadeDoObjeto(o, nome);
    return p ? p->le(o) : QVariant();
}

QString TextoDe(TBase* o, const char* nome) { return Le(o, nome).toString(); }
QString NumeroDe(TBase* o, const char* nome) { return QString::number(Le(o, nome).toInt()); }
bool SimDe(TBase* o, const char* nome) { return Le(o, nome).toBool(); }

// The directions of a relationship's arrow as the list offers them, with their texts;
// an associative entity's list leaves out the two above its diamond.
struct TextoDaSeta {
    int codigo;
    const char* texto;
    bool naAssociativa;
};
constexpr TextoDaSeta TextosDasSetas[] = {
    {SetaDirecao::Nenhuma, "Não mostrar", true},
    {SetaDirecao::EsquerdaParaCima, "A) /\\", true},
    {SetaDirecao::EsquerdaParaBaixo, "A) \\/", true},
    {SetaDirecao::AcimaParaDireita, "A) >", false},
    {SetaDirecao::AcimaParaEsquerda, "A) <", false},
    {SetaDirecao::DireitaParaBaixo, "B) \\/", true},
    {SetaDirecao::DireitaParaCima, "B) /\\", true},
    {SetaDirecao::AbaixoParaEsquerda, "B) <", true},
    {SetaDirecao::AbaixoParaDireita, "B) >", true},
};

// Fills a list row's items (when the object changed) and shows the text of the value.
class Linhas {
public:
    Linhas(TInspector& i, TBase* o) : m_i(i), m_o(o) {}

    TAbs* Proxima() const { return m_i.ProximaLinha(); }

    void Cabecalho(const QString& rotulo) { m_i.DefineCabecalho(Proxima(), rotulo); }
    void Linha(const char* prop, const QString& rotulo, const QString& ajuda, int tipo, const QString& valor)
    {
        m_i.DefineLinha(Proxima(), QString::fromLatin1(prop), rotulo, ajuda, tipo, valor);
    }
    void SimNao(const char* prop, const QString& rotulo, const QString& ajuda, bool fixo = false)
    {
        (m_i.*(fixo ? &TInspector::DefineSimNaoFixo : &TInspector::DefineSimNao))(
            Proxima(), QString::fromLatin1(prop), rotulo, ajuda, SimDe(m_o, prop));
    }
    // A list of (text, value) items, rebuilt when the object changed; a list that
    // follows the schema's state (another row's value, the number of fields or tables)
    // is rebuilt on every fill, so that a choice made in one row is offered in the next.
    void Lista(const char* prop, const QString& rotulo, const QString& ajuda, int tipo,
               const std::vector<std::pair<QString, QVariant>>& itens, bool variavel = false)
    {
        TAbs* l = Proxima();
        if (!l)
            return;
        if (m_i.ObjetoMudou() || variavel) {
            l->Itens.LimpaItens(static_cast<int>(itens.size()));
            for (const auto& [t, v] : itens)
                l->Itens.AdicionaItem(t, v);
        }
        m_i.DefineLinha(l, QString::fromLatin1(prop), rotulo, ajuda, tipo, l->Itens.TextoDoValor(Le(m_o, prop)));
    }
    // A text row with suggestions of one sort (0 field names, 1 types, 2 field
    // complements, 3 table complements).
    void Sugestoes(TAbs* l, const char* prop, const QString& rotulo, const QString& ajuda, int sort, QStringList& lista)
    {
        if (!l)
            return;
        if (m_i.ObjetoMudou()) {
            QStringList usados;
            m_o->Modelo()->ValoresDoModelo(sort, usados);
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

std::vector<std::pair<QString, QVariant>> SimNaoItens()
{
    return {{QStringLiteral("Sim"), QStringLiteral("True")}, {QStringLiteral("Não"), QStringLiteral("False")}};
}

std::vector<std::pair<QString, QVariant>> Setas(bool associativa)
{
    std::vector<std::pair<QString, QVariant>> r;
    for (const TextoDaSeta& s : TextosDasSetas)
        if (!associativa || s.naAssociativa)
            r.emplace_back(QString::fromUtf8(s.texto), s.codigo);
    return r;
}

} // namespace

void TvxFmPrincipal::MontaInspetor(TBase* o)
{
    // The hidden-attribute page follows the selection; the balloon of the last object
    // the mouse passed over goes.
    m_paginaOcultos->Mostra(o);
    if (m_modeloAtual && m_modeloAtual->Balao())
        m_modeloAtual->Balao()->setVisible(false);
    m_ultimoObjetoHint = nullptr;
    TInspector& I = *m_inspetor;
    TModelo* m = m_modeloAtual;
    if (!m || m_semModelo) {
        I.InicioObjeto(nullptr, nullptr);
        AtualizaComandosObjeto();
        return;
    }
    if (!o) {
        I.InicioObjeto(nullptr, m);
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
        I.DefineLinha(I.ProximaLinha(), QStringLiteral("Observacao"), QStringLiteral("Observações"), QString(),
                      TextoLongo, m->Observacao());
        I.FimObjeto();
        AtualizaComandosObjeto();
        return;
    }

    I.InicioObjeto(o, m);
    Linhas L(I, o);
    I.DefineCabecalho(I.Linha(0), QStringLiteral("Edição: ") + NomeDoTipo(o->ClassName()));
    L.Linha("Nome", QStringLiteral("Nome"), QStringLiteral("NOME"), Texto, TextoDe(o, "Nome"));
    L.Linha("Observacoes", QStringLiteral("Observação"), QStringLiteral("OBS"), TextoLongo, TextoDe(o, "Observacoes"));
    L.Cabecalho(QStringLiteral("Posição e Tamanho"));
    L.Linha("Left", rotulo::Esquerda, QStringLiteral("ALINHAMENTOLT"), Numero, NumeroDe(o, "Left"));
    L.Linha("Top", QStringLiteral("Acima (Top)"), QStringLiteral("ALINHAMENTOLT"), Numero, NumeroDe(o, "Top"));
    L.Linha("Width", rotulo::Largura, QStringLiteral("ALINHAMENTOWH"), Numero, NumeroDe(o, "Width"));
    L.Linha("Height", rotulo::Altura, QStringLiteral("ALINHAMENTOWH"), Numero, NumeroDe(o, "Height"));
    I.LinhaDigitacao = I.Linha(1);

    if (Eh<TBaseEntidade>(o)) {
        L.Cabecalho(QStringLiteral("Esquema"));
        L.SimNao("AutoRelacionado", rotulo::AutoRelacionado, QStringLiteral("Auto Relacionado"), true);
    }
    if (Eh<TEntidade>(o))
        L.SimNao("Especializada", QStringLiteral("Especializada"), QStringLiteral("Especializada"), true);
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
    if (Eh<TMaxRelacao>(o) || Eh<TLigaTabela>(o))
        L.Lista("SetaDirecao", QStringLiteral("Direção"), QStringLiteral("RPOSISETA"), Lista, Setas(false));
    if (Eh<TCardinalidade>(o)) {
        I.DefineRotulo(I.Linha(1), QStringLiteral("Papel"));
        I.DefineAjuda(I.Linha(1), QStringLiteral("PAPEL"));
        L.Lista("Fixa", QStringLiteral("Fixar posição"), QStringLiteral("Card. Fixar posição"), Lista, SimNaoItens());
        L.Lista("OrientacaoLinha", rotulo::PosicaoDaLinha, QStringLiteral("Card. Posição da Linha"), Lista,
                {{QStringLiteral("H. Vert."), 0}, {QStringLiteral("H. Horz."), 1}});
        L.Lista("TamAuto", QStringLiteral("Tamanho aut."), QStringLiteral("Card. Tamanho aut."), Lista, SimNaoItens());
        L.Cabecalho(QStringLiteral("Esquema"));
        if (m->TipoDeModelo() == TipoDeModelo::Conceitual)
            L.Lista("Fraca", QStringLiteral("Entidade fraca"), QStringLiteral("Entidade fraca"), Lista, SimNaoItens());
        L.Lista("Cardinalidade", QStringLiteral("Cardinalidade"), QStringLiteral("Cardinalidade"), Lista,
                {{QStringLiteral("(1,1)"), 1}, {QStringLiteral("(0,1)"), 2}, {QStringLiteral("(1,n)"), 3},
                 {QStringLiteral("(0,n)"), 4}});
    }
    if (auto* a = dynamic_cast<TAtributo*>(o)) {
        L.Lista("TamAuto", QStringLiteral("Tamanho aut."), QStringLiteral("Atrib. tamanho aut."), Lista, SimNaoItens());
        if (Eh<TBaseRelacao>(a->Dono()))
            L.Linha("Desvio", QStringLiteral("Desvio"), QStringLiteral("Atrib. Desvio"), Numero, NumeroDe(o, "Desvio"));
        L.Lista("ForcaOrientacao", QStringLiteral("Lado"), QStringLiteral("Posicionamento"), Lista,
                {{QStringLiteral("Direito"), 2}, {QStringLiteral("Esquerdo"), 3}});
        L.Cabecalho(QStringLiteral("Esquema"));
        L.Lista("Identificador", QStringLiteral("Identificador"), QStringLiteral("Identificador"), Lista, SimNaoItens());
        L.Lista("Opcional", QStringLiteral("Opcional"), QStringLiteral("Opcional"), Lista, SimNaoItens());
        L.Lista("Composto", QStringLiteral("Composto"), QStringLiteral("Composto"), ListaFixa, SimNaoItens());
        L.Lista("Multivalorado", QStringLiteral("Multivalorado"), QStringLiteral("Multivalorado"), Lista, SimNaoItens());
        const int K = a->Multivalorado() ? Lista : ListaFixa;
        L.Lista("MinCard", QStringLiteral("Card. Mínima"), QStringLiteral("Card. Mínima"), K,
                {{QStringLiteral("0"), 0}, {QStringLiteral("1"), 1}});
        std::vector<std::pair<QString, QVariant>> maximos{{QStringLiteral("n"), QStringLiteral("21")}};
        for (int i = 1; i <= 20; ++i)
            maximos.emplace_back(QString::number(i), i);
        L.Lista("MaxCard", QStringLiteral("Card. Máxima"), QStringLiteral("Card. Máxima"), K, maximos);
        L.Linha("TipoDoValor", QStringLiteral("Tipo (opcional):"), QStringLiteral("TipoDoValor"), Texto,
                TextoDe(o, "TipoDoValor"));
    }
    if (Eh<TEspecializacao>(o)) {
        L.Cabecalho(QStringLiteral("Esquema"));
        L.SimNao("Restrito", QStringLiteral("Exclusiva"), QStringLiteral("Exclusiva"), true);
        L.Lista("Parcial", QStringLiteral("Esp. Parcial"), QStringLiteral("Esp. Parcial"), Lista, SimNaoItens());
    }
    if (Eh<TLigaTabela>(o)) {
        I.DefineTipo(I.Linha(6), TextoFixo);
        I.DefineTipo(I.Linha(7), TextoFixo);
    }
    if (auto* f = dynamic_cast<TCampo*>(o)) {
        L.Sugestoes(I.Linha(1), "Nome", QStringLiteral("Nome"), QStringLiteral("NOME"), 0, ListaSugestoes);
        const int qtd = f->Tabela() ? f->Tabela()->Campos().Count() : 0;
        std::vector<std::pair<QString, QVariant>> posicoes;
        for (int i = 1; i <= qtd; ++i)
            posicoes.emplace_back(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), i);
        L.Lista("oIndex", rotulo::PosicaoIndice, QStringLiteral("Posição (Índice)"), Lista, posicoes, true);
        L.Cabecalho(QStringLiteral("Esquema"));
        for (int i = 4; i <= 7; ++i)
            I.DefineTipo(I.Linha(i), TextoFixo);
        if (!f->ApenasSeparador()) {
            const bool fk = f->IsFKey();
            L.Lista("IsKey", QStringLiteral("Chave Primária"), QStringLiteral("Chave Primária"), Lista, SimNaoItens());
            L.Lista("IsFKey", rotulo::ChaveEstrangeira, QStringLiteral("Chave Estrangeira"), Lista,
                    SimNaoItens());
            if (fk)
                L.Linha("Tipo", rotulo::TipoObrigatorio, QStringLiteral("Tipo"), TextoFixo, f->Tipo());
            else
                L.Sugestoes(L.Proxima(), "Tipo", rotulo::TipoObrigatorio, QStringLiteral("Tipo"), 1,
                            ListaSugestoes);
            L.Cabecalho(QStringLiteral("IR"));
            std::vector<std::pair<QString, QVariant>> tabelas{{QStringLiteral("<nenhum>"), 0}};
            if (f->Tabela()) {
                TGeralList ligadas;
                m->EntidadesLigadas(ligadas, f->Tabela());
                for (int i = 0; i < ligadas.Count(); ++i)
                    tabelas.emplace_back(ligadas.Item(i)->Descricao, ligadas.Item(i)->Codigo);
            }
            L.Lista("TabOrigem", QStringLiteral("Tab. Origem"), QStringLiteral("TabOrigem"), fk ? Lista : TextoFixo,
                    tabelas, true);
            if (!fk)
                I.Linha(I.ProximaLinha()->Indice() - 1)->Valor = QStringLiteral("<nenhum>");
            std::vector<std::pair<QString, QVariant>> campos{{QStringLiteral("<nenhum>"), 0}};
            auto* origem = dynamic_cast<TTabela*>(fk ? f->TabelaOrigem() : nullptr);
            if (origem)
                for (TComponente* c : origem->Campos())
                    if (auto* k = dynamic_cast<TCampo*>(c); k && k != f && k->IsKey())
                        campos.emplace_back(k->Nome(), k->OID());
            L.Lista("CampoOrigem", QStringLiteral("Campo Origem"), QStringLiteral("CampoOrigem"),
                    origem ? Lista : TextoFixo, campos, true);
            if (!origem)
                I.Linha(I.ProximaLinha()->Indice() - 1)->Valor = QStringLiteral("<nenhum>");
            L.Cabecalho(QStringLiteral("DDL"));
            std::vector<std::pair<QString, QVariant>> acoes;
            for (const TCampo::AcaoReferencial& a : TCampo::AcoesReferenciais())
                acoes.emplace_back(QString::fromLatin1(a.nome), a.codigo);
            L.Lista("ddlOnUpdate", QStringLiteral("On Update"), QStringLiteral("OnUpdate"), fk ? Lista : TextoFixo,
                    acoes);
            L.Lista("ddlOnDelete", QStringLiteral("On Delete"), QStringLiteral("OnDelete"), fk ? Lista : TextoFixo,
                    acoes);
            L.Sugestoes(L.Proxima(), "Complemento", QStringLiteral("Complemento"), QStringLiteral("CPComplemento"), 2,
                        ListaSugestoes);
        }
    }
    if (auto* t = dynamic_cast<TTabela*>(o)) {
        L.Cabecalho(QStringLiteral("Esquema"));
        L.Linha("Color", QStringLiteral("Cor"), QStringLiteral("Cor"), Cor, NomeDaCor(t->Cor()));
        L.Linha("QtdCampos", QStringLiteral("Qtd. Campos"), QStringLiteral("Qtd. Campos"), TextoFixo,
                QString::number(t->QtdCampos()));
        L.Cabecalho(QStringLiteral("Integridade"));
        L.Linha("Chaves", QStringLiteral("Chaves"), QStringLiteral("TBChaves"), TextoFixo, u'[' + t->Chaves() + u']');
        L.Cabecalho(QStringLiteral("DDL"));
        std::vector<std::pair<QString, QVariant>> ordens{{QStringLiteral("Não Informado"), 0}};
        for (int i = 1; i <= m->QtdTabelas; ++i)
            ordens.emplace_back(QString::number(i), i);
        L.Lista("cOrdem", rotulo::OrdemConversao, QStringLiteral("TBcOrdem"), Lista, ordens, true);
        L.Sugestoes(L.Proxima(), "Complemento", QStringLiteral("Complemento"), QStringLiteral("TBComplemento"), 3,
                    ListaSugestoes);
    }
    if (auto* x = dynamic_cast<TTexto*>(o)) {
        I.LinhaDigitacao = nullptr;
        I.DefineTipo(I.Linha(1), TextoLongo);
        I.DefineRotulo(I.Linha(1), QStringLiteral("Texto"));
        I.DefineAjuda(I.Linha(1), QStringLiteral("TEXTO TEXTO"));
        L.Lista("TamAuto", QStringLiteral("Tamanho aut."), QStringLiteral("Texto TamAuto"), Lista, SimNaoItens());
        L.Cabecalho(QStringLiteral("Estilo"));
        L.Linha("Cor", QStringLiteral("Cor"), QStringLiteral("Texto Cor"), x->TipoMoldura() != 0 ? Cor : TextoFixo,
                NomeDaCor(x->CorFundo()));
        L.Lista("Tipo", QStringLiteral("Moldura"), QStringLiteral("Moldura"), Lista,
                {{QStringLiteral("Vazio"), 0}, {QStringLiteral("Caixa"), 2}, {QStringLiteral("Hint"), 1}});
        L.Lista("TextAlin", QStringLiteral("Alin. Texto"), QStringLiteral("Alin. Texto"), Lista,
                {{QStringLiteral("Esquerda"), 0}, {QStringLiteral("Centro"), 1}, {QStringLiteral("Direita"), 2}});
    }
    I.FimObjeto();
    AtualizaComandosObjeto();
}

void TvxFmPrincipal::AntesDeAlterar(TBase* objeto)
{
    if (m_modeloAtual && objeto)
        m_modeloAtual->MostraSelecaoDosDemais(nullptr, false);
}

void TvxFmPrincipal::DepoisDeAlterar(TBase* objeto, bool ok)
{
    TModelo* m = m_modeloAtual;
    if (!m)
        return;
    if (!ok)
        m->Notifica(m->ObjetoAtual(), QStringLiteral("Erro ao alterar o valor da propriedade do objeto!"), false);
    if (objeto) {
        // The handles come back after a refused value too: the selection is unchanged.
        m->MostraSelecaoDosDemais(nullptr, true);
        m->ConfirmaSelecao();
    } else {
        MontaInspetor(nullptr);
    }
}

bool TvxFmPrincipal::TeclaNoDesenho(QKeyEvent* e)
{
    const QString t = e->text();
    if (t.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QChar c = t.at(0);
    if (c == u'\t' || c == u'\r' || c == u'\n' || c.unicode() == 27 || !c.isPrint())
        return false;
    m_inspetor->DigitaNoInspetor(t);
    return true;
}

QStringList RotulosMaisLongosDoInspetor()
{
    return {rotulo::AutoRelacionado, rotulo::PosicaoDaLinha, rotulo::PosicaoIndice, rotulo::ChaveEstrangeira,
            rotulo::TipoObrigatorio, rotulo::OrdemConversao, rotulo::Largura,
            rotulo::Altura, rotulo::Esquerda};
}
