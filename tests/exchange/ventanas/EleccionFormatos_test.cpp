// The file picker of every format the user picks, against what the formats
// table says of it: a file of another format under the format's extension
// gets the format's own message and is not chosen, so nothing reads it,
// where the table says the picker identifies; where the table leaves it to
// the reader, the picker takes the name without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "core/base/ArchivoLista.h"
#include "core/base/EleccionArchivo.h"
#include "exchange/Formatos.h"
#include "exchange/dxf/LectorDXF.h"
#include "exchange/gml/ImportaGML.h"
#include "exchange/shp/ImportacionSHP.h"
#include "exchange/tablas/TablaTBF.h"
#include "exchange/ventanas/EleccionTramosFICC.h"
#include "mainwin/ArchivoSesion.h"
#include "mainwin/SesionPrincipal.h"
#include "platform/Ajustes.h"
#include "raster/ConversionGeo.h"
#include "reports/RutinasInforme.h"
#include "streets/ImportaElin.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace {

namespace fs = std::filesystem;

const std::string Familia = "Selvatro - Quimbrel";

struct Caso {
    const char* formato;   // its row of the formats table
    std::string extension;  // the name the other file is given
    // Runs the format's picker with its folder; the name chosen.
    std::function<std::string(const std::string& carpeta, bool& cancelado)> elige;
    // The format's message for the file (only where the picker identifies).
    std::function<std::string(const std::string& ruta)> mensaje;
};

std::string Lista(const std::string& extension, const std::string& filtro, bool& cancelado) {
    return EligeArchivoLista({"Listas", Familia, filtro, extension, true}, cancelado);
}

std::string Origen(DialogoOrigen d, const std::string& carpeta, bool& cancelado) {
    d.carpeta = carpeta;
    return AbreArchivoOrigen(d, cancelado);
}

std::string OtroArchivo(const std::string& ruta) { return "El archivo " + ruta; }

}  // namespace

