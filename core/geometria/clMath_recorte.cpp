// clMath: clipping segments to an axis-parallel window, and segments and whole
// lines to a quadrilateral (a sheet that may lie turned or skewed).
#include <algorithm>
#include <cmath>

#include "core/geometria/clMath.h"
#include "core/geometria/clMath_interno.h"

using namespace clMathInterno;

// ---------------------------------------------------------------- window

void clMath::FijaVentanaRecorte(double x1, double y1, double x2, double y2) {
    // The corners may come in any order: min and max rebuild a well-formed window, so (10,5) and
    // (2,8) give X from 2 to 10 and Y from 5 to 8.
    VentanaXMin = std::min(x1, x2);
    VentanaXMax = std::max(x1, x2);
    VentanaYMin = std::min(y1, y2);
    VentanaYMax = std::max(y1, y2);
}


// Reads the segment from SegmentoPrueba and writes its crossing with the vertical x into
// CortePrueba even when it then rejects it. A vertical segment never reports a crossing here.
bool clMath::CorteVertical(double x) {
    const auto [x1, y1, x2, y2] = SegmentoPrueba;
    if (x2 == x1) return false;
    // A horizontal segment keeps its own y. Otherwise the crossing is interpolated: (0,0)-(4,2) at
    // x = 2 gives y = 1.
    const double y = y2 == y1 ? y1 : y1 + (x - x1) * (y2 - y1) / (x2 - x1);
    CortePrueba = {x, y};
    // The window's corners are left out: strict range.
    if (!(VentanaYMin < y && y < VentanaYMax)) return false;
    return PuntoEnSegmento(x1, y1, x2, y2, x, y);
}

bool clMath::CorteHorizontal(double y) {
    const auto [x1, y1, x2, y2] = SegmentoPrueba;
    if (y2 == y1) return false;
    double x;
    if (x2 == x1) {
        x = x2;
    } else {
        const double m = (y2 - y1) / (x2 - x1);
        // Walks the inverse slope from the first end: for (0,0)-(4,2) and y = 1, m = 0.5 and x =
        // 2.
        x = x1 + (y - y1) / m;
    }
    CortePrueba = {x, y};
    if (!(VentanaXMin < x && x < VentanaXMax)) return false;
    return PuntoEnSegmento(x1, y1, x2, y2, x, y);
}

