/*
 * Draws on a bound canvas (Lienzo) in world coordinates, as the screen version of the shared style
 * model (PlumaModelo). The constructor loads the stroke font, rebuilds the font list, reads the
 * symbol folder from the settings and sets the default style. ReInicio must then bind a canvas and
 * the four world corners of a view; AjustaTransformacion fits the affine transform that PicArriba
 * applies, and ConvAPicBox turns world lengths into picture units through it. The device
 * primitives take picture points with y up and hand (x, -y) to the canvas. While no canvas is
 * bound, the drawing calls change only the pen's own state.
 */
#include "core/plumas/clGraf.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/base/ErrorInesperado.h"
#include "core/base/ErrorSistema.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

// Every screen is taken to be this many millimetres wide.
constexpr double AnchoPantallaMM = 266.6;
constexpr std::int32_t Rojo = 0x0000FF;
constexpr std::int32_t Verde = 0x00FF00;

// A folder at the path does not count: only a regular file passes.
bool ExisteArchivo(const std::string& ruta) { return archivos().Estado(ruta).EsArchivo(); }

// The folder named in the settings, with one separator at its end, or "" when
// it does not exist.
std::string CarpetaSimbolos(const std::string& aplicacion) {
    std::string c = ajustes().Lee(aplicacion, "Instal", "DatSimb", "");
    while (!c.empty() && std::isspace(static_cast<unsigned char>(c.back()))) c.pop_back();
    // Only blanks and tabs are stripped from the front, while any whitespace is stripped from the
    // end.
    c.erase(0, c.find_first_not_of(" \t"));
    // At most one separator is dropped, so "C:\Simb\" gives "C:\Simb/" when that folder exists.
    if (!c.empty() && (c.back() == '/' || c.back() == '\\')) c.pop_back();
    return archivos().Estado(c).EsCarpeta() ? c + "/" : std::string();
}

}  // namespace

// escala_ is screen width units per millimetre: a width of 1920 gives 1920 / 266.6 ≈ 7.20.
clGraf::clGraf(const std::string& titulo) : PlumaModelo(LimitesPantalla()), titulo_(titulo) {
    escala_ = sistema().AnchoPantalla() / AnchoPantallaMM;
    PonMarcasSinValor();
    VaciaSimbolos();

    const std::string ruta = sistema().CarpetaPrograma() + "/FONTTXi";
    // A file too long to be the font is refused as a missing one.
    fuenteCargada_ = ExisteArchivo(ruta) && CargaFuenteTrazos(ruta);
    // On failure the stroke font is emptied so that no partly loaded font is used.
    if (!fuenteCargada_) {
        VaciaFuenteTrazos();
        try {
            avisos().Mensaje("Error: No se encontró FONTTXi. (clGraf)", vbOKOnly, titulo_);
        } catch (...) {
            // Creation goes on whatever the prompt does (a prompt that fails
            // cannot show its own failure).
        }
    }

    // An ErrorSistema is tolerated here; any other exception is reported through
    // AvisaErrorInesperado and construction still goes on.
    try {
        defGraf::RecargaFuentes();
    } catch (const ErrorSistema&) {
        // The list keeps what it could build (at least the stroke font).
    } catch (...) {
        AvisaErrorInesperado();
    }

    try {
        // A title shorter than eight characters is used whole. On any error the symbol folder is
        // stored as empty.
        GuardaFuenteUsSimbolo(CarpetaSimbolos(titulo_.substr(0, 8)));
    } catch (const ErrorSistema&) {
        GuardaFuenteUsSimbolo("");
    } catch (...) {
        AvisaErrorInesperado();
        GuardaFuenteUsSimbolo("");
    }

    std::string nombre;
    // The font starts as the stroke font with no name, and the name and number that BuscaFuente
    // finds are stored only when it reports success.
    std::int16_t numero = FuenteTrazos;
    GuardaFuente("", numero);
    if (BuscaFuente(nombre, numero)) GuardaFuente(nombre, numero);

    GuardaColor(Rojo);
    GuardaGrosorLinea(1);
    AplicaValoresIniciales();
    xActual_ = yActual_ = 0;
}

clGraf::~clGraf() { VaciaSimbolos(); }

std::int32_t clGraf::ColorFondo() const { return lienzo_ ? lienzo_->ColorFondo() : 0; }

