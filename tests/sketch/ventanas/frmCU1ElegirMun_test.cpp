/*
 * Drives the municipality chooser with its setters, PonMunicipio, Form_Load, and real clicks and
 * keys, then reads the outcome through LeeMunicipio. Fixtures build municipality folders under a
 * temporary root, keep settings in memory and script the expected message boxes. The list holds
 * only normas 15 municipalities, sorted by code, and leaves out rural ones and unreadable files.
 * Preselection comes from the given values or the stored settings. Search runs forward without
 * wrapping and restarts after an edit. Cancel and the close box both give back the municipality
 * passed in.
 */
#include "sketch/ventanas/frmCU1ElegirMun.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "platform/Ajustes.h"
#include "tests/sketch/RaizCroquis.h"
#include "tests/sketch/ventanas/PruebaVentanasCroquis.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/SistemaVentanas.h"

using namespace croquis_prueba;

namespace {

// Zeroed fields, so a value LeeMunicipio leaves untouched still shows.
struct Resultado {
    bool cancelado = false, quitar = false;
    std::int16_t del = 0, mun = 0, normas = 0;
    std::string id;
};
Resultado Lee(frmCU1ElegirMun& v) {
    Resultado r;
    v.LeeMunicipio(r.cancelado, r.quitar, r.del, r.mun, r.id, r.normas);
    return r;
}

// Three urban municipalities and a rural one.
struct Municipios {
    // Three normas 15 municipalities, inserted out of code order, and one normas 240 that never
    // appears in the list.
    Municipios() {
        r.Municipio(28, 79, "A", 15, "MADRID", "MADRID", 1, "MADRID CAPITAL");
        r.Municipio(28, 6, "A", 15, "ALCOBENDAS", "MADRID", 2, "MADRID PROVINCIA");
        r.Municipio(28, 65, "B", 15, "GETAFE", "MADRID", 2, "MADRID PROVINCIA");
        r.Municipio(28, 7, "A", 240, "ALCORCON");
    }
    GuionAvisos avisos;
    AjustesDePrueba ajustes;
    RaizCroquis r;
};

// -1 means no value given. The values must be set before Form_Load, which fills the list and
// preselects. Showing and activating the window lets focus checks and key clicks reach it.
void Abre(frmCU1ElegirMun& v, const std::string& raiz, std::int16_t del = -1, std::int16_t mun = -1,
          const std::string& id = "", std::int16_t normas = -1) {
    v.valCopyRight(Familia);
    v.valCopyVond("Quimbrel");
    v.valPathDatCroquis(raiz);
    v.PonMunicipio(del, mun, id, normas);
    v.Form_Load();
    v.show();
    QApplication::setActiveWindow(&v);
}

}  // namespace

TEST(frmCU1ElegirMun, ListaOrdenadaDeUrbanosYPreseleccion) {
    Municipios m;
    frmCU1ElegirMun v;
    // The id is given as lower-case "b" yet still selects GETAFE's "B" row, and the result comes
    // back as "B".
    Abre(v, m.r.raiz, 28, 65, "b", 15);
    EXPECT_EQ(v.windowTitle().toStdString(), "Quimbrel - Carpeta de Croquis Catastrales");
    EXPECT_EQ(v.FrameMunicipio->title().toStdString(), "Carpeta de Croquis Catastrales CC (Croquis de Plantas CU1)");
    EXPECT_EQ(v.lblCopyRight->text().toStdString(), "Selvatro");
    // Sorted by municipality code, 006, 065 then 079, not by insertion. ALCORCON (240) is absent.
    EXPECT_EQ(Filas(v.cboMun), (std::vector<std::string>{
                                   "28 MADRID - 006 ALCOBENDAS - A - Urbana - 2 MADRID PROVINCIA",
                                   "28 MADRID - 065 GETAFE - B - Urbana - 2 MADRID PROVINCIA",
                                   "28 MADRID - 079 MADRID - A - Urbana - 1 MADRID CAPITAL",
                               }));
    EXPECT_EQ(v.cboMun->currentIndex(), 1) << "the given municipality";
    EXPECT_TRUE(v.cmdOk->isEnabled());
    // Buscar stays off while the search box is empty.
    EXPECT_FALSE(v.cmdBuscar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), v.cboMun);
    QTest::mouseClick(v.cmdOk, Qt::LeftButton);
    const Resultado r = Lee(v);
    EXPECT_FALSE(r.cancelado);
    EXPECT_FALSE(r.quitar);
    EXPECT_EQ(std::tie(r.del, r.mun, r.id, r.normas), std::make_tuple(28, 65, std::string("B"), 15));
    // Accepting creates the folder named from 28, 065 and B, with its Fotos and Croquis
    // subfolders.
    EXPECT_TRUE(std::filesystem::is_directory(m.r.raiz + "28065BU1/Fotos"));
    EXPECT_TRUE(std::filesystem::is_directory(m.r.raiz + "28065BU1/Croquis"));
    // Every scripted notice has been used up; none was expected here.
    EXPECT_TRUE(m.avisos->Agotado());
}

