#include "streets/ventanas/frmElin.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "comunes/Selectores.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/RegistroVentanas.h"
#include "streets/ArchivoELN.h"
#include "streets/ventanas/RegistroElin.h"
#include "tests/streets/ElnPython.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SistemaVentanas.h"

namespace {

RegElin Entrada(std::int32_t n, const char* siglas, const char* via, const char* codigo) {
    RegElin r;
    r.Numero = n;
    r.Siglas = siglas;
    r.NombreVia = via;
    r.CodigoEje = codigo;
    return r;
}

void GuardaLista(const std::string& ruta, const std::vector<RegElin>& regs) {
    TablaElin t;
    for (const RegElin& r : regs) t.Registros[static_cast<std::size_t>(t.AñadeRegistro())] = r;
    ASSERT_TRUE(EscribeELN(ruta, t));
}

// Shows the window and gives the list its first focus: Inicio runs.
void Abre(frmElin& v) {
    v.show();
    v.activateWindow();
    QApplication::setActiveWindow(&v);
    v.ListView->setFocus();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Teclea(QWidget* w, const QString& texto) {
    w->setFocus();
    static_cast<QLineEdit*>(w)->setText(texto);
}

class FrmElin : public ::testing::Test {
protected:
    TabDeEscritorio tab;
    CarpetaPrueba c;
    GuionAvisos g;
};

}  // namespace

TEST_F(FrmElin, UnaListaNuevaSeCreaSeLlenaYSeGuardaAlCerrar) {
    const std::string ruta = c / "calles.eln";
    g->EsperaGuardar(ruta).EsperaMensaje("no existe.\n¿Desea crearlo?", vbYes);
    frmElin v;
    v.valSoloConsulta(false);
    int finales = 0;
    v.Final = [&] { ++finales; };
    Abre(v);
    EXPECT_EQ(v.windowTitle(), "Quimbrel - Entidades Lineales");
    EXPECT_EQ(v.lblNumero->text(), "Número de Ent. Lineales: 0");
    EXPECT_EQ(std::filesystem::file_size(ruta), 6176u);

    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    ASSERT_TRUE(v.EnEdicion());
    EXPECT_EQ(v.cmdAñadir->text(), "&Cancelar");
    EXPECT_EQ(v.cmdModificar->text(), "Acep&tar");
    EXPECT_EQ(v.Frame2->title(), "Añadir");
    EXPECT_EQ(v.cboSiglas->currentText(), "CL   Calle");
    EXPECT_FALSE(v.cmdOk->isEnabled());
    // Closing while editing only beeps.
    v.close();
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(g->pitidos, 1);

    Teclea(v.txtElin, "12");
    Teclea(v.txtVia, "Plaza de España");
    Teclea(v.txtCodigo, "EJE");
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    ASSERT_FALSE(v.EnEdicion());
    ASSERT_EQ(v.ListView->topLevelItemCount(), 1);
    EXPECT_EQ(v.ListView->topLevelItem(0)->text(1), "CL");
    EXPECT_EQ(v.ListView->topLevelItem(0)->text(2), "Plaza de España");
    EXPECT_EQ(v.lblNumero->text(), "Número de Ent. Lineales: 1");

    QTest::mouseClick(v.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(finales, 1);
    EXPECT_EQ(v.valArchivoELN(), ruta);
    CompruebaEln(ruta);
    TablaElin t;
    LeeELN(ruta, t);
    EXPECT_EQ(t.Registros[0], Entrada(12, "CL", "Plaza de España", "EJE"));
}

TEST_F(FrmElin, AceptarCompruebaLosCamposYLosDuplicados) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(5, "CL", "Real", "EJE"), Entrada(-1, "PZ", "Vieja", "EJE"), Entrada(9, "AV", "Nueva", "EJE")});
    struct Caso {
        const char *numero, *via, *codigo, *mensaje;
        bool guardada;
    } casos[] = {
        {"", "Alta", "EJE", "Valor de entidad lineal no válido. (1-999999999).", false},
        {"7", "", "EJE", "Debe dar valor al campo: Nombre de Vía.", false},
        {"7", "Alta", "", "Debe dar valor al campo: Código del Eje.", false},
        {"9", "Alta", "EJE", "La Entidad Lineal 9 ya existe.\nDebe cambiar de número.", false},
        {"-1", "Alta", "EJE", "Valor de entidad lineal no válido. (1-999999999).", false},
        {"7", "Alta", "EJE", nullptr, true},
    };
    g->EsperaGuardar(ruta);
    frmElin v;
    v.valSoloConsulta(false);
    Abre(v);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.numero);
        if (!v.EnEdicion()) QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
        Teclea(v.txtElin, caso.numero);
        Teclea(v.txtVia, caso.via);
        Teclea(v.txtCodigo, caso.codigo);
        if (caso.mensaje) g->EsperaMensaje(caso.mensaje);
        QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
        EXPECT_EQ(v.EnEdicion(), !caso.guardada);
    }
    EXPECT_EQ(v.Lista.Tabla.UltimoElin, 3);
    EXPECT_EQ(v.txtElin->text(), "7");
    EXPECT_EQ(v.lblNumero->text(), "Número de Ent. Lineales: 3");
    v.close();
    CompruebaEln(ruta);
}

