#pragma once
// The tablet-point dialog scripted: it counts its runs, finds the tablet's
// port open, gives three instrument points and completes the adjustment
// unless told not to.
#include <gtest/gtest.h>

#include "mainwin/DialogosAjuste.h"
#include "platform/PuertoSerie.h"

struct MesaGuion : DialogoPuntosMesa {
    static inline int veces = 0;
    static inline bool completa = true;
    bool Ejecuta(QWidget*, const std::string&, clMath*, DatINI& d, PuertoSerie* p) override {
        ++veces;
        EXPECT_TRUE(p && p->Abierto());
        const float inst[3][2] = {{0, 0}, {10, 0}, {0, 10}};
        for (int i = 0; i < 3; ++i) d.PuntosInstX[i][1] = inst[i][0], d.PuntosInstY[i][1] = inst[i][1];
        return completa;
    }
};
