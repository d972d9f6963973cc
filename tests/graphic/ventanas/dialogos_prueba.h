#pragma once
// Helpers of the tests of the graphic window's dialogs: the scripted prompts
// and a system whose TAB moves the focus, with the per-user and program
// folders in a private folder; typing into a box as the operator does.
#include <QLineEdit>
#include <QTest>

#include "tests/support/AvisosGuion.h"
#include "tests/support/SistemaVentanas.h"

namespace dialogos_prueba {

struct Entorno {
    GuionAvisos guion;
    SistemaPruebaVentanas sistema;
    Sistema* anterior = &::sistema();
    CarpetaPrueba configuracion;
    Entorno() {
        sistema.carpetaConfiguracion = configuracion.Ruta();
        sistema.carpetaPrograma = configuracion.Ruta();
        InstalaSistema(&sistema);
    }
    ~Entorno() { InstalaSistema(anterior); }
};

// Types a text into a box (replacing what it holds) and presses Enter.
inline void Escribe(QLineEdit* caja, const char* texto) {
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
}

}  // namespace dialogos_prueba
