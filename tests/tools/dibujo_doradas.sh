#!/bin/sh
# Makes the reference pictures of the screen drawing (one per display mode)
# from the current build, into tests/data/dibujo. Run from the repository
# root after building into ./build; look at the pictures before committing.
set -e
destino="$(pwd)/tests/data/dibujo"
mkdir -p "$destino"
QT_QPA_PLATFORM=offscreen QUIMBREL_DORADAS="$destino" \
    ./build/tests/prueba_core_ventanas --gtest_filter='DibujoPantalla.ImagenDeReferenciaPorModo'
