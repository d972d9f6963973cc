/*
 * Gathers line records of types 201 and 203, cleans each one and cuts it into two-point segments,
 * each carrying a table of code indexes and entities. Calcular reports the counts and, unless only
 * linking, merges segments whose ends coincide within tol and picks each survivor's leading code.
 * It then chains live segments with the same code table into polylines. Report lines go to informe
 * and one text per polyline to lineas. The calls go Inicializar, then Anadir per record, then
 * Calcular once; all of them share the code table nombres/tipos, the segment vector seg and the
 * counters.
 */
#pragma once
// The line union as its loops read, pair by pair and rescan by rescan: the
// reference that the engine's indexed steps must match. Same input records,
// same cleaning, same report lines (the clock left out) and the same new
// lines, each described as one text. Quadratic: small inputs only.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/LineaTp.h"
#include "core/base/defGeneral.h"
#include "core/geometria/clMath.h"

class TpUnionLiteral {
public:
    // Report text: the four header lines from Inicializar, the counts from Calcular, and error
    // lines that Enlazar adds while chaining.
    std::vector<std::string> informe;
    // One text per chain: code name, type and entity, up to three bracketed coincidences "[entity
    // code]", then every point as "(x,y,z)".
    std::vector<std::string> lineas;

    // Sets only the mode, the decimals and the report header; segments and counters from earlier
    // calls stay. Decimals are clamped, so 7 becomes 5 and -1 becomes 0.
    void Inicializar(std::int16_t decimales, bool soloEnlazar) {
        solo = soloEnlazar;
        dec = std::clamp<std::int16_t>(decimales, 0, 5);
        informe = {solo ? "ENLAZAR LINEAS" : "UNIFICAR LINEAS COINCIDENTES", "",
                   "Decimales:     " + std::to_string(dec), ""};
    }

    void Anadir(const LineaTp& l) {
        // Records of any other type are dropped without being counted.
        if (l.Tipo != 201 && l.Tipo != 203) return;
        // Counted before cleaning, so a record that cleaning empties still counts as a tramo.
        ++numTramos;
        std::vector<PuntoXYZ> p(l.Puntos);
        auto n = static_cast<std::int32_t>(p.size());
        // n is read after the call as the number of points kept. Cleaning uses twice the merge
        // tolerance (0.0009). A failed cleaning or fewer than two points leaves the record with no
        // segments.
        if (!m.DepuraPolilinea(2 * tol, n, p, dec) || n < 2) return;
        // n points give n-1 segments, from point f-1 to point f.
        for (std::int32_t f = 1; f < n; ++f) {
            Seg s;
            s.X1 = p[f - 1].X, s.Y1 = p[f - 1].Y, s.Z1 = static_cast<float>(p[f - 1].Z);
            s.X2 = p[f].X, s.Y2 = p[f].Y, s.Z2 = static_cast<float>(p[f].Z);
            // Empty slots hold code -1 and entity 0.
            s.Cod.fill(-1);
            s.El.fill(0);
            // The record's own code registers its type; coincidences register -1, so they never
            // fix a code's type.
            s.Cod[0] = Busca(l.Tipo, l.Codigo);
            s.El[0] = l.Elin;
            int j = 0;
            for (const auto& c : l.Coincidencias) {
                // Capped at slot 7: with 9 coincidences, slots 1..7 fill and the 8th and 9th both
                // overwrite slot 7, leaving NumExtra at 7.
                j = std::min(j + 1, 7);
                s.Cod[j] = Busca(-1, c.Codigo);
                s.El[j] = c.Elin;
            }
            // NumExtra is the index of the last filled slot, so 0 means no coincidences.
            s.NumExtra = j;
            seg.push_back(s);
        }
    }

