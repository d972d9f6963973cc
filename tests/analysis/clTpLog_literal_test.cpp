#include <gtest/gtest.h>

#include <random>

#include "analysis/clTpLog.h"
#include "tests/analysis/LineasPrueba.h"
#include "tests/analysis/TpLogLiteral.h"

using namespace lineas_prueba;

namespace {

// A seeded network of short lines on a 6 m grid: overlaps, lines doubling
// back, near-parallel pieces, ends moved by about the proximity, repeated
// and reversed lines, three codes and the three line types.
std::vector<LineaTp> Red(std::uint32_t semilla, int maximo) {
    std::mt19937 azar(semilla);
    auto entero = [&](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
    const double desvios[] = {0, 0, 0, 0, 0.011, -0.011, 0.0109, 0.0112, 0.005, 0.02, 0.5};
    std::vector<LineaTp> v;
    const int n = 1 + entero(maximo);
    for (int i = 0; i < n; ++i) {
        std::vector<PuntoXYZ> p;
        const int np = 2 + entero(3);
        for (int k = 0; k < np; ++k)
            p.push_back({entero(6) + desvios[entero(11)], entero(6) + desvios[entero(11)], static_cast<double>(entero(4) * 5)});
        if (!v.empty() && entero(5) == 0) {
            p = v[entero(static_cast<int>(v.size()))].Puntos;
            if (entero(2)) std::reverse(p.begin(), p.end());
        }
        const int clase = entero(6);
        const std::int16_t tipo = clase == 0 ? 202 : (clase == 1 ? 203 : 201);
        std::vector<CoincidenciaLinea> coin;
        if (tipo != 202 && entero(4) == 0) coin.push_back({entero(2), "X"});
        LineaTp l = Linea(tipo, std::string(1, static_cast<char>('A' + entero(3))), p, coin, 0, i + 1);
        l.Z0 = entero(3) * 10;
        v.push_back(l);
    }
    return v;
}

std::string Texto(const SegmentoTp& s) {
    return std::to_string(s.Indicadores) + " " + std::to_string(s.Codigo) + " " + std::to_string(s.Propietario) + " " +
           std::to_string(s.Z1) + " " + std::to_string(s.Z2) + " " + std::to_string(s.X1) + " " + std::to_string(s.Y1) +
           " " + std::to_string(s.X2) + " " + std::to_string(s.Y2);
}

}  // namespace

// The indexed crossing and linking steps give the table, the report and the
// arcs that the loops over every pair give, on a thousand seeded networks.
// Each run also has to finish: nothing in the data may keep the pair loop
// going.
TEST(clTpLog, IgualQueLosBuclesLiterales) {
    for (std::uint32_t semilla = 1; semilla <= 1000; ++semilla) {
        const auto lineas = Red(semilla, 12);
        const double proximidad = semilla % 3 == 0 ? 6 : 1.1;
        Grabador o;
        clTpLog motor(&o);
        clTpLog copia;
        for (clTpLog* t : {&motor, &copia}) {
            t->Inicializar(proximidad, proximidad + 1.1, 3, 0, "", "");
            for (const auto& l : lineas) t->AnadirLinea(l);
        }
        TpLogLiteral literal(copia);
        const bool ok = motor.Calcular();
        const bool okLiteral = literal.Calcular();
        ASSERT_EQ(ok, okLiteral) << "semilla " << semilla;
        // The report from the segments left by the crossing step to the arcs.
        auto desde = std::find_if(o.mensajes.begin(), o.mensajes.end(),
                                  [](auto& m) { return m.rfind("Número de segmentos después", 0) == 0; });
        ASSERT_NE(desde, o.mensajes.end());
        std::vector<std::string> informe(desde, o.mensajes.end());
        while (!informe.empty() && informe.back().rfind("Número de tramos después de enlaces", 0) != 0) informe.pop_back();
        ASSERT_EQ(informe, literal.informe) << "semilla " << semilla;
        ASSERT_EQ(o.elementos, literal.arcos) << "semilla " << semilla;
        std::vector<std::string> tabla, tablaLiteral;
        const auto& t = motor.Segmentos();
        for (auto n = t.Primero(); n != TablaSegmentosTp::Ninguno; n = t.Siguiente(n)) tabla.push_back(Texto(t[n]));
        for (const auto& s : literal.seg) tablaLiteral.push_back(Texto(s));
        ASSERT_EQ(tabla, tablaLiteral) << "semilla " << semilla;
    }
}

// Thousands of small random networks, each of which must finish without the
// safeguard of the pair loop stepping in.
TEST(clTpLog, RedesPequeñasTerminan) {
    for (std::uint32_t semilla = 5000; semilla < 10000; ++semilla) {
        Grabador o;
        clTpLog t(&o);
        t.Inicializar(semilla % 4 == 0 ? 8 : 1.1, 0, 3, 0, "", "");
        for (const auto& l : Red(semilla, 8)) t.AnadirLinea(l);
        t.Calcular();
        for (const auto& m : o.mensajes) ASSERT_EQ(m.rfind("ERR: Cálculos detenidos", 0), std::string::npos) << semilla;
    }
}
