#pragma once
// frmCodSAct, the current code-set chooser: the document's display mode,
// every code or one code set, chosen among eight options. Modal; the caller
// gives the present mode and reads the chosen one after it closes.
#include <QDialog>
#include <cstdint>
#include <string>

#include "codes/VentanasCodigos.h"

class frmCodSAct : public QDialog, public DialogoConjuntoActual {
public:
    explicit frmCodSAct(QWidget* padre = nullptr);

    void valCopyRight(const std::string& v) override;
    void PonerSeleccion(std::int16_t mascara) override;
    std::int16_t LeerSeleccion() const override { return mascaraActual_; }
    void Muestra() override { exec(); }

private:
    std::int16_t mascaraActual_ = 0;
};
