// clMath: point in polygon and an interior point for a label.
//
// Both tests take the polygon open or closed. An open polygon is closed on the
// fly (edge n - 1 to 0); the caller's list is only read.
#include <algorithm>
#include <cmath>

#include "core/geometria/clMath.h"
#include "core/geometria/clMath_interno.h"

using namespace clMathInterno;

void clMath::CreceTrabajo(std::int32_t n) {
    if (n >= CapacidadTrabajo) {
        CapacidadTrabajo = n + 250;
        PuntosTrabajo.assign(static_cast<std::size_t>(n) + 255, PuntoXY{});
        CrucesTrabajo.assign(static_cast<std::size_t>(CapacidadTrabajo) + 5, CruceRayo{});
    }
}

namespace {

// Which side the other end of an edge P-Q leaves to, when the crossing
// (x, y) falls exactly on one of its ends: 1 above the scan line, 2 not
// above; 0 when the crossing is not a vertex.
std::uint8_t LadoVertice(double x, double y, const PuntoXY& p, const PuntoXY& q) {
    const PuntoXY* otro;
    if (x == p.X && y == p.Y)
        otro = &q;
    else if (x == q.X && y == q.Y)
        otro = &p;
    else
        return 0;
    return otro->Y > y ? 1 : 2;
}

// Calls arista(p, q) for every edge of the ring of n points, closing it on the
// fly from the last point to the first when they differ.
template <class Punto, class F>
void RecorreAristas(std::int32_t n, Punto punto, F arista) {
    const PuntoXY primero = punto(0);
    const PuntoXY ultimo = punto(n - 1);
    const std::int32_t aristas = (primero.X != ultimo.X || primero.Y != ultimo.Y) ? n : n - 1;
    PuntoXY p = primero;
    for (std::int32_t i = 0; i < aristas; ++i) {
        const PuntoXY q = i + 1 < n ? punto(i + 1) : primero;
        arista(p, q);
        p = q;
    }
}

}  // namespace

template <class Punto>
bool clMath::DentroPoligono(double x, double y, std::int32_t n, Punto punto) {
    if (n < 2) return false;
    if (n == 2) {
        // A segment: inside means close to its midpoint.
        const PuntoXY a = punto(0), b = punto(1);
        double ang;
        const double d = DistanciaAzimut(ang, a.X, a.Y, b.X, b.Y);
        const double mx = a.X + std::cos(ang) * d * 0.5;
        const double my = a.Y + std::sin(ang) * d * 0.5;
        return Distancia(x, y, mx, my) <= 0.02;
    }
    CreceTrabajo(n);
    return DentroPorCruces(x, y, [&](auto arista) { RecorreAristas(n, punto, arista); });
}

template <class Aristas>
bool clMath::DentroPorCruces(double x, double y, Aristas aristas) {
    std::int32_t c = 0;
    aristas([&](const PuntoXY& p, const PuntoXY& q) {
        double xc = 0;
        bool cruza = false;
        if (p.Y == q.Y) {
            // Horizontal edge: never a crossing of its own.
        } else if (p.X == q.X) {
            xc = p.X;
            cruza = !(p.X > x) && PuntoEnSegmento(p.X, p.Y, q.X, q.Y, p.X, y);
        } else {
            xc = (q.X - p.X) * (y - p.Y) / (q.Y - p.Y) + p.X;
            cruza = !(xc > x) && PuntoEnSegmento(p.X, p.Y, q.X, q.Y, xc, y);
        }
        if (cruza) {
            CrucesTrabajo[c].Valor = xc;
            CrucesTrabajo[c].Marca = LadoVertice(xc, y, p, q);
            ++c;
        }
    });
    if (c == 0) return false;
    if (c == 1) return true;
    const auto inicio = CrucesTrabajo.begin();
    if (std::all_of(inicio, inicio + c, [](const CruceRayo& r) { return r.Marca == 0; })) return c % 2 == 1;
    // Ascending by X; equal values keep their order, as a pairwise exchange sort would.
    std::stable_sort(inicio, inicio + c, [](const CruceRayo& a, const CruceRayo& b) { return a.Valor < b.Valor; });
    // A vertex on the scan line is met twice, once per edge: it counts once when
    // its two edges leave to opposite sides and not at all when they touch.
    std::int32_t h = 0, j = 0;
    while (j < c) {
        if (j == c - 1) {
            ++h;
            break;
        }
        if (CrucesTrabajo[j].Marca == 0) {
            ++h;
            ++j;
        } else {
            if (CrucesTrabajo[j].Marca != CrucesTrabajo[j + 1].Marca) ++h;
            j += 2;
        }
    }
    return h % 2 == 1;
}


