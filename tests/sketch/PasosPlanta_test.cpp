// The passes over a floor drawing: surfaces by level with the half rule,
// line topology with the parcel-line pass, the two-point transformation and
// the parcel's streets as linear entities. Floors are made by CrearPlanta
// from the seed built beside the program, filled, saved and run through the
// parcel's passes as the recalculation does.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <memory>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "sketch/PasosPlanta.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"
#include "tests/sketch/ParcelaPrueba.h"
#include "tests/sketch/PlantaPrueba.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;

namespace {

using parcela_prueba::Centroide;
using parcela_prueba::Linea;
using parcela_prueba::ParcelaPasos;
using parcela_prueba::Punto;
using parcela_prueba::ReferenciaPrueba;

// Two rooms of 6 x 5 and 4 x 5 drawn as three arcs that meet at nodes.
void DosLocales(clDat& dat, const std::string& izquierdo, const std::string& derecho) {
    // The shared wall x = 1006 is one arc. Each room's other three sides form a second arc that
    // leaves from and returns to the wall's ends. So the left room is 6 x 5 = 30 and the right one
    // 4 x 5 = 20.
    Linea(dat, "LI", {{1006, 1000}, {1006, 1005}});
    Linea(dat, "LI", {{1006, 1005}, {1000, 1005}, {1000, 1000}, {1006, 1000}});
    Linea(dat, "LI", {{1006, 1000}, {1010, 1000}, {1010, 1005}, {1006, 1005}});
    // The centroids fall inside each room and carry the labels the caller gives.
    Centroide(dat, "CI", izquierdo, 1003, 1002.5);
    Centroide(dat, "CI", derecho, 1008, 1002.5);
}

// Label → surface written into the sketch centroids of a drawing.
std::map<std::string, double> Superficies(clDat& dat) {
    std::map<std::string, double> r;
    // A full walk over the drawing; PrimerElto and SiguienteElto return false at the end.
    for (bool hay = dat.PrimerElto(); hay; hay = dat.SiguienteElto()) {
        const cldGElto& e = dat.LeeElto();
        // Type 303 is the sketch centroid that Centroide writes; a repeated label keeps the last
        // surface seen.
        if (e.Tipo() == 303) r[e.Rotulo()] = e.SpCroquis;
    }
    return r;
}

// Counts a drawing's elements of one type by a full walk.
std::int32_t Cuenta(clDat& dat, std::int16_t tipo) {
    std::int32_t n = 0;
    for (bool hay = dat.PrimerElto(); hay; hay = dat.SiguienteElto())
        if (dat.LeeElto().Tipo() == tipo) ++n;
    return n;
}

// The floor header of a surface log: '** Planta ', 32 dashes and a space. The tests append the
// floor code and CR LF to it.
const std::string Cabecera = "** Planta " + std::string(32, '-') + " ";

}  // namespace

// ---- Surfaces ----

TEST(CalculaSpfPlanta, MitadPorPlantaYNormas) {
    // TZA.2 is halved from 30 to 15 only on an urbana (15) storey other than SU, and only with the
    // option on. V.1 keeps its 20 in every row.
    const struct {
        std::int16_t normas;
        const char* planta;
        bool mitad;
        double tza, v;
    } casos[] = {
        {15, "01", true, 15, 20},   // "TZA" is a 50 % use on an urbana storey
        {15, "01", false, 30, 20},  // the option off
        {15, "SU", true, 30, 20},   // never on SU
        {240, "01", true, 30, 20},  // never on a rústica parcel
    };
    for (const auto& c : casos) {
        ParcelaPasos s(c.normas);
        const std::int32_t i = s.Planta(c.planta);
        DosLocales(*s.doc, "TZA.2", "V.1");
        s.Guarda();
        // Arguments in order: floor index, half rule, no decimals, decimal count, and the flag
        // that the SinSustituir test turns off.
        const std::string log = s.p.CalculaSpfPlanta(i, c.mitad, false, 2, true);
        // The log starts with the floor header for this floor's code.
        EXPECT_EQ(log.rfind(Cabecera + c.planta + "\r\n", 0), 0u) << log;
        EXPECT_EQ(log.find("ERR"), std::string::npos) << log;
        // The file is read again, so the surfaces checked are those written to disk.
        auto dat = s.Lee(i);
        EXPECT_TRUE(dat->HaySuperficies());
        const auto sp = Superficies(*dat);
        EXPECT_DOUBLE_EQ(sp.at("TZA.2"), c.tza) << c.planta << " " << c.normas;
        EXPECT_DOUBLE_EQ(sp.at("V.1"), c.v) << c.planta << " " << c.normas;
    }
}

