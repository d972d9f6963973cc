/*
 * Maps each numeric code type to a short and a long display name through one constant table, with
 * fallback names for numbers not in it, and tests whether a style number is one of a fixed set of
 * centroid kinds.
 */
#include "core/defGraf.h"

namespace defGraf {

namespace {

struct TipoCodigo {
    std::int16_t numero;
    const char* corto;
    const char* largo;
};

constexpr TipoCodigo kTiposCodigo[] = {
    {101, "Símbolo", "Símbolo puntual"},
    {102, "Centroide(sb)", "Centroide general tipo símbolo"},
    {111, "Imagen", "Imagen puntual"},
    {201, "Línea 2D", "Línea de 2 dimensiones"},
    {202, "Curva nivel", "Curva de nivel"},
    {203, "Línea 3D", "Línea de 3 dimensiones"},
    {301, "Rótulo", "Rótulo general"},
    {302, "Punto acotado", "Punto acotado"},
    {303, "Centroide(rót)", "Centroide general tipo rótulo"},
    {311, "Acotación", "Acotación"},
    {401, "Recinto", "Recinto sombreado"},
};

// Linear search over the eleven entries. It returns a pointer into the static table, which stays
// valid for the whole run, or null when the number is absent.
const TipoCodigo* BuscaTipoCodigo(std::int16_t tipo) {
    for (const auto& t : kTiposCodigo)
        if (t.numero == tipo) return &t;
    return nullptr;
}

}  // namespace

bool EsTipoCodigo(std::int16_t tipo) { return BuscaTipoCodigo(tipo) != nullptr; }

std::string NombreTipoCodigo(std::int16_t tipo) {
    const TipoCodigo* t = BuscaTipoCodigo(tipo);
    return t ? t->corto : "?";
}

std::string NombreTipoCodigoLargo(std::int16_t tipo) {
    const TipoCodigo* t = BuscaTipoCodigo(tipo);
    return t ? t->largo : "Tipo de código no definido";
}

bool EsEstiloCentroide(std::int16_t estilo) {
    switch (estilo) {
        case 0: case 1000:
        case 1130: case 1140: case 1150:
        case 1230: case 1240:
        case 1330: case 1340: case 1350:
        case 1415:
        case 1531: case 1536: case 1540: case 1550:
            return true;
        default:
            return false;
    }
}

}  // namespace defGraf
