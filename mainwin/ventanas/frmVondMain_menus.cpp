// The drawing mode, the common cancel and the command gate; the Códigos,
// Ver, Edición and Modificar menus, the "Encuadre" popup and the toolbar
// buttons that share their handlers.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <cctype>

#include "codes/ventanas/frmCodEd.h"
#include "codes/ventanas/frmCodNuevo.h"
#include "codes/ventanas/frmCodSAct.h"
#include "codes/ventanas/frmCodSel.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/base/ArchivosUsuario.h"
#include "core/estado/PuntosReferencia.h"
#include "mainwin/ventanas/OrdenesImagen.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "core/base/ErrorSistema.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

enum { tbToolBar = 0, tbToolBar2 = 1, tbToolbar3 = 2, tbToolbar4 = 3, tbToolbar5 = 4 };
QString Q(const std::string& s) { return QString::fromStdString(s); }
void Y() { sistema().ProcesaEventos(); }

// A caption that ends, after blanks, with the key the graphic window also
// takes; `largo` characters in all.
std::string Relleno(const std::string& texto, int largo, char tecla) {
    const int n = static_cast<int>(QString::fromStdString(texto).size());
    return texto + std::string(static_cast<std::size_t>(std::max(1, largo - n - 1)), ' ') + tecla;
}

// One entry added to a menu: its name, caption, shortcut and whether it is a
// check entry ('s' is a separator).
struct Alta {
    const char* nombre;
    std::string texto;
    const char* atajo;
    char tipo;
};

// The view commands: the toolbar key, the Ver entry and the popup entry.
struct Vista {
    const char* clave;
    const char* menu;
    const char* popup;
    void (MotorZorvi::*graf)();
    void (OrdenesImagen::*imag)();
};

const Vista Vistas[] = {
    {"Encuadre", "mnuVerEncuadre", "mnuEncuadreEncuadre", &MotorZorvi::Encuadre, &OrdenesImagen::Encuadre},
    {"Zarrastre", "mnuVerZoomArrastre", "mnuEncuadreZoomArrastre", &MotorZorvi::ZoomArrastre,
     &OrdenesImagen::ZoomArrastre},
    {"Zventana", "mnuVerZoomVentana", "mnuEncuadreZoomVentana", &MotorZorvi::ZoomVentana, &OrdenesImagen::ZoomVentana},
    {"ZCentro", "mnuVerZoomCentro", "mnuEncuadreZoomCentro", nullptr, nullptr},
    {"Zpanoramica", "mnuVerPanoramica", "mnuEncuadrePanoramica", &MotorZorvi::Panoramica, &OrdenesImagen::Panoramica},
    {"Zlimites", "mnuVerZoomLimites", "mnuEncuadreZoomLimites", &MotorZorvi::ZoomLimites, &OrdenesImagen::ZoomLimites},
    {"Zminus", "mnuVerDisminuir", "mnuEncuadreDisminuir", &MotorZorvi::DisminuirVista,
     &OrdenesImagen::DisminuirVista},
    {"Zplus", "mnuVerAumentar", "mnuEncuadreAumentar", &MotorZorvi::AumentarVista, &OrdenesImagen::AumentarVista},
    {"Zanterior", "mnuVerZoomAnterior", nullptr, &MotorZorvi::ZoomAnterior, &OrdenesImagen::ZoomAnterior},
    {"Zsiguiente", "mnuVerZoomSiguiente", nullptr, &MotorZorvi::ZoomSiguiente, &OrdenesImagen::ZoomSiguiente},
    {"TamReal", "mnuVerTamañoReal", nullptr, &MotorZorvi::TamañoReal, &OrdenesImagen::TamañoReal},
};

using C = frmVondMain::Condicion;

// The editing commands that are one gate and one call into the graphic
// window: entry, toolbar key and toolbar, gate, whether the common cancel
// runs twice first (1 only without a selection, 2 always), and the call.
struct Edicion {
    const char* menu;
    const char* clave;
    int barra;
    unsigned puerta;
    int cancela;
    void (*llamada)(MotorZorvi&);
};

