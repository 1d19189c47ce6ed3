#pragma once
// The conversion of a conceptual schema into a new logical one. The conceptual schema is
// never changed: a new logical document is filled, phase by phase, with tables, fields
// and table links, made through the target's own creation tools so that they get the
// same defaults, names and placement as objects drawn by hand. Wherever the mapping is a
// design decision the analyst is asked (through the source document's AoPerguntar), and
// may tell the conversion to accept every suggestion from then on.
//
// The phases are members of one class, each family in its own file: the driver, the
// question protocol, the shared building operations and the texts and final phases
// here (conversao.cpp); entities and attributes (atributos.cpp); specialisations
// (especializacoes.cpp); self-relationships, relationships and associative entities
// (relacionamentos.cpp). No widget: the question dialog lives with the main window.

#include <QHash>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "documento/eventos.h"
#include "documento/modelo.h"

class TAtributo;
class TAtributoOculto;
class TBase;
class TCampo;
class TDocumentos;
class TEntidade;
class TEspecializacao;
class TLigaTabela;
class TMaxRelacao;
class TModelo;
class TTabela;

// Creates a new, unsaved logical schema among the open documents (named as a new logical
// schema), converts the source into it and returns it, whatever the outcome. The caller
// shows it as the current schema. integridade: see TConversao::IntegridadeCompleta.
TModelo* GeraEsquemaLogico(TDocumentos& documentos, TModelo& origem, bool integridade = false);
// The empty target of a conversion: a new, unsaved logical schema among the open documents.
TModelo* NovoEsquemaLogico(TDocumentos& documentos);

class TConversao {
public:
    TConversao(TModelo& origem, TModelo& destino);

    // Runs every phase in order; the outcome is reported by messages. Always true.
    bool ExportaParaLogico();
    // The last run went through every phase (no stop by the analyst or a rule, no error).
    bool Completa() const { return m_completa; }

    // Every question of the run with the answer it got, in the order asked, including
    // those the accept-all rule answered silently (the command line records them).
    std::function<void(const TQuestao& questao, int escolha)> AoResponder;

    // "Integridade referencial completa": on top of the rules, the keys a relational
    // design needs. Every table gets a primary key (an attribute's table the owner's key
    // as well, a relationship's table its participants' keys, a subtype's table its
    // base's key, a table left without any an artificial one) and every table link
    // stands on foreign keys to the key of the table at its other end. Off, the result is
    // the rules' own. The questions are the same either way.
    bool IntegridadeCompleta = false;

    // ---- the question protocol ----
    // Opcoes must hold the options and resposta the suggested index; on return resposta
    // is the chosen index, or -1 when the analyst cancelled the conversion.
    void Pergunta(const QString& texto, int ajuda, int& resposta);
    QStringList Opcoes;
    // The last line of most questions: "Observação: " and the object's notes, or
    // "[Não há observações]".
    static QString Observacao(const QString& observacoes);
    // "(1,1)", "(0,1)", "(1,n)" or "(0,n)".
    static QString TextoDaCardinalidade(int codigo);

