// The stored surface calculation: emptying, stamping, the state rules of a
// stored record, its lines and boundary entries, the levels, the round trip
// through the file, and the refusal of surface tables that point outside
// their lists.
#include <functional>

#include "tests/support/DocumentoPrueba.h"

using A = AccesoDocumento;
using prueba_documento::Apertura;
using prueba_documento::ErrorDe;

namespace {

constexpr double Fecha2099 = 72686.0;  // 01/01/2099

TEST(SuperficiesTablas, IniciaVaciaTablasFechaBanderasYEnlaces) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    // c2 is a centroid of used code 4 rather than the default; emptying must clear the link of
    // both kinds.
    const std::int32_t c = s.CentroideEnTabla(10, 10);
    const std::int32_t c2 = s.CentroideEnTabla(20, 20, 4);
    const std::int32_t l = s.LineaEnTabla({{0, 0}, {5, 5}});
    s.RegistroId(c).IndSuperficie = 3;
    s.RegistroId(c2).IndSuperficie = 4;
    s.RegistroId(l).IndSuperficie = 5;  // not a centroid: kept
    // A centroid whose used code points to a code of another type keeps its link.
    const std::int16_t roto = s.CodigoEnTabla(303, "ROTO");
    A::Codigos(s.doc).Datos[static_cast<std::size_t>(A::CodigosUsados(s.doc).Datos[roto].IndCodigo)].Tipo = 201;
    // c3 keeps its link of 6 after emptying, although it was added as a centroid under a code of
    // 303.
    const std::int32_t c3 = s.CentroideEnTabla(1, 1, roto);
    s.RegistroId(c3).IndSuperficie = 6;
    // A record, its line-list entry and an incidence are stored so that the emptying can be seen
    // on all three tables.
    s.GuardaNivel(2, 1, -5, 1, 1, 10, {l});
    s.PonIncidencia(1, 1, 0, 0);
    // 0x100 lies outside the two surface flags; after emptying it is the only bit left within the
    // 0x1C0 mask.
    s.Indicadores() |= IndHaySuperficies | IndSuperficiesDesfasadas | 0x100;
    // Saving clears the modified state, so the later Modificado check shows that IniciaSuperficies
    // marks the document modified.
    s.doc.GuardaSiModificado(false, false);
    ASSERT_FALSE(s.doc.Modificado());

    s.doc.IniciaSuperficies();
    EXPECT_EQ(s.Niveles().Ultimo, -1);
    EXPECT_EQ(s.Lista().Ultimo, -1);
    EXPECT_EQ(s.Incidencias().Ultimo, -1);
    // The stamp is reset to the fixed Fecha2099 value, not to zero.
    EXPECT_EQ(A::Cabecera(s.doc).FechaSuperficies, Fecha2099);
    EXPECT_EQ(s.Indicadores() & 0x1C0, 0x100);
    EXPECT_EQ(s.RegistroId(c).IndSuperficie, NingunoLargo);
    EXPECT_EQ(s.RegistroId(c2).IndSuperficie, NingunoLargo);
    EXPECT_EQ(s.RegistroId(l).IndSuperficie, 5);
    EXPECT_EQ(s.RegistroId(c3).IndSuperficie, 6);
    EXPECT_TRUE(s.doc.Modificado());
    EXPECT_FALSE(s.doc.HaySuperficies());

    std::int32_t n = -1;
    std::vector<std::int16_t> niveles;
    s.doc.NivelesSuperficies(n, niveles);
    EXPECT_EQ(n, 0);
    // Even with no levels, the vector is filled to 13 zero entries.
    EXPECT_EQ(niveles, std::vector<std::int16_t>(13, 0));
}

