#pragma once
// The group reader of ASCII DXF files: a group is two lines, its code and its
// value. Lines are read forward in pieces and only their first
// LectorGruposDXF::LongitudMaximaValor bytes are kept, so a huge value costs
// no memory. Lines end at LF or CR LF; each counts as its length plus 2 bytes
// for the progress. Texts of codes 1 and 8 (and the other codes below 10) are
// turned into UTF-8 from the code page the file's HEADER names in
// $DWGCODEPAGE: "ANSI_1252" (any letter case) is Windows-1252, anything else
// or none is DOS 850.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Archivos.h"

class LectorGruposDXF {
public:
    static constexpr std::size_t LongitudMaximaValor = 65536;

    // The file, opened for reading; its size is its length.
    explicit LectorGruposDXF(std::unique_ptr<LecturaArchivo> archivo);

    std::uint64_t Longitud() const { return archivo_->Tamaño(); }
    // True once every byte has been taken.
    bool FinArchivo() const { return inicio_ == fin_ && archivo_->Restante() == 0; }

    // The progress: called with the byte counter whenever it is an exact
    // multiple of the step (at least 2).
    void Progreso(std::int64_t paso, std::function<void(double)> aviso);
    std::int64_t Contador() const { return contador_; }

    // Reads one group: its code (-1 at the end of the file before a whole
    // group, 999 for a blank value line), the value text (the line as read,
    // for codes under 10 only) and the value number (ValNum of the line).
    // Throws ErrorSistema 6 for a code beyond 32 bits or a number beyond a
    // double, ErrorSistema 57 when the file cannot be read.
    std::int32_t LeerGrupo(std::string& texto, double& numero);

    // Whether texts are read as Windows-1252 (after "$DWGCODEPAGE" "ANSI_1252").
    bool Ansi() const { return ansi_; }
    // Texts are DOS 850 whatever the HEADER says (for dialects that fix it).
    void SoloDOS() { soloDOS_ = true; }

private:
    // The next line without its end, cut to the limit; false at the end.
    bool LeeLinea(std::string& linea);
    bool Llena();

    std::unique_ptr<LecturaArchivo> archivo_;
    std::vector<char> memoria_;
    std::size_t inicio_ = 0, fin_ = 0;
    std::int64_t contador_ = 0;
    std::int64_t paso_ = 0;
    std::function<void(double)> aviso_;
    bool ansi_ = false;
    bool soloDOS_ = false;
    bool variablePagina_ = false;  // the last group 9 named $DWGCODEPAGE
    std::string linea_;
};

// ---- The group lines of a DXF file written by the program ----
// Each writer appends CR LF lines to `salida`, so that an entity is made
// whole in memory before it goes to its file. Value texts go as they are
// given (in the file's bytes), but a control character never reaches the
// file: it becomes a blank, so a text can never start a group of its own.

// Where the z of a point goes: only when it is not 0, always, never.
enum class CotaDXF { SiNoCero, Siempre, Nunca };

// One group: the code right-aligned in 3 characters, then the value.
void EscribeGrupoDXF(std::string& salida, std::int32_t codigo, std::string_view valor);
// The groups 0 and 8 that open an entity on a layer.
void EscribeEntidadDXF(std::string& salida, std::string_view entidad, std::string_view capa);
// The point's groups 10, 20 and 30 (11, 21, 31 with primero 11 …) with
// `decimales` decimals and "." as decimal point. Throws error 6 for a value
// that is not finite.
void EscribeXYDXF(std::string& salida, double x, double y, double z, CotaDXF cota = CotaDXF::SiNoCero,
                  std::int16_t decimales = 3, std::int32_t primero = 10);
