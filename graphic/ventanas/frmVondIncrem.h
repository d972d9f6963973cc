#pragma once
// frmVondIncrem: how the text of successive labels changes from one
// placement to the next. The caller sets the kind with valIncremento, shows
// the dialog modally and reads the kind back (unchanged when cancelled).
#include "graphic/DialogosOpciones.h"
#include <cstdint>
#include <string>

#include <QDialog>
#include <QIcon>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class frmVondIncrem : public QDialog, public DialogoIncremento {
public:
    explicit frmVondIncrem(QWidget* padre = nullptr);

    void valCopyRight(const std::string& texto) override { copyRight_ = texto; }
    void valIcon(const QIcon& icono) { icono_ = icono; }
    void valIncremento(std::int16_t tipo) override { tipo_ = tipo; }
    void Muestra() override { exec(); }
    std::int16_t valIncremento() const override { return tipo_; }

    // Shows the kind (done when the dialog is first shown).
    void Form_Load();

    QGroupBox* Frame1 = nullptr;
    // In the order +1, +2, +0.5, +5, -1, -2, -0.5, -5, letter or +1.
    QRadioButton* optNum1 = nullptr;
    QRadioButton* optNum2 = nullptr;
    QRadioButton* optNum05 = nullptr;
    QRadioButton* optNum5 = nullptr;
    QRadioButton* optNeg1 = nullptr;
    QRadioButton* optNeg2 = nullptr;
    QRadioButton* optNeg05 = nullptr;
    QRadioButton* optNeg5 = nullptr;
    QRadioButton* optAlfa1 = nullptr;
    QCheckBox* chkDetras = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdAceptar_Click();
    QRadioButton* Opcion(int i) const;

    std::string copyRight_ = "Selvatro";
    QIcon icono_;
    std::int16_t tipo_ = 11;
    bool cargado_ = false;
};
