// Nearest element, vertex and point-on-line searches of the document.
#include <cmath>
#include <limits>

#include "tests/support/DocumentoPrueba.h"


namespace {

struct Punto3 {
    double x, y, z;
};

// The snap at (x, y); nullopt-like flag when nothing is found.
bool Ajusta(DocumentoPrueba& d, double x, double y, double tol, Punto3& p, bool soloLinea = false) {
    p = {x, y, -7};
    return d->BuscaPuntoCercano(p.x, p.y, p.z, tol, soloLinea, false, 0);
}

}  // namespace

TEST(BusquedasCercanos, SinArchivoAbiertoRehusanCon51500) {
    SistemaDePrueba sistema;
    clDat d;
    double x = 0, y = 0, z = 0;
    std::vector<PuntoXY> pol{{0, 0}, {1, 0}, {1, 1}};
    const std::vector<std::function<void()>> llamadas = {
        [&] { d.BuscaEltoPunto(0, 0, 1, false, false); },
        [&] { d.BuscaPuntoCercano(x, y, z, 1, false, false, 0); },
        [&] { d.BuscaEltoSegmento(0, 0, 1, 1); },
        [&] { d.BuscaEltoVentana2(0, 0, 1, 1, 1, {"A"}); },
        [&] { d.BuscaEltoVentana(0, 0, 1); },
        [&] { d.BuscaSiguienteTexto(); },
        [&] { d.PrimerEltoLista(); },
        [&] { d.SiguienteEltoLista(); },
        [&] { d.CargaListaRefCat(0, {}); },
        [&] { d.ListaNombres1(0, {}); },
        [&] { d.ListaNombres2("A", 12); },
        [&] { d.GuardaSeleccionTemporal(); },
        [&] { d.AñadeSeleccionTemporal(); },
        [&] { d.RecuperaSeleccionTemporal(); },
        [&] { d.SeleccionaTodoVisible(); },
        [&] { d.GuardaSeleccionEdicion(); },
        [&] { d.RecuperaSeleccionEdicion(); },
        [&] { d.NumeroSeleccionEdicion(); },
        [&] { d.SeleccionaNuevosDeshacer(); },
        [&] { d.VerificaGrafico(); },
        [&] { d.Verifica(); },
    };
    for (std::size_t k = 0; k < llamadas.size(); ++k) {
        const ErrorPrueba e = ErrorDe(llamadas[k]);
        EXPECT_EQ(e.numero, 51500) << "llamada " << k;
        EXPECT_EQ(e.texto, "No Inicializado (clDat)") << "llamada " << k;
    }
    // The text search does not test the document: it finds nothing.
    EXPECT_EQ(d.BuscaTexto("A", 3), 0);
}

TEST(BusquedasCercanos, EltoCercanoPorTipo) {
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    d.Codigo("ROT", 301);
    d.Codigo("COTA", 302);
    d.Codigo("ACOT", 311);
    d.Codigo("LIN", 201);
    d.Codigo("REC", 401);
    d.Codigo("CN", 202);
    const std::int32_t sim = d.Simbolo("SIM", 0, 0);
    const std::int32_t rot = d.Texto("ROT", 301, 100, 0, "ABCDE");  // 5 units to the right
    const std::int32_t cota = d.Cota("COTA", 200, 0, 312.45);       // "312.45": 6 units
    const std::int32_t acot = d.Acotacion("ACOT", 300, 50, "12", 300, 0, 310, 0);
    const std::int32_t lin = d.Linea("LIN", 201, {{400, 0}, {410, 0}, {410, 10}});
    const std::int32_t rec = d.Linea("REC", 401, {{500, 0}, {510, 0}, {510, 10}});
    const std::int32_t cn = d.Linea("CN", 202, {{600, 0}, {610, 0}});
    struct Caso {
        double x, y, tol;
        bool soloLineas;
        std::int32_t esperado;  // 0: nothing
    } casos[] = {
        {0.5, 0, 1, false, sim},     // point within the tolerance
        {1.5, 0, 1, false, 0},       // point beyond it
        {104.5, 0.5, 1, false, rot}, // along the label, far from its origin
        {106.5, 0, 1, false, 0},     // past its end
        {205.5, 0.5, 1, false, cota},// along the elevation's label
        {305, 0.2, 1, false, acot},  // on the measured segment, far from the label
        {410.5, 5, 1, false, lin},   // near the second segment
        {505, 5, 1, true, rec},      // an enclosure with lines only (its closing side)
        {605, 0.5, 1, true, cn},     // a contour line with lines only
        {0.5, 0, 1, true, 0},        // a symbol never with lines only
        {104.5, 0, 1, true, 0},      // nor a label
    };
    // The dimension's label is placed by the element object: found along it.
    const RegElemento& ra = d.Reg(acot);
    std::vector<Caso> todos(std::begin(casos), std::end(casos));
    todos.push_back({ra.X0 + std::cos(ra.Simple2), ra.Y0 + std::sin(ra.Simple2), 0.01, false, acot});
    for (const Caso& c : todos) {
        d->QuitaSeleccion();
        EXPECT_EQ(d->BuscaEltoPunto(c.x, c.y, c.tol, c.soloLineas, false), c.esperado != 0) << c.x << "," << c.y;
        if (c.esperado != 0) {
            EXPECT_EQ(d.IdActual(), c.esperado) << c.x << "," << c.y;
            EXPECT_EQ(d->PrimerSeleccionado(), c.esperado);
            EXPECT_EQ(d->NumeroSeleccionados(), 1);
        }
    }
}

