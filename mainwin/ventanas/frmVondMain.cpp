// The main window's controls: menus, toolbars, status area; the status and
// text services.
#include "mainwin/ventanas/frmVondMain.h"
#include "mainwin/ventanas/frmVondMain_propio.h"

#include <algorithm>
#include <stdexcept>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include "raster/OrdenesImagen.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "core/estado/PuntosReferencia.h"
#include "mainwin/BarrasHerramientas.h"
#include "mainwin/ordenes/ComandosPrincipales.h"
#include "mainwin/ordenes/Ordenes.h"
#include "mainwin/ventanas/IconosBarra.h"
#include "mainwin/ventanas/VentanasAjuste.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "platform/qt/PuertoSerieQt.h"

static void CreaMenus(frmVondMain& w);
static void LlenaMenu(frmVondMain& w, QMenu* menu, const std::string& padre);
static void CreaBarras(frmVondMain& w);
static void CreaZonaEstado(frmVondMain& w);
static void MDIForm_Resize(frmVondMain& w);
static void DevuelveLugarGrafica(frmVondMain& w);

namespace {

// Twips to pixels at 15 per pixel, truncating: Px(300) is 20, Px(175) is 11 and Px(1120) is 74.
int Px(int twips) { return twips / 15; }
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The menus and toolbars are built from the command table, so registration runs before CreaMenus
// and CreaBarras, and the toolbars exist by the time the event-filter loop walks
// controles_.Barras.
frmVondMain::frmVondMain(Impresora* impresora) : propio_(std::make_unique<Propio>(*this, impresora)) {
    // MDIForm_Initialize: the first values of the window's state.
    sesion_.TextoFamilia = "Selvatro - Cartografía catastral";
    sesion_.TextoCopyVond = "Quimbrel - Digitalización y mantenimiento cartográfico";
    setObjectName("frmVondMain");
    controles_.mdiArea = new QMdiArea(this);
    controles_.mdiArea->setObjectName("mdiArea");
    setCentralWidget(controles_.mdiArea);
    controles_.TimerGU = new QTimer(this);
    // Only the 30-second interval is set here; the timer is not started.
    controles_.TimerGU->setInterval(30000);
    // Every command of every module into the table, then the menu bar and
    // the toolbars from it.
    RegistraComandosPrincipales(Comandos, Sesion(), *this);
    // The table's gate calls back into Puerta with a command's condition bits.
    Comandos.FijaPuerta([this](unsigned condiciones) { return Puerta(condiciones); });
    CreaMenus(*this);
    CreaBarras(*this);
    CreaZonaEstado(*this);
    ConectaControles(*this);
    RegistraAtributos();
    RegistraAyudaYVentanas();
    // The pointer over a toolbar or the workspace has left the graphic
    // window's drawing (eventFilter).
    for (QToolBar* b : controles_.Barras) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    controles_.mdiArea->viewport()->setMouseTracking(true);
    controles_.mdiArea->viewport()->installEventFilter(this);
    // The digitizing tablet's port; the tablet commands are in their module.
    sesion_.MSCommA = std::make_unique<PuertoSerieQt>();
    sesion_.MSCommA->Etiqueta = "-1";
    setWindowTitle(Q(sesion_.TituloAplicacion));
    // Px(11000) by Px(8000) gives a first size of 733 by 533 pixels.
    resize(Px(11000), Px(8000));
}

Impresora* frmVondMain::valImpresora() const { return propio_->impresora; }

frmVondMain::~frmVondMain() {
    // The text window's events must not reach a window being destroyed, and
    // the graphic window goes while the document it shows is still here.
    DescargaTexto(hijas_);
    // The tool windows still open go with the window, without their Final.
    for (auto* v : {&hijas_.frmTab, &hijas_.fElin, &hijas_.fInfoAtrs})
        if (*v) (*v)->AlFinal = nullptr;
    // The engine's listener is cleared first, so no event from the graphic engine reaches this
    // window while it is torn down.
    if (hijas_.fGraf) {
        hijas_.fGraf->Motor().FijaOyente(nullptr);
        // A document released behind the window's back is not touched again.
        if (hijas_.fGraf->Motor().Dat != sesion_.Dat.get()) hijas_.fGraf->Motor().Dat = nullptr;
    }
    // Graphic and sketch windows are unloaded before the sketch's document, parcel and math
    // objects are reset below.
    DescargaGrafica(hijas_);
    DescargaCroquis(hijas_);
    // The sketch's document goes before the geometry it uses.
    sesion_.DatCroquis.reset();
    sesion_.ParcelaCroquis.reset();
    sesion_.MathCroquis.reset();
}

// A lookup in the map that LlenaMenu fills; find does not insert, so an unknown name gives nullptr
// and leaves the map as it was.
QAction* frmVondMain::Entrada(const std::string& nombre) const {
    const auto i = controles_.Entradas.find(nombre);
    return i == controles_.Entradas.end() ? nullptr : i->second;
}

// ---- The frame as the command modules see it ----

namespace {
// An entry or button the modules name must exist: a wrong name is the
// program's own fault, shown as unexpected by the handler's step.
QAction* Existe(QAction* a, const std::string& nombre) {
    // The name goes into the message, so the handler's report shows which entry or key was wrong.
    if (!a) throw std::out_of_range("Entrada desconocida: " + nombre);
    return a;
}
}  // namespace

std::string frmVondMain::Titulo() const { return windowTitle().toStdString(); }

// The current icon is copied into propio_ on each call so the returned pointer stays valid after
// return; each call overwrites that same stored icon.
const QIcon* frmVondMain::Icono() const {
    propio_->icono = windowIcon();
    return &propio_->icono;
}

// Calls must pair: each true pushes a wait cursor onto Qt's override stack and each false pops
// one.
void frmVondMain::Espera(bool activa) {
    if (activa) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

// Every entry and button accessor goes through Existe, so a wrong name throws out_of_range instead
// of dereferencing nullptr.
bool frmVondMain::EntradaActiva(const std::string& nombre) const { return Existe(Entrada(nombre), nombre)->isEnabled(); }
void frmVondMain::ActivaEntrada(const std::string& nombre, bool activa) {
    Existe(Entrada(nombre), nombre)->setEnabled(activa);
}
bool frmVondMain::EntradaMarcada(const std::string& nombre) const { return Existe(Entrada(nombre), nombre)->isChecked(); }
void frmVondMain::MarcaEntrada(const std::string& nombre, bool marcada) {
    Existe(Entrada(nombre), nombre)->setChecked(marcada);
}
void frmVondMain::TextoEntrada(const std::string& nombre, const std::string& texto) {
    Existe(Entrada(nombre), nombre)->setText(QString::fromStdString(texto));
}
bool frmVondMain::BotonMarcado(int barra, const std::string& clave) const {
    return Existe(Boton(barra, clave), clave)->isChecked();
}
bool frmVondMain::BotonActivo(int barra, const std::string& clave) const {
    return Existe(Boton(barra, clave), clave)->isEnabled();
}
void frmVondMain::MarcaBoton(int barra, const std::string& clave, bool marcado) {
    Existe(Boton(barra, clave), clave)->setChecked(marcado);
}
void frmVondMain::ActivaBoton(int barra, const std::string& clave, bool activo) {
    Existe(Boton(barra, clave), clave)->setEnabled(activo);
}

MotorZorvi* frmVondMain::Grafica() { return hijas_.fGraf ? &hijas_.fGraf->Motor() : nullptr; }

// The target DestinoGrafico chooses, which need not be fGraf; nullptr when it chooses none.
MotorZorvi* frmVondMain::GraficaActiva() {
    frmZorvi* destino = DestinoGrafico(*this);
    return destino ? &destino->Motor() : nullptr;
}

MotorZorvi* frmVondMain::GraficaCroquis() { return hijas_.fCU1 ? &hijas_.fCU1->Motor() : nullptr; }

// Hiding hides the MDI frame around the image window when it has one, so the frame's border goes
// too; showing goes through MostrarImagen without maximising.
void frmVondMain::VerImagen(bool ver) {
    if (ver) {
        MostrarImagen(false);
    } else if (hijas_.fImag) {
        if (QWidget* marco = hijas_.fImag->parentWidget())
            marco->hide();
        else
            hijas_.fImag->hide();
    }
}

// Focus goes to the text window first; its frame is maximised only when it is not already, so a
// repeated call skips showMaximized.
void frmVondMain::MaximizaTexto() {
    if (!hijas_.frmTexto) return;
    Y();
    hijas_.frmTexto->setFocus();
    QWidget* s = hijas_.frmTexto->parentWidget();
    if (s && !s->isMaximized()) {
        Y();
        s->showMaximized();
        Y();
    }
}

// Acts only when the graphic window's frame is maximised or minimised, and then restores the
// area's current subwindow, which need not be the graphic frame.
void frmVondMain::RestauraVentanas() {
    auto* s = hijas_.fGraf ? qobject_cast<QMdiSubWindow*>(hijas_.fGraf->parentWidget()) : nullptr;
    if (s && (s->isMaximized() || s->isMinimized())) {
        Y();
        if (QMdiSubWindow* activa = controles_.mdiArea->currentSubWindow()) activa->showNormal();
        Y();
    }
}

void frmVondMain::LanzaHerramienta(ClaveHerramienta ventana, const std::string& texto) {
    LanzaModal(ventana, "", texto, {.CopyRight = sesion_.TextoFamilia});
}

// Non-null only when the active child is the image window itself and it implements OrdenesImagen.
OrdenesImagen* frmVondMain::ImagenActiva() {
    QWidget* activa = HijaActiva(*this);
    return activa && activa == hijas_.fImag.data() ? dynamic_cast<OrdenesImagen*>(hijas_.fImag.data()) : nullptr;
}

void frmVondMain::FocoGrafica() {
    if (hijas_.fGraf) hijas_.fGraf->setFocus();
}

bool frmVondMain::EsperaPuntosReferencia(DatINI& d, const std::function<bool()>& seguir) {
    return ::EsperaPuntosReferencia(d, sesion_.TextoFamilia, seguir);
}

// Positions count from 1: posicion 1 is the bar's first action; 0, negatives or past the end give
// nullptr, as does a bar outside 0 to size-1.
QAction* frmVondMain::Boton(int barra, int posicion) const {
    if (barra < 0 || barra >= static_cast<int>(controles_.BotonesBarras.size())) return nullptr;
    const auto& b = controles_.BotonesBarras[barra];
    return posicion >= 1 && posicion <= static_cast<int>(b.size()) ? b[posicion - 1] : nullptr;
}

// Finds the key's index in the bar table and returns the action at the same index, which holds
// because CreaBarras pushes one action per table button in order, separators and the combo
// included; the first matching key wins.
QAction* frmVondMain::Boton(int barra, const std::string& clave) const {
    if (barra < 0 || barra >= static_cast<int>(controles_.BotonesBarras.size())) return nullptr;
    const auto& tabla = BarrasPrincipales()[barra].Botones;
    for (std::size_t i = 0; i < tabla.size(); ++i)
        if (tabla[i].Clave == clave) return controles_.BotonesBarras[barra][i];
    return nullptr;
}

// One menu per table menu command; an Emergente one is made as a standalone popup kept in
// mnuEncuadre, so with several such menus the last one made is the one kept.
void CreaMenus(frmVondMain& w) {
    ControlesPrincipales& ct = w.Controles();
    for (const Comando* c : w.Comandos.Menus()) {
        QMenu* m = nullptr;
        if (c->Emergente) {
            // A menu of the window that the menu bar never shows.
            m = new QMenu(Q(c->Texto), &w);
            ct.mnuEncuadre = m;
        } else {
            m = w.menuBar()->addMenu(Q(c->Texto));
            ct.Menus[c->Nombre] = m;
        }
        m->setObjectName(Q(c->Nombre));
        LlenaMenu(w, m, c->Nombre);
    }
    // Recent-file slots 1 to 3 are looked up once the menus are filled; a slot whose entry is
    // missing stays nullptr.
    for (int i = 1; i <= 3; ++i) ct.mnuArchivoMRU[i] = w.Entrada("mnuArchivoMRU" + std::to_string(i));
}

// Recursive: a submenu's children are added under its own QMenu before the next sibling. Every
// item, separators included, is stored in Entradas by name, so a repeated name replaces the
// earlier entry.
void LlenaMenu(frmVondMain& w, QMenu* menu, const std::string& padre) {
    for (const Comando* c : w.Comandos.Hijos(padre)) {
        QAction* a = nullptr;
        if (c->Clase == ClaseComando::Separador) {
            a = menu->addSeparator();
        } else if (c->Clase == ClaseComando::Submenu) {
            QMenu* sub = menu->addMenu(Q(c->Texto));
            a = sub->menuAction();
            LlenaMenu(w, sub, c->Nombre);
        } else {
            a = menu->addAction(Q(c->Texto));
            a->setCheckable(c->Clase == ClaseComando::Marca);
            if (c->Marcada) a->setChecked(true);
        }
        a->setObjectName(Q(c->Nombre));
        if (!c->Atajo.empty()) a->setShortcut(QKeySequence(Q(c->Atajo)));
        // F1 and Shift+F1 are the view's, never Qt's help or What's This.
        if (c->AtajoGlobal) a->setShortcutContext(Qt::ApplicationShortcut);
        if (!c->Activa) a->setEnabled(false);
        if (!c->Visible) a->setVisible(false);
        w.Controles().Entradas[c->Nombre] = a;
        // Only commands whose Accion is set are connected.
        if (c->Accion) ConectaEntrada(w, a, c->Nombre);
    }
}

void CreaBarras(frmVondMain& w) {
    ControlesPrincipales& ct = w.Controles();
    const auto& tabla = BarrasPrincipales();
    for (std::size_t b = 0; b < tabla.size(); ++b) {
        // Rows: the main toolbar; the code and editing one; line kinds with
        // the reference layers; modes with the code buttons.
        if (b == 1 || b == 2 || b == 4) w.addToolBarBreak();
        QToolBar* barra = w.addToolBar(Q(tabla[b].Nombre));
        barra->setObjectName(Q(tabla[b].Nombre));
        barra->setIconSize(QSize(22, 22));
        ct.Barras.push_back(barra);
        std::vector<QAction*> acciones;
        QActionGroup* grupo = nullptr;
        // Consecutive Grupo buttons share one action group; a separator, a Hueco or any other
        // button ends the run, so the next Grupo button starts a new group.
        for (const BotonBarra& boton : tabla[b].Botones) {
            QAction* a = nullptr;
            if (boton.Estilo == EstiloBoton::Separador) {
                a = barra->addSeparator();
                grupo = nullptr;
            } else if (boton.Estilo == EstiloBoton::Hueco) {
                // A Hueco slot holds the code combo, Px(1120)+20 = 94 pixels wide and disabled at
                // first.
                ct.cboCodigo = new QComboBox(barra);
                ct.cboCodigo->setObjectName("cboCodigo");
                ct.cboCodigo->setFixedWidth(Px(1120) + 20);
                QFont f(QStringLiteral("Liberation Sans"));
                f.setPointSize(9);
                f.setBold(true);
                ct.cboCodigo->setFont(f);
                ct.cboCodigo->setToolTip(QStringLiteral("Cambiar código"));
                ct.cboCodigo->setEnabled(false);
                a = barra->addWidget(ct.cboCodigo);
                grupo = nullptr;
            } else {
                a = barra->addAction(boton.Clave.empty() ? QIcon() : IconoBoton(boton.Clave), QString());
                a->setToolTip(Q(boton.Consejo));
                // A button with no tip gets a single space as text, so the action's text is never
                // empty.
                a->setText(Q(boton.Consejo.empty() ? std::string(" ") : boton.Consejo));
                if (boton.Estilo == EstiloBoton::Marcar || boton.Estilo == EstiloBoton::Grupo)
                    a->setCheckable(true);
                if (boton.Estilo == EstiloBoton::Grupo) {
                    if (!grupo) {
                        grupo = new QActionGroup(barra);
                        // A run may also show no button pressed.
                        grupo->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
                    }
                    grupo->addAction(a);
                } else {
                    grupo = nullptr;
                }
                if (!boton.Clave.empty()) {
                    const int barraN = static_cast<int>(b);
                    const std::string clave = boton.Clave;
                    // The bar index and key are copied into the lambda, so it does not depend on
                    // the table loop's variables; with &w as context, Qt drops the connection when
                    // the window goes.
                    QObject::connect(a, &QAction::triggered, &w, [&w, barraN, clave] { w.PulsaBoton(barraN, clave); });
                }
            }
            // The name is the bar name, a colon and the key; an empty key leaves it ending in the
            // colon.
            a->setObjectName(Q(tabla[b].Nombre + ":" + (boton.Clave.empty() ? "" : boton.Clave)));
            if (boton.Oculto) a->setVisible(false);
            acciones.push_back(a);
        }
        // The bar's first BlancosIniciales actions start disabled; acciones is indexed without a
        // check, so the count must not exceed the bar's button count.
        for (int i = 0; i < tabla[b].BlancosIniciales; ++i) acciones[i]->setEnabled(false);
        ct.BotonesBarras.push_back(std::move(acciones));
    }
}

// Bar 5 goes to its own handler, outside this try; other bars run the key through the command
// table, where ErrorSistema is dropped silently and anything else is reported with the key.
void frmVondMain::PulsaBoton(int barra, const std::string& clave) {
    if (barra == 5) {
        tbToolbar8_ButtonClick(clave);
        return;
    }
    try {
        Comandos.EjecutaClave(clave);
    } catch (const ErrorSistema&) {
        // The system's error that still reaches a toolbar handler is passed over.
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString(), clave);
    }
}

// The status area is a stack of two pages, the four panels and the progress strip; PBarInicio and
// PBarFinal switch between them through the pages' shared parent.
void CreaZonaEstado(frmVondMain& w) {
    ControlesPrincipales& ct = w.Controles();
    auto* pila = new QStackedWidget;
    ct.sbStatusBar = new QWidget;
    ct.sbStatusBar->setObjectName("sbStatusBar");
    auto* l = new QHBoxLayout(ct.sbStatusBar);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    // In pixels: 66, 200, 83 and 83. Only the first panel stretches (factor 1) and has just a
    // minimum; the other three are fixed.
    const int anchos[4] = {Px(1000), Px(3000), Px(1250), Px(1250)};
    const char* textos[4] = {"Estado", "Coordenadas", "", "  Selvatro  "};
    for (int i = 0; i < 4; ++i) {
        ct.PanelesEstado[i] = new QLabel(textos[i]);
        ct.PanelesEstado[i]->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        ct.PanelesEstado[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        ct.PanelesEstado[i]->setMinimumWidth(anchos[i]);
        if (i > 0) ct.PanelesEstado[i]->setFixedWidth(anchos[i]);
        l->addWidget(ct.PanelesEstado[i], i == 0 ? 1 : 0);
    }
    // The progress strip is laid out by the frame's resize (MDIForm_Resize).
    ct.picPBar = new QWidget;
    ct.picPBar->setObjectName("picPBar");
    ct.lblPbar = new QLabel(ct.picPBar);
    ct.lblPbar->setObjectName("lblPbar");
    ct.prgPBar = new QProgressBar(ct.picPBar);
    ct.prgPBar->setObjectName("prgPBar");
    ct.prgPBar->setRange(0, 1000);
    ct.prgPBar->setTextVisible(false);
    // Px(3500) by Px(175)+2 is 233 by 13 pixels; the stack's height below is Px(300)+2, or 22.
    ct.prgPBar->setFixedSize(Px(3500), Px(175) + 2);
    pila->addWidget(ct.sbStatusBar);
    pila->addWidget(ct.picPBar);
    pila->setFixedHeight(Px(300) + 2);
    w.statusBar()->setSizeGripEnabled(false);
    w.statusBar()->addWidget(pila, 1);
    pila->setCurrentWidget(ct.sbStatusBar);
}

// Counted from 1 like the panels' object names; any other index gives an empty string.
std::string frmVondMain::Panel(int i) const {
    return i >= 1 && i <= 4 ? controles_.PanelesEstado[i - 1]->text().toStdString() : std::string();
}

// ---- Status area ----

void frmVondMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    MDIForm_Resize(*this);
}

// Returns while minimised or before CreaZonaEstado has made the progress bar. Widths go to
// ColocaTiraProgreso in twips (times 15) and its results come back through Px. Each step runs
// under Paso, so an error in the strip's layout does not stop the tiling.
void MDIForm_Resize(frmVondMain& w) {
    HijasPrincipales& hi = w.Hijas();
    ControlesPrincipales& ct = w.Controles();
    if (w.isMinimized() || !ct.prgPBar) return;
    Paso([&] {
        // Without a parent the stack's fixed height, 22 pixels, is assumed.
        const int alto = ct.picPBar->parentWidget() ? ct.picPBar->parentWidget()->height() : Px(300) + 2;
        const TiraProgreso t = ColocaTiraProgreso(w.width() * 15, ct.prgPBar->width() * 15);
        // Centred vertically and never above the top: a 22-pixel stack and a 13-pixel bar put it
        // at (22-13)/2 = 4.
        ct.prgPBar->move(Px(t.IzquierdaBarra), std::max(0, (alto - ct.prgPBar->height()) / 2));
        ct.lblPbar->setGeometry(Px(100), 0, Px(t.AnchoEtiqueta), alto);
    });
    // Tiling would bring a maximised graphic window back to its normal size.
    if (hi.fGraf && hi.fGraf->parentWidget() && hi.fGraf->parentWidget()->isMaximized()) return;
    // Every resize tiles the windows vertically unless the graphic frame is maximised.
    Paso([&] { w.Ejecuta("mnuWindowTileVertical"); });
}

// A strip still running is finished first, so starts do not stack. The cast relies on picPBar's
// parent being the stack CreaZonaEstado made; events are processed so the strip shows before the
// caller's work begins.
void frmVondMain::PBarInicio(const std::string& txt, double Min, double Max) {
    if (propio_->progreso.EnMarcha()) PBarFinal();
    propio_->progreso.Inicio(Min, Max);
    controles_.prgPBar->setRange(0, 1000);
    controles_.prgPBar->setValue(0);
    controles_.lblPbar->setText(Q(txt));
    static_cast<QStackedWidget*>(controles_.picPBar->parentWidget())->setCurrentWidget(controles_.picPBar);
    sistema().ProcesaEventos();
}

void frmVondMain::PBarValor(double Val) {
    // The bar keeps its 0 to 1000 range; it is set only when the progress object yields a value,
    // and left as it was otherwise.
    if (const auto p = propio_->progreso.Valor(Val)) controles_.prgPBar->setValue(*p);
}

// Switches back to the panels page even when no strip was started.
void frmVondMain::PBarFinal() {
    propio_->progreso.Final();
    static_cast<QStackedWidget*>(controles_.sbStatusBar->parentWidget())->setCurrentWidget(controles_.sbStatusBar);
    sistema().ProcesaEventos();
}

// Text that is empty after QuitaBlancos shows the default message instead; either way the caption
// is rebuilt as the application title followed by TituloDocumento.
void frmVondMain::EBarMensaje(const std::string& txt) {
    const std::string m = defGeneral::QuitaBlancos(txt);
    if (!m.empty()) {
        controles_.PanelesEstado[0]->setText(Q("  " + m));
    } else {
        EBarMensajeDefecto();
    }
    setWindowTitle(Q(sesion_.TituloAplicacion + TituloDocumento()));
}

void frmVondMain::EBarMensajeDefecto() {
    // Built from the display mode, the application title and a substring of the family text.
    controles_.PanelesEstado[0]->setText(Q("  " + MensajeDefecto(sesion_.ModoVisualizacion, sesion_.TituloAplicacion,
                                                  SubcadenaCaracteres(sesion_.TextoFamilia, 0, 8))));
    sistema().ProcesaEventos();
}

std::string frmVondMain::EBarMensajeActual() const {
    return defGeneral::QuitaBlancos(controles_.PanelesEstado[0]->text().toStdString());
}

void frmVondMain::EBarCoordenadas(double xc, double yc, double zc, double dc) {
    std::string p2, p3;
    // TextoCoordenadas fills panels 2 and 3; the three-argument overload passes clMath::Indefinido
    // as the distance.
    TextoCoordenadas(xc, yc, zc, dc, p2, p3);
    controles_.PanelesEstado[1]->setText(Q(p2));
    controles_.PanelesEstado[2]->setText(Q(p3));
}

void frmVondMain::EBarCoordenadas(double xc, double yc, double zc) {
    EBarCoordenadas(xc, yc, zc, clMath::Indefinido);
}

std::string frmVondMain::TituloDocumento() const {
    // Empty without a document or before it is initialised. ErrorSistema from Titulo gives empty
    // silently; any other error is reported and also gives empty, so the caption update never
    // throws.
    if (!sesion_.Dat || !sesion_.Dat->Inicializado()) return "";
    try {
        return sesion_.Dat->Titulo();
    } catch (const ErrorSistema&) {
        return "";
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString());
        return "";
    }
}

