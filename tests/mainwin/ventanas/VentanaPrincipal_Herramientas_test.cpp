// The Herramientas menu driven as a user does: the tool windows (recording
// windows in place of those built later, and the real linear-entity editor
// and georeference window),
// the cadastral reference command,
// the topology, area and inheritance runs around their dialogs (recording
// ones, and the real ones), and the two surface reports.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "analysis/CalculoSuperficies.h"
#include "analysis/ventanas/RegistroCalculo.h"
#include "analysis/ventanas/frmSpf.h"
#include "analysis/ventanas/frmTpLog.h"
#include "analysis/ventanas/frmVondSpfInfo.h"
#include "exchange/ventanas/frmTabla.h"
#include "lists/ventanas/RegistroListas.h"
#include "platform/qt/AvisosQt.h"
#include "lists/ventanas/frmArchivos.h"
#include "raster/ventanas/RegistroImagenes.h"
#include "raster/ventanas/frmVondTFW.h"
#include "raster/ventanas/RegistroOrtos.h"
#include "raster/ventanas/frmOrtos.h"
#include "reports/ventanas/RegistroInformes.h"
#include "reports/ventanas/frmInfoAtrs.h"
#include "streets/ArchivoELN.h"
#include "streets/ventanas/RegistroElin.h"
#include "streets/ventanas/frmElin.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "tests/support/HerramientaGrabadora.h"
#include "tests/support/VentanaRegistrada.h"

namespace fs = std::filesystem;

namespace {

const std::string Familia = "Selvatro - Cartografía catastral";

using Cola = ColaGrafica;

bool Contiene(const std::string& t, const std::string& parte) { return t.find(parte) != std::string::npos; }

// One parcel of level 1 in the open document: a closed square of boundary
// lines and a centroid inside, saved.
void Parcela(frmVondMain& w) {
    RegCodigo l = CodigoPrueba("L1", 201, 0, EnPantalla);
    l.Nivel = 1;
    w.Sesion().Dat->AñadeCodigo(l);
    RegCodigo c = CodigoPrueba("C1", 303, 1140, EnPantalla);
    c.Nivel = 1;
    w.Sesion().Dat->AñadeCodigo(c);
    cldGElto e;
    e.Codigo("L1");
    e.Tipo(201);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}, {0.0, 0.0}})
        e.AñadePunto(x, y, 0);
    w.Sesion().Dat->AñadeElto(e);
    e.Borra();
    e.Codigo("C1");
    e.Tipo(303);
    e.Centroide(1140);
    e.X0 = 5;
    e.Y0 = 5;
    e.Rotulo("P");
    e.Ancho(10);
    w.Sesion().Dat->AñadeElto(e);
    ASSERT_TRUE(w.GuardarArchivoGrafico(true));
}

// The stored surface calculation of the open document, by the area run.
void CalculaSuperficies(frmVondMain& w) {
    PanelCalculo panel;
    const auto r = CalculoSuperficies(*w.Sesion().Dat, panel, 1000, "", "Cálculo de superficies");
    ASSERT_TRUE(r.Calculado);
    if (!r.RutaInforme.empty()) fs::remove(r.RutaInforme);
    ASSERT_TRUE(w.Sesion().Dat->HaySuperficies());
}

std::vector<std::string> Lineas(const std::string& t) {
    std::vector<std::string> v;
    std::size_t i = 0;
    while (i < t.size()) {
        const auto j = t.find('\n', i);
        v.push_back(t.substr(i, j - i));
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return v;
}

// A started main window with a copy of "nuevo.slv" open whose header gives
// the georeference kind asked for (the sixth 16-bit field).
std::unique_ptr<frmVondMain> ConGeorreferencia(EntornoPrincipal& e, std::int16_t tipo) {
    const std::string ruta = e.dir / "georref.slv";
    fs::copy_file(DatosPrueba("documento/nuevo.slv"), ruta);
    {
        std::fstream f(ruta, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(10);
        const char v[2] = {static_cast<char>(tipo & 0xFF), static_cast<char>(tipo >> 8)};
        f.write(v, 2);
    }
    auto w = e.Arranca();
    w->AbrirArchivoGrafico(ruta, false);
    return w;
}

}  // namespace

TEST(HerramientasPrincipal, EntradasDelMenu) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    const char* orden[][2] = {
        {"mnuHerramientasEdOrto", "Cortar y pegar &ortofotos..."},
        {"mnuHerramientasTFW_GEO", "Cambio TF&W,JGW,SDW,ERS <> GEO..."},
        {"mnuHerramientasRefOrto", "&Referencias de ortofotos..."},
        {"mnuHerramientasListasIDRef", "Listas de Imágenes &Digitales de Referencia..."},
        {"mnuHerramientasListasSLV", "&Listas de archivos gráficos Selvatro (.slv)..."},
        {"mnuHerramientasTablas", "Tablas de transformación de &códigos..."},
        {"mnuHerramientasEntLineales", "&Entidades lineales..."},
        {"mnuHerramientasBar0", ""},
        {"mnuHerramientasTpLog", "Cálculo &topológico en líneas..."},
        {"mnuHerramientasBar1", ""},
        {"mnuHerramientasSpfCalculo", "Cálculo de &superficies..."},
        {"mnuHerramientasSpfSelvatro", "&Visualizar informe gráfico de superficies"},
        {"mnuHerramientasSpfInfoTop", "Visualizar &informe topológico de superficies"},
        {"mnuHerramientasBar2", ""},
        {"mnuHerramientasSpfHerencia", "Cálculo de errores de &herencia..."},
        {"mnuHerramientasInfoAtrs", "Informe de &atributos..."},
        {"mnuHerramientasBar3", ""},
        {"mnuHerramientasNormGN", "&Normalizar reunión de plantas generales..."},
        {"mnuHerramientasNormSHP", "Normalizar &Parcelario importado de .SHP y .DBF..."},
    };
    // Entries of other commands may stand between these; the order holds.
    const auto acciones = w->Controles().Menus["mnuHerramientas"]->actions();
    qsizetype desde = 0;
    for (const auto& [nombre, texto] : orden) {
        QAction* a = w->Entrada(nombre);
        ASSERT_TRUE(a) << nombre;
        const qsizetype i = acciones.indexOf(a);
        EXPECT_GE(i, desde) << nombre;
        desde = i + 1;
        EXPECT_EQ(a->text().toStdString(), texto) << nombre;
    }
    EXPECT_TRUE(w->Entrada("mnuHerramientasSpfSelvatro")->isCheckable());
}

