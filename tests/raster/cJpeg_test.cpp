#include "raster/cJpeg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <jpeglib.h>

#include "core/base/ErrorSistema.h"
#include "platform/Archivos.h"
#include "raster/cImage.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"

namespace {
// Output of a shell command, and whether it ended well.
std::string Salida(const std::string& orden, bool* bien = nullptr) {
    std::string texto;
    FILE* p = popen((orden + " 2>&1").c_str(), "r");
    if (!p) return texto;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) texto.append(buf, n);
    const int rc = pclose(p);
    if (bien) *bien = rc == 0;
    return texto;
}

[[maybe_unused]] bool Hay(const std::string& programa) { return Salida("command -v " + programa + " >/dev/null && echo si") == "si\n"; }

std::string Entre(const std::string& ruta) { return "'" + ruta + "'"; }

std::vector<std::uint8_t> Bytes(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Pixels of a binary PPM (P6, maxval 255) as red, green, blue.
bool LeePPM(const std::string& ruta, int& w, int& h, std::vector<std::uint8_t>& rgb) {
    std::ifstream f(ruta, std::ios::binary);
    std::string magia;
    int maximo = 0;
    if (!(f >> magia >> w >> h >> maximo) || magia != "P6" || maximo != 255) return false;
    f.get();
    rgb.resize(static_cast<std::size_t>(w) * h * 3);
    return static_cast<bool>(f.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size())));
}

// The pixels of a JPEG file as djpeg decodes them: none when it fails or
// gives another size.
std::vector<std::uint8_t> PixelesDjpeg(const std::string& ruta, int w, int h) {
    const std::string ppm = ruta + ".ppm";
    bool bien = false;
    Salida("djpeg -pnm -outfile " + Entre(ppm) + " " + Entre(ruta), &bien);
    int dw = 0, dh = 0;
    std::vector<std::uint8_t> rgb;
    if (!bien || !LeePPM(ppm, dw, dh, rgb) || dw != w || dh != h) return {};
    return rgb;
}

// A 24-bit picture whose pixel (x, y) is colores(x, y) = 0x00BBGGRR.
template <class F>
std::unique_ptr<cImage> Imagen24(int w, int h, F colores) {
    auto img = std::make_unique<cImage>();
    EXPECT_TRUE(img->Create(w, h, 24));
    std::uint8_t* bits = img->DIBitsPtr();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* fila = bits + static_cast<std::ptrdiff_t>(h - 1 - y) * img->BytesPerScanLine();
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colores(x, y);
            fila[3 * x] = static_cast<std::uint8_t>(c >> 16);
            fila[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
            fila[3 * x + 2] = static_cast<std::uint8_t>(c);
        }
    }
    return img;
}

// A smooth picture: slow gradients and a gentle wave in every channel.
std::uint32_t Suave(int x, int y) {
    const int r = static_cast<int>(128 + 100 * std::sin(x / 23.0) * std::cos(y / 31.0));
    const int g = (x * 255) / 199;
    const int b = static_cast<int>(128 + 90 * std::cos((x + y) / 40.0));
    return static_cast<std::uint32_t>(r | (g << 8) | (b << 16));
}

int Error(const std::function<void()>& f, std::string* texto = nullptr) {
    try {
        f();
    } catch (const ErrorSistema& e) {
        if (texto) *texto = e.Descripcion();
        return e.Numero();
    }
    return 0;
}
}  // namespace

TEST(cJpeg, CuantificadoresPorCalidad) {
    struct Caso {
        int calidad;
        std::vector<int> luminancia, crominancia;
    } casos[] = {
        {50, {16, 12, 12, 14, 12, 10, 16, 14, 14, 14}, {18, 18, 18, 24, 22, 24, 48, 26, 26, 48}},
        {75, {8, 6, 6, 8, 6, 6, 8, 8, 7, 8}, {9, 10, 10, 12, 11, 12, 24, 14, 14, 24}},
        {85, {5, 4, 4, 5, 4, 4, 5, 5, 4, 5}, {6, 6, 6, 8, 7, 8, 15, 8, 8, 15}},
        {100, std::vector<int>(64, 1), std::vector<int>(64, 1)},
        {1, std::vector<int>(64, 255), std::vector<int>(64, 255)},
    };
    for (const auto& c : casos) {
        cJpeg j;
        j.Quality(c.calidad);
        EXPECT_EQ(j.Quality(), c.calidad);
        for (std::size_t i = 0; i < c.luminancia.size(); ++i) {
            EXPECT_EQ(j.Cuantificadores(0)[i], c.luminancia[i]) << c.calidad << " " << i;
            EXPECT_EQ(j.Cuantificadores(1)[i], c.crominancia[i]) << c.calidad << " " << i;
        }
    }
}

