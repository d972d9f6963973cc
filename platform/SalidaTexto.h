#pragma once
// A text file written line by line while a long run goes on (the report of a
// calculation). Opening creates it empty; the lines gather in memory and each
// Vacia replaces the file, through the installed file system, with all that
// was written so far (never a half-written file), without waiting for the
// disk: a run's report is written again at every store and is worth nothing
// after a power cut. Lines are bytes; the caller converts them to the file's
// code page.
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
    // Stores what was written so far; false when the write failed.
    bool Vacia();
    void Cierra();

private:
    bool abierto_ = false;
    bool pendiente_ = false;
    std::string ruta_;
    std::string contenido_;
};
