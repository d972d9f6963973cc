// The main window's start and exit: the first and later starts, bad
// settings, the file of the command line, and the exit question.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include "mainwin/ventanas/frmVondEntrada.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"

namespace fs = std::filesystem;

TEST(ArranquePrincipal, PrimeraVezSinAjustes) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    EXPECT_FALSE(w->Sesion().Arrancando);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle().toStdString(), "Quimbrel");
    // The splash lasted 3 seconds of the system's clock, waited without sleeping.
    EXPECT_DOUBLE_EQ(e.s->esperado, 3.0);
    // Placement: the design values in twips.
    EXPECT_EQ(w->geometry(), QRect(500 / 15, 500 / 15, 11000 / 15, 8000 / 15));
    // No recently used file.
    EXPECT_FALSE(w->Entrada("mnuArchivoBar3")->isVisible());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(w->Controles().mnuArchivoMRU[i]->isVisible());
    // The data root and its seven folders, with their keys.
    for (const char* k : {"DatGraf", "DatImag", "DatAlfa", "DatFmt", "DatGen", "DatCrq", "DatSimb"}) {
        EXPECT_TRUE(fs::is_directory(e.Raiz() + "/" + k)) << k;
        EXPECT_EQ(e.Ajuste("Instal", k), e.Raiz() + "/" + k);
    }
    EXPECT_EQ(w->Sesion().Rutas.PathDatGraf, e.Raiz() + "/DatGraf/");
    EXPECT_EQ(e.Ajuste("Instal", "PathQuimbrel"), e.dir / "programa");
    // Status area and frame after the first re-initialisation.
    EXPECT_EQ(w->Panel(1), "  Quimbrel, digitalización y mantenimiento cartográfico del sistema Selvatro.");
    EXPECT_EQ(w->Panel(2), "Coordenadas");
    EXPECT_EQ(w->Panel(4), "  Selvatro  ");
    EXPECT_EQ(w->Controles().Menus["mnuInfo"]->title().toStdString(), "&Selvatro");
    EXPECT_TRUE(w->Controles().sbStatusBar->isVisible());
    EXPECT_FALSE(w->Controles().picPBar->isVisible());
    EXPECT_TRUE(w->Sesion().ModoVisualizacion);
    EXPECT_FALSE(w->Sesion().ModoSoloConsulta);
    EXPECT_FALSE(w->Controles().TimerGU->isActive());
    ASSERT_TRUE(w->Sesion().Dat);
    EXPECT_FALSE(w->Sesion().Dat->Inicializado());
    EXPECT_FALSE(w->Controles().cboCodigo->isEnabled());
    // File commands shown again; help and tablet entries hidden without their files.
    EXPECT_TRUE(w->Entrada("mnuArchivoNuevo")->isVisible());
    EXPECT_TRUE(w->Boton(0, 1)->isVisible());
    EXPECT_FALSE(w->Entrada("mnuAyudaTemas")->isVisible());
    EXPECT_FALSE(w->Entrada("mnuAyudaHistorico")->isVisible());
    EXPECT_FALSE(w->Entrada("mnuAyudaArchivoNuevo")->isVisible());
    EXPECT_FALSE(w->Entrada("mnuVerOpcionesMesa")->isVisible());
    EXPECT_FALSE(w->Boton(4, 23)->isVisible());
    EXPECT_TRUE(w->Boton(4, 23)->isChecked());  // the mouse is the pointing device
    EXPECT_EQ(w->Sesion().TabletaEtiqueta, "-1");
    // Commands on, except the blank buttons at the left ends.
    for (auto* m : {w->Controles().Menus["mnuArchivo"], w->Controles().Menus["mnuAyuda"]}) EXPECT_TRUE(m->menuAction()->isEnabled());
    EXPECT_TRUE(w->Boton(0, 2)->isEnabled());
    EXPECT_FALSE(w->Boton(2, 1)->isEnabled());
    EXPECT_FALSE(w->Boton(5, 3)->isEnabled());
    EXPECT_TRUE(w->Boton(5, 5)->isEnabled());
    // Every reference point undefined without "PuntosRef.txt".
    for (const auto& p : w->Sesion().Estado.PuntosRef) EXPECT_EQ(p.X, -999999999999.5);
    EXPECT_EQ(w->Sesion().Estado.CodigoSprUnica, "633");
    EXPECT_EQ(w->Sesion().ValAnt.RefCat, "00000000000000");
    EXPECT_TRUE(e.avisos->Agotado());
}

