// The main window's toolbars and current code through the real window: the
// toolbar groups, the modes shown from the drawing state, the code box
// loaded and placed, the code buttons, the automatic save and the Ver
// options.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QComboBox>
#include <QPushButton>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <filesystem>

#include "core/base/defGeneral.h"
#include "mainwin/ventanas/OcupadoAtributos.h"
#include "mainwin/ordenes/ComandosCodigos.h"
#include "mainwin/ordenes/ComandosVer.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"

namespace fs = std::filesystem;

TEST(BarrasPrincipal, GruposBlancosYBotonesSinAccion) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    // "D2S0" only beeps (and toggles its own look).
    w->Boton(0, "D2S0")->trigger();
    EXPECT_EQ(e.avisos->pitidos, 1);
    // Hidden buttons without an action do nothing.
    for (const char* k : {"Preview", "Vistair"}) {
        EXPECT_FALSE(w->Boton(0, k)->isVisible());
        w->PulsaBoton(0, k);
    }
    EXPECT_EQ(e.avisos->pitidos, 1);
    // Disabled as a block and on again, blanks kept off.
    w->DesactivarBotones();
    EXPECT_FALSE(w->Controles().Barras[0]->isEnabled());
    EXPECT_FALSE(w->Controles().Menus["mnuVer"]->menuAction()->isEnabled());
    w->ActivarComandos();
    EXPECT_TRUE(w->Boton(0, 2)->isEnabled());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(w->Boton(5, i)->isEnabled());
    EXPECT_FALSE(w->Boton(4, 1)->isEnabled());
    // A group: one pressed at a time (the drawing kinds of a line code in
    // draw mode).
    const std::string ruta = e.dir / "grupo.slv";
    fs::copy_file(DatosPrueba("documento/nuevo.slv"), ruta);
    w->AbrirArchivoGrafico(ruta, false);
    ASSERT_TRUE(w->Hijas().fGraf);
    w->Sesion().ModoVisualizacion = false;
    w->Hijas().fGraf->Motor().valModoVisualizar(false);
    EstadoVentana s = w->Hijas().fGraf->Motor().valEstado();
    s.TipoActual = 201;
    w->Hijas().fGraf->Motor().valEstado(s);
    w->Boton(2, "Circulo")->trigger();
    w->Boton(2, "Spline")->trigger();
    EXPECT_FALSE(w->Boton(2, "Circulo")->isChecked());
    EXPECT_TRUE(w->Boton(2, "Spline")->isChecked());
}

