#pragma once
// The similarity with which the selection is turned, duplicated, scaled,
// mirrored and recalculated: fixed by two source points and the two places
// they must go, applied element by element.
#include <cstdint>

class cldGElto;
class clMath;

struct Similitud {
    double A = 1, B = 0, Tx = 0, Ty = 0;
    double Giro = 0;    // turn of the drawing (radians)
    double Escala = 1;  // change of size
    bool Simetria = false;
    double EjeX = 0;    // X of the vertical mirror line (the first destination)

    // False, with nothing set, when the source points coincide or the result
    // is not a finite number.
    bool Desde(double x1, double y1, double x2, double y2, double X1, double Y1, double X2, double Y2, bool simetria,
               const clMath& gm);
    void Aplica(double x, double y, double& X, double& Y) const;
};

// Carries one element through the similarity, by its code type: positions,
// sizes (scaled and rounded; a size beyond the 16-bit range keeps its value),
// angles, and for a dimension its ends, distance and label. escalaRef is the
// document's reference scale; justificacion the code's justification
// (0 to 4), used by a mirrored label.
void TransformaElemento(cldGElto& e, const Similitud& s, double escalaRef, std::int16_t justificacion,
                        const clMath& gm);

class clDat;

// Carries every element in edition of the document through the similarity,
// under one undo point: Mover replaces each element (one whose deletion or
// changed copy the document refuses stays as it was), otherwise a changed
// copy is added beside it. False, with nothing changed and no undo point,
// when nothing is in edition; false too when a copy could not be stored
// after its element was deleted: the transformation is then undone whole.
// The document's current code is kept.
bool TransformaSeleccion(clDat& dat, const Similitud& s, bool Mover, const clMath& gm);

#include <string>
#include <vector>

#include "core/base/defGeneral.h"
#include "core/geometria/clMath.h"

// The text of a spot height (core/base/defGeneral.h).
using defGeneral::TextoCota;

// The outline of the edition that the rubber band moves or turns: points in
// drawing order, Z -1 lifting the pen and Z 0 drawing. At most 20 000 points;
// a larger edition is cut with a message. With simetria every X is mirrored
// about xSimetria.
std::vector<PuntoXYZ> PreparaVisualizacionDinamica(clDat& dat, bool simetria, double xSimetria, const clMath& gm);
