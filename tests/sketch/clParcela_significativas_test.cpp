// The significant floors: made from the General floor's bodies after the
// user's confirmation, copied into a document, and the references of a
// document's units rebuilt from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"
#include "tests/sketch/ParcelaPrueba.h"
#include "tests/sketch/PlantaPrueba.h"

namespace fs = std::filesystem;
using parcela_prueba::Centroide;
using parcela_prueba::Cuadrado;
using parcela_prueba::Linea;
using parcela_prueba::ParcelaPasos;

namespace {

// Only the first Titulo.size() characters of the first shown message are compared with this title,
// so whatever follows the title in that message is not checked here.
const std::string Titulo = "Crear Plantas Significativas desde Planta GN";

// A GN floor with a contour and one 6 m body per label, apart from each
// other, its surfaces calculated.
std::int32_t GN(ParcelaPasos& s, const std::vector<std::string>& cuerpos) {
    // Registers the GN floor, which makes s.doc its document; every shape below is drawn into that
    // document.
    const std::int32_t i = s.Planta("GN");
    // The contour's side is 10 per body plus 10, so it encloses them all: with four labels it runs
    // from 1000 to 1050, and the last body spans 1032 to 1038.
    Cuadrado(*s.doc, "LP", 1000, 1000, 10.0 * static_cast<double>(cuerpos.size()) + 10);
    Centroide(*s.doc, "CP", "CP", 1001, 1001);
    for (std::size_t k = 0; k < cuerpos.size(); ++k) {
        // Each body is a 6 m square starting 10 m after the previous one, which leaves a 4 m gap
        // between neighbours. Its centroid at 1005 + 10k, 1005 is the centre of that square.
        Cuadrado(*s.doc, "LI", 1002 + 10.0 * static_cast<double>(k), 1002, 6);
        Centroide(*s.doc, "CI", cuerpos[k], 1005 + 10.0 * static_cast<double>(k), 1005);
    }
    // The drawing is saved before floor i's surface pass runs; the pass's log is dropped.
    s.Guarda();
    s.p.CalculaSpfPlanta(i, false, false, 2, true);
    return i;
}

// Code → the labels of the unit centroids of each floor, in file order.
std::map<std::string, std::vector<std::string>> Unidades(ParcelaPasos& s) {
    // Maps each floor's code to the centroid labels it holds, in the order they appear in the
    // file.
    std::map<std::string, std::vector<std::string>> r;
    std::vector<std::string> codigos;
    const std::int32_t n = s.p.ListaPlantas(codigos);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::string c = codigos[static_cast<std::size_t>(i)];
        if (c == "GN") continue;
        auto d = s.Lee(i);
        // r[c] is created even when the floor holds no centroid, so a floor made empty still shows
        // up with an empty list.
        auto& v = r[c];
        // Type 303 records are the centroids; any other element is skipped.
        for (bool hay = d->PrimerElto(); hay; hay = d->SiguienteElto())
            if (d->LeeElto().Tipo() == 303) v.push_back(d->LeeElto().Rotulo());
    }
    return r;
}

std::string Pregunta(int n, int sobre, int bajo) {
    return "Plantas sobre rasante: " + std::to_string(sobre) + "\r\nPlantas bajo rasante: " + std::to_string(bajo) +
           "\r\n\r\nSe crearán " + std::to_string(n) + " plantas significativas.\r\n";
}

}  // namespace

