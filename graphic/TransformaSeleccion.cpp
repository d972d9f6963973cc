/*
 * Moves, turns, scales and mirrors the elements in edition through a similarity fixed by two point
 * pairs, and traces their outline for the rubber band. Similitud::Desde derives the coefficients
 * and measures the turn and size, and TransformaElemento applies them according to each element's
 * type code. TransformaSeleccion walks the marked elements under one undo point, replacing each or
 * adding a changed copy. PreparaVisualizacionDinamica builds a list of points with the pen state
 * carried in Z. Both walkers look up codes as they go, so they save the document's current code
 * name first and restore it at the end.
 */
#include "graphic/TransformaSeleccion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "platform/Avisos.h"
#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "graphic/ReemplazoElto.h"

bool Similitud::Desde(double x1, double y1, double x2, double y2, double X1, double Y1, double X2, double Y2,
                      bool simetria, const clMath& gm) {
    // L is the squared source length. For example, (0,0)-(1,0) sent to (0,0)-(0,2) gives dx 1, dy
    // 0, L 1, A 0 and B 2, which is a quarter turn with double size.
    const double dx = x2 - x1, dy = y2 - y1, L = dx * dx + dy * dy;
    // The negated comparison also rejects NaN, so coincident source points (L 0) and non-finite
    // input both fail before any division.
    if (!(L > 0) || !std::isfinite(L)) return false;
    Similitud s;
    // Reading points as complex numbers, A + iB = (Z2 − Z1)·conj(z2 − z1)/|z2 − z1|²; A and B are
    // its real and imaginary parts.
    s.A = (dx * (X2 - X1) + dy * (Y2 - Y1)) / L;
    s.B = (dx * (Y2 - Y1) - dy * (X2 - X1)) / L;
    // The translation is chosen so that (x1,y1) lands exactly on (X1,Y1).
    s.Tx = X1 - s.A * x1 + s.B * y1;
    s.Ty = Y1 - s.B * x1 - s.A * y1;
    // Turn and size measured on a reference segment.
    const double rx1 = 100000, ry1 = 1000000, rx2 = 800000, ry2 = 200000;
    double tx1, ty1, tx2, ty2;
    s.Aplica(rx1, ry1, tx1, ty1);
    s.Aplica(rx2, ry2, tx2, ty2);
    // The turn and size are read from the images of a fixed segment, so they share clMath's
    // azimuth and distance conventions. The ratio of distances equals sqrt(A² + B²).
    s.Giro = gm.Azimut(tx2 - tx1, ty2 - ty1) - gm.Azimut(rx2 - rx1, ry2 - ry1);
    s.Escala = gm.Distancia(tx1, ty1, tx2, ty2) / gm.Distancia(rx1, ry1, rx2, ry2);
    s.Simetria = simetria;
    // The mirror line is the vertical through the first destination point, so that point stays in
    // place when mirrored.
    s.EjeX = X1;
    // Every derived value is checked before *this is assigned, so a failure leaves the object as
    // it was.
    for (double v : {s.A, s.B, s.Tx, s.Ty, s.Giro, s.Escala, s.EjeX})
        if (!std::isfinite(v)) return false;
    *this = s;
    return true;
}

// This is a complex multiplication by A + iB followed by the shift. It never mirrors;
// TransformaElemento mirrors afterwards through espejo.
void Similitud::Aplica(double x, double y, double& X, double& Y) const {
    X = A * x - B * y + Tx;
    Y = B * x + A * y + Ty;
}

namespace {

// A size times the scale, rounded; beyond the 16-bit range the old size stays.
std::int32_t Tamaño(std::int32_t actual, double escala) {
    // For example, 300 at scale 1.5 gives 450, while 30000 at scale 2 gives 60000, which is out of
    // range, so 30000 stays.
    const double v = std::nearbyint(actual * escala);
    return (v >= -32768 && v <= 32767) ? static_cast<std::int32_t>(v) : actual;
}

// The angle is normalized by clMath; an undefined result becomes 0 instead of being stored.
float Reduce(double a, const clMath& gm) {
    const double r = gm.NormalizaAngulo(a);
    return static_cast<float>(r == clMath::Indefinido ? 0 : r);
}

}  // namespace

