#pragma once
// frmDatPlot, the plot dialog ("Imprimir"): which document is plotted (the
// open one or a graphic file on disk, read-only), its limits (a rectangle or
// a trapezoid, each on its own page), the position on the paper, the codes,
// colours, coefficients, images and sheet furniture; "Im&primir" plots it to
// scale on the printer. Modal, made new for every plot.
#include <QPixmap>
#include <array>
#include <memory>
#include <string>

#include "plot/DialogoTrazado.h"
#include "comunes/ventanas/DialogoGrafico.h"
#include "comunes/ventanas/EleccionPuntosRef.h"
#include "core/documento/BloqueParametrosGraf.h"
#include "core/geometria/clMath.h"
#include "plot/DatosTrazado.h"
#include "plot/EjecucionTrazado.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class clDat;
class clPlot;

class frmDatPlot : public DialogoGrafico, private trazado::VentanaTrazado {
public:
    explicit frmDatPlot(QWidget* padre = nullptr);
    ~frmDatPlot() override;

    void valDatActual(clDat* d) { valDatActual_ = d; }
    void valclP(clPlot* p) { valclP_ = p; }

    // Load, then shown modally.
    int exec() override;
    void Form_Load();
    void MostrarPagina(int pagina);
    void CargarDatosTrazado();
    // The file choice and opening on disk; true when the operator gave up the choice.
    bool AbrirArchivoDisco();
    void AjustarImpresora();

    int Pagina() const { return Pagina_; }
    bool Imprimiendo() const { return Imprimiendo_; }
    const BloqueParametrosGraf& Parametros() const { return Parametros_; }
    clDat* DatTrazar() const { return DatTrazar_; }
    const std::string& PathDatGraf() const { return PathDatGraf_; }
    const std::string& PathDatImag() const { return PathDatImag_; }
    // How the last plot run ended.
    trazado::FinTrazado UltimoTrazado() const { return ultimo_; }

    // Pages.
    QWidget *picGeneral = nullptr, *picRectangulo = nullptr, *picTrapezoide = nullptr;
    QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr, *cmdAvanzado = nullptr;
    QLabel* lblCopyRight = nullptr;
    // General page.
    QRadioButton *optArgActual = nullptr, *optArgOtro = nullptr;
    QPushButton* cmdArgExaminar = nullptr;
    QLabel* lblArchivo = nullptr;
    QRadioButton *optRectangulo = nullptr, *optTrapezoide = nullptr;
    QPushButton* cmdLimites = nullptr;
    QLabel *lblEscalaRef = nullptr, *lblEscalaDib = nullptr;
    QRadioButton *optHorizontal = nullptr, *optVertical = nullptr;
    QLabel *imgHorizontal = nullptr, *imgVertical = nullptr;
    QLineEdit *txtXOrigen = nullptr, *txtYOrigen = nullptr;
    QLabel *lblXOrigen = nullptr, *lblYOrigen = nullptr;
    QRadioButton *optSelTodos = nullptr, *optSelActivos = nullptr;
    std::array<QRadioButton*, 4> optSel{};
    QPushButton* cmdSeleccion = nullptr;
    QRadioButton *optColorBN = nullptr, *optColorV = nullptr, *optColorP = nullptr;
    QLineEdit *txtCoefText = nullptr, *txtCoefSimb = nullptr, *txtCoefLin = nullptr, *txtCoefGrosor = nullptr;
    QLabel *lblCoefText = nullptr, *lblCoefSimb = nullptr, *lblCoefLin = nullptr, *lblCoefGrosor = nullptr;
    QCheckBox *chkFondo = nullptr, *chkIDRef = nullptr;
    QRadioButton *optSalPrinter = nullptr, *optSalVistaP = nullptr;
    QCheckBox *chkMinutaStd = nullptr, *chkEje = nullptr, *chkColorEje = nullptr, *chkEscala = nullptr,
              *chkTitulo = nullptr;
    QLineEdit *txtGrosorEje = nullptr, *txtDistDiv = nullptr, *txtTamEsc = nullptr, *txtPosXEsc = nullptr,
              *txtPosYEsc = nullptr, *txtTamTit = nullptr, *txtPosXTit = nullptr, *txtPosYTit = nullptr,
              *txtTitulo = nullptr;
    // Rectangle page.
    QLineEdit *txtRecEscala = nullptr, *txtRecXOrigen = nullptr, *txtRecYOrigen = nullptr, *txtRecAncho = nullptr,
              *txtRecAlto = nullptr;
    QPushButton *cmdPtsRef = nullptr, *cmdAjustarHoja = nullptr;
    // Trapezoid page: the corners in the order Xii, Yii, Xsi, Ysi, Xsd, Ysd, Xid, Yid.
    QLineEdit* txtTraEscala = nullptr;
    std::array<QLineEdit*, 8> txtTra{};
    QCheckBox *chkTraRotarTextos = nullptr, *chkTraLadoInferior = nullptr;
    QPushButton* cmdOrtos = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Construye();
    QWidget* PaginaGeneral();
    QWidget* PaginaRectangulo();
    QWidget* PaginaTrapezoide();
    // The filling's result into the controls, and the controls into its form.
    trazado::ControlesTrazado Controles() const;
    void Aplica(const trazado::ControlesTrazado& c);
    void Orienta(int orientacion);
    // The output's caption with the printer, or the file the next print is
    // written to.
    void MuestraSalida();

    // Handlers.
    void optArgActual_Click();
    void optArgOtro_Click();
    void optSel_Click(std::int16_t modo);
    void chkFondo_Click();
    void chkIDRef_Click();
    void optLimites_Click();
    void HabilitarMinuta(bool a);
    void HabilitarEje(bool a);
    void HabilitarEscala(bool a);
    void HabilitarTitulo(bool a);
    void Habilita(QWidget* w, bool a);
    void cmdAceptar_Click();
    void cmdArgExaminar_Click();
    void cmdSeleccion_Click();
    void cmdLimites_Click();
    void cmdAjustarHoja_Click();
    void cmdPtsRef_Click();
    void cmdOrtos_Click();
    // The check of a box when the focus leaves it; false keeps the focus.
    bool CompruebaCaja(QLineEdit* caja, bool conMensaje = true);
    bool CompruebaTitulo();
    // Every box of a limits page, in tab order: false at the first refused one.
    bool CompruebaPagina(int pagina);
    bool PuedeCerrar();
    // A close the dialog asks of itself (the printer could not be set up).
    void PideCierre();
    std::string Titulo() const;

    // VentanaTrazado.
    void Imprimiendo(bool si, const std::string& titulo) override;
    void ProcesaEventos() override;

    BloqueParametrosGraf Parametros_;
    clDat* DatTrazar_ = nullptr;
    std::unique_ptr<clDat> DatDisco_;  // a document opened from disk
    clDat* valDatActual_ = nullptr;
    clPlot* valclP_ = nullptr;
    std::string PathDatGraf_, PathDatImag_;
    double EscalaRefDoc_ = 1;
    int Pagina_ = -32767;
    bool SalirSinPreguntar_ = false;
    bool Imprimiendo_ = false;
    bool aplicando_ = false;  // the program sets options: their handlers wait
    bool cierrePendiente_ = false;
    clMath geometria_;
    EleccionPuntosRef PuntosRef_;
    trazado::FinTrazado ultimo_ = trazado::FinTrazado::Cancelado;
};
