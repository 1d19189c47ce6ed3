// The conversion's question dialog ("Interação") and "Gerar Esquema Lógico" in the main
// window, answered through the dialog.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>

#include "janela/caixas.h"
#include "janela.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "conversao/questao.h"

namespace {

// Every message box is recorded as "title|text" and answered from a queue (the default
// button when it runs out).
struct Caixas {
    QStringList vistas;
    std::deque<QMessageBox::StandardButton> respostas;
    Caixas()
    {
        caixas::Mostra = [this](QWidget*, caixas::Icone, const QString& titulo, const QString& texto,
                                QMessageBox::StandardButtons, QMessageBox::StandardButton padrao) {
            vistas << titulo + u'|' + texto;
            if (respostas.empty())
                return padrao == QMessageBox::NoButton ? QMessageBox::Ok : padrao;
            const auto r = respostas.front();
            respostas.pop_front();
            return r;
        };
    }
    ~Caixas() { caixas::Restaura(); }
};

QList<QRadioButton*> Opcoes(const TvxFmQuestao& d)
{
    return d.Texto2()->findChildren<QRadioButton*>();
}

QStringList Textos(const QList<QRadioButton*>& botoes)
{
    QStringList r;
    for (const QRadioButton* b : botoes)
        r << b->text();
    return r;
}

TQuestao Questao(const QString& texto, const QStringList& exibidas, int sugestao, int ajuda)
{
    TQuestao q;
    q.Texto = texto;
    q.Exibidas = exibidas;
    q.Opcoes = exibidas.mid(0, exibidas.size() - 1);
    q.Sugestao = sugestao;
    q.Ajuda = ajuda;
    return q;
}

const QString AceitarTodas = QStringLiteral("Deste ponto em diante aceitar todas as sugestões.");

} // namespace

