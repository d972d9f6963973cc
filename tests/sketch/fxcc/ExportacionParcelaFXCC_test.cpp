// A parcel written into an exchange folder: the names of its folder and
// files, the photographs, the expediente lines, the floor-plan DXF read back
// by ezdxf and GDAL, the failures reported; and the floor listing's records.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <fstream>
#include <set>
#include <sstream>

#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "platform/Sistema.h"
#include "sketch/defCroquis.h"
#include "sketch/fxcc/ExportacionParcelaFXCC.h"
#include "tests/sketch/AccesoParcela.h"
#include "tests/sketch/ParcelaPrueba.h"
#include "tests/sketch/PlantasDibujadas.h"

using A = AccesoParcela;
using parcela_prueba::Lineas;
using parcela_prueba::Local;
using parcela_prueba::PlantaDibujada;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes, with no newline translation. A path that cannot be opened gives
// an empty string, because the stream's buffer then yields nothing.
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Makes the parent folders first, so photographs can be placed under subfolders such as F/ and P/
// of the photographs root. Any existing file is overwritten.
void Escribe(const std::string& ruta, const std::string& texto) {
    fs::create_directories(fs::path(ruta).parent_path());
    std::ofstream(ruta, std::ios::binary) << texto;
}

// Builds one street slot of the general data. The tests pass code 0, code 99999 and a negative
// code to reach different branches of the writers.
DatVia Calle(std::int32_t via, const std::string& tipo, const std::string& nombre, std::int16_t policia,
             const std::string& letra) {
    DatVia v;
    v.Via = via;
    v.TipoVia = tipo;
    v.NombreVia = nombre;
    v.Policia = policia;
    v.Duplicado = letra;
    return v;
}

// A parcel of the reference with a General floor and two significant ones,
// its general data filled, an exchange folder and a photographs root.
struct ParcelaExportada : parcela_prueba::ParcelaAbierta {
    // With plantas false the parcel has no floors, so a test can draw its own or check the "No hay
    // plantas" refusal. Both folders exist before any export, which is why FallosQueSeDicen can
    // expect an existing but empty destination.
    explicit ParcelaExportada(std::int16_t normas = 15, const std::string& referencia = "1234567AB1234C",
                              bool plantas = true)
        : ParcelaAbierta(normas, referencia) {
        destino = raiz / "FXCC/";
        fotos = raiz / "Fotos/";
        fs::create_directories(destino);
        fs::create_directories(fotos);
        DatGenPAR& g = A::General(p);
        g.CodDel = 28;
        g.CodMun = 79;
        g.EscalaCaptura = 500;
        // Comes out in the expediente as "05/03/19" unless the options supply their own date.
        g.FechaExpediente = DiasDesdeFecha(2019, 3, 5);
        // The surfaces are rounded to whole units: 120.4 gives 0000120, 200.5 gives 0000200 and
        // 200.6 gives 0000201, as LineasDelExpediente checks.
        g.SpfParcela = 120.4;
        g.SpfSobre = 200.5;
        g.SpfBajo = 0;
        g.SpfConstruida = 200.6;
        // Slot 0 is the parcel's own street; slots 1 to 3 give the DR, IZ and FD lines. Slot 1 is
        // empty and writes "00000" and an empty line. Slot 2's code 99999 writes "00000" but keeps
        // the name. Slot 3's name is cut to 25 characters.
        g.Vias[0] = Calle(345, "cl", "mayor", 12, "b");
        g.Vias[1] = Calle(0, "", "", 0, "");
        g.Vias[2] = Calle(99999, "", "camino viejo", 0, "");
        g.Vias[3] = Calle(346, "AV", "DE LA CONSTITUCION ESPANOLA", 1234, "");
        g.RefExpediente = "EXP-19";
        g.AñoExpediente = 2019;
        g.EntColaboradora = 7;
        if (!plantas) return;
        // Four floors are drawn, but only 00 and 01 appear in the expediente's floor lines. The
        // last argument 3 of floor 01 reappears as "03" in its expediente and listing records,
        // where the other floors carry 01. The label "_C" is written as ".C".
        PlantaDibujada(*this, "GN", {{0, 0, 20, 10}}, {{.rotulo = "II", .x = 5, .y = 5}});
        PlantaDibujada(*this, "00", {{0, 0, 10, 10}}, {{.rotulo = "V", .x = 5, .y = 5}});
        PlantaDibujada(*this, "SU", {{0, 0, 10, 10}}, {{.rotulo = "V", .x = 5, .y = 5}});
        PlantaDibujada(*this, "01", {{0, 0, 10, 10}}, {{.rotulo = "_C", .x = 5, .y = 5}}, true, 3);
    }
    // Modes 0 and 7 write the delegation line as 281 and the name as MADRID CAPITAL. The other
    // modes write 28 and MADRID.
    OpcionesExportacionFXCC Opciones(std::int16_t modo = Carpeta0, std::int16_t nombres = 1) const {
        OpcionesExportacionFXCC o;
        o.Destino = destino;
        o.RaizFotos = fotos;
        o.ModoCarpeta = modo;
        o.NombreFotos = nombres;
        o.Municipio = {79, 28, 1, "Madrid", "Madrid", "Madrid capital"};
        return o;
    }
    // Both paths end in a slash, so the tests build file paths by plain string concatenation.
    std::string destino, fotos;
};

