// Georeference files: the ".GEO" and ".TFW" texts, the world-file reader and
// its checks, the two conversions, the names beside an image and the ER
// Mapper header reader with its checks, texts and conversion.
#include "raster/Georreferencia.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/Pruebas.h"

namespace {

// Writes in binary mode so that "\r\n" and lone "\r" line ends reach the file exactly as given,
// which the world-file and header cases depend on.
void Escribe(const std::string& ruta, const std::string& texto) {
    std::ofstream(ruta, std::ios::binary) << texto;
}

// Reads the whole file as bytes; a file that cannot be opened yields an empty string, so a missing
// output compares unequal to any expected text.
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// A header with the given lines inside RasterInfo (and an optional
// CoordinateSpace block before it).
std::string Cabecera(const std::string& raster, const std::string& espacio = "") {
    // Builds a header with "\r\n" line ends and tab indents, with `espacio` placed between the
    // Version line and the RasterInfo block.
    return "DatasetHeader Begin\r\n\tVersion\t= \"6.0\"\r\n" + espacio + "\tRasterInfo Begin\r\n" + raster +
           "\tRasterInfo End\r\nDatasetHeader End\r\n";
}

// Describes 4000 cells by 3000 lines of 0.5 registered at (1000, 5000). The expected extent is X
// 1000 to 1000 + 4000·0.5 = 3000, and Y 5000 − 3000·0.5 = 3500 up to 5000.
const std::string Valores4000 =
    "\t\tNrOfLines\t= 3000\r\n\t\tNrOfCellsPerLine\t= 4000\r\n"
    "\t\tCellInfo Begin\r\n\t\t\tXdimension\t= 0.5\r\n\t\t\tYdimension\t= 0.5\r\n\t\tCellInfo End\r\n"
    "\t\tRegistrationCoord Begin\r\n\t\t\tEastings\t= 1000\r\n\t\t\tNorthings\t= 5000\r\n"
    "\t\tRegistrationCoord End\r\n";

}  // namespace

TEST(Georreferencia, ConversionesDeUnaImagenDe1000x500) {
    // Corners 1000..1500 by 2000..2250 over 1000×500 pixels give 0.5 per pixel in both axes. The
    // world file holds pixel centres, so 1000 + 0.25 = 1000.25 and 2250 − 0.25 = 2249.75, written
    // with 14 decimals and "\r\n".
    const ExtensionGeo geo{1000, 2000, 1500, 2250};
    const ArchivoMundo m = MundoDeGeo(geo, 1000, 500);
    EXPECT_EQ(TextoArchivoTFW(m),
              "0.50000000000000\r\n0.00000000000000\r\n0.00000000000000\r\n-0.50000000000000\r\n"
              "1000.25000000000000\r\n2249.75000000000000\r\n");
    EXPECT_EQ(CompruebaMundo(m), ValidezMundo::Valida);
    // Converting back from the world file must recover the original corners, printed with 5
    // decimals and "\r\n".
    EXPECT_EQ(TextoArchivoGeo(GeoDeMundo(m, 1000, 500)), "1000.00000,2000.00000\r\n1500.00000,2250.00000\r\n");
    // −0.000004 rounds to zero at 5 decimals and is expected without a minus sign.
    EXPECT_EQ(TextoArchivoGeo({-12.5, -0.000004, 3, 4}), "-12.50000,0.00000\r\n3.00000,4.00000\r\n");
}

