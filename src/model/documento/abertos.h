#pragma once
// TDocumentos: the open schema documents of a session, in opening order, and the one
// shown. It creates, opens, shows and closes documents, names new ones, hands every new
// document the session's callbacks and log, and answers the open/modified questions.
// A view, when there is one, shows the current document (TVistaDoModelo); without it
// (the command-line tool, the engine tests) everything works the same.

#include <QString>
#include <memory>
#include <vector>

#include "documento/eventos.h"

class TModelo;
class TVistaDoModelo;
class TWriterMsg;
class TGeralList;
class TMemoria;

class TDocumentos {
public:
    TDocumentos();
    TDocumentos(const TDocumentos&) = delete;
    TDocumentos& operator=(const TDocumentos&) = delete;
    ~TDocumentos();

    // The open documents in the order they were opened (they belong to this list).
    std::vector<TModelo*> Modelos() const;
    TModelo* ModeloExibido() const { return m_exibido; }
    TWriterMsg* Log = nullptr;

    // Handed, in one piece, to every new document.
    TEventosDoModelo Eventos;
    // Whether the documents created from now on keep an undo history. The command-line
    // tool never undoes: a snapshot of every file it opens would only cost it time and
    // a second copy of the schema in memory.
    bool ComHistorico = true;

    // The view that shows the current document, or none; it is shown the current one at once.
    void DefineVista(TVistaDoModelo* vista);
    TVistaDoModelo* Vista() const { return m_vista; }

    // Creates a document; a new one (or one without a path) is named by NomePadrao(0).
    // Otherwise the path is opened into it; when that fails it is closed again (none).
    TModelo* CriaModelo(const QString& caminho, bool novo);
    // Closes the shown document and shows a neighbour.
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
    // A document that was read starts its undo history again with what it read.
    bool AbreArquivo(const QString& caminho, const QString& nomePadrao, TModelo* d);

    // The undo memory: one history per open document, the shown one's current.
    TMemoria& Memoria() { return *m_memoria; }

private:
    friend class TVistaDoModelo;
    std::vector<std::unique_ptr<TModelo>> m_modelos;
    std::vector<std::unique_ptr<TModelo>>::iterator Lugar(const TModelo* d);
    TModelo* m_exibido = nullptr;
    TVistaDoModelo* m_vista = nullptr;
    std::unique_ptr<TMemoria> m_memoria;
};
