#pragma once
// The fifteen programmable code buttons of the code toolbar in five banks:
// the record kept in the file "CODBotones" (1216 bytes: the bank in use,
// reserved words, the check value, then 75 names of 16 characters, the five
// banks of button 1 first), bank 0's fixed and default codes, reading and
// saving the file (kept in the per-user folder), and the code each key of the
// code toolbar selects.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::uint32_t ComprobacionBotones = 0xF000069Fu;

struct BotonesCodigos {
    static constexpr std::size_t Tamaño = 1216;
    static constexpr int NumBotones = 15;
    static constexpr int NumBloques = 5;

    std::int16_t Bloque = 0;
    std::array<std::int16_t, 3> Reserva{};
    std::uint32_t Comprobacion = 0;
    std::int32_t Reserva2 = 0;
    // Entry (boton - 1) * 5 + bloque, each blank-padded to 16 characters.
    std::array<std::string, 75> Codigos;

    BotonesCodigos();
    // The code of button 1..15 in bank 0..4.
    std::string& Codigo(int boton, int bloque) { return Codigos[(boton - 1) * NumBloques + bloque]; }
    const std::string& Codigo(int boton, int bloque) const { return Codigos[(boton - 1) * NumBloques + bloque]; }
    bool operator==(const BotonesCodigos&) const = default;
};

// The record in its file form (names in the ANSI code page), and back. A
// byte count other than the record's size is refused.
std::vector<std::uint8_t> BytesBotones(const BotonesCodigos& b);
bool BotonesDeBytes(const std::vector<std::uint8_t>& bytes, BotonesCodigos& b);

// Every code blank, bank 0, the check value.
BotonesCodigos BotonesVacios();
// The record written when there is no file: bank 0 with its default and
// fixed codes ("281", "280" and the ten fixed ones).
BotonesCodigos BotonesPorDefecto();

// Bank 0's fixed code of a button (buttons 6 to 15), "" for the others.
std::string CodigoFijo(int boton);
// Shows a bank: a bank outside 0..4 becomes 0; in bank 0 the fixed codes are
// written and buttons 1 and 2 get "281" and "280" when blank.
void PresentaBloque(BotonesCodigos& b);
// The name as a button keeps it: blank-padded or cut to 16 characters.
std::string CodigoBoton(const std::string& codigo);

// Sets the check value and the reserved words to 0 and saves the record
// safely; false when it could not be written.
bool GuardarBotonesCodigos(const std::string& ruta, BotonesCodigos& b);

// "CODBotones" in the per-user folder (then beside the program), read up to
// its record's size, or made with the defaults in the per-user folder when
// missing. A file whose size or check value is wrong, or anything else found
// there, gives the blank record and is left as it is. `estado` says what
// happened: 0 read, 1 made now, 2 foreign file (blank buttons, not
// rewritten), 3 missing and could not be written (defaults kept in memory).
BotonesCodigos CargaBotonesUsuario(int& estado);
// Writes the record safely in the per-user folder; false on failure (the
// path tried is returned in `ruta`).
bool GuardaBotonesUsuario(BotonesCodigos& b, std::string& ruta);

// The number (1 to 15) of a programmable button's key ("D2c1" is 1, "D2_E"
// is 6, ..., "D2_M" is 15); 0 for any other key.
int NumeroBotonCodigo(const std::string& clave);
// The code a toolbar key selects: the key itself for the MUC keys (LN, LP,
// LI, CN, CP, CI, CV), the trimmed entry of the bank in use for a
// programmable button (a bank outside 0 to 4 is set to 0 first), "" else.
std::string CodigoDeBoton(BotonesCodigos& b, const std::string& clave);
