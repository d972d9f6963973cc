#pragma once
// The check of a MUC subparcel label against the official norms: a
// cultivation subparcel takes a short cultivation code, a construction
// subparcel a construction reference of the sketch grammar.
#include <cstdint>
#include <string>

#include "attributes/defAtributos.h"

struct VeredictoNormas {
    std::string Normas;       // "Si", "No" or ""
    std::string Rotulo;       // the label to show afterwards (as given when silent)
    bool Cancelar = false;    // the operator has to type the label again
    bool Selecciona = false;  // select the whole label
};

// The program's title, which one question names.
inline constexpr const char* TituloPrograma = "Quimbrel";

// tipo and clase are the element's code type and centroid kind; titulo the
// caption of the label's frame ("Subparcela Construcción", "Subparcela
// Cultivo"). With preguntar the label is put in its normal form and the
// operator is told and asked (a beep before each question the norms ask);
// silent, only the verdict is given.
VeredictoNormas CompruebaNormasRotulo(std::int16_t tipo, std::int16_t clase, const std::string& titulo,
                                      const std::string& rotulo, bool preguntar, defAtributos::Interlocutor& dialogo);
