// The texts of a parcel: the surface relation of a floor, the summaries and
// the surface report, the situation, the floor reports and the listing lines,
// on parcels whose records are filled directly and on one computed by the
// centroid load; the centroids of a floor for the CU-1 sheet; the change of
// reference.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"
#include "tests/sketch/AccesoParcela.h"
#include "tests/sketch/ParcelaAbierta.h"
#include "tests/sketch/PlantasDibujadas.h"

namespace fs = std::filesystem;
using A = AccesoParcela;
using parcela_prueba::Lineas;
using Parcela = parcela_prueba::ParcelaAbierta;

namespace {

const std::string Referencia = parcela_prueba::ReferenciaPrueba;

// A floor registered without drawing, its fields then set by the test.
DatPLT& Planta(Parcela& t, const std::string& codigo, std::int16_t simboliza = 1, const std::string& nombre = "") {
    // A single-space name is not empty, so it skips the "PLANTA " default here and is blanked on
    // the stored floor at the last step; an empty name gives the default instead.
    DescPlanta d;
    d.Codigo = codigo;
    d.Nombre = nombre.empty() ? "PLANTA " + codigo : nombre;
    d.NumSimboliza = simboliza;
    t.p.GuardaPlanta(d);
    // The reference points into the parcel's own floor list, so the fields the test sets
    // afterwards are the ones the texts read.
    DatPLT& p = A::Planta(t.p, codigo);
    if (nombre == " ") p.Nombre = "";
    return p;
}

// Replaces the floor's use table from its first slot, writing the pairs in order and leaving
// NumUsos at their count.
void Usos(DatPLT& p, std::initializer_list<std::pair<std::int16_t, double>> usos) {
    p.NumUsos = 0;
    for (const auto& [id, s] : usos) {
        p.IdUso[static_cast<std::size_t>(p.NumUsos)] = id;
        p.SpfUso[static_cast<std::size_t>(p.NumUsos++)] = s;
    }
}


// The centroids of a floor put in the list directly.
void Centroides(Parcela& t, const std::string& codigo, const std::vector<DatCENT>& centroides) {
    // Appends the floor's run after the last used slot of the parcel's shared centroid list. For
    // example, with the last slot at 9 and three centroids, PrimerCentroide becomes 10, they fill
    // slots 10 to 12, and the last slot ends at 12.
    DatPLT& p = A::Planta(t.p, codigo);
    auto& lista = A::Centroides(t.p);
    auto& ultimo = A::UltimoCentroide(t.p);
    p.PrimerCentroide = ultimo + 1;
    p.NumCentroides = static_cast<std::int16_t>(centroides.size());
    for (const DatCENT& c : centroides) {
        // The list grows by 256 entries only when the next slot reaches its current size.
        if (static_cast<std::size_t>(++ultimo) >= lista.size()) lista.resize(lista.size() + 256);
        lista[static_cast<std::size_t>(ultimo)] = c;
    }
}

// Rotulo and RefCroquis get the same text. PrimeraAltura starts at -1 so the
// CentroidesPlantaCroquis tests can tell the parcel's own entries from the returned copies, which
// carry 1.
DatCENT Local(const std::string& ref, double s, std::int16_t idUso = 'V', double x = 0, double y = 0,
              const std::string& puerta = "", const std::string& texto1 = "") {
    DatCENT c;
    c.Rotulo = c.RefCroquis = ref;
    c.Superficie = s;
    c.IdUso = idUso;
    c.X = x;
    c.Y = y;
    c.Puerta = puerta;
    c.Texto1 = texto1;
    c.PrimeraAltura = -1;
    return c;
}

}  // namespace

