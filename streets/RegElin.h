#pragma once
// One linear entity (a street or another axis) and the table of a list of
// them, as the editor, the picker and every import keep it in memory.
#include <cstdint>
#include <string>
#include <string_view>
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
//
// A slot is kept small: its numbers and where its four texts lie in one
// block of text shared by the whole table (a list may hold hundreds of
// thousands of entries). `Registro` gives a slot whole; the texts given as
// views stay valid until the table changes.
class TablaElin {
public:
    TablaElin() { IniciaLista(); }

    std::int32_t UltimoElin = -1;
    std::int32_t CapacidadElin = 62;

    // An empty list: 64 empty slots, capacity 62.
    void IniciaLista();
    // Takes the next slot (growing the table by 64 when the last used one
    // reaches the capacity) and returns its index.
    std::int32_t AñadeRegistro();
    // The same, the slot taking `r`.
    std::int32_t AñadeRegistro(const RegElin& r);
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

    // How many slots there are; slot i whole; its parts.
    std::size_t Huecos() const { return huecos_.size(); }
    RegElin Registro(std::size_t i) const;
    std::int32_t Numero(std::size_t i) const { return huecos_[i].Numero; }
    std::int32_t Reserva1(std::size_t i) const { return huecos_[i].Reserva1; }
    bool Vivo(std::size_t i) const { return huecos_[i].Numero >= 1; }
    std::string_view CodigoEje(std::size_t i) const { return Texto(i, 0); }
    std::string_view Siglas(std::size_t i) const { return Texto(i, 1); }
    std::string_view NombreVia(std::size_t i) const { return Texto(i, 2); }
    std::string_view Reserva2(std::size_t i) const { return Texto(i, 3); }

    // Slot i takes an entry. A text longer than 65 535 bytes (a field of
    // the list's file holds at most 56 characters) is cut at a character.
    void PonRegistro(std::size_t i, const RegElin& r);
    void PonRegistro(std::size_t i, std::int32_t numero, std::int32_t reserva1, std::string_view codigo,
                     std::string_view siglas, std::string_view nombre, std::string_view reserva2);
    void PonNumero(std::size_t i, std::int32_t numero) { huecos_[i].Numero = numero; }
    // n empty slots, nothing else (the counters are left to the caller).
    void VaciaHuecos(std::size_t n);
    // Room for `huecos` more slots holding `bytes` more text in all.
    void Reserva(std::size_t huecos, std::size_t bytes);

    // The same counters and the same entries slot by slot.
    bool operator==(const TablaElin& otra) const;

private:
    struct Hueco {
        std::int32_t Numero = 0;
        std::int32_t Reserva1 = 0;
        // Where the slot's texts start in textos_, one after the other:
        // CodigoEje, Siglas, NombreVia, Reserva2.
        std::uint32_t inicio = 0;
        std::uint16_t largos[4] = {};
    };
    std::string_view Texto(std::size_t i, int campo) const;
    // Writes the texts anew without the ones no slot uses any more.
    void Compacta();

    std::vector<Hueco> huecos_;
    std::string textos_;
    // Bytes of textos_ that no slot uses.
    std::size_t sobrante_ = 0;
};
