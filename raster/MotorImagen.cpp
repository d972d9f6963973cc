/*
 * Drives the view of a raster image inside a box. The two BarraVista scroll bars hold the centre
 * as integer positions, and factor_ gives screen pixels per image pixel. DibujaPantalla derives
 * the visible window from both, has the box paint it, refits the screen-to-image transform used by
 * PuntoImagen and records the view in HistoriaVistas. NuevaImagen must come first: until it sets
 * cargada_, drawing, commands and mouse input do nothing. Commands with a positive code are only
 * queued and the rest run at once; RecibirPunto handles clicks according to the zoom mode set by
 * PonerModoZoom.
 */
#include "raster/MotorImagen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Indefinido = clMath::Indefinido;

// The geometry object of a view lent none.
clMath& GmPropio() {
    // One geometry object shared by every engine that was given none.
    static clMath gm;
    return gm;
}

}  // namespace

// ---- Scroll bars ----

void BarraVista::Limites(double a, double b) {
    min_ = std::min(a, b);
    max_ = std::max(a, b);
    // Equal limits are widened so the step is never zero.
    if (max_ == min_) max_ = min_ + 0.0001;
    // Example: limits 0 and 29999 give a step of one image pixel per position.
    paso_ = (max_ - min_) / 29999.0;
    valor_ = Medio;
}

void BarraVista::FijaCentro(double c) {
    // The position is the offset divided by the step, rounded, plus one. Example: with a step of 1
    // and a minimum of 0, a centre of 100 gives position 101.
    const double v = std::nearbyint((c - min_) / paso_) + 1;
    if (!(v >= Minimo)) valor_ = Minimo;  // also a centre that is not a number
    else if (v > Maximo) valor_ = Maximo;
    else valor_ = static_cast<int>(v);
}

void BarraVista::FijaValor(int v) { valor_ = std::clamp(v, static_cast<int>(Minimo), static_cast<int>(Maximo)); }

// ---- History ----

void HistoriaVistas::Guarda(const VistaImagen& v) {
    // A view equal to the current one adds nothing.
    if (actual_ >= 0 && actual_ <= ultima_ && t_[static_cast<std::size_t>(actual_)] == v) return;
    // A view equal to the newest one only moves the current position to it.
    if (ultima_ >= 0 && t_[static_cast<std::size_t>(ultima_)] == v) {
        actual_ = ultima_;
        return;
    }
    // The new view goes after the newest one, not after the current one, so views beyond the
    // current one survive; when the history is full the oldest is dropped by shifting.
    if (ultima_ < 0) ultima_ = 0;
    else if (ultima_ < Capacidad - 1) ++ultima_;
    else std::move(t_.begin() + 1, t_.end(), t_.begin());
    t_[static_cast<std::size_t>(ultima_)] = v;
    actual_ = ultima_;
}

bool HistoriaVistas::Anterior(VistaImagen& v) {
    // False when the history is empty or already at its oldest view.
    if (ultima_ < 0 || actual_ <= 0 || actual_ > ultima_) return false;
    v = t_[static_cast<std::size_t>(--actual_)];
    return true;
}

bool HistoriaVistas::Siguiente(VistaImagen& v) {
    if (actual_ < 0 || actual_ >= ultima_) return false;
    v = t_[static_cast<std::size_t>(++actual_)];
    return true;
}

// ---- The view ----

MotorImagen::MotorImagen(ControlesImagen& c) : c_(c) {}

// The bars span pixel columns and rows, and altoMenosUno_ turns rows, which count downwards, into
// Y values counting upwards. cargada_ is set before Panoramica, which would draw nothing
// otherwise.
void MotorImagen::NuevaImagen(int ancho, int alto) {
    factor_ = factorAnterior_ = 1;
    pendientes_.clear();
    barraH_.Limites(0, ancho - 1);
    barraV_.Limites(0, alto - 1);
    altoMenosUno_ = static_cast<float>(alto - 1);
    cargada_ = true;
    Panoramica();
}

// Keeps the centre but returns to factor 1 and drops any queued commands.
void MotorImagen::MismaImagen() {
    factor_ = factorAnterior_ = 1;
    pendientes_.clear();
    DibujaPantalla();
}

