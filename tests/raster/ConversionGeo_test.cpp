// The conversion commands with their questions and messages, the image and
// header choosers, and the results checked against GDAL's reading of rasters
// it made itself (tests/tools/georef.py).
#include "raster/ConversionGeo.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/base/defGeneral_codigos.h"
#include "platform/Avisos.h"
#include "raster/Georreferencia.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace {

const std::string Titulo = "Quimbrel - Cambio TFW,JGW,SDW,ERS <> GEO";

// Binary mode keeps the "\r\n" of the expected texts byte for byte, and the stream truncates an
// existing file. If the path is a folder the write simply does not happen.
void Escribe(const std::string& ruta, const std::string& texto) {
    std::ofstream(ruta, std::ios::binary) << texto;
}

// Reads the whole file unchanged so comparisons see the exact line ends. A file that cannot be
// opened reads as an empty string.
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The ".GEO" of foto.jpg: the lower-left corner, then the upper-right, with five decimals and CRLF
// line ends.
const std::string Geo1000 = "1000.00000,2000.00000\r\n1500.00000,2250.00000\r\n";
// The world file for the 1000 × 500 picture spanning 1000..1500 by 2000..2250. The pixel is
// 500/1000 = 0.5 wide and 250/500 = 0.5 high, with Y negative. The origin is the centre of the
// top-left pixel: 1000 + 0.25 = 1000.25 and 2250 − 0.25 = 2249.75.
const std::string Tfw1000 =
    "0.50000000000000\r\n0.00000000000000\r\n0.00000000000000\r\n-0.50000000000000\r\n"
    "1000.25000000000000\r\n2249.75000000000000\r\n";

// The extra text goes before RasterInfo. From these values, XMax = 1000 + 4000 × 0.5 = 3000 and
// YMin = 5000 − 3000 × 0.25 = 4250, which is the ".GEO" expected from every accepted header below.
std::string Header(const std::string& extra = "") {
    return "DatasetHeader Begin\n" + extra +
           " RasterInfo Begin\n  NrOfLines = 3000\n  NrOfCellsPerLine = 4000\n  CellInfo Begin\n"
           "   Xdimension = 0.5\n   Ydimension = 0.25\n  CellInfo End\n  RegistrationCoord Begin\n"
           "   Eastings = 1000\n   Northings = 5000\n  RegistrationCoord End\n RasterInfo End\nDatasetHeader End\n";
}

// A folder of images with the 1000 × 500 picture "foto.jpg" (its bytes do
// not matter to the conversions).
struct Imagenes {
    CarpetaPrueba c;
    GuionAvisos g;
    std::string carpeta;
    ImagenConversion img;
    Imagenes() {
        // The "DatImag" folder is the image folder handed to the choosers; the trailing "/" in
        // carpeta lets file names be appended by plain concatenation.
        std::filesystem::create_directories(c / "DatImag");
        carpeta = c / "DatImag/";
        Escribe(carpeta + "foto.jpg", "x");
        // The two numbers are the picture's pixel width and height, which the conversions use to
        // turn corners into pixel sizes.
        img = {carpeta + "foto.jpg", 1000, 500};
    }
};

// Runs the helper script with the system python3. Because stderr is merged into the output,
// callers that expect "" are checking that the script printed nothing, errors included.
std::string Python(const std::string& argumentos) {
    const std::string guion = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/georef.py";
    const std::string linea = "/usr/bin/python3 '" + guion + "' " + argumentos + " 2>&1";
    // pclose is the deleter, so the pipe is closed on every return. If popen fails, the loop below
    // never reads and the output stays empty.
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(linea.c_str(), "r"), pclose);
    std::string salida;
    std::array<char, 4096> b{};
    while (p && fgets(b.data(), static_cast<int>(b.size()), p.get())) salida += b.data();
    return salida;
}

// The corners GDAL gives a raster.
ExtensionGeo EsquinasGDAL(const std::string& ruta) {
    // The script's output is parsed as four numbers in the order XMin, YMin, XMax, YMax. A failed
    // parse reports the script's whole output.
    std::istringstream s(Python("esquinas '" + ruta + "'"));
    ExtensionGeo e;
    s >> e.XMin >> e.YMin >> e.XMax >> e.YMax;
    EXPECT_TRUE(s) << s.str();
    return e;
}