TEST(EleccionFormatos, CadaSelectorRechazaOtroFormatoSiLaTablaLoDice) {
    const Caso casos[] = {
        {"Archivo gráfico", "slv",
         [](const std::string& carpeta, bool& cancelado) {
             SesionPrincipal s;
             s.TextoFamilia = Familia;
             s.Rutas.PathDatGraf = carpeta + "/";
             std::string ruta;
             bool soloLectura = false;
             DialogoAbrirArchivo(s, "Quimbrel", ruta, soloLectura, cancelado, "");
             return ruta;
         },
         {}},
        {"Lista de archivos gráficos", "lag",
         [](const std::string&, bool& c) { return Lista("lag", "Listas (*.lag)|*.lag", c); }, {}},
        {"Lista de imágenes digitales de referencia", "lir",
         [](const std::string&, bool& c) { return Lista("lir", "Listas (*.lir)|*.lir", c); }, {}},
        {"Lista de ortofotos", "ort",
         [](const std::string&, bool& c) { return Lista("ort", "Listas (*.ort)|*.ort", c); }, {}},
        {"Lista de entidades lineales", "eln",
         [](const std::string&, bool& c) { return Lista("eln", "Listas (*.eln)|*.eln", c); }, {}},
        {"Tabla de transformación de códigos", "tbf",
         [](const std::string& carpeta, bool& c) {
             return EligeArchivoDialogo(EleccionArchivoTBF("Tabla", carpeta, true), c);
         },
         {}},
        {"Tabla de transformación de códigos en texto", "tba",
         [](const std::string& carpeta, bool& c) { return EligeArchivoDialogo(EleccionArchivoTBA("Tabla", carpeta), c); },
         [](const std::string& r) {
             return OtroArchivo(r) + " no es una tabla de transformación de códigos en texto (.tba).";
         }},
        {"Archivo CSU de entidades lineales y vías", "csu",
         [](const std::string& carpeta, bool& c) { return Origen(DialogoOrigenCSU("Elin", Familia), carpeta, c); },
         [](const std::string& r) { return OtroArchivo(r) + " no es un archivo CSU."; }},
        {"Archivo de vías VIA-DGC", "vas",
         [](const std::string& carpeta, bool& c) { return Origen(DialogoOrigenVAS("Elin", Familia), carpeta, c); },
         [](const std::string& r) { return OtroArchivo(r) + " no es un archivo de vías VIA-DGC."; }},
        {"Conjunto FICC (archivo de tramos)", "htr",
         [](const std::string&, bool& c) { return ElegirArchivoTramos(VarianteFICC::ClasicoUrbana, "FICC", Familia, c); },
         {}},
        {"Shapefile", "shp",
         [](const std::string&, bool& c) {
             ImportacionSHP importacion;
             return importacion.ElegirArchivoMapa(c);
         },
         {}},
        {"Tabla dBase", "dbf",
         [](const std::string& carpeta, bool& c) {
             DialogoOrigen d;
             d.titulo = "Carvia";
             d.filtro = "Archivos DBF (*.dbf)|*.dbf";
             d.extension = "dbf";
             d.extensiones = {"dbf"};
             d.extensionTresUltimos = true;
             return Origen(d, carpeta, c);
         },
         {}},
        {"GML de parcela catastral o de edificios", "gml",
         [](const std::string& carpeta, bool& c) {
             return EligeArchivoDialogo(EleccionArchivoGML(carpeta + "/", "GML"), c);
         },
         [](const std::string& r) {
             return OtroArchivo(r) + " no es un archivo GML de parcelas o edificios catastrales.";
         }},
        {"Intercambio vectorial DXF", "dxf",
         [](const std::string& carpeta, bool& c) { return EligeArchivoDialogo(EleccionArchivoDXF("DXF", carpeta), c); },
         [](const std::string& r) { return OtroArchivo(r) + " no es un archivo DXF."; }},
        {"Centroides", "csp",
         [](const std::string& carpeta, bool& c) { return EligeArchivoDialogo(EleccionArchivoCentroides(carpeta), c); },
         [](const std::string& r) { return OtroArchivo(r) + " no es un archivo de centroides de superficies (.csp)."; }},
        {"Cabecera ER Mapper", "ers",
         [](const std::string& carpeta, bool& c) { return SeleccionarERS("ERS", carpeta + "/", "Imagen", c); },
         [](const std::string& r) { return OtroArchivo(r) + " no es un archivo de cabecera ER Mapper (.ers)."; }},
    };
    std::map<std::string, const Formato*> filas;
    for (const Formato& f : Formatos()) filas.emplace(f.Nombre, &f);
    // Every format the user picks to be read has its picker here.
    std::map<std::string, int> cubiertos;
    for (const Caso& c : casos) ++cubiertos[c.formato];
    for (const Formato& f : Formatos()) {
        if (f.Eleccion != EleccionFormato::NoSeElige) {
            EXPECT_EQ(cubiertos[f.Nombre], 1) << f.Nombre;
        }
    }

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.formato);
        ASSERT_TRUE(filas.count(c.formato));
        const Formato& fila = *filas.at(c.formato);
        CarpetaPrueba carpeta;
        AjustesMemoria ajustes;
        InstalaAjustes(&ajustes);
        // A file of another format under this one's name: a DXF drawing,
        // or for the DXF picker a GML file.
        const std::string otro = carpeta / ("otro." + c.extension);
        fs::copy_file(DatosPrueba(c.extension == "dxf" ? "gml/cp30.gml" : "dxf/r12.dxf"), otro);
        ASSERT_TRUE(fila.Identifica);
        EXPECT_FALSE(fila.Identifica(otro));
        GuionAvisos avisos;
        avisos->EsperaAbrir(otro);
        const bool identifica = fila.Eleccion == EleccionFormato::Identifica;
        // Every identifying picker's message names the file first.
        EXPECT_EQ(identifica, static_cast<bool>(c.mensaje));
        if (identifica) avisos->EsperaMensaje(c.mensaje ? c.mensaje(otro) : OtroArchivo(otro), vbCancel);
        bool cancelado = false;
        const std::string elegido = c.elige(carpeta.Ruta(), cancelado);
        if (identifica) {
            // Said so, and nothing chosen: nothing reads it.
            EXPECT_EQ(elegido, "");
            EXPECT_TRUE(cancelado);
        } else {
            // Taken on its name: the reader's own checks refuse it later.
            EXPECT_EQ(elegido, otro);
            EXPECT_FALSE(cancelado);
        }
        EXPECT_TRUE(avisos->Agotado());
        InstalaAjustes(nullptr);
    }
}
