#pragma once
// Documents for the drawing and plot tests: an open document without a file
// whose codes are added with AñadeCodigo and whose elements are stored
// through the element conversion, and a screen pen whose world is the
// picture (world (x, y) is pixel column x, row alto - 1 - y).
#include <memory>
#include <string>
#include <vector>

#include "core/documento/clDat.h"
#include "core/plumas/clGraf.h"
#include "core/documento/cldGElto.h"
#include "tests/core/PruebasElementos.h"
#include "tests/support/Pruebas.h"

struct PruebasDibujo : PruebasElementos {
    static void Seleccion(clDat& d, bool v) { d.haySeleccion_ = v; }
    static void Marcas(clDat& d, bool v) { d.hayMarcas_ = v; }
    static std::vector<RegNombreLista>& Nombres(clDat& d) { return d.PuntosNombrados; }
    static void UsaNombres(clDat& d) { d.usaListaNombres_ = true; }
    static CabeceraGraf& Cab(clDat& d) { return d.Cabecera; }
    static std::int32_t& CodigoActualDe(clDat& d) { return d.CodigoActual; }
    static void CarpetaImagenes(clDat& d, const std::string& c) { d.carpetaImagenes_ = c; }
    static void EdicionCodigos(clDat& d, bool v) { d.edicionCodigos_ = v; }
};

namespace dibujo_prueba {

// A code of a type with its screen and printer colours and the fields the
// drawing reads (named by what they hold for the type).
inline RegCodigo Codigo(const std::string& nombre, std::int16_t tipo, std::int32_t color,
                        std::int16_t banderas = 0x3000) {
    RegCodigo c = PruebasElementos::Codigo(nombre, tipo, 0, banderas);
    c.ColorP = color;
    c.ColorI = color;
    return c;
}

struct Documento {
    clDat doc;
    explicit Documento(double escala = 10000) { PruebasElementos::AbreVacio(doc, escala); }

    void Añade(const RegCodigo& c) { doc.AñadeCodigo(c); }

    std::int32_t Guarda(cldGElto& e) { return PruebasElementos::Almacena(doc, e); }

    std::int32_t Simbolo(const std::string& codigo, double x, double y, std::int32_t ancho, float angulo = 0) {
        cldGElto e;
        e.Tipo(101);
        e.Codigo(codigo);
        e.X0 = x;
        e.Y0 = y;
        e.Ancho(ancho);
        e.Angulo = angulo;
        return Guarda(e);
    }
    std::int32_t Linea(const std::string& codigo, const std::vector<PuntoXY>& puntos, std::int16_t tipo = 201) {
        cldGElto e;
        e.Tipo(tipo);
        e.Codigo(codigo);
        for (const auto& p : puntos) e.AñadePunto(p.X, p.Y, 0);
        return Guarda(e);
    }
    std::int32_t Texto(const std::string& codigo, const std::string& rotulo, double x, double y, std::int32_t alto,
                       float angulo = 0, std::int16_t tipo = 301) {
        cldGElto e;
        e.Tipo(tipo);
        e.Codigo(codigo);
        e.Rotulo(rotulo);
        e.X0 = x;
        e.Y0 = y;
        e.Alto(alto);
        e.Ancho(alto * 7 / 10);
        e.Angulo = angulo;
        return Guarda(e);
    }
    std::int32_t Cota(const std::string& codigo, double x, double y, double z, std::int32_t alto) {
        cldGElto e;
        e.Tipo(302);
        e.Codigo(codigo);
        e.X0 = x;
        e.Y0 = y;
        e.Z0 = z;
        e.Alto(alto);
        e.Ancho(alto);
        return Guarda(e);
    }
    std::int32_t Recinto(const std::string& codigo, const std::vector<PuntoXY>& puntos) {
        return Linea(codigo, puntos, 401);
    }
};

// A screen pen on a canvas; the pen is made after the test system points the
// program folder at the build's, where the stroke font lies.
template <class L>
struct Pantalla {
    SistemaDePrueba sistema;
    L lienzo;
    std::unique_ptr<clGraf> pluma;
    Pantalla(int ancho, int alto, std::int32_t fondo = 0xFFFFFF) : lienzo(ancho, alto) {
        sistema->carpetaPrograma = QUIMBREL_BIN;
        lienzo.FijaColorFondo(fondo);
        lienzo.Limpiar();
        pluma = std::make_unique<clGraf>();
        const double w = ancho - 1, h = alto - 1;
        pluma->ReInicio(&lienzo, {0, w, w, 0}, {h, h, 0, 0});
    }
};

}  // namespace dibujo_prueba
