// The code-set dialog and the current code-set chooser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "codes/ventanas/frmCodSAct.h"
#include "codes/ventanas/frmCodSel.h"
#include "tests/codes/DocCodigos.h"
#include "tests/support/AvisosGuion.h"

namespace {

// Fixture holding the document helper, the scripted message answers and the dialog. The members
// are built before the constructor body runs, so `valDat` can hand the dialog a document that
// already exists. Tests add their codes after building the fixture and before `Abre`, and still
// see them listed.
struct Dialogo {
    // The dialog gets its caption, the consult-only flag and the document before it is shown. Only
    // the consult-only test passes true.
    explicit Dialogo(bool soloConsulta = false) {
        d.valCopyRight("Selvatro (c)");
        d.valSoloConsulta(soloConsulta);
        d.valDat(doc.Puntero());
    }
    void Abre() { d.show(); }
    template <class T = QWidget>
    T* C(const char* n) {
        return d.findChild<T*>(QString::fromUtf8(n));
    }
    QListWidget* Lista() { return C<QListWidget>("lstSel"); }
    // Gathers the texts of the checked rows in list order. With ALFA checked and ZETA unchecked,
    // it returns just ALFA's row.
    std::vector<std::string> Marcados() {
        std::vector<std::string> r;
        for (int i = 0; i < Lista()->count(); ++i)
            if (Lista()->item(i)->checkState() == Qt::Checked) r.push_back(Lista()->item(i)->text().toStdString());
        return r;
    }
    // Changes a row's check the way a click on its box would, with none of the dialog's buttons
    // involved.
    void Marca(int fila, bool si) { Lista()->item(fila)->setCheckState(si ? Qt::Checked : Qt::Unchecked); }
    void Pulsa(const char* b) { C<QPushButton>(b)->click(); }
    // `setCurrentIndex` does not emit `activated`, so the signal is emitted by hand to reach the
    // dialog's handler. A failed `ASSERT_GE` returns from `Elige` only, not from the test.
    void Elige(const char* combo, const QString& texto) {
        auto* c = C<QComboBox>(combo);
        const int i = c->findText(texto);
        ASSERT_GE(i, 0);
        c->setCurrentIndex(i);
        emit c->activated(i);
    }

    // Members are destroyed in reverse order: the dialog first, then the script, and the document
    // last, so the document outlives the dialog that uses it.
    DocCodigos doc;
    GuionAvisos guion;
    frmCodSel d;
};

}  // namespace

// Each case pairs the display mode set before opening with the set the combos show and the mode
// found after accepting. For example, 0x1000 opens on "Selección 1" and ends as 0x0100, while
// 0x4000 comes back unchanged.
TEST(frmCodSel, AbreEnElConjuntoDelModoYLoAplicaAlCerrar) {
    const struct {
        std::int16_t modo;
        const char* sel;
        const char* vis;
        std::int16_t final;
    } casos[] = {
        {0x1000, "Selección 1", "Selección 1", 0x0100},
        {0x4000, "Códigos Bloqueados", "Códigos Bloqueados", 0x4000},
        {0x0400, "Selección 3", "Selección 3", 0x0400},
    };
    // A fresh fixture per case, so no marks or mode carry from one case to the next.
    for (const auto& c : casos) {
        Dialogo t;
        t.doc.Codigo("A", 201, 0x0100);
        t.doc.Codigo("B", 201, 0x4000);
        t.doc->FijaModoVisualizacion(c.modo);
        t.Abre();
        EXPECT_EQ(t.d.windowTitle(), "Quimbrel-Selección de Códigos");
        EXPECT_EQ(t.C<QComboBox>("cboSel")->currentText(), QString::fromUtf8(c.sel));
        EXPECT_EQ(t.C<QComboBox>("cboVis")->currentText(), QString::fromUtf8(c.vis));
        EXPECT_EQ(t.C<QComboBox>("cboVis")->count(), 8);
        t.d.accept();
        EXPECT_EQ(t.doc->ModoVisualizacion(), c.final);
    }
}

