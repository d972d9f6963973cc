#pragma once
// The data root dialog: the user browses to a folder, or has one proposed
// ("Selvatro" at the top of the drive or inside the selected folder), and
// accepts it as the data root; the data folders are made in it and their
// keys saved in the settings.
#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class frmInfoPath : public QDialog {
public:
    explicit frmInfoPath(QWidget* padre = nullptr);
    void valCopyRight(const std::string& texto);
    // The selected folder (shown as the window title), without a final "/".
    std::string Seleccionada() const { return seleccionada_; }
    // Moves the folder list to a folder and runs the folder change.
    void FijaCarpeta(const std::string& carpeta);
    void Drive1_Change();
    void Image2_Click();
    void cmdSelvatro_Click();
    void cmdNuevaSelvatro_Click();
    void cmdAceptar_Click();

    QComboBox* Drive1;
    QListWidget* Dir1;
    QToolButton* Image2;
    QLabel* lblActual;
    QLabel* lblNueva;
    QPushButton* cmdSelvatro;
    QPushButton* cmdNuevaSelvatro;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

private:
    void Dir1_Change();
    void Atajo(QPushButton* boton);
    std::string nombre_ = "Selvatro";
    std::string carpeta_;       // the folder list's folder
    std::string seleccionada_;
};
