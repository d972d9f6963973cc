// The centroid load of a parcel's floors and its global surfaces: floors made
// by the parcel, drawn, their surfaces stored by the area engine and copied
// to the sketch centroids, then loaded and calculated. The drawn fixture's
// surfaces are Shapely's (tests/tools/superficies_croquis.py).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "analysis/clSpf.h"
#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"
#include "tests/sketch/AccesoParcela.h"
#include "tests/sketch/ParcelaAbierta.h"
#include "tests/sketch/PlantasDibujadas.h"
#include "tests/sketch/ParcelaPrueba.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;
using A = AccesoParcela;
using parcela_prueba::Lineas;

namespace {

using Parcela = parcela_prueba::ParcelaAbierta;
// The parcel reference that heads each log line checked below.
const std::string Referencia = parcela_prueba::ReferenciaPrueba;

using parcela_prueba::CalculaYGuarda;
using parcela_prueba::Centroide;
using parcela_prueba::Linea;
using parcela_prueba::Local;
using parcela_prueba::PlantaDibujada;
using parcela_prueba::Rectangulo;

// The drawn fixture: the floors of tests/data/croquis/plantas_superficies.txt
// and the Shapely surface of each centroid, by floor and label.
std::multimap<std::string, std::pair<std::string, double>> DibujaTabla(Parcela& t) {
    // Expected surfaces are collected as the file is read, keyed by the floor code current when
    // each centroid line is met.
    std::multimap<std::string, std::pair<std::string, double>> esperado;
    std::ifstream f(DatosPrueba("croquis/plantas_superficies.txt"));
    std::unique_ptr<clDat> doc;
    std::string planta, linea;
    while (std::getline(f, linea)) {
        std::istringstream in(linea);
        std::string clase;
        in >> clase;
        // A "P" line starts a new floor. The previous floor is calculated and saved first, so each
        // floor's surfaces come from its complete drawing.
        if (clase == "P") {
            if (doc) CalculaYGuarda(doc);
            // Stays 1 when the line gives no count after the floor code.
            std::int16_t simboliza = 1;
            in >> planta >> simboliza;
            doc = t.Planta(planta, simboliza);
        } else if (clase == "L") {
            std::string codigo;
            in >> codigo;
            std::vector<double> xy;
            for (double v; in >> v;) xy.push_back(v);
            Linea(*doc, codigo, xy);
        } else if (clase == "C") {
            Local l;
            double area = 0;
            in >> l.codigo >> l.rotulo >> l.x >> l.y >> area;
            Centroide(*doc, l);
            esperado.emplace(planta, std::make_pair(l.rotulo, area));
        }
    }
    // The last floor has no following "P" line to trigger its calculation, so it is calculated and
    // saved here.
    if (doc) CalculaYGuarda(doc);
    return esperado;
}


// True only when the whole line appears, either after a CR LF or at the very start of the log, and
// ends with a CR LF. A partial line does not match.
bool Contiene(const std::string& log, const std::string& linea) {
    return log.find("\r\n" + linea + "\r\n") != std::string::npos || log.rfind(linea + "\r\n", 0) == 0;
}

}  // namespace

