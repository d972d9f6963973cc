// Phases and operations of the graphic window: setting the operation with its
// pointer and prompt, the list of taken points, the end of input, leaving a
// tool, and the XOR zoom figure.
#include <cstdint>
#include <limits>

#include "core/base/ErrorSistema.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"
#include "platform/Lienzo.h"

// The prompt for an operation. n is the point number shown; PonerOperacion passes UltimoPunto+2,
// so an empty list at -1 reads "Punto 1". Operation 5 varies with ModoGrafico, and unknown
// operations give an empty text.
std::string MotorZorvi::TextoOperacion(std::int16_t operacion, std::int32_t n) const {
    const std::string p = std::to_string(n) + ".";
    switch (operacion) {
    case 1: return "Selección de elemento: Tome el punto.";
    case 2: return "Valor de distancia: Punto " + p;
    case 3: return "Valor de área: Punto " + p;
    case 4: return "Asignar coordenadas: Tome el punto.";
    case 5:
        switch (Estado.ModoGrafico) {
        case 1: return "Círculo: Punto " + p;
        case 2: return "Rectángulo: Punto " + p;
        case 3: return "Interpolación de puntos: Punto " + p;
        case 4: return "Paralela: Punto " + p;
        case 5: return "Paralela más Interpolación: Punto " + p;
        default: return "Línea: Punto " + p;
        }
    case 6: return "Punto: Situación.";
    case 7: return "Mover elemento: Tome el punto.";
    case 8: return "Duplicar elemento: Tome el punto.";
    case 9: return "Girar elemento: Tome el punto.";
    case 10: return "Calcular paralela del elemento: Tome el punto.";
    case 11: return "Desp./Giro/C.Esc. del A.G.Ref.: ORIGEN: Pt. " + p;
    case 12: return "Duplicar elemento gráfico del A.G.Ref.: Tome el punto Origen.";
    case 13: return "Duplicar elemento gráfico del A.G.Ref.: Tome el punto Destino.";
    case 14: return "Cortar línea: Tome el punto.";
    case 15: return "Distancia entre paralelas: Punto " + p;
    case 16: return "Mover vértice: Tome el punto.";
    case 17: return "Atributos por herencia: Tome el punto.";
    case 18: return "Cota (z) por herencia: Tome el punto.";
    case 19: return "Búsqueda por ventana: Punto " + p;
    case 20: return "Insertar línea: Punto de Corte Inicial.";
    case 21: return "Calcular ángulo: Punto " + p;
    case 22: return "Desplazamiento de la I.D.Ref.: ORIGEN: Pt. " + p;
    case 23: return "Situar la carátula: Tome el punto.";
    case 24: return "Acotación: Punto " + p;
    case 25: return "Punto de Referencia: Punto base (1).";
    case 26: return "Girar: Tome el punto 1.";
    case 27: return "Alargar\\Recortar: Pt. Extremo de línea a Alargar\\Recortar.";
    case 28: return "Interpolación de curvas: Seleccione la primera curva.";
    case 29: return "Cálculo de Referencia Catastral: Tome el punto.";
    case 30: return "Búsqueda por polígono irregular: Punto " + p;
    case 31: return "Tome el punto.";
    case 32: return "Línea: Punto " + p;
    case 33: return "Búsqueda por recinto de centroide: Tome el punto.";
    default: return {};
    }
}

void MotorZorvi::PonerOperacion(std::int16_t NuevaFase, std::int16_t NuevaOperacion, std::int16_t Puntero,
                                const std::string& Icono) {
    // Any zoom figure and rubber band are removed and zoom mode is left before the new phase takes
    // effect.
    PonerFiguraZoom(0);
    PonerGoma(0);
    ModoZoom = 0;
    std::string icono = Icono;
    const bool referenciaMarcada = DocRef && DocRef->Inicializado() && DocRef->HayMarcas();
    // A request for phase 0 becomes phase 2 when not in view mode and nothing is selected or
    // marked in the document or the reference file. The operation then comes from TipoActual: 101
    // becomes point placing (6), 201 line drawing (5) and 311 dimensioning (24), with pointer 99
    // and icon "PunteroP".
    if (NuevaFase == 0 && !ModoVisualizar && !Dat->HaySeleccion() && !Dat->HayMarcas() && !referenciaMarcada) {
        std::int16_t operacion = 0;
        switch (Estado.TipoActual) {
        case 101: case 102: case 111: case 301: case 302: case 303: operacion = 6; break;
        case 201: case 202: case 203: case 401: operacion = 5; break;
        case 311: operacion = 24; break;
        default: break;
        }
        if (operacion != 0) {
            NuevaFase = 2;
            NuevaOperacion = operacion;
            Puntero = 99;
            icono = "PunteroP";
        }
    }
    // IconoPant changes only for pointer 99; any other pointer is set with an empty icon name.
    if (Puntero == 99) IconoPant = icono;
    controles_.FijaPuntero(Puntero, Puntero == 99 ? IconoPant : std::string());
    PunteroPant = Puntero;
    // Any phase other than 1 or 2 is stored as 0.
    Fase = NuevaFase == 1 ? 1 : NuevaFase == 2 ? 2 : 0;
    // The list is emptied before the prompt, so the prompt's point number comes from the emptied
    // list.
    VaciaPuntos();
    if (Fase == 2) {
        // Operacion is replaced only in phase 2; other phases keep the previous value. The message
        // is cleared only outside view mode.
        Operacion = NuevaOperacion;
        PonMensaje(TextoOperacion(Operacion, UltimoPunto + 2));
    } else if (!ModoVisualizar) {
        PonMensaje("");
    }
    ProcesaEventos();
    ProcesaEventos();
    ActualizaEstado();
}

