// The two-pair dialog of the recalculation of coordinates, driven as the
// operator does, and the recalculation it serves in the graphic window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "core/base/RegistroVentanas.h"
#include "graphic/ventanas/frmVondPtsMover.h"
#include "graphic/ventanas/RegistroGrafico.h"
#include "graphic/ventanas/frmZorvi.h"
#include "tests/graphic/ventanas/dialogos_prueba.h"
#include "tests/graphic/zorvi_prueba.h"
#include "tests/raster/ventanas/ListaPuntosRefReal.h"

namespace {

using dialogos_prueba::Entorno;
using dialogos_prueba::Escribe;

// Form_Load fills the fields before the dialog is shown, and the dialog is made the active window
// so that focus moves, such as Enter passing to the next field, happen and can be read from
// QApplication::focusWidget.
void Muestra(frmVondPtsMover& d) {
    d.Form_Load();
    d.show();
    QApplication::setActiveWindow(&d);
}

// Fills txt[0..7] in order: txt[0..3] are the two origin points (x1, y1, x2, y2) and txt[4..7] the
// two destination points, as the distances in the messages of the cases below show.
void Escribe(frmVondPtsMover& d, const std::array<const char*, 8>& textos) {
    for (int i = 0; i < 8; ++i) Escribe(d.txt[i], textos[i]);
}

// resultado starts at 99 and every value at -7 so that a reading shows what LeerPuntosMover wrote
// and what it left alone: a declined or refused dialog leaves the -7s in place.
struct Puntos {
    std::int16_t resultado = 99;
    std::array<double, 8> v{-7, -7, -7, -7, -7, -7, -7, -7};
};
Puntos Lee(frmVondPtsMover& d) {
    Puntos p;
    d.LeerPuntosMover(p.resultado, p.v[0], p.v[1], p.v[2], p.v[3], p.v[4], p.v[5], p.v[6], p.v[7]);
    return p;
}

// The closing question that ends a full summary; the cases that quote the whole text append it to
// the turn and scale lines.
const char* const Correcto = "¿ Es correcto ?\n";

}  // namespace

TEST(frmVondPtsMover, CargaYCajas) {
    Entorno e;
    frmVondPtsMover d;
    d.valCopyRight("SelvatroPlus");
    Muestra(d);
    // The narrow size is the one saved beside the build for a look at the layout.
    d.resize(440, 560);
    QApplication::processEvents();
    d.grab().save(QString::fromStdString(std::string(QUIMBREL_BIN) + "/../frmVondPtsMover_estrecha.png"));
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Quimbrel - Pts. Referencia para recálculo de coordenadas"));
    EXPECT_EQ(d.lblCopyRight->text(), "Selvatro");
    // Every field starts at zero, shown with four decimals.
    for (QLineEdit* c : d.txt) EXPECT_EQ(c->text(), "0.0000");
    EXPECT_TRUE(d.cmdOk->isEnabled());
    // A comma typed is a decimal point; the field keeps the value unrounded.
    Escribe(d.txt[0], "12,5");
    EXPECT_EQ(d.txt[0]->text(), "12.5000");
    EXPECT_EQ(QApplication::focusWidget(), d.txt[1]);  // Enter moved on
    Escribe(d.txt[1], "-3.123456");
    // Only the shown text is rounded to four decimals; LeerPuntosMover still returns -3.123456.
    EXPECT_EQ(d.txt[1]->text(), "-3.1235");
    // Not a number, or beyond the range of numbers: refused, the focus stays.
    for (const char* malo : {"abc", "1e999", ""}) {
        // Each refused text must bring up this message once; mostrados records it as "title|text",
        // here with the bare program name as title.
        e.guion->EsperaMensaje("Valor no válido. Repita.");
        Escribe(d.txt[2], malo);
        EXPECT_EQ(QApplication::focusWidget(), d.txt[2]) << malo;
        EXPECT_EQ(e.guion->mostrados.back(), "Quimbrel|Valor no válido. Repita.");
    }
    Escribe(d.txt[2], "100");
    // All eight are typed again, so the summary question is answered Yes and resultado becomes 0.
    Escribe(d, {"12.5", "-3.123456", "100", "0", "1", "1", "2", "2"});
    e.guion->EsperaMensaje("Hay giro de ", vbYes);
    QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    const Puntos p = Lee(d);
    EXPECT_EQ(p.resultado, 0);
    EXPECT_DOUBLE_EQ(p.v[0], 12.5);
    EXPECT_DOUBLE_EQ(p.v[1], -3.123456);
    EXPECT_DOUBLE_EQ(p.v[7], 2);
}