TEST(CargaCentroides, SuperficiesDeShapelyYResumenGlobal) {
    Parcela t;
    const auto esperado = DibujaTabla(t);
    // The A.G.Ref. surface is set before the load, and the global summary later reports its
    // difference from the parcel surface.
    t.p.SpfParcelaAGRef(512.3);
    const std::string log = t.p.CargaCentroides();
    EXPECT_EQ(log.find("ERR"), std::string::npos) << log;
    for (const char* planta : {"GN", "00", "01", "-1"}) {
        SCOPED_TRACE(planta);
        std::multimap<std::string, double> cargado;
        // The CP centroid is left out of the comparison; its surface goes to the floor's SpfCP
        // instead of the list.
        for (const DatCENT& c : A::Carga(t.p, planta)) {
            EXPECT_EQ(c.Planta, planta);
            cargado.emplace(c.Rotulo, c.Superficie);
        }
        std::multimap<std::string, double> tabla;
        for (auto [i, fin] = esperado.equal_range(planta); i != fin; ++i)
            if (i->second.first != "CP") tabla.emplace(i->second.first, i->second.second);
        ASSERT_EQ(cargado.size(), tabla.size());
        // Both multimaps are ordered by label, so they can be walked in step. Repeated labels are
        // paired by surface order.
        for (auto a = cargado.begin(), b = tabla.begin(); a != cargado.end(); ++a, ++b) {
            EXPECT_EQ(a->first, b->first);
            EXPECT_NEAR(a->second, b->second, 0.0005) << a->first;
        }
    }
    // The parcel surface of 500 comes from the GN's CP centroid; floor 00 has no CP, so its SpfCP
    // stays 0.
    EXPECT_NEAR(A::Planta(t.p, "GN").SpfCP, 500, 0.0005);
    EXPECT_EQ(A::Planta(t.p, "00").SpfCP, 0);
    EXPECT_TRUE(t.p.Modificado());

    const std::string global = t.p.CalculaSuperficiesGlobales();
    const DatGenPAR& g = A::General(t.p);
    EXPECT_NEAR(g.SpfParcela, 500, 1e-3);
    EXPECT_NEAR(g.SpfCubierta, 400, 1e-3);
    EXPECT_NEAR(g.SpfDescubierta, 0, 1e-3);
    // Construida is the sum of above and below grade surfaces: 750 + 100 = 850.
    EXPECT_NEAR(g.SpfSobre, 750, 1e-3);
    EXPECT_NEAR(g.SpfBajo, 100, 1e-3);
    EXPECT_NEAR(g.SpfConstruida, 850, 1e-3);
    EXPECT_NEAR(g.SpfPlanta00, 300, 1e-3);
    // Among the masked bits, 0x01 and 0x40 are set and 0x02 and 0x80 are clear.
    EXPECT_EQ(g.Banderas & 0xC3, 0x41);
    EXPECT_EQ(g.Opcion, 1);
    EXPECT_EQ(g.FechaSuperficies, 46368.5);
    EXPECT_EQ(g.FechaExpediente, 46368.5);
    const DatPLT& gn = A::Planta(t.p, "GN");
    // The run is sorted by reference: "-I" before "II".
    ASSERT_EQ(gn.NumUsos, 2);
    EXPECT_EQ(gn.IdUso[0], -1);
    EXPECT_NEAR(gn.SpfUso[0], 100, 1e-3);
    EXPECT_EQ(gn.IdUso[1], 2);
    EXPECT_NEAR(gn.SpfUso[1], 300, 1e-3);
    EXPECT_EQ(gn.IdUso[2], -32766);
    const auto lineas = Lineas(global);
    const std::vector<std::string> esperadas{
                        "-------------------- Planta -1",
                        "",
                        "Spf. Parcela desde centroide de Parcela (CP) en Planta General(GN)",
                        "Spf. Sobre y Bajo rasante desde Plantas Significativas",
                        "",
                        "Spf. Parcela:  500.00 mt2",
                        "Spf. Parcela en A.G.Ref.: 512.30 mt2 (Dif.: 12.30)",
                        "Spf. Cubierta:  400.00 mt2",
                        "Spf. Descubierta:  0.00 mt2",
                        "Spf. Sobre rasante:  750.00 mt2",
                        "Spf. Bajo rasante:  100.00 mt2",
                        "Spf. Construida:  850.00 mt2",
                    };
    ASSERT_GT(lineas.size(), esperadas.size());
    // Only the last twelve lines are compared. The difference line is 512.30 − 500.00 = 12.30.
    EXPECT_EQ(std::vector<std::string>(lineas.end() - static_cast<std::ptrdiff_t>(esperadas.size()), lineas.end()),
              esperadas)
        << global;

    // Saved and opened again: the same values and flags.
    t.p.GuardarSiModificado(false, false);
    // The values are kept before reopening, and the same parcel is then opened again as read-only
    // with a new clParcela.
    const DatGenPAR antes = g;
    const std::vector<DatPLT> plantas = A::Plantas(t.p);
    clParcela otra;
    DescParcela d = t.d;
    d.SoloConsulta = true;
    otra.Inicio(d, &t.gm, false);
    const DatGenPAR& despues = A::General(otra);
    EXPECT_EQ(despues.SpfParcela, antes.SpfParcela);
    EXPECT_EQ(despues.SpfConstruida, antes.SpfConstruida);
    EXPECT_EQ(despues.Banderas, antes.Banderas);
    EXPECT_EQ(despues.FechaSuperficies, antes.FechaSuperficies);
    EXPECT_EQ(despues.Opcion, 1);
    EXPECT_EQ(A::Planta(otra, "GN").SpfUso[0], A::Planta(t.p, "GN").SpfUso[0]);
    EXPECT_EQ(A::Planta(otra, "01").SpfCubierta, A::Planta(t.p, "01").SpfCubierta);
}

