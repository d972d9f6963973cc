// Table growth, the extent and the dumps of the graphic document.
#include <array>
#include <bit>
#include <limits>
#include <random>

#include "tests/support/DocumentoPrueba.h"

using namespace prueba_documento;
using A = AccesoDocumento;

// Each table is emptied, then filled to its last slot so that every further TomaEntrada has to
// grow it. The expected capacities show the rule. The first, third and fourth tables double (62 to
// 124 to 248), while the second adds a fixed 10 (19 to 29 to 39).
TEST(ClDatTablas, CrecimientoPorTabla) {
    struct Caso {
        const char* nombre;
        TablaDoc<int> tabla;
        std::vector<std::int32_t> capacidades;  // capacity counter after each growth
    };
    std::vector<Caso> casos;
    casos.push_back({"elementos", TablaDoc<int>(62, -1, 19660, true), {124, 248, 496}});
    casos.push_back({"códigos", TablaDoc<int>(19, -1, 10, false), {29, 39, 49}});
    casos.push_back({"puntos 3D", TablaDoc<int>(510, -1, 87380, true), {1020, 2040, 4080}});
    casos.push_back({"rótulos", TablaDoc<int>(62, 31, 8192, true), {124, 248}});
    for (auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        TablaDoc<int>& t = c.tabla;
        t.Vacia();
        const std::int32_t cap0 = t.Capacidad;
        // Datos always holds two slots beyond the capacity, so a table of capacity 62 has 64
        // entries.
        EXPECT_EQ(t.Datos.size(), static_cast<std::size_t>(cap0 + 2));
        const std::int32_t primero = t.TomaEntrada();
        // Vacia puts Ultimo back to UltimoInicial. The labels table, which starts at 31, therefore
        // hands out slot 32 first, and the other tables hand out slot 0.
        EXPECT_EQ(primero, t.UltimoInicial + 1);
        t.Datos[static_cast<std::size_t>(primero)] = 42;
        while (t.Ultimo < cap0 - 1) t.TomaEntrada();
        EXPECT_EQ(t.Capacidad, cap0);
        for (std::int32_t esperado : c.capacidades) {
            // This call is the first one past the capacity and must grow the table exactly once.
            const std::int32_t i = t.TomaEntrada();
            EXPECT_EQ(t.Capacidad, esperado);
            EXPECT_EQ(t.Datos.size(), static_cast<std::size_t>(esperado + 2));
            EXPECT_TRUE(t.Valido(i));
            while (t.Ultimo < t.Capacidad - 1) t.TomaEntrada();
        }
        // The value written before all the growths must survive them.
        EXPECT_EQ(t.Datos[static_cast<std::size_t>(primero)], 42);
    }
}

// Growth doubles the capacity but never adds more than the third constructor argument.
TEST(ClDatTablas, CrecimientoLimitadoYDesbordamiento) {
    TablaDoc<char> t(62, -1, 19660, true);
    t.Vacia();
    t.Capacidad = 100000;
    t.Ultimo = 99999;
    t.Datos.resize(100002);
    t.TomaEntrada();
    // Doubling 100000 would give 200000, but only 19660 slots are added: 100000 + 19660 = 119660.
    EXPECT_EQ(t.Capacidad, 119660);

    TablaDoc<char> u(10, -1, 10, false);
    // Stepping by 10 from 2147483640 would need 2147483650, which is past the int32 limit.
    // TomaEntrada must raise the overflow error instead and leave the capacity and the last index
    // untouched.
    u.Capacidad = 2147483640;
    u.Ultimo = 2147483639;
    EXPECT_EQ(ErrorDe(NumeroDesbordamiento - BaseError, [&] { u.TomaEntrada(); }), "Desbordamiento");
    EXPECT_EQ(u.Capacidad, 2147483640);
    EXPECT_EQ(u.Ultimo, 2147483639);
}

