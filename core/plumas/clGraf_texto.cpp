// Texts and point symbols of the screen pen.
#include <algorithm>
#include <cmath>

#include "core/base/PaginaCodigos.h"
#include "core/plumas/clGraf.h"

void clGraf::Texto(std::string_view texto, double x, double y) {
    // Texts outside the window, and empty texts, draw nothing. Texts smaller than 1.1 picture
    // units draw one pixel instead.
    if (x < XMin() || y < YMin() || x > XMax() || y > YMax() || texto.empty()) return;
    Mover(x, y);
    Lienzo* l = LienzoActual();
    if (!l) return;
    if (AnchoTextoPantalla() < 1.1 || AltoTextoPantalla() < 1.1) {
        l->Punto(l->ActualX(), l->ActualY());
        return;
    }
    double X = x, Y = y;
    CoordPicBox(X, Y);
    // Y is negated back to y up, which is the form the stroke and system-font paths take.
    Y = -Y;
    if (Justificacion() == 1 || Justificacion() == 4) {
        // The insertion mark: a 2 x 2 dot on the insertion pixel, to its right and below.
        l->Punto(X, -Y);
        l->Punto(X + 1, -Y);
        l->Punto(X + 1, -Y + 1);
        l->Punto(X, -Y + 1);
    }
    if (FuenteWin() != FuenteTrazos) {
        TextoFuenteWindows(std::string(texto), X, Y);
        return;
    }
    // ASCII is the same in the code page: the text is laid out as it comes.
    if (std::all_of(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        TrazaTextoTrazos(texto, X, Y, AnchoTextoPantalla(), AltoTextoPantalla());
    else
        TrazaTextoTrazos(Utf8AAnsi(texto), X, Y, AnchoTextoPantalla(), AltoTextoPantalla());
    // After the strokes, the line width and the canvas's current point at the insertion point are
    // restored.
    FijaGrosor(GrosorLinea());
    l->FijaActual(X, -Y);
}

void clGraf::TextoNoInv(std::string_view texto, double x, double y) {
    if (x < XMin() || y < YMin() || x > XMax() || y > YMax() || texto.empty()) return;
    const double a = Mat().NormalizaAngulo(AnguloTexto());
    // Only angles strictly between π/2 and 3π/2 are turned by π.
    if (a <= Mat().PiMedios() || a >= 3 * Mat().PiMedios()) {
        Texto(texto, x, y);
        return;
    }
    // The insertion point is moved along the baseline by s and across it by 1.1 heights, so that
    // the turned text covers the same place. At a = π with width 2 and 5 characters, s = 8.1,
    // giving qx = x − 8.1 and qy = y − 1.1·AltoTexto.
    double s = 0.81 * AnchoTexto() * static_cast<double>(LongitudCaracteres(texto));
    if (Justificacion() == 2) s = 0;
    else if (Justificacion() == 3 || Justificacion() == 4) s = -s;
    const double ux = std::cos(a), uy = std::sin(a);
    const double qx = x + s * ux - 1.1 * AltoTexto() * uy;
    const double qy = y + s * uy + 1.1 * AltoTexto() * ux;
    const double guardado = AnguloTexto();
    FijaAnguloTexto(Mat().NormalizaAngulo(Mat().Pi() + a));
    // The text angle is restored even when Texto throws.
    try {
        Texto(texto, qx, qy);
    } catch (...) {
        FijaAnguloTexto(guardado);
        throw;
    }
    FijaAnguloTexto(guardado);
}

void clGraf::Simbolo(double x, double y) {
    if (x < XMin() || x > XMax() || y < YMin() || y > YMax()) return;
    Mover(x, y);
    Lienzo* l = LienzoActual();
    if (!l) return;
    if (TamañoPantalla() < 1.1) {
        l->Punto(l->ActualX(), l->ActualY());
        return;
    }
    double cx = x, cy = y;
    PuntoDispositivo(cx, cy);
    // The figure is drawn at GrosorSimbolo with half the screen size as its radius. The line width
    // is then restored, and the device point is moved to the centre.
    FijaGrosor(GrosorSimbolo());
    DibujaFiguraSimbolo(cx, cy, TamañoPantalla() / 2);
    FijaGrosor(GrosorLinea());
    MoverDirecto(cx, cy);
}