TEST(ModosPrincipal, ActualizarModosSigueAlEstado) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    EXPECT_EQ(w->Entrada("mnuProximoModo")->text().toStdString(), "Proximidad &preferente al Punto o la Línea");
    EXPECT_FALSE(w->Boton(4, "ProxPt")->isChecked());
    EXPECT_FALSE(w->Boton(4, "ProxLin")->isChecked());
    w->Sesion().Estado.TipoActual = 303;
    w->Sesion().Estado.CentroideActual = 1340;
    w->Sesion().Estado.IncrementoAuto = true;
    w->Sesion().Estado.ModoPunto = 3;
    w->Sesion().Estado.ModoOrto = true;
    w->Sesion().Estado.ModoGrafico = 4;
    w->ActualizarModos();
    EXPECT_EQ(w->Entrada("mnuDibujoConmutar")->text().toStdString(), "&Conmutar modo Puntual");
    EXPECT_TRUE(w->Boton(4, "PtTamAng")->isChecked());
    EXPECT_FALSE(w->Boton(4, "PtSituac")->isChecked());
    EXPECT_TRUE(w->Entrada("mnuDibujoIncremento")->isChecked());
    EXPECT_TRUE(w->Boton(1, "IncAuto")->isChecked());
    EXPECT_TRUE(w->Boton(2, "Orto")->isChecked());
    // Without a file no drawing kind is shown.
    EXPECT_FALSE(w->Boton(2, "Paralela")->isChecked());
    w->Sesion().Estado.TipoActual = 201;
    w->Sesion().Estado.CentroideActual = 0;
    w->Sesion().Estado.ModoContinuo = true;
    w->ActualizarModos();
    EXPECT_EQ(w->Entrada("mnuDibujoConmutar")->text().toStdString(), "&Conmutar modo Lineal");
    EXPECT_TRUE(w->Boton(4, "ModoCont")->isChecked());
    EXPECT_FALSE(w->Boton(4, "PtTamAng")->isChecked());
    EXPECT_FALSE(w->Entrada("mnuDibujoIncremento")->isChecked());
    // The reference file's and the title block's entries follow their
    // fields; choosing a title block is always offered.
    struct Capas {
        bool referencia, proximidad, caratula, visible;
    };
    for (const Capas c : {Capas{true, true, true, false}, Capas{true, false, false, true}, Capas{false, true, true, true}}) {
        w->Sesion().Estado.AGRefActivo = c.referencia;
        w->Sesion().Estado.AGRefProximo = c.proximidad;
        w->Sesion().Estado.CaratulaActiva = c.caratula;
        w->Sesion().Estado.CaratulaVisible = c.visible;
        w->ActualizarModos();
        EXPECT_EQ(w->Entrada("mnuProximoReferencia")->isEnabled(), c.referencia);
        EXPECT_EQ(w->Entrada("mnuDibujoAGRefDuplicar")->isEnabled(), c.referencia);
        EXPECT_EQ(w->Entrada("mnuProximoReferencia")->isChecked(), c.proximidad);
        for (const char* e : {"mnuVerCaratulaVisualizar", "mnuVerCaratulaQuitar", "mnuVerCaratulaColor",
                              "mnuVerCaratulaSituar", "mnuVerCaratulaCopiar"})
            EXPECT_EQ(w->Entrada(e)->isEnabled(), c.caratula) << e;
        EXPECT_EQ(w->Entrada("mnuVerCaratulaVisualizar")->isChecked(), c.visible);
        EXPECT_TRUE(w->Entrada("mnuVerCaratulaSel")->isEnabled());
        // No reference document is open: the button is never pressed.
        EXPECT_FALSE(w->Boton(3, "AGRef")->isChecked());
    }
}

