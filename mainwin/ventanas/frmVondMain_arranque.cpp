// Start-up, re-initialisation and shut-down of the main window.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include "comunes/ventanas/Colocacion.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/estado/PuntosReferencia.h"
#include "mainwin/EstadoDefecto.h"
#include "mainwin/ordenes/ComandosCodigos.h"
#include "sketch/defCroquis.h"
#include "mainwin/ventanas/frmVondEntrada.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "mainwin/ventanas/frmVondMain_propio.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

static Colocacion Pantalla(const frmVondMain& w);
static void AplicaColocacion(frmVondMain& w, const Colocacion& c);
static Colocacion ColocacionActual(const frmVondMain& w);
static void MDIForm_Unload(frmVondMain& w);

namespace {

// The settings hold positions and sizes multiplied by this factor: a window at x = 100 pixels is
// stored as 1500, and 1500 read back gives 100 again.
constexpr int TwipsPorPixel = 15;
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Buttons addressed by position (toolbar index in the table order).
enum { tbToolBar = 0, tbToolBar2 = 1, tbToolbar3 = 2, tbToolbar4 = 3, tbToolbar5 = 4, tbToolbar8 = 5 };

}  // namespace

// Takes the usable area of the window's screen, or of the primary screen when the window has none,
// and falls back to 0, 0, 1024, 768 when neither exists; scaled, a 1024-pixel width becomes 15360.
// It is the default handed to LeeColocacion.
Colocacion Pantalla(const frmVondMain& w) {
    QScreen* s = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    const QRect r = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    return {r.x() * TwipsPorPixel, r.y() * TwipsPorPixel, r.width() * TwipsPorPixel, r.height() * TwipsPorPixel};
}

// Integer division drops any remainder, so a stored width of 1507 gives 100 pixels.
void AplicaColocacion(frmVondMain& w, const Colocacion& c) {
    w.setGeometry(c.Izquierda / TwipsPorPixel, c.Arriba / TwipsPorPixel, c.Ancho / TwipsPorPixel,
                c.Alto / TwipsPorPixel);
}

// The reverse of AplicaColocacion, from the same geometry() rectangle, so a placement saved here
// and applied at the next load puts the window back where it was.
Colocacion ColocacionActual(const frmVondMain& w) {
    const QRect g = w.geometry();
    return {g.x() * TwipsPorPixel, g.y() * TwipsPorPixel, g.width() * TwipsPorPixel, g.height() * TwipsPorPixel};
}

// Menu entries 1 to 3 show Recientes[0] to [2]. Each entry is hidden first and shown only when its
// text is not empty, and the separator appears when at least one entry does. With {"a", "", "c"},
// entries 1 and 3 and the separator are shown.
void frmVondMain::MuestraRecientes() {
    Entrada("mnuArchivoBar3")->setVisible(false);
    for (int i = 1; i <= 3; ++i) {
        controles_.mnuArchivoMRU[i]->setVisible(false);
        controles_.mnuArchivoMRU[i]->setText(Q(sesion_.Recientes[i - 1]));
        if (!sesion_.Recientes[i - 1].empty()) {
            controles_.mnuArchivoMRU[i]->setVisible(true);
            Entrada("mnuArchivoBar3")->setVisible(true);
        }
    }
}

