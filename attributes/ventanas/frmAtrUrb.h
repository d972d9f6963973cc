#pragma once
// Attribute dialog of the classic urban centroids: subparcels, parcels with
// their street address, and blocks.
#include "attributes/AtrUrb.h"
#include "attributes/ventanas/DialogoCentroide.h"

class frmAtrUrb : public DialogoCentroide {
public:
    explicit frmAtrUrb(QWidget* padre = nullptr);

protected:
    bool CargaPropia() override;
    bool CompruebaPropia() override;
    bool EscribePropia() override;
    void Activacion() override;
    void FinCarga() override;

private:
    CajasUrb cajas_;
    QGroupBox *FrameManzana, *FrameParcela;
    QLineEdit *txtManzana, *txtPlano, *txtParcela;
    QCheckBox *chkRotNum, *chkIncremento;
};