ExtensionGeo LeeGeo(const std::string& ruta) {
    ExtensionGeo e;
    // Reads the corners with the program's own ".GEO" reader, so both writer and reader are
    // exercised together.
    EXPECT_TRUE(defGeneral::LeeArchivoCoordenadas(ruta, e.XMin, e.YMin, e.XMax, e.YMax)) << ruta;
    return e;
}

}  // namespace

TEST(ConversionGeo, DeGeoATfwYVuelta) {
    Imagenes i;
    // Corners given upper-right first read the same.
    Escribe(i.carpeta + "foto.geo", "1500,2250\r\n1000,2000\r\n");
    i.g->EsperaMensaje("Ok: Nuevo Archivo.TFW: " + i.carpeta + "foto.TFW" +
                       "\n\nNOTA: El Archivo.TFW es dependiente de la resolución de la\n"
                       "      imagen en pixeles. Si la modifica ya no será válido.");
    CambioGEOaTFW(i.img, Titulo);
    EXPECT_EQ(Lee(i.carpeta + "foto.TFW"), Tfw1000);
    // Back: the existing ".geo" (found in its own case) is replaced after Yes.
    i.g->EsperaMensaje("Ya existe un archivo " + i.carpeta + "foto.geo\n¿ Desea sobreescribirlo ?", vbYes)
        .EsperaMensaje("Ok: Nuevo Archivo.GEO: " + i.carpeta + "foto.geo\n");
    CambioTFWaGEO(i.img, Titulo);
    EXPECT_EQ(Lee(i.carpeta + "foto.geo"), Geo1000);
    // The overwrite went into the existing lower-case file, and no second upper-case file was
    // made.
    EXPECT_FALSE(std::filesystem::exists(i.carpeta + "foto.GEO"));
    // No leaves the file as it was.
    i.g->EsperaMensaje("Ya existe un archivo " + i.carpeta + "foto.TFW", vbNo);
    // New corners are written, but answering No must leave the TFW with the old values.
    Escribe(i.carpeta + "foto.geo", "1000,2000\r\n3000,4000\r\n");
    CambioGEOaTFW(i.img, Titulo);
    EXPECT_EQ(Lee(i.carpeta + "foto.TFW"), Tfw1000);
    EXPECT_EQ(i.g->mostrados.back(), Titulo + "|Ya existe un archivo " + i.carpeta +
                                         "foto.TFW\n¿ Desea sobreescribirlo ?");
}

TEST(ConversionGeo, GeoAusenteOIlegible) {
    Imagenes i;
    i.g->EsperaMensaje("No se encontró el archivo " + i.carpeta + "foto.GEO");
    CambioGEOaTFW(i.img, Titulo);
    // Both points share X = 1000, so the extent has no width and the file is reported as
    // unreadable.
    Escribe(i.carpeta + "foto.GEO", "1000,2000\r\n1000,2500\r\n");
    i.g->EsperaMensaje("Se detectó un archivo con datos para georreferenciación\nautomática: " + i.carpeta +
                       "foto.GEO\nEste archivo no se pudo leer correctamente.");
    CambioGEOaTFW(i.img, Titulo);
    EXPECT_FALSE(std::filesystem::exists(i.carpeta + "foto.TFW"));
}

