#pragma once
// What the command modules use of the main window, and no more: the status
// area and the progress strip, the shared text window, the command gate,
// the entries and buttons of the menus and toolbars, the common cancel, the
// code box and modes the frame shows, the graphic window's engine and the
// owner handed to the windows the modules open by key. The documents and
// the state they work on are the session's (SesionPrincipal). The main
// window implements it; the modules' tests record it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ClavesVentanas.h"

#include <exception>

class Impresora;
class clDat;
class MotorZorvi;
class QIcon;
struct DatINI;
class OrdenesImagen;
class QWidget;
struct RegOrtofoto;
namespace ArchivoIntercambio {
class VentanasIntercambio;
}

// The inputs a tool window is handed before it shows, in this order, each
// only when set.
struct PropiedadesHerramienta {
    std::optional<std::string> CopyRight{}, PathDatImag{}, SemillaTab{};
    std::optional<bool> SoloConsulta{}, AnularCatastro{}, HayArchivoExterior{};
    clDat* Dat = nullptr;         // the linear-entity window's document
    clDat* DatActual = nullptr;   // a calculation dialog's origin "Actual"
    bool InformesAtributos = false;  // its centroid and segments files asked of the frame
    bool Inicio = false;          // a modeless one: its Inicio once shown, while still held
};

// The graphic surface report's settings, shown and read back, over the
// calculation's levels.
struct AjustesInformeSuperficies {
    std::int16_t Nivel = 0, Grosor = 0;
    bool Opcion = false, SoloSuperficies = false;
    std::int32_t NumNiveles = 0;
    std::vector<std::int16_t> Niveles{};
};

class MarcoPrincipal {
public:
    // Conditions a command tests before it acts; a failed one answers with
    // one beep, except the read-only one (a message).
    enum Condicion : unsigned {
        G0 = 1, G1 = 2, G2 = 4, G3 = 8, G3M = 16, G4 = 32, G6 = 64, G7 = 128,
        SinG3 = 256,  // no selection
    };

    virtual ~MarcoPrincipal() = default;

    // ---- The frame ----
    // The caption: the title of the modules' messages.
    virtual std::string Titulo() const = 0;
    // The owner the makers of registered windows take (never dereferenced here).
    virtual QWidget* Propietario() = 0;
    // The frame's icon, handed to the dialogs that show it (none without a window).
    virtual const QIcon* Icono() const = 0;
    // The hourglass over the frame, on or off.
    virtual void Espera(bool activa) = 0;
    // While a save runs: the menus, the frame and its graphic window off
    // (true), or back on (false).
    virtual void BloqueaMarco(bool bloqueado) = 0;
    // The program's printer (none without one).
    virtual Impresora* valImpresora() const = 0;
    // Archivo > Salir: the frame closes as its close box does (its question first).
    virtual void Salir() = 0;
    // The Archivo menu's recent-file entries shown from the session's list.
    virtual void MuestraRecientes() = 0;

    // ---- Status area ----
    virtual void EBarMensaje(const std::string& txt) = 0;
    virtual void EBarMensajeDefecto() = 0;
    virtual std::string EBarMensajeActual() const = 0;
    virtual void PBarInicio(const std::string& txt, double Min, double Max) = 0;
    virtual void PBarValor(double Val) = 0;
    virtual void PBarFinal() = 0;

    // ---- Shared text window ----
    virtual void TextVisible(bool Visible) = 0;
    virtual void TextNuevo(const std::string& txt) = 0;
    virtual void TextAñadir(const std::string& txt) = 0;
    virtual void TextLimpiar() = 0;
    virtual void TextFont(const std::string& Name, std::int16_t Size, bool Bold) = 0;
    virtual bool TextEstaVisible() = 0;
    // The text window shown from its first line.
    virtual void TextInicio() = 0;
    // The text window focused and its sub-window maximised, letting events run
    // around each step.
    virtual void MaximizaTexto() = 0;
    // The text window's contents on the program's printer.
    virtual void TextImprimir() = 0;

