// Texts of the screen pen in a system font (font number other than 0).
#include <algorithm>
#include <cmath>

#include "core/plumas/clGraf.h"

void clGraf::TextoFuenteWindows(const std::string& texto, double X, double Y) {
    Lienzo* l = LienzoActual();
    if (!l) return;
    // Font: 1.15 times the character height in points (a pixel is 3/4 of a
    // point on the screen), held to 1 .. 2150.
    const double h = AltoTextoPantalla();
    const double puntos = std::clamp(1.15 * h * 0.75, 1.0, 2150.0);
    const std::int32_t estilo = EstiloFuente();
    const bool valido = estilo >= 0 && estilo <= 7;
    l->FijaFuente(FuenteTexto(), puntos, valido && (estilo & 1), valido && (estilo & 2), valido && (estilo & 4),
                  false);
    l->FijaFuenteTransparente(true);

    const double a = AnguloTexto();
    const bool girado = a >= 0.005;
    // A turned text is measured with one trailing blank.
    const double ancho = l->AnchoTexto(girado ? texto + " " : texto);
    const double ux = std::cos(a), uy = std::sin(a);
    double o = 0;
    if (Justificacion() == 2) o = ancho / 2;
    else if (Justificacion() == 3 || Justificacion() == 4) o = ancho;
    const double kx = X - o * ux - 1.15 * h * uy;
    const double ky = Y - o * uy + 1.15 * h * ux;
    l->FijaActual(kx, -ky);
    if (girado) TextoGirado(texto);
    else l->Escribe(texto, 0);
    l->FijaActual(X, -Y);
}

void clGraf::TextoGirado(const std::string& texto) {
    // The font's escapement is kept in tenths of a degree.
    const double decimas = std::round(Mat().RadAGrados(Mat().NormalizaAngulo(AnguloTexto())) * 10);
    LienzoActual()->Escribe(texto, decimas / 10);
}
