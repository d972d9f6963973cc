// The plot dialog's filling from a document and its stored settings, the
// settings rebuilt from the dialog, the two limits pages and the printer
// set-up, without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/plumas/clPlot.h"
#include "core/base/defGeneral.h"
#include "plot/DatosTrazado.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/ImpresoraGrabadora.h"

using namespace trazado;

namespace {

// Non-numeric and infinite inputs, used for the reference scale and for stored values that cannot
// be shown.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A new file whose drawing spans 1000..1500 by 2000..2400.
struct Documento {
    DocumentoPrueba d;
    // One line of code LINDE 201 from (1000,2000) to (1500,2400) makes the drawing 500 by 400
    // units; escalaRef becomes the document's reference scale.
    Documento(double escalaRef = 500) {
        d.Codigo("LINDE", 201);
        d.Linea("LINDE", 201, {{1000, 2000}, {1500, 2400}});
        d->FijaEscalaRef(escalaRef);
    }
};

// The paper pen as the filling sees it: 280 by 190 mm, and the orientation
// handler recorded.
struct Papel {
    // The pen reports these as its maxima. From them follow txtPosXEsc 56 (280 / 5) and txtPosXTit
    // 140 (280 / 2) when no valid position is stored.
    double x = 280, y = 190;
    int orientaciones = 0, ultima = 0;
    PapelTrazado p;
    Papel() {
        // The limits are read through lambdas, so a later change to x or y is seen by the filling.
        p.xMax = [this] { return x; };
        p.yMax = [this] { return y; };
        // Counts the calls and keeps the last orientation, and also writes it into the controls so
        // that the filled result shows the turn.
        p.orienta = [this](int o, ControlesTrazado& c) {
            ++orientaciones;
            ultima = o;
            c.orientacion = o;
        };
    }
};

// A record with rectangle limits at that drawing scale.
BloqueParametrosGraf Guardado(double escala) {
    // Only the rectangle flag is set: drawing scale escala, origin at the drawing's lower corner,
    // 20 by 15, landscape (2), and axis, scale and title values inside their ranges.
    BloqueParametrosGraf b;
    b.Banderas = BloqueParametrosGraf::HojaRectangulo;
    b.RecEscala = escala;
    b.RecXOrigen = 1000;
    b.RecYOrigen = 2000;
    b.RecAncho = 20;
    b.RecAlto = 15;
    b.Orientacion = 2;
    b.XOrigen = 30;
    b.YOrigen = 12;
    b.GrosorEje = 0.5f;
    b.DistDiv = 50;
    b.TamEsc = 3;
    b.PosXEsc = 40;
    b.PosYEsc = 20;
    b.TamTit = 6;
    b.PosXTit = 100;
    b.PosYTit = 150;
    b.TextoTitulo = "Plano de prueba";
    b.MinutaStd = 1;
    return b;
}

// Fills from default controls; the cases that need chosen starting texts call the four-argument
// form directly.
ControlesTrazado Carga(Documento& doc, Papel& papel, BloqueParametrosGraf& par) {
    return CargarDatosTrazado(*doc.d, papel.p, par);
}

}  // namespace

