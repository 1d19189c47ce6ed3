/*
 * Keeps the fixed captions, prompts and error messages as inline constants in one namespace, and
 * builds those that carry a name or a yes/no state in small functions that return a new string on
 * every call. Being inline, each constant is one object shared by all the sources that include the
 * header. Nothing here shows a message or keeps state: callers pick a text, complete it where
 * needed and pass it on. Texts that end in a colon, a space or a line break are beginnings, and
 * the caller's own value goes straight after them.
 */
#pragma once
// The main window's own texts, character for character ("\r" is the line break of
// the program's messages).

#include <QString>

namespace txt {
inline const QString Aviso = QStringLiteral("Aviso:");
inline const QString ErroNaOperacao = QStringLiteral("Erro na Operação");
// The caption of the program's own error boxes where none is given to them.
inline const QString TituloErro = QStringLiteral("Erro");
// Same characters as Titulo gives for an empty name, so a change to the frame of one has to be
// made in the other too.
inline const QString TituloVazio = QStringLiteral("Vexmar - []");
// The name goes between the brackets unchanged: "Vendas" gives "Vexmar - [Vendas]".
inline QString Titulo(const QString& esquema)
{
    return QStringLiteral("Vexmar - [") + esquema + u']';
}

// log panel
inline const QString LogsNaoSalvos = QStringLiteral("Não foi possível salvar os logs em!\r[");

// commands
inline const QString RecortaApenasPrimeira =
    QStringLiteral("Apenas a primeira seleção será recortada, as demais serão copiadas!");
inline const QString ImpossivelDesfazer = QStringLiteral("Impossível desfazer");
inline const QString ImpossivelRefazer = QStringLiteral("Impossível refazer");
inline const QString Esquemas = QStringLiteral("Esquemas");
inline const QString NenhumEsquemaAberto = QStringLiteral("Não há nenhum esquema aberto!");
// Ends in the line break, so what is appended starts on a line of its own.
inline const QString EsquemaSelecionado = QStringLiteral("Esquema selecionado:\r");
inline const QString CancelarConversao = QStringLiteral("Cancelar conversão?");
inline const QString CancelarOperacao = QStringLiteral("Cancelar operação");
inline const QString ModelosAbertos = QStringLiteral("Modelos abertos");
inline const QString LocalizarObjeto = QStringLiteral("Localizar objeto");
inline const QString PaginaSelecao = QStringLiteral("Seleção");
// Abbreviated for the tab strip, which cuts characters off the end of a caption wider than its
// tab; a longer text here could lose its last letters.
inline const QString PaginaOcultos = QStringLiteral("Atr. ocultos");

// object commands, the general options window and the object dictionary
inline const QString PromocaoRelacaoFalhou =
    QStringLiteral("Não foi possível promover a relação à entidade associativa!");
inline const QString PromocaoAtributoFalhou = QStringLiteral("Não foi possível promover o atributo à entidade!");
inline const QString OperacaoNaoRealizavel = QStringLiteral("Operação não realizável!");
inline const QString OpcoesGerais = QStringLiteral("Opções gerais");
inline const QString PaginaFonte = QStringLiteral("Fonte");
inline const QString AlterarFonte = QStringLiteral("Alterar Fonte");
// The space at the end separates the label from the value appended to it; trimming it would join
// the two. The same holds for the font, size and style labels below.
inline const QString Objeto = QStringLiteral("Objeto: ");
inline const QString NaoSelecionado = QStringLiteral("[Não selecionado]");
inline const QString RotuloFonte = QStringLiteral("Fonte: ");
inline const QString RotuloTamanho = QStringLiteral("Tamanho: ");
inline const QString RotuloEstilo = QStringLiteral("Estilo: ");
inline const QString CorDaFonte = QStringLiteral("Cor da fonte:");
inline const QString Fechar = QStringLiteral("Fechar");
// Reads the same as PaginaFonte but is a constant apart, so either text can change without
// touching the other.
inline const QString TituloFonte = QStringLiteral("Fonte");
inline const QString Cor = QStringLiteral("Cor:");
inline const QString Aplicar = QStringLiteral("Aplicar");
inline const QString DicionarioDeDados = QStringLiteral("Dicionário de dados");
inline const QString Salvar = QStringLiteral("Salvar");
inline const QString Cancelar = QStringLiteral("Cancelar");

// documents
inline const QString ArquivoNaoEncontrado = QStringLiteral("Não foi possível encontrar o arquivo.\rArquivo: ");
inline const QString ReabrirArquivo = QStringLiteral("Reabrir arquivo");
inline const QString JaAberto =
    QStringLiteral("O arquivo selecionado já encontra-se aberto!\rDeseja abrir mais uma cópia?");
// Only words the message; turning the automatic saving off is up to the caller, and the text is
// true only if that happens. For "Vendas" the first line quotes the name and the second, after the
// break, tells that saving has stopped.
inline QString AutoSalvamentoFalhou(const QString& esquema)
{
    return QStringLiteral("Não foi possível salvar o esquema \"") + esquema + QStringLiteral("\".") + u'\r' +
           QStringLiteral("O auto-salvamento do esquema foi desativado.");
}
// asked before a save dialog's choice writes over an existing file
inline const QString SalvarComo = QStringLiteral("Salvar como");
// The file name opens the sentence without quotes, exactly as passed: "a.vxd" gives "a.vxd já
// existe." and then the question on the next line.
inline QString JaExiste(const QString& arquivo)
{
    return arquivo + QStringLiteral(" já existe.\rDeseja substituí-lo?");
}
inline const QString SalvarEsquemas = QStringLiteral("Salvar esquemas");
// Quotes are put around the name but none inside it are escaped, which is fine for text that is
// only displayed.
inline QString DesejaSalvar(const QString& esquema)
{
    return QStringLiteral("Deseja salvar as alterações no esquema \"") + esquema + QStringLiteral("\"?");
}

// file association
inline const QString AssociacaoTitulo = QStringLiteral("Associação de extensão de arquivo");
inline const QString AssociacaoPergunta = QStringLiteral(
    "Deseja associar a extensão vxd aos arquivos do Vexmar?\r[escreve no registro do sistema operacional]");
// Promises that the question returns at the next start, so code that handles a refusal must not
// record it as a final answer.
inline const QString AssociacaoRecusada =
    QStringLiteral("Você será consultado novamente na próxima iniciação do Vexmar!");
// Closes with a line break, leaving room for a reason on the second line.
inline const QString AssociacaoFalhou = QStringLiteral("Não foi possível associar a extensão vxd ao Vexmar.\r");
inline const QString NomeDoTipo = QStringLiteral("Arquivo do Vexmar");
inline const QString DescricaoDoTipo = QStringLiteral("extensão do arquivo do Vexmar");

// hidden attributes: the page, its dialog and the hiding command
inline const QString NaoFoiPossivelOcultar = QStringLiteral("Não foi possível ocultar o atributo!");
inline const QString SelecioneAtributoValido = QStringLiteral("Selecione um atributo válido!");
inline const QString NomeDoAtributoInvalido = QStringLiteral("Nome do atributo inválido!");
inline const QString AtributoOculto = QStringLiteral("Atributo oculto");
inline const QString AtributosOcultos = QStringLiteral("Atributos ocultos");
// The name is placed between the quotes as given, so an empty one would show as a bare pair of
// quotes.
inline QString ConfirmaExclusaoDoOculto(const QString& nome)
{
    return QStringLiteral("Confirma a exclusão do atributo \"") + nome + QStringLiteral("\"?");
}
inline const QString OcultoNovo = QStringLiteral("Novo");
inline const QString OcultoEditar = QStringLiteral("Editar");
inline const QString OcultoExcluir = QStringLiteral("Excluir");
inline const QString ExibirNoModelo = QStringLiteral("Exibir no  modelo");
inline const QString DialogoOcultoTitulo = QStringLiteral("Inserção e Edição de atributo oculto");
inline const QString ComposicaoDoSelecionado = QStringLiteral("Composição do atributo selecionado");
// The parentheses around the choice are needed: + binds tighter than ?:, so without them the
// joined string would become the condition. True gives "Composto: Sim", false "Composto: Não".
inline QString TextoComposto(bool composto)
{
    return QStringLiteral("Composto: ") + (composto ? QStringLiteral("Sim") : QStringLiteral("Não"));
}

// the bars' titles, which assistive technology reads
inline const QString BarraSistema = QStringLiteral("Sistema");
inline const QString BarraModelos = QStringLiteral("Modelos e objetos");
inline const QString BarraFerramentasConceitual = QStringLiteral("Ferramentas de criação do esquema conceitual");
inline const QString BarraFerramentasLogica = QStringLiteral("Ferramentas de criação do esquema lógico");

// the product's web site (a setting whose value is ours)
inline const QString SiteDoProduto = QStringLiteral("https://vexmar.org/");
} // namespace txt
