/*
 * Writes a conversion's questions and answers as lines of JSON and reads them back to answer a
 * later run. Carrega fills the list of recorded questions and an index from text and options to
 * positions in it; Resposta looks a question up there and marks the entry it uses, and NaoUsadas
 * lists what was left unmarked. Carrega must therefore come first, and loading again discards the
 * earlier record and its marks.
 */
#include "respostas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Compact JSON escapes line breaks inside the texts, so the "\r" of a question cannot split its
// record.
QByteArray LinhaDaResposta(const TQuestao& questao, int escolha)
{
    QJsonObject o;
    o.insert(QStringLiteral("pergunta"), questao.Texto);
    o.insert(QStringLiteral("opcoes"), QJsonArray::fromStringList(questao.Opcoes));
    o.insert(QStringLiteral("sugestao"), questao.Sugestao);
    o.insert(QStringLiteral("escolha"), escolha);
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray LinhaDasOpcoes(bool integridade)
{
    if (!integridade)
        return {};
    QJsonObject o;
    o.insert(QStringLiteral("integridade"), true);
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

QString TRespostasGravadas::Chave(const QString& pergunta, const QStringList& opcoes)
{
    // Unit and record separators cannot occur in the program's texts.
    return pergunta + QChar(0x1F) + opcoes.join(QChar(0x1E));
}

// Blank lines are skipped but still counted in the error's line number. On failure, the entries
// read before the bad line remain loaded.
bool TRespostasGravadas::Carrega(const QByteArray& texto, QString& erro)
{
    m_gravadas.clear();
    m_porChave.clear();
    m_integridade = false;
    const QList<QByteArray> linhas = texto.split('\n');
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        const QByteArray linha = linhas[n].trimmed();
        if (linha.isEmpty())
            continue;
        QJsonParseError falha{};
        const QJsonDocument doc = QJsonDocument::fromJson(linha, &falha);
        const QJsonObject o = doc.object();
        const QJsonValue pergunta = o.value(QStringLiteral("pergunta"));
        const QJsonValue opcoes = o.value(QStringLiteral("opcoes"));
        const QJsonValue escolha = o.value(QStringLiteral("escolha"));
        if (const QJsonValue integridade = o.value(QStringLiteral("integridade"));
            falha.error == QJsonParseError::NoError && integridade.isBool() && pergunta.isUndefined()) {
            m_integridade = integridade.toBool();
            continue;
        }
        // The choice must be a whole number: 2 passes, while 1.5 is refused because toInt gives 0
        // for it.
        if (falha.error != QJsonParseError::NoError || !doc.isObject() || !pergunta.isString() || !opcoes.isArray() ||
            !escolha.isDouble() || escolha.toDouble() != static_cast<double>(escolha.toInt())) {
            erro = QStringLiteral("linha %1: não é uma pergunta gravada (\"pergunta\", \"opcoes\", \"escolha\")")
                       .arg(n + 1);
            return false;
        }
        QStringList textos;
        for (const auto v : opcoes.toArray())
            textos << v.toString();
        // The size before the append is the position the new entry will take, so the index must be
        // updated first.
        m_porChave[Chave(pergunta.toString(), textos)].push_back(m_gravadas.size());
        m_gravadas.push_back({pergunta.toString(), escolha.toInt(), false});
    }
    return true;
}

std::optional<int> TRespostasGravadas::Resposta(const TQuestao& questao)
{
    const auto it = m_porChave.constFind(Chave(questao.Texto, questao.Opcoes));
    if (it == m_porChave.cend())
        return std::nullopt;
    // Repeated questions are answered in recorded order: with choices 0 and 2, successive calls
    // give 0, 2 and then 0 again.
    size_t escolhida = it->front();
    for (size_t i : *it)
        if (!m_gravadas[i].Usada) {
            escolhida = i;
            break;
        }
    m_gravadas[escolhida].Usada = true;
    return m_gravadas[escolhida].Escolha;
}

QStringList TRespostasGravadas::NaoUsadas() const
{
    QStringList r;
    for (const Gravada& g : m_gravadas)
        if (!g.Usada)
            r << g.Pergunta;
    return r;
}
