/*
 * Tests for the parcel and floor chooser dialog, each built on a municipality folder made by
 * RaizCroquis. Abre sets the data path and the context, and optionally a list of visible parcels,
 * before Form_Load; it only shows the window when loading succeeds. A test then clicks or types as
 * a user would, and reads the outcome back through LeeEleccion, the stored "Parcela" setting and
 * LeeParcelasVisibles. GuionAvisos holds the messages a test expects, in order, with the answer to
 * give to each, and counts the beeps.
 */
#include "sketch/ventanas/frmCU1ParcelaPlanta.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/sketch/RaizCroquis.h"
#include "tests/sketch/ventanas/PruebaVentanasCroquis.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/SistemaVentanas.h"

using namespace croquis_prueba;

namespace {

// The -9 starting values match no action or type the tests expect, so a field that LeeEleccion
// left unwritten cannot pass for a real result.
struct Eleccion {
    bool cancelado = false, borrar = false, nueva = false;
    std::int16_t accion = -9, tipo = -9;
    std::string parcela, planta;
};
// Gathers the seven outputs of LeeEleccion into one value. The reference arguments go in the order
// cancelado, accion, tipo, borrar, parcela, planta, nueva, so a swap here would silently mix up
// the fields.
Eleccion Lee(frmCU1ParcelaPlanta& v) {
    Eleccion e;
    v.LeeEleccion(e.cancelado, e.accion, e.tipo, e.borrar, e.parcela, e.planta, e.nueva);
    return e;
}

// Madrid (28 079 A) with three parcels.
struct Municipio {
    // The third argument lists the parcel's floor folders. The third parcel has no GN, which one
    // test uses to check the fallback to a parcel's first floor.
    Municipio() {
        carpeta = r.Municipio(28, 79, "A", 15, "MADRID");
        r.Parcela(carpeta, "28079A00100200", {"GN", "01", "-1"});
        r.Parcela(carpeta, "1234567VK4713S", {"01", "GN", "SU"});
        r.Parcela(carpeta, "0000001AB0000A", {"01"});
    }
    // Holds the expected messages. Tests queue them with EsperaMensaje and afterwards read
    // pitidos, mostrados and Agotado.
    GuionAvisos avisos;
    AjustesDePrueba ajustes;
    RaizCroquis r;
    std::string carpeta;
};

// Every member has its default, so a case names only what it changes.
struct Contexto {
    // Brace lists in the tests fill these members in declaration order, so {"28079A00100200",
    // "GN"} sets only parcela and planta, and the order parcela, planta, normas, soloVis,
    // hayCroquis, lista must be kept.
    std::string parcela{}, planta = "01";
    std::int16_t normas = 15;
    bool soloVis = false, hayCroquis = false;
    std::vector<std::string> lista{};
};

// Every setter runs before Form_Load, which reads them. A false result leaves the window hidden,
// but LeeEleccion still reports the choice that the rejection made.
bool Abre(frmCU1ParcelaPlanta& v, const std::string& raiz, const Contexto& c) {
    v.valCopyRight(Familia);
    v.valPathDatCroquis(raiz);
    v.PonContexto(c.parcela, c.planta, 28, 79, "a", c.normas, "MADRID", "MADRID", c.soloVis, c.hayCroquis);
    // An empty list is not handed over, and a later choice then reports nueva as true, as in the
    // first test.
    if (!c.lista.empty()) v.PonParcelasVisibles(c.lista);
    if (!v.Form_Load()) return false;
    v.show();
    // Makes the dialog the active window, so that focusWidget and simulated clicks and keys reach
    // it.
    QApplication::setActiveWindow(&v);
    return true;
}

// The "<ninguna>" default tells a missing key apart from a stored empty parcel, which the
// rejection tests expect.
std::string Parcela(const AjustesDePrueba& a) { return a.a.Lee("Selvatro", "Quimbrel", "Parcela", "<ninguna>"); }

}  // namespace

