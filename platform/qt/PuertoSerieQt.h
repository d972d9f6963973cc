#pragma once
// The tablet's serial port on QSerialPort: no handshaking, a 1024-byte input
// buffer, RTS off and DTR on; reads take whatever has arrived, null
// characters included.
#include <QSerialPort>

#include "platform/PuertoSerie.h"

class PuertoSerieQt : public PuertoSerieLinea {
public:
    PuertoSerieQt();
    ~PuertoSerieQt() override;
    bool Abre(const std::string& dispositivo, int velocidad, char paridad, int bitsDatos, int bitsParada) override;
    void Cierra() override;
    bool Abierto() const override;
    std::string Lee() override;

private:
    QSerialPort puerto_;
};
