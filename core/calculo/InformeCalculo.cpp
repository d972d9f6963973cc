/*
 * Writes the report of a calculation line by line. Each line goes to the optional file in ANSI
 * with CRLF endings, and to the listener as given. AbreArchivo closes any earlier file first, and
 * a blank path leaves no file, so lines then reach only the listener. The free helpers format a
 * time of day and keep a growing text log bounded.
 */
#include "core/calculo/InformeCalculo.h"

#include <algorithm>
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

bool InformeCalculo::EscribeCabeceraTramos(const std::string& etiquetaTramos, std::int32_t tramos,
                                           std::int32_t segmentos, std::size_t codigos) {
    EscribirLinea(etiquetaTramos + std::to_string(tramos));
    // The per-section average is written only when tramos is positive, which avoids a division by
    // zero.
    if (tramos > 0)
        EscribirLinea("Número de segmentos iniciales:  " + std::to_string(segmentos) + "  (" +
                      defGeneral::FormatoNumero(static_cast<double>(segmentos) / tramos, 1, 1) + " seg/tr)");
    EscribirLinea("Número de códigos detectados:   " + std::to_string(codigos));
    // Without at least one section and one segment, the error line is written, Vacia is called and
    // false is returned.
    if (tramos >= 1 && segmentos >= 1) return true;
    EscribirLinea("");
    EscribirLinea("ERR: No hay tramos");
    Vacia();
    return false;
}

void InformeCalculo::EscribirLinea(const std::string& texto) {
    if (archivo_.Abierto()) archivo_.Escribe(Utf8AAnsi(texto) + "\r\n");
    if (oyente_) oyente_->Mensaje(texto);
}

void InformeCalculo::EscribeSoloArchivo(const std::string& texto) {
    if (archivo_.Abierto()) archivo_.Escribe(Utf8AAnsi(texto) + "\r\n");
}

void InformeCalculo::EscribeDuracion(double inicio, double fin, double ahora) {
    // When fin is not after inicio, no duration can be given, so the clock time of ahora is
    // written instead.
    if (fin > inicio) {
        const double s = fin - inicio;
        EscribirLinea("Final.");
        EscribirLinea("Duración: " + defGeneral::FormatoNumero(s, 1, 1) + " sgs. (" +
                      defGeneral::FormatoNumero(s / 60, 1, 2) + " mns).");
    } else {
        EscribirLinea("Final: " + TextoHora(ahora));
    }
}

std::string TextoHora(double segundos) {
    long s = std::isfinite(segundos) ? static_cast<long>(std::floor(segundos)) : 0;
    // The value wraps into a single day, negatives included: -1 gives "23:59:59". A value that is
    // not finite gives "00:00:00".
    s = ((s % 86400) + 86400) % 86400;
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    return texto;
}

std::string TextoConLinea(const std::string& texto, const std::string& linea, TopeTexto tope) {
    // Characters are counted on UTF-8 lead bytes.
    auto inicio = [](unsigned char c) { return (c & 0xC0) != 0x80; };
    std::size_t n = 0;
    for (unsigned char c : texto) n += inicio(c);
    // Beyond Maximo characters, the oldest characters are dropped so that Queda remain. For
    // example, 10 characters with Maximo 8 and Queda 5 keep the last 5. A Queda larger than the
    // text keeps all of it.
    if (n <= tope.Maximo) return texto + linea + "\r\n";
    std::size_t quitar = n - std::min(tope.Queda, n), i = 0;
    for (; i < texto.size(); ++i)
        if (inicio(static_cast<unsigned char>(texto[i])) && quitar-- == 0) break;
    return texto.substr(i) + linea + "\r\n";
}
