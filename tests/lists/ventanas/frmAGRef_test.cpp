// The reference graphic file dialog: what it enables for the file and
// modes it is given, the action of each button with the options read back,
// the default file in the settings, the fixed colour, and the dialog through
// the window registry as its caller drives it.
#include "lists/ventanas/frmAGRef.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lists/DialogoAGRef.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "lists/ventanas/RegistroListas.h"
#include "platform/Ajustes.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SistemaVentanas.h"

namespace fs = std::filesystem;

namespace {

const std::string Titulo = "Quimbrel - Archivo Gráfico de Referencia";

struct Entorno {
    CarpetaPrueba dir;
    SistemaDePrueba s;
    TabDeEscritorio tab;
    GuionAvisos avisos;
    AjustesMemoria memoria;
    std::string archivo;
    Entorno() : archivo(dir / "referencia.slv") {
        std::ofstream(archivo) << "x";
        InstalaAjustes(&memoria);
    }
    ~Entorno() { InstalaAjustes(nullptr); }
};

struct Resultado {
    bool cancelado = false;
    std::int16_t accion = -1;
    bool visible = false, proximidad = false, escala = false, colorFijo = false, directa = false;
    std::int32_t color = -1;
};

Resultado Lee(const frmAGRef& d) {
    Resultado r;
    d.LeerDatos(r.cancelado, r.accion, r.visible, r.proximidad, r.escala, r.colorFijo, r.color, r.directa);
    return r;
}

// Given the file and modes, shown as the caller shows it (the test goes on
// while it is open).
void Abre(frmAGRef& d, const std::string& archivo, bool modoVista = false, bool desplazado = true,
          bool colorFijo = false) {
    d.valCopyRight("SelvatroPlus");
    d.PonerDatos(16777218, "  " + archivo + " ", modoVista, true, false, true, desplazado, colorFijo, 0x112233, true);
    d.show();
    QApplication::processEvents();
}

}  // namespace

TEST(frmAGRef, AperturaSegunArchivoYModos) {
    struct Caso {
        const char* nombre;
        bool hayArchivo, modoVista, desplazado;
        // cmdQuitar, cmdDesp, cmdQuitarDesp, cmdDup, cmdCopiar, cmdGN, cmdAceptar
        std::array<bool, 7> activos;
    };
    const Caso casos[] = {
        {"archivo, edición, desplazado", true, false, true, {true, true, true, true, true, true, true}},
        {"archivo, edición, sin desplazar", true, false, false, {true, true, false, true, true, true, true}},
        {"archivo, modo vista", true, true, true, {true, true, true, false, false, true, true}},
        {"sin archivo", false, false, true, {false, false, false, false, false, false, false}},
        {"archivo que es una carpeta", false, false, true, {false, false, false, false, false, false, false}},
    };
    for (const Caso& c : casos) {
        Entorno e;
        const std::string archivo =
            c.hayArchivo ? e.archivo : std::string(c.nombre) == "sin archivo" ? std::string() : e.dir.Ruta();
        frmAGRef d;
        Abre(d, archivo, c.modoVista, c.desplazado);
        EXPECT_EQ(d.windowTitle().toStdString(), Titulo);
        EXPECT_EQ(d.lblCopyRight->text().toStdString(), "Selvatro");
        EXPECT_EQ(d.lblAGRef->text().toStdString(), c.hayArchivo ? "   " + e.archivo : "") << c.nombre;
        QPushButton* botones[] = {d.cmdQuitar, d.cmdDesp, d.cmdQuitarDesp, d.cmdDup, d.cmdCopiar, d.cmdGN, d.cmdAceptar};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(botones[i]->isEnabled(), c.activos[static_cast<std::size_t>(i)])
                << c.nombre << " " << botones[i]->objectName().toStdString();
        EXPECT_TRUE(d.cmdExaminar->isEnabled());
        EXPECT_TRUE(d.cmdDefecto->isEnabled());
        EXPECT_EQ(d.cmdGN->text().toStdString(), "&Guardar el A.G.Ref. por Defecto");
        // The options as given; the fixed colour off.
        EXPECT_TRUE(d.chkVis->isChecked());
        EXPECT_FALSE(d.chkProx->isChecked());
        EXPECT_TRUE(d.chkEsc->isChecked());
        EXPECT_TRUE(d.optDup1->isChecked());
        EXPECT_FALSE(d.chkColor->isChecked());
        EXPECT_FALSE(d.cmdColor->isEnabled());
        const Resultado r = Lee(d);
        EXPECT_TRUE(r.cancelado);
        EXPECT_EQ(r.accion, 0);
    }
    // A long path is shortened after the three blanks.
    Entorno e;
    const std::string largo = e.dir / (std::string(120, 'n') + ".slv");
    std::ofstream(largo) << "x";
    frmAGRef d;
    Abre(d, largo);
    EXPECT_EQ(d.lblAGRef->text().toStdString(), "   " + defGeneral::AbreviaTexto(largo, 82));
    EXPECT_LT(d.lblAGRef->text().size(), 3 + 83);
}

