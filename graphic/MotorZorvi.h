#pragma once
// The graphic window's engine: everything frmZorvi keeps and does apart from
// its Qt controls. It holds the drawing state, the view (scroll positions,
// zoom factor, rotation), redraws the picture, runs the commands of the main
// window through one dispatcher, turns mouse, tablet and typed positions into
// points for the operation in progress, snaps, draws the rubber bands and
// writes the status line. It reaches its window through ControlesZorvi and
// the main window only through the events of OyenteZorvi.
//
// The procedures of the editing and drawing tools (EjecutoresZorvi) share the
// window's state, so the fields below are public, as a window's own
// variables are to its procedures.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/CoordenadaIndefinida.h"
#include "core/base/RegistrosMesa.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/estado/ComandoGraf.h"
#include "core/estado/EstadoVentana.h"
#include "core/geometria/clMath.h"
#include "core/plumas/clGraf.h"
#include "graphic/ControlesZorvi.h"
#include "graphic/EjecutoresZorvi.h"
#include "core/dibujo/ImagenRefVentana.h"
#include "graphic/OyenteZorvi.h"
#include "platform/Imagen.h"

class clPlot;
class PuertoSerie;

// The plane mapping X' = (X − x0)·a + tx + (Y − y0)·b, Y' = (X − x0)·c + ty + (Y − y0)·d.
struct CoefTransformacion {
    double tx = 0, ty = 0, x0 = 0, y0 = 0, a = 1, b = 0, c = 0, d = 1;
    void Aplica(double x, double y, double& X, double& Y) const {
        const double u = x - x0, v = y - y0;
        X = u * a + tx + v * b;
        Y = u * c + ty + v * d;
    }
};

class MotorZorvi {
public:
    // Form_Initialize: every variable at its starting value.
    explicit MotorZorvi(ControlesZorvi& controles);
    ~MotorZorvi();
    MotorZorvi(const MotorZorvi&) = delete;
    MotorZorvi& operator=(const MotorZorvi&) = delete;

    void FijaOyente(OyenteZorvi* oyente) { oyente_ = oyente ? oyente : &sinOyente_; }
    OyenteZorvi& Oyente() { return *oyente_; }
    void FijaEjecutores(EjecutoresZorvi* e) { ejecutores_ = e ? e : &sinEjecutores_; }
    EjecutoresZorvi& Ejecutores() { return *ejecutores_; }
    ControlesZorvi& Controles() { return controles_; }

    // ---- Drawing state and properties ----
    void valEstado(const EstadoVentana& estado);
    EstadoVentana valEstado() const { return Estado; }
    void valCopyRight(const std::string& texto) { TextoFamilia = texto; }
    void valPermanecer(bool v) { Permanecer = v; }
    bool valPermanecer() const { return Permanecer; }
    void valNoDibujar(bool v) { NoDibujar = v; }
    bool valNoDibujar() const { return NoDibujar; }
    void valDibujarFondo(bool v) { DibujarFondo = v; }
    bool valDibujarFondo() const { return DibujarFondo; }
    void valDibujarNorte(bool v) { DibujarNorte = v; }
    bool valDibujarNorte() const { return DibujarNorte; }
    void valDibujarVertices(bool v) { DibujarVertices = v; }
    void valDibujarExtremos(bool v);
    bool valDibujarExtremos();
    // Accepts SRCAND, MERGEPAINT and SRCCOPY; any other value is refused and
    // the mode in force is written back into the argument.
    void valModoVisFondo(std::int32_t& modo);
    std::int32_t valModoVisFondo() const { return ModoVisFondo; }
    void valUltimaRefCat(const std::string& v) { UltimaRefCat = v; }
    const std::string& valUltimaRefCat() const { return UltimaRefCat; }
    void valModoVisualizar(bool v);
    bool valModoVisualizar() const { return ModoVisualizar; }
    bool valInicializado() const { return Inicializado; }
    void valColorFondo(std::int32_t c) { ColorFondoVentana = c; }
    std::int32_t valColorFondo() const { return ColorFondoVentana; }

    // ---- Life cycle ----
    void Form_Load();
    // Binds the opened document, the geometry and the paper pen; PathImag is
    // the image folder with its trailing separator.
    void Inicio(clDat* cDat, clMath* cGm, clPlot* cp, const std::string& PathImag);
    void Form_Resize();
    void Form_Activate();
    void Form_Deactivate();
    // False when the window refuses to close (it beeps).
    bool Form_QueryUnload();
    void Form_Unload();
    // Stores the document's extents as its drawing limits (done before the
    // document is saved on close, so that the save keeps them).
    void GuardarLimites();
    // Keys; each returns true when the key was used (swallowed).
    bool Form_KeyPress(char tecla);
    bool Form_KeyDown(int tecla);
    void picPant_DblClick();
    // The tablet's serial port (or none), with the tablet model in its tag.
    void valMSComm(PuertoSerie* nuevoComm);

