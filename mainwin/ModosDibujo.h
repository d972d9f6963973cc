#pragma once
// The drawing options that the Dibujo and Próximo menus ask for with an
// input box (number and distance of parallels, interpolation degree, snap
// distance, intersection proximity and decimals, height of new elements):
// their prompts, and one rule that turns the typed answer into a refusal, no
// change or a new value with its confirmation. Also the code-type families
// the drawing-mode commands decide by.
#include <cstdint>
#include <optional>
#include <string>

#include "core/estado/EstadoVentana.h"

enum class OpcionNumerica {
    NumParalelas,
    DistanciaParalelas,
    GradoInterpolacion,
    DistanciaProximo,
    DistanciaInterseccion,
    DecimalesInterseccion,
    Cota,
};

// The input box of an option: title, prompt and default answer.
struct PreguntaOpcion {
    std::string Titulo;
    std::string Texto;
    std::string Defecto;
};

enum class Desenlace {
    Pitido,     // refused: one beep, nothing changes
    SinCambio,  // the current value again: nothing happens
    Nuevo,      // store Valor after the messages
};

struct RespuestaOpcion {
    Desenlace Resultado = Desenlace::Pitido;
    double Valor = 0;
    std::string Confirmacion;  // message box with OK only and no icon ("" none)
    std::string Advertencia;   // then a message box with the warning icon ("" none)
};

PreguntaOpcion PreguntaDe(OpcionNumerica o, double actual);
// respuesta: the typed text, or nothing when the box was cancelled. Never
// throws: a number too large to hold is refused like any out of range.
RespuestaOpcion RespondeOpcion(OpcionNumerica o, double actual, const std::optional<std::string>& respuesta);

// The option's field in the drawing state.
double LeeOpcion(const EstadoVentana& e, OpcionNumerica o);
void EscribeOpcion(EstadoVentana& e, OpcionNumerica o, double valor);

// Code-type families.
bool EsTipoLinea(std::int16_t tipo);             // 201, 202, 203
bool EsTipoLineaORecinto(std::int16_t tipo);     // the lines and 401
bool EsTipoPuntual(std::int16_t tipo);           // 101, 102, 111, 301, 302, 303
// Centroid kinds whose number increments itself from one centroid to the next.
bool EsCentroideIncrementable(std::int16_t centroide);
// The current code is a label: type 301, or 303 of the general kind 0.
bool EsRotuloIncrementable(std::int16_t tipo, std::int16_t centroide);
