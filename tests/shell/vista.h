#pragma once
// Open documents shown in a document view of a given size, without a main window.

#include <QSize>

#include "documento/abertos.h"
#include "janela/visual.h"

struct Vista {
    TVisual v;
    TDocumentos docs;
    explicit Vista(QSize tamanho, bool mostrar = false)
    {
        v.resize(tamanho);
        docs.DefineVista(&v);
        if (mostrar)
            v.show();
    }
    ~Vista() { docs.DefineVista(nullptr); }
    Vista(const Vista&) = delete;
    Vista& operator=(const Vista&) = delete;
};
