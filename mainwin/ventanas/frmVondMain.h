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
#include <utility>
#include <vector>

#include "core/base/ErrorInesperado.h"
#include "core/base/RegistroVentanas.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "core/plumas/clPlot.h"
#include "core/estado/EstadoVentana.h"
#include "graphic/OyenteZorvi.h"
#include "codes/ventanas/frmCodNuevo.h"
#include "graphic/ventanas/frmZorvi.h"
#include "mainwin/Arranque.h"
#include "mainwin/BarraEstado.h"
#include "codes/BotonesCodigos.h"
#include "attributes/DespachoAtributos.h"
#include "mainwin/GuardadoAutomatico.h"
#include "mainwin/LanzadoresIntercambio.h"
#include "mainwin/MarcoPrincipal.h"
#include "mainwin/ModosDibujo.h"
#include "attributes/ValoresAnteriores.h"
#include "mainwin/TablaComandos.h"
#include "mainwin/SesionPrincipal.h"
#include "mainwin/ventanas/HijasPrincipales.h"
#include "mainwin/ventanas/OcupadoAtributos.h"
#include "mainwin/ventanas/OyenteCU1.h"
#include "mainwin/ventanas/frmVondText.h"
#include "platform/Impresora.h"
#include "platform/PuertoSerie.h"
#include "comunes/ventanas/VentanaHerramienta.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;
class frmCodNuevo;
class frmVondEntrada;

class frmVondMain : public QMainWindow, public MarcoPrincipal, public OyenteTexto, public OyenteZorvi, public OyenteImagen, public EventosCodNuevo {
    // The session the window owns and its own windows: made first and
    // released last of its members.
    SesionPrincipal sesion_;
    HijasPrincipales hijas_;

public:
    // The session the command modules receive.
    SesionPrincipal& Sesion() { return sesion_; }
    const SesionPrincipal& Sesion() const { return sesion_; }
    // The window's own windows.
    HijasPrincipales& Hijas() { return hijas_; }
    const HijasPrincipales& Hijas() const { return hijas_; }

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
    void EBarMensajeDefecto() override;
    std::string EBarMensajeActual() const override;
    void EBarCoordenadas(double xc, double yc, double zc, double dc) override;
    // The image window's pointer: no distance.
    void EBarCoordenadas(double xc, double yc, double zc) override;
    // Panel text (1 to 4) as shown.
    std::string Panel(int i) const;

    // ---- Shared text window ----
    void TextVisible(bool Visible) override;
    void TextNuevo(const std::string& txt) override;
    void TextAñadir(const std::string& txt) override;
    void TextLimpiar() override;
    void TextFont(const std::string& Name, std::int16_t Size, bool Bold) override;
    void MaximizaTexto() override;
    bool TextEstaVisible() override;

    // ---- Frame ----
    // Returns to the state without a file; a text other than "Load" shows
    // "Inicializando..." first. The text comes back empty.
    void Inicializar(std::string& texto);
    void ValoresCodigoDefecto();
    // The text that follows the application title in the caption.
    std::string TituloDocumento() const;
    // View mode (True) or draw/edit mode.
    void PonerModoVisualizacion(bool visualizacion) override;
    void DesactivarBotonesEstiloMUC() override;
    void DesactivarMenus();
    void ActivarMenus();
    void DesactivarBotones();
    void ActivarComandos();

    // ---- Command availability, modes, code box, code buttons, display filter ----
    void ActualizarModos() override;
    // Drawing kind of new lines (0..5): stored in the drawing state for a
    // line or enclosure code in draw mode, its entry checked and button pressed.
    void PonerModoGrafico(std::int16_t modo) override;
    void ActualizarBotonesFiltro() override;
    void tbToolbar8_ButtonClick(const std::string& clave);
    void TimerGU_Timer();
    void cboCodigo_Click();
    void CargarCodigoActual() override;
    void SituarCodigoActual(bool Buscar, bool Aplicar) override;
    bool CodigoActualValido();
    bool CerrarArchivoGrafico() override;
    void AnularComun() override;

    // ---- Drawing mode, the common cancel and the command gate ----
    // The gate's conditions are MarcoPrincipal's.
    bool Puerta(unsigned condiciones) override;
    void mnuDibujoModoDibujo_Click() override;
    void EnfocarVentanaGrafica() override;
    void mnuInfoAnular_Click() override;
    // The active child window (nullptr when none).
    QWidget* HijaActiva() const;
    // The sketch window when it is active, else the graphic window.
    frmZorvi* DestinoGrafico() const;
    // The cancel of the active child window (image, sketch or graphic).
    void CancelaActiva();