// Start-up runs in this order: wait cursor and hidden file commands, the splash, the settings, the
// reset to no file, the splash's minimum time, the help documents and the tablet commands, and
// last the file named on the command line.
void frmVondMain::MDIForm_Load() {
    Ajustes& a = ajustes();
    sesion_.Arrancando = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    controles_.TimerGU->stop();
    for (const char* e : {"mnuAyudaTemas", "mnuArchivoNuevo", "mnuArchivoGuardar", "mnuArchivoImportar",
                          "mnuArchivoExportar", "mnuArchivoBar0"})
        Entrada(e)->setVisible(false);
    Boton(tbToolBar, 1)->setVisible(false);
    Boton(tbToolBar, 3)->setVisible(false);
    DesactivarBotones();
    // Seconds since midnight; the wait below measures from here.
    const float t0 = static_cast<float>(sistema().HoraDelDia());
    sesion_.TituloAplicacion = "Quimbrel";
    propio_->entrada = new frmVondEntrada(this);
    propio_->entrada->show();
    sistema().ProcesaEventos();

    // The trailing separator is removed so that every path built below with "/" has a single
    // separator.
    const std::string carpetaPrograma = defGeneral::QuitaBarraFinal(sistema().CarpetaPrograma());
    // Each settings step has its own try. An ErrorSistema leaves that step's value as it was and
    // the load goes on; any other exception is reported, and the load still goes on.
    try {
        a.Guarda(AplicacionAjustes, SeccionInstal, "PathQuimbrel", carpetaPrograma);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(sesion_.TituloAplicacion);
    }
    try {
        AplicaColocacion(*this, LeeColocacion(a, Pantalla(*this)));
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(sesion_.TituloAplicacion);
    }
    try {
        sesion_.Recientes = LeeRecientes(a);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(sesion_.TituloAplicacion);
    }
    MuestraRecientes();
    sesion_.PathPrograma = carpetaPrograma + "/quimbrel";

    // Emptied before PreparaCarpetasDatos fills it; the folders it lists are reported only at the
    // end of start-up, after the splash has gone.
    propio_->carpetasFallidas.clear();
    try {
        sesion_.Rutas = PreparaCarpetasDatos(RaizDatos(sesion_.TextoFamilia), a, propio_->carpetasFallidas);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(sesion_.TituloAplicacion);
    }
    setWindowTitle(Q(sesion_.TituloAplicacion));
    static_cast<QWidget*>(controles_.picPBar->parentWidget())->show();
    EBarMensajeDefecto();
    if (!isVisible()) show();
    // The splash went on the screen before the main window: shown again
    // over it, it stays above the main window until it closes.
    if (propio_->entrada) MuestraSobreDueño(propio_->entrada);
    sistema().ProcesaEventos();

    sesion_.TabletaEtiqueta = "-1";
    Boton(tbToolbar5, 23)->setChecked(true);
    Boton(tbToolbar5, 25)->setChecked(false);
    // "Load" keeps "Inicializando..." off the status bar; Inicializar returns the text empty.
    std::string texto = "Load";
    Inicializar(texto);
    try {
        defCroquis::CargaTablasCroquis();
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(sesion_.TituloAplicacion);
    }

    // At least 3 seconds from the start, or until midnight when it comes first.
    const float transcurrido = static_cast<float>(sistema().HoraDelDia()) - t0;
    // A negative elapsed time means the clock passed midnight, and then there is no wait. With t0
    // = 100 and 1.2 s elapsed, the wait is 1.8 s. With t0 = 86398.5 and 0.5 s elapsed, min(2.5,
    // 1.5) waits 1.5 s.
    if (transcurrido < 3 && transcurrido >= 0)
        sistema().Espera(std::min<double>(3.0 - transcurrido, 86400.0 - t0));
    // The splash is hidden and its events run before it is deleted.
    if (propio_->entrada) {
        propio_->entrada->hide();
        sistema().ProcesaEventos();
        delete propio_->entrada.data();
    }
    QApplication::restoreOverrideCursor();
    ActivarComandos();

    // Returns the path of a document beside the executable, or an empty string when the document
    // is not there. An empty path hides the matching help entry.
    auto documento = [&](const char* nombre) {
        const std::string ruta = carpetaPrograma + "/" + nombre;
        return defGeneral::ExisteArchivo(ruta) ? ruta : std::string();
    };
    sesion_.PathManual = documento("ManualQuimbrel_30.rtf");
    Entrada("mnuAyudaTemas")->setVisible(!sesion_.PathManual.empty());
    sesion_.PathHistorico = documento("HistoricoQuimbrel_30.rtf");
    Entrada("mnuAyudaHistorico")->setVisible(!sesion_.PathHistorico.empty());
    sesion_.PathAyudaNuevo = documento("AyudaNuevoQuimbrel_30.rtf");
    // Hidden whether or not PathAyudaNuevo was found.
    Entrada("mnuAyudaArchivoNuevo")->setVisible(false);

    // The tablet configuration and test program beside the executable.
    sesion_.PathPruebaMesa = documento("prVondt");
    // The presence of prVondt alone decides whether tablet buttons 23 and 24 and the tablet menus
    // are shown. Without it, the tag goes back to "-1" and button 23 stays checked.
    const bool mesa = !sesion_.PathPruebaMesa.empty();
    Boton(tbToolbar5, 23)->setVisible(mesa);
    Boton(tbToolbar5, 24)->setVisible(mesa);
    for (const char* e : {"mnuVerOpcionesMesa", "mnuVerOpcionesPuntero", "mnuVerOpcionesBar0"})
        Entrada(e)->setVisible(mesa);
    if (!mesa) {
        sesion_.TabletaEtiqueta = "-1";
        Boton(tbToolbar5, 23)->setChecked(true);
    }
    // Cleared before the folder message and the command-line open, so these run as ordinary
    // actions.
    sesion_.Arrancando = false;

    if (!propio_->carpetasFallidas.empty())
        avisos().Mensaje(MensajeCarpetasFallidas(propio_->carpetasFallidas), vbExclamation + vbOKOnly, sesion_.TituloAplicacion);

    const std::string ruta = ArchivoLineaComandos();
    if (ruta.empty()) return;
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    // Inicializar above creates Dat, so this branch only beeps and gives up when that creation did
    // not happen.
    if (!sesion_.Dat) {
        avisos().Pitido();
        return;
    }
    AbrirArchivoGrafico(ruta, false);
}

