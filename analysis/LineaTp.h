#pragma once
// One input line of the line engines as read from an element: its type,
// identity, attributes, points and coincidences. Reading never fails: an
// element without code keeps the error, which reaches the engine's caller
// only where the engine needs the code.
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "core/geometria/clMath.h"

class cldGElto;

struct CoincidenciaLinea {
    std::int32_t Elin = 0;
    std::string Codigo;
};

struct LineaTp {
    std::int16_t Tipo = 0;
    std::int32_t Id = 0;
    std::int16_t Nivel = 0;
    std::int32_t Elin = 0;
    double Z0 = 0;
    std::string Codigo;
    std::exception_ptr ErrorCodigo;  // reading the code failed
    std::vector<PuntoXYZ> Puntos;
    std::vector<CoincidenciaLinea> Coincidencias;  // in their stored order

    // The code; throws what reading it threw.
    const std::string& LeeCodigo() const {
        if (ErrorCodigo) std::rethrow_exception(ErrorCodigo);
        return Codigo;
    }
};

// Reads a line element (points and coincidences only for types 201 to 203).
LineaTp LeeLineaTp(cldGElto& elemento);

// True when every coordinate is a finite number and every height fits a
// Single (for a contour line, its height Z0 too). A damaged file can hold
// other values; the engines refuse such a line.
bool CoordenadasValidas(const LineaTp& linea);
