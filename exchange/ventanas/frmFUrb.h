#pragma once
// The FICC export windows: urban and rural parcels, in the classic layout
// (frmFUrb, frmFRus) and in the MUC one (frmFUrb2007, frmFRus2007). One
// window class serves the four: the header fields with their checks on
// leaving, the output name and options, the CSU reference file, the list of
// source graphic files chosen in Inicio, and the run (exchange/ficc
// ExportacionFICC) with its questions, code table, linear entities, bar and
// report, printed after it. A window exports once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comunes/ventanas/VentanaConCorrida.h"
#include "comunes/ventanas/PanelInforme.h"
#include "core/documento/OyenteCalculo.h"
#include "exchange/ficc/EscritorFICC.h"
#include "exchange/ficc/LectorCSU.h"
#include "lists/ListaArchivos.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextEdit;
class ComprobacionSalida;
class ExportacionFICC;
class Impresora;

class frmExportacionFICC : public VentanaConCorrida, private OyenteCalculo {
public:
    frmExportacionFICC(FormatoFICC formato, AmbitoFICC ambito, QWidget* dueño = nullptr);
    ~frmExportacionFICC() override;

    void valCopyRight(const std::string& texto);
    void valPathDatFmt(const std::string& carpeta) { pathDatFmt_ = carpeta; }
    void valPathDatImag(const std::string& carpeta) { pathDatImag_ = carpeta; }
    // The window's icon; the first setting loads the window.
    void valIcon(const QIcon& icono);
    void valImpresora(Impresora* i) { impresora_ = i; }
    // Opens the list window for the source graphic files; without any the
    // window closes itself.
    void Inicio();

    // Events to the main window's bar.
    std::function<void(const std::string&, double, double)> PBarInicio;
    std::function<void(double)> PBarValor;
    std::function<void()> PBarFinal;

    // "Exportar Parcelario de Urbana FICC-DGC-Clásico" and the other three.
    std::string TextoEstado() const override;
    std::string Titulo() const { return "Quimbrel - " + TextoEstado(); }
    bool Clasico() const { return formato_ == FormatoFICC::Clasico; }
    bool Urbana() const { return ambito_ == AmbitoFICC::Urbana; }
    bool ConCSU() const { return Urbana() || !Clasico(); }
    const std::vector<RegListaArchivos>& ListaArchivos() const { return lista_; }
    const std::string& ArchivoLAG() const { return archivoLAG_; }
    const std::string& ArchivoInforme() const { return informe_; }
    LectorCSU& CSU() { return csu_; }

    // Controls, by their names (those a kind lacks are null: txtDelegacion
    // and Check5 in the classic windows, the CSU frame in the classic rural).
    QGroupBox *FrameGeneral, *FrameArchivo, *FrameCSU = nullptr;
    QLineEdit *txtDelegacion = nullptr, *txtGerencia, *txtMunicipio, *txtNMunicipio, *txtEmpresa, *txtEscala, *txtHuso,
              *txtDia, *txtMes, *txtAño, *txtArchivo;
    QRadioButton *optWindows, *optUnix, *optCinta;
    QCheckBox *Check5 = nullptr, *chkAngulo, *chkMsDos, *chkPlanoCSU = nullptr, *chkViaCSU = nullptr;
    QPushButton *cmdCSU = nullptr, *cmdExportar, *cmdCancelar;
    QLabel *lblCSU = nullptr, *lblCopyRight, *Label8;
    QProgressBar* prgPBar;
    QTextEdit* RichTextBox1;

    // The CSU choice and load (the "Cambiar" button).
    void cmdCSU_Click();

protected:
    void Form_Load() override;
    void Activada() override;

private:
    struct Campo;
    void Construye();
    bool ValidaCampo(const Campo& c);
    void CargarCSU();
    void cmdExportar_Click();
    void Exportar(const std::string& nombre, bool largas);
    std::string LineaArchivo(const RegListaArchivos& r) const;
    // The run's own bar and box (OyenteCalculo).
    void BarInicio(const std::string&, double a, double b) override { barra_.Inicio(a, b); }
    void BarValor(double v) override { barra_.Valor(v); }
    void BarFinal() override { barra_.Final(); }
    void Mensaje(const std::string& t) override { texto_.Añadir(t); }

    FormatoFICC formato_;
    AmbitoFICC ambito_;
    std::vector<Campo> campos_;
    ComprobacionSalida* salida_ = nullptr;
    Impresora* impresora_ = nullptr;
    std::string copyRight_, pathDatFmt_, pathDatImag_;
    std::string archivoLAG_;
    std::vector<RegListaArchivos> lista_;
    std::string informe_;
    LectorCSU csu_;
    std::unique_ptr<ExportacionFICC> exportacion_;
    BarraVentana barra_;
    TextoVentana texto_;
    bool ocupada_ = false;
};

class frmFUrb : public frmExportacionFICC {
public:
    explicit frmFUrb(QWidget* dueño = nullptr) : frmExportacionFICC(FormatoFICC::Clasico, AmbitoFICC::Urbana, dueño) {}
};
class frmFRus : public frmExportacionFICC {
public:
    explicit frmFRus(QWidget* dueño = nullptr) : frmExportacionFICC(FormatoFICC::Clasico, AmbitoFICC::Rustica, dueño) {}
};
class frmFUrb2007 : public frmExportacionFICC {
public:
    explicit frmFUrb2007(QWidget* dueño = nullptr) : frmExportacionFICC(FormatoFICC::MUC, AmbitoFICC::Urbana, dueño) {}
};
class frmFRus2007 : public frmExportacionFICC {
public:
    explicit frmFRus2007(QWidget* dueño = nullptr) : frmExportacionFICC(FormatoFICC::MUC, AmbitoFICC::Rustica, dueño) {}
};

// Registers "frmFUrb", "frmFRus", "frmFUrb2007" and "frmFRus2007" as the main
// window's modeless export windows.
void RegistraVentanasExportacionFICC(Impresora* impresora);
