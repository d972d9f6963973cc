#pragma once
// A drawing surface in picture units (pixels, y growing downward): what the
// screen pen draws on. It keeps a current point, a fore and a back colour, a
// drawing mode (the 16 raster operations of the Windows drawing modes), a
// drawing style and width, and a fill style and colour; lines, boxes, single
// pixels, circles, arcs and plain text are drawn with them. Colours are
// 0x00BBGGRR. The program's implementation paints a QImage; engine tests use
// a recording double.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/EstiloRelleno.h"
#include "platform/Imagen.h"

// Drawing modes (raster operations of the pen against the surface).
enum ModoDibujo : int {
    mdNegro = 1,          // 0
    mdNoUnirPluma = 2,    // NOT (D OR P)
    mdMascaraNoPluma = 3, // D AND NOT P
    mdNoCopiarPluma = 4,  // NOT P
    mdMascaraPlumaNo = 5, // P AND NOT D
    mdInvertir = 6,       // NOT D
    mdXorPluma = 7,       // D XOR P
    mdNoMascaraPluma = 8, // NOT (D AND P)
    mdMascaraPluma = 9,   // D AND P
    mdNoXorPluma = 10,    // NOT (D XOR P)
    mdNada = 11,          // D
    mdUnirNoPluma = 12,   // D OR NOT P
    mdCopiarPluma = 13,   // P
    mdUnirPlumaNo = 14,   // P OR NOT D
    mdUnirPluma = 15,     // D OR P
    mdBlanco = 16,        // 1
};

// The whole pixel a coordinate falls on: floor(v + 0.5), exactly as
// std::floor gives it (the sign of a zero included), by a truncation where
// the value fits one.
inline double RedondeoPixel(double v) {
    const double w = v + 0.5;
    if (!(std::fabs(w) < 4503599627370496.0)) return std::floor(w);  // 2^52: already whole, or not finite
    const double t = static_cast<double>(static_cast<std::int64_t>(w));
    if (t == w) return w;
    return t > w ? t - 1 : t;
}

class Lienzo {
public:
    virtual ~Lienzo() = default;

    // Size of the surface in pixels.
    virtual int Ancho() const = 0;
    virtual int Alto() const = 0;

    virtual std::int32_t ColorFondo() const = 0;
    virtual void FijaColorFondo(std::int32_t color) = 0;
    virtual std::int32_t ColorFrente() const = 0;
    virtual void FijaColorFrente(std::int32_t color) = 0;
    // 1 to 16 (ModoDibujo).
    virtual int ModoDibujo() const = 0;
    virtual void FijaModoDibujo(int modo) = 0;
    // 0 solid; 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 invisible, 6 inside solid.
    virtual void FijaEstiloDibujo(int estilo) = 0;
    virtual int Grosor() const = 0;
    virtual void FijaGrosor(int pixeles) = 0;
    virtual void FijaRelleno(int estilo, std::int32_t color) = 0;
    virtual int EstiloRelleno() const = 0;

    // Current point: where the next line starts and where text is written.
    virtual double ActualX() const = 0;
    virtual double ActualY() const = 0;
    virtual void FijaActual(double x, double y) = 0;

