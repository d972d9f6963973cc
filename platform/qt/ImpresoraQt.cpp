#include "platform/qt/ImpresoraQt.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "platform/FuentesAlias.h"
#include "platform/qt/ImagenQt.h"
#include "platform/qt/RellenoQt.h"

namespace {
constexpr int PuntosPdf = 600;
constexpr double Pi = 3.14159265358979323846;

bool Finitos(std::initializer_list<double> v) {
    for (double d : v)
        if (!std::isfinite(d)) return false;
    return true;
}

QColor ColorQt(std::int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Raster operations source AND and source OR.
constexpr std::int32_t YOrigen = 0x8800C6;
constexpr std::int32_t OOrigen = 0xEE0086;

// The picture with the pixels of one colour made transparent.
QImage TransparenteDonde(const QImage& img, QColor color) {
    QImage r = img.convertToFormat(QImage::Format_ARGB32);
    const QRgb clave = color.rgb() & 0xFFFFFF;
    for (int y = 0; y < r.height(); ++y) {
        auto* fila = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < r.width(); ++x)
            if ((fila[x] & 0xFFFFFF) == clave) fila[x] = 0;
    }
    return r;
}

// The part of a ring on the inner side of one edge of a box: the ring's
// stretches beyond the edge become straight runs along it. Every point on the
// inner side keeps its crossing count, so the even-odd inside is the same
// there. `eje` 0 cuts by x, 1 by y; `lado` +1 keeps what lies at or above
// `limite`, -1 what lies at or below it.
void CortaAnillo(std::vector<PuntoPapel>& anillo, int eje, int lado, double limite) {
    if (anillo.empty()) return;
    auto valor = [&](const PuntoPapel& p) { return (eje == 0 ? p.x : p.y) - limite; };
    auto dentro = [&](const PuntoPapel& p) { return lado * valor(p) >= 0; };
    std::vector<PuntoPapel> r;
    r.reserve(anillo.size() + 4);
    PuntoPapel a = anillo.back();
    for (const PuntoPapel& b : anillo) {
        const bool da = dentro(a), db = dentro(b);
        if (da != db) {
            const double t = valor(a) / (valor(a) - valor(b));
            PuntoPapel c{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            // The crossing lies on the edge exactly, whatever the rounding.
            (eje == 0 ? c.x : c.y) = limite;
            r.push_back(c);
        }
        if (db) r.push_back(b);
        a = b;
    }
    anillo.swap(r);
}

// Whether a file may be created or replaced at a path.
bool Escribible(const std::string& ruta) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p(ruta);
    if (p.filename().empty()) return false;
    if (fs::exists(p, ec)) return !fs::is_directory(p, ec) && access(p.c_str(), W_OK) == 0;
    fs::path dir = p.parent_path();
    if (dir.empty()) dir = ".";
    return fs::is_directory(dir, ec) && access(dir.c_str(), W_OK | X_OK) == 0;
}
}  // namespace

ImpresoraQt::ImpresoraQt(const std::string& rutaPdf) : ImpresoraQt(true, rutaPdf) {}

ImpresoraQt::ImpresoraQt(bool pdf, const std::string& destino)
    : impresora_(QPrinter::HighResolution), pdf_(pdf), destino_(destino) {
    if (pdf_) {
        impresora_.setOutputFormat(QPrinter::PdfFormat);
        impresora_.setResolution(PuntosPdf);
        impresora_.setFullPage(false);
        AplicaPagina();
    } else {
        impresora_.setPrinterName(QString::fromStdString(destino));
    }
}

std::unique_ptr<ImpresoraQt> ImpresoraQt::DeSistema(const std::string& nombre) {
    const QPrinterInfo info =
        nombre.empty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(QString::fromStdString(nombre));
    if (info.isNull()) return nullptr;
    return std::unique_ptr<ImpresoraQt>(new ImpresoraQt(false, info.printerName().toStdString()));
}

bool ImpresoraQt::Configura(const std::string& titulo) {
    if (pintor_.isActive()) return false;
    QPrintDialog d(&impresora_);
    d.setWindowTitle(QString::fromStdString(titulo));
    if (d.exec() != QDialog::Accepted) return false;
    // The choice may be a system printer or a file.
    pdf_ = impresora_.outputFormat() == QPrinter::PdfFormat;
    if (pdf_ && !impresora_.outputFileName().isEmpty()) {
        // The set-up's dialog has asked before choosing a file that exists.
        destino_ = impresora_.outputFileName().toStdString();
        destinoElegido_ = true;
    }
    if (!pdf_) destino_ = impresora_.printerName().toStdString();
    return true;
}

