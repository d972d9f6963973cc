/*
 * Lays out the graphic window's controls and passes their events to the engine. Each mouse,
 * scroll-bar, timer, key and window event goes through Protegido. Protegido calls the engine,
 * shows any error it raises, and then repaints the picture only if the canvas changed. The picture
 * box records which canvas and which change count it last painted, so that test can be made.
 * Distribuye places the controls and replaces the canvas when the picture's size changes.
 * descargada_ makes Form_Unload run once, whether the window is closed or destroyed.
 */
#include "graphic/ventanas/frmZorvi.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QMdiSubWindow>
#include <QTimer>

#include "comunes/ventanas/Cursores.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/ErrorSistema.h"
#include "platform/Avisos.h"
#include "platform/qt/LienzoQt.h"

namespace {

constexpr int PixelesPorTwip = 15;  // at 96 dpi

}  // namespace

// The picture box: shows the canvas and hands the mouse to the engine.
class frmZorvi::CajaPicture : public QWidget {
public:
    explicit CajaPicture(frmZorvi* v) : QWidget(v), v_(v) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // Painting records the canvas shown and its change count, so MuestraCambios asks for no
    // repaint until the engine draws again or Distribuye replaces the canvas.
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.drawImage(0, 0, v_->ImagenPicture());
        v_->lienzoMostrado_ = v_->lienzo_.get();
        v_->cambiosMostrados_ = v_->lienzo_->Cambios();
    }
    // Press and release pass the one button that changed, e->button(); a move passes every button
    // held, e->buttons().
    void mousePressEvent(QMouseEvent* e) override {
        const QPointF p = e->position();
        v_->Protegido([&] { v_->Motor().picPant_MouseDown(BotonesDe(e->button()), MayusculasDe(e->modifiers()), p.x(), p.y()); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QPointF p = e->position();
        v_->Protegido([&] { v_->Motor().picPant_MouseUp(BotonesDe(e->button()), MayusculasDe(e->modifiers()), p.x(), p.y()); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPointF p = e->position();
        v_->Protegido([&] { v_->Motor().picPant_MouseMove(BotonesDe(e->buttons()), MayusculasDe(e->modifiers()), p.x(), p.y()); });
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        v_->Protegido([&] { v_->Motor().picPant_DblClick(); });
    }

private:
    frmZorvi* v_;
};

// ErrorSistema is caught first so its number reaches MuestraError; any other std::exception is
// shown with number 0, and anything else passes on. The picture is brought up to date after the
// call either way, error or not.
template <class F>
void frmZorvi::Protegido(F&& f) {
    try {
        f();
    } catch (const ErrorSistema& e) {
        motor_->MuestraError(e.Numero(), e.Descripcion());
    } catch (const std::exception& e) {
        motor_->MuestraError(0, e.what());
    }
    MuestraCambios();
}

void frmZorvi::MuestraCambios() {
    if (lienzo_ && (lienzo_.get() != lienzoMostrado_ || lienzo_->Cambios() != cambiosMostrados_)) pic_->update();
}

frmZorvi::frmZorvi(QWidget* padre) : QWidget(padre) {
    setWindowTitle(QString::fromUtf8(Titulo().c_str()));
    setFocusPolicy(Qt::StrongFocus);
    // The canvas exists before the picture box, whose paintEvent reads it; Distribuye later sizes
    // it to the picture.
    lienzo_ = std::make_unique<LienzoQt>(100, 100, 0);
    pic_ = new CajaPicture(this);
    hsb_ = new QScrollBar(Qt::Horizontal, this);
    vsb_ = new QScrollBar(Qt::Vertical, this);
    // The filter on both bars, the line box and the picture sends their key presses to
    // eventFilter. Each bar starts near the middle of 1..30000.
    for (QScrollBar* b : {hsb_, vsb_}) {
        b->setRange(1, 30000);
        b->setSingleStep(150);
        b->setPageStep(3000);
        b->setValue(15001);
        b->setFocusPolicy(Qt::StrongFocus);
        b->installEventFilter(this);
    }
    lbl_ = new QLabel(this);
    lbl_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    txt_ = new QLineEdit(this);
    txt_->hide();
    txt_->installEventFilter(this);
    pic_->installEventFilter(this);
    // The keys reach the window where the picture handles them, whichever of
    // the window's parts is given the focus.
    setFocusProxy(pic_);
    tim_ = new QTimer(this);
    tim_->setInterval(59);
    // What the main window or a dialog has the engine draw is shown before
    // the program waits for the user.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { MuestraCambios(); });
    // The engine is made before the drawing tools, which take it, and before the signal
    // connections that call it.
    motor_ = std::make_unique<MotorZorvi>(*this);
    dibujo_ = std::make_unique<TopologiaZorvi>(*motor_);
    motor_->FijaEjecutores(dibujo_.get());
    // The bars move the view when the thumb is released or a step is taken,
    // not while the thumb is dragged.
    connect(hsb_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!hsb_->isSliderDown()) Protegido([&] { motor_->HsbPant_Change(v); });
    });
    connect(vsb_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!vsb_->isSliderDown()) Protegido([&] { motor_->VsbPant_Change(v); });
    });
    connect(hsb_, &QScrollBar::sliderReleased, this, [this] { Protegido([&] { motor_->HsbPant_Change(hsb_->value()); }); });
    connect(vsb_, &QScrollBar::sliderReleased, this, [this] { Protegido([&] { motor_->VsbPant_Change(vsb_->value()); }); });
    connect(tim_, &QTimer::timeout, this, [this] { Protegido([&] { motor_->timPunto_Timer(); }); });
    resize(640, 480);
    Distribuye();
    motor_->Form_Load();
}

