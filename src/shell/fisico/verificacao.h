#pragma once
// "Verificar esquema": the schema check's problems of the current schema in a window of
// their own, kept open while the user mends them; a double-click selects the object in
// the drawing, "Verificar de novo" checks again.

#include <QDialog>
#include <QPointer>

#include "documento/modelo.h"

class QLabel;
class QPushButton;
class TListaDeProblemas;

class TvxFmVerificacao : public QDialog {
    Q_OBJECT
public:
    explicit TvxFmVerificacao(QWidget* parent = nullptr);

    // Checks the schema (a logical one against its own template) and lists what it finds.
    void Verifica(TModelo* modelo);
    TListaDeProblemas* Problemas() const { return m_lista; }
    QString Resumo() const;

private:
    QPointer<TModelo> m_modelo; // none once the schema is closed
    QLabel* m_resumo = nullptr;
    TListaDeProblemas* m_lista = nullptr;
    QPushButton* m_denovo = nullptr;
};
