// clSpf: polygons from arcs. CalcularSPF hooks the arc ends that share a grid
// point, chooses at every end the arc that continues around each face, walks
// each face once as a ring, turns the rings into measured polygons, nests
// them, and records the defects of the arc network.
//
// The stages keep the results of the plain pairwise loops while doing less
// work: ends are grouped by grid point, every (arc, side) state is walked at
// most once per pass, the polygons are sorted once, and each polygon's inner
// point is tested only against the polygons whose extents hold it.
#include <algorithm>
#include <bit>
#include <cmath>
#include <new>
#include <numeric>
#include <unordered_map>

#include "analysis/clSpf.h"
#include "analysis/clSpf_contencion.h"
#include "analysis/OrdenRadix.h"
#include "core/base/ErrorSistema.h"
#include "platform/Sistema.h"

// Counts come from row 0: arcs in Tramos[0].PrimerPunto, points in Puntos[0].X. The stages must
// run in this order, each reading tables the earlier ones fill, while some free what is no longer
// needed (hooks after Treng, connections after Error2, arc points after Polpts).
void clSpf::CalcularSPF(bool Completo) {
    try {
        NTramos = Tramos[0].PrimerPunto;
        NPuntos = Puntos[0].X;
        if (NTramos < 1 || NPuntos < 2) LanzaError(50501, "No hay tramos");
        // Defects restart from zero; Errores[0].X carries their count from stage to stage.
        NErrores = 0;
        CapErrores = 2000;
        Redim(Errores, 2004);
        Errores[0].X = 0;
        Redim(PuntosTramoTrabajo, std::int64_t(CapPuntosElemento) + 4);
        NPuntosTramoTrabajo = 0;
        // The repeated-geometry check runs only in full mode with two arcs or more; the arc count
        // is read again after it, and error 50513 follows when none is left.
        if (Completo && NTramos > 1) ComprobarGeometriaRepetida();
        NTramos = Tramos[0].PrimerPunto;
        if (NTramos < 1) LanzaError(50513, "No hay tramos válidos");

        EtapaInicio();
        EtapaEnga();
        EtapaTreng();
        EtapaCierre(1);
        EtapaCierre(2);
        EtapaError1(Completo);
        EtapaError2();
        EtapaPolpts();
        EtapaOrdsp();
        EtapaNcents();
        EtapaPolrep();
        EtapaNPols();
        // DsExt passes run while a pass closes some polygon, each working out net areas afresh.
        for (int pasada = 1; EtapaDsExt(pasada); ++pasada) {
        }
        EtapaMarcasConIslas();
        // Containment is not read after the marks are placed.
        Contencion.reset();
        if (Completo) EtapaEstran();
        NErrores = Errores[0].X;
        // Duplicate reports are sorted out only when there is more than one defect.
        if (Completo && NErrores > 1) EtapaPseudo();
        EtapaContadores();
        LiberaTrabajoSPF();
        BarFinal();
    } catch (ErrorSistema& e) {
        e.AñadeProcedimiento("CalcularSPF");
        LiberaFalloSPF();
        BarFinal();
        throw;
    } catch (const std::bad_alloc&) {
        LiberaFalloSPF();
        BarFinal();
        throw ErrorSistema(7, "Memoria insuficiente (CalcularSPF)");
    }
}

// On success only the work tables shrink; polygons, rings and defects stay for the labelling and
// neighbour steps.
void clSpf::LiberaTrabajoSPF() {
    Redim(TramosTrabajo, 4);
    Redim(PuntosTrabajo, 4);
    Redim(PuntosTramoTrabajo, 4);
}

// Frees every table the stages fill and turns compact hooks off, so Gancho reads the literal table
// again.
void clSpf::LiberaFalloSPF() {
    Contencion.reset();
    Redim(Enganches, 4);
    Redim(Conexiones, 4);
    Redim(PoligonosTramos, 4);
    Redim(TramosDePoligonos, 4);
    Redim(TramosTrabajo, 4);
    Redim(Errores, 4);
    Redim(Poligonos, 4);
    Redim(PuntosPoligonos, 4);
    Redim(PuntosTrabajo, 4);
    Redim(PuntosTramoTrabajo, 4);
    Redim(TramosAux, 4);
    GanchosCompactos = false;
}

// ---------------------------------------------------------------- hooking

void clSpf::EtapaInicio() {
    // Hook counts of both ends are zeroed for every row, row 0 included, and Conexiones gets a row
    // per arc.
    Paso = CalculaPaso(NTramos);
    BarInicio("Inicio", 0, NTramos);
    Redim(Enganches, 4);
    Redim(Conexiones, std::int64_t(NTramos) + 4);
    for (std::int32_t j = 0; j <= NTramos; ++j) {
        Progreso(j, j);
        Tramos[j].NEnganches[0] = 0;
        Tramos[j].NEnganches[1] = 0;
    }
}

// The literal table holds 16 hooks per end; further hooks are not stored but still counted, so the
// count can exceed what is held.
void clSpf::AnadeEngancheLiteral(std::int32_t j, int k, std::int32_t h, double angulo) {
    std::int16_t& n = Tramos[j].NEnganches[k];
    if (n < 16) {
        Enganches[j].Tramo[k][n] = h;
        Enganches[j].Angulo[k][n] = angulo;
    }
    ++n;
}

// The grid point is given in metres, with two decimals, in the regional number format.
void clSpf::ErrorEnganches(std::int32_t numero, std::int32_t x, std::int32_t y) const {
    LanzaError(numero, "Demasiados enganches: X=" + sistema().NumeroRegional(AMetrosX(x), 2) +
                           " Y=" + sistema().NumeroRegional(AMetrosY(y), 2));
}

