#pragma once
// The windows of the FICC import: frmRecUrb reads a classic urban set,
// frmRecRus a classic rural one, frmRecUrb2007 and frmRecRus2007 the urban
// and rural MUC sets. They are the same window four times (the tramo file
// chosen and scanned, one capture unit or all of them with the options, the
// run of exchange/ficc/ImportacionFICC with its bar and report box, the log
// shown and printed, the linear entities handed to "frmElin"); the rural ones
// also ask about their subparcel option, and the classic rural one shows the
// centroid-codes window.
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "comunes/ventanas/VentanaConCorrida.h"
#include "comunes/ventanas/PanelInforme.h"
#include "core/documento/OyenteCalculo.h"
#include "comunes/ventanas/VentanasIntercambio.h"
#include "exchange/ficc/ImportacionFICC.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QTextEdit;
class clDat;
class Impresora;
class ServicioTabla;
class VentanaHerramienta;

class frmRecFICC : public VentanaConCorrida, private OyenteCalculo {
public:
    // Urban or rural, classic or MUC.
    frmRecFICC(VarianteFICC v, QWidget* dueño = nullptr);
    ~frmRecFICC() override;

    // ---- Properties ----
    void valCopyRight(const std::string& texto);
    // The open document; null when the owner closed it.
    void valDat(clDat* dat) { imp_.valDat = dat; }
    void valSoloMUC(bool v);
    void valPedirTabla(bool v) { imp_.valPedirTabla = v; }
    void valPathDatGraf(const std::string& c) { imp_.valPathDatGraf = c; }
    void valPathDatImag(const std::string& c) { imp_.valPathDatImag = c; }
    void valAplicacion(std::int32_t v) { imp_.valAplicacion = v; }
    void valImpresora(Impresora* i) { impresora_ = i; }
    void valIcon(const QIcon& icono) { setWindowIcon(icono); }

    // Asks for the tramo file and lists its capture units; without a file
    // the window closes.
    void Inicio();

    // ---- Events ----
    std::function<void(const std::string&, double, double)> PBarInicio;
    std::function<void()> PBarFinal;
    std::function<void(double)> PBarValor;

    // The code table of the run: the seed and the table already chosen; by
    // default the table window (exchange/ventanas/frmTabla.h).
    std::function<std::unique_ptr<ServicioTabla>(const std::string&, const std::string&)> PideTabla;
    // The rural centroid codes; by default the window frmRecRuCent.
    std::function<CentroidesFICC()> PideCentroides;

    std::string Titulo() const;
    const ImportacionFICC& Importacion() const { return imp_; }
    // Whether a run is going on.
    bool Ocupada() const { return ocupada_; }

    // Controls, by their names (Check4 only in the rural window).
    QGroupBox* Frame1;
    QListWidget* List1;
    QCheckBox *Check1, *Check3, *Check2, *Check4, *Check5;
    QPlainTextEdit* Text1;
    QTextEdit* RichTextBox1;
    QProgressBar* prgPBar;
    QPushButton *cmdImportar, *cmdOk;
    QLabel* lblCopyRight;

protected:
    void Form_Load() override;
    std::string TextoEstado() const override { return TituloImportacionFICC(v_, imp_.valSoloMUC); }

private:
    void MostrarUnidadCaptura();
    void List1_Click();
    void cmdImportar_Click();
    void CerrarImportacion();
    void ImportarEntidadesLineales();
    void MuestraEstado();
    std::vector<QWidget*> Opciones() const;

    // The window's own bar and report box.
    void BarInicio(const std::string& t, double a, double b) override;
    void BarValor(double v) override { barra_->Valor(v); }
    void BarFinal() override { barra_->Final(); }
    void Mensaje(const std::string&) override { MuestraEstado(); }


    VarianteFICC v_;
    ImportacionFICC imp_;
    Intercambio::EventosPrincipal<frmRecFICC> principal_{*this};
    std::unique_ptr<BarraVentana> barra_;
    Impresora* impresora_ = nullptr;
    std::string copyRight_;
    Intercambio::EntidadesLineales fElin_;
    bool ocupada_ = false;
};

// Registers "frmRecUrb", "frmRecRus", "frmRecUrb2007" and "frmRecRus2007" as
// the main window's modeless exchange windows.
void RegistraVentanasFICC(Impresora* impresora);
