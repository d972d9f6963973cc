// The General-floor export dialog driven as a user does: its loaded values,
// the checks on leaving each box, Enter as Tab, the run over a small graphic
// file with its report, the states and their closing rules, printing, and
// its plug in the window registry.
#include "sketch/ventanas/frmFSimulaFXCC.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "analysis/CalculoSuperficies.h"
#include "raster/Selectores.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/RegistroVentanas.h"
#include "sketch/fxcc/ExportacionPlantasGN.h"
#include "tests/analysis/DocNiveles.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/SistemaVentanas.h"
#include "tests/support/TintaRotulo.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

namespace fs = std::filesystem;

// Reads the visible text of a line edit, button, label or group box. Any other widget gives an
// empty string.
std::string T(const QWidget* w) {
    if (auto* c = qobject_cast<const QLineEdit*>(w)) return c->text().toStdString();
    if (auto* c = qobject_cast<const QAbstractButton*>(w)) return c->text().toStdString();
    if (auto* c = qobject_cast<const QLabel*>(w)) return c->text().toStdString();
    if (auto* c = qobject_cast<const QGroupBox*>(w)) return c->title().toStdString();
    return {};
}

// The street picker: hands back no list.
class ElinVacio : public SelectorElin {
public:
    explicit ElinVacio(int& veces) : veces_(veces) {}
    // Counts the calls and hands back an empty street file name. The report then shows an empty
    // "Archivo de Entidades Lineales" line.
    std::int32_t Elige(const std::string&, std::string& archivoELN, bool, clDat*, QWidget*) override {
        ++veces_;
        archivoELN.clear();
        return 0;
    }

private:
    // Held by reference, so the counter passed in must outlive the picker.
    int& veces_;
};

// Installs a test system whose program folder is dir and whose TMP points to tmp, and puts the
// previous system back on destruction. sistemaPrevio is read in its member initializer, before the
// constructor body installs the new system.
struct Entorno {
    SistemaPruebaVentanas s;
    Sistema* sistemaPrevio = &::sistema();
    CarpetaPrueba dir;
    CarpetaPrueba tmp;
    GuionAvisos avisos;
    ImpresoraGrabadora impresora;
    int elegidas = 0;

    Entorno() {
        s.carpetaPrograma = dir.Ruta();
        s.entorno = {"TMP=" + tmp.Ruta()};
        InstalaSistema(&s);
    }
    ~Entorno() { InstalaSistema(sistemaPrevio); }

    // A graphic file with one parcel (1140) and its surface calculated.
    std::string Fuente() {
        DocNiveles n(DocumentoPrueba::DelPrograma{"f.slv"}, {40}, 1140);
        n.Cuadrado(40, 0, 0, 20);
        cldGElto e;
        e.Codigo("C40");
        e.Tipo(303);
        e.Centroide(1140);
        e.X0 = 10, e.Y0 = 10;
        e.Rotulo("P");
        // The test expects an output folder 1234567AB1234C, which is 12345, 67 and AB1234C put
        // together.
        e.Manzana(12345), e.Parcela(67), e.Plano("AB1234C");
        n.d.Alta(e);
        {
            // Its own GuionAvisos and panel serve the surface calculation only, and both end
            // before the document is saved.
            GuionAvisos silencio;
            PanelCalculo panel;
            CalculoSuperficies(*n.d, panel, 100, "", "Cálculo de superficies");
        }
        n.d->GuardaSiModificado(false, false);
        const std::string ruta = dir / "fuente.slv";
        // The file is copied into dir and made writable for the dialog.
        fs::copy_file(n.d.ruta, ruta, fs::copy_options::overwrite_existing);
        sistema().FijaSoloLectura(ruta, false);
        return ruta;
    }
    // The values are set before show. Focus starts in txtDelegacion, and processEvents lets the
    // show and focus events settle before a test acts.
    void Prepara(frmFSimulaFXCC& w, const std::string& fuente = "") {
        w.valCopyRight("Selvatro - Quimbrel");
        w.valPathDatFmt(dir.Ruta());
        w.valNombreArchivo(fuente);
        w.show();
        QApplication::setActiveWindow(&w);
        w.txtDelegacion->setFocus();
        QApplication::processEvents();
    }
};