// Codes: 1 keeps both ends; 2 and 3 move the outside end onto the window edge (second end or first
// end); 4 replaces both ends of a segment lying outside at both ends; 0 keeps nothing.
std::int16_t clMath::RecortaSegmento(double& x1, double& y1, double& x2, double& y2) {
    const bool dentro1 = PuntoEnVentana(x1, y1);
    const bool dentro2 = PuntoEnVentana(x2, y2);
    if (dentro1 && dentro2) return 1;
    SegmentoPrueba = {x1, y1, x2, y2};

    if (dentro1 || dentro2) {
        // The || chain stops at the first edge that reports a crossing (top, bottom, right, left),
        // so CortePrueba still holds that crossing when it is read below.
        const bool corte = CorteHorizontal(VentanaYMax) || CorteHorizontal(VentanaYMin) ||
                           CorteVertical(VentanaXMax) || CorteVertical(VentanaXMin);
        if (!corte) return 0;
        if (dentro1) {
            x2 = CortePrueba[0];
            y2 = CortePrueba[1];
            return 2;
        }
        x1 = CortePrueba[0];
        y1 = CortePrueba[1];
        return 3;
    }

    // Both ends outside: the first crossing found becomes the start, then a
    // second one among the edges not yet tried.
    const double ox = x1, oy = y1;
    // Each branch tries only the edges after the one that matched, because the earlier edges
    // already failed. The left edge has no branch of its own, so a crossing found only there gives
    // 0.
    bool segundo = false;
    if (CorteHorizontal(VentanaYMax)) {
        x1 = CortePrueba[0], y1 = CortePrueba[1];
        segundo = CorteHorizontal(VentanaYMin) || CorteVertical(VentanaXMax) || CorteVertical(VentanaXMin);
    } else if (CorteHorizontal(VentanaYMin)) {
        x1 = CortePrueba[0], y1 = CortePrueba[1];
        segundo = CorteVertical(VentanaXMax) || CorteVertical(VentanaXMin);
    } else if (CorteVertical(VentanaXMax)) {
        x1 = CortePrueba[0], y1 = CortePrueba[1];
        segundo = CorteVertical(VentanaXMin);
    }
    if (!segundo) return 0;
    x2 = CortePrueba[0];
    y2 = CortePrueba[1];
    // Restores the direction of travel. For example, (-5,5)-(15,5) in a 0..10 window finds (10,5)
    // first and then (0,5); being farther from (-5,5), (10,5) becomes the second end.
    if (Distancia(ox, oy, x1, y1) > Distancia(ox, oy, x2, y2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    return 4;
}

// ---------------------------------------------------------------- quadrilateral

bool clMath::FijaCuadrilatero(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                              double y4) {
    // Corners: 1 lower left, 2 upper left, 3 upper right, 4 lower right.
    if (!(std::max(x1, x2) < std::min(x3, x4) && std::max(y1, y4) < std::min(y2, y3))) return false;
    // The guard requires both left corners to lie strictly left of both right corners, and both
    // bottom corners strictly below both top corners. The outer box encloses every corner. The
    // inner box lies right of the left edge, above the bottom edge and so on, which gives
    // PuntoEnCuadrilatero a quick accept and a quick reject.
    CajaExterior = {std::min(x1, x2), std::min(y1, y4), std::max(x3, x4), std::max(y2, y3)};
    CajaInterior = {std::max(x1, x2), std::max(y1, y4), std::min(x3, x4), std::min(y2, y3)};
    // Corner 1 is repeated as a fifth point, so edge e runs from corner e to corner e+1 and the
    // polygon test gets a closed ring.
    EsquinasCuadrilatero = {PuntoXY{x1, y1}, PuntoXY{x2, y2}, PuntoXY{x3, y3}, PuntoXY{x4, y4}, PuntoXY{x1, y1}};
    NumRecorte = 0;
    // Resets the clipping store: 64 slots against a capacity of 61, the same three-slot margin
    // AñadeRecorte keeps when it grows.
    CapacidadRecorte = 61;
    PuntosRecorte.assign(64, PuntoXYZ{});
    MarcasRecorte.assign(64, false);
    TramoActual = 0;
    ToleranciaRecorte = 0.0001;
    return true;
}

bool clMath::PuntoEnCuadrilatero(double x, double y) {
    const auto [ixmin, iymin, ixmax, iymax] = CajaInterior;
    if (ixmin <= x && x <= ixmax && iymin <= y && y <= iymax) return true;
    const auto [exmin, eymin, exmax, eymax] = CajaExterior;
    if (!(exmin <= x && x <= exmax && eymin <= y && y <= eymax)) return false;
    return PuntoDentroPoligono(x, y, 5, EsquinasCuadrilatero);
}

void clMath::CortesCuadrilatero() {
    NumCortes = 0;
    // Builds a line that the point (x1,y1) satisfies as A·x + B·y = C: slope form when the line is
    // not vertical, x = x1 when it is.
    auto recta = [](double x1, double y1, double x2, double y2, double& A, double& B, double& C) {
        if (x2 != x1) {
            const double m = (y2 - y1) / (x2 - x1);
            A = m, B = -1, C = m * x1 - y1;
        } else {
            A = 1, B = 0, C = x1;
        }
    };
    const auto [x1, y1, x2, y2] = SegmentoCuadrilatero;
    double A, B, C;
    recta(x1, y1, x2, y2, A, B, C);
    // A crossing counts only when it lies on both the segment and the edge.
    for (int e = 0; e < 4; ++e) {
        const PuntoXY& p = EsquinasCuadrilatero[e];
        const PuntoXY& q = EsquinasCuadrilatero[e + 1];
        double A2, B2, C2, x, y;
        recta(p.X, p.Y, q.X, q.Y, A2, B2, C2);
        if (CorteRectas(A, B, C, A2, B2, C2, x, y) && PuntoEnSegmento(x1, y1, x2, y2, x, y) &&
            PuntoEnSegmento(p.X, p.Y, q.X, q.Y, x, y))
            Cortes[NumCortes++] = {x, y};
    }
    // The pass keeps the earlier point of each pair closer than 0.0001 and compacts in order, so
    // three hits with one repeated corner become two.
    if (NumCortes > 1) {
        // A crossing through a corner is found on both of its edges: keep one.
        std::array<bool, 6> guarda{};
        guarda.fill(true);
        for (int j = 0; j < NumCortes; ++j) {
            if (!guarda[j]) continue;
            for (int k = j + 1; k < NumCortes; ++k)
                if (guarda[k] && Distancia(Cortes[j].X, Cortes[j].Y, Cortes[k].X, Cortes[k].Y) < 0.0001)
                    guarda[k] = false;
        }
        int n = 0;
        for (int j = 0; j < NumCortes; ++j)
            if (guarda[j]) Cortes[n++] = Cortes[j];
        NumCortes = n;
    }
}

// Uses the same return codes as RecortaSegmento. lado records which end is inside: 2 for the first
// end, 3 for the second, 0 for neither.
std::int16_t clMath::RecortaSegmentoCuadrilatero(double& x1, double& y1, double& x2, double& y2) {
    const bool dentro1 = PuntoEnCuadrilatero(x1, y1);
    const bool dentro2 = PuntoEnCuadrilatero(x2, y2);
    if (dentro1 && dentro2) return 1;
    SegmentoCuadrilatero = {x1, y1, x2, y2};
    const int lado = dentro1 ? 2 : (dentro2 ? 3 : 0);
    CortesCuadrilatero();
    if (lado != 0 && NumCortes == 1) {
        if (lado == 2) {
            x2 = Cortes[0].X, y2 = Cortes[0].Y;
            return 2;
        }
        x1 = Cortes[0].X, y1 = Cortes[0].Y;
        return 3;
    }
    if (lado != 0 && NumCortes == 0) {
        // One end on the boundary, the crossing lost to rounding: decide by the middle.
        double ang;
        // Steps half the length along the azimuth from the first end. A midpoint inside keeps the
        // whole segment. If the midpoint is outside and only the second end is inside, the segment
        // shrinks onto that end. If only the first end is inside, the code falls through and
        // returns 0.
        const double d = DistanciaAzimut(ang, x1, y1, x2, y2);
        const double mx = x1 + std::cos(ang) * d * 0.5;
        const double my = y1 + std::sin(ang) * d * 0.5;
        if (PuntoEnCuadrilatero(mx, my)) return 1;
        if (!dentro1 && dentro2) {
            x1 = x2, y1 = y2;
            return 1;
        }
    }
    // Two distinct crossings give the piece between them, whichever ends were judged inside,
    // ordered from the original first end.
    if (NumCortes == 2) {
        const double ox = x1, oy = y1;
        x1 = Cortes[0].X, y1 = Cortes[0].Y;
        x2 = Cortes[1].X, y2 = Cortes[1].Y;
        if (Distancia(ox, oy, x1, y1) > Distancia(ox, oy, x2, y2)) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        return 4;
    }
    return 0;
}

// Writes into the slot first and grows afterwards, so a slot must already exist at NumRecorte. On
// reaching capacity 61, the capacity becomes 125 and the vectors hold 128.
void clMath::AñadeRecorte(const PuntoXYZ& p, bool dentro) {
    PuntosRecorte[NumRecorte] = p;
    MarcasRecorte[NumRecorte] = dentro;
    ++NumRecorte;
    if (NumRecorte >= CapacidadRecorte) {
        CapacidadRecorte = NumRecorte + 64;
        PuntosRecorte.resize(static_cast<std::size_t>(CapacidadRecorte) + 3);
        MarcasRecorte.resize(static_cast<std::size_t>(CapacidadRecorte) + 3);
    }
}

// Thins the line in place, then fills the store with points marked inside or outside. ExtraeTramo
// and SiguienteTramo then read runs from that store, so FijaCuadrilatero must come before this
// call.
void clMath::RecortaLinea(std::int32_t& n, std::vector<PuntoXYZ>& lista, double tolerancia) {
    TramoActual = 0;
    NumRecorte = 0;
    ToleranciaRecorte = tolerancia;
    if (n < 2) return;
    // A count beyond the list or a point that is not a number: the line is
    // left as it is and nothing is stored.
    if (!ListaUtilizable(n, std::span<const PuntoXYZ>(lista))) return;
    // The store must hold at least the slot written before it grows.
    if (PuntosRecorte.size() < static_cast<std::size_t>(CapacidadRecorte) + 3) {
        PuntosRecorte.resize(static_cast<std::size_t>(CapacidadRecorte) + 3);
        MarcasRecorte.resize(static_cast<std::size_t>(CapacidadRecorte) + 3);
    }

    // Thinning in the plane, through the store.
    const double t2 = tolerancia * tolerancia;
    // Compares squared distances in plane only: Z never counts.
    auto lejos = [t2](const PuntoXYZ& a, const PuntoXYZ& b) {
        return (a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y) >= t2;
    };
    AñadeRecorte(lista[0], false);
    for (std::int32_t i = 1; i < n; ++i)
        if (lejos(lista[i], PuntosRecorte[NumRecorte - 1])) AñadeRecorte(lista[i], false);
    // The last input point replaces the last kept point only when both its X and its Y differ from
    // it.
    if (NumRecorte >= 2) {
        const PuntoXYZ& fin = lista[n - 1];
        PuntoXYZ& ultimo = PuntosRecorte[NumRecorte - 1];
        if (fin.X != ultimo.X && fin.Y != ultimo.Y) {
            if (lejos(fin, ultimo))
                AñadeRecorte(fin, false);
            else
                ultimo = fin;
        }
    }
    // The thinned points overwrite the start of the caller's list and n shrinks to their count;
    // the store is then emptied for clipping.
    n = NumRecorte;
    std::copy(PuntosRecorte.begin(), PuntosRecorte.begin() + NumRecorte, lista.begin());
    NumRecorte = 0;
    if (n < 2) return;

    // Clipping: the store holds alternating runs inside (True) and outside (False).
    AñadeRecorte(lista[0], PuntoEnCuadrilatero(lista[0].X, lista[0].Y));
    double px = lista[0].X, py = lista[0].Y;
    for (std::int32_t i = 1; i < n; ++i) {
        const PuntoXYZ& p = lista[i];
        double x1 = px, y1 = py, x2 = p.X, y2 = p.Y;
        const auto codigo = RecortaSegmentoCuadrilatero(x1, y1, x2, y2);
        const PuntoXYZ entrada{x1, y1, p.Z}, salida{x2, y2, p.Z};
        switch (codigo) {
            case 1:
                AñadeRecorte(p, true);
                break;
            case 2:
                AñadeRecorte(salida, true);
                AñadeRecorte(salida, false);
                AñadeRecorte(p, false);
                break;
            case 3:
                AñadeRecorte(entrada, true);
                AñadeRecorte(p, true);
                break;
            case 4:
                AñadeRecorte(entrada, true);
                AñadeRecorte(salida, true);
                AñadeRecorte(salida, false);
                AñadeRecorte(p, false);
                break;
            default:
                AñadeRecorte(p, false);
                // A first point judged inside whose first segment gives no inside piece is
                // remarked outside, so it cannot open an inside run of one point.
                if (i == 1 && MarcasRecorte[0]) MarcasRecorte[0] = false;
                break;
        }
        px = p.X;
        py = p.Y;
    }
}

// Walks the store from TramoActual, skips unwanted points, and delivers consecutive wanted ones.
// It stops at the first unwanted point after the run and leaves TramoActual there for the next
// call; when no run remains, it resets TramoActual to 0 and returns false.
bool clMath::ExtraeTramo(std::int32_t& n, std::vector<PuntoXYZ>& lista, std::int16_t modo) {
    const std::int32_t N = NumRecorte;
    auto ninguno = [&] {
        TramoActual = 0;
        n = 0;
        return false;
    };
    if (TramoActual >= N - 1) return ninguno();
    if (TramoActual < 0) TramoActual = 0;
    if (lista.size() < static_cast<std::size_t>(N) + 3) lista.resize(static_cast<std::size_t>(N) + 3);
    n = 0;
    bool empezado = false;
    // i starts one before the cursor; min holds it at the last stored point, so the walk never
    // passes the end.
    std::int32_t i = TramoActual - 1;
    auto entrega = [&] { lista[n++] = PuntosRecorte[i]; };
    while (true) {
        i = std::min(i + 1, N - 1);
        const bool dentro = MarcasRecorte[i];
        const bool ultimo = i == N - 1;
        // The wanted run is the inside one in mode 0, the outside one otherwise.
        const bool buscado = (modo == 0) == dentro;
        if (!buscado) {
            if (empezado) {
                // Outside pieces end on the entry point, which is delivered too.
                if (modo != 0) entrega();
                TramoActual = i;
                return true;
            }
            if (ultimo) return ninguno();
            continue;
        }
        entrega();
        if (ultimo) break;
        empezado = true;
    }
    // The last stored point was delivered.
    if (n >= 2) {
        TramoActual = i;
        return true;
    }
    return ninguno();
}

// Thins the delivered run again in place with ToleranciaRecorte, keeping its first point. When
// fewer than two points remain, n becomes 0 but the result of ExtraeTramo is still returned, so
// callers check n as well.
bool clMath::SiguienteTramo(std::int32_t& n, std::vector<PuntoXYZ>& lista, std::int16_t modo) {
    const bool r = ExtraeTramo(n, lista, modo);
    if (r && n > 1) {
        const double t2 = ToleranciaRecorte * ToleranciaRecorte;
        std::int32_t k = 1;
        for (std::int32_t i = 1; i < n; ++i) {
            const double dx = lista[i].X - lista[k - 1].X, dy = lista[i].Y - lista[k - 1].Y;
            if (dx * dx + dy * dy >= t2) lista[k++] = lista[i];
        }
        n = k <= 1 ? 0 : k;
    } else {
        n = 0;
    }
    return r;
}