TEST(CargarDatosTrazado, ArchivoNuevoSinAjustes) {
    Documento doc;
    Papel papel;
    BloqueParametrosGraf par;
    const ControlesTrazado c = Carga(doc, papel, par);
    EXPECT_TRUE(c.aceptar);
    EXPECT_EQ(c.lblEscalaRef, "500");
    EXPECT_EQ(c.lblEscalaDib, "500");
    EXPECT_EQ(c.txtRecEscala, "500.0000");
    EXPECT_EQ(c.txtRecXOrigen, "1000.0000");
    EXPECT_EQ(c.txtRecYOrigen, "2000.0000");
    // With no stored rectangle, the limits cover the drawing extent at the reference scale: width
    // 500 × 100 / 500 = 100 and height 400 × 100 / 500 = 80.
    EXPECT_EQ(c.txtRecAncho, "100.0000");
    EXPECT_EQ(c.txtRecAlto, "80.0000");
    EXPECT_EQ(c.txtTraEscala, "500.0000");
    const std::array<std::string, 8> esquinas{"1000.0000", "2000.0000", "1000.0000", "2400.0000",
                                              "1500.0000", "2400.0000", "1500.0000", "2000.0000"};
    // Corners run lower-left, upper-left, upper-right, lower-right, with X before Y in each,
    // matching the extent.
    EXPECT_EQ(c.esquinas, esquinas);
    EXPECT_FALSE(c.trapezoide);
    EXPECT_EQ(c.seleccion, SelActivos);
    EXPECT_EQ(c.modoColor, 2);
    // The rectangle's own scale gives the coefficients.
    EXPECT_EQ(c.txtCoefText, "1.00");
    EXPECT_EQ(c.lblCoefLin, "VR=1.00");
    EXPECT_EQ(c.txtCoefGrosor, "1,00");
    EXPECT_EQ(c.txtXOrigen, "25,00");
    EXPECT_EQ(c.txtYOrigen, "10,00");
    EXPECT_EQ(c.txtTitulo, doc.d.ruta);
    EXPECT_FALSE(c.chkEje || c.chkEscala || c.chkTitulo);
    EXPECT_TRUE(c.chkMinutaStd);
    // Without stored settings the axis thickness, crossing distance, text sizes and bottom
    // positions take their defaults.
    EXPECT_EQ(c.txtGrosorEje, "0.15");
    EXPECT_EQ(c.txtDistDiv, "100.0");
    EXPECT_EQ(c.txtTamEsc, "4.0");
    EXPECT_EQ(c.txtTamTit, "4.0");
    EXPECT_EQ(c.txtPosYEsc, "1.00");
    EXPECT_EQ(c.txtPosYTit, "1.00");
    EXPECT_EQ(c.txtPosXEsc, "56.00");   // 280 / 5
    EXPECT_EQ(c.txtPosXTit, "140.00");  // 280 / 2
    // Nothing was stored, so the orientation handler is not called.
    EXPECT_EQ(papel.orientaciones, 0);
    // The corrections are kept in the working record, the title padded.
    EXPECT_FLOAT_EQ(par.GrosorEje, 0.15f);
    EXPECT_FLOAT_EQ(par.DistDiv, 100);
    // The working record's title is padded with blanks to 64 characters and starts with the
    // document's path.
    EXPECT_EQ(par.TextoTitulo.size(), 64u);
    EXPECT_EQ(par.TextoTitulo.substr(0, doc.d.ruta.size()), doc.d.ruta);
}

TEST(CargarDatosTrazado, EscalaDeReferenciaPequeñaValeUno) {
    // Zero, a small value such as 0.005, and NaN all give a reference scale of 1, so the width
    // becomes 500 × 100 / 1 = 50000.
    for (double escala : {0.0, 0.005, NaN}) {
        Documento doc(escala);
        Papel papel;
        BloqueParametrosGraf par;
        const ControlesTrazado c = Carga(doc, papel, par);
        EXPECT_EQ(c.lblEscalaRef, "1") << escala;
        EXPECT_EQ(c.txtRecEscala, "1.0000") << escala;
        EXPECT_EQ(c.txtRecAncho, "50000.0000") << escala;
    }
}

