#include "comunes/ventanas/Colocacion.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// The program's main window when it is shown: what the user works in while
// no window has the focus (a message box just closed, the focus not back yet).
QWidget* Principal(const QWidget* w) {
    for (QWidget* v : QApplication::topLevelWidgets())
        if (v != w && v->isVisible() && qobject_cast<QMainWindow*>(v)) return v;
    return nullptr;
}

// The window `w` opens over: the active one; while none has the focus, the
// window it belongs to, else the main window.
QWidget* Activa(const QWidget* w) {
    QWidget* activa = QApplication::activeWindow();
    if (activa && activa != w) return activa;
    if (QWidget* padre = w->parentWidget(); padre && padre->window()->isVisible()) return padre->window();
    return Principal(w);
}

// The windows the watcher places: the program's windows and dialogs, not
// menus, tooltips or the floating bars that the user drags.
bool Vigilada(const QWindow* v) {
    if (v->parent()) return false;
    switch (v->type()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::SplashScreen:
            return true;
        default:
            return false;
    }
}

bool SinMarco(const QWindow* v) { return v->flags() & Qt::FramelessWindowHint; }

// The frame round `v`: its own once it has been on the screen; before that
// the window manager has not framed it yet, and it will get the frame that
// it gave another window (the main window, shown before any other), or one
// as tall as the style's title bar when there is none to go by.
QMargins Margenes(const QWindow* v) {
    if (SinMarco(v)) return {};
    // While the window manager is framing a window its frame is not yet
    // known (none, or a frame still being sized, with negative sides).
    const auto conocido = [](const QMargins& m) {
        return !m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0;
    };
    const QMargins propios = v->frameMargins();
    if (conocido(propios)) return propios;
    for (const QWindow* otra : QGuiApplication::topLevelWindows()) {
        if (otra == v || !otra->isVisible() || SinMarco(otra) || !Vigilada(otra)) continue;
        const QMargins m = otra->frameMargins();
        if (conocido(m)) return m;
    }
    const int borde = 4;
    return {borde, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) + borde, borde, borde};
}

// The free area of the screen that holds the middle of `marco`, else the
// screen of `w`.
QRect Libre(const QRect& marco, const QWidget* w) {
    QScreen* pantalla = QGuiApplication::screenAt(marco.center());
    if (!pantalla) pantalla = w->screen();
    if (!pantalla) pantalla = QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry() : QRect();
}