// Answering No to ACTIVAR leaves the single mark, and Yes to INVERTIR swaps it. Changing the set
// then offers to save, and the Yes answer writes ALFA 0 and ZETA 0x0100. The new set opens with
// nothing marked, and accepting still sets its mode even though its save was refused.
TEST(frmCodSel, BotonesPreguntanYGuardarPregunta) {
    Dialogo t;
    t.doc.Codigo("ZETA", 201, 0x0000);
    t.doc.Codigo("ALFA", 201, 0x0100, 0, "Primera");
    t.Abre();
    ASSERT_EQ(t.Lista()->count(), 2);
    // ALFA comes first although it was added second. ZETA, having no description, is shown as
    // "Código ZETA".
    EXPECT_EQ(t.Lista()->item(0)->text(), "ALFA - Primera  [Línea 2D]") << "sorted by text";
    EXPECT_EQ(t.Marcados(), std::vector<std::string>{"ALFA - Primera  [Línea 2D]"});
    // Each expected message and its answer is queued before the click that raises it.
    t.guion->EsperaMensaje("¿Desea ACTIVAR todos los códigos en Selección 1?", vbNo);
    t.Pulsa("cmdTodos");
    EXPECT_EQ(t.Marcados().size(), 1u);
    t.guion->EsperaMensaje("¿Desea INVERTIR la selección en Selección 1?", vbYes);
    t.Pulsa("cmdInvertir");
    EXPECT_EQ(t.Marcados(), std::vector<std::string>{"ZETA - Código ZETA  [Línea 2D]"});
    // Another set: the changes of the previous one are offered for saving first.
    t.guion->EsperaMensaje("¿Desea guardar definitivamente los cambios en Selección 1?", vbYes);
    t.Elige("cboSel", "Selección 2");
    EXPECT_EQ(t.doc.Datos("ALFA").Banderas, 0);
    EXPECT_EQ(t.doc.Datos("ZETA").Banderas, 0x0100);
    EXPECT_TRUE(t.Marcados().empty());
    EXPECT_EQ(t.C<QComboBox>("cboVis")->currentText(), "Selección 2");
    // Queued in the order the questions come: DESACTIVAR at the button, then the save question at
    // accept.
    t.guion->EsperaMensaje("¿Desea DESACTIVAR todos los códigos en Selección 2?", vbYes)
        .EsperaMensaje("¿Desea guardar definitivamente los cambios en Selección 2?", vbNo);
    t.Pulsa("cmdDesact");
    t.d.accept();
    EXPECT_EQ(t.doc->ModoVisualizacion(), 0x0200);
}

TEST(frmCodSel, NivelesYSusReglas) {
    Dialogo t;
    t.doc->FijaModoVisualizacion(0x0800);
    for (auto [nombre, nivel, tipo] : {std::tuple{"L0", 0, 201}, {"L5", 5, 201}, {"L9K", 9000, 201},
                                       {"L95", 9500, 203}, {"C5", 5, 303}, {"C6", 6, 303}}) {
        // `Codigo` takes no level, so the level is set on the returned record and written back
        // with `FijaDatosCodigo`.
        RegCodigo r = t.doc.Codigo(nombre, static_cast<std::int16_t>(tipo), 0);
        r.Nivel = static_cast<std::int16_t>(nivel);
        t.doc->FijaDatosCodigo(r);
    }
    t.Abre();
    // With the level box still empty, the level button is disabled.
    EXPECT_FALSE(t.C<QPushButton>("cmdNivel")->isEnabled());
    for (const char* malo : {"0", "10000"}) {
        t.C<QLineEdit>("txtNivel")->setText(malo);
        t.guion->EsperaMensaje("Nivel topológico no válido.\n(Valores válidos 1 a 9999).");
        t.Pulsa("cmdNivel");
    }
    // Reduces each marked row to its code name, the text before the first space.
    auto nombres = [&] {
        std::vector<std::string> r;
        for (const auto& m : t.Marcados()) r.push_back(m.substr(0, m.find(' ')));
        return r;
    };
    t.C<QLineEdit>("txtNivel")->setText("5");
    t.guion->EsperaMensaje("¿Desea ACTIVAR los códigos del NIVEL 5 en Selección 4?", vbYes);
    t.Pulsa("cmdNivel");
    EXPECT_EQ(nombres(), (std::vector<std::string>{"C5", "L5"}));
    t.C<QLineEdit>("txtNivel")->setText("9500");
    t.guion->EsperaMensaje("NIVEL 9500", vbYes);
    t.Pulsa("cmdNivel");
    EXPECT_EQ(nombres(), std::vector<std::string>{"L95"});
    t.guion->EsperaMensaje("¿Desea ACTIVAR los códigos de TODOS LOS NIVELES < 9000 en Selección 4?", vbYes);
    t.Pulsa("cmdNiveles");
    EXPECT_EQ(nombres(), (std::vector<std::string>{"C5", "C6", "L5"}));
    t.guion->EsperaMensaje("¿Desea guardar definitivamente los cambios en Selección 4?", vbYes);
    t.d.accept();
    // After saving, L5 carries the bits of mode 0x0800, and the unmarked L0 stays 0.
    EXPECT_EQ(t.doc.Datos("L5").Banderas, 0x0800);
    EXPECT_EQ(t.doc.Datos("L0").Banderas, 0);
}