ImpresoraQt::~ImpresoraQt() {
    // A document never ended is not sent.
    if (pintor_.isActive()) AnulaDocumento();
}

void ImpresoraQt::FijaPapel(double ancho, double alto) {
    anchoPapel_ = ancho;
    altoPapel_ = alto;
    AplicaPagina();
}

void ImpresoraQt::FijaMargen(double margen) {
    margen_ = margen;
    AplicaPagina();
}

void ImpresoraQt::AplicaPagina() {
    if (pintor_.isActive()) return;
    impresora_.setPageOrientation(orientacion_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!pdf_) return;
    if (Finitos({anchoPapel_, altoPapel_, margen_}) && anchoPapel_ > 0 && altoPapel_ > 0) {
        impresora_.setPageSize(QPageSize(QSizeF(anchoPapel_, altoPapel_), QPageSize::Millimeter));
        impresora_.setPageMargins(QMarginsF(margen_, margen_, margen_, margen_), QPageLayout::Millimeter);
    }
}

std::string ImpresoraQt::Nombre() const {
    if (!pdf_) return impresora_.printerName().toStdString();
    return pintor_.isActive() ? enCurso_ : SiguienteArchivo();
}

bool ImpresoraQt::Preparada() const {
    if (!(AnchoArea() > 0) || !(AltoArea() > 0)) return false;
    if (!pdf_) return impresora_.isValid();
    return Escribible(SiguienteArchivo());
}

std::string ImpresoraQt::SiguienteArchivo() const {
    // The session's first print goes to the destination itself, unless an
    // earlier session's print is there: that one is kept, as each print of
    // the session keeps those before it. A file the user chose is replaced.
    std::error_code ec;
    if (escritos_.empty() && (destinoElegido_ || !std::filesystem::is_regular_file(destino_, ec))) return destino_;
    const std::filesystem::path p(destino_);
    const std::string base = (p.parent_path() / p.stem()).string();
    const std::string ext = p.extension().string();
    for (std::size_t n = std::max<std::size_t>(2, escritos_.size() + 1);; ++n) {
        std::string r = base + "-" + std::to_string(n) + ext;
        if (!std::filesystem::exists(r, ec)) return r;
    }
}

QPainter* ImpresoraQt::Pintor() {
    if (pintor_.isActive()) return &pintor_;
    if (!Preparada()) return nullptr;
    if (pdf_) {
        enCurso_ = SiguienteArchivo();
        impresora_.setOutputFileName(QString::fromStdString(enCurso_));
    }
    AplicaPagina();
    if (!pintor_.begin(&impresora_)) return nullptr;
    return &pintor_;
}

bool ImpresoraQt::FinDocumento() {
    if (!pintor_.isActive()) return true;
    const bool ok = pintor_.end();
    if (pdf_) {
        std::error_code ec;
        if (ok && std::filesystem::exists(enCurso_, ec)) {
            escritos_.push_back(enCurso_);
            AvisaArchivoEscrito(enCurso_);
            return true;
        }
        return false;
    }
    return ok;
}

void ImpresoraQt::NuevaPagina() {
    if (Pintor()) impresora_.newPage();
}

void ImpresoraQt::AnulaDocumento() {
    if (!pintor_.isActive()) return;
    if (!pdf_) impresora_.abort();
    pintor_.end();
    if (pdf_) {
        std::error_code ec;
        std::filesystem::remove(enCurso_, ec);
    }
}

void ImpresoraQt::FijaOrientacion(int orientacion) {
    orientacion_ = orientacion == 2 ? 2 : 1;
    AplicaPagina();
}

double ImpresoraQt::AnchoArea() const {
    if (pdf_ && !(anchoPapel_ > 0 && altoPapel_ > 0 && Finitos({anchoPapel_, altoPapel_}))) return 0;
    return std::max(0.0, impresora_.pageLayout().paintRect(QPageLayout::Millimeter).width());
}

double ImpresoraQt::AltoArea() const {
    if (pdf_ && !(anchoPapel_ > 0 && altoPapel_ > 0 && Finitos({anchoPapel_, altoPapel_}))) return 0;
    return std::max(0.0, impresora_.pageLayout().paintRect(QPageLayout::Millimeter).height());
}

