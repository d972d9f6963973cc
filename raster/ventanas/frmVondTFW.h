#pragma once
// The georeference conversion window: for one image inside the image folder
// it converts the image's ".GEO" into a ".TFW" and its world file into a
// ".GEO", and it turns ER Mapper headers, one or a whole folder, into
// ".GEO" files. The image is loaded only for its size and a preview; the
// work is done by raster/ConversionGeo.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Imagen.h"

class QLabel;
class QPushButton;

class frmVondTFW : public QDialog {
public:
    explicit frmVondTFW(QWidget* dueño = nullptr);
    ~frmVondTFW() override;

    // Set before the window is shown.
    void valCopyRight(const std::string& texto);
    // The image folder, ending in "/".
    void valPathDatImag(const std::string& carpeta) { valPathDatImag_ = carpeta; }

    // The loaded image: its name relative to the image folder ("" when none)
    // and its size in pixels (0 until one is loaded).
    const std::string& NombreImagen() const { return NombreImagen_; }
    std::int32_t AnchoImagen() const { return AnchoImagen_; }
    std::int32_t AltoImagen() const { return AltoImagen_; }
    bool HayPrevia() const { return static_cast<bool>(ImagenCargada_); }

    QPushButton *cmdAbrir, *cmdGEOaTFW, *cmdTFWaGEO, *cmdERSaGEO, *cmdERSaGEOCarpeta, *cmdAceptar;
    QWidget* picPant;
    QLabel *Label1, *lblCopyRight;

private:
    bool LeerImagen();
    void cmdAbrir_Click();
    // Runs a command; an unexpected error is shown in the window's error box.
    void Protegido(const std::function<void()>& f);

    std::string valPathDatImag_;
    std::string NombreImagen_;
    std::int32_t AnchoImagen_ = 0, AltoImagen_ = 0;
    PtrImagen ImagenCargada_;
};
