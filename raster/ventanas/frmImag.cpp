/*
 * Shows one picture in a window and lets MotorImagen run the view. The window owns the loaded
 * image, the off-screen QImage caja_ the size of the picture box, and two scroll bars. MotorImagen
 * calls back through Controles to paint part of the image into caja_, draw the XOR rubber band,
 * set cursors, move the bars and report coordinates. CajaImagen only draws caja_ and forwards the
 * mouse to the engine. Public commands, keys and bar moves reach the engine inside Protegido,
 * which turns thrown errors into message boxes. Descarga drops the image, pen and math object
 * once, whether reached by closing or by destruction.
 */
#include "raster/ventanas/frmImag.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <QScrollBar>
#include <QStyle>

#include "comunes/ventanas/Cursores.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/plumas/clPlot.h"
#include "platform/Avisos.h"
#include "platform/qt/ImagenQt.h"

namespace {

// Used only by resizeEvent: 1000 divided by it gives 66 pixels, the size a too-small side is set
// back to.
constexpr int PixelesPorTwip = 15;  // at 96 dpi

// Colours are 0x00BBGGRR with red in the low byte: 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor ColorDe(std::int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

// The window's side of the view.
class frmImag::Controles : public ControlesImagen {
public:
    // Keeps a reference to the window, which owns it through controles_; each override only
    // forwards to the window or the listener.
    explicit Controles(frmImag& v) : v_(v) {}
    int AnchoCaja() const override { return v_.caja_.width(); }
    int AltoCaja() const override { return v_.caja_.height(); }
    void Pitido() override { avisos().Pitido(); }
    void PintaVista(double izquierda, double arriba, double ancho, double alto) override {
        v_.PintaVista(izquierda, arriba, ancho, alto);
    }
    void BarrasCambiadas() override { v_.BarrasCambiadas(); }
    void FijaCursor(const std::string& icono) override { v_.FijaCursor(icono); }
    void Elastica(double x1, double y1, double x2, double y2) override { v_.Elastica(x1, y1, x2, y2); }
    void Coordenadas(double x, double y, double z) override { v_.Coordenadas(x, y, z); }
    void MenuEncuadre() override {
        // The framing menu is skipped when no listener has been set.
        if (v_.oyente_) v_.oyente_->PopMenuEncuadre();
    }
    void Imprimir() override { v_.ImprimirImagen(); }
    void Copiar() override { v_.CopiarVista(); }

private:
    frmImag& v_;
};

// The picture box: shows what was painted on it and hands the mouse to the view.
class frmImag::CajaImagen : public QWidget {
public:
    explicit CajaImagen(frmImag* v) : QWidget(v), v_(v) {
        setMouseTracking(true);
        // paintEvent draws caja_ from the corner, and Distribuye keeps caja_ the box's size, so Qt
        // need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The box never takes focus, so key presses land on the bars or the window, where
        // eventFilter sees them.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.drawImage(0, 0, v_->caja_);
    }
    void mousePressEvent(QMouseEvent* e) override { Raton(RatonImagen::Pulsa, BotonesDe(e->button()), e); }
    void mouseReleaseEvent(QMouseEvent* e) override { Raton(RatonImagen::Suelta, BotonesDe(e->button()), e); }
    // Moves pass every button held, while press and release pass only the button that changed.
    void mouseMoveEvent(QMouseEvent* e) override { Raton(RatonImagen::Mueve, BotonesDe(e->buttons()), e); }
    // A double click does nothing (its second press included).
    void mouseDoubleClickEvent(QMouseEvent*) override {}

private:
    void Raton(RatonImagen evento, int boton, QMouseEvent* e) {
        const QPointF p = e->position();
        // Coordinates are box pixels as floating point. Any error from the engine is reported by
        // Protegido instead of leaving the Qt event handler.
        v_->Protegido([&] { v_->motor_->RecibirPunto(evento, boton, MayusculasDe(e->modifiers()), p.x(), p.y()); });
    }
    frmImag* v_;
};

// An ErrorSistema shows its number and description, and any other exception goes to
// AvisaErrorInesperado. Nothing is rethrown, so the caller carries on after a failed command.
template <class F>
void frmImag::Protegido(F&& f) {
    try {
        f();
    } catch (const ErrorSistema& e) {
        avisos().Mensaje("Error " + std::to_string(e.Numero()) + ": " + e.Descripcion(), vbCritical, Titulo());
    } catch (...) {
        AvisaErrorInesperado(Titulo());
    }
}

frmImag::frmImag(QWidget* padre) : VentanaImagen(padre) {
    setWindowTitle(QString::fromUtf8(Titulo().c_str()));
    setFocusPolicy(Qt::StrongFocus);
    // Controles is built first because MotorImagen takes it by reference. Declared earlier,
    // controles_ is also destroyed after motor_.
    controles_ = std::make_unique<Controles>(*this);
    motor_ = std::make_unique<MotorImagen>(*controles_);
    // A 1×1 black image keeps caja_ valid until Distribuye sizes it.
    caja_ = QImage(1, 1, QImage::Format_RGB32);
    caja_.fill(Qt::black);
    pic_ = new CajaImagen(this);
    hsb_ = new QScrollBar(Qt::Horizontal, this);
    vsb_ = new QScrollBar(Qt::Vertical, this);
    // Both bars use BarraVista's range and start centred. The filter on each bar, on the box and
    // on the window sends every key press through eventFilter.
    for (QScrollBar* b : {hsb_, vsb_}) {
        b->setRange(BarraVista::Minimo, BarraVista::Maximo);
        b->setSingleStep(BarraVista::PasoPequeño);
        b->setPageStep(BarraVista::PasoGrande);
        b->setValue(BarraVista::Medio);
        b->setFocusPolicy(Qt::StrongFocus);
        b->installEventFilter(this);
    }
    pic_->installEventFilter(this);
    installEventFilter(this);
    // Focus given to the window goes to the horizontal bar, so keys always have a focused widget
    // to arrive at.
    setFocusProxy(hsb_);
    // A bar moved by the user redraws when a step is taken or the thumb is
    // released, not while the thumb is dragged.
    auto cambio = [this](QScrollBar* b, BarraVista& barra) {
        // barrasActivas_ is false while BarrasCambiadas sets the bars from the engine, so those
        // moves do not trigger another redraw. While the thumb is held, valueChanged is ignored,
        // and sliderReleased then applies the final value.
        if (!barrasActivas_ || b->isSliderDown()) return;
        Protegido([&] {
            barra.FijaValor(b->value());
            motor_->DibujaPantalla();
        });
    };
    connect(hsb_, &QScrollBar::valueChanged, this, [=, this] { cambio(hsb_, motor_->BarraH()); });
    connect(vsb_, &QScrollBar::valueChanged, this, [=, this] { cambio(vsb_, motor_->BarraV()); });
    connect(hsb_, &QScrollBar::sliderReleased, this, [=, this] { cambio(hsb_, motor_->BarraH()); });
    connect(vsb_, &QScrollBar::sliderReleased, this, [=, this] { cambio(vsb_, motor_->BarraV()); });
    resize(640, 480);
    // Lays out the box, bars and caja_ for the initial 640×480 size.
    Distribuye();
}

// Unloads too, but Descarga's flag makes this do nothing after closeEvent.
frmImag::~frmImag() { Descarga(); }

std::string frmImag::Titulo() const { return "Quimbrel-Imagen"; }

void frmImag::valGm(clMath* gm) { motor_->valGm(gm); }

// A new background shows at once only while no picture is loaded; with a picture it appears at the
// next PintaVista.
void frmImag::valColorFondo(std::int32_t color) {
    if (color == colorFondo_) return;
    colorFondo_ = color;
    if (!motor_->Cargada()) {
        caja_.fill(ColorDe(colorFondo_));
        pic_->update();
    }
}

// ---- Loading ----

bool frmImag::CargarImagen(const std::string& ruta) {
    // Returns true only when a picture gets loaded or the same path is already loaded. A missing
    // file clears any loaded picture, and reloading the current path calls MismaImagen instead of
    // reading the file again. A file that fails to load or has zero width or height leaves the
    // window empty.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    auto vacia = [this] {
        imagen_.reset();
        ruta_.clear();
        motor_->QuitaImagen();
        caja_.fill(ColorDe(colorFondo_));
        pic_->update();
    };
    try {
        if (!defGeneral::ExisteArchivo(ruta)) {
            if (motor_->Cargada()) vacia();
            ruta_.clear();
        } else {
            // The window is shown and pending events processed before the load, so it is on screen
            // while the file is read.
            if (isHidden()) show();
            QApplication::processEvents();
            if (motor_->Cargada() && ruta == ruta_) {
                motor_->MismaImagen();
                ok = true;
            } else {
                if (motor_->Cargada()) vacia();
                PtrImagen nueva = cargadorImagenes().Carga(ruta);
                if (nueva && nueva->AnchoPixeles() > 0 && nueva->AltoPixeles() > 0) {
                    imagen_ = std::move(nueva);
                    ruta_ = ruta;
                    motor_->NuevaImagen(imagen_->AnchoPixeles(), imagen_->AltoPixeles());
                    ok = true;
                } else {
                    vacia();
                }
            }
        }
    } catch (...) {
        // Any exception while loading empties the window and returns false instead of propagating.
        vacia();
        ok = false;
    }
    // Reached on every path, since the catch takes all exceptions.
    QApplication::restoreOverrideCursor();
    return ok;
}

