// What both pens draw alike besides lines: the built-in point symbols, the
// user symbol, and the stroke font (its file, its character map and the
// layout of a text), in device units.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "core/plumas/PlumaModelo.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Archivos.h"
#include "platform/Lienzo.h"

// ---- Point symbols ----

void PlumaModelo::GiroSimbolo(double u, double v, double S, double A, double& dx, double& dy) {
    // Symbols of one size and angle come in long runs: their few offsets are
    // turned once, with the same arithmetic.
    if (S != giroTamaño_ || A != giroAngulo_) {
        // The cached offsets only hold for one size and angle, so a change of either empties the
        // cache.
        giros_.clear();
        giroTamaño_ = S;
        giroAngulo_ = A;
    }
    for (const OffsetGirado& g : giros_)
        if (g.u == u && g.v == v) {
            dx = g.dx;
            dy = g.dy;
            return;
        }
    // On a miss the offset is scaled, then turned: u = 1, v = 0, S = 3, A = 0 give dx = 3, dy = 0.
    dx = u * S;
    dy = v * S;
    GiraVector(dx, dy, A);
    // When 64 offsets are stored, the cache is emptied whole rather than evicting one.
    if (giros_.size() >= 64) giros_.clear();
    giros_.push_back({u, v, dx, dy});
}

