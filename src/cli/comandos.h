#pragma once
// Commands of the command-line tool that live in files of their own.

#include <QStringList>
#include <functional>

class TModelo;
class TDocumentos;

// Opens a schema file into a new document; none (with the message already given) when it fails.
// A message on standard error, its "\r" line breaks as new lines.
void Erro(const QString& texto);

using AbreEsquema = std::function<TModelo*(const QString& caminho)>;

// Whether the schema is a logical one, the only kind with a script; the message given
// when not.
bool EsquemaLogico(const TModelo& m, const QString& esquema);

// The file of a template given as a file or by a shipped template's name ("sqlite");
// empty, with the message given, when there is none.
QString ArquivoDoTemplate(const QString& nomeOuArquivo);

// vexmar-cli dictionary ESQUEMA SAIDA.rtf
int Dicionario(const QStringList& args, const AbreEsquema& abre);
// vexmar-cli html ESQUEMA SAIDA.html [--xsl ARQUIVO]
int Html(const QStringList& args, const AbreEsquema& abre);
// vexmar-cli import (--sqlite ARQUIVO | --postgresql CONEXAO | --mariadb CONEXAO |
//                    --script ARQUIVO.sql --dialect DIALETO) SAIDA [--template NOME] [--schema NOME]
int Importa(const QStringList& args, TDocumentos& docs);
// vexmar-cli apply ESQUEMA (--sqlite ARQUIVO | --postgresql CONEXAO | --mariadb CONEXAO) [--template NOME]
int Aplicar(const QStringList& args, const AbreEsquema& abre);
// vexmar-cli layout ENTRADA SAIDA; -1 for bad usage.
int Organiza(const QStringList& args, const AbreEsquema& abre);
