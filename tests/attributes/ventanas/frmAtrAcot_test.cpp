/*
 * A single test for the dimension dialog, opened with no document on an element prepared directly.
 * It checks the initial slider, focus and disabled boxes, then that choosing mode 3 disables the
 * distance box and that the accepted state returns the chosen mode, offset and text width.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "attributes/ventanas/frmAtrAcot.h"
#include "core/documento/cldGElto.h"
#include "tests/attributes/ElementoDeCodigo.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/attributes/ventanas/PruebaDialogos.h"
#include "tests/support/AvisosGuion.h"

TEST(frmAtrAcot, DeslizadorYModos) {
    GuionAvisos avisos;
    cldGElto e;
    PreparaElto(e, "ACO", 311);
    EstadoVentana estado;
    estado.DesplazamientoAcotacion = 150;
    estado.ModoAcotacion = 2;
    estado.AltoTexto = 10;
    frmAtrAcot d;
    // No document is passed; PreparaElto already set the code, type and description that the
    // dialog reads.
    d.Iniciar("Selvatro", &e, nullptr, estado, 0, "");
    ASSERT_TRUE(d.Abre());
    EXPECT_TRUE(d.windowTitle().endsWith(QString::fromUtf8("  [Acotación]")));
    // An offset of 150 is expected to show on the slider as 100 and to come back as 100.
    EXPECT_EQ(Control<QSlider>(d, "SliderPosicion")->value(), 100);
    EXPECT_EQ(Foco(), Control(d, "txtDistancia"));
    EXPECT_FALSE(Control(d, "txtRotulo")->isEnabled());
    Marca(d, "optModo3");
    EXPECT_FALSE(Control(d, "txtDistancia")->isEnabled());
    QTest::mouseClick(Control<QPushButton>(d, "cmdAceptar"), Qt::LeftButton);
    ASSERT_FALSE(d.isVisible());
    bool aceptado = false, cambiado = false;
    d.Resultado(estado, aceptado, cambiado);
    EXPECT_TRUE(aceptado);
    EXPECT_EQ(estado.ModoAcotacion, 3);
    EXPECT_EQ(estado.DesplazamientoAcotacion, 100);
    // A text width of 8 is expected from the text height of 10 set in the state.
    EXPECT_EQ(estado.AnchoTexto, 8);
}
