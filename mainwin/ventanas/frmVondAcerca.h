#pragma once
// The about window and its support window.
#include <QDialog>
#include <string>

#include "mainwin/DialogosPrincipales.h"

class QLabel;
class QPushButton;

class frmVondAcerca : public QDialog, public DialogoAcerca {
public:
    explicit frmVondAcerca(QWidget* padre = nullptr);
    // Each setter only stores its value, so the labels show nothing new until Carga runs; the
    // setters must come before it.
    void valCopyRight(const std::string& t) override { copyRight_ = t; }
    void valCopyVond(const std::string& t) override { copyVond_ = t; }
    void valFileEXE(const std::string& t) override { fileExe_ = t; }
    void valSoloConsulta(bool v) override { soloConsulta_ = v; }
    // Fills the labels from the properties (the window's load).
    void Carga() override;
    void Muestra() override { exec(); }

    QLabel* lblTitulo;
    QLabel* lblVersion;
    QLabel* lblDescripcion;
    QLabel* lblCopyRight;
    QLabel* lblWww;
    QPushButton* cmdOK;
    QPushButton* cmdSoporte;

private:
    std::string copyRight_ = "Selvatro - Cartografía catastral";
    std::string copyVond_ = "Quimbrel - Digitalización y mantenimiento cartográfico";
    std::string fileExe_;
    bool soloConsulta_ = true;
};

class frmSoporte : public QDialog {
public:
    explicit frmSoporte(QWidget* padre = nullptr);
    QPushButton* cmdOK;
};

// The support contact line of both windows.
inline constexpr const char* ContactoSoporte = "soporte técnico: consulte con el administrador de su sistema selvatro";
