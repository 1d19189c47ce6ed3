#include "att.h"

#include <stdexcept>

#include "io/xmlio.h"

void TAtributoOculto::SetMinCard(int v)
{
    if (v >= 0 && v <= 1)
        m_minCard = v;
}

void TAtributoOculto::SetMaxCard(int v)
{
    if (v >= 1 && v <= 21)
        m_maxCard = v;
}

QString TAtributoOculto::TextoCardinalidade() const
{
    if (m_maxCard == 0)
        return QString();
    return QStringLiteral("(%1,%2)")
        .arg(m_minCard)
        .arg(m_maxCard < 21 ? QString::number(m_maxCard) : QStringLiteral("n"));
}

namespace {
std::unique_ptr<TAtributoOculto> NovoOculto(const QString& nome, const QString& tipo, int minCard, int maxCard,
                                            bool identificador, QPoint posicao)
{
    auto h = std::make_unique<TAtributoOculto>();
    h->Nome = nome;
    h->Tipo = tipo;
    h->SetMinCard(minCard);
    h->SetMaxCard(maxCard);
    h->Identificador = identificador;
    h->Posicao = posicao;
    return h;
}

void DefineConjuntoArvore(TAtributoOculto* h, TConjPAtt* c)
{
    h->Conjunto = c;
    for (int i = 0; i < h->QtdFilhos(); ++i)
        DefineConjuntoArvore(h->Filho(i), c);
}
} // namespace

TAtributoOculto* TAtributoOculto::AdicionaFilho(const QString& nome, const QString& tipo, int minCard, int maxCard,
                                                bool identificador, QPoint posicao)
{
    auto h = NovoOculto(nome, tipo, minCard, maxCard, identificador, posicao);
    h->Pai = this;
    h->Conjunto = Conjunto;
    m_filhos.push_back(std::move(h));
    return m_filhos.back().get();
}

TAtributoOculto* TAtributoOculto::Filho(int i) const
{
    return i >= 0 && i < QtdFilhos() ? m_filhos[static_cast<size_t>(i)].get() : nullptr;
}

std::vector<std::unique_ptr<TAtributoOculto>> TAtributoOculto::RetiraFilhos()
{
    auto filhos = std::move(m_filhos);
    m_filhos.clear();
    for (auto& f : filhos)
        f->Pai = nullptr;
    return filhos;
}

TAtributoOculto* TConjPAtt::Adiciona(const QString& nome, const QString& tipo, int minCard, int maxCard,
                                     bool identificador, QPoint posicao)
{
    auto h = NovoOculto(nome, tipo, minCard, maxCard, identificador, posicao);
    h->Conjunto = this;
    m_itens.push_back(std::move(h));
    return m_itens.back().get();
}

void TConjPAtt::AdotaItens(std::vector<std::unique_ptr<TAtributoOculto>> itens)
{
    for (auto& h : itens) {
        h->Pai = nullptr;
        DefineConjuntoArvore(h.get(), this);
        m_itens.push_back(std::move(h));
    }
}

std::vector<std::unique_ptr<TAtributoOculto>> TConjPAtt::RetiraItens()
{
    auto itens = std::move(m_itens);
    m_itens.clear();
    return itens;
}

bool TConjPAtt::Remove(TAtributoOculto* item)
{
    for (auto it = m_itens.begin(); it != m_itens.end(); ++it)
        if (it->get() == item) {
            m_itens.erase(it);
            return true;
        }
    return false;
}

TAtributoOculto* TConjPAtt::Item(int i) const
{
    return i >= 0 && i < Count() ? m_itens[static_cast<size_t>(i)].get() : nullptr;
}

void TConjPAtt::DefineConjunto()
{
    for (auto& h : m_itens)
        DefineConjuntoArvore(h.get(), this);
}

