// The exchange entries of Archivo > Importar and Exportar on the real main
// window: each entry in each state of the window (recording windows in place
// of the exchange windows), what each window is handed and in what order,
// its events, its Final, and the real windows that are part of the program.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "exchange/tablas/ServicioTabla.h"
#include "exchange/ventanas/frmRecSHPCat.h"
#include "mainwin/LanzadoresIntercambio.h"
#include "mainwin/ordenes/ComandosIntercambio.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "tests/support/AccesoDocumento.h"
#include "tests/support/HerramientaGrabadora.h"

namespace fs = std::filesystem;

namespace {

bool Contiene(const std::string& t, const std::string& parte) { return t.find(parte) != std::string::npos; }

const std::vector<ClaveHerramienta> Claves = {
    Ventanas::frmRecUrb, Ventanas::frmRecRus,  Ventanas::frmRecUrb2007, Ventanas::frmRecRus2007,
    Ventanas::frmRecSHPCat, Ventanas::frmRecDXF, Ventanas::frmLeeDXF, Ventanas::frmReunion,
    Ventanas::frmFUrb,   Ventanas::frmFRus,    Ventanas::frmFUrb2007,   Ventanas::frmFRus2007,
    Ventanas::frmFDXF,   Ventanas::frmVondGenSb};

// A line of code "281" in the open document.
void Linea(frmVondMain& w) {
    cldGElto e;
    e.Codigo("281");
    e.Tipo(201);
    e.AñadePunto(0, 0, 0);
    e.AñadePunto(10, 10, 0);
    w.Sesion().Dat->AñadeElto(e);
}

enum Estado { SoloConsulta, SinArchivo, SinCodigos, Vacio, ConElementos, Abierta };

// A started window in the state: its file of the classic style set.
std::unique_ptr<frmVondMain> EnEstado(EntornoPrincipal& e, Estado s) {
    if (s == SinArchivo) return e.Arranca();
    std::unique_ptr<frmVondMain> w;
    if (s == SinCodigos) {
        const std::string ruta = e.dir / "vacio.slv";
        fs::copy_file(DatosPrueba("documento/nuevo.slv"), ruta);
        w = e.Arranca();
        w->AbrirArchivoGrafico(ruta, false);
    } else {
        w = ArrancaConArchivo(e);
    }
    AccesoDocumento::Cabecera(*w->Sesion().Dat).EstiloInicial = 11;
    if (s == ConElementos || s == Abierta || s == SoloConsulta) Linea(*w);
    w->Sesion().ModoSoloConsulta = s == SoloConsulta;
    return w;
}

// The style notice of an entry when it opens its window, answered so that
// it goes on ("" none).
std::pair<std::string, int> AvisoDe(const std::string& entrada) {
    if (entrada == "mnuArchivoImportarUrbanaDGC" || entrada == "mnuArchivoImportarRusticaDGC")
        return {"Se utilizarán los centroides estilo Clásico.", vbOK};
    if (entrada == "mnuArchivoImportarUrbana2007DGC" || entrada == "mnuArchivoImportarRustica2007DGC" ||
        entrada == "mnuArchivoImportarSHP")
        return {"Se utilizarán únicamente los centroides estilo MUC.", vbOK};
    if (entrada == "mnuArchivoExportarRusticaDGC") return {"¿ Desea continuar ?", vbYes};
    return {"", 0};
}

bool PreguntaElementos(const ArchivoIntercambio::Lanzador& l) {
    return std::ranges::find(l.Pasos, ArchivoIntercambio::Paso::Elementos) != l.Pasos.end();
}

// Queues what an entry asks on its way to its window.
void Acepta(EntornoPrincipal& e, const ArchivoIntercambio::Lanzador& l, bool conElementos) {
    if (conElementos && PreguntaElementos(l)) e.avisos->EsperaMensaje(" ya contiene elementos gráficos.", vbYes);
    const auto [aviso, respuesta] = AvisoDe(l.Entrada);
    if (!aviso.empty()) e.avisos->EsperaMensaje(aviso, respuesta);
}

}  // namespace

