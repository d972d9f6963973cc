#pragma once
// The rules that the topology engine's crossing step applies to one pair of
// segments: A (the earlier one) against B (a later one). They classify the
// four ends against the other segment, unify the two when they join the same
// nodes, snap an end that lies within the proximity onto the other segment,
// cut both at a crossing, and leave pieces C and D to be inserted. The
// caller reads the switches and writes the results back into its table.
#include <cstdint>
#include <functional>

#include "core/geometria/clMath.h"

struct ParSegmentosTp {
    struct PuntoZ {
        double X = 0, Y = 0, Z = 0;
    };

    ParSegmentosTp(const clMath& geometria, double proximidad,
                   std::function<bool(const SegmentoTp&, const SegmentoTp&)> mismosAtributos)
        : Geometria(geometria), Proximidad(proximidad), MismosAtributos(std::move(mismosAtributos)) {}

    // Starts a pair: B read, the tests pending, B's switches off.
    void EmpiezaPar(const SegmentoTp& b);
    // The pair's rules up to the short pieces: the unification (consecutive
    // or any pair), the proximity and the intersection. 0 when done; 1, 2 or
    // 3 when the unification, proximity or intersection rule failed.
    int Compara(bool consecutivos);

    bool ClasificaExtremos();
    // One segment whose two ends both lie on the other goes (A or B), and no
    // other rule is tried on the pair. True when one went.
    bool QuitaCubierto();
    int UnificaConsecutivos();
    int UnificaPar();
    int AjustaProximidad();
    int CortaInterseccion();
    static void FijaSegmento(SegmentoTp& s, const PuntoZ& inicio, const PuntoZ& fin);
    // True when the segment is not longer than the proximity.
    bool Corto(const SegmentoTp& s) const;

    const clMath& Geometria;
    double Proximidad;
    std::function<bool(const SegmentoTp&, const SegmentoTp&)> MismosAtributos;

    SegmentoTp A, B, C, D;
    bool PruebaProximidad = false, PruebaInterseccion = false, SinSolape = false;
    bool ACambiado = false, BCambiado = false, AQuitado = false, BQuitado = false;
    bool CTrasA = false, CTrasB = false, DTrasB = false, RepiteA = false;
    std::int16_t a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    PuntoZ P1, P2, Q1, Q2;
    bool SS = false, SE = false, ES = false, EE = false;
};
