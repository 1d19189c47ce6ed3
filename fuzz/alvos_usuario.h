#pragma once
// What users feed beyond the files and the paste (alvos.h): a conceptual schema
// converted with every suggestion taken, a logical schema turned into its script. The fuzz targets and the
// tests that replay their corpus run these; none may crash, hang or leak.

#include <QByteArray>
#include <QString>

#include "alvos.h"
#include "conversao.h"
#include "ddl.h"

namespace alvos {

// A conceptual schema converted as vexmar-cli logical does without answers.
inline QString Conversao(const QByteArray& dados)
{
    TModelo origem;
    if (!LeXML(origem, dados) || origem.TipoDeModelo() != TipoDeModelo::Conceitual)
        return QString();
    TModelo destino;
    destino.SetTipoDeModelo(TipoDeModelo::Logico);
    origem.Eventos.AoPerguntar = [](const TQuestao& q) { return q.Sugestao; };
    TConversao conversao(origem, destino);
    conversao.ExportaParaLogico();
    destino.ProcessaMensagens();
    (void)destino.GeraXML();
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
