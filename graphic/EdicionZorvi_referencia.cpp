// The reference graphic file shown under the drawing: fitting it onto the
// drawing by two pairs of points (move, turn and, when allowed, scale),
// removing that fit, and copying one of its elements into the document, in
// place under the current code or to a second point under its own code. The
// reference file itself is only read.
#include <cmath>

#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defGraf.h"
#include "graphic/EdicionZorvi.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"

namespace {
constexpr const char* TituloDuplicar = "Duplicar desde el A.G.Ref.";
}

// ---- Fitting the reference file ----

void EdicionZorvi::EXTransfRef() {
    // Any current fit is removed first, so the four points are taken on the reference file in its
    // real position. After confirmation, operation 11 waits for the points with the reference
    // visible.
    w.Oyente().TransfButton(false);
    if (!w.DocRef || !w.Estado.AGRefActivo || !w.DocRef->Inicializado()) return w.Pitido();
    if (w.DocRef->HayTransformacion()) {
        w.DocRef->QuitaTransformacion();
        w.Refresh();
    }
    const int r = avisos().Mensaje("Tome los 4 puntos de referencia para el Desp./Giro/C.Escala\n"
                                   "del archivo gráfico de referencia.\n"
                                   "ORIGEN: Archivo Gráfico de Referencia. (Puntos 1 y 2).\n"
                                   "DESTINO: Archivo Gráfico Actual. (Puntos 3 y 4).\n"
                                   "(Si cancela, el A.G.Ref. quedará en su posición real).",
                                   vbOKCancel + vbInformation, "Desplazamiento/Giro/Cambio de Escala del A.G.Ref.");
    if (r != vbOK) return;
    w.Estado.AGRefVisible = true;
    w.PonerOperacion(2, 11, 99, "PunteroO");
}

// Each click is anchored, and the fit is computed after the fourth (UltimoPunto 3). Otherwise the
// message asks for the next point: UltimoPunto 0 asks for ORIGEN point 2, and 1 or 2 ask for
// DESTINO points 3 or 4. The rubber band starts from points 1 and 3.
void EdicionZorvi::PuntoTransfRef(double X, double Y) {
    AnclaPunto(X, Y);
    if (w.UltimoPunto >= 3) return CalculaTransfRef();
    const std::string n = std::to_string(w.UltimoPunto + 2) + ".";
    w.PonMensaje(w.UltimoPunto == 0 ? "Desp./Giro/C.Esc. del A.G.Ref.: ORIGEN: Pt. " + n
                                    : "Desp./Giro/C.Esc. del A.G.Ref.: DESTINO: Pt. " + n);
    if (w.UltimoPunto == 0 || w.UltimoPunto == 2) w.PonerGoma(1);
}

void EdicionZorvi::CalculaTransfRef() {
    w.Oyente().TransfButton(false);
    if (w.DocRef && w.UltimoPunto >= 3) {
        PuntoXYZ p1 = w.Puntos[0], p2 = w.Puntos[1], p3 = w.Puntos[2], p4 = w.Puntos[3];
        bool rechazados = false;
        for (const PuntoXYZ& p : {p1, p2, p3, p4})
            if (!std::isfinite(p.X) || !std::isfinite(p.Y)) rechazados = true;
        // Without a scale change, P4 moves along its direction from P3 until the two pairs are the
        // same length. Example: with P1–P2 10 apart and P4 20 from P3, P4 moves to 10 from P3.
        if (!rechazados && !w.Estado.AGRefCambioEscala) {
            // Scale kept at 1: point 4 moves along P3→P4 to the distance P1–P2.
            const double d12 = w.Gm->Distancia(p1.X, p1.Y, p2.X, p2.Y);
            double a = 0;
            const double d34 = w.Gm->DistanciaAzimut(a, p3.X, p3.Y, p4.X, p4.Y);
            // A pair of zero length gives no direction or ratio, so the points are rejected.
            if (d12 != 0 && d34 != 0) {
                p4.X = p3.X + d12 * std::cos(a);
                p4.Y = p3.Y + d12 * std::sin(a);
                w.Puntos[3] = p4;
            } else {
                rechazados = true;
            }
        }
        bool fijada = false;
        if (!rechazados)
            Paso([&] { fijada = w.DocRef->FijaTransformacion(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y); });
        // The button lights only when the fit was set. On failure any partial fit is removed and a
        // message is shown.
        if (fijada) {
            w.Oyente().TransfButton(true);
        } else {
            w.DocRef->QuitaTransformacion();
            avisos().Mensaje("Imposible el Desp./Giro/C.Esc. del A.G.Ref. con estos puntos de referencia.",
                             vbOKOnly + vbExclamation, "Quimbrel");
        }
    }
    Inactivo();
    w.PonMensaje("");
    w.Refresh();
}

void EdicionZorvi::EXTransfQuitar() {
    w.Oyente().TransfButton(false);
    if (!w.DocRef || !w.Estado.AGRefActivo) return w.Pitido();
    if (!w.DocRef->Inicializado()) return w.Pitido();
    if (w.DocRef->HayTransformacion()) {
        w.DocRef->QuitaTransformacion();
        w.Refresh();
    }
}

// ---- Copying an element of the reference file ----

void EdicionZorvi::EXTransfDuplicar() {
    // Operation 12 waits for a click on an element of the reference file.
    if (!w.DocRef || !w.Estado.AGRefActivo || !w.DocRef->Inicializado()) return w.Pitido();
    w.QuitarEdicion();
    w.PonerOperacion(2, 12, 99, "PunteroB");
}

