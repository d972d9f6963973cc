#pragma once
// The data root dialog: the user browses to a folder, or has one proposed
// ("Selvatro" at the top of the drive or inside the selected folder), and
// accepts it as the data root; the data folders are made in it and their
// keys saved in the settings.
#include <QDialog>
#include <memory>
#include <string>

#include "comunes/ventanas/ListaCarpetas.h"
#include "mainwin/DialogosPrincipales.h"

class QLabel;
class QPushButton;

class frmInfoPath : public QDialog, public DialogoCarpetaRaiz {
public:
    explicit frmInfoPath(QWidget* padre = nullptr);
    ~frmInfoPath() override;
    void valCopyRight(const std::string& texto) override;
    void Muestra() override { exec(); }
    // The selected folder (shown as the window title), without a final "/".
    std::string Seleccionada() const { return carpetas_->Seleccionada(); }
    // Moves the folder list to a folder and runs the folder change.
    void FijaCarpeta(const std::string& carpeta) { carpetas_->FijaCarpeta(carpeta); }
    void Drive1_Change() { carpetas_->CambiaUnidad(); }
    void Image2_Click() { carpetas_->Subir(); }
    void cmdSelvatro_Click();
    void cmdNuevaSelvatro_Click();
    void cmdAceptar_Click();

    QLabel* lblActual;
    QLabel* lblNueva;
    QPushButton* cmdSelvatro;
    QPushButton* cmdNuevaSelvatro;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

private:
    void Dir1_Change();
    void Atajo(QPushButton* boton);
    std::unique_ptr<ListaCarpetas> carpetas_;
    std::string nombre_ = "Selvatro";
};
