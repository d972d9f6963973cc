// The indices the document keeps over its elements: the snap answers exactly
// as a scan of the whole table does (same element, same point, table-order
// ties included) on seeded random documents, also after additions,
// deletions, undo and a save; jumps by Id land on the live record of that Id.
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "tests/support/DocumentoPrueba.h"

namespace {

// A document of random points, labels, spot heights and lines on a small
// grid (so that ties between equal distances happen), some of them deleted.
void LlenaAlAzar(DocumentoPrueba& d, std::mt19937& azar, int cuantos) {
    std::uniform_int_distribution<int> paso(0, 40), tipo(0, 6), vertices(2, 6), salto(-6, 6);
    auto p = [&] { return 1000.0 + paso(azar) * 0.5; };
    for (int k = 0; k < cuantos; ++k) {
        switch (tipo(azar)) {
        case 0: d.Simbolo("SIM", p(), p()); break;
        case 1: d.Texto("ROT", 301, p(), p(), "Calle"); break;
        case 2: d.Cota("COTA", p(), p(), paso(azar)); break;
        case 3: d.Punto("OCULTO", 101, p(), p()); break;
        default: {
            cldGElto e;
            e.Codigo(k % 2 ? "LIN" : "L3D");
            e.Tipo(k % 2 ? 201 : 203);
            double x = p(), y = p();
            for (int v = vertices(azar); v > 0; --v) {
                e.AñadePunto(x, y, paso(azar));
                x += salto(azar) * 0.5;
                y += salto(azar) * 0.5;
            }
            d.Alta(e);
        }
        }
        // Some of them deleted (those of the hidden code refuse).
        if (k % 9 == 4 && d->IrAElto(k / 2 + 1)) {
            try {
                d->BorraElto();
            } catch (const ErrorSistema&) {
            }
        }
    }
}

struct Respuesta {
    bool hallado;
    double x, y, z;
    bool operator==(const Respuesta&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const Respuesta& r) {
        return o << (r.hallado ? "hallado " : "nada ") << r.x << ", " << r.y << ", " << r.z;
    }
};

Respuesta Ajusta(clDat& d, double x, double y, double tol, bool soloLinea, bool filtro, std::int32_t codigo) {
    Respuesta r{false, x, y, -7};
    r.hallado = d.BuscaPuntoCercano(r.x, r.y, r.z, tol, soloLinea, filtro, codigo);
    return r;
}

// Every kind of snap at random places, answered through the index and by the
// whole-table scan (an identity display transformation reads the table whole).
void ComparaAjustes(DocumentoPrueba& d, std::mt19937& azar, int consultas) {
    std::uniform_real_distribution<double> lugar(995, 1025), tolerancia(0, 2);
    std::uniform_int_distribution<int> modo(0, 3);
    int hallados = 0;
    for (int k = 0; k < consultas; ++k) {
        const double x = std::round(lugar(azar) * 4) / 4, y = std::round(lugar(azar) * 4) / 4;
        const double tol = k % 5 == 0 ? 0.5 : tolerancia(azar);
        const int m = modo(azar);
        const bool soloLinea = m == 1, filtro = m == 2;
        const std::int32_t codigo = m == 2 ? 4 : 0;
        d->QuitaTransformacion();
        const Respuesta conIndice = Ajusta(*d, x, y, tol, soloLinea, filtro, codigo);
        ASSERT_TRUE(d->FijaTransformacion(0, 0, 1, 0, 0, 0, 1, 0));
        const Respuesta recorrido = Ajusta(*d, x, y, tol, soloLinea, filtro, codigo);
        d->QuitaTransformacion();
        ASSERT_EQ(conIndice, recorrido) << "consulta " << k << " en " << x << ", " << y << " tol " << tol << " modo " << m;
        hallados += conIndice.hallado;
    }
    // The places are chosen so that most snaps find something.
    EXPECT_GT(hallados, consultas / 3);
}

void Codigos(DocumentoPrueba& d) {
    d.Codigo("SIM", 101).Codigo("ROT", 301).Codigo("COTA", 302).Codigo("OCULTO", 101, 0)
        .Codigo("LIN", 201).Codigo("L3D", 203);
}

}  // namespace