// The .ASC bytes are converted from the ANSI code page before splitting, so accented text compares
// equal to the UTF-8 literals.
std::vector<std::string> LineasASC(const std::string& ruta) { return Lineas(AnsiAUtf8(Lee(ruta))); }

}  // namespace

TEST(ExportarFXCC, NombresDeCarpetasYArchivos) {
    const struct {
        std::int16_t normas;
        std::string referencia;
        std::int16_t modo;
        std::string carpeta, base, linea10, linea11;
    } casos[] = {
        {15, "1234567AB1234C", 0, "AB1234C/1234567/", "1234567", "1234567", "AB1234C"},
        {15, "1234567AB1234C", 1, "1234567AB1234C/", "1234567AB1234C", "1234567", "AB1234C"},
        {15, "1234567AB1234C", 2, "AB1234C/1234567/", "1234567AB1234C", "1234567", "AB1234C"},
        {15, "1234567AB1234C", 7, "AB1234C/1234567/", "1234567", "1234567", "AB1234C"},
        {240, "A0000000100123", 0, "28079A001/00123/", "00100123", "00123", "28079A001"},
        {240, "A0000000100123", 1, "28079A00100123/", "28079A00100123", "28079A0", "0100123"},
        {240, "A0000000100123", 2, "28079A001/00123/", "28079A00100123", "00123", "28079A001"},
    };
    for (const auto& c : casos) {
        ParcelaExportada t(c.normas, c.referencia, false);
        PlantaDibujada(t, "GN", {{0, 0, 20, 10}}, {{.rotulo = "II", .x = 5, .y = 5}});
        // Only GN is drawn and no photographs are listed, so the log is one warning plus the
        // floor's line. Every log line ends in CRLF.
        EXPECT_EQ(ExportarFXCC(t.p, t.Opciones(c.modo)), "ATN: No se encontraron fotos.\r\n      Planta GN\r\n")
            << c.referencia << " " << c.modo;
        const std::string p = t.destino + c.carpeta + c.base;
        ASSERT_TRUE(fs::is_regular_file(p + ".DXF")) << p;
        const auto l = LineasASC(p + ".ASC");
        ASSERT_GE(l.size(), 27u);
        // The expediente is written in full whatever the mode, so at least 27 lines are expected.
        EXPECT_EQ(l[0], c.modo == 0 || c.modo == 7 ? "281" : "28");
        EXPECT_EQ(l[1], c.modo == 0 || c.modo == 7 ? "MADRID CAPITAL" : "MADRID");
        EXPECT_EQ(l[9], c.linea10);
        EXPECT_EQ(l[10], c.linea11);
        // Only the parcel's folder (and its parent) was made.
        std::size_t n = 0;
        // Mode 1 leaves the folder plus its .ASC and .DXF, which makes 3 entries. The two-level
        // modes add the outer folder, which makes 4.
        for (auto i = fs::recursive_directory_iterator(t.destino); i != fs::recursive_directory_iterator(); ++i) ++n;
        EXPECT_EQ(n, c.modo == 1 ? 3u : 4u) << c.referencia << " " << c.modo;
    }
}

