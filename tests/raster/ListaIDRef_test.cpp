// The reference image list: its file read and written field by field (every
// file written checked by the independent script tests/tools/lir.py), its
// growth, walks and search, the refusal of files whose header does not fit
// before anything is sized, the refresh from the ".geo" files, the load of
// a folder, the printed list and the choice of an image for a view.
#include "raster/ListaIDRef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <filesystem>
#include <fstream>

#include "core/base/ErrorSistema.h"
#include "tests/raster/LirPrueba.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;

namespace {

RegImagenRef Imagen(const std::string& nombre, double x0, double y0, double x1, double y1) {
    RegImagenRef r{x0, y0, x1, y1};
    r.FijaNombre(nombre);
    return r;
}

ListaImagenesRef ListaDe(const std::vector<RegImagenRef>& registros) {
    ListaImagenesRef l;
    l.IniciaLista();
    for (const RegImagenRef& r : registros) {
        l.NuevoRegistro();
        l.Lista[static_cast<std::size_t>(l.UltimoRegistro)] = r;
    }
    return l;
}

}  // namespace

TEST(ListaIDRef, UnaListaNuevaOcupa10272BytesYCreceDe64En64) {
    CarpetaPrueba c;
    ListaImagenesRef l;
    l.IniciaLista();
    l.Guarda(c / "nueva.lir");
    EXPECT_EQ(fs::file_size(c / "nueva.lir"), 10272u);
    auto d = VuelcaLIR(c / "nueva.lir");
    EXPECT_EQ(d.at(0), "cabecera\t1\t0xD00005E7\t-1\t62\t0\t63\t160\t10240\t10272");
    EXPECT_EQ(d.at(64), "63\tnunca\t\t0.0\t0.0\t0.0\t0.0");

    for (int i = 0; i < 63; ++i) {
        l.NuevoRegistro();
        l.Lista[static_cast<std::size_t>(l.UltimoRegistro)] = Imagen("I" + std::to_string(i) + ".jpg", i, 1, i + 1, 2);
        if (i == 61) { EXPECT_EQ(l.Lista.size(), 64u); }
    }
    EXPECT_EQ(l.UltimoRegistro, 62);
    EXPECT_EQ(l.LimiteLista, 126);
    EXPECT_EQ(l.Lista.size(), 128u);
    l.Guarda(c / "crecida.lir");
    EXPECT_EQ(fs::file_size(c / "crecida.lir"), 20512u);
    d = VuelcaLIR(c / "crecida.lir");
    EXPECT_EQ(d.at(0), "cabecera\t1\t0xD00005E7\t62\t126\t0\t127\t160\t20480\t20512");
    EXPECT_EQ(d.at(63), "62\tusado\tI62.jpg\t62.0\t1.0\t63.0\t2.0");
    EXPECT_EQ(d.at(64), "63\tnunca\t\t0.0\t0.0\t0.0\t0.0");
}

// The committed fixture, its bytes checked against the layout: two records,
// the second deleted.
TEST(ListaIDRef, FixtureDeDosRegistros) {
    ListaImagenesRef l;
    l.Lee(DatosPrueba("idref/dos.lir"));
    EXPECT_EQ(fs::file_size(DatosPrueba("idref/dos.lir")), 32u + 2u * 160u);
    EXPECT_EQ(l.UltimoRegistro, 1);
    EXPECT_EQ(l.LimiteLista, 0);
    ASSERT_EQ(l.Lista.size(), 2u);
    EXPECT_EQ(l.Lista[0].Nombre(), "vuelo/Ñora.jpg");
    EXPECT_EQ(l.Lista[0].XMin, 1000.5);
    EXPECT_EQ(l.Lista[0].YMax, 2400.25);
    EXPECT_FALSE(l.EnUso(1));
    EXPECT_EQ(l.Lista[1].XMin, 7);
    // A new entry at the mark grows the list by 64.
    l.NuevoRegistro();
    EXPECT_EQ(l.LimiteLista, 64);
    EXPECT_EQ(l.Lista.size(), 66u);
}

