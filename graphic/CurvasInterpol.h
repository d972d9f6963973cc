#pragma once
// Geometry of the curve interpolation: two lines (typically contour lines)
// are cleaned, densified, brought to a common direction, smoothed and
// resampled; then the k-th of N intermediate curves is built by pairing the
// vertices of the line with more points with vertices of the other one.
// Works on point lists only; failures come back in the results.
#include <cstdint>
#include <vector>

#include "core/geometria/clMath.h"

struct ParCurvasInterpol {
    std::vector<PuntoXYZ> P1;  // the line with more points
    std::vector<PuntoXYZ> P2;  // the other one; its Z holds the chainage from its start
    double L2 = 0;             // length of P2
    bool Cambiadas = false;    // the two input lines were exchanged
};

// Prepares the pair from the two lines' vertices and the minimum vector V.
// False when either line is left with fewer than two points.
bool PreparaCurvasInterpol(clMath& gm, const std::vector<PuntoXYZ>& Linea1, const std::vector<PuntoXYZ>& Linea2,
                           double V, ParCurvasInterpol& par);

// Whether the second line's start lies to the left of the first line's
// starting direction. False when that direction or the gap between the
// starts is of length zero.
bool LadoCurvasInterpol(clMath& gm, const ParCurvasInterpol& par, bool& Izquierda);

// One pairing of the curves: every curve point lies at its fraction from
// Desde towards the vertex Hacia of P2.
struct ParejaCurvas {
    PuntoXYZ Desde;
    std::int32_t Hacia = 0;
};

// The pairing of the vertices, the same for every curve of a run; Lr is the
// length of the probe rays (normals of P1 towards P2).
std::vector<ParejaCurvas> EmparejaCurvasInterpol(clMath& gm, const ParCurvasInterpol& par, bool Izquierda,
                                                 double Lr);

// The k-th of N intermediate curves (1 <= k <= N), cleaned with V. A result
// of fewer than two points means no curve.
std::vector<PuntoXYZ> CurvaInterpolada(clMath& gm, const ParCurvasInterpol& par,
                                       const std::vector<ParejaCurvas>& parejas, std::int32_t k, std::int32_t N,
                                       double V);
std::vector<PuntoXYZ> CurvaInterpolada(clMath& gm, const ParCurvasInterpol& par, bool Izquierda, double Lr,
                                       std::int32_t k, std::int32_t N, double V);
