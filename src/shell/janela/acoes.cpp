// The main window's actions: one table with each action's caption, hint, category,
// shortcut and tag; the menus, tool bars, palettes and context menu that show them;
// and the rules that enable them.

#include <QAction>
#include <QSet>
#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "documento/memoria.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/relacao.h"
#include "objects/texto.h"
#include "janela/principal.h"
#include "recursos.h"
#include "janela/textos.h"
#include "documento/abertos.h"
#include "janela/visual.h"

namespace {

// Tag -2: usable with no schema open. Creation actions carry their tool code.
constexpr int Livre = -2;

// One row of Tabela. CriaAcoes turns each row into a QAction, and Atalhos walks the rows again to
// list the shortcuts in the same order. The text fields may be empty but not null, since they are
// read as C strings.
struct DefAcao {
    // The key under which the action is kept in m_acoes and found by Acao, and also its object
    // name and, outside the reopening entries, the name its icon is looked up by. It has to be
    // unique: a second row with the same name would replace the first in m_acoes.
    const char* nome;
    // May carry an '&' before the mnemonic letter. Menu items without a caption of their own show
    // this text.
    const char* caption;
    // Becomes both tool tip and status tip, after SemAcelerador has removed the '&' marks. The
    // undo, redo and reopening actions get other tips while the program runs.
    const char* hint;
    // Kept as the action's "categoria" property. The value "Reabrir" has an effect here:
    // AcaoRecente tells the reopening entries by it.
    const char* categoria;
    // One key sequence in Qt's text form, or empty for none. The column holds a single sequence,
    // so actions with several keys get them at the end of CriaAcoes.
    const char* atalho;
    // Kept as the action's data. DesabilitaTudo spares the rows tagged Livre, and AtualizaAcoes
    // compares the tags of the creation rows with the schema's current tool to decide which one is
    // checked.
    int tag;
    // Takes precedence over marcavel: such a row becomes checkable by joining the group, and
    // marcavel is not looked at.
    bool criacao;  // one of the radio group of tools
    // For switches outside the group, such as autoSalvar and verLogs, which are turned on and off
    // independently of each other.
    bool marcavel; // shows a checked state of its own
};

// clang-format off
const DefAcao Tabela[] = {
    {"arq_novo", "&Novo (Conceitual)", "Novo modelo conceitual", "Sistema", "Ctrl+N", Livre, false, false},
    {"NovoLogico", "N&ovo (Lógico)", "Novo modelo lógico", "Sistema", "Ctrl+L", Livre, false, false},
    {"arq_abrir", "&Abrir", "Abrir modelo (Lógico ou Conceitual)", "Sistema", "Ctrl+Shift+O", Livre, false, false},
    {"act1", "", "", "Reabrir", "", 0, false, false},
    {"act2", "", "", "Reabrir", "", 0, false, false},
    {"act3", "", "", "Reabrir", "", 0, false, false},
    {"act4", "", "", "Reabrir", "", 0, false, false},
    {"act5", "", "", "Reabrir", "", 0, false, false},
    {"arq_fechar", "&Fechar", "Fechar modelo", "Sistema", "Ctrl+W", 0, false, false},
    {"arq_Salvar", "&Salvar", "Salvar modelo", "Sistema", "Ctrl+S", 0, false, false},
    {"arq_salvarc", "Salvar &Como...", "Salvar &Como...", "Sistema", "Ctrl+Shift+S", 0, false, false},
    {"autoSalvar", "Auto Salvar", "Salvar o modelo automaticamente em tempos pré configurados", "Sistema", "", 0, false, true},
    {"Imprimir", "Im&primir...", "Imprimir modelo", "Sistema", "Ctrl+P", 0, false, false},
    {"modExportBMP", "Exportar para Bitmap", "Exportar para Bitmap", "Exportar para imagem", "", 0, false, false},
    {"modExportJPG", "Exportar para JPEG", "Exportar para JPEG", "Exportar para imagem", "", 0, false, false},
    {"dicFull", "Gerar dicionário do esquema", "Gerar dicionário do esquema", "Sistema", "F12", 0, false, false},
    {"xsl_maker", "Visualizar Esquema XML com XSLT", "Gera XSL para visualizar modelos", "Sistema", "", 0, false, false},
    {"cfg", "Configurações...", "Configurações...", "Sistema", "", Livre, false, false},
    {"sis_sair", "Sai&r", "Sai&r", "Sistema", "Ctrl+Q", Livre, false, false},
    {"verLogs", "Exibir logs de operações", "Exibir logs de operações", "Log de operações", "", Livre, false, true},
    {"limpar_logs", "Limpar logs", "Limpar logs", "Log de operações", "", Livre, false, false},
    {"salva_logs", "Salvar logs", "Salvar logs", "Log de operações", "", Livre, false, false},
    {"edt_Desfazer", "Desfazer", "Desfazer", "Editar", "Ctrl+Z", 0, false, false},
    {"edt_Refazer", "Refazer", "Refazer", "Editar", "Ctrl+R", 0, false, false},
    {"Exibir_fonte", "E&ditar Fonte", "E&ditar Fonte", "Editar", "Ctrl+F", 0, false, false},
    {"edt_copy", "&Copiar", "&Copiar", "Editar", "Ctrl+C", 0, false, false},
    {"edt_cut", "&Recortar", "&Recortar", "Editar", "Ctrl+X", 0, false, false},
    {"edt_paste", "C&olar", "C&olar", "Editar", "Ctrl+V", 0, false, false},
    {"criar_Cancelar", "Cancelar", "Cancelar", "Criar", "", Ferramenta::Nenhuma, true, false},
    {"criar_Entidade", "Entidade", "Criar entidade", "Criar", "", Ferramenta::Entidade, true, false},
    {"criar_relacionamento", "Relacionamento", "Criar relação", "Criar", "", Ferramenta::Relacao, true, false},
    {"criar_multiRelacao", "Entidade Assossiativa", "Entidade Associativa", "Criar", "", Ferramenta::EntidadeAssoss, true, false},
    {"criar_GerEsp", "Especialização", "Especialização", "Criar", "", Ferramenta::Especializacao, true, false},
    {"Criar_espA", "Especialização (A)", "Especialização exclusiva com criação de entidades", "Criar", "", Ferramenta::EspecializacaoA, true, false},
    {"Criar_espB", "Especialização (B)", "Especialização não-exclusiva com criação de entidade", "Criar", "", Ferramenta::EspecializacaoB, true, false},
    {"criar_altorelacionamento", "Auto-Relacionar", "Auto-relacionar", "Criar", "", Ferramenta::AutoRelacao, true, false},
    {"criar_atributo", "Atributo", "Criação de atributo", "Criar", "", Ferramenta::Atributo, true, false},
    {"criar_attID", "Atributo identificador", "Atributo identificador", "Criar", "", Ferramenta::AtributoIdentificador, true, false},
    {"criar_attComp", "Atributo composto", "Atributo composto", "Criar", "", Ferramenta::AtributoComposto, true, false},
    {"criar_attOpc", "Atributo opcional", "Atributo opcional", "Criar", "", Ferramenta::AtributoOpcional, true, false},
    {"criar_attMult", "Atributo multivalorado", "Atributo multivalorado", "Criar", "", Ferramenta::AtributoMultivalorado, true, false},
    {"criar_ligacao", "Ligação", "Ligar objetos", "Criar", "", Ferramenta::Ligacao, true, false},
    {"criar_texto", "Texto (Com moldura)", "Texto (Observação)", "Criar", "", Ferramenta::Texto, true, false},
    {"Criar_TextoII", "Texto (Sem moldura)", "Texto (Observação)", "Criar", "", Ferramenta::TextoSemMoldura, true, false},
    {"del_base", "Excluir", "Apagar", "", "", Ferramenta::Excluir, true, false},
    {"Del", "Excluir seleção", "Excluir o objeto selecionado", "", "", 0, false, false},
    {"LCriar_tabela", "Criar Tabela", "Modelo lógico: Criar Tabela", "Esquema Lógico", "", Ferramenta::Tabela, true, false},
    {"LCriar_Relacao", "Criar Relacionamento", "Modelo lógico: Criar Relacionamento", "Esquema Lógico", "", Ferramenta::LigaTabela, true, false},
    {"LCriar_campo", "Criar Campo", "Criar Campo", "Esquema Lógico", "", Ferramenta::Campo, true, false},
    {"LCriar_Fk", "Criar Campo Chave Est.", "Criar Campo Chave Estrangeira", "Esquema Lógico", "", Ferramenta::CampoChaveEstrangeira, true, false},
    {"LCriar_K", "Criar Campo Chave Pri.", "Criar Campo Chave Primária", "Esquema Lógico", "", Ferramenta::CampoChavePrimaria, true, false},
    {"LCriar_separador", "Criar Separador", "Criar um separador de campos", "Esquema Lógico", "", Ferramenta::Separador, true, false},
    {"editarDic", "Dicionário de dados do objeto", "Dicionário de dados do objeto", "", "Ctrl+D", 0, false, false},
    {"editarDicL", "Dicionário de dados do objeto", "Dicionário de dados do objeto", "Esquema Lógico", "Ctrl+D", 0, false, false},
    {"ao_Ocultar", "Ocultar atributo", "Ocultar atributo", "", "", 0, false, false},
    {"ac_orgAtt", "Organizar atributos", "Organizar atributos", "", "Ctrl+O", 0, false, false},
    {"selAtt", "Selecionar atributos", "Seleciona todos os atributos de um objeto.", "", "", 0, false, false},
    {"promo_ea", "Promover a Entidade Associativa", "Promover a Entidade Associativa", "", "", 0, false, false},
    {"promo_entidade", "Promover a Entidade", "Promover a Entidade", "", "", 0, false, false},
    {"covToRest", "Converter Esp. para restrita", "Converter especializações opcionais em uma especialização restrita", "", "", 0, false, false},
    {"convToOpc", "Converter Esp. para opcional", "Converter uma especialização restrita em especializações opcionais", "", "", 0, false, false},
    {"exp_Logico", "Gerar Esquema Lógico", "Gera modelo lógico", "", "", 0, false, false},
    {"verificar", "Verificar esquema", "Verificar o que a conversão não faria bem", "", "", 0, false, false},
    {"verificarL", "Verificar esquema", "Verificar o que o banco de dados recusaria", "Esquema Lógico", "", 0, false, false},
    {"mod_exibirHint", "Ao mover do mouse sobre o objeto, mostrar o(s) atributo(s) oculto(s)",
     "Mostrar HINT de atributo oculto no modelo conceitual", "", "", Livre, false, true},
    {"addXSLT", "Incluir/alterar arq. formatação XSL", "Incluir/alterar arq. formatação XSL", "Esquema Lógico", "", 0, false, false},
    {"fisicoTemplate", "Editar template de converção", "Editar template de converção", "Esquema Lógico", "", 0, false, false},
    {"GerarFisico", "Gerar Esquema Físico", "Gerar Esquema Físico", "Esquema Lógico", "", 0, false, false},
    {"aj_ajuda", "Ajuda do Vexmar", "Ajuda do Vexmar", "Ajuda", "F1", Livre, false, false},
    {"aj_site", "Site do Vexmar", "Site do Vexmar", "Ajuda", "", 0, false, false},
    {"Sobre", "&Sobre...", "&Sobre...", "Ajuda", "", Livre, false, false},
    // The whole schema as a vector picture, and the zoom of the drawing.
    {"modExportSVG", "Exportar para SVG", "Exportar o esquema como imagem vetorial SVG", "Exportar para imagem", "", 0, false, false},
    {"modExportPDF", "Exportar para PDF", "Exportar o esquema como documento PDF", "Exportar para imagem", "", 0, false, false},
    // The schema as text for other tools (DBML of a logical schema, Mermaid of either kind).
    {"modExportDBML", "Exportar para DBML", "Exportar as tabelas do esquema lógico em DBML", "Exportar para imagem", "", 0, false, false},
    {"modExportMermaid", "Exportar para Mermaid", "Exportar o esquema como diagrama Mermaid (erDiagram)", "Exportar para imagem", "", 0, false, false},
    {"zoom_mais", "&Aumentar zoom", "Aumentar zoom", "Exibir", "Ctrl++", 0, false, false},
    {"zoom_menos", "&Diminuir zoom", "Diminuir zoom", "Exibir", "Ctrl+-", 0, false, false},
    {"zoom_normal", "&Tamanho real (100%)", "Tamanho real (100%)", "Exibir", "Ctrl+0", 0, false, false},
    {"zoom_ajustar", "A&justar o esquema à janela", "Mostrar o esquema inteiro na janela", "Exibir", "", 0, false, false},
    // The automatic layout of the whole schema.
    {"org_tabelas", "Organizar tabelas", "Organizar tabelas", "Esquema Lógico", "", 0, false, false},
    {"org_esquema", "Organizar esquema", "Organizar esquema", "", "", 0, false, false},
    // Databases: the kept connections and the import of a database or a script.
    {"importar", "&Importar banco de dados...", "Importar um banco de dados ou um roteiro SQL como esquema lógico", "Sistema", "", Livre, false, false},
    {"conexoes", "Cone&xões...", "Conexões com bancos de dados", "Sistema", "", Livre, false, false},
};
// clang-format on

// Where a hint was not given the caption stands for it; the status bar shows it without
// the accelerator marks.
QString SemAcelerador(const QString& t)
{
    // An '&' goes unless another follows it (of "&&" the second one goes). A loop, not a
    // regular expression: this runs for every action while the window is being built.
    QString r;
    // The result is never longer than the source, so one allocation is enough.
    r.reserve(t.size());
    // "Salvar &Como..." gives "Salvar Como...". In "A&&B" the first '&' is followed by another and
    // stays, the second is followed by 'B' and goes, leaving "A&B". A mark at the very end has no
    // successor and goes too; the bound test keeps the look-ahead inside the string.
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] != u'&' || (i + 1 < t.size() && t[i + 1] == u'&'))
            r += t[i];
    return r;
}

} // namespace

