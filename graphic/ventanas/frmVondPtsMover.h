#pragma once
// frmVondPtsMover: the two reference points of the recalculation of
// coordinates, with their values in the origin frame and in the destination
// frame, typed or taken from the reference-point list. Accepting shows the
// turn and the change of scale they give and asks for confirmation.
#include <array>
#include <cstdint>

#include <QIcon>

#include "comunes/ventanas/DialogoGrafico.h"
#include "comunes/ventanas/EleccionPuntosRef.h"
#include "core/geometria/clMath.h"
#include "graphic/DialogoPuntosMover.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmVondPtsMover : public DialogoGrafico, public DialogoPuntosMover {
public:
    explicit frmVondPtsMover(QWidget* padre = nullptr);

    void valCopyRight(const std::string& texto) override { DialogoGrafico::valCopyRight(texto); }
    void valIcon(const QIcon& icono) { icono_ = icono; }
    void Muestra() override { exec(); }
    void LeerPuntosMover(std::int16_t& Resultado, double& Xo1, double& Yo1, double& Xo2, double& Yo2, double& Xd1,
                         double& Yd1, double& Xd2, double& Yd2) override;
    // Fills the controls (done when the dialog is shown).
    void Form_Load();
    int exec() override;

    QLabel* lblOrient = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;
    // txt[0] .. txt[7]: X and Y of origin point 1, origin point 2,
    // destination point 1 and destination point 2.
    std::array<QLineEdit*, 8> txt{};
    std::array<QPushButton*, 4> cmdPtsRef{};
    QPushButton *cmdOk = nullptr, *cmdCancel = nullptr;
    QLabel* lblCopyRight = nullptr;

private:
    bool txt_Validate(int indice);
    void cmdPtsRef_Click(int indice);
    void cmdOk_Click();
    // The window's caption, the title of its questions.
    std::string Titulo() const;

    QIcon icono_;
    std::int16_t Resultado = -1;
    std::array<double, 8> valores_{};
    EleccionPuntosRef PuntosRef;
    clMath gm_;
};
