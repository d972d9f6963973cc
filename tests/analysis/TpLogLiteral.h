/*
 * Carries out the topology calculation step by step over a plain vector, as the reference the
 * engine must match. The constructor copies the engine's live segments in table order together
 * with its proximity, and it builds a ParSegmentosTp that compares attributes through the engine.
 * Calcular runs Cruces, which splits and removes segments pair by pair, and then Enlazar. Enlazar
 * groups live segments into runs by node flags, snaps run ends that lie within proximity, and
 * chains runs that meet in pairs through Unir and Cadena. Every arc is assembled in salida and
 * described into arcos by Entrega. Segments already handed out are flagged Quitado, so the final
 * walk skips them.
 */
#pragma once
// The topology calculation as its loops read: every later segment visited for
// every outer one, insertions that shift the table, every run pair compared,
// the chain passes repeated: the reference that the engine's indexed steps
// must match. It starts from the tables of an engine that took the same lines
// (and asks that engine whether two segments have the same attributes); it
// gives the final segment table, the report lines after the counts and the
// arcs, each described as one text. Quadratic: small inputs only.
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/ParSegmentosTp.h"
#include "analysis/clTpLog.h"
#include "tests/analysis/LineasPrueba.h"

class TpLogLiteral {
public:
    // Removed segments stay in place, flagged Quitado, so the run indices Primero and Ultimo keep
    // pointing at the right entries.
    std::vector<SegmentoTp> seg;
    std::vector<std::string> informe;
    std::vector<std::string> arcos;

    // m is declared before par, so it is already built when par receives it; the engine passed in
    // must outlive this object, since e and the lambda both refer to it.
    explicit TpLogLiteral(const clTpLog& motor) : e(motor), par(m, motor.Proximidad(), [&motor](auto& a, auto& b) {
        return motor.MismosAtributos(a, b);
    }) {
        const auto& t = motor.Segmentos();
        for (auto n = t.Primero(); n != TablaSegmentosTp::Ninguno; n = t.Siguiente(n)) seg.push_back(t[n]);
        p = motor.Proximidad();
    }

    // From the crossing step to the count of arcs; false on "No hay segmentos".
    bool Calcular() {
        Cruces();
        int vivos = 0;
        // Live segments are counted after the crossings; if none remain, the report ends here and
        // arcos stays empty.
        for (auto& s : seg) vivos += !Q(s);
        informe.push_back("Número de segmentos después de cálculos: " + std::to_string(vivos));
        if (vivos < 1) return false;
        Enlazar();
        informe.push_back("");
        informe.push_back("Número de tramos después de enlaces: " + std::to_string(arcos.size()));
        return true;
    }

private:
    // Estado is 0 while a run's start is free, 1 once its start is linked or the run closes on
    // itself, and -1 once the run is dropped or written. FinEnl marks its end as linked. GI and GF
    // count the runs meeting at each end, starting from 1 and capped at 1000. LI/EI and LF/EF give
    // the run linked at the start or end and which of that run's ends it is (1 for start, 2 for
    // end).
    struct Tramo {
        int Estado = 0, FinEnl = 0, GI = 1, GF = 1, Primero = 0, Ultimo = 0;
        double XI = 0, YI = 0, XF = 0, YF = 0;
        int LI = -1, EI = 0, LF = -1, EF = 0;
    };

    static bool Q(const SegmentoTp& s) { return s.Indicadores & marcas_tp::Quitado; }
    static void Vivo(SegmentoTp& s) { s.Indicadores &= ~marcas_tp::Quitado; }

