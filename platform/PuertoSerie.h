#pragma once
// The serial port of the digitizing tablet, as the graphic window reads it:
// whether it is open, and the characters received since the last read. The
// main window opens it from the settings and keeps in its tag the tablet
// model as text ("1" to "4", "-1" when the port failed to open).
#include <memory>
#include <string>

class PuertoSerie {
public:
    virtual ~PuertoSerie() = default;
    virtual bool Abierto() const = 0;
    // The characters received since the last read; reading empties them.
    virtual std::string Lee() = 0;

    std::string Etiqueta;
};

// A port that is opened on a named device with its line settings (speed,
// parity 'n', 'e' or 'o', data bits, stop bits) and closed again. A failed
// opening leaves it closed with the error's number and description.
class PuertoSerieLinea : public PuertoSerie {
public:
    virtual bool Abre(const std::string& dispositivo, int velocidad, char paridad, int bitsDatos, int bitsParada) = 0;
    virtual void Cierra() = 0;

    int NumeroError = 0;
    std::string DescripcionError;
};