TEST(IntercambioPrincipal, EntradasDeLosSubmenus) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    auto textos = [&](const char* submenu) {
        std::string t;
        for (QAction* a : w->Entrada(submenu)->menu()->actions())
            if (!a->isSeparator()) t += a->text().toStdString() + "|";
        return t;
    };
    EXPECT_EQ(textos("mnuArchivoImportar"),
              "&Códigos de Archivo Gráfico Selvatro (.slv)|Parcelario de &Urbana  (FICC - DGC - Clásico)|"
              "Parcelario de &Rústica  (FICC - DGC - Clásico)|Parcelario de Ur&bana  (FICC - DGC - MUC)|"
              "Parcelario de Rústic&a  (FICC - DGC - MUC)|Parcelario .&SHP y .DBF|"
              "Carpeta en formato &FXCC / FXCU1 / FXCR|"
              "Formato &GML de Parcela Catastral|D&XF|Inf&ormación de archivo .DXF|"
              "Archivos Gráficos &Selvatro (.slv) (Reunión)|");
    const std::string exportar = textos("mnuArchivoExportar");
    EXPECT_TRUE(exportar.starts_with("Parcelario de &Urbana  (FICC - DGC - Clásico)|"
                                     "Parcelario de &Rústica  (FICC - DGC - Clásico)|"
                                     "Parcelario de Ur&bana  (FICC - DGC - MUC)|"
                                     "Parcelario de Rústic&a  (FICC - DGC - MUC)|D&XF|"
                                     "&Centroides de Superficies (.csp)|Centroides con &Herencia (.csp)|"))
        << exportar;
    EXPECT_TRUE(exportar.ends_with("Generar &Símbolo|")) << exportar;
    for (const auto& l : ArchivoIntercambio::Lanzadores()) EXPECT_TRUE(w->Entrada(l.Entrada)->isEnabled());
}

// Every entry in every state: "M" the read-only message, "P" a beep, "C"
// "No hay códigos.", "S" the empty-file message, "E" the elements question
// (answered No), "A" its window opened, "" nothing at all.
TEST(IntercambioPrincipal, PuertaDeCadaEntrada) {
    struct Caso {
        const char* entrada;
        const char* resultado[6];  // SoloConsulta, SinArchivo, SinCodigos, Vacio, ConElementos, Abierta
    };
    const Caso casos[] = {
        {"mnuArchivoImportarUrbanaDGC", {"M", "P", "C", "A", "E", ""}},
        {"mnuArchivoImportarRusticaDGC", {"M", "P", "C", "A", "E", ""}},
        {"mnuArchivoImportarUrbana2007DGC", {"M", "P", "C", "A", "E", ""}},
        {"mnuArchivoImportarRustica2007DGC", {"M", "P", "C", "A", "E", ""}},
        {"mnuArchivoImportarSHP", {"M", "P", "C", "A", "E", ""}},
        {"mnuArchivoImportarDXF", {"M", "P", "C", "A", "E", ""}},
        {"mnuArchivoImportarInfoDXF", {"A", "A", "A", "A", "A", ""}},
        {"mnuArchivoImportarReunion", {"M", "P", "A", "A", "E", ""}},
        {"mnuArchivoExportarUrbanaDGC", {"M", "A", "A", "A", "A", ""}},
        {"mnuArchivoExportarRusticaDGC", {"M", "A", "A", "A", "A", ""}},
        {"mnuArchivoExportarUrbana2007DGC", {"M", "A", "A", "A", "A", ""}},
        {"mnuArchivoExportarRustica2007DGC", {"M", "A", "A", "A", "A", ""}},
        {"mnuArchivoExportarDXF", {"M", "P", "S", "S", "A", ""}},
        {"mnuArchivoExportarSimbolo", {"M", "P", "S", "S", "A", ""}},
    };
    ASSERT_EQ(std::size(casos), ArchivoIntercambio::Lanzadores().size());
    for (const Estado s : {SoloConsulta, SinArchivo, SinCodigos, Vacio, ConElementos, Abierta}) {
        EntornoPrincipal e;
        GrabadorasRegistradas g(Claves);
        auto w = EnEstado(e, s);
        const std::string principal = w->windowTitle().toStdString();
        if (s == Abierta)
            for (const Caso& c : casos) {
                const auto& l = *ArchivoIntercambio::LanzadorDe(c.entrada);
                Acepta(e, l, true);
                w->Entrada(c.entrada)->trigger();
                ASSERT_TRUE(w->Intercambio(l.Ref)) << c.entrada;
            }
        for (const Caso& c : casos) {
            const auto& l = *ArchivoIntercambio::LanzadorDe(c.entrada);
            const std::string r = c.resultado[s];
            const int creadas = g.guion.creadas, pitidos = e.avisos->pitidos;
            const std::size_t avisados = e.avisos->mostrados.size();
            if (r == "M") e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
            if (r == "C") e.avisos->EsperaMensaje("No hay códigos.");
            if (r == "S") e.avisos->EsperaMensaje(" no contiene elementos gráficos.");
            if (r == "E") e.avisos->EsperaMensaje(" ya contiene elementos gráficos.", vbNo);
            if (r == "A") Acepta(e, l, s == ConElementos);
            w->Entrada(c.entrada)->trigger();
            const std::string donde = std::string(c.entrada) + " estado " + std::to_string(s);
            ASSERT_TRUE(e.avisos->Agotado()) << donde;
            EXPECT_EQ(g.guion.creadas - creadas, r == "A" ? 1 : 0) << donde;
            EXPECT_EQ(e.avisos->pitidos - pitidos, r == "P" ? 1 : 0) << donde;
            EXPECT_EQ(w->Entrada(c.entrada)->isEnabled(), r != "A" && r != "") << donde;
            if (r == "") { EXPECT_EQ(e.avisos->mostrados.size(), avisados) << donde; }
            if (r == "M") {
                const std::string titulo = *l.Titulo ? l.Titulo : principal;
                EXPECT_EQ(e.avisos->mostrados.back(), titulo + "|Modo Sólo Consulta: Función no disponible.") << donde;
                EXPECT_EQ(e.avisos->botonesMostrados.back(), vbInformation) << donde;
            }
            if (r == "C") { EXPECT_EQ(e.avisos->botonesMostrados.back(), vbOKOnly) << donde; }
            if (r == "S") { EXPECT_EQ(e.avisos->botonesMostrados.back(), vbExclamation) << donde; }
            if (r == "E") { EXPECT_EQ(e.avisos->botonesMostrados.back(), vbYesNo + vbExclamation) << donde; }
            if (r == "A") {
                EXPECT_TRUE(w->Intercambio(l.Ref)) << donde;
                EXPECT_TRUE(Contiene(g.Registro(), std::string(l.Ventana.nombre) + ".MuestraNoModal")) << donde;
                EXPECT_EQ(w->Panel(1), std::string("  ") + l.Estado) << donde;
            }
        }
    }
}