// ---- Public commands ----

void frmImag::Cancela() { Protegido([&] { motor_->Orden(CodigoImag::Cancela); }); }
void frmImag::Copiar() { Protegido([&] { motor_->Orden(CodigoImag::Copiar); }); }
void frmImag::Imprimir() { Protegido([&] { motor_->Orden(CodigoImag::Imprimir); }); }
void frmImag::AumentarVista() { Protegido([&] { motor_->Orden(CodigoImag::AumentarVista); }); }
void frmImag::DisminuirVista() { Protegido([&] { motor_->Orden(CodigoImag::DisminuirVista); }); }
void frmImag::Encuadre() { Protegido([&] { motor_->Orden(CodigoImag::Encuadre); }); }
void frmImag::Panoramica() { Protegido([&] { motor_->Orden(CodigoImag::Panoramica); }); }
void frmImag::TamañoReal() { Protegido([&] { motor_->Orden(CodigoImag::TamañoReal); }); }
void frmImag::ZoomLimites() { Protegido([&] { motor_->Orden(CodigoImag::ZoomLimites); }); }
// The factor goes to the engine along with the command code.
void frmImag::ZoomCentro(double Factor) { Protegido([&] { motor_->Orden(CodigoImag::ZoomCentro, Factor); }); }
void frmImag::ZoomVentana() { Protegido([&] { motor_->Orden(CodigoImag::ZoomVentana); }); }
void frmImag::ZoomArrastre() { Protegido([&] { motor_->Orden(CodigoImag::ZoomArrastre); }); }
void frmImag::ZoomAnterior() { Protegido([&] { motor_->Orden(CodigoImag::ZoomAnterior); }); }
void frmImag::ZoomSiguiente() { Protegido([&] { motor_->Orden(CodigoImag::ZoomSiguiente); }); }

