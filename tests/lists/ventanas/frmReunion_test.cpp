// The merge dialog driven as a user does: its load and Inicio over a list of
// graphic files, the options' interplay, the boxes checked before a run, the
// options record, the run with its bar, panel and report, a failed run, the
// close refused while it runs, and the point and orthophoto pickers.
#include "lists/ventanas/frmReunion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "codes/ventanas/frmCodSel.h"
#include "raster/Selectores.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/RegistroVentanas.h"
#include "core/documento/cldGElto.h"
#include "lists/ventanas/RegistroListas.h"
#include "platform/qt/ImpresoraQt.h"
#include "raster/ListaOrtos.h"
#include "tests/lists/ListasPrueba.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/OrtofotoGuion.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/SistemaVentanas.h"
#include "tests/support/VentanaRegistrada.h"

namespace fs = std::filesystem;

namespace {

const std::string Titulo = "Quimbrel - Importar Archivos Gráficos Selvatro (.slv) (Reunión)";
const std::string SinArchivos = "No hay ningún Archivo Gráfico .slv para importar.";

// The list window as the dialog reads it: the type it was asked for, the
// list's path and its entries.
struct ListaGuion : VentanaHerramienta {
    // These fields are static because the dialog builds the window itself through the registry's
    // factory. The test sets them beforehand and reads them afterwards.
    static inline std::vector<std::string> archivos;
    static inline std::string ruta;
    static inline std::int32_t tipo = -1;
    static inline int abiertas = 0;
    QWidget w;
    QWidget* Ventana() override { return &w; }
    void valTipo(std::int32_t t) override { tipo = t; }
    void MuestraModal() override { ++abiertas; }
    std::string valArchivoLAG() const override { return ruta; }
    // r receives the files followed by two blank records, while only the file count is returned.
    std::int32_t LeerListaArchivos(std::vector<RegListaArchivos>& r) const override {
        r.assign(archivos.size() + 2, RegListaArchivos{});
        for (std::size_t i = 0; i < archivos.size(); ++i) r[i].FijaArchivo(archivos[i]);
        return static_cast<std::int32_t>(archivos.size());
    }
};

// The reference-point selector: it keeps the points it is given, counts the Muestra calls, and
// hands back respuesta as the chosen index.
struct PuntosGuion : SelectorPuntosRef {
    static inline int respuesta = -1;
    static inline int abiertas = 0;
    PuntosReferencia puntos{};
    void valCopyRight(const std::string&) override {}
    void PonerPuntosRef(bool, bool, const PuntosReferencia& p) override { puntos = p; }
    void Muestra(QWidget*) override { ++abiertas; }
    void LeerPuntosRef(int& k, bool& v, PuntosReferencia& p) const override { k = respuesta, v = false, p = puntos; }
};

// Window events run while the dialog lets them (its bar, its waits).
struct SistemaConEventos : SistemaPruebaVentanas {
    void ProcesaEventos() override { QApplication::processEvents(); }
};

// A source file with one line of the code "LINDE" and one of "OTRO".
struct Origen {
    DocumentoPrueba d{DocumentoPrueba::DelPrograma{"origen.slv"}};
    Origen() {
        d.Codigo("LINDE", 201).Codigo("OTRO", 201);
        d.Linea("LINDE", 201, {{150, 250}, {250, 350}});
        d.Linea("OTRO", 201, {{1000, 1000}, {1100, 1100}});
        // The source is written to its ruta, so the run can read it; removing that file makes a
        // run fail.
        d->GuardaSiModificado(false, false);
    }
};

struct Entorno {
    Origen origen;
    DocumentoPrueba destino{DocumentoPrueba::DelPrograma{"destino.slv"}};
    SistemaConEventos s;
    // sistemaPrevio is declared after s, so it is initialised before the constructor body installs
    // s, and the destructor puts it back.
    Sistema* sistemaPrevio = &::sistema();
    GuionAvisos avisos;
    // Registers ListaGuion under frmArchivos, so Inicio gets one that answers with the static
    // fields.
    VentanaRegistrada<VentanaHerramienta, QWidget*> lista{Ventanas::frmArchivos,
                                                          [](QWidget*) { return std::make_unique<ListaGuion>(); }};
    int finales = 0;
    std::vector<std::string> barra;
    Entorno() {
        // The program and configuration folders lie under the destination's folder. PuntosRef.txt
        // is later written into the configuration folder.
        s.carpetaPrograma = destino.carpeta / "programa";
        s.carpetaConfiguracion = destino.carpeta / "config";
        fs::create_directories(s.carpetaPrograma);
        fs::create_directories(s.carpetaConfiguracion);
        InstalaSistema(&s);
        destino.Codigo("LINDE", 201);
        // This line's extent, from (100, 200) to (300, 400), gives the minimum, maximum and corner
        // boxes filled at start-up.
        destino.Linea("LINDE", 201, {{100, 200}, {300, 400}});
        // One source file by default, so the run reads that file rather than the list.
        ListaGuion::archivos = {origen.d.ruta};
        ListaGuion::ruta = destino.carpeta / "lista.lag";
        ListaGuion::tipo = -1;
        ListaGuion::abiertas = 0;
    }
    ~Entorno() { InstalaSistema(sistemaPrevio); }
    // Loaded, shown and started as the main window does.
    void Abre(frmReunion& w) {
        w.valCopyRight("SelvatroPlus");
        w.valDat(&*destino);
        w.Final = [this] { ++finales; };
        w.EBarMensaje = [this](const std::string& t) { barra.push_back(t); };
        w.valIcon(QIcon());
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        // Inicio runs last, after everything it reads has been given.
        w.Inicio();
        QApplication::processEvents();
    }
};

std::string Texto(const QLineEdit* c) { return c->text().toStdString(); }

// Every box with a valid number, a clean interior cut by a rectangle, both
// transformations on.
void TodoActivo(frmReunion& w) {
    w.optInterior->click();
    w.chkTransfXY->click();
    w.chkTransfZ->click();
    // Every line edit, the scale included, gets "1", which each check accepts, so a test can spoil
    // exactly one box.
    for (QLineEdit* c : w.findChildren<QLineEdit*>()) c->setText("1");
}

}  // namespace

