// vexmar-cli: the program's own code without a window.
//   vexmar-cli info [--json] ARQUIVO
//   vexmar-cli convert ENTRADA SAIDA(.xml|.vxd|.dbml|.mmd)
//   vexmar-cli render ENTRADA SAIDA(.png|.bmp|.jpg|.svg|.pdf)
//   vexmar-cli ddl ESQUEMA [-o ARQUIVO] [--template TEMPLATE.xml]
//   vexmar-cli check ESQUEMA [--template TEMPLATE.xml]
//   vexmar-cli logical ENTRADA SAIDA [--answers ARQUIVO] [--record ARQUIVO] [--integridade] [--organizar]
//   vexmar-cli dictionary ESQUEMA SAIDA.rtf
//   vexmar-cli html ESQUEMA SAIDA.html [--xsl ARQUIVO]
//   vexmar-cli import (--sqlite ARQUIVO | --postgresql CONEXAO | --mariadb CONEXAO |
//                      --script ARQUIVO.sql --dialect DIALETO) SAIDA [--template NOME] [--schema NOME]
//   vexmar-cli apply ESQUEMA (--sqlite ARQUIVO | --postgresql CONEXAO | --mariadb CONEXAO) [--template NOME]
//   vexmar-cli layout ENTRADA SAIDA
#include <QApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "io/xmlio.h"
#include "base/fonte.h"
#include "documento/modelo.h"
#include "objects/base.h"
#include "objects/ligacao.h"
#include "render.h"
#include "textuais.h"
#include "comandos.h"
#include "template/template.h"
#include "util/writermsg.h"
#include "documento/abertos.h"
#include "conversao.h"
#include "ddl.h"
#include "verifica.h"
#include "respostas.h"
#include "organiza.h"

namespace {

// The usage on standard error with exit 2 (bad usage), or, asked for with --help, on
// standard output with exit 0.
int Uso(bool pedido = false)
{
    std::fputs(
        "uso: vexmar-cli info [--json] ARQUIVO\n"
        "     vexmar-cli convert ENTRADA SAIDA (.xml, .vxd, .dbml ou .mmd)\n"
        "     vexmar-cli render ENTRADA SAIDA (.png, .bmp, .jpg, .svg ou .pdf)\n"
        "     vexmar-cli ddl ESQUEMA [-o ARQUIVO] [--template TEMPLATE.xml|NOME]\n"
        "     vexmar-cli check ESQUEMA [--template TEMPLATE.xml|NOME]\n"
        "     vexmar-cli logical ENTRADA SAIDA [--answers ARQUIVO] [--record ARQUIVO] [--integridade] [--organizar]\n"
        "     vexmar-cli dictionary ESQUEMA SAIDA.rtf\n"
        "     vexmar-cli html ESQUEMA SAIDA.html [--xsl ARQUIVO]\n"
        "     vexmar-cli import (--sqlite ARQUIVO | --postgresql CONEXAO | --mariadb CONEXAO |\n"
        "                        --script ARQUIVO.sql --dialect postgresql|sqlite|mariadb)\n"
        "                       SAIDA [--template NOME] [--schema NOME]\n"
        "     vexmar-cli apply ESQUEMA (--sqlite ARQUIVO | --postgresql CONEXAO | --mariadb CONEXAO)\n"
        "                      [--template NOME]\n"
        "     vexmar-cli layout ENTRADA SAIDA\n"
        "     vexmar-cli --help | --version\n",
        pedido ? stdout : stderr);
    return pedido ? 0 : 2;
}

} // namespace

// Kept outside the unnamed namespaces because the other command files link to it through
// comandos.h. The text is copied first, as replace() changes the string in place.
void Erro(const QString& texto)
{
    std::fprintf(stderr, "%s\n", QString(texto).replace(u'\r', u'\n').toLocal8Bit().constData());
}

bool EsquemaLogico(const TModelo& m, const QString& esquema)
{
    if (m.TipoDeModelo() == TipoDeModelo::Logico)
        return true;
    Erro(QStringLiteral("O esquema \"") + esquema +
         QStringLiteral("\" não é lógico: só um esquema lógico gera o roteiro SQL."));
    return false;
}

QString ArquivoDoTemplate(const QString& nomeOuArquivo)
{
    QString arquivo = nomeOuArquivo;
    if (!QFileInfo::exists(arquivo) && !TemplateDoPrograma(arquivo).isEmpty())
        arquivo = TemplateDoPrograma(arquivo);
    if (!QFileInfo::exists(arquivo)) {
        Erro(QStringLiteral("Não foi possível encontrar o arquivo.\rArquivo: ") + arquivo);
        return {};
    }
    return arquivo;
}

