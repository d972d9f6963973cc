#pragma once
// The graphic file (".slv") as its reader and writer see a document: a
// 2048-byte header, a directory of 32-byte entries and one section per
// table, each section the whole array of its table. The document lends its
// header and tables here; nothing else of it is read or written.
#include <cstdint>
#include <string>

#include "core/documento/RegistrosGraf.h"
#include "core/documento/clDat.h"

struct TablasSLV {
    CabeceraGraf& Cabecera;
    TablaDoc<EntradaDirectorio>& Directorio;
    TablaDoc<RegCodigo>& Codigos;
    TablaDoc<RegCodigoUsado>& CodigosUsados;
    TablaDoc<RegElemento>& Elementos;
    TablaDoc<RegPunto2D>& Puntos2D;
    TablaDoc<RegPunto3D>& Puntos3D;
    TablaDoc<double>& Numeros;
    TablaDoc<std::string>& TextosRotulos;
    TablaDoc<std::string>& TextosNombres;
    TablaDoc<std::string>& TextosAtributos;
    TablaDoc<std::string>& TextosSuperCodigos;
    TablaDoc<RegNivelSuperficie>& NivelesSuperficie;
    TablaDoc<std::int32_t>& ListaSuperficies;
    TablaDoc<RegErrorSuperficie>& ErroresSuperficie;
};

// A section of the file: its type, the record size in the file and, for
// checking a file read, the least number of entries the document needs.
struct DescripcionSeccion {
    std::int32_t tipo;
    std::int32_t tamRegistro;
    std::int32_t entradasMinimas;
};

// The sections in the order the writer stores them.
inline constexpr DescripcionSeccion SeccionesSLV[] = {
    {SeccionCodigos, 96, 1},        {SeccionCodigosUsados, 22, 1},      {SeccionElementos, 80, 1},
    {SeccionPuntos2D, 8, 1},        {SeccionPuntos3D, 12, 1},           {SeccionNumeros, 8, 128},
    {SeccionRotulos, 2, 32},        {SeccionNombres, 2, 1},             {SeccionAtributos, 2, 1},
    {SeccionSuperCodigos, 2, 1},    {SeccionNivelesSuperficie, 96, 1},  {SeccionListaSuperficies, 4, 1},
    {SeccionErroresSuperficie, 20, 1},
};

// Calls f with the table of the section of that type; false, without a
// call, for a type that is not one of the file's sections.
template <class F>
bool ConTablaSLV(const TablasSLV& t, std::int32_t tipo, F&& f) {
    switch (tipo) {
    case SeccionCodigos: f(t.Codigos); return true;
    case SeccionCodigosUsados: f(t.CodigosUsados); return true;
    case SeccionElementos: f(t.Elementos); return true;
    case SeccionPuntos2D: f(t.Puntos2D); return true;
    case SeccionPuntos3D: f(t.Puntos3D); return true;
    case SeccionNumeros: f(t.Numeros); return true;
    case SeccionRotulos: f(t.TextosRotulos); return true;
    case SeccionNombres: f(t.TextosNombres); return true;
    case SeccionAtributos: f(t.TextosAtributos); return true;
    case SeccionSuperCodigos: f(t.TextosSuperCodigos); return true;
    case SeccionNivelesSuperficie: f(t.NivelesSuperficie); return true;
    case SeccionListaSuperficies: f(t.ListaSuperficies); return true;
    case SeccionErroresSuperficie: f(t.ErroresSuperficie); return true;
    default: return false;
    }
}
