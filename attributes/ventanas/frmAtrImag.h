#pragma once
// Attribute dialog of image elements: the picture drawn, its width, the
// placement mode and the textual and image attributes.
#include "attributes/AtrImag.h"
#include "attributes/ventanas/DialogoAtributos.h"

class frmAtrImag : public DialogoAtributos {
public:
    explicit frmAtrImag(QWidget* padre = nullptr);

protected:
    bool CargaPropia() override;
    void LeeCajas() override;
    void PonCajas() override {}
    bool CompruebaPropia() override;
    bool EscribePropia() override;
    void Activacion() override;

private:
    void CambiaModo();

    CajasImag cajas_;
    std::string etiquetaDibujo_;  // the picture drawn (imgDibujo's tag)
    QGroupBox* FrameModoImag = nullptr;
    QRadioButton* optSituacionImag = nullptr;
    QRadioButton* optSituTam = nullptr;
    QLabel* lblAncho = nullptr;
    QLineEdit* txtAncho = nullptr;
    QLabel* imgDibujo = nullptr;
    QPushButton* cmdDibujo = nullptr;
};
