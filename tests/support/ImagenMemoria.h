/*
 * Pixels sit row by row in `valores` at index y × width + x, set through Fija or directly. LeeFila
 * turns a row into blue, green, red bytes, looking each value up in `tabla` first when the table
 * is non-empty. Sizes in himetric assume 96 pixels per inch.
 */
#pragma once
// Picture double: pixels kept in memory as colours 0x00BBGGRR (or as indices
// into its colour table), with the depth it says it holds.
#include <cstdint>
#include <vector>

#include "platform/Imagen.h"

class ImagenMemoria : public Imagen {
public:
    // Every pixel starts as `valor`.
    ImagenMemoria(int ancho, int alto, int bits, std::int32_t valor = 0)
        : ancho_(ancho), alto_(alto), bits_(bits), valores(static_cast<std::size_t>(ancho) * alto, valor) {}

    int AnchoPixeles() const override { return ancho_; }
    int AltoPixeles() const override { return alto_; }
    std::int32_t AnchoHimetric() const override { return PixelesAHimetric(ancho_, 96); }
    std::int32_t AltoHimetric() const override { return PixelesAHimetric(alto_, 96); }
    int BitsPorPixel() const override { return bits_; }
    std::vector<std::int32_t> TablaColores() const override { return tabla; }
    // Rows outside 0 .. height−1 give false and leave `bgr` untouched. Otherwise `bgr` must hold 3
    // × width bytes, and 0x00112233 is written as 0x11, 0x22, 0x33.
    bool LeeFila(int fila, std::uint8_t* bgr) const override {
        if (fila < 0 || fila >= alto_) return false;
        for (int x = 0; x < ancho_; ++x) {
            std::int32_t v = valores[static_cast<std::size_t>(fila) * ancho_ + x];
            if (!tabla.empty()) v = tabla[static_cast<std::size_t>(v)];
            bgr[3 * x] = static_cast<std::uint8_t>(v >> 16);
            bgr[3 * x + 1] = static_cast<std::uint8_t>(v >> 8);
            bgr[3 * x + 2] = static_cast<std::uint8_t>(v);
        }
        return true;
    }
    // Nothing is checked, so x and y must lie inside the picture.
    void Fija(int x, int y, std::int32_t v) { valores[static_cast<std::size_t>(y) * ancho_ + x] = v; }

    std::vector<std::int32_t> tabla;

private:
    int ancho_, alto_, bits_;

public:
    std::vector<std::int32_t> valores;
};