// What each kind of window is handed, in order, and how it is shown.
TEST(IntercambioPrincipal, EntradasDeCadaVentana) {
    EntornoPrincipal e;
    GrabadorasRegistradas g(Claves);
    auto w = EnEstado(e, Vacio);
    const std::string familia = "valCopyRight=" + w->Sesion().TextoFamilia + "\n";
    const std::string graf = "valPathDatGraf=" + w->Sesion().Rutas.PathDatGraf + "\n";
    const std::string imag = "valPathDatImag=" + w->Sesion().Rutas.PathDatImag + "\n";
    const std::string fmt = "valPathDatFmt=" + w->Sesion().Rutas.PathDatFmt + "\n";
    auto prefijo = [](const std::string& n, const std::string& t) {
        std::string r;
        std::size_t i = 0;
        while (i < t.size()) {
            const std::size_t f = t.find('\n', i);
            r += n + "." + t.substr(i, f - i) + "\n";
            i = f + 1;
        }
        return r;
    };
    struct Caso {
        const char* entrada;
        std::string registro;
    } casos[] = {
        {"mnuArchivoImportarUrbanaDGC",
         "dueño=no\n" + familia + "valDat=si\nvalSoloMUC=0\nvalPedirTabla=1\n" + graf + imag +
             "valIcon\nMuestraNoModal\nInicio\n"},
        {"mnuArchivoImportarSHP",
         "dueño=no\n" + familia + "valDat=si\nvalPedirTabla=1\n" + graf + imag + "valIcon\nMuestraNoModal\nInicio\n"},
        {"mnuArchivoImportarInfoDXF", "dueño=no\n" + familia + "valIcon\nMuestraNoModal\nInicio\n"},
        {"mnuArchivoExportarRustica2007DGC", "dueño=no\n" + familia + fmt + imag + "valIcon\nMuestraNoModal\nInicio\n"},
    };
    for (const Caso& c : casos) {
        const auto& l = *ArchivoIntercambio::LanzadorDe(c.entrada);
        g.guion.registro.clear();
        Acepta(e, l, false);
        w->Entrada(c.entrada)->trigger();
        EXPECT_EQ(g.Registro(), prefijo(l.Ventana.nombre, c.registro)) << c.entrada;
    }
    // The exports of the document: no Inicio for the DXF export, the symbol
    // folder for the symbol.
    Linea(*w);
    g.guion.registro.clear();
    w->Entrada("mnuArchivoExportarDXF")->trigger();
    w->Entrada("mnuArchivoExportarSimbolo")->trigger();
    EXPECT_EQ(g.Registro(), prefijo("frmFDXF", "dueño=no\n" + familia + fmt + "valDat=si\nvalIcon\nMuestraNoModal\n") +
                                prefijo("frmVondGenSb", "dueño=no\n" + familia + "valPathDatSimb=" +
                                                            w->Sesion().Rutas.PathDatSimb + "\nvalDat=si\nvalIcon\nMuestraNoModal\n"));
    EXPECT_TRUE(e.avisos->Agotado());
}

