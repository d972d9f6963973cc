#pragma once
// The chooser of the current MUC centroid style (frmEstiloMUCAct), as the
// main window's Dibujo > Estilo centroides MUC opens it by key: the style
// put, shown modally, the style read (the one put when cancelled).
#include <cstdint>
#include <string>

class DialogoEstiloMUC {
public:
    virtual ~DialogoEstiloMUC() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void PonerEstilo(std::int16_t estilo) = 0;
    virtual void Muestra() = 0;
    virtual std::int16_t LeerEstilo() const = 0;
};
