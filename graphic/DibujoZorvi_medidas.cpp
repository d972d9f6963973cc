// Measuring tools, reference points, the corrections of the taken points and
// the taking of a point or a line for outside clients.
#include <cmath>
#include <exception>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/defGeneral.h"
#include "core/documento/cldGElto.h"
#include "graphic/DibujoZorvi.h"
#include "graphic/GeometriaDibujo.h"
#include "graphic/MotorZorvi.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"

namespace {

// Formats a number with the given decimals. Every measure below goes through it with 2 or 3
// decimals.
std::string F(double v, int decimales) { return defGeneral::FormatoNumero(v, 1, static_cast<std::int16_t>(decimales)); }

std::string Coordenadas(double X, double Y, double Z) {
    return "X=" + F(X, 3) + " Y=" + F(Y, 3) + " Z=" + F(Z, 3);
}

}  // namespace

// The settings are saved under an application key made of the first 8 characters of TextoFamilia
// and the section "Quimbrel". A system error is ignored. Any other exception is reported, and
// neither one reaches the caller.
void DibujoZorvi::GuardaAjuste(const std::string& clave, const std::string& valor) {
    // The measure is shown even when the settings cannot be written.
    try {
        ajustes().Guarda(SubcadenaCaracteres(v.TextoFamilia, 0, 8), "Quimbrel", clave, valor);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado();
    }
}

// The measure always goes to the message panel and to a modal box. It goes to the text window
// always when siTextoCargado is false. When siTextoCargado is true, it goes there only if
// TextEstaCargado reports that window as loaded.
void DibujoZorvi::MuestraMedida(const std::string& mensaje, const std::string& titulo, bool siTextoCargado) {
    v.PonMensaje(mensaje);
    bool cargado = true;
    if (siTextoCargado) {
        cargado = false;
        v.Oyente().TextEstaCargado(cargado);
    }
    if (cargado) v.Oyente().TextAñadir("\n" + mensaje + "\n");
    v.ProcesaEventos();
    avisos().Mensaje(mensaje, vbOKOnly, titulo);
}

// ---- Starting the tools ----

void DibujoZorvi::EXDistancia() { v.PonerOperacion(2, 2, 99, "Distancia"); }
// Each tool enters phase 2 with its operation number: 2 length, 3 area, 15 parallel width and 21
// angle. EXCerrarLinea and EXBorrarUltimo switch on these numbers.
void DibujoZorvi::EXArea() { v.PonerOperacion(2, 3, 99, "Distancia"); }
void DibujoZorvi::EXAnchoParalela() { v.PonerOperacion(2, 15, 99, "Distancia"); }
void DibujoZorvi::EXCalcularAngulo() {
    // Ortho mode is turned off for the angle pick. PuntoCalcularAngulo turns it on again only
    // after a valid angle.
    v.Oyente().PonerModoOrto(false);
    v.PonerOperacion(2, 21, 99, "Distancia");
}

// ---- Length and area ----

void DibujoZorvi::PuntoDistancia(double X, double Y) {
    // The rubber band is hidden while the point is appended, then redrawn in mode 3 from the new
    // anchor. After the first point, UltimoPunto is 0, so prompt 2 of operation 2 is shown.
    v.PonerGoma(0);
    AñadeTomado(X, Y, 0);
    v.PonMensaje(v.TextoOperacion(2, v.UltimoPunto + 2));
    v.PonerGoma(3);
}

// Same steps as PuntoDistancia, but the prompts come from operation 3.
void DibujoZorvi::PuntoArea(double X, double Y) {
    v.PonerGoma(0);
    AñadeTomado(X, Y, 0);
    v.PonMensaje(v.TextoOperacion(3, v.UltimoPunto + 2));
    v.PonerGoma(3);
}

// Sums the segment lengths of the polyline Puntos[0..UltimoPunto], so at least two points are
// needed. For (0,0), (3,4), (3,10) the total is 5+6=11, shown as "Distancia=11.000 Puntos=3". A
// non-finite total only beeps.
void DibujoZorvi::FinDistancia() {
    v.PonerGoma(0);
    if (v.UltimoPunto >= 1) {
        double total = 0;
        for (std::int32_t i = 1; i <= v.UltimoPunto; ++i)
            total += std::hypot(v.Puntos[i].X - v.Puntos[i - 1].X, v.Puntos[i].Y - v.Puntos[i - 1].Y);
        if (std::isfinite(total)) {
            UltimaDistancia = total;
            GuardaAjuste("CmDistancia", F(total, 3));
            MuestraMedida("Distancia=" + F(total, 3) + " Puntos=" + std::to_string(v.UltimoPunto + 1),
                          "Valor de distancia", false);
            v.PonMensaje("");
        } else {
            v.PonMensaje("");
            v.Pitido();
        }
    } else {
        v.PonMensaje("");
        v.Pitido();
    }
    Reposo();
}

