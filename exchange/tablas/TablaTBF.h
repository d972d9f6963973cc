#pragma once
// Code transformation tables: pairs of a system code (16 characters) and an
// external code (32 characters), kept in slots that the ".tbf" file mirrors
// byte for byte, looked up in both directions in slot order, and filled once
// from the ".tba" text form.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/base/EleccionArchivo.h"

inline constexpr std::size_t LargoInterno = 16;
inline constexpr std::size_t LargoExterno = 32;
inline constexpr std::size_t LargoRegistroTabla = LargoInterno + LargoExterno;
inline constexpr std::size_t CabeceraTBF = 32;
inline constexpr std::int32_t MagiaTBF = static_cast<std::int32_t>(0xF0000ABFu);
// The error of a file that is not a table (added to the error base).
inline constexpr std::int32_t ErrorNoEsTabla = 55951;

// Only the blank (32) is trimmed; NUL, tab and the rest stay.
std::string_view RecortaBlancos(std::string_view t);

// One pair as stored: 48 Windows-1252 bytes, padded with blanks. A slot that
// never held a pair is 48 zero bytes; a deleted one 48 blanks.
struct RegTabla {
    std::array<char, LargoRegistroTabla> bytes{};

    // A pair from UTF-8 texts: each cut to its width or padded with blanks.
    static RegTabla Par(std::string_view interno, std::string_view externo);
    static RegTabla Borrado();

    // The fields as stored (code-page bytes, full width) and trimmed.
    std::string_view InternoCompleto() const { return {bytes.data(), LargoInterno}; }
    std::string_view ExternoCompleto() const { return {bytes.data() + LargoInterno, LargoExterno}; }
    std::string_view Interno() const { return RecortaBlancos(InternoCompleto()); }
    std::string_view Externo() const { return RecortaBlancos(ExternoCompleto()); }
    // The trimmed fields as UTF-8 text.
    std::string CodigoInterno() const;
    std::string CodigoExterno() const;
    // Both trimmed fields are filled.
    bool Valido() const { return !Interno().empty() && !Externo().empty(); }
};
static_assert(sizeof(RegTabla) == LargoRegistroTabla);

class TablaTBF {
public:
    // The state of a table before anything is read: 2 empty slots,
    // UltimoIndice -1, LimiteAmpliacion 0.
    TablaTBF();

    // Empties it as a new table: 64 slots, UltimoIndice -1, LimiteAmpliacion 62.
    void Vacia();
    // Releases the slots (2 empty ones remain).
    void Libera();

    std::int32_t UltimoIndice() const { return ultimo_; }
    std::int32_t LimiteAmpliacion() const { return limite_; }
    std::size_t NumeroSlots() const { return slots_.size(); }
    bool EstaVacia() const { return ultimo_ < 0; }
    const RegTabla& Registro(std::int32_t i) const { return slots_.at(static_cast<std::size_t>(i)); }
    const std::vector<RegTabla>& Slots() const { return slots_; }

    // Appends a pair by the growth rule; returns its index.
    std::int32_t Añade(const RegTabla& r);
    // Writes a pair into a slot in use (0 to UltimoIndice).
    void Escribe(std::int32_t i, const RegTabla& r);
    // Blanks a slot in use in place; nothing moves.
    void Borra(std::int32_t i);

    // The first external code paired with the system code, in slot order, or "".
    std::string TransfCodInfo(std::string_view interno) const;
    // The n-th system code (n below 1 counts as 1) paired with the external
    // code, in slot order, or "".
    std::string TransfCodExt(std::string_view externo, std::int32_t orden) const;
    // The index of the first slot whose trimmed codes are these (UTF-8), or -1.
    std::int32_t BuscaPar(std::string_view interno, std::string_view externo) const;
    // The first valid slot after i (from 0 when i is negative), wrapping to
    // the first valid one; -1 when there is none.
    std::int32_t SiguienteRegistroValido(std::int32_t i) const;

    // Takes the table of a file (TBF reading only).
    void Asigna(std::vector<RegTabla> slots, std::int32_t ultimo, std::int32_t limite);

private:
    void Cambia() { indice_.valido = false; }
    void ConstruyeIndice() const;

    std::vector<RegTabla> slots_;
    std::int32_t ultimo_ = -1;
    std::int32_t limite_ = 0;
    // The look-ups' index, made on first use after a change: for each trimmed
    // system code its first slot with an external code; for each trimmed
    // external code its slots with a system code, in slot order.
    struct Indice {
        bool valido = false;
        std::unordered_map<std::string, std::int32_t> interno;
        std::unordered_map<std::string, std::vector<std::int32_t>> externo;
    };
    mutable Indice indice_;
};

// Reads a ".tbf" file into the table (emptied first). A file whose magic is
// wrong, or whose header does not agree with its size (a last used index at
// or past the slot count, more slots than its bytes hold), throws error base
// + 55951 "<path> No es de Tablas de Transformación de Códigos"; a file that
// cannot be opened, the run time's error.
void LeeTBF(const std::string& ruta, TablaTBF& tabla);
// Writes the table (header and every slot) in place of the file, safely.
void EscribeTBF(const std::string& ruta, const TablaTBF& tabla);
// Whether a file looks like a table, from its signature and size alone.
bool IdentificaTBF(const std::string& ruta);

// ".tba" text tables. A line ends at CR LF or at CR alone; LF alone does not
// end it. The file is read in bounded pieces, so a file without line ends of
// any size is one line that costs no memory.
// The number of lines of the file (-1 when it cannot be opened).
std::int64_t CuentaLineasTBA(const std::string& ruta);
// Appends the record lines (exactly 48 characters, both trimmed codes
// filled, not a pair the table already holds) in file order; `alLeer`
// receives the number of lines read after each line. Returns the number of
// records appended. A file that cannot be opened or read throws the run
// time's error; records appended before it stay.
std::int32_t ImportaTBA(const std::string& ruta, TablaTBF& tabla,
                        const std::function<void(std::int64_t)>& alLeer = {});
// Whether a file looks like a ".tba" text table, from its first bytes alone:
// text without NUL bytes holding a record line (48 characters, both trimmed
// codes filled) among its first lines.
bool IdentificaTBA(const std::string& ruta);

// The pickers of the table window, titled `titulo` (its caption) from
// `carpeta`. The table itself: outside read-only mode it is written, so it is
// named in the save dialog, and a new one is created after "¿Desea crearlo?";
// a file of another kind is the reader's to refuse. The ".tba" to import: a
// file of another kind is told before anything is read.
EleccionArchivo EleccionArchivoTBF(const std::string& titulo, const std::string& carpeta, bool soloConsulta);
EleccionArchivo EleccionArchivoTBA(const std::string& titulo, const std::string& carpeta);
// "Cargados n registros."
std::string MensajeCargados(std::int32_t n);