// ---- Drawing ----

void PintaVistaImagen(QImage& caja, const Imagen* imagen, std::int32_t colorFondo, double izquierda, double arriba,
                      double ancho, double alto) {
    // Example: a box 200 wide showing left -50, width 400 of a picture 300 wide gives kx 0.5, x0
    // 25 and x1 175. The picture covers box columns 25 to 175, and only 0–25 and 175–200 get the
    // background.
    QPainter g(&caja);
    // The background only where the picture leaves the box uncovered.
    QRegion fondo(caja.rect());
    if (imagen && ancho > 0 && alto > 0) {
        const double kx = caja.width() / ancho, ky = caja.height() / alto;
        const double x0 = (std::max(izquierda, 0.0) - izquierda) * kx;
        const double y0 = (std::max(arriba, 0.0) - arriba) * ky;
        const double x1 = (std::min(izquierda + ancho, double(imagen->AnchoPixeles())) - izquierda) * kx;
        const double y1 = (std::min(arriba + alto, double(imagen->AltoPixeles())) - arriba) * ky;
        // The finite check covers very small view sizes, which can make kx or ky infinite.
        if (std::isfinite(x0 + y0 + x1 + y1) && x1 > x0 && y1 > y0) {
            // Edges are rounded inward (ceil at the start, floor at the end), so part-covered
            // border pixels get background. Values are clamped before the int cast so huge zooms
            // stay within int range.
            const auto entero = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
            const int a = entero(std::ceil(x0)), b = entero(std::ceil(y0));
            fondo -= QRect(a, b, entero(std::floor(x1)) - a, entero(std::floor(y1)) - b);
        }
    }
    // Only the uncovered region is filled, so the picture area is not painted twice.
    for (const QRect& r : fondo) g.fillRect(r, ColorDe(colorFondo));
    if (!imagen) return;
    const double w = imagen->AnchoPixeles(), h = imagen->AltoPixeles();
    // The view goes to PintaParteImagen as fractions of the picture size: a left of 150 in a
    // picture 300 wide becomes 0.5.
    PintaParteImagen(g, *imagen, QRectF(0, 0, caja.width(), caja.height()), izquierda / w, arriba / h, ancho / w,
                     alto / h);
}

