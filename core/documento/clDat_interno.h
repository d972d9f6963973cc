#pragma once
// Small helpers shared by the source files of the graphic document.
#include <exception>
#include <string>
#include <string_view>

namespace clDatInterno {

// Title of the document's message boxes (the application's title).
inline constexpr const char* TituloAplicacion = "Quimbrel";

// Trimmed texts equal without regard to letter case.
bool IgualesSinCaso(std::string_view a, std::string_view b);
// The first 8 characters of a file signature and of a caption agree (both
// read as fixed fields padded with blanks).
bool FirmaCoincide(std::string_view firma, std::string_view titulo);
// Lets pending window events run twice, waits the given seconds (window
// events keep running) and lets them run twice more.
void PausaConEventos(float segundos);
// Text of a Boolean as the dumps write it.
const char* TextoBooleano(bool v);

// Runs one step of a report or a drawing whose failure only skips that step.
template <class F>
void SaltaSiFalla(F&& paso) {
    try {
        paso();
    } catch (const std::exception&) {
    }
}

}  // namespace clDatInterno
