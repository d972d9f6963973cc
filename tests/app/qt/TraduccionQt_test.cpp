// Qt's own dialogs speak Spanish when Qt's translation is installed, and the
// program starts all the same when it is not.
#include "app/TraduccionQt.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTranslator>
#include <QTreeView>

#include "tests/support/Pruebas.h"

namespace {

// The column titles of Qt's file dialog, in its detail view.
QStringList Columnas() {
    QFileDialog d(nullptr, QStringLiteral("Abrir"), QString::fromStdString(DatosPrueba("documento")));
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setViewMode(QFileDialog::Detail);
    QStringList r;
    if (auto* arbol = d.findChild<QTreeView*>(QStringLiteral("treeView")))
        for (int i = 0; i < arbol->header()->count(); ++i)
            r << arbol->model()->headerData(i, Qt::Horizontal).toString();
    return r;
}

// The texts of the colour dialog's buttons.
QStringList BotonesColor() {
    QColorDialog d;
    d.setOption(QColorDialog::DontUseNativeDialog, true);
    QStringList r;
    if (auto* caja = d.findChild<QDialogButtonBox*>())
        for (QAbstractButton* b : caja->buttons()) r << b->text();
    return r;
}

}  // namespace

TEST(TraduccionQt, SinTraduccionSigueEnIngles) {
    CarpetaPrueba vacia;
    QTranslator t;
    EXPECT_FALSE(InstalaTraduccionQt(t, QString::fromStdString(vacia.Ruta())));
    EXPECT_TRUE(Columnas().contains(QStringLiteral("Name")));
}

TEST(TraduccionQt, DialogosDeQtEnEspanol) {
    if (!QFileInfo(CarpetaTraduccionesQt() + QStringLiteral("/qtbase_es.qm")).isFile())
        GTEST_SKIP() << "Qt's Spanish translation is not installed (qt6-translations-l10n)";
    const QStringList antes = BotonesColor();
    {
        QTranslator t;
        ASSERT_TRUE(InstalaTraduccionQt(t));
        const QStringList columnas = Columnas();
        EXPECT_TRUE(columnas.contains(QStringLiteral("Nombre"))) << columnas.join(',').toStdString();
        EXPECT_TRUE(columnas.contains(QStringLiteral("Tamaño"))) << columnas.join(',').toStdString();
        const QStringList botones = BotonesColor();
        EXPECT_TRUE(botones.contains(QStringLiteral("&Aceptar")) || botones.contains(QStringLiteral("Aceptar")))
            << botones.join(',').toStdString();
        EXPECT_TRUE(botones.contains(QStringLiteral("&Cancelar")) || botones.contains(QStringLiteral("Cancelar")))
            << botones.join(',').toStdString();
    }
    // The translator goes with its object.
    EXPECT_EQ(BotonesColor(), antes);
}
