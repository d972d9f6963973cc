#pragma once
// frmCodNuevo, the code chooser: one code of the document picked from the
// codes visible in its display mode, with their colours, description and
// sample, and a text search. It never changes the code list.
//
// Plain use (valPermanecer false): create, set the properties, exec(), read
// valCancelar and valCodigo. Keep-open use (valPermanecer true): the window
// is kept and shown again; accepting or cancelling raises Ocultar, whose
// handler hides it (which ends the modal display), and its close box only
// beeps.
#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

#include "codes/ventanas/MuestraVentana.h"
#include "core/documento/RegistrosGraf.h"

class BuscadorCodigos;
class QComboBox;
class QLineEdit;
class QPushButton;
class clDat;

// What the chooser tells its opener.
class EventosCodNuevo {
public:
    virtual ~EventosCodNuevo() = default;
    virtual void EBarMensaje(const std::string& texto) { (void)texto; }
    virtual void NuevoCodigo(const std::string& codigo) { (void)codigo; }
    virtual void Ocultar() {}
};

class frmCodNuevo : public QDialog {
public:
    explicit frmCodNuevo(QWidget* padre = nullptr);
    ~frmCodNuevo() override;

    void valCopyRight(const std::string& v) { copyRight_ = v; }
    void valPermanecer(bool v) { permanecer_ = v; }
    bool valPermanecer() const { return permanecer_; }
    bool valCancelar() const { return cancelar_; }
    void valDat(clDat* d) { dat_ = d; }
    void valCodigo(const std::string& v);
    std::string valCodigo() const;
    void FijaEventos(EventosCodNuevo* e) { eventos_ = e; }
    // Refills the list after the code table or the display mode changed.
    void ReCarga();
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Carga();
    void Activa();
    void LeeCodigoActual();
    void MensajeCodigoActual();
    void PresentaCodigos();
    void MuestraActual();
    void SeleccionaEnCombo(const std::string& nombre);
    void cboActual_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void MuestraError(const std::exception& e, const std::string& sufijo);
    std::string Titulo() const;

    std::string copyRight_ = "Selvatro";
    bool permanecer_ = false;
    bool cancelar_ = true;
    clDat* dat_ = nullptr;
    EventosCodNuevo* eventos_ = nullptr;
    std::string codigoElegido_;
    std::string codigoInicial_;
    std::int32_t numCodigos_ = 0;
    RegCodigo regActual_;
    std::unique_ptr<BuscadorCodigos> buscador_;
    bool cargado_ = false;
    bool descargado_ = false;
    MuestraVentana muestra_;

    QComboBox* cboActual_ = nullptr;
    QLineEdit* txtBuscar_ = nullptr;
    QPushButton* cmdBuscar_ = nullptr;
    QPushButton* cmdAceptar_ = nullptr;
};