TEST(HerramientasPrincipal, VentanasModalesRecibenSusPropiedades) {
    EntornoPrincipal e;
    GrabadorasRegistradas g({Ventanas::frmVondTFW, Ventanas::frmOrtos, Ventanas::frmArchivos});
    auto w = ArrancaConArchivo(e);
    EntraEnDibujo(*w);
    const std::string imag = w->Sesion().Rutas.PathDatImag + (w->Sesion().Rutas.PathDatImag.ends_with("/") ? "" : "/");
    struct Caso {
        const char* entrada;
        const char* estado;
        bool visualiza;  // leaves the main window in Modo Visualización
        std::string registro;
    };
    const Caso casos[] = {
        {"mnuHerramientasTFW_GEO", "Cambio TFW,JGW,SDW,ERS <> GEO", false,
         "frmVondTFW.dueño=no\nfrmVondTFW.valCopyRight=" + Familia + "\nfrmVondTFW.valPathDatImag=" + imag +
             "\nfrmVondTFW.valIcon\nfrmVondTFW.MuestraModal\nfrmVondTFW.Suelta\n"},
        {"mnuHerramientasRefOrto", "Referencias de Ortofotos", true,
         "frmOrtos.dueño=no\nfrmOrtos.valCopyRight=" + Familia +
             "\nfrmOrtos.valSoloConsulta=0\nfrmOrtos.valIcon\nfrmOrtos.MuestraModal\nfrmOrtos.Suelta\n"},
        {"mnuHerramientasListasSLV", "Listas de Archivos Gráficos Selvatro (.slv)", true,
         "frmArchivos.dueño=no\nfrmArchivos.valCopyRight=" + Familia +
             "\nfrmArchivos.valSoloConsulta=0\nfrmArchivos.ValAnularCatastro=0\nfrmArchivos.valIcon\n"
             "frmArchivos.MuestraModal\nfrmArchivos.Suelta\n"},
    };
    for (const Caso& c : casos) {
        g.guion.registro.clear();
        std::string estadoDurante;
        bool entradaDurante = true;
        g.guion.alMostrar = [&](HerramientaGrabadora&) {
            estadoDurante = w->Panel(1);
            entradaDurante = w->Entrada(c.entrada)->isEnabled();
        };
        w->Entrada(c.entrada)->trigger();
        EXPECT_EQ(g.Registro(), c.registro) << c.entrada;
        EXPECT_EQ(estadoDurante, std::string("  ") + c.estado) << c.entrada;
        // Only the commands with a gate of their own turn their entry off.
        EXPECT_EQ(entradaDurante, c.registro.starts_with("frmVondTFW")) << c.entrada;
        EXPECT_TRUE(w->Entrada(c.entrada)->isEnabled()) << c.entrada;
        EXPECT_EQ(w->Sesion().ModoVisualizacion, c.visualiza) << c.entrada;
        EXPECT_NE(w->Panel(1), std::string("  ") + c.estado) << c.entrada;
        if (!w->Sesion().ModoVisualizacion) continue;
        EntraEnDibujo(*w);
    }
    // A programmatic call while the entry is off does nothing, without a beep.
    w->Entrada("mnuHerramientasRefOrto")->setEnabled(false);
    g.guion.registro.clear();
    w->Ejecuta("mnuHerramientasRefOrto");
    EXPECT_EQ(g.Registro(), "");
    EXPECT_EQ(e.avisos->pitidos, 0);
    // "Cortar y pegar ortofotos" only beeps.
    w->Entrada("mnuHerramientasEdOrto")->trigger();
    EXPECT_EQ(e.avisos->pitidos, 1);
}

TEST(HerramientasPrincipal, VentanasNoModalesHastaSuFinal) {
    EntornoPrincipal e;
    GrabadorasRegistradas g({Ventanas::frmTabla, Ventanas::frmElin, Ventanas::frmInfoAtrs});
    auto w = ArrancaConArchivo(e);
    Cola cola;
    cola.Escucha(w->Hijas().fGraf);
    struct Caso {
        const char* entrada;
        std::unique_ptr<VentanaHerramienta> HijasPrincipales::*miembro;
        const char* estado;
        std::string registro;
        bool cancela;  // the Final sends a cancel to the graphic window
    };
    const Caso casos[] = {
        {"mnuHerramientasTablas", &HijasPrincipales::frmTab, "Tablas de transformación de códigos",
         "frmTabla.dueño=no\nfrmTabla.valCopyRight=" + Familia +
             "\nfrmTabla.valSemillaTab=\nfrmTabla.valSoloConsulta=0\nfrmTabla.valIcon\nfrmTabla.MuestraNoModal\n"
             "frmTabla.Inicio\n",
         true},
        {"mnuHerramientasEntLineales", &HijasPrincipales::fElin, "Entidades Lineales",
         "frmElin.dueño=no\nfrmElin.valCopyRight=" + Familia +
             "\nfrmElin.valSoloConsulta=0\nfrmElin.valDat=si\nfrmElin.valIcon\nfrmElin.MuestraNoModal\n",
         true},
        {"mnuHerramientasInfoAtrs", &HijasPrincipales::fInfoAtrs, "Informe de atributos",
         "frmInfoAtrs.dueño=no\nfrmInfoAtrs.valCopyRight=" + Familia +
             "\nfrmInfoAtrs.valHayArchivoExterior=1\nfrmInfoAtrs.valIcon\nfrmInfoAtrs.MuestraNoModal\n",
         false},
    };
    for (const Caso& c : casos) {
        g.guion.registro.clear();
        EntraEnDibujo(*w);
        w->Entrada(c.entrada)->trigger();
        EXPECT_EQ(g.Registro(), c.registro) << c.entrada;
        EXPECT_TRUE(w->Sesion().ModoVisualizacion);
        EXPECT_FALSE(w->Entrada(c.entrada)->isEnabled());
        EXPECT_EQ(w->Panel(1), std::string("  ") + c.estado);
        ASSERT_TRUE(w->Hijas().*(c.miembro)) << c.entrada;
        // A second call does nothing at all.
        const int creadas = g.guion.creadas;
        w->Ejecuta(c.entrada);
        EXPECT_EQ(g.guion.creadas, creadas);
        EXPECT_EQ(e.avisos->pitidos, 0);
        // Its status texts go to the status bar; the empty one restores it.
        auto* h = static_cast<HerramientaGrabadora*>((w->Hijas().*(c.miembro)).get());
        h->Mensaje(" Imprimiendo... ");
        EXPECT_EQ(w->Panel(1), "  Imprimiendo...");
        h->Mensaje("");
        EXPECT_NE(w->Panel(1), "  Imprimiendo...");
        // Its Final gives the entry back.
        cola.Limpia();
        static_cast<HerramientaGrabadora*>((w->Hijas().*(c.miembro)).get())->Final();
        EXPECT_FALSE(w->Hijas().*(c.miembro)) << c.entrada;
        EXPECT_TRUE(w->Entrada(c.entrada)->isEnabled());
        EXPECT_NE(w->Panel(1), std::string("  ") + c.estado);
        EXPECT_EQ(!cola.comandos.empty() && cola.comandos.back().Es(CodigoComando::Cancela), c.cancela) << c.entrada;
        QCoreApplication::sendPostedEvents(nullptr, 0);
        EXPECT_TRUE(Contiene(g.Registro(), std::string(c.registro.substr(0, c.registro.find('.'))) + ".Suelta"));
    }
}

// The modeless tool windows have no owner window: closing the file or the
// program closes them, before the document they were given goes, and gives
// their entries back.
TEST(HerramientasPrincipal, VentanasNoModalesSeCierranConTodo) {
    // The tool windows and the exchange windows of the Archivo menu alike.
    const std::pair<const char*, const char*> entradas[] = {
        {"mnuHerramientasTablas", "frmTabla"},
        {"mnuHerramientasEntLineales", "frmElin"},
        {"mnuHerramientasInfoAtrs", "frmInfoAtrs"},
        {"mnuArchivoImportarDXF", "frmRecDXF"},
        {"mnuArchivoImportarReunion", "frmReunion"},
        {"mnuArchivoImportarInfoDXF", "frmLeeDXF"},
        {"mnuArchivoExportarUrbanaDGC", "frmFUrb"},
        {"mnuArchivoExportarRustica2007DGC", "frmFRus2007"},
    };
    for (const bool salir : {false, true}) {
        EntornoPrincipal e;
        GrabadorasRegistradas g({Ventanas::frmTabla, Ventanas::frmElin, Ventanas::frmInfoAtrs, Ventanas::frmRecDXF,
                                 Ventanas::frmReunion, Ventanas::frmLeeDXF, Ventanas::frmFUrb,
                                 Ventanas::frmFRus2007});
        auto w = ArrancaConArchivo(e);
        w->show();
        std::vector<QPointer<QWidget>> ventanas;
        for (const auto& [entrada, nombre] : entradas) {
            w->Entrada(entrada)->trigger();
            ASSERT_TRUE(g.Ultima()) << entrada;
            ventanas.emplace_back(g.Ultima()->Ventana());
            EXPECT_TRUE(ventanas.back()->isVisible()) << entrada;
        }
        if (salir) {
            e.avisos->EsperaMensaje("¿Realmente desea salir de Quimbrel?", vbYes);
            EXPECT_TRUE(w->close());
        } else {
            EXPECT_TRUE(w->CerrarArchivoGrafico());
            for (const auto& [entrada, nombre] : entradas) EXPECT_TRUE(w->Entrada(entrada)->isEnabled()) << entrada;
        }
        for (const auto& v : ventanas) EXPECT_TRUE(!v || !v->isVisible()) << salir;
        EXPECT_FALSE(w->Hijas().frmTab || w->Hijas().fElin || w->Hijas().fInfoAtrs || w->Hijas().frmRDXF || w->Hijas().fReunion || w->Hijas().frmLDXF || w->Hijas().fUrb ||
                     w->Hijas().fRus2007)
            << salir;
        QCoreApplication::sendPostedEvents(nullptr, 0);
        for (const auto& [entrada, nombre] : entradas)
            EXPECT_TRUE(Contiene(g.Registro(), std::string(nombre) + ".Suelta")) << nombre << " " << salir;
        EXPECT_TRUE(e.avisos->Agotado());
    }
}

