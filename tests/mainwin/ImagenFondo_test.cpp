// The background image set-up: automatic placement from the ".geo" file, the
// scale asked until valid, the manual placement and the refusals.
#include "mainwin/ImagenFondo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace {

// Test folder and callbacks for CargarImagenFondo. The folder serves as the image folder
// (PathDatImag, with a trailing slash). AbrirImagen returns elegida and reports a cancel when it
// is empty. ColocacionManual counts its calls and keeps a copy of the record it received. The
// constructor puts hoja12.jpg in the folder and chooses it, so by default the chosen image lies
// inside the image folder.
struct Entorno {
    CarpetaPrueba carpeta;
    EntornoImagenFondo e;
    std::string elegida;
    int manuales = 0;
    DatINI recibido;
    Entorno() {
        e.PathDatImag = carpeta.Ruta() + "/";
        e.Titulo = "Quimbrel";
        e.AbrirImagen = [this](bool& cancelado) {
            cancelado = elegida.empty();
            return elegida;
        };
        e.ColocacionManual = [this](DatINI& d) {
            ++manuales;
            recibido = d;
        };
        std::ofstream(carpeta / "hoja12.jpg") << "x";
        elegida = carpeta / "hoja12.jpg";
    }
    // The georeference file has the image's name with the .geo extension; its two lines give the
    // minimum and maximum corners as X,Y.
    void Geo(const std::string& texto) { std::ofstream(carpeta / "hoja12.geo") << texto; }
};

TEST(ImagenFondo, ColocacionAutomaticaConEscala) {
    GuionAvisos guion;
    Entorno en;
    en.Geo("1000,2000\r\n1500.5,2800.25\r\n");
    guion->EsperaMensaje("¿ Desea utilizar una imagen de Fondo en pantalla ?", vbYes);
    guion->EsperaMensaje("XMin: 1000.000  YMin: 2000.000\nXMax: 1500.500  YMax: 2800.250\n\n¿Desea utilizarlo?", vbYes);
    guion->EsperaEntrada("Introduzca el valor para la Escala de referencia.", "0.05");
    guion->EsperaMensaje("Valor de Escala 0.050 incorrecto. Repita.");
    guion->EsperaEntrada("Introduzca el valor para la Escala de referencia.", "", false);
    guion->EsperaMensaje("Valor de Escala 0.000 incorrecto. Repita.");
    guion->EsperaEntrada("Introduzca el valor para la Escala de referencia.", "1000");
    DatINI d;
    bool cancelado = true;
    // With the first flag true, the opening question about a background image is asked; the tests
    // that pass false script no such question.
    CargarImagenFondo(d, cancelado, true, true, en.e);
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(d.ModoAjuste, 1);
    EXPECT_EQ(d.GeoAutomatica, 1);
    EXPECT_EQ(d.ArchivoImagenFondo, "hoja12.jpg");
    EXPECT_EQ(d.NumPuntosImagen, 4);
    EXPECT_DOUBLE_EQ(d.EscalaRefArchivo, 1000);
    EXPECT_DOUBLE_EQ(d.PuntosX[1][0], 1000);
    EXPECT_DOUBLE_EQ(d.PuntosY[1][0], 2800.25);
    EXPECT_DOUBLE_EQ(d.PuntosX[3][0], 1500.5);
    EXPECT_DOUBLE_EQ(d.PuntosY[3][0], 2000);
    EXPECT_EQ(en.manuales, 0);
}

// The scale bounds 0.1 and 10000000 are accepted, and so is a comma decimal. With 0.05 refused
// above, the lower bound lies between 0.05 and 0.1.
TEST(ImagenFondo, EscalasLimiteAceptadas) {
    for (const char* v : {"0.1", "10000000", "2,5"}) {
        GuionAvisos guion;
        Entorno en;
        en.Geo("1000,2000\n1500,2800\n");
        guion->EsperaMensaje("¿Desea utilizarlo?", vbYes);
        guion->EsperaEntrada("Escala de referencia", v);
        DatINI d;
        d.ArchivoImagenFondo = "hoja12.jpg";
        bool cancelado = false;
        CargarImagenFondo(d, cancelado, false, false, en.e);
        EXPECT_EQ(d.GeoAutomatica, 1) << v;
    }
}

