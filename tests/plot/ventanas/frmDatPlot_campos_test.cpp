// The plot dialog's boxes checked as the focus leaves them, the scale's
// suggested coefficients, the orientation, the sheet furniture and the
// dialog's commands, with the pickers both real and scripted.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>

#include "codes/ventanas/frmCodSel.h"
#include "core/base/defGeneral.h"
#include "plot/CamposTrazado.h"
#include "raster/Selectores.h"
#include "raster/ListaOrtos.h"
#include "raster/ventanas/RegistroOrtos.h"
#include "raster/ventanas/frmOrtos.h"
#include "tests/plot/ventanas/dialogo_trazado.h"
#include "tests/raster/ventanas/ListaPuntosRefReal.h"
#include "tests/support/VentanaRegistrada.h"

using namespace dialogo_trazado;

namespace {

// Looks the box up by object name; it returns null when no child has that name, and the caller
// asserts against that.
QLineEdit* Caja(frmDatPlot& d, const char* nombre) { return d.findChild<QLineEdit*>(nombre); }

// The page that holds a box, shown through the limits button (a limits
// page is left by accepting it).
void PaginaDe(frmDatPlot& d, QLineEdit* caja) {
    // 1 is the rectangle page, 2 the trapezoid page and 0 the general page, judged by which
    // picture box holds the box.
    const int pagina = d.picRectangulo->isAncestorOf(caja) ? 1 : d.picTrapezoide->isAncestorOf(caja) ? 2 : 0;
    if (pagina == d.Pagina()) return;
    // A limits page is left only through Accept, which checks it; if that check refuses, the page
    // stays and the ASSERT stops the test.
    if (d.Pagina() != 0) QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
    ASSERT_EQ(d.Pagina(), 0);
    if (pagina == 0) return;
    (pagina == 1 ? d.optRectangulo : d.optTrapezoide)->click();
    QTest::mouseClick(d.cmdLimites, Qt::LeftButton);
}

}  // namespace

// Each box is typed into and Enter is pressed. A valid text is reformatted, for example "1.005"
// becomes "1.00" and "-12.5" becomes "-12.5000", and the focus moves on. An invalid text brings a
// warning and keeps the focus.
TEST(frmDatPlot, CajasComprobadasAlSalir) {
    Abierto a;
    auto& [c, e, d] = a;
    // Wide enough a page to hold 280 by 190.
    struct Caso {
        const char* control;
        const char* texto;
        const char* resultado;  // the box's new text; "" when refused
    };
    // The general page first, then the rectangle's, the trapezoid's last
    // (its corners are left as typed).
    const Caso casos[] = {
        {"txtCoefText", "1.005", "1.00"},        {"txtCoefLin", "0.2", ""},
        {"txtXOrigen", "-1000", "-1000.00"},     {"txtXOrigen", "-1000.5", ""},
        {"txtYOrigen", "1,2,3", ""},             {"txtCoefGrosor", "   ", ""},
        {"txtRecAlto", "1000", "1000.0000"},     {"txtRecAlto", "0.5", ""},
        {"txtRecEscala", "0.01", "0.0100"},      {"txtRecEscala", "10000000.5", ""},
        {"txtRecEscala", "", ""},                {"txtRecXOrigen", "-12.5", "-12.5000"},
        {"txtTraXid", "abc", ""},                {"txtTraYii", "0,12345", "0.1234"},
        {"txtTraXsd", "1e309", ""},              {"txtTraYsd", "--1", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.control) + " «" + k.texto + "»");
        QLineEdit* caja = Caja(d, k.control);
        ASSERT_TRUE(caja);
        PaginaDe(d, caja);
        const bool valido = *k.resultado != 0;
        // A comma typed arrives as a point.
        const QString escrito = QString::fromUtf8(k.texto).replace(',', '.');
        if (!valido) {
            // The expected warning comes from the same CompruebaCampo, checked against the pen's
            // current XMax and YMax, so the test hard-codes no bounds. It is given the text with
            // the comma already turned into a point.
            const trazado::Comprobacion r = trazado::CompruebaCampo(
                *trazado::BuscaCampo(k.control), escrito.toStdString(), e.plot.XMax(), e.plot.YMax());
            e.guion->EsperaMensaje(r.mensaje);
        }
        Escribe(caja, QString::fromUtf8(k.texto));
        EXPECT_TRUE(e.guion->Agotado());
        if (valido) {
            EXPECT_EQ(T(caja), k.resultado);
            EXPECT_NE(QApplication::focusWidget(), caja);
        } else {
            // Titled with the dialog's caption, the text left as typed and selected.
            EXPECT_EQ(e.guion->mostrados.back().substr(0, 9), "Imprimir|");
            EXPECT_EQ(e.guion->botonesMostrados.back(), vbOKOnly + vbExclamation);
            EXPECT_EQ(QApplication::focusWidget(), caja);
            EXPECT_EQ(caja->text(), escrito);
            EXPECT_EQ(caja->selectedText(), caja->text());
            // A button clicked meanwhile does not act: the message again, nothing else.
            e.guion->EsperaMensaje("no válido. Repita.");
            const int pagina = d.Pagina();
            QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
            EXPECT_EQ(d.Pagina(), pagina);
            EXPECT_EQ(d.UltimoTrazado(), trazado::FinTrazado::Cancelado);
            EXPECT_EQ(QApplication::focusWidget(), caja);
            // Typing "1" makes the box valid again, so the next case starts without a pending
            // refusal.
            Escribe(caja, "1");
        }
    }
    // Checking fields never sends anything to the printer.
    EXPECT_EQ(e.imp.documentosEnviados, 0);
}

