#pragma once
// Helpers of the graphic window's widget tests: the window system double
// installed for a test, a window shown on a document as the main window
// starts it, and world points turned into picture pixels.
#include <QApplication>
#include <QStyle>
#include <cmath>

#include "graphic/ventanas/frmZorvi.h"
#include "tests/graphic/zorvi_prueba.h"
#include "tests/support/SistemaVentanas.h"

namespace zorvi_prueba {

// The system double whose TAB moves the focus, with the stroke font of the
// program folder, installed for the test.
struct SistemaInstalado {
    SistemaPruebaVentanas s;
    Sistema* anterior = &sistema();
    SistemaInstalado() {
        s.carpetaPrograma = QUIMBREL_BIN;
        InstalaSistema(&s);
    }
    ~SistemaInstalado() { InstalaSistema(anterior); }
};

// Shows the window with a 400 × 300 picture on a black background and
// starts it on the document, its events going to 'oyente'.
inline void MuestraVentana(frmZorvi& f, Oyente& oyente, Documento& doc) {
    MotorZorvi& v = f.Motor();
    v.FijaOyente(&oyente);
    v.valColorFondo(0x000000);
    v.valPermanecer(true);
    f.resize(400 + f.style()->pixelMetric(QStyle::PM_ScrollBarExtent),
             300 + 2 * f.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    f.show();
    QApplication::setActiveWindow(&f);
    v.Inicio(&doc.dat, &doc.gm, nullptr, doc.carpeta.Ruta() + "/");
}

// The picture pixel of a world point.
inline QPoint EnPantalla(MotorZorvi& v, double x, double y) {
    v.Graf.CoordPicBox(x, y);
    return {int(std::lround(x)), int(std::lround(y))};
}

}  // namespace zorvi_prueba