// Inicio on a new file gives each table its starting room; the same numbers reappear in the codes
// dump below.
TEST(ClDatTablas, DocumentoNuevoTieneLaRoomInicial) {
    CarpetaPrueba c;
    clDat doc;
    DatINI d = Apertura(c / "a.slv");
    doc.Inicio(d, nullptr, "");
    EXPECT_EQ(A::Elementos(doc).Capacidad, 62);
    // Slots 0 to 31 of the labels table start out taken, which is why text indices below 32 are
    // not counted as labels in the extent.
    EXPECT_EQ(A::Rotulos(doc).Ultimo, 31);
    // 256 slots are the capacity of 254 plus the two extra slots.
    EXPECT_EQ(A::Numeros(doc).Datos.size(), 256u);
    EXPECT_EQ(A::Acciones(doc).Capacidad, 510);
    // AmpliaErroresSuperficie takes one entry, and IniciaErroresSuperficie empties the table back
    // to -1.
    doc.AmpliaErroresSuperficie();
    EXPECT_EQ(A::Errores(doc).Ultimo, 0);
    doc.IniciaErroresSuperficie();
    EXPECT_EQ(A::Errores(doc).Ultimo, -1);
    A::Rotulos(doc).Datos[40] = "ñandú";
    A::Rotulos(doc).Datos[41] = "";
    // Only the five-letter text adds to the total; the empty one adds nothing.
    EXPECT_EQ(A::TotalCaracteres(A::Rotulos(doc)), 5);
}

namespace {

// Document with one used code per type, each linked to its code.
struct ConCodigos {
    CarpetaPrueba carpeta;
    clDat doc;
    ConCodigos() {
        DatINI d = Apertura(carpeta / "a.slv");
        doc.Inicio(d, nullptr, "");
        // Codes and used codes both start empty, so the i-th type here gets code i and used code
        // i. Used code 0 is type 101, 1 is 111, 2 is 201, 3 is 203, 4 is 301 and 5 is 311; the
        // tests below pick elements by these numbers.
        const std::int16_t tipos[] = {101, 111, 201, 203, 301, 311};
        for (std::int16_t t : tipos) {
            const std::int32_t i = A::Codigos(doc).TomaEntrada();
            A::Codigos(doc).Datos[static_cast<std::size_t>(i)].Tipo = t;
            const std::int32_t u = A::CodigosUsados(doc).TomaEntrada();
            A::CodigosUsados(doc).Datos[static_cast<std::size_t>(u)] = RegCodigoUsado{t, i, "C"};
        }
    }
    // Appends an element of used code u.
    RegElemento& Elemento(std::int16_t u) {
        // The reference returned points into Datos and, like any vector element reference, stays
        // valid only until the table grows.
        const std::int32_t i = A::Elementos(doc).TomaEntrada();
        RegElemento& r = A::Elementos(doc).Datos[static_cast<std::size_t>(i)];
        r.CodigoUsado = u;
        return r;
    }
};

}  // namespace

// AmpliaExtension counts each point it takes into NumElementos. When that count is 0, the point
// replaces the extent instead of widening it, so whatever the header held before is dropped.
TEST(ClDatExtension, AmpliaYRecalcula) {
    ConCodigos c;
    clDat& doc = c.doc;
    A::Cabecera(doc).NumElementos = 0;
    doc.AmpliaExtension(5, 6, 7);
    EXPECT_EQ(doc.XMin(), 5);
    EXPECT_EQ(doc.YMax(), 6);
    // The second point widens the extent: XMin falls to 1, YMax rises to 9 and ZMin falls to 0.
    doc.AmpliaExtension(1, 9, 0);
    EXPECT_EQ(doc.XMin(), 1);
    EXPECT_EQ(doc.YMax(), 9);
    EXPECT_EQ(A::Cabecera(doc).ZMin, 0);
    EXPECT_EQ(A::Cabecera(doc).NumElementos, 2);

    // A dimension with X0 100, Largo1 2500 and Largo3 -500 spans 97.5 to 100.5.
    RegElemento& cota = c.Elemento(5);
    cota.X0 = 100;
    cota.Y0 = 50;
    cota.Largo1 = 2500;
    cota.Largo3 = -500;
    // NumeroElementos recounts the elements and rebuilds the extent from them, so the two
    // hand-added points no longer count and XMin becomes 97.5 rather than 1. The dimension (used
    // code 5, type 311) takes its corners at X0 minus Largo1 and minus Largo3, both in
    // thousandths.
    EXPECT_EQ(doc.NumeroElementos(), 1);
    EXPECT_EQ(doc.XMin(), 97.5);
    EXPECT_EQ(doc.XMax(), 100.5);

    // A label whose text index is below 32 is neither counted nor taken in.
    A::Elementos(doc).Vacia();
    RegElemento& rotulo = c.Elemento(4);
    rotulo.Indice = 31;
    rotulo.X0 = 1000;
    EXPECT_EQ(doc.NumeroElementos(), 0);
    EXPECT_EQ(doc.XMax(), 100.5);

    // A line widens with its far corner; a dead record or a broken link does not count.
    RegElemento& linea = c.Elemento(2);
    linea.X0 = 10;
    linea.Y0 = 20;
    linea.Simple1 = 3;
    linea.Simple2 = 4;
    // NingunoCorto marks a deleted record, and used code 40 lies past the used-codes table.
    c.Elemento(NingunoCorto).X0 = 1e9;
    c.Elemento(40).X0 = 1e9;
    A::Codigos(doc).Datos[1].Tipo = 0;  // the image code was deleted
    c.Elemento(1).X0 = 1e9;
    // Only the line counts, so the extent is made of its two corners alone.
    EXPECT_EQ(doc.NumeroElementos(), 1);
    EXPECT_EQ(doc.XMin(), 10);
    EXPECT_EQ(doc.XMax(), 13);
    EXPECT_EQ(doc.YMax(), 24);
}

