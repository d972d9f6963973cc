// The crossing step: every live segment A against the later segments whose
// box meets A's box widened by the margin, in table order, and always against
// the first live segment after A. Pairs whose boxes do not meet change
// nothing, so visiting only these gives what comparing every pair gives.
#include <algorithm>
#include <cmath>

#include "analysis/ParSegmentosTp.h"
#include "analysis/clTpLog.h"
#include "core/calculo/PasoCalculo.h"
#include "core/geometria/IndiceCajas.h"

using namespace marcas_tp;

namespace {

CajaIndice CajaDe(const SegmentoTp& s) {
    return {std::min(s.X1, s.X2), std::min(s.Y1, s.Y2), std::max(s.X1, s.X2), std::max(s.Y1, s.Y2)};
}


void Vivo(SegmentoTp& s) { s.Indicadores &= static_cast<std::int16_t>(~marcas_tp::Quitado); }

}  // namespace

// Returns true at once with fewer than two entries, since there is no pair to compare, and returns
// false only after writing an error line; A's own changes go back into the table only after its
// candidate loop ends.
bool clTpLog::CalcularCruces() {
    TablaSegmentosTp& t = segmentos_;
    if (t.Cuenta() < 2) return true;
    PasoCalculo paso(informe_.Oyente(), "Cálculos...", t.Cuenta());

    // The live segments in an index of boxes whose cells match the usual length.
    double suma = 0;
    std::int32_t n = 0;
    for (Nodo k = t.Primero(); k != TablaSegmentosTp::Ninguno; k = t.Siguiente(k))
        if (!EstaQuitado(t[k])) suma += Geometria.Distancia(t[k].X1, t[k].Y1, t[k].X2, t[k].Y2), ++n;
    // Cell size is the mean length of the live segments, but at least four times the proximity: 10
    // live segments totalling 50 m give 5 m cells, and proximity 0.011 m sets a floor of 0.044 m.
    IndiceCajas indice(std::max(n > 0 ? suma / n : 1.0, 4 * proximidad_));
    indice.Reserva(static_cast<std::size_t>(t.Cuenta()));
    for (Nodo k = t.Primero(); k != TablaSegmentosTp::Ninguno; k = t.Siguiente(k))
        if (!EstaQuitado(t[k])) indice.Inserta(k, CajaDe(t[k]));
    // Keeps the index in step with a B the pair has changed: a B now flagged as removed leaves the
    // index, and a live one is entered again with its current box.
    auto actualiza = [&](Nodo k) {
        if (EstaQuitado(t[k]))
            indice.Quita(k);
        else
            indice.Inserta(k, CajaDe(t[k]));
    };

    ParSegmentosTp par(Geometria, proximidad_,
                       [this](const SegmentoTp& a, const SegmentoTp& b) { return MismosAtributos(a, b); });
    // Margin for the query: with proximity 0.011 m the box of A is widened by 0.033 m on every
    // side.
    const double m = 2 * proximidad_ + 0.011;
    std::vector<Nodo> candidatos;
    std::int64_t comparaciones = 0;
    std::int32_t j = 0;  // table position of A
    // Position of an entry, only for the error lines.
    auto linea = [&](const char* texto, Nodo a, Nodo b) {
        EscribirLinea(std::string(texto) + std::to_string(t.Posicion(a)) + "," + std::to_string(t.Posicion(b)) + ")");
    };
    auto lineaInsertar = [&](const char* pieza, Nodo tras, Nodo a, Nodo b) {
        EscribirLinea(std::string("ERR: Insertar ") + pieza + " en " + std::to_string(t.Posicion(tras) + 1) + " (" +
                      std::to_string(t.Posicion(a)) + "," + std::to_string(t.Posicion(b)) + ")");
    };

    // The last entry is never taken as A, because no entry follows it.
    for (Nodo ja = t.Primero(); ja != TablaSegmentosTp::Ninguno && ja != t.Ultimo(); ja = t.Siguiente(ja), ++j) {
        if (j % 25 == 0 && j > 0) paso.Valor(j);
        std::int32_t repeticiones = 0;
        bool repite = true;
        while (repite) {
            repite = false;
            par.A = t[ja];
            if (EstaQuitado(par.A)) break;
            // A leaves the index before the query, so the query cannot return A itself.
            indice.Quita(ja);
            // Each repeat of A counts; past maximoRepeticiones_ the step writes an error line and
            // returns false.
            if (++repeticiones > maximoRepeticiones_) {
                EscribirLinea("ERR: Cálculos detenidos en el segmento " + std::to_string(j) + ": no converge.");
                return false;
            }
            par.RepiteA = par.ACambiado = par.AQuitado = par.CTrasA = false;

            // Candidates in table order: the first live entry after A, and every
            // later entry whose box meets A's widened box.
            candidatos.clear();
            // The first live entry after A joins even when its box does not meet A's box, because
            // it is the only candidate that may be treated as consecutive.
            Nodo primero = t.Siguiente(ja);
            while (primero != TablaSegmentosTp::Ninguno && EstaQuitado(t[primero])) primero = t.Siguiente(primero);
            if (primero != TablaSegmentosTp::Ninguno) candidatos.push_back(primero);
            const SegmentoTp& A = par.A;
            indice.Consulta({std::min(A.X1, A.X2) - m, std::min(A.Y1, A.Y2) - m, std::max(A.X1, A.X2) + m,
                             std::max(A.Y1, A.Y2) + m},
                            candidatos);
            // Sorting into table order and dropping duplicates matters because the first entry may
            // also come back from the query.
            std::sort(candidatos.begin(), candidatos.end(), [&](Nodo x, Nodo y) { return t.Antes(x, y); });
            candidatos.erase(std::unique(candidatos.begin(), candidatos.end()), candidatos.end());

            Nodo k = TablaSegmentosTp::Ninguno;
            bool primeroVisto = false;
            for (const Nodo kc : candidatos) {
                k = kc;
                if (EstaQuitado(t[k]) || !t.Antes(ja, k)) continue;
                par.EmpiezaPar(t[k]);
                // Only the first candidate visited can be consecutive, and only if it shares A's
                // attributes and no node lies at A's end or at B's start.
                const bool consecutivos = !primeroVisto && MismosAtributos(par.A, par.B) &&
                                          !(par.A.Indicadores & NodoFin) && !(par.B.Indicadores & NodoInicio);
                primeroVisto = true;
                const int fallo = par.Compara(consecutivos);
                if (fallo == 1) return linea("ERR: Unificación. (", ja, k), false;
                if (fallo == 2) return linea("ERR: Proximidad. (", ja, k), false;
                if (fallo == 3) return linea("ERR: Intersección. (", ja, k), false;
                if (++comparaciones % 50000 == 0) paso.Valor(j);
                if (par.SinSolape) continue;

                if (par.BQuitado)
                    t[k].Indicadores |= Quitado;
                else if (par.BCambiado)
                    t[k] = par.B, Vivo(t[k]);
                // Piece C is placed before piece D; when B was removed, the first piece takes B's
                // place instead of being inserted after it, and that clears BQuitado. A failed
                // insertion writes an error line and ends the step with false.
                for (const bool esD : {false, true}) {
                    if (!(esD ? par.DTrasB : par.CTrasB)) continue;
                    SegmentoTp pieza = esD ? par.D : par.C;
                    Vivo(pieza);
                    if (par.BQuitado) {
                        t[k] = pieza;
                        par.BQuitado = false;
                    } else {
                        const Nodo nuevo = t.InsertaTras(k, pieza);
                        if (nuevo == TablaSegmentosTp::Ninguno) return lineaInsertar(esD ? "D" : "C", k, ja, k), false;
                        indice.Inserta(nuevo, CajaDe(pieza));
                    }
                }
                actualiza(k);
                // Remaining candidates were chosen from A's old box, so the loop stops when A must
                // be compared again, was removed, or has a piece C to place.
                if (par.RepiteA || par.AQuitado || par.CTrasA) break;
            }

            // A removed is flagged, not erased, and is never repeated.
            if (par.AQuitado) {
                t[ja].Indicadores |= Quitado;
                par.RepiteA = false;
            } else if (par.ACambiado) {
                t[ja] = par.A;
                Vivo(t[ja]);
            }
            // When A was not removed, C is inserted right after A and A is compared again, so C
            // becomes A's first later entry.
            if (par.CTrasA) {
                SegmentoTp pieza = par.C;
                Vivo(pieza);
                if (par.AQuitado) {
                    // C takes A's place and is not compared again in this step.
                    t[ja] = pieza;
                } else {
                    const Nodo nuevo = t.InsertaTras(ja, pieza);
                    if (nuevo == TablaSegmentosTp::Ninguno) return lineaInsertar("C", ja, ja, k), false;
                    indice.Inserta(nuevo, CajaDe(pieza));
                    par.RepiteA = true;
                }
            }
            repite = par.RepiteA;
        }
        // This also drops an A found already removed at the top of its loop, which left before
        // reaching the earlier removal.
        indice.Quita(ja);
    }
    return true;
}
