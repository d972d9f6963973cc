/*
 * Measures title block frames and prepares merge options for copying the title block or the
 * reference graphic file. MideMarcosCaratula fills the EstadoVentana frame fields that
 * OpcionesCopiaCaratula later reads to place and scale the copy, so the frames must be measured
 * first.
 */
#include "mainwin/CapasGraficas.h"

#include "lists/DialogoAGRef.h"
#include "core/base/CoordenadaIndefinida.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"

namespace {

constexpr std::int16_t Linea2D = 201;
constexpr std::int16_t Verdadero = -1;

struct Extension {
    double& XMin;
    double& YMin;
    double& XMax;
    double& YMax;
    // A frame is empty while its XMin holds CoordenadaIndefinida; the first vertex sets all four
    // bounds, and later ones only widen them.
    void Añade(double x, double y) {
        if (XMin == CoordenadaIndefinida) {
            XMin = XMax = x;
            YMin = YMax = y;
            return;
        }
        if (x < XMin) XMin = x;
        if (x > XMax) XMax = x;
        if (y < YMin) YMin = y;
        if (y > YMax) YMax = y;
    }
};

}  // namespace

bool MideMarcosCaratula(clDat& caratula, EstadoVentana& e) {
    // Only XMin needs resetting, since Añade and the result test nothing else.
    e.MarcoEjeXMin = e.MarcoExteriorXMin = CoordenadaIndefinida;
    Extension eje{e.MarcoEjeXMin, e.MarcoEjeYMin, e.MarcoEjeXMax, e.MarcoEjeYMax};
    Extension exterior{e.MarcoExteriorXMin, e.MarcoExteriorYMin, e.MarcoExteriorXMax, e.MarcoExteriorYMax};
    for (bool hay = caratula.PrimerElto(); hay; hay = caratula.SiguienteElto()) {
        cldGElto& elto = caratula.LeeElto();
        if (elto.Tipo() != Linea2D) continue;
        const std::string codigo = defGeneral::QuitaBlancos(elto.Codigo());
        Extension* marco = defGeneral::IgualesSinMayusculas(codigo, CodigoMarcoEje)       ? &eje
                           : defGeneral::IgualesSinMayusculas(codigo, CodigoMarcoExterior) ? &exterior
                                                                                          : nullptr;
        if (!marco) continue;
        double x, y, z;
        for (elto.PrimerPunto(); elto.LeePunto(x, y, z);) marco->Añade(x, y);
    }
    return e.MarcoEjeXMin != CoordenadaIndefinida && e.MarcoExteriorXMin != CoordenadaIndefinida;
}

OpcionesReunion OpcionesCopiaAGRef(double escala) {
    OpcionesReunion o;
    o.SelCodigos = OpcionesReunion::CrearCodigos;
    o.Escala = escala;
    return o;
}

OpcionesReunion OpcionesCopiaCaratula(const EstadoVentana& e, double escala) {
    OpcionesReunion o = OpcionesCopiaAGRef(escala);
    o.TransfXY = Verdadero;
    // The axis frame's width times escala over CaratulaEscala: width 200, CaratulaEscala 1000 and
    // escala 500 give 100.
    const double ancho = ((e.MarcoEjeXMax - e.MarcoEjeXMin) * 100 / e.CaratulaEscala) * escala / 100;
    // Two point pairs, the frame's lower corners and their destinations, fix the transformation;
    // the points of each pair share one y value.
    o.OrigX1 = e.MarcoEjeXMin, o.OrigY1 = e.MarcoEjeYMin;
    o.DestX1 = e.CaratulaX, o.DestY1 = e.CaratulaY;
    o.OrigX2 = e.MarcoEjeXMax, o.OrigY2 = e.MarcoEjeYMin;
    o.DestX2 = e.CaratulaX + ancho, o.DestY2 = e.CaratulaY;
    return o;
}

void GuardaOpcionesAGRef(EstadoVentana& e, bool visible, bool proximidad, bool cambioEscala, bool colorFijo,
                         std::int32_t color, bool duplicacionDirecta) {
    if (!e.AGRefActivo) return;
    e.AGRefVisible = visible;
    // Snapping is off whenever the file is hidden, whatever proximidad says.
    e.AGRefProximo = visible && proximidad;
    e.AGRefCambioEscala = cambioEscala;
    e.AGRefDuplicarDirecto = duplicacionDirecta;
    e.AGRefColor = ColorAGRefGuardado(colorFijo, color);
}