TEST(BusquedasCercanos, EmpatesCajaYToleranciaCero) {
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    d.Codigo("LIN", 201);
    const std::int32_t a = d.Simbolo("SIM", -1, 0);
    d.Simbolo("SIM", 1, 0);
    // Equal distances: the lower index wins.
    ASSERT_TRUE(d->BuscaEltoPunto(0, 0, 2, false, false));
    EXPECT_EQ(d.IdActual(), a);

    // A line from (10, 0) to (20, 0): box (10, 0)-(20, 0) grown by the tolerance.
    const std::int32_t l = d.Linea("LIN", 201, {{10, 0}, {20, 0}});
    d->QuitaSeleccion();
    EXPECT_TRUE(d->BuscaEltoPunto(15, 0.5, 0.5, false, false));  // on the grown box's edge
    EXPECT_EQ(d.IdActual(), l);
    EXPECT_FALSE(d->BuscaEltoPunto(15, 0.5000001, 0.5, false, false));
    // Tolerance 0: only a point on the line.
    EXPECT_TRUE(d->BuscaEltoPunto(12.5, 0, 0, false, false));
    EXPECT_FALSE(d->BuscaEltoPunto(12.5, 1e-9, 0, false, false));
    Punto3 p;
    EXPECT_TRUE(Ajusta(d, 20, 0, 0, p));
    EXPECT_FALSE(Ajusta(d, 20, 1e-9, 0, p));
    EXPECT_EQ(p.z, -7);  // unchanged when nothing is found
}

TEST(BusquedasCercanos, SaltaSeleccionadosUnoTrasOtro) {
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    const std::int32_t lejos = d.Simbolo("SIM", 0.8, 0);
    const std::int32_t cerca = d.Simbolo("SIM", 0.2, 0);
    d.Simbolo("SIM", 5, 0);
    // Selection off: the skip switch skips nothing and the bits are cleared.
    ASSERT_TRUE(d->BuscaEltoPunto(0, 0, 1, false, true));
    EXPECT_EQ(d.IdActual(), cerca);
    ASSERT_TRUE(d->BuscaEltoPunto(0, 0, 1, false, true));  // selection on now: the next one
    EXPECT_EQ(d.IdActual(), lejos);
    EXPECT_EQ(d->NumeroSeleccionados(), 2);
    EXPECT_EQ(d->PrimerSeleccionado(), lejos);
    EXPECT_FALSE(d->BuscaEltoPunto(0, 0, 1, false, true));
    EXPECT_EQ(d->NumeroSeleccionados(), 2);
    EXPECT_TRUE(d->HaySeleccion());
    // With the selection off again every bit is cleared before the search.
    AccesoDocumento::Selecciona(*d, -1, 0);
    d->QuitaSeleccion();
    d.Reg(lejos).Estado |= EstadoSeleccionado;
    EXPECT_FALSE(d->BuscaEltoPunto(50, 50, 1, false, false));
    EXPECT_EQ(d.ConBit(EstadoSeleccionado), std::vector<std::int32_t>{});
}

