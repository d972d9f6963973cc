// The parcel-map import window driven as a user does, the test playing the
// main window: the catalogue and the choice of maps, the run with its events,
// the report, the street table offered at the end and the close refused while
// a run or the linear-entity window goes on.
#include "exchange/ventanas/frmRecSHPCat.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/RegistroVentanas.h"
#include "exchange/tablas/ServicioTabla.h"
#include "platform/Ajustes.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/ColocacionVentana.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/HerramientaGrabadora.h"
#include "tests/support/SistemaVentanas.h"

namespace {

std::string Entrega(const std::string& nombre) { return DatosPrueba("shp/entregas/" + nombre); }

struct Entorno {
    DocumentoPrueba doc{DocumentoPrueba::EnMemoria{}};
    SistemaPruebaVentanas s;
    Sistema* sistemaPrevio = &::sistema();
    GuionAvisos avisos;
    AjustesMemoria ajustes;
    Ajustes* previos = &::ajustes();
    CarpetaPrueba dir;
    std::vector<std::string> eventos;
    Entorno() {
        s.carpetaPrograma = dir.Ruta();
        s.carpetaPersonal = dir.Ruta();
        InstalaSistema(&s);
        InstalaAjustes(&ajustes);
        doc.Codigo("030201", 201);
    }
    ~Entorno() {
        InstalaAjustes(previos);
        InstalaSistema(sistemaPrevio);
    }
    // The main window's side: properties, events, no table chosen.
    void Prepara(frmRecSHPCat& w) {
        w.valCopyRight("Selvatro - Quimbrel");
        w.valDat(&*doc);
        w.valPathDatGraf(dir / "");
        w.PBarInicio = [this](const std::string& t, double a, double b) {
            eventos.push_back("PBarInicio " + t + " " + std::to_string(int(a)) + " " + std::to_string(int(b)));
        };
        w.PBarValor = [this](double v) { eventos.push_back("PBarValor " + std::to_string(int(v))); };
        w.PBarFinal = [this] { eventos.push_back("PBarFinal"); };
        w.EBarMensaje = [this](const std::string& t) { eventos.push_back("EBarMensaje " + t); };
        w.Final = [this] { eventos.push_back("Final"); };
        w.PideTabla = [](const std::string&, const std::string&) { return std::unique_ptr<ServicioTabla>(); };
    }
    // Opens the window on a catalogue.
    void Abre(frmRecSHPCat& w, const std::string& catalogo) {
        Prepara(w);
        avisos->EsperaAbrir(catalogo);
        w.show();
        w.Inicio();
    }
};

// The log as shown, without its last line end.
std::string Estado(const frmRecSHPCat& w) {
    std::string t = w.Text1->toPlainText().toStdString();
    std::erase(t, '\r');
    while (!t.empty() && t.back() == '\n') t.pop_back();
    return t;
}

// A click on a check box's tick, as a user clicks it.
void Marca(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2)); }

bool Termina(const std::string& t, const std::string& fin) {
    return t.size() >= fin.size() && t.compare(t.size() - fin.size(), fin.size(), fin) == 0;
}

TEST(frmRecSHPCat, EstadoInicialYValoresPorDefecto) {
    Entorno e;
    frmRecSHPCat w;
    e.Prepara(w);
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "Quimbrel - Importar Parcelario .SHP y .DBF");
    EXPECT_FALSE(w.cmdOk->isEnabled());
    EXPECT_FALSE(w.cmdImportar->isEnabled());
    EXPECT_EQ(w.cmdOk->text().toStdString(), "&Cancelar");
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_FALSE(w.Check3->isChecked());
    EXPECT_TRUE(w.Check5->isChecked());
    EXPECT_TRUE(w.Check4->isChecked());
    EXPECT_FALSE(w.Check1->isEnabled());
    EXPECT_FALSE(w.List1->isEnabled());
    EXPECT_TRUE(w.Frame1->isHidden());
    EXPECT_TRUE(w.Importacion().valPedirTabla);
    EXPECT_EQ(w.Importacion().valAplicacion, 0x1000002);
    // Closing while nothing is loaded yet is refused with a beep.
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(e.avisos->pitidos, 1);
}