TEST(SuperficiesTablas, FechaYDesfase) {
    SistemaDePrueba sis;
    // The test clock fixes the value that FechaSuperficies copies into the header.
    sis->fechaHora = 46000.25;
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    // Without a stored calculation the out-of-date mark does nothing.
    s.doc.GuardaSiModificado(false, false);
    s.doc.MarcaSuperficiesDesfasadas();
    EXPECT_FALSE(s.doc.Modificado());
    EXPECT_EQ(s.Indicadores() & IndSuperficiesDesfasadas, 0);

    // Stamping copies the clock value, turns on HaySuperficies, leaves the out-of-date flag off
    // and marks the document modified; a later stamp clears an out-of-date mark again.
    s.doc.FechaSuperficies();
    EXPECT_EQ(A::Cabecera(s.doc).FechaSuperficies, 46000.25);
    EXPECT_TRUE(s.doc.HaySuperficies());
    EXPECT_FALSE(s.doc.SuperficiesDesfasadas());
    EXPECT_TRUE(s.doc.Modificado());
    s.doc.MarcaSuperficiesDesfasadas();
    EXPECT_TRUE(s.doc.SuperficiesDesfasadas());
    s.doc.FechaSuperficies();
    EXPECT_FALSE(s.doc.SuperficiesDesfasadas());
}

TEST(SuperficiesTablas, SinArchivoAbiertoErrorNoInicializado) {
    clDat d;
    std::int32_t n;
    std::vector<std::int16_t> v;
    const std::vector<std::int32_t> nada;
    const std::vector<std::function<void()>> llamadas = {
        [&] { d.IniciaSuperficies(); },
        [&] { d.FechaSuperficies(); },
        [&] { d.GuardaNivelSuperficies(2, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, nada, nada); },
        [&] { d.GuardaIncidencia(1, 1, 0, 0); },
        [&] { d.NivelesSuperficies(n, v); },
    };
    // On a document that was never opened, each of the five calls must raise 51500 with the
    // not-initialized text.
    for (const auto& f : llamadas) EXPECT_EQ(ErrorDe(51500, f), "No Inicializado (clDat)");
    d.MarcaSuperficiesDesfasadas();  // no check of its own
}

TEST(SuperficiesTablas, EstadoSegunCentroideYArcos) {
    struct Caso {
        std::int16_t estado;
        bool centroideValido;  // else the Id of a line
        bool conArco;
        std::int16_t esperado;
    };
    // With a centroid Id and an arc, 2 and 3 are kept. A line Id in the centroid's place turns 2
    // and 3 into -6, and -2 and -4 into -2, while a valid -4 stays. With no arc, 2 and 3 fall to
    // -2 whatever the centroid, but 7 stays 7.
    const Caso casos[] = {
        {2, true, true, 2},    {3, true, true, 3},    {2, false, true, -6}, {3, false, true, -6},
        {-2, false, true, -2}, {-4, false, true, -2}, {-4, true, true, -4}, {2, true, false, -2},
        {3, false, false, -2}, {7, true, false, 7},
    };
    for (const auto& caso : casos) {
        DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
        const std::int32_t c = s.CentroideEnTabla(100, 200);
        const std::int32_t l = s.LineaEnTabla({{0, 0}, {5, 5}});
        s.GuardaNivel(caso.estado, 1, caso.centroideValido ? c : l, 1, 2, 10,
                 caso.conArco ? std::vector<std::int32_t>{l} : std::vector<std::int32_t>{});
        const RegNivelSuperficie& r = s.UltimoNivel();
        EXPECT_EQ(r.Estado, caso.esperado) << caso.estado << " " << caso.centroideValido << " " << caso.conArco;
        if (caso.centroideValido) {
            // A valid centroid gives the record its element index (Id - 1) and replaces the passed
            // (1, 2) with its own (100, 200). The element links back to record 0.
            EXPECT_EQ(r.IndCentroide, c - 1);
            EXPECT_EQ(r.X, 100.0);
            EXPECT_EQ(r.Y, 200.0);
            EXPECT_EQ(s.RegistroId(c).IndSuperficie, 0);
        } else {
            // A line Id is not taken as a centroid: there is no index, the passed coordinates are
            // kept and the line's link stays NingunoLargo.
            EXPECT_EQ(r.IndCentroide, NingunoLargo);
            EXPECT_EQ(r.X, 1.0);
            EXPECT_EQ(r.Y, 2.0);
            EXPECT_EQ(s.RegistroId(l).IndSuperficie, NingunoLargo);
        }
    }
}