TEST(IndicesElementos, ElAjusteCoincideConElRecorridoCompleto) {
    for (const unsigned semilla : {1u, 7u, 2024u}) {
        SCOPED_TRACE(semilla);
        std::mt19937 azar(semilla);
        DocumentoPrueba d;
        Codigos(d);
        d->IniciaDeshacer();
        LlenaAlAzar(d, azar, 300);
        ComparaAjustes(d, azar, 400);
        // Additions after the index is built, a deletion and its undo.
        d->PuntoDeshacer();
        LlenaAlAzar(d, azar, 60);
        ComparaAjustes(d, azar, 200);
        double x, y;
        ASSERT_TRUE(d->Deshacer(x, y));
        ComparaAjustes(d, azar, 200);
        ASSERT_TRUE(d->Rehacer(x, y));
        ComparaAjustes(d, azar, 200);
        d.GuardaYReabre();
        ComparaAjustes(d, azar, 200);
    }
}

TEST(IndicesElementos, ElAjusteVeLoAñadidoYNoLoBorrado) {
    DocumentoPrueba d;
    Codigos(d);
    d->IniciaDeshacer();
    double x = 0, y = 0, z = 0;
    EXPECT_FALSE(d->BuscaPuntoCercano(x = 10, y = 10, z, 1, false, false, 0));
    d->PuntoDeshacer();
    const std::int32_t id = d.Simbolo("SIM", 10.5, 10);
    EXPECT_TRUE(d->BuscaPuntoCercano(x = 10, y = 10, z, 1, false, false, 0));
    EXPECT_EQ(x, 10.5);
    d->PuntoDeshacer();
    ASSERT_TRUE(d->IrAElto(id));
    d->BorraElto();
    EXPECT_FALSE(d->BuscaPuntoCercano(x = 10, y = 10, z, 1, false, false, 0));
    double ux, uy;
    ASSERT_TRUE(d->Deshacer(ux, uy));
    EXPECT_TRUE(d->BuscaPuntoCercano(x = 10, y = 10, z, 1, false, false, 0));
    ASSERT_TRUE(d->Deshacer(ux, uy));
    EXPECT_FALSE(d->BuscaPuntoCercano(x = 10, y = 10, z, 1, false, false, 0));
}

TEST(IndicesElementos, SaltoPorIdAlRegistroVivoDeEseId) {
    std::mt19937 azar(99);
    DocumentoPrueba d;
    Codigos(d);
    d->IniciaDeshacer();
    LlenaAlAzar(d, azar, 200);
    auto comprueba = [&](const char* cuando) {
        SCOPED_TRACE(cuando);
        const auto& t = AccesoDocumento::Elementos(*d);
        for (std::int32_t i = 0; i <= t.Ultimo; ++i) {
            const RegElemento r = t.Datos[static_cast<std::size_t>(i)];
            const bool vivo = AccesoDocumento::CodigosUsados(*d).EnUso(r.CodigoUsado);
            EXPECT_EQ(d->IndiceEltoId(r.Id), i) << r.Id;
            EXPECT_EQ(d->IrAElto(r.Id), vivo) << r.Id;
            if (vivo) {
                EXPECT_EQ(d->IdElto(), r.Id);
            }
        }
        EXPECT_FALSE(d->IrAElto(t.Ultimo + 50));
        EXPECT_EQ(d->IndiceEltoId(t.Ultimo + 50), NingunoLargo);
    };
    comprueba("al llenar");
    d->PuntoDeshacer();
    LlenaAlAzar(d, azar, 40);
    comprueba("tras añadir");
    double x, y;
    ASSERT_TRUE(d->Deshacer(x, y));
    comprueba("tras deshacer");
    d.GuardaYReabre();
    comprueba("tras reabrir");
}

