// The edition of the graphic window: the selection commands, the element in
// edition with its vertices and description, deletion, undo and redo, and
// the steps through the vertices.
#include "graphic/EdicionZorvi.h"

#include <limits>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defDat.h"
#include "core/vocabulario/defGraf.h"
#include "graphic/MotorZorvi.h"

namespace {

// The last n characters of a text (all of it when shorter).
std::string Ultimos(const std::string& t, std::size_t n) {
    // Counts in characters, not bytes, and cuts from position l - n; with a 13-character text and
    // n 8 the cut starts at 5 and keeps the last 8.
    const std::size_t l = LongitudCaracteres(t);
    return l <= n ? t : SubcadenaCaracteres(t, l - n);
}

// Only these types have their vertices listed by MuestraElementoEdicion; every other type is shown
// at its insertion point alone.
bool EsLineaConPuntos(std::int16_t tipo) { return (tipo >= 201 && tipo <= 203) || tipo == 401; }

}  // namespace

// ---- Shared steps ----

void EdicionZorvi::Inactivo() { w.PonerOperacion(0, 0, 2, ""); }

// The bounds test uses the transformed point, but CentraVista still receives the untransformed (X,
// Y); a point exactly on an edge of the window counts as inside and is only repainted.
void EdicionZorvi::MuestraPunto(double X, double Y) {
    double x = X, y = Y;
    if (w.Dat->HayTransformacion()) w.Dat->TransformaPunto(x, y);
    if (x < w.Graf.XMin() || x > w.Graf.XMax() || y < w.Graf.YMin() || y > w.Graf.YMax())
        w.CentraVista(X, Y, true);
    else
        w.Refresh();
}

std::string EdicionZorvi::MensajeEdicion() const {
    const cldGElto& e = w.EltoEdicion;
    const std::int16_t tipo = e.Tipo();
    // The code's description is trimmed before it goes into the status text.
    std::string m = "Código: " + e.Codigo() + " - " + defGeneral::QuitaBlancos(e.DescCodigo);
    // Types 303 and 102 name their centroid style instead of the code type.
    if (tipo == 303 || tipo == 102) m += " [Centroide " + defDat::NombreEstilo(e.Centroide()) + "]";
    else m += " [" + defGraf::NombreTipoCodigoLargo(tipo) + "]";
    // These are the same types that SinCota treats as having no elevation of their own, so their Z
    // is left out of the text.
    if (tipo != 111 && tipo != 201 && tipo != 311 && tipo != 401)
        m += "  Cota (z): " + defGeneral::FormatoNumero(w.ZEdicion, 1, 3);
    return m;
}

// With no edition, stale temporary marks are cleared, so a later RestauraEdicionPrevia finds
// nothing left over to bring back.
void EdicionZorvi::GuardaEdicionPrevia() {
    if (w.Dat->HaySeleccion()) w.Dat->GuardaSeleccionTemporal();
    else w.Dat->QuitaMarcasTemporales();
}

void EdicionZorvi::RestauraEdicionPrevia(bool habia, std::int32_t id) {
    if (habia) ResituaEdicion(id);
    else w.Dat->QuitaMarcasTemporales();
}

// Whether the text pane is loaded is read before the selection is dropped; the pane is cleared
// only when it was loaded.
void EdicionZorvi::CierraInformacion(clDat& doc, bool vertices) {
    bool cargado = false;
    w.Oyente().TextEstaCargado(cargado);
    doc.QuitaSeleccion();
    // With vertices, -1 in both indexes means that no vertex list is held, and the reference
    // file's selection is dropped as well.
    if (vertices) {
        w.UltimoEdicion = -1;
        w.ActualEdicion = -1;
    }
    w.Oyente().CancelaConsultaImagen();
    if (vertices && w.DocRef && w.DocRef->Inicializado() && w.DocRef->HaySeleccion()) w.DocRef->QuitaSeleccion();
    if (cargado) w.Oyente().TextLimpiar();
    // Rearranging the panes is skipped when the form state is 2.
    if (w.Controles().EstadoForma() != 2) {
        w.ProcesaEventos();
        w.Oyente().Arrange(2);
        w.ProcesaEventos();
    }
    w.PonMensaje("");
    w.Refresh();
}

