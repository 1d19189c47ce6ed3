// Undo and redo: the ring of snapshots of each open document, the one-second timer with
// its ten-second rule, and documents rebuilt from a snapshot exactly as they were.
#include <QTemporaryDir>

#include "documento/abertos.h"
#include "fixtures.h"
#include "documento/memoria.h"

namespace {

// An open-documents session without any view, as the engine tests run it.
struct Sessao {
    TDocumentos docs;
    TMemoria& mem = docs.Memoria();

    TModelo* Novo(int tipo = TipoDeModelo::Conceitual)
    {
        TModelo* m = docs.CriaModelo({}, true);
        m->SetTipoDeModelo(tipo);
        return m;
    }
    void Segundos(int n)
    {
        for (int i = 0; i < n; ++i)
            mem.Tique();
    }
    TCtlMem& Ctl(TModelo* m) { return *mem.Controle(m); }
};

// One change the document counts: a new entity (a table in a logical schema).
TBase* Muda(TModelo* m)
{
    static int n = 0;
    const QString nome = QStringLiteral("obj%1").arg(++n);
    if (m->TipoDeModelo() == TipoDeModelo::Logico)
        return Cria<TTabela>(*m, nome, 100 + n % 30 * 40, 100);
    return Cria<TEntidade>(*m, nome, 100 + n % 30 * 40, 100);
}

// The document, compared whole: every published value of it and of its objects, one
// line each (so that a difference shows as a diff of lines).
std::string Estado(TModelo* m)
{
    return DumpCanonico(m).join(u'\n').toStdString();
}

} // namespace

// Scripts of changes (m), timer ticks (t), forced snapshots (f), undos (d: done, D:
// refused) and redos (r: done, R: refused) on a new conceptual schema, and where its
// history stands afterwards.
TEST(TMemoria, RoteirosDeMudancasTiquesDesfazerERefazer)
{
    struct Caso {
        const char* roteiro;
        int atual, topo, base;
        const char *qtdDesfazer, *qtdRefazer;
        bool podeDesfazer, podeRefazer;
    };
    const std::string vinteECinco = [] {
        std::string r;
        for (int i = 0; i < 25; ++i)
            r += "mf";
        return r;
    }();
    const std::string anelDesfeito = vinteECinco + std::string(19, 'd') + "D";
    const std::string anelRefeito = anelDesfeito + std::string(19, 'r') + "R";
    const Caso casos[] = {
        // A new document: nothing to undo, until it changes.
        {"", 0, 0, 0, "0", "0", false, false},
        {"D", 0, 0, 0, "0", "0", false, false},
        {"R", 0, 0, 0, "0", "0", false, false},
        {"m", 0, 0, 0, "0", "0", true, false},
        // The ten-second rule: nine ticks are not enough, the tenth takes the change.
        {"mttttttttt", 0, 0, 0, "0", "0", true, false},
        {"mtttttttttt", 1, 1, 0, "1", "0", true, false},
        {"mttttttttttd", 0, 1, 0, "0", "1", false, true},
        {"mttttttttttdD", 0, 1, 0, "0", "1", false, true},
        // Changes within the ten seconds make one step.
        {"mtttttmtttttm", 1, 1, 0, "1", "0", true, false},
        // Ticks without a change take nothing; the first change after ten idle
        // seconds is taken at the next tick.
        {"tttttttttttttttttttt", 0, 0, 0, "0", "0", false, false},
        {"ttttttttttttmt", 1, 1, 0, "1", "0", true, false},
        {"mttttttttttmtttttttttt", 2, 2, 0, "2", "0", true, false},
        // A change undone at once is taken first, and comes back by redo.
        {"md", 0, 1, 0, "0", "1", false, true},
        {"mdr", 1, 1, 0, "1", "0", true, false},
        {"mdrR", 1, 1, 0, "1", "0", true, false},
        {"mfmfdd", 0, 2, 0, "0", "2", false, true},
        {"mfmfddrr", 2, 2, 0, "2", "0", true, false},
        // After an undo any change makes redo impossible at once; the next snapshot
        // drops the redo history.
        {"mfmfddm", 0, 2, 0, "0", "2", true, false},
        {"mfmfddmR", 0, 2, 0, "0", "2", true, false},
        {"mfmfddmf", 1, 1, 0, "1", "0", true, false},
        {"mfmfddmtttttttttt", 1, 1, 0, "1", "0", true, false},
        {"mfmfdmd", 1, 2, 0, "1", "1", true, true},
        // A forced snapshot without a change is a step of its own.
        {"ff", 2, 2, 0, "2", "0", true, false},
        // The ring: 25 captured changes keep the last 20 snapshots, 19 undos.
        {vinteECinco.c_str(), 25, 25, 6, "19", "0", true, false},
        {anelDesfeito.c_str(), 6, 25, 6, "0", "19", false, true},
        {anelRefeito.c_str(), 25, 25, 6, "19", "0", true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.roteiro);
        Sessao s;
        // The ring's floor: 20 snapshots are held whatever they take.
        s.mem.DefineOrcamento(0);
        TModelo* m = s.Novo();
        for (const char* p = c.roteiro; *p; ++p)
            switch (*p) {
            case 'm': Muda(m); break;
            case 't': s.mem.Tique(); break;
            case 'f': s.mem.FotografaAgora(); break;
            case 'd': ASSERT_TRUE(s.mem.Desfaz()) << p - c.roteiro; break;
            case 'D': ASSERT_FALSE(s.mem.Desfaz()) << p - c.roteiro; break;
            case 'r': ASSERT_TRUE(s.mem.Refaz()) << p - c.roteiro; break;
            case 'R': ASSERT_FALSE(s.mem.Refaz()) << p - c.roteiro; break;
            }
        const TCtlMem& ctl = s.Ctl(m);
        EXPECT_EQ(ctl.Atual(), c.atual);
        EXPECT_EQ(ctl.Topo(), c.topo);
        EXPECT_EQ(ctl.Base(), c.base);
        EXPECT_EQ(s.mem.QtdDesfazer(), c.qtdDesfazer);
        EXPECT_EQ(s.mem.QtdRefazer(), c.qtdRefazer);
        EXPECT_EQ(s.mem.PodeDesfazer(), c.podeDesfazer);
        EXPECT_EQ(s.mem.PodeRefazer(), c.podeRefazer);
        // Only the indexes Base .. Topo are held.
        EXPECT_EQ(ctl.Fotografia(c.base - 1), nullptr);
        EXPECT_EQ(ctl.Fotografia(c.topo + 1), nullptr);
        EXPECT_NE(ctl.Fotografia(c.base), nullptr);
        EXPECT_NE(ctl.Fotografia(c.topo), nullptr);
    }
}

