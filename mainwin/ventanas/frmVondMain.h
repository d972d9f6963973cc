#pragma once
// The MDI main window: the program's start-up object. It owns the session
// (the open documents and the state the commands work on), its own windows
// and controls, and turns menu, toolbar and timer events into work. To the
// command modules it is their frame (MarcoPrincipal).
#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/ErrorInesperado.h"
#include "core/base/RegistroVentanas.h"
#include "mainwin/LanzadoresIntercambio.h"
#include "mainwin/MarcoPrincipal.h"
#include "mainwin/SesionPrincipal.h"
#include "mainwin/TablaComandos.h"
#include "mainwin/ventanas/ControlesPrincipales.h"
#include "mainwin/ventanas/HijasPrincipales.h"
#include "mainwin/ventanas/OyentePrincipal.h"

class Impresora;

class frmVondMain : public QMainWindow, public MarcoPrincipal {
    // Who hears the child windows' events, the session the window owns and
    // its own windows: made first and released last of its members.
    OyentePrincipal oyente_{*this};
    SesionPrincipal sesion_;
    HijasPrincipales hijas_;

public:
    // The printer is lent to the paper pen; it must outlive the window.
    explicit frmVondMain(Impresora* impresora = nullptr);
    ~frmVondMain() override;

    // The session the command modules receive; the window's own windows and controls.
    SesionPrincipal& Sesion() { return sesion_; }
    const SesionPrincipal& Sesion() const { return sesion_; }
    HijasPrincipales& Hijas() { return hijas_; }
    const HijasPrincipales& Hijas() const { return hijas_; }
    ControlesPrincipales& Controles() { return controles_; }
    const ControlesPrincipales& Controles() const { return controles_; }
    // The listener the child windows are handed.
    OyentePrincipal& Oyente() { return oyente_; }

    // ---- The frame as the command modules see it (MarcoPrincipal.h says what each does) ----
    void PBarInicio(const std::string& txt, double Min, double Max) override;
    void PBarValor(double Val) override;
    void PBarFinal() override;
    void EBarMensaje(const std::string& txt) override;
    void EBarMensajeDefecto() override;
    std::string EBarMensajeActual() const override;
    void TextVisible(bool Visible) override;
    void TextNuevo(const std::string& txt) override;
    void TextAñadir(const std::string& txt) override;
    void TextLimpiar() override;
    void TextFont(const std::string& Name, std::int16_t Size, bool Bold) override;
    void MaximizaTexto() override;
    bool TextEstaVisible() override;
    void TextInicio() override;
    void TextImprimir() override;
    void PonerModoVisualizacion(bool visualizacion) override;
    void DesactivarBotonesEstiloMUC() override;
    void ActualizarBotonesEstiloMUC() override;
    bool AplicaEstiloMUC(std::int16_t estilo) override;
    void ActualizarModos() override;
    void ActualizarBotonesFiltro() override;
    void CargarCodigoActual() override;
    void SituarCodigoActual(bool Buscar, bool Aplicar) override;
    bool EligeCodigo(std::string& codigo) override;
    bool CerrarArchivoGrafico() override;
    void AnularComun() override;
    bool Puerta(unsigned condiciones) override;
    void mnuDibujoModoDibujo_Click() override;
    void EnfocarVentanaGrafica() override;
    void mnuInfoAnular_Click() override;
    void VisualizarCroquis(const std::string& RefCat, const std::string& Planta) override;
    void CerrarCroquis() override;
    void mnuVerCroquisCatastral_Click() override;
    void LocalizarParcela(const std::string& RefCat) override;
    bool HayVentanaCroquis() const override { return hijas_.fCU1; }
    void GuardarPuntosRef() override;
    void AbrirArchivoGrafico(const std::string& Ruta, bool CambiarImagen) override;
    void AbrirArchivo(DatINI& Datos, bool ImagenNueva) override;
    void DialogoAbrirArchivo(std::string& Ruta, bool& SoloLectura, bool& Cancelado, const std::string& Titulo) override;
    bool GuardarArchivoGrafico(bool Bloquear) override;
    void MostrarInfoGeneral() override;
    void VuelveSinArchivo(const std::exception& e) override;
    void Arrange(std::int16_t Tipo) override;
    void Mosaico(bool vertical) override;  // the visible child windows side by side (vertical) or stacked
    std::string Titulo() const override;
    QWidget* Propietario() override { return this; }
    const QIcon* Icono() const override;
    void Salir() override { close(); }
    void BloqueaMarco(bool bloqueado) override;
    void MuestraRecientes() override;
    Hija TipoHijaActiva() const override;
    void ImprimeImagen() override;
    std::vector<RegOrtofoto> ListaOrtofotos() override;
    ArchivoIntercambio::VentanasIntercambio& Intercambios() override;
    void Espera(bool activa) override;
    bool EntradaActiva(const std::string& nombre) const override;
    void ActivaEntrada(const std::string& nombre, bool activa) override;
    bool EntradaMarcada(const std::string& nombre) const override;
    void MarcaEntrada(const std::string& nombre, bool marcada) override;
    void TextoEntrada(const std::string& nombre, const std::string& texto) override;
    bool BotonMarcado(int barra, const std::string& clave) const override;
    bool BotonActivo(int barra, const std::string& clave) const override;
    void MarcaBoton(int barra, const std::string& clave, bool marcado) override;
    void ActivaBoton(int barra, const std::string& clave, bool activo) override;
    MotorZorvi* Grafica() override;
    MotorZorvi* GraficaActiva() override;
    OrdenesImagen* ImagenActiva() override;
    MotorZorvi* GraficaCroquis() override;
    void VerImagen(bool ver) override;
    void LanzaHerramienta(ClaveHerramienta ventana, const std::string& texto) override;
    void LanzaModal(ClaveHerramienta ventana, const std::string& entrada, const std::string& texto,
                    const PropiedadesHerramienta& p) override;
    void LanzaNoModal(ClaveHerramienta ventana, Retenida r, const std::string& texto, bool esperas,
                      const PropiedadesHerramienta& p) override;
    ResultadoCalculo DialogoCalculo(ClaveHerramienta ventana, const PropiedadesHerramienta& p) override;
    bool AjustaInformeSuperficies(const PropiedadesHerramienta& p, const std::string& texto,
                                  AjustesInformeSuperficies& a) override;
    Impresora* valImpresora() const override;
    void RestauraVentanas() override;
    void FocoGrafica() override;
    bool EsperaPuntosReferencia(DatINI& d, const std::function<bool()>& seguir) override;

