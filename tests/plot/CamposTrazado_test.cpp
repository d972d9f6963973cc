// The checks of the plot dialog's boxes, the title's check and the sheet fit.
#include <gtest/gtest.h>

#include <set>

#include "plot/CamposTrazado.h"

using namespace trazado;

namespace {

// One row of the table: the control picks the field, the text is what was typed, and xMax and yMax
// are the paper limits that bound the origin and position boxes, 280 by 190 unless a row overrides
// them.
struct Caso {
    const char* control;
    const char* texto;
    const char* resultado;  // the box's new text, or the whole message
    double xMax = 280, yMax = 190;
};

}  // namespace

TEST(CompruebaCampo, TablaDeCasos) {
    // Each box has its own range and number of decimals: four for the limits, two for coefficients
    // and positions, one for crossings and sizes. A comma counts as the decimal point, and surplus
    // decimals are rounded, so 1.006 gives 1.01. A rewritten text that would pass 16 characters is
    // refused, which is why 11 nines pass and 12 do not.
    const Caso casos[] = {
        {"txtRecAlto", "1000", "1000.0000"},
        {"txtRecAlto", "1", "1.0000"},
        {"txtRecAlto", "0.5", "Valor Alto Minuta (0.5) no válido. Repita."},
        {"txtRecAlto", "1000.01", "Valor Alto Minuta (1000.01) no válido. Repita."},
        {"txtRecAlto", "0.99", "Valor Alto Minuta (0.99) no válido. Repita."},
        {"txtRecAncho", "-0.4000", "Valor Ancho Minuta (-0.4000) no válido. Repita."},
        {"txtRecAncho", "99,5", "99.5000"},
        {"txtRecEscala", "0.01", "0.0100"},
        {"txtRecEscala", "0.009", "Valor de Escala (0.009) no válido. Repita."},
        {"txtRecEscala", "10000000", "10000000.0000"},
        {"txtRecEscala", "10000000.5", "Valor de Escala (10000000.5) no válido. Repita."},
        {"txtRecEscala", "", "Valor de Escala () no válido. Repita."},
        {"txtTraEscala", "   ", "Valor de Escala (   ) no válido. Repita."},
        {"txtRecXOrigen", "-12.5", "-12.5000"},
        {"txtTraYii", "0.12345", "0.1234"},
        {"txtTraXid", "abc", "Valor X Inferior Derecha (abc) no válido. Repita."},
        {"txtTraXsi", "1e309", "Valor X Superior Izquierda (1e309) no válido. Repita."},
        {"txtTraXsi", "1e300", "Valor X Superior Izquierda (1e300) no válido. Repita."},  // does not fit the box
        {"txtTraYsd", "--1", "Valor Y Superior Derecha (--1) no válido. Repita."},
        {"txtTraXsd", "1,2,3", "Valor X Superior Derecha (1,2,3) no válido. Repita."},
        {"txtTraYid", "nan", "Valor Y Inferior Derecha (nan) no válido. Repita."},
        {"txtTraYsi", "99999999999", "99999999999.0000"},  // 16 characters
        {"txtTraYsi", "999999999999", "Valor Y Superior Izquierda (999999999999) no válido. Repita."},
        {"txtCoefText", "1.005", "1.00"},
        {"txtCoefText", "1.006", "1.01"},
        {"txtCoefText", "10", "10.00"},
        {"txtCoefText", "10.01", "Valor Coef. Textos (10.01) no válido. Repita."},
        {"txtCoefSimb", "0.1", "0.10"},
        {"txtCoefLin", "0.25", "0.25"},
        {"txtCoefLin", "0.2", "Valor Coef. Líneas (0.2) no válido. Repita."},
        {"txtCoefGrosor", "0.5", "0.50"},
        {"txtCoefGrosor", "0.45", "Valor Coef. Grosores (0.45) no válido. Repita."},
        {"txtXOrigen", "-1000", "-1000.00"},
        {"txtXOrigen", "-1000.5", "Valor en X Origen Papel (-1000.5) no válido. Repita."},
        {"txtXOrigen", "280", "280.00"},
        {"txtXOrigen", "280.01", "Valor en X Origen Papel (280.01) no válido. Repita."},
        {"txtXOrigen", "280.01", "280.01", 400},  // after a turn of the paper
        {"txtYOrigen", "191", "Valor en Y Origen Papel (191) no válido. Repita."},
        {"txtGrosorEje", "0.1", "0.10"},
        {"txtGrosorEje", "2.5", "2.50"},
        {"txtGrosorEje", "0.05", "Valor Grosor Eje (0.05) no válido. Repita."},
        {"txtGrosorEje", "2.51", "Valor Grosor Eje (2.51) no válido. Repita."},
        {"txtDistDiv", "5", "5.0"},
        {"txtDistDiv", "500", "500.0"},
        {"txtDistDiv", "100,25", "100.2"},
        {"txtDistDiv", "4.9", "Valor Dist. Cruces (4.9) no válido. Repita."},
        {"txtDistDiv", "501", "Valor Dist. Cruces (501) no válido. Repita."},
        {"txtTamEsc", "0.5", "0.5"},
        {"txtTamTit", "50", "50.0"},
        {"txtTamTit", "0.4", "Valor Tamaño Título (0.4) no válido. Repita."},
        {"txtTamEsc", "50.1", "Valor Tamaño Escala (50.1) no válido. Repita."},
        {"txtPosXEsc", "280", "280.00"},
        {"txtPosXEsc", "280.01", "Valor en X Escala (280.01) no válido. Repita."},
        {"txtPosXEsc", "0.1", "0.10"},
        {"txtPosXEsc", "0", "Valor en X Escala (0) no válido. Repita."},
        {"txtPosYEsc", "190.5", "Valor en Y Escala (190.5) no válido. Repita."},
        {"txtPosXTit", "140", "140.00"},
        {"txtPosYTit", "191", "Valor en Y Título (191) no válido. Repita."},
    };
    for (const Caso& k : casos) {
        const CampoTrazado* campo = BuscaCampo(k.control);
        ASSERT_TRUE(campo) << k.control;
        const Comprobacion r = CompruebaCampo(*campo, k.texto, k.xMax, k.yMax);
        // A refused text gives a message naming the field and quoting the raw input. An accepted
        // one gives the reformatted text. The row's expected string is compared with whichever of
        // the two applies.
        const std::string& obtenido = r.valida ? r.texto : r.mensaje;
        EXPECT_EQ(obtenido, k.resultado) << k.control << " «" << k.texto << "»";
        // The reformatted text must pass again unchanged; otherwise the dialog would keep altering
        // a box each time it is checked.
        if (r.valida) {
            // A rewritten text passes again unchanged.
            const Comprobacion otra = CompruebaCampo(*campo, r.texto, k.xMax, k.yMax);
            EXPECT_TRUE(otra.valida);
            EXPECT_EQ(otra.texto, r.texto);
        }
    }
}