TEST(ExportarFXCC, LineasDelExpediente) {
    ParcelaExportada t;
    t.p.CargaCentroides();
    // With the default options the floors' use lines (V and .C with 0000100) do not come from the
    // DatPLT use tables. The second export below switches to those tables.
    const std::string log = ExportarFXCC(t.p, t.Opciones(Carpeta0));
    const std::string asc = t.destino + "AB1234C/1234567/1234567.ASC";
    const std::vector<std::string> esperadas = {
        "281", "MADRID CAPITAL", "079", "MADRID",
        "00345", "CL", "MAYOR", "0012", "B",
        "1234567", "AB1234C",
        "DR", "00000", "",
        "IZ", "00000", "  CAMINO VIEJO             0000 ",
        "FD", "00346", "AVDE LA CONSTITUCION ESPANO1234 ",
        "0500", "05/03/19", "0000120", "0000200", "0000000", "0000201",
        "02",
        "01", "PLANTA 00", "01", "V", "0000100",
        "03", "PLANTA 01", "01", ".C", "0000100",
        "EXPEDIENTE", "2019", "EXP-19", "007",
    };
    EXPECT_EQ(LineasASC(asc), esperadas) << log;
    // Each street line is a fixed 32 characters: a 2-character type, a 25-character name, a
    // 4-digit number and a 1-character letter.
    EXPECT_EQ(esperadas[16].size(), 32u);
    EXPECT_EQ(esperadas[19].size(), 32u);
    // The independent reader sees the same fields.
    int codigo = 0;
    // The path is quoted for the tool's command line.
    const std::string volcado = parcela_prueba::EjecutaHerramienta("fxcc.py", "dump '" + asc + "'", codigo);
    ASSERT_EQ(codigo, 0) << volcado;
    EXPECT_EQ(parcela_prueba::CampoVolcado(volcado, "NumPlantas"), "02");
    EXPECT_EQ(parcela_prueba::CampoVolcado(volcado, "PS2.Nombre"), "PLANTA 01");
    EXPECT_EQ(parcela_prueba::CampoVolcado(volcado, "RefExpediente"), "EXP-19");

    // The given date, uses from the floors' tables (capital letters only),
    // no case reference, one-folder layout.
    DatPLT& p00 = A::Planta(t.p, "00");
    // '1' is not a capital letter and is dropped, so the count is 02. The surfaces round: 80.5
    // becomes 0000080 and 19.4 becomes 0000019.
    p00.NumUsos = 3;
    p00.IdUso[0] = 'V', p00.SpfUso[0] = 80.5;
    p00.IdUso[1] = '1', p00.SpfUso[1] = 5;
    p00.IdUso[2] = 'C', p00.SpfUso[2] = 19.4;
    // A floor with no uses writes only its count, "00", with no use lines.
    A::Planta(t.p, "01").NumUsos = 0;
    // An all-blank reference drops the whole EXPEDIENTE block, so the second file ends at floor
    // 01's "00".
    A::General(t.p).RefExpediente = "             ";
    OpcionesExportacionFXCC o = t.Opciones(Carpeta1);
    o.UsarFecha = true;
    o.Fecha = DiasDesdeFecha(2024, 12, 31);
    o.UsosDeTabla = true;
    ExportarFXCC(t.p, o);
    const auto l = LineasASC(t.destino + "1234567AB1234C/1234567AB1234C.ASC");
    EXPECT_EQ(std::vector<std::string>(l.begin() + 21, l.end()),
              (std::vector<std::string>{"31/12/24", "0000120", "0000200", "0000000", "0000201", "02", "01",
                                        "PLANTA 00", "02", "V", "0000080", "C", "0000019", "03", "PLANTA 01", "00"}));
}

