// The styled-line engine shared by both pens: dashes with their phase carried
// along a polyline, half circles, figures along the line and the figures of
// each line style, in device units.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/base/ErrorSistema.h"
#include "core/plumas/PlumaModelo.h"

namespace {

// How TrazarEstilo treats each line style.
enum class Tratamiento { Continua, Trazos, PuntoRaya, Arcos, FigurasSolas, FigurasConLinea };

// Any type not listed draws as a plain line.
Tratamiento TratamientoDe(std::int32_t tipo) {
    switch (tipo) {
    case 1: return Tratamiento::Trazos;
    case 2: return Tratamiento::PuntoRaya;
    case 4: return Tratamiento::Arcos;
    case 3: case 11: case 12: case 13: case 21: case 22: case 23: case 24: case 25: case 45:
        return Tratamiento::FigurasSolas;
    default:
        if ((tipo >= 31 && tipo <= 44) || (tipo >= 46 && tipo <= 48)) return Tratamiento::FigurasConLinea;
        return Tratamiento::Continua;
    }
}

// The figures a line style draws at its figure points.
enum class Figura {
    Ninguna, Semicirculo, Punto, Circulo, Flecha, SemiFlecha, Cruz, Raya, Cuadrado, Rectangulo, Triangulo,
    Traviesa, TraviesaDoble, Copa, DosMarcas, Aspa, MarcaLarga, MarcaCorta, Barra, Barras, RayaMarca
};

}  // namespace

// The pattern restarts at phase 0, and mitad_, half the gap, becomes the half size of every
// figure. alternancia_ starts at 3 for type 24 and at 4 for type 25, so each style's first figure
// is a cross: 3 + 1 = 4 passes 2 and 4 + 1 = 5 passes 3.
void PlumaModelo::IniciaPatron() {
    fase_ = 0;
    mitad_ = EspacioDispositivo() / 2;
    mitadDiagonal_ = std::sqrt(2.0) * mitad_;
    alternancia_ = TipoLinea() == 24 ? 3 : (TipoLinea() == 25 ? 4 : 0);
}

bool PlumaModelo::EsTipoContinuo(std::int32_t tipo) { return TratamientoDe(tipo) == Tratamiento::Continua; }

// The vector is rewritten in polar form, so its length is kept and only its azimuth grows by
// angulo.
void PlumaModelo::GiraVector(double& x, double& y, double angulo) const {
    const double r = std::sqrt(x * x + y * y);
    const double b = mat_.Azimut(x, y) + angulo;
    x = r * std::cos(b);
    y = r * std::sin(b);
}

// (px, py) ends d along the way from the last drawn point toward (x, y).
void PlumaModelo::PuntoDistancia(double d, double x, double y, double& px, double& py) const {
    px = ultimoX_;
    py = ultimoY_;
    mat_.PuntoHacia(d, px, py, x, y);
}

// The chord is the diameter: from (0, 0) to (10, 0) the radius is 5 and the centre lies 5 along
// the chord, with the arc running from the chord's azimuth to half a turn past it.
void PlumaModelo::ArcoCuerda(double x1, double y1, double x2, double y2) {
    double alfa = 0;
    const double l = mat_.DistanciaAzimut(alfa, x1, y1, x2, y2);
    const double r = l / 2;
    const double cx = x1 + Redondea(r * std::cos(alfa));
    const double cy = y1 + Redondea(r * std::sin(alfa));
    const double inicio = mat_.NormalizaAngulo(alfa);
    const double fin = mat_.NormalizaAngulo(alfa + mat_.DosPi() / 2);
    Arco(cx, cy, r, inicio, fin, x1, y1, x2, y2);
}

// Five points on a radius of 0.75 r, at 0, 10.5, 8.5, 5 and 3 twelfths of a turn past angulo, are
// rounded and joined in a ring of half circles; the pen ends on the centre.
void PlumaModelo::CopaArbol(double x, double y, double r, double angulo) {
    const double rho = 0.75 * r;
    const double dosPi = mat_.DosPi();
    const double angulos[5] = {angulo, angulo + dosPi * 10.5 / 12, angulo + dosPi * 8.5 / 12,
                               angulo + dosPi * 5 / 12, angulo + dosPi * 3 / 12};
    double px[5], py[5];
    for (int i = 0; i < 5; ++i) {
        px[i] = Redondea(x + rho * std::cos(angulos[i]));
        py[i] = Redondea(y + rho * std::sin(angulos[i]));
    }
    MoverDirecto(px[0], py[0]);
    for (int i = 0; i < 5; ++i) ArcoCuerda(px[i], py[i], px[(i + 1) % 5], py[(i + 1) % 5]);
    MoverDirecto(x, y);
}

