#pragma once
// Test helpers for the serial port: a port read from a terminal device and a
// pseudo-terminal whose master side plays the tablet, so that tests feed a
// port as a tablet would without a serial line.
#include <string>

#include "platform/PuertoSerie.h"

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