namespace {

// Qt's own notes (a missing XDG_RUNTIME_DIR in containers, font and platform remarks)
// are not this tool's messages: standard error carries only those and real failures.
QtMessageHandler g_mensagensDoQt = nullptr;

// Debug, info and warning messages are dropped here. The rest go to the handler that was active
// before this one, which main stores in g_mensagensDoQt when it installs the filter.
void FiltraMensagensDoQt(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
        g_mensagensDoQt(tipo, contexto, texto);
}

QJsonArray Ponto(QPoint p)
{
    return QJsonArray{p.x(), p.y()};
}

QJsonObject Json(TModelo* m)
{
    QJsonObject r;
    r["tipo"] = TModelo::TextoDoTipo(m->TipoDeModelo());
    r["nome"] = m->NomeEsquema;
    r["versao"] = m->Versao;
    r["autor"] = m->Autor();
    r["observacao"] = m->Observacao();
    r["ultimoOID"] = m->UltimoOID;
    QJsonArray objetos, ligacoes;
    for (TComponente* c : m->Componentes()) {
        if (auto* b = dynamic_cast<TBase*>(c)) {
            QJsonObject o = ValoresPublicados(b);
            o["oid"] = b->OID();
            o["classe"] = QString::fromLatin1(b->ClassName().data(), static_cast<qsizetype>(b->ClassName().size()));
            o["nome"] = b->Nome();
            o["left"] = b->Left();
            o["top"] = b->Top();
            o["width"] = b->Width();
            o["height"] = b->Height();
            objetos.append(o);
        } else if (auto* l = dynamic_cast<TLigacao*>(c)) {
            QJsonObject o;
            auto oid = [](TBase* x) { return x ? QJsonValue(x->OID()) : QJsonValue(); };
            o["origem"] = oid(l->Origem);
            o["destino"] = oid(l->Destino);
            o["pontaA"] = oid(l->PontaA);
            o["pontaB"] = oid(l->PontaB);
            o["ladoA"] = l->LadoA;
            o["ladoB"] = l->LadoB;
            QJsonArray rota;
            for (QPoint p : l->PontosDaRota)
                rota.append(Ponto(p));
            o["rota"] = rota;
            o["orientacao"] = l->Orientacao;
            o["cardinalidade"] = l->Rotulo() ? l->Rotulo()->Cardinalidade() : 0;
            o["rotulo"] = l->Rotulo() ? QJsonValue(l->Rotulo()->OID()) : QJsonValue();
            o["fraca"] = l->Fraca();
            ligacoes.append(o);
        }
    }
    r["objetos"] = objetos;
    r["ligacoes"] = ligacoes;
    const TMngTemplate& t = m->Template();
    QJsonObject tpl;
    QJsonArray itens;
    for (int i = 0; i < t.Count(); ++i)
        itens.append(
            QJsonObject{{"Campo1", t.Item(i)->Campo1}, {"Campo2", t.Item(i)->Campo2}, {"Grupo", t.Item(i)->Grupo}});
    tpl["itens"] = itens;
    tpl["CTab_A"] = t.CTab_A;
    tpl["CTab_B"] = t.CTab_B;
    tpl["CTab_Compl"] = t.CTab_Compl;
    tpl["CTab_C"] = t.CTab_C;
    tpl["CCamp"] = t.CCamp;
    tpl["Pk_inTab"] = t.Pk_inTab;
    tpl["Fk_inTab"] = t.Fk_inTab;
    tpl["Const_Nomear"] = t.Const_Nomear;
    tpl["CConst_Nome"] = t.CConst_Nome;
    tpl["Separador"] = t.Separador;
    r["template"] = tpl;
    return r;
}

// The logical schema and the template a script is made with: the schema's own, or the
// one named (a file, or a shipped template by name). 0 when both are there, 1 otherwise.
template <class Abre>
int EsquemaETemplate(const QString& esquema, const QString& modelo, Abre&& abre, TModelo*& m, TMngTemplate& outro)
{
    m = abre(esquema);
    if (!m || !EsquemaLogico(*m, esquema))
        return 1;
    if (modelo.isEmpty())
        return 0;
    const QString arquivo = ArquivoDoTemplate(modelo);
    if (arquivo.isEmpty())
        return 1;
    const QString falha = outro.Importa(arquivo);
    if (!falha.isEmpty()) {
        Erro(falha);
        return 1;
    }
    return 0;
}

// The SQL script of a logical schema: 0 without errors, 3 when the schema has problems
// the generator notes or errors the check finds (the script is still written, and the
// errors go to standard error), 1 when a file cannot be read or written, 2 for bad usage.
template <class Abre>
int Ddl(const QStringList& args, Abre&& abre, TWriterMsg& log)
{
    QString esquema, saida, modelo;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if ((a == QLatin1String("-o") || a == QLatin1String("--template")) && i + 1 < args.size())
            (a == QLatin1String("-o") ? saida : modelo) = args[++i];
        else if (!a.startsWith(u'-') && esquema.isEmpty())
            esquema = a;
        else
            return Uso();
    }
    if (esquema.isEmpty())
        return Uso();
    // The generator's problems go to standard error as they are logged.
    log.AoEscrever = [](const QString& linha, bool erro, bool) {
        if (erro)
            Erro(linha.mid(11));
    };
    TModelo* m = nullptr;
    TMngTemplate outro;
    if (EsquemaETemplate(esquema, modelo, abre, m, outro) != 0)
        return 1;
    const TMngTemplate& tpl = modelo.isEmpty() ? m->Template() : outro;
    TGeradorDDL gerador(*m, &tpl);
    const TResultadoDDL r = gerador.GeraDDL();
    // A script the engine would refuse is no success, though the generator saw nothing.
    bool erroNaVerificacao = false;
    for (const TProblema& p : VerificaEsquema(*m, tpl, &r))
        if (p.Erro()) {
            Erro(p.Linha());
            erroNaVerificacao = true;
        }
    const QByteArray bytes = r.Roteiro().toUtf8();
    if (saida.isEmpty()) {
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    } else {
        if (!xmlio::GravaArquivo(bytes, saida)) {
            Erro(QStringLiteral("Não foi possível gravar o roteiro em \"") + saida + u'"');
            return 1;
        }
    }
    return r.HouveErro || erroNaVerificacao ? 3 : 0;
}