// The ring is closed by appending the first point again, so m counts that closing point. Two
// clicks already give m=3. The area and perimeter come from AreaLongitudPuntos, and a failure or a
// non-finite result beeps.
void DibujoZorvi::FinArea() {
    v.PonerGoma(0);
    if (v.UltimoPunto >= 0) {
        const PuntoXYZ p0 = v.Puntos[0];
        AñadeTomado(p0.X, p0.Y, 0);
        v.PonerGoma(3);
    }
    const std::int32_t m = v.UltimoPunto + 1;
    double area = 0, perimetro = 0;
    bool hay = false;
    if (m >= 3) {
        std::vector<PuntoXY> lista(static_cast<std::size_t>(m));
        for (std::int32_t i = 0; i < m; ++i) lista[i] = {v.Puntos[i].X, v.Puntos[i].Y};
        clMath g;
        hay = (v.Gm ? *v.Gm : g).AreaLongitudPuntos(area, perimetro, m, lista) && std::isfinite(area) &&
              std::isfinite(perimetro);
    }
    if (hay) {
        MuestraMedida("Superficie=" + F(area, 3) + " Perímetro=" + F(perimetro, 3) + " Puntos=" + std::to_string(m),
                      "Valor de área", false);
        v.PonMensaje("");
    } else {
        v.PonMensaje("");
        v.Pitido();
    }
    Reposo();
}

// ---- Width of parallels and angle ----

bool DibujoZorvi::SegundoPunto(std::int16_t operacion, double X, double Y) {
    // The second point is appended without moving the rubber-band anchor. The caller reads the
    // first point at Puntos[0].
    v.PonerGoma(0);
    if (v.UltimoPunto < 0) {
        AñadeTomado(X, Y, 0);
        v.PonMensaje(v.TextoOperacion(operacion, v.UltimoPunto + 2));
        v.PonerGoma(3);
        return false;
    }
    v.IncPuntos();
    v.Puntos[v.UltimoPunto] = {X, Y, 0};
    return true;
}

void DibujoZorvi::PuntoAnchoParalela(double X, double Y) {
    if (!SegundoPunto(15, X, Y)) return;
    const double d = std::hypot(X - v.Puntos[0].X, Y - v.Puntos[0].Y);
    // Widths from 0.001 to 1e10 are accepted. A NaN fails this test as well and beeps. An accepted
    // width becomes the window's distance for parallels.
    if (!(d >= 0.001 && d <= 1e10)) {
        v.Pitido();
    } else {
        v.Estado.DistanciaParalelas = d;
        MuestraMedida("Distancia entre paralelas=" + F(d, 3), "Distancia entre paralelas", true);
    }
    // Graphic mode 5 is set whether or not the width was accepted.
    Reposo();
    v.Oyente().PonerModoGrafico(5);
}

void DibujoZorvi::PuntoCalcularAngulo(double X, double Y) {
    if (!SegundoPunto(21, X, Y)) return;
    clMath g;
    const clMath& gm = v.Gm ? *v.Gm : g;
    double a = 0;
    // DistanciaAzimut returns the distance and sets the azimuth a in radians. A result under
    // 0.0001 or a non-finite one beeps, and nothing is stored.
    const double d = gm.DistanciaAzimut(a, v.Puntos[0].X, v.Puntos[0].Y, X, Y);
    if (!(d >= 0.0001) || !std::isfinite(d)) {
        v.Pitido();
    } else {
        v.Estado.AnguloTexto = static_cast<float>(a);
        v.Estado.AnguloCalculado = static_cast<float>(a);
        UltimoAngulo = gm.RadAGrados(a);
        GuardaAjuste("CmAngulo", F(UltimoAngulo, 2));
        MuestraMedida("Angulo = " + F(UltimoAngulo, 2), "Calcular ángulo", true);
        v.Oyente().PonerModoOrto(true);
    }
    Reposo();
}

// ---- Reference points ----

