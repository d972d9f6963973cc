/*
 * Manages the digital reference image shown under the drawing: choosing, activating, removing,
 * toggling and restoring it, and editing lists of such images. Most functions follow one pattern
 * on the shared window state m.Estado: refresh it with RefrescaEstado, change fields, write it
 * back with DevuelveEstado, and record the image in the document. Image names are kept relative to
 * the image data folder and lists relative to the general data folder; a name whose full path is
 * not an existing file leaves the image inactive. A rotated drawing blocks the reference image
 * until the angle is cleared. CapasPrincipal routes the CapasReferencia interface to the restore
 * functions here.
 */
#include "mainwin/ventanas/ComandosIDRef.h"

#include <QAction>
#include <cstring>

#include "comunes/DialogosImagenRef.h"
#include "comunes/Selectores.h"
#include "core/base/CoordenadaIndefinida.h"
#include "core/base/ErrorSistema.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "mainwin/Arranque.h"
#include "mainwin/ventanas/CapasReferencia.h"
#include "mainwin/ventanas/ComandosAGRef.h"
#include "mainwin/ventanas/ComandosPrincipales.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "raster/ListaIDRef.h"

namespace {

// Toolbar indices: the main bar holds the VsI button, and the one at index 3 holds ImagenRef.
enum { tbToolBar = 0, tbToolbar4 = 3 };
constexpr const char* TituloIDRef = "Imagen Digital de Referencia";
constexpr std::int32_t ModoNormal = 0xCC0020;
constexpr std::int32_t ContextoIDRef = 0x1000002;
// A georeference larger than this is not a ".geo" worth keeping a copy of.
constexpr std::uint64_t MaximoGeo = 64u << 20;

// Clears both reference-image buttons; called whenever the image ends up inactive, and before a
// state change sets them again.
void BotonesArriba(frmVondMain& m) {
    m.Boton(tbToolbar4, "ImagenRef")->setChecked(false);
    m.Boton(tbToolBar, "VsI")->setChecked(false);
}

// An empty path is never a file, so empty names fail without touching the file system.
bool EsArchivo(const std::string& ruta) { return !ruta.empty() && archivos().Estado(ruta).EsArchivo(); }

// Folders lose their trailing separator before paths are joined with them or made relative to
// them.
std::string CarpetaImagenes(const frmVondMain& m) { return defGeneral::QuitaBarraFinal(m.Rutas.PathDatImag); }
std::string CarpetaGeneral(const frmVondMain& m) { return defGeneral::QuitaBarraFinal(m.Rutas.PathDatGen); }

// The image of a name relative to the image folder ("" when it leads out).
std::string RutaImagen(const frmVondMain& m, const std::string& nombre) {
    return RutaEnCarpeta(CarpetaImagenes(m), defGeneral::QuitaBlancos(nombre));
}

// The document's list, as a full path, when that file exists.
std::string ListaDocumento(const frmVondMain& m) {
    if (!m.HayArchivo()) return {};
    const std::string nombre = m.Dat->ListaImagenesIDRef();
    if (nombre.empty()) return {};
    const std::string ruta = RutaEnCarpeta(CarpetaGeneral(m), nombre);
    return EsArchivo(ruta) ? ruta : std::string();
}

// A list returned by a dialog becomes the document's when it is a file
// under the general data folder (by its path's parts).
void GuardaListaDocumento(frmVondMain& m, const std::string& lista) {
    if (!m.HayArchivo() || !EsArchivo(lista)) return;
    const std::string relativa = NombreEnCarpeta(CarpetaGeneral(m), lista);
    if (!relativa.empty()) m.Dat->FijaListaImagenesIDRef(relativa);
}

// Rebuilds the text window with the document's info, or leaves it empty when no file is open.
void RefrescaTexto(frmVondMain& m) {
    m.TextLimpiar();
    m.TextFont("", 0, false);
    if (m.HayArchivo()) m.TextAñadir(m.Dat->Info());
}

void SinImagenEnArchivo(frmVondMain& m) {
    // Clears the image record in the document: mode 0, empty name and undefined offsets.
    if (m.HayArchivo()) m.Dat->FijaImagenReferencia(0, "", CoordenadaIndefinida, CoordenadaIndefinida);
}

// Reads the ".geo" of the image into the record; false (after its warning) when it cannot.
bool LeeGeoImagen(frmVondMain& m, const std::string& ruta) {
    // The four limits are written only after AvisoGeoIDRef reports no problem, so a failed read
    // leaves the previous limits in m.Estado.
    double x1, y1, x2, y2;
    const std::string aviso = AvisoGeoIDRef(ruta, x1, y1, x2, y2);
    if (!aviso.empty()) {
        avisos().Mensaje(aviso, vbExclamation, TituloIDRef);
        return false;
    }
    m.Estado.IDRefXMin = x1, m.Estado.IDRefYMin = y1, m.Estado.IDRefXMax = x2, m.Estado.IDRefYMax = y2;
    return true;
}

// A bitwise comparison matches the exact stored pattern of CoordenadaIndefinida. That also works
// for values that == cannot match, such as a NaN.
bool Indefinida(double v) {
    const double i = CoordenadaIndefinida;
    return std::memcmp(&v, &i, sizeof v) == 0;
}

// The reference layers brought back when a file opens.
class CapasPrincipal : public CapasReferencia {
public:
    // Holds a reference to the main window, so an instance must not outlive that window.
    explicit CapasPrincipal(frmVondMain* m) : m_(*m) {}
    // The leading :: selects the free functions of the same name instead of recursing into these
    // overrides.
    void RestaurarIDRef(std::int32_t modo, const std::string& ruta, double dx, double dy) override {
        ::RestaurarIDRef(m_, modo, ruta, dx, dy);
    }
    void AbrirAGRef(const std::string& ruta, std::int32_t numero, bool& encontrado) override {
        ::AbrirAGRef(m_, ruta, numero, encontrado);
    }

private:
    frmVondMain& m_;
};

}  // namespace