TEST(SuperficiesTablas, CentroideNegativoSeGuardaTalCual) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    const std::int32_t l = s.LineaEnTabla({{0, 0}, {5, 5}});
    // A negative centroid Id is stored unchanged, and with an arc the state 2 survives.
    s.GuardaNivel(2, 1, -7, 3, 4, 10, {l});
    EXPECT_EQ(s.UltimoNivel().IndCentroide, -7);
    EXPECT_EQ(s.UltimoNivel().Estado, 2);
    // Without an arc the same record falls to -2.
    s.GuardaNivel(3, 1, -7, 3, 4, 10, {});
    EXPECT_EQ(s.UltimoNivel().Estado, -2);
}

TEST(SuperficiesTablas, CamposFijosYCajaRelativa) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    const std::int32_t c = s.CentroideEnTabla(1000.5, 2000.25);
    const std::int32_t l = s.LineaEnTabla({{0, 0}, {5, 5}});
    // The arguments are state, level, arc and inner counts, centroid Id, x, y, geometric area, net
    // area, perimeter, the four box values, then the two lists.
    s.doc.GuardaNivelSuperficies(3, 9, 1, 0, c, 0, 0, 120.5, 100.25, 44.0, 990, 1990, 1010.125, 2010, {l}, {});
    const RegNivelSuperficie& r = s.UltimoNivel();
    EXPECT_EQ(r.Estado, 3);
    EXPECT_EQ(r.Nivel, 9);
    EXPECT_EQ(r.SpGeom, 120.5);
    EXPECT_EQ(r.Superficie, 100.25);
    EXPECT_EQ(r.Perimetro, 44.0);
    // The box is stored as float offsets from the centroid: 990 - 1000.5 = -10.5, 1990 - 2000.25 =
    // -10.25, 1010.125 - 1000.5 = 9.625 and 2010 - 2000.25 = 9.75.
    EXPECT_EQ(r.Caja[0], -10.5f);
    EXPECT_EQ(r.Caja[1], -10.25f);
    EXPECT_EQ(r.Caja[2], 9.625f);
    EXPECT_EQ(r.Caja[3], 9.75f);
    EXPECT_EQ(r.Reservado8, (std::array<std::int16_t, 2>{0, 0}));
    EXPECT_EQ(r.Reservado12, 0);
    EXPECT_EQ(r.Reservado28, (std::array<std::int32_t, 3>{0, 0, 0}));
    // An empty inner list leaves no boundary run: a NingunoLargo start and a zero count.
    EXPECT_EQ(r.PrimerLindero, NingunoLargo);
    EXPECT_EQ(r.NumLinderos, 0);
}

TEST(SuperficiesTablas, ArcosSoloLineasConSentido) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    const std::int32_t c = s.CentroideEnTabla(1, 1);
    const std::int32_t l1 = s.LineaEnTabla({{0, 0}, {5, 0}});
    const std::int32_t p = s.ElementoEnTabla(2, 3, 3);  // a point
    const std::int32_t l3 = s.LineaEnTabla({{5, 0}, {5, 5}}, 3);
    const std::int32_t borrada = s.LineaEnTabla({{5, 5}, {0, 0}});
    s.RegistroId(borrada).CodigoUsado = -32767;
    // Only lines enter the surface list. The point p, the line with used code -32767 and the
    // unknown Id 9999 are dropped, and the 3D line l3 is accepted with its sign.
    s.GuardaNivel(2, 1, c, 0, 0, 1, {l1, -p, -l3, borrada, 9999});
    const RegNivelSuperficie& r = s.UltimoNivel();
    EXPECT_EQ(r.NumLineas, 2);
    ASSERT_EQ(r.PrimeraLinea, 0);
    // Arcs are stored as element indices (Id - 1) carrying the caller's sign.
    EXPECT_EQ(s.Lista().Datos[0], l1 - 1);
    EXPECT_EQ(s.Lista().Datos[1], -(l3 - 1));
    EXPECT_EQ(r.Estado, 2);

    // Five arcs, none of them a line: the state falls to -2 with no arc.
    s.GuardaNivel(3, 1, c, 0, 0, 1, {p, p, borrada, 0, -9999});
    EXPECT_EQ(s.UltimoNivel().Estado, -2);
    EXPECT_EQ(s.UltimoNivel().NumLineas, 0);
    EXPECT_EQ(s.UltimoNivel().PrimeraLinea, NingunoLargo);
    // Nothing was appended, so the list still ends with the first record's two entries.
    EXPECT_EQ(s.Lista().Ultimo, 1);
}

