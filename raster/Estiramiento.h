#pragma once
// Stretching of pictures of three-byte pixels (blue, green, red) with area
// averaging: every pixel of the result is the mean of the source area it
// covers, each source pixel weighted by the part of it that lies in that
// area. A picture of the same size comes out unchanged.
#include <cstddef>
#include <cstdint>

// Rows are given by the address of the top row and the step in bytes from a
// row to the one below it (negative for bottom-up bitmaps). Sizes above 0.
void EstiraPromedio(const std::uint8_t* origen, std::ptrdiff_t pasoOrigen, int anchoOrigen, int altoOrigen,
                    std::uint8_t* destino, std::ptrdiff_t pasoDestino, int anchoDestino, int altoDestino);