void MotorImagen::QuitaImagen() {
    PonerModoZoom(SinModo);
    cargada_ = false;
    pendientes_.clear();
}

// The box is told so it can show the new bar positions.
void MotorImagen::FijaCentro(double columna, double fila) {
    barraH_.FijaCentro(columna);
    barraV_.FijaCentro(fila);
    c_.BarrasCambiadas();
}

void MotorImagen::Panoramica() {
    PonerModoZoom(SinModo);
    // The extent plus 10%, and at least 18 image pixels. Example: a 1000 × 500 image in an 800 ×
    // 600 box gives 1100 and 550, so the factor is min(0.727, 1.09) = 0.727.
    const double wx = std::max((XMax() - XMin()) * 1.1, 18.0);
    const double wy = std::max((YMax() - YMin()) * 1.1, 18.0);
    factorAnterior_ = factor_;
    factor_ = std::min(c_.AnchoCaja() / wx, c_.AltoCaja() / wy);
    FijaCentro((XMin() + XMax()) / 2, (YMin() + YMax()) / 2);
    DibujaPantalla();
}

void MotorImagen::CajaCambiada() {
    BorraElastica();
    DibujaPantalla();
}

void MotorImagen::DibujaPantalla() {
    if (!cargada_) return;
    BorraElastica();
    // At least one pixel, so a collapsed box still gives a positive view size.
    const int w = std::max(1, c_.AnchoCaja()), h = std::max(1, c_.AltoCaja());
    // A factor the view cannot show (fewer than 16 image pixels across the
    // box, or more than 6 times the image) gives way to the previous one.
    auto comprueba = [&](double caja, double extension) {
        // Example: an 800-pixel box at factor 100 would show 8 image pixels, fewer than 16, so the
        // previous factor returns with a beep.
        const double v = caja / factor_;
        if (v < 16) {
            c_.Pitido();
            factor_ = factorAnterior_;
        }
        // Example: showing 800 image pixels of a 100-pixel extent is 8 times the image, more than
        // 6.
        if (v / extension > 6) {
            c_.Pitido();
            factor_ = factorAnterior_;
        }
    };
    // Width is checked first, then height; either check may restore factorAnterior_, which is not
    // checked again.
    comprueba(w, XMax() - XMin());
    comprueba(h, YMax() - YMin());
    vw_ = w / factor_;
    vh_ = h / factor_;
    // izq_ and arriba_ are the view's top-left corner, in pixel columns and rows.
    izq_ = CentroColumna() - vw_ / 2;
    arriba_ = CentroFila() - vh_ / 2;
    c_.PintaVista(izq_, arriba_, vw_, vh_);
    AjustaTransformacion(w, h);
    // The centre is shown with its row turned into a Y value counting upwards.
    c_.Coordenadas(CentroColumna(), altoMenosUno_ - CentroFila(), Indefinido);
    GuardaVista();
}

void MotorImagen::AjustaTransformacion(int w, int h) {
    DatosAjuste d;
    d.NumPuntos = 4;
    // The box corners, listed from bottom left, are matched to the same corners of the view, so
    // the fitted transform maps box points to image pixels.
    const double pantalla[4][2] = {{0, h - 1.0}, {w - 1.0, h - 1.0}, {w - 1.0, 0}, {0, 0}};
    const double imagen[4][2] = {{izq_, arriba_ + vh_ - 1},
                                 {izq_ + vw_ - 1, arriba_ + vh_ - 1},
                                 {izq_ + vw_ - 1, arriba_},
                                 {izq_, arriba_}};
    for (int i = 0; i < 4; ++i) {
        d.IdPunto[i] = i + 1;
        d.Origen[i] = {pantalla[i][0], pantalla[i][1], (i + 1) * 1e-6};
        d.Destino[i] = {imagen[i][0], imagen[i][1], (i + 1) * 1e-6};
    }
    d.Tolerancia = 1000000;
    (gm_ ? *gm_ : GmPropio()).CalculaTransformacion(d);
    // Only the two centres and the 2 × 2 matrix are kept, as floats, for PuntoImagen.
    cSx_ = static_cast<float>(d.CentroOrigen[0]), cSy_ = static_cast<float>(d.CentroOrigen[1]);
    cIx_ = static_cast<float>(d.CentroDestino[0]), cIy_ = static_cast<float>(d.CentroDestino[1]);
    m11_ = static_cast<float>(d.Matriz[0][0]), m12_ = static_cast<float>(d.Matriz[0][1]);
    m21_ = static_cast<float>(d.Matriz[1][0]), m22_ = static_cast<float>(d.Matriz[1][1]);
}

