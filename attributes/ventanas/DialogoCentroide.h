#pragma once
// What the classic cadastral centroid dialogs add to the frame: the label
// frame, the placement, z, image and textual frames laid out alike, boxes
// bound to the engine's texts, the checks on leaving a box and the street
// picker.
#include <utility>
#include <vector>

#include "attributes/Centroides.h"
#include "attributes/ventanas/DialogoAtributos.h"

class QCheckBox;
class ComprobacionSalida;

class DialogoCentroide : public DialogoAtributos {
public:
    explicit DialogoCentroide(QWidget* padre = nullptr);

protected:
    // The frames every centroid dialog has; the dialog's own frames go in the
    // left column above the placement frame.
    void Distribuye(const std::vector<QWidget*>& propios);
    QCheckBox* CreaCasilla(const char* nombre, const char* texto);
    // The street frame "Vía" with its boxes bound to the address and the
    // street picker's button.
    QGroupBox* CreaMarcoVia(Centroides::Portal& portal, std::string* paraje = nullptr);
    // The box shows and takes this text of the engine's boxes.
    void Enlaza(QLineEdit* caja, std::string* texto);
    void Enlaza(QCheckBox* casilla, bool* valor);
    void LeeCajas() override;
    void PonCajas() override;
    // Loading of the shared part: texts, placement option, angle lock when
    // editing, the attributes.
    void CargaComunes(Centroides::Comunes& c);
    // Runs when the focus leaves the box: the engine's texts are read before
    // and shown after; false keeps the focus in the box.
    void AlSalir(QLineEdit* caja, std::function<bool()> comprueba);
    // The street picker: the chosen code into txtVia, then the focus there.
    void EligeVia(std::string* via);
    // The block frame "Manzana" with the block and plan boxes.
    QGroupBox* CreaMarcoManzana(QLineEdit*& txtManzana, QLineEdit*& txtPlano);
    // The rural parcel frame with the automatic unique subparcel controls.
    struct MarcoSprUnica {
        QGroupBox* marco;
        QLabel* lblParcela;
        QCheckBox* chkSprAuto;
        QCheckBox* chkSepSprUnica;
        QLabel* lblCodSprUnica;
        QLineEdit* txtCodSprUnica;
    };
    MarcoSprUnica CreaMarcoSprUnica(QLineEdit* txtParcela, const char* etiquetaCodigo);
    // Its code controls enabled or not.
    static void MuestraSprUnica(const MarcoSprUnica& m, bool activo);

    QGroupBox* FrameRotulo = nullptr;
    QLineEdit* txtRotulo = nullptr;
    QGroupBox* FrameVia = nullptr;
    QLineEdit* txtVia = nullptr;
    QLineEdit* txtPolicia = nullptr;
    QLineEdit* txtDuplicado = nullptr;
    QLineEdit* txtParaje = nullptr;
    QPushButton* cmdElin = nullptr;
    ComprobacionSalida* salida_ = nullptr;

private:
    std::vector<std::pair<QLineEdit*, std::string*>> cajas_;
    std::vector<std::pair<QCheckBox*, bool*>> casillas_;
    Centroides::Comunes* comunes_ = nullptr;
};
