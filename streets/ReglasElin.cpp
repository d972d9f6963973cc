/*
 * Holds the linear-entity checks and lookups that need no widget, so the window only shows their
 * results. The street-type tables are built once on first use and shared. IndiceSiglas and
 * AbreviaturaSiglas compare table texts by their first five characters. NumeroTecleado turns a
 * typed box into a clamped 32-bit number, which the field check, the search and the window all
 * read the same way. CompruebaCodigoEje asks a graphic document about a code and leaves its
 * current code as it found it, and PreguntaCodigoEje turns that verdict into the question to ask.
 */
#include "streets/ReglasElin.h"

#include <cmath>
#include <limits>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"

const char* const EntradaAbierta = ">>   Entrada abierta   >>>>>>>>>>>>>>";

const std::vector<std::string>& TablaSiglasEditor() {
    // Built once, on the first call, and kept for the program's life, so the reference handed out
    // stays valid.
    static const std::vector<std::string> t = {
        "AL   Aldea, alameda, alami.", "AG   Agregado", "AR   Area, arrabal, arco", "AV   Avenida", "AO   Arco",
        "AY   Arroyo", "AU   Autopista", "BJ   Bajada", "BO   Barrio", "BR   Barranco", "CA   Cañada",
        "CG   Colegio, cigarral", "CH   Chalet", "CI   Cinturón", "CJ   Calleja, callejón", "CL   Calle",
        "CM   Camino, carmen", "CN   Colonia", "CO   Colegio, concejo coo", "CP   Campa, campo",
        "CR   Carretera, carrera", "CS   Caserío", "CT   Cuesta, costanilla", "CU   Conjunto", "DP   Diputación",
        "DS   Diseminado", "DE   Detrás", "ED   Edificios", "EM   Extramuros", "EN   Entrada, ensanche",
        "ER   Extrarradio", "ES   Escalanita", "EX   Explanada", "FC   Ferrocarril", "FN   Finca", "GL   Glorieta",
        "GR   Grupo", "GV   Gran vía", "HT   Huerta, huerto", "JR   Jardines", "LD   Lado, ladera", "LG   Lugar",
        "MC   Mercado", "ML   Muelle", "MN   Municipio", "MS   Masías", "MT   Monte", "MZ   Manzana", "PB   Poblado",
        "PD   Partida", "PJ   Pasaje, pasadizo", "PL   Polígono", "PQ   Parroquia, parque", "PM   Páramo",
        "PR   Prolongación, continuación", "PS   Paseo", "PT   Puente", "PZ   Plaza", "QT   Quinta", "RB   Rambla",
        "RC   Rincón, rinconada", "RD   Ronda", "RM   Ramal", "RP   Rampa", "RR   Riera", "RU   Rúa", "SA   Salida",
        "SD   Senda", "SU   Subida", "SN   Salón", "SL   Solar", "TN   Terrenos", "TO   Torrente", "TR   Travesía",
        "UR   Urbanización", "VR   Vereda", "AP   Apartado correos", "MA   Masía", "PA   Pasaje", "PC   Placita",
        "PG   Polígono", "RN   Ronda", "RT   Rotonda", "RV   Raval", "B.   Barri", "P    Parc", "PU   Pujada",
        "VIA  Vía", "GP   GP", "LT   LT", "PY   PY", "VI   VI", "ZN   ZN"};
    return t;
}

const std::vector<std::string>& TablaSiglasSelector() {
    // The editor's table without "AO", "PA", "PG", "RN" (left empty at their
    // indices) and its last five texts.
    static const std::vector<std::string> t = [] {
        // Only the first 88 texts are copied, so the last five (GP, LT, PY, VI, ZN) are left out
        // altogether.
        std::vector<std::string> s(TablaSiglasEditor().begin(), TablaSiglasEditor().begin() + 88);
        // Emptied rather than erased so every other type keeps the editor's index. IndiceSiglas
        // skips empty texts, so "RN" is not found here (-1), while the editor finds it at 81.
        for (int i : {4, 78, 80, 81}) s[i].clear();
        return s;
    }();
    return t;
}

std::string AbreviaturaSiglas(const std::string& texto) {
    // For "CL   Calle" the first 5 characters are "CL   " and the result is "CL"; for "VIA  Vía"
    // it is "VIA".
    return defGeneral::QuitaBlancos(SubcadenaCaracteres(texto, 0, 5));
}

int IndiceSiglas(const std::vector<std::string>& tabla, const std::string& siglas) {
    // The typed type goes through the same cut, trim and capitals as each table text, so "cl" and
    // "CL   Calle" both give "CL" and match at index 15.
    const std::string buscada = defGeneral::Mayusculas(AbreviaturaSiglas(siglas));
    for (std::size_t i = 0; i < tabla.size(); ++i)
        if (!tabla[i].empty() && defGeneral::Mayusculas(AbreviaturaSiglas(tabla[i])) == buscada)
            return static_cast<int>(i);
    return -1;
}

