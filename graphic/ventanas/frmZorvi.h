#pragma once
// frmZorvi, the graphic window: the child window that shows one graphic
// document. It holds the controls (the picture, two scroll bars, the status
// label and the command-line box, the 59 ms input timer) and hands every
// event to its engine, MotorZorvi, which does the work. The main window
// drives it through Motor() and listens to it through an OyenteZorvi.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "graphic/TopologiaZorvi.h"
#include "graphic/MotorZorvi.h"

class LienzoQt;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTimer;

class frmZorvi : public QWidget, public ControlesZorvi {
public:
    explicit frmZorvi(QWidget* padre = nullptr);
    ~frmZorvi() override;

    MotorZorvi& Motor() { return *motor_; }
    // The picture as it is shown.
    const QImage& ImagenPicture() const;

    // The controls, for the window's tests.
    QWidget* picPant() const { return pic_; }
    QScrollBar* HsbPant() const { return hsb_; }
    QScrollBar* VsbPant() const { return vsb_; }
    QLabel* lblPant() const { return lbl_; }
    QLineEdit* txtPant() const { return txt_; }
    QTimer* timPunto() const { return tim_; }

    // ControlesZorvi.
    Lienzo& Picture() override;
    void MuestraPicture() override;
    std::string Titulo() const override;
    int EstadoForma() const override;
    void Maximiza() override;
    void Temporizador(bool activo) override;
    void FijaPuntero(int puntero, const std::string& icono) override;
    void FijaEtiqueta(const std::string& texto) override;
    void BarrasCambiadas() override;
    void FocoBarra(bool horizontal) override;
    bool FocoEnBarra(bool horizontal) const override;
    void MueveCursor(int x, int y) override;
    void MuestraLinea(bool visible, const std::string& texto) override;
    std::string TextoLinea() const override;
    void ColorLinea(int color) override;
    void CopiaAlPortapapeles(int x, int y, int ancho, int alto) override;

    // Runs an engine call at the window's edge: a system error is shown as
    // the window shows its errors, never passed to Qt.
    template <class F>
    void Protegido(F&& f);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    class CajaPicture;
    void Distribuye();
    // Shows the picture again when something was drawn on it since it was
    // last shown: whatever the engine draws (a finished element, a text, a
    // flash) is on the screen once the event that drew it is handled.
    void MuestraCambios();

    std::unique_ptr<LienzoQt> lienzo_;
    QWidget* pic_ = nullptr;
    QScrollBar* hsb_ = nullptr;
    QScrollBar* vsb_ = nullptr;
    QLabel* lbl_ = nullptr;
    QLineEdit* txt_ = nullptr;
    QTimer* tim_ = nullptr;
    // The drawing and line topology tools, installed in the engine (they outlive it).
    std::unique_ptr<TopologiaZorvi> dibujo_;
    std::unique_ptr<MotorZorvi> motor_;
    bool descargada_ = false;
    // The canvas and its count of drawing calls when it was last shown.
    const LienzoQt* lienzoMostrado_ = nullptr;
    std::uint64_t cambiosMostrados_ = 0;
};