TEST(frmCU1ElegirMun, PreseleccionDeLosAjustes) {
    struct Caso {
        const char* del;
        const char* mun;
        const char* id;
        int fila;
    } casos[] = {
        {nullptr, nullptr, nullptr, 0},  // never saved: 28, 900, "A", 15 is not listed, the first row stays
        {"28", "79", "A", 2},
        {"28", "79", "a", 0},  // the setting's IdInt taken as stored
    };
    // Each case gets fresh folders and settings, so nothing stored leaks between cases.
    for (const Caso& c : casos) {
        Municipios m;
        const std::string app = "Selvatro";
        if (c.del) {
            m.ajustes.a.Guarda(app, "Quimbrel", "Delegacion", c.del);
            m.ajustes.a.Guarda(app, "Quimbrel", "Municipio", c.mun);
            m.ajustes.a.Guarda(app, "Quimbrel", "IdInt", c.id);
        }
        frmCU1ElegirMun v;
        // Delegation -1 leaves the choice to the settings. Stored 28/79/A picks row 2, MADRID.
        // Stored "a" matches nothing, so row 0 stays, unlike an id given through PonMunicipio.
        Abre(v, m.r.raiz, -1, 79, "A", 15);
        EXPECT_EQ(v.cboMun->currentIndex(), c.fila) << (c.del ? c.id : "-");
    }
}

