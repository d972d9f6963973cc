#pragma once
// The families of the two lists that the coordinate-axis limits dialog opens
// and that the raster folder builds: the reference points (frmVondPtsRef,
// choose mode) and the orthophoto references (frmOrtos, whose family is in
// comunes/Selectores.h). The folder that builds a list registers it in the
// window registry (keys frmVondPtsRef and frmOrtosSelector); with none
// registered the dialog's button beeps.
#include <array>
#include <string>

#include "core/geometria/clMath.h"
#include "comunes/Selectores.h"
#include "graphic/DialogosGraficos.h"

class QWidget;

class SelectorPuntosRef {
public:
    virtual ~SelectorPuntosRef() = default;
    // Shows the twelve points modally to choose one; the chosen index (-1
    // for none) and the points as the list leaves them.
    virtual int Elige(std::array<PuntoXYZ, 13>& puntos, const std::string& copyRight, QWidget* padre) = 0;
};