void frmImag::PintaVista(double izquierda, double arriba, double ancho, double alto) {
    PintaVistaImagen(caja_, imagen_.get(), colorFondo_, izquierda, arriba, ancho, alto);
    pic_->update();
}

void frmImag::Elastica(double x1, double y1, double x2, double y2) {
    QPainter g(&caja_);
    // In XOR mode, drawing the same rectangle again restores the pixels underneath.
    g.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    g.setPen(QPen(Qt::white, 0));
    g.setBrush(Qt::NoBrush);
    // Corners are sorted and rounded, so the rectangle is the same whichever way it was dragged.
    const int ax = static_cast<int>(std::lround(std::min(x1, x2))), ay = static_cast<int>(std::lround(std::min(y1, y2)));
    const int bx = static_cast<int>(std::lround(std::max(x1, x2))), by = static_cast<int>(std::lround(std::max(y1, y2)));
    g.drawRect(ax, ay, bx - ax, by - ay);
    g.end();
    pic_->update();
}

void frmImag::Coordenadas(double x, double y, double z) {
    if (oyente_) oyente_->EBarCoordenadas(x, y, z);
}

void frmImag::FijaCursor(const std::string& icono) {
    if (icono.empty()) {
        // An empty icon restores the cursor saved by the last non-empty call. Two non-empty calls
        // in a row overwrite the saved cursor with the first mode cursor.
        pic_->setCursor(punteroGuardado_);
        return;
    }
    punteroGuardado_ = pic_->cursor();
    pic_->setCursor(CursorDe(icono));
}

void frmImag::BarrasCambiadas() {
    barrasActivas_ = false;
    hsb_->setValue(motor_->BarraH().Valor());
    vsb_->setValue(motor_->BarraV().Valor());
    barrasActivas_ = true;
}

// ---- Printing and copying ----

void frmImag::ImprimirImagen() {
    // Yes prints the whole picture. Any other answer prints the box as it is, after redrawing it
    // and copying it into a new image.
    const int r = avisos().Mensaje(
        "¿Desea imprimir la imagen completa?\n Si: Imagen completa.\n No: Imagen visible.", vbYesNo | vbQuestion,
        Titulo());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (oyente_) oyente_->EBarMensaje("Imprimiendo imagen actual ...");
    // Final restores the cursor and clears the status message on every return, including the early
    // ones and any exception.
    struct Final {
        frmImag* v;
        ~Final() {
            QApplication::restoreOverrideCursor();
            if (v->oyente_) v->oyente_->EBarMensaje("");
            QApplication::processEvents();
        }
    } final{this};
    PtrImagen origen = imagen_;
    if (r != vbYes) {
        motor_->DibujaPantalla();
        QApplication::processEvents();
        origen = std::make_shared<ImagenQt>(caja_.copy());
    }
    // With no picture or no plotter nothing is printed; only Final's cleanup runs.
    if (!origen || !clP_) return;
    const int orientacion = OrientacionImagen(origen->AnchoPixeles(), origen->AltoPixeles());
    if (!clP_->Inicio(orientacion, 1, 1.0, 1.0, 0.0, 0.0)) {
        // The printer name is empty when there is no current printer.
        const std::string nombre = clP_->ImpresoraActual() ? clP_->ImpresoraActual()->Nombre() : "";
        avisos().Mensaje("No se pudo inicializar la impresora " + nombre, vbCritical, Titulo());
        return;
    }
    const PaginaImagen p =
        ColocaImagen(origen->AnchoPixeles(), origen->AltoPixeles(), orientacion, clP_->XMax(), clP_->YMax());
    clP_->DibujaCopyRight(p.MarcaX, p.MarcaY, 1.75, 0, -1);
    clP_->PicImagen(origen, p.X0, p.Y0, p.Ancho, p.Alto, 2);
    clP_->FinalDocumento();
}

