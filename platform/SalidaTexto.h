#pragma once
// A text file written line by line while a long run goes on (the report of a
// calculation): created empty when opened, each line appended as it comes.
// Lines are bytes; the caller converts them to the file's code page.
#include <cstdio>
#include <string>
#include <string_view>

class SalidaTexto {
public:
    SalidaTexto() = default;
    ~SalidaTexto() { Cierra(); }
    SalidaTexto(const SalidaTexto&) = delete;
    SalidaTexto& operator=(const SalidaTexto&) = delete;

    // Creates the file (replacing an old one of that name) and keeps it open.
    // False when it cannot be created: a folder in its place, a missing folder,
    // a path through a regular file. A file already open is closed first.
    bool Abre(const std::string& ruta);
    bool Abierto() const { return f_ != nullptr; }
    // Appends the bytes; false when nothing is open or the write fails.
    bool Escribe(std::string_view bytes);
    // Pushes what was written so far to the file.
    void Vacia();
    void Cierra();

private:
    std::FILE* f_ = nullptr;
};