namespace {

// An arc end: 2 * arc + end (end 0 is the first point), and its grid point
// as one key.
struct ExtremoRed {
    // X in the high 32 bits and Y in the low 32, both as unsigned: equal keys mean the same grid
    // point, and points are ordered by those unsigned values.
    std::uint64_t Clave;
    std::int32_t Indice;
};

// Position of an event of the pairwise hooking loop: outer arc j, inner arc i
// (i = j for a closed arc's own ends), then the ends k of j and kk of i.
struct Evento {
    std::int32_t j, i, k, kk;
    // Compares (j, i, k, kk) in that order, the order in which the pairwise loop reaches events,
    // so the earliest event over all nodes can be kept.
    bool operator<(const Evento& o) const {
        return std::tie(j, i, k, kk) < std::tie(o.j, o.i, o.k, o.kk);
    }
};

}  // namespace

// Every end is hooked to every other end on its grid point. NodoOrden lists the ends node by node;
// NodoExtremo gives, per end, where its node's run begins and where the end itself sits; an end's
// hook count is the node's size less one, capped at 32000 for its 16-bit field.
void clSpf::EtapaEnga() {
    BarInicio("Enga", 0, NTramos);
    // Room for ends 2 up to 2 * NTramos + 1.
    const std::int32_t n = 2 * (NTramos + 1);
    VectorGrande<ExtremoRed> ext;
    ext.reserve(static_cast<std::size_t>(2) * NTramos);
    for (std::int32_t a = 1; a <= NTramos; ++a)
        for (int e = 0; e < 2; ++e)
            ext.push_back({(std::uint64_t(std::uint32_t(Tramos[a].X[e])) << 32) | std::uint32_t(Tramos[a].Y[e]),
                           2 * a + e});
    // Any order of the grid points serves; within a point, the ends' order.
    OrdenaRadix(ext, [](const ExtremoRed& u) { return u.Clave; });
    NodoOrden.assign(ext.size(), 0);
    NodoExtremo.assign(static_cast<std::size_t>(n), {0, 0});
    std::vector<std::int16_t> cuentas(static_cast<std::size_t>(n), 0);
    bool hayError = false;
    Evento primero{};
    bool primeroAutocierre = false;
    std::int32_t ex = 0, ey = 0;
    std::size_t r = 0;
    while (r < ext.size()) {
        std::size_t s = r;
        while (s < ext.size() && ext[s].Clave == ext[r].Clave) ++s;
        const std::int32_t m = static_cast<std::int32_t>(s - r);
        for (std::size_t q = r; q < s; ++q) {
            const std::int32_t idx = ext[q].Indice;
            NodoOrden[q] = idx;
            NodoExtremo[idx] = {static_cast<std::int32_t>(r), static_cast<std::int32_t>(q)};
            cuentas[idx] = static_cast<std::int16_t>(std::min(m - 1, 32000));
        }
        // A node of 18 or more ends gives some end more than 16 hooks.
        if (m > 17) {
            // The pairwise loop would stop at the first hook beyond 16 on one
            // end: replay this node's hooks in loop order up to that point.
            std::vector<std::int32_t> arcos;
            std::vector<std::uint8_t> extremos;  // bit e: end e of the arc lies here
            for (std::size_t q = r; q < s; ++q) {
                const std::int32_t a = ext[q].Indice / 2;
                // An arc's two ends sit next to each other in the run, the ends being kept in
                // index order, so arcs are grouped by comparing with the last one.
                if (arcos.empty() || arcos.back() != a) {
                    arcos.push_back(a);
                    extremos.push_back(0);
                }
                extremos.back() |= std::uint8_t(1u << (ext[q].Indice % 2));
            }
            std::unordered_map<std::int32_t, int> cuenta;
            Evento ev{};
            bool auto_ = false, encontrado = false;
            for (std::size_t x = 0; x < arcos.size() && !encontrado; ++x) {
                const std::int32_t j = arcos[x];
                // Both ends here: the arc closes on itself, and the pairwise loop hooks its own
                // ends before the other arcs'.
                if (extremos[x] == 3) {
                    const int c0 = ++cuenta[2 * j], c1 = ++cuenta[2 * j + 1];
                    if (c0 > 16 || c1 > 16) {
                        ev = {j, j, 0, 0};
                        auto_ = encontrado = true;
                        break;
                    }
                }
                for (std::size_t y = x + 1; y < arcos.size() && !encontrado; ++y) {
                    const std::int32_t i = arcos[y];
                    for (int k = 0; k < 2 && !encontrado; ++k) {
                        if (!(extremos[x] & (1u << k))) continue;
                        for (int kk = 0; kk < 2; ++kk) {
                            if (!(extremos[y] & (1u << kk))) continue;
                            const int c0 = ++cuenta[2 * j + k], c1 = ++cuenta[2 * i + kk];
                            if (c0 > 16 || c1 > 16) {
                                ev = {j, i, k, kk};
                                encontrado = true;
                                break;
                            }
                        }
                    }
                }
            }
            // Of all overflowing nodes, the one with the earliest event gives the error number and
            // the point: 50502 when that event was a closed arc's own hook, else 50503.
            if (encontrado && (!hayError || ev < primero)) {
                hayError = true;
                primero = ev;
                primeroAutocierre = auto_;
                ex = static_cast<std::int32_t>(ext[r].Clave >> 32);
                ey = static_cast<std::int32_t>(ext[r].Clave & 0xFFFFFFFFu);
            }
        }
        r = s;
    }
    // Counts are stored for every arc before any error is raised.
    for (std::int32_t j = 1; j <= NTramos; ++j) {
        Progreso(j, j);
        Tramos[j].NEnganches[0] = cuentas[2 * j];
        Tramos[j].NEnganches[1] = cuentas[2 * j + 1];
    }
    if (hayError) ErrorEnganches(primeroAutocierre ? 50502 : 50503, ex, ey);
    // From here Gancho and AnguloGancho read the node lists instead of the literal table.
    GanchosCompactos = true;
}

// In compact mode the n-th hook is the n-th other end of the node, skipping the end's own place:
// with a run starting at 10 and the own place at 12, n = 0, 1 and 2 give places 10, 11 and 13. The
// arc comes back positive for its end 0 and negative for its end 1.
std::int32_t clSpf::Gancho(std::int32_t j, int k, std::int32_t n) const {
    if (!GanchosCompactos) return Enganches[j].Tramo[k][n];
    // The ends hooked at an end are the other ends on its grid point, in the
    // order of their arc numbers (end 0 before end 1).
    const std::int32_t idx = 2 * j + k;
    const auto [ini, propia] = NodoExtremo[idx];
    std::int32_t pos = ini + n;
    if (pos >= propia) ++pos;
    const std::int32_t o = NodoOrden[pos];
    return o % 2 == 0 ? o / 2 : -(o / 2);
}