TEST(frmReunion, CargaEInicio) {
    Entorno e;
    e.destino->FijaModoVisualizacion(512);
    frmReunion w;
    e.Abre(w);
    EXPECT_EQ(w.windowTitle().toStdString(), Titulo);
    EXPECT_EQ(w.lblCopyRight->text().toStdString(), "Selvatro");
    EXPECT_TRUE(w.isVisible());
    // The list window was asked for type 0 and shown once.
    EXPECT_EQ(ListaGuion::tipo, 0);
    EXPECT_EQ(ListaGuion::abiertas, 1);
    // Scale with four decimals, extent with three, copied into the corners.
    EXPECT_EQ(Texto(w.txtEscala), "1000.0000");
    EXPECT_EQ(Texto(w.txtXMin), "100.000");
    EXPECT_EQ(Texto(w.txtYMin), "200.000");
    EXPECT_EQ(Texto(w.txtXMax), "300.000");
    EXPECT_EQ(Texto(w.txtYMax), "400.000");
    // Each corner comes from the extent: NO is (XMin, YMax), NE (XMax, YMax), SE (XMax, YMin) and
    // SO (XMin, YMin).
    const std::pair<QLineEdit*, const char*> esquinas[] = {{w.txtXNO, "100.000"}, {w.txtYNO, "400.000"},
                                                           {w.txtXNE, "300.000"}, {w.txtYNE, "400.000"},
                                                           {w.txtXSE, "300.000"}, {w.txtYSE, "200.000"},
                                                           {w.txtXSO, "100.000"}, {w.txtYSO, "200.000"}};
    for (const auto& [c, t] : esquinas) EXPECT_EQ(Texto(c), t) << c->objectName().toStdString();
    EXPECT_TRUE(w.txtOrigX1->text().isEmpty());
    // "Todos los códigos en origen": display mode 0.
    EXPECT_TRUE(w.optSelTodosOrg->isChecked());
    EXPECT_EQ(e.destino->ModoVisualizacion(), 0);
    EXPECT_FALSE(w.cmdSeleccion->isEnabled());
    // One file: the run reads that file, not the list.
    EXPECT_EQ(w.ArchivoOrigen(), e.origen.d.ruta);
    EXPECT_EQ(w.Text1->toPlainText().toStdString(),
              "Archivo Gráfico destino: " + e.destino.ruta + "\n\nNúmero de Archivos Gráficos origen: 1\n\n" +
                  e.origen.d.ruta + "\n");
    EXPECT_EQ(w.cmdImportar->text().toStdString(), "&Importar");
    EXPECT_TRUE(w.cmdImportar->isEnabled());
    EXPECT_EQ(w.cmdOk->text().toStdString(), "&Cancelar");
    EXPECT_FALSE(w.RichTextBox1->isVisible());
    EXPECT_FALSE(w.prgPBar->isVisible());
    // No cut: the cut group and every point and plane box are off.
    EXPECT_TRUE(w.optSinCorte->isChecked());
    for (QWidget* c : std::initializer_list<QWidget*>{w.fraCorte, w.txtXMin, w.txtXNO, w.cmdOrtos, w.cmdPtsRef[0],
                                                      w.txtOrigX1, w.txtDestY2, w.cmdPtsRefTr, w.txtZOrig, w.txtZDest})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_FALSE(e.barra.empty());
    EXPECT_EQ(e.barra.front(), "Importar Archivos Gráficos Selvatro (.slv) (Reunión)");
    EXPECT_EQ(e.finales, 0);
}