// Back to the state without a file; a text other than "Load" shows
// "Inicializando..." first. The text comes back empty.
void frmVondMain::Inicializar(std::string& texto) {
    // Every call also leaves a fresh empty Dat, Gm and clP, with a hidden text window.
    if (texto != "Load") EBarMensaje("Inicializando...");
    // The window of the document about to be replaced never outlives it.
    DescargaGrafica(hijas_);
    sesion_.EsperaRaster = false;
    sesion_.HayImagen = false;
    sesion_.ImagenActual.clear();
    sesion_.ImagenPedida.clear();
    sesion_.FactorEscala = 1.0;
    sesion_.UltimoValorBuscar.clear();
    sesion_.UltimoLugarBuscar = 5;
    propio_->progreso.Final();
    PonerModoVisualizacion(true);
    sesion_.ModoSoloConsulta = false;
    EBarCoordenadas(0, 0, 0, 0);
    controles_.PanelesEstado[1]->setText(QStringLiteral("Coordenadas"));
    controles_.PanelesEstado[2]->setText(QString());
    // The family text is cut to its first 8 characters and padded with two spaces on each side.
    controles_.PanelesEstado[3]->setText(Q("  " + SubcadenaCaracteres(sesion_.TextoFamilia, 0, 8) + "  "));
    controles_.Menus["mnuInfo"]->setTitle(Q("&" + SubcadenaCaracteres(sesion_.TextoFamilia, 0, 8)));
    sesion_.TituloAplicacion = defGeneral::QuitaBlancos(SubcadenaCaracteres(sesion_.TextoCopyVond, 0, 8));
    setWindowTitle(Q(sesion_.TituloAplicacion));
    texto.clear();
    for (const char* e : {"mnuVerImagen", "mnuVerCroquisCatastral"}) {
        Entrada(e)->setChecked(false);
        Entrada(e)->setEnabled(false);
    }
    if (QAction* cc = Boton(tbToolBar, "CC")) cc->setChecked(false);
    Entrada("mnuVerOpcionesCarpeta")->setEnabled(true);
    Entrada("mnuVerOpcionesDatImag")->setEnabled(true);
    // ModoSoloConsulta was set to false a few lines above, so this is always true here and the
    // file commands are always shown.
    const bool archivo = !sesion_.ModoSoloConsulta;
    for (const char* e :
         {"mnuArchivoNuevo", "mnuArchivoGuardar", "mnuArchivoImportar", "mnuArchivoExportar", "mnuArchivoBar0"})
        Entrada(e)->setVisible(archivo);
    Boton(tbToolBar, 1)->setVisible(archivo);
    Boton(tbToolBar, 3)->setVisible(archivo);
    {
        // The combo is cleared with GuardaCodigo held at 1. The earlier value is put back right
        // after, and the reset below then sets it to 0.
        const int guarda = sesion_.GuardaCodigo;
        sesion_.GuardaCodigo = 1;
        controles_.cboCodigo->clear();
        sesion_.GuardaCodigo = guarda;
    }
    controles_.cboCodigo->setEnabled(false);
    sesion_.CodigoActual.clear();
    sesion_.CodigoAnterior.clear();
    sesion_.EnAtributos = 0;
    sesion_.GuardaCodigo = 0;

    // Replacing the pointers frees the previous math and plot objects. The plot title is set in
    // its own try, so a failure there does not stop the reset.
    sesion_.Gm = std::make_unique<clMath>();
    sesion_.clP = std::make_unique<clPlot>(propio_->impresora);
    try {
        sesion_.clP->PonerTitulo(sesion_.TextoFamilia);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(sesion_.TituloAplicacion);
    }
    DescargaTexto(hijas_);
    // The new text window goes into the MDI area hidden, and its subwindow deletes itself when
    // closed.
    hijas_.frmTexto = new frmVondText(&oyente_);
    hijas_.frmTexto->valCopyRight(sesion_.TextoFamilia);
    {
        QMdiSubWindow* s = controles_.mdiArea->addSubWindow(hijas_.frmTexto);
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->setWindowTitle(hijas_.frmTexto->windowTitle());
        s->hide();
    }
    Entrada("mnuVerTexto")->setChecked(false);
    Entrada("mnuVerOpcionesVisNorte")->setChecked(true);
    // A fresh clDat with both hide flags off. The reference, cover and auxiliary data are freed
    // and stay empty until a file loads them.
    sesion_.Dat = std::make_unique<clDat>();
    sesion_.Dat->FijaOcultaUrbana(false);
    sesion_.Dat->FijaOcultaRustica(false);
    sesion_.DatRef.reset();
    sesion_.DatCaratula.reset();
    sesion_.DatAux.reset();
    sesion_.TabletaEtiqueta = "-1";
    Boton(tbToolbar5, 23)->setChecked(true);
    Boton(tbToolbar5, 25)->setChecked(false);
    ValoresCodigoDefecto();
    EBarMensajeDefecto();
}

