#pragma once
// Attribute dialog of the classic disseminated centroids: subparcels and
// parcels with their composed label and street address.
#include "attributes/AtrDis.h"
#include "attributes/ventanas/DialogoCentroide.h"

class frmAtrDis : public DialogoCentroide {
public:
    explicit frmAtrDis(QWidget* padre = nullptr);

protected:
    bool CargaPropia() override;
    bool CompruebaPropia() override;
    bool EscribePropia() override;
    void Activacion() override;
    void FinCarga() override;

private:
    CajasDis cajas_;
    QGroupBox *FrameCuadricula, *FrameParcela;
    QLineEdit *txtCaractIni, *txtPlano, *txtCuadricula, *txtParcela;
    QCheckBox* chkIncremento;
};
