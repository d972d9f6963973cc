// The menu bar and toolbars built from the command table, driven through the
// real window: captions and shortcuts, each command's gate, the buttons that
// share handlers, the code chooser, the target of the view commands, and
// the Edición, Códigos and Encuadre entries.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QComboBox>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "codes/ventanas/frmCodEd.h"
#include "codes/ventanas/frmCodNuevo.h"
#include "raster/OrdenesImagen.h"
#include "platform/qt/ImagenQt.h"
#include "raster/ventanas/frmImag.h"
#include "lists/DialogoAGRef.h"
#include "raster/DialogosImagenRef.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "sketch/VentanasCroquis.h"
#include "tests/support/VentanaRegistrada.h"

namespace fs = std::filesystem;

namespace {

using Cola = ColaGrafica;

// The image window as a recording window.
struct ImagenGrabadora : VentanaImagen, OrdenesImagen {
    // The settings, the printing and the loader do nothing here: CargarImagen always reports
    // failure and valImagen gives an empty name, so only the view, copy and cancel commands below
    // leave a trace.
    void valCopyRight(const std::string&) override {}
    void valGm(clMath*) override {}
    void valclP(clPlot*) override {}
    void valOyente(OyenteImagen*) override {}
    std::string valImagen() const override { return ""; }
    void valColorFondo(std::int32_t) override {}
    bool CargarImagen(const std::string&) override { return false; }
    void Imprimir() override {}
    // Each command below appends its name in the order it arrives, so a test can compare the whole
    // sequence with one vector.
    std::vector<std::string> llamadas;
    void Cancela() override { llamadas.push_back("Cancela"); }
    void Copiar() override { llamadas.push_back("Copiar"); }
    void AumentarVista() override { llamadas.push_back("AumentarVista"); }
    void DisminuirVista() override { llamadas.push_back("DisminuirVista"); }
    void Encuadre() override { llamadas.push_back("Encuadre"); }
    void Panoramica() override { llamadas.push_back("Panoramica"); }
    void TamañoReal() override { llamadas.push_back("TamañoReal"); }
    void ZoomLimites() override { llamadas.push_back("ZoomLimites"); }
    // The factor is written with std::to_string, so a factor of 2 is logged as
    // "ZoomCentro:2.000000", the form DestinoDeVistasCopiaYAnular expects.
    void ZoomCentro(double f) override { llamadas.push_back("ZoomCentro:" + std::to_string(f)); }
    void ZoomVentana() override { llamadas.push_back("ZoomVentana"); }
    void ZoomArrastre() override { llamadas.push_back("ZoomArrastre"); }
    void ZoomAnterior() override { llamadas.push_back("ZoomAnterior"); }
    void ZoomSiguiente() override { llamadas.push_back("ZoomSiguiente"); }
};

// The reference file dialog, cancelled.
struct AGRefCancelado : DialogoAGRef {
    // Every value handed in is ignored; only LeerDatos answers, and it answers with a cancel.
    void valCopyRight(const std::string&) override {}
    void PonerDatos(std::int32_t, const std::string&, bool, bool, bool, bool, bool, bool, std::int32_t, bool) override {}
    void Muestra() override {}
    void LeerDatos(bool& cancelado, std::int16_t&, bool&, bool&, bool&, bool&, std::int32_t&, bool&) const override {
        // Only the cancel flag is set; the other out parameters keep whatever the caller passed
        // in, so a caller has to look at the cancel before it reads them.
        cancelado = true;
    }
};

// A line of code "281" in the open document, selected when asked.
void Linea(frmVondMain& w, bool seleccionar) {
    // The element is code "281", type 201, a two-point line from (0,0,0) to (10,10,0); it is added
    // to the session's document, not drawn.
    cldGElto e;
    e.Codigo("281");
    e.Tipo(201);
    e.AñadePunto(0, 0, 0);
    e.AñadePunto(10, 10, 0);
    w.Sesion().Dat->AñadeElto(e);
    // PrimerElto is called first so that SeleccionaElto acts on the element it makes current.
    if (seleccionar) {
        w.Sesion().Dat->PrimerElto();
        w.Sesion().Dat->SeleccionaElto();
    }
}

// Draw mode without passing through the code chooser.
void Dibujo(frmVondMain& w) {
    // Both flags are cleared, the session's and the graphic engine's, because the code chooser
    // that normally keeps them in step is skipped here.
    w.Sesion().ModoVisualizacion = false;
    w.Hijas().fGraf->Motor().valModoVisualizar(false);
}

void Pulsa(frmVondMain& w, const char* entrada) { w.Entrada(entrada)->trigger(); }

// The code list editor open over the window (none once it has gone).
frmCodEd* EditorCodigosAbierto(frmVondMain& w) { return w.findChild<frmCodEd*>("frmCod"); }

}  // namespace

