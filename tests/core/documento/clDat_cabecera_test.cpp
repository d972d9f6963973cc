// Header settings: the descriptor copy, georeference slots, plot window and
// block, reference image, reference graphic file and grids.
#include "core/base/Binario.h"
#include "tests/support/DocumentoPrueba.h"

using namespace prueba_documento;
using A = AccesoDocumento;

namespace {

// Fixture that opens doc.slv in its own test folder and saves at once, so Modificado starts false
// and each later check sees only the change the test itself makes.
struct Abierto {
    CarpetaPrueba carpeta;
    clDat doc;
    // tipoGeo is handed to Apertura; FijaLimitesTrazado below changes nothing when it is 1 and
    // writes when it is 0.
    explicit Abierto(std::int16_t tipoGeo = 0) {
        DatINI d = Apertura(carpeta / "doc.slv", false, tipoGeo);
        doc.Inicio(d, nullptr, "");
        doc.GuardaSiModificado(false, false);
    }
    CabeceraGraf& Cab() { return A::Cabecera(doc); }
};

// Fills every georeference field with values that differ per slot s, so a check can tell which
// slot was copied; for example CoefAjuste[1][2] is 10*1+2+1 = 13 while CoefAjuste[0][2] is 3.
DatINI DescriptorGeorreferencia() {
    DatINI d;
    d.GeoAutomatica = 1;
    d.AnchoImagenAjuste = 640.5f;
    d.AltoImagenAjuste = 480.25f;
    d.AnguloGiro = {0.1, 0.2, 0.3};
    for (std::size_t s = 0; s < 2; ++s) {
        for (std::size_t k = 0; k < 4; ++k) d.CoefAjuste[s][k] = static_cast<float>(10 * s + k + 1);
        d.OrigenAjusteX[s] = 5.5f + s;
        d.OrigenAjusteY[s] = 6.5f + s;
        d.TraslacionX[s] = 1000.0 + s;
        d.TraslacionY[s] = 2000.0 + s;
        for (std::size_t p = 0; p < 7; ++p) {
            d.PuntosInstX[p][s] = static_cast<float>(p + 100 * s);
            d.PuntosInstY[p][s] = static_cast<float>(p + 200 * s);
            d.PuntosX[p][s] = 300000.0 + p + 10 * s;
            d.PuntosY[p][s] = 4000000.0 + p + 10 * s;
        }
    }
    // The limit arrays have three entries; the checks below find slot s at index s+1 and leave
    // index 0 to FijaLimitesTrazado.
    d.LimiteXMin = {1, 2, 3};
    d.LimiteYMin = {4, 5, 6};
    d.LimiteXMax = {7, 8, 9};
    d.LimiteYMax = {10, 11, 12};
    d.EscalaRefArchivo = 100;
    d.EscalaAjusteImagen = 200;
    d.EscalaAjusteMesa = 300;
    d.NumPuntosImagen = 4;
    d.NumPuntosMesa = 5;
    return d;
}

}  // namespace

// Slot number 1 writes slot index 0 with bit 1 in the low two flag bits; slot number 2 and the
// out-of-range 0 and 3 all write slot index 1 with bit 2. Each case checks that the chosen column
// is copied and that the other column stays zero.
TEST(ClDatCabecera, FijaGeorreferenciaPorRanura) {
    const DatINI d = DescriptorGeorreferencia();
    struct Caso {
        std::int32_t ranura;
        std::size_t s;
        std::int32_t bit;
    };
    for (const Caso c : {Caso{1, 0, 1}, Caso{2, 1, 2}, Caso{0, 1, 2}, Caso{3, 1, 2}}) {
        SCOPED_TRACE(c.ranura);
        Abierto a;
        a.doc.FijaGeorreferencia(c.ranura, d);
        EXPECT_TRUE(a.doc.Modificado());
        const CabeceraGraf& h = a.Cab();
        EXPECT_EQ(h.Indicadores & 3, c.bit);
        EXPECT_EQ(h.AnguloGiro[c.s + 1], d.AnguloGiro[c.s + 1]);
        // Only slot index 0 also fills AnguloGiro[0] (0.2, the value of d.AnguloGiro[1]),
        // ParametroGeo1 from AnchoImagenAjuste and ParametroGeorreferencia from GeoAutomatica.
        EXPECT_EQ(h.AnguloGiro[0], c.s == 0 ? 0.2 : 0.0);
        EXPECT_EQ(h.ParametroGeo1, c.s == 0 ? 640.5f : 0.0f);
        EXPECT_EQ(h.ParametroGeorreferencia, c.s == 0 ? 1 : 0);
        // DatosAjuste row 2 holds the third coefficient and rows 4 and 5 hold the origins; row 0
        // of the other slot is still zero.
        EXPECT_EQ(h.DatosAjuste[2][c.s], d.CoefAjuste[c.s][2]);
        EXPECT_EQ(h.DatosAjuste[4][c.s], d.OrigenAjusteX[c.s]);
        EXPECT_EQ(h.DatosAjuste[5][c.s], d.OrigenAjusteY[c.s]);
        EXPECT_EQ(h.DatosAjuste[0][1 - c.s], 0.0f);
        EXPECT_EQ(h.ValorAjuste2[c.s], d.TraslacionY[c.s]);
        // Row 3 of LimitesTrazado takes LimiteYMax; column 0 is left for FijaLimitesTrazado.
        EXPECT_EQ(h.LimitesTrazado[3][c.s + 1], d.LimiteYMax[c.s + 1]);
        EXPECT_EQ(h.LimitesTrazado[3][0], 0.0);
        EXPECT_EQ(h.PuntoAjusteB[6][c.s], d.PuntosInstY[6][c.s]);
        // The scale, the number of points and the terrain points are not touched.
        EXPECT_EQ(h.EscalaRef, (std::array<double, 3>{}));
        EXPECT_EQ(h.NumPuntosAjuste[c.s], 0);
        EXPECT_EQ(h.PuntoAjusteX[0][c.s], 0.0);
        // The descriptor sees the same values under its own names.
        DatINI e;
        a.doc.DatosCabecera(e);
        EXPECT_EQ(e.CoefAjuste[c.s], d.CoefAjuste[c.s]);
        EXPECT_EQ(e.PuntosInstX[3][c.s], d.PuntosInstX[3][c.s]);
        EXPECT_EQ(e.TraslacionX[c.s], d.TraslacionX[c.s]);
    }
}

