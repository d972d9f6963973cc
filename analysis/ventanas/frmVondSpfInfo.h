#pragma once
// frmVondSpfInfo: the settings of the graphic surface report (level drawn,
// mark size, pseudonodes, hiding the cartography) with the legend of the
// marks. Every change takes effect at once; Final returns the settings
// however the dialog was closed.
#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/ParametrosSpfInfo.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmVondSpfInfo : public QDialog {
public:
    explicit frmVondSpfInfo(QWidget* padre = nullptr);

    void valCopyRight(const std::string& texto);
    void Inicio(std::int16_t iNivel, std::int16_t iTaMarca, bool iPseudo, bool iOCarto, std::int32_t iNNiveles,
                const std::vector<std::int16_t>& iNiveles);
    void Final(std::int16_t& iNivel, std::int16_t& iTaMarca, bool& iPseudo, bool& iOCarto) const;

    // The controls, for the tests.
    QComboBox* cboNivel = nullptr;
    QRadioButton *optMarcaN = nullptr, *optMarcaG = nullptr, *optMarcaX = nullptr;
    QCheckBox *chkPseudo = nullptr, *chkOCarto = nullptr;
    QLabel* lblCopyRight = nullptr;
    QPushButton* cmdAceptar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    ParametrosSpfInfo Valores;
    std::string CopyRight = "Quimbrel - Digitalización y mantenimiento cartográfico";
};