TEST(ConversionGeo, EleccionDelArchivoDeMundo) {
    Imagenes i;
    // With no world file present, all three candidate names are listed in the order TFW, JGW, SDW.
    i.g->EsperaMensaje("No se encontró el archivo " + i.carpeta + "foto.TFW\ntampoco " + i.carpeta +
                       "foto.JGW\ntampoco " + i.carpeta + "foto.SDW\n");
    CambioTFWaGEO(i.img, Titulo);
    // ".JGW" over ".TFW", whatever the case of their names.
    Escribe(i.carpeta + "foto.tfw", "1\n0\n0\n-1\n0\n0\n");
    Escribe(i.carpeta + "FOTO.JGW", Tfw1000);
    i.g->EsperaMensaje("Se encontraron los siguientes archivos: \n" + i.carpeta + "foto.tfw\n" + i.carpeta +
                       "FOTO.JGW\n\nSe utilizará el archivo: \n" + i.carpeta + "FOTO.JGW")
        .EsperaMensaje("Ok: Nuevo Archivo.GEO: " + i.carpeta + "foto.GEO");
    CambioTFWaGEO(i.img, Titulo);
    EXPECT_EQ(Lee(i.carpeta + "foto.GEO"), Geo1000);
    // ".SDW" over ".TFW".
    std::filesystem::remove(i.carpeta + "FOTO.JGW");
    Escribe(i.carpeta + "foto.sdw", "2\n0\n0\n-2\n1001\n2001\n");
    i.g->EsperaMensaje("Se utilizará el archivo: \n" + i.carpeta + "foto.sdw")
        .EsperaMensaje("Ya existe un archivo " + i.carpeta + "foto.GEO", vbYes)
        .EsperaMensaje("Ok: Nuevo Archivo.GEO:");
    CambioTFWaGEO(i.img, Titulo);
    EXPECT_EQ(Lee(i.carpeta + "foto.GEO"), "1000.00000,1002.00000\r\n3000.00000,2002.00000\r\n");
}

TEST(ConversionGeo, ArchivosDeMundoRechazados) {
    Imagenes i;
    const std::string aviso = "Se detectó un archivo con datos para georreferenciación\nautomática: " + i.carpeta +
                              "foto.TFW\n";
    struct Caso {
        std::string texto, mensaje;
    };
    // The rejected inputs are: too few lines, an empty file, a zero X size, a positive Y size,
    // non-numbers, and a value beyond the double range. The last two give a rotation term, in the
    // second or third line, which has its own message.
    const Caso casos[] = {
        // Fewer than six lines: no value is repeated into the missing ones.
        {"0.5\n0\n0\n-0.5\n", "Este archivo contiene valores inválidos."},
        {"", "Este archivo contiene valores inválidos."},
        {"0\n0\n0\n-0.5\n1\n2\n", "Este archivo contiene valores inválidos."},
        {"0.5\n0\n0\n0.5\n1\n2\n", "Este archivo contiene valores inválidos."},
        {"texto\ntexto\n0\n-0.5\n1\n2\n", "Este archivo contiene valores inválidos."},
        {"0.5\n0\n1e999\n-0.5\n1\n2\n", "Este archivo contiene valores inválidos."},
        {"0.5\n0.00001\n0\n-0.5\n1\n2\n",
         "Este archivo contiene parámetros de rotación.\nEs incompatible con los archivos .GEO"},
        {"0.5\n0\n-0.00001\n-0.5\n1\n2\n",
         "Este archivo contiene parámetros de rotación.\nEs incompatible con los archivos .GEO"},
    };
    // The same "foto.TFW" is rewritten for each case, and no case may leave a ".GEO" behind.
    for (const Caso& k : casos) {
        Escribe(i.carpeta + "foto.TFW", k.texto);
        i.g->EsperaMensaje(aviso + k.mensaje);
        CambioTFWaGEO(i.img, Titulo);
        EXPECT_FALSE(std::filesystem::exists(i.carpeta + "foto.GEO")) << k.texto;
    }
}

