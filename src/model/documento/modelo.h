#pragma once
// TModelo: one open schema. It is the data of the schema and its drawing surface (a
// QGraphicsScene whose coordinates are document coordinates, 0..4000 x 0..2000 to start
// with, grown to hold what the schema holds).
// It owns its diagram objects in creation order, hands out identifiers, keeps the
// selection, the modified state and the change counter, and reports to the main window
// only through its callbacks.

#include <QGraphicsScene>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <climits>
#include <cstdint>
#include <vector>

#include "base/componente.h"
#include "base/fonte.h"
#include "codigos.h"
#include "documento/eventos.h"

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi
namespace fluxo {
class Leitor;
}
class TModelo;
class TBase;
class TControle;
class TAtributo;
class TAtributoOculto;
class TEntidadeAssoss;
class THintBalao;
class TSelecao;
class TCamadasDeAlcas;
class TDocumentos;
class TVistaDoModelo;
class TWriterMsg;
class TMngTemplate;
class TTabela;
class QJsonObject;
class QCursor;
// The cursor registered under a tool's cursor number.
QCursor CursorDaFerramenta(int numero);
// Every published value of the document and its objects, one "Name=value" line each
// after a line with the class name, objects in drawing order (lines of a block unsorted).
QStringList DumpCanonico(TModelo* modelo);
// The published values of an object, by property name (as the binary stream holds them).
QJsonObject ValoresPublicados(TBase* objeto);
class TGeralList;
struct DefinicaoFerramenta;

class TModelo : public QGraphicsScene {
    Q_OBJECT
public:
    // Notifications the objects raise. The first three are queued (handled after the
    // current mouse or bounds handling); the last two are handled at once.
    enum Mensagem : int {
        MsgClique = 0xB261,
        MsgMoveu = 0xB262,
        MsgSelecao = 0xB264,
        MsgCardinalidadeMuitos = 0xB265,
        MsgOrdemTabela = 0xB266,
    };

    static constexpr int LarguraPadrao = 4000;
    static constexpr int AlturaPadrao = 2000;
    // The surface grows, a step at a time, up to this; objects are not dragged past it.
    static constexpr int LarguraMaxima = 32000;
    static constexpr int AlturaMaxima = 32000;
    static constexpr int PassoDaSuperficie = 1000;
    // Room left past an object that made the surface grow.
    static constexpr int MargemDaSuperficie = 100;

    explicit TModelo(TDocumentos* documentos = nullptr, QObject* parent = nullptr);
    ~TModelo() override;

    // ---- published properties ----
    int TipoDeModelo() const { return m_tipoDeModelo; }
    bool SetTipoDeModelo(int codigo);
    // The kind as read from a file: stored, the schema keeps its name.
    void DefineTipoLido(int codigo) { m_tipoDeModelo = codigo; }
    const TFonte& Font() const { return m_fonte; }
    void SetFont(const TFonte& f) { m_fonte = f.Limitada(); }
    QString Autor() const { return m_autor; }
    void SetAutor(const QString& t);
    QString Observacao() const { return m_observacao; }
    void SetObservacao(const QString& t);

    static QString TextoDoTipo(int codigo);
    static int TipoDoTexto(const QString& texto);