// The check of a schema (a logical one against a template): one problem a line on standard
// output; 0 without problems, 3 with any, 1 when a file cannot be read, 2 for bad usage.
template <class Abre>
int Verifica(const QStringList& args, Abre&& abre)
{
    QString esquema, modelo;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--template") && i + 1 < args.size())
            modelo = args[++i];
        else if (!a.startsWith(u'-') && esquema.isEmpty())
            esquema = a;
        else
            return Uso();
    }
    if (esquema.isEmpty())
        return Uso();
    TModelo* m = abre(esquema);
    if (!m)
        return 1;
    TMngTemplate outro;
    // A conceptual schema is checked for what its conversion needs: no template there.
    if (m->TipoDeModelo() == TipoDeModelo::Logico &&
        EsquemaETemplate(
            esquema, modelo, [m](const QString&) { return m; }, m, outro) != 0)
        return 1;
    const std::vector<TProblema> problemas = VerificaEsquema(*m, modelo.isEmpty() ? m->Template() : outro);
    for (const TProblema& p : problemas)
        std::printf("%s\n", p.Linha().toLocal8Bit().constData());
    return problemas.empty() ? 0 : 3;
}

// Writes a whole file or nothing.
bool Grava(const QString& caminho, const QByteArray& bytes)
{
    return xmlio::GravaArquivo(bytes, caminho);
}

// A conceptual schema converted into a new logical one, saved to SAIDA (its form by the
// extension). Every question takes its suggestion, or the answer recorded for it in
// --answers; --record writes every question of the run with its answer. 0 when the
// conversion went through, 3 when it stopped early (what was built is still saved), 1
// when a file cannot be read or written or a recorded answer lies outside its
// question's options, 2 for bad usage.
// Whether two paths name one file (links and relative paths resolved); an empty one names none.
bool MesmoArquivo(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.exists() ? fa.canonicalFilePath() : fa.absoluteFilePath();
    const QString cb = fb.exists() ? fb.canonicalFilePath() : fb.absoluteFilePath();
    return ca == cb;
}

