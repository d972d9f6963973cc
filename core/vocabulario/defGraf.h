#pragma once
// Graphic vocabulary shared by codes and pens: code types and the centroid
// kind test, the permanent font list, the map from ANSI codes to the glyphs of
// the stroke font, the names of text styles, justifications and decimals, and
// the listing of user symbol files.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace defGraf {

// ---- Code types ----

bool EsTipoCodigo(std::int16_t tipo);
// Short name, "?" when not a code type.
std::string NombreTipoCodigo(std::int16_t tipo);
// Long name, "Tipo de código no definido" when not a code type.
std::string NombreTipoCodigoLargo(std::int16_t tipo);
// True for the fifteen centroid kinds.
bool EsEstiloCentroide(std::int16_t estilo);

// ---- Font list ----
// The fonts by their permanent number: entry 0 is the system's stroke font,
// always available; the others are available when the default printer
// offers a family of that name (or of the local font that stands for it).
// The list is built on first use; building it asks the printer, and a failure
// to ask passes to the caller with the list built as far as it got.

struct Fuente {
    std::string Nombre;
    std::int16_t Tipo = 0;  // its number, equal to its position
    bool Estado = false;    // available
};

// Builds the list when not built yet or when forzar; returns the highest
// font number (164).
std::int16_t CargaListaFuentes(bool forzar);
std::int16_t RecargaFuentes();
// Builds the list if needed, restarts the enumeration and returns 164.
std::int16_t NumeroFuentes();
// The next available font of the enumeration; false after the last one.
bool SiguienteFuente(std::string& nombre, std::int16_t& numero);
// Name of a font number, "?" when there is none.
std::string NombreFuente(std::int16_t numero);
// True when the name (letter case ignored) is in the list, available or not;
// "Selvatro" stands for the stroke font.
bool ExisteFuente(const std::string& nombre);
// An available font by name, or by number when the name is empty; both are
// written on success and left as passed on failure.
bool BuscaFuente(std::string& nombre, std::int16_t& numero);
// The list itself (building it if needed).
const std::vector<Fuente>& GFuentes();

// ---- Stroke font glyphs, text styles, justifications, decimals ----

// Glyph of the stroke font that draws each ANSI (Windows-1252) code.
void TablaCaracteresAnsi(std::array<std::uint8_t, 256>& tabla);
std::string NombreEstiloTexto(std::int16_t estilo);
std::string NombreJustificacion(std::int16_t justificacion);
std::string NombreDecimales(std::int16_t decimales);

// ---- User symbol files ----

// Lists the valid user symbol files ("zsm" + five figures + ".zsm" with the
// symbol signature) of a folder: their numbers and 16-character names from
// index 0; returns how many. Unreadable files are left out.
std::int32_t ListaArchivosSimbolos(const std::string& carpeta, std::vector<std::int16_t>& numeros,
                                   std::vector<std::string>& nombres);

}  // namespace defGraf
