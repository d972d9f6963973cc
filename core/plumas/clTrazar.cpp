/*
 * Maps terrain coordinates onto a plot's paper and draws through that plot. InicioTrazado must run
 * first. It checks the scale, the corners and the paper origin, then fixes the rotation, the
 * bounding box, the terrain origin and the millimetres per terrain unit. Every later call converts
 * points through TerrenoAPapel: rotate by giro_, subtract the origin, scale, then add the paper
 * origin. Lines go through Trazar, which clips each segment to the sheet's quadrilateral before
 * MoverOTrazar sends it. Texts, symbols and images are drawn only when their anchor is on the
 * sheet. xActual_ holds the unclipped pen position, and ultimoPunto_ holds the last point actually
 * sent.
 */
#include "core/plumas/clTrazar.h"

#include <cmath>

#include "core/plumas/RellenoPoligono.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

namespace {
// Returns false at the first NaN or infinite value; an empty list gives true.
bool Finitos(std::initializer_list<double> v) {
    for (double d : v)
        if (!std::isfinite(d)) return false;
    return true;
}

}  // namespace

bool clTrazar::InicioTrazado(clPlot* plot, double escala, double x1, double y1, double x2, double y2, double x3,
                             double y3, double x4, double y4, double papelX, double papelY, bool textoSinGiro,
                             bool girar, double giro) {
    plot_ = plot;
    escala_ = escala;
    // ok gathers every check instead of returning early, so plot_, escala_ and the paper origin
    // are stored even when the call then returns false.
    bool ok = plot_ != nullptr && escala >= 0.01 && escala <= 10000000.0;
    // Corners that are not finite numbers are refused like corners out of order.
    if (!Finitos({x1, y1, x2, y2, x3, y3, x4, y4}) || !mat_.FijaCuadrilatero(x1, y1, x2, y2, x3, y3, x4, y4))
        ok = false;
    papelX_ = papelX;
    papelY_ = papelY;
    // The paper origin may sit up to 1000 mm before the paper's zero but no further than the pen's
    // maximum. The null test also keeps XMax and YMax from being called with no pen.
    if (!plot_ || !(papelX >= -1000 && papelX <= plot_->XMax() && papelY >= -1000 && papelY <= plot_->YMax()))
        ok = false;
    if (!ok) return false;

    girar_ = girar;
    textoSinGiro_ = textoSinGiro;
    // A giro equal to Indefinido, or not finite, counts as not given, and the angle is then taken
    // from the sheet.
    const bool giroDado = giro != Indefinido && std::isfinite(giro);
    if (!girar_) {
        giro_ = 0;
        textoSinGiro_ = false;
    } else if (giroDado) {
        giro_ = giro;
    } else {
        // With no angle given, the rotation is the direction of the bottom edge from corner 1 to
        // corner 4. When its normalised value is under 0.002, the sheet is treated as unturned and
        // rotation is switched off.
        giro_ = mat_.Azimut(x4 - x1, y4 - y1);
        if (mat_.NormalizaAngulo(giro_) < 0.002) {
            giro_ = 0;
            girar_ = false;
            textoSinGiro_ = false;
        }
    }
    // Runs only after giro_, girar_ and textoSinGiro_ are final, because PonerAnguloTexto reads
    // them to set the pen's text angle.
    PonerAnguloTexto(0);
    // The box is taken from the corner order: left edge from corners 1 and 2, right from 3 and 4,
    // bottom from 1 and 4, top from 2 and 3.
    xMin_ = std::min(x1, x2);
    xMax_ = std::max(x3, x4);
    yMin_ = std::min(y1, y4);
    yMax_ = std::max(y2, y3);
    // When turned, the origin is corner 1 after rotation, so corner 1 lands exactly on (papelX,
    // papelY). Otherwise the box's lower-left corner does.
    if (girar_) {
        origenX_ = x1;
        origenY_ = y1;
        GiraPunto(origenX_, origenY_);
    } else {
        origenX_ = xMin_;
        origenY_ = yMin_;
    }
    // The sheet ring, closed again on corner 1; the sixth slot stays zero.
    contorno_ = {PuntoXY{x1, y1}, PuntoXY{x2, y2}, PuntoXY{x3, y3}, PuntoXY{x4, y4}, PuntoXY{x1, y1}, PuntoXY{}};
    xActual_ = 0;
    yActual_ = 0;
    // Example: at scale 500, 1000 / 500 = 2 paper mm per terrain unit.
    mmPorUnidad_ = 1000.0 / escala_;
    // The pen's paper displacement in terrain units, used to drop vertices. Example: 0.1 mm at 2
    // mm per unit gives 0.05.
    tolTerreno_ = plot_->DesplazamientoPapel() / mmPorUnidad_;
    // Places the pen at the box corner, so xActual_ and ultimoPunto_ start from a known point.
    Mover(xMin_, yMin_);
    return true;
}