    // ---- Redraw requests and public members that are not commands ----
    void ReDibuja();
    void ReDibujaXY(double X, double Y, double Factor);
    // Returns the limits of the visible window.
    void LimitesVentana(double& XMin, double& YMin, double& XMax, double& YMax) const;

    // ---- View (scroll bars, limits, corners) ----
    void PonerRangoX(double a, double b, bool invertido);
    void PonerRangoY(double a, double b, bool invertido);
    double LeerCentroX() const;
    double LeerCentroY() const;
    void PonerCentroX(double x);
    void PonerCentroY(double y);
    void CalculaLimites();
    // True when the limits are the document's own (it holds elements).
    bool LimitesGrafico(double& xMin, double& yMin, double& xMax, double& yMax);
    // Scroll events of the window.
    void HsbPant_Change(int valor);
    void VsbPant_Change(int valor);
    int ValorH() const { return valorH_; }
    int ValorV() const { return valorV_; }
    // Picture repaint: the Paint event, run at once.
    void Refresh();
    void picPant_Paint();

    // ---- Commands (public members) ----
    void Ajuste();
    void AumentarVista();
    void DisminuirVista();
    void Encuadre();
    void Panoramica();
    void TamañoReal();
    void ZoomLimites();
    void ZoomCentro(double Factor);
    void ZoomVentana();
    void ZoomArrastre();
    void ZoomAnterior();
    void ZoomSiguiente();
    void Seleccionar(bool Todo);
    void Copiar();
    void GuardarSelBM(const std::string& Archivo, std::int16_t Tipo);
    void Imprimir();
    void InfoElemento();
    void InfoSiguienteElemento();
    void EdVentana();
    void EdTodo();
    void EdInvertir();
    void Buscar(const std::string& Valor, std::int16_t Lugar);
    void BuscarSiguiente();
    void Cancela();
    void Distancia();
    void CargaPuntoRef(std::int16_t PuntoRef);
    void CerrarLinea();
    void BorrarUltimo();
    void Area();
    void TransfRef();
    void TransfQuitar();
    void TransfDuplicar();
    void SituarCaratula();
    void TransfImagenRef();
    void TransfImagenQuitar();
    void AsignarXY();
    void CambiarAnGiro(double AnGiro);
    void AnchoParalela();
    void CalcularAngulo();
    void CambiarCodigo(const std::string& Codigo);
    void ModificarCodigo();
    void CambiarAtributos();
    void ModificarAtributos();
    void AtributosHerencia();
    void AtributosZHerencia();
    void Eliminar();
    void DesHacer();
    void ReHacer();
    void ModificarSiguiente();
    void ModificarAnterior();
    void ModificarVerticeBorrar();
    void ModificarVerticeMover();
    void ModificarMover();
    void ModificarDireccion();
    void ModificarDuplicar(bool Simetria);
    void ModificarAlisar();
    void ModificarIntersectar();
    void ModificarVerExtremos();
    void ModificarUnificar();
    void ModificarCerrar();
    void ModificarGirar();
    void ModificarParalela();
    void CortarLinea();
    void InsertarLinea();
    void UnirLineas();
    void InterpolCurvas();
    void CalcRefCat(std::int32_t Escala, std::int16_t Huso, bool EsDiseminado);
    void TomarUnPunto();
    void ZoomInicial();
    void EdPoligono();
    void TomarUnaLinea();
    void EdCentroide();
    void EdGuardarSeleccion();
    void EdRecuperarSeleccion();
    void ModificarRecalcular();
    // Places the title block's axis frame with its lower-left corner on
    // (X, Y), at the drawing's scale; a frame of no width (or a title block
    // of no scale) leaves it untransformed with a message.
    void CalculaCaratula(double X, double Y);

    // ---- Dispatch ----
    void EncolarComando(CodigoComando Codigo, std::int16_t Boton = 0, double X = CoordenadaIndefinida,
                        double Y = CoordenadaIndefinida, const std::string& Texto = "");
    bool ValidarComando(CodigoComando Codigo) const;
    // Sees every command handed to EncolarComando (the tests of the callers).
    std::function<void(const ComandoGraf&)> AlEncolar;
    void EjecutaComando(const ComandoGraf& Comando, bool Repeticion);

