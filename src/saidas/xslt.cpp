#include "xslt.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>
#include <algorithm>
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps its own count (glibc's does not see its blocks).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#include <QStringConverter>
#include <QStringList>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/extensions.h>
#include <libxslt/imports.h>
#include <libxslt/preproc.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "pastas.h"

QString XSLPadrao()
{
    static const QString texto =
        QStringList{
            QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
            QStringLiteral("<!--NÃO PREPARADO PARA CONVERSÃO DE ESQUEMA CONCEITUAL-->"),
            QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"),
            QStringLiteral("<xsl:strip-space elements=\"Tabela Campo\"/>"),
            QStringLiteral("<xsl:template match=\"/\">"),
            QStringLiteral("<html>"),
            QStringLiteral("<head>"),
            QStringLiteral("<title>Modelo convertido XSL</title>"),
            QStringLiteral("</head>"),
            QStringLiteral("<body>"),
            QStringLiteral("<P ALIGN=\"center\" style=\"font-family: Verdana, Arial, Helvetica, sans-serif;font-size: "
                           "14px;font-weight: bold;\">"),
            QStringLiteral("ESQUEMA LÓGICO"),
            QStringLiteral("<xsl:if test=\"MER/Informacoes/Tipo/@Valor = 'CONCEITUAL'\">"),
            QStringLiteral("<BR/><BR/>"),
            QStringLiteral("<xsl:text>NÃO PREPARADO PARA CONVERSÃO DE ESQUEMA CONCEITUAL</xsl:text>"),
            QStringLiteral("</xsl:if> "),
            QStringLiteral("</P>"),
            QStringLiteral("<table width=\"80%\" align=\"center\" border=\"0\" cellpadding=\"0\" cellspacing=\"2\" "
                           "style=\"font-family: Verdana, Arial, Helvetica, sans-serif;font-size: 12px;font-weight: "
                           "bold;\">"),
            QStringLiteral("<xsl:for-each select=\"MER/Tabelas/Tabela\">"),
            QStringLiteral("<tr>"),
            QStringLiteral("<td>"),
            QStringLiteral("<xsl:value-of select=\"@nome\"/>"),
            QStringLiteral("<xsl:text> (</xsl:text>"),
            QStringLiteral("<xsl:for-each select=\"./Campos/Campo[ApenasSeparador/@Valor = 0]\">"),
            QStringLiteral("<span style=\"font-weight:normal;\">"),
            QStringLiteral("<xsl:if test=\"./IsKey/@Valor = -1\">"),
            QStringLiteral("<xsl:attribute name=\"style\">"),
            QStringLiteral("<xsl:text>font-weight:normal;text-decoration:underline</xsl:text>"),
            QStringLiteral("</xsl:attribute>"),
            QStringLiteral("</xsl:if> "),
            QStringLiteral("<xsl:if test=\"./IsFKey/@Valor = -1\">"),
            QStringLiteral("<xsl:attribute name=\"style\">"),
            QStringLiteral("<xsl:text>font-weight:normal;text-decoration:overline</xsl:text>"),
            QStringLiteral("</xsl:attribute>"),
            QStringLiteral("</xsl:if> "),
            QStringLiteral("<xsl:value-of select=\"@nome\"/>"),
            QStringLiteral("</span>"),
            QStringLiteral("<xsl:if test=\"position()!=last()\">"),
            QStringLiteral("<xsl:text>, </xsl:text>"),
            QStringLiteral("</xsl:if>"),
            QStringLiteral("</xsl:for-each>"),
            QStringLiteral("<xsl:text>)</xsl:text>"),
            QStringLiteral("</td>"),
            QStringLiteral("</tr>"),
            QStringLiteral("</xsl:for-each>"),
            QStringLiteral("</table>"),
            QStringLiteral("</body>"),
            QStringLiteral("</html>"),
            QStringLiteral("</xsl:template>"),
            QStringLiteral("</xsl:stylesheet>"),
        }
            .join(QStringLiteral("\r\n"));
    return texto;
}

QString ArquivoXSL()
{
    return ArquivoXSL(PastaDoPrograma());
}

QString ArquivoXSL(const QString& pasta)
{
    if (pasta.isEmpty() || pasta.endsWith(u'/'))
        return pasta + QStringLiteral("Vexmar.xsl");
    return pasta + QStringLiteral("/Vexmar.xsl");
}

QString InstrucaoXSL(const QString& endereco)
{
    // An empty address refers to nothing: the preview shows no instruction for it, and
    // none is stored (an empty href would make browsers load the schema file itself as
    // its own stylesheet).
    if (endereco.isEmpty())
        return QString();
    return QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"") + endereco + QStringLiteral("\"?>");
}

