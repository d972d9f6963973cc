#pragma once
// frmIDRef, the reference digital image dialog: the current image and list,
// whether the image is drawn and its raster mode, the default image and list
// in the settings, and the action its closing button asks of the caller.
#include "raster/DialogosImagenRef.h"
#include "raster/ventanas/DialogoModoVis.h"

class QPushButton;

class frmIDRef : public DialogoModoVis, public DialogoIDRef {
public:
    explicit frmIDRef(QWidget* padre = nullptr);

    void valCopyRight(const std::string& texto) override { DialogoGrafico::valCopyRight(texto); }
    void PonerDatos(std::int32_t contexto, const std::string& imagen, std::int16_t modoVista, bool desplazada,
                    bool visible, std::int32_t modoRaster, const std::string& lista) override;
    // Loads the dialog from its values, then shows it modally.
    void Muestra() override;
    void LeerDatos(bool& cancelado, std::int16_t& accion, bool& visible, std::int32_t& modoRaster,
                   std::string& lista) const override;
    // The load: labels, buttons and options from the values put.
    void Carga();

    QGroupBox* Frame1;
    QGroupBox* Frame3;
    QGroupBox* Frame4;
    QLabel* lblIDRef;
    QLabel* lblLir;
    QPushButton* cmdQuitar;
    QPushButton* cmdExaminar;
    QPushButton* cmdDefecto;
    QPushButton* cmdDesp;
    QPushButton* cmdQuitarDesp;
    QPushButton* cmdCrearGEO;
    QPushButton* cmdDef;
    QPushButton* cmdLirDef;
    QPushButton* cmdLirExaminar;
    QPushButton* cmdLista;
    QPushButton* cmdZoom;
    QPushButton* cmdLirDefecto;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

private:
    bool HayImagen() const;
    bool HayLista() const;
    std::string Aplicacion() const;
    // Closes with the code after the change question, when there is an image.
    void CambiaImagen(std::int16_t codigo);
    void Defecto();
    void LirExaminar();
    void LirDefecto();
    void GuardaDefecto(const char* clave, const std::string& ruta, const char* texto);
    void MuestraLista();

    std::int32_t contexto_ = 0;
    std::int16_t modoVista_ = 0;
    bool desplazada_ = false;
    std::string imagen_, lista_;
};
