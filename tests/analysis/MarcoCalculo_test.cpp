// What the calculation dialogs decide without a window: the bars' drawing
// rule, the cap of the running report text, the check of a chosen origin and
// the data folders read from the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analysis/MarcoCalculo.h"
#include "platform/Ajustes.h"
#include "tests/support/Pruebas.h"

TEST(BarraCalculo, PosicionesDibujadas) {
    struct Caso {
        const char* nombre;
        double a, b;
        int umbral;
        std::vector<double> valores;
        std::vector<int> dibujadas;  // -1: not drawn
    };
    const double L = BarraCalculo::Llena;
    const std::vector<Caso> casos = {
        {"rango invertido", 10, 0, 15, {5, 10}, {500, 1000}},
        {"rango vacío ensanchado", 5, 5, 15, {5, 5.001, 5.0005}, {0, 1000, 500}},
        {"fuera del rango", 0, 10, 15, {-3, 20}, {0, 1000}},
        {"umbral del paso", 0, 1000, 15, {100, 115, 116, 131}, {100, -1, 116, -1}},
        {"extremos siempre", 0, 1000, 15, {990, 995, 999, 1000}, {990, -1, 999, 1000}},
        {"el cero siempre", 0, 1000, 15, {10, 0}, {-1, 0}},
        {"umbral 2 del total", 0, 1000, 2, {2, 3, 5, 6}, {-1, 3, -1, 6}},
        {"umbral 15 del total", 0, 1000, 15, {3, 16}, {-1, 16}},
        {"llenar", 0, 10, 15, {L}, {1000}},
        {"medio a par", 0, 2000, 0, {1, 3, 5, 7}, {0, 2, -1, 4}},
    };
    for (const auto& c : casos) {
        BarraCalculo b(c.umbral);
        EXPECT_EQ(b.Valor(3), -1) << c.nombre << ": inactiva";
        b.Inicio(c.a, c.b);
        for (std::size_t i = 0; i < c.valores.size(); ++i)
            EXPECT_EQ(b.Valor(c.valores[i]), c.dibujadas[i]) << c.nombre << " #" << i;
    }
}

TEST(BarraCalculo, ElPasoFinalDejaElTotalEnUnCuarto) {
    // The total bar over the range 1..5, one stage started and ended.
    BarraCalculo total(15);
    total.Inicio(1, 5);
    const double paso = 1;
    EXPECT_EQ(total.Valor(paso), 0);
    EXPECT_EQ(total.Valor(1000 / 1000.0 + paso), 250);
}

TEST(TextoConLinea, RecortaPasadosLos24999Caracteres) {
    EXPECT_EQ(TextoConLinea("a\r\n", "b"), "a\r\nb\r\n");
    const std::string largo(24999, 'x');
    EXPECT_EQ(TextoConLinea(largo, "z"), largo + "z\r\n");
    // 25000 characters, the first 5000 of them "ñ" (two bytes each): the cut
    // counts characters and keeps whole ones.
    const std::string texto = [] {
        std::string t;
        for (int i = 0; i < 5000; ++i) t += "ñ";
        return t + std::string(20000, 'y');
    }();
    EXPECT_EQ(TextoConLinea(texto, "fin"), std::string(20000, 'y') + "fin\r\n");
    std::string mezcla;
    for (int i = 0; i < 25000; ++i) mezcla += "é";
    const std::string r = TextoConLinea(mezcla, "");
    EXPECT_EQ(r.size(), 20000u * 2 + 2);
    EXPECT_EQ(r.substr(0, 2), "é");
}

TEST(CompruebaRutaGrafica, Casos) {
    CarpetaPrueba c;
    std::ofstream(c / "bueno.slv") << "x";
    std::ofstream(c / "MAYUS.SLV") << "x";
    std::ofstream(c / "texto.txt") << "x";
    std::ofstream(c / "sinpunto") << "x";
    std::ofstream(c / ".slv") << "x";
    std::filesystem::create_directory(c / "carpeta.slv");
    std::filesystem::create_directory(c / "con.punto");
    std::ofstream(c / "con.punto/archivo") << "x";
    const std::string noExiste = "  NO Existe.\r\nDebe seleccionar un Archivo Gráfico existente.";
    struct Caso {
        std::string ruta, aviso;
    };
    const std::vector<Caso> casos = {
        {c / "bueno.slv", ""},
        {c / "MAYUS.SLV", ""},
        {"", noExiste},
        {c / "falta.slv", c / "falta.slv" + noExiste},
        {c / "carpeta.slv", c / "carpeta.slv" + noExiste},
        {c / "texto.txt", "Extensión del nombre de archivo no válida"},
        {c / "sinpunto", "Extensión del nombre de archivo no válida"},
        {c / "con.punto/archivo", "Extensión del nombre de archivo no válida"},
        {c / ".slv", "Nombre de archivo no válido"},
    };
    for (const auto& k : casos) EXPECT_EQ(CompruebaRutaGrafica(k.ruta), k.aviso) << k.ruta;
}

TEST(CarpetaCalculo, LaGuardadaOLaDeLaRaiz) {
    SistemaDePrueba s;
    CarpetaPrueba casa;
    s->carpetaPersonal = casa.Ruta();
    AjustesMemoria a;
    InstalaAjustes(&a);
    CarpetaPrueba datos;
    std::ofstream(datos / "archivo") << "x";
    a.Guarda("Selvatro", "Instal", "DatGraf", datos.Ruta());
    a.Guarda("Selvatro", "Instal", "DatImag", datos / "falta");
    a.Guarda("Selvatro", "Instal", "DatFmt", datos / "archivo");  // a file, not a folder
    EXPECT_EQ(CarpetaCalculo("Selvatro", "DatGraf"), datos.Ruta() + "/");
    EXPECT_EQ(CarpetaCalculo("Selvatro", "DatImag"), casa.Ruta() + "/Selvatro/DatImag/");
    EXPECT_EQ(CarpetaCalculo("Selvatro", "DatFmt"), casa.Ruta() + "/Selvatro/DatFmt/");
    EXPECT_EQ(CarpetaCalculo("Selvatro", "DatAlfa"), casa.Ruta() + "/Selvatro/DatAlfa/");
    InstalaAjustes(nullptr);
}
