/*
 * Keeps the program's settings in an XML file, where each setting is an element holding its value
 * in a "Valor" attribute. Loading goes from CarregaArquivo to LeConfiguracao, whose small helpers
 * throw FalhaDeLeitura on a missing required element or a value that does not parse.
 * LeConfiguracao catches that itself, restores some defaults and reports through AoErro. Saving
 * runs the other way: Conteudo builds a skeleton document, GravaConfiguracao fills it and
 * SalvaArquivo writes the bytes.
 */
#include "util/configura.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "mensagens.h"
#include "io/xmlio.h"

using xmlio::Q;

namespace {

// Stays inside LeConfiguracao: the helpers that throw it are called only within its try block, and
// the text it carries is not shown.
struct FalhaDeLeitura : std::runtime_error {
    using std::runtime_error::runtime_error;
};

pugi::xml_node Filho(const pugi::xml_node& pai, const char* nome)
{
    pugi::xml_node n = pai.child(nome);
    if (!n)
        throw FalhaDeLeitura(nome);
    return n;
}

QString Valor(const pugi::xml_node& no)
{
    pugi::xml_attribute a = no.attribute("Valor");
    if (!a)
        throw FalhaDeLeitura("Valor");
    return Q(a.value());
}

bool ValorBooleano(const pugi::xml_node& no)
{
    bool ok = false;
    const bool b = xmlio::LeBooleano(Valor(no), &ok);
    if (!ok)
        throw FalhaDeLeitura("booleano");
    return b;
}

int ValorInteiro(const pugi::xml_node& no)
{
    bool ok = false;
    const int v = xmlio::LeInteiro(Valor(no), &ok);
    if (!ok)
        throw FalhaDeLeitura("inteiro");
    return v;
}

// Skips comments and text nodes, so position counts elements only. Gives a null node when there is
// none.
pugi::xml_node PrimeiroElemento(const pugi::xml_node& pai)
{
    for (pugi::xml_node n : pai.children())
        if (n.type() == pugi::node_element)
            return n;
    return {};
}

pugi::xml_node ProximoElemento(const pugi::xml_node& n)
{
    for (pugi::xml_node s = n.next_sibling(); s; s = s.next_sibling())
        if (s.type() == pugi::node_element)
            return s;
    return {};
}

const char* BooleanoTexto(bool b)
{
    return b ? "True" : "False";
}

} // namespace

// The file name is appended to the folder as is, so pastaDoPrograma must already end in a
// separator.
TConfigura::TConfigura(const QString& pastaDoPrograma) : m_pasta(pastaDoPrograma)
{
    DirLogico = DirConceitual = DirAuxiliar = m_pasta;
    ArquivoConfiguracao = m_pasta + QStringLiteral("Conf.kiv");
}

// Resets only the recent files, two folders and the interval. The switches, DirAuxiliar and
// TextoAjuda keep what they hold, including switches read before the failure.
void TConfigura::RestauraPadroes()
{
    for (QString& r : Recentes)
        r.clear();
    DirLogico = m_pasta;
    DirConceitual = m_pasta;
    Tempo = 5;
}

