#pragma once
// ComandoGraf, one command of the graphic window: every menu command, key,
// double click and pointer button reaches the window's dispatcher as one of
// these, named by its code. The codes are negative; a number not needed is
// the undefined coordinate and a text not needed is empty.
#include <cstdint>
#include <string>
#include <utility>

#include "core/base/CoordenadaIndefinida.h"

// The command codes, each named as the graphic window's member that queues it.
enum class CodigoComando : std::int16_t {
    // From -999 up the dispatcher runs a code in any phase: view, point
    // input, editing steps.
    AumentarVista = -2,
    DisminuirVista = -3,
    Encuadre = -4,
    Panoramica = -5,
    TamañoReal = -6,
    ZoomVentana = -7,
    ZoomLimites = -8,
    ZoomArrastre = -9,
    ZoomAnterior = -10,
    ZoomSiguiente = -11,
    ZoomCentro = -12,
    CambiarAnGiro = -13,
    ZoomInicial = -14,
    CerrarLinea = -31,
    BorrarUltimo = -32,
    CambiarCodigo = -50,
    Eliminar = -51,
    DesHacer = -52,
    ReHacer = -53,
    // Cancels the operation in progress; also the code of an empty record.
    Cancela = -999,
    // Below -999, tools: refused while a zoom rectangle is chosen and while
    // another operation takes points (MotorZorvi::ValidarComando).
    Ajuste = -1001,
    Seleccionar = -1002,
    Copiar = -1003,
    InfoElemento = -1004,
    Buscar = -1005,
    BuscarSiguiente = -1006,
    Distancia = -1007,
    Area = -1008,
    Imprimir = -1010,
    AsignarXY = -1011,
    TransfRef = -1012,
    TransfQuitar = -1013,
    TransfDuplicar = -1014,
    CambiarAtributos = -1015,
    AnchoParalela = -1016,
    AtributosHerencia = -1017,
    AtributosZHerencia = -1018,
    CalcularAngulo = -1019,
    TransfImagenRef = -1020,
    TransfImagenQuitar = -1021,
    SituarCaratula = -1022,
    InfoSiguienteElemento = -1023,
    CargaPuntoRef = -1024,
    CalcRefCat = -1025,
    TomarUnPunto = -1026,
    TomarUnaLinea = -1027,
    GuardarSelBM = -1028,
    EdVentana = -1100,
    ModificarCodigo = -1101,
    ModificarAtributos = -1102,
    ModificarSiguiente = -1103,
    ModificarAnterior = -1104,
    ModificarVerticeBorrar = -1105,
    ModificarVerticeMover = -1106,
    ModificarGirar = -1107,
    ModificarMover = -1108,
    ModificarDireccion = -1109,
    ModificarDuplicar = -1110,
    ModificarParalela = -1111,
    ModificarAlisar = -1112,
    ModificarCerrar = -1113,
    ModificarIntersectar = -1114,
    ModificarVerExtremos = -1115,
    ModificarUnificar = -1116,
    EdPoligono = -1117,
    EdTodo = -1118,
    EdInvertir = -1119,
    EdCentroide = -1120,
    EdGuardarSeleccion = -1121,
    EdRecuperarSeleccion = -1122,
    ModificarRecalcular = -1123,
    CortarLinea = -1201,
    InsertarLinea = -1202,
    UnirLineas = -1203,
    InterpolCurvas = -1204,
};

// The code's number as a command record keeps it.
constexpr std::int16_t NumeroComando(CodigoComando c) { return static_cast<std::int16_t>(c); }

struct ComandoGraf {
    std::int16_t Codigo = NumeroComando(CodigoComando::Cancela);
    std::int16_t Boton = 0;  // a flag or small value; True is -1
    double X = CoordenadaIndefinida;
    double Y = CoordenadaIndefinida;
    std::string Texto{};

    ComandoGraf() = default;
    ComandoGraf(CodigoComando codigo, std::int16_t boton = 0, double x = CoordenadaIndefinida,
                double y = CoordenadaIndefinida, std::string texto = {})
        : Codigo(NumeroComando(codigo)), Boton(boton), X(x), Y(y), Texto(std::move(texto)) {}

    bool Es(CodigoComando c) const { return Codigo == NumeroComando(c); }
    bool operator==(const ComandoGraf&) const = default;
};