// Selecting everything first makes the typed text replace the box's content instead of adding to
// it.
void Escribe(QLineEdit* caja, const char* texto) {
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
}

}  // namespace

TEST(frmFSimulaFXCC, ValoresAlCargar) {
    Entorno e;
    frmFSimulaFXCC w(&e.impresora);
    e.Prepara(w);
    EXPECT_EQ(w.windowTitle().toStdString(), "Quimbrel - Plantas Generales GN para aplicación Quimbrel-CU1");
    EXPECT_EQ(T(w.FrameGeneral), "Datos generales");
    EXPECT_EQ(T(w.txtDelegacion), "0");
    EXPECT_EQ(T(w.txtMunicipio), "0");
    EXPECT_EQ(T(w.txtNDelegacion), "");
    EXPECT_EQ(T(w.txtDia), std::to_string(QDate::currentDate().day()));
    EXPECT_EQ(T(w.txtMes), std::to_string(QDate::currentDate().month()));
    EXPECT_EQ(T(w.txtAño), std::to_string(QDate::currentDate().year()));
    EXPECT_TRUE(w.optTodo->isChecked());
    EXPECT_EQ(T(w.optRusticaNo), "No enviar parcelas de rústica.");
    EXPECT_EQ(T(w.optDisemNo), "No enviar parcelas de diseminado de cents. clásicos.");
    EXPECT_EQ(T(w.lblCopyRight), "Selvatro");
    EXPECT_FALSE(w.prgPBar->isVisible());
    const std::vector<std::pair<QLineEdit*, int>> limites = {{w.txtDelegacion, 2}, {w.txtNDelegacion, 26},
                                                             {w.txtMunicipio, 3},  {w.txtNMunicipio, 26},
                                                             {w.txtDia, 2},        {w.txtMes, 2},
                                                             {w.txtAño, 4}};
    for (const auto& [caja, maximo] : limites) EXPECT_EQ(caja->maxLength(), maximo);
    // Tab order: the boxes (valid ones let the focus go), the options, the buttons.
    w.txtDelegacion->setText("8");
    w.txtNDelegacion->setText("BARCELONA");
    w.txtMunicipio->setText("19");
    w.txtNMunicipio->setText("BARCELONA");
    const std::vector<QWidget*> orden = {w.txtDelegacion, w.txtNDelegacion, w.txtMunicipio, w.txtNMunicipio,
                                         w.txtDia,        w.txtMes,         w.txtAño,       w.optTodo,
                                         w.cmdExportar};
    w.txtDelegacion->setFocus();
    for (std::size_t i = 1; i < orden.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), orden[i]) << i;
    }
    // Closed before any run: nothing to read.
    w.close();
    // With no run, the destination is empty and both codes stay 0.
    EXPECT_EQ(w.valPathDestino(), "");
    EXPECT_EQ(w.valDelegacion(), 0);
    EXPECT_EQ(w.valMunicipio(), 0);
}

// Every option shows its whole caption within its box, the longest on two
// lines, and a click on the last line of a caption chooses its option.
TEST(frmFSimulaFXCC, OpcionesConSuRotuloEntero) {
    Entorno e;
    frmFSimulaFXCC w(&e.impresora);
    e.Prepara(w);
    w.txtDelegacion->setText("8");  // valid, so that the focus may leave it for an option
    for (QRadioButton* o : {w.optRusticaNo, w.optDisemNo, w.optTodo}) {
        SCOPED_TRACE(T(o));
        EXPECT_TRUE(RotuloEntero(*o));
        const QRect tinta = MideTintaRotulo(*o).caja;
        // Clicks at the bottom centre of the caption's ink box, which lies on its last line.
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(tinta.center().x(), tinta.bottom()));
        EXPECT_TRUE(o->isChecked());
    }
}

