#pragma once
// The printed list of graphic files as lines: the used slots sorted by their
// name in capitals (Windows-1252 codes, so accented letters after Z; equal
// names in list order), a bold five-line header on every page, 66 entries a
// page with the columns of the list's type, and a bold closing count.
#include <string>
#include <vector>

#include "core/base/Listados.h"
#include "lists/ListaArchivos.h"

inline constexpr int LineasPaginaListaArchivos = 66;

// The slots 0 to UltimoRegistro sorted as the listing prints them (empty
// slots first); the list keeps its own order.
std::vector<RegListaArchivos> OrdenListado(const ListaArchivos& lista);

// `copyRight` gives the header's first 8 characters, `ruta` the list's path,
// `fecha` the date's text.
std::vector<LineaListado> ListadoArchivos(const ListaArchivos& lista, const std::string& copyRight,
                                          const std::string& ruta, const std::string& fecha);
