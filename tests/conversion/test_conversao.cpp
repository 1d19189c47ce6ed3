// The conversion's driver: the question protocol, the order of its log, the texts phase,
// the origins resolved and the dissolved tables handed on by the final phase, and a new
// logical schema among the open documents.

#include "documento/abertos.h"
#include "apoio.h"
#include "objects/texto.h"
#include "respostas.h"

TEST(Conversao, PerguntaComLetrasEAceitarTodas)
{
    Conversao x;
    QStringList respondidas;
    TConversao c(x.origem, x.destino);
    // Records what the listener receives: the option texts without the added accept-all line, and
    // the choice as it finally stands. P3 therefore shows as "um,dois|1|1", although its reply was
    // 2.
    c.AoResponder = [&](const TQuestao& q, int escolha) {
        respondidas << q.Texto + u'|' + q.Opcoes.join(u',') + u'|' + QString::number(q.Sugestao) + u'|' +
                           QString::number(escolha);
    };
    int ajudaVista = -1;
    // The earlier handler is kept and called from the new one, so the scripted replies and the
    // list of questions go on working while the help number is observed.
    auto perguntar = x.origem.Eventos.AoPerguntar;
    x.origem.Eventos.AoPerguntar = [&](const TQuestao& q) {
        ajudaVista = q.Ajuda;
        return perguntar(q);
    };
    // The options are set afresh before each question. The last argument goes both ways: r enters
    // as the suggestion and returns as the choice, or as -1 for a cancelled question.
    auto pergunta = [&](const QString& texto, int sugestao) {
        c.Opcoes = {QStringLiteral("um"), QStringLiteral("dois")};
        int r = sugestao;
        c.Pergunta(texto, 2, r);
        return r;
    };
    // Two options are offered, so 0 picks the first, 5 lies outside the list, and 2 is the third
    // line, which the question adds by itself to accept all suggestions.
    x.respostas = {0, 5, 2};
    EXPECT_EQ(pergunta("P1", 1), 0);
    EXPECT_EQ(x.perguntas.last(),
              QStringLiteral("P1\nA) - um\nB) - dois\nC) - Deste ponto em diante aceitar todas as sugestões."));
    EXPECT_EQ(ajudaVista, 2);
    EXPECT_EQ(pergunta("P2", 1), -1); // an index outside the options cancels
    EXPECT_EQ(pergunta("P3", 1), 1);  // accept all: this one takes its suggestion...
    EXPECT_TRUE(x.origem.AceitarTodas);
    // A reply of 0 is ready, so getting 1 shows that the suggestion was taken without asking; the
    // count of questions stays at three.
    x.respostas = {0};
    EXPECT_EQ(pergunta("P4", 1), 1); // ...and every later one, silently
    EXPECT_EQ(x.perguntas.size(), 3);
    EXPECT_EQ(respondidas, QStringList({"P1|um,dois|1|0", "P2|um,dois|1|-1", "P3|um,dois|1|1", "P4|um,dois|1|1"}));

    // Without anyone to ask, the conversion stops at its first question.
    x.origem.AceitarTodas = false;
    x.origem.Eventos.AoPerguntar = nullptr;
    // The suggestion is 0, so -1 shows that it was not taken silently. AceitarTodas has to be
    // cleared first, or P5 would take its suggestion as P4 did.
    EXPECT_EQ(pergunta("P5", 0), -1);
}