// The expected lines read the use ids as spreads over floors. Id 3 puts 200 on floors 00, 01 and
// 02. Id 1 adds 50 on 00, giving 200 + 50 = 250. Id -2 puts 80 on floors -1 and -2. The 50 % type
// is listed apart.
TEST(RelacionSuperficiesPlanta, PlantaGeneralRepartidaPorAlturas) {
    Parcela t;
    DatPLT& gn = Planta(t, "GN");
    gn.SpfSubparcelas = 540;
    // A construction type counted at 50 %.
    std::int16_t mitad = 0;
    // Takes the first construction type whose surface class is 5002; an id of 0 after the loop
    // means none was found.
    for (const auto& c : defCroquis::Tablas().TiposConstruccion)
        if (c.ClaseSuperficie == 5002) {
            mitad = c.Id;
            break;
        }
    ASSERT_NE(mitad, 0);
    Usos(gn, {{3, 200}, {1, 50}, {-2, 80}, {mitad, 10}});
    // Index 0 is the only floor registered, GN.
    const auto l = Lineas(A::Relacion(t.p, 0));
    EXPECT_EQ(l, (std::vector<std::string>{
                     "Relación de Superficies en Planta GN: PLANTA GN",
                     "Spf. centroide de Parcela (CP):  No hay.",
                     "Spf. suma de Subparcelas:  540.00 mt2",
                     "Planta Sotano -1:  80.00 mt2",
                     "Planta Sotano -2:  80.00 mt2",
                     "Planta Baja 00:  250.00 mt2",
                     "Planta Piso 01:  200.00 mt2",
                     "Planta Piso 02:  200.00 mt2",
                     "Otros sobre rasante 50%:  10.00 mt2",
                 }));
}