    // ---- Start-up, closing, the status panels and the caption ----
    void MDIForm_Load();  // the start-up sequence, once (the caller shows nothing before)
    void Inicializar(std::string& texto);  // back to the state without a file
    bool CerrarTodo();    // saves and closes everything; false when the user stopped the close
    bool PuedeCerrar();   // the window's own closing answer (tests call it as the close box does)
    std::string Panel(int i) const;       // status panel text (1 to 4) as shown
    std::string TituloDocumento() const;  // what follows the application title in the caption
    void EBarCoordenadas(double xc, double yc, double zc, double dc);
    void EBarCoordenadas(double xc, double yc, double zc);  // the image window's pointer: no distance

    // ---- Menus, toolbars, the code box and the timer ----
    // Every menu entry and the toolbar keys that share their handlers; the
    // command modules fill it, the menu bar is built from it.
    TablaComandos Comandos;
    // Runs a command by name as its menu entry does (gate, then handler).
    bool Ejecuta(const std::string& nombre) { return Comandos.Ejecuta(nombre); }
    // A menu entry by name; a toolbar button (toolbar 0 to 5) by position
    // (from 1) or by key (nullptr when none).
    QAction* Entrada(const std::string& nombre) const;
    QAction* Boton(int barra, int posicion) const;
    QAction* Boton(int barra, const std::string& clave) const;
    void PulsaBoton(int barra, const std::string& clave);  // a key without a handler does nothing
    void DesactivarBotones();
    void ActivarComandos();
    void TimerGU_Timer();
    void cboCodigo_Click();
    void PonerModoGrafico(std::int16_t modo);
    void PopMenuEncuadre();

    // ---- Child windows, attributes, tool and exchange windows ----
    void FijarImagen(const std::string& Ruta);  // the element image window
    void QuitarImagen();
    void MostrarImagen(bool Maximizar);
    void DialogoAbrirImagen(std::string& Ruta, bool& Cancelado);
    void AbrirAtributos(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar, bool Herencia);
    void CambiarEstiloMUC(std::int16_t nEstilo);
    void fInfoAtrs_ArchivoCSP(std::string& ruta);  // the attribute report's centroid file
    std::unique_ptr<VentanaHerramienta>& Intercambio(ArchivoIntercambio::Referencia r);  // its holder

    // One step of a handler: the system's error skips the step only; any
    // other error is shown once as unexpected and skips it too.
    template <class F>
    void Paso(F&& f) {
        PasoProtegido(std::forward<F>(f), windowTitle().toStdString());
    }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // The pointer over the frame or a toolbar has left the graphic window's drawing.
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    friend class OcupadoAtributos;  // ends the code box's wait
    friend class OyentePrincipal;   // handles the child windows' events on the window's own state
    // Made with the window (each in the source file of its part).
    void RegistraAtributos();
    void RegistraAyudaYVentanas();
    // Used by more than one part of the window.
    void ValoresCodigoDefecto();
    void tbToolbar8_ButtonClick(const std::string& clave);
    bool CierraHerramientas();
    void IniciarVentanaCroquis(const std::string& RefCat, const std::string& Planta);

    ControlesPrincipales controles_;
    // The rest of the window's working state (frmVondMain_propio.h).
    struct Propio;
    std::unique_ptr<Propio> propio_;
};