const Edicion Ediciones[] = {
    {"mnuEdicionDesHacer", "Deshacer", tbToolBar2, C::G1 | C::G2, 0, [](MotorZorvi& m) { m.DesHacer(); }},
    {"mnuEdicionReHacer", "Rehacer", tbToolBar2, C::G1 | C::G2, 0, [](MotorZorvi& m) { m.ReHacer(); }},
    {"mnuEdicionSelUnitaria", "SelUnitaria", tbToolBar2, C::G1 | C::G2, 1, [](MotorZorvi& m) { m.InfoElemento(); }},
    {"mnuEdicionSelMultiple", "SelMultiple", tbToolBar2, C::G1 | C::G2, 1, [](MotorZorvi& m) { m.EdVentana(); }},
    {"mnuEdicionSelPoligono", "SelPoligono", tbToolBar2, C::G1 | C::G2, 1, [](MotorZorvi& m) { m.EdPoligono(); }},
    {"mnuEdicionSelTotal", nullptr, 0, C::G1 | C::G2, 2, [](MotorZorvi& m) { m.EdTodo(); }},
    {"mnuEdicionSelInvertir", nullptr, 0, C::G1 | C::G2 | C::G3, 0, [](MotorZorvi& m) { m.EdInvertir(); }},
    {"mnuEdicionSelGuardar", "EdSelGuardar", tbToolBar2, C::G1 | C::G2 | C::G3, 0,
     [](MotorZorvi& m) { m.EdGuardarSeleccion(); }},
    {"mnuEdicionSelRecuperar", "EdSelRecuperar", tbToolBar2, C::G1 | C::G2, 1,
     [](MotorZorvi& m) { m.EdRecuperarSeleccion(); }},
    {"mnuEdiciónEliminar", "Eliminar", tbToolBar2, C::G1 | C::G2 | C::G3, 0, [](MotorZorvi& m) { m.Eliminar(); }},
    // Modificar: every row needs a selection but the four line tools.
    {"mnuModificarAtributos", nullptr, 0, C::G1 | C::G2 | C::G3, 0, [](MotorZorvi& m) { m.ModificarAtributos(); }},
    {"mnuModificarVerticeAnterior", nullptr, 0, C::G1 | C::G2 | C::G3, 0, [](MotorZorvi& m) { m.ModificarAnterior(); }},
    {"mnuModificarVerticeSiguiente", nullptr, 0, C::G1 | C::G2 | C::G3, 0,
     [](MotorZorvi& m) { m.ModificarSiguiente(); }},
    {"mnuModificarGirar", "Girar", tbToolBar2, C::G1 | C::G2 | C::G3, 0, [](MotorZorvi& m) { m.ModificarGirar(); }},
    {"mnuModificarMover", "Mover", tbToolBar2, C::G1 | C::G2 | C::G3, 0, [](MotorZorvi& m) { m.ModificarMover(); }},
    {"mnuModificarDireccion", nullptr, 0, C::G1 | C::G2 | C::G3, 0, [](MotorZorvi& m) { m.ModificarDireccion(); }},
    {"mnuModificarMoverVertice", "MoverVertice", tbToolBar2, C::G1 | C::G2 | C::G3, 0,
     [](MotorZorvi& m) { m.ModificarVerticeMover(); }},
    {"mnuModificarBorrarVertice", "BorrarVertice", tbToolBar2, C::G1 | C::G2 | C::G3, 0,
     [](MotorZorvi& m) { m.ModificarVerticeBorrar(); }},
    {"mnuModificarCerrar", nullptr, 0, C::G1 | C::G2 | C::G3, 0, [](MotorZorvi& m) { m.ModificarCerrar(); }},
    {"mnuModificarDuplicar", "Duplicar", tbToolBar2, C::G1 | C::G2 | C::G3, 0,
     [](MotorZorvi& m) { m.ModificarDuplicar(false); }},
    {"mnuModificarDuplicarSimetria", nullptr, 0, C::G1 | C::G2 | C::G3, 0,
     [](MotorZorvi& m) { m.ModificarDuplicar(true); }},
    {"mnuModificarParalela", "ParalelaEd", tbToolBar2, C::G1 | C::G2 | C::G3, 0,
     [](MotorZorvi& m) { m.ModificarParalela(); }},
    {"mnuModificarAlisar", nullptr, 0, C::G1 | C::G2 | C::G3, 0, [](MotorZorvi& m) { m.ModificarAlisar(); }},
    {"mnuModificarIntersectar", "TpLog", tbToolBar2, C::G1 | C::G2 | C::G3, 0,
     [](MotorZorvi& m) { m.ModificarIntersectar(); }},
    {"mnuModificarUnificar", nullptr, 0, C::G1 | C::G2 | C::G3, 0, [](MotorZorvi& m) { m.ModificarUnificar(); }},
    {"mnuModificarCortarLinea", "CortarLinea", tbToolbar4, C::G1 | C::G2, 0, [](MotorZorvi& m) { m.CortarLinea(); }},
    {"mnuModificarInsertarLinea", "InsertarLinea", tbToolbar4, C::G1 | C::G2, 0,
     [](MotorZorvi& m) { m.InsertarLinea(); }},
    {"mnuModificarUnirLineas", "UnirLineas", tbToolbar4, C::G1 | C::G2, 0, [](MotorZorvi& m) { m.UnirLineas(); }},
    {"mnuModificarInterpolCurvas", "InterpolCurvas", tbToolbar4, C::G1 | C::G2, 0,
     [](MotorZorvi& m) { m.InterpolCurvas(); }},
};

}  // namespace

// The events of the code windows, answered by the main window.
namespace {
// The editor's events: its NuevoCodigo makes the code current at once.
class OyenteEditor : public EventosCodEd {
public:
    explicit OyenteEditor(frmVondMain& m) : m_(m) {}
    void EBarMensaje(const std::string& texto) override { m_.EBarMensaje(texto); }
    void NuevoCodigo(const std::string& codigo) override { m_.frmCod_NuevoCodigo(codigo); }
    void Final() override { m_.frmCod_Final(); }

private:
    frmVondMain& m_;
};
}  // namespace

// ---- Menus ----

