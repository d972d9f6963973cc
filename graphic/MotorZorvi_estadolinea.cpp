// The status messages, the pointer coordinates and the window's own status label.
#include <cmath>

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "graphic/MotorZorvi.h"

namespace {
}  // namespace

void MotorZorvi::PonMensaje(const std::string& texto) {
    // Every message trims blanks and then rebuilds the status label.
    Oyente().EBarMensaje(defGeneral::QuitaBlancos(texto));
    ActualizaEstado();
}

void MotorZorvi::MostrarCoordenadas(double x, double y, double z) {
    MundoEntradaX = x, MundoEntradaY = y, PuntoCursorX = x, PuntoCursorY = y;
    double zMostrada = z;
    const std::int16_t tipo = EltoDibujo.Tipo();
    const bool haySeleccion = Dat && Dat->Inicializado() && Dat->HaySeleccion();
    // Z is hidden in view mode, while there is a selection, and for element types 111, 201, 311
    // and 401.
    if (ModoVisualizar || haySeleccion || tipo == 111 || tipo == 201 || tipo == 311 || tipo == 401)
        zMostrada = CoordenadaIndefinida;
    // The base point is reset on each call. A distance is shown only when a base is found in phase
    // 2 with no zoom.
    PuntoBaseX = CoordenadaIndefinida;
    PuntoBaseY = CoordenadaIndefinida;
    double distancia = CoordenadaIndefinida;
    if (Fase == 2 && ModoZoom == 0) {
        const bool gomaLista = UltimoGoma >= 2 && UltimoGoma < static_cast<std::int32_t>(PuntosGoma.size());
        // Before any point is placed, the base is the current edit point. Failing that, band kinds
        // 1 to 4 use XBaseGoma and kind 5 uses its current band point.
        if (UltimoPunto < 0) {
            if (!ModoVisualizar && haySeleccion && UltimoEdicion >= 0) {
                ActualEdicion = std::clamp(ActualEdicion, std::int32_t{0}, UltimoEdicion);
                PuntoBaseX = ListaEdicion[ActualEdicion].X;
                PuntoBaseY = ListaEdicion[ActualEdicion].Y;
            }
            if (PuntoBaseX == CoordenadaIndefinida) {
                if (TipoGoma >= 1 && TipoGoma <= 4) {
                    PuntoBaseX = XBaseGoma, PuntoBaseY = YBaseGoma;
                } else if (TipoGoma == 5 && gomaLista && ActualGoma >= 0 && ActualGoma <= UltimoGoma) {
                    PuntoBaseX = PuntosGoma[ActualGoma].X, PuntoBaseY = PuntosGoma[ActualGoma].Y;
                }
            }
        } else if (Operacion == 20 && TipoGoma == 5 && ActualGoma >= 0 &&
                   ActualGoma < static_cast<std::int32_t>(PuntosGoma.size())) {
            PuntoBaseX = PuntosGoma[ActualGoma].X, PuntoBaseY = PuntosGoma[ActualGoma].Y;
        } else if (UltimoPunto < static_cast<std::int32_t>(Puntos.size())) {
            PuntoBaseX = Puntos[UltimoPunto].X, PuntoBaseY = Puntos[UltimoPunto].Y;
        }
        // For example, base (0,0) and pointer (3,4) show a distance of 5.
        if (PuntoBaseX != CoordenadaIndefinida) distancia = std::hypot(x - PuntoBaseX, y - PuntoBaseY);
    }
    Oyente().EBarCoordenadas(x, y, zMostrada, distancia);
}

// The label follows this order: selection in the main document, selection in the reference
// document, view mode, then the drawing element.
void MotorZorvi::ActualizaEstado() {
    std::string texto;
    const bool listo = Dat && Dat->Inicializado();
    const bool refListo = DocRef && DocRef->Inicializado();
    if (listo && Dat->HaySeleccion()) {
        if (ModoVisualizar) {
            texto = " VS.  " + EltoEdicion.InfoCorta();
        } else {
            texto = " ED.  " + EltoEdicion.InfoCorta();
            const std::int32_t n = Dat->NumeroSeleccionados();
            if (n > 1) texto += " // " + std::to_string(n) + " elementos en edición.";
            texto += " //  X=" + defGeneral::FormatoNumero(XEdicion, 1, 3) +
                     "  Y=" + defGeneral::FormatoNumero(YEdicion, 1, 3) +
                     "  Z=" + defGeneral::FormatoNumero(ZEdicion, 1, 3);
        }
    } else if (refListo && DocRef->HaySeleccion()) {
        texto = (ModoVisualizar ? " VS. (A.G.Ref.)  " : " A.G.Ref.  ") + EltoEdicion.InfoCorta();
    } else if (ModoVisualizar) {
        texto = " Visualización.";
    } else {
        texto = " DIB.  " + EltoDibujo.InfoCorta();
    }
    // The text is kept in EtiquetaPant_ as well as in the controls' label.
    EtiquetaPant_ = texto;
    controles_.FijaEtiqueta(texto);
}