// ---- Selection commands ----

void EdicionZorvi::EXEdTodo() {
    if (w.ModoVisualizar) {
        w.Pitido();
        return;
    }
    // The current edition ends before every visible element is selected, and the first element of
    // the new selection becomes the one shown.
    w.QuitarEdicion();
    w.Dat->SeleccionaTodoVisible();
    w.PonMensaje("");
    Inactivo();
    LeeElementoEdicion(false);
}

void EdicionZorvi::EXEdInvertir() {
    // Without a selection, or in visualisation mode, the command beeps and leaves nothing
    // selected.
    if (!w.Dat->HaySeleccion() || w.ModoVisualizar) {
        w.Pitido();
        Paso([&] { w.Dat->QuitaSeleccion(); });
        return;
    }
    Paso([&] { w.Dat->InvierteSeleccionVisible(); });
    // Inverting a selection that already held every visible element leaves nothing, so the edition
    // ends with a beep.
    if (!w.Dat->HaySeleccion()) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    w.PonMensaje("");
    Inactivo();
    LeeElementoEdicion(false);
}

void EdicionZorvi::IniciaBusqueda(std::int16_t operacion, const std::string& icono) {
    if (w.ModoVisualizar) {
        w.Pitido();
        return;
    }
    // The edition is stored before the operation starts, so a search that finds nothing can put it
    // back.
    GuardaEdicionPrevia();
    w.PonerOperacion(2, operacion, 99, icono);
}

void EdicionZorvi::AnclaPunto(double X, double Y) {
    w.PonerGoma(0);
    // The point is stored at UltimoPunto as read after IncPuntos, and the rubber band is anchored
    // to it.
    w.IncPuntos();
    w.Puntos[w.UltimoPunto] = {X, Y, 0};
    w.XBaseGoma = X;
    w.YBaseGoma = Y;
}

void EdicionZorvi::TerminaBusqueda(std::int32_t n, bool habia, std::int32_t primero) {
    // The temporary marks are cleared only after the element is read, because they still hold the
    // edition stored before the search.
    if (n >= 1) {
        w.PonMensaje("");
        Inactivo();
        LeeElementoEdicion(false);
        w.Dat->QuitaMarcasTemporales();
        return;
    }
    w.Pitido();
    RestauraEdicionPrevia(habia, primero);
}

void EdicionZorvi::EXEdVentana() { IniciaBusqueda(19, "selec"); }

void EdicionZorvi::PuntoEdVentana(double X, double Y) {
    AnclaPunto(X, Y);
    // The first corner only prompts for the second corner and starts a rubber band of kind 2; the
    // search runs on the second point.
    if (w.UltimoPunto == 0) {
        w.PonMensaje(w.TextoOperacion(19, 2));
        w.PonerGoma(2);
        return;
    }
    const double x0 = w.Puntos[0].X, y0 = w.Puntos[0].Y;
    // The previous state is read before QuitarEdicion ends the edition, and the first selected Id
    // is kept for a restore.
    bool habia = w.Dat->HaySeleccion();
    const std::int32_t primero = w.Dat->PrimerSeleccionado();
    w.QuitarEdicion();
    const std::int32_t n = w.Dat->SeleccionaVentana(X, Y, x0, y0, 1);
    // The new hits are added to the stored edition, and that union becomes the selection; habia
    // then says whether the union is non-empty.
    if (habia) {
        w.Dat->AñadeSeleccionTemporal();
        w.Dat->RecuperaSeleccionTemporal();
        habia = w.Dat->HaySeleccion();
    }
    TerminaBusqueda(n, habia, primero);
}

bool EdicionZorvi::MuestraEnEdicion(std::int32_t id) {
    // A negative key would make the document jump to a marked element.
    if (id <= 0 || !w.Dat->IrAElto(id)) {
        w.Pitido();
        w.QuitarEdicion();
        return false;
    }
    // Once IrAElto has made the element current, SeleccionaElto puts it in edition.
    w.Dat->SeleccionaElto();
    w.PonMensaje("");
    Inactivo();
    LeeElementoEdicion(false);
    return true;
}

