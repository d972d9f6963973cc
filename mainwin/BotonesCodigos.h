#pragma once
// The programmable code buttons: five banks of fifteen codes and the bank in
// use, kept in the binary file "CODBotones" (1216 bytes, little-endian), and
// the codes of the one-click buttons of the code toolbar.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::uint32_t ControlBotones = 0xF000069F;
inline constexpr std::size_t TamañoBotones = 1216;

struct BotonesCodigos {
    std::int16_t Banco = 0;  // 0 to 4
    std::array<std::int16_t, 3> Reservado{};
    std::uint32_t Control = ControlBotones;
    std::int32_t ReservadoLargo = 0;
    // Button k (1 to 15) in bank b (0 to 4) is entry 5 * (k - 1) + b.
    std::array<std::string, 75> Codigos;

    std::string& Codigo(int boton, int banco) { return Codigos[5 * (boton - 1) + banco]; }
    const std::string& Codigo(int boton, int banco) const { return Codigos[5 * (boton - 1) + banco]; }
};

// Every code blank, bank 0, and bank 0's defaults ("281", "280", "377" ...).
BotonesCodigos BotonesDefecto();
// Every code blank, bank 0, no defaults: what a foreign file gives.
BotonesCodigos BotonesEnBlanco();

// The record's bytes: check value and reserved fields set as written.
std::vector<std::uint8_t> EscribeBotones(const BotonesCodigos& b);
// Reads the record. False (and blank buttons) when the bytes are not a
// record: another size or another check value.
bool LeeBotones(const std::vector<std::uint8_t>& datos, BotonesCodigos& b);

// The number (1 to 15) of a programmable button's key ("D2c1" is 1, "D2_E"
// is 6, ..., "D2_M" is 15); 0 for any other key.
int NumeroBotonCodigo(const std::string& clave);
// The code a toolbar key selects: the key itself for the MUC keys (LN, LP,
// LI, CN, CP, CI, CV), the trimmed entry of the bank in use for a
// programmable button (a bank outside 0 to 4 is set to 0 first), "" else.
std::string CodigoDeBoton(BotonesCodigos& b, const std::string& clave);

// "CODBotones" in the per-user folder (then beside the program): read, or
// made with the defaults when missing. `estado` says what happened:
// 0 read, 1 made now, 2 foreign file (blank buttons, not rewritten),
// 3 missing and could not be written (defaults kept in memory).
BotonesCodigos LeerBotonesCodigos(int& estado);
// Writes the record safely in the per-user folder; false on failure (the
// path tried is returned in `ruta`).
bool GuardarBotonesCodigos(BotonesCodigos& b, std::string& ruta);
