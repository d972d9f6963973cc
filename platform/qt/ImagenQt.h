#pragma once
// Pictures loaded with QImageReader (BMP, JPEG and the other formats Qt reads).
#include <QImage>
#include <QPainter>

#include "platform/Imagen.h"

class ImagenQt : public Imagen {
public:
    explicit ImagenQt(QImage imagen) : imagen_(std::move(imagen)) {}
    int AnchoPixeles() const override { return imagen_.width(); }
    int AltoPixeles() const override { return imagen_.height(); }
    std::int32_t AnchoHimetric() const override;
    std::int32_t AltoHimetric() const override;
    const QImage& Qt() const { return imagen_; }

private:
    QImage imagen_;
};

class CargadorImagenesQt : public CargadorImagenes {
public:
    PtrImagen Carga(const std::string& ruta) override;
};

// Paints a part of a picture (fractions: fx from the left, fy of its top edge
// from the top, fw and fh) into a destination rectangle. A part that reaches
// beyond the picture paints only what lies on it, in the matching piece of
// the destination. Nothing for a picture not loaded by Qt or a degenerate part.
void PintaParteImagen(QPainter& p, const Imagen& imagen, const QRectF& destino, double fx, double fy, double fw,
                      double fh);
