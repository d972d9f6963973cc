/*
 * Each polygon-building stage and the labelling of VistaSpf are overridden here with brute-force
 * pairwise versions, so the tests can compare their tables with the engine's own stages. The
 * overrides share the engine's tables: Tramos, Conexiones, Poligonos, Centroides, PoligonosTramos
 * and Errores, together with the work buffers filled by CargarPoligono and AñadeTrabajo. Each
 * override leaves those tables in the shape the next engine stage reads. Row 0 of several tables
 * carries a count: Tramos[0].PrimerPunto holds arcs, Errores[0].X errors, Poligonos[0].PrimerPunto
 * polygons and Centroides[0].PrimerPunto centroid rows.
 */
#pragma once
// The polygon builder's stages read the plain way: every pair of arcs, every
// walk from every start, an exchange sort, every pair of polygons, every pair
// of points and of defects. Slow, but plainly what the stages mean; the
// engine's own stages must give the same tables.
#include "tests/analysis/clSpf_prueba.h"

class clSpfLiteral : public VistaSpf {
protected:
    void EtapaEnga() override {
        BarInicio("Enga", 0, NTramos);
        Redim(Enganches, std::int64_t(NTramos) + 4);
        for (std::int32_t j = 1; j <= NTramos; ++j) {
            TramoSpf& a = Tramos[j];
            // A closed arc meets itself. Its start links to its own end, shown as -j, and its end
            // links to its start, each side taking the other side's azimuth.
            if (a.X[0] == a.X[1] && a.Y[0] == a.Y[1]) {
                AnadeEngancheLiteral(j, 0, -j, a.Azimut[1]);
                AnadeEngancheLiteral(j, 1, j, a.Azimut[0]);
                // More than 16 links at one end of an arc is error 50502, reported at that node.
                if (a.NEnganches[0] > 16 || a.NEnganches[1] > 16) ErrorEnganches(50502, a.X[0], a.Y[0]);
            }
            // Each unordered pair of arcs is checked once over all four end combinations, and a
            // match is recorded on both arcs. A negative id means the match is at the other arc's
            // end (kk or k is 1).
            for (std::int32_t i = j + 1; i <= NTramos; ++i)
                for (int k = 0; k < 2; ++k)
                    for (int kk = 0; kk < 2; ++kk) {
                        const TramoSpf& b = Tramos[i];
                        if (Tramos[j].Y[k] == b.Y[kk] && Tramos[j].X[k] == b.X[kk]) {
                            AnadeEngancheLiteral(j, k, kk == 1 ? -i : i, b.Azimut[kk]);
                            AnadeEngancheLiteral(i, kk, k == 1 ? -j : j, Tramos[j].Azimut[k]);
                            if (Tramos[j].NEnganches[k] > 16 || Tramos[i].NEnganches[kk] > 16)
                                ErrorEnganches(50503, Tramos[j].X[k], Tramos[j].Y[k]);
                        }
                    }
        }
    }

    void EtapaCierre(int pasada) override {
        BarInicio("Cierre" + std::to_string(pasada), 0, NTramos);
        // From every arc a walk follows the next-arc links. Pass 1 goes forward through
        // Siguiente1[1] and backward through Siguiente2[0]; pass 2 uses the mirrored links and
        // Usado sides.
        for (std::int32_t inicio = 1; inicio <= NTramos; ++inicio) {
            std::int32_t cur = inicio;
            bool atras = false;
            NTramosTrabajo = 0;
            for (;;) {
                const ConexionSpf& cx = Conexiones[cur];
                bool marca;
                std::int32_t sig;
                if (pasada == 1) {
                    marca = atras ? cx.Usado[1] : cx.Usado[0];
                    sig = atras ? cx.Siguiente2[0] : cx.Siguiente1[1];
                } else {
                    marca = atras ? cx.Usado[0] : cx.Usado[1];
                    sig = atras ? cx.Siguiente1[0] : cx.Siguiente2[1];
                }
                // The walk stops on a side already used or at a dead end, where the next arc is 0.
                if (marca || sig == 0) break;
                AñadeTrabajo(atras ? -cur : cur);
                // A walk longer than twice the arc count cannot close a ring, so it is abandoned.
                if (NTramosTrabajo > 2 * NTramos) break;
                // A negative next arc is entered backwards. Coming back to inicio backwards does
                // not close the ring; the walk goes on.
                if (sig < 0) {
                    cur = -sig;
                    atras = true;
                    continue;
                }
                atras = false;
                if (sig != inicio) {
                    cur = sig;
                    continue;
                }
                // The ring closes only when the walk returns forwards to the arc it started from.
                GuardaAnillo(pasada);
                break;
            }
        }
    }