TEST(MenusPrincipal, TitulosYAtajos) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    // Each row is object name, caption and shortcut text, with "" meaning no shortcut. The zoom
    // captions carry their key hint, padded with spaces, inside the caption itself.
    CompruebaTitulos(*w, {
        {"mnuCodigosCambiar", "&Cambiar código...", "F2"},
        {"mnuCodigosSeleccionar", "&Seleccionar códigos...", "Ctrl+S"},
        {"mnuCodigosSeleccionActual", "Se&lección de códigos actual...", "Ctrl+L"},
        {"mnuVerEncuadre", "&Encuadre por arrastre", "Shift+F6"},
        {"mnuVerPanoramica", "&Panorámica", "F1"},
        {"mnuVerZoomLimites", "Zoom &límites", "Shift+F1"},
        {"mnuVerDisminuir", "&Disminuir vista              _", ""},
        {"mnuVerAumentar", "Au&mentar vista            +", ""},
        {"mnuVerZoomAnterior", "Zoom &anterior              <", ""},
        {"mnuVerZoomSiguiente", "Zoom &siguiente            >", ""},
        {"mnuEdicionSelCentroide", "Se&lección por recinto de centroide", "Ctrl+Shift+F8"},
        {"mnuEdiciónEliminar", "Elimin&ar", "Del"},
        {"mnuModificarUnificar", "Uni&ficar\\Enlazar líneas coincidentes", "Shift+F5"},
        {"mnuModificarUnirLineas", "Alargar\\Recortar extrem&o de línea", "Ctrl+Shift+F3"},
        {"mnuModificarVerExtremos", "Visualizar e&xtremos", "Shift+F3"},
        {"mnuInfoAnular", "A&nular     (Esc)", ""},
        {"mnuEncuadreSalir", "Anular (Esc)", ""},
        {"mnuArchivoImportarUrbanaDGC", "Parcelario de &Urbana  (FICC - DGC - Clásico)", ""},
        {"mnuArchivoImportarRustica2007DGC", "Parcelario de Rústic&a  (FICC - DGC - MUC)", ""},
        {"mnuArchivoImportarSHP", "Parcelario .&SHP y .DBF", ""},
        {"mnuArchivoImportarInfoDXF", "Inf&ormación de archivo .DXF", ""},
        {"mnuArchivoImportarReunion", "Archivos Gráficos &Selvatro (.slv) (Reunión)", ""},
        {"mnuArchivoImportarFXCC", "Carpeta en formato &FXCC / FXCU1 / FXCR", ""},
        {"mnuArchivoExportarRusticaDGC", "Parcelario de &Rústica  (FICC - DGC - Clásico)", ""},
        {"mnuArchivoExportarUrbana2007DGC", "Parcelario de Ur&bana  (FICC - DGC - MUC)", ""},
        {"mnuArchivoExportarDXF", "D&XF", ""},
        {"mnuArchivoExportarCentroidesCSP", "&Centroides de Superficies (.csp)", ""},
        {"mnuArchivoExportarSimulaFXCC", "Plantas Generales &GN para aplicación Quimbrel-CU1", ""},
        {"mnuArchivoExportarSimbolo", "Generar &Símbolo", ""},
        {"mnuVerIDRef", "&Imagen digital de referencia...", ""},
        {"mnuVerAGRef", "Archivo gráfico de re&ferencia...", ""},
        {"mnuVerCaratula", "Carát&ula", ""},
        {"mnuVerCaratulaSel", "Selección de la carát&ula", ""},
        {"mnuDibujoAGRefDuplicar", "Duplicar elemento gráfico del A.G.Re&f.", ""},
        {"mnuArchivoCroquisCatastrales", "C&roquis Catastrales...", ""},
    });
    // The popup is never in the menu bar, and keeps the caption order.
    for (QAction* a : w->menuBar()->actions()) EXPECT_NE(a->menu(), w->Controles().mnuEncuadre);
    // Separators are recorded as "-" so the expected string also checks where the groups break.
    // For example, "Anular (Esc)|-|Disminuir vista" means a separator right after the first entry.
    QStringList popup;
    for (QAction* a : w->Controles().mnuEncuadre->actions()) popup << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(popup.join("|").toStdString(),
              "Anular (Esc)|-|Disminuir vista|Aumentar vista|-|Encuadre por arrastre|Zoom por arrastre|-|"
              "Zoom ventana|Zoom centro|Panorámica|Zoom límites");
    // Ver lists the view commands before "Ventana de texto".
    const QList<QAction*> ver = w->Controles().Menus["mnuVer"]->actions();
    // Exactly one action sits between "Tamaño real" and "Ventana de texto", which is why the
    // offset is 2.
    EXPECT_EQ(ver.indexOf(w->Entrada("mnuVerTamañoReal")) + 2, ver.indexOf(w->Entrada("mnuVerTexto")));
    // The reference layers in their order, the title block's choice first in its sub-menu.
    EXPECT_EQ(ver.indexOf(w->Entrada("mnuVerAGRef")) + 1, ver.indexOf(w->Entrada("mnuVerIDRef")));
    // The choice entry must be the first action of the Carátula sub-menu, at index 0.
    EXPECT_EQ(w->Entrada("mnuVerCaratula")->menu()->actions().indexOf(w->Entrada("mnuVerCaratulaSel")), 0);
    // Each entry of Ver is reached by a letter of its own.
    std::map<QString, QStringList> letras;
    for (QAction* a : ver) {
        const QString t = a->text();
        // Only the first '&' of a caption counts. The i + 1 < size test skips a caption that ends
        // in '&' and has no letter after it.
        const qsizetype i = t.indexOf('&');
        // Separators are left out. The letter is lower-cased, so "&Encuadre" and "&encuadre" would
        // fall into the same group; "Zoom &límites", for example, goes under "l".
        if (!a->isSeparator() && i >= 0 && i + 1 < t.size()) letras[t.mid(i + 1, 1).toLower()] << t;
    }
    // A letter shared by two captions fails here, and the message lists every caption that uses
    // it.
    for (const auto& [letra, textos] : letras)
        EXPECT_EQ(textos.size(), 1) << letra.toStdString() << ": " << textos.join(" | ").toStdString();
}