// ---------------------------------------------------------------------------
// TXsl

void TXsl::DefineEndereco(const QString& endereco)
{
    if (endereco == Endereco)
        return;
    Endereco = endereco;
    Instrucao = InstrucaoXSL(endereco);
}

void TXsl::DefineInstrucao(const QString& instrucao)
{
    if (instrucao == Instrucao)
        return;
    Instrucao = instrucao;
    static const QString href = QStringLiteral("href=\"");
    const qsizetype i = instrucao.indexOf(href);
    if (i < 0) {
        Endereco.clear();
        return;
    }
    // The address ends at its closing quote: where href is the last attribute that is
    // the quote of the closing "?>, and an instruction kept from a file may carry other
    // attributes after it.
    const qsizetype inicio = i + href.size();
    const qsizetype fim = instrucao.indexOf(u'"', inicio);
    Endereco = fim < 0 ? instrucao.mid(inicio) : instrucao.mid(inicio, fim - inicio);
}

void TXsl::Abre(const QString& instrucao)
{
    InstrucaoInicial = instrucao;
    DefineInstrucao(instrucao);
}

// ---------------------------------------------------------------------------
// Encodings of the files

namespace {

bool DeclaracaoUtf8(const QString& inicio)
{
    static const QRegularExpression declaracao(
        QStringLiteral("^\\s*<\\?xml[^>]*\\sencoding\\s*=\\s*[\"']\\s*utf-?8\\s*[\"']"),
        QRegularExpression::CaseInsensitiveOption);
    return declaracao.match(inicio).hasMatch();
}

} // namespace

bool DeclaraUTF8(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || DeclaracaoUtf8(QString::fromLatin1(bytes.left(200)));
}