bool ReglaGiro(frmVondMain& m) {
    if (!m.HayArchivo() || !m.Gm) return true;
    const double a = m.Gm->NormalizaAngulo(m.Dat->AnguloGiro());
    if (a < 0.005 || a > m.Gm->DosPi() - 0.005) return true;
    const std::string d = defGeneral::FormatoNumero(m.Gm->RadAGrados(a), 1, 2);
    const std::string inicio = "Angulo de Giro actual: " + d + " grados.\nNo es posible la imagen digital de referencia mientras ";
    if (m.Dat->BloqueoGeorreferencia() == 1) {
        avisos().Mensaje(inicio + "hay ángulo de giro distinto de 0 e imagen de Fondo en pantalla.", vbInformation,
                         TituloIDRef);
        return false;
    }
    if (avisos().Mensaje(inicio + "hay ángulo de giro distinto de 0.\n\n¿Desea anular el ángulo de giro?",
                         vbQuestion + vbYesNo, TituloIDRef) != vbYes)
        return false;
    m.Dat->FijaAnguloGiro(0);
    if (m.fGraf) m.fGraf->Motor().CambiarAnGiro(0);
    return true;
}

// Activates an image given by full path, or asks for one when the path is not a file under the
// image folder. Any offset is dropped first, and ok reports whether the image ended up active.
void ActivarIDRef(frmVondMain& m, const std::string& ruta, bool& ok) {
    ok = false;
    RefrescaEstado(m);
    m.Estado.IDRefActiva = false;
    BotonesArriba(m);
    m.Estado.IDRefDesplazada = false;
    m.Estado.IDRefDX = m.Estado.IDRefDY = CoordenadaIndefinida;
    DevuelveEstado(m);
    // A path outside the image folder gives an empty relative name and falls through to the
    // selector.
    const std::string relativo = EsArchivo(ruta) ? NombreEnCarpeta(CarpetaImagenes(m), ruta) : std::string();
    if (!relativo.empty()) {
        m.Estado.IDRefArchivo = relativo;
    } else {
        std::unique_ptr<SelectorImagen> s = Ventanas::Crea(Ventanas::frmAbrirImag);
        std::string elegida;
        // Without a selector, the chosen name stays empty and the image ends up inactive.
        if (s) Paso([&] { elegida = s->Elige(m.Estado.IDRefArchivo, m.TextoFamilia, m.Rutas.PathDatImag, false, &m); });
        m.Estado.IDRefArchivo = defGeneral::QuitaBlancos(elegida);
    }
    m.Estado.CarpetaIDRef = m.Rutas.PathDatImag;
    const std::string imagen = RutaImagen(m, m.Estado.IDRefArchivo);
    // The image is active only when the file exists and its .geo reads; the && keeps LeeGeoImagen
    // from running for a missing file.
    m.Estado.IDRefActiva = EsArchivo(imagen) && LeeGeoImagen(m, imagen);
    // An inactive result clears the document record; IDRefCargada is set only on success.
    if (!m.Estado.IDRefActiva)
        SinImagenEnArchivo(m);
    else
        m.Estado.IDRefCargada = true;
    {
        RelojArena reloj;
        if (m.HayArchivo()) m.Dat->MarcaModificado();
        DevuelveEstado(m);
        RefrescaEstado(m);
        RefrescaTexto(m);
    }
    if (m.HayArchivo()) m.Dat->MarcaModificado();
    ok = m.Estado.IDRefActiva;
}

