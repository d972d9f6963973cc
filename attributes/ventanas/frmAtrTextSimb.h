#pragma once
// Attribute dialog of symbols, symbol centroids, labels, spot heights and
// general labelling centroids.
#include "attributes/AtrTextSimb.h"
#include "attributes/ventanas/DialogoAtributos.h"

class frmAtrTextSimb : public DialogoAtributos {
public:
    explicit frmAtrTextSimb(QWidget* padre = nullptr);

protected:
    bool CargaPropia() override;
    void LeeCajas() override;
    void PonCajas() override;
    bool CompruebaPropia() override;
    bool EscribePropia() override;
    void Activacion() override;

private:
    CajasTextSimb cajas_;
    QGroupBox* FrameRotulo = nullptr;
    QLineEdit* txtRotulo = nullptr;
};
