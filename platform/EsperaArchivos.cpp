/*
 * Turns a kind of pause into its seconds and waits them only when the setting asks, with window
 * events run twice before and twice after; the setting is read again at each wait.
 */
#include "platform/EsperaArchivos.h"

#include <charconv>
#include <string>

#include "platform/Ajustes.h"
#include "platform/Sistema.h"

double SegundosPausaArchivos(PausaArchivos p) {
    switch (p) {
        case PausaArchivos::TrasBloqueo: return 0.2;
        case PausaArchivos::TrasDesbloqueo: return 0.4;
        case PausaArchivos::TrasGuardar: return 1.0;
        case PausaArchivos::TrasCopia: return 0.3;
        case PausaArchivos::TrasGuardarBotones: return 0.2;
    }
    return 0.0;
}

bool PausasArchivosActivas() {
    const std::string v = ajustes().Lee("Selvatro", "Instal", "EsperaArchivos", "0");
    const char* p = v.data();
    const char* fin = p + v.size();
    while (p != fin && *p == ' ') ++p;
    long n = 0;
    const auto r = std::from_chars(p, fin, n);
    return r.ec == std::errc() && n != 0;
}

void EsperaArchivos(PausaArchivos p) {
    Sistema& s = sistema();
    s.ProcesaEventos();
    s.ProcesaEventos();
    if (PausasArchivosActivas()) s.Espera(SegundosPausaArchivos(p));
    s.ProcesaEventos();
    s.ProcesaEventos();
}
