// The catalogs of the three engines read into a description: a few queries over the
// whole schema (never one per table), so that a database of thousands of tables is
// read in a moment.
#include <QHash>
#include <QRegularExpression>
#include <sqlite3.h>

#include "clientes.h"
#include "leitores.h"

namespace importacao {

// The pointer refers to an element of Tabelas itself: hold it only while no table is added. Names
// are compared with their case, and null means there is no such table.
TTabelaLida* TDescricao::Tabela(const QString& nome)
{
    for (TTabelaLida& t : Tabelas)
        if (t.Nome == nome)
            return &t;
    return nullptr;
}

// Blanks are collapsed and case is ignored, so "set  null" gives Anula. NO ACTION, an empty text
// and an unknown one all give SemAcao.
int AcaoDoTexto(const QString& texto)
{
    const QString t = texto.simplified().toUpper();
    if (t == QLatin1String("RESTRICT"))
        return Restringe;
    if (t == QLatin1String("SET NULL"))
        return Anula;
    if (t == QLatin1String("SET DEFAULT"))
        return Padrao;
    if (t == QLatin1String("CASCADE"))
        return Cascata;
    return SemAcao;
}

// Both numbers count from 1. In "ab\ncd" offset 4 is the "d": one line break lies before it and
// its line starts at 3, which gives "linha 2, coluna 2".
QString Posicao(const QByteArray& texto, qsizetype deslocamento)
{
    deslocamento = qBound(qsizetype(0), deslocamento, texto.size());
    const qsizetype inicioDaLinha = texto.lastIndexOf('\n', deslocamento - 1) + 1;
    const qsizetype linha = texto.left(deslocamento).count('\n') + 1;
    // The line's bytes are decoded before they are counted, so an accented letter of two bytes
    // takes one column.
    const qsizetype coluna = QString::fromUtf8(texto.mid(inicioDaLinha, deslocamento - inicioDaLinha)).size() + 1;
    return QStringLiteral("linha %1, coluna %2").arg(linha).arg(coluna);
}

qsizetype PulaBrancos(const QByteArray& t, qsizetype i, bool pontosEVirgulas, bool* aberto)
{
    while (i < t.size()) {
        if (QChar::isSpace(static_cast<uchar>(t[i])) || (pontosEVirgulas && t[i] == ';')) {
            ++i;
        } else if (t.mid(i, 2) == "--") {
            const qsizetype f = t.indexOf('\n', i);
            // It stops on the line break, not after it; the next round takes the break as a blank.
            i = f < 0 ? t.size() : f;
        } else if (t.mid(i, 2) == "/*") {
            const qsizetype f = t.indexOf("*/", i);
            if (f < 0 && aberto)
                *aberto = true;
            i = f < 0 ? t.size() : f + 2;
        } else {
            break;
        }
    }
    return i;
}

qsizetype InicioDaInstrucao(const QByteArray& t, qsizetype i)
{
    // A semicolon is not passed over here: it would be the delimiter of an empty statement, and
    // the start must not slip into the statement after it.
    return PulaBrancos(t, i, false);
}

namespace {

// The readers return this in place of a description half filled, so a failed one holds no tables,
// only the reason as its note.
TDescricao Falha(const QString& texto)
{
    TDescricao d;
    d.Falhou = true;
    d.Nota(texto);
    return d;
}

// ---------------------------------------------------------------------------
// SQLite

QString Texto(sqlite3_stmt* s, int coluna)
{
    // The text is asked for before its size: sqlite3_column_text may convert the value, and
    // sqlite3_column_bytes then measures the converted form.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, coluna));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(s, coluna)) : QString();
}

// The rows of a query with one text parameter; false when it failed.
bool Linhas(sqlite3* b, const char* sql, const QString& parametro, TLinhas& linhas, QString& falha)
{
    linhas.clear();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(b, sql, -1, &s, nullptr) != SQLITE_OK) {
        falha = QString::fromUtf8(sqlite3_errmsg(b));
        sqlite3_finalize(s);
        return false;
    }
    const QByteArray p = parametro.toUtf8();
    // A null parametro means the query has no parameter, while an empty one is bound as an empty
    // text. SQLITE_STATIC makes no copy, so p must live until the statement is finalized.
    if (!parametro.isNull())
        sqlite3_bind_text(s, 1, p.constData(), static_cast<int>(p.size()), SQLITE_STATIC);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // A NULL cell becomes a null QString, which callers can test with isNull(), as is done for
        // the "to" column of a foreign key.
        QStringList l;
        for (int i = 0; i < sqlite3_column_count(s); ++i)
            l << (sqlite3_column_type(s, i) == SQLITE_NULL ? QString() : Texto(s, i));
        linhas.push_back(l);
    }
    sqlite3_finalize(s);
    // The loop ends at whatever is not a row; only SQLITE_DONE means that all rows were read, so
    // an error halfway fails the whole query.
    if (rc != SQLITE_DONE) {
        falha = QString::fromUtf8(sqlite3_errmsg(b));
        return false;
    }
    return true;
}