// Random edits with snapshots at chosen steps: every undo gives back the document as
// it was at that snapshot, every redo the later ones, and an edit after undoing drops
// the redo history.
TEST(TMemoria, DesfazerERefazerDevolvemCadaFotografia)
{
    const unsigned sementes = qEnvironmentVariableIntValue("SEQUENCIAS_SEMENTES");
    for (const int tipo : {TipoDeModelo::Conceitual, TipoDeModelo::Logico})
        for (unsigned semente = 1; semente <= (sementes ? sementes : 4u); ++semente) {
            SCOPED_TRACE(testing::Message() << "tipo " << tipo << ", semente " << semente);
            Sessao s;
            TModelo* m = s.Novo(tipo);
            EdicoesAleatorias ed(*m, semente);
            TCtlMem& ctl = s.Ctl(m);
            std::vector<std::string> estados{Estado(m)};
            for (int passo = 0; passo < 150; ++passo) {
                ed.Passo();
                if (ed.Sorteio(9) == 0 && estados.size() < 16) {
                    s.mem.FotografaAgora();
                    estados.push_back(Estado(m));
                }
            }
            // What changed after the last snapshot is taken by the first undo.
            if (m->ContadorAlteracoes != ctl.Atual())
                estados.push_back(Estado(m));
            const int n = static_cast<int>(estados.size());
            for (int i = n - 2; i >= 0; --i) {
                ASSERT_TRUE(s.mem.Desfaz()) << i;
                ASSERT_EQ(ctl.Atual(), i);
                EXPECT_EQ(Estado(m), estados[static_cast<size_t>(i)]) << "desfeito até " << i;
                // Read back, the document writes the same stream it was read from
                // (but for the first snapshot, taken before the kind was chosen).
                if (i > 0 || tipo == TipoDeModelo::Conceitual) {
                    EXPECT_EQ(m->GeraFluxo(), *ctl.Fotografia(i)) << i;
                }
                VerificaIntegridade(*m);
                EXPECT_EQ(m->TipoDeModelo(), tipo);
            }
            EXPECT_FALSE(s.mem.Desfaz());
            for (int i = 1; i < n; ++i) {
                ASSERT_TRUE(s.mem.Refaz()) << i;
                EXPECT_EQ(Estado(m), estados[static_cast<size_t>(i)]) << "refeito até " << i;
                VerificaIntegridade(*m);
            }
            EXPECT_FALSE(s.mem.Refaz());

            // Back to the middle, then an edit: redo is gone at once, and the next
            // snapshot cuts the history there.
            const int meio = (n - 1) / 2;
            while (ctl.Atual() > meio)
                ASSERT_TRUE(s.mem.Desfaz());
            const int contador = m->ContadorAlteracoes;
            for (int i = 0; i < 200 && m->ContadorAlteracoes == contador; ++i)
                ed.Passo();
            if (m->ContadorAlteracoes == contador)
                Muda(m);
            EXPECT_FALSE(s.mem.PodeRefazer());
            const std::string editado = Estado(m);
            s.Segundos(TMemoria::SegundosOcioso);
            EXPECT_EQ(ctl.Atual(), meio + 1);
            EXPECT_EQ(ctl.Topo(), meio + 1);
            ASSERT_TRUE(s.mem.Desfaz());
            EXPECT_EQ(Estado(m), estados[static_cast<size_t>(meio)]);
            ASSERT_TRUE(s.mem.Refaz());
            EXPECT_EQ(Estado(m), editado);
            EXPECT_FALSE(s.mem.Refaz());
            if (HasFailure())
                return;
        }
}

