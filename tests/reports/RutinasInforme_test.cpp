// What the tabs of the report window share: the buffers, the progress range,
// the save dialog's checks and the subparcel letters.
#include "reports/RutinasInforme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/Informe.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

// Text is held until more than 24000 characters wait: 23999 + 1 = 24000 stay pending, and "cd"
// makes 24002, which is shown whole.
TEST(RutinasInforme, ElBufferSeVuelcaPasados24000Caracteres) {
    InformeMemoria caja;
    BufferInforme b(&caja);
    b.Agrega(std::string(23999, 'a'), false);
    b.Agrega("b", false);
    EXPECT_EQ(caja.Texto(), "");
    b.Agrega("cd", false);
    EXPECT_EQ(caja.Texto().size(), 24002u);
    EXPECT_EQ(b.Pendiente(), "");
    // Characters, not bytes: 24000 "ñ" wait.
    InformeMemoria c2;
    BufferInforme b2(&c2);
    std::string enes;
    // 24000 "ñ" are 48000 UTF-8 bytes but only 24000 characters, so they still wait.
    for (int i = 0; i < 24000; ++i) enes += "ñ";
    b2.Agrega(enes, false);
    EXPECT_EQ(c2.Texto(), "");
    b2.Agrega("x", false);
    EXPECT_EQ(c2.Texto(), enes + "x");
    // A flush shows whatever is waiting; an empty flush adds nothing.
    b2.Agrega("línea\r\n", false);
    // A true flag shows everything pending, even with empty text.
    b2.Agrega("", true);
    EXPECT_EQ(c2.Texto(), enes + "xlínea\r\n");
    b2.Agrega("", true);
    EXPECT_EQ(c2.Texto(), enes + "xlínea\r\n");
    // Emptied without a word.
    b2.Agrega("perdido", false);
    // Limpia drops the pending text without showing it, so the later flush adds nothing.
    b2.Limpia();
    b2.Agrega("", true);
    EXPECT_EQ(c2.Texto(), enes + "xlínea\r\n");
}

TEST(RutinasInforme, LaBarraSoloSeMuevePorMasDe25Milesimas) {
    RangoBarra r;
    // A maximum of 0 gives the default range 0 to 2000 and no value (-1), and asks for the bar to
    // be shown.
    PasoBarra p = AvanzaBarra(r, 0, 0, 0);
    EXPECT_TRUE(p.mostrar);
    EXPECT_EQ(p.valor, -1);
    EXPECT_EQ(r.inferior, 0);
    EXPECT_EQ(r.superior, 2000);
    // The bar counts in thousandths of the range: 100 of 2000 is 50.
    EXPECT_EQ(AvanzaBarra(r, 100, 5, 10).valor, 50);  // the range stays while shown

    RangoBarra s;
    struct Paso {
        double valor;
        std::int32_t muestra;
    };
    // On 0 to 100: 2.55 is 25.5 thousandths, not more than 25, so -1; 2.56 gives 26; 5 is only 24
    // past 26, so -1; 5.3 gives 53.
    const Paso pasos[] = {{0, -1}, {2.55, -1}, {2.56, 26}, {5, -1}, {5.3, 53}, {99, 1000}, {150, -1}, {-5, -1}};
    for (const Paso& k : pasos) {
        EXPECT_EQ(AvanzaBarra(s, k.valor, 0, 100).valor, k.muestra) << k.valor;
        EXPECT_FALSE(AvanzaBarra(s, k.valor, 0, 100).mostrar);
    }
    // Hidden, it starts again with the new range.
    s.visible = false;
    // Once hidden, the next call shows the bar again and takes the new range, so 1 of 10 gives
    // 100.
    EXPECT_TRUE(AvanzaBarra(s, 0, 0, 10).mostrar);
    EXPECT_EQ(AvanzaBarra(s, 1, 0, 10).valor, 100);
    // Ranges without width or with a lost value never fail.
    RangoBarra t;
    // A maximum below the minimum, NaN, and 1e300 with a zero-width range must neither throw nor
    // give a value.
    AvanzaBarra(t, 0, 10, 9.999);
    EXPECT_EQ(AvanzaBarra(t, std::nan(""), 0, 0).valor, -1);
    EXPECT_NO_THROW(AvanzaBarra(t, 1e300, 0, 0));
}

TEST(RutinasInforme, CodificaLetras) {
    struct Caso {
        const char *codigo, *letras;
    };
    // With 23 letters per place, 24 is "aa" and 23 + 23·23 = 552 is "zz", while 553 goes back to
    // "a"; results are right-aligned in four, and blank, "-" and zeros give "0".
    const Caso casos[] = {
        {"1", "   a"},  {"23", "   z"},  {"24", "  aa"},  {" 0001 ", "   a"}, {"-", "   0"},  {"", "   0"},
        {"b", "   b"},  {"46", "  az"},  {"47", "  ba"},  {"552", "  zz"},   {"553", "   a"}, {"0003", "   c"},
        {"10", "   j"}, {"20", "   u"},  {"0", "   0"},  {"00", "   0"},   {"0 -0", "   0"}, {"2a", "  aa"},
        {"3b", "  bb"}, {"A", "   a"},  {"1a", "   a"}, {"abcde", "abcde"}, {"-5-", "   e"},
        // Long numbers keep their last letter only, as from 553 on.
        {"12345678901234567890", "   g"},
    };
    for (const Caso& k : casos) EXPECT_EQ(CodificaLetras(k.codigo), k.letras) << k.codigo;
}

