// Three small point tools: placing the title block by the lower-left corner
// of its axis frame, shifting the reference image by a point of the image and
// the point of the drawing where it belongs, and taking points for the main
// window's coordinate assignment. Also the first view of a freshly opened
// file.
#include <algorithm>
#include <cmath>

#include "core/base/CoordenadaIndefinida.h"
#include "graphic/EdicionZorvi.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"

// ---- Title block ----

void EdicionZorvi::EXSituarCaratula() {
    if (!w.DocCaratula || !w.Estado.CaratulaActiva || !w.DocCaratula->Inicializado()) return w.Pitido();
    const int r = avisos().Mensaje("Tome el punto de situación del origen (extremo inferior izquierdo)\n"
                                   "del eje de coordenadas de la carátula.\n"
                                   "(Si cancela, la carátula quedará en la posición anterior).",
                                   vbOKCancel + vbInformation, "Situar la carátula");
    if (r != vbOK) return;
    w.Estado.CaratulaVisible = true;
    w.PonerOperacion(2, 23, 99, "PunteroO");
}

void EdicionZorvi::PuntoSituarCaratula(double X, double Y) {
    AnclaPunto(X, Y);
    w.CalculaCaratula(X, Y);
    Inactivo();
    w.PonMensaje("");
    w.Refresh();
}

void MotorZorvi::CalculaCaratula(double X, double Y) {
    if (!DocCaratula) return;
    const double escalaCaratula = Estado.CaratulaEscala;
    const double ancho = (Estado.MarcoEjeXMax - Estado.MarcoEjeXMin) * 100 / escalaCaratula;
    const double S = Dat ? Dat->EscalaRef() : 0;
    bool fijada = false;
    // A frame of no width, the undefined box of a title block without its
    // frame, or a title block of no scale: nothing to fit.
    if (std::isfinite(ancho) && ancho != 0 && Estado.MarcoEjeXMin != CoordenadaIndefinida &&
        Estado.MarcoEjeXMax != CoordenadaIndefinida) {
        try {
            fijada = DocCaratula->FijaTransformacion(Estado.MarcoEjeXMin, Estado.MarcoEjeYMin, Estado.MarcoEjeXMax,
                                                     Estado.MarcoEjeYMin, X, Y, X + S * ancho / 100, Y);
        } catch (const ErrorSistema&) {
            fijada = false;
        }
    }
    if (fijada) {
        Estado.CaratulaX = X;
        Estado.CaratulaY = Y;
        return;
    }
    DocCaratula->QuitaTransformacion();
    avisos().Mensaje("Imposible situar la carátula.", vbCritical, "");
}

// ---- Reference image shift ----

namespace {

// The window's record says that no shift is in force.
void SinDesplazamiento(MotorZorvi& w) {
    w.Oyente().TransfIDRefButton(false);
    w.Estado.IDRefDX = w.Estado.IDRefDY = CoordenadaIndefinida;
    w.Estado.IDRefDesplazada = false;
}

// The document records the image as it now lies, when the image moved.
void AnotaImagen(MotorZorvi& w, double dx, double dy) {
    if (w.IDRef && w.IDRef->CambioPendiente() && w.Dat)
        w.Dat->FijaImagenReferencia(w.Estado.IDRefModoVis, w.Estado.IDRefArchivo, dx, dy);
}

}  // namespace

void EdicionZorvi::EXTransfImagenRef() {
    if (!w.IDRef || !w.Estado.IDRefActiva) {
        w.Estado.IDRefActiva = false;
        SinDesplazamiento(w);
        return w.Pitido();
    }
    SinDesplazamiento(w);
    w.IDRef->NuevoDesplazamiento(0, 0);
    w.Refresh();
    w.Estado.IDRefCargada = true;
    const int r = avisos().Mensaje("Tome los 2 puntos de referencia para el Desplazamiento\n"
                                   "de la Imagen Digital de Referencia.\n"
                                   "ORIGEN: Imagen Digital de Referencia. (Punto 1).\n"
                                   "DESTINO: Archivo Gráfico Actual. (Punto 2).\n"
                                   "(Si cancela, la I.D.Ref. quedará en su posición real).",
                                   vbOKCancel + vbInformation, "Desplazamiento de la I.D.Ref.");
    if (r != vbOK) {
        Paso([&] { AnotaImagen(w, CoordenadaIndefinida, CoordenadaIndefinida); });
        return;
    }
    w.PonerOperacion(2, 22, 99, "PunteroO");
}

