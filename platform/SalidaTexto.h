#pragma once
// A text file written line by line while a long run goes on (the report of a
// calculation). Opening creates it empty; the lines gather in memory and each
// Vacia stores what was written since the last store, through the installed
// file system, without waiting for the disk: a run's report is stored again
// at every step and is worth nothing after a power cut. A store adds the new
// bytes at the end of the file in place; when that cannot be done (the file
// was changed or replaced meanwhile, the write failed) it replaces the file
// with all that was written so far. Either way the file holds whole stores
// only, never a half-written one. Lines are bytes; the caller converts them
// to the file's code page.
#include <cstddef>
#include <string>
#include <string_view>

class SalidaTexto {
public:
    SalidaTexto() = default;
    ~SalidaTexto() { Cierra(); }
    SalidaTexto(const SalidaTexto&) = delete;
    SalidaTexto& operator=(const SalidaTexto&) = delete;

    // Creates the file empty (replacing an old one of that name). False when
    // it cannot be made: a folder in its place, a missing folder, a path
    // through a regular file. A file already open is closed first.
    bool Abre(const std::string& ruta);
    bool Abierto() const { return abierto_; }
    // Appends the bytes; false when nothing is open.
    bool Escribe(std::string_view bytes);
    // Stores what was written so far; false when the write failed (the file
    // then holds what the last store left, and the next store tries again).
    bool Vacia();
    void Cierra();

private:
    bool abierto_ = false;
    std::string ruta_;
    std::string contenido_;
    // Bytes of contenido_ the file holds.
    std::size_t guardado_ = 0;
};
