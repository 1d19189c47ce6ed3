// vexmar-cli html ESQUEMA SAIDA.html [--xsl ARQUIVO]: the schema's XML through a
// stylesheet (the built-in one unless --xsl names another), as the XSL view shows it.
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "comandos.h"
#include "io/xmlio.h"
#include "documento/modelo.h"
#include "xslt.h"

namespace {

int UsoHtml()
{
    std::fputs("uso: vexmar-cli html ESQUEMA SAIDA.html [--xsl ARQUIVO]\n", stderr);
    return 2;
}

bool LeArquivo(const QString& caminho, QByteArray& bytes)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return f.error() == QFileDevice::NoError;
}

} // namespace

int Html(const QStringList& args, const AbreEsquema& abre)
{
    QStringList arquivos;
    QString xsl;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--xsl") && i + 1 < args.size() && xsl.isEmpty())
            xsl = args[++i];
        else if (!a.startsWith(u'-') && arquivos.size() < 2)
            arquivos << a;
        else
            return UsoHtml();
    }
    if (arquivos.size() != 2)
        return UsoHtml();
    const QString& esquema = arquivos[0];
    const QString& saida = arquivos[1];

    QString folha = XSLPadrao();
    QString baseFolha;
    if (!xsl.isEmpty()) {
        QByteArray bytes;
        if (!LeArquivo(xsl, bytes)) {
            Erro(QStringLiteral("Não foi possível carregar o arquivo XSL!\r[Arquivo: ") + xsl + u']');
            return 1;
        }
        folha = TextoDeXML(bytes);
        baseFolha = QFileInfo(xsl).absoluteFilePath();
    }

    // Opened first in every case: a file that is not a schema is refused with the
    // reader's own message. An XML schema is then transformed as it is on disk, a
    // binary one as the XML the program would write for it.
    TModelo* m = abre(esquema);
    if (!m)
        return 1;
    QByteArray xml;
    if (esquema.toUpper().endsWith(QLatin1String(".XML"))) {
        if (!LeArquivo(esquema, xml)) {
            Erro(QStringLiteral("Não foi possível carregar o arquivo!\r[Arquivo: ") + esquema + u']');
            return 1;
        }
    } else {
        const std::optional<QByteArray> gerado = m->GeraXML();
        if (!gerado)
            return 1;
        xml = *gerado;
    }

    const TResultadoXSL r =
        AplicaXSL(folha, xml, baseFolha, QFileInfo(esquema).absoluteFilePath(), LimitesXSLDoUsuario());
    if (!r.Ok) {
        Erro(r.Erro);
        return 1;
    }
    QString erro;
    if (!xmlio::GravaArquivo(r.Html, saida, &erro)) {
        Erro(QStringLiteral("Não foi possível salvar o arquivo \"") + saida + QStringLiteral("\": ") + erro);
        return 1;
    }
    return 0;
}