void frmVondMain::CreaMenusEdicion() {
    auto añade = [this](QMenu* m, QAction* antes, const Alta& a) {
        QAction* x = nullptr;
        if (a.tipo == 's') {
            x = new QAction(m);
            x->setSeparator(true);
        } else {
            x = new QAction(Q(a.texto), m);
            x->setCheckable(a.tipo == 'c');
            if (a.atajo) x->setShortcut(QKeySequence(QString::fromUtf8(a.atajo)));
        }
        x->setObjectName(QString::fromUtf8(a.nombre));
        m->insertAction(antes, x);
        Entradas[a.nombre] = x;
        return x;
    };
    const Alta codigos[] = {
        {"mnuCodigosCambiar", "&Cambiar código...", "F2", 'n'},
        {"mnuCodigosEditar", "&Editar códigos...", nullptr, 'n'},
        {"mnuCodigosSeleccionar", "&Seleccionar códigos...", "Ctrl+S", 'n'},
        {"mnuCodigosSeleccionActual", "Se&lección de códigos actual...", "Ctrl+L", 'n'},
        {"mnuCodigosBar0", "", nullptr, 's'},
    };
    for (const Alta& a : codigos) añade(Menus["mnuCodigos"], Entrada("mnuCodigosProgramarBotones"), a);
    const Alta ver[] = {
        {"mnuVerEncuadre", "&Encuadre por arrastre", "Shift+F6", 'n'},
        {"mnuVerZoomArrastre", "&Zoom por arrastre", nullptr, 'n'},
        {"mnuVerZoomVentana", "Zoom &ventana", "F6", 'n'},
        {"mnuVerZoomCentro", "Zoom &centro", "F7", 'n'},
        {"mnuVerPanoramica", "&Panorámica", "F1", 'n'},
        {"mnuVerZoomLimites", "Zoom &límites", "Shift+F1", 'n'},
        {"mnuVerDisminuir", Relleno("&Disminuir vista", 31, '_'), nullptr, 'n'},
        {"mnuVerAumentar", Relleno("Au&mentar vista", 28, '+'), nullptr, 'n'},
        {"mnuVerZoomAnterior", Relleno("Zoom &anterior", 29, '<'), nullptr, 'n'},
        {"mnuVerZoomSiguiente", Relleno("Zoom &siguiente", 28, '>'), nullptr, 'n'},
        {"mnuVerTamañoReal", "Tama&ño real", nullptr, 'n'},
        {"mnuVerBar0", "", nullptr, 's'},
    };
    for (const Alta& a : ver) añade(Menus["mnuVer"], Entrada("mnuVerTexto"), a);
    const Alta edicion[] = {
        {"mnuEdicionDesHacer", "&Deshacer", "Ctrl+Z", 'n'},
        {"mnuEdicionReHacer", "&Rehacer", "Ctrl+Y", 'n'},
        {"mnuEdicionSelUnitaria", "Selección unitaria para &Edición   (F3)", "Ctrl+E", 'n'},
        {"mnuEdicionSelSiguiente", "Selección del sig&uiente               (F3)", nullptr, 'n'},
        {"mnuEdicionSelMultiple", "Selección por &ventana", "Ctrl+K", 'n'},
        {"mnuEdicionSelPoligono", "Selección por &polígono irregular", "Shift+F8", 'n'},
        {"mnuEdicionSelCentroide", "Se&lección por recinto de centroide", "Shift+Ctrl+F8", 'n'},
        {"mnuEdicionSelTotal", "Selección de &todo", "Ctrl+U", 'n'},
        {"mnuEdicionSelInvertir", "&Invertir selección", nullptr, 'n'},
        {"mnuEdicionQuitar", "&Quitar de selección                    <---", nullptr, 'n'},
        {"mnuEdicionSelGuardar", "Guardar selección de Edición", nullptr, 'n'},
        {"mnuEdicionSelRecuperar", "Recuperar selección de Edición", nullptr, 'n'},
        {"mnuEdicionAnular", "A&nular                                        (Esc)", nullptr, 'n'},
        {"mnuEdiciónEliminar", "Elimin&ar", "Del", 'n'},
        {"mnuEdicionBar0", "", nullptr, 's'},
        {"mnuEdicionSeleccionar", "&Seleccionar (mapa de bits)", nullptr, 'n'},
        {"mnuEdicionSelTodo", "Seleccionar tod&o (mapa de bits)", nullptr, 'n'},
        {"mnuEdicionCopiar", "&Copiar (mapa de bits)", "Ctrl+C", 'n'},
        {"mnuEdicionGuardarComo", "&Guardar selección (mapa de bits) como...", nullptr, 'n'},
    };
    for (const Alta& a : edicion) añade(Menus["mnuEdicion"], nullptr, a);
    QAction* extremos = Entrada("mnuModificarVerExtremos");
    extremos->setText(QStringLiteral("Visualizar e&xtremos"));
    extremos->setShortcut(QKeySequence(QStringLiteral("Shift+F3")));
    const Alta modificarAntes[] = {
        {"mnuModificarCodigo", "&Código...             (F2)", nullptr, 'n'},
        {"mnuModificarAtributos", "&Atributos...         (F4)", nullptr, 'n'},
        {"mnuModificarBar3", "", nullptr, 's'},
        {"mnuModificarVerticeAnterior", "Vértice anterior     (<)", nullptr, 'n'},
        {"mnuModificarVerticeSiguiente", "Vértice siguiente    (>)", nullptr, 'n'},
        {"mnuModificarGirar", "&Girar", "Ctrl+F2", 'n'},
        {"mnuModificarMover", "&Mover", "Ctrl+F7", 'n'},
        {"mnuModificarDireccion", "Cambiar direcció&n", "Ctrl+F9", 'n'},
        {"mnuModificarMoverVertice", "Mover &vértice", "Shift+F7", 'n'},
        {"mnuModificarBorrarVertice", "&Borrar vértice", "Shift+Del", 'n'},
        {"mnuModificarCerrar", "Cerrar &línea          (F5)", nullptr, 'n'},
        {"mnuModificarDuplicar", "&Duplicar", "Ctrl+F1", 'n'},
        {"mnuModificarDuplicarSimetria", "Duplicar en espe&jo (Simetría)", "Shift+Ctrl+F1", 'n'},
        {"mnuModificarParalela", "Calcular &paralela", "Ctrl+F11", 'n'},
        {"mnuModificarAlisar", "Ali&sar línea", "Ctrl+F12", 'n'},
        {"mnuModificarRecalcular", "&Recalcular coordenadas", nullptr, 'n'},
        {"mnuModificarBar4", "", nullptr, 's'},
        {"mnuModificarIntersectar", "Int&ersectar líneas", "Ctrl+F3", 'n'},
    };
    for (const Alta& a : modificarAntes) añade(Menus["mnuModificar"], extremos, a);
    const Alta modificarDespues[] = {
        {"mnuModificarUnificar", "Uni&ficar\\Enlazar líneas coincidentes", "Shift+F5", 'n'},
        {"mnuModificarBar1", "", nullptr, 's'},
        {"mnuModificarCortarLinea", "Cor&tar línea", "Ctrl+F5", 'n'},
        {"mnuModificarInsertarLinea", "&Insertar en línea", "Ctrl+F8", 'n'},
        {"mnuModificarUnirLineas", "Alargar\\Recortar extrem&o de línea", "Shift+Ctrl+F3", 'n'},
        {"mnuModificarInterpolCurvas", "Interpolación de c&urvas", "Shift+F12", 'n'},
    };
    for (const Alta& a : modificarDespues) añade(Menus["mnuModificar"], nullptr, a);
    añade(Menus["mnuInfo"], nullptr, {"mnuInfoAnular", "A&nular     (Esc)", nullptr, 'n'});
    // The popup "Encuadre": a menu of the window that the menu bar never shows.
    mnuEncuadre = new QMenu(QStringLiteral("Encuadre"), this);
    mnuEncuadre->setObjectName("mnuEncuadre");
    const Alta encuadre[] = {
        {"mnuEncuadreSalir", "Anular (Esc)", nullptr, 'n'},
        {"mnuEncuadreBar0", "", nullptr, 's'},
        {"mnuEncuadreDisminuir", "Disminuir vista", nullptr, 'n'},
        {"mnuEncuadreAumentar", "Aumentar vista", nullptr, 'n'},
        {"mnuEncuadreBar1", "", nullptr, 's'},
        {"mnuEncuadreEncuadre", "Encuadre por arrastre", nullptr, 'c'},
        {"mnuEncuadreZoomArrastre", "Zoom por arrastre", nullptr, 'c'},
        {"mnuEncuadreBar2", "", nullptr, 's'},
        {"mnuEncuadreZoomVentana", "Zoom ventana", nullptr, 'n'},
        {"mnuEncuadreZoomCentro", "Zoom centro", nullptr, 'n'},
        {"mnuEncuadrePanoramica", "Panorámica", nullptr, 'n'},
        {"mnuEncuadreZoomLimites", "Zoom límites", nullptr, 'n'},
    };
    for (const Alta& a : encuadre) añade(mnuEncuadre, nullptr, a);
    // F1 and Shift+F1 are the view's, never Qt's help or What's This.
    Entrada("mnuVerPanoramica")->setShortcutContext(Qt::ApplicationShortcut);
    Entrada("mnuVerZoomLimites")->setShortcutContext(Qt::ApplicationShortcut);
}