TEST(Georreferencia, LecturaDeArchivosDeMundo) {
    CarpetaPrueba c;
    struct Caso {
        const char* nombre;
        std::string texto;
        bool leido;
        ArchivoMundo m;
    };
    // Six values in declaration order, with the pixel sizes first, the two rotation terms between
    // them and the top-left centre last.
    const ArchivoMundo ejemplo{0.5, 0, 0, -0.5, 1000.25, 2249.75};
    // Line ends may be "\r\n", "\r" or "\n", and lines after the sixth are ignored. A comma works
    // as a decimal point and surrounding spaces are allowed. Unparseable text such as "medio" and
    // "nan" reads as 0. Fewer than six lines, an overflowing number or an over-long line refuse
    // the file.
    const Caso casos[] = {
        {"crlf", "0.5\r\n0\r\n0\r\n-0.5\r\n1000.25\r\n2249.75\r\n", true, ejemplo},
        {"cr", "0.5\r0\r0\r-0.5\r1000.25\r2249.75", true, ejemplo},
        {"lf", "0.5\n0\n0\n-0.5\n1000.25\n2249.75\nresto\n", true, ejemplo},
        {"coma", " 0,5 \n0\n0\n-0,5\n1000,25\n2249,75\n", true, ejemplo},
        {"texto", "medio\nnan\n0\n-0.5\n1000.25\n2249.75\n", true, {0, 0, 0, -0.5, 1000.25, 2249.75}},
        {"tres", "0.5\n0\n0\n", false, {}},
        {"cinco", "0.5\n0\n0\n-0.5\n1000.25", false, {}},
        {"vacio", "", false, {}},
        {"enorme", "1e999\n0\n0\n-0.5\n1000.25\n2249.75\n", false, {}},
        {"largo", std::string(5000, ' ') + "0.5\n0\n0\n-0.5\n1\n2\n", false, {}},
    };
    for (const Caso& k : casos) {
        const std::string ruta = c / (std::string(k.nombre) + ".tfw");
        Escribe(ruta, k.texto);
        // Filled with 9 so that a value the reader fails to overwrite shows up as a mismatch.
        ArchivoMundo m{9, 9, 9, 9, 9, 9};
        EXPECT_EQ(LeeArchivoMundo(ruta, m), k.leido) << k.nombre;
        if (!k.leido) continue;
        EXPECT_DOUBLE_EQ(m.TamañoX, k.m.TamañoX) << k.nombre;
        EXPECT_DOUBLE_EQ(m.Giro1, k.m.Giro1) << k.nombre;
        EXPECT_DOUBLE_EQ(m.TamañoY, k.m.TamañoY) << k.nombre;
        EXPECT_DOUBLE_EQ(m.CentroX, k.m.CentroX) << k.nombre;
        EXPECT_DOUBLE_EQ(m.CentroY, k.m.CentroY) << k.nombre;
    }
    // One line of a gigabyte (a sparse file) is not read whole.
    const std::string grande = c / "grande.tfw";
    Escribe(grande, "0.5");
    // Growing the file to 2^30 bytes leaves one huge line of "0.5" followed by zeros. The reader
    // must refuse it without reading it whole.
    std::filesystem::resize_file(grande, std::uintmax_t{1} << 30);
    ArchivoMundo m;
    EXPECT_FALSE(LeeArchivoMundo(grande, m));
    EXPECT_FALSE(LeeArchivoMundo(c / "no.tfw", m));
    // A directory path is refused like a missing file.
    EXPECT_FALSE(LeeArchivoMundo(c.Ruta(), m));
}

TEST(Georreferencia, ComprobacionDeArchivosDeMundo) {
    struct Caso {
        ArchivoMundo m;
        ValidezMundo v;
    };
    // A zero X size or a positive Y size is invalid. Validity is judged before rotation, so a
    // negative X size with a rotation term is Invalida. Any nonzero rotation term, even 0.00001 in
    // either position, gives Rotacion.
    const Caso casos[] = {
        {{0.5, 0, 0, -0.5, 1, 2}, ValidezMundo::Valida},
        {{0, 0, 0, -0.5, 1, 2}, ValidezMundo::Invalida},
        {{0.5, 0, 0, 0.5, 1, 2}, ValidezMundo::Invalida},
        {{-0.5, 1, 0, -0.5, 1, 2}, ValidezMundo::Invalida},  // invalid before rotated
        {{0.5, 0.00001, 0, -0.5, 1, 2}, ValidezMundo::Rotacion},
        {{0.5, 0, -0.00001, -0.5, 1, 2}, ValidezMundo::Rotacion},
    };
    for (const Caso& k : casos) EXPECT_EQ(CompruebaMundo(k.m), k.v) << k.m.TamañoX << " " << k.m.Giro1;
}

