#pragma once
// The cadastral reference of a picked point: sheet and block (urban) or
// grid square (disseminated) from its UTM coordinates, the lines reported,
// the reference remembered, and the attributes the current centroid code
// takes from it.
#include <cstdint>
#include <string>

class cldGElto;

struct ResultadoRefCat {
    std::string Numero, Plano;  // as CuadriculaUTM gives them
    std::string Linea;          // "Manzana 03422    Plano VK4704C"
    std::string UltimaRefCat;   // the 14-character reference remembered
    std::string Informe;        // mode, scale and zone, the point, the line
};

// False (nothing filled) outside the squares and zones known.
bool CalculaRefCat(double X, double Y, std::int32_t escala, std::int16_t huso, bool diseminado, ResultadoRefCat& r);

// What the main window is told after the current code took the result.
struct AvisoRefCat {
    std::int32_t Manzana = 0;
    std::string RefCat;
    std::int16_t Estilo = 44;
};
// The centroid attributes of the current code's element by its kind and the
// mode; a step the element refuses is skipped.
AvisoRefCat AplicaRefCat(cldGElto& eltoNuevo, const ResultadoRefCat& r, bool diseminado);