void frmVondMain::RegistraMenusEdicion() {
    auto conecta = [this](const char* nombre, std::function<void()> f) {
        QAction* a = Entrada(nombre);
        connect(a, &QAction::triggered, this, [this, a, f] {
            if (a->isCheckable()) a->setChecked(!a->isChecked());
            try {
                f();
            } catch (...) {
                // No error leaves a command: each step already skipped its own.
            }
        });
    };
    const std::pair<const char*, void (frmVondMain::*)()> menus[] = {
        {"mnuDibujoModoDibujo", &frmVondMain::mnuDibujoModoDibujo_Click},
        {"mnuInfoAnular", &frmVondMain::mnuInfoAnular_Click},
        {"mnuEdicionAnular", &frmVondMain::mnuInfoAnular_Click},
        {"mnuCodigosCambiar", &frmVondMain::mnuCodigosCambiar_Click},
        {"mnuCodigosEditar", &frmVondMain::mnuCodigosEditar_Click},
        {"mnuCodigosSeleccionar", &frmVondMain::mnuCodigosSeleccionar_Click},
        {"mnuCodigosSeleccionActual", &frmVondMain::mnuCodigosSeleccionActual_Click},
        {"mnuVerTexto", &frmVondMain::mnuVerTexto_Click},
        {"mnuVerImagen", &frmVondMain::mnuVerImagen_Click},
        {"mnuEncuadreSalir", &frmVondMain::mnuEncuadreSalir_Click},
        {"mnuEdicionSeleccionar", &frmVondMain::mnuEdicionSeleccionar_Click},
        {"mnuEdicionSelTodo", &frmVondMain::mnuEdicionSelTodo_Click},
        {"mnuEdicionCopiar", &frmVondMain::mnuEdicionCopiar_Click},
        {"mnuEdicionGuardarComo", &frmVondMain::mnuEdicionGuardarComo_Click},
        {"mnuEdicionSelCentroide", &frmVondMain::mnuEdicionSelCentroide_Click},
        {"mnuEdicionSelSiguiente", &frmVondMain::mnuEdicionSelSiguiente_Click},
        {"mnuModificarCodigo", &frmVondMain::mnuModificarCodigo_Click},
        {"mnuModificarRecalcular", &frmVondMain::mnuModificarRecalcular_Click},
        {"mnuDibujoGenerarMinuta", &frmVondMain::mnuDibujoGenerarMinuta_Click},
        {"mnuModificarVerExtremos", &frmVondMain::mnuModificarVerExtremos_Click},
    };
    // "Ventana de texto" had a handler of its own that followed the toggled
    // check mark; this one inverts the mark itself.
    disconnect(Entrada("mnuVerTexto"), &QAction::triggered, this, nullptr);
    for (const auto& [nombre, f] : menus) conecta(nombre, [this, f = f] { (this->*f)(); });
    // "Quitar de selección" is the last-point command of the Dibujo menu.
    conecta("mnuEdicionQuitar", [this] {
        const auto i = Acciones.find("BackSpc");
        if (i != Acciones.end() && i->second) i->second();
    });
    Acciones["Escape"] = [this] { mnuInfoAnular_Click(); };
    Acciones["Dibujar"] = [this] { mnuDibujoModoDibujo_Click(); };
    Acciones["Codigo"] = [this] { mnuCodigosCambiar_Click(); };
    Acciones["CodigoEd"] = [this] { mnuCodigosEditar_Click(); };
    Acciones["CodigoSel"] = [this] { mnuCodigosSeleccionar_Click(); };
    Acciones["Seleccionar"] = [this] { mnuEdicionSeleccionar_Click(); };
    Acciones["Copy"] = [this] { mnuEdicionCopiar_Click(); };
    Acciones["EPLCN"] = [this] { mnuEdicionSelCentroide_Click(); };
    Acciones["Extremos"] = [this] { mnuModificarVerExtremos_Click(); };
    for (const Vista& v : Vistas) {
        const std::string clave = v.clave;
        auto f = [this, clave] { OrdenVista(clave); };
        conecta(v.menu, f);
        if (v.popup) conecta(v.popup, f);
        Acciones[clave] = f;
    }
    for (const Edicion& e : Ediciones) {
        const Edicion* p = &e;
        auto f = [this, p] {
            if (!Puerta(p->puerta)) return;
            if (p->cancela == 2 || (p->cancela == 1 && !Dat->HaySeleccion())) {
                mnuInfoAnular_Click();
                mnuInfoAnular_Click();
            }
            if (fGraf) Paso([&] { p->llamada(fGraf->Motor()); });
        };
        conecta(e.menu, f);
        if (e.clave) Acciones[e.clave] = f;
    }
}