TEST(frmCU1ElegirMun, ArchivosMalosInformadosYFueraDeLaLista) {
    Municipios m;
    // A folder whose file disagrees with its name (another check value) and
    // one whose file went once listed.
    const std::string malo = m.r.Municipio(8, 19, "A", 15, "BARCELONA");
    {
        // One byte of the .mun is overwritten so its values no longer check against the folder.
        std::fstream f(malo + "/08019AU1.mun", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(56);
        f.put(static_cast<char>(0xDC));
    }
    // The bad file is reported once through a message box and then skipped.
    m.avisos->EsperaMensaje("Error GRAF-402: Valores incorrectos en " + malo + "/08019AU1.mun (CargacboMun)");
    frmCU1ElegirMun v;
    Abre(v, m.r.raiz);
    // BARCELONA's bad file and the rural ALCORCON are left out, leaving the three Madrid-area
    // urban rows.
    EXPECT_EQ(v.cboMun->count(), 3);
    // Each entry shown is "title|text"; the prefix checks the title and that the text starts with
    // "E".
    EXPECT_EQ(m.avisos->mostrados.back().substr(0, 43), "Quimbrel - Carpeta de Croquis Catastrales|E");
}

TEST(frmCU1ElegirMun, SinMunicipios) {
    GuionAvisos avisos;
    AjustesDePrueba ajustes;
    RaizCroquis r;
    // A folder with no .mun inside does not count as a municipality.
    std::filesystem::create_directories(r.raiz + "28079AU1");  // no ".mun" of its own
    avisos->EsperaMensaje(
        "No se encontraron Carpetas de Croquis Catastrales de Municipios.\n"
        "Si desea importar una carpeta en formato FXCC/FXCU1/FXCR lo puede\n"
        "hacer desde el menú Archivo\\Importar.");
    frmCU1ElegirMun v;
    Abre(v, r.raiz, 28, 79, "A", 15);
    EXPECT_EQ(v.FrameMunicipio->title().toStdString(), "No hay municipios");
    EXPECT_EQ(v.lblMun->text().toStdString(), "No hay municipios");
    EXPECT_FALSE(v.cmdOk->isEnabled());
    EXPECT_FALSE(v.txtBuscar->isEnabled());
    EXPECT_FALSE(v.cmdBuscar->isEnabled());
    // Quitar still works with an empty list and hands back the given 28/79/A.
    QTest::mouseClick(v.cmdQuitar, Qt::LeftButton);
    const Resultado res = Lee(v);
    EXPECT_FALSE(res.cancelado);
    EXPECT_TRUE(res.quitar);
    EXPECT_EQ(std::tie(res.del, res.mun, res.id), std::make_tuple(28, 79, std::string("A")));
}

TEST(frmCU1ElegirMun, SoloRusticosAceptarAvisaConLosValoresIniciales) {
    GuionAvisos avisos;
    AjustesDePrueba ajustes;
    RaizCroquis r;
    r.Municipio(28, 7, "A", 240, "ALCORCON");
    frmCU1ElegirMun v;
    Abre(v, r.raiz);
    // No urban rows, yet OK stays enabled. Pressing it builds the message from the initial -1
    // values and keeps the window open.
    EXPECT_EQ(v.cboMun->count(), 0);
    EXPECT_TRUE(v.cmdOk->isEnabled());
    avisos->EsperaMensaje("-1 - -1 -  - Urbana, no se encontró. Repita.");
    QTest::mouseClick(v.cmdOk, Qt::LeftButton);
    EXPECT_TRUE(v.isVisible());
    QTest::mouseClick(v.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(Lee(v).cancelado);
}

TEST(frmCU1ElegirMun, BusquedaSinVueltaYReiniciadaAlEditar) {
    Municipios m;
    frmCU1ElegirMun v;
    Abre(v, m.r.raiz, 28, 79, "A", 15);
    // "madrid p" matches rows 0 and 1, both "MADRID PROVINCIA", ignoring case, but not row 2,
    // "MADRID CAPITAL".
    QTest::keyClicks(v.txtBuscar, "madrid p");
    EXPECT_TRUE(v.cmdBuscar->isEnabled());
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.cboMun->currentIndex(), 0);
    EXPECT_EQ(v.cmdBuscar->text().toStdString(), "&Siguiente");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.cboMun->currentIndex(), 1);
    m.avisos->EsperaMensaje("No hay más municipios con el texto madrid p", vbOK);
    // The third press finds nothing further: it shows the notice, relabels the button "&Buscar"
    // and leaves the selection on row 1.
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.cmdBuscar->text().toStdString(), "&Buscar");
    EXPECT_EQ(v.cboMun->currentIndex(), 1) << "no wrap-round";
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.cboMun->currentIndex(), 0) << "starts again at the top";
    // Editing resets the search to the first row.
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.cboMun->currentIndex(), 1);
    // Any edit relabels the button, and the next search starts from row 0.
    QTest::keyClick(v.txtBuscar, Qt::Key_Backspace);
    EXPECT_EQ(v.cmdBuscar->text().toStdString(), "&Buscar");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.cboMun->currentIndex(), 0);

    // Surrounding blanks are trimmed in the message. After a failed search the whole text is
    // selected for retyping.
    v.txtBuscar->setText("  zaragoza ");
    m.avisos->EsperaMensaje("No se encontró ningún municipio con el texto zaragoza");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.txtBuscar->selectedText(), v.txtBuscar->text());
    EXPECT_EQ(m.avisos->mostrados.back(),
              "Quimbrel - Carpeta de Croquis Catastrales|No se encontró ningún municipio con el texto zaragoza");
    // Blank-only text counts as empty and disables Buscar.
    v.txtBuscar->setText("   ");
    EXPECT_FALSE(v.cmdBuscar->isEnabled());
}

TEST(frmCU1ElegirMun, CancelarDevuelveElMunicipioDado) {
    Municipios m;
    frmCU1ElegirMun v;
    Abre(v, m.r.raiz, 28, 79, "A", 15);
    // Moving the selection does not change what Cancel returns.
    v.cboMun->setCurrentIndex(0);
    QTest::mouseClick(v.cmdCancel, Qt::LeftButton);
    Resultado r = Lee(v);
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(std::tie(r.del, r.mun, r.id, r.normas), std::make_tuple(28, 79, std::string("A"), 15));

    frmCU1ElegirMun cerrada;
    Abre(cerrada, m.r.raiz, 28, 79, "A", 15);
    cerrada.cboMun->setCurrentIndex(0);
    // close() stands in for the window's close box and counts as a cancel.
    cerrada.close();  // the close box
    r = Lee(cerrada);
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(r.mun, 79);
}

TEST(frmCU1ElegirMun, IntroPasaAlSiguienteControl) {
    Municipios m;
    TabDeEscritorio escritorio;
    frmCU1ElegirMun v;
    Abre(v, m.r.raiz, 28, 79, "A", 15);
    ASSERT_EQ(QApplication::focusWidget(), v.cboMun);
    // Enter moves focus forward. From txtBuscar it skips the disabled Buscar and lands on OK
    // without pressing it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.txtBuscar);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.cmdOk) << "Buscar is disabled while the box is empty";
    EXPECT_TRUE(v.isVisible()) << "Enter on a button does not press it";
}