    // ---- fields ----
    int UltimoOID = 0;
    TBase* ObjetoAtual() const { return m_objetoAtual; }
    TBase* ObjetoAnterior() const { return m_objetoAnterior; }
    TListaObjetos& SelecaoMultipla() { return m_selecaoMultipla; }
    int Ferramenta = ::Ferramenta::Nenhuma;
    int UltimaFerramenta = ::Ferramenta::SemUltima;
    TRef<TBase> PrimeiroObjeto;
    TRef<TBase> SegundoObjeto;
    QPoint PontoClique;
    QString NomeEsquema;
    QString NomeArquivo;
    bool Novo = false;
    bool Modificado() const { return m_modificado; }
    int ContadorAlteracoes = 0;
    bool Carregando = false;
    bool Colando = false;
    bool CopiandoParaMemoria = false;
    bool Reconstruindo = false;
    // A component stream is being read into the document (its objects are created
    // without their automatic parts, which come from the stream).
    bool LendoStream = false;
    bool AutoSalvamento = false;
    QString Versao = QStringLiteral("2.0.0");
    QString FolhaDeEstilo() const { return m_folhaDeEstilo; }
    void SetFolhaDeEstilo(const QString& t);
    QPoint PosicaoRolagem;
    int QtdObjetos = 0, QtdEntidades = 0, QtdRelacoes = 0, QtdTabelas = 0;
    int ItensLidos = 0, TotalItens = 0;
    bool Destruindo() const { return m_destruindo; }
    // The drawing surface: 4000 x 2000 until something lies beyond it.
    int Width() const { return m_largura; }
    int Height() const { return m_altura; }
    // Grows the surface so that it reaches past the given right and bottom edges: to the
    // next multiple of PassoDaSuperficie beyond them plus the margin, up to the limit;
    // nothing when they lie inside. The surface never shrinks while the document is open,
    // and no file keeps its size: a schema read back grows it again from its objects.
    // Every object passes here when its bounds change (TBase::AlteraLimites), so placing,
    // moving, pasting, reading and laying out all grow it.
    void AcomodaAte(int direita, int baixo)
    {
        if (direita > m_largura || baixo > m_altura)
            CresceSuperficie(direita, baixo);
    }
    // The same for everything the document shows.
    void AcomodaObjetos();
    // The open documents it belongs to (none for a document on its own).
    TDocumentos* Documentos() const { return m_documentos; }
    // The view showing this document, while it is the one shown; otherwise none.
    TVistaDoModelo* Vista() const;
    THintBalao* Balao() const { return m_balao; }
    // The conversion template the document owns from its creation.
    TMngTemplate& Template() { return *m_template; }
    TSelecao* Quadro() const { return m_quadro; }
    TWriterMsg* Log = nullptr;

    // What the document reports (each may be absent).
    TEventosDoModelo Eventos;
    // Every counted change, and the end of a mouse gesture on the drawing; the open
    // documents bind it to their undo memory, which takes each finished edit as a step.
    std::function<void(TModelo*)> AoEditar;
    // A mouse button went down on the drawing and has not come up: a drag or a
    // rubber band is one edit until it ends.
    bool GestoEmCurso() const { return m_gestoEmCurso; }
    // Notifications queued and not handled yet (their follow-up changes belong to the
    // edit that queued them).
    bool TemMensagensPendentes() const { return !m_fila.empty(); }

    // ---- ownership and drawing order ----
    // Components in creation (ownership) order: diagram objects and connectors.
    const std::vector<TComponente*>& Componentes() const { return m_componentes; }
    void AdicionaComponente(TComponente* c);
    void RemoveComponente(TComponente* c);
    // Whether the component that had this place in the ownership order is still owned
    // (found without touching any component that may have been freed).
    bool PossuiSequencia(uint64_t sequencia) const;
    // Diagram objects in ownership order (connectors left out).
    std::vector<TBase*> Objetos() const;
    // The tables alone, in creation order (kept by the tables themselves as they come
    // and go, so that the rules over every table do not walk every object).
    const std::vector<TTabela*>& Tabelas() const { return m_tabelas; }
    void RegistraTabela(TTabela* tabela, bool presente);
    // Next z value: everything created or brought to the front goes on top.
    qreal ProximoZ() { return ++m_zTopo; }
    qreal ZTopo() const { return m_zTopo; }
    // Every item drawn on the document passes here when made and when freed: the
    // document keeps them in the order they entered the scene (closing relies on it).
    void ItemCriado(TControle* item);
    // Those items, in that order (none where one was freed and the list not yet packed).
    const std::vector<TControle*>& Itens() const { return m_itens; }
    // While set, new items wait outside the scene and enter it, in creation order, when
    // it is cleared: a document filled in one go (a conversion) that also frees items
    // on the way would otherwise have the scene re-sort all its items at every removal.
    void AdiaCena(bool adiar);
    void ItemDestruido(TControle* item);
    // The item is on the document's list (and, unless the scene is held back, on it).
    bool TemItem(const TControle* item) const;
    // The layers the selection handles are drawn in.
    TCamadasDeAlcas& Alcas() { return *m_camadasDeAlcas; }
    // Below everything drawn so far.
    qreal ProximoZFundo() { return --m_zFundo; }

