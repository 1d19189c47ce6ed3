#pragma once
// A main window started in its own program folder, with every box and dialog answered
// by the test instead of shown.

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <ostream>
#include <gtest/gtest.h>

#include "janela/caixas.h"
#include "config/cfgfonte.h"
#include "saidas/dlgdic.h"
#include "janela/dlgsaveall.h"
#include "janela/dm.h"
#include "documento/modelo.h"
#include "janela/principal.h"
#include "documento/abertos.h"
#include "janela/visual.h"

// Readable failures for Qt's strings.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << l.join(QStringLiteral("\", \"")).prepend(u'"').append(u'"').toStdString();
}

struct PastaTemporaria {
    QTemporaryDir dir;
    PastaTemporaria() { qputenv("VEXMAR_HOME", dir.path().toUtf8()); }
    ~PastaTemporaria() { qunsetenv("VEXMAR_HOME"); }
    QString Caminho(const QString& nome) const { return dir.path() + u'/' + nome; }
    QString Conf() const { return Caminho(QStringLiteral("Conf.kiv")); }
    void Escreve(const QByteArray& bytes) const
    {
        QFile f(Conf());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// Puts a value in place for one test and the old one back after it.
template <class T>
struct Troca {
    T& alvo;
    T antigo;
    Troca(T& a, T novo) : alvo(a), antigo(a) { alvo = std::move(novo); }
    ~Troca() { alvo = antigo; }
};

// Every message box of the dialogs (caixas::Caixa) recorded as "icon|title|text" and
// answered from a queue (the default button, or OK, when it runs out).
struct CaixasDoTeste {
    QStringList vistas;
    std::deque<QMessageBox::StandardButton> respostas;
    CaixasDoTeste()
    {
        caixas::Mostra = [this](QWidget*, caixas::Icone icone, const QString& titulo, const QString& texto,
                                QMessageBox::StandardButtons, QMessageBox::StandardButton padrao) {
            vistas << QString::number(icone) + u'|' + titulo + u'|' + texto;
            if (respostas.empty())
                return padrao == QMessageBox::NoButton ? QMessageBox::Ok : padrao;
            const auto r = respostas.front();
            respostas.pop_front();
            return r;
        };
    }
    ~CaixasDoTeste() { caixas::Restaura(); }
};

struct RespostaDialogo {
    bool confirma = true;
    QString arquivo; // empty: keep the proposed name
    int filtro = 0;  // 0: keep the proposed filter
};

struct Janela {
    TvxFmPrincipal janela;
    QStringList caixas;    // "title|text" of every message box
    QStringList perguntas; // "title|text" of every Yes/No question
    std::deque<bool> sim;  // answers to the questions (No when exhausted)
    QStringList salvar;    // names asked by the save question, with "+" when "para Todos" was on
    std::deque<RespostaSalvar> respostasSalvar;
    QStringList dialogos; // "Dialog|proposed name|proposed filter"
    std::deque<RespostaDialogo> respostasDialogo;

    explicit Janela(const QString& arquivo = QString(), bool iniciar = true)
    {
        janela.OfereceAssociacao = false;
        janela.CaixaDeMensagem = [this](const QString& titulo, const QString& texto, bool) {
            caixas << titulo + u'|' + texto;
        };
        janela.Pergunta = [this](const QString& titulo, const QString& texto, bool) {
            perguntas << titulo + u'|' + texto;
            if (sim.empty())
                return false;
            const bool r = sim.front();
            sim.pop_front();
            return r;
        };
        janela.PerguntaSalvarEsquema = [this](const QString& nome, bool paraTodos) {
            salvar << nome + (paraTodos ? QStringLiteral("+") : QString());
            if (respostasSalvar.empty())
                return RespostaSalvar::Cancelar;
            const RespostaSalvar r = respostasSalvar.front();
            respostasSalvar.pop_front();
            return r;
        };
        janela.DM().Resposta = [this](TvxDM::Dialogo d, QString& arquivo, int& filtro) {
            dialogos << QString::fromLatin1(TvxDM::Descreve(d).nome) + u'|' + arquivo + u'|' + QString::number(filtro);
            if (respostasDialogo.empty())
                return false;
            const RespostaDialogo r = respostasDialogo.front();
            respostasDialogo.pop_front();
            if (!r.arquivo.isEmpty())
                arquivo = r.arquivo;
            if (r.filtro)
                filtro = r.filtro;
            return r.confirma;
        };
        // The font and dictionary dialogs are cancelled unless a test answers them.
        janela.CfgFonte()->EscolheFonte = [](TFonte&, const std::function<void(const TFonte&)>&) { return false; };
        janela.ExecutaDicionario = [](TvxFmDic&) { return false; };
        if (iniciar)
            janela.IniciaAplicacao(arquivo);
    }

    TModelo* Modelo() const { return janela.ModeloAtual(); }
    QAction* Acao(const char* nome) const { return janela.Acao(QString::fromLatin1(nome)); }
    bool Habilitada(const char* nome)
    {
        janela.AtualizaAcoes();
        return Acao(nome)->isEnabled();
    }
    // Places an object with a creation tool at a point of the drawing.
    void Cria(int ferramenta, QPoint p)
    {
        Modelo()->DefinirFerramenta(ferramenta);
        Modelo()->SuperficieMouseDown(p, {});
        Modelo()->SuperficieMouseUp({});
        QCoreApplication::processEvents();
    }
};
