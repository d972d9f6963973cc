#pragma once
// What the calculation dialogs decide without a window: the check of a
// graphic file chosen in the open dialog. The data folders they read are
// CarpetaCalculo (core/documento/CarpetasDatos.h), their progress bars
// BarraCalculo and their running report text TextoConLinea (core/calculo/).
#include <string>

// The check of a path chosen as origin: "" when it can be used, else the
// text of the Retry/Cancel box.
std::string CompruebaRutaGrafica(const std::string& ruta);
