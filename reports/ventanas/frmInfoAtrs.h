#pragma once
// The attribute report window: four tabs, each with its tool and its report
// box (the FICC file viewer, the attribute report, the coincidence report,
// hidden, and the re-blocking of files), and the frame they share: the tab
// change that empties every tab, the keys, the progress bar, and the print,
// save and close buttons below the tabs.
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/qt/InformeQt.h"
#include "reports/ArchivoRegistros.h"
#include "reports/BloqueoArchivo.h"
#include "reports/InformeAtributos.h"
#include "reports/RutinasInforme.h"
#include "reports/VisorFICC.h"

class Impresora;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QKeyEvent;

class frmInfoAtrs : public QWidget {
public:
    // Tabs by index.
    enum Ficha { VR = 0, IA = 1, IC = 2, BA = 3 };

    explicit frmInfoAtrs(QWidget* dueño = nullptr, Impresora* impresora = nullptr);
    ~frmInfoAtrs() override;

    // The family caption: its first eight characters are shown and name the
    // settings application.
    void valCopyRight(const std::string& texto);
    // Whether the opener answers ArchivoCSP and ArchivoTRM with files of its own.
    void valHayArchivoExterior(bool v) { hayArchivoExterior_ = v; }

    // The window's events: Final when it goes; the centroid file and the
    // segments file its opener may have written ("" for none).
    std::function<void()> AlFinal;
    std::function<void(std::string&)> AlArchivoCSP, AlArchivoTRM;
    std::string ArchivoCSP();
    std::string ArchivoTRM();

    // ---- What the tabs share ----
    void AgregaTextoVR(const std::string& texto, bool vaciar) { bufferVR_.Agrega(texto, vaciar); }
    void AgregaTextoIA(const std::string& texto, bool vaciar) { bufferIA_.Agrega(texto, vaciar); }
    void AgregaTextoBA(const std::string& texto, bool vaciar) { bufferBA_.Agrega(texto, vaciar); }
    void AvanzaBarra(double valor, double minimo, double maximo);
    void OcultaBarra();
    void GuardarComo(std::string& ruta, std::int16_t& formato, bool& cancelado);

    // ---- The frame ----
    void ReiniciarFichas();
    void MoverFoco(int direccion);
    void PrimerControl();
    void UltimoControl();
    void cmdImprimir_Click();
    void cmdGuardar_Click();
    // ---- The FICC viewer (VR tab) ----
    void cmdAbrirVR_Click();
    bool ComprobarArchivo(const std::string& ruta);
    // The search step (the button, F3 and Enter on that tab).
    void cmdBuscarRegVR_Click();
    void MostrarRegistro(const std::string& unidad, const std::string& registro, const std::string& inicio,
                         const std::string& final);
    TipoBusquedaFICC TipoBusquedaVR() const;
    // ---- The attribute report (IA tab) ----
    void cmdInfAtributosIA_Click();
    // The open dialog of a report tab (RutinasInforme.h): an existing file,
    // or `ruta` empty.
    void ElegirArchivo(std::string& ruta, const EleccionArchivo& eleccion);
    // ---- Coincidences (IC tab, hidden) ----
    void cmdInfCoincidenciasIC_Click();
    void InformeCoincidencias(const std::string& ruta);
    // ---- Re-blocking (BA tab) ----
    void cmdAbrirBA_Click();
    void cmdBlqArchivoBA_Click();

    std::int32_t FichaActual = 0;
    bool LibreVR = true, LibreIA = true, LibreIC = true, LibreBA = true;
    std::string CarpetaInformes;
    RangoBarra Rango;

    QTabWidget* SSTab1;
    QTextEdit* RTextBoxVR;
    QTextEdit* RTextBoxIA;
    QTextEdit* RTextBoxIC;
    QTextEdit* RTextBoxBA;
    QPushButton* cmdGuardar;
    QPushButton* cmdImprimir;
    QPushButton* cmdSalir;
    QProgressBar* prgBarInf;
    QLabel* lblCopyRight;

    QGroupBox* frmArchivoFICC;
    QPushButton* cmdAbrirVR;
    QLabel* lblArchivoVR;
    QGroupBox* frmTipoBsq;
    QRadioButton* optBsqSecuencialVR;
    QRadioButton* optBsqRegistroVR;
    QRadioButton* optBsqCadenaVR;
    QLineEdit* txtBusquedaRegVR;
    QPushButton* cmdBuscarRegVR;
    QGroupBox* frmInformacionVR;
    QPushButton* cmdInfAtributosIA;
    QPushButton* cmdInfCoincidenciasIC;
    QGroupBox* frmBlqArchivo;
    QPushButton* cmdAbrirBA;
    QGroupBox* frmOpcBlqArchivo;
    QRadioButton* optEliminarBlqBA;
    QRadioButton* optBlqUnixBA;
    QRadioButton* optBlqWindowsBA;
    QLabel* lblLngRegistroBA;
    QLineEdit* txtLngRegistroBA;
    QPushButton* cmdBlqArchivoBA;

    // The viewer's state and its open file.
    VisorFICC Visor;
    // The attribute report's lists, kept between its runs.
    InformeAtributosIA InformeIA;
    // The file the BA tab opened and its structure.
    std::string ArchivoBA;
    EstructuraBA EstructuraArchivoBA;
    std::string BufferIC;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Carga();
    void CreaFichaVR(QWidget* pagina);
    void CreaFichaIA(QWidget* pagina);
    void CreaFichaIC(QWidget* pagina);
    void CreaFichaBA(QWidget* pagina);
    void ReiniciaFichaBA();
    void LimpiaOpcionesBA();
    // The length box's keys: figures and Backspace only.
    bool TeclaLongitudBA(QKeyEvent* k);
    void ReiniciaFichaVR();
    void EligeBusquedaVR(TipoBusquedaFICC tipo);
    // The search box's keys: figures only for numbers, upper case for texts.
    bool TeclaBusquedaVR(QKeyEvent* k);
    void PasoBusquedaVR();
    // Every tab and the frame's buttons, off while a search runs.
    void FichasActivas(bool activas);
    void CambioFicha(int indice);
    void SiguienteFicha();
    // The report box of the current tab, for print and save (none on BA).
    InformeQt* InformeActual();
    // The controls of the current tab that Home and End reach, in tab order.
    std::vector<QWidget*> ControlesFicha() const;

    Impresora* impresora_;
    bool hayArchivoExterior_ = false;
    bool cargada_ = false;
    std::string copyRight_;
    std::array<std::unique_ptr<InformeQt>, 4> informes_;
    BufferInforme bufferVR_, bufferIA_, bufferBA_;
};