// GN is drawn without its surface calculation, and 01's file is deleted after being drawn. Each
// problem is reported under its floor's heading, and loading goes on to the next floor.
TEST(CargaCentroides, ArchivoQueFaltaYArchivoSinCalculo) {
    Parcela t;
    PlantaDibujada(t, "GN", {{0, 0, 10, 10}}, {{.rotulo = "II", .x = 5, .y = 5}}, false);
    PlantaDibujada(t, "01", {{0, 0, 10, 10}}, {{.rotulo = "V", .x = 5, .y = 5}});
    fs::remove(t.Ruta("01"));
    const std::string log = t.p.CargaCentroides();
    EXPECT_EQ(Lineas(log), (std::vector<std::string>{
                               "Carga de centroides en Parcela: " + Referencia,
                               "-------------------- Planta GN",
                               "ERR: ¡ No hay cálculo de superficies !",
                               "Cargados 0 centroides.",
                               "-------------------- Planta 01",
                               "ERR: No se encontró " + t.Ruta("01"),
                               "",
                               "Número de Plantas: 2.",
                           }));
    // The missing floor is left with no centroids, its first index at 0 and its extent unset. GN
    // loaded nothing and has first index -1.
    const DatPLT& p01 = A::Planta(t.p, "01");
    EXPECT_EQ(p01.NumCentroides, 0);
    EXPECT_EQ(p01.PrimerCentroide, 0);
    EXPECT_EQ(p01.XMin, 1E+30);
    EXPECT_EQ(A::Planta(t.p, "GN").PrimerCentroide, -1);
    // The parcel's extents are the GN file's only; the urbana floors' stay unset.
    const DatGenPAR& g = A::General(t.p);
    // Only the GN file gave the parcel extent; the floors' extent stays at the unset ±1E+30.
    EXPECT_EQ(g.ExtensionPlantas, (ExtensionSeis{1E+30, 1E+30, -1E+30, -1E+30, 0, 0}));
    EXPECT_LT(g.ExtensionParcela[0], 1E+29);
    // Nothing loaded: the calculation changes nothing.
    const DatGenPAR antes = g;
    // With no centroids loaded, the global pass ends with an error. It leaves the flags and the
    // date as they were.
    EXPECT_EQ(Lineas(t.p.CalculaSuperficiesGlobales()).back(), "ERR: No hay centroides");
    EXPECT_EQ(A::General(t.p).Banderas, antes.Banderas);
    EXPECT_EQ(A::General(t.p).FechaSuperficies, antes.FechaSuperficies);
}

// When the only file is missing, the log has 5 lines and the parcel extent is never set.
TEST(CargaCentroides, SoloArchivoQueFaltaDejaLaExtensionSinFijar) {
    Parcela t;
    PlantaDibujada(t, "GN", {}, {}, false);
    fs::remove(t.Ruta("GN"));
    const std::string log = t.p.CargaCentroides();
    EXPECT_EQ(Lineas(log).size(), 5u);
    EXPECT_EQ(A::General(t.p).ExtensionParcela, (ExtensionSeis{1E+30, 1E+30, -1E+30, -1E+30, 0, 0}));
}

