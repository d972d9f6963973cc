// clSpf: labelling the polygons with the centroids inside them, and the
// neighbour lists (linderos) of the labelled polygons.
//
// Which centroid lies inside which polygon does not change while the
// labelling runs: it is found once for every open polygon (its extents and
// outline, the geometry object's answer), and each pass then reads the
// centroids of a polygon in row order. Shared arcs are found by grouping the
// ring entries by arc, and each owner's entries by owner.
#include <algorithm>

#include "analysis/clSpf.h"
#include "analysis/clSpf_contencion.h"
#include "analysis/OrdenRadix.h"
#include "core/base/ErrorSistema.h"

namespace {
// Marks an entry with no owner, no neighbour or no list start; being negative, it fails every
// owner test below that asks for a row above zero.
constexpr std::int32_t Ninguno = -2147483647;
}

// Copies ring, extents, both areas and perimeter of polygon l into centroid row fila, then sets
// the polygon's NInteriores to -1, which closes it: later passes and the Dupli stage skip polygons
// below zero, so once a round has given a polygon out, no later round looks at it.
void clSpf::DaPoligono(std::int32_t fila, std::int32_t l) {
    CentroideSpf& c = Centroides[fila];
    PoligonoSpf& p = Poligonos[l];
    c.NumPuntos = p.NumPuntos;
    c.PrimerPunto = p.PrimerPunto;
    c.PoligonoTramos = p.PoligonoTramos;
    c.XMin = p.XMin;
    c.YMin = p.YMin;
    c.XMax = p.XMax;
    c.YMax = p.YMax;
    c.SuperficieBruta = p.Superficie;
    c.SuperficieNeta = p.SuperficieNeta;
    c.Perimetro = p.Perimetro;
    p.NInteriores = -1;
}