// A tool window that refuses to close (a run in progress, an edit of its
// own) stops closing everything: the document is neither saved nor freed,
// and the window keeps its work; once it agrees, the close goes on.
TEST(HerramientasPrincipal, VentanaQueNoSeCierraDetieneElCierre) {
    for (const bool salir : {false, true}) {
        EntornoPrincipal e;
        GrabadorasRegistradas g({Ventanas::frmElin});
        auto w = ArrancaConArchivo(e);
        w->show();
        w->Entrada("mnuHerramientasEntLineales")->trigger();
        HerramientaGrabadora* h = g.Ultima();
        ASSERT_TRUE(h);
        QPointer<QWidget> ventana = h->Ventana();
        h->rehusaCierre = true;
        w->Sesion().Dat->MarcaModificado();
        if (salir) {
            e.avisos->EsperaMensaje("¿Realmente desea salir de Quimbrel?", vbYes);
            EXPECT_FALSE(w->close());
        } else {
            EXPECT_FALSE(w->CerrarArchivoGrafico());
        }
        EXPECT_TRUE(ventana && ventana->isVisible()) << salir;
        EXPECT_TRUE(w->Hijas().fElin) << salir;
        EXPECT_FALSE(Contiene(g.Registro(), "frmElin.Suelta")) << salir;
        EXPECT_TRUE(w->Sesion().HayArchivo()) << salir;
        EXPECT_TRUE(w->Sesion().Dat->Modificado()) << salir;
        EXPECT_FALSE(w->Sesion().Cerrando) << salir;
        EXPECT_FALSE(w->Entrada("mnuHerramientasEntLineales")->isEnabled()) << salir;

        h->rehusaCierre = false;
        if (salir) {
            e.avisos->EsperaMensaje("¿Realmente desea salir de Quimbrel?", vbYes);
            EXPECT_TRUE(w->close());
        } else {
            EXPECT_TRUE(w->CerrarArchivoGrafico());
        }
        EXPECT_FALSE(w->Hijas().fElin) << salir;
        QCoreApplication::sendPostedEvents(nullptr, 0);
        EXPECT_TRUE(Contiene(g.Registro(), "frmElin.Suelta")) << salir;
        EXPECT_TRUE(e.avisos->Agotado()) << salir;
    }
}