TEST(cJpeg, CalidadFueraDeRangoNoCambiaNada) {
    cJpeg j;
    const auto antes = j.Cuantificadores(0);
    EXPECT_EQ(j.Quality(), 75);
    for (int q : {0, 101, -5}) {
        j.Quality(q);
        EXPECT_EQ(j.Quality(), 75);
        EXPECT_EQ(j.Cuantificadores(0), antes);
    }
}

TEST(cJpeg, FactoresDeMuestreo) {
    cJpeg j;
    ASSERT_EQ(j.Componentes().size(), 3u);  // the default, 2 × 2 against 1 × 1
    EXPECT_EQ(j.Componentes()[0].Hi, 2);
    EXPECT_EQ(j.Componentes()[0].Vi, 2);
    EXPECT_EQ(j.Componentes()[1].Hi, 1);
    EXPECT_EQ(j.Componentes()[2].Tqi, 1);

    j.SetSamplingFrequencies(3, 2, 0, 0, 0, 0);
    ASSERT_EQ(j.Componentes().size(), 1u);
    EXPECT_EQ(j.Componentes()[0].Hi, 1);
    EXPECT_EQ(j.Componentes()[0].Vi, 1);

    struct Caso {
        int f[6];
    } malos[] = {{{1, 1, 0, 1, 1, 1}}, {{0, 1, 1, 1, 1, 1}}, {{5, 1, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 5}}};
    for (const auto& c : malos) {
        std::string texto;
        EXPECT_EQ(Error([&] { j.SetSamplingFrequencies(c.f[0], c.f[1], c.f[2], c.f[3], c.f[4], c.f[5]); }, &texto),
                  1);
        EXPECT_EQ(texto, "Invalid Sampling Value");
        EXPECT_EQ(j.Componentes().size(), 1u);  // unchanged
    }
}

TEST(cJpeg, ComentarioDemasiadoLargo) {
    cJpeg j;
    j.Comment("abc");
    std::string texto;
    EXPECT_EQ(Error([&] { j.Comment(std::string(65534, 'x')); }, &texto), 1);
    EXPECT_EQ(texto, "Illegal Comment Length");
    EXPECT_EQ(j.Comment(), "abc");
    // Characters, not bytes: 65533 "ñ" fit.
    std::string enes;
    for (int i = 0; i < 65533; ++i) enes += "ñ";
    j.Comment(enes);
    EXPECT_EQ(j.Comment(), enes);
}

TEST(cJpeg, TamañosDeLasComponentesYRelleno) {
    // 20 × 10 at 2, 2, 1, 1, 1, 1: Y drawn 20 × 10 in 24 × 16, Cb and Cr 10 × 5 in 16 × 8.
    auto img = Imagen24(20, 10, [](int x, int y) { return static_cast<std::uint32_t>(x * 10 + y * 3) * 0x010101u; });
    cJpeg j;
    ASSERT_EQ(j.SampleHDC(img->hDC(), 20, 10, 0, 0), 0);
    const auto& c = j.Componentes();
    struct Esperado {
        int Ci, cw, ch, pw, ph;
    } esperados[] = {{1, 20, 10, 24, 16}, {2, 10, 5, 16, 8}, {3, 10, 5, 16, 8}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c[i].Ci, esperados[i].Ci);
        EXPECT_EQ(c[i].cw, esperados[i].cw);
        EXPECT_EQ(c[i].ch, esperados[i].ch);
        EXPECT_EQ(c[i].pw, esperados[i].pw);
        EXPECT_EQ(c[i].ph, esperados[i].ph);
        EXPECT_EQ(c[i].muestras.size(), static_cast<std::size_t>(esperados[i].pw * esperados[i].ph));
    }
    // Grey pixels: Y is the grey itself; the padding repeats the last
    // drawn column, then the last drawn row.
    const auto& y = c[0].muestras;
    for (int f = 0; f < 16; ++f)
        for (int x = 0; x < 24; ++x) {
            const int xf = std::min(x, 19), yf = std::min(f, 9);
            EXPECT_EQ(y[static_cast<std::size_t>(f * 24 + x)], xf * 10 + yf * 3) << x << "," << f;
        }
    // Cb and Cr of grey are 128; Y of Cb's area is not looked at.
    for (auto v : c[1].muestras) EXPECT_EQ(v, 128);
}

