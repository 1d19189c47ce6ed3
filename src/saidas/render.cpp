#include "render.h"

#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>
#include <QSvgGenerator>
#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <jpeglib.h>

#include "io/xmlio.h"
#include "documento/modelo.h"
#include "objects/texto.h"

namespace {

// The painter's settings every picture of a document is drawn with.
void PintaModelo(TModelo* modelo, QPainter& p, QRect area)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    modelo->render(&p, QRectF(QPointF(0, 0), QSizeF(area.size())), QRectF(area));
}

// libjpeg reports a fatal error by calling error_exit, whose default ends the process;
// here it jumps back to the writer, which gives up on the file.
struct ErroJPEG {
    jpeg_error_mgr padrao;
    std::jmp_buf volta;
};

[[noreturn]] void SaiDoJPEG(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErroJPEG*>(cinfo->err)->volta, 1);
}

struct CompressaoJPEG {
    jpeg_compress_struct cinfo;
    ErroJPEG erro;
    unsigned char* memoria = nullptr;
    unsigned long tamanho = 0;
    bool criado = false;
};

// Every libjpeg call happens here, after the jump point, while the state they change
// lives in the caller's frame (a jump leaves this function's own locals undefined).
bool Comprime(CompressaoJPEG& c, const QImage& rgb, int qualidade)
{
    if (setjmp(c.erro.volta))
        return false;
    jpeg_create_compress(&c.cinfo);
    c.criado = true;
    jpeg_mem_dest(&c.cinfo, &c.memoria, &c.tamanho);
    c.cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    c.cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    c.cinfo.input_components = 3;
    c.cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c.cinfo);
    jpeg_set_quality(&c.cinfo, qualidade, TRUE);
    jpeg_start_compress(&c.cinfo, TRUE);
    while (c.cinfo.next_scanline < c.cinfo.image_height) {
        JSAMPROW linha = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(c.cinfo.next_scanline)));
        jpeg_write_scanlines(&c.cinfo, &linha, 1);
    }
    jpeg_finish_compress(&c.cinfo);
    return true;
}

// Compresses into memory, through libjpeg's own memory destination.
bool ComprimeJPEG(const QImage& rgb, int qualidade, QByteArray& saida)
{
    CompressaoJPEG c;
    c.cinfo.err = jpeg_std_error(&c.erro.padrao);
    c.erro.padrao.error_exit = SaiDoJPEG;
    const bool ok = Comprime(c, rgb, qualidade);
    if (ok)
        saida = QByteArray(reinterpret_cast<const char*>(c.memoria), static_cast<qsizetype>(c.tamanho));
    if (c.criado)
        jpeg_destroy_compress(&c.cinfo);
    std::free(c.memoria);
    return ok;
}

// The document's content with a margin: from the surface's corner (or from the margin
// past what lies left of and above it) to the margin past the content's far edges.
QRect ComMargem(TModelo* modelo, int margem)
{
    const QRect ocupada = modelo->AreaOcupada();
    const QPoint fim = modelo->ExtensaoOcupada();
    const int esquerda = !ocupada.isNull() && ocupada.left() < 0 ? ocupada.left() - margem : 0;
    const int topo = !ocupada.isNull() && ocupada.top() < 0 ? ocupada.top() - margem : 0;
    return QRect(QPoint(esquerda, topo), QPoint(qMax(fim.x(), 1) + margem - 1, qMax(fim.y(), 1) + margem - 1));
}

bool GravaInteiro(const QString& caminho, const QByteArray& bytes)
{
    return xmlio::GravaArquivo(bytes, caminho);
}

} // namespace

QString ImagemGrandeDemais(QSize tamanho)
{
    if (tamanho.width() <= LadoMaximoDaImagem && tamanho.height() <= LadoMaximoDaImagem &&
        qint64(tamanho.width()) * tamanho.height() <= PixelsMaximosDaImagem)
        return QString();
    return QStringLiteral(
               "O esquema ocupa %1 x %2 pixels: grande demais para uma imagem (no máximo %3 pixels de lado e "
               "%4 pixels ao todo). Exporte-o como SVG ou PDF.")
        .arg(tamanho.width())
        .arg(tamanho.height())
        .arg(LadoMaximoDaImagem)
        .arg(PixelsMaximosDaImagem);
}