TEST(frmVondPtsMover, ResumenYConfirmacion) {
    Entorno e;
    struct Caso {
        std::array<const char*, 8> puntos;
        std::vector<std::pair<std::string, int>> preguntas;  // text shown, answer
        bool aceptado;
    };
    // Worked numbers: origin (0,0)-(100,0) points along +x. In the first case the destination
    // (1000,1000)-(1000,1100) points along +y with the same length, so the turn is 90° and there
    // is no scale change. In the second, (0,0)-(0,-200) gives a turn of 270° and a ratio of
    // 200/100 = 2. Origins 0.5 apart first warn and then report a ratio of 100/0.5 = 200. Equal
    // points are refused with OK, and answering No to any question ends the dialog unaccepted.
    const Caso casos[] = {
        {{"0", "0", "100", "0", "1000", "1000", "1000", "1100"},
         {{"Hay giro de 90.00 grados.\n\nNo hay cambio de escala.\n\n" + std::string(Correcto), vbYes}},
         true},
        {{"0", "0", "100", "0", "0", "0", "0", "-200"},
         {{"Hay giro de 270.00 grados.\n\nHay cambio de escala con relación D/O = 2.0000\n\n" + std::string(Correcto),
           vbYes}},
         true},
        {{"0", "0", "100", "0", "0", "0", "100", "-0.872687"}, {{"Hay giro de 359.50 grados.", vbYes}}, true},
        {{"0", "0", "0.5", "0", "0", "0", "100", "0"},
         {{"Los puntos origen están muy próximos. Dist.: 0.50\n\n" + std::string(Correcto), vbYes},
          {"No hay giro.\n\nHay cambio de escala con relación D/O = 200.0000", vbYes}},
         true},
        {{"0", "0", "100", "0", "0", "0", "0.25", "0"},
         {{"Los puntos destino están muy próximos. Dist.: 0.25", vbNo}},
         false},
        {{"5", "5", "9", "8", "5", "5", "9", "8"},
         {{"No hay giro.\n\nNo hay cambio de escala.\n\n" + std::string(Correcto), vbNo}},
         false},
        {{"5", "5", "5", "5", "0", "0", "1", "1"}, {{"Los puntos origen son iguales. Repita.", vbOK}}, false},
        {{"0", "0", "1", "1", "3", "3", "3", "3"}, {{"Los puntos destino son iguales. Repita.", vbOK}}, false},
    };
    for (const Caso& c : casos) {
        frmVondPtsMover d;
        Muestra(d);
        Escribe(d, c.puntos);
        for (const auto& [texto, respuesta] : c.preguntas) e.guion->EsperaMensaje(texto, respuesta);
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        // Every expected message was shown, in order, with the answer given.
        EXPECT_TRUE(e.guion->Agotado());
        // Only an accepted dialog hides itself; a declined or refused one stays open for
        // correcting.
        EXPECT_EQ(d.isVisible(), !c.aceptado) << c.puntos[7];
        const Puntos p = Lee(d);
        EXPECT_EQ(p.resultado, c.aceptado ? 0 : -1) << c.puntos[7];
        // Declined or refused: the caller's values are left as they were.
        EXPECT_DOUBLE_EQ(p.v[0], c.aceptado ? 0 : -7);
        // Every message of the dialog carries its caption as title, the part before '|'.
        const std::string& ultimo = e.guion->mostrados.back();
        EXPECT_EQ(ultimo.substr(0, ultimo.find('|')), "Quimbrel - Pts. Referencia para recálculo de coordenadas");
    }
}

