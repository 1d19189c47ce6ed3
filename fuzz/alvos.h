#pragma once
// What the fuzz targets feed with arbitrary bytes, shared with the tests that replay
// the corpus: each reader must give its message and a clean state, never a crash; and
// whatever a reader accepts, the program writes and the same reader reads back to the
// same canonical dump (the round trip). Each entry returns an empty text when both hold,
// otherwise the first line that differs; the fuzzers abort on it, the tests fail.

#include <algorithm>
#include <iterator>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <pugixml.hpp>

#include "documento/copia.h"
#include "io/fluxo.h"
#include "io/xmlio.h"
#include "documento/modelo.h"
#include "objects/entidade.h"
#include "objects/tabela.h"
#include "template/template.h"

namespace alvos {

// The first line where two dumps differ, empty when they are equal.
inline QString Diferenca(const QStringList& a, const QStringList& b)
{
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return QStringLiteral("linha %1: \"%2\" / \"%3\"").arg(i).arg(a.value(i), b.value(i));
    return QString();
}

// An XML schema read as opening a file reads it.
inline bool LeXML(TModelo& m, const QByteArray& dados)
{
    pugi::xml_document doc;
    return xmlio::CarregaBytes(doc, dados) && m.LeXMLConsumindo(doc);
}

inline bool LeBinario(TModelo& m, const QByteArray& dados)
{
    bool ok = true;
    m.Reconstruindo = true;
    try {
        m.LeBinario(dados);
        m.AposReconstruir();
    } catch (const std::exception&) {
        ok = false;
    }
    m.Reconstruindo = false;
    m.LendoStream = false;
    return ok;
}

// The XML form holds no connector routes: they are made again from the objects' bounds
// on reading, so a shown segment must come back the same. A segment that is not shown
// keeps the ends of whatever route last used it while the file was being read (and the
// binary form stores them), which depends on the order the reader placed things in,
// not on what the file says: the law leaves those ends out.
inline QStringList SemFinsOcultos(QStringList dump)
{
    const QString chave = QStringLiteral("_Comando=");
    for (QString& linha : dump) {
        if (!linha.startsWith(chave))
            continue;
        QStringList v = linha.mid(chave.size()).split(u'|');
        if (v.size() < 36)
            continue;
        for (int i = 0; i < 3; ++i)
            if (v[33 + i] == QLatin1String("0"))
                for (int k = 0; k < 4; ++k)
                    v[11 + 4 * i + k] = QStringLiteral("-");
        linha = chave + v.join(u'|');
    }
    return dump;
}

inline QString SchemaXML(const QByteArray& dados)
{
    TModelo m;
    if (!LeXML(m, dados))
        return QString();
    const std::optional<QByteArray> escrito = m.GeraXML();
    if (!escrito)
        return QStringLiteral("aceito, mas não escrito");
    TModelo relido;
    if (!LeXML(relido, *escrito))
        return QStringLiteral("escrito, mas não relido");
    return Diferenca(SemFinsOcultos(DumpCanonico(&m)), SemFinsOcultos(DumpCanonico(&relido)));
}

inline QString SchemaBinario(const QByteArray& dados)
{
    TModelo m;
    if (!LeBinario(m, dados))
        return QString();
    TModelo relido;
    if (!LeBinario(relido, m.GeraBinario()))
        return QStringLiteral("escrito, mas não relido");
    return Diferenca(DumpCanonico(&m), DumpCanonico(&relido));
}

// A template's items and texts, one line each. The written form keeps the items of each
// group in their order, the groups in its own order, and puts a group it does not know
// with the table complements: the dump says the same.
inline QStringList DumpDoTemplate(TMngTemplate& t)
{
    const QString ordem[] = {grupos::Campos, grupos::Tipos, grupos::ComplementoCampos, grupos::ComplementoTabelas};
    QStringList r;
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < t.Count(); ++i) {
            const TMngTemplateItem* item = t.Item(i);
            const int dele =
                static_cast<int>(std::find(std::begin(ordem), std::end(ordem), item->Grupo) - std::begin(ordem));
            if (qMin(dele, 3) == g)
                r << ordem[g] + u'|' + item->Campo1 + u'|' + item->Campo2;
        }
    r << t.CTab_A << t.CTab_B << t.CTab_Compl << t.CTab_C << t.CCamp << t.CConst_Nome << t.Separador
      << QString::number(t.Pk_inTab) + QString::number(t.Fk_inTab) + QString::number(t.Const_Nomear) +
             QString::number(t.FkSempreNaTabela);
    return r;
}

inline QString Template(const QByteArray& dados)
{
    QString diferenca;
    TMngTemplate t;
    pugi::xml_document doc;
    if (xmlio::CarregaBytes(doc, dados) && t.LeTemplateXML(doc.document_element())) {
        pugi::xml_document escrito;
        xmlio::CarregaBytes(escrito, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><TEMPLATE/>");
        t.GravaTemplateXML(escrito.document_element());
        pugi::xml_document relido;
        TMngTemplate r;
        if (!xmlio::CarregaBytes(relido, xmlio::EscreveLatin1(escrito)) || !r.LeTemplateXML(relido.document_element()))
            diferenca = QStringLiteral("escrito, mas não relido");
        else
            diferenca = Diferenca(DumpDoTemplate(t), DumpDoTemplate(r));
    }
    TMngTemplate b;
    fluxo::Leitor l(dados);
    try {
        b.LeBinario(l);
    } catch (const fluxo::ErroDeLeitura&) {
    }
    return diferenca;
}

// Pasted into a conceptual and into a logical schema that already hold an object.
inline QString Colagem(const QByteArray& dados)
{
    const QString texto = QString::fromUtf8(dados);
    for (const int tipo : {TipoDeModelo::Conceitual, TipoDeModelo::Logico}) {
        TModelo m;
        m.SetTipoDeModelo(tipo);
        TBase* existente = tipo == TipoDeModelo::Logico ? static_cast<TBase*>(new TTabela(&m))
                                                        : static_cast<TBase*>(new TEntidade(&m));
        existente->SetNome(QStringLiteral("Existente"));
        existente->SetBounds(100, 100, existente->Width(), existente->Height());
        (void)ColaDaMemoria(m, texto);
        m.ProcessaMensagens();
        (void)m.GeraXML();
    }
    return QString();
}

} // namespace alvos
