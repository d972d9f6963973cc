#pragma once
// The topology run of the topology dialog, as engine code: the destination
// graphic file made as a copy of the origin, and the run that reads the
// selected lines of the origin, links them with the line union, passes them
// with the contour lines to the topology engine, removes them from the
// destination and adds the arcs in their place. The origin file is never
// written. The dialog shows the messages and errors these return.
#include <cstdint>
#include <memory>
#include <string>

#include "analysis/PanelCalculo.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"

// The check of a destination path chosen in the file dialog: "" when it can
// be used, else the message to show (with Retry and Cancel). rutaOrigen is ""
// when no origin is open.
std::string CompruebaRutaDestino(const std::string& ruta, const std::string& rutaOrigen);

// Makes the destination: a byte copy of the origin's file at `ruta`, writable,
// opened as a new document in `destino` with every code visible. A previous
// destination document is closed and its file deleted first. On failure the
// copy is deleted, `destino` is left empty and `mensaje` holds what to show;
// `errorSistema` tells whether it is the text of an error box (the standard
// one of the calculation dialogs) rather than a warning.
bool CreaDestino(const clDat& origen, const std::string& ruta, const std::string& titulo,
                 const std::string& carpetaImagenes, clMath* geometria, std::unique_ptr<clDat>& destino,
                 std::string& mensaje, bool& errorSistema);

// Closes the destination and deletes its file (every end of a run but success).
void DescartaDestino(std::unique_ptr<clDat>& destino);

struct OpcionesTopologia {
    std::string Seleccion;      // caption of the chosen selection option
    bool IncluirCurvas = true;  // contour lines are read too
    std::int16_t Decimales = 2;
    double Proximidad = 1;      // centimetres
    double VectorMinimo = 2;    // centimetres
};

enum class FinTopologia { Calculado, NoCalculado, NoHayTramos, Error };

struct ResultadoTopologia {
    FinTopologia Fin = FinTopologia::Error;
    std::string RutaInforme;  // the report file, kept only after success
    std::string TextoError;   // for the error box of the Error end
};

// The run. On success the destination is saved and closed (destino empty)
// and the report file holds the whole report; on every other end the report
// file and the destination file are deleted.
ResultadoTopologia CalculoTopologico(clDat& origen, std::unique_ptr<clDat>& destino, const OpcionesTopologia& opciones,
                                     PanelCalculo& panel, std::int32_t numeroPuntosOrigen);