TEST(frmRecSHPCat, SinCatalogoLaVentanaSeCierra) {
    Entorno e;
    frmRecSHPCat w;
    e.Prepara(w);
    e.avisos->EsperaAbrir(Entrega("ninguno/MAPA.SHP"))
        .EsperaMensaje("ERROR: No se encontraron Mapas con Cartografía ACTUAL para cargar.");
    w.show();
    w.Inicio();
    EXPECT_TRUE(w.Descargada());
    EXPECT_FALSE(w.isVisible());
    ASSERT_FALSE(e.eventos.empty());
    EXPECT_EQ(e.eventos.back(), "Final");
}

TEST(frmRecSHPCat, UnSoloMapaSeTomaSinClic) {
    Entorno e;
    frmRecSHPCat w;
    e.Abre(w, Entrega("uno/MAPA.SHP"));
    EXPECT_TRUE(w.Frame1->isVisible());
    EXPECT_EQ(w.List1->count(), 1);
    EXPECT_TRUE(Termina(Estado(w), "Mapa: 000005 Urb. 08019U Única"));
    EXPECT_TRUE(w.cmdImportar->isEnabled());
    EXPECT_FALSE(w.Check1->isEnabled());
    EXPECT_FALSE(w.Check3->isEnabled());
    EXPECT_FALSE(w.Check3->isChecked());
    EXPECT_TRUE(w.cmdOk->isEnabled());
}

TEST(frmRecSHPCat, EleccionDeMapas) {
    Entorno e;
    frmRecSHPCat w;
    e.Abre(w, Entrega("completa/OTRO.SHP"));
    const std::string cabecera = "Archivo SHP: " + Entrega("completa") + "/MAPA.shp";
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(1)->text().toStdString(), "000007 Rús. 03045R Rústico Norte");
    EXPECT_TRUE(Termina(Estado(w), "Elija el Mapa a cargar."));
    EXPECT_FALSE(w.cmdImportar->isEnabled());
    // Importar with nothing chosen only beeps (the button is off; a click by code).
    w.cmdImportar->setEnabled(true);
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_EQ(w.cmdImportar->text().toStdString(), "&Importar");

    Marca(w.Check1);
    EXPECT_TRUE(Termina(Estado(w), "Seleccionados TODOS los Mapas."));
    EXPECT_TRUE(w.Check3->isEnabled());
    Marca(w.Check3);
    EXPECT_TRUE(Termina(Estado(w), "Seleccionados TODOS los Mapas.\nSe crea .slv nuevo con cada Mapa."));
    EXPECT_EQ(Estado(w).rfind(cabecera, 0), 0u);  // the header again, then the choice
    // Unticking "all" with no line selected leaves nothing chosen.
    Marca(w.Check1);
    EXPECT_TRUE(Termina(Estado(w), "Elija el Mapa a cargar."));
    EXPECT_FALSE(w.Check3->isChecked());
    EXPECT_FALSE(w.Check3->isEnabled());
    EXPECT_FALSE(w.cmdImportar->isEnabled());
    // A line: that map.
    w.List1->setCurrentRow(1);
    EXPECT_TRUE(Termina(Estado(w), "Mapa: 000007 Rús. 03045R Rústico Norte"));
    EXPECT_TRUE(w.cmdImportar->isEnabled());
    EXPECT_EQ(w.Importacion().Seleccion, "1");
    // Ticking "all" and unticking it again takes the selected line back.
    Marca(w.Check1);
    Marca(w.Check1);
    EXPECT_EQ(w.Importacion().Seleccion, "1");
}

