#pragma once
// Helpers of the attribute dialogs' window tests.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "core/documento/cldGElto.h"
#include "tests/support/SistemaVentanas.h"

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

#include <memory>

#include "raster/Selectores.h"
#include "core/base/RegistroVentanas.h"

// Scripted pickers: each use takes the next answer; what they received is kept.
struct SelectoresGuion {
    std::vector<std::string> imagenes;           // answers of the image picker
    std::vector<std::int32_t> entidades;         // answers of the linear-entity picker
    std::vector<std::string> recibidos;          // names, and list files, received
    std::vector<std::string> archivosDevueltos;  // list file each entity picker hands back

    SelectoresGuion() {
        Ventanas::Registra(Ventanas::frmAbrirImag, [this] {
            struct S : SelectorImagen {
                SelectoresGuion* g;
                std::string Elige(const std::string& org, const std::string&, const std::string&, bool, QWidget*) override {
                    g->recibidos.push_back(org);
                    std::string r = g->imagenes.empty() ? org : g->imagenes.front();
                    if (!g->imagenes.empty()) g->imagenes.erase(g->imagenes.begin());
                    return r;
                }
            };
            auto s = std::make_unique<S>();
            s->g = this;
            return s;
        });
        Ventanas::Registra(Ventanas::frmElinAtr, [this] {
            struct S : SelectorElin {
                SelectoresGuion* g;
                std::int32_t Elige(const std::string&, std::string& archivo, bool, clDat*, QWidget*) override {
                    g->recibidos.push_back(archivo);
                    if (!g->archivosDevueltos.empty()) {
                        archivo = g->archivosDevueltos.front();
                        g->archivosDevueltos.erase(g->archivosDevueltos.begin());
                    }
                    std::int32_t r = g->entidades.empty() ? 0 : g->entidades.front();
                    if (!g->entidades.empty()) g->entidades.erase(g->entidades.begin());
                    return r;
                }
            };
            auto s = std::make_unique<S>();
            s->g = this;
            return s;
        });
    }
    ~SelectoresGuion() {
        Ventanas::Quita(Ventanas::frmAbrirImag);
        Ventanas::Quita(Ventanas::frmElinAtr);
    }
};

// A click on an option or check box, on its indicator (its widget may be
// wider than what it reacts to).
inline void Marca(QWidget& d, const char* nombre) {
    QWidget* w = d.findChild<QWidget*>(nombre);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(6, w->height() / 2));
}

