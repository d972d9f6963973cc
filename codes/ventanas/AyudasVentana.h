#pragma once
// Small helpers of the code windows: lists sorted in the Spanish linguistic
// order with a number per entry, texts between std::string and QString, the
// hourglass pointer, the copyright text and the accept-and-cancel foot of
// the small dialogs, and steps whose errors are ignored one by one.
#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/ErrorInesperado.h"
#include "codes/defCodigos.h"

class QComboBox;
class QDialog;
class QPushButton;
class QWidget;

namespace ayudas {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

// Fills the list with the entries sorted by text (letter case ignored, Spanish
// collation), each carrying its number.
void LlenaCombo(QComboBox* c, std::vector<defCodigos::Entrada> entradas);
// Sorts texts as LlenaCombo does; the pairs by their text.
void OrdenaTextos(std::vector<QString>& textos);
void OrdenaPares(std::vector<std::pair<QString, int>>& pares);
// Selects the first entry carrying the number; false (selection unchanged)
// when none does.
bool SeleccionaNumero(QComboBox* c, std::int16_t numero);
// The number of the selected entry; empty when none is selected.
std::optional<std::int16_t> NumeroElegido(const QComboBox* c);

// The hourglass pointer while the object lives.
class Reloj {
public:
    Reloj();
    ~Reloj();
    Reloj(const Reloj&) = delete;
    Reloj& operator=(const Reloj&) = delete;
};

// The copyright text a code window shows: its first 8 characters.
QString TextoCopyRight(const std::string& texto);

// Lays the dialog out as the body above a foot holding the copyright label
// ("lblCopyRight") and the accept and cancel ("cmdCancelar") buttons; cancel
// rejects the dialog. Returns the accept button, named as asked.
QPushButton* PieAceptarCancelar(QDialog* d, QWidget* cuerpo, const QString& nombreAceptar);

// Lets pending window events run once.
void Eventos();

// Runs a step whose failure is ignored.
template <class F>
void Ignora(F&& f) {
    try {
        f();
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado();
    }
}

}  // namespace ayudas