// The splash is shown before the main window and stays above it until it
// closes. A window manager keeps a window above its owner from the moment it
// shows it with that owner on the screen: the splash is shown again once the
// main window is, and is still up, owned by it, while the start-up waits.
TEST(ArranquePrincipal, LaPresentacionQuedaSobreLaPrincipal) {
    EntornoPrincipal e;
    frmVondMain w(&e.impresora);
    struct Muestras : QObject {
        const QWidget* principal;
        std::vector<std::string> orden;
        bool eventFilter(QObject* o, QEvent* ev) override {
            if (ev->type() == QEvent::Show && o->isWidgetType()) {
                if (o == principal) orden.push_back("principal");
                if (dynamic_cast<frmVondEntrada*>(o)) orden.push_back("presentación");
            }
            return false;
        }
    } muestras;
    muestras.principal = &w;
    qApp->installEventFilter(&muestras);
    bool visto = false;
    e.s->alEsperar = [&](double) {
        if (visto) return;
        visto = true;
        frmVondEntrada* presentacion = nullptr;
        for (QWidget* v : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<frmVondEntrada*>(v)) presentacion = p;
        ASSERT_TRUE(presentacion);
        EXPECT_TRUE(presentacion->isVisible());
        EXPECT_TRUE(w.isVisible());
        ASSERT_TRUE(presentacion->windowHandle());
        EXPECT_EQ(presentacion->windowHandle()->transientParent(), w.windowHandle());
        EXPECT_EQ(muestras.orden, (std::vector<std::string>{"presentación", "principal", "presentación"}));
    };
    w.MDIForm_Load();
    qApp->removeEventFilter(&muestras);
    EXPECT_TRUE(visto);
    for (QWidget* v : QApplication::topLevelWidgets()) EXPECT_FALSE(dynamic_cast<frmVondEntrada*>(v));
}

TEST(ArranquePrincipal, SegundaVezLeeLoGuardado) {
    EntornoPrincipal e;
    const std::string otra = e.dir / "mis_planos";
    fs::create_directories(otra);
    e.ajustes.Guarda("Selvatro", "Instal", "DatGraf", otra);
    e.ajustes.Guarda("Selvatro", "Quimbrel", "MainLeft", "1500");
    e.ajustes.Guarda("Selvatro", "Quimbrel", "MainTop", "750");
    e.ajustes.Guarda("Selvatro", "Quimbrel", "MainWidth", "9000");
    e.ajustes.Guarda("Selvatro", "Quimbrel", "MainHeight", "6000");
    e.ajustes.Guarda("Selvatro", "Quimbrel", "MRU1", "/datos/uno.slv");
    e.ajustes.Guarda("Selvatro", "Quimbrel", "MRU3", "/datos/tres.slv");
    for (const char* f : {"ManualQuimbrel_30.rtf", "HistoricoQuimbrel_30.rtf", "AyudaNuevoQuimbrel_30.rtf", "prVondt"})
        std::ofstream(e.dir / ("programa/" + std::string(f))) << "x";
    std::ofstream(e.dir / "config/PuntosRef.txt") << "0,0,0\r\n10,20,30\r\n";
    auto w = e.Arranca();
    EXPECT_EQ(w->geometry(), QRect(100, 50, 600, 400));
    EXPECT_EQ(w->Sesion().Rutas.PathDatGraf, otra + "/");
    EXPECT_EQ(w->Sesion().Rutas.PathDatCrq, e.dir / "DatCrq/");  // beside the DatGraf folder
    EXPECT_TRUE(w->Entrada("mnuArchivoBar3")->isVisible());
    EXPECT_EQ(w->Controles().mnuArchivoMRU[1]->text().toStdString(), "/datos/uno.slv");
    EXPECT_EQ(w->Controles().mnuArchivoMRU[2]->text().toStdString(), "/datos/tres.slv");
    EXPECT_FALSE(w->Controles().mnuArchivoMRU[3]->isVisible());
    EXPECT_TRUE(w->Entrada("mnuAyudaTemas")->isVisible());
    EXPECT_TRUE(w->Entrada("mnuAyudaHistorico")->isVisible());
    EXPECT_FALSE(w->Entrada("mnuAyudaArchivoNuevo")->isVisible());
    EXPECT_EQ(w->Sesion().PathAyudaNuevo, e.dir / "programa/AyudaNuevoQuimbrel_30.rtf");
    EXPECT_TRUE(w->Entrada("mnuVerOpcionesMesa")->isVisible());
    EXPECT_TRUE(w->Boton(4, 23)->isVisible());
    EXPECT_EQ(w->Sesion().Estado.PuntosRef[0].X, -999999999999.5);
    EXPECT_DOUBLE_EQ(w->Sesion().Estado.PuntosRef[1].Z, 30);
}

