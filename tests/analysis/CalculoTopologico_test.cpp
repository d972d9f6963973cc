#include "analysis/CalculoTopologico.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "tests/analysis/LineasPrueba.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

struct PanelGrabado : PanelCalculo {
    std::vector<std::string> texto;
    std::vector<std::string> barras;
    void PBarInicio(const std::string& t, double, double) override { barras.push_back("P " + t); }
    void TBarInicio(const std::string&, double a, double b) override {
        barras.push_back("T " + std::to_string(static_cast<int>(a)) + "-" + std::to_string(static_cast<int>(b)));
    }
    void TBarFinal() override { barras.push_back("T final"); }
    void TextAñadir(const std::string& l) override { texto.push_back(l); }
    void TextLimpiar() override { texto.clear(); }
};

// Every element of a document, described, in its order (Ids left out).
std::vector<std::string> Elementos(clDat& d) {
    std::vector<std::string> v;
    for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto()) {
        cldGElto& e = d.LeeElto();
        std::string t = lineas_prueba::Describe(e);
        v.push_back(t);
    }
    return v;
}

bool Existe(const std::string& ruta) { return archivos().Estado(ruta).Existe(); }

// The destination of that name beside the saved document.
std::string DestinoDe(DocumentoPrueba& d, clMath& geo, std::unique_ptr<clDat>& destino,
                      const std::string& nombre = "destino.slv") {
    std::string mensaje;
    bool error = false;
    const std::string ruta = d.carpeta / nombre;
    EXPECT_TRUE(CreaDestino(*d, ruta, d->TextoTitulo(), "", &geo, destino, mensaje, error)) << mensaje;
    return ruta;
}

// An origin with two lines of one code meeting end to end, a line of
// another code crossing them, a contour line, a symbol; saved.
struct Origen {
    DocumentoPrueba d;
    clMath geo;
    std::int32_t idSimbolo = 0, idCurva = 0;
    Origen() {
        d.Codigo("LINDE", 201).Codigo("CAMINO", 201).Codigo("CN", 202).Codigo("ARBOL", 101);
        d.Linea("LINDE", 201, {{0, 0}, {10, 0}});
        d.Linea("LINDE", 201, {{10, 0}, {20, 0}});
        d.Linea("CAMINO", 201, {{5, -5}, {5, 5}});
        idCurva = d.Linea3("CN", 202, {{0, 10, 100}, {20, 10, 100}}, 100);
        idSimbolo = d.Simbolo("ARBOL", 3, 3);
        d->GuardaSiModificado(true, false);
    }
    std::string Destino(std::unique_ptr<clDat>& destino, const std::string& nombre = "destino.slv") {
        return DestinoDe(d, geo, destino, nombre);
    }
};

}  // namespace

TEST(CalculoTopologico, RutaDestino) {
    CarpetaPrueba carpeta;
    ASSERT_TRUE(EscribeArchivoSeguro(carpeta / "hay.slv", std::string_view("x")));
    const std::string origen = carpeta / "Origen.slv";
    struct Caso {
        std::string ruta, mensaje;
    };
    const Caso casos[] = {
        {carpeta / "nuevo.slv", ""},
        {carpeta / "MAYUS.SLV", ""},
        {carpeta / "con.punto" + "/x.slv", ""},
        {carpeta / "hay.slv", carpeta / "hay.slv" + "  NO es un archivo NUEVO"},
        {"", "No ha especificado ningún archivo"},
        {carpeta / ".slv", "Nombre de archivo no válido"},
        {carpeta / "nuevo.txt", "Extensión del nombre de archivo no válida"},
        {carpeta / "sinextension", "Extensión del nombre de archivo no válida"},
        {carpeta / "origen.SLV", carpeta / "origen.SLV" + "  es el archivo gráfico ORIGEN"},
    };
    for (const Caso& c : casos) EXPECT_EQ(CompruebaRutaDestino(c.ruta, origen), c.mensaje) << c.ruta;
    // The existence test comes first: the origin itself is "not new".
    ASSERT_TRUE(EscribeArchivoSeguro(origen, std::string_view("x")));
    EXPECT_EQ(CompruebaRutaDestino(origen, origen), origen + "  NO es un archivo NUEVO");
}

