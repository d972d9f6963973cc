#pragma once
// The checks of the plot dialog's boxes when the focus leaves them: one table
// of the numeric boxes (message prefix, range, decimals) and one check, and
// the title's own check. The paper's bounds are read from the pen at every
// check, so they follow the orientation set up last.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace trazado {

struct CampoTrazado {
    // The upper bound: a number, or the paper pen's XMax or YMax.
    enum class Alto { Fijo, XMax, YMax };
    const char* control;
    const char* prefijo;  // the message is prefijo + the text as typed + ") no válido. Repita."
    bool conRango;        // false: any number
    double bajo;
    double alto;
    Alto hasta;
    int decimales;
    std::size_t largo;  // longest text the box takes
};

// The twenty geometry and coefficient boxes and the eight furniture boxes.
std::span<const CampoTrazado> CamposTrazado();
// The box of that control's name, or null.
const CampoTrazado* BuscaCampo(std::string_view control);

// The outcome of a check: the text the box takes, or the message.
struct Comprobacion {
    bool valida = false;
    std::string texto;    // valid: FormatoNumero(value, 1, decimals)
    double valor = 0;     // valid: the value
    std::string mensaje;  // invalid: what the warning says
};
// A typed text passes when it is a number and lies within the box's range;
// a number too large to be written with the box's decimals, or whose text
// would not fit the box, is refused too.
Comprobacion CompruebaCampo(const CampoTrazado& campo, const std::string& texto, double xMax, double yMax);

// The title: trimmed and cut to 64 characters; nothing when it is empty
// ("Título no válido. Repita.").
std::optional<std::string> CompruebaTitulo(std::string_view texto);
inline constexpr const char* MensajeTitulo = "Título no válido. Repita.";

// The sheet fit: the rectangle's paper width and height (centimetres, 4
// decimals) from the "Max." labels and the paper position, as the printable
// area allows.
struct HojaAjustada {
    std::string ancho, alto;
};
HojaAjustada AjustarHoja(const std::string& lblXOrigen, const std::string& txtXOrigen, const std::string& lblYOrigen,
                         const std::string& txtYOrigen);
// The leading number of a text from its fifth character on ("Max.280.00 mm"
// gives 280), 0 when none can be read.
double MaximoEtiqueta(std::string_view etiqueta);

}  // namespace trazado