    // ---- Gate, cancels and what the frame shows of the session ----
    virtual bool Puerta(unsigned condiciones) = 0;
    // The common cancel of the menus (Información > Anular).
    virtual void mnuInfoAnular_Click() = 0;
    // Draw mode on or off, through the code chooser when it goes on.
    virtual void mnuDibujoModoDibujo_Click() = 0;
    // The cancel of the toolbars and the text window.
    virtual void AnularComun() = 0;
    // The entries, buttons and code box shown again from the drawing state.
    virtual void ActualizarModos() = 0;
    virtual void ActualizarBotonesFiltro() = 0;
    virtual void PonerModoVisualizacion(bool visualizacion) = 0;
    virtual void CargarCodigoActual() = 0;
    // The MUC style: chosen through the attribute dispatcher (true when it is
    // a MUC style the attribute dialog follows), its buttons shown or off.
    virtual bool AplicaEstiloMUC(std::int16_t estilo) = 0;
    virtual void ActualizarBotonesEstiloMUC() = 0;
    virtual void DesactivarBotonesEstiloMUC() = 0;
    virtual void SituarCodigoActual(bool Buscar, bool Aplicar) = 0;
    // The code chooser, made once and kept while the file is open, shown
    // modally on `codigo`: true with the code it was left on, false when it
    // went away meanwhile.
    virtual bool EligeCodigo(std::string& codigo) = 0;
    // Saves the open document when modified; false when it stays unsaved.
    virtual bool GuardarArchivoGrafico(bool Bloquear) = 0;
    // Saves and closes the open file and its windows; false when the user
    // stopped the close (the file stays open).
    virtual bool CerrarArchivoGrafico() = 0;
    // Opens Ruta (a file is asked for when it is empty); CambiarImagen asks
    // for a new background image.
    virtual void AbrirArchivoGrafico(const std::string& Ruta, bool CambiarImagen) = 0;
    // Opens the file Datos describes in the graphic window (made when
    // needed); ImagenNueva: its background image was just chosen.
    virtual void AbrirArchivo(DatINI& Datos, bool ImagenNueva) = 0;
    // After an error while opening or creating a file: the message, then no file open.
    virtual void VuelveSinArchivo(const std::exception& e) = 0;
    // The graphic window's reference points to "PuntosRef.txt".
    virtual void GuardarPuntosRef() = 0;
    // Asks for an existing graphic file to open (`Titulo` "" for the usual
    // caption): its path, whether read-only was ticked, or cancelled.
    virtual void DialogoAbrirArchivo(std::string& Ruta, bool& SoloLectura, bool& Cancelado,
                                     const std::string& Titulo) = 0;

    // ---- Entries of the menus and buttons of the toolbars, by name ----
    virtual bool EntradaActiva(const std::string& nombre) const = 0;
    virtual void ActivaEntrada(const std::string& nombre, bool activa) = 0;
    virtual bool EntradaMarcada(const std::string& nombre) const = 0;
    virtual void MarcaEntrada(const std::string& nombre, bool marcada) = 0;
    virtual void TextoEntrada(const std::string& nombre, const std::string& texto) = 0;
    // A button by its toolbar's place in BarrasPrincipales() and its key.
    virtual bool BotonMarcado(int barra, const std::string& clave) const = 0;
    virtual bool BotonActivo(int barra, const std::string& clave) const = 0;
    virtual void MarcaBoton(int barra, const std::string& clave, bool marcado) = 0;
    virtual void ActivaBoton(int barra, const std::string& clave, bool activo) = 0;