TEST(CalculoTopologico, DestinoQueNoSePuedeHacer) {
    Origen o;
    clMath geo;
    std::unique_ptr<clDat> destino;
    std::string mensaje;
    bool error = true;
    ASSERT_TRUE(EscribeArchivoSeguro(o.d.carpeta / "archivo", std::string_view("x")));
    const std::string ruta = o.d.carpeta / "archivo/destino.slv";
    EXPECT_FALSE(CreaDestino(*o.d, ruta, o.d->TextoTitulo(), "", &geo, destino, mensaje, error));
    EXPECT_EQ(mensaje, "Archivo gráfico DESTINO no válido o está bloqueado por otro usuario.\r\n" + ruta);
    EXPECT_FALSE(error);
    EXPECT_FALSE(destino);

    // Unsaved changes in the origin would be missing from the copy.
    o.d.Simbolo("ARBOL", 9, 9);
    EXPECT_FALSE(CreaDestino(*o.d, o.d.carpeta / "d.slv", o.d->TextoTitulo(), "", &geo, destino, mensaje, error));
    EXPECT_EQ(mensaje, "El archivo gráfico ORIGEN tiene cambios sin guardar.");
    EXPECT_FALSE(Existe(o.d.carpeta / "d.slv"));
}

// A new destination for a new origin deletes the one made before.
// Copying the origin waits only for the file system: no time by default.
TEST(CalculoTopologico, DestinoSinPausasSalvoConElAjuste) {
    for (const bool red : {false, true}) {
        SCOPED_TRACE(red);
        Origen o;
        SistemaDePrueba s;
        AjustesMemoria aj;
        InstalaAjustes(&aj);
        if (red) aj.Guarda("Selvatro", "Instal", "EsperaArchivos", "1");
        std::unique_ptr<clDat> destino;
        o.Destino(destino);
        InstalaAjustes(nullptr);
        ASSERT_TRUE(destino);
        // With the setting: two pauses around the copy, then the new document's lock.
        EXPECT_NEAR(s->esperado, red ? 0.8 : 0.0, 1e-6);
    }
}

// The real file system, keeping the most bytes a whole-file read of each
// path gave.
struct ArchivosContados : Archivos {
    mutable std::map<std::string, std::uint64_t> enteros;
    bool Lee(const std::string& ruta, std::vector<std::uint8_t>& datos, std::uint64_t maximo) const override {
        const bool r = Archivos::Lee(ruta, datos, maximo);
        enteros[ruta] = std::max<std::uint64_t>(enteros[ruta], datos.size());
        return r;
    }
};

// The origin is copied in pieces, never read whole into memory, and the
// destination holds its bytes.
TEST(CalculoTopologico, LaCopiaNoLeeElOrigenEntero) {
    Origen o;
    const std::string origen = o.d->NombreArchivo();
    std::string bytes;
    ASSERT_TRUE(LeeArchivoTexto(origen, bytes, Archivos::SinLimite));
    ArchivosContados a;
    InstalaArchivos(&a);
    std::unique_ptr<clDat> destino;
    std::string mensaje;
    bool error = false;
    const std::string ruta = o.d.carpeta / "destino.slv";
    const bool hecho = CreaDestino(*o.d, ruta, o.d->TextoTitulo(), "", &o.geo, destino, mensaje, error);
    InstalaArchivos(nullptr);
    ASSERT_TRUE(hecho) << mensaje;
    EXPECT_EQ(a.enteros.count(origen), 0u);
    destino.reset();
    std::string copia;
    ASSERT_TRUE(LeeArchivoTexto(ruta, copia, Archivos::SinLimite));
    EXPECT_EQ(copia.size(), bytes.size());
}

TEST(CalculoTopologico, DestinoAnteriorSeBorra) {
    Origen o;
    std::unique_ptr<clDat> destino;
    const std::string primero = o.Destino(destino, "uno.slv");
    ASSERT_TRUE(destino && destino->Inicializado());
    EXPECT_FALSE(destino->SoloConsulta());
    const std::string segundo = o.Destino(destino, "dos.slv");
    EXPECT_FALSE(Existe(primero));
    EXPECT_TRUE(Existe(segundo));
}