    // ---- Operations and end of input ----
    // Sets phase, operation, pointer and prompt; with phase 0 it may choose
    // the default operation of the current code: Fase, Operacion and
    // PunteroPant then tell what was set.
    void PonerOperacion(std::int16_t NuevaFase, std::int16_t NuevaOperacion, std::int16_t Puntero = 2,
                        const std::string& Icono = "");
    void IniciaPuntos();
    void IncPuntos();
    void VaciaPuntos() { UltimoPunto = -1; }
    void FinEntrada();
    void EXCancela(std::int16_t Boton);
    void QuitarEdicion();
    void AvisoSinCodigo();
    void PonerFiguraZoom(std::int16_t Tipo);
    void DibujaFiguraZoom(double X, double Y);
    // Prompt of an operation with n the number of the next point.
    std::string TextoOperacion(std::int16_t operacion, std::int32_t n) const;

    // ---- Zoom modes ----
    void PonerModoZoom(std::int16_t modo);
    void CalculaZoomCentro(double z);
    void CentraVista(double x, double y, bool sinCalculo = false);
    void GuardarVista();
    void EXAumentarVista();
    void EXDisminuirVista();
    void EXEncuadre() { PonerModoZoom(1); }
    void EXPanoramica();
    void EXTamañoReal();
    void EXZoomVentana() { PonerModoZoom(3); }
    void EXZoomLimites();
    void EXZoomArrastre() { PonerModoZoom(4); }
    void EXZoomAnterior();
    void EXZoomSiguiente();
    void EXZoomCentro(double z);
    void EXSeleccionar(bool Todo);
    void EXCopiar();
    // The selection rectangle cut to the picture, ordered and rounded; the
    // picture drawn again without the rectangle's frame, the rectangle put
    // on the clipboard and handed to `pixeles` (left, top, width, height)
    // while the picture still holds it. False (a message with `titulo`, or a
    // beep for a rectangle under 2 pixels) when there is nothing to copy.
    bool CopiaSeleccion(const std::string& titulo, const std::function<void(int, int, int, int)>& pixeles = {});
    void PonerSeleccion(double X1, double Y1, double X2, double Y2);
    void DibujaSeleccion();

    // ---- Point input ----
    void picPant_MouseDown(int Button, int Shift, double X, double Y);
    void picPant_MouseUp(int Button, int Shift, double X, double Y);
    void picPant_MouseMove(int Button, int Shift, double X, double Y);
    void timPunto_Timer();
    void ExteriorMouseMove();
    void LeerMesa();
    void MoverCursorMesa(double X, double Y);
    void RecibirPunto(double X, double Y, int Boton, int Shift, bool Pulsado, bool Soltado);
    void TomarPuntoOperacion(double X, double Y, double Z);
    void AplicarOrto(double& X, double& Y, bool& ok);

    // ---- Snap, rubber bands and XOR cursors ----
    void BuscarProximo(double& X, double& Y, double& Z, bool& Encontrado);
    void PonerGoma(std::int16_t tipo);
    void DibujaElastica(double x, double y);
    void DibujaMarcaProximo(double x, double y);
    void OcultaCursores();
    void ActivaCursores() { CursoresOcultos = false; }

    // ---- Status line ----
    void PonMensaje(const std::string& texto);
    void MostrarCoordenadas(double x, double y, double z);
    void ActualizaEstado();
    const std::string& EtiquetaPant() const { return EtiquetaPant_; }

    // ---- Typed command line ----
    void AbrirLineaComandos(const std::string& Letra);
    void CerrarLineaComandos();
    void txtPant_Validate();

    // Shows an error of a command or a redraw as the window does: "Error
    // GRAF-n: ..." with the caption as title.
    void MuestraError(std::int32_t numero, const std::string& descripcion);
    void Pitido();
    void ProcesaEventos();
    void FijaTemporizador(bool activo);
    bool TemporizadorActivo() const { return temporizador_; }
    std::string Caption() const { return controles_.Titulo(); }
    Lienzo& Picture() { return controles_.Picture(); }
    int ScaleWidth() { return Picture().Ancho(); }
    int ScaleHeight() { return Picture().Alto(); }

