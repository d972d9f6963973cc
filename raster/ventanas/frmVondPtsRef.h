#pragma once
// frmVondPtsRef, the reference-point list: twelve points shown, never typed.
// Editing mode (the main window's table): a point or all of them cleared, the
// display-and-snap option, and a row chosen (by default the first empty one)
// to take that point on the drawing. Choosing mode (a dialog's "Puntos Ref."
// button): only the rows that hold a point can be chosen. There is no cancel:
// the window always closes with its result.
#include <array>

#include <QIcon>

#include "comunes/ventanas/DialogoGrafico.h"
#include "core/estado/PuntosReferencia.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmVondPtsRef : public DialogoGrafico {
public:
    explicit frmVondPtsRef(QWidget* padre = nullptr);

    void valIcon(const QIcon& icono) { icono_ = icono; }
    // The mode, the option and the table shown (slots 0 to 12).
    void PonerPuntosRef(bool edicion, bool visualizar, const PuntosReferencia& puntos);
    // After the window closed: the chosen slot (-1 for none), the option and
    // the table.
    void LeerPuntosRef(int& indice, bool& visualizar, PuntosReferencia& puntos) const;
    // Fills the controls (done when the window is shown).
    void Form_Load();
    int exec() override;
    // Every close (Aceptar, the close box, Escape) fixes the result here.
    void done(int resultado) override;

    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 12> optRef{};
    std::array<QLineEdit*, 12> txtXRef{}, txtYRef{}, txtZRef{};
    QCheckBox* chkVis = nullptr;
    QPushButton *cmdAnulaPt = nullptr, *cmdAnulaTodos = nullptr, *cmdOk = nullptr;
    QLabel* lblCopyRight = nullptr;

private:
    void cmdAnulaPt_Click();
    void cmdAnulaTodos_Click();
    // Row k's boxes and option from slot k.
    void MuestraFila(int k);
    bool Definido(int k) const;
    void Anula(int k);

    bool Edicion = true;
    bool Visualizar = true;
    PuntosReferencia PuntosRef{};
    int PuntoElegido = -1;
    QIcon icono_;
    QButtonGroup* grupo_ = nullptr;
};
