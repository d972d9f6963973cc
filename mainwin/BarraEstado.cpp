/*
 * Holds the status area's arithmetic and texts. EstadoProgreso turns positions in a caller's range
 * into per-mille bar values, answering only once Inicio has run and until Final; the other
 * functions are stateless formatters and layout helpers for the coordinate panels, tiled child
 * windows and the progress strip.
 */
#include "mainwin/BarraEstado.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/base/CoordenadaIndefinida.h"
#include "platform/Sistema.h"

void EstadoProgreso::Inicio(double minimo, double maximo) {
    if (maximo > minimo) {
        inferior_ = minimo, superior_ = maximo;
    } else {
        inferior_ = maximo, superior_ = minimo;
    }
    if (inferior_ == superior_) superior_ = inferior_ + 0.001;
    ultimo_ = 0;
    enMarcha_ = true;
}

std::optional<std::int16_t> EstadoProgreso::Valor(double valor) {
    if (!enMarcha_) return std::nullopt;
    // Example: range 0 to 200 and value 50 give 250; a NaN fails p >= 0 and becomes 0.
    double p = (valor - inferior_) * 1000.0 / (superior_ - inferior_);
    if (!(p >= 0)) p = 0;
    if (p > 1000) p = 1000;
    const auto q = static_cast<std::int16_t>(std::nearbyint(p));  // halves to even
    // Example: after 240, a new 250 returns nothing and 256 is written. As Inicio resets ultimo_
    // to 0, positions 1 to 15 are not written straight after it.
    if (std::abs(q - ultimo_) > 15 || q < 1 || q > 998) {
        ultimo_ = q;
        return q;
    }
    return std::nullopt;
}

std::string MensajeDefecto(bool modoVisualizacion, const std::string& tituloAplicacion,
                           const std::string& nombreFamilia) {
    if (!modoVisualizacion) return "Modo Dibujo/Edición.";
    return tituloAplicacion + ", digitalización y mantenimiento cartográfico del sistema " + nombreFamilia + ".";
}

namespace {

std::string Formato3(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.3f", v);
    std::string s = b;
    // A value such as -0.0004 prints as -0.000 and is shown as zero instead.
    if (s == "-0.000") s = "0.000";
    const std::string sep = sistema().SeparadorDecimalRegional();
    if (const auto i = s.find('.'); i != std::string::npos && sep != ".") s.replace(i, 1, sep);
    return s;
}

}  // namespace

void TextoCoordenadas(double xc, double yc, double zc, double dc, std::string& panel2, std::string& panel3) {
    panel2 = Formato3(xc) + "  " + Formato3(yc);
    if (zc != CoordenadaIndefinida) panel2 += "  " + Formato3(zc);
    panel3 = dc == CoordenadaIndefinida ? "" : Formato3(dc);
}

std::vector<Rectangulo> Mosaico(int n, int ancho, int alto, bool vertical) {
    std::vector<Rectangulo> r;
    if (n <= 0) return r;
    int hecho = 0;
    const int total = vertical ? ancho : alto;
    for (int i = 0; i < n; ++i) {
        // Each tile gets an even share of what is left: 3 tiles over 100 give 33, 33 and 34.
        const int parte = (total - hecho) / (n - i);
        r.push_back(vertical ? Rectangulo{hecho, 0, parte, alto} : Rectangulo{0, hecho, ancho, parte});
        hecho += parte;
    }
    return r;
}

TiraProgreso ColocaTiraProgreso(int anchoInterior, int anchoBarra) {
    TiraProgreso t;
    // Example: inner width 5000 and bar 1500 give a bar left of 3290 and a label width of 3090.
    t.IzquierdaBarra = std::max(1000, anchoInterior - anchoBarra - 210);
    t.AnchoEtiqueta = std::max(1000, t.IzquierdaBarra - 200);
    return t;
}
