#pragma once
// TMontaInspetor: fills the inspector's rows for the selected object (or the schema): the
// common rows, then the group of every class the object belongs to, each row reading and
// writing the object's published property of its name through the class's property table.
// Made for one filling; what else follows the selection (the hidden-attribute page, the
// balloon, the object commands) stays with the window.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

class TAtributo;
class TBase;
class TCampo;
class TInspector;
class TModelo;
class TTabela;
class TTexto;

// The longest labels of the rows of every kind of object.
QStringList RotulosMaisLongosDoInspetor();

class TMontaInspetor {
public:
    // esquema: the current schema; none while no schema is open, which empties every row.
    // sugestoes: the window's list of what the last suggestion row filled offers.
    TMontaInspetor(TInspector& inspetor, TModelo* esquema, QStringList& sugestoes);
    // The rows of the object, or the schema's own rows for none.
    void Monta(TBase* objeto);

private:
    using Itens = std::vector<std::pair<QString, QVariant>>;
    class Linhas;

    // The rows by group, in the order they are filled.
    void DoEsquema();
    void Comuns(Linhas& L, TBase* o);
    void DaEntidade(Linhas& L, TBase* o);
    void DaCardinalidade(Linhas& L);
    void DoAtributo(Linhas& L, TAtributo& a);
    void DaEspecializacao(Linhas& L);
    void DoCampo(Linhas& L, TCampo& f);
    void ChavesDoCampo(Linhas& L, TCampo& f);
    void OrigemDoCampo(Linhas& L, TCampo& f, bool fk);
    void DaTabela(Linhas& L, TTabela& t);
    void DoTexto(Linhas& L, TTexto& x);

    TInspector& m_i;
    TModelo* m_esquema;
    QStringList& m_sugestoes;
};