// Slot 2 puts EscalaAjusteMesa (300) in EscalaRef[0] and [2] and NumPuntosMesa (5) in
// NumPuntosAjuste[1]. Slot 1 then puts EscalaAjusteImagen (200) in [0] and [1], keeps [2] at 300,
// and is the only one that sets ParametroGeorreferencia. Neither writes EscalaRefArchivo (100).
TEST(ClDatCabecera, FijaParametrosGeoYDatosGeorreferencia) {
    const DatINI d = DescriptorGeorreferencia();
    Abierto a;
    a.doc.FijaParametrosGeo(2, d);
    EXPECT_TRUE(a.doc.Modificado());
    EXPECT_EQ(a.Cab().EscalaRef, (std::array<double, 3>{300, 0, 300}));
    EXPECT_EQ(a.Cab().NumPuntosAjuste, (std::array<std::int16_t, 2>{0, 5}));
    EXPECT_EQ(a.Cab().ParametroGeorreferencia, 0);
    a.doc.FijaParametrosGeo(1, d);
    EXPECT_EQ(a.Cab().EscalaRef, (std::array<double, 3>{200, 200, 300}));
    EXPECT_EQ(a.Cab().ParametroGeorreferencia, 1);
    EXPECT_EQ(a.Cab().PuntoAjusteY[6][0], d.PuntosY[6][0]);

    DatINI e;
    // A field outside the georeference set is filled beforehand and must survive, because
    // DatosGeorreferencia fills only its own fields; EscalaRefArchivo then reads back
    // EscalaRef[0], which is 200.
    e.ColorFondo = 77;
    a.doc.DatosGeorreferencia(e);
    EXPECT_EQ(e.EscalaRefArchivo, 200);
    EXPECT_EQ(e.EscalaAjusteMesa, 300);
    EXPECT_EQ(e.NumPuntosImagen, 4);
    EXPECT_EQ(e.PuntosX, d.PuntosX);
    EXPECT_EQ(e.GeoAutomatica, 1);
    EXPECT_EQ(e.ColorFondo, 77);
}

// With georeference type 1 the call is ignored. With 0 it writes column 0 of the four limit rows,
// so row 0 becomes {1,0,0} from LimiteXMin[0]. A repeat with equal values leaves the document
// unmodified.
TEST(ClDatCabecera, FijaLimitesTrazado) {
    DatINI d = DescriptorGeorreferencia();
    {
        Abierto a(1);
        a.doc.FijaLimitesTrazado(d);
        EXPECT_FALSE(a.doc.Modificado());
        EXPECT_EQ(a.Cab().LimitesTrazado[0][0], 0.0);
    }
    Abierto a(0);
    a.doc.FijaLimitesTrazado(d);
    EXPECT_TRUE(a.doc.Modificado());
    EXPECT_EQ(a.Cab().LimitesTrazado[0], (std::array<double, 3>{1, 0, 0}));
    EXPECT_EQ(a.Cab().LimitesTrazado[3][0], 10.0);
    a.doc.GuardaSiModificado(false, false);
    a.doc.FijaLimitesTrazado(d);
    EXPECT_FALSE(a.doc.Modificado());
}

