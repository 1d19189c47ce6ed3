#pragma once
// Diamonds: relationships, the relationship inside an associative entity and the
// self-relationship of an entity. TBaseRelacao is also the base of the table link.

#include <QPolygon>
#include <vector>

#include "objects/base.h"

class TSeta;
class TEntidadeAssoss;
class TBaseEntidade;

class TBaseRelacao : public TBase {
    VX_CLASSE(TBaseRelacao, TBase)
public:
    explicit TBaseRelacao(TModelo* modelo);
    ~TBaseRelacao() override;

    // Creates a connector from this relationship to the object; false when refused.
    virtual bool Liga(TBase* objeto);
    // The direction mark lies beside the diamond, outside its bounds.
    QRect AreaOcupada() const override;

    // The diamond (local coordinates) and whether a local point lies inside it.
    const QPolygon& Regiao() const { return m_regiao; }
    bool DentroDoLosango(QPoint local) const;

    TSeta* Seta() const { return m_seta; }
    int SetaDirecao() const;
    void SetSetaDirecao(int codigo);
    bool SemNome() const { return m_semNome; }
    void SetSemNome(bool v) { m_semNome = v; }

    void AlteraLimites(int l, int t, int w, int h) override;
    void ReposicionaLigacoes() override;
    void AjustaLigacao(TLigacao* ligacao, TBase* objeto) override;
    void SalvaXML(pugi::xml_node& no) override;
    TResumo Resumo() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    void AtualizaRegiao();
    // The relationship rule for the anchors (attribute connectors meet the edges).
    void AjustaAncoras(TLigacao* ligacao);

    QPolygon m_regiao;
    TSeta* m_seta = nullptr;
    bool m_semNome = false;
};

class TMaxRelacao : public TBaseRelacao {
    VX_CLASSE(TMaxRelacao, TBaseRelacao)
public:
    using TBaseRelacao::TBaseRelacao;
    // Appends the destination of every connector that is an entity of either kind.
    void GetEntidadtes(std::vector<TBase*>& lista) const;
    // Connectors whose destination is a plain entity.
    int QtdEntidadesLigadas() const;
};

class TRelacao : public TMaxRelacao {
    VX_CLASSE(TRelacao, TMaxRelacao)
public:
    int CodigoDaImagem() const override { return 8; }
    using TMaxRelacao::TMaxRelacao;
};

// The relationship held inside an associative entity.
class TChildRelacao : public TMaxRelacao {
    VX_CLASSE(TChildRelacao, TMaxRelacao)
public:
    using TMaxRelacao::TMaxRelacao;
    ~TChildRelacao() override;
    TEntidadeAssoss* EntidadeAssoss() const { return m_entidadeAssoss; }
    void SetEntidadeAssoss(TEntidadeAssoss* e);
    // Deleted on its own (the rubber band reaches it), it takes its associative entity.
    bool TrataExclusao() override;

private:
    TRef<TEntidadeAssoss> m_entidadeAssoss;
};

class TAutoRelacao : public TBaseRelacao {
    VX_CLASSE(TAutoRelacao, TBaseRelacao)
public:
    int CodigoDaImagem() const override { return 1; }
    explicit TAutoRelacao(TModelo* modelo) : TBaseRelacao(modelo) {}
    ~TAutoRelacao() override;

    TBaseEntidade* Entidade() const { return m_entidade; }
    void SetEntidade(TBaseEntidade* e);
    // Side of its first connector, cached (0 without connectors).
    int LadoDasLigacoes() const { return m_lado; }
    void AtualizaLado();

    bool PodeLigar(TBase* outro) const override;
    void AlteraLimites(int l, int t, int w, int h) override;
    void ReposicionaLigacoes() override;
    void AjustaLigacao(TLigacao* ligacao, TBase* objeto) override;

private:
    TRef<TBaseEntidade> m_entidade;
    int m_lado = 0;
};
