#pragma once
// A recording canvas that keeps, in picture units, every segment and dot a
// drawing hands it, compactly enough for a whole 200 000-element redraw: lines
// (LineaA), segments with both ends (Segmento), each segment of a figure
// (PintaFigura, accepted and taken apart into its segments, as the program's
// canvas paints it) and dots (Punto). Any other drawing call (boxes, circles,
// arcs, system-font text) is left to the recording double it extends, so a
// caller can see that there were none.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/LienzoGrabado.h"

class LienzoSegmentos : public LienzoGrabado {
public:
    using LienzoGrabado::LienzoGrabado;

    void LineaA(double x, double y) override { Anota(ActualX(), ActualY(), x, y, false); }
    void Segmento(double x1, double y1, double x2, double y2) override { Anota(x1, y1, x2, y2, true); }
    bool PintaFigura(int x, int y, const std::int16_t* d, int n) override {
        for (int i = 0; i < n; ++i, d += 4) Anota(x + d[0], y + d[1], x + d[2], y + d[3], true);
        return n > 0;
    }
    void Punto(double x, double y) override {
        puntos.insert(puntos.end(), {x, y});
        grosorMaximo = std::max(grosorMaximo, Grosor());
        FijaActual(x, y);
    }

    std::size_t Segmentos() const { return segmentos.size() / 4; }
    std::size_t Puntos() const { return puntos.size() / 2; }
    // Calls other than the clearing of the surface that were not segments or dots.
    std::size_t OtrasLlamadas() const {
        return static_cast<std::size_t>(std::count_if(llamadas.begin(), llamadas.end(), [](const Grabado& g) {
            return g.tipo != Grabado::Limpiar;
        }));
    }
    void Vacia() {
        segmentos.clear();
        extremos.clear();
        puntos.clear();
        Borra();
    }

    // Writes the recording to a file: the number of segments and of dots
    // (64-bit), then x1 y1 x2 y2 of each segment and x y of each dot, all
    // little-endian doubles. False when it could not be written whole.
    bool Escribe(const std::string& ruta) const {
        std::FILE* f = std::fopen(ruta.c_str(), "wb");
        if (!f) return false;
        const std::int64_t cuentas[2] = {static_cast<std::int64_t>(Segmentos()), static_cast<std::int64_t>(Puntos())};
        bool bien = std::fwrite(cuentas, sizeof cuentas, 1, f) == 1;
        bien = bien && std::fwrite(segmentos.data(), sizeof(double), segmentos.size(), f) == segmentos.size();
        bien = bien && std::fwrite(puntos.data(), sizeof(double), puntos.size(), f) == puntos.size();
        return std::fclose(f) == 0 && bien;
    }

    std::vector<double> segmentos;  // x1 y1 x2 y2 each
    std::vector<bool> extremos;     // whether the segment's end pixel is painted (Segmento) or not (LineaA)
    std::vector<double> puntos;     // x y each
    int grosorMaximo = 0;           // the widest pen any segment or dot was drawn with

private:
    void Anota(double x1, double y1, double x2, double y2, bool conExtremo) {
        segmentos.insert(segmentos.end(), {x1, y1, x2, y2});
        extremos.push_back(conExtremo);
        grosorMaximo = std::max(grosorMaximo, Grosor());
        FijaActual(x2, y2);
    }
};
