#pragma once
// Converting small conceptual schemas in the tests: the questions are answered from a
// script and recorded verbatim, the messages and log lines are kept, and the logical
// result is compared as one canonical text.

#include <QStringList>
#include <deque>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <gtest/gtest.h>

#include "../model/conceitual.h"
#include "att.h"
#include "conversao.h"
#include "documento/modelo.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "util/writermsg.h"

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '\n' << l.join(QStringLiteral("\n")).toStdString() << '\n';
}

struct Conversao {
    // Declared first, so that they outlive the documents, which may still log as they go.
    QStringList linhas;    // the log's lines without their time
    QStringList mensagens; // "A|texto" (warning) or "E|texto" (error), shown to the analyst
    QStringList perguntas; // each question's text, then its shown options, one per line
    QList<int> ajudas;     // the help page of each question shown
    // Answers by index into the shown options; when they run out the suggestion is taken.
    // -1 cancels the conversion.
    std::deque<int> respostas;
    // Converts with the complete referential integrity.
    bool integridade = false;
    TWriterMsg log;
    TModelo origem;
    TModelo destino;

    Conversao()
    {
        destino.SetTipoDeModelo(TipoDeModelo::Logico);
        log.AoEscrever = [this](const QString& l, bool, bool) { linhas << l.mid(11); };
        origem.Log = &log;
        destino.Log = &log;
        origem.Eventos.AoAvisar = [this](TComponente*, const QString& texto, bool aviso) {
            mensagens << (aviso ? QStringLiteral("A|") : QStringLiteral("E|")) + texto;
        };
        origem.Eventos.AoPerguntar = [this](const TQuestao& q) {
            perguntas << q.Texto + u'\n' + q.Exibidas.join(u'\n');
            ajudas << q.Ajuda;
            if (respostas.empty())
                return q.Sugestao;
            const int r = respostas.front();
            respostas.pop_front();
            return r;
        };
    }

    // Runs the whole conversion; every link it leaves joins two tables, and never with
    // "many" at both ends. With the complete integrity, every table has a key and every
    // link stands on foreign keys.
    void Converte()
    {
        TConversao c(origem, destino);
        c.IntegridadeCompleta = integridade;
        c.ExportaParaLogico();
        VerificaLigacoes(destino);
        if (integridade && c.Completa())
            VerificaIntegridadeReferencial(destino);
    }

    // Every table has a primary key; every table link joins a table X to a table Y of
    // which X holds, for each key field of Y, a field marked foreign key whose origin is
    // that key field.
    static void VerificaIntegridadeReferencial(TModelo& m)
    {
        auto referencia = [](TTabela* x, TTabela* y) {
            if (y->QtdChaves() == 0)
                return false;
            for (TComponente* k : y->Campos()) {
                if (!static_cast<TCampo*>(k)->IsKey())
                    continue;
                bool achou = false;
                for (TComponente* c : x->Campos()) {
                    auto* f = static_cast<TCampo*>(c);
                    achou = achou || (f->IsFKey() && f->CampoOrigemRef() == k && f->TabelaOrigem() == y);
                }
                if (!achou)
                    return false;
            }
            return true;
        };
        for (TBase* o : m.Objetos()) {
            if (auto* t = dynamic_cast<TTabela*>(o)) {
                EXPECT_GT(t->QtdChaves(), 0) << "tabela sem chave primária: " << t->Nome().toStdString();
            }
            auto* L = dynamic_cast<TLigaTabela*>(o);
            if (!L || L->Ligacoes().Count() != 2)
                continue;
            auto* a = dynamic_cast<TTabela*>(static_cast<TLigacao*>(L->Ligacoes().Item(0))->OutraPonta(L));
            auto* b = dynamic_cast<TTabela*>(static_cast<TLigacao*>(L->Ligacoes().Item(1))->OutraPonta(L));
            ASSERT_TRUE(a && b) << "ligação sem tabela: " << L->Nome().toStdString();
            EXPECT_TRUE(referencia(a, b) || referencia(b, a))
                << "ligação sem chave estrangeira: " << L->Nome().toStdString();
        }
    }

