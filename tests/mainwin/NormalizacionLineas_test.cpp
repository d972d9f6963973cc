// The recoding after the line passes of the two normalisations: which lines
// are rewritten, with which code and coincidences, what stays as it was, the
// refusals of the document and the undo step.
#include "mainwin/NormalizacionLineas.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "tests/support/DocumentoPrueba.h"

namespace {

// Every element of the document by Id, described.
std::map<std::int32_t, std::string> Vuelca(clDat& dat) {
    std::map<std::int32_t, std::string> r;
    if (!dat.PrimerElto()) return r;
    do {
        cldGElto e;
        e.CopiaDesde(dat.LeeElto());
        std::ostringstream o;
        o << e.Codigo() << " " << e.Tipo() << " |";
        std::int32_t elin = 0;
        std::string codigo;
        // The coincidences as a set: the document keeps them in an order of its own.
        std::set<std::string> coincidencias;
        for (bool hay = e.PrimeraCoincidencia(); hay && e.LeeCoincidencia(elin, codigo);)
            coincidencias.insert(codigo + "/" + std::to_string(elin));
        for (const std::string& c : coincidencias) o << " " << c;
        o << " |";
        double x, y, z;
        for (bool hay = e.PrimerPunto(); hay && e.LeePunto(x, y, z);) o << " " << x << "," << y << "," << z;
        if (e.Tipo() / 100 != 2) o << " " << e.X0 << "," << e.Y0;
        r[dat.IdElto()] = o.str();
    } while (dat.SiguienteElto());
    return r;
}

// A line of `codigo` with its coincidences (linear-entity number, code).
std::int32_t Alta(DocumentoPrueba& d, const std::string& codigo, std::int16_t tipo,
                  const std::vector<std::pair<std::int32_t, std::string>>& coincidencias, double y = 0,
                  std::int32_t elin = 0) {
    cldGElto e;
    e.Codigo(codigo);
    e.Tipo(tipo);
    if (elin) {
        e.HayElin(true);
        e.Elin(elin);
    }
    e.AñadePunto(0, y, 1.5);
    e.AñadePunto(10, y, 2.5);
    for (const auto& [n, c] : coincidencias) e.AñadeCoincidencia(n, c);
    return d.Alta(e);
}

// The description an element gets after the recoding: a new Id, the old
// points (a 2D line keeps no Z), these code and coincidences.
std::string Nueva(const std::string& codigo, std::int16_t tipo, const std::string& coincidencias, double y = 0) {
    std::ostringstream o;
    o << codigo << " " << tipo << " |" << coincidencias << " | 0," << y << ",0 10," << y << ",0";
    return o.str();
}

// What changed between two dumps: the Ids gone and the descriptions new.
struct Cambio {
    std::vector<std::int32_t> idas;
    std::vector<std::string> nuevas;
};
Cambio Diferencia(const std::map<std::int32_t, std::string>& antes, const std::map<std::int32_t, std::string>& despues) {
    Cambio c;
    for (const auto& [id, t] : antes) {
        auto k = despues.find(id);
        if (k == despues.end()) c.idas.push_back(id);
        else EXPECT_EQ(k->second, t) << "el elemento " << id << " cambió en su sitio";
    }
    for (const auto& [id, t] : despues)
        if (!antes.count(id)) c.nuevas.push_back(t);
    return c;
}

// Runs a recoding on the document and checks it: the lines `ids[k]` with a
// non-empty `quedan[k]` replaced by new lines of those descriptions, every
// other element where it was, and one undo step back to the start.
void CompruebaRecodificacion(DocumentoPrueba& d, ResultadoRecodificacion (*recodifica)(clDat&),
                             const std::vector<std::int32_t>& ids, const std::vector<std::string>& quedan,
                             std::int32_t anotadas) {
    const auto antes = Vuelca(*d);
    d->IniciaDeshacer();
    const ResultadoRecodificacion r = recodifica(*d);
    std::vector<std::int32_t> idas;
    std::vector<std::string> nuevas;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        if (quedan[k].empty()) continue;
        idas.push_back(ids[k]);
        nuevas.push_back(quedan[k]);
    }
    EXPECT_EQ(r.Anotadas, anotadas);
    EXPECT_EQ(r.Reemplazadas, static_cast<std::int32_t>(idas.size()));
    const Cambio cambio = Diferencia(antes, Vuelca(*d));
    EXPECT_EQ(cambio.idas, idas);
    EXPECT_EQ(cambio.nuevas, nuevas);
    double ux = 0, uy = 0;
    ASSERT_TRUE(d->Deshacer(ux, uy));
    EXPECT_EQ(Vuelca(*d), antes);
}

}  // namespace