    void PopMenuEncuadre() override;

    // ---- The building-sketch window (frmVondMain_croquis.cpp) ----
    void VisualizarCroquis(const std::string& RefCat, const std::string& Planta) override;
    // Creates and starts fCU1 for the open DatCroquis.
    void IniciarVentanaCroquis(const std::string& RefCat, const std::string& Planta);
    void CerrarCroquis() override;
    void mnuVerCroquisCatastral_Click() override;
    void LocalizarParcela(const std::string& RefCat) override;
    // The CU-1 sheet's outline over the floor, on every redraw of fCU1.
    void DibujarCaratulaCU1(clGraf& Graf);
    // The sketch window's events go to this listener.
    OyenteCU1 OyenteVentanaCU1{*this};

    void GuardarPuntosRef() override;

    void AplicarEscalaReferencia(bool colorElastica);

    // ---- Attribute dialogs and MUC styles ----
    // The graphic window's attribute events: the dialog that fits the
    // element, modal; Cancelar comes back True when the operation is dropped.
    void AbrirAtributos(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar, bool Herencia);
    void fGraf_Atributos(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar);
    void fGraf_AtributosHerencia(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar);
    void CambiarEstiloMUC(std::int16_t nEstilo);
    void ActualizarBotonesEstiloMUC() override;
    // The dispatcher of the attribute dialogs and the MUC style.
    DespachoAtributos& Despacho() { return *despacho_; }

    // ---- Graphic-file life cycle ----
    void AbrirArchivoGrafico(const std::string& Ruta, bool CambiarImagen) override;
    void AbrirArchivo(DatINI& Datos, bool ImagenNueva) override;
    void DialogoAbrirArchivo(std::string& Ruta, bool& SoloLectura, bool& Cancelado, const std::string& Titulo) override;
    bool GuardarArchivoGrafico(bool Bloquear) override;
    // Saves and closes everything; false when the user stopped the close.
    bool CerrarTodo();
    void MostrarInfoGeneral() override;

    void VuelveSinArchivo(const std::exception& e) override;

    void frmTab_Final();
    void fElin_Final();
    void fInfoAtrs_Final();
    // The report's segments file: the main window writes none.
    void fInfoAtrs_ArchivoTRM(std::string& ruta);
    // The report's centroid file: the open file's surface centroids exported
    // to a fresh temporary file, its path handed back ("" when none was written).
    void fInfoAtrs_ArchivoCSP(std::string& ruta);

    // The holder of an exchange window of the Archivo menu.
    std::unique_ptr<VentanaHerramienta>& Intercambio(ArchivoIntercambio::Referencia r);
    // The Final of an exchange window: its entry back, its holder released,
    // the default status text; after an import also the file saved and the
    // view put back in order. Every step is tried.
    void FinalIntercambio(ArchivoIntercambio::Referencia r);
    // Closes the modeless tool windows still open (closing everything):
    // they have no owner window, so nothing else would close them. False
    // when one refuses to close; those before it are closed.
    bool CierraHerramientas();

    // ---- Events of the graphic window ----
    void fGraf_NuevaImagen(const std::string& NImagen);
    void fGraf_PtsReferencia(std::int32_t Modo);
    void fGraf_SituarCodigo(const std::string& NCodigo);
    void fGraf_CambiarDbCodigo(const std::string& DbCodigo);
    void fGraf_NuevoCalculoRefCat(std::int32_t Manzana, const std::string& Plano, bool EsDiseminado,
                                  const std::string& iRefCat, std::int16_t iEstilo);
    void fGraf_PonerModoOrto(bool Modo);
    void fGraf_CambiarEdCodigo(std::string& EdCodigo);

    // ---- Element image window ----
    void FijarImagen(const std::string& Ruta);
    void QuitarImagen();
    void MostrarImagen(bool Maximizar);
    void DialogoAbrirImagen(std::string& Ruta, bool& Cancelado);

    void Arrange(std::int16_t Tipo) override;