TEST(frmFSimulaFXCC, CajasAlSalir) {
    struct Caso {
        const char* campo;
        const char* tecleado;
        const char* mostrado;
        const char* mensaje;  // "" passes
    };
    const std::vector<Caso> casos = {
        {"txtDelegacion", "7", "7", ""},
        {"txtMunicipio", "2,5", "2", ""},   // halves to even
        {"txtMunicipio", "3.5", "4", ""},
        {"txtDelegacion", "ab", "0", "El código de Delegación debe tener un valor entre 1 y 99."},
        {"txtNDelegacion", "  sevilla ", "SEVILLA", ""},
        {"txtNDelegacion", "   ", "", "Hace falta dar un nombre de Delegación."},
        {"txtMunicipio", "0", "0", "El código de Municipio debe tener un valor entre 1 y 999."},
        {"txtMunicipio", "999", "999", ""},
        {"txtNMunicipio", " dos hermanas ", "DOS HERMANAS", ""},
        {"txtNMunicipio", "  ", "", "Hace falta dar un nombre de Municipio."},
        {"txtDia", "31", "31", ""},
        {"txtDia", "32", "32", "Día no es 1 a 31."},
        {"txtMes", "13", "13", "Mes no es 1 a 12."},
        {"txtAño", "1899", "1899", "Año no es 1900 a 9999."},
        {"txtAño", "9999", "9999", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.tecleado);
        Entorno e;
        frmFSimulaFXCC w(&e.impresora);
        e.Prepara(w);
        // Every case starts with the same month, 2, in the month box.
        w.txtMes->setText("2");
        const std::map<std::string, QLineEdit*> cajas = {
            {"txtDelegacion", w.txtDelegacion}, {"txtNDelegacion", w.txtNDelegacion}, {"txtMunicipio", w.txtMunicipio},
            {"txtNMunicipio", w.txtNMunicipio}, {"txtDia", w.txtDia}, {"txtMes", w.txtMes}, {"txtAño", w.txtAño}};
        QLineEdit* caja = cajas.at(c.campo);
        if (*c.mensaje) e.avisos->EsperaMensaje(c.mensaje);
        Escribe(caja, c.tecleado);
        QTest::keyClick(caja, Qt::Key_Return);
        EXPECT_EQ(T(caja), c.mostrado);
        // A failed check keeps the focus in the box, and a passed one lets Enter move it on.
        EXPECT_EQ(QApplication::focusWidget() == caja, *c.mensaje != 0);
        EXPECT_TRUE(e.avisos->Agotado());
        if (*c.mensaje) {
            EXPECT_EQ(e.avisos->mostrados.back(),
                      "Quimbrel - Plantas Generales GN para aplicación Quimbrel-CU1|" + std::string(c.mensaje));
        }
    }
}

