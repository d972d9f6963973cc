#pragma once
// A picture held as a device-independent bitmap: the platform's 40-byte
// bitmap information header, a colour table of 256 entries (blue, green, red,
// reserved) and the pixel bytes, rows bottom-up (the first row in memory is
// the picture's bottom row), each row BytesPerScanLine bytes, a multiple of 4.
// A 24-bit pixel is blue, green, red; pixels of 1, 4 and 8 bits are indices
// into the colour table, the leftmost pixel in the highest bits of its byte.
//
// An image is made empty at a size and depth, or filled from a picture
// (Imagen) or a rectangle of a canvas (Lienzo); it paints itself onto a
// canvas, and it derives new images from itself: a 256-level grey copy, a
// copy at another size, a mirrored copy and a copy turned by quarter turns.
// Failures are answered by the Boolean results; an image whose making failed
// is empty.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Imagen.h"
#include "platform/Lienzo.h"

class cImage {
public:
    cImage() = default;
    ~cImage() = default;
    cImage(const cImage&) = delete;
    cImage& operator=(const cImage&) = delete;

    std::int32_t Width() const { return ancho_; }
    std::int32_t Height() const { return alto_; }
    std::int16_t BitCount() const { return bits_; }
    // The image as a source of pixels for copies and for the JPEG writer;
    // nullptr while the image is empty.
    const cImage* hDC() const { return pixeles_ ? this : nullptr; }
    std::uint8_t* DIBitsPtr() { return pixeles_.get(); }
    const std::uint8_t* DIBitsPtr() const { return pixeles_.get(); }
    std::int32_t BytesPerScanLine() const;

    // Makes an empty (black, or colour 0) image of 1, 4, 8 or 24 bits; the
    // others give false. Images of 1, 4 and 8 bits get a grey ramp as colour
    // table. False (the image empty) for a side below 1, a row or image size
    // beyond 32 bits, or when the memory cannot be had.
    bool Create(std::int32_t Width, std::int32_t Height, std::int16_t BitCount);
    // Copies a picture. BitCount 0 takes the picture's own depth (24 for 16)
    // and is written back; a picture of 32 bits then fails. Into 1, 4 and 8
    // bits the picture's colour table is taken only when BitCount was 0; the
    // pixels are matched to the nearest colour of the image's table.
    bool CopyStdPicture(const Imagen& Picture, std::int16_t& BitCount);
    // Copies Width × Height pixels of a canvas from (SrcX, SrcY). BitCount 0
    // chooses the depth from the number of colour-table entries the canvas
    // has (none: 24 bits) and takes those entries.
    bool CopyHDC(const Lienzo& hDC, std::int32_t Width, std::int32_t Height, std::int16_t BitCount,
                 std::int32_t SrcX, std::int32_t SrcY);
    // Takes up to 2^BitCount colour-table entries of a canvas, or of another
    // image, as this image's colour table. False when there were none or
    // this image cannot take them (empty, 24 bits).
    bool CopyPalletHDC(const Lienzo& hDC);
    bool CopyPalletHDC(const cImage* hDC);
    // Paints the whole image onto a canvas at (DestLeft, DestTop) with a
    // raster operation (0xCC0020 copy, 0x8800C6, 0xBB0226: see Lienzo).
    void PaintHDC(Lienzo& hDC, std::int32_t DestLeft, std::int32_t DestTop, std::int32_t Rop) const;

    // New images that belong to the caller. Greyscale: 8 bits, each pixel the
    // nearest grey of the ramp. Resample: the same depth and colour table,
    // an exact copy at the same size, area averaging otherwise. Mirror: upside
    // down (Vertical) or left and right swapped. Rotate: a quarter turn
    // counter-clockwise for 90, a half turn for 180, a quarter turn clockwise
    // for 270 (angles taken modulo 360); nullptr for any other angle. When the
    // new image cannot be made it is empty.
    std::unique_ptr<cImage> Greyscale() const;
    std::unique_ptr<cImage> Resample(std::int32_t NewWidth, std::int32_t NewHeight) const;
    std::unique_ptr<cImage> Mirror(bool Vertical) const;
    std::unique_ptr<cImage> Rotate(std::int32_t Degrees) const;

    // The 40-byte bitmap information header, little-endian, as the platform
    // takes it (all zero while empty).
    std::array<std::uint8_t, 40> Cabecera() const;
    // Colour-table entry i (0 to 255) as 0x00BBGGRR.
    std::int32_t ColorTabla(int i) const;
    // Colour of the pixel at (x, y), y counted from the top, as 0x00BBGGRR;
    // -1 outside the image.
    std::int32_t Color(int x, int y) const;
    // Reads the pixels of a rectangle as three-byte rows (see
    // Lienzo::LeeRectangulo); pixels outside the image read black.
    void LeeRectangulo(int x, int y, int ancho, int alto, std::uint8_t* bgr, std::ptrdiff_t paso) const;

    // Bytes per row of an image of that width and bit count; -1 when it
    // does not fit in 32 bits.
    static std::int64_t BytesPorFila(std::int64_t ancho, int bits);

private:
    struct Libera {
        void operator()(std::uint8_t* p) const;
    };
    void Destroy();
    // The top row's address and the step to the row below.
    const std::uint8_t* FilaSuperior() const;
    std::ptrdiff_t Paso() const { return -static_cast<std::ptrdiff_t>(BytesPerScanLine()); }
    // Writes three-byte rows (top row first) into the image, matching each
    // colour to the colour table for 1, 4 and 8 bits.
    void EscribeFilaBGR(int y, const std::uint8_t* bgr);
    void FijaTabla(const std::vector<std::int32_t>& colores);
    std::uint32_t Valor(int x, int fila) const;
    void FijaValor(int x, int fila, std::uint32_t v);
    std::unique_ptr<cImage> Transfiere(bool girado, int modo) const;

    std::int32_t ancho_ = 0, alto_ = 0;
    std::int16_t bits_ = 0;
    std::int64_t tamaño_ = 0;
    // Entries blue, green, red, reserved.
    std::array<std::uint8_t, 256 * 4> tabla_{};
    std::unique_ptr<std::uint8_t, Libera> pixeles_;
};