// Converts the point to radius and the angle given by Azimut, subtracts giro_ from the angle, and
// converts back. The turn is about the terrain origin, not about the sheet.
void clTrazar::GiraPunto(double& x, double& y) const {
    const double r = std::sqrt(x * x + y * y);
    const double a = mat_.Azimut(x, y);
    x = r * std::cos(a - giro_);
    y = r * std::sin(a - giro_);
}

// Example: not turned, 2 mm per unit, a point 10 units right of origenX_ goes to papelX + 20.
void clTrazar::TerrenoAPapel(double& x, double& y) const {
    if (girar_) GiraPunto(x, y);
    x = (x - origenX_) * mmPorUnidad_ + papelX_;
    y = (y - origenY_) * mmPorUnidad_ + papelY_;
}

void clTrazar::MoverPapel(double x, double y) {
    if (!plot_) return;
    TerrenoAPapel(x, y);
    plot_->Mover(x, y);
}

void clTrazar::TrazarPapel(double x, double y) {
    if (!plot_) return;
    TerrenoAPapel(x, y);
    plot_->Trazar(x, y);
}

// modo −1 draws and any other value moves. A move always updates ultimoPunto_, while a draw
// updates it only when it is not dropped.
void clTrazar::MoverOTrazar(double x, double y, int modo) {
    if (modo == -1) {
        // Vertices closer than one printer dot to the last point drawn are dropped.
        if (std::fabs(x - ultimoPunto_.X) < tolTerreno_ && std::fabs(y - ultimoPunto_.Y) < tolTerreno_) return;
        ultimoPunto_ = {x, y};
        TrazarPapel(x, y);
    } else {
        ultimoPunto_ = {x, y};
        MoverPapel(x, y);
    }
}

void clTrazar::Mover(double x, double y) {
    xActual_ = x;
    yActual_ = y;
    MoverOTrazar(x, y, 0);
}

void clTrazar::Trazar(double x, double y) {
    // A zero-length segment draws nothing and leaves the current point as it is.
    if (x == xActual_ && y == yActual_) return;
    double x1 = xActual_, y1 = yActual_, x2 = x, y2 = y;
    xActual_ = x;
    yActual_ = y;
    switch (mat_.RecortaSegmentoCuadrilatero(x1, y1, x2, y2)) {
        case 1: MoverOTrazar(x, y, -1); break;
        case 2: MoverOTrazar(x2, y2, -1); break;
        case 3:
            MoverOTrazar(x1, y1, 0);
            MoverOTrazar(x, y, -1);
            break;
        case 4:
            MoverOTrazar(x1, y1, 0);
            MoverOTrazar(x2, y2, -1);
            break;
        default: break;
    }
}

// Sets the current point even for a point off the sheet, but moves the pen there only when the
// point is on it. Callers draw only on true.
bool clTrazar::EnHoja(double x, double y) {
    xActual_ = x;
    yActual_ = y;
    if (!plot_ || !mat_.PuntoEnCuadrilatero(x, y)) return false;
    MoverOTrazar(x, y, 0);
    return true;
}

void clTrazar::Texto(const std::string& cadena, double x, double y) {
    if (!EnHoja(x, y)) return;
    TerrenoAPapel(x, y);
    plot_->Texto(cadena, x, y);
}

void clTrazar::TextoNoInv(const std::string& cadena, double x, double y) {
    if (!EnHoja(x, y)) return;
    TerrenoAPapel(x, y);
    plot_->TextoNoInv(cadena, x, y);
}

