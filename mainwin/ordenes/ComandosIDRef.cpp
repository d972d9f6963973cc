/*
 * Handles the reference digital image of the main window: picking, dropping and restoring the
 * image, the dialog behind the Ver entry, the list editor, the "VsI" switch and writing a
 * displaced ".geo". Each command first calls RefrescaEstado, then changes the IDRef fields of
 * s.Estado, then hands them back with DevuelveEstado. The chosen image is also recorded in, or
 * cleared from, the open document through s.Dat. Image names are kept relative to the image folder
 * and turned into full paths by RutaImagen. An image can only be activated from the dialog once
 * ReglaGiro has passed.
 */
#include "mainwin/ordenes/ComandosIDRef.h"

#include <cstring>

#include "raster/DialogosImagenRef.h"
#include "raster/Selectores.h"
#include "core/base/CoordenadaIndefinida.h"
#include "core/base/ErrorSistema.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/Arranque.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "raster/ListaIDRef.h"

namespace {

// Toolbar indices passed to MarcaBoton: "VsI" sits on toolbar 0 and "ImagenRef" on toolbar 3.
enum { tbToolBar = 0, tbToolbar4 = 3 };
constexpr const char* TituloIDRef = "Imagen Digital de Referencia";
// Display mode used when none is chosen: the default for IDRefModoVis in RestaurarIDRef, and what
// the dialog gets and returns when no image is active.
constexpr std::int32_t ModoNormal = 0xCC0020;
// First argument handed to the dialog's PonerDatos.
constexpr std::int32_t ContextoIDRef = 0x1000002;
// A georeference larger than this is not a ".geo" worth keeping a copy of.
constexpr std::uint64_t MaximoGeo = 64u << 20;

// Shows both toolbar buttons released. It is called whenever the image is dropped or an action is
// refused, so the toolbar never stays pressed for an image that is not set.
void BotonesArriba(MarcoPrincipal& m) {
    m.MarcaBoton(tbToolbar4, "ImagenRef", false);
    m.MarcaBoton(tbToolBar, "VsI", false);
}

// An empty path gives false without asking the file system, so the "" returned by RutaImagen or
// NombreEnCarpeta can be passed straight in.
bool EsArchivo(const std::string& ruta) { return !ruta.empty() && archivos().Estado(ruta).EsArchivo(); }

// The two data folders without their final separator, the form given to RutaEnCarpeta and
// NombreEnCarpeta.
std::string CarpetaImagenes(const SesionPrincipal& s) { return defGeneral::QuitaBarraFinal(s.Rutas.PathDatImag); }
std::string CarpetaGeneral(const SesionPrincipal& s) { return defGeneral::QuitaBarraFinal(s.Rutas.PathDatGen); }

// The image of a name relative to the image folder ("" when it leads out).
std::string RutaImagen(const SesionPrincipal& s, const std::string& nombre) {
    // QuitaBlancos is applied to the name before it is resolved, matching how names are stored in
    // IDRefArchivo.
    return RutaEnCarpeta(CarpetaImagenes(s), defGeneral::QuitaBlancos(nombre));
}

// The document's list, as a full path, when that file exists.
std::string ListaDocumento(const SesionPrincipal& s) {
    // Gives "" when no document is open, when the document records no list name, or when the
    // resolved file does not exist. The stored name is relative to the general data folder.
    if (!s.HayArchivo()) return {};
    const std::string nombre = s.Dat->ListaImagenesIDRef();
    if (nombre.empty()) return {};
    const std::string ruta = RutaEnCarpeta(CarpetaGeneral(s), nombre);
    return EsArchivo(ruta) ? ruta : std::string();
}

// A list returned by a dialog becomes the document's when it is a file
// under the general data folder (by its path's parts).
void GuardaListaDocumento(SesionPrincipal& s, const std::string& lista) {
    // Does nothing when no document is open or the returned path is not an existing file. When
    // NombreEnCarpeta gives "", the document keeps the list name it already had.
    if (!s.HayArchivo() || !EsArchivo(lista)) return;
    const std::string relativa = NombreEnCarpeta(CarpetaGeneral(s), lista);
    if (!relativa.empty()) s.Dat->FijaListaImagenesIDRef(relativa);
}

// Rebuilds the text window: clears it, resets the font with an empty name and size 0, then appends
// the document's Info when a file is open.
void RefrescaTexto(SesionPrincipal& s, MarcoPrincipal& m) {
    m.TextLimpiar();
    m.TextFont("", 0, false);
    if (s.HayArchivo()) m.TextAñadir(s.Dat->Info());
}

// Clears the image recorded in the document: code 0, empty name and undefined corner coordinates.
void SinImagenEnArchivo(SesionPrincipal& s) {
    if (s.HayArchivo()) s.Dat->FijaImagenReferencia(0, "", CoordenadaIndefinida, CoordenadaIndefinida);
}

// Reads the ".geo" of the image into the record; false (after its warning) when it cannot.
bool LeeGeoImagen(SesionPrincipal& s, const std::string& ruta) {
    // On failure the four IDRef bounds in s.Estado are left as they were, because they are only
    // assigned after the warning text comes back empty.
    double x1, y1, x2, y2;
    const std::string aviso = AvisoGeoIDRef(ruta, x1, y1, x2, y2);
    if (!aviso.empty()) {
        avisos().Mensaje(aviso, vbExclamation, TituloIDRef);
        return false;
    }
    s.Estado.IDRefXMin = x1, s.Estado.IDRefYMin = y1, s.Estado.IDRefXMax = x2, s.Estado.IDRefYMax = y2;
    return true;
}

// Compares the bytes of the value with the sentinel instead of using ==. It matches only that
// exact bit pattern, so it works even if the sentinel is a NaN, and it tells -0.0 from 0.0.
bool Indefinida(double v) {
    const double i = CoordenadaIndefinida;
    return std::memcmp(&v, &i, sizeof v) == 0;
}

}  // namespace

