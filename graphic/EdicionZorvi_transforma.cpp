// The selection as one block: turning it about the vertex it was picked at,
// duplicating it (mirrored and at another scale when asked) and recalculating
// its coordinates from two pairs of points, with the outline that follows the
// pointer while the points are taken.
#include <algorithm>
#include <cmath>

#include "core/base/defGeneral.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "graphic/DialogoPuntosMover.h"
#include "graphic/EdicionZorvi.h"
#include "graphic/MotorZorvi.h"
#include "graphic/TransformaSeleccion.h"
#include "platform/Avisos.h"

// ---- Shared steps ----

void EdicionZorvi::CargaContorno(bool giro, bool simetria, double xSimetria) {
    // Loads the outline that follows the pointer. GiroFigura is set even when no outline results.
    // With fewer than two points, UltimoFigura becomes -1 and FiguraArrastre keeps its former
    // contents; otherwise UltimoFigura is the last index of the new outline.
    std::vector<PuntoXYZ> contorno;
    Paso([&] { contorno = PreparaVisualizacionDinamica(*w.Dat, simetria, xSimetria, *w.Gm); });
    w.GiroFigura = giro;
    if (contorno.size() < 2) {
        w.UltimoFigura = -1;
        return;
    }
    w.UltimoFigura = static_cast<std::int32_t>(contorno.size()) - 1;
    w.FiguraArrastre = std::move(contorno);
}

// Finds the anchor vertex. It is the picked vertex when ActualEdicion indexes an entry of
// ListaEdicion within both UltimoEdicion and the list's size; otherwise it is a point read from
// the element held in EltoEdicion.
bool EdicionZorvi::VerticeActual(double& X, double& Y) const {
    if (w.ActualEdicion >= 0 && w.ActualEdicion <= w.UltimoEdicion &&
        w.ActualEdicion < static_cast<std::int32_t>(w.ListaEdicion.size())) {
        X = w.ListaEdicion[w.ActualEdicion].X;
        Y = w.ListaEdicion[w.ActualEdicion].Y;
        return true;
    }
    // Put in edition without a pick: the element's first vertex.
    cldGElto e;
    e.CopiaDesde(w.EltoEdicion);
    const std::int16_t t = e.Tipo();
    // Types 201 to 203 and 401 read their first stored point, 311 uses AcotX1/AcotY1, and the rest
    // use X0/Y0. Only type 0 fails on this path.
    if ((t >= 201 && t <= 203) || t == 401) {
        double z = 0;
        return e.PrimerPunto() && e.LeePunto(X, Y, z);
    }
    X = e.Tipo() == 311 ? e.AcotX1 : e.X0;
    Y = e.Tipo() == 311 ? e.AcotY1 : e.Y0;
    return t != 0;
}

// The duplication's point call reads this anchor back from Puntos[0].
void EdicionZorvi::AnclaGoma(double X, double Y) {
    w.XBaseGoma = X;
    w.YBaseGoma = Y;
    w.PonerGoma(1);
    w.IncPuntos();
    w.Puntos[w.UltimoPunto] = {X, Y, 0};
}

// Ends a rotation, duplication or recalculation. On success, a count below one from
// SeleccionaNuevosDeshacer only refreshes the window; otherwise the selection is re-read and
// loaded back into edition.
void EdicionZorvi::TerminaTransformacion(bool hecha) {
    if (!hecha) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    w.QuitarEdicion();
    std::int32_t n = 0;
    Paso([&] { n = w.Dat->SeleccionaNuevosDeshacer(); });
    if (n < 1) {
        w.Refresh();
        return;
    }
    w.Dat->SeleccionaElto();
    w.PonMensaje("");
    Inactivo();
    LeeElementoEdicion(false);
}

// ---- Rotation ----

