#pragma once
// frmVondRaster: the 3 to 7 reference points (terrain X and Y) and the
// reference scale of one coordinate adjustment of the open document, the
// background image's or the tablet's as its record says. Modeless: while it
// stays alive for its opener, closing it runs the checks and only hides it.
// The points are typed, taken one by one from the reference-point list, 3 to
// 7 at once from the reference points file, or from an orthophoto's corners.
#include <array>

#include "comunes/ventanas/DialogoGrafico.h"
#include "comunes/ventanas/EleccionPuntosRef.h"
#include "mainwin/PuntosAjuste.h"
#include "mainwin/ventanas/VentanasAjuste.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmVondRaster : public DialogoGrafico, public VentanaPuntosRef {
public:
    explicit frmVondRaster(QWidget* padre = nullptr);

    QWidget* Ventana() override { return this; }
    void valCopyRight(const std::string& texto) override;
    void valPermanecer(bool v) override { Permanecer = v; }
    bool valPermanecer() const { return Permanecer; }
    void PonerAjuste(const DatINI& d) override;
    void LeerAjuste(DatINI& d) override;

    QGroupBox* Frame1 = nullptr;
    QLabel *lblOrient = nullptr, *lblX = nullptr, *lblY = nullptr;
    std::array<QLabel*, 7> Label{};
    // txt[0] .. txt[13]: row n has its X in txt[2n-2] and its Y in txt[2n-1].
    std::array<QLineEdit*, 14> txt{};
    std::array<QPushButton*, 7> cmdPtsRef{};
    QLabel* Label8 = nullptr;
    QLineEdit* txtEscala = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *cmdFinal = nullptr;
    QLabel* lblCopyRight = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    // Escape closes nothing: the window ends through its checks.
    void reject() override {}
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool CompruebaPuntos(bool comprobar);
    void Command1_Click();
    void cmdPtsRef_Click(int indice);
    void Command2_Click();
    TextosPuntosAjuste Textos() const;
    void PonTextos(const TextosPuntosAjuste& t);
    std::string Titulo() const;

    DatINI Datos;
    int m_ = 2;
    PuntosAjuste Puntos;
    bool Permanecer = false;
    EleccionPuntosRef PuntosRef;
};