// Unlike Texto, there is no sheet test and no pen move, so the text is placed even off the sheet.
void clTrazar::TextoEnPunto(const std::string& cadena, double x, double y) {
    if (!plot_) return;
    TerrenoAPapel(x, y);
    plot_->Texto(cadena, x, y);
}

void clTrazar::Simbolo(double x, double y) {
    if (!EnHoja(x, y)) return;
    TerrenoAPapel(x, y);
    plot_->Simbolo(x, y);
}

void clTrazar::Imagen(const std::string& archivo, double x, double y, double ancho, double alto,
                      std::int32_t modo) {
    if (!EnHoja(x, y)) return;
    TerrenoAPapel(x, y);
    plot_->Imagen(archivo, x, y, ancho, alto, modo);
}

void clTrazar::PicImagen(const PtrImagen& pic, double x, double y, double ancho, double alto, std::int32_t modo) {
    if (!EnHoja(x, y)) return;
    TerrenoAPapel(x, y);
    plot_->PicImagen(pic, x, y, ancho, alto, modo);
}

void clTrazar::ImagenRectangulo(const std::string& archivo, double fx, double fy, double fAncho, double fAlto,
                                double x1, double y1, double x2, double y2, double x3, double y3) {
    RectanguloEnPapel(x1, y1, x2, y2, x3, y3, [&](double x, double y, double ancho, double alto) {
        plot_->ImagenRectangulo(archivo, fx, fy, fAncho, fAlto, x, y, ancho, alto);
    });
}

void clTrazar::PicImagenRectangulo(const PtrImagen& pic, double fx, double fy, double fAncho, double fAlto,
                                   double x1, double y1, double x2, double y2, double x3, double y3) {
    RectanguloEnPapel(x1, y1, x2, y2, x3, y3, [&](double x, double y, double ancho, double alto) {
        plot_->PicImagenRectangulo(pic, fx, fy, fAncho, fAlto, x, y, ancho, alto, CopiaOrigen);
    });
}

template <class Pinta>
void clTrazar::RectanguloEnPapel(double x1, double y1, double x2, double y2, double x3, double y3, Pinta&& pinta) {
    if (!plot_) return;
    xActual_ = x1;
    yActual_ = y1;
    MoverOTrazar(x1, y1, 0);
    TerrenoAPapel(x1, y1);
    TerrenoAPapel(x2, y2);
    TerrenoAPapel(x3, y3);
    // Width is the paper distance from the corner to (x3, y3) and height the distance to (x2, y2).
    // Both are measured after rotation, so they stay correct on a turned plot.
    pinta(x1, y1, mat_.Distancia(x1, y1, x3, y3), mat_.Distancia(x1, y1, x2, y2));
    MoverOTrazar(xActual_, yActual_, 0);
}

// Both Mover and MoverPapel send a move to corner 1. TrazarPapel draws the ring without clipping
// or the vertex tolerance, and the last Mover resets the current point.
void clTrazar::DibujaContorno() {
    Mover(contorno_[0].X, contorno_[0].Y);
    MoverPapel(contorno_[0].X, contorno_[0].Y);
    for (int i = 1; i <= 4; ++i) TrazarPapel(contorno_[i].X, contorno_[i].Y);
    Mover(contorno_[0].X, contorno_[0].Y);
}

// Draws the axis-parallel bounding box, not the quadrilateral, without clipping. On a turned sheet
// it can reach past the sheet.
void clTrazar::DibujaLimites() {
    Mover(xMin_, yMin_);
    MoverPapel(xMin_, yMin_);
    TrazarPapel(xMax_, yMin_);
    TrazarPapel(xMax_, yMax_);
    TrazarPapel(xMin_, yMax_);
    TrazarPapel(xMin_, yMin_);
    Mover(xMin_, yMin_);
    Mover(xMin_, yMin_);
}

