/*
 * Helpers the exchange windows share: letting queued window events run, loading a report file into
 * a text box after converting it from the Windows code page to UTF-8, and printing that box once
 * the user confirms.
 */
#include "exchange/ventanas/VentanasIntercambio.h"

#include <QTextEdit>

#include "core/base/Informes.h"
#include "core/base/PaginaCodigos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Impresora.h"
#include "platform/Sistema.h"
#include "platform/qt/InformeQt.h"

namespace Intercambio {

void Cede(int veces) {
    for (int i = 0; i < veces; ++i) sistema().ProcesaEventos();
}

void MuestraInforme(QTextEdit* caja, const std::string& archivo) {
    std::string texto;
    // A missing or unreadable file leaves the box's current text untouched.
    if (!archivo.empty() && LeeArchivoTexto(archivo, texto))
        caja->setPlainText(QString::fromStdString(AnsiAUtf8(texto)));
}

void ImprimeInforme(QTextEdit* caja, Impresora* impresora, const std::string& titulo) {
    if (avisos().Mensaje("Prepare la impresora.", vbOKCancel, titulo) == vbCancel) return;
    if (!impresora) {
        avisos().Mensaje("No hay ninguna impresora disponible.", vbExclamation, titulo);
        return;
    }
    InformeQt informe(caja);
    // The qualified call reaches the global ImprimeInforme, not this function of the same name.
    if (!::ImprimeInforme(informe, *impresora))
        avisos().Mensaje("No se pudo imprimir el informe en " + impresora->Nombre() + ".", vbExclamation, titulo);
}

}  // namespace Intercambio