    // Returns false when there are no records or no segments, or when merging leaves nothing live.
    // Otherwise it chains and returns true.
    bool Calcular() {
        const int n = static_cast<int>(seg.size());
        informe.push_back("Número de tramos iniciales:     " + std::to_string(numTramos));
        // The guard keeps the segments-per-tramo ratio from dividing by zero.
        if (numTramos > 0)
            informe.push_back("Número de segmentos iniciales:  " + std::to_string(n) + "  (" +
                              defGeneral::FormatoNumero(static_cast<double>(n) / numTramos, 1, 1) + " seg/tr)");
        informe.push_back("Número de códigos detectados:   " + std::to_string(nombres.size()));
        if (numTramos < 1 || n < 1) {
            // Reached after the count lines, so the report still shows what was read.
            informe.insert(informe.end(), {"", "ERR: No hay tramos"});
            return false;
        }
        informe.push_back("");
        // In link-only mode no segment is absorbed and no slot is reordered.
        if (!solo) {
            Unificar();
            int vivos = 0;
            for (const auto& s : seg) vivos += s.Estado == 0;
            informe.push_back("Número de segmentos unificados:   " + std::to_string(unificados));
            informe.push_back("Número de segmentos definitivos:  " + std::to_string(vivos));
            // This excess comes from Unificar. Enlazar resets excesos, so the later line reports
            // only the excess found while chaining.
            if (excesos > 0) informe.push_back("ERR: Número de coincidencias en exceso: " + std::to_string(excesos));
            if (vivos == 0) {
                informe.insert(informe.end(), {"", "ERR: No hay segmentos"});
                return false;
            }
        }
        Enlazar();
        informe.push_back("Número de tramos después de enlaces: " + std::to_string(finales));
        if (excesos > 0) informe.push_back("ERR: Número de coincidencias en exceso: " + std::to_string(excesos));
        informe.push_back("");
        return true;
    }

private:
    // Estado 0 means live; -1 means absorbed by a merge or taken into a chain. Cod holds indexes
    // into nombres and El holds the entities, both valid in slots 0..NumExtra.
    struct Seg {
        int Estado = 0, NumExtra = 0;
        float Z1 = 0, Z2 = 0;
        double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
        std::array<int, 8> Cod;
        std::array<std::int32_t, 8> El;
    };

    // Linear search by text, adding the name when it is new. A code first seen as a coincidence
    // (type -1) takes its type from the first record that later uses it. The first non-negative
    // type is kept.
    int Busca(int tipo, const std::string& t) {
        for (size_t i = 0; i < nombres.size(); ++i)
            if (nombres[i] == t) {
                if (tipos[i] < 0 && tipo >= 0) tipos[i] = tipo;
                return static_cast<int>(i);
            }
        nombres.push_back(t);
        tipos.push_back(tipo);
        return static_cast<int>(nombres.size() - 1);
    }
    double D(double a, double b, double c, double d) const { return m.Distancia(a, b, c, d); }
    // An empty slot (-1) gives type 0, so it never passes the tests for 201 or 203.
    int Tipo(int c) const { return c >= 0 ? tipos[c] : 0; }