// The code table window itself: the seed beside the program offered, a pair
// added, its status text in the main window's bar, and Cerrar gives the entry
// back with the table written.
TEST(HerramientasPrincipal, TablasConLaVentanaReal) {
    EntornoPrincipal e;
    GrabadorasRegistradas g({Ventanas::frmTabla});
    RegistraVentanasIntercambio(&e.impresora);
    const std::string semilla = e.dir / "programa/TablaFICC.tbf";
    TablaTBF t;
    t.Vacia();
    t.Añade(RegTabla::Par("CSU", "145510"));
    EscribeTBF(semilla, t);
    auto w = ArrancaConArchivo(e);
    w->show();
    e.avisos->EsperaMensaje("¿Desea cargar la tabla de transformación de códigos por defecto?\n\n" + semilla, vbYes);
    w->Entrada("mnuHerramientasTablas")->trigger();
    ASSERT_TRUE(w->Hijas().frmTab);
    auto* tabla = dynamic_cast<frmTabla*>(w->Hijas().frmTab->Ventana());
    ASSERT_TRUE(tabla);
    EXPECT_TRUE(tabla->isVisible());
    EXPECT_FALSE(w->Entrada("mnuHerramientasTablas")->isEnabled());
    EXPECT_EQ(tabla->txtInfo->text(), "CSU");
    QApplication::setActiveWindow(tabla);
    EXPECT_EQ(w->Panel(1), "  Tablas de transformación de códigos");
    QTest::mouseClick(tabla->cmdAñadir, Qt::LeftButton);
    tabla->txtInfo->setText("CPR");
    tabla->txtExt->setText("125201");
    QTest::mouseClick(tabla->cmdModificar, Qt::LeftButton);
    QTest::mouseClick(tabla->cmdOk, Qt::LeftButton);
    EXPECT_FALSE(w->Hijas().frmTab);
    EXPECT_TRUE(w->Entrada("mnuHerramientasTablas")->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, 0);
    LeeTBF(semilla, t);
    EXPECT_EQ(t.TransfCodExt("125201", 1), "CPR");
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(HerramientasPrincipal, EntidadesSinDocumentoEInformeEnSoloConsulta) {
    EntornoPrincipal e;
    GrabadorasRegistradas g({Ventanas::frmElin, Ventanas::frmInfoAtrs, Ventanas::frmLeeDXF, Ventanas::frmFRus});
    {
        auto w = e.Arranca();
        w->Entrada("mnuHerramientasEntLineales")->trigger();
        EXPECT_FALSE(Contiene(g.Registro(), "valDat"));
        EXPECT_TRUE(Contiene(g.Registro(), "frmElin.MuestraNoModal"));
        // The DXF information and the FICC exports need no document either.
        e.avisos->EsperaMensaje("¿ Desea continuar ?", vbYes);
        w->Entrada("mnuArchivoImportarInfoDXF")->trigger();
        w->Entrada("mnuArchivoExportarRusticaDGC")->trigger();
        EXPECT_TRUE(Contiene(g.Registro(), "frmLeeDXF.MuestraNoModal"));
        EXPECT_TRUE(Contiene(g.Registro(), "frmFRus.MuestraNoModal"));
        EXPECT_FALSE(Contiene(g.Registro(), "valDat"));
    }
    auto w = ArrancaConArchivo(e);
    w->Entrada("mnuHerramientasInfoAtrs")->trigger();
    ASSERT_TRUE(w->Hijas().fInfoAtrs);
    // In the read-only mode the message comes even while the report is open.
    w->Sesion().ModoSoloConsulta = true;
    e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    w->Ejecuta("mnuHerramientasInfoAtrs");
    // The DXF information opens in the read-only mode too.
    w->Entrada("mnuArchivoImportarInfoDXF")->trigger();
    EXPECT_TRUE(w->Hijas().frmLDXF);
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(e.avisos->pitidos, 0);
}

// The report's file events through the recording window: the main window
// writes no segments file; its centroid file is the open file's export to a
// temporary file, "" when the export cannot be made (a file that is not one
// of the program's own), the view mode left on either way.
TEST(HerramientasPrincipal, EventosDelInformeDeAtributos) {
    EntornoPrincipal e;
    GrabadorasRegistradas g({Ventanas::frmInfoAtrs});
    auto w = ArrancaConArchivo(e);
    w->Entrada("mnuHerramientasInfoAtrs")->trigger();
    ASSERT_TRUE(g.Ultima());
    g.guion.registro.clear();
    EXPECT_EQ(g.Ultima()->PideArchivo(false), "");
    e.avisos->EsperaMensaje("Archivo gráfico no válido. (Id).");
    EXPECT_EQ(g.Ultima()->PideArchivo(true), "");
    EXPECT_EQ(g.Registro(), "frmInfoAtrs.ArchivoTRM=\nfrmInfoAtrs.ArchivoCSP=\n");
    EXPECT_TRUE(w->Sesion().ModoVisualizacion);
    EXPECT_TRUE(e.avisos->Agotado());
}

// The same runs with the real report window: modeless until its Final,
// closed with the file and the program but never under a run, refused in
// the read-only mode even while it is open.
TEST(HerramientasPrincipal, InformeDeAtributosConLaVentanaReal) {
    for (const int caso : {0, 1, 2}) {
        EntornoPrincipal e;
        GrabadorasRegistradas g({Ventanas::frmInfoAtrs});
        RegistraVentanasInformes(nullptr);
        auto w = ArrancaConArchivo(e);
        w->show();
        EntraEnDibujo(*w);
        w->Entrada("mnuHerramientasInfoAtrs")->trigger();
        ASSERT_TRUE(w->Hijas().fInfoAtrs);
        QPointer<frmInfoAtrs> v = static_cast<frmInfoAtrs*>(w->Hijas().fInfoAtrs->Ventana());
        ASSERT_TRUE(v);
        EXPECT_TRUE(v->isVisible());
        EXPECT_FALSE(v->parentWidget());
        EXPECT_EQ(v->windowTitle(), "Quimbrel - Informe de Atributos");
        EXPECT_EQ(v->lblCopyRight->text().toStdString(), Familia.substr(0, 8));
        EXPECT_FALSE(w->Entrada("mnuHerramientasInfoAtrs")->isEnabled());
        EXPECT_EQ(w->Panel(1), "  Informe de atributos");
        EXPECT_EQ(v->ArchivoTRM(), "");
        e.avisos->EsperaMensaje("Archivo gráfico no válido. (Id).");
        EXPECT_EQ(v->ArchivoCSP(), "");
        // A second call makes no second window.
        w->Ejecuta("mnuHerramientasInfoAtrs");
        EXPECT_EQ(static_cast<frmInfoAtrs*>(w->Hijas().fInfoAtrs->Ventana()), v.data());
        if (caso == 0) {
            QTest::mouseClick(v->cmdSalir, Qt::LeftButton);
            EXPECT_FALSE(w->Hijas().fInfoAtrs);
            EXPECT_TRUE(w->Entrada("mnuHerramientasInfoAtrs")->isEnabled());
            EXPECT_NE(w->Panel(1), "  Informe de atributos");
        } else if (caso == 1) {
            // A tab at work stops the close of the file; once idle it goes.
            v->LibreIA = false;
            EXPECT_FALSE(w->CerrarArchivoGrafico());
            EXPECT_TRUE(v->isVisible());
            EXPECT_TRUE(w->Hijas().fInfoAtrs);
            v->LibreIA = true;
            EXPECT_TRUE(w->CerrarArchivoGrafico());
            EXPECT_FALSE(w->Hijas().fInfoAtrs);
            EXPECT_TRUE(w->Entrada("mnuHerramientasInfoAtrs")->isEnabled());
        } else {
            w->Sesion().ModoSoloConsulta = true;
            e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
            w->Ejecuta("mnuHerramientasInfoAtrs");
            EXPECT_TRUE(e.avisos->Agotado());
            w->Sesion().ModoSoloConsulta = false;
            e.avisos->EsperaMensaje("¿Realmente desea salir de Quimbrel?", vbYes);
            EXPECT_TRUE(w->close());
            EXPECT_FALSE(w->Hijas().fInfoAtrs);
        }
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(v) << caso;
        EXPECT_EQ(e.avisos->pitidos, 0);
    }
}

TEST(HerramientasPrincipal, VentanaNoRegistradaPitaYDevuelveLaEntrada) {
    EntornoPrincipal e;
    // Registered and then removed: put back as they were at the end.
    GrabadorasRegistradas g({Ventanas::frmTabla, Ventanas::frmOrtos});
    Ventanas::Quita(Ventanas::frmTabla);
    Ventanas::Quita(Ventanas::frmOrtos);
    auto w = ArrancaConArchivo(e);
    w->Entrada("mnuHerramientasTablas")->trigger();
    w->Entrada("mnuHerramientasRefOrto")->trigger();
    EXPECT_EQ(e.avisos->pitidos, 2);
    EXPECT_TRUE(w->Entrada("mnuHerramientasTablas")->isEnabled());
    EXPECT_TRUE(w->Entrada("mnuHerramientasRefOrto")->isEnabled());
    EXPECT_FALSE(w->Hijas().frmTab);
}

TEST(HerramientasPrincipal, ReferenciaCatastral) {
    EntornoPrincipal e;
    auto w = ConGeorreferencia(e, 0);
    Cola cola;
    cola.Escucha(w->Hijas().fGraf);
    const std::string tipo = "¿ Referencia Catastral de Urbana o Diseminado ?";
    const std::string escala = "¿ Escala para el cálculo de la Referencia Catastral ?";
    const std::string huso = "¿ Huso (27-31) ?";
    // Urban, Cancel on the scale: nothing more.
    e.avisos->EsperaMensaje(tipo, vbYes).EsperaMensaje(escala, vbCancel);
    w->Entrada("mnuHerramientasRefCat")->trigger();
    EXPECT_TRUE(cola.comandos.empty());
    // Urban at 1:500; the zone asked again after a beep until it is valid.
    e.avisos->EsperaMensaje(tipo, vbYes)
        .EsperaMensaje(escala, vbNo)
        .EsperaEntrada(huso, "abc")
        .EsperaEntrada(huso, "26.8")
        .EsperaEntrada(huso, "1e999")
        .EsperaEntrada(huso, std::string(10000, '7'))
        .EsperaEntrada(huso, "31,1")
        .EsperaMensaje("Urbana  Escala 1:500  Huso 31\r\n\r\nA continuación tome el punto");
    w->Entrada("mnuHerramientasRefCat")->trigger();
    EXPECT_EQ(e.avisos->pitidos, 4);
    ASSERT_EQ(cola.comandos.size(), 1u);
    EXPECT_EQ(cola.comandos[0].Codigo, NumeroComando(CodigoComando::CalcRefCat));
    EXPECT_EQ(cola.comandos[0].Boton, 0);
    EXPECT_EQ(cola.comandos[0].X, 500);
    EXPECT_EQ(cola.comandos[0].Y, 31);
    // Every box carries the command's title; the scale and type boxes ask
    // with Yes, No and Cancel.
    for (const std::string& m : e.avisos->mostrados)
        EXPECT_TRUE(m.starts_with("Cálculo de Referencia Catastral|")) << m;
    EXPECT_EQ(e.avisos->botonesMostrados[0], vbYesNoCancel + vbQuestion);
    // Disseminated: no scale question, scale 1000; an empty zone ends it.
    cola.Limpia();
    e.avisos->EsperaMensaje(tipo, vbNo).EsperaEntrada(huso, "27.5").EsperaMensaje("Diseminado  Huso 28\r\n");
    w->Entrada("mnuHerramientasRefCat")->trigger();
    ASSERT_EQ(cola.comandos.size(), 1u);
    EXPECT_NE(cola.comandos[0].Boton, 0);
    EXPECT_EQ(cola.comandos[0].X, 1000);
    EXPECT_EQ(cola.comandos[0].Y, 28);
    e.avisos->EsperaMensaje(tipo, vbNo).EsperaEntrada(huso, "", false);
    w->Entrada("mnuHerramientasRefCat")->trigger();
    EXPECT_EQ(cola.comandos.size(), 1u);
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(e.avisos->pitidos, 4);
    // Without a file: a beep.
    w->CerrarArchivoGrafico();
    w->Entrada("mnuHerramientasRefCat")->trigger();
    EXPECT_EQ(e.avisos->pitidos, 5);
}

TEST(HerramientasPrincipal, ReferenciaCatastralConOtraGeorreferencia) {
    EntornoPrincipal e;
    auto w = ConGeorreferencia(e, 2);
    ASSERT_EQ(w->Sesion().Dat->BloqueoGeorreferencia(), 2);
    w->Entrada("mnuHerramientasRefCat")->trigger();
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_TRUE(e.avisos->mostrados.empty());
}

TEST(HerramientasPrincipal, CalculoAlrededorDeSuDialogo) {
    EntornoPrincipal e;
    GrabadorasRegistradas g({Ventanas::frmTpLog, Ventanas::frmSpf, Ventanas::frmHerencia, Ventanas::frmVondSpfInfo});
    auto w = ArrancaConArchivo(e);
    Cola cola;
    cola.Escucha(w->Hijas().fGraf);
    const std::int16_t filtro = w->Sesion().Dat->ModoVisualizacion();
    struct Durante {
        bool entrada = true, noDibujar = false, visual = false, modificado = true;
        std::string estado;
    } durante;
    g.guion.alMostrar = [&](HerramientaGrabadora& v) {
        durante.entrada = w->Entrada("mnuHerramientasTpLog")->isEnabled();
        durante.noDibujar = w->Hijas().fGraf->Motor().valNoDibujar();
        durante.visual = w->Sesion().ModoVisualizacion;
        durante.modificado = w->Sesion().Dat->Modificado();
        durante.estado = w->Panel(1);
        EXPECT_EQ(v.datActual, w->Sesion().Dat.get());
        // The dialog's code selection changes the display filter.
        w->Sesion().Dat->FijaModoVisualizacion(512);
    };
    // With unsaved changes, in drawing mode: saved first.
    {
        cldGElto l;
        l.Codigo("281");
        l.Tipo(201);
        l.AñadePunto(0, 0, 0);
        l.AñadePunto(5, 5, 0);
        w->Sesion().Dat->AñadeElto(l);
    }
    EntraEnDibujo(*w);
    ASSERT_TRUE(w->Sesion().Dat->Modificado());
    w->Entrada("mnuHerramientasTpLog")->trigger();
    EXPECT_EQ(g.Registro(), "frmTpLog.dueño=si\nfrmTpLog.valCopyRight=" + Familia +
                                "\nfrmTpLog.valDatActual=si\nfrmTpLog.valIcon\nfrmTpLog.MuestraModal\nfrmTpLog.Suelta\n");
    EXPECT_FALSE(durante.entrada);
    EXPECT_TRUE(durante.noDibujar);
    EXPECT_TRUE(durante.visual);
    EXPECT_FALSE(durante.modificado);
    EXPECT_EQ(durante.estado, "  Cálculo topológico en líneas...");
    // Afterwards: filter back, entry on, drawing on, a cancel, default text.
    EXPECT_EQ(w->Sesion().Dat->ModoVisualizacion(), filtro);
    EXPECT_TRUE(w->Entrada("mnuHerramientasTpLog")->isEnabled());
    EXPECT_FALSE(w->Hijas().fGraf->Motor().valNoDibujar());
    EXPECT_TRUE(w->Sesion().ModoVisualizacion);
    ASSERT_FALSE(cola.comandos.empty());
    EXPECT_EQ(cola.comandos.back().Codigo, NumeroComando(CodigoComando::Cancela));
    EXPECT_NE(w->Panel(1), durante.estado);
    EXPECT_EQ(e.avisos->pitidos, 0);

    // The entry off (its dialog open): one beep, nothing made.
    g.guion.registro.clear();
    w->Entrada("mnuHerramientasSpfCalculo")->setEnabled(false);
    w->Ejecuta("mnuHerramientasSpfCalculo");
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_EQ(g.Registro(), "");
    w->Entrada("mnuHerramientasSpfCalculo")->setEnabled(true);

    // Read-only: the message alone.
    w->Sesion().ModoSoloConsulta = true;
    e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    w->Entrada("mnuHerramientasSpfHerencia")->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(g.Registro(), "");
}

TEST(HerramientasPrincipal, CalculoTrasUnGuardadoFallidoNoAbreElDialogo) {
    EntornoPrincipal e;
    GrabadorasRegistradas g({Ventanas::frmTpLog});
    auto w = ArrancaConArchivo(e);
    // The file's folder became a regular file: the save cannot write.
    const std::string bloqueo = e.dir / "bloqueo";
    std::ofstream(bloqueo) << "x";
    w->Sesion().Dat->FijaNombreArchivo(bloqueo + "/plano.slv");
    w->Sesion().Dat->MarcaModificado();
    e.avisos->EsperaMensaje("¿Desea intentarlo en otro lugar?", vbNo);
    w->Entrada("mnuHerramientasTpLog")->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(g.guion.creadas, 0);
    EXPECT_TRUE(w->Sesion().Dat->Modificado());
    EXPECT_TRUE(w->Entrada("mnuHerramientasTpLog")->isEnabled());
}

TEST(HerramientasPrincipal, DestinoDelCalculo) {
    EntornoPrincipal e;
    GrabadorasRegistradas g({Ventanas::frmTpLog});
    auto w = ArrancaConArchivo(e);
    const std::string otro = e.dir / "destino.slv";
    fs::copy_file(DatosPrueba("documento/nuevo.slv"), otro);
    struct Caso {
        bool abrir;
        std::string destino;
        std::string abierto;  // the file open afterwards
    };
    const std::string propio = w->Sesion().Dat->NombreArchivo();
    const Caso casos[] = {
        {false, otro, propio},
        {true, e.dir / "no existe.slv", propio},
        {true, propio, propio},
        {true, otro, otro},
    };
    // Without unsaved changes nothing is written before the dialog.
    ASSERT_TRUE(w->GuardarArchivoGrafico(true));
    ASSERT_FALSE(w->Sesion().Dat->Modificado());
    const auto escrito = fs::last_write_time(propio);
    for (const Caso& c : casos) {
        g.guion.alMostrar = [&](HerramientaGrabadora& v) {
            EXPECT_EQ(fs::last_write_time(propio), escrito);
            v.abrirDestino = c.abrir;
            v.destino = c.destino;
        };
        const clDat* antes = w->Sesion().Dat.get();
        w->Entrada("mnuHerramientasTpLog")->trigger();
        ASSERT_TRUE(w->Sesion().Dat && w->Sesion().Dat->Inicializado()) << c.destino;
        EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), c.abierto) << c.destino;
        if (c.abierto == propio) {
            EXPECT_EQ(w->Sesion().Dat.get(), antes) << c.destino;  // not opened again
        }
    }
    EXPECT_EQ(e.avisos->pitidos, 0);
}

