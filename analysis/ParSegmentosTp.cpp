/*
 * Compares two segments A and B of the topology engine and rewrites them in place. Ends within
 * Proximidad are joined, a covered segment is removed, and a segment is split into C or D at a
 * near point or a crossing. Compara runs the steps in order: joining ends, then AjustaProximidad,
 * then CortaInterseccion, and each step can switch off the later tests. The flags then tell the
 * caller what changed, what was removed and whether C or D follows A or B.
 */
#include "analysis/ParSegmentosTp.h"

#include <algorithm>

#include "analysis/clTpLog.h"

using namespace marcas_tp;

namespace {

// Moves the start point, sets its height only when asked, and marks it as a node.
void Inicio(SegmentoTp& s, const ParSegmentosTp::PuntoZ& p, bool conAltura) {
    s.X1 = p.X;
    s.Y1 = p.Y;
    if (conAltura) s.Z1 = static_cast<float>(p.Z);
    s.Indicadores |= NodoInicio;
}

void Fin(SegmentoTp& s, const ParSegmentosTp::PuntoZ& p, bool conAltura) {
    s.X2 = p.X;
    s.Y2 = p.Y;
    if (conAltura) s.Z2 = static_cast<float>(p.Z);
    s.Indicadores |= NodoFin;
}

}  // namespace

// Starts a comparison with a new B: both tests are switched on and B's own flags are cleared,
// while A's flags are left as they were.
void ParSegmentosTp::EmpiezaPar(const SegmentoTp& b) {
    B = b;
    PruebaProximidad = PruebaInterseccion = true;
    BCambiado = BQuitado = CTrasB = DTrasB = false;
}

void ParSegmentosTp::FijaSegmento(SegmentoTp& s, const PuntoZ& inicio, const PuntoZ& fin) {
    s.X1 = inicio.X;
    s.Y1 = inicio.Y;
    s.Z1 = static_cast<float>(inicio.Z);
    s.X2 = fin.X;
    s.Y2 = fin.Y;
    s.Z2 = static_cast<float>(fin.Z);
    s.Indicadores |= NodoInicio | NodoFin;
}

bool ParSegmentosTp::Corto(const SegmentoTp& s) const {
    return Geometria.Distancia(s.X1, s.Y1, s.X2, s.Y2) <= Proximidad;
}

// The boxes, widened by m = 2·Proximidad + 0.011 (0.031 for Proximidad 0.01), must overlap, or
// SinSolape ends the pair. Each end is then adjusted against the other segment. A code of 1 or 2
// ties the end to the other's first or second end, sets SS, SE, ES or EE, and is then cleared. Any
// other nonzero code is left for AjustaProximidad.
bool ParSegmentosTp::ClasificaExtremos() {
    const double m = 2 * Proximidad + 0.011;
    const double axMin = std::min(A.X1, A.X2), axMax = std::max(A.X1, A.X2);
    const double ayMin = std::min(A.Y1, A.Y2), ayMax = std::max(A.Y1, A.Y2);
    const double bxMin = std::min(B.X1, B.X2), bxMax = std::max(B.X1, B.X2);
    const double byMin = std::min(B.Y1, B.Y2), byMax = std::max(B.Y1, B.Y2);
    if (!(bxMin <= axMax + m && axMin - m <= bxMax && byMin <= ayMax + m && ayMin - m <= byMax)) {
        SinSolape = true;
        PruebaProximidad = false;
        return false;
    }
    SinSolape = false;
    double z = 0;
    P1 = {A.X1, A.Y1, A.Z1};
    a1 = Geometria.AjustaPuntoSegmento(B, P1.X, P1.Y, z, Proximidad);
    P2 = {A.X2, A.Y2, A.Z2};
    a2 = Geometria.AjustaPuntoSegmento(B, P2.X, P2.Y, z, Proximidad);
    Q1 = {B.X1, B.Y1, B.Z1};
    b1 = Geometria.AjustaPuntoSegmento(A, Q1.X, Q1.Y, z, Proximidad);
    Q2 = {B.X2, B.Y2, B.Z2};
    b2 = Geometria.AjustaPuntoSegmento(A, Q2.X, Q2.Y, z, Proximidad);
    if (a1 == 0 && a2 == 0 && b1 == 0 && b2 == 0) {
        PruebaProximidad = false;
        SS = SE = ES = EE = false;
        return false;
    }
    SS = a1 == 1 || b1 == 1;
    SE = a1 == 2 || b2 == 1;
    ES = a2 == 1 || b1 == 2;
    EE = a2 == 2 || b2 == 2;
    for (std::int16_t* c : {&a1, &a2, &b1, &b2})
        if (*c == 1 || *c == 2) *c = 0;
    return SS || SE || ES || EE;
}

