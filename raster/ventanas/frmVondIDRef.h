#pragma once
// The display-mode dialog of the reference image: one of three raster
// modes, read back from valValor after the dialog closes (there is no
// cancel).
#include <QDialog>
#include <cstdint>
#include <string>

class QLabel;
class QPushButton;
class QRadioButton;

class frmVondIDRef : public QDialog {
public:
    explicit frmVondIDRef(QWidget* padre = nullptr);

    void valCopyRight(const std::string& texto);
    // The mode: set before the dialog is shown, read after it has closed.
    void valValor(std::int32_t modo) { PonerModo(modo, true); }
    std::int32_t valValor() const { return valValor_; }

    // Stores the mode (any code but the And and Invert ones becomes Normal)
    // and, with `seleccionar`, sets its option.
    void PonerModo(std::int32_t modo, bool seleccionar);

    QRadioButton *optNormal, *optAnd, *optInvert;
    QPushButton* cmdAceptar;
    QLabel* lblCopyRight;

private:
    std::int32_t valValor_ = 0xCC0020;
};