    // ======== The window's variables ========
    // Properties (drawing-state record and simple properties).
    EstadoVentana Estado;
    std::string TextoFamilia = "Selvatro";
    bool Permanecer = false;
    bool Inicializado = false;
    std::int32_t ColorFondoVentana = 0;
    bool NoDibujar = true;
    bool DibujarFondo = true;
    bool DibujarNorte = true;
    bool DibujarVertices = false;
    bool DibujarExtremos = false;
    std::int32_t ModoVisFondo = SRCCOPY;
    bool ModoVisualizar = true;
    std::string UltimaRefCat;

    // Bound objects.
    clDat* Dat = nullptr;
    clMath* Gm = nullptr;
    clPlot* clP = nullptr;
    clGraf Graf;
    std::shared_ptr<clDat> DocRef;
    std::shared_ptr<clDat> DocCaratula;
    std::unique_ptr<ImagenRefVentana> IDRef;
    PtrImagen PicFondo;
    cldGElto EltoDibujo;
    cldGElto EltoEdicion;
    DatINI DatosIni;  // the window's copy of the document's general data

    // Life cycle.
    bool Iniciada = false;
    std::int16_t ModoImagen = 1;
    bool VentanaInactiva = true;
    bool Dibujando = false;
    bool UnionADocumento = false;
    std::string NombreGeo;
    std::string PathImagenes;
    float AnchoImagen = 0, AltoImagen = 0;

    // Line ends of the line-ends check.
    std::int32_t NumExtremos = 0;
    std::vector<PuntoXY> Extremos = std::vector<PuntoXY>(2);

    // View.
    double AnGiro = 0;  // rotation of the view, radians
    double FactorZoom = 1.0, FactorZoomAnterior = 1.0, FactorZoomCentro = 1.0;
    double LadoMinimo = 1.0;
    double XMinScroll = 0, XMaxScroll = 1, YMinScroll = 0, YMaxScroll = 1;
    double PasoScrollX = 1.0 / 29999, PasoScrollY = 1.0 / 29999;
    bool InvertidoX = false, InvertidoY = false;
    bool ScrollActivo = true;
    double EsquinasX[4] = {0, 0, 0, 0};
    double EsquinasY[4] = {0, 0, 0, 0};
    CoefTransformacion TransfAjuste;
    CoefTransformacion TransfInversaAjuste;
    CoefTransformacion TransfPantallaImagen;  // kept in Singles
    CoefTransformacion TransfMesa;
    double MarcoAjusteX[4] = {0, 0, 0, 0};
    double MarcoAjusteY[4] = {0, 0, 0, 0};
    bool AjusteHecho = false;
    // Visible image window of the last image-mode redraw.
    double VentanaImagenX0 = 0, VentanaImagenY0 = 0, VentanaImagenW = 0, VentanaImagenH = 0;

    // Zoom modes and history.
    struct VistaZoom {
        double Factor = 0, X = 0, Y = 0;
    };
    std::int16_t ModoZoom = 0;
    bool ArrastrandoZoom = false;
    bool RegistrarVista = true;
    VistaZoom HistorialVistas[26];
    std::int32_t UltimaVista = -1;
    std::int32_t VistaActual = -1;
    std::string MensajeGuardado;

    // Operations.
    std::int16_t Fase = 1;
    std::int16_t Operacion = 0;
    std::vector<PuntoXYZ> Puntos = std::vector<PuntoXYZ>(2);
    std::int32_t UltimoPunto = -1;
    std::int32_t LimitePuntos = 0;
    std::int16_t PunteroPant = 2;
    std::string IconoPant;
    std::int16_t FiguraZoom = 0;
    double AnclaZoomX = 0, AnclaZoomY = 0;
    std::int16_t FiguraZoomVisible = 0;
    double FiguraX1 = 0, FiguraY1 = 0, FiguraX2 = 0, FiguraY2 = 0;
    std::vector<PuntoXYZ> ListaEdicion = std::vector<PuntoXYZ>(128);
    std::int32_t UltimoEdicion = -1;
    std::int32_t ActualEdicion = -1;
    double XEdicion = 0, YEdicion = 0, ZEdicion = 0;
    std::vector<PuntoXYZ> ListaAuxiliar1 = std::vector<PuntoXYZ>(128);
    std::vector<PuntoXYZ> ListaAuxiliar2 = std::vector<PuntoXYZ>(512);
    // Results of the last search (kept by the search tool).
    std::int32_t NumeroEncontrados = 0;
    bool EncontradosEnAGRef = false;

    // Commands.
    ComandoGraf UltimoComando;

