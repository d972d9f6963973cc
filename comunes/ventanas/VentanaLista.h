#pragma once
// What the list windows share (graphic files, linear entities, orthophotos):
// the list is opened once, when the list view first takes the focus after the
// window shows, and the window closes when nothing was opened; the window
// sees the keys before its controls (Enter moves on as Tab, and where the
// window asks, a typed comma is a decimal point); a click on a column's
// header reverses the text sort, which stays for the later refills.
#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

class AperturaLista : public QObject {
public:
    // `inicio` opens the list (false: nothing open); `alFallar` closes the window.
    AperturaLista(QWidget* ventana, QTreeWidget* lista, std::function<bool()> inicio,
                  std::function<void()> alFallar);
    ~AperturaLista() override;
    void ComaComoPunto(bool si) { comaComoPunto_ = si; }
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void PrimerFoco();
    QWidget* ventana_;
    QTreeWidget* lista_;
    std::function<bool()> inicio_;
    std::function<void()> alFallar_;
    bool primeraVez_ = true;
    bool comaComoPunto_ = false;
};

// The sort of a list view by the text of the clicked column.
class OrdenColumnas {
public:
    // A header click: the order reversed, on that column.
    void Clic(QTreeWidget* lista, int columna);
    // The order in force applied after a refill (none before the first click).
    void Aplica(QTreeWidget* lista) const;

private:
    int columna_ = -1;
    bool ascendente_ = false;
};

// The search of a list window: its box and its button ("&Buscar", then
// "Siguien&te" while a search goes on), from the slot after the last one
// found; a changed text starts again from the first slot.
class BusquedaLista {
public:
    // `ninguno` and `ninguMas` begin the two messages ("No se encontró ningún
    // registro con el texto ", "No hay más registros con el texto ").
    BusquedaLista(QLineEdit* texto, QPushButton* boton, std::string ninguno, std::string ningunoMas);
    // One click of the button over a list (`vacia`: no slot used, a beep):
    // `busca` gives the slot holding the text after the one given, or -1;
    // `muestra` shows the slot found. Errors of `busca` pass on to the caller.
    void Clic(bool vacia, const std::string& titulo, const std::function<std::int32_t(const std::string&, std::int32_t)>& busca,
              const std::function<void(std::int32_t)>& muestra);
    std::int32_t UltimoEncontrado = -1;

private:
    void Reinicia();
    QLineEdit* texto_;
    QPushButton* boton_;
    std::string ninguno_, ningunoMas_;
};