QString TextoDeXML(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    return DeclaraUTF8(bytes) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

QByteArray BytesDeXML(const QString& texto)
{
    return DeclaracaoUtf8(texto.left(200)) ? texto.toUtf8() : texto.toLatin1();
}

QString TResultadoXSL::Texto() const
{
    QStringDecoder decodificador(Codificacao.toLatin1().constData());
    if (decodificador.isValid())
        return decodificador.decode(Html);
    return QString::fromUtf8(Html);
}

// ---------------------------------------------------------------------------
// The transformation

namespace {

// What one call of the engine collects: libxml's and libxslt's messages, and the first
// operation refused.
struct Chamada {
    QString mensagens;
    QString recusa;
    QString entidadeExterna;
    // The folders documents may be read from (empty: any, as while only compiling).
    QStringList pastas;
    QString documentoForaDasPastas;
    // The limits of a transformation, and which one stopped it.
    TLimitesXSL limites;
    QElapsedTimer relogio;
    size_t memoriaInicial = 0;
    xsltTransformContextPtr contexto = nullptr;
    unsigned passos = 0;
    enum Parada { Nenhuma, Tempo, Saida, Cancelada } parada = Nenhuma;
};

// libxml and libxslt report through global hooks with no place for the caller; the
// call in progress on this thread is found here.
thread_local Chamada* t_chamada = nullptr;

void AcrescentaMensagem(Chamada* c, const QString& texto)
{
    if (c && c->mensagens.size() < 4000)
        c->mensagens += texto;
}

void MensagemGenerica(void* contexto, const char* formato, ...)
{
    char texto[2048];
    va_list argumentos;
    va_start(argumentos, formato);
    std::vsnprintf(texto, sizeof texto, formato, argumentos);
    va_end(argumentos);
    AcrescentaMensagem(static_cast<Chamada*>(contexto), QString::fromUtf8(texto));
}

void MensagemEstruturada(void* contexto, xmlErrorPtr e)
{
    if (!e || e->level < XML_ERR_ERROR)
        return;
    QString texto = QString::fromUtf8(e->message ? e->message : "").trimmed();
    if (e->line > 0)
        texto = QStringLiteral("linha %1: ").arg(e->line) + texto;
    AcrescentaMensagem(static_cast<Chamada*>(contexto), texto + u'\n');
}

// Every check that stops the stylesheet notes what was attempted before refusing it.
int Recusa(xsltSecurityPrefsPtr sec, xsltTransformContextPtr ctxt, const char* valor, const QString& acao)
{
    if (t_chamada && t_chamada->recusa.isEmpty())
        t_chamada->recusa = acao + QStringLiteral(" \"") + QString::fromUtf8(valor ? valor : "") + u'"';
    return xsltSecurityForbid(sec, ctxt, valor);
}

int RecusaGravarArquivo(xsltSecurityPrefsPtr sec, xsltTransformContextPtr ctxt, const char* valor)
{
    return Recusa(sec, ctxt, valor, QStringLiteral("gravar o arquivo"));
}

int RecusaCriarPasta(xsltSecurityPrefsPtr sec, xsltTransformContextPtr ctxt, const char* valor)
{
    return Recusa(sec, ctxt, valor, QStringLiteral("criar a pasta"));
}

int RecusaGravarNaRede(xsltSecurityPrefsPtr sec, xsltTransformContextPtr ctxt, const char* valor)
{
    return Recusa(sec, ctxt, valor, QStringLiteral("gravar na rede em"));
}

int RecusaLerDaRede(xsltSecurityPrefsPtr sec, xsltTransformContextPtr ctxt, const char* valor)
{
    return Recusa(sec, ctxt, valor, QStringLiteral("ler da rede o endereço"));
}

xsltSecurityPrefsPtr NovaSeguranca()
{
    xsltSecurityPrefsPtr sec = xsltNewSecurityPrefs();
    if (!sec)
        return nullptr;
    xsltSetSecurityPrefs(sec, XSLT_SECPREF_WRITE_FILE, RecusaGravarArquivo);
    xsltSetSecurityPrefs(sec, XSLT_SECPREF_CREATE_DIRECTORY, RecusaCriarPasta);
    xsltSetSecurityPrefs(sec, XSLT_SECPREF_WRITE_NETWORK, RecusaGravarNaRede);
    xsltSetSecurityPrefs(sec, XSLT_SECPREF_READ_NETWORK, RecusaLerDaRede);
    return sec;
}

// Whether a file lies in a folder or below it (links resolved where they exist).
bool DentroDaPasta(const QString& arquivo, const QString& pasta)
{
    const QFileInfo fa(arquivo), fp(pasta);
    const QString a = fa.exists() ? fa.canonicalFilePath() : QDir::cleanPath(fa.absoluteFilePath());
    const QString p = fp.exists() ? fp.canonicalFilePath() : QDir::cleanPath(fp.absoluteFilePath());
    return !p.isEmpty() && (a.startsWith(p.endsWith(u'/') ? p : p + u'/'));
}

// The inputs are parsed with this loader in place: an external entity would pull a
// file's content into the document the stylesheet reads.
// The loaders that were in place when a call began: the file loads the stylesheet asks
// for (imports, document()) go through them.
thread_local xmlExternalEntityLoader t_entidades = nullptr;
thread_local xsltDocLoaderFunc t_documentos = nullptr;
// Set while libxslt loads a document the stylesheet asked for, until that document's own
// file is opened: the one load that is let through.
thread_local bool t_documentoPedido = false;

// Anything loaded while a document is being parsed (an external entity, an external DTD)
// is refused and noted; a document the stylesheet loads is itself read as usual.
xmlParserInputPtr RecusaEntidade(const char* url, const char* id, xmlParserCtxtPtr ctxt)
{
    if (t_documentoPedido && t_entidades) {
        t_documentoPedido = false;
        return t_entidades(url, id, ctxt);
    }
    if (t_chamada && t_chamada->entidadeExterna.isEmpty())
        t_chamada->entidadeExterna = QString::fromUtf8(url ? url : (id ? id : ""));
    return nullptr;
}

// Every document libxslt loads (imported and included stylesheets, document()) is read
// without external DTDs and without the network; its external entities meet the refusing
// loader (entities are still resolved, so that a refused one is noticed and reported).
xmlDocPtr CarregaSemEntidades(const xmlChar* uri, xmlDictPtr dict, int opcoes, void* ctxt, xsltLoadType tipo)
{
    opcoes =
        (opcoes | XML_PARSE_NONET | XML_PARSE_NOENT) & ~(XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID);
    if (!t_documentos)
        return nullptr;
    // A document of the stylesheet's or the schema's folder, nothing else of the disk.
    if (t_chamada && !t_chamada->pastas.isEmpty()) {
        const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(uri));
        const QUrl url(texto);
        const QString local = url.isLocalFile() ? url.toLocalFile() : (url.scheme().isEmpty() ? texto : QString());
        const QString caminho = local.isEmpty() ? QString() : QFileInfo(local).absoluteFilePath();
        const bool dentro =
            !caminho.isEmpty() && std::any_of(t_chamada->pastas.begin(), t_chamada->pastas.end(),
                                              [&](const QString& p) { return DentroDaPasta(caminho, p); });
        if (!dentro) {
            if (t_chamada->documentoForaDasPastas.isEmpty())
                t_chamada->documentoForaDasPastas = texto;
            return nullptr;
        }
    }
    t_documentoPedido = true;
    xmlDocPtr doc = t_documentos(uri, dict, opcoes, ctxt, tipo);
    t_documentoPedido = false;
    return doc;
}

// The heap bytes in use by the process (what libxml and libxslt allocate included).
size_t MemoriaEmUso()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The limits of the transformation, checked from libxslt's debugger hook: before every
// sixteenth instruction and at every template call (a recursion that doubles a string
// makes few steps and much memory).
void VerificaLimites(Chamada* c, xsltTransformContextPtr ctxt)
{
    if (c->limites.Cancelar && c->limites.Cancelar->load())
        c->parada = Chamada::Cancelada;
    else if (c->limites.Segundos > 0 && c->relogio.elapsed() > qint64(c->limites.Segundos) * 1000)
        c->parada = Chamada::Tempo;
    else if (c->limites.BytesDeSaida > 0) {
        // The result and the strings that make it are what grows: memory taken past twice
        // the output limit (and a margin) means a result beyond it.
        const size_t agora = MemoriaEmUso();
        if (agora > c->memoriaInicial &&
            agora - c->memoriaInicial > static_cast<size_t>(c->limites.BytesDeSaida) * 2 + (size_t(64) << 20))
            c->parada = Chamada::Saida;
    }
    if (c->parada != Chamada::Nenhuma && ctxt) {
        ctxt->state = XSLT_STATE_STOPPED;
        // Expressions still to be evaluated end at their first step.
        ctxt->opLimit = 1;
        if (ctxt->xpathCtxt)
            ctxt->xpathCtxt->opLimit = 1;
    }
}

void Passo(xmlNodePtr, xmlNodePtr, xsltTemplatePtr, xsltTransformContextPtr ctxt)
{
    Chamada* c = t_chamada;
    if (c && c->parada == Chamada::Nenhuma && (++c->passos & 15u) == 0)
        VerificaLimites(c, ctxt);
}

int Chamou(xsltTemplatePtr, xmlNodePtr)
{
    if (Chamada* c = t_chamada; c && c->parada == Chamada::Nenhuma)
        VerificaLimites(c, c->contexto);
    return 1;
}

void Voltou()
{
}

// The element that writes a second result document, under the EXSLT namespace as well:
// stylesheets written for other processors use it, and it must meet the same refusal
// (not an "unknown extension") so that the message says what was attempted.
void RegistraExtensoes()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        xsltInit();
        xsltRegisterExtModuleElement(reinterpret_cast<const xmlChar*>("document"),
                                     reinterpret_cast<const xmlChar*>("http://exslt.org/common"), xsltDocumentComp,
                                     xsltDocumentElem);
    });
}