TEST(ExportarFXCC, PlantasEnElDibujo) {
    ParcelaExportada t;
    OpcionesExportacionFXCC o = t.Opciones(Carpeta1);
    const std::string log = ExportarFXCC(t.p, o);
    // SU is drawn but is neither logged nor given layers, even though it is in the parcel.
    EXPECT_EQ(Lineas(log), (std::vector<std::string>{"ATN: No se encontraron fotos.", "      Planta GN",
                                                     "      Planta 00", "      Planta 01"}));
    const std::string dxf = t.destino + "1234567AB1234C/1234567AB1234C.DXF";
    const std::string texto = Lee(dxf);
    // The DXF has no header section: it opens straight on ENTITIES and uses CRLF line ends
    // throughout.
    const std::string cabeza = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n", cola = "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    EXPECT_EQ(texto.substr(0, cabeza.size()), cabeza);
    EXPECT_EQ(texto.substr(texto.size() - cola.size()), cola);
    int codigo = 0;
    const std::string salida = parcela_prueba::EjecutaHerramienta("dxf_fxcc.py", "'" + dxf + "'", codigo);
    ASSERT_EQ(codigo, 0) << salida;
    EXPECT_EQ(salida.substr(0, salida.find('\n')), "errores=0 arreglos=0");
    // GN's layers take the PG prefix, floor 00 takes PS1 and floor 01 takes PS2, with one entity
    // on each.
    EXPECT_NE(salida.find("\ncapas PG-AA=1 PG-AS=1 PG-LI=1 PS1-AS=1 PS1-AU=1 PS1-LI=1 PS2-AS=1 PS2-AU=1 PS2-LI=1\n"),
              std::string::npos)
        << salida;
    EXPECT_NE(salida.find("TEXT|PS2-AU|.C|"), std::string::npos) << salida;
}

// Naming 0 keeps the source names. Naming 1 names the first parcel photograph by the reference,
// the next ones with _FOTO_<n>, and the floor photograph with the reference plus "01". Naming 2
// uses _<n> instead. The extension's case is kept as written.
TEST(ExportarFXCC, Fotografias) {
    const struct {
        std::int16_t nombres;
        std::vector<std::string> esperadas;
    } casos[] = {
        {0, {"a.JPG", "b.jpeg", "p.JPG", "1234567.ASC", "1234567.DXF"}},
        {1, {"1234567AB1234C.JPG", "1234567AB1234C_FOTO_1.jpeg", "1234567AB1234C01.JPG", "1234567.ASC",
             "1234567.DXF"}},
        {2, {"1234567AB1234C.JPG", "1234567AB1234C_1.jpeg", "1234567AB1234C01.JPG", "1234567.ASC", "1234567.DXF"}},
    };
    for (const auto& c : casos) {
        ParcelaExportada t;
        Escribe(t.fotos + "F/a.JPG", "uno");
        Escribe(t.fotos + "b.jpeg", "dos");
        Escribe(t.fotos + "P/p.JPG", "planta");
        DatGenPAR& g = A::General(t.p);
        // The third entry does not exist; it is reported by its position, 3, with the root
        // prepended.
        g.Fotos = {"F/a.JPG", "b.jpeg", "F/no.JPG"};
        DatPLT& f = A::Planta(t.p, "01");
        // A floor photograph's path is FotoA followed by FotoB.
        f.FotoA = "P/p";
        f.FotoB = ".JPG";
        // This path leaves the photographs root and is reported as not found; nothing from it
        // reaches the destination.
        A::Planta(t.p, "00").FotoA = "../../fuera";
        const std::string log = ExportarFXCC(t.p, t.Opciones(Carpeta0, c.nombres));
        EXPECT_EQ(Lineas(log)[0], "ERR: No se encontró la foto 3: " + t.fotos + "F/no.JPG");
        EXPECT_EQ(Lineas(log)[1], "ERR: No se encontró la foto de planta: " + t.fotos + "../../fuera");
        std::set<std::string> hay;
        for (const auto& e : fs::directory_iterator(t.destino + "AB1234C/1234567")) hay.insert(e.path().filename());
        EXPECT_EQ(hay, std::set<std::string>(c.esperadas.begin(), c.esperadas.end())) << c.nombres;
        // Some photographs were copied, so the "no photographs" warning is not given.
        EXPECT_EQ(log.find("ATN: No se encontraron fotos."), std::string::npos);
    }
}

