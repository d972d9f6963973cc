// The whole parcel recalculated from its floor drawings: the three floor
// passes in slot order, the half rule, the centroid load kept only with its
// errors, the global surfaces, and the parcel file left for the caller.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "sketch/clParcela.h"
#include "tests/sketch/ParcelaAbierta.h"
#include "tests/sketch/ParcelaPrueba.h"
#include "tests/sketch/PlantasDibujadas.h"
#include "tests/sketch/RaizCroquis.h"

namespace fs = std::filesystem;

namespace {

using parcela_prueba::Lineas;
using parcela_prueba::Local;
using ParcelaPasos = parcela_prueba::ParcelaAbierta;

const std::string CRLF = "\r\n";

// A floor of two separate rooms: a 50 % local of 6 x 5 and a home of 4 x 5.
void PlantaDosLocales(ParcelaPasos& s, const std::string& codigo) {
    parcela_prueba::PlantaDibujada(s, codigo, {{1000, 1000, 1006, 1005}, {1010, 1000, 1014, 1005}},
                                   {{"CI", "TZA.2", 1003, 1002.5}, {"CI", "V.1", 1012, 1002.5}}, false);
}

std::string Recalcula(clParcela& p, bool mitad, bool globales, bool topologia, bool transformar) {
    return p.RecalcularParcela(mitad, false, 2, true, globales, topologia, transformar, 1000, 1000, 1010, 1000, 1000,
                               1000, 1010, 1000);
}

// What the log holds of each floor, in order: "T" transformation, "S"
// surfaces, each with its floor's code.
std::vector<std::string> Pasos(const std::string& log) {
    const std::string transformacion = "** Transformación de coordenadas en Planta ";
    const std::string superficies = "** Planta " + std::string(32, '-') + " ";
    std::vector<std::string> r;
    for (const std::string& l : Lineas(log)) {
        if (l.rfind(transformacion, 0) == 0) r.push_back("T" + l.substr(transformacion.size()));
        if (l.rfind(superficies, 0) == 0) r.push_back("S" + l.substr(superficies.size()));
    }
    return r;
}

// The written surface of each sketch centroid of the floor, by its label.
std::map<std::string, double> Superficies(ParcelaPasos& s, std::int32_t i) {
    std::map<std::string, double> r;
    std::unique_ptr<clDat> dat;
    EXPECT_EQ(s.p.AbreArchivoPlanta(s.p.RegistroPlanta(i).ArchivoSLV, false, dat), "");
    if (!dat) return r;
    for (bool hay = dat->PrimerElto(); hay; hay = dat->SiguienteElto())
        if (dat->LeeElto().Tipo() == 303) r[dat->LeeElto().Rotulo()] = dat->LeeElto().SpCroquis;
    return r;
}

}  // namespace

TEST(RecalcularParcela, SinAbrirOSinPlantas) {
    clParcela cerrada;
    try {
        cerrada.RecalcularParcela(true, true, 2, true, true, true, false, 0, 0, 0, 0, 0, 0, 0, 0);
        ADD_FAILURE() << "no error";
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), BaseError + 51450);
        EXPECT_EQ(e.Descripcion(), "No Inicializado (clParcela)");
    }
    ParcelaPasos s;
    for (const bool globales : {false, true})
        EXPECT_EQ(Recalcula(s.p, true, globales, true, true), "ERR: No hay plantas" + CRLF);
}

TEST(RecalcularParcela, PasosDeCadaPlantaEnOrdenDeRanuras) {
    // Per floor: transformation, then topology (its log is empty when it
    // went well), then surfaces; the next floor only after.
    const struct {
        bool topologia, transformar;
        std::vector<std::string> pasos;
    } casos[] = {
        {false, false, {"SGN", "S01"}},
        {true, false, {"SGN", "S01"}},
        {false, true, {"TGN", "SGN", "T01", "S01"}},
        {true, true, {"TGN", "SGN", "T01", "S01"}},
    };
    for (const auto& c : casos) {
        ParcelaPasos s;
        PlantaDosLocales(s, "GN");
        PlantaDosLocales(s, "01");
        const std::string log = Recalcula(s.p, false, false, c.topologia, c.transformar);
        EXPECT_EQ(Pasos(log), c.pasos) << log;
        EXPECT_EQ(log.find("ERR"), std::string::npos) << log;
        ASSERT_GE(log.size(), 4u);
        EXPECT_EQ(log.substr(log.size() - 4), "\r\n\r\n") << "the floors end with one more CR LF";
    }
}