// The reference scale is set to 1000 before the dialog loads, and lblEscalaRef shows it.
TEST(frmDatPlot, EscalaSugiereCoeficientes) {
    Cuadrado c;
    c.d->FijaEscalaRef(1000);
    Entorno e;
    frmDatPlot d;
    d.valDatActual(&*c.d);
    d.valclP(&e.plot);
    Muestra(d);
    ASSERT_EQ(T(d.lblEscalaRef), "1000");
    struct Caso {
        const char* escala;
        const char *texto, *linea, *dibujo;
    };
    // Each row lists the scale typed, the suggested text and symbol coefficient, the suggested
    // line coefficient and the drawing scale shown; the VR= labels echo the suggested values.
    const Caso casos[] = {{"500", "2.00", "1.00", "500"},
                          {"1000", "1.00", "1.00", "1000"},
                          {"1500", "0.67", "0.67", "1500"},
                          {"4000", "0.45", "0.50", "4000"}};
    // The weight coefficient is set to 3.00 first, to show that typing a scale never rewrites it.
    d.txtCoefGrosor->setText("3.00");
    for (bool trapecio : {false, true}) {
        (trapecio ? d.optTrapezoide : d.optRectangulo)->click();
        QTest::mouseClick(d.cmdLimites, Qt::LeftButton);
        for (const Caso& k : casos) {
            Escribe(trapecio ? d.txtTraEscala : d.txtRecEscala, k.escala);
            EXPECT_EQ(T(d.txtCoefText), k.texto) << k.escala;
            EXPECT_EQ(T(d.txtCoefSimb), k.texto);
            EXPECT_EQ(T(d.lblCoefText), std::string("VR=") + k.texto);
            EXPECT_EQ(T(d.lblCoefSimb), std::string("VR=") + k.texto);
            EXPECT_EQ(T(d.txtCoefLin), k.linea);
            EXPECT_EQ(T(d.lblCoefLin), std::string("VR=") + k.linea);
            EXPECT_EQ(T(d.lblEscalaDib), k.dibujo);
            EXPECT_EQ(T(d.txtCoefGrosor), "3.00");  // untouched
        }
        // The trapezoid page needs valid corners before Accept lets it go; these eight values are
        // the corner pairs (100,300), (100,400), (200,400) and (200,300).
        if (trapecio) {
            const char* esquinas[] = {"100", "300", "100", "400", "200", "400", "200", "300"};
            for (int i = 0; i < 8; ++i) Escribe(d.txtTra[i], esquinas[i]);
        }
        QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
        ASSERT_EQ(d.Pagina(), 0);
    }
    // Choosing the kind of limits checks its scale box again.
    d.optRectangulo->click();
    // The rectangle's box last held 4000, so checking it again shows 4000 as the drawing scale.
    EXPECT_EQ(T(d.lblEscalaDib), "4000");
    EXPECT_TRUE(e.guion->Agotado());
}