TEST(CodigoActual, CargarYSituarConSusAvisos) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    w->Sesion().CodigoActual = "cn";  // other letter case
    w->CargarCodigoActual();
    ASSERT_TRUE(w->Controles().cboCodigo->isEnabled());
    ASSERT_EQ(w->Controles().cboCodigo->count(), 2);  // the hidden code is not offered
    EXPECT_EQ(w->Controles().cboCodigo->itemText(0).toStdString(), "281");
    EXPECT_EQ(w->Controles().cboCodigo->currentText().toStdString(), "CN");
    EXPECT_EQ(w->Sesion().CodigoActual, "CN");
    EXPECT_EQ(w->Sesion().CodigoAnterior, "CN");
    // A code that exists but is not shown: the previous one stays.
    w->Sesion().CodigoActual = "OCULTO";
    e.avisos->EsperaMensaje("No se pudo cargar el código: OCULTO\r\nQueda cargado el código anterior: CN");
    w->SituarCodigoActual(true, true);
    EXPECT_EQ(w->Sesion().CodigoActual, "CN");
    // The current code hidden by the display filter: the first shown one.
    e.avisos->EsperaMensaje("Queda cargado el código: 281");
    FiltroVisualizacion(w->Sesion(), *w, 512);
    EXPECT_EQ(w->Sesion().CodigoActual, "281");
    EXPECT_TRUE(w->Boton(0, "D2S2")->isChecked());
    EXPECT_FALSE(w->Boton(0, "D2ST")->isChecked());
    // A mode that is not one of the five: beep, buttons of the unchanged mode.
    const int pitidos = e.avisos->pitidos;
    FiltroVisualizacion(w->Sesion(), *w, 300);
    EXPECT_EQ(e.avisos->pitidos, pitidos + 1);
    EXPECT_TRUE(w->Boton(0, "D2S2")->isChecked());
    // Nothing left to show: no code, and the view mode.
    EntraEnDibujo(*w);
    w->Sesion().CodigoActual = "OCULTO";
    e.avisos->EsperaMensaje("No queda ningún código cargado.");
    w->Sesion().Dat->FijaModoVisualizacion(1024);
    w->CargarCodigoActual();
    w->SituarCodigoActual(true, true);
    EXPECT_EQ(w->Sesion().CodigoActual, "");
    EXPECT_FALSE(w->Controles().cboCodigo->isEnabled());
    EXPECT_TRUE(w->Sesion().ModoVisualizacion);
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(CodigoActual, ElegirEnLaCajaEsperaAlDialogoDeAtributos) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    w->CargarCodigoActual();
    ASSERT_EQ(w->Controles().cboCodigo->count(), 2);
    bool terminado = false;
    {
        auto ocupado = std::make_unique<OcupadoAtributos>(*w);
        // The attribute dialog ends while the box waits: its guard ends the wait.
        QTimer::singleShot(0, [&] {
            terminado = true;
            ocupado.reset();
        });
        w->Controles().cboCodigo->setCurrentIndex(1);
    }
    EXPECT_TRUE(terminado);
    EXPECT_EQ(w->Sesion().EnAtributos, 0);
    EXPECT_EQ(w->Sesion().CodigoActual, "CN");
    // While a procedure puts a code in the box, its click does nothing.
    w->Sesion().GuardaCodigo = 1;
    w->Controles().cboCodigo->setCurrentIndex(0);
    EXPECT_EQ(w->Sesion().CodigoActual, "CN");
}

TEST(BotonesCodigoPrincipal, RechazosYCodigos) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    // The defaults were written on first start, in the per-user folder.
    EXPECT_EQ(fs::file_size(e.dir / "config/CODBotones"), 1216u);
    w->CargarCodigoActual();
    w->PulsaBoton(5, "D2c1");  // view mode
    EXPECT_EQ(e.avisos->pitidos, 1);
    EntraEnDibujo(*w);
    w->PulsaBoton(5, "D2c1");  // "281"
    EXPECT_EQ(w->Sesion().CodigoActual, "281");
    EXPECT_EQ(w->Controles().cboCodigo->currentText().toStdString(), "281");
    // In draw mode a centroid code asks for its attributes: cancelled.
    AlAbrirse([](QWidget* d) {
        if (auto* q = qobject_cast<QDialog*>(d)) q->reject();
    });
    w->PulsaBoton(5, "CN");
    EXPECT_EQ(w->Sesion().CodigoActual, "CN");
    for (const char* k : {"D2_E", "D2c3", "LN", "CV"}) w->PulsaBoton(5, k);  // not in the file, or blank
    EXPECT_EQ(e.avisos->pitidos, 5);
    EXPECT_EQ(w->Sesion().CodigoActual, "CN");
    EXPECT_EQ(w->Sesion().GuardaCodigo, 0);
    // Programming: a foreign file gives blank buttons; cancelling keeps the
    // file as it is, accepting writes the record.
    const std::string archivo = e.dir / "config/CODBotones";
    EscribeArchivoSeguro(archivo, std::string(100, 'x'));
    const auto pulsa = [](QWidget* m, const char* texto) {
        for (QPushButton* b : m->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(texto)) return b->click();
        ADD_FAILURE() << "no hay botón " << texto;
    };
    AlAbrirse([&](QWidget* m) { pulsa(m, "&Cancelar"); });
    w->PulsaBoton(5, "D2PR");
    EXPECT_EQ(fs::file_size(archivo), 100u);
    EXPECT_EQ(w->Sesion().Dat->ModoVisualizacion(), 4096);  // the display mode comes back
    AlAbrirse([&](QWidget* m) { pulsa(m, "&Aceptar"); });
    w->PulsaBoton(5, "D2PR");
    EXPECT_EQ(fs::file_size(archivo), 1216u);
    EXPECT_EQ(e.avisos->pitidos, 5);
}