// When closeEvent never unloaded the form, the engine unloads here; no exception may leave the
// destructor. The engine then goes first, while the tools installed in it and the canvas still
// exist.
frmZorvi::~frmZorvi() {
    if (!descargada_) {
        descargada_ = true;
        try {
            motor_->Form_Unload();
        } catch (const ErrorSistema&) {
        } catch (...) {
            AvisaErrorInesperado();
        }
    }
    motor_.reset();
}

const QImage& frmZorvi::ImagenPicture() const { return lienzo_->Imagen(); }

// ---- Controls for the engine ----

Lienzo& frmZorvi::Picture() { return *lienzo_; }

void frmZorvi::MuestraPicture() { pic_->update(); }

std::string frmZorvi::Titulo() const { return "Quimbrel-Gráfico"; }

void frmZorvi::Maximiza() {
    if (isWindow()) showMaximized();
    else if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
    setFocus();
}

int frmZorvi::EstadoForma() const {
    if (isMinimized()) return 1;
    if (isMaximized()) return 2;
    return 0;
}

void frmZorvi::Temporizador(bool activo) {
    if (activo) tim_->start();
    else tim_->stop();
}

// The pointer is set on the picture alone: 11, 99 (the cursor named by icono), 2, and any other
// value as an arrow.
void frmZorvi::FijaPuntero(int puntero, const std::string& icono) {
    switch (puntero) {
    case 11: pic_->setCursor(Qt::WaitCursor); break;
    case 99: pic_->setCursor(CursorDe(icono)); break;
    case 2: pic_->setCursor(Qt::CrossCursor); break;
    default: pic_->setCursor(Qt::ArrowCursor); break;
    }
}

void frmZorvi::FijaEtiqueta(const std::string& texto) { lbl_->setText(QString::fromUtf8(texto.c_str())); }

void frmZorvi::BarrasCambiadas() {
    // Blocking the signals keeps the values the engine sets from coming back to it through
    // HsbPant_Change or VsbPant_Change.
    const QSignalBlocker a(hsb_), b(vsb_);
    hsb_->setValue(motor_->ValorH());
    vsb_->setValue(motor_->ValorV());
}

void frmZorvi::FocoBarra(bool horizontal) { (horizontal ? hsb_ : vsb_)->setFocus(); }

bool frmZorvi::FocoEnBarra(bool horizontal) const {
    const auto* b = qobject_cast<const QScrollBar*>(QApplication::focusWidget());
    // False when the focus is not on a scroll bar; otherwise true when its orientation matches the
    // one asked for.
    return b && (b->orientation() == Qt::Horizontal) == horizontal;
}

// x and y are picture coordinates, mapped to the screen.
void frmZorvi::MueveCursor(int x, int y) { QCursor::setPos(pic_->mapToGlobal(QPoint(x, y))); }

void frmZorvi::MuestraLinea(bool visible, const std::string& texto) {
    txt_->setText(QString::fromUtf8(texto.c_str()));
    // The box takes the label's place, and its text is selected so that typing replaces it.
    if (visible) {
        lbl_->hide();
        txt_->show();
        txt_->selectAll();
        txt_->setFocus();
    } else {
        const bool teniaFoco = txt_->hasFocus();
        txt_->hide();
        lbl_->show();
        // A hidden box keeps no focus, so the focus goes to the horizontal bar, whose keys still
        // pass through eventFilter.
        if (teniaFoco) hsb_->setFocus();
    }
}

std::string frmZorvi::TextoLinea() const { return txt_->text().toStdString(); }

