// The end of a topology run: the table cut into runs at its nodes, run ends
// counted and snapped at each node, runs linked through nodes where exactly
// two runs of the same attributes meet, and every chain, ring and remaining
// run handed out as one arc. Run ends are found through an index of points,
// so only runs that can meet are compared; the results are those of
// comparing every pair in table order.
#include <algorithm>
#include <cmath>

#include "analysis/VecinosPuntos.h"
#include "analysis/clTpLog.h"
#include "core/base/defGeneral.h"
#include "core/calculo/PasoCalculo.h"
#include "core/documento/OyenteCalculo.h"
#include "core/geometria/IndiceCajas.h"
#include "platform/Sistema.h"

using namespace marcas_tp;

namespace {
// Degrees are capped at 1000 so that Suma never overflows the 16-bit counters; the linking only
// asks whether a degree is exactly 2.
constexpr std::int16_t GradoMaximo = 1000;
// Cells of the run-end index eight proximities wide: a search around an end
// then reads one or two cells a side instead of three, while ends that are
// not at the same node still lie metres apart.
double AnchoCeldaExtremos(double proximidad) { return std::max(8 * proximidad, 1e-6); }
void Suma(std::int16_t& grado) {
    if (grado < GradoMaximo) ++grado;
}
}  // namespace

// Every failure, including a std::exception thrown by a step, empties the report through
// informe_.Vacia and returns false; only the full path writes the timing and closes the report.
bool clTpLog::Calcular() {
    const std::int32_t nseg = segmentos_.Cuenta();
    if (!informe_.EscribeCabeceraTramos("Número de tramos iniciales:      ", numTramosIniciales_, nseg,
                                        codigos_.size()))
        return false;
    const float inicio = static_cast<float>(sistema().HoraDelDia());
    EscribirLinea("");
    // Each step's big tables, once freed, serve the next step's.
    const memoria_grande::Retencion retencion;
    try {
        if (!CalcularCruces()) {
            informe_.Vacia();
            return false;
        }
        // Counts the segments that CalcularCruces left unmarked; with none there is nothing to cut
        // into runs.
        std::int32_t vivos = 0;
        for (Nodo k = segmentos_.Primero(); k != TablaSegmentosTp::Ninguno; k = segmentos_.Siguiente(k))
            vivos += !EstaQuitado(segmentos_[k]);
        EscribirLinea("Número de segmentos después de cálculos: " + std::to_string(vivos));
        if (vivos < 1) {
            EscribirLinea("");
            EscribirLinea("ERR: No hay segmentos");
            informe_.Vacia();
            return false;
        }
        EnlazarTramos();
    } catch (const std::exception& e) {
        // A failure inside a step leaves a half-cut table: no result.
        EscribirLinea("ERR: " + TextoFallo(e));
        informe_.Vacia();
        return false;
    }
    EscribirLinea("");
    EscribirLinea("Número de tramos después de enlaces: " + std::to_string(numTramosEnlazados_));
    EscribirLinea("");
    const float fin = static_cast<float>(sistema().HoraDelDia());
    informe_.EscribeDuracion(inicio, fin, fin);
    informe_.CierraArchivo();
    return true;
}

bool clTpLog::MismosAtributosTramos(const TramoTp& a, const TramoTp& b) const {
    return MismosAtributos(segmentos_[a.Primero], segmentos_[b.Primero]);
}

