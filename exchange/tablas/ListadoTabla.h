#pragma once
// The printed listing of a code table as lines: a bold five-line header on
// every page, 66 record lines a page, sorted by one code at its full stored
// width in byte order (A before A1, 1000 before 2, equal keys in table
// order), and a bold closing count.
#include <string>
#include <vector>

#include "core/base/Listados.h"
#include "exchange/tablas/TablaTBF.h"

inline constexpr int LineasPaginaTabla = 66;

// `copyRight` gives the first 8 characters of the heading, `fecha` the
// date's text, `archivo` the table's path.
std::vector<LineaListado> ListadoTabla(const TablaTBF& tabla, bool porExterno, const std::string& copyRight,
                                       const std::string& archivo, const std::string& fecha);
