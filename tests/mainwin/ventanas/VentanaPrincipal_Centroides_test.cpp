// The centroid exports on the main window: the Exportar sub-menu's entry of
// the export with inheritance, its read-only notice and its run on the open
// file, and the plain export with the orthophoto window of the registry.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <filesystem>
#include <fstream>

#include "mainwin/ordenes/ComandosCSP.h"
#include "raster/ListaOrtos.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"

namespace fs = std::filesystem;

namespace {

// The action name of the export with inheritance, used both to look up its command and to trigger
// its entry on the real menu.
const char* const Entrada = "mnuArchivoExportarCentsHerenciaCSP";

// Starts the main window with the environment's own graphic file open; every test below except the
// sub-menu check runs on that file.
std::unique_ptr<frmVondMain> ConArchivoPropio(EntornoPrincipal& e) { return ArrancaConArchivoPropio(e); }

// The orthophoto window as the export opens it: what it was handed, and the
// list it gives back.
class OrtosPrueba : public VentanaHerramienta {
public:
    // Each call the export makes on the window, as text and in order; static so the test can still
    // read it after the window built by the registered factory is gone, and cleared before the run
    // it checks.
    static inline std::vector<std::string> registro;
    static inline std::vector<RegOrtofoto> lista;
    QWidget* Ventana() override { return &w_; }
    void valCopyRight(const std::string& t) override { registro.push_back("valCopyRight=" + t); }
    void valSoloConsulta(bool v) override { registro.push_back(std::string("valSoloConsulta=") + (v ? "1" : "0")); }
    void valIcon(const QIcon&) override { registro.push_back("valIcon"); }
    void MuestraModal() override { registro.push_back("MuestraModal"); }
    // Hands back the list padded with two default entries but returns only the count of real ones,
    // so the export has to go by the count: with one orthophoto the vector holds three and the
    // result is 1.
    std::int32_t LeerListaOrtos(std::vector<RegOrtofoto>& ortos) const override {
        ortos = lista;
        ortos.resize(lista.size() + 2);
        return static_cast<std::int32_t>(lista.size());
    }

private:
    QWidget w_;
};

TEST(ExportarCSPPrincipal, EntradaDelSubmenuExportar) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    const Comando* exportar = w->Comandos.Busca("mnuArchivoExportar");
    ASSERT_NE(exportar, nullptr);
    EXPECT_EQ(exportar->Clase, ClaseComando::Submenu);
    const Comando* c = w->Comandos.Busca(Entrada);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Padre, "mnuArchivoExportar");
    ASSERT_NE(w->Entrada("mnuArchivoExportar")->menu(), nullptr);
    EXPECT_TRUE(w->Entrada("mnuArchivoExportar")->menu()->actions().contains(w->Entrada(Entrada)));
    EXPECT_EQ(w->Entrada(Entrada)->text().toStdString(), "Centroides con &Herencia (.csp)");
    // In read-only mode the click goes no further than the notice, shown with the information
    // icon.
    w->Sesion().ModoSoloConsulta = true;
    e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    mnuArchivoExportarCentsHerenciaCSP_Click(w->Sesion(), *w);
    ASSERT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(e.avisos->botonesMostrados.back(), vbInformation);
}

TEST(ExportarCSPPrincipal, HerenciaDelArchivoAbiertoSinCalculo) {
    EntornoPrincipal e;
    auto w = ConArchivoPropio(e);
    const std::string destino = e.dir / "h.csp";
    // The two ranges are answered, the resolution accepted and the destination created; the open
    // file has no area calculation, so the run stops at the inheritance message, writes nothing,
    // and must give back view mode, the cursor and the enabled entry.
    e.avisos->EsperaEntrada("(1-9998)", "40")
        .EsperaEntrada("(41-9999)", "9070")
        .EsperaMensaje("(Resolución: ", vbYes)
        .EsperaGuardar(destino)
        .EsperaMensaje("¿Desea crearlo?", vbYes)
        .EsperaMensaje("¡ No hay cálculo de superficies !\r\nImposible la herencia.");
    w->Entrada(Entrada)->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_FALSE(fs::exists(destino));
    EXPECT_TRUE(w->Sesion().ModoVisualizacion);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
}

