#pragma once
// The image chooser: a modal dialog whose folder and file lists show only
// the image folder and the folders below it, with a preview; it returns the
// chosen picture named relative to the image folder, an empty name when the
// operator removes the picture, and the name it received on every other way
// out.
#include <QDialog>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class frmAbrirImag : public QDialog {
public:
    explicit frmAbrirImag(QWidget* padre = nullptr);
    ~frmAbrirImag() override;

    // Set before the dialog is shown.
    void valCopyRight(const std::string& texto);
    // The image folder, ending in "/".
    void valPathDatImag(const std::string& carpeta) { valPathDatImag_ = carpeta; }
    // The starting picture: relative to the image folder or a full path under it.
    void valImagenOrg(const std::string& nombre);
    void valVisImagen(bool v) { valVisImagen_ = v; }

    // The result, read after the dialog has closed.
    const std::string& valImagenFinal() const { return valImagenFinal_; }

    // Loads the starting picture and the lists (run when the dialog is shown).
    void Inicio();

    // The folder the lists show (resolved), for the tests.
    const std::string& CarpetaActual() const { return carpeta_; }
    // Puts the folder list on a folder, through the image folder's rule.
    void CambiaCarpeta(const std::string& carpeta);

    QListWidget *Dir1, *File1;
    QLabel *Image1, *Label1, *lblCarpeta, *lblCopyRight;
    QToolButton* Image2;
    QPushButton *cmdAceptar, *cmdQuitar, *cmdCancelar;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void MensajeCarpeta();
    void LlenaListas();
    void MuestraPrevia(const std::string& ruta);
    void File1_Click();
    void cmdAceptar_Click();
    void cmdQuitar_Click();
    void Termina(const std::string& resultado);

    std::string valPathDatImag_;
    std::string valImagenOrg_;
    std::string valImagenFinal_;
    bool valVisImagen_ = true;
    bool iniciado_ = false;
    bool terminado_ = false;
    std::string carpeta_;
};
