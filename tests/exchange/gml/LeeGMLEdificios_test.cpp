// The GML building reader: statuses, ring marks, polygon numbers of parcels
// and buildings, coordinate lists over several lines, and files that are no
// GML at all or too large to be one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "exchange/gml/defGMLParcela.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"

using namespace defGMLParcela;

namespace {

struct Lectura {
    std::int16_t estado = -9;
    std::int32_t n = -1;
    std::vector<PuntoGML> puntos;
};

Lectura Lee(const std::string& ruta) {
    Lectura l;
    l.puntos.resize(2);  // what the caller had
    l.estado = LeeGMLEdificios(ruta, l.n, l.puntos);
    return l;
}

Lectura LeeTexto(const std::string& texto) {
    ArchivosDePrueba fs;
    fs->Archivo("/e.gml", texto);
    return Lee("/e.gml");
}

std::vector<std::int32_t> Poligonos(const Lectura& l) {
    std::vector<std::int32_t> v;
    for (const PuntoGML& p : l.puntos) v.push_back(p.Poligono);
    return v;
}

std::vector<std::int16_t> Marcas(const Lectura& l) {
    std::vector<std::int16_t> v;
    for (const PuntoGML& p : l.puntos) v.push_back(p.InicioAnillo);
    return v;
}

TEST(LectorGMLEdificios, ArchivoDeEdificios) {
    const Lectura l = Lee(DatosPrueba("gml/edificios.gml"));
    ASSERT_EQ(l.estado, 0);
    ASSERT_EQ(l.n, 20);
    ASSERT_EQ(l.puntos.size(), 20u);
    // One polygon per PolygonPatch: the two buildings, then the part with its hole.
    std::vector<std::int32_t> poligonos(5, 1);
    poligonos.resize(10, 2);
    poligonos.resize(20, 3);
    EXPECT_EQ(Poligonos(l), poligonos);
    std::vector<std::int16_t> marcas(20, 0);
    marcas[0] = marcas[5] = marcas[10] = 1;
    marcas[15] = 2;
    EXPECT_EQ(Marcas(l), marcas);
    // The second building's coordinates stand on the line after its posList.
    EXPECT_EQ(l.puntos[5].X, 441100);
    EXPECT_EQ(l.puntos[7].Y, 4471015);
    EXPECT_EQ(l.puntos[9].X, 441100);
}

TEST(LectorGMLEdificios, ArchivoDeParcelas) {
    const Lectura l = Lee(DatosPrueba("gml/cp40.gml"));
    ASSERT_EQ(l.estado, 0);
    // Five rings of the parcels; the zoning's ring is not read.
    ASSERT_EQ(l.n, 25);
    std::vector<std::int32_t> poligonos;
    for (std::int32_t p : {1, 1, 2, 3, 4}) poligonos.insert(poligonos.end(), 5, p);
    EXPECT_EQ(Poligonos(l), poligonos);
    EXPECT_EQ(l.puntos[5].InicioAnillo, 2);
    EXPECT_EQ(l.puntos[10].InicioAnillo, 1);
    EXPECT_EQ(Lee(DatosPrueba("gml/cp30.gml")).n, 10);
}

const std::string Cabecera =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gml:FeatureCollection xsi:schemaLocation=\"x BuildingExtended2D.xsd\">\n";

std::string Edificio(const std::string& geometria, const std::string& tipo = "Building") {
    return "<gml:featureMember>\n<bu-ext2d:" + tipo + " gml:id=\"B\">\n" + geometria + "</bu-ext2d:" + tipo +
           ">\n</gml:featureMember>\n";
}

std::string Parche(const std::string& poslist) {
    return "<gml:PolygonPatch>\n<gml:exterior>\n" + poslist + "\n</gml:exterior>\n</gml:PolygonPatch>\n";
}

const std::string Anillo = "<gml:posList count=\"3\">1 2 3 4 5 6</gml:posList>";

TEST(LectorGMLEdificios, Estados) {
    struct Caso {
        const char* nombre;
        std::string texto;
        std::int16_t estado;
        std::int32_t n;  // -1: left as it was
    };
    const std::string fin = "</gml:FeatureCollection>\n";
    const std::vector<Caso> casos = {
        {"vacío", "", 1, -1},
        {"sin esquema", "<?xml version=\"1.0\"?>\n<gml:FeatureCollection>\n" + Edificio(Parche(Anillo)) + fin, 2, 3},
        {"sin anillos", Cabecera + Edificio("") + fin, 0, 0},
        {"leído", Cabecera + Edificio(Parche(Anillo)) + fin, 0, 3},
        // No end of the collection: read to the end, nothing handed over.
        {"sin fin", Cabecera + Edificio(Parche(Anillo)), 0, -1},
        // A posList that never ends takes the rest of the file.
        {"posList abierto", Cabecera + Edificio("<gml:posList count=\"3\">1 2\n3 4\n") + fin, 0, -1},
        {"binario", std::string("\x00\xff\x01\r\r\n\n<", 8), 1, -1},
        // Outside a member or a feature nothing is read.
        {"fuera", Cabecera + Parche(Anillo) + fin, 0, 0},
    };
    for (const Caso& c : casos) {
        const Lectura l = LeeTexto(c.texto);
        EXPECT_EQ(l.estado, c.estado) << c.nombre;
        EXPECT_EQ(l.n, c.n) << c.nombre;
        if (c.n == -1) {
            EXPECT_EQ(l.puntos.size(), 2u) << c.nombre;
        }
    }
    ArchivosDePrueba fs;
    EXPECT_EQ(Lee("/falta.gml").estado, 3);
}

TEST(LectorGMLEdificios, ContadorDePoligonos) {
    // Building: each PolygonPatch or Polygon counts, a Surface does not;
    // a parcel: each Surface counts. Every "</geometry" makes the next ring
    // interior until an "<exterior" comes.
    const std::string superficie = "<gml:Surface gml:id=\"S\">\n";
    const std::string sinExterior = "<gml:Polygon gml:id=\"P\">\n" + Anillo + "\n";
    const std::string parcela = "<gml:featureMember>\n<cp:CadastralParcel gml:id=\"C\">\n" + superficie +
                                Parche(Anillo) + superficie + "<gml:exterior>\n" + Anillo +
                                "\n</cp:CadastralParcel>\n</gml:featureMember>\n";
    const Lectura l = LeeTexto(Cabecera + Edificio(superficie + Parche(Anillo) + sinExterior) +
                               Edificio("</bu-core2d:geometry>\n" + sinExterior, "BuildingPart") + parcela +
                               "</gml:FeatureCollection>\n");
    ASSERT_EQ(l.estado, 0);
    EXPECT_EQ(Poligonos(l), (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5}));
    EXPECT_EQ(Marcas(l), (std::vector<std::int16_t>{1, 0, 0, 1, 0, 0, 2, 0, 0, 1, 0, 0, 1, 0, 0}));
}