TEST(cJpeg, ComponenteSubmuestreadaPromediaElArea) {
    // 2 × 2 blocks of one colour each: at 2, 2, 1, 1, 1, 1 every Cb and Cr
    // sample comes from one block's average, here its own colour.
    auto img = Imagen24(4, 2, [](int x, int) { return x < 2 ? 0x0000FFu : 0xFF0000u; });
    cJpeg j;
    ASSERT_EQ(j.SampleHDC(img->hDC(), 4, 2, 0, 0), 0);
    const auto& cb = j.Componentes()[1].muestras;
    const auto& cr = j.Componentes()[2].muestras;
    EXPECT_EQ(j.Componentes()[1].cw, 2);
    EXPECT_EQ(cb[0], 85);   // red: -0.16874·255 + 128
    EXPECT_EQ(cr[0], 255);  // red: 0.5·255 + 128, held at 255
    EXPECT_EQ(cb[1], 255);  // blue
    EXPECT_EQ(cr[1], 107);  // blue: -0.08131·255 + 128
    EXPECT_EQ(cb[2], cb[1]);  // padding repeats the last column
    // A 6 × 6 rectangle: Y and Cb share the padded size 8 × 8 but Cb is
    // drawn at 3 × 3, and Cr uses Cb's drawing.
    auto img6 = Imagen24(6, 6, [](int x, int) { return x % 2 ? 0xFFFFFFu : 0u; });
    ASSERT_EQ(j.SampleHDC(img6->hDC(), 6, 6, 0, 0), 0);
    const auto& c = j.Componentes();
    EXPECT_EQ(c[0].pw, 8);
    EXPECT_EQ(c[1].pw, 8);
    EXPECT_EQ(c[1].cw, 3);
    EXPECT_EQ(c[0].muestras[0], 0);
    EXPECT_EQ(c[0].muestras[1], 255);
    // Black and white columns averaged 2:1: luminance of the stretch is not
    // asked, but Cb and Cr of grey stay 128.
    EXPECT_EQ(c[1].muestras[0], 128);
    EXPECT_EQ(c[2].muestras[7], 128);
}

TEST(cJpeg, GrisUniformeDaMuestrasPlanas) {
    auto img = Imagen24(17, 9, [](int, int) { return 0x808080u; });
    cJpeg j;
    j.SetSamplingFrequencies(1, 1, 1, 1, 1, 1);
    ASSERT_EQ(j.SampleHDC(img->hDC(), 17, 9, 0, 0), 0);
    for (const auto& c : j.Componentes())
        for (auto v : c.muestras) EXPECT_EQ(v, 128);
}

TEST(cJpeg, SampleHDCSinImagenOSinLados) {
    cJpeg j;
    cImage vacia;
    EXPECT_EQ(j.SampleHDC(vacia.hDC(), 10, 10, 0, 0), 1);
    auto img = Imagen24(4, 4, [](int, int) { return 0u; });
    EXPECT_EQ(j.SampleHDC(img->hDC(), 0, 4, 0, 0), 1);
    EXPECT_EQ(j.SampleHDC(img->hDC(), 4, -1, 0, 0), 1);
    // Sides whose rounded bitmap does not fit in 32 bits: overflow.
    EXPECT_EQ(Error([&] { j.SampleHDC(img->hDC(), 2147483647, 1, 0, 0); }), 6);
    EXPECT_EQ(Error([&] { j.SampleHDC(img->hDC(), 40000, 40000, 0, 0); }), 6);
}

