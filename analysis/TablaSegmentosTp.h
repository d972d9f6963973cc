#pragma once
// The topology engine's segment table: segments in table order, where a
// segment can be inserted right after any other in constant (amortised)
// time. Positions are order, not offsets: an entry keeps its handle (Nodo)
// for the whole run while entries are inserted before it, and two handles
// compare by their table order in constant time (order labels kept spread
// out by local relabelling). Removed entries stay in place, as in the table
// they stand for.
#include <cstdint>
#include <vector>

#include "core/base/MemoriaGrande.h"
#include "core/geometria/clMath.h"

class TablaSegmentosTp {
public:
    using Nodo = std::int32_t;
    static constexpr Nodo Ninguno = -1;

    void Vacia();
    void Reserva(std::size_t n);
    // Number of entries (UltimoSegmento + 1).
    std::int32_t Cuenta() const { return static_cast<std::int32_t>(segmentos_.size()); }

    // Appends at the end.
    Nodo Añade(const SegmentoTp& s);
    // Inserts right after `anterior`; Ninguno when that is not an entry.
    Nodo InsertaTras(Nodo anterior, const SegmentoTp& s);
    // Inserts so that the new entry takes table position `posicion` (0 to
    // Cuenta()); false for any other position. Walks the table: for the few
    // callers that only know a position.
    bool InsertaEn(std::int32_t posicion, const SegmentoTp& s);

    SegmentoTp& operator[](Nodo n) { return segmentos_[n]; }
    const SegmentoTp& operator[](Nodo n) const { return segmentos_[n]; }
    bool Valido(Nodo n) const { return n >= 0 && n < Cuenta(); }

    Nodo Primero() const { return primero_; }
    Nodo Ultimo() const { return ultimo_; }
    Nodo Siguiente(Nodo n) const { return siguiente_[n]; }
    Nodo Anterior(Nodo n) const { return anterior_[n]; }
    // True when a comes before b in table order.
    bool Antes(Nodo a, Nodo b) const { return etiqueta_[a] < etiqueta_[b]; }
    // Table position of an entry (walks the table) and the entry at a position.
    std::int32_t Posicion(Nodo n) const;
    Nodo EnPosicion(std::int32_t posicion) const;

private:
    void HazHueco(Nodo n);
    void Reetiqueta();
    Nodo Nuevo(const SegmentoTp& s);

    VectorGrande<SegmentoTp> segmentos_;
    VectorGrande<Nodo> siguiente_;
    VectorGrande<Nodo> anterior_;
    VectorGrande<std::uint64_t> etiqueta_;
    Nodo primero_ = Ninguno;
    Nodo ultimo_ = Ninguno;
};
