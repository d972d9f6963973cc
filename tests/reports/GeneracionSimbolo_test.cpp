// The symbol made from a graphic file: the two points found, the run's stops,
// the similarity into the symbol's frame, the lines taken, the point list's
// growth and the file's bytes, read back by the program's own reader and by
// the independent reader tests/tools/simbolo.py.
#include "reports/GeneracionSimbolo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/base/CoordenadaIndefinida.h"
#include "core/documento/OyenteCalculo.h"
#include "tests/support/DocumentoPrueba.h"

namespace fs = std::filesystem;

namespace {

// Fila is the row of 55 '>' that closes every run's log.
const std::string Fila(55, '>');
const std::string LectorSimbolo = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/simbolo.py";

// The independent reader's dump and its exit code.
std::string Vuelca(const std::string& ruta, int& codigo) {
    std::string texto;
    // stderr is merged into the dump, so the reader's errors appear in the failure message.
    FILE* tubo = popen(("/usr/bin/python3 " + LectorSimbolo + " '" + ruta + "' 2>&1").c_str(), "r");
    char b[4096];
    // Reading continues until fread returns 0, at the end of the pipe.
    for (std::size_t n; (n = std::fread(b, 1, sizeof b, tubo)) > 0;) texto.append(b, n);
    // pclose returns the reader's exit status; 0 is expected for a file the reader accepts.
    codigo = pclose(tubo);
    return texto;
}

// Barra records each progress call as text, so a test can compare the whole sequence. A value of
// CoordenadaIndefinida is recorded as "llena".
struct Barra : OyenteCalculo {
    std::vector<std::string> eventos;
    void BarInicio(const std::string&, double a, double b) override {
        eventos.push_back("inicio " + std::to_string(static_cast<long>(a)) + " " + std::to_string(static_cast<long>(b)));
    }
    void BarValor(double v) override {
        eventos.push_back(v == CoordenadaIndefinida ? "llena" : "valor " + std::to_string(static_cast<long>(v)));
    }
    void BarFinal() override { eventos.push_back("final"); }
};

// A document with the codes of the run: lines "280" (2D), "LIN3" (3D),
// "CN" (contour lines), the symbols "541" and "568".
struct Documento {
    DocumentoPrueba d{DocumentoPrueba::DelPrograma{"simbolo.slv"}};
    // The type numbers given to the codes are the ones the tests pass to Linea, Linea3, Simbolo
    // and Texto.
    Documento() { d.Codigo("280", 201).Codigo("LIN3", 203).Codigo("CN", 202).Codigo("541", 101).Codigo("568", 101).Codigo("TX", 301); }
};

// Corrida is returned through unique_ptr and is never moved, so the address of barra passed to
// GenerarSimbolo stays the same.
struct Corrida {
    ResultadoSimbolo r;
    std::vector<std::string> lineas;
    Barra barra;
    ListaPuntosSimbolo lista;
};

// By default, "280" is the line code, "541" the placement point, "568" the size and direction
// point, and "S1" the name.
std::unique_ptr<Corrida> Genera(clDat& dat, const std::string& ruta, DatosSimbolo datos = {"280", "541", "568", "S1"}) {
    auto c = std::make_unique<Corrida>();
    c->r = GenerarSimbolo(dat, datos, ruta, c->lista, &c->barra, [&](const std::string& l) { c->lineas.push_back(l); });
    return c;
}

// EnUso returns the pairs from 0 to UltimoPunto.
std::vector<PuntoSimbolo> EnUso(const ListaPuntosSimbolo& l) {
    return {l.Puntos.begin(), l.Puntos.begin() + (l.UltimoPunto + 1)};
}

}  // namespace

