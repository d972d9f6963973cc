/*
 * Builds the parts the small dialogs share: the leave-box check, made in the constructor and fed
 * by Vigila and Exime, the named boxes, the non-default buttons and the foot. The filter, put on
 * each child by InstalaTeclas, selects a box's text on entry and turns Enter into a Tab and a
 * comma into a point.
 */
#include "comunes/ventanas/DialogoGrafico.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "core/base/defGeneral.h"
#include "comunes/ventanas/ComprobacionSalida.h"

DialogoGrafico::DialogoGrafico(QWidget* padre) : QDialog(padre) {
    salida_ = new ComprobacionSalida(this);
}

DialogoGrafico::~DialogoGrafico() = default;

QLabel* DialogoGrafico::EtiquetaFamilia() {
    // Takes up to eight bytes of the caption; a shorter caption shows whole, and an empty one
    // gives an empty label.
    auto* l = new QLabel(QString::fromUtf8(textoFamilia_.substr(0, 8).c_str()), this);
    l->setObjectName("lblCopyRight");
    return l;
}

QLineEdit* DialogoGrafico::Caja(const char* nombre) {
    auto* c = new QLineEdit(this);
    c->setObjectName(nombre);
    return c;
}

QPushButton* DialogoGrafico::Boton(const char* texto, const char* nombre) {
    auto* b = new QPushButton(QString::fromUtf8(texto), this);
    b->setObjectName(nombre);
    // Not auto-default, so gaining the focus never makes this button the one the QDialog presses
    // on Enter.
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout* DialogoGrafico::Pie(QLabel*& etiqueta, std::initializer_list<QPushButton*> botones) {
    auto* pie = new QHBoxLayout;
    etiqueta = EtiquetaFamilia();
    pie->addWidget(etiqueta);
    pie->addStretch();
    for (QPushButton* b : botones) pie->addWidget(b);
    return pie;
}

void DialogoGrafico::Vigila(QLineEdit* caja, std::function<bool()> comprueba) { salida_->Vigila(caja, std::move(comprueba)); }

void DialogoGrafico::Exime(QWidget* control) { salida_->Exime(control); }

void DialogoGrafico::Reselecciona(QLineEdit* caja) {
    caja->selectAll();
    caja->setFocus();
}

void DialogoGrafico::InstalaTeclas() {
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool DialogoGrafico::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn) {
        if (auto* caja = qobject_cast<QLineEdit*>(objeto)) caja->selectAll();
        return false;
    }
    // Only the press that reaches the focused control is handled; the same press seen on the way
    // by another filtered control passes untouched.
    if (evento->type() != QEvent::KeyPress || objeto != QApplication::focusWidget()) return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    const bool multilinea = qobject_cast<QPlainTextEdit*>(objeto) || qobject_cast<QTextEdit*>(objeto);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !multilinea) {
        defGeneral::PulsaTab();
        return true;
    }
    if (k->text() == ",") {
        // A comma typed anywhere arrives as a decimal point.
        QKeyEvent punto(QEvent::KeyPress, Qt::Key_Period, k->modifiers(), QStringLiteral("."));
        // Sent to the same control, whose filter sees a "." rather than a comma and lets it
        // through.
        QApplication::sendEvent(objeto, &punto);
        return true;
    }
    return false;
}
