/*
 * Holds a BMP-style bitmap of 1, 4, 8 or 24 bits per pixel in one zeroed block of rows padded to 4
 * bytes, with a 256-entry colour table of blue, green, red and a spare byte. Create sizes the
 * block and resets the table, so it must come before any pixel or table call. Rows are counted
 * from the top, starting at FilaSuperior and stepping by Paso. Copies from a picture or canvas
 * read BGR rows and hand them to EscribeFilaBGR, which matches colours to the table when the image
 * is indexed. Greyscale, Resample and the flips and turns each build a new image through these
 * same accessors.
 */
#include "raster/cImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "raster/Estiramiento.h"

namespace {
// Largest byte count allowed for one row or the whole block, so sizes fit the header's 32-bit
// fields.
constexpr std::int64_t Max32 = std::numeric_limits<std::int32_t>::max();

bool BitsValidos(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

// Writes v as n little-endian bytes, the byte order of the BMP header's fields.
void PonLE(std::uint8_t* p, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Nearest colour of a colour table, by the squared distance of the three
// components; the first entry wins among equals. The grey ramp of 256
// levels is answered by its formula: the mean of the three, rounded (a mean
// never falls on a half).
class Emparejador {
public:
    // The ramp is recognised only for exactly 256 entries, with entry i holding i in each of its
    // three components.
    Emparejador(const std::uint8_t* tabla, int n) : tabla_(tabla), n_(n) {
        rampa_ = n == 256;
        for (int i = 0; rampa_ && i < n; ++i)
            rampa_ = tabla[4 * i] == i && tabla[4 * i + 1] == i && tabla[4 * i + 2] == i;
    }
    int Indice(std::uint8_t b, std::uint8_t g, std::uint8_t r) {
        // Example: (10, 20, 31) sums to 61, and (61 + 1) / 3 = 20. Adding 1 before the integer
        // division rounds, because a sum divided by 3 ends in .0, .33 or .67.
        if (rampa_) return (b + g + r + 1) / 3;
        const std::uint32_t clave = b | (g << 8) | (r << 16);
        if (clave == ultimo_) return indice_;
        int mejor = 0;
        std::int32_t distancia = std::numeric_limits<std::int32_t>::max();
        for (int i = 0; i < n_; ++i) {
            const int db = tabla_[4 * i] - b, dg = tabla_[4 * i + 1] - g, dr = tabla_[4 * i + 2] - r;
            const std::int32_t d = db * db + dg * dg + dr * dr;
            if (d < distancia) distancia = d, mejor = i;
        }
        ultimo_ = clave, indice_ = mejor;
        return mejor;
    }

private:
    const std::uint8_t* tabla_;
    int n_;
    bool rampa_ = false;
    // The starting key has its top byte set, so it never equals a real colour and the first call
    // always searches.
    std::uint32_t ultimo_ = 0xFFFFFFFFu;
    int indice_ = 0;
};

// The pixels of an image as a picture the canvas paints.
class ImagenDeDIB : public Imagen {
public:
    // Holds a reference, so the wrapper must not outlive the image; PaintHDC keeps it local.
    explicit ImagenDeDIB(const cImage& dib) : dib_(dib) {}
    int AnchoPixeles() const override { return dib_.Width(); }
    int AltoPixeles() const override { return dib_.Height(); }
    std::int32_t AnchoHimetric() const override { return PixelesAHimetric(dib_.Width(), 96); }
    std::int32_t AltoHimetric() const override { return PixelesAHimetric(dib_.Height(), 96); }
    int BitsPorPixel() const override { return dib_.BitCount(); }
    std::vector<std::int32_t> TablaColores() const override {
        std::vector<std::int32_t> t;
        // A 24-bit picture has no table. An indexed one lists all 2^bits entries, for example 16
        // for 4 bits.
        if (dib_.BitCount() != 24)
            for (int i = 0; i < (1 << dib_.BitCount()); ++i) t.push_back(dib_.ColorTabla(i));
        return t;
    }
    // Rows count from the top. An out-of-range row reports false so that the caller can blank it.
    bool LeeFila(int fila, std::uint8_t* bgr) const override {
        if (fila < 0 || fila >= dib_.Height()) return false;
        dib_.LeeRectangulo(0, fila, dib_.Width(), 1, bgr, 0);
        return true;
    }

private:
    const cImage& dib_;
};
}  // namespace

// Frees the block allocated by calloc in Create.
void cImage::Libera::operator()(std::uint8_t* p) const { std::free(p); }

// Row size rounded up to a multiple of 4 bytes. For 1 bit and width 10: (9 / 8 + 4) & ~3 = 4
// bytes. For 24 bits and width 5: (15 + 3) & ~3 = 16 bytes. Returns -1 when a single row exceeds
// the int32 range.
std::int64_t cImage::BytesPorFila(std::int64_t ancho, int bits) {
    std::int64_t n;
    switch (bits) {
    case 1: n = ((ancho - 1) / 8 + 4) & ~std::int64_t{3}; break;
    case 4: n = ((ancho - 1) / 2 + 4) & ~std::int64_t{3}; break;
    case 8: n = (ancho + 3) & ~std::int64_t{3}; break;
    default: n = (ancho * 3 + 3) & ~std::int64_t{3}; break;
    }
    return n > Max32 ? -1 : n;
}

// Clamped at 0. With no image bits_ is 0, which takes the 24-bit branch and gives 0 for width 0.
std::int32_t cImage::BytesPerScanLine() const {
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, BytesPorFila(ancho_, bits_)));
}