    // Compares every live segment j with each later live segment k, writing back the results for B
    // and then for A. The size is read again on every pass because the inserted pieces lengthen
    // the vector.
    void Cruces() {
        using namespace marcas_tp;
        if (seg.size() < 2) return;
        int j = 0;
        for (;;) {
            par.A = seg[j];
            if (!Q(par.A)) {
                par.RepiteA = par.ACambiado = par.AQuitado = par.CTrasA = false;
                bool primero = true;
                for (int k = j + 1; k < static_cast<int>(seg.size()); ++k) {
                    if (Q(seg[k])) continue;
                    par.EmpiezaPar(seg[k]);
                    // The consecutive flag is given only for the first live partner, and only when
                    // both segments share attributes, A does not end at a node and B does not
                    // start one.
                    const bool cons = primero && e.MismosAtributos(par.A, par.B) && !(par.A.Indicadores & NodoFin) &&
                                      !(par.B.Indicadores & NodoInicio);
                    primero = false;
                    // Any nonzero result from Compara stops all the crossings and leaves the
                    // single line "fallo" in the report.
                    if (par.Compara(cons) != 0) {
                        informe.push_back("fallo");
                        return;
                    }
                    if (par.SinSolape) continue;
                    if (par.BQuitado)
                        seg[k].Indicadores |= Quitado;
                    else if (par.BCambiado)
                        seg[k] = par.B, Vivo(seg[k]);
                    // If B was removed, C takes B's slot; otherwise C is inserted right after B.
                    // When B stays and D also follows B, D is inserted at k+1 after C, so the
                    // order becomes B, D, C.
                    if (par.CTrasB) {
                        SegmentoTp c = par.C;
                        Vivo(c);
                        if (par.BQuitado)
                            seg[k] = c, par.BQuitado = false;
                        else
                            seg.insert(seg.begin() + k + 1, c);
                    }
                    if (par.DTrasB) {
                        SegmentoTp d = par.D;
                        Vivo(d);
                        if (par.BQuitado)
                            seg[k] = d, par.BQuitado = false;
                        else
                            seg.insert(seg.begin() + k + 1, d);
                    }
                    // Once A must be compared again, has been removed or has been split, its
                    // remaining partners are left for the next pass.
                    if (par.RepiteA || par.AQuitado || par.CTrasA) break;
                }
                if (par.AQuitado) {
                    seg[j].Indicadores |= Quitado;
                    par.RepiteA = false;
                } else if (par.ACambiado) {
                    seg[j] = par.A, Vivo(seg[j]);
                }
                // A piece split off A goes right after it, and RepiteA makes the --j below undo
                // the ++j, so A is compared again. When A itself was removed, the piece takes its
                // slot and j moves on.
                if (par.CTrasA) {
                    SegmentoTp c = par.C;
                    Vivo(c);
                    if (par.AQuitado) {
                        seg[j] = c;
                    } else {
                        seg.insert(seg.begin() + j + 1, c);
                        par.RepiteA = true;
                    }
                }
                if (par.RepiteA) --j;
            }
            ++j;
            // The last segment has no later partner, so the loop stops one index short of the end.
            if (!(j < static_cast<int>(seg.size()) - 1)) break;
        }
    }

    // Two points match when their distance is at most the proximity, inclusive.
    bool Dentro(double x1, double y1, double x2, double y2) const { return m.Distancia(x1, y1, x2, y2) <= p; }