void frmImag::CopiarVista() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The view is redrawn into caja_ and events processed before copying, so the clipboard gets
    // the current view.
    motor_->DibujaPantalla();
    QApplication::processEvents();
    QApplication::clipboard()->setImage(caja_);
    QApplication::restoreOverrideCursor();
    QApplication::processEvents();
}

// ---- Layout, keys, closing ----

void frmImag::Distribuye() {
    // The box is the window minus one bar thickness each way. caja_ is reallocated and cleared to
    // the background only when that size changes, so its contents survive other calls.
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int w = std::max(1, width() - barra), h = std::max(1, height() - barra);
    pic_->setGeometry(0, 0, w, h);
    hsb_->setGeometry(0, h, w, barra);
    vsb_->setGeometry(w, 0, barra, h);
    if (caja_.width() != w || caja_.height() != h) {
        caja_ = QImage(w, h, QImage::Format_RGB32);
        caja_.fill(ColorDe(colorFondo_));
    }
}

void frmImag::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (isMinimized()) return;
    Protegido([&] {
        // The rubber band is removed first, since Distribuye may replace caja_ and lose the XOR
        // pixels.
        motor_->BorraElastica();
        const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // A side smaller than three bar thicknesses is resized to 66 pixels (1000 / 15), and this
        // pass returns without laying out.
        const int minimo = 3 * barra, retorno = 1000 / PixelesPorTwip;
        if (width() < minimo || height() < minimo) {
            resize(width() < minimo ? retorno : width(), height() < minimo ? retorno : height());
            return;
        }
        Distribuye();
        motor_->CajaCambiada();
    });
}

void frmImag::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // On activation, focus goes back to the horizontal bar so keys reach eventFilter.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !isMinimized()) hsb_->setFocus();
}

void frmImag::Descarga() {
    if (descargada_) return;
    // Set before the work, so a second call from the destructor after closeEvent returns at once.
    descargada_ = true;
    motor_->QuitaImagen();
    ruta_.clear();
    imagen_.reset();
    // The pen and math object are only forgotten, not deleted; the window does not own them.
    clP_ = nullptr;
    motor_->valGm(nullptr);
}

void frmImag::closeEvent(QCloseEvent* e) {
    e->accept();
    Descarga();
}

bool frmImag::eventFilter(QObject* objeto, QEvent* evento) {
    // Only key presses are handled here; every other event goes to QWidget.
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    bool usada = true;
    Protegido([&] {
        // Keys become commands queued with EncolarComando, while Enter and Space repeat the last
        // command directly.
        auto orden = [&](std::int16_t codigo, std::int16_t boton = 0) {
            ComandoImag c;
            c.Codigo = codigo;
            c.Boton = boton;
            motor_->EncolarComando(c);
        };
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A held key repeats nothing: one press, one command.
            if (!k->isAutoRepeat()) motor_->RepiteComando();
            return;
        case Qt::Key_Space: motor_->RepiteComando(); return;
        // Escape queues Cancela with button -1.
        case Qt::Key_Escape: orden(CodigoImag::Cancela, -1); return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            QScrollBar* b = (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) ? hsb_ : vsb_;
            // An arrow whose bar already has focus is left unused so the bar scrolls. Otherwise
            // focus moves to that bar and the key is consumed, so the first press only switches
            // bars.
            if (QApplication::focusWidget() == b) usada = false;
            else b->setFocus();
            return;
        }
        default: break;
        }
        // Zoom shortcuts match the typed text, so any key that produces the character works.
        const QString t = k->text();
        if (t == ">") orden(CodigoImag::ZoomSiguiente);
        else if (t == "<") orden(CodigoImag::ZoomAnterior);
        else if (t == "+") orden(CodigoImag::AumentarVista);
        else if (t == "-") orden(CodigoImag::DisminuirVista);
        else usada = false;
    });
    // If Protegido catches an error, usada keeps the value it had at that point, true by default.
    return usada;
}