TEST(BusquedasCercanos, TextosSinRotuloYPolilineaDeUnVertice) {
    DocumentoPrueba d;
    d.Codigo("ROT", 301);
    d.Codigo("ACOT", 311);
    d.Codigo("LIN", 201);
    const std::int32_t rot = d.Texto("ROT", 301, 0, 0, "ABC");
    const std::int32_t acot = d.Acotacion("ACOT", 0, 10, "XY", 20, 10, 30, 10);
    d.Reg(rot).Indice = 31;   // no label
    d.Reg(acot).Indice = 5;
    EXPECT_FALSE(d->BuscaEltoPunto(1, 0, 0.5, false, false));
    EXPECT_FALSE(d->BuscaEltoPunto(1, 10, 0.5, false, false));
    EXPECT_TRUE(d->BuscaEltoPunto(25, 10.2, 0.5, false, false));
    EXPECT_EQ(d.IdActual(), acot);
    double x = 0.1, y = 0, z = 0;
    EXPECT_FALSE(d->BuscaVerticeCercano(x, y, z, 1, false, 0));  // a text without label has no vertex

    // A line cut down to one vertex: no segment, but a vertex.
    const std::int32_t l = d.Linea("LIN", 201, {{100, 100}, {110, 100}});
    d.Reg(l).Entero4 = 1;
    d->QuitaSeleccion();
    EXPECT_FALSE(d->BuscaEltoPunto(100, 100, 1, false, false));
    x = 100.5, y = 100;
    EXPECT_FALSE(d->BuscaPuntoEnLinea(x, y, z, 1, false, 0, false));
    EXPECT_TRUE(d->BuscaVerticeCercano(x, y, z, 1, false, 0));
    EXPECT_EQ(x, 100);
}

TEST(BusquedasCercanos, CotaLlegaMasLejosConMasCifras) {
    DocumentoPrueba d;
    d.Codigo("COTA", 302);
    d.Cota("COTA", 0, 0, 5.5);       // "5.50": 4 units
    d.Cota("COTA", 0, 10, 1234.5);   // "1234.50": 7 units
    EXPECT_FALSE(d->BuscaEltoPunto(6, 0, 0.5, false, false));
    EXPECT_TRUE(d->BuscaEltoPunto(6, 10, 0.5, false, false));
}

TEST(BusquedasCercanos, VerticeGanaALaLineaYMedioAlPie) {
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    d.Codigo("LIN", 201);
    d.Codigo("CN", 202);
    d.Codigo("L3D", 203);
    d.Linea("LIN", 201, {{0, 0}, {10, 0}});
    d.Simbolo("SIM", 3, 0.9);
    Punto3 p;
    // The symbol is farther than the line, but a vertex wins.
    ASSERT_TRUE(Ajusta(d, 3, 0.1, 1, p));
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 0.9);
    // On the line only: the foot of the perpendicular.
    ASSERT_TRUE(Ajusta(d, 3, 0.1, 1, p, true));
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 0);
    // The midpoint within the tolerance wins over the foot.
    ASSERT_TRUE(Ajusta(d, 5.5, 0.1, 1, p));
    EXPECT_DOUBLE_EQ(p.x, 5);
    EXPECT_NEAR(p.y, 0, 1e-12);
    // Far from the midpoint: the foot.
    ASSERT_TRUE(Ajusta(d, 8, 0.1, 1, p));
    EXPECT_DOUBLE_EQ(p.x, 8);

    // Z by the line's kind: a contour line gives its elevation, a 3D line its
    // vertex's Z, a 2D line 0.
    d.Linea3("CN", 202, {{0, 100, 250}, {10, 100, 250}});
    d.Linea3("L3D", 203, {{0, 200, 31}, {10, 200, 32}});
    ASSERT_TRUE(Ajusta(d, 10, 100, 0.5, p));
    EXPECT_EQ(p.z, 250);
    ASSERT_TRUE(Ajusta(d, 10, 200, 0.5, p));
    EXPECT_FLOAT_EQ(p.z, 32);
    ASSERT_TRUE(Ajusta(d, 10, 0, 0.5, p));
    EXPECT_EQ(p.z, 0);
    ASSERT_TRUE(Ajusta(d, 2, 200.1, 0.5, p, true));
    EXPECT_FLOAT_EQ(p.z, 31);  // the Z of the segment's first vertex
    // The code filter.
    double x = 10, y = 200, z = 0;
    EXPECT_FALSE(d->BuscaVerticeCercano(x, y, z, 0.5, true, 0));
    std::int32_t indice = -1;
    std::int16_t estilo = 0;
    d->IndiceCodigo("L3D", indice, estilo);
    const std::int32_t codigoL3D = AccesoDocumento::CodigosUsados(*d).Datos[indice].IndCodigo;
    EXPECT_TRUE(d->BuscaVerticeCercano(x, y, z, 0.5, true, codigoL3D));
}