// ---- The gate ----

bool frmVondMain::Puerta(unsigned condiciones) {
    bool bien = true;
    try {
        if ((condiciones & G0) && !Dat) bien = false;
        if (bien && (condiciones & G1) && !(Dat && Dat->Inicializado())) bien = false;
        if (bien && (condiciones & G2) && ModoVisualizacion) bien = false;
        if (bien && (condiciones & G3) && !Dat->HaySeleccion()) bien = false;
        if (bien && (condiciones & SinG3) && Dat->HaySeleccion()) bien = false;
        if (bien && (condiciones & G3M) && !Dat->HaySeleccion() && !Dat->HayMarcas()) bien = false;
        if (bien && (condiciones & G4) && !Entrada("mnuCodigosEditar")->isEnabled()) bien = false;
    } catch (...) {
        bien = false;
    }
    if (!bien) {
        avisos().Pitido();
        return false;
    }
    if ((condiciones & G6) && ModoSoloConsulta) {
        avisos().Mensaje("Modo Sólo Consulta: Función no disponible.", vbInformation, windowTitle().toStdString());
        return false;
    }
    return !(condiciones & G7) || fGraf;
}

QWidget* frmVondMain::HijaActiva() const {
    QMdiSubWindow* s = mdiArea->currentSubWindow();
    return s ? s->widget() : nullptr;
}

// ---- Drawing mode and the common cancel ----

void frmVondMain::PonerModoVisualizacion(bool visualizacion) {
    const bool entrada = !visualizacion && ModoVisualizacion;
    ModoVisualizacion = visualizacion;
    Paso([&] {
        Entrada("mnuDibujoModoDibujo")
            ->setText(visualizacion ? QStringLiteral("&Modo Dibujo/Edición") : QStringLiteral("&Modo Visualización"));
    });
    Paso([&] { Boton(tbToolbar5, "Dibujar")->setChecked(!visualizacion); });
    if (visualizacion) {
        TimerGU->stop();
        Paso([&] {
            if (HayArchivo()) Dat->FijaDeshacer(false);
        });
    } else if (HayArchivo()) {
        Paso([&] { Dat->FijaDeshacer(true); });
        TimerGU->start(30000);
    }
    if (fGraf) {
        Paso([&] { fGraf->Motor().valModoVisualizar(ModoVisualizacion); });
        Paso([&] { fGraf->Motor().Cancela(); });
        if (ModoVisualizacion) {
            Paso([&] { fGraf->Motor().valDibujarExtremos(false); });
            Boton(tbToolbar4, "Extremos")->setChecked(false);
            Entrada("mnuModificarVerExtremos")->setChecked(false);
            Paso([&] {
                Estado = fGraf->Motor().valEstado();
                if (Estado.ModoOrto) {
                    Entrada("mnuDibujoModoOrto")->setChecked(false);
                    Boton(tbToolbar3, "Orto")->setChecked(false);
                    Estado.ModoOrto = false;
                }
                fGraf->Motor().valEstado(Estado);
            });
        }
        Paso([&] { ActualizarModos(); });
    }
    Y();
    Y();
    if (entrada) {
        Paso([&] { mnuCodigosCambiar_Click(); });
        bool soloConsulta = ModoSoloConsulta;
        Paso([&] { soloConsulta = soloConsulta || (HayArchivo() && Dat->SoloConsulta()); });
        if (soloConsulta)
            avisos().Mensaje("La aplicación está en modo SOLO CONSULTA.\r\nLos cambios NO serán guardados.",
                             vbInformation, windowTitle().toStdString());
    } else if (!ModoVisualizacion) {
        Paso([&] { SituarCodigoActual(true, true); });
    }
}

