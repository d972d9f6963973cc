// The reference-point entry of the coordinate adjustment, driven as the
// operator does: typing, the reference-point list, the direct choice and
// an orthophoto's corners, and the closing checks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "raster/Selectores.h"
#include "core/base/CoordenadaIndefinida.h"
#include "mainwin/ventanas/frmVondRaster.h"
#include "raster/ListaOrtos.h"
#include "raster/ventanas/frmVondSelPtsRef.h"
#include "tests/graphic/ventanas/dialogos_prueba.h"
#include "tests/raster/ventanas/ListaPuntosRefReal.h"
#include "tests/support/OrtofotoGuion.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

using dialogos_prueba::Entorno;
using dialogos_prueba::Escribe;

// The window title, which also heads every message it shows as "title|text".
const std::string Titulo = "Quimbrel - Pts. Referencia para Ajuste Coordenadas";

// Builds a record with seven point pairs, PuntosX[i] = {-5-i, 100+i} and PuntosY[i] = {-6, 200+i},
// and a fixed image slot of 4 points at scale 77. The tests show that index 1 is the tablet's
// (mode 0, row 1 reads 100.0000) and index 0 the image's (mode 1, row 1 reads -5.0000).
DatINI Registro(std::int16_t modo, int puntosMesa = 0, double escalaMesa = 0) {
    DatINI d;
    d.ModoAjuste = modo;
    d.NumPuntosMesa = static_cast<std::int16_t>(puntosMesa);
    d.EscalaAjusteMesa = escalaMesa;
    for (int i = 0; i < 7; ++i) d.PuntosX[i] = {-5.0 - i, 100.0 + i}, d.PuntosY[i] = {-6.0, 200.0 + i};
    d.NumPuntosImagen = 4;
    d.EscalaAjusteImagen = 77;
    return d;
}

// The first field gets focus so that typed keys and focus changes reach the fields.
void Muestra(frmVondRaster& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    w.txt[0]->setFocus();
}

// The 14 fields as text, two per point: X then Y for each of the 7 points.
std::vector<std::string> Filas(const frmVondRaster& w) {
    std::vector<std::string> v;
    for (QLineEdit* c : w.txt) v.push_back(c->text().toStdString());
    return v;
}

// Fills the first n slots with (1000.5+k, 2000.25+k, 3) and leaves the rest undefined. For
// example, slot 11 holds 1011.5 and 2011.25.
PuntosReferencia Tabla(int n) {
    PuntosReferencia t;
    for (PuntoXYZ& p : t) p = {CoordenadaIndefinida, CoordenadaIndefinida, CoordenadaIndefinida};
    for (int k = 0; k < n; ++k) t[static_cast<std::size_t>(k)] = {1000.5 + k, 2000.25 + k, 3};
    return t;
}

TEST(frmVondRaster, AspectoYHuecoDelRegistro) {
    Entorno e;
    struct Caso {
        std::int16_t modo;
        const char* fin;
        const char* fila1;
    };
    for (const Caso c : {Caso{0, "para el ajuste de la mesa digitalizadora.", "100.0000"},
                         Caso{1, "para el ajuste de la imagen de Fondo en pantalla.", "-5.0000"},
                         Caso{3, "para el ajuste de la imagen de Fondo en pantalla.", "-5.0000"}}) {
        frmVondRaster w;
        w.valCopyRight("SelvatroPlus");
        w.PonerAjuste(Registro(c.modo, 3, 1000));
        Muestra(w);
        EXPECT_EQ(w.windowTitle().toStdString(), Titulo);
        EXPECT_EQ(w.lblCopyRight->text(), "Selvatro");
        EXPECT_EQ(w.lblOrient->text().toStdString(),
                  std::string("Introduzca las coordenadas de los puntos de referencia (mínimo 3, máximo 7) ") + c.fin);
        EXPECT_EQ(w.txt[0]->text().toStdString(), c.fila1) << c.modo;
        if (c.modo == 0) {
            w.grab().save(QString::fromStdString(std::string(QUIMBREL_BIN) + "/../frmVondRaster.png"));
            EXPECT_EQ(w.txtEscala->text(), "1000.000");
            EXPECT_EQ(w.txt[6]->text(), "");
        } else {
            // txt[6] is the X of the fourth point, PuntosX[3][0] = -5-3 = -8. It shows because the
            // image slot holds 4 points.
            EXPECT_EQ(w.txt[6]->text(), "-8.0000");  // four image points
            EXPECT_EQ(w.txtEscala->text(), "77.000");
        }
        EXPECT_EQ(w.lblX->text(), "Coordenada  X");
        EXPECT_EQ(w.cmdPtsRef[6]->text(), "Puntos Ref.");
        EXPECT_EQ(w.Command1->text(), "Cargar desde Ref. &Ortofotos");
        EXPECT_EQ(w.Command2->text(), QString::fromUtf8("&Selección directa en Puntos Ref."));
        EXPECT_EQ(w.cmdFinal->text(), "&Finalizar");
    }
    // No points and a scale below 0.5: row 1 at 0, the scale 0.
    frmVondRaster w;
    // With zero tablet points, the first point still shows as 0.0000 in both fields, and a scale
    // below 0.5 shows as 0.000.
    w.PonerAjuste(Registro(0, 0, 0.4));
    EXPECT_EQ(w.txt[0]->text(), "0.0000");
    EXPECT_EQ(w.txt[1]->text(), "0.0000");
    EXPECT_EQ(w.txt[2]->text(), "");
    EXPECT_EQ(w.txtEscala->text(), "0.000");
}

