// The selection rectangle of the picture and its copy to the clipboard.
#include <algorithm>
#include <cmath>

#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"
#include "platform/Lienzo.h"

void MotorZorvi::EXSeleccionar(bool Todo) {
    if (SeleccionVisible) {
        SeleccionVisible = false;
        Refresh();
    }
    if (Todo) PonerSeleccion(EsquinasX[1], EsquinasY[1], EsquinasX[3], EsquinasY[3]);
    else PonerModoZoom(2);
}

void MotorZorvi::PonerSeleccion(double X1, double Y1, double X2, double Y2) {
    SeleccionX1 = X1, SeleccionY1 = Y1, SeleccionX2 = X2, SeleccionY2 = Y2;
    SeleccionVisible = true;
    DibujaSeleccion();
    controles_.MuestraPicture();
}

void MotorZorvi::DibujaSeleccion() {
    if (!SeleccionVisible) return;
    Lienzo& pic = Picture();
    // The frame is drawn with a white XOR pen, so drawing the same box a second time restores the
    // pixels under it.
    const PlumaXor pluma(*this, 0xFFFFFF);
    pic.FijaEstiloDibujo(2);  // dotted
    double x1 = SeleccionX1, y1 = SeleccionY1, x2 = SeleccionX2, y2 = SeleccionY2;
    // The stored corners stay in world units; only these copies become picture coordinates.
    Graf.CoordPicBox(x1, y1);
    Graf.CoordPicBox(x2, y2);
    pic.Caja(x1, y1, x2, y2);
    pic.FijaEstiloDibujo(0);
}

void MotorZorvi::EXCopiar() { CopiaSeleccion("Copiar Selección"); }

// Works in picture pixels. The corners are clamped to the picture and ordered, then the box is
// copied with both edge pixels included, so x1 = 10 and x2 = 12 give w = 3. Returns false after a
// message when there is no selection, or after a beep when a side is under two pixels.
bool MotorZorvi::CopiaSeleccion(const std::string& titulo, const std::function<void(int, int, int, int)>& pixeles) {
    if (!SeleccionVisible) {
        avisos().Mensaje("No hay una selección definida", vbExclamation, titulo);
        return false;
    }
    double x1 = SeleccionX1, y1 = SeleccionY1, x2 = SeleccionX2, y2 = SeleccionY2;
    Graf.CoordPicBox(x1, y1);
    Graf.CoordPicBox(x2, y2);
    const double sw = ScaleWidth(), sh = ScaleHeight();
    auto limita = [](double v, double maximo) { return std::clamp(v, 0.0, maximo); };
    x1 = limita(x1, sw), x2 = limita(x2, sw), y1 = limita(y1, sh), y2 = limita(y2, sh);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Corners that came from pixels through the world and back may miss
    // by a hair: two pixels apart is two.
    constexpr double Margen = 1e-6;
    if (x2 - x1 < 2 - Margen || y2 - y1 < 2 - Margen) {
        Pitido();
        return false;
    }
    const int w = static_cast<int>(std::nearbyint(x2 - x1 + 1)), h = static_cast<int>(std::nearbyint(y2 - y1 + 1));
    const int x = static_cast<int>(std::nearbyint(x1)), y = static_cast<int>(std::nearbyint(y1));
    controles_.FijaPuntero(11, "");
    // The picture without the rectangle's own frame.
    SeleccionVisible = false;
    DibujaPantalla();
    SeleccionVisible = true;
    // Lets the redraw reach the screen before its pixels are read.
    ProcesaEventos();
    controles_.CopiaAlPortapapeles(x, y, w, h);
    if (pixeles) pixeles(x, y, w, h);
    // The view is painted again with its rectangle.
    Refresh();
    controles_.FijaPuntero(PunteroPant, IconoPant);
    ProcesaEventos();
    return true;
}
