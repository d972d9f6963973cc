// Every place the program asks for a file it is going to write asks in the
// save dialog (its button "Guardar"), never in the open dialog: the new
// graphic file, the bitmap of a selection, the destination of the topology
// calculation, the boundaries file of the inheritance check, a code table
// that may be edited, the centroid export, a report saved, a list that may
// be edited and the CSU export of the linear entities. Each is cancelled at
// its dialog; the scripted prompts fail the test on an open dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/ventanas/frmHerencia.h"
#include "analysis/ventanas/frmTpLog.h"
#include "core/base/ArchivoLista.h"
#include "exchange/csp/ExportacionCSP.h"
#include "exchange/ventanas/frmTabla.h"
#include "mainwin/ArchivoSesion.h"
#include "mainwin/ordenes/ComandosEdicion.h"
#include "platform/Ajustes.h"
#include "reports/RutinasInforme.h"
#include "streets/ExportaElin.h"
#include "tests/analysis/DocNiveles.h"
#include "tests/analysis/HerenciaPrueba.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace {

const std::string Familia = "Selvatro - Quimbrel";

struct Caso {
    const char* que;
    std::string titulo;  // the dialog's title
    // Runs the caller up to its file dialog, which is cancelled.
    std::function<void(AvisosGuion&)> pide;
};

// Settings in memory (the folders of the calculation dialogs and the
// tables) for one case.
struct Ajustados {
    AjustesMemoria ajustes;
    Ajustes* previos = &::ajustes();
    Ajustados() { InstalaAjustes(&ajustes); }
    ~Ajustados() { InstalaAjustes(previos); }
};

}  // namespace

TEST(DialogosEscritura, CadaArchivoQueSeEscribeSePideConGuardar) {
    const Caso casos[] = {
        {"archivo gráfico nuevo", "NUEVO Archivo Gráfico Selvatro",
         [](AvisosGuion& a) {
             SesionPrincipal s;
             s.TextoFamilia = Familia;
             std::string ruta;
             bool cancelado = false;
             a.EsperaGuardar("");
             DialogoNuevoArchivo(s, "Quimbrel", "", ruta, cancelado);
             EXPECT_TRUE(cancelado);
         }},
        {"selección como mapa de bits", "GUARDAR selección (mapa de bits) como...",
         [](AvisosGuion& a) {
             SesionPrueba p;
             RegistraComandosEdicion(p.t, p.s, p.marco);
             GraficaGrabada& g = p.ConGrafica();
             p.avisos->EsperaGuardar("");
             p.t.Ejecuta("mnuEdicionGuardarComo");
             EXPECT_TRUE(g.codigos.empty());
             a.mostrados = p.avisos->mostrados;
         }},
        {"destino del cálculo topológico",
         "Archivo Gráfico DESTINO Selvatro   Cálculo topológico en líneas: DESTINO",
         [](AvisosGuion& a) {
             Ajustados ajustados;
             DocNiveles n{1};
             n.Centro(1, 5, 5);
             n.d->FijaEscalaRef(199);
             n.d->GuardaSiModificado(false, false);
             a.EsperaGuardar("");
             frmTpLog f;
             f.valCopyRight(Familia);
             f.valDatActual(&*n.d);
             f.open();
             EXPECT_TRUE(f.valDestino().empty());
         }},
        {"archivo de linderos de la herencia", "Abrir archivo .csl de Linderos.",
         [](AvisosGuion& a) {
             Ajustados ajustados;
             DocHerencia h;
             ::Rustica(h);
             h.Superficies();
             frmHerencia f;
             f.valCopyRight(Familia);
             f.valDatActual(&*h.d);
             f.open();
             a.EsperaGuardar("");
             QTest::mouseClick(f.chkLinderos, Qt::LeftButton);
             EXPECT_FALSE(f.chkLinderos->isChecked());
             a.EsperaMensaje("¿ Realmente desea salir", vbYes);
             f.close();
         }},
        {"tabla de códigos que se puede editar", "Quimbrel - Tablas de transformación de códigos",
         [](AvisosGuion& a) {
             Ajustados ajustados;
             frmTabla w;
             w.valSoloConsulta(false);
             w.valSemillaTab("");
             a.EsperaGuardar("");
             w.show();
             w.Inicio();
         }},
        {"destino de la exportación de centroides", "Abrir archivo .csp destino.",
         [](AvisosGuion& a) {
             EntornoCSP m;
             std::string ruta;
             bool cancelado = false;
             a.EsperaGuardar("");
             DialogoArchivoCSP(m, ruta, cancelado);
             EXPECT_TRUE(cancelado);
         }},
        {"informe guardado como", " Guardar Informe de errores como:",
         [](AvisosGuion& a) {
             std::string ruta;
             std::int16_t formato = FormatoRtf;
             bool cancelado = false;
             a.EsperaGuardar("");
             GuardarComo(false, "", "", ruta, formato, cancelado);
             EXPECT_TRUE(cancelado);
         }},
        {"lista que se puede editar", "Listas",
         [](AvisosGuion& a) {
             Ajustados ajustados;
             bool cancelado = false;
             a.EsperaGuardar("");
             EligeArchivoLista({"Listas", Familia, "Entidades Lineales (*.eln)|*.eln", "eln", false}, cancelado);
             EXPECT_TRUE(cancelado);
         }},
        {"destino CSU de las entidades lineales", "Abrir archivo .csu destino.",
         [](AvisosGuion& a) {
             Ajustados ajustados;
             bool cancelado = false;
             a.EsperaGuardar("");
             EligeArchivoLista(DialogoDestinoCSU("Entidades Lineales", Familia, "", true), cancelado);
             EXPECT_TRUE(cancelado);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        GuionAvisos avisos;
        c.pide(*avisos);
        ASSERT_FALSE(avisos->mostrados.empty());
        EXPECT_EQ(avisos->mostrados.front(), c.titulo + "|<guardar>");
    }
}