void clGraf::FijaModoTrazo(std::int32_t modo) {
    // The value is clamped, so 0 becomes 1 and 20 becomes 16. Nothing is sent to the canvas when
    // the mode is unchanged.
    const auto m = static_cast<std::int16_t>(std::clamp(modo, 1, 16));
    if (m == modoTrazo_) return;
    modoTrazo_ = m;
    if (lienzo_) lienzo_->FijaModoDibujo(m);
}

// ---- Binding and the world-to-picture transform ----

void clGraf::ReInicio(Lienzo* lienzo, const std::vector<double>& xRef, const std::vector<double>& yRef) {
    lienzo_ = lienzo;
    if (lienzo_ && FuenteNumero() != FuenteTrazos) {
        lienzo_->FijaFuente(FuenteTexto(), 0, false, false, false, false);
        lienzo_->FijaFuenteTransparente(true);
    }
    // -1 lies outside 1..16, so the next call always reaches the new canvas.
    modoTrazo_ = -1;
    FijaModoTrazo(13);
    if (lienzo_) {
        lienzo_->FijaEstiloDibujo(0);
        lienzo_->FijaColorFrente(Color());
    }
    // The canvas may be another one: its width is set afresh.
    grosorFijado_ = 0;
    FijaGrosor(GrosorLinea());
    // Only the first four values of each list are read; extra values are ignored.
    for (std::size_t i = 0; i < 4; ++i) {
        if (i < xRef.size()) xRef_[i] = xRef[i];
        if (i < yRef.size()) yRef_[i] = yRef[i];
    }
    // The clipping window is the bounding box of the four corners, so a rotated view clips to a
    // box larger than the view itself.
    xMin_ = *std::min_element(xRef_, xRef_ + 4);
    xMax_ = *std::max_element(xRef_, xRef_ + 4);
    yMin_ = *std::min_element(yRef_, yRef_ + 4);
    yMax_ = *std::max_element(yRef_, yRef_ + 4);
    conversion_.valida = false;
    Mat().FijaVentanaRecorte(xMin_, yMin_, xMax_, yMax_);
    xActual_ = yActual_ = 0;
    // If the fit fails, the previous transform stays in force.
    AjustaTransformacion();
    GuardaTamaños(-1.0, -1.0, -1.0);
    // The sizes are set after the transform because their picture-unit values are computed with
    // ConvAPicBox.
    FijaTamañoSimbolo(4.0);
    FijaAnchoTexto(1.8);
    FijaAltoTexto(2.0);
}

void clGraf::AjustaTransformacion() {
    if (!lienzo_) return;
    const double w = lienzo_->Ancho(), h = lienzo_->Alto();
    // With y up, corner 2 of an 800 x 600 canvas goes to (799, -599).
    const double destino[4][2] = {{0, 0}, {w - 1, 0}, {w - 1, -(h - 1)}, {0, -(h - 1)}};
    DatosAjuste d;
    d.NumPuntos = 4;
    d.Tolerancia = 1000000;
    for (int i = 0; i < 4; ++i) {
        d.IdPunto[i] = i + 1;
        const double z = 0.000001 * (i + 1);
        d.Origen[i] = {xRef_[i], yRef_[i], z};
        d.Destino[i] = {destino[i][0], destino[i][1], z};
    }
    try {
        Mat().CalculaTransformacion(d);
    } catch (const ErrorSistema&) {
        return;
    }
    const double valores[] = {d.CentroOrigen[0], d.CentroOrigen[1], d.CentroDestino[0], d.CentroDestino[1],
                              d.Matriz[0][0],    d.Matriz[0][1],    d.Matriz[1][0],      d.Matriz[1][1]};
    // A view without area has no transform: the previous one stays.
    for (double v : valores)
        if (!std::isfinite(v)) return;
    origenMundoX_ = d.CentroOrigen[0];
    origenMundoY_ = d.CentroOrigen[1];
    origenPicX_ = d.CentroDestino[0];
    origenPicY_ = d.CentroDestino[1];
    conversion_.valida = false;
    a11_ = d.Matriz[0][0];
    a12_ = d.Matriz[0][1];
    a21_ = d.Matriz[1][0];
    a22_ = d.Matriz[1][1];
}