bool ReglaGiro(SesionPrincipal& s, MarcoPrincipal& m) {
    // Passes when no document or no graphic engine is present. Otherwise the angle is normalised
    // first, so a stored -0.002 counts as about 2π-0.002 and also passes.
    if (!s.HayArchivo() || !s.Gm) return true;
    const double a = s.Gm->NormalizaAngulo(s.Dat->AnguloGiro());
    // The tolerance is 0.005 rad (about 0.29 degrees) on either side of zero. For example, 0.5 rad
    // fails and the message quotes about 28.65 degrees.
    if (a < 0.005 || a > s.Gm->DosPi() - 0.005) return true;
    const std::string d = defGeneral::FormatoNumero(s.Gm->RadAGrados(a), 1, 2);
    const std::string inicio = "Angulo de Giro actual: " + d + " grados.\nNo es posible la imagen digital de referencia mientras ";
    // With georeference lock 1 the user is only informed and the rule fails. Otherwise they are
    // offered to zero the angle, and anything but Yes fails.
    if (s.Dat->BloqueoGeorreferencia() == 1) {
        avisos().Mensaje(inicio + "hay ángulo de giro distinto de 0 e imagen de Fondo en pantalla.", vbInformation,
                         TituloIDRef);
        return false;
    }
    if (avisos().Mensaje(inicio + "hay ángulo de giro distinto de 0.\n\n¿Desea anular el ángulo de giro?",
                         vbQuestion + vbYesNo, TituloIDRef) != vbYes)
        return false;
    // The angle is zeroed both in the document and in the graphic engine, when one is present,
    // before reporting success.
    s.Dat->FijaAnguloGiro(0);
    if (MotorZorvi* g = m.Grafica()) g->CambiarAnGiro(0);
    return true;
}