// Shapes are written in unit offsets that punto scales by S and turns by AnguloSimbolo through the
// cache; circles are drawn unturned with radius r times S.
void PlumaModelo::DibujaFiguraSimbolo(double cx, double cy, double S) {
    const double A = AnguloSimbolo();
    auto punto = [&](double u, double v, double& x, double& y) {
        double dx, dy;
        GiroSimbolo(u, v, S, A, dx, dy);
        x = cx + dx;
        y = cy + dy;
    };
    // One stroke: a move to the first offset, lines to the others.
    auto trazo = [&](std::initializer_list<std::pair<double, double>> puntos) {
        // The first pair of each stroke only moves the pen, so separate strokes are never joined.
        bool primero = true;
        for (const auto& [u, v] : puntos) {
            double x, y;
            punto(u, v, x, y);
            if (primero) MoverDirecto(x, y);
            else TrazarDirecto(x, y);
            primero = false;
        }
    };
    auto circulo = [&](double r) {
        MoverDirecto(cx, cy);
        Circulo(cx, cy, r * S);
    };
    switch (TipoSimbolo()) {
    case -1:
        // The user symbol needs a user type and a last point index above zero, else a unit circle
        // is drawn. It is passed 2 * S because its scale halves T, so a stored coordinate of 1000
        // lands S from the centre.
        if (TipoUsSimbolo() > 0 && UltimoPuntoSimbolo() > 0) DibujaSimboloUsuario(cx, cy, 2 * S);
        else circulo(1);
        break;
    case 0: SimboloPunto(cx, cy); break;
    case 1: trazo({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}); break;
    case 2: circulo(1); break;
    case 3: trazo({{-1, -1}, {1, 1}}); trazo({{-1, 1}, {1, -1}}); break;
    case 4: trazo({{-1, 0}, {1, 0}}); trazo({{0, -1}, {0, 1}}); break;
    case 5: trazo({{0, 1}, {1, -1}, {-1, -1}, {0, 1}}); PuntoCentral(cx, cy); break;
    case 6:
        trazo({{0, 1}, {1, -1}, {-1, -1}, {0, 1}});
        trazo({{0, 0.5}, {0.5, -0.5}, {-0.5, -0.5}, {0, 0.5}});
        PuntoCentral(cx, cy);
        break;
    case 7: circulo(1); circulo(0.5); break;
    case 8:
        trazo({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}});
        trazo({{-1, -1}, {1, 1}});
        trazo({{-1, 1}, {1, -1}});
        break;
    case 9: trazo({{-2, -1}, {-2, 1}, {2, 1}, {2, -1}, {-2, -1}}); break;
    case 10: trazo({{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {0, 1}}); break;
    case 11: circulo(1); trazo({{-1.5, -1.5}, {1.5, 1.5}, {2, 1}}); break;
    case 12: CopaArbol(cx, cy, S, A); break;
    case 13: trazo({{0, 0}, {1, -0.9}, {0.5, -0.9}, {0.5, -2}, {-0.5, -2}, {-0.5, -0.9}, {-1, -0.9}, {0, 0}}); break;
    case 14:
        trazo({{0, 0}, {1, -0.9}, {0.5, -0.9}, {0.5, -1.2}, {-0.5, -1.2}, {-0.5, -0.9}, {-1, -0.9}, {0, 0}});
        break;
    case 15: trazo({{0, 0}, {-0.5, -2}}); trazo({{0, 0}, {0.5, -2}}); break;
    case 16: trazo({{0, 0}, {-0.5, -2}, {0.5, -2}, {0, 0}}); break;
    case 17: trazo({{-1, -0.5}, {1, 0.5}}); break;
    case 18: trazo({{0.6, 0.12}, {1, 0}, {-1, 0}, {-0.6, -0.12}}); break;
    case 19:
        circulo(1);
        trazo({{0, 5}, {1, -2}, {-1, -2}, {0, 5}});
        trazo({{-5.0 / 7, 0}, {-9.0 / 7, 0}});
        trazo({{5.0 / 7, 0}, {9.0 / 7, 0}});
        trazo({{0, -2}, {0, -2.25}});
        trazo({{-0.25, -0.5}, {-0.25, 0.5}, {0.25, -0.5}, {0.25, 0.5}});
        break;
    case 20:
        trazo({{-1, -1}, {-1.0 / 3, -1.0 / 3}});
        trazo({{1, 1}, {1.0 / 3, 1.0 / 3}});
        trazo({{-1, 1}, {-1.0 / 3, 1.0 / 3}});
        trazo({{1, -1}, {1.0 / 3, -1.0 / 3}});
        PuntoCentral(cx, cy);
        break;
    case 21: circulo(1); trazo({{-3, 0}, {-1, 0}}); trazo({{3, 0}, {1, 0}}); break;
    case 22: {
        circulo(1);
        trazo({{-2, 0}, {-1, 0}});
        trazo({{2, 0}, {1, 0}});
        trazo({{0, -2}, {0, -1}});
        trazo({{0, 2}, {0, 1}});
        // One factor s on both axes puts each diagonal spoke on a line through the centre, from
        // radius s√2 out to 2s√2.
        const double s = std::sin(PiCuartos());
        trazo({{-2 * s, -2 * s}, {-s, -s}});
        trazo({{2 * s, 2 * s}, {s, s}});
        trazo({{-2 * s, 2 * s}, {-s, s}});
        trazo({{2 * s, -2 * s}, {s, -s}});
        break;
    }
    case 23: {
        const double f = 1.0 / 5;
        trazo({{0, 0}, {0, 10 * f}, {3 * f, 10 * f}, {4 * f, 9 * f}, {4 * f, 6 * f}, {3 * f, 5 * f}, {0, 5 * f}});
        break;
    }
    default: circulo(1); break;
    }
}

void PlumaModelo::DibujaSimboloUsuario(double cx, double cy, double T) {
    const double A = AnguloSimbolo();
    // kc and ks fold scale and turn into one rotation matrix: T = 2000 and A = 0 give 1 and 0, so
    // (X, Y) lands at (cx + X, cy + Y).
    const double kc = T * 0.5 * std::cos(A) / 1000;
    const double ks = T * 0.5 * std::sin(A) / 1000;
    const auto& puntos = PuntosSimbolo();
    // The loader only keeps files whose records cover 0..N; the bound is kept anyway.
    const std::int64_t ultimo = std::min<std::int64_t>(UltimoPuntoSimbolo(), static_cast<std::int64_t>(puntos.size()) - 1);
    bool levantada = true;
    for (std::int64_t i = 0; i <= ultimo; ++i) {
        const auto& p = puntos[static_cast<std::size_t>(i)];
        // An undefined coordinate lifts the pen, and the next defined point starts a new stroke.
        if (p.X == CoordenadaIndefinida || p.Y == CoordenadaIndefinida) {
            levantada = true;
            continue;
        }
        const double x = cx + kc * p.X - ks * p.Y;
        const double y = cy + ks * p.X + kc * p.Y;
        if (levantada) {
            MoverDirecto(x, y);
            levantada = false;
        } else {
            TrazarDirecto(x, y);
        }
    }
    MoverDirecto(cx, cy);
}