// The events of an open window reach the main window's status and progress
// bars; its Final gives the entry back. After an import the file is saved,
// the filter is 0, the graphic window maximised and the text window empty;
// after an export the filter stays as it was.
TEST(IntercambioPrincipal, EventosYFinal) {
    EntornoPrincipal e;
    GrabadorasRegistradas g(Claves);
    auto w = EnEstado(e, Vacio);
    w->show();
    const auto& imp = *ArchivoIntercambio::LanzadorDe("mnuArchivoImportarDXF");
    w->Entrada(imp.Entrada)->trigger();
    HerramientaGrabadora* v = g.Ultima();
    ASSERT_TRUE(v);
    EXPECT_TRUE(w->Sesion().ModoVisualizacion);
    v->Mensaje("Leyendo entidades");
    EXPECT_EQ(w->Panel(1), "  Leyendo entidades");
    v->Barra("Importando", 0, 10, 5);
    auto* pila = static_cast<QStackedWidget*>(w->Controles().picPBar->parentWidget());
    EXPECT_EQ(pila->currentWidget(), w->Controles().picPBar);
    EXPECT_EQ(w->Controles().prgPBar->value(), 500);
    v->FinBarra();
    EXPECT_NE(pila->currentWidget(), w->Controles().picPBar);
    // The import changed the document and the view meanwhile.
    Linea(*w);
    w->Sesion().Dat->FijaModoVisualizacion(2);
    w->TextNuevo("informe");
    if (QWidget* s = w->Hijas().fGraf->parentWidget()) s->showNormal();
    v->Final();
    EXPECT_FALSE(w->Hijas().frmRDXF);
    EXPECT_TRUE(w->Entrada(imp.Entrada)->isEnabled());
    EXPECT_FALSE(w->Sesion().Dat->Modificado());
    EXPECT_EQ(w->Sesion().Dat->ModoVisualizacion(), 0);
    EXPECT_TRUE(w->Hijas().fGraf->parentWidget()->isMaximized());
    EXPECT_FALSE(Contiene(w->Panel(1), "Leyendo"));
    if (w->Hijas().frmTexto) { EXPECT_TRUE(w->Hijas().frmTexto->Texto().empty()); }
    QCoreApplication::sendPostedEvents(nullptr, 0);
    EXPECT_TRUE(Contiene(g.Registro(), "frmRecDXF.Suelta"));

    w->Entrada("mnuArchivoExportarUrbanaDGC")->trigger();
    ASSERT_TRUE(w->Hijas().fUrb);
    w->Sesion().Dat->FijaModoVisualizacion(2);
    w->Sesion().Dat->MarcaModificado();
    g.Ultima()->Final();
    EXPECT_FALSE(w->Hijas().fUrb);
    EXPECT_TRUE(w->Entrada("mnuArchivoExportarUrbanaDGC")->isEnabled());
    EXPECT_EQ(w->Sesion().Dat->ModoVisualizacion(), 2);
    EXPECT_TRUE(w->Sesion().Dat->Modificado());
    EXPECT_TRUE(e.avisos->Agotado());
    QCoreApplication::sendPostedEvents(nullptr, 0);
}