TEST(ConversionGeo, EscrituraFallidaConservaElArchivo) {
    Imagenes i;
    // A folder stands where the ".TFW" goes.
    i.img.Ruta = i.carpeta + "otra.jpg";
    Escribe(i.carpeta + "otra.jpg", "x");
    Escribe(i.carpeta + "otra.GEO", Geo1000);
    // A folder under the ".TFW" name makes creating the file fail, and the folder must be left
    // untouched.
    std::filesystem::create_directories(i.carpeta + "otra.TFW");
    i.g->EsperaMensaje("No se pudo crear: " + i.carpeta + "otra.TFW");
    CambioGEOaTFW(i.img, Titulo);
    EXPECT_TRUE(std::filesystem::is_directory(i.carpeta + "otra.TFW"));
    // A ".GEO" whose new text cannot be written stays as it was.
    std::filesystem::remove(i.carpeta + "otra.TFW");
    // Here the width comes out as 1000 pixels × 1e306, which exceeds the double range. So even
    // after Yes to overwriting, no text can be made, and the old ".GEO" must keep its bytes.
    Escribe(i.carpeta + "otra.TFW", "1e306\n0\n0\n-1e306\n1e306\n1e306\n");
    i.g->EsperaMensaje("Ya existe un archivo " + i.carpeta + "otra.GEO", vbYes)
        .EsperaMensaje("No se pudo crear: " + i.carpeta + "otra.GEO");
    CambioTFWaGEO(i.img, Titulo);
    EXPECT_EQ(Lee(i.carpeta + "otra.GEO"), Geo1000);
}

TEST(ConversionGeo, EleccionDeImagenDentroDeLaCarpeta) {
    Imagenes i;
    std::filesystem::create_directories(i.c / "DatImag2");
    std::filesystem::create_directories(i.carpeta + "vuelo.2004");
    Escribe(i.c / "DatImag2/fuera.jpg", "x");
    Escribe(i.carpeta + "vuelo.2004/orto.JPG", "x");
    Escribe(i.carpeta + "foto.png", "x");
    std::filesystem::create_symlink(i.c / "DatImag2/fuera.jpg", i.carpeta + "enlace.jpg");
    const std::string carpetaMensaje = "El Dato de Instalación Subdirectorio para Archivos de Imágenes\nes: " +
                                       i.carpeta + "\nEl archivo buscado tiene que estar detrás de ese subdirectorio.";
    // The scripted answers are used in order: outside file, link, wrong extension, then an
    // accepted file. That file is in a subfolder whose name contains a dot and has an upper-case
    // ".JPG".
    i.g->EsperaAbrir(i.c / "DatImag2/fuera.jpg")
        .EsperaMensaje(carpetaMensaje, vbRetry)
        .EsperaAbrir(i.carpeta + "enlace.jpg")
        .EsperaMensaje(carpetaMensaje, vbRetry)
        .EsperaAbrir(i.carpeta + "foto.png")
        .EsperaMensaje("Extensión del nombre de archivo no válida", vbRetry)
        .EsperaAbrir(i.carpeta + "vuelo.2004/orto.JPG");
    bool cancelado = true;
    // The accepted image is returned relative to the image folder.
    EXPECT_EQ(SeleccionarImagen(i.carpeta, "", Titulo, cancelado), "vuelo.2004/orto.JPG");
    EXPECT_FALSE(cancelado);
    // Index 0 is the first folder message and index 2 the extension message; index 1 is the second
    // folder message.
    EXPECT_EQ(i.g->botonesMostrados[0], vbRetryCancel + vbCritical);
    EXPECT_EQ(i.g->botonesMostrados[2], vbRetryCancel + vbExclamation);
    // Cancel in a message, and in the dialog itself.
    i.g->EsperaAbrir(i.c / "DatImag2/fuera.jpg").EsperaMensaje(carpetaMensaje, vbCancel).EsperaAbrir("");
    EXPECT_EQ(SeleccionarImagen(i.carpeta, "foto.jpg", Titulo, cancelado), "");
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(SeleccionarImagen(i.carpeta, "foto.jpg", Titulo, cancelado), "");
    EXPECT_TRUE(cancelado);
}

