/*
 * Runs the paper pen's document cycle and its drawing primitives. Inicio reloads the stroke font
 * and the font list, sets the user symbol folder, then hands over to IniciaImpresora.
 * IniciaImpresora clamps the values, picks the document font and measures the printable area, and
 * IniciaPluma then writes every default. FinalDocumento ends the job and replays the raw values
 * kept in parametros_. Drawing procedures map paper points through ImpresoraX/ImpresoraY and reach
 * the printer only when Imprime() holds. The public calls keep xActual_/yActual_ as the current
 * point and do nothing until iniciado_ is set.
 */
#include "core/plumas/clPlot.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/base/ErrorInesperado.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {
// A correction factor: magnitude held to 0.1 .. 10, sign kept.
double LimitaCoeficiente(double v) {
    // NaN fails both comparisons and becomes 1; minus infinity becomes -10 and plus infinity
    // becomes 10.
    if (!std::isfinite(v)) return v < 0 ? -10.0 : (v > 0 ? 10.0 : 1.0);
    // For example, 0.05 becomes 0.1 and -25 becomes -10; zero is not negative, so it comes back as
    // +0.1.
    const double m = std::clamp(std::fabs(v), 0.1, 10.0);
    return v < 0 ? -m : m;
}

// For example, 20000 becomes 10000 and -5000 becomes -1000; NaN or infinity becomes 0.
double LimitaOrigen(double v) { return std::isfinite(v) ? std::clamp(v, -1000.0, 10000.0) : 0.0; }

