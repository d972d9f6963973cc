// clSpf: the polygon helpers (loading, measuring, comparing) and the screening
// of arcs that cannot bound a polygon or repeat another arc.
#include <algorithm>
#include <cmath>

#include "analysis/clSpf.h"
#include "core/base/ErrorSistema.h"

const PuntoSpf* clSpf::PuntosDePoligono(std::int32_t n) const {
    if (n < 1 || n > NPoligonos) LanzaError(50510, "Polígono fuera de rango");
    const std::int32_t k = Poligonos[n].NumPuntos, f = Poligonos[n].PrimerPunto;
    if (std::int64_t(f) + k - 1 > NPuntosPoligonos || k < 2 || k > CapPuntosTrabajo || f < 1)
        LanzaError(50511, "Punto de polígono fuera de rango");
    return PuntosPoligonos.data() + f;
}

void clSpf::CargarPoligono(std::int32_t n) {
    const PuntoSpf* p = PuntosDePoligono(n);
    NPuntosTrabajo = Poligonos[n].NumPuntos;
    std::copy(p, p + NPuntosTrabajo, PuntosTrabajo.begin());
}

void clSpf::MedirPoligono(PoligonoSpf& pol) {
    const std::int32_t n = NPuntosTrabajo;
    pol.Superficie = 0;
    pol.Perimetro = 0;
    pol.XMin = pol.XMax = PuntosTrabajo[0].X;
    pol.YMin = pol.YMax = PuntosTrabajo[0].Y;
    PuntosTrabajo[n] = PuntosTrabajo[0];
    double s = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        const PuntoSpf a = PuntosTrabajo[i - 1], b = PuntosTrabajo[i];
        std::int32_t suma, dif;
        // Sum and difference are 32-bit values, as the stored tables keep them.
        if (__builtin_add_overflow(a.Y, b.Y, &suma) || __builtin_sub_overflow(b.X, a.X, &dif)) LanzaDesbordamiento();
        s += double(suma) * double(dif);
    }
    s /= 2;
    pol.Superficie = s < 0 ? -s : s;
    double per = 0;
    for (std::int32_t i = 1; i <= n - 1; ++i) {
        const PuntoSpf a = PuntosTrabajo[i - 1], b = PuntosTrabajo[i];
        pol.XMin = std::min(pol.XMin, b.X);
        pol.XMax = std::max(pol.XMax, b.X);
        pol.YMin = std::min(pol.YMin, b.Y);
        pol.YMax = std::max(pol.YMax, b.Y);
        const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
        per += std::sqrt(dx * dx + dy * dy);
    }
    pol.Perimetro = per;
}

std::int16_t clSpf::CompararValores(double a, double b) const {
    if (a - b < -1.51) return -1;
    if (a - b > 1.51) return 1;
    return 0;
}