TEST(HerramientasPrincipal, HerenciaSinCalculoYDesfasado) {
    EntornoPrincipal e;
    GrabadorasRegistradas g({Ventanas::frmSpf, Ventanas::frmHerencia, Ventanas::frmVondSpfInfo});
    auto w = ArrancaConArchivo(e);
    const std::string pregunta = "No hay cálculo de superficies.\r\n¿ Desea calcular ahora ?";
    // No: nothing else.
    e.avisos->EsperaMensaje(pregunta, vbNo);
    w->Entrada("mnuHerramientasSpfHerencia")->trigger();
    EXPECT_EQ(g.guion.creadas, 0);
    // Yes, and the area calculation stores nothing: the notice, then stop.
    // The area run itself ends by offering both reports again.
    e.avisos->EsperaMensaje(pregunta, vbYes)
        .EsperaMensaje(pregunta, vbNo)
        .EsperaMensaje(pregunta, vbNo)
        .EsperaMensaje("¡ No hay cálculo de superficies !");
    w->Entrada("mnuHerramientasSpfHerencia")->trigger();
    ASSERT_TRUE(e.avisos->Agotado());
    EXPECT_TRUE(Contiene(g.Registro(), "frmSpf.MuestraModal"));
    EXPECT_FALSE(Contiene(g.Registro(), "frmHerencia"));
    EXPECT_EQ(e.avisos->mostrados[1], "Cálculo de errores de herencia|" + pregunta);
    EXPECT_EQ(e.avisos->mostrados[2], "Informe Topológico de Superficies|" + pregunta);
    EXPECT_EQ(e.avisos->mostrados[4], "Cálculo de errores de herencia|¡ No hay cálculo de superficies !");

    // A calculation changed afterwards: the warning, then the dialog.
    Parcela(*w);
    CalculaSuperficies(*w);
    w->Sesion().Dat->MarcaSuperficiesDesfasadas();
    ASSERT_TRUE(w->GuardarArchivoGrafico(true));
    g.guion.registro.clear();
    e.avisos->EsperaMensaje("¡ Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies !");
    w->Entrada("mnuHerramientasSpfHerencia")->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_TRUE(Contiene(g.Registro(), "frmHerencia.MuestraModal"));
}