// Saving the code buttons waits only for the file system: no time by
// default, the original pause with the setting for network folders.
TEST(BotonesCodigoPrincipal, GuardarSinPausaSalvoConElAjuste) {
    for (const bool red : {false, true}) {
        SCOPED_TRACE(red);
        EntornoPrincipal e;
        if (red) e.ajustes.Guarda("Selvatro", "Instal", "EsperaArchivos", "1");
        auto w = ArrancaConArchivo(e);
        const double antes = e.s->esperado;
        GuardaBotonesCodigos(w->Sesion(), *w);
        EXPECT_NEAR(e.s->esperado - antes, red ? 0.2 : 0.0, 1e-9);
        EXPECT_EQ(fs::file_size(e.dir / "config/CODBotones"), 1216u);
    }
}

TEST(GuardadoAutomaticoPrincipal, GuardaEnElTic19YAvisaUnaVezSiFalla) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    const std::string ruta = w->Sesion().Dat->NombreArchivo();
    w->Sesion().Dat->GuardaSiModificado(false, false);
    const auto antes = prueba_documento::Bytes(ruta);
    EntraEnDibujo(*w);
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("NUEVO", 201));
    for (int i = 0; i < 18; ++i) w->TimerGU_Timer();
    EXPECT_TRUE(w->Sesion().Dat->Modificado());
    w->TimerGU_Timer();
    EXPECT_FALSE(w->Sesion().Dat->Modificado());
    EXPECT_NE(prueba_documento::Bytes(ruta), antes);
    EXPECT_TRUE(w->Controles().Menus["mnuArchivo"]->menuAction()->isEnabled());
    EXPECT_TRUE(w->isEnabled());

    // A folder where the file should be: the save fails.
    w->Sesion().Dat->MarcaModificado();
    fs::remove(ruta);
    fs::create_directory(ruta);
    e.avisos->EsperaMensaje("No se pudo guardar automáticamente el archivo gráfico");
    for (int i = 0; i < 19; ++i) w->TimerGU_Timer();
    EXPECT_TRUE(w->Sesion().Dat->Modificado());
    EXPECT_NE(w->Panel(1).find("se intentará de nuevo"), std::string::npos);
    for (int i = 0; i < 19; ++i) w->TimerGU_Timer();  // tried again; no second message box
    EXPECT_TRUE(w->Sesion().Dat->Modificado());
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_TRUE(w->isEnabled());
    fs::remove(ruta);
    // Read-only documents are never saved.
    w->Sesion().ModoSoloConsulta = true;
    for (int i = 0; i < 40; ++i) w->TimerGU_Timer();
    EXPECT_TRUE(w->Sesion().Dat->Modificado());
    w->Sesion().ModoSoloConsulta = false;
    w->CerrarArchivoGrafico();
}

