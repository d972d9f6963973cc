#pragma once
// The symbol generation window: the symbol's number and name and the three
// codes (the lines, the placement point, the size/direction point), checked
// against the document's codes, then the run (reports/GeneracionSimbolo)
// with its report, shown and printed. Modeless; it reads the document with
// its display mode 0 while it is open, and refuses to close during a run.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "comunes/ventanas/PanelInforme.h"
#include "core/documento/OyenteCalculo.h"
#include "reports/GeneracionSimbolo.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;
class ComprobacionSalida;
class Impresora;
class clDat;

class frmVondGenSb : public QWidget, public OyenteCalculo {
public:
    explicit frmVondGenSb(QWidget* dueño = nullptr);
    ~frmVondGenSb() override;

    void valCopyRight(const std::string& texto);
    void valDat(clDat* dat) { dat_ = dat; }
    // The symbol folder (with or without its final separator).
    void valPathDatSimb(const std::string& carpeta) { pathDatSimb_ = carpeta; }
    // The window's icon; the first setting loads the window.
    void valIcon(const QIcon& icono);
    void valImpresora(Impresora* i) { impresora_ = i; }

    std::function<void(const std::string&)> EBarMensaje;
    std::function<void()> Final;

    std::string Titulo() const { return "Quimbrel - Generar Símbolo"; }
    bool Ocupada() const { return ocupada_; }
    const std::string& ArchivoInforme() const { return archivoInforme_; }
    const std::string& ArchivoSimbolo() const { return archivoSimbolo_; }
    const ListaPuntosSimbolo& PuntosSimbolo() const { return puntos_; }

    // Controls, by their names.
    QGroupBox* FrameArchivo;
    QLineEdit *txtSimbolo, *txtNombre, *txtLineas, *txtSituacion, *txtTamaño;
    QLabel* lblCopyRight;
    QProgressBar* prgPBar;
    QPushButton *cmdExportar, *cmdCancelar;
    QTextEdit* RichTextBox1;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void Form_Unload();
    bool txtSimbolo_Validate();
    bool txtNombre_Validate();
    // A code field: false (after its message) when it names no code of the
    // document or one of the wrong type.
    bool CodigoValido(QLineEdit* caja, bool lineas, const char* punto);
    void cmdExportar_Click();
    void Generar();
    void EscribirInforme(const std::string& linea);
    void BarInicio(const std::string&, double a, double b) override { barra_.Inicio(a, b); }
    void BarValor(double v) override { barra_.Valor(v); }
    void BarFinal() override { barra_.Final(); }

    ComprobacionSalida* salida_ = nullptr;
    Impresora* impresora_ = nullptr;
    clDat* dat_ = nullptr;
    std::string copyRight_;
    std::string pathDatSimb_;
    std::string archivoInforme_;
    std::string archivoSimbolo_;
    std::string informe_;  // the report file's bytes (code page 1252)
    std::int16_t modoPrevio_ = 0;
    ListaPuntosSimbolo puntos_;
    BarraVentana barra_;
    TextoVentana texto_;
    bool cargada_ = false;
    bool descargada_ = false;
    bool ocupada_ = false;
    bool conAviso_ = false;  // a prompt of the window holds the activation
};
