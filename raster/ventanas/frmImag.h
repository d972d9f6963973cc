#pragma once
// frmImag, the image window: an MDI child that shows one picture (BMP or
// JPEG), with zooms, pan, scroll bars, a history of views, the pointer's
// image coordinates, printing and copying of the view. Its controls are the
// picture box, two scroll bars and the mode pointers; its view and commands
// are MotorImagen's.
#include <QCursor>
#include <QImage>
#include <memory>
#include <string>

#include "raster/OrdenesImagen.h"
#include "comunes/ventanas/VentanaImagen.h"
#include "platform/Imagen.h"
#include "raster/MotorImagen.h"

class QScrollBar;

// Paints the rectangle (left, top, width, height) of a picture, in its
// pixels, stretched over the whole box; where it reaches beyond the picture
// (or there is none) the box shows the background colour (0x00BBGGRR).
void PintaVistaImagen(QImage& caja, const Imagen* imagen, std::int32_t colorFondo, double izquierda, double arriba,
                      double ancho, double alto);

class frmImag : public VentanaImagen, public OrdenesImagen {
public:
    explicit frmImag(QWidget* padre = nullptr);
    ~frmImag() override;

    // VentanaImagen.
    void valCopyRight(const std::string& texto) override { copyRight_ = texto; }
    void valGm(clMath* gm) override;
    void valclP(clPlot* pluma) override { clP_ = pluma; }
    void valOyente(OyenteImagen* oyente) override { oyente_ = oyente; }
    std::string valImagen() const override { return ruta_; }
    void valColorFondo(std::int32_t color) override;
    std::int32_t valColorFondo() const { return colorFondo_; }
    bool CargarImagen(const std::string& ruta) override;
    void Imprimir() override;

    // OrdenesImagen.
    void Cancela() override;
    void Copiar() override;
    void AumentarVista() override;
    void DisminuirVista() override;
    void Encuadre() override;
    void Panoramica() override;
    void TamañoReal() override;
    void ZoomLimites() override;
    void ZoomCentro(double Factor) override;
    void ZoomVentana() override;
    void ZoomArrastre() override;
    void ZoomAnterior() override;
    void ZoomSiguiente() override;

    // The controls and the view, for the window's tests.
    MotorImagen& Motor() { return *motor_; }
    QWidget* picPant() const { return pic_; }
    QScrollBar* HsbPant() const { return hsb_; }
    QScrollBar* VsbPant() const { return vsb_; }
    // What the picture box shows.
    const QImage& ImagenCaja() const { return caja_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    class CajaImagen;
    class Controles;
    friend class CajaImagen;
    friend class Controles;

    template <class F>
    void Protegido(F&& f);
    void Distribuye();
    void PintaVista(double izquierda, double arriba, double ancho, double alto);
    void Elastica(double x1, double y1, double x2, double y2);
    void Coordenadas(double x, double y, double z);
    void FijaCursor(const std::string& icono);
    void BarrasCambiadas();
    void ImprimirImagen();
    void CopiarVista();
    void Descarga();
    std::string Titulo() const;

    std::unique_ptr<Controles> controles_;
    std::unique_ptr<MotorImagen> motor_;
    QWidget* pic_ = nullptr;
    QScrollBar* hsb_ = nullptr;
    QScrollBar* vsb_ = nullptr;
    QImage caja_;
    PtrImagen imagen_;
    std::string ruta_;
    std::string copyRight_;
    std::int32_t colorFondo_ = 0;
    clPlot* clP_ = nullptr;
    OyenteImagen* oyente_ = nullptr;
    QCursor punteroGuardado_;
    bool barrasActivas_ = true;
    bool descargada_ = false;
};