// The recount widens the extent point by point as AmpliaExtension does, in
// the table's order: the same bits (not-a-number heights and corners too),
// whatever extent the header held before and whatever kind of record the
// walk begins on.
TEST(ClDatExtension, RecuentoIgualAlAmpliarPuntoAPunto) {
    // These are all the types the extent walk tells apart; used code u gets type tipos[u].
    const std::int16_t tipos[] = {101, 102, 111, 201, 202, 203, 301, 302, 303, 311, 401};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (unsigned semilla : {3u, 11u, 404u, 5150u, 77777u}) {
        SCOPED_TRACE("semilla " + std::to_string(semilla));
        std::mt19937 azar(semilla);
        auto entero = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
        // One value in 16 is NaN, and the rest are quarters between -125 and 125.
        auto valor = [&] { return entero(0, 15) == 0 ? nan : entero(-500, 500) * 0.25; };
        CarpetaPrueba carpeta;
        clDat doc;
        DatINI d = Apertura(carpeta / "a.slv");
        doc.Inicio(d, nullptr, "");
        for (std::int16_t t : tipos) {
            const std::int32_t i = A::Codigos(doc).TomaEntrada();
            A::Codigos(doc).Datos[static_cast<std::size_t>(i)].Tipo = t;
            const std::int32_t u = A::CodigosUsados(doc).TomaEntrada();
            A::CodigosUsados(doc).Datos[static_cast<std::size_t>(u)] = RegCodigoUsado{t, i, "C"};
        }
        // One used code whose link is broken.
        const std::int32_t roto = A::CodigosUsados(doc).TomaEntrada();
        A::CodigosUsados(doc).Datos[static_cast<std::size_t>(roto)] = RegCodigoUsado{201, 0, "X"};
        // Forty more label slots put Ultimo at 71, so indices drawn from 25 to 75 fall below 32,
        // inside the range, or past Ultimo.
        for (int i = 0; i < 40; ++i) A::Rotulos(doc).TomaEntrada();
        for (int i = 0; i < 400; ++i) {
            const std::int32_t k = A::Elementos(doc).TomaEntrada();
            RegElemento& r = A::Elementos(doc).Datos[static_cast<std::size_t>(k)];
            // The range yields -1 for deleted records, 11 for the broken link and 12 for a used
            // code past the table.
            r.CodigoUsado = static_cast<std::int16_t>(entero(-1, roto + 1));
            r.X0 = valor(), r.Y0 = valor();
            r.Simple1 = static_cast<float>(valor()), r.Simple2 = static_cast<float>(valor());
            r.Simple3 = static_cast<float>(valor());
            r.Indice = entero(25, A::Rotulos(doc).Ultimo + 4);
            r.Largo1 = entero(-9000, 9000), r.Largo2 = entero(-9000, 9000);
            r.Largo3 = entero(-9000, 9000), r.Largo4 = entero(-9000, 9000);
        }
        CabeceraGraf& c = A::Cabecera(doc);
        // The header's extent before, mostly far outside the records' own.
        auto lejos = [&] { return entero(0, 7) == 0 ? valor() : entero(-9000, 9000) * 1.0; };
        const double antes[] = {lejos(), lejos(), lejos(), lejos(), lejos(), lejos()};
        // With NumElementos at 0 the first point taken replaces the extent, but heights read from
        // the header before that first point (ZMin, ZMax) still carry these stale values.
        auto ponAntes = [&] {
            c.XMin = antes[0], c.YMin = antes[1], c.ZMin = antes[2];
            c.XMax = antes[3], c.YMax = antes[4], c.ZMax = antes[5];
            c.NumElementos = 0;
        };

        // Point by point through AmpliaExtension.
        ponAntes();
        std::int32_t cuenta = 0;
        // This loop is the reference the recount must match: per type, which points it takes, with
        // which heights, and in table order.
        for (std::int32_t i = 0; i <= A::Elementos(doc).Ultimo; ++i) {
            const RegElemento& r = A::Elementos(doc).Datos[static_cast<std::size_t>(i)];
            if (r.CodigoUsado < 0 || r.CodigoUsado >= roto) continue;
            const double s1 = r.Simple1, s2 = r.Simple2, s3 = r.Simple3;
            switch (tipos[r.CodigoUsado]) {
            // These types have a height of their own and take one point at Simple3.
            case 101: case 102: case 302: doc.AmpliaExtension(r.X0, r.Y0, s3); break;
            // Type 111 takes whatever ZMin the header holds at that moment, which is the stale one
            // when such a record comes first.
            case 111: doc.AmpliaExtension(r.X0, r.Y0, c.ZMin); break;
            // The first corner takes the current ZMin and the far corner the current ZMax. Each is
            // read after the previous call has already changed the header.
            case 201: case 401:
                doc.AmpliaExtension(r.X0, r.Y0, c.ZMin);
                doc.AmpliaExtension(r.X0 + s1, r.Y0 + s2, c.ZMax);
                break;
            case 202:
                doc.AmpliaExtension(r.X0, r.Y0, s3);
                doc.AmpliaExtension(r.X0 + s1, r.Y0 + s2, s3);
                break;
            case 203:
                doc.AmpliaExtension(r.X0, r.Y0, c.ZMin);
                doc.AmpliaExtension(r.X0 + s1, r.Y0 + s2, s3);
                break;
            case 301: case 303:
                // A label whose index lies outside 32 to Ultimo is skipped and not counted.
                if (r.Indice < 32 || r.Indice > A::Rotulos(doc).Ultimo) continue;
                doc.AmpliaExtension(r.X0, r.Y0, s3);
                break;
            case 311:
                // Dimension corners are offsets in thousandths; for example, Largo1 2500 moves X
                // by -2.5.
                doc.AmpliaExtension(r.X0 - r.Largo1 / 1000.0, r.Y0 - r.Largo2 / 1000.0, c.ZMin);
                doc.AmpliaExtension(r.X0 - r.Largo3 / 1000.0, r.Y0 - r.Largo4 / 1000.0, c.ZMax);
                break;
            }
            ++cuenta;
        }
        // AmpliaExtension counted points, but the header must hold records, so the record count
        // overwrites it.
        c.NumElementos = cuenta;
        // Comparing bit patterns lets NaN equal NaN and tells -0 apart from 0.
        auto bits = [&] {
            return std::array<std::uint64_t, 7>{
                static_cast<std::uint64_t>(c.NumElementos), std::bit_cast<std::uint64_t>(c.XMin),
                std::bit_cast<std::uint64_t>(c.YMin),       std::bit_cast<std::uint64_t>(c.ZMin),
                std::bit_cast<std::uint64_t>(c.XMax),       std::bit_cast<std::uint64_t>(c.YMax),
                std::bit_cast<std::uint64_t>(c.ZMax)};
        };
        const std::array<std::uint64_t, 7> esperado = bits();

        // The same stale header is restored, so the recount has to read it exactly as the
        // reference walk did.
        ponAntes();
        doc.RecalculaExtension();
        EXPECT_EQ(bits(), esperado);
        // This guards that the random records really exercised the walk.
        EXPECT_GT(cuenta, 100);
    }
}