// The log for this floor holds two errors and exactly one empty line. Only the two valid V
// centroids inside rooms are loaded: the "+-" label, the centroid outside every room and the CP
// are not in the list.
TEST(CargaCentroides, ComprobacionesDeCadaCentroide) {
    Parcela t;
    PlantaDibujada(t, "01", {{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}, {60, 0, 70, 10}},
                   {{.rotulo = "V", .x = 5, .y = 5, .puerta = "2", .escalera = "A", .texto = "b.3"},
                    {.rotulo = "V", .x = 25, .y = 5, .escalera = "A", .texto = "B.3"},
                    {.rotulo = "+-", .x = 45, .y = 5},
                    {.rotulo = "V", .x = 100, .y = 100},  // outside every line: no surface
                    {.codigo = "CP", .rotulo = "CP", .x = 65, .y = 5}});
    const std::string log = t.p.CargaCentroides();
    const auto lineas = Lineas(log);
    EXPECT_TRUE(Contiene(log, "ERR: Centroide: +-: Referencia de Local inválida. X=45.00 Y=5.00")) << log;
    EXPECT_TRUE(Contiene(log, "ERR: Centroide: V: no tiene calculada la superficie. X=100.00 Y=100.00")) << log;
    EXPECT_TRUE(Contiene(log, "Cargados 2 centroides.")) << log;
    EXPECT_EQ(std::count(lineas.begin(), lineas.end(), std::string()), 1) << log;
    const auto c = A::Carga(t.p, "01");
    ASSERT_EQ(c.size(), 2u);
    // Without a door neither the stair nor the text is taken.
    EXPECT_EQ(c[0].Texto1, "");
    // The door-less centroid at x 25 sorts first, and its stair and text are dropped.
    EXPECT_EQ(c[0].X, 25);
    // With door 2, the text "b.3" is split at the dot into "B" and "3", its first part in upper
    // case.
    EXPECT_EQ(c[1].Texto1, "B");
    EXPECT_EQ(c[1].Texto2, "3");
    EXPECT_EQ(c[1].IdUso, 'V');
    EXPECT_EQ(A::Planta(t.p, "01").SpfCP, 0);  // a CP off GN is passed over
}

TEST(CargaCentroides, EtiquetaYSuperficieNula) {
    Parcela t;
    // The third room is 0.01 × 0.01, so its 0.0001 m² is loaded as 0 and reported as null. The
    // same invalid label is shown in full with its door, stair and text when it has a door, and
    // bare without one.
    PlantaDibujada(t, "01", {{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 40.01, 0.01}},
                   {{.rotulo = "+-", .x = 5, .y = 5, .puerta = "2", .escalera = "A", .texto = "B.3"},
                    {.rotulo = "+-", .x = 25, .y = 5, .escalera = "A", .texto = "B.3"},
                    {.rotulo = "V", .x = 40.005, .y = 0.005}});
    const std::string log = t.p.CargaCentroides();
    EXPECT_TRUE(Contiene(log, "ERR: Centroide: +-.2.A.B.3: Referencia de Local inválida. X=5.00 Y=5.00")) << log;
    EXPECT_TRUE(Contiene(log, "ERR: Centroide: +-: Referencia de Local inválida. X=25.00 Y=5.00")) << log;
    EXPECT_TRUE(Contiene(log, "ATN: Centroide: V: Superficie nula. X=40.00 Y=0.00")) << log;
    const auto c = A::Carga(t.p, "01");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].Superficie, 0);
}

// An empty label aborts floor 00 with nothing loaded and its extent unset. Floor 01 still loads,
// and both floors are counted.
TEST(CargaCentroides, RotuloVacioTerminaLaPlantaYSigueLaSiguiente) {
    Parcela t;
    PlantaDibujada(t, "00", {{0, 0, 10, 10}}, {{.rotulo = "", .x = 5, .y = 5}});
    PlantaDibujada(t, "01", {{0, 0, 10, 10}}, {{.rotulo = "V", .x = 5, .y = 5}});
    const std::string log = t.p.CargaCentroides();
    EXPECT_TRUE(Contiene(log, "ERR: GRAF-659: Rótulo vacío (clDG)")) << log;
    EXPECT_EQ(A::Planta(t.p, "00").NumCentroides, 0);
    EXPECT_EQ(A::Planta(t.p, "00").XMin, 1E+30);
    EXPECT_EQ(A::Planta(t.p, "01").NumCentroides, 1);
    EXPECT_TRUE(Contiene(log, "Número de Plantas: 2.")) << log;
}