// The colour table is left as it is; Create resets it.
void cImage::Destroy() {
    pixeles_.reset();
    ancho_ = alto_ = 0;
    bits_ = 0;
    tamaño_ = 0;
}

// Destroys first, so a failed Create always leaves an empty image. The total is checked in 64 bits
// before allocating: 8 bits at 100000 x 30000 is 3e9 bytes, which is over the int32 limit and
// refused.
bool cImage::Create(std::int32_t Width, std::int32_t Height, std::int16_t BitCount) {
    Destroy();
    if (!BitsValidos(BitCount) || Width < 1 || Height < 1) return false;
    const std::int64_t fila = BytesPorFila(Width, BitCount);
    if (fila < 0 || fila * Height > Max32) return false;
    // calloc: a large picture's pages are zero without being written.
    std::uint8_t* p = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(fila * Height), 1));
    if (!p) return false;
    pixeles_.reset(p);
    ancho_ = Width, alto_ = Height, bits_ = BitCount;
    tamaño_ = fila * Height;
    tabla_.fill(0);
    // Indexed images start with an even grey ramp: 0 and 255 for 1 bit, steps of 17 for 4 bits,
    // and i at entry i for 8 bits, which is the ramp Emparejador answers without searching.
    if (BitCount != 24) {
        const int n = 1 << BitCount;
        for (int i = 0; i < n; ++i) {
            const auto gris = static_cast<std::uint8_t>(i * 255 / (n - 1));
            tabla_[4 * i] = tabla_[4 * i + 1] = tabla_[4 * i + 2] = gris;
        }
    }
    return true;
}

// The 40-byte BITMAPINFOHEADER: header size, width, positive height (rows stored bottom-up), one
// plane, bit count, no compression and the block's size. The resolution and colour-count fields
// stay zero, and all 40 bytes are zero when there is no image.
std::array<std::uint8_t, 40> cImage::Cabecera() const {
    std::array<std::uint8_t, 40> c{};
    if (!pixeles_) return c;
    PonLE(&c[0], 40, 4);
    PonLE(&c[4], static_cast<std::uint32_t>(ancho_), 4);
    PonLE(&c[8], static_cast<std::uint32_t>(alto_), 4);
    PonLE(&c[12], 1, 2);
    PonLE(&c[14], static_cast<std::uint32_t>(bits_), 2);
    PonLE(&c[16], 0, 4);
    PonLE(&c[20], static_cast<std::uint32_t>(tamaño_), 4);
    return c;
}

// An entry as an int with red in the low byte, green next and blue in bits 16 to 23; -1 outside 0
// to 255.
std::int32_t cImage::ColorTabla(int i) const {
    if (i < 0 || i > 255) return -1;
    return tabla_[4 * i + 2] | (tabla_[4 * i + 1] << 8) | (tabla_[4 * i] << 16);
}

// Reverse of ColorTabla. Entries past the vector's end keep their values, and anything beyond 256
// is ignored.
void cImage::FijaTabla(const std::vector<std::int32_t>& colores) {
    for (std::size_t i = 0; i < colores.size() && i < 256; ++i) {
        const auto c = static_cast<std::uint32_t>(colores[i]);
        tabla_[4 * i] = static_cast<std::uint8_t>(c >> 16);
        tabla_[4 * i + 1] = static_cast<std::uint8_t>(c >> 8);
        tabla_[4 * i + 2] = static_cast<std::uint8_t>(c);
    }
}

// Start of the last row in memory, which the header's positive height makes the image's top row.
const std::uint8_t* cImage::FilaSuperior() const {
    return pixeles_.get() + static_cast<std::ptrdiff_t>(alto_ - 1) * BytesPerScanLine();
}