// Cancel on the classic notice: the view mode and the filter 0 stay, the
// status text is the default one, the entry is back and nothing opened.
TEST(IntercambioPrincipal, CancelarElAvisoClasico) {
    EntornoPrincipal e;
    GrabadorasRegistradas g(Claves);
    auto w = EnEstado(e, Vacio);
    EntraEnDibujo(*w);
    w->Sesion().Dat->FijaModoVisualizacion(3);
    const std::string defecto = w->Panel(1);
    e.avisos->EsperaMensaje("(Para las Referencias Catastrales de Diseminado de", vbCancel);
    w->Entrada("mnuArchivoImportarRusticaDGC")->trigger();
    ASSERT_TRUE(e.avisos->Agotado());
    EXPECT_TRUE(e.avisos->mostrados.back().starts_with("Importar Parcelario de Rústica (FICC-DGC-Clásico)|"));
    EXPECT_TRUE(w->Sesion().ModoVisualizacion);
    EXPECT_EQ(w->Sesion().Dat->ModoVisualizacion(), 0);
    EXPECT_FALSE(Contiene(w->Panel(1), "Importar"));
    EXPECT_TRUE(w->Entrada("mnuArchivoImportarRusticaDGC")->isEnabled());
    EXPECT_EQ(g.guion.creadas, 0);
}

// The merge writes the reference points file first when the graphic window
// exists; the DXF information neither needs a file nor changes the mode.
TEST(IntercambioPrincipal, ReunionEscribePuntosRefEInformacionDXFNoCambiaElModo) {
    EntornoPrincipal e;
    GrabadorasRegistradas g(Claves);
    auto w = EnEstado(e, Vacio);
    const std::string ruta = e.dir / "config/PuntosRef.txt";
    ASSERT_FALSE(fs::exists(ruta));
    w->Entrada("mnuArchivoImportarReunion")->trigger();
    EXPECT_TRUE(fs::exists(ruta));
    ASSERT_TRUE(w->Hijas().fReunion);

    EntraEnDibujo(*w);
    ASSERT_FALSE(w->Sesion().ModoVisualizacion);
    w->Sesion().Dat->FijaModoVisualizacion(3);
    w->Sesion().ModoSoloConsulta = true;
    w->Entrada("mnuArchivoImportarInfoDXF")->trigger();
    ASSERT_TRUE(w->Hijas().frmLDXF);
    EXPECT_FALSE(w->Sesion().ModoVisualizacion);
    EXPECT_EQ(w->Sesion().Dat->ModoVisualizacion(), 3);
    EXPECT_EQ(w->Panel(1), "  Información de archivo .DXF");
    EXPECT_TRUE(e.avisos->Agotado());
}

// A window whose Inicio fails: the launcher goes on, the entry stays off
// until its Final. A window the program does not have: a beep before any
// question, the entry stays on.
TEST(IntercambioPrincipal, InicioQueFallaYVentanaQueFalta) {
    EntornoPrincipal e;
    GrabadorasRegistradas g(Claves);
    auto w = EnEstado(e, ConElementos);
    g.guion.fallaInicio = true;
    w->Entrada("mnuArchivoExportarUrbana2007DGC")->trigger();
    EXPECT_TRUE(Contiene(g.Registro(), "frmFUrb2007.Inicio"));
    ASSERT_TRUE(w->Hijas().fUrb2007);
    EXPECT_FALSE(w->Entrada("mnuArchivoExportarUrbana2007DGC")->isEnabled());
    g.Ultima()->Final();
    EXPECT_TRUE(w->Entrada("mnuArchivoExportarUrbana2007DGC")->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, 0);

    auto previa = Ventanas::Registra(Ventanas::frmReunion, nullptr);
    w->Entrada("mnuArchivoImportarReunion")->trigger();
    Ventanas::Registra(Ventanas::frmReunion, std::move(previa));
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_TRUE(w->Entrada("mnuArchivoImportarReunion")->isEnabled());
    EXPECT_FALSE(w->Hijas().fReunion);
    EXPECT_TRUE(e.avisos->Agotado());
}