void ActivarIDRef(SesionPrincipal& s, MarcoPrincipal& m, const std::string& ruta, bool& ok) {
    // The current image is dropped first (inactive, buttons up, no displacement) and that state is
    // handed back before anything new is chosen. A failed choice therefore leaves no image active.
    ok = false;
    RefrescaEstado(s, m);
    s.Estado.IDRefActiva = false;
    BotonesArriba(m);
    s.Estado.IDRefDesplazada = false;
    s.Estado.IDRefDX = s.Estado.IDRefDY = CoordenadaIndefinida;
    DevuelveEstado(s, m);
    // relativo is "" when ruta is empty, not a file, or outside the image folder; any of these
    // opens the image chooser instead.
    const std::string relativo = EsArchivo(ruta) ? NombreEnCarpeta(CarpetaImagenes(s), ruta) : std::string();
    if (!relativo.empty()) {
        s.Estado.IDRefArchivo = relativo;
    } else {
        // The chooser starts from the previous name. If it cannot be created, elegida stays "" and
        // the image ends up unset.
        std::unique_ptr<SelectorImagen> selector = Ventanas::Crea(Ventanas::frmAbrirImag);
        std::string elegida;
        if (selector)
            Paso([&] {
                elegida = selector->Elige(s.Estado.IDRefArchivo, s.TextoFamilia, s.Rutas.PathDatImag, false,
                                          m.Propietario());
            });
        s.Estado.IDRefArchivo = defGeneral::QuitaBlancos(elegida);
    }
    // Records which folder IDRefArchivo is relative to.
    s.Estado.CarpetaIDRef = s.Rutas.PathDatImag;
    const std::string imagen = RutaImagen(s, s.Estado.IDRefArchivo);
    // Active only when the file exists and its ".geo" was read. On failure the document's record
    // is cleared; on success the image is also marked loaded.
    s.Estado.IDRefActiva = EsArchivo(imagen) && LeeGeoImagen(s, imagen);
    if (!s.Estado.IDRefActiva)
        SinImagenEnArchivo(s);
    else
        s.Estado.IDRefCargada = true;
    {
        // The Reloj lives only for this block, which covers the state hand-back and the status and
        // text refreshes.
        Reloj reloj(m);
        if (s.HayArchivo()) s.Dat->MarcaModificado();
        DevuelveEstado(s, m);
        RefrescaEstado(s, m);
        RefrescaTexto(s, m);
    }
    if (s.HayArchivo()) s.Dat->MarcaModificado();
    // ok mirrors the final IDRefActiva, so callers see false both for a cancelled choice and for a
    // missing ".geo".
    ok = s.Estado.IDRefActiva;
}

void QuitarIDRef(SesionPrincipal& s, MarcoPrincipal& m) {
    // Releases the buttons, clears the displacement and activity, hands the state back, clears the
    // document's record, then refreshes the text and the modes.
    BotonesArriba(m);
    RefrescaEstado(s, m);
    s.Estado.IDRefDX = s.Estado.IDRefDY = CoordenadaIndefinida;
    s.Estado.IDRefActiva = false;
    s.Estado.IDRefDesplazada = false;
    DevuelveEstado(s, m);
    SinImagenEnArchivo(s);
    RefrescaTexto(s, m);
    m.ActualizarModos();
}

void RestaurarIDRef(SesionPrincipal& s, MarcoPrincipal& m, std::int32_t modo, const std::string& nombre, double dx, double dy) {
    // Brings back an image saved with a document, given its mode, its name relative to the image
    // folder and its displacement. It starts from an inactive state with IDRefCargada true and the
    // normal mode. A rotation refusal or a missing file hands that state back and stops.
    RefrescaEstado(s, m);
    s.Estado.IDRefActiva = false;
    s.Estado.IDRefCargada = true;
    s.Estado.IDRefDesplazada = false;
    s.Estado.IDRefDX = s.Estado.IDRefDY = CoordenadaIndefinida;
    s.Estado.IDRefModoVis = ModoNormal;
    BotonesArriba(m);
    if (!ReglaGiro(s, m)) {
        DevuelveEstado(s, m);
        return;
    }
    const std::string imagen = RutaImagen(s, nombre);
    if (!EsArchivo(imagen)) {
        avisos().Mensaje("No se encontró la imagen digital de referencia:\n" +
                             (imagen.empty() ? s.Rutas.PathDatImag + nombre : imagen),
                         vbExclamation, TituloIDRef);
        DevuelveEstado(s, m);
        return;
    }
    s.Estado.IDRefActiva = true;
    s.Estado.IDRefModoVis = modo;
    s.Estado.IDRefArchivo = defGeneral::QuitaBlancos(nombre);
    s.Estado.CarpetaIDRef = s.Rutas.PathDatImag;
    // The displacement is kept only when both values are defined. For example, dx = 12.5 with an
    // undefined dy leaves no displacement and both IDRefDX and IDRefDY undefined.
    if (!Indefinida(dx) && !Indefinida(dy)) {
        s.Estado.IDRefDesplazada = true;
        s.Estado.IDRefDX = dx;
        s.Estado.IDRefDY = dy;
    }
    // A ".geo" that cannot be read switches the image off but keeps its name, folder and mode in
    // s.Estado.
    if (!LeeGeoImagen(s, imagen)) s.Estado.IDRefActiva = false;
    DevuelveEstado(s, m);
    RefrescaEstado(s, m);
    m.ActualizarModos();
}

