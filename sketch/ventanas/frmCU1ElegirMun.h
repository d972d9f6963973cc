#pragma once
// The municipality folder chooser of the building sketches: lists the urbana
// municipality folders under the sketch root, searches them by text, and
// returns the chosen one (its folder, "Fotos" and "Croquis" made), a request
// to remove the current association, or a cancellation.
#include <cstdint>
#include <string>
#include <vector>

#include "sketch/VentanasCroquis.h"
#include "sketch/defCroquis.h"
#include "sketch/ventanas/DialogoCroquis.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCU1ElegirMun : public DialogoCroquis, public EleccionMunicipioCroquis {
public:
    explicit frmCU1ElegirMun(QWidget* padre = nullptr);

    void valCopyRight(const std::string& texto) override { copyRight_ = texto; }
    void valCopyVond(const std::string& texto) override { copyVond_ = texto; }
    void valPathDatCroquis(const std::string& carpeta) override { raiz_ = carpeta; }
    void PonMunicipio(std::int16_t codDel, std::int16_t codMun, const std::string& idInt,
                      std::int16_t normas) override;
    void Muestra(QWidget* dueño) override;
    void LeeMunicipio(bool& cancelado, bool& quitar, std::int16_t& codDel, std::int16_t& codMun, std::string& idInt,
                      std::int16_t& normas) override;

    // The opening: the list read and the preselection made. Muestra runs it;
    // tests run it before show().
    void Form_Load();

    QGroupBox* FrameMunicipio;
    QLabel* lblMun;
    QComboBox* cboMun;
    QLabel* lblBuscar;
    QLineEdit* txtBuscar;
    QPushButton* cmdBuscar;
    QPushButton* cmdOk;
    QPushButton* cmdQuitar;
    QPushButton* cmdCancel;
    QLabel* lblCopyRight;

private:
    struct Municipio {
        std::int16_t CodDel = -1, CodMun = -1;
        std::string IdInt;
        std::int16_t Normas = -1;
    };
    void CargacboMun();
    void SeleccionaMunicipio(const Municipio& m);
    void cboMun_Click();
    void cmdBuscar_Click();
    void txtBuscar_Change();
    void cmdOk_Click();

    std::string copyRight_ = "Selvatro", copyVond_, raiz_;
    Municipio dado_;
    Municipio elegido_{-1, -1, "", 15};
    bool cancelado_ = true;
    bool quitar_ = false;
    int posicion_ = -1;
    std::vector<defCroquis::DescMunicipio> entradas_;
    std::int32_t numEntradas_ = 0;
};