// color is 0x00BBGGRR, and the low byte is written first: 0x00336699 gives "#996633". A negative
// value restores the default look. The repaint shows the colour at once.
void frmZorvi::ColorLinea(int color) {
    if (color < 0) {
        txt_->setStyleSheet({});
        return;
    }
    txt_->setStyleSheet(QStringLiteral("background-color: #%1%2%3")
                            .arg(color & 0xFF, 2, 16, QChar('0'))
                            .arg((color >> 8) & 0xFF, 2, 16, QChar('0'))
                            .arg((color >> 16) & 0xFF, 2, 16, QChar('0')));
    txt_->repaint();
}

void frmZorvi::CopiaAlPortapapeles(int x, int y, int ancho, int alto) {
    QApplication::clipboard()->setImage(lienzo_->Imagen().copy(x, y, ancho, alto));
}

// ---- Layout, keys, closing ----

void frmZorvi::Distribuye() {
    // The picture fills the window less one bar width on the right and two bar heights at the
    // bottom (the horizontal bar, then the label). For a 640x480 window with 17-pixel bars, the
    // picture is 623x446, the bar sits at y 446 and the label at y 463. The line box shares the
    // label's place.
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int w = std::max(1, width() - barra), h = std::max(1, height() - 2 * barra);
    pic_->setGeometry(0, 0, w, h);
    hsb_->setGeometry(0, h, w, barra);
    vsb_->setGeometry(w, 0, barra, h);
    lbl_->setGeometry(0, h + barra, w, barra);
    txt_->setGeometry(lbl_->geometry());
    // A new canvas is blank in the engine's background colour (0 before the engine exists) until
    // the engine draws it again.
    if (lienzo_->Ancho() != w || lienzo_->Alto() != h) {
        auto nuevo = std::make_unique<LienzoQt>(w, h, motor_ ? motor_->valColorFondo() : 0);
        lienzo_ = std::move(nuevo);
    }
}

void frmZorvi::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A window narrower or lower than three bars goes back to 1000 / 15 = 66 pixels on that side.
    // The call to resize brings a new resizeEvent, which does the work.
    const int minimo = 3 * barra, retorno = 1000 / PixelesPorTwip;
    if (!isMinimized() && (width() < minimo || height() < minimo)) {
        resize(width() < minimo ? retorno : width(), height() < minimo ? retorno : height());
        return;
    }
    // Form_Resize runs even when minimized; the return leaves only the lambda, so layout and
    // Refresh are skipped there but MuestraCambios still runs.
    Protegido([&] {
        motor_->Form_Resize();
        if (isMinimized()) return;
        Distribuye();
        motor_->Refresh();
    });
}

void frmZorvi::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange) {
        Protegido([&] {
            if (isActiveWindow()) motor_->Form_Activate();
            else motor_->Form_Deactivate();
        });
    }
}

void frmZorvi::closeEvent(QCloseEvent* e) {
    bool cerrar = true;
    // If Form_QueryUnload raises an error, cerrar stays true and the window closes.
    Protegido([&] { cerrar = motor_->Form_QueryUnload(); });
    if (!cerrar) {
        e->ignore();
        return;
    }
    e->accept();
    if (!descargada_) {
        descargada_ = true;
        Protegido([&] { motor_->Form_Unload(); });
    }
}

bool frmZorvi::eventFilter(QObject* objeto, QEvent* evento) {
    // Losing the focus from the line box validates it while the engine's line is active; returning
    // false lets the focus move on.
    if (evento->type() == QEvent::FocusOut && objeto == txt_ && motor_->LineaActiva) {
        Protegido([&] { motor_->txtPant_Validate(); });
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    // A disabled window swallows every key.
    if (!isEnabled()) return true;
    auto* k = static_cast<QKeyEvent*>(evento);
    int codigo = 0;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: codigo = 13; break;
    case Qt::Key_Escape: codigo = 27; break;
    case Qt::Key_Space: codigo = 32; break;
    case Qt::Key_Backspace: codigo = 8; break;
    case Qt::Key_Left: codigo = 37; break;
    case Qt::Key_Up: codigo = 38; break;
    case Qt::Key_Right: codigo = 39; break;
    case Qt::Key_Down: codigo = 40; break;
    default: break;
    }
    bool usada = false;
    // A mapped key goes to Form_KeyDown first. If that does not use it, a single ASCII character
    // goes to Form_KeyPress, except with Backspace, so Space can reach both. True stops the key at
    // the filter, before the bar, box or picture gets it.
    Protegido([&] {
        if (codigo != 0) usada = motor_->Form_KeyDown(codigo);
        const QString t = k->text();
        if (!usada && t.size() == 1 && t[0].unicode() < 128 && codigo != 8)
            usada = motor_->Form_KeyPress(static_cast<char>(t[0].unicode()));
    });
    return usada;
}
