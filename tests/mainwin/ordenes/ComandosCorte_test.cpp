// The cut by sheets and the split by level from Archivo > Exportar on a
// session: their guards, questions and what they leave on disk. (Their
// place in the menu is in the menus' dump, VolcadoMenus_test.)
#include "mainwin/ordenes/ComandosCorte.h"

#include <filesystem>

#include "tests/mainwin/ordenes/MarcoGrabador.h"

namespace fs = std::filesystem;

TEST(ComandosCorte, EntradasGuardasYPreguntas) {
    SesionPrueba p(DocumentoPrueba::DelPrograma{"plano.slv"});
    DocumentoPrueba& propio = p.doc;
    p.s.Gm = std::make_unique<clMath>();
    p.s.Rutas.PathDatGraf = propio.carpeta / "graf/";
    p.s.Rutas.PathDatGen = propio.carpeta / "gen/";
    p.s.Rutas.PathDatImag = propio.carpeta / "imag/";
    for (const std::string& c : {p.s.Rutas.PathDatGraf, p.s.Rutas.PathDatGen, p.s.Rutas.PathDatImag})
        fs::create_directories(c);
    propio.Codigo("281", 201, EnPantalla | Sel2);
    RegistraComandosCorte(p.t, p.s, p.marco);
    EXPECT_EQ(p.t.Busca("mnuArchivoExportarCortar")->Texto, "Cortar por &Planos (Und. Captura Urbana)");
    EXPECT_EQ(p.t.Busca("mnuArchivoExportarCortarNivelCat")->Texto,
              "Separar por &Nivel Catastral (Polígonos: Und. Captura Rústica)");
    // An empty file, then no surface calculation.
    p.avisos->EsperaMensaje(" no contiene elementos gráficos.");
    p.t.Ejecuta("mnuArchivoExportarCortar");
    propio.Linea("281", 201, {{300100, 4000100}, {300900, 4000400}});
    p.avisos->EsperaMensaje("¡ No hay cálculo de superficies !\nImposible separar.");
    p.t.Ejecuta("mnuArchivoExportarCortarNivelCat");
    // A scale out of range beeps and asks again; 750 is confirmed; the
    // confirmation's Cancel writes nothing.
    p.avisos->EsperaEntrada("Escala de referencia actual: ", "50")
        .EsperaEntrada("Escala de referencia actual: ", "750")
        .EsperaMensaje("No es 500.00 ni tampoco 1000.00", vbYes)
        .EsperaMensaje("Valor de la Escala para el Corte: 750.00", vbCancel);
    p.t.Ejecuta("mnuArchivoExportarCortar");
    EXPECT_EQ(p.Pitidos(), 1);
    EXPECT_TRUE(p.avisos->Agotado());
    EXPECT_TRUE(p.marco.EntradaActiva("mnuArchivoExportarCortar"));
    EXPECT_TRUE(p.s.ModoVisualizacion);
    // 1:1000 in zone 30: one sheet with the line, and its lists; the entry
    // off while it runs, the hourglass taken away.
    p.avisos->EsperaEntrada("Escala de referencia actual: ", "1000")
        .EsperaEntrada("¿ Huso (27-31) ?", "30.5")
        .EsperaMensaje("Valor del Huso para el Corte: 30.00", vbOK);
    p.t.Ejecuta("mnuArchivoExportarCortar");
    EXPECT_TRUE(p.avisos->Agotado());
    const std::string carpeta = p.s.Rutas.PathDatGraf + "plano";
    ASSERT_TRUE(fs::is_directory(carpeta));
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::exists(p.s.Rutas.PathDatGen + "plano.lag"));
    EXPECT_TRUE(fs::exists(p.s.Rutas.PathDatGen + "plano.ort"));
    EXPECT_TRUE(p.marco.EntradaActiva("mnuArchivoExportarCortar"));
    EXPECT_EQ(p.marco.esperas, 0);
    EXPECT_EQ(p.marco.llamadas.back(), "EBarMensajeDefecto");
    // In the read-only mode: the message first.
    p.s.ModoSoloConsulta = true;
    p.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    p.t.Ejecuta("mnuArchivoExportarCortarNivelCat");
    EXPECT_TRUE(p.avisos->Agotado());
}