namespace {
// The segments of a written file, one line each, as the independent walker
// tests/tools/jpeg_marcadores.py reads them; APP0 and DHT without their
// lengths and contents (a DHT keeps its Tc/Th byte).
std::vector<std::string> Segmentos(const std::string& ruta) {
    bool bien = false;
    const std::string texto =
        Salida("/usr/bin/python3 " + Entre(DatosPrueba("../tools/jpeg_marcadores.py")) + " " + Entre(ruta), &bien);
    EXPECT_TRUE(bien) << texto;
    std::vector<std::string> lineas;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);) {
        if (l.rfind("APP0", 0) == 0) l = "APP0";
        if (l.rfind("DHT", 0) == 0) l = "DHT " + l.substr(l.rfind(' ') + 1);
        lineas.push_back(l);
    }
    return lineas;
}
}  // namespace

TEST(cJpeg, SegmentosDelArchivo) {
    auto img = Imagen24(20, 10, Suave);
    struct Caso {
        int f[6];
        std::string comentario;
        std::vector<std::string> segmentos;
    } casos[] = {
        {{1, 1, 1, 1, 1, 1},
         "",
         {"SOI", "APP0", "COM 3 20", "DQT 67 00", "DQT 67 01", "SOF0 17 P=8 Y=10 X=20 1:11:0 2:11:1 3:11:1",
          "DHT 00", "DHT 10", "DHT 01", "DHT 11", "SOS 12 1:00 2:11 3:11 Ss=0 Se=63 AhAl=00", "EOI"}},
        {{1, 1, 0, 0, 0, 0},
         "abc",
         {"SOI", "APP0", "COM 5 616263", "COM 3 20", "DQT 67 00", "SOF0 11 P=8 Y=10 X=20 1:11:0", "DHT 00",
          "DHT 10", "SOS 8 1:00 Ss=0 Se=63 AhAl=00", "EOI"}},
        // The comment in code page 1252, one byte a character.
        {{1, 1, 0, 0, 0, 0},
         "añ€",
         {"SOI", "APP0", "COM 5 61f180", "COM 3 20", "DQT 67 00", "SOF0 11 P=8 Y=10 X=20 1:11:0", "DHT 00",
          "DHT 10", "SOS 8 1:00 Ss=0 Se=63 AhAl=00", "EOI"}},
        {{2, 2, 1, 1, 1, 1},
         "",
         {"SOI", "APP0", "COM 3 20", "DQT 67 00", "DQT 67 01", "SOF0 17 P=8 Y=10 X=20 1:22:0 2:11:1 3:11:1",
          "DHT 00", "DHT 10", "DHT 01", "DHT 11", "SOS 12 1:00 2:11 3:11 Ss=0 Se=63 AhAl=00", "EOI"}},
        // Y alone (16 blocks per MCU), then Cb with Cr; every table before
        // the first scan.
        {{4, 4, 1, 1, 1, 1},
         "",
         {"SOI", "APP0", "COM 3 20", "DQT 67 00", "DQT 67 01", "SOF0 17 P=8 Y=10 X=20 1:44:0 2:11:1 3:11:1",
          "DHT 00", "DHT 10", "DHT 01", "DHT 11", "SOS 8 1:00 Ss=0 Se=63 AhAl=00",
          "SOS 10 2:11 3:11 Ss=0 Se=63 AhAl=00", "EOI"}},
        // Y with Cb (8 blocks), then Cr alone with the same tables.
        {{2, 2, 2, 2, 2, 2},
         "abc",
         {"SOI", "APP0", "COM 5 616263", "COM 3 20", "DQT 67 00", "DQT 67 01",
          "SOF0 17 P=8 Y=10 X=20 1:22:0 2:22:1 3:22:1", "DHT 00", "DHT 10", "DHT 01", "DHT 11",
          "SOS 10 1:00 2:11 Ss=0 Se=63 AhAl=00", "SOS 8 3:11 Ss=0 Se=63 AhAl=00", "EOI"}},
    };
    CarpetaPrueba carpeta;
    int n = 0;
    const std::vector<std::uint8_t> inicio = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46,
                                              0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};
    for (const auto& c : casos) {
        cJpeg j;
        j.SetSamplingFrequencies(c.f[0], c.f[1], c.f[2], c.f[3], c.f[4], c.f[5]);
        j.Comment(c.comentario);
        ASSERT_EQ(j.SampleHDC(img->hDC(), 20, 10, 0, 0), 0);
        const std::string ruta = carpeta / ("s" + std::to_string(n++) + ".jpg");
        ASSERT_EQ(j.SaveFile(ruta), 0);
        EXPECT_EQ(Segmentos(ruta), c.segmentos) << ruta;
        const std::vector<std::uint8_t> bytes = Bytes(ruta);
        ASSERT_GT(bytes.size(), inicio.size());
        EXPECT_TRUE(std::equal(inicio.begin(), inicio.end(), bytes.begin()));
    }
}