TEST(frmCU1ParcelaPlanta, AperturaConLaParcelaYPlantaDadas) {
    Municipio m;
    frmCU1ParcelaPlanta v;
    // The given parcel is padded and carries only the tail of a reference, yet 28079A00100200 is
    // selected. The hayCroquis true in the fifth field is what enables cmdVisQuitar with the
    // parcel and floor in its caption.
    ASSERT_TRUE(Abre(v, m.r.raiz, {"      00100200", "x9", 15, false, true}));
    EXPECT_EQ(v.windowTitle().toStdString(), "Quimbrel - Croquis Catastrales - 28.079.A - MADRID");
    EXPECT_EQ(v.lblMun->text().toStdString(), "Delegación: 28   MADRID\nMunicipio: 079   MADRID\nId: A\n");
    EXPECT_EQ(v.lblParcela->text().toStdString(), "Parcelas existentes: 3");
    EXPECT_EQ(Filas(v.cboParcela),
              (std::vector<std::string>{"0000001AB0000A", "1234567VK4713S", "28079A00100200"}));
    EXPECT_EQ(v.cboParcela->currentText().toStdString(), "28079A00100200");
    EXPECT_EQ(v.lblExist->text().toStdString(), "Plantas existentes: 3");
    EXPECT_EQ(Filas(v.cboExist), (std::vector<std::string>{"-1", "01", "GN"})) << "the parcel's floor order";
    EXPECT_EQ(v.cboExist->currentText().toStdString(), "GN") << "an invalid given floor is GN";
    EXPECT_EQ(v.cmdVisQuitar->text().toStdString(), "&Quitar 28079A00100200.GN");
    EXPECT_TRUE(v.cmdVisQuitar->isEnabled());
    EXPECT_TRUE(v.cmdCopiar->isEnabled());
    EXPECT_TRUE(v.optUrbana->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), v.cmdVisualizar);
    // Visualizar reports action 3 and stores the chosen parcel in the settings.
    QTest::mouseClick(v.cmdVisualizar, Qt::LeftButton);
    const Eleccion e = Lee(v);
    EXPECT_FALSE(e.cancelado);
    EXPECT_EQ(e.accion, 3);
    EXPECT_EQ(e.parcela, "28079A00100200");
    EXPECT_EQ(e.planta, "GN");
    EXPECT_TRUE(e.nueva);
    EXPECT_EQ(Parcela(m.ajustes), "28079A00100200");
    std::vector<std::string> lista;
    // No list was handed in, so the window hands back all three parcels of the folder.
    v.LeeParcelasVisibles(lista);
    EXPECT_EQ(lista.size(), 3u);
}

TEST(frmCU1ParcelaPlanta, PlantaDadaEnSuParcelaYGNEnOtra) {
    Municipio m;
    frmCU1ParcelaPlanta v;
    // The lowercase reference and the floor " su" are matched as 1234567VK4713S and SU. With
    // hayCroquis false, cmdVisQuitar is off and shows its generic caption.
    ASSERT_TRUE(Abre(v, m.r.raiz, {"1234567vk4713s", " su", 15, false, false}));
    EXPECT_EQ(v.cboExist->currentText().toStdString(), "SU");
    EXPECT_FALSE(v.cmdCopiar->isEnabled()) << "copy only on GN";
    EXPECT_FALSE(v.cmdVisQuitar->isEnabled());
    EXPECT_EQ(v.cmdVisQuitar->text().toStdString(), "&Quitar Croquis Actual");
    // Changing the parcel refills the floors and falls back to GN, because the given floor only
    // applies to the given parcel.
    v.cboParcela->setCurrentIndex(v.cboParcela->findText("28079A00100200"));
    EXPECT_EQ(v.cboExist->currentText().toStdString(), "GN");
    EXPECT_TRUE(v.cmdCopiar->isEnabled());
    EXPECT_TRUE(v.optRustDisem->isEnabled());
    // The floors of 28079A00100200 are listed as -1, 01, GN, so index 1 is 01. Copying is offered
    // only on GN, so both copy controls turn off.
    v.cboExist->setCurrentIndex(1);
    EXPECT_FALSE(v.cmdCopiar->isEnabled());
    EXPECT_FALSE(v.chkCopiar->isEnabled());
    // A parcel without GN: its first floor.
    v.cboParcela->setCurrentIndex(v.cboParcela->findText("0000001AB0000A"));
    EXPECT_EQ(v.cboExist->currentText().toStdString(), "01");
    QTest::mouseClick(v.cmdVisQuitar, Qt::LeftButton);  // disabled: nothing
    EXPECT_TRUE(v.isVisible());
}