TEST(RelacionSuperficiesPlanta, CasosPorPlantaYNormas) {
    // Must run before the cases are built, since their expected lines call NombreClaseUso.
    defCroquis::CargaTablasCroquis();  // the use names of the expected lines
    struct Caso {
        const char* nombre;
        std::int16_t normas;
        const char* codigo;
        std::int16_t simboliza;
        double spfPlanta, spfCP;
        std::vector<std::pair<std::int16_t, double>> usos;
        std::vector<std::string> lineas;  // after the title
    };
    // For the floor that symbolizes three, 120 × 3 gives the 360 total line. The rural case with
    // two symbolized floors has no "Num. Plantas" line, and rural GN lists no use lines even with
    // a use present.
    const std::vector<Caso> casos = {
        {"GN urbana sin tabla", 15, "GN", 1, 0, 500, {}, {"Spf. centroide de Parcela (CP):  500.00 mt2", "Spf. suma de Subparcelas:  0.00 mt2", "No hay Id. de Subparcelas"}},
        {"GN rústica", 240, "GN", 1, 0, 0, {{2, 30}}, {"Spf. centroide de Parcela (CP):  No hay.", "Spf. suma de Subparcelas:  0.00 mt2"}},
        {"01 que simboliza tres", 15, "01", 3, 120, 0, {{'V', 100}, {5001, 20}},
         {"Spf. Planta:  120.00 mt2", "Num. Plantas que simboliza:  3", "Spf. Total:  360.00 mt2",
          defCroquis::NombreClaseUso('V') + ":  100.00 mt2", defCroquis::NombreClaseUso(5001) + ":  20.00 mt2"}},
        {"sin superficie ni usos", 15, "02", 1, 0, 0, {}, {"Spf. Planta:  No hay.", "Num. Plantas que simboliza:  1", "No hay usos."}},
        {"rústica sin número de plantas", 240, "01", 2, 0, 0, {}, {"Spf. Planta:  No hay.", "No hay usos."}},
        {"SU", 15, "SU", 1, 70, 0, {{'V', 70}}, {"Spf. Planta:  70.00 mt2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh parcel per case keeps each case's floor at index 0.
        Parcela t(c.normas);
        DatPLT& p = Planta(t, c.codigo, c.simboliza);
        p.SpfPlanta = c.spfPlanta;
        p.SpfCP = c.spfCP;
        p.NumUsos = 0;
        for (const auto& [id, s] : c.usos) {
            p.IdUso[static_cast<std::size_t>(p.NumUsos)] = id;
            p.SpfUso[static_cast<std::size_t>(p.NumUsos++)] = s;
        }
        auto l = Lineas(A::Relacion(t.p, 0));
        ASSERT_FALSE(l.empty());
        // Drops the title line, which varies with each floor's code and name.
        l.erase(l.begin());
        EXPECT_EQ(l, c.lineas);
    }
}

TEST(ResumenParcela, LineasSegunDatos) {
    Parcela t;
    DatGenPAR& g = A::General(t.p);
    // With this flag bit set the summary prints the global surfaces; clearing it below gives the
    // "No hay cálculo" line instead.
    g.Banderas = 0x40;
    // The summary rounds to whole metres: 150.6 gives 151 and 300.4 gives 300.
    g.SpfParcela = 150.6;
    g.SpfSobre = 300.4;
    g.SpfBajo = 0;
    g.Vias[0] = {15, 1234, "B", "CL", "MAYOR"};
    // Only non-empty photo names count, so these three entries give "Hay 2 fotos."
    g.Fotos = {"a.jpg", "", "c.jpg"};
    Planta(t, "GN");
    Planta(t, "00");
    Planta(t, "01");
    // An empty code marks the floor removed, so the summary lists only GN and 01.
    A::Planta(t.p, "00").Codigo = "";  // a removed floor
    EXPECT_EQ(Lineas(t.p.ResumenParcela()), (std::vector<std::string>{
                                                "Referencia Catastral:  " + Referencia,
                                                "Situación:  " + defCroquis::TextoVia(g.Vias[0]),
                                                "Spf. Parcela: 151 m2  Spf. Sobre: 300 m2  Spf. Bajo: 0 m2",
                                                "Hay 2 plantas:  GN  01  ",
                                                "Hay 2 fotos.",
                                                "Archivo de Parcela: " + t.d.ArchivoParcela,
                                            }));
    A::Planta(t.p, "01").Codigo = "";
    // A zero Via empties the situation, as the third Situacion case also shows.
    g.Vias[0].Via = 0;
    g.Banderas = 0;
    g.Fotos = {"", "", "x"};
    const auto l = Lineas(t.p.ResumenParcela());
    EXPECT_EQ(l[1], "No hay datos de Situación.");
    EXPECT_EQ(l[2], "No hay cálculo de spfs. globales.");
    // With one floor or photo left, the summary uses the singular words.
    EXPECT_EQ(l[3], "Hay 1 planta:  GN  ");
    EXPECT_EQ(l[4], "Hay 1 foto.");
}

TEST(ResumenParcela, RusticaSinSituacionNiPlantas) {
    Parcela t(240);
    A::General(t.p).Banderas = 0x40;
    A::General(t.p).SpfParcela = 1000;
    const auto l = Lineas(t.p.ResumenParcela());
    // The rural summary has no situation line, so its five lines are the reference, the parcel
    // surface alone, floors, photos and the file.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[1], "Spf. Parcela: 1000 m2");
    EXPECT_EQ(l[2], "No hay plantas.");
    EXPECT_EQ(l[3], "No hay fotos.");
}

TEST(Situacion, TextosDeLaCalle) {
    struct Caso {
        std::int16_t normas;
        DatVia via;
        const char* situacion;
        const char* texto;
    };
    // The number and letter follow the street name, and the code is padded to five digits (01234)
    // in TextoSituacion only. Code 99999 gives the name alone, code 0 gives an empty situation
    // shown as "--", and normas 240 gives no situation for the same street.
    const Caso casos[] = {
        {15, {15, 1234, "B", "CL", "MAYOR"}, "CL MAYOR 15B", "01234 CL MAYOR 15B  No hay cálculo de spfs. globales."},
        {15, {0, 99999, "", "", "CAMINO VIEJO"}, "CAMINO VIEJO", "CAMINO VIEJO  No hay cálculo de spfs. globales."},
        {15, {3, 0, "", "CL", "MAYOR"}, "", "--  No hay cálculo de spfs. globales."},
        {240, {15, 1234, "B", "CL", "MAYOR"}, "", "--  No hay cálculo de spfs. globales."},
    };
    for (const auto& c : casos) {
        Parcela t(c.normas);
        A::General(t.p).Vias[0] = c.via;
        EXPECT_EQ(t.p.Situacion(), c.situacion);
        EXPECT_EQ(t.p.TextoSituacion(), c.texto);
    }
    // A default parcel has no street, so its text starts with "--" and then the surfaces, with
    // Bajo printed as 0.
    Parcela t;
    A::General(t.p).Banderas = 0x40;
    A::General(t.p).SpfParcela = 150.6;
    A::General(t.p).SpfSobre = 300.4;
    EXPECT_EQ(t.p.TextoSituacion(), "--  Spf. Parcela: 151 m2  Spf. Sobre: 300 m2  Spf. Bajo: 0 m2");
}

// True only with a live GN floor, no constructed surface and no other live floor. Removing SU by
// emptying its code makes it true again.
TEST(SoloPlantaGN, SoloConGNYSinConstruida) {
    Parcela t;
    EXPECT_FALSE(t.p.SoloPlantaGN());
    Planta(t, "GN");
    EXPECT_TRUE(t.p.SoloPlantaGN());
    A::General(t.p).SpfConstruida = 12.5;
    EXPECT_FALSE(t.p.SoloPlantaGN());
    A::General(t.p).SpfConstruida = 0;
    Planta(t, "SU");
    EXPECT_FALSE(t.p.SoloPlantaGN());
    A::Planta(t.p, "SU").Codigo = "";
    EXPECT_TRUE(t.p.SoloPlantaGN());
}

TEST(InformeSuperficies, SinPlantasYLineaDeReferencia) {
    Parcela t;
    // With no floors, the report is just the title between CRLF-framed blank lines and "No hay
    // plantas".
    EXPECT_EQ(t.p.InformeSuperficies(),
              "\r\nRelación de Superficies por Planta en Parcela " + Referencia + "\r\n\r\nNo hay plantas\r\n");
    const struct {
        double agref;
        const char* linea;
    } casos[] = {
        {-1, ""},
        {0.05, "Spf. Parcela en Archivo Gráfico de Referencia: No calculada"},
        {210.5, "Spf. Parcela en Archivo Gráfico de Referencia: 210.50 mt2 (Dif.: 10.50)"},
    };
    Planta(t, "01");
    A::General(t.p).SpfParcela = 200;
    for (const auto& c : casos) {
        t.p.SpfParcelaAGRef(c.agref);
        const std::string texto = t.p.InformeSuperficies();
        // The reference line must be present exactly when the case expects text.
        EXPECT_EQ(texto.find("Archivo Gráfico de Referencia") == std::string::npos, *c.linea == 0) << texto;
        if (*c.linea) {
            // The line must stand after a blank line and end with CRLF.
            EXPECT_NE(texto.find(std::string("\r\n\r\n") + c.linea + "\r\n"), std::string::npos) << texto;
        }
    }
}

// The report of a parcel computed by the centroid load, against its
// committed text; the date as the regional seam writes it in C and es_ES.
TEST(InformeSuperficies, InformeDeReferencia) {
    Parcela t;
    using parcela_prueba::PlantaDibujada;
    // Each drawn floor gets rectangles and labelled centroids. Centroids must be loaded before the
    // global surfaces are computed from them.
    PlantaDibujada(t, "GN", {{0, 0, 25, 20}}, {{.rotulo = "II", .x = 5, .y = 5}});
    PlantaDibujada(t, "00", {{0, 0, 20, 15}, {5, 5, 15, 10}},
                   {{.rotulo = "V", .x = 2, .y = 2}, {.rotulo = "PTO", .x = 10, .y = 7.5}});
    PlantaDibujada(t, "01", {{0, 0, 20, 10}}, {{.rotulo = "V", .x = 5, .y = 5}}, true, 2);
    t.p.CargaCentroides();
    t.p.CalculaSuperficiesGlobales();
    A::General(t.p).Banderas |= 0x80;
    t.p.SpfParcelaAGRef(512.3);
    const std::string texto = t.p.InformeSuperficies();
    const std::string fecha = sistema().FechaHoraRegional(A::General(t.p).FechaSuperficies);
    // Binary mode keeps the file's CRLF endings byte for byte.
    std::ifstream f(DatosPrueba("croquis/informe_superficies.txt"), std::ios::binary);
    std::string esperado{std::istreambuf_iterator<char>(f), {}};
    const auto i = esperado.find("<fecha>");
    ASSERT_NE(i, std::string::npos);
    // The seven-character "<fecha>" placeholder is replaced by the date as FechaHoraRegional
    // writes it, so the committed file does not depend on time or locale.
    esperado.replace(i, 7, fecha);
    EXPECT_EQ(texto, esperado) << texto;
}

TEST(InformeSuperficies, FechaSegunLaConfiguracionRegional) {
    for (const char* regional : {"C", "es_ES.UTF-8"}) {
        SCOPED_TRACE(regional);
        const char* antes = std::setlocale(LC_ALL, nullptr);
        // The name is copied because the string setlocale returns may be overwritten by the next
        // setlocale call.
        const std::string guardado = antes ? antes : "C";
        // A locale not installed on the machine is skipped rather than failed.
        if (!std::setlocale(LC_ALL, regional)) continue;
        Parcela t;
        Planta(t, "01");
        A::General(t.p).Banderas = 0x40;
        A::General(t.p).FechaSuperficies = 46368.5;
        const std::string texto = t.p.InformeSuperficies();
        // The saved locale is restored before the expectation, so a failure does not leave the
        // process in the tested locale.
        std::setlocale(LC_ALL, guardado.c_str());
        EXPECT_NE(texto.find("Hay cálculo de Superficies Globales con fecha: " + sistema().FechaHoraRegional(46368.5) +
                             "\r\n\r\n"),
                  std::string::npos)
            << texto;
    }
}

TEST(CentroidesPlantaCroquis, UnionesYAgregados) {
    struct Caso {
        const char* nombre;
        std::vector<DatCENT> centroides;
        std::vector<std::pair<std::string, double>> esperado;  // RefCroquis and surface in order
    };
    // A centroid with heights is kept out of both joining and adding.
    DatCENT conAlturas = Local("II", 40, 5003);
    conAlturas.NumAlturas = 1;
    // Equal references and doors compare ignoring case and edge spaces, so "V", "v " and "V" with
    // doors "1", " 1", "1" merge into the first as 10 + 20 + 30 = 60. An uncovered 5001 centroid
    // is dropped. A 50 % centroid with a door is added to the 100 % one, and only the exact "YSP"
    // stays apart.
    const std::vector<Caso> casos = {
        {"uno de 100 %", {Local("V", 10)}, {{"V", 10}}},
        {"uno descubierto", {Local("PTO", 10, 5001)}, {}},
        {"iguales se unen en el primero", {Local("V", 10, 'V', 0, 0, "1"), Local("v ", 20, 'V', 0, 0, " 1"), Local("V", 30, 'V', 0, 0, "1")}, {{"V", 60}}},
        {"sin referencia no se unen", {Local("", 10), Local("", 20), Local("", 30)}, {{"", 10}, {"", 20}, {"", 30}}},
        {"clases distintas: el 50 % con puerta va al 100 %", {Local("TZA", 10, 5002, 0, 0, "1"), Local("V", 20, 'V', 0, 0, "1")}, {{"V", 30}}},
        {"el 50 % sin puerta queda", {Local("TZA", 10, 5002), Local("V", 20)}, {{"TZA", 10}, {"V", 20}}},
        {"YSP exacto queda", {Local("YSP", 10, 5002, 0, 0, "1"), Local("V", 20, 'V', 0, 0, "1")}, {{"YSP", 10}, {"V", 20}}},
        {"ysp se agrega", {Local("ysp", 10, 5002, 0, 0, "1"), Local("V", 20, 'V', 0, 0, "1")}, {{"V", 30}}},
        {" YSP se agrega", {Local(" YSP", 10, 5002, 0, 0, "1"), Local("V", 20, 'V', 0, 0, "1")}, {{"V", 30}}},
        {"al más cercano", {Local("TZA", 5, 5002, 0, 0, "1"), Local("V", 20, 'V', 3, 0, "1"), Local("A", 30, 'A', 0, 2, "1")}, {{"V", 20}, {"A", 35}}},
        {"a igual distancia el primero", {Local("TZA", 5, 5002, 0, 0, "1"), Local("V", 20, 'V', 2, 0, "1"), Local("A", 30, 'A', 0, 2, "1")}, {{"V", 25}, {"A", 30}}},
        {"con alturas ni se une ni se agrega", {conAlturas, conAlturas}, {{"II", 40}, {"II", 40}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Parcela t;
        Planta(t, "01");
        Centroides(t, "01", c.centroides);
        const std::vector<DatCENT> antes = A::Carga(t.p, "01");
        std::vector<DatCENT> lista;
        // Floor 0 is floor 01; the returned count, not the list size, says how many entries are
        // valid.
        const std::int32_t n = t.p.CentroidesPlantaCroquis(0, lista);
        ASSERT_EQ(n, static_cast<std::int32_t>(c.esperado.size()));
        // The test expects the filled list to end up longer than the count.
        EXPECT_GT(lista.size(), static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) {
            EXPECT_EQ(lista[static_cast<std::size_t>(i)].RefCroquis, c.esperado[static_cast<std::size_t>(i)].first);
            EXPECT_EQ(lista[static_cast<std::size_t>(i)].Superficie, c.esperado[static_cast<std::size_t>(i)].second);
            EXPECT_EQ(lista[static_cast<std::size_t>(i)].PrimeraAltura, 1);
        }
        // The parcel's own list stays as it was.
        const std::vector<DatCENT> despues = A::Carga(t.p, "01");
        ASSERT_EQ(despues.size(), antes.size());
        for (std::size_t i = 0; i < antes.size(); ++i) {
            EXPECT_EQ(despues[i].Superficie, antes[i].Superficie);
            EXPECT_EQ(despues[i].PrimeraAltura, antes[i].PrimeraAltura);
        }
    }
}

TEST(CentroidesPlantaCroquis, ErroresDanCeroSinExcepcion) {
    Parcela t;
    Planta(t, "01");
    std::vector<DatCENT> lista(5);
    // With no centroids loaded the call returns 0, and the test expects the passed list left with
    // two entries.
    EXPECT_EQ(t.p.CentroidesPlantaCroquis(0, lista), 0);  // not loaded
    EXPECT_EQ(lista.size(), 2u);
    // Floor indexes outside the registered floors return 0 without throwing.
    EXPECT_EQ(t.p.CentroidesPlantaCroquis(-1, lista), 0);
    EXPECT_EQ(t.p.CentroidesPlantaCroquis(7, lista), 0);
    // A run pointing past the list is cut at its end.
    Centroides(t, "01", {Local("V", 10)});
    // Pushes the run length far past the single stored centroid, which must still come back alone.
    A::Planta(t.p, "01").NumCentroides = 30000;
    EXPECT_EQ(t.p.CentroidesPlantaCroquis(0, lista), 1);
    // A parcel never opened also gives 0 rather than an exception.
    clParcela sinAbrir;
    EXPECT_EQ(sinAbrir.CentroidesPlantaCroquis(0, lista), 0);
}

TEST(CentroidesPlantaCroquis, CincoMilLocalesIguales) {
    Parcela t;
    Planta(t, "01");
    // 5000 equal centroids with door "1" must collapse into one entry of 5000.
    Centroides(t, "01", std::vector<DatCENT>(5000, Local("V", 1, 'V', 0, 0, "1")));
    std::vector<DatCENT> lista;
    ASSERT_EQ(t.p.CentroidesPlantaCroquis(0, lista), 1);
    EXPECT_EQ(lista[0].Superficie, 5000);
}

TEST(CambiaReferencia, RenombraLasPlantasSinTocarArchivos) {
    Parcela t;
    Planta(t, "GN");
    Planta(t, "01");
    Planta(t, "02");
    // The removed floor 02 keeps its old file name through the change.
    A::Planta(t.p, "02").Codigo = "";
    const std::string antes02 = A::Plantas(t.p)[2].ArchivoSLV;
    // Saves first, so the folder listing and the unmodified state are the baseline.
    t.p.GuardarSiModificado(false, false);
    // Sorted file names make the folder comparison independent of directory order.
    const auto archivos = [&] {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(t.carpeta)) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    };
    const auto enCarpeta = archivos();
    try {
        // This reference is refused with error 51458, leaving the reference and the modified state
        // untouched.
        t.p.CambiaReferencia("9876543VK4713");
        ADD_FAILURE();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), BaseError + 51458);
        EXPECT_EQ(e.Descripcion(), "No Permitido (clParcela)");
    }
    EXPECT_FALSE(t.p.Modificado());
    EXPECT_EQ(t.p.RefCatastral(), Referencia);
    // Edge spaces are trimmed and letters upper-cased, ñ included. Each live floor's file name
    // becomes the new reference plus its code and ".slv".
    t.p.CambiaReferencia("  9876543vk4713ñ ");
    EXPECT_EQ(t.p.RefCatastral(), "9876543VK4713Ñ");
    EXPECT_EQ(A::Planta(t.p, "01").ArchivoSLV, "9876543VK4713Ñ01.slv");
    EXPECT_EQ(A::Planta(t.p, "GN").ArchivoSLV, "9876543VK4713ÑGN.slv");
    EXPECT_EQ(A::Plantas(t.p)[2].ArchivoSLV, antes02);
    EXPECT_TRUE(t.p.Modificado());
    // Only names in memory change; no file in the folder is renamed or written.
    EXPECT_EQ(archivos(), enCarpeta);
    clParcela sinAbrir;
    EXPECT_THROW(sinAbrir.CambiaReferencia("9876543VK4713S"), ErrorSistema);
}

TEST(InformePlanta, LineasDePlantaYSuperficie) {
    struct Caso {
        const char* codigo;
        const char* nombre;
        std::int16_t simboliza;
        double cubierta;
        std::vector<std::string> corto;
    };
    // More than one symbolized floor adds "(xN)" and multiplies the surface, so 120 × 3 gives 360.
    // 85.6 gives 86 but 85.5 gives 85. GN reports Cubierta, SU has no surface line, and 32767, the
    // largest int16, still prints 32767.
    const std::vector<Caso> casos = {
        {"01", "PISO 01", 3, 120, {"Planta:  01  PISO 01  (x3)", "Spf. Construida (120x3)  360  m2"}},
        {"00", "BAJA", 1, 85.6, {"Planta:  00  BAJA", "Spf. Construida  86  m2"}},
        {"00", "BAJA", 1, 85.5, {"Planta:  00  BAJA", "Spf. Construida  85  m2"}},
        {"GN", "GENERAL", 1, 250, {"Planta:  GN  GENERAL", "Spf. Cubierta  250  m2"}},
        {"SU", "SUELO", 1, 250, {"Planta:  SU  SUELO"}},
        {"02", " ", 1, 10, {"Planta:  02  ", "Spf. Construida  10  m2"}},
        {"03", "PISO", 32767, 1, {"Planta:  03  PISO  (x32767)", "Spf. Construida (1x32767)  32767  m2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        Parcela t;
        DatPLT& p = Planta(t, c.codigo, c.simboliza, c.nombre);
        p.SpfCubierta = c.cubierta;
        // Makes the floor current; both floor reports describe the current floor.
        ASSERT_TRUE(t.p.BuscaPlanta(c.codigo));
        EXPECT_EQ(Lineas(t.p.InformePlantaCorto()), c.corto);
        // The long report: the header, the same lines, an empty line (two for
        // SU's missing surface line) and, with no centroid loaded, the end.
        std::vector<std::string> largo = {"Referencia Catastral:  " + Referencia, t.p.TextoSituacion(), ""};
        largo.insert(largo.end(), c.corto.begin(), c.corto.end());
        largo.push_back("");
        largo.push_back("");
        EXPECT_EQ(Lineas(t.p.InformePlanta()), largo);
    }
}

TEST(InformePlanta, SinPlantaActualYCentroides) {
    Parcela t;
    // With no current floor both reports end in "Planta: ?".
    EXPECT_EQ(t.p.InformePlantaCorto(), "Planta: ?\r\n");
    EXPECT_EQ(t.p.InformePlanta(),
              "Referencia Catastral:  " + Referencia + "\r\n" + t.p.TextoSituacion() + "\r\n\r\nPlanta: ?\r\n");
    DatPLT& p = Planta(t, "01");
    p.SpfCubierta = 35.2;
    DatCENT rotulado = Local("_12", 35.2);
    // Edge spaces in the label are dropped and "_" is printed as ".", giving ".12"; 35.2 rounds to
    // 35.
    rotulado.Rotulo = " _12 ";
    Centroides(t, "01", {rotulado, Local("PTO", 9, 5001)});
    ASSERT_TRUE(t.p.BuscaPlanta("01"));
    const auto l = Lineas(t.p.InformePlanta());
    EXPECT_EQ(l[l.size() - 2], "  .12  35  m2");
    EXPECT_EQ(l.back(), "");
    // Leaving the current floor brings back the "?" line.
    ASSERT_TRUE(t.p.QuitarPlantaActual());
    EXPECT_EQ(t.p.InformePlantaCorto(), "Planta: ?\r\n");
}

TEST(LineaListado, EjemploPiezaAPieza) {
    Parcela t;
    DatGenPAR& g = A::General(t.p);
    // With this option set, the line starts with " M".
    t.p.OpcionParcela(true);
    g.Fotos = {"a", "b", ""};
    g.RefExpediente = "0123456789ABC";
    g.AñoExpediente = 2019;
    g.EntColaboradora = 7;
    Planta(t, "GN");
    Planta(t, "00");
    Planta(t, "01", 3);
    EXPECT_EQ(t.p.LineaListado(),
              " M  2 Fotos. No hay datos de vía. Exp.: 0123456789ABC Año: 2019 E.C.: 7   3 Plantas:  GN,  00,  01 (x3)\r\n");
    // The short line keeps the photos and floors but drops the street and the expedient.
    EXPECT_EQ(t.p.LineaListadoCorta(), " M  2 Fotos.   3 Plantas:  GN,  00,  01 (x3)\r\n");
}

TEST(LineaListado, Casos) {
    {
        // The trailing space passes to the parcel, which prints the reference as given. The
        // "incorrecta" line appears only once there is a floor.
        Parcela t(15, "1234567VK471 ");
        EXPECT_EQ(t.p.LineaListado(), "No hay plantas. Parcela: 1234567VK471  \r\n");
        Planta(t, "GN");
        EXPECT_EQ(t.p.LineaListado(), "Ref. Cat. incorrecta: 1234567VK471  \r\n");
        EXPECT_EQ(t.p.LineaListadoCorta(), "Ref. Cat. incorrecta: 1234567VK471  \r\n");
    }
    {
        Parcela t(240);
        Planta(t, "GN");
        // The rural line has no street text, hence the two dots, and zeroed expedient fields.
        EXPECT_EQ(t.p.LineaListado(), "    0 Fotos.. Exp.:  Año: 0 E.C.: 0   1 Plantas:  GN\r\n");
    }
    {
        Parcela t;
        A::General(t.p).Vias[0] = {0, 99999, "", "", "CAMINO"};
        Planta(t, "GN");
        Planta(t, "02");
        Planta(t, "00", 2);
        A::Planta(t.p, "02").Codigo = "";
        // Code 99999 prints in brackets before the name, and the removed 02 is neither listed nor
        // counted.
        EXPECT_EQ(t.p.LineaListado(), "    0 Fotos. Vía: (99999) CAMINO. Exp.:  Año: 0 E.C.: 0   2 Plantas:  GN,  00 (x2)\r\n");
    }
    {
        Parcela t(15, "1234567VK4713Ñ");
        for (int i = 1; i <= 10; ++i) Planta(t, (i < 10 ? "0" : "") + std::to_string(i));
        const std::string l = t.p.LineaListadoCorta();
        // Ten floors fill the three-column count as " 10".
        EXPECT_NE(l.find("  10 Plantas:  01,  02"), std::string::npos) << l;
    }
}

TEST(TextosParcela, AntesDeInicioFallan) {
    // Never opened, so each text method must throw error 51450.
    clParcela p;
    const std::vector<std::pair<const char*, std::function<void()>>> llamadas = {
        {"ResumenParcela", [&] { p.ResumenParcela(); }},
        {"InformeSuperficies", [&] { p.InformeSuperficies(); }},
        {"Situacion", [&] { p.Situacion(); }},
        {"TextoSituacion", [&] { p.TextoSituacion(); }},
        {"SoloPlantaGN", [&] { p.SoloPlantaGN(); }},
        {"InformePlanta", [&] { p.InformePlanta(); }},
        {"InformePlantaCorto", [&] { p.InformePlantaCorto(); }},
        {"LineaListado", [&] { p.LineaListado(); }},
        {"LineaListadoCorta", [&] { p.LineaListadoCorta(); }},
    };
    for (const auto& [nombre, llamada] : llamadas) {
        try {
            llamada();
            // Reached only if the call did not throw.
            ADD_FAILURE() << nombre;
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), BaseError + 51450) << nombre;
        }
    }
}
