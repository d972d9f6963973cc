#include "comunes/ventanas/ComprobacionSalida.h"

#include "core/base/ErrorInesperado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

ComprobacionSalida::ComprobacionSalida(QWidget* ventana) : QObject(ventana), ventana_(ventana) {
    // The application sees the events before any control of the window does,
    // as the Tab sent to the focused box by PulsaTab.
    qApp->installEventFilter(this);
}

ComprobacionSalida::~ComprobacionSalida() {
    if (qApp) qApp->removeEventFilter(this);
}

void ComprobacionSalida::Vigila(QWidget* caja, std::function<bool()> comprueba) {
    cajas_.push_back({caja, std::move(comprueba)});
}

void ComprobacionSalida::Exime(QWidget* control) { eximidos_.emplace_back(control); }

ComprobacionSalida::Vigilada* ComprobacionSalida::CajaConFoco() {
    QWidget* foco = QApplication::focusWidget();
    if (!foco || !ventana_ || foco->window() != ventana_->window()) return nullptr;
    for (auto& v : cajas_)
        if (v.caja && (v.caja == foco || v.caja->isAncestorOf(foco)) && v.caja->isEnabled()) return &v;
    return nullptr;
}

bool ComprobacionSalida::Eximido(QWidget* w) const {
    for (const auto& e : eximidos_)
        if (e && (e == w || e->isAncestorOf(w))) return true;
    return false;
}

bool ComprobacionSalida::Comprueba(Vigilada& v) {
    if (comprobando_) return true;
    comprobando_ = true;
    bool bien = true;
    try {
        bien = v.comprueba();
    } catch (const ErrorSistema&) {
        // A check that fails for a technical reason does not hold the operator.
        bien = true;
    } catch (...) {
        AvisaErrorInesperado();
        bien = true;
    }
    comprobando_ = false;
    return bien;
}

bool ComprobacionSalida::CompruebaFoco() {
    Vigilada* v = CajaConFoco();
    return v ? Comprueba(*v) : true;
}

static bool TomaFocoAlPulsar(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QAbstractButton*>(p)) return true;
        if (p->focusPolicy() & Qt::ClickFocus) return true;
        if (p->isWindow()) break;
    }
    return false;
}

bool ComprobacionSalida::PulsacionDeja(QWidget* w, Vigilada& v, unsigned long long marca) {
    if (marca == marcaRaton_) return dejaRaton_;
    marcaRaton_ = marca;
    dejaRaton_ = true;
    if (!w || w == v.caja || v.caja->isAncestorOf(w) || Eximido(w) || !TomaFocoAlPulsar(w) || !w->isEnabled())
        return true;
    dejaRaton_ = Comprueba(v);
    return dejaRaton_;
}

bool ComprobacionSalida::eventFilter(QObject* objeto, QEvent* evento) {
    if (!ventana_ || comprobando_) return false;
    QWidget* ventana = ventana_->window();
    switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(evento);
            if (objeto == ventana->windowHandle()) {
                // A new press: the release of a swallowed one, if it never
                // came back here (a message box took it), is not awaited.
                tragaSoltar_ = false;
                // A click gives the focus to its control before the control sees
                // the press, so it is checked where the window receives it.
                Vigilada* v = CajaConFoco();
                if (!v || PulsacionDeja(ventana->childAt(m->position().toPoint()), *v, m->timestamp())) return false;
                tragaSoltar_ = true;
                return true;
            }
            if (!objeto->isWidgetType()) return false;
            auto* w = static_cast<QWidget*>(objeto);
            if (w->window() != ventana) return false;
            tragaSoltar_ = false;
            // A press handed straight to a control (not through the window)
            // has already moved the focus: the box it left is checked and, on a
            // refusal, takes the focus back.
            Vigilada* v = CajaConFoco();
            if (!v && dejadaPorRaton_ >= 0 && dejadaPorRaton_ < static_cast<int>(cajas_.size()))
                v = &cajas_[static_cast<std::size_t>(dejadaPorRaton_)];
            dejadaPorRaton_ = -1;
            if (!v || !v->caja || PulsacionDeja(w, *v, m->timestamp())) return false;
            if (!v->caja->hasFocus()) v->caja->setFocus(Qt::OtherFocusReason);
            tragaSoltar_ = true;
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!tragaSoltar_) return false;
            if (objeto != ventana->windowHandle() &&
                !(objeto->isWidgetType() && static_cast<QWidget*>(objeto)->window() == ventana))
                return false;
            tragaSoltar_ = false;
            return true;
        case QEvent::FocusOut: {
            if (static_cast<QFocusEvent*>(evento)->reason() != Qt::MouseFocusReason) return false;
            for (std::size_t i = 0; i < cajas_.size(); ++i)
                if (cajas_[i].caja == objeto) dejadaPorRaton_ = static_cast<int>(i);
            return false;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == teclaAcceso_) teclaAcceso_ = 0;
            if (evento->type() == QEvent::KeyRelease) return false;
            if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) return false;
            Vigilada* v = CajaConFoco();
            if (!v || objeto != QApplication::focusWidget()) return false;
            return !Comprueba(*v);
        }
        case QEvent::ShortcutOverride: {
            // An access key (Alt+letter) would activate another control. The
            // override of one key press may arrive more than once before the
            // press itself: it is checked once and the same answer given again.
            auto* k = static_cast<QKeyEvent*>(evento);
            if (!(k->modifiers() & Qt::AltModifier)) return false;
            switch (k->key()) {
                case Qt::Key_Alt:
                case Qt::Key_AltGr:
                case Qt::Key_Shift:
                case Qt::Key_Control:
                case Qt::Key_Meta: return false;
                default: break;
            }
            Vigilada* v = CajaConFoco();
            if (!v || objeto != QApplication::focusWidget()) return false;
            if (k->key() != teclaAcceso_) {
                teclaAcceso_ = k->key();
                dejaAcceso_ = Comprueba(*v);
            }
            if (dejaAcceso_) return false;
            k->accept();
            return true;
        }
        default: return false;
    }
}
