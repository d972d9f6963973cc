#pragma once
// The font families that the default printer offers, which decide which
// entries of the program's permanent font list are available. Engine code
// asks through the installed object; the standard one offers none (as with
// no printer), the program installs the Qt one and tests their own double.
#include <string>
#include <vector>

class FuentesImpresora {
public:
    virtual ~FuentesImpresora() = default;
    // Names of the families offered. May throw when they cannot be asked for.
    virtual std::vector<std::string> Familias() const { return {}; }
};

// The installed object (the standard one when none was installed).
FuentesImpresora& fuentesImpresora();
// Installs f (not owned); nullptr goes back to the standard one.
void InstalaFuentesImpresora(FuentesImpresora* f);