TEST(frmDatPlot, OrientacionYPosicionEnElPapel) {
    Abierto a;
    auto& [c, e, d] = a;
    // The landscape maximum is kept so the check after the turn can compare against it.
    const double xMaxHorizontal = e.plot.XMax();
    Escribe(d.txtXOrigen, "250");
    d.optVertical->click();
    EXPECT_TRUE(d.imgVertical->isVisible());
    EXPECT_FALSE(d.imgHorizontal->isVisible());
    EXPECT_EQ(e.plot.Orientacion(), 1);
    EXPECT_LT(e.plot.XMax(), xMaxHorizontal);
    EXPECT_EQ(T(d.lblXOrigen), trazado::EtiquetaMaximo(e.plot.XMax()));
    // Bounded by the limits set up before: 250 stays until the next turn.
    EXPECT_EQ(T(d.txtXOrigen), "250.00");
    const double xMaxVertical = e.plot.XMax();
    d.optHorizontal->click();
    // On the turn back to landscape, the 250 is replaced by the portrait maximum, formatted with
    // two decimals.
    EXPECT_EQ(T(d.txtXOrigen), defGeneral::FormatoNumero(xMaxVertical, 1, 2));
    // The box's bound follows the pen: 250 is refused in portrait.
    d.optVertical->click();
    e.guion->EsperaMensaje("Valor en X Origen Papel (250) no válido. Repita.");
    Escribe(d.txtXOrigen, "250");
    // An orientation change while the box holds invalid text does not happen.
    e.guion->EsperaMensaje("Valor en X Origen Papel (250) no válido. Repita.");
    // Clicking landscape while the box holds a refused value only repeats the warning, and
    // portrait stays checked.
    QTest::mouseClick(d.optHorizontal, Qt::LeftButton);
    EXPECT_TRUE(d.optVertical->isChecked());
    Escribe(d.txtXOrigen, "20");
    d.optHorizontal->click();
    EXPECT_TRUE(d.optHorizontal->isChecked());
    // A printer that cannot start: the message, and the close refused on No.
    e.imp.preparada = false;
    e.guion->EsperaMensaje("No se pudo inicializar la impresora Grabadora")
        .EsperaMensaje("¿ Realmente desea cerrar Imprimir ?", vbNo);
    d.optVertical->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(e.guion->Agotado());
}

TEST(frmDatPlot, Minuta) {
    Abierto a;
    auto& [c, e, d] = a;
    // The standard sheet is turned off so the axis, scale and title boxes can be checked one by
    // one, which enables their own fields.
    d.chkMinutaStd->click();
    ASSERT_FALSE(d.chkMinutaStd->isChecked());
    for (QCheckBox* k : {d.chkEje, d.chkEscala, d.chkTitulo}) k->click();
    struct Caso {
        const char* control;
        const char* texto;
        const char* resultado;  // "" refused
    };
    const Caso casos[] = {
        {"txtGrosorEje", "0.1", "0.10"}, {"txtGrosorEje", "2.51", ""},   {"txtDistDiv", "100,25", "100.2"},
        {"txtDistDiv", "4.9", ""},       {"txtTamEsc", "0.5", "0.5"},    {"txtTamTit", "0.4", ""},
        {"txtPosXEsc", "0", ""},         {"txtPosXTit", "0.1", "0.10"},  {"txtPosYTit", "1e3", ""},
    };
    // After a refusal a value every box takes.
    for (const Caso& k : casos) {
        QLineEdit* caja = Caja(d, k.control);
        // The expected warning ends with the typed text in brackets, its comma turned into a
        // point, for example "(100.25)" for "100,25".
        if (!*k.resultado)
            e.guion->EsperaMensaje(std::string("(") + QString::fromUtf8(k.texto).replace(',', '.').toStdString() +
                                   ") no válido. Repita.");
        Escribe(caja, k.texto);
        EXPECT_TRUE(e.guion->Agotado()) << k.control;
        if (*k.resultado) EXPECT_EQ(T(caja), k.resultado) << k.control;
        else Escribe(caja, std::string(k.control) == "txtDistDiv" ? "100" : "2");
    }
    // The title: trimmed, cut to 64, never empty.
    Escribe(d.txtTitulo, "  Hoja 7  ");
    EXPECT_EQ(T(d.txtTitulo), "Hoja 7");
    e.guion->EsperaMensaje("Título no válido. Repita.");
    Escribe(d.txtTitulo, "   ");
    EXPECT_EQ(QApplication::focusWidget(), d.txtTitulo);
    // Seventy characters typed are cut to the first 64.
    Escribe(d.txtTitulo, QString(70, 'x'));
    EXPECT_EQ(d.txtTitulo->text(), QString(64, 'x'));
    // Each group follows its box; the standard sheet keeps four controls.
    struct Estado {
        bool minuta, eje, escala, titulo;
    };
    for (const Estado& s : {Estado{false, false, true, false}, Estado{false, true, false, true},
                            Estado{true, false, false, false}, Estado{true, true, true, true}}) {
        const auto pon = [](QCheckBox* k, bool v) {
            if (k->isChecked() != v) k->click();
        };
        // The standard sheet is cleared first so the three check boxes are enabled and can be
        // clicked; it is set last, as each state asks.
        pon(d.chkMinutaStd, false);
        pon(d.chkEje, s.eje);
        pon(d.chkEscala, s.escala);
        pon(d.chkTitulo, s.titulo);
        pon(d.chkMinutaStd, s.minuta);
        // With the standard sheet on, the axis fields and the title box stay enabled, the scale
        // size and title position are disabled, and so are the individual check boxes.
        EXPECT_EQ(d.txtGrosorEje->isEnabled(), s.minuta || s.eje);
        EXPECT_EQ(d.txtDistDiv->isEnabled(), s.minuta || s.eje);
        EXPECT_EQ(d.chkColorEje->isEnabled(), s.minuta || s.eje);
        EXPECT_EQ(d.txtTitulo->isEnabled(), s.minuta || s.titulo);
        EXPECT_EQ(d.txtTamEsc->isEnabled(), !s.minuta && s.escala);
        EXPECT_EQ(d.txtPosXTit->isEnabled(), !s.minuta && s.titulo);
        EXPECT_EQ(d.chkEje->isEnabled(), !s.minuta);
        // A disabled box is painted with the palette's Button colour, an enabled one with Base.
        const QColor fondo = d.txtTamEsc->palette().color(QPalette::Base);
        EXPECT_EQ(fondo, QApplication::palette().color(d.txtTamEsc->isEnabled() ? QPalette::Base : QPalette::Button));
    }
    EXPECT_TRUE(e.guion->Agotado());
}