// A photograph longer than the copy's limit is named in the log as too long
// and left out; the others go on.
TEST(ExportarFXCC, FotoMasLargaQueElLimite) {
    // resize_file sets the size to one byte past the limit without writing any data. The remaining
    // photographs are still copied.
    ParcelaExportada t;
    Escribe(t.fotos + "a.JPG", "uno");
    Escribe(t.fotos + "grande.JPG", "");
    fs::resize_file(t.fotos + "grande.JPG", defCroquis::MaxArchivoFoto + 1);
    A::General(t.p).Fotos = {"grande.JPG", "a.JPG", ""};
    const std::string log = ExportarFXCC(t.p, t.Opciones(Carpeta0, 0));
    ASSERT_FALSE(Lineas(log).empty());
    EXPECT_EQ(Lineas(log)[0], "ERR: No se copia la foto " + t.fotos + "grande.JPG: ocupa más de 64 MB");
    EXPECT_FALSE(fs::exists(t.destino + "AB1234C/1234567/grande.JPG"));
    EXPECT_EQ(Lee(t.destino + "AB1234C/1234567/a.JPG"), "uno");
}

// With no floors, nothing is written and the destination folder stays empty.
TEST(ExportarFXCC, FallosQueSeDicen) {
    {
        ParcelaExportada t(15, "1234567AB1234C", false);
        EXPECT_EQ(ExportarFXCC(t.p, t.Opciones()), "ERR: No hay plantas\r\n");
        EXPECT_TRUE(fs::is_empty(t.destino));
    }
    // A reference that would name a folder outside, or is not 14 letters
    // and figures, writes nothing.
    for (const std::string ref : {"../../../etc/x", "1234567AB12/4C", "1234567 B1234C", "1234567AB1234"}) {
        ParcelaExportada t(15, "1234567AB1234C");
        A::General(t.p).RefCatastral = ref;
        EXPECT_EQ(ExportarFXCC(t.p, t.Opciones(Carpeta1)), "ERR: Ref. Catastral Urbana incorrecta\r\n") << ref;
        EXPECT_TRUE(fs::is_empty(t.destino)) << ref;
        A::General(t.p).Normas = 240;
        EXPECT_EQ(ExportarFXCC(t.p, t.Opciones(Carpeta1)), "ERR: Ref. Catastral Rústica incorrecta\r\n") << ref;
        A::General(t.p).Normas = 15;
        A::General(t.p).RefCatastral = "1234567AB1234C";
    }
    // A destination that is a file.
    ParcelaExportada t;
    // The destination is a regular file, so the parcel folder under it cannot be made. The message
    // shows that folder's path.
    Escribe(t.raiz / "archivo", "x");
    OpcionesExportacionFXCC o = t.Opciones(Carpeta1);
    o.Destino = t.raiz / "archivo";
    EXPECT_EQ(ExportarFXCC(t.p, o),
              "ERR: No se pudo crear la carpeta " + (t.raiz / "archivo/1234567AB1234C/") + "\r\n");
    // A folder where the files go: both reported, the old ones untouched.
    const std::string p = t.destino + "1234567AB1234C/";
    // Folders sitting at the two file names make both writes fail. The errors end the log with the
    // DXF before the ASC, and the folders are left in place.
    fs::create_directories(p + "1234567AB1234C.DXF");
    fs::create_directories(p + "1234567AB1234C.ASC");
    const auto l = Lineas(ExportarFXCC(t.p, t.Opciones(Carpeta1)));
    EXPECT_EQ(l.back(), "ERR: No se pudo escribir " + p + "1234567AB1234C.ASC");
    EXPECT_EQ(l[l.size() - 2], "ERR: No se pudo escribir " + p + "1234567AB1234C.DXF");
    EXPECT_TRUE(fs::is_directory(p + "1234567AB1234C.DXF"));
}