void MotorImagen::PuntoImagen(double x, double y, double& X, double& Y) const {
    const float dx = static_cast<float>(x) - cSx_, dy = static_cast<float>(y) - cSy_;
    // Column and row = image centre + matrix × (point − box centre); the row is then turned into Y
    // counting upwards.
    const float columna = cIx_ + m11_ * dx + m12_ * dy;
    const float fila = cIy_ + m21_ * dx + m22_ * dy;
    X = columna;
    Y = altoMenosUno_ - fila;
}

void MotorImagen::GuardaVista() {
    // Skips one recording: ZoomAnterior and ZoomSiguiente set this false, so moving through the
    // history does not add to it.
    if (!registrarVista_) {
        registrarVista_ = true;
        return;
    }
    historia_.Guarda({factor_, CentroColumna(), CentroFila()});
}

// ---- Commands ----

void MotorImagen::Orden(std::int16_t codigo, double x) {
    if (!cargada_) {
        c_.Pitido();
        return;
    }
    ComandoImag c;
    c.Codigo = codigo;
    c.X = x;
    EncolarComando(c);
}

void MotorImagen::EncolarComando(const ComandoImag& c) {
    // Positive codes are only queued for the caller; the queue grows 128 entries at a time.
    if (c.Codigo > 0) {
        if (pendientes_.size() == pendientes_.capacity()) pendientes_.reserve(pendientes_.size() + 128);
        pendientes_.push_back(c);
        return;
    }
    EjecutaComando(c, false);
}

void MotorImagen::RepiteComando() {
    PonerModoZoom(SinModo);
    EjecutaComando(ultimo_, true);
}

void MotorImagen::EjecutaComando(const ComandoImag& c, bool repite) {
    // Cancela and repeats leave alone the command that RepiteComando runs.
    if (c.Codigo != CodigoImag::Cancela && !repite) ultimo_ = c;
    namespace K = CodigoImag;
    switch (c.Codigo) {
    case K::Cancela:
        if (modo_ != SinModo) PonerModoZoom(SinModo);
        else c_.Pitido();
        break;
    case K::AumentarVista:
    case K::DisminuirVista:
        factorAnterior_ = factor_;
        // DibujaPantalla may undo a factor the view cannot show.
        factor_ = c.Codigo == K::AumentarVista ? factor_ * 2 : factor_ / 2;
        DibujaPantalla();
        break;
    case K::TamañoReal:
        factorAnterior_ = factor_;
        factor_ = 1;
        DibujaPantalla();
        break;
    // These only set the mode; the work happens on later clicks in RecibirPunto.
    case K::Encuadre: PonerModoZoom(ModoEncuadre); break;
    case K::ZoomVentana: PonerModoZoom(ModoVentana); break;
    case K::ZoomArrastre: PonerModoZoom(ModoArrastre); break;
    case K::Panoramica:
    case K::ZoomLimites: Panoramica(); break;
    case K::ZoomAnterior:
    case K::ZoomSiguiente: {
        VistaImagen v;
        if (!(c.Codigo == K::ZoomAnterior ? historia_.Anterior(v) : historia_.Siguiente(v))) {
            c_.Pitido();
            break;
        }
        factorAnterior_ = factor_;
        factor_ = v.Factor;
        // Keeps DibujaPantalla from recording the view that was just recalled.
        registrarVista_ = false;
        FijaCentro(v.Columna, v.Fila);
        DibujaPantalla();
        break;
    }
    case K::ZoomCentro: {
        // Outside 0.1 to 10 (or not a number) the factor in force stays.
        const double f = c.X >= 0.1 && c.X <= 10 ? c.X : factor_;
        factorAnterior_ = factor_;
        factor_ = f;
        PonerModoZoom(ModoCentro);
        break;
    }
    case K::Copiar: c_.Copiar(); break;
    case K::Imprimir: c_.Imprimir(); break;
    default: break;
    }
}