void EdicionZorvi::ResituaEdicion(std::int32_t IdEd) {
    // The marks are cleared whether or not the restored selection was empty.
    w.Dat->RecuperaSeleccionTemporal();
    if (w.Dat->HaySeleccion()) MuestraEnEdicion(IdEd);
    else w.QuitarEdicion();
    w.Dat->QuitaMarcasTemporales();
}

// ---- Selection by a point ----

void EdicionZorvi::EXInfoElemento(std::int16_t Boton, double& X, double& Y) {
    // Button 0 only starts operation 1 with a pointer; any other button selects at (X, Y) at once.
    if (Boton != 0) SeleccionaElemento(X, Y, false);
    else w.PonerOperacion(2, 1, 99, "PunteroB");
}

void EdicionZorvi::EXInfoSiguienteElemento() { SeleccionaElemento(0, 0, true); }

void EdicionZorvi::SeleccionaElemento(double X, double Y, bool Siguiente) {
    // Next reuses the last point of a selection by point, and BuscaEltoPunto moves past the
    // element found before.
    if (Siguiente) {
        X = PuntoSeleccionX;
        Y = PuntoSeleccionY;
    }
    w.XEdicion = X, w.YEdicion = Y, w.ZEdicion = 0;
    const bool habia = w.Dat->HaySeleccion();
    const std::int32_t primero = w.Dat->PrimerSeleccionado();
    // In visualisation mode the old selection is dropped before the search, so a miss cannot bring
    // it back.
    if (w.ModoVisualizar && habia) w.Dat->QuitaSeleccion();
    // The pick tolerance is a hundredth of the document's reference scale; for example, a scale of
    // 1000 gives 10.
    const double t = w.Dat->EscalaRef() / 100;
    const bool ref = w.DocRef && w.DocRef->Inicializado();
    if (w.Dat->BuscaEltoPunto(X, Y, t, false, Siguiente)) {
        // A hit clears the found marks of both documents and cancels the image query each time, so
        // the search results stop showing.
        if (w.Dat->HayMarcas()) {
            w.Dat->QuitaMarcas();
            w.NumeroEncontrados = 0;
            w.Oyente().CancelaConsultaImagen();
        }
        if (ref) {
            if (w.DocRef->HaySeleccion()) {
                w.DocRef->QuitaSeleccion();
                w.Oyente().CancelaConsultaImagen();
            }
            if (w.DocRef->HayMarcas()) {
                w.DocRef->QuitaMarcas();
                w.NumeroEncontrados = 0;
                w.EncontradosEnAGRef = false;
                w.Oyente().CancelaConsultaImagen();
            }
        }
        PuntoSeleccionX = X;
        PuntoSeleccionY = Y;
        Inactivo();
        LeeElementoEdicion(false);
        return;
    }
    if (habia) {
        if (!w.ModoVisualizar) {
            w.Pitido();
            Inactivo();
            // A miss puts back only the first element of the previous selection, and only if it
            // still exists.
            if (primero > 0 && w.Dat->IrAElto(primero)) {
                w.Dat->SeleccionaElto();
                LeeElementoEdicion(false);
            }
            return;
        }
        CierraInformacion(*w.Dat, true);
    }
    Inactivo();
    // With no reference file, or with one that is inactive, the miss ends with a beep.
    if (!ref || !w.Estado.AGRefActivo) {
        w.Pitido();
        return;
    }
    const bool habiaRef = w.DocRef->HaySeleccion();
    if (habiaRef) w.DocRef->QuitaSeleccion();
    // The reference file is searched without Siguiente, so its first element under the point is
    // always the one taken.
    if (w.DocRef->BuscaEltoPunto(X, Y, t, false, false)) {
        LeeElementoEdicionAGRef(false);
        return;
    }
    w.Pitido();
    if (habiaRef) CierraInformacion(*w.DocRef, false);
}

void EdicionZorvi::LeeElementoEdicion(bool Centrar) {
    Paso([&] { w.EltoEdicion.CopiaDesde(w.Dat->LeeElto()); });
    MuestraElementoEdicion(Centrar);
}

