#pragma once
// The boxes of the windows laid out from their design values: twips to
// pixels at 96 dpi.
#include <QRect>

// A control's box from its design values in twips.
inline QRect CajaTwips(int izquierda, int arriba, int ancho, int alto) {
    return {izquierda / 15, arriba / 15, ancho / 15, alto / 15};
}
