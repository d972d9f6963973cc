/*
 * Maps a value in a range to a bar position from 0 to 1000, answering -1 whenever the bar need not
 * be redrawn.
 */
#include "core/calculo/BarraCalculo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void BarraCalculo::Inicio(double a, double b) {
    min_ = std::min(a, b);
    max_ = std::max(a, b);
    if (max_ == min_) max_ = min_ + 0.001;
    ultimo_ = 0;
    activa_ = true;
}

int BarraCalculo::Valor(double v) {
    if (!activa_) return -1;
    if (v == Llena) return ultimo_ = 1000;
    double r = (v - min_) * 1000 / (max_ - min_);
    // A value that is no number shows the start of the bar.
    r = std::isnan(r) ? 0.0 : std::clamp(r, 0.0, 1000.0);
    const int d = static_cast<int>(std::nearbyint(r));
    // Positions 0, 999 and 1000 are always returned, so the bar reaches its ends. Any other
    // position is returned only when it moved more than umbral_ from the last one drawn.
    if (std::abs(d - ultimo_) <= umbral_ && d >= 1 && d <= 998) return -1;
    return ultimo_ = d;
}
