#pragma once
// Attribute dialog of the MUC centroids of the free styles: the cadastral
// reference typed as two halves, and for a parcel the style that decides its
// label.
#include "attributes/AtrLibreMUC.h"
#include "attributes/ventanas/DialogoMUC.h"

class frmAtrLibreMUC : public DialogoMUC {
public:
    explicit frmAtrLibreMUC(QWidget* padre = nullptr);

protected:
    bool CargaPropia() override;
    void LeeCajas() override;
    void PonCajas() override;
    bool CompruebaPropia() override;
    bool EscribePropia() override;
    void Activacion() override;
    void RotulaAlCancelar(cldGElto& elto) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void OpcionPulsada();

    CajasLibreMUC cajas_;
    // Null until made: the event filter sees the first boxes' events before
    // the later ones exist.
    QLineEdit *txtRefI = nullptr, *txtRefD = nullptr;
    QRadioButton *opt7I = nullptr, *opt7D = nullptr, *opt14 = nullptr;
};