// A segment whose two ends both meet one end of the other is removed; for example, SS with SE puts
// both ends of B on A's start, so B goes.
bool ParSegmentosTp::QuitaCubierto() {
    if ((SS && SE) || (ES && EE)) BQuitado = true;
    else if ((SS && ES) || (SE && EE)) AQuitado = true;
    else return false;
    PruebaProximidad = PruebaInterseccion = false;
    return true;
}

// For consecutive pieces of one line. In the usual case, where only A's end meets B's start, B is
// made to start exactly at A's end. Two matched ends mean B repeats A, so B is removed. Any other
// single match moves the matching end of B onto A's point and marks nodes.
int ParSegmentosTp::UnificaConsecutivos() {
    const bool hay = ClasificaExtremos();
    if (!hay) {
        // The line is broken here: both pieces end at a node.
        A.Indicadores |= NodoFin;
        B.Indicadores |= NodoInicio;
        SinSolape = false;
        ACambiado = BCambiado = true;
        return 0;
    }
    if (ES && !SS && !SE && !EE) {
        PruebaInterseccion = false;
        if (B.X1 != A.X2 || B.Y1 != A.Y2) {
            B.X1 = A.X2;
            B.Y1 = A.Y2;
            BCambiado = true;
        }
        return 0;
    }
    if (QuitaCubierto()) return 0;
    if ((SS && EE) || (SE && ES)) {
        BQuitado = true;
        PruebaProximidad = PruebaInterseccion = false;
        return 0;
    }
    if (SS) {
        B.X1 = A.X1;
        B.Y1 = A.Y1;
        A.Indicadores |= NodoInicio | NodoFin;
        B.Indicadores |= NodoInicio;
    } else if (SE) {
        B.X2 = A.X1;
        B.Y2 = A.Y1;
        A.Indicadores |= NodoInicio | NodoFin;
        B.Indicadores |= NodoInicio | NodoFin;
    } else if (EE) {
        B.X2 = A.X2;
        B.Y2 = A.Y2;
        A.Indicadores |= NodoFin;
        B.Indicadores |= NodoInicio | NodoFin;
    } else {
        return -1;
    }
    PruebaInterseccion = false;
    ACambiado = BCambiado = true;
    return 0;
}

// For any pair. When both ends match, B is removed if it has A's attributes; otherwise B is laid
// exactly on A's ends (reversed for SE with ES) and all four ends become nodes. A single match
// moves that end of B onto A's.
int ParSegmentosTp::UnificaPar() {
    if (!ClasificaExtremos()) return 0;
    if (QuitaCubierto()) return 0;
    if ((SS && EE) || (SE && ES)) {
        A.Indicadores |= NodoInicio | NodoFin;
        B.Indicadores |= NodoInicio | NodoFin;
        PruebaProximidad = PruebaInterseccion = false;
        if (MismosAtributos(A, B)) {
            BQuitado = true;
            ACambiado = true;
        } else {
            if (SS && EE) {
                B.X1 = A.X1, B.Y1 = A.Y1, B.X2 = A.X2, B.Y2 = A.Y2;
            } else {
                B.X1 = A.X2, B.Y1 = A.Y2, B.X2 = A.X1, B.Y2 = A.Y1;
            }
            ACambiado = BCambiado = true;
        }
        return 0;
    }
    if (SS) {
        B.X1 = A.X1, B.Y1 = A.Y1;
        A.Indicadores |= NodoInicio;
        B.Indicadores |= NodoInicio;
    } else if (SE) {
        B.X2 = A.X1, B.Y2 = A.Y1;
        A.Indicadores |= NodoInicio;
        B.Indicadores |= NodoFin;
    } else if (ES) {
        B.X1 = A.X2, B.Y1 = A.Y2;
        A.Indicadores |= NodoFin;
        B.Indicadores |= NodoInicio;
    } else if (EE) {
        B.X2 = A.X2, B.Y2 = A.Y2;
        A.Indicadores |= NodoFin;
        B.Indicadores |= NodoFin;
    } else {
        return -1;
    }
    PruebaInterseccion = false;
    ACambiado = BCambiado = true;
    return 0;
}

