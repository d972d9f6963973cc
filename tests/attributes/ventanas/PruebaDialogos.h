#pragma once
// Helpers of the attribute dialogs' window tests.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "core/documento/cldGElto.h"

inline void PreparaElto(cldGElto& e, const std::string& codigo, std::int16_t tipo, std::int16_t centroide = 0) {
    e.Codigo(codigo);
    e.Tipo(tipo);
    if (tipo == 303) e.Centroide(centroide);
    e.DescCodigo = "Descripción de " + codigo;
}

template <class T = QWidget>
T* Control(QWidget& d, const char* nombre) {
    return d.findChild<T*>(nombre);
}

inline QWidget* Foco() { return QApplication::focusWidget(); }

// Types a text that may hold letters outside ASCII into the focused box.
inline void Escribe(QWidget* caja, const QString& texto) {
    for (const QChar c : texto) QTest::sendKeyEvent(QTest::KeyAction::Click, caja, Qt::Key_unknown, c, Qt::NoModifier);
}

// Replaces the text of a line box as the operator would (select all, type).
inline void Teclea(QWidget& d, const char* nombre, const QString& texto) {
    auto* c = d.findChild<QLineEdit*>(nombre);
    c->setFocus();
    c->selectAll();
    QTest::keyClick(c, Qt::Key_Delete);
    Escribe(c, texto);
}