template <class Punto>
bool clMath::InteriorPoligono(double& x, double& y, std::int32_t n, Punto punto) {
    x = 0;
    y = 0;
    if (n < 2) return false;
    if (n == 2) {
        const PuntoXY a = punto(0), b = punto(1);
        if (a.X == b.X && a.Y == b.Y) {
            x = a.X;
            y = a.Y;
        } else {
            const double dx = b.X - a.X, dy = b.Y - a.Y;
            const double ang = Azimut(dx, dy);
            const double h = std::sqrt(dx * dx + dy * dy) * 0.5;
            x = a.X + std::cos(ang) * h;
            y = a.Y + std::sin(ang) * h;
        }
        return true;
    }
    CreceTrabajo(n);
    double minX = punto(0).X, maxX = minX;
    for (std::int32_t i = 1; i < n; ++i) {
        const double v = punto(i).X;
        minX = std::min(minX, v);
        maxX = std::max(maxX, v);
    }
    const double xm = minX + (maxX - minX) / 2;
    x = xm;
    // Crossings of the vertical line through the middle of the X range.
    std::int32_t j = 0;
    RecorreAristas(n, punto, [&](const PuntoXY& p, const PuntoXY& q) {
        if (p.X == q.X) return;
        const double yc = p.Y == q.Y ? p.Y : (q.Y - p.Y) * (xm - p.X) / (q.X - p.X) + p.Y;
        if (PuntoEnSegmento(p.X, p.Y, q.X, q.Y, xm, yc)) {
            CrucesTrabajo[j++].Valor = yc;
            y = yc;
        }
    });
    if (j < 2) return false;
    const auto inicio = CrucesTrabajo.begin();
    std::stable_sort(inicio, inicio + j, [](const CruceRayo& a, const CruceRayo& b) { return a.Valor > b.Valor; });
    // Halfway between the highest crossing and the next one below it.
    const double alto = CrucesTrabajo[0].Valor;
    for (std::int32_t M = 1; M < j; ++M) {
        const double v = CrucesTrabajo[M].Valor;
        if (v != alto) {
            y = v + (alto - v) / 2;
            return true;
        }
    }
    return false;
}

bool clMath::PuntoDentroPoligono(double x, double y, std::int32_t n, std::span<const PuntoXY> lista) {
    if (n < 2) return false;
    if (!Finito(x) || !Finito(y) || !ListaUtilizable(n, lista)) return false;
    return DentroPoligono(x, y, n, [&lista](std::int32_t i) { return lista[i]; });
}

std::int32_t PoligonoPreparado::Banda(double y) const {
    const double b = std::floor((y - Y0) / Alto);
    const double ultima = static_cast<double>(Inicio.size()) - 2;
    return static_cast<std::int32_t>(std::clamp(b, 0.0, ultima));
}

void clMath::PreparaPoligono(std::int32_t n, std::span<const PuntoXY> lista, PoligonoPreparado& p) const {
    p.N = n;
    p.Lista.assign(lista.begin(), lista.begin() + std::clamp<std::int64_t>(n, 0, std::ssize(lista)));
    p.Origen.clear();
    p.Destino.clear();
    p.Inicio.assign(2, 0);
    p.Indices.clear();
    p.Simple = n < 3 || !ListaUtilizable(n, lista);
    if (p.Simple) return;
    const std::span<const PuntoXY> l(p.Lista);
    RecorreAristas(n, [&l](std::int32_t i) { return l[i]; }, [&](const PuntoXY& a, const PuntoXY& b) {
        p.Origen.push_back(a);
        p.Destino.push_back(b);
    });
    double y0 = l[0].Y, y1 = l[0].Y;
    for (std::int32_t i = 0; i < n; ++i) {
        y0 = std::min(y0, l[i].Y);
        y1 = std::max(y1, l[i].Y);
    }
    const auto aristas = static_cast<std::int32_t>(p.Origen.size());
    const std::int32_t bandas = std::max<std::int32_t>(1, aristas);
    p.Y0 = y0;
    p.Alto = y1 > y0 ? (y1 - y0) / bandas : 1.0;
    if (!(p.Alto > 0) || !std::isfinite(p.Alto)) p.Alto = 1.0;
    p.Inicio.assign(static_cast<std::size_t>(bandas) + 1, 0);
    // Counted first, then filled in edge order, so each band lists its edges ascending.
    auto recorre = [&](auto f) {
        for (std::int32_t k = 0; k < aristas; ++k) {
            const std::int32_t b0 = p.Banda(std::min(p.Origen[k].Y, p.Destino[k].Y));
            const std::int32_t b1 = p.Banda(std::max(p.Origen[k].Y, p.Destino[k].Y));
            for (std::int32_t b = b0; b <= b1; ++b) f(b, k);
        }
    };
    recorre([&](std::int32_t b, std::int32_t) { ++p.Inicio[static_cast<std::size_t>(b) + 1]; });
    for (std::size_t b = 1; b < p.Inicio.size(); ++b) p.Inicio[b] += p.Inicio[b - 1];
    p.Indices.resize(static_cast<std::size_t>(p.Inicio.back()));
    std::vector<std::int32_t> lleno(p.Inicio.begin(), p.Inicio.end() - 1);
    recorre([&](std::int32_t b, std::int32_t k) { p.Indices[static_cast<std::size_t>(lleno[b]++)] = k; });
}

