#pragma once
// frmIDFondo, the background image dialog: the current background image,
// whether it is drawn and its raster mode, the screen and rubber-band
// colours, the zoom-centre factor, and the action its closing button asks
// of the caller.
#include "raster/DialogosImagenRef.h"
#include "raster/ventanas/DialogoModoVis.h"

class QLineEdit;
class QPushButton;

class frmIDFondo : public DialogoModoVis, public DialogoIDFondo {
public:
    explicit frmIDFondo(QWidget* padre = nullptr);

    void valCopyRight(const std::string& texto) override { DialogoGrafico::valCopyRight(texto); }
    void PonerDatos(std::int32_t contexto, const std::string& imagen, bool visible, std::int32_t modoRaster,
                    std::int32_t colorPantalla, std::int32_t colorBandas, double factor) override;
    void Muestra() override;
    void LeerDatos(bool& cancelado, std::int16_t& accion, bool& visible, std::int32_t& modoRaster,
                   std::int32_t& colorPantalla, std::int32_t& colorBandas, double& factor) const override;
    void Carga();
    // The colours shown in the two picture boxes.
    std::int32_t ColorFondo() const { return colorFondoCaja_; }
    std::int32_t ColorBandas() const { return colorBandasCaja_; }

    QGroupBox* Frame1;
    QGroupBox* Frame3;
    QLabel* lblIDFondo;
    QLabel* lblFactor;
    QLabel* picColorFondo;
    QLabel* picColorBandas;
    QLineEdit* txtFactor;
    QPushButton* cmdQuitar;
    QPushButton* cmdExaminar;
    QPushButton* cmdAjuste;
    QPushButton* cmdColorFondo;
    QPushButton* cmdColorBandas;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

private:
    void RecogerOpciones() override;
    void PintaColores();

    std::int32_t contexto_ = 0;
    std::string imagen_;
    std::int32_t colorFondo_ = 0, colorBandas_ = 0xFFFFFF;
    std::int32_t colorFondoCaja_ = 0, colorBandasCaja_ = 0xFFFFFF;
    double factor_ = 0;
};
