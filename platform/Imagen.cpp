/*
 * Keeps the installed picture loader, falling back to one that loads nothing, and converts pixel
 * counts to HIMETRIC.
 */
#include "platform/Imagen.h"

#include <cmath>

namespace {
class CargadorVacio : public CargadorImagenes {
public:
    PtrImagen Carga(const std::string&) override { return nullptr; }
};
CargadorVacio g_vacio;
CargadorImagenes* g_cargador = nullptr;
}  // namespace

std::int32_t PixelesAHimetric(int pixeles, double ppp) {
    // A resolution of zero or below, NaN or infinity counts as 96 dpi, so 96 pixels give 96 × 2540
    // / 96 = 2540.
    if (!(ppp > 0) || !std::isfinite(ppp)) ppp = 96.0;
    const double v = std::round(pixeles * 2540.0 / ppp);
    if (v > 2147483647.0) return 2147483647;
    if (v < 0) return 0;
    return static_cast<std::int32_t>(v);
}

CargadorImagenes& cargadorImagenes() { return g_cargador ? *g_cargador : g_vacio; }
void InstalaCargadorImagenes(CargadorImagenes* c) { g_cargador = c; }
