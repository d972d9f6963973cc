#pragma once
// The General-floor export dialog: the Delegación and Municipio with their
// names and the date that go into every parcel's expediente, which parcels
// go, the run (sketch/fxcc ExportacionPlantasGN) with its bar and report,
// printing after it. Its boxes are checked on leaving them and Enter moves
// on as Tab. A dialog runs once; its folder and codes stay readable after
// it closes.
#include <QDialog>
#include <memory>
#include <string>

#include "comunes/ventanas/PanelInforme.h"
#include "core/documento/OyenteCalculo.h"
#include "sketch/fxcc/DialogoPlantasGN.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextEdit;
class ComprobacionSalida;
class ExportacionPlantasGN;
class Impresora;

class frmFSimulaFXCC : public QDialog, public DialogoPlantasGN, private OyenteCalculo {
public:
    explicit frmFSimulaFXCC(Impresora* impresora = nullptr, QWidget* dueño = nullptr);
    ~frmFSimulaFXCC() override;

    void valCopyRight(const std::string& texto) override;
    void valPathDatFmt(const std::string& carpeta) override { pathDatFmt_ = carpeta; }
    void valPathDatImag(const std::string& carpeta) override { pathDatImag_ = carpeta; }
    void valNombreArchivo(const std::string& ruta) override { nombreArchivo_ = ruta; }
    void Muestra(QWidget* dueño) override;
    std::string valPathDestino() const override { return pathDestino_; }
    std::int16_t valDelegacion() const override { return delegacion_; }
    std::int16_t valMunicipio() const override { return municipio_; }

    static std::string Titulo();
    // The run's report file (deleted when the dialog closes).
    const std::string& ArchivoInforme() const { return archivoInforme_; }

    QGroupBox* FrameGeneral;
    QLineEdit *txtDelegacion, *txtNDelegacion, *txtMunicipio, *txtNMunicipio, *txtDia, *txtMes, *txtAño;
    QRadioButton *optTodo, *optRusticaNo, *optDisemNo;
    QPushButton *cmdExportar, *cmdCancelar;
    QLabel* lblCopyRight;
    QProgressBar* prgPBar;
    QTextEdit* RichTextBox1;

    // Escape and the close box: refused with a beep during a run.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    struct Campo;
    void Construye();
    void Form_Load();
    bool ValidaCampo(const Campo& c);
    void cmdExportar_Click();
    void Exportar();
    void Imprime();
    bool PuedeCerrar();
    // The run's bar and box.
    void BarInicio(const std::string&, double a, double b) override;
    void BarValor(double v) override { barra_.Valor(v); }
    void BarFinal() override;
    void Mensaje(const std::string&) override;

    Impresora* impresora_;
    std::vector<Campo> campos_;
    ComprobacionSalida* salida_ = nullptr;
    std::unique_ptr<ExportacionPlantasGN> exportacion_;
    BarraVentana barra_;
    std::string copyRight_, pathDatFmt_, pathDatImag_, nombreArchivo_;
    std::string pathDestino_, archivoInforme_;
    std::int16_t delegacion_ = 0, municipio_ = 0;
    bool ocupada_ = false;
};

// Registers "frmFSimulaFXCC", the main window's General-floor export dialog.
void RegistraVentanaPlantasGN(Impresora* impresora);