// Finds the reference element near the click, using the reference file's own scale for the
// tolerance. It copies that element into edition with its reference id and takes its current
// vertex as the anchor. In direct mode the copy is recoded to the current code and stored in
// place. Otherwise operation 13 waits for a destination with a rubber band from the anchor.
void EdicionZorvi::PuntoTransfDuplicar(double X, double Y) {
    if (!w.DocRef || !w.DocRef->Inicializado()) {
        w.Pitido();
        Inactivo();
        return;
    }
    clDat& ref = *w.DocRef;
    const bool habia = ref.HaySeleccion();
    if (habia) ref.QuitaSeleccion();
    const double t = ref.EscalaRef() / 100;
    bool hallado = false;
    Paso([&] { hallado = ref.BuscaEltoPunto(X, Y, t, false, false); });
    if (!hallado) {
        w.Pitido();
        if (habia) w.Refresh();
        w.PonMensaje("");
        Inactivo();
        return;
    }
    w.XEdicion = X, w.YEdicion = Y, w.ZEdicion = 0;
    LeeElementoEdicionAGRef(false);
    const bool directo = w.Estado.AGRefDuplicarDirecto;
    if (!directo) w.Refresh();
    auto termina = [&] {
        Paso([&] { ref.QuitaSeleccion(); });
        w.Refresh();
        Inactivo();
    };
    const std::int32_t id = ref.PrimerSeleccionado();
    if (id < 0 || w.ModoVisualizar || !ref.IrAElto(id)) {
        w.Pitido();
        return termina();
    }
    Paso([&] { w.EltoEdicion.CopiaDesde(ref.LeeElto()); });
    Paso([&] { w.EltoEdicion.Id(id); });
    double ax = 0, ay = 0;
    if (!VerticeActual(ax, ay)) {
        w.Pitido();
        return termina();
    }
    if (directo) {
        const std::int16_t tc = DatosCodigoActual.Tipo, te = w.EltoEdicion.Tipo();
        // The code types must match, but 303 and 102 never pass that way; types 201 and 203 may
        // replace each other.
        const bool lineas = (te == 201 || te == 203) && (tc == 201 || tc == 203);
        if (!((tc == te && tc != 303 && tc != 102) || lineas)) {
            avisos().Mensaje("Cambio de tipo de código no permitido.\n(A.G.Ref.: " + defGraf::NombreTipoCodigo(te) +
                                 "  Actual: " + defGraf::NombreTipoCodigo(tc) + ")",
                             vbOKOnly + vbInformation, TituloDuplicar);
            return termina();
        }
        bool cambiado = false;
        Paso([&] {
            cambiado = w.EltoEdicion.CambiarCodigo(DatosCodigoActual.Nombre, tc, DatosCodigoActual.Estilo,
                                                   defGeneral::QuitaBlancos(DatosCodigoActual.Descripcion), false);
        });
        if (!cambiado) {
            w.Pitido();
            return termina();
        }
        w.EltoEdicion.BorraCoincidencias();
        DuplicaDesdeAGRef(ax, ay);
        return;
    }
    w.PonerOperacion(2, 13, 99, "PunteroO");
    AnclaGoma(ax, ay);
}

// Moves the copy so the anchor vertex lands on (X, Y), then adds it as a new element after an undo
// point. Other types are added unchanged, and the copy is highlighted only when the addition
// succeeded.
void EdicionZorvi::DuplicaDesdeAGRef(double X, double Y) {
    w.PonerGoma(0);
    auto rechaza = [&] {
        w.Pitido();
        w.QuitarEdicion();
        Inactivo();
        w.Refresh();
    };
    const bool directo = w.Estado.AGRefDuplicarDirecto;
    if (!directo && (w.Fase != 2 || w.Operacion != 13 || w.ModoVisualizar)) return rechaza();
    double ax = 0, ay = 0;
    if (!std::isfinite(X) || !std::isfinite(Y) || !VerticeActual(ax, ay)) return rechaza();
    cldGElto& e = w.EltoEdicion;
    switch (e.Tipo()) {
    case 201: case 202: case 203: case 401: {
        std::vector<PuntoXYZ> puntos;
        double x = 0, y = 0, z = 0;
        if (e.PrimerPunto())
            while (e.LeePunto(x, y, z)) puntos.push_back({x + X - ax, y + Y - ay, z});
        if (puntos.empty()) return rechaza();
        e.BorraPuntos();
        for (const auto& p : puntos) e.AñadePunto(p.X, p.Y, p.Z);
        break;
    }
    case 101: case 102: case 111: case 301: case 302: case 303:
        e.X0 = X;
        e.Y0 = Y;
        break;
    case 311:
        DesplazaCota(e, X - e.X0, Y - e.Y0);
        break;
    default:
        break;
    }
    w.XEdicion = X, w.YEdicion = Y;
    w.QuitarEdicion();
    w.ProcesaEventos();
    w.ProcesaEventos();
    Paso([&] { w.Dat->PuntoDeshacer(); });
    bool añadido = false;
    Paso([&] {
        w.Dat->AñadeElto(e);
        añadido = true;
    });
    if (añadido) Paso([&] { w.Dat->DestacaElto(e, w.Graf, true); });
    Inactivo();
    w.Refresh();
}