TEST(NormalizacionLineas, CodigosDeLineaDelParcelario) {
    for (const char* c : {"LN", "211", "212", "213", "214", "215", "216", "219", "011", "012", "013", "014", "015",
                          "016", "111", "112", "113", "114", "115", "116"})
        EXPECT_TRUE(EsCodigoLineaParcelario(c)) << c;
    for (const char* c : {"ln", "Ln", " LN", "LN ", "217", "218", "11", "0111", "LP", "LI", ""})
        EXPECT_FALSE(EsCodigoLineaParcelario(c)) << c;
}

// The merge of general floors, one line per case, all in one document.
TEST(NormalizacionLineas, ReunionDePlantas) {
    DocumentoPrueba d{DocumentoPrueba::DelPrograma{"reunion.slv"}};
    for (const char* c : {"LN", "211", "212", "011", "999", "EJE", "GN"}) d.Codigo(c, 201);
    d.Codigo("L3", 203).Codigo("215", 202).Codigo("SB", 101).Codigo("TX", 301).Codigo("CE", 303, EnPantalla, 1140);
    struct Caso {
        const char* nombre;
        std::string codigo;
        std::int16_t tipo;
        std::vector<std::pair<std::int32_t, std::string>> coincidencias;
        std::string queda;  // "" unchanged
    };
    // The target's own type: the 3D line of a 2D code becomes a 2D line.
    const std::vector<Caso> casos = {
        {"propio LN", "LN", 201, {{3, "GN"}, {0, "212"}}, Nueva("LN", 201, "", 10)},
        {"primero de la lista", "GN", 201, {{0, "999"}, {0, "212"}, {0, "011"}}, Nueva("212", 201, "", 20)},
        {"3D al código de la lista", "L3", 203, {{0, "011"}}, Nueva("011", 201, "", 30)},
        {"propio de la lista sin coincidencias", "212", 201, {}, ""},
        {"ninguno de la lista", "GN", 201, {{0, "999"}, {0, "EJE"}}, ""},
        {"destino que no es de líneas", "GN", 201, {{0, "215"}}, ""},
    };
    std::vector<std::int32_t> ids;
    std::vector<std::string> quedan;
    double y = 0;
    for (const Caso& c : casos) {
        ids.push_back(Alta(d, c.codigo, c.tipo, c.coincidencias, y += 10));
        quedan.push_back(c.queda);
    }
    // Texts, symbols and centroids are never recoded.
    d.Simbolo("SB", 5, 5);
    d.Texto("TX", 301, 5, 6, "rotulo");
    CompruebaRecodificacion(d, RecodificaReunionPlantas, ids, quedan, 4);
}

// A coincident code stored with blanks is trimmed before it is compared.
TEST(NormalizacionLineas, ReunionConCoincidenciaConBlancos) {
    DocumentoPrueba d{DocumentoPrueba::DelPrograma{"blancos.slv"}};
    d.Codigo("211", 201).Codigo("GN", 201);
    cldGElto e;
    e.Codigo("GN");
    e.Tipo(201);
    e.AñadePunto(0, 0, 0);
    e.AñadePunto(1, 1, 0);
    e.AñadeCoincidencia(0, " 211 ");
    d.Almacena(e);
    const ResultadoRecodificacion r = RecodificaReunionPlantas(*d);
    EXPECT_EQ(r.Reemplazadas, 1);
    const auto despues = Vuelca(*d);
    ASSERT_EQ(despues.size(), 1u);
    EXPECT_EQ(despues.begin()->second.substr(0, 8), "211 201 ");
}

// The imported parcel map: the highest of the three codes, the other codes
// kept with their linear-entity numbers.
TEST(NormalizacionLineas, ParcelarioImportado) {
    DocumentoPrueba d{DocumentoPrueba::DelPrograma{"shp.slv"}};
    for (const char* c : {"LI", "LP", "LN", "EJE", "A", "B"}) d.Codigo(c, 201);
    d.Codigo("EJE3", 203);
    d.Codigo("SB", 101);
    struct Caso {
        const char* nombre;
        std::string codigo;
        std::int16_t tipo;
        std::int32_t elin;
        std::vector<std::pair<std::int32_t, std::string>> coincidencias;
        std::string queda;  // "" unchanged
    };
    const std::vector<Caso> casos = {
        {"LP + LI + otro", "LP", 201, 0, {{0, "LI"}, {7, "EJE"}}, Nueva("LP", 201, " EJE/7", 10)},
        {"LI + LN + LP", "LI", 201, 0, {{0, "LN"}, {0, "LP"}}, Nueva("LN", 201, "", 20)},
        // A street axis (a 3D line with its linear entity) becomes a 2D LP.
        {"otro propio + LP + LI", "EJE3", 203, 12, {{0, "LP"}, {0, "LI"}}, Nueva("LP", 201, " EJE3/12", 30)},
        {"LN + LP", "LN", 201, 0, {{0, "LP"}}, Nueva("LN", 201, "", 40)},
        {"uno solo de los tres", "LP", 201, 0, {{1, "A"}, {2, "B"}, {3, "EJE"}}, ""},
        {"ninguno", "A", 201, 0, {{1, "B"}}, ""},
        // Its own code first, then the other coincident code, in order.
        {"otro propio + LP + otro + LN", "A", 201, 0, {{0, "LP"}, {2, "B"}, {0, "LN"}}, Nueva("LN", 201, " A/0 B/2", 70)},
    };
    std::vector<std::int32_t> ids;
    std::vector<std::string> quedan;
    double y = 0;
    for (const Caso& c : casos) {
        ids.push_back(Alta(d, c.codigo, c.tipo, c.coincidencias, y += 10, c.elin));
        quedan.push_back(c.queda);
    }
    // A line of the three codes without coincidences is not looked at.
    Alta(d, "LN", 201, {}, 100);
    d.Simbolo("SB", 1, 1);
    CompruebaRecodificacion(d, QuitaCoincidenciasImplicitas, ids, quedan, 5);
}

