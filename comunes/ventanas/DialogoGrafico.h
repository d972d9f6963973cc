#pragma once
// What the small dialogs of every folder (the graphic window's, the reference
// points') share: Enter moves on as TAB does (so the box being left is
// checked), a typed "," arrives as ".", a box selects its whole text on
// entry, the family label, the foot of buttons and the leave-box check.
#include <QDialog>
#include <functional>
#include <initializer_list>
#include <string>

class ComprobacionSalida;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class DialogoGrafico : public QDialog {
public:
    explicit DialogoGrafico(QWidget* padre = nullptr);
    ~DialogoGrafico() override;

    void valCopyRight(const std::string& texto) { textoFamilia_ = texto; }

protected:
    // The label with the first eight characters of the family caption.
    QLabel* EtiquetaFamilia();
    QLineEdit* Caja(const char* nombre);
    // A button that is never the default one.
    QPushButton* Boton(const char* texto, const char* nombre);
    // The foot of the dialog: the family label (into etiqueta) on the left,
    // the buttons on the right.
    QHBoxLayout* Pie(QLabel*& etiqueta, std::initializer_list<QPushButton*> botones);
    // Runs comprueba when the focus leaves the box; false keeps it there.
    void Vigila(QLineEdit* caja, std::function<bool()> comprueba);
    // A control that leaves without the check (the cancel button).
    void Exime(QWidget* control);
    // Selects the box's text and gives it the focus after a refusal.
    static void Reselecciona(QLineEdit* caja);
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // Installs the key handling on every child; called once the controls exist.
    void InstalaTeclas();

    std::string textoFamilia_ = "Selvatro";
    ComprobacionSalida* salida_ = nullptr;
};