TEST(LectorGMLEdificios, MasDe32767PoligonosYLineasLargas) {
    std::string texto = Cabecera;
    for (int i = 0; i < 33000; ++i) texto += Edificio(Parche(Anillo));
    // A ring of 5 000 points on one line of more than 32 767 characters.
    std::string largo = "<gml:posList>";
    for (int i = 0; i < 5000; ++i) largo += "100000.25 200000.75 ";
    largo += "</gml:posList>";
    texto += Edificio(Parche(largo)) + "</gml:FeatureCollection>\n";
    const Lectura l = LeeTexto(texto);
    ASSERT_EQ(l.estado, 0);
    ASSERT_EQ(l.n, 33000 * 3 + 5000);
    EXPECT_EQ(l.puntos[33000 * 3 - 1].Poligono, 33000);
    EXPECT_EQ(l.puntos.back().Poligono, 33001);
    EXPECT_EQ(l.puntos.back().Y, 200000.75);
}

TEST(LectorGMLEdificios, FinesDeLineaCRyLF) {
    std::string texto = Cabecera + Edificio(Parche(Anillo)) + "</gml:FeatureCollection>\n";
    for (const char* fin : {"\r\n", "\r"}) {
        std::string otro;
        for (char c : texto) {
            if (c == '\n') otro += fin;
            else otro += c;
        }
        const Lectura l = LeeTexto(otro);
        EXPECT_EQ(l.estado, 0);
        EXPECT_EQ(l.n, 3);
    }
}

// A file system holding one file of 1 GiB with no line end, made as it is read.
class ArchivoGigante : public Archivos {
public:
    static constexpr std::uint64_t TamañoGigante = std::uint64_t{1} << 30;
    EstadoEntrada Estado(const std::string& ruta, bool) const override {
        EstadoEntrada e;
        if (ruta == "/gigante.gml") {
            e.tipo = TipoEntrada::Archivo;
        } else if (ruta == "/") {
            e.tipo = TipoEntrada::Carpeta;
        }
        return e;
    }
    std::uint64_t Tamaño(const std::string& ruta) const override { return ruta == "/gigante.gml" ? TamañoGigante : 0; }
    std::unique_ptr<LecturaArchivo> AbreLectura(const std::string& ruta) const override {
        if (ruta != "/gigante.gml") return nullptr;
        return std::make_unique<Lectura>();
    }
    mutable std::uint64_t leidos = 0;

private:
    class Lectura : public LecturaArchivo {
    public:
        Lectura() : LecturaArchivo(TamañoGigante) {}

    protected:
        bool LeeEn(std::uint64_t posicion, void* destino, std::size_t n) override {
            std::memset(destino, posicion == 0 ? '<' : 'x', n);
            return true;
        }
    };
};

TEST(LectorGMLEdificios, UnaLineaDeUnGigaNoSeLeeEntera) {
    ArchivoGigante fs;
    Archivos* anterior = &archivos();
    InstalaArchivos(&fs);
    Lectura l = Lee("/gigante.gml");
    EXPECT_EQ(l.estado, 3);
    EXPECT_EQ(l.n, -1);
    DatGMLParcela d;
    std::vector<PuntoGML> a, b;
    std::vector<std::string> r;
    std::int32_t n = 0;
    EXPECT_EQ(LeeGMLParcela("/gigante.gml", d, a, b, "", n, r), 3);
    InstalaArchivos(anterior);
}

}  // namespace