TEST(ConversionGeo, UnaCabeceraERS) {
    Imagenes i;
    const std::string ers = i.c / "otra.carpeta/mosaico.ers";
    // The header sits outside the image folder, in a folder whose name contains a dot, and it is
    // still converted.
    std::filesystem::create_directories(i.c / "otra.carpeta");
    Escribe(ers, Header(" CoordinateSpace Begin\n  Rotation = 0:0:1.0\n CoordinateSpace End\n"));
    Escribe(i.c / "otra.carpeta/mosaico.GEO", "viejo");
    i.g->EsperaAbrir(ers)
        .EsperaMensaje("Este archivo contiene parámetros de rotación:\nRotation = 0:0:1.0\n")
        .EsperaMensaje("Ya existe un archivo " + i.c / "otra.carpeta/mosaico.GEO", vbNo);
    CambioERSaGEO(i.carpeta, Titulo, "Quimbrel");
    EXPECT_EQ(Lee(i.c / "otra.carpeta/mosaico.GEO"), "viejo");
    // A short expected text is enough here, since the full texts were already checked in the first
    // round.
    i.g->EsperaAbrir(ers)
        .EsperaMensaje("rotación")
        .EsperaMensaje("Ya existe", vbYes)
        .EsperaMensaje(ers + "\n\nXdimension (Resolución X) : 0.5\nYdimension (Resolución Y) : 0.25\n"
                             "NrOfCellsPerLine (Pixeles X) : 4000\nNrOfLines (Pixeles Y) : 3000\n"
                             "Eastings (XMin) : 1000\nNorthings (YMax) : 5000\n\nXMax (Calculado) : 3000\n"
                             "YMin (Calculado) : 4250\n\nOk: Nuevo Archivo.GEO:\n" +
                       i.c / "otra.carpeta/mosaico.GEO");
    CambioERSaGEO(i.carpeta, Titulo, "Quimbrel");
    EXPECT_EQ(Lee(i.c / "otra.carpeta/mosaico.GEO"), "1000.00000,4250.00000\r\n3000.00000,5000.00000\r\n");
    // A refused header, and a cancelled dialog.
    Escribe(ers, "DatasetHeader Begin\nDatasetHeader End\n");
    i.g->EsperaAbrir(ers)
        .EsperaMensaje("Archivo con datos para georreferenciación automática:\n" + ers +
                       "\nNo se encontró el valor Xdimension. (Resolución X).\nImposible el cambio a .GEO\n")
        .EsperaAbrir("");
    CambioERSaGEO(i.carpeta, Titulo, "Quimbrel");
    // The single-header command keeps the ".GEO" of a header it refuses.
    EXPECT_EQ(Lee(i.c / "otra.carpeta/mosaico.GEO"), "1000.00000,4250.00000\r\n3000.00000,5000.00000\r\n");
    CambioERSaGEO(i.carpeta, Titulo, "Quimbrel");
    // The chooser is logged as well, as its caption followed by "<abrir>".
    EXPECT_EQ(i.g->mostrados[0], "Seleccione el archivo .ERS|<abrir>");
}

TEST(ConversionGeo, UnaCarpetaDeCabecerasERS) {
    Imagenes i;
    const std::string d = i.c / "ers";
    // A folder named like a header must be skipped; it never appears in the report.
    std::filesystem::create_directories(d + "/sub.ers");
    Escribe(d + "/a.ers", Header());
    Escribe(d + "/b.ERS", "DatasetHeader Begin\nDatasetHeader End\n");
    Escribe(d + "/b.GEO", "viejo");
    Escribe(d + "/c.ers", Header());
    Escribe(d + "/c.geo", "viejo");
    Escribe(d + "/e.ers", "DatasetHeader Begin\nDatasetHeader End\n");
    // Headers are reported in name order a, b, c, e. Every outcome goes into a single message
    // instead of one per file.
    i.g->EsperaMensaje("A continuación seleccione uno de los archivos .ERS de", vbOK)
        .EsperaAbrir(d + "/a.ers")
        .EsperaMensaje("Cambio Carpeta ERS a GEO.\nCarpeta: " + d + "\n\n>>> a.ers\nOk.\n\n>>> b.ERS\n"
                       "Archivo con datos para georreferenciación automática:\n" + d +
                       "/b.ERS\nNo se encontró el valor Xdimension. (Resolución X).\nImposible el cambio a .GEO\n"
                       "Se borró el archivo .GEO anterior: " + d + "/b.GEO\n"
                       "\n>>> c.ers\nOk.\n\n>>> e.ers\n"
                       "Archivo con datos para georreferenciación automática:\n" + d +
                       "/e.ers\nNo se encontró el valor Xdimension. (Resolución X).\nImposible el cambio a .GEO\n");
    CambioCarpetaERSaGEO(i.carpeta, Titulo, "Quimbrel");
    const std::string nuevo = "1000.00000,4250.00000\r\n3000.00000,5000.00000\r\n";
    EXPECT_EQ(Lee(d + "/a.GEO"), nuevo);
    // An existing lower-case ".geo" is overwritten under its own name.
    EXPECT_EQ(Lee(d + "/c.geo"), nuevo);
    // A refused header loses the ".GEO" it had, which no longer matches it;
    // one without a ".GEO" is only reported.
    EXPECT_FALSE(std::filesystem::exists(d + "/b.GEO"));
    EXPECT_FALSE(std::filesystem::exists(d + "/e.GEO"));
    // The folder report is shown under its own 24-character caption, not under Titulo; the 25
    // characters include the "|".
    EXPECT_EQ(i.g->mostrados.back().substr(0, 25), "Cambio Carpeta ERS a GEO|");
    // Cancel at the notice; a folder without headers.
    i.g->EsperaMensaje("(Si ya existe el archivo .GEO, lo sustituirá).", vbCancel);
    CambioCarpetaERSaGEO(i.carpeta, Titulo, "Quimbrel");
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    // A file that is not a header is ignored by the folder command.
    Escribe(d + "/x.txt", "");
    // A header without its values (an empty file is no header to choose).
    Escribe(d + "/solo.ers", "DatasetHeader Begin\n");
    i.g->EsperaMensaje("A continuación", vbOK).EsperaAbrir(d + "/solo.ers").EsperaMensaje(
        "Cambio Carpeta ERS a GEO.\nCarpeta: " + d + "\n\n>>> solo.ers\n");
    CambioCarpetaERSaGEO(i.carpeta, Titulo, "Quimbrel");
}