// A deleted entry keeps its record and extent; a name holding NULs reads
// them as blanks; spare records and Windows-1252 names survive the trip.
TEST(ListaIDRef, IdaYVueltaConBorradaYNombresRaros) {
    CarpetaPrueba c;
    std::string conNul = "sub/a";
    conNul += '\0';
    conNul += "b.jpg";
    ConstruyeLIR(c / "s.lir", "construye",
                 "3 62 'uno.jpg' 1 2 3 4 '' 5 6 7 8 'Ñandú €/dos.bmp' -1.5 -2.5 1e9 123456789.125 - ");
    ListaImagenesRef l;
    l.Lee(c / "s.lir");
    EXPECT_EQ(l.UltimoRegistro, 3);
    EXPECT_EQ(l.LimiteLista, 62);
    EXPECT_EQ(l.Lista.size(), 64u);
    EXPECT_EQ(l.Lista[0].Nombre(), "uno.jpg");
    EXPECT_EQ(l.Lista[0].Imagen.size(), 128u);
    EXPECT_FALSE(l.EnUso(1));
    EXPECT_EQ(l.Lista[1].XMax, 7);
    EXPECT_EQ(l.Lista[2].Nombre(), "Ñandú €/dos.bmp");
    EXPECT_EQ(l.Lista[2].YMax, 123456789.125);
    EXPECT_FALSE(l.EnUso(3));
    EXPECT_EQ(l.NumeroImagenes(), 2);
    l.Lista[1].FijaNombre(conNul);
    l.Guarda(c / "t.lir");
    const auto d = VuelcaLIR(c / "t.lir");
    EXPECT_EQ(d.at(3), "2\tusado\tÑandú €/dos.bmp\t-1.5\t-2.5\t1000000000.0\t123456789.125");
    EXPECT_EQ(d.at(4), "3\tnunca\t\t0.0\t0.0\t0.0\t0.0");
    ListaImagenesRef r;
    r.Lee(c / "t.lir");
    EXPECT_EQ(r.Lista[1].Nombre(), "sub/a b.jpg");
    // A name longer than 128 characters is cut.
    RegImagenRef largo;
    largo.FijaNombre(std::string(130, 'x'));
    EXPECT_EQ(largo.Imagen, std::string(128, 'x'));
}

// Files that are not lists, or whose counts do not fit them, are refused
// with the list's error before any record is made; the list stays.
TEST(ListaIDRef, CabecerasQueNoCabenSeRechazan) {
    CarpetaPrueba c;
    struct Caso {
        const char* nombre;
        std::string orden, argumentos;
    } casos[] = {
        {"firma", "cabecera", "0xD00005E8 -1 62 63 64"},
        {"u_enorme", "cabecera", "0xD00005E7 0 62 2147483647 64"},
        {"ultimo_mayor", "cabecera", "0xD00005E7 64 62 63 64"},
        {"n_negativo", "cabecera", "0xD00005E7 -5 62 63 64"},
        {"truncado", "cabecera", "0xD00005E7 10 62 63 40"},
        {"u_negativo", "cabecera", "0xD00005E7 -1 62 -1 0"},
    };
    for (const Caso& k : casos) ConstruyeLIR(c / k.nombre, k.orden, k.argumentos);
    {
        std::ofstream corto(c / "corto");
        corto << std::string(31, 'x');
    }
    ListaImagenesRef l = ListaDe({Imagen("a.jpg", 1, 2, 3, 4)});
    for (const char* n : {"firma", "u_enorme", "ultimo_mayor", "n_negativo", "truncado", "u_negativo", "corto"}) {
        try {
            l.Lee(c / n);
            ADD_FAILURE() << n;
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), BaseError + ErrorNoEsListaIDRef) << n;
            EXPECT_EQ(e.Descripcion(), c / n + " No es Lista de Imágenes Digitales de Referencia") << n;
        }
        EXPECT_EQ(l.UltimoRegistro, 0) << n;
        EXPECT_EQ(l.Lista[0].Nombre(), "a.jpg") << n;
    }
    EXPECT_FALSE(IdentificaLIR(c / "firma"));
    EXPECT_TRUE(IdentificaLIR(c / "truncado"));
    EXPECT_THROW(l.Lee(c / "no_existe.lir"), ErrorSistema);
    // A write that cannot be made (the folder is a file) is told, nothing written.
    std::ofstream(c / "archivo") << "x";
    try {
        l.Guarda(c / "archivo/l.lir");
        ADD_FAILURE();
    } catch (const ErrorSistema& e) {
        EXPECT_NE(e.Descripcion().find("(frmListIDRef.GuardarLIR)"), std::string::npos);
    }
}