TEST(CalculaSpfPlanta, AreasComoShapely) {
    // Floors of quadrilateral rooms (tests/tools/plantas_superficies.py)
    // drawn as the grid's rows and columns, cut by the line topology as the
    // recalculation does: every room's written surface is Shapely's area.
    std::ifstream in(std::string(QUIMBREL_DATOS_PRUEBA) + "/sketch/plantas_superficies.txt");
    // The lines read are 'planta seed nx ny', which opens a drawing, 'nodo i j x y' for a grid
    // node, and 'local i j x y area' for a room's label point and expected area. Other keys are
    // ignored.
    ASSERT_TRUE(in) << "plantas_superficies.txt";
    struct Local {
        double x, y, area;
    };
    struct Dibujo {
        int semilla = 0, nx = 0, ny = 0;
        std::map<std::pair<int, int>, Punto> nodos;
        std::vector<Local> locales;
    };
    std::vector<Dibujo> dibujos;
    for (std::string linea; std::getline(in, linea);) {
        std::istringstream l(linea);
        std::string clave;
        l >> clave;
        if (clave == "planta") {
            dibujos.emplace_back();
            // The drawing is appended before its header values are read, so the following node and
            // room lines attach to it.
            l >> dibujos.back().semilla >> dibujos.back().nx >> dibujos.back().ny;
        } else if (clave == "nodo") {
            int i, j;
            Punto p;
            l >> i >> j >> p.x >> p.y;
            dibujos.back().nodos[{i, j}] = p;
        } else if (clave == "local") {
            int i, j;
            Local c;
            // The room's grid indices are read and dropped; only its point and area are kept, in
            // file order.
            l >> i >> j >> c.x >> c.y >> c.area;
            dibujos.back().locales.push_back(c);
        }
    }
    // A short or truncated data file fails here rather than passing with few drawings.
    ASSERT_GE(dibujos.size(), 10u);
    for (const Dibujo& d : dibujos) {
        ParcelaPasos s;
        const std::int32_t i = s.Planta("01");
        // The rows and columns of the grid as polylines through every node.
        for (int j = 0; j <= d.ny; ++j) {
            cldGElto e;
            e.Codigo("LI"), e.Tipo(201);
            for (int k = 0; k <= d.nx; ++k) e.AñadePunto(d.nodos.at({k, j}).x, d.nodos.at({k, j}).y, 0);
            s.doc->AñadeElto(e);
        }
        for (int k = 0; k <= d.nx; ++k) {
            cldGElto e;
            e.Codigo("LI"), e.Tipo(201);
            for (int j = 0; j <= d.ny; ++j) e.AñadePunto(d.nodos.at({k, j}).x, d.nodos.at({k, j}).y, 0);
            s.doc->AñadeElto(e);
        }
        // Labels V.1, V.2 and so on follow the file's room order, so index k matches its expected
        // area.
        for (std::size_t k = 0; k < d.locales.size(); ++k)
            Centroide(*s.doc, "CI", "V." + std::to_string(k + 1), d.locales[k].x, d.locales[k].y);
        s.Guarda();
        EXPECT_EQ(s.p.TopologiaPlanta(i), "");
        const std::string log = s.p.CalculaSpfPlanta(i, false, false, 2, true);
        EXPECT_EQ(log.find("ERR"), std::string::npos) << d.semilla << "\n" << log;
        auto dat = s.Lee(i);
        const auto sp = Superficies(*dat);
        for (std::size_t k = 0; k < d.locales.size(); ++k)
            EXPECT_NEAR(sp.at("V." + std::to_string(k + 1)), d.locales[k].area, 0.0051) << d.semilla << " " << k;
    }
}

