/*
 * Sends a request to the reader for its source and returns that reader's description. Databases
 * are read directly, while scripts are first loaded whole into memory by Roteiro. A file that is
 * missing or cannot be opened yields no exception but a description with Falhou set and the
 * message as its first note.
 */
#include "importacao.h"

#include <QFile>

#include "leitores.h"

namespace importacao {

namespace {

TDescricao Roteiro(const TPedido& p)
{
    QFile f(p.Arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        TDescricao d;
        d.Falhou = true;
        d.Nota(QStringLiteral("Não foi possível ler o roteiro \"%1\".").arg(p.Arquivo));
        return d;
    }
    const QByteArray texto = f.readAll();
    switch (p.Fonte) {
    case TFonteDoEsquema::RoteiroPostgreSQL: return LeRoteiroPostgreSQL(texto, p.Esquema);
    case TFonteDoEsquema::RoteiroSQLite: return LeRoteiroSQLite(texto);
    // The default takes every source not named above, so a new script kind needs its own case or
    // it is read as MariaDB.
    default: return LeRoteiroMariaDB(texto, p.Conexao, p.Esquema);
    }
}

} // namespace

TDescricao Le(const TPedido& p)
{
    switch (p.Fonte) {
    case TFonteDoEsquema::SQLite: {
        if (!QFile::exists(p.Arquivo)) {
            TDescricao d;
            d.Falhou = true;
            d.Nota(QStringLiteral("Não foi possível encontrar o arquivo.\rArquivo: ") + p.Arquivo);
            return d;
        }
        return LeSQLite(p.Arquivo);
    }
    case TFonteDoEsquema::PostgreSQL: return LePostgreSQL(p.Conexao, p.Esquema);
    case TFonteDoEsquema::MariaDB: return LeMariaDB(p.Conexao, p.Esquema);
    default: return Roteiro(p);
    }
}

QString TemplateDaFonte(TFonteDoEsquema f)
{
    // A database and a script of the same engine share one template name.
    switch (f) {
    case TFonteDoEsquema::SQLite:
    case TFonteDoEsquema::RoteiroSQLite: return QStringLiteral("sqlite");
    case TFonteDoEsquema::PostgreSQL:
    case TFonteDoEsquema::RoteiroPostgreSQL: return QStringLiteral("postgresql");
    default: return QStringLiteral("mariadb");
    }
}

} // namespace importacao