TEST(ListaIDRef, RecorridosYBusqueda) {
    ListaImagenesRef l = ListaDe({Imagen("Norte/A.jpg", 1000.25, 2000, 1100, 2100.5), Imagen("", 0, 0, 0, 0),
                                  Imagen("sur/b.JPG", -3.0004, 5, 6, 7), Imagen("c.bmp", 1, 1, 2, 2)});
    struct Caso {
        std::int32_t desde, siguiente;
    } sig[] = {{-1, 0}, {0, 2}, {1, 2}, {2, 3}, {3, 0}, {10, 0}};
    for (const Caso& k : sig) EXPECT_EQ(l.SiguienteRegistro(k.desde), k.siguiente) << k.desde;
    EXPECT_EQ(ListaImagenesRef{}.SiguienteRegistro(-1), -1);
    EXPECT_EQ(ClaveBusquedaIDRef(l.Lista[0]), "NORTE/A.JPG____1000.250____2000.000____1100.000____2100.500");
    EXPECT_EQ(l.IndiceNombre(" SUR/B.jpg "), 2);
    EXPECT_EQ(l.IndiceNombre(""), -1);
    struct Busqueda {
        const char* texto;
        std::int32_t despues, hallado;
    } busquedas[] = {{"0.25", -1, 0},  {"norte", -1, 0}, {"-3.000", -1, 2}, {".jpg", 0, 2},
                     {".jpg", 2, -1},  {"____", 2, 3},   {"zzz", -1, -1},   {"  ", -1, -1}};
    for (const Busqueda& b : busquedas) EXPECT_EQ(l.Busca(b.texto, b.despues), b.hallado) << b.texto;
}

// The refresh: each named record against its image and ".geo"; a dot in a
// folder name no longer sends the image to a wrong ".geo".
TEST(ListaIDRef, RefrescoDesdeLosGeo) {
    CarpetaPrueba c;
    const std::string imag = c / "DatImag/";
    fs::create_directories(imag + "ana.lopez");
    EscribeImagenConGeo(imag + "igual.jpg", imag + "igual.geo", "10,20\n30,40\n");
    EscribeImagenConGeo(imag + "ana.lopez/cambia.2004.jpg", imag + "ana.lopez/CAMBIA.GEO", "30,40\n10,25\n");
    std::ofstream(imag + "singeo.jpg") << "x";
    EscribeImagenConGeo(imag + "unalinea.jpg", imag + "unalinea.geo", "10,20\n");
    EscribeImagenConGeo(imag + "texto.jpg", imag + "texto.geo", "1020\n30,40\n");
    EscribeImagenConGeo(imag + "mismax.jpg", imag + "mismax.geo", "10,20\n10,40\n");
    ListaImagenesRef l = ListaDe({Imagen("igual.jpg", 10, 20, 30, 40), Imagen("ana.lopez/cambia.2004.jpg", 0, 0, 0, 0),
                                  Imagen("falta.jpg", 1, 2, 3, 4), Imagen("singeo.jpg", 1, 2, 3, 4),
                                  Imagen("unalinea.jpg", 1, 2, 3, 4), Imagen("texto.jpg", 1, 2, 3, 4),
                                  Imagen("mismax.jpg", 1, 2, 3, 4), Imagen("../fuera.jpg", 1, 2, 3, 4),
                                  Imagen("", 5, 5, 5, 5)});
    const auto informe = l.Refresca(imag);
    const std::vector<std::string> esperado = {
        "Hay cambios en " + imag + "ana.lopez/CAMBIA.GEO", "No se encontró " + imag + "falta.jpg",
        "No se encontró " + imag + "singeo.geo",           "Error en " + imag + "unalinea.geo",
        "Error en " + imag + "texto.geo",                  "Error en " + imag + "mismax.geo",
        "No se encontró " + imag + "../fuera.jpg"};
    EXPECT_EQ(informe, esperado);
    EXPECT_TRUE(l.Modificada);
    const RegImagenRef& r = l.Lista[1];
    EXPECT_EQ(std::vector<double>({r.XMin, r.YMin, r.XMax, r.YMax}), std::vector<double>({10, 25, 30, 40}));
    EXPECT_EQ(l.NumeroImagenes(), 8);  // nothing removed
    EXPECT_EQ(l.Lista[2].XMin, 1);

    ListaImagenesRef igual = ListaDe({Imagen("igual.jpg", 10, 20, 30, 40)});
    EXPECT_TRUE(igual.Refresca(imag).empty());
    EXPECT_FALSE(igual.Modificada);
}

