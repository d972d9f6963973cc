#pragma once
// The chooser of the current MUC centroid style: five options, accept or
// cancel; the caller puts the style before showing it and reads it after.
#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "attributes/DialogoEstiloMUC.h"

class QLabel;
class QPushButton;
class QRadioButton;

class frmEstiloMUCAct : public QDialog, public DialogoEstiloMUC {
public:
    explicit frmEstiloMUCAct(QWidget* padre = nullptr);

    void valCopyRight(const std::string& texto) override;
    void PonerEstilo(std::int16_t estilo) override;
    void Muestra() override { exec(); }
    std::int16_t LeerEstilo() const override { return EstiloMUC; }
    // Selects the option of the style and shows the dialog without waiting
    // (the modal show is exec()).
    void Carga();
    int exec() override;

    void cmdAceptar_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::string TextoFamilia = "Selvatro Quimbrel";
    std::int16_t EstiloMUC = 44;
    std::array<QRadioButton*, 5> opciones_{};
    QLabel* lblCopyRight;
    QPushButton *cmdAceptar, *cmdCancelar;
};