// A consult-only dialog leaves A's flags at 0x0100 after it is unchecked, yet choosing "Activos en
// Impresora" still sets the mode to 0x2000.
TEST(frmCodSel, SoloConsultaNoCambiaLosCodigosPeroSiElModo) {
    Dialogo t(true);
    t.doc.Codigo("A", 201, 0x0100);
    t.Abre();
    t.Marca(0, false);
    t.Elige("cboVis", "Activos en Impresora");
    t.d.accept();
    EXPECT_EQ(t.doc.Datos("A").Banderas, 0x0100);
    EXPECT_EQ(t.doc->ModoVisualizacion(), 0x2000);
}

// Here the document is read-only, not the dialog. The mark is kept without a save question, since
// none is queued.
TEST(frmCodSel, DocumentoSoloLecturaGuardaSinPreguntar) {
    Dialogo t;
    t.doc.Codigo("A", 201, 0);
    t.doc->FijaSoloConsulta(true);
    t.Abre();
    t.Marca(0, true);
    t.d.accept();
    EXPECT_EQ(t.doc.Datos("A").Banderas, 0x0100) << "kept in memory, no question";
    t.doc->FijaSoloConsulta(false);
}

// B is removed after the list was loaded. The save question comes first, then a notice naming B,
// and A and C are still saved.
TEST(frmCodSel, UnCodigoDesaparecidoSeAvisaYLosDemasSeGuardan) {
    Dialogo t;
    t.doc.Codigo("A", 201, 0);
    t.doc.Codigo("B", 201, 0);
    t.doc.Codigo("C", 201, 0);
    t.Abre();
    for (int i = 0; i < 3; ++i) t.Marca(i, true);
    ASSERT_TRUE(t.doc->BuscaCodigo("B"));
    t.doc->BorraCodigo(false);
    t.guion->EsperaMensaje("¿Desea guardar definitivamente", vbYes).EsperaMensaje("No se encontró el código B");
    t.d.accept();
    EXPECT_EQ(t.doc.Datos("A").Banderas, 0x0100);
    EXPECT_EQ(t.doc.Datos("C").Banderas, 0x0100);
}

// An empty table gives one beep on opening. Accepting then needs no scripted answer.
TEST(frmCodSel, TablaVaciaPita) {
    Dialogo t;
    t.Abre();
    EXPECT_EQ(t.guion->pitidos, 1);
    EXPECT_EQ(t.Lista()->count(), 0);
    t.d.accept();
}

// Closed by the user while it loads (the load lets events run): it goes
// without touching the document it has let go.
TEST(frmCodSel, CerradoMientrasCargaNoUsaElDocumento) {
    // The timer is queued before `Abre`, so it fires only once events run, inside the load or at
    // `processEvents`. The list stays empty and the mode keeps 0x1000.
    Dialogo t;
    t.doc.Codigo("A", 201, 0x0100);
    t.doc->FijaModoVisualizacion(0x1000);
    QTimer::singleShot(0, &t.d, [&] { t.d.reject(); });
    t.Abre();
    QApplication::processEvents();
    EXPECT_FALSE(t.d.isVisible());
    EXPECT_EQ(t.Lista()->count(), 0);
    EXPECT_EQ(t.doc->ModoVisualizacion(), 0x1000);
}

// 0 and 0x0001 both open on Option1 and read back 0. 0x3F00 opens on Option2 and reads back
// 0x1000. After the loop, Cancelar returns the given 0x0200 even with Option8 checked.
TEST(frmCodSAct, OpcionInicialYResultado) {
    GuionAvisos g;
    const struct {
        std::int16_t dado;
        const char* opcion;
        std::int16_t aceptado;
    } casos[] = {{0, "Option1", 0}, {0x3F00, "Option2", 0x1000}, {0x0001, "Option1", 0}, {0x4000, "Option8", 0x4000}};
    for (const auto& c : casos) {
        frmCodSAct d;
        d.valCopyRight("Selvatro (c)");
        d.PonerSeleccion(c.dado);
        d.show();
        EXPECT_TRUE(d.findChild<QRadioButton*>(c.opcion)->isChecked()) << c.dado;
        d.findChild<QPushButton*>("cmdAceptar")->click();
        EXPECT_EQ(d.LeerSeleccion(), c.aceptado);
    }
    frmCodSAct d;
    d.PonerSeleccion(0x0200);
    d.show();
    d.findChild<QRadioButton*>("Option8")->setChecked(true);
    d.findChild<QPushButton*>("cmdCancelar")->click();
    EXPECT_EQ(d.LeerSeleccion(), 0x0200) << "Cancelar keeps the value given";
    EXPECT_EQ(d.windowTitle(), "Selección de códigos actual");
}
