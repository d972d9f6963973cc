#pragma once
// What the circle and the label-increment dialogs decide, apart from their
// controls: which option shows a value and which value an option gives.
#include <cstdint>
#include <string>

namespace OpcionesDibujo {

// ---- Circle and arc ----
// The option shown for a circle mode: 0 centre and radius (mode 1), 1 centre
// and a point (mode 2 and any unknown mode), 2 three points, 3 arc (mode 3
// with arc).
int OpcionCirculo(std::int16_t modo, bool arco);
// Mode and arc of an option; the radius is taken only with option 0.
void ResultadoCirculo(int opcion, double radioEscrito, double& radio, std::int16_t& modo, bool& arco);
// A radius from 0.0001 to 1e10.
bool RadioValido(double radio);
// The radius as the box shows it (four decimals).
std::string TextoRadio(double radio);

// ---- Label increment ----
// The options in the dialog's order: +1, +2, +0.5, +5, -1, -2, -0.5, -5 and
// "letter or +1".
inline constexpr std::int16_t TiposIncremento[9] = {1, 2, 3, 4, 1001, 1002, 1003, 1004, 11};
inline constexpr int OpcionAlfa = 8;
// The option and the "block after the separator" tick of a kind; an unknown
// kind shows the letter option and becomes 11.
int OpcionIncremento(std::int16_t& tipo, bool& detras);
std::int16_t TipoIncremento(int opcion, bool detras);

}  // namespace OpcionesDibujo