// The hooks of one call, put back as they were when it ends.
class Ganchos {
public:
    explicit Ganchos(Chamada& c)
        : m_anterior(t_chamada), m_xsltErro(xsltGenericError), m_xsltContexto(xsltGenericErrorContext),
          m_xmlErro(xmlGenericError), m_xmlContexto(xmlGenericErrorContext), m_estruturado(xmlStructuredError),
          m_estruturadoContexto(xmlStructuredErrorContext), m_entidades(xmlGetExternalEntityLoader()),
          m_documentos(xsltDocDefaultLoader), m_entidadesAntes(t_entidades), m_documentosAntes(t_documentos)
    {
        t_chamada = &c;
        // Loaders are process-wide: ours stay for the whole call, compiling included.
        t_entidades = m_entidades;
        t_documentos = m_documentos;
        xmlSetExternalEntityLoader(RecusaEntidade);
        xsltSetLoaderFunc(CarregaSemEntidades);
        xsltSetGenericErrorFunc(&c, MensagemGenerica);
        xmlSetGenericErrorFunc(&c, MensagemGenerica);
        xmlSetStructuredErrorFunc(&c, MensagemEstruturada);
        m_depuracao = xsltGetDebuggerStatus();
    }
    // The limits are checked from libxslt's debugger hook, on while the transformation runs.
    void VigiaLimites()
    {
        void* chamadas[] = {reinterpret_cast<void*>(Passo), reinterpret_cast<void*>(Chamou),
                            reinterpret_cast<void*>(Voltou)};
        xsltSetDebuggerCallbacks(3, chamadas);
        xsltSetDebuggerStatus(XSLT_DEBUG_RUN);
        m_vigiando = true;
    }
    ~Ganchos()
    {
        if (m_vigiando) {
            xsltSetDebuggerStatus(m_depuracao);
            void* nenhuma[] = {nullptr, nullptr, nullptr};
            xsltSetDebuggerCallbacks(3, nenhuma);
        }
        xmlSetStructuredErrorFunc(m_estruturadoContexto, m_estruturado);
        xmlSetGenericErrorFunc(m_xmlContexto, m_xmlErro);
        xsltSetGenericErrorFunc(m_xsltContexto, m_xsltErro);
        xsltSetLoaderFunc(m_documentos);
        xmlSetExternalEntityLoader(m_entidades);
        t_entidades = m_entidadesAntes;
        t_documentos = m_documentosAntes;
        t_chamada = m_anterior;
    }
    Ganchos(const Ganchos&) = delete;
    Ganchos& operator=(const Ganchos&) = delete;

private:
    Chamada* m_anterior;
    xmlGenericErrorFunc m_xsltErro;
    void* m_xsltContexto;
    xmlGenericErrorFunc m_xmlErro;
    void* m_xmlContexto;
    xmlStructuredErrorFunc m_estruturado;
    void* m_estruturadoContexto;
    xmlExternalEntityLoader m_entidades;
    xsltDocLoaderFunc m_documentos;
    xmlExternalEntityLoader m_entidadesAntes;
    xsltDocLoaderFunc m_documentosAntes;
    int m_depuracao = 0;
    bool m_vigiando = false;
};