// A folder load: ".jpg" before ".bmp", the ".geo" files of that folder
// only, the report lines, and a second load that only reloads.
TEST(ListaIDRef, CargaDeUnaCarpeta) {
    CarpetaPrueba c;
    const std::string imag = c / "DatImag/";
    const std::string dir = imag + "vuelo 2004.b";
    fs::create_directories(dir + "/sub");
    EscribeImagenConGeo(dir + "/a.jpg", dir + "/a.geo", "100,200\n300,400\n");
    std::ofstream(dir + "/a.bmp") << "x";
    EscribeImagenConGeo(dir + "/b.bmp", dir + "/b.geo", "1,2\n3,4\n");
    EscribeGeo(dir + "/huerfano.geo", "1,2\n3,4\n");
    EscribeImagenConGeo(dir + "/mala.jpg", dir + "/mala.geo", "1,2\n1,4\n");
    EscribeImagenConGeo(dir + "/sub/c.jpg", dir + "/sub/c.geo", "1,2\n3,4\n");
    ListaImagenesRef l = ListaDe({Imagen("VUELO 2004.B/B.BMP", 0, 0, 0, 0)});
    l.Modificada = false;
    bool hayGeo = false;
    auto informe = l.CargaCarpeta(imag, dir, hayGeo);
    EXPECT_TRUE(hayGeo);
    EXPECT_EQ(informe, (std::vector<std::string>{"Se recarga la imagen existente vuelo 2004.b/b.bmp",
                                                 "No se encontró imagen de " + dir + "/huerfano.geo",
                                                 "Error en " + dir + "/mala.geo"}));
    EXPECT_TRUE(l.Modificada);
    ASSERT_EQ(l.UltimoRegistro, 1);
    EXPECT_EQ(l.Lista[0].Nombre(), "vuelo 2004.b/b.bmp");
    EXPECT_EQ(l.Lista[0].XMax, 3);
    EXPECT_EQ(l.Lista[1].Nombre(), "vuelo 2004.b/a.jpg");
    EXPECT_EQ(l.Lista[1].YMin, 200);
    informe = l.CargaCarpeta(imag, dir, hayGeo);
    EXPECT_EQ(l.UltimoRegistro, 1);
    EXPECT_EQ(informe.at(0), "Se recarga la imagen existente vuelo 2004.b/a.jpg");

    // Outside the image folder, and a folder with no ".geo".
    const std::string fuera = c / "fuera";
    fs::create_directories(fuera);
    EscribeImagenConGeo(fuera + "/x.jpg", fuera + "/x.geo", "1,2\n3,4\n");
    informe = l.CargaCarpeta(imag, fuera, hayGeo);
    EXPECT_EQ(informe, (std::vector<std::string>{"Error de Path en " + fuera + "/x.jpg"}));
    fs::create_directories(c / "vacia");
    EXPECT_TRUE(l.CargaCarpeta(imag, c / "vacia", hayGeo).empty());
    EXPECT_FALSE(hayGeo);
    EXPECT_EQ(l.UltimoRegistro, 1);
}

