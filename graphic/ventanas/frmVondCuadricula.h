#pragma once
// frmVondCuadricula, "Parámetros de cuadrícula": the two grids of the
// graphic window (snap and display), each switched on or off with its
// separation, checked against the visible window.
#include "comunes/ventanas/DialogoGrafico.h"
#include "graphic/DialogosOpciones.h"

class QCheckBox;
class QPushButton;

class frmVondCuadricula : public DialogoGrafico, public DialogoCuadricula {
public:
    explicit frmVondCuadricula(QWidget* padre = nullptr);

    void valCopyRight(const std::string& texto) override { DialogoGrafico::valCopyRight(texto); }
    void PonerParametros(bool cuadProx, bool cuadVis, double sepProx, double sepVis, double xMin, double yMin,
                         double xMax, double yMax) override;
    void Muestra() override { exec(); }
    void LeerParametros(bool& cancelado, bool& cuadProx, bool& cuadVis, double& sepProx,
                        double& sepVis) const override;
    // Fills the controls (Form_Load); called by the modal show.
    void Carga();
    int exec() override;

    QCheckBox* chkProx = nullptr;
    QCheckBox* chkVis = nullptr;
    QLineEdit* txtProx = nullptr;
    QLineEdit* txtVis = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancelar = nullptr;

private:
    bool CompruebaSeparacion(QLineEdit* caja, const char* nombre, double& separacion);

    bool Cancelado = true;
    bool CuadProx = true, CuadVis = true;
    double SepProx = 100.0, SepVis = 100.0;
    double VentanaXMin = 0, VentanaYMin = 0, VentanaXMax = 0, VentanaYMax = 0;
    QLabel* lblCopyRight = nullptr;
};
