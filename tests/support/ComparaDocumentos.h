#pragma once
// A comparison of two documents by what an exchange format can carry: the
// elements as a multiset, each described by its code and type, its points
// and position to the centimetre, its angle to the whole degree, its texts
// as stored, its sizes, its cadastral fields and its coincidences as a set.
// Ids, the order of elements and what no format keeps (display, levels) are
// left out. Used by the round trips through the exchange formats.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "tests/support/CatalogoElementos.h"

namespace compara_documentos {

inline long long Cm(double v) { return std::llround(v * 100); }

// An angle in radians as whole degrees 0..359.
inline long long Grados(double a) {
    const long long g = std::llround(a * 180.0 / 3.14159265358979323846) % 360;
    return g < 0 ? g + 360 : g;
}

// One element on one line, with only what the comparison keeps.
inline std::string Semantica(const cldGElto& c) {
    using elementos_prueba::Lee;
    cldGElto& e = const_cast<cldGElto&>(c);
    std::ostringstream o;
    const std::int16_t tipo = e.Tipo();
    o << Lee([&] { return e.Codigo(); }) << " " << tipo << " sc=" << e.SuperCodigo;
    if (tipo / 100 == 2 || tipo == 401) {
        // A contour's height is its Z0 or, when that is 0, the height of
        // its points: the formats keep one or the other.
        o << " p=";
        double x, y, z, cota = e.Z0;
        for (bool hay = e.PrimerPunto(); hay && e.LeePunto(x, y, z);) {
            if (tipo == 202 && cota == 0) cota = z;
            o << Cm(x) << "," << Cm(y);
            if (tipo != 202) o << "," << Cm(z);
            o << ";";
        }
        if (tipo == 202) o << " cota=" << Cm(cota);
        if (tipo == 203) o << " elin=" << e.HayElin() << "/" << e.Elin();
        std::set<std::string> coincidencias;
        std::int32_t elin;
        std::string cod;
        for (bool hay = e.PrimeraCoincidencia(); hay && e.LeeCoincidencia(elin, cod);)
            coincidencias.insert(cod + "/" + std::to_string(elin));
        o << " coin={";
        for (const std::string& k : coincidencias) o << k << ";";
        o << "}";
    } else {
        o << " xy=" << Cm(e.X0) << "," << Cm(e.Y0) << " z=" << Cm(e.Z0) << " alto=" << e.Alto()
          << " ancho=" << e.Ancho() << " ang=" << Grados(e.Angulo);
    }
    if (tipo == 301 || tipo == 303) o << " rot=" << Lee([&] { return e.Rotulo(); });
    if (!e.AtrTextual.empty() || !e.TipolAtr.empty()) o << " atr=" << e.TipolAtr << "/" << e.AtrTextual;
    if (tipo == 303 || tipo == 102) {
        o << " clase=" << e.Centroide();
        if (tipo == 303) {
            o << " estilo=" << Lee([&] { return e.Estilo(); }) << " ref=" << e.RefCat() << " parcela=" << e.Parcela()
              << " manzana=" << e.Manzana() << " plano=" << e.Plano() << " cuadricula=" << e.Cuadricula()
              << " ini=" << e.CaractIni() << " poligono=" << e.Poligono() << " zona=" << e.ZonaCon()
              << " entidad=" << e.EntMenor() << " via=" << e.Via() << " policia=" << e.Policia()
              << " dup=" << e.Duplicado() << " paraje=" << e.Paraje() << " abstracta=" << e.Abstracta;
        }
    }
    return o.str();
}

// The descriptions of every element of a document, sorted.
inline std::vector<std::string> Elementos(clDat& d) {
    std::vector<std::string> v;
    for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto()) v.push_back(Semantica(d.LeeElto()));
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace compara_documentos

// The differences between two documents, one element a line: "- " for one
// only in `a` (or more often there), "+ " for one only in `b`. Empty when
// they hold the same elements.
inline std::string ComparaDocumentos(clDat& a, clDat& b) {
    const std::vector<std::string> ea = compara_documentos::Elementos(a), eb = compara_documentos::Elementos(b);
    std::vector<std::string> solo_a, solo_b;
    std::set_difference(ea.begin(), ea.end(), eb.begin(), eb.end(), std::back_inserter(solo_a));
    std::set_difference(eb.begin(), eb.end(), ea.begin(), ea.end(), std::back_inserter(solo_b));
    std::string t;
    for (const std::string& s : solo_a) t += "- " + s + "\n";
    for (const std::string& s : solo_b) t += "+ " + s + "\n";
    return t;
}
