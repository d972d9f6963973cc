#include "sketch/fxcc/TablaMunicipios.h"

#include <algorithm>
#include <sstream>

#include "core/base/Binario.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"

std::vector<std::uint8_t> BytesTabMuni(const std::vector<RegTabMuni>& registros) {
    EscritorBinario e;
    for (const RegTabMuni& r : registros) {
        e.I16(r.Municipio);
        e.I16(r.Delegacion);
        e.I16(r.Gerencia);
        for (const std::string* t : {&r.NombreMunicipio, &r.NombreDelegacion, &r.NombreGerencia}) {
            const std::string campo = EscribeCampoFijo(*t, 30);
            e.Bytes(campo);
        }
    }
    return e.Datos();
}

std::vector<RegTabMuni> LeeBytesTabMuni(const std::uint8_t* datos, std::size_t n) {
    n = std::min(n, MaxRegTabMuni * TamRegTabMuni);
    std::vector<RegTabMuni> r;
    for (std::size_t p = 0; p < n; p += TamRegTabMuni) {
        std::uint8_t b[TamRegTabMuni] = {};
        std::copy(datos + p, datos + std::min(n, p + TamRegTabMuni), b);
        LectorBinario l(b, TamRegTabMuni);
        RegTabMuni m;
        m.Municipio = l.I16();
        m.Delegacion = l.I16();
        m.Gerencia = l.I16();
        m.NombreMunicipio = LeeCampoFijo(b + 6, 30);
        m.NombreDelegacion = LeeCampoFijo(b + 36, 30);
        m.NombreGerencia = LeeCampoFijo(b + 66, 30);
        r.push_back(std::move(m));
    }
    return r;
}

bool LeeTextoTabMuni(const std::string& texto, std::vector<RegTabMuni>& registros, std::string& error) {
    std::istringstream s(texto);
    std::string linea;
    for (int n = 1; std::getline(s, linea); ++n) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (defGeneral::QuitaBlancos(linea).empty() || linea[0] == '#') continue;
        std::vector<std::string> c;
        std::istringstream campos(linea);
        for (std::string f; std::getline(campos, f, ';');) c.push_back(defGeneral::QuitaBlancos(f));
        auto numero = [](const std::string& t, std::int16_t& v) {
            if (t.empty() || t.size() > 5 || !std::all_of(t.begin(), t.end(), [](char x) { return x >= '0' && x <= '9'; }))
                return false;
            const int k = std::stoi(t);
            if (k > 32767) return false;
            v = static_cast<std::int16_t>(k);
            return true;
        };
        RegTabMuni r;
        if (c.size() != 6 || !numero(c[0], r.Municipio) || !numero(c[1], r.Delegacion) || !numero(c[2], r.Gerencia)) {
            error = "línea " + std::to_string(n) + ": se esperan seis campos, los tres primeros números";
            return false;
        }
        r.NombreMunicipio = c[3], r.NombreDelegacion = c[4], r.NombreGerencia = c[5];
        registros.push_back(std::move(r));
    }
    return true;
}
