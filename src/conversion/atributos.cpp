// Phase 2 and the attribute rules that the relationship phases share: simple attributes
// become fields of the owner's table, composite ones are flattened into their leaves,
// multivalued ones are repeated or moved, like optional ones, into a table of their own,
// as the analyst decides. Hidden attributes follow the same rules with their own texts.

#include "conversao.h"

#include "att.h"
#include "codigos.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/tabela.h"

namespace {
// Beyond these the owner's attributes, or one attribute's leaves, are not converted.
constexpr int LimiteDeCampos = 100;
// The collectors test for more than this on entry, so an overflowing attribute leaves 51 entries
// or more, and an exact 50 still passes whole.
constexpr int LimiteDeEntradas = 50;
// A maximum of n gives this many copies.
constexpr int CopiasDeN = 5;
// Stored maximum that stands for n. Other maxima are literal counts: 3 gives three copies, 20
// gives twenty, but 21 gives five.
constexpr int MaxCardN = 21;

int Repeticoes(int maxCard)
{
    return maxCard == MaxCardN ? CopiasDeN : maxCard;
}
} // namespace

// Relies on phase 1 having pointed each entity at its table; an entity without one is skipped.
// False means the analyst cancelled a question, and it stops the phase loop in ExportaParaLogico.
bool TConversao::ExportaAtributosDasEntidades()
{
    for (TBaseEntidade* o : DaOrigem<TBaseEntidade>()) {
        if (auto* t = dynamic_cast<TTabela*>(o->Correspondente.Get()); t && !ExportaAtributos(o, t))
            return false;
    }
    // Artificial keys wait until all the attributes are in, because they go only to tables with no
    // key field: added earlier, one would sit beside an identifier that arrives later.
    if (IntegridadeCompleta)
        ChavesDasEntidades();
    return true;
}

void TConversao::Avisa(const QString& texto, bool aviso)
{
    if (m_origem.Eventos.AoAvisar)
        m_origem.Eventos.AoAvisar(nullptr, texto, aviso);
}

// Appends the leaves of a depth first. Repetition wraps the whole subtree, so a composite of x and
// y with maximum 3 gives x y x y x y, and nested maxima multiply. A composite itself adds no
// entry.
void TConversao::ColetaAtributos(TAtributo* a, std::vector<Entrada>& lista)
{
    if (lista.size() > LimiteDeEntradas)
        return;
    int n = a->Multivalorado() ? Repeticoes(a->MaxCard()) : 1;
    // In a table of its own each value is a row, so one set of fields is enough whatever the
    // maximum.
    if (a->TabelaPropria)
        n = 1;
    // Given once per conversion, since Andamento clears the flag at the start, and not at all once
    // the analyst has accepted all suggestions. An attribute with its own table has n = 1 here and
    // never warns.
    if (a->Multivalorado() && a->MaxCard() == MaxCardN && n == CopiasDeN && !m_origem.AceitarTodas &&
        !m_origem.AvisoMultivalorado) {
        m_origem.AvisoMultivalorado = true;
        Avisa(QStringLiteral("Serão gerados apenas 5 campos na tabela de destino referente ao atributo ") + a->Nome() +
                  u'!',
              true);
    }
    for (int k = 0; k < n; ++k) {
        if (!a->Composto()) {
            lista.push_back({a, nullptr});
            continue;
        }
        if (TBarraDeAtributos* barra = a->Barra())
            for (TComponente* c : barra->Atributos())
                if (auto* s = dynamic_cast<TAtributo*>(c))
                    ColetaAtributos(s, lista);
        for (int i = 0; i < a->AOcultos().Count(); ++i)
            ColetaOcultos(a->AOcultos().Item(i), lista);
    }
}

void TConversao::ColetaOcultos(TAtributoOculto* h, std::vector<Entrada>& lista)
{
    if (lista.size() > LimiteDeEntradas)
        return;
    // A hidden attribute without a positive maximum is single-valued; passing its 0 to Repeticoes
    // would give no copies and lose the attribute.
    int n = h->MaxCard() > 0 ? Repeticoes(h->MaxCard()) : 1;
    if (h->TabelaPropria)
        n = 1;
    for (int k = 0; k < n; ++k) {
        if (h->Composto()) {
            for (int i = 0; i < h->QtdFilhos(); ++i)
                ColetaOcultos(h->Filho(i), lista);
        } else {
            lista.push_back({nullptr, h});
        }
    }
}

// The field is created in the target schema but joins a table only when the caller hands it to
// AdicionaCampo.
TCampo* TConversao::NovoCampo(const QString& nome, bool chave, const QString& tipo)
{
    auto* f = new TCampo(&m_destino);
    f->SetNome(nome);
    f->SetIsKey(chave);
    f->SetIsFKey(false);
    f->SetTipo(tipo);
    return f;
}