TEST(frmReunion, ListaSinArchivosCierraElDialogo) {
    struct Caso {
        const char* nombre;
        bool registrada;
        std::vector<std::string> archivos;
    };
    // Each case ends with the no-files message, Final raised once and the dialog hidden. Names
    // made only of blanks count as no file.
    const Caso casos[] = {{"sin ventana de listas", false, {}},
                          {"lista cerrada sin elegir", true, {}},
                          {"solo nombres en blanco", true, {"   ", ""}}};
    for (const Caso& c : casos) {
        Entorno e;
        if (!c.registrada) Ventanas::Quita(Ventanas::frmArchivos);
        ListaGuion::archivos = c.archivos;
        e.avisos->EsperaMensaje(SinArchivos, vbOK);
        frmReunion w;
        e.Abre(w);
        EXPECT_TRUE(e.avisos->Agotado()) << c.nombre;
        EXPECT_EQ(e.finales, 1) << c.nombre;
        EXPECT_FALSE(w.isVisible()) << c.nombre;
    }
    // Two files: the run reads the list.
    Entorno e;
    // The same file twice, once padded with blanks, still counts as two, so the run reads the list
    // path.
    ListaGuion::archivos = {e.origen.d.ruta, "  " + e.origen.d.ruta + "  "};
    frmReunion w;
    e.Abre(w);
    EXPECT_EQ(w.ArchivoOrigen(), ListaGuion::ruta);
    EXPECT_NE(w.Text1->toPlainText().toStdString().find("Número de Archivos Gráficos origen: 2"), std::string::npos);
}

TEST(frmReunion, InterplayDeLasOpciones) {
    Entorno e;
    frmReunion w;
    e.Abre(w);
    // Interior enables the rectangle boxes and the point buttons, while the trapezoid corners and
    // the orthophoto button stay off until Trapezoide is chosen.
    w.optInterior->click();
    EXPECT_TRUE(w.fraCorte->isEnabled());
    EXPECT_TRUE(w.txtXMin->isEnabled());
    EXPECT_TRUE(w.cmdPtsRef[1]->isEnabled());
    EXPECT_FALSE(w.txtXNO->isEnabled());
    EXPECT_FALSE(w.cmdOrtos->isEnabled());
    w.optTrapezoide->click();
    EXPECT_FALSE(w.txtXMin->isEnabled());
    EXPECT_TRUE(w.txtYSO->isEnabled());
    EXPECT_TRUE(w.cmdOrtos->isEnabled());
    w.optSinCorte->click();
    EXPECT_FALSE(w.txtYSO->isEnabled());
    // Exterior keeps the trapezoid already chosen, so its corners come back on and the rectangle
    // boxes stay off.
    w.optExterior->click();
    EXPECT_TRUE(w.txtYSO->isEnabled());
    EXPECT_FALSE(w.txtXMin->isEnabled());
    // Enabled boxes on the window's background, disabled ones on the buttons' face.
    EXPECT_NE(w.txtYSO->palette().color(QPalette::Base), w.txtXMin->palette().color(QPalette::Base));

    w.chkTransfXY->click();
    EXPECT_TRUE(w.txtDestY2->isEnabled());
    EXPECT_TRUE(w.cmdPtsRefTr->isEnabled());
    // One label of the transformation pairs is bold, and it follows the focus: moving to txtDestX2
    // bolds lblDest2 and clears lblOrig1.
    EXPECT_TRUE(w.lblOrig1->font().bold());
    w.txtDestX2->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(w.lblDest2->font().bold());
    EXPECT_FALSE(w.lblOrig1->font().bold());
    w.chkTransfXY->click();
    for (QLabel* l : {w.lblOrig1, w.lblOrig2, w.lblDest1, w.lblDest2}) EXPECT_FALSE(l->font().bold());
    w.chkTransfZ->click();
    EXPECT_TRUE(w.txtZOrig->isEnabled());
    EXPECT_TRUE(w.txtZDest->isEnabled());

    // The code options set the display mode at once.
    const std::pair<QRadioButton*, std::int16_t> modos[] = {{w.optSel1, 256}, {w.optSel2, 512},  {w.optSel3, 1024},
                                                            {w.optSel4, 2048}, {w.optSelTodosDest, 0}, {w.optSelTodosOrg, 0}};
    for (const auto& [o, m] : modos) {
        o->click();
        EXPECT_EQ(e.destino->ModoVisualizacion(), m) << o->objectName().toStdString();
        EXPECT_EQ(w.cmdSeleccion->isEnabled(), m != 0) << o->objectName().toStdString();
    }
}