TEST(cJpeg, SaveFileResultados) {
    CarpetaPrueba carpeta;
    auto img = Imagen24(9, 7, Suave);
    cJpeg j;
    ASSERT_EQ(j.SampleHDC(img->hDC(), 9, 7, 0, 0), 0);
    EXPECT_EQ(j.SaveFile(""), 1);
    const std::string ruta = carpeta / "a.jpg";
    ASSERT_TRUE(EscribeArchivoSeguro(ruta, std::string_view("otro")));
    EXPECT_EQ(j.SaveFile(ruta), 2);
    EXPECT_EQ(Bytes(ruta), std::vector<std::uint8_t>({'o', 't', 'r', 'o'}));  // never overwritten
    const std::string nueva = carpeta / "b.jpg";
    EXPECT_EQ(j.SaveFile(nueva), 0);
    // The same samples again under another name give the same bytes.
    EXPECT_EQ(j.SaveFile(carpeta / "c.jpg"), 0);
    EXPECT_EQ(Bytes(nueva), Bytes(carpeta / "c.jpg"));
    // Nothing but the two files: no temporary left behind.
    std::vector<std::string> nombres;
    ASSERT_TRUE(archivos().Lista(carpeta.Ruta(), nombres));
    EXPECT_EQ(nombres, (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
}

TEST(cJpeg, SaveFileErroresNoDejanArchivo) {
    CarpetaPrueba carpeta;
    auto img = Imagen24(8, 8, Suave);
    auto ancha = Imagen24(65536, 1, [](int x, int) { return static_cast<std::uint32_t>(x & 255); });
    ASSERT_TRUE(archivos().CreaCarpeta(carpeta / "carpeta"));
    ASSERT_TRUE(EscribeArchivoSeguro(carpeta / "archivo", std::string_view("x")));
    struct Caso {
        const char* nombre;
        std::function<void(cJpeg&)> prepara;
        std::string ruta;
        int error;
    } casos[] = {
        {"sin muestras", [](cJpeg&) {}, carpeta / "a.jpg", 9},
        {"factores tras las muestras",
         [&](cJpeg& j) {
             j.SampleHDC(img->hDC(), 8, 8, 0, 0);
             j.SetSamplingFrequencies(1, 1, 1, 1, 1, 1);
         },
         carpeta / "a.jpg", 9},
        {"65536 de ancho", [&](cJpeg& j) { j.SampleHDC(ancha->hDC(), 65536, 1, 0, 0); }, carpeta / "a.jpg", 6},
        {"65501 de alto", [&](cJpeg& j) { j.SampleHDC(ancha->hDC(), 1, 65501, 0, 0); }, carpeta / "a.jpg", 6},
        {"comentario fuera de 1252",
         [&](cJpeg& j) {
             j.SampleHDC(img->hDC(), 8, 8, 0, 0);
             j.Comment("Ω");
         },
         carpeta / "a.jpg", 6},
        {"nombre de una carpeta", [&](cJpeg& j) { j.SampleHDC(img->hDC(), 8, 8, 0, 0); }, carpeta / "carpeta", 75},
        {"ruta a través de un archivo", [&](cJpeg& j) { j.SampleHDC(img->hDC(), 8, 8, 0, 0); },
         carpeta / "archivo/a.jpg", 75},
    };
    for (const auto& c : casos) {
        cJpeg j;
        c.prepara(j);
        EXPECT_EQ(Error([&] { j.SaveFile(c.ruta); }), c.error) << c.nombre;
        std::vector<std::string> nombres;
        ASSERT_TRUE(archivos().Lista(carpeta.Ruta(), nombres));
        EXPECT_EQ(nombres, (std::vector<std::string>{"archivo", "carpeta"})) << c.nombre;
        EXPECT_TRUE(archivos().Estado(carpeta / "carpeta").EsCarpeta());
    }
}

TEST(cJpeg, LadosExtremosSeEscriben) {
    // 1 × 1 and 65500 × 1 at the default 2 × 2 sampling: one MCU of padding
    // around one pixel, and the widest side the coder takes.
    CarpetaPrueba carpeta;
    struct Caso {
        int ancho;
    } casos[] = {{1}, {65500}};
    for (const auto& c : casos) {
        auto img = Imagen24(c.ancho, 1, [](int x, int) { return x % 2 ? 0x2040C0u : 0xC04020u; });
        cJpeg j;
        ASSERT_EQ(j.SampleHDC(img->hDC(), c.ancho, 1, 0, 0), 0);
        const std::string ruta = carpeta / (std::to_string(c.ancho) + ".jpg");
        ASSERT_EQ(j.SaveFile(ruta), 0);
        const auto s = Segmentos(ruta);
        ASSERT_GE(s.size(), 6u);
        EXPECT_EQ(s[5], "SOF0 17 P=8 Y=1 X=" + std::to_string(c.ancho) + " 1:22:0 2:11:1 3:11:1");
    }
}


TEST(cJpeg, LectoresDeFueraLoLeen) {
    if (!Hay("djpeg") || !Hay("identify")) GTEST_SKIP() << "djpeg (libjpeg-turbo-progs) o identify (ImageMagick) no está";
    CarpetaPrueba carpeta;
    const int w = 200, h = 120;
    auto img = Imagen24(w, h, Suave);
    cJpeg j;
    j.Quality(85);
    j.SetSamplingFrequencies(1, 1, 1, 1, 1, 1);
    ASSERT_EQ(j.SampleHDC(img->hDC(), w, h, 0, 0), 0);
    const std::string ruta = carpeta / "suave.jpg";
    ASSERT_EQ(j.SaveFile(ruta), 0);

    bool bien = false;
    const std::string info = Salida("identify -verbose " + Entre(ruta), &bien);
    ASSERT_TRUE(bien) << info;
    EXPECT_NE(info.find("Quality: 85"), std::string::npos) << info;
    EXPECT_NE(info.find("sampling-factor: 1x1,1x1,1x1"), std::string::npos) << info;
    EXPECT_NE(info.find("Geometry: 200x120+0+0"), std::string::npos) << info;

    const std::vector<std::uint8_t> rgb = PixelesDjpeg(ruta, w, h);
    ASSERT_FALSE(rgb.empty());
    double error = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = Suave(x, y);
            const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            for (int k = 0; k < 3; ++k) {
                const double d = static_cast<double>(p[k]) - ((c >> (8 * k)) & 255);
                error += d * d;
            }
        }
    const double psnr = 10 * std::log10(255.0 * 255.0 / (error / (w * h * 3)));
    EXPECT_GE(psnr, 40.0);
}

// Files of several scans, read by libjpeg's own djpeg: every Huffman table
// comes before the first scan and serves all the scans that use it (a table
// made from one scan's counts alone would lack symbols of the other and the
// reader would stop), and the picture decodes as well as a one-scan file.
TEST(cJpeg, VariosEscaneosConTodasLasTablasDelante) {
    if (!Hay("djpeg")) GTEST_SKIP() << "djpeg (libjpeg-turbo-progs) no está";
    CarpetaPrueba carpeta;
    // Red and blue fields with sharp edges: Cb and Cr differ in every block.
    const int w = 61, h = 43;
    auto colores = [](int x, int y) -> std::uint32_t {
        if ((x / 9 + y / 7) % 3 == 0) return 0x0000E0u | static_cast<std::uint32_t>(x * 3) << 8;
        if ((x / 9 + y / 7) % 3 == 1) return 0xD01000u + static_cast<std::uint32_t>(y * 2);
        return Suave(x, y);
    };
    auto img = Imagen24(w, h, colores);
    struct Caso {
        int f[6];
        int escaneos;
    } casos[] = {{{4, 4, 1, 1, 1, 1}, 2}, {{2, 2, 2, 2, 2, 2}, 2}, {{4, 4, 4, 4, 1, 1}, 3}, {{2, 2, 1, 1, 1, 1}, 1}};
    for (const Caso& c : casos) {
        const std::string nombre = std::to_string(c.f[0]) + std::to_string(c.f[1]) + std::to_string(c.f[2]) +
                                   std::to_string(c.f[3]) + std::to_string(c.f[4]) + std::to_string(c.f[5]);
        cJpeg j;
        j.Quality(90);
        j.SetSamplingFrequencies(c.f[0], c.f[1], c.f[2], c.f[3], c.f[4], c.f[5]);
        ASSERT_EQ(j.SampleHDC(img->hDC(), w, h, 0, 0), 0);
        const std::string ruta = carpeta / (nombre + ".jpg");
        ASSERT_EQ(j.SaveFile(ruta), 0);

        // The markers in the order djpeg meets them.
        bool bien = false;
        const std::string traza =
            Salida("djpeg -verbose -verbose -outfile /dev/null " + Entre(ruta), &bien);
        ASSERT_TRUE(bien) << traza;
        EXPECT_EQ(traza.find("Corrupt"), std::string::npos) << traza;
        EXPECT_EQ(traza.find("Warning"), std::string::npos) << traza;
        std::vector<std::string> orden;
        std::istringstream in(traza);
        for (std::string l; std::getline(in, l);) {
            if (l.find("Start Of Frame") != std::string::npos) orden.push_back("SOF");
            else if (l.find("Define Huffman Table") != std::string::npos) orden.push_back("DHT " + l.substr(l.rfind(' ') + 1));
            else if (l.find("Start Of Scan") != std::string::npos) orden.push_back("SOS");
        }
        std::vector<std::string> esperado = {"SOF", "DHT 0x00", "DHT 0x10", "DHT 0x01", "DHT 0x11"};
        esperado.insert(esperado.end(), static_cast<std::size_t>(c.escaneos), "SOS");
        EXPECT_EQ(orden, esperado) << nombre << "\n" << traza;

        const std::vector<std::uint8_t> rgb = PixelesDjpeg(ruta, w, h);
        ASSERT_FALSE(rgb.empty()) << nombre;
        double error = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t color = colores(x, y);
                const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
                // Luminance only: the subsampled colour of sharp edges blurs
                // by design.
                const double yo = 0.299 * (color & 255) + 0.587 * ((color >> 8) & 255) + 0.114 * ((color >> 16) & 255);
                const double yd = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
                error += (yo - yd) * (yo - yd);
            }
        EXPECT_GE(10 * std::log10(255.0 * 255.0 / (error / (w * h))), 30.0) << nombre;
    }
}