TEST(frmCU1ParcelaPlanta, CopiarConSusTiposYLaPregunta) {
    // opcion picks the radio button through a pointer to member. tipo is the copy type it should
    // yield, marcada checks the erase box, and respuesta answers the confirmation.
    struct Caso {
        QRadioButton* frmCU1ParcelaPlanta::*opcion;
        std::int16_t tipo;
        bool marcada;
        int respuesta;
    } casos[] = {
        {&frmCU1ParcelaPlanta::optUrbana, 1, false, 0},
        {&frmCU1ParcelaPlanta::optRustica, 22, true, vbYes},
        {&frmCU1ParcelaPlanta::optRustSpr, 23, true, vbNo},
        {&frmCU1ParcelaPlanta::optRustDisem, 21, false, 0},
    };
    for (const Caso& c : casos) {
        Municipio m;
        frmCU1ParcelaPlanta v;
        ASSERT_TRUE(Abre(v, m.r.raiz, {"28079A00100200", "GN"}));
        QTest::mouseClick(v.*c.opcion, Qt::LeftButton);
        v.chkCopiar->setChecked(c.marcada);
        // The confirmation only comes when the erase box is checked. Unchecked cases queue
        // nothing, and their 0 answer is never used.
        if (c.marcada)
            m.avisos->EsperaMensaje("Se borrará el interior del contorno de la Planta\nGeneral GN en el parcelario "
                                    "actual.\n\n¿ Correcto ?\n",
                                    c.respuesta);
        QTest::mouseClick(v.cmdCopiar, Qt::LeftButton);
        const Eleccion e = Lee(v);
        // Answering No keeps the window open and reports a cancellation with action 0.
        if (c.respuesta == vbNo) {
            EXPECT_TRUE(v.isVisible());
            EXPECT_TRUE(e.cancelado);
            EXPECT_EQ(e.accion, 0);
            continue;
        }
        EXPECT_FALSE(v.isVisible());
        EXPECT_EQ(e.accion, 5);
        EXPECT_EQ(e.tipo, c.tipo);
        EXPECT_EQ(e.borrar, c.marcada);
        EXPECT_EQ(e.planta, "GN");
    }
}

// Each button closes the dialog with its own action number. Cancel, action 0, reports the given
// parcel and floor and leaves the stored setting alone. Every other button reports the combo's
// parcel, with GN as the floor, and stores that parcel.
TEST(frmCU1ParcelaPlanta, AccionesYAjusteDeLaParcela) {
    struct Caso {
        QPushButton* frmCU1ParcelaPlanta::*boton;
        std::int16_t accion;
    } casos[] = {
        {&frmCU1ParcelaPlanta::cmdCambiarMun, 1}, {&frmCU1ParcelaPlanta::cmdQuitarMun, 2},
        {&frmCU1ParcelaPlanta::cmdImprimir, 4},   {&frmCU1ParcelaPlanta::cmdListado, 6},
        {&frmCU1ParcelaPlanta::cmdVisQuitar, 7},  {&frmCU1ParcelaPlanta::cmdCancel, 0},
    };
    for (const Caso& c : casos) {
        Municipio m;
        // A known value already in the settings shows whether the window overwrote it.
        m.ajustes.a.Guarda("Selvatro", "Quimbrel", "Parcela", "ANTERIOR");
        frmCU1ParcelaPlanta v;
        ASSERT_TRUE(Abre(v, m.r.raiz, {"28079A00100200", "01", 15, false, true}));
        v.cboParcela->setCurrentIndex(v.cboParcela->findText("1234567VK4713S"));
        QTest::mouseClick(v.*c.boton, Qt::LeftButton);
        const Eleccion e = Lee(v);
        EXPECT_EQ(e.accion, c.accion);
        EXPECT_EQ(e.cancelado, c.accion == 0);
        EXPECT_EQ(e.parcela, c.accion == 0 ? "28079A00100200" : "1234567VK4713S");
        // 1234567VK4713S also has a floor 01, yet the result is GN: the given floor 01 belonged to
        // the given parcel only.
        EXPECT_EQ(e.planta, c.accion == 0 ? "01" : "GN");
        EXPECT_EQ(Parcela(m.ajustes), c.accion == 0 ? "ANTERIOR" : "1234567VK4713S") << c.accion;
    }
}

