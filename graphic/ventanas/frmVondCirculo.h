#pragma once
// frmVondCirculo: how circles and arcs are taken (centre and a typed radius,
// centre and a point, three points, or an arc through three points). The
// caller sets the values with valCirculo, shows the dialog modally and reads
// them back with valCirculo once it has closed.
#include "graphic/DialogosOpciones.h"
#include <cstdint>
#include <string>

#include <QDialog>
#include <QIcon>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ComprobacionSalida;

class frmVondCirculo : public QDialog, public DialogoCirculo {
public:
    explicit frmVondCirculo(QWidget* padre = nullptr);

    void valCopyRight(const std::string& texto) override { copyRight_ = texto; }
    void valIcon(const QIcon& icono) { icono_ = icono; }
    void valCirculo(double radio, std::int16_t modo, bool arco) override;
    void Muestra() override { exec(); }
    void valCirculo(double& radio, std::int16_t& modo, bool& arco) const override;

    // Fills the controls from the values (done when the dialog is first shown).
    void Form_Load();

    QGroupBox* Frame1 = nullptr;
    QRadioButton* optModo[4] = {};
    QLabel* Label1 = nullptr;
    QLineEdit* txtRadio = nullptr;
    QPushButton* cmdOk = nullptr;
    QLabel* lblCopyRight = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void optModo_Click(int indice);
    bool txtRadio_Validate();
    void ActivaRadio(bool activa);
    // Takes the values from the options (Form_QueryUnload).
    void TomaValores();

    std::string copyRight_ = "Selvatro";
    QIcon icono_;
    double radio_ = 1.0;
    std::int16_t modo_ = 2;
    bool arco_ = false;
    bool cargado_ = false;
    bool tomado_ = false;
    ComprobacionSalida* salida_ = nullptr;
};
