#include "att.h"

#include <stdexcept>

#include "io/xmlio.h"
#include "limites.h"

TAtributoOculto::~TAtributoOculto()
{
    std::vector<std::unique_ptr<TAtributoOculto>> pendentes = std::move(m_filhos);
    while (!pendentes.empty()) {
        std::unique_ptr<TAtributoOculto> h = std::move(pendentes.back());
        pendentes.pop_back();
        for (auto& f : h->m_filhos)
            pendentes.push_back(std::move(f));
        h->m_filhos.clear();
    }
}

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
    return QStringLiteral("(%1,%2)").arg(m_minCard).arg(m_maxCard < 21 ? QString::number(m_maxCard)
                                                                       : QStringLiteral("n"));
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

void TAtributoOculto::AdotaFilhos(std::vector<std::unique_ptr<TAtributoOculto>> filhos)
{
    for (auto& f : filhos) {
        f->Pai = this;
        DefineConjuntoArvore(f.get(), Conjunto);
        m_filhos.push_back(std::move(f));
    }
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
    if (!Contem(item))
        return false;
    auto& lista = item->Pai ? item->Pai->m_filhos : m_itens;
    for (auto it = lista.begin(); it != lista.end(); ++it)
        if (it->get() == item) {
            lista.erase(it);
            return true;
        }
    return false;
}

bool TConjPAtt::Contem(const TAtributoOculto* item) const
{
    // Only compares addresses: the item may be one already destroyed (a page's stale
    // node), so it is never read before it is found. No recursion, however deep.
    if (!item)
        return false;
    std::vector<const TAtributoOculto*> pilha;
    for (const auto& h : m_itens)
        pilha.push_back(h.get());
    while (!pilha.empty()) {
        const TAtributoOculto* h = pilha.back();
        pilha.pop_back();
        if (h == item)
            return true;
        for (const auto& f : h->m_filhos)
            pilha.push_back(f.get());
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
// The text form. A line is
//     level|X|Y|MaxCard|MinCard|Identificador|Tipo|Nome|
// with Tipo and Nome as they are. Such a line cannot carry a line break (lines are
// separated by CR LF) nor a "|" in Tipo (the fields are split at "|"), so a line whose
// Tipo or Nome holds CR, LF or "|" is written escaped instead: its level field starts
// with "\", and in its Tipo and Nome "\" stands for "\\", CR for "\r", LF for "\n" and
// "|" for "\p". Files written before the escaped form always begin a line with the
// decimal level, never with "\", so every line of theirs is read the plain way, as it
// always was (a "\" inside their texts is an ordinary character). Lines with neither
// character are still written plain, byte for byte as before.
constexpr QChar Escape = u'\\';

bool PrecisaEscape(const QString& t)
{
    return t.contains(u'\r') || t.contains(u'\n') || t.contains(u'|');
}

QString Escapa(const QString& t)
{
    QString r;
    r.reserve(t.size());
    for (const QChar c : t) {
        if (c == Escape)
            r += QStringLiteral("\\\\");
        else if (c == u'\r')
            r += QStringLiteral("\\r");
        else if (c == u'\n')
            r += QStringLiteral("\\n");
        else if (c == u'|')
            r += QStringLiteral("\\p");
        else
            r += c;
    }
    return r;
}

QString Desescapa(const QString& t)
{
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != Escape) {
            r += t[i];
            continue;
        }
        if (++i == t.size())
            throw std::runtime_error("linha de atributo oculto malformada");
        switch (t[i].unicode()) {
        case '\\': r += Escape; break;
        case 'r': r += u'\r'; break;
        case 'n': r += u'\n'; break;
        case 'p': r += u'|'; break;
        default: throw std::runtime_error("linha de atributo oculto malformada");
        }
    }
    return r;
}

QString Linha(const TAtributoOculto* h, int nivel)
{
    const bool escapada = PrecisaEscape(h->Tipo) || PrecisaEscape(h->Nome);
    return QStringLiteral("%1%2|%3|%4|%5|%6|%7|%8|%9|")
        .arg(escapada ? QString(Escape) : QString())
        .arg(nivel)
        .arg(h->Posicao.x())
        .arg(h->Posicao.y())
        .arg(h->MaxCard())
        .arg(h->MinCard())
        .arg(h->Identificador ? QStringLiteral("-1") : QStringLiteral("0"))
        .arg(escapada ? Escapa(h->Tipo) : h->Tipo, escapada ? Escapa(h->Nome) : h->Nome);
}

struct LinhaOculta {
    int nivel = 0, x = 0, y = 0, maxCard = 0, minCard = 0;
    bool identificador = false;
    QString tipo, nome;
};

[[noreturn]] void Malformada()
{
    throw std::runtime_error("linha de atributo oculto malformada");
}

int NivelDe(const QString& linha)
{
    QString campo = linha.section(u'|', 0, 0);
    if (campo.startsWith(Escape))
        campo.remove(0, 1);
    bool ok = false;
    const int n = campo.toInt(&ok);
    if (!ok)
        Malformada();
    return n;
}