// Cancel hides the dialog and reports -1 even though valid points were typed.
TEST(frmVondPtsMover, CancelarYPuntosDeReferencia) {
    Entorno e;
    {
        frmVondPtsMover d;
        Muestra(d);
        Escribe(d, {"0", "0", "100", "0", "1000", "1000", "1000", "1100"});
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(Lee(d).resultado, -1);
    }
    ListaPuntosRefReal lista;
    frmVondPtsMover d;
    Muestra(d);
    // No reference points file: a beep, and no list.
    QTest::mouseClick(d.cmdPtsRef[0], Qt::LeftButton);
    // With no PuntosRef.txt in the configuration folder the button only beeps; pitidos counts the
    // beeps.
    EXPECT_EQ(e.guion->pitidos, 1);
    std::ofstream(e.configuracion / "PuntosRef.txt") << "1,2,3\nbasura\n12.5,7.25\n";
    // The list opens choosing, on the first point; row 3 is taken.
    auto vista = lista.Responde(2);
    QTest::mouseClick(d.cmdPtsRef[3], Qt::LeftButton);
    EXPECT_TRUE(vista->vista);
    EXPECT_FALSE(vista->edicion);
    EXPECT_EQ(vista->seleccionada, 0);
    EXPECT_EQ(vista->habilitadas, (std::vector<int>{0, 2}));
    EXPECT_EQ(d.txt[6]->text(), "12.5000");
    EXPECT_EQ(d.txt[7]->text(), "7.2500");
    // An empty row cannot be clicked: the first point stays chosen.
    vista = lista.Responde(1);
    QTest::mouseClick(d.cmdPtsRef[0], Qt::LeftButton);
    EXPECT_TRUE(vista->vista);
    EXPECT_EQ(d.txt[0]->text(), "1.0000");
    EXPECT_EQ(e.guion->pitidos, 1);
    Escribe(d, {"0", "0", "1", "0", "1", "2", "12.5", "7.25"});
    e.guion->EsperaMensaje("Hay giro de", vbYes);
    QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    const Puntos p = Lee(d);
    EXPECT_DOUBLE_EQ(p.v[6], 12.5);
    EXPECT_DOUBLE_EQ(p.v[7], 7.25);
}

// The window's recalculation opens the dialog modally. Origin (0,0)-(10,0) mapped to
// (100,100)-(100,120) is a 90° turn with scale 2, so the selected line's end (10,0) must land at
// (100,120).
TEST(frmVondPtsMover, RecalculaLaSeleccionDeLaVentana) {
    Entorno e;
    e.sistema.carpetaPrograma = QUIMBREL_BIN;  // the screen pen's stroke font
    zorvi_prueba::Documento doc;
    doc.Linea({{0, 0}, {10, 0}});
    RegistraVentanasGraficas();
    frmZorvi f;
    MotorZorvi& v = f.Motor();
    v.valPermanecer(true);
    f.show();
    v.Inicio(&doc.dat, &doc.gm, nullptr, doc.carpeta.Ruta() + "/");
    v.valModoVisualizar(false);
    doc.dat.IniciaDeshacer();
    v.EdTodo();
    ASSERT_EQ(doc.dat.NumeroSeleccionados(), 1);
    bool visto = false;
    // A zero-delay timer fires inside the modal loop that ModificarRecalcular enters, so the
    // dialog is then the active modal widget and can be driven.
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<frmVondPtsMover*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        visto = true;
        QApplication::setActiveWindow(d);
        Escribe(*d, {"0", "0", "10", "0", "100", "100", "100", "120"});
        e.guion->EsperaMensaje("Hay giro de 90.00 grados.\n\nHay cambio de escala con relación D/O = 2.0000", vbYes);
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
        if (d->isVisible()) d->reject();  // never left open by a failure
    });
    v.ModificarRecalcular();
    EXPECT_TRUE(visto);
    ASSERT_TRUE(doc.dat.PrimerElto());
    cldGElto& l = doc.dat.LeeElto();
    double x, y, z;
    ASSERT_TRUE(l.PrimerPunto() && l.LeePunto(x, y, z));
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 100, 1e-9);
    ASSERT_TRUE(l.LeePunto(x, y, z));
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 120, 1e-9);
    // The recalculated line is still the only selected element.
    EXPECT_EQ(doc.dat.NumeroSeleccionados(), 1);
    Ventanas::Quita(Ventanas::frmVondPtsMover);
}