// Declining the geo file leads to manual placement, which still gets the four corners read from
// it. With EscalaRefArchivo at 0, the adjustment scale handed over is 2500.
TEST(ImagenFondo, ManualConLasEsquinasYEscala2500) {
    GuionAvisos guion;
    Entorno en;
    en.Geo("1000,2000\n1500,2800\n");
    guion->EsperaMensaje("¿Desea utilizarlo?", vbNo);
    DatINI d;
    d.EscalaRefArchivo = 0;
    bool cancelado = false;
    CargarImagenFondo(d, cancelado, false, true, en.e);
    ASSERT_EQ(en.manuales, 1);
    EXPECT_EQ(en.recibido.NumPuntosImagen, 4);
    EXPECT_DOUBLE_EQ(en.recibido.EscalaAjusteImagen, 2500);
    EXPECT_DOUBLE_EQ(en.recibido.PuntosX[2][0], 1500);
    EXPECT_EQ(d.GeoAutomatica, 0);
    EXPECT_EQ(d.ModoAjuste, 1);
}

TEST(ImagenFondo, GeoIlegibleAvisaYPasaAManual) {
    // Three unreadable geo files: a single line, text in place of numbers, and two corners with
    // the same X, which leave no width.
    for (const std::string texto : {"1000,2000\n", "texto\nmas texto\n", "1000,2000\n1000,2800\n"}) {
        GuionAvisos guion;
        Entorno en;
        en.Geo(texto);
        guion->EsperaMensaje("Este archivo no se pudo leer correctamente.\nSe continua en modo de georreferenciación manual.");
        DatINI d;
        d.NumPuntosImagen = 2;  // fewer than 3: the manual placement starts empty
        d.EscalaRefArchivo = 0;
        bool cancelado = false;
        CargarImagenFondo(d, cancelado, false, true, en.e);
        ASSERT_EQ(en.manuales, 1) << texto;
        EXPECT_EQ(en.recibido.NumPuntosImagen, 0);
        // With the geo file unreadable, the adjustment scale handed over is 1000 instead of the
        // 2500 given when a readable geo is declined.
        EXPECT_DOUBLE_EQ(en.recibido.EscalaAjusteImagen, 1000);
    }
}

// Answering No to the opening question clears ModoAjuste without a cancel. An empty choice from
// the file chooser is a cancel, shows its notice, and also clears ModoAjuste.
TEST(ImagenFondo, SinImagenOCancelada) {
    GuionAvisos guion;
    {
        Entorno en;
        guion->EsperaMensaje("¿ Desea utilizar una imagen", vbNo);
        DatINI d;
        d.ModoAjuste = 1;
        bool cancelado = false;
        CargarImagenFondo(d, cancelado, true, true, en.e);
        EXPECT_EQ(d.ModoAjuste, 0);
        EXPECT_FALSE(cancelado);
    }
    {
        Entorno en;
        en.elegida.clear();
        guion->EsperaMensaje("Ha cancelado. Continúa sin imagen de Fondo.");
        DatINI d;
        bool cancelado = false;
        CargarImagenFondo(d, cancelado, false, true, en.e);
        EXPECT_EQ(d.ModoAjuste, 0);
        EXPECT_TRUE(cancelado);
    }
}