// Rounds to the nearest integer, halves to even.
int RedondeaPar(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

// A null printer is allowed, but Inicio then returns false.
clPlot::clPlot(Impresora* impresora) : PlumaModelo(LimitesPapel()), imp_(impresora) {}

clPlot::~clPlot() {
    VaciaSimbolos();
    iniciado_ = false;
}

// ---- Document ----

bool clPlot::Inicio(std::int32_t orientacion, std::int32_t salida, double coefErrX, double coefErrY, double origX,
                    double origY) {
    // Stays true until IniciaPluma clears it on success or IniciaImpresora clears it on a failed
    // start.
    ocupado_ = true;
    // The raw, unclamped arguments are kept so FinalDocumento can replay them; IniciaImpresora
    // clamps them again each time.
    parametros_ = {orientacion, salida, coefErrX, coefErrY, origX, origY};
    // While false, AdmiteEscritura refuses property writes, so none can reach a half-set printer.
    iniciado_ = false;
    // The stroke font, read again at every document start.
    const std::string fuente = sistema().CarpetaPrograma() + "/FONTTXi";
    // A file too long to be the font is refused as a missing one.
    if (!defGeneral::ExisteArchivo(fuente) || !CargaFuenteTrazos(fuente)) {
        VaciaFuenteTrazos();
        try {
            // The prompt's caption is at most the first eight characters of the title.
            avisos().Mensaje("Error: No se encontró FONTTXi. (clPlot)", vbOKOnly, titulo_.substr(0, 8));
        } catch (...) {
            // The start goes on whatever the prompt does (a prompt that fails
            // cannot show its own failure).
        }
    }
    try {
        defGraf::RecargaFuentes();
    } catch (const ErrorSistema&) {
        // The list keeps what it could build (at least the stroke font).
    } catch (...) {
        AvisaErrorInesperado();
    }
    // The user symbol folder of the settings, set without the property's rule.
    const std::string carpeta = ajustes().Lee(titulo_.substr(0, 8), "Instal", "DatSimb", "");
    // The setting is used only when the path left by QuitaBlancos names an existing folder;
    // otherwise the symbol folder is set empty.
    if (defGeneral::ExisteCarpeta(defGeneral::QuitaBlancos(carpeta))) {
        std::string c = defGeneral::QuitaBlancos(carpeta);
        while (c.size() > 1 && c.back() == '/') c.pop_back();
        GuardaFuenteUsSimbolo(c + "/");
    } else {
        GuardaFuenteUsSimbolo("");
    }
    return IniciaImpresora(orientacion, salida, coefErrX, coefErrY, origX, origY);
}

bool clPlot::IniciaImpresora(std::int32_t orientacion, std::int32_t salida, double coefErrX, double coefErrY,
                             double origX, double origY) {
    // Any orientation other than 1 becomes 2, and any output other than 1 or 2 becomes 0.
    orientacion_ = orientacion == 1 ? 1 : 2;
    salida_ = (salida == 1 || salida == 2) ? salida : 0;
    coefErrX_ = LimitaCoeficiente(coefErrX);
    iniciado_ = false;
    coefErrY_ = LimitaCoeficiente(coefErrY);
    origX_ = LimitaOrigen(origX);
    origY_ = LimitaOrigen(origY);
    // Without a printer there is no page to measure: the start fails.
    if (!imp_) {
        ocupado_ = false;
        return false;
    }
    // A document still open on the printer is ended before its orientation is changed.
    if (salida_ == 1 && imp_->DocumentoEnCurso()) imp_->FinDocumento();
    imp_->FijaOrientacion(orientacion_);

    // Document font: the printer's own when the list has it, else Arial,
    // else Courier New, else the stroke font.
    std::string nombre = imp_->Fuente().nombre;
    std::int16_t numero = SinFuente;
    // A blank printer font name goes straight to the alternatives; each try resets numero to
    // SinFuente first.
    bool hallada = !defGeneral::QuitaBlancos(nombre).empty() && BuscaFuente(nombre, numero);
    for (const char* alternativa : {"Arial", "Courier New"}) {
        if (hallada) break;
        nombre = alternativa;
        numero = SinFuente;
        hallada = BuscaFuente(nombre, numero);
    }
    if (!hallada) {
        nombre.clear();
        // The stroke font is looked up by number with an empty name, and the lookup's result is
        // not checked.
        numero = FuenteTrazos;
        BuscaFuente(nombre, numero);
    }
    fuenteDocumento_ = numero;
    nombreFuenteDocumento_ = nombre;

    xMin_ = 0;
    yMin_ = 0;
    // The negated comparisons also reject NaN, and the area must be wider and taller than one dot.
    const double punto = imp_->TamañoPunto();
    const double ancho = imp_->AnchoArea(), alto = imp_->AltoArea();
    // A page with no printable area, or a printer that cannot print, cannot
    // start a document: report it instead of drawing into nothing.
    if (!(punto > 0) || !std::isfinite(punto) || !(ancho > punto) || !(alto > punto) || !std::isfinite(ancho) ||
        !std::isfinite(alto) || (salida_ == 1 && !imp_->Preparada())) {
        ocupado_ = false;
        return false;
    }
    punto_ = punto;
    // The top and right edges sit one dot inside the area: a 200-wide area with a 0.1 dot gives
    // XMax 199.9.
    xMax_ = ancho - punto_;
    yMax_ = alto - punto_;
    // Never below 0.025; the same value is given to the model as UmbralSalto.
    umbralTrazo_ = std::max(punto_, 0.025);
    // Has to come after punto_ is set, because the Y origin adds one dot.
    CalculaOrigenes();
    xActual_ = 0;
    yActual_ = 0;
    Mat().FijaVentanaRecorte(xMin_, yMin_, xMax_, yMax_);
    IniciaPluma();
    return true;
}

void clPlot::CalculaOrigenes() {
    // The printer measures from the lower-left corner of its printable area;
    // paper y = 0 lies one dot above that edge, so that YMax is its top.
    origenPaginaX_ = origX_ * coefErrX_;
    // For example, origY 5 with factor 1.02 and a 0.1 dot gives 5.1 + 0.1 = 5.2.
    origenPaginaY_ = punto_ + origY_ * coefErrY_;
}

void clPlot::IniciaPluma() {
    if (Imprime()) {
        // The stroke font needs no printer font, so only a list font is pushed to the printer.
        if (fuenteDocumento_ != FuenteTrazos) {
            FuenteImpresora f = imp_->Fuente();
            f.nombre = nombreFuenteDocumento_;
            f.tachado = false;
            imp_->FijaFuente(f);
        }
        GuardaFuente(nombreFuenteDocumento_, fuenteDocumento_);
    }
    // Set before the defaults below, because AdmiteEscritura would refuse them while it is false.
    iniciado_ = true;
    // Every default goes through its write rule, so each reaches the printer.
    grosorMm_ = 0;
    grosorPuntos_ = 0;
    PonMarcasSinValor();
    GuardaColor(-1);
    FijaColor(0);
    FijaGrosorLinea(0.1);
    VaciaSimbolos();
    AplicaValoresIniciales();
    Mover(0, 0);
    ocupado_ = false;
    textoImpreso_ = false;
}

void clPlot::FinalDocumento() {
    // Before a start, or after a failed restart, this does nothing.
    if (!iniciado_) return;
    if (Imprime()) {
        const double inicio = sistema().HoraDelDia();
        ocupado_ = true;
        imp_->FinDocumento();
        // The job is given 1.5 s from the start of the call, with window
        // events running (a wait across midnight counts from zero again).
        double pasado = sistema().HoraDelDia() - inicio;
        if (pasado < 0) pasado = 0;
        sistema().ProcesaEventos();
        if (pasado < 1.5) sistema().Espera(1.5 - pasado);
        // A failed restart leaves the pen unstarted, with ocupado_ cleared; with an output other
        // than 1, the document is neither ended nor restarted.
        const Parametros p = parametros_;
        IniciaImpresora(p.orientacion, p.salida, p.coefErrX, p.coefErrY, p.origX, p.origY);
    }
}

void clPlot::NuevaPagina() {
    // Ignored unless a document is started and the output is the printer.
    if (iniciado_ && Imprime()) imp_->NuevaPagina();
}

void clPlot::AnularDocumento() {
    if (iniciado_ && Imprime()) imp_->AnulaDocumento();
}

void clPlot::FijaOrigX(double valor) {
    // Before a start the new origin is dropped, not stored.
    if (!iniciado_) return;
    origX_ = LimitaOrigen(valor);
    CalculaOrigenes();
}

void clPlot::FijaOrigY(double valor) {
    if (!iniciado_) return;
    origY_ = LimitaOrigen(valor);
    CalculaOrigenes();
}

// ---- Properties ----

void clPlot::AlCambiarColor() {
    if (Imprime()) imp_->FijaColor(Color());
}

// The line width in paper millimetres is scaled by the Y factor alone.
void clPlot::AlCambiarGrosorLinea() { FijaGrosor(GrosorLinea() * coefErrY_); }

// PlumaModelo keeps angles in radians; these accessors convert them at the boundary.
double clPlot::AnguloSimbolo() const { return Mat().RadAGrados(PlumaModelo::AnguloSimbolo()); }
void clPlot::FijaAnguloSimbolo(double grados) { PlumaModelo::FijaAnguloSimbolo(Mat().GradosARad(grados)); }
double clPlot::AnguloTexto() const { return Mat().RadAGrados(PlumaModelo::AnguloTexto()); }
void clPlot::FijaAnguloTexto(double grados) { PlumaModelo::FijaAnguloTexto(Mat().GradosARad(grados)); }

// ---- Drawing procedures ----

void clPlot::MoverDirecto(double x, double y) {
    if (Imprime()) imp_->Mueve(ImpresoraX(x), ImpresoraY(y));
}

void clPlot::TrazarDirecto(double x, double y) {
    if (!Imprime()) return;
    // The colour is sent again with every stroke.
    imp_->FijaColor(Color());
    imp_->Linea(ImpresoraX(x), ImpresoraY(y));
}

void clPlot::Circulo(double x, double y, double r) {
    // Filling is turned off even when nothing is printed.
    FijaRelleno(-1);
    if (!Imprime()) return;
    imp_->FijaColor(Color());
    // The centre uses both factors, but the radius uses only the Y factor.
    imp_->Circulo(ImpresoraX(x), ImpresoraY(y), coefErrY_ * r);
}

void clPlot::FijaGrosor(double mm) {
    // A NaN width never compares equal, so it always passes this check.
    if (mm == grosorMm_) return;
    grosorMm_ = mm;
    if (!Imprime()) return;
    // With a 0.25 dot, 0.625 mm gives 2.5, which rounds to 2, and 0.875 gives 3.5, which rounds to
    // 4; non-finite widths and widths under one dot give 1.
    int puntos = std::isfinite(mm) ? RedondeaPar(std::min(mm / punto_, 1e6)) : 1;
    if (puntos < 1) puntos = 1;
    // The printer gets a width only when the dot count changes.
    if (puntos != grosorPuntos_) {
        imp_->FijaGrosor(puntos);
        grosorPuntos_ = puntos;
    }
}

void clPlot::Arco(double cx, double cy, double r, double a0, double a1, double, double, double, double) {
    FijaRelleno(-1);
    if (!Imprime()) return;
    imp_->FijaColor(Color());
    // The angles are passed through unchanged, and the end-point arguments are not used.
    imp_->Arco(ImpresoraX(cx), ImpresoraY(cy), coefErrY_ * r, a0, a1);
}

void clPlot::PuntoTrazo(double x, double y) {
    MoverDirecto(x, y);
    // A stroke dot is a circle of radius 0.15.
    Circulo(x, y, 0.15);
}

void clPlot::SimboloPunto(double cx, double cy) {
    // A 0.5 mm square turned with the symbol, whatever its size.
    FijaGrosor(0.2 * coefErrY_);
    // Corners at ±0.25 give a 0.5 side; the fifth corner repeats the first to close the square.
    const double esquinas[5][2] = {{-0.25, -0.25}, {-0.25, 0.25}, {0.25, 0.25}, {0.25, -0.25}, {-0.25, -0.25}};
    for (int i = 0; i < 5; ++i) {
        double dx = esquinas[i][0], dy = esquinas[i][1];
        // Uses the radian angle from PlumaModelo, not this class's degree accessor.
        GiraVector(dx, dy, PlumaModelo::AnguloSimbolo());
        if (i == 0) MoverDirecto(cx + dx, cy + dy);
        else TrazarDirecto(cx + dx, cy + dy);
    }
}

void clPlot::PuntoCentral(double cx, double cy) {
    MoverDirecto(cx, cy);
    Circulo(cx, cy, 0.15);
}

void clPlot::FijaRelleno(int modo) {
    // EstiloRellenoTrama maps −1 (off) or 0 (pattern on) to the printer's style.
    if (Imprime()) imp_->FijaRelleno(EstiloRellenoTrama(modo), ColorTrama());
}

// ---- Public drawing ----

void clPlot::Mover(double x, double y) {
    if (!iniciado_) return;
    // A point outside the paper still becomes the current point, but it is not passed to
    // TrazarEstilo.
    if (x >= xMin_ && y >= yMin_ && x <= xMax_ && y <= yMax_) TrazarEstilo(x, y, 0);
    xActual_ = x;
    yActual_ = y;
}

void clPlot::Trazar(double x, double y) {
    if (!iniciado_) return;
    // A zero-length stroke is dropped.
    if (x == xActual_ && y == yActual_) return;
    const double x1 = xActual_, y1 = yActual_;
    xActual_ = x;
    yActual_ = y;
    TrazarRecortado(x1, y1, x, y);
}

void clPlot::Rectangulo(double x, double y, double ancho, double alto, double separacion, bool relleno) {
    if (!iniciado_) return;
    // The current point is set even when the box is then rejected.
    Mover(x, y);
    // The box is rejected when it lies wholly off the paper, for example when x + ancho < XMin.
    if (xMin_ - ancho > x || yMin_ - alto > y || x > xMax_ || y > yMax_) return;
    // Sides under 1 are ignored, and the negated tests also reject NaN.
    if (!(ancho >= 1) || !(alto >= 1)) return;
    // A 10 × 4 box with separacion 3 exceeds half the short side (2), so no outer frame is drawn.
    if (!(separacion >= 0.1) || separacion > std::min(ancho, alto) / 2) separacion = 0;
    const std::int32_t tipo = TipoLinea();
    // The box is drawn solid; the caller's line type comes back after.
    FijaTipoLinea(0);
    FijaGrosor(GrosorLinea() * coefErrY_);
    if (Imprime()) {
        imp_->FijaColor(Color());
        if (separacion > 0) {
            FijaRelleno(-1);
            // The outer frame is unfilled and lies separacion outside the box on every side.
            imp_->Caja(ImpresoraX(x - separacion), ImpresoraY(y - separacion), ImpresoraX(x + ancho + separacion),
                       ImpresoraY(y + alto + separacion));
        }
        FijaRelleno(relleno ? 0 : -1);
        imp_->Caja(ImpresoraX(x), ImpresoraY(y), ImpresoraX(x + ancho), ImpresoraY(y + alto));
        FijaRelleno(-1);
    }
    FijaTipoLinea(tipo);
    Mover(x, y);
}

void clPlot::DibujaBorde() {
    if (!iniciado_) return;
    // The frame is inset by half the line width so the stroke stays on the paper.
    const double h = GrosorLinea() / 2;
    Mover(xMin_ + h, yMin_ + h);
    Trazar(xMax_ - h, yMin_ + h);
    Trazar(xMax_ - h, yMax_ - h);
    Trazar(xMin_ + h, yMax_ - h);
    Trazar(xMin_ + h, yMin_ + h);
    Mover(xMin_, yMin_);
}

void clPlot::DibujaCopyRight(double x, double y, double alto, double anguloGrados, std::int32_t color) {
    if (!iniciado_) return;
    // The caller's text state is saved here and restored after printing.
    const std::int32_t color0 = Color();
    const std::int16_t fuente0 = FuenteNumero();
    const std::int32_t estilo0 = EstiloFuente(), just0 = Justificacion();
    const double ancho0 = AnchoTexto(), alto0 = AltoTexto(), angulo0 = AnguloTexto();

    std::int16_t fuente = FuenteTrazos;
    // These font numbers are tried in order; if none is found, the stroke font is used.
    for (std::int16_t n : {124, 158, 125, 17}) {
        std::string nombre;
        std::int16_t numero = n;
        if (BuscaFuente(nombre, numero)) {
            fuente = numero;
            break;
        }
    }
    FijaFuenteTextoNumero(fuente);
    FijaEstiloFuente(1);
    FijaJustificacion(0);
    FijaAltoTexto(alto);
    FijaAnchoTexto(0.75 * alto);
    FijaAnguloTexto(anguloGrados);
    // A negative colour selects style 1 and 0x0000FF; otherwise style 0 and the given colour are
    // used.
    if (color < 0) {
        FijaColor(0x0000FF);
    } else {
        FijaEstiloFuente(0);
        FijaColor(color);
    }
    Texto(titulo_.substr(0, 8), x, y);

    FijaColor(color0);
    FijaFuenteTextoNumero(fuente0);
    FijaEstiloFuente(estilo0);
    FijaJustificacion(just0);
    FijaAnchoTexto(ancho0);
    FijaAltoTexto(alto0);
    FijaAnguloTexto(angulo0);
    Mover(x, y);
}
