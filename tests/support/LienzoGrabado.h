#pragma once
// Canvas double for engine tests: it records every drawing call with the
// state it was drawn with, so a test can check the geometry the pens produce
// without painting pixels.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Lienzo.h"

struct Grabado {
    enum Tipo { Linea, Punto, Caja, Circulo, Arco, Texto, Limpiar } tipo = Linea;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line: from and to; point: x1, y1; box: corners
    double radio = 0, inicio = 0, fin = 0;  // circle and arc (centre in x1, y1)
    // Copies of the canvas state taken by Nuevo when the call was made; a later FijaGrosor leaves
    // records already taken unchanged.
    int grosor = 1;
    std::int32_t color = 0;
    int modo = mdCopiarPluma;
    int relleno = erTransparente;
    std::string texto;
};

class LienzoGrabado : public Lienzo {
public:
    LienzoGrabado(int ancho = 201, int alto = 101) : ancho_(ancho), alto_(alto) {}

    int Ancho() const override { return ancho_; }
    int Alto() const override { return alto_; }
    std::int32_t ColorFondo() const override { return fondo_; }
    void FijaColorFondo(std::int32_t c) override { fondo_ = c; }
    std::int32_t ColorFrente() const override { return frente_; }
    void FijaColorFrente(std::int32_t c) override { frente_ = c; }
    int ModoDibujo() const override { return modo_; }
    void FijaModoDibujo(int m) override { modo_ = m; }
    void FijaEstiloDibujo(int e) override { estilo_ = e; }
    int Grosor() const override { return grosor_; }
    void FijaGrosor(int g) override {
        grosor_ = g;
        // Counts every call, even one that sets the width it already has, so a test can check how
        // often a pen changes width.
        ++cambiosGrosor;
    }
    void FijaRelleno(int estilo, std::int32_t color) override {
        relleno_ = estilo;
        // The fill colour goes only into colorRelleno, as the last value set; records keep just
        // the fill style.
        colorRelleno = color;
    }
    int EstiloRelleno() const override { return relleno_; }
    double ActualX() const override { return x_; }
    double ActualY() const override { return y_; }
    void FijaActual(double x, double y) override { x_ = x, y_ = y; }

    void LineaA(double x, double y) override {
        auto g = Nuevo(Grabado::Linea);
        // Runs from the current point: after FijaActual(10, 20), LineaA(30, 40) records (10, 20)
        // to (30, 40) and leaves the current point at (30, 40).
        g.x1 = x_, g.y1 = y_, g.x2 = x, g.y2 = y;
        llamadas.push_back(g);
        x_ = x, y_ = y;
    }
    void Punto(double x, double y) override {
        auto g = Nuevo(Grabado::Punto);
        g.x1 = x, g.y1 = y;
        llamadas.push_back(g);
        x_ = x, y_ = y;
    }
    void Caja(double x1, double y1, double x2, double y2) override {
        auto g = Nuevo(Grabado::Caja);
        g.x1 = x1, g.y1 = y1, g.x2 = x2, g.y2 = y2;
        llamadas.push_back(g);
        x_ = x2, y_ = y2;
    }
    void Circulo(double x, double y, double r) override {
        auto g = Nuevo(Grabado::Circulo);
        g.x1 = x, g.y1 = y, g.radio = r;
        llamadas.push_back(g);
        x_ = x, y_ = y;
    }
    void Arco(double x, double y, double r, double a0, double a1) override {
        auto g = Nuevo(Grabado::Arco);
        g.x1 = x, g.y1 = y, g.radio = r, g.inicio = a0, g.fin = a1;
        llamadas.push_back(g);
    }
    void Limpiar() override {
        llamadas.push_back(Nuevo(Grabado::Limpiar));
        // Only the current point is reset; colours, width, mode and fill stay as they were.
        x_ = y_ = 0;
    }
    void FijaFuente(const std::string& nombre, double, bool, bool, bool, bool) override { fuente = nombre; }
    void FijaFuenteTransparente(bool) override {}
    // Fixed metrics give tests exact numbers: "abc" is 24 wide, and any string is 16 high.
    double AnchoTexto(const std::string& t) const override { return 8.0 * static_cast<double>(t.size()); }
    double AltoTexto(const std::string&) const override { return 16; }
    void Escribe(const std::string& t, double grados) override {
        auto g = Nuevo(Grabado::Texto);
        // The anchor is the current point and the angle goes in inicio; the current point does not
        // move.
        g.x1 = x_, g.y1 = y_, g.inicio = grados, g.texto = t;
        llamadas.push_back(g);
    }
    std::int32_t ColorPixel(int, int) const override { return -1; }

    // Calls of one kind, in order.
    std::vector<Grabado> De(Grabado::Tipo tipo) const {
        std::vector<Grabado> r;
        for (const auto& g : llamadas)
            if (g.tipo == tipo) r.push_back(g);
        return r;
    }
    // Clears only the records; cambiosGrosor, colorRelleno, fuente and the canvas state are kept.
    void Borra() { llamadas.clear(); }

    std::vector<Grabado> llamadas;
    int cambiosGrosor = 0;
    std::int32_t colorRelleno = 0;
    std::string fuente;

private:
    Grabado Nuevo(Grabado::Tipo t) const {
        Grabado g;
        g.tipo = t;
        g.grosor = grosor_;
        g.color = frente_;
        g.modo = modo_;
        g.relleno = relleno_;
        return g;
    }
    int ancho_, alto_;
    std::int32_t fondo_ = 0xFFFFFF, frente_ = 0;
    int modo_ = mdCopiarPluma, estilo_ = 0, grosor_ = 1, relleno_ = erTransparente;
    double x_ = 0, y_ = 0;
};
