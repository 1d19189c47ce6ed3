/*
 * Turns a model's object list into a formatted text document, which can be shown as it is or
 * turned into RTF bytes. Monta does the building, using the small helpers for headings and line
 * splitting; Rtf runs it on a temporary document, so both outputs have the same content.
 */
#include "dicionario.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "documento/modelo.h"
#include "objects/base.h"
#include "util/gerallist.h"
#include "rtf.h"

namespace dicionario {

QString Numero(int i)
{
    return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
}

QString Prefixo(int i, const QString& tipo)
{
    return Numero(i) + QStringLiteral(" - ") + tipo + QStringLiteral(": ");
}

QStringList Linhas(const QString& texto)
{
    // Splitting an empty string would give one empty line, and so a stray blank paragraph.
    if (texto.isEmpty())
        return {};
    QString t = texto;
    // The pair goes first, or each CR LF would count as two breaks. "a\r\nb\n" becomes "a\rb\r",
    // giving "a", "b" and a last empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(u'\n', u'\r');
    return t.split(u'\r');
}

QFont Fonte()
{
    return QFont(QStringLiteral("DejaVu Sans"), 10);
}

void Monta(const TModelo* modelo, QTextDocument& doc)
{
    const bool desfazer = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    doc.setDefaultFont(Fonte());
    if (modelo) {
        TGeralList lista;
        modelo->ListaObjetos(lista, true);

        QTextCharFormat cabecalho;
        cabecalho.setForeground(Azul);
        cabecalho.setFontWeight(QFont::Bold);
        QTextCharFormat texto;
        texto.setForeground(Preto);
        texto.setFontWeight(QFont::Normal);

        QTextCursor c(&doc);
        c.beginEditBlock();
        for (int i = 0; i < lista.Count(); ++i) {
            const TGeralItem* item = lista.Item(i);
            // An item that is not a TBase still gets its number and name, with an empty kind and
            // no dictionary text.
            const auto* objeto = dynamic_cast<const TBase*>(item->Objeto);
            // The cleared document already has one empty block, which takes the first heading;
            // inserting another would leave a blank line on top.
            if (i > 0)
                c.insertBlock(QTextBlockFormat(), cabecalho);
            c.insertText(Prefixo(i + 1, objeto ? NomeDoTipo(objeto->ClassName()) : QString()), cabecalho);
            // A name with line breaks (a note's text) goes on as black paragraphs.
            const QStringList nome = Linhas(item->Descricao);
            for (qsizetype n = 0; n < nome.size(); ++n) {
                if (n > 0)
                    c.insertBlock(QTextBlockFormat(), texto);
                c.insertText(nome[n], texto);
            }
            if (objeto)
                for (const QString& linha : Linhas(objeto->Dicionario())) {
                    c.insertBlock(QTextBlockFormat(), texto);
                    c.insertText(linha, texto);
                }
            c.insertBlock(QTextBlockFormat(), texto);
        }
        c.endEditBlock();
    }
    doc.setUndoRedoEnabled(desfazer);
    // The insertions marked the document as modified; a fresh build counts as unchanged.
    doc.setModified(false);
}

QByteArray Rtf(const TModelo& modelo)
{
    QTextDocument doc;
    Monta(&modelo, doc);
    return rtf::Documento(doc);
}

} // namespace dicionario