void TConfigura::LeConfiguracao(const pugi::xml_node& raiz)
{
    const pugi::xml_node configuracao = PrimeiroElemento(raiz);
    try {
        if (!configuracao)
            throw FalhaDeLeitura("CONFIGURACAO");
        const pugi::xml_node arquivos = Filho(configuracao, "Arquivos");
        // Arq01 fills Recentes[0] and Arq05 fills Recentes[4]. A missing element just empties its
        // slot, but one without "Valor" fails the whole reading.
        for (int n = 1; n <= 5; ++n) {
            const std::string nome = "Arq0" + std::to_string(n);
            const pugi::xml_node arq = arquivos.child(nome.c_str());
            Recentes[static_cast<size_t>(n - 1)] = arq ? Valor(arq) : QString();
        }
        const pugi::xml_node cfg = Filho(configuracao, "Configuracoes");
        DirLogico = Valor(Filho(cfg, "dirLogico"));
        DirConceitual = Valor(Filho(cfg, "dirConceitual"));
        MostraOcultos = ValorBooleano(Filho(cfg, "showLHint"));
        // Bounded while still an int, then narrowed: 0 gives 1 and 70000 gives 60, whereas
        // narrowing first would wrap 70000 to 4464.
        Tempo = static_cast<int16_t>(qBound(TempoMinimo, ValorInteiro(Filho(cfg, "Tempo")), TempoMaximo));
        // This switch and the two after it may be absent, which leaves the current value. When
        // present, an invalid value still counts as a failure.
        if (const pugi::xml_node exibir = cfg.child("ExibirLog"))
            ExibirLog = ValorBooleano(exibir);
        if (const pugi::xml_node organizar = cfg.child("OrganizarConversao"))
            OrganizarConversao = ValorBooleano(organizar);
        if (const pugi::xml_node integridade = cfg.child("IntegridadeCompleta"))
            IntegridadeCompleta = ValorBooleano(integridade);
    } catch (const FalhaDeLeitura&) {
        RestauraPadroes();
        if (AoErro)
            AoErro(msg::TituloErroConfiguracoes, msg::ErroCarregarConfiguracoes);
    }
    // Also reached after a failure, so the help text is read even when the settings were rejected.
    if (!configuracao)
        return;
    // The quick-help part is optional: anything wrong there is silent.
    const pugi::xml_node ajuda = ProximoElemento(configuracao);
    // A null ajuda is harmless, since pugixml returns a null child from a null node. An empty text
    // keeps the current TextoAjuda.
    if (const pugi::xml_node flash = ajuda.child("Flash")) {
        const QString texto = Q(flash.child_value());
        if (!texto.isEmpty())
            TextoAjuda = texto;
    }
}

// Expects both child elements to exist already, in order, and appends without looking for earlier
// content, so a second call on the same document would duplicate everything.
void TConfigura::GravaConfiguracao(pugi::xml_node raiz) const
{
    pugi::xml_node configuracao = PrimeiroElemento(raiz);
    pugi::xml_node ajuda = ProximoElemento(configuracao);

    pugi::xml_node cfg = configuracao.append_child("Configuracoes");
    cfg.append_child("dirLogico").append_attribute("Valor") = xmlio::U(DirLogico).c_str();
    cfg.append_child("dirConceitual").append_attribute("Valor") = xmlio::U(DirConceitual).c_str();
    cfg.append_child("showLHint").append_attribute("Valor") = BooleanoTexto(MostraOcultos);
    cfg.append_child("Tempo").append_attribute("Valor") = static_cast<int>(Tempo);
    cfg.append_child("ExibirLog").append_attribute("Valor") = BooleanoTexto(ExibirLog);
    // Written only when on: a file of the default settings stays as it was.
    if (OrganizarConversao)
        cfg.append_child("OrganizarConversao").append_attribute("Valor") = BooleanoTexto(true);
    if (IntegridadeCompleta)
        cfg.append_child("IntegridadeCompleta").append_attribute("Valor") = BooleanoTexto(true);

    pugi::xml_node arquivos = configuracao.append_child("Arquivos");
    for (int n = 1; n <= 5; ++n) {
        const std::string nome = "Arq0" + std::to_string(n);
        arquivos.append_child(nome.c_str()).append_attribute("Valor") =
            xmlio::U(Recentes[static_cast<size_t>(n - 1)]).c_str();
    }

    ajuda.append_child("Flash").text() = xmlio::U(TextoAjuda).c_str();
}

bool TConfigura::CarregaArquivo()
{
    if (!QFile::exists(ArquivoConfiguracao))
        return true;
    pugi::xml_document doc;
    if (!xmlio::CarregaArquivo(doc, ArquivoConfiguracao))
        return false;
    // Content that is well-formed XML but invalid as settings still returns true; that failure is
    // told only through AoErro.
    LeConfiguracao(doc.document_element());
    return true;
}

QByteArray TConfigura::Conteudo() const
{
    // The skeleton the shut-down starts from, then the content.
    static const char esqueleto[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                    "<APP>\r\n"
                                    "<CONFIGURACAO>\r\n"
                                    "</CONFIGURACAO>\r\n"
                                    "<AJUDA>\r\n"
                                    "</AJUDA>\r\n"
                                    "</APP>\r\n";
    pugi::xml_document doc;
    // Supplies the two empty elements that GravaConfiguracao finds by position.
    xmlio::CarregaBytes(doc, QByteArray(esqueleto));
    GravaConfiguracao(doc.document_element());
    return xmlio::EscreveLatin1(doc);
}

bool TConfigura::SalvaArquivo(QString* erro) const
{
    return xmlio::GravaArquivo(Conteudo(), ArquivoConfiguracao, erro);
}
