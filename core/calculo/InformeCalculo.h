#pragma once
// The report of a long run: every report line goes to the report
// file (when the caller named one) and then to the listener's Mensaje. The
// file is written in the Windows code page with CR LF line ends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/SalidaTexto.h"

class OyenteCalculo;

class InformeCalculo {
public:
    void Oyente(OyenteCalculo* oyente) { oyente_ = oyente; }
    OyenteCalculo* Oyente() const { return oyente_; }

    // Opens (creates empty) the report file; a blank path means none. A file
    // that cannot be created leaves the report to the listener alone.
    void AbreArchivo(const std::string& ruta);
    bool HayArchivo() const { return archivo_.Abierto(); }
    // Stores what the file holds so far, and closes it.
    void Vacia() { archivo_.Vacia(); }
    void CierraArchivo() { archivo_.Cierra(); }

    // One report line: into the file when one is open, then to Mensaje.
    void EscribirLinea(const std::string& texto);
    // The opening figures of a line engine's run: the runs read after the
    // engine's own label, the segments with their mean per run, and the codes
    // found. With no run or no segment it adds a blank line and "ERR: No hay
    // tramos", stores what the file holds and returns false.
    bool EscribeCabeceraTramos(const std::string& etiquetaTramos, std::int32_t tramos, std::int32_t segmentos,
                               std::size_t codigos);
    // A line for the file alone (its title).
    void EscribeSoloArchivo(const std::string& texto);

    // The closing lines of a run timed from `inicio` to `fin` (seconds since
    // midnight): "Final." and the duration when the clock moved forward, else
    // "Final: " and the present time of day.
    void EscribeDuracion(double inicio, double fin, double ahora);

private:
    OyenteCalculo* oyente_ = nullptr;
    SalidaTexto archivo_;
};

// Time of day "HH:MM:SS" of a number of seconds since midnight.
std::string TextoHora(double segundos);

// How much of a running report text a window keeps: beyond `Maximo`
// characters only the last `Queda` stay.
struct TopeTexto {
    std::size_t Maximo = 24999;
    std::size_t Queda = 20000;
};

// The running report text with one more line (and CR LF), cut to its cap
// first. Counted in characters, not bytes.
std::string TextoConLinea(const std::string& texto, const std::string& linea, TopeTexto tope = {});