// A file of another kind named ".ers" is told at the chooser, before
// anything is read of it, in both commands.
TEST(ConversionGeo, CabeceraDeOtraClaseSeDiceAlElegirla) {
    Imagenes i;
    const std::string otra = i.c / "plano.ers";
    // The bytes of a DXF drawing are saved under a ".ers" name.
    Escribe(otra, Lee(DatosPrueba("dxf/r12.dxf")));
    const std::string buena = i.c / "mosaico.ers";
    Escribe(buena, Header());
    const std::string aviso = "El archivo " + otra + " no es un archivo de cabecera ER Mapper (.ers).";
    i.g->EsperaAbrir(otra).EsperaMensaje(aviso, vbCancel);
    CambioERSaGEO(i.carpeta, Titulo, "Quimbrel");
    EXPECT_FALSE(std::filesystem::exists(i.c / "plano.GEO"));
    // Retry opens the chooser again, and the header chosen next converts normally.
    i.g->EsperaAbrir(otra).EsperaMensaje(aviso, vbRetry).EsperaAbrir(buena).EsperaMensaje("Ok: Nuevo Archivo.GEO");
    CambioERSaGEO(i.carpeta, Titulo, "Quimbrel");
    EXPECT_EQ(Lee(i.c / "mosaico.GEO"), "1000.00000,4250.00000\r\n3000.00000,5000.00000\r\n");
    i.g->EsperaMensaje("A continuación", vbOK).EsperaAbrir(otra).EsperaMensaje(aviso, vbCancel);
    CambioCarpetaERSaGEO(i.carpeta, Titulo, "Quimbrel");
    EXPECT_FALSE(std::filesystem::exists(i.c / "plano.GEO"));
    // The warning is the last thing shown, so the folder command stops there without a report.
    EXPECT_EQ(i.g->mostrados.back(), Titulo + "|" + aviso);
}

