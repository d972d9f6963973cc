// The menu captioned with the family name: the element search and its next
// match, the element information, the general and detailed information of
// the file and the distance and area measuring.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "core/base/defGeneral_codigos.h"
#include "graphic/ventanas/frmVondBuscar.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

void Y() { sistema().ProcesaEventos(); }

}  // namespace
void frmVondMain::fBuscar_Buscar(const std::string& Valor, std::int16_t Lugar) {
    UltimoValorBuscar = Valor;
    UltimoLugarBuscar = Lugar;
    if (fGraf) {
        Paso([&] { fGraf->Motor().valNoDibujar(false); });
        Paso([&] { fGraf->Motor().Buscar(Valor, Lugar); });
    }
}

void frmVondMain::fBuscar_Final(bool SeAcepto) {
    fBuscar = nullptr;
    Entrada("mnuInfoBuscar")->setEnabled(true);
    if (fGraf) Paso([&] { fGraf->Motor().valNoDibujar(false); });
    if (!SeAcepto) {
        EBarMensajeDefecto();
        if (fGraf) Paso([&] { fGraf->Motor().Cancela(); });
    }
}