// Past the ring: indexes keep growing, slot i mod 20 is reused, and the 20 newest
// snapshots are each restored exactly.
TEST(TMemoria, AnelGuardaAsVinteUltimas)
{
    Sessao s;
    s.mem.DefineOrcamento(0);
    TModelo* m = s.Novo();
    std::vector<std::string> estados{Estado(m)};
    for (int i = 0; i < 45; ++i) {
        TBase* e = Muda(m);
        if (i % 3 == 0)
            TAtributo::CriaAtributo(e, QStringLiteral("a%1").arg(i));
        s.Segundos(TMemoria::SegundosOcioso);
        estados.push_back(Estado(m));
    }
    const TCtlMem& ctl = s.Ctl(m);
    ASSERT_EQ(ctl.Atual(), 45);
    EXPECT_EQ(ctl.Base(), 26);
    EXPECT_EQ(s.mem.QtdDesfazer(), "19");
    for (int i = 44; i >= 26; --i) {
        ASSERT_TRUE(s.mem.Desfaz());
        EXPECT_EQ(Estado(m), estados[static_cast<size_t>(i)]) << i;
    }
    EXPECT_FALSE(s.mem.Desfaz());
    EXPECT_EQ(s.mem.QtdRefazer(), "19");
    for (int i = 27; i <= 45; ++i) {
        ASSERT_TRUE(s.mem.Refaz());
        EXPECT_EQ(Estado(m), estados[static_cast<size_t>(i)]) << i;
    }
}

// Every finished edit is a step of its own, as the window runs the memory: after each
// random edit the event loop takes its snapshot, and undo then walks back through every
// step, each giving exactly the document as that step left it.
TEST(TMemoria, CadaEdicaoUmPasso)
{
    for (const int tipo : {TipoDeModelo::Conceitual, TipoDeModelo::Logico})
        for (unsigned semente = 1; semente <= 3; ++semente) {
            SCOPED_TRACE(testing::Message() << "tipo " << tipo << ", semente " << semente);
            Sessao s;
            s.mem.DefinePassoPorEdicao(true);
            TModelo* m = s.Novo(tipo);
            Drena();
            TCtlMem& ctl = s.Ctl(m);
            EdicoesAleatorias ed(*m, semente);
            std::vector<std::string> estados{Estado(m)};
            for (int passo = 0; passo < 120; ++passo) {
                const int antes = ctl.Atual();
                ed.Passo();
                Drena();
                ASSERT_EQ(m->ContadorAlteracoes, ctl.Atual()) << "passo " << passo << ": an edit left untaken";
                if (ctl.Atual() != antes) {
                    ASSERT_EQ(ctl.Atual(), antes + 1) << "passo " << passo << ": one edit, one step";
                    estados.push_back(Estado(m));
                }
            }
            ASSERT_GT(estados.size(), 40u);
            ASSERT_EQ(ctl.Base(), 0) << "small steps all fit the budget";
            for (int i = static_cast<int>(estados.size()) - 2; i >= 0; --i) {
                ASSERT_TRUE(s.mem.Desfaz()) << i;
                ASSERT_EQ(Estado(m), estados[static_cast<size_t>(i)]) << "desfeito até " << i;
            }
            EXPECT_FALSE(s.mem.Desfaz());
            // Undo and redo are no edits: nothing is taken behind them.
            Drena();
            EXPECT_EQ(ctl.Atual(), 0);
            ASSERT_TRUE(s.mem.Refaz());
            Drena();
            EXPECT_EQ(ctl.Atual(), 1);
            EXPECT_EQ(ctl.Topo(), static_cast<int>(estados.size()) - 1);
            if (HasFailure())
                return;
        }
}