// In compact mode the angle is the hooked end's own azimuth: end 0 for a positive arc, end 1 for a
// negative one.
double clSpf::AnguloGancho(std::int32_t j, int k, std::int32_t n, std::int32_t h) const {
    if (!GanchosCompactos) return Enganches[j].Angulo[k][n];
    return h > 0 ? Tramos[h].Azimut[0] : Tramos[-h].Azimut[1];
}

// At each end two continuing arcs are chosen among the hooked ends by the angle from this end's
// azimuth: at end 0 Siguiente1 takes the largest and Siguiente2 the smallest, at end 1 the other
// way round. These two choices drive the two ring passes.
void clSpf::EtapaTreng() {
    BarInicio("Treng", 0, NTramos);
    for (std::int32_t j = 1; j <= NTramos; ++j) {
        Progreso(j, j);
        for (int k = 0; k < 2; ++k) {
            ConexionSpf& cx = Conexiones[j];
            const std::int32_t c = Tramos[j].NEnganches[k];
            if (c == 0) {
                cx.Siguiente1[k] = cx.Siguiente2[k] = 0;
            } else if (c == 1) {
                // A single hook is taken without checks.
                cx.Siguiente1[k] = cx.Siguiente2[k] = Gancho(j, k, 0);
            } else {
                bool alguno = false;
                double menor = 0, mayor = 0;
                // At most 16 hooks are looked at, as many as the literal table holds.
                const std::int32_t slots = std::min<std::int32_t>(c, 16);
                for (std::int32_t n = 0; n < slots; ++n) {
                    const std::int32_t h = Gancho(j, k, n);
                    if (h == 0) continue;
                    const std::int32_t a = h < 0 ? -h : h;
                    // Only arcs hooked at both ends, or this arc itself, may continue; counts set
                    // to zero earlier in this loop already apply, so the result depends on arc
                    // order.
                    if (!((Tramos[a].NEnganches[0] > 0 && Tramos[a].NEnganches[1] > 0) || a == j)) continue;
                    const double d = Geometria->NormalizaAngulo(AnguloGancho(j, k, n, h) - Tramos[j].Azimut[k]);
                    if (!alguno) {
                        alguno = true;
                        menor = mayor = d;
                        cx.Siguiente1[k] = cx.Siguiente2[k] = h;
                    } else if (k == 0) {
                        if (d < menor) {
                            menor = d;
                            cx.Siguiente2[0] = h;
                        }
                        if (d > mayor) {
                            mayor = d;
                            cx.Siguiente1[0] = h;
                        }
                    } else {
                        if (d > mayor) {
                            mayor = d;
                            cx.Siguiente2[1] = h;
                        }
                        if (d < menor) {
                            menor = d;
                            cx.Siguiente1[1] = h;
                        }
                    }
                }
                // With no candidate the end counts as unhooked, and EtapaError1 reports it as an
                // end.
                if (!alguno) {
                    cx.Siguiente1[k] = cx.Siguiente2[k] = 0;
                    Tramos[j].NEnganches[k] = 0;
                }
            }
        }
    }
    // Hooks are freed; from here only Conexiones carries the network.
    Redim(Enganches, 4);
    GanchosCompactos = false;
    NodoOrden = {};
    NodoExtremo = {};
    // Each (arc, direction) closes at most one ring in each of the two
    // passes: room for that many rings and arcs of rings at once.
    RedimConHueco(PoligonosTramos, 2004, 4 * std::int64_t(NTramos) + 1006);
    RedimConHueco(TramosDePoligonos, 2004, 4 * std::int64_t(NTramos) + 1006);
    Redim(TramosTrabajo, 2004);
    // The Cap values start at 2000 and grow by 1000; counts restart at zero, ring rows being
    // numbered from 1 and entries from 0.
    CapPoligonosTramos = CapTramosDePoligonos = CapTramosTrabajo = 2000;
    NPoligonosTramos = NTramosDePoligonos = NTramosTrabajo = 0;
}

// ---------------------------------------------------------------- rings

void clSpf::AñadeTrabajo(std::int32_t e) {
    // The table grows as soon as the count reaches its room, so a free slot is always left for the
    // next entry.
    TramosTrabajo[NTramosTrabajo] = e;
    ++NTramosTrabajo;
    if (NTramosTrabajo >= CapTramosTrabajo) {
        CapTramosTrabajo += 1000;
        RedimConserva(TramosTrabajo, std::int64_t(CapTramosTrabajo) + 4);
    }
}

// Marks each side the ring walked as used: in pass 1 Usado[0] for a forward entry and Usado[1] for
// a backward one, in pass 2 the other way round, so a side closed in one pass keeps its cycle from
// closing again.
void clSpf::GuardaAnillo(int pasada) {
    for (std::int32_t q = 0; q < NTramosTrabajo; ++q) {
        const std::int32_t e = TramosTrabajo[q];
        const std::int32_t a = e < 0 ? -e : e;
        if (a < 1 || a > NTramos) LanzaError(50504, "Tramo fuera de rango");
        if (pasada == 1)
            Conexiones[a].Usado[e > 0 ? 0 : 1] = 1;
        else
            Conexiones[a].Usado[e < 0 ? 0 : 1] = 1;
    }
    NPoligonosTramos += 1;
    if (NPoligonosTramos >= CapPoligonosTramos) {
        CapPoligonosTramos += 1000;
        RedimConserva(PoligonosTramos, std::int64_t(CapPoligonosTramos) + 4);
    }
    // The ring row records its entry count and its first entry.
    PoligonosTramos[NPoligonosTramos] = {NTramosTrabajo, NTramosDePoligonos};
    for (std::int32_t q = 0; q < NTramosTrabajo; ++q) {
        TramosDePoligonos[NTramosDePoligonos] = TramosTrabajo[q];
        ++NTramosDePoligonos;
        if (NTramosDePoligonos >= CapTramosDePoligonos) {
            CapTramosDePoligonos += 1000;
            RedimConserva(TramosDePoligonos, std::int64_t(CapTramosDePoligonos) + 4);
        }
    }
}