namespace {
void Linhas(const TAtributoOculto* h, int nivel, QStringList& saida)
{
    saida << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|")
                 .arg(nivel)
                 .arg(h->Posicao.x())
                 .arg(h->Posicao.y())
                 .arg(h->MaxCard())
                 .arg(h->MinCard())
                 .arg(h->Identificador ? QStringLiteral("-1") : QStringLiteral("0"))
                 .arg(h->Tipo, h->Nome);
    for (int i = 0; i < h->QtdFilhos(); ++i)
        Linhas(h->Filho(i), nivel + 1, saida);
}

struct LinhaOculta {
    int nivel = 0, x = 0, y = 0, maxCard = 0, minCard = 0;
    bool identificador = false;
    QString tipo, nome;
};

LinhaOculta Analisa(const QString& linha)
{
    const QStringList campos = linha.split(u'|');
    // Eight fields, each followed by "|": nine pieces, the last empty. A "|" inside a
    // type or name is not escaped, so the name takes whatever stands between the type
    // and the final "|".
    if (campos.size() < 9 || !campos.last().isEmpty())
        throw std::runtime_error("linha de atributo oculto malformada");
    LinhaOculta l;
    bool ok[6];
    l.nivel = campos[0].toInt(&ok[0]);
    l.x = campos[1].toInt(&ok[1]);
    l.y = campos[2].toInt(&ok[2]);
    l.maxCard = campos[3].toInt(&ok[3]);
    l.minCard = campos[4].toInt(&ok[4]);
    l.identificador = xmlio::LeBooleano(campos[5], &ok[5]);
    for (bool b : ok)
        if (!b)
            throw std::runtime_error("linha de atributo oculto malformada");
    l.tipo = campos[6];
    l.nome = campos.mid(7, campos.size() - 8).join(u'|');
    return l;
}

void AplicaMaxCard(TAtributoOculto* h, int maxCard)
{
    if (maxCard == 0)
        h->SetNaoMultivalorado();
    else
        h->SetMaxCard(maxCard);
}

int NivelDe(const QString& linha)
{
    bool ok = false;
    const int n = linha.section(u'|', 0, 0).toInt(&ok);
    if (!ok)
        throw std::runtime_error("linha de atributo oculto malformada");
    return n;
}

// Reads the lines that belong below pai at the given level.
void LeNivel(QStringList& linhas, TAtributoOculto* pai, int nivel)
{
    TAtributoOculto* ultimo = nullptr;
    while (!linhas.isEmpty()) {
        const int n = NivelDe(linhas.first());
        if (n < nivel)
            return;
        if (n == nivel) {
            const LinhaOculta l = Analisa(linhas.takeFirst());
            ultimo = pai->AdicionaFilho(l.nome, l.tipo, l.minCard, 1, l.identificador, QPoint(l.x, l.y));
            AplicaMaxCard(ultimo, l.maxCard);
        } else {
            if (!ultimo)
                throw std::runtime_error("atributo oculto sem atributo pai");
            LeNivel(linhas, ultimo, n);
        }
    }
}
} // namespace

QString TConjPAtt::TextoOcultos() const
{
    QStringList linhas;
    for (const auto& h : m_itens)
        Linhas(h.get(), 0, linhas);
    return linhas.join(QStringLiteral("\r\n"));
}

void TConjPAtt::ReconstroiDoTexto()
{
    if (TextoGuardado.isEmpty())
        return;
    QStringList linhas = TextoGuardado.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    TextoGuardado.clear();
    TAtributoOculto* ultimo = nullptr;
    while (!linhas.isEmpty()) {
        const int n = NivelDe(linhas.first());
        if (n == 0) {
            const LinhaOculta l = Analisa(linhas.takeFirst());
            ultimo = Adiciona(l.nome, l.tipo, l.minCard, 1, l.identificador, QPoint(l.x, l.y));
            AplicaMaxCard(ultimo, l.maxCard);
        } else if (n > 0 && ultimo) {
            LeNivel(linhas, ultimo, n);
        } else {
            throw std::runtime_error("atributo oculto sem atributo pai");
        }
    }
}

namespace {
void AdicionaFolhas(TAtributoOculto* h, std::vector<TAtributoOculto*>& lista)
{
    if (lista.size() > 50)
        return;
    const int r = (h->TabelaPropria || h->MaxCard() == 0) ? 1 : (h->MaxCard() == 21 ? 5 : h->MaxCard());
    for (int k = 0; k < r; ++k) {
        if (h->Composto()) {
            for (int i = 0; i < h->QtdFilhos(); ++i)
                AdicionaFolhas(h->Filho(i), lista);
        } else {
            lista.push_back(h);
        }
    }
}
} // namespace

void TConjPAtt::FolhasExpandidas(std::vector<TAtributoOculto*>& lista) const
{
    for (const auto& h : m_itens)
        AdicionaFolhas(h.get(), lista);
}