void TConversao::NovoCampoDeAtributo(TAtributo* a, TTabela* tabela)
{
    TCampo* f = NovoCampo(a->Nome(), a->Identificador(), a->TipoDoValor());
    f->SetObservacoes(a->Observacoes());
    f->SetDicionario(a->Dicionario());
    tabela->AdicionaCampo(f);
}

void TConversao::NovoCampoDeOculto(TAtributoOculto* h, TTabela* tabela)
{
    // Remembers, per table, which hidden attributes already have a field there, so a table takes
    // each of them once while another table can still receive the same one. The entry goes when
    // the table is merged away or released.
    QSet<const TAtributoOculto*>& feitos = OcultosDaTabela[tabela];
    if (feitos.contains(h))
        return;
    feitos.insert(h);
    tabela->AdicionaCampo(NovoCampo(h->Nome, h->Identificador, h->Tipo));
}

// A null propria means the fields went into the owner's own table, whose key must not be touched
// here.
void TConversao::Preenche(const std::vector<Entrada>& lista, TTabela* alvo, TLigaTabela* propria, bool multivalorado)
{
    for (const Entrada& e : lista) {
        if (e.Atributo)
            NovoCampoDeAtributo(e.Atributo, alvo);
        else
            NovoCampoDeOculto(e.Oculto, alvo);
    }
    // An attribute's own table stands on the owner's key, which is part of its key; the
    // final phase copies it in (the owner's key may still grow: a weak entity's, a
    // relationship table's). One owner holds many values of a multivalued attribute:
    // the value is part of the key too (its identifying parts, when it has some).
    if (!IntegridadeCompleta || !propria)
        return;
    Dependente(propria, alvo, true);
    // Zero keys means no leaf was an identifier. A multivalued phone with the single leaf number
    // gets number as key, to which the owner's key is added later. A single-valued optional
    // attribute skips this: the owner's key alone identifies its row.
    if (multivalorado && alvo->QtdChaves() == 0)
        for (TCampo* f : CamposDe(alvo))
            f->SetIsKey(true);
}