    // ---- operations ----
    int ProximoOID() { return UltimoOID < INT32_MAX ? ++UltimoOID : UltimoOID; }
    void MarcaAlterado(bool valor = true);
    QString GeraNome(const QString& base) const;
    TBase* BuscaPorOID(int oid) const;
    // The objects named by a stored list of identifiers ("12|40|"), in its order;
    // unknown identifiers are left out.
    std::vector<TBase*> ObjetosDaLista(const QString& oids) const;
    // The same list written back.
    static QString ListaDeOIDs(const TListaObjetos& objetos);

    void SelecionaObjeto(TBase* obj);
    void AlternaSelecao(TBase* obj);
    void LimpaSelecaoMultipla();
    void MostraSelecaoDosDemais(TBase* exceto, bool b);
    void ConfirmaSelecao();
    int QtdSelecionados() const;
    void SelecionaAtributosDaSelecao();
    void AplicaFonteNaSelecao();
    // Appends to the multiple selection with green handles (the toggle's add branch).
    void AdicionaASelecao(TBase* obj);

    void ExcluiObjeto(TBase* obj);
    bool ExcluiSelecao();
    void AtualizaQuantidades();
    void AposReconstruir();
    void AtualizaProgresso();
    // Every item off the scene before closing frees them (see the definition).
    void RetiraTodosDaCena();
    // Frees every component, the last created first (with m_destruindo set).
    void LiberaComponentes();
    void Notifica(TComponente* remetente, const QString& texto, bool aviso);
    void RegistraLog(const QString& texto, bool erro, bool negrito);
    // Whether RegistraLog's line goes anywhere (see TWriterMsg::Escutado).
    bool LogEscutado() const;
    void DefineArquivo(const QString& caminho);

    // ---- schema files ----
    // The XML text of the schema (the clipboard's with CopiandoParaMemoria); none on failure.
    std::optional<QByteArray> GeraXML();
    // Reads a parsed XML schema into the document (opening, or pasting with Colando).
    bool LeXML(const pugi::xml_document& doc);
    // The same read, taking each object's element out of the tree once the object is
    // made, so that the tree gives its memory back while the objects take theirs. What
    // is left of the tree after it serves nothing.
    bool LeXMLConsumindo(pugi::xml_document& doc);

private:
    // Both reads; pugixml's handles reach the nodes of a const document too, so the
    // consuming one is the caller's choice, made by the two above.
    bool LeArvoreXML(const pugi::xml_document& doc, bool consome);
    // The schema's information: a paste checks the kind (false when it differs); opening
    // reads position, counts, kind, version, texts and template, and sets the identifier
    // counter past every identifier of the file (where it was, and where it starts, out).
    bool LeInformacoesXML(const pugi::xml_node& mer, int& antesDaLeitura, int& inicioDaLeitura);
    // After an opened file's objects are in: the counter, the layouts, the foreign keys'
    // types, the scroll position, the unmodified state.
    void ArrumaAposAbrirXML();

public:
    bool AbreXML(const QString& caminho, const QString& nomePadrao);
    // Why the last file opened could not be read: the XML parser's description, or where
    // and how the binary stream went wrong, with its offset; empty after a good read.
    QString MotivoDaFalha;
    // The 6-byte header and the component stream of the document.
    QByteArray GeraBinario();
    bool AbreBinario(const QString& caminho, const QString& nomePadrao);
    // Rebuilds the document from header and stream bytes; throws on a damaged stream.
    void LeBinario(const QByteArray& dados);
    // The header and the stream, read by LeBinario (which adds where a failure happened).
    void LeFluxo(fluxo::Leitor& l);
    bool SalvaEsquema(const QString& caminho);
    // Gives the document the drawing order, connector order and layout that opening
    // its own XML gives (saving does this first for a changed schema, so that both file
    // forms and the window show the same). False, with nothing changed, when the XML
    // would not read back as the same objects.
    bool ArrumaComoReaberto();
    bool SalvaNoArquivo();