// ---- Shared text window ----

void frmVondMain::Mosaico(bool vertical) {
    // Only visible, non-minimised subwindows take part; each is restored from maximised before its
    // tile's geometry is applied. The loop runs over the tiles, so ::Mosaico must return no more
    // tiles than windows.
    QList<QMdiSubWindow*> hijas;
    for (QMdiSubWindow* s : controles_.mdiArea->subWindowList())
        if (s->isVisible() && !s->isMinimized()) hijas.push_back(s);
    const QRect r = controles_.mdiArea->viewport()->rect();
    const auto tejas = ::Mosaico(static_cast<int>(hijas.size()), r.width(), r.height(), vertical);
    for (int i = 0; i < static_cast<int>(tejas.size()); ++i) {
        hijas[i]->showNormal();
        hijas[i]->setGeometry(tejas[i].X, tejas[i].Y, tejas[i].Ancho, tejas[i].Alto);
    }
}

void frmVondMain::TextVisible(bool Visible) {
    // Once the text window shows maximised over the graphic window, the MDI
    // area restores the graphic window underneath: the text window, still
    // maximised, stands for both, so a second show keeps them maximised.
    const bool textoMaximizado =
        hijas_.frmTexto && hijas_.frmTexto->isVisible() && hijas_.frmTexto->parentWidget() && hijas_.frmTexto->parentWidget()->isMaximized();
    const bool grafMaximizada =
        hijas_.fGraf && hijas_.fGraf->parentWidget() && (hijas_.fGraf->parentWidget()->isMaximized() || textoMaximizado);
    // The menu mark follows the request before any window work.
    Entrada("mnuVerTexto")->setChecked(Visible);
    if (Visible) {
        // Made on the first show only; its frame has WA_DeleteOnClose, so closing deletes it.
        if (!hijas_.frmTexto) {
            hijas_.frmTexto = new frmVondText(&oyente_);
            hijas_.frmTexto->valCopyRight(sesion_.TextoFamilia);
            QMdiSubWindow* s = controles_.mdiArea->addSubWindow(hijas_.frmTexto);
            s->setAttribute(Qt::WA_DeleteOnClose);
            s->setWindowTitle(hijas_.frmTexto->windowTitle());
        }
        QWidget* s = hijas_.frmTexto->parentWidget();
        // Where the graphic window is now, unless the text window already
        // covers it (its place was taken when the text window came over it).
        if (!textoMaximizado && hijas_.fGraf && hijas_.fGraf->parentWidget()) {
            QWidget* g = hijas_.fGraf->parentWidget();
            // For a maximised frame its normal geometry is kept, so giving the place back restores
            // its unmaximised size.
            hijas_.LugarGrafica = {true, grafMaximizada, g->isMaximized() ? g->normalGeometry() : g->geometry()};
        }
        if (!hijas_.frmTexto->isVisible()) {
            hijas_.frmTexto->show();
            s->show();
        }
        if (sesion_.HayImagen) hijas_.frmTexto->valImagenEnabled(true);
        // Events are processed so the frame is shown and laid out before it is tiled or maximised.
        sistema().ProcesaEventos();
        // When the graphic window was not maximised, the text frame goes normal and the windows
        // are tiled vertically; otherwise the text frame takes the maximised place.
        if (!grafMaximizada) {
            s->showNormal();
            Mosaico(true);
        } else {
            s->showMaximized();
        }
    } else if (hijas_.frmTexto) {
        // The place is given back only when the frame was visible, so hiding a hidden text window
        // leaves the graphic window alone.
        const bool estabaVisible = hijas_.frmTexto->parentWidget()->isVisible();
        hijas_.frmTexto->parentWidget()->hide();
        if (estabaVisible) DevuelveLugarGrafica(*this);
    }
}

