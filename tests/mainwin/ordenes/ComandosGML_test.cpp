// The GML import on a session: the refusals before any file is chosen, the
// lines stored with the code "LI", the document saved, the report in the
// frame's text window from its first line, and the entry and hourglass
// given back on every way out. (The window's own report and menus are in
// VentanaPrincipal_ImportaGML_test.)
#include "mainwin/ordenes/ComandosGML.h"

#include <filesystem>
#include <fstream>

#include "tests/mainwin/ordenes/MarcoGrabador.h"

namespace {

const char* const Entrada = "mnuArchivoImportarParcelaGML";
const char* const Pregunta = "Se van a importar todas las líneas contenidas en el archivo utilizando el código 'LI'";

std::int32_t LineasLI(clDat& d) {
    std::int32_t n = 0;
    for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto())
        if (defGeneral::QuitaBlancos(d.LeeElto().Codigo()) == "LI") ++n;
    return n;
}

struct ImportaGML : SesionPrueba {
    explicit ImportaGML(bool conLI = true, bool conArchivo = true) : SesionPrueba(conArchivo) {
        RegistraComandosGML(t, s, marco);
        if (!conArchivo) return;
        if (conLI) doc.Codigo("LI", 201);
        else doc.Codigo("LP", 201);
        s.Dat->GuardaSiModificado(true, false);
    }
    std::string Copia(const std::string& nombre) {
        const std::string r = doc.carpeta.Ruta() + "/" + nombre;
        std::filesystem::copy_file(DatosPrueba("gml/" + nombre), r);
        return r;
    }
    // The entry given back, no hourglass left.
    void Devuelto() {
        EXPECT_TRUE(marco.EntradaActiva(Entrada));
        EXPECT_EQ(marco.esperas, 0);
    }
};

}  // namespace

TEST(ComandosGML, ImportaLasLineasYMuestraElInforme) {
    ImportaGML p;
    const std::string gml = p.Copia("cp40.gml");
    p.avisos->EsperaAbrir(gml).EsperaMensaje(Pregunta, vbOK);
    p.t.Ejecuta(Entrada);
    ASSERT_TRUE(p.avisos->Agotado());
    EXPECT_EQ(LineasLI(*p.s.Dat), 5);
    EXPECT_FALSE(p.s.Dat->Modificado());  // saved
    EXPECT_EQ(p.marco.texto,
              "IMPORTAR LINEAS DE ARCHIVO GML DE PARCELA.\r\n\r\n"
              "Archivo GML de Parcela: \r\n" + gml + "\r\n\r\n"
              "Se encontraron 3 Referencias Catastrales:\r\n9872023VH5797S\r\n9872024VH5797S\r\n9872025VH5797S\r\n"
              "\r\nPuntos: 25\r\n");
    EXPECT_TRUE(p.marco.Llamo("TextFont::0:0"));
    EXPECT_TRUE(p.marco.Llamo("TextInicio"));
    EXPECT_TRUE(p.marco.Llamo("GuardarArchivoGrafico:1"));
    EXPECT_TRUE(p.marco.Llamo("PonerModoVisualizacion:1"));
    EXPECT_EQ(p.marco.llamadas.back(), "EBarMensajeDefecto");
    // The open dialog starts in the exchange folder (no "GMLParcela" in it).
    EXPECT_EQ(p.avisos->ultimoAbrir.titulo, "Abrir Archivo GML de Parcela");
    p.Devuelto();
}

TEST(ComandosGML, RechazosAntesDeElegirArchivo) {
    struct Caso {
        const char* nombre;
        bool conArchivo, conLI, soloConsulta, activa;
        const char* mensaje;  // "" none
        int pitidos;
    };
    const Caso casos[] = {
        {"sólo consulta", true, true, true, true, "Modo Sólo Consulta: Función no disponible.", 0},
        {"sin archivo", false, true, false, true, "", 1},
        {"en marcha", true, true, false, false, "", 0},
        {"sin LI", true, false, false, true, " no tiene el código 'LI'.", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ImportaGML p(c.conLI, c.conArchivo);
        p.s.ModoSoloConsulta = c.soloConsulta;
        p.marco.ActivaEntrada(Entrada, c.activa);
        if (*c.mensaje) p.avisos->EsperaMensaje(c.mensaje);
        p.t.Ejecuta(Entrada);
        EXPECT_TRUE(p.avisos->Agotado());
        EXPECT_EQ(p.avisos->mostrados.size(), *c.mensaje ? 1U : 0U);
        EXPECT_EQ(p.Pitidos(), c.pitidos);
        EXPECT_FALSE(p.marco.Llamo("Anular"));
        EXPECT_EQ(p.marco.EntradaActiva(Entrada), c.activa);
        if (c.conArchivo) {
            EXPECT_EQ(p.s.Dat->NumeroElementos(), 0);
        }
    }
}

TEST(ComandosGML, SalidasSinImportarDevuelvenLaEntrada) {
    ImportaGML p;
    const std::string gml = p.Copia("cp40.gml");
    const std::string malo = p.doc.carpeta.Ruta() + "/malo.gml";
    std::ofstream(malo) << "no es GML\n";
    // The dialog cancelled; the question cancelled; a file that is no GML.
    p.avisos->EsperaAbrir("");
    p.t.Ejecuta(Entrada);
    p.Devuelto();
    p.avisos->EsperaAbrir(gml).EsperaMensaje(Pregunta, vbCancel);
    p.t.Ejecuta(Entrada);
    p.Devuelto();
    p.avisos->EsperaAbrir(malo).EsperaMensaje(
        "El archivo " + malo + " no es un archivo GML de parcelas o edificios catastrales.", vbCancel);
    p.t.Ejecuta(Entrada);
    p.Devuelto();
    // A GML file whose reading fails (gone after the question).
    const std::string copia = p.doc.carpeta.Ruta() + "/copia.gml";
    std::filesystem::copy_file(gml, copia);
    p.avisos->EsperaAbrir(copia)
        .EsperaMensaje(Pregunta, vbOK)
        .Despues([&] { std::filesystem::remove(copia); })
        .EsperaMensaje("Se encontraron errores en el archivo:");
    p.t.Ejecuta(Entrada);
    p.Devuelto();
    EXPECT_TRUE(p.avisos->Agotado());
    EXPECT_EQ(p.s.Dat->NumeroElementos(), 0);
    EXPECT_TRUE(p.marco.texto.empty());
    EXPECT_FALSE(p.marco.Llamo("GuardarArchivoGrafico:1"));
    EXPECT_EQ(p.marco.llamadas.back(), "EBarMensajeDefecto");
}
