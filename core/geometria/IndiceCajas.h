#pragma once
// A spatial index of axis-aligned boxes, each known by a non-negative integer
// id: insert, move and remove boxes at any time, find the boxes that meet a
// box, and the boxes nearest to a point.
//
// Inside it is a hierarchy of hashed square grids. A box goes to the finest
// grid whose cells are at least as wide as the box and is listed in every
// cell of that grid it touches (at most 2 x 2), so long and short boxes live
// side by side without one slowing the other. Each grid is one flat table of
// cells (open addressing), and the lists of the cells are chained through one
// shared pool of nodes that reuses what removals free: once the index has
// grown, inserting, moving and removing boxes allocate nothing. Cell numbers come
// from one monotone function of the coordinates, so a box that meets a query
// box always shares a cell with it: no tolerance is involved, and a box that
// touches the query only at an edge or a corner is found too. Boxes wider
// than 2^46 cells (or beyond 10^15 cells from the origin) are kept in a
// plain list that every query reads.
//
// Boxes with a coordinate that is not finite are refused. The answers list
// each id once; their order is unspecified unless a member says otherwise.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/MemoriaGrande.h"

struct CajaIndice {
    double XMin = 0;
    double YMin = 0;
    double XMax = 0;
    double YMax = 0;
};

class IndiceCajas {
public:
    // tamañoCelda: width of the cells of the finest grid; a width near the
    // size of the typical box gives the fastest answers. Zero, negative or
    // non-finite widths mean 1.
    explicit IndiceCajas(double tamañoCelda = 1.0);

    // Adds the box under id, or moves it there when the id is present. False
    // (and nothing changes) for a negative id or a box with a coordinate that
    // is not finite. The corners may come in either order.
    bool Inserta(std::int32_t id, const CajaIndice& caja);
    // Removes the id; false when it was not present.
    bool Quita(std::int32_t id);
    bool Contiene(std::int32_t id) const;
    // The stored box of a present id.
    const CajaIndice& Caja(std::int32_t id) const;
    std::size_t Tamaño() const { return cuenta_; }
    void Vacia();
    // Room for ids 0 .. n - 1 and for n small boxes in the finest grid, made
    // once: an index filled in bulk then grows without copying itself.
    void Reserva(std::size_t n);

    // Appends to ids every stored id whose box meets the query box (edges and
    // corners included). ids is not cleared first.
    void Consulta(const CajaIndice& caja, std::vector<std::int32_t>& ids) const;

    // Nearest boxes to a point: clears ids and fills it with at least n ids
    // (all of them when fewer are stored), nearest first by the distance from
    // the point to the box (0 inside it), equal distances by increasing id.
    // Every box nearer than the last one listed is listed.
    void Cercanos(double x, double y, std::size_t n, std::vector<std::int32_t>& ids) const;

private:
    // The cells a box is listed in follow from its box and level (CeldasDe),
    // so they are worked out again rather than stored.
    struct Entrada {
        CajaIndice Caja;
        std::int32_t Nivel = -1;  // -1: not present
    };
    struct Celdas {
        std::int64_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    };
    // A cell of a grid and the first node of its list (a cell in use always
    // lists a box); a free slot of the table holds Cabeza == -2.
    struct Celda {
        std::int64_t X = 0;
        std::int64_t Y = 0;
        std::int32_t Cabeza = -1;
    };
    // One grid: a table of cells with linear probing, its size a power of
    // two (empty until the grid gets its first box), at most half full.
    struct Rejilla {
        VectorGrande<Celda> celdas;
        std::size_t usadas = 0;
    };
    // A link of a cell's list: the id and the next node (-1: end).
    struct Nodo {
        std::int32_t Id;
        std::int32_t Sig;
    };

    // Grids 0 .. NumNiveles - 2; the last level is a plain list of the boxes
    // too wide or too far out for any grid, read in full by every query.
    static constexpr int NumNiveles = 48;
    static constexpr int NivelSuelto = NumNiveles - 1;

    std::int64_t CeldaDe(double v, int nivel) const;
    int NivelPara(const CajaIndice& c) const;
    Celdas CeldasDe(const CajaIndice& c, int nivel) const;
    void Liga(std::int32_t id, const Celdas& k, int nivel);
    void Desliga(std::int32_t id, Entrada& e);
    // Makes a grid's table of at least n slots (a power of two) and moves its
    // cells there.
    static void Redimensiona(Rejilla& r, std::size_t n);

    static std::size_t Hash(std::int64_t x, std::int64_t y);
    // The slot of a cell, or -1 when the grid does not hold it.
    static std::int64_t BuscaCelda(const Rejilla& r, std::int64_t x, std::int64_t y);
    // The slot of a cell, made (with an empty list) when missing.
    static std::size_t CeldaParaLigar(Rejilla& r, std::int64_t x, std::int64_t y);
    // Frees a slot whose list became empty, keeping every probe chain whole.
    static void LiberaCelda(Rejilla& r, std::size_t slot);
    std::int32_t NuevoNodo(std::int32_t id, std::int32_t sig);

    double base_;
    double tamaños_[NumNiveles];
    double inversos_[NumNiveles];
    VectorGrande<Entrada> entradas_;
    // One grid per level (most stay empty).
    Rejilla rejillas_[NumNiveles];
    VectorGrande<Nodo> nodos_;
    std::int32_t nodosLibres_ = -1;  // chain of reusable nodes
    std::size_t cajasPorNivel_[NumNiveles] = {};
    std::vector<std::int32_t> sueltas_;
    std::size_t cuenta_ = 0;
    // Work list of the nearest search.
    mutable std::vector<std::int32_t> trabajo_;
};