    // Line from the current point to (x, y) in the fore colour; the current
    // point moves to (x, y). The end pixel is not necessarily painted.
    virtual void LineaA(double x, double y) = 0;
    // LineaA(x, y) and then Punto(x, y): a line whose end pixel is painted
    // too, as a pen draws each edge of a polyline.
    virtual void LineaYPunto(double x, double y) {
        LineaA(x, y);
        Punto(x, y);
    }
    // Segment from (x1, y1) to (x2, y2) in the fore colour with both end
    // pixels painted and every pixel painted once, so that it shows in XOR
    // mode too; the current point moves to (x2, y2). The default suits a
    // surface whose lines paint both ends.
    virtual void Segmento(double x1, double y1, double x2, double y2) {
        FijaActual(x1, y1);
        LineaA(x2, y2);
    }
    // A figure of n segments, each as Segmento draws it, in order: segment i
    // runs from (x + d[4i], y + d[4i+1]) to (x + d[4i+2], y + d[4i+3]), in
    // whole pixels. A surface that paints such a figure at once (and the same
    // pixels) paints it, moves the current point to the last segment's end
    // and answers true; false: nothing was drawn, the caller draws the
    // segments itself.
    virtual bool PintaFigura(int x, int y, const std::int16_t* d, int n) {
        (void)x, (void)y, (void)d, (void)n;
        return false;
    }
    // The same figure named by a mark: whoever hands a nonzero mark hands it
    // with the same segments every time, so a surface may find the figure by
    // its mark alone. By default the mark is not used.
    virtual bool PintaFiguraMarcada(int x, int y, const std::int16_t* d, int n, std::uint64_t marca) {
        (void)marca;
        return PintaFigura(x, y, d, n);
    }
    // Sets the pixel (a dot of the draw width) at (x, y) in the fore colour;
    // the current point moves there.
    virtual void Punto(double x, double y) = 0;
    // Box between two corners: outline in the fore colour with the draw width,
    // inside filled as set with FijaRelleno. The current point moves to (x2, y2).
    virtual void Caja(double x1, double y1, double x2, double y2) = 0;
    // Circle outline about (x, y), filled as set; the current point moves to the centre.
    virtual void Circulo(double x, double y, double radio) = 0;
    // Arc of a circle about (x, y), from angle `inicio` to `fin` counter-clockwise
    // as seen on the surface (radians, 0 along +x); never filled.
    virtual void Arco(double x, double y, double radio, double inicio, double fin) = 0;
    // Fills the whole surface with the back colour; the current point goes to (0, 0).
    virtual void Limpiar() = 0;

    // Text in a system font: name, size in points and style.
    virtual void FijaFuente(const std::string& nombre, double puntos, bool negrita, bool cursiva, bool subrayado,
                            bool tachado) = 0;
    // Whether text leaves the background under it untouched.
    virtual void FijaFuenteTransparente(bool transparente) = 0;
    virtual double AnchoTexto(const std::string& texto) const = 0;
    virtual double AltoTexto(const std::string& texto) const = 0;
    // Writes the text with its top-left corner at the current point, turned
    // counter-clockwise by `grados` about that corner; the current point moves
    // past the text (unturned text only).
    virtual void Escribe(const std::string& texto, double grados = 0) = 0;

    // Paints a part of a picture into the rectangle with top-left corner
    // (x, y), width and height in pixels. The part is given in fractions of
    // the picture: fx from the left, fy of its top edge from the top, fw and
    // fh its width and height. A surface that shows no pictures ignores it.
    virtual void PintaImagen(const Imagen& imagen, double x, double y, double ancho, double alto, double fx,
                             double fy, double fw, double fh) {
        (void)imagen, (void)x, (void)y, (void)ancho, (void)alto, (void)fx, (void)fy, (void)fw, (void)fh;
    }

    // The same with a raster operation against the surface: 0xCC0020 copies,
    // 0x8800C6 keeps what is dark in either (source AND surface), 0xBB0226
    // merge-paints (NOT source OR surface). A surface that only copies
    // pictures copies.
    virtual void PintaImagenOperacion(const Imagen& imagen, double x, double y, double ancho, double alto, double fx,
                                      double fy, double fw, double fh, std::int32_t operacion) {
        (void)operacion;
        PintaImagen(imagen, x, y, ancho, alto, fx, fy, fw, fh);
    }

    // Colour of one pixel (0x00BBGGRR); -1 outside the surface.
    virtual std::int32_t ColorPixel(int x, int y) const = 0;

    // The pixels of a rectangle as rows of `ancho` pixels of three bytes
    // (blue, green, red), its top row first at `bgr` and each next row `paso`
    // bytes further (a negative step writes rows upward, as a bottom-up
    // bitmap holds them). Pixels outside the surface read black. The default
    // reads them one by one.
    virtual void LeeRectangulo(int x, int y, int ancho, int alto, std::uint8_t* bgr, std::ptrdiff_t paso) const {
        for (int f = 0; f < alto; ++f) {
            std::uint8_t* p = bgr + f * paso;
            for (int c = 0; c < ancho; ++c, p += 3) {
                const std::int32_t color = ColorPixel(x + c, y + f);
                const std::uint32_t v = color < 0 ? 0u : static_cast<std::uint32_t>(color);
                p[0] = static_cast<std::uint8_t>(v >> 16), p[1] = static_cast<std::uint8_t>(v >> 8);
                p[2] = static_cast<std::uint8_t>(v);
            }
        }
    }
    // The colour table of a surface of colour indices (0x00BBGGRR); empty
    // for a surface of colours.
    virtual std::vector<std::int32_t> TablaColores() const { return {}; }
};