// Where snapshots are slow (here: every snapshot counts as slow), edits that follow each
// other without a pause are one step, taken once the pause comes.
TEST(TMemoria, EdicoesSeguidasNumEsquemaLento)
{
    Sessao s;
    s.mem.DefinePassoPorEdicao(true);
    s.mem.DefineFotografiaLenta(-1);
    TModelo* m = s.Novo();
    Drena();
    TCtlMem& ctl = s.Ctl(m);
    const int antes = ctl.Atual();
    const std::string inicio = Estado(m);
    Muda(m);
    Drena();
    Muda(m);
    Drena();
    EXPECT_EQ(ctl.Atual(), antes) << "the pause has not come yet";
    s.mem.ConcluiEdicoes(); // what the timer does after the pause
    EXPECT_EQ(ctl.Atual(), antes + 1);
    EXPECT_EQ(m->ContadorAlteracoes, ctl.Atual());
    ASSERT_TRUE(s.mem.Desfaz());
    EXPECT_EQ(Estado(m), inicio);
}

// Beyond 20 steps the history keeps what fits its budget: all of it while small, the
// newest that fit once the budget is passed, and never fewer than 20.
TEST(TMemoria, OrcamentoAlemDasVinte)
{
    // The same changes in every session (names included), so the same sizes.
    auto roteiro = [](Sessao& s, TModelo* m) {
        for (int i = 0; i < 45; ++i) {
            Cria<TEntidade>(*m, QStringLiteral("e%1").arg(i), 100 + i % 30 * 40, 100 + i / 30 * 100);
            s.Segundos(TMemoria::SegundosOcioso);
        }
    };
    std::vector<qsizetype> tamanhos;
    {
        Sessao s;
        TModelo* m = s.Novo();
        roteiro(s, m);
        const TCtlMem& ctl = s.Ctl(m);
        EXPECT_EQ(ctl.Base(), 0);
        EXPECT_EQ(s.mem.QtdDesfazer(), "45");
        for (int i = 0; i <= 45; ++i)
            tamanhos.push_back(ctl.Fotografia(i)->size());
    }
    struct Caso {
        int guardadas; // snapshots that the budget is made to hold
        int base;
    };
    for (const Caso c : {Caso{30, 16}, Caso{25, 21}, Caso{10, 26}, Caso{1, 26}}) {
        SCOPED_TRACE(c.guardadas);
        qsizetype orcamento = 0;
        for (int i = 45; i > 45 - c.guardadas; --i)
            orcamento += tamanhos[static_cast<size_t>(i)];
        Sessao s;
        s.mem.DefineOrcamento(orcamento);
        TModelo* m = s.Novo();
        roteiro(s, m);
        const TCtlMem& ctl = s.Ctl(m);
        EXPECT_EQ(ctl.Base(), c.base);
        EXPECT_EQ(ctl.Fotografia(c.base - 1), nullptr);
        int desfeitos = 0;
        while (s.mem.Desfaz())
            ++desfeitos;
        EXPECT_EQ(desfeitos, 45 - c.base);
    }
}