    void EtapaOrdsp() override {
        Paso = CalculaPaso(NPoligonos);
        BarInicio("Ordsp", 0, NPoligonos);
        // An exchange sort, ascending by Superficie. Only strictly larger neighbours are swapped,
        // so polygons of equal area keep their order.
        for (std::int32_t pasada = 1; pasada <= NPoligonos - 1; ++pasada)
            for (std::int32_t j = 1; j <= NPoligonos - 1; ++j)
                if (Poligonos[j].Superficie > Poligonos[j + 1].Superficie) std::swap(Poligonos[j], Poligonos[j + 1]);
    }

    // Checks the bounding box first, then the ring itself. Each call replaces the work points with
    // polygon p's ring.
    bool DentroDe(std::int32_t p, std::int32_t x, std::int32_t y) {
        const PoligonoSpf& a = Poligonos[p];
        if (!Geometria->PuntoEnRectangulo(a.XMin, a.YMin, a.XMax, a.YMax, x, y)) return false;
        CargarPoligono(p);
        return Geometria->PuntoDentroPoligonoL(x, y, NPuntosTrabajo, PuntosTrabajo);
    }

    void EtapaNcents() override {
        BarInicio("Ncents", 0, NPoligonos);
        for (std::int32_t p = 1; p <= NPoligonos; ++p) {
            CargarPoligono(p);
            Poligonos[p].NInteriores = 0;
            // NInteriores becomes the number of other polygons whose interior point lies inside p.
            for (std::int32_t j = 1; j <= NPoligonos; ++j)
                if (j != p && DentroDe(p, Poligonos[j].XInterior, Poligonos[j].YInterior)) Poligonos[p].NInteriores++;
        }
    }

    // Only polygons that hold some interior point are compared, and each is compared only with
    // later ones. Equal area, perimeter and box under CompararValores, plus b's interior point
    // inside a, marks b as a repeat: b is discarded with -1, and a loses the interior it had
    // counted for b.
    void EtapaPolrep() override {
        BarInicio("Polrep", 0, NPoligonos);
        for (std::int32_t p = 1; p <= NPoligonos - 1; ++p) {
            CargarPoligono(p);
            if (Poligonos[p].NInteriores <= 0) continue;
            for (std::int32_t j = p + 1; j <= NPoligonos; ++j) {
                PoligonoSpf& a = Poligonos[p];
                PoligonoSpf& b = Poligonos[j];
                if (b.NInteriores <= 0) continue;
                if (CompararValores(a.Superficie, b.Superficie) != 0 || CompararValores(a.Perimetro, b.Perimetro) != 0 ||
                    CompararValores(a.XMin, b.XMin) != 0 || CompararValores(a.YMin, b.YMin) != 0 ||
                    CompararValores(a.XMax, b.XMax) != 0 || CompararValores(a.YMax, b.YMax) != 0)
                    continue;
                if (!DentroDe(p, b.XInterior, b.YInterior)) continue;
                a.NInteriores -= 1;
                b.NInteriores = -1;
            }
        }
    }

    void EtapaNPols() override {
        BarInicio("NPols", 0, NPoligonos);
        for (std::int32_t p = 1; p <= NPoligonos; ++p) {
            // Discarded polygons keep whatever NContenedores they had.
            if (Poligonos[p].NInteriores < 0) continue;
            Poligonos[p].NContenedores = 0;
            // Only polygons that still hold interiors count as containers.
            for (std::int32_t j = 1; j <= NPoligonos; ++j)
                if (j != p && Poligonos[j].NInteriores > 0 &&
                    DentroDe(j, Poligonos[p].XInterior, Poligonos[p].YInterior))
                    Poligonos[p].NContenedores++;
        }
    }