    static void VerificaLigacoes(TModelo& m)
    {
        for (TBase* o : m.Objetos()) {
            auto* L = dynamic_cast<TLigaTabela*>(o);
            if (!L)
                continue;
            ASSERT_EQ(L->Ligacoes().Count(), 2) << "ligação com um só conector: " << L->Nome().toStdString();
            auto* a = static_cast<TLigacao*>(L->Ligacoes().Item(0));
            auto* b = static_cast<TLigacao*>(L->Ligacoes().Item(1));
            EXPECT_NE(a->OutraPonta(L), b->OutraPonta(L))
                << "ligação de uma tabela com ela mesma: " << L->Nome().toStdString();
            const bool muitosA = a->Rotulo() && Cardinalidade::MaximoN(a->Rotulo()->Cardinalidade());
            const bool muitosB = b->Rotulo() && Cardinalidade::MaximoN(b->Rotulo()->Cardinalidade());
            EXPECT_FALSE(muitosA && muitosB) << "ligação com muitos nas duas pontas: " << L->Nome().toStdString();
        }
    }

    TEntidade* Entidade(const QString& nome, int x = 40, int y = 40) { return Cria<TEntidade>(origem, nome, x, y); }
};

// The logical schema as text: each table in object order with its fields (name, type,
// key, foreign key with its origin), then each table link with its two tables and the
// labels at each.
inline QStringList Canonico(TModelo& m)
{
    QStringList r;
    for (TBase* o : m.Objetos()) {
        if (auto* t = dynamic_cast<TTabela*>(o)) {
            r << QStringLiteral("T %1 @%2,%3").arg(t->Nome()).arg(t->Left()).arg(t->Top());
            for (TComponente* c : t->Campos()) {
                auto* f = static_cast<TCampo*>(c);
                QString l = QStringLiteral("  %1: %2").arg(f->Nome(), f->Tipo());
                if (f->IsKey())
                    l += QStringLiteral(" PK");
                if (f->IsFKey()) {
                    l += QStringLiteral(" FK");
                    if (TCampo* origem = f->CampoOrigemRef())
                        l +=
                            QStringLiteral(" -> %1.%2")
                                .arg(origem->Tabela() ? origem->Tabela()->Nome() : QStringLiteral("?"), origem->Nome());
                }
                r << l;
            }
        }
    }
    for (TBase* o : m.Objetos()) {
        if (auto* l = dynamic_cast<TLigaTabela*>(o)) {
            QStringList pontas;
            for (int i = 0; i < l->Ligacoes().Count(); ++i) {
                auto* c = static_cast<TLigacao*>(l->Ligacoes().Item(i));
                auto* t = dynamic_cast<TTabela*>(c->OutraPonta(l));
                const int codigo = c->Rotulo() ? c->Rotulo()->Cardinalidade() : 0;
                pontas << QStringLiteral("%1 %2").arg(t ? t->Nome() : QStringLiteral("?"),
                                                      TConversao::TextoDaCardinalidade(codigo));
            }
            r << QStringLiteral("L %1: %2").arg(l->Nome(), pontas.join(QStringLiteral(" <-> ")));
        }
    }
    return r;
}

// A question as the analyst sees it: its text, then its options lettered from A, each
// letter followed by ") - ", the last one the accept-all option.
inline QString Questao(const QString& texto, const QStringList& opcoes)
{
    QString r = texto;
    QStringList todas = opcoes;
    todas << QStringLiteral("Deste ponto em diante aceitar todas as sugestões.");
    for (qsizetype i = 0; i < todas.size(); ++i)
        r += u'\n' + QString(QChar(u'A' + static_cast<char16_t>(i))) + QStringLiteral(") - ") + todas[i];
    return r;
}

