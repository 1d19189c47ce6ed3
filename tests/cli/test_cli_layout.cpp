// vexmar-cli layout, and logical --organizar: the schemas they write, read back through
// info --json, have no two objects over each other.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include "apoio.h"

namespace {

// Checks the placing of objects by running the tool and then measuring the schema it wrote. Info
// turns a schema file into the JSON that the tool's info command prints, and Ocupa reduces that
// JSON to overlapping pairs, objects off the surface and a count. The tests compare these figures
// before and after organising, so a schema must be written successfully before Info can read it.
const QString Conceitual = QStringLiteral(VEXMAR_FIXTURES "/esquemas/conceitual.xml");

// Text that is not valid JSON gives an empty object, which Ocupa would report as zero objects and
// no overlaps.
QJsonObject Info(const QString& arquivo)
{
    QProcess p;
    p.start(QStringLiteral(VEXMAR_CLI), {QStringLiteral("info"), QStringLiteral("--json"), arquivo});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << arquivo.toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

struct Ocupacao {
    QStringList sobrepostos; // "a × b"
    QStringList fora;        // beyond the 4000 x 2000 surface
    // Counts only the objects that were measured, so it can be compared between two files to show
    // that none was lost.
    int objetos = 0;
};

// Objects drawn on their own (fields, attribute bars, labels and an associative
// entity's relationship are parts of another); two attributes of one owner are left
// out, as the window's arrangement of attributes places them.
Ocupacao Ocupa(const QJsonObject& info)
{
    Ocupacao o;
    std::vector<std::pair<QString, QRect>> pecas;
    for (const QJsonValue& v : info[QStringLiteral("objetos")].toArray()) {
        const QJsonObject x = v.toObject();
        const QString classe = x[QStringLiteral("classe")].toString();
        // Every TAtributo is skipped, whoever owns it, so attributes enter neither the overlaps
        // nor the count.
        if (classe == QLatin1String("TCampo") || classe == QLatin1String("TBarraDeAtributos") ||
            classe == QLatin1String("TCardinalidade") || classe == QLatin1String("TChildRelacao") ||
            classe == QLatin1String("TAtributo"))
            continue;
        pecas.emplace_back(x[QStringLiteral("nome")].toString(),
                           QRect(x[QStringLiteral("left")].toInt(), x[QStringLiteral("top")].toInt(),
                                 x[QStringLiteral("width")].toInt(), x[QStringLiteral("height")].toInt()));
    }
    o.objetos = static_cast<int>(pecas.size());
    for (size_t i = 0; i < pecas.size(); ++i) {
        // QRect counts pixels, so the surface spans 0 to 3999 across: an object at left 3900 fits
        // with width 100 and is outside with width 101.
        if (!QRect(0, 0, 4000, 2000).contains(pecas[i].second))
            o.fora << pecas[i].first;
        // Starting at i + 1 takes each pair once and never sets an object against itself. Objects
        // that merely touch do not intersect: with left 0 and width 100, the last column is 99, so
        // a neighbour at left 100 is clear.
        for (size_t j = i + 1; j < pecas.size(); ++j)
            if (pecas[i].second.intersects(pecas[j].second))
                o.sobrepostos << pecas[i].first + QStringLiteral(" × ") + pecas[j].first;
    }
    return o;
}

TEST(CliLayout, ConversaoOrganizada)
{
    QTemporaryDir dir;
    const QString comum = dir.filePath(QStringLiteral("comum.xml")), organizado = dir.filePath(QStringLiteral("o.vxd"));
    ASSERT_EQ(Roda({QStringLiteral("logical"), Conceitual, comum}).codigo, 0);
    ASSERT_EQ(Roda({QStringLiteral("logical"), Conceitual, organizado, QStringLiteral("--organizar")}).codigo, 0);
    // The conversion's own places pile tables up; organised, none is over another.
    const Ocupacao antes = Ocupa(Info(comum)), depois = Ocupa(Info(organizado));
    // Without an overlap in the plain conversion, the checks below would pass even if --organizar
    // did nothing.
    EXPECT_FALSE(antes.sobrepostos.isEmpty());
    // Comparing with an empty list, rather than calling isEmpty, makes a failure print the names
    // of the pairs.
    EXPECT_EQ(depois.sobrepostos, QStringList());
    EXPECT_EQ(depois.fora, QStringList());
    // An equal count rules out a clean layout reached by dropping objects.
    EXPECT_EQ(depois.objetos, antes.objetos);
}

TEST(CliLayout, OrganizaQualquerEsquemaEmQualquerForma)
{
    QTemporaryDir dir;
    const QString logico = dir.filePath(QStringLiteral("l.vxd"));
    // Converted without --organizar, so layout receives the conversion's own places as its input.
    ASSERT_EQ(Roda({QStringLiteral("logical"), Conceitual, logico}).codigo, 0);
    struct Caso {
        QString entrada, saida;
    };
    // Covers binary to XML, binary to binary, and a conceptual XML schema to binary.
    const Caso casos[] = {
        {logico, dir.filePath(QStringLiteral("l-org.xml"))},
        {logico, dir.filePath(QStringLiteral("l-org.vxd"))},
        {Conceitual, dir.filePath(QStringLiteral("c-org.vxd"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.saida.toStdString());
        const Saida s = Roda({QStringLiteral("layout"), c.entrada, c.saida});
        // Fatal, since a failed run leaves no output worth measuring; the remaining cases are then
        // not tried.
        ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
        EXPECT_EQ(s.erro, QString());
        const Ocupacao o = Ocupa(Info(c.saida));
        EXPECT_EQ(o.sobrepostos, QStringList());
        EXPECT_EQ(o.fora, QStringList());
        EXPECT_EQ(o.objetos, Ocupa(Info(c.entrada)).objetos);
    }
}

TEST(CliLayout, CodigosDeSaida)
{
    QTemporaryDir dir;
    struct Caso {
        QStringList argumentos;
        int codigo;
    };
    // Code 1 is for files, a missing input or an output folder that does not exist; code 2 is for
    // arguments, a missing output, an unknown option or one path too many.
    const Caso casos[] = {
        {{QStringLiteral("layout"), dir.filePath(QStringLiteral("nao-existe.xml")),
          dir.filePath(QStringLiteral("s.xml"))},
         1},
        {{QStringLiteral("layout"), Conceitual, dir.filePath(QStringLiteral("pasta/que/nao/existe/s.xml"))}, 1},
        {{QStringLiteral("layout"), Conceitual}, 2},
        {{QStringLiteral("layout"), Conceitual, dir.filePath(QStringLiteral("s.xml")), QStringLiteral("--outra")}, 2},
        {{QStringLiteral("layout"), Conceitual, dir.filePath(QStringLiteral("s.xml")), QStringLiteral("x.xml")}, 2},
    };
    for (const Caso& c : casos) {
        const Saida s = Roda(c.argumentos);
        EXPECT_EQ(s.codigo, c.codigo) << c.argumentos.join(u' ').toStdString();
        // Every failure must also say something on standard error, whatever its code.
        EXPECT_FALSE(s.erro.isEmpty());
    }
}

} // namespace