TEST(CalculaSpfPlanta, Decimales) {
    // A room of 3.44 x 3.59 = 12.3496 m2 (on the centimetre grid of scale 200).
    const struct {
        bool sinDecimales;
        std::int16_t decimales;
        double esperada;
    } casos[] = {{false, 2, 12.35}, {true, 2, 12}, {false, 0, 12}, {false, 3, 12.35}, {false, 1, 12.3}};
    // 12.3496 rounds to 12.35 at two decimals, 12 at none, 12.3 at one and 12.350 at three.
    // sinDecimales gives 12 even when two decimals are asked.
    for (const auto& c : casos) {
        ParcelaPasos s;
        const std::int32_t i = s.Planta("02");
        // A closed rectangle whose last point repeats the first.
        Linea(*s.doc, "LI", {{1000, 1000}, {1003.44, 1000}, {1003.44, 1003.59}, {1000, 1003.59}, {1000, 1000}});
        Centroide(*s.doc, "CI", "V.1", 1001, 1001);
        s.Guarda();
        // Only the absence of an error line is checked in the log.
        EXPECT_EQ(s.p.CalculaSpfPlanta(i, false, c.sinDecimales, c.decimales, true).find("ERR"), std::string::npos);
        auto dat = s.Lee(i);
        EXPECT_NEAR(Superficies(*dat).at("V.1"), c.esperada, 1e-9) << c.decimales;
    }
}

TEST(CalculaSpfPlanta, NivelesDesdeElMasAltoYCoincidentes) {
    // A contour (CP, level 35) round both rooms: the wall, a level-0 line
    // that carries the room code LI (level 25) as a coincident code, bounds
    // only the rooms; the contour's lines (LP, 35) bound both levels.
    ParcelaPasos s;
    const std::int32_t i = s.Planta("03");
    Linea(*s.doc, "LP", {{1006, 1005}, {1000, 1005}, {1000, 1000}, {1006, 1000}});
    Linea(*s.doc, "LP", {{1006, 1000}, {1010, 1000}, {1010, 1005}, {1006, 1005}});
    // Linea's fourth argument is the coincident code, LI here.
    Linea(*s.doc, "LT", {{1006, 1000}, {1006, 1005}}, "LI");
    Centroide(*s.doc, "CP", "CP", 1001, 1001);
    Centroide(*s.doc, "CI", "V.1", 1003, 1002.5);
    Centroide(*s.doc, "CI", "V.2", 1008, 1002.5);
    s.Guarda();
    const std::string log = s.p.CalculaSpfPlanta(i, false, false, 2, true);
    EXPECT_EQ(log.find("ERR"), std::string::npos) << log;
    auto dat = s.Lee(i);
    std::int32_t n = 0;
    // Room for 16 levels; NivelesSuperficies reports in n how many it filled.
    std::vector<std::int16_t> niveles(16);
    dat->NivelesSuperficies(n, niveles);
    // Two levels, highest first: 35, then 25.
    ASSERT_EQ(n, 2);
    EXPECT_EQ(niveles[0], 35);
    EXPECT_EQ(niveles[1], 25);
    const auto sp = Superficies(*dat);
    // The contour covers both rooms, 10 x 5 = 50, while each room keeps its own 30 and 20.
    EXPECT_DOUBLE_EQ(sp.at("CP"), 50);
    EXPECT_DOUBLE_EQ(sp.at("V.1"), 30);
    EXPECT_DOUBLE_EQ(sp.at("V.2"), 20);
}

TEST(CalculaSpfPlanta, SinSustituirSoloElContorno) {
    ParcelaPasos s;
    const std::int32_t i = s.Planta("04");
    // One closed LP rectangle of 10 x 5, which bounds both levels, with a contour centroid and a
    // room centroid inside.
    Linea(*s.doc, "LP", {{1000, 1000}, {1010, 1000}, {1010, 1005}, {1000, 1005}, {1000, 1000}});
    Centroide(*s.doc, "CP", "CP", 1001, 1001);
    Centroide(*s.doc, "CI", "V.1", 1005, 1002.5);
    s.Guarda();
    // With the last argument false, the contour gets 50 and the room's surface is left at 0.
    EXPECT_EQ(s.p.CalculaSpfPlanta(i, false, false, 2, false).find("ERR"), std::string::npos);
    auto dat = s.Lee(i);
    const auto sp = Superficies(*dat);
    EXPECT_DOUBLE_EQ(sp.at("CP"), 50);
    EXPECT_DOUBLE_EQ(sp.at("V.1"), 0);
}

