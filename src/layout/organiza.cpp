#include "organiza.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "documento/modelo.h"
#include "grafo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "objects/texto.h"

namespace {

// From the surface's edges, and between the groups of a schema.
constexpr int Margem = 20;
constexpr int Separacao = 30;
// The least room left between two nodes when a layout is brought together to fit.
constexpr int SeparacaoMinima = 8;
// Past this many nodes the pairwise search of how far a layout may shrink costs more
// than the layout itself.
constexpr size_t MaximoParaEncolher = 6000;
constexpr size_t MaximoParaMolas = 250;
constexpr size_t MaximoPorGrupo = 1200;

// A relationship's arrow mark lies beside its diamond, outside its bounds.
QRect AreaPropria(TBase* b)
{
    QRect r = b->BoundsRect();
    if (auto* rel = dynamic_cast<TBaseRelacao*>(b); rel && rel->Seta() && rel->Seta()->isVisible())
        r |= rel->Seta()->BoundsRect();
    return r;
}

// Objects that stand on their own: nodes of the graph.
bool EhNo(TBase* b)
{
    if (Eh<TCardinalidade>(b) || Eh<TChildRelacao>(b) || Eh<TCampo>(b) || Eh<TBarraDeAtributos>(b))
        return false;
    if (auto* a = dynamic_cast<TAtributo*>(b))
        return a->Dono() == nullptr;
    return true;
}

// The node a connector's end belongs to: an associative entity's relationship is the
// entity's; attributes hang on their owners and are no node.
TBase* NoDe(TBase* b)
{
    if (!b)
        return nullptr;
    if (auto* c = dynamic_cast<TChildRelacao*>(b))
        return c->EntidadeAssoss();
    return EhNo(b) ? b : nullptr;
}

// Objects whose connectors join others through them: the node goes between the first
// of those others and the rest.
bool EhJuncao(TBase* b)
{
    return Eh<TBaseRelacao>(b) || Eh<TEspecializacao>(b);
}

int LadoDoAtributo(TAtributo* a, TBase* dono)
{
    if (a->Ligacoes().Vazia())
        return 0;
    return static_cast<TLigacao*>(a->Ligacoes().Item(0))->LadoEm(dono);
}

void ColetaAtributos(TBase* dono, std::vector<TAtributo*>& lista)
{
    for (TComponente* c : dono->Atributos())
        if (auto* a = dynamic_cast<TAtributo*>(c)) {
            lista.push_back(a);
            if (a->Barra())
                ColetaAtributos(a->Barra(), lista);
        }
}

QRect AreaDaSubarvore(TAtributo* a)
{
    std::vector<TAtributo*> subs;
    if (a->Barra())
        ColetaAtributos(a->Barra(), subs);
    QRect r = a->BoundsRect();
    if (a->Barra() && !subs.empty())
        r |= a->Barra()->BoundsRect();
    for (TAtributo* s : subs) {
        r |= s->BoundsRect();
        if (s->Barra() && !s->Barra()->Atributos().Vazia())
            r |= s->Barra()->BoundsRect();
    }
    return r;
}

// Every place the owner's attributes can take once arranged round it, wherever its
// other connectors fall on its sides: an attribute beside the owner is centred on its
// connector's point, somewhere along that side; one above or below starts at its
// connector's point, at the height its order gives it (the arrangement's own rules).
QRect AnelDeAtributos(TBase* dono, bool organizado)
{
    QRect anel;
    if (!organizado) {
        for (TComponente* c : dono->Atributos())
            if (auto* a = dynamic_cast<TAtributo*>(c))
                anel |= AreaDaSubarvore(a);
        return anel;
    }
    const QRect ro = dono->BoundsRect();
    int hmax = 16;
    std::array<int, 5> contagem{};
    for (TComponente* c : dono->Atributos())
        if (auto* a = dynamic_cast<TAtributo*>(c)) {
            hmax = std::max(hmax, a->Height());
            const int lado = LadoDoAtributo(a, dono);
            if (lado >= 1 && lado <= 4)
                ++contagem[static_cast<size_t>(lado)];
        }
    const int direita = ro.x() + ro.width(), baixo = ro.y() + ro.height();
    for (TComponente* c : dono->Atributos()) {
        auto* a = dynamic_cast<TAtributo*>(c);
        if (!a)
            continue;
        const QRect sub = AreaDaSubarvore(a).translated(-a->Left(), -a->Top());
        QPoint de(a->Left(), a->Top()), ate = de;
        switch (LadoDoAtributo(a, dono)) {
        case 1:
        case 3: {
            const int x = LadoDoAtributo(a, dono) == 1 ? ro.x() - a->Width() - 35 : direita + 35;
            de = QPoint(x, ro.y() - a->Height() / 2);
            ate = QPoint(x, baixo - a->Height() / 2);
            break;
        }
        case 2:
            de = QPoint(ro.x(), ro.y() - (contagem[2] * hmax + 10));
            ate = QPoint(direita, ro.y() - (hmax + 10));
            break;
        case 4:
            de = QPoint(ro.x(), baixo + hmax + 10);
            ate = QPoint(direita, baixo + contagem[4] * hmax + 10);
            break;
        default: break;
        }
        anel |= sub.translated(de) | sub.translated(ate);
    }
    return anel;
}

struct No {
    TBase* objeto = nullptr;
    // What the node takes on the drawing, in document coordinates.
    QRect area;
    // Moved along with it, by the same amount.
    std::vector<TAtributo*> atributos;
};

// Entities' and associative entities' attributes are arranged round them, before the
// layout (so that the room they take is known) and again after it. A relationship's
// attributes ("Organizar atributos" is not offered for relationships) keep their places
// round it and move along with it.
bool Organizavel(TBase* dono)
{
    return Eh<TBaseEntidade>(dono);
}

void OrganizaTodosOsAtributos(const std::vector<No>& nos)
{
    for (const No& n : nos)
        if (Organizavel(n.objeto) && (!n.objeto->Atributos().Vazia() || Eh<TEntidadeAssoss>(n.objeto)))
            n.objeto->OrganizaAtributos();
}

void MedeNo(No& n)
{
    const bool organizado = Organizavel(n.objeto);
    n.area = AreaPropria(n.objeto) | AnelDeAtributos(n.objeto, organizado);
    if (auto* ea = dynamic_cast<TEntidadeAssoss*>(n.objeto); ea && ea->Relacao())
        n.area |= AnelDeAtributos(ea->Relacao(), organizado);
}

std::vector<No> ColetaNos(TModelo& modelo)
{
    std::vector<No> nos;
    for (TBase* b : modelo.Objetos()) {
        if (!EhNo(b))
            continue;
        No n;
        n.objeto = b;
        ColetaAtributos(b, n.atributos);
        if (auto* ea = dynamic_cast<TEntidadeAssoss*>(b); ea && ea->Relacao())
            ColetaAtributos(ea->Relacao(), n.atributos);
        nos.push_back(std::move(n));
    }
    return nos;
}

// The first of a junction's others: where its graph edges come from.
TBase* Primeiro(TBase* juncao, const std::vector<TBase*>& outros)
{
    if (auto* e = dynamic_cast<TEspecializacao*>(juncao); e && e->EntidadeBase())
        return e->EntidadeBase();
    // A table link goes from the table a foreign key refers to, down to the table that
    // holds the key.
    if (auto* lt = dynamic_cast<TLigaTabela*>(juncao); lt && outros.size() == 2) {
        TTabela* t0 = lt->Tabela(0);
        TTabela* t1 = lt->Tabela(1);
        if (t0 && t1)
            for (TComponente* c : t0->Campos())
                if (auto* f = dynamic_cast<TCampo*>(c); f && f->IsFKey() && f->TabOrigem() == t1->OID())
                    return t1;
    }
    return outros.front();
}

std::vector<arranjo::Aresta> Arestas(TModelo& modelo, const QHash<TBase*, int>& indice)
{
    std::vector<arranjo::Aresta> arestas;
    QSet<QPair<int, int>> vistas;
    auto junta = [&](TBase* a, TBase* b) {
        const int ia = indice.value(a, -1), ib = indice.value(b, -1);
        if (ia < 0 || ib < 0 || ia == ib || vistas.contains({std::min(ia, ib), std::max(ia, ib)}))
            return;
        vistas.insert({std::min(ia, ib), std::max(ia, ib)});
        arestas.push_back({ia, ib});
    };
    for (TBase* b : modelo.Objetos()) {
        if (!EhJuncao(b) || !NoDe(b))
            continue;
        std::vector<TBase*> outros;
        for (TComponente* c : b->Ligacoes()) {
            TBase* o = NoDe(static_cast<TLigacao*>(c)->OutraPonta(b));
            if (o && o != NoDe(b) && std::find(outros.begin(), outros.end(), o) == outros.end())
                outros.push_back(o);
        }
        if (outros.empty())
            continue;
        TBase* primeiro = Primeiro(b, outros);
        junta(primeiro, NoDe(b));
        for (TBase* o : outros)
            if (o != primeiro)
                junta(NoDe(b), o);
    }
    // Connectors between two objects that are no junction (the general connector).
    for (TComponente* c : modelo.Componentes())
        if (auto* l = dynamic_cast<TLigacao*>(c)) {
            TBase* a = l->Origem.Get();
            TBase* b = l->Destino.Get();
            if (a && b && !EhJuncao(a) && !EhJuncao(b))
                junta(NoDe(a), NoDe(b));
        }
    return arestas;
}

QRect Envolvente(const std::vector<QRect>& rs)
{
    QRect r;
    for (const QRect& x : rs)
        r |= x;
    return r;
}

// One group laid out: the top-left corners of its boxes, the group starting at (0, 0).
// Ranks (dot) read best for schemas; when neither direction of ranks fits the surface
// (a long chain of tables), springs (neato) fold the group into the room there is, when
// molas allows them.
std::vector<QPoint> DispoeGrupo(const std::vector<QSize>& caixas, const std::vector<arranjo::Aresta>& arestas,
                                QSize util, bool podeCaber, bool molas, QString& falha)
{
    if (caixas.size() == 1)
        return {QPoint(0, 0)};
    auto excesso = [&](const std::vector<QPoint>& p) {
        std::vector<QRect> rs;
        for (size_t i = 0; i < p.size(); ++i)
            rs.emplace_back(p[i], caixas[i]);
        const QRect e = Envolvente(rs);
        return std::max(double(e.width()) / util.width(), double(e.height()) / util.height());
    };
    // Overlap removal after springs may leave boxes touching or a little over each
    // other: the whole drawn apart until every two keep the least separation.
    auto separa = [&](std::vector<QPoint>& p) {
        std::vector<QRect> rs;
        for (size_t i = 0; i < p.size(); ++i)
            rs.emplace_back(p[i], caixas[i]);
        const double s = arranjo::MenorEscalaSemSobreposicao(rs, SeparacaoMinima);
        if (s <= 1)
            return;
        for (size_t i = 0; i < p.size(); ++i) {
            const QPointF c = QRectF(rs[i]).center() * s;
            p[i] = QPoint(static_cast<int>(std::ceil(c.x() - caixas[i].width() / 2.0)),
                          static_cast<int>(std::ceil(c.y() - caixas[i].height() / 2.0)));
        }
        QPoint menor = p.front();
        for (const QPoint& q : p)
            menor = QPoint(std::min(menor.x(), q.x()), std::min(menor.y(), q.y()));
        for (QPoint& q : p)
            q -= menor;
    };
    std::vector<QPoint> melhor;
    double menor = 0;
    const arranjo::Opcoes tentativas[] = {
        {arranjo::Motor::Dot, false, Separacao},
        {arranjo::Motor::Dot, true, Separacao},
        {arranjo::Motor::Neato, false, Separacao},
    };
    for (const arranjo::Opcoes& o : tentativas) {
        // Springs cost the square of the boxes and more: past a few hundred they take
        // seconds, and a large group that does not fit is cut into pieces instead.
        if (o.motor == arranjo::Motor::Neato && (!molas || caixas.size() > MaximoParaMolas))
            break;
        std::vector<QPoint> p = arranjo::Dispoe(caixas, arestas, o, &falha);
        if (p.empty())
            continue;
        separa(p);
        const double e = excesso(p);
        if (melhor.empty() || e < menor) {
            melhor = std::move(p);
            menor = e;
        }
        // A schema too large for the surface whatever its layout: its ranks as they fall.
        if (menor <= 1 || !podeCaber)
            break;
    }
    return melhor;
}

bool Cabe(const std::vector<QRect>& caixas, QSize util)
{
    const QRect e = Envolvente(caixas);
    return e.width() <= util.width() && e.height() <= util.height();
}

// Groups laid out one by one and packed in rows: every box's rectangle, the whole from
// (0, 0); empty when Graphviz failed.
std::vector<QRect> DispoeGrupos(const std::vector<QSize>& tamanhos, const std::vector<arranjo::Aresta>& arestas,
                                const std::vector<std::vector<int>>& grupos, QSize util, bool podeCaber, bool molas,
                                QString& falha)
{
    std::vector<int> grupoDe(tamanhos.size()), lugarNoGrupo(tamanhos.size());
    for (size_t g = 0; g < grupos.size(); ++g)
        for (size_t k = 0; k < grupos[g].size(); ++k) {
            grupoDe[static_cast<size_t>(grupos[g][k])] = static_cast<int>(g);
            lugarNoGrupo[static_cast<size_t>(grupos[g][k])] = static_cast<int>(k);
        }
    std::vector<std::vector<arranjo::Aresta>> arestasDoGrupo(grupos.size());
    for (const arranjo::Aresta& a : arestas) {
        const size_t g = static_cast<size_t>(grupoDe[static_cast<size_t>(a.de)]);
        if (grupoDe[static_cast<size_t>(a.para)] == static_cast<int>(g))
            arestasDoGrupo[g].push_back(
                {lugarNoGrupo[static_cast<size_t>(a.de)], lugarNoGrupo[static_cast<size_t>(a.para)]});
    }
    std::vector<QPoint> posicao(tamanhos.size());
    std::vector<QSize> tamanhoDoGrupo;
    double areaTotal = 0;
    int maisLargo = 0;
    for (size_t g = 0; g < grupos.size(); ++g) {
        std::vector<QSize> caixas;
        for (int i : grupos[g])
            caixas.push_back(tamanhos[static_cast<size_t>(i)]);
        const std::vector<QPoint> p = DispoeGrupo(caixas, arestasDoGrupo[g], util, podeCaber, molas, falha);
        if (p.size() != caixas.size())
            return {};
        QRect e;
        for (size_t k = 0; k < p.size(); ++k) {
            posicao[static_cast<size_t>(grupos[g][k])] = p[k];
            e |= QRect(p[k], caixas[k]);
        }
        tamanhoDoGrupo.push_back(e.size());
        areaTotal += double(e.width() + Separacao) * (e.height() + Separacao);
        maisLargo = std::max(maisLargo, e.width());
    }
    // Rows about as long as the surface's proportions ask; longer when they would run
    // past its bottom, up to its whole width.
    const double proporcao = double(util.width()) / util.height();
    int largura = std::max(maisLargo, static_cast<int>(std::sqrt(areaTotal * proporcao)));
    std::vector<QPoint> lugarDoGrupo = arranjo::Empacota(tamanhoDoGrupo, largura, Separacao);
    auto altura = [&](const std::vector<QPoint>& lugares) {
        int h = 0;
        for (size_t g = 0; g < lugares.size(); ++g)
            h = std::max(h, lugares[g].y() + tamanhoDoGrupo[g].height());
        return h;
    };
    if (altura(lugarDoGrupo) > util.height() && largura < util.width()) {
        largura = std::max(maisLargo, util.width());
        lugarDoGrupo = arranjo::Empacota(tamanhoDoGrupo, largura, Separacao);
    }
    std::vector<QRect> caixas(tamanhos.size());
    for (size_t i = 0; i < tamanhos.size(); ++i)
        caixas[i] = QRect(posicao[i] + lugarDoGrupo[static_cast<size_t>(grupoDe[i])], tamanhos[i]);
    return caixas;
}

// Too large for the surface: the boxes' centres brought together as far as the surface
// asks, never so far that two boxes would come nearer than the least separation.
void Encolhe(std::vector<QRect>& caixas, QSize util)
{
    if (Cabe(caixas, util) || caixas.size() > MaximoParaEncolher)
        return;
    const std::vector<QRect> antes = caixas;
    auto encolhe = [&](double escala) {
        for (size_t i = 0; i < caixas.size(); ++i) {
            const QPointF centro = QRectF(antes[i]).center() * escala;
            caixas[i].moveTopLeft(QPoint(static_cast<int>(std::floor(centro.x() - antes[i].width() / 2.0)),
                                         static_cast<int>(std::floor(centro.y() - antes[i].height() / 2.0))));
        }
        return Cabe(caixas, util);
    };
    const double menor = std::min(1.0, arranjo::MenorEscalaSemSobreposicao(antes, SeparacaoMinima));
    // The largest factor that fits, searched between the least allowed and none.
    double cabe = menor, naoCabe = 1;
    if (encolhe(menor))
        for (int passo = 0; passo < 24; ++passo) {
            const double meio = (cabe + naoCabe) / 2;
            (encolhe(meio) ? cabe : naoCabe) = meio;
        }
    encolhe(cabe);
}

// Groups of more than `maximo` boxes cut into pieces of at most that many, each piece
// boxes met one after the other walking the group's connections breadth first, so that
// a piece holds boxes near each other in the graph.
std::vector<std::vector<int>> Divide(const std::vector<std::vector<int>>& grupos,
                                     const std::vector<arranjo::Aresta>& arestas, size_t n, size_t maximo)
{
    std::vector<std::vector<int>> vizinhos(n);
    for (const arranjo::Aresta& a : arestas) {
        vizinhos[static_cast<size_t>(a.de)].push_back(a.para);
        vizinhos[static_cast<size_t>(a.para)].push_back(a.de);
    }
    std::vector<std::vector<int>> r;
    std::vector<bool> visto(n, false);
    for (const std::vector<int>& g : grupos) {
        if (g.size() <= maximo) {
            r.push_back(g);
            continue;
        }
        std::vector<int> ordem;
        ordem.reserve(g.size());
        ordem.push_back(g.front());
        visto[static_cast<size_t>(g.front())] = true;
        for (size_t k = 0; k < ordem.size(); ++k)
            for (int v : vizinhos[static_cast<size_t>(ordem[k])])
                if (!visto[static_cast<size_t>(v)]) {
                    visto[static_cast<size_t>(v)] = true;
                    ordem.push_back(v);
                }
        const size_t pedacos = (g.size() + maximo - 1) / maximo;
        const size_t tamanho = (g.size() + pedacos - 1) / pedacos;
        for (size_t k = 0; k < ordem.size(); k += tamanho) {
            std::vector<int> pedaco(ordem.begin() + static_cast<std::ptrdiff_t>(k),
                                    ordem.begin() + static_cast<std::ptrdiff_t>(std::min(k + tamanho, ordem.size())));
            std::sort(pedaco.begin(), pedaco.end());
            r.push_back(std::move(pedaco));
        }
    }
    return r;
}

} // namespace