TEST(SuperficiesTablas, InternosCentroidesOMenosUno) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    const std::int32_t l = s.LineaEnTabla({{0, 0}, {5, 0}});
    const std::int32_t c = s.CentroideEnTabla(1, 1);
    const std::int32_t c2 = s.CentroideEnTabla(2, 2, 4);
    // Among the inner entries, -1 stays -1, the line is dropped, c2 becomes its index and -3 is
    // stored as -1. That makes three entries after the arc at position 0.
    s.GuardaNivel(2, 1, c, 0, 0, 1, {l}, {-1, l, c2, -3});
    const RegNivelSuperficie& r = s.UltimoNivel();
    EXPECT_EQ(r.NumLinderos, 3);
    EXPECT_EQ(r.PrimerLindero, 1);
    EXPECT_EQ(s.Lista().Datos[1], -1);
    EXPECT_EQ(s.Lista().Datos[2], c2 - 1);
    EXPECT_EQ(s.Lista().Datos[3], -1);

    // The line is dropped and only the -1 remains.
    s.GuardaNivel(2, 1, c, 0, 0, 1, {l}, {-1, l});
    EXPECT_EQ(s.UltimoNivel().NumLinderos, 1);
}

TEST(SuperficiesTablas, RecuentoMayorQueLaListaNoLeeFuera) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    const std::int32_t l = s.LineaEnTabla({{0, 0}, {5, 0}});
    const std::int32_t c = s.CentroideEnTabla(1, 1);
    // Counts of 30, larger than the one-item lists, are cut to the list lengths instead of reading
    // past them.
    s.doc.GuardaNivelSuperficies(2, 1, 30, 30, c, 0, 0, 1, 1, 1, 0, 0, 1, 1, {l}, {-1});
    EXPECT_EQ(s.UltimoNivel().NumLineas, 1);
    EXPECT_EQ(s.UltimoNivel().NumLinderos, 1);
}

TEST(SuperficiesTablas, NivelesDeMayorAMenorSinRepetir) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    std::int32_t n;
    std::vector<std::int16_t> v;
    s.PonNivel(2, 5, 0, 0);
    s.PonNivel(2, 1, 0, 0);
    s.PonNivel(2, 5, 0, 0);
    // Incidences add their levels too, and the repeated levels 5 and 1 are merged.
    s.PonIncidencia(1, 3, 0, 0);
    s.PonIncidencia(1, 1, 0, 0);
    s.doc.NivelesSuperficies(n, v);
    EXPECT_EQ(n, 0) << "sin la bandera 0x40 no hay niveles";
    s.doc.FechaSuperficies();
    // Once stamped, the levels come out highest first, 5, 3, 1, in a vector of 13 entries.
    s.doc.NivelesSuperficies(n, v);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(v.size(), 13u);
    EXPECT_EQ((std::vector<std::int16_t>(v.begin(), v.begin() + 3)), (std::vector<std::int16_t>{5, 3, 1}));

    // Fourteen more levels, 10 to 23, make 17 in all; the vector grows past 13 entries and keeps
    // the order from highest to lowest.
    for (std::int16_t k = 10; k < 24; ++k) s.PonIncidencia(2, k, 0, 0);
    s.doc.NivelesSuperficies(n, v);
    ASSERT_EQ(n, 17);
    EXPECT_GE(v.size(), 18u);
    for (std::int32_t k = 0; k < 14; ++k) EXPECT_EQ(v[static_cast<std::size_t>(k)], 23 - k);
    EXPECT_EQ(v[14], 5);
    EXPECT_EQ(v[16], 1);
}

