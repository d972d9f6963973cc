/*
 * Works out the screen sheet's layout for the print routine: the orientation from the view's
 * proportions, the printed window's size and origin on the page, a rounded proposed scale, the
 * text and line coefficients, and the parameter block handed to the plotter. The caller takes the
 * orientation first and passes it with the page size to CalculaMedidasFicha. It then lets the user
 * replace N and builds the block with BloqueFicha.
 */
#include "graphic/FichaPantalla.h"

#include <algorithm>
#include <cmath>

#include "core/base/defGeneral.h"

std::int16_t OrientacionFicha(double anchoPicture, double altoPicture) { return altoPicture > anchoPicture ? 1 : 2; }

// Example: a world width of 317 on a window 250 wide gives 31700 / 25 = 1268, which is rounded to
// the nearest 100 as 1300. A NaN or infinite result, as from a zero width, falls to the 100000000
// limit.
double EscalaPropuestaFicha(double anchoMundo, double W) {
    // The divisor is held in single precision, as the sheet always had it.
    const float divisor = static_cast<float>(W / 10);
    double N = anchoMundo * 100 / divisor;
    if (!(N <= 100000000)) return 100000000;
    if (N < 1) return 1;
    auto multiplo = [&](double m) { return m * std::nearbyint(N / m); };
    if (N <= 10) return multiplo(1);
    if (N <= 100) return multiplo(10);
    if (N <= 500) return multiplo(50);
    if (N <= 2000) return multiplo(100);
    return multiplo(250);
}

MedidasFicha CalculaMedidasFicha(std::int16_t orientacion, double anchoPicture, double altoPicture, double Wp,
                                 double Hp, double anchoMundo) {
    MedidasFicha m;
    const double rs = altoPicture / anchoPicture, rp = Hp / Wp;
    // Class 2 is for pages larger than 350 by 500 either way round, and class 1 for pages larger
    // than 250 by 350. Smaller pages keep MedidasFicha's default class.
    if ((Hp > 350 && Wp > 500) || (Hp > 500 && Wp > 350))
        m.Clase = 2;
    else if ((Hp > 250 && Wp > 350) || (Hp > 350 && Wp > 250))
        m.Clase = 1;
    // Height (view relatively taller than the page) and width, by class and
    // orientation (portrait, landscape).
    static constexpr double Alturas[3][2] = {{268, 178}, {380, 264}, {552, 376}};
    static constexpr double Anchuras[3][2] = {{163, 253}, {249, 365}, {361, 537}};
    const int o = orientacion == 1 ? 0 : 1;
    // Example: a view of 800 by 600 (rs 0.75) on a landscape page of 280 by 200 (rp about 0.71,
    // class 0) is relatively taller. So H is 178 and W is 237.3, and the origin 25, 10 then fits
    // on the page.
    if (rs > rp) {
        m.H = std::min(Alturas[m.Clase][o], Hp);
        m.W = m.H / rs;
    } else {
        m.W = std::min(Anchuras[m.Clase][o], Wp);
        m.H = m.W * rs;
    }
    m.OX = 25;
    if (m.OX + m.W > Wp) m.OX = Wp - m.W;
    if (m.OX < 0) m.OX = 0;
    m.OY = 10;
    if (m.OY + m.H > Hp) m.OY = Hp - m.H;
    if (m.OY < 0) m.OY = 0;
    m.N = EscalaPropuestaFicha(anchoMundo, m.W);
    return m;
}

// With reference scale 1000 and N 4000, k is 0.25, so text and symbols use 0.45 and lines use 0.5.
// A 0/0 ratio also gives 0.45.
void CoeficientesFicha(double escalaRef, double N, double& k1, double& k2) {
    const double k = escalaRef / N;
    k1 = std::clamp(std::isnan(k) ? 0.45 : k, 0.45, 2.0);
    k2 = std::clamp(k1, 0.5, 1.0);
}

BloqueParametrosGraf BloqueFicha(const MedidasFicha& m, std::int16_t orientacion, double xMin, double yMin,
                                 double escalaRef, bool fondo, bool imagenRef, const std::string& titulo) {
    double k1 = 1, k2 = 1;
    CoeficientesFicha(escalaRef, m.N, k1, k2);
    const bool imagen = fondo || imagenRef;
    // Flags are written as the plot dialog writes them (-1 true).
    BloqueParametrosGraf b;
    b.Banderas = BloqueParametrosGraf::HojaRectangulo;
    b.EsTrapezoide = 0;
    b.RecEscala = m.N;
    b.RecXOrigen = xMin;
    b.RecYOrigen = yMin;
    b.RecAncho = static_cast<float>(m.W / 10);
    b.RecAlto = static_cast<float>(m.H / 10);
    b.ModoColor = 2;
    b.Seleccion = 8192;
    b.CoefText = b.CoefSimb = static_cast<float>(k1);
    b.CoefLin = static_cast<float>(k2);
    b.CoefGrosor = imagen ? 1.6f : 1.0f;
    b.Fondo = fondo ? -1 : 0;
    b.Orientacion = orientacion;
    b.XOrigen = static_cast<float>(m.OX);
    b.YOrigen = static_cast<float>(m.OY);
    b.IDRef = imagenRef ? -1 : 0;
    b.Eje = -1;
    b.GrosorEje = imagen ? 0.35f : 0.15f;
    b.ColorEje = imagen ? -1 : 0;
    b.DistDiv = 100;
    b.ConTitulo = -1;
    b.TamTit = 3;
    b.PosXTit = static_cast<float>(m.OX + 10);
    b.PosYTit = static_cast<float>(m.OY + m.H + 2);
    b.ConEscala = -1;
    b.TamEsc = 4;
    b.PosXEsc = static_cast<float>(m.OX + m.W - 45);
    b.PosYEsc = static_cast<float>(m.OY + m.H + 2);
    b.TextoTitulo = defGeneral::AbreviaTexto(titulo, 64);
    return b;
}
