#pragma once
// The reference layers that a graphic file brings back when it is opened:
// its reference digital image and its reference graphic file, both stored in
// the file's header. The commands of the reference layers provide this
// family, registered in the window registry (key CapasRef) with the main
// window they act on; with none registered the opening skips both steps.
#include <cstdint>
#include <string>

class CapasReferencia {
public:
    virtual ~CapasReferencia() = default;
    // Activates the reference digital image stored in the file: its display
    // mode, its path and its displacement.
    virtual void RestaurarIDRef(std::int32_t modo, const std::string& ruta, double dx, double dy) = 0;
    // Makes the file at `ruta` the reference graphic file with its stored
    // colour; `encontrado` False when the file does not exist.
    virtual void AbrirAGRef(const std::string& ruta, std::int32_t numero, bool& encontrado) = 0;
};

// Registers the reference layers of the main window's commands (key CapasRef).
void RegistraCapasReferencia();
