// Table growth, the extent and the dumps of the graphic document.
#include "tests/support/DocumentoPrueba.h"

using namespace prueba_documento;
using A = AccesoDocumento;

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
        EXPECT_EQ(t.Datos.size(), static_cast<std::size_t>(cap0 + 2));
        const std::int32_t primero = t.TomaEntrada();
        EXPECT_EQ(primero, t.UltimoInicial + 1);
        t.Datos[static_cast<std::size_t>(primero)] = 42;
        while (t.Ultimo < cap0 - 1) t.TomaEntrada();
        EXPECT_EQ(t.Capacidad, cap0);
        for (std::int32_t esperado : c.capacidades) {
            const std::int32_t i = t.TomaEntrada();
            EXPECT_EQ(t.Capacidad, esperado);
            EXPECT_EQ(t.Datos.size(), static_cast<std::size_t>(esperado + 2));
            EXPECT_TRUE(t.Valido(i));
            while (t.Ultimo < t.Capacidad - 1) t.TomaEntrada();
        }
        EXPECT_EQ(t.Datos[static_cast<std::size_t>(primero)], 42);
    }
}

TEST(ClDatTablas, CrecimientoLimitadoYDesbordamiento) {
    TablaDoc<char> t(62, -1, 19660, true);
    t.Vacia();
    t.Capacidad = 100000;
    t.Ultimo = 99999;
    t.Datos.resize(100002);
    t.TomaEntrada();
    EXPECT_EQ(t.Capacidad, 119660);

    TablaDoc<char> u(10, -1, 10, false);
    u.Capacidad = 2147483640;
    u.Ultimo = 2147483639;
    EXPECT_EQ(ErrorDe(NumeroDesbordamiento - BaseError, [&] { u.TomaEntrada(); }), "Desbordamiento");
    EXPECT_EQ(u.Capacidad, 2147483640);
    EXPECT_EQ(u.Ultimo, 2147483639);
}

TEST(ClDatTablas, DocumentoNuevoTieneLaRoomInicial) {
    CarpetaPrueba c;
    clDat doc;
    DatINI d = Apertura(c / "a.slv");
    doc.Inicio(d, nullptr, "");
    EXPECT_EQ(A::Elementos(doc).Capacidad, 62);
    EXPECT_EQ(A::Rotulos(doc).Ultimo, 31);
    EXPECT_EQ(A::Numeros(doc).Datos.size(), 256u);
    EXPECT_EQ(A::Acciones(doc).Capacidad, 510);
    doc.AmpliaErroresSuperficie();
    EXPECT_EQ(A::Errores(doc).Ultimo, 0);
    doc.IniciaErroresSuperficie();
    EXPECT_EQ(A::Errores(doc).Ultimo, -1);
    A::Rotulos(doc).Datos[40] = "ñandú";
    A::Rotulos(doc).Datos[41] = "";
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
        const std::int32_t i = A::Elementos(doc).TomaEntrada();
        RegElemento& r = A::Elementos(doc).Datos[static_cast<std::size_t>(i)];
        r.CodigoUsado = u;
        return r;
    }
};

}  // namespace

TEST(ClDatExtension, AmpliaYRecalcula) {
    ConCodigos c;
    clDat& doc = c.doc;
    A::Cabecera(doc).NumElementos = 0;
    doc.AmpliaExtension(5, 6, 7);
    EXPECT_EQ(doc.XMin(), 5);
    EXPECT_EQ(doc.YMax(), 6);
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
    c.Elemento(NingunoCorto).X0 = 1e9;
    c.Elemento(40).X0 = 1e9;
    A::Codigos(doc).Datos[1].Tipo = 0;  // the image code was deleted
    c.Elemento(1).X0 = 1e9;
    EXPECT_EQ(doc.NumeroElementos(), 1);
    EXPECT_EQ(doc.XMin(), 10);
    EXPECT_EQ(doc.XMax(), 13);
    EXPECT_EQ(doc.YMax(), 24);
}

TEST(ClDatExtension, QuitarSeleccionYMarcasRespetaLosMuertos) {
    ConCodigos c;
    clDat& doc = c.doc;
    c.Elemento(0).Estado = 0xF;
    c.Elemento(NingunoCorto).Estado = 0xF;
    A::Selecciona(doc, 1, 1);
    A::FijaHayMarcas(doc);
    doc.QuitaSeleccion();
    doc.QuitaMarcas();
    EXPECT_EQ(A::Elementos(doc).Datos[0].Estado, 0xC);
    doc.QuitaMarcasTemporales();
    EXPECT_EQ(A::Elementos(doc).Datos[0].Estado, 0x8);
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
    const std::string datos = doc.VuelcaDatos();
    const std::string esperado = "DatINI=" + std::to_string(sizeof(DatINI)) +
                                 "\r\ncdCODIGO=96\r\nDGDatGen=2048\r\nDGMATriz=32\r\nDGGuia=80\r\nDGPuntos3D=12\r\n"
                                 "DGPuntos2D=8\r\nDGCodUs=22\r\nDATPlot=320\r\nTPAccion=12\r\nDGCentsSpf=96\r\n"
                                 "DGErrsSpf=20\r\n\r\n";
    EXPECT_EQ(datos, esperado);

    const std::string codigos = doc.VuelcaCodigos();
    ASSERT_EQ(codigos.rfind(datos, 0), 0u);
    const std::string resto = codigos.substr(datos.size());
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
