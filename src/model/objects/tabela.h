#pragma once
// The objects of a logical schema: tables with their ordered fields, and the table
// links (a small junction joined to two tables by two labelled connectors).

#include <span>
#include <vector>

#include "objects/relacao.h"

class TCampo;

class TTabela : public TBase {
    VX_CLASSE(TTabela, TBase)
public:
    int CodigoDaImagem() const override { return 21; }
    static constexpr TColor CorPadrao = 0xC0DCC0; // money green

    explicit TTabela(TModelo* modelo);
    ~TTabela() override;

    TListaObjetos& Campos() { return m_campos; }
    const TListaObjetos& Campos() const { return m_campos; }
    TCampo* Campo(int i) const;
    int QtdCampos() const; // fields that are not separators
    // The fields that are not separators, in order: a separator row writes nothing and
    // counts for nothing in a script, a check or a text form.
    std::vector<TCampo*> CamposSemSeparadores() const;
    QString _Campos() const;
    void Set_Campos(const QString& t) { m_camposTexto = t; }
    QString Complemento() const { return m_complemento; }
    void SetComplemento(const QString& t);
    QString Chaves() const;
    int QtdChaves() const;
    int cOrdem() const { return m_cOrdem; }
    void SetcOrdem(int v);
    // Written directly, without a change mark (the renumbering of the others).
    void DefinecOrdem(int v) { m_cOrdem = v; }
    TColor Cor() const { return m_cor; }
    void SetCor(TColor c);
    // Conversion scratch: how many specialisation decisions keep this base table, and
    // whether it is to be dissolved into its specialised entities' tables.
    int Mantida = 0;
    bool Dissolver = false;

    TCampo* AdicionaCampo(TCampo* campo);
    void RemoveCampo(TCampo* campo);
    TCampo* CopiaCampo(TCampo* campo);
    void LimpaOrigem(TTabela* origem);
    // Moves a field to a position of the list (0-based) and lays the fields out.
    void MoveCampo(TCampo* campo, int posicao);
    // Lays the fields out under the title (after each change of the list, the bounds
    // or the title height).
    void OrganizaCampos();
    // Between these, layouts asked for wait and the last call lays the fields out once:
    // adding a table's fields one by one laid every field out again for each, so that a
    // table of thousands of fields took seconds to read. Calls nest.
    void AdiaDisposicao() { ++m_adiamentos; }
    void RetomaDisposicao();
    int LinhaTitulo() const { return m_linhaTitulo; }
    int LinhaFim() const { return m_linhaFim; }

    void SetNome(const QString& nome) override;
    void AlteraLimites(int l, int t, int w, int h) override;
    void Desliga() override;
    void FonteAlterada() override;
    void AposArrastar() override;
    void SalvaXML(pugi::xml_node& no) override;
    void Carregado() override;
    bool ValorDistinto(int qual, QString& valor) const override;
    TResumo Resumo() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    void AtualizaTitulo();
    // OrganizaCampos without the wait for a stream's references. From the field at
    // `desde` on, when the ones before it are known to be in place.
    void DispoeCampos(int desde = 0);
    // The field just appended is the only one out of place: the others are where the
    // last layout put them, with the same geometry, and nothing was raised above them
    // since (so raising the new one alone gives the order a full layout would).
    bool SoOUltimoForaDoLugar() const;

    TListaObjetos m_campos;
    QString m_camposTexto;
    QString m_complemento;
    int m_cOrdem = 0;
    TColor m_cor = CorPadrao;
    int m_linhaTitulo = 0;
    int m_linhaFim = 0;
    bool m_organizando = false;
    int m_adiamentos = 0;
    bool m_disposicaoPendente = false;
    // What the last layout saw, for SoOUltimoForaDoLugar.
    struct Disposicao {
        int campos = -1;
        const TComponente* ultimo = nullptr;
        int left = 0, top = 0, largura = 0, linhaTitulo = 0;
        qreal z = 0;
    } m_disposta;
};

class TCampo : public TBase {
    VX_CLASSE(TCampo, TBase)
public:
    explicit TCampo(TModelo* modelo);
    ~TCampo() override;

    // A foreign key's referential action (ddlOnUpdate, ddlOnDelete): its code and the
    // name the DDL writes and the inspector shows.
    struct AcaoReferencial {
        int codigo;
        const char* nome;
    };
    // The actions the inspector offers, in the order of their codes.
    static std::span<const AcaoReferencial> AcoesReferenciais();
    // A code beyond them reads as CASCADE.
    static QString NomeDaAcao(int codigo);

    TTabela* Tabela() const { return m_tabela.Get(); }
    void SetTabela(TTabela* t) { m_tabela = t; }

