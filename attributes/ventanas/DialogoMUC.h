#pragma once
// What the MUC centroid dialogs add: their own copy of the element, given
// back (and, when capturing, relabelled) whenever the dialog closes without
// acceptance; the norms and reference display boxes; the street group with
// the place code; the checks on leaving the shared boxes; and a reference
// the element refuses, which undoes the acceptance.
#include <memory>

#include "attributes/AtrMUC.h"
#include "attributes/ventanas/DialogoCentroide.h"

class DialogoMUC : public DialogoCentroide {
public:
    explicit DialogoMUC(QWidget* padre = nullptr);
    ~DialogoMUC() override;

    void Iniciar(const std::string& textoFamilia, cldGElto* elto, clDat* dat, const EstadoVentana& estado,
                 int modificar, const std::string& pathDatImag) override;

protected:
    // Builds the shared MUC controls on the dialog's boxes.
    void PreparaMUC(CajasMUC& c, const char* tituloRefCat);
    // The size, angle and z boxes refuse a wrong value on leaving them
    // (once the frame has built them).
    void VigilaModoYCota();
    // Loading of what every MUC dialog shows (after its identity boxes).
    void CargaMUC();
    void FinCarga() override;
    void AlCerrarSinAceptar() override;
    // The label of a captured element given back on cancel.
    virtual void RotulaAlCancelar(cldGElto& elto) = 0;
    // Writes the element; a refused reference restores it and tells why.
    bool EscribeConReferencia(bool escribeRefCat);
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    static QLineEdit* CreaVisor(const char* nombre);

    std::unique_ptr<cldGElto> EltoCopia;
    QGroupBox* FrameRefCat = nullptr;
    QLineEdit* txtNormas = nullptr;
    QLineEdit* txtRefCat = nullptr;
    QLineEdit* txtParcela = nullptr;
    QCheckBox* chkIncremento = nullptr;

private:
    CajasMUC* muc_ = nullptr;
};