TEST(Questao, Disposicao)
{
    TvxFmQuestao d(nullptr);
    EXPECT_EQ(d.windowTitle(), "Interação");
    EXPECT_EQ(d.size(), QSize(566, 270));
    EXPECT_EQ(d.minimumSize(), d.maximumSize()); // a fixed border
    EXPECT_EQ(d.Texto2()->title(), "O que você deseja fazer?");
    EXPECT_EQ(d.Texto2()->pos(), QPoint(1, 0));
    EXPECT_EQ(d.Texto1()->pos(), QPoint(47, 8));
    EXPECT_TRUE(d.Texto1()->font().bold());
    // The top panel is 57 high, the bottom one 41, at the bottom edge.
    EXPECT_EQ(d.Texto1()->parentWidget()->geometry(), QRect(0, 0, 566, 57));
    EXPECT_EQ(d.Ok()->parentWidget()->geometry(), QRect(0, 270 - 41, 566, 41));
    struct Botao {
        QPushButton* botao;
        QString texto;
        QRect lugar;
    };
    const Botao botoes[] = {
        {d.Ok(), "OK", {6, 9, 75, 25}},
        {d.btnAjuda(), "Ajuda", {88, 9, 73, 25}},
        {d.Finalizar(), "Finalizar conversão", {429, 9, 131, 25}},
    };
    for (const Botao& b : botoes) {
        EXPECT_EQ(b.botao->text(), b.texto);
        EXPECT_EQ(b.botao->geometry(), b.lugar) << b.texto.toStdString();
        EXPECT_EQ(b.botao->isDefault(), b.botao == d.Ok()) << b.texto.toStdString();
    }
    // "OK" confirms, "Finalizar conversão" cancels.
    d.Ok()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    d.Finalizar()->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// Each question replaces the options of the one before: one radio button per option,
// 25 pixels each plus 5, the suggestion selected, "Ajuda" only with a help page.
TEST(Questao, CarregaCadaPergunta)
{
    TvxFmQuestao d(nullptr);
    struct Caso {
        TQuestao q;
        QString texto1;
    };
    const Caso casos[] = {
        {Questao("Relacionamento (0,1)<-->(0,1) encontrado!\rEntre: \"A\" e \"B\".\rObservação: [Não há observações]",
                 {"A) - um", "B) - dois", "C) - três", "D) - " + AceitarTodas}, 2, 2),
         "Relacionamento (0,1)<-->(0,1) encontrado!\nEntre: \"A\" e \"B\".\nObservação: [Não há observações]"},
        {Questao("Atributo composto encontrado \rAtributo: x", {"A) - um", "B) - dois", "C) - " + AceitarTodas}, 1, 0),
         "Atributo composto encontrado \nAtributo: x"},
        {Questao("Especialização", {"A) - a", "B) - b", "C) - c", "D) - d", "E) - " + AceitarTodas}, 0, 1),
         "Especialização"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto1.toStdString());
        d.Carrega(c.q);
        const QList<QRadioButton*> botoes = Opcoes(d);
        EXPECT_EQ(Textos(botoes), c.q.Exibidas);
        EXPECT_EQ(d.Texto2()->height(), 25 * c.q.Exibidas.size() + 5);
        // Each option is readable whole: inside the group, below the one before it.
        d.Texto2()->layout()->activate();
        int abaixoDe = 0;
        for (const QRadioButton* b : botoes) {
            EXPECT_TRUE(d.Texto2()->rect().contains(b->geometry())) << b->text().toStdString();
            EXPECT_GE(b->y(), abaixoDe) << b->text().toStdString();
            EXPECT_GE(b->height(), b->fontMetrics().height()) << b->text().toStdString();
            abaixoDe = b->y() + b->height();
        }
        EXPECT_EQ(d.Escolhida(), c.q.Sugestao);
        ASSERT_GT(botoes.size(), c.q.Sugestao);
        EXPECT_TRUE(botoes[c.q.Sugestao]->isChecked());
        EXPECT_EQ(d.Texto1()->text(), c.texto1);
        EXPECT_EQ(d.TopicoAjuda(), c.q.Ajuda);
        EXPECT_EQ(d.btnAjuda()->isEnabled(), c.q.Ajuda != 0);
    }
    // The analyst's pick is what is returned.
    Opcoes(d)[3]->click();
    EXPECT_EQ(d.Escolhida(), 3);
}

// "Ajuda" opens the question's help page; without one it says so.
TEST(Questao, Ajuda)
{
    Caixas caixas;
    TvxFmQuestao d(nullptr);
    std::vector<int> abertas;
    d.AbreAjuda = [&](int pagina) { abertas.push_back(pagina); };
    d.SetTopicoAjuda(2);
    d.btnAjuda()->click();
    EXPECT_EQ(abertas, std::vector<int>({2}));
    EXPECT_TRUE(caixas.vistas.isEmpty());
    d.SetTopicoAjuda(0);
    d.btnAjudaClick();
    EXPECT_EQ(abertas.size(), 1u);
    EXPECT_EQ(caixas.vistas, QStringList({"Interação|Ajuda indisponível para este tópico!"}));
}

// "Finalizar conversão" (or closing the window) asks "Cancelar conversão?": Yes cancels
// (-1), No shows the question again, as often as needed.
TEST(Questao, FinalizarPerguntaAntes)
{
    struct Caso {
        const char* nome;
        std::vector<int> vezes; // per showing: the option picked before OK, or -1 to cancel
        std::deque<QMessageBox::StandardButton> confirmacoes;
        int resultado;
        int caixas;
    };
    const Caso casos[] = {
        {"OK com a sugestão", {1}, {}, 1, 0},
        {"OK com outra", {0}, {}, 0, 0},
        {"finalizar, sim", {-1}, {QMessageBox::Yes}, -1, 1},
        {"finalizar, não, e OK", {-1, -1, 2}, {QMessageBox::No, QMessageBox::No}, 2, 2},
        {"finalizar, não, finalizar, sim", {-1, -1}, {QMessageBox::No, QMessageBox::Yes}, -1, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Caixas caixas;
        caixas.respostas = c.confirmacoes;
        TvxFmQuestao d(nullptr);
        size_t vez = 0;
        QStringList sugestoes; // the option selected each time the dialog is shown
        d.Executa = [&](TvxFmQuestao& dlg) {
            sugestoes << QString::number(dlg.Escolhida());
            const int escolha = vez < c.vezes.size() ? c.vezes[vez] : -1;
            ++vez;
            if (escolha < 0)
                return false;
            Opcoes(dlg)[escolha]->click();
            return true;
        };
        const int r = d.Pergunta(Questao("P", {"A) - um", "B) - dois", "C) - " + AceitarTodas}, 1, 0));
        EXPECT_EQ(r, c.resultado);
        EXPECT_EQ(vez, c.vezes.size());
        EXPECT_EQ(sugestoes.first(), "1");
        EXPECT_EQ(caixas.vistas.size(), c.caixas);
        for (const QString& v : caixas.vistas)
            EXPECT_EQ(v, "Cancelar operação|Cancelar conversão?");
    }
}

// "Gerar Esquema Lógico": the questions come through the dialog, and the new logical
// schema becomes the current one, modified and never saved, also when the analyst
// ends the conversion at a question.
TEST(Questao, GerarEsquemaLogicoNaJanela)
{
    struct Caso {
        const char* nome;
        int resposta; // -1: "Finalizar conversão", then Yes
        QStringList tabelas;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"tabela para o relacionamento", 2, {"Cliente", "Cartao", "usa"}, {}},
        {"finalizada", -1, {"Cliente", "Cartao"}, {"Operação finalizada pelo usuário!"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta;
        Caixas caixas;
        caixas.respostas = {QMessageBox::Yes};
        Janela j;
        TModelo* conceitual = j.Modelo();
        ASSERT_TRUE(conceitual);
        auto* cliente = new TEntidade(conceitual);
        cliente->SetNome("Cliente");
        TAtributo::CriaAtributo(cliente, "codigo")->SetIdentificador(true);
        auto* cartao = new TEntidade(conceitual);
        cartao->SetNome("Cartao");
        cartao->SetBounds(400, 40, cartao->Width(), cartao->Height());
        TAtributo::CriaAtributo(cartao, "numero")->SetIdentificador(true);
        auto* usa = new TRelacao(conceitual);
        usa->SetNome("usa");
        usa->SetBounds(220, 40, usa->Width(), usa->Height());
        for (TEntidade* e : {cliente, cartao}) {
            ASSERT_TRUE(usa->Liga(e));
            static_cast<TLigacao*>(usa->Ligacoes().Item(usa->Ligacoes().Count() - 1))->Rotulo()->SetCardinalidade(2);
        }
        conceitual->AtualizaQuantidades();
        const size_t abertos = j.janela.Documentos()->Modelos().size();
        ASSERT_TRUE(j.Habilitada("exp_Logico"));

        QStringList mostradas; // what the dialog showed: question, then the options
        j.janela.Questao()->Executa = [&](TvxFmQuestao& d) {
            mostradas << d.Texto1()->text() << Textos(Opcoes(d));
            mostradas << "sugestão " + QString::number(d.Escolhida());
            EXPECT_TRUE(d.btnAjuda()->isEnabled()); // relationship questions have their page
            if (c.resposta < 0)
                return false;
            Opcoes(d)[c.resposta]->click();
            return true;
        };
        j.Acao("exp_Logico")->trigger();
        QCoreApplication::processEvents();

        EXPECT_EQ(mostradas,
                  QStringList({"Relacionamento (0,1)<-->(0,1) encontrado!\nEntre: \"Cartao\" e \"Cliente\".\n"
                               "Observação: [Não há observações]",
                               "A) - Adicionar a(s) chave(s) de \"Cliente\" à \"Cartao\".",
                               "B) - Adicionar a(s) chave(s) de \"Cartao\" à \"Cliente\".",
                               "C) - Criar uma tabela para o relacionamento.", "D) - " + AceitarTodas, "sugestão 0"}));
        TModelo* logico = j.Modelo();
        ASSERT_TRUE(logico);
        EXPECT_NE(logico, conceitual);
        EXPECT_EQ(j.janela.Documentos()->Modelos().size(), abertos + 1);
        EXPECT_EQ(j.janela.Documentos()->ModeloExibido(), logico);
        EXPECT_EQ(logico->TipoDeModelo(), TipoDeModelo::Logico);
        EXPECT_TRUE(logico->NomeEsquema.startsWith("LOGICO_")) << logico->NomeEsquema.toStdString();
        EXPECT_TRUE(logico->Modificado());
        EXPECT_TRUE(logico->NomeArquivo.isEmpty());
        QStringList tabelas;
        for (TBase* o : logico->Objetos())
            if (dynamic_cast<TTabela*>(o))
                tabelas << o->Nome();
        EXPECT_EQ(tabelas, c.tabelas);
        // The conceptual schema is still open and still conceptual.
        EXPECT_EQ(conceitual->TipoDeModelo(), TipoDeModelo::Conceitual);
        QStringList mensagens;
        for (const QString& v : j.caixas)
            mensagens << v.section(u'|', 1);
        EXPECT_EQ(mensagens, c.mensagens);
        // The cancel question, and only when the analyst ended the conversion.
        EXPECT_EQ(caixas.vistas.size(), c.resposta < 0 ? 1 : 0);
    }
}