TEST(HerramientasPrincipal, InformesDeSuperficies) {
    EntornoPrincipal e;
    GrabadorasRegistradas g({Ventanas::frmSpf, Ventanas::frmVondSpfInfo});
    const std::string pregunta = "No hay cálculo de superficies.\r\n¿ Desea calcular ahora ?";
    {
        // Without a file: the mark and the button cleared, nothing else.
        auto w = e.Arranca();
        w->Entrada("mnuHerramientasSpfSelvatro")->setChecked(true);
        w->PulsaBoton(3, "InfoSpf");
        EXPECT_FALSE(w->Entrada("mnuHerramientasSpfSelvatro")->isChecked());
        EXPECT_FALSE(w->Boton(3, "InfoSpf")->isChecked());
        w->Entrada("mnuHerramientasSpfInfoTop")->trigger();
        EXPECT_TRUE(e.avisos->mostrados.empty());
    }
    auto w = ArrancaConArchivo(e);
    // No calculation stored: the question, titled by the report.
    e.avisos->EsperaMensaje(pregunta, vbNo).EsperaMensaje(pregunta, vbNo);
    w->PulsaBoton(3, "InfoSpf");
    w->Entrada("mnuHerramientasSpfInfoTop")->trigger();
    EXPECT_EQ(e.avisos->mostrados[0], "Informe Gráfico de Superficies|" + pregunta);
    EXPECT_EQ(e.avisos->mostrados[1], "Informe Topológico de Superficies|" + pregunta);
    EXPECT_FALSE(w->Boton(3, "InfoSpf")->isChecked());

    Parcela(*w);
    CalculaSuperficies(*w);
    ASSERT_TRUE(w->GuardarArchivoGrafico(true));
    // On: the settings dialog gets the record's fields and the levels, and
    // gives back what the user chose.
    EstadoVentana s = w->Hijas().fGraf->Motor().valEstado();
    s.SupNivel = -1;
    s.SupGrosor = 2;
    s.SupOpcion = true;
    s.SoloSuperficies = false;
    w->Hijas().fGraf->Motor().valEstado(s);
    g.guion.registro.clear();
    g.guion.alMostrar = [&](HerramientaGrabadora& v) {
        EXPECT_EQ(w->Panel(1), "  Parámetros del Informe Gráfico de Superficies.");
        v.informe.nivel = 1;
        v.informe.marca = 4;
        v.informe.pseudo = false;
        v.informe.ocarto = true;
    };
    w->Entrada("mnuHerramientasSpfSelvatro")->trigger();
    EXPECT_EQ(g.Registro(), "frmVondSpfInfo.dueño=no\nfrmVondSpfInfo.valCopyRight=" + Familia +
                                "\nfrmVondSpfInfo.InicioInforme=-1,2,1,0,1:1\nfrmVondSpfInfo.MuestraModal\n"
                                "frmVondSpfInfo.Suelta\n");
    s = w->Hijas().fGraf->Motor().valEstado();
    EXPECT_TRUE(s.SupVisibles);
    EXPECT_EQ(s.SupNivel, 1);
    EXPECT_EQ(s.SupGrosor, 4);
    EXPECT_FALSE(s.SupOpcion);
    EXPECT_TRUE(s.SoloSuperficies);
    EXPECT_TRUE(w->Entrada("mnuHerramientasSpfSelvatro")->isChecked());
    EXPECT_TRUE(w->Boton(3, "InfoSpf")->isChecked());

    // The area calculation with the report on: off before the dialog (no
    // settings dialog), then the topological report and the report on again,
    // with its dialog once.
    g.guion.registro.clear();
    bool visibleDurante = true;
    int mostrados = 0;
    g.guion.alMostrar = [&](HerramientaGrabadora&) {
        if (mostrados++ == 0) visibleDurante = w->Hijas().fGraf->Motor().valEstado().SupVisibles;
    };
    w->Entrada("mnuHerramientasSpfCalculo")->trigger();
    EXPECT_FALSE(visibleDurante);
    EXPECT_EQ(mostrados, 2);
    const auto l = Lineas(g.Registro());
    const std::vector<std::string> esperado = {"frmSpf.dueño=si", "frmSpf.valCopyRight=" + Familia,
                                               "frmSpf.valDatActual=si", "frmSpf.valIcon", "frmSpf.MuestraModal",
                                               "frmSpf.Suelta", "frmVondSpfInfo.dueño=no"};
    ASSERT_GE(l.size(), esperado.size());
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 7), esperado);
    EXPECT_TRUE(w->Hijas().fGraf->Motor().valEstado().SupVisibles);
    EXPECT_EQ(w->Hijas().frmTexto->Texto(), w->Sesion().Dat->InformeSuperficies() + "\r\n");
    EXPECT_TRUE(Contiene(w->Panel(1), "Parámetros del Informe Gráfico"));  // the status text is not reset

    // Off: no dialog, the window redraws without the report.
    g.guion.registro.clear();
    w->Entrada("mnuHerramientasSpfSelvatro")->trigger();
    EXPECT_EQ(g.Registro(), "");
    EXPECT_FALSE(w->Hijas().fGraf->Motor().valEstado().SupVisibles);
    EXPECT_FALSE(w->Boton(3, "InfoSpf")->isChecked());
    EXPECT_TRUE(e.avisos->Agotado());
}

// The real dialogs, registered as the program does, for one test.
struct DialogosReales {
    explicit DialogosReales(Impresora* impresora) { RegistraVentanasCalculo(impresora); }
    ~DialogosReales() {
        for (ClaveHerramienta c : {Ventanas::frmTpLog, Ventanas::frmSpf, Ventanas::frmHerencia, Ventanas::frmVondSpfInfo})
            Ventanas::Quita(c);
    }
};

TEST(HerramientasPrincipal, CalculoDeSuperficiesConLosDialogosReales) {
    EntornoPrincipal e;
    DialogosReales reales(&e.impresora);
    auto w = ArrancaConArchivo(e);
    Parcela(*w);
    ASSERT_FALSE(w->Sesion().Dat->HaySuperficies());
    bool informe = false;
    AlAbrirse([&](QWidget* d) {
        auto* f = dynamic_cast<frmSpf*>(d);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->optArgActual->isChecked());
        QTest::mouseClick(f->cmdCalcular, Qt::LeftButton);
        EXPECT_EQ(f->cmdCalcular->text().toStdString(), "&Imprimir");
        // Then the graphic report's settings, closed as they are.
        AlAbrirse([&](QWidget* s) {
            informe = dynamic_cast<frmVondSpfInfo*>(s) != nullptr;
            s->close();
        });
        f->close();
    });
    w->Entrada("mnuHerramientasSpfCalculo")->trigger();
    EXPECT_TRUE(w->Sesion().Dat->HaySuperficies());
    EXPECT_TRUE(informe);
    EXPECT_TRUE(w->Hijas().fGraf->Motor().valEstado().SupVisibles);
    EXPECT_TRUE(Contiene(w->Hijas().frmTexto->Texto(), "NIVEL 1"));
    EXPECT_TRUE(w->Entrada("mnuHerramientasSpfCalculo")->isEnabled());
}

TEST(HerramientasPrincipal, TopologiaConElDialogoRealCerradoSinCalcular) {
    EntornoPrincipal e;
    DialogosReales reales(&e.impresora);
    auto w = ArrancaConArchivo(e);
    Parcela(*w);
    // On "Actual" the dialog asks for its destination first: none given.
    e.avisos->EsperaGuardar("");
    bool visto = false;
    AlAbrirse([&](QWidget* d) {
        auto* f = dynamic_cast<frmTpLog*>(d);
        ASSERT_TRUE(f);
        visto = true;
        EXPECT_EQ(f->parentWidget(), w.get());
        EXPECT_TRUE(f->optArgActual->isChecked());
        f->close();
    });
    w->Entrada("mnuHerramientasTpLog")->trigger();
    EXPECT_TRUE(visto);
    ASSERT_TRUE(e.avisos->Agotado());
    EXPECT_TRUE(Contiene(e.avisos->mostrados[0], "DESTINO"));
    EXPECT_TRUE(w->Entrada("mnuHerramientasTpLog")->isEnabled());
}