// After the code-set editor closes, the option of the document's display
// mode (the one the editor leaves) is selected again and its handler runs.
TEST(frmReunion, EditarSeleccionesReseleccionaPorElModo) {
    struct Caso {
        int modo;
        const char* opcion;
        std::int16_t queda;
    };
    // Modes 0x1000 and 0x4000 both lead back to optSelTodosDest with mode 0, and mode 0 leads to
    // optSelTodosOrg.
    const Caso casos[] = {{0x100, "optSel1", 256}, {0x200, "optSel2", 512},          {0x400, "optSel3", 1024},
                          {0x800, "optSel4", 2048}, {0x1000, "optSelTodosDest", 0}, {0x4000, "optSelTodosDest", 0},
                          {0, "optSelTodosOrg", 0}};
    for (const Caso& c : casos) {
        Entorno e;
        frmReunion w;
        e.Abre(w);
        w.optSel2->click();
        bool abierto = false;
        QTimer espera;
        // The editor is modal, so click() blocks. A 5 ms timer polls for the editor, picks the
        // mode in cboVis by its data and closes it.
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto* d = dynamic_cast<frmCodSel*>(QApplication::activeModalWidget());
            if (d && d->isVisible()) {
                espera.stop();
                abierto = true;
                auto* combo = d->findChild<QComboBox*>("cboVis");
                combo->setCurrentIndex(combo->findData(c.modo));
                d->close();
            }
        });
        espera.start(5);
        w.cmdSeleccion->click();
        EXPECT_TRUE(abierto);
        EXPECT_TRUE(w.findChild<QRadioButton*>(c.opcion)->isChecked()) << c.opcion;
        EXPECT_EQ(e.destino->ModoVisualizacion(), c.queda) << c.opcion;
        EXPECT_EQ(w.cmdSeleccion->isEnabled(), c.queda != 0) << c.opcion;
    }
}

TEST(frmReunion, CajasNoNumericas) {
    struct Caso {
        const char* caja;
        std::string texto;
        bool trapezoide;
    };
    // Overflow ("1e999"), "nan", a doubled point, ten thousand nines, extra commas and a lone
    // minus are all refused. txtYNO and txtXSO are checked only with the trapezoid active.
    const Caso casos[] = {{"txtEscala", "", false},   {"txtZOrig", "abc", false},
                          {"txtXMin", "1e999", false}, {"txtYNO", "nan", true},
                          {"txtDestX2", "1..2", false}, {"txtOrigY1", std::string(10000, '9'), false},
                          {"txtXSO", "12,5,3", true},  {"txtYMax", "-", false}};
    for (const Caso& c : casos) {
        Entorno e;
        frmReunion w;
        e.Abre(w);
        TodoActivo(w);
        (c.trapezoide ? w.optTrapezoide : w.optRectangulo)->click();
        QLineEdit* caja = w.findChild<QLineEdit*>(c.caja);
        caja->setText(QString::fromStdString(c.texto));
        // The message names the box by its object name. Afterwards the focus is on that box, the
        // button still reads Importar and the document keeps its single element.
        e.avisos->EsperaMensaje("El valor de " + std::string(c.caja) + " no es numérico. Repita.", vbOK);
        w.cmdImportar->click();
        QApplication::processEvents();
        EXPECT_TRUE(e.avisos->Agotado()) << c.caja;
        EXPECT_EQ(QApplication::focusWidget(), caja) << c.caja;
        EXPECT_EQ(w.cmdImportar->text().toStdString(), "&Importar") << c.caja;
        EXPECT_EQ(e.destino->NumeroElementos(), 1) << c.caja;
    }
}