// ---- Stroke font ----

namespace {

// The leading number of a line (0 when it has none), rounded, low eight bits.
std::uint8_t ValorLinea(const std::string& linea) {
    const char* p = linea.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    char* fin = nullptr;
    const double v = std::strtod(p, &fin);
    if (fin == p) return 0;
    // Values that are not finite or lie beyond the 32-bit range become 255, the cell value at
    // which a glyph's points stop.
    if (!std::isfinite(v) || std::fabs(v) > 2147483647.0) return 255;
    // The value is rounded in the current mode and only the low byte is kept: "300" gives 44, "-1"
    // gives 255.
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(std::nearbyint(v)) & 0xFF);
}

// Whole reference points this far from the origin keep the rounding of a
// glyph's offsets (their sums are exact to well under a millionth).
constexpr double ReferenciaEnteraMaxima = 1 << 20;

}  // namespace

// With every cell at 255, each glyph ends at once and draws nothing; the turned glyph caches are
// dropped and the character map is reset.
void PlumaModelo::VaciaFuenteTrazos() {
    girados_.clear();
    for (auto& g : tablaFuente_) g.fill(255);
    defGraf::TablaCaracteresAnsi(tablaCaracteres_);
}

bool PlumaModelo::CargaFuenteTrazos(const std::string& ruta) {
    // Emptying first means a failed read returns false and leaves a font that draws no strokes.
    VaciaFuenteTrazos();
    std::string texto;
    // 3096 short lines: a file far longer is not a stroke font.
    constexpr std::uint64_t MaxFuenteTrazos = 64u << 10;
    if (!LeeArchivoTexto(ruta, texto, MaxFuenteTrazos)) return false;
    std::size_t pos = 0, celda = 0;
    // One line fills one cell, 24 cells a row: rows 0 to 127 are glyphs and row 128 holds the
    // measures the layout reads. Extra lines are ignored and missing ones leave 255; cell 30, say,
    // is row 1, column 6.
    while (pos < texto.size() && celda < 129 * 24) {
        std::size_t fin = texto.find('\n', pos);
        if (fin == std::string::npos) fin = texto.size();
        tablaFuente_[celda / 24][celda % 24] = ValorLinea(texto.substr(pos, fin - pos));
        ++celda;
        pos = fin + 1;
    }
    return true;
}

std::uint8_t PlumaModelo::GlifoDeCodigo(int codigo) const {
    // Codes outside 0..255, or codes mapped past 127, draw glyph 95.
    if (codigo < 0 || codigo > 255) return 95;
    const std::uint8_t g = tablaCaracteres_[static_cast<std::size_t>(codigo)];
    return g > 127 ? 95 : g;
}

double PlumaModelo::DesplazamientoJustificacion(std::size_t caracteres, double w) const {
    // Justification 2 shifts back half of n advances plus half an advance, 3 and 4 the full n
    // advances, and others nothing. For example, n = 4 and w = 10 give an advance of 8.283 and,
    // for justification 2, (33.132 + 4.1415) / 2 = 18.63675.
    const double avance = 0.8283 * w;
    const double n = static_cast<double>(caracteres);
    switch (Justificacion()) {
    case 2: return (n * avance + avance / 2) / 2;
    case 3:
    case 4: return n * avance;
    default: return 0;
    }
}

