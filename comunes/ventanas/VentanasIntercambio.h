#pragma once
// What the exchange windows share around a run: the hourglass, the window
// events let through, the report boxes, the report file shown as plain text
// and printed after "Prepare la impresora.", the linear-entity window an
// import offers and the main window's bar as a run's listener.
#include <QApplication>
#include <functional>
#include <memory>
#include <string>

#include "core/documento/OyenteCalculo.h"

class QCheckBox;
class QListWidget;
class QLabel;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRect;
class QTextEdit;
class QWidget;
class Impresora;
class VentanaHerramienta;
class clDat;

namespace Intercambio {

// The hourglass while an object lives.
struct Reloj {
    Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Reloj() { QApplication::restoreOverrideCursor(); }
    Reloj(const Reloj&) = delete;
    Reloj& operator=(const Reloj&) = delete;
};

// Lets window events run `veces` times.
void Cede(int veces = 1);

// The report file (Windows code page) into the box as plain text, or the
// line that says it is too long to show; nothing when there is no file.
void MuestraInforme(QTextEdit* caja, const std::string& archivo);

// Prints the box on the printer after "Prepare la impresora."; cancelled,
// without a printer or failing, it says so in the window's title.
void ImprimeInforme(QTextEdit* caja, Impresora* impresora, const std::string& titulo);

// The choice of an import window after a click on its list or its "all"
// box: with the box ticked, `todas`; otherwise the selected item's value,
// or nothing when no item is selected.
void EligeDeLista(const QCheckBox* casillaTodas, const QListWidget* lista, const std::string& todas,
                  std::string& eleccion, const std::function<std::string(const QListWidgetItem&)>& valor);

// The report box of an exchange window: read-only, unwrapped, in bold
// 9-point Liberation Sans.
QTextEdit* CreaCajaInforme(QWidget* ventana);

// The two boxes of a run: the running text (shown) and the report (hidden),
// in bold 9-point Liberation Sans, at `lugar`.
void CreaCajasInforme(QWidget* ventana, const QRect& lugar, QPlainTextEdit*& texto, QTextEdit*& informe);

// The two boxes of a calculation or of a sketch import: the running text and
// the report, read-only and unwrapped, in 9-point Liberation Mono; the report
// hidden.
void CreaCajasFijas(QWidget* ventana, QPlainTextEdit*& texto, QTextEdit*& informe);

// A window's progress bar at `lugar`: 1000 steps, no text, hidden until a
// run shows it.
void CreaBarra(QProgressBar* barra, const QRect& lugar);

// The running text of a run into its box, the end in sight.
void MuestraTexto(QPlainTextEdit* caja, const std::string& texto);

// The label with the family's name (the first eight characters of the
// caption text), small, at `lugar`.
QLabel* CreaEtiquetaFamilia(QWidget* ventana, const QRect& lugar);

// As a run starts: both boxes fill the window above its foot (`pie`, in
// pixels from the top), the running text emptied, the report hidden and
// emptied.
void CajasEnTodaLaVentana(QWidget* ventana, int pie, QPlainTextEdit* texto, QTextEdit* informe);

// As a run ends: "&Cerrar" enabled, the report file in place of the running
// text, the main button "Im&primir" enabled.
void MuestraFinal(QPushButton* ok, QPushButton* imprimir, QPlainTextEdit* texto, QTextEdit* informe,
                  const std::string& archivo);

// The linear-entity window an import offers at its end, held until it goes.
class EntidadesLineales {
public:
    EntidadesLineales() = default;
    ~EntidadesLineales();
    EntidadesLineales(const EntidadesLineales&) = delete;
    EntidadesLineales& operator=(const EntidadesLineales&) = delete;

    // Made through the registry under "frmElin" (none: a beep and false),
    // given the import's caption text, its document when it is open, the
    // owner's icon and `propiedades`, and shown modeless. When it goes,
    // `alFinal` runs and the window is released once its own Final has
    // returned.
    bool Abre(QWidget* dueño, const std::string& copyRight, clDat* dat,
              const std::function<void(VentanaHerramienta&)>& propiedades, std::function<void()> alFinal);
    // The hand-over at an import's end: the window opened as Abre does, the
    // owner's closing button `cerrar` disabled while it is open and enabled
    // again when it goes.
    void Entrega(QWidget* dueño, QPushButton* cerrar, const std::string& copyRight, clDat* dat,
                 const std::function<void(VentanaHerramienta&)>& propiedades);
    // Lets the window go now, without its Final reaching the owner.
    void Suelta();

private:
    std::unique_ptr<VentanaHerramienta> v_;
};

// The main window's bar and status text as a run's listener, through the
// events PBarInicio, PBarValor, PBarFinal and EBarMensaje of a window.
template <class W>
struct EventosPrincipal : OyenteCalculo {
    W& w;
    explicit EventosPrincipal(W& v) : w(v) {}
    void BarInicio(const std::string& t, double a, double b) override {
        if (w.PBarInicio) w.PBarInicio(t, a, b);
    }
    void BarValor(double v) override {
        if (w.PBarValor) w.PBarValor(v);
    }
    void BarFinal() override {
        if (w.PBarFinal) w.PBarFinal();
    }
    void Mensaje(const std::string& t) override {
        if (w.EBarMensaje) w.EBarMensaje(t);
    }
};

}  // namespace Intercambio
