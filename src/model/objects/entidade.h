#pragma once
// Entity boxes: entities (with their self-relationship and their place in
// specialisation hierarchies) and associative entities (a box around a relationship).

#include "objects/base.h"

class TAutoRelacao;
class TChildRelacao;
class TEspecializacao;

class TBaseEntidade : public TBase {
    VX_CLASSE(TBaseEntidade, TBase)
public:
    explicit TBaseEntidade(TModelo* modelo) : TBase(modelo) {}
    ~TBaseEntidade() override;

    TAutoRelacao* AutoRelacao() const { return m_autoRelacao; }
    void SetAutoRelacao(TAutoRelacao* a);
    bool AutoRelacionado() const { return AutoRelacao() != nullptr; }
    int _AutoRelacao() const;
    void Set_AutoRelacao(int oid) { m_autoRelacaoOID = oid; }
    // Creates the entity's self-relationship, named as given.
    bool AutoRelaciona(const QString& nome);

    void AlteraLimites(int l, int t, int w, int h) override;
    void SalvaXML(pugi::xml_node& no) override;
    void Carregado() override;
    TResumo Resumo() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    void PintaCaixa(QPainter& p);

    TRef<TAutoRelacao> m_autoRelacao;
    int m_autoRelacaoOID = -1;
};

class TEntidade : public TBaseEntidade {
    VX_CLASSE(TEntidade, TBaseEntidade)
public:
    int CodigoDaImagem() const override { return 4; }
    explicit TEntidade(TModelo* modelo) : TBaseEntidade(modelo) {}
    ~TEntidade() override;

    // Specialisations whose base entity this is (destroyed with the entity).
    TListaObjetos& Especializacoes() { return m_especializacoes; }
    bool Especializada() const { return !m_especializacoes.Vazia(); }
    // The specialisation this entity descends from; asking promotes the first of the
    // further origins when there is none.
    TEspecializacao* OrigemEsp();
    void SetOrigemEsp(TEspecializacao* s);
    TListaObjetos& OutrasOrigens() { return m_outrasOrigens; }
    // Drops a specialisation from the origins (the next one takes its place).
    void RemoveOrigemEspecializacao(TEspecializacao* s);

    int _Origem();
    void Set_Origem(int oid) { m_origemOID = oid; }
    QString _Origens() const;
    void Set_Origens(const QString& t) { m_origensTexto = t; }

    void AlteraLimites(int l, int t, int w, int h) override;
    void SalvaXML(pugi::xml_node& no) override;
    void Carregado() override;

private:
    TListaObjetos m_especializacoes;
    TListaObjetos m_origemRef; // the origin, 0 or 1 member: cleared when it is destroyed
    TListaObjetos m_outrasOrigens;
    int m_origemOID = -1;
    QString m_origensTexto;
};

class TEntidadeAssoss : public TBaseEntidade {
    VX_CLASSE(TEntidadeAssoss, TBaseEntidade)
public:
    int CodigoDaImagem() const override { return 7; }
    explicit TEntidadeAssoss(TModelo* modelo);
    ~TEntidadeAssoss() override;

    TChildRelacao* Relacao() const { return m_relacao; }
    void SetRelacao(TChildRelacao* r);
    QString RelacaoNome() const;
    void SetRelacaoNome(const QString& t);
    QString RelecaoDicionario() const;
    void SetRelecaoDicionario(const QString& t);
    QString RelecaoObservacao() const;
    void SetRelecaoObservacao(const QString& t);
    int SetaDirecao() const;
    void SetSetaDirecao(int codigo);
    int _ChildRelacao() const;
    void Set_ChildRelacao(int oid) { m_relacaoOID = oid; }

    // What a click or hover at a local point targets: the inner relationship inside its
    // diamond (clicks only under the attribute and connector tools), else the entity.
    TBase* AlvoDoClique(QPoint local) const;
    TBase* AlvoDoMouse(QPoint local) const;

    void SetBloqueado(bool b) override;
    void AlteraLimites(int l, int t, int w, int h) override;
    void Clicado() override;
    void MouseSobre() override;
    void OrganizaAtributos() override;
    void SalvaXML(pugi::xml_node& no) override;
    void Carregado() override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    TRef<TChildRelacao> m_relacao;
    int m_relacaoOID = -1;
};