TEST(Conversao, EntidadesTextosELog)
{
    Conversao x;
    x.Entidade("Cliente", 40, 60);
    x.Entidade("Pedido", 300, 60);
    auto* t = Cria<TTexto>(x.origem, "nota", 500, 400, 120, 40);
    t->SetCor(0x00FFFF);
    t->SetObservacoes(QStringLiteral("obs"));
    x.origem.AceitarTodas = true;
    x.Converte();
    // Canonico shows the tables but not the text, so the copied text is looked for among the
    // objects below.
    EXPECT_EQ(Canonico(x.destino), QStringList({"T Cliente @40,60", "T Pedido @300,60"}));
    EXPECT_EQ(x.linhas, QStringList({"Iniciando exportação...", "Exportando entidade \"Cliente\"",
                                     "Exportando entidade \"Pedido\"", "Exportando textos...", "Textos exportados: 1",
                                     "Exportação finalizada"}));
    TTexto* copia = nullptr;
    for (TBase* o : x.destino.Objetos())
        if (auto* tt = dynamic_cast<TTexto*>(o))
            copia = tt;
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->Nome(), t->Nome());
    EXPECT_EQ(copia->Cor(), t->Cor());
    EXPECT_EQ(copia->Observacoes(), QStringLiteral("obs"));
    EXPECT_EQ(QRect(copia->Left(), copia->Top(), copia->Width(), copia->Height()),
              QRect(t->Left(), t->Top(), t->Width(), t->Height()));
    // The flags of one conversion end with it.
    EXPECT_FALSE(x.origem.Convertendo || x.origem.AceitarTodas || x.destino.Convertendo);
    EXPECT_TRUE(x.mensagens.isEmpty());
    VerificaIntegridade(x.destino);
}

TEST(Conversao, FinalResolveOrigensEDissolveTabelas)
{
    Conversao x;
    TEntidade* base = x.Entidade("Pessoa", 40, 40);
    ASSERT_TRUE(TEspecializacao::Especializa(base, false));
    TEspecializacao* s = nullptr;
    for (TBase* o : x.origem.Objetos())
        if (auto* e = dynamic_cast<TEspecializacao*>(o))
            s = e;
    ASSERT_TRUE(s);
    s->Estrategia = 2;
    const std::vector<TEntidade*> filhas = s->Especializadas();
    ASSERT_EQ(filhas.size(), 2u);

    TConversao c(x.origem, x.destino);
    TTabela* B = c.CriaTabela({40, 40}, "Pessoa");
    TTabela* F1 = c.CriaTabela({40, 300}, "Fisica");
    TTabela* F2 = c.CriaTabela({300, 300}, "Juridica");
    TTabela* X = c.CriaTabela({400, 40}, "Conta");
    base->Correspondente = B;
    B->Correspondente = base;
    filhas[0]->Correspondente = F1;
    filhas[1]->Correspondente = F2;
    auto campo = [&](TTabela* t, const QString& nome, bool chave) {
        auto* f = new TCampo(&x.destino);
        f->SetNome(nome);
        f->SetIsKey(chave);
        f->SetTipo("Texto(9)");
        t->AdicionaCampo(f);
        return f;
    };
    TCampo* id = campo(X, "id", true);
    TCampo* fk = campo(B, "conta", false);
    fk->SetIsFKey(true);
    fk->OrigemConversao = id;
    B->Dissolver = true;
    c.LigaTabelas(X, B, 1, 4);
    TLigaTabela* heranca = c.LigaTabelas(B, F1, 1, 4);
    heranca->HerancaDe = B;
    // The last object made is visited too.
    TCampo* ultimo = campo(F2, "conta", false);
    ultimo->SetIsFKey(true);
    ultimo->OrigemConversao = id;

    ASSERT_TRUE(c.FinalizaExportacao());
    EXPECT_EQ(Canonico(x.destino),
              QStringList({"T Fisica @40,300", "T Juridica @300,300", "  conta: Texto(9) FK -> Conta.id",
                           "T Conta @400,40", "  id: Texto(9) PK", "L Conta_Fisica_1: Conta (1,1) <-> Fisica (0,n)",
                           "L Conta_Juridica_1: Conta (1,1) <-> Juridica (0,n)"}));
    EXPECT_EQ(ultimo->TabelaOrigem(), X);
    VerificaIntegridade(x.destino);
}