// The pointer in hijas is cleared before anything is deleted. The window is detached from its
// subwindow so that deleting the subwindow afterwards does not delete the window a second time.
void DescargaTexto(HijasPrincipales& hijas) {
    // Released without its events: the window that made it is the one
    // throwing it away.
    if (!hijas.frmTexto) return;
    QWidget* subventana = hijas.frmTexto->parentWidget();
    frmVondText* t = hijas.frmTexto.data();
    hijas.frmTexto = nullptr;
    t->setParent(nullptr);
    delete t;
    delete subventana;
}

// The style is counted as MUC only when Dat is initialised and EstiloInicial is 22, 33, 44, 55 or
// 66. EstiloInicial 33 gives true; an uninitialised Dat gives false.
void frmVondMain::ValoresCodigoDefecto() {
    sesion_.ValAnt = ValoresAnterioresDefecto(sesion_.EstiloMUC);
    sesion_.EstiloMUCLibre = 44;
    // The graphic window's record, when there is one, takes the reset values.
    sesion_.Estado = hijas_.fGraf ? hijas_.fGraf->Motor().valEstado() : EstadoVentana{};
    bool muc = false;
    if (sesion_.Dat && sesion_.Dat->Inicializado()) {
        const std::int16_t e = sesion_.Dat->EstiloInicial();
        muc = e == 22 || e == 33 || e == 44 || e == 55 || e == 66;
    }
    ValoresEstadoDefecto(sesion_.Estado, muc);
    // Reference-point errors are handled here and do not stop the remaining reset.
    try {
        CargarPuntosRef(sesion_.Estado.PuntosRef);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(sesion_.TituloAplicacion);
    }
    if (hijas_.fGraf) {
        hijas_.fGraf->Motor().valEstado(sesion_.Estado);
        hijas_.fGraf->Motor().valDibujarVertices(false);
        hijas_.fGraf->Motor().valDibujarExtremos(false);
    }
    Entrada("mnuVerOpcionesVisVertices")->setChecked(false);
    Boton(tbToolbar4, 12)->setChecked(false);
    Entrada("mnuModificarVerExtremos")->setChecked(false);
    Boton(tbToolbar4, 13)->setChecked(false);
    if (sesion_.Dat) sesion_.Dat->FijaDibujarVertices(false);
    if (hijas_.fGraf) {
        hijas_.fGraf->Motor().valEstado(sesion_.Estado);
        hijas_.fGraf->Motor().valDibujarVertices(false);
        hijas_.fGraf->Motor().valDibujarExtremos(false);
    }
    DesactivarBotonesEstiloMUC();
    LeeBotonesCodigos(Sesion(), *this);
    ActualizarModos();
}