// A walk state is 2 * arc + direction (0 forwards, 1 backwards). Its next
// state is fixed by the continuing arcs, so the walk from a start closes a
// ring exactly when the start lies on a cycle of that map and no side of the
// cycle was closed before: the ring then closes from the cycle's lowest arc
// walked forwards, and every other start fails.
void clSpf::EtapaCierre(int pasada) {
    BarInicio("Cierre" + std::to_string(pasada), 0, NTramos);
    const std::int32_t n = 2 * (NTramos + 1);
    // Pass 1 leaves a forward state through Siguiente1 of end 1 and a backward one through
    // Siguiente2 of end 0; pass 2 uses the other choice; -1 is a dead end. A hooked end 0 of arc h
    // enters state 2h (forwards), end 1 state 2h + 1.
    auto siguiente = [&](std::int32_t s) -> std::int32_t {
        const std::int32_t a = s / 2;
        const bool atras = s % 2;
        const ConexionSpf& cx = Conexiones[a];
        std::int32_t h;
        if (pasada == 1)
            h = atras ? cx.Siguiente2[0] : cx.Siguiente1[1];
        else
            h = atras ? cx.Siguiente1[0] : cx.Siguiente2[1];
        if (h == 0) return -1;
        return h > 0 ? 2 * h : 2 * (-h) + 1;
    };
    // Reads the same side of Usado that GuardaAnillo sets in that pass.
    auto marcado = [&](std::int32_t s) -> bool {
        const std::int32_t a = s / 2;
        const int d = s % 2;
        return Conexiones[a].Usado[pasada == 1 ? d : 1 - d] != 0;
    };
    // visita holds the walk that first reached each state. A walk ending on a state of its own has
    // found a new cycle; ending on an earlier walk's state or a dead end, none. Each state is thus
    // entered once.
    VectorGrande<std::int32_t> visita(static_cast<std::size_t>(n), 0);
    std::vector<std::int32_t> inicioCiclo(static_cast<std::size_t>(NTramos) + 1, 0);
    std::int32_t recorrido = 0;
    // States start at 2, arc 1 forwards.
    for (std::int32_t s0 = 2; s0 < n; ++s0) {
        if (visita[s0]) continue;
        ++recorrido;
        std::int32_t t = s0;
        while (t >= 0 && !visita[t]) {
            visita[t] = recorrido;
            t = siguiente(t);
        }
        if (t < 0 || visita[t] != recorrido) continue;
        // t lies on a new cycle: find its lowest forward arc, check its sides.
        std::int32_t menor = 0;
        bool libre = true;
        std::int32_t u = t;
        do {
            // A cycle with no forward state keeps menor at 0 and gives no ring.
            if (u % 2 == 0 && (menor == 0 || u / 2 < menor)) menor = u / 2;
            if (marcado(u)) libre = false;
            u = siguiente(u);
        } while (u != t);
        if (libre && menor > 0) inicioCiclo[menor] = 1;
    }
    // Rings are stored in increasing order of their start arc.
    for (std::int32_t inicio = 1; inicio <= NTramos; ++inicio) {
        Progreso(inicio, inicio);
        if (!inicioCiclo[inicio]) continue;
        NTramosTrabajo = 0;
        std::int32_t s = 2 * inicio;
        do {
            AñadeTrabajo(s % 2 ? -(s / 2) : s / 2);
            s = siguiente(s);
        } while (s != 2 * inicio);
        GuardaAnillo(pasada);
    }
}

// ---------------------------------------------------------------- defects of the arcs

void clSpf::AñadeError(std::int16_t Tipo, std::int32_t X, std::int32_t Y) {
    // Defects go in rows 1 on; the table grows once the count reaches its room, which keeps at
    // least two rows after the last defect for the counters.
    NErrores += 1;
    if (NErrores >= CapErrores) {
        CapErrores += 1000;
        RedimConserva(Errores, std::int64_t(CapErrores) + 4);
    }
    Errores[NErrores] = {Tipo, X, Y};
}

// An end with no hook is an Extremo; in full mode an end with exactly one hook, to an arc other
// than itself, is a Pseudonodo.
void clSpf::EtapaError1(bool Completo) {
    BarInicio("Error1", 0, NTramos);
    NErrores = Errores[0].X;
    for (std::int32_t j = 1; j <= NTramos; ++j) {
        Progreso(j, j);
        for (int k = 0; k < 2; ++k) {
            const std::int32_t c = Tramos[j].NEnganches[k];
            if (c < 1) {
                AñadeError(DefectoSpf::Extremo, Tramos[j].X[k], Tramos[j].Y[k]);
            } else if (c == 1 && Completo) {
                const std::int32_t s = Conexiones[j].Siguiente2[k];
                if ((s < 0 ? -s : s) != j) AñadeError(DefectoSpf::Pseudonodo, Tramos[j].X[k], Tramos[j].Y[k]);
            }
        }
    }
    Errores[0].X = NErrores;
}

void clSpf::EtapaError2() {
    BarInicio("Error2", 0, NTramos);
    NErrores = Errores[0].X;
    for (std::int32_t j = 1; j <= NTramos; ++j) {
        Progreso(j, j);
        // An arc with neither side in a ring of either pass is reported at its first point;
        // connections are freed afterwards.
        if (Conexiones[j].Usado[0] == 0 && Conexiones[j].Usado[1] == 0)
            AñadeError(DefectoSpf::NoUsado, Tramos[j].X[0], Tramos[j].Y[0]);
    }
    Errores[0].X = NErrores;
    Redim(Conexiones, 4);
}

// ---------------------------------------------------------------- polygons