// The list starts with a limit of 251 and 253 slots (limit + 2). When the pairs pass the limit, it
// grows by 256: 252 pairs give 507, and 508 pairs give 763.
TEST(ListaPuntosSimbolo, CreceDe256EnUnidades) {
    ListaPuntosSimbolo l;
    EXPECT_EQ(l.UltimoPunto, -1);
    EXPECT_EQ(l.LimitePuntos, 251);
    EXPECT_EQ(l.Puntos.size(), 253u);
    struct Caso {
        int pares;
        std::int32_t limite;
    };
    const Caso casos[] = {{251, 251}, {252, 507}, {507, 507}, {508, 763}};
    int hechos = 0;
    for (const Caso& c : casos) {
        // Each pair is (n, −n), so every slot can be identified after the list grows.
        for (; hechos < c.pares; ++hechos) l.Añade(hechos, -hechos);
        EXPECT_EQ(l.UltimoPunto, c.pares - 1);
        EXPECT_EQ(l.LimitePuntos, c.limite) << c.pares;
        EXPECT_EQ(l.Puntos.size(), static_cast<std::size_t>(c.limite) + 2) << c.pares;
    }
    // The content kept through the growth; the spare pairs (0, 0).
    EXPECT_EQ(l.Puntos[250].X, 250);
    EXPECT_EQ(l.Puntos[507].Y, -507);
    // Slot 508 lies past the last pair in use, 507, and holds zero after the growth.
    EXPECT_EQ(l.Puntos[508].X, 0);
    // IniciaPuntos returns the list to its starting 253 slots.
    l.IniciaPuntos();
    EXPECT_EQ(l.Puntos.size(), 253u);
    EXPECT_EQ(l.Puntos[0].X, 0);
}

TEST(GeneracionSimbolo, SemejanzaAlMarcoDelSimbolo) {
    Documento doc;
    CarpetaPrueba c;
    doc.d.Simbolo("541", 100, 200);
    doc.d.Simbolo("568", 100, 210);
    // The placement point (100, 200) maps to the origin. The direction (0, 10) maps to (1000, 0),
    // a scale of 100 with a turn of −90°. So (100, 205) maps to (500, 0), (95, 200), that is (−5,
    // 0), maps to (0, 500), and (100, 210) maps to (1000, 0).
    doc.d.Linea("280", 201, {{100, 205}, {95, 200}, {100, 210}});
    // A 3D line gives its X and Y; other codes, types and empty lines stay out.
    doc.d.Linea3("LIN3", 203, {{100, 200, 77}, {100, 210, 5}});
    doc.d.AlmacenaLinea("280", {});
    doc.d.Linea("CN", 202, {{0, 0}, {1, 1}});
    doc.d.Texto("TX", 301, 100, 205, "rotulo");
    const auto r = Genera(*doc.d, c / "zsm00007.zsm");
    ASSERT_TRUE(r->r.Escrito);
    // Only the 2D "280" line with points counts. The 3D line, the empty line, the CN line and the
    // text are left out.
    EXPECT_EQ(r->r.Elementos, 1);
    EXPECT_EQ(r->r.Puntos, 3);
    const std::vector<PuntoSimbolo> p = EnUso(r->lista);
    ASSERT_EQ(p.size(), 4u);
    // Each line's pairs open with an undefined pair, which the independent reader dumps as
    // LEVANTA.
    EXPECT_EQ(p[0].X, CoordenadaIndefinida);
    EXPECT_EQ(p[0].Y, CoordenadaIndefinida);
    const double esperados[][2] = {{500, 0}, {0, 500}, {1000, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p[static_cast<std::size_t>(i) + 1].X, esperados[i][0], 1e-9) << i;
        EXPECT_NEAR(p[static_cast<std::size_t>(i) + 1].Y, esperados[i][1], 1e-9) << i;
    }
    const std::vector<std::string> esperadas = {"** Archivo gráfico: " + doc.d.ruta,
                                                "** Elementos gráficos transformados: 1",
                                                "** Puntos transformados: 3", Fila};
    EXPECT_EQ(r->lineas, esperadas);
    // The codes of the lines compared without regard to letter case; the 3D line.
    const auto r3 = Genera(*doc.d, c / "zsm00008.zsm", {"lin3", "541", "568", "S"});
    ASSERT_EQ(r3->r.Puntos, 2);
    EXPECT_NEAR(r3->lista.Puntos[1].X, 0, 1e-9);
    EXPECT_NEAR(r3->lista.Puntos[1].Y, 0, 1e-9);
    EXPECT_NEAR(r3->lista.Puntos[2].X, 1000, 1e-9);
}

