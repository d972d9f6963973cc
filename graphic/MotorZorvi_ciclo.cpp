// Life cycle of the graphic window: load, start on a document, layout,
// activation, keys, the double click, closing and the redraw requests.
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral_codigos.h"
#include "graphic/MotorZorvi.h"
#include "core/base/ErrorInesperado.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Imagen.h"
#include "platform/Sistema.h"

// Puts the window in its resting state: the timer is stopped, the background takes
// ColorFondoVentana, the command line is hidden with empty text and the window counts as active.
void MotorZorvi::Form_Load() {
    FijaTemporizador(false);
    Picture().FijaColorFondo(ColorFondoVentana);
    controles_.MuestraLinea(false, "");
    VentanaInactiva = false;
}

// Binds the window to the data, math and plot objects and clears any reference document, title
// block or reference image left from an earlier run. It then reads the header into DatosIni and
// sets up one of two modes. In image mode the view range is the background image's pixel range; in
// mouse mode CalculaLimites computes it. When Dat is null the header is not read and DatosIni
// keeps the values it already held.
void MotorZorvi::Inicio(clDat* cDat, clMath* cGm, clPlot* cp, const std::string& PathImag) {
    controles_.FijaPuntero(11, "");
    ProcesaEventos();
    Gm = cGm;
    Dat = cDat;
    clP = cp;
    DocRef.reset();
    DocCaratula.reset();
    IDRef.reset();
    PathImagenes = PathImag;
    if (Dat) Dat->DatosCabecera(DatosIni);
    AnGiro = DatosIni.AnguloGiro[0];
    // Any ModoAjuste other than 1, such as 0, 2 or -1, selects mouse mode 0.
    ModoImagen = DatosIni.ModoAjuste == 1 ? 1 : 0;
    FactorZoom = 1.0;
    FactorZoomAnterior = 1.0;
    // The value has a floor of 0.01: a header value of 0 or 0.005 gives 0.01, while 2.5 is kept.
    LadoMinimo = DatosIni.DatoCreacionDoble < 0.01 ? 0.01 : DatosIni.DatoCreacionDoble;
    IniciaPuntos();
    if (ModoImagen == 1) {
        PonMensaje("Cargando Imagen de Fondo en pantalla ...");
        ProcesaEventos();
        const std::string nombre = Dat ? Dat->ImagenFondo() : std::string();
        // The name comes from the file: it must name a file inside the image folder.
        const std::string ruta = RutaEnCarpeta(PathImag, nombre);
        // An empty path from RutaEnCarpeta skips the load and takes the same fallback as an image
        // that fails to load.
        PicFondo = ruta.empty() ? nullptr : cargadorImagenes().Carga(ruta);
        if (!PicFondo) {
            // On failure the data object loses any associated image, the user is told, the mode
            // drops to mouse mode and the range is computed as in that mode.
            if (Dat) Dat->FijaObjetoAsociado(nullptr);
            avisos().Mensaje("No se encontró la imagen de Fondo en pantalla.\n" + PathImag + nombre +
                                 "\nSe continúa en modo ratón.",
                             vbExclamation, Caption());
            ModoImagen = 0;
            CalculaLimites();
        } else {
            ProcesaEventos();
            // The const is cast away because PicFondo holds a const image while the data object
            // takes a non-const pointer.
            Dat->FijaObjetoAsociado(std::const_pointer_cast<::Imagen>(PicFondo));
            // Each range runs from 0 to the pixel count minus 1. An image 800 pixels wide and 600
            // high gives X from 0 to 799 and Y from 0 to 599.
            AnchoImagen = static_cast<float>(PicFondo->AnchoPixeles() - 1);
            PonerRangoX(0, AnchoImagen, false);
            AltoImagen = static_cast<float>(PicFondo->AltoPixeles() - 1);
            PonerRangoY(0, AltoImagen, false);
            NombreGeo = defGeneral::NombreArchivoGeo(ruta);
        }
    } else {
        CalculaLimites();
    }
    // Iniciada is set only after a range exists. ReDibuja, ReDibujaXY and the command gates refuse
    // to act until then.
    Iniciada = true;
    if (ModoImagen == 1) {
        NoDibujar = false;
        Refresh();
        PonMensaje("");
        controles_.FijaPuntero(PunteroPant, IconoPant);
        ProcesaEventos();
        // Bit 1 of the header flags selects the path. When it is set, CalculoAjuste(1, false) runs
        // at once and Inicializado becomes true. Otherwise IniciarAjuste(false) runs and
        // Inicializado is not set here.
        if (DatosIni.Banderas & 1) {
            Ejecutores().CalculoAjuste(1, false);
            PonerOperacion(0, 0, 2, "");
            Inicializado = true;
        } else {
            Ejecutores().IniciarAjuste(false);
        }
    } else {
        // Mouse mode has no fit step, so Inicializado is set straight away.
        controles_.FijaPuntero(PunteroPant, IconoPant);
        PonerOperacion(0, 0, 2, "");
        NoDibujar = false;
        ProcesaEventos();
        Inicializado = true;
    }
}