TEST(frmReunion, CajasEnOrdenYSoloLasActivas) {
    Entorno e;
    frmReunion w;
    e.Abre(w);
    TodoActivo(w);
    // The first box in the dialog's order is named: the plane before the scale.
    w.txtEscala->clear();
    // txtZDest is named although the scale is empty too, because it comes earlier in the dialog's
    // checking order.
    w.txtZDest->setText("x");
    e.avisos->EsperaMensaje("El valor de txtZDest no es numérico. Repita.", vbOK);
    w.cmdImportar->click();
    // Boxes of options that are off are not tested.
    w.optSinCorte->click();
    w.chkTransfXY->click();
    w.chkTransfZ->click();
    // With the cut and both transformations off, only the scale is still checked, so the empty
    // boxes of the disabled options raise nothing.
    for (QLineEdit* c : w.findChildren<QLineEdit*>()) c->clear();
    e.avisos->EsperaMensaje("El valor de txtEscala no es numérico. Repita.", vbOK);
    w.cmdImportar->click();
    // "0,005" typed shows "0.005", and the scale is refused.
    w.txtEscala->setFocus();
    // Typing turns the comma into a point. 0.005 passes as a number but is refused as a scale,
    // with its own message.
    QTest::keyClicks(QApplication::focusWidget(), "0,005");
    EXPECT_EQ(Texto(w.txtEscala), "0.005");
    e.avisos->EsperaMensaje("El valor de la Escala: 0.005 no es correcto. Repita.", vbOK);
    w.cmdImportar->click();
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(QApplication::focusWidget(), w.txtEscala);
    // Enter moves on as Tab would, and is not typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), w.txtEscala);
    EXPECT_EQ(Texto(w.txtEscala), "0.005");
}

TEST(frmReunion, RegistroDeOpciones) {
    // A rectangle: its corners north-west to south-west.
    {
        Entorno e;
        frmReunion w;
        e.Abre(w);
        w.optInterior->click();
        // An interior rectangle is recorded as Corte 3, with its corners running NO, NE, SE, SO
        // from the minimum and maximum values.
        w.txtXMin->setText("100"), w.txtYMin->setText("200"), w.txtXMax->setText("300"), w.txtYMax->setText("400");
        w.optSel3->click();
        w.cmdImportar->click();
        const OpcionesReunion& o = w.Opciones();
        EXPECT_EQ(o.Corte, 3);
        EXPECT_EQ(o.SelCodigos, 1024);
        EXPECT_EQ(o.Escala, 1000);
        const double esperado[] = {100, 400, 300, 400, 300, 200, 100, 200};
        const double leido[] = {o.XNO, o.YNO, o.XNE, o.YNE, o.XSE, o.YSE, o.XSO, o.YSO};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(leido[i], esperado[i]) << i;
        EXPECT_EQ(o.TransfXY, 0);
        EXPECT_EQ(o.OrigX1, 0);
        EXPECT_EQ(o.TransfZ, 0);
    }
    struct Caso {
        const char* opcion;
        std::int16_t modoDespues;  // set from the main window after the choice (-1: none)
        std::int16_t sel;
    };
    // optSelTodosOrg records -32767 even after the document's mode is changed to 1024. The other
    // options record the document's mode at run time: optSel1 followed by mode 2048 records 2048.
    const Caso casos[] = {{"optSelTodosOrg", -1, -32767},
                          {"optSelTodosOrg", 1024, -32767},
                          {"optSelTodosDest", -1, 0},
                          {"optSel3", -1, 1024},
                          {"optSel1", 2048, 2048}};
    for (const Caso& c : casos) {
        Entorno e;
        frmReunion w;
        e.Abre(w);
        w.findChild<QRadioButton*>(c.opcion)->click();
        if (c.modoDespues >= 0) e.destino->FijaModoVisualizacion(c.modoDespues);
        // A trapezoid, the points and the plane.
        w.optExterior->click();
        w.optTrapezoide->click();
        w.chkTransfXY->click();
        w.chkTransfZ->click();
        int i = 1;
        // The boxes are numbered 1 to 18 in record order, so the k-th field read back must equal k
        // + 1.
        for (QLineEdit* b : {w.txtXNO, w.txtYNO, w.txtXNE, w.txtYNE, w.txtXSE, w.txtYSE, w.txtXSO, w.txtYSO,
                             w.txtOrigX1, w.txtOrigY1, w.txtOrigX2, w.txtOrigY2, w.txtDestX1, w.txtDestY1,
                             w.txtDestX2, w.txtDestY2, w.txtZOrig, w.txtZDest})
            b->setText(QString::number(i++));
        w.cmdImportar->click();
        const OpcionesReunion& o = w.Opciones();
        EXPECT_EQ(o.SelCodigos, c.sel) << c.opcion;
        EXPECT_EQ(o.Corte, 12);
        EXPECT_EQ(o.TransfXY, -1);
        EXPECT_EQ(o.TransfZ, -1);
        const double leido[] = {o.XNO,    o.YNO,    o.XNE,    o.YNE,    o.XSE,    o.YSE,  o.XSO,  o.YSO,   o.OrigX1,
                                o.OrigY1, o.OrigX2, o.OrigY2, o.DestX1, o.DestY1, o.DestX2, o.DestY2, o.ZOrig, o.ZDest};
        for (int k = 0; k < 18; ++k) EXPECT_EQ(leido[k], k + 1) << k;
    }
}

