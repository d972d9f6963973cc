#pragma once
// A graphic file of the program's own kind written for a test and closed:
// its reference scale and its lines, each line's code made as it comes.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "tests/mainwin/ventanas/EntornoPrincipal.h"

struct LineaArchivo {
    std::string codigo;
    std::int16_t tipo = 201;
    std::vector<std::array<double, 2>> puntos;
};

inline std::string ArchivoConLineas(const std::string& ruta, double escala, const std::vector<LineaArchivo>& lineas) {
    CopiaArchivoPropio(ruta);
    DatINI d;
    std::int16_t estado = 0;
    {
        clDat cabecera;
        cabecera.LeeCabeceraArchivo(ruta, "Selvatro", d, estado);
    }
    EXPECT_EQ(estado, 2) << ruta;
    d.Firma = "Selvatro";
    d.ModoAjuste = 0;  // a plain drawing: its scale is its own
    clMath geometria;
    clDat doc;
    doc.Inicio(d, &geometria, "");
    doc.FijaEscalaRef(escala);
    std::set<std::string> codigos;
    for (const LineaArchivo& l : lineas) {
        if (codigos.insert(l.codigo).second) doc.AñadeCodigo(CodigoPrueba(l.codigo, l.tipo, 0, EnPantalla | Sel2));
        cldGElto e;
        e.Codigo(l.codigo);
        e.Tipo(l.tipo);
        for (const auto& p : l.puntos) e.AñadePunto(p[0], p[1], 0);
        doc.AñadeElto(e);
    }
    doc.MarcaModificado();
    doc.GuardaSiModificado(false, false);
    return ruta;
}

// A started window with the program's own file open holding one line of
// the code "281".
inline std::unique_ptr<frmVondMain> ArrancaConLinea(EntornoPrincipal& e, std::array<double, 2> desde,
                                                    std::array<double, 2> hasta) {
    auto w = ArrancaConArchivoPropio(e);
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("281", 201, 0, EnPantalla | Sel2));
    cldGElto l;
    l.Codigo("281");
    l.Tipo(201);
    l.AñadePunto(desde[0], desde[1], 0);
    l.AñadePunto(hasta[0], hasta[1], 0);
    w->Sesion().Dat->AñadeElto(l);
    return w;
}

// The lines of a code in a document, as "x,y x,y" per line.
inline std::vector<std::string> LineasDeCodigo(clDat& doc, const std::string& codigo) {
    std::vector<std::string> r;
    for (bool hay = doc.PrimerElto(); hay; hay = doc.SiguienteElto()) {
        cldGElto& e = doc.LeeElto();
        if (e.Codigo() != codigo) continue;
        std::string t;
        double x, y, z;
        for (e.PrimerPunto(); e.LeePunto(x, y, z);) {
            char b[64];
            std::snprintf(b, sizeof b, "%s%.3f,%.3f", t.empty() ? "" : " ", x, y);
            t += b;
        }
        r.push_back(t);
    }
    return r;
}

// A file's bytes.
inline std::string BytesDe(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
