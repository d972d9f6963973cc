#pragma once
// The choice of a FICC set's tramo file for the import window: the open-file
// dialog, the questions about a doubtful MUC file, the reader's analysis and
// scan of the capture units, and a refusal or a failure shown to the user.
// The reader (exchange/ficc/LectorFICC) asks nothing; this is where the user
// is asked.
#include <string>

#include "exchange/ficc/LectorFICC.h"

class OyenteCalculo;

// The open-file dialog for the tramo file, from the folder of the settings'
// "Instal"/"DatFmt" under the first 8 characters of valCopyRight, asking
// again (Retry/Cancel) after an empty name, a wrong extension or a missing
// file. The path, or "" with `cancelado`. MUC: a dialog that fails is said
// ("Error n, … (Abrir Urbana FICC-DGC-MUC)") and gives "" without
// `cancelado`.
std::string ElegirArchivoTramos(VarianteFICC v, const std::string& titulo, const std::string& valCopyRight,
                                bool& cancelado);

// The reader's scan of a chosen file, each doubt of its analysis asked
// (Yes/No, the window's caption as title): Yes lets it pass and the
// analysis runs again, anything else leaves the refusal a No gives.
UnidadesTramos ExplorarUnidadesPreguntando(VarianteFICC v, const std::string& ruta, const std::string& titulo,
                                           OyenteCalculo* oyente = nullptr);

// The whole choice: dialog, analysis, scan. A refusal or a failure is shown
// as the window shows it and gives an empty `ruta`.
UnidadesTramos BuscarUnidadesCaptura(VarianteFICC v, const std::string& titulo, const std::string& valCopyRight,
                                     std::string& ruta, OyenteCalculo* oyente = nullptr);
