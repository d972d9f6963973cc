#pragma once
// What the view, copy and cancel commands of the main window ask of the image
// window: the window that shows an element image implements it beside
// VentanaImagen.

class OrdenesImagen {
public:
    virtual ~OrdenesImagen() = default;
    virtual void Cancela() = 0;
    virtual void Copiar() = 0;
    virtual void AumentarVista() = 0;
    virtual void DisminuirVista() = 0;
    virtual void Encuadre() = 0;
    virtual void Panoramica() = 0;
    virtual void TamañoReal() = 0;
    virtual void ZoomLimites() = 0;
    virtual void ZoomCentro(double Factor) = 0;
    virtual void ZoomVentana() = 0;
    virtual void ZoomArrastre() = 0;
    virtual void ZoomAnterior() = 0;
    virtual void ZoomSiguiente() = 0;
};
