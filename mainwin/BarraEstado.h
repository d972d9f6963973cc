#pragma once
// The status area's arithmetic and texts: the progress bar's scale and its
// redraw rule, the default messages and the coordinate display.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The progress bar runs on a fixed scale of 0 to 1000 (per mille of the
// caller's range) and is written only when its position moved by more than
// 15 per mille, or lies at either end.
class EstadoProgreso {
public:
    // Starts a bar over the range (bounds in either order; an empty range is
    // widened by 0.001).
    void Inicio(double minimo, double maximo);
    // The position to write to the bar, or nothing when the bar stays as it
    // is (also when no bar runs).
    std::optional<std::int16_t> Valor(double valor);
    void Final() { enMarcha_ = false; }
    bool EnMarcha() const { return enMarcha_; }
    std::int16_t UltimoMostrado() const { return ultimo_; }

private:
    bool enMarcha_ = false;
    double inferior_ = 0, superior_ = 1;
    std::int16_t ultimo_ = 0;
};

// Panel 1's default text: the program's description in the view mode,
// "Modo Dibujo/Edición." in the draw/edit mode (both without the two
// leading blanks).
std::string MensajeDefecto(bool modoVisualizacion, const std::string& tituloAplicacion,
                           const std::string& nombreFamilia);

// Panels 2 and 3 of a pointer position: "1234.500  -20.000" (the elevation
// appended when it is defined), and the distance ("" when undefined). The
// decimal separator is the user's regional one.
void TextoCoordenadas(double xc, double yc, double zc, double dc, std::string& panel2, std::string& panel3);

// Tiles for n child windows in an area: side by side (vertical tiling, every
// tile the full height) or one above the other (horizontal tiling, every
// tile the full width); the last tile takes what the division leaves.
struct Rectangulo {
    int X = 0, Y = 0, Ancho = 0, Alto = 0;
    bool operator==(const Rectangulo&) const = default;
};
std::vector<Rectangulo> Mosaico(int n, int ancho, int alto, bool vertical);

// The progress strip of the status area for the frame's inner width (twips):
// the bar keeps its width and stands 210 from the right edge, the label ends
// 200 before the bar; neither the bar's left edge nor the label's width goes
// below 1000 (a narrow frame cuts the bar off on the right).
struct TiraProgreso {
    int IzquierdaBarra = 0, AnchoEtiqueta = 0;
    bool operator==(const TiraProgreso&) const = default;
};
TiraProgreso ColocaTiraProgreso(int anchoInterior, int anchoBarra);
