#pragma once
// The frame the calculation dialogs share: the origin graphic file (the main
// window's document or a file on disk), its file dialog and checks, the two
// progress bars, the running report text, the report view and its print,
// closing with or without the question, and the keyboard (Enter moves to the
// next control, Escape does nothing). Each dialog gives its differences as
// data and its own work through the virtual members.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "analysis/PanelCalculo.h"
#include "comunes/ventanas/CierreVentana.h"
#include "core/calculo/BarraCalculo.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "platform/Avisos.h"
#include "platform/Impresora.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTimer;

// How one calculation dialog differs from the others.
struct DatosDialogoCalculo {
    std::string Caption;
    std::string TituloOrigen = "Archivo gráfico";
    std::string TextoAbrirDestino = "Abrir archivo gráfico al finalizar";
    bool AbrirDestinoConActual = true;     // ticked at load with a current document
    bool AbrirDestinoSigueOpcion = true;   // disabled with "Actual", enabled with "En disco"
    bool OrigenSoloLectura = false;        // the origin is always opened read-only
    bool TituloDialogoOrigen = false;      // "Archivo Gráfico ORIGEN … : ORIGEN"
    int AnchoArchivo = 34;                 // characters of the shortened path
    int UmbralTBar = 2;                    // redraw threshold of the total bar
    bool LeeCarpetaFmt = false;
    bool TBarInicioReiniciaPaso = false;
};

class frmCalculo : public QDialog, public PanelCalculo {
public:
    frmCalculo(const DatosDialogoCalculo& datos, Impresora* impresora, QWidget* padre);
    ~frmCalculo() override;

    // What the main window sets before showing the dialog and reads after.
    void valCopyRight(const std::string& texto) { CopyRight = texto; }
    void valDatActual(clDat* dat) { DatActual = dat; }
    bool valAbrirDestino() const { return AbrirDestino; }
    const std::string& valDestino() const { return Destino; }

    // PanelCalculo.
    void PBarInicio(const std::string& texto, double a, double b) override;
    void PBarValor(double valor) override;
    void PBarFinal() override;
    void TBarInicio(const std::string& texto, double a, double b) override;
    void TBarValor(double valor) override;
    void TBarFinal() override;
    void FijaTBarPaso(double pasos) override { TBarPaso = pasos; }
    void TextNuevo(const std::string& linea) override;
    void TextAñadir(const std::string& linea) override;
    void TextLimpiar() override;
    void FijaTitulo(const std::string& titulo) override;

    // Switches to the report view of the file RutaInforme.
    void MostrarInforme();

    // The controls, for the tests and the dialogs.
    QGroupBox* fraArchivoO;
    QRadioButton *optArgActual, *optArgOtro;
    QPushButton* cmdArgExaminar;
    QLabel* lblArchivo;
    QCheckBox* chkAbrirDest;
    QPushButton *cmdCalcular, *cmdSalir;
    QPlainTextEdit* Text1;
    QTextEdit* RichTextBox1;
    QProgressBar *prgPBar, *prgTBar;
    QLabel *lblPbar, *lblCopyRight;
    QTimer* TimerSalir;

    bool Calculando = false;
    bool SalirSinPreguntar = false;
    double TBarPaso = 0;
    const BarraCalculo& BarraPaso() const { return PBar; }
    const BarraCalculo& BarraTotal() const { return TBar; }

protected:
    // The dialog's run (the Calcular click once the print command is passed).
    virtual void Calcular() = 0;
    // A refusal of an opened origin ("" accepts it), shown in a box.
    virtual std::string RechazoOrigen(clDat& /*origen*/) { return {}; }
    // The dialog's own work once an origin is accepted; false refuses it.
    virtual bool OrigenAceptado() { return true; }
    // The origin is about to change or the dialog to close.
    virtual void OrigenCambia() {}
    // The input frames of the dialog itself, hidden by the report view.
    virtual void OcultaEntradas() {}

    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

    // The family name: the first 8 characters of the caption received.
    std::string Familia() const;
    void MuestraError(const ErrorSistema& e);
    // The file dialog of a graphic file titled `titulo`: the open dialog for
    // an existing origin, the save dialog for a destination to be written
    // (`escribir`); asked again while `comprueba` answers a message (shown
    // with Retry and Cancel): false when the user gave up. soloLectura
    // receives the open dialog's read-only tick.
    bool DialogoSlv(const std::string& titulo, bool escribir,
                    const std::function<std::string(const std::string&)>& comprueba, std::string& ruta,
                    bool* soloLectura = nullptr);

    DatosDialogoCalculo Datos;
    std::string CopyRight = "Selvatro - Quimbrel";
    clDat* DatActual = nullptr;
    clDat* DatOrigen = nullptr;
    std::unique_ptr<clDat> DatPropio;  // the origin opened from disk
    clMath Geometria;
    bool AbrirDestino = false;
    std::string Destino;
    std::string CarpetaDatGraf, CarpetaDatImag, CarpetaDatFmt;
    std::int32_t NumeroPuntosOrigen = 0;
    std::string RutaInforme;

private:
    void Form_Load();
    void Form_Unload();
    bool QueryUnload();
    void optArgActual_Click();
    void optArgOtro_Click();
    void cmdCalcular_Click();
    bool DialogoArchivoGrafico(std::string& ruta, bool& soloLectura);
    bool ElegirArchivoGrafico();
    void AbrirOrigen(DatINI& resumen);
    void MostrarOrigen();
    void SueltaOrigen();
    void Rechaza();
    void Imprimir();

    Impresora* impresora_;
    BarraCalculo PBar{15};
    BarraCalculo TBar;
    std::string texto_;
    bool cargado_ = false;
    bool informe_ = false;  // the report is shown: the dialog resizes
    void ColocaInforme();
    bool descargado_ = false;
    // A run: a close is refused.
    CierreVentana cierre_{[this] { return Calculando; }, [this] { return RutaInforme; }};
};