void frmVondMain::mnuDibujoModoDibujo_Click() {
    bool seleccion = false;
    Paso([&] { seleccion = HayArchivo() && Dat->HaySeleccion(); });
    if (seleccion) {
        // The click toggled the button: show the unchanged mode again.
        Entrada("mnuDibujoModoDibujo")
            ->setText(ModoVisualizacion ? QStringLiteral("&Modo Dibujo/Edición") : QStringLiteral("&Modo Visualización"));
        Boton(tbToolbar5, "Dibujar")->setChecked(!ModoVisualizacion);
        avisos().Pitido();
        return;
    }
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    if (!HayArchivo()) {
        PonerModoVisualizacion(true);
        Y();
        EBarMensajeDefecto();
        avisos().Pitido();
        return;
    }
    if (ModoVisualizacion && fGraf) {
        Paso([&] {
            fGraf->setFocus();
            Y();
            QMdiSubWindow* s = qobject_cast<QMdiSubWindow*>(fGraf->parentWidget());
            if (s && !s->isMaximized()) {
                Y();
                if (QMdiSubWindow* activa = mdiArea->currentSubWindow()) activa->showMaximized();
            }
        });
    }
    PonerModoVisualizacion(!ModoVisualizacion);
    Y();
    if (ModoVisualizacion) EBarMensajeDefecto();
}

void frmVondMain::EnfocarVentanaGrafica() {
    Paso([&] {
        QWidget* activa = HijaActiva();
        if (activa && (activa == fImag.data() || activa == fCU1.data())) return;
        if (!fGraf) return;
        fGraf->setFocus();
        Y();
    });
}

void frmVondMain::mnuInfoAnular_Click() {
    Paso([&] {
        if (!HayArchivo()) return;
        auto conSeleccion = [](clDat* d) { return d && (d->HaySeleccion() || d->HayMarcas()); };
        QWidget* activa = HijaActiva();
        if (fCU1 && DatCroquis && conSeleccion(DatCroquis.get()) && activa == fCU1.data()) {
            fCU1->Motor().Cancela();
            Y();
        } else if (conSeleccion(Dat.get()) && fGraf) {
            fGraf->Motor().Cancela();
            Y();
        } else if (DatRef && DatRef->Inicializado() && conSeleccion(DatRef.get()) && fGraf) {
            fGraf->Motor().Cancela();
            Y();
        } else {
            EnfocarVentanaGrafica();
            CancelaActiva();
        }
    });
}

// ---- Códigos ----

void frmVondMain::frmCod_NuevoCodigo(const std::string& NCodigo) {
    CodigoActual = defGeneral::QuitaBlancos(NCodigo);
    Paso([&] { CargarCodigoActual(); });
    Paso([&] { SituarCodigoActual(true, true); });
}

void frmVondMain::frmCod_Final() {
    Entrada("mnuCodigosEditar")->setEnabled(true);
    Boton(tbToolBar2, "CodigoEd")->setEnabled(true);
    if (frmCod) frmCod->deleteLater();
    frmCod = nullptr;
    EBarMensajeDefecto();
    Paso([&] { ActualizarBotonesFiltro(); });
    if (fGraf) {
        Paso([&] { fGraf->Motor().Cancela(); });
        fGraf->Motor().valNoDibujar(false);
        Paso([&] { fGraf->Motor().ReDibuja(); });
    }
}

void frmVondMain::mnuCodigosCambiar_Click() {
    Y();
    Y();
    if (!Puerta(G0 | G1 | G2 | G4)) return;
    if (Dat->HaySeleccion()) {
        mnuModificarCodigo_Click();
        return;
    }
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    Y();
    Y();
    if (!fCodigo) {
        fCodigo = new frmCodNuevo(this);
        fCodigo->setObjectName("fCodigo");
        fCodigo->valCopyRight(TextoFamilia);
        fCodigo->valPermanecer(true);
        fCodigo->valCodigo(CodigoActual);
        fCodigo->valDat(Dat.get());
        fCodigo->setWindowIcon(windowIcon());
        fCodigo->FijaEventos(this);
    }
    Y();
    Y();
    QPointer<frmCodNuevo> f = fCodigo;
    f->valDat(Dat.get());
    f->valCodigo(CodigoActual);
    f->exec();
    if (!f) return;
    CodigoActual = f->valCodigo();
    Paso([&] { SituarCodigoActual(true, true); });
    Y();
    Y();
}

void frmVondMain::mnuCodigosEditar_Click() {
    if (!Puerta(G1)) return;
    if (!Entrada("mnuCodigosEditar")->isEnabled()) return;
    Entrada("mnuCodigosEditar")->setEnabled(false);
    Boton(tbToolBar2, "CodigoEd")->setEnabled(false);
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    if (fGraf) fGraf->Motor().valNoDibujar(true);
    auto* ed = new frmCodEd(this);
    ed->setWindowFlag(Qt::Window, true);
    ed->setAttribute(Qt::WA_DeleteOnClose, false);
    ed->setObjectName("frmCod");
    ed->valCopyRight(TextoFamilia);
    ed->valSoloConsulta(ModoSoloConsulta);
    ed->valRestitucion(false);
    ed->valCodigo(CodigoActual);
    ed->ValAnularCatastro(false);
    ed->ValAnularNivel(false);
    ed->valDat(Dat.get());
    ed->valImpresora(impresora_);
    ed->setWindowIcon(windowIcon());
    auto* oyente = new OyenteEditor(*this);
    connect(ed, &QObject::destroyed, [oyente] { delete oyente; });
    ed->FijaEventos(oyente);
    frmCod = ed;
    Paso([&] { ed->Mostrar(); });
}

void frmVondMain::mnuCodigosSeleccionar_Click() {
    if (!Puerta(G1)) return;
    if (!Entrada("mnuCodigosEditar")->isEnabled()) return;
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] {
        frmCodSel d(this);
        EBarMensaje("Selección de códigos.");
        d.valCopyRight(TextoFamilia);
        d.valSoloConsulta(ModoSoloConsulta);
        d.valDat(Dat.get());
        d.setWindowIcon(windowIcon());
        d.exec();
    });
    Paso([&] { ActualizarBotonesFiltro(); });
    Y();
    Paso([&] { CargarCodigoActual(); });
    Paso([&] { SituarCodigoActual(true, true); });
    EBarMensajeDefecto();
    if (fGraf) {
        Paso([&] { fGraf->Motor().Cancela(); });
        Paso([&] { fGraf->Motor().ReDibuja(); });
    }
}