void clSpf::AnadePuntoTrabajo(PuntoSpf p) {
    // Grows once the count reaches the room, keeping a free slot.
    PuntosTrabajo[NPuntosTrabajo] = p;
    ++NPuntosTrabajo;
    if (NPuntosTrabajo > CapPuntosTrabajo - 1) {
        CapPuntosTrabajo += 1000;
        RedimConserva(PuntosTrabajo, std::int64_t(CapPuntosTrabajo) + 4);
    }
}

void clSpf::EtapaPolpts() {
    // Each ring gives at most one polygon and at most its arcs' points and a
    // closing one: both tables get that room at once (and the step the
    // growth below may take beyond it).
    std::int64_t puntos = 0;
    for (std::int32_t p = 1; p <= NPoligonosTramos; ++p) {
        const std::int32_t n = PoligonosTramos[p].NumTramos, f = PoligonosTramos[p].PrimerTramo;
        // Rings out of range are left out of the count; the loop below raises the error for them.
        if (f < 0 || n < 1 || std::int64_t(f) + n > NTramosDePoligonos) continue;
        for (std::int32_t q = f; q < f + n; ++q) {
            const std::int32_t e = TramosDePoligonos[q], a = e < 0 ? -e : e;
            if (a >= 1 && a <= NTramos) puntos += std::max(Tramos[a].NumPuntos, 0);
        }
        puntos += 1;
    }
    RedimConHueco(Poligonos, 2004, std::int64_t(NPoligonosTramos) + 1006);
    RedimConHueco(PuntosPoligonos, 2004, puntos + 131072 + 8);
    Redim(PuntosTrabajo, 2004);
    CapPoligonos = CapPuntosPoligonos = CapPuntosTrabajo = 2000;
    NPoligonos = NPuntosPoligonos = NPuntosTrabajo = 0;
    NPuntosTramoTrabajo = 0;
    Paso = CalculaPaso(NPoligonosTramos);
    BarInicio("Polpts", 0, NPoligonosTramos);
    for (std::int32_t p = 1; p <= NPoligonosTramos; ++p) {
        Progreso(p, p);
        const std::int32_t n = PoligonosTramos[p].NumTramos, f = PoligonosTramos[p].PrimerTramo;
        // Error 50505 also when a ring has more arcs than the work table's room.
        if (std::int64_t(f) + n - 1 >= NTramosDePoligonos || n < 1 || n > CapTramosTrabajo || f < 0)
            LanzaError(50505, "Tramo fuera de rango");
        NPuntosTrabajo = 0;
        for (std::int32_t q = 0; q < n; ++q) {
            const std::int32_t e = TramosDePoligonos[f + q];
            const std::int32_t a = e < 0 ? -e : e;
            if (a < 1 || a > NTramos) LanzaError(50506, "Tramo fuera de rango");
            const std::int32_t m = Tramos[a].NumPuntos, pp = Tramos[a].PrimerPunto;
            if (std::int64_t(pp) + m - 1 > NPuntos || m < 1 || m > CapPuntosElemento || pp < 1)
                LanzaError(50507, "Punto fuera de rango");
            for (std::int32_t i = 0; i < m; ++i) {
                // A backward entry reads its arc's points last first; a point equal to the one
                // before, such as the joint of two arcs, is dropped.
                const PuntoSpf pt = Puntos[e > 0 ? pp + i : pp + m - 1 - i];
                if (NPuntosTrabajo == 0 || pt.X != PuntosTrabajo[NPuntosTrabajo - 1].X ||
                    pt.Y != PuntosTrabajo[NPuntosTrabajo - 1].Y)
                    AnadePuntoTrabajo(pt);
            }
        }
        // Fewer than three points gives no polygon; the ring keeps its row.
        if (NPuntosTrabajo < 3) continue;
        // The list is closed by repeating its first point where needed.
        if (PuntosTrabajo[0].X != PuntosTrabajo[NPuntosTrabajo - 1].X ||
            PuntosTrabajo[0].Y != PuntosTrabajo[NPuntosTrabajo - 1].Y)
            AnadePuntoTrabajo(PuntosTrabajo[0]);
        NPoligonos += 1;
        if (NPoligonos >= CapPoligonos) {
            CapPoligonos += 1000;
            RedimConserva(Poligonos, std::int64_t(CapPoligonos) + 4);
        }
        PoligonoSpf& pol = Poligonos[NPoligonos];
        pol = PoligonoSpf{};
        pol.PoligonoTramos = p;
        MedirPoligono(pol);
        // Net area starts equal to gross; the DsExt passes lower it.
        pol.SuperficieNeta = pol.Superficie;
        std::int32_t xi = 0, yi = 0;
        // Without an inner point from the geometry object the middle of the extents is used,
        // rounded to nearest: XMin 10 and XMax 15 give 12.5, which the default rounding mode (ties
        // to even) makes 12.
        if (Geometria->PuntoInteriorPoligonoL(xi, yi, NPuntosTrabajo, PuntosTrabajo)) {
            pol.XInterior = xi;
            pol.YInterior = yi;
        } else {
            pol.XInterior = static_cast<std::int32_t>(std::nearbyint((double(pol.XMax) - pol.XMin) / 2 + pol.XMin));
            pol.YInterior = static_cast<std::int32_t>(std::nearbyint((double(pol.YMax) - pol.YMin) / 2 + pol.YMin));
        }
        pol.PrimerPunto = NPuntosPoligonos + 1;
        pol.NumPuntos = NPuntosTrabajo;
        for (std::int32_t i = 0; i < NPuntosTrabajo; ++i) {
            NPuntosPoligonos += 1;
            if (NPuntosPoligonos >= CapPuntosPoligonos) {
                // The room doubles, by at most 131072 points a step.
                CapPuntosPoligonos += std::min<std::int32_t>(CapPuntosPoligonos, 131072);
                RedimConserva(PuntosPoligonos, std::int64_t(CapPuntosPoligonos) + 4);
            }
            PuntosPoligonos[NPuntosPoligonos] = PuntosTrabajo[i];
        }
    }
    // Row 0 counts: polygons in Poligonos[0].PrimerPunto, points in Poligonos[0].XMin and
    // PuntosPoligonos[0].X; the arcs' points are then freed.
    Poligonos[0].PrimerPunto = NPoligonos;
    Poligonos[0].XMin = NPuntosPoligonos;
    PuntosPoligonos[0] = {NPuntosPoligonos, 0};
    Redim(Puntos, 4);
    if (NPoligonos < 1) LanzaError(50509, "No hay polígonos");
}