// A merge at work refuses to close: closing the file stops, the document
// stays open and unsaved and the window keeps it; once the run ends the
// close goes on and releases it.
TEST(IntercambioPrincipal, ReunionEnMarchaDetieneElCierre) {
    for (const bool salir : {false, true}) {
        EntornoPrincipal e;
        GrabadorasRegistradas g(Claves);
        auto w = EnEstado(e, Vacio);
        w->show();
        w->Entrada("mnuArchivoImportarReunion")->trigger();
        HerramientaGrabadora* h = g.Ultima();
        ASSERT_TRUE(h);
        h->rehusaCierre = true;
        w->Sesion().Dat->MarcaModificado();
        if (salir) {
            e.avisos->EsperaMensaje("¿Realmente desea salir de Quimbrel?", vbYes);
            EXPECT_FALSE(w->close());
        } else {
            EXPECT_FALSE(w->CerrarArchivoGrafico());
        }
        EXPECT_TRUE(w->Hijas().fReunion) << salir;
        EXPECT_TRUE(w->Sesion().HayArchivo()) << salir;
        EXPECT_TRUE(w->Sesion().Dat->Modificado()) << salir;
        EXPECT_FALSE(w->Entrada("mnuArchivoImportarReunion")->isEnabled()) << salir;
        EXPECT_FALSE(Contiene(g.Registro(), "frmReunion.Suelta")) << salir;
        h->rehusaCierre = false;
        if (salir) {
            e.avisos->EsperaMensaje("¿Realmente desea salir de Quimbrel?", vbYes);
            EXPECT_TRUE(w->close());
        } else {
            EXPECT_TRUE(w->CerrarArchivoGrafico());
            EXPECT_TRUE(w->Entrada("mnuArchivoImportarReunion")->isEnabled());
        }
        EXPECT_FALSE(w->Hijas().fReunion) << salir;
        QCoreApplication::sendPostedEvents(nullptr, 0);
        EXPECT_TRUE(Contiene(g.Registro(), "frmReunion.Suelta")) << salir;
        EXPECT_TRUE(e.avisos->Agotado()) << salir;
    }
}

// The parcel-map import itself from the Archivo menu: a file of the urban MUC
// set asks nothing, the window runs over the main window's bars and its
// close gives the entry back with the file saved.
TEST(IntercambioPrincipal, ImportacionSHPConLaVentanaReal) {
    EntornoPrincipal e;
    GrabadorasRegistradas g({Ventanas::frmRecSHPCat});
    RegistraVentanasSHP(nullptr);
    auto w = EnEstado(e, Vacio);
    w->show();
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("030201", 201, 0, EnPantalla));
    AccesoDocumento::Cabecera(*w->Sesion().Dat).EstiloInicial = 22;
    e.avisos->EsperaAbrir(DatosPrueba("shp/entregas/completa/MAPA.SHP"));
    w->Entrada("mnuArchivoImportarSHP")->trigger();
    ASSERT_TRUE(w->Hijas().fRSHPCat);
    auto* v = dynamic_cast<frmRecSHPCat*>(w->Hijas().fRSHPCat->Ventana());
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(v->parentWidget());
    EXPECT_FALSE(v->Importacion().valPedirTabla);
    EXPECT_FALSE(w->Entrada("mnuArchivoImportarSHP")->isEnabled());
    EXPECT_EQ(w->Panel(1), "  Importar Parcelario .SHP y .DBF");
    v->PideTabla = [](const std::string&, const std::string&) { return std::unique_ptr<ServicioTabla>(); };
    QTest::mouseClick(v->Check1, Qt::LeftButton, {}, QPoint(8, v->Check1->height() / 2));
    e.avisos->EsperaMensaje("¿ Desea importar ahora las entidades lineales del archivo CARVIA.DBF ?", vbNo);
    QTest::mouseClick(v->cmdImportar, Qt::LeftButton);
    EXPECT_GT(w->Sesion().Dat->NumeroElementos(), 0);
    EXPECT_TRUE(w->Sesion().Dat->Modificado());
    // While it is open the entry does nothing.
    w->Entrada("mnuArchivoImportarSHP")->trigger();
    QTest::mouseClick(v->cmdOk, Qt::LeftButton);
    EXPECT_FALSE(w->Hijas().fRSHPCat);
    EXPECT_TRUE(w->Entrada("mnuArchivoImportarSHP")->isEnabled());
    EXPECT_FALSE(w->Sesion().Dat->Modificado());
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(e.avisos->pitidos, 0);
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
