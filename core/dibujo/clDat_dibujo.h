#pragma once
// Helpers shared by the screen drawing and the plot of the graphic document.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "core/base/defGeneral.h"

namespace dibujo_interno {

// Code type of a centroid drawn as a sketch reference (303 of centroid kind
// 1415): handled apart from the other labels.
inline constexpr std::int16_t TipoReferenciaCroquis = 3031;

// The complement within 24 bits: the highlight colour.
inline std::int32_t Complemento(std::int32_t color) { return ~color & 0xFFFFFF; }

// Flag bit of a code that a display mode (pantalla) or a plot selection
// tests; 0 when every code is shown.
inline std::int32_t BitModo(std::int32_t modo, bool pantalla) {
    switch (modo) {
        case 256:
            return 0x100;
        case 512:
            return 0x200;
        case 1024:
            return 0x400;
        case 2048:
            return 0x800;
        case 8192:
            return 0x2000;
        case 4096:
            return pantalla ? 0x1000 : 0;
        case 16384:
            return pantalla ? 0x4000 : 0;
        default:
            return 0;
    }
}

// Surface of a sketch reference stored as two integers: the first and the
// second written one after the other as nine-figure fields, over 1000.
inline double SuperficieCroquis(std::int32_t primero, std::int32_t segundo) {
    const std::string texto =
        defGeneral::FormatoNumeroFijo(primero, 9, 0) + defGeneral::FormatoNumeroFijo(segundo, 9, 0);
    char* fin = nullptr;
    const double v = std::strtod(texto.c_str(), &fin);
    return std::isfinite(v) ? v / 1000 : 0;
}

// The box of a sketch reference: W wide and H high, centred on (x, y) along
// the direction a and rising from it.
template <class Mover, class Trazar>
void CajaGirada(double x, double y, double W, double H, double a, Mover&& mover, Trazar&& trazar) {
    const double c = std::cos(a), s = std::sin(a);
    const double p1x = x - W / 2 * c, p1y = y - W / 2 * s;
    const double p2x = x + W / 2 * c, p2y = y + W / 2 * s;
    mover(p1x, p1y);
    trazar(p2x, p2y);
    trazar(p2x - H * s, p2y + H * c);
    trazar(p1x - H * s, p1y + H * c);
    trazar(p1x, p1y);
}

// Screen pen width in pixels for a code width: 1 up to 2, else Int(w / 3 + 1).
inline std::int16_t GrosorPantallaCodigo(std::int32_t grosor) {
    if (grosor <= 2) return 1;
    return static_cast<std::int16_t>(std::min(grosor / 3 + 1, 32767));
}

// Whether the numbers of an element are all finite.
// A number less itself is zero when it is finite and not a number when it is
// infinite or not a number. Each value is tested by itself, as it was just
// stored: reading two at once from a pair of separate stores stalls the
// processor, and one running sum makes every test wait for the last.
template <class E>
bool Finitos(const E& e) {
    const auto finito = [](double v) { return v - v == 0; };
    if (!(finito(e.x0) && finito(e.y0) && finito(e.z) && finito(e.angulo) && finito(e.anguloPluma) &&
          finito(e.tamaño) && finito(e.anchoCar) && finito(e.superficie) && finito(e.ax1) && finito(e.ay1) &&
          finito(e.ax2) && finito(e.ay2) && finito(e.acotDist) && finito(e.bxMin) && finito(e.byMin) &&
          finito(e.bxMax) && finito(e.byMax)))
        return false;
    for (const PuntoXY& q : e.puntos)
        if (!(finito(q.X) && finito(q.Y))) return false;
    return true;
}

// Text stroke width of the screen pen for its text height, and the
// highlight: one pixel wider at an angle, bold when horizontal.
template <class Pluma>
void GrosorTextoPantalla(Pluma& p, bool resaltado) {
    const double n = std::nearbyint(p.ConvAMM(p.AltoTexto()) * 10 / 20);
    double w = std::floor(n * p.Escala() * 266.6 / 800 + 0.1);
    if (!std::isfinite(w)) w = 0;
    w = std::clamp(w, -1e9, 1e9);
    p.FijaGrosorTexto(GrosorPantallaCodigo(static_cast<std::int32_t>(w)));
    if (resaltado) {
        if (p.AnguloTexto() != 0)
            p.FijaGrosorTexto(p.GrosorTexto() + 1);
        else
            p.FijaEstiloFuente(1);
    }
}

// The symbol and line style numbers of a code on either pen: a negative
// symbol is user symbol -n; a negative line style draws the line as a chain
// of symbol -n.
template <class Pluma>
void SimboloDeCodigo(Pluma& p, std::int16_t n) {
    if (n < 0) {
        p.FijaTipoSimbolo(-1);
        p.FijaTipoUsSimbolo(-static_cast<std::int32_t>(n));
    } else {
        p.FijaTipoSimbolo(n);
    }
}

template <class Pluma>
void TipoLineaDeCodigo(Pluma& p, std::int16_t t) {
    if (t < 0) {
        p.FijaTipoLinea(-1);
        p.FijaTipoSimbolo(-static_cast<std::int32_t>(t));
    } else {
        p.FijaTipoLinea(t);
    }
}

}  // namespace dibujo_interno