// The graphic window's place given back when the text window is hidden.
void DevuelveLugarGrafica(frmVondMain& w) {
    // The saved place is taken and cleared first, so a second call finds nothing saved and
    // returns.
    const HijasPrincipales::Lugar lugar = w.Hijas().LugarGrafica;
    w.Hijas().LugarGrafica = {};
    if (!lugar.guardado) return;
    // After the area has activated the next window (and, when the text window
    // was maximised, maximised it too).
    QTimer::singleShot(0, &w, [&w, lugar] {
        if (!w.Hijas().fGraf) return;
        auto* g = qobject_cast<QMdiSubWindow*>(w.Hijas().fGraf->parentWidget());
        if (!g || !g->isVisible()) return;
        if (lugar.maximizada) {
            g->showMaximized();
        } else {
            g->showNormal();
            if (lugar.geometria.isValid()) g->setGeometry(lugar.geometria);
        }
        w.Controles().mdiArea->setActiveSubWindow(g);
        // Its picture was made again at every size it passed through, some
        // while it was folded: draw it whole at its own size.
        Paso([&] { w.Hijas().fGraf->Motor().ReDibuja(); });
        w.Hijas().fGraf->setFocus();
    });
}

void frmVondMain::TextNuevo(const std::string& txt) {
    // Shows the text window first, so the new text never goes to a window that is not there.
    TextVisible(true);
    if (hijas_.frmTexto) hijas_.frmTexto->Texto(txt + "\r\n");
}

