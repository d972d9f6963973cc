// The graphic window's keys work as soon as a file is open: keys go to
// whatever widget has the focus, as on a desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "graphic/ventanas/frmZorvi.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"

namespace {
// Whether "+" pressed where the focus is zooms the graphic window in.
bool MasAmplia(frmVondMain& w) {
    QApplication::processEvents();
    QWidget* foco = QApplication::focusWidget();
    if (!foco || !w.Hijas().fGraf) return false;
    const double antes = w.Hijas().fGraf->Motor().FactorZoom;
    QTest::keyClick(foco, Qt::Key_Plus);
    QApplication::processEvents();
    return w.Hijas().fGraf->Motor().FactorZoom == 2 * antes;
}
}  // namespace

TEST(FocoPrincipal, LasTeclasLleganALaVentanaGraficaAlAbrir) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    w->show();
    QApplication::setActiveWindow(w.get());
    const std::string ruta = e.dir / "plano.slv";
    std::filesystem::copy_file(DatosPrueba("documento/nuevo.slv"), ruta);
    w->AbrirArchivoGrafico(ruta, false);
    ASSERT_TRUE(w->Hijas().fGraf);
    EXPECT_TRUE(MasAmplia(*w)) << "tras abrir el archivo";
}