void MotorZorvi::Form_Resize() {
    FijaTemporizador(false);
    // When EstadoForma is 1, stopping the timer is the only effect. Otherwise the cursors are
    // hidden across two event pumps and then shown again.
    if (controles_.EstadoForma() == 1) return;
    OcultaCursores();
    ProcesaEventos();
    ProcesaEventos();
    ActivaCursores();
}

void MotorZorvi::Form_Activate() {
    // The bar takes the focus only when EstadoForma is not 1.
    if (controles_.EstadoForma() != 1) controles_.FocoBarra(true);
    VentanaInactiva = false;
}

void MotorZorvi::Form_Deactivate() {
    FijaTemporizador(false);
    VentanaInactiva = true;
}

bool MotorZorvi::Form_QueryUnload() {
    // While Permanecer is set, closing is refused with a beep.
    if (Permanecer) {
        Pitido();
        return false;
    }
    // Resets HoraMovimientoRaton and ModeloMesa to -1, empties BufferMesa, drops PuertoMesa and
    // then allows closing.
    HoraMovimientoRaton = -1;
    ModeloMesa = -1;
    CursorPorPrograma = false;
    BufferMesa.Vacia();
    PuertoMesa = nullptr;
    return true;
}

void MotorZorvi::GuardarLimites() {
    // Without an initialized Dat there is nothing to store into. Otherwise slot 0 of each DatosIni
    // limit array gets the current graphic bounds, which are then passed to FijaLimitesTrazado.
    if (!Dat || !Dat->Inicializado()) return;
    try {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        LimitesGrafico(x1, y1, x2, y2);
        DatosIni.LimiteXMin[0] = x1;
        DatosIni.LimiteYMin[0] = y1;
        DatosIni.LimiteXMax[0] = x2;
        DatosIni.LimiteYMax[0] = y2;
        Dat->FijaLimitesTrazado(DatosIni);
    } catch (const ErrorSistema&) {
    } catch (...) {
        // ErrorSistema is ignored silently; any other exception is reported through
        // AvisaErrorInesperado instead of propagating.
        AvisaErrorInesperado();
    }
}

void MotorZorvi::Form_Unload() {
    // The bounds are saved first, while Dat and the graph are still bound. After that Inicio's
    // links are dropped, Puntos is reset to two default points and UltimoPunto to -1.
    GuardarLimites();
    Iniciada = false;
    Inicializado = false;
    Puntos.assign(2, PuntoXYZ{});
    UltimoPunto = -1;
    PicFondo.reset();
    if (Dat) {
        try {
            // The image is detached from the data object before Dat is nulled, with the same error
            // handling as GuardarLimites.
            Dat->FijaObjetoAsociado(nullptr);
        } catch (const ErrorSistema&) {
        } catch (...) {
            AvisaErrorInesperado();
        }
    }
    Dat = nullptr;
    DocRef.reset();
    DocCaratula.reset();
    IDRef.reset();
    Estado.AGRefDat.reset();
    Estado.CaratulaDat.reset();
    Gm = nullptr;
    clP = nullptr;
    // The listener is told through Final only after all links are gone.
    Oyente().Final();
}

// ---- Keys ----