void clSpf::EtapaOrdsp() {
    Paso = CalculaPaso(NPoligonos);
    BarInicio("Ordsp", 0, NPoligonos);
    if (NPoligonos > 1) {
        // Ascending area; equal areas keep their order.
        // Areas are never negative, so their bit patterns sort as the values do.
        std::vector<std::pair<std::uint64_t, std::int32_t>> orden(static_cast<std::size_t>(NPoligonos));
        // Adding 0.0 turns -0.0 into +0.0, so zero areas share one bit pattern and sort first.
        for (std::int32_t p = 1; p <= NPoligonos; ++p)
            orden[p - 1] = {std::bit_cast<std::uint64_t>(Poligonos[p].Superficie + 0.0), p};
        OrdenaRadix(orden, [](const auto& o) { return o.first; });
        // Row p takes row orden[p - 1]: the rows move in place, one cycle of
        // the permutation at a time; a row placed points to itself.
        for (std::int32_t p = 1; p <= NPoligonos; ++p) {
            if (orden[p - 1].second == p) continue;
            const PoligonoSpf primera = Poligonos[p];
            // Example: second members 3, 1, 2 for rows 1 to 3: row 1 is saved, row 1 takes row 3,
            // row 3 takes row 2, row 2 takes the saved row, and all three then point to
            // themselves.
            for (std::int32_t q = p;;) {
                const std::int32_t s = orden[q - 1].second;
                orden[q - 1].second = q;
                if (s == p) {
                    Poligonos[q] = primera;
                    break;
                }
                Poligonos[q] = Poligonos[s];
                q = s;
            }
        }
    }
    BarValor(NPoligonos);
}

// ---------------------------------------------------------------- nesting

void clSpf::EtapaNcents() {
    BarInicio("Ncents", 0, NPoligonos);
    // Containment is found once and kept for the nesting stages, with each polygon's count of held
    // inner points in NInteriores.
    Contencion = std::make_unique<ContencionPoligonos>();
    Contencion->Calcula(*this);
}

// Outlines match when area, perimeter and extents compare equal; the points themselves are not
// compared.
bool clSpf::MismoContorno(const PoligonoSpf& a, const PoligonoSpf& b) const {
    return CompararValores(a.Superficie, b.Superficie) == 0 && CompararValores(a.Perimetro, b.Perimetro) == 0 &&
           CompararValores(a.XMin, b.XMin) == 0 && CompararValores(a.YMin, b.YMin) == 0 &&
           CompararValores(a.XMax, b.XMax) == 0 && CompararValores(a.YMax, b.YMax) == 0;
}

void clSpf::EtapaPolrep() {
    BarInicio("Polrep", 0, NPoligonos);
    // A repeat of p has its inner point inside p: only those are compared.
    for (std::int32_t p = 1; p < NPoligonos; ++p) {
        Progreso(p, p);
        PoligonoSpf& a = Poligonos[p];
        // Rows are in ascending area, so repeats of p come after it: each later open j with the
        // same outline is closed and p counts one inner point less, so the lower row stays.
        if (a.NInteriores <= 0) continue;
        for (const std::int32_t j : Contencion->Contenidos(p)) {
            if (j <= p) continue;
            PoligonoSpf& b = Poligonos[j];
            if (b.NInteriores <= 0) continue;
            if (!MismoContorno(a, b)) continue;
            a.NInteriores -= 1;
            b.NInteriores = -1;
        }
    }
}

// Counts the containers of p's inner point that are open and still hold inner points; closed
// polygons keep their old count.
void clSpf::EtapaNPols() {
    BarInicio("NPols", 0, NPoligonos);
    for (std::int32_t p = 1; p <= NPoligonos; ++p) {
        Progreso(p, p - Paso);
        PoligonoSpf& a = Poligonos[p];
        if (a.NInteriores < 0) continue;
        a.NContenedores = 0;
        for (const std::int32_t j : Contencion->Contenedores(p))
            if (Poligonos[j].NInteriores > 0) a.NContenedores += 1;
    }
}

// Each pass restarts net areas from gross. A polygon with containers subtracts its area from its
// first container of a higher row still holding inner points, in area order its smallest larger
// container, then stops. Example: a container of 100 holding isles of 60 and 50 falls to -10, is
// closed, and another pass follows.
bool clSpf::EtapaDsExt(int pasada) {
    BarInicio("DsExt-" + std::to_string(pasada), 0, NPoligonos);
    for (std::int32_t p = 1; p <= NPoligonos; ++p) Poligonos[p].SuperficieNeta = Poligonos[p].Superficie;
    bool cambio = false;
    // The last row, the largest, has no larger container.
    for (std::int32_t p = 1; p < NPoligonos; ++p) {
        Progreso(p, p - Paso);
        const PoligonoSpf& a = Poligonos[p];
        if (a.NInteriores < 0 || a.NContenedores <= 0) continue;
        for (const std::int32_t j : Contencion->Contenedores(p)) {
            if (j <= p || Poligonos[j].NInteriores <= 0) continue;
            PoligonoSpf& b = Poligonos[j];
            b.SuperficieNeta -= a.Superficie;
            if (b.SuperficieNeta <= 0) {
                b.NInteriores = -1;
                cambio = true;
            }
            break;
        }
    }
    return cambio;
}

// ---------------------------------------------------------------- marks of polygons with isles

