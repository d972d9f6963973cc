#include "platform/qt/LienzoQt.h"

#include "platform/FuentesAlias.h"
#include "platform/qt/ImagenQt.h"
#include "platform/qt/RellenoQt.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

QColor ColorQt(std::int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The pixel that the painter writes for an opaque colour (0xAARRGGBB).
std::uint32_t ValorPixel(std::int32_t c) {
    return 0xFF000000u | ((static_cast<std::uint32_t>(c) & 0xFF) << 16) | (static_cast<std::uint32_t>(c) & 0xFF00) |
           ((static_cast<std::uint32_t>(c) >> 16) & 0xFF);
}

// Pixels are addressed by their whole coordinates: a value is taken to the
// nearest pixel, as the picture box did.
int Px(double v) { return static_cast<int>(RedondeoPixel(v)); }

QPainter::CompositionMode Composicion(int modo) {
    switch (modo) {
    case mdNegro: return QPainter::RasterOp_ClearDestination;
    case mdNoUnirPluma: return QPainter::RasterOp_NotSourceAndNotDestination;
    case mdMascaraNoPluma: return QPainter::RasterOp_NotSourceAndDestination;
    case mdNoCopiarPluma: return QPainter::RasterOp_NotSource;
    case mdMascaraPlumaNo: return QPainter::RasterOp_SourceAndNotDestination;
    case mdInvertir: return QPainter::RasterOp_NotDestination;
    case mdXorPluma: return QPainter::RasterOp_SourceXorDestination;
    case mdNoMascaraPluma: return QPainter::RasterOp_NotSourceOrNotDestination;
    case mdMascaraPluma: return QPainter::RasterOp_SourceAndDestination;
    case mdNoXorPluma: return QPainter::RasterOp_NotSourceXorDestination;
    case mdUnirNoPluma: return QPainter::RasterOp_NotSourceOrDestination;
    case mdUnirPlumaNo: return QPainter::RasterOp_SourceOrNotDestination;
    case mdUnirPluma: return QPainter::RasterOp_SourceOrDestination;
    case mdBlanco: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

Qt::PenStyle EstiloQt(int estilo) {
    switch (estilo) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// Shapes wider or taller than this, or drawn with a wider pen, are left to
// Qt: they are few, and their pixels would fill the cache.
constexpr int LadoMaximoCache = 1024;
constexpr int GrosorMaximoCache = 32;
// Figures of more segments are left to the segments.
constexpr int SegmentosMaximosFigura = 64;
// The cache is emptied when it grows past these.
constexpr std::size_t FormasMaximas = 1 << 16;
constexpr std::size_t TramosMaximos = 1 << 22;

// The open tables of the cache (key 0: free) are looked up from the slot
// the key's top bits give. They start small, so that the shapes of a redraw
// stay in the processor's cache, and double when half full.

std::size_t Casilla(std::uint64_t clave, int bits) {
    return static_cast<std::size_t>((clave * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

// Doubles the table (bits grows by one) and puts its entries back.
template <class E>
void DuplicaTabla(std::vector<E>& tabla, int& bits) {
    std::vector<E> antes(std::size_t{1} << ++bits);
    antes.swap(tabla);
    const std::size_t tope = tabla.size() - 1;
    for (const E& e : antes) {
        if (e.clave == 0) continue;
        std::size_t j = Casilla(e.clave, bits);
        while (tabla[j].clave != 0) j = (j + 1) & tope;
        tabla[j] = e;
    }
}

}  // namespace

LienzoQt::LienzoQt(int ancho, int alto, std::int32_t colorFondo)
    : imagen_(ancho < 1 ? 1 : ancho, alto < 1 ? 1 : alto, QImage::Format_RGB32), fondo_(colorFondo & 0xFFFFFF) {
    imagen_.fill(ColorQt(fondo_));
    pintor_ = std::make_unique<QPainter>(&imagen_);
    pintor_->setRenderHint(QPainter::Antialiasing, false);
    pintor_->setRenderHint(QPainter::TextAntialiasing, false);
    // The buffer the painter writes (the picture is never detached while it paints).
    pixeles_ = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(imagen_.constBits()));
    pixelesPorFila_ = imagen_.bytesPerLine() / 4;
    ancho_ = imagen_.width();
    alto_ = imagen_.height();
    AjustaCache();
}

LienzoQt::~LienzoQt() { pintor_->end(); }

void LienzoQt::FijaModoDibujo(int modo) {
    modo_ = modo < 1 ? 1 : (modo > 16 ? 16 : modo);
    AjustaCache();
}

bool LienzoQt::Prepara(bool conRelleno, bool extremos) {
    if (modo_ == mdNada) return false;
    // The painter keeps what was set last: a run of lines in one state (the
    // strokes of a text, the edges of a polyline) sets it once.
    const EstadoPintor estado{modo_, frente_, estilo_, grosor_, conRelleno, relleno_, colorRelleno_, extremos};
    if (estadoValido_ && estado == estado_) return true;
    estado_ = estado;
    estadoValido_ = true;
    pintor_->setCompositionMode(Composicion(modo_));
    pintor_->setPen(PlumaLineas(frente_, extremos));
    if (conRelleno && relleno_ != erTransparente)
        pintor_->setBrush(QBrush(ColorQt(colorRelleno_), RellenoQt(relleno_)));
    else
        pintor_->setBrush(Qt::NoBrush);
    return true;
}

QPen LienzoQt::PlumaLineas(std::int32_t color, bool extremos) const {
    QPen pluma(ColorQt(color));
    pluma.setStyle(grosor_ > 1 ? Qt::SolidLine : EstiloQt(estilo_));
    if (grosor_ > 1) {
        pluma.setWidth(grosor_);
        pluma.setCapStyle(Qt::RoundCap);
        pluma.setJoinStyle(Qt::RoundJoin);
    } else {
        // A flat cap leaves out the line's last pixel; a square one paints
        // exactly that pixel more.
        pluma.setWidth(0);
        pluma.setCapStyle(extremos ? Qt::SquareCap : Qt::FlatCap);
    }
    return pluma;
}

void LienzoQt::AjustaCache() {
    cacheAplicable_ = usaCache_ && modo_ == mdCopiarPluma && grosor_ <= GrosorMaximoCache &&
                      (grosor_ > 1 || EstiloQt(estilo_) == Qt::SolidLine);
}

std::uint64_t LienzoQt::ClaveSegmento(int dx, int dy, bool& extremos) const {
    if (grosor_ > 1) extremos = false;
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(dx)) |
           (static_cast<std::uint64_t>(static_cast<std::uint16_t>(dy)) << 16) |
           (static_cast<std::uint64_t>(grosor_) << 32) | (static_cast<std::uint64_t>(extremos) << 48);
}

void LienzoQt::PintaTramos(const Tramo* t, std::uint32_t cuenta, int x, int y) {
    const std::uint32_t valor = ValorPixel(frente_);
    std::uint32_t* origen = pixeles_ + static_cast<qsizetype>(y) * pixelesPorFila_ + x;
    for (std::uint32_t i = 0; i < cuenta; ++i, ++t) {
        std::uint32_t* fila = origen + static_cast<qsizetype>(t->dy) * pixelesPorFila_;
        std::fill(fila + t->x0, fila + t->x1 + 1, valor);
    }
}

bool LienzoQt::PintaDeCache(int x1, int y1, int x2, int y2, bool extremos) {
    if (!CacheAplicable()) return false;
    const int dx = x2 - x1, dy = y2 - y1;
    if (dx < -LadoMaximoCache || dx > LadoMaximoCache || dy < -LadoMaximoCache || dy > LadoMaximoCache) return false;
    // Inside the picture, where Qt clips nothing of the shape: a thin line
    // paints only between its ends, a wide one as far as its width around them.
    const int m = grosor_ > 1 ? grosor_ + 2 : 0;
    const bool dentro = std::min(x1, x2) - m >= 0 && std::max(x1, x2) + m < ancho_ && std::min(y1, y2) - m >= 0 &&
                        std::max(y1, y2) + m < alto_;
    if (!dentro && !RecortaAncha(x1, y1)) return false;
    if (dentro && grosor_ == 1 && std::abs(dx) <= Fina && std::abs(dy) <= Fina) {
        constexpr int Lado = 2 * Fina + 1;
        if (lineasFinas_.empty()) lineasFinas_.resize(std::size_t{2} * Lado * Lado);
        LineaFina& l = lineasFinas_[(static_cast<std::size_t>(dy + Fina) * Lado + static_cast<std::size_t>(dx + Fina)) * 2 +
                                    (extremos ? 1 : 0)];
        if (l.forma == 0) {
            const Mascara& m = MascaraDe(ClaveSegmento(dx, dy, extremos), dx, dy, extremos);
            l = CodificaFina(tramos_.data() + m.inicio, m.cuenta);
        }
        if (l.forma != 3) {
            PintaFina(l, x1, y1);
            return true;
        }
    }
    const std::uint64_t clave = ClaveSegmento(dx, dy, extremos);
    const Mascara& mascara = MascaraDe(clave, dx, dy, extremos);
    if (dentro)
        PintaTramos(tramos_.data() + mascara.inicio, mascara.cuenta, x1, y1);
    else
        PintaTramosRecortados(tramos_.data() + mascara.inicio, mascara.cuenta, x1, y1);
    return true;
}

LienzoQt::LineaFina LienzoQt::CodificaFina(const Tramo* t, std::uint32_t cuenta) {
    LineaFina l;
    l.forma = 3;
    // The pixels, row by row (the runs come so).
    constexpr int Maximo = 64;
    int px[Maximo], py[Maximo], n = 0;
    for (std::uint32_t i = 0; i < cuenta; ++i)
        for (int x = t[i].x0; x <= t[i].x1; ++x) {
            if (n == Maximo) return l;
            px[n] = x, py[n] = t[i].dy, ++n;
        }
    if (n == 0) return l;
    // The pixels in order along the major axis: one a step, the other
    // coordinate moving by one or not at all, always the same way.
    const auto codifica = [&](const int* mayor, const int* menor, std::uint8_t forma) {
        int lado = 0;
        std::uint64_t pasos = 0;
        for (int i = 0; i + 1 < n; ++i) {
            if (mayor[i + 1] != mayor[i] + 1) return false;
            const int d = menor[i + 1] - menor[i];
            if (d == 0) continue;
            if ((d != 1 && d != -1) || (lado != 0 && d != lado)) return false;
            lado = d;
            pasos |= std::uint64_t{1} << i;
        }
        l.pasos = pasos;
        l.lado = static_cast<std::int8_t>(lado == 0 ? 1 : lado);
        l.x0 = static_cast<std::int8_t>(px[0]);
        l.y0 = static_cast<std::int8_t>(py[0]);
        l.pixeles = static_cast<std::uint8_t>(n);
        l.forma = forma;
        return true;
    };
    // Along y: one pixel a row (as the runs come).
    if (codifica(py, px, 2)) return l;
    // Along x: one pixel a column, columns in a run, taken from left to right.
    int orden[Maximo];
    for (int i = 0; i < n; ++i) orden[i] = i;
    std::sort(orden, orden + n, [&](int a, int b) { return px[a] < px[b]; });
    int qx[Maximo], qy[Maximo];
    for (int i = 0; i < n; ++i) qx[i] = px[orden[i]], qy[i] = py[orden[i]];
    std::copy(qx, qx + n, px);
    std::copy(qy, qy + n, py);
    if (codifica(px, py, 1)) return l;
    l = LineaFina{};
    l.forma = 3;
    return l;
}

void LienzoQt::PintaFina(const LineaFina& l, int x, int y) {
    const std::uint32_t valor = ValorPixel(frente_);
    const qsizetype fila = pixelesPorFila_;
    const qsizetype mayor = l.forma == 1 ? 1 : fila;
    const qsizetype menor = l.forma == 1 ? l.lado * fila : l.lado;
    qsizetype i = static_cast<qsizetype>(y + l.y0) * fila + x + l.x0;
    std::uint64_t pasos = l.pasos;
    for (int k = 0; k < l.pixeles; ++k) {
        pixeles_[i] = valor;
        i += mayor + (menor & -static_cast<qsizetype>(pasos & 1));
        pasos >>= 1;
    }
}

bool LienzoQt::RecortaAncha(int x, int y) const {
    // Qt fills the outline of a wide line row by row within the picture: the
    // pixels inside are those of the whole shape. A thin line is clipped as a
    // line first, which may move its pixels.
    constexpr int Lejos = 4096;
    return grosor_ > 1 && x > -Lejos && y > -Lejos && x < ancho_ + Lejos && y < alto_ + Lejos;
}

void LienzoQt::PintaTramosRecortados(const Tramo* t, std::uint32_t cuenta, int x, int y) {
    const std::uint32_t valor = ValorPixel(frente_);
    for (std::uint32_t i = 0; i < cuenta; ++i, ++t) {
        const int fila = y + t->dy, desde = std::max(0, x + t->x0), hasta = std::min(ancho_ - 1, x + t->x1);
        if (fila < 0 || fila >= alto_ || desde > hasta) continue;
        std::uint32_t* p = pixeles_ + static_cast<qsizetype>(fila) * pixelesPorFila_;
        std::fill(p + desde, p + hasta + 1, valor);
    }
}

bool LienzoQt::PintaFigura(int x, int y, const std::int16_t* d, int n) {
    ++cambios_;
    if (n <= 0 || n > SegmentosMaximosFigura || !CacheAplicable()) return false;
    return PintaFiguraHallada(x, y, FiguraDe(d, n), d, n);
}

bool LienzoQt::PintaFiguraMarcada(int x, int y, const std::int16_t* d, int n, std::uint64_t marca) {
    if (marca == 0) return PintaFigura(x, y, d, n);
    ++cambios_;
    if (n <= 0 || n > SegmentosMaximosFigura || !CacheAplicable()) return false;
    // The glyphs of a redraw are a few hundred: their marks find them without
    // reading their segments again.
    constexpr std::size_t Marcadas = 4096;
    if (marcadas_.empty()) marcadas_.resize(Marcadas);
    FiguraMarcada& m = marcadas_[Casilla(marca ^ static_cast<std::uint64_t>(grosor_) << 48, 12)];
    if (m.marca == marca && m.grosor == grosor_ && m.generacion == generacionFiguras_)
        return PintaFiguraHallada(x, y, &figuras_[m.indice], d, n);
    const Figura* f = FiguraDe(d, n);
    if (f) m = {marca, generacionFiguras_, grosor_, static_cast<std::size_t>(f - figuras_.data())};
    return PintaFiguraHallada(x, y, f, d, n);
}

bool LienzoQt::PintaFiguraHallada(int x, int y, const Figura* f, const std::int16_t* d, int n) {
    if (!f) return false;
    // Where each of its segments would come from the cache.
    const int m = grosor_ > 1 ? grosor_ + 2 : 0;
    if (x + f->xMin - m >= 0 && x + f->xMax + m < ancho_ && y + f->yMin - m >= 0 && y + f->yMax + m < alto_) {
        const std::uint32_t valor = ValorPixel(frente_);
        std::uint32_t* origen = pixeles_ + static_cast<qsizetype>(y) * pixelesPorFila_ + x;
        // The count read once: the stores could otherwise be taken to change it.
        const std::int32_t* p = pixelesFiguras_.data() + f->pixeles.inicio;
        const std::uint32_t cuenta = f->pixeles.cuenta;
        std::uint32_t i = 0;
        for (; i + 4 <= cuenta; i += 4) {
            origen[p[i]] = valor;
            origen[p[i + 1]] = valor;
            origen[p[i + 2]] = valor;
            origen[p[i + 3]] = valor;
        }
        for (; i < cuenta; ++i) origen[p[i]] = valor;
    } else if (RecortaAncha(x, y))
        PintaTramosRecortados(tramosFiguras_.data() + f->mascara.inicio, f->mascara.cuenta, x, y);
    else
        return false;
    actualX_ = x + d[4 * n - 2];
    actualY_ = y + d[4 * n - 1];
    return true;
}

const LienzoQt::Figura* LienzoQt::FiguraDe(const std::int16_t* d, int n) {
    constexpr int BitsMaximos = 15;
    constexpr std::size_t FigurasMaximas = std::size_t{1} << (BitsMaximos - 1);
    constexpr std::size_t TramosFigurasMaximos = std::size_t{1} << 21;
    constexpr std::size_t PixelesFigurasMaximos = std::size_t{1} << 22;
    if (figuras_.empty()) figuras_.resize(std::size_t{1} << bitsFiguras_);
    // The key: the width and the segments, four offsets (one 64-bit word) each.
    std::uint64_t palabras[SegmentosMaximosFigura];
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(grosor_) << 32) ^ static_cast<std::uint64_t>(n);
    for (int i = 0; i < n; ++i) {
        std::uint64_t w = 0;
        for (int j = 0; j < 4; ++j) w |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(d[4 * i + j])) << (16 * j);
        palabras[i] = w;
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    if (h == 0) h = 1;
    const auto mismos = [&](const Figura& f) {
        if (f.clave != h || f.segmentos != n || f.grosor != grosor_) return false;
        const std::uint64_t* s = segmentosFiguras_.data() + f.inicioSegmentos;
        for (int k = 0; k < n; ++k)
            if (s[k] != palabras[k]) return false;
        return true;
    };
    std::size_t i = Casilla(h, bitsFiguras_);
    for (; figuras_[i].clave != 0; i = (i + 1) & (figuras_.size() - 1))
        if (mismos(figuras_[i])) return &figuras_[i];

    // A new figure: its box first; one too large is left to the segments.
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    for (int k = 0; k < 2 * n; ++k) {
        xMin = std::min<int>(xMin, d[2 * k]), xMax = std::max<int>(xMax, d[2 * k]);
        yMin = std::min<int>(yMin, d[2 * k + 1]), yMax = std::max<int>(yMax, d[2 * k + 1]);
    }
    if (xMax - xMin > LadoMaximoCache || yMax - yMin > LadoMaximoCache) return nullptr;
    if (numeroFiguras_ >= FigurasMaximas || tramosFiguras_.size() >= TramosFigurasMaximos ||
        pixelesFiguras_.size() >= PixelesFigurasMaximos) {
        std::fill(figuras_.begin(), figuras_.end(), Figura{});
        numeroFiguras_ = 0;
        segmentosFiguras_.clear();
        tramosFiguras_.clear();
        pixelesFiguras_.clear();
        ++generacionFiguras_;
    } else if (2 * (numeroFiguras_ + 1) > figuras_.size() && bitsFiguras_ < BitsMaximos) {
        DuplicaTabla(figuras_, bitsFiguras_);
        ++generacionFiguras_;
    }
    i = Casilla(h, bitsFiguras_);
    while (figuras_[i].clave != 0) i = (i + 1) & (figuras_.size() - 1);
    // The union of the segments' shapes, gathered on a clear patch with the
    // widest margin a shape reaches around its ends.
    const int m = grosor_ + 2;
    const int ancho = xMax - xMin + 2 * m + 1, alto = yMax - yMin + 2 * m + 1;
    const int ox = m - xMin, oy = m - yMin;
    union_.assign(static_cast<std::size_t>(ancho) * alto, 0);
    for (int k = 0; k < n; ++k) {
        const int x1 = d[4 * k], y1 = d[4 * k + 1], dx = d[4 * k + 2] - x1, dy = d[4 * k + 3] - y1;
        bool extremos = true;
        const std::uint64_t claveSegmento = ClaveSegmento(dx, dy, extremos);
        const Mascara& s = MascaraDe(claveSegmento, dx, dy, extremos);
        for (std::uint32_t j = 0; j < s.cuenta; ++j) {
            const Tramo& t = tramos_[s.inicio + j];
            std::uint8_t* fila = union_.data() + static_cast<std::size_t>(oy + y1 + t.dy) * ancho + ox + x1;
            std::fill(fila + t.x0, fila + t.x1 + 1, std::uint8_t{1});
        }
    }
    Figura f;
    f.clave = h;
    f.inicioSegmentos = static_cast<std::uint32_t>(segmentosFiguras_.size());
    segmentosFiguras_.insert(segmentosFiguras_.end(), palabras, palabras + n);
    f.segmentos = static_cast<std::int16_t>(n);
    f.grosor = static_cast<std::int16_t>(grosor_);
    f.xMin = static_cast<std::int16_t>(xMin), f.yMin = static_cast<std::int16_t>(yMin);
    f.xMax = static_cast<std::int16_t>(xMax), f.yMax = static_cast<std::int16_t>(yMax);
    f.mascara.inicio = static_cast<std::uint32_t>(tramosFiguras_.size());
    for (int y = 0; y < alto; ++y) {
        const std::uint8_t* fila = union_.data() + static_cast<std::size_t>(y) * ancho;
        for (int x = 0; x < ancho;) {
            if (!fila[x]) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < ancho && fila[x]) ++x;
            tramosFiguras_.push_back({static_cast<std::int16_t>(y - oy), static_cast<std::int16_t>(x0 - ox),
                                      static_cast<std::int16_t>(x - 1 - ox)});
        }
    }
    f.mascara.cuenta = static_cast<std::uint32_t>(tramosFiguras_.size()) - f.mascara.inicio;
    f.pixeles.inicio = static_cast<std::uint32_t>(pixelesFiguras_.size());
    for (std::uint32_t j = f.mascara.inicio; j < f.mascara.inicio + f.mascara.cuenta; ++j) {
        const Tramo& t = tramosFiguras_[j];
        for (int x = t.x0; x <= t.x1; ++x)
            pixelesFiguras_.push_back(static_cast<std::int32_t>(t.dy * pixelesPorFila_ + x));
    }
    f.pixeles.cuenta = static_cast<std::uint32_t>(pixelesFiguras_.size()) - f.pixeles.inicio;
    ++numeroFiguras_;
    figuras_[i] = f;
    return &figuras_[i];
}

const LienzoQt::Mascara& LienzoQt::MascaraDe(std::uint64_t clave, int dx, int dy, bool extremos) {
    // At most twice the most shapes it keeps.
    constexpr int BitsMaximos = 17;
    static_assert(FormasMaximas * 2 <= std::size_t{1} << BitsMaximos);
    if (mascaras_.empty()) mascaras_.resize(std::size_t{1} << bitsMascaras_);
    std::size_t i = Casilla(clave, bitsMascaras_);
    for (; mascaras_[i].clave != 0; i = (i + 1) & (mascaras_.size() - 1))
        if (mascaras_[i].clave == clave) return mascaras_[i].mascara;
    if (formas_ >= FormasMaximas || tramos_.size() >= TramosMaximos) {
        std::fill(mascaras_.begin(), mascaras_.end(), Entrada{});
        formas_ = 0;
        tramos_.clear();
    } else if (2 * (formas_ + 1) > mascaras_.size() && bitsMascaras_ < BitsMaximos) {
        DuplicaTabla(mascaras_, bitsMascaras_);
    }
    i = Casilla(clave, bitsMascaras_);
    while (mascaras_[i].clave != 0) i = (i + 1) & (mascaras_.size() - 1);
    // The shape drawn by Qt alone on a black picture with a margin all round
    // (kept black between shapes). Every pixel of it lies within m of the
    // segment, so each row is read, and blanked again, only where the
    // segment passes within m rows of it: the work follows the length.
    const int m = grosor_ + 2;
    const int ox = m - std::min(0, dx), oy = m - std::min(0, dy);
    const int ancho = std::abs(dx) + 2 * m + 1, alto = std::abs(dy) + 2 * m + 1;
    if (borrador_.width() < ancho || borrador_.height() < alto) {
        borrador_ = QImage(std::max(ancho, borrador_.width()), std::max(alto, borrador_.height()), QImage::Format_RGB32);
        borrador_.fill(0u);
    }
    {
        QPainter q(&borrador_);
        q.setRenderHint(QPainter::Antialiasing, false);
        q.setPen(PlumaLineas(0xFFFFFF, extremos));
        q.drawLine(QPoint(ox, oy), QPoint(ox + dx, oy + dy));
    }
    const int yMin = std::min(oy, oy + dy), yMax = std::max(oy, oy + dy);
    // Column of the segment at row y (y within its rows).
    const auto columna = [&](int y) {
        return dy == 0 ? (dx < 0 ? ox + dx : ox) : ox + static_cast<int>(std::floor(static_cast<double>(dx) * (y - oy) / dy));
    };
    Mascara mascara{static_cast<std::uint32_t>(tramos_.size()), 0};
    for (int y = 0; y < alto; ++y) {
        const int ya = std::clamp(y - m, yMin, yMax), yb = std::clamp(y + m, yMin, yMax);
        int xa = columna(ya), xb = columna(yb);
        if (dy == 0) xa = ox + std::min(0, dx), xb = ox + std::max(0, dx);
        const int desde = std::max(0, std::min(xa, xb) - m - 1), hasta = std::min(ancho - 1, std::max(xa, xb) + m + 1);
        auto* fila = reinterpret_cast<std::uint32_t*>(borrador_.scanLine(y));
        for (int x = desde; x <= hasta;) {
            if ((fila[x] & 0xFFFFFF) == 0) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x <= hasta && (fila[x] & 0xFFFFFF) != 0) ++x;
            tramos_.push_back({static_cast<std::int16_t>(y - oy), static_cast<std::int16_t>(x0 - ox),
                               static_cast<std::int16_t>(x - 1 - ox)});
        }
        std::fill(fila + desde, fila + hasta + 1, 0u);
    }
    mascara.cuenta = static_cast<std::uint32_t>(tramos_.size()) - mascara.inicio;
    ++formas_;
    mascaras_[i] = {clave, mascara};
    return mascaras_[i].mascara;
}

void LienzoQt::LineaA(double x, double y) {
    ++cambios_;
    const int x1 = Px(actualX_), y1 = Px(actualY_), x2 = Px(x), y2 = Px(y);
    if (!PintaDeCache(x1, y1, x2, y2, false) && Prepara(false)) pintor_->drawLine(QPoint(x1, y1), QPoint(x2, y2));
    actualX_ = x;
    actualY_ = y;
}

void LienzoQt::LineaYPunto(double x, double y) {
    ++cambios_;
    const int x1 = Px(actualX_), y1 = Px(actualY_), x2 = Px(x), y2 = Px(y);
    if (!PintaDeCache(x1, y1, x2, y2, false) && Prepara(false)) pintor_->drawLine(QPoint(x1, y1), QPoint(x2, y2));
    if (grosor_ <= 1 && usaCache_ && modo_ == mdCopiarPluma) {
        // The end pixel as Punto writes it.
        ++cambios_;
        actualX_ = x;
        actualY_ = y;
        if (x2 >= 0 && y2 >= 0 && x2 < ancho_ && y2 < alto_)
            pixeles_[static_cast<qsizetype>(y2) * pixelesPorFila_ + x2] = ValorPixel(frente_);
        return;
    }
    Punto(x, y);
}

void LienzoQt::Segmento(double x1, double y1, double x2, double y2) {
    ++cambios_;
    const int a = Px(x1), b = Px(y1), c = Px(x2), d = Px(y2);
    if (!PintaDeCache(a, b, c, d, true) && Prepara(false, true)) pintor_->drawLine(QPoint(a, b), QPoint(c, d));
    actualX_ = x2;
    actualY_ = y2;
}

void LienzoQt::Punto(double x, double y) {
    ++cambios_;
    actualX_ = x;
    actualY_ = y;
    if (modo_ == mdNada) return;
    const int px = Px(x), py = Px(y);
    if (grosor_ <= 1 && usaCache_ && modo_ == mdCopiarPluma) {
        // One pixel, clipped to the picture as the painter clips it.
        if (px >= 0 && py >= 0 && px < ancho_ && py < alto_)
            pixeles_[static_cast<qsizetype>(py) * pixelesPorFila_ + px] = ValorPixel(frente_);
        return;
    }
    if (grosor_ <= 1) {
        // A fill ignores the pen and the brush: only the raster operation
        // must be the one in force, and the pen state stays valid.
        if (!estadoValido_ || estado_.modo != modo_) {
            estadoValido_ = false;
            pintor_->setCompositionMode(Composicion(modo_));
        }
        pintor_->fillRect(QRect(Px(x), Px(y), 1, 1), ColorQt(frente_));
        return;
    }
    estadoValido_ = false;
    pintor_->setCompositionMode(Composicion(modo_));
    // A wide dot is a filled disc of the draw width.
    pintor_->setPen(Qt::NoPen);
    pintor_->setBrush(ColorQt(frente_));
    const double r = grosor_ / 2.0;
    pintor_->drawEllipse(QPointF(Px(x) + 0.5, Px(y) + 0.5), r, r);
}

void LienzoQt::Caja(double x1, double y1, double x2, double y2) {
    ++cambios_;
    if (Prepara(true)) {
        const int l = std::min(Px(x1), Px(x2)), r = std::max(Px(x1), Px(x2));
        const int t = std::min(Px(y1), Px(y2)), b = std::max(Px(y1), Px(y2));
        pintor_->drawRect(QRect(l, t, r - l, b - t));
    }
    actualX_ = x2;
    actualY_ = y2;
}

void LienzoQt::Circulo(double x, double y, double radio) {
    ++cambios_;
    if (Prepara(true)) pintor_->drawEllipse(QPointF(Px(x), Px(y)), radio, radio);
    actualX_ = x;
    actualY_ = y;
}

void LienzoQt::Arco(double x, double y, double radio, double inicio, double fin) {
    ++cambios_;
    if (!Prepara(false)) return;
    const double dosPi = 8 * std::atan(1.0);
    double barrido = std::fmod(fin - inicio, dosPi);
    if (barrido <= 0) barrido += dosPi;
    const QRectF caja(Px(x) - radio, Px(y) - radio, 2 * radio, 2 * radio);
    // Qt counts angles in sixteenths of a degree, counter-clockwise on screen.
    pintor_->drawArc(caja, static_cast<int>(std::lround(inicio * 180 / M_PI * 16)),
                     static_cast<int>(std::lround(barrido * 180 / M_PI * 16)));
}

void LienzoQt::Limpiar() {
    ++cambios_;
    estadoValido_ = false;
    pintor_->setCompositionMode(QPainter::CompositionMode_Source);
    pintor_->fillRect(imagen_.rect(), ColorQt(fondo_));
    actualX_ = actualY_ = 0;
}

void LienzoQt::FijaFuente(const std::string& nombre, double puntos, bool negrita, bool cursiva, bool subrayado,
                          bool tachado) {
    fuente_ = QFont(QString::fromStdString(FuenteLocal(nombre)));
    if (puntos > 0) fuente_.setPointSizeF(puntos);
    fuente_.setBold(negrita);
    fuente_.setItalic(cursiva);
    fuente_.setUnderline(subrayado);
    fuente_.setStrikeOut(tachado);
    fuente_.setStyleStrategy(QFont::NoAntialias);
}

double LienzoQt::AnchoTexto(const std::string& texto) const {
    return QFontMetricsF(fuente_, &imagen_).horizontalAdvance(QString::fromStdString(texto));
}

double LienzoQt::AltoTexto(const std::string&) const { return QFontMetricsF(fuente_, &imagen_).height(); }

void LienzoQt::Escribe(const std::string& texto, double grados) {
    ++cambios_;
    const QString t = QString::fromStdString(texto);
    const QFontMetricsF m(fuente_, &imagen_);
    if (modo_ != mdNada) {
        estadoValido_ = false;
        pintor_->save();
        pintor_->setCompositionMode(Composicion(modo_));
        pintor_->setFont(fuente_);
        pintor_->translate(actualX_, actualY_);
        pintor_->rotate(-grados);
        const QRectF caja(0, 0, m.horizontalAdvance(t), m.height());
        if (!textoTransparente_) pintor_->fillRect(caja, ColorQt(fondo_));
        pintor_->setPen(ColorQt(frente_));
        pintor_->drawText(QPointF(0, m.ascent()), t);
        pintor_->restore();
    }
    if (grados == 0) actualX_ += m.horizontalAdvance(t);
}

void LienzoQt::PintaImagen(const ::Imagen& imagen, double x, double y, double ancho, double alto, double fx,
                           double fy, double fw, double fh) {
    ++cambios_;
    // Pictures are copied onto the canvas whatever the drawing mode.
    estadoValido_ = false;
    pintor_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    PintaParteImagen(*pintor_, imagen, QRectF(x, y, ancho, alto), fx, fy, fw, fh);
}

void LienzoQt::PintaImagenOperacion(const ::Imagen& imagen, double x, double y, double ancho, double alto,
                                    double fx, double fy, double fw, double fh, std::int32_t operacion) {
    ++cambios_;
    estadoValido_ = false;
    QPainter::CompositionMode modo = QPainter::CompositionMode_SourceOver;
    if (operacion == 0x8800C6) modo = QPainter::RasterOp_SourceAndDestination;
    else if (operacion == 0xBB0226) modo = QPainter::RasterOp_NotSourceOrDestination;
    pintor_->setCompositionMode(modo);
    PintaParteImagen(*pintor_, imagen, QRectF(x, y, ancho, alto), fx, fy, fw, fh);
    pintor_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

std::int32_t LienzoQt::ColorPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= imagen_.width() || y >= imagen_.height()) return -1;
    const QRgb p = imagen_.pixel(x, y);
    return static_cast<std::int32_t>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

void LienzoQt::LeeRectangulo(int x, int y, int ancho, int alto, std::uint8_t* bgr, std::ptrdiff_t paso) const {
    for (int f = 0; f < alto; ++f) FilaBGR(imagen_, y + f, x, ancho, bgr + f * paso);
}