void mnuVerIDRef_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // Needs an open document and a graphic engine, otherwise it beeps. Failing the rotation rule
    // removes any current image instead of opening the dialog.
    if (!s.HayArchivo() || !m.Grafica()) {
        BotonesArriba(m);
        avisos().Pitido();
        return;
    }
    if (!ReglaGiro(s, m)) {
        QuitarIDRef(s, m);
        m.Grafica()->ReDibuja();
        return;
    }
    for (int i = 0; i < 3; ++i) m.mnuInfoAnular_Click();
    RefrescaEstado(s, m);
    // An image whose file has disappeared is switched off before the dialog reads the state.
    if (!EsArchivo(RutaImagen(s, s.Estado.IDRefArchivo))) {
        s.Estado.IDRefActiva = false;
        BotonesArriba(m);
        DevuelveEstado(s, m);
    }
    m.EBarMensaje(TituloIDRef);
    m.ActualizarModos();
    const bool activa = s.Estado.IDRefActiva;
    const std::string lista = ListaDocumento(s);
    bool cancelado = true, visible = true;
    std::int16_t accion = 0;
    std::int32_t modo = ModoNormal;
    std::string listaDevuelta;
    // Drawing is suspended while the dialog is up. Grafica() is looked up again afterwards before
    // drawing is re-enabled.
    m.Grafica()->valNoDibujar(true);
    // If the dialog cannot be created, cancelado stays true, so only the early redraw below runs.
    if (std::unique_ptr<DialogoIDRef> d = Ventanas::Crea(Ventanas::frmIDRef, m.Propietario())) {
        d->valCopyRight(s.TextoFamilia);
        // When no image is active the dialog gets an empty path, no displacement, "loaded" true
        // and the normal mode. The folder is joined to the name directly here.
        d->PonerDatos(ContextoIDRef, activa ? s.Rutas.PathDatImag + s.Estado.IDRefArchivo : std::string(),
                      s.ModoVisualizacion ? 1 : 0, activa && s.Estado.IDRefDesplazada,
                      activa ? s.Estado.IDRefCargada : true, activa ? s.Estado.IDRefModoVis : ModoNormal, lista);
        d->Muestra();
        d->LeerDatos(cancelado, accion, visible, modo, listaDevuelta);
    } else {
        avisos().Pitido();
    }
    m.EBarMensaje("");
    if (MotorZorvi* g = m.Grafica()) g->valNoDibujar(false);
    // A cancel, or a graphic engine lost during the dialog, ends the command with a mode refresh
    // and a redraw when possible.
    if (cancelado || !m.Grafica()) {
        m.ActualizarModos();
        if (MotorZorvi* g = m.Grafica()) g->ReDibuja();
        return;
    }
    // The list returned by the dialog is stored before any action runs, even when the action
    // ignores it.
    GuardaListaDocumento(s, listaDevuelta);
    // Visibility and mode from the dialog apply only to an image that is still active.
    if (s.Estado.IDRefActiva) {
        s.Estado.IDRefCargada = visible;
        s.Estado.IDRefModoVis = modo;
        DevuelveEstado(s, m);
    }
    bool cambio = false, ok = false;
    // Activates a name resolved under the image folder, beeping when it is blank, missing or
    // fails. The change counts only when cuenta is true; case 35 passes false, so the view is
    // redrawn instead of panned.
    auto activaNombre = [&](const std::string& nombre, bool cuenta) {
        const std::string ruta = RutaImagen(s, nombre);
        if (defGeneral::QuitaBlancos(nombre).empty() || !EsArchivo(ruta)) {
            avisos().Pitido();
            return;
        }
        ActivarIDRef(s, m, ruta, ok);
        if (!ok) avisos().Pitido();
        else if (cuenta) cambio = true;
    };
    // Dialog action codes: 1 removes the image, 2 opens the chooser, 3 uses the path in the
    // program settings, 11 and 12 hand the image transform to the graphic engine, 14 writes the
    // displaced ".geo", 32 and 34 open the list editor (34 in direct mode, then activates its
    // image), and 35 picks the list's image for the current view.
    switch (accion) {
        case 1:
            QuitarIDRef(s, m);
            cambio = true;
            break;
        case 2:
            ActivarIDRef(s, m, "", ok);
            if (ok) cambio = true;
            else avisos().Pitido();
            break;
        case 3: {
            // The setting is read as a full path; only an existing file is activated.
            const std::string ruta = ajustes().Lee(AplicacionAjustes, SeccionPrograma, "IDRef", "");
            if (EsArchivo(ruta)) {
                ActivarIDRef(s, m, ruta, ok);
                if (ok) cambio = true;
                else avisos().Pitido();
            } else {
                avisos().Pitido();
            }
            break;
        }
        case 11:
        case 12:
            m.ActualizarModos();
            if (MotorZorvi* g = m.Grafica()) {
                if (accion == 11) g->TransfImagenQuitar();
                else g->TransfImagenRef();
            }
            // Returns before the default status message and the final redraw, leaving the display
            // to the transform call.
            return;
        case 14:
            Y();
            Y();
            cambio = CrearGeoDesplazado(s, m);
            break;
        case 32: {
            std::string imagen;
            double x0 = 0, y0 = 0;
            // The image and origin returned by the editor are not used in this case.
            DialogoListasIDRef(s, m, false, listaDevuelta, imagen, x0, y0);
            break;
        }
        case 34: {
            std::string imagen;
            double x0 = 0, y0 = 0;
            DialogoListasIDRef(s, m, true, listaDevuelta, imagen, x0, y0);
            activaNombre(imagen, true);
            break;
        }
        case 35:
            if (EsArchivo(listaDevuelta))
                activaNombre(ImagenZoomActual(s, m, listaDevuelta), false);
            else
                avisos().Pitido();
            break;
        default:
            break;
    }
    m.EBarMensajeDefecto();
    m.ActualizarModos();
    if (!m.Grafica()) return;
    // A changed image pans the view (Panoramica); otherwise the view is only redrawn.
    if (cambio)
        m.Grafica()->Panoramica();
    else
        m.Grafica()->ReDibuja();
}

