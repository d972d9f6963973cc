// The settings of the graphic surface report, driven as a user does.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>

#include "analysis/ventanas/frmVondSpfInfo.h"
#include "tests/support/TintaRotulo.h"

namespace {

// The four values that Final hands back, gathered so that each case compares them at once through
// the defaulted equality.
struct Valores {
    std::int16_t Nivel = 0, TaMarca = 0;
    bool Pseudo = false, OCarto = false;
    bool operator==(const Valores&) const = default;
};

// Final fills its four out parameters; this wraps them in one Valores so a test can compare it
// with an expected set.
Valores Final(const frmVondSpfInfo& f) {
    Valores v;
    f.Final(v.Nivel, v.TaMarca, v.Pseudo, v.OCarto);
    return v;
}

// The combo box's item texts, read in list order from index 0 to count() - 1.
std::vector<std::string> Filas(const frmVondSpfInfo& f) {
    std::vector<std::string> v;
    for (int i = 0; i < f.cboNivel->count(); ++i) v.push_back(f.cboNivel->itemText(i).toStdString());
    return v;
}

TEST(frmVondSpfInfo, ValoresRecibidos) {
    struct Caso {
        const char* Nombre;
        std::int16_t Nivel, TaMarca;
        std::vector<std::int16_t> Niveles;
        std::vector<std::string> Filas;
        int Elegida;
        Valores Fin;
    };
    // Traced cases: level -5 with no levels leaves only the all-levels row, selects it (index 0)
    // and reads back -1. Size 3 leaves optMarcaX ticked and reads back 4. Level 7, which the list
    // lacks, selects nothing (index -1) and is kept as 7.
    for (const auto& c : std::vector<Caso>{
             {"nivel negativo sin niveles", -5, 1, {}, {"(Todos los Niveles)"}, 0, {-1, 1, true, false}},
             {"tamaño 3 es muy grande", 1000, 3, {0, 1000, 9000},
              {"(Todos los Niveles)", "Nivel 0", "Nivel 1000", "Nivel 9000"}, 2, {1000, 4, true, false}},
             {"nivel que no está en la lista", 7, 2, {0, 1000}, {"(Todos los Niveles)", "Nivel 0", "Nivel 1000"}, -1,
              {7, 2, true, false}}}) {
        SCOPED_TRACE(c.Nombre);
        frmVondSpfInfo f;
        f.valCopyRight("Quimbrel - Digitalización y mantenimiento cartográfico");
        f.Inicio(c.Nivel, c.TaMarca, true, false, std::int32_t(c.Niveles.size()), c.Niveles);
        f.open();
        EXPECT_EQ(Filas(f), c.Filas);
        EXPECT_EQ(f.cboNivel->currentIndex(), c.Elegida);
        // optMarcaX is expected ticked exactly when the size given is neither 1 nor 2.
        EXPECT_EQ(f.optMarcaX->isChecked(), c.TaMarca != 1 && c.TaMarca != 2);
        EXPECT_TRUE(f.chkPseudo->isChecked());
        EXPECT_FALSE(f.chkOCarto->isChecked());
        QTest::mouseClick(f.cmdAceptar, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(Final(f), c.Fin);
    }
}

// Run once closing with the accept button and once with close(); both ways must hand back the
// edited values.
TEST(frmVondSpfInfo, LosCambiosValenAlCerrarDeCualquierModo) {
    for (const bool conAceptar : {true, false}) {
        frmVondSpfInfo f;
        f.Inicio(7, 1, false, false, 2, {0, 1000});
        f.open();
        QTest::mouseClick(f.optMarcaG, Qt::LeftButton);
        QTest::mouseClick(f.chkPseudo, Qt::LeftButton);
        QTest::mouseClick(f.chkOCarto, Qt::LeftButton);
        // Index 2 is "Nivel 1000", because row 0 is the all-levels row and row 1 is "Nivel 0"; so
        // the expected level is 1000, and the optMarcaG click gives size 2.
        f.cboNivel->setCurrentIndex(2);
        if (conAceptar)
            QTest::mouseClick(f.cmdAceptar, Qt::LeftButton);
        else
            f.close();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(Final(f), (Valores{1000, 2, true, true})) << conAceptar;
    }
}

// The box of "Ocultar cartografía." is too narrow for it on one line: the
// whole caption shows on two, and a click on the second ticks the box.
TEST(frmVondSpfInfo, RotuloDeOcultarCartografia) {
    frmVondSpfInfo f;
    f.Inicio(-1, 1, false, false, 0, {});
    f.open();
    EXPECT_EQ(f.chkOCarto->text().toStdString(), "Ocultar cartografía.");
    EXPECT_TRUE(RotuloEntero(*f.chkOCarto));
    const QRect tinta = MideTintaRotulo(*f.chkOCarto).caja;
    // Ink taller than one and a half line spacings means the caption wraps onto at least a second
    // line.
    EXPECT_GT(tinta.height(), f.chkOCarto->fontMetrics().lineSpacing() * 3 / 2);
    // Two pixels in from the ink's left and on its bottom row, the point lies on the caption's
    // second line.
    QTest::mouseClick(f.chkOCarto, Qt::LeftButton, {}, QPoint(tinta.left() + 2, tinta.bottom()));
    EXPECT_TRUE(f.chkOCarto->isChecked());
}

TEST(frmVondSpfInfo, TituloYListaLimitada) {
    frmVondSpfInfo f;
    f.valCopyRight("Quimbrel - Digitalización y mantenimiento cartográfico");
    std::vector<std::int16_t> muchos(10005, 5);
    // 10005 levels give 10001 rows: the all-levels row plus 10000 levels, so the list stops at
    // that many.
    f.Inicio(-1, 1, false, false, 10005, muchos);
    EXPECT_EQ(f.cboNivel->count(), 10001);
    EXPECT_EQ(f.windowTitle().toStdString(), "Quimbrel - Parámetros Informe Gráfico Superficies");
    EXPECT_EQ(f.lblCopyRight->text().toStdString(), "Quimbrel");
    // Only when QUIMBREL_CAPTURA names a path, the dialog is filled again, shown and saved there
    // as an image.
    if (const char* ruta = std::getenv("QUIMBREL_CAPTURA")) {
        f.Inicio(20, 2, true, false, 3, {5, 20, 9000});
        f.show();
        f.grab().save(ruta);
    }
}

}  // namespace
