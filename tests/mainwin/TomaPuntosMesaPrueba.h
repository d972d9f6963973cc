#pragma once
// Tablet records of the four models for the tests of the adjustment run,
// and a record of three to seven reference points.
#include <cstdio>
#include <string>

#include "core/documento/clDat.h"

namespace mesa_prueba {

// One record of the model (without its carriage return); boton -1: none.
inline std::string Registro(int modelo, int x, int y, int boton) {
    char b[64];
    const char hex = boton < 0 ? ' ' : "0123456789ABCDE"[boton];
    switch (modelo) {
    case 1: std::snprintf(b, sizeof b, "@%c%c%07d%07d", boton < 0 ? 'U' : 'D', boton < 0 ? '0' : hex, x, y); break;
    case 2: std::snprintf(b, sizeof b, "%05d,%05d,AR%c", x, y, hex); break;
    case 3: std::snprintf(b, sizeof b, "%06d,%06d,%02d,0", x, y, boton < 0 ? 0 : boton + 1); break;
    default: {
        char c = '0';
        if (boton == 0) c = '4';
        else if (boton == 4) c = '?';
        else if (boton >= 10) c = static_cast<char>(':' + boton - 10);
        else if (boton > 0) c = static_cast<char>('0' + boton);
        std::snprintf(b, sizeof b, "%c%05d%05d", c, x, y);
    }
    }
    return b;
}

// A record whose tablet slot asks n points at (1000 + 10·x, 2000 + 10·y) for
// the tablet points (x, y) of Tableta(i).
inline void Tableta(int i, int& x, int& y) {
    const int xs[7] = {100, 900, 900, 100, 500, 300, 700}, ys[7] = {100, 100, 800, 800, 450, 600, 250};
    x = xs[i], y = ys[i];
}
inline DatINI Ajuste(int n) {
    DatINI d;
    d.NumPuntosMesa = static_cast<std::int16_t>(n);
    for (int i = 0; i < 7; ++i) {
        int x, y;
        Tableta(i, x, y);
        d.PuntosX[i][1] = 1000 + 10.0 * x;
        d.PuntosY[i][1] = 2000 + 10.0 * y;
    }
    return d;
}

}  // namespace mesa_prueba