// A run that reaches its end: the panel and bar during it, the report in
// place of the options afterwards, printed on request; closing deletes the
// report, gives the display mode 0 back and raises Final.
TEST(frmReunion, EjecucionCorrectaEInforme) {
    Entorno e;
    CarpetaPrueba c;
    ImpresoraQt impresora(c / "informe.pdf");
    frmReunion w;
    w.valImpresora(&impresora);
    e.Abre(w);
    w.optSel1->click();
    w.optSelTodosOrg->click();
    w.cmdImportar->click();
    // The single destination line plus both source lines, all copied with optSelTodosOrg, make 3
    // elements.
    EXPECT_EQ(e.destino->NumeroElementos(), 3);
    EXPECT_FALSE(w.Text1->isVisible());
    EXPECT_FALSE(w.fraCorte->isVisible());
    EXPECT_TRUE(w.RichTextBox1->isVisible());
    const std::string informe = w.RichTextBox1->toPlainText().toStdString();
    EXPECT_NE(informe.find("Final."), std::string::npos) << informe;
    EXPECT_NE(informe.find(e.origen.d.ruta), std::string::npos) << informe;
    ASSERT_TRUE(fs::exists(w.ArchivoInforme()));
    EXPECT_EQ(w.cmdImportar->text().toStdString(), "Im&primir");
    EXPECT_EQ(w.cmdOk->text().toStdString(), "&Cerrar");
    EXPECT_TRUE(w.cmdImportar->isEnabled());
    EXPECT_TRUE(w.cmdOk->isEnabled());
    // The report fills the window above the buttons.
    EXPECT_EQ(w.RichTextBox1->geometry(), QRect(13, 13, w.width() - 26, w.height() - 66));
    EXPECT_EQ(w.cmdOk->y(), w.height() - 41);

    // Cancel at the prompt writes no PDF, while OK prints the report text.
    e.avisos->EsperaMensaje("Prepare la impresora.", vbCancel);
    w.cmdImportar->click();
    EXPECT_FALSE(fs::exists(c / "informe.pdf"));
    e.avisos->EsperaMensaje("Prepare la impresora.", vbOK);
    w.cmdImportar->click();
    ASSERT_TRUE(fs::exists(c / "informe.pdf"));
    EXPECT_NE(pdf::Texto(c / "informe.pdf").find("Final."), std::string::npos);

    // Closing resets the display mode to 0 even after it was changed from outside, and deletes the
    // report file.
    e.destino->FijaModoVisualizacion(512);
    const std::string archivo = w.ArchivoInforme();
    w.cmdOk->click();
    EXPECT_FALSE(fs::exists(archivo));
    EXPECT_EQ(e.destino->ModoVisualizacion(), 0);
    EXPECT_EQ(e.finales, 1);
    EXPECT_FALSE(w.isVisible());
}

// The engine stops: the buttons are back, the report is deleted, a beep;
// the options stay and the panel holds the run's messages.
TEST(frmReunion, EjecucionFallida) {
    Entorno e;
    frmReunion w;
    e.Abre(w);
    w.optInterior->click();
    // The source file is removed, so the run fails.
    fs::remove(e.origen.d.ruta);
    w.cmdImportar->click();
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_FALSE(w.ArchivoInforme().empty());
    EXPECT_FALSE(fs::exists(w.ArchivoInforme()));
    EXPECT_EQ(w.cmdImportar->text().toStdString(), "&Importar");
    EXPECT_EQ(w.cmdOk->text().toStdString(), "&Cancelar");
    EXPECT_TRUE(w.cmdImportar->isEnabled());
    EXPECT_TRUE(w.cmdOk->isEnabled());
    EXPECT_TRUE(w.optInterior->isChecked());
    EXPECT_TRUE(w.Text1->isVisible());
    EXPECT_FALSE(w.Text1->toPlainText().isEmpty());
    EXPECT_EQ(e.destino->NumeroElementos(), 1);
    EXPECT_EQ(e.finales, 0);
}

