#pragma once
// Whole-file reads and safe whole-file writes. A write goes to a temporary
// file in the same folder, is flushed, and is renamed over the old file, so a
// crash during a save never leaves a half-written file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads the whole file; false when it cannot be opened or read.
bool LeeArchivoCompleto(const std::string& ruta, std::vector<std::uint8_t>& datos);
bool LeeArchivoTexto(const std::string& ruta, std::string& texto);

// Replaces the file with the given bytes. The new file keeps the permission
// bits of the one it replaces. Returns false (and leaves the old file as it
// was) when any step fails.
bool EscribeArchivoSeguro(const std::string& ruta, const std::uint8_t* datos, std::size_t n);
inline bool EscribeArchivoSeguro(const std::string& ruta, const std::vector<std::uint8_t>& datos) {
    return EscribeArchivoSeguro(ruta, datos.data(), datos.size());
}
inline bool EscribeArchivoSeguro(const std::string& ruta, std::string_view texto) {
    return EscribeArchivoSeguro(ruta, reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size());
}
