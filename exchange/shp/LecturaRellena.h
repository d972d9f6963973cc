#pragma once
// Reads shared by the shapefile and dBase readers: a header or table read
// where bytes missing at the end of the file count as zero, and the
// numbered errors of their failure reports.
#include <cstdint>
#include <string>

class LecturaArchivo;

namespace lectura_shp {

// The checks before a file is opened: false, with the report set, when the
// path (blanks trimmed) names nothing, a folder or a hidden file ("Error: No
// existe " + path) or something other than a regular file (noEsArchivo).
bool CompruebaArchivo(const std::string& ruta, const char* noEsArchivo, std::string& informe);
// Reads n bytes at the offset; the part past the end of the file is zeros.
// Throws the read error when the file gives fewer bytes than its size says.
void LeeRellena(LecturaArchivo& archivo, std::uint64_t posicion, void* destino, std::size_t n);
// Throws the numbered read error.
[[noreturn]] void LanzaErrorLectura();
// The report line of what a failed open caught (called in its handler):
// CR LF + "Error " + number + ": " + description + " (" + procedure + ")." +
// CR LF; a numbered error as it is, exhausted memory and anything else under
// numbers of their own.
std::string LineaFallo(const char* procedimiento);
// Whole number halved to the even one: round((a) / divisor).
std::int64_t DivideAlPar(std::int64_t a, std::int64_t divisor);

}  // namespace lectura_shp