TEST(IndicesElementos, IdRepetidoElVivoDesdeSuSitio) {
    // A damaged file may repeat an Id: the jump takes the first live record
    // from the place the Id is expected at, else the first before it.
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    for (int k = 0; k < 6; ++k) d.Simbolo("SIM", k, 0);
    auto& t = AccesoDocumento::Elementos(*d);
    t.Datos[0].Id = 5;  // records 0 and 4 (where Id 5 is expected from 3 on) share Id 5
    ASSERT_TRUE(d->IrAElto(5));
    EXPECT_EQ(AccesoDocumento::EltoActual(*d), 4);
    AccesoDocumento::Elementos(*d).Datos[4].CodigoUsado = NingunoCorto;
    AccesoDocumento::FijaEltoActual(*d, 1);
    ASSERT_TRUE(d->IrAElto(5));
    EXPECT_EQ(AccesoDocumento::EltoActual(*d), 0);
    AccesoDocumento::FijaEltoActual(*d, 1);
    EXPECT_EQ(d->IndiceEltoId(5), 4);
}

// Records planted by the test builder's conversion-only path join the indices
// already built, as additions do: a search right after finds them.
TEST(IndicesElementos, LoAlmacenadoSinAltaEntraEnLosIndices) {
    DocumentoPrueba d;
    Codigos(d);
    d.Simbolo("SIM", 0, 0);
    double x = 0, y = 0, z = 0;
    // Both indices built before the records are planted.
    EXPECT_FALSE(d->BuscaPuntoCercano(x = 50, y = 50, z, 1, false, false, 0));
    EXPECT_EQ(d->IndiceEltoId(2), NingunoLargo);

    const std::int32_t simbolo = d.AlmacenaSimbolo("SIM", 50.25, 50, 100);
    const std::int32_t linea = d.AlmacenaLinea("LIN", {{70, 70}, {80, 70}});
    const auto& t = AccesoDocumento::Elementos(*d);
    struct Caso {
        std::int32_t registro;
        double x, y, esperadoX;
    } casos[] = {{simbolo, 50, 50, 50.25}, {linea, 79.5, 70.2, 80}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.registro);
        EXPECT_TRUE(d->BuscaPuntoCercano(x = c.x, y = c.y, z, 1, false, false, 0));
        EXPECT_EQ(x, c.esperadoX);
        const std::int32_t id = t.Datos[static_cast<std::size_t>(c.registro)].Id;
        EXPECT_EQ(d->IndiceEltoId(id), c.registro);
        EXPECT_TRUE(d->IrAElto(id));
    }
}

// A record deleted before the index was built and revived by an undo
// afterwards is found; killed again by a redo, it is not.
TEST(IndicesElementos, LoRevividoTrasConstruirElIndiceSeEncuentra) {
    DocumentoPrueba d;
    Codigos(d);
    d->IniciaDeshacer();
    d->PuntoDeshacer();
    const std::int32_t id = d.Simbolo("SIM", 20.5, 20);
    d->PuntoDeshacer();
    ASSERT_TRUE(d->IrAElto(id));
    d->BorraElto();
    double x = 0, y = 0, z = 0;
    EXPECT_FALSE(d->BuscaPuntoCercano(x = 20, y = 20, z, 1, false, false, 0));  // builds the index
    double ux, uy;
    ASSERT_TRUE(d->Deshacer(ux, uy));
    EXPECT_TRUE(d->BuscaPuntoCercano(x = 20, y = 20, z, 1, false, false, 0));
    EXPECT_EQ(x, 20.5);
    ASSERT_TRUE(d->Rehacer(ux, uy));
    EXPECT_FALSE(d->BuscaPuntoCercano(x = 20, y = 20, z, 1, false, false, 0));
}