TEST(frmRecSHPCat, CorridaInformeYOfertaRehusada) {
    Entorno e;
    frmRecSHPCat w;
    e.Abre(w, Entrega("completa/MAPA.SHP"));
    Marca(w.Check1);
    e.eventos.clear();
    e.avisos->EsperaMensaje("¿ Desea importar ahora las entidades lineales del archivo CARVIA.DBF ?", vbNo);
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    EXPECT_TRUE(e.avisos->Agotado());
    std::vector<std::string> principales;
    for (const auto& ev : e.eventos)
        if (ev.rfind("PBar", 0) == 0 || ev == "EBarMensaje Importar Parcelario .SHP y .DBF") principales.push_back(ev);
    ASSERT_GE(principales.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(principales.end() - 4, principales.end()),
              (std::vector<std::string>{"PBarInicio Importar Parcelario .SHP y .DBF 0 1", "PBarValor 0",
                                        "PBarValor 1", "PBarFinal"}));
    // The report in place of the log, the buttons after a run.
    EXPECT_TRUE(w.Text1->isHidden());
    EXPECT_TRUE(w.RichTextBox1->isVisible());
    EXPECT_TRUE(w.Frame1->isHidden());
    const std::string informe = w.RichTextBox1->toPlainText().toStdString();
    EXPECT_EQ(informe.rfind("IMPORTACION DE PARCELARIO .SHP y .DBF\n", 0), 0u);
    EXPECT_TRUE(Termina(informe, std::string(60, '>') + "\nFinal.\n"));
    EXPECT_NE(informe.find("** ELEMLIN: 9 registros - "), std::string::npos);
    EXPECT_EQ(w.cmdImportar->text().toStdString(), "Im&primir");
    EXPECT_TRUE(w.cmdImportar->isEnabled());
    EXPECT_EQ(w.cmdOk->text().toStdString(), "&Cerrar");
    EXPECT_TRUE(w.cmdOk->isEnabled());
    EXPECT_GT(e.doc->NumeroElementos(), 0);

    // Printing asks first; cancelled, nothing happens.
    e.avisos->EsperaMensaje("Prepare la impresora.", vbCancel);
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    EXPECT_TRUE(e.avisos->Agotado());

    const std::string informeArchivo = w.Importacion().ArchivoInforme();
    EXPECT_TRUE(std::filesystem::exists(informeArchivo));
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_TRUE(w.Descargada());
    EXPECT_FALSE(std::filesystem::exists(informeArchivo));
    EXPECT_EQ(e.eventos.back(), "Final");
}

// A delivery without its street table: the run ends with the report and the
// dialog ready to close, and no question about a table it does not have.
TEST(frmRecSHPCat, EntregaSinCallejeroNoLoOfrece) {
    Entorno e;
    GrabadorasRegistradas elin({Ventanas::frmElin});
    frmRecSHPCat w;
    e.Abre(w, Entrega("uno/MAPA.SHP"));
    w.List1->setCurrentRow(0);
    const std::size_t antes = e.avisos->mostrados.size();
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    EXPECT_EQ(std::vector<std::string>(e.avisos->mostrados.begin() + antes, e.avisos->mostrados.end()),
              (std::vector<std::string>{}));
    EXPECT_EQ(elin.Ultima(), nullptr);
    EXPECT_TRUE(Termina(w.RichTextBox1->toPlainText().toStdString(), std::string(60, '>') + "\nFinal.\n"));
    EXPECT_EQ(w.cmdOk->text().toStdString(), "&Cerrar");
    EXPECT_TRUE(w.cmdOk->isEnabled());
}

TEST(frmRecSHPCat, OfertaAceptadaAbreLasEntidadesLineales) {
    Entorno e;
    GrabadorasRegistradas elin({Ventanas::frmElin});
    frmRecSHPCat w;
    e.Abre(w, Entrega("completa/MAPA.SHP"));
    Marca(w.Check1);
    e.avisos->EsperaMensaje("¿ Desea importar ahora las entidades lineales del archivo CARVIA.DBF ?", vbYes);
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    ASSERT_NE(elin.Ultima(), nullptr);
    const std::string r = elin.Registro();
    for (const std::string& linea :
         std::vector<std::string>{"frmElin.valCopyRight=Selvatro - Quimbrel", "frmElin.valSoloConsulta=0", "frmElin.valDat=si",
          "frmElin.valArchivoDBF=" + Entrega("completa/CARVIA.DBF"), "frmElin.valMapaDBF=-2147483647",
          "frmElin.valArchivoTAB=", "frmElin.MuestraNoModal"})
        EXPECT_NE(r.find(linea + "\n"), std::string::npos) << linea << "\n" << r;
    // While it is open the dialog cannot close.
    EXPECT_FALSE(w.cmdOk->isEnabled());
    w.close();
    EXPECT_FALSE(w.Descargada());
    EXPECT_EQ(e.avisos->pitidos, 1);
    elin.Ultima()->Final();
    EXPECT_TRUE(w.cmdOk->isEnabled());
    QTest::qWait(0);
    EXPECT_EQ(elin.Ultima(), nullptr);  // released
    w.close();
    EXPECT_TRUE(w.Descargada());
}