// What the conversion must leave alone in the conceptual schema: each object's kind,
// name and bounds, and each connector label's code.
inline QStringList Retrato(TModelo& m)
{
    QStringList r;
    for (TComponente* c : m.Componentes()) {
        QString l = QString::fromLatin1(c->ClassName().data(), static_cast<qsizetype>(c->ClassName().size()));
        if (auto* b = dynamic_cast<TBase*>(c))
            l += QStringLiteral(" %1 %2,%3,%4,%5")
                     .arg(b->Nome())
                     .arg(b->Left())
                     .arg(b->Top())
                     .arg(b->Width())
                     .arg(b->Height());
        if (auto* r = dynamic_cast<TCardinalidade*>(c))
            l += QStringLiteral(" c%1").arg(r->Cardinalidade());
        r << l;
    }
    return r;
}

// ---- conceptual fixtures ----

// Moves an object to a known place (the tables made for attributes are placed from it).
inline void Posiciona(TBase* o, int x, int y)
{
    o->SetBounds(x, y, o->Width(), o->Height());
}

// An attribute of an entity, relationship or self-relationship.
inline TAtributo* Atributo(TBase* dono, const QString& nome, bool identificador = false)
{
    TAtributo* a = TAtributo::CriaAtributo(dono, nome);
    if (a && identificador)
        a->SetIdentificador(true);
    return a;
}

// A sub-attribute, hanging from the bar of its composite attribute.
inline TAtributo* SubAtributo(TAtributo* pai, const QString& nome, bool identificador = false)
{
    return Atributo(pai->Barra(), nome, identificador);
}

// Makes the attribute multivalued with the given cardinality (maximum 21 is n).
inline TAtributo* Multivalorado(TAtributo* a, int minCard, int maxCard)
{
    a->SetMultivalorado(true);
    a->SetMinCard(minCard);
    a->SetMaxCard(maxCard);
    return a;
}

// Joins the relationship to the entity and sets the code on the new connector's label;
// code 0 leaves the connector without a cardinality.
inline TLigacao* LigaComCardinalidade(TBaseRelacao* r, TBase* entidade, int codigo)
{
    const int antes = r->Ligacoes().Count();
    r->Liga(entidade);
    if (r->Ligacoes().Count() != antes + 1) {
        ADD_FAILURE() << "ligação recusada: " << r->Nome().toStdString() << " - " << entidade->Nome().toStdString();
        return nullptr;
    }
    auto* l = static_cast<TLigacao*>(r->Ligacoes().Item(antes));
    if (!l->Rotulo()) {
        ADD_FAILURE() << "ligação sem rótulo";
        return l;
    }
    if (codigo == 0)
        l->Rotulo()->DefineCardinalidadeDireta(0);
    else
        l->Rotulo()->SetCardinalidade(codigo);
    return l;
}

// A relationship joined to each entity in order, with the code at each connector.
inline TRelacao* Relacao(TModelo& m, const QString& nome, int x, int y,
                         std::initializer_list<std::pair<TBase*, int>> pontas)
{
    auto* r = Cria<TRelacao>(m, nome, x, y);
    for (const auto& [e, codigo] : pontas)
        LigaComCardinalidade(r, e, codigo);
    return r;
}

// The entity's self-relationship with the codes of its first and second connectors.
inline TAutoRelacao* AutoRelacao(TBaseEntidade* e, const QString& nome, int codigo1, int codigo2)
{
    if (!e->AutoRelaciona(nome)) {
        ADD_FAILURE() << "auto-relacionamento recusado";
        return nullptr;
    }
    TAutoRelacao* a = e->AutoRelacao();
    const int codigos[2] = {codigo1, codigo2};
    for (int i = 0; i < 2 && i < a->Ligacoes().Count(); ++i)
        if (TCardinalidade* r = static_cast<TLigacao*>(a->Ligacoes().Item(i))->Rotulo())
            r->SetCardinalidade(codigos[i]);
    return a;
}

