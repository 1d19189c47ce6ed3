#pragma once
// A conversion's questions kept as text, one JSON object per line: "pergunta" (the text,
// "\r" included), "opcoes" (as the phase made them), "sugestao" and "escolha" (indexes
// from 0). Such a record answers the same questions again, so that a conversion can be
// repeated after the conceptual schema changed: the decisions that still apply are
// applied again.

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <optional>
#include <vector>

#include "documento/eventos.h"

// The record of one question and the answer it got.
QByteArray LinhaDaResposta(const TQuestao& questao, int escolha);
// The settings of the run that change its result without asking, on a line of their own
// before the questions: {"integridade":true} for the complete referential integrity. A
// run without any writes no such line (and a record without it was made without them).
QByteArray LinhaDasOpcoes(bool integridade);

class TRespostasGravadas {
public:
    // Reads a record; false, with the line and the reason, when a line is not a question.
    bool Carrega(const QByteArray& texto, QString& erro);
    // The recorded answer of a question: the one of the recorded question with the same
    // text and the same options (the first not used yet, else the first); none when
    // nothing recorded matches. The answer may lie outside the options: the caller checks.
    std::optional<int> Resposta(const TQuestao& questao);
    // The texts of the recorded questions no question of the run used.
    QStringList NaoUsadas() const;
    int Quantidade() const { return static_cast<int>(m_gravadas.size()); }
    // The recorded run converted with the complete referential integrity.
    bool Integridade() const { return m_integridade; }

private:
    struct Gravada {
        QString Pergunta;
        int Escolha = 0;
        bool Usada = false;
    };
    static QString Chave(const QString& pergunta, const QStringList& opcoes);
    std::vector<Gravada> m_gravadas;
    QHash<QString, std::vector<size_t>> m_porChave;
    bool m_integridade = false;
};