TEST(ClDatExtension, QuitarSeleccionYMarcasRespetaLosMuertos) {
    ConCodigos c;
    clDat& doc = c.doc;
    // State 0xF is set on a live element (used code 0) and on a deleted one.
    c.Elemento(0).Estado = 0xF;
    c.Elemento(NingunoCorto).Estado = 0xF;
    A::Selecciona(doc, 1, 1);
    A::FijaHayMarcas(doc);
    doc.QuitaSeleccion();
    doc.QuitaMarcas();
    // QuitaSeleccion and QuitaMarcas together clear the two low bits, leaving 0xC;
    // QuitaMarcasTemporales then clears 0x4.
    EXPECT_EQ(A::Elementos(doc).Datos[0].Estado, 0xC);
    doc.QuitaMarcasTemporales();
    EXPECT_EQ(A::Elementos(doc).Datos[0].Estado, 0x8);
    // The deleted record keeps all its bits.
    EXPECT_EQ(A::Elementos(doc).Datos[1].Estado, 0xF);
    EXPECT_FALSE(doc.HaySeleccion());
    EXPECT_FALSE(doc.HayMarcas());
    EXPECT_EQ(doc.NumeroSeleccionados(), 0);
}

TEST(ClDatVolcados, VuelcaDatosYCodigos) {
    CarpetaPrueba c;
    clDat doc;
    DatINI d = Apertura(c / "a.slv");
    doc.Inicio(d, nullptr, "");
    // Each record layout's size goes on its own line, ending in CR LF, and the dump closes with a
    // blank line. Only DatINI's size comes from sizeof; the others are literal values.
    const std::string datos = doc.VuelcaDatos();
    const std::string esperado = "DatINI=" + std::to_string(sizeof(DatINI)) +
                                 "\r\ncdCODIGO=96\r\nDGDatGen=2048\r\nDGMATriz=32\r\nDGGuia=80\r\nDGPuntos3D=12\r\n"
                                 "DGPuntos2D=8\r\nDGCodUs=22\r\nDATPlot=320\r\nTPAccion=12\r\nDGCentsSpf=96\r\n"
                                 "DGErrsSpf=20\r\n\r\n";
    EXPECT_EQ(datos, esperado);

    const std::string codigos = doc.VuelcaCodigos();
    // The codes dump must begin with the data dump.
    ASSERT_EQ(codigos.rfind(datos, 0), 0u);
    const std::string resto = codigos.substr(datos.size());
    // Each block gives a table's last index and its capacity for a new document, for example
    // labels ro=31 xro=62, and numbers na=127 xna=254 to match the 256 slots.
    EXPECT_EQ(resto,
              "cd=-1\r\nxcd=19\r\nreal=0\r\n\r\n"
              "ma=12\r\nxma=30\r\n\r\n"
              "dg=-1\r\nxdg=62\r\n\r\n"
              "p2=-1\r\nxp2=510\r\n\r\n"
              "p3=-1\r\nxp3=510\r\n\r\n"
              "ro=31\r\nxro=62\r\n\r\n"
              "cu=-1\r\nxcu=44\r\n\r\n"
              "ta=-1\r\nxta=62\r\n\r\n"
              "na=127\r\nxna=254\r\n\r\n"
              "sc=-1\r\nxsc=62\r\n\r\n"
              "ca=-1\r\nxca=62\r\n\r\n"
              "ac=-1\r\nxac=510\r\n\r\n"
              "sp=-1\r\nxsp=30\r\n\r\n"
              "spt=-1\r\nxspt=254\r\n\r\n"
              "spe=-1\r\nxspe=25\r\n\r\n"
              "ln=0\r\n\r\n"
              "ct=0\r\n\r\n"
              "bq=Verdadero\r\nbqa=" + c / "a.slv" + "\r\nid=9\r\npi=/datos/imagenes/\r\nhc=Falso\r\n\r\n");
}

