#pragma once
// TvxFmImportar ("Importar banco de dados"): where the schema comes from: a kept
// connection (with, for PostgreSQL, the schema read, and for MariaDB another database
// of the server), an SQLite file, or a script file with its dialect. The main window's
// "Importar banco de dados..." opens the result as a new logical schema.

#include <QDialog>
#include <functional>
#include <vector>

#include "conexoes/guardadas.h"
#include "importacao.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class TvxDM;

class TvxFmImportar : public QDialog {
public:
    TvxFmImportar(TvxDM& dm, QWidget* parent);

    enum Origem { DaConexao, DoArquivoSQLite, DoRoteiro };
    Origem Fonte() const;
    // The request as chosen (its connection still without a password) and, for a source
    // that needs a server, the kept connection; false (after saying why) when something
    // is missing.
    bool Pedido(importacao::TPedido& p, TConexaoGuardada& g, bool& precisaDoServidor);
    void Recarrega();

    QRadioButton* OrigemConexao() const { return m_daConexao; }
    QRadioButton* OrigemArquivo() const { return m_doArquivo; }
    QRadioButton* OrigemRoteiro() const { return m_doRoteiro; }
    QComboBox* Conexao() const { return m_conexao; }
    QLineEdit* Esquema() const { return m_esquema; }
    QLineEdit* ArquivoSQLite() const { return m_arquivo; }
    QLineEdit* Roteiro() const { return m_roteiro; }
    QComboBox* Dialeto() const { return m_dialeto; }

    static std::function<bool(TvxFmImportar& dialogo)> Executa;

private:
    void Habilita();
    void Procura(QLineEdit* campo, const QString& filtro, const QString& extensao);

    TvxDM& m_dm;
    std::vector<TConexaoGuardada> m_lista;
    QRadioButton* m_daConexao = nullptr;
    QRadioButton* m_doArquivo = nullptr;
    QRadioButton* m_doRoteiro = nullptr;
    QComboBox* m_conexao = nullptr;
    QLineEdit* m_esquema = nullptr;
    QLineEdit* m_arquivo = nullptr;
    QLineEdit* m_roteiro = nullptr;
    QComboBox* m_dialeto = nullptr;
};