// Internal entities are replaced by their text; no DTD is loaded; nothing from the network.
constexpr int OpcoesDeLeitura = XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOCDATA;

xmlDocPtr Le(const QByteArray& bytes, const QString& base, const char* codificacao)
{
    if (bytes.size() > INT_MAX)
        return nullptr;
    const QByteArray url = base.toUtf8();
    // External entities meet the refusing loader the call has put in place.
    return xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), base.isEmpty() ? nullptr : url.constData(),
                         codificacao, OpcoesDeLeitura);
}

QString Detalhes(const Chamada& c)
{
    const QString t = c.mensagens.trimmed();
    return t.isEmpty() ? QString() : u'\r' + QString(t).replace(u'\n', u'\r');
}

QString Recusada(const Chamada& c)
{
    return QStringLiteral("A transformação XSL foi recusada: a folha de estilo tentou ") + c.recusa +
           QStringLiteral(".\rA visualização não grava arquivos nem acessa a rede.");
}

QString Interrompida(const Chamada& c)
{
    switch (c.parada) {
    case Chamada::Tempo:
        return QStringLiteral("A transformação XSL foi interrompida: passou do limite de tempo (%1 s).")
            .arg(c.limites.Segundos);
    case Chamada::Saida:
        return QStringLiteral("A transformação XSL foi interrompida: o resultado passou do limite de saída (%1 MB).")
            .arg(c.limites.BytesDeSaida / (1024 * 1024));
    default: return QStringLiteral("A transformação XSL foi cancelada.");
    }
}