TEST(CalculaSpfPlanta, NadaQueCalcularDejaElArchivo) {
    // Centroids and lines all at level 0 (the seed's LT lines, a text as
    // the only other element), an empty floor: the file keeps its bytes.
    const std::function<void(clDat&)> dibujos[] = {
        [](clDat&) {},
        [](clDat& d) { Linea(d, "LT", {{1000, 1000}, {1010, 1000}, {1010, 1010}, {1000, 1000}}); },
        [](clDat& d) { DosLocales(d, "V.1", "V.2"), Linea(d, "LC", {{0, 0}, {1, 1}}); },
    };
    // Three floors: nothing, a single LT triangle, and the two rooms plus an LC line. k counts
    // them, so only the third gets its lines removed.
    int k = 0;
    for (const auto& dibujo : dibujos) {
        ParcelaPasos s;
        const std::int32_t i = s.Planta("05");
        dibujo(*s.doc);
        s.Guarda();
        if (k++ == 2) {
            // Only the centroids: no boundary line of a level above 0.
            std::unique_ptr<clDat> d;
            ASSERT_EQ(s.p.AbreArchivoPlanta(ReferenciaPrueba + "05.slv", true, d), "");
            // After each deletion the walk restarts from the first element, so it does not depend
            // on where the cursor lands after BorraElto. It ends when a full pass finds no type
            // 201.
            for (bool hay = d->PrimerElto(); hay;) {
                if (d->LeeElto().Tipo() == 201) {
                    d->BorraElto();
                    hay = d->PrimerElto();
                } else {
                    hay = d->SiguienteElto();
                }
            }
            // Saves the deletions, so the pass reads a file that holds only the centroids.
            d->GuardaSiModificado(false, false);
        }
        // The bytes are taken after the setup, so any write by the failed pass would show.
        const auto antes = parcela_prueba::Bytes(s.Ruta("05"));
        const std::string log = s.p.CalculaSpfPlanta(i, false, false, 2, true);
        // The whole log is the header and one error line.
        EXPECT_EQ(log, Cabecera + "05\r\nERR: No se encontraron elementos para el cálculo de superficies.\r\n");
        EXPECT_EQ(parcela_prueba::Bytes(s.Ruta("05")), antes);
    }
}