TEST(ArranquePrincipal, ValoresMalosYRaizImposible) {
    EntornoPrincipal e;
    e.ajustes.Guarda("Selvatro", "Quimbrel", "MainLeft", "muy a la izquierda");
    e.ajustes.Guarda("Selvatro", "Quimbrel", "MainTop", "-90000");
    std::ofstream(e.Raiz()) << "un archivo donde iría la raíz";
    e.avisos->EsperaMensaje("No se pudieron crear estas carpetas de datos");
    auto w = e.Arranca();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->Sesion().Arrancando);
    EXPECT_EQ(w->geometry(), QRect(500 / 15, 500 / 15, 11000 / 15, 8000 / 15));
    EXPECT_TRUE(fs::is_regular_file(e.Raiz()));
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(e.avisos->mostrados.size(), 1u);
}

TEST(ArranquePrincipal, AbreElArchivoDeLaLineaDeComandos) {
    EntornoPrincipal e;
    const std::string ruta = e.dir / "con blanco.slv";
    fs::copy_file(DatosPrueba("documento/elementos.slv"), ruta);
    e.s->argumentos = {ruta};
    auto w = e.Arranca();
    ASSERT_TRUE(w->Sesion().Dat->Inicializado());
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), ruta);
    EXPECT_EQ(w->windowTitle().toStdString().rfind("Quimbrel-(" + ruta + ")", 0), 0u);  // Qt adds a maximised child's title
    EXPECT_FALSE(w->Sesion().ModoSoloConsulta);
    // Shown in a graphic window, which answers to the view options.
    ASSERT_TRUE(w->Hijas().fGraf);
    EXPECT_TRUE(w->Hijas().fGraf->Motor().valInicializado());
    EXPECT_DOUBLE_EQ(w->Sesion().Estado.DistanciaProximo, w->Sesion().Dat->EscalaRef() / 400);
    e.avisos->EsperaMensaje("¿Desea visualizar el indicador del Norte?", vbNo);
    w->Ejecuta("mnuVerOpcionesVisNorte");
    EXPECT_FALSE(w->Entrada("mnuVerOpcionesVisNorte")->isChecked());
    EXPECT_FALSE(w->Hijas().fGraf->Motor().valDibujarNorte());
    // With the graphic window maximised the text window opens maximised too;
    // "Maximiz" maximises the active child.
    EXPECT_TRUE(w->Hijas().fGraf->parentWidget()->isMaximized());
    w->TextNuevo("informe");
    EXPECT_TRUE(w->Hijas().frmTexto->parentWidget()->isMaximized());
    w->Hijas().fGraf->parentWidget()->showNormal();
    w->Controles().mdiArea->setActiveSubWindow(static_cast<QMdiSubWindow*>(w->Hijas().fGraf->parentWidget()));
    w->PulsaBoton(0, "Maximiz");
    EXPECT_TRUE(w->Hijas().fGraf->parentWidget()->isMaximized());
    w->CerrarArchivoGrafico();  // unlocks the copy
    EXPECT_FALSE(w->Hijas().fGraf);
    EXPECT_FALSE(w->Sesion().Dat->Inicializado());

    // The same name with the extension in capitals is not opened.
    EntornoPrincipal e2;
    const std::string mayus = e2.dir / "PLANO.SLV";
    fs::copy_file(DatosPrueba("documento/elementos.slv"), mayus);
    e2.s->argumentos = {mayus};
    auto w2 = e2.Arranca();
    EXPECT_FALSE(w2->Sesion().Dat->Inicializado());
}