void EdicionZorvi::LeeElementoEdicionAGRef(bool Centrar) {
    Paso([&] { w.EltoEdicion.CopiaDesde(w.DocRef->LeeElto()); });
    MuestraElementoEdicion(Centrar);
}

void EdicionZorvi::MuestraElementoEdicion(bool Centrar) {
    try {
        cldGElto& e = w.EltoEdicion;
        const std::int16_t tipo = e.Tipo();
        bool datosParcela = false;
        if (EsLineaConPuntos(tipo) && e.PrimerPunto()) {
            w.UltimoEdicion = -1;
            w.ActualEdicion = 0;
            // The starting distance 1e30 makes the first vertex win the first comparison, so
            // ActualEdicion becomes the vertex nearest the picked point (XEdicion, YEdicion).
            double mejor = 1e30, x = 0, y = 0, z = 0;
            while (e.LeePunto(x, y, z)) {
                ++w.UltimoEdicion;
                // The list grows to twice its size plus 100 when full; for example, a full list of
                // 100 becomes 300.
                if (static_cast<std::size_t>(w.UltimoEdicion) >= w.ListaEdicion.size())
                    w.ListaEdicion.resize(w.ListaEdicion.size() * 2 + 100);
                w.ListaEdicion[w.UltimoEdicion] = {x, y, z};
                const double d = w.Gm->Distancia(x, y, w.XEdicion, w.YEdicion);
                if (d < mejor) {
                    mejor = d;
                    w.ActualEdicion = w.UltimoEdicion;
                }
            }
            // A line with no readable vertex falls back to its insertion point as a single entry.
            if (w.UltimoEdicion < 0) {
                w.UltimoEdicion = 0;
                w.ListaEdicion[0] = {e.X0, e.Y0, e.Z0};
            }
        } else {
            w.UltimoEdicion = 0;
            w.ActualEdicion = 0;
            w.ListaEdicion[0] = {e.X0, e.Y0, e.Z0};
        }
        if (tipo == 303) {
            const std::int16_t estilo = e.Centroide();
            if (estilo == 0) {
                const std::string texto = defGeneral::QuitaBlancos(e.AtrTextual);
                // Only a text of at least 14 characters gives a reference; the first 14 are
                // trimmed again, so a trailing blank among them leaves 13.
                if (LongitudCaracteres(texto) >= 14) {
                    const std::string ref = defGeneral::QuitaBlancos(SubcadenaCaracteres(texto, 0, 14));
                    const auto n = LongitudCaracteres(ref);
                    // Thirteen characters keep six spaces and the last 8; the full 14 are the
                    // parcel reference and also fetch the parcel data.
                    if (n == 13) w.UltimaRefCat = "      " + Ultimos(ref, 8);
                    else if (n == 14) {
                        w.UltimaRefCat = ref;
                        datosParcela = true;
                    }
                }
            } else if (estilo == 1130 || estilo == 1150 || estilo == 1230 || estilo == 1531 || estilo == 1536 ||
                       estilo == 1550) {
                w.UltimaRefCat = e.RefCat();
            } else if (estilo == 1140 || estilo == 1240 || estilo == 1540) {
                w.UltimaRefCat = e.RefCat();
                datosParcela = true;
            } else if (estilo == 1330 || estilo == 1340 || estilo == 1350) {
                // Other centroid styles leave UltimaRefCat unchanged.
                w.UltimaRefCat = "      " + Ultimos(e.RefCat(), 8);
            }
        }
        const PuntoXYZ p = w.ListaEdicion[w.ActualEdicion];
        // The edition point moves to the chosen vertex, which later steps and messages use.
        w.XEdicion = p.X, w.YEdicion = p.Y, w.ZEdicion = p.Z;
        w.PonMensaje(MensajeEdicion());
        w.Oyente().NuevaImagen(defGeneral::QuitaBlancos(e.AtrImagen));
        w.ProcesaEventos();
        bool cargado = false;
        w.Oyente().TextEstaCargado(cargado);
        w.ProcesaEventos();
        if (cargado) {
            w.Oyente().TextLimpiar();
            w.Oyente().TextAñadir(e.Info());
            // The parcel data is asked for only when there is a full 14-character reference, and
            // it is appended only when it is non-empty after trimming.
            if (datosParcela) {
                std::string datos;
                w.Oyente().DatosAlfaParcela(w.UltimaRefCat, datos);
                datos = defGeneral::QuitaBlancos(datos);
                if (!datos.empty()) w.Oyente().TextAñadir(datos);
            }
            w.ProcesaEventos();
        }
        // Without Centrar, the view re-centres only when the vertex lies outside the visible
        // rectangle.
        if (Centrar) w.CentraVista(w.XEdicion, w.YEdicion);
        else if (w.Gm->PuntoEnRectangulo(w.Graf.XMin(), w.Graf.YMin(), w.Graf.XMax(), w.Graf.YMax(), w.XEdicion,
                                         w.YEdicion))
            w.Refresh();
        else
            w.CentraVista(w.XEdicion, w.YEdicion);
    } catch (const ErrorSistema& err) {
        w.MuestraError(err.Numero(), err.Descripcion());
    }
}

