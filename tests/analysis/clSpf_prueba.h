#pragma once
// Helpers of the area engine tests: a view of the engine's tables, elements
// built from point lists, a listener that records the events, and seeded
// random networks.
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/clSpf.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/cldGElto.h"

struct PuntoM {
    double X, Y;
};
using LineaM = std::vector<PuntoM>;

// The engine with its tables in view and the polygon builder callable.
class VistaSpf : public clSpf {
public:
    using clSpf::CalcularSPF;
    using clSpf::CargarPoligono;
    using clSpf::CompararValores;
    using clSpf::MedirPoligono;
    using clSpf::Centroides;
    using clSpf::Errores;
    using clSpf::NCentroides;
    using clSpf::NPoligonos;
    using clSpf::NPoligonosTramos;
    using clSpf::NPuntos;
    using clSpf::NTramos;
    using clSpf::NTramosDePoligonos;
    using clSpf::NPuntosTrabajo;
    using clSpf::Poligonos;
    using clSpf::PoligonosTramos;
    using clSpf::Puntos;
    using clSpf::PuntosElemento;
    using clSpf::PuntosPoligonos;
    using clSpf::PuntosTrabajo;
    using clSpf::Tramos;
    using clSpf::TramosDePoligonos;
    using clSpf::XMaxRed;
    using clSpf::XMinRed;
    using clSpf::YMaxRed;
    using clSpf::YMinRed;
    using clSpf::Escala;
    using clSpf::Enganches;
    using clSpf::Conexiones;
    using clSpf::TramosTrabajo;
    using clSpf::Linderos;
    using clSpf::NLinderos;
    using clSpf::CalcularLinderos;
    using clSpf::AsignarSPFs;

    // The header rows the polygon builder reads, then the builder.
    void Construye(bool Completo = true) {
        Tramos[0].PrimerPunto = NTramos;
        Tramos[0].Id = 0;
        Tramos[0].NumPuntos = NPuntos;
        Puntos[0] = {NPuntos, 0};
        CalcularSPF(Completo);
    }
    std::int32_t NumErrores() const { return Errores[0].X; }
};

inline void AñadeLinea(clSpf& s, std::int32_t id, const LineaM& puntos, std::int16_t tipo = 201) {
    cldGElto e;
    e.Tipo(tipo);
    e.Id(id);
    for (const auto& p : puntos) e.AñadePunto(p.X, p.Y, 0);
    s.AnadirElemento(e);
}

inline void AñadeCentroide(clSpf& s, std::int32_t id, double x, double y, std::int16_t tipo = 303) {
    cldGElto e;
    e.Tipo(tipo);
    e.Id(id);
    e.X0 = x;
    e.Y0 = y;
    s.AnadirElemento(e);
}

// Records every event as one text line.
class OyenteGrabado : public OyenteCalculo {
public:
    std::vector<std::string> Eventos;
    std::vector<std::string> Mensajes;
    void BarInicio(const std::string& t, double a, double b) override {
        std::ostringstream o;
        o << "BarInicio " << t << " " << a << " " << b;
        Eventos.push_back(o.str());
    }
    void BarValor(double v) override {
        std::ostringstream o;
        o << "BarValor " << v;
        Eventos.push_back(o.str());
    }
    void BarFinal() override { Eventos.push_back("BarFinal"); }
    void Mensaje(const std::string& t) override {
        Mensajes.push_back(t);
        Eventos.push_back("Mensaje " + t);
    }
    std::vector<std::string> Inicios() const {
        std::vector<std::string> r;
        for (const auto& e : Eventos)
            if (e.rfind("BarInicio ", 0) == 0) r.push_back(e.substr(10, e.find(' ', 10) - 10));
        return r;
    }
};

// A square outline of side l with its lower left corner at (x, y), as one
// closed line.
inline LineaM Cuadrado(double x, double y, double l) {
    return {{x, y}, {x + l, y}, {x + l, y + l}, {x, y + l}, {x, y}};
}

// Seeded random networks on a small integer lattice: crowded nodes, dangles,
// repeated arcs (also reversed), islands and closed arcs.
inline std::vector<LineaM> RedAleatoria(std::uint32_t semilla) {
    std::mt19937 g(semilla);
    auto uni = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    const int lado = uni(2, 7);
    std::vector<LineaM> lineas;
    const int n = uni(1, 40);
    for (int i = 0; i < n; ++i) {
        const int tipo = uni(0, 9);
        if (tipo <= 4) {
            // A chain of lattice steps.
            LineaM l;
            int x = uni(0, lado), y = uni(0, lado);
            l.push_back({double(x), double(y)});
            const int pasos = uni(0, 4);
            for (int k = 0; k < pasos; ++k) {
                if (uni(0, 1)) x = std::clamp(x + uni(-1, 1), 0, lado);
                else y = std::clamp(y + uni(-1, 1), 0, lado);
                l.push_back({double(x), double(y)});
            }
            if (uni(0, 5) == 0) l.push_back(l.front());
            lineas.push_back(l);
        } else if (tipo <= 6 && !lineas.empty()) {
            // A copy of an earlier line, maybe reversed.
            LineaM l = lineas[uni(0, int(lineas.size()) - 1)];
            if (uni(0, 1)) std::reverse(l.begin(), l.end());
            lineas.push_back(l);
        } else if (tipo == 7) {
            const double x = uni(0, lado - 1) + 0.25, y = uni(0, lado - 1) + 0.25;
            lineas.push_back(Cuadrado(x, y, 0.5));
        } else if (tipo == 8) {
            // A crowded node: a star of short arcs.
            const int cx = uni(0, lado), cy = uni(0, lado), k = uni(3, 19);
            for (int q = 0; q < k; ++q)
                lineas.push_back({{double(cx), double(cy)}, {cx + uni(-2, 2) * 0.5, cy + uni(-2, 2) * 0.5}});
        } else {
            lineas.push_back({{double(uni(0, lado)), double(uni(0, lado))}});
        }
    }
    return lineas;
}
