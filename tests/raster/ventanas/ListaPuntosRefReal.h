#pragma once
// The real reference-point list in window tests: registered for the test's
// lifetime; `Responde` queues what the operator does in the next list once
// it shows (a row clicked, or none) and records what it showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "core/base/RegistroVentanas.h"
#include "raster/ventanas/RegistroPuntosRef.h"
#include "raster/ventanas/frmVondPtsRef.h"

class ListaPuntosRefReal {
public:
    struct Vista {
        bool vista = false;
        int seleccionada = -1;          // the row selected when it opened
        std::vector<int> habilitadas;   // the rows that could be chosen
        bool edicion = false;           // the clear buttons shown
    };

    ListaPuntosRefReal() { RegistraVentanasPuntosRef(); }
    ~ListaPuntosRefReal() { Ventanas::Quita(Ventanas::frmVondPtsRef); }

    // Clicks row `fila` (0..11; -1 leaves the one selected) and Aceptar.
    std::shared_ptr<Vista> Responde(int fila) {
        auto vista = std::make_shared<Vista>();
        QTimer::singleShot(0, [vista, fila] { Intenta(vista, fila, 200); });
        return vista;
    }

private:
    static void Intenta(const std::shared_ptr<Vista>& vista, int fila, int veces) {
        auto* v = dynamic_cast<frmVondPtsRef*>(QApplication::activeModalWidget());
        if (!v) {
            if (veces > 0) QTimer::singleShot(10, [vista, fila, veces] { Intenta(vista, fila, veces - 1); });
            else ADD_FAILURE() << "la lista de puntos de referencia no se abrió";
            return;
        }
        vista->vista = true;
        vista->edicion = v->cmdAnulaTodos->isVisible();
        for (int k = 0; k < 12; ++k) {
            if (v->optRef[k]->isChecked()) vista->seleccionada = k;
            if (v->optRef[k]->isEnabled()) vista->habilitadas.push_back(k);
        }
        if (fila >= 0) QTest::mouseClick(v->optRef[fila], Qt::LeftButton);
        QTest::mouseClick(v->cmdOk, Qt::LeftButton);
        if (v->isVisible()) v->reject();  // never left open by a failure
    }
};
