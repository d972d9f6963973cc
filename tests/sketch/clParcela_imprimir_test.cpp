// The printing of a floor's CU-1 sheets: the floor file's checks, the
// photograph of each sheet by the municipality's option, photograph names
// kept inside the photographs folder, and the sheets' texts gathered.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "tests/sketch/HojaCroquisPrueba.h"

using namespace parcela_prueba;

namespace {

// Records every sheet it is asked for, with its photograph.
struct HojasGrabadas : DibujoHojaCroquis {
    std::vector<std::string> fotos;
    std::vector<bool> soloConsulta;
    std::string respuesta;
    std::string TrazarHojaCroquis(bool, double, const std::string& rutaFoto, const DatMUN&, clDat& planta, clPlot&,
                                  const Imagen*) override {
        fotos.push_back(rutaFoto);
        soloConsulta.push_back(planta.SoloConsulta());
        return respuesta;
    }
};

struct Impresion : ParcelaAbierta {
    Impresion() {
        carpetaFotos = raiz / "Fotos/";
        std::filesystem::create_directories(carpetaFotos);
        mun.Normas = 15;
        mun.OpcionFotos = 14;
    }
    // A floor with a drawing, made current.
    void Planta(const std::string& codigo) {
        auto d = ParcelaAbierta::Planta(codigo);
        Rectangulo(*d, 0, 0, 10, 10);
        CalculaYGuarda(d, false);
        ASSERT_TRUE(p.BuscaPlanta(codigo));
    }
    // A photograph in the folder (or anywhere, by a path of the test).
    std::string Foto(const std::string& nombre) {
        const std::string r = carpetaFotos + nombre;
        parcela_prueba::Escribe(r, {0xFF, 0xD8});
        return r;
    }
    std::string Imprime() { return p.ImprimirCroquis(true, Fecha(2024, 3, 5), carpetaFotos, mun, plot, nullptr, &hojas); }

    std::string carpetaFotos;
    DatMUN mun;
    clPlot plot;
    HojasGrabadas hojas;
};

std::string Sufijo(const std::string& planta) { return " Parcela: " + ReferenciaPrueba + " Planta: " + planta + "\r\n"; }

}  // namespace

TEST(ImprimirCroquis, ComprobacionesDelArchivoDeLaPlanta) {
    {
        Impresion t;
        EXPECT_EQ(t.Imprime(), "ERR: No hay plantas. Parcela: " + ReferenciaPrueba + "\r\n");
        EXPECT_TRUE(t.hojas.fotos.empty());
    }
    {
        Impresion t;
        t.Planta("GN");
        std::filesystem::remove(t.Ruta("GN"));
        EXPECT_EQ(t.Imprime(), "ERR: No se encontró " + t.Ruta("GN") + " Parcela: " + ReferenciaPrueba + "\r\n");
        EXPECT_TRUE(t.hojas.fotos.empty());
    }
    {
        // An empty file, and a file of another kind.
        for (const std::vector<std::uint8_t>& bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(4096, 'x')}) {
            Impresion t;
            t.Planta("GN");
            parcela_prueba::Escribe(t.Ruta("GN"), bytes);
            EXPECT_EQ(t.Imprime(),
                      "ERR: No válido o está bloqueado " + t.Ruta("GN") + " Parcela: " + ReferenciaPrueba + "\r\n");
            EXPECT_TRUE(t.hojas.fotos.empty());
        }
    }
    {
        // A floor file in use by another program (read-only) still prints,
        // and the sheet always gets the drawing opened read-only.
        Impresion t;
        t.Planta("GN");
        std::filesystem::permissions(t.Ruta("GN"), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        EXPECT_EQ(t.Imprime(), "");
        EXPECT_EQ(t.hojas.soloConsulta, std::vector<bool>{true});
    }
    {
        // The sheets' texts are gathered in order.
        Impresion t;
        t.Planta("01");
        t.hojas.respuesta = "ERR: hoja\r\n";
        EXPECT_EQ(t.Imprime(), "ERR: hoja\r\n");
        EXPECT_EQ(t.hojas.soloConsulta, std::vector<bool>{true});
    }
}

