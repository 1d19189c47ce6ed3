#pragma once
// What users feed beyond the files and the paste (alvos.h): a conceptual schema
// converted with every suggestion taken, a logical schema turned into its script. The fuzz targets and the
// tests that replay their corpus run these; none may crash, hang or leak.

#include <QByteArray>
#include <QString>

#include "alvos.h"
#include "conversao.h"
#include "ddl.h"
#include "objects/ligacao.h"
#include "objects/tabela.h"

namespace alvos {

// The first table link that does not join two tables, or that is "many" at both ends.
inline QString LigacaoMalFeita(TModelo& m)
{
    for (TBase* o : m.Objetos()) {
        auto* L = dynamic_cast<TLigaTabela*>(o);
        if (!L)
            continue;
        if (L->Ligacoes().Count() != 2)
            return QStringLiteral("ligação com %1 conector(es): ").arg(L->Ligacoes().Count()) + L->Nome();
        auto* a = static_cast<TLigacao*>(L->Ligacoes().Item(0));
        auto* b = static_cast<TLigacao*>(L->Ligacoes().Item(1));
        if (a->OutraPonta(L) == b->OutraPonta(L))
            return QStringLiteral("ligação de uma tabela com ela mesma: ") + L->Nome();
        auto muitos = [](TLigacao* c) { return c->Rotulo() && Cardinalidade::MaximoN(c->Rotulo()->Cardinalidade()); };
        if (muitos(a) && muitos(b))
            return QStringLiteral("ligação com muitos nas duas pontas: ") + L->Nome();
    }
    return QString();
}

// With the complete referential integrity: the first table without a primary key, or
// link without, in one of its tables, a foreign key to each key field of the other.
inline QString IntegridadeQueFalta(TModelo& m)
{
    auto referencia = [](TTabela* x, TTabela* y) {
        for (TComponente* k : y->Campos()) {
            if (!static_cast<TCampo*>(k)->IsKey())
                continue;
            bool achou = false;
            for (TComponente* c : x->Campos())
                achou = achou || (static_cast<TCampo*>(c)->IsFKey() && static_cast<TCampo*>(c)->CampoOrigemRef() == k);
            if (!achou)
                return false;
        }
        return y->QtdChaves() > 0;
    };
    for (TBase* o : m.Objetos()) {
        if (auto* t = dynamic_cast<TTabela*>(o); t && t->QtdChaves() == 0)
            return QStringLiteral("tabela sem chave primária: ") + t->Nome();
        auto* L = dynamic_cast<TLigaTabela*>(o);
        if (!L || L->Ligacoes().Count() != 2)
            continue;
        auto* a = dynamic_cast<TTabela*>(static_cast<TLigacao*>(L->Ligacoes().Item(0))->OutraPonta(L));
        auto* b = dynamic_cast<TTabela*>(static_cast<TLigacao*>(L->Ligacoes().Item(1))->OutraPonta(L));
        if (!a || !b || (!referencia(a, b) && !referencia(b, a)))
            return QStringLiteral("ligação sem chave estrangeira: ") + L->Nome();
    }
    return QString();
}

// A conceptual schema converted as vexmar-cli logical does without answers, without and
// with the complete referential integrity; its links must be sound, and with the
// integrity every table keyed and every link on foreign keys.
inline QString Conversao(const QByteArray& dados)
{
    for (const bool integridade : {false, true}) {
        TModelo origem;
        if (!LeXML(origem, dados) || origem.TipoDeModelo() != TipoDeModelo::Conceitual)
            return QString();
        TModelo destino;
        destino.SetTipoDeModelo(TipoDeModelo::Logico);
        origem.Eventos.AoPerguntar = [](const TQuestao& q) { return q.Sugestao; };
        TConversao conversao(origem, destino);
        conversao.IntegridadeCompleta = integridade;
        conversao.ExportaParaLogico();
        destino.ProcessaMensagens();
        (void)destino.GeraXML();
        QString falha = LigacaoMalFeita(destino);
        if (falha.isEmpty() && integridade && conversao.Completa())
            falha = IntegridadeQueFalta(destino);
        if (!falha.isEmpty())
            return falha;
    }
    return QString();
}

// A logical schema's script, with its own template.
inline QString Roteiro(const QByteArray& dados)
{
    TModelo m;
    if (!LeXML(m, dados) || m.TipoDeModelo() != TipoDeModelo::Logico)
        return QString();
    TGeradorDDL gerador(m);
    (void)gerador.GeraDDL();
    return QString();
}

} // namespace alvos