// ---- The count and extent asked again --------------------------------------
// Two documents take the same changes; whenever the first is asked for its
// number of elements, the second is recounted in full. Header count and
// extent must agree bit for bit at every step.

namespace {

// The first eight values, Punto to Recinto, are additions. The random steps pick them by casting 0
// to 7, so their order and count are relied on.
enum class Cambio {
    Punto, Linea, Linea2D, Linea3D, Texto, Cota, Acotacion, Recinto,
    Borra, Mueve, Deshace, Rehace, OcultaCodigo, BorraCodigo, RepiteCodigo, Reabre,
    Cuenta, CuentaDoble
};

// x, y and z place an addition or give a move's shift; the count steps leave them at 0.
struct Paso {
    Cambio cambio;
    double x = 0, y = 0, z = 0;
    std::size_t k = 0;  // which element or code
};

struct CodigoGemelo {
    const char* nombre;
    std::int16_t tipo;
};
// Position matters, since OcultaCodigo and BorraCodigo pick a code by k modulo 8; k 5, for
// example, picks COTA.
constexpr CodigoGemelo CodigosGemelos[] = {{"PUNTO", 101}, {"LINEA", 201}, {"LINEA2D", 202}, {"LINEA3D", 203},
                                           {"TEXTO", 301}, {"COTA", 302},  {"ACOTA", 311},   {"RECINTO", 401}};

// Both twins make the same codes in the same order and start undo, so the same changes give them
// the same Ids.
struct Gemelo {
    DocumentoPrueba d;
    // Ids are kept in order of addition, and deleted ones stay in the list.
    std::vector<std::int32_t> ids;

