#pragma once
// frmHerencia: the inheritance check of a graphic file with a stored surface
// calculation, and optionally its boundaries report and ".csl" file, on the
// calculation dialogs' frame.
#include "analysis/ventanas/frmCalculo.h"

class frmHerencia : public frmCalculo {
public:
    explicit frmHerencia(Impresora* impresora = nullptr, QWidget* padre = nullptr);

    QGroupBox* fraLinderos;
    QCheckBox* chkLinderos;
    QLabel* lblLinderos;
    const std::string& ArchivoLinderosElegido() const { return ArchivoLinderos; }

protected:
    void Calcular() override;
    std::string RechazoOrigen(clDat& origen) override;
    bool OrigenAceptado() override;
    void OcultaEntradas() override;

private:
    void chkLinderos_Click();
    // The ".csl" to write: false when the user gave up.
    bool DialogoArchivoLinderos(std::string& archivo);
    std::string ArchivoLinderos;
    bool enClick_ = false;
};