// The second text part is ordered as a number, not as text: "", then 2, then 10. Compared as text,
// "10" would come before "2".
TEST(CargaCentroides, OrdenDeLaPlantaPorTextoEscaleraReferenciaYPuerta) {
    Parcela t;
    auto doc = t.Planta("00");
    const char* textos[] = {"B.10", "B.2", "B"};
    for (int i = 0; i < 3; ++i) {
        Rectangulo(*doc, i * 20, 0, i * 20 + 10, 10);
        Centroide(*doc, {.rotulo = "V", .x = i * 20 + 5.0, .y = 5, .puerta = "1", .escalera = "A", .texto = textos[i]});
    }
    CalculaYGuarda(doc);
    t.p.CargaCentroides();
    const auto c = A::Carga(t.p, "00");
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].Texto2, "");
    EXPECT_EQ(c[1].Texto2, "2");
    EXPECT_EQ(c[2].Texto2, "10");
}

TEST(CargaCentroides, RusticaYHojaQueCrece) {
    struct Caso {
        double escala;
        std::int32_t altoPapel;
        double xMax;  // the floor's right edge
        double escalaFinal;
        std::int16_t lineas;
    };
    // A 10 m wide floor fits at 1:500. At 100 and 200 m the scale grows to 750 and the sheet's
    // line count is recomputed: 5 lines with AltoPapel 0, and 56 with a 297 height.
    const Caso casos[] = {
        {500, 0, 10, 500, 7},       // fits: nothing changes
        {500, 0, 100, 750, 5},      // grows; AltoPapel 0 gives 5 lines
        {500, 297, 200, 750, 56},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.xMax);
        Parcela t;
        PlantaDibujada(t, "01", {{0, 0, c.xMax, 10}}, {{.rotulo = "V", .x = 5, .y = 5}});
        DatGenPAR& g = A::General(t.p);
        g.Escala = c.escala;
        g.AltoPapel = c.altoPapel;
        g.Papel = c.altoPapel ? 0 : 4;
        g.AnchoPapel = c.altoPapel ? 420 : 0;
        g.LineasHoja = 7;
        g.FactorTexto = 1;
        t.p.CargaCentroides();
        EXPECT_EQ(g.Escala, c.escalaFinal);
        EXPECT_EQ(g.LineasHoja, c.lineas);
        // The text factor is left at 1 when the scale is kept. When it changes, it becomes the
        // factor for 200 divided by the new scale.
        EXPECT_EQ(g.FactorTexto, c.escalaFinal == c.escala ? 1 : defCroquis::FactorTextoCroquis(200 / c.escalaFinal));
    }
}

// Both calls throw the not-initialised error before Inicio has been called.
TEST(CargaCentroides, AntesDeInicioFalla) {
    clParcela p;
    try {
        p.CargaCentroides();
        ADD_FAILURE();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), BaseError + 51450);
    }
    try {
        p.CalculaSuperficiesGlobales();
        ADD_FAILURE();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), BaseError + 51450);
    }
}

// With no floors, each report is just its heading and one error line.
TEST(CargaCentroides, SinPlantas) {
    Parcela t;
    EXPECT_EQ(t.p.CargaCentroides(), "Carga de centroides en Parcela: " + Referencia + "\r\nERR: No hay plantas\r\n");
    EXPECT_EQ(t.p.CalculaSuperficiesGlobales(),
              "Superficies globales en Parcela: " + Referencia + "\r\nERR: No hay plantas\r\n");
}

// Passing true as Inicio's third argument loads the centroids while opening, but the parcel is not
// marked modified. The 10 × 10 room loads with 100.
TEST(CargaCentroides, InicioConCargaDejaLaParcelaSinModificar) {
    Parcela t;
    PlantaDibujada(t, "01", {{0, 0, 10, 10}}, {{.rotulo = "V", .x = 5, .y = 5}});
    t.p.GuardarSiModificado(false, false);
    clParcela otra;
    DescParcela d = t.d;
    d.SoloConsulta = true;
    otra.Inicio(d, &t.gm, true);
    EXPECT_FALSE(otra.Modificado());
    EXPECT_EQ(A::Carga(otra, "01").size(), 1u);
    EXPECT_NEAR(A::Carga(otra, "01")[0].Superficie, 100, 1e-3);
}