void clSpf::ComprobarGeometriaRepetida() {
    const std::int32_t n = Tramos[0].PrimerPunto;
    NErrores = Errores[0].X;
    Redim(PuntosComparar, std::int64_t(CapPuntosElemento) + 4);
    BarInicio("Geometría Repetida", 0, n);
    Paso = CalculaPaso(n);
    // The arcs stay where they are until the end; an arc set aside only has
    // its point count here put to 0.
    std::vector<std::int32_t> cuenta(static_cast<std::size_t>(n) + 1, 0);
    for (std::int32_t j = 1; j <= n; ++j) {
        Progreso(j, j);
        const TramoSpf& t = Tramos[j];
        std::int32_t& c = cuenta[j];
        c = t.NumPuntos;
        if (c < 1) {
            c = 0;
        } else if (c == 1) {
            AñadeError(DefectoSpf::Extremo, t.X[0], t.Y[0]);
            c = 0;
        } else if (c == 2 && t.X[0] == t.X[1] && t.Y[0] == t.Y[1]) {
            AñadeError(DefectoSpf::NoUsado, t.X[0], t.Y[0]);
            c = 0;
        }
    }
    BarInicio("Geometría Repetida", 0, n - 1);
    // Copies of one arc (same points, in either direction) are grouped by
    // sorting each arc's points in the direction that reads smaller; the
    // lowest row of each group stays and the others are reported in the
    // order of the pairwise search.
    auto puntos = [&](std::int32_t a) -> const PuntoSpf* {
        const TramoSpf& t = Tramos[a];
        if (std::int64_t(t.PrimerPunto) + cuenta[a] - 1 > NPuntos || cuenta[a] > CapPuntosElemento ||
            t.PrimerPunto < 1)
            LanzaError(50514, "Punto fuera de rango");
        return Puntos.data() + t.PrimerPunto;
    };
    std::vector<std::int32_t> arcos;
    std::vector<std::uint8_t> invertido(static_cast<std::size_t>(n) + 1, 0);
    for (std::int32_t a = 1; a <= n; ++a) {
        const std::int32_t p = cuenta[a];
        if (p <= 1) continue;
        const PuntoSpf* q = puntos(a);
        for (std::int32_t i = 0; i < p; ++i) {
            const PuntoSpf u = q[i], v = q[p - 1 - i];
            if (u.X != v.X || u.Y != v.Y) {
                invertido[a] = (v.X < u.X || (v.X == u.X && v.Y < u.Y));
                break;
            }
        }
        arcos.push_back(a);
    }
    auto compara = [&](std::int32_t a, std::int32_t b) -> int {
        const std::int32_t pa = cuenta[a], pb = cuenta[b];
        if (pa != pb) return pa < pb ? -1 : 1;
        const PuntoSpf* qa = Puntos.data() + Tramos[a].PrimerPunto;
        const PuntoSpf* qb = Puntos.data() + Tramos[b].PrimerPunto;
        for (std::int32_t i = 0; i < pa; ++i) {
            const PuntoSpf u = qa[invertido[a] ? pa - 1 - i : i], v = qb[invertido[b] ? pb - 1 - i : i];
            if (u.X != v.X) return u.X < v.X ? -1 : 1;
            if (u.Y != v.Y) return u.Y < v.Y ? -1 : 1;
        }
        return 0;
    };
    // A hash of each arc's points in the direction that reads smaller puts
    // copies side by side; equal hashes are then compared point by point.
    struct Huella {
        std::uint64_t h;
        std::int32_t a;
    };
    std::vector<Huella> huellas;
    huellas.reserve(arcos.size());
    for (const std::int32_t a : arcos) {
        const std::int32_t p = cuenta[a];
        const PuntoSpf* q = Puntos.data() + Tramos[a].PrimerPunto;
        std::uint64_t h = 0xcbf29ce484222325ull ^ std::uint64_t(p);
        for (std::int32_t i = 0; i < p; ++i) {
            const PuntoSpf u = q[invertido[a] ? p - 1 - i : i];
            h = (h ^ (std::uint64_t(std::uint32_t(u.X)) << 32 | std::uint32_t(u.Y))) * 0x100000001b3ull;
            h ^= h >> 29;
        }
        huellas.push_back({h, a});
    }
    std::sort(huellas.begin(), huellas.end(),
              [](const Huella& u, const Huella& v) { return u.h != v.h ? u.h < v.h : u.a < v.a; });
    // Groups of equal hash, sorted by their points (collisions apart), each
    // group ended by -1.
    arcos.clear();
    for (std::size_t r = 0; r < huellas.size();) {
        std::size_t s = r + 1;
        while (s < huellas.size() && huellas[s].h == huellas[r].h) ++s;
        if (s - r > 1) {
            std::vector<std::int32_t> grupo;
            for (std::size_t q = r; q < s; ++q) grupo.push_back(huellas[q].a);
            std::sort(grupo.begin(), grupo.end(), [&](std::int32_t a, std::int32_t b) {
                const int c = compara(a, b);
                return c != 0 ? c < 0 : a < b;
            });
            arcos.insert(arcos.end(), grupo.begin(), grupo.end());
            arcos.push_back(-1);
        }
        r = s;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> repetidos;  // (kept arc, repeat)
    for (std::size_t r = 0; r < arcos.size();) {
        if (arcos[r] < 0) {
            ++r;
            continue;
        }
        std::size_t s = r + 1;
        while (s < arcos.size() && arcos[s] >= 0 && compara(arcos[r], arcos[s]) == 0) ++s;
        for (std::size_t q = r + 1; q < s; ++q) repetidos.push_back({arcos[r], arcos[q]});
        r = s;
    }
    std::sort(repetidos.begin(), repetidos.end());
    for (std::int32_t k = 1; k <= n - 1; ++k) Progreso(k, k);
    for (const auto& [k, m] : repetidos) {
        const std::int32_t p = cuenta[m];
        std::int32_t r = static_cast<std::int32_t>(std::nearbyint(p / 2.0));
        if (r > p - 1 || r < 0) r = 0;
        const PuntoSpf pt = Puntos[Tramos[m].PrimerPunto + r];
        AñadeError(DefectoSpf::Repetido, pt.X, pt.Y);
        cuenta[m] = 0;
    }
    Errores[0].X = NErrores;
    // The arcs kept close up in their order.
    NTramos = 0;
    for (std::int32_t l = 1; l <= n; ++l)
        if (cuenta[l] > 1 && ++NTramos != l) Tramos[NTramos] = Tramos[l];
    Tramos[0].PrimerPunto = NTramos;
    Redim(PuntosComparar, 4);
}
