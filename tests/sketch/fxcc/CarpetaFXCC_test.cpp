// The whole import of a sketch exchange folder: the floor codes from the
// floor names, the floor plans of a parcel, the folder walk over the three
// layouts the independent builder makes, and the summary files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sketch/clParcela.h"
#include "tests/sketch/fxcc/PlantaPrueba.h"
#include "tests/support/SalidaOrden.h"

using namespace prueba_fxcc;
namespace fs = std::filesystem;

namespace {

// Builds the path of a script in the tools folder beside the test data. The scripts are run with
// python3 to build exchange folders and to dump written files independently of the importer.
std::string Herramienta(const std::string& nombre) { return std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/" + nombre; }

// Reads the whole file as bytes, so the CRLF line ends of the summaries are compared exactly as
// written. A file that cannot be opened gives an empty string.
std::string Contenido(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(CarpetaFXCC, CodigosDePlantaPorSuNombre) {
    struct Caso {
        std::vector<std::pair<std::string, std::string>> plantas;  // name, code given
        std::vector<std::string> codigos;
    };
    // llenas takes every code from 01 to 99, one per floor. The "PISO 5" floor added after them
    // therefore finds its number and all others taken, and is expected to get an empty code.
    std::vector<std::pair<std::string, std::string>> llenas;
    std::vector<std::string> llenasCodigos;
    for (int n = 1; n <= 99; ++n) {
        const std::string c = (n < 10 ? "0" : "") + std::to_string(n);
        llenas.push_back({"X", c});
        llenasCodigos.push_back(c);
    }
    // con and codigos return a copy with one more entry, so the shared base lists stay unchanged
    // between cases.
    auto con = [&](std::vector<std::pair<std::string, std::string>> v, std::pair<std::string, std::string> ultima) {
        v.push_back(ultima);
        return v;
    };
    auto codigos = [&](std::vector<std::string> v, std::string ultimo) {
        v.push_back(ultimo);
        return v;
    };
    std::vector<std::pair<std::string, std::string>> sotanos;
    for (int n = 1; n <= 9; ++n) sotanos.push_back({"X", "-" + std::to_string(n)});
    std::vector<std::string> sotanosCodigos;
    for (const auto& s : sotanos) sotanosCodigos.push_back(s.second);
    // Each case lists floors as name and given code, then the codes AsignaCodigosPlanta must
    // leave. A repeated name moves on: two "PLANTA BAJA" give 00 and 01, and two "SEMISOTANO" give
    // SM and -1. "PISO 3" gives 03, and a later plain "PISO" gives 01. A code already given, such
    // as "00", is kept, and the named floor after it takes 01. Nine basements -1 to -9 leave a
    // plain "SOTANO" with 01.
    const std::vector<Caso> casos = {
        {{{"PLANTA BAJA", ""}, {"planta baja", ""}}, {"00", "01"}},
        {{{"SEMISOTANO", ""}, {"SEMISOTANO", ""}}, {"SM", "-1"}},
        {{{"SOTANO 2", ""}, {"SOTANO", ""}}, {"-2", "-1"}},
        {{{"PLANTA ATICO", ""}, {"ATICO A2", ""}}, {"+1", "+2"}},
        {{{"AT", ""}, {"PLANTA AT", ""}}, {"+1", "+2"}},
        {{{"PISO 00", ""}, {"PISO 3", ""}, {"PISO", ""}}, {"00", "03", "01"}},
        {{{"SUBPARCELA B", ""}, {"SUBPARCELA", ""}}, {"02", "01"}},
        {{{"ENTREPLANTA", ""}, {"PRINCIPAL", ""}, {"BAJA INTERIOR", ""}, {"BAJO EXTERIOR", ""}, {"ALTILLO", ""}},
         {"EN", "PR", "BI", "BE", "AL"}},
        {{{"-3", ""}, {"+1", ""}, {"SM", ""}, {" sm ", ""}}, {"-3", "+1", "SM", "01"}},
        {{{"X", "00"}, {"PLANTA BAJA", ""}}, {"00", "01"}},
        {{{"LA A3", ""}, {"OTRA A3", ""}}, {"+3", "+2"}},
        {{{"", ""}}, {"01"}},
        {con(sotanos, {"SOTANO", ""}), codigos(sotanosCodigos, "01")},
        {con(llenas, {"PISO 5", ""}), codigos(llenasCodigos, "")},
    };
    defCroquis::CargaTablasCroquis();
    for (const Caso& c : casos) {
        ImportacionFXCC imp;
        ParcelaFXCC p;
        // The one parcel owns NumPlantas floors starting at index 0 of the shared Plantas list;
        // that is the range AsignaCodigosPlanta(0) assigns.
        p.PrimeraPlanta = 0;
        p.NumPlantas = static_cast<std::int16_t>(c.plantas.size());
        imp.Parcelas.push_back(p);
        for (std::size_t k = 0; k < c.plantas.size(); ++k)
            imp.Plantas.push_back({static_cast<std::int16_t>(k + 1), 1, c.plantas[k].second, c.plantas[k].first});
        imp.AsignaCodigosPlanta(0);
        std::vector<std::string> r;
        for (const PlantaFXCC& q : imp.Plantas) r.push_back(q.Codigo);
        // The last code is checked on its own first, so a failure names the floor each case is
        // built around.
        EXPECT_EQ(r.back(), c.codigos.back()) << c.plantas.back().first;
        EXPECT_EQ(r, c.codigos) << c.plantas.front().first;
    }
}

// The floor plans of one parcel, under the long or the short name.
TEST(CarpetaFXCC, PlantasDeUnaParcela) {
    struct Caso {
        std::int16_t normas;
        bool unNivel;
        std::string archivo;  // the DXF's name in the parcel folder
        bool leida;
    };
    // A drawing named with the full reference or only its first seven characters is read. With
    // UnNivel set, the short name is not found. The case with normas 240 is found under the last
    // eight characters of its reference, 00100001.
    const Caso casos[] = {
        {15, false, "1234567VK4713S.DXF", true}, {15, false, "1234567.dxf", true}, {15, true, "1234567.DXF", false},
        {240, false, "00100001.DXF", true},
    };
    for (const Caso& c : casos) {
        const std::string ref = c.normas == 240 ? "28079A00100001" : "1234567VK4713S";
        PlantaPrueba t(c.normas, c.normas == 240 ? "A0000000100001" : ref);
        t.imp.UnNivel = c.unNivel;
        ParcelaFXCC& p = t.imp.Parcelas[0];
        p.RefCatastral = ref;
        fs::create_directories(p.Carpeta);
        p.NumPlantas = 2;
        p.PrimeraPlanta = 0;
        t.imp.Plantas = {{1, 1, "00", "PLANTA BAJA"}, {2, 3, "01", "PLANTA 1"}};
        // The drawing holds one line on PG and one on PS1, and nothing on PS2. So the general
        // floor and floor 1 report their extents, and floor 2 is reported as having no elements.
        std::ofstream(p.Carpeta + "/" + c.archivo, std::ios::binary)
            << DXF().Abre().Linea("PG-LP", 0, 0, 1, 1).Linea("PS1-LP", 0, 0, 1, 1).Cierra().texto;
        t.oyente.lineas.clear();
        const std::string carpeta = p.Carpeta;
        t.imp.LeePlantasDXF(0);
        if (!c.leida) {
            // When the file is missing, the error names the full-reference path and Carpeta is
            // cleared. ArchivosResumen shows that a parcel with an empty Carpeta is left out of
            // the summaries.
            EXPECT_EQ(t.oyente.lineas, (std::vector<std::string>{"ERR: No se encontró " + carpeta + "/" + ref + ".DXF"}));
            EXPECT_EQ(p.Carpeta, "");
            continue;
        }
        // An empty floor is only an error line: PlantaGeneral is set and Carpeta kept, because
        // other floors had points.
        EXPECT_EQ(t.oyente.lineas,
                  (std::vector<std::string>{"** PG GENERAL (GN)", "    Pts.: 2 XMin=0.00 XMax=1.00 YMin=0.00 YMax=1.00",
                                            "** PS1 (x1) PLANTA BAJA (00)",
                                            "    Pts.: 2 XMin=0.00 XMax=1.00 YMin=0.00 YMax=1.00",
                                            "** PS2 (x3) PLANTA 1 (01)",
                                            "ERR: No se encontraron elementos gráficos en la Planta PS2"}))
            << c.archivo;
        EXPECT_TRUE(p.PlantaGeneral);
        EXPECT_FALSE(p.Carpeta.empty());
    }
}

// With nothing on the general layer, the reader only warns (ATN). It then fails the parcel because
// no floor yielded points, leaving PlantaGeneral false and Carpeta cleared.
TEST(CarpetaFXCC, ParcelaSinNingunaPlantaConPuntos) {
    PlantaPrueba t;
    ParcelaFXCC& p = t.imp.Parcelas[0];
    fs::create_directories(p.Carpeta);
    std::ofstream(p.Carpeta + "/1234567VK4713S.DXF") << DXF().Abre().Linea("PS1-LP", 0, 0, 1, 1).Cierra().texto;
    t.oyente.lineas.clear();
    t.imp.LeePlantasDXF(0);
    EXPECT_EQ(t.oyente.lineas, (std::vector<std::string>{"** PG GENERAL (GN)",
                                                         "ATN: No se encontraron elementos gráficos en la Planta General",
                                                         "ERR: No se encontró ninguna planta con puntos"}));
    EXPECT_FALSE(p.PlantaGeneral);
    EXPECT_EQ(p.Carpeta, "");
}

TEST(CarpetaFXCC, ArchivosResumen) {
    struct Caso {
        std::int16_t normas;
        std::vector<std::string> refs;
        std::string quimbrel, v;
    };
    // Parcel a has two floors plus the general one, so PLS:03 and codes GN 00 01. Its floors'
    // second fields 1 + 3, plus one, match (005), and its two photos give FTS:2. Parcel b has one
    // uncoded floor with 3, giving PLS:01 (003) and blanks for codes. The V lines split each
    // reference into sheet and parcel, are ordered by sheet, and end with S or N for photos.
    const Caso casos[] = {
        {15,
         {"1234567AB1234C", "7654321AA9999Z"},
         "1234567AB1234C FTS:2 PLS:03 (005) GN 00 01 \r\n7654321AA9999Z FTS:0 PLS:01 (003)    \r\n",
         "AA9999Z;7654321;1;3;N\r\nAB1234C;1234567;3;5;S\r\n"},
        {240,
         {"28079A00100001", "28079A00100002"},
         "28079A00100001 FTS:2 PLS:03 (005) GN 00 01 \r\n28079A00100002 FTS:0 PLS:01 (003)    \r\n",
         "28079A;00100001;3;5;S\r\n28079A;00100002;1;3;N\r\n"},
    };
    for (const Caso& c : casos) {
        PlantaPrueba t(c.normas);
        t.imp.CarpetaIntercambio = t.dir.Ruta();
        ParcelaFXCC a;
        a.RefCatastral = c.refs[0];
        a.Carpeta = "x";
        a.PlantaGeneral = true;
        a.Fotos[0] = "A.JPG", a.Fotos[2] = "C.JPG";
        a.NumPlantas = 2, a.PrimeraPlanta = 0;
        ParcelaFXCC b;
        b.RefCatastral = c.refs[1];
        b.Carpeta = "y";
        b.NumPlantas = 1, b.PrimeraPlanta = 2;
        ParcelaFXCC fuera;
        fuera.RefCatastral = "0000000AA0000A";
        // fuera has no Carpeta and must appear in neither summary.
        t.imp.Parcelas = {a, b, fuera};
        t.imp.Plantas = {{1, 1, "00", "BAJA"}, {2, 3, "01", "PRIMERA"}, {1, 3, "", "SIN CODIGO"}};
        const std::string letra = c.normas == 240 ? "R" : "U";
        // A stale summary is written first, so the expected content proves GuardarResumen replaces
        // the file instead of appending.
        std::ofstream(t.dir / ("28079" + letra + ".TXT")) << "viejo";
        t.oyente.lineas.clear();
        t.imp.GuardarResumen();
        t.imp.GuardarResumenV();
        EXPECT_EQ(Contenido(t.dir / ("28079" + letra + ".TXT")), c.quimbrel);
        EXPECT_EQ(Contenido(t.dir / "28079V.TXT"), c.v);
        // Each writer reports the path it wrote on a line that begins with CRLF.
        EXPECT_EQ(t.oyente.lineas, (std::vector<std::string>{"\r\nArchivo resumen (Quimbrel): " + t.dir / ("28079" + letra + ".TXT"),
                                                             "\r\nArchivo resumen (V): " + t.dir / "28079V.TXT"}));
    }
}

TEST(CarpetaFXCC, ResumenQueNoSePuedeEscribir) {
    PlantaPrueba t;
    std::ofstream(t.dir / "archivo") << "x";
    // The exchange folder is a regular file, so the summary beneath it cannot be opened.
    // GuardarResumen logs the error and still reports the path, without throwing.
    t.imp.CarpetaIntercambio = t.dir / "archivo";
    ParcelaFXCC a;
    a.RefCatastral = "1234567AB1234C";
    a.Carpeta = "x";
    t.imp.Parcelas = {a};
    t.oyente.lineas.clear();
    t.imp.GuardarResumen();
    const std::string ruta = t.dir / "archivo/28079U.TXT";
    EXPECT_EQ(t.oyente.lineas, (std::vector<std::string>{"ERR: No se pudo escribir " + ruta,
                                                         "\r\nArchivo resumen (Quimbrel): " + ruta}));
}

// ---- The walk ----

struct Recorrido {
    GuionAvisos guion;
    SistemaDePrueba sistema;
    // The temporary folder holds the exchange folder, DatCrq and DatGen, so each walk starts from
    // empty folders.
    CarpetaPrueba dir;
    Oyente oyente;
    ImportacionFXCC imp;
    // E is the exchange folder, named by the constructor argument; Archivo writes relative to it.
    std::string E;
    explicit Recorrido(const std::string& carpeta = "28079") {
        // Tables, program folder, listener and municipality codes are set before any walk runs.
        // Only DatCrq and E are created; DatGen is not.
        defCroquis::CargaTablasCroquis();
        sistema->carpetaPrograma = QUIMBREL_BIN;
        imp.Oyente(&oyente);
        imp.CodDel = 28;
        imp.CodMun = 79;
        imp.CopyRight = "Selvatro - Cartografía catastral";
        imp.PathDatCroquis = dir / "DatCrq/";
        imp.PathDatGen = dir / "DatGen/";
        fs::create_directories(imp.PathDatCroquis);
        E = dir / carpeta;
        fs::create_directories(E);
        imp.CarpetaIntercambio = E;
    }
    // Keeps only lines starting with "ERR: ", so warnings and progress lines do not affect the
    // comparisons.
    std::vector<std::string> Errores() const {
        std::vector<std::string> r;
        for (const std::string& l : oyente.lineas)
            if (l.rfind("ERR: ", 0) == 0) r.push_back(l);
        return r;
    }
    // Parent folders are created first, so a nested path such as AB1234C/7654321/x.txt is written
    // in one call.
    void Archivo(const std::string& ruta, const std::string& texto = "x") {
        fs::create_directories(fs::path(E + "/" + ruta).parent_path());
        std::ofstream(E + "/" + ruta) << texto;
    }
};

TEST(CarpetaFXCC, CarpetasQueNoSonDeIntercambio) {
    struct Caso {
        const char* que;
        std::function<void(Recorrido&)> prepara;
        std::vector<std::string> errores;
    };
    // Error (A) is expected when no top-level entry qualifies, and (B) when a sheet folder was
    // entered but held no complete parcel. In the sheet case, 1234567 lacks its DXF, and 7654321
    // has neither file; the short and the full ASC names are both reported missing. The symbolic
    // link is not taken even though its target holds both files.
    const std::vector<Caso> casos = {
        {"vacía", [](Recorrido&) {}, {"ERR: La carpeta está vacía."}},
        {"sólo archivos", [](Recorrido& r) { r.Archivo("1234567"); }, {"ERR: No se encontraron subcarpetas válidas.(A)."}},
        {"nombres con puntos, blancos o letras de fuera",
         [](Recorrido& r) {
             fs::create_directories(r.E + "/123.567");
             fs::create_directories(r.E + "/12 4567");
             fs::create_directories(r.E + "/12ñ4567");
         },
         {"ERR: No se encontraron subcarpetas válidas.(A)."}},
        {"hoja sin parcelas completas",
         [](Recorrido& r) {
             r.Archivo("AB1234C/1234567/1234567.ASC");
             r.Archivo("AB1234C/7654321/x.txt");
         },
         {"ERR: No se encontró el archivo " + std::string("@/AB1234C/1234567/1234567.DXF (Parcela: 1234567AB1234C)"),
          "ERR: No se encontró el archivo @/AB1234C/7654321/7654321.ASC (Parcela: 7654321AB1234C)",
          "ERR: No se encontró el archivo @/AB1234C/7654321/7654321AB1234C.ASC (Parcela: 7654321AB1234C)",
          "ERR: No se encontraron subcarpetas válidas.(B)."}},
        {"enlace a una carpeta de fuera y parcela que es un archivo",
         [](Recorrido& r) {
             fs::create_directories(r.dir / "fuera/1234567VK4713S");
             std::ofstream(r.dir / "fuera/1234567VK4713S/1234567VK4713S.ASC") << "x";
             std::ofstream(r.dir / "fuera/1234567VK4713S/1234567VK4713S.DXF") << "x";
             fs::create_directory_symlink(r.dir / "fuera/1234567VK4713S", r.E + "/1234567VK4713S");
             r.Archivo("7654321VK4713S");
         },
         {"ERR: No se encontraron subcarpetas válidas.(A)."}},
    };
    for (const Caso& c : casos) {
        Recorrido r;
        // Normas starts at 7 so the check below can show a failed walk leaves it untouched.
        r.imp.Normas = 7;
        c.prepara(r);
        r.imp.LeeFXCU1();
        std::vector<std::string> esperados;
        for (std::string e : c.errores) {
            // The "@" in an expected line is replaced by this case's exchange folder, which exists
            // only once the Recorrido is built.
            const std::size_t a = e.find('@');
            if (a != std::string::npos) e.replace(a, 1, r.E);
            esperados.push_back(e);
        }
        EXPECT_EQ(r.Errores(), esperados) << c.que;
        EXPECT_EQ(r.imp.Normas, 7) << c.que;
        EXPECT_TRUE(r.imp.Parcelas.empty());
    }
}

// Which parcel folders a walk takes, by layout.
TEST(CarpetaFXCC, ParcelasQueEncuentraElRecorrido) {
    struct Caso {
        const char* que;
        std::vector<std::string> archivos;  // in the exchange folder
        std::int16_t normas;
        std::vector<std::string> parcelas;  // in the order of the report
    };
    const std::string plano = DXF().Abre().Linea("PG-LP", 0, 0, 1, 1).Cierra().texto;
    // Urbana, normas 15: a top-level folder with a 14-character reference is read, and sheet
    // folders beside it are skipped. In a sheet, short and full file names both work, extensions
    // in either case. Parcels are reported in reference order. Rústica, normas 240: polygon
    // folders such as 28079A001 are read, and an incomplete sheet beside them is skipped.
    const std::vector<Caso> casos = {
        {"una carpeta de 14 deja fuera las hojas",
         {"1234567VK4713S/1234567VK4713S.ASC", "1234567VK4713S/1234567VK4713S.DXF", "AB1234C/7654321/7654321.ASC",
          "AB1234C/7654321/7654321.DXF"},
         15,
         {"1234567VK4713S"}},
        {"hoja: nombres cortos y nombres enteros, en orden de referencia",
         {"AB1234C/7654321/7654321AB1234C.asc", "AB1234C/7654321/7654321AB1234C.dxf", "AB1234C/1234567/1234567.ASC",
          "AB1234C/1234567/1234567.DXF"},
         15,
         {"1234567AB1234C", "7654321AB1234C"}},
        {"hojas incompletas y un polígono: rústica",
         {"AB1234C/1234567/1234567.ASC", "28079A001/00001/00100001.ASC", "28079A001/00001/00100001.DXF",
          "28079A001/00002/28079A00100002.ASC", "28079A001/00002/28079A00100002.DXF"},
         240,
         {"28079A00100001", "28079A00100002"}},
    };
    for (const Caso& c : casos) {
        Recorrido r;
        // DXF files get a drawing with one general-floor line so the parcel can be read; every
        // other file is left empty.
        for (const std::string& a : c.archivos) r.Archivo(a, a.substr(a.size() - 3) == "DXF" || a.substr(a.size() - 3) == "dxf" ? plano : "");
        r.imp.LeeFXCU1();
        EXPECT_EQ(r.imp.Normas, c.normas) << c.que;
        std::vector<std::string> parcelas;
        for (const std::string& l : r.oyente.lineas)
            if (l.rfind("\r\n>>>>>>>> Parcela: ", 0) == 0) parcelas.push_back(l.substr(20, 14));
        EXPECT_EQ(parcelas, c.parcelas) << c.que;
    }
}

TEST(CarpetaFXCC, MunicipioQueNoSePuedeCrear) {
    Recorrido r;
    r.Archivo("1234567VK4713S/1234567VK4713S.ASC");
    r.Archivo("1234567VK4713S/1234567VK4713S.DXF");
    std::ofstream(r.dir / "archivo") << "x";
    // PathDatCroquis lies under a regular file, so the municipality cannot be created. Normas ends
    // as -32767, and that error is the last one logged.
    r.imp.PathDatCroquis = r.dir / "archivo/";
    r.imp.LeeFXCU1();
    EXPECT_EQ(r.imp.Normas, -32767);
    ASSERT_FALSE(r.Errores().empty());
    EXPECT_EQ(r.Errores().back(), "ERR: No se pudo crear el nuevo Municipio.");
}

// The three layouts the independent builder makes become municipality
// folders; the report is the golden one (the temporary folder masked).
TEST(CarpetaFXCC, ImportacionDeLasTresDisposiciones) {
    // A JSON list of layer entities that fxcc.py turns into a DXF. It has a closed 20 by 10
    // contour on PG and PS1, each with a label and a surface text, and a two-point line on PS2.
    const std::string dxfUrbana = R"([{"capa": "PG-LP", "linea": [[0, 0], [20, 0], [20, 10], [0, 10], [0, 0]]},
        {"capa": "PG-AA", "texto": "I", "punto": [5, 5]}, {"capa": "PG-AS", "texto": "200", "punto": [5, 5.2]},
        {"capa": "PS1-LP", "linea": [[0, 0], [20, 0], [20, 10], [0, 10], [0, 0]]},
        {"capa": "PS1-AU", "texto": "V", "punto": [5, 5]}, {"capa": "PS1-AS", "texto": "150", "punto": [5, 5.2]},
        {"capa": "PS2-LP", "linea": [[0, 0], [10, 0]]}])";
    struct Caso {
        const char* disposicion;
        std::int16_t normas;
        std::vector<std::string> refs;
        std::string municipio;
    };
    const Caso casos[] = {
        {"urbana1", 15, {"9999999ZZ9999Z", "1234567VK4713S"}, "28079AU1"},
        {"urbana2", 15, {"9999999ZZ9999Z", "1234567VK4713S"}, "28079AU1"},
        {"rustica", 240, {"28079A00100002", "28079A00100001"}, "28079AR1"},
    };
    std::string informe;
    for (const Caso& c : casos) {
        Recorrido r;
        r.imp.ListSLV = r.imp.ListV = r.imp.Elin = true;
        // Each parcel in the spec gets the same two fields, one photo, the same drawing and two
        // floors, the second with simboliza 2.
        std::string spec = std::string(R"({"disposicion": ")") + c.disposicion + R"(", "parcelas": [)";
        for (std::size_t k = 0; k < c.refs.size(); ++k) {
            spec += std::string(k ? "," : "") + R"({"ref": ")" + c.refs[k] +
                    R"(", "campos": {"CodigoDR": "346", "ViaDR": "CL MENOR 3 B"}, "fotos": 1,
                "plantas": [{"nombre": "PLANTA BAJA"}, {"simboliza": 2, "nombre": "PISO 1"}], "dxf": )" + dxfUrbana + "}";
        }
        spec += "]}";
        std::ofstream(r.dir / "spec.json") << spec;
        // "&& echo ok" makes the assert fail whenever the builder exits with an error.
        ASSERT_EQ(SalidaOrden("/usr/bin/python3 '" + Herramienta("fxcc.py") + "' build '" + r.dir / "spec.json" + "' '" +
                              r.E + "' && echo ok"),
                  "ok\n");
        // The report is opened before the walk and closed after it, so RutaInforme holds the full
        // text.
        ASSERT_TRUE(r.imp.AbreInforme());
        r.imp.LeeFXCU1();
        r.imp.CierraInforme();
        EXPECT_EQ(r.imp.Normas, c.normas);
        std::string texto = Contenido(r.imp.RutaInforme());
        fs::remove(r.imp.RutaInforme());
        // Each pass searches from the start. "@" never re-creates the path, so the loop ends once
        // every occurrence is masked.
        for (std::size_t a; (a = texto.find(r.dir.Ruta())) != std::string::npos;) texto.replace(a, r.dir.Ruta().size(), "@");
        informe += "==== " + std::string(c.disposicion) + "\r\n" + texto;
        // Every parcel file and floor read back.
        const std::string croquis = r.imp.PathDatCroquis + c.municipio + "/Croquis/";
        for (const std::string& ref : c.refs) {
            // A rústica parcel is stored under ReferenciaRustica(ref) rather than its reference,
            // in both folder and file names.
            const std::string rc = c.normas == 240 ? ImportacionFXCC::ReferenciaRustica(ref) : ref;
            const std::string par = croquis + rc + "/" + rc + ".par";
            ASSERT_TRUE(fs::exists(par)) << par;
            clParcela p;
            clMath m;
            DescParcela d;
            d.ArchivoParcela = par;
            d.CarpetaParcela = croquis + rc + "/";
            d.SoloConsulta = true;
            d.Firma = r.imp.CopyRight;
            p.Inicio(d, &m, false);
            ASSERT_TRUE(p.Inicializado()) << par;
            std::vector<std::string> codigos;
            p.ListaPlantas(codigos);
            // Empty codes are dropped and the rest sorted, so the check ignores order and blank
            // slots.
            codigos.erase(std::remove(codigos.begin(), codigos.end(), std::string()), codigos.end());
            std::sort(codigos.begin(), codigos.end());
            EXPECT_EQ(codigos, (std::vector<std::string>{"00", "01", "GN"})) << par;
            // The General floor: its contour, the unit's centroid and the parcel's, labelled "GN".
            const std::string volcado = SalidaOrden("/usr/bin/python3 '" + Herramienta("slv.py") + "' dump '" + croquis + rc +
                                                    "/" + rc + "GN.slv'");
            EXPECT_NE(volcado.find("\nNumElementos=3\n"), std::string::npos) << volcado.substr(0, 400);
            EXPECT_NE(volcado.find("] 'GN'"), std::string::npos);
        }
        // The summaries read by the independent dumper.
        const auto vuelca = [&](const std::string& archivo) {
            return SalidaOrden("/usr/bin/python3 '" + Herramienta("fxcc.py") + "' dump '" + r.E + "/" + archivo + "'");
        };
        std::string quimbrel, v;
        for (const std::string& ref : c.refs) {
            // Lines are prepended, so the expected dump lists parcels in reverse of c.refs. For
            // these refs, that is ascending reference order.
            quimbrel = "ref=" + ref + " fotos=1 dibujos=3 plantas=4 codigos=GN,00,01\n" + quimbrel;
            const bool rus = c.normas == 240;
            // Urbana splits a reference into its last seven characters as sheet and its first
            // seven as parcel. Rústica splits at six: 28079A00100001 gives hoja=28079A
            // parcela=00100001.
            v = "hoja=" + (rus ? ref.substr(0, 6) : ref.substr(7)) + " parcela=" + (rus ? ref.substr(6) : ref.substr(0, 7)) +
                " dibujos=3 plantas=4 fotos=S\n" + v;
        }
        EXPECT_EQ(vuelca(std::string("28079") + (c.normas == 240 ? "R" : "U") + ".TXT"), quimbrel);
        EXPECT_EQ(vuelca("28079V.TXT"), v);
    }
    const std::string golden = std::string(QUIMBREL_DATOS_PRUEBA) + "/fxcc/importacion.txt";
    // Setting QUIMBREL_ESCRIBE_DORADOS rewrites the golden report from this run, so the comparison
    // that follows then passes by construction.
    if (std::getenv("QUIMBREL_ESCRIBE_DORADOS")) std::ofstream(golden, std::ios::binary) << informe;
    EXPECT_EQ(informe, Contenido(golden));
}

}  // namespace
