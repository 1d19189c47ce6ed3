#pragma once
// Schemas the benchmarks are run on.

#include <QCoreApplication>
#include <QString>
#include <vector>

#include "modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/relacao.h"

// A conceptual schema of about n diagram objects: entities with two attributes each,
// every pair joined by a relationship (about 17 objects per two entities, attributes,
// bars and labels included).
inline void GeraEntidadesEmPares(TModelo& m, int objetos)
{
    const int entidades = qMax(2, objetos * 2 / 17);
    std::vector<TEntidade*> es;
    for (int i = 0; i < entidades; ++i) {
        auto* e = new TEntidade(&m);
        e->SetNome(QStringLiteral("Entidade_%1").arg(i));
        e->SetBounds(100 + (i % 20) * 190, 100 + (i / 20) * 150, 102, 66);
        TAtributo::CriaAtributo(e, QStringLiteral("codigo"))->SetIdentificador(true);
        TAtributo::CriaAtributo(e, QStringLiteral("nome"));
        e->OrganizaAtributos();
        es.push_back(e);
    }
    for (size_t i = 0; i + 1 < es.size(); i += 2) {
        auto* r = new TRelacao(&m);
        r->SetNome(QStringLiteral("Relação_%1").arg(i));
        r->SetBounds(es[i]->Left() + 60, es[i]->Top() + 80, 102, 51);
        r->Liga(es[i]);
        r->Liga(es[i + 1]);
    }
    m.ProcessaMensagens();
}