TEST(Georreferencia, NombresJuntoALaImagen) {
    CarpetaPrueba c;
    // The directory name holds a dot so that the cuts below are shown to act on the file name
    // only.
    std::filesystem::create_directories(c / "vuelo.2004");
    NombresGeorreferencia n;
    // The ".GEO" name cuts at the file name's first dot (orto.2004.jpg → orto.GEO). The other
    // three names replace only the last extension, in upper case.
    ASSERT_TRUE(NombresDeImagen(c / "vuelo.2004/orto.2004.jpg", n));
    EXPECT_EQ(n.GEO, c / "vuelo.2004/orto.GEO");
    EXPECT_EQ(n.TFW, c / "vuelo.2004/orto.2004.TFW");
    EXPECT_EQ(n.JGW, c / "vuelo.2004/orto.2004.JGW");
    EXPECT_EQ(n.SDW, c / "vuelo.2004/orto.2004.SDW");
    // Existing files are found whatever the case of their names.
    Escribe(c / "vuelo.2004/orto.geo", "");
    Escribe(c / "vuelo.2004/orto.2004.jgw", "");
    // Called again after creating lower-case files, so the existing names must be returned in
    // place of the upper-case defaults.
    ASSERT_TRUE(NombresDeImagen(c / "vuelo.2004/orto.2004.jpg", n));
    EXPECT_EQ(n.GEO, c / "vuelo.2004/orto.geo");
    EXPECT_EQ(n.JGW, c / "vuelo.2004/orto.2004.jgw");
    // A doubled dot, a leading dot, a doubled slash and an empty path are all expected to be
    // refused.
    for (const std::string& mala : {c / "a..b.jpg", c / ".oculta.jpg", c.Ruta() + "//foto.jpg", std::string()})
        EXPECT_FALSE(NombresDeImagen(mala, n)) << mala;
}

TEST(Georreferencia, CabecerasERS) {
    struct Caso {
        const char* nombre;
        std::string texto;
        std::string fallo;
        ExtensionGeo e;
    };
    // The opening of the RegistrationCoord block plus its Eastings line. "este fuera" moves
    // Eastings above the block's Begin.
    const std::string cambio = "\t\tRegistrationCoord Begin\r\n\t\t\tEastings\t= 1000\r\n";
    // Replaces the first occurrence of `de` in Valores4000 and wraps the result in a header. `de`
    // must occur, since `find` returning npos makes `replace` throw.
    auto con = [&](const std::string& de, const std::string& a) {
        std::string t = Valores4000;
        t.replace(t.find(de), de.size(), a);
        return Cabecera(t);
    };
    // Keywords match in any case, and spaces around "=" are optional. Values count only inside
    // their own block (CellInfo, RegistrationCoord, RasterInfo within DatasetHeader). Zero sizes
    // and a single line or column are reported as missing. Eastings may be 0 or lack "=", then
    // reading as 0, so XMax = 0 + 2000 = 2000. A repeated key keeps its last value. Reading stops
    // at the first "DatasetHeader End". With 1e305, 1e305·4000 exceeds the largest double and is
    // reported as out of range.
    const Caso casos[] = {
        {"ejemplo", Cabecera(Valores4000), "", {1000, 3500, 3000, 5000}},
        {"minusculas",
         "datasetheader begin\n rasterinfo begin\n nroflines=3000\n nrofcellsperline =  4000\n cellinfo begin\n"
         " xdimension=\t0,5\n ydimension =0.5\n cellinfo end\n registrationcoord begin\n eastings = 1000\n"
         " northings=5000\n registrationcoord end\n rasterinfo end\n datasetheader end\n",
         "", {1000, 3500, 3000, 5000}},
        {"sin cabecera", Valores4000, "No se encontró el valor Xdimension. (Resolución X).", {}},
        {"x fuera de celda", con("\t\t\tXdimension\t= 0.5\r\n", "") + "Xdimension = 0.5\r\n",
         "No se encontró el valor Xdimension. (Resolución X).", {}},
        {"x fuera de celda 2", con("\t\tCellInfo Begin\r\n\t\t\tXdimension\t= 0.5\r\n", "\t\tXdimension = 0.5\r\n\t\tCellInfo Begin\r\n"),
         "No se encontró el valor Xdimension. (Resolución X).", {}},
        {"y cero", con("Ydimension\t= 0.5", "Ydimension\t= 0"), "No se encontró el valor Ydimension. (Resolución Y).", {}},
        {"una fila", con("NrOfLines\t= 3000", "NrOfLines\t= 1"), "No se encontró el valor NrOfLines. (Pixeles Y).", {}},
        {"una columna", con("NrOfCellsPerLine\t= 4000", "NrOfCellsPerLine\t= 1"),
         "No se encontró el valor NrOfCellsPerLine. (Pixeles X).", {}},
        {"este fuera", con(cambio, "\t\t\tEastings\t= 1000\r\n\t\tRegistrationCoord Begin\r\n"),
         "No se encontró el valor Eastings. (XMin).", {}},
        {"sin norte", con("\t\t\tNorthings\t= 5000\r\n", ""), "No se encontró el valor Northings. (YMax).", {}},
        {"este cero", con("Eastings\t= 1000", "Eastings\t= 0"), "", {0, 3500, 2000, 5000}},
        {"este sin igual", con("Eastings\t= 1000", "Eastings"), "", {0, 3500, 2000, 5000}},
        {"enorme", con("Xdimension\t= 0.5", "Xdimension\t= 1e999"), "No se encontró el valor Xdimension. (Resolución X).", {}},
        {"desborda", con("Xdimension\t= 0.5", "Xdimension\t= 1e305"), "Valores fuera de rango.", {}},
        {"despues del final", Cabecera(Valores4000) + "Xdimension = 7\n", "", {1000, 3500, 3000, 5000}},
        {"final antes", "DatasetHeader Begin\nDatasetHeader End\n" + Cabecera(Valores4000),
         "No se encontró el valor Xdimension. (Resolución X).", {}},
        {"repetido", con("\t\t\tEastings\t= 1000\r\n", "\t\t\tEastings\t= 7\r\n\t\t\tEastings\t= 1000\r\n"), "",
         {1000, 3500, 3000, 5000}},
    };
    CarpetaPrueba c;
    for (const Caso& k : casos) {
        const std::string ruta = c / "c.ers";
        Escribe(ruta, k.texto);
        ExtensionGeo e;
        // The check returns an empty string on success and a message otherwise. The extent is only
        // compared when it succeeds.
        EXPECT_EQ(CompruebaCabeceraERS(LeeCabeceraERS(ruta), e), k.fallo) << k.nombre;
        if (!k.fallo.empty()) continue;
        EXPECT_DOUBLE_EQ(e.XMin, k.e.XMin) << k.nombre;
        EXPECT_DOUBLE_EQ(e.YMin, k.e.YMin) << k.nombre;
        EXPECT_DOUBLE_EQ(e.XMax, k.e.XMax) << k.nombre;
        EXPECT_DOUBLE_EQ(e.YMax, k.e.YMax) << k.nombre;
    }
    ExtensionGeo e;
    // A missing file gives the same report as a header with nothing in it, starting with
    // Xdimension.
    EXPECT_EQ(CompruebaCabeceraERS(LeeCabeceraERS(c / "no.ers"), e), "No se encontró el valor Xdimension. (Resolución X).");
}