void DibujoZorvi::EXCargaPuntoRef(std::int16_t PuntoRef) {
    // Only reference numbers 0 to 11 are accepted. Any other number beeps and returns to idle.
    if (PuntoRef < 0 || PuntoRef > 11) {
        v.PonMensaje("");
        v.Pitido();
        Reposo();
        return;
    }
    NumPuntoRef = PuntoRef;
    // When a selection is edited, the point in edition is taken at once as the reference point,
    // without clicks.
    if (v.Dat->HaySeleccion() && v.ActualEdicion >= 0 && v.ActualEdicion <= v.UltimoEdicion) {
        v.Estado.PuntosRef[PuntoRef] = v.ListaEdicion[v.ActualEdicion];
        // Idle first, so that the element shown keeps its status text.
        Reposo();
        LeeElementoEdicion(false);
        return;
    }
    const std::string n = std::to_string(PuntoRef + 1);
    const int r = avisos().Mensaje("Punto de Referencia " + n +
                                       "\n\nA continuación debe de obtener 2 puntos:\n"
                                       "  1 - Punto base. (Apoyo para modo orto, distancias, etc.).\n"
                                       "  2 - El Punto de Referencia.\n"
                                       "(Si no necesita apoyo el punto válido es el 2. El 1 se desprecia).",
                                   vbInformation + vbOKCancel, "Punto de Referencia " + n);
    if (r == vbOK) {
        // Operation 25 sends both clicks to the overload with Punto set to true.
        v.PonerOperacion(2, 25, 99, "PunteroO");
    } else {
        v.PonMensaje("");
        Reposo();
        v.Refresh();
    }
}

// The first click is only a base point and the anchor of the rubber band. The second is stored as
// reference point NumPuntoRef. The public NumPuntoRef is checked again before it is used as an
// index.
void DibujoZorvi::EXCargaPuntoRef(bool Punto, std::int16_t PuntoRef, double X, double Y, double Z) {
    if (!Punto) {
        EXCargaPuntoRef(PuntoRef);
        return;
    }
    v.PonerGoma(0);
    v.IncPuntos();
    v.Puntos[v.UltimoPunto] = {X, Y, Z};
    if (v.UltimoPunto == 0) {
        v.XBaseGoma = X, v.YBaseGoma = Y;
        v.PonMensaje("Punto de Referencia: Punto válido (2).");
        v.PonerGoma(3);
        return;
    }
    if (NumPuntoRef >= 0 && NumPuntoRef <= 11) v.Estado.PuntosRef[NumPuntoRef] = {X, Y, Z};
    v.PonMensaje("");
    Reposo();
    v.Refresh();
}

// ---- Corrections of the taken points ----

void DibujoZorvi::EXBorrarUltimo() {
    // In phase 2, operations 7, 8, 9, 10, 13, 16, 20 and 26 refuse to drop points and only beep.
    if (v.Fase == 2) {
        switch (v.Operacion) {
        case 7: case 8: case 9: case 10: case 13: case 16: case 20: case 26: v.Pitido(); return;
        default: break;
        }
    }
    if (v.Fase == 1 || v.Fase == 2) {
        v.OcultaCursores();
        v.ProcesaEventos();
        // The rubber band is re-anchored on the new last point. Phase 1 never goes below 0 and
        // phase 2 never below -1. In phase 2, dropping the only point shows the message, hides the
        // rubber band and beeps. Pressing again at -1 only beeps.
        --v.UltimoPunto;
        if (v.UltimoPunto >= 0) v.XBaseGoma = v.Puntos[v.UltimoPunto].X, v.YBaseGoma = v.Puntos[v.UltimoPunto].Y;
        if (v.Fase == 1) {
            if (v.UltimoPunto >= 0) v.PonMensaje("Borrado el último punto");
            if (v.UltimoPunto < 1) {
                // The first point of the adjustment is never dropped.
                v.PonerGoma(0);
                v.UltimoPunto = 0;
                v.Pitido();
            }
        } else {
            if (v.UltimoPunto >= -1) v.PonMensaje("Borrado el último punto");
            if (v.UltimoPunto < 0) {
                v.PonerGoma(0);
                v.UltimoPunto = -1;
                v.Pitido();
            }
        }
        v.ActivaCursores();
        return;
    }
    // Idle: the shown element leaves the edition and the next one is shown.
    if (!v.ModoVisualizar && v.Dat->NumeroSeleccionados() >= 2) {
        try {
            v.Dat->IrAElto(v.Dat->PrimerSeleccionado());
            v.Dat->DeseleccionaElto();
            LeeElementoEdicion(false);
        } catch (const ErrorSistema&) {
            v.Pitido();
        }
        return;
    }
    v.Pitido();
}

