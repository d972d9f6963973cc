#pragma once
// Canvas double that holds pixels: ColorPixel answers them (and so does the
// default rectangle read), it may carry a colour table, and it records every
// picture painted on it with its raster operation and the picture's pixels.
#include <cstdint>
#include <vector>

#include "platform/Imagen.h"
#include "tests/support/LienzoGrabado.h"

class LienzoPixeles : public LienzoGrabado {
public:
    LienzoPixeles(int ancho, int alto, std::int32_t color = 0)
        : LienzoGrabado(ancho, alto), pixeles(static_cast<std::size_t>(ancho) * alto, color) {}

    std::int32_t ColorPixel(int x, int y) const override {
        if (x < 0 || y < 0 || x >= Ancho() || y >= Alto()) return -1;
        return pixeles[static_cast<std::size_t>(y) * Ancho() + x];
    }
    void Fija(int x, int y, std::int32_t color) { pixeles[static_cast<std::size_t>(y) * Ancho() + x] = color; }
    std::vector<std::int32_t> TablaColores() const override { return tabla; }

    struct Pintada {
        double x, y, ancho, alto;
        std::int32_t operacion;
        int bits;
        // The picture's pixels, 0x00BBGGRR, row by row from the top.
        std::vector<std::int32_t> colores;
    };
    void PintaImagenOperacion(const Imagen& imagen, double x, double y, double ancho, double alto, double fx,
                              double fy, double fw, double fh, std::int32_t operacion) override {
        (void)fx, (void)fy, (void)fw, (void)fh;
        Pintada p{x, y, ancho, alto, operacion, imagen.BitsPorPixel(), {}};
        std::vector<std::uint8_t> fila(static_cast<std::size_t>(imagen.AnchoPixeles()) * 3);
        for (int f = 0; f < imagen.AltoPixeles(); ++f) {
            if (!imagen.LeeFila(f, fila.data())) continue;
            for (int c = 0; c < imagen.AnchoPixeles(); ++c)
                p.colores.push_back(fila[3 * c + 2] | (fila[3 * c + 1] << 8) | (fila[3 * c] << 16));
        }
        pintadas.push_back(p);
    }

    std::vector<std::int32_t> pixeles;
    std::vector<std::int32_t> tabla;
    std::vector<Pintada> pintadas;
};
