#pragma once
// What the exchange windows share around a run: the hourglass, the window
// events let through, the report file shown as plain text and printed after
// "Prepare la impresora.".
#include <QApplication>
#include <string>

class QTextEdit;
class Impresora;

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

// The report file (Windows code page) into the box as plain text; nothing
// when there is no file.
void MuestraInforme(QTextEdit* caja, const std::string& archivo);

// Prints the box on the printer after "Prepare la impresora."; cancelled,
// without a printer or failing, it says so in the window's title.
void ImprimeInforme(QTextEdit* caja, Impresora* impresora, const std::string& titulo);

}  // namespace Intercambio