// Needs phase 2 and at least three points. A distance is closed by appending its first point
// before finishing. An area finishes directly, because FinArea closes it. Line taking also appends
// its first point.
void DibujoZorvi::EXCerrarLinea() {
    if (v.Fase != 2 || v.UltimoPunto < 2) {
        v.Pitido();
        return;
    }
    switch (v.Operacion) {
    case 2:
        PuntoDistancia(v.Puntos[0].X, v.Puntos[0].Y);
        v.FinEntrada();
        return;
    case 3:
    case 30: v.FinEntrada(); return;
    case 5: {
        const PuntoXYZ& a = v.Puntos[0];
        const PuntoXYZ& b = v.Puntos[v.UltimoPunto];
        // A new line is not closed in graphic modes 1 and 2, while there is a selection, or when
        // its ends already coincide.
        if (v.Estado.ModoGrafico == 1 || v.Estado.ModoGrafico == 2 || v.Dat->HaySeleccion() ||
            (a.X == b.X && a.Y == b.Y)) {
            v.Pitido();
            return;
        }
        try {
            v.PonerGoma(0);
            const std::vector<PuntoXYZ> antes = Tomados();
            // CierraPoligono may change n, which is passed by reference. The list is given two
            // slots beyond the taken points, and the loop reads back n points. A point past the
            // original count gets Z 0.
            std::int32_t n = static_cast<std::int32_t>(antes.size());
            std::vector<PuntoXY> lista(antes.size() + 2);
            for (std::size_t i = 0; i < antes.size(); ++i) lista[i] = {antes[i].X, antes[i].Y};
            clMath g;
            (v.Gm ? *v.Gm : g).CierraPoligono(n, lista);
            std::vector<PuntoXYZ> despues;
            for (std::int32_t i = 0; i < n; ++i)
                despues.push_back({lista[i].X, lista[i].Y, i < static_cast<std::int32_t>(antes.size()) ? antes[i].Z : 0});
            // The last point takes the first point's height, so the closing vertex matches the
            // start.
            if (!despues.empty()) despues.back().Z = despues.front().Z;
            FijaTomados(despues);
        } catch (const ErrorSistema&) {
        }
        v.FinEntrada();
        return;
    }
    case 32:
        AñadePuntoLinea(v.Puntos[0].X, v.Puntos[0].Y, v.Puntos[0].Z);
        v.FinEntrada();
        return;
    default: v.Pitido(); return;
    }
}

// ---- Taking a point or a line ----

void DibujoZorvi::EXTomarUnPunto(bool Punto, double X, double Y, double Z) {
    // Without a point, operation 31 is started. A point is accepted only in phase 2 of operation
    // 31. Otherwise the edition is cleared and the window is repainted.
    if (!Punto) {
        v.PonerOperacion(2, 31, 99, "PunteroO");
        return;
    }
    v.PonerGoma(0);
    if (v.Fase != 2 || v.Operacion != 31) {
        v.Pitido();
        v.QuitarEdicion();
        v.Refresh();
        return;
    }
    try {
        // The coordinates are echoed to the text window; a failing echo does not stop the client
        // from being notified.
        v.Oyente().TextAñadir("\n" + Coordenadas(X, Y, Z));
    } catch (const ErrorSistema&) {
    }
    v.Oyente().NuevoTomarUnPunto(X, Y, Z);
    v.ProcesaEventos();
    v.PonMensaje("");
    Reposo();
}

void DibujoZorvi::EXTomarUnaLinea() { v.PonerOperacion(2, 32, 99, "PunteroP"); }

// Each point is echoed to the text window and the rubber band is re-anchored on it. The prompt
// index follows the new count.
void DibujoZorvi::AñadePuntoLinea(double X, double Y, double Z) {
    v.PonerGoma(0);
    AñadeTomado(X, Y, Z);
    try {
        v.Oyente().TextAñadir(Coordenadas(X, Y, Z));
    } catch (const ErrorSistema&) {
    }
    v.PonMensaje(v.TextoOperacion(32, v.UltimoPunto + 2));
    v.PonerGoma(3);
}

void DibujoZorvi::FinTomarUnaLinea() {
    v.PonerGoma(0);
    if (v.Fase != 2 || v.Operacion != 32) {
        v.Pitido();
        v.QuitarEdicion();
        v.Refresh();
        return;
    }
    // Whether anything was taken is read before LimpiaPuntos, and the count is read after it. Two
    // or more points go to the client as parallel X, Y and Z lists. Fewer than two remaining
    // points beep. No points at all repeat the last command.
    const bool vacio = v.UltimoPunto < 0;
    LimpiaPuntos();
    if (v.UltimoPunto >= 1) {
        std::vector<double> x, y, z;
        for (const auto& p : Tomados()) x.push_back(p.X), y.push_back(p.Y), z.push_back(p.Z);
        v.Oyente().NuevoTomarUnaLinea(v.UltimoPunto + 1, x, y, z);
        v.ProcesaEventos();
        v.PonMensaje("");
        Reposo();
    } else if (!vacio) {
        v.Pitido();
        v.PonMensaje("");
        Reposo();
    } else {
        v.PonMensaje("");
        Reposo();
        v.EjecutaComando(v.UltimoComando, true);
    }
}