void clSpf::AsignarSPFs() {
    try {
        // Row 0 of each table holds counts: here the number of centroids (rows 1 to n), of polygon
        // points and of polygons, the last as the polygon stage stored it.
        const std::int32_t n = Centroides[0].PrimerPunto;
        NPuntosPoligonos = PuntosPoligonos[0].X;
        const std::int32_t m = NPoligonos = Poligonos[0].PrimerPunto;
        // Error 50512 stops the call when there is no centroid, no polygon or fewer than two
        // points.
        if (n < 1 || NPuntosPoligonos < 2 || m < 1) LanzaError(50512, "No se pueden asignar centroides");
        // CapTramosTrabajo serves here as the room for centroid rows: the n given ones plus
        // ReservaCentroides for rows added for polygons with no centroid.
        CapTramosTrabajo = n + ReservaCentroides;
        Redim(TramosTrabajo, std::int64_t(CapTramosTrabajo) + 4);
        Redim(PuntosTrabajo, std::int64_t(CapPuntosTrabajo) + 4);
        NPuntosTrabajo = 0;
        std::int32_t etiquetados = 0, descuentos = 0, sinEtiqueta = 0;

        // "MinSp": the polygons holding each centroid, and the smallest.
        Paso = CalculaPaso(n);
        BarInicio("MinSp", 0, n);
        // Only open polygons take part and restart at zero; repeats and polygons closed by the
        // nesting stages stay negative and are never labelled.
        for (std::int32_t p = 1; p <= m; ++p)
            if (Poligonos[p].NInteriores >= 0) Poligonos[p].NInteriores = 0;
        std::vector<PuntoMarcado> centroides;
        for (std::int32_t d = 1; d <= n; ++d) {
            CentroideSpf& c = Centroides[d];
            // Estado 0 marks a centroid not yet labelled; NumPuntos will count the polygons
            // holding it and PrimerPunto the first of them, 0 meaning none.
            c.Estado = 0;
            c.NumPuntos = 0;
            c.PrimerPunto = 0;
            centroides.push_back({c.X, c.Y, d});
        }
        // Nothing is excluded as a point's own polygon, since the points here are centroid rows,
        // not polygons; pairs come by polygon, then by centroid row.
        const auto pares = ParesDentro(
            *this, centroides, [&](std::int32_t p) { return Poligonos[p].NInteriores >= 0; }, [](std::int32_t) {},
            false);
        // Polygons come smallest first, so a centroid's first polygon is its
        // smallest (the lower row among equal areas).
        for (const auto& [p, d] : pares) {
            CentroideSpf& c = Centroides[d];
            c.NumPuntos += 1;
            if (c.PrimerPunto == 0) c.PrimerPunto = p;
        }
        // The bar is run through all centroids after the fact, the whole containment having been
        // found by one call.
        for (std::int32_t d = 1; d <= n; ++d) Progreso(d, d);
        // Offsets of each polygon's run in pares, which is already ordered by polygon: counts go
        // one slot up, then prefix sums follow. Example: polygons 1, 2 and 3 holding 2, 0 and 1
        // centroids give 0, 0, 2, 2, 3, so polygon 3's pairs run from entry 2 up to, not
        // including, 3.
        std::vector<std::int32_t> inicio(static_cast<std::size_t>(m) + 2, 0);
        for (const auto& par : pares) ++inicio[par.first + 1];
        for (std::int32_t p = 1; p <= m + 1; ++p) inicio[p] += inicio[p - 1];

        // filas counts centroid rows, grown by rows added for empty polygons; sinAsignar counts
        // given centroids not yet labelled.
        std::int32_t filas = n, sinAsignar = n;
        std::vector<std::int32_t> dentro;
        // Fills dentro with the still unlabelled centroids inside polygon l, in increasing row
        // order.
        auto recoge = [&](std::int32_t l) {
            dentro.clear();
            for (std::int32_t q = inicio[l]; q < inicio[l + 1]; ++q)
                if (Centroides[pares[q].second].Estado == 0) dentro.push_back(pares[q].second);
        };
        // Labels centroid d with polygon l: Estado 2, or 3 when the polygon's net area is below
        // its gross area, which descuentos counts.
        auto etiqueta = [&](std::int32_t d, std::int32_t l) {
            CentroideSpf& c = Centroides[d];
            c.Estado = 2;
            DaPoligono(d, l);
            if (c.SuperficieBruta > c.SuperficieNeta) {
                c.Estado = 3;
                ++descuentos;
            }
            ++etiquetados;
            --sinAsignar;
        };

        // "Cent-1" ... "Cent-9".
        Paso = CalculaPaso(m);
        // Up to nine passes: labelling a centroid takes it out of every other polygon's list, so a
        // polygon left with several centroids in one pass may hold fewer, or its own one, in the
        // next.
        for (int pasada = 1; pasada <= 9; ++pasada) {
            BarInicio("Cent-" + std::to_string(pasada), 0, m);
            // abierto: some polygon was still open; examinado: an open polygon was met while
            // centroids remained unassigned; ambiguo: some polygon held two or more centroids,
            // none having it as its smallest. Another pass runs only when all three hold.
            bool abierto = false, examinado = false, ambiguo = false;
            for (std::int32_t l = 1; l <= m; ++l) {
                Progreso(l, l);
                if (Poligonos[l].NInteriores < 0) continue;
                abierto = true;
                if (sinAsignar > 0) examinado = true;
                recoge(l);
                // propio is the centroid whose smallest holding polygon is l; with several such,
                // the highest row wins, as dentro is in row order.
                std::int32_t propio = 0;
                for (const std::int32_t d : dentro)
                    if (Centroides[d].PrimerPunto == l) propio = d;
                if (dentro.size() >= 2) {
                    if (propio > 0)
                        etiqueta(propio, l);
                    else
                        ambiguo = true;
                } else if (dentro.size() == 1) {
                    // A lone centroid labels the polygon even when a smaller polygon also holds
                    // it.
                    etiqueta(dentro[0], l);
                } else {
                    // An open polygon with no free centroid gets a new row at its inner point,
                    // with Estado -6 and Id -1, -2 and so on in the order the rows are added.
                    ++filas;
                    ++sinEtiqueta;
                    // Room grows 1000 rows at a time; ReservaCentroides grows too, so a later call
                    // starts with the larger room.
                    if (filas >= CapTramosTrabajo) {
                        CapTramosTrabajo += 1000;
                        ReservaCentroides += 1000;
                        RedimConserva(TramosTrabajo, std::int64_t(CapTramosTrabajo) + 4);
                    }
                    // Centroides grows once the new row comes within four rows of its end.
                    if (std::int64_t(filas) + 4 >= std::int64_t(Centroides.size()))
                        RedimConserva(Centroides, std::int64_t(CapTramosTrabajo) + 4);
                    CentroideSpf& c = Centroides[filas];
                    c = CentroideSpf{};
                    c.Estado = -6;
                    c.X = Poligonos[l].XInterior;
                    c.Y = Poligonos[l].YInterior;
                    c.Id = -sinEtiqueta;
                    DaPoligono(filas, l);
                }
            }
            if (!(abierto && examinado && ambiguo)) break;
        }

        // "Dupli": several centroids left in one polygon.
        BarInicio("Dupli", 0, m);
        // Polygons still open with two or more free centroids: each such centroid gets Estado -4
        // and the polygon's data without counting as labelled; the first DaPoligono closes l, but
        // dentro is already collected.
        for (std::int32_t l = 1; l <= m; ++l) {
            Progreso(l, l);
            if (Poligonos[l].NInteriores < 0) continue;
            recoge(l);
            if (dentro.size() < 2) continue;
            for (const std::int32_t d : dentro) {
                Centroides[d].Estado = -4;
                DaPoligono(d, l);
            }
        }

        // Totals into the summary row.
        double bruta = 0, neta = 0;
        // Rows never labelled become -2; only rows 2 and 3 enter the totals, not rows -4 or -6.
        for (std::int32_t r = 1; r <= filas; ++r) {
            CentroideSpf& c = Centroides[r];
            if (c.Estado == 0) c.Estado = -2;
            if (c.Estado == 2 || c.Estado == 3) {
                bruta += c.SuperficieBruta;
                neta += c.SuperficieNeta;
            }
        }
        // Summary row: Estado 3 when at least one centroid was labelled (CalcularLinderos works
        // only then), Id the added rows, PrimerPunto all rows, X the labelled count, Y those with
        // net area below gross, then the area totals.
        CentroideSpf& r0 = Centroides[0];
        r0.Estado = etiquetados > 0 ? 3 : 2;
        r0.Id = sinEtiqueta;
        r0.NumPuntos = NPuntosPoligonos;
        r0.PrimerPunto = filas;
        r0.PoligonoTramos = NPoligonosTramos;
        r0.X = etiquetados;
        r0.Y = descuentos;
        r0.SuperficieBruta = bruta;
        r0.SuperficieNeta = neta;
        Redim(Poligonos, 4);
        Redim(TramosTrabajo, 4);
        Redim(PuntosTrabajo, 4);
        BarFinal();
    } catch (ErrorSistema& e) {
        // On error the same tables shrink and the bar closes before the error, named with this
        // procedure, goes on up.
        e.AñadeProcedimiento("AsignarSPFs");
        Redim(Poligonos, 4);
        Redim(TramosTrabajo, 4);
        Redim(PuntosTrabajo, 4);
        BarFinal();
        throw;
    }
}