// Without "LN" in the code list a line no longer carries it: with LP and LI
// it goes to LP like any other.
TEST(NormalizacionLineas, ParcelarioSinLN) {
    DocumentoPrueba d{DocumentoPrueba::DelPrograma{"sinln.slv"}};
    for (const char* c : {"LI", "LP", "LN"}) d.Codigo(c, 201);
    const std::int32_t conLN = Alta(d, "LI", 201, {{0, "LN"}, {0, "LP"}}, 10);
    const std::int32_t sinLN = Alta(d, "LI", 201, {{0, "LP"}}, 20);
    ASSERT_TRUE(d->BuscaCodigo("LN"));
    d->BorraCodigo(false);
    ASSERT_FALSE(d->BuscaCodigo("LN"));
    const auto antes = Vuelca(*d);
    const ResultadoRecodificacion r = QuitaCoincidenciasImplicitas(*d);
    const Cambio cambio = Diferencia(antes, Vuelca(*d));
    EXPECT_EQ(cambio.idas, (std::vector<std::int32_t>{conLN, sinLN}));
    EXPECT_EQ(cambio.nuevas, (std::vector<std::string>{Nueva("LP", 201, "", 10), Nueva("LP", 201, "", 20)}));
    EXPECT_EQ(r.Reemplazadas, 2);
}

// A new line the document refuses, or an old line it will not delete, leaves
// the old line alone and no second copy of it.
TEST(NormalizacionLineas, LineaRehusadaQuedaComoEstaba) {
    struct Caso {
        const char* nombre;
        std::function<void(DocumentoPrueba&)> prepara;
    };
    const Caso casos[] = {
        {"línea de un punto",
         [](DocumentoPrueba& d) {
             cldGElto e;
             e.Codigo("LI");
             e.Tipo(201);
             e.AñadePunto(3, 3, 0);
             e.AñadeCoincidencia(0, "LP");
             e.AñadeCoincidencia(0, "212");
             d.Almacena(e);
         }},
        {"código bloqueado",
         [](DocumentoPrueba& d) {
             Alta(d, "LI", 201, {{0, "LP"}, {0, "212"}});
             ASSERT_TRUE(d->BuscaCodigo("LI"));
             d->FijaBanderasCodigo(static_cast<std::int16_t>(d->BanderasCodigo() | Bloqueado));
         }},
    };
    for (const Caso& c : casos) {
        DocumentoPrueba d{DocumentoPrueba::DelPrograma{"rehusa.slv"}};
        for (const char* k : {"LI", "LP", "212"}) d.Codigo(k, 201);
        c.prepara(d);
        const auto antes = Vuelca(*d);
        ASSERT_EQ(antes.size(), 1u) << c.nombre;
        EXPECT_EQ(QuitaCoincidenciasImplicitas(*d).Reemplazadas, 0) << c.nombre;
        EXPECT_EQ(Vuelca(*d), antes) << c.nombre;
        EXPECT_EQ(RecodificaReunionPlantas(*d).Reemplazadas, 0) << c.nombre;
        EXPECT_EQ(Vuelca(*d), antes) << c.nombre;
    }
}

// A document with none of the codes: nothing found, no undo step.
TEST(NormalizacionLineas, SinLineasQueRecodificar) {
    DocumentoPrueba d{DocumentoPrueba::DelPrograma{"nada.slv"}};
    d.Codigo("A", 201).Codigo("B", 201);
    Alta(d, "A", 201, {{0, "B"}});
    const auto antes = Vuelca(*d);
    EXPECT_EQ(QuitaCoincidenciasImplicitas(*d).Anotadas, 0);
    EXPECT_EQ(RecodificaReunionPlantas(*d).Anotadas, 0);
    EXPECT_EQ(Vuelca(*d), antes);
    double ux = 0, uy = 0;
    EXPECT_FALSE(d->Deshacer(ux, uy));
}
