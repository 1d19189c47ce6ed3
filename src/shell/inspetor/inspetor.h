#pragma once
// TInspector: the property rows of the "Seleção" page. A fixed pool of 20 rows, each
// a label on the left half and the value on the right half; one shared editor of each
// sort (edit box, list, colour box, "..." button) is laid over the selected row, and a
// changed value goes straight into the object's published property of the row's name.
// The help label under it shows the quick-help text of the selected row.

#include <QLabel>
#include <QPointer>
#include <QColorDialog>
#include <QScrollArea>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <vector>

#include "base/componente.h"

class QComboBox;
class QLineEdit;
class TBase;
class TModelo;
class TInspector;

// The row kinds.
namespace TipoLinha {
enum : int {
    Vazia = 0,     // hidden
    Cabecalho = 1, // group header, never selected
    Texto = 2,
    Numero = 3, // digits only
    Cor = 4,
    Lista = 5,      // pick-only list
    ListaFixa = 6,  // read-only list, in red
    TextoFixo = 7,  // read-only text, in red
    TextoLongo = 8, // "..." button and the long-text editor
    Sugestoes = 9,  // editable list of suggestions
};
}

// One item of a row's list: its text and its value (an integer or a text).
struct TComboItem {
    QString texto;
    QVariant valor;
};

class TComboMake {
public:
    void LimpaItens(int n);
    void AdicionaItem(const QString& texto, const QVariant& valor);
    int Count() const { return static_cast<int>(m_itens.size()); }
    const TComboItem& Item(int i) const { return m_itens[static_cast<size_t>(i)]; }
    // The text of the first item whose value equals the value (an integer and a text that
    // denote the same number are equal); empty when none does.
    QString TextoDoValor(const QVariant& valor) const;

private:
    std::vector<TComboItem> m_itens;
};

// The quick-help texts, by key ("[NOME]"), read from the configuration's help text.
class TAjuda {
public:
    // "##" lines make the header, other "#" lines are skipped, "[KEY]" starts an entry,
    // any other line is appended to the current entry (lines before the first key skipped).
    void CarregaAjuda(const QString& texto);
    // The entry of the key (brackets added, letter case ignored), or -1.
    int ProcuraChave(const QString& chave) const;
    QString Texto(int i) const { return m_textos.value(i); }
    QString Cabecalho() const { return m_cabecalho; }
    int Count() const { return static_cast<int>(m_chaves.size()); }

private:
    QStringList m_chaves;
    QStringList m_textos;
    QString m_cabecalho;
};

// One row of the pool.
class TAbs : public QWidget {
    Q_OBJECT
public:
    static constexpr int Altura = 18;
    TAbs(TInspector* dono, int indice);

    int Tipo = TipoLinha::Vazia;
    bool Selecionada = false;
    int IndiceItem = -1;
    QString Valor = QStringLiteral("0");
    QString Rotulo = QStringLiteral("Item");
    QString Propriedade;
    TComboMake Itens;
    QString Ajuda;
    int Indice() const { return m_indice; }
    // The value as the row shows it (a colour by the name people read), which is also
    // what a screen reader says of the row.
    QString ValorExibido() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    TInspector* m_dono;
    int m_indice;
};

class TInspector : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int QtdLinhas = 20;
    explicit TInspector(QWidget* parent = nullptr);

    // The rows an object's filling writes, through the cursor.
    TAbs* Linha(int i) const;
    TAbs* ProximaLinha() const { return Linha(m_cursor + 1); }
    // Starts filling for an object (a diagram object, or the schema itself with no
    // object); none empties every row.
    void InicioObjeto(TBase* objeto, TModelo* esquema);
    void FimObjeto();
    void DefineLinha(TAbs* linha, const QString& propriedade, const QString& rotulo, const QString& ajuda, int tipo,
                     const QString& valor);
    void DefineCabecalho(TAbs* linha, const QString& rotulo);
    void DefineRotulo(TAbs* linha, const QString& rotulo);
    void DefineAjuda(TAbs* linha, const QString& ajuda);
    void DefineTipo(TAbs* linha, int tipo);
    void PreencheNumeros(TAbs* linha, int n, bool simNao, const QString& formato, int primeiro);
    void DefineSimNao(TAbs* linha, const QString& propriedade, const QString& rotulo, const QString& ajuda, bool valor);
    void DefineSimNaoFixo(TAbs* linha, const QString& propriedade, const QString& rotulo, const QString& ajuda,
                          bool valor);
    // Items of a list row, rebuilt only when the object changed.
    bool ObjetoMudou() const { return m_objetoMudou; }
    TAbs* LinhaDigitacao = nullptr;

    void SelecionaLinha(TAbs* linha, bool ligada);
    TAbs* LinhaSelecionada() const { return m_selecionada; }
    // Takes a value the editor gives (see the definition); the chosen item of a list row is
    // passed as its index.
    void AplicaValor(TAbs* linha, const QString& texto, int indiceItem = -1);
    // Selects the next selectable row up (-1) or down (+1).
    void MoveSelecao(int passo);
    // Typing over the drawing: the selected row, or else the type-to-edit row, when it is a
    // text or number row, takes the character into its focused edit box.
    bool DigitaNoInspetor(const QString& caractere);

    // Called right before and right after a property is set (the object, or none for the
    // schema's own rows); after, with ok false, when setting failed.
    std::function<void(TBase*)> AntesDeAlterar;
    std::function<void(TBase*, bool ok)> DepoisDeAlterar;
    // The long-text editor; returns false when cancelled. Tests answer it.
    std::function<bool(QString& texto)> EditorTexto;
    // The colour dialog of "Outra cor..."; an invalid colour when cancelled. Tests answer it.
    std::function<QColor(const QColor& inicial, QWidget* pai)> EscolheCor = [](const QColor& inicial, QWidget* pai) {
        return QColorDialog::getColor(inicial, pai, QStringLiteral("Cor"));
    };

    TAjuda& Ajuda() { return m_ajuda; }
    void DefineRotuloAjuda(QLabel* l) { m_lblAjuda = l; }
    void MostraAjuda();

    // The width the inspector needs so that each label fits its half of the row, the
    // longest the rows can show included, drawn bold as when selected.
    int LarguraNecessaria(const QStringList& rotulos) const;

    TBase* Objeto() const { return m_objeto; }
    QLineEdit* EditBox() const { return m_edit; }
    QComboBox* ListBox() const { return m_lista; }
    QComboBox* ColorBox() const { return m_cor; }
    QWidget* Botao() const { return m_botao; }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class TAbs;
    void PosicionaEditor();
    void EditaTextoLongo();
    void Empilha();
    QWidget* m_container = nullptr;
    std::array<TAbs*, QtdLinhas> m_linhas{};
    QLineEdit* m_edit = nullptr;
    QComboBox* m_lista = nullptr;
    QComboBox* m_cor = nullptr;
    QWidget* m_botao = nullptr;
    QWidget* m_editorAtual = nullptr;
    TAbs* m_selecionada = nullptr;
    int m_cursor = 0;
    // Read as none once the object or the schema is gone: a row left on screen never
    // writes into a freed object.
    TRef<TBase> m_objeto;
    QPointer<TModelo> m_esquema;
    bool m_deObjeto = false;
    const void* m_atual = nullptr;
    const void* m_anterior = nullptr;
    bool m_objetoMudou = false;
    bool m_aplicando = false;
    TAjuda m_ajuda;
    QLabel* m_lblAjuda = nullptr;
};