// GDAL makes a JPEG with its world file and ER Mapper rasters; the ".GEO"
// files made from them hold the corners gdalinfo gives, and a ".TFW" made
// from a ".GEO" places the picture where GDAL reads it.
TEST(ConversionGeo, EsquinasComoLasLeeGDAL) {
    Imagenes i;
    const std::string jpg = i.carpeta + "gdal.jpg";
    // The script must print nothing, or the raster is treated as not made.
    ASSERT_EQ(Python("jpeg '" + jpg + "' 64 48 431250.5 4581200.25 0.125"), "");
    const ImagenConversion img{jpg, 64, 48};
    i.g->EsperaMensaje("Ok: Nuevo Archivo.GEO: " + i.carpeta + "gdal.GEO");
    CambioTFWaGEO(img, Titulo);
    const ExtensionGeo gdal = EsquinasGDAL(jpg);
    const ExtensionGeo geo = LeeGeo(i.carpeta + "gdal.GEO");
    EXPECT_NEAR(geo.XMin, gdal.XMin, 1e-5);
    EXPECT_NEAR(geo.YMin, gdal.YMin, 1e-5);
    EXPECT_NEAR(geo.XMax, gdal.XMax, 1e-5);
    EXPECT_NEAR(geo.YMax, gdal.YMax, 1e-5);
    // The ".TFW" made back from the ".GEO", as the picture's world file.
    i.g->EsperaMensaje("Ok: Nuevo Archivo.TFW:");
    CambioGEOaTFW(img, Titulo);
    // GDAL looks for ".jgw" next to a JPEG. rename replaces any file of that name, so GDAL's
    // second reading uses the world file made from the ".GEO".
    std::filesystem::rename(i.carpeta + "gdal.TFW", i.carpeta + "gdal.jgw");
    const ExtensionGeo vuelta = EsquinasGDAL(jpg);
    EXPECT_NEAR(vuelta.XMin, gdal.XMin, 1e-6);
    EXPECT_NEAR(vuelta.YMax, gdal.YMax, 1e-6);
    EXPECT_NEAR(vuelta.XMax, gdal.XMax, 1e-6);
    EXPECT_NEAR(vuelta.YMin, gdal.YMin, 1e-6);

    for (const char* epsg : {"", "25830"}) {
        const std::string ers = i.c / ("mosaico" + std::string(epsg) + ".ers");
        ASSERT_EQ(Python("ers '" + ers + "' 400 300 -1250.5 4200.75 0.25 " + epsg), "");
        EXPECT_EQ(Lee(ers).find("CoordinateSpace") != std::string::npos, *epsg != 0);
        std::string nombreGeo;
        // The converter returns its report text and fills in the name of the ".GEO" it wrote.
        EXPECT_EQ(ConvertirERSaGEO(ers, nombreGeo), "Ok.\n");
        const ExtensionGeo esperado = EsquinasGDAL(ers);
        const ExtensionGeo hecho = LeeGeo(nombreGeo);
        EXPECT_NEAR(hecho.XMin, esperado.XMin, 1e-5) << epsg;
        EXPECT_NEAR(hecho.YMin, esperado.YMin, 1e-5) << epsg;
        EXPECT_NEAR(hecho.XMax, esperado.XMax, 1e-5) << epsg;
        EXPECT_NEAR(hecho.YMax, esperado.YMax, 1e-5) << epsg;
    }
}

// The values of the single-header report in the user's regional number text;
// the file keeps "." and 5 decimals.
TEST(ConversionGeo, InformeDeCabeceraEnTextoRegional) {
    // Only the decimal separator differs, so any comma in the report comes from the regional
    // setting.
    struct SistemaComa : SistemaPrueba {
        std::string SeparadorDecimalRegional() const override { return ","; }
    } coma;
    Sistema* previo = &sistema();
    // The comma system is installed before the folder and messages are set up, so everything the
    // command shows uses it.
    InstalaSistema(&coma);
    Imagenes i;
    const std::string ers = i.c / "m.ers";
    Escribe(ers, Header());
    i.g->EsperaAbrir(ers).EsperaMensaje("Xdimension (Resolución X) : 0,5\nYdimension (Resolución Y) : 0,25\n"
                                        "NrOfCellsPerLine (Pixeles X) : 4000\n");
    CambioERSaGEO(i.carpeta, Titulo, "Quimbrel");
    // The previous system is restored before the file check. A failed EXPECT does not return, so
    // the restore always runs.
    InstalaSistema(previo);
    // The file keeps "." whatever the regional separator is.
    EXPECT_EQ(Lee(i.c / "m.GEO"), "1000.00000,4250.00000\r\n3000.00000,5000.00000\r\n");
}
