#pragma once
// What a schema document asks of the widget that shows it. The document reaches its
// view only through this, and only while it is the one shown; the command-line tool
// and the engine tests have no view at all.

#include <QPoint>

class TModelo;
class TDocumentos;

class TVistaDoModelo {
public:
    // Shows the document (none: the empty panel).
    virtual void Exibe(TModelo* d) = 0;
    // Scroll position as the scroll box counts it (0 at the panel's top left).
    virtual QPoint PosicaoRolagem() const = 0;
    virtual void SetPosicaoRolagem(QPoint p) = 0;
    // Takes the keyboard focus, keeping the scroll position.
    virtual void Focaliza() = 0;
    // The shown document's cursor number changed.
    virtual void CursorMudou(int numero) = 0;

protected:
    TVistaDoModelo() = default;
    TVistaDoModelo(const TVistaDoModelo&) = delete;
    TVistaDoModelo& operator=(const TVistaDoModelo&) = delete;
    // A view that goes first leaves the open documents it was showing.
    ~TVistaDoModelo();

private:
    friend class TDocumentos;
    TDocumentos* m_documentos = nullptr;
};
