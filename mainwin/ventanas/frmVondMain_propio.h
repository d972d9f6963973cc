#pragma once
// The main window's own working state: what only the window's sources read
// and write. Kept out of frmVondMain.h so that the many sources and tests
// that include the window do not see it or rebuild when it changes.
#include <QIcon>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "attributes/DespachoAtributos.h"
#include "mainwin/BarraEstado.h"
#include "mainwin/LanzadoresIntercambio.h"
#include "mainwin/ventanas/OyenteCU1.h"
#include "mainwin/ventanas/frmVondEntrada.h"
#include "mainwin/ventanas/frmVondMain.h"

class QAction;
class QWidget;
class frmZorvi;

struct frmVondMain::Propio {
    Propio(frmVondMain& w, Impresora* impresora) : oyenteCU1(w), impresora(impresora) {}
    OyenteCU1 oyenteCU1;  // hears the sketch window
    Impresora* impresora;  // lent by the caller; outlives the window
    std::unique_ptr<AnfitrionDespacho> anfitrionAtributos;
    std::unique_ptr<DespachoAtributos> despacho;  // the attribute dialogs and the MUC style
    bool avisoGuardado = false;  // a failed automatic save was already shown
    bool cboBloqueado = false;
    class QEventLoop* esperaAtributos = nullptr;
    EstadoProgreso progreso;
    std::vector<std::string> carpetasFallidas;
    QPointer<frmVondEntrada> entrada;
    bool descargado = false;
    QIcon icono;
    std::unique_ptr<ArchivoIntercambio::VentanasIntercambio> intercambios;
};

// What the window's sources share beside its members; each works on the
// window's public face.
void ConectaControles(frmVondMain& w);  // the code box and the automatic save's timer
// A menu entry to its command; errors are shown, never thrown on.
void ConectaEntrada(frmVondMain& w, QAction* a, const std::string& nombre);
void ActivaMenus(ControlesPrincipales& controles, bool activos);  // the top-level menus, all at once
QWidget* HijaActiva(const frmVondMain& w);        // the active child window (nullptr when none)
frmZorvi* DestinoGrafico(const frmVondMain& w);   // the sketch window when it is active, else the graphic window
void DescargaTexto(HijasPrincipales& hijas);      // released without its events
void DescargaGrafica(HijasPrincipales& hijas);
void DescargaCroquis(HijasPrincipales& hijas);    // its events first
void RecogeGrafica(frmVondMain& w);  // before a save: the drawing's limits and state back into the session
// The reference scale into the drawing state, and the rubber band's colour with it when asked.
void AplicarEscalaReferencia(frmVondMain& w, bool colorElastica);