TEST(GeneracionSimbolo, ParadasSinArchivo) {
    struct Caso {
        const char* nombre;
        std::vector<std::array<double, 2>> situacion, tamaño;
        std::vector<std::string> lineas;
    };
    const std::string NoP = "ERR: No se encontró el punto de Situación";
    const std::string NoS = "ERR: No se encontró el punto de Tamaño/Dirección";
    const std::string Cerca = "ERR: Los puntos de Situación y de Tamaño/Dirección están demasiado próximos";
    // The cases cover missing points, points 0.05 apart, and two of each point with the first of
    // each pair too close.
    const Caso casos[] = {
        {"ninguno", {}, {}, {NoP, Fila}},
        {"sin situación", {}, {{0, 0}}, {NoP, Fila}},
        {"sin tamaño", {{0, 0}}, {}, {NoS, Fila}},
        {"a 0.05", {{10, 10}}, {{10.05, 10}}, {Cerca, Fila}},
        {"dos de cada uno, cerca",
         {{0, 0}, {50, 50}},
         {{0, 0.05}, {60, 60}},
         {"ERR: Existe más de un punto de Situación", "ERR: Existe más de un punto de Tamaño/Dirección", Cerca, Fila}},
    };
    for (const Caso& c : casos) {
        Documento doc;
        CarpetaPrueba dir;
        for (const auto& p : c.situacion) doc.d.Simbolo("541", p[0], p[1]);
        for (const auto& p : c.tamaño) doc.d.Simbolo("568", p[0], p[1]);
        // Each case has a line, so any stop comes from the two points alone.
        doc.d.Linea("280", 201, {{0, 0}, {1, 1}});
        // An older symbol of that number stays as it was.
        const std::string ruta = dir / "zsm00001.zsm";
        // The 5-byte "viejo" must keep its size when the run stops.
        std::ofstream(ruta) << "viejo";
        const auto r = Genera(*doc.d, ruta);
        EXPECT_FALSE(r->r.Escrito) << c.nombre;
        // The first log line names the graphic file and is skipped.
        std::vector<std::string> lineas(r->lineas.begin() + 1, r->lineas.end());
        EXPECT_EQ(lineas, c.lineas) << c.nombre;
        EXPECT_EQ(fs::file_size(ruta), 5u) << c.nombre;
        // The bar is ended even when the run stops.
        EXPECT_EQ(r->barra.eventos.back(), "final") << c.nombre;
    }
    // The same code for both points: one element is both, too close.
    Documento doc;
    CarpetaPrueba dir;
    doc.d.Simbolo("541", 3, 4);
    // With one code for both points, the same element is found as both. The distance is 0, so the
    // run stops and no file is made.
    const auto r = Genera(*doc.d, dir / "zsm00002.zsm", {"280", "541", "541", "S"});
    EXPECT_EQ(r->lineas[1], Cerca);
    EXPECT_FALSE(fs::exists(dir / "zsm00002.zsm"));
    // 0.2 apart: accepted; the first of two placement points is used.
    Documento otro;
    otro.d.Simbolo("541", 10, 10);
    otro.d.Simbolo("541", 99, 99);
    otro.d.Simbolo("568", 10.2, 10);
    otro.d.Linea("280", 201, {{10.1, 10}, {10.2, 10}});
    const auto bien = Genera(*otro.d, dir / "zsm00003.zsm");
    EXPECT_TRUE(bien->r.Escrito);
    // The duplicate is reported but the file is still written. X = 500 shows that the placement
    // point used was (10, 10).
    EXPECT_EQ(bien->lineas[1], "ERR: Existe más de un punto de Situación");
    EXPECT_NEAR(bien->lista.Puntos[1].X, 500, 1e-6);
}

