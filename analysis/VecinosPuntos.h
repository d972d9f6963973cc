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
    const std::int32_t* begin(std::int32_t i) const { return vecinos_.data() + inicio_[static_cast<std::size_t>(i)]; }
    const std::int32_t* end(std::int32_t i) const { return vecinos_.data() + inicio_[static_cast<std::size_t>(i) + 1]; }
    std::size_t Cuenta() const { return inicio_.empty() ? 0 : inicio_.size() - 1; }

private:
    VectorGrande<std::size_t> inicio_;
    VectorGrande<std::int32_t> vecinos_;
};
