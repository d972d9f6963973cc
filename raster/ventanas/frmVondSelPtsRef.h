#pragma once
// frmVondSelPtsRef: 3 to 7 points of the reference-point table chosen at once
// for the coordinate adjustment. The defined points are listed by their
// number; the caller fills its rows with the chosen slots in ascending order.
#include <array>

#include <QIcon>

#include "comunes/ventanas/DialogoGrafico.h"
#include "core/estado/PuntosReferencia.h"

class QLabel;
class QListWidget;
class QPushButton;

class frmVondSelPtsRef : public DialogoGrafico {
public:
    explicit frmVondSelPtsRef(QWidget* padre = nullptr);

    void valIcon(const QIcon& icono) { icono_ = icono; }
    // The table whose points are offered (slots 0 to 11; slot 12 is ignored).
    void PonerPuntos(const PuntosReferencia& puntos);
    // After the dialog closed: whether it was cancelled and, for each slot,
    // whether it was chosen (all false when cancelled).
    void LeerSeleccion(bool& cancelado, std::array<bool, 13>& seleccion) const;
    // Fills the list; with fewer than 3 points a beep and false, and the
    // dialog is not shown.
    bool Form_Load();
    // Form_Load, then the dialog shown modally (Rejected when it refused).
    int exec() override;

    QLabel* lblTitulo = nullptr;
    QListWidget* lstSel = nullptr;
    QPushButton *cmdOk = nullptr, *cmdCancelar = nullptr;
    QLabel* lblCopyRight = nullptr;

private:
    void cmdOk_Click();
    std::string Titulo() const;

    PuntosReferencia PuntosRef{};
    std::array<bool, 13> Seleccion{};
    bool Cancelado = true;
    QIcon icono_;
};