    // Compares every pair. Each live segment i absorbs every later live segment whose two ends lie
    // within tol of its own, in the same or the reverse direction.
    void Unificar() {
        const int n = static_cast<int>(seg.size());
        for (int i = 0; i < n - 1; ++i) {
            if (seg[i].Estado != 0) continue;
            for (int k = i + 1; k < n; ++k) {
                if (seg[k].Estado != 0) continue;
                Seg &a = seg[i], &b = seg[k];
                const bool coinciden = (D(a.X1, a.Y1, b.X1, b.Y1) < tol && D(a.X2, a.Y2, b.X2, b.Y2) < tol) ||
                                       (D(a.X1, a.Y1, b.X2, b.Y2) < tol && D(a.X2, a.Y2, b.X1, b.Y1) < tol);
                if (!coinciden) continue;
                // Adds b's code/entity pairs that a lacks; a pair with the same code index and
                // entity is skipped. Once a is full (slot 7), each further new pair adds one
                // excess and is dropped.
                for (int j = 0; j <= b.NumExtra; ++j) {
                    bool esta = false;
                    for (int q = 0; q <= a.NumExtra; ++q) esta = esta || (a.Cod[q] == b.Cod[j] && a.El[q] == b.El[j]);
                    if (esta) continue;
                    if (a.NumExtra == 7) {
                        ++excesos;
                        continue;
                    }
                    ++a.NumExtra;
                    a.Cod[a.NumExtra] = b.Cod[j];
                    a.El[a.NumExtra] = b.El[j];
                }
                // A Z of exactly 0 is treated as missing and filled from b's matching end.
                if (a.Z1 == 0) {
                    if (D(a.X1, a.Y1, b.X1, b.Y1) < tol) a.Z1 = b.Z1;
                    else if (D(a.X1, a.Y1, b.X2, b.Y2) < tol) a.Z1 = b.Z2;
                }
                if (a.Z2 == 0) {
                    if (D(a.X2, a.Y2, b.X1, b.Y1) < tol) a.Z2 = b.Z1;
                    else if (D(a.X2, a.Y2, b.X2, b.Y2) < tol) a.Z2 = b.Z2;
                }
                // b is skipped from now on, while a stays live and may absorb more segments.
                b.Estado = -1;
                ++unificados;
            }
        }
        // The sort gives Mismos a fixed slot order, so equal tables compare equal whatever order
        // the records came in. Slot 0 is then chosen again by preference.
        for (auto& s : seg) {
            if (s.Estado != 0 || s.NumExtra < 1) continue;
            // Bubble sort by code text, then entity.
            for (int p = 0; p < s.NumExtra; ++p)
                for (int q = 0; q < s.NumExtra - p; ++q) {
                    // Compares the code text, not the index, so the order does not depend on the
                    // order of registration.
                    const std::string &x = nombres[s.Cod[q]], &y = nombres[s.Cod[q + 1]];
                    if (x > y || (x == y && s.El[q] > s.El[q + 1])) {
                        std::swap(s.Cod[q], s.Cod[q + 1]);
                        std::swap(s.El[q], s.El[q + 1]);
                    }
                }
            // Swaps the first slot from 1 up that passes the test into slot 0. If none passes, the
            // table is left unchanged.
            auto cambia = [&](auto vale) {
                for (int q = 1; q <= s.NumExtra; ++q)
                    if (vale(q)) {
                        std::swap(s.Cod[0], s.Cod[q]);
                        std::swap(s.El[0], s.El[q]);
                        return;
                    }
            };
            // Preference: a 203 with entity at least 1, then any 203, then any 201. Each step runs
            // only if the earlier ones left a non-203 in slot 0, so a 201 already in slot 0 stays
            // for the last step.
            if (Tipo(s.Cod[0]) != 203) cambia([&](int q) { return Tipo(s.Cod[q]) == 203 && s.El[q] >= 1; });
            if (Tipo(s.Cod[0]) != 203) cambia([&](int q) { return Tipo(s.Cod[q]) == 203; });
            if (Tipo(s.Cod[0]) != 201 && Tipo(s.Cod[0]) != 203)
                cambia([&](int q) { return Tipo(s.Cod[q]) == 201 || Tipo(s.Cod[q]) == 203; });
        }
    }

    // Slot-by-slot comparison of text and entity. It relies on the sort in Unificar; in link-only
    // mode the slots keep the order of the input records.
    bool Mismos(const Seg& a, const Seg& b) const {
        if (a.NumExtra != b.NumExtra) return false;
        for (int q = 0; q <= a.NumExtra; ++q)
            if (nombres[a.Cod[q]] != nombres[b.Cod[q]] || a.El[q] != b.El[q]) return false;
        return true;
    }