    Gemelo() {
        for (const auto& c : CodigosGemelos) d.Codigo(c.nombre, c.tipo);
        d->IniciaDeshacer();
    }

    // A refused addition leaves ids unchanged in both twins alike, so k keeps choosing the same
    // element in each.
    void Alta(cldGElto& e) {
        try {
            ids.push_back(d->AñadeElto(e));
        } catch (const ErrorSistema&) {
            // A code deleted meanwhile refuses the element in both documents.
        }
    }
    static void Nuevo(cldGElto& e, const char* codigo, std::int16_t tipo) {
        e.Codigo(codigo);
        e.Tipo(tipo);
    }
    // A line from (x, y) with its own heights z and z + 7.
    void Linea(const char* codigo, std::int16_t tipo, const Paso& p, int puntos = 2) {
        cldGElto e;
        Nuevo(e, codigo, tipo);
        e.Z0 = p.z;
        e.AñadePunto(p.x, p.y, p.z);
        e.AñadePunto(p.x + 4, p.y + 3, p.z + 7);
        // Only enclosures get the third vertex.
        if (puntos > 2) e.AñadePunto(p.x - 2, p.y + 5, p.z);
        Alta(e);
    }

    // The element with the k-th Id given, current; false when it is gone.
    bool Va(std::size_t k) { return !ids.empty() && d->IrAElto(ids[k % ids.size()]); }