TEST(frmDatPlot, AjustarHojaYAceptarQueCompruebaLaPagina) {
    Abierto a;
    auto& [c, e, d] = a;
    QTest::mouseClick(d.cmdLimites, Qt::LeftButton);
    ASSERT_EQ(d.Pagina(), 1);
    // The labels and origins are written directly, bypassing the boxes' checks, so the fit uses
    // these bounds: maximum 280 by 190 with origin 25, 10 gives a width of 24.6 and a height of
    // 16.6.
    d.lblXOrigen->setText("Max.280.00 mm");
    d.lblYOrigen->setText("Max.190.00 mm");
    d.txtXOrigen->setText("25.00");
    d.txtYOrigen->setText("10.00");
    QTest::mouseClick(d.cmdAjustarHoja, Qt::LeftButton);
    EXPECT_EQ(T(d.txtRecAncho), "24.6000");
    EXPECT_EQ(T(d.txtRecAlto), "16.6000");
    // A printable area smaller than the origin: a width no plot can take,
    // refused when the page is accepted, and nothing kept.
    d.lblXOrigen->setText("Max.20.00 mm");
    // A maximum of 20, below the origin of 25, makes the fit give a negative width.
    QTest::mouseClick(d.cmdAjustarHoja, Qt::LeftButton);
    EXPECT_EQ(T(d.txtRecAncho), "-0.4000");
    // A snapshot of the parameters, so the test can show that the refused Accept kept nothing.
    const BloqueParametrosGraf antes = d.Parametros();
    e.guion->EsperaMensaje("Valor Ancho Minuta (-0.4000) no válido. Repita.");
    QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(d.Pagina(), 1);
    EXPECT_EQ(QApplication::focusWidget(), d.txtRecAncho);
    EXPECT_EQ(d.Parametros(), antes);
    // Nothing else acts until the box holds a valid width.
    e.guion->EsperaMensaje("Valor Ancho Minuta (-0.4000) no válido. Repita.");
    // Fitting the sheet is blocked too while the width is invalid, and it only repeats the
    // warning.
    QTest::mouseClick(d.cmdAjustarHoja, Qt::LeftButton);
    Escribe(d.txtRecAncho, "10");
    d.lblXOrigen->setText("Max.2000.00 mm");
    d.txtXOrigen->setText("0");
    QTest::mouseClick(d.cmdAjustarHoja, Qt::LeftButton);
    // With a maximum of 2000 and origin 0, the fit gives 99.5, and Accept now stores it.
    EXPECT_EQ(T(d.txtRecAncho), "99.5000");
    QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(d.Pagina(), 0);
    EXPECT_FLOAT_EQ(d.Parametros().RecAncho, 99.5f);
    // "&Límites" with neither kind chosen: a beep.
    d.optRectangulo->setAutoExclusive(false);
    d.optRectangulo->setChecked(false);
    QTest::mouseClick(d.cmdLimites, Qt::LeftButton);
    EXPECT_EQ(d.Pagina(), 0);
    EXPECT_EQ(e.guion->pitidos, 1);
    EXPECT_TRUE(e.guion->Agotado());
}

