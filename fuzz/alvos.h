#pragma once
// What the fuzz targets feed with arbitrary bytes, shared with the tests that replay
// the corpus: each reader must give its message and a clean state, never a crash.

#include <QByteArray>
#include <pugixml.hpp>

#include "io/fluxo.h"
#include "io/xmlio.h"
#include "modelo.h"
#include "template/template.h"

namespace alvos {

inline void SchemaXML(const QByteArray& dados)
{
    pugi::xml_document doc;
    if (!xmlio::CarregaBytes(doc, dados))
        return;
    TModelo m;
    // As opening a file reads it.
    m.LeXMLConsumindo(doc);
    (void)m.GeraXML();
}

inline void SchemaBinario(const QByteArray& dados)
{
    TModelo m;
    m.Reconstruindo = true;
    try {
        m.LeBinario(dados);
        m.AposReconstruir();
    } catch (const std::exception&) {
    }
    m.Reconstruindo = false;
    m.LendoStream = false;
    (void)m.GeraBinario();
}

inline void Template(const QByteArray& dados)
{
    TMngTemplate t;
    pugi::xml_document doc;
    if (xmlio::CarregaBytes(doc, dados))
        t.LeTemplateXML(doc.document_element());
    TMngTemplate b;
    fluxo::Leitor l(dados);
    try {
        b.LeBinario(l);
    } catch (const fluxo::ErroDeLeitura&) {
    }
}

} // namespace alvos
