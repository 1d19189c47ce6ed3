/*
 * Keeps three things in step: the list of open schemas, the one shown, and the view that shows it.
 * Creating a document puts it on the list, hands it the session's callbacks and shows it, and only
 * then reads a file into it. Closing takes it off the view, the list and the undo memory before
 * destroying it, then shows a neighbour. The list and the view hold plain pointers to each other,
 * so whichever is destroyed first clears the other's.
 */
#include "documento/abertos.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

#include "documento/memoria.h"
#include "mensagens.h"
#include "documento/modelo.h"
#include "util/gerallist.h"
#include "util/writermsg.h"
#include "documento/vista.h"

TVistaDoModelo::~TVistaDoModelo()
{
    // A view destroyed before the list detaches itself here, otherwise the next MostraModelo would
    // call through a dangling pointer.
    if (m_documentos)
        m_documentos->m_vista = nullptr;
}

TDocumentos::TDocumentos() : m_memoria(std::make_unique<TMemoria>())
{
}

TDocumentos::~TDocumentos()
{
    // The view lets go of the shown scene before any document is destroyed, and loses its way back
    // to this list.
    if (m_vista) {
        m_vista->Exibe(nullptr);
        m_vista->m_documentos = nullptr;
    }
    m_exibido = nullptr;
    // m_memoria is declared after m_modelos, so it would be destroyed first. Emptying the list
    // here, last opened first, lets Remove() run while both the memory and the document still
    // exist.
    while (!m_modelos.empty()) {
        const std::unique_ptr<TModelo> d = std::move(m_modelos.back());
        m_modelos.pop_back();
        m_memoria->Remove(d.get());
    }
}

std::vector<TModelo*> TDocumentos::Modelos() const
{
    std::vector<TModelo*> r;
    r.reserve(m_modelos.size());
    for (const auto& d : m_modelos)
        r.push_back(d.get());
    return r;
}

std::vector<std::unique_ptr<TModelo>>::iterator TDocumentos::Lugar(const TModelo* d)
{
    return std::find_if(m_modelos.begin(), m_modelos.end(), [d](const auto& m) { return m.get() == d; });
}

void TDocumentos::DefineVista(TVistaDoModelo* vista)
{
    if (m_vista && m_vista != vista) {
        m_vista->Exibe(nullptr);
        m_vista->m_documentos = nullptr;
    }
    // A view serves one list at a time: the other list gives it up first, which also clears the
    // view's back pointer before it is set to this list.
    if (vista && vista->m_documentos && vista->m_documentos != this)
        vista->m_documentos->DefineVista(nullptr);
    m_vista = vista;
    if (m_vista) {
        m_vista->m_documentos = this;
        m_vista->Exibe(m_exibido);
        if (m_exibido)
            m_vista->SetPosicaoRolagem(m_exibido->PosicaoRolagem);
    }
}

QString TDocumentos::BaseDoNomePadrao(int tipo)
{
    switch (tipo) {
    case TipoDeModelo::Conceitual: return QStringLiteral("CONCEITUAL_");
    case TipoDeModelo::Logico: return QStringLiteral("LOGICO_");
    case TipoDeModelo::Normatizado: return QStringLiteral("NORMATIZADO_");
    case TipoDeModelo::Fisico: return QStringLiteral("FISICO_");
    default: return QStringLiteral("_");
    }
}

QString TDocumentos::NomePadrao(int tipo) const
{
    const QString base = BaseDoNomePadrao(tipo);
    // The lowest free number wins, so gaps are filled: with CONCEITUAL_1 and conceitual_3 open the
    // answer is CONCEITUAL_2. The search ends because the open documents are finite.
    for (int n = 1;; ++n) {
        const QString nome = base + QString::number(n);
        const bool usado = std::any_of(m_modelos.begin(), m_modelos.end(), [&nome](const auto& d) {
            return d->NomeEsquema.compare(nome, Qt::CaseInsensitive) == 0;
        });
        if (!usado)
            return nome;
    }
}