TEST(RutinasInforme, SiguienteLetra) {
    struct Caso {
        const char *codigo, *siguiente;
    };
    // The successor carries like a number ("az" to "ba"), skips "o" ("n" to "p"), and keeps four
    // places, so "zzzz" becomes "zaaa".
    const Caso casos[] = {
        {"   a", "   b"}, {"   z", "  aa"}, {"  az", "  ba"}, {"  zz", " aaa"}, {"zzzz", "zaaa"},
        {"5", "   f"},    {"0", "   0"},    {"n", "   p"},    {"7x", "  fx"},   {"", "   0"},
    };
    for (const Caso& k : casos) EXPECT_EQ(SiguienteLetra(k.codigo), k.siguiente) << k.codigo;
}

TEST(RutinasInforme, CodigoVacio) {
    // Blanks, zeros, "-" and mixes of these count as empty; a letter or a nonzero digit does not.
    for (const char* c : {"0 -0", "", "   ", "0000", "-"}) EXPECT_TRUE(CodigoVacio(c)) << c;
    for (const char* c : {"a", "1", "0a", "o"}) EXPECT_FALSE(CodigoVacio(c)) << c;
}

TEST(RutinasInforme, GuardarComoCompruebaElNombre) {
    CarpetaPrueba c;
    const std::string carpeta = c.Ruta() + "/";
    std::filesystem::create_directories(c / "Mis.Informes");
    {
        // A name without extension gets ".txt" and the text format.
        GuionAvisos g;
        // The scripted answer to the save dialog is the name "informe", with no extension.
        g->EsperaGuardar("informe");
        std::string ruta;
        std::int16_t formato = FormatoRtf;
        bool cancelado = true;
        // The false first argument selects the report dialog, whose filter offers RTF and text.
        GuardarComo(false, carpeta, "", ruta, formato, cancelado);
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(ruta, carpeta + "informe.txt");
        EXPECT_EQ(formato, FormatoTexto);
        EXPECT_EQ(g->ultimoDialogo.titulo, " Guardar Informe de errores como:");
        EXPECT_EQ(g->ultimoDialogo.filtro, "Formato RTF (*.rtf)|*.rtf|Solo texto (*.txt)|*.txt");
        EXPECT_EQ(g->ultimoDialogo.extensionDefecto, "txt");
        EXPECT_EQ(g->ultimoDialogo.carpetaInicial, carpeta);
        EXPECT_TRUE(g->ultimoDialogo.confirmaReemplazo);
    }
    struct Caso {
        const char* nombre;
        bool ba;
        const char* queja;  // "" accepted
        std::int16_t formato;
    };
    // In each case, the folder is prefixed to the name, the incoming format is 7, and an empty
    // complaint means the name is accepted.
    const Caso casos[] = {
        {"x.doc", false, "Extensión del nombre de archivo no válida", 7},
        {".txt", false, "Nombre de archivo no válido", 7},
        // A folder with a point is no extension.
        {"Mis.Informes/x.txt", false, "", FormatoTexto},
        {"Mis.Informes/x.RTF", false, "", FormatoRtf},
        {"x.informe.rtf", false, "", FormatoRtf},
        {"salida.dat", true, "", 7},
        {"salida.txt", true, "", FormatoTexto},
        {"salida.", true, "Extensión del nombre de archivo no válida", 7},
        {"salida.", false, "Extensión del nombre de archivo no válida", 7},
    };
    for (const Caso& k : casos) {
        GuionAvisos g;
        g->EsperaGuardar(k.nombre);
        // Answering a complaint with Cancel ends the call cancelled, leaving ruta and formato
        // untouched.
        if (*k.queja) g->EsperaMensaje(k.queja, vbCancel);
        std::string ruta = "sin tocar";
        std::int16_t formato = 7;
        bool cancelado = false;
        // With the true first argument any extension passes, but only .txt or .rtf changes the
        // format.
        GuardarComo(k.ba, carpeta, "dat", ruta, formato, cancelado);
        EXPECT_EQ(cancelado, *k.queja != 0) << k.nombre;
        EXPECT_EQ(ruta, *k.queja ? "sin tocar" : carpeta + k.nombre) << k.nombre;
        EXPECT_EQ(formato, k.formato) << k.nombre;
        if (*k.queja) {
            // Complaints use retry and cancel buttons with the critical icon, and the recorded
            // message is the title, a bar and the complaint.
            EXPECT_EQ(g->botonesMostrados.back(), vbRetryCancel + vbCritical);
            EXPECT_EQ(g->mostrados.back(), std::string("Quimbrel|") + k.queja);
        }
    }
    {
        // Retry shows the dialog again; the BA tab's own dialog.
        GuionAvisos g;
        // Retry reopens the dialog, and the second name, "y.rtf", is accepted with the RTF format.
        g->EsperaGuardar("x.doc").EsperaMensaje("Extensión", vbRetry).EsperaGuardar("y.rtf");
        std::string ruta;
        std::int16_t formato = FormatoTexto;
        bool cancelado = true;
        GuardarComo(false, carpeta, "", ruta, formato, cancelado);
        EXPECT_EQ(ruta, carpeta + "y.rtf");
        EXPECT_EQ(formato, FormatoRtf);
        // An empty name from the dialog is taken as a cancel.
        g->EsperaGuardar("");
        GuardarComo(true, carpeta, "dat", ruta, formato, cancelado);
        EXPECT_TRUE(cancelado);
        EXPECT_EQ(g->ultimoDialogo.titulo, " Guardar Archivo Bloqueado como:");
        EXPECT_EQ(g->ultimoDialogo.filtro, "Todos los archivos |*.*");
        EXPECT_EQ(g->ultimoDialogo.extensionDefecto, "dat");
    }
}
