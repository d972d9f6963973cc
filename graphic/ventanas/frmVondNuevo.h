#pragma once
// frmVondNuevo, the new graphic file: the seed code list, the style set and
// the reference scale of the file to create. It creates no file.
#include "comunes/ventanas/DialogoGrafico.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

class frmVondNuevo : public DialogoGrafico {
public:
    explicit frmVondNuevo(QWidget* padre = nullptr);

    void valCopyVond(const std::string& t) { textoVond_ = t; }
    void valArchivoSLV(const std::string& t) { archivo_ = t; }
    void valAyudaNuevo(const std::string& t) { ayuda_ = t; }
    void LeerSeleccion(bool& cancelado, std::int16_t& listaSemilla, std::int16_t& estiloArchivo,
                       double& escalaReferencia) const;
    // Fills the controls (Form_Load); called by the modal show.
    void Carga();
    int exec() override;

    QRadioButton *optClasico = nullptr, *optUrbana = nullptr, *optRustica = nullptr, *optSLV = nullptr,
                 *optSinLista = nullptr;
    QCheckBox* chkEstilo = nullptr;
    QLineEdit* txtEscala = nullptr;
    QPushButton *cmdOk = nullptr, *cmdCancelar = nullptr, *cmdAyuda = nullptr;
    QLabel *lblTitulo = nullptr, *lblVersion = nullptr, *lblNOTA = nullptr;

private:
    void Elegida(std::int16_t lista, double escala, bool estilo, bool estiloHabilitado);

    std::string textoVond_, archivo_, ayuda_;
    bool Cancelado = true;
    std::int16_t ListaSemilla = 22;
    std::int16_t EstiloArchivo = 44;
    double EscalaReferencia = 1000;
};