template <class Abre>
int Logico(const QStringList& args, Abre&& abre, TDocumentos& docs)
{
    QStringList posicionais;
    QString respostas, registro;
    bool organizar = false;   // --organizar: the result laid out before it is saved
    bool integridade = false; // complete referential integrity
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--integridade"))
            integridade = true;
        else if ((a == QLatin1String("--answers") || a == QLatin1String("--record")) && i + 1 < args.size())
            (a == QLatin1String("--answers") ? respostas : registro) = args[++i];
        else if (a == QLatin1String("--organizar"))
            organizar = true;
        else if (!a.startsWith(u'-'))
            posicionais << a;
        else
            return Uso();
    }
    if (posicionais.size() != 2)
        return Uso();
    const QString entrada = posicionais[0], saida = posicionais[1];
    // An output written over an input (the schema, or the answers being read) would
    // destroy what the run reads; two outputs in one file would lose one of them.
    for (const auto& [a, b] : {std::pair{saida, entrada}, std::pair{saida, respostas}, std::pair{registro, entrada},
                               std::pair{registro, respostas}, std::pair{registro, saida}}) {
        if (MesmoArquivo(a, b)) {
            Erro(QStringLiteral("O arquivo \"") + a +
                 QStringLiteral("\" seria escrito por cima de outro arquivo da conversão."));
            return 2;
        }
    }

    TRespostasGravadas gravadas;
    if (!respostas.isEmpty()) {
        QFile f(respostas);
        QString falha;
        if (!f.open(QIODevice::ReadOnly)) {
            Erro(QStringLiteral("Não foi possível ler as respostas em \"") + respostas + u'"');
            return 1;
        }
        if (!gravadas.Carrega(f.readAll(), falha)) {
            Erro(respostas + QStringLiteral(": ") + falha);
            return 1;
        }
    }
    // A recorded run made with the complete integrity is replayed with it.
    integridade = integridade || gravadas.Integridade();
    TModelo* m = abre(entrada);
    if (!m)
        return 1;
    if (m->TipoDeModelo() != TipoDeModelo::Conceitual) {
        Erro(QStringLiteral("O esquema \"") + entrada +
             QStringLiteral("\" não é conceitual: só um esquema conceitual gera um esquema lógico."));
        return 1;
    }
    bool foraDasOpcoes = false;
    m->Eventos.AoPerguntar = [&](const TQuestao& q) -> int {
        if (respostas.isEmpty())
            return q.Sugestao;
        const std::optional<int> r = gravadas.Resposta(q);
        if (!r) {
            Erro(QStringLiteral("Pergunta nova, respondida com a sugestão:\r") + q.Texto);
            return q.Sugestao;
        }
        if (*r < 0 || *r >= q.Opcoes.size()) {
            // Never a wrong answer: the conversion stops instead.
            Erro(QStringLiteral("A resposta gravada (%1) está fora das opções da pergunta:\r").arg(*r) + q.Texto);
            foraDasOpcoes = true;
            return -1;
        }
        return *r;
    };
    TModelo* destino = NovoEsquemaLogico(docs);
    QByteArray perguntas = LinhaDasOpcoes(integridade);
    TConversao conversao(*m, *destino);
    conversao.IntegridadeCompleta = integridade;
    conversao.AoResponder = [&](const TQuestao& q, int escolha) { perguntas += LinhaDaResposta(q, escolha); };
    conversao.ExportaParaLogico();
    if (!respostas.isEmpty())
        for (const QString& t : gravadas.NaoUsadas())
            Erro(QStringLiteral("Resposta gravada não usada:\r") + t);
    if (!registro.isEmpty() && !Grava(registro, perguntas)) {
        Erro(QStringLiteral("Não foi possível gravar as perguntas em \"") + registro + u'"');
        return 1;
    }
    if (foraDasOpcoes)
        return 1;
    if (organizar) {
        const TResultadoDoArranjo arranjo = OrganizaEsquema(*destino);
        if (!arranjo.ok) {
            Erro(arranjo.falha);
            return 1;
        }
    }
    if (!destino->SalvaEsquema(saida))
        return 1;
    return conversao.Completa() ? 0 : 3;
}