// The whole run: the lines read leave the destination and the arcs come in;
// everything else is as in the origin, which is not written.
TEST(CalculoTopologico, CalculoCompleto) {
    for (const bool curvas : {true, false}) {
        Origen o;
        std::vector<std::uint8_t> antes, despues;
        ASSERT_TRUE(archivos().Lee(o.d.ruta, antes));
        std::unique_ptr<clDat> destino;
        const std::string ruta = o.Destino(destino);
        PanelGrabado panel;
        OpcionesTopologia op;
        op.Seleccion = curvas ? "Todos los cód. 2D, 3D y C.Nivel" : "Todos los códigos 2D y 3D";
        op.IncluirCurvas = curvas;
        const auto r = CalculoTopologico(*o.d, destino, op, panel, 100);
        ASSERT_EQ(r.Fin, FinTopologia::Calculado) << r.TextoError;
        EXPECT_FALSE(destino);
        ASSERT_TRUE(archivos().Lee(o.d.ruta, despues));
        EXPECT_EQ(antes, despues);

        std::string informe;
        ASSERT_TRUE(LeeArchivoTexto(r.RutaInforme, informe, Archivos::SinLimite));
        EXPECT_NE(informe.find("(Enlaces previos)\r\nENLAZAR LINEAS"), std::string::npos);
        EXPECT_NE(informe.find("CALCULOS\r\n\r\n"), std::string::npos);
        EXPECT_EQ(panel.texto.front(), "Origen:  " + o.d.ruta + "\r\nDestino: " + ruta + "\r\n\r\nSelección de códigos: " + op.Seleccion);
        archivos().BorraArchivo(r.RutaInforme);

        clDat d;
        DatINI ini;
        ini.ArchivoGrafico = ruta;
        ini.Firma = o.d->TextoTitulo();
        clMath geo;
        d.Inicio(ini, &geo, "");
        const auto elementos = Elementos(d);
        std::vector<std::string> esperado = {
            "ARBOL 101 0",
            "LINDE 201 0 (0.000000,0.000000,0.000000) (5.000000,0.000000,0.000000)",
            // linked by the union, its straight joint then cleaned away
            "LINDE 201 0 (5.000000,0.000000,0.000000) (20.000000,0.000000,0.000000)",
            "CAMINO 201 0 (5.000000,-5.000000,0.000000) (5.000000,0.000000,0.000000)",
            "CAMINO 201 0 (5.000000,0.000000,0.000000) (5.000000,5.000000,0.000000)",
        };
        const std::string curva = "CN 202 0 (0.000000,10.000000,100.000000) (20.000000,10.000000,100.000000)";
        // The contour's arc comes first out of the topology and takes the
        // first free place; left unread, the contour stays where it was.
        esperado.insert(esperado.begin() + (curvas ? 1 : 0), curva);
        EXPECT_EQ(elementos, esperado) << "curvas " << curvas;
    }
}

// Nothing to read: "ERR: No hay tramos", and neither the destination nor
// the report is left behind.
TEST(CalculoTopologico, SinTramos) {
    DocumentoPrueba d;
    d.Codigo("ARBOL", 101).Codigo("TXT", 301);
    d.Simbolo("ARBOL", 1, 1);
    d.Texto("TXT", 301, 2, 2, "hola");
    d->GuardaSiModificado(true, false);
    clMath geo;
    std::unique_ptr<clDat> destino;
    const std::string ruta = DestinoDe(d, geo, destino);
    ASSERT_TRUE(destino);
    PanelGrabado panel;
    const auto r = CalculoTopologico(*d, destino, OpcionesTopologia{}, panel, 10);
    EXPECT_EQ(r.Fin, FinTopologia::NoHayTramos);
    EXPECT_EQ(panel.texto.back(), "ERR: No hay tramos");
    EXPECT_FALSE(Existe(ruta));
    EXPECT_TRUE(r.RutaInforme.empty());
    EXPECT_EQ(panel.barras.back(), "T final");
}