    bool EtapaDsExt(int pasada) override {
        BarInicio("DsExt-" + std::to_string(pasada), 0, NPoligonos);
        // Net areas restart from the gross areas on every pass, so repeated passes do not subtract
        // twice.
        for (std::int32_t p = 1; p <= NPoligonos; ++p) Poligonos[p].SuperficieNeta = Poligonos[p].Superficie;
        bool cambio = false;
        for (std::int32_t p = 1; p <= NPoligonos - 1; ++p) {
            if (Poligonos[p].NInteriores < 0 || Poligonos[p].NContenedores <= 0) continue;
            // After the ascending sort, later polygons are at least as large. Each contained
            // polygon is subtracted only from the first later polygon that holds its interior
            // point. Example: 100 holding 16 gives a net area of 84.
            for (std::int32_t j = p + 1; j <= NPoligonos; ++j) {
                if (Poligonos[j].NInteriores <= 0) continue;
                if (!DentroDe(j, Poligonos[p].XInterior, Poligonos[p].YInterior)) continue;
                Poligonos[j].SuperficieNeta -= Poligonos[p].Superficie;
                // A container left with no net area, for instance a ring duplicated exactly inside
                // another, is discarded. The true return asks the caller for another pass.
                if (Poligonos[j].SuperficieNeta <= 0) {
                    Poligonos[j].NInteriores = -1;
                    cambio = true;
                }
                break;
            }
        }
        return cambio;
    }

    void EtapaEstran() override {
        BarInicio("Estran", 0, NPoligonos);
        // The error count lives in row 0, so it is loaded before AñadeError and written back
        // afterwards.
        NErrores = Errores[0].X;
        for (std::int32_t p = 1; p <= NPoligonos; ++p) {
            if (Poligonos[p].NInteriores < 0) continue;
            CargarPoligono(p);
            const std::int32_t n = NPuntosTrabajo;
            // Every pair of ring points except the first-last closing pair. A point repeated
            // within a ring is error 3, and a point seen three times yields several copies.
            for (std::int32_t a = 0; a <= n - 2; ++a)
                for (std::int32_t b = a + 1; b <= n - 1; ++b)
                    if (!(a == 0 && b == n - 1) && PuntosTrabajo[a].X == PuntosTrabajo[b].X &&
                        PuntosTrabajo[a].Y == PuntosTrabajo[b].Y)
                        AñadeError(3, PuntosTrabajo[a].X, PuntosTrabajo[a].Y);
        }
        Errores[0].X = NErrores;
    }

    void EtapaPseudo() override {
        BarInicio("Pseudo", 0, NErrores - 1);
        // Among errors of types 2 and 3, each later copy at the same point and of the same type is
        // cancelled with Tipo -1. Other types are left alone.
        for (std::int32_t e = 1; e <= NErrores - 1; ++e) {
            if (Errores[e].Tipo != 2 && Errores[e].Tipo != 3) continue;
            for (std::int32_t f = e + 1; f <= NErrores; ++f) {
                if (Errores[f].Tipo != 2 && Errores[f].Tipo != 3) continue;
                if (Errores[e].X == Errores[f].X && Errores[e].Y == Errores[f].Y && Errores[e].Tipo == Errores[f].Tipo)
                    Errores[f].Tipo = -1;
            }
        }
    }

