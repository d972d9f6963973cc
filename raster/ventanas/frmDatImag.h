#pragma once
// The image folder dialog: the user picks the folder that is to hold the
// image folder "DatImag" (or has the data root proposed on the selected
// volume) and accepts it; "DatImag" is made inside it when missing and its
// path saved in the settings (section "Instal", key "DatImag"). Nothing is
// returned: the main window reads the setting again afterwards.
#include <QDialog>
#include <memory>
#include <string>

#include "comunes/ventanas/ListaCarpetas.h"

class QGroupBox;
class QLabel;
class QPushButton;

class frmDatImag : public QDialog {
public:
    explicit frmDatImag(QWidget* padre = nullptr);
    ~frmDatImag() override;
    // The family caption: its first 8 characters name the settings
    // application and the proposed root folder. Loads the dialog again.
    void valCopyRight(const std::string& texto);

    // The folder list's folder, without a final "/": the one accepted.
    std::string Seleccionada() const { return carpetas_->Seleccionada(); }
    void FijaCarpeta(const std::string& carpeta) { carpetas_->FijaCarpeta(carpeta); }
    ListaCarpetas& Carpetas() { return *carpetas_; }
    void cmdSelvatro_Click();
    void cmdAceptar_Click();

    QGroupBox* Frame1;
    QLabel *lblCopyRight, *lblActual, *lblNueva;
    QPushButton *cmdSelvatro, *cmdAceptar, *cmdCancelar;

private:
    void Carga();
    void Dir1_Change();
    // Makes the folder and its "DatImag" when missing and saves the path;
    // false (with a message, the setting unchanged) when either cannot be made.
    bool GuardarCarpeta(const std::string& carpeta);
    std::string Actual() const;
    std::unique_ptr<ListaCarpetas> carpetas_;
    std::string aplicacion_ = "Selvatro";
};
