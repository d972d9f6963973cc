#include "exchange/Formatos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/Pruebas.h"

namespace {

namespace fs = std::filesystem;

std::string Raiz() { return DatosPrueba("../.."); }

std::string Texto(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void Escribe(const std::string& ruta, const std::string& bytes) { std::ofstream(ruta, std::ios::binary) << bytes; }

// Every entry names pieces that exist: its reader's and writer's headers,
// a fuzz target that the fuzz build builds and a checker (a script of
// tests/tools/). Every fuzz target reads a format of the table, or a file
// that is no format of its own (named here with the reason).
TEST(Formatos, CadaFormatoTieneSusPiezas) {
    const std::string fuzz = Texto(Raiz() + "/fuzz/CMakeLists.txt");
    std::set<std::string> objetivos;
    for (const Formato& f : Formatos()) {
        SCOPED_TRACE(f.Nombre);
        EXPECT_FALSE(std::string(f.Extensiones).empty());
        for (const char* pieza : {f.Lector, f.Escritor}) {
            if (*pieza) {
                EXPECT_TRUE(fs::exists(Raiz() + "/" + pieza + ".h")) << pieza;
            }
        }
        EXPECT_TRUE(*f.Lector || *f.Escritor);
        EXPECT_TRUE(fs::exists(Raiz() + "/fuzz/" + f.Fuzz + ".cpp")) << f.Fuzz;
        EXPECT_NE(fuzz.find(f.Fuzz), std::string::npos) << f.Fuzz;
        EXPECT_TRUE(fs::exists(Raiz() + "/" + f.Comprobador)) << f.Comprobador;
        objetivos.insert(f.Fuzz);
    }
    const std::set<std::string> otros = {
        "lector_registros",     // any file's record structure (the report window)
        "visor_ficc",           // the viewer over the FICC files of the table
        "lector_unidad_ficc",   // the capture units of the FICC sets of the table
        "lector_mesa",          // the tablet's records come from the serial port
        "lector_rtf",           // the help documents are made from the program's own text
        "lector_botones",       // the user's code buttons, a record of the program's own
        "lector_puntosref",     // the reference points, a record of the program's own
        "lector_tabmuni",       // the municipality table is made at build time from data/
    };
    for (const auto& e : fs::directory_iterator(Raiz() + "/fuzz")) {
        if (e.path().extension() != ".cpp") continue;
        const std::string nombre = e.path().stem().string();
        EXPECT_TRUE(objetivos.count(nombre) || otros.count(nombre)) << nombre;
    }
}

// A format the user picks has an identify function and a picker whose
// header exists; one never picked has neither.
TEST(Formatos, CadaFormatoElegidoTieneSuSelector) {
    for (const Formato& f : Formatos()) {
        SCOPED_TRACE(f.Nombre);
        const bool elegido = f.Eleccion != EleccionFormato::NoSeElige;
        EXPECT_EQ(f.Identifica != nullptr, elegido);
        EXPECT_EQ(*f.Selector != '\0', elegido);
        if (elegido) {
            EXPECT_TRUE(fs::exists(Raiz() + "/" + f.Selector + ".h")) << f.Selector;
        }
    }
}

// Each identify function knows its own format's files and none of the
// others' (nor empty, cut or missing files, nor a folder).
TEST(Formatos, CadaIdentificacionSoloReconoceSuFormato) {
    struct Muestra {
        const char* formato;
        const char* ruta;
    };
    const Muestra muestras[] = {
        {"Archivo gráfico", "documento/elementos.slv"},
        {"Lista de archivos gráficos", "listas/cinco_unidades.lag"},
        {"Lista de imágenes digitales de referencia", "idref/dos.lir"},
        {"Lista de ortofotos", "ortos/tres_ortos.ort"},
        {"Lista de entidades lineales", "streets/dos.eln"},
        {"Tabla de transformación de códigos", "tablas/tres_slots.tbf"},
        {"Conjunto FICC (archivo de tramos)", "ficc/unidades_urbanasU.htr"},
        {"Shapefile", "shp/parcelas.shp"},
        {"Shapefile", "shp/parcelas.shx"},
        {"Tabla dBase", "shp/parcelas.dbf"},
        {"Tabla dBase", "streets/Carvia.DBF"},
        {"GML de parcela catastral o de edificios", "gml/cp30.gml"},
        {"GML de parcela catastral o de edificios", "gml/cp40.gml"},
        {"GML de parcela catastral o de edificios", "gml/edificios.gml"},
        {"Intercambio vectorial DXF", "dxf/r12.dxf"},
        {"Intercambio vectorial DXF", "dxf/r2000.dxf"},
        {"Intercambio vectorial DXF", "dxf/mano_lf.dxf"},
        {"Centroides", "csp/dos_centroides.csp"},
        {"Tabla de transformación de códigos en texto", "tablas/dos_pares.tba"},
        {"Archivo CSU de entidades lineales y vías", "streets/calles.csu"},
        {"Archivo de vías VIA-DGC", "streets/calles.vas"},
        {"Cabecera ER Mapper", "raster/mosaico.ers"},
    };
    CarpetaPrueba c;
    for (const Muestra& m : muestras) {
        const std::string ruta = DatosPrueba(m.ruta);
        ASSERT_TRUE(fs::exists(ruta)) << ruta;
        // Its first 8 bytes alone are no file of any format.
        const std::string cortado = c / "cortado";
        Escribe(cortado, Texto(ruta).substr(0, 8));
        bool suyo = false;
        for (const Formato& f : Formatos()) {
            if (!f.Identifica) continue;
            const bool es = std::string(f.Nombre) == m.formato;
            suyo = suyo || es;
            EXPECT_EQ(f.Identifica(ruta), es) << f.Nombre << " ante " << m.ruta;
            EXPECT_FALSE(f.Identifica(cortado)) << f.Nombre << " ante " << m.ruta << " cortado";
        }
        EXPECT_TRUE(suyo) << m.formato;
    }
    Escribe(c / "vacio", "");
    Escribe(c / "texto.txt", "Hola\r\nno es nada\r\n");
    for (const Formato& f : Formatos()) {
        if (!f.Identifica) continue;
        for (const std::string& ruta : {c / "vacio", c / "texto.txt", c.Ruta(), c / "no_existe"})
            EXPECT_FALSE(f.Identifica(ruta)) << f.Nombre << " ante " << ruta;
    }
}

// The text formats' signatures as their readers take them.
TEST(Formatos, FirmasDeLosFormatosDeTexto) {
    CarpetaPrueba c;
    struct Caso {
        const char* formato;
        std::string bytes;
        bool es;
    };
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string esquema = "xsi:schemaLocation=\"urn:x http://x/cadastralparcels.xsd\"";
    const Caso casos[] = {
        {"Intercambio vectorial DXF", "  0\r\nSECTION\r\n  2\r\nHEADER\r\n", true},
        {"Intercambio vectorial DXF", "999\ncomentario\n0\nSECTION\n", true},
        {"Intercambio vectorial DXF", "0\nSECTION", false},  // the value line never ends
        {"Intercambio vectorial DXF", "0\nSECTIONS\n", false},
        {"Intercambio vectorial DXF", "cero\nSECTION\n", false},
        {"Intercambio vectorial DXF", "AutoCAD Binary DXF\r\n\x1a", false},
        {"GML de parcela catastral o de edificios", xml + "<gml:FeatureCollection " + esquema + ">\n", true},
        {"GML de parcela catastral o de edificios", xml + "<FEATURECOLLECTION " + esquema + ">\n", true},
        {"GML de parcela catastral o de edificios", "<gml:FeatureCollection " + esquema + ">\n", false},
        {"GML de parcela catastral o de edificios", xml + "<gml:FeatureCollection>\n", false},
        {"GML de parcela catastral o de edificios", xml + "<otraFeatureCollection " + esquema + ">\n", false},
        // CSU: a first line of the record's 94 characters at most (shorter
        // ones read padded), two figures first.
        {"Archivo CSU de entidades lineales y vías", "00" + std::string(92, ' ') + "\r\n" + "91" + std::string(92, ' '),
         true},
        {"Archivo CSU de entidades lineales y vías", "221234501VK4712N321       45  B\r\n" + std::string(70, ' '),
         true},
        {"Archivo CSU de entidades lineales y vías", "00" + std::string(93, ' ') + "\r\n", false},
        {"Archivo CSU de entidades lineales y vías", " 0" + std::string(92, ' ') + "\r\n", false},
        {"Archivo CSU de entidades lineales y vías", "00" + std::string(98, ' '), false},  // no line end
        // VIA-DGC: a first record of 120 characters, with its end or back to
        // back with the next.
        {"Archivo de vías VIA-DGC", "82" + std::string(118, ' ') + "\n", true},
        {"Archivo de vías VIA-DGC", "82" + std::string(118, ' ') + "82" + std::string(118, ' '), true},
        {"Archivo de vías VIA-DGC", "82" + std::string(118, ' '), true},
        {"Archivo de vías VIA-DGC", "82" + std::string(118, ' ') + "xx" + std::string(118, ' '), false},
        {"Archivo de vías VIA-DGC", "82" + std::string(117, ' ') + "\r\n" + std::string(120, ' '), false},
        {"Archivo de vías VIA-DGC", "82" + std::string(5, '\0') + std::string(113, ' ') + "\n", false},
        // ".tba": a record line among the first, lines ended by CR only.
        {"Tabla de transformación de códigos en texto",
         "titulo\r\n" + std::string("A") + std::string(15, ' ') + "100" + std::string(29, ' '), true},
        {"Tabla de transformación de códigos en texto",
         std::string("A") + std::string(15, ' ') + "100" + std::string(29, ' ') + "\r", true},
        {"Tabla de transformación de códigos en texto",
         std::string("A") + std::string(15, ' ') + "10" + std::string(29, ' ') + "\n" + "B\r\n", false},
        {"Tabla de transformación de códigos en texto", std::string("A") + std::string(47, ' ') + "\r\n", false},
        {"Tabla de transformación de códigos en texto",
         std::string("A") + std::string(15, ' ') + "1\0" + std::string(29, ' ') + "\r\n", false},
    };
    for (const Caso& k : casos) {
        Escribe(c / "f", k.bytes);
        const auto f = std::find_if(Formatos().begin(), Formatos().end(),
                                    [&](const Formato& x) { return std::string(x.Nombre) == k.formato; });
        ASSERT_NE(f, Formatos().end());
        EXPECT_EQ(f->Identifica(c / "f"), k.es) << k.bytes;
    }
}

}  // namespace