// Converts the visible attributes of dono, then the hidden ones. Returns false only when a
// question is cancelled; passing a limit warns and still returns true.
bool TConversao::ExportaAtributos(TBase* dono, TTabela* tabela)
{
    const int campos = tabela->Campos().Count();
    // Tested once, before the first attribute: a table that enters with 99 fields still receives
    // everything its owner has.
    if (campos >= LimiteDeCampos) {
        Avisa(QStringLiteral("Quantidade de campos ultrapassa o limite máximo para conversão.\rTotal de campos na "
                             "tabela \"") +
                  tabela->Nome() + QStringLiteral(" \": ") + QString::number(campos) +
                  QStringLiteral(".\rA busca por novos campos será suspensa pelo sistema!"),
              false);
        return true;
    }
    const QString donoNome = dono->Nome();
    auto cortaSeExcede = [this](std::vector<Entrada>& lista, const QString& nome, Entrada sozinha) {
        if (lista.size() <= LimiteDeEntradas)
            return;
        Avisa(
            QStringLiteral("Quantidade de atributos ultrapassa o limite máximo para conversão.\rTotal já calculado: ") +
                QString::number(lista.size()) + QStringLiteral(".\rBusca por atributos referentes a \"") + nome +
                QStringLiteral("\" cancelada pelo sistema!"),
            false);
        // The attribute then stands for all its leaves as one field under its own name.
        lista.assign(1, sozinha);
    };
    // Pergunta reads Opcoes and takes the incoming escolha as the suggestion, so both are set
    // first. The answer is an index into Opcoes: 0 is the new table, 1 the owner's table, -1 a
    // cancel.
    auto perguntaOpcional = [this, &tabela](const QString& texto, int& escolha) {
        Opcoes = {QStringLiteral("Criar uma tabela para acomodar o atributo"),
                  QStringLiteral("Incluir os atributos como campos na futura tabela \"") + tabela->Nome() + u'"'};
        escolha = 1;
        Pergunta(texto, 0, escolha);
        return escolha != -1;
    };
    std::vector<TAtributo*> atributos;
    for (TComponente* c : dono->Atributos())
        if (auto* a = dynamic_cast<TAtributo*>(c))
            atributos.push_back(a);
    if (!atributos.empty())
        Log(QStringLiteral("Exportando atributos da entidade \"") + donoNome + u'"');
    std::vector<Entrada> lista;
    for (TAtributo* a : atributos) {
        Log(QStringLiteral("Exportando atributo \"") + a->Nome() + u'"');
        lista.clear();
        // Stays 1 when no question is asked, which sends a mandatory simple attribute straight to
        // the owner's table.
        int escolha = 1;
        const QString linhas = QStringLiteral("Atributo: ") + a->Nome() + QStringLiteral(". Entidade/Relação: ") +
                               donoNome + u'\r' + Observacao(a->Observacoes());
        // A multivalued attribute whose maximum is 1 counts as simple, so (0,1) falls to the
        // optional question below. A composite gets this question only, even when it is optional.
        if (a->Composto() || (a->Multivalorado() && a->MaxCard() != 1)) {
            Opcoes = {QStringLiteral("Criar uma tabela para acomodar os atributos"),
                      QStringLiteral("Incluir os atributos como campos na tabela \"") + tabela->Nome() + u'"'};
            escolha = a->MaxCard() > 1 ? 0 : 1;
            Pergunta(QStringLiteral("Atributo composto") +
                         (a->Multivalorado() ? QStringLiteral(" e multivalorado") : QString()) +
                         QStringLiteral(" encontrado \r") + linhas,
                     0, escolha);
            if (escolha == -1)
                return false;
            // Must be set before collecting, as ColetaAtributos reads it: for a maximum of 3,
            // choice 0 collects one entry and choice 1 collects three.
            a->TabelaPropria = escolha == 0;
            ColetaAtributos(a, lista);
            cortaSeExcede(lista, a->Nome(), {a, nullptr});
        } else {
            lista.push_back({a, nullptr});
            if (a->Opcional() &&
                !perguntaOpcional(QStringLiteral("O atributo encontrado é opcional.\r") + linhas, escolha))
                return false;
        }
        TTabela* alvo = tabela;
        TLigaTabela* propria = nullptr;
        // The table is made only after the question is answered, so a cancel leaves no empty table
        // behind for this attribute.
        if (escolha == 0) {
            alvo = CriaTabela(QPoint(a->Left() + 50, a->Top()), a->Nome());
            alvo->Correspondente = a;
            // Registers the attribute so that its counterpart follows if this table is later
            // merged or released.
            Corresponde(a, alvo);
            // The owner's end is exactly one; the other end follows the attribute: (0,n) gives
            // ZeroN and (1,3) gives UmN.
            propria = LigaTabelas(tabela, alvo, Cardinalidade::UmUm,
                                  a->Multivalorado() ? CardinalidadeDoAtributo(a->MinCard(), a->MaxCard())
                                                     : Cardinalidade::UmUm);
        }
        Preenche(lista, alvo, propria, a->Multivalorado());
    }

    TConjPAtt& ocultos = dono->AOcultos();
    if (!ocultos.Vazio())
        Log(QStringLiteral("Exportando atributos ocultos da entidade \"") + donoNome + u'"');
    for (int i = 0; i < ocultos.Count(); ++i) {
        TAtributoOculto* h = ocultos.Item(i);
        Log(QStringLiteral("Exportando atributo oculto \"") + h->Nome + u'"');
        lista.clear();
        int escolha = 1;
        const QString linhas = QStringLiteral("Atributo: ") + h->Nome + QStringLiteral(". Entidade/Relação: ") +
                               donoNome + QStringLiteral("\rObservação: Atributo oculto");
        if (h->Composto() || (h->MaxCard() > 0 && h->MaxCard() != 1)) {
            Opcoes = {QStringLiteral("Criar uma tabela para acomodar os atributos ocultos"),
                      QStringLiteral("Incluir todos os atributos como campos na tabela \"") + tabela->Nome() + u'"'};
            // Here any positive maximum suggests the table, 1 included; a composite without one
            // suggests fields.
            escolha = h->MaxCard() > 0 ? 0 : 1;
            Pergunta(QStringLiteral("Atributo oculto composto") +
                         (h->MaxCard() > 0 ? QStringLiteral(" e multivalorado") : QString()) +
                         QStringLiteral(" encontrado \r") + linhas,
                     0, escolha);
            if (escolha == -1)
                return false;
            h->TabelaPropria = escolha == 0;
            ColetaOcultos(h, lista);
            cortaSeExcede(lista, h->Nome, {nullptr, h});
        } else {
            lista.push_back({nullptr, h});
            if (h->MinCard() == 0 &&
                !perguntaOpcional(QStringLiteral("O atributo encontrado é opcional.\r") + linhas, escolha))
                return false;
        }
        TTabela* alvo = tabela;
        TLigaTabela* propria = nullptr;
        if (escolha == 0) {
            // The table starts 50 to the right of the owner: an owner at 100 with width 80 puts it
            // at 230.
            alvo = CriaTabela(QPoint(dono->Left() + dono->Width() + 50, dono->Top()), h->Nome);
            propria = LigaTabelas(tabela, alvo, Cardinalidade::UmUm,
                                  h->MaxCard() > 0 ? CardinalidadeDoAtributo(h->MinCard(), h->MaxCard())
                                                   : Cardinalidade::UmUm);
        }
        Preenche(lista, alvo, propria, h->MaxCard() > 0);
    }
    return true;
}