bool clMath::PuntoDentroPoligonoPreparado(double x, double y, const PoligonoPreparado& p) {
    if (p.Simple) return PuntoDentroPoligono(x, y, p.N, p.Lista);
    if (!Finito(x) || !Finito(y)) return false;
    CreceTrabajo(static_cast<std::int32_t>(p.Origen.size()));
    const std::int32_t b = p.Banda(y);
    const std::int32_t desde = p.Inicio[static_cast<std::size_t>(b)], hasta = p.Inicio[static_cast<std::size_t>(b) + 1];
    return DentroPorCruces(x, y, [&](auto arista) {
        for (std::int32_t i = desde; i < hasta; ++i) {
            const auto k = static_cast<std::size_t>(p.Indices[static_cast<std::size_t>(i)]);
            arista(p.Origen[k], p.Destino[k]);
        }
    });
}

bool clMath::PuntoDentroPoligonoL(std::int32_t x, std::int32_t y, std::int32_t n, std::span<const PuntoL> lista) {
    if (n <= 1) return false;
    if (!ListaUtilizable(n, lista)) return false;
    CreceTrabajo(n);
    for (std::int32_t i = 0; i < n; ++i) PuntosTrabajo[i] = {double(lista[i].X), double(lista[i].Y)};
    return DentroPoligono(x, y, n, [this](std::int32_t i) { return PuntosTrabajo[i]; });
}

bool clMath::PuntoDentroAristasL(std::int32_t x, std::int32_t y, std::span<const PuntoL> lista,
                                 std::span<const std::int32_t> aristas) {
    CreceTrabajo(static_cast<std::int32_t>(std::min<std::size_t>(aristas.size(), INT32_MAX)));
    return DentroPorCruces(x, y, [&](auto arista) {
        for (const std::int32_t i : aristas) {
            const PuntoL& p = lista[static_cast<std::size_t>(i)];
            const PuntoL& q = lista[static_cast<std::size_t>(i) + 1];
            arista(PuntoXY{double(p.X), double(p.Y)}, PuntoXY{double(q.X), double(q.Y)});
        }
    });
}

bool clMath::PuntoInteriorPoligono(double& x, double& y, std::int32_t n, std::span<const PuntoXY> lista) {
    if (n >= 2 && !ListaUtilizable(n, lista)) {
        x = 0;
        y = 0;
        return false;
    }
    return InteriorPoligono(x, y, n, [&lista](std::int32_t i) { return lista[i]; });
}

bool clMath::PuntoInteriorPoligonoL(std::int32_t& x, std::int32_t& y, std::int32_t n,
                                    std::span<const PuntoL> lista) {
    if (n <= 1) return false;
    if (!ListaUtilizable(n, lista)) return false;
    CreceTrabajo(n);
    for (std::int32_t i = 0; i < n; ++i) PuntosTrabajo[i] = {double(lista[i].X), double(lista[i].Y)};
    double dx, dy;
    const bool r = InteriorPoligono(dx, dy, n, [this](std::int32_t i) { return PuntosTrabajo[i]; });
    // Nearest integer, halves to the even neighbour; the values lie between
    // integer coordinates, so they fit.
    x = static_cast<std::int32_t>(std::nearbyint(dx));
    y = static_cast<std::int32_t>(std::nearbyint(dy));
    return r;
}
