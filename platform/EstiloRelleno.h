#pragma once
// Fill styles of the boxes and circles that the canvas and the printer draw.

enum EstiloRelleno : int {
    erSolido = 0,
    erTransparente = 1,
    erHorizontal = 2,
    erVertical = 3,
    erDiagonalAscendente = 4,   // bottom left to top right
    erDiagonalDescendente = 5,  // top left to bottom right
    erCruz = 6,
    erCruzDiagonal = 7,
};