class Vigia : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override {
        // A window's own Show comes after the widget's (a dialog has placed
        // itself, a message box has taken its size) and before the window
        // system maps it.
        if (e->type() == QEvent::Show && o->isWindowType()) {
            auto* v = static_cast<QWindow*>(o);
            if (QWidget* w = Vigilada(v) ? Ventana(v) : nullptr) Coloca(w, v);
        } else if ((e->type() == QEvent::Resize || e->type() == QEvent::Move) && o->isWidgetType() &&
                   !e->spontaneous() && !colocando_) {
            // Resized or moved by the program once placed (its layout grown
            // by a text, another page): moved back inside at the size it was
            // given where the screen holds it. What the user does to a window
            // comes from the window system and is left alone.
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() && w->isVisible() && w->testAttribute(Qt::WA_Moved)) {
                QWindow* v = w->windowHandle();
                if (v && Vigilada(v) && !Fuera(w)) {
                    // Larger than the screen, a window whose layout gives it
                    // a least size is made smaller to fit, down to that size;
                    // one whose controls are placed by hand keeps its size.
                    const QMargins m = Margenes(v);
                    const QSize minimo = w->layout() ? w->minimumSize() : w->size();
                    Lleva(w, w->geometry().marginsAdded(m), m, minimo.grownBy(m));
                }
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    static QWidget* Ventana(const QWindow* v) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == v) return w;
        return nullptr;
    }

    static bool Fuera(const QWidget* w) {
        return qobject_cast<const QMainWindow*>(w) || w->testAttribute(Qt::WA_DontShowOnScreen) ||
               (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    }

    void Coloca(QWidget* w, QWindow* v) {
        if (Fuera(w)) return;
        // A caption or a page changed just before the show has only asked its
        // layout for a new size: the size and least size are those it gets.
        QCoreApplication::sendPostedEvents(w, QEvent::LayoutRequest);
        if (QLayout* l = w->layout()) l->activate();
        const QMargins m = Margenes(v);
        if (!w->testAttribute(Qt::WA_Moved)) {
            const QWidget* sobre = Activa(w);
            QScreen* pantalla = sobre ? sobre->screen() : nullptr;
            if (!pantalla) pantalla = QGuiApplication::primaryScreen();
            if (!pantalla) return;
            const QRect libre = pantalla->availableGeometry();
            Lleva(w, MarcoCentrado(w->size(), m, sobre ? sobre->frameGeometry() : libre), m,
                  w->minimumSize().grownBy(m), &libre);
        } else {
            // Where it was put, its frame round it.
            Lleva(w, w->geometry().marginsAdded(m), m, w->minimumSize().grownBy(m));
        }
        // Where it is now is its own: a later show keeps it there.
        w->setAttribute(Qt::WA_Moved);
    }

    // Puts the window whose frame would be `marco` (its frame `m`) inside
    // the free area (`libre`, or that of the screen it is on), its frame
    // shrunk no smaller than `minimo` where it is larger. Its inside is
    // placed, not its frame: a position given for the frame is lost in the
    // window system as soon as the window is resized before it shows (its
    // layout grows to take a longer text), and the frame's corner becomes the
    // inside's, the title bar above it.
    void Lleva(QWidget* w, const QRect& marco, const QMargins& m, QSize minimo, const QRect* libre = nullptr) {
        const QRect area = libre ? *libre : Libre(marco, w);
        QRect sitio = DentroDePantalla(marco, minimo, area);
        // A layout whose height follows its width (captions that wrap) gets
        // the height it asks at the width the window was given.
        if (const QLayout* l = w->layout(); l && l->hasHeightForWidth()) {
            const int alto = l->totalHeightForWidth(sitio.width() - m.left() - m.right()) + m.top() + m.bottom();
            if (alto > sitio.height()) {
                sitio.setHeight(alto);
                sitio = DentroDePantalla(sitio, sitio.size(), area);
            }
        }
        const QRect cliente = sitio.marginsRemoved(m);
        if (cliente == w->geometry()) return;
        colocando_ = true;
        w->setGeometry(cliente);
        colocando_ = false;
    }

    bool colocando_ = false;
};

}  // namespace

void InstalaColocacion() {
    static QPointer<Vigia> vigia;
    if (vigia || !qApp) return;
    vigia = new Vigia(qApp);
    qApp->installEventFilter(vigia);
}

QRect DentroDePantalla(QRect marco, QSize minimo, const QRect& libre) {
    // Smaller to fit, never below its minimum nor larger than it was.
    marco.setWidth(std::max(std::min(marco.width(), libre.width()), std::min(minimo.width(), marco.width())));
    marco.setHeight(std::max(std::min(marco.height(), libre.height()), std::min(minimo.height(), marco.height())));
    if (marco.right() > libre.right()) marco.moveRight(libre.right());
    if (marco.bottom() > libre.bottom()) marco.moveBottom(libre.bottom());
    // Last, so that these edges win when the frame is still too large.
    if (marco.left() < libre.left()) marco.moveLeft(libre.left());
    if (marco.top() < libre.top()) marco.moveTop(libre.top());
    return marco;
}

QRect MarcoCentrado(QSize cliente, const QMargins& margenes, const QRect& sobre) {
    QRect marco(QPoint(0, 0), cliente.grownBy(margenes));
    marco.moveCenter(sobre.center());
    return marco;
}

void ColocaSobreActiva(QWidget* w) {
    InstalaColocacion();
    if (w->isVisible() || w->testAttribute(Qt::WA_Moved) || !w->isWindow()) return;
    // Kept above that window by the window manager, as its dialogs are.
    QWidget* activa = Activa(w);
    if (activa && activa->windowHandle()) {
        w->winId();
        if (QWindow* propia = w->windowHandle()) propia->setTransientParent(activa->windowHandle());
    }
}

void MuestraColocada(QWidget* w) {
    ColocaSobreActiva(w);
    w->show();
}

void MuestraSobreDueño(QWidget* w) {
    if (!w->isVisible()) return;
    w->hide();
    w->show();
    w->raise();
}

void RecobraFoco(QWidget* w) {
    w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    w->activateWindow();
}