// Each case moves positions by the similarity first and mirrors afterwards. Type codes not listed
// are left unchanged.
void TransformaElemento(cldGElto& e, const Similitud& s, double escalaRef, std::int16_t justificacion,
                        const clMath& gm) {
    const double dosPi = gm.DosPi();
    auto espejo = [&](double& x) {
        if (s.Simetria) x = 2 * s.EjeX - x;
    };
    auto punto = [&](double& x, double& y) {
        double X, Y;
        s.Aplica(x, y, X, Y);
        x = X, y = Y;
    };
    switch (e.Tipo()) {
    // All points are read into the vector before BorraPuntos erases them, and then they are
    // written back in the same order. An element with no points is left untouched.
    case 201: case 202: case 203: case 401: {
        if (e.NPuntos() == 0) return;
        std::vector<PuntoXYZ> pts;
        pts.reserve(static_cast<std::size_t>(e.NPuntos()));
        double x, y, z;
        if (e.PrimerPunto())
            while (e.LeePunto(x, y, z)) {
                punto(x, y);
                espejo(x);
                pts.push_back({x, y, z});
            }
        e.BorraPuntos();
        for (const auto& p : pts) e.AñadePunto(p.X, p.Y, p.Z);
        return;
    }
    case 301: {
        punto(e.X0, e.Y0);
        e.Alto(Tamaño(e.Alto(), s.Escala));
        e.Ancho(Tamaño(e.Ancho(), s.Escala));
        // After mirroring, 2π − angle reverses the reading direction.
        e.Angulo = Reduce(e.Angulo + s.Giro, gm);
        if (s.Simetria) {
            espejo(e.X0);
            e.Angulo = Reduce(dosPi - e.Angulo, gm);
            // The text keeps reading forwards: its anchor moves along it.
            const auto n = std::max<std::size_t>(1, LongitudCaracteres(e.Rotulo()));
            // w estimates the advance of one character in drawing units. For example, Ancho 200
            // and escalaRef 1000 give 200·0.82·0.1 = 16.4, so five characters with justification 0
            // or 1 shift the anchor by −82 along the new angle. Justification 2 does not shift it.
            const double w = e.Ancho() * 0.82 * escalaRef / 10000;
            double d = 0;
            if (justificacion == 0 || justificacion == 1) d = -w * static_cast<double>(n);
            else if (justificacion == 3 || justificacion == 4) d = w * static_cast<double>(n);
            e.X0 += d * std::cos(e.Angulo);
            e.Y0 += d * std::sin(e.Angulo);
        }
        return;
    }
    // These types are not turned by Giro; their angle is only normalized.
    case 302: case 303:
        punto(e.X0, e.Y0);
        e.Alto(Tamaño(e.Alto(), s.Escala));
        e.Ancho(Tamaño(e.Ancho(), s.Escala));
        espejo(e.X0);
        e.Angulo = Reduce(e.Angulo, gm);
        return;
    case 101: case 102:
        punto(e.X0, e.Y0);
        e.Ancho(Tamaño(e.Ancho(), s.Escala));
        e.Angulo = Reduce(e.Angulo + s.Giro, gm);
        if (s.Simetria) {
            espejo(e.X0);
            e.Angulo = Reduce(dosPi - e.Angulo, gm);
        }
        return;
    // Mirroring maps the element's far edge, so its extent keeps the same side of X0. For example,
    // with EjeX 100, X0 50 and a scaled width of 10 units, X0 becomes 2·100 − 60 = 140.
    case 111:
        punto(e.X0, e.Y0);
        e.Ancho(Tamaño(e.Ancho(), s.Escala));
        if (s.Simetria) e.X0 = 2 * s.EjeX - (e.X0 + e.Ancho() * escalaRef / 10000);
        return;
    case 311: {
        punto(e.AcotX1, e.AcotY1);
        punto(e.AcotX2, e.AcotY2);
        e.Alto(Tamaño(e.Alto(), s.Escala));
        e.Ancho(Tamaño(e.Ancho(), s.Escala));
        // The dimension takes the document's reference scale, and its measured distance follows
        // the similarity's change of size.
        e.Escala = escalaRef;
        e.AcotDist *= s.Escala;
        // The offset is read before it may be negated, and it is written back after both ends have
        // moved.
        std::int32_t desp = e.AcotDesp();
        if (s.Simetria) {
            espejo(e.AcotX1);
            espejo(e.AcotX2);
            e.AcotDist = -e.AcotDist;
            desp = -desp;
        }
        // The label goes with the moved ends.
        e.AcotDesp(desp);
        return;
    }
    default:
        return;
    }
}

bool TransformaSeleccion(clDat& dat, const Similitud& s, bool Mover, const clMath& gm) {
    // If the code name cannot be read, it stays empty and is not restored afterwards.
    std::string codigo;
    try {
        codigo = dat.NombreCodigo();
    } catch (const ErrorSistema&) {
    }
    // This return comes before PuntoDeshacer, so an empty edition creates no undo point.
    if (!dat.PrimerMarcado()) return false;
    dat.PuntoDeshacer();
    const double escalaRef = dat.EscalaRef();
    bool hecha = true;
    do {
        cldGElto e;
        e.CopiaDesde(dat.LeeElto());
        std::int16_t justificacion = 0;
        // The code's justification is looked up only for a mirrored text, which is the only case
        // that uses it. A failed lookup leaves 0.
        if (e.Tipo() == 301 && s.Simetria) {
            try {
                if (dat.BuscaCodigo(e.Codigo())) justificacion = dat.DatosCodigo().Simbolo;
            } catch (const ErrorSistema&) {
            }
        }
        TransformaElemento(e, s, escalaRef, justificacion, gm);
        if (Mover) {
            // The changed copy is checked before its element is deleted: an
            // element whose deletion or copy the document refuses stays as it
            // was. A copy that cannot be stored after the deletion undoes the
            // whole transformation, which then counts as not done.
            std::int32_t numero = 0;
            std::string descripcion;
            if (ReemplazaEltoActual(dat, e, false, numero, descripcion) == ResultadoReemplazo::Revertido) {
                hecha = false;
                break;
            }
        } else {
            try {
                dat.AñadeElto(e);
            } catch (const ErrorSistema&) {
                // A copy the document refuses is not added.
            }
        }
    } while (dat.SiguienteMarcado());
    try {
        if (!codigo.empty()) dat.BuscaCodigo(codigo);
    } catch (const ErrorSistema&) {
    }
    return hecha;
}

