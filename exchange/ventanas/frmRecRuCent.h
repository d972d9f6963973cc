#pragma once
// The small modal window of the rural classic FICC import that asks how the
// centroids of rural parcels and subparcels get their program codes: by the
// three pairs of codes typed here (the manual mode, chosen at first) or by
// the code table like every other code. Whatever closes it, it answers once
// through Centroides, then says Final.
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "exchange/ficc/ImportacionFICC.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

class frmRecRuCent : public QWidget {
public:
    explicit frmRecRuCent(QWidget* dueño = nullptr);
    ~frmRecRuCent() override;

    void valCopyRight(const std::string& texto) { copyRight_ = texto; }

    // Shows the window modally and returns its answer once it is closed.
    CentroidesFICC Pide();

    // ---- Events ----
    std::function<void(const CentroidesFICC&)> Centroides;
    std::function<void()> Final;

    // Controls, by their names.
    QRadioButton *optManual, *optTabla;
    QLineEdit *txtCodPar, *txtslvCodPar, *txtslvCodDesc;
    QLineEdit *txtCodSprCult, *txtslvCodSprCult, *txtslvCodSprCult0, *txtslvCodSprDesc;
    QLineEdit *txtCodSprCons, *txtslvCodSprCons, *txtslvCodSprCons0;
    QPushButton* cmdAceptar;

    // The answer as the window stands: its mode and its ten trimmed texts.
    CentroidesFICC Respuesta() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    // Enter accepts, wherever the focus stands (its button is the default).
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::string copyRight_;
    bool respondida_ = false;
    bool final_ = false;
};
