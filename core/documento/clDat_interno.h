#pragma once
// Small helpers shared by the source files of the graphic document.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/ErrorSistema.h"

namespace clDatInterno {

// Title of the document's message boxes (the application's title).
inline constexpr const char* TituloAplicacion = "Quimbrel";

// Trimmed texts equal without regard to letter case.
bool IgualesSinCaso(std::string_view a, std::string_view b);
// The first 8 characters of a file signature and of a caption agree (both
// read as fixed fields padded with blanks).
bool FirmaCoincide(std::string_view firma, std::string_view titulo);
// Text of a Boolean as the dumps write it.
const char* TextoBooleano(bool v);

// Runs one step of a report or a drawing whose failure only skips that step.
// Only the system's own errors are passed over: a programming error (an
// index out of range, memory exhausted) still reaches the caller.
template <class F>
void SaltaSiFalla(F&& paso) {
    try {
        paso();
    } catch (const ErrorSistema&) {
    }
}

// A count or a size of the graphic file's directory (32-bit fields),
// computed in 64 bits: the overflow error when the file cannot hold it.
std::int32_t CampoDirectorio(std::uint64_t valor);
// Bytes of a section of `entradas` records of `tamRegistro` bytes.
std::int32_t TamañoSeccion(std::uint64_t entradas, std::int32_t tamRegistro);

}  // namespace clDatInterno
