#pragma once
// The parcel and floor chooser of the building sketches: shows the
// municipality of the open graphic file, lists its parcel folders (with a
// search) and the floors of the chosen parcel, read without locking it, and
// returns the action chosen on them.
#include <cstdint>
#include <string>
#include <vector>

#include "sketch/VentanasCroquis.h"
#include "sketch/ventanas/DialogoCroquis.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmCU1ParcelaPlanta : public DialogoCroquis, public EleccionParcelaCroquis {
public:
    explicit frmCU1ParcelaPlanta(QWidget* padre = nullptr);

    void valCopyRight(const std::string& texto) override { copyRight_ = texto; }
    void valPathDatCroquis(const std::string& carpeta) override { raiz_ = carpeta; }
    void PonContexto(const std::string& parcela, const std::string& planta, std::int16_t codDel, std::int16_t codMun,
                     const std::string& idInt, std::int16_t normas, const std::string& nombreDelegacion,
                     const std::string& nombreMunicipio, bool soloVisualizacion, bool hayCroquis) override;
    void PonParcelasVisibles(const std::vector<std::string>& parcelas) override;
    void Muestra(QWidget* dueño) override;
    void LeeEleccion(bool& cancelado, std::int16_t& accion, std::int16_t& tipo, bool& borrarInterior,
                     std::string& parcela, std::string& planta, bool& listaNueva) override;
    void LeeParcelasVisibles(std::vector<std::string>& parcelas) override;

    // The opening; false when it refused the municipality and closed again.
    // Muestra runs it; tests run it before show().
    bool Form_Load();

    QGroupBox* FrameMunicipio;
    QLabel* lblMun;
    QPushButton* cmdCambiarMun;
    QPushButton* cmdQuitarMun;
    QLabel* lblImportar;
    QGroupBox* FrameRefCat;
    QLabel* lblParcela;
    QComboBox* cboParcela;
    QLabel* lblBuscar;
    QLineEdit* txtBuscar;
    QPushButton* cmdBuscar;
    QGroupBox* FrameRefPlanta;
    QLabel* lblExist;
    QComboBox* cboExist;
    QGroupBox* FrameCopiar;
    QRadioButton* optUrbana;
    QRadioButton* optRustica;
    QRadioButton* optRustSpr;
    QRadioButton* optRustDisem;
    QCheckBox* chkCopiar;
    QPushButton* cmdCopiar;
    QGroupBox* FrameFunciones;
    QPushButton* cmdVisualizar;
    QPushButton* cmdVisQuitar;
    QPushButton* cmdListado;
    QPushButton* cmdImprimir;
    QPushButton* cmdCancel;
    QLabel* lblCopyRight;

protected:
    // Every way of closing ends here.
    void done(int resultado) override;

private:
    void CargacboParcela();
    void SeleccionaParcela(const std::string& referencia);
    void cboParcela_Click();
    void ElegirParcela(const std::string& nombre);
    bool AbrirLeerParcela(const std::string& referencia);
    void SinPlantas();
    void SeleccionaPlanta(const std::string& codigo);
    void cboExist_Click();
    void HabilitaCopia(bool si);
    void txtBuscar_Change();
    void Accion(std::int16_t accion);
    void cmdCopiar_Click();
    void Cierra();

    std::string copyRight_ = "Selvatro", raiz_, raizParcelas_;
    std::int16_t codDel_ = -1, codMun_ = -1, normas_ = -1;
    std::string idInt_, nombreDelegacion_, nombreMunicipio_;
    std::string parcelaDada_, plantaDada_, parcela_, planta_;
    bool hayCroquis_ = false, soloVisualizacion_ = true;
    bool cancelado_ = true;
    std::int16_t accion_ = 0, tipo_ = 1;
    bool borrarInterior_ = true, listaNueva_ = false, cerrada_ = false;
    int posicion_ = -1;
    std::vector<std::string> parcelas_;
    std::vector<QWidget*> ordenTab_;
};