TEST(frmDatPlot, PuntosDeReferencia) {
    Abierto a;
    auto& [c, e, d] = a;
    QTest::mouseClick(d.cmdLimites, Qt::LeftButton);
    // No file: a beep, no list.
    {
        // With no points file in the configuration folder, the button only beeps.
        ListaPuntosRefReal lista;
        QTest::mouseClick(d.cmdPtsRef, Qt::LeftButton);
        EXPECT_EQ(e.guion->pitidos, 1);
    }
    // The file goes to the configuration folder that Entorno set. Slot 3 is its fourth line, so
    // the origin boxes get 12.5 and 7.25 with four decimals.
    std::ofstream(e.carpeta / "PuntosRef.txt") << "1,1,0\n2,2,0\n3,3,0\n12.5,7.25,0\n";
    // The real list: slot 3 chosen.
    {
        ListaPuntosRefReal lista;
        auto vista = lista.Responde(3);
        QTest::mouseClick(d.cmdPtsRef, Qt::LeftButton);
        // The real list is shown for viewing, not for editing.
        EXPECT_TRUE(vista->vista);
        EXPECT_FALSE(vista->edicion);
        EXPECT_EQ(T(d.txtRecXOrigen), "12.5000");
        EXPECT_EQ(T(d.txtRecYOrigen), "7.2500");
    }
    // A scripted list answering an empty slot: a beep, the boxes kept.
    struct Lista : SelectorPuntosRef {
        void valCopyRight(const std::string&) override {}
        void PonerPuntosRef(bool, bool, const PuntosReferencia&) override {}
        void Muestra(QWidget*) override {}
        // Answers slot 9, beyond the four points in the file, which the dialog treats as empty.
        void LeerPuntosRef(int& k, bool&, PuntosReferencia&) const override { k = 9; }
    };
    // Registers the scripted list only for this scope, in place of the real one.
    VentanaRegistrada guion(Ventanas::frmVondPtsRef, [] { return std::make_unique<Lista>(); });
    QTest::mouseClick(d.cmdPtsRef, Qt::LeftButton);
    EXPECT_EQ(e.guion->pitidos, 2);
    EXPECT_EQ(T(d.txtRecXOrigen), "12.5000");
}