void frmVondMain::mnuCodigosSeleccionActual_Click() {
    if (!Puerta(G1)) return;
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    if (fGraf) fGraf->Motor().valNoDibujar(true);
    Paso([&] {
        frmCodSAct d(this);
        EBarMensaje("Selección de códigos actual.");
        d.valCopyRight(TextoFamilia);
        d.PonerSeleccion(Dat->ModoVisualizacion());
        d.setWindowIcon(windowIcon());
        d.exec();
        if (Dat) Dat->FijaModoVisualizacion(d.LeerSeleccion());
    });
    Paso([&] { ActualizarBotonesFiltro(); });
    Y();
    Paso([&] { CargarCodigoActual(); });
    Paso([&] { SituarCodigoActual(true, true); });
    EBarMensajeDefecto();
    if (fGraf) {
        Paso([&] { fGraf->Motor().Cancela(); });
        fGraf->Motor().valNoDibujar(false);
        Paso([&] { fGraf->Motor().ReDibuja(); });
    }
}

// ---- Ver ----

void frmVondMain::OrdenVista(const std::string& clave) {
    const Vista* v = nullptr;
    for (const Vista& x : Vistas)
        if (clave == x.clave) v = &x;
    if (!v || !Puerta(G1)) return;
    if (clave == "Encuadre" || clave == "Zarrastre") {
        Entrada("mnuEncuadreEncuadre")->setChecked(clave == "Encuadre");
        Entrada("mnuEncuadreZoomArrastre")->setChecked(clave == "Zarrastre");
    }
    if ((clave == "Zanterior" || clave == "Zsiguiente") && !ModoVisualizacion && Dat->HaySeleccion()) {
        Entrada(clave == "Zanterior" ? "mnuModificarVerticeAnterior" : "mnuModificarVerticeSiguiente")->trigger();
        return;
    }
    EnfocarVentanaGrafica();
    QWidget* activa = HijaActiva();
    Paso([&] {
        if (activa && activa == fImag.data()) {
            if (auto* i = dynamic_cast<OrdenesImagen*>(fImag.data()))
                v->imag ? (i->*(v->imag))() : i->ZoomCentro(FactorEscala);
            return;
        }
        frmZorvi* destino = DestinoGrafico();
        if (!destino) return;
        if (v->graf) (destino->Motor().*(v->graf))();
        else destino->Motor().ZoomCentro(FactorEscala);
    });
}

void frmVondMain::mnuEncuadreSalir_Click() {
    if (!Puerta(G1)) return;
    Paso([&] { CancelaActiva(); });
}

void frmVondMain::CancelaActiva() {
    QWidget* activa = HijaActiva();
    if (activa && activa == fImag.data()) {
        if (auto* i = dynamic_cast<OrdenesImagen*>(fImag.data())) i->Cancela();
    } else if (frmZorvi* destino = DestinoGrafico()) {
        destino->Motor().Cancela();
    }
}

void frmVondMain::PopMenuEncuadre() { mnuEncuadre->popup(QCursor::pos()); }

void frmVondMain::mnuVerTexto_Click() {
    QAction* a = Entrada("mnuVerTexto");
    a->setChecked(!a->isChecked());
    TextVisible(a->isChecked());
}

void frmVondMain::mnuVerImagen_Click() {
    QAction* a = Entrada("mnuVerImagen");
    if (!HayImagen) {
        a->setChecked(false);
        a->setEnabled(false);
        return;
    }
    a->setChecked(!a->isChecked());
    if (a->isChecked()) {
        // The image window with the current element image, made and loaded when needed.
        MostrarImagen(false);
        return;
    }
    // Hidden, it stays loaded.
    if (fImag) {
        if (QWidget* marco = fImag->parentWidget()) marco->hide();
        else fImag->hide();
    }
}

// ---- Edición ----

frmZorvi* frmVondMain::DestinoGrafico() const {
    QWidget* activa = HijaActiva();
    return activa && activa == fCU1.data() ? fCU1.data() : fGraf.data();
}

void frmVondMain::SeleccionMapaBits(bool todo) {
    if (!Puerta(G1)) return;
    EnfocarVentanaGrafica();
    if (frmZorvi* destino = DestinoGrafico()) destino->Motor().Seleccionar(todo);
}

void frmVondMain::mnuEdicionSeleccionar_Click() { SeleccionMapaBits(false); }

void frmVondMain::mnuEdicionSelTodo_Click() { SeleccionMapaBits(true); }

void frmVondMain::mnuEdicionCopiar_Click() {
    if (!Puerta(G1)) return;
    EnfocarVentanaGrafica();
    QWidget* activa = HijaActiva();
    if (activa && activa == fImag.data()) {
        if (auto* i = dynamic_cast<OrdenesImagen*>(fImag.data())) i->Copiar();
    } else if (activa && activa == fCU1.data()) {
        fCU1->Motor().Copiar();
    } else if (fGraf) {
        fGraf->Motor().Copiar();
    }
}