TEST(BusquedasCercanos, CodigoOcultoConCoincidenteVisible) {
    DocumentoPrueba d;
    d.Codigo("OCULTA", 201, Sel1);
    d.Codigo("OTRA", 201, Sel1);
    d.Codigo("VISIBLE", 201);
    d.Codigo("CNOCULTA", 202, Sel1);
    // Coincidences are kept largest entity first: VISIBLE is the second.
    const std::int32_t l = d.Linea("OCULTA", 201, {{0, 0}, {10, 0}}, {"VISIBLE", "OTRA"});
    const std::int32_t sola = d.Linea("OCULTA", 201, {{0, 5}, {10, 5}});
    d.Linea("CNOCULTA", 202, {{0, 10}, {10, 10}});
    EXPECT_EQ(AccesoDocumento::CodigosUsados(*d).Datos[d.Reg(l).Entero2].Nombre.substr(0, 7), "VISIBLE");
    const std::int32_t codigo = AccesoDocumento::CodigoActual(*d);
    EXPECT_TRUE(d->BuscaEltoPunto(5, 0.1, 0.5, false, false));
    EXPECT_EQ(d.IdActual(), l);
    EXPECT_FALSE(d->BuscaEltoPunto(5, 5.1, 0.5, false, false));
    EXPECT_FALSE(d->BuscaEltoPunto(5, 10.1, 0.5, false, false));
    EXPECT_EQ(AccesoDocumento::CodigoActual(*d), codigo);
    // In a mode that shows every code the hidden ones are found too.
    d->FijaModoVisualizacion(0);
    d->QuitaSeleccion();
    EXPECT_TRUE(d->BuscaEltoPunto(5, 5.1, 0.5, false, false));
    EXPECT_EQ(d.IdActual(), sola);
}

TEST(BusquedasCercanos, EdicionDeCodigosNoEncuentraNiCambia) {
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    const std::int32_t a = d.Simbolo("SIM", 0, 0);
    d.Simbolo("SIM", 10, 0);
    d->FijaEdicionCodigos(true);
    d.Reg(a).Estado |= EstadoSeleccionado;  // a bit left behind
    AccesoDocumento::Selecciona(*d, a, 1);
    EXPECT_FALSE(d->BuscaEltoPunto(10, 0, 1, false, false));
    EXPECT_EQ(d.ConBit(EstadoSeleccionado), std::vector<std::int32_t>{a});
    EXPECT_EQ(d->NumeroSeleccionados(), 1);
}

TEST(BusquedasCercanos, ConTransformacionSeBuscaEnElMarcoMostrado) {
    DocumentoPrueba d;
    d.Codigo("LIN", 201);
    d.Codigo("SIM", 101);
    // Rotation by 90 degrees about the origin plus a shift of (100, 0).
    ASSERT_TRUE(d->FijaTransformacion(0, 0, 1, 0, 100, 0, 100, 1));
    const std::int32_t l = d.Linea("LIN", 201, {{0, 0}, {10, 0}, {10, 2}});
    // (10, 2) is drawn at (98, 10).
    double x = 98.1, y = 10, z = 0;
    ASSERT_TRUE(d->BuscaVerticeCercano(x, y, z, 0.5, false, 0));
    EXPECT_NEAR(x, 98, 1e-9);
    EXPECT_NEAR(y, 10, 1e-9);
    EXPECT_TRUE(d->BuscaEltoPunto(100.2, 5, 0.5, false, false));
    EXPECT_EQ(d.IdActual(), l);
    EXPECT_FALSE(d->BuscaEltoPunto(5, 0, 0.5, false, false));  // the untransformed place
}

TEST(BusquedasCercanos, ElementosDañadosSeSaltan) {
    DocumentoPrueba d;
    d.Codigo("LIN", 201);
    d.Codigo("L3D", 203);
    d.Codigo("SIM", 101);
    const std::int32_t corrida = d.Linea("LIN", 201, {{0, 0}, {10, 0}});
    const std::int32_t negativo = d.Linea("LIN", 201, {{0, 0}, {10, 0}});
    const std::int32_t tresD = d.Linea3("L3D", 203, {{0, 0, 1}, {10, 0, 1}});
    const std::int32_t nan = d.Simbolo("SIM", 5, 0);
    const std::int32_t sinCodigo = d.Simbolo("SIM", 5, 0);
    d.Reg(corrida).Entero4 = 30000;       // runs past the point table
    d.Reg(negativo).Indice = -5;
    d.Reg(tresD).Indice = 2147483000;
    d.Reg(nan).X0 = std::numeric_limits<double>::quiet_NaN();
    d.Reg(sinCodigo).CodigoUsado = 500;  // out of the used-code table
    double x = 5, y = 0, z = 0;
    EXPECT_FALSE(d->BuscaEltoPunto(5, 0, 1, false, false));
    EXPECT_FALSE(d->BuscaVerticeCercano(x, y, z, 10, false, 0));
    EXPECT_FALSE(d->BuscaPuntoEnLinea(x, y, z, 1, false, 0, true));
    std::vector<PuntoXY> pol{{-1, -1}, {20, -1}, {20, 1}, {-1, 1}};
    EXPECT_EQ(d->SeleccionaEnPoligono(4, pol), 0);
    EXPECT_EQ(d->SeleccionaVentana(-100, -100, 100, 100), 0);
}