    // ---- Child windows ----
    // The kind of the MDI area's active child window.
    enum class Hija { Ninguna, Texto, Imagen, Croquis, Grafica, Otra };
    virtual Hija TipoHijaActiva() const = 0;
    // The element image window's picture on the printer.
    virtual void ImprimeImagen() = 0;
    // The graphic window's engine; nullptr while no file is shown.
    virtual MotorZorvi* Grafica() = 0;
    // The sketch window's engine when it is the active child, else the
    // graphic window's (nullptr while neither is shown).
    virtual MotorZorvi* GraficaActiva() = 0;
    // The element image window when it is the active child, else nullptr.
    virtual OrdenesImagen* ImagenActiva() = 0;
    // The sketch window's engine; nullptr while no sketch is shown.
    virtual MotorZorvi* GraficaCroquis() = 0;
    // The element image window shown with the current image (made and
    // loaded when needed), or hidden (it stays loaded).
    virtual void VerImagen(bool ver) = 0;
    // Ver > Croquis Catastral: the sketch window shown, or hidden or closed
    // as the user answers.
    virtual void mnuVerCroquisCatastral_Click() = 0;
    // The active child window shown normal when the graphic window is
    // maximised or minimised.
    virtual void RestauraVentanas() = 0;
    // A modal tool window by key, handed the family caption, with the status
    // text `texto` while it is open; a beep when none is registered.
    virtual void LanzaHerramienta(Ventanas::ClaveVentana<VentanaHerramienta, QWidget*> ventana,
                                  const std::string& texto) = 0;
    // Focus to the graphic window (unless the image or sketch window is active).
    virtual void EnfocarVentanaGrafica() = 0;
    // Focus to the graphic window whatever is active.
    virtual void FocoGrafica() = 0;
    // Arranges the child windows: 0 cascade, 1 tile horizontally, 2 tile
    // vertically; 4 maximises the active one unless the graphic window is.
    virtual void Arrange(std::int16_t Tipo) = 0;
    // Tiles the visible child windows side by side (vertical) or stacked.
    virtual void Mosaico(bool vertical) = 0;
    // The open file's general information in the text window.
    virtual void MostrarInfoGeneral() = 0;
    // Centres the graphic window on the parcel RefCat (a beep when absent).
    virtual void LocalizarParcela(const std::string& RefCat) = 0;
    // The building-sketch window: shown; floor Planta of parcel RefCat shown
    // in it (every failure one warning, nothing left open); closed, with the
    // sketch state emptied.
    virtual bool HayVentanaCroquis() const = 0;
    virtual void VisualizarCroquis(const std::string& RefCat, const std::string& Planta) = 0;
    virtual void CerrarCroquis() = 0;
    // The orthophoto list window, modal: the orthophotos listed when it
    // closed (none, with a beep, when the program has no such window).
    virtual std::vector<RegOrtofoto> ListaOrtofotos() = 0;
    // The exchange windows of the Archivo menu: made, held until their
    // Final, given their inputs and shown by the frame.
    virtual ArchivoIntercambio::VentanasIntercambio& Intercambios() = 0;
    // The reference-point window (key frmVondRaster) shown with the record,
    // waited for while seguir() holds; true with the record read back when
    // the user closed it, false when none is registered or the wait was cut.
    virtual bool EsperaPuntosReferencia(DatINI& d, const std::function<bool()>& seguir) = 0;

    // ---- The tool windows of the Herramientas menu, made by key ----
    // A modal one without owner, with the status text `texto` while it is
    // open; with an `entrada` ("" none) that entry is off meanwhile (a second
    // call does nothing) and the common cancel and view mode come first. A
    // beep when none is registered.
    virtual void LanzaModal(Ventanas::ClaveVentana<VentanaHerramienta, QWidget*> ventana, const std::string& entrada,
                            const std::string& texto, const PropiedadesHerramienta& p) = 0;
    // The modeless ones the frame holds until their Final, each with its own
    // entry (off while it is open; a call meanwhile does nothing).
    enum class Retenida { Tablas, EntidadesLineales, InformeAtributos };
    virtual void LanzaNoModal(Ventanas::ClaveVentana<VentanaHerramienta, QWidget*> ventana, Retenida r,
                              const std::string& texto, bool esperas, const PropiedadesHerramienta& p) = 0;
    // A calculation dialog owned by the frame, shown modally with the frame's
    // icon: whether one is registered, and the destination it asks to open.
    struct ResultadoCalculo {
        bool Mostrado = false;
        bool AbrirDestino = false;
        std::string Destino{};
    };
    virtual ResultadoCalculo DialogoCalculo(Ventanas::ClaveVentana<VentanaHerramienta, QWidget*> ventana,
                                            const PropiedadesHerramienta& p) = 0;
    // The graphic surface report's settings window (key frmVondSpfInfo),
    // modal, with the status text `texto`: shown on `a` and read back into
    // it. False when none is registered.
    virtual bool AjustaInformeSuperficies(const PropiedadesHerramienta& p, const std::string& texto,
                                          AjustesInformeSuperficies& a) = 0;
};
