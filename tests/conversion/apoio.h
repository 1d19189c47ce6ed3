#pragma once
// Converting small conceptual schemas in the tests: the questions are answered from a
// script and recorded verbatim, the messages and log lines are kept, and the logical
// result is compared as one canonical text.

#include <QStringList>
#include <deque>
#include <ostream>
#include <gtest/gtest.h>

#include "../model/conceitual.h"
#include "conversao.h"
#include "modelo.h"
#include "objects/tabela.h"
#include "util/writermsg.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '\n' << l.join(QStringLiteral("\n")).toStdString() << '\n';
}

struct Conversao {
    // Declared first, so that they outlive the documents, which may still log as they go.
    QStringList linhas;    // the log's lines without their time
    QStringList mensagens; // "A|texto" (warning) or "E|texto" (error), shown to the analyst
    QStringList perguntas; // each question's text, then its shown options, one per line
    // Answers by index into the shown options; when they run out the suggestion is taken.
    // -1 cancels the conversion.
    std::deque<int> respostas;
    TWriterMsg log;
    TModelo origem;
    TModelo destino;

    Conversao()
    {
        destino.SetTipoDeModelo(TipoDeModelo::Logico);
        log.AoEscrever = [this](const QString& l, bool, bool) { linhas << l.mid(11); };
        origem.Log = &log;
        destino.Log = &log;
        origem.Eventos.AoAvisar = [this](TComponente*, const QString& texto, bool aviso) {
            mensagens << (aviso ? QStringLiteral("A|") : QStringLiteral("E|")) + texto;
        };
        origem.Eventos.AoPerguntar = [this](const TQuestao& q) {
            perguntas << q.Texto + u'\n' + q.Exibidas.join(u'\n');
            if (respostas.empty())
                return q.Sugestao;
            const int r = respostas.front();
            respostas.pop_front();
            return r;
        };
    }

    // Runs the whole conversion.
    void Converte()
    {
        TConversao c(origem, destino);
        c.ExportaParaLogico();
    }

    TEntidade* Entidade(const QString& nome, int x = 40, int y = 40) { return Cria<TEntidade>(origem, nome, x, y); }
};

// The logical schema as text: each table in object order with its fields (name, type,
// key, foreign key with its origin), then each table link with its two tables and the
// labels at each.
inline QStringList Canonico(TModelo& m)
{
    QStringList r;
    for (TBase* o : m.Objetos()) {
        if (auto* t = dynamic_cast<TTabela*>(o)) {
            r << QStringLiteral("T %1 @%2,%3").arg(t->Nome()).arg(t->Left()).arg(t->Top());
            for (TComponente* c : t->Campos()) {
                auto* f = static_cast<TCampo*>(c);
                QString l = QStringLiteral("  %1: %2").arg(f->Nome(), f->Tipo());
                if (f->IsKey())
                    l += QStringLiteral(" PK");
                if (f->IsFKey()) {
                    l += QStringLiteral(" FK");
                    if (TCampo* origem = f->CampoOrigemRef())
                        l += QStringLiteral(" -> %1.%2").arg(origem->Tabela() ? origem->Tabela()->Nome() : QStringLiteral("?"),
                                                            origem->Nome());
                }
                r << l;
            }
        }
    }
    for (TBase* o : m.Objetos()) {
        if (auto* l = dynamic_cast<TLigaTabela*>(o)) {
            QStringList pontas;
            for (int i = 0; i < l->Ligacoes().Count(); ++i) {
                auto* c = static_cast<TLigacao*>(l->Ligacoes().Item(i));
                auto* t = dynamic_cast<TTabela*>(c->OutraPonta(l));
                const int codigo = c->Rotulo() ? c->Rotulo()->Cardinalidade() : 0;
                pontas << QStringLiteral("%1 %2").arg(t ? t->Nome() : QStringLiteral("?"),
                                                      TConversao::TextoDaCardinalidade(codigo));
            }
            r << QStringLiteral("L %1: %2").arg(l->Nome(), pontas.join(QStringLiteral(" <-> ")));
        }
    }
    return r;
}
