// The geometry and numbering steps of the drawing tools.
#include "graphic/GeometriaDibujo.h"

#include <algorithm>
#include <cmath>

#include "core/base/defGeneral.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"

namespace GeometriaDibujo {

// std::nearbyint rounds in the current floating-point mode, which by default is to nearest with
// ties to even: 0.5 gives 0, and 1.5 and 2.5 both give 2.
double RedondeoPar(double v) { return std::nearbyint(v); }

bool PuntoFinito(const PuntoXYZ& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

std::vector<PuntoXYZ> LimpiaPuntos(const clMath& gm, const std::vector<PuntoXYZ>& puntos, double vectorMinimo) {
    if (puntos.size() < 2) return puntos;
    std::vector<PuntoXYZ> copia = puntos;
    std::int32_t n = static_cast<std::int32_t>(copia.size());
    // For vectorMinimo 5 the tolerance is 0.005.
    const double tol = vectorMinimo > 0 ? vectorMinimo / 1000 : 1e-6;
    // Decimals outside -10..10: the coordinates are not rounded.
    if (!gm.DepuraPolilinea(tol, n, copia, 99) || n < 1) return {puntos.front()};
    // n comes back as the count of points the cleaning kept, and copia is cut to that count.
    copia.resize(static_cast<std::size_t>(n));
    // Two survivors with equal X and Y but different Z still collapse to one point, since Z is not
    // compared.
    if (copia.size() == 2 && copia[0].X == copia[1].X && copia[0].Y == copia[1].Y) copia.resize(1);
    return copia;
}

bool Rectangulo(const clMath& gm, const PuntoXYZ& p0, const PuntoXYZ& p1, const PuntoXYZ& p2,
                std::vector<PuntoXYZ>& salida) {
    PuntoXYZ q1 = p1, q3{};
    // RectanguloTresPuntos receives q1's and q3's X and Y to write the second and fourth corners;
    // q1 keeps p1's Z and q3 takes p0's.
    if (!gm.RectanguloTresPuntos(p0.X, p0.Y, q1.X, q1.Y, p2.X, p2.Y, q3.X, q3.Y)) return false;
    q3.Z = p0.Z;
    // The fifth point repeats p0 so the outline is closed; any non-finite coordinate makes the
    // result false.
    salida = {p0, q1, p2, q3, p0};
    return std::all_of(salida.begin(), salida.end(), PuntoFinito);
}

int SegmentosCirculo(double radio, double escalaRef) {
    // t is the radius scaled by 100 over the reference scale: radius 10 at 1:1000 gives t = 1, so
    // 72 segments; radius 60 gives 6, so 144.
    const double t = radio * 100 / escalaRef;
    if (t > 5) return 144;
    if (t > 0.5) return 72;
    if (t > 0.25) return 36;
    return 24;
}

bool PuntosCirculo(const clMath& gm, std::int16_t modo, bool& arco, double radio, double escalaRef,
                   const std::vector<PuntoXYZ>& tomados, std::vector<PuntoXYZ>& salida) {
    salida.clear();
    // Mode 1 needs one taken point, mode 2 two, any other mode three; with fewer, the result is
    // false and salida stays empty.
    const std::size_t necesarios = modo == 1 ? 1 : modo == 2 ? 2 : 3;
    if (tomados.size() < necesarios) return false;
    const PuntoXYZ& p0 = tomados[0];
    // Without an arc the sweep is a full turn, from 0 to 2π.
    double cx = p0.X, cy = p0.Y, r = 0, a0 = 0, a1 = gm.DosPi();
    if (modo == 1) {
        r = radio;
        arco = false;
    } else if (modo == 2) {
        r = gm.Distancia(p0.X, p0.Y, tomados[1].X, tomados[1].Y);
        arco = false;
    } else {
        double x1 = p0.X, y1 = p0.Y, x2 = tomados[1].X, y2 = tomados[1].Y;
        // ArcoTresPuntos returns the radius and leaves the centre in x1, y1 and, for an arc, its
        // start and end angles in x2, y2, which the next lines read.
        r = gm.ArcoTresPuntos(x1, y1, x2, y2, tomados[2].X, tomados[2].Y);
        cx = x1, cy = y1;
        if (arco) a0 = x2, a1 = y2;
    }
    // Written as !(r >= 0.0001) so that a NaN radius fails too.
    if (!(r >= 0.0001) || !std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy)) return false;
    const double barrido = std::fabs(a1 - a0);
    // π/720 is a quarter of a degree; a full circle sweeps 2π and passes.
    if (!(gm.Pi() / 720 <= barrido)) return false;
    const int n = SegmentosCirculo(r, escalaRef);
    const double paso = gm.DosPi() / n;
    // Every generated point takes the Z of the first taken point.
    auto punto = [&](double a) { return PuntoXYZ{cx + r * std::cos(a), cy + r * std::sin(a), p0.Z}; };
    if (!arco) {
        // k runs to n inclusive, so the last point lies at angle 2π and closes the circle on the
        // first.
        for (int k = 0; k <= n; ++k) salida.push_back(punto(k * paso));
        return true;
    }
    // The arc keeps the circle's step: a 90° sweep with 72 segments per turn gives 18 segments,
    // and a tiny sweep is still given 3.
    const int m = std::max(3, static_cast<int>(RedondeoPar(barrido / paso)));
    const double p = barrido / m;
    const PuntoXYZ inicio = punto(a0);
    // When the point at the start angle lies more than 0.009 from the first taken point, the
    // points run from a1 back to a0 instead, so the walk starts from the other end.
    const bool alReves = gm.Distancia(inicio.X, inicio.Y, p0.X, p0.Y) > 0.009;
    for (int k = 0; k <= m; ++k) salida.push_back(alReves ? punto(a1 - k * p) : punto(a0 + k * p));
    return true;
}

bool Paralela(clMath& gm, double distancia, double vectorMinimo, const std::vector<PuntoXYZ>& eje,
              std::vector<PuntoXYZ>& salida) {
    salida.clear();
    const std::int32_t n = static_cast<std::int32_t>(eje.size());
    if (n < 2) return false;
    std::vector<PuntoXY> lista(eje.size());
    for (std::size_t i = 0; i < eje.size(); ++i) lista[i] = {eje[i].X, eje[i].Y};
    // For vectorMinimo 5 the tolerance is 0.5.
    const double tol = vectorMinimo > 0 ? vectorMinimo / 10 : 0.0005;
    std::int32_t m = n;
    // m enters as the axis count and comes back as the offset's count; an offset with fewer than
    // two points fails.
    if (!gm.ParalelaPolilinea(distancia, tol, m, lista) || m < 2) return false;
    // f maps each offset vertex back to an axis vertex for its Z: 5 axis points and 3 offset
    // points give f = 2, so offset vertices 0, 1 and 2 take the Z of axis vertices 0, 2 and 4.
    const double f = static_cast<double>(n - 1) / (m - 1);
    for (std::int32_t k = 0; k < m; ++k) {
        const auto i = std::min<std::int32_t>(n - 1, static_cast<std::int32_t>(RedondeoPar(k * f)));
        salida.push_back({lista[k].X, lista[k].Y, eje[i].Z});
    }
    return std::all_of(salida.begin(), salida.end(), PuntoFinito);
}

bool CalculaAcotacion(const clMath& gm, bool dosPuntos, double distancia, const PuntoXY& p0, const PuntoXY& p1,
                      const PuntoXY& p2, Acotacion& a) {
    double az = 0;
    // l is the length from p0 to p1 and az is its azimuth; a zero or NaN length fails the next
    // test.
    const double l = gm.DistanciaAzimut(az, p0.X, p0.Y, p1.X, p1.Y);
    if (!(l > 0)) return false;
    double d;
    if (dosPuntos) {
        d = distancia;
        a.AcotDist = -d;
    } else {
        double px = p2.X, py = p2.Y;
        // In three-point mode, d is what ProyeccionPuntoRecta returns for p2 against the line
        // p0–p1. The side of p2 comes from the normalised turn between the azimuths to p1 and to
        // p2.
        d = gm.ProyeccionPuntoRecta(p0.X, p0.Y, p1.X, p1.Y, px, py);
        double b = 0;
        gm.DistanciaAzimut(b, p0.X, p0.Y, p2.X, p2.Y);
        const double giro = gm.NormalizaAngulo(az - b);
        if (giro >= 0 && giro <= gm.Pi()) {
            // In every branch, AcotDist ends as the negative of the offset d that is applied to
            // the ends.
            a.AcotDist = -d;
        } else {
            a.AcotDist = d;
            d = -d;
        }
    }
    a.Longitud = l;
    // Both ends move by the same vector (d·sin az, −d·cos az), so X1Y1–X2Y2 is p0–p1 shifted
    // parallel to itself.
    a.X1 = p0.X + d * std::sin(az);
    a.Y1 = p0.Y - d * std::cos(az);
    a.X2 = p1.X + d * std::sin(az);
    a.Y2 = p1.Y - d * std::cos(az);
    return std::isfinite(a.X1) && std::isfinite(a.Y1) && std::isfinite(a.X2) && std::isfinite(a.Y2);
}

int TamañoDosPuntos(std::int16_t tipo, double distancia, double escalaRef, const std::string& rotulo, double z,
                    double angulo, std::int16_t& ancho, std::int16_t& alto) {
    // s starts as the distance scaled by 10000 over the reference scale: 2 units at 1:1000 give
    // 20.
    double s = distancia * 10000 / escalaRef;
    double factorAlto = 0;
    switch (tipo) {
    case 101: case 102: s = 2 * s; break;
    case 111: s = s * std::cos(angulo); break;
    case 301: case 303: {
        const auto n = LongitudCaracteres(rotulo);
        // An empty label returns 1 before ancho or alto is written.
        if (n < 1) return 1;
        // A four-character label with s = 20 gives width 5 and height 5 / 0.8 = 6.25, which rounds
        // to 6.
        s = s / static_cast<double>(n);
        factorAlto = 0.8;
        break;
    }
    case 302: {
        // The appended space makes the count at least 1.
        const auto n = LongitudCaracteres(defGeneral::FormatoNumero(z, 1, 2) + " ");
        s = s / static_cast<double>(n);
        factorAlto = 0.8889;
        break;
    }
    // Other types return 2 and leave ancho and alto untouched.
    default: return 2;
    }
    // NaN becomes 1, and values are held between 1 and 9999 before the int16 conversion, both for
    // the width and for the height derived from it.
    auto limita = [](double v) { return std::isnan(v) ? 1.0 : std::clamp(v, 1.0, 9999.0); };
    s = limita(s);
    ancho = static_cast<std::int16_t>(RedondeoPar(s));
    if (factorAlto > 0) alto = static_cast<std::int16_t>(RedondeoPar(limita(s / factorAlto)));
    return 0;
}

bool IncrementaPuerta(std::string& puerta) {
    const std::string t = puerta;
    double v = 0;
    try {
        // If ValNum throws ErrorSistema, the text is not read as a number and the door is left as
        // it was.
        v = defGeneral::ValNum(t);
    } catch (const ErrorSistema&) {
        return false;
    }
    // A zero value covers letters: only a single letter A–Y or a–y steps on, while "Z" or "0"
    // returns false.
    if (v == 0) {
        if (t.size() == 1 && ((t[0] >= 'A' && t[0] <= 'Y') || (t[0] >= 'a' && t[0] <= 'y'))) {
            puerta = std::string(1, static_cast<char>(t[0] + 1));
            return true;
        }
        return false;
    }
    if (!std::isfinite(v) || std::fabs(v) > 1e15) return false;
    // The leading zero is kept only while the next number stays one figure: "05" becomes "06" and
    // "08" becomes "09", but "09" goes to "10".
    const std::string prefijo = v > 0 && !t.empty() && t[0] == '0' && v < 8.5 ? "0" : "";
    // The value is rounded half to even before 1 is added, so "2.5" gives "3", and a negative such
    // as "-3" gives "-2".
    std::string nuevo = prefijo + std::to_string(static_cast<long long>(RedondeoPar(v)) + 1);
    // Only the last three characters are kept, so "1234" becomes "235".
    if (nuevo.size() > 3) nuevo = nuevo.substr(nuevo.size() - 3);
    puerta = nuevo;
    return true;
}

std::string SiguienteLetraSubparcela(const std::string& rotulo) {
    if (rotulo.size() != 1) return rotulo;
    const char c = rotulo[0];
    // 'o' is skipped after 'n', and 'x' and 'y' are skipped after 'w'; those letters themselves
    // still step on: 'o' to 'p', 'x' to 'y', 'y' to 'z'.
    switch (c) {
    case 'n': return "p";
    case 'w': return "z";
    case 'N': return "P";
    case 'W': return "Z";
    default: break;
    }
    // z, Z, digits and any other character come back unchanged, as do labels of other lengths.
    if ((c >= 'a' && c <= 'y') || (c >= 'A' && c <= 'Y')) return std::string(1, static_cast<char>(c + 1));
    return rotulo;
}

void IncrementaRefCat(cldGElto& e) {
    if (e.Tipo() != 303 || (e.Centroide() != 1536 && e.Centroide() != 1540)) return;
    // The parcel number is widened to 64 bits before 1 is added.
    const std::int64_t b = static_cast<std::int64_t>(e.Parcela()) + 1;
    const std::string ref = e.RefCat();
    // The length is counted in characters by LongitudCaracteres; any other length leaves the
    // reference as it is.
    if (LongitudCaracteres(ref) != 14) return;
    if (e.Estilo() == 33 && b <= 99999) {
        // Style 33 keeps the first nine characters and writes b after them with
        // FormatoNumeroFijo(b, 5, 0).
        e.RefCat(ref.substr(0, 9) + defGeneral::FormatoNumeroFijo(static_cast<double>(b), 5, 0));
    } else if (e.Estilo() == 22 && b <= 329) {
        // Style 22 replaces characters 5 and 6 with the two-character code of b and keeps the
        // rest.
        e.RefCat(ref.substr(0, 5) + defGeneral::CodigoDosCaracteres(static_cast<std::int32_t>(b)) + ref.substr(7));
    }
}

std::string RotuloParcelaUrbana(std::int32_t parcela, bool numerico) {
    return numerico ? defGeneral::FormatoNumeroFijo(parcela, 2, 0) : defGeneral::CodigoDosCaracteres(parcela);
}

}  // namespace GeometriaDibujo