void EdicionZorvi::PuntoTransfImagenRef(double X, double Y) {
    AnclaPunto(X, Y);
    if (w.UltimoPunto < 1) {
        // The destination is taken on the drawing, with the image hidden.
        w.Estado.IDRefCargada = false;
        w.PonMensaje("Desplazamiento de la I.D.Ref.: DESTINO: Pt. " + std::to_string(w.UltimoPunto + 2) + ".");
        w.PonerGoma(1);
    } else {
        if (w.IDRef) {
            w.Estado.IDRefDX = w.Puntos[1].X - w.Puntos[0].X;
            w.Estado.IDRefDY = w.Puntos[1].Y - w.Puntos[0].Y;
            w.IDRef->NuevoDesplazamiento(w.Estado.IDRefDX, w.Estado.IDRefDY);
            w.Estado.IDRefDesplazada = true;
            Paso([&] { AnotaImagen(w, w.Estado.IDRefDX, w.Estado.IDRefDY); });
            w.Oyente().TransfIDRefButton(true);
        }
        w.Estado.IDRefCargada = true;
        Inactivo();
        w.PonMensaje("");
    }
    w.Refresh();
}

void EdicionZorvi::EXTransfImagenQuitar() {
    SinDesplazamiento(w);
    if (!w.IDRef || !w.Estado.IDRefActiva) {
        w.Estado.IDRefActiva = false;
        return w.Pitido();
    }
    w.IDRef->NuevoDesplazamiento(0, 0);
    Paso([&] { AnotaImagen(w, CoordenadaIndefinida, CoordenadaIndefinida); });
    w.Refresh();
}

// ---- Coordinate assignment ----

void EdicionZorvi::EXAsignarXY() { w.PonerOperacion(2, 4, 99, "PunteroO"); }

void EdicionZorvi::PuntoAsignarXY(double X, double Y) {
    w.PonerGoma(0);
    w.PonMensaje("");
    w.Oyente().AsignarXYPunto(X, Y);
    w.PonMensaje("Asignar coordenadas: Tome el punto.");
}

// ---- First view of an opened file ----

double EdicionZorvi::FactorZoomInicial(double sumaExtension, double escalaRef) {
    const double F = sumaExtension * 20 / escalaRef;
    // Not at least 4 (an undefined result too): 4; above 1000: 1000.
    if (!(F >= 4)) return 4;
    return std::min(F, 1000.0);
}

void EdicionZorvi::EXZoomInicial() {
    if (w.ModoImagen == 1) return w.EXTamañoReal();
    if (!w.Dat) return;
    bool primero = false;
    Paso([&] { primero = w.Dat->NumeroElementos() >= 1001 && w.Dat->PrimerElto(); });
    if (!primero) return w.EXPanoramica();
    w.NoDibujar = false;
    double suma = NAN, escala = 0;
    Paso([&] {
        suma = (w.Dat->XMax() - w.Dat->XMin()) + (w.Dat->YMax() - w.Dat->YMin());
        escala = w.Dat->EscalaRef();
    });
    w.FactorZoom = w.FactorZoomAnterior = FactorZoomInicial(suma, escala);
    w.CalculaLimites();
    w.Refresh();
    w.ProcesaEventos();
    w.CalculaZoomCentro(0.5);
    w.ProcesaEventos();
    cldGElto e;
    Paso([&] { e.CopiaDesde(w.Dat->LeeElto()); });
    w.NoDibujar = false;
    w.CentraVista(e.X0, e.Y0);
}
