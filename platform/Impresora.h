#pragma once
// The printer: a print document of pages drawn in millimetres. Coordinates
// are millimetres from the lower-left corner of the printable area, y up.
// A document begins with its first drawing and is sent by FinDocumento; the
// state set on the printer (colour, width, fill, font) lasts across documents.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/EstiloRelleno.h"
#include "platform/Imagen.h"

struct FuenteImpresora {
    // Windows font name, resolved through the font alias table when drawing.
    std::string nombre = "Arial";
    double puntos = 10.0;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    bool tachado = false;
};

// A point on the page, in millimetres.
struct PuntoPapel {
    double x = 0, y = 0;
};

// Raster operation that copies a picture onto the page.
constexpr std::int32_t CopiaOrigen = 0xCC0020;

class Impresora {
public:
    virtual ~Impresora() = default;

    // Name shown to the user: the printer's name, or the path of the PDF
    // file the document in progress, or else the next one, is written to.
    virtual std::string Nombre() const = 0;
    // Whether a document can be printed: the device is there, the page is not
    // empty and (for a PDF) the file can be written.
    virtual bool Preparada() const = 0;
    // True between the first drawing of a document and its end.
    virtual bool DocumentoEnCurso() const = 0;
    // Ends the document and sends it (writes the PDF). False when the job
    // could not be written. Without a document in progress it does nothing
    // and returns true.
    virtual bool FinDocumento() = 0;
    virtual void NuevaPagina() = 0;
    // Throws the document away; nothing of it is printed.
    virtual void AnulaDocumento() = 0;
    // The printer set-up dialog (with that title): the printer chosen there
    // serves every later document. False when it was cancelled.
    virtual bool Configura(const std::string& titulo) {
        (void)titulo;
        return false;
    }

    // 1 portrait, 2 landscape. Takes effect at the next document.
    virtual void FijaOrientacion(int orientacion) = 0;
    virtual int Orientacion() const = 0;
    // Printable area in millimetres for the current orientation.
    virtual double AnchoArea() const = 0;
    virtual double AltoArea() const = 0;
    // Size of one printer dot in millimetres.
    virtual double TamañoPunto() const = 0;

    // Colour 0x00BBGGRR of lines, box outlines, circles and texts.
    virtual void FijaColor(std::int32_t color) = 0;
    // Line width in printer dots (at least 1).
    virtual void FijaGrosor(int puntos) = 0;
    virtual int Grosor() const = 0;
    // Fill of boxes: an EstiloRelleno and its colour.
    virtual void FijaRelleno(int estilo, std::int32_t color) = 0;

    // Current point, and a line from it that leaves the current point at its end.
    virtual void Mueve(double x, double y) = 0;
    virtual void Linea(double x, double y) = 0;
    virtual double XActual() const = 0;
    virtual double YActual() const = 0;
    // Box between two corners: its outline in the colour and width, its inside
    // with the fill.
    virtual void Caja(double x1, double y1, double x2, double y2) = 0;
    virtual void Circulo(double x, double y, double radio) = 0;
    // Arc of a circle from angle a1 to angle a2 (radians, counterclockwise as
    // seen with y up).
    virtual void Arco(double x, double y, double radio, double a1, double a2) = 0;
    // Polygon in one piece, for a device whose page description fills it
    // itself: the ring (its closing edge implied) has its inside, by the
    // even-odd rule, painted with the fill and its edges stroked in the colour
    // and width with round ends and joins; nothing is painted outside the box
    // (x1, y1)-(x2, y2) grown by half the width, nor, when `recorte` is not
    // empty, outside the polygon it rings (a plot's sheet) grown by half the
    // width; a ring or a `recorte` with a point that is no number, or a
    // `recorte` of fewer than three points, draws nothing. False when the
    // device cannot (nothing is drawn then, and the caller draws the fill its
    // own way).
    virtual bool Poligono(std::span<const PuntoPapel> anillo, double x1, double y1, double x2, double y2,
                          std::span<const PuntoPapel> recorte) {
        (void)anillo, (void)x1, (void)y1, (void)x2, (void)y2, (void)recorte;
        return false;
    }
    // Paints a part of a picture into the rectangle with lower-left corner
    // (x, y). The part is given in fractions of the picture: fx from the left,
    // fy of its top edge from the top, fw and fh its width and height; a part
    // that reaches beyond the picture paints only what lies on the picture.
    virtual void PintaImagen(const Imagen& imagen, double x, double y, double ancho, double alto, double fx,
                             double fy, double fw, double fh, std::int32_t operacion) = 0;

    virtual void FijaFuente(const FuenteImpresora& f) = 0;
    virtual const FuenteImpresora& Fuente() const = 0;
    // Width and cell height of a text in the current font, millimetres.
    virtual double AnchoTexto(const std::string& texto) const = 0;
    virtual double AltoTexto() const = 0;
    // Writes a text with the top-left corner of its cell at (x, y), turned
    // counterclockwise by angulo radians about that corner, in the colour.
    virtual void Escribe(const std::string& texto, double x, double y, double angulo) = 0;

    // The files the documents sent so far were written to, in order; none
    // for a printer that prints on paper.
    virtual const std::vector<std::string>& Escritos() const {
        static const std::vector<std::string> ninguno;
        return ninguno;
    }
    // The last file written once `antes` files had been (a count taken from
    // Escritos() before printing), or "" when none was written since.
    std::string EscritoDesde(std::size_t antes) const {
        const std::vector<std::string>& e = Escritos();
        return e.size() > antes ? e.back() : std::string();
    }
    // Told of each file a document was written to, as soon as it is whole
    // (the main window names it in its status bar).
    void FijaAlEscribirArchivo(std::function<void(const std::string&)> aviso) { alEscribir_ = std::move(aviso); }

protected:
    void AvisaArchivoEscrito(const std::string& ruta) const {
        if (alEscribir_) alEscribir_(ruta);
    }

private:
    std::function<void(const std::string&)> alEscribir_;
};