// ---- The point list ----

void MotorZorvi::IniciaPuntos() {
    // The list starts with 128 slots and UltimoPunto at -1 (empty). The limit of 126 keeps two
    // slots beyond it.
    Puntos.assign(128, PuntoXYZ{});
    UltimoPunto = -1;
    LimitePuntos = 126;
}

void MotorZorvi::IncPuntos() {
    // Both overflow checks come before the increment and the growth. The 130 margin keeps
    // LimitePuntos+128 and the +2 inside int32.
    if (UltimoPunto == std::numeric_limits<std::int32_t>::max()) LanzaDesbordamiento();
    ++UltimoPunto;
    // On reaching the limit the list grows by 128. At UltimoPunto 126 the limit becomes 254 and
    // the size 256. The last check still guarantees room for index UltimoPunto+1 if the limit was
    // lowered elsewhere.
    if (UltimoPunto >= LimitePuntos) {
        if (LimitePuntos > std::numeric_limits<std::int32_t>::max() - 130) LanzaDesbordamiento();
        LimitePuntos += 128;
        Puntos.resize(static_cast<std::size_t>(LimitePuntos) + 2);
    }
    if (static_cast<std::size_t>(UltimoPunto) + 2 > Puntos.size()) Puntos.resize(UltimoPunto + 2);
}

// ---- End of input ----

void MotorZorvi::FinEntrada() {
    // Zoom mode is left first. Phase 2 operations with a finishing step hand over to their
    // executor. Every other case repeats UltimoComando.
    if (ModoZoom != 0) PonerModoZoom(0);
    if (Fase == 2) {
        EjecutoresZorvi& ex = Ejecutores();
        switch (Operacion) {
        case 2: ex.FinDistancia(); return;
        case 3: ex.FinArea(); return;
        case 4: ex.FinAsignarXY(); return;
        case 5: ex.FinNuevoElemento(); return;
        case 6: ex.FinSituacion(); return;
        case 20: ex.EXInsertarLinea(true, 0, 0, true); return;
        case 24: ex.FinAcotacion(); return;
        case 30: ex.FinPoligono(); return;
        case 32: ex.FinTomarUnaLinea(); return;
        default: break;
        }
    }
    EjecutaComando(UltimoComando, true);
}

// ---- Leaving a tool ----

void MotorZorvi::EXCancela(std::int16_t Boton) {
    (void)Boton;
    // Escape works one layer at a time. An open command line closes first, then pan or drag-zoom
    // mode (1, 4) ends. Only after that are selections and marks touched.
    if (LineaActiva) {
        CerrarLineaComandos();
        ActualizaEstado();
        return;
    }
    if (ModoZoom == 1 || ModoZoom == 4) {
        PonerModoZoom(0);
        ActualizaEstado();
        return;
    }
    bool repintar = false, textoLimpiado = false;
    // A visible selection sets repintar, which skips the whole clearing block. One Escape hides
    // it, and a further one clears selections and marks.
    if (SeleccionVisible) {
        SeleccionVisible = false;
        repintar = true;
    }
    bool cargado = false;
    // Whether text is loaded is asked once. textoLimpiado makes sure TextLimpiar runs at most
    // once, however many items are cleared.
    Oyente().TextEstaCargado(cargado);
    // In phase 1 only zoom mode is left; the adjustment phase itself is kept.
    if (Fase == 1) {
        if (ModoZoom != 0) PonerModoZoom(0);
    } else {
        if (!repintar) {
            // Cancelling operation 4 first lets the listener finish coordinate assignment.
            if (Fase == 2 && Operacion == 4) Oyente().AsignarXYFinal();
            auto despues = [&] {
                Oyente().CancelaConsultaImagen();
                if (cargado && !textoLimpiado) {
                    Oyente().TextLimpiar();
                    textoLimpiado = true;
                }
                repintar = true;
            };
            if (ModoZoom == 0 && Dat->HaySeleccion()) {
                Dat->QuitaSeleccion();
                UltimoEdicion = -1;
                ActualEdicion = -1;
                despues();
            }
            const bool ref = DocRef && DocRef->Inicializado();
            if (ModoZoom == 0 && ref && DocRef->HaySeleccion()) {
                DocRef->QuitaSeleccion();
                despues();
            }
            if (ModoZoom == 0 && ref && DocRef->HayMarcas()) {
                DocRef->QuitaMarcas();
                NumeroEncontrados = 0;
                EncontradosEnAGRef = false;
                despues();
            }
            if (ModoZoom == 0 && Dat->HayMarcas()) {
                Dat->QuitaMarcas();
                NumeroEncontrados = 0;
                despues();
            }
        }
        PonMensaje("");
        // Returns to phase 0 with pointer 2, which PonerOperacion may turn into a drawing
        // operation by TipoActual.
        PonerOperacion(0, 0, 2, "");
    }
    // The layout is rearranged only when text was cleared and the form state is not 2.
    if (controles_.EstadoForma() != 2 && textoLimpiado) {
        ProcesaEventos();
        Oyente().Arrange(2);
        ProcesaEventos();
    }
    if (repintar) Refresh();
    ActualizaEstado();
}

