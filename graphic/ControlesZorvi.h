#pragma once
// What the graphic window's engine needs of its window: the picture it draws
// on, the pointer, the status label, the command-line box, the input timer,
// the scroll bars' focus and the window's state. The Qt window implements it;
// engine tests use a double.
#include <string>

class Lienzo;

class ControlesZorvi {
public:
    virtual ~ControlesZorvi() = default;

    // The picture (picPant); its size is the picture's ScaleWidth and ScaleHeight.
    virtual Lienzo& Picture() = 0;
    // The picture's pixels changed: show them.
    virtual void MuestraPicture() {}
    // The window's caption (titles of its message boxes).
    virtual std::string Titulo() const { return "Quimbrel-Gráfico"; }
    // 0 normal, 1 minimised, 2 maximised.
    virtual int EstadoForma() const { return 0; }
    // Maximises the window and gives it the focus.
    virtual void Maximiza() {}
    // Input timer (timPunto, 59 ms) on or off.
    virtual void Temporizador(bool activo) { (void)activo; }
    // Mouse pointer of the picture: a pointer number (2 cross, 11 hourglass,
    // 99 custom) and, for 99, the name of its image.
    virtual void FijaPuntero(int puntero, const std::string& icono) { (void)puntero, (void)icono; }
    // Caption of the status label (lblPant).
    virtual void FijaEtiqueta(const std::string& texto) { (void)texto; }
    // The program moved a scroll bar: show the engine's positions.
    virtual void BarrasCambiadas() {}
    // Focus to the horizontal (true) or vertical scroll bar.
    virtual void FocoBarra(bool horizontal) { (void)horizontal; }
    // Whether the control with the focus is a horizontal (true) or vertical scroll bar.
    virtual bool FocoEnBarra(bool horizontal) const { (void)horizontal; return false; }
    // Puts the mouse pointer on a picture position (pixels).
    virtual void MueveCursor(int x, int y) { (void)x, (void)y; }
    // The command-line box (txtPant) over the status label: shown or hidden
    // with its text, selected whole and focused when shown.
    virtual void MuestraLinea(bool visible, const std::string& texto) { (void)visible, (void)texto; }
    virtual std::string TextoLinea() const { return {}; }
    // Back colour of the command-line box (the flash when it opens).
    virtual void ColorLinea(int color) { (void)color; }
    // Puts the picture's pixels of the rectangle (left, top, width, height)
    // on the clipboard as a bitmap.
    virtual void CopiaAlPortapapeles(int x, int y, int ancho, int alto) { (void)x, (void)y, (void)ancho, (void)alto; }
};