void DialogoListasIDRef(SesionPrincipal& s, MarcoPrincipal& m, bool directo, const std::string& lista, std::string& imagen, double& x0,
                        double& y0) {
    // The menu entry works as a guard: it is disabled while the editor is up, so a second call
    // returns at once, and it is re-enabled at the end.
    if (!m.EntradaActiva("mnuHerramientasListasIDRef")) return;
    m.ActivaEntrada("mnuHerramientasListasIDRef", false);
    m.mnuInfoAnular_Click();
    m.mnuInfoAnular_Click();
    m.EBarMensaje("Listas de Imágenes Digitales de Referencia");
    Y();
    Y();
    std::string devuelta;
    // imagen, x0 and y0 are written only when the editor could be created; otherwise the caller's
    // values stay as given.
    if (std::unique_ptr<EditorListasIDRef> d = Ventanas::Crea(Ventanas::frmListIDRef, m.Propietario())) {
        Paso([&] {
            d->valCopyRight(s.TextoFamilia);
            d->valPathDatImag(s.Rutas.PathDatImag);
            d->valArchivoLIR(lista);
            d->valDirecto(directo);
            d->Muestra();
            Y();
            Y();
            devuelta = defGeneral::QuitaBlancos(d->valArchivoLIR());
            imagen = defGeneral::QuitaBlancos(d->valImagenLIR());
            x0 = d->valX0();
            y0 = d->valY0();
        });
    } else {
        avisos().Pitido();
    }
    // The list the editor ends with becomes the document's list, under the same rules as
    // GuardaListaDocumento.
    GuardaListaDocumento(s, devuelta);
    m.ActivaEntrada("mnuHerramientasListasIDRef", true);
    m.EBarMensajeDefecto();
}

void mnuHerramientasListasIDRef_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    std::string imagen;
    double x0 = 0, y0 = 0;
    // Opens the editor on the document's list in non-direct mode and discards the chosen image.
    DialogoListasIDRef(s, m, false, ListaDocumento(s), imagen, x0, y0);
}