TEST(Georreferencia, RotacionERS) {
    CarpetaPrueba c;
    struct Caso {
        std::string espacio;
        bool aviso;
    };
    // Only a nonzero Rotation inside a CoordinateSpace block triggers the warning. Either way the
    // ".GEO" is written, and the warning quotes the Rotation line as found.
    const Caso casos[] = {
        {"", false},
        {"\tCoordinateSpace Begin\n\t\tRotation\t= 0:0:0.0\n\tCoordinateSpace End\n", false},
        {"\tCoordinateSpace Begin\n\t\tRotation\t= 0:0:1.0\n\tCoordinateSpace End\n", true},
        // A rotation outside its block is not read.
        {"\tRotation\t= 0:0:1.0\n", false},
    };
    for (const Caso& k : casos) {
        Escribe(c / "r.ers", Cabecera(Valores4000, k.espacio));
        std::string geo;
        const std::string informe = ConvertirERSaGEO(c / "r.ers", geo);
        // With no ".GEO" present, the output name is built in upper case beside the header.
        EXPECT_EQ(geo, c / "r.GEO");
        EXPECT_EQ(Lee(geo), "1000.00000,3500.00000\r\n3000.00000,5000.00000\r\n");
        if (k.aviso)
            EXPECT_EQ(informe, "Archivo con datos para georreferenciación automática:\n" + c / "r.ers" +
                                   "\nEste archivo contiene parámetros de rotación:\nRotation\t= 0:0:1.0\n"
                                   "Se genera el archivo .GEO, pero probablemente no será válido.\nOk.\n");
        else
            EXPECT_EQ(informe, "Ok.\n") << k.espacio;
    }
}