// Each command in each state: what reaches the graphic window, and beeps.
TEST(MenusPrincipal, PuertaDeCadaOrden) {
    using enum CodigoComando;
    // The order of these states is the index into each case's resultado array, so the two must be
    // kept in step.
    enum Estado { SinArchivo, Visual, DibujoSinSel, DibujoConSel, SoloConsulta };
    struct Caso {
        const char* entrada;
        // Each string is compared with the graphic window's queue, written as Encolados gives it.
        // "P" means one beep and an empty queue; "?" means the code chooser opens, and that case
        // is skipped here.
        std::string resultado[5];  // per state: queued codes, "P" a beep, "" nothing
    };
    // C2 shows as two cancels (Cancela) before the command.
    const Caso casos[] = {
        {"mnuEdicionDesHacer", {"P", "P", Encolados(DesHacer), Encolados(DesHacer), Encolados(DesHacer)}},
        {"mnuEdicionSelUnitaria",
         {"P", "P", Encolados(Cancela, Cancela, InfoElemento), Encolados(InfoElemento),
          Encolados(Cancela, Cancela, InfoElemento)}},
        {"mnuEdicionSelSiguiente",
         {"P", "P", Encolados(Cancela, Cancela, InfoElemento), Encolados(InfoSiguienteElemento),
          Encolados(Cancela, Cancela, InfoElemento)}},
        {"mnuEdicionSelMultiple",
         {"P", "P", Encolados(Cancela, Cancela, EdVentana), Encolados(EdVentana),
          Encolados(Cancela, Cancela, EdVentana)}},
        {"mnuEdicionSelPoligono",
         {"P", "P", Encolados(Cancela, Cancela, EdPoligono), Encolados(EdPoligono),
          Encolados(Cancela, Cancela, EdPoligono)}},
        {"mnuEdicionSelTotal",
         {"P", "P", Encolados(Cancela, Cancela, EdTodo), Encolados(Cancela, Cancela, EdTodo),
          Encolados(Cancela, Cancela, EdTodo)}},
        {"mnuEdicionSelInvertir", {"P", "P", "P", Encolados(EdInvertir), "P"}},
        {"mnuEdicionSelGuardar", {"P", "P", "P", Encolados(EdGuardarSeleccion), "P"}},
        {"mnuEdicionSelRecuperar",
         {"P", "P", Encolados(Cancela, Cancela, EdRecuperarSeleccion), Encolados(EdRecuperarSeleccion),
          Encolados(Cancela, Cancela, EdRecuperarSeleccion)}},
        {"mnuEdiciónEliminar", {"P", "P", "P", Encolados(Eliminar), "P"}},
        {"mnuEdicionSeleccionar",
         {"P", Encolados(Seleccionar), Encolados(Seleccionar), Encolados(Seleccionar), Encolados(Seleccionar)}},
        {"mnuEdicionAnular", {"", Encolados(Cancela), Encolados(Cancela), Encolados(Cancela), Encolados(Cancela)}},
        {"mnuModificarCodigo", {"P", "P", "P", Encolados(ModificarCodigo), "P"}},
        {"mnuModificarAtributos", {"P", "P", "P", Encolados(ModificarAtributos), "P"}},
        {"mnuModificarVerticeAnterior", {"P", "P", "P", Encolados(ModificarAnterior), "P"}},
        {"mnuModificarVerticeSiguiente", {"P", "P", "P", Encolados(ModificarSiguiente), "P"}},
        {"mnuModificarGirar", {"P", "P", "P", Encolados(ModificarGirar), "P"}},
        {"mnuModificarMover", {"P", "P", "P", Encolados(ModificarMover), "P"}},
        {"mnuModificarDireccion", {"P", "P", "P", Encolados(ModificarDireccion), "P"}},
        {"mnuModificarMoverVertice", {"P", "P", "P", Encolados(ModificarVerticeMover), "P"}},
        {"mnuModificarBorrarVertice", {"P", "P", "P", Encolados(ModificarVerticeBorrar), "P"}},
        {"mnuModificarCerrar", {"P", "P", "P", Encolados(ModificarCerrar), "P"}},
        {"mnuModificarDuplicar", {"P", "P", "P", Encolados(ModificarDuplicar), "P"}},
        {"mnuModificarDuplicarSimetria", {"P", "P", "P", Encolados(ModificarDuplicar), "P"}},
        {"mnuModificarParalela", {"P", "P", "P", Encolados(ModificarParalela), "P"}},
        {"mnuModificarAlisar", {"P", "P", "P", Encolados(ModificarAlisar), "P"}},
        {"mnuModificarRecalcular", {"P", "P", "P", Encolados(ModificarRecalcular), "P"}},
        {"mnuModificarIntersectar", {"P", "P", "P", Encolados(ModificarIntersectar), "P"}},
        {"mnuModificarUnificar", {"P", "P", "P", Encolados(ModificarUnificar), "P"}},
        {"mnuModificarCortarLinea", {"P", "P", Encolados(CortarLinea), Encolados(CortarLinea), Encolados(CortarLinea)}},
        {"mnuModificarInsertarLinea",
         {"P", "P", Encolados(InsertarLinea), Encolados(InsertarLinea), Encolados(InsertarLinea)}},
        {"mnuModificarUnirLineas", {"P", "P", Encolados(UnirLineas), Encolados(UnirLineas), Encolados(UnirLineas)}},
        {"mnuModificarInterpolCurvas",
         {"P", "P", Encolados(InterpolCurvas), Encolados(InterpolCurvas), Encolados(InterpolCurvas)}},
        {"mnuVerZoomVentana",
         {"P", Encolados(ZoomVentana), Encolados(ZoomVentana), Encolados(ZoomVentana), Encolados(ZoomVentana)}},
        // With no previous or next view (a file just opened has one) the
        // window itself beeps ("+P").
        {"mnuVerZoomAnterior",
         {"P", Encolados(ZoomAnterior) + "+P", Encolados(ZoomAnterior) + "+P", Encolados(ModificarAnterior),
          Encolados(ZoomAnterior) + "+P"}},
        {"mnuVerZoomSiguiente",
         {"P", Encolados(ZoomSiguiente) + "+P", Encolados(ZoomSiguiente) + "+P", Encolados(ModificarSiguiente),
          Encolados(ZoomSiguiente) + "+P"}},
        {"mnuVerTamañoReal",
         {"P", Encolados(TamañoReal), Encolados(TamañoReal), Encolados(TamañoReal), Encolados(TamañoReal)}},
        {"mnuEncuadreZoomLimites",
         {"P", Encolados(ZoomLimites), Encolados(ZoomLimites), Encolados(ZoomLimites), Encolados(ZoomLimites)}},
        {"mnuEncuadreSalir", {"P", Encolados(Cancela), Encolados(Cancela), Encolados(Cancela), Encolados(Cancela)}},
        {"mnuCodigosCambiar", {"P", "P", "?", Encolados(ModificarCodigo), "?"}},
    };
    // Each state and command pair gets a fresh environment and main window, so no queue, beep
    // count or selection is carried from one case to the next.
    for (int estado = SinArchivo; estado <= SoloConsulta; ++estado) {
        for (const Caso& c : casos) {
            std::string esperado = c.resultado[estado];
            if (esperado == "?") continue;  // the chooser opens: tested on its own
            int pitidos = esperado == "P" ? 1 : 0;
            // A "+P" suffix means the command is queued and a beep is also expected. For example,
            // Encolados(ZoomAnterior)+"+P" is cut back to Encolados(ZoomAnterior) with one beep.
            // The size test keeps a plain "P" from being read as a suffix.
            if (esperado.size() > 2 && esperado.ends_with("+P")) {
                esperado.resize(esperado.size() - 2);
                pitidos = 1;
            }
            EntornoPrincipal e;
            std::unique_ptr<frmVondMain> w;
            if (estado == SinArchivo) {
                w = e.Arranca();
            } else {
                // The file is opened before the read-only flag and the line are set. The selection
                // is made only in DibujoConSel; every state except Visual then drops to draw mode,
                // so SoloConsulta is draw mode with no selection.
                w = ArrancaConArchivo(e);
                if (estado == SoloConsulta) w->Sesion().ModoSoloConsulta = true;
                Linea(*w, estado == DibujoConSel);
                if (estado != Visual) Dibujo(*w);
            }
            Cola cola;
            // With no file there is no graphic window, so nothing is listened to and the queue
            // stays empty, which matches the "" a "P" case expects.
            if (w->Hijas().fGraf) cola.Escucha(w->Hijas().fGraf);
            Pulsa(*w, c.entrada);
            const std::string nombre = std::string(c.entrada) + " en estado " + std::to_string(estado);
            EXPECT_EQ(e.avisos->pitidos, pitidos) << nombre;
            EXPECT_EQ(cola.Texto(), esperado == "P" ? "" : esperado) << nombre;
        }
    }
}

