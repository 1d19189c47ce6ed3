// What a conceptual schema holds that its conversion cannot turn into sound tables, told
// before the user converts, each problem naming its object and the rule it breaks.

#include <QHash>
#include <QSet>
#include <algorithm>
#include <unordered_map>

#include "ddl.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "verifica.h"

namespace {

// Walks the model's objects once, judging generalisations, relationships and attributes on the
// spot while noting which entities they touch, then judges the entities from those notes. The sets
// and the base map are filled by the first pass and read by the later ones, so an instance serves
// for a single run.
class VerificadorConceitual {
public:
    explicit VerificadorConceitual(TModelo& m) : m_modelo(m) {}

    std::vector<TProblema> Executa()
    {
        std::vector<TEntidade*> entidades;
        std::vector<TBase*> nomeados; // what becomes a table of its name
        for (TBase* o : m_modelo.Objetos()) {
            if (auto* e = dynamic_cast<TEntidade*>(o))
                entidades.push_back(e);
            if (auto* s = dynamic_cast<TEspecializacao*>(o))
                Generalizacao(s);
            else if (auto* r = dynamic_cast<TMaxRelacao*>(o))
                Relacao(r);
            else if (auto* a = dynamic_cast<TAtributo*>(o))
                Atributo(a);
            // Tested apart from the chain above, since an object handled there may also give a
            // table its name. Blank names stay out, or unnamed objects would be told as repeats of
            // one another.
            if ((Eh<TBaseEntidade>(o) || Eh<TRelacao>(o) || Eh<TAutoRelacao>(o)) && !o->Nome().trimmed().isEmpty())
                nomeados.push_back(o);
        }
        // Entities wait until the whole list has been walked: a relationship or generalisation may
        // come after the entity it joins, which would otherwise be told as isolated.
        for (TEntidade* e : entidades)
            Entidade(e);
        NomesRepetidos(nomeados);
        Ciclos(entidades);
        // A member is not moved implicitly on return; without std::move the list would be copied.
        // It leaves m_problemas spent.
        return std::move(m_problemas);
    }

private:
    void Adiciona(TProblema::Gravidade g, TBase* alvo, const QString& texto)
    {
        // An attribute's name alone may exist under many owners, so its immediate owner goes in
        // front: "Cliente.nome". In a composite attribute that owner is the composite, not the
        // entity.
        QString nome = alvo->Nome();
        if (auto* a = dynamic_cast<TAtributo*>(alvo); a && a->Dono())
            nome = a->Dono()->Nome() + u'.' + nome;
        m_problemas.push_back({g, texto, TextoDeLinha(nome), alvo});
    }
    void Erro(TBase* alvo, const QString& texto) { Adiciona(TProblema::Gravidade::Erro, alvo, texto); }
    void Aviso(TBase* alvo, const QString& texto) { Adiciona(TProblema::Gravidade::Aviso, alvo, texto); }

    // Looks for an identifier at any depth: one marked inside a composite attribute is enough for
    // the owner. The cast relies on Atributos() holding nothing but TAtributo.
    static bool TemIdentificador(TBase* dono)
    {
        for (TComponente* c : dono->Atributos()) {
            auto* a = static_cast<TAtributo*>(c);
            if (a->Identificador() || (a->Composto() && TemIdentificador(a)))
                return true;
        }
        return false;
    }

    void Generalizacao(TEspecializacao* s)
    {
        if (!s->EntidadeBase())
            Erro(s, QStringLiteral("generalização sem entidade base: ligue a ela a entidade que as outras "
                                   "especializam."));
        const std::vector<TEntidade*> especializadas = s->Especializadas();
        if (especializadas.empty())
            Erro(s, QStringLiteral("generalização sem entidades especializadas: ligue a ela ao menos uma entidade."));
        // Subtypes are noted as taking part even when the base is missing, so they are not also
        // told as isolated. Only with a base do they enter m_bases, so without one they still need
        // an identifier of their own.
        for (TEntidade* e : especializadas) {
            m_emGeneralizacao.insert(e);
            if (s->EntidadeBase())
                m_bases[e].push_back(s->EntidadeBase());
        }
        if (s->EntidadeBase())
            m_emGeneralizacao.insert(s->EntidadeBase());
    }

    // The conversion counts the connectors to entities of either kind, a participant joined
    // twice counting twice; fewer than two and it leaves the relationship out.
    void Relacao(TMaxRelacao* r)
    {
        int participantes = 0;
        for (TComponente* c : r->Ligacoes()) {
            TBase* outra = static_cast<TLigacao*>(c)->OutraPonta(r);
            if (Eh<TBaseEntidade>(outra)) {
                ++participantes;
                // Participants of the other kinds count above but are not noted, as the isolation
                // check runs over TEntidade alone. The entity is noted even if the relationship
                // turns out to have too few participants.
                if (auto* e = dynamic_cast<TEntidade*>(outra))
                    m_relacionadas.insert(e);
            }
        }
        if (participantes < 2)
            Erro(r, QStringLiteral("a relação liga menos de duas entidades: não foi bem formada e será "
                                   "desconsiderada na conversão."));
    }