// Units are numbered again on each floor in the order of the bodies. All four bodies reach 00, and
// three reach 01 (II+TZA, -I+III, II). On 02, the TZA of II+TZA becomes TZA.01 and the third
// storey of -I+III becomes V.02. The single basement storey of -I+III becomes AAP.01.
TEST(CrearPlantasSignificativas, UnidadesPorPlanta) {
    ParcelaPasos s;
    GN(s, {"II+TZA", "-I+III", "I", "II"});
    // Four floors: one question.
    s.avisos->EsperaMensaje(Pregunta(4, 3, 1) + "\r\n¿ Desea crearlas ?\r\n", vbYes);
    const std::string r = s.p.CrearPlantasSignificativas();
    // Only one confirmation is shown for four floors, as a Yes/No question.
    ASSERT_EQ(s.avisos->botonesMostrados.size(), 1u);
    EXPECT_EQ(s.avisos->botonesMostrados[0], vbYesNo + vbQuestion);
    EXPECT_EQ(s.avisos->mostrados[0].substr(0, Titulo.size()), Titulo);
    EXPECT_NE(r.find("** Planta BAJA 00 <<<<<<<<<<<<\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find("** Planta PISO 02 <<<<<<<<<<<<\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find("** Planta SOTANO -1 <<<<<<<<<<<<\r\n"), std::string::npos) << r;
    const auto u = Unidades(s);
    using V = std::vector<std::string>;
    EXPECT_EQ(u.at("00"), (V{"V.01", "V.02", "V.03", "V.04"}));
    EXPECT_EQ(u.at("01"), (V{"V.01", "V.02", "V.03"}));
    EXPECT_EQ(u.at("02"), (V{"TZA.01", "V.02"}));
    EXPECT_EQ(u.at("-1"), (V{"AAP.01"}));
    EXPECT_EQ(u.size(), 4u);
}

// I, I+COMUN and II announce 2 floors above grade. On 00 the COMUN body keeps its bare label and
// the numbering skips it, so the next unit is V.02.
TEST(CrearPlantasSignificativas, ComunSinNumero) {
    ParcelaPasos s;
    GN(s, {"I", "I+COMUN", "II"});
    s.avisos->EsperaMensaje(Pregunta(2, 2, 0), vbYes);
    s.p.CrearPlantasSignificativas();
    const auto u = Unidades(s);
    ASSERT_TRUE(u.count("00"));
    EXPECT_EQ(u.at("00"), (std::vector<std::string>{"V.01", "COMUN", "V.02"}));
    // Floor 01 holds units from I+COMUN and II, which shows that COMUN raises its body to two
    // storeys.
    EXPECT_EQ(u.at("01"), (std::vector<std::string>{"V.01", "V.02"}));  // COMUN counts as a storey
}

// A No answer returns "Cancelar", leaves GN as the only floor and keeps the GN centroid list
// empty.
TEST(CrearPlantasSignificativas, CancelarYNingunaPlanta) {
    {
        ParcelaPasos s;
        GN(s, {"II"});
        s.avisos->EsperaMensaje(Pregunta(2, 2, 0), vbNo);
        EXPECT_EQ(s.p.CrearPlantasSignificativas(), "Cancelar");
        EXPECT_EQ(s.p.NumPlantas(), 1);
        EXPECT_TRUE(s.p.CentroidesGN().Centroides.empty());
    }
    {
        ParcelaPasos s;
        // Three storeys above grade and two below announce five floors.
        GN(s, {"III", "-II"});
        // Five floors: asked twice, the second time with No as default.
        s.avisos->EsperaMensaje(Pregunta(5, 3, 2), vbYes)
            .EsperaMensaje(Pregunta(5, 3, 2) + "\r\n¿ Seguro que desea crear 5 plantas ?\r\n", vbNo);
        EXPECT_EQ(s.p.CrearPlantasSignificativas(), "Cancelar");
        EXPECT_EQ(s.p.NumPlantas(), 1);
        ASSERT_EQ(s.avisos->botonesMostrados.size(), 2u);
        // The second question uses an exclamation icon, and No is its default button.
        EXPECT_EQ(s.avisos->botonesMostrados[1], vbYesNo + vbExclamation + vbDefaultButton2);
    }
    {
        // A GN with only its contour: 0 floors announced, none made.
        ParcelaPasos s;
        GN(s, {});
        s.avisos->EsperaMensaje(Pregunta(0, 0, 0), vbYes);
        const std::string r = s.p.CrearPlantasSignificativas();
        EXPECT_EQ(r.find("** Planta"), std::string::npos) << r;
        EXPECT_EQ(s.p.NumPlantas(), 1);
    }
}

// Running it twice on one GN makes no change to the floor written first. The second run reports
// that floor 00 exists and could not be made, and leaves its bytes unchanged.
TEST(CrearPlantasSignificativas, SegundaVezNadaCambia) {
    ParcelaPasos s;
    GN(s, {"I"});
    s.avisos->EsperaMensaje(Pregunta(1, 1, 0), vbYes);
    s.p.CrearPlantasSignificativas();
    const auto antes = parcela_prueba::Bytes(s.Ruta("00"));
    s.avisos->EsperaMensaje(Pregunta(1, 1, 0), vbYes);
    const std::string r = s.p.CrearPlantasSignificativas();
    EXPECT_NE(r.find("ERR: Planta 00 BAJA 00 ya existe.\r\nATN: No se pudo crear la planta 00 BAJA 00\r\n"),
              std::string::npos)
        << r;
    EXPECT_EQ(parcela_prueba::Bytes(s.Ruta("00")), antes);
}

// The checks report, in order: no floors at all, then floors but no GN, then norms other than 15,
// then a GN whose surfaces were never calculated. Each case answers with one error line, and
// nothing is asked.
TEST(CrearPlantasSignificativas, Comprobaciones) {
    {
        ParcelaPasos s;
        EXPECT_EQ(s.p.CrearPlantasSignificativas(), "ERR: No hay plantas\r\n");
        s.Planta("01");
        s.Guarda();
        EXPECT_EQ(s.p.CrearPlantasSignificativas(), "ERR: No hay Planta General GN\r\n");
    }
    {
        // This parcel is opened with norms 240, which the first check refuses with the FXCC
        // message.
        ParcelaPasos s(240);
        s.Planta("GN");
        s.Guarda();
        EXPECT_EQ(s.p.CrearPlantasSignificativas(),
                  "ERR: Normas no son Urbana FXCC (Circular 9.05/2002 Rev.11/2019)\r\n");
    }
    {
        // The GN's load fails: its report is the answer, nothing is asked.
        ParcelaPasos s;
        s.Planta("GN");
        s.Guarda();
        EXPECT_EQ(s.p.CrearPlantasSignificativas(), "ERR: No hay cálculo de superficies en planta GN\r\n");
    }
}

TEST(RotuloReferencia, Cuentas) {
    // The croquis tables are loaded before the static label builder is called.
    defCroquis::CargaTablasCroquis();
    // Each case gives storeys below, above, P and TZA, and the expected label. A count of 100
    // becomes "?", while P counts of 1 and 2 both give a bare "P".
    const struct {
        std::int32_t bajo, sobre, p, tza;
        const char* rotulo;
    } casos[] = {
        {1, 2, 0, 1, "-I+II+TZA"}, {0, 3, 0, 0, "III"}, {0, 0, 1, 0, "P"},     {0, 0, 0, 0, "?"},
        {100, 0, 0, 0, "-?"},      {0, 0, 0, 100, "?TZA"}, {0, 1, 2, 0, "I+P"}, {0, 0, 0, 2, "IITZA"},
    };
    for (const auto& c : casos) {
        ReferenciaCI r;
        r.PlantasBajo = c.bajo, r.PlantasSobre = c.sobre, r.PlantasP = c.p, r.PlantasTZA = c.tza;
        EXPECT_EQ(clParcela::RotuloReferencia(r), c.rotulo);
    }
}

// Five labels announce 4 floors: three above grade (IIITZA) and one below (-I+II).
TEST(ReferenciasPlantasSignificativas, IdaYVuelta) {
    // GN bodies → significant floors → their surfaces → the references
    // rebuilt into a copy of the GN give the same labels.
    const std::vector<std::string> rotulos = {"I", "II", "-I+II", "II+TZA", "IIITZA"};
    ParcelaPasos s;
    GN(s, rotulos);
    s.avisos->EsperaMensaje(Pregunta(4, 3, 1), vbYes);
    const std::string r = s.p.CrearPlantasSignificativas();
    EXPECT_EQ(r.find("ERR"), std::string::npos) << r;
    std::vector<std::string> codigos;
    const std::int32_t n = s.p.ListaPlantas(codigos);
    for (std::int32_t i = 0; i < n; ++i) {
        if (codigos[static_cast<std::size_t>(i)] == "GN") continue;
        const std::string log = s.p.CalculaSpfPlanta(i, false, false, 2, true);
        EXPECT_EQ(log.find("ERR"), std::string::npos) << log;
    }
    // A copy of the GN.
    fs::copy_file(s.Ruta("GN"), s.carpeta + "copia.slv");
    std::unique_ptr<clDat> copia;
    // The second argument is true for the copy here, as it is for the GN file in the next test.
    ASSERT_EQ(s.p.AbreArchivoPlanta("copia.slv", true, copia), "");
    const std::string informe = s.p.ReferenciasPlantasSignificativas(*copia);
    EXPECT_EQ(informe.find("ERR"), std::string::npos) << informe;
    std::vector<std::string> obtenidos;
    for (bool hay = copia->PrimerElto(); hay; hay = copia->SiguienteElto()) {
        const cldGElto& e = copia->LeeElto();
        if (e.Tipo() == 303 && e.Codigo() == "CI") obtenidos.push_back(e.Rotulo());
    }
    // The new centroids follow the others in the order of the old ones.
    EXPECT_EQ(obtenidos, rotulos);
}

TEST(ReferenciasPlantasSignificativas, SinCentroidesNiPlantas) {
    ParcelaPasos s;
    GN(s, {"I"});
    std::unique_ptr<clDat> gn;
    // The GN file's name is the parcel reference followed by GN.
    ASSERT_EQ(s.p.AbreArchivoPlanta("1234567VK4713SGN.slv", true, gn), "");
    // Only GN exists yet, so the first check stops at the lack of significant floors.
    EXPECT_EQ(s.p.ReferenciasPlantasSignificativas(*gn), "ERR: No hay Plantas Significativas\r\n");
    gn.reset();
    const std::int32_t i = s.Planta("01");
    // Once floor 01 exists, the next check fails instead: 01's document has no CI centroids.
    const std::string r = s.p.ReferenciasPlantasSignificativas(*s.doc);
    EXPECT_EQ(r, "ERR: No hay centroides 'CI'\r\n");
    (void)i;
}

// Floor 01 holds a contour, three rooms with centroids, a fourth centroid outside every room and
// an LT line. Its surfaces are calculated first.
TEST(CopiarPlantasSignificativas, LineasYUnidades) {
    ParcelaPasos s;
    const std::int32_t i = s.Planta("01");
    Cuadrado(*s.doc, "LP", 1000, 1000, 30);
    Cuadrado(*s.doc, "LI", 1002, 1002, 5);
    Centroide(*s.doc, "CI", "TZA.01", 1004, 1004);
    Cuadrado(*s.doc, "LI", 1012, 1002, 5);
    Centroide(*s.doc, "CI", "V.02", 1014, 1004);
    Cuadrado(*s.doc, "LI", 1022, 1002, 5);
    Centroide(*s.doc, "CI", "PTO.03", 1024, 1004);  // uncovered
    Centroide(*s.doc, "CI", "V.04", 1050, 1050);  // outside: no surface
    Linea(*s.doc, "LT", {{900, 900}, {901, 901}});
    s.Guarda();
    // V.04 lies outside every room: the report says so, the others are stored.
    s.p.CalculaSpfPlanta(i, false, false, 2, true);
    // Registering GN makes s.doc the GN document, which is the copy's target.
    const std::int32_t gn = s.Planta("GN");
    (void)gn;
    // The target: the GN's own document holds LI and CI.
    const std::string r = s.p.CopiarPlantasSignificativas(*s.doc);
    EXPECT_EQ(r, "");
    std::vector<std::string> v;
    for (bool hay = s.doc->PrimerElto(); hay; hay = s.doc->SiguienteElto()) {
        const cldGElto& e = s.doc->LeeElto();
        v.push_back(e.Codigo() + (e.Tipo() == 303 ? ":" + e.Rotulo() : ""));
    }
    // Only the LI rooms and the CI centroids that lie inside them are copied; LP, LT and V.04 are
    // left out. Each copied label keeps only what comes before its dot, and PTO becomes P. The
    // uncovered room's pair comes last.
    EXPECT_EQ(v, (std::vector<std::string>{"LI", "LI", "CI:TZA", "CI:V", "LI", "CI:P"}));
    s.doc.reset();

    ParcelaPasos t;
    t.Planta("GN");
    t.Guarda();
    // t's only other floor is SU, whose document is the target. It fails because no significant
    // floor exists.
    t.Planta("SU");
    EXPECT_EQ(t.p.CopiarPlantasSignificativas(*t.doc), "ERR: No hay Plantas Significativas\r\n");
}