    // ---- snapshots of the undo memory: the component stream without the file's header ----
    // Written into memoria's allocation when it has room (a snapshot reuses the buffer of
    // the one it replaces, which saves fresh pages and the buffer's growth).
    QByteArray GeraFluxo(QByteArray memoria = {});
    // Destroys every object, empties the template and reads such a stream back, then
    // AposReconstruir, which also runs (and clears Reconstruindo) when the stream fails;
    // the failure is thrown after it. The published properties, kind included, are the
    // stream's (those it leaves out go back to their defaults); name, file and flags stay.
    void RestauraFluxo(const QByteArray& fluxo);

private:
    // Every object and connector freed (no cascade while Reconstruindo), the selection
    // and the template's items emptied.
    void DestroiComponentes();

public:
    void ListaObjetos(TGeralList& lista, bool pulaRotulos) const;
    void EntidadesLigadas(TGeralList& lista, TBase* x) const;
    void ValoresDistintos(QStringList& lista, int qual) const;
    // The values the schema uses, for the template (the same lists as above).
    void ValoresDoModelo(int qual, QStringList& lista) const { ValoresDistintos(lista, qual); }
    // What the document draws, wherever a file put it (beyond the surface, or left of
    // and above it): the rectangle of its shown objects and their arrows, attribute bars
    // left out; null when nothing is shown.
    QRect AreaOcupada() const;
    // Largest right and bottom edges of AreaOcupada; (0, 0) when nothing is shown.
    QPoint ExtensaoOcupada() const;
    void RedesenhaChavesEstrangeiras(int oidCampo);
    bool PromoveAEntidadeAssociativa(TBase* relacao);
    bool PromoveAEntidade(TAtributo* atributo);
    // Hides an attribute: it goes, with its sub-attributes hidden under it, into the
    // hidden-attribute set of its owner (of the composite attribute, for a
    // sub-attribute). False, with a warning, for an attribute of an associative
    // entity's inner relationship.
    bool OcultaAtributo(TAtributo* atributo);
    // Turns a top-level hidden attribute of the object back into an attribute of it.
    TAtributo* ExibeAtributo(TAtributoOculto* oculto, TBase* dono);

    // ---- editing tools ----
    void DefinirFerramenta(int codigo);
    void DefinePontoClique(QPoint p) { PontoClique = p; }
    // The creation routine for the current tool, chosen objects and click point.
    TBase* CriaObjeto();
    // The same for a tool named by its definition (ferramentas.h), whatever the current one.
    TBase* CriaObjeto(const DefinicaoFerramenta& ferramenta);
    // A click on an object under the current tool ($B261).
    virtual void ObjetoClicado(TBase* x);
    void ExecutaFerramenta(TBase* x, int codigo);
    // Keys of the document: arrows, Delete, Tab. Sets the key to 0 when consumed.
    void TeclaNoModelo(int& tecla, Qt::KeyboardModifiers mods);
    // The rubber band on the surface (document coordinates).
    void SuperficieMouseDown(QPoint p, Qt::KeyboardModifiers mods);
    void SuperficieMouseMove(QPoint p);
    void SuperficieMouseUp(Qt::KeyboardModifiers mods);
    QRect AreaDaFaixa() const { return m_faixa; }
    bool FaixaAtiva() const { return m_faixaAtiva; }
    // The cursor number the document shows for its current tool (CursorDaFerramenta).
    int CursorAtual() const { return m_cursor; }
    // A conversion with this document as source is under way; its answers: every
    // suggestion accepted from now on, and the five-fields warning already shown.
    bool Convertendo = false;
    bool AceitarTodas = false;
    bool AvisoMultivalorado = false;
    TRef<TBase> UltimaLigaTabela;
    virtual void MoveDemaisSelecionados(TBase* obj, int dl, int dt, int dw, int dh);
    // Re-routes and spreads the connectors of an object that changed bounds.
    virtual void ReorganizaLigacoes(TBase* obj);
    // Between these, the spreading of an entity's or a table's connectors that moves ask
    // for waits, and the last call spreads each of them once, in the order of their last
    // request. Every attribute that moves spreads all its owner's connectors again, so
    // laying out an entity of thousands of attributes spread them thousands of times.
    // Calls nest.
    void AdiaDistribuicao() { ++m_adiamentosDaDistribuicao; }
    void RetomaDistribuicao();
    // The two above for the length of a scope.
    class DistribuicaoAdiada {
    public:
        explicit DistribuicaoAdiada(TModelo& m) : m_modelo(m) { m.AdiaDistribuicao(); }
        ~DistribuicaoAdiada() { m_modelo.RetomaDistribuicao(); }
        DistribuicaoAdiada(const DistribuicaoAdiada&) = delete;
        DistribuicaoAdiada& operator=(const DistribuicaoAdiada&) = delete;

    private:
        TModelo& m_modelo;
    };

