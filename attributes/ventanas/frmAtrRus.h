#pragma once
// Attribute dialog of the classic rural centroids: subparcels, parcels (with
// the automatic unique subparcel) and polygons.
#include "attributes/AtrRus.h"
#include "attributes/ventanas/DialogoCentroide.h"

class frmAtrRus : public DialogoCentroide {
public:
    explicit frmAtrRus(QWidget* padre = nullptr);

protected:
    bool CargaPropia() override;
    bool CompruebaPropia() override;
    bool EscribePropia() override;
    void Activacion() override;
    void FinCarga() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MuestraSprAuto();

    MarcoSprUnica spr_{};

    CajasRus cajas_;
    QGroupBox* FramePoligono;
    QLineEdit *txtPoligono, *txtZonaCon, *txtEntMenor, *txtParcela;
    QCheckBox *chkAbstracta, *chkIncremento;
};
