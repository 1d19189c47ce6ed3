#pragma once
// Copy, cut and paste of a schema's top-level objects. What travels is text: a whole XML
// schema document holding only the copied objects (no template, relationships without
// their connectors, entities without their specialisations, fields without their
// foreign-key origins). The engine makes and reads that text; the main window carries it
// to and from the system clipboard as plain text.

#include <QByteArray>
#include <QString>
#include <vector>

class TBase;
class TModelo;

namespace msg {
inline const QString DependentesNaoCopiados =
    QStringLiteral("Objeto(s) dependente(s) não pode(m) ser copiado(s) para a memória!");
inline const QString AlgunsNaoCopiados = QStringLiteral(
    "Pelo menos um objeto selecionado não foi copiado para a memória.\rObjeto(s) dependente(s) não pode(m) ser "
    "copiado(s). Exemplo: Especialização!");
inline const QString ErroAreaDeTransferencia = QStringLiteral("Erro ao copiar os dados da área de transferência!");
inline const QString FalhaNaReversao = QStringLiteral(
    "A operação de colar falhou e foram detectados erros na reversão do processo!\rSugere-se: Feche o esquema e "
    "edite seu código XML.");
inline const QString RecorteApenasPrimeira =
    QStringLiteral("Apenas a primeira seleção será recortada, as demais serão copiadas!");
} // namespace msg

// Copies the current object, then the members of the multiple selection, into texto.
// False, texto untouched, when nothing is selected or nothing selected can be copied
// (the latter with an error); a selection that is only partly copyable is copied with a
// warning.
bool CopiaParaMemoria(TModelo& modelo, QString& texto);

// Pastes text made by CopiaParaMemoria (in this or another schema of the same kind): new
// identifiers, 5 pixels right and down, names as they were, nothing selected. False for
// empty text (silently), text that is not XML, a copy of another kind of schema or a
// damaged copy; whatever a failed paste had created is destroyed again.
bool ColaDaMemoria(TModelo& modelo, const QString& texto);

// Cut: warns when more than one object is selected (only the current one is cut, the
// others are copied), copies, and when the copy succeeded deletes the current object.
bool RecortaParaMemoria(TModelo& modelo, QString& texto);

// ---- shared with the XML schema file's writer (arquivo/xml.cpp) ----
// The section of the schema's XML document an object is written into (0 is the first
// after Informacoes); -1 for objects written inside their owners' elements, or not at all.
int SecaoXML(const TModelo& modelo, const TBase* objeto);
// The schema's XML document with these objects alone in its sections, in this order;
// throws when the document cannot be built.
QByteArray XMLDosObjetos(TModelo& modelo, const std::vector<TBase*>& objetos);