TEST(ImprimirCroquis, FotosDeLaPlantaGeneral) {
    struct Caso {
        std::int16_t opcion;
        std::vector<std::string> nombres;   // photographs 1 to 3 of the parcel
        std::vector<bool> existen;
        std::vector<int> hojas;             // the photograph of each sheet (0: none)
        std::vector<std::string> lineas;    // message lines, without the suffix
    };
    const Caso casos[] = {
        {14, {"a.jpg", "b.jpg", "c.jpg"}, {true, true, true}, {1, 2, 3}, {}},
        {14, {"", "", ""}, {false, false, false}, {0}, {}},
        {14, {"a.jpg", "b.jpg", "c.jpg"}, {true, false, true}, {1, 3}, {"ERR: No se encontró la foto 2: @b.jpg"}},
        {14, {"a.jpg", "", ""}, {false, false, false}, {0}, {"ERR: No se encontró la foto 1: @a.jpg"}},
        {11, {"a.jpg", "b.jpg", ""}, {true, true, false}, {1}, {}},
        {12, {"a.jpg", "b.jpg", ""}, {true, false, false}, {0}, {"ERR: No se encontró la foto 2: b.jpg"}},
        {13, {"a.jpg", "b.jpg", "c.jpg"}, {true, true, true}, {3}, {}},
        {0, {"a.jpg", "b.jpg", "c.jpg"}, {true, true, true}, {0}, {}},
    };
    for (const Caso& c : casos) {
        Impresion t;
        t.mun.OpcionFotos = c.opcion;
        t.Planta("GN");
        std::vector<std::string> rutas;
        for (int i = 0; i < 3; ++i) {
            rutas.push_back(c.existen[i] ? t.Foto(c.nombres[i]) : "");
        }
        t.p.Foto1(c.nombres[0]), t.p.Foto2(c.nombres[1]), t.p.Foto3(c.nombres[2]);
        std::string esperado;
        for (std::string l : c.lineas) {
            const std::size_t i = l.find('@');
            if (i != std::string::npos) l.replace(i, 1, t.carpetaFotos);
            esperado += l + Sufijo("GN");
        }
        EXPECT_EQ(t.Imprime(), esperado) << c.opcion;
        std::vector<std::string> fotos;
        for (int h : c.hojas) fotos.push_back(h ? rutas[static_cast<std::size_t>(h - 1)] : "");
        EXPECT_EQ(t.hojas.fotos, fotos) << c.opcion;
    }
}

TEST(ImprimirCroquis, FotoDeOtrasPlantas) {
    struct Caso {
        std::string planta;
        std::int16_t opcion, normas;
        bool existe;
        bool conFoto;
        bool linea;
    };
    const Caso casos[] = {
        {"01", 14, 15, true, true, false},  {"01", 11, 240, true, true, false}, {"SU", 14, 15, true, false, false},
        {"01", 10, 15, true, false, false}, {"01", 14, 16, true, false, false}, {"01", 14, 15, false, false, true},
    };
    for (const Caso& c : casos) {
        Impresion t;
        t.mun.OpcionFotos = c.opcion;
        t.mun.Normas = c.normas;
        t.Planta(c.planta);
        DatPLT& f = AccesoParcela::Planta(t.p, c.planta);
        f.FotoA = "planta";
        f.FotoB = "01.jpg";
        const std::string ruta = c.existe ? t.Foto("planta01.jpg") : t.carpetaFotos + "planta01.jpg";
        const std::string texto = t.Imprime();
        EXPECT_EQ(texto, c.linea ? "ERR: No se encontró la foto de la planta: " + ruta + Sufijo(c.planta) : "")
            << c.planta << " " << c.opcion;
        EXPECT_EQ(t.hojas.fotos, std::vector<std::string>{c.conFoto ? ruta : ""}) << c.planta << " " << c.opcion;
    }
}

TEST(ImprimirCroquis, NombresDeFotoFueraDeLaCarpeta) {
    // A name from the parcel file that leads out of the photographs folder
    // is never opened, even when a file is there: no photograph, and its line.
    for (const std::string nombre : {"../fuera.jpg", "sub/../../fuera.jpg", "/tmp/fuera.jpg"}) {
        Impresion t;
        t.Planta("GN");
        parcela_prueba::Escribe(t.raiz / "fuera.jpg", {0xFF});
        t.Foto("a.jpg");
        t.p.Foto1("a.jpg");
        t.p.Foto2(nombre);
        EXPECT_EQ(t.Imprime(), "ERR: No se encontró la foto 2: " + t.carpetaFotos + nombre + Sufijo("GN")) << nombre;
        EXPECT_EQ(t.hojas.fotos, std::vector<std::string>{t.carpetaFotos + "a.jpg"}) << nombre;
    }
}

TEST(ImprimirCroquis, SinParcelaAbiertaLanza) {
    clParcela p;
    DatMUN mun;
    clPlot plot;
    try {
        p.ImprimirCroquis(true, 0, "/", mun, plot, nullptr);
        FAIL();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), BaseError + 51450);
    }
}

TEST(ImprimirCroquis, HojaPorDefectoEnLaImpresora) {
    // Without a sheet of its own the parcel prints the CU-1 sheet itself.
    HojaPrueba t;
    t.Planta("GN");
    t.doc.reset();
    EXPECT_EQ(t.p.ImprimirCroquis(true, Fecha(2024, 3, 5), t.raiz / "Fotos/", t.mun, t.plot, nullptr), "");
    EXPECT_EQ(t.imp.documentosEnviados, 1);
    EXPECT_TRUE(HayTexto(t.imp, {"Fecha de impresión: 5/3/2024", 92.5, 161.8, 0, 2.4}));
}

// Printed to files, the run's text names each file the sheets went to, and
// only those of this run.
TEST(ImprimirCroquis, NombraLosArchivosEscritos) {
    HojaPrueba t;
    t.Planta("GN");
    t.doc.reset();
    t.imp.archivo = "/docs/croquis.pdf";
    const auto imprime = [&] { return t.p.ImprimirCroquis(true, Fecha(2024, 3, 5), t.raiz / "Fotos/", t.mun, t.plot, nullptr); };
    EXPECT_EQ(imprime(), "Impreso en el archivo /docs/croquis.pdf\r\n");
    EXPECT_EQ(imprime(), "Impreso en el archivo /docs/croquis-2.pdf\r\n");
}
