// The graphic window's dialogs driven as a user does: grid parameters, new
// graphic file, coordinate-axis limits.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>

#include "core/base/RegistroVentanas.h"
#include "graphic/ventanas/frmVondCuadricula.h"
#include "graphic/ventanas/frmVondMinuta.h"
#include "graphic/ventanas/frmVondNuevo.h"
#include "raster/ventanas/RegistroOrtos.h"
#include "raster/ventanas/frmOrtos.h"
#include "tests/graphic/ventanas/dialogos_prueba.h"
#include "tests/graphic/zorvi_prueba.h"
#include "tests/raster/ventanas/ListaPuntosRefReal.h"
#include "tests/support/SistemaVentanas.h"

using namespace zorvi_prueba;

namespace {
using dialogos_prueba::Entorno;
using dialogos_prueba::Escribe;

// Makes the dialog the active window as well as showing it, because the focus checks and typed
// keys in these tests only reach a window that is active.
void Muestra(QDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
}

// Saves a picture of the widget next to the build folder, as QUIMBREL_BIN/../<nombre>.png, for a
// person to look at; no test reads it back.
void Guarda(QWidget& w, const char* nombre) {
    w.grab().save(QString::fromStdString(std::string(QUIMBREL_BIN) + "/../" + nombre + ".png"));
}
}  // namespace

TEST(frmVondCuadricula, SeparacionesComprobadasContraLaVista) {
    Entorno e;
    frmVondCuadricula d;
    // Proximity box checked, display box unchecked, separations 100 and 50, over a view from (0,
    // 0) to (400, 400). The view size is what the separations are measured against: 400 / 0.5
    // gives 800 cells, and 400 / 0.1 gives 4000.
    d.PonerParametros(true, false, 100, 50, 0, 0, 400, 400);
    d.Carga();
    Muestra(d);
    Guarda(d, "frmVondCuadricula");
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Parámetros de cuadrícula"));
    EXPECT_EQ(d.txtProx->text(), "100.0000");
    EXPECT_EQ(d.txtVis->text(), "50.0000");
    EXPECT_TRUE(d.chkProx->isChecked());
    EXPECT_FALSE(d.chkVis->isChecked());

    // "0,5" arrives as 0.5: 800 cells across, so the dialog asks; No keeps the focus.
    e.guion->EsperaMensaje("es demasiado bajo para el zoom actual", vbNo);
    Escribe(d.txtProx, "0,5");
    EXPECT_TRUE(d.txtProx->hasFocus());
    e.guion->EsperaMensaje("¿Desea mantener el valor?", vbYes);
    QTest::keyClick(d.txtProx, Qt::Key_Return);
    EXPECT_EQ(d.txtProx->text(), "0.5000");
    EXPECT_FALSE(d.txtProx->hasFocus());
    // Not a number, then too low: refused with their messages.
    e.guion->EsperaMensaje("Valor de separación en visualización (x) no válido. Repita.");
    Escribe(d.txtVis, "x");
    EXPECT_TRUE(d.txtVis->hasFocus());
    e.guion->EsperaMensaje("El valor de separación 0.1000 es muy bajo para el zoom actual. Repita.");
    Escribe(d.txtVis, "0.1");
    Escribe(d.txtVis, "12.5");
    EXPECT_EQ(d.txtVis->text(), "12.5000");
    // Cancel: cancelled, with the separations accepted so far and the boxes handed in.
    d.chkVis->setChecked(true);
    QTest::mouseClick(d.cmdCancelar, Qt::LeftButton);
    // The outputs start at the opposite of what is expected, so a read that leaves one untouched
    // fails the test.
    bool cancelado = false, prox = false, vis = true;
    double sp = 0, sv = 0;
    d.LeerParametros(cancelado, prox, vis, sp, sv);
    EXPECT_TRUE(cancelado);
    EXPECT_TRUE(prox);
    EXPECT_FALSE(vis);
    EXPECT_DOUBLE_EQ(sp, 0.5);
    EXPECT_DOUBLE_EQ(sv, 12.5);
}

