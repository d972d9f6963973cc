// Qt's own dialogs speak Spanish when Qt's translation is installed, and the
// program starts all the same when it is not.
#include "app/TraduccionQt.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/qt/AvisosQt.h"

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

namespace {
// Every text that the program's file dialog shows in its detail view: the
// labels, buttons, tool tips, the file types' list, the column titles, the
// type column of `nombres` inside its folder and the context menu's entries.
QStringList TextosDialogoArchivo(QFileDialog* dlg, const QString& carpeta, const QStringList& nombres) {
    QStringList r;
    dlg->setViewMode(QFileDialog::Detail);
    for (QWidget* w : dlg->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(dlg)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) r << l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) r << b->text();
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        r << w->toolTip();
    }
    for (QAction* a : dlg->findChildren<QAction*>()) r << a->text();
    auto* arbol = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* modelo = dlg->findChild<QFileSystemModel*>();
    if (!arbol || !modelo) return {QStringLiteral("(sin vista de detalle)")};
    for (int i = 0; i < arbol->header()->count(); ++i)
        r << arbol->model()->headerData(i, Qt::Horizontal).toString();
    // The model reads the folder in a thread of its own: its types arrive
    // with the folder's loading.
    QSignalSpy cargada(modelo, &QFileSystemModel::directoryLoaded);
    for (const QString& n : nombres) {
        const QModelIndex i = modelo->index(carpeta + QLatin1Char('/') + n);
        for (int vuelta = 0; vuelta < 20 && modelo->type(i).isEmpty(); ++vuelta) cargada.wait(250);
        r << modelo->type(i);
    }
    return r;
}

// The English words of a text: those of Qt's own dialogs and of the type
// names that the file-type database gives.
QStringList PalabrasInglesas(const QStringList& textos) {
    static const std::set<QString> ingles = {
        "folder", "file", "files", "name", "size", "type", "date", "modified", "look", "in", "open", "save",
        "cancel", "back", "forward", "parent", "directory", "create", "new", "list", "view", "detail", "rename",
        "delete", "show", "hidden", "drive", "computer", "unknown", "document", "plain", "text", "binary", "data",
        "choose", "all", "sidebar", "places", "recent", "go", "the", "of", "to", "mode", "change", "shortcut"};
    QStringList r;
    for (const QString& t : textos)
        for (const QString& p : t.toLower().split(QRegularExpression(QStringLiteral("[^\\p{L}]+")), Qt::SkipEmptyParts))
            if (ingles.count(p)) r << t;
    r.removeDuplicates();
    return r;
}
}  // namespace

// Under Qt's Spanish translation every word of the program's file dialog is
// Spanish, the kinds of its entries included: Qt's translation names no
// folder, and the file-type database names files in the system's language.
TEST(TraduccionQt, DialogoDeArchivosDelProgramaEnEspanol) {
    if (!QFileInfo(CarpetaTraduccionesQt() + QStringLiteral("/qtbase_es.qm")).isFile())
        GTEST_SKIP() << "Qt's Spanish translation is not installed (qt6-translations-l10n)";
    QTranslator t;
    ASSERT_TRUE(InstalaTraduccionQt(t));
    CarpetaPrueba c;
    std::filesystem::create_directories(c / "sub");
    std::ofstream(c / "plano.slv") << "x";
    std::ofstream(c / "notas.txt") << "texto";
    std::ofstream(c / "LEAME") << "texto";
    const QString carpeta = QString::fromStdString(c.Ruta());
    const QStringList nombres = {"sub", "plano.slv", "notas.txt", "LEAME"};
    AvisosQt a;
    for (const bool guardar : {false, true}) {
        QStringList textos;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            textos = TextosDialogoArchivo(dlg, carpeta, nombres);
            dlg->reject();
        });
        DialogoArchivo d;
        d.titulo = "Abrir Archivo Gráfico";
        d.filtro = "Archivos Gráficos (*.slv)|*.slv|Todos los archivos (*.*)|*.*";
        d.carpetaInicial = c.Ruta();
        EXPECT_EQ(guardar ? a.GuardarArchivo(d) : a.AbrirArchivo(d), "");
        ASSERT_FALSE(textos.isEmpty());
        EXPECT_TRUE(PalabrasInglesas(textos).isEmpty()) << PalabrasInglesas(textos).join(" | ").toStdString();
        // The type column: the folder and each file by its extension.
        for (const char* tipo : {"Carpeta", "Archivo SLV", "Archivo TXT", "Archivo"})
            EXPECT_TRUE(textos.contains(QString::fromUtf8(tipo))) << tipo << ": " << textos.join(" | ").toStdString();
    }
}