// The searches and the redraw rely on the candidates coming in table order
// (their ties and their painting order are the table's), whatever order the
// index keeps inside its cells: symbols in random order on a grid whose
// points fall on cell edges, more of them added once the index is built,
// some deleted and brought back by the undo. Every list is strictly
// increasing and holds every live record that meets the query.
TEST(IndicesElementos, LosCandidatosVienenEnOrdenDeTabla) {
    std::mt19937 azar(5);
    std::uniform_int_distribution<int> paso(0, 20);
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    d->IniciaDeshacer();
    for (int k = 0; k < 300; ++k) d.Simbolo("SIM", paso(azar) * 0.5, paso(azar) * 0.5);
    std::vector<std::int32_t> c;
    ASSERT_TRUE(AccesoDocumento::CandidatosPunto(*d, 5, 5, 0.5, c));
    ASSERT_TRUE(AccesoDocumento::CandidatosDibujo(*d, 4, 4, 6, 6, c));
    for (int k = 0; k < 200; ++k) d.Simbolo("SIM", paso(azar) * 0.5, paso(azar) * 0.5);
    d->PuntoDeshacer();
    for (std::int32_t id = 3; id <= 500; id += 7)
        if (d->IrAElto(id)) d->BorraElto();
    double ux, uy;
    ASSERT_TRUE(d->Deshacer(ux, uy));
    for (std::int32_t id = 5; id <= 500; id += 11)
        if (d->IrAElto(id)) d->BorraElto();

    const auto& elementos = AccesoDocumento::Elementos(*d);
    // A deleted record has no used code.
    auto vivo = [&](std::int32_t i) { return elementos.Datos[static_cast<std::size_t>(i)].CodigoUsado >= 0; };
    auto compruebaLista = [&](const std::vector<std::int32_t>& lista, double x1, double y1, double x2, double y2) {
        for (std::size_t k = 1; k < lista.size(); ++k) ASSERT_LT(lista[k - 1], lista[k]) << "posición " << k;
        for (std::int32_t i = 0; i <= elementos.Ultimo; ++i) {
            const RegElemento& r = elementos.Datos[static_cast<std::size_t>(i)];
            if (r.X0 < x1 || r.X0 > x2 || r.Y0 < y1 || r.Y0 > y2 || !vivo(i)) continue;
            EXPECT_TRUE(std::binary_search(lista.begin(), lista.end(), i)) << "falta el registro " << i;
        }
    };
    struct Punto {
        double x, y, tolerancia;
    };
    for (const Punto& p : {Punto{5, 5, 0.5}, Punto{0, 0, 1}, Punto{10, 10, 0.25}, Punto{2.5, 7.5, 3}, Punto{7.25, 3.25, 0}}) {
        SCOPED_TRACE(::testing::Message() << "punto " << p.x << ", " << p.y << " tol " << p.tolerancia);
        ASSERT_TRUE(AccesoDocumento::CandidatosPunto(*d, p.x, p.y, p.tolerancia, c));
        compruebaLista(c, p.x - p.tolerancia, p.y - p.tolerancia, p.x + p.tolerancia, p.y + p.tolerancia);
    }
    struct Vista {
        double x1, y1, x2, y2;
    };
    for (const Vista& v : {Vista{4, 4, 6, 6}, Vista{0, 0, 2, 10}, Vista{9.5, 0, 10, 10}, Vista{6, 3, 3, 1}}) {
        SCOPED_TRACE(::testing::Message() << "vista " << v.x1 << ", " << v.y1 << " - " << v.x2 << ", " << v.y2);
        ASSERT_TRUE(AccesoDocumento::CandidatosDibujo(*d, v.x1, v.y1, v.x2, v.y2, c));
        compruebaLista(c, std::min(v.x1, v.x2), std::min(v.y1, v.y2), std::max(v.x1, v.x2), std::max(v.y1, v.y2));
    }
}

// The Id index built on a document of one record and kept current through
// thousands of additions (its table grows many times) still lands every Id
// on its record, and an Id never given on none.
TEST(IndicesElementos, ElIndiceDeIdsCreceConLasAltas) {
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    const std::int32_t primero = d.Simbolo("SIM", 0, 0);
    EXPECT_EQ(d->IndiceEltoId(primero), 0);
    std::vector<std::int32_t> ids;
    for (int k = 1; k < 3000; ++k) ids.push_back(d.Simbolo("SIM", k, 0));
    AccesoDocumento::FijaEltoActual(*d, 0);
    for (std::size_t k = 0; k < ids.size(); ++k) ASSERT_EQ(d->IndiceEltoId(ids[k]), static_cast<std::int32_t>(k + 1));
    EXPECT_EQ(d->IndiceEltoId(ids.back() + 1), NingunoLargo);
    EXPECT_EQ(d->IndiceEltoId(-3), NingunoLargo);
    ASSERT_TRUE(d->IrAElto(ids[1500]));
    EXPECT_EQ(d->IdElto(), ids[1500]);
}