TEST(frmAGRef, AccionesConLasOpcionesLeidas) {
    struct Caso {
        const char* boton;
        std::int16_t accion;
    };
    const Caso casos[] = {{"cmdAceptar", 0}, {"cmdExaminar", 2}, {"cmdQuitarDesp", 11},
                          {"cmdDesp", 12},   {"cmdDup", 13},     {"cmdCopiar", 14}};
    for (const Caso& c : casos) {
        Entorno e;
        frmAGRef d;
        Abre(d, e.archivo);
        d.chkVis->click();
        d.chkProx->click();
        d.optDup2->click();
        d.findChild<QPushButton*>(c.boton)->click();
        EXPECT_FALSE(d.isVisible()) << c.boton;
        const Resultado r = Lee(d);
        EXPECT_FALSE(r.cancelado) << c.boton;
        EXPECT_EQ(r.accion, c.accion) << c.boton;
        EXPECT_FALSE(r.visible) << c.boton;
        EXPECT_TRUE(r.proximidad) << c.boton;
        EXPECT_TRUE(r.escala) << c.boton;
        EXPECT_FALSE(r.directa) << c.boton;
        EXPECT_FALSE(r.colorFijo) << c.boton;
        EXPECT_EQ(r.color, 0x112233) << c.boton;
    }
    // Cancel and the window's frame read no options.
    for (bool marco : {false, true}) {
        Entorno e;
        frmAGRef d;
        Abre(d, e.archivo);
        d.chkVis->click();
        if (marco) d.close();
        else d.cmdCancelar->click();
        EXPECT_FALSE(d.isVisible());
        const Resultado r = Lee(d);
        EXPECT_TRUE(r.cancelado);
        EXPECT_EQ(r.accion, 0);
        EXPECT_TRUE(r.visible);
    }
}

TEST(frmAGRef, QuitarPideConfirmacion) {
    Entorno e;
    frmAGRef d;
    Abre(d, e.archivo);
    e.avisos->EsperaMensaje("¿ Realmente desea quitar el Archivo Gráfico de Referencia actual ?", vbNo);
    d.cmdQuitar->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(Lee(d).cancelado);
    e.avisos->EsperaMensaje("¿ Realmente desea quitar el Archivo Gráfico de Referencia actual ?", vbYes);
    d.cmdQuitar->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Lee(d).accion, 1);
    EXPECT_FALSE(Lee(d).cancelado);
    EXPECT_EQ(e.avisos->mostrados.back().substr(0, Titulo.size() + 1), Titulo + "|");
}

TEST(frmAGRef, ArchivoPorDefecto) {
    struct Caso {
        const char* nombre;
        int valor;  // 0 none, 1 the file, 2 a folder, 3 a missing file
        bool accion;
    };
    const Caso casos[] = {{"sin ajuste", 0, false}, {"archivo", 1, true}, {"carpeta", 2, false}, {"no existe", 3, false}};
    for (const Caso& c : casos) {
        Entorno e;
        const std::string valores[] = {"", e.archivo, e.dir.Ruta(), e.dir / "nada.slv"};
        if (c.valor) e.memoria.Guarda("Selvatro", "Quimbrel", "AGRef", valores[c.valor]);
        frmAGRef d;
        Abre(d, "");
        if (!c.accion) e.avisos->EsperaMensaje("No se encontró un A.G.Ref. por defecto válido.", vbOK);
        d.cmdDefecto->click();
        EXPECT_TRUE(e.avisos->Agotado()) << c.nombre;
        EXPECT_EQ(d.isVisible(), !c.accion) << c.nombre;
        EXPECT_EQ(Lee(d).accion, c.accion ? 3 : 0) << c.nombre;
        EXPECT_EQ(Lee(d).cancelado, !c.accion) << c.nombre;
    }
    // Saving the current file as the default, in view mode too; the
    // application is the caption's first 8 characters.
    Entorno e;
    frmAGRef d;
    Abre(d, e.archivo, true);
    EXPECT_TRUE(d.cmdGN->isEnabled());
    e.avisos->EsperaMensaje("Guardado como A.G.Ref. por defecto el archivo:\n" + e.archivo, vbOK);
    d.cmdGN->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(e.memoria.Lee("Selvatro", "Quimbrel", "AGRef", "?"), e.archivo);
    // The file gone meanwhile: a beep, nothing saved.
    e.memoria.Borra("Selvatro", "Quimbrel", "AGRef");
    fs::remove(e.archivo);
    d.cmdGN->click();
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_EQ(e.memoria.Lee("Selvatro", "Quimbrel", "AGRef", "?"), "?");
}

