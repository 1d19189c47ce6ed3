#pragma once
// TvxFmCfg ("Configurações"): what the configuration store keeps, on five pages: the
// files of the reopen menu, the auto-save interval, the default folders, the
// hidden-attribute hint and the conversion's options. Made once with the main window
// and kept.
//
// The dialog's list of files is not a copy: it shows, and edits, the main window's own
// list of recent files (TListaRecentes), the one list the program keeps. The store's
// Recentes only receive it: at every registration and when the dialog is confirmed.

#include <QAbstractListModel>
#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QLineEdit;
class QListView;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TvxDM;

// The recent files, newest first, at most five, kept in a list owned by someone else;
// every change goes through here so that the views showing it follow.
class TListaRecentes : public QAbstractListModel {
public:
    static constexpr int Maximo = 5;
    using Recentes = std::array<QString, Maximo>;

    TListaRecentes(QStringList& lista, QObject* parent);

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;

    const QStringList& Lista() const { return m_lista; }
    // The path, trimmed, at the top: moved there when already listed, inserted otherwise,
    // the list then cut to five. Paths keep their letter case: on this system another
    // case names another file. False for an empty path (nothing changes).
    bool Registra(const QString& arquivo);
    // Moves an entry one place up (the first going to the last place) or down (the last
    // going to the first). Needs at least two entries; returns the entry's new row, or
    // -1 when nothing moved.
    int Move(int linha, bool paraCima);
    void Remove(int linha);
    // Refilled from the non-empty entries of the store, in order.
    void Preenche(const Recentes& recentes);
    // Entries 1 to 5 into the store, empty beyond the list's length.
    void CopiaPara(Recentes& recentes) const;

private:
    QStringList& m_lista;
};

// The reopen entries of the File menu: hint, caption and visibility of each of the five
// actions from the store's recent files (an empty place hides its entry).
void MostraRecentes(const TListaRecentes::Recentes& recentes,
                    const std::array<QAction*, TListaRecentes::Maximo>& acoes);

class TvxFmCfg : public QDialog {
public:
    enum Pagina { MenuReabrir, AutoSalvamento, Diretorios, AtributoOculto, Conversao };

    // lista: the main window's recent files; exibirHint: the action the hint check box
    // stands for; dm: the file dialogs ("Adicionar" uses OpenXML).
    TvxFmCfg(QStringList& lista, QAction* exibirHint, TvxDM& dm, QWidget* parent);

    // Before showing: the first page, the folders and the interval (kept within 1..60).
    void Prepara(const QString& dirLogicoAtual, const QString& dirConceitualAtual, int tempo);

    // The handlers of the dialog's buttons.
    void SpinButtonUpClick() { MoveSelecionado(true); }
    void SpinButtonDownClick() { MoveSelecionado(false); }
    void AdicionarClick();
    void ExcluirClick();
    void DirLogicoClick();
    void DirConceitualClick();

    // The selected row of arquivos, -1 without one.
    int Selecionado() const;
    void Seleciona(int linha);

    TListaRecentes* Arquivos() const { return m_recentes; }
    QListView* arquivos() const { return m_arquivos; }
    QTabWidget* Paginas() const { return m_paginas; }
    QSpinBox* SpinEdit1() const { return m_spin; }
    QLineEdit* dirLogico() const { return m_dirLogico; }
    QLineEdit* dirConceitual() const { return m_dirConceitual; }
    QCheckBox* ExibirHint() const { return m_exibirHint; }
    // "Conversão": the result of a conversion laid out at its end.
    QCheckBox* OrganizarConversao() const { return m_organizarConversao; }
    // "Conversão": "Integridade referencial completa".
    QCheckBox* IntegridadeCompleta() const { return m_integridade; }
    QToolButton* SpinButtonUp() const { return m_acima; }
    QToolButton* SpinButtonDown() const { return m_abaixo; }
    QPushButton* Adicionar() const { return m_adicionar; }
    QPushButton* Excluir() const { return m_excluir; }
    QPushButton* BotaoDirLogico() const { return m_botaoLogico; }
    QPushButton* BotaoDirConceitual() const { return m_botaoConceitual; }
    QPushButton* Cancelar() const { return m_cancelar; }
    QPushButton* Pronto() const { return m_pronto; }

    // Shows the dialog modally: true when confirmed with "Pronto". Tests drive it instead.
    static std::function<bool(TvxFmCfg& dialogo)> Executa;
    // The system's folder browser ("Selecione o Diretório"), starting at pasta; true
    // with the chosen folder in pasta. Tests answer instead.
    static std::function<bool(QString& pasta, QWidget* pai)> EscolhePasta;

private:
    void CriaPaginaDiretorios();
    void CriaPaginaConversao();
    void MoveSelecionado(bool paraCima);
    void EscolheDiretorio(QLineEdit* campo);

    TvxDM& m_dm;
    TListaRecentes* m_recentes = nullptr;
    QTabWidget* m_paginas = nullptr;
    QListView* m_arquivos = nullptr;
    QToolButton* m_acima = nullptr;
    QToolButton* m_abaixo = nullptr;
    QPushButton* m_adicionar = nullptr;
    QPushButton* m_excluir = nullptr;
    QSpinBox* m_spin = nullptr;
    QLineEdit* m_dirLogico = nullptr;
    QLineEdit* m_dirConceitual = nullptr;
    QPushButton* m_botaoLogico = nullptr;
    QPushButton* m_botaoConceitual = nullptr;
    QCheckBox* m_exibirHint = nullptr;
    QCheckBox* m_organizarConversao = nullptr;
    QCheckBox* m_integridade = nullptr;
    QPushButton* m_cancelar = nullptr;
    QPushButton* m_pronto = nullptr;
};
