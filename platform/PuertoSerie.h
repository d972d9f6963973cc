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

// A port on a terminal device (a serial line, or the slave side of a
// pseudo-terminal), read without waiting.
class PuertoSerieTerminal : public PuertoSerie {
public:
    // Opens the device; Abierto() tells whether it worked.
    explicit PuertoSerieTerminal(const std::string& dispositivo);
    ~PuertoSerieTerminal() override;
    PuertoSerieTerminal(const PuertoSerieTerminal&) = delete;
    PuertoSerieTerminal& operator=(const PuertoSerieTerminal&) = delete;

    bool Abierto() const override { return fd_ >= 0; }
    std::string Lee() override;

private:
    int fd_ = -1;
};

// A pseudo-terminal: what is written to its master side arrives at the
// device named by Dispositivo(), as a tablet's records arrive at a port.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool Valido() const { return maestro_ >= 0; }
    const std::string& Dispositivo() const { return esclavo_; }
    // Writes the bytes to the master side; false when they could not all be written.
    bool Escribe(const std::string& datos);

private:
    int maestro_ = -1;
    std::string esclavo_;
};
