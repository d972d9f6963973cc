#pragma once
// The tablet configuration and test program's window: the tablet model,
// the port and the line settings kept in the settings, and a list of the
// records the tablet sends while the test runs.
#include <QWidget>
#include <memory>

#include "platform/PuertoSerie.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QTimer;

class frmPruebaMesa : public QWidget {
public:
    // The port may be given (tests); by default a serial port of the system.
    explicit frmPruebaMesa(std::unique_ptr<PuertoSerieLinea> puerto = nullptr, QWidget* padre = nullptr);
    ~frmPruebaMesa() override;

    void Guardar();
    // Starts or stops the reading of the tablet.
    void Probar();
    // Reads what arrived and lists every whole record.
    void LeerPuerto();

    QComboBox* cboModelo;
    QComboBox* cboPuerto;
    QComboBox* cboParametros;
    QPushButton* cmdGuardar;
    QPushButton* cmdProbar;
    QListWidget* lstRegistros;

private:
    void Cargar();
    std::unique_ptr<PuertoSerieLinea> puerto_;
    QTimer* tim_;
    std::string buffer_;
    std::int16_t modelo_ = 2;
};