// Urban rules code 240, or a missing municipality folder, makes Form_Load fail with one beep. The
// result is action 1, not a cancellation.
TEST(frmCU1ParcelaPlanta, MunicipioRechazadoAlAbrir) {
    struct Caso {
        std::int16_t normas;
        bool borraCarpeta;
        std::string aviso;
    } casos[] = {
        {240, false, "Error: Normas no son de Urbana."},
        {15, true, "Error: no se encontró el municipio "},
    };
    for (const Caso& c : casos) {
        Municipio m;
        m.ajustes.a.Guarda("Selvatro", "Quimbrel", "Parcela", "ANTERIOR");
        // The folder goes away after RaizCroquis built it, so only the opening finds it missing.
        if (c.borraCarpeta) std::filesystem::remove_all(m.carpeta);
        m.avisos->EsperaMensaje(c.aviso);
        frmCU1ParcelaPlanta v;
        Contexto ctx;
        ctx.normas = c.normas;
        EXPECT_FALSE(Abre(v, m.r.raiz, ctx));
        EXPECT_EQ(m.avisos->pitidos, 1);
        if (c.borraCarpeta) {
            // Shown messages are stored as the title and the text joined by "|". The text ends
            // with the municipality folder path under raiz and the name.
            EXPECT_EQ(m.avisos->mostrados.back(), "Quimbrel - Croquis Catastrales - 28.079.A - MADRID|Error: no se "
                                                  "encontró el municipio " + m.r.raiz + "28079AU1 MADRID");
        }
        const Eleccion e = Lee(v);
        EXPECT_EQ(e.accion, 1);
        EXPECT_FALSE(e.cancelado);
        // Not a cancel, so the rejection still writes its empty parcel over "ANTERIOR".
        EXPECT_EQ(Parcela(m.ajustes), "") << "no cancellation: the empty parcel is stored";
    }
}

// A municipality folder with no parcels turns off every parcel and floor control. The municipality
// buttons, Quitar and Cancel stay usable.
TEST(frmCU1ParcelaPlanta, SinParcelas) {
    GuionAvisos avisos;
    AjustesDePrueba ajustes;
    RaizCroquis r;
    r.Municipio(28, 79, "A", 15, "MADRID");
    frmCU1ParcelaPlanta v;
    ASSERT_TRUE(Abre(v, r.raiz, {"", "GN", 15, false, true}));
    EXPECT_EQ(v.lblParcela->text().toStdString(), "¡ NO HAY PARCELAS !");
    for (QWidget* w : std::initializer_list<QWidget*>{v.cboParcela, v.txtBuscar, v.cboExist, v.cmdCopiar, v.cmdImprimir,
                                                     v.cmdVisualizar, v.cmdListado, v.FrameRefCat, v.FrameCopiar})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{v.cmdCambiarMun, v.cmdQuitarMun, v.cmdVisQuitar, v.cmdCancel})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(std::filesystem::is_directory(r.raiz + "28079AU1/Fotos"));
    QTest::mouseClick(v.cmdCambiarMun, Qt::LeftButton);
    const Eleccion e = Lee(v);
    EXPECT_EQ(e.accion, 1);
    // Nothing was chosen, so nueva is false here, unlike in the first test.
    EXPECT_FALSE(e.nueva);
    EXPECT_EQ(ajustes.a.Lee("Selvatro", "Quimbrel", "Parcela", "<ninguna>"), "");
}

