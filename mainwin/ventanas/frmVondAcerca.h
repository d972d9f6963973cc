#pragma once
// The about window and its support window.
#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

class frmVondAcerca : public QDialog {
public:
    explicit frmVondAcerca(QWidget* padre = nullptr);
    void valCopyRight(const std::string& t) { copyRight_ = t; }
    void valCopyVond(const std::string& t) { copyVond_ = t; }
    void valFileEXE(const std::string& t) { fileExe_ = t; }
    void valSoloConsulta(bool v) { soloConsulta_ = v; }
    // Fills the labels from the properties (the window's load).
    void Carga();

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