std::int32_t NumeroTecleado(const std::string& texto) {
    double v = 0;
    try {
        // nearbyint follows the current rounding mode; in the default mode "12.5" gives 12 and
        // "13.5" gives 14.
        v = std::nearbyint(defGeneral::ValNum(texto));
    } catch (const ErrorSistema&) {
        // Text that ValNum refuses counts as the largest value, which every range check here
        // rejects.
        return std::numeric_limits<std::int32_t>::max();
    }
    // The negated comparison also sends a NaN here. Values of 2147483647 and above, such as
    // "3000000000", give INT32_MAX.
    if (!(v < 2147483647.0)) return std::numeric_limits<std::int32_t>::max();
    // Values at or below -2147483648 give INT32_MIN, so the cast below only sees values inside the
    // range.
    if (!(v > -2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

FalloElin CompruebaCamposElin(const std::string& numero, const std::string& nombre, const std::string& codigo) {
    const std::int32_t n = NumeroTecleado(numero);
    // The number is checked first, so when several fields are bad only the number is reported.
    // "0", "-5" and "1000000000" are refused, while "12.4" passes as 12.
    if (n < 1 || n > MaximoElin) return {CampoElin::Numero, "Valor de entidad lineal no válido. (1-999999999)."};
    // A name or code made only of blanks counts as empty.
    if (defGeneral::QuitaBlancos(nombre).empty())
        return {CampoElin::Nombre, "Debe dar valor al campo: Nombre de Vía."};
    if (defGeneral::QuitaBlancos(codigo).empty())
        return {CampoElin::Codigo, "Debe dar valor al campo: Código del Eje."};
    return {};
}

FalloElin CompruebaDuplicadoElin(const TablaElin& tabla, std::int32_t numero, std::int32_t excepto) {
    // IndiceNumero skips slot `excepto`, so an entry kept under its own number is not a duplicate
    // of itself.
    if (tabla.IndiceNumero(numero, excepto) < 0) return {};
    return {CampoElin::Numero,
            "La Entidad Lineal " + std::to_string(numero) + " ya existe.\nDebe cambiar de número."};
}

VeredictoEje CompruebaCodigoEje(clDat* dat, const std::string& codigo) {
    // Without a document the verdict is SinComprobar, for which PreguntaCodigoEje asks nothing.
    if (!dat || !dat->Inicializado()) return VeredictoEje::SinComprobar;
    // The search moves the document's current code, so its name is taken first in order to look it
    // up again afterwards.
    const std::string previo = dat->NombreCodigo();
    VeredictoEje v = VeredictoEje::NoExiste;
    if (dat->BuscaCodigo(defGeneral::QuitaBlancos(codigo))) {
        // A found code of type 203 with bit value 4 clear is Valido. A found code of any other
        // type, or with that bit set, is NoValido.
        const bool eje = dat->TipoCodigo() == 203 && (dat->BanderasCodigo() & 4) == 0;
        v = eje ? VeredictoEje::Valido : VeredictoEje::NoValido;
        // An empty previous name is not searched for.
        if (!previo.empty()) dat->BuscaCodigo(previo);
    }
    return v;
}

std::string PreguntaCodigoEje(VeredictoEje v, const std::string& codigo) {
    const std::string c = defGeneral::QuitaBlancos(codigo);
    switch (v) {
        case VeredictoEje::NoExiste:
            return "Código del Eje (" + c + ") no existe en\nlista de códigos.\n\n¿ Realmente desea utilizarlo ?";
        case VeredictoEje::NoValido:
            return "Código del Eje (" + c +
                   ") no es válido para\nentidades lineales. (Válidos: Líneas 3D con Ent.Lin.).\n\n¿ Realmente desea "
                   "utilizarlo ?";
        // SinComprobar and Valido need no question, so the caller goes on.
        default: return "";
    }
}

std::int32_t BuscaElin(const TablaElin& tabla, const std::string& texto, std::int32_t desde) {
    // The typed text is trimmed and put in capitals once, so names match whatever their case.
    const std::string buscado = defGeneral::Mayusculas(defGeneral::QuitaBlancos(texto));
    const std::int32_t numero = NumeroTecleado(buscado);
    // The scan stops at the last used slot and never goes past the slots that exist.
    const std::int32_t ultimo = std::min<std::int32_t>(tabla.UltimoElin, static_cast<std::int32_t>(tabla.Huecos()) - 1);
    // "42" searches for entity 42. "0", "calle 3" or a number above 999999999 search the names
    // instead.
    const bool porNumero = numero >= 1 && numero <= MaximoElin;
    // A `desde` of -1 starts at slot 0. Passing the slot last found goes on after it.
    for (std::int32_t i = std::max(desde + 1, 0); i <= ultimo; ++i) {
        const auto h = static_cast<std::size_t>(i);
        // A number search needs no liveness test: deleted slots hold -1 and unused ones 0, and
        // neither can equal a number of 1 or more.
        if (porNumero ? tabla.Numero(h) == numero
                      : tabla.Vivo(h) && defGeneral::Mayusculas(defGeneral::QuitaBlancos(tabla.NombreVia(h))).find(buscado) !=
                                             std::string::npos)
            return i;
    }
    return -1;
}

RegElin EntradaElin(std::int32_t numero, const std::string& siglas, const std::string& nombre,
                    const std::string& codigo) {
    RegElin r;
    r.Numero = numero;
    // Texts are trimmed so stored entries carry no padding. Reserva1 and Reserva2 keep their
    // defaults of 0 and empty, and the number is stored without a check.
    r.Siglas = defGeneral::QuitaBlancos(siglas);
    r.NombreVia = defGeneral::QuitaBlancos(nombre);
    r.CodigoEje = defGeneral::QuitaBlancos(codigo);
    return r;
}