// Each case copies a segment into C and splits at the adjusted points. With only A's start near B,
// B ends at P1 and C starts there, both keeping their old heights, while A starts at P1 with its
// own height and RepiteA is set.
int ParSegmentosTp::AjustaProximidad() {
    if (a1 == 0 && a2 == 0 && b1 == 0 && b2 == 0) return 0;
    PruebaInterseccion = false;
    RepiteA = true;
    const bool A1 = a1 != 0, A2 = a2 != 0, B1 = b1 != 0, B2 = b2 != 0;
    if (A1 && A2) {
        C = B;
        FijaSegmento(A, P1, P2);
        Fin(B, P1, true);
        Inicio(C, P2, true);
        CTrasB = true;
    } else if (A1 && B1) {
        C = A;
        FijaSegmento(A, P1, Q1);
        Inicio(B, P1, true);
        Inicio(C, Q1, true);
        CTrasA = true;
    } else if (A1 && B2) {
        C = A;
        FijaSegmento(A, P1, Q2);
        Fin(B, P1, true);
        Inicio(C, Q2, true);
        CTrasA = true;
    } else if (A2 && B1) {
        C = A;
        FijaSegmento(C, Q1, P2);
        Fin(A, Q1, true);
        Inicio(B, P2, true);
        CTrasA = true;
    } else if (A2 && B2) {
        C = A;
        FijaSegmento(C, Q2, P2);
        Fin(A, Q2, true);
        Fin(B, P2, true);
        CTrasA = true;
    } else if (B1 && B2) {
        C = A;
        FijaSegmento(B, Q1, Q2);
        Fin(A, Q1, true);
        Inicio(C, Q2, true);
        CTrasA = true;
    } else if (A1) {
        C = B;
        Inicio(A, P1, true);
        Fin(B, P1, false);
        Inicio(C, P1, false);
        CTrasB = true;
    } else if (A2) {
        C = B;
        Fin(A, P2, true);
        Fin(B, P2, false);
        Inicio(C, P2, false);
        CTrasB = true;
    } else if (B1) {
        C = A;
        Fin(A, Q1, true);
        Inicio(B, Q1, false);
        Inicio(C, Q1, false);
        CTrasA = true;
    } else {
        C = A;
        Fin(A, Q2, true);
        Fin(B, Q2, false);
        Inicio(C, Q2, false);
        CTrasA = true;
    }
    ACambiado = BCambiado = true;
    return 0;
}

int ParSegmentosTp::CortaInterseccion() {
    double x = 0, y = 0, z = 0;
    if (!Geometria.InterseccionSegmentosZ(A, B, x, y, z)) return 0;
    // A contour's own height wins, A's before B's.
    if (!(B.Indicadores & ConAtributos)) z = B.Z1;
    if (!(A.Indicadores & ConAtributos)) z = A.Z1;
    RepiteA = true;
    // A and B end at the crossing and their copies C and D start there. Only segments with
    // ConAtributos take the chosen height z; the others keep their own.
    C = A;
    D = B;
    const PuntoZ p{x, y, z};
    Fin(A, p, (A.Indicadores & ConAtributos) != 0);
    Fin(B, p, (B.Indicadores & ConAtributos) != 0);
    Inicio(C, p, (C.Indicadores & ConAtributos) != 0);
    Inicio(D, p, (D.Indicadores & ConAtributos) != 0);
    ACambiado = BCambiado = true;
    CTrasA = DTrasB = true;
    return 0;
}

int ParSegmentosTp::Compara(bool consecutivos) {
    // Returns 1, 2 or 3 when the join, proximity or intersection step fails, else 0.
    if ((consecutivos ? UnificaConsecutivos() : UnificaPar()) < 0) return 1;
    if (SinSolape) return 0;
    if (PruebaProximidad && AjustaProximidad() < 0) return 2;
    if (PruebaInterseccion && CortaInterseccion() < 0) return 3;
    // A changed segment no longer than Proximidad is removed instead, and a short C or D is
    // dropped; with Proximidad 0.01, a piece 0.008 long goes.
    if (ACambiado && Corto(A)) ACambiado = false, AQuitado = true;
    if (BCambiado && Corto(B)) BCambiado = false, BQuitado = true;
    if ((CTrasA || CTrasB) && Corto(C)) CTrasA = CTrasB = false;
    if (DTrasB && Corto(D)) DTrasB = false;
    return 0;
}