TModelo* TDocumentos::CriaModelo(const QString& caminho, bool novo)
{
    // Taken before the new document joins the list, so its own name cannot count as used.
    const QString nome = NomePadrao(TipoDeModelo::Conceitual);
    m_modelos.push_back(std::make_unique<TModelo>(this));
    TModelo* d = m_modelos.back().get();
    // A scene that is activated or deactivated from scratch visits every item it holds
    // (sorted), which a view does each time it shows another scene while its window is
    // active. Activated once now, while it is empty, the document stays active and
    // switching between large schemas costs nothing per object.
    QEvent ativa(QEvent::WindowActivate);
    QCoreApplication::sendEvent(d, &ativa);
    d->Log = Log;
    if (Log)
        Log->EscreveLog(msg::CriacaoDeNovoEsquema, false, true);
    if (novo || caminho.isEmpty()) {
        d->Novo = true;
        d->NomeEsquema = nome;
    } else {
        d->DefineArquivo(caminho);
        d->Novo = false;
    }
    d->Eventos = Eventos;
    if (ComHistorico) {
        d->AoEditar = [this](TModelo* m) { m_memoria->EdicaoEm(m); };
        m_memoria->Registra(d);
    }
    // Shown before it is read: FechaModelo closes whatever is shown, and the failure path below
    // relies on that being this document.
    MostraModelo(d);
    if (!novo && !caminho.isEmpty()) {
        // A file read takes the first snapshot itself.
        if (!AbreArquivo(caminho, nome, d)) {
            FechaModelo();
            return nullptr;
        }
    } else {
        m_memoria->FotografaAgora();
    }
    return d;
}

void TDocumentos::MostraModelo(TModelo* d)
{
    // The scroll position belongs to the document: the outgoing one stores it here and gets it
    // back when shown again.
    if (m_exibido && m_vista)
        m_exibido->PosicaoRolagem = m_vista->PosicaoRolagem();
    m_exibido = d;
    m_memoria->Ativa(d);
    if (!m_vista)
        return;
    m_vista->Exibe(d);
    if (d)
        m_vista->SetPosicaoRolagem(d->PosicaoRolagem);
}

TModelo* TDocumentos::MostraPorIndice(int i)
{
    if (i < 0 || i >= static_cast<int>(m_modelos.size()))
        return nullptr;
    MostraModelo(m_modelos[static_cast<size_t>(i)].get());
    return m_exibido;
}

bool TDocumentos::FechaModelo()
{
    auto it = Lugar(m_exibido);
    if (!m_exibido || it == m_modelos.end())
        return true;
    int i = static_cast<int>(it - m_modelos.begin());
    TModelo* d = m_exibido;
    d->SelecionaObjeto(nullptr);
    d->LimpaSelecaoMultipla();
    // Off the view before it goes.
    m_exibido = nullptr;
    if (m_vista)
        m_vista->Exibe(nullptr);
    // Held outside the list so that erasing the slot does not destroy it; the undo memory drops
    // its history while the document is still alive.
    std::unique_ptr<TModelo> fechado = std::move(*it);
    m_modelos.erase(it);
    m_memoria->Remove(d);
    fechado.reset();
    const int n = static_cast<int>(m_modelos.size());
    // The index now names the document that followed. Closing the last of three (i = 2, n = 2)
    // falls back to 1; closing the only one leaves nothing shown.
    if (i == n && n > 0)
        i = i - 1;
    if (i < n)
        MostraModelo(m_modelos[static_cast<size_t>(i)].get());
    return true;
}

bool TDocumentos::AbreArquivo(const QString& caminho, const QString& nomePadrao, TModelo* d)
{
    if (!d)
        return false;
    // Only the ending of the path decides the reader; the content is not looked at.
    const bool ok = caminho.toUpper().endsWith(QLatin1String(".XML")) ? d->AbreXML(caminho, nomePadrao)
                                                                      : d->AbreBinario(caminho, nomePadrao);
    if (TCtlMem* c = ok ? m_memoria->Controle(d) : nullptr) {
        c->Reinicia();
        c->Fotografa(true);
    }
    return ok;
}

void TDocumentos::PreencheListaModelos(TGeralList& lista) const
{
    lista.Limpa();
    // The number stored with each name is the position MostraPorIndice takes.
    for (size_t i = 0; i < m_modelos.size(); ++i)
        lista.Adiciona(m_modelos[i]->NomeEsquema, 0, nullptr, static_cast<int>(i));
}

bool TDocumentos::EstaAberto(const QString& caminho) const
{
    return std::any_of(m_modelos.begin(), m_modelos.end(),
                       [&caminho](const auto& d) { return d->NomeArquivo == caminho; });
}

bool TDocumentos::EstaAbertoMaiusculo(const QString& texto) const
{
    // Only the document's path is raised to upper case, so the caller must pass text already in
    // upper case; EstaAberto compares letter case exactly.
    return std::any_of(m_modelos.begin(), m_modelos.end(),
                       [&texto](const auto& d) { return d->NomeArquivo.toUpper() == texto; });
}

int TDocumentos::QtdModificados() const
{
    return static_cast<int>(
        std::count_if(m_modelos.begin(), m_modelos.end(), [](const auto& d) { return d->Modificado(); }));
}