    // Builds runs from the live segments, snaps and counts their ends, keeps the runs that meet in
    // pairs for chaining, and finally writes out what remains. For example, live segments s0
    // (NodoInicio), s1, s2 (NodoFin) and s3 give the runs [0..2] and [3..3], the last one closed
    // after the loop.
    void Enlazar() {
        using namespace marcas_tp;
        tr.clear();
        bool abierto = false, nuevo = true;
        Tramo r;
        auto cierra = [&] {
            // Every run is stored with Estado 0 and both degrees set to 1, before the snapping
            // pass adds to them.
            r.Estado = 0, r.GI = r.GF = 1;
            tr.push_back(r);
            abierto = false;
        };
        for (int s = 0; s < static_cast<int>(seg.size()); ++s) {
            const auto& g = seg[s];
            if (Q(g)) continue;
            if ((g.Indicadores & NodoInicio) || nuevo) {
                nuevo = false;
                if (abierto) cierra();
                r = Tramo{};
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
        informe.push_back("Número de tramos después de cálculos: " + std::to_string(tr.size()));
        if (tr.empty()) {
            informe.push_back("ERR: No hay tramos.");
            return;
        }
        // The margin of the box prefilter is twice the proximity plus 0.011; with p = 0.05 it is
        // 0.111.
        const double mg = 2 * p + 0.011;
        const int n = static_cast<int>(tr.size());
        auto suma = [](int& g) { g = std::min(g + 1, 1000); };
        for (int i = 0; i < n; ++i) {
            Tramo& R = tr[i];
            // A run whose two ends lie within proximity is closed: its end is moved onto its
            // start, in the run and in its last segment.
            if (m.Distancia(R.XI, R.YI, R.XF, R.YF) <= p) {
                R.Estado = 1, suma(R.GI), suma(R.GF);
                if (R.XF != R.XI || R.YF != R.YI) R.XF = R.XI, R.YF = R.YI, seg[R.Ultimo].X2 = R.XI, seg[R.Ultimo].Y2 = R.YI;
            }
            for (int l = i + 1; l < n; ++l) {
                Tramo& S = tr[l];
                if (S.Estado < 0) continue;
                const double rx0 = std::min(R.XI, R.XF) - mg, rx1 = std::max(R.XI, R.XF) + mg;
                const double ry0 = std::min(R.YI, R.YF) - mg, ry1 = std::max(R.YI, R.YF) + mg;
                if (!(std::min(S.XI, S.XF) <= rx1 && rx0 <= std::max(S.XI, S.XF) && std::min(S.YI, S.YF) <= ry1 &&
                      ry0 <= std::max(S.YI, S.YF)))
                    continue;
                // Each pair of ends within proximity adds one to both ends' degrees and moves S's
                // end onto R's, in the run and in its segment, so later comparisons see the
                // snapped coordinates.
                if (Dentro(R.XI, R.YI, S.XI, S.YI)) {
                    suma(R.GI), suma(S.GI);
                    if (S.XI != R.XI || S.YI != R.YI) S.XI = R.XI, S.YI = R.YI, seg[S.Primero].X1 = R.XI, seg[S.Primero].Y1 = R.YI;
                }
                if (Dentro(R.XI, R.YI, S.XF, S.YF))
                    suma(R.GI), suma(S.GF), S.XF = R.XI, S.YF = R.YI, seg[S.Ultimo].X2 = R.XI, seg[S.Ultimo].Y2 = R.YI;
                if (Dentro(R.XF, R.YF, S.XI, S.YI))
                    suma(R.GF), suma(S.GI), S.XI = R.XF, S.YI = R.YF, seg[S.Primero].X1 = R.XF, seg[S.Primero].Y1 = R.YF;
                if (Dentro(R.XF, R.YF, S.XF, S.YF))
                    suma(R.GF), suma(S.GF), S.XF = R.XF, S.YF = R.YF, seg[S.Ultimo].X2 = R.XF, seg[S.Ultimo].Y2 = R.YF;
            }
        }
        // Only open runs with an end of degree exactly 2 are kept: an end touched by one other run
        // counts 1+1=2, while an end touched by two others counts 3 and is left out. Closed runs
        // leave tr, but their segments remain in seg for the output walk.
        std::vector<Tramo> el;
        for (auto& t : tr)
            if ((t.GI == 2 || t.GF == 2) && t.Estado == 0) el.push_back(t), el.back().FinEnl = 0;
        tr = el;
        if (tr.size() >= 2) Unir();
        // Output walk.
        bool hay = false, nuevoArco = true, pendiente = false;
        SegmentoTp previo;
        // Segments not written by Cadena are grouped into arcs here. An arc continues while a
        // segment shares attributes with the arc's first segment, carries no NodoInicio, and the
        // previous segment carried no NodoFin.
        for (auto& g : seg) {
            if (Q(g)) continue;
            if (hay && e.MismosAtributos(g, previo) && !(g.Indicadores & NodoInicio) && !nuevoArco) {
                Punto(g.X2, g.Y2, g.Z2);
            } else {
                nuevoArco = false, previo = g, hay = true;
                if (pendiente) Entrega();
                Atributos(g);
                Punto(g.X1, g.Y1, g.Z1);
                pendiente = true;
                Punto(g.X2, g.Y2, g.Z2);
            }
            if (g.Indicadores & NodoFin) nuevoArco = true;
        }
        if (pendiente) Entrega();
    }

    // Pairs runs with the same attributes, compared on their first segments, whose degree-2 ends
    // lie within proximity, and records each link in both runs. A run left with neither end linked
    // is dropped.
    void Unir() {
        const int n = static_cast<int>(tr.size());
        for (int i = 0; i < n; ++i) {
            Tramo& R = tr[i];
            if (R.Estado < 0) continue;
            for (int l = i + 1; l < n; ++l) {
                Tramo& S = tr[l];
                if (S.Estado < 0 || !e.MismosAtributos(seg[R.Primero], seg[S.Primero])) continue;
                if (R.GI == 2 && R.Estado == 0) {
                    if (S.GI == 2 && S.Estado == 0 && Dentro(R.XI, R.YI, S.XI, S.YI))
                        R.Estado = 1, R.LI = l, R.EI = 1, S.Estado = 1, S.LI = i, S.EI = 1;
                    if (S.GF == 2 && S.FinEnl == 0 && Dentro(R.XI, R.YI, S.XF, S.YF))
                        R.Estado = 1, R.LI = l, R.EI = 2, S.FinEnl = 1, S.LF = i, S.EF = 1;
                }
                if (R.GF == 2 && R.FinEnl == 0) {
                    if (S.GI == 2 && S.Estado == 0 && Dentro(R.XF, R.YF, S.XI, S.YI))
                        R.FinEnl = 1, R.LF = l, R.EF = 1, S.Estado = 1, S.LI = i, S.EI = 2;
                    if (S.GF == 2 && S.FinEnl == 0 && Dentro(R.XF, R.YF, S.XF, S.YF))
                        R.FinEnl = 1, R.LF = l, R.EF = 2, S.FinEnl = 1, S.LF = i, S.EF = 2;
                }
            }
            if (R.Estado == 0 && R.FinEnl == 0) R.Estado = -1;
        }
        bool hallados = false;
        // Each pass first chains from runs that still have a free end, so every chain starts at an
        // end of an open path. The pass count is capped at the number of runs.
        for (int pasada = 0; pasada < n; ++pasada) {
            hallados = false;
            for (int r = 0; r < n; ++r)
                if (tr[r].Estado >= 0) {
                    hallados = true;
                    if (tr[r].Estado == 0 || tr[r].FinEnl == 0) Cadena(r);
                }
            if (!hallados) break;
        }
        // Runs still left at this point are chained from any of their runs.
        if (hallados)
            for (int pasada = 0; pasada < n; ++pasada) {
                bool alguno = false;
                for (int r = 0; r < n; ++r)
                    if (tr[r].Estado >= 0) alguno = true, Cadena(r);
                if (!alguno) break;
            }
    }

    void Cadena(int a) {
        const Tramo R = tr[a];
        bool atras;
        int sig, ext;
        // A run linked at its end is written from its first segment's start going forward; a run
        // linked only at its start is written from its last segment's end going backward.
        if (R.FinEnl) {
            Atributos(seg[R.Primero]);
            Punto(seg[R.Primero].X1, seg[R.Primero].Y1, seg[R.Primero].Z1);
            atras = false, sig = R.LF, ext = R.EF;
        } else if (R.Estado == 1) {
            Atributos(seg[R.Ultimo]);
            Punto(seg[R.Ultimo].X2, seg[R.Ultimo].Y2, seg[R.Ultimo].Z2);
            atras = true, sig = R.LI, ext = R.EI;
        } else {
            return;
        }
        Puntos(R.Primero, R.Ultimo, atras);
        tr[a].Estado = -1;
        int previo = a;
        for (;;) {
            const Tramo S = tr[sig];
            tr[sig].Estado = -1;
            // ext 1 means the next run was entered at its start, so it is written forward and
            // followed through its end link; ext 2 means the reverse. A back-link that does not
            // name the previous run is reported but still followed.
            if (ext == 1) {
                if (S.LI != previo) informe.push_back("ERR: Enlace malo 1");
                Puntos(S.Primero, S.Ultimo, false);
                if (!S.FinEnl) break;
                previo = sig, sig = S.LF, ext = S.EF;
            } else {
                if (S.LF != previo) informe.push_back("ERR: Enlace malo 2");
                Puntos(S.Primero, S.Ultimo, true);
                if (S.Estado != 1) break;
                previo = sig, sig = S.LI, ext = S.EI;
            }
            // Arriving back at the first run closes a loop and ends the chain.
            if (sig == a) break;
        }
        // A chain that gathered only one point is not handed out.
        if (npuntos > 1) Entrega();
    }

    // Writes one point per live segment, its end going forward or its start going backward, and
    // flags each segment Quitado so it is written only once. For example, segments 4 to 6 after a
    // start point give 4 points in all.
    void Puntos(int primero, int ultimo, bool atras) {
        if (primero > ultimo) {
            informe.push_back("ERR: Tramo 1>2");
            return;
        }
        if (atras) {
            for (int k = ultimo; k >= primero; --k)
                if (!Q(seg[k])) Punto(seg[k].X1, seg[k].Y1, seg[k].Z1), seg[k].Indicadores |= marcas_tp::Quitado;
        } else {
            for (int k = primero; k <= ultimo; ++k)
                if (!Q(seg[k])) Punto(seg[k].X2, seg[k].Y2, seg[k].Z2), seg[k].Indicadores |= marcas_tp::Quitado;
        }
    }

    // Starts a new arc in salida with the segment's code. Segments with attributes take the type,
    // the elin and up to three coincidences from their owner, a negative code index meaning none;
    // other segments get type 202.
    void Atributos(const SegmentoTp& s) {
        salida.Borra();
        npuntos = 0;
        salida.Codigo(e.Codigos()[s.Codigo]);
        if (s.Indicadores & marcas_tp::ConAtributos) {
            const auto& a = e.Atributos()[s.Propietario];
            salida.Tipo(a.Tipo);
            salida.Elin(a.Elin);
            for (int c = 0; c < 3; ++c)
                if (a.CodigosCoin[c] >= 0) salida.AñadeCoincidencia(a.ElinCoin[c], e.Codigos()[a.CodigosCoin[c]]);
        } else {
            salida.Tipo(202);
        }
    }
    void Punto(double x, double y, double z) {
        salida.AñadePunto(x, y, z);
        ++npuntos;
    }
    // Each handed-out arc is stored as the text from lineas_prueba::Describe, so arcs can be
    // compared as strings.
    void Entrega() { arcos.push_back(lineas_prueba::Describe(salida)); }

    const clTpLog& e;
    clMath m;
    ParSegmentosTp par;
    double p = 0;
    std::vector<Tramo> tr;
    cldGElto salida;
    int npuntos = 0;
};
