#pragma once
// The recalculation of every parcel of a municipality's sketch folder, shown
// modally at the end of an import into it: the municipality header and the
// parcel count, the run (sketch/RecalculoCroquis) started as soon as the
// dialog first shows, with its bar, and the report file shown at the end,
// printable. It cannot be closed while the run goes on; its report file goes
// when it closes. Enter moves on as Tab, except in the report box.
#include <QDialog>
#include <string>

#include "analysis/PanelCalculo.h"
#include "comunes/ventanas/PanelInforme.h"
#include "sketch/DialogoRecalculoCroquis.h"
#include "sketch/RecalculoCroquis.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;
class Impresora;

class frmTopoCrq : public QDialog, public DialogoRecalculoCroquis, private PanelCalculo {
public:
    explicit frmTopoCrq(Impresora* impresora = nullptr, QWidget* dueño = nullptr);
    ~frmTopoCrq() override;

    void valCopyRight(const std::string& texto) override { motor_.CopyRight = texto; }
    void valPathParcelas(const std::string& carpeta) override { motor_.PathParcelas = carpeta; }
    void valDatosMunicipio(const DatMUN& datos) override { motor_.DatosMunicipio = datos; }
    void valParActual(clParcela* parcela) override { motor_.ParActual = parcela; }
    void valTopoCal(bool calcular) override { motor_.TopoCal = calcular; }
    void valTitulo(const std::string& titulo) override { motor_.Titulo = titulo; }
    void valIcon(const QIcon& icono) override;
    void Muestra(QWidget* dueño) override;

    // Loads the dialog with its inputs (Muestra does it before showing it);
    // false when the municipality is not valid and the dialog closed.
    bool Form_Load();
    // The run's report file ("" before a run; deleted when the dialog
    // closes).
    const std::string& ArchivoInforme() const { return motor_.ArchivoInforme(); }
    std::int32_t NumParcelas() const { return numParcelas_; }

    QTextEdit* RichTextBox1;
    QProgressBar* prgPBar;
    QPushButton* cmdCalcular;
    QPushButton* cmdCancelar;
    QLabel* lblCopyRight;

    // Escape and the close box: refused with a beep during the run.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::string Caption() const;
    void Form_Activate();
    void Form_Unload();
    void cmdCalcular_Click();
    void Calcular();
    void Imprime();
    bool PuedeCerrar();
    void IniciarInforme(const std::string& texto);
    void AñadirInforme(const std::string& texto);

    // The run's bar and box.
    void PBarInicio(const std::string&, double a, double b) override { barra_.Inicio(a, b); }
    void PBarValor(double v) override { barra_.Valor(v); }
    void PBarFinal() override { barra_.Final(); }
    void TextAñadir(const std::string& linea) override { AñadirInforme(linea); }

    Impresora* impresora_;
    RecalculoCroquis motor_;
    BarraVentana barra_;
    TextoVentana texto_;
    std::int32_t numParcelas_ = 0;
    bool activado_ = false;
    bool corriendo_ = false;
};

// Registers "frmTopoCrq", the sketch-folder recalculation dialog.
void RegistraVentanaTopoCrq(Impresora* impresora);
