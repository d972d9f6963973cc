#pragma once
// The two windows that read a DXF file: frmRecDXF imports it into the open
// document, frmLeeDXF only reports what it holds. They are the same window
// twice (controls, file choice, progress bar, message box, report and its
// print); each runs its own reading of exchange/dxf.
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <string>

#include "comunes/ventanas/VentanaConCorrida.h"
#include "comunes/ventanas/PanelInforme.h"
#include "core/calculo/BarraCalculo.h"
#include "core/documento/OyenteCalculo.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTextEdit;
class clDat;
class Impresora;
struct ResultadoDXF;
struct EntradaDXF;

class frmLecturaDXF : public VentanaConCorrida, private OyenteCalculo {
public:
    ~frmLecturaDXF() override;

    void valCopyRight(const std::string& texto);
    // The window's icon; the first setting loads the window.
    void valIcon(const QIcon& icono);
    // The printer of the report (none: printing says there is none).
    void valImpresora(Impresora* i) { impresora_ = i; }

    // Asks for the file; without one the window closes itself.
    void Inicio();

    std::string Titulo() const;
    const std::string& Ruta() const { return ruta_; }
    std::uint64_t Longitud() const { return longitud_; }
    const std::string& Descripcion() const { return descripcion_; }
    const std::string& ArchivoInforme() const { return informe_; }

    // Controls, by their names.
    QGroupBox* Frame1;
    QLabel *lblArchivo, *lblCopyRight;
    QPushButton *cmdArchivo, *cmdImportar, *cmdOk;
    QPlainTextEdit* Text1;
    QTextEdit* RichTextBox1;
    QProgressBar* prgPBar;

    // The window's services of a run.
    void PBarInicio(const std::string& texto, double a, double b);
    void PBarValor(double valor);
    void PBarFinal();
    void PonerMensaje(const std::string& texto);
    void AñadirMensaje(const std::string& texto);
    void BorrarMensajes();
    const BarraCalculo& Barra() const { return barra_.Barra(); }

protected:
    // `importacion`: the import window's texts and run.
    frmLecturaDXF(bool importacion, QWidget* dueño);
    // The window's own reading.
    virtual ResultadoDXF LeeArchivo(const EntradaDXF& entrada) = 0;

    void Form_Load() override;
    std::string TextoEstado() const override;

private:
    void cmdArchivo_Click();
    void cmdImportar_Click();
    // The file dialog: the path ("" when none) and whether the user gave up.
    std::string AbrirArchivoDXF(bool& abandono);
    void LeeDXF();
    void CerrarImportacion();
    void Imprimir();

    // OyenteCalculo: the run's bar and messages.
    void BarInicio(const std::string& t, double a, double b) override { PBarInicio(t, a, b); }
    void BarValor(double v) override { PBarValor(v); }
    void BarFinal() override { PBarFinal(); }
    void Mensaje(const std::string& t) override { AñadirMensaje(t); }

    bool importacion_;
    Impresora* impresora_ = nullptr;
    std::string copyRight_;
    std::string ruta_;
    std::uint64_t longitud_ = 0;
    std::string descripcion_;
    std::string informe_;
    BarraVentana barra_;
    TextoVentana texto_;
};

// The import into the open document.
class frmRecDXF : public frmLecturaDXF {
public:
    explicit frmRecDXF(QWidget* dueño = nullptr) : frmLecturaDXF(true, dueño) {}
    void valDat(clDat* dat) { dat_ = dat; }

protected:
    ResultadoDXF LeeArchivo(const EntradaDXF& entrada) override;

private:
    clDat* dat_ = nullptr;
};

// The information on a file: nothing is stored.
class frmLeeDXF : public frmLecturaDXF {
public:
    explicit frmLeeDXF(QWidget* dueño = nullptr) : frmLecturaDXF(false, dueño) {}

protected:
    ResultadoDXF LeeArchivo(const EntradaDXF& entrada) override;
};

// Registers "frmRecDXF" and "frmLeeDXF" as the main window's modeless
// exchange windows.
void RegistraVentanasDXF(Impresora* impresora);