// vexmar-cli convert: the form by the output's extension, the schema files' or a text
// one; any other extension is refused before the input is read, so nothing is written
// in a form the name does not say.
int Converte(const QString& entrada, const QString& saida, const AbreEsquema& abre)
{
    const QString ext = QFileInfo(saida).suffix().toLower();
    const std::optional<textos::Forma> texto = textos::FormaDaExtensao(saida);
    if (!texto && ext != QLatin1String("xml") && ext != QLatin1String("vxd")) {
        Erro(QStringLiteral("Extensão de saída desconhecida: \"") + saida +
             QStringLiteral("\" (use .xml, .vxd, .dbml ou .mmd)."));
        return 2;
    }
    TModelo* m = abre(entrada);
    if (!m)
        return 1;
    if (!texto)
        return m->SalvaEsquema(saida) ? 0 : 1;
    QString motivo;
    if (textos::Salva(m, saida, *texto, &motivo))
        return 0;
    Erro(motivo);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Never a window: the scene classes need an application object, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_mensagensDoQt = qInstallMessageHandler(FiltraMensagensDoQt);
    QApplication app(argc, argv);
    RegistraFontesDoPrograma();
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return Uso();
    const QString& comando = args[0];
    if (comando == QLatin1String("--help") || comando == QLatin1String("-h"))
        return Uso(true);
    if (comando == QLatin1String("--version")) {
        std::printf("vexmar-cli %s\n", VEXMAR_VERSAO);
        return 0;
    }
    const bool json = args.contains(QStringLiteral("--json"));
    QStringList arquivos = args.mid(1);
    arquivos.removeAll(QStringLiteral("--json"));

    TDocumentos docs;
    docs.ComHistorico = false;
    TWriterMsg log;
    docs.Log = &log;
    docs.Eventos.AoAvisar = [](TComponente*, const QString& texto, bool) { Erro(texto); };

    auto abre = [&](const QString& caminho) -> TModelo* {
        if (!QFileInfo::exists(caminho)) {
            Erro(QStringLiteral("Não foi possível encontrar o arquivo.\rArquivo: ") + caminho);
            return nullptr;
        }
        TModelo* m = docs.CriaModelo(QString(), true);
        if (docs.AbreArquivo(caminho, m->NomeEsquema, m))
            return m;
        // The reader has given the program's own message; then which file, and why.
        Erro(m->MotivoDaFalha.isEmpty() ? caminho : caminho + QStringLiteral(": ") + m->MotivoDaFalha);
        return nullptr;
    };

    if (comando == QLatin1String("info") && arquivos.size() == 1) {
        TModelo* m = abre(arquivos[0]);
        if (!m)
            return 1;
        m->AtualizaQuantidades();
        if (json) {
            std::fputs(QJsonDocument(Json(m)).toJson(QJsonDocument::Indented).constData(), stdout);
        } else {
            std::printf(
                "Esquema: %s\nTipo: %s\nVersão: %s\nAutor: %s\nObjetos: %d\nEntidades: %d\nRelações: %d\nTabelas: %d\n",
                qPrintable(m->NomeEsquema), qPrintable(TModelo::TextoDoTipo(m->TipoDeModelo())), qPrintable(m->Versao),
                qPrintable(m->Autor()), m->QtdObjetos, m->QtdEntidades, m->QtdRelacoes, m->QtdTabelas);
        }
        return 0;
    }
    if (comando == QLatin1String("convert") && arquivos.size() == 2)
        return Converte(arquivos[0], arquivos[1], abre);
    if (comando == QLatin1String("render") && arquivos.size() == 2) {
        TModelo* m = abre(arquivos[0]);
        if (!m)
            return 1;
        m->SelecionaObjeto(nullptr);
        m->LimpaSelecaoMultipla();
        const QString saida = arquivos[1];
        const QString ext = QFileInfo(saida).suffix().toLower();
        bool ok = false;
        if (ext == QLatin1String("svg") || ext == QLatin1String("pdf")) {
            ok = SalvaVetorial(m, saida, ext == QLatin1String("pdf") ? FormatoVetorial::PDF : FormatoVetorial::SVG);
        } else {
            // A bitmap holds the whole schema or is not written: past the largest picture
            // the reason goes first, then the usual failure.
            const QRect area = AreaDeExportacao(m);
            if (const QString motivo = ImagemGrandeDemais(area.size()); !motivo.isEmpty())
                Erro(motivo);
            const QImage imagem = RenderizaModelo(m, area);
            if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
                ok = SalvaJPEG(imagem, saida, 100);
            else if (ext == QLatin1String("bmp") || ext == QLatin1String("png"))
                ok = GravaImagem(imagem, saida, ext == QLatin1String("bmp") ? "BMP" : "PNG");
        }
        if (!ok)
            Erro(QStringLiteral("Não foi possível salvar a imagem \"") + saida + u'"');
        return ok ? 0 : 1;
    }
    if (comando == QLatin1String("ddl"))
        return Ddl(args.mid(1), abre, log);
    if (comando == QLatin1String("check"))
        return Verifica(args.mid(1), abre);
    if (comando == QLatin1String("dictionary"))
        return Dicionario(args.mid(1), abre);
    if (comando == QLatin1String("html"))
        return Html(args.mid(1), abre);
    if (comando == QLatin1String("logical"))
        return Logico(args.mid(1), abre, docs);
    if (comando == QLatin1String("import"))
        return Importa(args.mid(1), docs);
    if (comando == QLatin1String("apply"))
        return Aplicar(args.mid(1), abre);
    if (comando == QLatin1String("layout")) {
        const int r = Organiza(args.mid(1), abre);
        return r < 0 ? Uso() : r;
    }
    return Uso();
}