// ---- Delete, undo, redo ----

void EdicionZorvi::EXEliminar() {
    // A negative first Id means no edition; the command also refuses to run in visualisation mode.
    if (w.Dat->PrimerSeleccionado() < 0 || w.ModoVisualizar) {
        w.Pitido();
        return;
    }
    try {
        if (w.Dat->PrimerMarcado()) {
            // One undo point comes before the loop, so a single undo brings back every deleted
            // element.
            w.Dat->PuntoDeshacer();
            bool sigue = true;
            while (sigue) {
                // A failed deletion beeps but does not stop the loop over the remaining marked
                // elements.
                if (w.Dat->BorraElto() < 0) w.Pitido();
                sigue = w.Dat->SiguienteMarcado();
            }
        } else {
            w.Pitido();
        }
    } catch (const ErrorSistema& err) {
        w.MuestraError(err.Numero(), err.Descripcion());
        w.Refresh();
        return;
    }
    // The edition ends even when nothing was marked.
    w.QuitarEdicion();
    w.Refresh();
}

void EdicionZorvi::DeshaceORehace(bool rehacer) {
    if (w.ModoVisualizar) {
        w.Pitido();
        return;
    }
    // The state is read before the edition ends; on failure the window is repainted only if a
    // selection was shown and needs erasing.
    const bool habia = w.Dat->HaySeleccion();
    w.QuitarEdicion();
    double x = 0, y = 0;
    if (!(rehacer ? w.Dat->Rehacer(x, y) : w.Dat->Deshacer(x, y))) {
        if (habia) w.Refresh();
        w.Pitido();
        return;
    }
    // (x, y) is where the undo or redo acted, and the view moves there only when that point is off
    // screen.
    MuestraPunto(x, y);
}

void EdicionZorvi::EXDesHacer() { DeshaceORehace(false); }

void EdicionZorvi::EXReHacer() { DeshaceORehace(true); }

void EdicionZorvi::EXModificarSiguiente(std::int16_t Paso) {
    // Stepping needs at least two vertices (UltimoEdicion 1 or more); otherwise the key acts as
    // zoom, back for a Paso of 0 or less and forward for a positive one.
    if (!w.Dat->HaySeleccion() || w.ModoVisualizar || w.UltimoEdicion < 1) {
        w.EncolarComando(Paso < 1 ? CodigoComando::ZoomAnterior : CodigoComando::ZoomSiguiente);
        return;
    }
    std::int32_t actual = w.ActualEdicion + Paso;
    // The index is clamped with a beep; for example, ActualEdicion 3 with Paso -5 gives -2, which
    // becomes 0.
    if (actual < 0) {
        actual = 0;
        w.Pitido();
    } else if (actual > w.UltimoEdicion) {
        actual = w.UltimoEdicion;
        w.Pitido();
    }
    w.ActualEdicion = actual;
    const PuntoXYZ p = w.ListaEdicion[actual];
    w.XEdicion = p.X, w.YEdicion = p.Y, w.ZEdicion = p.Z;
    w.PonMensaje(MensajeEdicion());
    MuestraPunto(w.XEdicion, w.YEdicion);
}
