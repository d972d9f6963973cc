#pragma once
// The system object of the running program: the standard one plus Qt's event
// processing, command line and regional formats.
#include "platform/Sistema.h"

class SistemaQt : public Sistema {
public:
    std::vector<std::string> ArgumentosLinea() const override;
    std::string CarpetaConfiguracion() const override;
    void ProcesaEventos() override;
    void PulsaTab() override;
    bool LanzaPrograma(const std::string& ruta) override;
    int AnchoPantalla() const override;
    std::string SeparadorDecimalRegional() const override;
    std::string NumeroRegional(double valor, int decimales) const override;
    std::string FechaRegional(double dias) const override;
    std::string PorcentajeRegional(double fraccion) const override;
    std::string FechaHoraRegional(double dias) const override;
};
// Regional formats follow QLocale(): the user's system locale unless a test
// sets another default.
