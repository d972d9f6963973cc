#pragma once
// The near neighbours of every point of a fixed set: for each point, the
// other points whose coordinates differ from its own by at most a distance
// on both axes (a square, edges included). Built once by sorting the points
// into square cells two distances wide and reading, for each cell, the
// three columns of cells around it; then every answer is a slice of one
// table. The engines that link line ends ask it instead of an index they
// would fill and empty again: their ends never move, and what they remove
// they mark themselves.
#include <cstddef>
#include <cstdint>

#include "core/base/MemoriaGrande.h"
#include "core/geometria/clMath.h"

class VecinosPuntos {
public:
    // Points with a coordinate that is not finite have no neighbours and are
    // nobody's neighbour.
    void Calcula(const VectorGrande<PuntoXY>& puntos, double distancia);

    // The neighbours of point i, in no particular order, each once.
    const std::int32_t* begin(std::int32_t i) const { return vecinos_.data() + inicio_[Fila(i)]; }
    const std::int32_t* end(std::int32_t i) const { return vecinos_.data() + inicio_[Fila(i) + 1]; }
    std::size_t Cuenta() const { return fila_.size(); }

private:
    // Row of a point in the sorted order; points without one share the
    // empty last row.
    std::size_t Fila(std::int32_t i) const {
        const std::int32_t f = fila_[static_cast<std::size_t>(i)];
        return f >= 0 ? static_cast<std::size_t>(f) : inicio_.size() - 2;
    }
    VectorGrande<std::int32_t> fila_;
    // Neighbours of row r: vecinos_[inicio_[r] .. inicio_[r + 1]).
    VectorGrande<std::size_t> inicio_;
    VectorGrande<std::int32_t> vecinos_;
};