// While a merge runs, the dialog refuses to close (a beep) and says so to
// its opener through the exchange-window interface.
TEST(frmReunion, CierreRehusadoDuranteLaEjecucion) {
    Entorno e;
    // The real list windows are registered first. The ListaGuion registration made next then
    // answers for frmArchivos.
    RegistraVentanasListas(nullptr);
    VentanaRegistrada<VentanaHerramienta, QWidget*> lista{Ventanas::frmArchivos,
                                                          [](QWidget*) { return std::make_unique<ListaGuion>(); }};
    // Two files make the run read the list, so the list file is saved at ListaGuion::ruta with
    // both entries.
    ListaGuion::archivos = {e.origen.d.ruta, e.origen.d.ruta};
    ListaArchivos l = ListaNueva();
    Añade(l, e.origen.d.ruta);
    Añade(l, e.origen.d.ruta);
    l.Guarda(ListaGuion::ruta);
    std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(Ventanas::frmReunion, nullptr);
    ASSERT_TRUE(v);
    v->valCopyRight("Selvatro");
    v->valDat(&*e.destino);
    v->AlFinal = [&] { ++e.finales; };
    v->valIcon(QIcon());
    v->Inicio();
    auto* w = static_cast<frmReunion*>(v->Ventana());
    EXPECT_FALSE(v->Ocupada());
    bool ocupada = false, cerrada = true;
    // The report file removed under the run as well: the run goes on.
    QTimer::singleShot(0, [&] {
        ocupada = v->Ocupada();
        cerrada = v->Ventana()->close();
        fs::remove(w->ArchivoInforme());
    });
    w->cmdImportar->click();
    EXPECT_TRUE(ocupada);
    EXPECT_FALSE(cerrada);
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_EQ(e.finales, 0);
    // The destination's own line plus the two source lines, read twice, make 5 elements.
    EXPECT_EQ(e.destino->NumeroElementos(), 5);
    EXPECT_TRUE(w->RichTextBox1->isVisible());
    EXPECT_FALSE(v->Ocupada());
    EXPECT_TRUE(v->Ventana()->close());
    EXPECT_EQ(e.finales, 1);
    Ventanas::Quita(Ventanas::frmReunion);
    Ventanas::Quita(Ventanas::frmAGRef);
}

TEST(frmReunion, BarraYPanel) {
    Entorno e;
    frmReunion w;
    e.Abre(w);
    OyenteCalculo& o = w;
    // The bar maps 5 to 0 and 10 to 1000, for example (7.58 − 5) / 5 × 1000 = 516. The first value
    // drawn is 500, and 515 lies only 15 away from it, so it is not drawn.
    o.BarInicio("Leyendo", 10, 5);
    EXPECT_TRUE(w.Text1->toPlainText().endsWith("\n\nLeyendo\n\n"));
    EXPECT_TRUE(w.prgPBar->isVisible());
    EXPECT_FALSE(w.cmdOk->isVisible());
    EXPECT_FALSE(w.cmdImportar->isVisible());
    struct Paso {
        double v;
        int barra;
    };
    // Between 1 and 998 a move of 15 or less is not drawn; the ends always are.
    const Paso pasos[] = {{7.5, 500}, {7.575, 500}, {7.58, 516}, {5, 0}, {5.005, 0}, {9.995, 999}, {20, 1000},
                          {-999999999999.5, 1000}};
    for (const Paso& p : pasos) {
        o.BarValor(p.v);
        EXPECT_EQ(w.prgPBar->value(), p.barra) << p.v;
    }
    // A range of zero length shows 500 for any value. After BarFinal, BarValor no longer moves the
    // bar.
    o.BarInicio("", 7, 7);
    o.BarValor(7.0005);
    EXPECT_EQ(w.prgPBar->value(), 500);
    o.BarFinal();
    EXPECT_FALSE(w.prgPBar->isVisible());
    EXPECT_TRUE(w.cmdOk->isVisible());
    o.BarValor(7.001);
    EXPECT_EQ(w.prgPBar->value(), 500);
    // A panel of 25 000 characters or more keeps its last 10 000 before the
    // next line (the panel shows each CR LF as one line end).
    auto caracteres = [&] { return w.Text1->toPlainText().size() + w.Text1->toPlainText().count('\n'); };
    const std::string linea(98, 'a');
    qsizetype antes = caracteres();
    bool cortado = false;
    for (int i = 0; i < 400 && !cortado; ++i) {
        o.Mensaje(linea);
        const qsizetype ahora = caracteres();
        if (ahora < antes) {
            cortado = true;
            EXPECT_GE(antes, 25000);
            EXPECT_LT(antes - 100, 25000);
            EXPECT_EQ(ahora, 10000 + 100);
        }
        antes = ahora;
    }
    EXPECT_TRUE(cortado);
}

