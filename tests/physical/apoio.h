/*
 * Tests add tables and fields to the schema one call at a time, let the DDL generator turn the
 * model into script text, and feed that text to SQLite. Answers come back as plain strings or
 * lists of strings, failures included, so the comparing and asserting is left to the test. Errors
 * logged by the model gather in a list beside it.
 */
#pragma once
// What the script tests share: a logical schema built in code, whose errors are
// recorded, and an SQLite database in memory to run scripts in.
#include <QString>
#include <QStringList>
#include <ostream>
#include <sqlite3.h>

#include "ddl.h"
#include "documento/modelo.h"
#include "objects/tabela.h"
#include "util/writermsg.h"

// Texts as texts in the tests' messages (unless the conversion tests' helpers, included
// first, print them their way).
#ifndef VEXMAR_PRINTTO_DEFINIDO
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << l.join(QStringLiteral("\", \"")).prepend(u'"').append(u'"').toStdString();
}
#endif

// Must stay where it was built: the logging lambda captures this and the model holds the address
// of log, so a copy would still point at the original.
struct Esquema {
    TModelo m;
    QStringList erros;
    TWriterMsg log;
    Esquema()
    {
        m.SetTipoDeModelo(TipoDeModelo::Logico);
        // Keeps the entries flagged as errors, without their first 11 characters, and drops the
        // others.
        log.AoEscrever = [this](const QString& l, bool erro, bool) {
            if (erro)
                erros << l.mid(11);
        };
        m.Log = &log;
    }
    TTabela* Tabela(const QString& nome)
    {
        auto* t = new TTabela(&m);
        t->SetNome(nome);
        return t;
    }
    TCampo* Campo(TTabela* t, const QString& nome, bool chave = false, const QString& tipo = QStringLiteral("Texto(1)"))
    {
        auto* f = new TCampo(&m);
        t->AdicionaCampo(f);
        f->SetNome(nome);
        f->SetIsKey(chave);
        f->SetTipo(tipo);
        return f;
    }
    // origem must already belong to a table, whose OID is read here. No type is taken from origem:
    // Campo is called with its default, Texto(1).
    TCampo* Estrangeira(TTabela* t, const QString& nome, TCampo* origem, bool chave = false)
    {
        TCampo* f = Campo(t, nome, chave);
        f->SetIsFKey(true);
        f->SetTabOrigem(origem->Tabela()->OID());
        f->SetCampoOrigem(origem->OID());
        return f;
    }
    TCampo* Separador(TTabela* t)
    {
        auto* f = new TCampo(&m);
        t->AdicionaCampo(f);
        f->SetApenasSeparador(true);
        return f;
    }
    QString Roteiro(TResultadoDDL* r = nullptr)
    {
        TGeradorDDL g(m);
        const TResultadoDDL x = g.GeraDDL();
        if (r)
            *r = x;
        return x.Roteiro();
    }
};

struct Banco {
    sqlite3* db = nullptr;
    // Each ":memory:" connection has a database of its own, which is gone once the connection
    // closes.
    Banco() { sqlite3_open(":memory:", &db); }
    ~Banco() { sqlite3_close(db); }
    Banco(const Banco&) = delete;
    Banco& operator=(const Banco&) = delete;
    // Empty on success, the engine's message otherwise.
    QString Executa(const QString& sql)
    {
        char* erro = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &erro);
        const QString r = rc == SQLITE_OK ? QString() : QString::fromUtf8(erro ? erro : "falha");
        sqlite3_free(erro);
        return r;
    }
    // Every row of a query, its columns joined by "|".
    QStringList Linhas(const QString& sql)
    {
        QStringList r;
        sqlite3_stmt* st = nullptr;
        // Compiles the first statement of the text only; one that does not compile gives the
        // single row "erro".
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return {QStringLiteral("erro")};
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList colunas;
            // A NULL column becomes an empty text, so the row (1, NULL, 'a') reads "1||a" and the
            // column count holds.
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                colunas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            r << colunas.join(u'|');
        }
        sqlite3_finalize(st);
        return r;
    }
};
