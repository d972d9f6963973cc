// The GML parcel reader: statuses and their precedence, the record of the
// wanted parcel and its zoning, the references read, over the committed CP
// 4.0 and CP 3.0 files and small files made here.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "exchange/gml/defGMLParcela.h"
#include "platform/Sistema.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"

using namespace defGMLParcela;

namespace {

// A filter of fourteen tabs, the width of a stored reference, which matches no reference in these
// files. With it the reader gives the full reference list and status 4, as the tests below show.
const std::string Ninguna(14, '\t');

// Holds everything one LeeGMLParcela call fills. estado and n start at -9 and -1 so that a field
// the reader leaves alone stands out.
struct Lectura {
    std::int16_t estado = -9;
    DatGMLParcela dat;
    std::vector<PuntoGML> parcela, zona;
    std::int32_t n = -1;
    std::vector<std::string> refs;
};

// Calls the reader into a fresh Lectura, with the no-match filter unless one is given.
Lectura Lee(const std::string& ruta, const std::string& filtro = Ninguna) {
    Lectura l;
    l.estado = LeeGMLParcela(ruta, l.dat, l.parcela, l.zona, filtro, l.n, l.refs);
    return l;
}

std::string Fixture(const std::string& nombre) { return DatosPrueba("gml/" + nombre); }

// When the filter matches nothing, the status is 4, n is the number of references found and refs
// starts with them in file order. Esquema40 is -1, the value the schema tests treat as true.
TEST(LectorGMLParcela, TodasLasReferenciasDeUnArchivo40) {
    const Lectura l = Lee(Fixture("cp40.gml"));
    EXPECT_EQ(l.estado, 4);
    ASSERT_EQ(l.n, 3);
    // refs has at least 128 entries even when three references are found, so only n tells how many
    // are real.
    ASSERT_GE(l.refs.size(), 128u);
    EXPECT_EQ(l.refs[0], "9872023VH5797S");
    EXPECT_EQ(l.refs[1], "9872024VH5797S");
    EXPECT_EQ(l.refs[2], "9872025VH5797S");
    EXPECT_EQ(l.dat.Esquema40, -1);
}

// Reads the first parcel fully: its identity, area, dates, envelope, reference point, surface ids,
// ring counts and points, then the fields of the zoning it links to.
TEST(LectorGMLParcela, ParcelaElegidaConSuZona) {
    SistemaDePrueba s;
    // A blank filter takes the first parcel.
    const Lectura l = Lee(Fixture("cp40.gml"), "");
    ASSERT_EQ(l.estado, 0);
    const DatGMLParcela& d = l.dat;
    // n is the chosen parcel's position in the file: 1 here, and 2 for the second reference below.
    EXPECT_EQ(l.n, 1);
    EXPECT_EQ(d.Referencia, "9872023VH5797S");
    EXPECT_EQ(d.GmlId, "ES.SDGC.CP.9872023VH5797S");
    EXPECT_EQ(d.EsLocal, 0);
    EXPECT_EQ(d.EsLocalNS, 0);
    EXPECT_EQ(d.Namespace, "ES.SDGC.CP");
    EXPECT_EQ(d.Superficie, 2371);
    EXPECT_EQ(d.FechaVersion, DiasDesdeFecha(2012, 1, 1));
    EXPECT_EQ(d.Etiqueta, "23");
    EXPECT_EQ(d.SrsName, "http://www.opengis.net/def/crs/EPSG/0/25830");
    EXPECT_EQ(d.EnvXMin, 440000);
    EXPECT_EQ(d.EnvYMax, 4470040);
    EXPECT_EQ(d.RefPuntoX, 440020);
    EXPECT_EQ(d.RefPuntoY, 4470020);
    EXPECT_EQ(d.IdPuntoRef, "ReferencePoint_ES.SDGC.CP.9872023VH5797S");
    EXPECT_EQ(d.IdMultiSuperficie, "MultiSurface_ES.SDGC.CP.9872023VH5797S");
    EXPECT_EQ(d.IdSuperficie, "Surface_ES.SDGC.CP.9872023VH5797S");
    EXPECT_EQ(d.NumExteriores, 1);
    EXPECT_EQ(d.NumInteriores, 1);
    // Ten points in two rings of five. The exterior starts at index 0 with mark 1 and the interior
    // at index 5 with mark 2. UltimoPunto is the last index, NumPuntos - 1.
    EXPECT_EQ(d.NumPuntos, 10);
    EXPECT_EQ(d.UltimoPunto, 9);
    ASSERT_EQ(l.parcela.size(), 10u);
    EXPECT_EQ(l.parcela[0].InicioAnillo, 1);
    EXPECT_EQ(l.parcela[5].InicioAnillo, 2);
    EXPECT_EQ(l.parcela[5].X, 440010);
    EXPECT_EQ(l.parcela[9].Poligono, 1);
    // The zoning it links to.
    EXPECT_EQ(d.ZonaEnlace, "ES.SDGC.CP.Z.43900A");
    // -1 means the linked zoning was found after the parcel and read; 0 means it was not.
    EXPECT_EQ(d.ZonaLeida, -1);
    // Delegacion and Municipio are the first two and next three digits of the zoning's code, 43
    // and 900 from "43900A". LetraZona is the letter after them.
    EXPECT_EQ(d.Delegacion, 43);
    EXPECT_EQ(d.Municipio, 900);
    EXPECT_EQ(d.LetraZona, "A");
    EXPECT_EQ(d.ZonaReferencia, "43900A00100");
    EXPECT_EQ(d.ZonaEtiqueta, "00100");
    EXPECT_EQ(d.ZonaNamespace, "ES.SDGC.CP.Z");
    EXPECT_EQ(d.EscalaOriginal, 1000);
    EXPECT_EQ(d.PrecisionEstimada, 0.5);
    EXPECT_EQ(d.ZonaFechaVersion, DiasDesdeFecha(2013, 5, 6));
    // The level name is kept as its bytes read in Windows-1252.
    EXPECT_EQ(d.ZonaNombreNivel, "PolÃ­gono");
    EXPECT_EQ(d.ZonaNumPuntos, 5);
    ASSERT_EQ(l.zona.size(), 5u);
    EXPECT_EQ(l.zona[2].X, 440400);
}

// A filter picks one parcel by reference. This parcel's two exterior rings sit in separate
// surfaces, so they become polygons 1 and 2, each opening with mark 1.
TEST(LectorGMLParcela, FiltroYVariasSuperficies) {
    const Lectura l = Lee(Fixture("cp40.gml"), "9872024VH5797S");
    ASSERT_EQ(l.estado, 0);
    EXPECT_EQ(l.n, 2);
    EXPECT_EQ(l.dat.Superficie, 1250.5);
    EXPECT_EQ(l.dat.NumExteriores, 2);
    ASSERT_EQ(l.parcela.size(), 10u);
    EXPECT_EQ(l.parcela[0].Poligono, 1);
    EXPECT_EQ(l.parcela[5].Poligono, 2);
    EXPECT_EQ(l.parcela[5].InicioAnillo, 1);
    // The last parcel has no zoning: reading stops there. Its label is UTF-8.
    const Lectura u = Lee(Fixture("cp40.gml"), "9872025VH5797S");
    ASSERT_EQ(u.estado, 0);
    EXPECT_EQ(u.dat.Etiqueta, "Ñandú 25");
    // 0 because no zoning follows the last parcel.
    EXPECT_EQ(u.dat.ZonaLeida, 0);
    EXPECT_EQ(u.dat.FechaVersion, DiasDesdeFecha(2015, 7, 21));
    // A short filter is padded with blanks.
    EXPECT_EQ(Lee(Fixture("cp40.gml"), "9872024VH5797").estado, 4);
}

// In the CP 3.0 file, Esquema40 is 0 and the lines end in CR LF. The first parcel counts as local
// in both its id and its namespace (-1), while the second has EsLocal 0.
TEST(LectorGMLParcela, Archivo30ConFinesCRLF) {
    const Lectura l = Lee(Fixture("cp30.gml"));
    EXPECT_EQ(l.estado, 4);
    ASSERT_EQ(l.n, 2);
    EXPECT_EQ(l.refs[0], "000100200VK47E");
    EXPECT_EQ(l.refs[1], "28079A01900034");
    EXPECT_EQ(l.dat.Esquema40, 0);
    const Lectura local = Lee(Fixture("cp30.gml"), "000100200VK47E");
    ASSERT_EQ(local.estado, 0);
    EXPECT_EQ(local.dat.EsLocal, -1);
    EXPECT_EQ(local.dat.EsLocalNS, -1);
    // Known only by its gml:id.
    const Lectura sdgc = Lee(Fixture("cp30.gml"), "28079A01900034");
    ASSERT_EQ(sdgc.estado, 0);
    EXPECT_EQ(sdgc.dat.EsLocal, 0);
    // A decimal area is kept exactly, 77.25 m2.
    EXPECT_EQ(sdgc.dat.Superficie, 77.25);
}

// ---- Small files ----

const std::string Cabecera40 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
    "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" "
    "xsi:schemaLocation=\"http://inspire.ec.europa.eu/schemas/cp/4.0 "
    "http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd\">\n";
const std::string Fin = "</gml:FeatureCollection>\n";

// Wraps a parcel whose gml:id is "ES.SDGC.CP." + ref. The reference read is the part after that
// prefix, padded to 14 characters.
std::string Parcela(const std::string& ref, const std::string& cuerpo = "") {
    return "<gml:featureMember>\n<cp:CadastralParcel gml:id=\"ES.SDGC.CP." + ref + "\">\n" + cuerpo +
           "</cp:CadastralParcel>\n</gml:featureMember>\n";
}

// Puts the given surfaces in one MultiSurface inside cp:geometry; Superficie below gives a surface
// with one exterior ring.
std::string Geometria(const std::string& superficies) {
    return "<cp:geometry>\n<gml:MultiSurface gml:id=\"M\">\n" + superficies + "</gml:MultiSurface>\n</cp:geometry>\n";
}

std::string Superficie(const std::string& id, const std::string& poslist) {
    return "<gml:Surface gml:id=\"" + id + "\">\n<gml:exterior>\n" + poslist + "\n</gml:exterior>\n</gml:Surface>\n";
}

// Stores the text as the in-memory file /p.gml for the length of this call and reads it.
Lectura LeeTexto(const std::string& texto, const std::string& filtro = Ninguna) {
    ArchivosDePrueba fs;
    fs->Archivo("/p.gml", texto);
    return Lee("/p.gml", filtro);
}

// Checks each status. 1 means no readable XML start, 2 means the file is no cadastral-parcel GML,
// 4 means the filter found nothing, and 3 means a parcel was cut off or one of its values failed.
TEST(LectorGMLParcela, Estados) {
    SistemaDePrueba s;
    struct Caso {
        const char* nombre;
        std::string texto;
        std::int16_t estado;
    };
    const std::string area = "<cp:areaValue uom=\"m2\">12.5</cp:areaValue>\n";
    // Each bad-value case keeps the file otherwise well formed: hectares for m2, a decimal comma,
    // month 13, 30 February, a zoning link with letters where digits go, and a namespace other
    // than "ES.SDGC.CP". Each gives 3, except that 2 outranks 3 in a file without the schema.
    const std::vector<Caso> casos = {
        {"vacío", "", 1},
        {"sin declaración", Cabecera40.substr(Cabecera40.find('\n') + 1) + Parcela("A") + Fin, 1},
        {"sin esquema", "<?xml version=\"1.0\"?>\n<gml:FeatureCollection>\n" + Parcela("A") + Fin, 2},
        {"edificios", "<?xml version=\"1.0\"?>\n<FeatureCollection x=\"buildingextended2d.xsd\">\n" + Fin, 2},
        {"sin parcelas", Cabecera40 + Fin, 4},
        {"leído", Cabecera40 + Parcela("A", area) + Fin, 4},
        {"sin fin de parcela", Cabecera40 + "<gml:featureMember>\n<cp:CadastralParcel gml:id=\"X\">\n" + area, 3},
        {"unidad", Cabecera40 + Parcela("A", "<cp:areaValue uom=\"ha\">12</cp:areaValue>\n") + Fin, 3},
        {"superficie", Cabecera40 + Parcela("A", "<cp:areaValue uom=\"m2\">12,5</cp:areaValue>\n") + Fin, 3},
        {"fecha", Cabecera40 + Parcela("A", "<cp:beginLifespanVersion>2012-13-01T00:00:00</cp:beginLifespanVersion>\n") + Fin, 3},
        {"validez", Cabecera40 + Parcela("A", "<cp:validFrom>2012-02-30</cp:validFrom>\n") + Fin, 3},
        {"enlace", Cabecera40 + Parcela("A", "<cp:zoning xlink:href=\"#ES.Z.xx900A\"></cp:zoning>\n") + Fin, 3},
        {"espacio", Cabecera40 + Parcela("A", "<cp:inspireId>\n<base:namespace>ES.OTRO</base:namespace>\n</cp:inspireId>\n") + Fin, 3},
        // A failed parcel in a file that is no cadastral-parcel GML gives 2.
        {"fallo sin esquema", "<?xml version=\"1.0\"?>\n<gml:FeatureCollection>\n" +
                                  Parcela("A", "<cp:areaValue uom=\"ha\">1</cp:areaValue>\n") + Fin, 2},
        {"binario", std::string("\x00\x01\xff\xfe<\r\n\x80", 8), 1},
        // A geometry's end without its start: no points to hand over.
        {"fin sin inicio", Cabecera40 + Parcela("A", "<cp:geometry>\n</gml:MultiSurface>\n</cp:geometry>\n") + Fin, 3},
    };
    // Every case is read with the no-match filter, so a good file gives 4, not 0.
    for (const Caso& c : casos) EXPECT_EQ(LeeTexto(c.texto).estado, c.estado) << c.nombre;
    // Outside the file system: a missing file, a folder.
    ArchivosDePrueba fs;
    // A folder gives 3, the same as a missing path.
    fs->Carpeta("/carpeta");
    EXPECT_EQ(Lee("/falta.gml").estado, 3);
    EXPECT_EQ(Lee("/carpeta").estado, 3);
}

// Builds UTF-16 text: a byte-order mark, then every character followed by a zero byte. It gives 1,
// the same as binary input.
TEST(LectorGMLParcela, UTF16NoEsGML) {
    std::string texto = "\xff\xfe";
    for (char c : Cabecera40 + Parcela("A") + Fin) {
        texto += c;
        texto += '\0';
    }
    EXPECT_EQ(LeeTexto(texto).estado, 1);
}

// Checks where the version date comes from. A beginLifespanVersion with a time gives its date, and
// one without a time gives today. A later validFrom replaces it, with or without a Z or offset. A
// nil validFrom gives today.
TEST(LectorGMLParcela, Fechas) {
    SistemaDePrueba s;
    s->fechaHora = 46368.5;
    // hoy is the whole-day part of the clock set above; the half day is dropped.
    const double hoy = 46368;
    struct Caso {
        std::string lineas;
        double fecha;
    };
    const std::vector<Caso> casos = {
        {"<cp:beginLifespanVersion>2012-01-01T10:00:00</cp:beginLifespanVersion>\n", DiasDesdeFecha(2012, 1, 1)},
        // Without a time part the version is today's.
        {"<cp:beginLifespanVersion>2012-01-01</cp:beginLifespanVersion>\n", hoy},
        {"<cp:beginLifespanVersion>2012-01-01</cp:beginLifespanVersion>\n<cp:validFrom>2020-02-29</cp:validFrom>\n",
         DiasDesdeFecha(2020, 2, 29)},
        {"<cp:validFrom>2019-03-04T00:00:00Z</cp:validFrom>\n", DiasDesdeFecha(2019, 3, 4)},
        {"<cp:validFrom>2019-03-04+01:00</cp:validFrom>\n", DiasDesdeFecha(2019, 3, 4)},
        {"<cp:validFrom xsi:nil=\"true\"></cp:validFrom>\n", hoy},
    };
    for (const Caso& c : casos) {
        const Lectura l = LeeTexto(Cabecera40 + Parcela("A", c.lineas) + Fin, "A");
        ASSERT_EQ(l.estado, 0) << c.lineas;
        EXPECT_EQ(l.dat.FechaVersion, c.fecha) << c.lineas;
    }
}

// Checks how the reference is found. It is the gml:id after "ES.SDGC.CP.", "ES.LOCAL.CP." or
// "ES.LOCAL.", with the two local prefixes setting EsLocal to -1; with any other id it is the
// whole id. It is padded or cut to 14 characters. A localId replaces it, and a non-empty
// nationalCadastralReference replaces both.
TEST(LectorGMLParcela, ReferenciasYPrefijos) {
    struct Caso {
        std::string id, cuerpo, referencia;
        std::int16_t local;
    };
    const std::vector<Caso> casos = {
        {"ES.SDGC.CP.9872023VH5797S", "", "9872023VH5797S", 0},
        {"ES.LOCAL.CP.X1", "", "X1            ", -1},
        {"ES.LOCAL.Y2", "", "Y2            ", -1},
        {"OTRO", "", "OTRO          ", 0},
        {"ES.SDGC.CP.123456789012345678", "", "12345678901234", 0},
        {"ES.SDGC.CP.A", "<cp:inspireId>\n<base:localId>LOCAL</base:localId>\n</cp:inspireId>\n", "LOCAL         ", 0},
        {"ES.SDGC.CP.A",
         "<cp:inspireId>\n<base:localId>LOCAL</base:localId>\n</cp:inspireId>\n"
         "<cp:nationalCadastralReference>NACIONAL</cp:nationalCadastralReference>\n",
         "NACIONAL      ", 0},
        {"ES.SDGC.CP.A", "<cp:nationalCadastralReference></cp:nationalCadastralReference>\n", "A             ", 0},
    };
    for (const Caso& c : casos) {
        // The wrapper is a bare "<member>" and not gml:featureMember, yet the parcel is still
        // read.
        const std::string texto = Cabecera40 + "<member>\n<cp:CadastralParcel gml:id=\"" + c.id + "\">\n" + c.cuerpo +
                                  "</cp:CadastralParcel>\n</member>\n" + Fin;
        const Lectura l = LeeTexto(texto, "");
        ASSERT_EQ(l.estado, 0) << c.id;
        EXPECT_EQ(l.dat.Referencia, c.referencia) << c.id;
        EXPECT_EQ(l.dat.EsLocal, c.local) << c.id;
        // The first reference listed is the same as dat.Referencia.
        EXPECT_EQ(l.refs[0], c.referencia) << c.id;
    }
}

// Checks how rings become polygon numbers across surfaces, MultiSurface elements and posLists.
TEST(LectorGMLParcela, Geometrias) {
    const std::string anillo = "<gml:posList count=\"3\">1 2 3 4 5 6</gml:posList>";
    struct Caso {
        const char* nombre;
        std::string geometria;
        std::vector<std::int32_t> poligonos;
    };
    const std::vector<Caso> casos = {
        // ".1" numbers the surface; ".12" counts on from the previous one.
        {"numeradas", Geometria(Superficie("S.1", anillo) + Superficie("S.12", anillo)), {1, 1, 1, 2, 2, 2}},
        {"sin número", Geometria(Superficie("S", anillo) + Superficie("T", anillo)), {1, 1, 1, 2, 2, 2}},
        // Two MultiSurface elements: the last one's points only.
        {"dos", Geometria(Superficie("S.1", anillo)) + Geometria(Superficie("S.5", anillo)), {5, 5, 5}},
        // Fewer than 32 characters without a count: no ring.
        {"sin cuenta", Geometria(Superficie("S.1", "<gml:posList>1 2 3 4 5 6 7 8 9 10 11 12</gml:posList>")), {}},
        {"con 32", Geometria(Superficie("S.1", "<gml:posList>10 20 30 40 50 60 70 80 90 10 11 12</gml:posList>")),
         {1, 1, 1, 1, 1, 1}},
        // A MultiSurface with no ring gives no point.
        {"vacía", Geometria(""), {}},
    };
    for (const Caso& c : casos) {
        const Lectura l = LeeTexto(Cabecera40 + Parcela("A", c.geometria) + Fin, "A");
        ASSERT_EQ(l.estado, 0) << c.nombre;
        std::vector<std::int32_t> p;
        for (const PuntoGML& x : l.parcela) p.push_back(x.Poligono);
        EXPECT_EQ(p, c.poligonos) << c.nombre;
        // NumPuntos matches the points handed over, and is 0 when no ring was read.
        EXPECT_EQ(l.dat.NumPuntos, static_cast<std::int32_t>(c.poligonos.size())) << c.nombre;
    }
}

TEST(LectorGMLParcela, Zonas) {
    // The link's "#Z.28079A" leads to the zoning whose gml:id is "Z.28079A".
    const std::string enlace = "<cp:zoning xlink:href=\"#Z.28079A\"></cp:zoning>\n";
    const auto zona = [](const std::string& id, const std::string& cuerpo) {
        return "<gml:featureMember>\n<cp:CadastralZoning gml:id=\"" + id + "\">\n" + cuerpo +
               "</cp:CadastralZoning>\n</gml:featureMember>\n";
    };
    // The scale is only parsed as part of a zoning that is read. In the first case it sits in
    // another zoning and does no harm. In the second it fails the linked one.
    const std::string escala = "<cp:originalMapScaleDenominator>50000</cp:originalMapScaleDenominator>\n";
    // Another zoning is skipped; the linked one is read.
    Lectura l = LeeTexto(Cabecera40 + Parcela("A", enlace) + zona("Z.OTRA", escala) +
                             zona("Z.28079A", "<cp:label>ZZ</cp:label>\n") + Fin,
                         "A");
    ASSERT_EQ(l.estado, 0);
    EXPECT_EQ(l.dat.ZonaLeida, -1);
    EXPECT_EQ(l.dat.ZonaEtiqueta, "ZZ");
    // 28 and 79 come from "28079" in the zoning's code: the three municipal digits become a
    // number.
    EXPECT_EQ(l.dat.Delegacion, 28);
    EXPECT_EQ(l.dat.Municipio, 79);
    // A scale beyond the field fails the zoning.
    l = LeeTexto(Cabecera40 + Parcela("A", enlace) + zona("Z.28079A", escala) + Fin, "A");
    EXPECT_EQ(l.estado, 3);
    EXPECT_EQ(l.dat.ZonaLeida, 0);
    // The level without its code space; the zone's own code.
    l = LeeTexto(Cabecera40 + Parcela("A", enlace) +
                     zona("Z.28079A",
                          "<cp:level codeSpace=\"http://inspire.ec.europa.eu/codelist/"
                          "CadastralZoningLevelValue\">3_polygon</cp:level>\n"
                          "<cp:inspireId>\n<base:localId>41001B019</base:localId>\n</cp:inspireId>\n") +
                     Fin,
                 "A");
    ASSERT_EQ(l.estado, 0);
    EXPECT_EQ(l.dat.ZonaNivel, "3_polygon");
    EXPECT_EQ(l.dat.Delegacion, 41);
    // The localId "41001B019" gives the code, with 41, 1 and "B" in place of the link's 28079A;
    // "001" loses its leading zeros.
    EXPECT_EQ(l.dat.Municipio, 1);
    EXPECT_EQ(l.dat.LetraZona, "B");
    // A zoning before its parcel is not read.
    l = LeeTexto(Cabecera40 + zona("Z.28079A", "") + Parcela("A", enlace) + Fin, "A");
    EXPECT_EQ(l.estado, 0);
    // The parcel itself still reads with status 0, though the zoning before it is never used.
    EXPECT_EQ(l.dat.ZonaLeida, 0);
}

// Esquema40 is 0 for the CP 3.0 namespace and -1 for 4.0 when that namespace is on the
// collection's first tag line.
TEST(LectorGMLParcela, VersionDelEsquema) {
    const std::string v30 =
        "<?xml version=\"1.0\"?>\n<gml:FeatureCollection xmlns:cp=\"http://inspire.jrc.ec.europa.eu/schemas/cp/3.0\" "
        "xsi:schemaLocation=\"x CadastralParcels.xsd\">\n";
    EXPECT_EQ(LeeTexto(v30 + Parcela("A") + Fin, "A").dat.Esquema40, 0);
    EXPECT_EQ(LeeTexto(Cabecera40 + Parcela("A") + Fin, "A").dat.Esquema40, -1);
    // The namespaces on a later line of the start tag leave it false.
    const std::string partida = "<?xml version=\"1.0\"?>\n<gml:FeatureCollection\n"
                                "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" x=\"CadastralParcels.xsd\">\n";
    const Lectura l = LeeTexto(partida + Parcela("A") + Fin, "A");
    EXPECT_EQ(l.estado, 0);
    EXPECT_EQ(l.dat.Esquema40, 0);
}

// With 300 parcels, refs grows past its starting size, keeps file order and pads each entry to 14.
// Its size stays above n.
TEST(LectorGMLParcela, LaListaDeReferenciasCrece) {
    std::string texto = Cabecera40;
    for (int i = 0; i < 300; ++i) texto += Parcela("R" + std::to_string(i));
    texto += Fin;
    const Lectura l = LeeTexto(texto);
    EXPECT_EQ(l.estado, 4);
    ASSERT_EQ(l.n, 300);
    ASSERT_GT(l.refs.size(), 300u);
    for (int i = 0; i < 300; ++i) {
        std::string r = "R" + std::to_string(i);
        r.resize(14, ' ');
        EXPECT_EQ(l.refs[i], r);
    }
}

TEST(LectorGMLParcela, LineasYValoresLargos) {
    // A label of 40 000 characters and a line of 40 000 characters with a
    // comment are read: no 16-bit limit.
    const std::string largo(40000, 'x');
    // The label and the line after the comment are each 40 000 characters long; the label comes
    // back whole.
    const Lectura l = LeeTexto(Cabecera40 +
                                   Parcela("A", "<cp:label>" + largo + "</cp:label>\n<!--c-->" + largo + "\n") + Fin,
                               "A");
    ASSERT_EQ(l.estado, 0);
    EXPECT_EQ(l.dat.Etiqueta, largo);
}

// A file system whose GML file gives its first megabyte and then fails the
// way `falla` says: the second piece is read inside a parcel.
class ArchivosQueFallan : public ArchivosMemoria {
public:
    // Decides what any read past offset 0 does: return false for a failed read, or throw.
    std::function<bool()> falla;
    std::unique_ptr<LecturaArchivo> AbreLectura(const std::string& ruta) const override {
        struct L : LecturaArchivo {
            std::string datos;
            const std::function<bool()>& falla;
            // L keeps falla by reference, so the file system must outlive every reading opened
            // from it.
            L(std::string d, const std::function<bool()>& f) : LecturaArchivo(d.size()), datos(std::move(d)), falla(f) {}
            bool LeeEn(std::uint64_t posicion, void* destino, std::size_t n) override {
                // Only the read at offset 0 gives real bytes; every later piece is left to falla.
                if (posicion > 0) return falla();
                std::memcpy(destino, datos.data() + posicion, n);
                return true;
            }
        };
        return std::make_unique<L>(Contenido(ruta), falla);
    }
};

// Both readers turn a failed read into status 3, while a logic_error or bad_alloc thrown by the
// read passes out of both.
TEST(LectorGMLParcela, SoloLaEntradaMalaEsUnEstado) {
    // What bad input raises (here a read that fails) ends the parcel as
    // incomplete; any other error is no input's fault and reaches the caller.
    SistemaDePrueba s;
    std::string dentro;
    while (dentro.size() < (std::size_t{1} << 20)) dentro += "<cp:label>23</cp:label>\n";
    const std::string texto = Cabecera40 + Parcela("A", dentro + dentro) + Fin;
    struct Caso {
        const char* nombre;
        std::function<bool()> falla;
        const char* lanzado;  // nullptr: the readers give status 3
    };
    const Caso casos[] = {
        {"lectura fallida", [] { return false; }, nullptr},
        {"error de lógica", []() -> bool { throw std::logic_error("índice"); }, "logic"},
        {"sin memoria", []() -> bool { throw std::bad_alloc(); }, "bad_alloc"},
    };
    for (const Caso& c : casos) {
        ArchivosQueFallan a;
        a.falla = c.falla;
        a.Archivo("/p.gml", texto);
        // The previous file system is put back right after both reads and before any check, so
        // later cases and tests use it again.
        Archivos* antes = &archivos();
        InstalaArchivos(&a);
        Lectura l;
        std::vector<PuntoGML> puntos;
        std::int32_t n = 0;
        // Maps each thrown type to a name; when nothing is thrown, the status goes into l.estado.
        const auto lee = [&](auto&& f) -> std::string {
            try {
                l.estado = f();
                return "";
            } catch (const std::logic_error&) {
                return "logic";
            } catch (const std::bad_alloc&) {
                return "bad_alloc";
            }
        };
        const std::string parcela = lee([&] { return LeeGMLParcela("/p.gml", l.dat, l.parcela, l.zona, Ninguna, l.n, l.refs); });
        // Kept because the buildings read below overwrites l.estado.
        const std::int16_t estadoParcela = l.estado;
        const std::string edificios = lee([&] { return LeeGMLEdificios("/p.gml", n, puntos); });
        InstalaArchivos(antes);
        EXPECT_EQ(parcela, c.lanzado ? c.lanzado : "") << c.nombre;
        EXPECT_EQ(edificios, c.lanzado ? c.lanzado : "") << c.nombre;
        if (!c.lanzado) {
            // l.estado now holds the buildings reader's status, and both readers give 3 for the
            // failed read.
            EXPECT_EQ(estadoParcela, 3) << c.nombre;
            EXPECT_EQ(l.estado, 3) << c.nombre;
        }
    }
}

}  // namespace