// Tells the five act1 .. act5 entries from the others. It depends on the "categoria" property, so
// it gives the right answer only once CriaAcoes has set that property on the action.
bool TvxFmPrincipal::AcaoRecente(const QAction* a)
{
    // An action without the property yields an empty string here and counts as not recent.
    return a->property("categoria").toString() == QLatin1String("Reabrir");
}

// Shorthand for the rules below. The name must be one of Tabela's, spelled with the same capitals,
// because the action found is used directly.
void TvxFmPrincipal::Habilita(const char* nome, bool b)
{
    Acao(QString::fromLatin1(nome))->setEnabled(b);
}

// Pairs of caption and keys for display, in table order. The keys are read from the live actions
// and not from Tabela, so the extra ones given to zoom_mais and edt_Refazer are included.
std::vector<std::pair<QString, QString>> TvxFmPrincipal::Atalhos() const
{
    std::vector<std::pair<QString, QString>> r;
    QSet<QString> vistos;
    for (const DefAcao& d : Tabela) {
        // A lookup that yields null for an unknown name, so a row whose action has not been
        // created is skipped.
        const QAction* a = m_acoes.value(QLatin1String(d.nome));
        if (!a || a->shortcuts().isEmpty())
            continue;
        // text() returns a copy, so removing the marks leaves the action's own caption alone.
        const QString texto = a->text().remove(u'&');
        if (vistos.contains(texto))
            continue;
        // Two actions can share caption and keys: editarDic and editarDicL both read "Dicionário
        // de dados do objeto" with Ctrl+D, and only the first makes a line.
        vistos.insert(texto);
        QStringList teclas;
        // NativeText spells the keys the way the platform shows them to its users.
        for (const QKeySequence& k : a->shortcuts())
            teclas << k.toString(QKeySequence::NativeText);
        // Alternatives are joined into one text: redoing, with its three sequences, reads like
        // "Ctrl+R ou Ctrl+Shift+Z ou Ctrl+Y".
        r.emplace_back(texto, teclas.join(QStringLiteral(" ou ")));
    }
    return r;
}

