#pragma once
// frmSpf: the area calculation of a whole graphic file, level by level, on
// the calculation dialogs' frame. The results are stored into the origin.
#include "analysis/ventanas/frmCalculo.h"

class frmSpf : public frmCalculo {
public:
    explicit frmSpf(Impresora* impresora = nullptr, QWidget* padre = nullptr);

protected:
    void Calcular() override;
    std::string RechazoOrigen(clDat& origen) override;
    bool OrigenAceptado() override;
};