TEST(RecalcularParcela, CodigosNoValidosSinLinea) {
    // Slots GN, 00 and one whose code is no floor's, as another program may
    // leave it: the two floors in the order of their slots as read, nothing
    // of the third (their drawings are missing, which each floor reports).
    croquis_prueba::RaizCroquis r;
    const std::string mun = r.Municipio(28, 79, "A", 15, "MADRID");
    const std::string ref = "9872023VH5797S";
    r.Parcela(mun, ref, {"GN", "00", "XZ"});
    const std::string carpeta = mun + "/Croquis/" + ref + "/";
    DescParcela d;
    d.ArchivoParcela = carpeta + ref + ".par";
    d.CarpetaParcela = carpeta;
    d.Firma = croquis_prueba::Familia;
    SistemaDePrueba sistema;
    clMath gm;
    clParcela p;
    p.Inicio(d, &gm, false);
    ASSERT_EQ(p.UltimaPlanta(), 2);
    std::vector<std::string> pasos;
    bool invalida = false;
    for (std::int32_t i = 0; i <= p.UltimaPlanta(); ++i) {
        const std::string codigo = p.RegistroPlanta(i).Codigo.substr(0, 2);
        if (codigo == "XZ") invalida = true;
        else pasos.push_back("S" + codigo);
    }
    EXPECT_TRUE(invalida);
    ASSERT_EQ(pasos.size(), 2u);
    const std::string log = p.RecalcularParcela(false, false, 2, true, false, false, false, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Pasos(log), pasos) << log;
    // The test's own folder has a random name, which may hold "XZ" too.
    std::string sinCarpeta = log;
    for (std::size_t i; (i = sinCarpeta.find(mun)) != std::string::npos;) sinCarpeta.erase(i, mun.size());
    EXPECT_EQ(sinCarpeta.find("XZ"), std::string::npos) << log;
}

TEST(RecalcularParcela, MitadNuncaEnGN) {
    const struct {
        bool mitad;
        double tzaGN, tza01;
    } casos[] = {{true, 30, 15}, {false, 30, 30}};
    for (const auto& c : casos) {
        ParcelaPasos s;
        PlantaDosLocales(s, "GN");
        PlantaDosLocales(s, "01");
        Recalcula(s.p, c.mitad, false, false, false);
        EXPECT_DOUBLE_EQ(Superficies(s, 0).at("TZA.2"), c.tzaGN) << c.mitad;
        EXPECT_DOUBLE_EQ(Superficies(s, 1).at("TZA.2"), c.tza01) << c.mitad;
        EXPECT_DOUBLE_EQ(Superficies(s, 1).at("V.1"), 20) << c.mitad;
    }
}

TEST(RecalcularParcela, SinOpcionesLosBloquesDeSuperficies) {
    ParcelaPasos s;
    PlantaDosLocales(s, "GN");
    PlantaDosLocales(s, "01");
    const std::string log = Recalcula(s.p, false, false, false, false);
    // The blocks are what the surface pass writes again for the same floors.
    EXPECT_EQ(log, s.p.CalculaSpfPlanta(0, false, false, 2, true) + s.p.CalculaSpfPlanta(1, false, false, 2, true) +
                       CRLF);
}

TEST(RecalcularParcela, GlobalesConLaCargaSoloSiTieneErrores) {
    const struct {
        bool quitaPlanta;  // a floor's drawing gone: its load reports an error
        bool conCarga;
    } casos[] = {{false, false}, {true, true}};
    for (const auto& c : casos) {
        ParcelaPasos s;
        PlantaDosLocales(s, "01");
        PlantaDosLocales(s, "02");
        if (c.quitaPlanta) fs::remove(s.Ruta("02"));
        const std::string plantas = Recalcula(s.p, false, false, false, false);
        const std::string log = Recalcula(s.p, false, true, false, false);
        const std::string carga = s.p.CargaCentroides();
        EXPECT_EQ(carga.find("ERR") != std::string::npos, c.conCarga) << carga;
        const std::string globales = s.p.CalculaSuperficiesGlobales();
        EXPECT_FALSE(globales.empty());
        EXPECT_EQ(log, plantas + (c.conCarga ? carga : "") + globales);
        Lineas(log);
    }
}

TEST(RecalcularParcela, TopologiaFallidaNoQuitaLasSuperficies) {
    ParcelaPasos s;
    parcela_prueba::PlantaDibujada(s, "01", {}, {}, false);  // nothing for the topology to work on
    PlantaDosLocales(s, "02");
    const std::string log = Recalcula(s.p, false, false, true, false);
    const std::string error = "ERR: No hay elementos gráficos en " + s.Ruta("01");
    const std::size_t en = log.find(error);
    ASSERT_NE(en, std::string::npos) << log;
    EXPECT_NE(log.find("** Planta " + std::string(32, '-') + " 01", en), std::string::npos) << log;
    EXPECT_EQ(Pasos(log), (std::vector<std::string>{"S01", "S02"}));
    EXPECT_DOUBLE_EQ(Superficies(s, 1).at("V.1"), 20);
}

TEST(RecalcularParcela, ElArchivoDeParcelaQuedaParaQuienLlama) {
    ParcelaPasos s;
    PlantaDosLocales(s, "01");
    s.p.GuardarSiModificado(false, false);
    const auto antes = parcela_prueba::Bytes(s.d.ArchivoParcela);
    Recalcula(s.p, true, true, true, true);
    EXPECT_EQ(parcela_prueba::Bytes(s.d.ArchivoParcela), antes);
    EXPECT_TRUE(s.p.Modificado()) << "the global surfaces changed the parcel";
}
