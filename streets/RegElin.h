#pragma once
// One linear entity (a street or another axis) and the table of a list of
// them, as the editor, the picker and every import keep it in memory.
#include <cstdint>
#include <string>
#include <vector>

struct RegElin {
    // 1 to 999999999 live; -1 deleted; 0 in a slot never used.
    std::int32_t Numero = 0;
    std::int32_t Reserva1 = 0;
    std::string CodigoEje;  // 16 characters in the file
    std::string Siglas;     // 6
    std::string NombreVia;  // 56
    std::string Reserva2;   // 10

    bool Vivo() const { return Numero >= 1; }
    bool operator==(const RegElin&) const = default;
};

inline constexpr std::int32_t MaximoElin = 999999999;

// The slots of a list. New entries go after the last used slot; a deleted
// entry keeps its slot with number -1; slots are never reused or moved.
// There are always CapacidadElin + 2 slots.
class TablaElin {
public:
    TablaElin() { IniciaLista(); }

    std::vector<RegElin> Registros;
    std::int32_t UltimoElin = -1;
    std::int32_t CapacidadElin = 62;

    // An empty list: 64 empty slots, capacity 62.
    void IniciaLista();
    // Takes the next slot (growing the table by 64 when the last used one
    // reaches the capacity) and returns its index.
    std::int32_t AñadeRegistro();
    // The first live entry after `inicio` (from 0 when it is negative),
    // wrapping to the first one; -1 when none is live.
    std::int32_t SiguienteElin(std::int32_t inicio) const;
    // The first used slot of a live entry with that number, leaving out
    // `excepto`; -1 when none.
    std::int32_t IndiceNumero(std::int32_t numero, std::int32_t excepto = -1) const;
    // The live entries in slot order at 0 .. n-1 of a table of n + 2
    // records (the last two default); returns n.
    std::int32_t ListaElin(std::vector<RegElin>& entradas) const;
    std::int32_t NumeroVivos() const;
};
