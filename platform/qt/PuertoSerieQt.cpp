/*
 * Opens, closes and polls one serial line through a single QSerialPort member. Abre first closes
 * any open device and clears the error fields. It then checks data bits, parity and speed before
 * touching the device, opens it read-write, and applies the line settings. Every failure stores a
 * number and a text in NumeroError and DescripcionError and closes the port again. Lee returns at
 * once with whatever bytes are buffered.
 */
#include "platform/qt/PuertoSerieQt.h"

PuertoSerieQt::PuertoSerieQt() = default;

PuertoSerieQt::~PuertoSerieQt() { Cierra(); }

bool PuertoSerieQt::Abre(const std::string& dispositivo, int velocidad, char paridad, int bitsDatos,
                         int bitsParada) {
    // Closing first means a reopen with other settings never leaves the earlier device open, and
    // resetting the error fields means a success reports no error.
    Cierra();
    NumeroError = 0;
    DescripcionError.clear();
    // Each check can end with return falla(...), which records the failure, closes the port and
    // yields false in one step.
    auto falla = [&](int numero, const QString& texto) {
        NumeroError = numero;
        DescripcionError = texto.toStdString();
        Cierra();
        return false;
    };
    QSerialPort::DataBits bits;
    switch (bitsDatos) {
    case 5: bits = QSerialPort::Data5; break;
    case 6: bits = QSerialPort::Data6; break;
    case 7: bits = QSerialPort::Data7; break;
    case 8: bits = QSerialPort::Data8; break;
    default: return falla(380, QStringLiteral("Valor de propiedad no válido"));
    }
    QSerialPort::Parity par;
    switch (paridad) {
    case 'n': case 'N': par = QSerialPort::NoParity; break;
    case 'e': case 'E': par = QSerialPort::EvenParity; break;
    case 'o': case 'O': par = QSerialPort::OddParity; break;
    default: return falla(380, QStringLiteral("Valor de propiedad no válido"));
    }
    // Any value other than 2 gives one stop bit, so 0, 1 and 3 are all accepted as one.
    const QSerialPort::StopBits parada = bitsParada == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop;
    if (velocidad <= 0) return falla(380, QStringLiteral("Valor de propiedad no válido"));
    puerto_.setPortName(QString::fromStdString(dispositivo));
    puerto_.setReadBufferSize(1024);
    if (!puerto_.open(QIODevice::ReadWrite)) {
        // A permission error is reported with the "already open" text and number; any other open
        // failure gets the "invalid port number" text.
        const bool ocupado = puerto_.error() == QSerialPort::PermissionError;
        return falla(ocupado ? 8005 : 8002, ocupado ? QStringLiteral("Puerto ya abierto: ") + puerto_.errorString()
                                                    : QStringLiteral("Número de puerto no válido: ") +
                                                          puerto_.errorString());
    }
    if (!puerto_.setBaudRate(velocidad) || !puerto_.setDataBits(bits) || !puerto_.setParity(par) ||
        !puerto_.setStopBits(parada) || !puerto_.setFlowControl(QSerialPort::NoFlowControl))
        return falla(380, QStringLiteral("Valor de propiedad no válido: ") + puerto_.errorString());
    // The modem lines do not exist on every device (a pseudo-terminal has
    // none): their failure does not stop the port.
    puerto_.setRequestToSend(false);
    puerto_.setDataTerminalReady(true);
    // This drops errors left by modem-line calls that a device does not support, so error()
    // reflects only later operations.
    puerto_.clearError();
    return true;
}

void PuertoSerieQt::Cierra() {
    if (puerto_.isOpen()) puerto_.close();
}

bool PuertoSerieQt::Abierto() const { return puerto_.isOpen(); }

std::string PuertoSerieQt::Lee() {
    if (!puerto_.isOpen()) return {};
    // A zero timeout polls the device without blocking, so Lee may return an empty string.
    puerto_.waitForReadyRead(0);
    const QByteArray b = puerto_.readAll();
    // The length is given explicitly so embedded NUL bytes survive the copy.
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}