TEST(frmDatPlot, OrtofotosRealYGuion) {
    Abierto a;
    auto& [c, e, d] = a;
    d.optTrapezoide->click();
    QTest::mouseClick(d.cmdLimites, Qt::LeftButton);
    ASSERT_EQ(d.Pagina(), 2);
    // Scripted: the corners of the orthophoto, three decimals, in order.
    struct Selector : SelectorOrtofoto {
        bool hay = true;
        bool Elige(RegOrtofoto& o, const std::string&, QWidget*) override {
            // The corners are given from the lower left. The boxes start with the last pair given,
            // as the expected list shows: boxes 0 and 1 hold the lower-left corner and boxes 2 and
            // 3 the upper-left one.
            o.FijaEsquinas({100, 400, 200, 400, 200, 300, 100, 300});
            o.Ortofoto = "H1";
            return hay;
        }
    };
    {
        VentanaRegistrada guion(Ventanas::frmOrtosSelector, [] { return std::make_unique<Selector>(); });
        QTest::mouseClick(d.cmdOrtos, Qt::LeftButton);
    }
    const char* esperadas[] = {"100.000", "300.000", "100.000", "400.000", "200.000", "400.000", "200.000", "300.000"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(T(d.txtTra[i]), esperadas[i]) << i;
    QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(d.Pagina(), 0);  // the corner check passes
    QTest::mouseClick(d.cmdLimites, Qt::LeftButton);
    {
        VentanaRegistrada guion(Ventanas::frmOrtosSelector, [] {
            auto s = std::make_unique<Selector>();
            // A selector that finds no orthophoto leaves the corners untouched and the dialog
            // beeps.
            s->hay = false;
            return s;
        });
        QTest::mouseClick(d.cmdOrtos, Qt::LeftButton);
        EXPECT_EQ(e.guion->pitidos, 1);
    }
    // The real list: the orthophoto left on display.
    const std::string ruta = e.carpeta / "ortos.ort";
    ListaOrtos l;
    l.NuevaListaOrtos();
    l.AmpliaListaOrtos();
    l.Registros[0].Ortofoto = "H7";
    // The first corner has five decimals, so the box shows it cut to three.
    l.Registros[0].FijaEsquinas({10.12345, 20, 30, 21, 31, 9, 11, 8});
    l.Guarda(ruta);
    // Registers the real orthophoto windows; the scripted save answer that follows supplies the
    // ORT file they ask for.
    RegistraVentanasOrtos(nullptr);
    e.guion->EsperaGuardar(ruta);
    // The modal window opens inside mouseClick's event loop, so a timer polls every millisecond
    // until it exists with its file loaded, then selects the first row and closes it. The shared
    // pointer keeps the closure alive across the repeats.
    auto intento = std::make_shared<std::function<void()>>();
    *intento = [intento] {
        auto* v = dynamic_cast<frmOrtos*>(QApplication::activeModalWidget());
        if (!v || v->valArchivoORT().empty()) return QTimer::singleShot(1, *intento);
        v->ListView->setCurrentItem(v->ListView->topLevelItem(0));
        v->close();
    };
    QTimer::singleShot(0, *intento);
    QTest::mouseClick(d.cmdOrtos, Qt::LeftButton);
    EXPECT_EQ(T(d.txtTra[2]), "10.123");  // XNO: upper left
    EXPECT_EQ(T(d.txtTra[1]), "8.000");   // YSO: lower left
    // Removes both registrations so later tests get the default windows.
    Ventanas::Quita(Ventanas::frmOrtosSelector);
    Ventanas::Quita(Ventanas::frmOrtos);
    EXPECT_TRUE(e.guion->Agotado());
}

TEST(frmDatPlot, EditarSelecciones) {
    Abierto a;
    auto& [c, e, d] = a;
    struct Caso {
        int modo;  // the entry chosen under "Elementos gráficos a visualizar"
        QRadioButton* opcion;
        std::int16_t final;
    };
    // Each row gives the cboVis entry chosen, the radio button left checked and the document's
    // resulting mode; closing without a change gives 256, the mode of the first option.
    const Caso casos[] = {{8192, d.optSelActivos, 8192},
                          {4096, d.optSelTodos, 0},
                          {0x4000, d.optSelTodos, 0},
                          {1024, d.optSel[2], 1024},
                          {-1, d.optSel[0], 256}};  // closed without a change
    for (const Caso& k : casos) {
        // Each case starts from the first option, which enables the Selección button.
        d.optSel[0]->click();
        ASSERT_TRUE(d.cmdSeleccion->isEnabled());
        bool visto = false;
        auto intento = std::make_shared<std::function<void()>>();
        *intento = [&visto, k, intento] {
            auto* s = dynamic_cast<frmCodSel*>(QApplication::activeModalWidget());
            if (!s) return QTimer::singleShot(1, *intento);
            visto = true;
            EXPECT_TRUE(s->windowTitle().endsWith(QString::fromUtf8("-Selección de Códigos")));
            auto* combo = s->findChild<QComboBox*>("cboVis");
            if (k.modo >= 0 && combo) combo->setCurrentIndex(combo->findData(k.modo));
            s->close();
            // Rejects the window when close alone left it visible, so mouseClick returns.
            if (s->isVisible()) s->reject();
        };
        QTimer::singleShot(0, *intento);
        QTest::mouseClick(d.cmdSeleccion, Qt::LeftButton);
        EXPECT_TRUE(visto);
        EXPECT_TRUE(k.opcion->isChecked()) << k.modo;
        EXPECT_EQ(c.d->ModoVisualizacion(), k.final) << k.modo;
    }
    EXPECT_TRUE(e.guion->Agotado());
}