// ---- Modes and the XOR box ----

void MotorImagen::PonerModoZoom(int modo) {
    BorraElastica();
    // The box is erased and the band reset even when the mode stays the same.
    banda_ = 0;
    if (modo == modo_) return;
    if (modo_ != SinModo) c_.FijaCursor("");
    static const char* const cursores[] = {"", "Encuadre", "", "CruzGruesa", "ZoomArr", "PunteroC"};
    if (modo != SinModo) c_.FijaCursor(cursores[modo]);
    if (modo == ModoArrastre) arrastre_ = false;
    inicioX_ = inicioY_ = Indefinido;
    modo_ = modo;
}

// Elastica draws in XOR, so drawing the same box again erases it; that is why its corners are
// kept.
void MotorImagen::BorraElastica() {
    if (!bandaDibujada_) return;
    c_.Elastica(dibujado_[0], dibujado_[1], dibujado_[2], dibujado_[3]);
    bandaDibujada_ = false;
}

void MotorImagen::DibujaElastica(double x, double y) {
    // When a box is shown, this call only erases it; RecibirPunto erases first, so there the call
    // draws.
    if (bandaDibujada_) {
        BorraElastica();
        return;
    }
    dibujado_ = {anclaX_, anclaY_, x, y};
    c_.Elastica(anclaX_, anclaY_, x, y);
    bandaDibujada_ = true;
}

// ---- Mouse ----

bool MotorImagen::EnCaja(double x, double y, int w, int h) const {
    return (gm_ ? *gm_ : GmPropio()).PuntoEnRectangulo(0, 0, w - 1, h - 1, x, y);
}

