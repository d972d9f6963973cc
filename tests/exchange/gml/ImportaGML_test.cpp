// The GML import's work: the report's references, and each ring stored as one
// line of the code "LI" after one undo point, with the report's closing lines.
#include "exchange/gml/ImportaGML.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/base/defGeneral.h"
#include "tests/support/DocumentoPrueba.h"

using defGMLParcela::PuntoGML;

namespace {

// Builds the five lines every report opens with: the title, a blank, the label, the path on its
// own line, then a blank. The tests add the reference part after these.
std::vector<std::string> Cabecera(const std::string& ruta) {
    return {"IMPORTAR LINEAS DE ARCHIVO GML DE PARCELA.", "", "Archivo GML de Parcela: ", ruta, ""};
}

// Covers three kinds of report start. A parcels file adds its count, each reference and a blank. A
// buildings file or a missing path gives the header alone. A parcels file holding no parcel adds
// the not-found line and a blank.
TEST(ImportaGML, ReferenciasDelInforme) {
    const std::string cp40 = DatosPrueba("gml/cp40.gml");
    std::vector<std::string> esperado = Cabecera(cp40);
    for (const char* l : {"Se encontraron 3 Referencias Catastrales:", "9872023VH5797S", "9872024VH5797S",
                          "9872025VH5797S", ""})
        esperado.push_back(l);
    EXPECT_EQ(InicioInformeGML(cp40), esperado);
    // A buildings file is no parcels file: no reference part.
    const std::string edificios = DatosPrueba("gml/edificios.gml");
    EXPECT_EQ(InicioInformeGML(edificios), Cabecera(edificios));
    EXPECT_EQ(InicioInformeGML("/no/existe.gml"), Cabecera("/no/existe.gml"));
    // A parcels file without parcels.
    CarpetaPrueba c;
    // The temporary ofstream is flushed and closed at the end of this statement, so the file is
    // whole before InicioInformeGML opens it.
    std::ofstream(c / "vacio.gml") << "<?xml version=\"1.0\"?>\n<gml:FeatureCollection x=\"CadastralParcels.xsd\">\n"
                                      "</gml:FeatureCollection>\n";
    esperado = Cabecera(c / "vacio.gml");
    esperado.push_back("NO se encontró ninguna Referencia Catastral.");
    esperado.push_back("");
    EXPECT_EQ(InicioInformeGML(c / "vacio.gml"), esperado);
}

// The lines of the document: their code and points.
struct Linea {
    std::string codigo;
    std::vector<std::pair<double, double>> puntos;
    bool operator==(const Linea&) const = default;
};

// Walks the elements from PrimerElto while SiguienteElto returns true. It records each element's
// code with blanks removed and its points as x, y pairs. z is dropped, so points compare by plan
// position only.
std::vector<Linea> Lineas(clDat& doc) {
    std::vector<Linea> r;
    for (bool hay = doc.PrimerElto(); hay; hay = doc.SiguienteElto()) {
        cldGElto& e = doc.LeeElto();
        Linea l{defGeneral::QuitaBlancos(e.Codigo()), {}};
        double x, y, z;
        for (bool p = e.PrimerPunto(); p && e.LeePunto(x, y, z);) l.puntos.emplace_back(x, y);
        r.push_back(l);
    }
    return r;
}

// Shapes plain rings the way LeeAnillosGML hands them over. Each ring takes the next polygon
// number from 1, its first point gets ring mark 1 and the others 0, Estado is 0 and NumPuntos is
// the point total. Example: rings of 3 and 2 points give polygons 1,1,1,2,2, marks 1,0,0,1,0 and
// NumPuntos 5.
AnillosLeidosGML Anillos(const std::vector<std::vector<std::pair<double, double>>>& anillos) {
    AnillosLeidosGML a;
    a.Estado = 0;
    std::int32_t poligono = 0;
    for (const auto& anillo : anillos) {
        ++poligono;
        for (std::size_t i = 0; i < anillo.size(); ++i)
            a.Puntos.push_back({poligono, static_cast<std::int16_t>(i == 0 ? 1 : 0), anillo[i].first, anillo[i].second});
    }
    a.NumPuntos = static_cast<std::int32_t>(a.Puntos.size());
    return a;
}

TEST(ImportaGML, CadaAnilloUnaLineaLI) {
    DocumentoPrueba d;
    d.Codigo("281", 201).Codigo("LI", 203);
    // The undo point is set after the codes and before the rings are stored, so the single
    // Deshacer below is measured against the stored lines.
    d->IniciaDeshacer();
    const AnillosLeidosGML a = LeeAnillosGML(DatosPrueba("gml/edificios.gml"));
    ASSERT_EQ(a.Estado, 0);
    std::vector<std::string> informe;
    EXPECT_TRUE(GuardaAnillosGML(*d, a, informe));
    // With no failure the report is just the total: four rings of five points give 20.
    EXPECT_EQ(informe, std::vector<std::string>{"Puntos: 20"});
    const auto lineas = Lineas(*d);
    ASSERT_EQ(lineas.size(), 4u);
    for (const Linea& l : lineas) {
        EXPECT_EQ(l.codigo, "LI");
        ASSERT_EQ(l.puntos.size(), 5u);
        // Each stored ring stays closed, its first and last points equal.
        EXPECT_EQ(l.puntos.front(), l.puntos.back());
    }
    EXPECT_EQ(lineas[1].puntos[0], std::make_pair(441100.0, 4471000.0));
    EXPECT_EQ(lineas[3].puntos[2], std::make_pair(441104.0, 4471004.0));
    // One undo point takes all of them away.
    double x, y;
    // One Deshacer after one IniciaDeshacer leaves no line, so all four lines form a single undo
    // step.
    EXPECT_TRUE(d->Deshacer(x, y));
    EXPECT_TRUE(Lineas(*d).empty());
}

// Checks what the "LI" code is set to. With no points the store succeeds with a warning. With no
// "LI", or "LI" set to 202 or 401, it fails and says so. Only with 201 do both rings become lines.
TEST(ImportaGML, SinPuntosSinCodigoOConCodigoQueNoEsLinea) {
    struct Caso {
        const char* nombre;
        std::int16_t tipoLI;  // 0: no code "LI"
        AnillosLeidosGML anillos;
        std::vector<std::string> informe;
        bool guardado;
    };
    // Two rings of 3 and 2 points, NumPuntos 5; the report counts these points whether or not they
    // are stored.
    const AnillosLeidosGML dos = Anillos({{{0, 0}, {1, 0}, {1, 1}}, {{5, 5}, {6, 6}}});
    const std::vector<Caso> casos = {
        {"sin puntos", 201, {}, {"ATN: No se encontraron puntos.", "Puntos: 0"}, true},
        {"sin LI", 0, dos, {"ERR: No se encontró el código 'LI'.", "ERR: No se pudo guardar puntos.", "Puntos: 5"}, false},
        {"LI curva de nivel", 202, dos, {"ERR: No se pudo guardar puntos.", "Puntos: 5"}, false},
        {"LI recinto", 401, dos, {"ERR: No se pudo guardar puntos.", "Puntos: 5"}, false},
        {"LI", 201, dos, {"Puntos: 5"}, true},
    };
    for (const Caso& c : casos) {
        DocumentoPrueba d;
        d.Codigo("281", 201);
        if (c.tipoLI) d.Codigo("LI", c.tipoLI);
        std::vector<std::string> informe;
        EXPECT_EQ(GuardaAnillosGML(*d, c.anillos, informe), c.guardado) << c.nombre;
        EXPECT_EQ(informe, c.informe) << c.nombre;
        // Two lines, one per ring, are expected only when storing succeeded and there were points
        // to store.
        EXPECT_EQ(Lineas(*d).size(), c.guardado && c.anillos.NumPuntos > 0 ? 2u : 0u) << c.nombre;
    }
}

// A rejected ring does not stop the others. Storing still returns true, and the report has one
// error per rejected ring, then the total.
TEST(ImportaGML, UnAnilloRechazadoSeInformaYLosDemasSeGuardan) {
    DocumentoPrueba d;
    d.Codigo("LI", 201);
    // A ring of one point, one longer than a line can hold, and a good one.
    std::vector<std::pair<double, double>> largo;
    // x runs from 0 to 39 999, so the total below is 1 + 40 000 + 4 = 40 005.
    for (int i = 0; i < 40000; ++i) largo.emplace_back(i, i % 7);
    const AnillosLeidosGML a = Anillos({{{3, 3}}, largo, {{0, 0}, {2, 0}, {2, 2}, {0, 0}}});
    std::vector<std::string> informe;
    EXPECT_TRUE(GuardaAnillosGML(*d, a, informe));
    ASSERT_EQ(informe.size(), 3u);
    EXPECT_EQ(informe[0].rfind("ERR: GRAF-", 0), 0u) << informe[0];
    EXPECT_NE(informe[0].find("Línea sin suficientes puntos"), std::string::npos) << informe[0];
    EXPECT_EQ(informe[1].rfind("ERR: ", 0), 0u) << informe[1];
    // The long ring's error must hold no carriage return, so each report entry stays one line.
    EXPECT_EQ(informe[1].find('\r'), std::string::npos);
    // The total counts the points handed in, even though two of the three rings were rejected.
    EXPECT_EQ(informe[2], "Puntos: 40005");
    const auto lineas = Lineas(*d);
    ASSERT_EQ(lineas.size(), 1u);
    // Only the four-point ring becomes a line.
    EXPECT_EQ(lineas[0].puntos.size(), 4u);
}

}  // namespace