namespace {
// The quantised coefficients of every block of a JPEG file, as libjpeg's
// decoder reads them: per component, the blocks in raster order, 64 values
// each in natural order.
std::vector<std::vector<std::vector<int>>> Coeficientes(const std::string& ruta, std::vector<int>& bloquesFila) {
    std::vector<std::vector<std::vector<int>>> r;
    FILE* f = std::fopen(ruta.c_str(), "rb");
    if (!f) return r;
    jpeg_decompress_struct d;
    jpeg_error_mgr e;
    d.err = jpeg_std_error(&e);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    jvirt_barray_ptr* arrays = jpeg_read_coefficients(&d);
    for (int c = 0; c < d.num_components; ++c) {
        const jpeg_component_info& ci = d.comp_info[c];
        bloquesFila.push_back(static_cast<int>(ci.width_in_blocks));
        r.emplace_back();
        for (JDIMENSION by = 0; by < ci.height_in_blocks; ++by) {
            JBLOCKARRAY fila = (*d.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&d), arrays[c], by, 1, FALSE);
            for (JDIMENSION bx = 0; bx < ci.width_in_blocks; ++bx)
                r.back().emplace_back(fila[0][bx], fila[0][bx] + 64);
        }
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    return r;
}
}  // namespace

TEST(cJpeg, CoeficientesComoElModeloIndependiente) {
    // tests/tools/jpeg_modelo.py made the picture and, by its own
    // arithmetic (the DCT by its defining sum), the quantised coefficients
    // at quality 75 and the default sampling. The coder takes 8-bit samples
    // and rounds halves up: within 1 of the model.
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(LeePPM(DatosPrueba("raster/muestra.ppm"), w, h, rgb));
    auto img = Imagen24(w, h, [&](int x, int y) {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
        return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
    });
    cJpeg j;
    ASSERT_EQ(j.SampleHDC(img->hDC(), w, h, 0, 0), 0);
    CarpetaPrueba carpeta;
    ASSERT_EQ(j.SaveFile(carpeta / "m.jpg"), 0);
    std::vector<int> bloquesFila;
    const auto leidos = Coeficientes(carpeta / "m.jpg", bloquesFila);
    ASSERT_EQ(leidos.size(), 3u);

    std::ifstream tabla(DatosPrueba("raster/coeficientes.txt"));
    int comprobados = 0;
    for (std::string linea; std::getline(tabla, linea);) {
        std::istringstream in(linea);
        int c, by, bx;
        in >> c >> by >> bx;
        const auto& bloque = leidos[static_cast<std::size_t>(c)][static_cast<std::size_t>(by * bloquesFila[static_cast<std::size_t>(c)] + bx)];
        for (int k = 0; k < 64; ++k) {
            int esperado;
            in >> esperado;
            EXPECT_LE(std::abs(bloque[static_cast<std::size_t>(k)] - esperado), 1)
                << "componente " << c << " bloque " << by << "," << bx << " coeficiente " << k;
        }
        ++comprobados;
    }
    EXPECT_EQ(comprobados, 10);
}

