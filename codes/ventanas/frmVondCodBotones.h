#pragma once
// frmVondCodBotones, "Programación de Botones de Códigos": the bank in use of
// the fifteen code buttons and the code of each button in it, each picked
// with the code chooser. Modal; the caller hands the record in and takes it
// back with the cancelled flag.
#include <QDialog>
#include <string>

#include "codes/BotonesCodigos.h"
#include "codes/VentanasCodigos.h"

class QLineEdit;
class clDat;

class frmVondCodBotones : public QDialog, public DialogoBotonesCodigos {
public:
    explicit frmVondCodBotones(QWidget* padre = nullptr);

    void valCopyRight(const std::string& v) override;
    void valIcon(const QIcon& icono);
    // The document, whose current code comes back when the window closes.
    void valDat(clDat* d) override;
    void PonerBotones(const BotonesCodigos& b) override;
    void LeerBotones(bool& cancelado, BotonesCodigos& b) const override;
    void Muestra() override { exec(); }

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ElegirBloque(int bloque);
    void MuestraBloque();
    void CambiaBoton(int boton);
    std::string ElegirCodigo(const std::string& codigo);

    std::string copyRight_ = "Selvatro";
    bool cancelado_ = true;
    clDat* dat_ = nullptr;
    std::string codigoDocumento_;
    BotonesCodigos registro_;
    bool cargado_ = false;
    QLineEdit* txt_[16] = {};
};