// A specialisation of the base with the given specialised entities, in order; with more
// than one it is exclusive, with one optional.
inline TEspecializacao* Especializacao(TEntidade* base, const QString& nome, std::initializer_list<TEntidade*> filhas,
                                       bool parcial)
{
    TEspecializacao* s = TEspecializacao::CriaEspecializacao(base);
    if (!s) {
        ADD_FAILURE() << "especialização recusada";
        return nullptr;
    }
    s->SetNome(nome);
    for (TEntidade* f : filhas) {
        const size_t antes = s->Especializadas().size();
        s->LigaEntidade(f);
        if (s->Especializadas().size() != antes + 1)
            ADD_FAILURE() << "entidade não especializada: " << f->Nome().toStdString();
    }
    s->SetParcial(parcial);
    return s;
}

// ---- rule cases ----

// One case of a conversion rule: a small conceptual schema, the analyst's answers (by
// index into the shown options; once they run out the suggestion is taken; -1 cancels)
// and what the conversion must give: the logical schema, every question shown, every
// message.
struct CasoDeRegra {
    const char* nome;
    std::function<void(Conversao&)> monta;
    std::deque<int> respostas;
    QStringList esperado;
    QStringList perguntas;
    QStringList mensagens;
    QStringList registradas = {}; // lines the log must hold besides (reports that are logged)
    bool integridade = false;     // converted with the complete referential integrity
};
inline void PrintTo(const CasoDeRegra& c, std::ostream* os)
{
    *os << c.nome;
}
inline std::string NomeDoCaso(const testing::TestParamInfo<CasoDeRegra>& i)
{
    return i.param.nome;
}

inline void ConfereCaso(const CasoDeRegra& caso)
{
    Conversao x;
    caso.monta(x);
    const QStringList antes = Retrato(x.origem);
    x.respostas = caso.respostas;
    x.integridade = caso.integridade;
    x.Converte();
    EXPECT_EQ(Canonico(x.destino), caso.esperado);
    EXPECT_EQ(x.perguntas, caso.perguntas);
    EXPECT_EQ(x.mensagens, caso.mensagens);
    for (const QString& l : caso.registradas)
        EXPECT_TRUE(x.linhas.contains(l)) << "fora do log: " << l.toStdString();
    EXPECT_TRUE(x.respostas.empty()) << "respostas que nenhuma pergunta usou: " << x.respostas.size();
    // The conceptual schema is never changed.
    EXPECT_EQ(Retrato(x.origem), antes);
    VerificaIntegridade(x.destino);
}

// The same case with the complete referential integrity (the other way round when the
// case has it): the same questions and messages, the same conceptual schema left
// alone, and the promise of the option kept whenever the conversion went through.
inline void ConfereCasoComOutraIntegridade(const CasoDeRegra& caso)
{
    Conversao x;
    caso.monta(x);
    const QStringList antes = Retrato(x.origem);
    x.respostas = caso.respostas;
    x.integridade = !caso.integridade;
    x.Converte();
    if (testing::Test::HasFailure())
        ADD_FAILURE() << Canonico(x.destino).join(u'\n').toStdString();
    EXPECT_EQ(x.perguntas, caso.perguntas);
    EXPECT_EQ(x.mensagens, caso.mensagens);
    EXPECT_EQ(Retrato(x.origem), antes);
    VerificaIntegridade(x.destino);
}

// A suite whose every test is one case of the table: Conversao/Suite.Converte/<case name>,
// and the same case with the other setting of the complete integrity:
// Conversao/Suite.OutraIntegridade/<case name>.
#define CONVERSAO_POR_CASOS(Suite, casos)                                                                              \
    class Suite : public testing::TestWithParam<CasoDeRegra> {};                                                       \
    TEST_P(Suite, Converte)                                                                                            \
    {                                                                                                                  \
        ConfereCaso(GetParam());                                                                                       \
    }                                                                                                                  \
    TEST_P(Suite, OutraIntegridade)                                                                                    \
    {                                                                                                                  \
        ConfereCasoComOutraIntegridade(GetParam());                                                                    \
    }                                                                                                                  \
    INSTANTIATE_TEST_SUITE_P(Conversao, Suite, testing::ValuesIn(casos()), NomeDoCaso)
