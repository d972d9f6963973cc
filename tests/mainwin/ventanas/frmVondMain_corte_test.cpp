// The cut by sheets and the split by level from Archivo > Exportar on the
// real main window: their guards, questions and what they leave on disk.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <filesystem>
#include <fstream>

#include "tests/mainwin/ventanas/EntornoPrincipal.h"

namespace fs = std::filesystem;

namespace {

void Linea(frmVondMain& w, double x1, double y1, double x2, double y2) {
    cldGElto e;
    e.Codigo("281");
    e.Tipo(201);
    e.AñadePunto(x1, y1, 0);
    e.AñadePunto(x2, y2, 0);
    w.Dat->AñadeElto(e);
}

// The program's own file with the line code "281".
std::unique_ptr<frmVondMain> ConArchivoPropio(EntornoPrincipal& e) {
    auto w = ArrancaConArchivoPropio(e);
    w->Dat->AñadeCodigo(CodigoPrueba("281", 201, 0, EnPantalla | Sel2));
    return w;
}

}  // namespace

TEST(CortePrincipal, EntradasGuardasYPreguntas) {
    EntornoPrincipal e;
    auto w = ConArchivoPropio(e);
    const QList<QAction*> exportar = w->Entrada("mnuArchivoExportar")->menu()->actions();
    EXPECT_EQ(w->Entrada("mnuArchivoExportarCortar")->text().toStdString(), "Cortar por &Planos (Und. Captura Urbana)");
    EXPECT_EQ(w->Entrada("mnuArchivoExportarCortarNivelCat")->text().toStdString(),
              "Separar por &Nivel Catastral (Polígonos: Und. Captura Rústica)");
    EXPECT_EQ(exportar.indexOf(w->Entrada("mnuArchivoExportarCentsHerenciaCSP")) + 1,
              exportar.indexOf(w->Entrada("mnuArchivoExportarCortar")));
    // An empty file, then no surface calculation.
    e.avisos->EsperaMensaje(" no contiene elementos gráficos.");
    w->Entrada("mnuArchivoExportarCortar")->trigger();
    Linea(*w, 300100, 4000100, 300900, 4000400);
    e.avisos->EsperaMensaje("¡ No hay cálculo de superficies !\nImposible separar.");
    w->Entrada("mnuArchivoExportarCortarNivelCat")->trigger();
    // A scale out of range beeps and asks again; 750 is confirmed; the
    // confirmation's Cancel writes nothing.
    e.avisos->EsperaEntrada("Escala de referencia actual: ", "50")
        .EsperaEntrada("Escala de referencia actual: ", "750")
        .EsperaMensaje("No es 500.00 ni tampoco 1000.00", vbYes)
        .EsperaMensaje("Valor de la Escala para el Corte: 750.00", vbCancel);
    w->Entrada("mnuArchivoExportarCortar")->trigger();
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_TRUE(w->Entrada("mnuArchivoExportarCortar")->isEnabled());
    EXPECT_TRUE(w->ModoVisualizacion);
    // 1:1000 in zone 30: one sheet with the line, and its lists.
    e.avisos->EsperaEntrada("Escala de referencia actual: ", "1000")
        .EsperaEntrada("¿ Huso (27-31) ?", "30.5")
        .EsperaMensaje("Valor del Huso para el Corte: 30.00", vbOK);
    w->Entrada("mnuArchivoExportarCortar")->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    const std::string carpeta = w->Rutas.PathDatGraf + "plano";
    ASSERT_TRUE(fs::is_directory(carpeta));
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::exists(w->Rutas.PathDatGen + "plano.lag"));
    EXPECT_TRUE(fs::exists(w->Rutas.PathDatGen + "plano.ort"));
    // In the read-only mode: the message first.
    w->ModoSoloConsulta = true;
    e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    w->Entrada("mnuArchivoExportarCortarNivelCat")->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
}