// s runs along angulo and t runs to its left.
void PlumaModelo::PuntoFigura(double s, double t, double x, double y, double angulo, double& px,
                              double& py) const {
    const double c = std::cos(angulo), sn = std::sin(angulo);
    px = x + s * c - t * sn;
    py = y + s * sn + t * c;
}

void PlumaModelo::FiguraLinea(double angulo, double x, double y) {
    // Figures use the symbol thickness, which is set back to the line thickness once the figure is
    // drawn.
    FijaGrosor(GrosorDispositivo(GrosorSimbolo()));
    const double h = mitad_;
    // Advances the alternation counter, refusing to pass the largest 32-bit value.
    auto siguiente = [this]() {
        if (alternancia_ == std::numeric_limits<std::int32_t>::max()) throw ErrorSistema(6, "Desbordamiento");
        return ++alternancia_;
    };
    Figura f = Figura::Ninguna;
    switch (TipoLinea()) {
    case 3: f = Figura::Semicirculo; break;
    case 11: f = Figura::Punto; break;
    case 12: case 33: f = Figura::Circulo; break;
    case 13: case 36: f = Figura::Flecha; break;
    case 21: f = Figura::Cruz; break;
    // Alternating styles pick by the counter's parity: here an odd count draws a cross and an even
    // one a dot.
    case 22: f = siguiente() % 2 ? Figura::Cruz : Figura::Punto; break;
    case 23: f = siguiente() % 2 ? Figura::Cruz : Figura::Raya; break;
    case 24:
        // The counter runs 1 and 2 for two dashes, then 3 draws a cross and restarts it.
        if (siguiente() <= 2) f = Figura::Raya;
        else alternancia_ = 0, f = Figura::Cruz;
        break;
    case 25:
        if (siguiente() <= 3) f = Figura::Raya;
        else alternancia_ = 0, f = Figura::Cruz;
        break;
    case 31: f = Figura::Cuadrado; break;
    case 32: f = Figura::Rectangulo; break;
    case 34: f = Figura::Triangulo; break;
    case 35: f = Figura::SemiFlecha; break;
    case 37: f = Figura::Traviesa; break;
    case 38: f = Figura::TraviesaDoble; break;
    case 39: f = Figura::Copa; break;
    case 40: f = Figura::DosMarcas; break;
    case 41: f = Figura::Aspa; break;
    case 42: alternancia_ = 0, f = Figura::MarcaLarga; break;
    case 43: f = Figura::Barra; break;
    case 44: f = Figura::Barras; break;
    case 45: f = Figura::RayaMarca; break;
    case 46: f = siguiente() % 2 ? Figura::Barra : Figura::Aspa; break;
    case 47: f = siguiente() % 2 ? Figura::Barras : Figura::Aspa; break;
    case 48: f = siguiente() % 2 ? Figura::MarcaCorta : Figura::MarcaLarga; break;
    default: break;
    }
    // Figure points: s along the direction of drawing, t to its left.
    auto mover = [&](double s, double t) {
        double px, py;
        PuntoFigura(s, t, x, y, angulo, px, py);
        MoverDirecto(px, py);
    };
    auto linea = [&](double s, double t) {
        double px, py;
        PuntoFigura(s, t, x, y, angulo, px, py);
        TrazarDirecto(px, py);
    };
    switch (f) {
    case Figura::Ninguna: break;
    case Figura::Semicirculo: {
        double x1, y1, x2, y2;
        PuntoFigura(-h, 0, x, y, angulo, x1, y1);
        PuntoFigura(h, 0, x, y, angulo, x2, y2);
        MoverDirecto(x1, y1);
        ArcoCuerda(x1, y1, x2, y2);
        break;
    }
    case Figura::Punto: MoverDirecto(x, y); PuntoTrazo(x, y); break;
    case Figura::Circulo: MoverDirecto(x, y); Circulo(x, y, h); break;
    // The first line starts at the figure point, where the pen already is, and runs back and to
    // the right; the second starts back and to the left and ends on the point.
    case Figura::Flecha: linea(-h, -h); mover(-h, h); linea(0, 0); break;
    case Figura::SemiFlecha: linea(-h, -h); break;
    case Figura::Cruz: mover(-h, 0); linea(h, 0); mover(0, h); linea(0, -h); break;
    case Figura::Raya: mover(-h, 0); linea(h, 0); break;
    case Figura::Cuadrado: mover(h, h); linea(-h, h); linea(-h, -h); linea(h, -h); linea(h, h); break;
    case Figura::Rectangulo:
        mover(-h, h / 2); linea(h, h / 2); linea(h, -h / 2); linea(-h, -h / 2); linea(-h, h / 2);
        break;
    case Figura::Triangulo: mover(h, h); linea(-h, h); linea(0, -h); linea(h, h); break;
    case Figura::Traviesa: mover(0, h); linea(0, -h); break;
    case Figura::TraviesaDoble: mover(-h / 2, h); linea(-h / 2, -h); mover(h / 2, h); linea(h / 2, -h); break;
    case Figura::Copa: MoverDirecto(x, y); CopaArbol(x, y, h, angulo); break;
    case Figura::DosMarcas: mover(-h, 0); linea(-h, -h); mover(0, 0); linea(0, -h); break;
    case Figura::Aspa: mover(h, h); linea(-h, -h); mover(-h, h); linea(h, -h); break;
    case Figura::MarcaLarga: linea(0, -h); break;
    case Figura::MarcaCorta: linea(0, -h / 2); break;
    case Figura::Barra: mover(-h, -h); linea(h, -h); break;
    case Figura::Barras: mover(-h, -h); linea(h, -h); mover(h, h); linea(-h, h); break;
    case Figura::RayaMarca: mover(-h, 0); linea(h, 0); mover(0, 0); linea(0, -h); break;
    }
    // The pen returns to the figure point so the line continues from there.
    FijaGrosor(GrosorLineaDispositivo());
    MoverDirecto(x, y);
}

