#pragma once
// A General floor drawn for the tests (its parcel, two subparcels, a text, a
// house-number symbol and a line the map table leaves out) and a target map
// document holding the classic or MUC codes it is copied into.
#include <string>
#include <vector>

#include "core/documento/ArchivoNuevo.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "tests/sketch/PlantaPrueba.h"

namespace parcela_prueba {

inline RegCodigo Codigo(const std::string& nombre, std::int16_t tipo, std::int16_t estilo = 0, std::int16_t valor = 25) {
    RegCodigo c;
    c.Nombre = nombre;
    c.Tipo = tipo;
    c.Estilo = estilo;
    c.Valor = valor;
    c.Banderas = 0x1000;
    c.Nivel = 1;
    c.Descripcion = "Código " + nombre;
    return c;
}

// A target map document in the parcel's test folder holding the codes.
struct Destino {
    Destino(ParcelaPasos& s, const std::string& nombre, const std::vector<RegCodigo>& codigos) {
        DatINI datos = DatosNuevoArchivo(s.carpeta + nombre, parcela_prueba::FamiliaPrueba, false, 11);
        datos.EscalaRefArchivo = 1000;
        dat.Inicio(datos, &s.gm, "");
        for (const RegCodigo& c : codigos) dat.AñadeCodigo(c);
    }
    // "code" or "code:label" of every element, in order.
    std::vector<std::string> Elementos() {
        std::vector<std::string> r;
        for (bool hay = dat.PrimerElto(); hay; hay = dat.SiguienteElto()) {
            const cldGElto& e = dat.LeeElto();
            r.push_back(e.Tipo() == 301 || e.Tipo() == 303 ? e.Codigo() + ":" + e.Rotulo() : e.Codigo());
        }
        return r;
    }
    clDat dat;
};

inline std::vector<RegCodigo> Clasicos() {
    return {Codigo("731", 303, 1130), Codigo("736", 303, 1130), Codigo("721", 303, 1140), Codigo("231", 201),
            Codigo("239", 201),       Codigo("221", 201),       Codigo("281", 201),       Codigo("820", 301),       Codigo("824", 301)};
}

inline std::vector<RegCodigo> MUC() {
    return {Codigo("CI", 303, 1531), Codigo("CV", 303, 1536), Codigo("CP", 303, 1540), Codigo("LI", 201),
            Codigo("LP", 201),       Codigo("281", 201),      Codigo("820", 301),      Codigo("824", 301)};
}

// A GN floor: its parcel, two subparcels (one with a short label), a text,
// a house-number symbol and a line of a code the table leaves out.
inline std::int32_t PlantaGN(ParcelaPasos& s) {
    const std::int32_t i = s.Planta("GN");
    clDat& d = *s.doc;
    Cuadrado(d, "LP", 1000, 1000, 20);
    Centroide(d, "CP", "CP", 1001, 1001);
    Cuadrado(d, "LI", 1005, 1005, 5);
    Centroide(d, "CI", "a", 1007, 1007);
    Cuadrado(d, "LI", 1012, 1005, 5);
    Centroide(d, "CI", "12", 1014, 1007);
    cldGElto t;
    t.Codigo("TX"), t.Tipo(301), t.X0 = 1002, t.Y0 = 1015, t.Alto(20), t.Ancho(16), t.Rotulo("PATIO");
    d.AñadeElto(t);
    cldGElto f;
    f.Codigo("FP"), f.Tipo(101), f.X0 = 1010, f.Y0 = 999, f.Ancho(10);
    d.AñadeElto(f);
    Linea(d, "LS", {{1001, 1001}, {1002, 1002}});
    s.Guarda();
    s.p.CalculaSpfPlanta(i, false, false, 2, true);
    return i;
}


}  // namespace parcela_prueba
