#pragma once
// What a database (or a script) holds, as plain data: its tables with their columns in
// order, keys, references and unique constraints. Every reader (the catalogs of SQLite,
// PostgreSQL and MariaDB, and the scripts) fills one; the schema is built from it alone.

#include <QString>
#include <QStringList>
#include <vector>

namespace importacao {

struct TColuna {
    QString Nome;
    // The engine's type, as the engine writes it ("character varying(40)", "int(11)").
    QString Tipo;
    bool Nula = true;
    // The default's expression as the engine keeps it; empty without one.
    QString Padrao;
    // Further text of the column's definition the engine needs (a CHECK, an identity, an
    // AUTO_INCREMENT), as written.
    QStringList Outros;
};

// A referential action, by the program's codes: 0 NO ACTION, 1 RESTRICT, 2 SET NULL,
// 3 SET DEFAULT, 4 CASCADE.
enum Acao { SemAcao = 0, Restringe = 1, Anula = 2, Padrao = 3, Cascata = 4 };

struct TReferencia {
    QString Nome;
    QStringList Colunas;
    QString Tabela;
    // Empty: the referenced table's primary key, in its order (SQLite lets a script say so).
    QStringList Referenciadas;
    int AoAtualizar = SemAcao;
    int AoExcluir = SemAcao;
};

struct TTabelaLida {
    QString Nome;
    std::vector<TColuna> Colunas;
    QStringList Chave;
    std::vector<TReferencia> Referencias;
    std::vector<QStringList> Unicas;
    // Table constraints kept as text (CHECKs), as the engine writes them.
    QStringList Restricoes;
};

// A note for the operation log: what was not imported, and where it stood (a line and
// column of a script, or empty for a catalog).
struct TNota {
    QString Posicao;
    QString Texto;
    // Something of the source is missing from the schema or could not be read (a
    // statement that failed, a reference the model cannot hold); otherwise a note of what
    // stays outside a schema by design (indexes, views).
    bool Erro = true;
    QString Linha() const { return Posicao.isEmpty() ? Texto : Posicao + QStringLiteral(": ") + Texto; }
};

struct TDescricao {
    std::vector<TTabelaLida> Tabelas;
    std::vector<TNota> Notas;
    // Set when the source could not be read at all (no connection, no file): the
    // engine's message is the first note.
    bool Falhou = false;
    void Nota(const QString& texto, const QString& posicao = QString(), bool erro = true)
    {
        Notas.push_back({posicao, texto, erro});
    }
    void Aviso(const QString& texto, const QString& posicao = QString()) { Nota(texto, posicao, false); }
    TTabelaLida* Tabela(const QString& nome);
};

// The action's code from the words an engine uses ("SET NULL", "cascade").
int AcaoDoTexto(const QString& texto);

} // namespace importacao