    // Cuenta and CuentaDoble change nothing here; ComparaConRecuento acts on them.
    void Aplica(const Paso& p) {
        switch (p.cambio) {
        case Cambio::Punto: {
            cldGElto e;
        Nuevo(e, "PUNTO", 101);
            e.X0 = p.x, e.Y0 = p.y, e.Z0 = p.z;
            Alta(e);
            break;
        }
        case Cambio::Linea: Linea("LINEA", 201, p); break;
        case Cambio::Linea2D: Linea("LINEA2D", 202, p); break;
        case Cambio::Linea3D: Linea("LINEA3D", 203, p); break;
        case Cambio::Recinto: Linea("RECINTO", 401, p, 3); break;
        case Cambio::Texto: {
            cldGElto e;
        Nuevo(e, "TEXTO", 301);
            e.X0 = p.x, e.Y0 = p.y, e.Z0 = p.z;
            e.Rotulo("T" + std::to_string(p.k));
            e.Ancho(10);
            Alta(e);
            break;
        }
        case Cambio::Cota: {
            cldGElto e;
        Nuevo(e, "COTA", 302);
            e.X0 = p.x, e.Y0 = p.y, e.Z0 = p.z;
            e.Ancho(10);
            Alta(e);
            break;
        }
        case Cambio::Acotacion: {
            cldGElto e;
        Nuevo(e, "ACOTA", 311);
            e.X0 = p.x, e.Y0 = p.y;
            e.Rotulo("5.00");
            e.Ancho(10);
            e.AcotX1 = p.x - 3, e.AcotY1 = p.y - 1;
            e.AcotX2 = p.x + 2, e.AcotY2 = p.y - 6;
            Alta(e);
            break;
        }
        case Cambio::Borra:
            if (Va(p.k)) {
                d->PuntoDeshacer();
                try {
                    d->BorraElto();
                } catch (const ErrorSistema&) {
                    // Hidden codes refuse the deletion.
                }
            }
            break;
        case Cambio::Mueve:
            // As the program moves an element: a moved copy replaces it.
            if (Va(p.k)) {
                cldGElto e;
                e.CopiaDesde(d->LeeElto());
                std::vector<std::array<double, 3>> puntos;
                double x = 0, y = 0, z = 0;
                if (e.PrimerPunto())
                    while (e.LeePunto(x, y, z)) puntos.push_back({x + p.x, y + p.y, z});
                // The points are read out first, then cleared and written back shifted, with their
                // heights unchanged.
                e.BorraPuntos();
                for (const auto& q : puntos) e.AñadePunto(q[0], q[1], q[2]);
                e.X0 += p.x, e.Y0 += p.y;
                // The dimension anchors move with the element.
                e.AcotX1 += p.x, e.AcotY1 += p.y, e.AcotX2 += p.x, e.AcotY2 += p.y;
                d->PuntoDeshacer();
                try {
                    d->BorraElto();
                    // The copy's Id, whatever AñadeElto returns, is appended, while the old Id
                    // stays in ids.
                    Alta(e);
                } catch (const ErrorSistema&) {
                }
            }
            break;
        case Cambio::Deshace: {
            double x = 0, y = 0;
            // The coordinates Deshacer reports are ignored.
            d->Deshacer(x, y);
            break;
        }
        case Cambio::Rehace: {
            double x = 0, y = 0;
            d->Rehacer(x, y);
            break;
        }
        case Cambio::OcultaCodigo:
            if (d->BuscaCodigo(CodigosGemelos[p.k % std::size(CodigosGemelos)].nombre))
                d->FijaBanderasCodigo(static_cast<std::int16_t>(d->BanderasCodigo() ^ EnPantalla));
            break;
        case Cambio::BorraCodigo:
            if (d->BuscaCodigo(CodigosGemelos[p.k % std::size(CodigosGemelos)].nombre)) d->BorraCodigo(false);
            break;
        case Cambio::RepiteCodigo:
            for (const auto& c : CodigosGemelos)
                if (!d->BuscaCodigoNombre(c.nombre)) d.Codigo(c.nombre, c.tipo);
            break;
        case Cambio::Reabre:
            d.GuardaYReabre();
            // Undo is started again on the reopened document.
            d->IniciaDeshacer();
            break;
        case Cambio::Cuenta:
        case Cambio::CuentaDoble:
            break;
        }
    }
};

struct Extension {
    std::int32_t n;
    double xMin, yMin, zMin, xMax, yMax, zMax;
};
// The count and extent are read through DatosCabecera and also compared through the direct
// getters.
Extension DeCabecera(const clDat& doc) {
    DatINI d;
    doc.DatosCabecera(d);
    return {d.NumElementos, d.XMin, d.YMin, d.ZMin, d.XMax, d.YMax, d.ZMax};
}

// Runs the changes on both; returns how many counts were compared.
int ComparaConRecuento(const std::vector<Paso>& pasos) {
    // a is counted as the program normally counts, while b is always recalculated in full after
    // the same changes.
    Gemelo a, b;
    int cuentas = 0;
    for (std::size_t i = 0; i < pasos.size(); ++i) {
        const Paso& p = pasos[i];
        a.Aplica(p);
        b.Aplica(p);
        if (p.cambio != Cambio::Cuenta && p.cambio != Cambio::CuentaDoble) continue;
        // CuentaDoble asks a twice in a row, so a second count that depends on the header left by
        // the first must still agree.
        for (int vez = p.cambio == Cambio::CuentaDoble ? 2 : 1; vez > 0; --vez) {
            SCOPED_TRACE("paso " + std::to_string(i) + ", cuenta " + std::to_string(vez));
            const std::int32_t n = a.d->NumeroElementos();
            b.d->RecalculaExtension();
            const Extension ea = DeCabecera(*a.d), eb = DeCabecera(*b.d);
            EXPECT_EQ(n, eb.n);
            EXPECT_EQ(ea.n, eb.n);
            EXPECT_EQ(ea.xMin, eb.xMin);
            EXPECT_EQ(ea.yMin, eb.yMin);
            EXPECT_EQ(ea.xMax, eb.xMax);
            EXPECT_EQ(ea.yMax, eb.yMax);
            EXPECT_EQ(ea.zMin, eb.zMin);
            EXPECT_EQ(ea.zMax, eb.zMax);
            EXPECT_EQ(a.d->XMin(), b.d->XMin());
            EXPECT_EQ(a.d->YMax(), b.d->YMax());
            ++cuentas;
        }
    }
    return cuentas;
}

}  // namespace

