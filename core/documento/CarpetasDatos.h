#pragma once
// The data folders where graphic, image and exchange files are looked for.
#include <string>

// A data folder of the settings (section "Instal", key `clave`, application
// `familia`); a stored folder that does not exist gives the folder `clave`
// under the data root. The result ends in the path separator.
std::string CarpetaCalculo(const std::string& familia, const std::string& clave);
