/*
 * Tests report output. TextoRtf turns UTF-8 text into RTF with escapes, code page 1252 and a font
 * header. GuardaInformeSegunExtension picks plain 1252 text or RTF by the file's extension.
 * TextoArchivoInforme reads a run's report file for display, subject to a size limit.
 * ImprimeInforme sends lines to a recording printer, and the helper ImpresoraOrientada notes the
 * printer orientation at each text write.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/base/Informes.h"
#include "platform/Archivos.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/Pruebas.h"

TEST(Informes, RtfEscapaCodificaYFuente) {
    struct Caso {
        std::string texto, cuerpo;
    } casos[] = {
        {"Hola\r\nmundo\r\n", "Hola\\par\r\nmundo"},
        {"a\\b{c}", "a\\\\b\\{c\\}"},
        {"Año ñ €", "A\\'f1o \\'f1 \\'80"},          // code page 1252 bytes
        {"Ω", "\\u937?"},                           // outside 1252: Unicode escape
        {"x\ty", "x\\tab y"},
        {"uno\nDos\rtres", "uno\\par\r\nDos\\par\r\ntres"},
        {"", ""},
    };
    for (const auto& c : casos) {
        // The size is written in half points, so 9 points appear as \fs18.
        const std::string r = TextoRtf(c.texto, FuenteInforme{"Courier New", 9, false});
        EXPECT_EQ(r, "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}}\r\n"
                     "\\pard\\plain\\f0\\fs18 " + c.cuerpo + "\\par\r\n}\r\n")
            << c.texto;
    }
    // The default font is Arial, also at \fs18, and adds \b for bold.
    EXPECT_NE(TextoRtf("x", FuenteInforme{}).find("Arial;}}\r\n\\pard\\plain\\f0\\fs18\\b x"), std::string::npos);
}

TEST(Informes, GuardaRtfOTextoEnPagina1252) {
    CarpetaPrueba dir;
    InformeMemoria inf;
    inf.AñadeLinea("Línea 1");
    inf.AñadeLinea("Final.");
    // A .txt file gets 1252 bytes with CRLF after each line, so "í" is written as the single byte
    // 0xED.
    ASSERT_TRUE(GuardaInformeSegunExtension(inf, dir / "a.txt"));
    std::string t;
    ASSERT_TRUE(LeeArchivoTexto(dir / "a.txt", t, Archivos::SinLimite));
    EXPECT_EQ(t, "L\xEDnea 1\r\nFinal.\r\n");
    // The extension is matched regardless of case, so ".RTF" still produces RTF.
    ASSERT_TRUE(GuardaInformeSegunExtension(inf, dir / "a.RTF"));
    ASSERT_TRUE(LeeArchivoTexto(dir / "a.RTF", t, Archivos::SinLimite));
    EXPECT_EQ(t.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(t.find("L\\'ednea 1\\par"), std::string::npos);
    // A folder where the file should go: reported, nothing written.
    std::filesystem::create_directory(dir / "carpeta.rtf");
    // A folder with the target's name makes the save fail.
    EXPECT_FALSE(GuardaInformeSegunExtension(inf, dir / "carpeta.rtf"));
    // A missing parent folder also makes it fail.
    EXPECT_FALSE(GuardaInforme(inf, dir / "no/existe.txt", false));
}

// What a report box shows of a run's report file: its text in UTF-8 up to
// the limit; past it, not the file but a line that says so and names it; no
// file, nothing.
TEST(Informes, TextoDelArchivoDeInforme) {
    CarpetaPrueba dir;
    const std::string largo = dir / "largo.txt";
    std::ofstream(dir / "corto.txt", std::ios::binary) << "L\xEDnea 1\r\nFinal.\r\n";
    std::ofstream(largo, std::ios::binary).put('x');
    // Grows the file to one byte over the limit without writing its contents.
    std::filesystem::resize_file(largo, MaxArchivoInforme + 1);
    std::filesystem::create_directory(dir / "carpeta");
    const struct {
        std::string ruta;
        bool hay;
        std::string texto;
    } casos[] = {
        {dir / "corto.txt", true, "Línea 1\r\nFinal.\r\n"},
        {largo, true, "El informe ocupa más de 64 MB y no se muestra aquí; está completo en el archivo " + largo},
        {"", false, ""},
        {dir / "falta.txt", false, ""},
        {dir / "carpeta", false, ""},
    };
    for (const auto& c : casos) {
        // Starts non-empty to show the text is replaced even when the call returns false.
        std::string texto = "antes";
        EXPECT_EQ(TextoArchivoInforme(c.ruta, texto), c.hay) << c.ruta;
        EXPECT_EQ(texto, c.texto) << c.ruta;
    }
}

namespace {
// Records the orientation in force at each text write, so the test can check it during printing.
class ImpresoraOrientada : public ImpresoraGrabadora {
public:
    std::vector<int> orientaciones;
    void Escribe(const std::string& t, double x, double y, double a) override {
        orientaciones.push_back(orientacion);
        ImpresoraGrabadora::Escribe(t, x, y, a);
    }
};
}  // namespace

TEST(Informes, ImprimeEnVerticalConPaginasYRestauraLaOrientacion) {
    ImpresoraOrientada imp;
    // Starts at 2 so the test can see printing switch to 1 and then restore 2 afterwards.
    imp.FijaOrientacion(2);
    InformeMemoria inf;
    inf.FijaFuente(FuenteInforme{"Courier New", 9, false});
    for (int i = 0; i < 100; ++i) inf.AñadeLinea("Linea " + std::to_string(i));
    ASSERT_TRUE(ImprimeInforme(inf, imp));
    const auto textos = imp.De(OpImpresora::Texto);
    ASSERT_EQ(textos.size(), 100u);
    EXPECT_EQ(textos[0].texto, "Linea 0");
    EXPECT_EQ(textos[0].fuente.nombre, "Courier New");
    for (int o : imp.orientaciones) EXPECT_EQ(o, 1);
    EXPECT_EQ(imp.Orientacion(), 2);
    EXPECT_EQ(imp.documentosEnviados, 1);
    EXPECT_GE(imp.paginasNuevas, 1);
    // No text is placed above y = 15, the top of the printable area.
    for (const auto& o : textos) EXPECT_GE(o.y1, 15.0 - 1e-9);

    // Only the selection, and a line wider than the page is cut, never lost.
    ImpresoraOrientada imp2;
    // With a selection set, only the selection is printed; it includes one word far wider than a
    // line.
    inf.seleccion = std::string(300, 'x') + " fin";
    ASSERT_TRUE(ImprimeInforme(inf, imp2));
    std::string junto;
    for (const auto& o : imp2.De(OpImpresora::Texto)) {
        // Each printed piece fits within the area width less 30.
        EXPECT_LE(imp2.AnchoTexto(o.texto), imp2.AnchoArea() - 30 + 1e-9);
        junto += o.texto;
    }
    // Spaces are removed because the cuts may change them; the remaining characters must all
    // survive, in order.
    std::erase(junto, ' ');
    EXPECT_EQ(junto, std::string(300, 'x') + "fin");
}
