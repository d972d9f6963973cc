// The floors of an imported parcel: the floor codes taken from the floor
// names of its expediente, and the reading of its floor plans, the General
// floor first and then every significant floor.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "sketch/defCroquis.h"
#include "sketch/fxcc/ImportacionFXCC.h"
#include "sketch/fxcc/LectorPlantaDXF.h"

using defGeneral::FormatoNumeroFijo;
using defGeneral::QuitaBlancos;

namespace {

// The number a word begins with (an optional sign, figures, a decimal part),
// rounded to a whole number; 0 when it begins with none.
long NumeroPalabra(const std::string& palabra) {
    std::size_t i = 0;
    while (i < palabra.size() && palabra[i] == ' ') ++i;
    double signo = 1;
    if (i < palabra.size() && (palabra[i] == '-' || palabra[i] == '+')) signo = palabra[i++] == '-' ? -1 : 1;
    double v = 0;
    bool hay = false;
    for (; i < palabra.size() && palabra[i] >= '0' && palabra[i] <= '9'; ++i) v = v * 10 + (palabra[i] - '0'), hay = true;
    if (i < palabra.size() && palabra[i] == '.') {
        double f = 0.1;
        for (++i; i < palabra.size() && palabra[i] >= '0' && palabra[i] <= '9'; ++i, f /= 10) v += (palabra[i] - '0') * f;
    }
    if (!hay || v > 1e9) return 0;
    return static_cast<long>(std::nearbyint(signo * v));
}

std::string DosCifras(long n) { return FormatoNumeroFijo(static_cast<double>(n), 2, 0); }

}  // namespace

bool ImportacionFXCC::CodigoPlantaLibre(std::size_t indice, const std::string& codigo) const {
    if (indice >= Parcelas.size()) return true;
    const ParcelaFXCC& p = Parcelas[indice];
    const std::string buscado = QuitaBlancos(codigo);
    for (std::int32_t k = 0; k < p.NumPlantas; ++k) {
        const std::int64_t i = static_cast<std::int64_t>(p.PrimeraPlanta) + k;
        if (i < 0 || i >= static_cast<std::int64_t>(Plantas.size())) continue;
        if (QuitaBlancos(Plantas[static_cast<std::size_t>(i)].Codigo) == buscado) return false;
    }
    return true;
}

void ImportacionFXCC::AsignaCodigosPlanta(std::size_t indice) {
    if (indice >= Parcelas.size()) return;
    const ParcelaFXCC& p = Parcelas[indice];
    for (std::int32_t k = 0; k < p.NumPlantas; ++k) {
        const std::int64_t i = static_cast<std::int64_t>(p.PrimeraPlanta) + k;
        if (i < 0 || i >= static_cast<std::int64_t>(Plantas.size())) continue;
        PlantaFXCC& planta = Plantas[static_cast<std::size_t>(i)];
        if (!QuitaBlancos(planta.Codigo).empty()) continue;
        planta.Codigo = CodigoDeNombre(indice, planta.Nombre);
    }
}