void EdicionZorvi::GirarSeleccion(bool EsPunto, double X, double Y) {
    auto rechaza = [&] {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
    };
    // Called twice: first without a point, to choose the mode and fix the centre, then with each
    // point taken. PonerOperacion(2, 26) marks the pending rotation, which the point call checks
    // through Fase and Operacion.
    if (!EsPunto) {
        PrimerEltoGiro = w.Dat->PrimerSeleccionado();
        if (PrimerEltoGiro < 0 || w.ModoVisualizar) {
            w.Pitido();
            return;
        }
        const int r = avisos().Mensaje("¿ Desea marcar un único punto ?\n\n"
                                       "Si: El ángulo de giro lo marca la posición del puntero.\n"
                                       "    (Ángulo 0 el eje X positivo)\n\n"
                                       "No: Debe tomar dos puntos:\n"
                                       "    1º - Punto de referencia de la posición original.\n"
                                       "    2º - Dirección, tras el giro, del punto 1 anterior.",
                                       vbYesNoCancel + vbQuestion, "Girar la Selección");
        if (r == vbYes) ModoGiro = 1;
        else if (r == vbNo) ModoGiro = 2;
        else return w.Pitido();
        if (!w.Dat->IrAElto(PrimerEltoGiro)) return rechaza();
        Paso([&] { w.EltoEdicion.CopiaDesde(w.Dat->LeeElto()); });
        Paso([&] { w.EltoEdicion.Id(PrimerEltoGiro); });
        if (!VerticeActual(XCentroGiro, YCentroGiro)) return rechaza();
        w.PonerOperacion(2, 26, 99, "PunteroO");
        AnclaGoma(XCentroGiro, YCentroGiro);
        if (ModoGiro == 2) {
            PuntoGiro1X = PuntoGiro1Y = CoordenadaIndefinida;
        } else {
            // Point 1 on the positive X axis: the pointer's direction is the angle.
            PuntoGiro1X = XCentroGiro + 100;
            PuntoGiro1Y = YCentroGiro;
            CargaContorno(true, false, 0);
            w.Dat->IrAElto(PrimerEltoGiro);
        }
        return;
    }
    // Points closer to the centre than this tolerance give no usable direction; with reference
    // scale 1000 the tolerance is 0.25. In mode 2 the first point only sets point 1 and waits for
    // point 2.
    const double t = w.Dat->EscalaRef() / 4000;
    if (ModoGiro == 2 && PuntoGiro1X == CoordenadaIndefinida) {
        if (t > w.Gm->Distancia(XCentroGiro, YCentroGiro, X, Y)) return rechaza();
        PuntoGiro1X = X;
        PuntoGiro1Y = Y;
        w.PonMensaje("Girar: Tome el punto 2.");
        return;
    }
    w.PonerGoma(0);
    if (w.Fase != 2 || w.Operacion != 26 || w.ModoVisualizar) return rechaza();
    double a2 = 0;
    const double d2 = w.Gm->DistanciaAzimut(a2, XCentroGiro, YCentroGiro, X, Y);
    if (t > d2) return rechaza();
    const double d1 = w.Gm->Distancia(XCentroGiro, YCentroGiro, PuntoGiro1X, PuntoGiro1Y);
    if (t > d1) return rechaza();
    // Point 1 turned onto the direction of P, at its own distance: a pure rotation.
    const double px = XCentroGiro + d1 * std::cos(a2), py = YCentroGiro + d1 * std::sin(a2);
    Similitud s;
    bool hecha = s.Desde(XCentroGiro, YCentroGiro, PuntoGiro1X, PuntoGiro1Y, XCentroGiro, YCentroGiro, px, py, false,
                         *w.Gm);
    if (hecha) Paso([&] { hecha = TransformaSeleccion(*w.Dat, s, true, *w.Gm); });
    TerminaTransformacion(hecha);
}

// ---- Duplication ----