// Unlike EXCancela, one call closes the line, hides the selection and clears every selection and
// mark. It neither calls AsignarXYFinal nor repaints. The C and M commands call it before changing
// the code.
void MotorZorvi::QuitarEdicion() {
    if (LineaActiva) CerrarLineaComandos();
    if (SeleccionVisible) SeleccionVisible = false;
    bool cargado = false;
    Oyente().TextEstaCargado(cargado);
    if (Fase != 1) {
        bool limpiado = false;
        auto despues = [&] {
            Oyente().CancelaConsultaImagen();
            if (cargado && !limpiado) {
                Oyente().TextLimpiar();
                limpiado = true;
            }
        };
        if (Dat->HaySeleccion()) {
            Dat->QuitaSeleccion();
            UltimoEdicion = -1;
            ActualEdicion = -1;
            despues();
        }
        const bool ref = DocRef && DocRef->Inicializado();
        if (ref && DocRef->HaySeleccion()) {
            DocRef->QuitaSeleccion();
            despues();
        }
        if (ref && DocRef->HayMarcas()) {
            DocRef->QuitaMarcas();
            NumeroEncontrados = 0;
            EncontradosEnAGRef = false;
            despues();
        }
        if (Dat->HayMarcas()) {
            Dat->QuitaMarcas();
            NumeroEncontrados = 0;
            despues();
        }
        PonMensaje("");
        PonerOperacion(0, 0, 2, "");
    } else if (ModoZoom != 0) {
        PonerModoZoom(0);
    }
    ActualizaEstado();
}

void MotorZorvi::AvisoSinCodigo() {
    avisos().Mensaje("Actualmente no hay ningún código correcto cargado.\nDebe cargar uno para poder dibujar.",
                     vbExclamation, Caption());
}

// ---- The XOR zoom figure ----

void MotorZorvi::PonerFiguraZoom(std::int16_t Tipo) {
    // A visible box is erased first by drawing it again in XOR. Only type 2, a box, is kept; any
    // other type means no figure.
    if (FiguraZoomVisible != 0) DibujaFiguraZoom(0, 0);
    FiguraZoom = Tipo == 2 ? 2 : 0;
}

// Each call toggles the figure. When it is visible, the stored box is redrawn to erase it and X
// and Y are ignored. Otherwise the box from the anchor to (X,Y) is stored and drawn. The current
// drawing position is restored at the end.
void MotorZorvi::DibujaFiguraZoom(double X, double Y) {
    if (CursoresOcultos) return;
    Lienzo& pic = Picture();
    const double cx = pic.ActualX(), cy = pic.ActualY();
    if (FiguraZoomVisible != 0) {
        FiguraZoomVisible = 0;
    } else if (FiguraZoom == 2) {
        FiguraX1 = AnclaZoomX, FiguraY1 = AnclaZoomY, FiguraX2 = X, FiguraY2 = Y;
        FiguraZoomVisible = 2;
    }
    if (FiguraZoom == 2) {
        double x1 = FiguraX1, y1 = FiguraY1, x2 = FiguraX2, y2 = FiguraY2;
        // In phase 1 the coordinates are picture units, drawn with a white XOR pen of width 1;
        // width and colour are then restored. Otherwise world coordinates go through CoordPicBox
        // and are drawn while a PlumaXor built from ColorElastica exists.
        if (Fase == 1) {
            const int grosor = pic.Grosor();
            const std::int32_t color = pic.ColorFrente();
            pic.FijaModoDibujo(mdXorPluma);
            pic.FijaGrosor(1);
            pic.FijaColorFrente(0xFFFFFF);
            pic.FijaRelleno(erTransparente, 0);
            pic.Caja(x1, y1, x2, y2);
            pic.FijaModoDibujo(mdCopiarPluma);
            pic.FijaGrosor(grosor);
            pic.FijaColorFrente(color);
        } else {
            const PlumaXor pluma(*this, Estado.ColorElastica);
            Graf.CoordPicBox(x1, y1);
            Graf.CoordPicBox(x2, y2);
            pic.Caja(x1, y1, x2, y2);
        }
        controles_.MuestraPicture();
    }
    pic.FijaActual(cx, cy);
}