    void ComprobarGeometriaRepetida() override {
        const std::int32_t n = Tramos[0].PrimerPunto;
        Redim(TramosAux, std::int64_t(n) + 4);
        NErrores = Errores[0].X;
        BarInicio("Geometría Repetida", 0, n);
        // The arcs are copied into TramosAux, filtered there, and then compacted back into Tramos.
        std::copy(Tramos.begin(), Tramos.begin() + n + 1, TramosAux.begin());
        for (std::int32_t j = 1; j <= n; ++j) {
            TramoSpf& t = TramosAux[j];
            // An arc with a single point is error 1, and a two-point arc with both points equal is
            // error 4. Both are dropped by setting NumPuntos to 0.
            if (t.NumPuntos < 1) t.NumPuntos = 0;
            else if (t.NumPuntos == 1) {
                AñadeError(1, t.X[0], t.Y[0]);
                t.NumPuntos = 0;
            } else if (t.NumPuntos == 2 && t.X[0] == t.X[1] && t.Y[0] == t.Y[1]) {
                AñadeError(4, t.X[0], t.Y[0]);
                t.NumPuntos = 0;
            }
        }
        // Arcs with the same number of points are compared point by point, both in order and
        // reversed. Dropped arcs have NumPuntos 0 and never match.
        for (std::int32_t k = 1; k <= n - 1; ++k) {
            const std::int32_t p = TramosAux[k].NumPuntos;
            if (p <= 1) continue;
            const PuntoSpf* a = Puntos.data() + TramosAux[k].PrimerPunto;
            for (std::int32_t m = k + 1; m <= n; ++m) {
                if (TramosAux[m].NumPuntos != p) continue;
                const PuntoSpf* b = Puntos.data() + TramosAux[m].PrimerPunto;
                bool igual = true, inverso = true;
                for (std::int32_t i = 0; i < p; ++i) {
                    if (b[i].X != a[i].X || b[i].Y != a[i].Y) igual = false;
                    if (b[i].X != a[p - 1 - i].X || b[i].Y != a[p - 1 - i].Y) inverso = false;
                }
                if (!igual && !inverso) continue;
                // The error goes at the middle point of the repeat. Example: p = 4 gives r = 2; p
                // = 5 gives 2.5, which rounds to 2 under the default round-to-even mode.
                std::int32_t r = static_cast<std::int32_t>(std::nearbyint(p / 2.0));
                if (r > p - 1 || r < 0) r = 0;
                AñadeError(5, b[r].X, b[r].Y);
                // The later copy is dropped and the first one is kept.
                TramosAux[m].NumPuntos = 0;
            }
        }
        Errores[0].X = NErrores;
        // Arcs that keep more than one point are renumbered from 1, and row 0 takes the new count.
        NTramos = 0;
        Tramos[0] = TramosAux[0];
        for (std::int32_t l = 1; l <= n; ++l)
            if (TramosAux[l].NumPuntos > 1) Tramos[++NTramos] = TramosAux[l];
        Tramos[0].PrimerPunto = NTramos;
        Redim(TramosAux, 4);
    }
    // Labelling read plainly: every centroid against every open polygon.
    void AsignarSPFs() override {
        try {
            const std::int32_t n = Centroides[0].PrimerPunto;
            NPuntosPoligonos = PuntosPoligonos[0].X;
            const std::int32_t m = NPoligonos = Poligonos[0].PrimerPunto;
            // No centroid, fewer than two polygon points or no polygon is error 50512.
            if (n < 1 || NPuntosPoligonos < 2 || m < 1) LanzaError(50512, "No se pueden asignar centroides");
            CapTramosTrabajo = n + ReservaCentroides;
            Redim(TramosTrabajo, std::int64_t(CapTramosTrabajo) + 4);
            Redim(PuntosTrabajo, std::int64_t(CapPuntosTrabajo) + 4);
            std::int32_t etiquetados = 0, descuentos = 0, sinEtiqueta = 0, filas = n;
            auto dentro = [&](std::int32_t l, std::int32_t d) {
                const CentroideSpf& c = Centroides[d];
                const PoligonoSpf& p = Poligonos[l];
                if (!(c.X >= p.XMin && c.X <= p.XMax && c.Y >= p.YMin && c.Y <= p.YMax)) return false;
                CargarPoligono(l);
                return Geometria->PuntoDentroPoligonoL(c.X, c.Y, NPuntosTrabajo, PuntosTrabajo);
            };
            // Negative NInteriores still marks a discarded polygon; every kept polygon restarts at
            // 0.
            for (std::int32_t p = 1; p <= m; ++p)
                if (Poligonos[p].NInteriores >= 0) Poligonos[p].NInteriores = 0;
            // For each centroid, NumPuntos becomes the number of kept polygons holding it, and
            // PrimerPunto the smallest of them, the first one on equal areas.
            for (std::int32_t d = 1; d <= n; ++d) {
                CentroideSpf& c = Centroides[d];
                c.Estado = 0;
                std::int32_t cuenta = 0, menor = 0;
                for (std::int32_t p = 1; p <= m; ++p) {
                    if (Poligonos[p].NInteriores < 0 || !dentro(p, d)) continue;
                    ++cuenta;
                    if (menor == 0 || Poligonos[p].Superficie < Poligonos[menor].Superficie) menor = p;
                }
                c.NumPuntos = cuenta;
                c.PrimerPunto = menor;
            }
            auto etiqueta = [&](std::int32_t d, std::int32_t l) {
                Centroides[d].Estado = 2;
                DaPoligono(d, l);
                // Estado 3 marks a centroid whose gross area exceeds its net area, meaning
                // something inside was subtracted.
                if (Centroides[d].SuperficieBruta > Centroides[d].SuperficieNeta) {
                    Centroides[d].Estado = 3;
                    ++descuentos;
                }
                ++etiquetados;
            };
            // At most nine passes. In each pass a polygon takes its only unlabelled centroid, or,
            // among several, the one whose smallest polygon it is. A polygon with no unlabelled
            // centroid gets a new row with Estado -6 at its interior point and a negative Id.
            for (int pasada = 1; pasada <= 9; ++pasada) {
                bool abierto = false, examinado = false, ambiguo = false;
                for (std::int32_t l = 1; l <= m; ++l) {
                    if (Poligonos[l].NInteriores < 0) continue;
                    abierto = true;
                    std::vector<std::int32_t> lista;
                    std::int32_t propio = 0;
                    for (std::int32_t d = 1; d <= n; ++d) {
                        if (Centroides[d].Estado != 0) continue;
                        examinado = true;
                        if (!dentro(l, d)) continue;
                        lista.push_back(d);
                        if (Centroides[d].PrimerPunto == l) propio = d;
                    }
                    if (lista.size() >= 2) {
                        if (propio) etiqueta(propio, l);
                        else ambiguo = true;
                    } else if (lista.size() == 1) {
                        etiqueta(lista[0], l);
                    } else {
                        ++filas;
                        ++sinEtiqueta;
                        // Capacity and reserve grow by 1000 when the rows reach the capacity. The
                        // table grows, keeping its rows, when four spare rows are left.
                        if (filas >= CapTramosTrabajo) {
                            CapTramosTrabajo += 1000;
                            ReservaCentroides += 1000;
                        }
                        if (std::int64_t(filas) + 4 >= std::int64_t(Centroides.size()))
                            RedimConserva(Centroides, std::int64_t(CapTramosTrabajo) + 4);
                        Centroides[filas] = CentroideSpf{};
                        Centroides[filas].Estado = -6;
                        Centroides[filas].X = Poligonos[l].XInterior;
                        Centroides[filas].Y = Poligonos[l].YInterior;
                        Centroides[filas].Id = -sinEtiqueta;
                        DaPoligono(filas, l);
                    }
                }
                // The passes repeat only while some polygon is open, an unlabelled centroid was
                // examined, and some polygon was left ambiguous.
                if (!(abierto && examinado && ambiguo)) break;
            }
            // Polygons still holding two or more unlabelled centroids give each of them Estado -4
            // and that polygon.
            for (std::int32_t l = 1; l <= m; ++l) {
                if (Poligonos[l].NInteriores < 0) continue;
                std::vector<std::int32_t> lista;
                for (std::int32_t d = 1; d <= n; ++d)
                    if (Centroides[d].Estado == 0 && dentro(l, d)) lista.push_back(d);
                if (lista.size() < 2) continue;
                for (const std::int32_t d : lista) {
                    Centroides[d].Estado = -4;
                    DaPoligono(d, l);
                }
            }
            double bruta = 0, neta = 0;
            for (std::int32_t r = 1; r <= filas; ++r) {
                // Centroids left with Estado 0 become -2. Only Estado 2 and 3 add to the totals.
                if (Centroides[r].Estado == 0) Centroides[r].Estado = -2;
                if (Centroides[r].Estado == 2 || Centroides[r].Estado == 3) {
                    bruta += Centroides[r].SuperficieBruta;
                    neta += Centroides[r].SuperficieNeta;
                }
            }
            // Row 0 summarises the level. Estado 3 means something was labelled. Id holds the
            // unlabelled polygons and PrimerPunto the rows, new ones included. X holds the
            // labelled centroids and Y those with a discount.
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
        } catch (ErrorSistema& e) {
            e.AñadeProcedimiento("AsignarSPFs");
            // Poligonos is shrunk on both exits. On error, the procedure name is added before
            // rethrowing.
            Redim(Poligonos, 4);
            throw;
        }
    }

