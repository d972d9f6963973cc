/*
 * Declares the search dialog behind the DialogoBuscar interface. The setters only store values;
 * the controls take them when Form_Load runs on the first show. Valor, Lugar and Aceptado are
 * meant to be read after the dialog closes. The listener pointer is never null, because a null
 * listener falls back to the sinOyente_ member.
 */
#pragma once
// frmVondBuscar: the text and the kind of an element search. The caller
// sets the previous text and place, shows the dialog modally and hears
// Buscar (once, when the user accepts) and Final (when it closes).
#include <cstdint>
#include <string>

#include <QDialog>

#include "graphic/DialogosOpciones.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmVondBuscar : public QDialog, public DialogoBuscar {
public:
    explicit frmVondBuscar(QWidget* padre = nullptr);
    ~frmVondBuscar() override;

    void FijaOyente(OyenteBuscar* oyente) override { oyente_ = oyente ? oyente : &sinOyente_; }
    void valCopyRight(const std::string& texto) override { copyRight_ = texto; }
    void valTitulo(const std::string& titulo) override { titulo_ = titulo; }
    void valValor(const std::string& texto) override { valor_ = texto; }
    void valLugar(std::int16_t lugar) override { lugar_ = lugar; }
    void valIndicador1(bool v) { indicador1_ = v; }
    void valIndicador2(bool v) { indicador2_ = v; }
    const std::string& Valor() const { return valor_; }
    std::int16_t Lugar() const { return lugar_; }
    bool Aceptado() const { return aceptado_; }

    void Form_Load();
    void Muestra() override { exec(); }

    QGroupBox* Frame2 = nullptr;
    QLineEdit* txtBuscar = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optRotulo = nullptr;
    QRadioButton* optAtributo = nullptr;
    QRadioButton* optAmbos = nullptr;
    QRadioButton* optELin = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblCopyRight = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void cmdAceptar_Click();
    void EligeLugar(QRadioButton* opcion, std::int16_t lugar);

    // This listener receives the calls whenever no other listener is set.
    OyenteBuscar sinOyente_;
    OyenteBuscar* oyente_ = &sinOyente_;
    std::string copyRight_ = "Selvatro";
    std::string titulo_ = "Quimbrel";
    std::string valor_;
    // 5 is the place code of the Ambos option, the one used for any unknown place.
    std::int16_t lugar_ = 5;
    bool aceptado_ = false;
    bool indicador1_ = true, indicador2_ = true;
    // This is set by the first Form_Load so that later shows keep the controls as they are.
    bool cargado_ = false;
    bool finalAvisado_ = false;
};
