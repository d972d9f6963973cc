/*
 * Pure helpers for the reference and background image dialogs, each turning a raw value or flags
 * into what a dialog shows, with no state kept between calls.
 */
#include "raster/OpcionesImagenRef.h"

#include <algorithm>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"

namespace OpcionesImagenRef {

std::int32_t ModoVis(std::int32_t modo) { return modo == ModoAnd || modo == ModoInvertir ? modo : ModoNormal; }

double Factor(double f) { return f >= 0.1 && f <= 10 ? f : 0; }

// Both decimal marks are read; ValNum throwing ErrorSistema also gives 0, and Factor zeroes
// anything outside 0.1 to 10.
double FactorDeTexto(const std::string& texto) {
    std::string t = texto;
    std::replace(t.begin(), t.end(), ',', '.');
    try {
        return Factor(defGeneral::ValNum(t));
    } catch (const ErrorSistema&) {
        return 0;  // too large to be held
    }
}

std::string TextoFactor(double f) { return defGeneral::FormatoNumero(Factor(f), 1, 2); }

BotonesIDRef Botones(bool hayImagen, bool desplazada, bool hayLista) {
    BotonesIDRef b{};
    b.Quitar = b.Desp = b.Def = b.Aceptar = hayImagen;
    b.QuitarDesp = b.CrearGEO = hayImagen && desplazada;
    b.Zoom = b.Lista = b.LirDef = hayLista;
    // Funciones is on when any of those four is; with no image and no list, every flag is false.
    b.Funciones = b.Desp || b.QuitarDesp || b.Def || b.LirDef;
    return b;
}

std::string EtiquetaRuta(const std::string& ruta, std::int32_t n) { return "   " + defGeneral::AbreviaTexto(ruta, n); }

}  // namespace OpcionesImagenRef