void PlumaModelo::TrazaTextoTrazos(std::string_view textoAnsi, double x, double y, double w, double h) {
    const double a = AnguloTexto();
    // At angle 0 (most texts) the turn is known.
    const double ux = a == 0 ? 1.0 : std::cos(a), uy = a == 0 ? 0.0 : std::sin(a);
    const double nx = -uy, ny = ux;
    const std::size_t n = textoAnsi.size();
    const double avance = 0.8283 * w;
    // Styles outside 0..7 count as 0; bit 1 is bold, bit 2 italic and bit 4 underline.
    const std::int32_t estilo = EstiloFuente() >= 0 && EstiloFuente() <= 7 ? EstiloFuente() : 0;
    const bool negrita = estilo & 1, cursiva = estilo & 2, subrayado = estilo & 4;
    FijaGrosor(negrita ? GrosorTextoNegrita() : GrosorTextoNormal());

    const double o = DesplazamientoJustificacion(n, w);
    const double x0 = x - o * ux, y0 = y - o * uy;

    const double W = tablaFuente_[128][1], H = tablaFuente_[128][2], S = tablaFuente_[128][3];
    const double Y0 = tablaFuente_[128][5];

    // The underline is drawn before the measure check, so it shows even when no glyph can be
    // drawn.
    if (subrayado) {
        MoverDirecto(x0, y0);
        TrazarDirecto(x0 + static_cast<double>(n) * avance * ux, y0 + static_cast<double>(n) * avance * uy);
    }
    // A font whose metrics give no scale draws no glyph.
    if (W + S <= 0 || H <= 0) return;
    // W + S grid units fill one advance and H units fill h: W = 4, S = 2 and w = 10 give sx =
    // 8.283 / 6 = 1.3805.
    const double sx = avance / (W + S), sy = h / H;
    const bool inclina = cursiva && W > 0;
    GlifosGirados& girados = Girados(sx, sy, a, inclina);
    const bool redondea = RedondeaReferenciaTexto();
    for (std::size_t i = 0; i < n; ++i) {
        const int g = GlifoDeCodigo(static_cast<unsigned char>(textoAnsi[i]));
        const double cxx = x0 + static_cast<double>(i) * avance * ux;
        const double cyy = y0 + static_cast<double>(i) * avance * uy;
        // Lifting the reference by Y0 * sy along the normal cancels the - Y0 in each glyph offset,
        // which puts grid height 0 on the baseline.
        double lx = cxx + Y0 * sy * nx, ly = cyy + Y0 * sy * ny;
        // If the rounded reference and the glyph's offsets both round exactly, GlifoEntero may
        // draw the glyph from whole numbers, and an exact glyph with no strokes is skipped;
        // otherwise the float path below runs.
        if (redondea) {
            lx = RedondeoPixel(lx);
            ly = RedondeoPixel(ly);
            // Near the origin a whole reference adds to a glyph's offsets
            // without changing how they round.
            if (std::fabs(lx) < ReferenciaEnteraMaxima && std::fabs(ly) < ReferenciaEnteraMaxima) {
                const TrazosEnteros& t = GlifoEnteros(girados, g);
                if (t.exactos && (t.trazos.empty() || GlifoEntero(lx, ly, t.trazos, t.marca))) continue;
            }
        }
        PosicionFuente(lx, ly);
        double prevX = lx, prevY = ly;
        for (const PuntoGlifo& p : GlifoGirado(girados, g)) {
            double qx = lx + p.dx, qy = ly + p.dy;
            if (inclina) {
                qx += p.kx;
                qy += p.ky;
            }
            if (p.trazo) TrazoFuente(prevX, prevY, qx, qy);
            else PosicionFuente(qx, qy);
            prevX = qx;
            prevY = qy;
        }
    }
}

// Up to 32 sets are cached by exact scale, angle and italic setting. Past that, a miss reuses
// slots in turn (0 first after 31) and clears their flags so glyphs are rebuilt on demand.
PlumaModelo::GlifosGirados& PlumaModelo::Girados(double sx, double sy, double angulo, bool cursiva) {
    for (GlifosGirados& g : girados_)
        if (g.sx == sx && g.sy == sy && g.angulo == angulo && g.cursiva == cursiva) return g;
    constexpr std::size_t Maximo = 32;
    if (girados_.size() < Maximo) {
        girados_.emplace_back();
        siguienteGirado_ = girados_.size() - 1;
    } else {
        siguienteGirado_ = (siguienteGirado_ + 1) % Maximo;
    }
    GlifosGirados& g = girados_[siguienteGirado_];
    g.sx = sx;
    g.sy = sy;
    g.angulo = angulo;
    g.cursiva = cursiva;
    g.hechos.fill(false);
    g.enterosHechos.fill(false);
    return g;
}

