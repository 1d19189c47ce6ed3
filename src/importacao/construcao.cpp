#include "construcao.h"

#include "organiza.h"

#include <QFontMetrics>
#include <QHash>
#include <QSet>

#include "codigos.h"
#include "ddl.h"
#include "documento/modelo.h"
#include "objects/ligacao.h"
#include "objects/tabela.h"
#include "template/template.h"
#include "tipos.h"

namespace importacao {

namespace {

constexpr int Margem = 20;
// Between tables: room for the links' junctions and labels.
constexpr int EspacoX = 60, EspacoY = 60;
// A table as wide as its longest field shows whole, within these.
constexpr int LarguraMaxima = 400;

QSet<QString> Conjunto(const QStringList& l)
{
    return QSet<QString>(l.cbegin(), l.cend());
}

// While a document is filled through its tools, as a conversion fills it: a change of
// tool leaves the cursor of every object made so far alone, the objects join the scene
// at the end, and the counts are made once (each of these, per object, made an import
// of a thousand tables quadratic).
class TEnchimento {
public:
    explicit TEnchimento(TModelo& m) : m_m(m)
    {
        m_m.Convertendo = true;
        m_m.AdiaCena(true);
    }
    ~TEnchimento()
    {
        m_m.AdiaCena(false);
        m_m.Convertendo = false;
        m_m.DefinirFerramenta(Ferramenta::Nenhuma);
        m_m.AtualizaQuantidades();
    }
    TEnchimento(const TEnchimento&) = delete;
    TEnchimento& operator=(const TEnchimento&) = delete;

private:
    TModelo& m_m;
};

class TConstrutor {
public:
    TConstrutor(const TDescricao& d, TModelo& m) : m_d(d), m_m(m), m_tipos(m.Template()), m_nomes(m.Template())
    {
        m_notas = d.Notas;
    }

    std::vector<TNota> Constroi()
    {
        TEnchimento enchendo(m_m);
        std::vector<TTabela*> tabelas;
        tabelas.reserve(m_d.Tabelas.size());
        for (const TTabelaLida& lida : m_d.Tabelas)
            tabelas.push_back(Tabela(lida));
        DispoeTabelas(m_m, tabelas);
        for (size_t i = 0; i < tabelas.size(); ++i)
            for (const TReferencia& r : m_d.Tabelas[i].Referencias)
                Referencia(m_d.Tabelas[i], tabelas[i], r);
        m_m.ProcessaMensagens();
        for (const TNota& n : m_notas)
            m_m.RegistraLog(n.Linha(), false, false);
        return m_notas;
    }

private:
    void Nota(const QString& texto) { m_notas.push_back({QString(), texto}); }

    TTabela* Tabela(const TTabelaLida& lida)
    {
        m_m.DefinirFerramenta(Ferramenta::Tabela);
        m_m.DefinePontoClique(QPoint(Margem, Margem));
        auto* t = dynamic_cast<TTabela*>(m_m.CriaObjeto());
        m_m.DefinirFerramenta(Ferramenta::Nenhuma);
        if (!t)
            throw std::runtime_error("tabela não criada");
        t->SetNome(lida.Nome);
        m_tabelas.insert(lida.Nome, {t, &lida});
        const QSet<QString> chave = Conjunto(lida.Chave);
        QSet<QString> unicas; // columns that are unique alone
        QStringList complemento;
        for (const QStringList& u : lida.Unicas) {
            if (u.size() == 1)
                unicas.insert(u[0]);
            else if (Conjunto(u) != chave)
                complemento << QStringLiteral("UNIQUE (") + m_nomes.Lista(u) + u')';
        }
        complemento << lida.Restricoes;
        t->SetComplemento(complemento.join(QStringLiteral(", ")));
        QSet<QString> colunas;
        t->AdiaDisposicao();
        for (const TColuna& c : lida.Colunas) {
            colunas.insert(c.Nome);
            auto* f = new TCampo(&m_m);
            f->SetNome(c.Nome);
            f->SetTipo(Tipo(c.Tipo));
            const bool ehChave = chave.contains(c.Nome);
            f->SetIsKey(ehChave);
            QStringList partes;
            // A key is never null: the engines say so of its columns, or not (SQLite).
            if (!c.Nula && !ehChave)
                partes << QStringLiteral("NOT NULL");
            if (unicas.contains(c.Nome) && !(ehChave && lida.Chave.size() == 1))
                partes << QStringLiteral("UNIQUE");
            if (!c.Padrao.isEmpty())
                partes << QStringLiteral("DEFAULT ") + c.Padrao;
            partes << c.Outros;
            if (!partes.isEmpty())
                f->SetComplemento(m_tipos.Complemento(partes.join(u' ')));
            t->AdicionaCampo(f);
        }
        t->RetomaDisposicao();
        for (const QString& k : lida.Chave)
            if (!colunas.contains(k))
                Nota(QStringLiteral("Tabela \"%1\": a coluna \"%2\" da chave primária não existe.").arg(lida.Nome, k));
        AjustaLargura(t);
        return t;
    }