    void Atributo(TAtributo* a)
    {
        // A composite attribute is exempt from having a type.
        if (!a->Composto() && a->TipoDoValor().trimmed().isEmpty())
            Aviso(a, QStringLiteral("atributo sem tipo: o campo que a conversão criar não terá tipo no roteiro."));
        TBase* dono = a->Dono();
        if (!dono)
            return;
        // Only the siblings before this one are compared, so the first holder of a name is not
        // warned about and each later one gets a single warning: with "Nome", "nome", "NOME", the
        // second and third are told.
        for (TComponente* c : dono->Atributos()) {
            if (c == a)
                break;
            if (static_cast<TAtributo*>(c)->Nome().compare(a->Nome(), Qt::CaseInsensitive) == 0) {
                Aviso(a, QStringLiteral("o dono tem outro atributo com este nome: a tabela teria campos repetidos."));
                break;
            }
        }
    }

    void Entidade(TEntidade* e)
    {
        // count, unlike operator[], adds no empty entry to the map for entities without a base.
        const bool subtipo = m_bases.count(e) > 0;
        // A subtype takes its base's identifier.
        if (!subtipo && !TemIdentificador(e))
            Aviso(e, QStringLiteral("entidade sem identificador: marque um de seus atributos como identificador, "
                                    "ou a tabela da conversão não terá chave primária."));
        if (!m_relacionadas.contains(e) && !m_emGeneralizacao.contains(e) && !e->AutoRelacionado())
            Aviso(e, QStringLiteral("entidade isolada: não participa de nenhuma relação nem generalização."));
    }

    void NomesRepetidos(const std::vector<TBase*>& nomeados)
    {
        QHash<QString, TBase*> primeiro;
        for (TBase* o : nomeados) {
            // The key ignores outer spaces and case, so " Cliente" and "cliente" collide. The
            // first holder stays in the table and each later one is warned about.
            const QString chave = o->Nome().trimmed().toLower();
            const auto i = primeiro.constFind(chave);
            if (i == primeiro.cend()) {
                primeiro.insert(chave, o);
                continue;
            }
            Aviso(o, QStringLiteral("outro objeto do esquema tem este nome: as tabelas da conversão teriam nomes "
                                    "repetidos."));
        }
    }

    // A generalisation whose base descends from one of its own subtypes: the conversion
    // would go round it for ever. Each circle is told once, at the first entity met on it.
    void Ciclos(const std::vector<TEntidade*>& entidades)
    {
        // Branca is not yet visited, Cinza is on the current path, Preta is finished. Branca must
        // stay first: operator[] gives new entries the value zero.
        enum class Cor { Branca, Cinza, Preta };
        std::unordered_map<TEntidade*, Cor> cor;
        for (TEntidade* inicio : entidades) {
            if (cor[inicio] != Cor::Branca)
                continue;
            // Depth first over the bases, without recursion: a chain may be thousands long.
            std::vector<std::pair<TEntidade*, size_t>> pilha{{inicio, 0}};
            cor[inicio] = Cor::Cinza;
            while (!pilha.empty()) {
                // These are references into the stack's top element, valid only until the next pop
                // or push; nothing below uses them after either.
                auto& [e, proxima] = pilha.back();
                const auto b = m_bases.find(e);
                if (b == m_bases.end() || proxima >= b->second.size()) {
                    cor[e] = Cor::Preta;
                    pilha.pop_back();
                    continue;
                }
                // The index advances inside the stacked pair, before any push, so the walk resumes
                // at the next base when it comes back to this entity.
                TEntidade* base = b->second[proxima++];
                Cor& c = cor[base];
                // A grey base is still on the stack, so the path from it has led back to it. With
                // A based on B and B on A, starting at A: B is pushed, its base A is grey, and A
                // is told. Both end black, so starting at B later does nothing.
                if (c == Cor::Cinza)
                    Erro(base, QStringLiteral("ciclo de generalizações: a entidade descende de si mesma."));
                // A black base is skipped, so an ancestor shared by several subtypes is walked
                // only once.
                if (c == Cor::Branca) {
                    c = Cor::Cinza;
                    pilha.emplace_back(base, 0);
                }
            }
        }
    }

    TModelo& m_modelo;
    std::unordered_map<TEntidade*, std::vector<TEntidade*>> m_bases; // each subtype's bases
    // Bases and subtypes alike.
    QSet<TEntidade*> m_emGeneralizacao;
    QSet<TEntidade*> m_relacionadas;
    std::vector<TProblema> m_problemas;
};

} // namespace

std::vector<TProblema> VerificaConceitual(TModelo& modelo)
{
    return VerificadorConceitual(modelo).Executa();
}