TEST(ExportarCSPPrincipal, ExportacionConLaVentanaDeOrtofotos) {
    EntornoPrincipal e;
    auto w = ConArchivoPropio(e);
    cldGElto c;
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("MZ", 303, 1150, EnPantalla));
    c.Codigo("MZ");
    c.Tipo(303);
    c.Centroide(1150);
    c.X0 = 300100;
    c.Y0 = 4000100;
    c.Rotulo("M");
    c.Manzana(7);
    w->Sesion().Dat->AñadeElto(c);
    w->GuardarArchivoGrafico(true);
    const std::string destino = e.dir / "c.csp";
    {
        // No orthophoto window in the program: a beep, no names.
        auto previa = Ventanas::Registra(Ventanas::frmOrtos, nullptr);
        // No orthophoto window is registered, so answering Yes to the orthophoto code ends in one
        // beep while the file is still written; Registra returns the previous factory, put back
        // after so later tests see it unchanged.
        e.avisos->EsperaMensaje("atributo textual", vbNo).EsperaMensaje("código de ortofoto", vbYes);
        e.avisos->EsperaMensaje("No hay cálculo").EsperaMensaje("transformados: 1");
        EXPECT_EQ(ExportarCentroidesCSP(w->Sesion(), *w, w->Sesion().Dat->NombreArchivo(), destino), destino);
        EXPECT_EQ(e.avisos->pitidos, 1);
        Ventanas::Registra(Ventanas::frmOrtos, std::move(previa));
    }
    // The square from (300000, 4000000) to (300200, 4000200) holds the centroid at (300100,
    // 4000100), so this orthophoto's name is the one expected in the written record.
    RegOrtofoto o;
    o.FijaEsquinas({300000, 4000200, 300200, 4000200, 300200, 4000000, 300000, 4000000});
    o.Ortofoto = "ORTO0001        ";
    OrtosPrueba::lista = {o};
    OrtosPrueba::registro.clear();
    auto previa = Ventanas::Registra(Ventanas::frmOrtos, [](QWidget*) { return std::make_unique<OrtosPrueba>(); });
    e.avisos->EsperaMensaje("atributo textual", vbYes).EsperaMensaje("código de ortofoto", vbYes);
    e.avisos->EsperaMensaje("No hay cálculo").EsperaMensaje("transformados: 1");
    EXPECT_EQ(ExportarCentroidesCSP(w->Sesion(), *w, w->Sesion().Dat->NombreArchivo(), destino), destino);
    Ventanas::Registra(Ventanas::frmOrtos, std::move(previa));
    EXPECT_EQ(OrtosPrueba::registro, (std::vector<std::string>{"valCopyRight=" + w->Sesion().TextoFamilia,
                                                               "valSoloConsulta=0", "valIcon", "MuestraModal"}));
    std::ifstream f(destino, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), {});
    // With the text attribute answered Yes the records are 256 bytes, two in all; the orthophoto
    // name sits at offset 71 of the second, cut to ten characters.
    ASSERT_EQ(bytes.size(), 2u * 256);
    EXPECT_EQ(bytes.substr(256 + 71, 10), "ORTO0001  ");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}


// A centroid of the block "MZ" in the open document, saved.
void CentroideManzana(frmVondMain& w) {
    // The same centroid the orthophoto test builds inline: block 7, type 303, at (300100,
    // 4000100), saved so an export read from disk finds it.
    cldGElto c;
    w.Sesion().Dat->AñadeCodigo(CodigoPrueba("MZ", 303, 1150, EnPantalla));
    c.Codigo("MZ");
    c.Tipo(303);
    c.Centroide(1150);
    c.X0 = 300100;
    c.Y0 = 4000100;
    c.Rotulo("M");
    c.Manzana(7);
    w.Sesion().Dat->AñadeElto(c);
    w.GuardarArchivoGrafico(true);
}

