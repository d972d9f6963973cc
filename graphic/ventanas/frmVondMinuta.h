#pragma once
// frmVondMinuta, the limits of the coordinate axes: a rectangle or a
// trapezoid, typed, taken from the reference points of "PuntosRef.txt" or
// from an orthophoto reference.
#include <array>

#include "comunes/ventanas/DialogoGrafico.h"
#include "comunes/ventanas/EleccionPuntosRef.h"
#include "core/geometria/clMath.h"
#include "graphic/DialogosGraficos.h"
#include "graphic/DialogosOpciones.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class clDat;

class frmVondMinuta : public DialogoGrafico, public DialogoMinuta {
public:
    explicit frmVondMinuta(QWidget* padre = nullptr);

    void valCopyRight(const std::string& texto) override { DialogoGrafico::valCopyRight(texto); }
    void valDat(clDat* dat) override { DatMinuta = dat; }
    bool valSeAcepto() const { return SeAcepto; }
    void Muestra() override { exec(); }
    // The frame; hay is true when one was accepted (its name not blank).
    void LeerDatos(RegOrtofoto& marco, bool& hay) override;
    void Carga();
    int exec() override;

    QRadioButton *optRectangulo = nullptr, *optTrapezoide = nullptr;
    QLineEdit *txtXMin = nullptr, *txtYMin = nullptr, *txtXMax = nullptr, *txtYMax = nullptr;
    QLineEdit *txtXNO = nullptr, *txtYNO = nullptr, *txtXNE = nullptr, *txtYNE = nullptr, *txtXSE = nullptr,
              *txtYSE = nullptr, *txtXSO = nullptr, *txtYSO = nullptr;
    std::array<QPushButton*, 2> cmdPtsRef{};
    QPushButton *cmdOrtos = nullptr, *cmdOk = nullptr, *cmdCancelar = nullptr;
    QGroupBox* fraCorte = nullptr;

private:
    void HabilitarRectangulo(bool v);
    void HabilitarTrapezoide(bool v);
    void cmdPtsRef_Click(int indice);
    void cmdOrtos_Click();
    void cmdOk_Click();

    bool SeAcepto = false;
    clDat* DatMinuta = nullptr;
    RegOrtofoto MarcoMinuta;
    EleccionPuntosRef PuntosRefMinuta;
};
