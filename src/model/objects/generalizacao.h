#pragma once
// The specialisation triangle between a base entity and its specialised entities.

#include "objects/base.h"

class TEntidade;

class TEspecializacao : public TBase {
    VX_CLASSE(TEspecializacao, TBase)
public:
    int CodigoDaImagem() const override { return 5; }
    explicit TEspecializacao(TModelo* modelo);
    ~TEspecializacao() override;

    // Creates a specialisation of the entity below it; none when the entity already
    // has a restricted one.
    static TEspecializacao* CriaEspecializacao(TEntidade* entidade);
    // Specialises the entity with one or two new entities.
    static bool Especializa(TEntidade* entidade, bool umaEntidade);

    int Tipo() const { return m_tipo; }
    void SetTipo(int v);
    void DefineTipoLido(int v) { m_tipo = v; }
    bool Parcial() const { return m_parcial; }
    void SetParcial(bool v);
    bool Restrito() const { return m_tipo == 0; }
    TEntidade* EntidadeBase() const { return m_base; }
    int _EntBase() const;
    void Set_EntBase(int oid) { m_baseOID = oid; }
    int Direcao() const { return m_direcao; }
    QPoint P(int i) const { return m_p[static_cast<size_t>(i - 1)]; } // 1..4, document coordinates
    int Estrategia = 0;

    bool LigaEntidade(TEntidade* e);
    bool ConverteParaRestrita();
    bool ConverteParaOpcional();
    void AtualizaDirecao();
    // The specialised entities (destinations of the connectors that do not go to the base).
    std::vector<TEntidade*> Especializadas() const;

    bool PodeLigar(TBase* outro) const override;
    void AlteraLimites(int l, int t, int w, int h) override;
    void AjustaLigacao(TLigacao* ligacao, TBase* objeto) override;
    void SalvaXML(pugi::xml_node& no) override;
    void Carregado() override;
    TResumo Resumo() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    void CalculaTriangulo(int L, int T, int W, int H);
    // 1 when the triangle lies above its base entity, 2 otherwise, 0 without a base.
    int DirecaoPelaBase() const;

    int m_tipo = 1;
    bool m_parcial = false;
    TRef<TEntidade> m_base;
    int m_baseOID = -1;
    int m_direcao = 1;
    std::array<QPoint, 4> m_p{};
};
