#pragma once
// The schema check's problems as a list: one line each, errors and warnings counted, and
// a double-click (or Return) that hands the object named by the line to whoever shows the drawing.

#include <QListWidget>
#include <functional>
#include <vector>

#include "base/componente.h"

class TBase;
struct TProblema;

class TListaDeProblemas : public QListWidget {
    Q_OBJECT
public:
    explicit TListaDeProblemas(QWidget* parent = nullptr);

    // The objects are held weakly: one deleted before its line is chosen is not offered.
    void Mostra(const std::vector<TProblema>& problemas, std::function<void(TBase*)> aoEscolher);
    int Erros() const { return m_erros; }
    int Avisos() const { return count() - m_erros; }
    // "1 erro(s), 2 aviso(s)"; empty without problems.
    QString Contagem() const;

private:
    std::vector<TRef<TBase>> m_alvos;
    std::function<void(TBase*)> m_aoEscolher;
    int m_erros = 0;
};