    // ---- notifications ----
    // Queues a notification about obj; it is handled once control returns to the event loop.
    void Posta(Mensagem m, TComponente* obj);
    // Handles the queued notifications now (tests, and the event loop through a queued call).
    void ProcessaMensagens();
    // Synchronous notifications.
    void Envia(Mensagem m, TComponente* obj, int valor = 0);
    // Logical-schema rules reached through the synchronous notifications.
    virtual void AjustaCardinalidadeOposta(TBase* rotulo);
    virtual void RenumeraTabelas(TBase* tabela, int valor);

    // Identifier bookkeeping for BuscaPorOID: objects report a change of OID here.
    void OIDMudou(TBase* objeto, int antigo);

    // Name bookkeeping for GeraNome: objects report their names here.
    void NomeRegistrado(const QString& nome);
    void NomeRemovido(const QString& nome);

    // Paints the white drawing surface (the part of rect inside the document).
    void PintaSuperficie(QPainter* p, const QRectF& rect);

protected:
    void drawBackground(QPainter* p, const QRectF& rect) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;

private:
    struct MensagemPostada {
        Mensagem msg;
        TComponente* obj;
    };
    void TrataMensagem(const MensagemPostada& m);
    // The document's cursor, which its objects take too while a tool is chosen.
    void DefineCursor(int numero);

public:
    // The delete tool's rules for one object.
    void AplicaExclusao(TBase* x);

private:
    void Distribui(TBase* obj);
    int m_adiamentosDaDistribuicao = 0;
    // Identifiers of the objects waiting for their spread, in request order; a request
    // made again moves to the end (its former place reads -1).
    std::vector<int> m_distribuicoesPendentes;
    QHash<int, size_t> m_lugarDaDistribuicao;

    void CresceSuperficie(int direita, int baixo);
    int m_largura = LarguraPadrao;
    int m_altura = AlturaPadrao;

    TDocumentos* m_documentos = nullptr;
    int m_tipoDeModelo = ::TipoDeModelo::Conceitual;
    TFonte m_fonte;
    QString m_autor;
    QString m_observacao;
    QString m_folhaDeEstilo;
    TBase* m_objetoAtual = nullptr;
    TBase* m_objetoAnterior = nullptr;
    TListaObjetos m_selecaoMultipla;
    bool m_modificado = false;
    bool m_destruindo = false;
    // The percentage last reported while reading a file (none: a figure no read gives).
    int m_porcentoNaLeitura = INT_MIN;
    std::vector<TComponente*> m_componentes;
    std::vector<TTabela*> m_tabelas;
    std::vector<TComponente*>::const_iterator LugarDaSequencia(uint64_t sequencia) const;
    bool m_cenaAdiada = false;
    uint64_t m_proximaSequencia = 0;
    // Objects by identifier, each list in ownership order (the first is the one found).
    QHash<int, std::vector<TBase*>> m_porOID;
    size_t m_posicaoDestruicao = 0;
    qreal m_zTopo = 0;
    // Items in the order they entered the scene; a freed one leaves an empty slot,
    // and the list is compacted once half of it is empty.
    std::vector<TControle*> m_itens;
    size_t m_itensLivres = 0;
    qreal m_zFundo = 0;
    THintBalao* m_balao = nullptr;
    bool m_faixaAtiva = false;
    QPoint m_origemFaixa;
    QRect m_faixa;
    int m_cursor = 0;
    bool m_superficiePressionada = false;
    bool m_gestoEmCurso = false;
    std::unique_ptr<TMngTemplate> m_template;
    TSelecao* m_quadro = nullptr;
    std::unique_ptr<TCamadasDeAlcas> m_camadasDeAlcas;
    std::deque<MensagemPostada> m_fila;
    // The place in the stream of notifications of m_fila's first one, and for each
    // component the places of those that name it: a component that goes clears its own
    // (without a walk through a queue that grows long while a document fills in one go).
    uint64_t m_frenteDaFila = 0;
    struct LugaresNaFila {
        std::vector<uint64_t> lugares;
        size_t saidos = 0; // those already taken from the queue
    };
    QHash<const TComponente*, LugaresNaFila> m_naFila;
    bool m_drenagemAgendada = false;

    // Names in use, lower-cased, with their counts; and per name base the smallest
    // suffix that may still be free. Keeps GeraNome linear over many creations.
    QHash<QString, int> m_nomes;
    mutable QHash<QString, int> m_menorSufixoLivre;
};