void EdicionZorvi::EXModificarDuplicar(bool Simetria, bool EsPunto, double X, double Y) {
    // The first call records the mirror flag and asks for a new scale only when more than one
    // element is selected. It then anchors at the picked vertex and starts operation 8 with the
    // outline mirrored at the anchor's X when asked.
    if (!EsPunto) {
        SimetriaDuplicado = Simetria;
        const std::int32_t id = w.Dat->PrimerSeleccionado();
        if (id < 0 || w.ModoVisualizar) {
            w.Pitido();
            return;
        }
        EscalaDuplicado = CoordenadaIndefinida;
        if (w.Dat->NumeroSeleccionados() > 1) {
            const int r = avisos().Mensaje("¿ Desea cambio de escala en el duplicado ?",
                                           vbYesNoCancel + vbQuestion + vbDefaultButton2,
                                           Simetria ? "Duplicar con SIMETRÍA" : "Duplicar");
            if (r == vbCancel) return w.Pitido();
            if (r == vbYes) {
                const double ref = w.Dat->EscalaRef();
                const std::string actual = defGeneral::FormatoNumero(ref, 1, 2);
                // The scale is asked until it is valid; an empty answer gives up. The value must
                // lie between a tenth of the reference scale and ten times it, so a reference of
                // 1000 allows 100 to 10000.
                for (;;) {
                    std::string respuesta;
                    avisos().Entrada("Escala de referencia actual: " + actual +
                                         "\n\nIntroduzca el valor de escala para el duplicado.\n",
                                     "Escala del duplicado", actual, respuesta);
                    if (defGeneral::QuitaBlancos(respuesta).empty()) return w.Pitido();
                    double v = 0;
                    Paso([&] { v = defGeneral::ValNum(respuesta); });  // beyond the range of numbers: not allowed
                    if (std::isfinite(v) && 0.1 * ref <= v && v <= 10 * ref) {
                        EscalaDuplicado = v;
                        break;
                    }
                    avisos().Mensaje("Cambio de escala no permitido. Repita.", vbOKOnly, "Escala del duplicado");
                }
            }
        }
        if (!w.Dat->IrAElto(id)) {
            w.Pitido();
            w.QuitarEdicion();
            w.Refresh();
            return;
        }
        Paso([&] { w.EltoEdicion.CopiaDesde(w.Dat->LeeElto()); });
        Paso([&] { w.EltoEdicion.Id(id); });
        double ax = 0, ay = 0;
        if (!VerticeActual(ax, ay)) {
            w.Pitido();
            w.QuitarEdicion();
            w.Refresh();
            return;
        }
        w.PonerOperacion(2, 8, 99, "PunteroO");
        AnclaGoma(ax, ay);
        CargaContorno(false, SimetriaDuplicado, ax);
        w.Dat->IrAElto(id);
        return;
    }
    w.PonerGoma(0);
    if (w.Fase != 2 || w.Operacion != 8 || w.ModoVisualizar || w.UltimoPunto < 0) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    w.XEdicion = X, w.YEdicion = Y;
    const double ax = w.Puntos[0].X, ay = w.Puntos[0].Y;
    const double ref = w.Dat->EscalaRef();
    const double d = w.Gm->Distancia(ax, ay, X, Y);
    if (ref / 30000 > d) X = ax, Y = ay;  // near the anchor: the copies stay in place
    // The baseline is at least 100 and grows with the distance moved, so the two points of each
    // pair never coincide.
    const double b = std::max(100 * d, 100.0);
    if (EscalaDuplicado == CoordenadaIndefinida) EscalaDuplicado = ref;
    // This is the copies' scale factor, because the second pair lies b*k apart instead of b. With
    // reference 1000 and duplicate scale 2000, k is 0.5; without a scale change k is 1, leaving
    // only the move and the mirror.
    const double k = ref / EscalaDuplicado;
    Similitud s;
    bool hecha = s.Desde(ax, ay, ax + b, ay, X, Y, X + b * k, Y, SimetriaDuplicado, *w.Gm);
    if (hecha) Paso([&] { hecha = TransformaSeleccion(*w.Dat, s, false, *w.Gm); });
    TerminaTransformacion(hecha);
}

// ---- Recalculation of coordinates ----

void EdicionZorvi::EXModificarRecalcular() {
    const std::int32_t id = w.Dat->PrimerSeleccionado();
    if (id < 0 || w.ModoVisualizar) {
        w.Pitido();
        return;
    }
    if (!w.Dat->IrAElto(id)) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    std::unique_ptr<DialogoPuntosMover> dialogo = Ventanas::Crea(Ventanas::frmVondPtsMover);
    if (!dialogo) {
        w.Pitido();
        return;
    }
    // Drawing stays off while the dialog is open, and the previous setting returns once the dialog
    // is released.
    const bool noDibujar = w.NoDibujar;
    w.NoDibujar = true;
    std::int16_t resultado = -1;
    double xo1 = 0, yo1 = 0, xo2 = 0, yo2 = 0, xd1 = 0, yd1 = 0, xd2 = 0, yd2 = 0;
    Paso([&] {
        dialogo->valCopyRight(w.TextoFamilia);
        dialogo->Muestra();
        w.ProcesaEventos();
        w.ProcesaEventos();
        dialogo->LeerPuntosMover(resultado, xo1, yo1, xo2, yo2, xd1, yd1, xd2, yd2);
    });
    dialogo.reset();
    w.NoDibujar = noDibujar;
    w.ProcesaEventos();
    w.ProcesaEventos();
    // Any result but 0 leaves the document unchanged.
    if (resultado != 0) {
        w.Refresh();
        return;
    }
    Similitud s;
    bool hecha = s.Desde(xo1, yo1, xo2, yo2, xd1, yd1, xd2, yd2, false, *w.Gm);
    if (hecha) Paso([&] { hecha = TransformaSeleccion(*w.Dat, s, true, *w.Gm); });
    TerminaTransformacion(hecha);
}