TEST(frmFSimulaFXCC, EnterPasaALaSiguienteCaja) {
    Entorno e;
    frmFSimulaFXCC w(&e.impresora);
    e.Prepara(w);
    Escribe(w.txtDelegacion, "41");
    QTest::keyClick(w.txtDelegacion, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtNDelegacion);
    // A wrong box stops the export button, never the cancel one.
    e.avisos->EsperaMensaje("Hace falta dar un nombre de Delegación.");
    // The empty Delegación name fails its check, so the click is refused and the caption stays
    // "&Exportar".
    QTest::mouseClick(w.cmdExportar, Qt::LeftButton);
    EXPECT_EQ(T(w.cmdExportar), "&Exportar");
    EXPECT_TRUE(e.avisos->Agotado());
    QTest::mouseClick(w.cmdCancelar, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST(frmFSimulaFXCC, CorridaImpresionYCierre) {
    Entorno e;
    // ElinVacio stands in for the street picker under frmElinAtr while elin lives.
    VentanaRegistrada<SelectorElin> elin{Ventanas::frmElinAtr, [&] { return std::make_unique<ElinVacio>(e.elegidas); }};
    const std::string fuente = e.Fuente();
    frmFSimulaFXCC w(&e.impresora);
    e.Prepara(w, fuente);
    w.txtDelegacion->setText("8");
    w.txtNDelegacion->setText("BARCELONA");
    w.txtMunicipio->setText("19");
    w.txtNMunicipio->setText("BARCELONA");
    w.optRusticaNo->setChecked(true);
    // A successful run turns the buttons into Print and Continue and locks the general data.
    w.cmdExportar->click();
    EXPECT_EQ(e.elegidas, 1);
    EXPECT_EQ(T(w.cmdExportar), "Im&primir");
    EXPECT_EQ(T(w.cmdCancelar), "&Continuar");
    EXPECT_FALSE(w.FrameGeneral->isEnabled());
    EXPECT_EQ(w.valDelegacion(), 8);
    EXPECT_EQ(w.valMunicipio(), 19);
    ASSERT_FALSE(w.valPathDestino().empty());
    EXPECT_NE(w.valPathDestino().back(), '/');
    EXPECT_TRUE(fs::is_regular_file(w.valPathDestino() + "/1234567AB1234C/1234567AB1234C.DXF"));
    const std::string informe = w.RichTextBox1->toPlainText().toStdString();
    EXPECT_NE(informe.find("Archivo de Entidades Lineales: \n"), std::string::npos) << informe;
    EXPECT_NE(informe.find("Final."), std::string::npos);
    const std::string archivo = w.ArchivoInforme();
    EXPECT_TRUE(fs::exists(archivo));
    // Print: Cancel prints nothing; OK prints the box.
    e.avisos->EsperaMensaje("Prepare la impresora.", vbCancel);
    w.cmdExportar->click();
    EXPECT_EQ(e.impresora.documentosEnviados, 0);
    e.avisos->EsperaMensaje("Prepare la impresora.", vbOK);
    w.cmdExportar->click();
    EXPECT_EQ(e.impresora.documentosEnviados, 1);
    EXPECT_EQ(T(w.cmdExportar), "Im&primir");
    // Closing deletes the report file; the results stay.
    w.cmdCancelar->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(fs::exists(archivo));
    EXPECT_EQ(w.valDelegacion(), 8);
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(frmFSimulaFXCC, CorridaRechazada) {
    Entorno e;
    frmFSimulaFXCC w(&e.impresora);
    // A missing graphic file costs one beep, turns Export off and leaves only the exit button,
    // captioned "&Salir".
    e.Prepara(w, e.dir / "no.slv");
    e.avisos->EsperaMensaje("No se encontró el archivo gráfico:");
    w.cmdExportar->click();
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_FALSE(w.cmdExportar->isEnabled());
    EXPECT_EQ(T(w.cmdExportar), "&Exportar");
    EXPECT_EQ(T(w.cmdCancelar), "&Salir");
    EXPECT_TRUE(w.cmdCancelar->isEnabled());
    EXPECT_NE(w.RichTextBox1->toPlainText().toStdString().find("Imposible la conversión."), std::string::npos);
    EXPECT_EQ(w.valPathDestino(), "");
    w.cmdCancelar->click();
    EXPECT_FALSE(w.isVisible());
}

TEST(frmFSimulaFXCC, CierreRehusadoDuranteLaCorrida) {
    Entorno e;
    frmFSimulaFXCC w(&e.impresora);
    e.Prepara(w);
    // As during a run: both buttons off.
    w.cmdCancelar->setEnabled(false);
    w.close();
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(e.avisos->pitidos, 2);
    w.cmdCancelar->setEnabled(true);
    w.close();
    EXPECT_FALSE(w.isVisible());
}

TEST(frmFSimulaFXCC, Registrada) {
    // Registers the creator, checks that the registry builds a frmFSimulaFXCC behind the
    // DialogoPlantasGN interface, then removes the entry so later tests start without it.
    RegistraVentanaPlantasGN(nullptr);
    std::unique_ptr<DialogoPlantasGN> d = Ventanas::Crea(Ventanas::frmFSimulaFXCC);
    ASSERT_TRUE(d);
    EXPECT_NE(dynamic_cast<frmFSimulaFXCC*>(d.get()), nullptr);
    Ventanas::Quita(Ventanas::frmFSimulaFXCC);
}
