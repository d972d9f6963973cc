/*
 * Exercises the Imag attribute routines: CargaImag fills CajasImag from an element of type 111 and
 * the window state, CompruebaImag validates the width and, when capturing, writes the placement
 * mode and width into EstadoVentana, and EscribeImag copies the boxes onto the element. The
 * placement check box maps to ModoPunto 3 when ticked and 0 otherwise.
 */
#include <gtest/gtest.h>

#include "attributes/AtrImag.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"
#include "tests/attributes/DialogoGrabado.h"
#include "tests/attributes/ElementoDeCodigo.h"


TEST(AtrImag, AnchoYModoDeSituacion) {
    struct Caso {
        std::int16_t modoEntrada;
        bool situTam;
        const char* ancho;
        bool bien;
        std::int16_t modoSalida, anchoSalida;
    };
    // An invalid width leaves AnchoTexto at its prior 6 while the mode is still stored: "0" with
    // SituTam ticked gives mode 3 and width 6. A valid "12.5" is stored as 12.
    const std::vector<Caso> casos = {
        {1, false, "1", true, 0, 1},     {0, true, "9999", true, 3, 9999}, {0, false, "0.4", false, 0, 6},
        {3, false, "12.5", true, 0, 12}, {3, true, "0", false, 3, 6},      {0, false, "1e20", false, 0, 6},
    };
    for (const auto& k : casos) {
        cldGElto e;
        ElementoDeTipo(e, 111);
        EstadoVentana estado;
        estado.ModoPunto = k.modoEntrada;
        estado.AnchoTexto = 6;
        CajasImag c = CargaImag(e, estado, false);
        EXPECT_EQ(c.SituTam, k.modoEntrada == 3);
        c.SituTam = k.situTam;
        c.txtAncho = k.ancho;
        DialogoGrabado d;
        EXPECT_EQ(CompruebaImag(c, estado, false, d), k.bien) << k.ancho;
        EXPECT_EQ(estado.ModoPunto, k.modoSalida) << k.ancho;
        EXPECT_EQ(estado.AnchoTexto, k.anchoSalida) << k.ancho;
        if (!k.bien) {
            EXPECT_EQ(d.Ultimo(), "Ancho Imagen: Valor no válido.\r\n(Valores válidos 1 a 9999).");
        }
    }
    // In change mode the placement mode comes back as it went in.
    cldGElto e;
    ElementoDeTipo(e, 111);
    EstadoVentana estado;
    estado.ModoPunto = 1;
    CajasImag c = CargaImag(e, estado, true);
    c.SituTam = true;
    DialogoGrabado d;
    EXPECT_TRUE(CompruebaImag(c, estado, true, d));
    EXPECT_EQ(estado.ModoPunto, 1);
}

TEST(AtrImag, EscrituraDelDibujoYDelAncho) {
    cldGElto e;
    ElementoDeTipo(e, 111);
    e.Ancho(40);
    e.Imagen = " plano.bmp ";
    EstadoVentana estado;
    CajasImag c = CargaImag(e, estado, true);
    // The drawing name loads trimmed, " plano.bmp " becomes "plano.bmp", and writing it back
    // unchanged returns false and leaves the padded original in place.
    EXPECT_EQ(c.Dibujo, "plano.bmp");
    EXPECT_FALSE(EscribeImag(c, e, true));
    EXPECT_EQ(e.Imagen, " plano.bmp ");
    c.Dibujo = "";
    // Clearing the name counts as a change, and the element's image becomes empty.
    EXPECT_TRUE(EscribeImag(c, e, true));
    EXPECT_EQ(e.Imagen, "");
    c.txtAncho = "41";
    EXPECT_TRUE(EscribeImag(c, e, true));
    EXPECT_EQ(e.Ancho(), 41);
}