TEST(ArranquePrincipal, ArchivoNoValidoEnLaLineaDeComandos) {
    EntornoPrincipal e;
    const std::string ruta = e.dir / "falso.slv";
    std::ofstream(ruta) << "no es un archivo gráfico";
    e.s->argumentos = {ruta};
    e.avisos->EsperaMensaje("Archivo gráfico no válido");
    auto w = e.Arranca();
    EXPECT_FALSE(w->Sesion().Dat->Inicializado());
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(SalidaPrincipal, NoSigueYSiGuardaColocacionYRecientes) {
    EntornoPrincipal e;
    e.ajustes.Guarda("Selvatro", "Quimbrel", "MRU1", "/d/a.slv");
    e.ajustes.Guarda("Selvatro", "Quimbrel", "MRU2", "/d/b.slv");
    e.ajustes.Guarda("Selvatro", "Quimbrel", "MRU3", "");
    auto w = e.Arranca();
    w->setGeometry(40, 60, 700, 500);
    e.avisos->EsperaMensaje("¿Realmente desea salir de Quimbrel?", vbNo);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Boton(0, 2)->isEnabled());  // No leaves the toolbars as they were
    EXPECT_EQ(e.Ajuste("Quimbrel", "MainLeft"), "<ninguno>");
    ASSERT_GE(e.avisos->botonesMostrados.size(), 1u);
    EXPECT_EQ(e.avisos->botonesMostrados.back(), vbYesNo + vbQuestion);

    e.avisos->EsperaMensaje("¿Realmente desea salir de Quimbrel?", vbYes);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(e.Ajuste("Quimbrel", "MainLeft"), "600");
    EXPECT_EQ(e.Ajuste("Quimbrel", "MainTop"), "900");
    EXPECT_EQ(e.Ajuste("Quimbrel", "MainWidth"), "10500");
    EXPECT_EQ(e.Ajuste("Quimbrel", "MainHeight"), "7500");
    EXPECT_EQ(e.Ajuste("Quimbrel", "MRU2"), "/d/b.slv");
    EXPECT_EQ(e.Ajuste("Quimbrel", "MRU3"), "");
    EXPECT_FALSE(w->Sesion().Dat);
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(SalidaPrincipal, RechazadaAlArrancarYMientrasCierra) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    w->Sesion().Arrancando = true;
    EXPECT_FALSE(w->close());  // refused without a question
    w->Sesion().Arrancando = false;
    w->Sesion().Cerrando = true;
    EXPECT_FALSE(w->close());
    EXPECT_EQ(e.avisos->pitidos, 1);
    w->Sesion().Cerrando = false;
    // Minimised: the placement of the last normal close stays.
    e.ajustes.Guarda("Selvatro", "Quimbrel", "MainLeft", "1234");
    w->showMinimized();
    e.avisos->EsperaMensaje("¿Realmente desea salir", vbYes);
    if (w->isMinimized()) {
        EXPECT_TRUE(w->close());
        EXPECT_EQ(e.Ajuste("Quimbrel", "MainLeft"), "1234");
    } else {
        GTEST_SKIP() << "the platform does not minimise windows";
    }
}
