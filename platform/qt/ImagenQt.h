#pragma once
// Pictures loaded with QImageReader (BMP, JPEG and the other formats Qt reads).
#include <QImage>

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
