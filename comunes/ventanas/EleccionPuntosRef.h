#pragma once
// A dialog's "Puntos Ref." button: one point chosen from the reference-point
// list. Each dialog keeps one of these as its own copy of "PuntosRef.txt":
// read at the first click and kept once it gave a point (a file without
// points is read again at every click), then shown in the list (key
// frmVondPtsRef, choosing mode). No point in the file, no list registered,
// nothing chosen or an empty slot chosen: a beep and no point.
#include <optional>
#include <string>

#include "core/estado/PuntosReferencia.h"

class QLineEdit;
class QWidget;

class EleccionPuntosRef {
public:
    // The chosen point, or nothing after a beep.
    std::optional<PuntoXYZ> Elige(const std::string& copyRight, QWidget* padre);
    // Elige, and the point's X and Y into the two boxes with `decimales`
    // decimals (four unless the dialog shows another number).
    std::optional<PuntoXYZ> Elige(const std::string& copyRight, QWidget* padre, QLineEdit* cajaX, QLineEdit* cajaY,
                                  int decimales = 4);

    bool Cargados() const { return cargados_; }
    const PuntosReferencia& Puntos() const { return puntos_; }

private:
    bool cargados_ = false;
    PuntosReferencia puntos_{};
};