TResultadoDoArranjo OrganizaEsquema(TModelo& modelo)
{
    TResultadoDoArranjo r;
    // Queued moves would take the rest of a multiple selection along with each object.
    modelo.ProcessaMensagens();
    modelo.LimpaSelecaoMultipla();

    std::vector<No> nos = ColetaNos(modelo);
    r.nos = static_cast<int>(nos.size());
    if (nos.empty()) {
        r.ok = true;
        return r;
    }
    OrganizaTodosOsAtributos(nos);
    // A table's height follows its fields once they are laid out: measured before that,
    // a table filled field by field may still be shorter than it will be.
    for (TTabela* t : modelo.Tabelas())
        t->OrganizaCampos();
    modelo.ProcessaMensagens();
    QHash<TBase*, int> indice;
    for (size_t i = 0; i < nos.size(); ++i) {
        MedeNo(nos[i]);
        indice.insert(nos[i].objeto, static_cast<int>(i));
    }
    const std::vector<arranjo::Aresta> arestas = Arestas(modelo, indice);
    const QSize util(std::max(modelo.Width() - 2 * Margem, 1), std::max(modelo.Height() - 2 * Margem, 1));

    std::vector<QSize> tamanhos;
    double areaDosNos = 0;
    for (const No& n : nos) {
        tamanhos.push_back(n.area.size());
        areaDosNos += double(n.area.width() + Separacao) * (n.area.height() + Separacao);
    }
    // Each connected group on its own, then the groups side by side in rows.
    // Ranking a few thousand boxes in one go takes dot seconds, more than its pieces
    // together: a group that large is laid out in pieces from the start.
    const bool podeCaber = areaDosNos <= double(util.width()) * util.height();
    std::vector<std::vector<int>> grupos =
        Divide(arranjo::Componentes(static_cast<int>(nos.size()), arestas), arestas, nos.size(), MaximoPorGrupo);
    r.grupos = static_cast<int>(grupos.size());
    std::vector<QRect> caixas = DispoeGrupos(tamanhos, arestas, grupos, util, podeCaber, true, r.falha);
    if (caixas.empty())
        return r; // nothing moved yet
    Encolhe(caixas, util);
    // A group whose ranks run past the surface though its boxes would fit it (a long
    // chain, a wide tree): laid out in pieces that follow its connections, packed as
    // groups are. The pieces are ranked only: halving them until they fit folds the group
    // as springs would, and springs on every piece of every halving took seconds.
    if (!Cabe(caixas, util) && podeCaber) {
        size_t maior = 0;
        for (const auto& g : grupos)
            maior = std::max(maior, g.size());
        for (size_t maximo = maior / 2; maximo >= 4; maximo /= 2) {
            const std::vector<std::vector<int>> pedacos = Divide(grupos, arestas, nos.size(), maximo);
            std::vector<QRect> outras = DispoeGrupos(tamanhos, arestas, pedacos, util, podeCaber, false, r.falha);
            if (outras.empty())
                return r;
            Encolhe(outras, util);
            if (Cabe(outras, util)) {
                caixas = std::move(outras);
                break;
            }
        }
    }
    const QRect envolvente = Envolvente(caixas);

    {
        // Every connector is spread once, after all the moves.
        TModelo::DistribuicaoAdiada adiada(modelo);
        const QPoint origem = QPoint(Margem, Margem) - envolvente.topLeft();
        for (size_t i = 0; i < nos.size(); ++i) {
            No& n = nos[i];
            const QPoint destino = caixas[i].topLeft() + origem;
            const QPoint delta = destino - n.area.topLeft();
            if (delta.isNull())
                continue;
            TBase* b = n.objeto;
            b->SetBounds(b->Left() + delta.x(), b->Top() + delta.y(), b->Width(), b->Height());
            for (TAtributo* a : n.atributos)
                a->SetBounds(a->Left() + delta.x(), a->Top() + delta.y(), a->Width(), a->Height());
        }
    }
    OrganizaTodosOsAtributos(nos);
    {
        // The connectors of an object moved before its neighbours were routed to where
        // those stood then: every one routed again with all in place.
        TModelo::DistribuicaoAdiada adiada(modelo);
        for (const No& n : nos)
            modelo.ReorganizaLigacoes(n.objeto);
    }
    modelo.ProcessaMensagens();
    r.area = envolvente.translated(QPoint(Margem, Margem) - envolvente.topLeft());
    r.ok = true;
    return r;
}
