#pragma once
// The schema documents' own texts, character for character.

#include <QString>

namespace msg {
inline const QString ExclusaoNaoConcluida = QStringLiteral("Não foi possível concluir a exclusão!");
inline const QString NaoExcluiSeparadamente = QStringLiteral("Objeto não pode ser excluído separadamente!");
inline const QString RelacionamentosNaoReconstituidos = QStringLiteral("Alguns relacionamentos não foram reconstituídos!");
inline const QString ReferenciaCircular =
    QStringLiteral("Referência circular na construção da especialização/generalização!");
inline const QString CriacaoDeNovoEsquema = QStringLiteral("Criação de novo esquema");

// configuration store
inline const QString ErroCarregarConfiguracoes = QStringLiteral("Erro ao carregar as configurações");
inline const QString TituloErroConfiguracoes = QStringLiteral("Erro: Configurações");
inline const QString ErroAbrirConfiguracao = QStringLiteral("Erro ao abrir o arquivo de configuração!");
inline const QString ErroSalvarConfiguracao = QStringLiteral("Não foi possível salvar o arquivo de configuração!\rArquivo: ");
} // namespace msg