// The end as given is kept because clipping may move it. Results 1 and 3 draw to it, 2 and 4 draw
// to the clipped end, 3 and 4 first move to the clipped start, and any other result draws nothing.
void PlumaModelo::TrazarRecortado(double x1, double y1, double x2, double y2) {
    const double xFin = x2, yFin = y2;
    switch (Mat().RecortaSegmento(x1, y1, x2, y2)) {
        case 1: TrazarEstilo(xFin, yFin, -1); break;
        case 2: TrazarEstilo(x2, y2, -1); break;
        case 3:
            TrazarEstilo(x1, y1, 0);
            TrazarEstilo(xFin, yFin, -1);
            break;
        case 4:
            TrazarEstilo(x1, y1, 0);
            TrazarEstilo(x2, y2, -1);
            break;
        default: break;
    }
}

// A mode other than -1 only moves, while -1 draws in the current style; both first take the point
// to device units and round it.
void PlumaModelo::TrazarEstilo(double x, double y, int modo) {
    double X = x, Y = y;
    PuntoDispositivo(X, Y);
    X = Redondea(X);
    Y = Redondea(Y);
    if (modo != -1) {
        AnotaMovimiento(X, Y);
        MoverDirecto(X, Y);
        return;
    }
    const double t = UmbralSalto();
    // A step under the threshold on both axes returns before anything is drawn or recorded, so the
    // next step starts from the same earlier end.
    if (std::fabs(X - ultimoX_) < t && std::fabs(Y - ultimoY_) < t) return;

    const Tratamiento tr = TratamientoDe(TipoLinea());
    const double d = TrazoDispositivo();
    const double g = EspacioDispositivo();
    double px, py;
    switch (tr) {
    case Tratamiento::Continua: TrazarDirecto(X, Y); break;
    case Tratamiento::Arcos: ArcoCuerda(ultimoX_, ultimoY_, X, Y); break;
    case Tratamiento::Trazos:
    case Tratamiento::PuntoRaya: {
        const bool conPunto = tr == Tratamiento::PuntoRaya;
        // Dash d, gap g and period p; fase_ is how far into the period the last step ended.
        const double p = d + g;
        const double l = mat_.Distancia(ultimoX_, ultimoY_, X, Y);
        const double a = l + fase_;
        // d = 6, g = 4, fase_ = 2 and l = 3 give a = 5, still inside the dash: the whole step is
        // drawn and fase_ becomes 5.
        if (a <= d) {
            TrazarDirecto(X, Y);
            fase_ = a;
            break;
        }
        if (fase_ < d) {
            PuntoDistancia(d - fase_, X, Y, px, py);
            TrazarDirecto(px, py);
        }
        // The step ends in the gap, and a phase of exactly p wraps to 0.
        if (a <= p) {
            MoverDirecto(X, Y);
            fase_ = a == p ? 0 : a;
            break;
        }
        // Dot-dash styles put a dot in the middle of the gap.
        if (conPunto) {
            PuntoDistancia(p - fase_ - g / 2, X, Y, px, py);
            PuntoTrazo(px, py);
        }
        // b is the distance to the next dash. With d = 6, g = 4, fase_ = 2 and l = 25, the pen
        // draws to 4, moves to 8, dashes to 14, moves to 18 and dashes to 24, then ends in the gap
        // with fase_ = 25 - 8 - 10 = 7.
        const double b = p - fase_;
        PuntoDistancia(b, X, Y, px, py);
        MoverDirecto(px, py);
        std::int64_t i = 1;
        double c = b + d;
        for (;;) {
            if (c >= l) {
                TrazarDirecto(X, Y);
                // When the step ends inside a dash, fase_ is the length past the start of the last
                // period begun.
                fase_ = l - b - static_cast<double>(i - 1) * p;
                break;
            }
            PuntoDistancia(c, X, Y, px, py);
            TrazarDirecto(px, py);
            if (c + g >= l) {
                MoverDirecto(X, Y);
                fase_ = l - b - static_cast<double>(i - 1) * p;
                if (fase_ >= p) fase_ = 0;
                break;
            }
            if (conPunto) {
                PuntoDistancia(c + g / 2, X, Y, px, py);
                PuntoTrazo(px, py);
            }
            PuntoDistancia(c + g, X, Y, px, py);
            MoverDirecto(px, py);
            ++i;
            c = b + static_cast<double>(i - 1) * p + d;
        }
        break;
    }
    case Tratamiento::FigurasSolas:
    case Tratamiento::FigurasConLinea: {
        // Between figures the pen draws only for styles with a line whose thickness reaches the
        // minimum; otherwise it just moves.
        const bool conLinea = tr == Tratamiento::FigurasConLinea && GrosorLinea() >= limites_.grosorLineaMin;
        auto avanza = [&](double qx, double qy) {
            if (conLinea) TrazarDirecto(qx, qy);
            else MoverDirecto(qx, qy);
        };
        // A step that ends within 4% of a full spacing still gets a figure at its end, and the
        // phase restarts.
        const double tope = 0.96 * d;
        double alfa = 0;
        const double l = mat_.DistanciaAzimut(alfa, ultimoX_, ultimoY_, X, Y);
        const double a = l + fase_;
        // d = 10, fase_ = 0 and l = 9.7 give a above 9.6, so a figure is drawn at the end.
        if (a <= d) {
            avanza(X, Y);
            if (a > tope) {
                FiguraLinea(alfa, X, Y);
                fase_ = 0;
            } else {
                fase_ = a;
            }
            break;
        }
        // The first figure falls d - fase_ along the step, and each later one d after the last.
        const double b = d - fase_;
        PuntoDistancia(b, X, Y, px, py);
        avanza(px, py);
        FiguraLinea(alfa, px, py);
        std::int64_t i = 1;
        double c = b + d;
        while (c < l) {
            PuntoDistancia(c, X, Y, px, py);
            avanza(px, py);
            FiguraLinea(alfa, px, py);
            ++i;
            c = b + static_cast<double>(i) * d;
        }
        avanza(X, Y);
        // The next figure would fall c - l past the end; when that is under 4% of d, it is drawn
        // at the end instead. For example, d = 10, fase_ = 0 and l = 29.7 give figures at 10 and
        // 20, then c = 30 and one at the end. Otherwise fase_ is the length since the last figure.
        if (l + d - tope > c) {
            FiguraLinea(alfa, X, Y);
            fase_ = 0;
        } else {
            fase_ = l - b - static_cast<double>(i - 1) * d;
        }
        break;
    }
    }
    // AnotaTrazo gets the end only after the style work, which measured every distance from the
    // previous end.
    AnotaTrazo(X, Y);
}