TEST(frmAGRef, ColorFijo) {
    // Opened with the fixed colour on: the box ticked, no colour dialog.
    {
        Entorno e;
        frmAGRef d;
        Abre(d, e.archivo, false, true, true);
        EXPECT_TRUE(d.chkColor->isChecked());
        EXPECT_TRUE(d.cmdColor->isEnabled());
        EXPECT_TRUE(e.avisos->mostrados.empty());
        // The button opens the dialog on the current colour.
        e.avisos->EsperaColor(0x00FF00);
        d.cmdColor->click();
        EXPECT_EQ(d.Color(), 0x00FF00);
        d.cmdAceptar->click();
        const Resultado r = Lee(d);
        EXPECT_TRUE(r.colorFijo);
        EXPECT_EQ(r.color, 0x00FF00);
    }
    // Ticked by hand: the dialog at once; cancelled, the colour stays.
    {
        Entorno e;
        frmAGRef d;
        Abre(d, e.archivo);
        e.avisos->EsperaColor(0, false);
        d.chkColor->click();
        EXPECT_TRUE(e.avisos->Agotado());
        EXPECT_TRUE(d.chkColor->isChecked());
        EXPECT_TRUE(d.cmdColor->isEnabled());
        EXPECT_EQ(d.Color(), 0x112233);
        d.chkColor->click();
        EXPECT_FALSE(d.cmdColor->isEnabled());
    }
    // Without a current file: a beep instead of the dialog, the box stays ticked.
    {
        Entorno e;
        frmAGRef d;
        Abre(d, "");
        d.chkColor->click();
        EXPECT_EQ(e.avisos->pitidos, 1);
        EXPECT_TRUE(d.chkColor->isChecked());
        d.cmdColor->click();
        EXPECT_EQ(e.avisos->pitidos, 2);
        EXPECT_EQ(d.Color(), 0x112233);
    }
    // What the caller keeps: 0 is no colour, so black is kept as 65793.
    struct Caso {
        bool fijo;
        std::int32_t color, guardado;
    };
    const Caso casos[] = {{false, 0x112233, 0},
                          {true, 0, 65793},
                          {true, 0x112233, 0x112233},
                          {true, static_cast<std::int32_t>(0x80000001u), static_cast<std::int32_t>(0x80000002u)}};
    for (const Caso& c : casos) EXPECT_EQ(ColorAGRefGuardado(c.fijo, c.color), c.guardado) << c.color;
}

// As the main window drives it: made by its key with the owner, given the
// caption and the data, shown modally, read after it closed.
TEST(frmAGRef, PorElRegistroDeVentanas) {
    Entorno e;
    RegistraVentanasListas(nullptr);
    QWidget dueño;
    dueño.setWindowIcon(QIcon(QPixmap(4, 4)));
    std::unique_ptr<DialogoAGRef> d = Ventanas::Crea(Ventanas::frmAGRef, &dueño);
    ASSERT_TRUE(d);
    d->valCopyRight("Selvatro");
    d->PonerDatos(16777218, e.archivo, false, true, true, false, false, false, 0, false);
    QTimer::singleShot(0, [] {
        auto* w = dynamic_cast<frmAGRef*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->windowIcon().isNull());
        QTest::keyClick(w->cmdDesp, Qt::Key_Space);
    });
    d->Muestra();
    bool cancelado = true, visible = false, proximidad = false, escala = true, fijo = true, directa = true;
    std::int16_t accion = -1;
    std::int32_t color = -1;
    d->LeerDatos(cancelado, accion, visible, proximidad, escala, fijo, color, directa);
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(accion, 12);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(proximidad);
    EXPECT_FALSE(escala);
    EXPECT_FALSE(fijo);
    EXPECT_FALSE(directa);
    Ventanas::Quita(Ventanas::frmAGRef);
    Ventanas::Quita(Ventanas::frmReunion);
    Ventanas::Quita(Ventanas::frmArchivos);
}