namespace {

// The polygon's outline and the isles' outlines, as closed point lists.
struct AnilloSpf {
    const PuntoSpf* Puntos;
    std::int32_t N;
};

// A point of the outer ring minus the isles: on vertical lines between the
// rings' distinct X values (a few of them, spread over the range), the
// stretches inside the outer ring and outside every isle, widest room first
// (to the stretch's ends and to the nearest vertex column); the first whose
// middle grid point passes the check. False when none does.
struct Candidato {
    double Holgura;
    std::int32_t X, Y;
};

// The lists PuntoFueraDeIslas works in, kept from one polygon to the next.
struct EspacioIslas {
    std::vector<std::int32_t> xs, lineas, algunas;
    std::vector<Candidato> candidatos;
    std::vector<double> cortes;
};

// vale is the final check: a candidate stands only when vale(x, y) is true.
template <class Vale>
bool PuntoFueraDeIslas(const std::vector<AnilloSpf>& anillos, Vale&& vale, EspacioIslas& espacio, std::int32_t& x,
                       std::int32_t& y) {
    std::vector<std::int32_t>& xs = espacio.xs;
    xs.clear();
    for (const auto& a : anillos)
        for (std::int32_t i = 0; i < a.N; ++i) xs.push_back(a.Puntos[i].X);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<std::int32_t>& lineas = espacio.lineas;
    lineas.clear();
    // Lines lie halfway between neighbouring distinct X values at least 2 apart, so no vertex lies
    // on a line: values 0, 1 and 5 give one line, at 3.
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        if (std::int64_t(xs[i + 1]) - xs[i] >= 2)
            lineas.push_back(static_cast<std::int32_t>((std::int64_t(xs[i]) + xs[i + 1]) / 2));
    // More than 64 lines are thinned to 64 evenly spread, first and last kept: with 127 lines,
    // entries 0, 2, 4 and so on up to 126.
    constexpr std::size_t MaxLineas = 64;
    if (lineas.size() > MaxLineas) {
        std::vector<std::int32_t>& algunas = espacio.algunas;
        algunas.clear();
        for (std::size_t k = 0; k < MaxLineas; ++k) algunas.push_back(lineas[k * (lineas.size() - 1) / (MaxLineas - 1)]);
        lineas.swap(algunas);
    }
    std::vector<Candidato>& candidatos = espacio.candidatos;
    candidatos.clear();
    std::vector<double>& cortes = espacio.cortes;
    for (const std::int32_t c : lineas) {
        // c lies strictly between two X values, so pos is neither the first nor past the end, and
        // columna is the distance to the nearest vertex column.
        const auto pos = std::lower_bound(xs.begin(), xs.end(), c);
        const double columna = std::min(double(*pos) - c, double(c) - *(pos - 1));
        cortes.clear();
        for (const auto& a : anillos)
            for (std::int32_t i = 0; i + 1 < a.N; ++i) {
                const PuntoSpf p = a.Puntos[i], q = a.Puntos[i + 1];
                // An edge crosses the line when its ends fall on different sides; no vertex lies
                // on the line.
                if ((p.X < c) == (q.X < c)) continue;
                cortes.push_back(double(p.Y) + (double(q.Y) - p.Y) * (double(c) - p.X) / (double(q.X) - p.X));
            }
        std::sort(cortes.begin(), cortes.end());
        // Sorted crossings pair first with second, third with fourth, and so on; those stretches
        // are inside. Grid points at least half a unit from both crossings are kept: crossings 2.0
        // and 9.0 give 3 to 8, middle 5, room 3.
        for (std::size_t k = 0; k + 1 < cortes.size(); k += 2) {
            const double bajo = std::ceil(cortes[k] + 0.5), alto = std::floor(cortes[k + 1] - 0.5);
            if (bajo > alto) continue;
            const double medio = std::floor((bajo + alto) / 2);
            candidatos.push_back(
                {std::min(columna, std::min(medio - cortes[k], cortes[k + 1] - medio)), c, static_cast<std::int32_t>(medio)});
        }
    }
    // Widest room first; equal rooms keep their line order.
    std::stable_sort(candidatos.begin(), candidatos.end(),
                     [](const Candidato& u, const Candidato& v) { return u.Holgura > v.Holgura; });
    for (const auto& k : candidatos)
        if (vale(k.X, k.Y)) {
            x = k.X;
            y = k.Y;
            return true;
        }
    return false;
}

}  // namespace

void clSpf::EtapaMarcasConIslas() {
    // A polygon's inner point comes from its outer ring alone; where it falls
    // inside a polygon it holds (an isle, or a ring of isles), it moves to the
    // polygon minus those, so that the mark of a gap never lies in a parcel.
    if (!Contencion) {
        // Stages that answered containment on their own leave no pairs.
        Contencion = std::make_unique<ContencionPoligonos>();
        // With Cuenta false, NInteriores, already changed by the later stages, is not recounted.
        Contencion->Calcula(*this, false);
    }
    std::vector<std::int32_t> islas, todas;
    std::vector<AnilloSpf> anillos;
    EspacioIslas espacio;
    for (std::int32_t p = 1; p <= NPoligonos; ++p) {
        PoligonoSpf& a = Poligonos[p];
        // Only polygons still holding inner points move their mark.
        if (a.NInteriores <= 0) continue;
        // The isles that stand alone in p: kept (not a repeat, not a ring
        // filled by its own isles) and held by no other such isle of p.
        islas.clear();
        // Candidate isles: polygons not closed whose inner point p holds, other than repeats of
        // p's outline.
        for (const std::int32_t j : Contencion->Contenidos(p))
            if (Poligonos[j].NInteriores >= 0 && !MismoContorno(a, Poligonos[j])) islas.push_back(j);
        // todas stays in row order, so binary_search can look it up.
        todas.assign(islas.begin(), islas.end());  // in row order
        // An isle is dropped when another isle of p holds its inner point: with isles 4 and 7 and
        // 7's point inside 4, only 4 stays.
        std::erase_if(islas, [&](std::int32_t j) {
            const auto c = Contencion->Contenedores(j);
            return std::any_of(c.begin(), c.end(), [&](std::int32_t k) {
                return k != p && k != j && std::binary_search(todas.begin(), todas.end(), k);
            });
        });
        // Extents first, then the geometry object's test against the outline.
        auto dentro = [&](std::int32_t j, std::int32_t x, std::int32_t y) {
            const PoligonoSpf& b = Poligonos[j];
            return x >= b.XMin && x <= b.XMax && y >= b.YMin && y <= b.YMax &&
                   Geometria->PuntoDentroPoligonoL(
                       x, y, b.NumPuntos, std::span<const PuntoSpf>(PuntosDePoligono(j), std::size_t(b.NumPuntos)));
        };
        auto enIsla = [&](std::int32_t x, std::int32_t y) {
            return std::any_of(islas.begin(), islas.end(), [&](std::int32_t j) { return dentro(j, x, y); });
        };
        // The mark moves only when it falls in an isle.
        if (!enIsla(a.XInterior, a.YInterior)) continue;
        anillos.clear();
        anillos.push_back({PuntosDePoligono(p), a.NumPuntos});
        for (const std::int32_t j : islas) anillos.push_back({PuntosDePoligono(j), Poligonos[j].NumPuntos});
        std::int32_t x = 0, y = 0;
        // The new point must lie in p and in no isle; when no candidate does, the mark stays where
        // it was.
        if (PuntoFueraDeIslas(
                anillos, [&](std::int32_t u, std::int32_t v) { return dentro(p, u, v) && !enIsla(u, v); }, espacio, x,
                y)) {
            a.XInterior = x;
            a.YInterior = y;
        }
    }
}