    // Boundaries read plainly: every pair of ring entries, every entry per owner.
    void CalcularLinderos() override {
        constexpr std::int32_t Ninguno = -2147483647;
        // Without any labelled centroid the boundary tables are emptied, and the excess count
        // after the errors is set to 0.
        if (Centroides[0].Estado < 3) {
            Linderos.assign(6, 0);
            NLinderos = 0;
            NErrores = Errores[0].X;
            Errores[NErrores + 2].Tipo = 0;
            return;
        }
        const std::int32_t n = Centroides[0].PrimerPunto, N = NTramosDePoligonos;
        // For each ring entry: prop holds its owner row, coinc the number of entries sharing its
        // arc, and vec the neighbouring owner. Ninguno marks an entry without one.
        std::vector<std::int32_t> prop(N + 5, Ninguno), coinc(N + 5, 0), vec(N + 5, Ninguno);
        Linderos.assign(N + 5, Ninguno);
        NLinderos = 0;
        NErrores = Errores[0].X;
        const ErrorSpf c1 = Errores[NErrores + 1], c2 = Errores[NErrores + 2];
        for (std::int32_t j = 1; j <= n; ++j) {
            CentroideSpf& c = Centroides[j];
            c.NumLinderos = 0;
            c.PrimerLindero = Ninguno;
            // Only rows in state 2, 3 or -6 own their ring entries.
            if (c.Estado != 2 && c.Estado != 3 && c.Estado != -6) continue;
            const auto& r = PoligonosTramos[c.PoligonoTramos];
            for (std::int32_t e = r.PrimerTramo; e < r.PrimerTramo + r.NumTramos; ++e) prop[e] = j;
        }
        for (std::int32_t e = 0; e <= N - 2; ++e) {
            if (prop[e] <= 0) continue;
            // Two entries share an arc when the absolute values match, whatever their direction.
            // Each entry records the other's owner, the last match winning.
            const std::int32_t a = std::abs(TramosDePoligonos[e]);
            for (std::int32_t g = e + 1; g <= N - 1; ++g) {
                if (prop[g] <= 0 || std::abs(TramosDePoligonos[g]) != a) continue;
                ++coinc[e];
                ++coinc[g];
                vec[e] = prop[g];
                vec[g] = prop[e];
            }
            // An arc shared with more than one other entry is error 6, reported at the arc's start
            // point.
            if (coinc[e] > 1) AñadeError(6, Tramos[a].X[0], Tramos[a].Y[0]);
        }
        // coinc is reused as a visited mark, -1 meaning not yet placed.
        std::fill(coinc.begin(), coinc.end(), -1);
        // Each owner's entries are gathered consecutively into Linderos, in entry order, one value
        // per entry. Example: a square with one shared side gets the neighbour's row once and
        // Ninguno three times.
        for (std::int32_t e = 0; e < N; ++e) {
            const std::int32_t o = prop[e];
            if (coinc[e] != -1 || o <= 0) continue;
            Centroides[o].PrimerLindero = NLinderos;
            std::int32_t cuenta = 0;
            for (std::int32_t h = 0; h < N; ++h) {
                if (coinc[h] != -1 || prop[h] != o) continue;
                coinc[h] = 1;
                Linderos[NLinderos++] = vec[h];
                ++cuenta;
            }
            Centroides[o].NumLinderos = cuenta;
        }
        Errores[0].X = NErrores;
        std::int32_t excesos = 0;
        for (std::int32_t e = 1; e <= NErrores; ++e) excesos += Errores[e].Tipo == 6;
        // The two rows that followed the errors are saved before AñadeError can overwrite them.
        // They are put back after the new count, and the second one's Tipo takes the number of
        // type 6 errors.
        Errores[NErrores + 1] = c1;
        Errores[NErrores + 2] = c2;
        Errores[NErrores + 2].Tipo = static_cast<std::int16_t>(excesos);
    }
};
