/*
 * Declares the dialog that edits one reference graphic file. The caller hands in the context, the
 * file, its display flags, a colour and the duplication mode through PonerDatos. It reads back
 * through LeerDatos whether the dialog was cancelled, which single action code was chosen, and the
 * flags as the user left them.
 */
#pragma once
// The reference graphic file dialog: the current reference file, its
// display options and the duplication mode, and one action for the caller
// (see lists/DialogoAGRef.h). Modal; it stores only the default reference
// file.
#include <cstdint>
#include <string>

#include "comunes/ventanas/DialogoGrafico.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmAGRef : public DialogoGrafico {
public:
    explicit frmAGRef(QWidget* padre = nullptr);

    void valCopyRight(const std::string& texto);
    // modoVista and desplazado are kept only as inputs; visible, proximidad, cambioEscala,
    // colorFijo, color and duplicacionDirecta also have result fields that LeerDatos reports.
    void PonerDatos(std::int32_t contexto, const std::string& archivo, bool modoVista, bool visible, bool proximidad,
                    bool cambioEscala, bool desplazado, bool colorFijo, std::int32_t color, bool duplicacionDirecta);
    // Const: it only copies the result fields into its reference arguments.
    void LeerDatos(bool& cancelado, std::int16_t& accion, bool& visible, bool& proximidad, bool& cambioEscala,
                   bool& colorFijo, std::int32_t& color, bool& duplicacionDirecta) const;
    std::string Titulo() const { return "Quimbrel - Archivo Gráfico de Referencia"; }
    // Reads color_ directly, without going through LeerDatos.
    std::int32_t Color() const { return color_; }

    QGroupBox *fraArchivo, *fraOpciones, *fraFunciones;
    QLabel *lblAGRef, *lblCopyRight;
    QPushButton *cmdExaminar, *cmdDefecto, *cmdQuitar, *cmdColor;
    QCheckBox *chkVis, *chkProx, *chkEsc, *chkColor;
    QRadioButton *optDup1, *optDup2;
    QPushButton *cmdDesp, *cmdQuitarDesp, *cmdDup, *cmdCopiar, *cmdGN, *cmdAceptar, *cmdCancelar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void Termina(std::int16_t accion);
    void LeerOpciones();
    void chkColor_Click(bool marcada);
    void cmdColor_Click();
    void ElegirColor();
    void cmdQuitar_Click();
    void cmdDefecto_Click();
    void cmdGN_Click();
    std::string Aplicacion() const;

    bool cargado_ = false;
    bool poniendo_ = false;
    // Inputs.
    std::int32_t contexto_ = 0;
    std::string archivo_;
    bool modoVista_ = false, desplazado_ = false;
    // Results.
    bool cancelado_ = true;
    std::int16_t accion_ = 0;
    bool visible_ = false, proximidad_ = false, cambioEscala_ = false, colorFijo_ = false, duplicacionDirecta_ = false;
    std::int32_t color_ = 0;
};