// The table must list 28 distinct boxes. Each prefix ends in an opening bracket so that the typed
// text can follow it. The title is not in the table; it is checked by CompruebaTitulo.
TEST(CompruebaCampo, LaTablaCubreCadaCajaUnaVez) {
    std::set<std::string> nombres;
    for (const CampoTrazado& c : CamposTrazado()) {
        EXPECT_TRUE(nombres.insert(c.control).second) << c.control;
        const std::string p = c.prefijo;
        EXPECT_EQ(p.back(), '(') << c.control;
    }
    EXPECT_EQ(nombres.size(), 28u);
    EXPECT_EQ(BuscaCampo("txtTitulo"), nullptr);
}

TEST(CompruebaTitulo, RecortaYRechazaElVacio) {
    EXPECT_EQ(CompruebaTitulo("  Plano 1  "), "Plano 1");
    // Titles are trimmed and cut to 64 characters; empty or blank input gives no value and
    // MensajeTitulo is shown instead.
    EXPECT_EQ(CompruebaTitulo(std::string(70, 'a')), std::string(64, 'a'));
    // Characters, not bytes: 70 "ñ" give 64 of them.
    std::string enes;
    for (int i = 0; i < 70; ++i) enes += "ñ";
    // Each "ñ" takes two bytes in UTF-8, so 64 characters come to 128 bytes.
    EXPECT_EQ(CompruebaTitulo(enes)->size(), 128u);
    EXPECT_EQ(CompruebaTitulo("   "), std::nullopt);
    EXPECT_EQ(CompruebaTitulo(""), std::nullopt);
    EXPECT_STREQ(MensajeTitulo, "Título no válido. Repita.");
}

TEST(AjustarHoja, AnchoYAltoDelPapel) {
    struct Hoja {
        const char *lblX, *x, *lblY, *y, *ancho, *alto;
    };
    // The maxima are read from the "Max.… mm" labels and the origins from their boxes, and the
    // results carry four decimals. Rows cover lengths rounded down and up, paper too small, maxima
    // too large, and unreadable labels or origins, which end like the too-small case.
    const Hoja casos[] = {
        {"Max.280.00 mm", "25.00", "Max.190.00 mm", "10.00", "24.6000", "16.6000"},
        {"Max.279.50 mm", "25.00", "Max.190.00 mm", "10.00", "24.5000", "16.6000"},  // 250.5 to 250
        {"Max.280.50 mm", "25.00", "Max.190.00 mm", "10.00", "24.7000", "16.6000"},  // 251.5 to 252
        {"Max.20.00 mm", "25.00", "Max.12.00 mm", "10.00", "-0.4000", "-0.9000"},     // raised to 1
        {"Max.2000.00 mm", "0", "Max.2000.00 mm", "0", "99.5000", "99.0000"},         // lowered to 1000
        {"", "abc", "Max.", "", "-0.4000", "-0.9000"},                                 // nothing readable
    };
    for (const Hoja& h : casos) {
        const HojaAjustada r = AjustarHoja(h.lblX, h.x, h.lblY, h.y);
        EXPECT_EQ(r.ancho, h.ancho) << h.lblX;
        EXPECT_EQ(r.alto, h.alto) << h.lblY;
    }
    // The number after "Max." is read with its sign and decimals and ends at the first character
    // that cannot belong to it; without a number the maximum is 0.
    EXPECT_EQ(MaximoEtiqueta("Max.280.00 mm"), 280);
    EXPECT_EQ(MaximoEtiqueta("Max.-5.5x"), -5.5);
    EXPECT_EQ(MaximoEtiqueta("Max.mm"), 0);
}