bool clTrazar::TrazarImagenGeo(const std::string& archivoDado, std::int32_t operacion, double dx, double dy) {
    if (!plot_) return false;
    // An undefined or non-finite offset is dropped whole: both shifts become 0.
    if (dx == Indefinido || dy == Indefinido || !Finitos({dx, dy})) dx = dy = 0;
    const std::string archivo = defGeneral::QuitaBlancos(archivoDado);
    if (!defGeneral::ExisteArchivo(archivo)) return false;
    const std::string geo = defGeneral::NombreArchivoGeo(archivo);
    double gx1, gy1, gx2, gy2;
    if (!defGeneral::ExisteArchivo(geo) || !defGeneral::LeeArchivoCoordenadas(geo, gx1, gy1, gx2, gy2)) return false;
    gx1 += dx;
    gx2 += dx;
    gy1 += dy;
    gy2 += dy;
    // An image whose georeference misses the box is not an error; the call returns true with
    // nothing drawn.
    if (gx2 < xMin_ || gy2 < yMin_ || gx1 > xMax_ || gy1 > yMax_) return true;
    PtrImagen pic = cargadorImagenes().Carga(archivo);
    if (!pic) return false;
    const double w = pic->AnchoHimetric(), h = pic->AltoHimetric();
    // Below 2, w − 1 or h − 1 would be under 1 and the mapping below would collapse.
    if (w < 2 || h < 2) return false;
    // Terrain to picture: the georeference's corners on the picture's corner
    // pixels, rows counted down from the top.
    auto columna = [&](double x) { return (x - gx1) / (gx2 - gx1) * (w - 1); };
    auto fila = [&](double y) { return (gy2 - y) / (gy2 - gy1) * (h - 1); };
    // Example: georeference x from 0 to 100, w = 101, xMin_ = 25 gives p0 = 25. Likewise y from 0
    // to 100, h = 101, yMin_ = 25 gives q0 = 75, since rows count down.
    const double p0 = columna(xMin_), q0 = fila(yMin_), p1 = columna(xMax_), q1 = fila(yMax_);
    // The box as fractions of the picture. fAlto uses q0 − q1 because the bottom row is the larger
    // one; in the example fx = 25/101.
    const double fx = p0 / w, fy = q0 / h, fAncho = (p1 - p0) / w, fAlto = (q0 - q1) / h;

    // Same steps as RectanguloEnPapel: the lower-right corner gives the width, the upper-left
    // corner gives the height, and the pen returns to the box corner afterwards.
    xActual_ = xMin_;
    yActual_ = yMin_;
    MoverOTrazar(xMin_, yMin_, 0);
    double px = xMin_, py = yMin_, ax = xMax_, ay = yMin_, bx = xMin_, by = yMax_;
    TerrenoAPapel(px, py);
    TerrenoAPapel(ax, ay);
    TerrenoAPapel(bx, by);
    plot_->PicImagenRectangulo(pic, fx, fy, fAncho, fAlto, px, py, mat_.Distancia(px, py, ax, ay),
                               mat_.Distancia(px, py, bx, by), operacion);
    MoverOTrazar(xActual_, yActual_, 0);
    return true;
}