// Applies p = A·(w − world centre) + picture centre. With the identity matrix and both centres at
// zero, this returns the world point unchanged.
void clGraf::PicArriba(double x, double y, double& px, double& py) const {
    const double dx = x - origenMundoX_, dy = y - origenMundoY_;
    px = a11_ * dx + origenPicX_ + a12_ * dy;
    py = a21_ * dx + origenPicY_ + a22_ * dy;
}

void clGraf::CoordPicBox(double& x, double& y) const {
    double px, py;
    PicArriba(x, y, px, py);
    x = px;
    y = -py;
}

// The length is measured along world x from (xMin_, yMin_). For example, with a11_ = 2 and a21_ =
// 0, a length of 5 gives 10. Only one length is cached, and a NaN length never hits the cache.
double clGraf::ConvAPicBox(double longitud) const {
    // Texts and symbols ask for the same few lengths over and over.
    if (longitud == conversion_.longitud && conversion_.valida) return conversion_.picture;
    double x1, y1, x2, y2;
    PicArriba(xMin_, yMin_, x1, y1);
    PicArriba(xMin_ + longitud, yMin_, x2, y2);
    conversion_ = {longitud, Mat().Distancia(x1, y1, x2, y2), true};
    return conversion_.picture;
}

double clGraf::ConvAMM(double longitud) const { return ConvAPicBox(longitud) / escala_; }

// The ratio comes from 10000 world units. If these map to 500 picture units, then 25 picture units
// give 500 world units. A zero divisor is replaced by 1E-17, which gives a very large result.
double clGraf::ConvInvertPicBox(double longitudPicture) const {
    double divisor = ConvAPicBox(10000);
    if (divisor == 0) divisor = 1E-17;
    return longitudPicture * 10000 / divisor;
}

// Without a canvas the result is 0; with escala_ at 0 it is 1.
double clGraf::AnchoMundo() const {
    if (escala_ == 0) return 1.0;
    return (lienzo_ ? lienzo_->Ancho() : 0) / escala_;
}

double clGraf::AltoMundo() const {
    if (escala_ == 0) return 1.0;
    return (lienzo_ ? lienzo_->Alto() : 0) / escala_;
}

// ---- Style hooks ----

void clGraf::AlCambiarColor() {
    if (lienzo_) lienzo_->FijaColorFrente(Color());
}

void clGraf::AlCambiarGrosorLinea() { FijaGrosor(GrosorLinea()); }

// At 7.2 units per mm, 0.1 mm gives 0.72, which is raised to 1.
double clGraf::LongitudDispositivo(double mm) const { return std::max(1.0, escala_ * mm); }

void clGraf::AlCambiarTamañoSimbolo() { tamañoPantalla_ = std::max(1.0, ConvAPicBox(TamañoSimbolo())); }

void clGraf::AlCambiarAnchoTexto() { anchoTextoPantalla_ = std::max(1.0, ConvAPicBox(AnchoTexto())); }

void clGraf::AlCambiarAltoTexto() {
    // The height is rounded to whole units, so 2.4 gives 2 and 2.5 gives 3.
    altoTextoPantalla_ = std::max(1.0, std::floor(ConvAPicBox(AltoTexto()) + 0.5));
}

// ---- Device primitives ----

void clGraf::MoverDirecto(double x, double y) {
    if (lienzo_) lienzo_->FijaActual(x, -y);
}

void clGraf::TrazarDirecto(double x, double y) {
    if (lienzo_) lienzo_->LineaYPunto(x, -y);
}

void clGraf::Circulo(double x, double y, double r) {
    if (!lienzo_) return;
    // Filling is turned off first so that the circle is drawn as an outline only.
    FijaRelleno(-1);
    lienzo_->Circulo(x, -y, r);
}

void clGraf::Arco(double cx, double cy, double r, double a0, double a1, double x1, double y1, double x2,
                  double y2) {
    if (!lienzo_) return;
    FijaRelleno(-1);
    lienzo_->Arco(cx, -cy, r, a0, a1);
    // The two given points are each painted as a single pixel after the arc.
    lienzo_->Punto(x1, -y1);
    lienzo_->Punto(x2, -y2);
}

void clGraf::PuntoTrazo(double x, double y) {
    if (lienzo_) lienzo_->Punto(x, -y);
}

