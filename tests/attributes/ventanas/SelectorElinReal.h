#pragma once
// The real linear-entity picker in the attribute dialogs' tests: registered
// for the test's lifetime; `Acepta` queues what the operator does in the
// next picker once it shows its list (choose a row, then Insert).
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "core/base/RegistroVentanas.h"
#include "streets/ArchivoELN.h"
#include "streets/ventanas/RegistroElin.h"
#include "streets/ventanas/frmElin.h"

// A list file holding these entity numbers, each with a name and an axis code.
inline bool GuardaListaCalles(const std::string& ruta, std::initializer_list<std::int32_t> numeros) {
    TablaElin t;
    for (std::int32_t n : numeros) {
        RegElin r;
        r.Numero = n;
        r.NombreVia = "Vía " + std::to_string(n);
        r.CodigoEje = "EJE";
        t.AñadeRegistro(r);
    }
    return EscribeELN(ruta, t);
}

class SelectorElinReal {
public:
    SelectorElinReal() { RegistraVentanasElin(); }
    ~SelectorElinReal() {
        Ventanas::Quita(Ventanas::frmElin);
        Ventanas::Quita(Ventanas::frmElinAtr);
    }
    // Picks the row of that number (0: leaves the one shown) and presses Insert.
    void Acepta(int numero) {
        QTimer::singleShot(10, [this, numero] { Intenta(numero, 200); });
    }

private:
    void Intenta(int numero, int veces) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* v = dynamic_cast<frmElin*>(w);
            if (!v || !v->isVisible() || v->objectName() != "frmElinAtr" || v->ListView->topLevelItemCount() == 0)
                continue;
            for (int i = 0; numero && i < v->ListView->topLevelItemCount(); ++i) {
                QTreeWidgetItem* f = v->ListView->topLevelItem(i);
                if (f->text(0).toInt() != numero) continue;
                v->ListView->setCurrentItem(f);
                emit v->ListView->itemClicked(f, 0);
            }
            v->ListView->setFocus();
            QTest::keyClick(v->ListView, Qt::Key_Insert);
            return;
        }
        if (veces > 0) QTimer::singleShot(10, [this, numero, veces] { Intenta(numero, veces - 1); });
    }
};