TEST(ExportarFXCC, CoordenadaQueNoEsNumeroTerminaLaPlanta) {
    ParcelaExportada t;
    std::unique_ptr<clDat> doc;
    // An empty string from AbreArchivoPlanta means the floor's graphic file opened.
    ASSERT_EQ(t.p.AbreArchivoPlanta(A::Planta(t.p, "00").ArchivoSLV, true, doc), "");
    cldGElto e;
    e.Codigo("LI");
    e.Tipo(201);
    e.AñadePunto(0, 0, 0);
    // A NaN coordinate in the second point of a type-201 line.
    e.AñadePunto(std::numeric_limits<double>::quiet_NaN(), 1, 0);
    ASSERT_GT(doc->AñadeElto(e), 0);
    doc->MarcaModificado();
    // The file is saved and the document released before exporting, so the export reads the
    // changed file.
    doc->GuardaSiModificado(false, false);
    doc.reset();
    const std::string log = ExportarFXCC(t.p, t.Opciones(Carpeta1));
    // The floor ends with its line; the next floor is written.
    const std::size_t p00 = log.find("      Planta 00\r\n"), error = log.find("ERR: 6: Desbordamiento\r\n"),
                      p01 = log.find("      Planta 01\r\n");
    EXPECT_LT(p00, error) << log;
    EXPECT_LT(error, p01) << log;
    const std::string dxf = Lee(t.destino + "1234567AB1234C/1234567AB1234C.DXF");
    // The bad point never reaches the text, and the file still reads back with no errors.
    EXPECT_EQ(dxf.find("nan"), std::string::npos);
    int codigo = 0;
    const std::string salida = parcela_prueba::EjecutaHerramienta(
        "dxf_fxcc.py", "'" + t.destino + "1234567AB1234C/1234567AB1234C.DXF'", codigo);
    EXPECT_EQ(salida.substr(0, salida.find('\n')), "errores=0 arreglos=0");
}

namespace {

// A loaded centroid of the parcel's list.
DatCENT CentroideCargado(const std::string& ref, double x, double y, double spf, const std::string& puerta = "",
                         const std::string& escalera = "") {
    // When puerta and escalera are left empty, their fields in the 41 record are written as
    // blanks.
    DatCENT c;
    c.RefCroquis = ref;
    c.X = x;
    c.Y = y;
    c.Superficie = spf;
    c.Puerta = puerta;
    c.Escalera = escalera;
    return c;
}

}  // namespace

// ListadoFXCC appends records to the given string and returns an empty string on success. Every
// record is 94 characters long.
TEST(ListadoFXCC, RegistrosDeParcelaUrbana) {
    ParcelaExportada t;
    DatGenPAR& g = A::General(t.p);
    // The extension values are written in hundredths: 440123.456 becomes 044012346 (9 digits) and
    // 4474321.004 becomes 0447432100 (10 digits).
    g.ExtensionParcela[4] = 440123.456;
    g.ExtensionParcela[5] = 4474321.004;
    g.Opcion = 1;
    g.SpfCubierta = 90;
    // Slot 0 gives the 22 record and slot 2 the 28 record. Slot 1 is empty, and slot 3, with code
    // -3, gives no record.
    g.Vias[0] = Calle(99999, "", "calle nueva", 5, "");
    g.Vias[3] = Calle(-3, "AV", "SIN CODIGO", 4, "A");
    // The General floor's run: "_3", a lone "_", and one beyond the list.
    auto& lista = A::Centroides(t.p);
    // GN claims three centroids from index 0, but UltimoCentroide is 1, so the third entry is not
    // listed. "_3" is written ".3", while the lone "_" stays "_".
    lista.assign(4, DatCENT{});
    lista[0] = CentroideCargado("_3", 10, 20.004, 100.5, "1", "A");
    lista[1] = CentroideCargado("_", 0, 0, 0);
    A::UltimoCentroide(t.p) = 1;
    DatPLT& gn = A::Planta(t.p, "GN");
    gn.PrimerCentroide = 0;
    gn.NumCentroides = 3;
    // Only GN keeps centroids, so the 41 records follow GN's 42 record alone.
    A::Planta(t.p, "00").NumCentroides = 0;
    A::Planta(t.p, "SU").NumCentroides = 0;
    A::Planta(t.p, "01").NumCentroides = 0;
    // The earlier text stays in front, showing that the listing appends rather than replaces.
    std::string salida = "previo\r\n";
    EXPECT_EQ(ListadoFXCC(t.p, salida), "");
    const auto l = Lineas(salida);
    const std::string r = "1234567AB1234C";
    const std::vector<std::string> esperadas = {
        "previo",
        "22" + r + "0000099999" + "0000" + "       " + "CALLE NUEVA" + std::string(26, ' ') + "2019" + "EXP-19       " +
            "007",
        "26" + r + "04" + "M    " + "00000000" + "044012346" + "0447432100" + "00000000120" + "00000000090" +
            "00000000200" + "00000000000",
        "28" + r + "0000099999" + "0000" + "       " + "CAMINO VIEJO" + std::string(25, ' ') + std::string(20, ' '),
        "42" + r + "GN" + "0003" + "01" + "00000000000000" + "PLANTA GN" + std::string(47, ' '),
        "41" + r + "GN" + "1  " + "A " + ".3" + std::string(36, ' ') + "000001000" + "0000002000" + "00000000000100",
        "41" + r + "GN" + "   " + "  " + "_" + std::string(37, ' ') + "000000000" + "0000000000" + "00000000000000",
        "42" + r + "00" + "0000" + "01" + "00000000000000" + "PLANTA 00" + std::string(47, ' '),
        "42" + r + "SU" + "0000" + "01" + "00000000000000" + "PLANTA SU" + std::string(47, ' '),
        "42" + r + "01" + "0000" + "03" + "00000000000000" + "PLANTA 01" + std::string(47, ' '),
    };
    ASSERT_EQ(l.size(), esperadas.size()) << salida;
    for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i], esperadas[i]) << i;
        if (i > 0) {
            EXPECT_EQ(l[i].size(), 94u) << i;
        }
    }
}

