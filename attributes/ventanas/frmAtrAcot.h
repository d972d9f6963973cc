#pragma once
// Attribute dialog of dimensions: height, capture mode and distance, the
// position of the value text and the value text of a stored dimension.
#include "attributes/AtrAcot.h"
#include "attributes/ventanas/DialogoAtributos.h"

class QSlider;

class frmAtrAcot : public DialogoAtributos {
public:
    explicit frmAtrAcot(QWidget* padre = nullptr);

protected:
    bool CargaPropia() override;
    void LeeCajas() override;
    void PonCajas() override {}
    bool CompruebaPropia() override;
    bool EscribePropia() override;
    void Activacion() override;

private:
    void CambiaModo();

    CajasAcot cajas_;
    QGroupBox* FrameRotulo = nullptr;
    QGroupBox* FrameModoAcot = nullptr;
    QLineEdit* txtRotulo = nullptr;
    QRadioButton* optModo2 = nullptr;
    QRadioButton* optModo3 = nullptr;
    QLineEdit* txtDistancia = nullptr;
    QLineEdit* txtAltoAcot = nullptr;
    QSlider* SliderPosicion = nullptr;
};