double ImpresoraQt::TamañoPunto() const {
    const int r = impresora_.resolution();
    return 25.4 / (r > 0 ? r : PuntosPdf);
}

double ImpresoraQt::Dots(double mm) const { return mm / TamañoPunto(); }

QPointF ImpresoraQt::Punto(double x, double y) const { return QPointF(Dots(x), Dots(AltoArea() - y)); }

QPen ImpresoraQt::Pluma() const {
    QPen p(ColorQt(color_));
    p.setWidthF(grosor_);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

void ImpresoraQt::FijaColor(std::int32_t color) { color_ = color & 0xFFFFFF; }
void ImpresoraQt::FijaGrosor(int puntos) { grosor_ = std::max(1, puntos); }
void ImpresoraQt::FijaRelleno(int estilo, std::int32_t color) {
    relleno_ = estilo;
    colorRelleno_ = color & 0xFFFFFF;
}

void ImpresoraQt::Mueve(double x, double y) {
    if (!Finitos({x, y})) return;
    x_ = x;
    y_ = y;
}

void ImpresoraQt::Linea(double x, double y) {
    if (!Finitos({x, y})) return;
    if (QPainter* p = Pintor()) {
        p->setPen(Pluma());
        p->drawLine(Punto(x_, y_), Punto(x, y));
    }
    x_ = x;
    y_ = y;
}

void ImpresoraQt::Caja(double x1, double y1, double x2, double y2) {
    if (!Finitos({x1, y1, x2, y2})) return;
    QPainter* p = Pintor();
    if (!p) return;
    p->setPen(Pluma());
    p->setBrush(QBrush(ColorQt(colorRelleno_), RellenoQt(relleno_)));
    p->drawRect(QRectF(Punto(x1, y1), Punto(x2, y2)).normalized());
    p->setBrush(Qt::NoBrush);
}

void ImpresoraQt::Circulo(double x, double y, double radio) {
    if (!Finitos({x, y, radio}) || radio < 0) return;
    QPainter* p = Pintor();
    if (!p) return;
    p->setPen(Pluma());
    p->setBrush(QBrush(ColorQt(colorRelleno_), RellenoQt(relleno_)));
    p->drawEllipse(Punto(x, y), Dots(radio), Dots(radio));
    p->setBrush(Qt::NoBrush);
}

void ImpresoraQt::Arco(double x, double y, double radio, double a1, double a2) {
    if (!Finitos({x, y, radio, a1, a2}) || radio < 0) return;
    QPainter* p = Pintor();
    if (!p) return;
    double barrido = std::fmod(a2 - a1, 2 * Pi);
    if (barrido <= 0) barrido += 2 * Pi;
    const double r = Dots(radio);
    const QPointF c = Punto(x, y);
    p->setPen(Pluma());
    p->setBrush(Qt::NoBrush);
    // Qt counts arc angles counterclockwise as seen on the page.
    p->drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), static_cast<int>(std::lround(a1 * 180 / Pi * 16)),
               static_cast<int>(std::lround(barrido * 180 / Pi * 16)));
}

