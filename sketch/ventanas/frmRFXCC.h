#pragma once
// The import dialog of a sketch exchange folder (FXCC, FXCU1 or FXCR): the
// folder picked under DatFmt with the import's options, or given by the
// caller and imported at once; the run (sketch/fxcc ImportacionFXCC) with
// its live report and bar; the whole report afterwards, printed on request;
// the new municipality's codes for the caller.
#include <QDialog>
#include <QPushButton>
#include <QIcon>
#include <memory>
#include <string>

#include "comunes/ventanas/CierreVentana.h"
#include "core/documento/OyenteCalculo.h"
#include "sketch/fxcc/DialogoImportacionFXCC.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTextEdit;
class ImportacionFXCC;
class Impresora;

class frmRFXCC : public QDialog, public DialogoImportacionFXCC, private OyenteCalculo {
public:
    explicit frmRFXCC(Impresora* impresora = nullptr, QWidget* dueño = nullptr);
    ~frmRFXCC() override;

    void valCopyRight(const std::string& texto) override;
    void valPathDatFmt(const std::string& carpeta) override { pathDatFmt_ = carpeta; }
    void valPathDatGen(const std::string& carpeta) override { pathDatGen_ = carpeta; }
    void valPathDatImag(const std::string& carpeta) override { pathDatImag_ = carpeta; }
    void valPathDatCroquis(const std::string& carpeta) override { pathDatCroquis_ = carpeta; }
    void valCarpetaFXCC(const std::string& carpeta) override;
    void valCodDel(std::int16_t codigo) override;
    void valCodMun(std::int16_t codigo) override;
    void valTitulo(const std::string& titulo) override { titulo_ = titulo; }
    void valIcon(const QIcon& icono) override { icono_ = icono; }
    void Muestra(QWidget* dueño) override;
    std::int16_t valNormas() const override;
    std::int16_t valCodDel() const override { return codDel_; }
    std::int16_t valCodMun() const override { return codMun_; }
    std::string valId() const override;

    // The folder the run takes (without its final separator) and the mode.
    const std::string& CarpetaFXCC() const { return carpetaFXCC_; }
    bool Automatico() const { return automatico_; }
    // The run's report file (deleted when the dialog closes).
    const std::string& ArchivoInforme() const { return archivoInforme_; }

    QGroupBox *Frame1, *Frame2;
    QComboBox* cboExist;
    QPushButton* cmdInfo;
    QCheckBox *chkListSLV, *chkListV, *chkElin, *chkSuperf;
    QPlainTextEdit* Text1;
    QTextEdit* RichTextBox1;
    QProgressBar* prgPBar;
    QPushButton *cmdImportar, *cmdOk;
    QLabel* lblCopyRight;

    // Escape and the close box: refused with a beep during a run.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void Construye();
    void Form_Load();
    void Form_Activate();
    void CargacboExist();
    void cboExist_Click();
    void cmdInfo_Click();
    void cmdImportar_Click();
    void Importar();
    void Imprime();
    void CerrarImportacion();
    bool PuedeCerrar();
    std::string Titulo() const;
    std::string TextoCarpetas(const std::string& primera) const;
    // The run's bar and live box.
    void BarInicio(const std::string&, double a, double b) override;
    void BarValor(double v) override;
    void BarFinal() override;
    void Mensaje(const std::string&) override;
    void MuestraTexto();

    Impresora* impresora_;
    std::unique_ptr<ImportacionFXCC> imp_;
    std::vector<std::string> carpetas_;
    std::string copyRight_, pathDatFmt_, pathDatGen_, pathDatImag_, pathDatCroquis_;
    std::string titulo_ = "Importar formato FXCC/FXCU1/FXCR";
    std::string carpetaFXCC_, archivoInforme_, textoMostrado_;
    QIcon icono_;
    std::int16_t codDel_ = 0, codMun_ = 0;
    bool automatico_ = false;
    bool cargada_ = false, activada_ = false, ocupada_ = false;
    // A run, or the dialog before its folders are read: a close is refused.
    CierreVentana cierre_{[this] { return ocupada_ || !cmdOk->isEnabled(); }, [this] { return archivoInforme_; }};
};

// Registers "frmRFXCC", the main window's import dialog of exchange folders.
void RegistraVentanaImportacionFXCC(Impresora* impresora);