bool LeTabelaSQLite(sqlite3* b, TTabelaLida& t, const QString& sql, TDescricao& d, QString& falha)
{
    TLinhas l;
    if (!Linhas(b, "SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?1) ORDER BY cid",
                t.Nome, l, falha))
        return false;
    std::vector<std::pair<int, QString>> chave;
    for (const QStringList& c : l) {
        TColuna col{c[0], c[1], c[2] == u"0", c[3], {}};
        // pk is the column's place in the key, counted from 1, or 0 outside it. For a table (a, b)
        // with PRIMARY KEY (b, a) the pairs are (2, a) and (1, b), and the sort below gives b, a.
        if (c[4].toInt() > 0)
            chave.emplace_back(c[4].toInt(), c[0]);
        // SQLite marks virtual generated columns with 2 and stored ones with 3. The column itself
        // is still added, as a common one.
        if (c[5].toInt() >= 2)
            d.Nota(QStringLiteral("Tabela \"%1\": a expressão da coluna gerada \"%2\" não foi importada.")
                       .arg(t.Nome, c[0]));
        if (col.Tipo.isEmpty())
            d.Nota(QStringLiteral("Tabela \"%1\": a coluna \"%2\" não declara tipo.").arg(t.Nome, c[0]));
        t.Colunas.push_back(col);
    }
    std::sort(chave.begin(), chave.end());
    for (const auto& [n, nome] : chave)
        t.Chave << nome;
    if (!Linhas(b,
                "SELECT id, \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list(?1) "
                "ORDER BY id, seq",
                t.Nome, l, falha))
        return false;
    QString atual;
    for (const QStringList& c : l) {
        if (t.Referencias.empty() || c[0] != atual) {
            atual = c[0];
            t.Referencias.push_back({QString(), {}, c[1], {}, AcaoDoTexto(c[4]), AcaoDoTexto(c[5])});
        }
        TReferencia& r = t.Referencias.back();
        r.Colunas << c[2];
        if (!c[3].isNull())
            r.Referenciadas << c[3];
    }
    // A reference that names no columns takes the primary key; one that names some names all.
    for (TReferencia& r : t.Referencias)
        if (r.Referenciadas.size() != r.Colunas.size())
            r.Referenciadas.clear();
    if (!Linhas(b, "SELECT name, \"unique\", origin FROM pragma_index_list(?1) ORDER BY seq", t.Nome, l, falha))
        return false;
    for (const QStringList& i : l) {
        // This index only serves the primary key, already read from the columns above.
        if (i[2] == u"pk")
            continue;
        // Origin "u" is a UNIQUE constraint of the table. An index made by CREATE UNIQUE INDEX has
        // origin "c", so it gets the warning too.
        if (i[2] != u"u") {
            d.Aviso(QStringLiteral("Tabela \"%1\": o índice \"%2\" não foi importado (índices ficam fora do esquema).")
                        .arg(t.Nome, i[0]));
            continue;
        }
        TLinhas colunas;
        if (!Linhas(b, "SELECT name FROM pragma_index_info(?1) ORDER BY seqno", i[0], colunas, falha))
            return false;
        QStringList u;
        for (const QStringList& c : colunas)
            u << c[0];
        t.Unicas.insert(t.Unicas.begin(), u); // the list comes newest first
    }
    static const QRegularExpression check(QStringLiteral("\\bCHECK\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    if (check.match(sql).hasMatch())
        d.Nota(QStringLiteral("Tabela \"%1\": as restrições CHECK não foram importadas.").arg(t.Nome));
    return true;
}

} // namespace

// Reads through a handle that stays the caller's: it is not closed here, even on failure.
TDescricao LeSQLite(sqlite3* b)
{
    TDescricao d;
    TLinhas tabelas;
    QString falha;
    if (!Linhas(b,
                "SELECT name, coalesce(sql, '') FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                "ORDER BY rowid",
                QString(), tabelas, falha))
        return Falha(falha);
    for (const QStringList& l : tabelas) {
        d.Tabelas.push_back({l[0], {}, {}, {}, {}, {}});
        // One table that cannot be read fails the whole description; the tables read before it are
        // dropped.
        if (!LeTabelaSQLite(b, d.Tabelas.back(), l[1], d, falha))
            return Falha(falha);
    }
    TLinhas outros;
    // A failure of this query is let pass: the tables are complete by now, and it serves only the
    // warnings.
    if (Linhas(b, "SELECT type, name FROM sqlite_master WHERE type IN ('view', 'trigger') ORDER BY rowid", QString(),
               outros, falha))
        for (const QStringList& o : outros)
            d.Aviso(QStringLiteral("%1 \"%2\" não foi importado(a).")
                        .arg(o[0] == u"view" ? QStringLiteral("A visão") : QStringLiteral("O gatilho"), o[1]));
    return d;
}

TDescricao LeSQLite(const QString& arquivo)
{
    sqlite3* b = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
    const int rc = sqlite3_open_v2(arquivo.toUtf8().constData(), &b, SQLITE_OPEN_READONLY, nullptr);
    TDescricao d;
    // With no handle there is no connection to ask for a message, so the text comes from the
    // result code.
    if (rc != SQLITE_OK)
        d = Falha(QStringLiteral("Não foi possível abrir o banco SQLite \"%1\": %2")
                      .arg(arquivo, QString::fromUtf8(b ? sqlite3_errmsg(b) : sqlite3_errstr(rc))));
    else
        d = LeSQLite(b);
    sqlite3_close(b);
    return d;
}

// ---------------------------------------------------------------------------
// PostgreSQL

TClientePg::TClientePg(const TConexao& c) : m_c(PQconnectdb(c.TextoLibpq().toUtf8().constData()))
{
    // Every value and message is decoded as UTF-8 in this class, so the server must send it so,
    // whatever the database's own encoding.
    if (PQstatus(m_c) == CONNECTION_OK)
        PQsetClientEncoding(m_c, "UTF8");
}

QString TClientePg::Falha() const
{
    // The state is asked of libpq at each call, not remembered from the constructor. The message
    // ends in a line break, hence the trim.
    return PQstatus(m_c) == CONNECTION_OK ? QString() : QString::fromUtf8(PQerrorMessage(m_c)).trimmed();
}

// Sends the parameters as text, $1 being the first, and leaves their types to the server. A NULL
// cell comes out as an empty text; Nulos, indexed by row and column like linhas, tells the two
// apart and describes the last query only.
bool TClientePg::Consulta(const char* sql, const QStringList& parametros, TLinhas& linhas, QString& falha)
{
    std::vector<QByteArray> valores;
    std::vector<const char*> ponteiros;
    valores.reserve(static_cast<size_t>(parametros.size()));
    ponteiros.reserve(static_cast<size_t>(parametros.size()));
    for (const QString& p : parametros)
        valores.push_back(p.toUtf8());
    // The pointers borrow the bytes kept in valores, so all values are stored first and must live
    // until PQexecParams returns.
    for (const QByteArray& v : valores)
        ponteiros.push_back(v.constData());
    PGresult* r =
        PQexecParams(m_c, sql, static_cast<int>(ponteiros.size()), nullptr, ponteiros.data(), nullptr, nullptr, 0);
    linhas.clear();
    Nulos.clear();
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        falha = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    // After a failure ok stops the loop at once, so linhas and Nulos stay empty.
    for (int i = 0; ok && i < PQntuples(r); ++i) {
        QStringList l;
        std::vector<bool> n;
        for (int j = 0; j < PQnfields(r); ++j) {
            l << QString::fromUtf8(PQgetvalue(r, i, j), PQgetlength(r, i, j));
            n.push_back(PQgetisnull(r, i, j) != 0);
        }
        linhas.push_back(l);
        Nulos.push_back(n);
    }
    PQclear(r);
    return ok;
}

namespace {

// Takes common and partitioned tables. Partitions are left out, since the table they belong to
// stands for them. The oid links these rows to those of the next two queries.
const char* const TabelasPg = "SELECT c.oid::text, c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = "
                              "c.relnamespace WHERE n.nspname = $1 AND c.relkind IN ('r', 'p') AND NOT "
                              "c.relispartition ORDER BY c.oid";
// System columns have numbers below 1, and dropped ones keep their row in pg_attribute, so both
// are filtered out. The last value tells whether a sequence belongs to the column; it is only
// asked for where there is a default.
const char* const ColunasPg =
    "SELECT a.attrelid::text, a.attnum::text, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull::text, "
    "coalesce(pg_get_expr(d.adbin, d.adrelid), ''), a.attidentity::text, a.attgenerated::text, "
    "coalesce((CASE WHEN d.adbin IS NOT NULL THEN pg_get_serial_sequence(quote_ident(n.nspname) || '.' || "
    "quote_ident(c.relname), a.attname) IS NOT NULL END)::text, 'false') "
    "FROM pg_attribute a "
    "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace LEFT JOIN pg_attrdef d ON "
    "d.adrelid = a.attrelid AND d.adnum = a.attnum WHERE n.nspname = $1 AND c.relkind IN ('r', 'p') AND NOT "
    "c.relispartition AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attrelid, a.attnum";
// The referenced columns are joined in key order, by the ordinality, so that they pair with the
// local ones. chr(1) separates them because a quoted name may hold a comma. The referenced table
// carries its schema only when that is not the one being read.
const char* const RestricoesPg =
    "SELECT k.conrelid::text, k.conname, k.contype::text, k.conkey::text, coalesce(CASE WHEN rn.nspname = $1 THEN "
    "rc.relname ELSE rn.nspname || '.' || rc.relname END, ''), coalesce((SELECT string_agg(a.attname, chr(1) ORDER "
    "BY u.ord) FROM unnest(k.confkey) WITH ORDINALITY u(num, ord) JOIN pg_attribute a ON a.attrelid = k.confrelid "
    "AND a.attnum = u.num), ''), k.confupdtype::text, k.confdeltype::text, pg_get_constraintdef(k.oid) FROM "
    "pg_constraint k JOIN pg_class c ON c.oid = k.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace LEFT JOIN "
    "pg_class rc ON rc.oid = k.confrelid LEFT JOIN pg_namespace rn ON rn.oid = rc.relnamespace WHERE n.nspname = $1 "
    "AND k.contype IN ('p', 'u', 'f', 'c', 'x') ORDER BY k.conrelid, k.contype, k.conname";

int AcaoPg(const QString& codigo)
{
    // An empty code counts as "a", PostgreSQL's letter for NO ACTION.
    switch (codigo.isEmpty() ? u'a' : codigo[0].unicode()) {
    case u'r': return Restringe;
    case u'n': return Anula;
    case u'd': return Padrao;
    case u'c': return Cascata;
    default: return SemAcao;
    }
}

// Ties a table of the description to its column numbers. Constraints refer to attnum, which keeps
// gaps after a column is dropped: with number 2 gone, numbers 1 and 3 are at positions 0 and 1 of
// Colunas, so the position would not do.
struct TTabelaPg {
    TTabelaLida* t;
    QHash<int, QString> colunas; // by attnum
};

// Adds one row of RestricoesPg to its table. The columns must have been read before: their numbers
// are turned into names here, and a CHECK looks for its column.
void RestricaoPg(const QStringList& k, TTabelaPg& x, TDescricao& d)
{
    QStringList colunas;
    static const QRegularExpression numeros(QStringLiteral("\\d+"));
    // conkey comes as text such as "{1,3}", in the constraint's own order; taking the runs of
    // digits gives 1 and 3, and the map their names.
    for (auto it = numeros.globalMatch(k[3]); it.hasNext();)
        colunas << x.colunas.value(it.next().captured().toInt());
    const QChar tipo = k[2].isEmpty() ? u'?' : k[2][0];
    if (tipo == u'p') {
        x.t->Chave = colunas;
    } else if (tipo == u'u') {
        x.t->Unicas.push_back(colunas);
    } else if (tipo == u'f') {
        x.t->Referencias.push_back({k[1], colunas, k[4], k[5].split(QChar(1)), AcaoPg(k[6]), AcaoPg(k[7])});
    } else if (tipo == u'c') {
        // A CHECK on exactly one column goes with that column, and one on several or none with the
        // table. The size test comes first, so colunas[0] is read only when it exists.
        auto col = std::find_if(x.t->Colunas.begin(), x.t->Colunas.end(),
                                [&](const TColuna& c) { return colunas.size() == 1 && c.Nome == colunas[0]; });
        if (col != x.t->Colunas.end())
            col->Outros << k[8];
        else
            x.t->Restricoes << k[8];
    } else {
        // Given the types the query asks for, only exclusion constraints ("x") come this far.
        d.Nota(QStringLiteral("Tabela \"%1\": a restrição \"%2\" (%3) não foi importada.").arg(x.t->Nome, k[1], k[8]));
    }
}

} // namespace

TDescricao LePostgreSQL(const TConexao& c, const QString& esquemaPedido)
{
    const QString esquema = esquemaPedido.isEmpty() ? QStringLiteral("public") : esquemaPedido;
    TClientePg pg(c);
    if (const QString f = pg.Falha(); !f.isEmpty())
        return Falha(QStringLiteral("Não foi possível conectar a %1: %2").arg(c.Descricao(), f));
    TDescricao d;
    TLinhas tabelas, colunas, restricoes;
    QString falha;
    if (!pg.Consulta(TabelasPg, {esquema}, tabelas, falha) || !pg.Consulta(ColunasPg, {esquema}, colunas, falha) ||
        !pg.Consulta(RestricoesPg, {esquema}, restricoes, falha))
        return Falha(falha);
    // porOid keeps pointers to the elements of d.Tabelas. Without room reserved for all of them, a
    // later push_back could move the tables and leave those pointers dangling.
    d.Tabelas.reserve(tabelas.size());
    QHash<QString, TTabelaPg> porOid;
    for (const QStringList& l : tabelas) {
        d.Tabelas.push_back({l[1], {}, {}, {}, {}, {}});
        porOid.insert(l[0], {&d.Tabelas.back(), {}});
    }
    for (const QStringList& l : colunas) {
        auto it = porOid.find(l[0]);
        // The queries run one after another, so a row may name a table the first one did not list;
        // it is skipped.
        if (it == porOid.end())
            continue;
        TColuna col{l[2], l[3], l[4] != u"true", l[5], {}};
        // PostgreSQL keeps the expression of a generated column where it keeps defaults, so it
        // arrives in l[5] and must not stay as a default as well.
        if (l[7] == u"s") {
            col.Outros << QStringLiteral("GENERATED ALWAYS AS (%1) STORED").arg(l[5]);
            col.Padrao.clear();
        }
        // A serial column: its sequence is no part of the schema, the identity is.
        static const QRegularExpression sequencia(QStringLiteral("^nextval\\('[^']+'::regclass\\)$"));
        // Both tests are needed. A default such as nextval('t_id_seq'::regclass) becomes an
        // identity only if the sequence belongs to the column; with a sequence made apart, the
        // default is kept as it is.
        if (sequencia.match(col.Padrao).hasMatch() && l[8] == u"true") {
            col.Padrao.clear();
            col.Outros << QStringLiteral("GENERATED BY DEFAULT AS IDENTITY");
        }
        // An identity column has no default expression, so this never adds a second identity
        // clause to a serial one.
        if (l[6] == u"a" || l[6] == u"d")
            col.Outros << (l[6] == u"a" ? QStringLiteral("GENERATED ALWAYS AS IDENTITY")
                                        : QStringLiteral("GENERATED BY DEFAULT AS IDENTITY"));
        it->colunas.insert(l[1].toInt(), l[2]);
        it->t->Colunas.push_back(col);
    }
    // Runs after the column loop, which fills the attnum maps that RestricaoPg reads.
    for (const QStringList& k : restricoes)
        if (auto it = porOid.find(k[0]); it != porOid.end())
            RestricaoPg(k, *it, d);
    // No tables may mean an empty schema or a wrong name, and only the second is a failure. If
    // this extra query itself fails, the empty description is returned.
    if (d.Tabelas.empty()) {
        TLinhas existe;
        if (pg.Consulta("SELECT 1 FROM pg_namespace WHERE nspname = $1", {esquema}, existe, falha) && existe.empty())
            return Falha(QStringLiteral("O esquema \"%1\" não existe no banco %2.").arg(esquema, c.Descricao()));
    }
    return d;
}

// ---------------------------------------------------------------------------
// MariaDB

TClienteMaria::TClienteMaria(const TConexao& c, const QString& banco) : m_c(mysql_init(nullptr))
{
    const auto op = [&c](const char* chave) { return c.Opcoes.value(QLatin1String(chave)).toUtf8(); };
    // An unknown option stops the constructor before it connects, so a misspelt one is reported
    // and not ignored. With several, the last one visited is named.
    for (auto it = c.Opcoes.cbegin(); it != c.Opcoes.cend(); ++it)
        if (!QStringList{"ssl-ca", "ssl-cert", "ssl-key", "ssl-verify-server-cert", "connect-timeout"}.contains(
                it.key()))
            m_falha = QStringLiteral("Conexão: a opção \"%1\" não é conhecida do cliente MariaDB.").arg(it.key());
    if (!m_falha.isEmpty())
        return;
    const QByteArray ca = op("ssl-ca"), cert = op("ssl-cert"), chave = op("ssl-key");
    // One of the three is enough to set up TLS; the missing ones go as null pointers, not as empty
    // paths.
    if (!ca.isEmpty() || !cert.isEmpty() || !chave.isEmpty())
        mysql_ssl_set(m_c, chave.isEmpty() ? nullptr : chave.constData(), cert.isEmpty() ? nullptr : cert.constData(),
                      ca.isEmpty() ? nullptr : ca.constData(), nullptr, nullptr);
    if (c.Opcoes.contains(QStringLiteral("ssl-verify-server-cert"))) {
        // Only "0" turns the check off; when the option is absent, the client library's own
        // default stands.
        my_bool v = c.Opcoes.value(QStringLiteral("ssl-verify-server-cert")) != u"0";
        mysql_optionsv(m_c, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &v);
    }
    // The time is in seconds, 10 when the option is not given. Like the options above, it has to
    // be set before connecting.
    unsigned int espera = c.Opcoes.value(QStringLiteral("connect-timeout"), QStringLiteral("10")).toUInt();
    mysql_optionsv(m_c, MYSQL_OPT_CONNECT_TIMEOUT, &espera);
    // The bytes are kept in named variables because the call below takes bare pointers to them.
    // Empty values go as null, which leaves the choice to the client library.
    const QByteArray host = c.Host.toUtf8(), usuario = c.Usuario.toUtf8(), senha = c.Senha.toUtf8(), b = banco.toUtf8(),
                     soquete = c.Soquete.toLocal8Bit();
    if (!mysql_real_connect(m_c, host.isEmpty() ? nullptr : host.constData(),
                            usuario.isEmpty() ? nullptr : usuario.constData(),
                            c.Senha.isEmpty() ? nullptr : senha.constData(), b.isEmpty() ? nullptr : b.constData(),
                            static_cast<unsigned>(c.Porta), soquete.isEmpty() ? nullptr : soquete.constData(), 0) ||
        mysql_set_character_set(m_c, "utf8mb4") != 0) {
        // Reached too when the connection was made but refused utf8mb4, since all the texts here
        // are exchanged in UTF-8.
        m_falha = QString::fromUtf8(mysql_error(m_c));
        m_erro = mysql_errno(m_c);
    }
}

QString TClienteMaria::Executa(const QByteArray& sql)
{
    if (mysql_real_query(m_c, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        return QString::fromUtf8(mysql_error(m_c));
    // A statement that returns rows must have them fetched and freed, or the next command on this
    // connection is refused as out of order.
    if (MYSQL_RES* r = mysql_store_result(m_c))
        mysql_free_result(r);
    return QString();
}

// Runs a query given as complete text, so values must already be quoted by Literal. NULL cells
// become null strings; nulos, when given, is appended to and not cleared, so it must start empty
// to match the rows of linhas.
bool TClienteMaria::Consulta(const QString& sql, TLinhas& linhas, QString& falha, std::vector<std::vector<bool>>* nulos)
{
    linhas.clear();
    const QByteArray b = sql.toUtf8();
    if (mysql_real_query(m_c, b.constData(), static_cast<unsigned long>(b.size())) != 0) {
        falha = QString::fromUtf8(mysql_error(m_c));
        return false;
    }
    MYSQL_RES* r = mysql_store_result(m_c);
    if (!r)
        return true;
    const unsigned n = mysql_num_fields(r);
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        // The lengths belong to the row just fetched, so they are asked for again in each round.
        const unsigned long* tamanhos = mysql_fetch_lengths(r);
        QStringList l;
        std::vector<bool> nl;
        for (unsigned j = 0; j < n; ++j) {
            l << (row[j] ? QString::fromUtf8(row[j], static_cast<qsizetype>(tamanhos[j])) : QString());
            nl.push_back(row[j] == nullptr);
        }
        linhas.push_back(l);
        if (nulos)
            nulos->push_back(nl);
    }
    mysql_free_result(r);
    return true;
}

QString TClienteMaria::Literal(const QString& texto)
{
    const QByteArray b = texto.toUtf8();
    // At worst every byte is escaped into two, and a final zero follows. For "d'a" that is 7
    // bytes, of which the escaped text uses 4.
    QByteArray r(b.size() * 2 + 1, '\0');
    const unsigned long n =
        mysql_real_escape_string(m_c, r.data(), b.constData(), static_cast<unsigned long>(b.size()));
    return u'\'' + QString::fromUtf8(r.constData(), static_cast<qsizetype>(n)) + u'\'';
}

namespace {

// The rows of the information_schema queries as they came, kept together for ColunasMaria and
// ChavesMaria. nulosDasColunas follows colunas row by row.
struct TConsultasMaria {
    TLinhas tabelas, colunas, chaves, acoes, checks;
    std::vector<std::vector<bool>> nulosDasColunas;
};

void ColunasMaria(const TConsultasMaria& q, QHash<QString, TTabelaLida*>& porNome)
{
    for (size_t i = 0; i < q.colunas.size(); ++i) {
        const QStringList& l = q.colunas[i];
        TTabelaLida* t = porNome.value(l[0]);
        // information_schema.COLUMNS lists the columns of views as well; their names are not in
        // porNome and are passed over.
        if (!t)
            continue;
        // Without a default, a column that may be null shows NULL (unquoted); a text
        // default is quoted.
        const bool semPadrao = q.nulosDasColunas[i][4] || l[4] == u"NULL";
        TColuna col{l[1], l[2], l[3] == u"YES", semPadrao ? QString() : l[4], {}};
        const QString extra = l[5].toLower();
        if (extra.contains(QLatin1String("auto_increment")))
            col.Outros << QStringLiteral("AUTO_INCREMENT");
        if (extra.contains(QLatin1String("generated"))) {
            col.Outros << QStringLiteral("GENERATED ALWAYS AS (%1) %2")
                              .arg(l[6], extra.contains(QLatin1String("stored")) ? QStringLiteral("STORED")
                                                                                 : QStringLiteral("VIRTUAL"));
            col.Padrao.clear();
        }
        // Takes the expression up to the next blank: "on update current_timestamp()" gives "ON
        // UPDATE current_timestamp()". It comes in lower case because extra was lowered above.
        static const QRegularExpression aoAtualizar(QStringLiteral("on update (\\S+)"));
        if (const auto m = aoAtualizar.match(extra); m.hasMatch())
            col.Outros << QStringLiteral("ON UPDATE ") + m.captured(1);
        t->Colunas.push_back(col);
    }
}

// Needs the rows of chaves sorted by table and constraint, as LeMariaDB asks for them: a
// constraint is taken as new when its name differs from the row before. It also needs the columns
// in place, for the CHECKs at the end.
void ChavesMaria(const TConsultasMaria& q, const QString& banco, QHash<QString, TTabelaLida*>& porNome)
{
    QHash<QString, std::pair<int, int>> acoes; // by table and constraint
    // The separator keeps two pairs from giving the same key: without it, table "ab" with "c" and
    // table "a" with "bc" would both be "abc".
    for (const QStringList& a : q.acoes)
        acoes.insert(a[0] + QChar(1) + a[1], {AcaoDoTexto(a[2]), AcaoDoTexto(a[3])});
    QString atual;
    for (const QStringList& k : q.chaves) {
        TTabelaLida* t = porNome.value(k[0]);
        if (!t)
            continue;
        const QString qual = k[0] + QChar(1) + k[1];
        const bool nova = qual != atual;
        atual = qual;
        // Key kinds are told apart by content: the primary key by its fixed name, a foreign key by
        // having a referenced table, and what remains is unique.
        if (k[1] == u"PRIMARY") {
            t->Chave << k[2];
        } else if (!k[4].isEmpty()) {
            if (nova) {
                const auto [upd, del] = acoes.value(qual);
                // The first row of a foreign key opens it with its two actions; this row and the
                // following ones add a column to each side. The table is written as database.table
                // only when it is in another database.
                t->Referencias.push_back({k[1], {}, k[3] == banco ? k[4] : k[3] + u'.' + k[4], {}, upd, del});
            }
            t->Referencias.back().Colunas << k[2];
            t->Referencias.back().Referenciadas << k[5];
        } else {
            if (nova)
                t->Unicas.emplace_back();
            t->Unicas.back() << k[2];
        }
    }
    for (const QStringList& c : q.checks) {
        TTabelaLida* t = porNome.value(c[0]);
        if (!t)
            continue;
        const QString texto = QStringLiteral("CHECK (%1)").arg(c[3]);
        // MariaDB names a column's own CHECK after the column, so level and name together find it.
        // The others go to the table and keep their name.
        auto col = std::find_if(t->Colunas.begin(), t->Colunas.end(),
                                [&](const TColuna& x) { return c[2] == u"Column" && x.Nome == c[1]; });
        if (col != t->Colunas.end())
            col->Outros << texto;
        else
            t->Restricoes << QStringLiteral("CONSTRAINT ") + c[1] + u' ' + texto;
    }
}

} // namespace

TDescricao LeMariaDB(const TConexao& c, const QString& bancoPedido)
{
    const QString banco = bancoPedido.isEmpty() ? c.Banco : bancoPedido;
    if (banco.isEmpty())
        return Falha(QStringLiteral("Conexão: falta o banco (database=...)."));
    // Connects without choosing a database, so that a missing one is found by the query on
    // SCHEMATA below and gets a message of its own.
    TClienteMaria m(c, QString());
    if (!m.Falha().isEmpty())
        return Falha(QStringLiteral("Não foi possível conectar a %1: %2").arg(c.Descricao(), m.Falha()));
    // The name goes inside the query texts, so it is quoted once here; the escaping needs the open
    // connection.
    const QString s = m.Literal(banco);
    TConsultasMaria q;
    QString falha;
    // The chain stops at the first query that fails, so falha holds that one's message. In the
    // keys query, the test against 'PRIMARY' sorts as 0 or 1 and puts the primary key first.
    const bool ok =
        m.Consulta("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = " + s +
                       " AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME",
                   q.tabelas, falha) &&
        m.Consulta("SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA, "
                   "coalesce(GENERATION_EXPRESSION, '') FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = " +
                       s + " ORDER BY TABLE_NAME, ORDINAL_POSITION",
                   q.colunas, falha, &q.nulosDasColunas) &&
        m.Consulta("SELECT TABLE_NAME, CONSTRAINT_NAME, COLUMN_NAME, coalesce(REFERENCED_TABLE_SCHEMA, ''), "
                   "coalesce(REFERENCED_TABLE_NAME, ''), coalesce(REFERENCED_COLUMN_NAME, '') FROM "
                   "information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = " +
                       s + " ORDER BY TABLE_NAME, CONSTRAINT_NAME <> 'PRIMARY', CONSTRAINT_NAME, ORDINAL_POSITION",
                   q.chaves, falha) &&
        m.Consulta("SELECT TABLE_NAME, CONSTRAINT_NAME, UPDATE_RULE, DELETE_RULE FROM "
                   "information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = " +
                       s,
                   q.acoes, falha) &&
        m.Consulta("SELECT TABLE_NAME, CONSTRAINT_NAME, LEVEL, CHECK_CLAUSE FROM information_schema.CHECK_CONSTRAINTS "
                   "WHERE CONSTRAINT_SCHEMA = " +
                       s + " ORDER BY TABLE_NAME, CONSTRAINT_NAME",
                   q.checks, falha);
    if (!ok)
        return Falha(falha);
    TDescricao d;
    if (q.tabelas.empty()) {
        TLinhas existe;
        if (m.Consulta("SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = " + s, existe, falha) &&
            existe.empty())
            return Falha(QStringLiteral("O banco \"%1\" não existe em %2.").arg(banco, c.Descricao()));
    }
    // porNome points into d.Tabelas, so the room is reserved first and no table may be added once
    // the map is filled.
    d.Tabelas.reserve(q.tabelas.size());
    QHash<QString, TTabelaLida*> porNome;
    for (const QStringList& l : q.tabelas) {
        d.Tabelas.push_back({l[0], {}, {}, {}, {}, {}});
        porNome.insert(l[0], &d.Tabelas.back());
    }
    // Columns come first: ChavesMaria attaches column CHECKs to entries that must already be
    // there.
    ColunasMaria(q, porNome);
    ChavesMaria(q, banco, porNome);
    return d;
}

} // namespace importacao