// The user's whole chain with the real dialogs: the topology of the open
// file into a new destination, which the main window then opens, and the
// area calculation of that destination.
TEST(HerramientasPrincipal, TopologiaYSuperficiesConLosDialogosReales) {
    EntornoPrincipal e;
    DialogosReales reales(&e.impresora);
    auto w = ArrancaConArchivo(e);
    Parcela(*w);
    const std::string origen = w->Sesion().Dat->NombreArchivo();
    const auto bytesOrigen = fs::file_size(origen);
    const std::string destino = e.dir / "destino.slv";
    e.avisos->EsperaGuardar(destino);
    AlAbrirse([&](QWidget* d) {
        auto* f = dynamic_cast<frmTpLog*>(d);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->chkAbrirDest->isChecked());
        f->cmdCalcular->click();
        EXPECT_TRUE(f->RichTextBox1->isVisible());
        f->close();
    });
    w->Entrada("mnuHerramientasTpLog")->trigger();
    ASSERT_TRUE(w->Sesion().Dat && w->Sesion().Dat->Inicializado());
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), destino);
    EXPECT_EQ(fs::file_size(origen), bytesOrigen);
    int arcos = 0, centroides = 0;
    for (bool h = w->Sesion().Dat->PrimerElto(); h; h = w->Sesion().Dat->SiguienteElto()) {
        arcos += w->Sesion().Dat->LeeElto().Tipo() == 201;
        centroides += w->Sesion().Dat->LeeElto().Tipo() == 303;
    }
    EXPECT_EQ(arcos, 1);
    EXPECT_EQ(centroides, 1);

    AlAbrirse([&](QWidget* d) {
        auto* f = dynamic_cast<frmSpf*>(d);
        ASSERT_TRUE(f);
        f->cmdCalcular->click();
        AlAbrirse([](QWidget* s) { s->close(); });
        f->close();
    });
    w->Entrada("mnuHerramientasSpfCalculo")->trigger();
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), destino);
    EXPECT_TRUE(w->Sesion().Dat->HaySuperficies());
    EXPECT_TRUE(Contiene(w->Hijas().frmTexto->Texto(), "NIVEL 1"));
    EXPECT_TRUE(e.avisos->Agotado());
}

namespace {
// The prompts of the program with Qt's own file dialogs, typed into as a user
// does; the other prompts answered by the script.
class DialogosDeArchivoReales : public Avisos {
public:
    explicit DialogosDeArchivoReales(AvisosGuion& guion) : guion_(guion), previo_(&avisos()) { InstalaAvisos(this); }
    ~DialogosDeArchivoReales() override { InstalaAvisos(previo_); }
    int Mensaje(const std::string& t, int b, const std::string& ti) override { return guion_.Mensaje(t, b, ti); }
    bool Entrada(const std::string& t, const std::string& ti, const std::string& d, std::string& r) override {
        return guion_.Entrada(t, ti, d, r);
    }
    void Pitido() override { guion_.Pitido(); }
    std::string AbrirArchivo(DialogoArchivo& d) override { return qt_.AbrirArchivo(d); }
    std::string GuardarArchivo(DialogoArchivo& d) override { return qt_.GuardarArchivo(d); }
    bool EligeColor(std::int32_t i, std::int32_t& e) override { return guion_.EligeColor(i, e); }

private:
    AvisosGuion& guion_;
    Avisos* previo_;
    AvisosQt qt_;
};

}  // namespace

// The chain as the user runs it: the topology entry of the menu, a new
// destination name typed into Qt's own file dialog, the run, the destination
// opened by the main window, then the area calculation stored in it.
TEST(HerramientasPrincipal, TopologiaYSuperficiesConElDialogoDeArchivoReal) {
    EntornoPrincipal e;
    DialogosReales reales(&e.impresora);
    auto w = ArrancaConArchivo(e);
    Parcela(*w);
    w->show();
    const std::string destino = e.dir / "destino.slv";
    DialogosDeArchivoReales prompts(*e.avisos);
    bool tecleado = false, calculado = false;
    CuandoAparezca<QFileDialog>([](QFileDialog*) { return true; }, [&](QFileDialog* dlg) {
        QApplication::setActiveWindow(dlg);
        // A new name, without its extension: the dialog adds it.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(std::string(e.dir / "destino")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        tecleado = !dlg->isVisible();
        if (!tecleado) dlg->reject();
        CuandoAparezca<frmTpLog>([](frmTpLog* f) { return f->cmdCalcular->isEnabled(); }, [&](frmTpLog* f) {
            EXPECT_TRUE(f->chkAbrirDest->isChecked());
            f->cmdCalcular->click();
            calculado = f->RichTextBox1->isVisible();
            f->close();
        });
    });
    w->Entrada("mnuHerramientasTpLog")->trigger();
    EXPECT_TRUE(tecleado);
    EXPECT_TRUE(calculado);
    ASSERT_TRUE(w->Sesion().Dat && w->Sesion().Dat->Inicializado());
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), destino);

    CuandoAparezca<frmSpf>([](frmSpf* f) { return f->cmdCalcular->isEnabled(); }, [&](frmSpf* f) {
        f->cmdCalcular->click();
        AlAbrirse([](QWidget* s) { s->close(); });
        f->close();
    });
    w->Entrada("mnuHerramientasSpfCalculo")->trigger();
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), destino);
    EXPECT_TRUE(w->Sesion().Dat->HaySuperficies());
    // Stored in the file, not only in memory.
    EXPECT_FALSE(w->Sesion().Dat->Modificado());
    EXPECT_TRUE(e.avisos->Agotado());
}

// A stored calculation that holds no level: both reports still answer.
TEST(HerramientasPrincipal, InformesDeUnCalculoSinNiveles) {
    EntornoPrincipal e;
    DialogosReales reales(&e.impresora);
    auto w = ArrancaConArchivo(e);
    w->Sesion().Dat->IniciaSuperficies();
    w->Sesion().Dat->FechaSuperficies();
    if (!w->Sesion().Dat->HaySuperficies()) GTEST_SKIP() << "a calculation without levels is not stored";
    int niveles = -1;
    AlAbrirse([&](QWidget* d) {
        auto* s = dynamic_cast<frmVondSpfInfo*>(d);
        ASSERT_TRUE(s);
        niveles = s->cboNivel->count();
        s->close();
    });
    w->Entrada("mnuHerramientasSpfSelvatro")->trigger();
    EXPECT_GE(niveles, 0);
    EXPECT_TRUE(w->Hijas().fGraf->Motor().valEstado().SupVisibles);
    w->Entrada("mnuHerramientasSpfInfoTop")->trigger();
    EXPECT_EQ(w->Hijas().frmTexto->Texto(), w->Sesion().Dat->InformeSuperficies() + "\r\n");
    EXPECT_TRUE(e.avisos->Agotado());
}

