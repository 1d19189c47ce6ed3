#include <gtest/gtest.h>

#include "att.h"

TEST(TConjPAtt, FormaDeTextoIdaEVolta)
{
    TConjPAtt c;
    EXPECT_TRUE(c.TextoOcultos().isEmpty());
    TAtributoOculto* e = c.Adiciona("endereco", "", 1, 0, false, QPoint(310, 120));
    e->AdicionaFilho("rua", "texto", 1, 0, false, QPoint(330, 150));
    e->AdicionaFilho("cidade", "texto", 1, 0, false, QPoint(330, 180));
    TAtributoOculto* f = c.Adiciona("fone", "Texto(9)", 0, 21, true, QPoint(-1, -1));
    EXPECT_EQ(f->TextoCardinalidade(), "(0,n)");
    EXPECT_EQ(c.TextoOcultos(), "0|310|120|0|1|0||endereco|\r\n"
                                "1|330|150|0|1|0|texto|rua|\r\n"
                                "1|330|180|0|1|0|texto|cidade|\r\n"
                                "0|-1|-1|21|0|-1|Texto(9)|fone|");

    TConjPAtt d;
    d.TextoGuardado = c.TextoOcultos();
    d.ReconstroiDoTexto();
    EXPECT_TRUE(d.TextoGuardado.isEmpty());
    EXPECT_EQ(d.TextoOcultos(), c.TextoOcultos());
    ASSERT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Item(0)->QtdFilhos(), 2);
    EXPECT_EQ(d.Item(0)->Filho(1)->Pai, d.Item(0));
    EXPECT_EQ(d.Item(0)->Filho(1)->Conjunto, &d);
    EXPECT_TRUE(d.Item(1)->Identificador);
}

TEST(TConjPAtt, TextoMalformadoPara)
{
    const char* ruins[] = {
        "1|0|0|0|1|0|t|filho sem pai|",
        "0|0|0|0|1|0|t|sem barra final",
        "x|0|0|0|1|0|t|n|",
        "0|a|0|0|1|0|t|n|",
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

TEST(TConjPAtt, FolhasExpandidasPelaCardinalidade)
{
    TConjPAtt c;
    c.Adiciona("tres", "t", 1, 3, false, QPoint(-1, -1));
    std::vector<TAtributoOculto*> folhas;
    c.FolhasExpandidas(folhas);
    EXPECT_EQ(folhas.size(), 3u);
    TConjPAtt n;
    TAtributoOculto* comp = n.Adiciona("muitos", "t", 1, 21, false, QPoint(-1, -1));
    comp->AdicionaFilho("a", "t", 1, 0, false, QPoint(-1, -1));
    comp->AdicionaFilho("b", "t", 1, 0, false, QPoint(-1, -1));
    folhas.clear();
    n.FolhasExpandidas(folhas);
    EXPECT_EQ(folhas.size(), 10u); // "n" counts as 5, each time both leaves
}