    QString Complemento() const { return m_complemento; }
    void SetComplemento(const QString& t);
    bool ApenasSeparador() const { return m_separador; }
    void SetApenasSeparador(bool v);
    void DefineSeparadorLido(bool v) { m_separador = v; }
    bool IsKey() const { return m_isKey; }
    void SetIsKey(bool v);
    bool IsFKey() const { return m_isFKey; }
    void SetIsFKey(bool v);
    // The type shown: a foreign key with an origin field reports the origin's type.
    QString Tipo();
    QString TipoProprio() const { return m_tipo; }
    void SetTipo(const QString& v);
    int oIndex() const;
    void SetoIndex(int v);
    int TabOrigem();
    void SetTabOrigem(int oid);
    int CampoOrigem();
    void SetCampoOrigem(int oid);
    TBase* TabelaOrigem();
    TCampo* CampoOrigemRef();
    // Origin references read from an XML file, resolved on first use.
    void DefineOrigensPendentes(int tabela, int campo);
    // The origin a conversion found: the field and its table, set directly (no change
    // mark), any reference still waiting from a file dropped.
    void DefineOrigemDaConversao(TCampo* origem);
    int _Dono() const { return Tabela() ? Tabela()->OID() : -1; }
    void Set_Dono(int oid) { m_donoOID = oid; }
    int _TabOri();
    void Set_TabOri(int oid) { m_tabOriOID = oid; }
    int _CampoOri();
    void Set_CampoOri(int oid) { m_campoOriOID = oid; }
    int ddlOnUpdate() const { return m_onUpdate; }
    void SetddlOnUpdate(int v);
    int ddlOnDelete() const { return m_onDelete; }
    void SetddlOnDelete(int v);
    TRef<TBase> OrigemConversao;
    bool Herdado = false;
    bool AlvoDeSoltura() const { return m_alvo; }
    void MarcaAlvo(bool v);

    void SetNome(const QString& nome) override;
    void MostraSelecao(bool b) override;
    void Redesenha() override;
    void SalvaXML(pugi::xml_node& no) override;
    void Carregado() override;
    int CodigoDaImagem() const override;
    bool EhSeparador() const override { return m_separador; }
    bool ValorDistinto(int qual, QString& valor) const override;
    TResumo Resumo() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

    // Moving the field inside its table; positions are local to the field.
    void ArrastoInicia();
    void ArrastoMove(QPoint local);
    void ArrastoSolta(QPoint local);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;

private:
    void ResolvePendentes();
    TCampo* CampoSob(QPoint documento) const;

    TRef<TTabela> m_tabela;
    QString m_complemento;
    bool m_separador = false;
    bool m_isKey = false;
    bool m_isFKey = false;
    QString m_tipo = QStringLiteral("Número(4)");
    TRef<TBase> m_tabOri;
    TRef<TCampo> m_campoOri;
    int m_tabPendente = -1;
    int m_campoPendente = -1;
    int m_donoOID = -1;
    int m_tabOriOID = -1;
    int m_campoOriOID = -1;
    int m_onUpdate = 0;
    int m_onDelete = 0;
    bool m_alvo = false;
    TColor m_corAntesDoAlvo = cores::clBlack;
    bool m_arrastandoCampo = false;
    int m_profundidadeTipo = 0;
};

class TLigaTabela : public TBaseRelacao {
    VX_CLASSE(TLigaTabela, TBaseRelacao)
public:
    int CodigoDaImagem() const override { return 22; }
    static constexpr int Lado = 15;
    explicit TLigaTabela(TModelo* modelo);

    bool LigaTabela(TTabela* tabela);
    bool Liga(TBase* objeto) override;
    void DefineCardinalidades(int c1, int c2);
    // The first connector of the object that joins the other object.
    static TLigacao* BuscaLigacao(TBase* objeto, TBase* outro);
    TTabela* Tabela(int i) const; // 0 or 1
    TRef<TBase> HerancaDe;
    bool Sobre() const { return m_sobre; }

    bool PodeLigar(TBase* outro) const override;
    void AlteraLimites(int l, int t, int w, int h) override;
    void MostraSelecao(bool b) override;
    void RedimensionaPelosPontos() override;
    void Desliga() override;
    void Destaca(bool b) override;
    void MouseSobre() override;
    void AjustaLigacao(TLigacao* ligacao, TBase* objeto) override;
    void AposRota(TLigacao* ligacao) override;
    int RecuoDasAlcas() const override { return 0; }
    TResumo Resumo() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* e) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* e) override;

private:
    bool m_sobre = false;
    int m_ladoA = 0, m_ladoB = 0; // the two sides last drawn
};

// The key pictures drawn in fields (primary, both, foreign), 16 x 16 at the point.
enum class IconeChave { Primaria = 44, Ambas = 45, Estrangeira = 46 };
void PintaChave(QPainter& p, QPoint canto, IconeChave tipo);