TEST_F(FrmElin, ElCodigoDelEjeSePreguntaSoloConDocumento) {
    DocumentoPrueba d;
    d.Codigo("EJE3D", 203).Codigo("LINDE", 201);
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(5, "CL", "Real", "EJE3D")});
    g->EsperaGuardar(ruta);
    frmElin v;
    v.valSoloConsulta(false);
    v.valDat(&*d);
    Abre(v);
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    Teclea(v.txtElin, "6");
    Teclea(v.txtVia, "Alta");
    Teclea(v.txtCodigo, "linde");
    g->EsperaMensaje("Código del Eje (linde) no es válido para", vbNo);
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    EXPECT_TRUE(v.EnEdicion());
    EXPECT_EQ(QApplication::focusWidget(), v.txtCodigo);
    Teclea(v.txtCodigo, "eje3d");
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    EXPECT_FALSE(v.EnEdicion());
    v.close();
}

TEST_F(FrmElin, BuscarPorNumeroYPorTextoConSusMensajes) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(12, "PZ", "Plaza Mayor", "E"), Entrada(-1, "CL", "Calle Mayor", "E"),
                       Entrada(3, "CL", "Mayor de Abajo", "E")});
    g->EsperaGuardar(ruta);
    frmElin v;
    v.valSoloConsulta(false);
    Abre(v);
    Teclea(v.txtBuscar, "mayor");
    emit v.txtBuscar->textEdited("mayor");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.txtElin->text(), "12");
    EXPECT_EQ(v.cmdBuscar->text(), "Siguien&te");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.txtElin->text(), "3");
    g->EsperaMensaje("No hay más Ent. Lineales con el texto mayor");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.cmdBuscar->text(), "&Buscar");
    Teclea(v.txtBuscar, "nada");
    emit v.txtBuscar->textEdited("nada");
    g->EsperaMensaje("No se encontró ninguna Ent. Lineal con el texto nada");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    v.close();
}

TEST_F(FrmElin, BorrarLaUnicaVivaDejaLaListaVaciaYElFocoEnAñadir) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(4, "XQ", "Única", "E")});
    g->EsperaGuardar(ruta);
    frmElin v;
    v.valSoloConsulta(false);
    Abre(v);
    // A street type outside the table shows in the free box.
    EXPECT_EQ(v.cboSiglas->currentData().toInt(), -1);
    EXPECT_EQ(v.txtSiglas->text(), "XQ");
    g->EsperaMensaje("Se dispone a borrar el registro:\n4", vbOK);
    QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);
    EXPECT_EQ(v.lblNumero->text(), "Número de Ent. Lineales: 0");
    EXPECT_EQ(v.txtElin->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), v.cmdAñadir);
    v.close();
    TablaElin t;
    LeeELN(ruta, t);
    EXPECT_EQ(t.Registros[0].Numero, -1);
    EXPECT_EQ(t.Registros[0].NombreVia, "Única");
}

TEST_F(FrmElin, UnFalloDeInicioCierraLaVentana) {
    const std::string ruta = c / "mala.eln";
    { std::ofstream(ruta) << "no es una lista"; }
    g->EsperaGuardar(ruta).EsperaMensaje(ruta + " No es de Entidades Lineales (frmElin.Inicio)");
    frmElin v;
    v.valSoloConsulta(false);
    bool final = false;
    v.Final = [&] { final = true; };
    Abre(v);
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(final);
    EXPECT_EQ(v.valArchivoELN(), "");
}