TEST(Georreferencia, ConversionDeUnaCabeceraSinPreguntas) {
    CarpetaPrueba c;
    std::string geo;
    // When the header cannot be opened, the output path is left empty and nothing is written.
    EXPECT_EQ(ConvertirERSaGEO(c / "no.ers", geo), "No se pudo abrir " + c / "no.ers" + "\n");
    EXPECT_EQ(geo, "");
    // A refused header leaves the existing ".GEO" as it was.
    Escribe(c / "mala.ers", "DatasetHeader Begin\nDatasetHeader End\n");
    Escribe(c / "mala.geo", "viejo");
    EXPECT_EQ(ConvertirERSaGEO(c / "mala.ers", geo),
              "Archivo con datos para georreferenciación automática:\n" + c / "mala.ers" +
                  "\nNo se encontró el valor Xdimension. (Resolución X).\nImposible el cambio a .GEO\n");
    EXPECT_EQ(Lee(c / "mala.geo"), "viejo");
    // The name is cut at the file name's first dot; an existing one keeps its case.
    Escribe(c / "hoja.2004.ers", Cabecera(Valores4000));
    Escribe(c / "hoja.geo", "viejo");
    EXPECT_EQ(ConvertirERSaGEO(c / "hoja.2004.ers", geo), "Ok.\n");
    EXPECT_EQ(geo, c / "hoja.geo");
    EXPECT_EQ(Lee(c / "hoja.geo"), "1000.00000,3500.00000\r\n3000.00000,5000.00000\r\n");
    // A ".GEO" that cannot be written is reported; nothing else changes.
    std::filesystem::create_directories(c / "carpeta.GEO");
    Escribe(c / "carpeta.ers", Cabecera(Valores4000));
    EXPECT_EQ(ConvertirERSaGEO(c / "carpeta.ers", geo), "No se pudo crear: " + c / "carpeta.GEO" + "\n");
    EXPECT_TRUE(std::filesystem::is_directory(c / "carpeta.GEO"));
    // A path whose name the ".GEO" cannot be made from.
    Escribe(c / "a..ers", Cabecera(Valores4000));
    // Only the closing failure line of the report is checked here.
    EXPECT_NE(ConvertirERSaGEO(c / "a..ers", geo).find("Imposible el cambio a .GEO"), std::string::npos);
}

// A header is known by its first line that is not blank; files of other
// kinds named ".ers", and headers cut before their signature, are not.
TEST(Georreferencia, IdentificacionDeCabecerasERS) {
    // Each case is written under a ".ers" name, so identification rests on content alone.
    CarpetaPrueba c;
    const std::string real = DatosPrueba("raster/mosaico.ers");
    // Samples of other formats are read as bytes and reused as the contents of ".ers" files.
    const std::string dxf = Lee(DatosPrueba("dxf/r12.dxf"));
    const std::string lir = Lee(DatosPrueba("idref/dos.lir"));
    const struct {
        const char* nombre;
        std::string bytes;
        bool es;
    } casos[] = {
        {"vacio", "", false},
        {"blancos", " \t\r\n\r\n", false},
        {"dxf", dxf, false},
        {"lir", lir, false},
        {"geo", "1000.00000,2000.00000\r\n1500.00000,2250.00000\r\n", false},
        {"corte en la firma", "DatasetHeader Beg", false},
        {"firma tras otra linea", "Version = 6.0\nDatasetHeader Begin\n", false},
        {"solo la firma", "DatasetHeader Begin", true},
        {"cortada tras la firma", "DatasetHeader Begin\r\n\tVersion\t= \"6.", true},
        {"sangrada tras lineas en blanco", "\r\n  \r\n\tdatasetheader BEGIN\r\n", true},
        {"completa", Cabecera(Valores4000), true},
    };
    for (const auto& k : casos) {
        const std::string ruta = c / (std::string(k.nombre) + ".ers");
        Escribe(ruta, k.bytes);
        // A cut inside the signature fails, and so does a signature after a non-blank line.
        // Leading blank lines, indentation and any letter case are accepted, as is a file cut
        // right after the signature.
        EXPECT_EQ(IdentificaERS(ruta), k.es) << k.nombre;
    }
    EXPECT_TRUE(IdentificaERS(real));
    EXPECT_FALSE(IdentificaERS(c / "no_existe.ers"));
    std::filesystem::create_directories(c / "carpeta.ers");
    // Missing files and directories named ".ers" are not identified.
    EXPECT_FALSE(IdentificaERS(c / "carpeta.ers"));
}