std::string ImportacionFXCC::CodigoDeNombre(std::size_t indice, const std::string& nombrePlanta) const {
    const std::string N = defGeneral::Mayusculas(QuitaBlancos(nombrePlanta));
    const auto libre = [&](const std::string& c) { return CodigoPlantaLibre(indice, c); };
    const auto tiene = [&](const char* s) { return N.find(s) != std::string::npos; };
    // The first free code of a series.
    const auto primero = [&](const std::function<std::string(long)>& codigo, long desde, long hasta) {
        for (long n = desde; n <= hasta; ++n)
            if (libre(codigo(n))) return codigo(n);
        return std::string();
    };
    const auto menos = [](long n) { return "-" + std::to_string(n); };
    const auto mas = [](long n) { return "+" + std::to_string(n); };
    // The first word whose number n is in 1..9 with a free code; else the series.
    const auto porPalabras = [&](const std::vector<std::string>& palabras, const std::function<long(const std::string&)>& numero,
                                 const std::function<std::string(long)>& codigo) {
        for (const std::string& w : palabras) {
            const long n = numero(w);
            if (n >= 1 && n <= 9 && libre(codigo(n))) return codigo(n);
        }
        return primero(codigo, 1, 9);
    };

    if (defCroquis::EsCodigoPlanta(N) && libre(N)) return N;
    std::string c;
    if (tiene("BAJ"))
        c = tiene("INTER") ? "BI" : tiene("EXTER") ? "BE" : "00";
    else if (tiene("SEMISOT"))
        c = "SM";
    else if (tiene("ENTREPLAN"))
        c = "EN";
    else if (tiene("ALTILLO"))
        c = "AL";
    else if (tiene("PRINCIP"))
        c = "PR";
    if (!c.empty() && libre(c)) return c;
    std::vector<std::string> palabras;
    palabras.resize(static_cast<std::size_t>(std::max<std::int32_t>(0, defGeneral::DivideLista(N, palabras))));
    if (!palabras.empty()) {
        if (tiene("SOTAN")) {
            c = porPalabras(palabras, [](const std::string& w) { return std::labs(NumeroPalabra(w)); }, menos);
            if (!c.empty()) return c;
        }
        if (tiene("AT") && std::find(palabras.begin(), palabras.end(), "AT") != palabras.end()) {
            c = primero(mas, 1, 9);
            if (!c.empty()) return c;
        }
        if (tiene("ATIC")) {
            const auto numero = [](const std::string& w) {
                return w.size() >= 2 && w[0] == 'A' ? NumeroPalabra(w.substr(1)) : NumeroPalabra(w);
            };
            c = porPalabras(palabras, numero, mas);
            if (!c.empty()) return c;
        }
        if (tiene("PISO")) {
            for (const std::string& w : palabras) {
                const long n = NumeroPalabra(w);
                const std::string d = w == "00" ? "00" : n >= 1 && n <= 99 ? DosCifras(n) : "";
                if (!d.empty() && libre(d)) return d;
            }
            c = primero(DosCifras, 1, 99);
            if (!c.empty()) return c;
        }
        if (tiene("SUBPARC")) {
            for (const std::string& w : palabras)
                if (w.size() == 1 && w[0] >= 'A' && w[0] <= 'Z' && libre(DosCifras(w[0] - 'A' + 1)))
                    return DosCifras(w[0] - 'A' + 1);
            c = primero(DosCifras, 1, 99);
            if (!c.empty()) return c;
        }
        for (const std::string& w : palabras) {
            if (defCroquis::EsCodigoPlanta(w) && libre(w)) return w;
            const long n = w.size() > 1 && w[0] == 'A' ? NumeroPalabra(w.substr(1)) : 0;
            if (n >= 1 && n <= 9) {
                c = libre(mas(n)) ? mas(n) : primero(mas, 2, 9);
                if (!c.empty()) return c;
            }
        }
    }
    return primero(DosCifras, 1, 99);
}

void ImportacionFXCC::LeePlantasDXF(std::size_t indice) {
    if (indice >= Parcelas.size()) return;
    ParcelaFXCC& p = Parcelas[indice];
    const std::string& R = p.RefCatastral;
    const auto ruta = [&](const std::string& nombre) {
        return defCroquis::ResuelveRutaSinMayusculas(p.Carpeta + "/" + nombre + ".DXF");
    };
    LectorPlantaDXF lector(*this);
    lector.ArchivoDXF = ruta(R);
    if (!defGeneral::ExisteArchivo(lector.ArchivoDXF)) {
        if (Normas == NormasRustica)
            lector.ArchivoDXF = ruta(SubcadenaCaracteres(R, LongitudCaracteres(R) >= 8 ? LongitudCaracteres(R) - 8 : 0));
        else if (!UnNivel)
            lector.ArchivoDXF = ruta(SubcadenaCaracteres(R, 0, 7));
    }
    if (!defGeneral::ExisteArchivo(lector.ArchivoDXF)) {
        Informa("ERR: No se encontró " + lector.ArchivoDXF);
        p.Carpeta.clear();
        return;
    }
    TipoPlantaDXF = "PG";
    lector.NumPlantaDXF = 0;
    Informa("** PG GENERAL (GN)");
    std::int16_t nivel = 0;
    lector.LeeArchivoDXF("GN", defCroquis::AnalizaCodigoPlanta("GN", nivel), 1);
    p.PlantaGeneral = lector.NumPuntosDXF >= 1;
    bool conPuntos = false;
    for (std::int32_t k = 0; k < p.NumPlantas; ++k) {
        const std::int64_t i = static_cast<std::int64_t>(p.PrimeraPlanta) + k;
        if (i < 0 || i >= static_cast<std::int64_t>(Plantas.size())) continue;
        PlantaFXCC& planta = Plantas[static_cast<std::size_t>(i)];
        TipoPlantaDXF = "PS";
        lector.NumPlantaDXF = planta.Numero;
        Informa("** PS" + std::to_string(planta.Numero) + " (x" + std::to_string(planta.Simboliza) + ") " + planta.Nombre +
                " (" + planta.Codigo + ")");
        lector.LeeArchivoDXF(planta.Codigo, planta.Nombre, planta.Simboliza);
        if (lector.NumPuntosDXF > 0) conPuntos = true;
    }
    if (!conPuntos && !p.PlantaGeneral) {
        Informa("ERR: No se encontró ninguna planta con puntos");
        p.Carpeta.clear();
    }
}