    // The abstract type; an engine type no item writes stays as it is, and the schema's
    // template gets an item that writes it as it is: the script and the schema check
    // then know it for the engine's own.
    QString Tipo(const QString& doMotor)
    {
        const QString t = m_tipos.Tipo(doMotor);
        TMngTemplate& tpl = m_m.Template();
        if (!t.isEmpty() && !tpl.LocalizaItem(t, grupos::Tipos) && !tpl.ItemDaForma(grupos::Tipos, t))
            tpl.NovoItem(t, t, grupos::Tipos)->Estatus = EITNormal;
        return t;
    }

    // Wide enough for the longest "name: type" of its fields and for its title.
    static void AjustaLargura(TTabela* t)
    {
        const QFontMetrics ft(t->Font().QFontFor());
        int largura = ft.horizontalAdvance(t->Nome()) + 12;
        for (TComponente* c : t->Campos()) {
            auto* f = static_cast<TCampo*>(c);
            const QFontMetrics fm(f->Font().QFontFor());
            largura = qMax(largura, 22 + fm.horizontalAdvance(f->Nome() + QStringLiteral(": ") + f->TipoProprio()) +
                                        fm.horizontalAdvance(QStringLiteral("***")) + 8);
        }
        largura = qBound(t->Width(), largura, LarguraMaxima);
        if (largura != t->Width())
            t->SetBounds(t->Left(), t->Top(), largura, t->Height());
    }

    static TCampo* Campo(TTabela* t, const QString& nome)
    {
        for (TComponente* c : t->Campos())
            if (auto* f = static_cast<TCampo*>(c); f->Nome() == nome && !f->ApenasSeparador())
                return f;
        return nullptr;
    }

    void Referencia(const TTabelaLida& lida, TTabela* t, const TReferencia& r)
    {
        const QString qual = QStringLiteral("Tabela \"%1\": a chave estrangeira %2(%3) para \"%4\"")
                                 .arg(lida.Nome, r.Nome.isEmpty() ? QString() : u'"' + r.Nome + QStringLiteral("\" "),
                                      r.Colunas.join(QStringLiteral(", ")), r.Tabela);
        const auto alvo = m_tabelas.constFind(r.Tabela);
        if (alvo == m_tabelas.cend()) {
            Nota(qual + QStringLiteral(" não foi importada: a tabela de origem não está entre as importadas."));
            return;
        }
        TTabela* origem = alvo->first;
        const TTabelaLida& lidaOrigem = *alvo->second;
        const QStringList referenciadas = r.Referenciadas.isEmpty() ? lidaOrigem.Chave : r.Referenciadas;
        // The model's foreign key takes the origin's primary key, field for field.
        if (referenciadas.size() != r.Colunas.size() || Conjunto(referenciadas) != Conjunto(lidaOrigem.Chave) ||
            lidaOrigem.Chave.isEmpty()) {
            Nota(qual + QStringLiteral(" não foi importada: não aponta para a chave primária da tabela de origem."));
            return;
        }
        std::vector<std::pair<TCampo*, TCampo*>> pares;
        for (qsizetype i = 0; i < r.Colunas.size(); ++i) {
            TCampo* f = Campo(t, r.Colunas[i]);
            TCampo* o = Campo(origem, referenciadas[i]);
            if (!f || !o) {
                Nota(qual + QStringLiteral(" não foi importada: a coluna \"%1\" não existe.")
                                .arg(f ? referenciadas[i] : r.Colunas[i]));
                return;
            }
            if (f->IsFKey()) {
                Nota(qual + QStringLiteral(" não foi importada: o campo \"%1\" já é chave estrangeira de outra "
                                           "referência (um campo tem uma só origem).")
                                .arg(f->Nome()));
                return;
            }
            pares.emplace_back(f, o);
        }
        bool nula = false;
        for (const auto& par : pares) {
            TCampo* f = par.first;
            f->SetIsFKey(true);
            f->SetTabOrigem(origem->OID());
            f->SetCampoOrigem(par.second->OID());
            f->SetddlOnUpdate(r.AoAtualizar);
            f->SetddlOnDelete(r.AoExcluir);
            const auto c = std::find_if(lida.Colunas.cbegin(), lida.Colunas.cend(),
                                        [f](const TColuna& x) { return x.Nome == f->Nome(); });
            nula = nula || (c != lida.Colunas.cend() && c->Nula && !f->IsKey());
        }
        // A link joins two tables, once: a reference to the table itself, or a second
        // one between the same two, has the link already there or none.
        if (origem == t || JaLigadas(origem, t))
            return;
        const QSet<QString> colunas = Conjunto(r.Colunas);
        bool unica = colunas == Conjunto(lida.Chave);
        for (const QStringList& u : lida.Unicas)
            unica = unica || Conjunto(u) == colunas;
        // Each row of the table takes one row of the origin, or none when its key may be
        // null; a row of the origin is taken by many, or by one when the key is unique.
        Liga(origem, t, nula ? Cardinalidade::ZeroUm : Cardinalidade::UmUm,
             unica ? Cardinalidade::ZeroUm : Cardinalidade::ZeroN);
    }