    // Each live segment i in turn seeds a chain. atras grows from its start and adelante from its
    // end. A later live segment with the same table and an end on a free end joins the chain and
    // is marked -1. After each join the scan restarts at i+1, because the new free end may now
    // meet a segment already passed.
    void Enlazar() {
        const int n = static_cast<int>(seg.size());
        excesos = 0;
        for (int i = 0; i < n; ++i) {
            if (seg[i].Estado != 0) continue;
            Seg& s = seg[i];
            double sx = s.X1, sy = s.Y1, ex = s.X2, ey = s.Y2;
            // atras holds points walking away from the seed's start and is reversed on output.
            std::vector<PuntoXYZ> atras{{s.X1, s.Y1, s.Z1}}, adelante{{s.X2, s.Y2, s.Z2}};
            int g = i + 1;
            while (g < n) {
                Seg& G = seg[g];
                bool hecho = false;
                std::vector<PuntoXYZ>* lista = nullptr;
                if (G.Estado == 0 && Mismos(s, G)) {
                    // The start side is tried before the end side, and within each side the order
                    // of G's ends is fixed. A segment touching both free ends joins at the start.
                    if (D(G.X2, G.Y2, sx, sy) < tol) {
                        atras.push_back({G.X1, G.Y1, G.Z1}), sx = G.X1, sy = G.Y1, hecho = true, lista = &atras;
                    } else if (D(G.X1, G.Y1, sx, sy) < tol) {
                        atras.push_back({G.X2, G.Y2, G.Z2}), sx = G.X2, sy = G.Y2, hecho = true, lista = &atras;
                    } else if (D(G.X1, G.Y1, ex, ey) < tol) {
                        adelante.push_back({G.X2, G.Y2, G.Z2}), ex = G.X2, ey = G.Y2, hecho = true, lista = &adelante;
                    } else if (D(G.X2, G.Y2, ex, ey) < tol) {
                        adelante.push_back({G.X1, G.Y1, G.Z1}), ex = G.X1, ey = G.Y1, hecho = true, lista = &adelante;
                    }
                }
                if (hecho) {
                    G.Estado = -1;
                    // The chain stops at 16384 points on one side. The segments left over stay
                    // live and seed chains of their own later.
                    if (lista->size() >= 16384) break;
                    g = i + 1;
                } else {
                    ++g;
                }
            }
            if (!solo) {
                // Merge mode only: a 203 with entity at least 1 among the coincidences takes slot
                // 0 when the head is not already one. A lone 203 with entity below 1 gets entity
                // 0.
                if (s.NumExtra > 0) {
                    if (Tipo(s.Cod[0]) != 203 || s.El[0] < 1)
                        for (int q = 1; q <= s.NumExtra; ++q)
                            if (s.El[q] >= 1 && Tipo(s.Cod[q]) == 203) {
                                std::swap(s.Cod[0], s.Cod[q]);
                                std::swap(s.El[0], s.El[q]);
                                break;
                            }
                } else if (Tipo(s.Cod[0]) == 203 && s.El[0] < 1) {
                    s.El[0] = 0;
                }
            }
            const int tipo = Tipo(s.Cod[0]);
            // Only a 201 or 203 head makes a line. Otherwise an error line is written and the
            // chained segments, already marked -1, are dropped.
            if (tipo == 201 || tipo == 203) {
                // The entity is printed only for 203; a 201 shows 0.
                std::string t = nombres[s.Cod[0]] + " " + std::to_string(tipo) + " " +
                                std::to_string(tipo == 203 ? s.El[0] : 0);
                std::vector<std::pair<std::int32_t, std::string>> coin;
                for (int k = 1; k <= s.NumExtra; ++k) {
                    // At most three coincidences are written, with negative entities shown as 0.
                    // Each one past slot 3 adds an excess and a report line at the seed segment's
                    // start.
                    if (k <= 3) {
                        coin.emplace_back(std::max(s.El[k], 0), nombres[s.Cod[k]]);
                    } else {
                        ++excesos;
                        informe.push_back("ERR: Coincidencia en exceso en tramo: X=" +
                                          defGeneral::FormatoNumero(s.X1, 1, 2) + " Y=" +
                                          defGeneral::FormatoNumero(s.Y1, 1, 2) + " Cod=" + nombres[s.Cod[k]] +
                                          " Elin=" + std::to_string(s.El[k]));
                    }
                }
                // The element keeps its coincidences by decreasing entity.
                std::stable_sort(coin.begin(), coin.end(), [](auto& a, auto& b) { return a.first > b.first; });
                for (auto& [e, c] : coin) t += " [" + std::to_string(e) + " " + c + "]";
                // Z is printed only for type 203 and as 0 otherwise; std::to_string gives six
                // decimals.
                auto punto = [&](const PuntoXYZ& p) {
                    t += " (" + std::to_string(p.X) + "," + std::to_string(p.Y) + "," +
                         std::to_string(tipo == 203 ? static_cast<float>(p.Z) : 0.0f) + ")";
                };
                // atras is read reversed, then adelante forwards. For example, atras {A,P,Q} and
                // adelante {B,R} print as Q P A B R.
                for (auto p = atras.rbegin(); p != atras.rend(); ++p) punto(*p);
                for (const auto& p : adelante) punto(p);
                lineas.push_back(t);
                ++finales;
            } else {
                informe.push_back("ERR: No se encontró un código válido en tramo: X=" +
                                  defGeneral::FormatoNumero(s.X1, 1, 2) + " Y=" +
                                  defGeneral::FormatoNumero(s.Y1, 1, 2) + " Cod=" + nombres[s.Cod[0]]);
            }
        }
    }

    clMath m;
    bool solo = false;
    std::int16_t dec = 2;
    // Merging and chaining test distances strictly below this value; Anadir cleans with twice it.
    const double tol = 0.00045;
    int numTramos = 0, unificados = 0, excesos = 0, finales = 0;
    // Parallel to tipos: index i is code i in both, and that index is what Seg::Cod stores.
    std::vector<std::string> nombres;
    std::vector<int> tipos;
    std::vector<Seg> seg;
};
