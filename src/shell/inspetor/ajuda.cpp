/*
 * Supplies the built-in help as plain lines: a header of "##" lines, then each key in brackets
 * followed by its explanation. The lines have the form that TAjuda::CarregaAjuda parses: a "##"
 * line goes to the header, a bracketed line opens an entry, and the lines after it become that
 * entry's text. TAjuda::ProcuraChave later finds an entry by its key, so a key here has to match
 * the help name given to the inspector's row, apart from upper and lower case.
 */
#include "inspetor/ajuda.h"

namespace {
// One text for four keys, [Identificador], [Opcional], [Composto] and [Multivalorado], so a change
// here reaches them together.
const QString MesmoTexto = QStringLiteral("O atributo pode ser identificador, Opcional, composto e/ou multivalorado");

// Key and explanation side by side, so adding a help entry means adding one element to the table.
struct Entrada {
    // UTF-8 bytes, brackets included; the parser recognises a key line by those brackets.
    const char* chave;
    // One element per line of text, or none. A line starting with "#" would be taken out of the
    // entry by the parser, and one wholly in brackets would open a new entry.
    QStringList texto;
};
} // namespace

// Appends to what linhas already holds and clears nothing. Called twice on one list it would
// repeat the keys, and a lookup stops at the first copy.
void AjudaPadrao(QStringList& linhas)
{
    // An entry with an empty list still gets its key line. The inspector finds such a key but, its
    // text being empty, hides the help label just as it does for an unknown key.
    const Entrada entradas[] = {
        {"[NOME MODELO]", {}},
        {"[NOME]", {QStringLiteral("Descrição/identificação do objeto.")}},
        {"[TEXTO TEXTO]", {}},
        {"[PAPEL]", {QStringLiteral("Descrição do papel da cardinalidade (descrição/observação).")}},
        {"[ALINHAMENTOLT]",
         {QStringLiteral("Reposiciona o controle quanto a posição no modelo (esquerda ou direita).")}},
        {"[ALINHAMENTOWH]", {QStringLiteral("Reposiciona o controle quanto a altura ou largura.")}},
        {"[OBS]", {QStringLiteral("Algo importante a ser anotado para posterior observação.")}},
        {"[ID]", {QStringLiteral("Identificador único do objeto no modelo.")}},
        {"[Auto Relacionado]", {QStringLiteral("A entidade está auto relacionada")}},
        {"[Especializada]", {QStringLiteral("A entidade está especializada")}},
        {"[Ent. Ass. Relação: Nome]", {QStringLiteral("Nome do relacionamento contido na entidade associativa")}},
        {"[Ent. Ass. Relação: Dicionario]",
         {QStringLiteral("Dicionário de dados do relacionamento contido na entidade associativa")}},
        {"[Ent. Ass. Relação: Observacao]",
         {QStringLiteral("Algo importante a ser anotado para posterior observação sobre o relacionamento contido na "
                         "entidade associativa")}},
        {"[Card. Fixar posição]",
         {QStringLiteral("Fixar posição: Se fixada, a cardinalidade não se moverá ao mover-se a entidade ou "
                         "relacionamento ao qual ela esteja vinculada.")}},
        {"[Card. Posição da Linha]", {QStringLiteral("Alinhamento da fixação da cardinalidade")}},
        {"[Card. Tamanho aut.]", {QStringLiteral("Controle do tamanho do desenho da cardinalidade")}},
        {"[Entidade fraca]", {QStringLiteral("Tipo de entidade")}},
        {"[Cardinalidade]", {}},
        {"[Atrib. tamanho aut.]", {QStringLiteral("Controle do tamanho do desenho do atributo")}},
        {"[Atrib. Desvio]",
         {QStringLiteral("Desvia o encaixe da ligação do atributo ao relacionamento (desvio em pontos)")}},
        {"[Posicionamento]", {QStringLiteral("Alinhamento da fixação do atributo")}},
        {"[Identificador]", {MesmoTexto}},
        {"[Opcional]", {MesmoTexto}},
        {"[Composto]", {MesmoTexto}},
        {"[Multivalorado]", {MesmoTexto}},
        {"[Card. Mínima]",
         {QStringLiteral("Cardinalidade mínima do atributo."), QStringLiteral("Ex: (1, n), neste caso o \"1\"")}},
        {"[Card. Máxima]",
         {QStringLiteral("Cardinalidade máxima do atributo."), QStringLiteral("Ex: (1, n), neste caso o \"n\"")}},
        {"[TipoDoValor]",
         {QStringLiteral("Tipo do atributo, podendo ser por exemplo: Texto(n), Número(n), boleano e etc. (ou qualquer "
                         "outro definido pelo usuário)")}},
        {"[Exclusiva]",
         {QStringLiteral("Especialização exclusiva (onde A é B \"ou\" C) não exclusiva (A pode ser B e/ou C)")}},
        {"[Esp. Parcial]", {QStringLiteral("Especialização parcial")}},
        {"[Chave Primária]", {}},
        {"[Chave Estrangeira]", {}},
        {"[Tipo]", {QStringLiteral("Tipo de dado no modelo")}},
        {"[TabOrigem]", {QStringLiteral("Integridade referencial: Tabela de origem do campo chave estrangeira.")}},
        {"[CampoOrigem]", {QStringLiteral("Integridade referencial: Campo de origem da chave estrangeira.")}},
        {"[Posição (Índice)]", {QStringLiteral("Ordenamento do campo dentro a tabela")}},
        {"[Cor]", {}},
        {"[Qtd. Campos]", {}},
        {"[Texto TamAuto]", {}},
        {"[Texto Cor]", {}},
        {"[Moldura]", {QStringLiteral("Forma de desenho da moldura do texto.")}},
        {"[Alin. Texto]", {}},
        {"[RPOSISETA]",
         {QStringLiteral("Posiciona uma seta ao lado do relacionamento para enfatizar a melhor direção de leitura do "
                         "diagrama")}},
        {"[TBComplemento]",
         {QStringLiteral("Mineumônico de um complemento que, no futuro, poderá ser convertido em DDL para a futura "
                         "tabela.")}},
        {"[CPComplemento]",
         {QStringLiteral("Mineumônico de um complemento que, no futuro, poderá ser convertido em DDL para o futuro "
                         "campo.")}},
        {"[TBChaves]", {QStringLiteral("Chave(s) primária da tabela (nesta ordem).")}},
        {"[OnUpdate]", {QStringLiteral("DDL ansi 2003: em caso de update na tabela pai, o que deverá acontecer.")}},
        {"[OnDelete]", {QStringLiteral("DDL ansi 2003: em caso de exclusão na tabela pai, o que deverá acontecer.")}},
        {"[TBcOrdem]", {QStringLiteral("Ordem de conversão da tabela para o modelo físico.")}},
    };
    // The parser collects these lines apart from the entries, so they do not become part of a
    // row's explanation.
    linhas << QStringLiteral("##") << QStringLiteral("## Vexmar: ajuda escrita pela equipe do programa.")
           << QStringLiteral("## Ajuda rápida do sistema.") << QStringLiteral("## ");
    for (const Entrada& e : entradas) {
        // Some keys have accented letters, as in "[Posição (Índice)]". Read as Latin-1, their
        // bytes would become other characters and the lookup would fail.
        linhas << QString::fromUtf8(e.chave);
        // Appends the list's elements one by one: "[Card. Mínima]" gives three lines, the key and
        // two of text, which the parser joins with a line break.
        linhas << e.texto;
    }
}
