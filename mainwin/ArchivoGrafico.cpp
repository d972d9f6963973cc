/*
 * Implements the graphic-file rules declared alongside it: the error text shown in windows, the
 * checks on a new file's name, the three-entry list of recent files, and the seed code lists. Each
 * seed list is built from fixed code records. NombreSemilla and CodigosSemilla pick a list by the
 * same three numbers, so the two must stay in step.
 */
#include "mainwin/ArchivoGrafico.h"

#include <algorithm>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

std::string TextoErrorDe(const std::exception& e) {
    const auto* s = dynamic_cast<const ErrorSistema*>(&e);
    // Errors of the graphic classes keep their own number; any other exception is shown as number
    // 0 with its what() text.
    return s ? TextoErrorVentana(*s) : TextoErrorVentana(0, e.what());
}

NombreElegido CompruebaNuevo(const std::string& ruta, const std::string& actual) {
    // An existing path is reported before the blank and extension checks, so an existing name with
    // a wrong extension still gives YaExiste.
    if (!defGeneral::QuitaBlancos(ruta).empty() && defGeneral::ExisteDir(ruta)) return NombreElegido::YaExiste;
    if (defGeneral::QuitaBlancos(ruta).empty()) return NombreElegido::Vacio;
    const NombreElegido n = CompruebaExtension(ruta, {"slv"});
    if (n != NombreElegido::Valido) return n;
    // Only a non-empty current name can match, and the comparison is exact, so a difference in
    // case or blanks counts as a new name.
    return !actual.empty() && ruta == actual ? NombreElegido::Actual : NombreElegido::Valido;
}

void RecienteAbierto(std::array<std::string, 3>& r, const std::string& nombre) {
    // The name is already first, so the list stays as it is.
    if (r[0] == nombre) return;
    for (int i = 1; i < 3; ++i)
        if (r[i] == nombre) r[i].clear();
    // Closes a gap left at entry 2 so the shift below keeps two older names. Example: {A,B,C}
    // opening B clears to {A,"",C}, compacts to {A,C,""}, then ends as {B,A,C}; opening D gives
    // {D,A,B} and drops C.
    for (int vez = 0; vez < 2; ++vez)
        if (r[1].empty()) {
            r[1] = r[2];
            r[2].clear();
        }
    r[2] = r[1];
    r[1] = r[0];
    r[0] = nombre;
}

void RecienteGuardado(std::array<std::string, 3>& r, const std::string& nombre) {
    r[2] = r[1];
    r[1] = r[0];
    // The name is stored trimmed, and an equal entry lower in the list is kept.
    r[0] = defGeneral::QuitaBlancos(nombre);
}

// ---- Seed code lists ----

namespace {

// Every seed code gets these same flags through Codigo.
constexpr std::int16_t EnPantallaEImpresora = 0x3000;

// Builds one code record; only the top-level limits pass a width of 2, and the rest take the
// default 1.
RegCodigo Codigo(const char* nombre, std::int16_t tipo, std::int16_t estilo, const char* descripcion,
                 std::int32_t color, std::int16_t nivel, std::int16_t grosor = 1) {
    RegCodigo c;
    c.Nombre = nombre;
    c.Tipo = tipo;
    c.Estilo = estilo;
    c.Descripcion = descripcion;
    c.Banderas = EnPantallaEImpresora;
    c.ColorP = color;
    c.ColorI = 0;  // black on paper
    c.Nivel = nivel;
    c.Grosor = grosor;
    return c;
}

// Colours as 0x00BBGGRR.
constexpr std::int32_t Rojo = 0x0000FF, Verde = 0x00C000, Azul = 0xFF8000, Amarillo = 0x00FFFF,
                       Blanco = 0xFFFFFF, Magenta = 0xFF00FF, Cian = 0xFFFF00;

// The urban and rural lists differ only in the LN and CN descriptions; both hold the same ten
// codes in this order.
std::vector<RegCodigo> CodigosMUC(bool rustica) {
    std::vector<RegCodigo> c = {
        Codigo("LN", 201, 0, rustica ? "Límite de polígono MUC" : "Límite de manzana MUC", Rojo, 1, 2),
        Codigo("LP", 201, 0, "Límite de parcela MUC", Amarillo, 2),
        Codigo("LI", 201, 0, "Límite de subparcela MUC", Verde, 3),
        Codigo("CN", 303, 1550, rustica ? "Centroide de polígono MUC" : "Centroide de manzana MUC", Rojo, 1),
        Codigo("CP", 303, 1540, "Centroide de parcela MUC", Amarillo, 2),
        Codigo("CI", 303, 1531, "Subparcela de construcción MUC", Verde, 3),
        Codigo("CV", 303, 1536, "Subparcela de cultivo MUC", Cian, 3),
        Codigo("TX", 301, 0, "Rótulo", Blanco, 0),
        Codigo("SIMB", 101, 0, "Símbolo", Magenta, 0),
        Codigo("COTA", 311, 0, "Acotación", Azul, 0),
    };
    return c;
}

std::vector<RegCodigo> CodigosClasicos() {
    return {
        Codigo("LM", 201, 0, "Límite de manzana / polígono", Rojo, 1, 2),
        Codigo("LP", 201, 0, "Límite de parcela", Amarillo, 2),
        Codigo("LS", 201, 0, "Límite de subparcela", Verde, 3),
        Codigo("CMU", 303, 1150, "Centroide de manzana urbana", Rojo, 1),
        Codigo("CPU", 303, 1140, "Centroide de parcela urbana", Amarillo, 2),
        Codigo("CSU", 303, 1130, "Centroide de subparcela urbana", Verde, 3),
        Codigo("CPD", 303, 1240, "Centroide de parcela diseminada", Amarillo, 2),
        Codigo("CSD", 303, 1230, "Centroide subparcela diseminada", Verde, 3),
        Codigo("CPO", 303, 1350, "Centroide de polígono rústico", Rojo, 1),
        Codigo("CPR", 303, 1340, "Centroide de parcela rústica", Amarillo, 2),
        Codigo("CSR", 303, 1330, "Centroide de subparcela rústica", Verde, 3),
        Codigo("TX", 301, 0, "Rótulo", Blanco, 0),
        Codigo("SIMB", 101, 0, "Símbolo", Magenta, 0),
        Codigo("COTA", 311, 0, "Acotación", Azul, 0),
    };
}

}  // namespace

// Must use the same numbers as CodigosSemilla; any other number gives an empty name.
std::string NombreSemilla(std::int16_t lista) {
    switch (lista) {
        case 11: return "SemiFICCClasico.slv";
        case 22: return "SemiFICCMUCUrb.slv";
        case 33: return "SemiFICCMUCRus.slv";
        default: return "";
    }
}

// Any number other than 11, 22 or 33 gives an empty list.
std::vector<RegCodigo> CodigosSemilla(std::int16_t lista) {
    switch (lista) {
        case 11: return CodigosClasicos();
        case 22: return CodigosMUC(false);
        case 33: return CodigosMUC(true);
        default: return {};
    }
}
