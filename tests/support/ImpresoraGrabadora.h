#pragma once
// Printer double for engine tests: a page of a chosen size and dot, and a
// record of everything drawn, in printer millimetres.
#include <set>
#include <string>
#include <vector>

#include "platform/FuentesImpresora.h"
#include "platform/Impresora.h"

struct OpImpresora {
    enum Tipo { Linea, Caja, Circulo, Arco, Imagen, Texto, Poligono } tipo;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends, box corners; centre and radius in x1, y1, x2
    std::int32_t color = 0;
    int grosor = 1;
    int relleno = 1;
    std::int32_t colorRelleno = 0;
    std::string texto;
    FuenteImpresora fuente;
    double angulo = 0;
    double fx = 0, fy = 0, fw = 0, fh = 0;  // picture part
    std::int32_t operacion = 0;
    std::vector<PuntoPapel> anillo;  // polygon ring; its box in x1 .. y2
    std::vector<PuntoPapel> recorte;  // the polygon's clip, when it has one
};

class ImpresoraGrabadora : public Impresora {
public:
    double ancho = 200, alto = 287, punto = 25.4 / 600;
    bool preparada = true;
    std::string nombre = "Grabadora";
    // Width of one character in millimetres per point of font size.
    double anchoPorPunto = 0.2;

    std::vector<OpImpresora> ops;
    int documentosEnviados = 0, paginasNuevas = 0, anulados = 0;
    bool enCurso = false;

    std::string Nombre() const override { return nombre; }
    bool Preparada() const override { return preparada; }
    bool DocumentoEnCurso() const override { return enCurso; }
    // The texts drawn since the last call, each followed by "|"; they are
    // forgotten with every other drawing.
    std::string TomaTextos() {
        std::string t;
        for (const OpImpresora& o : ops)
            if (o.tipo == OpImpresora::Texto) t += o.texto + "|";
        ops.clear();
        return t;
    }
    // When set, a document is never sent: FinDocumento fails.
    bool envioFalla = false;
    // When set, each document sent is written, as a printer to PDF writes
    // it, to that file ("plano.pdf", then "plano-2.pdf", ...).
    std::string archivo;
    std::vector<std::string> escritos;
    const std::vector<std::string>& Escritos() const override { return escritos; }
    bool FinDocumento() override {
        if (enCurso && !envioFalla) {
            ++documentosEnviados;
            if (!archivo.empty()) {
                const std::size_t punto = archivo.rfind('.');
                escritos.push_back(escritos.empty() ? archivo
                                                    : archivo.substr(0, punto) + "-" +
                                                          std::to_string(escritos.size() + 1) + archivo.substr(punto));
                AvisaArchivoEscrito(escritos.back());
            }
        }
        enCurso = false;
        return !envioFalla;
    }
    void NuevaPagina() override { ++paginasNuevas; }
    void AnulaDocumento() override {
        ++anulados;
        enCurso = false;
    }
    // The set-up dialog: counted, and answered with `configuracionAceptada`.
    int configuraciones = 0;
    bool configuracionAceptada = false;
    bool Configura(const std::string&) override {
        ++configuraciones;
        return configuracionAceptada;
    }
    void FijaOrientacion(int o) override { orientacion = o == 2 ? 2 : 1; }
    int Orientacion() const override { return orientacion; }
    double AnchoArea() const override { return orientacion == 2 ? alto : ancho; }
    double AltoArea() const override { return orientacion == 2 ? ancho : alto; }
    double TamañoPunto() const override { return punto; }
    void FijaColor(std::int32_t c) override { color = c; }
    void FijaGrosor(int p) override {
        grosor = p;
        ++cambiosGrosor;
    }
    int Grosor() const override { return grosor; }
    void FijaRelleno(int e, std::int32_t c) override {
        relleno = e;
        colorRelleno = c;
    }
    void Mueve(double x, double y) override {
        cx = x;
        cy = y;
    }
    void Linea(double x, double y) override {
        Anota(OpImpresora::Linea, cx, cy, x, y);
        cx = x;
        cy = y;
    }
    double XActual() const override { return cx; }
    double YActual() const override { return cy; }
    void Caja(double x1, double y1, double x2, double y2) override { Anota(OpImpresora::Caja, x1, y1, x2, y2); }
    void Circulo(double x, double y, double r) override { Anota(OpImpresora::Circulo, x, y, r, 0); }
    void Arco(double x, double y, double r, double, double) override { Anota(OpImpresora::Arco, x, y, r, 0); }
    // Polygons in one piece: declined unless `poligonos` is set.
    bool poligonos = false;
    bool Poligono(std::span<const PuntoPapel> a, double x1, double y1, double x2, double y2,
                  std::span<const PuntoPapel> r) override {
        if (!poligonos) return false;
        OpImpresora& o = Anota(OpImpresora::Poligono, x1, y1, x2, y2);
        o.anillo.assign(a.begin(), a.end());
        o.recorte.assign(r.begin(), r.end());
        return true;
    }
    void PintaImagen(const ::Imagen&, double x, double y, double w, double h, double fx, double fy, double fw,
                     double fh, std::int32_t operacion) override {
        OpImpresora& o = Anota(OpImpresora::Imagen, x, y, w, h);
        o.fx = fx, o.fy = fy, o.fw = fw, o.fh = fh, o.operacion = operacion;
    }
    void FijaFuente(const FuenteImpresora& f) override { fuente = f; }
    const FuenteImpresora& Fuente() const override { return fuente; }
    double AnchoTexto(const std::string& t) const override {
        std::size_t n = 0;
        for (unsigned char c : t) n += (c & 0xC0) != 0x80;
        return static_cast<double>(n) * anchoPorPunto * fuente.puntos;
    }
    double AltoTexto() const override { return fuente.puntos * 25.4 / 72 * 1.15; }
    void Escribe(const std::string& t, double x, double y, double a) override {
        OpImpresora& o = Anota(OpImpresora::Texto, x, y, 0, 0);
        o.texto = t;
        o.angulo = a;
    }

    std::vector<OpImpresora> De(OpImpresora::Tipo t) const {
        std::vector<OpImpresora> r;
        for (const auto& o : ops)
            if (o.tipo == t) r.push_back(o);
        return r;
    }

    int orientacion = 1;
    std::int32_t color = 0;
    int grosor = 1;
    int cambiosGrosor = 0;
    int relleno = erTransparente;
    std::int32_t colorRelleno = 0;
    double cx = 0, cy = 0;
    FuenteImpresora fuente;

private:
    OpImpresora& Anota(OpImpresora::Tipo t, double x1, double y1, double x2, double y2) {
        enCurso = true;
        OpImpresora o;
        o.tipo = t;
        o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
        o.color = color, o.grosor = grosor, o.relleno = relleno, o.colorRelleno = colorRelleno;
        o.fuente = fuente;
        ops.push_back(o);
        return ops.back();
    }
};

// The printer's font families for the shared font list, installed for a
// test's lifetime (the list is rebuilt at every document start).
class FuentesDePrueba : public FuentesImpresora {
public:
    explicit FuentesDePrueba(std::vector<std::string> familias = {"Arial", "Times New Roman", "Courier New"})
        : familias_(std::move(familias)) {
        InstalaFuentesImpresora(this);
    }
    ~FuentesDePrueba() override { InstalaFuentesImpresora(nullptr); }
    std::vector<std::string> Familias() const override { return familias_; }

private:
    std::vector<std::string> familias_;
};