TEST(ClDatCabecera, BloqueDeParametrosSeGuardaEntero) {
    Abierto a;
    BloqueParametrosGraf b;
    b.RecEscala = 2500;
    b.TextoTitulo = "Hoja 7";
    b.Reservado5[3] = 0x5A;
    // Banderas 0, 1 and 0x21 have no bit inside 0x1C, and the test expects no modification for
    // them, even though the block carries a new scale and title.
    for (std::int32_t primero : {0, 1, 0x21}) {
        b.Banderas = primero;
        a.doc.FijaBloqueParametros(b);
        EXPECT_FALSE(a.doc.Modificado()) << primero;
    }
    // 0x0C lies inside 0x1C, reaches Indicadores and marks the document modified.
    b.Banderas = 0x0C;
    a.doc.FijaBloqueParametros(b);
    EXPECT_TRUE(a.doc.Modificado());
    EXPECT_EQ(a.Cab().Indicadores & 0x1C, 0x0C);
    BloqueParametrosGraf c;
    a.doc.BloqueParametros(c);
    EXPECT_EQ(c, b);
    a.doc.GuardaSiModificado(false, false);
    // The 320 bytes of the record reach the file at its place in the header.
    EscritorBinario e;
    // Serialises the same record with EscribeRegistro and compares it with the saved file's bytes
    // starting at offset 1408.
    EscribeRegistro(e, b);
    const auto bytes = Bytes(a.carpeta / "doc.slv");
    ASSERT_EQ(e.Tamaño(), BloqueParametrosGraf::Tamaño);
    EXPECT_TRUE(std::equal(e.Datos().begin(), e.Datos().end(), bytes.begin() + 1408));
}

// The name is trimmed and slot 1 becomes active. A defined offset sets IndDesplazamientoImagenRef
// and stores X and Y in Numeros Datos[0] and [1].
TEST(ClDatCabecera, ImagenDeReferencia) {
    Abierto a;
    clDat& doc = a.doc;
    doc.FijaImagenReferencia(1, " Img/Ref.JPG ", 10.5, -2.0);
    EXPECT_TRUE(doc.Modificado());
    EXPECT_EQ(a.Cab().ImagenReferencia, "Img/Ref.JPG");
    EXPECT_EQ(a.Cab().ImagenRefActiva, 1);
    EXPECT_TRUE(a.Cab().Indicadores & IndDesplazamientoImagenRef);
    EXPECT_EQ(A::Numeros(doc).Datos[0], 10.5);
    DatINI d;
    doc.DatosCabecera(d);
    EXPECT_EQ(d.DespIDRefX, 10.5);
    EXPECT_EQ(d.DespIDRefY, -2.0);

    doc.GuardaSiModificado(false, false);
    // The same name in other case with the same offsets is no change; a new Y marks the document
    // modified.
    doc.FijaImagenReferencia(1, "img/ref.jpg", 10.5, -2.0);
    EXPECT_FALSE(doc.Modificado());
    doc.FijaImagenReferencia(1, "img/ref.jpg", 10.5, -2.5);
    EXPECT_TRUE(doc.Modificado());

    doc.GuardaSiModificado(false, false);
    // An undefined X clears the offset flag, and Datos[1] also reads CoordenadaIndefinida although
    // Y was given as 3.0.
    doc.FijaImagenReferencia(1, "img/ref.jpg", CoordenadaIndefinida, 3.0);
    EXPECT_TRUE(doc.Modificado());
    EXPECT_FALSE(a.Cab().Indicadores & IndDesplazamientoImagenRef);
    EXPECT_EQ(A::Numeros(doc).Datos[1], CoordenadaIndefinida);

    // Slot 5 with a blank name leaves no active image, an empty name and an undefined offset in
    // the descriptor.
    doc.FijaImagenReferencia(5, "   ", 1.0, 1.0);
    EXPECT_EQ(a.Cab().ImagenRefActiva, 0);
    EXPECT_EQ(a.Cab().ImagenReferencia, "");
    EXPECT_FALSE(doc.HayImagenReferencia());
    doc.DatosCabecera(d);
    EXPECT_EQ(d.DespIDRefX, CoordenadaIndefinida);
}