void clTpLog::EnlazarTramos() {
    TablaSegmentosTp& t = segmentos_;
    // Runs: cut at every node.
    tramos_.clear();
    tramos_.reserve(static_cast<std::size_t>(t.Cuenta()));
    {
        // nuevo makes the next live segment open a run even without NodoInicio, so the segment
        // after a closed run always starts a new one.
        bool abierto = false, nuevo = true;
        TramoTp r;
        auto cierra = [&] {
            // Both ends start at degree 1, counting the run itself, so an end met by one other run
            // end then reads 2. Estado 0 marks an open run, 1 a ring.
            r.Estado = 0;
            r.GradoInicio = r.GradoFin = 1;
            tramos_.push_back(r);
            abierto = false;
        };
        for (Nodo s = t.Primero(); s != TablaSegmentosTp::Ninguno; s = t.Siguiente(s)) {
            const SegmentoTp& g = t[s];
            if (EstaQuitado(g)) continue;
            // Example: live segments A (NodoInicio), B, C (NodoFin), D (NodoInicio and NodoFin)
            // give runs A..C and D..D; removed segments are skipped without breaking a run.
            if ((g.Indicadores & NodoInicio) || nuevo) {
                nuevo = false;
                if (abierto) cierra();
                r = TramoTp{};
                abierto = true;
                r.XI = g.X1, r.YI = g.Y1, r.Primero = s;
            }
            if (!(g.Indicadores & NodoFin)) {
                r.XF = g.X2, r.YF = g.Y2, r.Ultimo = s;
            } else if (abierto) {
                r.XF = g.X2, r.YF = g.Y2, r.Ultimo = s;
                cierra();
                nuevo = true;
            }
        }
        if (abierto) cierra();
    }
    const auto nt = static_cast<std::int32_t>(tramos_.size());
    EscribirLinea("Número de tramos después de cálculos: " + std::to_string(nt));
    if (nt == 0) {
        EscribirLinea("ERR: No hay tramos.");
        return;
    }

    {
        PasoCalculo paso(informe_.Oyente(), "Enlaces...", nt);
        const double p = proximidad_;
        // Run ends: id 2r is the start of run r, 2r + 1 its end.
        IndiceCajas extremos(AnchoCeldaExtremos(p));
        extremos.Reserva(2 * tramos_.size());
        auto indexa = [&](std::int32_t r) {
            extremos.Inserta(2 * r, {tramos_[r].XI, tramos_[r].YI, tramos_[r].XI, tramos_[r].YI});
            extremos.Inserta(2 * r + 1, {tramos_[r].XF, tramos_[r].YF, tramos_[r].XF, tramos_[r].YF});
        };
        for (std::int32_t r = 0; r < nt; ++r) indexa(r);
        std::vector<std::int32_t> cerca;
        auto buscaCerca = [&](double x, double y) {
            // The query square has half-side p and so reaches past the circle of radius p; cerca2
            // decides each actual match.
            extremos.Consulta({x - p, y - p, x + p, y + p}, cerca);
        };
        auto cerca2 = [&](double x1, double y1, double x2, double y2) {
            return Geometria.Distancia(x1, y1, x2, y2) <= p;
        };

        // Degrees and end snapping onto earlier runs.
        for (std::int32_t i = 0; i < nt; ++i) {
            // Run i's ends leave the index before its search, so later runs never find it and each
            // pair is compared once, with the lower index as R.
            extremos.Quita(2 * i);
            extremos.Quita(2 * i + 1);
            TramoTp& R = tramos_[i];
            // A run whose two ends lie within p is a ring. Estado 1 keeps it out of the linking,
            // both degrees rise by one, and its end is snapped onto its start, both in the run and
            // in its last segment.
            if (Geometria.Distancia(R.XI, R.YI, R.XF, R.YF) <= p) {
                R.Estado = 1;
                Suma(R.GradoInicio);
                Suma(R.GradoFin);
                if (R.XF != R.XI || R.YF != R.YI) {
                    R.XF = R.XI, R.YF = R.YI;
                    t[R.Ultimo].X2 = R.XI, t[R.Ultimo].Y2 = R.YI;
                }
            }
            cerca.clear();
            buscaCerca(R.XI, R.YI);
            buscaCerca(R.XF, R.YF);
            // Ids become run numbers, so ids 6 and 7 both give run 3. Sorting and removing
            // duplicates visits each later run once, in ascending order, as a scan of every pair
            // would.
            for (auto& c : cerca) c >>= 1;
            std::sort(cerca.begin(), cerca.end());
            cerca.erase(std::unique(cerca.begin(), cerca.end()), cerca.end());
            for (const std::int32_t l : cerca) {
                TramoTp& S = tramos_[l];
                if (l <= i || S.Estado < 0) continue;
                bool cambia = false;
                // The four end pairs are tested separately, so one run can meet R at both ends.
                // S's end always moves onto R's point, so ends at a node take the coordinates of
                // the first run that reaches them, in tramos_ and in the segment table alike.
                if (cerca2(R.XI, R.YI, S.XI, S.YI)) {
                    Suma(R.GradoInicio), Suma(S.GradoInicio);
                    if (S.XI != R.XI || S.YI != R.YI) {
                        S.XI = R.XI, S.YI = R.YI;
                        t[S.Primero].X1 = R.XI, t[S.Primero].Y1 = R.YI;
                    }
                    cambia = true;
                }
                if (cerca2(R.XI, R.YI, S.XF, S.YF)) {
                    Suma(R.GradoInicio), Suma(S.GradoFin);
                    S.XF = R.XI, S.YF = R.YI;
                    t[S.Ultimo].X2 = R.XI, t[S.Ultimo].Y2 = R.YI;
                    cambia = true;
                }
                if (cerca2(R.XF, R.YF, S.XI, S.YI)) {
                    Suma(R.GradoFin), Suma(S.GradoInicio);
                    S.XI = R.XF, S.YI = R.YF;
                    t[S.Primero].X1 = R.XF, t[S.Primero].Y1 = R.YF;
                    cambia = true;
                }
                if (cerca2(R.XF, R.YF, S.XF, S.YF)) {
                    Suma(R.GradoFin), Suma(S.GradoFin);
                    S.XF = R.XF, S.YF = R.YF;
                    t[S.Ultimo].X2 = R.XF, t[S.Ultimo].Y2 = R.YF;
                    cambia = true;
                }
                // Moved ends go back into the index so that runs after i search against the
                // snapped coordinates.
                if (cambia) indexa(l);
            }
            if ((i + 1) % 25 == 0) paso.Valor(i + 1);
        }

        // Runs that take part in the linking.
        // Kept in place, in their order: no second table.
        std::size_t elegidos = 0;
        // Only open runs with an end of degree exactly 2 can join another run; the rest go out in
        // the segment pass below. Compacting renumbers the runs, which UnirTramos allows because
        // it builds its own index from the survivors.
        for (const TramoTp& r : tramos_)
            if ((r.GradoInicio == 2 || r.GradoFin == 2) && r.Estado == 0) {
                tramos_[elegidos] = r;
                tramos_[elegidos++].FinEnlazado = 0;
            }
        tramos_.resize(elegidos);
        if (tramos_.size() >= 2) UnirTramos();
    }

    // Every segment not handed out yet, run by run, as arcs of their own.
    PasoCalculo paso(informe_.Oyente(), "Guardando tramos...", t.Cuenta());
    // Progress is reported about fifty times: 1001 segments give 1000 / 50 = 20, so every 20th
    // row; the step is never below 2.
    const std::int32_t cada = std::max<std::int32_t>(2, static_cast<std::int32_t>(std::nearbyint((t.Cuenta() - 1) / 50.0)));
    ElementoSalida.Borra();
    bool hayPrevio = false, arcoNuevo = true, pendiente = false;
    SegmentoTp previo;
    std::int32_t s = 0;
    for (Nodo k = t.Primero(); k != TablaSegmentosTp::Ninguno; k = t.Siguiente(k), ++s) {
        const SegmentoTp& g = t[k];
        if (!EstaQuitado(g)) {
            // A live segment continues the current arc only while its attributes match the arc's
            // first segment (previo), it carries no NodoInicio and no NodoFin has closed the arc.
            // Otherwise the pending arc is handed out and a new one starts with both points of
            // this segment.
            if (hayPrevio && MismosAtributos(g, previo) && !(g.Indicadores & NodoInicio) && !arcoNuevo) {
                ElementoSalida.AñadePunto(g.X2, g.Y2, g.Z2);
            } else {
                arcoNuevo = false;
                previo = g;
                hayPrevio = true;
                if (pendiente) EntregaSalida();
                AtributosSalida(g);
                ElementoSalida.AñadePunto(g.X1, g.Y1, g.Z1);
                pendiente = true;
                ElementoSalida.AñadePunto(g.X2, g.Y2, g.Z2);
            }
            if (g.Indicadores & NodoFin) arcoNuevo = true;
        }
        if (s % cada == 0) paso.Valor(s);
    }
    if (pendiente) EntregaSalida();
}

