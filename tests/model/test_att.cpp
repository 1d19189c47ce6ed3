/*
 * Checks how trees of hidden attributes are written as text, read back and expanded into leaves.
 * TextoOcultos writes one line per attribute, parents before children, with the level in front; to
 * read, the text is put in TextoGuardado and ReconstroiDoTexto rebuilds the tree from it, throwing
 * std::runtime_error on malformed or too deeply nested input. Most tests compare a set with its
 * rebuilt copy.
 */
#include <gtest/gtest.h>

#include "att.h"
#include "limites.h"

TEST(TConjPAtt, FormaDeTextoIdaEVolta)
{
    TConjPAtt c;
    EXPECT_TRUE(c.TextoOcultos().isEmpty());
    TAtributoOculto* e = c.Adiciona("endereco", "", 1, 0, false, QPoint(310, 120));
    e->AdicionaFilho("rua", "texto", 1, 0, false, QPoint(330, 150));
    e->AdicionaFilho("cidade", "texto", 1, 0, false, QPoint(330, 180));
    TAtributoOculto* f = c.Adiciona("fone", "Texto(9)", 0, 21, true, QPoint(-1, -1));
    EXPECT_EQ(f->TextoCardinalidade(), "(0,n)");
    // The fields are level, x, y, maximum, minimum, identifier (-1 for true), type and name. Each
    // line ends in a bar, and CRLF stands only between lines, not after the last.
    EXPECT_EQ(c.TextoOcultos(), "0|310|120|0|1|0||endereco|\r\n"
                                "1|330|150|0|1|0|texto|rua|\r\n"
                                "1|330|180|0|1|0|texto|cidade|\r\n"
                                "0|-1|-1|21|0|-1|Texto(9)|fone|");

    TConjPAtt d;
    d.TextoGuardado = c.TextoOcultos();
    d.ReconstroiDoTexto();
    // The saved text is used up by a successful rebuild; from then on the tree is the only source.
    EXPECT_TRUE(d.TextoGuardado.isEmpty());
    EXPECT_EQ(d.TextoOcultos(), c.TextoOcultos());
    ASSERT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Item(0)->QtdFilhos(), 2);
    EXPECT_EQ(d.Item(0)->Filho(1)->Pai, d.Item(0));
    // The rebuilt nodes must point to their new set, not to the one the text came from.
    EXPECT_EQ(d.Item(0)->Filho(1)->Conjunto, &d);
    EXPECT_TRUE(d.Item(1)->Identificador);
}

TEST(TConjPAtt, TextoMalformadoPara)
{
    // In order: a level 1 line with no parent before it, a missing final bar, a level that is no
    // number, an x that is no number, and an identifier that is no number.
    const char* ruins[] = {
        "1|0|0|0|1|0|t|filho sem pai|", "0|0|0|0|1|0|t|sem barra final", "x|0|0|0|1|0|t|n|", "0|a|0|0|1|0|t|n|",
        "0|0|0|0|1|talvez|t|n|",
    };
    for (const char* t : ruins) {
        TConjPAtt c;
        c.TextoGuardado = t;
        EXPECT_THROW(c.ReconstroiDoTexto(), std::runtime_error) << t;
    }
    // A "|" inside the name is not escaped: the name takes the rest.
    TConjPAtt c;
    c.TextoGuardado = "0|1|2|0|1|0|t|a|b|";
    c.ReconstroiDoTexto();
    EXPECT_EQ(c.Item(0)->Nome, "a|b");
}

