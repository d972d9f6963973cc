#pragma once
// What the plot dialog's window tests share: prompts, a system whose TAB
// moves the focus with the stroke font in its program folder, a recording
// printer and its pen; a document holding a 100 m square; the dialog shown on
// it; typing into a box as the operator does.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "core/plumas/clPlot.h"
#include "plot/ventanas/frmDatPlot.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/SistemaVentanas.h"

namespace dialogo_trazado {

// Prompts, a system whose TAB moves the focus, the program folder with the
// stroke font, printer fonts and a recording printer of 200 by 287 mm.
struct Entorno {
    GuionAvisos guion;
    SistemaPruebaVentanas sistema;
    Sistema* anterior = &::sistema();
    CarpetaPrueba carpeta;
    FuentesDePrueba fuentes;
    ImpresoraGrabadora imp;
    clPlot plot{&imp};
    Entorno() {
        sistema.carpetaConfiguracion = carpeta.Ruta();
        sistema.carpetaPrograma = QUIMBREL_BIN;
        InstalaSistema(&sistema);
    }
    ~Entorno() { InstalaSistema(anterior); }
};

// A document whose drawing is a 100 m square from (1000, 2000), reference
// scale 500 (made before the test's system is installed).
struct Cuadrado {
    DocumentoPrueba d;
    Cuadrado() {
        d.Codigo("LINDE", 201, EnPantalla | EnImpresora);
        d.Linea("LINDE", 201, {{1000, 2000}, {1100, 2000}, {1100, 2100}, {1000, 2100}, {1000, 2000}});
        d->FijaEscalaRef(500);
    }
};

inline void Muestra(frmDatPlot& d) {
    d.Form_Load();
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
}

// The dialog shown on the square with the recording printer's pen.
struct Abierto {
    Cuadrado c;
    Entorno e;
    frmDatPlot d;
    Abierto() {
        d.valDatActual(&*c.d);
        d.valclP(&e.plot);
        Muestra(d);
    }
};

// Types into a box as the operator does and presses Enter.
inline void Escribe(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    caja->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(caja, Qt::Key_Delete);
    else
        QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
}

inline std::string T(const QLabel* l) { return l->text().toStdString(); }
inline std::string T(const QLineEdit* l) { return l->text().toStdString(); }

}  // namespace dialogo_trazado