void clGraf::FijaGrosor(double w) {
    // The widths asked for come in runs of the same value.
    if (w != grosorPedido_) {
        grosorPedido_ = w;
        // The inner clamp keeps lround within range. The rounded width is then limited to 1..250:
        // 0.4 gives 1, 2.5 gives 3 and 1e9 gives 250.
        grosorRedondeado_ = static_cast<std::int16_t>(std::clamp<long>(std::lround(std::clamp(w, -1e6, 1e6)), 1, 250));
    }
    const std::int16_t g = grosorRedondeado_;
    // The canvas is called only when the whole width differs from the one last handed to it.
    if (!lienzo_ || g == grosorFijado_) return;
    lienzo_->FijaGrosor(g);
    grosorFijado_ = g;
}

void clGraf::FijaRelleno(int modo) {
    if (lienzo_) lienzo_->FijaRelleno(EstiloRellenoTrama(modo), ColorTrama());
}

// Unlike CoordPicBox, this keeps y pointing up.
void clGraf::PuntoDispositivo(double& x, double& y) const {
    double px, py;
    PicArriba(x, y, px, py);
    x = px;
    y = py;
}

void clGraf::SimboloPunto(double cx, double cy) {
    // The 2 x 2 dot is painted at width 1 and covers rows cy and cy + 1.
    FijaGrosor(1);
    if (!lienzo_) return;
    lienzo_->Punto(cx, -cy);
    lienzo_->Punto(cx + 1, -cy);
    lienzo_->Punto(cx + 1, -(cy + 1));
    lienzo_->Punto(cx, -(cy + 1));
}

void clGraf::PuntoCentral(double cx, double cy) {
    FijaGrosor(1);
    if (lienzo_) lienzo_->Punto(cx, -cy);
}

void clGraf::PosicionFuente(double x, double y) {
    if (lienzo_) lienzo_->FijaActual(x, -y);
}

void clGraf::TrazoFuente(double xPrevio, double yPrevio, double x, double y) {
    if (!lienzo_) return;
    // Once, with both ends painted: a stroke drawn twice would vanish in XOR mode.
    lienzo_->Segmento(xPrevio, -yPrevio, x, -y);
}

bool clGraf::GlifoEntero(double lx, double ly, const std::vector<std::int16_t>& trazos, std::uint64_t marca) {
    if (!lienzo_) return false;
    // Coordinates are truncated to int. Each stroke takes four values, so any leftover values are
    // ignored.
    return lienzo_->PintaFiguraMarcada(static_cast<int>(lx), static_cast<int>(-ly), trazos.data(),
                                       static_cast<int>(trazos.size() / 4), marca);
}

// ---- Current point and clipped lines ----

void clGraf::Limpiar() {
    if (lienzo_) lienzo_->Limpiar();
}

void clGraf::Mover(double x, double y) {
    // A point outside the bounding box only becomes the current point and draws nothing.
    if (x < xMin_ || x > xMax_ || y < yMin_ || y > yMax_) {
        xActual_ = x;
        yActual_ = y;
        return;
    }
    IniciaPatron();
    xActual_ = x;
    yActual_ = y;
    TrazarEstilo(x, y, 0);
}

void clGraf::Trazar(double x, double y) {
    // A repeated point draws nothing.
    if (x == xActual_ && y == yActual_) return;
    const double x1 = xActual_, y1 = yActual_;
    xActual_ = x;
    yActual_ = y;
    // Styled lines, and lines with either end outside the window, take the clipped path.
    if (!EstiloContinuo() || !Mat().PuntoEnVentana(x1, y1) || !Mat().PuntoEnVentana(x, y)) {
        TrazarRecortado(x1, y1, x, y);
        return;
    }
    // A solid line wholly inside the window, as TrazarRecortado and
    // TrazarEstilo(x, y, -1) draw it: straight to the rounded device point
    // unless that is within the step threshold of the last one.
    double X = x, Y = y;
    PuntoDispositivo(X, Y);
    X = Redondea(X);
    Y = Redondea(Y);
    const double t = UmbralSalto();
    // With the last point at (10, 10), (10.5, 10.8) is skipped but (10.95, 10) is drawn.
    if (std::fabs(X - UltimoX()) < t && std::fabs(Y - UltimoY()) < t) return;
    TrazarDirecto(X, Y);
    AnotaTrazo(X, Y);
}