    // ---- The frame as the command modules see it (MarcoPrincipal) ----
    std::string Titulo() const override;
    QWidget* Propietario() override { return this; }
    const QIcon* Icono() const override;
    void TextInicio() override;
    void TextImprimir() override;
    void Salir() override { close(); }
    void BloqueaMarco(bool bloqueado) override;
    void MuestraRecientes() override;
    Hija TipoHijaActiva() const override;
    void ImprimeImagen() override;
    std::vector<RegOrtofoto> ListaOrtofotos() override;
    ArchivoIntercambio::VentanasIntercambio& Intercambios() override;
    bool HayVentanaCroquis() const override { return hijas_.fCU1; }
    void Espera(bool activa) override;
    bool EntradaActiva(const std::string& nombre) const override;
    void ActivaEntrada(const std::string& nombre, bool activa) override;
    bool EntradaMarcada(const std::string& nombre) const override;
    void MarcaEntrada(const std::string& nombre, bool marcada) override;
    void TextoEntrada(const std::string& nombre, const std::string& texto) override;
    bool BotonMarcado(int barra, const std::string& clave) const override;
    bool BotonActivo(int barra, const std::string& clave) const override;
    bool AplicaEstiloMUC(std::int16_t estilo) override { return Despacho().AplicaEstiloElegido(estilo); }
    void MarcaBoton(int barra, const std::string& clave, bool marcado) override;
    void ActivaBoton(int barra, const std::string& clave, bool activo) override;
    bool EligeCodigo(std::string& codigo) override;
    MotorZorvi* Grafica() override;
    MotorZorvi* GraficaActiva() override;
    OrdenesImagen* ImagenActiva() override;
    MotorZorvi* GraficaCroquis() override;
    void VerImagen(bool ver) override;
    void LanzaHerramienta(ClaveHerramienta ventana, const std::string& texto) override;
    void RestauraVentanas() override;
    void FocoGrafica() override;
    bool EsperaPuntosReferencia(DatINI& d, const std::function<bool()>& seguir) override;

    // ---- Controls ----
    QMdiArea* mdiArea;
    QWidget* sbStatusBar;
    QWidget* picPBar;
    QLabel* lblPbar;
    QProgressBar* prgPBar;
    QTimer* TimerGU;
    QComboBox* cboCodigo;
    std::map<std::string, QMenu*> Menus;       // the eleven top-level menus by name
    QMenu* mnuEncuadre = nullptr;  // the popup "Encuadre", never in the menu bar
    std::map<std::string, QAction*> Entradas;  // menu entries by name (mnuArchivoNuevo ...)
    std::array<QAction*, 4> mnuArchivoMRU{};    // 1 to 3
    std::vector<QToolBar*> Barras;             // in the order of BarrasPrincipales()
    // A toolbar button by its toolbar (0 to 5) and position (from 1).
    QAction* Boton(int barra, int posicion) const;
    // A button by key in one toolbar (nullptr when none).
    QAction* Boton(int barra, const std::string& clave) const;
    QAction* Entrada(const std::string& nombre) const;

    // Every menu entry and the toolbar keys that share their handlers; the
    // command modules fill it, the menu bar is built from it.
    TablaComandos Comandos;
    // Runs a command by name as its menu entry does (gate, then handler).
    bool Ejecuta(const std::string& nombre) { return Comandos.Ejecuta(nombre); }
    // Runs the toolbar click handler of a key on toolbar `barra`; a key
    // without one does nothing.
    void PulsaBoton(int barra, const std::string& clave);

    // The tool windows of the Herramientas menu (frmVondMain_herramientas.cpp).
    void LanzaModal(ClaveHerramienta ventana, const std::string& entrada, const std::string& texto,
                    const PropiedadesHerramienta& p) override;
    void LanzaNoModal(ClaveHerramienta ventana, Retenida r, const std::string& texto, bool esperas,
                      const PropiedadesHerramienta& p) override;
    ResultadoCalculo DialogoCalculo(ClaveHerramienta ventana, const PropiedadesHerramienta& p) override;
    bool AjustaInformeSuperficies(const PropiedadesHerramienta& p, const std::string& texto,
                                  AjustesInformeSuperficies& a) override;
    Impresora* valImpresora() const override { return impresora_; }
    // Tiles the visible child windows side by side (vertical) or stacked.
    void Mosaico(bool vertical) override;

    // The window's own closing answer (tests call it as the close box does).
    bool PuedeCerrar();
    // The frame resized: the progress strip laid out again and the child
    // windows tiled side by side (a maximised graphic window stays so).
    void MDIForm_Resize();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // The pointer over the frame or a toolbar has left the graphic window's drawing.
    bool eventFilter(QObject* objeto, QEvent* e) override;

    // Text window events.
    void Texto_Oculto() override;
    void Texto_Final() override;
    void Texto_Imagen() override;
    void Texto_Anular() override;

