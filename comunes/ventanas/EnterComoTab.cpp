#include "comunes/ventanas/EnterComoTab.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/Sistema.h"

void EnterComoTab::Instala(QWidget* control) { control->installEventFilter(this); }

bool EnterComoTab::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn)
        if (auto* caja = qobject_cast<QLineEdit*>(o))
            // After the focus has settled, so that the click that gave it
            // does not undo the selection.
            QMetaObject::invokeMethod(caja, [caja] { caja->selectAll(); }, Qt::QueuedConnection);
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            sistema().PulsaTab();
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}
