// Writes the built-in stylesheet as the program writes it for the XSL view, for the
// install tree (share/vexmar/Vexmar.xsl).
#include <QFile>
#include <cstdio>

#include "xslt.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("uso: vexmar-folha SAIDA.xsl\n", stderr);
        return 2;
    }
    QFile f(QString::fromLocal8Bit(argv[1]));
    const QByteArray bytes = BytesDeXML(XSLPadrao());
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "não foi possível gravar %s\n", argv[1]);
        return 1;
    }
    return 0;
}