// Each cell up to the first 255 is a point: bit 7 marks a stroke from the previous point, bits 4
// to 6 give grid x and bits 0 to 3 grid y, so 0x93 is a stroke to (1, 3). A glyph is built once
// per set.
const std::vector<PlumaModelo::PuntoGlifo>& PlumaModelo::GlifoGirado(GlifosGirados& g, int glifo) {
    const auto k = static_cast<std::size_t>(glifo);
    std::vector<PuntoGlifo>& puntos = g.glifos[k];
    if (g.hechos[k]) return puntos;
    puntos.clear();
    const double W = tablaFuente_[128][1];
    const double X0 = tablaFuente_[128][4], Y0 = tablaFuente_[128][5];
    const double ux = std::cos(g.angulo), uy = std::sin(g.angulo);
    for (int j = 0; j < 24; ++j) {
        const std::uint8_t v = tablaFuente_[k][static_cast<std::size_t>(j)];
        if (v == 255) break;
        const int gx = (v & 0x70) >> 4, gy = v & 0x0F;
        double dx = (gx - X0) * g.sx, dy = (gy - Y0) * g.sy;
        GiraVector(dx, dy, g.angulo);
        PuntoGlifo p{dx, dy, 0, 0, (v & 0x80) != 0};
        if (g.cursiva) {
            // The slant grows with the height above Y0 divided by W, and it runs along the
            // baseline: gy - Y0 = 4, sy = 2 and W = 4 shift the point 2 units forward.
            const double inclinacion = (gy - Y0) * g.sy / W;
            p.kx = inclinacion * ux;
            p.ky = inclinacion * uy;
        }
        puntos.push_back(p);
    }
    g.hechos[k] = true;
    return puntos;
}

// Strokes are stored as (from x, from y, to x, to y) in whole units measured from the reference at
// (0, 0). One offset near a half unit, or too large, makes exactos false with an empty list, so
// the caller draws in floats.
const PlumaModelo::TrazosEnteros& PlumaModelo::GlifoEnteros(GlifosGirados& g, int glifo) {
    const auto k = static_cast<std::size_t>(glifo);
    TrazosEnteros& t = g.enteros[k];
    if (g.enterosHechos[k]) return t;
    t.trazos.clear();
    t.exactos = true;
    // Each point's offset as the output rounds it (to the nearest unit, y
    // counted downward: (v + 0.5) floored); a point within this of a half
    // unit could round either way once the reference is added.
    constexpr double Holgura = 1e-6;
    const auto entero = [&](double v, std::int16_t& r) {
        // v = 2.3 gives w = 2.8 and a result of 2, while v = -2.5 gives w = -2 exactly, a tie that
        // is refused; the 16000 limit keeps results within 16 bits.
        const double w = v + 0.5, f = std::floor(w);
        if (!(std::fabs(w) < 16000) || w - f < Holgura || f + 1 - w < Holgura) return false;
        r = static_cast<std::int16_t>(f);
        return true;
    };
    std::int16_t px = 0, py = 0;
    for (const PuntoGlifo& p : GlifoGirado(g, glifo)) {
        const double fx = g.cursiva ? p.dx + p.kx : p.dx;
        const double fy = g.cursiva ? p.dy + p.ky : p.dy;
        std::int16_t qx = 0, qy = 0;
        // y is negated because the rounded output counts y downward.
        if (!entero(fx, qx) || !entero(-fy, qy)) {
            t.exactos = false;
            t.trazos.clear();
            break;
        }
        if (p.trazo) t.trazos.insert(t.trazos.end(), {px, py, qx, qy});
        px = qx;
        py = qy;
    }
    // Every layout gets its own mark, whichever pen or thread makes it.
    static std::atomic<std::uint64_t> marcas{0};
    // The shared atomic counter gives each layout, rebuilt ones included, a mark that no other
    // layout holds.
    t.marca = ++marcas;
    g.enterosHechos[k] = true;
    return t;
}