// numTramosEnlazados_ counts every arc, whether or not a listener receives it.
void clTpLog::EntregaSalida() {
    if (informe_.Oyente()) informe_.Oyente()->NuevoElemento(ElementoSalida);
    ++numTramosEnlazados_;
}

// codigos_.at and atributos_.at throw std::out_of_range on a bad index, which Calcular turns into
// a failed run. Segments without ConAtributos get type 202, and coincidence codes outside codigos_
// are dropped.
void clTpLog::AtributosSalida(const SegmentoTp& s) {
    ElementoSalida.Borra();
    ElementoSalida.Codigo(codigos_.at(s.Codigo));
    if (s.Indicadores & ConAtributos) {
        const AtributosTp& a = atributos_.at(s.Propietario);
        ElementoSalida.Tipo(a.Tipo);
        ElementoSalida.Elin(a.Elin);
        for (std::size_t c = 0; c < 3; ++c)
            if (a.CodigosCoin[c] >= 0 && a.CodigosCoin[c] < static_cast<std::int32_t>(codigos_.size()))
                ElementoSalida.AñadeCoincidencia(a.ElinCoin[c], codigos_[a.CodigosCoin[c]]);
    } else {
        ElementoSalida.Tipo(202);
    }
}

// Estado records a run's start (0 free, 1 linked, -1 out or handed out) and FinEnlazado its end.
// EnlaceInicio and EnlaceFin hold the partner run, and ExtremoInicio and ExtremoFin hold which end
// of it was reached: 1 for its start, 2 for its end.
void clTpLog::UnirTramos() {
    const auto nt = static_cast<std::int32_t>(tramos_.size());
    const double p = proximidad_;
    // Run ends do not move here: end 2r is the start of run r, 2r + 1 its end.
    VectorGrande<PuntoXY> puntos;
    puntos.reserve(2 * tramos_.size());
    for (const TramoTp& r : tramos_) {
        puntos.push_back({r.XI, r.YI});
        puntos.push_back({r.XF, r.YF});
    }
    VecinosPuntos extremos;
    // Ends were snapped already, so the neighbour lists within p are taken once and stay valid.
    extremos.Calcula(puntos, p);
    auto dentro = [&](double x1, double y1, double x2, double y2) { return Geometria.Distancia(x1, y1, x2, y2) <= p; };
    std::vector<std::int32_t> cerca;
    for (std::int32_t i = 0; i < nt; ++i) {
        TramoTp& R = tramos_[i];
        if (R.Estado < 0) continue;
        cerca.clear();
        for (const std::int32_t e : {2 * i, 2 * i + 1})
            for (auto v = extremos.begin(e); v != extremos.end(e); ++v) cerca.push_back(*v >> 1);
        std::sort(cerca.begin(), cerca.end());
        cerca.erase(std::unique(cerca.begin(), cerca.end()), cerca.end());
        for (const std::int32_t l : cerca) {
            TramoTp& S = tramos_[l];
            if (l <= i || S.Estado < 0 || !MismosAtributosTramos(R, S)) continue;
            // An end links only while it is free and of degree 2, and the partner end must be too.
            // For example, R's start meeting S's end sets R.EnlaceInicio to l with ExtremoInicio
            // 2, and S.EnlaceFin to i with ExtremoFin 1.
            if (R.GradoInicio == 2 && R.Estado == 0) {
                if (S.GradoInicio == 2 && S.Estado == 0 && dentro(R.XI, R.YI, S.XI, S.YI)) {
                    R.Estado = 1, R.EnlaceInicio = l, R.ExtremoInicio = 1;
                    S.Estado = 1, S.EnlaceInicio = i, S.ExtremoInicio = 1;
                }
                if (S.GradoFin == 2 && S.FinEnlazado == 0 && dentro(R.XI, R.YI, S.XF, S.YF)) {
                    R.Estado = 1, R.EnlaceInicio = l, R.ExtremoInicio = 2;
                    S.FinEnlazado = 1, S.EnlaceFin = i, S.ExtremoFin = 1;
                }
            }
            if (R.GradoFin == 2 && R.FinEnlazado == 0) {
                if (S.GradoInicio == 2 && S.Estado == 0 && dentro(R.XF, R.YF, S.XI, S.YI)) {
                    R.FinEnlazado = 1, R.EnlaceFin = l, R.ExtremoFin = 1;
                    S.Estado = 1, S.EnlaceInicio = i, S.ExtremoInicio = 2;
                }
                if (S.GradoFin == 2 && S.FinEnlazado == 0 && dentro(R.XF, R.YF, S.XF, S.YF)) {
                    R.FinEnlazado = 1, R.EnlaceFin = l, R.ExtremoFin = 2;
                    S.FinEnlazado = 1, S.EnlaceFin = i, S.ExtremoFin = 2;
                }
            }
        }
        // A run with no link after every later run was tried leaves the linking; its segments stay
        // unmarked and go out in the segment pass of EnlazarTramos.
        if (R.Estado == 0 && R.FinEnlazado == 0) R.Estado = -1;
    }
    // Chains from their free ends, then the rings that remain. Walking the
    // runs once each is enough: a walk only ever hands runs out.
    for (std::int32_t r = 0; r < nt; ++r)
        if (tramos_[r].Estado >= 0 && (tramos_[r].Estado == 0 || tramos_[r].FinEnlazado == 0)) GuardaCadena(r);
    // Runs still at Estado 1 here are linked at both ends, so each one starts a ring walk.
    for (std::int32_t r = 0; r < nt; ++r)
        if (tramos_[r].Estado >= 0) GuardaCadena(r);
}