TEST(MenusPrincipal, BotonesCompartenLosManejadores) {
    using enum CodigoComando;
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    Linea(*w, true);
    Dibujo(*w);
    Cola cola;
    cola.Escucha(w->Hijas().fGraf);
    // Each pair is a toolbar number and the button's key. Triggering the button must queue the
    // same code as the menu entry that shares its handler, in the order listed.
    const std::pair<int, const char*> botones[] = {
        {1, "Girar"}, {1, "Eliminar"}, {1, "SelMultiple"}, {3, "CortarLinea"}, {0, "Zventana"}, {0, "Zplus"}};
    for (const auto& [barra, clave] : botones) w->Boton(barra, clave)->trigger();
    EXPECT_EQ(cola.Texto(), Encolados(ModificarGirar, Eliminar, EdVentana, CortarLinea, ZoomVentana, AumentarVista));
    // The centre zoom passes the factor as X.
    cola.Limpia();
    // The scale factor set here travels in the X field of the centre-zoom command; 12 in gives X
    // == 12.
    w->Sesion().FactorEscala = 12;
    w->Boton(0, "ZCentro")->trigger();
    ASSERT_EQ(cola.Texto(), Encolados(ZoomCentro));
    EXPECT_EQ(cola.comandos[0].X, 12);
    EXPECT_EQ(e.avisos->pitidos, 0);
    // The reference image's button runs its Ver entry: this drawing is
    // rotated, so the angle is offered to be cancelled first (No: no image);
    // "VsI" with no image set only beeps.
    VentanaRegistrada<DialogoIDRef, QWidget*> sinDialogo(Ventanas::frmIDRef, {});
    e.avisos->EsperaMensaje("¿Desea anular el ángulo de giro?", vbNo);
    w->Boton(3, "ImagenRef")->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    // A refused step leaves the checkable button unchecked, so it does not show a layer that is
    // not there.
    EXPECT_FALSE(w->Boton(3, "ImagenRef")->isChecked());
    w->Boton(0, "VsI")->trigger();
    // The beep count is a running total. The reference image steps above added none, so this 1
    // comes from "VsI" alone.
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_FALSE(w->Boton(0, "VsI")->isChecked());
    // The reference file's button opens its dialog (cancelled here); the
    // duplicate button with no reference file offers to choose one.
    int dialogos = 0;
    // The factory counts each time the reference dialog is opened and hands back one that always
    // cancels.
    VentanaRegistrada<DialogoAGRef, QWidget*> agref(Ventanas::frmAGRef, [&](QWidget*) {
        ++dialogos;
        return std::make_unique<AGRefCancelado>();
    });
    w->Boton(3, "AGRef")->trigger();
    EXPECT_EQ(dialogos, 1);
    EXPECT_FALSE(w->Boton(3, "AGRef")->isChecked());
    e.avisos->EsperaMensaje("No hay Archivo Gráfico de Referencia.\n¿Desea seleccionar uno?", vbYes);
    w->Boton(3, "DuplicarRef")->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    // The Yes answer opened the same dialog a second time, and the beep count is still 1, so that
    // path did not beep.
    EXPECT_EQ(dialogos, 2);
    EXPECT_EQ(e.avisos->pitidos, 1);
    // "CC" runs Archivo > Croquis Catastrales: the file has no sketch
    // folder, so its municipality chooser opens (cancelled here); the button
    // stays up with no sketch shown.
    int municipios = 0;
    // The municipality chooser's factory counts its calls and gives back a null window, so nothing
    // is shown.
    VentanaRegistrada<EleccionMunicipioCroquis> municipio(Ventanas::frmCU1ElegirMun, [&] {
        ++municipios;
        return std::unique_ptr<EleccionMunicipioCroquis>();
    });
    w->Boton(0, "CC")->trigger();
    EXPECT_EQ(municipios, 1);
    EXPECT_FALSE(w->Boton(0, "CC")->isChecked());
}

// The graphic window asks for a code: the chooser of Códigos > Cambiar
// código opens and the code picked there goes to the window.
TEST(MenusPrincipal, LaVentanaGraficaPideUnCodigo) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    // The code is given the EnPantalla and Sel2 flags so the chooser lists it. CargarCodigoActual
    // is run before draw mode so the current code is loaded from the document.
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("PEÑA", 201, 0, EnPantalla | Sel2));
    w->CargarCodigoActual();
    Dibujo(*w);
    Cola cola;
    cola.Escucha(w->Hijas().fGraf);
    bool abierto = false;
    // setCurrentIndex on its own does not emit QComboBox::activated, which Qt emits only on user
    // interaction, so the signal is emitted by hand to run the chooser's pick handler before
    // Aceptar.
    AlAbrirse([&](QWidget* d) {
        abierto = dynamic_cast<frmCodNuevo*>(d) != nullptr;
        auto* c = d->findChild<QComboBox*>("cboActual");
        const int i = c->findText(QString::fromUtf8("PEÑA"));
        c->setCurrentIndex(i);
        emit c->activated(i);
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    // The request comes from the graphic engine's listener, as the engine itself would send it,
    // and not from a menu entry.
    w->Hijas().fGraf->Motor().Oyente().PedirCodigo();
    EXPECT_TRUE(abierto);
    EXPECT_EQ(w->Sesion().CodigoActual, "PEÑA");
    ASSERT_FALSE(cola.comandos.empty());
    // The picked code reaches the window as the last queued command, a CambiarCodigo whose Texto
    // is the code.
    EXPECT_EQ(cola.comandos.back().Codigo, NumeroComando(CodigoComando::CambiarCodigo));
    EXPECT_EQ(cola.comandos.back().Texto, "PEÑA");
    EXPECT_EQ(e.avisos->pitidos, 0);
}

// An X server reports a window's native geometry back on its own, after the
// window was placed: this sends that report as soon as the chooser is shown,
// with what its native window has at that moment.
class InformeGeometriaDelSelector : public QObject {
public:
    // The filter is installed on the application, so it sees the events of every object. The
    // destructor removes it so later tests are not affected.
    InformeGeometriaDelSelector() { qApp->installEventFilter(this); }
    ~InformeGeometriaDelSelector() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* objeto, QEvent* e) override {
        // On the chooser's Show, and only if it already has a native window, a resize with equal
        // old and new sizes is posted. It is delivered later from the event loop, as a late report
        // from a window server would be.
        if (e->type() == QEvent::Show)
            if (auto* d = dynamic_cast<frmCodNuevo*>(objeto); d && d->windowHandle())
                QCoreApplication::postEvent(d->windowHandle(),
                                            new QResizeEvent(d->windowHandle()->size(), d->windowHandle()->size()));
        // Returning false lets every event go on to its receiver unchanged.
        return false;
    }
};

// The chooser that opens on the way into draw mode over the shown main window
// comes up whole, the same size on screen as in the window, the first time
// and each time the kept window is shown again.
TEST(MenusPrincipal, ElSelectorDeCodigosSeMuestraEntero) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    InformeGeometriaDelSelector informe;
    // The second round shows the same kept chooser again, which is the case where a stale native
    // size could appear.
    for (int vez = 1; vez <= 2; ++vez) {
        bool visible = false;
        QSize tamaño, minimo, enPantalla;
        AlAbrirse([&](QWidget* d) {
            visible = d->isVisible();
            tamaño = d->size();
            minimo = d->minimumSizeHint();
            enPantalla = d->windowHandle() ? d->windowHandle()->size() : QSize();
            d->findChild<QPushButton*>("cmdCancelar")->click();
        });
        w->Boton(4, "Dibujar")->trigger();
        ASSERT_FALSE(w->Sesion().ModoVisualizacion) << vez;
        EXPECT_TRUE(visible) << vez;
        EXPECT_GE(tamaño.width(), minimo.width()) << vez;
        EXPECT_GE(tamaño.height(), minimo.height()) << vez;
        // The size the native window reports must equal the widget's own size at the moment the
        // chooser opens.
        EXPECT_EQ(enPantalla, tamaño) << vez;
        // A second trigger of the same toggle leaves draw mode, so each round starts from view
        // mode.
        w->Boton(4, "Dibujar")->trigger();  // back to view mode
        ASSERT_TRUE(w->Sesion().ModoVisualizacion) << vez;
    }
}