QString ForaDasPastas(const Chamada& c)
{
    return QStringLiteral("A transformação XSL foi recusada: a folha de estilo tentou ler \"") +
           c.documentoForaDasPastas + QStringLiteral("\", fora das pastas da folha de estilo e do esquema.");
}

QString EntidadeRecusada(const QString& qual, const Chamada& c)
{
    return qual + QStringLiteral(" usa a entidade externa \"") + c.entidadeExterna +
           QStringLiteral("\", que não é lida na transformação XSL.");
}

// The stylesheet compiled, or none with the reason in *erro. Imports are loaded under
// the same refusals as the transformation (libxslt checks them against the default
// preferences, which are ours while it compiles).
xsltStylesheetPtr Compila(const QString& folha, const QString& base, xsltSecurityPrefsPtr sec, Chamada& c,
                          QString* erro)
{
    // The text is given to the parser as UTF-8 whatever its declaration says: it is
    // already text, no longer the bytes of a file.
    xmlDocPtr doc = Le(folha.toUtf8(), base, "UTF-8");
    if (!c.entidadeExterna.isEmpty()) {
        if (doc)
            xmlFreeDoc(doc);
        *erro = EntidadeRecusada(QStringLiteral("O XSL"), c);
        return nullptr;
    }
    if (!doc) {
        *erro = QStringLiteral("O XSL não é um documento XML válido!") + Detalhes(c);
        return nullptr;
    }
    const xsltSecurityPrefsPtr padrao = xsltGetDefaultSecurityPrefs();
    xsltSetDefaultSecurityPrefs(sec);
    xsltStylesheetPtr estilo = xsltParseStylesheetDoc(doc);
    xsltSetDefaultSecurityPrefs(padrao);
    if (!estilo) {
        // The document stays the caller's when it is not a stylesheet.
        xmlFreeDoc(doc);
    } else if (estilo->errors != 0) {
        xsltFreeStylesheet(estilo);
        estilo = nullptr;
    }
    if (estilo && !c.entidadeExterna.isEmpty()) {
        // In a stylesheet it imports or includes.
        xsltFreeStylesheet(estilo);
        estilo = nullptr;
        *erro = EntidadeRecusada(QStringLiteral("O XSL"), c);
        return nullptr;
    }
    if (!estilo) {
        *erro = !c.recusa.isEmpty() ? Recusada(c)
                : !c.documentoForaDasPastas.isEmpty()
                    ? ForaDasPastas(c)
                    : QStringLiteral("O XSL não é uma folha de estilo XSLT válida!") + Detalhes(c);
    }
    return estilo;
}

} // namespace

TLimitesXSL LimitesXSLDoUsuario()
{
    const QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexmar"), QStringLiteral("vexmar"));
    TLimitesXSL l;
    bool ok = false;
    const qint64 mb = s.value(QStringLiteral("XSL/LimiteDeSaidaMB")).toLongLong(&ok);
    if (ok && mb > 0 && mb <= 1024 * 1024)
        l.BytesDeSaida = mb * 1024 * 1024;
    const int segundos = s.value(QStringLiteral("XSL/LimiteDeSegundos")).toInt(&ok);
    if (ok && segundos > 0)
        l.Segundos = segundos;
    return l;
}

bool FolhaXSLValida(const QString& folha, QString* erro, const QString& baseFolha)
{
    RegistraExtensoes();
    Chamada c;
    c.pastas << QFileInfo(baseFolha.isEmpty() ? QStringLiteral("x") : baseFolha).absolutePath();
    Ganchos ganchos(c);
    xsltSecurityPrefsPtr sec = NovaSeguranca();
    QString motivo;
    xsltStylesheetPtr estilo = sec ? Compila(folha, baseFolha, sec, c, &motivo) : nullptr;
    if (estilo)
        xsltFreeStylesheet(estilo);
    if (sec)
        xsltFreeSecurityPrefs(sec);
    if (erro)
        *erro = sec ? motivo : QStringLiteral("Memória insuficiente para a transformação XSL.");
    return estilo != nullptr;
}

