#pragma once
// The list of graphic files that an export or a merge works on, chosen in the
// list window (key frmArchivos) shown modally for the list type asked.
#include <cstdint>
#include <string>
#include <vector>

#include "lists/ListaArchivos.h"

class QWidget;

// The entries of the chosen list that name a graphic file, in list order,
// and the list's path in `archivoLAG` ("" when none was opened). Nothing when
// no list window is registered or the window was left without a list.
std::vector<RegListaArchivos> EligeListaArchivos(QWidget* dueño, const std::string& copyRight, std::int32_t tipo,
                                                 std::string& archivoLAG);