// The file's bytes: the header, the name, every pair; read back by the
// program's reader and by the independent one.
TEST(GeneracionSimbolo, ArchivoDelSimbolo) {
    struct Caso {
        const char* nombre;
        int lineas, puntosPorLinea;  // pairs in use: lineas × (puntosPorLinea + 1)
        std::int32_t ultimo, limite;
        std::uintmax_t bytes;
    };
    // The file is 48 bytes of header and name plus 16 × (limit + 2): 48 + 16 × 253 = 4096, and 48
    // + 16 × 509 = 8192. Three lines of 99 points give 300 pairs, so the last pair is 299.
    const Caso casos[] = {{"sin líneas", 0, 0, -1, 251, 4096},
                          {"una de tres", 1, 3, 3, 251, 4096},
                          {"251 pares", 1, 250, 250, 251, 4096},
                          {"252 pares", 1, 251, 251, 507, 8192},
                          {"varias", 3, 99, 299, 507, 8192}};
    for (const Caso& c : casos) {
        Documento doc;
        CarpetaPrueba dir;
        doc.d.Simbolo("541", 0, 0);
        doc.d.Simbolo("568", 10, 0);
        for (int k = 0; k < c.lineas; ++k) {
            cldGElto e;
            e.Codigo("280");
            e.Tipo(201);
            for (int i = 0; i < c.puntosPorLinea; ++i) e.AñadePunto(i * 0.01, k, 0);
            doc.d.Alta(e);
        }
        const std::string ruta = dir / "zsm00007.zsm";
        const auto r = Genera(*doc.d, ruta, {"280", "541", "568", " Casa "});
        ASSERT_TRUE(r->r.Escrito) << c.nombre;
        EXPECT_EQ(fs::file_size(ruta), c.bytes) << c.nombre;
        const std::vector<std::uint8_t> b = prueba_documento::Bytes(ruta);
        // i32 reads four bytes as a little-endian 32-bit integer.
        auto i32 = [&](std::size_t k) {
            return static_cast<std::int32_t>(b[k] | b[k + 1] << 8 | b[k + 2] << 16 | static_cast<std::uint32_t>(b[k + 3]) << 24);
        };
        const std::int32_t superior = c.limite + 1;
        // The last field is 16 × (limit + 2), the bytes of the pair area. For limit 251 that is
        // 4048, and 48 + 4048 = 4096.
        const std::int32_t cabecera[] = {1, static_cast<std::int32_t>(0xB0000BCDu), c.ultimo, c.limite, 0,
                                         superior, 16, 16 * (superior + 1)};
        for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(i32(4 * k), cabecera[k]) << c.nombre << " campo " << k;
        // " Casa " is stored without its leading blank and padded with blanks to 16 bytes.
        EXPECT_EQ(std::string(b.begin() + 32, b.begin() + 48), "Casa            ") << c.nombre;
        // The program's reader draws the same strokes.
        std::int32_t ultimo = -2;
        std::vector<PuntoSimbolo> leidos;
        ASSERT_TRUE(LeeArchivoSimbolo(ruta, ultimo, leidos)) << c.nombre;
        EXPECT_EQ(ultimo, c.ultimo);
        ASSERT_GE(leidos.size(), static_cast<std::size_t>(c.ultimo + 1));
        for (std::int32_t k = 0; k <= c.ultimo; ++k) {
            EXPECT_EQ(leidos[static_cast<std::size_t>(k)].X, r->lista.Puntos[static_cast<std::size_t>(k)].X);
            EXPECT_EQ(leidos[static_cast<std::size_t>(k)].Y, r->lista.Puntos[static_cast<std::size_t>(k)].Y);
        }
        std::string nombre;
        ASSERT_TRUE(LeeNombreSimbolo(ruta, nombre));
        EXPECT_EQ(nombre, "Casa            ");
        int codigo = 0;
        const std::string volcado = Vuelca(ruta, codigo);
        EXPECT_EQ(codigo, 0) << volcado;
        EXPECT_NE(volcado.find("ultimo " + std::to_string(c.ultimo) + " limite " + std::to_string(c.limite)),
                  std::string::npos)
            << volcado;
        // libres is superior − ultimo; for the empty case that is 252 − (−1) = 253.
        EXPECT_NE(volcado.find("libres " + std::to_string(superior - c.ultimo)), std::string::npos) << volcado;
        if (c.lineas == 1 && c.puntosPorLinea == 3) {
            EXPECT_NE(volcado.find("LEVANTA\n0.000000 0.000000\n1.000000 0.000000\n2.000000 0.000000\n"), std::string::npos)
                << volcado;
        }
    }
}

// Characters that code page 1252 holds take their byte, others become '?'. A name of blanks gives
// 16 blanks, and a name longer than 16 is cut to 16.
TEST(GeneracionSimbolo, NombreEnLaPaginaDeCodigos) {
    struct Caso {
        std::string nombre, campo;
    };
    const Caso casos[] = {{"Año", "A\xF1o             "},
                          {"€ 漢字", std::string("\x80 ??") + std::string(12, ' ')},
                          {"   ", "                "},
                          {"abcdefghijklmnopqrs", "abcdefghijklmnop"}};
    for (const Caso& c : casos) {
        ListaPuntosSimbolo l;
        // An empty list still gives the 4096-byte file.
        const std::vector<std::uint8_t> b = BytesArchivoSimbolo(l, c.nombre);
        ASSERT_EQ(b.size(), 4096u);
        EXPECT_EQ(std::string(b.begin() + 32, b.begin() + 48), c.campo) << c.nombre;
    }
}