TEST(frmReunion, PuntosDeReferencia) {
    Entorno e;
    VentanaRegistrada<SelectorPuntosRef> puntos{Ventanas::frmVondPtsRef, [] { return std::make_unique<PuntosGuion>(); }};
    PuntosGuion::abiertas = 0;
    frmReunion w;
    e.Abre(w);
    w.optInterior->click();
    w.chkTransfXY->click();
    // No file: a beep at every press, the list never opens.
    w.cmdPtsRef[0]->click();
    w.cmdPtsRefTr->click();
    EXPECT_EQ(e.avisos->pitidos, 2);
    EXPECT_EQ(PuntosGuion::abiertas, 0);
    std::ofstream(fs::path(sistema().CarpetaConfiguracion()) / "PuntosRef.txt")
        << "0,0,0\r\n350000.5,4500000,12\r\n1,2\r\n";
    PuntosGuion::respuesta = 0;
    // Answer 0 beeps and leaves txtXMin as it was. Answer 1 fills the maximum corner with three
    // decimals.
    w.cmdPtsRef[0]->click();
    EXPECT_EQ(e.avisos->pitidos, 3);
    EXPECT_EQ(Texto(w.txtXMin), "100.000");
    PuntosGuion::respuesta = 1;
    w.cmdPtsRef[1]->click();
    EXPECT_EQ(Texto(w.txtXMax), "350000.500");
    EXPECT_EQ(Texto(w.txtYMax), "4500000.000");
    EXPECT_EQ(Texto(w.txtXMin), "100.000");
    // The transformation button fills the pair of the bold label.
    struct Caso {
        QLineEdit *foco, *x, *y;
    };
    // With no box focused the first origin pair is filled; otherwise the pair of the focused box
    // is filled. In every case exactly two of the eight boxes end up with text.
    const Caso casos[] = {{nullptr, w.txtOrigX1, w.txtOrigY1},
                          {w.txtDestY2, w.txtDestX2, w.txtDestY2},
                          {w.txtOrigX2, w.txtOrigX2, w.txtOrigY2},
                          {w.txtDestX1, w.txtDestX1, w.txtDestY1},
                          {w.txtOrigY1, w.txtOrigX1, w.txtOrigY1}};
    PuntosGuion::respuesta = 2;
    for (const Caso& c : casos) {
        for (QLineEdit* b : {w.txtOrigX1, w.txtOrigY1, w.txtOrigX2, w.txtOrigY2, w.txtDestX1, w.txtDestY1, w.txtDestX2,
                             w.txtDestY2})
            b->clear();
        if (c.foco) {
            c.foco->setFocus();
            QApplication::processEvents();
        }
        QTest::mouseClick(w.cmdPtsRefTr, Qt::LeftButton);
        EXPECT_EQ(Texto(c.x), "1.000") << c.x->objectName().toStdString();
        EXPECT_EQ(Texto(c.y), "2.000") << c.y->objectName().toStdString();
        int llenas = 0;
        for (QLineEdit* b : w.findChildren<QLineEdit*>())
            llenas += b->objectName().startsWith("txtOrig") || b->objectName().startsWith("txtDest") ? !b->text().isEmpty() : 0;
        EXPECT_EQ(llenas, 2);
    }
    EXPECT_EQ(e.avisos->pitidos, 3);
}

TEST(frmReunion, EsquinasDeUnaOrtofoto) {
    Entorno e;
    frmReunion w;
    e.Abre(w);
    w.optInterior->click();
    w.optTrapezoide->click();
    // With no orthophoto selector registered, the button only beeps.
    Ventanas::Quita(Ventanas::frmOrtosSelector);
    w.cmdOrtos->click();
    EXPECT_EQ(e.avisos->pitidos, 1);
    VentanaRegistrada<SelectorOrtofoto> ortos{Ventanas::frmOrtosSelector, [] { return std::make_unique<OrtoGuion>(); }};
    OrtoGuion::orto = RegOrtofoto{1.25, 2, 3, 4, 5, 6, 7, 350000.5, "H0001"};
    OrtoGuion::elige = true;
    w.cmdOrtos->click();
    // The eight numbers of the chosen record fill the corners NO to SO in order, each with three
    // decimals.
    const char* esperados[] = {"1.250", "2.000", "3.000", "4.000", "5.000", "6.000", "7.000", "350000.500"};
    QLineEdit* cajas[] = {w.txtXNO, w.txtYNO, w.txtXNE, w.txtYNE, w.txtXSE, w.txtYSE, w.txtXSO, w.txtYSO};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Texto(cajas[i]), esperados[i]) << i;
    // Left without a choice: a beep, the boxes as they were.
    OrtoGuion::elige = false;
    w.cmdOrtos->click();
    EXPECT_EQ(e.avisos->pitidos, 2);
    EXPECT_EQ(Texto(w.txtXNO), "1.250");
}