    // Graphic window events the frame answers itself.
    // The text exactly as shown, with its two leading blanks.
    void EBarMensajeActual(std::string& txt) override { txt = Panel(1); }
    void TextEstaCargado(bool& Cargado) override { Cargado = TextEstaVisible(); }
    void Atributos(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar) override {
        fGraf_Atributos(dGE, Nuevo, Edicion, Cancelar, Forzar);
    }
    void AtributosHerencia(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar) override {
        fGraf_AtributosHerencia(dGE, Nuevo, Edicion, Cancelar, Forzar);
    }
    void Final() override;
    void CancelaConsultaImagen() override { QuitarImagen(); }
    void NuevaImagen(const std::string& NImagen) override { fGraf_NuevaImagen(NImagen); }
    void PtsReferencia(std::int32_t Modo) override { fGraf_PtsReferencia(Modo); }
    void ActualizaValAnt(std::int32_t Parcela) override { sesion_.ValAnt.Parcela = Parcela; }
    void SituarCodigo(const std::string& NCodigo) override { fGraf_SituarCodigo(NCodigo); }
    void CambiarDbCodigo(const std::string& DbCodigo) override { fGraf_CambiarDbCodigo(DbCodigo); }
    void NuevoCalculoRefCat(std::int32_t Manzana, const std::string& Plano, bool EsDiseminado,
                            const std::string& iRefCat, std::int16_t iEstilo) override {
        fGraf_NuevoCalculoRefCat(Manzana, Plano, EsDiseminado, iRefCat, iEstilo);
    }
    void PonerModoOrto(bool Modo) override { fGraf_PonerModoOrto(Modo); }
    void CambiarEdCodigo(std::string& EdCodigo) override { fGraf_CambiarEdCodigo(EdCodigo); }
    // The graphic window asks for a code: Códigos > Cambiar código.
    void PedirCodigo() override;
    // The graphic window switches continuous snapping.
    void PonerModoProximo(bool Continuo) override;
    // The code chooser hides itself through its opener when it is answered.
    void Ocultar() override;

private:
    friend class OcupadoAtributos;  // ends the code box's wait
    void CreaMenus();
    void CreaBarras();
    void CreaZonaEstado();
    void AplicaColocacion(const Colocacion& c);
    Colocacion ColocacionActual() const;
    Colocacion Pantalla() const;
    void MosaicoVertical();
    // The graphic window's place before the text window first showed beside
    // or over it, given back when the text window is hidden.
    struct LugarGrafica {
        bool guardado = false;
        bool maximizada = false;
        QRect geometria;
    } lugarGrafica_;
    void DevuelveLugarGrafica();
    void RegistraAyudaYVentanas();
    void DescargaTexto();
    // Closes the graphic window (its keep-alive flag cleared first).
    void DescargaGrafica();
    // Closes the sketch window without its events (the state stays as it is).
    void DescargaCroquis();
    // Before a save: the window's drawing limits and state come back here.
    void RecogeGrafica();
    void MDIForm_Unload();
    // The common start of a tool window: own entry off, cancels and view
    // mode (with `propia`), status text, the window made with its inputs.
    std::unique_ptr<VentanaHerramienta> PreparaHerramienta(ClaveHerramienta ventana, const std::string& propia,
                                                           const std::string& texto, bool esperas,
                                                           const PropiedadesHerramienta& p);
    // The inputs handed to a tool window.
    void EntregaPropiedades(VentanaHerramienta& v, const PropiedadesHerramienta& p);
    void RegistraAcciones();
    void RegistraMesa();
    // Runs one step of a handler: the system's error skips the step only;
    // any other error is shown once as unexpected and skips it too.
    template <class F>
    void Paso(F&& f) {
        PasoProtegido(std::forward<F>(f), windowTitle().toStdString());
    }
    // Runs the entry's command on its click; errors are shown, never thrown on.
    void ConectaEntrada(QAction* a, const std::string& nombre);
    // The entries of a menu or sub-menu from the command table.
    void LlenaMenu(QMenu* menu, const std::string& padre);
    void VigilaRaton();

    void RegistraAtributos();
    std::unique_ptr<AnfitrionDespacho> anfitrionAtributos_;
    std::unique_ptr<DespachoAtributos> despacho_;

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
    mutable QIcon icono_;
    std::unique_ptr<ArchivoIntercambio::VentanasIntercambio> intercambios_;
};
