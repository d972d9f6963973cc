#pragma once
// The merge dialog: the graphic files of a list (or the one file it holds)
// merged into the open document, whole or cut by a rectangle or four free
// corners, moved by two pairs of points, shifted in Z and restricted to the
// origin's codes, the destination's or one of its code selections. The run
// (lists/clReunion) shows its messages and bar here; its report is shown and
// printed afterwards. Modeless; it speaks to its opener through EBarMensaje
// and Final, and refuses to close while a merge runs.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "comunes/ventanas/DialogoGrafico.h"
#include "comunes/ventanas/EleccionPuntosRef.h"
#include "comunes/ventanas/PanelInforme.h"
#include "core/documento/OyenteCalculo.h"
#include "lists/clReunion.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextEdit;
class Impresora;
class clDat;

class frmReunion : public DialogoGrafico, public OyenteCalculo {
public:
    explicit frmReunion(QWidget* dueño = nullptr);
    ~frmReunion() override;

    void valCopyRight(const std::string& texto);
    void valDat(clDat* dat) { valDat_ = dat; }
    // The window's icon; the first setting loads the window, which shows itself.
    void valIcon(const QIcon& icono);
    void valImpresora(Impresora* i) { impresora_ = i; }
    // Fills the boxes from the document, asks for the list of graphic files
    // and gets ready to merge; closes when the list names none.
    void Inicio();

    // A merge in progress: the window refuses to close.
    bool Ocupada() const { return ocupada_; }

    std::function<void(const std::string&)> EBarMensaje;
    std::function<void()> Final;

    std::string Titulo() const;
    const std::string& ArchivoOrigen() const { return archivoOrigen_; }
    const std::string& ArchivoInforme() const { return archivoInforme_; }
    // The options record of the last run (or the one the boxes give now).
    const OpcionesReunion& Opciones() const { return opciones_; }
    const EleccionPuntosRef& PuntosRef() const { return puntosRef_; }
    bool Descargada() const { return descargada_; }

    // Controls, by their names.
    QGroupBox *fraReunion, *fraSeleccion, *fraCorte, *fraTransf;
    QRadioButton *optSinCorte, *optInterior, *optExterior;
    QRadioButton *optSelTodosOrg, *optSelTodosDest, *optSel1, *optSel2, *optSel3, *optSel4;
    QRadioButton *optRectangulo, *optTrapezoide;
    QCheckBox *chkTransfXY, *chkTransfZ;
    QLineEdit *txtEscala, *txtXMin, *txtYMin, *txtXMax, *txtYMax;
    QLineEdit *txtXNO, *txtYNO, *txtXNE, *txtYNE, *txtXSE, *txtYSE, *txtXSO, *txtYSO;
    QLineEdit *txtOrigX1, *txtOrigY1, *txtOrigX2, *txtOrigY2, *txtDestX1, *txtDestY1, *txtDestX2, *txtDestY2;
    QLineEdit *txtZOrig, *txtZDest;
    QLabel *lblEscala, *lblOrig1, *lblOrig2, *lblDest1, *lblDest2, *lblCopyRight;
    std::array<QPushButton*, 2> cmdPtsRef;
    QPushButton *cmdSeleccion, *cmdOrtos, *cmdPtsRefTr, *cmdImportar, *cmdOk;
    QPlainTextEdit* Text1;
    QTextEdit* RichTextBox1;
    QProgressBar* prgPBar;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    void Form_Load();
    void Form_Unload();
    void ActivarCorte(bool on);
    void ActivarRectangulo(bool on);
    void ActivarTrapezoide(bool on);
    void ActivarTransfXY(bool on);
    void ActivarTransfZ(bool on);
    void Activa(QWidget* control, bool on);
    void OpcionSeleccion(std::int16_t modo);
    void ReseleccionaModo();
    void cmdSeleccion_Click();
    void cmdImportar_Click();
    bool CompruebaCajas();
    void LlenaOpciones();
    void Importar();
    void MostrarInforme();
    void cmdPtsRef_Click(int indice);
    void cmdPtsRefTr_Click();
    void cmdOrtos_Click();
    void MarcaPar(QLabel* etiqueta);
    // OyenteCalculo: the run's messages and bar.
    void BarInicio(const std::string& texto, double a, double b) override;
    void BarValor(double v) override;
    void BarFinal() override;
    void Mensaje(const std::string& texto) override { texto_.Añadir(texto); }

    clDat* valDat_ = nullptr;
    Impresora* impresora_ = nullptr;
    std::string archivoOrigen_;
    std::string archivoInforme_;
    OpcionesReunion opciones_;
    EleccionPuntosRef puntosRef_;
    BarraVentana barra_;
    TextoVentana texto_;
    // The boxes in the order the run checks them.
    std::vector<QLineEdit*> cajas_;
    bool cargada_ = false;
    bool descargada_ = false;
    bool ocupada_ = false;
};
