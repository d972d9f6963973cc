#pragma once
// Pieces of the FICC import run: the loading of the set's attribute
// file into the table the capture-unit reader looks texts up in.
#include <cstdint>
#include <string>

#include "exchange/ficc/LectorFICC.h"

class InformeFICC;
class OyenteCalculo;

// Loads the attribute file `ruta` (records of the set's separator kind) into
// the look-ups' table, which is emptied first; the number of records loaded.
// No file there: `ruta` becomes "", and "NO se encontró el archivo de
// atributos: " and the path go to the log (after "ERROR: "), the report box
// and a message box. A header that is not "A" and the set's letter ("U" or
// "R"; the MUC sets "C"): its reason the same three ways (the MUC sets: no
// message box), nothing loaded, `ruta` kept. A file
// of one record or less loads nothing, silently. The bar moves about forty
// times. A failed read passes as ErrorSistema.
std::int32_t CargarAtributosFICC(VarianteFICC v, std::string& ruta, std::int16_t tipoSeparador, CodigosDGC& codigos,
                                 OyenteCalculo* oyente, InformeFICC* informe, const std::string& titulo = "Quimbrel");
