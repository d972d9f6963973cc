#pragma once
// Shared procedures of the building-sketch system (parcels, floors and their
// centroid labels).
//
// The element object of the graphic document describes sketch-reference
// centroids with SeparaTextoCentroide, so that procedure is defined here in
// the header: the engine library uses it without linking the sketch library,
// which itself builds on the engine.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/defGeneral_codigos.h"

struct DatVia;

namespace defCroquis {

// Splits the textual attribute of a sketch-reference centroid at its first
// ".": the text is trimmed and put in capitals; with no "." parte1 is the
// whole text; a text that begins with "." (or is only ".") gives two empty
// parts; otherwise parte1 is what lies before the point (as it stands) and
// parte2 what follows it, trimmed. Never fails.
inline void SeparaTextoCentroide(const std::string& texto, std::string& parte1, std::string& parte2) {
    parte1.clear();
    parte2.clear();
    const std::string t = defGeneral::Mayusculas(defGeneral::QuitaBlancos(texto));
    if (t.empty() || t == ".") return;
    const auto punto = t.find('.');
    if (punto == std::string::npos) {
        parte1 = t;
    } else if (punto > 0) {
        parte1 = t.substr(0, punto);
        parte2 = defGeneral::QuitaBlancos(t.substr(punto + 1));
    }
}

// Splits a sketch-reference centroid label into up to four parts (reference,
// door, stair, free text): parte1 as SeparaTextoCentroide; then the trimmed
// remainder after each point gives the next part the same way (the whole
// remainder when it has no point, nothing more when it begins with one);
// parte4 is the trimmed rest after the third point, points included.
// "R.1.A.B.C" gives "R", "1", "A" and "B.C".
inline void SeparaTextoCentroide4(const std::string& texto, std::string& parte1, std::string& parte2,
                                  std::string& parte3, std::string& parte4) {
    parte1.clear(), parte2.clear(), parte3.clear(), parte4.clear();
    std::string resto = defGeneral::Mayusculas(defGeneral::QuitaBlancos(texto));
    std::string* partes[3] = {&parte1, &parte2, &parte3};
    for (std::string* parte : partes) {
        if (resto.empty() || resto.front() == '.') return;
        const auto punto = resto.find('.');
        if (punto == std::string::npos) {
            *parte = resto;
            return;
        }
        *parte = resto.substr(0, punto);
        resto = defGeneral::QuitaBlancos(resto.substr(punto + 1));
    }
    parte4 = resto;
}

// ---- Sketch code tables ----------------------------------------------------
// The vocabulary of the sketch references and use codes: fixed rows, filled
// by CargaTablasCroquis at start-up and read-only afterwards. Row order is
// part of the data (look-ups take the first row that matches).

struct RegCodigoCroquis {
    std::string Codigo;
    std::string Nombre;
    std::int16_t Valor = 0;  // floor level, or the official flag (-1 / 0)
};
struct RegTipoConstruccion {
    std::int16_t Id = 0;               // 1001 + the row
    std::int16_t ClaseSuperficie = 0;  // 5001, 5002 or 5003
    bool Oficial = false;
    std::string Codigo;
    std::string Nombre;
};
struct RegClaseUso {
    std::int16_t Letra = 0;  // character code of the class letter or figure
    std::string Nombre;
    std::string Texto;
    bool Oficial = false;
};
struct RegCodigoUso {
    std::string Codigo;
    std::string Nombre;
};

struct TablasCroquis {
    std::vector<RegCodigoCroquis> TiposPlanta;
    std::vector<std::string> NumerosRomanos;  // row n: the numeral of n; row 0 "-"
    std::vector<RegTipoConstruccion> TiposConstruccion;
    std::vector<RegClaseUso> ClasesUso;
    std::vector<RegCodigoUso> CodigosUso;
    std::vector<RegClaseUso> CodigosUsoEspeciales;
    std::vector<RegCodigoCroquis> CodigosUsoAbiertos;
    std::vector<RegCodigoCroquis> CodigosUsoDescubiertos;
};

// Fills the eight tables (a second call rebuilds the same content).
void CargaTablasCroquis();
// The tables as loaded (empty before CargaTablasCroquis).
const TablasCroquis& Tablas();

// Height ids of a reference's parts: 1..99 storeys above ground, -1..-99
// storeys below, 1001..1059 a construction type, 5001 a cultivation label,
// -10000 an unrecognised part (one storey above ground).
inline constexpr std::int16_t AlturaDesconocida = -10000;
inline constexpr std::int16_t AlturaCultivo = 5001;

// Trims the reference, drops leading "+" signs; the length of what is left
// (in bytes, the reference being ASCII when usable), or 0 when it is not
// usable: empty, only a sign, holding "++", "+-", "-+", "--" or ".", or a
// control character.
std::int32_t ValidaSignosReferencia(std::string& referencia);

struct AnalisisReferencia {
    bool Oficial = false;
    std::int32_t SobreRasante = 0;
    std::int32_t BajoRasante = 0;
    std::vector<std::int16_t> Alturas;  // one id per part, in part order
};
// The reference grammar: true when the reference is valid, which then comes
// back in its normal form (trimmed, leading "+" dropped, upper case; a
// cultivation label trimmed, its zero forms as "0"). Totals beyond 32767
// storeys are not valid.
bool AnalizaReferencia(std::string& referencia, AnalisisReferencia& analisis);
// Description of a height id, its official flag, surface class and the
// class's label ("III (3) Alturas", "-II (-2) Sótanos", "TZA TERRAZA",
// "Otros Sobre Rasante"; "" for any other id).
std::string DescripcionAltura(std::int16_t idAltura, bool& oficial, std::int16_t& clase, std::string& etiqueta);
// The numeral of 1..99, "?" for any other number.
std::string NumeroRomano(std::int32_t n);
// The short code of a height id as references write it ("II", "-II", a
// construction code; "ACCES" for an unrecognised part, "PTO" for any other
// id), its official flag and surface class.
std::string NombreAltura(std::int16_t idAltura, bool& oficial, std::int16_t& clase);

// ---- Use codes of the locals ----
// Classifies a use code: false (id 0) when it is not usable; otherwise the
// code comes back trimmed and in capitals, with the id of its use class (the
// class letter's character code), 5002 (counted at 50 %), 5001 (uncovered)
// or 5003 (unidentified use, counted whole) and its official flag.
bool BuscaCodigoUso(std::string& codigo, std::int16_t& idUso, bool& oficial);
// Name of a use id ("V RESIDENCIAL", "ACCES ACCESOS", "Local 50%"; "" for
// any other id).
std::string NombreClaseUso(std::int16_t idUso);
// Surface class of a use id: 5003 for a use class, 5002 and 5003 as they
// are, 5001 for anything else.
std::int16_t ClaseSuperficieUso(std::int16_t idUso);

// ---- Floor codes, rústica references and street text ----
// Description and level of a floor code, taken exactly as given (two
// characters): the floor types ("GN" "GENERAL" 0), basements "-1".."-9"
// ("SOTANO -n", -1), attics "+1".."+9" ("ATICO An", 1) and storeys read as
// numbers 1..99 ("PISO " and the code, 1); "" and 0 for anything else.
std::string AnalizaCodigoPlanta(const std::string& codigo, std::int16_t& nivel);
// Whether the code, trimmed, is one of a floor.
bool EsCodigoPlanta(const std::string& codigo);
// The five parts of a 14-character rústica reference: sector (character 1),
// agregado (2-4), zona (5-6), polígono (7-9) and parcela (10-14), each a
// number rounded to a whole one (0 when it is not a number). False, with the
// outputs untouched, for any other length.
bool SeparaRefRustica(const std::string& referencia, std::string& sector, std::int16_t& agregado,
                      std::int16_t& zona, std::int16_t& poligono, std::int32_t& parcela);
// One street record as a line: "00123  CL MAYOR 12B"; "(99999) " and the
// name for a street known by name only; "" for none.
std::string TextoVia(const DatVia& via);

}  // namespace defCroquis