// A run with a linked end starts at its first point and walks forward through EnlaceFin; otherwise
// it starts at its last point and walks backward through EnlaceInicio. Every run visited is marked
// Estado -1, so neither pass of UnirTramos starts it again.
void clTpLog::GuardaCadena(std::int32_t a) {
    const TramoTp R = tramos_[a];
    bool atras;
    std::int32_t siguiente;
    std::int16_t extremo;
    if (R.FinEnlazado) {
        AtributosSalida(segmentos_[R.Primero]);
        const SegmentoTp& g = segmentos_[R.Primero];
        ElementoSalida.AñadePunto(g.X1, g.Y1, g.Z1);
        atras = false;
        siguiente = R.EnlaceFin;
        extremo = R.ExtremoFin;
    } else if (R.Estado == 1) {
        AtributosSalida(segmentos_[R.Ultimo]);
        const SegmentoTp& g = segmentos_[R.Ultimo];
        ElementoSalida.AñadePunto(g.X2, g.Y2, g.Z2);
        atras = true;
        siguiente = R.EnlaceInicio;
        extremo = R.ExtremoInicio;
    } else {
        return;
    }
    AnadePuntosTramo(R.Primero, R.Ultimo, atras);
    tramos_[a].Estado = -1;
    std::int32_t previo = a;
    // Each run at most once: a link table that is not consistent cannot loop.
    for (std::size_t pasos = 0; pasos < tramos_.size(); ++pasos) {
        // S is copied before its Estado becomes -1: the copy still tells whether its start was
        // linked, which decides whether a backward walk goes on.
        const TramoTp S = tramos_[siguiente];
        tramos_[siguiente].Estado = -1;
        // Entered at its start, S is walked forward and the chain goes on from its end if that end
        // is linked. Entered at its end, S is walked backward and the chain goes on from its start
        // if Estado was 1. A back link that does not name the previous run is logged, and the walk
        // carries on.
        if (extremo == 1) {
            if (S.EnlaceInicio != previo) EscribirLinea("ERR: Enlace malo 1");
            AnadePuntosTramo(S.Primero, S.Ultimo, false);
            if (!S.FinEnlazado) break;
            previo = siguiente;
            siguiente = S.EnlaceFin;
            extremo = S.ExtremoFin;
        } else {
            if (S.EnlaceFin != previo) EscribirLinea("ERR: Enlace malo 2");
            AnadePuntosTramo(S.Primero, S.Ultimo, true);
            if (S.Estado != 1) break;
            previo = siguiente;
            siguiente = S.EnlaceInicio;
            extremo = S.ExtremoInicio;
        }
        // A ring ends when the walk returns to the run it started from.
        if (siguiente == a) break;
    }
    if (ElementoSalida.NPuntos() > 1) EntregaSalida();
}

// Forward adds each segment's end point; backward adds each start point from the last segment
// down, since the shared point is already in the element. Each added segment is marked Quitado so
// the segment pass of EnlazarTramos skips it; segments already removed add nothing.
void clTpLog::AnadePuntosTramo(Nodo primero, Nodo ultimo, bool atras) {
    TablaSegmentosTp& t = segmentos_;
    // A run whose last segment lies before its first in table order is logged and adds nothing.
    if (t.Antes(ultimo, primero)) {
        EscribirLinea("ERR: Tramo 1>2");
        return;
    }
    if (atras) {
        for (Nodo k = ultimo;; k = t.Anterior(k)) {
            if (!EstaQuitado(t[k])) {
                ElementoSalida.AñadePunto(t[k].X1, t[k].Y1, t[k].Z1);
                t[k].Indicadores |= marcas_tp::Quitado;
            }
            if (k == primero) break;
        }
    } else {
        for (Nodo k = primero;; k = t.Siguiente(k)) {
            if (!EstaQuitado(t[k])) {
                ElementoSalida.AñadePunto(t[k].X2, t[k].Y2, t[k].Z2);
                t[k].Indicadores |= marcas_tp::Quitado;
            }
            if (k == ultimo) break;
        }
    }
}