TEST(frmCU1ParcelaPlanta, ListaDadaCarpetaDesaparecidaYNombresMalos) {
    Municipio m;
    // The handed list still names this deleted folder, while the new folder's 15-character name is
    // not a valid reference.
    std::filesystem::remove_all(m.carpeta + "/Croquis/0000001AB0000A");
    std::filesystem::create_directories(m.carpeta + "/Croquis/123456789012345");
    frmCU1ParcelaPlanta v;
    Contexto c;
    c.parcela = "123456789012345";
    c.lista = {"0000001AB0000A", "1234567VK4713S", "123456789012345", "28079A00100200"};
    m.avisos->EsperaMensaje("Parcela no válida: 123456789012345");
    ASSERT_TRUE(Abre(v, m.r.raiz, c));
    // The label counts the four handed entries. The combo holds three, without the deleted folder
    // but with the invalid name, which is also the given parcel and raises the warning.
    EXPECT_EQ(v.lblParcela->text().toStdString(), "Parcelas existentes: 4");
    EXPECT_EQ(Filas(v.cboParcela),
              (std::vector<std::string>{"123456789012345", "1234567VK4713S", "28079A00100200"}));
    EXPECT_EQ(v.lblExist->text().toStdString(), "¡ NO HAY PLANTAS !");
    EXPECT_FALSE(v.cmdVisualizar->isEnabled());
    EXPECT_TRUE(v.cmdListado->isEnabled());
    QTest::mouseClick(v.cmdListado, Qt::LeftButton);
    const Eleccion e = Lee(v);
    EXPECT_EQ(e.accion, 6);
    EXPECT_EQ(e.parcela, "");
    // The parcel comes back empty, since its name was rejected.
    EXPECT_FALSE(e.nueva) << "the list was handed over";
}

TEST(frmCU1ParcelaPlanta, ParcelaDeOtraReferenciaYCodigoDePlantaMalo) {
    Municipio m;
    // This parcel's data carries another reference, so selecting it raises a warning and shows no
    // floors.
    m.r.Parcela(m.carpeta, "2222222VK4713S", {"GN"}, 15, "3333333VK4713S");
    // A slot whose code is not a floor's is none of the parcel's floors.
    m.r.Parcela(m.carpeta, "4444444VK4713S", {"GN", "X9", "02"});
    frmCU1ParcelaPlanta v;
    ASSERT_TRUE(Abre(v, m.r.raiz, {"4444444VK4713S", "02"}));
    EXPECT_EQ(v.lblExist->text().toStdString(), "Plantas existentes: 2");
    // X9 is dropped, so two of the three slots count as floors.
    EXPECT_EQ(Filas(v.cboExist), (std::vector<std::string>{"02", "GN"}));
    EXPECT_EQ(v.cboExist->currentText().toStdString(), "02");
    m.avisos->EsperaMensaje("Referencia catastral incorrecta");
    v.cboParcela->setCurrentIndex(v.cboParcela->findText("2222222VK4713S"));
    EXPECT_EQ(v.lblExist->text().toStdString(), "¡ NO HAY PLANTAS !");
    EXPECT_FALSE(v.cboExist->isEnabled());
    EXPECT_FALSE(v.cmdVisualizar->isEnabled());
    EXPECT_TRUE(v.cmdListado->isEnabled());
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);  // disabled: nothing
    QTest::mouseClick(v.cmdListado, Qt::LeftButton);
    const Eleccion e = Lee(v);
    EXPECT_EQ(e.accion, 6);
    EXPECT_EQ(e.parcela, "2222222VK4713S") << "the parcel stays chosen";
    EXPECT_EQ(e.planta, "");
}

