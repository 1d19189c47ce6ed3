#pragma once
// TvxFmDic: the data-dictionary dialog of one object ("Dicionário de dados"), made for
// each use. The dictionary is stored with CR line breaks; the memo edits it line by line.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TBase;

// The stored text as the memo shows it (CR LF and lone CR become line breaks) and the
// memo's text as it is stored (every line break, CR LF included, becomes CR).
QString DicionarioParaMemo(const QString& guardado);
QString DicionarioDoMemo(const QString& memo);

class TvxFmDic : public QDialog {
public:
    // Loads the object's dictionary and its header; centred on the parent.
    TvxFmDic(TBase* objeto, QWidget* parent);

    // Stores the memo's text in the object's dictionary ("Salvar").
    void Grava();

    QLabel* nomeObj() const { return m_nomeObj; }
    QPlainTextEdit* Dicionario() const { return m_dicionario; }
    QPushButton* Salvar() const { return m_salvar; }
    QPushButton* Cancelar() const { return m_cancelar; }

private:
    TBase* m_objeto;
    QLabel* m_nomeObj = nullptr;
    QPlainTextEdit* m_dicionario = nullptr;
    QPushButton* m_salvar = nullptr;
    QPushButton* m_cancelar = nullptr;
};