TEST(cJpeg, EscrituraFallidaEsUnErrorYNoDejaNada) {
    ArchivosMemoria memoria;
    struct Instalado {
        explicit Instalado(Archivos* a) { InstalaArchivos(a); }
        ~Instalado() { InstalaArchivos(nullptr); }
    } instalado(&memoria);
    memoria.Carpeta("/planos");
    memoria.fallanEscrituras.insert("/planos/sel.jpg");
    auto img = Imagen24(8, 8, Suave);
    cJpeg j;
    ASSERT_EQ(j.SampleHDC(img->hDC(), 8, 8, 0, 0), 0);
    EXPECT_EQ(Error([&] { j.SaveFile("/planos/sel.jpg"); }), 75);
    EXPECT_FALSE(memoria.Hay("/planos/sel.jpg"));
    EXPECT_EQ(j.SaveFile("/planos/otra.jpg"), 0);
    EXPECT_EQ(memoria.Contenido("/planos/otra.jpg").substr(0, 2), "\xFF\xD8");
}

TEST(cJpeg, LasMuestrasGuardanSusCuantificadoresYSuRectangulo) {
    // The rectangle at (3, 2) of a larger picture; a part beyond it reads black.
    auto img = Imagen24(10, 6, [](int x, int y) { return static_cast<std::uint32_t>(x * 20 + y) * 0x010101u; });
    cJpeg j;
    j.SetSamplingFrequencies(1, 1, 0, 0, 0, 0);
    ASSERT_EQ(j.SampleHDC(img->hDC(), 8, 5, 3, 2), 0);
    const auto& y = j.Componentes()[0].muestras;
    EXPECT_EQ(y[0], 3 * 20 + 2);
    EXPECT_EQ(y[6], 9 * 20 + 2);
    EXPECT_EQ(y[7], 0);              // column 10: outside the picture
    EXPECT_EQ(y[3 * 8 + 1], 4 * 20 + 5);
    EXPECT_EQ(y[4 * 8 + 1], 0);      // row 6: outside
    // A quality set after the samples does not reach them: the file carries
    // the quantisers of quality 75 (the first is 8), not those of 10.
    j.Quality(10);
    CarpetaPrueba carpeta;
    ASSERT_EQ(j.SaveFile(carpeta / "q.jpg"), 0);
    const auto bytes = Bytes(carpeta / "q.jpg");
    ASSERT_GT(bytes.size(), 31u);
    EXPECT_EQ(bytes[25], 0xFF);
    EXPECT_EQ(bytes[26], 0xDB);
    EXPECT_EQ(bytes[30], 8);
    // A failed sampling keeps the samples there were.
    const auto antes = j.Componentes()[0].muestras;
    EXPECT_EQ(j.SampleHDC(nullptr, 8, 5, 0, 0), 1);
    EXPECT_EQ(j.Componentes()[0].muestras, antes);
}