// ---- Rectangle and north arrow ----

void clGraf::Rectangulo(double x, double y, double ancho, double alto, double margen, bool relleno) {
    // The rectangle is skipped only when it lies wholly outside the bounding box.
    if (x < xMin_ - ancho || y < yMin_ - alto || x > xMax_ || y > yMax_) return;
    Mover(x, y);
    const double w = ConvAPicBox(ancho), h = ConvAPicBox(alto);
    if (!lienzo_) return;
    // Below 1.1 picture units on either side, only one pixel is painted at the canvas's current
    // point.
    if (w < 1.1 || h < 1.1) {
        lienzo_->Punto(lienzo_->ActualX(), lienzo_->ActualY());
        return;
    }
    double px, py;
    PicArriba(x, y, px, py);
    double m = ConvAPicBox(margen);
    // The margin is kept only from 0.55 up to half the smaller side. With w = 20 and h = 10, a
    // margin of 6 exceeds 5 and is dropped.
    if (m < 0.55 || m > std::min(w, h) / 2) m = 0;
    // The box is drawn in solid line at the pen's width, and the line type is restored afterwards.
    const std::int32_t tipo = TipoLinea();
    FijaTipoLinea(0);
    FijaGrosor(GrosorLinea());
    if (m > 0) {
        FijaRelleno(-1);
        // The unfilled outer box is drawn first, then the inner box, filled or not, is drawn over
        // it.
        lienzo_->Caja(px - m, -(py - m), px + w + m, -(py + h + m));
    }
    FijaRelleno(relleno ? 0 : -1);
    lienzo_->Caja(px, -py, px + w, -(py + h));
    FijaTipoLinea(tipo);
    // The canvas's current point is left at the rectangle's starting corner.
    lienzo_->FijaActual(px, -py);
}

void clGraf::DibujaNorte(double angulo) {
    if (!lienzo_) return;
    // The canvas's current point, width and colour are saved here and restored at the end.
    const double actualX = lienzo_->ActualX(), actualY = lienzo_->ActualY();
    const int grosor = lienzo_->Grosor();
    const std::int32_t color = lienzo_->ColorFrente();
    lienzo_->FijaModoDibujo(13);
    lienzo_->FijaGrosor(1);
    lienzo_->FijaColorFrente(Verde);

    const double W = lienzo_->Ancho(), H = lienzo_->Alto();
    // On an 800 x 600 canvas s = 60, so the centre sits 60 units from the left and bottom edges,
    // with u = 12 and v = 6.
    const double s = std::min(W / 10, H / 10);
    const double cx = s, cy = s - H;
    const double r = 0.4 * s, u = r / 2, v = u / 2;
    lienzo_->FijaActual(cx, -cy);
    lienzo_->FijaRelleno(erTransparente, ColorTrama());
    lienzo_->Circulo(cx, -cy, u);

    // The first point only moves to its place; each later point draws a line to itself and paints
    // its own end pixel.
    auto trazo = [&](std::initializer_list<std::pair<double, double>> puntos) {
        bool primero = true;
        for (auto [dx, dy] : puntos) {
            GiraVector(dx, dy, angulo);
            const double px = cx + dx, py = cy + dy;
            if (primero) {
                lienzo_->FijaActual(px, -py);
            } else {
                lienzo_->LineaA(px, -py);
                lienzo_->Punto(px, -py);
            }
            primero = false;
        }
    };
    // Draws the arrow's triangle, then the two side ticks, the tail and a zig-zag of four points,
    // each turned by angulo around the centre.
    trazo({{0, 5 * u}, {u, -2 * u}, {-u, -2 * u}, {0, 5 * u}});
    trazo({{-5 * u / 7, 0}, {-9 * u / 7, 0}});
    trazo({{5 * u / 7, 0}, {9 * u / 7, 0}});
    trazo({{0, -2 * u}, {0, -2.25 * u}});
    trazo({{-v / 2, -v}, {-v / 2, v}, {v / 2, -v}, {v / 2, v}});

    lienzo_->FijaModoDibujo(13);
    lienzo_->FijaGrosor(grosor);
    lienzo_->FijaColorFrente(color);
    lienzo_->FijaActual(actualX, actualY);
}