TEST(frmCU1ParcelaPlanta, SoloVisualizacionNoOfreceCopiar) {
    Municipio m;
    frmCU1ParcelaPlanta v;
    // soloVis true turns off every copy control, even on GN, while Visualizar stays on.
    ASSERT_TRUE(Abre(v, m.r.raiz, {"28079A00100200", "GN", 15, true, false}));
    EXPECT_EQ(v.cboExist->currentText().toStdString(), "GN");
    for (QWidget* w : std::initializer_list<QWidget*>{v.cmdCopiar, v.chkCopiar, v.optUrbana, v.FrameCopiar})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(v.cmdVisualizar->isEnabled());
}

TEST(frmCU1ParcelaPlanta, PreseleccionDelAjusteYBusqueda) {
    Municipio m;
    m.ajustes.a.Guarda("Selvatro", "Quimbrel", "Parcela", "1234567vk4713s");
    frmCU1ParcelaPlanta v;
    // No parcel is given, so the stored setting picks 1234567VK4713S, matched regardless of case.
    // The given floor 01 is ignored, since it does not belong to this parcel.
    ASSERT_TRUE(Abre(v, m.r.raiz, {"", "01"}));
    EXPECT_EQ(v.cboParcela->currentText().toStdString(), "1234567VK4713S");
    EXPECT_EQ(v.cboExist->currentText().toStdString(), "GN") << "not the given parcel";
    // The search moves on from the current parcel and ignores case: "a0" next matches
    // 28079A00100200. A second search with the same text finds no more, and "zz" finds nothing.
    QTest::keyClicks(v.txtBuscar, "a0");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.cboParcela->currentText().toStdString(), "28079A00100200");
    m.avisos->EsperaMensaje("No hay más parcelas con el texto a0");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    v.txtBuscar->setText("zz");
    m.avisos->EsperaMensaje("No se encontró ninguna parcela con el texto zz");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    // Agotado confirms that both search messages were shown.
    EXPECT_TRUE(m.avisos->Agotado());
}

TEST(frmCU1ParcelaPlanta, NotaAlPasarDe32764Filas) {
    GuionAvisos avisos;
    AjustesDePrueba ajustes;
    // The folders in the file-system double: tens of thousands of them.
    ArchivosMemoria m;
    // The real file system is put back after the inner block, so the window is destroyed while the
    // memory double is still installed.
    Archivos* previo = &archivos();
    InstalaArchivos(&m);
    const std::string raiz = "/croquis/";
    std::vector<std::string> lista;
    for (int i = 0; i < 32800; ++i) {
        char n[16];
        // "P" followed by 13 digits makes 14-character names, such as P0000000032764.
        std::snprintf(n, sizeof n, "P%013d", i);
        lista.push_back(n);
        m.Carpeta(raiz + "28079AU1/Croquis/" + n);
    }
    {
        frmCU1ParcelaPlanta v;
        Contexto ctx;
        ctx.lista = lista;
        avisos->EsperaMensaje("NOTA: Sólo se muestran 32765 parcelas.");
        EXPECT_TRUE(Abre(v, raiz, ctx));
        // The combo stops at 32765 rows, while the label counts all 32800. Row 32764 is the
        // 32765th entry of the list, so the list order is kept up to the cap.
        EXPECT_EQ(v.cboParcela->count(), 32765);
        EXPECT_EQ(v.lblParcela->text().toStdString(), "Parcelas existentes: 32800");
        EXPECT_EQ(v.cboParcela->itemText(32764).toStdString(), "P0000000032764");
    }
    InstalaArchivos(previo);
}

// Opening reads the parcel file without changing its write time or leaving it in use.
TEST(frmCU1ParcelaPlanta, LaParcelaSoloSeLee) {
    Municipio m;
    const std::string par = m.carpeta + "/Croquis/28079A00100200/28079A00100200.par";
    const auto fecha = std::filesystem::last_write_time(par);
    frmCU1ParcelaPlanta v;
    ASSERT_TRUE(Abre(v, m.r.raiz, {"28079A00100200", "GN"}));
    EXPECT_EQ(std::filesystem::last_write_time(par), fecha);
    EXPECT_FALSE(archivos().EnUso(par)) << "not locked";
}