TEST(MenusPrincipal, EditorAbiertoCierraLasOrdenesDeCodigos) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    Dibujo(*w);
    Pulsa(*w, "mnuCodigosEditar");
    ASSERT_TRUE(EditorCodigosAbierto(*w));
    EXPECT_FALSE(w->Entrada("mnuCodigosEditar")->isEnabled());
    // While the editor is open the graphic engine is told not to draw.
    EXPECT_TRUE(w->Hijas().fGraf->Motor().valNoDibujar());
    // A second editor: nothing. Seleccionar: nothing. Cambiar: one beep.
    Pulsa(*w, "mnuCodigosEditar");
    Pulsa(*w, "mnuCodigosSeleccionar");
    EXPECT_EQ(e.avisos->pitidos, 0);
    Pulsa(*w, "mnuCodigosCambiar");
    EXPECT_EQ(e.avisos->pitidos, 1);
    // processEvents lets the reactions to the close, queued or deferred, run before the entry, the
    // finder and the engine flag are checked.
    EditorCodigosAbierto(*w)->close();
    QApplication::processEvents();
    EXPECT_TRUE(w->Entrada("mnuCodigosEditar")->isEnabled());
    EXPECT_FALSE(EditorCodigosAbierto(*w));
    EXPECT_FALSE(w->Hijas().fGraf->Motor().valNoDibujar());
}

