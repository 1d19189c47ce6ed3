// The binary schema file: a 6-byte version header and the document's component
// stream ("TPF0"): the root TModelo with its published properties and the defined
// properties "Template" and "TemplateExtensoes" (our additions to the template, only
// when one differs from its default), then every diagram object in drawing order with the published
// properties of its class. Connectors are not in the stream: their labels carry them
// (_Comando) and rebuild them after reading.

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>
#include <map>

#include "att.h"
#include "io/fluxo.h"
#include "io/xmlio.h"
#include "mensagens.h"
#include "documento/propriedades.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "objects/texto.h"
#include "template/template.h"

using fluxo::Escritor;
using fluxo::Leitor;

namespace {

// ---------------------------------------------------------------------------
// colours and cursors by name, as the form-file format writes them

void EscreveCor(Escritor& e, TColor c)
{
    for (const auto& [nome, valor] : CoresNomeadas())
        if (valor == c) {
            e.Ident(QString::fromLatin1(nome));
            return;
        }
    e.Inteiro(c);
}

TColor LeCor(Leitor& l)
{
    if (l.ProximoTipo() == fluxo::vaIdent) {
        const QString nome = l.Ident();
        for (const auto& [n, valor] : CoresNomeadas())
            if (nome.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                return valor;
        throw fluxo::ErroDeLeitura("cor desconhecida");
    }
    return static_cast<TColor>(l.Inteiro32());
}

// ---------------------------------------------------------------------------
// published values in the stream

// Whether a value of this tag can be read into a property of the kind; any other value
// is skipped whole by its tag, so the stream stays in step.
bool Aceita(Genero g, fluxo::Tipo t)
{
    using namespace fluxo;
    const bool inteiro = t == vaInt8 || t == vaInt16 || t == vaInt32;
    switch (g) {
    case Genero::Inteiro: return inteiro;
    case Genero::Texto: return t == vaString || t == vaLString || t == vaUTF8String || t == vaWString || t == vaUString;
    case Genero::Booleano: return t == vaFalse || t == vaTrue;
    case Genero::Conjunto: return t == vaSet;
    case Genero::Cor: return inteiro || t == vaIdent;
    case Genero::Ident: return t == vaIdent || t == vaFalse || t == vaTrue || t == vaNil || t == vaNull;
    }
    return false;
}

void EscreveValor(Escritor& e, Genero g, const QVariant& v)
{
    switch (g) {
    case Genero::Inteiro: e.Inteiro(v.toInt()); break;
    case Genero::Texto: e.Texto(v.toString()); break;
    case Genero::Booleano: e.Booleano(v.toBool()); break;
    case Genero::Conjunto: e.Conjunto(v.toStringList()); break;
    case Genero::Cor: EscreveCor(e, static_cast<TColor>(v.toInt())); break;
    case Genero::Ident: e.Ident(v.toString()); break;
    }
}

QVariant LeValor(Leitor& l, Genero g)
{
    switch (g) {
    case Genero::Inteiro: return l.Inteiro32();
    case Genero::Texto: return l.Texto();
    case Genero::Booleano: return l.Booleano();
    case Genero::Conjunto: return l.Conjunto();
    case Genero::Cor: return static_cast<int>(LeCor(l));
    case Genero::Ident: return l.Ident();
    }
    return {};
}

// The stored properties of an object or of the document, name and value.
template <class Alvo>
void EscrevePropriedades(Escritor& e, const std::vector<PropriedadeDe<Alvo>>& propriedades, Alvo* o)
{
    for (const PropriedadeDe<Alvo>& p : propriedades)
        if (p.Armazenada(o)) {
            e.ShortStrLatin1(p.nome);
            EscreveValor(e, p.genero, p.le(o));
        }
}

// A property of the file by name: the ones published only to editors are not in files.
template <class Alvo>
const PropriedadeDe<Alvo>* PropriedadeDoArquivo(const std::vector<PropriedadeDe<Alvo>>& propriedades,
                                                const QString& nome)
{
    const PropriedadeDe<Alvo>* p = PropriedadeChamada(propriedades, nome);
    return p && p->NoArquivo() ? p : nullptr;
}

// The class a stream names: the platform's class registry matches names in any letter case.
std::pair<const char*, const ClassePublicada*> ClasseDoFluxo(const QString& nome)
{
    // The registry's own spelling first (no two of its names differ in letter case alone).
    const std::map<std::string, ClassePublicada, std::less<>>& classes = ClassesPublicadas();
    if (const auto i = classes.find(nome.toLatin1().toStdString());
        i != classes.end() && QLatin1String(i->first.c_str()) == nome)
        return {i->first.c_str(), &i->second};
    for (const auto& [n, classe] : classes)
        if (nome.compare(QLatin1String(n.data(), static_cast<qsizetype>(n.size())), Qt::CaseInsensitive) == 0)
            return {n.c_str(), &classe};
    return {nullptr, nullptr};
}

// What a read that meets a name it does not know reports: skipping the name's value
// would lose an object, a connector or a reference without a word, so the file is refused.
std::string NomeDesconhecido(const char* motivo, const char* classe, const QString& nome)
{
    QString t = QString::fromLatin1(motivo) + QStringLiteral(" \"");
    if (classe)
        t += QString::fromLatin1(classe) + u'.';
    return (t + nome + u'"').toStdString();
}

// ---------------------------------------------------------------------------
// the component stream

// The component stream with the document as root: its published properties and the
// template, then every diagram object in drawing order.
void EscreveComponentes(Escritor& e, TModelo* m)
{
    e.Assinatura();
    e.ShortStr("TModelo");
    e.ShortStr(QString());
    EscrevePropriedades(e, PropriedadesDoModelo(), m);
    if (m->Template().Count() > 0) {
        e.ShortStr("Template");
        m->Template().EscreveBinario(e);
    }
    if (!m->Template().Extensoes().empty()) {
        e.ShortStr("TemplateExtensoes");
        m->Template().EscreveExtensoesBinario(e);
    }
    e.FimLista();
    // Children in drawing order.
    std::vector<TBase*> objetos = m->Objetos();
    std::stable_sort(objetos.begin(), objetos.end(), [](TBase* a, TBase* b) { return a->zValue() < b->zValue(); });
    for (TBase* o : objetos) {
        const ClassePublicada* classe = ClasseDe(o->ClassName());
        if (!classe)
            continue;
        e.ShortStrLatin1(o->ClassName());
        e.ShortStr(QString());
        EscrevePropriedades(e, classe->propriedades, o);
        e.FimLista();
        e.FimLista(); // no children
    }
    e.FimLista();
}

// Reads a component stream (after the header, if any) into the document.
void LeComponentes(Leitor& l, TModelo* m)
{
    l.Assinatura();
    if ((l.ProximoByte() & 0xF0) == 0xF0) {
        const uint8_t f = l.Byte();
        if (f & 2)
            l.Inteiro();
    }
    l.ShortStr(); // root class: not checked
    l.ShortStr();
    m->LendoStream = true;
    struct FimDaLeitura {
        TModelo* m;
        ~FimDaLeitura() { m->LendoStream = false; }
    } fim{m};
    while (!l.FimDaLista()) {
        const int inicio = l.Posicao();
        const QString nome = l.ShortStr();
        if (nome.compare(QLatin1String("Template"), Qt::CaseInsensitive) == 0)
            m->Template().LeBinario(l);
        else if (nome.compare(QLatin1String("TemplateExtensoes"), Qt::CaseInsensitive) == 0)
            m->Template().LeExtensoesBinario(l);
        else if (const PropriedadeDoModelo* p = PropriedadeDoArquivo(PropriedadesDoModelo(), nome))
            p->define(m, LeValor(l, p->genero)); // a value of another type is an error here
        else if (PropriedadeChamada(PropriedadesDoModelo(), nome))
            l.PulaValor(); // published to the editors only: not the files' business
        else
            throw fluxo::ErroDeLeitura(NomeDesconhecido("propriedade desconhecida", "TModelo", nome), inicio);
    }
    while (!l.FimDaLista()) {
        const int cabecalho = l.Posicao();
        if ((l.ProximoByte() & 0xF0) == 0xF0) {
            const uint8_t f = l.Byte();
            // An inherited component names an ancestor no schema file has.
            if (f & 1)
                throw fluxo::ErroDeLeitura("componente herdado", cabecalho);
            if (f & 2)
                l.Inteiro();
        }
        const int inicioDaClasse = l.Posicao();
        const QString classe = l.ShortStr();
        l.ShortStr();
        const auto [nomeDaClasse, tipo] = ClasseDoFluxo(classe);
        if (!tipo)
            throw fluxo::ErroDeLeitura(NomeDesconhecido("classe desconhecida", nullptr, classe), inicioDaClasse);
        TBase* o = tipo->cria(m);
        o->SetBloqueado(true);
        while (!l.FimDaLista()) {
            const int inicio = l.Posicao();
            const QString nome = l.ShortStr();
            const Propriedade* p = PropriedadeDoArquivo(tipo->propriedades, nome);
            if (!p) {
                if (PropriedadeChamada(tipo->propriedades, nome)) {
                    l.PulaValor(); // published to the editors only: not the files' business
                    continue;
                }
                throw fluxo::ErroDeLeitura(NomeDesconhecido("propriedade desconhecida", nomeDaClasse, nome), inicio);
            }
            if (!Aceita(p->genero, l.ProximoTipo())) {
                l.PulaValor(); // a value of another type
                continue;
            }
            p->define(o, LeValor(l, p->genero));
        }
        o->SetBloqueado(false);
        // No diagram object owns components in a file: one there would be dropped.
        if (const int inicio = l.Posicao(); !l.FimDaLista())
            throw fluxo::ErroDeLeitura("componente dentro de um objeto", inicio);
    }
    // The writer puts nothing after the stream: bytes there mean the list of objects
    // ended early (a damaged length read as its end), and the objects after it would be lost.
    if (!l.Fim())
        throw fluxo::ErroDeLeitura("dados após o fim do esquema", l.Posicao());
}

// The objects read from a stream are drawn in the stream's order, which is the order
// they were drawn in when it was written: resolving references lays out the tables,
// and that brings every field to the front. The objects swap z values among themselves,
// so connectors and everything else keep their places.
void OrdemDoFluxo(TModelo* m)
{
    const std::vector<TBase*> objetos = m->Objetos();
    std::vector<qreal> z;
    z.reserve(objetos.size());
    for (TBase* o : objetos)
        z.push_back(o->zValue());
    std::sort(z.begin(), z.end());
    for (size_t i = 0; i < objetos.size(); ++i)
        if (objetos[i]->zValue() != z[i])
            objetos[i]->setZValue(z[i]);
}

// Runs a read, telling where the stream stopped making sense, for whoever reports the failure.
template <class Leitura>
void ComPosicao(Leitor& l, Leitura leitura)
{
    try {
        leitura();
    } catch (const fluxo::ErroDeLeitura& e) {
        const int posicao = e.Posicao >= 0 ? e.Posicao : l.Posicao();
        throw fluxo::ErroDeLeitura(
            QStringLiteral("%1 (posição %2)").arg(QString::fromUtf8(e.what())).arg(posicao).toStdString());
    } catch (const std::exception& e) {
        throw fluxo::ErroDeLeitura(
            QStringLiteral("%1 (posição %2)").arg(QString::fromUtf8(e.what())).arg(l.Posicao()).toStdString());
    }
}

} // namespace

// ---------------------------------------------------------------------------

QByteArray TModelo::GeraBinario()
{
    Escritor e;
    e.Byte(5);
    e.Bytes("2.0.0");
    EscreveComponentes(e, this);
    return e.Dados;
}

QByteArray TModelo::GeraFluxo(QByteArray memoria)
{
    Escritor e;
    e.Dados = std::move(memoria);
    e.Dados.resize(0); // the allocation stays
    EscreveComponentes(e, this);
    return e.Dados;
}

void TModelo::LeBinario(const QByteArray& dados)
{
    Leitor l(dados);
    ComPosicao(l, [&] { LeFluxo(l); });
}

void TModelo::LeFluxo(fluxo::Leitor& l)
{
    const int n = l.Byte();
    Versao = QString::fromLatin1(l.Bytes(n));
    LeComponentes(l, this);
}

void TModelo::DestroiComponentes()
{
    // As closing does: every item leaves the scene first, and the components are freed
    // from the last created, each leaving an empty slot, so that neither the scene's
    // lists nor the ownership list are searched once per object (which made an undo
    // of a large schema quadratic). Nothing queued about them survives.
    m_objetoAtual = m_objetoAnterior = nullptr;
    PrimeiroObjeto = SegundoObjeto = nullptr;
    m_selecaoMultipla.Limpa();
    m_fila.clear();
    m_naFila.clear();
    m_porOID.clear();
    RetiraTodosDaCena();
    m_destruindo = true;
    LiberaComponentes();
    m_destruindo = false;
    // The balloon and the selection frame stay with the document.
    ItemCriado(m_balao);
    ItemCriado(m_quadro);
    m_template->LimpaItens();
}

void TModelo::RestauraFluxo(const QByteArray& fluxo)
{
    Reconstruindo = true;
    try {
        DestroiComponentes();
        // What the stream leaves out (an empty text) is the default, not what the
        // document held before.
        for (const PropriedadeDoModelo& p : PropriedadesDoModelo())
            if (p.padrao && p.NoArquivo())
                p.define(this, *p.padrao);
        UltimoOID = 0;
        Leitor l(fluxo);
        ComPosicao(l, [&] { LeComponentes(l, this); });
    } catch (...) {
        // What was read is kept and resolved as far as it goes.
        try {
            AposReconstruir();
        } catch (...) {
        }
        Reconstruindo = false;
        throw;
    }
    AposReconstruir();
    OrdemDoFluxo(this);
}

bool TModelo::AbreBinario(const QString& caminho, const QString& nomePadrao)
{
    MotivoDaFalha.clear();
    RegistraLog(QStringLiteral("Abrindo arquivo \"") + caminho + QStringLiteral("\"..."), false, true);
    Reconstruindo = true;
    try {
        // Everything the document holds goes first.
        DestroiComponentes();
        {
            // The file's bytes go once the stream is read, before the connectors are made
            // from their labels (the largest part of what opening makes).
            QFile f(caminho);
            if (!f.open(QIODevice::ReadOnly))
                throw fluxo::ErroDeLeitura("arquivo ilegível");
            UltimoOID = 0;
            LeBinario(xmlio::BytesDoArquivo(f));
        }
        AposReconstruir();
        OrdemDoFluxo(this);
        Novo = false;
    } catch (const std::exception& e) {
        MotivoDaFalha = QString::fromUtf8(e.what());
        if (Eventos.AoAvisar)
            Eventos.AoAvisar(nullptr, msg::ErroAbrirBinario, false);
        NomeEsquema = nomePadrao;
        Novo = true;
        NomeArquivo.clear();
        MarcaAlterado(false);
        Reconstruindo = false;
        LendoStream = false;
        return false;
    }
    DefineArquivo(caminho);
    MarcaAlterado(false);
    m_folhaDeEstilo.clear();
    RegistraLog(QStringLiteral("Fim do processo de abertura do arquivo \"") + caminho + u'"', false, true);
    return true;
}

bool TModelo::SalvaEsquema(const QString& caminho)
{
    Colando = false;
    CopiandoParaMemoria = false;
    RegistraLog(QStringLiteral("Salvado esquema ") + NomeEsquema + QStringLiteral(" em \"") + caminho +
                    QStringLiteral("\"..."),
                false, true);
    // A schema opened and saved unchanged is written as it was read.
    if (Modificado() || Novo)
        ArrumaComoReaberto();
    QByteArray bytes;
    if (caminho.toUpper().endsWith(QLatin1String(".XML"))) {
        const std::optional<QByteArray> xml = GeraXML();
        if (!xml)
            return false;
        bytes = *xml;
    } else {
        bytes = GeraBinario();
    }
    if (!xmlio::GravaArquivo(bytes, caminho)) {
        Notifica(nullptr, msg::ErroSalvarArquivo + caminho + u'"', false);
        return false;
    }
    MarcaAlterado(false);
    Novo = false;
    DefineArquivo(caminho);
    RegistraLog(QStringLiteral("Esquema salvo em ") + caminho, false, true);
    if (Eventos.AoModificar)
        Eventos.AoModificar(this);
    return true;
}

bool TModelo::SalvaNoArquivo()
{
    if (NomeArquivo.isEmpty()) {
        Notifica(nullptr, msg::InformeNomeArquivo, false);
        return false;
    }
    return SalvaEsquema(NomeArquivo);
}

namespace {

// A value as the listing of the independent Free Pascal reader prints it.
QString TextoDoValor(Genero g, const QVariant& v)
{
    switch (g) {
    case Genero::Booleano: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Genero::Conjunto: return u'[' + v.toStringList().join(u',') + u']';
    default: return v.toString();
    }
}

template <class Alvo>
void ListaPropriedades(QStringList& linhas, const std::vector<PropriedadeDe<Alvo>>& propriedades, Alvo* o)
{
    for (const PropriedadeDe<Alvo>& p : propriedades) {
        if (!p.NoArquivo())
            continue;
        // What is not stored reads back as the platform's default: false for booleans
        // except Visible, which is only stored when false; empty otherwise.
        QString v = p.Armazenada(o) ? TextoDoValor(p.genero, p.le(o))
                                    : (p.genero == Genero::Booleano ? QStringLiteral("True") : QString());
        v.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
        linhas << QString::fromLatin1(p.nome) + u'=' + v;
    }
}

} // namespace

QJsonObject ValoresPublicados(TBase* o)
{
    QJsonObject r;
    const ClassePublicada* classe = ClasseDe(o->ClassName());
    if (!classe)
        return r;
    for (const Propriedade& p : classe->propriedades) {
        if (!p.Armazenada(o))
            continue;
        const QVariant v = p.le(o);
        r.insert(QString::fromLatin1(p.nome), p.genero == Genero::Conjunto
                                                  ? QJsonValue(QJsonArray::fromStringList(v.toStringList()))
                                                  : QJsonValue::fromVariant(v));
    }
    return r;
}

QStringList DumpCanonico(TModelo* m)
{
    // The same listing the independent Free Pascal reader prints: per component its
    // class, then "Name=value" for every published property (sorted by the caller).
    QStringList linhas{QStringLiteral("TModelo")};
    ListaPropriedades(linhas, PropriedadesDoModelo(), m);
    const TMngTemplate& t = m->Template();
    if (t.Count() > 0) {
        linhas << QStringLiteral("Template.Itens=%1").arg(t.Count());
        for (int i = 0; i < t.Count(); ++i)
            linhas << QStringLiteral("Template.Item%1=").arg(i, 4, 10, QLatin1Char('0')) + t.Item(i)->Campo1 + u'|' +
                          t.Item(i)->Campo2 + u'|' + t.Item(i)->Grupo;
        const QString textos[] = {t.CTab_A, t.CTab_B, t.CTab_Compl, t.CTab_C, t.CCamp, t.CConst_Nome, t.Separador};
        for (int i = 0; i < 7; ++i)
            linhas << QStringLiteral("Template.Texto%1=").arg(i) + textos[i];
        const bool booleanos[] = {t.Pk_inTab, t.Fk_inTab, t.Const_Nomear};
        for (int i = 0; i < 3; ++i)
            linhas << QStringLiteral("Template.Booleano%1=%2").arg(i).arg(booleanos[i] ? "True" : "False");
    }
    for (const auto& [nome, valor] : t.Extensoes())
        linhas << QStringLiteral("TemplateExtensoes.") + QLatin1String(nome) + u'=' + valor;
    std::vector<TBase*> objetos = m->Objetos();
    std::stable_sort(objetos.begin(), objetos.end(), [](TBase* a, TBase* b) { return a->zValue() < b->zValue(); });
    for (TBase* o : objetos)
        if (const ClassePublicada* classe = ClasseDe(o->ClassName())) {
            linhas << QString::fromLatin1(o->ClassName().data(), static_cast<qsizetype>(o->ClassName().size()));
            ListaPropriedades(linhas, classe->propriedades, o);
        }
    return linhas;
}
