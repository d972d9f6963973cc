#pragma once
// The check that runs when the focus is about to leave a box: a Tab or
// Shift+Tab (the one that Enter sends through PulsaTab included), a click on
// another control of the window (buttons included) or an access key. When the
// check refuses, the focus stays in the box and the key or click is swallowed,
// so a button pressed with a wrong box never runs. Focus moves made by the
// program itself do not run the check.
#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>

class QWidget;

class ComprobacionSalida : public QObject {
public:
    // Watches boxes of the window (a dialog); lives as long as it.
    explicit ComprobacionSalida(QWidget* ventana);
    ~ComprobacionSalida() override;

    // comprueba returns false to keep the focus in the box.
    void Vigila(QWidget* caja, std::function<bool()> comprueba);
    // A control whose click or access key does not run the check (the
    // cancel button, so that a wrong box never stops a cancel).
    void Exime(QWidget* control);
    // Runs the check of the watched box that has the focus, as leaving it
    // would; true when the focus is in no watched box or the check passes.
    bool CompruebaFoco();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Vigilada {
        QPointer<QWidget> caja;
        std::function<bool()> comprueba;
    };
    Vigilada* CajaConFoco();
    bool Eximido(QWidget* w) const;
    bool Comprueba(Vigilada& v);
    bool PulsacionDeja(QWidget* w, Vigilada& v, unsigned long long marca);

    QPointer<QWidget> ventana_;
    std::vector<Vigilada> cajas_;
    std::vector<QPointer<QWidget>> eximidos_;
    bool tragaSoltar_ = false;               // the release of a swallowed press
    int teclaAcceso_ = 0;                    // the access key checked, until its press or release
    unsigned long long marcaRaton_ = ~0ull;  // the last press checked, and the answer
    bool dejaRaton_ = true;
    int dejadaPorRaton_ = -1;  // the watched box a click just took the focus from
    bool dejaAcceso_ = true;
    bool comprobando_ = false;
};