// Entering draw mode passes through the chooser; a code picked there stays
// current through the current code-set chooser and the editor's close.
TEST(MenusPrincipal, EntradaEnDibujoConElSelectorDeCodigos) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("PEÑA", 201, 0, EnPantalla | Sel2));
    w->CargarCodigoActual();
    // The graphic window is restored first, so the maximised check further down proves that
    // entering draw mode maximises it.
    w->Hijas().fGraf->parentWidget()->showNormal();
    Cola cola;
    cola.Escucha(w->Hijas().fGraf);
    AlAbrirse([](QWidget* d) {
        auto* c = d->findChild<QComboBox*>("cboActual");
        const int i = c->findText(QString::fromUtf8("PEÑA"));
        c->setCurrentIndex(i);
        emit c->activated(i);
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    w->Boton(4, "Dibujar")->trigger();
    EXPECT_FALSE(w->Sesion().ModoVisualizacion);
    EXPECT_EQ(w->Sesion().CodigoActual, "PEÑA");
    EXPECT_EQ(w->Controles().cboCodigo->currentText().toStdString(), "PEÑA");
    EXPECT_EQ(w->Entrada("mnuDibujoModoDibujo")->text().toStdString(), "&Modo Visualización");
    EXPECT_TRUE(w->Boton(4, "Dibujar")->isChecked());
    EXPECT_TRUE(w->Controles().TimerGU->isActive());
    // In draw mode the timer runs every 30000 ms; leaving draw mode stops it, as the end of the
    // test checks.
    EXPECT_EQ(w->Controles().TimerGU->interval(), 30000);
    EXPECT_TRUE(w->Hijas().fGraf->parentWidget()->isMaximized());
    EXPECT_FALSE(w->Hijas().fGraf->Motor().valModoVisualizar());
    ASSERT_TRUE(w->Hijas().fCodigo);
    EXPECT_FALSE(w->Hijas().fCodigo->isVisible());  // kept, hidden
    EXPECT_EQ(cola.comandos.back().Codigo, NumeroComando(CodigoComando::CambiarCodigo));
    EXPECT_EQ(cola.comandos.back().Texto, "PEÑA");
    // Selección de códigos actual: set 2 (PEÑA is in it).
    AlAbrirse([](QWidget* d) {
        d->findChild<QButtonGroup*>()->button(512)->setChecked(true);
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    Pulsa(*w, "mnuCodigosSeleccionActual");
    EXPECT_EQ(w->Sesion().CodigoActual, "PEÑA");
    Pulsa(*w, "mnuCodigosEditar");
    ASSERT_TRUE(EditorCodigosAbierto(*w));
    EditorCodigosAbierto(*w)->close();
    QApplication::processEvents();
    EXPECT_EQ(w->Sesion().CodigoActual, "PEÑA");
    EXPECT_EQ(w->Controles().cboCodigo->currentText().toStdString(), "PEÑA");
    // Back to view mode.
    w->Boton(4, "Dibujar")->trigger();
    EXPECT_TRUE(w->Sesion().ModoVisualizacion);
    EXPECT_FALSE(w->Controles().TimerGU->isActive());
    EXPECT_EQ(w->Entrada("mnuDibujoModoDibujo")->text().toStdString(), "&Modo Dibujo/Edición");
}

// Each block builds its own environment, so the beep counts are local to it.
TEST(MenusPrincipal, ModoConSeleccionSinArchivoYSoloConsulta) {
    {
        // A selection: one beep, the button toggled back.
        EntornoPrincipal e;
        auto w = ArrancaConArchivo(e);
        Linea(*w, true);
        w->Boton(4, "Dibujar")->trigger();
        EXPECT_EQ(e.avisos->pitidos, 1);
        EXPECT_TRUE(w->Sesion().ModoVisualizacion);
        EXPECT_FALSE(w->Boton(4, "Dibujar")->isChecked());
    }
    {
        // No document: view mode, default status text, one beep.
        EntornoPrincipal e;
        auto w = e.Arranca();
        // A status text is set by hand; refusing draw mode with no document must replace it with
        // the default text.
        w->EBarMensaje("otra cosa");
        w->Boton(4, "Dibujar")->trigger();
        EXPECT_EQ(e.avisos->pitidos, 1);
        EXPECT_TRUE(w->Sesion().ModoVisualizacion);
        EXPECT_FALSE(w->Boton(4, "Dibujar")->isChecked());
        EXPECT_NE(w->EBarMensajeActual(), "otra cosa");
    }
    {
        // Read-only: the message after the chooser closes.
        EntornoPrincipal e;
        auto w = ArrancaConArchivo(e);
        w->Sesion().ModoSoloConsulta = true;
        AlAbrirse([](QWidget* d) { d->findChild<QPushButton*>("cmdCancelar")->click(); });
        e.avisos->EsperaMensaje("La aplicación está en modo SOLO CONSULTA.\r\nLos cambios NO serán guardados.");
        Pulsa(*w, "mnuDibujoModoDibujo");
        EXPECT_FALSE(w->Sesion().ModoVisualizacion);
        // A repeated draw mode: no chooser, no message, the code loaded again.
        Cola cola;
        cola.Escucha(w->Hijas().fGraf);
        // Asking for draw mode again while already in it queues a code change, with no chooser and
        // no read-only message.
        w->PonerModoVisualizacion(false);
        EXPECT_NE(cola.Texto().find(Encolados(CodigoComando::CambiarCodigo)), std::string::npos);
    }
}

// Orto is turned on in three places: the engine state, the menu check and, through it, the
// toolbar. Going back to view mode has to clear all of them, along with the extremes.
TEST(MenusPrincipal, VisualizacionApagaOrtoYExtremos) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    Dibujo(*w);
    EstadoVentana s = w->Hijas().fGraf->Motor().valEstado();
    s.ModoOrto = true;
    w->Hijas().fGraf->Motor().valEstado(s);
    w->Entrada("mnuDibujoModoOrto")->setChecked(true);
    w->Boton(3, "Extremos")->setChecked(true);
    w->PonerModoVisualizacion(true);
    EXPECT_FALSE(w->Hijas().fGraf->Motor().valEstado().ModoOrto);
    EXPECT_FALSE(w->Entrada("mnuDibujoModoOrto")->isChecked());
    EXPECT_FALSE(w->Boton(2, "Orto")->isChecked());
    EXPECT_FALSE(w->Boton(3, "Extremos")->isChecked());
    EXPECT_FALSE(w->Hijas().fGraf->Motor().valDibujarExtremos());
    EXPECT_TRUE(w->Hijas().fGraf->Motor().valModoVisualizar());
}

// The targets: image window, sketch window, graphic window.
TEST(MenusPrincipal, DestinoDeVistasCopiaYAnular) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    Cola graf, croquis;
    graf.Escucha(w->Hijas().fGraf);
    // The image window is added as a sub-window of the MDI area, which reparents it there. fImag
    // is set by hand so that the main window routes commands to it.
    auto* img = new ImagenGrabadora;
    QMdiSubWindow* si = w->Controles().mdiArea->addSubWindow(img);
    si->show();
    w->Hijas().fImag = img;
    auto* cu = new frmZorvi;
    QMdiSubWindow* sc = w->Controles().mdiArea->addSubWindow(cu);
    sc->show();
    // The sketch window's engine is started on the main window's own document, math, plot and
    // image folder.
    cu->Motor().Inicio(w->Sesion().Dat.get(), w->Sesion().Gm.get(), w->Sesion().clP.get(), w->Sesion().Rutas.PathDatImag);
    w->Hijas().fCU1 = cu;
    croquis.Escucha(cu);

    // With the image window active, each view, copy and cancel command goes to it and none reaches
    // the graphic window; mnuEncuadreSalir and mnuInfoAnular both arrive as Cancela.
    w->Controles().mdiArea->setActiveSubWindow(si);
    Pulsa(*w, "mnuVerZoomVentana");
    Pulsa(*w, "mnuEdicionCopiar");
    Pulsa(*w, "mnuEncuadreSalir");
    w->Sesion().FactorEscala = 2;
    w->Boton(0, "ZCentro")->trigger();
    Pulsa(*w, "mnuInfoAnular");
    EXPECT_EQ(img->llamadas, (std::vector<std::string>{"ZoomVentana", "Copiar", "Cancela", "ZoomCentro:2.000000",
                                                        "Cancela"}));
    EXPECT_EQ(graf.Texto(), "");
    w->Controles().mdiArea->setActiveSubWindow(sc);
    Pulsa(*w, "mnuVerZoomVentana");
    Pulsa(*w, "mnuEdicionSeleccionar");
    EXPECT_EQ(croquis.Texto(), Encolados(CodigoComando::ZoomVentana, CodigoComando::Seleccionar));
    EXPECT_EQ(graf.Texto(), "");
    // A selection in the main document takes the cancel to the graphic window.
    Linea(*w, true);
    croquis.Limpia();
    Pulsa(*w, "mnuInfoAnular");
    EXPECT_EQ(graf.Texto(), Encolados(CodigoComando::Cancela));
    EXPECT_EQ(croquis.Texto(), "");
    EXPECT_EQ(e.avisos->pitidos, 0);
    // The drag check marks follow the last drag mode chosen.
    w->Boton(0, "Encuadre")->trigger();
    EXPECT_TRUE(w->Entrada("mnuEncuadreEncuadre")->isChecked());
    EXPECT_FALSE(w->Entrada("mnuEncuadreZoomArrastre")->isChecked());
    Pulsa(*w, "mnuVerZoomArrastre");
    EXPECT_FALSE(w->Entrada("mnuEncuadreEncuadre")->isChecked());
    EXPECT_TRUE(w->Entrada("mnuEncuadreZoomArrastre")->isChecked());
    // The pointers are cleared so that the main window holds no pointer to these windows while
    // they are torn down.
    w->Hijas().fCU1 = nullptr;
    w->Hijas().fImag = nullptr;
    // The stand-in sketch window shows the main window's document: it goes
    // before the main window releases that document.
    delete sc;
}

// The view, copy and cancel commands reach the real image window when it is
// the active one.
TEST(MenusPrincipal, OrdenesEnLaVentanaDeImagen) {
    EntornoPrincipal e;
    CargadorImagenesQt cargador;
    // The loader is installed before the image window is built and removed at the end, so later
    // tests start without it.
    InstalaCargadorImagenes(&cargador);
    auto w = ArrancaConArchivo(e);
    const std::string foto = e.dir / "foto.bmp";
    // A 200 by 100 solid bitmap is written into the test folder as the picture to load.
    QImage i(200, 100, QImage::Format_RGB32);
    i.fill(Qt::darkGreen);
    i.save(QString::fromStdString(foto));
    auto* img = new frmImag;
    QMdiSubWindow* si = w->Controles().mdiArea->addSubWindow(img);
    si->show();
    w->Hijas().fImag = img;
    ASSERT_TRUE(img->CargarImagen(foto));
    w->Controles().mdiArea->setActiveSubWindow(si);
    // The factor read before Aumentar is the base: one Aumentar must double it exactly.
    const double f = img->Motor().Factor();
    Pulsa(*w, "mnuVerAumentar");
    EXPECT_DOUBLE_EQ(img->Motor().Factor(), 2 * f);
    Pulsa(*w, "mnuVerZoomVentana");
    EXPECT_EQ(img->Motor().Modo(), MotorImagen::ModoVentana);
    // Cancelling takes the engine out of window mode, back to mode 0.
    Pulsa(*w, "mnuInfoAnular");
    EXPECT_EQ(img->Motor().Modo(), 0);
    QApplication::clipboard()->clear();
    Pulsa(*w, "mnuEdicionCopiar");
    // The clipboard image is converted to RGB32 before the comparison so that the pixel format
    // does not decide the result.
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), img->ImagenCaja());
    EXPECT_EQ(e.avisos->pitidos, 0);
    w->Hijas().fImag = nullptr;
    delete si;
    InstalaCargadorImagenes(nullptr);
}

TEST(MenusPrincipal, VerTextoEImagen) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    Pulsa(*w, "mnuVerTexto");
    EXPECT_TRUE(w->Entrada("mnuVerTexto")->isChecked());
    EXPECT_TRUE(w->TextEstaVisible());
    Pulsa(*w, "mnuVerTexto");
    EXPECT_FALSE(w->TextEstaVisible());
    // The image entry is enabled by hand. Triggering it with no image set disables it and leaves
    // it unchecked, without a beep.
    w->Entrada("mnuVerImagen")->setEnabled(true);
    Pulsa(*w, "mnuVerImagen");
    EXPECT_FALSE(w->Entrada("mnuVerImagen")->isEnabled());
    EXPECT_FALSE(w->Entrada("mnuVerImagen")->isChecked());
    EXPECT_EQ(e.avisos->pitidos, 0);
}