bool ImpresoraQt::Poligono(std::span<const PuntoPapel> anillo, double x1, double y1, double x2, double y2,
                           std::span<const PuntoPapel> recorte) {
    if (!pdf_ || !poligonosEnteros_) return false;
    if (anillo.size() < 3 || !Finitos({x1, y1, x2, y2})) return true;
    if (!recorte.empty() && recorte.size() < 3) return true;
    for (const auto& puntos : {anillo, recorte})
        for (const PuntoPapel& q : puntos)
            if (!Finitos({q.x, q.y})) return true;
    QPainter* p = Pintor();
    if (!p) return true;
    const double medio = grosor_ * TamañoPunto() / 2;
    const double oeste = std::min(x1, x2) - medio, este = std::max(x1, x2) + medio;
    const double sur = std::min(y1, y2) - medio, norte = std::max(y1, y2) + medio;
    // The ring is first cut to a box a millimetre wider than the visible one,
    // so that the page holds no far-off numbers and the runs the cut adds
    // along that box (stroked as any edge) fall outside what is shown. The
    // clip polygon is cut to the same box, which keeps what it clips there.
    const double holgura = 1 + 2 * medio;
    auto corta = [&](std::span<const PuntoPapel> puntos) {
        std::vector<PuntoPapel> r(puntos.begin(), puntos.end());
        CortaAnillo(r, 0, +1, oeste - holgura);
        CortaAnillo(r, 0, -1, este + holgura);
        CortaAnillo(r, 1, +1, sur - holgura);
        CortaAnillo(r, 1, -1, norte + holgura);
        return r;
    };
    const std::vector<PuntoPapel> corte = corta(anillo), hoja = corta(recorte);
    if (corte.size() < 3 || (!recorte.empty() && hoja.size() < 3)) return true;
    QPolygonF poligono;
    poligono.reserve(static_cast<qsizetype>(corte.size()));
    for (const PuntoPapel& q : corte) poligono << Punto(q.x, q.y);
    p->save();
    p->setClipRect(QRectF(Punto(oeste, norte), Punto(este, sur)).normalized());
    if (!recorte.empty()) {
        // The clip polygon grown by half the width, as a stroke's round end
        // reaches past the point where it was cut.
        QPolygonF contorno;
        for (const PuntoPapel& q : hoja) contorno << Punto(q.x, q.y);
        QPainterPath camino;
        camino.addPolygon(contorno);
        camino.closeSubpath();
        QPainterPathStroker borde;
        borde.setWidth(grosor_);
        borde.setCapStyle(Qt::RoundCap);
        borde.setJoinStyle(Qt::RoundJoin);
        p->setClipPath(camino.united(borde.createStroke(camino)), Qt::IntersectClip);
    }
    p->setPen(Pluma());
    p->setBrush(QBrush(ColorQt(colorRelleno_), RellenoQt(relleno_)));
    p->drawPolygon(poligono, Qt::OddEvenFill);
    p->restore();
    return true;
}

void ImpresoraQt::PintaImagen(const Imagen& imagen, double x, double y, double ancho, double alto, double fx,
                              double fy, double fw, double fh, std::int32_t operacion) {
    if (!Finitos({x, y, ancho, alto}) || ancho <= 0 || alto <= 0) return;
    const QPointF arribaIzq = Punto(x, y + alto);
    const QRectF destino(arribaIzq.x(), arribaIzq.y(), Dots(ancho), Dots(alto));
    QPainter* p = Pintor();
    if (!p) return;
    // A page description cannot combine a picture with what lies under it, so
    // source AND leaves the page alone where the picture is white and source
    // OR where it is black: exact for black-and-white pictures such as
    // scanned plans. Any other operation copies the picture.
    const auto* iq = dynamic_cast<const ImagenQt*>(&imagen);
    if (iq && (operacion == YOrigen || operacion == OOrigen)) {
        const ImagenQt clave(TransparenteDonde(iq->Qt(), operacion == YOrigen ? Qt::white : Qt::black));
        PintaParteImagen(*p, clave, destino, fx, fy, fw, fh, true);
        return;
    }
    PintaParteImagen(*p, imagen, destino, fx, fy, fw, fh, true);
}

QFont ImpresoraQt::FuenteQt() const {
    QFont f(QString::fromStdString(FuenteLocal(fuente_.nombre)));
    f.setPointSizeF(std::clamp(std::isfinite(fuente_.puntos) ? fuente_.puntos : 10.0, 0.5, 5000.0));
    f.setBold(fuente_.negrita);
    f.setItalic(fuente_.cursiva);
    f.setUnderline(fuente_.subrayado);
    f.setStrikeOut(fuente_.tachado);
    return f;
}

void ImpresoraQt::FijaFuente(const FuenteImpresora& f) { fuente_ = f; }

double ImpresoraQt::AnchoTexto(const std::string& texto) const {
    QFontMetricsF fm(FuenteQt(), const_cast<QPrinter*>(&impresora_));
    return fm.horizontalAdvance(QString::fromStdString(texto)) * TamañoPunto();
}

double ImpresoraQt::AltoTexto() const {
    QFontMetricsF fm(FuenteQt(), const_cast<QPrinter*>(&impresora_));
    return fm.height() * TamañoPunto();
}

void ImpresoraQt::Escribe(const std::string& texto, double x, double y, double angulo) {
    if (!Finitos({x, y, angulo}) || texto.empty()) return;
    QPainter* p = Pintor();
    if (!p) return;
    const QFont f = FuenteQt();
    p->save();
    p->setFont(f);
    p->setPen(ColorQt(color_));
    p->translate(Punto(x, y));
    p->rotate(-angulo * 180 / Pi);
    p->drawText(QPointF(0, QFontMetricsF(f, &impresora_).ascent()), QString::fromStdString(texto));
    p->restore();
}
