#pragma once
// TVisual: the document view. It holds every open schema, shows one at a time at
// (20, 20) on a dark grey panel with a black frame and shadow, gives each schema the
// main window's callbacks and the operation log, and keeps each one's scroll position.

#include <QGraphicsView>
#include <functional>
#include <vector>

#include "eventos.h"

class TModelo;
class TBase;
class TComponente;
class TWriterMsg;
class TGeralList;

class TVisual : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr int Largura = 4040;
    static constexpr int Altura = 2040;
    static constexpr int Margem = 20;

    explicit TVisual(QWidget* parent = nullptr);
    ~TVisual() override;

    const std::vector<TModelo*>& Modelos() const { return m_modelos; }
    TModelo* ModeloExibido() const { return m_exibido; }
    TWriterMsg* Log = nullptr;

    // Handed, in one piece, to every new document.
    TEventosDoModelo Eventos;

    // Creates a document; a new one (or one without a path) is named by NomePadrao(0).
    // Otherwise the path is opened into it; when that fails it is closed again (none).
    TModelo* CriaModelo(const QString& caminho, bool novo);
    bool FechaModelo();
    void MostraModelo(TModelo* d);
    TModelo* MostraPorIndice(int i);
    // First free default name of a kind among the open documents.
    QString NomePadrao(int tipo) const;
    static QString BaseDoNomePadrao(int tipo);
    void PreencheListaModelos(TGeralList& lista) const;
    bool EstaAberto(const QString& caminho) const;
    bool EstaAbertoMaiusculo(const QString& texto) const;
    int QtdModificados() const;
    // Opens a file into a document: XML for ".xml" (any letter case), binary otherwise.
    bool AbreArquivo(const QString& caminho, const QString& nomePadrao, TModelo* d);

    // Scroll position as the scroll box counts it (0 at the panel's top left).
    QPoint PosicaoRolagem() const;
    void SetPosicaoRolagem(QPoint p);

protected:
    void drawBackground(QPainter* p, const QRectF& rect) override;
    // Every key goes to the shown document first; Tab included.
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    // The surface takes the cursor of the document shown (the arrow when none is),
    // unless the mouse rests on an object, whose own cursor then stays.
    void AplicaCursor();
    void CursorDaSuperficie();
    bool ObjetoComCursorEm(QPoint p) const;
    std::vector<TModelo*> m_modelos;
    TModelo* m_exibido = nullptr;
    class QGraphicsScene* m_vazio; // shown when no document is
};