// Raw value of a pixel. The 1 and 4 bit formats take the high bits first, so 4 bits at x = 3 is
// the low nibble of byte 1. A 24-bit value has blue in its low byte. There is no bounds check, so
// callers keep x and fila inside the image.
std::uint32_t cImage::Valor(int x, int fila) const {
    const std::uint8_t* f = FilaSuperior() + fila * Paso();
    switch (bits_) {
    case 1: return (f[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (f[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    case 8: return f[x];
    default: return f[3 * x] | (f[3 * x + 1] << 8) | (f[3 * x + 2] << 16);
    }
}

// Changes only pixel x's bits, keeping its neighbours in the same byte; 4-bit values are cut to
// 15.
void cImage::FijaValor(int x, int fila, std::uint32_t v) {
    auto* f = const_cast<std::uint8_t*>(FilaSuperior() + fila * Paso());
    switch (bits_) {
    case 1: {
        const int m = 1 << (7 - (x & 7));
        f[x >> 3] = static_cast<std::uint8_t>(v ? (f[x >> 3] | m) : (f[x >> 3] & ~m));
        break;
    }
    case 4: {
        const int d = (x & 1) ? 0 : 4;
        f[x >> 1] = static_cast<std::uint8_t>((f[x >> 1] & ~(15 << d)) | ((v & 15) << d));
        break;
    }
    case 8: f[x] = static_cast<std::uint8_t>(v); break;
    default:
        f[3 * x] = static_cast<std::uint8_t>(v);
        f[3 * x + 1] = static_cast<std::uint8_t>(v >> 8);
        f[3 * x + 2] = static_cast<std::uint8_t>(v >> 16);
    }
}

// Colour in ColorTabla's layout, with y from the top; -1 outside the image or when there is none.
// For 24-bit values, blue and red are swapped to match that layout.
std::int32_t cImage::Color(int x, int y) const {
    if (!pixeles_ || x < 0 || y < 0 || x >= ancho_ || y >= alto_) return -1;
    const std::uint32_t v = Valor(x, y);
    if (bits_ == 24) return static_cast<std::int32_t>(((v & 0xFF) << 16) | (v & 0xFF00) | (v >> 16));
    return ColorTabla(static_cast<int>(v));
}

// Fills alto rows of ancho BGR triples, each paso bytes after the previous one. A paso of 0
// overwrites one row buffer, which is how single-row callers use it.
void cImage::LeeRectangulo(int x, int y, int ancho, int alto, std::uint8_t* bgr, std::ptrdiff_t paso) const {
    for (int f = 0; f < alto; ++f) {
        std::uint8_t* d = bgr + f * paso;
        const int fila = y + f;
        if (!pixeles_ || fila < 0 || fila >= alto_) {
            std::memset(d, 0, static_cast<std::size_t>(ancho) * 3);
            continue;
        }
        int c = 0;
        for (; c < ancho && x + c < 0; ++c) d[3 * c] = d[3 * c + 1] = d[3 * c + 2] = 0;
        // Pixels outside the image are black. Example: x = -2 and ancho = 5 on a 2-pixel-wide
        // image give 2 black, dentro = min(5, 4) - 2 = 2 real, then 1 black.
        const int dentro = std::max(0, std::min(ancho, ancho_ - x) - c);
        // A 24-bit row is already stored as BGR and is copied in one piece; indexed pixels are
        // looked up in the table one by one.
        if (bits_ == 24 && dentro > 0) {
            std::memcpy(d + 3 * c, FilaSuperior() + fila * Paso() + 3 * static_cast<std::ptrdiff_t>(x + c),
                        static_cast<std::size_t>(dentro) * 3);
            c += dentro;
        } else {
            for (const int fin = c + dentro; c < fin; ++c) {
                const std::uint8_t* t = &tabla_[4 * Valor(x + c, fila)];
                d[3 * c] = t[0], d[3 * c + 1] = t[1], d[3 * c + 2] = t[2];
            }
        }
        for (; c < ancho; ++c) d[3 * c] = d[3 * c + 1] = d[3 * c + 2] = 0;
    }
}

// y counts from the top, and bgr holds ancho_ triples. An indexed image stores each pixel's
// nearest table entry, so the table must be final before rows are written.
void cImage::EscribeFilaBGR(int y, const std::uint8_t* bgr) {
    auto* fila = const_cast<std::uint8_t*>(FilaSuperior() + y * Paso());
    if (bits_ == 24) {
        std::memcpy(fila, bgr, static_cast<std::size_t>(ancho_) * 3);
        return;
    }
    // A new matcher for each row, so its one-colour cache only spans that row.
    Emparejador e(tabla_.data(), 1 << bits_);
    for (int x = 0; x < ancho_; ++x, bgr += 3)
        FijaValor(x, y, static_cast<std::uint32_t>(e.Indice(bgr[0], bgr[1], bgr[2])));
}

// A BitCount of 0 asks for the picture's own depth (16 bits becomes 24) and is written back. Only
// then is the picture's table taken, cut to 2^bits entries; otherwise colours match Create's grey
// ramp. A picture reporting 0 bits empties this image.
bool cImage::CopyStdPicture(const Imagen& Picture, std::int16_t& BitCount) {
    const int bitsImagen = Picture.BitsPorPixel();
    if (bitsImagen == 0) {
        Destroy();
        return false;
    }
    const bool propia = BitCount == 0;
    if (propia) BitCount = static_cast<std::int16_t>(bitsImagen == 16 ? 24 : bitsImagen);
    if (!Create(Picture.AnchoPixeles(), Picture.AltoPixeles(), BitCount)) return false;
    if (bits_ != 24 && propia) {
        std::vector<std::int32_t> tabla = Picture.TablaColores();
        if (tabla.size() > static_cast<std::size_t>(1 << bits_)) tabla.resize(static_cast<std::size_t>(1) << bits_);
        FijaTabla(tabla);
    }
    std::vector<std::uint8_t> fila(static_cast<std::size_t>(ancho_) * 3);
    for (int y = 0; y < alto_; ++y) {
        // A row the picture cannot supply is written as black.
        if (!Picture.LeeFila(y, fila.data())) std::fill(fila.begin(), fila.end(), 0);
        EscribeFilaBGR(y, fila.data());
    }
    return true;
}

// A BitCount of 0 picks the smallest depth that holds the canvas's table: up to 2 colours give 1
// bit, up to 16 give 4, up to 256 give 8, and none or more than 256 give 24 bits with no table. An
// empty table leaves Create's grey ramp.
bool cImage::CopyHDC(const Lienzo& hDC, std::int32_t Width, std::int32_t Height, std::int16_t BitCount,
                     std::int32_t SrcX, std::int32_t SrcY) {
    std::vector<std::int32_t> tabla;
    if (BitCount == 0) {
        tabla = hDC.TablaColores();
        const std::size_t n = tabla.size();
        BitCount = n >= 1 && n <= 2 ? 1 : n >= 3 && n <= 16 ? 4 : n >= 17 && n <= 256 ? 8 : 24;
        if (BitCount == 24) tabla.clear();
    }
    if (!Create(Width, Height, BitCount)) return false;
    FijaTabla(tabla);
    if (bits_ == 24) {
        // A 24-bit image is filled by the canvas in one call, straight into the block from the top
        // row with stride Paso().
        hDC.LeeRectangulo(SrcX, SrcY, ancho_, alto_, const_cast<std::uint8_t*>(FilaSuperior()), Paso());
        return true;
    }
    std::vector<std::uint8_t> fila(static_cast<std::size_t>(ancho_) * 3);
    for (int y = 0; y < alto_; ++y) {
        hDC.LeeRectangulo(SrcX, SrcY + y, ancho_, 1, fila.data(), 0);
        EscribeFilaBGR(y, fila.data());
    }
    return true;
}

// Replaces the table of an indexed image with the canvas's table, cut to 2^bits entries; the pixel
// values are not remapped. Fails with no image, with 24 bits or with an empty table.
bool cImage::CopyPalletHDC(const Lienzo& hDC) {
    if (!pixeles_ || bits_ == 24) return false;
    std::vector<std::int32_t> tabla = hDC.TablaColores();
    if (tabla.size() > static_cast<std::size_t>(1 << bits_)) tabla.resize(static_cast<std::size_t>(1) << bits_);
    if (tabla.empty()) return false;
    FijaTabla(tabla);
    return true;
}

// Copies the smaller table size, so an 8-bit source gives its first 16 entries to a 4-bit image.
bool cImage::CopyPalletHDC(const cImage* hDC) {
    if (!hDC || !pixeles_ || bits_ == 24 || hDC->bits_ == 24) return false;
    const int n = std::min(1 << bits_, 1 << hDC->bits_);
    std::memcpy(tabla_.data(), hDC->tabla_.data(), static_cast<std::size_t>(n) * 4);
    return true;
}

// Paints the image at its own size, with raster operation Rop; the wrapper reads rows through
// LeeRectangulo.
void cImage::PaintHDC(Lienzo& hDC, std::int32_t DestLeft, std::int32_t DestTop, std::int32_t Rop) const {
    if (!pixeles_) return;
    ImagenDeDIB imagen(*this);
    hDC.PintaImagenOperacion(imagen, DestLeft, DestTop, ancho_, alto_, 0, 0, 1, 1, Rop);
}

// Always returns an object, which is empty if Create fails. Through the 8-bit ramp's shortcut,
// each pixel becomes the rounded mean of its blue, green and red.
std::unique_ptr<cImage> cImage::Greyscale() const {
    auto gris = std::make_unique<cImage>();
    if (!gris->Create(ancho_, alto_, 8)) return gris;
    std::vector<std::uint8_t> fila(static_cast<std::size_t>(ancho_) * 3);
    for (int y = 0; y < alto_; ++y) {
        LeeRectangulo(0, y, ancho_, 1, fila.data(), 0);
        gris->EscribeFilaBGR(y, fila.data());
    }
    return gris;
}

// Returns an empty image when there is none or Create fails. At the same size the block is copied;
// otherwise 24 bits are stretched in place, and indexed images through BGR buffers.
std::unique_ptr<cImage> cImage::Resample(std::int32_t NewWidth, std::int32_t NewHeight) const {
    auto nueva = std::make_unique<cImage>();
    if (!pixeles_ || !nueva->Create(NewWidth, NewHeight, bits_)) return nueva;
    if (bits_ != 24) nueva->CopyPalletHDC(this);
    if (NewWidth == ancho_ && NewHeight == alto_) {
        std::memcpy(nueva->pixeles_.get(), pixeles_.get(), static_cast<std::size_t>(tamaño_));
        return nueva;
    }
    if (bits_ == 24) {
        EstiraPromedio(FilaSuperior(), Paso(), ancho_, alto_, const_cast<std::uint8_t*>(nueva->FilaSuperior()),
                       nueva->Paso(), NewWidth, NewHeight);
        return nueva;
    }
    // Indices are stretched as colours and matched back to the table.
    std::vector<std::uint8_t> origen(static_cast<std::size_t>(ancho_) * alto_ * 3);
    std::vector<std::uint8_t> destino(static_cast<std::size_t>(NewWidth) * NewHeight * 3);
    LeeRectangulo(0, 0, ancho_, alto_, origen.data(), static_cast<std::ptrdiff_t>(ancho_) * 3);
    EstiraPromedio(origen.data(), static_cast<std::ptrdiff_t>(ancho_) * 3, ancho_, alto_, destino.data(),
                   static_cast<std::ptrdiff_t>(NewWidth) * 3, NewWidth, NewHeight);
    for (int y = 0; y < NewHeight; ++y)
        nueva->EscribeFilaBGR(y, destino.data() + static_cast<std::size_t>(y) * NewWidth * 3);
    return nueva;
}

// modo: 0 upside down, 1 left and right swapped, 2 a quarter turn
// counter-clockwise, 3 a half turn, 4 a quarter turn clockwise.
std::unique_ptr<cImage> cImage::Transfiere(bool girado, int modo) const {
    auto nueva = std::make_unique<cImage>();
    if (!pixeles_) return nueva;
    const int w = ancho_, h = alto_;
    // Quarter turns swap width and height. Raw values are moved and the table is copied, so no
    // colours are matched.
    if (!nueva->Create(girado ? h : w, girado ? w : h, bits_)) return nueva;
    if (bits_ != 24) nueva->CopyPalletHDC(this);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int X = x, Y = y;
            // Moves source (x, y), counted from the top, to (X, Y). Example: modo 2 on a 4 x 2
            // image sends (0, 0) to (0, 3), the bottom-left corner of the 2 x 4 result.
            switch (modo) {
            case 0: Y = h - 1 - y; break;
            case 1: X = w - 1 - x; break;
            case 2: X = y, Y = w - 1 - x; break;
            case 3: X = w - 1 - x, Y = h - 1 - y; break;
            default: X = h - 1 - y, Y = x; break;
            }
            nueva->FijaValor(X, Y, Valor(x, y));
        }
    return nueva;
}

// Vertical flips the image upside down (modo 0); otherwise left and right are swapped.
std::unique_ptr<cImage> cImage::Mirror(bool Vertical) const { return Transfiere(false, Vertical ? 0 : 1); }

// Degrees are reduced to 0 to 359, so -90 becomes 270. Only 90, 180 and 270 give an image; any
// other angle returns null.
std::unique_ptr<cImage> cImage::Rotate(std::int32_t Degrees) const {
    int grados = Degrees % 360;
    if (grados < 0) grados += 360;
    switch (grados) {
    case 90: return Transfiere(true, 2);
    case 180: return Transfiere(false, 3);
    case 270: return Transfiere(true, 4);
    default: return nullptr;
    }
}
