#pragma once
// The family of the tool windows that the main window opens and other
// folders build: the calculation dialogs, the lists, tables, linear entities
// and reports. Each folder registers its window under its key in the window
// registry (core/base/RegistroVentanas.h); the main window creates a new one
// for every use and goes without it (a beep, or the step skipped) when none
// is registered. Tests register recording windows under the same keys.
#include <QIcon>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/RegistroVentanas.h"

class clDat;
struct RegListaArchivos;
struct RegOrtofoto;

// One tool window as the main window drives it: properties before it is
// shown, results after, and its Final event when a modeless one goes.
class VentanaHerramienta {
public:
    virtual ~VentanaHerramienta() = default;
    virtual QWidget* Ventana() = 0;

    virtual void valCopyRight(const std::string& texto) { (void)texto; }
    virtual void valSoloConsulta(bool v) { (void)v; }
    // The open document of the linear-entity window.
    virtual void valDat(clDat* dat) { (void)dat; }
    // The open document of the calculation dialogs (their origin "Actual").
    virtual void valDatActual(clDat* dat) { (void)dat; }
    // The main window's icon; windows without the property take it as their icon.
    virtual void valIcon(const QIcon& icono);
    virtual void valPathDatImag(const std::string& carpeta) { (void)carpeta; }
    // The parcel-map import: ask for the code table, the folder of the graphic
    // files, the kind of calling application.
    virtual void valPedirTabla(bool v) { (void)v; }
    virtual void valPathDatGraf(const std::string& carpeta) { (void)carpeta; }
    virtual void valAplicacion(std::int32_t v) { (void)v; }
    // The classic FICC imports: centroids taken to the MUC kinds.
    virtual void valSoloMUC(bool v) { (void)v; }
    // The exchange-files folder of the export windows.
    virtual void valPathDatFmt(const std::string& carpeta) { (void)carpeta; }
    // The user-symbol folder of the symbol generation.
    virtual void valPathDatSimb(const std::string& carpeta) { (void)carpeta; }
    virtual void ValAnularCatastro(bool v) { (void)v; }
    virtual void valSemillaTab(const std::string& ruta) { (void)ruta; }
    virtual void valHayArchivoExterior(bool v) { (void)v; }
    // The linear-entity window's automatic imports: the FICC attribute file,
    // the dBase street table with its map number, the code table; and the
    // list file it worked on, read after it closed.
    virtual void valArchivoATR(const std::string& ruta) { (void)ruta; }
    virtual void valArchivoDBF(const std::string& ruta) { (void)ruta; }
    virtual void valMapaDBF(std::int32_t mapa) { (void)mapa; }
    virtual void valArchivoTAB(const std::string& ruta) { (void)ruta; }
    virtual std::string valArchivoELN() const { return {}; }
    // The list window of graphic files: the list type asked for (0, 3, 12)
    // and, after it closed, the type opened, the list's path ("" when none was
    // opened) and its used entries (their number; the array holds that many
    // and two blank ones).
    virtual void valTipo(std::int32_t tipo) { (void)tipo; }
    virtual std::int32_t valTipo() const { return 0; }
    virtual std::string valArchivoLAG() const { return {}; }
    virtual std::int32_t LeerListaArchivos(std::vector<RegListaArchivos>& registros) const {
        (void)registros;
        return 0;
    }
    // The orthophoto list: its orthophotos in use after it closed (their
    // number; the array holds that many and two empty ones).
    virtual std::int32_t LeerListaOrtos(std::vector<RegOrtofoto>& ortos) const {
        (void)ortos;
        return 0;
    }
    // The step a modeless window takes once shown (the tables ask for their file).
    virtual void Inicio() {}
    // A run in progress: the window refuses to close (its close returns
    // false), so its opener must not free what the run works on.
    virtual bool Ocupada() const { return false; }

    // Results of the calculation dialogs.
    virtual bool valAbrirDestino() const { return false; }
    virtual std::string valDestino() const { return {}; }

    // The graphic surface report's settings, in and out.
    virtual void InicioInforme(std::int16_t nivel, std::int16_t marca, bool pseudo, bool ocarto, std::int32_t nNiveles,
                               const std::vector<std::int16_t>& niveles) {
        (void)nivel, (void)marca, (void)pseudo, (void)ocarto, (void)nNiveles, (void)niveles;
    }
    virtual void FinalInforme(std::int16_t& nivel, std::int16_t& marca, bool& pseudo, bool& ocarto) const {
        (void)nivel, (void)marca, (void)pseudo, (void)ocarto;
    }

    // Shows the window modally and returns once it is closed.
    virtual void MuestraModal();
    // Shows the window and returns at once; AlFinal runs when it goes.
    virtual void MuestraNoModal();

    // The window's Final event (set by the opener before showing it).
    std::function<void()> AlFinal;
    // A text for the opener's status bar (the empty text restores its own).
    std::function<void(const std::string&)> EBarMensaje;
    // The attribute report's events, each with an empty path the opener may
    // fill: a centroid file (ArchivoCSP) or a segments file (ArchivoTRM) it
    // has just written; left empty, there is none.
    std::function<void(std::string&)> ArchivoCSP, ArchivoTRM;
    // The opener's progress bar, driven by an exchange run.
    std::function<void(const std::string&, double, double)> PBarInicio;
    std::function<void(double)> PBarValor;
    std::function<void()> PBarFinal;
};

// The key of a tool window: made with its owner window (none: a window
// without owner).
using ClaveHerramienta = Ventanas::ClaveVentana<VentanaHerramienta, QWidget*>;

// Waits, window events running, until `w` is hidden or destroyed, or
// `seguir` turns false (checked every 100 ms). A close that the window
// accepts hides it; one it refuses leaves it waited for. False when the wait
// was cut.
bool EsperaCierre(QWidget* w, const std::function<bool()>& seguir = {});

// Shows a picker window modally over `padre` (with its icon) and waits until
// it closes; the caller's window then takes the focus back, as after any
// modal window.
void MuestraSelector(QWidget* ventana, QWidget* padre);