// Each document has its own history; the timer only snapshots the one shown, and
// switching documents switches the history used.
TEST(TMemoria, CadaDocumentoComSeuHistorico)
{
    Sessao s;
    TModelo* a = s.Novo();
    TModelo* b = s.Novo(TipoDeModelo::Logico);
    ASSERT_EQ(s.docs.ModeloExibido(), b);
    EXPECT_EQ(s.mem.ControleAtual(), &s.Ctl(b));
    EXPECT_EQ(s.mem.QtdControles(), 2);

    Muda(a);
    Muda(b);
    const std::string bMudado = Estado(b);
    s.Segundos(TMemoria::SegundosOcioso);
    EXPECT_EQ(s.Ctl(b).Atual(), 1);
    EXPECT_EQ(s.Ctl(a).Atual(), 0); // not shown: never taken by the timer
    EXPECT_EQ(s.Ctl(a).Ocioso(), TMemoria::SegundosOcioso);

    s.docs.MostraModelo(a);
    EXPECT_EQ(s.mem.ControleAtual(), &s.Ctl(a));
    s.mem.Tique(); // idle long enough already: the change is taken at once
    EXPECT_EQ(s.Ctl(a).Atual(), 1);
    const std::string aMudado = Estado(a);
    ASSERT_TRUE(s.mem.Desfaz());
    EXPECT_TRUE(a->Objetos().empty());
    EXPECT_EQ(Estado(b), bMudado);
    EXPECT_EQ(s.Ctl(b).Atual(), 1);

    s.docs.MostraModelo(b);
    EXPECT_EQ(s.mem.QtdRefazer(), "0");
    ASSERT_TRUE(s.mem.Desfaz());
    EXPECT_TRUE(b->Objetos().empty());
    EXPECT_TRUE(a->Objetos().empty());
    s.docs.MostraModelo(a);
    ASSERT_TRUE(s.mem.Refaz());
    EXPECT_EQ(Estado(a), aMudado);
    EXPECT_TRUE(b->Objetos().empty());

    // Nothing shown: nothing to undo, and the timer takes nothing.
    s.docs.MostraModelo(nullptr);
    EXPECT_EQ(s.mem.ControleAtual(), nullptr);
    EXPECT_FALSE(s.mem.PodeDesfazer());
    EXPECT_FALSE(s.mem.Desfaz());
    EXPECT_EQ(s.mem.QtdDesfazer(), "0");
    EXPECT_EQ(s.mem.QtdRefazer(), "0");
    Muda(a);
    s.Segundos(TMemoria::SegundosOcioso);
    EXPECT_EQ(s.Ctl(a).Atual(), 1);
}

// A logical schema's template items, and the template's own texts, come back exactly.
TEST(TMemoria, EsquemaLogicoGuardaOsItensDoTemplate)
{
    Sessao s;
    TModelo* m = s.Novo(TipoDeModelo::Logico);
    TMngTemplate& t = m->Template();
    t.NovoItem("Texto(n)", "VARCHAR(n)", "Tipos");
    t.NovoItem("Inteiro", "INTEGER", "Tipos");
    t.NovoItem("not null", "NOT NULL", "Complementos");
    t.Separador = ";";
    Muda(m);
    s.mem.FotografaAgora();
    const std::string comItens = Estado(m);
    ASSERT_NE(comItens.find("Template.Itens=3\n"), std::string::npos);

    t.RemoveItem(t.Item(1));
    t.NovoItem("Data", "DATE", "Tipos");
    Muda(m);
    const std::string depois = Estado(m);
    ASSERT_TRUE(s.mem.Desfaz());
    EXPECT_EQ(Estado(m), comItens);
    ASSERT_EQ(m->Template().Count(), 3);
    const QStringList esperados{"Texto(n)|VARCHAR(n)|Tipos", "Inteiro|INTEGER|Tipos", "not null|NOT NULL|Complementos"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.Item(i)->Campo1 + u'|' + t.Item(i)->Campo2 + u'|' + t.Item(i)->Grupo, esperados[i]);
    ASSERT_TRUE(s.mem.Refaz());
    EXPECT_EQ(Estado(m), depois);

    // Back to the first snapshot, taken before any item existed: none is left.
    ASSERT_TRUE(s.mem.Desfaz());
    ASSERT_TRUE(s.mem.Desfaz());
    EXPECT_EQ(m->Template().Count(), 0);
    EXPECT_EQ(m->TipoDeModelo(), TipoDeModelo::Logico);
}