void frmVondMain::TextAñadir(const std::string& txt) {
    if (hijas_.frmTexto) hijas_.frmTexto->InformeTexto().AñadeLinea(txt);
}

void frmVondMain::TextLimpiar() {
    if (hijas_.frmTexto) hijas_.frmTexto->Texto("");
}

void frmVondMain::TextFont(const std::string& Name, std::int16_t Size, bool Bold) {
    std::string n = Name;
    if (hijas_.frmTexto) hijas_.frmTexto->CambiaFont(n, Size, Bold);
}

void frmVondMain::TextInicio() {
    if (hijas_.frmTexto) hijas_.frmTexto->InicioTexto();
}

void frmVondMain::TextImprimir() {
    // Prints only when there is both a text window and a printer.
    if (hijas_.frmTexto && propio_->impresora) hijas_.frmTexto->Imprimir(*propio_->impresora);
}

// The print command's choice goes by the area's active child.
MarcoPrincipal::Hija frmVondMain::TipoHijaActiva() const {
    // The active subwindow's content is compared with each known child in turn; no active
    // subwindow or no content gives Ninguna, and an unknown child gives Otra.
    QMdiSubWindow* activa = controles_.mdiArea->activeSubWindow();
    QWidget* hija = activa ? activa->widget() : nullptr;
    if (!hija) return Hija::Ninguna;
    if (hija == hijas_.frmTexto.data()) return Hija::Texto;
    if (hija == hijas_.fImag.data()) return Hija::Imagen;
    if (hija == hijas_.fCU1.data()) return Hija::Croquis;
    if (hija == hijas_.fGraf.data()) return Hija::Grafica;
    return Hija::Otra;
}

