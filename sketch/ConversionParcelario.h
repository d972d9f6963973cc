#pragma once
// The General floor's elements turned into elements of a cadastral map: the
// map code of each sketch code for the kind of map and its style family,
// and the conversion of one element (lines and texts re-coded, a symbol as
// the house number of the parcel's street, a centroid rebuilt with the
// parcel's cadastral attributes).
#include <cstdint>
#include <string>

#include "core/documento/RegistrosGraf.h"
#include "core/documento/cldGElto.h"
#include "sketch/RegistrosParcela.h"

class clDat;

// The map code of a sketch code (trimmed, compared with its letter case):
// "" when the element is not copied. tipoParcelario 1 urbana, 21
// disseminated, 22 rústica, 23 subparcels only; estiloDestino 11 classic,
// any other MUC; normas 240 rústica, any other urbana; rotuloCorto for a
// "CI" centroid labelled with a short code.
std::string CodigoParcelario(const std::string& codigo, std::int16_t tipoParcelario, std::int16_t estiloDestino,
                             std::int16_t normas, bool rotuloCorto);

class ConversionParcelario {
public:
    explicit ConversionParcelario(const DatGenPAR& general) : general_(general) {}

    // Converts Elto by the target code record Codigo and adds it (or the
    // element built from it) to the target: "" when added or left out by
    // rule, else the message. Never raises; a step that fails is skipped.
    std::string AñadeEltoParcelario(clDat& destino, bool destinoMUC, double escala);
    // Places the house-number text of Nuevo under the symbol's point; false
    // when it has no text.
    bool SituarRotuloPolicia(double escala);
    // Moves the text of Elto back so that it starts where the sketch's did.
    void AjustaRotuloCroquis(double escala);

    cldGElto Elto;     // a copy of the sketch element
    cldGElto Nuevo;    // the map element being built
    RegCodigo Codigo;  // the target code's record

private:
    std::string Centroide(clDat& destino, bool destinoMUC);
    const DatGenPAR& general_;
};
