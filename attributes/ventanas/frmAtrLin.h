#pragma once
// Attribute dialog of lines: capture mode, z, linear entity number and code
// coincidences.
#include <array>

#include "attributes/AtrLin.h"
#include "attributes/ventanas/DialogoAtributos.h"

class QCheckBox;

class frmAtrLin : public DialogoAtributos {
public:
    explicit frmAtrLin(QWidget* padre = nullptr);

    // The list file of the linear-entity pickers, kept from one to the next.
    std::string ArchivoELN;

protected:
    bool CargaPropia() override;
    void LeeCajas() override;
    void PonCajas() override;
    bool CompruebaPropia() override;
    bool EscribePropia() override;
    void Activacion() override;

private:
    void ActualizaModoLin();
    void cmdElin_Click(int caja);

    CajasLin cajas_;
    QGroupBox* FrameElin = nullptr;
    QGroupBox* FrameCoinc = nullptr;
    QGroupBox* FrameModoLin = nullptr;
    QGroupBox* FrameCota = nullptr;
    QLineEdit* txtElin = nullptr;
    QCheckBox* chkCoinc = nullptr;
    std::array<QLineEdit*, 3> txtCd{}, txtEln{};
    std::array<QPushButton*, 4> cmdElin{};
    QRadioButton* optModoPt = nullptr;
    QRadioButton* optModoCont = nullptr;
    QLabel* lblVector = nullptr;
    QLineEdit* txtVector = nullptr;
    QLabel* lblAnguloMin = nullptr;
    QLineEdit* txtAnguloMin = nullptr;
};