TEST(frmVondCuadricula, Aceptar) {
    Entorno e;
    frmVondCuadricula d;
    d.PonerParametros(false, true, 10, 10, 0, 0, 0, 0);  // a view of no width takes any separation
    d.Carga();
    Muestra(d);
    d.txtProx->setFocus();
    d.chkProx->setChecked(true);
    d.txtProx->setText("0.001");
    QTest::mouseClick(d.cmdOk, Qt::LeftButton);  // the box is checked as it is left
    bool cancelado = true, prox = false, vis = false;
    double sp = 0, sv = 0;
    d.LeerParametros(cancelado, prox, vis, sp, sv);
    EXPECT_FALSE(cancelado);
    EXPECT_TRUE(prox);
    // The display box was never touched here, so true is the value handed in through
    // PonerParametros.
    EXPECT_TRUE(vis);
    EXPECT_DOUBLE_EQ(sp, 0.001);
}

TEST(frmVondNuevo, SemillaEstiloYEscala) {
    Entorno e;
    frmVondNuevo d;
    d.valCopyRight("Selvatro Gráfico");
    d.valCopyVond("Quimbrel  cartografía");
    d.valArchivoSLV("/datos/nuevo.slv");
    d.Carga();
    Muestra(d);
    Guarda(d, "frmVondNuevo");
    // The title is "NUEVO " followed by the path given, and the urban option is the default, with
    // a scale of 1000 shown to three decimals.
    EXPECT_EQ(d.windowTitle(), "NUEVO /datos/nuevo.slv");
    EXPECT_EQ(d.lblTitulo->text(), "Quimbrel");
    EXPECT_TRUE(d.optUrbana->isChecked());
    EXPECT_EQ(d.txtEscala->text(), "1000.000");
    EXPECT_FALSE(d.chkEstilo->isChecked());
    EXPECT_FALSE(d.chkEstilo->isEnabled());
    EXPECT_FALSE(d.cmdAyuda->isVisible());
    EXPECT_EQ(d.optSLV->text(), QString::fromUtf8("Códigos de Archivo Gráfico Selvatro (.slv)."));
    d.optRustica->click();
    // Choosing the rural option puts its own scale, 5000, over what the box held.
    EXPECT_EQ(d.txtEscala->text(), "5000.000");
    Escribe(d.txtEscala, "2500,5");
    EXPECT_EQ(d.txtEscala->text(), "2500.500");
    // All three values are refused and keep the focus, while 0.1 is accepted just after. So 0.1 is
    // allowed and 0.09 is not, and 100000001 is over the limit.
    for (const char* malo : {"0.09", "100000001", "abc"}) {
        e.guion->EsperaMensaje(std::string("Valor de Escala (") + malo + ") no válido. Repita.");
        Escribe(d.txtEscala, malo);
        EXPECT_TRUE(d.txtEscala->hasFocus()) << malo;
    }
    Escribe(d.txtEscala, "0.1");
    // Only the no-list option enables the style box. It also puts its own scale over the 0.1 typed
    // before, which is why the scale read back is 1000.
    d.optSinLista->click();
    EXPECT_TRUE(d.chkEstilo->isEnabled());
    d.chkEstilo->setChecked(true);
    QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    bool cancelado = true;
    std::int16_t lista = -1, estilo = -1;
    double escala = 0;
    d.LeerSeleccion(cancelado, lista, estilo, escala);
    EXPECT_FALSE(cancelado);
    // A list of 0 and a style of 11 come from the no-list option with the style box checked.
    EXPECT_EQ(lista, 0);
    EXPECT_EQ(estilo, 11);
    EXPECT_DOUBLE_EQ(escala, 1000);  // choosing an option puts its own scale
}