// A symbol folder where the file cannot go (a regular file in its place): an
// "ERR: " line, the run's lines after it as usual.
TEST(GeneracionSimbolo, ArchivoQueNoSePuedeEscribir) {
    Documento doc;
    CarpetaPrueba dir;
    doc.d.Simbolo("541", 0, 0);
    doc.d.Simbolo("568", 10, 0);
    doc.d.Linea("280", 201, {{1, 1}, {2, 2}});
    // A regular file named "simbolos" stands where the folder should be, so the symbol file cannot
    // be created.
    std::ofstream(dir / "simbolos") << "no es una carpeta";
    const std::string ruta = dir / "simbolos/zsm00001.zsm";
    const auto r = Genera(*doc.d, ruta);
    EXPECT_FALSE(r->r.Escrito);
    // The ERR line comes right after the graphic file line, and the counts are still reported.
    const std::vector<std::string> esperadas = {"** Archivo gráfico: " + doc.d.ruta, "ERR: No se pudo escribir " + ruta,
                                                "** Elementos gráficos transformados: 1",
                                                "** Puntos transformados: 2", Fila};
    EXPECT_EQ(r->lineas, esperadas);
}

// The bar: 0 to N, a step of N / 40 (at least 2), filled at the end.
TEST(GeneracionSimbolo, BarraDeProgreso) {
    Documento doc;
    CarpetaPrueba dir;
    doc.d.Simbolo("541", 0, 0);
    doc.d.Simbolo("568", 10, 0);
    // The 98 lines and the two symbols make 100 elements, the bar's range. Values are reported
    // every 2, from 2 to 100.
    for (int i = 0; i < 98; ++i) doc.d.Linea("280", 201, {{1, 1}, {2, 2}});
    const auto r = Genera(*doc.d, dir / "zsm00001.zsm");
    std::vector<std::string> esperados = {"inicio 0 100"};
    for (int v = 2; v <= 100; v += 2) esperados.push_back("valor " + std::to_string(v));
    esperados.push_back("llena");
    esperados.push_back("final");
    EXPECT_EQ(r->barra.eventos, esperados);
}

// A million line points: the list grows in its steps, the file holds every
// pair and the program's reader takes it back.
TEST(GeneracionSimbolo, UnMillonDePuntos) {
    Documento doc;
    CarpetaPrueba dir;
    doc.d.Simbolo("541", 0, 0);
    doc.d.Simbolo("568", 1000, 0);
    // 32 lines of 32000 points give 1,024,000 points and 32 × 32001 = 1,024,032 pairs.
    constexpr int PorLinea = 32000, NumLineas = 32;
    for (int k = 0; k < NumLineas; ++k) {
        cldGElto e;
        e.Codigo("280");
        e.Tipo(201);
        for (int i = 0; i < PorLinea; ++i) e.AñadePunto(i * 0.01, k, 0);
        doc.d.Alta(e);
    }
    const std::string ruta = dir / "zsm32767.zsm";
    const auto r = Genera(*doc.d, ruta);
    ASSERT_TRUE(r->r.Escrito);
    EXPECT_EQ(r->r.Puntos, PorLinea * NumLineas);
    const std::int32_t pares = NumLineas * (PorLinea + 1);
    EXPECT_EQ(r->lista.UltimoPunto, pares - 1);
    // 251, then 256 more each time the last pair reaches the limit.
    const std::int32_t limite = 251 + 256 * ((pares - 251 + 255) / 256);
    EXPECT_EQ(r->lista.LimitePuntos, limite);
    // The size is 48 + 16 × 1,024,253 = 16,388,096 bytes.
    EXPECT_EQ(fs::file_size(ruta), 48u + 16u * static_cast<std::uintmax_t>(limite + 2));
    std::int32_t ultimo = 0;
    std::vector<PuntoSimbolo> leidos;
    ASSERT_TRUE(LeeArchivoSimbolo(ruta, ultimo, leidos));
    EXPECT_EQ(ultimo, pares - 1);
    EXPECT_EQ(leidos[static_cast<std::size_t>(pares - 1)].X, r->lista.Puntos[static_cast<std::size_t>(pares - 1)].X);
}