namespace {

// A floor registered without its drawing, its centroids put in the list.
struct CentroideMemoria {
    std::string rotulo;
    double superficie;
    std::int16_t idUso = 5003;
    std::int16_t sobre = 0, bajo = 0;
    std::vector<std::int16_t> alturas = {};
};

void PlantaEnMemoria(clParcela& p, const std::string& codigo, std::int16_t simboliza,
                     const std::vector<CentroideMemoria>& centroides) {
    DescPlanta d;
    d.Codigo = codigo;
    d.Nombre = "PLANTA " + codigo;
    d.NumSimboliza = simboliza;
    // The floor is registered without any drawing; its centroids are then written straight into
    // the parcel's list.
    p.GuardaPlanta(d);
    DatPLT& f = A::Planta(p, codigo);
    // The floor's centroids take the slots right after the last one in use.
    f.PrimerCentroide = A::UltimoCentroide(p) + 1;
    f.NumCentroides = static_cast<std::int16_t>(centroides.size());
    for (const CentroideMemoria& c : centroides) {
        auto& lista = A::Centroides(p);
        auto& ultimo = A::UltimoCentroide(p);
        // The list grows by 256 slots once the next index reaches its size.
        if (static_cast<std::size_t>(++ultimo) >= lista.size()) lista.resize(lista.size() + 256);
        DatCENT& e = lista[static_cast<std::size_t>(ultimo)];
        // Each slot is reset first, so nothing from an earlier use survives. Its PrimeraAltura is
        // -1 unless heights follow.
        e = DatCENT{};
        e.Planta = codigo;
        e.Rotulo = e.RefCroquis = c.rotulo;
        e.Superficie = c.superficie;
        e.IdUso = c.idUso;
        e.SobreRasante = c.sobre;
        e.BajoRasante = c.bajo;
        e.PrimeraAltura = -1;
        if (!c.alturas.empty()) {
            e.PrimeraAltura = A::UltimaAltura(p) + 1;
            e.NumAlturas = static_cast<std::int16_t>(c.alturas.size());
            for (std::int16_t id : c.alturas) A::Alturas(p)[static_cast<std::size_t>(++A::UltimaAltura(p))] = id;
        }
    }
    // A floor without centroids gets first index -1.
    if (centroides.empty()) f.PrimerCentroide = -1;
}

// GN[1] is 300 m² of II with 2 storeys above grade, and GN[2] is 100 m² of -I with 1 below. GN[0],
// the CP with 0 m², is not used by the cases below.
const std::vector<CentroideMemoria> GN = {{"CP", 0}, {"II", 300, 0, 2, 0, {2}}, {"-I", 100, 0, 0, 1, {-1}}};

}  // namespace

