// Zoom commands, pointer zoom modes, the Zoom Centro magnification, centring
// and the history of views.
#include <algorithm>
#include <cmath>

#include "core/base/defGeneral_codigos.h"
#include "graphic/MotorZorvi.h"

namespace {
// Cursor name and status text for pointer modes 1 to 5, indexed by mode.
struct ModoZoomInfo {
    const char* cursor;
    const char* texto;
};
constexpr ModoZoomInfo ModosZoom[] = {
    {"", ""},
    {"Encuadre", "·Encuadre por arrastre."},
    {"Selec", "·Seleccionar (bmp)."},
    {"CruzGruesa", "·Zoom Ventana."},
    {"ZoomArr", "·Zoom por arrastre."},
    {"PunteroC", "·Zoom Centro."},
};

}  // namespace

void MotorZorvi::PonerModoZoom(std::int16_t modo) {
    // The rubber band and zoom figure are cleared before the same-mode check, so asking for the
    // current mode still clears them.
    if (GomaVisible != 0) DibujaElastica(0, 0);
    PonerFiguraZoom(0);
    if (ModoZoom == modo) return;
    std::string mensaje;
    Oyente().EBarMensajeActual(mensaje);
    ProcesaEventos();
    ProcesaEventos();
    mensaje = defGeneral::QuitaBlancos(mensaje);
    // A text that starts with the mode marker belongs to a mode, so the message saved on entering
    // that mode stands in for it.
    if (mensaje.rfind("·", 0) == 0) mensaje = MensajeGuardado;
    auto restaura = [&] {
        ModoZoom = 0;
        controles_.FijaPuntero(PunteroPant, IconoPant);
    };
    if (ModoZoom >= 1 && ModoZoom <= 5) restaura();
    if (modo >= 1 && modo <= 5) {
        // In Fase 1, mode 2 is refused with a beep, and the saved message is shown and then
        // cleared.
        if (modo == 2 && Fase == 1) {
            Pitido();
            PonMensaje(MensajeGuardado);
            MensajeGuardado.clear();
            return;
        }
        MensajeGuardado = mensaje;
        ModoZoom = modo;
        if (modo == 4) ArrastrandoZoom = false;
        controles_.FijaPuntero(99, ModosZoom[modo].cursor);
        PonMensaje(ModosZoom[modo].texto);
        return;
    }
    // Mode 0, or any value outside 1 to 5, restores the pointer and the saved message.
    restaura();
    PonMensaje(MensajeGuardado);
    ProcesaEventos();
    MensajeGuardado.clear();
}

// FactorZoomCentro keeps z even when z is rejected. Outside image mode the factor is the scroll
// range × 2 × z × 1000 over the world size × the reference scale: range 100, z 1, AnchoMundo 200
// and scale 1000 give 1.
void MotorZorvi::CalculaZoomCentro(double z) {
    FactorZoomCentro = z;
    if (ModoImagen == 1) {
        FactorZoomAnterior = FactorZoom;
        if (z >= 0.1 && z <= 10) FactorZoom = z;
        return;
    }
    if (z < 0.1 || z > 10) return;
    const double xc = LeerCentroX(), yc = LeerCentroY();
    FactorZoomAnterior = FactorZoom;
    // CalculaLimites re-centres both bars, so the centre read before it is restored afterwards.
    CalculaLimites();
    const double e = Dat ? Dat->EscalaRef() : 1000;
    const bool porAncho =
        DatosIni.LimiteYMax[0] - DatosIni.LimiteYMin[0] <= DatosIni.LimiteXMax[0] - DatosIni.LimiteXMin[0];
    const double factor = porAncho ? (XMaxScroll - XMinScroll) * 2 * z * 1000 / (Graf.AnchoMundo() * e)
                                   : (YMaxScroll - YMinScroll) * 2 * z * 1000 / (Graf.AltoMundo() * e);
    // Before the pen knows the world (nothing drawn yet) or with a zero
    // reference scale there is no size to measure by: the zoom stays.
    if (std::isfinite(factor) && factor > 0) FactorZoom = factor;
    ScrollActivo = false;
    PonerCentroX(xc);
    PonerCentroY(yc);
    ScrollActivo = true;
}

void MotorZorvi::CentraVista(double x, double y, bool sinCalculo) {
    if (!sinCalculo) CalculaZoomCentro(FactorZoomCentro);
    ScrollActivo = false;
    // In image mode the world point is mapped to the image, and v is flipped against AltoImagen.
    if (ModoImagen == 1) {
        double u = 0, v = 0;
        TransfInversaAjuste.Aplica(x, y, u, v);
        PonerCentroX(u);
        PonerCentroY(AltoImagen - v);
    } else {
        PonerCentroX(x);
        PonerCentroY(y);
    }
    ScrollActivo = true;
    Refresh();
    ProcesaEventos();
}