void clSpf::CalcularLinderos() {
    // No labelled centroid: an empty neighbour table, and the second counter row's Tipo, which
    // otherwise carries the excess count, set to zero.
    if (Centroides[0].Estado < 3) {
        CapLinderos = 1;
        Redim(Linderos, 5);
        NLinderos = 0;
        NErrores = Errores[0].X;
        Errores[NErrores + 2].Tipo = 0;
        return;
    }
    // n counts every centroid row, added ones included; N is the number of ring entries of all
    // rings.
    const std::int32_t n = Centroides[0].PrimerPunto;
    const std::int32_t N = NTramosDePoligonos;
    BarInicio("Linderos", 0, n);
    // propietario[e] is the centroid row owning ring entry e; vecino[e] the owner on the other
    // side of its arc.
    std::vector<std::int32_t> propietario(static_cast<std::size_t>(N) + 5, Ninguno),
        vecino(static_cast<std::size_t>(N) + 5, Ninguno);
    Redim(Linderos, std::int64_t(N) + 4);
    std::fill(Linderos.begin(), Linderos.end(), Ninguno);
    CapLinderos = N + 2;
    NLinderos = 0;
    NErrores = Errores[0].X;
    // AñadeError writes new defects from row NErrores + 1 on, over the two counter rows, so they
    // are copied here and put back after the last defect.
    const ErrorSpf contador1 = Errores[NErrores + 1], contador2 = Errores[NErrores + 2];
    Paso = CalculaPaso(n);
    for (std::int32_t j = 1; j <= n; ++j) {
        Progreso(j, j);
        CentroideSpf& c = Centroides[j];
        c.NumLinderos = 0;
        c.PrimerLindero = Ninguno;
        // Labelled rows (2, 3) and added rows (-6) own their polygon's ring entries; Dupli rows
        // (-4) and unlabelled rows own none.
        if (c.Estado != 2 && c.Estado != 3 && c.Estado != -6) continue;
        const std::int32_t r = c.PoligonoTramos;
        if (r < 1 || r > NPoligonosTramos) LanzaError(50515, "Polígono por tramos fuera de rango");
        const std::int32_t f = PoligonosTramos[r].PrimerTramo, k = PoligonosTramos[r].NumTramos;
        if (std::int64_t(f) + k - 1 >= N || f < 0) LanzaError(50516, "Tramo de polígonos fuera de rango");
        for (std::int32_t e = f; e < f + k; ++e) propietario[e] = j;
    }

    // Shared arcs. Of the owned entries of one arc, each takes as neighbour
    // the owner of the last of them, and the last the owner of the one
    // before it; with three or more, every entry but the table's very last is
    // an arc in excess.
    BarInicio("Linderos", 0, N - 2);
    Paso = CalculaPaso(N - 2);
    std::vector<std::pair<std::uint64_t, std::int32_t>> porArco;
    for (std::int32_t e = 0; e < N; ++e) {
        // Entries with no owner are left out, so a run below counts only owned entries of the arc.
        if (propietario[e] <= 0) continue;
        const std::int32_t t = TramosDePoligonos[e];
        const std::int32_t a = t < 0 ? -t : t;
        if (a < 1 || a > NTramos) LanzaError(50506, "Tramo fuera de rango");
        // Arc number in the high 32 bits and entry in the low, so sorting groups entries by arc
        // and keeps each group in entry order.
        porArco.push_back({(std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(e), 0});
    }
    OrdenaRadix(porArco, [](const auto& x) { return x.first; });
    std::vector<std::int32_t> coincidencias(static_cast<std::size_t>(N) + 5, 0);
    // Runs of one arc. Example: owned entries 5, 9 and 12 of owners A, B and C give 5 and 9
    // neighbour C and 12 neighbour B, each with a count of 2; with only 5 and 9, the two take each
    // other's owner. An arc with one owned entry keeps Ninguno.
    for (std::size_t r = 0; r < porArco.size();) {
        std::size_t s = r + 1;
        while (s < porArco.size() && (porArco[s].first >> 32) == (porArco[r].first >> 32)) ++s;
        const auto k = static_cast<std::int32_t>(s - r);
        if (k > 1) {
            const auto entrada = [&](std::size_t q) { return std::int32_t(porArco[q].first & 0xFFFFFFFFu); };
            const std::int32_t ultima = entrada(s - 1), penultima = entrada(s - 2);
            for (std::size_t q = r; q < s; ++q) {
                const std::int32_t e = entrada(q);
                coincidencias[e] = k - 1;
                vecino[e] = q + 1 < s ? propietario[ultima] : propietario[penultima];
            }
        }
        r = s;
    }
    // Each owned entry whose arc has three or more owned entries adds one Exceso defect at the
    // arc's first point, so such an arc is reported about once per entry.
    for (std::int32_t e = 0; e <= N - 2; ++e) {
        Progreso(e, e);
        if (propietario[e] <= 0 || coincidencias[e] <= 1) continue;
        const std::int32_t t = TramosDePoligonos[e];
        const TramoSpf& arco = Tramos[t < 0 ? -t : t];
        AñadeError(DefectoSpf::Exceso, arco.X[0], arco.Y[0]);
    }

    // Lists, in the order of each owner's first entry; an owner's entries in
    // increasing order.
    BarInicio("Linderos", 0, N - 1);
    Paso = CalculaPaso(N - 1);
    // An owner's entries are the run of its own ring.
    std::vector<std::uint8_t> listado(static_cast<std::size_t>(n) + 2, 0);
    // The first time an owner is met its whole ring is copied; its later entries are then skipped.
    for (std::int32_t e = 0; e < N; ++e) {
        Progreso(e, e);
        const std::int32_t o = propietario[e];
        if (o <= 0 || listado[o]) continue;
        listado[o] = 1;
        CentroideSpf& c = Centroides[o];
        c.PrimerLindero = NLinderos;
        std::int32_t cuenta = 0;
        const PoligonoTramos& anillo = PoligonosTramos[c.PoligonoTramos];
        for (std::int32_t q = anillo.PrimerTramo; q < anillo.PrimerTramo + anillo.NumTramos; ++q) {
            // Entries on arcs no other row owns give Ninguno.
            Linderos[NLinderos] = vecino[q];
            ++NLinderos;
            if (NLinderos > CapLinderos) {
                CapLinderos += 1000;
                RedimConserva(Linderos, std::int64_t(CapLinderos) + 4);
            }
            ++cuenta;
        }
        c.NumLinderos = cuenta;
    }

    // The counters follow the last defect.
    Errores[0].X = NErrores;
    std::int32_t excesos = 0;
    // Every Exceso defect in the table is counted, and the count is cut to 32767 to fit the 16-bit
    // Tipo.
    for (std::int32_t e = 1; e <= NErrores; ++e) excesos += Errores[e].Tipo == DefectoSpf::Exceso;
    Errores[NErrores + 1] = contador1;
    Errores[NErrores + 2] = contador2;
    Errores[NErrores + 2].Tipo = static_cast<std::int16_t>(std::min(excesos, 32767));
    BarFinal();
}