TEST(CargarDatosTrazado, AjustesGuardados) {
    // Each case edits the record from Guardado(1000), stores it in the document, fills the dialog,
    // and checks both the controls and the working record.
    struct Caso {
        const char* nombre;
        double escalaRef;
        std::function<void(BloqueParametrosGraf&)> cambia;
        std::function<void(const ControlesTrazado&, const BloqueParametrosGraf&)> comprueba;
    };
    const Caso casos[] = {
        {"sugerencias a 1:1000 con referencia 500", 500, [](BloqueParametrosGraf&) {},
         [](const ControlesTrazado& c, const BloqueParametrosGraf&) {
             // Suggested coefficients are the reference scale over the drawing scale: 500 / 1000 =
             // 0.50. The stored 1000 also becomes the drawing scale shown.
             EXPECT_EQ(c.txtCoefText, "0.50");
             EXPECT_EQ(c.txtCoefSimb, "0.50");
             EXPECT_EQ(c.txtCoefLin, "0.50");
             EXPECT_EQ(c.lblCoefText, "VR=0.50");
             EXPECT_EQ(c.lblEscalaDib, "1000");
             EXPECT_EQ(c.txtRecEscala, "1000.0000");
             EXPECT_EQ(c.txtRecAncho, "20.0000");
             EXPECT_EQ(c.txtXOrigen, "30.00");
             EXPECT_EQ(c.txtGrosorEje, "0.50");
             EXPECT_EQ(c.txtDistDiv, "50.0");
             EXPECT_EQ(c.txtPosXTit, "100.00");
             EXPECT_EQ(c.txtTitulo, "Plano de prueba");
             EXPECT_EQ(c.seleccion, SelTodos);
             EXPECT_EQ(c.modoColor, 0);
             EXPECT_TRUE(c.chkMinutaStd);
         }},
        {"sugerencias con referencia 5000", 5000, [](BloqueParametrosGraf&) {},
         [](const ControlesTrazado& c, const BloqueParametrosGraf&) {
             // 5000 / 1000 = 5 is held to 2.00 for texts and to 1.00 for lines.
             EXPECT_EQ(c.txtCoefText, "2.00");
             EXPECT_EQ(c.txtCoefLin, "1.00");
         }},
        {"coeficiente guardado fuera de rango y dentro", 500,
         [](BloqueParametrosGraf& b) {
             // 0.05 and 5 lie outside their boxes' ranges and fall back to the suggestion 0.50. 3
             // lies inside and is kept, while the labels still show the suggested values.
             b.CoefText = 0.05f;
             b.CoefSimb = 3;
             b.CoefLin = 5;
             b.CoefGrosor = 3;
         },
         [](const ControlesTrazado& c, const BloqueParametrosGraf&) {
             EXPECT_EQ(c.txtCoefText, "0.50");
             EXPECT_EQ(c.txtCoefSimb, "3.00");
             EXPECT_EQ(c.lblCoefSimb, "VR=0.50");
             EXPECT_EQ(c.txtCoefLin, "0.50");
             EXPECT_EQ(c.txtCoefGrosor, "3.00");
             EXPECT_EQ(c.lblCoefGrosor, "VR=1.00");
         }},
        {"cruces y escala corregidos", 500,
         [](BloqueParametrosGraf& b) {
             // A crossing distance out of range returns to 100 and a zero axis thickness to 0.15.
             // A scale size over 50 is held at 50. Positions beyond the paper or at zero return to
             // 280 / 5 and 1. The corrected values are also written back into the working record.
             b.DistDiv = 3;
             b.GrosorEje = 0;
             b.TamEsc = 60;
             b.PosXEsc = 300;  // beyond XMax
             b.PosYEsc = 0;
             b.Eje = -1;
             b.ConEscala = -1;
         },
         [](const ControlesTrazado& c, const BloqueParametrosGraf& p) {
             EXPECT_EQ(c.txtDistDiv, "100.0");
             EXPECT_EQ(c.txtGrosorEje, "0.15");
             EXPECT_EQ(c.txtTamEsc, "50.0");
             EXPECT_EQ(c.txtPosXEsc, "56.00");
             EXPECT_EQ(c.txtPosYEsc, "1.00");
             EXPECT_TRUE(c.chkEje && c.chkEscala);
             EXPECT_FLOAT_EQ(p.DistDiv, 100);
             EXPECT_FLOAT_EQ(p.PosXEsc, 56);
         }},
        {"distancia de cruces sobre el máximo", 500, [](BloqueParametrosGraf& b) { b.DistDiv = 600; },
         [](const ControlesTrazado& c, const BloqueParametrosGraf&) { EXPECT_EQ(c.txtDistDiv, "500.0"); }},
        {"origen en el papel en el límite", 500, [](BloqueParametrosGraf& b) { b.XOrigen = -1000; },
         [](const ControlesTrazado& c, const BloqueParametrosGraf&) { EXPECT_EQ(c.txtXOrigen, "-1000.00"); }},
        {"origen en el papel fuera: la caja sigue", 500,
         [](BloqueParametrosGraf& b) {
             // An origin below -1000 or above yMax leaves the boxes' texts as they were; -1000
             // exactly is accepted.
             b.XOrigen = -1000.5f;
             b.YOrigen = 191;
         },
         [](const ControlesTrazado& c, const BloqueParametrosGraf&) {
             EXPECT_EQ(c.txtXOrigen, "25,00");
             EXPECT_EQ(c.txtYOrigen, "10,00");
         }},
        {"selección de impresora con la 1", 500, [](BloqueParametrosGraf& b) { b.Seleccion = 8192 + 256; },
         [](const ControlesTrazado& c, const BloqueParametrosGraf&) { EXPECT_EQ(c.seleccion, SelActivos); }},
        {"selección 3", 500, [](BloqueParametrosGraf& b) { b.Seleccion = 1024; },
         [](const ControlesTrazado& c, const BloqueParametrosGraf&) { EXPECT_EQ(c.seleccion, trazado::Sel3); }},
        {"trapecio guardado pero no elegido", 500,
         [](BloqueParametrosGraf& b) {
             // The trapezoid's stored scale and corners are shown even though the rectangle is the
             // chosen sheet. The coefficients still follow the rectangle's scale of 1000.
             b.Banderas |= BloqueParametrosGraf::HojaTrapezoide;
             b.EsTrapezoide = 0;
             b.TraEscala = 2000;
             b.TraXii = 1;
             b.TraYii = 2;
             b.TraXsi = 3;
             b.TraYsi = 4;
             b.TraXsd = 5;
             b.TraYsd = 6;
             b.TraXid = 7;
             b.TraYid = 8;
         },
         [](const ControlesTrazado& c, const BloqueParametrosGraf& p) {
             EXPECT_FALSE(c.trapezoide);
             EXPECT_EQ(p.EsTrapezoide, 0);
             EXPECT_EQ(c.txtTraEscala, "2000.0000");
             EXPECT_EQ(c.esquinas[0], "1.0000");
             EXPECT_EQ(c.esquinas[7], "8.0000");
             EXPECT_EQ(c.txtCoefText, "0.50");  // from the rectangle's scale
         }},
        {"trapecio elegido", 500,
         [](BloqueParametrosGraf& b) {
             // Only the trapezoid flag is set and chosen, so its scale of 250 drives the drawing
             // scale and the text coefficient, 500 / 250 = 2.00. With no rectangle stored, the
             // rectangle boxes show the whole extent.
             b.Banderas = BloqueParametrosGraf::HojaTrapezoide;
             b.EsTrapezoide = -1;
             b.TraEscala = 250;
             b.TraRotarTextos = -1;
         },
         [](const ControlesTrazado& c, const BloqueParametrosGraf&) {
             EXPECT_TRUE(c.trapezoide);
             EXPECT_EQ(c.lblEscalaDib, "250");
             EXPECT_EQ(c.txtCoefText, "2.00");
             EXPECT_TRUE(c.chkTraRotarTextos);
             EXPECT_FALSE(c.chkTraLadoInferior);
             // No rectangle stored: the whole extent.
             EXPECT_EQ(c.txtRecAncho, "100.0000");
         }},
        {"valores que no son números", 500,
         [](BloqueParametrosGraf& b) {
             // Infinite values, NaN and values too large to format leave the initial empty texts
             // in the rectangle boxes. The other fields fall back to their defaults, and the
             // record gets finite replacements.
             b.RecEscala = NaN;
             b.RecXOrigen = Inf;
             b.RecYOrigen = 1e300;
             b.CoefText = static_cast<float>(NaN);
             b.XOrigen = static_cast<float>(NaN);
             b.GrosorEje = static_cast<float>(NaN);
             b.DistDiv = static_cast<float>(Inf);
             b.TamEsc = static_cast<float>(NaN);
             b.PosXTit = static_cast<float>(Inf);
             b.PosYTit = static_cast<float>(NaN);
         },
         [](const ControlesTrazado& c, const BloqueParametrosGraf& p) {
             // Boxes that could not take the value keep their text.
             EXPECT_EQ(c.txtRecEscala, "");
             EXPECT_EQ(c.txtRecXOrigen, "");
             EXPECT_EQ(c.txtRecYOrigen, "");
             EXPECT_EQ(c.txtCoefText, "0.45");  // a ratio that is no number suggests the least
             EXPECT_EQ(c.txtXOrigen, "25,00");
             EXPECT_EQ(c.txtGrosorEje, "0.15");
             EXPECT_EQ(c.txtDistDiv, "500.0");
             EXPECT_EQ(c.txtTamEsc, "4.0");
             EXPECT_EQ(c.txtPosXTit, "140.00");
             EXPECT_EQ(c.txtPosYTit, "1.00");
             EXPECT_TRUE(std::isfinite(p.GrosorEje) && std::isfinite(p.DistDiv) && std::isfinite(p.PosXTit));
         }},
        {"escala cero", 500, [](BloqueParametrosGraf& b) { b.RecEscala = 0; },
         [](const ControlesTrazado& c, const BloqueParametrosGraf&) {
             // A zero scale is shown as it is, while the ratio 500 / 0 is held to the top
             // suggestion of 2.00.
             EXPECT_EQ(c.txtRecEscala, "0.0000");
             EXPECT_EQ(c.txtCoefText, "2.00");
             EXPECT_EQ(c.lblEscalaDib, "0");
         }},
        {"título con NUL y en blanco", 500,
         [](BloqueParametrosGraf& b) { b.TextoTitulo = std::string("Hoja\0basura", 11); },
         [](const ControlesTrazado& c, const BloqueParametrosGraf&) { EXPECT_EQ(c.txtTitulo, "Hoja"); }},
        {"título vacío", 500, [](BloqueParametrosGraf& b) { b.TextoTitulo = std::string(64, ' '); },
         [](const ControlesTrazado& c, const BloqueParametrosGraf&) { EXPECT_EQ(c.txtTitulo, "Título"); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Documento doc(k.escalaRef);
        BloqueParametrosGraf b = Guardado(1000);
        k.cambia(b);
        doc.d->FijaBloqueParametros(b);
        Papel papel;
        BloqueParametrosGraf par;
        ControlesTrazado inicial;
        // Starting from empty rectangle texts shows whether a box kept its text or was given a
        // value.
        inicial.txtRecEscala = inicial.txtRecXOrigen = inicial.txtRecYOrigen = "";
        const ControlesTrazado c = CargarDatosTrazado(*doc.d, papel.p, par, inicial);
        k.comprueba(c, par);
    }
}

TEST(CargarDatosTrazado, OrientacionGuardada) {
    struct Caso {
        std::int16_t guardada;
        int seleccionada, orientaciones;
    };
    // The paper is turned only when the stored orientation differs from the selected one. Stored 0
    // counts as landscape (2), so with 2 selected nothing is called; stored 1 with 2 selected
    // calls the handler once.
    for (const Caso& k : {Caso{1, 2, 1}, Caso{1, 1, 0}, Caso{2, 1, 1}, Caso{0, 2, 0}}) {
        Documento doc;
        BloqueParametrosGraf b = Guardado(1000);
        b.Orientacion = k.guardada;
        doc.d->FijaBloqueParametros(b);
        Papel papel;
        BloqueParametrosGraf par;
        ControlesTrazado inicial;
        inicial.orientacion = k.seleccionada;
        const ControlesTrazado c = CargarDatosTrazado(*doc.d, papel.p, par, inicial);
        EXPECT_EQ(papel.orientaciones, k.orientaciones) << k.guardada << " " << k.seleccionada;
        EXPECT_EQ(c.orientacion, k.guardada == 1 ? 1 : 2);
    }
}

// A clDat with no file open clears the file label and turns off accept, whatever the initial
// controls held.
TEST(CargarDatosTrazado, DocumentoSinAbrir) {
    clDat dat;
    Papel papel;
    BloqueParametrosGraf par;
    ControlesTrazado inicial;
    inicial.lblArchivo = "viejo";
    inicial.aceptar = true;
    const ControlesTrazado c = CargarDatosTrazado(dat, papel.p, par, inicial);
    EXPECT_EQ(c.lblArchivo, "");
    EXPECT_FALSE(c.aceptar);
}

// The general page is written back into the record: comma decimals are read, checked boxes become
// -1, and the title is trimmed and padded to 64. The reserved bytes and the footer position are
// zeroed.
TEST(ReconstruyeParametros, DeLaPaginaGeneral) {
    BloqueParametrosGraf p;
    p.Banderas = BloqueParametrosGraf::HojaRectangulo;
    p.RecEscala = 500;
    p.Marco = -1;
    p.Reservado1 = {1, 2, 3, 4};
    p.Reservado5[3] = 9;
    p.XPie = 12;
    p.YPie = 13;
    p.TraRotarTextos = -1;
    ControlesTrazado c;
    c.trapezoide = false;
    c.seleccion = trazado::Sel2;
    c.modoColor = 1;
    c.txtCoefText = "0,5";
    c.txtCoefGrosor = "2.00";
    c.chkFondo = true;
    c.orientacion = 1;
    c.txtXOrigen = "25,00";
    c.chkEje = true;
    c.txtDistDiv = "100.0";
    c.txtTitulo = "  Mi plano  ";
    c.chkMinutaStd = true;
    ReconstruyeParametros(c, p);
    EXPECT_EQ(p.EsTrapezoide, 0);
    EXPECT_EQ(p.TraRotarTextos, -1);  // kept for a rectangle
    EXPECT_EQ(p.Seleccion, trazado::Sel2);
    EXPECT_EQ(p.ModoColor, 1);
    EXPECT_FLOAT_EQ(p.CoefText, 0.5f);
    EXPECT_FLOAT_EQ(p.CoefGrosor, 2);
    EXPECT_EQ(p.Fondo, -1);
    EXPECT_EQ(p.Orientacion, 1);
    EXPECT_FLOAT_EQ(p.XOrigen, 25);
    EXPECT_EQ(p.Eje, -1);
    EXPECT_FLOAT_EQ(p.DistDiv, 100);
    EXPECT_EQ(p.TextoTitulo, "Mi plano" + std::string(56, ' '));
    EXPECT_EQ(p.MinutaStd, 1);
    EXPECT_EQ(p.Reservado1, (std::array<std::uint8_t, 4>{}));
    EXPECT_EQ(p.Reservado5, (std::array<std::uint8_t, 28>{}));
    EXPECT_EQ(p.XPie, 0);
    EXPECT_EQ(p.YPie, 0);
    EXPECT_EQ(p.Marco, -1);  // the outline is cleared by the run, not here
    EXPECT_EQ(p.RecEscala, 500);
    // The trapezoid takes its turns, unless the background image is drawn.
    c.trapezoide = true;
    c.chkTraRotarTextos = c.chkTraLadoInferior = true;
    ReconstruyeParametros(c, p);
    EXPECT_EQ(p.EsTrapezoide, -1);
    // With the background chosen, rotation is stored as 0 even though its box is checked; once the
    // background is off, both trapezoid options come through as -1.
    EXPECT_EQ(p.TraRotarTextos, 0);
    c.chkFondo = false;
    ReconstruyeParametros(c, p);
    EXPECT_EQ(p.TraRotarTextos, -1);
    EXPECT_EQ(p.TraLadoInferior, -1);
    // Any other mode counts as "Activos en impresora".
    c.seleccion = 4096;
    ReconstruyeParametros(c, p);
    EXPECT_EQ(p.Seleccion, SelActivos);
}

// Only the rectangle flag is set and the trapezoid is switched off; the comma in "1000,5" is read
// as a decimal point.
TEST(PaginasDeLimites, RectanguloYTrapecio) {
    ControlesTrazado c;
    c.txtRecEscala = "500";
    c.txtRecXOrigen = "1000,5";
    c.txtRecYOrigen = "2000";
    c.txtRecAncho = "24.6";
    c.txtRecAlto = "16.6";
    BloqueParametrosGraf p;
    p.EsTrapezoide = -1;
    AceptaRectangulo(c, p);
    EXPECT_EQ(p.Banderas, BloqueParametrosGraf::HojaRectangulo);
    EXPECT_EQ(p.EsTrapezoide, 0);
    EXPECT_EQ(p.RecXOrigen, 1000.5);
    EXPECT_FLOAT_EQ(p.RecAncho, 24.6f);
    EXPECT_TRUE(HayLimites(p));

    struct Caso {
        std::array<const char*, 8> esquinas;  // Xii, Yii, Xsi, Ysi, Xsd, Ysd, Xid, Yid
        bool valido;
    };
    // Corners that cannot be split by a horizontal axis into their own quadrants are refused, as
    // are equal lower X values, a diamond, or all zeros.
    const Caso casos[] = {
        {{"100", "300", "100", "400", "200", "400", "200", "300"}, true},
        {{"100", "300", "100", "400", "200", "400", "100", "300"}, false},  // equal X below
        {{"150", "100", "100", "150", "150", "200", "200", "150"}, false},  // a diamond
        {{"0", "0", "10", "100", "90", "100", "100", "0"}, true},           // a real trapezoid
        {{"0", "0", "0", "0", "0", "0", "0", "0"}, false},
    };
    for (const Caso& k : casos) {
        ControlesTrazado t;
        t.txtTraEscala = "1000";
        for (int i = 0; i < 8; ++i) t.esquinas[i] = k.esquinas[i];
        t.chkTraRotarTextos = true;
        BloqueParametrosGraf q;
        // Only the return value tells the caller to show MensajeEsquinas; the record is filled and
        // flagged either way.
        EXPECT_EQ(AceptaTrapezoide(t, q), k.valido) << k.esquinas[6];
        // Kept either way; bit 8 set.
        EXPECT_EQ(q.Banderas, BloqueParametrosGraf::HojaTrapezoide);
        EXPECT_EQ(q.EsTrapezoide, -1);
        EXPECT_EQ(q.TraRotarTextos, -1);
        // atof reads these plain point-decimal texts the same way the trapezoid page stored them.
        EXPECT_EQ(q.TraXid, std::atof(k.esquinas[6]));
        EXPECT_TRUE(HayLimites(q));
    }
    EXPECT_EQ(MensajeEsquinas(),
              "Coordenadas de las esquinas no válidas.\r\n(Entre las cuatro esquinas debe poder dibujarse un eje de\r\n"
              "coordenadas con el eje x horizontal. Cada esquina debe\r\nquedar en el cuadrante correspondiente del "
              "eje).");
    // HayLimites needs a chosen sheet: no flags, the trapezoid flag without EsTrapezoide, or
    // OtrosDatos alone all give no limits.
    BloqueParametrosGraf sin;
    EXPECT_FALSE(HayLimites(sin));
    sin.Banderas = BloqueParametrosGraf::HojaTrapezoide;  // a trapezoid not chosen
    EXPECT_FALSE(HayLimites(sin));
    sin.Banderas = BloqueParametrosGraf::OtrosDatos;
    EXPECT_FALSE(HayLimites(sin));
}

TEST(AjustarImpresora, LimitesDelPapel) {
    SistemaDePrueba sistema;
    sistema->carpetaPrograma = QUIMBREL_BIN;
    FuentesDePrueba fuentes;
    ImpresoraGrabadora imp;
    imp.ancho = 200;
    imp.alto = 290;
    clPlot plot(&imp);
    // The X maximum measured in landscape is the value that the second case expects an over-large
    // X to be lowered to.
    ASSERT_TRUE(plot.Inicio(2, 1, 1, 1, 0, 2));  // landscape: about 290 by 200
    const double xMaxHorizontal = plot.XMax();
    struct Caso {
        bool vertical;
        const char *x, *y;
        std::string esperadoX, esperadoY;
    };
    // An X below -1000 is raised to -1000, X 500 is lowered to the landscape maximum measured
    // above, and unreadable text becomes 0.00.
    const Caso casos[] = {
        {true, "-2000", "10", "-1000.00", "10.00"},
        {true, "500", "-1000,00", defGeneral::FormatoNumero(xMaxHorizontal, 1, 2), "-1000.00"},
        {false, "25,5", "abc", "25.50", "0.00"},
    };
    for (const Caso& k : casos) {
        // The plot is restarted in landscape before each case so that every case starts from the
        // same paper.
        ASSERT_TRUE(plot.Inicio(2, 1, 1, 1, 0, 2));
        const PapelAjustado r = AjustarImpresora(plot, k.vertical, k.x, k.y);
        EXPECT_TRUE(r.iniciada);
        EXPECT_EQ(r.txtXOrigen, k.esperadoX) << k.x;
        EXPECT_EQ(r.txtYOrigen, k.esperadoY) << k.y;
        // Orientation 1 is portrait and 2 landscape; the plot ends in the one asked for.
        EXPECT_EQ(plot.Orientacion(), k.vertical ? 1 : 2);
        // The labels show the maxima of the paper as turned, in the "Max.… mm" form.
        EXPECT_EQ(r.lblXOrigen, EtiquetaMaximo(plot.XMax()));
        EXPECT_EQ(r.lblYOrigen, EtiquetaMaximo(plot.YMax()));
    }
    EXPECT_EQ(EtiquetaMaximo(280), "Max.280.00 mm");
    // With the printer not ready the plot cannot start, and the result reports this through
    // iniciada.
    imp.preparada = false;
    EXPECT_FALSE(AjustarImpresora(plot, true, "1", "1").iniciada);
}
