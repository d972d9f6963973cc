#pragma once
// The graphic window's controls for the benchmarks: only its picture, a Qt
// canvas of the size asked for.
#include "graphic/ControlesZorvi.h"
#include "platform/qt/LienzoQt.h"

struct ControlesBanco : ControlesZorvi {
    explicit ControlesBanco(int ancho = 640, int alto = 480) : lienzo(ancho, alto, 0) {}
    Lienzo& Picture() override { return lienzo; }
    LienzoQt lienzo;
};