TEST(ClDatCabecera, ArchivoGraficoDeReferencia) {
    Abierto a;
    clDat& doc = a.doc;
    // A NingunoLargo number ignores the path and changes nothing. A real number stores the trimmed
    // path, and the comparison ignores case, so RUTA.SLV under 3 is no change. An empty path
    // resets the number to NingunoLargo.
    doc.FijaArchivoGrafRef(NingunoLargo, "ruta.slv");
    EXPECT_FALSE(doc.Modificado());
    EXPECT_EQ(a.Cab().ArchivoGrafRef, "");
    doc.FijaArchivoGrafRef(3, " Ruta.slv ");
    EXPECT_TRUE(doc.Modificado());
    EXPECT_EQ(a.Cab().NumArchivoRef, 3);
    EXPECT_EQ(a.Cab().ArchivoGrafRef, "Ruta.slv");
    doc.GuardaSiModificado(false, false);
    doc.FijaArchivoGrafRef(3, "RUTA.SLV");
    EXPECT_FALSE(doc.Modificado());
    doc.FijaArchivoGrafRef(4, "");
    EXPECT_TRUE(doc.Modificado());
    EXPECT_EQ(a.Cab().NumArchivoRef, NingunoLargo);
}

TEST(ClDatCabecera, Cuadricula) {
    Abierto a;
    clDat& doc = a.doc;
    // A 0.0005 grid step reads as 0, and the two true flags leave only 0x400 set among the bits of
    // 0x600.
    doc.FijaCuadricula(true, true, 2.0, 0.0005);
    EXPECT_TRUE(doc.Modificado());
    EXPECT_EQ(a.Cab().PasoCuadricula, 0.0f);
    EXPECT_EQ(a.Cab().PasoProximidad, 2.0f);
    EXPECT_EQ(a.Cab().Indicadores & 0x600, 0x400);
    doc.GuardaSiModificado(false, false);
    // A 2.00005 proximity step counts as equal to 2.0, and the document stays unmodified although
    // the second flag differs; flipping the first flag marks it.
    doc.FijaCuadricula(true, false, 2.00005, 0.0);
    EXPECT_FALSE(doc.Modificado());
    doc.FijaCuadricula(false, false, 2.0, 0.0);
    EXPECT_TRUE(doc.Modificado());
    DatINI d;
    // First flag false and second flag true read back as CuadriculaVisible -1 and
    // CuadriculaProximidad 0; the fourth argument becomes SepVisualizacion.
    doc.FijaCuadricula(false, true, 0.0, 5.0);
    doc.DatosCabecera(d);
    EXPECT_EQ(d.CuadriculaVisible, -1);
    EXPECT_EQ(d.CuadriculaProximidad, 0);
    EXPECT_EQ(d.SepVisualizacion, 5.0);
}

TEST(ClDatCabecera, CopiaDeLaCabeceraAlDescriptor) {
    Abierto a;
    CabeceraGraf& h = a.Cab();
    // FactorEscala 0 reads as 1.0 in the descriptor while the header keeps 0. The set bits 0x0100
    // and 0x0200 read as 0 in SinOpcion0100 and CuadriculaVisible, the set bits 0x1000 and 0x4000
    // read as -1, and the clear bit 0x2000 reads as 0.
    h.FactorEscala = 0;
    h.Indicadores = 0x0100 | 0x0200 | 0x1000 | 0x4000;
    h.PasoCuadricula = 0.0005f;
    h.PasoProximidad = 0.25f;
    h.ImagenFondo = " fondo.bmp ";
    h.IdCarpetaCroquis = " u";
    // NombreMunicipio comes from entry 0 of the label table. The 0.0005 step reads back as 0.0,
    // and the strings are trimmed.
    A::Rotulos(a.doc).Datos[0] = "Municipio";
    DatINI d;
    a.doc.DatosCabecera(d);
    EXPECT_EQ(d.FactorEscala, 1.0);
    EXPECT_EQ(h.FactorEscala, 0.0);
    EXPECT_EQ(d.SinOpcion0100, 0);
    EXPECT_EQ(d.CuadriculaVisible, 0);
    EXPECT_EQ(d.SepVisualizacion, 0.0);
    EXPECT_EQ(d.SepProximidad, 0.25);
    EXPECT_EQ(d.Opcion1000, -1);
    EXPECT_EQ(d.Opcion2000, 0);
    EXPECT_EQ(d.Opcion4000, -1);
    EXPECT_EQ(d.ArchivoImagenFondo, "fondo.bmp");
    EXPECT_EQ(d.IdCarpetaCroquis, "u");
    EXPECT_EQ(d.NombreMunicipio, "Municipio");
    EXPECT_EQ(d.UltimoPunto2D, -1);
    EXPECT_EQ(d.SoloConsulta, 0);
    EXPECT_EQ(d.Firma, std::string("Selvatro") + std::string(24, ' '));
    EXPECT_EQ(d.ArchivoGrafico, a.carpeta / "doc.slv");
    EXPECT_EQ(d.ValorInterno, 9);
    EXPECT_EQ(d.ValorInternoArchivo, 9);
    // A new document reports the option of flag 0x0100 as True.
    Abierto b;
    b.doc.DatosCabecera(d);
    EXPECT_EQ(d.SinOpcion0100, -1);
}
