#pragma once
// The MDI main window: the program's start-up object. It owns the open
// graphic document, the geometry object and the paper pen, the status area
// and the shared text window, keeps the settings and data folders, and turns
// menu, toolbar and timer events into work.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "core/plumas/clPlot.h"
#include "graphic/EstadoVentana.h"
#include "graphic/OyenteZorvi.h"
#include "graphic/ventanas/frmZorvi.h"
#include "mainwin/Arranque.h"
#include "mainwin/BarraEstado.h"
#include "mainwin/BotonesCodigos.h"
#include "mainwin/GuardadoAutomatico.h"
#include "mainwin/ValoresAnteriores.h"
#include "mainwin/ventanas/frmVondText.h"
#include "platform/Impresora.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;
class frmVondEntrada;

class frmVondMain : public QMainWindow, public OyenteTexto, public OyenteZorvi {
public:
    // The printer is lent to the paper pen; it must outlive the window.
    explicit frmVondMain(Impresora* impresora = nullptr);
    ~frmVondMain() override;

    // Runs the start-up sequence once (the caller shows nothing before).
    void MDIForm_Load();

    // ---- Status area ----
    void PBarInicio(const std::string& txt, double Min, double Max) override;
    void PBarValor(double Val) override;
    void PBarFinal() override;
    void EBarMensaje(const std::string& txt) override;
    void EBarMensajeDefecto();
    std::string EBarMensajeActual() const;
    void EBarCoordenadas(double xc, double yc, double zc, double dc) override;
    // Panel text (1 to 4) as shown.
    std::string Panel(int i) const;

    // ---- Shared text window ----
    void TextVisible(bool Visible) override;
    void TextNuevo(const std::string& txt) override;
    void TextAñadir(const std::string& txt) override;
    void TextLimpiar() override;
    void TextFont(const std::string& Name, std::int16_t Size, bool Bold) override;
    void TextInicio();
    bool TextEstaVisible();

    // ---- Frame ----
    // Returns to the state without a file; a text other than "Load" shows
    // "Inicializando..." first. The text comes back empty.
    void Inicializar(std::string& texto);
    void ValoresCodigoDefecto();
    // The text that follows the application title in the caption.
    std::string TituloDocumento() const;
    // View mode (True) or draw/edit mode.
    void PonerModoVisualizacion(bool visualizacion);
    void DesactivarBotonesEstiloMUC();
    void DesactivarMenus();
    void ActivarMenus();
    void DesactivarBotones();
    void ActivarComandos();
    // Opens a graphic file into the document (the graphic window follows
    // when it exists). Used by the command line.
    void AbrirArchivoGrafico(const std::string& ruta, bool soloConsulta);

    // ---- Command availability, modes, code box, code buttons, display filter ----
    void ActualizarModos();
    // Drawing kind of new lines: stored in the drawing state, its button pressed.
    void PonerModoGrafico(std::int16_t modo) override;
    void ActualizarBotonesFiltro();
    void FiltroVisualizacion(std::int16_t modo);
    void tbToolbar8_ButtonClick(const std::string& clave);
    void ProgramarBotones();
    void LeerBotonesCodigos();
    void GuardarBotonesCodigos();
    void TimerGU_Timer();
    void cboCodigo_Click();
    void CargarCodigoActual();
    void SituarCodigoActual(bool Buscar, bool Aplicar);
    bool CodigoActualValido();
    void CerrarArchivoGrafico();
    // The common cancel of the toolbars and the text window.
    void AnularComun();

    // ---- View options ----
    void mnuVerOpcionesAnguloGiro_Click();
    void mnuVerOpcionesFactorZoomCentro_Click();
    void mnuVerOpcionesColorFondo_Click();
    void mnuVerOpcionesColorRubber_Click();
    void mnuVerOpcionesVisNorte_Click();
    void mnuVerOpcionesVisVertices_Click();
    void mnuVerOpcionesEscala_Click();
    void AplicarEscalaReferencia(bool colorElastica);

    // The attribute dialog marks itself busy for its whole run with one of
    // these; the code box waits for the last one to end.
    class OcupadoAtributos {
    public:
        explicit OcupadoAtributos(frmVondMain& m);
        ~OcupadoAtributos();
        OcupadoAtributos(const OcupadoAtributos&) = delete;
        OcupadoAtributos& operator=(const OcupadoAtributos&) = delete;

    private:
        QPointer<frmVondMain> m_;
    };

    // ---- Help, about, window arrangement, data folders ----
    void mnuAyudaTemas_Click();
    void mnuAyudaHistorico_Click();
    void mnuAyudaArchivoNuevo_Click();
    void mnuAyudaAcerca_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuVerOpcionesCarpeta_Click();
    void mnuVerOpcionesDatImag_Click();

