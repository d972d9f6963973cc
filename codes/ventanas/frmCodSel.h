#pragma once
// frmCodSel, the code-set dialog: which codes belong to one code set at a
// time (a list with a check box per code), and the display mode the document
// takes when the dialog closes. Modal; its results are the codes' flags and
// the document's display mode.
#include <QDialog>
#include <cstdint>
#include <string>

#include "codes/VentanasCodigos.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class clDat;

class frmCodSel : public QDialog, public DialogoConjuntosCodigos {
public:
    explicit frmCodSel(QWidget* padre = nullptr);

    void valCopyRight(const std::string& v) override { copyRight_ = v; }
    // Changes may be made in the list but are never written to the document.
    void valSoloConsulta(bool v) override { soloConsulta_ = v; }
    void valDat(clDat* d) override { dat_ = d; }
    void Muestra() override { exec(); }

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Carga();
    void cboSel_Click();
    void PresentaConjunto(std::int16_t mascara);
    void GuardaConjunto();
    void Cambio();
    void OlvidaCambios();
    // Asks the question of a button and, on Yes, sets every check mark by the rule.
    template <class F>
    void Marca(const std::string& pregunta, F regla);
    void cmdNivel_Click();

    std::string copyRight_ = "Selvatro";
    bool soloConsulta_ = true;
    clDat* dat_ = nullptr;
    bool cargado_ = false;
    bool llenando_ = false;
    bool cambiosPendientes_ = false;
    std::string nombreConjunto_;
    std::int16_t mascaraConjunto_ = 0;

    QListWidget* lstSel_ = nullptr;
    QComboBox* cboSel_ = nullptr;
    QComboBox* cboVis_ = nullptr;
    QLineEdit* txtNivel_ = nullptr;
};