QImage RenderizaModelo(TModelo* modelo, QRect area)
{
    if (area.isNull())
        area = ComMargem(modelo, 20);
    if (!ImagemGrandeDemais(area.size()).isEmpty())
        return QImage();
    QImage imagem(area.size(), QImage::Format_RGB32);
    if (imagem.isNull())
        return imagem;
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    PintaModelo(modelo, p, area);
    return imagem;
}

TDesenhoLimpo::TDesenhoLimpo(TModelo* modelo) : m_modelo(modelo), m_modificado(modelo->Modificado())
{
    m_modelo->MostraSelecaoDosDemais(nullptr, false);
    if (m_modelo->Balao())
        m_modelo->Balao()->setVisible(false);
}

TDesenhoLimpo::~TDesenhoLimpo()
{
    m_modelo->MostraSelecaoDosDemais(nullptr, true);
    // Marking it modified again would count a change, which the undo memory takes for an edit.
    if (m_modelo->Modificado() != m_modificado)
        m_modelo->MarcaAlterado(m_modificado);
    m_modelo->update();
}

QRect AreaDeExportacao(TModelo* modelo)
{
    return ComMargem(modelo, 5);
}

bool SalvaJPEG(const QImage& imagem, const QString& caminho, int qualidade)
{
    if (imagem.isNull())
        return false;
    QByteArray bytes;
    return ComprimeJPEG(imagem.convertToFormat(QImage::Format_RGB888), qualidade, bytes) &&
           GravaInteiro(caminho, bytes);
}

bool GravaImagem(const QImage& imagem, const QString& caminho, const char* formato)
{
    if (imagem.isNull())
        return false;
    // Made whole in memory, then written by the one checked writer.
    QByteArray bytes;
    QBuffer memoria(&bytes);
    return memoria.open(QIODevice::WriteOnly) && imagem.save(&memoria, formato) && GravaInteiro(caminho, bytes);
}

bool SalvaVetorial(TModelo* modelo, const QString& caminho, FormatoVetorial formato, QRect area)
{
    if (area.isNull())
        area = AreaDeExportacao(modelo);
    // The picture is made whole in memory and then written by the one checked writer:
    // the generators' own writes, many and small, could meet a full disk unseen.
    QByteArray bytes;
    QBuffer arquivo(&bytes);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    if (formato == FormatoVetorial::SVG) {
        QSvgGenerator svg;
        svg.setOutputDevice(&arquivo);
        svg.setResolution(96);
        svg.setSize(area.size());
        svg.setViewBox(QRect(QPoint(0, 0), area.size()));
        svg.setTitle(modelo->NomeEsquema);
        QPainter p;
        if (!p.begin(&svg))
            return false;
        p.fillRect(QRect(QPoint(0, 0), area.size()), Qt::white);
        PintaModelo(modelo, p, area);
        if (!p.end())
            return false;
    } else {
        QPdfWriter pdf(&arquivo);
        // At 96 dpi one document pixel is one device pixel: the drawing fonts, sized in
        // pixels, keep their proportions to the boxes around them.
        pdf.setResolution(96);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setPageSize(QPageSize(QSizeF(area.width() * 72.0 / 96.0, area.height() * 72.0 / 96.0), QPageSize::Point,
                                  QString(), QPageSize::ExactMatch));
        pdf.setTitle(modelo->NomeEsquema);
        pdf.setCreator(QStringLiteral("Vexmar"));
        QPainter p;
        if (!p.begin(&pdf))
            return false;
        PintaModelo(modelo, p, area);
        if (!p.end())
            return false;
    }
    arquivo.close();
    return GravaInteiro(caminho, bytes);
}