bool MotorZorvi::Form_KeyPress(char tecla) {
    // Enter (13) and Escape (27) are consumed here; Form_KeyDown acts on them. While the command
    // line is open, every other key is returned unhandled.
    if (tecla == 13 || tecla == 27) return true;
    if (LineaActiva) return false;
    // '>' and '<' edit the next or previous item only when an initialized Dat has a selection and
    // view-only mode is off. Otherwise they run ZoomSiguiente or ZoomAnterior.
    const bool editar = Dat && Dat->Inicializado() && Dat->HaySeleccion() && !ModoVisualizar;
    switch (tecla) {
    case '>': EncolarComando(editar ? CodigoComando::ModificarSiguiente : CodigoComando::ZoomSiguiente); return true;
    case '<': EncolarComando(editar ? CodigoComando::ModificarAnterior : CodigoComando::ZoomAnterior); return true;
    case '+': EncolarComando(CodigoComando::AumentarVista); return true;
    case '-': EncolarComando(CodigoComando::DisminuirVista); return true;
    default: break;
    }
    // Subtracting 32 turns a lower-case letter into upper case ('a', 97, becomes 'A', 65), so 'z'
    // and 'Z' both open the command line seeded with "Z". Only A, C, D, M, P, R and Z open it.
    const char letra = static_cast<char>(tecla >= 'a' && tecla <= 'z' ? tecla - 32 : tecla);
    if (std::string("ACDMPRZ").find(letra) != std::string::npos && letra != 0) {
        AbrirLineaComandos(std::string(1, letra));
        return true;
    }
    return false;
}

bool MotorZorvi::Form_KeyDown(int tecla) {
    switch (tecla) {
    case 13:
        // On an open command line, Enter becomes a Tab press. Otherwise Enter, like space, ends
        // the current input through FinEntrada.
        if (LineaActiva) sistema().PulsaTab();
        else FinEntrada();
        return true;
    case 32:
        if (LineaActiva) return false;
        FinEntrada();
        return true;
    case 27:
        if (LineaActiva) CerrarLineaComandos();
        else EncolarComando(CodigoComando::Cancela, -1);
        return true;
    case 8:
        if (LineaActiva) return false;
        // Backspace calls the executor directly and skips EncolarComando, so no gate, phase check
        // or AlEncolar call applies to it.
        Ejecutores().EXBorrarUltimo();
        return true;
    case 37:
    case 39:
        if (LineaActiva) return false;
        // The first arrow press only moves the focus to the bar and is consumed. Once the focus is
        // there, arrows are returned unhandled. Left and right pass true, up and down pass false.
        if (!controles_.FocoEnBarra(true)) {
            controles_.FocoBarra(true);
            return true;
        }
        return false;
    case 38:
    case 40:
        if (LineaActiva) return false;
        if (!controles_.FocoEnBarra(false)) {
            controles_.FocoBarra(false);
            return true;
        }
        return false;
    default: return false;
    }
}

void MotorZorvi::picPant_DblClick() {
    // The double click is ignored when ModeloMesa is 1 or more, when Permanecer is off, before
    // Inicio, or in phase 1 or 2.
    if (ModeloMesa >= 1 || !Permanecer || !Iniciada || Fase == 1 || Fase == 2) return;
    clMath g;
    // The last screen entry must fall inside 0..ScaleWidth-1 by 0..ScaleHeight-1. On a 640 by 480
    // area, x = 640 is outside and the click is dropped.
    if (!g.PuntoEnRectangulo(0, 0, ScaleWidth() - 1, ScaleHeight() - 1, UltimaEntradaX, UltimaEntradaY)) return;
    PonerOperacion(0, 0, 2, "");
    if (SeleccionVisible && ModoZoom == 0 && Fase == 0) SeleccionVisible = false;
    // Button -1 keeps this InfoElemento out of UltimoComando, so a repetition does not replay it.
    EncolarComando(CodigoComando::InfoElemento, -1, MundoEntradaX, MundoEntradaY, "");
    ProcesaEventos();
}

// ---- Redraw requests ----

void MotorZorvi::ReDibuja() {
    if (!Iniciada) return;
    // Drawing is re-enabled before Refresh, so a repaint follows even if NoDibujar was set.
    NoDibujar = false;
    Refresh();
}

void MotorZorvi::ReDibujaXY(double X, double Y, double Factor) {
    if (!Iniciada) return;
    // A Factor equal to CoordenadaIndefinida leaves the zoom alone. Any other value goes to
    // CalculaZoomCentro before CentraVista moves the view to X, Y.
    if (Factor != CoordenadaIndefinida) {
        ProcesaEventos();
        CalculaZoomCentro(Factor);
        ProcesaEventos();
    }
    NoDibujar = false;
    CentraVista(X, Y, false);
}

void MotorZorvi::LimitesVentana(double& XMin, double& YMin, double& XMax, double& YMax) const {
    // Copies the bounds that Graf currently holds; the call changes nothing.
    XMin = Graf.XMin();
    YMin = Graf.YMin();
    XMax = Graf.XMax();
    YMax = Graf.YMax();
}