TEST(ListaIDRef, InformeEnUnaCaja) {
    std::vector<std::string> lineas(10000, "No se encontró x");
    const std::string t = TextoInforme(lineas);
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 41);
    EXPECT_NE(t.find("(y 9960 líneas más)"), std::string::npos);
    EXPECT_EQ(TextoInforme({"a", "b"}), "a\nb\n");
}

// The printed list: sorted by name in capitals, 90-character lines, 65
// entries a page with its own header, the count; deleted entries left out.
TEST(ListaIDRef, ListadoImpreso) {
    std::vector<RegImagenRef> v;
    for (int i = 65; i >= 0; --i) v.push_back(Imagen("img" + std::to_string(100 + i) + ".jpg", i, 2, 3.0005, -4));
    v.push_back(Imagen(std::string(30, 'a') + std::string(30, 'b') + ".jpg", 1, 2, 3, 4));
    v.push_back(Imagen("", 1, 2, 3, 4));
    v.push_back(Imagen("1primero.jpg", 123456.789, 4567890.123, 1234567.5, 12345678.25));
    v.push_back(Imagen("IMG100.JPG", 0, 0, 0, 0));
    const auto lineas = ListadoImagenesRef(ListaDe(v), "Selvatro - familia", "/d/DatImag/", "/d/l.lir", "13/12/2026");
    ASSERT_EQ(lineas.size(), 6u + 65u + 6u + 4u + 2u);
    EXPECT_EQ(lineas[0].texto,
              "      Selvatro  (Listas de Imágenes Digitales de Referencia)    13/12/2026  Página 1");
    EXPECT_TRUE(lineas[0].negrita);
    EXPECT_EQ(lineas[1].texto, "      Carpeta: /d/DatImag");
    EXPECT_EQ(lineas[2].texto, "      Lista:   /d/l.lir");
    EXPECT_EQ(lineas[4].texto, "    Imagen" + std::string(34, ' ') + "       XMin        YMin       XMax        YMax");
    EXPECT_EQ(lineas[4].texto.size(), 90u);
    EXPECT_EQ(lineas[6].texto,
              "    1primero.jpg                             123456.789 4567890.1231234567.50012345678.250");
    EXPECT_FALSE(lineas[6].negrita);
    EXPECT_EQ(lineas[7].texto, "    aaaaaaaaaaa....bbbbbbbbbbbbbbbbbbbb.jpg       1.000       2.000      3.000       4.000");
    EXPECT_EQ(lineas[7].texto.size(), 90u);
    // Names equal but for case stay next to each other, in list order.
    EXPECT_EQ(lineas[8].texto.substr(0, 14), "    img100.jpg");
    EXPECT_EQ(lineas[9].texto.substr(0, 14), "    IMG100.JPG");
    EXPECT_EQ(lineas[8].texto.substr(44), "      0.000       2.000      3.000      -4.000");
    EXPECT_TRUE(lineas[71].nuevaPagina);
    EXPECT_NE(lineas[71].texto.find("13/12/2026  Página 2"), std::string::npos);
    EXPECT_EQ(lineas[lineas.size() - 2].texto, "");
    EXPECT_EQ(lineas.back().texto, "        Número de Imágenes: 69");
    EXPECT_TRUE(lineas.back().negrita);
    // Only deleted entries: nothing at all.
    EXPECT_TRUE(ListadoImagenesRef(ListaDe({Imagen("", 1, 2, 3, 4)}), "x", "/d/", "/l", "f").empty());
}