TResultadoXSL AplicaXSL(const QString& folha, const QByteArray& xml, const QString& baseFolha, const QString& baseXml,
                        const TLimitesXSL& limites)
{
    RegistraExtensoes();
    TResultadoXSL r;
    Chamada c;
    c.limites = limites;
    for (const QString& base : {baseFolha, baseXml})
        c.pastas << QFileInfo(base.isEmpty() ? QStringLiteral("x") : base).absolutePath();
    Ganchos ganchos(c);
    xsltSecurityPrefsPtr sec = NovaSeguranca();
    if (!sec) {
        r.Erro = QStringLiteral("Memória insuficiente para a transformação XSL.");
        return r;
    }
    xsltStylesheetPtr estilo = Compila(folha, baseFolha, sec, c, &r.Erro);
    if (!estilo) {
        xsltFreeSecurityPrefs(sec);
        return r;
    }
    c.mensagens.clear();
    xmlDocPtr doc = Le(xml, baseXml, nullptr);
    if (!c.entidadeExterna.isEmpty() || !doc) {
        r.Erro = doc ? EntidadeRecusada(QStringLiteral("O esquema"), c)
                     : QStringLiteral("O esquema não é um documento XML válido!") + Detalhes(c);
        if (doc)
            xmlFreeDoc(doc);
        xsltFreeStylesheet(estilo);
        xsltFreeSecurityPrefs(sec);
        return r;
    }

    xmlDocPtr resultado = nullptr;
    bool falhou = true;
    if (xsltTransformContextPtr ctxt = xsltNewTransformContext(estilo, doc)) {
        xsltSetCtxtSecurityPrefs(sec, ctxt);
        // Documents read by document(): no DTD from elsewhere, nothing from the network
        // (the loader of the call enforces it as well).
        xsltSetCtxtParseOptions(ctxt, (XSLT_PARSE_OPTIONS | XML_PARSE_NONET) & ~XML_PARSE_DTDLOAD);
        xsltSetTransformErrorFunc(ctxt, &c, MensagemGenerica);
        ganchos.VigiaLimites();
        // A context copies the hook's status when it is made.
        ctxt->debugStatus = XSLT_DEBUG_RUN;
        c.memoriaInicial = MemoriaEmUso();
        c.contexto = ctxt;
        c.relogio.start();
        resultado = xsltApplyStylesheetUser(estilo, doc, nullptr, nullptr, nullptr, ctxt);
        falhou = !resultado || ctxt->state == XSLT_STATE_ERROR || ctxt->state == XSLT_STATE_STOPPED;
        xsltFreeTransformContext(ctxt);
    }
    if (c.parada != Chamada::Nenhuma) {
        r.Erro = Interrompida(c);
    } else if (!c.recusa.isEmpty()) {
        r.Erro = Recusada(c);
    } else if (!c.documentoForaDasPastas.isEmpty()) {
        r.Erro = ForaDasPastas(c);
    } else if (!c.entidadeExterna.isEmpty()) {
        r.Erro = EntidadeRecusada(QStringLiteral("Um documento lido pela folha de estilo"), c);
    } else if (falhou) {
        r.Erro = QStringLiteral("Erro na transformação XSL!") + Detalhes(c);
    } else {
        xmlChar* bytes = nullptr;
        int tamanho = 0;
        const int salvo = xsltSaveResultToString(&bytes, &tamanho, resultado, estilo);
        if (salvo == 0 && limites.BytesDeSaida > 0 && tamanho > limites.BytesDeSaida) {
            c.parada = Chamada::Saida;
            r.Erro = Interrompida(c);
        } else if (salvo == 0) {
            r.Ok = true;
            r.Html = QByteArray(reinterpret_cast<const char*>(bytes), tamanho);
            const xmlChar* codificacao = nullptr;
            XSLT_GET_IMPORT_PTR(codificacao, estilo, encoding)
            r.Codificacao =
                codificacao ? QString::fromUtf8(reinterpret_cast<const char*>(codificacao)) : QStringLiteral("UTF-8");
        } else {
            r.Erro = QStringLiteral("Erro na transformação XSL!") + Detalhes(c);
        }
        if (bytes)
            xmlFree(bytes);
    }
    if (resultado)
        xmlFreeDoc(resultado);
    xmlFreeDoc(doc);
    xsltFreeStylesheet(estilo);
    xsltFreeSecurityPrefs(sec);
    return r;
}