    static bool JaLigadas(TTabela* a, TTabela* b)
    {
        for (TComponente* c : a->Ligacoes()) {
            auto* l = dynamic_cast<TLigaTabela*>(static_cast<TLigacao*>(c)->Origem.Get());
            if (l && (l->Tabela(0) == b || l->Tabela(1) == b))
                return true;
        }
        return false;
    }

    void Liga(TTabela* a, TTabela* b, int cardA, int cardB)
    {
        m_m.DefinirFerramenta(Ferramenta::LigaTabela);
        m_m.PrimeiroObjeto = a;
        m_m.SegundoObjeto = b;
        const QPoint clique((a->Left() + a->Width() + b->Left()) / 2, (a->Top() + a->Height() + b->Top()) / 2);
        m_m.DefinePontoClique(clique);
        auto* l = dynamic_cast<TLigaTabela*>(m_m.CriaObjeto());
        m_m.DefinirFerramenta(Ferramenta::Nenhuma);
        if (!l)
            return;
        // The tool keeps what it makes inside the drawing's 4000 x 2000; the tables may
        // lie beyond it, and the junction belongs between them.
        const QPoint meio = clique - QPoint(l->Width() / 2, l->Height() / 2);
        if (QPoint(l->Left(), l->Top()) != meio)
            l->SetBounds(meio.x(), meio.y(), l->Width(), l->Height());
        const int codigos[2] = {cardA, cardB};
        for (int i = 0; i < 2 && i < l->Ligacoes().Count(); ++i)
            if (TCardinalidade* r = static_cast<TLigacao*>(l->Ligacoes().Item(i))->Rotulo()) {
                r->DefineCardinalidade(codigos[i]);
                if (codigos[i] == r->Cardinalidade())
                    m_m.Envia(TModelo::MsgCardinalidadeMuitos, r);
            }
    }

    const TDescricao& m_d;
    TModelo& m_m;
    TTiposAoContrario m_tipos;
    TNomesSQL m_nomes;
    std::vector<TNota> m_notas;
    QHash<QString, std::pair<TTabela*, const TTabelaLida*>> m_tabelas;
};

} // namespace

std::vector<TNota> ConstroiEsquema(const TDescricao& d, TModelo& m, bool organiza)
{
    std::vector<TNota> notas = TConstrutor(d, m).Constroi();
    if (organiza && !d.Tabelas.empty()) {
        const TResultadoDoArranjo arranjo = OrganizaEsquema(m);
        if (!arranjo.ok) {
            // The rows stay: nothing overlaps there either.
            notas.push_back({QString(), QStringLiteral("Organização automática não feita: ") + arranjo.falha});
            m.RegistraLog(notas.back().Linha(), false, false);
        }
    }
    return notas;
}

void DispoeTabelas(TModelo& m, const std::vector<TTabela*>& tabelas)
{
    int x = Margem, y = Margem, alturaDaLinha = 0;
    for (TTabela* t : tabelas) {
        if (x > Margem && x + t->Width() > m.Width() - Margem) {
            x = Margem;
            y += alturaDaLinha + EspacoY;
            alturaDaLinha = 0;
        }
        t->SetBounds(x, y, t->Width(), t->Height());
        x += t->Width() + EspacoX;
        alturaDaLinha = qMax(alturaDaLinha, t->Height());
    }
}

} // namespace importacao
