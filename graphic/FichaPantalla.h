#pragma once
// The screen sheet: the part of the drawing that the graphic window shows,
// plotted on one page to a rounded scale, with its title, scale bar,
// coordinate crosses, family mark and frame. These are its measures, worked
// out from the picture's shape, the page and the world window shown; the
// graphic window asks for the scale and plots.
#include <cstdint>
#include <string>

#include "core/documento/BloqueParametrosGraf.h"

struct MedidasFicha {
    // 0 small, 1 medium, 2 large page.
    int Clase = 0;
    // Width, height and lower-left corner of the printed window, mm.
    double W = 0, H = 0, OX = 0, OY = 0;
    // The proposed scale denominator.
    double N = 1;
};

// 1 portrait when the picture is taller than it is wide, else 2 landscape.
std::int16_t OrientacionFicha(double anchoPicture, double altoPicture);

// The page class, the printed window and the proposed scale, for a picture
// of the given size, a drawable page area Wp × Hp mm and a world window
// `anchoMundo` metres wide.
MedidasFicha CalculaMedidasFicha(std::int16_t orientacion, double anchoPicture, double altoPicture, double Wp,
                                 double Hp, double anchoMundo);

// The scale proposed for a window `anchoMundo` metres wide printed W mm wide,
// rounded as the sheet shows it.
double EscalaPropuestaFicha(double anchoMundo, double W);

// The text and symbol coefficient (k1) and the line-style one (k2) for a
// document of reference scale `escalaRef` printed at 1:N.
void CoeficientesFicha(double escalaRef, double N, double& k1, double& k2);

// What the sheet asks of the plot walker: the window by scale, origin and
// size, printer colours, the codes active on the printer, the crosses, the
// title and the scale bar. `fondo` and `imagenRef` say which images go on it.
BloqueParametrosGraf BloqueFicha(const MedidasFicha& m, std::int16_t orientacion, double xMin, double yMin,
                                 double escalaRef, bool fondo, bool imagenRef, const std::string& titulo);