TEST(ClDatExtension, CuentaRepetidaIgualAlRecuentoCompleto) {
    // Heights that only a second recount settles: the walk begins on a line
    // (no height of its own) once the point that began it is deleted, and
    // starts from the highest height in force.
    const std::vector<Paso> alturas = {
        {Cambio::Punto, 0, 0, 50},    {Cambio::Linea, 10, 10, 0},     {Cambio::Punto, 20, 5, 3},
        {Cambio::Cuenta},             {Cambio::Borra, 0, 0, 0, 2},    {Cambio::Cuenta},
        {Cambio::Deshace},            {Cambio::Borra, 0, 0, 0, 0},    {Cambio::CuentaDoble},
        {Cambio::Rehace},             {Cambio::CuentaDoble},          {Cambio::Deshace},
        {Cambio::Cuenta},             {Cambio::Cota, -5, -5, -9},     {Cambio::CuentaDoble},
        {Cambio::BorraCodigo, 0, 0, 0, 5}, {Cambio::CuentaDoble},     {Cambio::RepiteCodigo},
        {Cambio::CuentaDoble},        {Cambio::Reabre},               {Cambio::CuentaDoble},
    };
    {
        SCOPED_TRACE("alturas");
        // The three Cuenta steps and six CuentaDoble steps give 3 + 6 × 2 = 15 comparisons.
        EXPECT_EQ(ComparaConRecuento(alturas), 15);
        // The case is real: two counts in a row give two highest heights.
        Gemelo g;
        // This replays the first eight steps: points at heights 50 and 3 with a line between them,
        // the point at 3 deleted and restored, then the point at 50 deleted.
        for (std::size_t i = 0; i < 8; ++i)
            if (alturas[i].cambio == Cambio::Cuenta) g.d->NumeroElementos();
            else g.Aplica(alturas[i]);
        // The walk now begins on the line. Its first corner takes the stale ZMin 50, the far
        // corner ZMax 50 and the point 3, giving zMax 50. The next count starts from ZMin 3, so
        // everything settles at 3.
        g.d->NumeroElementos();
        EXPECT_EQ(DeCabecera(*g.d).zMax, 50);
        g.d->NumeroElementos();
        EXPECT_EQ(DeCabecera(*g.d).zMax, 3);
        EXPECT_EQ(DeCabecera(*g.d).zMin, 3);
    }

    // Seeded runs of every kind of change between counts.
    for (unsigned semilla : {1u, 7u, 2024u, 90210u}) {
        SCOPED_TRACE("semilla " + std::to_string(semilla));
        std::mt19937 azar(semilla);
        auto entero = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
        std::vector<Paso> pasos;
        pasos.push_back({Cambio::Linea, 0, 0, 0});
        for (int i = 0; i < 250; ++i) {
            Paso p;
            const int r = entero(0, 99);
            // About 35% of steps are additions, 10% deletions, 7% moves, 13% undo or redo and 25%
            // counts.
            p.cambio = r < 35   ? static_cast<Cambio>(entero(0, 7))
                       : r < 45 ? Cambio::Borra
                       : r < 52 ? Cambio::Mueve
                       : r < 60 ? Cambio::Deshace
                       : r < 65 ? Cambio::Rehace
                       : r < 69 ? Cambio::OcultaCodigo
                       : r < 71 ? Cambio::BorraCodigo
                       : r < 74 ? Cambio::RepiteCodigo
                       : r < 75 ? Cambio::Reabre
                       : r < 90 ? Cambio::Cuenta
                                : Cambio::CuentaDoble;
            p.x = entero(-100, 100);
            p.y = entero(-100, 100);
            p.z = entero(-60, 60);
            // k is reduced modulo the Ids given or the eight codes, so any value from 0 to 1000
            // picks something.
            p.k = static_cast<std::size_t>(entero(0, 1000));
            pasos.push_back(p);
        }
        ComparaConRecuento(pasos);
    }
}