// An image chosen outside the image folder (elsewhere, or in a folder beside
// it whose name begins with its name) is refused with the folder named, once;
// a record with an image of the folder keeps it whole, one without it (none,
// or its file gone) has none.
TEST(ImagenFondo, ImagenFueraDeLaCarpetaSeDiceYQuedaLaActual) {
    // One case per kind of current record, crossed with where the refused image is chosen; queda
    // says whether the current image survives the refusal.
    struct Caso {
        const char* imagenActual;  // "" none
        bool elegidaEnHermana;
        bool queda;
    };
    for (const Caso c : {Caso{"", false, false}, Caso{"hoja12.jpg", false, true}, Caso{"hoja12.jpg", true, true},
                         Caso{"borrada.jpg", false, false}}) {
        GuionAvisos guion;
        Entorno en;
        CarpetaPrueba fuera;
        const std::string otra =
            c.elegidaEnHermana ? en.carpeta.Ruta() + "2/otra.jpg" : fuera / "otra.jpg";
        std::filesystem::create_directories(std::filesystem::path(otra).parent_path());
        std::ofstream(otra) << "x";
        en.elegida = otra;
        DatINI d;
        // A named current image sets ModoAjuste to 1, as a record with an image in use would have.
        d.ModoAjuste = *c.imagenActual ? 1 : 0;
        d.ArchivoImagenFondo = c.imagenActual;
        d.Banderas = 1;
        d.NumPuntosImagen = 4;
        d.PuntosX[2][0] = 1500;
        d.EscalaAjusteImagen = 750;
        d.ColorFondo = 0x123456;
        // A copy of the record, so that a kept record can be compared field by field.
        const DatINI antes = d;
        guion->EsperaMensaje("El Dato de Instalación Subdirectorio para Archivos de Imágenes\nes: " + en.e.PathDatImag +
                             "\nEl archivo buscado tiene que estar detrás de ese subdirectorio.");
        bool cancelado = false;
        CargarImagenFondo(d, cancelado, false, true, en.e);
        // The sibling folder lies outside both test folders, so it is removed here.
        if (c.elegidaEnHermana) std::filesystem::remove_all(en.carpeta.Ruta() + "2");
        ASSERT_TRUE(guion->Agotado()) << c.imagenActual;
        EXPECT_EQ(guion->mostrados.size(), 1u);
        // The single notice is shown under the title from EntornoImagenFondo, recorded as the
        // title followed by a bar.
        EXPECT_EQ(guion->mostrados.back().substr(0, 9), "Quimbrel|");
        EXPECT_EQ(en.manuales, 0);
        // cancelado is set exactly when the current image is dropped: when none is named, or when
        // one is named but its file is gone, as with borrada.jpg.
        EXPECT_EQ(cancelado, !c.queda) << c.imagenActual;
        if (c.queda) {
            EXPECT_EQ(d.ModoAjuste, 1);
            EXPECT_EQ(d.ArchivoImagenFondo, antes.ArchivoImagenFondo);
            EXPECT_EQ(d.Banderas, 1);
            EXPECT_EQ(d.NumPuntosImagen, 4);
            EXPECT_EQ(d.PuntosX[2][0], 1500);
            EXPECT_EQ(d.EscalaAjusteImagen, 750);
            EXPECT_EQ(d.ColorFondo, 0x123456);
        } else {
            EXPECT_EQ(d.ModoAjuste, 0) << c.imagenActual;
        }
    }
}

// A stored name reaching out of the image folder has no georeference.
TEST(ImagenFondo, NombreGuardadoFueraDeLaCarpeta) {
    GuionAvisos guion;
    Entorno en;
    CarpetaPrueba fuera;
    std::ofstream(fuera / "otra.jpg") << "x";
    std::ofstream(fuera / "otra.geo") << "1000,2000\r\n1500,2800\r\n";
    DatINI d;
    // The stored name climbs out of the image folder and into the outside folder, where an
    // otra.geo exists.
    d.ArchivoImagenFondo = "../" + std::filesystem::path(fuera.Ruta()).filename().string() + "/otra.jpg";
    bool cancelado = false;
    CargarImagenFondo(d, cancelado, false, false, en.e);
    EXPECT_EQ(d.ModoAjuste, 1);
    EXPECT_EQ(d.GeoAutomatica, 0);
    // Placement stays on, but the outside geo file is not used and manual placement is called
    // once.
    EXPECT_EQ(en.manuales, 1);
}

// The georeference is found beside the image in a folder whose name holds a
// dot, whatever the case of its name.
TEST(ImagenFondo, GeoEnCarpetaConPuntoYEnMayusculas) {
    GuionAvisos guion;
    Entorno en;
    std::filesystem::create_directories(en.carpeta / "orto.2004");
    std::ofstream(en.carpeta / "orto.2004/hoja.12.jpg") << "x";
    // The geo name is the part of the image name before its first dot, hoja, written here in
    // capitals. The dot in the folder name does not cut the name.
    std::ofstream(en.carpeta / "orto.2004/HOJA.GEO") << "1000,2000\r\n1500,2800\r\n";
    en.elegida = en.carpeta / "orto.2004/hoja.12.jpg";
    // The notice names the geo file that was found; answering No leads to manual placement.
    guion->EsperaMensaje("automática: " + en.carpeta / "orto.2004/HOJA.GEO" + "\nXMin: 1000.000", vbNo);
    DatINI d;
    bool cancelado = true;
    CargarImagenFondo(d, cancelado, false, true, en.e);
    // Stored relative to the image folder, subfolder included.
    EXPECT_EQ(d.ArchivoImagenFondo, "orto.2004/hoja.12.jpg");
    EXPECT_EQ(en.manuales, 1);
}

}  // namespace