TEST_F(FrmElin, ElSelectorAbreSinDialogoYEntregaLaPrimeraVivaConInsert) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(-1, "CL", "Borrada", "E"), Entrada(1000000001, "AO", "Arco Viejo", "E"),
                       Entrada(8, "CL", "Real", "E")});
    frmElin v(frmElin::Modo::Selector);
    v.valSoloConsulta(false);
    v.valArchivoELN(ruta);
    Abre(v);
    EXPECT_EQ(v.cmdOk->text(), "Aceptar  [In&sert]");
    EXPECT_FALSE(v.Frame4->isVisible());
    // "AO" is not in the picker's table: the free entry shows it.
    EXPECT_EQ(v.cboSiglas->currentData().toInt(), -1);
    EXPECT_EQ(v.txtSiglas->text(), "AO");
    EXPECT_EQ(v.cboSiglas->count(), 1 + 84);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    EXPECT_FALSE(v.isVisible());
    RegElin r;
    EXPECT_TRUE(v.ElinSeleccionada(r));
    EXPECT_EQ(r.Numero, 1000000001);
    EXPECT_EQ(r.Siglas, "AO");
    std::vector<RegElin> l;
    EXPECT_EQ(v.ListaElin(l), 2);
    EXPECT_EQ(l.size(), 4u);
}

TEST_F(FrmElin, ElSelectorCanceladoNoEntregaNada) {
    g->EsperaGuardar("");
    frmElin v(frmElin::Modo::Selector);
    v.valSoloConsulta(false);
    Abre(v);
    EXPECT_FALSE(v.isVisible());
    RegElin r;
    EXPECT_FALSE(v.ElinSeleccionada(r));
    std::vector<RegElin> l;
    EXPECT_EQ(v.ListaElin(l), 0);
    EXPECT_EQ(l.size(), 2u);
    EXPECT_EQ(v.valArchivoELN(), "");
}

TEST_F(FrmElin, EnSoloConsultaNadaSeEscribe) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(5, "CL", "Real", "E")});
    g->EsperaAbrir(ruta).EsperaMensaje("Modo SOLO CONSULTA: Los cambios NO serán guardados.");
    frmElin v;
    Abre(v);
    g->EsperaMensaje("Se dispone a borrar", vbOK);
    QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);
    v.close();
    TablaElin t;
    LeeELN(ruta, t);
    EXPECT_EQ(t.Registros[0].Numero, 5);
}

TEST_F(FrmElin, RegistradasEnElRegistroDeVentanas) {
    RegistraVentanasElin();
    std::unique_ptr<VentanaHerramienta> h = Ventanas::Crea(Ventanas::frmElin, nullptr);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->Ventana()->objectName(), "frmElin");
    EXPECT_TRUE(Ventanas::Registrada(Ventanas::frmElinAtr));
    Ventanas::Quita(Ventanas::frmElin);
    Ventanas::Quita(Ventanas::frmElinAtr);
}

TEST_F(FrmElin, ModificarSinCambiarElNumeroYOrdenarPorColumnas) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(20, "CL", "Bravo", "E"), Entrada(3, "AV", "Alfa", "E"), Entrada(100, "PZ", "Zulú", "E")});
    g->EsperaGuardar(ruta);
    frmElin v;
    v.valSoloConsulta(false);
    Abre(v);
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    ASSERT_TRUE(v.EnEdicion());
    EXPECT_EQ(v.Frame2->title(), "Modificar");
    EXPECT_EQ(v.txtElin->text(), "20");
    // Enter moves on like Tab and types nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.cboSiglas);
    EXPECT_EQ(v.txtElin->text(), "20");
    Teclea(v.txtVia, "Bravo Nuevo");
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    EXPECT_FALSE(v.EnEdicion());
    EXPECT_EQ(v.Lista.Tabla.Registros[0].NombreVia, "Bravo Nuevo");
    EXPECT_EQ(v.Lista.Tabla.UltimoElin, 2);
    // A header click sorts its column as text; the next one reverses it.
    auto columna = [&](int c) {
        std::vector<std::string> t;
        for (int i = 0; i < v.ListView->topLevelItemCount(); ++i) t.push_back(v.ListView->topLevelItem(i)->text(c).toStdString());
        return t;
    };
    v.ListView->header()->sectionClicked(0);
    EXPECT_EQ(columna(0), (std::vector<std::string>{"100", "20", "3"}));
    v.ListView->header()->sectionClicked(2);
    EXPECT_EQ(columna(2), (std::vector<std::string>{"Zulú", "Bravo Nuevo", "Alfa"}));
    v.close();
}

TEST_F(FrmElin, InsertEnEdicionPitaYNoCierraElSelector) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(8, "CL", "Real", "E")});
    frmElin v(frmElin::Modo::Selector);
    v.valSoloConsulta(false);
    v.valArchivoELN(ruta);
    Abre(v);
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    ASSERT_TRUE(v.EnEdicion());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(g->pitidos, 1);
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    EXPECT_FALSE(v.isVisible());
    RegElin r;
    EXPECT_TRUE(v.ElinSeleccionada(r));
    EXPECT_EQ(r.Numero, 8);
}
