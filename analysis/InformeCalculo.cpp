/*
 * Writes report lines to an optional file and an optional listener. The file gets each line
 * converted from UTF-8 to ANSI and ended with CRLF, and the listener gets it as a message.
 * EscribeSoloArchivo writes to the file only, and a blank path leaves no file open.
 */
#include "analysis/InformeCalculo.h"

#include <cmath>
#include <cstdio>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/OyenteCalculo.h"

void InformeCalculo::AbreArchivo(const std::string& ruta) {
    archivo_.Cierra();
    if (defGeneral::QuitaBlancos(ruta).empty()) return;
    archivo_.Abre(ruta);
}

void InformeCalculo::EscribirLinea(const std::string& texto) {
    if (archivo_.Abierto()) archivo_.Escribe(Utf8AAnsi(texto) + "\r\n");
    if (oyente_) oyente_->Mensaje(texto);
}

void InformeCalculo::EscribeSoloArchivo(const std::string& texto) {
    if (archivo_.Abierto()) archivo_.Escribe(Utf8AAnsi(texto) + "\r\n");
}

void InformeCalculo::EscribeDuracion(double inicio, double fin, double ahora) {
    if (fin > inicio) {
        const double s = fin - inicio;
        EscribirLinea("Final.");
        EscribirLinea("Duración: " + defGeneral::FormatoNumero(s, 1, 1) + " sgs. (" +
                      defGeneral::FormatoNumero(s / 60, 1, 2) + " mns).");
    } else {
        EscribirLinea("Final: " + TextoHora(ahora));
    }
}

// Wraps seconds into one day, negatives too: 3725 gives 01:02:05, -1 gives 23:59:59, and a
// non-finite value gives 00:00:00.
std::string TextoHora(double segundos) {
    long s = std::isfinite(segundos) ? static_cast<long>(std::floor(segundos)) : 0;
    s = ((s % 86400) + 86400) % 86400;
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    return texto;
}