// Turns the image off and drops its offset, clearing the document record. IDRefArchivo and
// IDRefCargada keep their values.
void QuitarIDRef(frmVondMain& m) {
    BotonesArriba(m);
    RefrescaEstado(m);
    m.Estado.IDRefDX = m.Estado.IDRefDY = CoordenadaIndefinida;
    m.Estado.IDRefActiva = false;
    m.Estado.IDRefDesplazada = false;
    DevuelveEstado(m);
    SinImagenEnArchivo(m);
    RefrescaTexto(m);
    m.ActualizarModos();
}

// Restores the image saved in a document being opened. It starts from an inactive, loaded,
// unshifted state in normal mode, and each early return writes that state back.
void RestaurarIDRef(frmVondMain& m, std::int32_t modo, const std::string& nombre, double dx, double dy) {
    RefrescaEstado(m);
    m.Estado.IDRefActiva = false;
    m.Estado.IDRefCargada = true;
    m.Estado.IDRefDesplazada = false;
    m.Estado.IDRefDX = m.Estado.IDRefDY = CoordenadaIndefinida;
    m.Estado.IDRefModoVis = ModoNormal;
    BotonesArriba(m);
    if (!ReglaGiro(m)) {
        DevuelveEstado(m);
        return;
    }
    const std::string imagen = RutaImagen(m, nombre);
    if (!EsArchivo(imagen)) {
        // When the name leads outside the image folder, RutaImagen is empty, so the message joins
        // folder and name directly instead.
        avisos().Mensaje("No se encontró la imagen digital de referencia:\n" +
                             (imagen.empty() ? m.Rutas.PathDatImag + nombre : imagen),
                         vbExclamation, TituloIDRef);
        DevuelveEstado(m);
        return;
    }
    m.Estado.IDRefActiva = true;
    m.Estado.IDRefModoVis = modo;
    m.Estado.IDRefArchivo = defGeneral::QuitaBlancos(nombre);
    m.Estado.CarpetaIDRef = m.Rutas.PathDatImag;
    // The offset is kept only when both stored values are defined.
    if (!Indefinida(dx) && !Indefinida(dy)) {
        m.Estado.IDRefDesplazada = true;
        m.Estado.IDRefDX = dx;
        m.Estado.IDRefDY = dy;
    }
    // A georeference that cannot be read keeps the name and offset but leaves the image inactive.
    if (!LeeGeoImagen(m, imagen)) m.Estado.IDRefActiva = false;
    DevuelveEstado(m);
    RefrescaEstado(m);
    m.ActualizarModos();
}

