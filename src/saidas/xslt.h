#pragma once
// XSL stylesheets for schema files: the built-in stylesheet that renders a logical
// schema as an HTML page, the stylesheet reference a schema file writes as its second
// line, and the transformation itself (libxslt), which never writes anything: a
// stylesheet that tries to write a file, make a folder or use the network is refused.

#include <QByteArray>
#include <QString>
#include <atomic>

// The built-in stylesheet, its lines joined by CR LF.
QString XSLPadrao();

// The stylesheet the XSL view keeps: "Vexmar.xsl" in the given folder (the program's
// folder when none is given).
QString ArquivoXSL();
QString ArquivoXSL(const QString& pasta);

// The processing instruction that makes a schema file refer to the stylesheet at
// endereco; none for an empty address.
QString InstrucaoXSL(const QString& endereco);

// The stylesheet reference of a schema, as the address dialog edits it.
class TXsl {
public:
    QString Endereco;
    QString Instrucao;
    QString InstrucaoInicial;

    // A different address gives its instruction.
    void DefineEndereco(const QString& endereco);
    // A different instruction gives the address between its first href=" and the
    // quote that closes it (empty without an href).
    void DefineInstrucao(const QString& instrucao);
    // Opens with the schema's current instruction, kept for a cancel.
    void Abre(const QString& instrucao);
};

// Whether an XML file's bytes are UTF-8: a byte-order mark, or a declaration naming it.
bool DeclaraUTF8(const QByteArray& bytes);
// The text of an XML file's bytes: UTF-8 when its declaration (or a byte-order mark)
// says so, ISO-8859-1 otherwise, as the program writes its files.
QString TextoDeXML(const QByteArray& bytes);
// The bytes a text is written as: UTF-8 when its own declaration names UTF-8,
// ISO-8859-1 otherwise.
QByteArray BytesDeXML(const QString& texto);

struct TResultadoXSL {
    bool Ok = false;
    QByteArray Html;     // the result as the stylesheet's output method writes it
    QString Codificacao; // the encoding of Html ("UTF-8" unless the stylesheet asks another)
    QString Erro;        // what went wrong, in the program's words, with libxslt's own text
    // Html as text.
    QString Texto() const;
};

// What one transformation may take: the size of its result, the time it runs, and a
// flag another thread may raise to stop it (the window's "Cancelar").
struct TLimitesXSL {
    static constexpr qint64 BytesPadrao = qint64(64) * 1024 * 1024;
    static constexpr int SegundosPadrao = 30;
    qint64 BytesDeSaida = BytesPadrao;
    int Segundos = SegundosPadrao;
    const std::atomic<bool>* Cancelar = nullptr;
};

// The limits the user set (the user's settings file, group XSL: LimiteDeSaidaMB and
// LimiteDeSegundos; absent or not above zero, the defaults).
TLimitesXSL LimitesXSLDoUsuario();

// Applies the stylesheet (text) to an XML document (bytes). The bases are the
// addresses relative references of each resolve against (the files they came from);
// empty, the working folder. References to external entities are refused, as are
// writing files, making folders and any network access; documents the stylesheet
// reads (document(), imports) must lie in the stylesheet's or the schema's folder. A
// transformation that passes a limit is stopped and refused, the message naming it.
TResultadoXSL AplicaXSL(const QString& folha, const QByteArray& xml, const QString& baseFolha = QString(),
                        const QString& baseXml = QString(), const TLimitesXSL& limites = TLimitesXSL());

// Whether the text is a stylesheet libxslt compiles; the reason in *erro otherwise.
bool FolhaXSLValida(const QString& folha, QString* erro = nullptr, const QString& baseFolha = QString());
