/*
 * Holds the fixed Portuguese message texts for schema documents, schema files, editing tools and
 * the configuration store, with no logic of its own. As inline variables they are one object each
 * for the whole program, however many sources include the header, and QStringLiteral lays out
 * their characters at compile time. A carriage return inside a text marks its line break. Two of
 * the texts stop where a file name belongs, so they are complete only once the caller has appended
 * it.
 */
#pragma once
// The schema documents' own texts, character for character.

#include <QString>

namespace msg {
inline const QString ExclusaoNaoConcluida = QStringLiteral("Não foi possível concluir a exclusão!");
inline const QString NaoExcluiSeparadamente = QStringLiteral("Objeto não pode ser excluído separadamente!");
inline const QString RelacionamentosNaoReconstituidos =
    QStringLiteral("Alguns relacionamentos não foram reconstituídos!");
inline const QString ReferenciaCircular =
    QStringLiteral("Referência circular na construção da especialização/generalização!");
inline const QString CriacaoDeNovoEsquema = QStringLiteral("Criação de novo esquema");
// The carriage return takes the place of the space between "relacionamento" and "em"; replacing it
// by nothing would join the two words.
inline const QString OcultoDeRelacaoAssociativa =
    QStringLiteral("Um atributo pertencente à um relacionamento\rem uma entidade associativa não pode ser ocultado!");

// schema files
inline const QString ErroGerarXML = QStringLiteral("Erro ao gerar o arquivo XML!");
inline const QString TemplateNaoSalvo = QStringLiteral("Template de conversão não foi salva no arquivo de modelo!");
// Ends inside an open quotation mark: whoever appends the path must also append the closing one.
// For a file a.xml the last line then reads Arquivo:"a.xml".
inline const QString ErroSalvarArquivo = QStringLiteral("Erro ao salvar o arquivo. Processo finalizado!\rArquivo:\"");
inline const QString ErroAbrirXML = QStringLiteral("Erro ao abrir o arquivo XML!");
inline const QString ErroCarregarTemplate = QStringLiteral("Erro ao carregar o template de conversão!");
// The adjacent literals join into one string, so the blank at the end of the first piece is what
// keeps "oriundos" and "de" apart.
inline const QString OrigensDivergentes = QStringLiteral("Origens divergentes. Não é possível colar objetos oriundos "
                                                         "de\rmodelo lógico em um modelo conceitual ou vice-versa");
// Differs from FalhaEstruturalColando only in the first line, which says whether the faulty XML
// came from a file or from memory. A new wording of the shared second line has to go into both.
inline const QString FalhaEstrutural =
    QStringLiteral("Foi encontrada uma falha estrutural no arquivo carregado!\rArquivo XML inválido.");
inline const QString FalhaEstruturalColando =
    QStringLiteral("Foi encontrada uma falha estrutural no conteúdo XML em memória!\rArquivo XML inválido.");
inline const QString FalhaObjeto = QStringLiteral("Falha ao carregar objeto, conteúdo XML inválido para o sistema!");
inline const QString ErroLerXML = QStringLiteral("Erro ao tentar ler dados XML!");
inline const QString ErroAbrirBinario = QStringLiteral("Erro ao abrir o arquivo binário!");
inline const QString InformeNomeArquivo = QStringLiteral("Informe o nome do arquivo!");

// editing tools
inline const QString NaoPossuiAtributo = QStringLiteral("Este objeto não pode possuir atributo");
inline const QString CliqueObjetoAtributo = QStringLiteral("Clique no objeto que receberá o atributo!");
inline const QString DestinoNaoEntidade =
    QStringLiteral("O objeto destino não é uma Entidade. Por favor, selecione uma entidade!");
inline const QString CliqueEntidadeEspecializada = QStringLiteral("Clique na entidade que será especializada!");
// Says that the existing specialization is mandatory; JaEspecializada below is the same text
// without that detail.
inline const QString JaEspecializadaObrigatoria =
    QStringLiteral("Entidade já especializada de forma obrigatória!\rNão foi possível criar uma nova especialização "
                   "para a entidade selecionada.");
inline const QString JaEspecializada = QStringLiteral(
    "Entidade já especializada!\rNão foi possível criar uma nova especialização para a entidade selecionada.");
inline const QString JaAutoRelacionada = QStringLiteral("Entidade seleciona já possui auto-relacionamento!");
inline const QString NaoClicouEntidade = QStringLiteral("Você não clicou em uma entidade!");
inline const QString LigarAEleProprio = QStringLiteral("Não é possível ligar um objeto a ele próprio!");
inline const QString PeloMenosUmaEntidade = QStringLiteral("Você deve selecionar pelo menos uma entidade!");
inline const QString OperacaoNaoRealizavel = QStringLiteral("Operação não realizável!");
inline const QString Ciclicidade = QStringLiteral("Operação não realizável. Cicliquicidade não admissível!");
inline const QString SelecoesIncorretas = QStringLiteral("Seleções incorretas!");
inline const QString CliqueObjetoExcluido = QStringLiteral("Clique no objeto que será excluído!");
inline const QString NaoETabela = QStringLiteral("O objeto selecionado não é uma tabela!");
inline const QString CliqueTabelaCampo = QStringLiteral("Clique na tabela que receberá o campo!");

// configuration store
inline const QString ErroCarregarConfiguracoes = QStringLiteral("Erro ao carregar as configurações");
inline const QString TituloErroConfiguracoes = QStringLiteral("Erro: Configurações");
inline const QString ErroAbrirConfiguracao = QStringLiteral("Erro ao abrir o arquivo de configuração!");
// Ends in a colon and a blank without a quotation mark, so the path is appended as it is, unlike
// with ErroSalvarArquivo.
inline const QString ErroSalvarConfiguracao =
    QStringLiteral("Não foi possível salvar o arquivo de configuração!\rArquivo: ");
} // namespace msg