TEST(frmVondMinuta, RectanguloTrapezoideYPuntosDeReferencia) {
    Entorno e;
    Documento doc;
    // A single line from (10, 20) to (30, 60) gives the extents the dialog fills in: minimum x 10,
    // maximum y 60.
    doc.Linea({{10, 20}, {30, 60}});
    {
        frmVondMinuta d;
        d.valDat(&doc.dat);
        d.Carga();
        Muestra(d);
        Guarda(d, "frmVondMinuta");
        EXPECT_EQ(d.txtXMin->text(), "10.000");
        EXPECT_EQ(d.txtYNO->text(), "60.000");
        EXPECT_FALSE(d.txtXNO->isEnabled());
        // No reference points file: the button beeps.
        QTest::mouseClick(d.cmdPtsRef[0], Qt::LeftButton);
        EXPECT_EQ(e.guion->pitidos, 1);
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        RegOrtofoto r;
        bool hay = false;
        d.LeerDatos(r, hay);
        EXPECT_TRUE(hay);
        // The name is padded to 16 characters. The north-west corner is (minimum x, maximum y),
        // here (10, 60), and the south-east corner is (maximum x, minimum y), here (30, 20).
        EXPECT_EQ(r.Ortofoto, "Rectangulo      ");
        EXPECT_EQ(r.XNO, 10);
        EXPECT_EQ(r.YNO, 60);
        EXPECT_EQ(r.XSE, 30);
        EXPECT_EQ(r.YSE, 20);
    }
    {
        // "PuntosRef.txt" from the user's folder: garbage and all-zero lines stay empty.
        std::ofstream(e.configuracion / "PuntosRef.txt") << "1,2,3\nbasura\n0,0,0\n5.5,6.5\n" << std::string(5000, '9')
                                                         << "\n";
        // Installs the real reference points list. Responde(i) sets the row it picks when opened
        // and returns a record of the rows it enabled and whether it was shown.
        auto lista = std::make_unique<ListaPuntosRefReal>();
        frmVondMinuta d;
        d.valDat(&doc.dat);
        d.Carga();
        Muestra(d);
        auto vista = lista->Responde(3);
        QTest::mouseClick(d.cmdPtsRef[1], Qt::LeftButton);
        // Of the five file lines, only row 0 (1,2,3) and row 3 (5.5,6.5) hold a point. The garbage
        // line, the all-zero line and the 5000-digit line stay empty and cannot be chosen.
        EXPECT_EQ(vista->habilitadas, (std::vector<int>{0, 3}));
        EXPECT_EQ(d.txtXMax->text(), "5.500");
        EXPECT_EQ(d.txtYMax->text(), "6.500");
        // Empty rows cannot be chosen: the list keeps the first point.
        for (int i : {1, 2, 4}) {
            vista = lista->Responde(i);
            QTest::mouseClick(d.cmdPtsRef[0], Qt::LeftButton);
            EXPECT_TRUE(vista->vista);
            EXPECT_EQ(d.txtXMin->text(), "1.000");
            // Each pass puts back 10 so that the next pass can see whether the pick changed the
            // box.
            d.txtXMin->setText("10.000");
        }
        // Picking an empty row is no beep: the count is still the one from the first block.
        EXPECT_EQ(e.guion->pitidos, 1);
        lista.reset();
        // The trapezoid, with a comma typed as a point and a box that is not a number.
        d.optTrapezoide->click();
        EXPECT_TRUE(d.txtXNO->isEnabled());
        EXPECT_FALSE(d.txtXMin->isEnabled());
        // No orthophoto windows are registered yet in this test, so the button finds no list.
        QTest::mouseClick(d.cmdOrtos, Qt::LeftButton);  // no orthophoto list: a beep
        EXPECT_EQ(e.guion->pitidos, 2);
        d.txtXNO->setFocus();
        d.txtXNO->selectAll();
        QTest::keyClicks(d.txtXNO, "7,25");
        d.txtYSO->setText("no");
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        RegOrtofoto r;
        bool hay = false;
        d.LeerDatos(r, hay);
        EXPECT_EQ(r.Ortofoto, "Trapezoide      ");
        EXPECT_DOUBLE_EQ(r.XNO, 7.25);
        // A box that is not a number reads as 0 instead of stopping the Accept.
        EXPECT_DOUBLE_EQ(r.YSO, 0);
    }
    {
        frmVondMinuta d;
        d.valDat(&doc.dat);
        d.Carga();
        Muestra(d);
        QTest::mouseClick(d.cmdCancelar, Qt::LeftButton);
        RegOrtofoto r;
        // The flag starts true so that the test sees the read clear it after Cancel.
        bool hay = true;
        d.LeerDatos(r, hay);
        EXPECT_FALSE(hay);
        EXPECT_FALSE(d.valSeAcepto());
    }
}