std::string ImagenZoomActual(SesionPrincipal& s, MarcoPrincipal& m, const std::string& lista) {
    // Gives "" silently for a missing file. A file that is not a list, or a list without images,
    // gives "" after a message.
    if (!EsArchivo(lista)) return {};
    if (!IdentificaLIR(lista)) {
        avisos().Mensaje(lista + " no es Lista de Imágenes Digitales de Referencia", vbOKOnly, s.TituloAplicacion);
        return {};
    }
    ListaImagenesRef l;
    try {
        l.Lee(lista);
    } catch (const ErrorSistema&) {
        // UltimoRegistro < 0 means the list holds no records.
        return {};  // counts that do not fit the file: no image, as any other error here
    }
    if (l.UltimoRegistro < 0) {
        avisos().Mensaje(lista + " no tiene imágenes", vbOKOnly, s.TituloAplicacion);
        return {};
    }
    if (!m.Grafica()) return {};
    double x1, y1, x2, y2;
    m.Grafica()->LimitesVentana(x1, y1, x2, y2);
    // Uses the centre of the window's bounds: x1 = 100 and x2 = 300 give x = 200. A negative index
    // means no image suits that point.
    const std::int32_t i = ImagenParaVista(l, s.Rutas.PathDatImag, (x1 + x2) * 0.5, (y1 + y2) * 0.5);
    if (i < 0) {
        avisos().Mensaje(lista + " no se encontró una imagen válida", vbOKOnly, s.TituloAplicacion);
        return {};
    }
    return l.Lista[static_cast<std::size_t>(i)].Nombre();
}

void ConmutarImagenRef(SesionPrincipal& s, MarcoPrincipal& m) {
    // Toggles whether the active image is shown. It beeps and releases the button when no
    // document, no graphic, no active image or no image file is found.
    if (!s.HayArchivo() || !m.Grafica()) {
        BotonesArriba(m);
        avisos().Pitido();
        return;
    }
    RefrescaEstado(s, m);
    if (!s.Estado.IDRefActiva) {
        m.MarcaBoton(tbToolBar, "VsI", false);
        avisos().Pitido();
        return;
    }
    if (!EsArchivo(RutaImagen(s, s.Estado.IDRefArchivo))) {
        s.Estado.IDRefActiva = false;
        BotonesArriba(m);
        DevuelveEstado(s, m);
        avisos().Pitido();
        return;
    }
    // The new IDRefCargada state is handed back, read again, and then shown on the "VsI" button.
    s.Estado.IDRefCargada = !s.Estado.IDRefCargada;
    DevuelveEstado(s, m);
    RefrescaEstado(s, m);
    m.MarcaBoton(tbToolBar, "VsI", s.Estado.IDRefCargada);
    Y();
    Y();
    m.Grafica()->ReDibuja();
}