// The flags start at 0x81 in every case, which shows the bits the pass clears and sets. "solo GN"
// has no CP, so its parcel surface is 300 + 100 = 400 from the subparcels, and above grade is 300
// × 2 = 600. "desde 00" gives a parcel of 250 + 50 = 300, with the 50 of use 5001 as uncovered,
// and above grade of 250 + 250 × 2 = 750. Norms 240 count all 400 as uncovered and have no
// above-grade line.
TEST(SuperficiesGlobales, OrigenDeCadaValor) {
    struct Caso {
        const char* nombre;
        std::int16_t normas;
        std::vector<std::string> plantas;  // of GN, 00, 01, -1, SU
        double parcela, cubierta, descubierta, sobre, bajo, construida;
        std::int32_t banderas;
        std::vector<std::string> lineas;
    };
    const std::vector<Caso> casos = {
        {"solo GN", 15, {"GN"}, 400, 400, 0, 600, 100, 700, 0x42,
         {"No hay centroide de Parcela (CP) en Planta General(GN)",
          "Spf. Parcela desde suma de Subparcelas en Planta General(GN)",
          "Spf. Sobre y Bajo rasante desde Planta General(GN)"}},
        {"sin GN, desde 00", 15, {"00", "01", "-1"}, 300, 250, 50, 750, 100, 850, 0x40,
         {"Spf. Parcela desde suma de Locales en Planta Baja(00)",
          "Spf. Sobre y Bajo rasante desde Plantas Significativas"}},
        {"sin GN ni 00", 15, {"SU"}, 0, 0, 0, 0, 0, 0, 0x40,
         {"Spf. Parcela, Cubierta y Descubierta no calculadas: No hay Plantas General(GN) y Baja(00)",
          "Spf. Sobre y Bajo rasante no calculadas: No hay Plantas General(GN) y Baja(00)"}},
        {"rústica", 240, {"GN", "01"}, 400, 0, 400, 0, 0, 0, 0x40,
         {"No hay centroide de Parcela (CP) en Planta General(GN)",
          "Spf. Parcela desde suma de Subparcelas en Planta General(GN)"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Parcela t(c.normas);
        for (const std::string& codigo : c.plantas) {
            if (codigo == "GN" && c.normas == 240)
                PlantaEnMemoria(t.p, "GN", 1, {{"A", 300}, {"B", 100}});
            else if (codigo == "GN")
                PlantaEnMemoria(t.p, "GN", 1, {GN[1], GN[2]});
            else if (codigo == "00")
                PlantaEnMemoria(t.p, "00", 1, {{"V", 250, 'V'}, {"PTO", 50, 5001}});
            else if (codigo == "01")
                PlantaEnMemoria(t.p, "01", 2, {{"V", 250, 'V'}});
            else if (codigo == "-1")
                PlantaEnMemoria(t.p, "-1", 1, {{"V", 100, 'V'}});
            else
                PlantaEnMemoria(t.p, codigo, 1, {{"X", 70}});
        }
        A::General(t.p).Banderas = 0x81;
        const std::string log = t.p.CalculaSuperficiesGlobales();
        const DatGenPAR& g = A::General(t.p);
        EXPECT_NEAR(g.SpfParcela, c.parcela, 1e-9);
        EXPECT_NEAR(g.SpfCubierta, c.cubierta, 1e-9);
        EXPECT_NEAR(g.SpfDescubierta, c.descubierta, 1e-9);
        EXPECT_NEAR(g.SpfSobre, c.sobre, 1e-9);
        EXPECT_NEAR(g.SpfBajo, c.bajo, 1e-9);
        EXPECT_NEAR(g.SpfConstruida, c.construida, 1e-9);
        EXPECT_EQ(g.Banderas, c.banderas);
        for (const std::string& l : c.lineas) EXPECT_TRUE(Contiene(log, l)) << l << "\n" << log;
        // The above-grade line is missing exactly when the norms are 240.
        EXPECT_EQ(log.find("Spf. Sobre rasante") == std::string::npos, c.normas == 240) << log;
    }
}

TEST(SuperficiesGlobales, LineaDelArchivoGraficoDeReferencia) {
    const struct {
        double agref;
        const char* linea;  // "" none
    } casos[] = {
        {512.3, "Spf. Parcela en A.G.Ref.: 512.30 mt2 (Dif.: 12.30)"},
        {0.05, "Spf. Parcela en A.G.Ref.: No calculada"},
        {0, "Spf. Parcela en A.G.Ref.: No calculada"},
        {-1, ""},
    };
    for (const auto& c : casos) {
        Parcela t;
        PlantaEnMemoria(t.p, "GN", 1, {{"II", 500, 0, 2, 0, {2}}});
        t.p.SpfParcelaAGRef(c.agref);
        const std::string log = t.p.CalculaSuperficiesGlobales();
        EXPECT_EQ(log.find("A.G.Ref.") == std::string::npos, *c.linea == 0) << log;
        if (*c.linea) {
            EXPECT_TRUE(Contiene(log, c.linea)) << log;
        }
    }
}

// SU's symbolise count of 3 ends as 1. It keeps its 70 m² as floor surface with no uses and no
// covered surface, and adds nothing above grade: the 600 is II's alone. Floor 02 has no centroids
// and reports that under its own heading.
TEST(SuperficiesGlobales, PlantaDeNivelCeroYPlantaSinCentroides) {
    Parcela t;
    PlantaEnMemoria(t.p, "GN", 1, {GN[1]});
    PlantaEnMemoria(t.p, "SU", 3, {{"X", 70, 'V'}});
    PlantaEnMemoria(t.p, "02", 1, {});
    const std::string log = t.p.CalculaSuperficiesGlobales();
    const DatPLT& su = A::Planta(t.p, "SU");
    EXPECT_EQ(su.NumUsos, 0);
    EXPECT_EQ(su.NumSimboliza, 1);
    EXPECT_EQ(su.SpfCubierta, 0);
    EXPECT_EQ(su.SpfPlanta, 70);
    const DatPLT& p02 = A::Planta(t.p, "02");
    EXPECT_EQ(p02.NumCentroides, 0);
    EXPECT_EQ(p02.PrimerCentroide, -1);
    EXPECT_TRUE(Contiene(log, "-------------------- Planta 02")) << log;
    EXPECT_NE(log.find("Planta 02\r\nERR: No hay centroides\r\n"), std::string::npos) << log;
    EXPECT_NEAR(A::General(t.p).SpfSobre, 600, 1e-9);
}

TEST(SuperficiesGlobales, DemasiadosUsos) {
    Parcela t;
    std::vector<CentroideMemoria> locales;
    // There are 50 distinct ids, 100 to 149, each with 1 m², plus a second 2 m² local under id
    // 100. That makes 51 locals and 52 m² in all.
    for (int i = 0; i < 50; ++i) locales.push_back({"U" + std::to_string(i), 1, static_cast<std::int16_t>(100 + i)});
    locales.push_back({"U0", 2, 100});  // a known id still adds up
    PlantaEnMemoria(t.p, "01", 1, locales);
    const std::string log = t.p.CalculaSuperficiesGlobales();
    const DatPLT& p = A::Planta(t.p, "01");
    // Only 48 uses fit. Id 100 totals 1 + 2 = 3, and the two ids left over each add one
    // "Demasiados usos" error.
    EXPECT_EQ(p.NumUsos, 48);
    EXPECT_EQ(p.SpfUso[0], 3);
    EXPECT_EQ(p.SpfCubierta, 52);  // every local counts in the totals
    std::size_t n = 0;
    for (std::size_t i = 0; (i = log.find("ERR: Demasiados usos\r\n", i)) != std::string::npos; ++i) ++n;
    EXPECT_EQ(n, 2u);
}

// Floor 01's centroids stay in the list after the floor is removed, yet neither its heading nor
// its 120 m² reaches the totals.
TEST(SuperficiesGlobales, PlantaQuitadaTrasLaCargaSeCalculaIgual) {
    Parcela t;
    PlantaEnMemoria(t.p, "GN", 1, {GN[1]});
    PlantaEnMemoria(t.p, "01", 1, {{"V", 120, 'V'}});
    ASSERT_TRUE(t.p.BuscaPlanta("01"));
    ASSERT_TRUE(t.p.QuitarPlantaActual());
    const std::string log = t.p.CalculaSuperficiesGlobales();
    EXPECT_EQ(log.find("Planta 01"), std::string::npos);
    EXPECT_NEAR(A::General(t.p).SpfSobre, 600, 1e-9);
}

TEST(CargaCentroides, LasListasCrecenPorPasos) {
    Parcela t;
    t.p.CargaCentroides();  // empties both lists
    // Loading resets both lists to 256 slots, with a limit two below the size.
    EXPECT_EQ(A::Centroides(t.p).size(), 256u);
    EXPECT_EQ(A::LimiteCentroides(t.p), 254);
    // From the empty list, 300 calls reach index 299. The list grew once to 512, and the limit
    // stays two below the size.
    for (int i = 0; i < 300; ++i) A::AmpliaCentroides(t.p);
    EXPECT_EQ(A::UltimoCentroide(t.p), 299);
    EXPECT_EQ(A::LimiteCentroides(t.p), 510);
    EXPECT_EQ(A::Centroides(t.p).size(), 512u);  // grown once: slots 0 to 511
    // The heights list ends at 2048 slots after 1023 calls, again with a limit two below its size.
    for (int i = 0; i < 1023; ++i) A::AmpliaAlturas(t.p);
    EXPECT_EQ(A::LimiteAlturas(t.p), 2046);
    EXPECT_EQ(A::Alturas(t.p).size(), 2048u);
}