void frmVondMain::DesactivarBotonesEstiloMUC() {
    for (const char* k : {"D2UR", "D2RU", "D2LB"}) {
        QAction* b = Boton(tbToolBar2, k);
        b->setChecked(false);
        b->setEnabled(false);
    }
}

// Only each menu's own action is switched, which enables or disables the whole menu from the menu
// bar.
void ActivaMenus(ControlesPrincipales& controles, bool activos) {
    for (auto& [nombre, m] : controles.Menus) m->menuAction()->setEnabled(activos);
}

// Buttons are walked from index 1 until Boton returns none. Widget actions such as the code box
// are skipped so they keep their state, and each bar is disabled as a whole too. The menus go off
// after the bars, and the events run twice before returning.
void frmVondMain::DesactivarBotones() {
    for (std::size_t b = 0; b < controles_.Barras.size(); ++b) {
        for (int i = 1; QAction* a = Boton(static_cast<int>(b), i); ++i)
            if (!qobject_cast<QWidgetAction*>(a)) a->setEnabled(false);
        controles_.Barras[b]->setEnabled(false);
    }
    ActivaMenus(controles_, false);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
}

// The reverse of DesactivarBotones, menus first. Afterwards button 1 of bars 3, 4 and 5 and
// buttons 1 to 3 of the bar at index 5 stay disabled.
void frmVondMain::ActivarComandos() {
    ActivaMenus(controles_, true);
    for (std::size_t b = 0; b < controles_.Barras.size(); ++b) {
        controles_.Barras[b]->setEnabled(true);
        // The code box keeps its own state (it is enabled only with codes to offer).
        for (int i = 1; QAction* a = Boton(static_cast<int>(b), i); ++i)
            if (!qobject_cast<QWidgetAction*>(a)) a->setEnabled(true);
    }
    for (int b : {tbToolbar3, tbToolbar4, tbToolbar5}) Boton(b, 1)->setEnabled(false);
    for (int i = 1; i <= 3; ++i) Boton(tbToolbar8, i)->setEnabled(false);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
}

// The placement is skipped while minimized, so the last normal geometry stays in the settings. The
// recent files are taken from the menu texts rather than from Recientes. The current directory
// then moves to the drive of PathDatGraf.
void MDIForm_Unload(frmVondMain& w) {
    SesionPrincipal& se = w.Sesion();
    Ajustes& a = ajustes();
    try {
        if (!w.isMinimized()) GuardaColocacion(a, ColocacionActual(w));
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(se.TituloAplicacion);
    }
    try {
        std::array<std::string, 3> mru;
        for (int i = 1; i <= 3; ++i) mru[i - 1] = w.Controles().mnuArchivoMRU[i]->text().toStdString();
        GuardaRecientes(a, mru);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(se.TituloAplicacion);
    }
    defGeneral::CambiaDirectorio(defGeneral::UnidadDeRuta(se.Rutas.PathDatGraf));
}

// PuedeCerrar asks the user and closes the document; a refusal or any exception keeps the window
// open. The descargado flag makes the unload run only once, even if another close event arrives.
void frmVondMain::closeEvent(QCloseEvent* e) {
    bool cerrar = false;
    try {
        cerrar = PuedeCerrar();
    } catch (const ErrorSistema& x) {
        avisos().Mensaje(x.what(), vbCritical, sesion_.TituloAplicacion);
        cerrar = false;
    } catch (...) {
        AvisaErrorInesperado(sesion_.TituloAplicacion, "closeEvent");
        cerrar = false;
    }
    if (!cerrar) {
        e->ignore();
        return;
    }
    if (!propio_->descargado) {
        propio_->descargado = true;
        MDIForm_Unload(*this);
    }
    e->accept();
}