TEST(SuperficiesTablas, IdaYVueltaPorElArchivo) {
    SistemaDePrueba sis;
    sis->fechaHora = 46100.5;
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    const std::int32_t c = s.CentroideEnTabla(50, 60);
    const std::int32_t l = s.LineaEnTabla({{0, 0}, {100, 0}, {100, 100}});
    s.doc.IniciaSuperficies();
    // The first record has a reversed arc and an inner -1. The second uses a line Id as centroid,
    // so it is stored as -6.
    s.GuardaNivel(3, 7, c, 0, 0, 1234.5, {-l}, {-1});
    s.GuardaNivel(2, 7, l, 8, 9, 5, {l});
    s.PonIncidencia(4, 7, 1.5, 2.5);
    s.doc.FechaSuperficies();
    s.doc.GuardaSiModificado(false, false);
    // Saving has written the file, and the two records are copied to compare them after reading it
    // back.
    const auto niveles = std::vector<RegNivelSuperficie>(s.Niveles().Datos.begin(), s.Niveles().Datos.begin() + 2);

    clDat otro;
    DatINI d = Apertura(s.CopiaArchivo());
    // Reading the copy into a new clDat must restore the stamp, the flags, both records field by
    // field, the list, the incidence and the centroid's link.
    otro.Inicio(d, nullptr, "");
    EXPECT_TRUE(otro.HaySuperficies());
    EXPECT_FALSE(otro.SuperficiesDesfasadas());
    EXPECT_EQ(A::Cabecera(otro).FechaSuperficies, 46100.5);
    ASSERT_EQ(A::Niveles(otro).Ultimo, 1);
    EXPECT_EQ(A::Niveles(otro).Datos[0], niveles[0]);
    EXPECT_EQ(A::Niveles(otro).Datos[1], niveles[1]);
    EXPECT_EQ(A::Niveles(otro).Datos[1].Estado, -6);
    EXPECT_EQ(A::ListaSuperficies(otro).Ultimo, 2);
    // The list order is the reversed arc of record 0, then its inner -1, then the arc of record 1.
    EXPECT_EQ(A::ListaSuperficies(otro).Datos[0], -(l - 1));
    EXPECT_EQ(A::ListaSuperficies(otro).Datos[1], -1);
    EXPECT_EQ(A::Errores(otro).Datos[0], (RegErrorSuperficie{4, 7, 1.5, 2.5}));
    EXPECT_EQ(A::Elementos(otro).Datos[static_cast<std::size_t>(c - 1)].IndSuperficie, 0);
}

// Surface tables that point outside their lists are refused when the file
// is read, with the damaged-file error naming the record.
TEST(SuperficiesTablas, ArchivoConSeriesFueraDeLaListaSeRechaza) {
    struct Caso {
        const char* nombre;
        std::function<void(RegNivelSuperficie&)> estropea;
        const char* motivo;
    };
    // Each case spoils record 1 of two valid ones: a line count of 3 for one list entry, a
    // negative start, a boundary run far past the list, a negative count, or centroid index 2 past
    // the two elements.
    const Caso casos[] = {
        {"lineas", [](RegNivelSuperficie& r) { r.NumLineas = 3; }, "con líneas fuera de la lista de superficies"},
        {"inicio", [](RegNivelSuperficie& r) { r.PrimeraLinea = -4; }, "con líneas fuera de la lista de superficies"},
        {"linderos", [](RegNivelSuperficie& r) { r.PrimerLindero = 2000000000, r.NumLinderos = 1; },
         "con linderos fuera de la lista de superficies"},
        {"negativo", [](RegNivelSuperficie& r) { r.NumLinderos = -1; }, "con recuentos negativos"},
        {"centroide", [](RegNivelSuperficie& r) { r.IndCentroide = 2; }, "con un centroide fuera de la tabla de elementos"},
    };
    for (const auto& caso : casos) {
        DocumentoPrueba s{DocumentoPrueba::DeSuperficies{std::string(caso.nombre) + ".slv"}};
        const std::int32_t c = s.CentroideEnTabla(50, 60);
        const std::int32_t l = s.LineaEnTabla({{0, 0}, {100, 0}});
        s.GuardaNivel(2, 1, c, 0, 0, 10, {l});
        s.GuardaNivel(2, 1, c, 0, 0, 10, {l});
        caso.estropea(s.Niveles().Datos[1]);
        // Editing the table directly does not mark the document, so the spoiled record is only
        // written because of MarcaModificado.
        s.doc.MarcaModificado();
        s.doc.GuardaSiModificado(false, false);

        clDat otro;
        DatINI d = Apertura(s.CopiaArchivo());
        // Reading must fail with 51504, naming record 1 and its reason, and must leave the
        // document not initialized.
        const std::string t = ErrorDe(51504, [&] { otro.Inicio(d, nullptr, ""); });
        EXPECT_NE(t.find("dañado: cálculo de superficies, registro 1, " + std::string(caso.motivo)), std::string::npos)
            << caso.nombre << ": " << t;
        EXPECT_FALSE(otro.Inicializado());
    }
}

}  // namespace