TEST(MenusPrincipal, SeleccionPorCentroideSinSuperficies) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    Dibujo(*w);
    Cola cola;
    cola.Escucha(w->Hijas().fGraf);
    e.avisos->EsperaMensaje("No hay cálculo de superficies.\r\nNo es posible la búsqueda por recinto de centroide\r\n"
                            "\r\n¿ Desea calcular superficies ahora ?",
                            vbNo);
    // Answering No to the offer to compute areas queues nothing, not even the cancel that the
    // selection commands usually send first.
    w->Boton(1, "EPLCN")->trigger();
    EXPECT_EQ(cola.Texto(), "");  // no cancel, no command
    ASSERT_FALSE(e.avisos->botonesMostrados.empty());
    EXPECT_EQ(e.avisos->botonesMostrados.back(), vbYesNo + vbQuestion + vbDefaultButton2);
    // The 34 is a byte count: "Búsqueda por recinto de centroide" has 33 characters, but "ú" takes
    // two bytes in UTF-8.
    EXPECT_EQ(e.avisos->mostrados.back().substr(0, 34), "Búsqueda por recinto de centroide");
}

TEST(MenusPrincipal, GuardarSeleccionMapaDeBits) {
    struct Caso {
        const char* nombre;
        // respuestas holds one typed name for each time the save dialog opens. mensajes is
        // consumed one per name, in order, until it runs out.
        std::vector<std::string> respuestas;  // names typed, in order ("" cancels)
        std::vector<int> mensajes;            // answers to "NO es nuevo" / "ningún archivo"
        std::string archivo;                  // expected file ("" nothing sent)
        // The format travels in X: 0 for the BMP case, 1 for the JPEG, PNG and no-extension cases.
        int formato;
    };
    // This environment only supplies the shared image folder and the existing file. Each case
    // below builds its own window and points PathDatImag at that folder.
    EntornoPrincipal e0;
    const std::string dir = e0.dir / "imgs";
    fs::create_directories(dir);
    // The existing file holds the single byte 'x', so the end of each case can tell whether it was
    // overwritten.
    std::ofstream(dir + "/existe.jpg") << "x";
    const Caso casos[] = {
        {"sin extensión", {dir + "/plano"}, {}, dir + "/plano.jpg", 1},
        {"BMP en mayúsculas", {dir + "/PEÑA.BMP"}, {}, dir + "/PEÑA.BMP", 0},
        {"png", {dir + "/a.png"}, {}, dir + "/a.png", 1},
        // Blanks after a name typed in the dialog's folder are dropped.
        {"con blancos", {"con blancos.jpg  "}, {}, dir + "/con blancos.jpg", 1},
        {"cancelado", {""}, {}, "", 0},
        {"existe, reintentar", {dir + "/existe.jpg", dir + "/nuevo.bmp"}, {vbRetry}, dir + "/nuevo.bmp", 0},
        {"existe, cancelar", {dir + "/existe.jpg"}, {vbCancel}, "", 0},
        // A name of blanks is no name, with or without its folder.
        {"en blanco, reintentar", {"   ", dir + "/otro"}, {vbRetry}, dir + "/otro.jpg", 1},
        {"en blanco, cancelar", {dir + "/   "}, {vbCancel}, "", 0},
    };
    for (const Caso& c : casos) {
        EntornoPrincipal e;
        auto w = ArrancaConArchivo(e);
        w->Sesion().Rutas.PathDatImag = dir + "/";
        Cola cola;
        cola.Escucha(w->Hijas().fGraf);
        std::size_t m = 0;
        for (const std::string& r : c.respuestas) {
            e.avisos->EsperaGuardar(r);
            if (m < c.mensajes.size()) {
                // The base name is whatever follows the last '/'. A base of only blanks queues the
                // "no file" message; any other base queues the "not new" message. For example, dir
                // + "/   " gives "   " and the first of the two.
                const std::string base = r.substr(r.find_last_of('/') == std::string::npos ? 0 : r.find_last_of('/') + 1);
                e.avisos->EsperaMensaje(base.find_first_not_of(' ') == std::string::npos ? "No ha especificado ningún archivo"
                                                                                         : "  NO es un archivo NUEVO",
                                        c.mensajes[m]);
                ++m;
            }
        }
        Pulsa(*w, "mnuEdicionGuardarComo");
        EXPECT_EQ(e.avisos->ultimoDialogo.titulo, "GUARDAR selección (mapa de bits) como...") << c.nombre;
        EXPECT_EQ(e.avisos->ultimoDialogo.carpetaInicial, dir) << c.nombre;
        EXPECT_EQ(e.avisos->ultimoDialogo.filtro.substr(0, 20), "Formato JPEG (*.jpg)") << c.nombre;
        if (c.archivo.empty()) {
            EXPECT_EQ(cola.Texto(), "") << c.nombre;
        } else {
            ASSERT_EQ(cola.Texto(), Encolados(CodigoComando::GuardarSelBM)) << c.nombre;
            EXPECT_EQ(cola.comandos[0].Texto, c.archivo) << c.nombre;
            EXPECT_EQ(cola.comandos[0].X, c.formato) << c.nombre;
        }
        // Whatever the answers were, the existing file still starts with 'x'.
        EXPECT_EQ(std::ifstream(dir + "/existe.jpg").get(), 'x');  // never overwritten
    }
}

TEST(MenusPrincipal, RecalcularEscribePuntosRefAntes) {
    using enum CodigoComando;
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    Linea(*w, true);
    Dibujo(*w);
    EstadoVentana s = w->Hijas().fGraf->Motor().valEstado();
    // Only the first reference point is set. The file gets every coordinate with four decimals, so
    // 1.5, 2.25 and 3 become "1.5000,2.2500,3.0000", and the next point is still all zeros.
    s.PuntosRef[0] = {1.5, 2.25, 3};
    w->Hijas().fGraf->Motor().valEstado(s);
    const std::string ruta = e.dir / "config/PuntosRef.txt";
    bool antes = false;
    // The hook runs as the command is queued, so the file's existence is read at that moment,
    // proving it is written before the command goes out.
    w->Hijas().fGraf->Motor().AlEncolar = [&](const ComandoGraf& c) {
        if (c.Es(ModificarRecalcular)) antes = fs::exists(ruta);
    };
    Pulsa(*w, "mnuModificarRecalcular");
    EXPECT_TRUE(antes);
    std::ifstream f(ruta);
    std::string l1, l2;
    std::getline(f, l1);
    std::getline(f, l2);
    // getline strips only the '\n', so the trailing '\r' shows that each line ends in "\r\n".
    EXPECT_EQ(l1, "1.5000,2.2500,3.0000\r");
    EXPECT_EQ(l2, "0.0000,0.0000,0.0000\r");
    // An unwritable place: a folder where the file goes. The command goes on
    // and the status bar says so.
    fs::remove(ruta);
    // A folder in the file's place makes the write fail, which tests the error path without
    // touching permissions.
    fs::create_directories(ruta);
    bool enviado = false;
    w->Hijas().fGraf->Motor().AlEncolar = [&](const ComandoGraf& c) { enviado = enviado || c.Es(ModificarRecalcular); };
    Pulsa(*w, "mnuModificarRecalcular");
    EXPECT_TRUE(enviado);
    EXPECT_NE(w->EBarMensajeActual().find("No se pudo guardar el archivo de puntos de referencia"), std::string::npos);
}

