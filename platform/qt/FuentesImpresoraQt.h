#pragma once
// The printer's font families as Qt's font database knows them (the printer
// draws with the fonts installed here).
#include "platform/FuentesImpresora.h"

class FuentesImpresoraQt : public FuentesImpresora {
public:
    std::vector<std::string> Familias() const override;
};
