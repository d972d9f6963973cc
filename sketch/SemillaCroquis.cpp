/*
 * Turns a constant table of sketch codes into the RegCodigo list used as the seed, one entry per
 * row in table order.
 */
#include "sketch/SemillaCroquis.h"

namespace {

// Holds one row of the table: only these fields differ between codes, and every other field is set
// the same way in CodigosSemillaCroquis.
struct CodigoCroquis {
    const char* Nombre;
    std::int16_t Tipo;
    std::int16_t Estilo;  // centroid kind
    std::int16_t Nivel;
    std::int16_t Valor;   // default size: text height, symbol size (tenths of mm of paper)
    std::int32_t Color;   // 0x00BBGGRR on the screen
    const char* Descripcion;
};

constexpr std::int16_t CentroideCroquis = 1415;
// The flag word given to every code.
constexpr std::int16_t EnPantallaEImpresora = 0x3000;

// The row order is the order of the returned list.
constexpr CodigoCroquis Codigos[] = {
    {"LP", 201, 0, 35, 0, 0x00FFFF, "Contorno de parcela"},
    {"LI", 201, 0, 25, 0, 0x00C000, "Límite interior"},
    {"LS", 201, 0, 25, 0, 0x00C0C0, "Límite de subparcela"},
    {"LT", 201, 0, 0, 0, 0xC0C0C0, "Línea de trazado"},
    {"LC", 201, 0, 0, 0, 0xFF8000, "Línea complementaria"},
    {"FP", 101, 0, 0, 30, 0xFF00FF, "Símbolo de parcela"},
    {"FS", 101, 0, 0, 30, 0xFF00FF, "Símbolo"},
    {"TL", 301, 0, 0, 20, 0xFFFFFF, "Texto de local"},
    {"TN", 301, 0, 0, 25, 0xFFFFFF, "Nombre de planta"},
    {"TX", 301, 0, 0, 20, 0xFFFFFF, "Texto"},
    {"CS", 301, 0, 0, 20, 0xFFFF00, "Texto de superficie"},
    {"CI", 303, CentroideCroquis, 25, 25, 0x00C000, "Unidad, cuerpo o subparcela"},
    {"CP", 303, CentroideCroquis, 35, 25, 0x00FFFF, "Parcela"},
    {"AF", 311, 0, 0, 18, 0xFF8000, "Acotación de fachada"},
    {"AL", 311, 0, 0, 18, 0xFF8000, "Acotación de lindero"},
    {"AS", 311, 0, 0, 18, 0xFF8000, "Acotación interior"},
};

}  // namespace

// Each row's Color becomes ColorP, and every code also gets paper colour 0, thickness 1 and the
// flag EnPantallaEImpresora.
std::vector<RegCodigo> CodigosSemillaCroquis() {
    std::vector<RegCodigo> r;
    for (const CodigoCroquis& c : Codigos) {
        RegCodigo g;
        g.Nombre = c.Nombre;
        g.Tipo = c.Tipo;
        g.Estilo = c.Estilo;
        g.Nivel = c.Nivel;
        g.Valor = c.Valor;
        g.ColorP = c.Color;
        g.ColorI = 0;  // black on paper
        g.Grosor = 1;
        g.Banderas = EnPantallaEImpresora;
        g.Descripcion = c.Descripcion;
        r.push_back(g);
    }
    return r;
}
