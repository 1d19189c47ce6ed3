#pragma once
// TVxFmEdtTemplFisico ("Editor"): edits one template item. Its page TabCampo takes the
// name of a "CAMPOS" item; TabOutros takes an abstract value and its DDL translation.
// Used by the physical schema dialog and by the template editor, made for each use.

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QStackedWidget;

class TVxFmEdtTemplFisico : public QDialog {
public:
    explicit TVxFmEdtTemplFisico(QWidget* parent = nullptr);

    // Shows TabCampo (true) or TabOutros (false).
    void MostraPaginaCampo(bool campo);
    bool PaginaCampo() const;
    // The name typed on the page shown: edtCampo or edtCampo1.
    QString Nome() const;

    QLineEdit* edtCampo() const { return m_edtCampo; }
    QLineEdit* edtCampo1() const { return m_edtCampo1; }
    QLineEdit* edtConvercao() const { return m_edtConvercao; }
    QPushButton* Pronto() const { return m_pronto; }
    QPushButton* Cancelar() const { return m_cancelar; }

    // Shows the dialog modally; true when confirmed. Tests fill the edits instead.
    static std::function<bool(TVxFmEdtTemplFisico& dialogo)> Executa;

private:
    QStackedWidget* m_paginas = nullptr;
    QLineEdit* m_edtCampo = nullptr;
    QLineEdit* m_edtCampo1 = nullptr;
    QLineEdit* m_edtConvercao = nullptr;
    QPushButton* m_pronto = nullptr;
    QPushButton* m_cancelar = nullptr;
};
