// Copy, cut and paste through the clipboard's text (see copia.h).

#include "documento/copia.h"

#include <algorithm>
#include <pugixml.hpp>
#include <unordered_set>

#include "io/xmlio.h"
#include "mensagens.h"
#include "documento/modelo.h"
#include "objects/entidade.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "objects/texto.h"

namespace {

// Sets a document flag for the length of a scope, whatever way the scope is left.
class Sinalizado {
public:
    explicit Sinalizado(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Sinalizado() { m_flag = false; }
    Sinalizado(const Sinalizado&) = delete;
    Sinalizado& operator=(const Sinalizado&) = delete;

private:
    bool& m_flag;
};

// Kinds that are never copied and are passed over without a word. A table link has a
// section of its own in the schema's file but none in a copy: without both its tables it
// is nothing.
bool PassaEmSilencio(const TBase* b)
{
    return Eh<TCardinalidade>(b) || Eh<TAutoRelacao>(b) || Eh<TLigaTabela>(b);
}

// Whether the object goes into a copy (into its section of the schema's file).
bool Copiavel(const TModelo& m, const TBase* b)
{
    return !Eh<TLigaTabela>(b) && SecaoXML(m, b) >= 0;
}

// The kinds a paste creates as top-level objects; everything else it made hangs on them.
bool CriadoPorColagem(const TBase* b)
{
    return Eh<TEntidade>(b) || Eh<TRelacao>(b) || Eh<TEntidadeAssoss>(b) || Eh<TTabela>(b) || Eh<TTexto>(b);
}

// Destroys, with their dependants, the top-level objects numbered above the counter the
// paste started from; every object of the document is examined. Returns the number of
// destructions that failed (those objects stay).
int DesfazColagem(TModelo& m, int ultimoAntes)
{
    struct Alvo {
        TBase* objeto;
        uint64_t sequencia;
    };
    std::vector<Alvo> alvos;
    for (TBase* b : m.Objetos())
        if (b->OID() > ultimoAntes && CriadoPorColagem(b))
            alvos.push_back({b, b->Sequencia});
    int falhas = 0;
    for (const Alvo& a : alvos) {
        if (!m.PossuiSequencia(a.sequencia))
            continue;
        try {
            a.objeto->Libera();
        } catch (...) {
            ++falhas;
        }
    }
    m.AtualizaQuantidades();
    return falhas;
}

} // namespace

bool CopiaParaMemoria(TModelo& m, QString& texto)
{
    TBase* atual = m.ObjetoAtual();
    if (!atual)
        return false;

    // The current object first, then the multiple selection in its order.
    std::vector<TBase*> copiados;
    int passados = 0;
    std::unordered_set<const TBase*> vistos;
    auto examina = [&](TBase* b) {
        if (!b || !vistos.insert(b).second)
            return;
        if (Copiavel(m, b))
            copiados.push_back(b);
        else if (!PassaEmSilencio(b))
            ++passados;
    };
    examina(atual);
    for (TComponente* c : m.SelecaoMultipla())
        examina(dynamic_cast<TBase*>(c));

    if (copiados.empty()) {
        m.Notifica(atual, msg::DependentesNaoCopiados, false);
        return false;
    }
    if (passados > 0)
        m.Notifica(nullptr, msg::AlgunsNaoCopiados, true);

    QByteArray bytes;
    try {
        Sinalizado copiando(m.CopiandoParaMemoria);
        bytes = XMLDosObjetos(m, copiados);
    } catch (...) {
        m.Notifica(nullptr, msg::ErroGerarXML, false);
        return false;
    }
    // Written as Latin-1 (anything beyond it as a character reference), the document
    // travels as characters: other programs take clipboard text as UTF-8, so that is
    // what its declaration says.
    texto = QString::fromLatin1(bytes);
    const QLatin1String latin1("encoding=\"ISO-8859-1\"");
    const qsizetype fim = texto.indexOf(QLatin1String("?>"));
    if (const qsizetype i = texto.indexOf(latin1); i >= 0 && i < fim)
        texto.replace(i, latin1.size(), QStringLiteral("encoding=\"UTF-8\""));
    return true;
}

bool ColaDaMemoria(TModelo& m, const QString& texto)
{
    // Every object this paste makes gets an identifier above this one.
    const int ultimoAntes = m.UltimoOID;
    if (texto.isEmpty())
        return false;

    // The clipboard holds characters, not bytes: whatever encoding the declaration
    // names, the text is parsed as the characters it is.
    pugi::xml_document doc;
    const QByteArray utf8 = texto.toUtf8();
    const pugi::xml_parse_result lido =
        doc.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()),
                        pugi::parse_default | pugi::parse_declaration | pugi::parse_pi, pugi::encoding_utf8);
    if (!lido || !doc.document_element() || xmlio::CaractereProibido(utf8.constData(), utf8.size()) >= 0) {
        m.Colando = false;
        m.Notifica(nullptr, msg::ErroAreaDeTransferencia, false);
        return false;
    }

    const bool modificadoAntes = m.Modificado();
    const int alteracoesAntes = m.ContadorAlteracoes;
    bool resultado = false;
    bool escapou = false;
    try {
        Sinalizado colando(m.Colando);
        resultado = m.LeXML(doc);
    } catch (...) {
        // The reader reports its own failures; anything else that escapes it is the
        // clipboard's text being unusable.
        escapou = true;
    }
    if (resultado)
        return true;
    if (escapou)
        m.Notifica(nullptr, msg::ErroAreaDeTransferencia, false);

    const int falhas = DesfazColagem(m, ultimoAntes);
    if (falhas > 0) {
        m.Notifica(nullptr, msg::FalhaNaReversao, true);
    } else {
        // Everything the paste made is gone again: the schema is as it was, and so is
        // its modified state.
        m.ContadorAlteracoes = alteracoesAntes;
        if (!modificadoAntes)
            m.MarcaAlterado(false);
    }
    return false;
}

bool RecortaParaMemoria(TModelo& m, QString& texto)
{
    if (m.QtdSelecionados() > 1 && m.Eventos.AoAvisar)
        m.Eventos.AoAvisar(nullptr, msg::RecorteApenasPrimeira, true);
    if (!CopiaParaMemoria(m, texto))
        return false;
    m.ExcluiObjeto(m.ObjetoAtual());
    return true;
}
