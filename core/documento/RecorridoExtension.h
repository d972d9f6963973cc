#pragma once
// The count of the document's elements and its extent, as a walk of the
// element table widens them record by record in the table's order. A recount
// walks the whole table; the open walks each run of records as it is read,
// while the run is still in the cache. Only the document's own sources use it.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/documento/RegistrosGraf.h"

// The header's count and extent as points widen them, held apart from the
// header while a walk lasts so that they stay in registers.
struct CajaExtension {
    double xMin, yMin, zMin, xMax, yMax, zMax;
    std::int32_t puntos = 0;

    static CajaExtension De(const CabeceraGraf& c) {
        return {c.XMin, c.YMin, c.ZMin, c.XMax, c.YMax, c.ZMax, c.NumElementos};
    }
    void Guarda(CabeceraGraf& c) const {
        c.XMin = xMin, c.YMin = yMin, c.ZMin = zMin;
        c.XMax = xMax, c.YMax = yMax, c.ZMax = zMax;
        c.NumElementos = puntos;
    }
    void Amplia(double x, double y, double z) {
        if (puntos >= 1) {
            if (x < xMin) xMin = x;
            if (x > xMax) xMax = x;
            if (y < yMin) yMin = y;
            if (y > yMax) yMax = y;
            if (z < zMin) zMin = z;
            if (z > zMax) zMax = z;
        } else {
            xMin = xMax = x;
            yMin = yMax = y;
            zMin = zMax = z;
        }
        if (puntos < 2147483647) ++puntos;
    }
};

class RecorridoExtension {
public:
    // From the header's extent as it stands (the walk begins with no point).
    // tipos: the live type of each used code (0 when its link is not alive);
    // enUso: how many records of the table are in use (the first ones);
    // ultimoRotulo: the label table's last index in use.
    RecorridoExtension(const CabeceraGraf& c, std::vector<std::int16_t> tipos, std::size_t enUso,
                       std::int32_t ultimoRotulo);
    // Records desde .. desde + n - 1 of the table, r pointing at the first;
    // runs come in the table's order. Records past those in use are not walked.
    void Recorre(const RegElemento* r, std::size_t desde, std::size_t n);
    // The count and extent into the header; what the walk read and saw into
    // the document's record of the recount (ultimoElemento: the element
    // table's last index in use).
    template <class Recuento>
    void Guarda(CabeceraGraf& c, Recuento& h, std::int32_t ultimoElemento) {
        CajaExtension k = estado_.caja;
        k.puntos = estado_.cuenta;
        k.Guarda(c);
        h.ultimoElemento = ultimoElemento;
        h.ultimoRotulo = ultimoRotulo_;
        h.empiezaConAltura = estado_.empiezaConAltura;
        h.hayAltura = estado_.hayAltura;
        h.alturaMaxima = estado_.alturaMaxima;
        h.tipos = std::move(tipos_);
    }

private:
    // What the walk carries from one record to the next.
    struct Estado {
        CajaExtension caja;
        std::int32_t cuenta = 0;
        bool empiezaConAltura = true;
        bool hayAltura = false;
        double alturaMaxima = 0;
    } estado_;
    std::vector<std::int16_t> tipos_;
    std::size_t enUso_;
    std::int32_t ultimoRotulo_;
};
