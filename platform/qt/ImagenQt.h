#pragma once
// Pictures loaded with QImageReader (BMP, JPEG and the other formats Qt reads).
#include <QImage>
#include <QPainter>

#include "platform/Imagen.h"

class ImagenQt : public Imagen {
public:
    explicit ImagenQt(QImage imagen) : imagen_(std::move(imagen)) {}
    // A picture reduced from a larger one, standing for its size on paper.
    ImagenQt(QImage imagen, std::int32_t anchoHimetric, std::int32_t altoHimetric)
        : imagen_(std::move(imagen)), anchoHimetric_(anchoHimetric), altoHimetric_(altoHimetric) {}
    int AnchoPixeles() const override { return imagen_.width(); }
    int AltoPixeles() const override { return imagen_.height(); }
    std::int32_t AnchoHimetric() const override;
    std::int32_t AltoHimetric() const override;
    int BitsPorPixel() const override;
    std::vector<std::int32_t> TablaColores() const override;
    bool LeeFila(int fila, std::uint8_t* bgr) const override;
    const QImage& Qt() const { return imagen_; }

private:
    QImage imagen_;
    std::int32_t anchoHimetric_ = -1, altoHimetric_ = -1;  // from the pixels when negative
};

class CargadorImagenesQt : public CargadorImagenes {
public:
    PtrImagen Carga(const std::string& ruta) override;
    PtrImagen CargaReducida(const std::string& ruta, int anchoMax, int altoMax) override;
};

// Pixels x0 to x0 + ancho - 1 of a picture's row as blue, green, red bytes;
// pixels outside the picture read black.
void FilaBGR(const QImage& imagen, int fila, int x0, int ancho, std::uint8_t* bgr);

// Paints a part of a picture (fractions: fx from the left, fy of its top edge
// from the top, fw and fh) into a destination rectangle. A part that reaches
// beyond the picture paints only what lies on it, in the matching piece of
// the destination. A picture not loaded by Qt is painted from the pixels it
// gives (nothing when it gives none); nothing for a degenerate part.
// `impresa`: the device keeps every pixel it is given (a printed page), so
// the part goes to it at no more pixels than it takes there, scaled smoothly;
// pictures of one bit per pixel go whole, as a page takes them losslessly.
void PintaParteImagen(QPainter& p, const Imagen& imagen, const QRectF& destino, double fx, double fy, double fw,
                      double fh, bool impresa = false);