// The real linear-entity editor: its entry stays off until the window's
// Final, and closing the file closes it, saving the list it holds.
TEST(HerramientasPrincipal, EntidadesLinealesConLaVentanaReal) {
    EntornoPrincipal e;
    RegistraVentanasElin();
    auto w = ArrancaConArchivo(e);
    w->show();
    const std::string ruta = e.dir / "calles.eln";
    e.avisos->EsperaGuardar(ruta).EsperaMensaje("¿Desea crearlo?", vbYes);
    w->Entrada("mnuHerramientasEntLineales")->trigger();
    ASSERT_TRUE(w->Hijas().fElin);
    QPointer<frmElin> v = dynamic_cast<frmElin*>(w->Hijas().fElin->Ventana());
    ASSERT_TRUE(v);
    for (int i = 0; i < 5 && !e.avisos->Agotado(); ++i) QApplication::processEvents();
    ASSERT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(v->valArchivoELN(), ruta);
    EXPECT_FALSE(w->Entrada("mnuHerramientasEntLineales")->isEnabled());
    // Its own close: Final gives the entry back.
    QTest::mouseClick(v->cmdOk, Qt::LeftButton);
    EXPECT_FALSE(w->Hijas().fElin);
    EXPECT_TRUE(w->Entrada("mnuHerramientasEntLineales")->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(v);

    // Opened again on the same list, changed, and closed with the file.
    e.avisos->EsperaGuardar(ruta);
    w->Entrada("mnuHerramientasEntLineales")->trigger();
    v = dynamic_cast<frmElin*>(w->Hijas().fElin->Ventana());
    for (int i = 0; i < 5 && !e.avisos->Agotado(); ++i) QApplication::processEvents();
    ASSERT_TRUE(v);
    RegElin r;
    r.Numero = 4;
    r.NombreVia = "Real";
    r.CodigoEje = "EJE";
    v->Lista.Tabla.AñadeRegistro(r);
    v->Lista.Modificado = true;
    EXPECT_TRUE(w->CerrarArchivoGrafico());
    EXPECT_FALSE(w->Hijas().fElin);
    EXPECT_TRUE(w->Entrada("mnuHerramientasEntLineales")->isEnabled());
    TablaElin t;
    LeeELN(ruta, t);
    EXPECT_EQ(t.Registro(0).Numero, 4);
    Ventanas::Quita(Ventanas::frmElin);
    Ventanas::Quita(Ventanas::frmElinAtr);
}

// The real list window of graphic files from Herramientas: a new list named,
// its type asked (urban), an entry added, and the list written when the
// window closes; the entry comes back afterwards.
TEST(HerramientasPrincipal, ListasDeArchivosConLaVentanaReal) {
    EntornoPrincipal e;
    GrabadorasRegistradas g({Ventanas::frmArchivos});
    RegistraVentanasListas(&e.impresora);
    auto w = ArrancaConArchivo(e);
    w->show();
    const std::string lista = e.dir / "hojas.lag";
    const std::string grafico = w->Sesion().Dat->NombreArchivo();
    e.avisos->EsperaGuardar(lista)
        .EsperaMensaje("¿Desea crearlo?", vbYes)
        .EsperaMensaje("¿ Que uso se va a hacer de él ?", vbNo)
        .EsperaMensaje("¿ Que tipo de formato FICC ?", vbNo);
    bool visto = false;
    AlAbrirse([&](QWidget* d) {
        auto* v = dynamic_cast<frmArchivos*>(d);
        ASSERT_TRUE(v);
        visto = true;
        for (int i = 0; i < 10 && !e.avisos->Agotado(); ++i) QApplication::processEvents();
        ASSERT_TRUE(e.avisos->Agotado());
        EXPECT_FALSE(w->Entrada("mnuHerramientasListasSLV")->isEnabled());
        EXPECT_EQ(std::filesystem::file_size(lista), 10272u);
        EXPECT_EQ(QApplication::focusWidget(), v->cmdAñadir);
        EXPECT_EQ(v->windowIcon().cacheKey(), w->windowIcon().cacheKey());
        e.avisos->EsperaAbrir(grafico);
        QTest::mouseClick(v->cmdAñadir, Qt::LeftButton);
        v->txtPlano->setText("hoja001");
        QTest::mouseClick(v->cmdModificar, Qt::LeftButton);
        EXPECT_EQ(v->lblNumero->text(), "Número de Archivos .slv: 1");
        QTest::mouseClick(v->cmdOk, Qt::LeftButton);
    });
    w->Entrada("mnuHerramientasListasSLV")->trigger();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(w->Entrada("mnuHerramientasListasSLV")->isEnabled());
    ListaArchivos l;
    l.Lee(lista);
    EXPECT_EQ(l.TipoLista, ListaUrbana);
    ASSERT_EQ(l.UltimoRegistro, 0);
    EXPECT_EQ(l.Registros[0].NombreArchivo(), grafico);
    EXPECT_EQ(l.Registros[0].TextoPlano(), "HOJA001");
    EXPECT_TRUE(e.avisos->Agotado());
    Ventanas::Quita(Ventanas::frmArchivos);
}

// The real georeference window: modal, on the main window's family caption
// and image folder.
TEST(HerramientasPrincipal, CambioTFWConLaVentanaReal) {
    EntornoPrincipal e;
    VentanaRegistrada<VentanaHerramienta, QWidget*> real(Ventanas::frmVondTFW, {});
    RegistraVentanasImagenes();
    auto w = ArrancaConArchivo(e);
    w->show();
    const std::string imag = w->Sesion().Rutas.PathDatImag + (w->Sesion().Rutas.PathDatImag.ends_with("/") ? "" : "/");
    fs::create_directories(imag);
    std::ofstream(imag + "plano.ers") << "DatasetHeader Begin\nDatasetHeader End\n";
    e.avisos->EsperaAbrir(imag + "plano.ers").EsperaMensaje("Imposible el cambio a .GEO");
    std::string titulo, copyRight;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto* v = dynamic_cast<frmVondTFW*>(QApplication::activeModalWidget());
        ASSERT_TRUE(v);
        modal = v->isModal();
        titulo = v->windowTitle().toStdString();
        copyRight = v->lblCopyRight->text().toStdString();
        // A refused header, then the window closed by its button.
        QTest::mouseClick(v->cmdERSaGEO, Qt::LeftButton);
        QTest::mouseClick(v->cmdAceptar, Qt::LeftButton);
    });
    w->Entrada("mnuHerramientasTFW_GEO")->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_TRUE(modal);
    EXPECT_EQ(titulo, "Quimbrel - Cambio TFW,JGW,SDW,ERS <> GEO");
    EXPECT_EQ(copyRight, "Selvatro");
    EXPECT_TRUE(w->Entrada("mnuHerramientasTFW_GEO")->isEnabled());
    EXPECT_EQ(e.avisos->pitidos, 0);
}

// The real orthophoto window from Herramientas: a new list named, an
// orthophoto added, the list written when the window closes.
TEST(HerramientasPrincipal, OrtofotosConLaVentanaReal) {
    EntornoPrincipal e;
    GrabadorasRegistradas g({Ventanas::frmOrtos});
    RegistraVentanasOrtos(&e.impresora);
    auto w = ArrancaConArchivo(e);
    w->show();
    const std::string lista = e.dir / "ortos.ort";
    e.avisos->EsperaGuardar(lista).EsperaMensaje("¿Desea crearlo?", vbYes);
    bool visto = false;
    AlAbrirse([&](QWidget* d) {
        auto* v = dynamic_cast<frmOrtos*>(d);
        ASSERT_TRUE(v);
        visto = true;
        for (int i = 0; i < 10 && !e.avisos->Agotado(); ++i) QApplication::processEvents();
        ASSERT_TRUE(e.avisos->Agotado());
        EXPECT_FALSE(w->Entrada("mnuHerramientasRefOrto")->isEnabled());
        EXPECT_EQ(std::filesystem::file_size(lista), 5152u);
        QTest::mouseClick(v->cmdAñadir, Qt::LeftButton);
        v->txtOrto->setText("H0101");
        for (QLineEdit* c : v->txtEsquinas) c->setText("10");
        QTest::mouseClick(v->cmdModificar, Qt::LeftButton);
        QTest::mouseClick(v->cmdOk, Qt::LeftButton);
    });
    w->Entrada("mnuHerramientasRefOrto")->trigger();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(w->Entrada("mnuHerramientasRefOrto")->isEnabled());
    ListaOrtos l;
    l.Lee(lista);
    ASSERT_EQ(l.UltimoOrto, 0);
    EXPECT_EQ(l.Registros[0].Nombre(), "H0101");
    EXPECT_TRUE(e.avisos->Agotado());
    Ventanas::Quita(Ventanas::frmOrtos);
}