TEST(frmVondRaster, TecleoYCompactacion) {
    Entorno e;
    frmVondRaster w;
    w.PonerAjuste(Registro(0, 0, 1000));
    Muestra(w);
    Escribe(w.txt[0], "1");
    Escribe(w.txt[1], "2");
    // A comma is taken as the decimal separator, giving 3.5000.
    Escribe(w.txt[2], "3,5");
    Escribe(w.txt[3], "4");
    // Row 3 left empty, row 4 typed.
    w.txt[6]->setText("5");
    Escribe(w.txt[7], "6");
    const std::vector<std::string> esperadas = {"1.0000", "2.0000", "3.5000", "4.0000", "5.0000", "6.0000", "", "",
                                                "", "", "", "", "", ""};
    EXPECT_EQ(Filas(w), esperadas);
    // "-" and letters beep and change nothing.
    w.txt[8]->setFocus();
    // Of the five keys only the digit is kept: '-', 'a', the blank and 'x' each beep.
    QTest::keyClicks(QApplication::focusWidget(), "-a7 x");
    EXPECT_EQ(w.txt[8]->text(), "7");
    EXPECT_EQ(e.guion->pitidos, 4);
}

TEST(frmVondRaster, CierreConComprobaciones) {
    Entorno e;
    frmVondRaster w;
    // valPermanecer(true) turns on the checks on closing; the window made without it closes with
    // no check at all.
    w.valPermanecer(true);
    DatINI d = Registro(0, 0, 1000);
    w.PonerAjuste(d);
    Muestra(w);
    Escribe(w.txt[0], "10");
    Escribe(w.txt[1], "20");
    Escribe(w.txt[2], "30");
    Escribe(w.txt[3], "40");
    // Only two points are filled, so closing is refused.
    e.guion->EsperaMensaje("Son necesarios como mínimo 3 puntos.");
    w.close();
    EXPECT_TRUE(w.isVisible());
    // Row 5 equal to row 2: after the compaction they are points 2 and 3.
    w.txt[8]->setText("30");
    Escribe(w.txt[9], "40");
    e.guion->EsperaMensaje("Los puntos 2 y 3 están repetidos.");
    QTest::mouseClick(w.cmdFinal, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(e.guion->mostrados.back(), Titulo + "|Los puntos 2 y 3 están repetidos.");
    Escribe(w.txt[4], "50");
    // Each of these scales is refused, and focus goes back to the scale field with the text left
    // as typed.
    for (const char* escala : {"0.4999", "0", ""}) {
        w.txtEscala->setText(escala);
        e.guion->EsperaMensaje("Valor de la Escala incorrecto.");
        w.close();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w.txtEscala);
        EXPECT_EQ(w.txtEscala->text().toStdString(), escala);
    }
    w.txtEscala->setText("0.5");
    QTest::mouseClick(w.cmdFinal, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(e.guion->Agotado());
    // The read-back record has three tablet points, with the third at (50, 40) and the unused X
    // readings at 0. The scale of 0.5 is stored as typed.
    w.LeerAjuste(d);
    EXPECT_EQ(d.NumPuntosMesa, 3);
    EXPECT_EQ(d.PuntosX[2][1], 50);
    EXPECT_EQ(d.PuntosY[2][1], 40);
    for (int j = 3; j < 7; ++j) EXPECT_EQ(d.PuntosX[j][1], 0) << j;
    EXPECT_EQ(d.EscalaAjusteMesa, 0.5);
    // The image slot is untouched.
    EXPECT_EQ(d.NumPuntosImagen, 4);
    // -11 is PuntosX[6][0] = -5-6, still as Registro set it.
    EXPECT_EQ(d.PuntosX[6][0], -11);
    // Not to stay: no check at all.
    frmVondRaster otra;
    otra.PonerAjuste(Registro(0, 0, 0));
    Muestra(otra);
    otra.close();
    EXPECT_FALSE(otra.isVisible());
}

TEST(frmVondRaster, EsquinasDeUnaOrtofoto) {
    Entorno e;
    frmVondRaster w;
    w.PonerAjuste(Registro(0, 7, 2500));
    Muestra(w);
    {
        // With no orthophoto selector registered, the button only beeps.
        Ventanas::Quita(Ventanas::frmOrtosSelector);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        EXPECT_EQ(e.guion->pitidos, 1);
    }
    VentanaRegistrada guion(Ventanas::frmOrtosSelector, [] { return std::make_unique<OrtoGuion>(); });
    // The four corners fill the first four points in the order given, and the scale stays at 2500.
    OrtoGuion::orto = RegOrtofoto{100, 400, 300, 400, 300, 200, 100, 200, "H0001           "};
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    const std::vector<std::string> esperadas = {"100.0000", "400.0000", "300.0000", "400.0000", "300.0000",
                                                "200.0000", "100.0000", "200.0000", "",         "",
                                                "",         "",         "",         ""};
    EXPECT_EQ(Filas(w), esperadas);
    EXPECT_EQ(w.txtEscala->text(), "2500.000");
    // No name: a beep and nothing.
    OrtoGuion::orto.Ortofoto = std::string(16, ' ');
    OrtoGuion::orto.XNO = 9;
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(e.guion->pitidos, 2);
    EXPECT_EQ(w.txt[0]->text(), "100.0000");
}

TEST(frmVondRaster, UnPuntoDeLaListaPorFila) {
    Entorno e;
    ListaPuntosRefReal lista;
    frmVondRaster w;
    w.PonerAjuste(Registro(0, 0, 1000));
    Muestra(w);
    // No file: a beep.
    QTest::mouseClick(w.cmdPtsRef[4], Qt::LeftButton);
    EXPECT_EQ(e.guion->pitidos, 1);
    ASSERT_TRUE(GuardarPuntosRef(Tabla(12)));
    // The list answers with slot 11, and button 4 fills fields 8 and 9: 1011.5 and 2011.25.
    auto vista = lista.Responde(11);
    QTest::mouseClick(w.cmdPtsRef[4], Qt::LeftButton);
    EXPECT_TRUE(vista->vista);
    EXPECT_EQ(w.txt[8]->text(), "1011.5000");
    EXPECT_EQ(w.txt[9]->text(), "2011.2500");
}

// Answers the next choice dialog: rows clicked, then Aceptar (none: Cancelar).
void EligeFilas(std::vector<int> filas, bool* visto) {
    // The shot fires once the event loop runs, which is after the click has opened the modal
    // dialog. If the active modal is not the selection dialog, visto stays false.
    QTimer::singleShot(0, [filas, visto] {
        auto* d = dynamic_cast<frmVondSelPtsRef*>(QApplication::activeModalWidget());
        if (!d) return;
        *visto = true;
        for (int f : filas) {
            const QRect r = d->lstSel->visualItemRect(d->lstSel->item(f));
            QTest::mouseClick(d->lstSel->viewport(), Qt::LeftButton, {}, r.center());
        }
        QTest::mouseClick(filas.empty() ? d->cmdCancelar : d->cmdOk, Qt::LeftButton);
    });
}

TEST(frmVondRaster, SeleccionDirecta) {
    Entorno e;
    frmVondRaster w;
    w.PonerAjuste(Registro(0, 0, 1000));
    Muestra(w);
    // With no file the count is 0, and with two saved points it is 2; three are needed.
    e.guion->EsperaMensaje("Son necesarios como mínimo 3 Puntos Ref. (Hay 0).");
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    ASSERT_TRUE(GuardarPuntosRef(Tabla(2)));
    e.guion->EsperaMensaje("Son necesarios como mínimo 3 Puntos Ref. (Hay 2).");
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(e.guion->mostrados.back(), "Selección directa en Puntos Ref.|Son necesarios como mínimo 3 Puntos Ref. (Hay 2).");
    // The file is read again: now twelve points; rows in slot order.
    ASSERT_TRUE(GuardarPuntosRef(Tabla(12)));
    // The chosen points replace every row, so this 99 is cleared too.
    w.txt[12]->setText("99");
    bool visto = false;
    // Rows 11, 0 and 5 are clicked in that order but loaded in slot order: 0, 5, 11.
    EligeFilas({11, 0, 5}, &visto);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_TRUE(visto);
    const std::vector<std::string> esperadas = {"1000.5000", "2000.2500", "1005.5000", "2005.2500", "1011.5000",
                                                "2011.2500", "",          "",          "",          "",
                                                "",          "",          "",          ""};
    EXPECT_EQ(Filas(w), esperadas);
    EXPECT_EQ(w.txtEscala->text(), "1000.000");
    // Cancelled: a beep, rows unchanged.
    visto = false;
    // An empty choice presses Cancelar: one beep, and the rows stay as they were.
    EligeFilas({}, &visto);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_TRUE(visto);
    EXPECT_EQ(e.guion->pitidos, 1);
    EXPECT_EQ(Filas(w), esperadas);
    EXPECT_TRUE(e.guion->Agotado());
}

}  // namespace
