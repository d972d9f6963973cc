#pragma once
// The coordinate adjustment of the background image as plain functions: the
// two least-squares fits between image and terrain, the texts of its report,
// the ".geo" file that places the image again, and the null-rotation rule.
#include <string>

#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "graphic/MotorZorvi.h"

struct ResultadoAjusteImagen {
    CoefTransformacion Directa;   // image -> terrain
    CoefTransformacion Inversa;   // terrain -> image
    DatosAjuste Datos;            // the forward fit's record (points set aside)
    ResultadoAjuste Resultado;    // calculated points, differences, errors, angle
};

// Fits both directions on the image slot of d (NumPuntosImagen pairs). Throws
// the fit's error (a count outside 3 to 7, points in a line).
ResultadoAjusteImagen CalculaAjusteImagen(const DatINI& d, clMath& gm);

// The three texts the report appends, each ending with CR LF: the table of
// points, the corners, and the hint to repeat.
struct TextosInformeAjuste {
    std::string Puntos, Esquinas, Repetir;
};
TextosInformeAjuste TextosAjusteImagen(const DatINI& d, const ResultadoAjusteImagen& r, clMath& gm);

// The two lines of the ".geo" file, each ended by CR LF.
std::string TextoArchivoGeo(const DatINI& d);
// True when the angle, taken to [0, 2π), is within 0.005 of no rotation.
bool GiroNulo(double angulo, clMath& gm);
