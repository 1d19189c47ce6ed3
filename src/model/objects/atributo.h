#pragma once
// Attributes of entities, relationships and associative entities, and the bar from
// which the sub-attributes of a composite attribute hang.

#include "limites.h"
#include "objects/base.h"

class TBarraDeAtributos;

class TAtributo : public TBase {
    VX_CLASSE(TAtributo, TBase)
public:
    int CodigoDaImagem() const override { return 0; }
    explicit TAtributo(TModelo* modelo);
    ~TAtributo() override;

    // Creates an attribute of the owner, beside it (the attribute tools, the file
    // reader and the showing of a hidden attribute).
    static TAtributo* CriaAtributo(TBase* dono, const QString& nome);

    TBase* Dono() const { return m_dono.Get(); }
    void SetDono(TBase* dono);
    TBarraDeAtributos* Barra() const { return m_barra.Get(); }
    void SetBarra(TBarraDeAtributos* b) { m_barra = b; }
    // How many attributes stand from this one up to the object that owns the outermost
    // (1 for an attribute of an entity). Counting stops past maximo, so owners that go
    // round in a circle give maximo + 1.
    int Nivel(int maximo) const;

    bool Identificador() const { return m_identificador; }
    void SetIdentificador(bool v);
    bool Multivalorado() const { return m_multivalorado; }
    void SetMultivalorado(bool v);
    int MinCard() const { return m_minCard; }
    void SetMinCard(int v);
    int MaxCard() const { return m_maxCard; }
    void SetMaxCard(int v);
    int Cardinalidade() const;
    void SetCardinalidade(int v);
    bool Opcional() const { return m_minCard == 0 && m_multivalorado; }
    void SetOpcional(bool v);
    bool Composto() const;
    QString TipoDoValor() const { return m_tipoDoValor; }
    void SetTipoDoValor(const QString& t);
    int Altura() const { return m_alturaMinima; }
    void SetAltura(int v) { m_alturaMinima = v; }
    bool TamAuto() const { return m_tamAuto; }
    void SetTamAuto(bool v);
    int Desvio() const { return m_desvio; }
    void SetDesvio(int v);
    int ForcaOrientacao() const { return m_forcaOrientacao; }
    void SetForcaOrientacao(int v);
    int _Dono() const { return Dono() ? Dono()->OID() : -1; }
    void Set_Dono(int oid) { m_donoOID = oid; }
    bool TabelaPropria = false;

    // Values read from a file, stored as they are.
    void DefineCardinalidadeLida(bool multivalorado, int maxCard, int minCard);
    void DefineOrientacaoLida(int v);
    void DefineTamAutoLido(bool v) { m_tamAuto = v; }
    // The offset moves an anchor that lies in document coordinates: it is kept to their
    // range, so the anchor stays well inside int.
    void DefineDesvioLido(int v) { m_desvio = limites::Limita(v, limites::Coordenada); }

    // "(min,max)", with a maximum above 20 written "n".
    QString TextoCardinalidade() const;
    // The text drawn: the name, and the cardinality when multivalued.
    QString TextoExibido() const;
    // Number of sub-attributes on the bar.
    int QtdSubAtributos() const;

    void SetNome(const QString& nome) override;
    void AlteraLimites(int l, int t, int w, int h) override;
    void CalculaPontosDeLigacao() override;
    void ReposicionaLigacoes() override;
    void SelecionaAtributos() override;
    void OrganizaAtributos() override;
    void SalvaXML(pugi::xml_node& no) override;
    void Carregado() override;
    void FonteAlterada() override { AtualizaTamanho(); }
    void AposRota(TLigacao* ligacao) override;
    TResumo Resumo() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) override;

private:
    // The size rule of TamAuto.
    void AtualizaTamanho();
    void MudaOrientacao(int v);

    // References that turn to none when the other object goes (a damaged file can
    // make two objects claim the same partner).
    TRef<TBase> m_dono;
    int m_donoOID = -1;
    TRef<TBarraDeAtributos> m_barra;
    bool m_identificador = false;
    bool m_multivalorado = false;
    int m_minCard = 1;
    int m_maxCard = 1;
    QString m_tipoDoValor = QStringLiteral("Texto(1)");
    int m_alturaMinima = 16;
    bool m_tamAuto = false;
    int m_desvio = 10;
    int m_forcaOrientacao = 3;
    bool m_reroteando = false;
};

class TBarraDeAtributos : public TBase {
    VX_CLASSE(TBarraDeAtributos, TBase)
public:
    explicit TBarraDeAtributos(TModelo* modelo);
    ~TBarraDeAtributos() override;
    // Drawn between its attributes: no content of its own to size a picture by.
    QRect AreaOcupada() const override { return {}; }

    TAtributo* Atributo() const { return m_atributo.Get(); }
    void SetAtributo(TAtributo* a) { m_atributo = a; }
    int _Dono() const { return Atributo() ? Atributo()->OID() : -1; }
    void Set_Dono(int oid) { m_atributoOID = oid; }

    // Re-places the bar at the text end of its attribute and re-routes the sub-attributes.
    void PosicionaBarra();

    void AjustaLigacao(TLigacao* ligacao, TBase* objeto) override;
    void OrganizaAtributos() override;
    void Clicado() override;
    void SalvaXML(pugi::xml_node& no) override;
    void Carregado() override;
    TResumo Resumo() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;

private:
    TRef<TAtributo> m_atributo;
    int m_atributoOID = -1;
};

// Arranges the attributes round their owner ("Organizar atributos").
void OrganizaAtributosDoDono(TBase* dono);
// Toggles every attribute of the owner in the selection, and their sub-attributes.
void AlternaAtributosDe(TBase* dono);