namespace dibujo_interno {

// The plain values of an element as the drawing and the plot see it (see
// clDat::EltoPantalla): set back to their defaults in one copy.
struct ValoresEltoPantalla {
    std::int16_t tipo = 0;
    RegCodigo* codigo = nullptr;
    double x0 = 0, y0 = 0, z = 0;
    double angulo = 0;       // direction of offsets computed in world units
    double anguloPluma = 0;  // angle handed to the pen
    double tamaño = 0;       // symbol or image width, text height (world units)
    double anchoCar = 0;     // character width (world units)
    bool conRotulo = true;   // the label index is valid
    double superficie = 0;   // sketch-reference surface
    bool conImagen = false;
    double ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0, acotDist = 0;
    double bxMin = 0, byMin = 0, bxMax = 0, byMax = 0;
    double anchoCuadro = 0;  // image square for the walker's visibility test
    bool resaltado = false;
    bool recorrido = false;  // drawn by the walker, whose own rules apply
    std::int32_t indice = -1;  // element record (walkers)
    std::int16_t fuente = 0; // the default font
    // Pen window.
    double vxMin = 0, vyMin = 0, vxMax = 0, vyMax = 0;
};

// The defaults above, kept in one place: a new element's values are copied
// from them. Built in place each time, they are cleared by a string
// instruction that holds up every read of them that follows.
extern const ValoresEltoPantalla ValoresEltoPantallaIniciales;
// clDat::EltoPantalla::Reinicia sets each of these fields by name: a new one
// goes there too.
static_assert(sizeof(ValoresEltoPantalla) == 224);

}  // namespace dibujo_interno

// One element as the drawing and the plot see it: positions in world units
// (transformed when the display transformation is on), sizes already turned
// into world lengths, angles in radians.
struct clDat::EltoPantalla : dibujo_interno::ValoresEltoPantalla {
    // The code's name and the label, read where they are kept (the code and
    // text tables, or the element drawn alone), which the drawing leaves alone.
    std::string_view nombreCodigo;
    std::string_view rotulo;
    std::string rutaImagen;  // empty: the square symbol stands for the picture
    std::vector<PuntoXY> puntos;

    // Back to a new element's values, keeping the buffers.
    void Reinicia() {
        // Field by field: a copy of the whole block is made a string
        // instruction, which holds up every read of the values that follows.
        const dibujo_interno::ValoresEltoPantalla& v = dibujo_interno::ValoresEltoPantallaIniciales;
        tipo = v.tipo, codigo = v.codigo;
        x0 = v.x0, y0 = v.y0, z = v.z, angulo = v.angulo, anguloPluma = v.anguloPluma;
        tamaño = v.tamaño, anchoCar = v.anchoCar, conRotulo = v.conRotulo, superficie = v.superficie;
        conImagen = v.conImagen;
        ax1 = v.ax1, ay1 = v.ay1, ax2 = v.ax2, ay2 = v.ay2, acotDist = v.acotDist;
        bxMin = v.bxMin, byMin = v.byMin, bxMax = v.bxMax, byMax = v.byMax, anchoCuadro = v.anchoCuadro;
        resaltado = v.resaltado, recorrido = v.recorrido, indice = v.indice, fuente = v.fuente;
        vxMin = v.vxMin, vyMin = v.vyMin, vxMax = v.vxMax, vyMax = v.vyMax;
        nombreCodigo = {};
        rotulo = {};
        rutaImagen.clear();
        puntos.clear();
    }

    bool PuntoVisible(double x, double y) const { return x >= vxMin && x <= vxMax && y >= vyMin && y <= vyMax; }
    bool CajaVisible(double x1, double y1, double x2, double y2) const {
        return x2 >= vxMin && x1 <= vxMax && y2 >= vyMin && y1 <= vyMax;
    }
};