// A read line whose code is blocked cannot be removed from the destination:
// the run ends through the error path and deletes the destination.
TEST(CalculoTopologico, CodigoBloqueado) {
    DocumentoPrueba d;
    d.Codigo("LINDE", 201, EnPantalla | Bloqueado);
    d.Linea("LINDE", 201, {{0, 0}, {10, 0}});
    d->GuardaSiModificado(true, false);
    clMath geo;
    std::unique_ptr<clDat> destino;
    const std::string ruta = DestinoDe(d, geo, destino);
    ASSERT_TRUE(destino);
    PanelGrabado panel;
    const auto r = CalculoTopologico(*d, destino, OpcionesTopologia{}, panel, 10);
    EXPECT_EQ(r.Fin, FinTopologia::Error);
    EXPECT_NE(r.TextoError.find("Error"), std::string::npos);
    EXPECT_FALSE(Existe(ruta));
    EXPECT_FALSE(destino);
}

// With a selection chosen, only the lines whose code belongs to it are read
// and replaced; a read line that cleans to nothing leaves the destination
// with nothing in its place; the other elements stay as they were.
TEST(CalculoTopologico, SoloLaSeleccion) {
    DocumentoPrueba d;
    d.Codigo("LINDE", 201, EnPantalla | Sel2).Codigo("CAMINO", 201);
    d.Linea("CAMINO", 201, {{5, -5}, {5, 5}});
    d.Linea("LINDE", 201, {{0, 0}, {10, 0}});
    d.Linea("LINDE", 201, {{30, 30}, {30.001, 30}});
    d->GuardaSiModificado(true, false);
    d->FijaModoVisualizacion(512);
    clMath geo;
    std::unique_ptr<clDat> destino;
    const std::string ruta = DestinoDe(d, geo, destino);
    ASSERT_TRUE(destino);
    PanelGrabado panel;
    OpcionesTopologia op;
    op.Seleccion = "Selección 2";
    const auto r = CalculoTopologico(*d, destino, op, panel, 10);
    ASSERT_EQ(r.Fin, FinTopologia::Calculado) << r.TextoError;
    archivos().BorraArchivo(r.RutaInforme);
    clDat resultado;
    DatINI ini;
    ini.ArchivoGrafico = ruta;
    ini.Firma = d->TextoTitulo();
    resultado.Inicio(ini, &geo, "");
    EXPECT_EQ(Elementos(resultado),
              (std::vector<std::string>{"CAMINO 201 0 (5.000000,-5.000000,0.000000) (5.000000,5.000000,0.000000)",
                                        "LINDE 201 0 (0.000000,0.000000,0.000000) (10.000000,0.000000,0.000000)"}));
}

// The run's own lines (here an element read from the origin that the
// destination no longer holds) reach the report file as well as the text,
// so the report view shows them after success.
TEST(CalculoTopologico, LineasPropiasEnElInforme) {
    DocumentoPrueba d;
    d.Codigo("LINDE", 201);
    d.Linea("LINDE", 201, {{0, 0}, {10, 0}});
    const std::int32_t id = d.Linea("LINDE", 201, {{0, 5}, {10, 5}});
    d->GuardaSiModificado(true, false);
    clMath geo;
    std::unique_ptr<clDat> destino;
    DestinoDe(d, geo, destino);
    ASSERT_TRUE(destino && destino->IrAElto(id));
    destino->BorraElto();
    PanelGrabado panel;
    const auto r = CalculoTopologico(*d, destino, OpcionesTopologia{}, panel, 10);
    ASSERT_EQ(r.Fin, FinTopologia::Calculado) << r.TextoError;
    const std::string linea = "ERR: No se pudo situar el elemento " + std::to_string(id);
    EXPECT_NE(std::find(panel.texto.begin(), panel.texto.end(), linea), panel.texto.end());
    std::string informe;
    ASSERT_TRUE(LeeArchivoTexto(r.RutaInforme, informe, Archivos::SinLimite));
    EXPECT_NE(informe.find(linea + "\r\n"), std::string::npos);
    archivos().BorraArchivo(r.RutaInforme);
}