// Sizes are converted to drawing units with k = escalaRef/10000. An element whose reading throws
// is skipped and the walk goes on.
std::vector<PuntoXYZ> PreparaVisualizacionDinamica(clDat& dat, bool simetria, double xSimetria, const clMath& gm) {
    constexpr std::size_t Limite = 20000;
    std::vector<PuntoXYZ> r;
    r.reserve(512);
    auto añade = [&](double x, double y, bool pluma) {
        // The mirror is applied to every added point, so the element cases below never mirror.
        r.push_back({simetria ? 2 * xSimetria - x : x, y, pluma ? 0.0 : -1.0});
    };
    std::string codigo;
    try {
        codigo = dat.NombreCodigo();
    } catch (const ErrorSistema&) {
    }
    const double k = dat.EscalaRef() / 10000;
    bool hay = dat.PrimerMarcado();
    while (hay) {
        try {
            const cldGElto& e = dat.LeeElto();
            const double a = Reduce(e.Angulo, gm);
            const double c = std::cos(a), s = std::sin(a);
            switch (e.Tipo()) {
            // These types are drawn as a cross: a stroke of length t along the angle, centred on
            // X0, and a perpendicular stroke of length 2t.
            case 101: case 102: case 111: {
                const double t = e.Ancho() * k;
                añade(e.X0 + t / 2 * c, e.Y0 + t / 2 * s, false);
                añade(e.X0 - t / 2 * c, e.Y0 - t / 2 * s, true);
                añade(e.X0 - t * s, e.Y0 + t * c, false);
                añade(e.X0 + t * s, e.Y0 - t * c, true);
                break;
            }
            case 201: case 202: case 203: case 401: {
                cldGElto l;
                // A copy is read because e is a const reference and reading points moves through
                // the element. The first point lifts the pen and the rest draw.
                l.CopiaDesde(e);
                double x, y, z;
                bool primero = true;
                if (l.PrimerPunto())
                    while (l.LeePunto(x, y, z)) añade(x, y, !primero), primero = false;
                break;
            }
            case 301: case 302: case 303: {
                std::int16_t j = 0, decimales = 2;
                // This lookup changes the document's current code, which is why the code is
                // restored after the walk. A missing code leaves justification 0 and 2 decimals.
                if (dat.BuscaCodigo(e.Codigo())) {
                    const RegCodigo rc = dat.DatosCodigo();
                    j = rc.Simbolo;
                    decimales = rc.Modo;
                }
                const std::string texto = e.Tipo() == 302 ? TextoCota(e.Z0, decimales) : e.Rotulo();
                const double n = static_cast<double>(std::max<std::size_t>(1, LongitudCaracteres(texto)));
                const double h = e.Alto() * k * 0.95, w = e.Ancho() * k * 0.82;
                // For example, with w 10 and a four-character text, justification 2 shifts the box
                // start back by 20 along the angle, and 3 or 4 shift it back by 40.
                const double desp = j == 2 ? w * n / 2 : (j == 3 || j == 4) ? w * n : 0;
                const double sx = e.X0 - desp * c, sy = e.Y0 - desp * s, L = w * n;
                añade(sx, sy, false);
                añade(sx + L * c, sy + L * s, true);
                añade(sx + L * c - h * s, sy + L * s + h * c, true);
                añade(sx - h * s, sy + h * c, true);
                añade(sx, sy, true);
                break;
            }
            case 311:
                añade(e.AcotX1, e.AcotY1, false);
                añade(e.AcotX2, e.AcotY2, true);
                break;
            default:
                break;
            }
        } catch (const ErrorSistema&) {
        }
        // The walk stops early once the count passes 20011, which is already above Limite, so the
        // message and the cut below still take place.
        if (r.size() > 20011) break;
        hay = dat.SiguienteMarcado();
    }
    try {
        if (!codigo.empty()) dat.BuscaCodigo(codigo);
    } catch (const ErrorSistema&) {
    }
    if (r.size() > Limite) {
        avisos().Mensaje("Hay demasiados puntos en la selección.\nPara la visualización dinámica sólo se muestran los "
                         "primeros 20.000 puntos.\n",
                         vbOKOnly, "VISUALIZACIÓN DINÁMICA");
        r.resize(Limite);
    }
    return r;
}