// Validates, shows the reference dialog with drawing suspended, applies the returned visibility
// and mode to an active image, then runs the chosen action.
void mnuVerIDRef_Click(frmVondMain& m) {
    if (!m.HayArchivo() || !m.fGraf) {
        BotonesArriba(m);
        avisos().Pitido();
        return;
    }
    // A refused rotation also removes any active image.
    if (!ReglaGiro(m)) {
        QuitarIDRef(m);
        m.fGraf->Motor().ReDibuja();
        return;
    }
    for (int i = 0; i < 3; ++i) m.mnuInfoAnular_Click();
    RefrescaEstado(m);
    // A stored name whose file no longer exists is switched off before the dialog is filled.
    if (!EsArchivo(RutaImagen(m, m.Estado.IDRefArchivo))) {
        m.Estado.IDRefActiva = false;
        BotonesArriba(m);
        DevuelveEstado(m);
    }
    m.EBarMensaje(TituloIDRef);
    m.ActualizarModos();
    const bool activa = m.Estado.IDRefActiva;
    const std::string lista = ListaDocumento(m);
    bool cancelado = true, visible = true;
    std::int16_t accion = 0;
    std::int32_t modo = ModoNormal;
    std::string listaDevuelta;
    m.fGraf->Motor().valNoDibujar(true);
    if (std::unique_ptr<DialogoIDRef> d = Ventanas::Crea(Ventanas::frmIDRef, &m)) {
        d->valCopyRight(m.TextoFamilia);
        // When inactive, the dialog gets an empty path, loaded true and the normal mode.
        d->PonerDatos(ContextoIDRef, activa ? m.Rutas.PathDatImag + m.Estado.IDRefArchivo : std::string(),
                      m.ModoVisualizacion ? 1 : 0, activa && m.Estado.IDRefDesplazada,
                      activa ? m.Estado.IDRefCargada : true, activa ? m.Estado.IDRefModoVis : ModoNormal, lista);
        d->Muestra();
        d->LeerDatos(cancelado, accion, visible, modo, listaDevuelta);
    } else {
        avisos().Pitido();
    }
    m.EBarMensaje("");
    if (m.fGraf) m.fGraf->Motor().valNoDibujar(false);
    // Cancelling, or losing the graphics window, applies nothing the dialog returned, including
    // the list.
    if (cancelado || !m.fGraf) {
        m.ActualizarModos();
        if (m.fGraf) m.fGraf->Motor().ReDibuja();
        return;
    }
    // A list chosen in the dialog is stored even when the action does not use it.
    GuardaListaDocumento(m, listaDevuelta);
    if (m.Estado.IDRefActiva) {
        m.Estado.IDRefCargada = visible;
        m.Estado.IDRefModoVis = modo;
        DevuelveEstado(m);
    }
    bool cambio = false, ok = false;
    // Activates a name relative to the image folder, beeping on a blank name, a missing file or a
    // failed activation. cuenta decides whether success counts as a change, which selects
    // Panoramica instead of a plain redraw at the end.
    auto activaNombre = [&](const std::string& nombre, bool cuenta) {
        const std::string ruta = RutaImagen(m, nombre);
        if (defGeneral::QuitaBlancos(nombre).empty() || !EsArchivo(ruta)) {
            avisos().Pitido();
            return;
        }
        ActivarIDRef(m, ruta, ok);
        if (!ok) avisos().Pitido();
        else if (cuenta) cambio = true;
    };
    // Action codes: 1 remove, 2 choose a file, 3 the path stored in the settings under IDRef, 11
    // and 12 engine image transforms, 14 shifted .geo, 32 and 34 list editor (34 also activates
    // the returned image), 35 the list image for the current view.
    switch (accion) {
        case 1:
            QuitarIDRef(m);
            cambio = true;
            break;
        case 2:
            ActivarIDRef(m, "", ok);
            if (ok) cambio = true;
            else avisos().Pitido();
            break;
        case 3: {
            const std::string ruta = ajustes().Lee(AplicacionAjustes, SeccionPrograma, "IDRef", "");
            if (EsArchivo(ruta)) {
                ActivarIDRef(m, ruta, ok);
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
            if (m.fGraf) {
                if (accion == 11) m.fGraf->Motor().TransfImagenQuitar();
                else m.fGraf->Motor().TransfImagenRef();
            }
            // Actions 11 and 12 return here, skipping the status reset and the final redraw below.
            return;
        case 14:
            Y();
            Y();
            cambio = CrearGeoDesplazado(m);
            break;
        case 32: {
            std::string imagen;
            double x0 = 0, y0 = 0;
            DialogoListasIDRef(m, false, listaDevuelta, imagen, x0, y0);
            break;
        }
        case 34: {
            std::string imagen;
            double x0 = 0, y0 = 0;
            DialogoListasIDRef(m, true, listaDevuelta, imagen, x0, y0);
            activaNombre(imagen, true);
            break;
        }
        case 35:
            if (EsArchivo(listaDevuelta))
                activaNombre(ImagenZoomActual(m, listaDevuelta), false);
            else
                avisos().Pitido();
            break;
        default:
            break;
    }
    m.EBarMensajeDefecto();
    m.ActualizarModos();
    if (!m.fGraf) return;
    // A changed image gets Panoramica on the engine; everything else gets a plain redraw.
    if (cambio)
        m.fGraf->Motor().Panoramica();
    else
        m.fGraf->Motor().ReDibuja();
}

// Opens the list editor one at a time: its menu entry is disabled for the duration, and a call
// while it is disabled returns at once, leaving imagen, x0 and y0 untouched.
void DialogoListasIDRef(frmVondMain& m, bool directo, const std::string& lista, std::string& imagen, double& x0,
                        double& y0) {
    QAction* entrada = m.Entrada("mnuHerramientasListasIDRef");
    if (!entrada->isEnabled()) return;
    entrada->setEnabled(false);
    m.mnuInfoAnular_Click();
    m.mnuInfoAnular_Click();
    m.EBarMensaje("Listas de Imágenes Digitales de Referencia");
    Y();
    Y();
    std::string devuelta;
    if (std::unique_ptr<EditorListasIDRef> d = Ventanas::Crea(Ventanas::frmListIDRef, &m)) {
        Paso([&] {
            d->valCopyRight(m.TextoFamilia);
            d->valPathDatImag(m.Rutas.PathDatImag);
            d->valArchivoLIR(lista);
            d->valDirecto(directo);
            d->Muestra();
            Y();
            Y();
            // Results are trimmed of blanks. If the dialog cannot be created, they keep the
            // caller's values, and the empty list is then not stored.
            devuelta = defGeneral::QuitaBlancos(d->valArchivoLIR());
            imagen = defGeneral::QuitaBlancos(d->valImagenLIR());
            x0 = d->valX0();
            y0 = d->valY0();
        });
    } else {
        avisos().Pitido();
    }
    GuardaListaDocumento(m, devuelta);
    entrada->setEnabled(true);
    m.EBarMensajeDefecto();
}

void mnuHerramientasListasIDRef_Click(frmVondMain& m) {
    std::string imagen;
    double x0 = 0, y0 = 0;
    // Opens the editor in non-direct mode, preselecting the document's current list if any.
    DialogoListasIDRef(m, false, ListaDocumento(m), imagen, x0, y0);
}

// Picks from a list file the image for the centre of the current view. It returns an empty name,
// often after a message, when the file is missing, is not a list, cannot be read or is empty, when
// no image fits, or when there is no graphics window.
std::string ImagenZoomActual(frmVondMain& m, const std::string& lista) {
    if (!EsArchivo(lista)) return {};
    if (!IdentificaLIR(lista)) {
        avisos().Mensaje(lista + " no es Lista de Imágenes Digitales de Referencia", vbOKOnly, m.TituloAplicacion);
        return {};
    }
    ListaImagenesRef l;
    try {
        l.Lee(lista);
    } catch (const ErrorSistema&) {
        return {};  // counts that do not fit the file: no image, as any other error here
    }
    if (l.UltimoRegistro < 0) {
        avisos().Mensaje(lista + " no tiene imágenes", vbOKOnly, m.TituloAplicacion);
        return {};
    }
    if (!m.fGraf) return {};
    double x1, y1, x2, y2;
    m.fGraf->Motor().LimitesVentana(x1, y1, x2, y2);
    // The view centre is the midpoint of the window limits. For example, (100,200)–(300,600) asks
    // for the image at (200,400).
    const std::int32_t i = ImagenParaVista(l, m.Rutas.PathDatImag, (x1 + x2) * 0.5, (y1 + y2) * 0.5);
    if (i < 0) {
        avisos().Mensaje(lista + " no se encontró una imagen válida", vbOKOnly, m.TituloAplicacion);
        return {};
    }
    return l.Lista[static_cast<std::size_t>(i)].Nombre();
}

// Toggles whether the active reference image is loaded for display, tied to the VsI button; a
// missing image file deactivates the image instead.
void ConmutarImagenRef(frmVondMain& m) {
    if (!m.HayArchivo() || !m.fGraf) {
        BotonesArriba(m);
        avisos().Pitido();
        return;
    }
    RefrescaEstado(m);
    if (!m.Estado.IDRefActiva) {
        m.Boton(tbToolBar, "VsI")->setChecked(false);
        avisos().Pitido();
        return;
    }
    if (!EsArchivo(RutaImagen(m, m.Estado.IDRefArchivo))) {
        m.Estado.IDRefActiva = false;
        BotonesArriba(m);
        DevuelveEstado(m);
        avisos().Pitido();
        return;
    }
    // After the flip, the state is refreshed, and the button follows the value read back rather
    // than the local flip.
    m.Estado.IDRefCargada = !m.Estado.IDRefCargada;
    DevuelveEstado(m);
    RefrescaEstado(m);
    m.Boton(tbToolBar, "VsI")->setChecked(m.Estado.IDRefCargada);
    Y();
    Y();
    m.fGraf->Motor().ReDibuja();
}

// Writes a .geo with the current offset applied. With No, only a new numbered file gets the
// shifted text. With Yes, the numbered file gets the old contents and the image's own .geo gets
// the shifted text. It returns true only when that .geo was replaced and the image re-activated.
bool CrearGeoDesplazado(frmVondMain& m) {
    if (!m.fGraf) {
        avisos().Pitido();
        return false;
    }
    RefrescaEstado(m);
    const EstadoVentana& e = m.Estado;
    if (!e.IDRefActiva) {
        avisos().Pitido();
        return false;
    }
    if (!e.IDRefDesplazada) {
        avisos().Mensaje("\nNo hay desplazamiento para la Imagen Digital de Referencia.", vbOKOnly, m.TituloAplicacion);
        return false;
    }
    const std::string imagen = RutaImagen(m, e.IDRefArchivo);
    if (!EsArchivo(imagen)) {
        avisos().Pitido();
        return false;
    }
    const std::string geo = defGeneral::NombreArchivoGeo(imagen, ".GEO");
    if (!EsArchivo(geo)) {
        avisos().Pitido();
        return false;
    }
    // The numbered name sits beside the .geo, trying 2 upward; for example, /img/foto.GEO gives
    // /img/foto_2.GEO, or foto_3.GEO if that exists. With no slash, npos + 1 wraps to 0, so the
    // folder is empty and the base is the whole stem.
    const auto barra = geo.rfind('/');
    const std::string carpeta = geo.substr(0, barra + 1);
    const std::string base = geo.substr(barra + 1, geo.rfind('.') - barra - 1);
    std::string numerada;
    for (int n = 2;; ++n) {
        numerada = carpeta + base + "_" + std::to_string(n) + ".GEO";
        if (!archivos().Estado(numerada, false).Existe()) break;
    }
    const std::string nombreNumerada = numerada.substr(barra + 1);
    auto N3 = [](double v) { return defGeneral::FormatoNumero(v, 1, 3); };
    auto N5 = [](double v) { return defGeneral::FormatoNumero(v, 1, 5); };
    const std::string idref = "I.D.Ref.: " + m.Rutas.PathDatImag + e.IDRefArchivo;
    const int r = avisos().Mensaje(
        "XMin : " + N3(e.IDRefXMin) + " YMin : " + N3(e.IDRefYMin) + "\nXMax : " + N3(e.IDRefXMax) +
            " YMax : " + N3(e.IDRefYMax) + "\nXDesp : " + N3(e.IDRefDX) + " YDesp : " + N3(e.IDRefDY) + "\n" +
            idref + "\n\n\n¿ Desea que el nuevo Archivo.geo con desplazamiento permanezca para esta imagen ?\n\n"
                    "Si: el nuevo Archivo.geo de la imagen es el desplazado.\nNo: sólo se crea el archivo " +
            nombreNumerada + "\n",
        vbQuestion + vbYesNo, "Crear Archivo.geo con Desplazamiento");
    // Each corner is shifted by the offset, for example XMin 1000 with XDesp 2.5 becomes 1002.5;
    // lines end in CRLF.
    const std::string texto = N5(e.IDRefXMin + e.IDRefDX) + "," + N5(e.IDRefYMin + e.IDRefDY) + "\r\n" +
                              N5(e.IDRefXMax + e.IDRefDX) + "," + N5(e.IDRefYMax + e.IDRefDY) + "\r\n";
    if (r == vbYes) {
        // The old georeference is copied to the numbered name first; only
        // when the copy exists is the image's own one replaced.
        std::vector<std::uint8_t> viejo;
        const std::uint64_t tamaño = archivos().Estado(geo).tamaño;
        // The old contents are read whole and written to the numbered name. A size above
        // MaximoGeo, a short read or a failed write stops before the image's .geo is touched.
        if (tamaño > MaximoGeo || !archivos().Lee(geo, viejo, tamaño) || viejo.size() != tamaño ||
            !EscribeArchivoSeguro(numerada, viejo)) {
            avisos().Pitido();
            return false;
        }
        avisos().Mensaje(idref + "\n\nQueda una copia del anterior Archivo.geo con nombre:\n" + numerada + "\n",
                         vbOKOnly, m.TituloAplicacion);
        if (!EscribeArchivoSeguro(geo, texto)) {
            avisos().Pitido();
            return false;
        }
        bool ok = false;
        ActivarIDRef(m, imagen, ok);
        if (!ok) avisos().Pitido();
        return ok;
    }
    avisos().Mensaje(idref + "\n\nCreado el Archivo.geo con desplazamiento y nombre:\n" + numerada + "\n", vbOKOnly,
                     m.TituloAplicacion);
    // The numbered-only path returns false, so the caller counts no change.
    if (!EscribeArchivoSeguro(numerada, texto)) avisos().Pitido();
    return false;
}

// Registers a factory that builds CapasPrincipal for the CapasRef key, bound to the given main
// window.
void RegistraCapasReferencia() {
    Ventanas::Registra(Ventanas::CapasRef, [](frmVondMain* m) { return std::make_unique<CapasPrincipal>(m); });
}

// Adds the View entry at 165 with the ImagenRef key, the list editor under Herramientas at 35, and
// the VsI toolbar action, each wrapped by Callado.
void RegistraComandosIDRef(TablaComandos& t, frmVondMain& m) {
    t.Registra({.Nombre = "mnuVerIDRef",
                .Padre = "mnuVer",
                .Lugar = 165,
                .Texto = "&Imagen digital de referencia...",
                .Claves = {"ImagenRef"},
                .Accion = Callado([&m] { mnuVerIDRef_Click(m); })});
    t.Registra({.Nombre = "mnuHerramientasListasIDRef",
                .Padre = "mnuHerramientas",
                .Lugar = 35,
                .Texto = "Listas de Imágenes &Digitales de Referencia...",
                .Accion = Callado([&m] { mnuHerramientasListasIDRef_Click(m); })});
    t.RegistraBoton("VsI", Callado([&m] { ConmutarImagenRef(m); }));
}