    // ---- shared building operations on the target ----
    TTabela* CriaTabela(QPoint posicao, const QString& nome);
    // A table link from a to b, with the codes on the labels at a and at b (a code outside
    // 1..4 leaves the label as it is).
    TLigaTabela* LigaTabelas(TTabela* a, TTabela* b, int cardA, int cardB);
    // A copy of the field appended to the table; none when the field already belongs to it.
    TCampo* CopiaCampo(TCampo* campo, TTabela* tabela);
    // Every field of the target that refers to antigo for its origin refers to novo.
    void TrocaOrigem(TCampo* antigo, TCampo* novo);
    // The same for many fields at once, in one pass over the target.
    void TrocaOrigens(const QHash<const TBase*, TCampo*>& trocas);
    // Every connector of de, in order, re-attached to para (its table link kept).
    void MoveLigacoes(TTabela* de, TTabela* para);
    // a's fields copied into k (origins following them; marked Herdado when herdados),
    // a's connectors moved to k, k named k + "+" + a, every conceptual object that stood
    // for a pointed at k, a freed.
    void FundeTabelas(TTabela* a, TTabela* k, bool herdados = false);
    // The two halves of a merge: everything of a joined to k, then a freed once every
    // conceptual object that stood for it stands for k.
    void JuntaTabelas(TTabela* a, TTabela* k, bool herdados = false);
    void DescartaTabela(TTabela* a, TTabela* k);
    // Every object of the source whose counterpart is de gets para (before de is freed,
    // so that no counterpart is left pointing at a freed table).
    void Redireciona(TTabela* de, TTabela* para);
    // A conceptual object stands for the table (or for none), remembered for Redireciona.
    void Corresponde(TBase* objeto, TTabela* tabela);
    static int CardinalidadeDoAtributo(int minCard, int maxCard);
    // Frees a table of the target (its links and their connectors go with it).
    void LiberaTabela(TTabela* tabela);
    // The table an object of the source stands for, if any.
    static TTabela* TabelaDe(const TBase* objeto);
    // The table's fields, in order (a copy: the phases add fields while they walk).
    static std::vector<TCampo*> CamposDe(const TTabela* tabela);

    // ---- phases ----
    bool ExportaEntidades();             // 1
    bool ExportaAtributosDasEntidades(); // 2 (atributos.cpp)
    bool ExportaAutoRelacionamentos();   // 3 (relacionamentos.cpp)
    bool ExportaEspecializacoes();       // 4 (especializacoes.cpp)
    bool ReestruturaHerancaMultipla();   // 5 (especializacoes.cpp)
    bool ExportaRelacionamentos();       // 6 (relacionamentos.cpp)
    bool ExportaEntidadesAssociativas(); // 7 (relacionamentos.cpp)
    bool ExportaTextos();                // 8
    bool FinalizaExportacao();           // 9

    // The attributes and hidden attributes of an entity, relationship or
    // self-relationship into the table (or tables of their own linked to it); false when
    // the analyst cancelled (atributos.cpp).
    bool ExportaAtributos(TBase* dono, TTabela* tabela);
    // One entry of an attribute's collected leaves: an attribute or a hidden attribute.
    struct Entrada {
        TAtributo* Atributo = nullptr;
        TAtributoOculto* Oculto = nullptr;
    };
    void ColetaAtributos(TAtributo* atributo, std::vector<Entrada>& lista);
    // The fields of the collected entries in alvo; propria: the link to alvo when it is
    // the attribute's own table.
    void Preenche(const std::vector<Entrada>& lista, TTabela* alvo, TLigaTabela* propria, bool multivalorado);
    void ColetaOcultos(TAtributoOculto* oculto, std::vector<Entrada>& lista);
    void NovoCampoDeAtributo(TAtributo* atributo, TTabela* tabela);
    // Nothing when the table already has a field for that hidden attribute.
    void NovoCampoDeOculto(TAtributoOculto* oculto, TTabela* tabela);
    // "possui_" + the key's name, with its type and texts; not a key.
    void NovoCampoPossui(TCampo* chave, TTabela* tabela);
    // A foreign-key copy in receptora of every key field of origem, in order (leaving
    // out the fields merged in from a specialised entity's table when asked).
    // comoChave: the copies are part of receptora's primary key as well.
    void AdicionaChaves(TTabela* origem, TTabela* receptora, bool semHerdados = false, bool comoChave = false);
    // Phase 6, one relationship at a time: its participants that have a table (each once,
    // with the largest code any of its connectors gives; the largest of all in `maior`),
    // then the rule of its degree.
    bool ExportaRelacionamento(TMaxRelacao* R);
    std::vector<TBase*> ParticipantesComTabela(TMaxRelacao* R, int& maior);
    bool ExportaRelacionamentoNario(TMaxRelacao* R, const std::vector<TBase*>& distintos, int M);
    enum class Decisao { Fundir, ChaveEmTc, ChaveEmTp, Tabela, Cancelada };
    Decisao DecideRelacionamento(const QString& texto, TBase* p, TBase* c, int& anterior);
    bool ExportaRelacionamentoBinario(TMaxRelacao* R, TBase* p, TBase* c);
    // Phase 4's first strategy for one hierarchy; false when the analyst cancelled.
    bool TabelaPorEntidade(TEspecializacao* s, TTabela* B, const std::vector<TEntidade*>& especializadas,
                           bool& gerarParaTodas, bool& naoGerarNenhuma);
    // Sub-hierarchies behind the specialisations that produced their base entities.
    void OrdenaEspecializacoes(std::vector<TEspecializacao*>& lista);
    // A link from an entity's table to one of its parents' tables, and the parent's keys.
    // comoChave: the parent's key is the entity's key too.
    void LigaHeranca(TTabela* tabela, TTabela* pai, bool comoChave = false);

