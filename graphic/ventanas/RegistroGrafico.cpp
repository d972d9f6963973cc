#include "graphic/ventanas/RegistroGrafico.h"

#include <QApplication>

#include "core/base/RegistroVentanas.h"
#include "graphic/DialogoPuntosMover.h"
#include "graphic/ventanas/frmVondPtsMover.h"

void RegistraVentanasGraficas() {
    Ventanas::Registra(Ventanas::frmVondPtsMover,
                       [] { return std::make_unique<frmVondPtsMover>(QApplication::activeWindow()); });
}