TEST(OpcionesVer, EscalaAnguloFactorYVertices) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    w->Ejecuta("mnuVerOpcionesEscala");  // no file
    w->Ejecuta("mnuVerOpcionesVisVertices");
    EXPECT_EQ(e.avisos->pitidos, 2);
    EXPECT_FALSE(w->Entrada("mnuVerOpcionesVisVertices")->isChecked());
    const std::string ruta = e.dir / "otro.slv";
    fs::copy_file(DatosPrueba("documento/elementos.slv"), ruta);
    w->AbrirArchivoGrafico(ruta, false);
    ASSERT_EQ(w->Sesion().Dat->BloqueoGeorreferencia(), 0);
    const double escala = w->Sesion().Dat->EscalaRef();
    // Reference scale.
    e.avisos->EsperaEntrada("Escala de referencia actual: " + defGeneral::FormatoNumero(escala, 0, 4), "0,05")
        .EsperaMensaje("Nuevo valor de Escala de referencia: 0.1000");
    w->Ejecuta("mnuVerOpcionesEscala");
    EXPECT_DOUBLE_EQ(w->Sesion().Dat->EscalaRef(), 0.1);
    EXPECT_DOUBLE_EQ(w->Sesion().Estado.DistanciaProximo, 0.1 / 400);
    EXPECT_DOUBLE_EQ(w->Sesion().Estado.DistanciaInterseccion, 1.0);
    e.avisos->EsperaEntrada("Escala de referencia", "10000001");
    const int p = e.avisos->pitidos;
    w->Ejecuta("mnuVerOpcionesEscala");
    EXPECT_EQ(e.avisos->pitidos, p + 1);
    e.avisos->EsperaEntrada("Escala de referencia", "", false);
    w->Ejecuta("mnuVerOpcionesEscala");
    EXPECT_EQ(e.avisos->pitidos, p + 2);
    // Rotation angle: -90 accepted; the default answer is the calculated angle.
    e.avisos->EsperaEntrada("Angulo calculado gráficamente: 0.00 grados.", "-90").EsperaMensaje(
        "Nuevo valor del Angulo de Giro: -90.00 grados");
    w->Ejecuta("mnuVerOpcionesAnguloGiro");
    EXPECT_NEAR(w->Sesion().Dat->AnguloGiro(), -std::acos(-1.0) / 2, 1e-12);
    e.avisos->EsperaEntrada("Angulo de Giro actual: -90.00", "-90");  // the same: nothing more
    w->Ejecuta("mnuVerOpcionesAnguloGiro");
    // Centre-zoom factor: outside the range becomes 12 and is shown so next time.
    e.avisos->EsperaEntrada("Factor de ampliación en Zoom Centro actual: " +
                                defGeneral::FormatoNumero(w->Sesion().FactorEscala, 0, 2) + ".",
                            "11")
        .EsperaMensaje("Repite el valor del último zoom");
    w->Ejecuta("mnuVerOpcionesFactorZoomCentro");
    EXPECT_DOUBLE_EQ(w->Sesion().FactorEscala, 12.0);
    e.avisos->EsperaEntrada("Repite el valor del último zoom, panorámica, etc.", "0.1")
        .EsperaMensaje("Nuevo valor de Factor de ampliación en Zoom Centro: 0.10");
    w->Ejecuta("mnuVerOpcionesFactorZoomCentro");
    EXPECT_DOUBLE_EQ(w->Sesion().FactorEscala, 0.1);
    // Vertices toggle with the toolbar button.
    w->PulsaBoton(3, "Vertices");
    EXPECT_TRUE(w->Entrada("mnuVerOpcionesVisVertices")->isChecked());
    EXPECT_TRUE(w->Boton(3, "Vertices")->isChecked());
    EXPECT_TRUE(w->Sesion().Dat->DibujarVertices());
    w->Entrada("mnuVerOpcionesVisVertices")->trigger();
    EXPECT_FALSE(w->Boton(3, "Vertices")->isChecked());
    // Background colour through the colour dialog; a cancel changes nothing.
    e.avisos->EsperaColor(0x00FF00);
    w->Ejecuta("mnuVerOpcionesColorFondo");
    EXPECT_EQ(w->Sesion().Dat->ColorFondo(), 0x00FF00);
    e.avisos->EsperaColor(0x0000FF, false);
    w->Ejecuta("mnuVerOpcionesColorFondo");
    EXPECT_EQ(w->Sesion().Dat->ColorFondo(), 0x00FF00);
    // Read-only: the scale is refused with its message.
    w->Sesion().ModoSoloConsulta = true;
    e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    w->Ejecuta("mnuVerOpcionesEscala");
    w->Sesion().ModoSoloConsulta = false;
    EXPECT_TRUE(e.avisos->Agotado());
    w->CerrarArchivoGrafico();
}
