#pragma once
// What the reference image and background image dialogs share: the title
// after the application's, the display options (the image drawn or not and
// its raster mode, PonerModoVis), the cancel flag and action code, the
// closing buttons and their questions.
#include <cstdint>
#include <string>

#include "comunes/ventanas/DialogoGrafico.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

class DialogoModoVis : public DialogoGrafico {
public:
    DialogoModoVis(QWidget* padre, const char* titulo, const char* textoVisible);

    // Sets the chosen mode (any other value is the plain copy), ticking its
    // option when marcar.
    void PonerModoVis(std::int32_t modo, bool marcar);
    std::int32_t ModoElegido() const { return modoElegido_; }

    QGroupBox* Frame2;
    QCheckBox* chkVis;
    QRadioButton* optNormal;
    QRadioButton* optAnd;
    QRadioButton* optInvert;
    QLabel* lblCopyRight = nullptr;

protected:
    static constexpr const char* TituloAplicacion = "Quimbrel";
    // The values of the options as they came in, put back on the controls.
    void CargaOpciones(bool visible, std::int32_t modo);
    // Takes the options from the controls.
    virtual void RecogerOpciones();
    // A closing button: the options taken, not cancelled, its code, closed.
    void Cierra(std::int16_t codigo);
    // "&Cancelar": cancelled, code 0, the values that came in kept.
    void Cancela();
    // Yes/No with the question icon and the dialog's title.
    bool Pregunta(const std::string& texto);
    std::string Titulo() const;

    bool cancelado_ = true;
    std::int16_t accion_ = 0;
    bool visible_ = true;
    std::int32_t modo_ = 0xCC0020;
    std::int32_t modoElegido_ = 0xCC0020;
};