// What is not part of a snapshot survives: name, file, kind, version, Novo; and the
// document is modified afterwards, whether it was before or had just been saved.
TEST(TMemoria, NomeArquivoTipoEEstadoSobrevivem)
{
    struct Caso {
        const char* nome;
        bool salvoAntes;      // saved just before the undo (not modified)
        bool fotografiaVazia; // the snapshot restored holds no object
    };
    const Caso casos[] = {
        {"modificado, fotografia com objetos", false, false},
        {"salvo, fotografia com objetos", true, false},
        {"modificado, fotografia vazia", false, true},
        {"salvo, fotografia vazia", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        Sessao s;
        int modificacoes = 0;
        s.docs.Eventos.AoModificar = [&](TModelo*) { ++modificacoes; };
        TModelo* m = s.Novo(TipoDeModelo::Logico);
        if (!c.fotografiaVazia) {
            Muda(m);
            s.mem.FotografaAgora();
        }
        Muda(m);
        const QString caminho = dir.filePath("esquema.vxd");
        ASSERT_TRUE(m->SalvaEsquema(caminho));
        if (!c.salvoAntes)
            Muda(m);
        ASSERT_EQ(m->Modificado(), !c.salvoAntes);
        modificacoes = 0;
        ASSERT_TRUE(s.mem.Desfaz());
        EXPECT_EQ(m->Objetos().empty(), c.fotografiaVazia);
        EXPECT_EQ(m->NomeArquivo, caminho);
        EXPECT_EQ(m->NomeEsquema, "esquema");
        EXPECT_FALSE(m->Novo);
        EXPECT_EQ(m->TipoDeModelo(), TipoDeModelo::Logico);
        EXPECT_EQ(m->Versao, "2.0.0");
        EXPECT_TRUE(m->Modificado());
        EXPECT_EQ(modificacoes, c.salvoAntes ? 1 : 0);
        EXPECT_EQ(m->ContadorAlteracoes, s.Ctl(m).Atual());
        ASSERT_TRUE(s.mem.Refaz());
        EXPECT_EQ(m->NomeArquivo, caminho);
        EXPECT_TRUE(m->Modificado());
    }
}

// A file read into a document starts its history again from what was read.
TEST(TMemoria, AbrirArquivoReiniciaOHistorico)
{
    QTemporaryDir dir;
    Sessao s;
    TModelo* origem = s.Novo();
    Muda(origem);
    Muda(origem);
    ASSERT_TRUE(origem->SalvaEsquema(dir.filePath("a.vxd")));
    ASSERT_TRUE(origem->SalvaEsquema(dir.filePath("a.xml")));
    const std::string lido = Estado(origem);

    for (const char* arquivo : {"a.vxd", "a.xml"}) {
        SCOPED_TRACE(arquivo);
        // Opened as a document of its own.
        TModelo* d = s.docs.CriaModelo(dir.filePath(arquivo), false);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(s.mem.ControleAtual(), &s.Ctl(d));
        EXPECT_EQ(s.Ctl(d).Atual(), 0);
        EXPECT_EQ(d->ContadorAlteracoes, 0);
        EXPECT_FALSE(s.mem.PodeDesfazer());
        EXPECT_FALSE(d->Modificado());

        // Read into a document that already has a history (undone back to empty, as
        // the main window reads only into an empty document).
        TModelo* e = s.Novo();
        for (int i = 0; i < 3; ++i) {
            Muda(e);
            s.mem.FotografaAgora();
        }
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(s.mem.Desfaz());
        ASSERT_TRUE(s.mem.PodeRefazer());
        ASSERT_TRUE(s.docs.AbreArquivo(dir.filePath(arquivo), e->NomeEsquema, e));
        const TCtlMem& ctl = s.Ctl(e);
        EXPECT_EQ(ctl.Atual(), 0);
        EXPECT_EQ(ctl.Topo(), 0);
        EXPECT_EQ(ctl.Base(), 0);
        EXPECT_FALSE(s.mem.PodeDesfazer());
        EXPECT_FALSE(s.mem.PodeRefazer());
        Muda(e);
        ASSERT_TRUE(s.mem.Desfaz());
        EXPECT_EQ(Estado(e), lido);
    }

    // A file that cannot be read: the document is closed with its history.
    const int controles = s.mem.QtdControles();
    EXPECT_EQ(s.docs.CriaModelo(dir.filePath("nenhum.vxd"), false), nullptr);
    EXPECT_EQ(s.mem.QtdControles(), controles);
}

// An undo leaves nothing selected and says so.
TEST(TMemoria, DesfazerLimpaASelecao)
{
    Sessao s;
    std::vector<TBase*> selecoes;
    s.docs.Eventos.AoSelecionar = [&](TBase* o) { selecoes.push_back(o); };
    TModelo* m = s.Novo();
    TBase* a = Muda(m);
    TBase* b = Muda(m);
    const int maiorOID = qMax(a->OID(), b->OID());
    s.mem.FotografaAgora();
    TBase* c = Muda(m);
    m->SelecionaObjeto(a);
    m->AlternaSelecao(b);
    m->AlternaSelecao(c);
    m->ProcessaMensagens();
    selecoes.clear();
    ASSERT_TRUE(s.mem.Desfaz());
    EXPECT_EQ(selecoes, std::vector<TBase*>{nullptr});
    EXPECT_EQ(m->ObjetoAtual(), nullptr);
    EXPECT_EQ(m->ObjetoAnterior(), nullptr);
    EXPECT_TRUE(m->SelecaoMultipla().Vazia());
    EXPECT_EQ(m->QtdSelecionados(), 0);
    EXPECT_EQ(m->Objetos().size(), 2u);
    m->ProcessaMensagens();
    EXPECT_EQ(m->QtdObjetos, 2);
    EXPECT_EQ(m->QtdEntidades, 2);
    // Identifiers go on from the largest one read.
    EXPECT_EQ(m->UltimoOID, maiorOID);
    EXPECT_EQ(Muda(m)->OID(), maiorOID + 1);
}

// While a snapshot is being restored no snapshot is taken, whatever calls for one.
TEST(TMemoria, NadaSeFotografaDuranteARestauracao)
{
    Sessao s;
    TModelo* m = s.Novo();
    Muda(m);
    s.mem.FotografaAgora();
    Muda(m);
    bool dentro = false;
    int atualDentro = -1;
    m->Eventos.AoSelecionar = [&](TBase*) {
        dentro = s.mem.Restaurando();
        Muda(m);
        s.mem.FotografaAgora();
        s.Segundos(2 * TMemoria::SegundosOcioso);
        atualDentro = s.Ctl(m).Atual();
    };
    ASSERT_TRUE(s.mem.Desfaz());
    EXPECT_TRUE(dentro);
    EXPECT_EQ(atualDentro, 1);
    EXPECT_FALSE(s.mem.Restaurando());
    EXPECT_FALSE(m->Reconstruindo);
    EXPECT_EQ(s.Ctl(m).Topo(), 2);
}

// A snapshot that cannot be read back: the undo says so, the document is usable and
// left as far as it was rebuilt, and the history still leads back to good states.
TEST(TMemoria, FotografiaIlegivelNaoDerrubaODocumento)
{
    for (const int corte : {0, 7, 40, -3}) {
        SCOPED_TRACE(corte);
        Sessao s;
        TModelo* m = s.Novo();
        for (int i = 0; i < 3; ++i)
            TAtributo::CriaAtributo(Muda(m), "a");
        s.mem.FotografaAgora();
        Muda(m);
        s.mem.FotografaAgora();
        const std::string ultimo = Estado(m);
        QByteArray* f = s.Ctl(m).Fotografia(1);
        ASSERT_NE(f, nullptr);
        f->truncate(corte >= 0 ? corte : f->size() + corte);
        std::vector<TBase*> selecoes;
        m->Eventos.AoSelecionar = [&](TBase* o) { selecoes.push_back(o); };
        EXPECT_FALSE(s.mem.Desfaz());
        EXPECT_FALSE(m->Reconstruindo);
        EXPECT_FALSE(m->LendoStream);
        EXPECT_FALSE(s.mem.Restaurando());
        EXPECT_EQ(selecoes, std::vector<TBase*>{nullptr});
        VerificaIntegridade(*m);
        // The newer snapshot is still there, and the document goes on from it.
        ASSERT_TRUE(s.mem.Refaz());
        EXPECT_EQ(Estado(m), ultimo);
        Muda(m)->SetNome("depois");
        EXPECT_EQ(m->BuscaPorOID(m->UltimoOID)->Nome(), "depois");
    }
}

// Closing a document drops its history; a document destroyed behind the memory's back
// leaves a controller that does nothing.
TEST(TMemoria, FecharDescartaOHistorico)
{
    Sessao s;
    TModelo* a = s.Novo();
    TModelo* b = s.Novo();
    TModelo* c = s.Novo();
    s.docs.MostraModelo(b);
    EXPECT_EQ(s.mem.QtdControles(), 3);
    ASSERT_TRUE(s.docs.FechaModelo());
    EXPECT_EQ(s.mem.QtdControles(), 2);
    EXPECT_EQ(s.mem.Controle(b), nullptr);
    ASSERT_EQ(s.docs.ModeloExibido(), c);
    EXPECT_EQ(s.mem.ControleAtual(), &s.Ctl(c));
    s.mem.Registra(c); // twice: still one history
    EXPECT_EQ(s.mem.QtdControles(), 2);

    TMemoria mem;
    auto* solto = new TModelo;
    mem.Registra(solto);
    mem.Ativa(solto);
    mem.FotografaAgora();
    Muda(solto);
    EXPECT_TRUE(mem.PodeDesfazer());
    delete solto;
    EXPECT_FALSE(mem.PodeDesfazer());
    EXPECT_FALSE(mem.Desfaz());
    EXPECT_FALSE(mem.Refaz());
    mem.FotografaAgora();
    for (int i = 0; i < 2 * TMemoria::SegundosOcioso; ++i)
        mem.Tique();
    EXPECT_EQ(mem.ControleAtual()->Documento(), nullptr);
    EXPECT_EQ(mem.ControleAtual()->Atual(), 0);
    mem.Remove(nullptr);
    mem.Ativa(nullptr);
    mem.Registra(a); // controllers of vanished documents go
    EXPECT_EQ(mem.QtdControles(), 1);
}

TEST(TMemoria, RelogioParadoAteSerLigado)
{
    TMemoria mem;
    EXPECT_FALSE(mem.RelogioAtivo());
    mem.AtivaRelogio(true);
    EXPECT_TRUE(mem.RelogioAtivo());
    mem.AtivaRelogio(false);
    EXPECT_FALSE(mem.RelogioAtivo());
}

// The snapshot's stream is the binary file without its 6-byte header; read into
// another document it gives the same schema, and a damaged one fails cleanly.
TEST(TModelo, FluxoSemCabecalho)
{
    TModelo m;
    m.SetTipoDeModelo(TipoDeModelo::Logico);
    EdicoesAleatorias ed(m, 7);
    for (int i = 0; i < 80; ++i)
        ed.Passo();
    m.SetAutor("Ana");
    const QByteArray fluxo = m.GeraFluxo();
    EXPECT_EQ(m.GeraBinario(), QByteArray("\x05"
                                          "2.0.0") +
                                   fluxo);

    TModelo copia;
    Muda(&copia);
    copia.Template().NovoItem("x", "y", "z");
    copia.RestauraFluxo(fluxo);
    EXPECT_EQ(Estado(&copia), Estado(&m));
    EXPECT_EQ(copia.Versao, "2.0.0");
    EXPECT_FALSE(copia.Reconstruindo);
    VerificaIntegridade(copia);
    // Everything rebuilt is drawn, and the balloon and the selection frame stay.
    for (TBase* o : copia.Objetos())
        EXPECT_EQ(o->scene(), &copia) << o->OID();
    EXPECT_EQ(copia.Balao()->scene(), &copia);
    EXPECT_EQ(copia.Quadro()->scene(), &copia);
    // No item of the objects that were there is left behind: the scene holds what a
    // fresh document reading the same stream holds.
    TModelo lido;
    lido.RestauraFluxo(fluxo);
    EXPECT_EQ(copia.items().size(), lido.items().size());

    for (const int n : {0, 3, 4, 20, static_cast<int>(fluxo.size()) / 2, static_cast<int>(fluxo.size()) - 1}) {
        SCOPED_TRACE(n);
        TModelo d;
        Muda(&d);
        EXPECT_THROW(d.RestauraFluxo(fluxo.left(n)), std::exception);
        EXPECT_FALSE(d.Reconstruindo);
        EXPECT_FALSE(d.LendoStream);
        VerificaIntegridade(d);
    }
}