LinhaOculta Analisa(const QString& linha)
{
    const QStringList campos = linha.split(u'|');
    // Eight fields, each followed by "|": nine pieces, the last empty.
    if (campos.size() < 9 || !campos.last().isEmpty())
        Malformada();
    const bool escapada = campos[0].startsWith(Escape);
    if (escapada && campos.size() != 9)
        Malformada();
    LinhaOculta l;
    bool ok[5];
    l.nivel = NivelDe(linha);
    l.x = campos[1].toInt(&ok[0]);
    l.y = campos[2].toInt(&ok[1]);
    l.maxCard = campos[3].toInt(&ok[2]);
    l.minCard = campos[4].toInt(&ok[3]);
    l.identificador = xmlio::LeBooleano(campos[5], &ok[4]);
    for (bool b : ok)
        if (!b)
            Malformada();
    if (escapada) {
        l.tipo = Desescapa(campos[6]);
        l.nome = Desescapa(campos[7]);
    } else {
        // The plain form: a "|" inside the name was never escaped, so the name takes
        // whatever stands between the type and the final "|".
        l.tipo = campos[6];
        l.nome = campos.mid(7, campos.size() - 8).join(u'|');
    }
    return l;
}

} // namespace

QString TConjPAtt::TextoOcultos() const
{
    // Depth first without recursion: each attribute, then its sub-attributes.
    QStringList linhas;
    std::vector<std::pair<const TAtributoOculto*, int>> pilha;
    for (auto it = m_itens.rbegin(); it != m_itens.rend(); ++it)
        pilha.emplace_back(it->get(), 0);
    while (!pilha.empty()) {
        const auto [h, nivel] = pilha.back();
        pilha.pop_back();
        linhas << Linha(h, nivel);
        for (int i = h->QtdFilhos() - 1; i >= 0; --i)
            pilha.emplace_back(h->Filho(i), nivel + 1);
    }
    return linhas.join(QStringLiteral("\r\n"));
}

void TConjPAtt::ReconstroiDoTexto()
{
    if (TextoGuardado.isEmpty())
        return;
    QStringList linhas = TextoGuardado.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    TextoGuardado.clear();
    // The levels open above the current line: each with the attribute its lines go
    // under (none for the top level) and the last attribute read at it. A line of a
    // deeper level goes under that last attribute; one of a shallower level closes
    // the levels below it. A level may skip numbers, as it always could.
    struct Nivel {
        int nivel;
        TAtributoOculto* pai;
        TAtributoOculto* ultimo;
    };
    std::vector<Nivel> niveis{{0, nullptr, nullptr}};
    for (const QString& texto : linhas) {
        const int n = NivelDe(texto);
        if (n < 0)
            throw std::runtime_error("atributo oculto sem atributo pai");
        if (n >= limites::Aninhamento)
            throw std::runtime_error("atributos ocultos aninhados demais");
        while (n < niveis.back().nivel)
            niveis.pop_back();
        if (n > niveis.back().nivel) {
            if (!niveis.back().ultimo)
                throw std::runtime_error("atributo oculto sem atributo pai");
            niveis.push_back({n, niveis.back().ultimo, nullptr});
        }
        const LinhaOculta l = Analisa(texto);
        Nivel& atual = niveis.back();
        // A new hidden attribute is single-valued: a maximum of 0, or one outside
        // 1..21, leaves it so.
        atual.ultimo = atual.pai ? atual.pai->AdicionaFilho(l.nome, l.tipo, l.minCard, l.maxCard, l.identificador,
                                                            QPoint(l.x, l.y))
                                 : Adiciona(l.nome, l.tipo, l.minCard, l.maxCard, l.identificador, QPoint(l.x, l.y));
    }
}

namespace {
TNoOculto Subarvore(TAtributoOculto* h)
{
    TNoOculto no{h->Nome, TNoOculto::ImagemAtributo, h, {}};
    TNoOculto propriedades{QStringLiteral("Propriedades"), TNoOculto::ImagemGrupo, nullptr, {}};
    auto propriedade = [&](const QString& texto) {
        propriedades.Filhos.push_back({texto, TNoOculto::ImagemPropriedade, nullptr, {}});
    };
    if (h->MaxCard() > 0)
        propriedade(QStringLiteral("Cardinalidade: ") + h->TextoCardinalidade());
    propriedade(QStringLiteral("Identificador: ") + (h->Identificador ? QStringLiteral("Sim") : QStringLiteral("Não")));
    propriedade(QStringLiteral("Tipo: ") + h->Tipo);
    no.Filhos.push_back(std::move(propriedades));
    if (h->Composto()) {
        TNoOculto atributos{QStringLiteral("Atributos"), TNoOculto::ImagemGrupo, nullptr, {}};
        for (int i = 0; i < h->QtdFilhos(); ++i)
            atributos.Filhos.push_back(Subarvore(h->Filho(i)));
        no.Filhos.push_back(std::move(atributos));
    }
    return no;
}
} // namespace

void TConjPAtt::MostraNaArvore(TNoOculto& no) const
{
    if (Vazio())
        return;
    TNoOculto atributos{QStringLiteral("Atributos:"), TNoOculto::ImagemGrupo, nullptr, {}};
    for (const auto& h : m_itens)
        atributos.Filhos.push_back(Subarvore(h.get()));
    no.Filhos.insert(no.Filhos.begin(), std::move(atributos));
}

TAtributoOculto* TConjPAtt::BuscaPorNo(const TNoOculto* no) const
{
    return no && Contem(no->Oculto) ? no->Oculto : nullptr;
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
