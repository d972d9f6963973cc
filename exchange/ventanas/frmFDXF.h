#pragma once
// The DXF export window: the output name (always in the exchange folder),
// the symbol coefficient and the user-symbol option, the questions, the code
// table, the run (exchange/dxf EscribirDXF) and its report, printed on
// request. A window exports once.
#include <cstdint>
#include <functional>
#include <string>

#include "comunes/ventanas/VentanaConCorrida.h"
#include "comunes/ventanas/PanelInforme.h"
#include "core/documento/OyenteCalculo.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;
class ComprobacionSalida;
class EnterComoTab;
class clDat;
class Impresora;

class frmFDXF : public VentanaConCorrida, private OyenteCalculo {
public:
    explicit frmFDXF(QWidget* dueño = nullptr);
    ~frmFDXF() override;

    void valCopyRight(const std::string& texto);
    void valPathDatFmt(const std::string& carpeta) { pathDatFmt_ = carpeta; }
    void valDat(clDat* dat) { dat_ = dat; }
    // The window's icon; the first setting loads the window.
    void valIcon(const QIcon& icono);
    void valImpresora(Impresora* i) { impresora_ = i; }
    // "BLOCOL.DXF" (the one beside the program unless a test names another).
    void valArchivoBloques(const std::string& ruta) { bloques_ = ruta; }

    std::string Titulo() const { return "Quimbrel - Exportar archivo .DXF"; }
    const std::string& ArchivoDXF() const { return archivoDXF_; }
    const std::string& ArchivoInforme() const { return informe_; }
    double CoefSimbolos() const { return coefSimbolos_; }

    // Controls, by their names.
    QGroupBox* FrameArchivo;
    QLineEdit *txtArchivo, *txtCoefSimb;
    QLabel *lblArchivo, *lblCoefSimb, *lblCopyRight;
    QCheckBox *chkSbUs, *chkMsDos;
    QProgressBar* prgPBar;
    QPushButton *cmdExportar, *cmdCancelar;
    QTextEdit* RichTextBox1;

protected:
    void Form_Load() override;
    std::string TextoEstado() const override { return "Exportar archivo .DXF"; }
    void Activada() override;

private:
    bool txtArchivo_Validate();
    bool txtCoefSimb_Validate();
    void MuestraArchivo();
    void cmdExportar_Click();
    void Exportar();
    void Imprimir();
    // OyenteCalculo: the run's bar.
    void BarInicio(const std::string&, double a, double b) override { barra_.Inicio(a, b); }
    void BarValor(double v) override { barra_.Valor(v); }
    void BarFinal() override { barra_.Final(); }

    ComprobacionSalida* salida_ = nullptr;
    Impresora* impresora_ = nullptr;
    clDat* dat_ = nullptr;
    std::string copyRight_;
    std::string pathDatFmt_;
    std::string bloques_;
    std::string archivoDXF_;
    std::string informe_;
    double coefSimbolos_ = 1.0;
    BarraVentana barra_;
    TextoVentana texto_;
    bool ocupada_ = false;
};

// Registers "frmFDXF" as the main window's modeless export window.
void RegistraVentanaExportacionDXF(Impresora* impresora);