// The call right after MuestraVistaGuardada only rearms recording, and a view equal to the last
// entry is not stored again. Entries 0 to 25 are kept; when full, they shift down one and the new
// view goes in 25, always after UltimaVista.
void MotorZorvi::GuardarVista() {
    if (!RegistrarVista) {
        RegistrarVista = true;
        return;
    }
    const double x = LeerCentroX(), y = LeerCentroY();
    if (UltimaVista >= 0) {
        const VistaZoom& u = HistorialVistas[UltimaVista];
        if (u.X == x && u.Y == y && u.Factor == FactorZoom) {
            VistaActual = UltimaVista;
            return;
        }
    }
    std::int32_t i = 0;
    if (UltimaVista < 0) i = 0;
    else if (UltimaVista < 25) i = UltimaVista + 1;
    else {
        for (int k = 1; k <= 25; ++k) HistorialVistas[k - 1] = HistorialVistas[k];
        i = 25;
    }
    HistorialVistas[i] = {FactorZoom, x, y};
    UltimaVista = VistaActual = i;
}

void MotorZorvi::EXAumentarVista() {
    // CalculaVentana returns to the previous factor if the new window is out of range.
    FactorZoomAnterior = FactorZoom;
    FactorZoom *= 2;
    Refresh();
    ProcesaEventos();
}

void MotorZorvi::EXDisminuirVista() {
    FactorZoomAnterior = FactorZoom;
    FactorZoom /= 2;
    Refresh();
    ProcesaEventos();
}

void MotorZorvi::EXTamañoReal() {
    FactorZoomAnterior = FactorZoom;
    FactorZoom = 1;
    Refresh();
    ProcesaEventos();
}

void MotorZorvi::EXPanoramica() {
    PonerModoZoom(0);
    if (ModoImagen != 1) {
        EXZoomLimites();
        return;
    }
    // Fits the scroll range plus 10%, with at least 18 image pixels per side: a range of 1000 by
    // 500 in an 800 by 600 picture gives min(800/1100, 600/550), about 0.727.
    const double w = std::max((XMaxScroll - XMinScroll) * 1.1, 18.0);
    const double h = std::max((YMaxScroll - YMinScroll) * 1.1, 18.0);
    FactorZoomAnterior = FactorZoom;
    FactorZoom = std::min(ScaleWidth() / w, ScaleHeight() / h);
    ScrollActivo = false;
    PonerCentroX(XMinScroll + (XMaxScroll - XMinScroll) / 2);
    PonerCentroY(AltoImagen - (YMinScroll + (YMaxScroll - YMinScroll) / 2));
    ScrollActivo = true;
    Refresh();
    ProcesaEventos();
}

void MotorZorvi::EXZoomLimites() {
    PonerModoZoom(0);
    if (ModoImagen != 1) {
        FactorZoom = 1;
        FactorZoomAnterior = 1;
        CalculaLimites();
        Refresh();
        ProcesaEventos();
        return;
    }
    // With no document, no elements, or in Fase 1, the whole image is shown instead.
    if (!Dat || Dat->NumeroElementos() < 1 || Fase == 1) {
        EXPanoramica();
        return;
    }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    LimitesGrafico(x1, y1, x2, y2);
    const double cx[4] = {x1, x2, x2, x1}, cy[4] = {y2, y2, y1, y1};
    double umin = 0, umax = 0, vmin = 0, vmax = 0;
    for (int i = 0; i < 4; ++i) {
        double u = 0, v = 0;
        TransfInversaAjuste.Aplica(cx[i], cy[i], u, v);
        if (i == 0 || u < umin) umin = u;
        if (i == 0 || u > umax) umax = u;
        if (i == 0 || v < vmin) vmin = v;
        if (i == 0 || v > vmax) vmax = v;
    }
    const double w = std::max((umax - umin) * 1.1, 18.0), h = std::max((vmax - vmin) * 1.1, 18.0);
    FactorZoomAnterior = FactorZoom;
    FactorZoom = std::min(ScaleWidth() / w, ScaleHeight() / h);
    // Puts the window's low edges 5% of the drawing's extent before umin and vmin.
    const double xc = (ScaleWidth() / FactorZoom) / 2 + umin - (w / 1.1) * 0.05;
    const double yc = (ScaleHeight() / FactorZoom) / 2 + vmin - (h / 1.1) * 0.05;
    ScrollActivo = false;
    PonerCentroX(xc);
    PonerCentroY(AltoImagen - yc);
    ScrollActivo = true;
    Refresh();
    ProcesaEventos();
}

void MotorZorvi::EXZoomAnterior() {
    // A beep at the first entry or with an empty history.
    if (UltimaVista >= 0 && VistaActual > 0 && VistaActual <= UltimaVista) {
        FactorZoomAnterior = FactorZoom;
        --VistaActual;
    } else {
        Pitido();
        return;
    }
    MuestraVistaGuardada();
}

void MotorZorvi::EXZoomSiguiente() {
    if (UltimaVista >= 0 && VistaActual >= 0 && VistaActual < UltimaVista) {
        FactorZoomAnterior = FactorZoom;
        ++VistaActual;
    } else {
        Pitido();
        return;
    }
    MuestraVistaGuardada();
}

void MotorZorvi::EXZoomCentro(double z) {
    CalculaZoomCentro(z);
    ProcesaEventos();
    PonerModoZoom(5);
}

// Shows the view of the history entry VistaActual; that redraw is not recorded.
void MotorZorvi::MuestraVistaGuardada() {
    const VistaZoom v = HistorialVistas[VistaActual];
    RegistrarVista = false;
    // With ScrollActivo off, only the single Refresh below repaints.
    ScrollActivo = false;
    FactorZoom = v.Factor;
    PonerCentroX(v.X);
    PonerCentroY(v.Y);
    ScrollActivo = true;
    Refresh();
    ProcesaEventos();
}