// The image for a view: containment with its edges, then the nearest
// centre, the lower index on ties; records whose image or ".geo" is
// missing never chosen; extents refreshed from the ".geo".
TEST(ListaIDRef, ImagenParaLaVista) {
    CarpetaPrueba c;
    const std::string imag = c / "DatImag/";
    fs::create_directories(imag);
    EscribeImagenConGeo(imag + "grande.jpg", imag + "grande.geo", "0,0\n100,100\n");
    EscribeImagenConGeo(imag + "chica.jpg", imag + "chica.geo", "50,50\n70,70\n");
    EscribeImagenConGeo(imag + "gemela.jpg", imag + "gemela.geo", "70,70\n50,50\n");
    EscribeImagenConGeo(imag + "lejos.jpg", imag + "lejos.geo", "1000,1000\n1010,1010\n");
    EscribeGeo(imag + "sinimagen.geo", "45,45\n55,55\n");
    ListaImagenesRef l = ListaDe({Imagen("grande.jpg", 0, 0, 0, 0), Imagen("sinimagen.jpg", 45, 45, 55, 55),
                                  Imagen("chica.jpg", 0, 0, 0, 0), Imagen("gemela.jpg", 0, 0, 0, 0),
                                  Imagen("lejos.jpg", 0, 0, 0, 0)});
    struct Caso {
        double x, y;
        std::int32_t elegida;
    } casos[] = {{60, 60, 2}, {70, 70, 2}, {50, 50, 0}, {10, 10, 0}, {100, 0, 0}, {500, 500, 2}, {2000, 2000, 4}};
    for (const Caso& k : casos) EXPECT_EQ(ImagenParaVista(l, imag, k.x, k.y), k.elegida) << k.x << "," << k.y;
    EXPECT_EQ(l.Lista[2].XMax, 70);
    ListaImagenesRef ninguna = ListaDe({Imagen("sinimagen.jpg", 45, 45, 55, 55)});
    EXPECT_EQ(ImagenParaVista(ninguna, imag, 50, 50), -1);
}

// Images and ".geo" files that are links, or named with more than one ".",
// load as a look at each entry finds them: a ".geo" leading to a file is
// read, an image leading out of the image folder has no path in it, a ".geo"
// leading nowhere is not listed.
TEST(ListaIDRef, CargaDeCarpetaConEnlacesYNombresConPuntos) {
    CarpetaPrueba c;
    const std::string imag = c / "DatImag/";
    const std::string dir = imag + "v";
    fs::create_directories(dir);
    fs::create_directories(c / "otros");
    // The ".geo" of "p.q.jpg" is "p.geo" (the name up to its first ".").
    EscribeImagenConGeo(dir + "/p.q.jpg", dir + "/p.q.geo", "1,2\n3,4\n");
    EscribeGeo(dir + "/p.geo", "5,6\n7,8\n");
    // A ".geo" that leads to a file, an image that does, a ".geo" that leads nowhere.
    std::ofstream(dir + "/l.jpg") << "x";
    EscribeGeo(c / "otros/l.geo", "10,20\n30,40\n");
    fs::create_symlink(c / "otros/l.geo", dir + "/l.geo");
    std::ofstream(c / "otros/k.jpg") << "x";
    fs::create_symlink(c / "otros/k.jpg", dir + "/k.jpg");
    EscribeGeo(dir + "/k.geo", "11,21\n31,41\n");
    std::ofstream(dir + "/m.jpg") << "x";
    fs::create_symlink(c / "otros/nada.geo", dir + "/m.geo");
    ListaImagenesRef l = ListaDe({});
    bool hayGeo = false;
    const auto informe = l.CargaCarpeta(imag, dir, hayGeo);
    EXPECT_EQ(informe, (std::vector<std::string>{"Error de Path en " + dir + "/k.jpg",
                                                 "No se encontró imagen de " + dir + "/p.geo"}));
    std::map<std::string, std::vector<double>> cargadas;
    for (std::int32_t i = 0; i <= l.UltimoRegistro; ++i) {
        const RegImagenRef& r = l.Lista[static_cast<std::size_t>(i)];
        cargadas[r.Nombre()] = {r.XMin, r.YMin, r.XMax, r.YMax};
    }
    EXPECT_EQ(cargadas, (std::map<std::string, std::vector<double>>{{"v/l.jpg", {10, 20, 30, 40}},
                                                                   {"v/p.q.jpg", {5, 6, 7, 8}}}));
}