void frmVondMain::ImprimeImagen() {
    if (hijas_.fImag) hijas_.fImag->Imprimir();
}

bool frmVondMain::TextEstaVisible() {
    const bool v = hijas_.frmTexto && hijas_.frmTexto->parentWidget() && hijas_.frmTexto->parentWidget()->isVisible();
    // Also brings the menu mark back in line with the frame's real visibility.
    Entrada("mnuVerTexto")->setChecked(v);
    return v;
}

void OyentePrincipal::Texto_Oculto() {
    // Hiding the text window from its own side unmarks the entry and gives the graphic window its
    // place back.
    m_.Entrada("mnuVerTexto")->setChecked(false);
    DevuelveLugarGrafica(m_);
}

void OyentePrincipal::Texto_Final() { m_.Hijas().frmTexto = nullptr; }

void OyentePrincipal::Final() { m_.Hijas().fGraf = nullptr; }

// Closes the graphic window, its keep-alive flag cleared first.
void DescargaGrafica(HijasPrincipales& hijas) {
    if (!hijas.fGraf) return;
    // fGraf is cleared before the delete. When the window sits in an MDI frame the frame is
    // deleted, and with it, as its child, the window; otherwise the window alone is deleted.
    frmZorvi* g = hijas.fGraf.data();
    g->Motor().valPermanecer(false);
    QWidget* s = g->parentWidget();
    g->close();
    hijas.fGraf = nullptr;
    if (s && s->inherits("QMdiSubWindow")) delete s;
    else delete g;
}

// Before a save: the window's drawing limits and state come back here.
void RecogeGrafica(frmVondMain& w) {
    if (!w.Hijas().fGraf) return;
    try {
        // Reference points are saved whether or not there is a file; limits and the engine's state
        // are copied into the session only when there is one. ErrorSistema is dropped and any
        // other error is reported; neither reaches the caller.
        PuntosReferencia p = w.Hijas().fGraf->Motor().valEstado().PuntosRef;
        ::GuardarPuntosRef(p);
        if (w.Sesion().HayArchivo()) {
            w.Hijas().fGraf->Motor().GuardarLimites();
            w.Sesion().Estado = w.Hijas().fGraf->Motor().valEstado();
        }
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(w.windowTitle().toStdString());
    }
}

void OyentePrincipal::Texto_Anular() { m_.AnularComun(); }