// ---------------------------------------------------------------- defects of the polygons

void clSpf::EtapaEstran() {
    // A choke is a vertex repeated in one outline, apart from the closing point that repeats the
    // first. Up to 32 points all pairs are compared; above that, points are sorted by coordinates
    // and index, pairs built within each run of equal points and then sorted, giving the same
    // pairs in the same (a, b) order.
    BarInicio("Estran", 0, NPoligonos);
    NErrores = Errores[0].X;
    std::vector<std::pair<PuntoSpf, std::int32_t>> orden;
    std::vector<std::pair<std::int32_t, std::int32_t>> pares;
    for (std::int32_t p = 1; p <= NPoligonos; ++p) {
        Progreso(p, p);
        // Closed polygons are skipped.
        if (Poligonos[p].NInteriores < 0) continue;
        const PuntoSpf* pt = PuntosDePoligono(p);
        const std::int32_t n = Poligonos[p].NumPuntos;
        pares.clear();
        if (n <= 32) {
            for (std::int32_t a = 0; a <= n - 2; ++a)
                for (std::int32_t b = a + 1; b <= n - 1; ++b)
                    if (!(a == 0 && b == n - 1) && pt[a].X == pt[b].X && pt[a].Y == pt[b].Y) pares.push_back({a, b});
        } else {
            orden.clear();
            for (std::int32_t i = 0; i < n; ++i) orden.push_back({pt[i], i});
            std::sort(orden.begin(), orden.end(), [](const auto& u, const auto& v) {
                return std::tie(u.first.X, u.first.Y, u.second) < std::tie(v.first.X, v.first.Y, v.second);
            });
            for (std::size_t r = 0; r < orden.size();) {
                std::size_t s = r + 1;
                while (s < orden.size() && orden[s].first.X == orden[r].first.X && orden[s].first.Y == orden[r].first.Y)
                    ++s;
                for (std::size_t u = r; u < s; ++u)
                    for (std::size_t v = u + 1; v < s; ++v)
                        if (!(orden[u].second == 0 && orden[v].second == n - 1))
                            pares.push_back({orden[u].second, orden[v].second});
                r = s;
            }
            std::sort(pares.begin(), pares.end());
        }
        // One defect per pair: a point met three times gives three, which EtapaPseudo reduces to
        // one.
        for (const auto& [a, b] : pares) AñadeError(DefectoSpf::Estrangulacion, pt[a].X, pt[a].Y);
    }
    Errores[0].X = NErrores;
}

// The first report of each type and grid point is kept; later ones become Descartado, so
// EtapaContadores leaves them out.
void clSpf::EtapaPseudo() {
    Paso = CalculaPaso(NErrores - 1);
    BarInicio("Pseudo", 0, NErrores - 1);
    // Of several reports of one pseudonode or one choke the first stays.
    struct Clave {
        std::int16_t Tipo;
        std::int32_t X, Y;
        bool operator==(const Clave&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Clave& c) const {
            // Mixes X, Y and type into one hash value.
            std::uint64_t h = std::uint64_t(std::uint32_t(c.X)) * 0x9E3779B97F4A7C15ull;
            h ^= (std::uint64_t(std::uint32_t(c.Y)) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2)) * 31u + c.Tipo;
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };
    std::unordered_map<Clave, std::int32_t, Hash> vistos;
    for (std::int32_t e = 1; e <= NErrores; ++e) {
        if (e < NErrores) Progreso(e, e);
        ErrorSpf& r = Errores[e];
        if (r.Tipo != DefectoSpf::Pseudonodo && r.Tipo != DefectoSpf::Estrangulacion) continue;
        if (!vistos.emplace(Clave{r.Tipo, r.X, r.Y}, e).second) r.Tipo = DefectoSpf::Descartado;
    }
}

// The counter rows follow the last defect: c1.X ends, c1.Y pseudonodes, c1.Tipo chokes (capped at
// 32000), c2.X unused arcs, c2.Y repeats; other types are not counted. Both rows are zeroed even
// with no defects.
void clSpf::EtapaContadores() {
    NErrores = Errores[0].X;
    ErrorSpf& c1 = Errores[NErrores + 1];
    ErrorSpf& c2 = Errores[NErrores + 2];
    c1 = c2 = ErrorSpf{};
    if (NErrores < 1) return;
    Paso = CalculaPaso(NErrores);
    BarInicio("Nerror", 0, NErrores);
    for (std::int32_t e = 1; e <= NErrores; ++e) {
        Progreso(e, e);
        switch (Errores[e].Tipo) {
        case DefectoSpf::Extremo: c1.X += 1; break;
        case DefectoSpf::Pseudonodo: c1.Y += 1; break;
        case DefectoSpf::Estrangulacion:
            if (c1.Tipo < 32000) c1.Tipo += 1;
            break;
        case DefectoSpf::NoUsado: c2.X += 1; break;
        case DefectoSpf::Repetido: c2.Y += 1; break;
        default: break;
        }
    }
}
