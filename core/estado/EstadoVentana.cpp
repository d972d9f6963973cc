/*
 * Lays out a fixed binary record of window settings from a list of named fields with declared
 * types. On first use a table is built once: each field gets an offset by rounding the running
 * position up to its type's alignment, followed by its size, and the total is rounded up to a
 * multiple of four. The three public functions read that shared table to give the field list, the
 * record size and the name of the field starting at a given byte offset.
 */
#include "core/estado/EstadoVentana.h"

#include <vector>

namespace {

// Name and declared type as text; Medida turns the type into size and alignment.
struct Declaracion {
    std::string_view nombre;
    std::string_view tipo;
};

// The original record's fields, in their order, with their declared types.
constexpr Declaracion Declaraciones[] = {
    {"TipoActual", "Integer"}, {"CentroideActual", "Integer"}, {"IndiceCodigo", "Long"},
    {"ModoContinuo", "Boolean"}, {"VectorMinimo", "Double"}, {"AnguloMinimo", "Double"},
    {"ModoPunto", "Integer"}, {"AnchoTexto", "Integer"}, {"AltoTexto", "Integer"},
    {"AnguloTexto", "Single"}, {"ModoAcotacion", "Integer"}, {"DistanciaAcotacion", "Double"},
    {"DesplazamientoAcotacion", "Integer"}, {"DecimalesAcotacion", "Integer"}, {"IncrementoAuto", "Boolean"},
    {"MarcaRustica", "Integer"}, {"SprUnicaAuto", "Boolean"}, {"SepararSprUnica", "Boolean"},
    {"CodigoSprUnica", "String"}, {"RotuloNumerico", "Boolean"}, {"IncrementoRotulo", "Boolean"},
    {"TipoIncremento", "Integer"}, {"ModoCuadricula", "Boolean"}, {"SepProximidad", "Double"},
    {"SepVisualizacion", "Double"}, {"CuadriculaVisible", "Boolean"}, {"CuadriculaProximidad", "Boolean"},
    {"ProximoContinuo", "Boolean"}, {"ProximoPreferenteLinea", "Boolean"}, {"ProximoCodigo", "Boolean"},
    {"DistanciaProximo", "Double"}, {"VisualizarProximo", "Boolean"}, {"Cota", "Double"},
    {"ModoGrafico", "Integer"}, {"NumParalelas", "Integer"}, {"DistanciaParalelas", "Double"},
    {"RadioCirculo", "Double"}, {"ModoCirculo", "Integer"}, {"ArcoCirculo", "Boolean"},
    {"GradoInterpolacion", "Integer"}, {"DistanciaInterseccion", "Double"}, {"DecimalesInterseccion", "Integer"},
    {"AGRefActivo", "Boolean"}, {"AGRefVisible", "Boolean"}, {"AGRefProximo", "Boolean"},
    {"AGRefDuplicarDirecto", "Boolean"}, {"AGRefCambioEscala", "Boolean"}, {"AGRefColor", "Long"},
    {"AGRefDat", "Objeto"}, {"CaratulaActiva", "Boolean"}, {"CaratulaVisible", "Boolean"},
    {"CaratulaColor", "Long"}, {"CaratulaDat", "Objeto"}, {"CaratulaEscala", "Double"},
    {"CaratulaX", "Double"}, {"CaratulaY", "Double"}, {"MarcoEjeXMin", "Double"},
    {"MarcoEjeYMin", "Double"}, {"MarcoEjeXMax", "Double"}, {"MarcoEjeYMax", "Double"},
    {"MarcoExteriorXMin", "Double"}, {"MarcoExteriorYMin", "Double"}, {"MarcoExteriorXMax", "Double"},
    {"MarcoExteriorYMax", "Double"}, {"IDRefActiva", "Boolean"}, {"IDRefCargada", "Boolean"},
    {"IDRefDesplazada", "Boolean"}, {"IDRefModoVis", "Long"}, {"IDRefArchivo", "String"},
    {"IDRefDX", "Double"}, {"IDRefDY", "Double"}, {"IDRefXMin", "Double"},
    {"IDRefYMin", "Double"}, {"IDRefXMax", "Double"}, {"IDRefYMax", "Double"},
    {"SupVisibles", "Boolean"}, {"SupOpcion", "Boolean"}, {"SoloSuperficies", "Boolean"},
    {"SupNivel", "Integer"}, {"SupGrosor", "Integer"}, {"ColorElastica", "Long"},
    {"AnguloCalculado", "Single"}, {"ModoOrto", "Boolean"}, {"Reservado", "Bytes"},
    {"TextoReservado1", "String"}, {"TextoReservado2", "String"}, {"TextoReservado3", "String"},
    {"TextoReservado4", "String"}, {"TextoReservado5", "String"}, {"TextoReservado6", "String"},
    {"TextoReservado7", "String"}, {"PuntosRefVisibles", "Boolean"},
    {"PuntosRef(0)", "PuntoXYZ"}, {"PuntosRef(1)", "PuntoXYZ"}, {"PuntosRef(2)", "PuntoXYZ"},
    {"PuntosRef(3)", "PuntoXYZ"}, {"PuntosRef(4)", "PuntoXYZ"}, {"PuntosRef(5)", "PuntoXYZ"},
    {"PuntosRef(6)", "PuntoXYZ"}, {"PuntosRef(7)", "PuntoXYZ"}, {"PuntosRef(8)", "PuntoXYZ"},
    {"PuntosRef(9)", "PuntoXYZ"}, {"PuntosRef(10)", "PuntoXYZ"}, {"PuntosRef(11)", "PuntoXYZ"},
    {"PuntosRef(12)", "PuntoXYZ"}, {"CarpetaIDRef", "String"},
};

// Size and alignment of a declared type in the original record: numbers on
// their own size up to four bytes, texts and objects as four-byte
// references, the reserved bytes unaligned.
void Medida(std::string_view tipo, int& tamaño, int& alineacion) {
    // Doubles and the 24-byte three-coordinate points are aligned to four, not eight; an unknown
    // type falls to the last branch and counts as the 20 unaligned reserved bytes.
    if (tipo == "Integer" || tipo == "Boolean") tamaño = 2, alineacion = 2;
    else if (tipo == "Long" || tipo == "Single" || tipo == "String" || tipo == "Objeto") tamaño = 4, alineacion = 4;
    else if (tipo == "Double") tamaño = 8, alineacion = 4;
    else if (tipo == "PuntoXYZ") tamaño = 24, alineacion = 4;
    else tamaño = 20, alineacion = 1;  // Bytes
}

// Tracing the start: TipoActual at 0 and CentroideActual at 2 (two bytes each); IndiceCodigo, a
// Long, at 4, ending at 8; ModoContinuo at 8; VectorMinimo, a Double, moves from 10 up to 12.
struct Tabla {
    std::vector<CampoEstadoVentana> campos;
    int tamaño = 0;
    Tabla() {
        int p = 0;
        for (const auto& d : Declaraciones) {
            int t = 0, a = 1;
            Medida(d.tipo, t, a);
            // Integer rounding up to a multiple of a, e.g. p 10 with a 4 gives 13 / 4 * 4 = 12;
            // with alignment 1 p is unchanged.
            p = (p + a - 1) / a * a;
            campos.push_back({d.nombre, d.tipo, p, t});
            p += t;
        }
        // The record's total length is padded to a multiple of four, e.g. 1802 would become 1804.
        tamaño = (p + 3) / 4 * 4;
    }
};

// The function-local static is built on the first call, and C++ makes that first initialisation
// happen once even with concurrent callers.
const Tabla& LaTabla() {
    static const Tabla t;
    return t;
}

}  // namespace

// The span views the vector inside the static table, so it stays valid for the rest of the
// program.
std::span<const CampoEstadoVentana> CamposEstadoVentana() { return LaTabla().campos; }

int TamañoEstadoVentana() { return LaTabla().tamaño; }

// Only an exact field start matches: position 3, inside CentroideActual, gives an empty view, as
// does any offset past the end.
std::string_view CampoEnPosicion(int posicion) {
    for (const auto& c : LaTabla().campos)
        if (c.Posicion == posicion) return c.Nombre;
    return {};
}
