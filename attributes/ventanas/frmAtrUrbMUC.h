#pragma once
// Attribute dialog of the MUC centroids of the urban style: plan, block and
// parcel, and the urban cadastral reference.
#include "attributes/ventanas/DialogoMUC.h"

class frmAtrUrbMUC : public DialogoMUC {
public:
    explicit frmAtrUrbMUC(QWidget* padre = nullptr);

protected:
    bool CargaPropia() override;
    bool CompruebaPropia() override;
    bool EscribePropia() override;
    void Activacion() override;
    void RotulaAlCancelar(cldGElto& elto) override;

private:
    CajasUrbMUC cajas_;
    QGroupBox *FrameManzana, *FrameParcela;
    QLineEdit *txtManzana, *txtPlano, *txtParAlfa;
    QCheckBox* chkRotNum;
};
