#include "raster/ventanas/RegistroImagenes.h"

#include <QApplication>
#include <QPointer>

#include "raster/Selectores.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/RegistroVentanas.h"
#include "core/dibujo/ImagenRefVentana.h"
#include "raster/clIDRef.h"
#include "raster/ventanas/frmAbrirImag.h"
#include "raster/ventanas/frmDatImag.h"
#include "raster/ventanas/frmIDFondo.h"
#include "raster/ventanas/frmIDRef.h"
#include "raster/ventanas/frmImag.h"
#include "raster/ventanas/frmListIDRef.h"
#include "raster/ventanas/frmVondTFW.h"

namespace {

// The conversion window as the main window's modal tool: made with its
// owner, shown modally, released with the adapter.
class HerramientaTFW : public VentanaHerramienta {
public:
    // The dialog is made with the owner as its parent.
    explicit HerramientaTFW(QWidget* dueño) : v_(new frmVondTFW(dueño)) {}
    ~HerramientaTFW() override {
        // The QPointer is null once the window has been destroyed, for example with its owner, so
        // the deletion and the forwarding calls skip it then; deleteLater defers the deletion to
        // the event loop.
        if (v_) v_->deleteLater();
    }
    QWidget* Ventana() override { return v_.data(); }
    void valCopyRight(const std::string& t) override { if (v_) v_->valCopyRight(t); }
    void valPathDatImag(const std::string& c) override { if (v_) v_->valPathDatImag(c); }

private:
    QPointer<frmVondTFW> v_;
};

// The image folder dialog as the main window's modal tool.
class HerramientaDatImag : public VentanaHerramienta {
public:
    explicit HerramientaDatImag(QWidget* dueño) : v_(new frmDatImag(dueño)) {}
    ~HerramientaDatImag() override {
        if (v_) v_->deleteLater();
    }
    QWidget* Ventana() override { return v_.data(); }
    void valCopyRight(const std::string& t) override { if (v_) v_->valCopyRight(t); }

private:
    QPointer<frmDatImag> v_;
};

// The image chooser for one modal choice, with the caller's icon.
class SelectorImagenVentana : public SelectorImagen {
public:
    std::string Elige(const std::string& imagenOrg, const std::string& copyRight, const std::string& carpeta,
                      bool visImagen, QWidget* padre) override {
        // The dialog lives on the stack, so it is destroyed when the choice returns.
        frmAbrirImag v(padre);
        v.valImagenOrg(imagenOrg);
        v.valCopyRight(copyRight);
        v.valPathDatImag(carpeta);
        v.valVisImagen(visImagen);
        if (padre) v.setWindowIcon(padre->windowIcon());
        v.exec();
        // Pending events are handled after the modal run ends and before the result is read.
        QApplication::processEvents();
        return v.valImagenFinal();
    }
};

// The graphic window's reference image over clIDRef.
class ImagenRefIDRef : public ImagenRefVentana {
public:
    // The geometry object is not owned; clIDRef only keeps the pointer for its fits.
    void FijaGm(clMath* gm) override { r_.valGm(gm); }
    bool NuevaImagen(const std::string& ruta, double XMin, double YMin, double XMax, double YMax,
                     Lienzo& picture) override {
        return r_.NuevaImagen(ruta, XMin, YMin, XMax, YMax, picture);
    }
    void NuevoDesplazamiento(double dx, double dy) override { r_.NuevoDesplazamiento(dx, dy); }
    bool CambioPendiente() override { return r_.CambioPendiente(); }
    double iXMin() const override { return r_.iXMin(); }
    double iYMin() const override { return r_.iYMin(); }
    double iXMax() const override { return r_.iXMax(); }
    double iYMax() const override { return r_.iYMax(); }
    void Dibuja(Lienzo& picture, const double (&X)[4], const double (&Y)[4], std::int32_t modo) override {
        r_.Dibuja(picture, X, Y, modo);
    }

private:
    // Each factory call makes its own reference image with its own picture, extents and shift.
    clIDRef r_;
};

// A dialog with its owner's icon.
template <class Dialogo>
std::unique_ptr<Dialogo> ConIcono(QWidget* dueño) {
    auto d = std::make_unique<Dialogo>(dueño);
    // Without an owner the dialog keeps its default icon.
    if (dueño) d->setWindowIcon(dueño->windowIcon());
    return d;
}

}  // namespace

void RegistraVentanasImagenes() {
    Ventanas::Registra(Ventanas::frmVondTFW, [](QWidget* dueño) { return std::make_unique<HerramientaTFW>(dueño); });
    Ventanas::Registra(Ventanas::frmDatImag, [](QWidget* dueño) { return std::make_unique<HerramientaDatImag>(dueño); });
    // The chooser factory takes no owner; the parent is given on each call to Elige.
    Ventanas::Registra(Ventanas::frmAbrirImag, [] { return std::make_unique<SelectorImagenVentana>(); });
    Ventanas::Registra(Ventanas::IDRef, [] { return std::make_unique<ImagenRefIDRef>(); });
    Ventanas::Registra(Ventanas::frmImag, [] { return std::make_unique<frmImag>(); });
    Ventanas::Registra(Ventanas::frmIDRef, [](QWidget* dueño) { return ConIcono<frmIDRef>(dueño); });
    Ventanas::Registra(Ventanas::frmIDFondo, [](QWidget* dueño) { return ConIcono<frmIDFondo>(dueño); });
}

void RegistraVentanaListasIDRef(Impresora* impresora) {
    // The printer pointer is captured by value when this is registered, and every list dialog made
    // afterwards gets that same printer.
    Ventanas::Registra(Ventanas::frmListIDRef, [impresora](QWidget* dueño) {
        auto v = std::make_unique<frmListIDRef>(dueño, impresora);
        if (dueño) v->setWindowIcon(dueño->windowIcon());
        return v;
    });
}
