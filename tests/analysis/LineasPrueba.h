#pragma once
// Helpers of the line engines' tests: input lines, a listener that records
// everything, one text per handed-out line, and a clock that moves.
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/LineaTp.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/cldGElto.h"
#include "tests/support/Pruebas.h"

namespace lineas_prueba {

inline LineaTp Linea(std::int16_t tipo, const std::string& codigo, std::vector<PuntoXYZ> puntos,
                     std::vector<CoincidenciaLinea> coincidencias = {}, std::int32_t elin = 0, std::int32_t id = 0) {
    LineaTp l;
    l.Tipo = tipo;
    l.Codigo = codigo;
    l.Puntos = std::move(puntos);
    l.Coincidencias = std::move(coincidencias);
    l.Elin = elin;
    l.Id = id;
    return l;
}

// "code type elin [entity code]... (x,y,z)..." of a handed-out line.
inline std::string Describe(const cldGElto& c) {
    cldGElto& e = const_cast<cldGElto&>(c);
    std::string t = e.Codigo() + " " + std::to_string(e.Tipo()) + " " + std::to_string(e.Elin());
    std::int32_t el;
    std::string cod;
    if (e.PrimeraCoincidencia())
        while (e.LeeCoincidencia(el, cod)) t += " [" + std::to_string(el) + " " + cod + "]";
    double x, y, z;
    if (e.PrimerPunto())
        while (e.LeePunto(x, y, z))
            t += " (" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + ")";
    return t;
}

struct Grabador : OyenteCalculo {
    std::vector<std::string> mensajes;
    std::vector<std::string> elementos;
    std::vector<std::string> barras;  // "inicio texto max", "final"
    void BarInicio(const std::string& t, double, double maximo) override {
        barras.push_back("inicio " + t + " " + std::to_string(static_cast<long>(maximo)));
    }
    void BarFinal() override { barras.push_back("final"); }
    void Mensaje(const std::string& t) override { mensajes.push_back(t); }
    void NuevoElemento(const cldGElto& e) override { elementos.push_back(Describe(e)); }
};

// A clock that gives the listed times one after the other (the last one
// again when they run out).
class SistemaReloj : public SistemaPrueba {
public:
    mutable std::vector<double> horas{12 * 3600.0};
    mutable std::size_t siguiente = 0;
    double HoraDelDia() const override {
        const double h = horas[std::min(siguiente, horas.size() - 1)];
        ++siguiente;
        return h;
    }
};

class RelojInstalado {
public:
    RelojInstalado() : anterior_(&sistema()) { InstalaSistema(&reloj); }
    ~RelojInstalado() { InstalaSistema(anterior_); }
    SistemaReloj reloj;

private:
    Sistema* anterior_;
};

}  // namespace lineas_prueba