TEST(CalculaSpfPlanta, ArchivoNoUtilizable) {
    ParcelaPasos s;
    const std::int32_t i = s.Planta("06");
    DosLocales(*s.doc, "V.1", "V.2");
    s.Guarda();
    // Removing the owner's write permission makes the file unusable for the pass.
    fs::permissions(s.Ruta("06"), fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(s.p.CalculaSpfPlanta(i, false, false, 2, true),
              Cabecera + "06\r\nERR: No válido o está bloqueado " + s.Ruta("06") + "\r\n");
    // Then a missing file, and then an index with no floor, each with its own error line.
    fs::remove(s.Ruta("06"));
    EXPECT_EQ(s.p.CalculaSpfPlanta(i, false, false, 2, true),
              Cabecera + "06\r\nERR: No se encontró " + s.Ruta("06") + "\r\n");
    EXPECT_NE(s.p.CalculaSpfPlanta(99, false, false, 2, true).find("ERR: GRAF-456: Planta no válida"),
              std::string::npos);
}

TEST(CalculaSpfPlanta, ReglaDeLaMitad) {
    defCroquis::CargaTablasCroquis();
    // The tables are loaded explicitly because this test builds no parcel fixture. The rule
    // ignores case and spaces ('tza', ' TZA .3') but needs TZA at the start, so '.TZA' and ''
    // fail. GN, SU and rústica never halve.
    const struct {
        std::int16_t normas;
        const char* planta;
        const char* rotulo;
        bool mitad;
    } casos[] = {
        {15, "01", "TZA.2", true}, {15, "01", "tza", true},  {15, "01", " TZA .3", true}, {15, "01", "V.1", false},
        {15, "GN", "TZA.2", false}, {15, "SU", "TZA.2", false}, {240, "01", "TZA.2", false}, {15, "01", ".TZA", false},
        {15, "01", "", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MitadSpfCroquis(c.normas, c.planta, c.rotulo), c.mitad) << c.planta << " " << c.rotulo;
}

// ---- Line topology ----

TEST(TopologiaPlanta, CortaYCierraLosLocales) {
    // A wall drawn across the rectangle without nodes: after the topology the
    // two rooms close and the surfaces come out.
    ParcelaPasos s;
    const std::int32_t i = s.Planta("01");
    Linea(*s.doc, "LI", {{1000, 1000}, {1010, 1000}, {1010, 1005}, {1000, 1005}, {1000, 1000}});
    // The wall overshoots the rectangle by 0.005 below and 0.004 above and meets no node. The
    // topology pass must cut it and the outline so that both rooms close.
    Linea(*s.doc, "LI", {{1006, 999.995}, {1006, 1005.004}});
    Centroide(*s.doc, "CI", "V.1", 1003, 1002.5);
    Centroide(*s.doc, "CI", "V.2", 1008, 1002.5);
    s.Guarda();
    EXPECT_EQ(s.p.TopologiaPlanta(i), "");
    EXPECT_EQ(s.p.CalculaSpfPlanta(i, false, false, 2, true).find("ERR"), std::string::npos);
    auto dat = s.Lee(i);
    const auto sp = Superficies(*dat);
    // A tolerance of 0.01 covers the trimmed overshoot.
    EXPECT_NEAR(sp.at("V.1"), 30, 0.01);
    EXPECT_NEAR(sp.at("V.2"), 20, 0.01);
}

TEST(TopologiaPlanta, LineasLP) {
    // A line with LP among its coincident codes becomes a plain LP line; an
    // LP line without coincidences stays as it is.
    ParcelaPasos s;
    const std::int32_t i = s.Planta("01");
    // The coincident code is given as 'lp ', lower case with a trailing space, and still counts as
    // LP.
    Linea(*s.doc, "LI", {{1000, 1000}, {1010, 1000}}, "lp ");
    Linea(*s.doc, "LP", {{1000, 1010}, {1010, 1010}});
    s.Guarda();
    EXPECT_EQ(s.p.TopologiaPlanta(i), "");
    auto dat = s.Lee(i);
    std::int32_t lp = 0, conCoincidencias = 0;
    for (bool hay = dat->PrimerElto(); hay; hay = dat->SiguienteElto()) {
        const cldGElto& e = dat->LeeElto();
        if (e.Tipo() != 201) continue;
        EXPECT_EQ(e.Codigo(), "LP");
        ++lp;
        // No line keeps any coincident code after the pass.
        conCoincidencias += e.NCoincidencias() > 0;
    }
    EXPECT_EQ(lp, 2);
    EXPECT_EQ(conCoincidencias, 0);
}

TEST(TopologiaPlanta, SinLineasLPNadaCambia) {
    // The "LP" pass alone on a document that lacks the code.
    ParcelaPasos s;
    s.Planta("01");
    // A line LI carries LP as its coincident code. The document's LP code is then removed, so the
    // pass finds no LP code to act on.
    const std::int32_t id = Linea(*s.doc, "LI", {{0, 0}, {1, 0}}, "LP");
    ASSERT_TRUE(s.doc->BuscaCodigo("LP"));
    s.doc->BorraCodigo(false);
    const std::int32_t n = s.doc->NumeroElementos();
    // The pass runs alone, without TopologiaPlanta, and the element count and the code must stay
    // as they were.
    PasadaLineasLP(*s.doc);
    EXPECT_EQ(s.doc->NumeroElementos(), n);
    ASSERT_TRUE(s.doc->IrAElto(id));
    EXPECT_EQ(s.doc->LeeElto().Codigo(), "LI");
}

TEST(TopologiaPlanta, PlantaVaciaOBloqueada) {
    ParcelaPasos s;
    const std::int32_t i = s.Planta("01");
    s.Guarda();
    // An empty floor is saved as it is; the failed pass must leave its bytes unchanged.
    const auto antes = parcela_prueba::Bytes(s.Ruta("01"));
    EXPECT_EQ(s.p.TopologiaPlanta(i), "ERR: No hay elementos gráficos en " + s.Ruta("01") + "\r\n");
    EXPECT_EQ(parcela_prueba::Bytes(s.Ruta("01")), antes);
    // A read-only file gives a different error line.
    fs::permissions(s.Ruta("01"), fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(s.p.TopologiaPlanta(i), "ERR: No válido o está bloqueado " + s.Ruta("01") + "\r\n");
}

TEST(TopologiaPlanta, PuntosNoFinitosSeQuedan) {
    // A line the engines refuse keeps its place; the others are processed.
    ParcelaPasos s;
    const std::int32_t i = s.Planta("01");
    Linea(*s.doc, "LI", {{1000, 1000}, {1010, 1000}, {1010, 1005}, {1000, 1005}, {1000, 1000}});
    cldGElto e;
    e.Codigo("LI");
    e.Tipo(201);
    e.AñadePunto(1002, 1002, 0);
    e.AñadePunto(std::nan(""), 1003, 0);
    // Whether the document accepts a non-finite point is left open. Either outcome is handled,
    // whether a negative id or an ErrorSistema.
    const bool admitida = [&] {
        try {
            return s.doc->AñadeElto(e) >= 0;
        } catch (const ErrorSistema&) {
            return false;
        }
    }();
    s.Guarda();
    // Its result is not checked; only what survives in the file is.
    s.p.TopologiaPlanta(i);
    auto dat = s.Lee(i);
    std::int32_t noFinitas = 0;
    for (bool hay = dat->PrimerElto(); hay; hay = dat->SiguienteElto()) {
        cldGElto& l = dat->LeeElto();
        double x, y, z;
        // Reads every point of each element and counts the non-finite x values.
        for (bool p = l.PrimerPunto(); p && l.LeePunto(x, y, z);)
            if (!std::isfinite(x)) ++noFinitas;
    }
    // An admitted NaN point is still in the file after the pass, exactly once.
    EXPECT_EQ(noFinitas, admitida ? 1 : 0);
    // At least the rectangle is still a line.
    EXPECT_GE(Cuenta(*dat, 201), 1);
}

TEST(EntidadesVias, UnaPorCodigo) {
    ParcelaPasos s;
    DescParcela d;
    s.p.DatosGenerales(d);
    // Codes 0 and 99999 yield no entity and the repeated 12 yields one, so the list ends at index
    // 0.
    const std::int32_t vias[] = {12, 0, 12, 99999};
    for (int k = 0; k < 4; ++k) {
        d.Vias[k].Via = vias[k];
        d.Vias[k].TipoVia = "cl";
        // Type and name are given in lower case with spaces, to see them upper-cased and trimmed.
        d.Vias[k].NombreVia = " mayor ";
    }
    s.p.GuardaDatosGenerales(d);
    std::int32_t cuenta = -1;
    std::vector<RegElin> lista;
    s.p.EntidadesVias(cuenta, lista);
    // cuenta holds the last index filled, starting from -1 when empty.
    ASSERT_EQ(cuenta, 0);
    EXPECT_EQ(lista[0].Numero, 12);
    EXPECT_EQ(lista[0].Reserva1, 0);
    // Fixed-width fields: the axis code is padded to 16, the type to 6 and the name to 56 (5 +
    // 51); Reserva2 is 10 spaces.
    EXPECT_EQ(lista[0].CodigoEje, "377" + std::string(13, ' '));
    EXPECT_EQ(lista[0].Siglas, "CL    ");
    EXPECT_EQ(lista[0].NombreVia, "MAYOR" + std::string(51, ' '));
    EXPECT_EQ(lista[0].Reserva2, std::string(10, ' '));
    // A second call adds nothing new.
    s.p.EntidadesVias(cuenta, lista);
    EXPECT_EQ(cuenta, 0);
}

// ---- Transformation ----

TEST(TransformacionPlanta, Parametros) {
    const double pi = std::acos(-1.0);
    // The rows are the identity, a translation by (100, 50) into C and D, and scale 2. Then a
    // quarter turn of +x onto +y, giving A 0, B 1 and Giro 3π/2. Then scale 1.5 from lengths 2 and
    // 3. The last four rows are refused: coincident points on either side, NaN, or infinity.
    const struct {
        double xo1, yo1, xo2, yo2, xd1, yd1, xd2, yd2;
        bool valida;
        double a, b, c, d, giro, proporcion;
    } casos[] = {
        {0, 0, 10, 0, 0, 0, 10, 0, true, 1, 0, 0, 0, 0, 1},
        {0, 0, 10, 0, 100, 50, 110, 50, true, 1, 0, 100, 50, 0, 1},
        {0, 0, 10, 0, 0, 0, 20, 0, true, 2, 0, 0, 0, 0, 2},
        {0, 0, 1, 0, 0, 0, 0, 1, true, 0, 1, 0, 0, 3 * pi / 2, 1},
        {0, 0, 2, 0, 0, 0, 3, 0, true, 1.5, 0, 0, 0, 0, 1.5},
        {5, 5, 5, 5, 0, 0, 1, 1, false, 0, 0, 0, 0, 0, 0},               // origins coincide
        {0, 0, 1, 0, 7, 7, 7, 7, false, 0, 0, 0, 0, 0, 0},               // destinations coincide
        {0, 0, 1, NAN, 0, 0, 1, 0, false, 0, 0, 0, 0, 0, 0},             // not a number
        {0, 0, 1, 0, 0, 0, INFINITY, 0, false, 0, 0, 0, 0, 0, 0},        // infinite
    };
    for (const auto& c : casos) {
        // Two origin points, then their two destinations, in that order.
        const auto t = TransformacionPlanta::Calcula(c.xo1, c.yo1, c.xo2, c.yo2, c.xd1, c.yd1, c.xd2, c.yd2);
        // ASSERT stops at the first row whose validity differs, before any parameters of a refused
        // result are read.
        ASSERT_EQ(t.Valida, c.valida) << c.xo2 << " " << c.xd2;
        if (!c.valida) continue;
        EXPECT_NEAR(t.A, c.a, 1e-12);
        EXPECT_NEAR(t.B, c.b, 1e-12);
        EXPECT_NEAR(t.C, c.c, 1e-9);
        EXPECT_NEAR(t.D, c.d, 1e-9);
        EXPECT_NEAR(t.Giro, c.giro, 1e-9);
        EXPECT_NEAR(t.Proporcion, c.proporcion, 1e-12);
    }
}

TEST(TransformaDibujoPlanta, CambiosPorTipo) {
    ParcelaPasos s;
    s.Planta("01");
    clDat& d = *s.doc;
    cldGElto e;
    // Five elements, one of each handled type: 101 with a width, a text, a centroid, a line and a
    // dimension 311.
    e.Codigo("FP"), e.Tipo(101), e.X0 = 10, e.Y0 = 0, e.Ancho(5), e.Angulo = 0;
    d.AñadeElto(e);
    e.Borra(), e.Codigo("TX"), e.Tipo(301), e.X0 = 2, e.Y0 = 2, e.Alto(3), e.Ancho(5), e.Rotulo("A"), e.Angulo = 1;
    d.AñadeElto(e);
    Centroide(d, "CI", "V.1", 4, 4);
    Linea(d, "LI", {{0, 10}, {10, 0}});
    e.Borra(), e.Codigo("AF"), e.Tipo(311), e.AcotX1 = 0, e.AcotY1 = 0, e.AcotX2 = 2, e.AcotY2 = 0, e.AcotDist = 2;
    e.Alto(20), e.Ancho(16);
    d.AñadeElto(e);
    // Origin (0, 0), (2, 0) onto (0, 0), (0, 3): a quarter turn and 1.5.
    const auto t = TransformacionPlanta::Calcula(0, 0, 2, 0, 0, 0, 0, 3);
    // The transformation maps (x, y) to 1.5 * (-y, x): (10, 0) goes to (0, 15), (2, 2) to (-3, 3),
    // (4, 4) to (-6, 6) and (0, 10) to (-15, 0).
    ASSERT_TRUE(TransformaDibujoPlanta(d, t));
    // Nothing remains selected after the transformation.
    EXPECT_EQ(d.NumeroSeleccionados(), 0);
    std::vector<std::int16_t> orden;
    for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto()) {
        const cldGElto& x = d.LeeElto();
        orden.push_back(x.Tipo());
        switch (x.Tipo()) {
        case 101:
            EXPECT_NEAR(x.X0, 0, 1e-9); EXPECT_NEAR(x.Y0, 15, 1e-9);
            // Angles lose 4.712389, the 3π/2 of the turn; the centroid's angle stays 0.
            EXPECT_NEAR(x.Angulo, -4.712389, 1e-5);
            EXPECT_EQ(x.Ancho(), 8);  // 7.5 to the even number
            break;
        case 301:
            EXPECT_NEAR(x.X0, -3, 1e-9); EXPECT_NEAR(x.Y0, 3, 1e-9);
            EXPECT_NEAR(x.Angulo, 1 - 4.712389, 1e-5);
            EXPECT_EQ(x.Alto(), 4);  // 4.5 to the even number
            EXPECT_EQ(x.Ancho(), 8);
            break;
        case 303:
            EXPECT_EQ(x.Angulo, 0);
            EXPECT_NEAR(x.X0, -6, 1e-9); EXPECT_NEAR(x.Y0, 6, 1e-9);
            // Centroid and dimension sizes scale exactly: 20 becomes 30 and 16 becomes 24.
            EXPECT_EQ(x.Alto(), 30);
            EXPECT_EQ(x.Ancho(), 24);
            break;
        case 201: {
            cldGElto l;
            l.CopiaDesde(x);
            double px, py, pz;
            ASSERT_TRUE(l.PrimerPunto());
            ASSERT_TRUE(l.LeePunto(px, py, pz));
            EXPECT_NEAR(px, -15, 1e-9); EXPECT_NEAR(py, 0, 1e-9);
            break;
        }
        case 311:
            // Dimension ends are stored to the millimetre.
            EXPECT_NEAR(x.AcotX2, 0, 1e-3);
            EXPECT_NEAR(x.AcotY2, 3, 1e-3);
            EXPECT_NEAR(x.AcotDist, 3, 1e-9);
            // The dimension takes the document's reference scale.
            EXPECT_DOUBLE_EQ(x.Escala, d.EscalaRef());
            EXPECT_EQ(x.Alto(), 30);
            EXPECT_EQ(x.Ancho(), 24);
            break;
        default:
            ADD_FAILURE() << x.Tipo();
        }
    }
    // Every copy follows in the order the walk met the originals.
    EXPECT_EQ(orden, (std::vector<std::int16_t>{101, 301, 303, 201, 311}));
}

TEST(TransformaDibujoPlanta, TamanoFueraDeRangoSeQueda) {
    ParcelaPasos s;
    s.Planta("01");
    cldGElto e;
    e.Codigo("TX"), e.Tipo(301), e.X0 = 1, e.Y0 = 1, e.Alto(9000), e.Ancho(10), e.Rotulo("A");
    s.doc->AñadeElto(e);
    // Scale 4 with no turn: width 10 becomes 40 and x 1 becomes 4, while height 9000 would become
    // 36 000.
    ASSERT_TRUE(TransformaDibujoPlanta(*s.doc, TransformacionPlanta::Calcula(0, 0, 1, 0, 0, 0, 4, 0)));
    ASSERT_TRUE(s.doc->PrimerElto());
    EXPECT_EQ(s.doc->LeeElto().Alto(), 9000);  // 36 000 does not fit
    EXPECT_EQ(s.doc->LeeElto().Ancho(), 40);
    EXPECT_NEAR(s.doc->LeeElto().X0, 4, 1e-12);
}

TEST(TransformaPlanta, InformeYArchivo) {
    ParcelaPasos s;
    const std::int32_t i = s.Planta("01");
    Centroide(*s.doc, "CI", "V.1", 10, 0);
    s.Guarda();
    const std::string cabecera = "** Transformación de coordenadas en Planta 01\r\n";
    // A translation by (100, 50) moves the centroid at (10, 0) to (110, 50); the log is the header
    // followed by '   Ok.'.
    EXPECT_EQ(s.p.TransformaPlanta(i, 0, 0, 10, 0, 100, 50, 110, 50), cabecera + "   Ok.\r\n");
    {
        // The braces close the reread drawing before the next passes open the file.
        auto dat = s.Lee(i);
        ASSERT_TRUE(dat->PrimerElto());
        EXPECT_NEAR(dat->LeeElto().X0, 110, 1e-9);
        EXPECT_NEAR(dat->LeeElto().Y0, 50, 1e-9);
    }
    // Refused transformations write nothing.
    const auto antes = parcela_prueba::Bytes(s.Ruta("01"));
    // Coincident origins, coincident destinations and a NaN destination are each refused with the
    // same line.
    const double casos[][8] = {
        {1, 1, 1, 1, 0, 0, 5, 5},
        {0, 0, 1, 0, 3, 3, 3, 3},
        {0, 0, 1, 0, 3, NAN, 4, 3},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(s.p.TransformaPlanta(i, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]),
                  cabecera + "ERR: No se pudo transformar las coordenadas.\r\n");
        EXPECT_EQ(parcela_prueba::Bytes(s.Ruta("01")), antes);
    }
    // With the file gone, the error names the missing path.
    fs::remove(s.Ruta("01"));
    EXPECT_EQ(s.p.TransformaPlanta(i, 0, 0, 1, 0, 0, 0, 1, 0), cabecera + "ERR: No se encontró " + s.Ruta("01") + "\r\n");
}
