/*
 * Fits the background image to terrain coordinates and renders the fit as report text.
 * CalculaAjusteImagen copies up to seven point pairs from the DatINI image slot into two
 * DatosAjuste records, one per direction. The reverse record goes through gm.CalculaTransformacion
 * and the forward one through gm.AjusteTransformacion. Only the forward fit fills the residuals,
 * errors and angle that TextosAjusteImagen prints. Non-finite coefficients raise an error, so
 * TextosAjusteImagen and the ".geo" text only ever see a finished fit.
 */
#include "graphic/AjusteImagen.h"

#include <algorithm>
#include <cmath>

#include "core/base/defGeneral.h"

using defGeneral::FormatoNumero;

namespace {

CoefTransformacion Coeficientes(const DatosAjuste& a) {
    CoefTransformacion t;
    t.x0 = a.CentroOrigen[0];
    t.y0 = a.CentroOrigen[1];
    t.tx = a.CentroDestino[0];
    t.ty = a.CentroDestino[1];
    t.a = a.Matriz[0][0];
    t.b = a.Matriz[0][1];
    t.c = a.Matriz[1][0];
    t.d = a.Matriz[1][1];
    return t;
}

// A fit that divided by zero leaves infinities or NaN in the coefficients; this turns that into
// ErrorSistema 11 rather than returning them.
void Finito(const CoefTransformacion& t) {
    for (double v : {t.tx, t.ty, t.x0, t.y0, t.a, t.b, t.c, t.d})
        if (!std::isfinite(v)) throw ErrorSistema(11, "División por cero");
}

}  // namespace

ResultadoAjusteImagen CalculaAjusteImagen(const DatINI& d, clMath& gm) {
    ResultadoAjusteImagen r;
    const int n = d.NumPuntosImagen;
    DatosAjuste inv;
    inv.NumPuntos = d.NumPuntosImagen;
    // Copies at most seven pairs, while NumPuntos keeps the raw count so the fit itself can refuse
    // a count it does not accept.
    for (int i = 0; i < n && i < 7; ++i) {
        inv.IdPunto[i] = i + 1;
        // Each point gets a small distinct third value. For point 1, that is 1.1e-6 on the
        // reference side and 1e-7 on the Inst. side.
        inv.Origen[i] = {d.PuntosX[i][0], d.PuntosY[i][0], (i + 11) * 1e-7};
        inv.Destino[i] = {d.PuntosInstX[i][0], d.PuntosInstY[i][0], (i + 1) * 1e-7};
    }
    inv.Tolerancia = 1000000;
    gm.CalculaTransformacion(inv);
    // The collinearity check runs once on the reverse record; the forward record reuses the same
    // points.
    clMath::CompruebaNoAlineados(inv);
    r.Inversa = Coeficientes(inv);
    Finito(r.Inversa);

    DatosAjuste& dir = r.Datos;
    dir.NumPuntos = d.NumPuntosImagen;
    for (int i = 0; i < n && i < 7; ++i) {
        dir.IdPunto[i] = i + 1;
        dir.Origen[i] = {d.PuntosInstX[i][0], d.PuntosInstY[i][0], (i + 1) * 1e-7};
        dir.Destino[i] = {d.PuntosX[i][0], d.PuntosY[i][0], (i + 11) * 1e-7};
    }
    dir.Tolerancia = 1000000;
    // Only this fit fills r.Resultado, which holds the errors and rotation the report shows.
    gm.AjusteTransformacion(dir, r.Resultado);
    r.Directa = Coeficientes(dir);
    Finito(r.Directa);
    return r;
}

TextosInformeAjuste TextosAjusteImagen(const DatINI& d, const ResultadoAjusteImagen& r, clMath& gm) {
    const char* CRLF = "\r\n";
    TextosInformeAjuste t;
    const DatosAjuste& a = r.Datos;
    // Clamped to 0..7 so the fixed-size point arrays are never read outside their range, even for
    // a negative or oversized count.
    const int n = std::min<int>(7, std::max<int>(0, a.NumPuntos));
    std::string& s = t.Puntos;
    s = "Pt.       X Ref.   (X Inst.)        Y Ref.   (Y Inst.)";
    s += CRLF;
    for (int i = 0; i < n; ++i) {
        s += FormatoNumero(i + 1, 2, 0) + FormatoNumero(a.Destino[i][0], 14, 4) + " (" +
             FormatoNumero(a.Origen[i][0], 9, 2) + ")" + FormatoNumero(a.Destino[i][1], 14, 4) + " (" +
             FormatoNumero(a.Origen[i][1], 9, 2) + ")" + CRLF;
    }
    s += CRLF;
    s += "Pt.      X Calc.    (Dif. X)       Y Calc.    (Dif. Y)";
    s += CRLF;
    for (int i = 0; i < n; ++i) {
        double x = 0, y = 0;
        // Recomputes each Inst. point with the forward coefficients. A reference X of 100.0
        // computed as 100.25 prints a difference of 0.2500.
        r.Directa.Aplica(a.Origen[i][0], a.Origen[i][1], x, y);
        s += FormatoNumero(i + 1, 2, 0) + FormatoNumero(x, 14, 4) + " (" + FormatoNumero(x - a.Destino[i][0], 9, 4) +
             ")" + FormatoNumero(y, 14, 4) + " (" + FormatoNumero(y - a.Destino[i][1], 9, 4) + ")" + CRLF;
    }
    s += CRLF;
    s += "Error X: " + FormatoNumero(r.Resultado.ErrorMedio[0], 10, 4) + CRLF;
    s += "Error Y: " + FormatoNumero(r.Resultado.ErrorMedio[1], 10, 4) + CRLF;
    s += CRLF;
    if (a.NumFalsos > 0) {
        s += a.NumFalsos == 1 ? "Punto más falso: " : "Puntos más falsos: ";
        for (int k = 0; k < a.NumFalsos && k < 7; ++k) s += std::to_string(a.IdFalsos[k]) + "  ";
        s += CRLF;
    }
    // The rotation is stored in radians and shown in degrees.
    s += "Angulo de Giro: " + FormatoNumero(gm.RadAGrados(r.Resultado.Giro), 1, 2) + " grados." + CRLF;
    t.Esquinas = std::string("Esquinas:          X              Y") + CRLF + "  Mínimo:" +
                 FormatoNumero(d.LimiteXMin[1], 15, 3) + FormatoNumero(d.LimiteYMin[1], 15, 3) + CRLF + "  Máximo:" +
                 FormatoNumero(d.LimiteXMax[1], 15, 3) + FormatoNumero(d.LimiteYMax[1], 15, 3) + CRLF;
    t.Repetir = std::string("Si desea REPETIR el ajuste: Ctrl+J o") + CRLF + "Menú Ver > Ajuste de coordenadas." + CRLF;
    return t;
}

std::string TextoArchivoGeo(const DatINI& d) {
    return FormatoNumero(d.LimiteXMin[1], 1, 3) + "," + FormatoNumero(d.LimiteYMin[1], 1, 3) + "\r\n" +
           FormatoNumero(d.LimiteXMax[1], 1, 3) + "," + FormatoNumero(d.LimiteYMax[1], 1, 3) + "\r\n";
}

// Normalizes to [0, 2π) and then accepts either end. An angle of -0.003 becomes 2π - 0.003, so the
// second test gives 0.003 < 0.005 and returns true.
bool GiroNulo(double angulo, clMath& gm) {
    const double r = gm.NormalizaAngulo(angulo);
    if (r < 0.005) return true;
    return std::fabs(2 * gm.Pi() - r) < 0.005;
}