    // The source's objects of one class (or family), in object order.
    template <class T>
    std::vector<T*> DaOrigem() const
    {
        std::vector<T*> r;
        for (TBase* o : m_origem.Objetos())
            if (auto* t = dynamic_cast<T*>(o))
                r.push_back(t);
        return r;
    }

    TModelo& Origem() const { return m_origem; }
    TModelo& Destino() const { return m_destino; }

    // ---- scratch of one conversion ----
    // The cardinality code each participant of the relationship being converted holds.
    QHash<const TBase*, int> Tag;
    // The hidden attributes each table already has a field for.
    QHash<const TTabela*, QSet<const TAtributoOculto*>> OcultosDaTabela;

    // ---- the complete referential integrity (IntegridadeCompleta) ----
    // The link stands on foreign keys in dependente to the key of the table at the
    // link's other end; chave: those foreign keys belong to dependente's key. The final
    // phase adds the foreign keys a link is still without (the owner's key of an
    // attribute's table is only known once every phase is through).
    void Dependente(TLigaTabela* ligacao, TTabela* dependente, bool chave);
    // An entity whose key comes from another entity's (a weak one, a subtype) or from
    // its relationship (an associative entity); such an entity never gets an artificial key.
    static bool ChaveVemDeOutra(TBase* entidade);
    // "id_" + the table's name, an integer, the table's key (first field).
    void ChaveArtificial(TTabela* tabela);
    // Phase 2's end: the tables of entities that have no key of their own get one.
    void ChavesDasEntidades();
    // A dissolved base's attribute table handed to several subtypes' tables: the tables
    // that stand on each of them, in order (the table itself, and copies of it).
    std::vector<TTabela*> RepartePorSubtipo(TTabela* tabela, const std::vector<TTabela*>& subtipos);
    // The final phase's end: the foreign keys of the links, then a key for every table
    // still without one.
    void CompletaIntegridade();

private:
    // The receiving entities of a dissolved base entity (final phase).
    void ColetaEspecializadas(TBase* entidade, std::vector<TBase*>& lista);
    void Log(const QString& texto, bool negrito = false);
    // Shown to the analyst without a log line.
    void Avisa(const QString& texto, bool aviso);
    TCampo* NovoCampo(const QString& nome, bool chave, const QString& tipo);

    TModelo& m_origem;
    TModelo& m_destino;
    QHash<const TTabela*, std::vector<TBase*>> m_quemCorresponde;
    bool m_completa = false;
    // The target's fields whose origin is set (a field they were copied from), with
    // each one's place in the target: TrocaOrigens looks only at these, and skips those
    // freed since. A merge of a long hierarchy walked every field of the target at each step.
    std::vector<std::pair<TCampo*, uint64_t>> m_camposComOrigem;
    void GuardaOrigem(TCampo* campo);
    // By the link's OID (links are freed and made during the conversion; an OID is never
    // handed out twice): the connector whose table holds the foreign keys, and whether
    // they are part of its key.
    struct Dependencia {
        int Conector = 0;
        bool Chave = false;
    };
    QHash<int, Dependencia> m_dependencias;
};