void MotorImagen::RecibirPunto(RatonImagen evento, int boton, int shift, double x, double y) {
    if (!cargada_) return;
    const int w = c_.AnchoCaja(), h = c_.AltoCaja();
    // Points outside the box are ignored entirely, coordinate display included.
    if (!EnCaja(x, y, w, h)) return;
    boton &= 7;
    shift &= 7;
    double X, Y;
    PuntoImagen(x, y, X, Y);
    c_.Coordenadas(X, Y, Indefinido);
    // While a window is being chosen, the box follows the mouse.
    if (banda_ == 2) {
        BorraElastica();
        DibujaElastica(x, y);
    }
    const bool pulsa = evento == RatonImagen::Pulsa, suelta = evento == RatonImagen::Suelta;
    // A right click with shift value 2 set cancels in any mode.
    if (pulsa && boton == 2 && (shift & 2)) {
        EjecutaComando({CodigoImag::Cancela, -1}, false);
        return;
    }
    // Coordinates are updated for every event, but the modes act only on plain presses and
    // releases of the left or right button.
    if ((boton & 4) || shift != 0 || evento == RatonImagen::Mueve) return;
    const bool izquierdo = boton == 1, derecho = boton == 2;
    switch (modo_) {
    case ModoEncuadre:
        if (pulsa && izquierdo) {
            inicioX_ = X, inicioY_ = Y;
        } else if (suelta && izquierdo && inicioX_ != Indefinido) {
            // The centre moves opposite the drag; Y is added because rows grow downwards while Y
            // grows upwards.
            FijaCentro(CentroColumna() - (X - inicioX_), CentroFila() + (Y - inicioY_));
            inicioX_ = inicioY_ = Indefinido;
            DibujaPantalla();
        } else if (pulsa && derecho) {
            c_.MenuEncuadre();
        }
        break;
    case ModoVentana:
        // The first left click anchors the box and the second zooms to it.
        if (pulsa && izquierdo && banda_ == 0) {
            inicioX_ = X, inicioY_ = Y;
            banda_ = 2;
            anclaX_ = x, anclaY_ = y;
            DibujaElastica(x, y);
        } else if (pulsa && izquierdo) {
            const double X1 = std::min(inicioX_, X), X2 = std::max(inicioX_, X);
            const double Y1 = std::min(inicioY_, Y), Y2 = std::max(inicioY_, Y);
            PonerModoZoom(SinModo);
            const float sx = std::max(static_cast<float>((X2 - X1) * 1.1), 18.0f);
            const float sy = std::max(static_cast<float>((Y2 - Y1) * 1.1), 18.0f);
            factorAnterior_ = factor_;
            factor_ = std::min(w / static_cast<double>(sx), h / static_cast<double>(sy));
            const double vw = w / factor_, vh = h / factor_;
            // Example: X1 = 100 and X2 = 300 in an 800-wide box, with the height not limiting,
            // give sx = 220 and factor 3.636. Then vw = 220 and the column is 100 + 110 − 10 =
            // 200, the window's middle with a 10% margin.
            const double columna = X1 + vw / 2 - 0.05 * sx / 1.1;
            const double Yc = Y1 + vh / 2 - 0.05 * sy / 1.1;
            FijaCentro(columna, altoMenosUno_ - Yc);
            DibujaPantalla();
        } else if (pulsa && derecho) {
            BorraElastica();
            banda_ = 0;
        }
        break;
    case ModoArrastre:
        if (pulsa && izquierdo) {
            // inicioX_ holds the starting factor and inicioY_ the screen row where the drag began.
            inicioX_ = factor_, inicioY_ = y;
            arrastre_ = true;
        } else if (suelta && izquierdo && arrastre_) {
            arrastre_ = false;
            const double d = inicioY_ - y;
            if (std::abs(d) > 2) {
                // Example: in a box 600 high, a drag 200 pixels up gives d = 200 and k = 2, so the
                // factor doubles; 200 pixels down halves it. Drags of two pixels or less change
                // nothing.
                const double k = 1 + 3 * std::abs(d) / h;
                factorAnterior_ = factor_;
                factor_ = d > 0 ? inicioX_ * k : inicioX_ / k;
                DibujaPantalla();
            }
        } else if (pulsa && derecho) {
            c_.MenuEncuadre();
        }
        break;
    case ModoCentro:
        if (pulsa && izquierdo) {
            PonerModoZoom(SinModo);
            // The factor set by ZoomCentro is drawn here, around the clicked point.
            FijaCentro(X, altoMenosUno_ - Y);
            DibujaPantalla();
        } else if (pulsa && derecho) {
            PonerModoZoom(SinModo);
            factorAnterior_ = factor_;
        }
        break;
    default:
        // With no mode set, a right click repeats the last command.
        if (pulsa && derecho) RepiteComando();
        break;
    }
}

// ---- Printing ----

int OrientacionImagen(double ancho, double alto) { return alto > ancho ? 1 : 2; }

PaginaImagen ColocaImagen(double ancho, double alto, int orientacion, double XMax, double YMax) {
    PaginaImagen p;
    // r is the image's height over width and q the page's. The image fills the tighter side: up to
    // 180 wide by 270 high in orientation 1, otherwise 270 wide by 180 high, and never beyond XMax
    // or YMax. Example: 1000 × 500 on a 297 × 210 page in orientation 2 gives r = 0.5 < 0.707, so
    // the image is 270 wide and 135 high.
    const double r = alto / ancho, q = YMax / XMax;
    if (r > q) {
        p.Alto = std::min(orientacion == 1 ? 270.0 : 180.0, YMax);
        p.Ancho = p.Alto / r;
    } else {
        p.Ancho = std::min(orientacion == 1 ? 180.0 : 270.0, XMax);
        p.Alto = r * p.Ancho;
    }
    // A margin of 10, cut so the image ends at the limit, and never below 0. Example: width 270 on
    // a limit of 297 keeps X0 = 10.
    auto origen = [](double tamaño, double limite) {
        double o = 10;
        if (tamaño + 10 > limite) o = limite - tamaño;
        return o < 0 ? 0.0 : o;
    };
    p.X0 = origen(p.Ancho, XMax);
    p.Y0 = origen(p.Alto, YMax);
    p.MarcaX = p.X0 + 5;
    // The mark sits 2.5 before the top origin, and at least at 0.5.
    p.MarcaY = p.Y0 - 2.5 < 0.5 ? 0.5 : p.Y0 - 2.5;
    return p;
}