TEST(MenusPrincipal, PopupEncuadreAPeticionDeLaVentana) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    w->show();
    // The request comes through the engine's listener, as the graphic window itself would send it,
    // and it shows the Encuadre popup.
    w->Hijas().fGraf->Motor().Oyente().PopMenuEncuadre();
    EXPECT_TRUE(w->Controles().mnuEncuadre->isVisible());
    // Only when this environment variable is set are the popup and four menus captured to PNG
    // files in the folder it names; without it nothing is written.
    if (const char* d = std::getenv("QUIMBREL_CAPTURAS")) {
        w->Controles().mnuEncuadre->grab().save(QString(d) + "/encuadre.png");
        for (const char* m : {"mnuEdicion", "mnuModificar", "mnuVer", "mnuCodigos"}) {
            w->Controles().Menus[m]->popup(QPoint(0, 0));
            w->Controles().Menus[m]->grab().save(QString(d) + "/" + m + ".png");
            w->Controles().Menus[m]->hide();
        }
    }
    w->Controles().mnuEncuadre->hide();
}

// The menu bar and the popup are the command table, entry for entry: the
// same order, captions, shortcuts, kinds, and each entry runs its command.
TEST(MenusPrincipal, BarraConstruidaDesdeLaTabla) {
    EntornoPrincipal e;
    // The window is built directly rather than started, so the menus are checked as the
    // constructor builds them from the table.
    auto w = std::make_unique<frmVondMain>(&e.impresora);
    const TablaComandos& t = w->Comandos;
    EXPECT_TRUE(t.Huerfanos().empty());
    // std::function lets the lambda call itself for sub-menus. An ASSERT inside it only returns
    // from the current call, so a count mismatch at one level stops that level alone.
    std::function<void(QMenu*, const std::string&)> compara = [&](QMenu* menu, const std::string& padre) {
        const auto hijos = t.Hijos(padre);
        const QList<QAction*> acciones = menu->actions();
        ASSERT_EQ(acciones.size(), static_cast<qsizetype>(hijos.size())) << padre;
        for (std::size_t i = 0; i < hijos.size(); ++i) {
            const Comando& c = *hijos[i];
            QAction* a = acciones[static_cast<qsizetype>(i)];
            EXPECT_EQ(a, w->Entrada(c.Nombre)) << c.Nombre;
            EXPECT_EQ(a->objectName().toStdString(), c.Nombre);
            EXPECT_EQ(a->isSeparator(), c.Clase == ClaseComando::Separador) << c.Nombre;
            EXPECT_EQ(a->isCheckable(), c.Clase == ClaseComando::Marca) << c.Nombre;
            EXPECT_EQ(a->menu() != nullptr, c.Clase == ClaseComando::Submenu) << c.Nombre;
            if (c.Clase != ClaseComando::Separador) {
                EXPECT_EQ(a->text().toStdString(), c.Texto) << c.Nombre;
            }
            // An empty Atajo gives an empty QKeySequence, so an entry with no shortcut in the
            // table must have none on its action.
            EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromStdString(c.Atajo))) << c.Nombre;
            EXPECT_EQ(a->isVisible(), c.Visible) << c.Nombre;
            if (a->menu()) compara(a->menu(), c.Nombre);
        }
    };
    QStringList barra;
    for (QAction* a : w->menuBar()->actions()) barra << a->menu()->objectName();
    QStringList menus;
    for (const Comando* m : t.Menus()) {
        // The popup menu is compared against mnuEncuadre and kept out of the list, since the menu
        // bar must not contain it.
        if (m->Emergente) {
            compara(w->Controles().mnuEncuadre, m->Nombre);
            continue;
        }
        menus << QString::fromStdString(m->Nombre);
        compara(w->Controles().Menus[m->Nombre], m->Nombre);
    }
    EXPECT_EQ(barra, menus);
    EXPECT_EQ(barra.join(",").toStdString(),
              "mnuArchivo,mnuEdicion,mnuVer,mnuInfo,mnuCodigos,mnuProximo,mnuDibujo,mnuModificar,mnuHerramientas,"
              "mnuWindow,mnuAyuda");
    // Each module's entries are there: one of each, with its toolbar keys.
    struct Caso {
        const char* nombre;
        const char* padre;
        std::vector<std::string> claves;
    };
    const Caso casos[] = {
        {"mnuArchivoAbrir", "mnuArchivo", {"Open"}},
        {"mnuEdiciónEliminar", "mnuEdicion", {"Eliminar"}},
        {"mnuVerZoomVentana", "mnuVer", {"Zventana"}},
        {"mnuEncuadreZoomVentana", "mnuEncuadre", {}},
        {"mnuVerOpcionesPuntero", "mnuVerOpciones", {"Mouse"}},
        {"mnuInfoAnular", "mnuInfo", {"Escape"}},
        {"mnuCodigosCambiar", "mnuCodigos", {"Codigo"}},
        {"mnuProximoContinuo", "mnuProximo", {"ProxBloq"}},
        {"mnuDibujoModoOrto", "mnuDibujo", {"Orto"}},
        {"mnuDibujoCambiarAtributos", "mnuDibujo", {"Atributos"}},
        {"mnuDibujoGenerarMinuta", "mnuDibujo", {}},
        {"mnuModificarGirar", "mnuModificar", {"Girar"}},
        {"mnuHerramientasSpfSelvatro", "mnuHerramientas", {"InfoSpf"}},
        {"mnuWindowTileVertical", "mnuWindow", {"MosaicV"}},
        {"mnuAyudaAcerca", "mnuAyuda", {}},
    };
    for (const Caso& c : casos) {
        const Comando* x = t.Busca(c.nombre);
        ASSERT_NE(x, nullptr) << c.nombre;
        EXPECT_EQ(x->Padre, c.padre) << c.nombre;
        EXPECT_EQ(x->Claves, c.claves) << c.nombre;
        EXPECT_TRUE(x->Accion) << c.nombre;
    }
    // Every toolbar key that has a handler runs it through the table.
    for (const char* k : {"ModoCont", "PtSituac", "ProxPt", "ProxLin", "D2UR", "D2ST", "D2S0", "Maximiz"})
        EXPECT_TRUE(t.TieneClave(k)) << k;
}