void frmVondMain::PedirArchivoSelBM(std::string& Archivo, bool& Cancelado) {
    Y();
    Archivo.clear();
    Cancelado = false;
    const std::string titulo = windowTitle().toStdString();
    try {
        for (;;) {
            DialogoArchivo d;
            d.titulo = "GUARDAR selección (mapa de bits) como...";
            d.filtro = "Formato JPEG (*.jpg)|*.jpg|Mapa de bits de Windows (*.bmp)|*.bmp";
            d.carpetaInicial = defGeneral::QuitaBarraFinal(Rutas.PathDatImag);
            d.extensionDefecto = "jpg";
            const std::string elegido = avisos().GuardarArchivo(d);
            std::string nombre = defGeneral::QuitaBlancos(elegido);
            // The dialog gives no name at all only when it is cancelled.
            if (elegido.empty()) {
                Cancelado = true;
                return;
            }
            // A file name of blanks (the dialog may have put the default
            // extension after them) is no name.
            const auto barra = nombre.find_last_of('/');
            const std::string base =
                defGeneral::QuitaBlancos(barra == std::string::npos ? nombre : nombre.substr(barra + 1));
            if (base.empty() || defGeneral::Minusculas(base) == "." + d.extensionDefecto) nombre.clear();
            int r = vbCancel;
            if (!nombre.empty() && defGeneral::ExisteArchivo(nombre)) {
                r = avisos().Mensaje(nombre + "  NO es un archivo NUEVO", vbRetryCancel + vbExclamation, titulo);
            } else if (nombre.empty()) {
                r = avisos().Mensaje("No ha especificado ningún archivo", vbRetryCancel + vbExclamation, titulo);
            } else {
                Archivo = nombre;
                return;
            }
            if (r != vbRetry) {
                Cancelado = true;
                return;
            }
        }
    } catch (const ErrorSistema& e) {
        avisos().Mensaje("Error " + std::to_string(e.Numero()) + ", " + e.Descripcion() + " (Guardar selección)", vbOKOnly,
                         titulo);
    } catch (const std::exception& e) {
        avisos().Mensaje(std::string("Error 0, ") + e.what() + " (Guardar selección)", vbOKOnly, titulo);
    }
    Archivo.clear();
    Cancelado = true;
}

void frmVondMain::mnuEdicionGuardarComo_Click() {
    if (!Puerta(G1)) return;
    std::string archivo;
    bool cancelado = true;
    PedirArchivoSelBM(archivo, cancelado);
    if (cancelado) return;
    std::string fin = archivo.size() >= 3 ? archivo.substr(archivo.size() - 3) : archivo;
    std::transform(fin.begin(), fin.end(), fin.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::int16_t formato = fin == "bmp" ? 0 : 1;
    EnfocarVentanaGrafica();
    if (frmZorvi* destino = DestinoGrafico()) destino->Motor().GuardarSelBM(archivo, formato);
}

void frmVondMain::mnuEdicionSelCentroide_Click() {
    if (!Puerta(G1 | G2)) return;
    if (!Dat->HaySuperficies()) {
        const int r = avisos().Mensaje(
            "No hay cálculo de superficies.\r\nNo es posible la búsqueda por recinto de centroide\r\n\r\n"
            "¿ Desea calcular superficies ahora ?",
            vbYesNo + vbQuestion + vbDefaultButton2, "Búsqueda por recinto de centroide");
        if (r == vbYes) {
            // The area calculation command of the tools menu.
            const auto i = Acciones.find("SpfCalculo");
            if (i != Acciones.end() && i->second) i->second();
        }
        return;
    }
    if (!Dat->HaySeleccion()) {
        mnuInfoAnular_Click();
        mnuInfoAnular_Click();
    }
    if (fGraf) fGraf->Motor().EdCentroide();
}

void frmVondMain::mnuEdicionSelSiguiente_Click() {
    if (!Puerta(G1 | G2)) return;
    if (!Dat->HaySeleccion()) {
        Entrada("mnuEdicionSelUnitaria")->trigger();
        return;
    }
    if (fGraf) fGraf->Motor().InfoSiguienteElemento();
}

// ---- Modificar ----

void frmVondMain::mnuModificarCodigo_Click() {
    Paso([&] {
        if (!Puerta(G0 | G1 | G2 | G3)) return;
        if (fGraf) fGraf->Motor().ModificarCodigo();
    });
}

void frmVondMain::GuardarPuntosRef() {
    if (!fGraf) return;
    Estado = fGraf->Motor().valEstado();
    const PuntosReferencia p = Estado.PuntosRef;
    if (!::GuardarPuntosRef(p))
        EBarMensaje("No se pudo guardar el archivo de puntos de referencia " + RutaEscrituraUsuario("PuntosRef.txt") +
                    ".");
}

void frmVondMain::mnuModificarRecalcular_Click() {
    if (!Puerta(G1 | G2 | G3)) return;
    if (fGraf) {
        Paso([&] { GuardarPuntosRef(); });
        Paso([&] { fGraf->Motor().ModificarRecalcular(); });
    }
}

void frmVondMain::mnuModificarVerExtremos_Click() {
    QAction* m = Entrada("mnuModificarVerExtremos");
    QAction* b = Boton(tbToolbar4, "Extremos");
    if (HayArchivo() && !ModoVisualizacion) {
        Paso([&] {
            if (!fGraf) return;
            MotorZorvi& g = fGraf->Motor();
            if (Dat->HaySeleccion()) {
                g.ModificarVerExtremos();
                g.ReDibuja();
            } else if (g.valDibujarExtremos()) {
                g.valDibujarExtremos(false);
                g.ReDibuja();
            } else {
                g.valDibujarExtremos(true);
                if (g.valDibujarExtremos()) g.ReDibuja();
                else avisos().Pitido();
            }
        });
        const bool si = fGraf && fGraf->Motor().valDibujarExtremos();
        m->setChecked(si);
        b->setChecked(si);
        return;
    }
    b->setChecked(false);
    m->setChecked(false);
    if (fGraf) Paso([&] { fGraf->Motor().valDibujarExtremos(false); });
    avisos().Pitido();
}