TEST(frmRecSHPCat, SinVentanaDeEntidadesLinealesPita) {
    Entorno e;
    GrabadorasRegistradas elin({});
    auto previa = Ventanas::Registra(Ventanas::frmElin, {});
    frmRecSHPCat w;
    e.Abre(w, Entrega("completa/MAPA.SHP"));
    w.List1->setCurrentRow(0);
    e.avisos->EsperaMensaje("¿ Desea importar ahora las entidades lineales del archivo CARVIA.DBF ?", vbYes);
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_TRUE(w.cmdOk->isEnabled());
    Ventanas::Registra(Ventanas::frmElin, std::move(previa));
}

TEST(frmRecSHPCat, RegistradaComoVentanaDeIntercambio) {
    Entorno e;
    RegistraVentanasSHP(nullptr);
    std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(Ventanas::frmRecSHPCat, static_cast<QWidget*>(nullptr));
    ASSERT_NE(v, nullptr);
    int finales = 0;
    std::vector<std::string> barra;
    v->AlFinal = [&] { ++finales; };
    v->PBarInicio = [&](const std::string& t, double, double) { barra.push_back(t); };
    v->valCopyRight("Selvatro - Quimbrel");
    v->valDat(&*e.doc);
    v->valPathDatGraf(e.dir / "");
    v->valAplicacion(0x1000001);  // no street offer
    auto* w = dynamic_cast<frmRecSHPCat*>(v->Ventana());
    ASSERT_NE(w, nullptr);
    w->PideTabla = [](const std::string&, const std::string&) { return std::unique_ptr<ServicioTabla>(); };
    e.avisos->EsperaAbrir(Entrega("uno/MAPA.SHP"));
    v->MuestraNoModal();
    v->Inicio();
    QTest::mouseClick(w->cmdImportar, Qt::LeftButton);
    EXPECT_EQ(barra, std::vector<std::string>{"Importar Parcelario .SHP y .DBF"});
    QTest::mouseClick(w->cmdOk, Qt::LeftButton);
    EXPECT_EQ(finales, 1);
    Ventanas::Quita(Ventanas::frmRecSHPCat);
}

// Opened from the menu, the window shows over the main window wherever that
// stands, never past the screen's edge nor behind it; once its catalogue is
// chosen it has the focus, though the file dialog handed it back to the main
// window, so that its list and keys work at once.
TEST(frmRecSHPCat, SeAbreSobreLaPrincipalYRecobraElFoco) {
    Entorno e;
    RegistraVentanasSHP(nullptr);
    for (const QPoint& esquina : PrincipalEnPantalla::Esquinas()) {
        PrincipalEnPantalla principal(esquina);
        std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(Ventanas::frmRecSHPCat, static_cast<QWidget*>(nullptr));
        ASSERT_NE(v, nullptr);
        v->valCopyRight("Selvatro - Quimbrel");
        v->valDat(&*e.doc);
        v->valPathDatGraf(e.dir / "");
        v->valIcon(QIcon());
        v->MuestraNoModal();
        EXPECT_TRUE(AbiertaSobre(principal.ventana, *v->Ventana()));
        e.avisos->EsperaAbrir(Entrega("completa/MAPA.SHP")).Despues([&] { principal.Activa(); });
        v->Inicio();
        EXPECT_TRUE(ConElFoco(v->Ventana()));
        EXPECT_EQ(static_cast<frmRecSHPCat*>(v->Ventana())->List1->count(), 2);
    }
    Ventanas::Quita(Ventanas::frmRecSHPCat);
}

}  // namespace