// The trapezoid loaded from the real orthophoto list: the orthophoto left on
// display gives its corners (as the list shows them, three decimals); a list
// left with nothing on display gives a beep and changes nothing.
TEST(frmVondMinuta, TrapezoideDesdeLaListaDeOrtofotosReal) {
    Entorno e;
    Documento doc;
    doc.Linea({{10, 20}, {30, 60}});
    const std::string ruta = e.configuracion / "ortos.ort";
    ListaOrtos l;
    l.NuevaListaOrtos();
    for (const char* n : {"H1", "H2"}) {
        l.AmpliaListaOrtos();
        // Each AmpliaListaOrtos adds a record, and its name is set through UltimoOrto. The corners
        // go to record 1, and its first and last pairs of values are the ones the test later reads
        // as the north-west and south-west corners.
        l.Registros[static_cast<std::size_t>(l.UltimoOrto)].Ortofoto = n;
    }
    l.Registros[1].FijaEsquinas({100.12345, 200, 300, 201, 301, 99, 101, 98});
    l.Guarda(ruta);
    // Registers the orthophoto windows so the button finds a list. They are removed at the end, so
    // later tests again find no list and get the beep.
    RegistraVentanasOrtos(nullptr);
    frmVondMinuta d;
    d.valDat(&doc.dat);
    d.Carga();
    Muestra(d);
    d.optTrapezoide->click();
    // Runs f on the list once it is open, then closes it.
    auto enLaLista = [](std::function<void(frmOrtos&)> f) {
        auto intento = std::make_shared<std::function<void()>>();
        *intento = [f, intento] {
            auto* v = dynamic_cast<frmOrtos*>(QApplication::activeModalWidget());
            if (!v || v->valArchivoORT().empty()) return QTimer::singleShot(1, *intento);
            f(*v);
            v->close();
        };
        QTimer::singleShot(0, *intento);
    };
    // The script expects the list to be saved back to the same file when it closes.
    e.guion->EsperaGuardar(ruta);
    enLaLista([](frmOrtos& v) { v.ListView->setCurrentItem(v.ListView->topLevelItem(1)); });
    QTest::mouseClick(d.cmdOrtos, Qt::LeftButton);
    // The corners show rounded to three decimals, so 100.12345 becomes 100.123.
    EXPECT_EQ(d.txtXNO->text(), "100.123");
    EXPECT_EQ(d.txtYNO->text(), "200.000");
    EXPECT_EQ(d.txtXSO->text(), "101.000");
    EXPECT_EQ(d.txtYSO->text(), "98.000");
    EXPECT_EQ(e.guion->pitidos, 0);
    // Every orthophoto deleted: nothing on display, a beep.
    e.guion->EsperaGuardar(ruta).EsperaMensaje("Se dispone a borrar", vbOK).EsperaMensaje("Se dispone a borrar", vbOK);
    enLaLista([](frmOrtos& v) {
        QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);
        QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);
    });
    QTest::mouseClick(d.cmdOrtos, Qt::LeftButton);
    EXPECT_EQ(e.guion->pitidos, 1);
    EXPECT_EQ(d.txtXNO->text(), "100.123");
    Ventanas::Quita(Ventanas::frmOrtosSelector);
    Ventanas::Quita(Ventanas::frmOrtos);
}