// Has to run before MontaMenus and MontaBarras, which look the actions up by name. The loop does
// what Tabela can express; the lines after it add what it has no column for: second shortcuts,
// initial checks, and entries that start hidden or disabled.
void TvxFmPrincipal::CriaAcoes()
{
    m_grupoCriar = new QActionGroup(this);
    // Checking one tool unchecks the one before it. AtualizaAcoes relies on this when it checks
    // the current tool and leaves the others alone.
    m_grupoCriar->setExclusive(true);
    for (const DefAcao& d : Tabela) {
        // The window is the parent and deletes the actions; m_acoes, the menus and the bars only
        // refer to them.
        auto* a = new QAction(QString::fromUtf8(d.caption), this);
        const QString nome = QString::fromUtf8(d.nome);
        a->setObjectName(nome);
        // The status bar would show an '&' literally, so hints copied from captions, like "Sai&r",
        // are stripped first.
        const QString hint = SemAcelerador(QString::fromUtf8(d.hint));
        a->setToolTip(hint);
        a->setStatusTip(hint);
        // Set before the icon is chosen below, because AcaoRecente reads this property.
        a->setProperty("categoria", QString::fromUtf8(d.categoria));
        // DesabilitaTudo and AtualizaAcoes read it back with data().toInt().
        a->setData(d.tag);
        if (*d.atalho)
            a->setShortcut(QKeySequence(QString::fromLatin1(d.atalho)));
        // Ctrl+D is carried by two actions that are never enabled together.
        a->setShortcutContext(Qt::WindowShortcut);
        // The five reopening entries share one picture; every other action looks for a picture
        // under its own name and goes without one when there is none.
        const QIcon icone = recursos::Icone(AcaoRecente(a) ? QStringLiteral("recente") : nome);
        if (!icone.isNull())
            a->setIcon(icone);
        if (d.criacao) {
            // Needed before the group can show the current tool as pressed.
            a->setCheckable(true);
            m_grupoCriar->addAction(a);
        } else if (d.marcavel) {
            // Checkable without joining the group, so checking it leaves the current tool as it
            // is.
            a->setCheckable(true);
        }
        // From here on Acao, and through it Habilita, can find the action by its name.
        m_acoes.insert(nome, a);
        // On the window itself, so its shortcut works whether or not a bar shows it.
        addAction(a);
    }
    // "+" needs Shift on most keyboards: Ctrl+= zooms in as well.
    Acao(QStringLiteral("zoom_mais"))
        ->setShortcuts({QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
    // The desktop's usual keys for redoing, besides the program's own.
    Acao(QStringLiteral("edt_Refazer"))
        ->setShortcuts({QKeySequence(QStringLiteral("Ctrl+R")), QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                        QKeySequence(QStringLiteral("Ctrl+Y"))});
    // The group starts with "no tool" checked. Being exclusive, it keeps one action checked from
    // then on, so the palettes always show a current state.
    Acao(QStringLiteral("criar_Cancelar"))->setChecked(true);
    // The log starts as shown; Tabela can say that an action is checkable but not that it begins
    // checked.
    Acao(QStringLiteral("verLogs"))->setChecked(true);
    // The slots stay hidden until AtualizaAcoes finds a file name in their status tip, which
    // starts empty because their hint in Tabela is empty.
    for (int i = 1; i <= 5; ++i)
        Acao(QStringLiteral("act%1").arg(i))->setVisible(false);
    // These start disabled; the selection rules enable them.
    for (const char* n : {"promo_ea", "promo_entidade", "ao_Ocultar", "ac_orgAtt", "GerarFisico"})
        Acao(QString::fromLatin1(n))->setEnabled(false);

    // The paste rule asks whether the clipboard holds text; asking at every idle moment
    // would cost a round trip to the clipboard's owner, so the answer is kept.
    if (QClipboard* cb = QGuiApplication::clipboard()) {
        // Keeps only whether there is text, not the text itself. AtualizaAcoes reads the flag to
        // enable edt_paste.
        auto atualiza = [this, cb] { m_clipboardTemTexto = !cb->text().isEmpty(); };
        // The window is the context object, so the connection ends with it and the lambda cannot
        // run on a deleted window.
        connect(cb, &QClipboard::dataChanged, this, atualiza);
        // dataChanged reports only later changes, so what the clipboard already holds is asked for
        // once here.
        atualiza();
    }
}

namespace {

// Adds a menu item for one of the window's actions. A menu item stands for its action;
// with another caption (or an empty one: the action's own, in a menu that hides items by
// itself) it is a proxy that follows the action's state and triggers it.
struct ItemDeMenu {
    // Used only while the menus are being built. The lambdas below capture the actions, not this
    // reference, so the ItemDeMenu may go away afterwards.
    const TvxFmPrincipal& janela;

    // The caption picks one of three forms. Null adds the window's action itself; "" adds a proxy
    // with the action's own text; any other text becomes the proxy's caption. A proxy is needed
    // where one action has different mnemonics in different menus: criar_texto is "Te&xto (Com
    // moldura)" in the conceptual menu and "Text&o (Com moldura)" in the logical one.
    void operator()(QMenu* menu, const char* nome, const char* caption = nullptr, bool proprioVisivel = false) const
    {
        QAction* a = janela.Acao(QString::fromLatin1(nome));
        if (!caption) {
            // Being the same object, the item needs no copying: state, visibility and shortcut are
            // the action's own.
            menu->addAction(a);
            return;
        }
        // The menu owns the proxy. The caption is settled here and copia does not touch it, so a
        // later change of the action's text does not reach the menu.
        auto* proxy = menu->addAction(*caption ? QString::fromUtf8(caption) : a->text());
        // "Del" becomes "Del_menu". The name is unique within a menu but not in the window: that
        // one exists in the conceptual, logical and context menus.
        proxy->setObjectName(QString::fromLatin1(nome) + QStringLiteral("_menu"));
        // The pointers and the flag are captured by value, because this lambda stays connected
        // long after the call has returned.
        auto copia = [a, proxy, proprioVisivel] {
            proxy->setIcon(a->icon());
            proxy->setEnabled(a->isEnabled());
            // For the items that PreparaModeloOpc shows and hides, the action's visibility must
            // not be copied: the next change of the action would bring back an item just hidden.
            if (!proprioVisivel)
                proxy->setVisible(a->isVisible());
            // Goes before setChecked, because only a checkable action can be checked.
            proxy->setCheckable(a->isCheckable());
            proxy->setChecked(a->isChecked());
            proxy->setStatusTip(a->statusTip());
            // The action's shortcut stays on the action; the menu only shows it.
            proxy->setShortcut(a->shortcut());
            // With the default window context, proxy and action would both claim the key, and Qt
            // treats a key claimed twice as ambiguous and triggers neither.
            proxy->setShortcutContext(Qt::WidgetShortcut);
        };
        // The signal below reports only later changes, so the present state is copied once by
        // hand.
        copia();
        // The proxy is the context object: when its menu is deleted, the copying stops with it.
        QObject::connect(a, &QAction::changed, proxy, copia);
        // Triggering goes to the action, so whatever is connected to it runs once, whichever menu
        // was used. For a switch like verLogs the action toggles too, and its changed signal
        // brings the proxy to the same state.
        QObject::connect(proxy, &QAction::triggered, a, [a] { a->trigger(); });
    }
};

// Items appear in the order of the calls. Each mnemonic letter is used once in this menu, submenu
// titles included, so a new entry needs a letter that is still free; with a repeated letter Qt
// only moves between the entries instead of triggering one.
void MenuSistema(QMenuBar* barra, const ItemDeMenu& item)
{
    QMenu* sistema = barra->addMenu(QStringLiteral("&Sistema"));
    item(sistema, "arq_novo");
    item(sistema, "NovoLogico");
    item(sistema, "arq_abrir");
    QMenu* reabrir = sistema->addMenu(QStringLiteral("Rea&brir"));
    reabrir->setObjectName(QStringLiteral("Reabrir"));
    // The actions themselves and not proxies: when AtualizaAcoes hides an unused slot or disables
    // a file that is already open, the submenu shows it directly.
    for (const char* n : {"act1", "act2", "act3", "act4", "act5"})
        item(reabrir, n);
    item(sistema, "arq_fechar");
    sistema->addSeparator();
    item(sistema, "importar");
    item(sistema, "conexoes");
    sistema->addSeparator();
    item(sistema, "Imprimir");
    QMenu* exportar = sistema->addMenu(QStringLiteral("&Exportar para imagem"));
    // Given a caption only to add a mnemonic, which the text in Tabela lacks. The entries after it
    // are the plain actions.
    item(exportar, "modExportBMP", "&Exportar para Bitmap");
    item(exportar, "modExportJPG");
    item(exportar, "modExportSVG");
    item(exportar, "modExportPDF");
    // Separates the picture formats from the two text formats, DBML and Mermaid.
    exportar->addSeparator();
    item(exportar, "modExportDBML");
    item(exportar, "modExportMermaid");
    item(sistema, "dicFull", "&Gerar dicionário do esquema");
    sistema->addSeparator();
    QMenu* logs = sistema->addMenu(QStringLiteral("Log &de operações"));
    item(logs, "verLogs", "&Exibir logs de operações");
    item(logs, "limpar_logs", "&Limpar logs");
    item(logs, "salva_logs", "&Salvar logs");
    item(sistema, "xsl_maker", "&Visualizar Esquema XML com XSLT");
    sistema->addSeparator();
    item(sistema, "arq_Salvar");
    item(sistema, "arq_salvarc");
    sistema->addSeparator();
    item(sistema, "cfg", "Config&urações...");
    item(sistema, "sis_sair");
}

// Undo and redo get captions here for their mnemonics, and so become proxies; their live hints,
// which count the steps, arrive through copia. The other entries already carry an '&' in Tabela.
void MenuEditar(QMenuBar* barra, const ItemDeMenu& item)
{
    QMenu* editar = barra->addMenu(QStringLiteral("E&ditar"));
    item(editar, "edt_Desfazer", "D&esfazer");
    item(editar, "edt_Refazer", "Re&fazer");
    item(editar, "Exibir_fonte");
    editar->addSeparator();
    item(editar, "edt_copy");
    item(editar, "edt_cut");
    item(editar, "edt_paste");
}

// The captions in Tabela already have mnemonics, so the actions are added as they are.
void MenuExibir(QMenuBar* barra, const ItemDeMenu& item)
{
    QMenu* exibir = barra->addMenu(QStringLiteral("E&xibir"));
    for (const char* n : {"zoom_mais", "zoom_menos", "zoom_normal", "zoom_ajustar"})
        item(exibir, n);
}

// The entries are proxies with captions of their own, because several of these actions also appear
// in the logical or the context menu under other mnemonics. Within each of the two menus built
// here a letter is used once.
void MenuConceitual(QMenuBar* barra, const ItemDeMenu& item)
{
    QMenu* conceitual = barra->addMenu(QStringLiteral("Es&quema Conceitual"));
    QMenu* criar = conceitual->addMenu(QStringLiteral("Cr&iar"));
    item(criar, "criar_Cancelar", "&Cancelar");
    criar->addSeparator();
    item(criar, "criar_Entidade", "&Entidade");
    item(criar, "criar_relacionamento", "&Relacionamento");
    item(criar, "criar_multiRelacao", "E&ntidade Assossiativa");
    criar->addSeparator();
    item(criar, "criar_GerEsp", "E&specialização");
    item(criar, "Criar_espA", "Es&pecialização (A)");
    item(criar, "Criar_espB", "Espec&ialização (B)");
    item(criar, "criar_atributo", "&Atributo");
    item(criar, "criar_attID", "Atributo i&dentificador");
    item(criar, "criar_attComp", "Atributo co&mposto");
    item(criar, "criar_attOpc", "A&tributo opcional");
    item(criar, "criar_attMult", "Atri&buto multivalorado");
    item(criar, "criar_altorelacionamento", "A&uto-Relacionar");
    item(criar, "criar_ligacao", "&Ligação");
    criar->addSeparator();
    item(criar, "Criar_TextoII", "Text&o (Sem moldura)");
    item(criar, "criar_texto", "Te&xto (Com moldura)");
    conceitual->addSeparator();
    // From here to convToOpc the entries depend on the current object; AtualizaComandosObjeto
    // enables them and the proxies follow.
    item(conceitual, "ao_Ocultar", "&Ocultar atributo");
    item(conceitual, "ac_orgAtt", "Or&ganizar atributos");
    item(conceitual, "selAtt", "&Selecionar atributos");
    item(conceitual, "promo_ea", "&Promover a Entidade Associativa");
    item(conceitual, "promo_entidade", "P&romover a Entidade");
    item(conceitual, "covToRest", "&Converter Esp. para restrita");
    item(conceitual, "convToOpc", "Co&nverter Esp. para opcional");
    conceitual->addSeparator();
    // The logical menu has its own action for this, editarDicL. AtualizaAcoes enables at most one
    // of the two, by the kind of schema, which keeps their common Ctrl+D unambiguous.
    item(conceitual, "editarDic", "&Dicionário de dados do objeto");
    conceitual->addSeparator();
    // del_base is one of the radio group's tools and stays checked while it is the current one;
    // Del below is a plain command, enabled only when there is a current object.
    item(conceitual, "del_base", "&Excluir");
    item(conceitual, "Del", "E&xcluir seleção");
    conceitual->addSeparator();
    item(conceitual, "verificar", "&Verificar esquema");
    item(conceitual, "org_esquema", "Organi&zar esquema");
    conceitual->addSeparator();
    item(conceitual, "exp_Logico", "Ger&ar Esquema Lógico");
}

// Shares the two text tools, del_base and Del with the conceptual menu. Each menu has its own
// proxy for them, and all proxies of one action change together.
void MenuLogico(QMenuBar* barra, const ItemDeMenu& item)
{
    QMenu* logico = barra->addMenu(QStringLiteral("&Esquema Lógico"));
    item(logico, "LCriar_tabela", "&Criar Tabela");
    item(logico, "LCriar_campo", "Cr&iar Campo");
    item(logico, "LCriar_Fk", "Cri&ar Campo Chave Est.");
    item(logico, "LCriar_K", "Criar Ca&mpo Chave Pri.");
    item(logico, "LCriar_separador", "Criar &Separador");
    item(logico, "LCriar_Relacao", "C&riar Relacionamento");
    logico->addSeparator();
    item(logico, "org_tabelas", "Organi&zar tabelas");
    logico->addSeparator();
    item(logico, "editarDicL", "&Dicionário de dados do objeto");
    logico->addSeparator();
    item(logico, "Criar_TextoII", "&Texto (Sem moldura)");
    item(logico, "criar_texto", "Text&o (Com moldura)");
    logico->addSeparator();
    item(logico, "del_base", "&Excluir");
    item(logico, "Del", "E&xcluir seleção");
    logico->addSeparator();
    item(logico, "addXSLT", "I&ncluir/alterar arq. formatação XSL");
    logico->addSeparator();
    item(logico, "fisicoTemplate", "Editar tem&plate de converção");
    item(logico, "verificarL", "&Verificar esquema");
    item(logico, "GerarFisico", "&Gerar Esquema Físico");
}

// aj_ajuda and Sobre are tagged Livre and stay usable with no schema; aj_site is tagged 0, so
// DesabilitaTudo turns it off and AtualizaAcoes turns it on again.
void MenuAjuda(QMenuBar* barra, const ItemDeMenu& item)
{
    QMenu* ajuda = barra->addMenu(QStringLiteral("&Ajuda"));
    item(ajuda, "aj_ajuda", "&Ajuda do Vexmar");
    item(ajuda, "aj_site", "S&ite do Vexmar");
    item(ajuda, "Sobre");
}

// The drawing area's context menu: its first five items are shown or hidden each time it
// pops up.
void MenuDoDesenho(QMenu* modeloOpc, const ItemDeMenu& item)
{
    // The final true leaves the visibility of this item to PreparaModeloOpc, which finds it by
    // position: this must stay the first item of the menu.
    item(modeloOpc, "ao_Ocultar", "Ocultar", true);
    // These take positions 1 to 4, in this order. An item or separator added before or among them
    // would shift the numbers PreparaModeloOpc uses, since separators count as actions too.
    for (const char* n : {"ac_orgAtt", "selAtt", "exp_Logico", "GerarFisico"})
        item(modeloOpc, n, "", true);
    modeloOpc->addSeparator();
    // From here on the items follow their action's visibility as well as its state, and their
    // position does not matter.
    for (const char* n : {"edt_copy", "edt_cut", "edt_paste"})
        item(modeloOpc, n, "");
    modeloOpc->addSeparator();
    for (const char* n : {"Exibir_fonte", "Del"})
        item(modeloOpc, n, "");
    modeloOpc->addSeparator();
    for (const char* n : {"Imprimir", "arq_Salvar", "arq_fechar", "fisicoTemplate"})
        item(modeloOpc, n, "");
}

} // namespace

// Needs the actions, so CriaAcoes comes first. The menu bar's titles have distinct mnemonics too,
// which is why "Es&quema Conceitual" and "&Esquema Lógico" mark different letters.
void TvxFmPrincipal::MontaMenus()
{
    QMenuBar* barra = menuBar();
    // A local is enough: nothing connected while the menus are built keeps a reference to it.
    const ItemDeMenu item{*this};
    MenuSistema(barra, item);
    MenuEditar(barra, item);
    MenuExibir(barra, item);
    MenuConceitual(barra, item);
    MenuLogico(barra, item);
    MenuAjuda(barra, item);

    // The drawing area's context menu.
    m_modeloOpc = new QMenu(this);
    // A child of the window but not part of the menu bar.
    m_modeloOpc->setObjectName(QStringLiteral("ModeloOpc"));
    MenuDoDesenho(m_modeloOpc, item);
}

// Builds the two top bars and the two tool palettes. Unlike most menu items, the buttons stand for
// the window's actions themselves, so enabling or checking an action shows on each bar that holds
// it.
void TvxFmPrincipal::MontaBarras()
{
    // The title is what the desktop's assistive technology says of the bar.
    auto barra = [this](const QString& nome, const QString& titulo, Qt::ToolBarArea area, Qt::Orientation orientacao) {
        auto* t = new QToolBar(titulo, this);
        t->setObjectName(nome);
        t->setMovable(false);
        t->setFloatable(false);
        t->setOrientation(orientacao);
        t->setIconSize(QSize(20, 20));
        t->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // Together with the next line this keeps the user from hiding a bar: the action that
        // toggles it is disabled, and a right click on the bar does not open the main window's
        // list of bars.
        t->toggleViewAction()->setEnabled(false);
        t->setContextMenuPolicy(Qt::PreventContextMenu);
        addToolBar(area, t);
        return t;
    };
    // A name starting with '|' stands for a separator; anything else must be a name from Tabela.
    // Only the first character is tested, so no action's name may begin with '|'.
    auto poe = [this](QToolBar* t, std::initializer_list<const char*> nomes) {
        for (const char* n : nomes) {
            if (*n == '|')
                t->addSeparator();
            else
                t->addAction(Acao(QString::fromLatin1(n)));
        }
    };

    // The file bar and the schema bar sit in the window's top band: in the centre panel
    // an 800-pixel window leaves them too little room.
    m_toolBar2 = barra(QStringLiteral("ToolBar2"), txt::BarraSistema, Qt::TopToolBarArea, Qt::Horizontal);
    poe(m_toolBar2, {"arq_novo", "NovoLogico", "arq_abrir", "|", "autoSalvar", "arq_Salvar", "arq_fechar", "|",
                     "Imprimir", "|", "edt_Desfazer", "edt_Refazer", "|"});

    m_toolBar3 = barra(QStringLiteral("ToolBar3"), txt::BarraModelos, Qt::TopToolBarArea, Qt::Horizontal);
    // Makes a button with two parts: a click on its face runs clique, the arrow beside it opens
    // the menu. It adds to m_toolBar3, so that bar must exist before the first call, and it
    // returns the button so the caller can name it.
    auto botao = [this](const QString& texto, const QString& icone, QMenu* menu, auto clique) {
        auto* b = new QToolButton(m_toolBar3);
        b->setText(texto);
        b->setIcon(recursos::Icone(icone));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setPopupMode(QToolButton::MenuButtonPopup);
        b->setMenu(menu);
        connect(b, &QToolButton::clicked, this, clique);
        m_toolBar3->addWidget(b);
        return b;
    };
    m_menuModelos = new QMenu(this);
    m_menuModelos->setObjectName(QStringLiteral("MenuModelos"));
    // The list is filled each time the menu is about to open, so it need not be kept up to date
    // while documents open and close.
    connect(m_menuModelos, &QMenu::aboutToShow, this, [this] { PreencheMenuModelos(); });
    m_menuObjetos = new QMenu(this);
    m_menuObjetos->setObjectName(QStringLiteral("MenuObjetos"));
    // Filled on opening, for the same reason as the list of models.
    connect(m_menuObjetos, &QMenu::aboutToShow, this, [this] { PreencheMenuObjetos(); });
    botao(txt::ModelosAbertos, QStringLiteral("modelos"), m_menuModelos, [this] {
        Todos_modelosExecute();
    })->setObjectName(QStringLiteral("ModelosAbertos"));
    botao(txt::LocalizarObjeto, QStringLiteral("localizar"), m_menuObjetos, [this] {
        Todos_objetosExecute();
    })->setObjectName(QStringLiteral("LocalizarObjeto"));

    // The palettes hold up to 19 buttons: at 16 pixels they fit the starting window.
    m_tool = barra(QStringLiteral("Tool"), txt::BarraFerramentasConceitual, Qt::LeftToolBarArea, Qt::Vertical);
    m_tool->setIconSize(QSize(16, 16));
    // criar_Cancelar, the two text tools, del_base and Del are in both palettes. They are the same
    // actions, so the checked tool looks the same in either.
    poe(m_tool,
        {"criar_Cancelar", "criar_Entidade", "criar_relacionamento", "criar_multiRelacao", "criar_GerEsp", "Criar_espA",
         "Criar_espB", "criar_atributo", "criar_attID", "criar_attComp", "criar_attOpc", "criar_attMult",
         "criar_altorelacionamento", "criar_ligacao", "|", "Criar_TextoII", "criar_texto", "del_base", "Del"});
    m_toolLogica = barra(QStringLiteral("ToolLogica"), txt::BarraFerramentasLogica, Qt::LeftToolBarArea, Qt::Vertical);
    m_toolLogica->setIconSize(QSize(16, 16));
    poe(m_toolLogica, {"criar_Cancelar", "LCriar_tabela", "LCriar_Relacao", "LCriar_campo", "LCriar_Fk", "LCriar_K",
                       "LCriar_separador", "|", "Criar_TextoII", "criar_texto", "del_base", "Del"});
    // Both palettes occupy the left area; the window starts with the conceptual one showing.
    m_toolLogica->hide();
}

// Touches neither checks nor visibility. The reopening entries keep the state AtualizaAcoes gave
// them, and since that method returns early without a schema, what is disabled here is not turned
// on again by it until there is one.
void TvxFmPrincipal::DesabilitaTudo()
{
    // Only the actions usable without a schema stay, whatever their own rule said last.
    for (QAction* a : m_acoes)
        if (a->data().toInt() == Livre)
            a->setEnabled(true);
        else if (!AcaoRecente(a))
            a->setEnabled(false);
}

// Derives the state of the actions from the schema as it is now, so it can run at any time and as
// often as wanted. The commands that depend on the kind of the current object are left to
// AtualizaComandosObjeto.
void TvxFmPrincipal::AtualizaAcoes()
{
    // Reopening stays usable with no schema open: it is one of the ways out of it.
    for (int i = 1; i <= 5; ++i) {
        // The status tip doubles as storage for the file name of the entry; empty means the slot
        // is unused, and it is hidden.
        QAction* a = Acao(QStringLiteral("act%1").arg(i));
        const QString arquivo = a->statusTip();
        a->setVisible(!arquivo.isEmpty());
        // A file that is already open stays in the list but cannot be chosen. Without a document
        // list the second test is skipped and the entry counts as not open.
        a->setEnabled(!arquivo.isEmpty() && !(m_documentos && m_documentos->EstaAberto(arquivo)));
    }
    // Without a schema the remaining actions keep the state DesabilitaTudo left them in.
    if (m_semModelo || !m_modeloAtual)
        return;
    TModelo* m = m_modeloAtual;
    const int tipo = m->TipoDeModelo();
    // A kind other than 0 and 1 would make both false, so the rules for one kind only would all
    // come out disabled.
    const bool conceitual = tipo == 0, logico = tipo == 1;
    TBase* S = m->ObjetoAtual();
    // The cast of a null pointer is null, so with no current object this is false; the rules that
    // use it test S as well.
    const bool texto = dynamic_cast<const TBaseTexto*>(S);

    // These need only that a schema is open, of either kind and even empty.
    for (const char* n : {"arq_fechar", "arq_Salvar", "arq_salvarc", "autoSalvar", "Imprimir", "modExportBMP",
                          "modExportJPG", "modExportSVG", "modExportPDF", "zoom_mais", "zoom_menos", "zoom_normal",
                          "zoom_ajustar", "dicFull", "xsl_maker", "criar_texto", "Criar_TextoII", "aj_site"})
        Habilita(n, true);
    // Brings the check in line with the schema now shown, as each one has its own setting.
    // setChecked does not emit triggered, so this does not count as a click.
    Acao(QStringLiteral("autoSalvar"))->setChecked(m->AutoSalvamento);
    TMemoria& memoria = m_documentos->Memoria();
    Habilita("edt_Desfazer", memoria.PodeDesfazer());
    Habilita("edt_Refazer", memoria.PodeRefazer());
    // The hints say how many steps each way there are.
    const std::pair<const char*, QString> dicas[] = {
        {"edt_Desfazer", QStringLiteral("Desfazer [") + memoria.QtdDesfazer() + u']'},
        {"edt_Refazer", QStringLiteral("Refazer [") + memoria.QtdRefazer() + u']'},
    };
    for (const auto& [nome, dica] : dicas) {
        QAction* a = Acao(QString::fromLatin1(nome));
        // Compared first, so that an unchanged number of steps causes no update of the action and
        // of the menu items that follow it.
        if (a->toolTip() != dica) {
            a->setToolTip(dica);
            a->setStatusTip(dica);
        }
    }
    // Source, copy and cut act on the current object; with none selected they are off.
    for (const char* n : {"Exibir_fonte", "edt_copy", "edt_cut"})
        Habilita(n, S != nullptr);
    // Uses the flag kept by CriaAcoes instead of asking the clipboard on each call.
    Habilita("edt_paste", m_clipboardTemTexto);
    // Enabled only while there is a tool to drop. With no tool it is disabled yet still checked,
    // because the loop at the end sets the check regardless.
    Habilita("criar_Cancelar", m->Ferramenta != Ferramenta::Nenhuma);
    for (const char* n : {"criar_Entidade", "criar_relacionamento", "criar_multiRelacao"})
        Habilita(n, !logico);
    // These start from an entity, so one must exist. There is no test of the kind of schema; the
    // count decides.
    for (const char* n : {"criar_GerEsp", "Criar_espA", "Criar_espB", "criar_altorelacionamento"})
        Habilita(n, m->QtdEntidades >= 1);
    for (const char* n : {"criar_atributo", "criar_attID", "criar_attComp", "criar_attOpc", "criar_attMult"})
        Habilita(n, conceitual && m->QtdObjetos >= 1);
    // A link needs two ends, one of them an entity. Two entities will do; one entity needs
    // QtdObjetos of at least 2; with no entity it stays off however many objects there are.
    Habilita("criar_ligacao", m->QtdEntidades > 1 || (m->QtdEntidades == 1 && m->QtdObjetos > 1));
    Habilita("del_base", m->QtdObjetos >= 1);
    Habilita("LCriar_tabela", logico);
    // Relates two tables, so the count must reach 2; the field tools below need just one table to
    // put the field in.
    Habilita("LCriar_Relacao", m->QtdTabelas >= 2);
    for (const char* n : {"LCriar_campo", "LCriar_Fk", "LCriar_K", "LCriar_separador"})
        Habilita(n, m->QtdTabelas >= 1);
    // Text objects have no dictionary entry to edit, so they are excluded here and in the logical
    // twin below.
    Habilita("editarDic", conceitual && S && !texto);
    Habilita("editarDicL", logico && S && !texto);
    Habilita("exp_Logico", conceitual && m->QtdObjetos >= 1);
    Habilita("verificar", conceitual);
    Habilita("verificarL", logico);
    Habilita("org_tabelas", logico && m->QtdObjetos >= 1);
    Habilita("org_esquema", conceitual && m->QtdObjetos >= 1);
    Habilita("mod_exibirHint", conceitual);
    // GerarFisico was disabled by CriaAcoes and first becomes available here, once a logical
    // schema is shown.
    for (const char* n : {"addXSLT", "fisicoTemplate", "GerarFisico"})
        Habilita(n, logico);
    Habilita("modExportMermaid", true);
    Habilita("modExportDBML", logico);

    // The radio group follows the schema's tool (creating an object drops the tool).
    for (QAction* a : m_grupoCriar->actions())
        if (a->data().toInt() == m->Ferramenta) {
            // The group holds only creation actions, so the tags of ordinary commands are not
            // compared. Checking this one unchecks the previous tool through the exclusive group.
            if (!a->isChecked())
                a->setChecked(true);
            // One match is enough, as the group allows a single checked action.
            break;
        }
}

// The rules that depend on what the current object is. The casts below give null when there is no
// object, so with nothing selected each command set here ends up disabled.
void TvxFmPrincipal::AtualizaComandosObjeto()
{
    if (m_semModelo || !m_modeloAtual)
        return;
    TModelo* m = m_modeloAtual;
    const bool conceitual = m->TipoDeModelo() == TipoDeModelo::Conceitual;
    TBase* S = m->ObjetoAtual();
    // S is tested first, since with no current object there is no attribute list to count.
    const bool temAtributos = S && S->Atributos().Count() >= 1;
    // Organising needs attributes to arrange, and objects derived from TBaseRelacao are left out
    // even when they have some.
    bool org = S && temAtributos && !dynamic_cast<const TBaseRelacao*>(S) && conceitual;
    // Two or more selected objects are enough, even if the current one has no attributes of its
    // own.
    bool sel = S && conceitual && (temAtributos || m->QtdSelecionados() >= 2);
    auto* atributo = dynamic_cast<TAtributo*>(S);
    // An attribute stands for its owner: for an attribute with none of its own, whose owner has
    // three, org and sel may be false up to here and both become true, as the siblings can be
    // organised and selected.
    if (atributo && atributo->Dono() && atributo->Dono()->Atributos().Count() >= 1)
        org = sel = true;
    auto* esp = dynamic_cast<TEspecializacao*>(S);
    Habilita("Del", S != nullptr);
    Habilita("ac_orgAtt", org);
    Habilita("selAtt", sel);
    // Only the current object counts: it must itself be an attribute, not merely have some.
    Habilita("ao_Ocultar", atributo != nullptr);
    Habilita("promo_ea", dynamic_cast<const TRelacao*>(S) != nullptr);
    // An attribute hangs on a bar when it is part of a composite attribute.
    Habilita("promo_entidade",
             atributo && !(atributo->Dono() && dynamic_cast<const TBarraDeAtributos*>(atributo->Dono())));
    // Restrito() picks the direction: with a specialisation as the current object exactly one of
    // the two conversions is enabled, with anything else neither.
    Habilita("covToRest", esp && !esp->Restrito());
    Habilita("convToOpc", esp && esp->Restrito());
}

// To be called before the context menu pops up. It sets only whether the first five items are
// visible; whether they are enabled comes from the actions through the proxies.
void TvxFmPrincipal::PreparaModeloOpc()
{
    const QList<QAction*> itens = m_modeloOpc->actions();
    // Without a schema S is null and tipo is -1, which matches neither kind, so all five items are
    // hidden.
    TBase* S = m_modeloAtual ? m_modeloAtual->ObjetoAtual() : nullptr;
    const int tipo = m_modeloAtual ? m_modeloAtual->TipoDeModelo() : -1;
    // Items 0 .. 4: hide attribute, organise and select attributes, the two conversions.
    itens[0]->setVisible(dynamic_cast<const TAtributo*>(S));
    // Narrower than the rule in AtualizaComandosObjeto: organising and selecting attributes show
    // here for entities only, while the main menu also offers them, for example, on an attribute.
    const bool entidade = dynamic_cast<const TEntidade*>(S);
    itens[1]->setVisible(entidade);
    itens[2]->setVisible(entidade);
    // At most one of the two conversions shows: the logical schema is generated from a conceptual
    // one, the physical from a logical one.
    itens[3]->setVisible(tipo == TipoDeModelo::Conceitual);
    itens[4]->setVisible(tipo == TipoDeModelo::Logico);
}