// A rústica parcel gives a 12 record in place of the 22, 26 and 28 records. Its extension is
// written in hundredths: 1.5 becomes 000000150 and 2.25 becomes 0000000225.
TEST(ListadoFXCC, RusticaYPlantasConCentroides) {
    ParcelaExportada t(240, "A0000000100123");
    t.p.CargaCentroides();
    DatGenPAR& g = A::General(t.p);
    g.ExtensionParcela[4] = 1.5;
    g.ExtensionParcela[5] = 2.25;
    g.Texto10 = "ORTO1";
    g.Texto30 = "el paraje";
    std::string salida;
    EXPECT_EQ(ListadoFXCC(t.p, salida), "");
    const auto l = Lineas(salida);
    ASSERT_GE(l.size(), 2u);
    // Texto10 is padded to 10 characters and Texto30 to 30. 120 comes from SpfParcela 120.4.
    EXPECT_EQ(l[0], "12A0000000100123" "04" " " "000000150" "0000000225" "00000000000120" "  " "ORTO1     " +
                        std::string("el paraje") + std::string(21, ' '));
    for (const std::string& x : l) EXPECT_EQ(x.size(), 94u) << x;
    // No 22, 26 or boundary records; every floor's 42 with its centroids
    // after it (floor 01's local "_C" by the sheet's list).
    std::vector<std::string> tipos;
    // Characters 0-1 are the record type. Characters 16-17 follow the 2-character type and the
    // 14-character reference and hold the floor code.
    for (const std::string& x : l) tipos.push_back(x.substr(0, 2) + x.substr(16, 2));
    EXPECT_EQ(tipos, (std::vector<std::string>{"1204", "42GN", "41GN", "4200", "4100", "42SU", "41SU", "4201", "4101"}));
    EXPECT_EQ(l.back().substr(18, 5), "     ");
}

TEST(ListadoFXCC, SinPlantasOReferenciaCorta) {
    ParcelaExportada t(15, "1234567AB1234C", false);
    std::string salida;
    // Both refusals return an error naming the parcel and leave the output string empty.
    EXPECT_EQ(ListadoFXCC(t.p, salida), "ERR: No hay plantas. Parcela: 1234567AB1234C\r\n");
    PlantaDibujada(t, "GN", {{0, 0, 20, 10}}, {{.rotulo = "II", .x = 5, .y = 5}});
    A::General(t.p).RefCatastral = "1234567AB12   ";
    EXPECT_EQ(ListadoFXCC(t.p, salida), "ERR: Ref. Cat. incorrecta: 1234567AB12   \r\n");
    EXPECT_EQ(salida, "");
}
