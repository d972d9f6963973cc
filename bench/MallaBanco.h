#pragma once
// A grid of n x n parcels 20 m wide, each ring digitised on its own with
// eight vertices and +-2 cm uniform jitter (seed 9), with one centroid per
// parcel at its middle: boundary code "LINDE" (line, level 1) and centroid
// code "PARCELA" (level 1). The document is saved once filled.
#include <random>
#include <vector>

#include "analysis/CalculoTopologico.h"
#include "bench/DocumentoBanco.h"
#include "core/documento/cldGElto.h"

class MallaBanco : public DocumentoBanco {
public:
    MallaBanco(int n, const std::string& prefijo) : DocumentoBanco(prefijo) {
        RegCodigo r;
        r.Nombre = "LINDE";
        r.Tipo = 201;
        r.Banderas = 0x1000;
        r.Nivel = 1;
        dat.AñadeCodigo(r);
        r.Nombre = "PARCELA";
        r.Tipo = 303;
        r.Estilo = 1140;
        dat.AñadeCodigo(r);
        std::mt19937 azar(9);
        std::uniform_real_distribution<double> j(-0.02, 0.02);
        cldGElto e;
        for (int f = 0; f < n; ++f)
            for (int c = 0; c < n; ++c) {
                const double x = 400000 + 20.0 * c, y = 4500000 + 20.0 * f;
                const double px[] = {0, 10, 20, 20, 20, 10, 0, 0}, py[] = {0, 0, 0, 10, 20, 20, 20, 10};
                e.Borra();
                e.Codigo("LINDE");
                e.Tipo(201);
                std::vector<PuntoXY> anillo;
                for (int k = 0; k < 8; ++k) anillo.push_back({x + px[k] + j(azar), y + py[k] + j(azar)});
                anillo.push_back(anillo.front());
                for (const PuntoXY& p : anillo) e.AñadePunto(p.X, p.Y, 0);
                anillos.push_back(std::move(anillo));
                dat.AñadeElto(e);
                e.Borra();
                e.Codigo("PARCELA");
                e.Tipo(303);
                e.Centroide(1140);
                e.X0 = x + 10;
                e.Y0 = y + 10;
                e.Rotulo("P");
                dat.AñadeElto(e);
            }
        dat.GuardaSiModificado(true, false);
    }
    // The rings as digitised, for the comparisons.
    std::vector<std::vector<PuntoXY>> anillos;
};

// The topology options the grid is run with: every code, proximity 6 cm,
// minimum vector 7 cm, three decimals.
inline OpcionesTopologia OpcionesMalla() {
    OpcionesTopologia op;
    op.Seleccion = "Todos los códigos 2D y 3D";
    op.IncluirCurvas = false;
    op.Proximidad = 6;
    op.VectorMinimo = 7;
    op.Decimales = 3;
    return op;
}
