#pragma once
// The five type-dependent Integers of a code record read under the names that
// each code family gives them. The record keeps one neutral name per offset
// (offset 2 Simbolo, 4 TipoLinea, 6 Valor, 8 Grosor, 10 Modo, 16 Estilo);
// these accessors let the code windows speak of a line's dash length or a
// label's height without remembering which offset holds it.
#include <cstdint>

#include "core/documento/RegistrosGraf.h"

namespace campos {

// Lines 201-203.
inline std::int16_t& EspacioEnLinea(RegCodigo& r) { return r.Simbolo; }
inline std::int16_t& TrazoEnLinea(RegCodigo& r) { return r.Valor; }
inline std::int16_t& GrosorLinea(RegCodigo& r) { return r.Grosor; }
inline std::int16_t& ModoContinuo(RegCodigo& r) { return r.Modo; }
// Symbols and images 101, 102, 111.
inline std::int16_t& TipoSimbolo(RegCodigo& r) { return r.Simbolo; }
inline std::int16_t& AnchoInicial(RegCodigo& r) { return r.Valor; }
inline std::int16_t& GrosorSimbolo(RegCodigo& r) { return r.Grosor; }
// Texts 301, 302, 303, 311.
inline std::int16_t& Justificacion(RegCodigo& r) { return r.Simbolo; }
inline std::int16_t& FuenteTexto(RegCodigo& r) { return r.TipoLinea; }
inline std::int16_t& AltoInicial(RegCodigo& r) { return r.Valor; }
inline std::int16_t& EstiloFuente(RegCodigo& r) { return r.Grosor; }
inline std::int16_t& Decimales(RegCodigo& r) { return r.Modo; }
inline std::int16_t& OpcionesAcotacion(RegCodigo& r) { return r.Estilo; }
// Enclosures 401.
inline std::int16_t& Borde(RegCodigo& r) { return r.TipoLinea; }
inline std::int16_t& TipoTrama(RegCodigo& r) { return r.Modo; }

// Read-only views of the same fields.
inline std::int16_t EspacioEnLinea(const RegCodigo& r) { return r.Simbolo; }
inline std::int16_t TrazoEnLinea(const RegCodigo& r) { return r.Valor; }
inline std::int16_t GrosorLinea(const RegCodigo& r) { return r.Grosor; }
inline std::int16_t ModoContinuo(const RegCodigo& r) { return r.Modo; }
inline std::int16_t TipoSimbolo(const RegCodigo& r) { return r.Simbolo; }
inline std::int16_t AnchoInicial(const RegCodigo& r) { return r.Valor; }
inline std::int16_t GrosorSimbolo(const RegCodigo& r) { return r.Grosor; }
inline std::int16_t Justificacion(const RegCodigo& r) { return r.Simbolo; }
inline std::int16_t FuenteTexto(const RegCodigo& r) { return r.TipoLinea; }
inline std::int16_t AltoInicial(const RegCodigo& r) { return r.Valor; }
inline std::int16_t EstiloFuente(const RegCodigo& r) { return r.Grosor; }
inline std::int16_t Decimales(const RegCodigo& r) { return r.Modo; }
inline std::int16_t OpcionesAcotacion(const RegCodigo& r) { return r.Estilo; }
inline std::int16_t Borde(const RegCodigo& r) { return r.TipoLinea; }
inline std::int16_t TipoTrama(const RegCodigo& r) { return r.Modo; }

// Flags of Banderas.
enum : std::int16_t {
    BandTenue = 0x0001,
    BandResaltada = 0x0002,
    BandSinEntidadLineal = 0x0004,
    BandSeleccion1 = 0x0100,
    BandSeleccion2 = 0x0200,
    BandSeleccion3 = 0x0400,
    BandSeleccion4 = 0x0800,
    BandPantalla = 0x1000,
    BandImpresora = 0x2000,
    BandBloqueado = 0x4000,
};

// Bits of a dimension's OpcionesAcotacion above its line width.
enum : std::int16_t { AcotSimboloMenor = 0x1000, AcotLineas = 0x2000 };

}  // namespace campos
