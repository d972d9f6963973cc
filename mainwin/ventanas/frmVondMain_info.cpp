// The search dialog's events: each search it asks for and its end.
#include "graphic/ventanas/frmVondBuscar.h"
#include "mainwin/ventanas/frmVondMain.h"

// Records the search, then lets the graphic window draw again before it searches.
void frmVondMain::fBuscar_Buscar(const std::string& Valor, std::int16_t Lugar) {
    UltimoValorBuscar = Valor;
    UltimoLugarBuscar = Lugar;
    if (fGraf) {
        Paso([&] { fGraf->Motor().valNoDibujar(false); });
        Paso([&] { fGraf->Motor().Buscar(Valor, Lugar); });
    }
}

// Clears the dialog pointer and re-enables its menu entry; a rejected search also restores the
// status bar and cancels in the graphic window.
void frmVondMain::fBuscar_Final(bool SeAcepto) {
    fBuscar = nullptr;
    Entrada("mnuInfoBuscar")->setEnabled(true);
    if (fGraf) Paso([&] { fGraf->Motor().valNoDibujar(false); });
    if (!SeAcepto) {
        EBarMensajeDefecto();
        if (fGraf) Paso([&] { fGraf->Motor().Cancela(); });
    }
}