TEST(TConjPAtt, NomesETiposComQuebrasEBarrasVoltamIguais)
{
    const std::pair<const char*, const char*> casos[] = {
        {"linha 1\r\nlinha 2", "Texto(1)"},
        {"só LF\nou CR\r", "a|b"},
        {"barra \\ e \\p e \\\\", "|"},
        {"\\", "fim\\"},
        {"", "\r\n"},
    };
    TConjPAtt c;
    for (const auto& [nome, tipo] : casos) {
        TAtributoOculto* h = c.Adiciona(QString::fromUtf8(nome), QString::fromUtf8(tipo), 1, 0, false, QPoint(1, 2));
        // The child swaps name and type, so every awkward string is tried in both fields.
        h->AdicionaFilho(QString::fromUtf8(tipo), QString::fromUtf8(nome), 0, 3, true, QPoint(3, 4));
    }
    TConjPAtt d;
    d.TextoGuardado = c.TextoOcultos();
    // Five parents with one child each make ten lines and so nine separators. A break inside a
    // name left as it is would raise the count, and reading would split the line there.
    EXPECT_EQ(d.TextoGuardado.count(QStringLiteral("\r\n")), 9); // only between lines
    d.ReconstroiDoTexto();
    ASSERT_EQ(d.Count(), c.Count());
    for (int i = 0; i < c.Count(); ++i) {
        EXPECT_EQ(d.Item(i)->Nome, c.Item(i)->Nome) << i;
        EXPECT_EQ(d.Item(i)->Tipo, c.Item(i)->Tipo) << i;
        ASSERT_EQ(d.Item(i)->QtdFilhos(), 1);
        EXPECT_EQ(d.Item(i)->Filho(0)->Nome, c.Item(i)->Tipo) << i;
        EXPECT_EQ(d.Item(i)->Filho(0)->Tipo, c.Item(i)->Nome) << i;
        EXPECT_EQ(d.Item(i)->Filho(0)->MaxCard(), 3);
    }

    // Lines written before the escaped form read as they always did: a "\" is itself.
    TConjPAtt antigo;
    // A backslash before the level marks the escaped form; these lines lack it. So the name keeps
    // its inner bar, and the backslash that ends "x\" does not escape the closing bar.
    antigo.TextoGuardado = QStringLiteral("0|1|2|0|1|0|c:\\p|a\\n|b|\r\n1|3|4|0|1|0|t\\r|x\\|");
    antigo.ReconstroiDoTexto();
    ASSERT_EQ(antigo.Count(), 1);
    EXPECT_EQ(antigo.Item(0)->Tipo, "c:\\p");
    EXPECT_EQ(antigo.Item(0)->Nome, "a\\n|b");
    EXPECT_EQ(antigo.Item(0)->Filho(0)->Nome, "x\\");
    // An escaped line with an unknown escape or a bare "|" is malformed.
    for (const char* ruim : {"\\0|1|2|0|1|0|t|a\\x|", "\\0|1|2|0|1|0|t|a|b|", "\\0|1|2|0|1|0|t|a\\|"}) {
        TConjPAtt r;
        r.TextoGuardado = ruim;
        EXPECT_THROW(r.ReconstroiDoTexto(), std::runtime_error) << ruim;
    }
}

TEST(TConjPAtt, AninhamentoLimitadoSemRecursao)
{
    // Far deeper than any stack would take in recursion: written, refused on reading,
    // and freed.
    TConjPAtt fundo;
    TAtributoOculto* h = fundo.Adiciona("a", "t", 1, 0, false, QPoint(-1, -1));
    // Each new node becomes the parent of the next, giving a single chain with levels 0 to 19999.
    for (int i = 1; i < 20000; ++i)
        h = h->AdicionaFilho("a", "t", 1, 0, false, QPoint(-1, -1));
    const QString texto = fundo.TextoOcultos();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\n19999|-1|-1|0|1|0|t|a|")));
    TConjPAtt lido;
    lido.TextoGuardado = texto;
    EXPECT_THROW(lido.ReconstroiDoTexto(), std::runtime_error);

    // Up to the limit the levels are read.
    QStringList linhas;
    // Levels count from 0, so the last one accepted is Aninhamento - 1; the line added further
    // down, at level Aninhamento itself, is the first refused.
    for (int n = 0; n < limites::Aninhamento; ++n)
        linhas << QStringLiteral("%1|0|0|0|1|0|t|a|").arg(n);
    TConjPAtt noLimite;
    noLimite.TextoGuardado = linhas.join(QStringLiteral("\r\n"));
    noLimite.ReconstroiDoTexto();
    EXPECT_EQ(noLimite.TextoOcultos(), linhas.join(QStringLiteral("\r\n")));
    linhas << QStringLiteral("%1|0|0|0|1|0|t|a|").arg(limites::Aninhamento);
    TConjPAtt alemDoLimite;
    alemDoLimite.TextoGuardado = linhas.join(QStringLiteral("\r\n"));
    EXPECT_THROW(alemDoLimite.ReconstroiDoTexto(), std::runtime_error);
}

TEST(TConjPAtt, FolhasExpandidasPelaCardinalidade)
{
    TConjPAtt c;
    // A maximum of 3 yields the same leaf three times.
    c.Adiciona("tres", "t", 1, 3, false, QPoint(-1, -1));
    std::vector<TAtributoOculto*> folhas;
    c.FolhasExpandidas(folhas);
    EXPECT_EQ(folhas.size(), 3u);
    TConjPAtt n;
    TAtributoOculto* comp = n.Adiciona("muitos", "t", 1, 21, false, QPoint(-1, -1));
    comp->AdicionaFilho("a", "t", 1, 0, false, QPoint(-1, -1));
    comp->AdicionaFilho("b", "t", 1, 0, false, QPoint(-1, -1));
    // The vector still holds the three leaves of the first set; emptied, it counts only those of
    // n.
    folhas.clear();
    n.FolhasExpandidas(folhas);
    // The composite itself is not a leaf: 5 repetitions of its 2 children give 10, and a child
    // with maximum 0 still counts once.
    EXPECT_EQ(folhas.size(), 10u); // "n" counts as 5, each time both leaves
}