void clTrazar::RellenarPoligono(std::int32_t n, std::vector<PuntoXY>& puntos, bool borde, bool espaciado) {
    // Needs at least 3 points, n no larger than the vector, and every point finite; otherwise
    // nothing is drawn.
    if (!plot_ || n < 3 || static_cast<std::size_t>(n) > puntos.size() || !PuntosFinitos(n, puntos)) return;
    double sur, norte;
    if (!FilasEnArea(n, puntos, xMin_, yMin_, xMax_, yMax_, sur, norte)) return;
    // Writes the closing point at index n when the polygon is open, so puntos can grow.
    CierraAnillo(n, puntos);

    // The pen's style is saved, the fill is drawn as solid 0.24-wide lines in the hatch colour,
    // and the style is restored below on both fill paths.
    const std::int32_t tipoLinea = plot_->TipoLinea(), tipoTrama = plot_->TipoTrama();
    const double grosor = plot_->GrosorLinea();
    const std::int32_t color = plot_->Color();
    plot_->FijaTipoLinea(0);
    plot_->FijaTipoTrama(0);
    plot_->FijaGrosorLinea(0.24);
    plot_->FijaColor(plot_->ColorTrama());

    const std::span<const PuntoXY> anillo(puntos.data(), static_cast<std::size_t>(n));
    // Spaced rows are a look of their own; a solid fill goes to a printer
    // that fills polygons itself in one piece, cut to the sheet.
    if (espaciado || !RellenoEnHoja(anillo)) {
        // Row spacing: 0.2 mm of paper in terrain units.
        double ax = xMin_, ay = yMin_, bx = xMax_, by = yMax_;
        TerrenoAPapel(ax, ay);
        TerrenoAPapel(bx, by);
        const double papel = mat_.Distancia(ax, ay, bx, by);
        // 0.2 mm of paper in terrain units: the box diagonal in terrain over the same diagonal on
        // paper. Example at scale 500: the ratio is 0.5, so s = 0.1. A zero paper diagonal falls
        // back to 0.2 × 500 / 1000 = 0.1.
        double s = papel != 0 ? 0.2 * mat_.Distancia(xMin_, yMin_, xMax_, yMax_) / papel : 0.2 * escala_ / 1000;
        if (espaciado) s *= 6;
        // Spans are kept only when they reach the box's x range and are longer than a hundredth of
        // the spacing. Each kept span goes through Mover and Trazar, so it is clipped to the
        // sheet.
        RellenaPorFilas(
            mat_, anillo, sur, norte, s,
            [&](double& a, double& b) { return b >= xMin_ && a <= xMax_ && a + s / 100 < b; },
            [&](double a, double b, double y) {
                Mover(a, y);
                Trazar(b, y);
            });
    }

    plot_->FijaTipoLinea(tipoLinea);
    plot_->FijaTipoTrama(tipoTrama);
    plot_->FijaGrosorLinea(grosor);
    plot_->FijaColor(color);
    // The outline is drawn after restoring, so it uses the caller's line style and colour.
    if (borde) {
        Mover(puntos[0].X, puntos[0].Y);
        for (std::int32_t i = 1; i < n; ++i) Trazar(puntos[i].X, puntos[i].Y);
        Trazar(puntos[0].X, puntos[0].Y);
    }
    // Leaves the current point on the first vertex.
    Mover(puntos[0].X, puntos[0].Y);
}

bool clTrazar::RellenoEnHoja(std::span<const PuntoXY> anillo) {
    // Works on a copy, so the caller's points stay in terrain units. The sheet corners from
    // contorno_ are also converted to paper for the pen.
    std::vector<PuntoXY> papel(anillo.begin(), anillo.end());
    for (PuntoXY& p : papel) {
        TerrenoAPapel(p.X, p.Y);
        // Paper points too far off to be numbers are left to the rows.
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return false;
    }
    std::array<PuntoXY, 4> hoja;
    for (std::size_t i = 0; i < hoja.size(); ++i) {
        hoja[i] = contorno_[i];
        TerrenoAPapel(hoja[i].X, hoja[i].Y);
    }
    return plot_->RellenoEntero(papel, hoja);
}

double clTrazar::LeerGiro() const { return mat_.RadAGrados(giro_); }

// Stores the terrain angle. When turned, the pen gets the angle minus giro_, so the text keeps its
// terrain direction; for example, giro_ 30° and text 0° give −30°. With textoSinGiro_ the angle
// goes to the pen as given.
void clTrazar::PonerAnguloTexto(double grados) {
    anguloTexto_ = mat_.GradosARad(grados);
    if (!plot_) return;
    if (!girar_ || textoSinGiro_) plot_->FijaAnguloTexto(grados);
    else plot_->FijaAnguloTexto(mat_.RadAGrados(anguloTexto_ - giro_));
}

double clTrazar::LeerAnguloTexto() const { return mat_.RadAGrados(anguloTexto_); }

void clTrazar::PonerAnguloSimbolo(double grados) {
    anguloSimbolo_ = mat_.GradosARad(grados);
    if (!plot_) return;
    // Symbols are compensated whenever the plot is turned; textoSinGiro_ does not apply to them.
    if (girar_) plot_->FijaAnguloSimbolo(mat_.RadAGrados(anguloSimbolo_ - giro_));
    else plot_->FijaAnguloSimbolo(grados);
}

double clTrazar::LeerAnguloSimbolo() const { return mat_.RadAGrados(anguloSimbolo_); }