bool CrearGeoDesplazado(SesionPrincipal& s, MarcoPrincipal& m) {
    // Needs an active, displaced image whose file and ".GEO" both exist. Any other case beeps or
    // informs and returns false.
    if (!m.Grafica()) {
        avisos().Pitido();
        return false;
    }
    RefrescaEstado(s, m);
    const EstadoVentana& e = s.Estado;
    if (!e.IDRefActiva) {
        avisos().Pitido();
        return false;
    }
    if (!e.IDRefDesplazada) {
        avisos().Mensaje("\nNo hay desplazamiento para la Imagen Digital de Referencia.", vbOKOnly, s.TituloAplicacion);
        return false;
    }
    const std::string imagen = RutaImagen(s, e.IDRefArchivo);
    if (!EsArchivo(imagen)) {
        avisos().Pitido();
        return false;
    }
    const std::string geo = defGeneral::NombreArchivoGeo(imagen, ".GEO");
    if (!EsArchivo(geo)) {
        avisos().Pitido();
        return false;
    }
    // Splits at the last '/'. If there is none, npos + 1 wraps to 0, giving an empty folder and a
    // base taken from the start. For example, "/img/h1.GEO" gives folder "/img/" and base "h1".
    const auto barra = geo.rfind('/');
    const std::string carpeta = geo.substr(0, barra + 1);
    const std::string base = geo.substr(barra + 1, geo.rfind('.') - barra - 1);
    std::string numerada;
    // Takes the first free numbered name starting at 2: with h1_2.GEO present, it gives h1_3.GEO.
    // There is no upper bound.
    for (int n = 2;; ++n) {
        numerada = carpeta + base + "_" + std::to_string(n) + ".GEO";
        if (!archivos().Estado(numerada, false).Existe()) break;
    }
    // The same offset works because numerada starts with the same folder as geo.
    const std::string nombreNumerada = numerada.substr(barra + 1);
    auto N3 = [](double v) { return defGeneral::FormatoNumero(v, 1, 3); };
    auto N5 = [](double v) { return defGeneral::FormatoNumero(v, 1, 5); };
    const std::string idref = "I.D.Ref.: " + s.Rutas.PathDatImag + e.IDRefArchivo;
    const int r = avisos().Mensaje(
        "XMin : " + N3(e.IDRefXMin) + " YMin : " + N3(e.IDRefYMin) + "\nXMax : " + N3(e.IDRefXMax) +
            " YMax : " + N3(e.IDRefYMax) + "\nXDesp : " + N3(e.IDRefDX) + " YDesp : " + N3(e.IDRefDY) + "\n" +
            idref + "\n\n\n¿ Desea que el nuevo Archivo.geo con desplazamiento permanezca para esta imagen ?\n\n"
                    "Si: el nuevo Archivo.geo de la imagen es el desplazado.\nNo: sólo se crea el archivo " +
            nombreNumerada + "\n",
        vbQuestion + vbYesNo, "Crear Archivo.geo con Desplazamiento");
    // Two CRLF lines, each "x,y" with 5 decimals, holding the corners shifted by the displacement.
    // For example, XMin 1000 with DX 2.5 gives 1002.50000.
    const std::string texto = N5(e.IDRefXMin + e.IDRefDX) + "," + N5(e.IDRefYMin + e.IDRefDY) + "\r\n" +
                              N5(e.IDRefXMax + e.IDRefDX) + "," + N5(e.IDRefYMax + e.IDRefDY) + "\r\n";
    if (r == vbYes) {
        // The old georeference is copied to the numbered name first; only
        // when the copy exists is the image's own one replaced.
        std::vector<std::uint8_t> viejo;
        const std::uint64_t tamaño = archivos().Tamaño(geo);
        // The old file must fit the limit and be read to its full size before the copy is written;
        // otherwise nothing is replaced.
        if (tamaño > MaximoGeo || !archivos().Lee(geo, viejo, tamaño) || viejo.size() != tamaño ||
            !EscribeArchivoSeguro(numerada, viejo)) {
            avisos().Pitido();
            return false;
        }
        avisos().Mensaje(idref + "\n\nQueda una copia del anterior Archivo.geo con nombre:\n" + numerada + "\n",
                         vbOKOnly, s.TituloAplicacion);
        if (!EscribeArchivoSeguro(geo, texto)) {
            avisos().Pitido();
            return false;
        }
        bool ok = false;
        // The image is activated again from its new ".geo", so the displacement now lives in the
        // bounds.
        ActivarIDRef(s, m, imagen, ok);
        if (!ok) avisos().Pitido();
        return ok;
    }
    // With No only the numbered file is written and the image is left unchanged. The result is
    // false either way, so the caller does not count a change.
    avisos().Mensaje(idref + "\n\nCreado el Archivo.geo con desplazamiento y nombre:\n" + numerada + "\n", vbOKOnly,
                     s.TituloAplicacion);
    if (!EscribeArchivoSeguro(numerada, texto)) avisos().Pitido();
    return false;
}

// The entries capture s and m by reference, so both must outlive the table. The actions are
// wrapped in Callado, and so is the "VsI" button.
void RegistraComandosIDRef(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    t.Registra({.Nombre = "mnuVerIDRef",
                .Padre = "mnuVer",
                .Lugar = 165,
                .Texto = "&Imagen digital de referencia...",
                .Claves = {"ImagenRef"},
                .Accion = Callado([&s, &m] { mnuVerIDRef_Click(s, m); })});
    t.Registra({.Nombre = "mnuHerramientasListasIDRef",
                .Padre = "mnuHerramientas",
                .Lugar = 35,
                .Texto = "Listas de Imágenes &Digitales de Referencia...",
                .Accion = Callado([&s, &m] { mnuHerramientasListasIDRef_Click(s, m); })});
    t.RegistraBoton("VsI", Callado([&s, &m] { ConmutarImagenRef(s, m); }));
}