TEST(Conversao, NovoEsquemaLogicoEntreOsAbertos)
{
    TDocumentos docs;
    TModelo* origem = docs.CriaModelo(QString(), true);
    Cria<TEntidade>(*origem, "Cliente", 40, 40);
    origem->Eventos.AoPerguntar = [](const TQuestao& q) { return q.Sugestao; };
    TModelo* logico = GeraEsquemaLogico(docs, *origem);
    ASSERT_TRUE(logico);
    EXPECT_EQ(logico->TipoDeModelo(), TipoDeModelo::Logico);
    EXPECT_TRUE(logico->Modificado());
    EXPECT_TRUE(logico->NomeArquivo.isEmpty());
    EXPECT_EQ(Canonico(*logico), QStringList({"T Cliente @40,40"}));
}

// The record of a run answers the same questions again; a question asked twice takes
// its recorded answers in turn; what matches nothing is told apart.
TEST(Conversao, RespostasGravadas)
{
    TQuestao a{QStringLiteral("Atributo composto encontrado \rAtributo: x"), {"um", "dois"}, {}, 1, 0};
    TQuestao b{QStringLiteral("Outra"), {"um", "dois", "três"}, {}, 0, 2};
    QByteArray texto = LinhaDaResposta(a, 0) + LinhaDaResposta(b, 2) + LinhaDaResposta(a, 1);
    EXPECT_EQ(LinhaDaResposta(a, 0),
              QByteArray("{\"escolha\":0,\"opcoes\":[\"um\",\"dois\"],\"pergunta\":\"Atributo composto encontrado "
                         "\\rAtributo: x\",\"sugestao\":1}\n"));
    texto += LinhaDaResposta({QStringLiteral("Nunca feita"), {"x"}, {}, 0, 0}, 0);
    TRespostasGravadas g;
    QString erro;
    ASSERT_TRUE(g.Carrega(texto, erro)) << erro.toStdString();
    EXPECT_EQ(g.Resposta(a), 0);
    EXPECT_EQ(g.Resposta(a), 1);
    EXPECT_EQ(g.Resposta(a), 0); // all used: the first again
    EXPECT_EQ(g.Resposta(b), 2);
    TQuestao outrasOpcoes = b;
    outrasOpcoes.Opcoes.removeLast();
    EXPECT_EQ(g.Resposta(outrasOpcoes), std::nullopt);
    EXPECT_EQ(g.NaoUsadas(), QStringList({"Nunca feita"}));

    for (const char* ruim :
         {"{\"pergunta\":\"x\",\"opcoes\":[]}", "não é json", "{\"pergunta\":1,\"opcoes\":[],\"escolha\":0}",
          "{\"pergunta\":\"x\",\"opcoes\":[],\"escolha\":0.5}"}) {
        TRespostasGravadas r;
        EXPECT_FALSE(r.Carrega(QByteArray(ruim) + '\n', erro)) << ruim;
        EXPECT_TRUE(erro.startsWith("linha 1:")) << erro.toStdString();
    }
}

// The complete integrity travels on a line of its own before the questions; a record
// without it, or read again after one with it, is without it.
TEST(Conversao, RespostasGravadasComIntegridade)
{
    TQuestao a{QStringLiteral("Outra"), {"um", "dois"}, {}, 0, 0};
    EXPECT_EQ(LinhaDasOpcoes(false), QByteArray());
    TRespostasGravadas g;
    QString erro;
    ASSERT_TRUE(g.Carrega(LinhaDasOpcoes(true) + LinhaDaResposta(a, 1), erro)) << erro.toStdString();
    EXPECT_TRUE(g.Integridade());
    EXPECT_EQ(g.Quantidade(), 1);
    EXPECT_EQ(g.Resposta(a), 1);
    ASSERT_TRUE(g.Carrega(LinhaDaResposta(a, 1), erro)) << erro.toStdString();
    EXPECT_FALSE(g.Integridade());
    ASSERT_TRUE(g.Carrega("{\"integridade\":false}\n", erro)) << erro.toStdString();
    EXPECT_FALSE(g.Integridade());
    // A question line that also says it is still a question, checked as one.
    EXPECT_FALSE(g.Carrega("{\"integridade\":true,\"pergunta\":\"x\"}\n", erro));
}
