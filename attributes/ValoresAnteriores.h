#pragma once
// The main window's attribute memory: the values that the attribute dialogs
// propose next, written back after each dialog.
#include <cstdint>
#include <string>

struct ValoresAnteriores {
    std::int16_t Poligono = 0, ZonaCon = 0, EntMenor = 0, Cuadricula = 0;
    std::int32_t Parcela = 0, Manzana = 0;
    std::string Plano;
    std::string CaractIni = "00";
    std::string RefCatUrbana = "0000000000000N";
    std::string RefCatRustica = "00000A00000000";
    std::string RefCat = "00000000000000";
};

// The defaults after a re-initialisation: the last reference follows the MUC
// style (22 urban, 33 rural, any other the free one).
inline ValoresAnteriores ValoresAnterioresDefecto(std::int16_t estiloMUC) {
    ValoresAnteriores v;
    if (estiloMUC == 22) v.RefCat = v.RefCatUrbana;
    else if (estiloMUC == 33) v.RefCat = v.RefCatRustica;
    return v;
}