// The plain export of Archivo > Exportar: its entry before the one with
// inheritance, refused in the read-only mode; with no file open it asks for
// the source and the destination.
TEST(ExportarCSPPrincipal, EntradaDelArchivoSinDocumento) {
    // Scoped so the first window closes its file before a second one starts with nothing open.
    EntornoPrincipal e;
    std::string origen;
    {
        auto w = ConArchivoPropio(e);
        CentroideManzana(*w);
        origen = w->Sesion().Dat->NombreArchivo();
        const QList<QAction*> exportar = w->Entrada("mnuArchivoExportar")->menu()->actions();
        EXPECT_EQ(w->Entrada("mnuArchivoExportarCentroidesCSP")->text().toStdString(),
                  "&Centroides de Superficies (.csp)");
        // The plain entry must sit immediately before the one with inheritance in the Exportar
        // sub-menu.
        EXPECT_EQ(exportar.indexOf(w->Entrada("mnuArchivoExportarCentroidesCSP")) + 1, exportar.indexOf(w->Entrada(Entrada)));
        w->Sesion().ModoSoloConsulta = true;
        e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
        w->Entrada("mnuArchivoExportarCentroidesCSP")->trigger();
        EXPECT_TRUE(e.avisos->Agotado());
        w->Sesion().ModoSoloConsulta = false;
        EXPECT_TRUE(w->CerrarArchivoGrafico());
    }
    // A fresh window with no file open: the export first asks for the source, here the file saved
    // above, then for the destination.
    auto w = e.Arranca();
    const std::string destino = e.dir / "todo.csp";
    e.avisos->EsperaAbrir(origen)
        .EsperaGuardar(destino)
        .EsperaMensaje("¿Desea crearlo?", vbYes)
        .EsperaMensaje("atributo textual", vbNo)
        .EsperaMensaje("código de ortofoto", vbNo)
        .EsperaMensaje("No hay cálculo")
        .EsperaMensaje("transformados: 1");
    w->Entrada("mnuArchivoExportarCentroidesCSP")->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    // Text attribute answered No: two records of 128 bytes, half the 256 of the runs that include
    // it.
    EXPECT_EQ(fs::file_size(destino), 2u * 128);
    EXPECT_TRUE(w->Entrada("mnuArchivoExportarCentroidesCSP")->isEnabled());
}

// The attribute report's centroid file: the open file saved and exported to
// a fresh temporary file, whose path the report gets back.
TEST(ExportarCSPPrincipal, ArchivoDelInformeDeAtributos) {
    EntornoPrincipal e;
    auto w = ConArchivoPropio(e);
    CentroideManzana(*w);
    // Marked modified so the check below shows the report saves the file before exporting it.
    w->Sesion().Dat->MarcaModificado();
    e.avisos->EsperaMensaje("atributo textual", vbYes)
        .EsperaMensaje("código de ortofoto", vbNo)
        .EsperaMensaje("No hay cálculo")
        .EsperaMensaje("transformados: 1");
    // A non-empty start value, so a path left unchanged or emptied would be caught.
    std::string ruta = "previa";
    w->fInfoAtrs_ArchivoCSP(ruta);
    EXPECT_TRUE(e.avisos->Agotado());
    ASSERT_FALSE(ruta.empty());
    EXPECT_TRUE(ruta.ends_with(".TMP")) << ruta;
    EXPECT_EQ(fs::file_size(ruta), 2u * 256);
    EXPECT_FALSE(w->Sesion().Dat->Modificado());
    EXPECT_TRUE(w->Sesion().ModoVisualizacion);
    // The status panel must not keep the export's message after the report's run.
    EXPECT_EQ(w->Panel(1).find("Exportar"), std::string::npos);
    // The temporary file is left for the caller to delete.
    fs::remove(ruta);
}

}  // namespace
