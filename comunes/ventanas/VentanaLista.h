#pragma once
// What the list windows share (graphic files, linear entities, orthophotos):
// the list is opened once, when the list view first takes the focus after the
// window shows, and the window closes when nothing was opened; the window
// sees the keys before its controls (Enter moves on as Tab, and where the
// window asks, a typed comma is a decimal point); a close is refused while an
// entry is edited, and the list is saved first; the frames of the commands
// and the two states, browsing and editing; a click on a column's header
// reverses the text sort, which stays for the later refills; the search; the
// printed listing.
#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/Listados.h"

class Impresora;
class QGroupBox;
class QLineEdit;
class QString;
class QPushButton;
class QTreeWidget;
class QWidget;

class AperturaLista : public QObject {
public:
    // `inicio` opens the list; when it gives false the window closes at once.
    AperturaLista(QWidget* ventana, QTreeWidget* lista, std::function<bool()> inicio);
    ~AperturaLista() override;
    void ComaComoPunto(bool si) { comaComoPunto_ = si; }
    // The gate of a close once a list is open: refused with a beep while
    // `editando` says so, refused when `guardar` (the save) keeps the window
    // open.
    void Cierre(std::function<bool()> editando, std::function<bool()> guardar);
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void PrimerFoco();
    QWidget* ventana_;
    QTreeWidget* lista_;
    std::function<bool()> inicio_;
    std::function<bool()> editando_, guardar_;
    bool primeraVez_ = true;
    bool sinLista_ = false;
    bool comaComoPunto_ = false;
};

// The frames of a list window's commands: "Editar" with "&Añadir",
// "&Modificar" and "Bo&rrar", and "Buscar" with its box and "&Buscar".
struct MarcosLista {
    QGroupBox* Editar;
    QPushButton *Añadir, *Modificar, *Borrar;
    QGroupBox* Buscar;
    QLineEdit* Texto;
    QPushButton* BotonBuscar;
};
MarcosLista CreaMarcosLista(QWidget* padre, int largoBusqueda);

// The two states of a list window. Editing: "&Cancelar" and "Acep&tar" on
// the frame's buttons, the frame captioned as given, `ocultos` hidden,
// `inactivos` disabled, the boxes emptied and enabled. Browsing: "&Añadir",
// "&Modificar" and "Editar" again, the rest shown and enabled, the boxes
// disabled with their text.
struct EdicionLista {
    const MarcosLista* marcos = nullptr;
    std::vector<QWidget*> ocultos, inactivos;
    std::vector<QLineEdit*> cajas;
    bool editando = false;
    void Entra(const QString& titulo);
    void Sale();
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

// The printed listing of a list window (its list not empty): the printer
// prompt, the hourglass, the lines made for today's date and printed (none:
// nothing printed). A failure, or no printer, is shown as "Error …" with
// " (procedimiento)" and the job is cancelled.
void ImprimeListadoLista(Impresora* imp, const std::string& titulo, const std::string& procedimiento,
                         const std::function<std::vector<LineaListado>(const std::string& fecha)>& lineas);

// Delete's question for the entry on display (`hay` false: none, a beep):
// "Se dispone a borrar el registro:" and the entry; true on OK. Otherwise
// the list view takes the focus.
bool ConfirmaBorrado(bool hay, const std::string& entrada, QTreeWidget* lista, const std::string& titulo);
