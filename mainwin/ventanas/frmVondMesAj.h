#pragma once
// frmVondMesAj: the tablet adjustment run. The operator puts the tablet's
// cursor on each reference point in turn and presses its button 0; the
// window reads the port every 59 ms, shows the points taken and the one
// asked, and once all are taken fits the transform into the record. Modal.
#include <array>

#include <QTimer>

#include "comunes/ventanas/DialogoGrafico.h"
#include "mainwin/TomaPuntosMesa.h"
#include "mainwin/ventanas/VentanasAjuste.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class PuertoSerie;

class frmVondMesAj : public DialogoGrafico {
public:
    explicit frmVondMesAj(QWidget* padre = nullptr);

    // The open tablet port, its tag the tablet model ("1" to "4").
    void valMSComm(PuertoSerie* puerto) { puerto_ = puerto; }
    void valGm(clMath* gm) { gm_ = gm; }
    void PonerAjuste(const DatINI& d) { Toma.PonerAjuste(d); }
    DatINI LeerAjuste() const { return Toma.LeerAjuste(); }
    bool Resultado() const { return Toma.Resultado(); }
    const TomaPuntosMesa& Run() const { return Toma; }

    // Caption, model, rows (done when the dialog is shown).
    void Form_Load();
    int exec() override;
    void TimerA_Timer();

    std::array<QLabel*, 4> Etiquetas{};  // Label1 .. Label4
    QFrame* Picture1 = nullptr;
    QLabel* Label6 = nullptr;
    std::array<QLabel*, 7> lbl1{};
    QLineEdit* txtCoord = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QTimer TimerA;
    QLabel* lblCopyRight = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    // Escape asks point 1 again; the window closes through its question.
    void reject() override {}
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Inicia();
    void Dibuja();
    void Vacia();

    TomaPuntosMesa Toma;
    PuertoSerie* puerto_ = nullptr;
    clMath* gm_ = nullptr;
    bool Ocupado = false;
    bool Iniciado = false;
    bool Cerrado = false;
};

// The dialog as the tablet adjustment opens it (key frmVondMesAj).
class DialogoMesaAjuste : public DialogoPuntosMesa {
public:
    bool Ejecuta(QWidget* dueño, const std::string& copyRight, clMath* gm, DatINI& d, PuertoSerie* puerto) override;
};