    // ---- State shared with the commands ----
    // The graphic window of the open file (none while no file is shown).
    QPointer<frmZorvi> fGraf;
    BotonesCodigos Botones;
    GuardadoAutomatico Guardado;
    bool Arrancando = false;
    bool Cerrando = false;
    bool ModoVisualizacion = true;
    bool ModoSoloConsulta = true;
    std::int16_t EstiloMUC = 44;
    std::int16_t EstiloMUCLibre = 44;
    std::string CodigoActual, CodigoAnterior;
    int EnAtributos = 0;
    int GuardaCodigo = 0;  // the code box is being set by a procedure
    std::string TextoFamilia;   // family caption; its first 8 characters are "Selvatro"
    std::string TextoCopyVond;  // product caption; its first 8 characters are "Quimbrel"
    std::string TituloAplicacion = "Quimbrel";
    std::string PathPrograma, PathManual, PathHistorico, PathAyudaNuevo, PathPruebaMesa;
    RutasDatos Rutas;
    std::array<std::string, 3> Recientes;
    ValoresAnteriores ValAnt;
    EstadoVentana Estado;
    double FactorEscala = 1.0;
    bool EsperaRaster = false;
    bool HayImagen = false;
    std::string ImagenActual, ImagenPedida;
    std::string UltimoValorBuscar;
    std::int16_t UltimoLugarBuscar = 5;
    std::string TabletaEtiqueta = "-1";  // the tablet port's tag: "-1" none, "1".."4" the model

    std::unique_ptr<clMath> Gm;
    std::unique_ptr<clPlot> clP;
    std::unique_ptr<clDat> Dat;
    std::unique_ptr<clDat> DatRef, DatAux;
    QPointer<frmVondText> frmTexto;

    // ---- Controls ----
    QMdiArea* mdiArea;
    QWidget* sbStatusBar;
    QWidget* picPBar;
    QLabel* lblPbar;
    QProgressBar* prgPBar;
    QTimer* TimerGU;
    QComboBox* cboCodigo;
    std::map<std::string, QMenu*> Menus;       // the eleven top-level menus by name
    std::map<std::string, QAction*> Entradas;  // menu entries by name (mnuArchivoNuevo ...)
    std::array<QAction*, 4> mnuArchivoMRU{};    // 1 to 3
    std::vector<QToolBar*> Barras;             // in the order of BarrasPrincipales()
    // A toolbar button by its toolbar (0 to 5) and position (from 1).
    QAction* Boton(int barra, int posicion) const;
    // A button by key in one toolbar (nullptr when none).
    QAction* Boton(int barra, const std::string& clave) const;
    QAction* Entrada(const std::string& nombre) const;

    // Handlers that the toolbars run by key; a key without one does nothing.
    std::map<std::string, std::function<void()>> Acciones;
    // Runs the toolbar click handler of a key on toolbar `barra`.
    void PulsaBoton(int barra, const std::string& clave);

    // The window's own closing answer (tests call it as the close box does).
    bool PuedeCerrar();

protected:
    void closeEvent(QCloseEvent* e) override;

    // Text window events.
    void Texto_Oculto() override;
    void Texto_Final() override;
    void Texto_Imagen() override {}
    void Texto_Anular() override;

    // Graphic window events the frame answers itself.
    void EBarMensajeActual(std::string& txt) override { txt = EBarMensajeActual(); }
    void TextEstaCargado(bool& Cargado) override { Cargado = TextEstaVisible(); }
    void Final() override;

private:
    void CreaMenus();
    void CreaBarras();
    void CreaZonaEstado();
    void AplicaColocacion(const Colocacion& c);
    Colocacion ColocacionActual() const;
    Colocacion Pantalla() const;
    void MuestraRecientes();
    void MosaicoVertical();
    void Mosaico(bool vertical);
    void MuestraDocumento(const std::string& ruta);
    void RegistraAyudaYVentanas();
    void DescargaTexto();
    // Closes the graphic window (its keep-alive flag cleared first).
    void DescargaGrafica();
    // Before a save: the window's drawing limits and state come back here.
    void RecogeGrafica();
    void MDIForm_Unload();
    void RegistraAcciones();
    // Runs the handler on the entry's click; errors are shown, never thrown on.
    void ConectaEntrada(const char* nombre, void (frmVondMain::*metodo)());
    bool HayArchivo() const { return Dat && Dat->Inicializado(); }

    bool avisoGuardado_ = false;  // a failed automatic save was already shown
    bool cboBloqueado_ = false;
    class QEventLoop* esperaAtributos_ = nullptr;

    Impresora* impresora_;
    EstadoProgreso progreso_;
    std::array<QLabel*, 4> paneles_{};
    std::vector<std::vector<QAction*>> botones_;
    std::vector<std::string> carpetasFallidas_;
    QPointer<frmVondEntrada> entrada_;
    bool descargado_ = false;
};