namespace {

// A writable copy of a committed fixture.
std::string CopiaFixture(const CarpetaPrueba& c, const std::string& ruta) {
    // The copy goes into the test's folder, overwriting any earlier one, and its read-only mark is
    // cleared.
    const std::string destino = c / std::filesystem::path(ruta).filename().string();
    std::filesystem::copy_file(DatosPrueba(ruta), destino, std::filesystem::copy_options::overwrite_existing);
    sistema().FijaSoloLectura(destino, false);
    return destino;
}

// The calculation stored by the independent fixture builder reads back
// field by field: one calculated centroid of 48 m2 on level 0 and one
// dangling end on level 2.
TEST(SuperficiesTablas, CalculoDelConstructorIndependiente) {
    CarpetaPrueba c;
    clDat doc;
    DatINI d = Apertura(CopiaFixture(c, "documento/elementos.slv"));
    doc.Inicio(d, nullptr, "");
    std::int32_t n = 0;
    std::vector<std::int16_t> niveles;
    doc.NivelesSuperficies(n, niveles);
    // The levels come back highest first, 2 then 0.
    ASSERT_EQ(n, 2);
    EXPECT_EQ(niveles[0], 2);
    EXPECT_EQ(niveles[1], 0);
    const std::string nivel0 = doc.InformeNivel(0, true);
    EXPECT_NE(nivel0.find("   Centroides calculados:  1\r\n"), std::string::npos) << nivel0;
    EXPECT_NE(nivel0.find("   Superficie total calculada:  48.00 mt2\r\n"), std::string::npos) << nivel0;
    // The dangling end on level 2 appears in the long report with its point (5, 6).
    EXPECT_NE(doc.InformeNivel(2, false).find(" x  X =   5.00\r\n     Y = 6.00\r\n"), std::string::npos);
}

// Hand-damaged copies of that file: a polygon-line run past the surface
// list and a centroid link past the element table.
TEST(SuperficiesTablas, FixturesDañadosSeRechazan) {
    const std::pair<const char*, const char*> casos[] = {
        {"superficies/serie_fuera.slv", "registro 0, con líneas fuera de la lista de superficies"},
        {"superficies/centroide_fuera.slv", "registro 0, con un centroide fuera de la tabla de elementos"},
    };
    // Each damaged fixture must be refused at record 0 with its own reason, leaving the document
    // not initialized.
    for (const auto& [fixture, motivo] : casos) {
        CarpetaPrueba c;
        clDat doc;
        DatINI d = Apertura(CopiaFixture(c, fixture));
        const std::string t = ErrorDe(51504, [&] { doc.Inicio(d, nullptr, ""); });
        EXPECT_NE(t.find(motivo), std::string::npos) << t;
        EXPECT_FALSE(doc.Inicializado());
    }
}

}  // namespace