    // Point input.
    PuertoSerie* PuertoMesa = nullptr;
    std::int16_t ModeloMesa = -1;
    RegistrosMesa BufferMesa;
    bool PitidoMesa = false;
    float HoraMovimientoRaton = -1;
    bool CursorPorPrograma = false;
    float UltimaEntradaX = 0, UltimaEntradaY = 0;
    int UltimoBoton = 0, UltimoShift = 0;
    double PuntoCursorX = 0, PuntoCursorY = 0;
    bool EntradaConsumida = false;
    double UltimoPuntoTrazoX = 0, UltimoPuntoTrazoY = 0;
    double AnclaVistaX = 0, AnclaVistaY = 0;
    bool LeyendoMesa = false;
    bool PlumaAbajo = false;
    double UltimaXMesa = 0, UltimaYMesa = 0;
    int UltimoBotonMesa = 0, UltimoShiftMesa = 0;

    // Rubber bands and XOR cursors.
    std::int16_t TipoGoma = 0;
    double XBaseGoma = 0, YBaseGoma = 0, XBase2Goma = 0, YBase2Goma = 0;
    std::vector<PuntoXYZ> PuntosGoma = std::vector<PuntoXYZ>(128);
    std::int32_t UltimoGoma = -1;
    std::int32_t ActualGoma = -1;
    std::int16_t GomaVisible = 0;
    double XGoma1 = 0, YGoma1 = 0, XGomaPuntero = 0, YGomaPuntero = 0, XGoma2 = 0, YGoma2 = 0;
    std::vector<PuntoXYZ> FiguraArrastre = std::vector<PuntoXYZ>(512);
    std::int32_t UltimoFigura = -1;
    bool GiroFigura = false;
    std::int16_t MarcaProximo = 0;
    double XMarcaProximo = 0, YMarcaProximo = 0;
    bool CursoresOcultos = false;

    // Status line.
    double MundoEntradaX = 0, MundoEntradaY = 0;
    double PuntoBaseX = CoordenadaIndefinida, PuntoBaseY = CoordenadaIndefinida;

    // Copy selection.
    bool SeleccionVisible = false;
    double SeleccionX1 = 0, SeleccionY1 = 0, SeleccionX2 = 0, SeleccionY2 = 0;

    // Typed command line.
    bool LineaActiva = false;
    std::string LetraLinea;
    std::string CodigoMemoria = "[(?)]";
    double AnguloMemoria = CoordenadaIndefinida;
    double DistanciaMemoria = CoordenadaIndefinida;
    double PuntoMemoriaX = CoordenadaIndefinida, PuntoMemoriaY = CoordenadaIndefinida,
           PuntoMemoriaZ = CoordenadaIndefinida;
    double IncrementoMemoriaX = CoordenadaIndefinida, IncrementoMemoriaY = CoordenadaIndefinida,
           IncrementoMemoriaZ = CoordenadaIndefinida;

private:
    // Executors of the view commands and the gates of the public members.
    bool PuertaV();
    bool PuertaT();
    bool PuertaE();
    bool PuertaA();
    bool PuertaD();
    bool PuertaR(bool imagen);
    void DibujaPantalla();
    void DibujaCuadricula();
    void CalculaVentana();
    void MarcadoresPantalla();
    void FijaValorBarra(bool horizontal, int valor);
    // The forward and inverse fit of four picture corners to four points.
    void AjustaCuatro(const double (&px)[4], const double (&py)[4], const double (&wx)[4], const double (&wy)[4],
                      CoefTransformacion& t);
    std::int32_t ColorComplemento();
    void DibujaFiguraGoma();
    void PonerRango(bool horizontal, double a, double b, bool invertido);
    void MuestraVistaGuardada();
    // The XOR pen of the overlays: saves the pen's line type, width and
    // colour and the picture's current point, draws in XOR with width 1 in
    // the colour given, and puts everything back when it goes.
    class PlumaXor {
    public:
        PlumaXor(MotorZorvi& v, std::int32_t color);
        ~PlumaXor();

    private:
        MotorZorvi& v_;
        double x_, y_, grosor_;
        std::int32_t tipo_, color_;
    };

    ControlesZorvi& controles_;
    OyenteZorvi sinOyente_;
    OyenteZorvi* oyente_ = &sinOyente_;
    EjecutoresZorvi sinEjecutores_;
    EjecutoresZorvi* ejecutores_ = &sinEjecutores_;
    int valorH_ = 15001, valorV_ = 15001;
    bool temporizador_ = false;
    std::string EtiquetaPant_;
};
