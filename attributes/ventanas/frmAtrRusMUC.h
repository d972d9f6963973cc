#pragma once
// Attribute dialog of the MUC centroids of the rural style: delegation,
// municipality, sector, polygon and parcel, the rural cadastral reference and
// the automatic unique subparcel.
#include "attributes/ventanas/DialogoMUC.h"

class frmAtrRusMUC : public DialogoMUC {
public:
    explicit frmAtrRusMUC(QWidget* padre = nullptr);

protected:
    bool CargaPropia() override;
    bool CompruebaPropia() override;
    bool EscribePropia() override;
    void Activacion() override;
    void RotulaAlCancelar(cldGElto& elto) override;

private:
    void MuestraSprAuto();

    MarcoSprUnica spr_{};

    CajasRusMUC cajas_;
    QGroupBox* FramePoligono;
    QLineEdit *txtPoligono, *txtSector, *txtMunicipio, *txtDelegacion;
};
