/*
 * Builds the tablet test window and runs the test. The three combo boxes list models, ports and
 * line settings numbered from 1, so each stored value is its combo index plus one, both when
 * loaded and when saved. Probar works as a toggle. It opens the port with the chosen settings and
 * starts a 59 ms timer whose ticks call LeerPuerto. LeerPuerto gathers the bytes received and
 * lists every record ended by a carriage return. A second press stops the timer and closes the
 * port.
 */
#include "mainwin/ventanas/frmPruebaMesa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/ErrorSistema.h"
#include "mainwin/Arranque.h"
#include "mainwin/Mesa.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "platform/qt/PuertoSerieQt.h"

namespace {
constexpr const char* Titulo = "Configuración y prueba de la Mesa Digitalizadora";
}

// Without a given port a PuertoSerieQt is made, so puerto_ is never null afterwards.
frmPruebaMesa::frmPruebaMesa(std::unique_ptr<PuertoSerieLinea> puerto, QWidget* padre)
    : QWidget(padre), puerto_(puerto ? std::move(puerto) : std::make_unique<PuertoSerieQt>()) {
    setWindowTitle(QString::fromUtf8(Titulo));
    cboModelo = new QComboBox(this);
    // One text per model value 1 to 4, taken from ConfiguracionMesa itself, so list order matches
    // the stored value.
    for (std::int16_t m = 1; m <= 4; ++m) {
        ConfiguracionMesa c;
        c.Modelo = m;
        cboModelo->addItem(QString::fromStdString(c.TextoModelo()));
    }
    cboPuerto = new QComboBox(this);
    for (int p = 1; p <= 4; ++p) cboPuerto->addItem(QStringLiteral("COM%1").arg(p));
    cboParametros = new QComboBox(this);
    for (std::int16_t p = 1; p <= 3; ++p) {
        ConfiguracionMesa c;
        c.Parametros = p;
        cboParametros->addItem(QString::fromStdString(c.TextoParametros()));
    }
    auto* formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("&Modelo de mesa:"), cboModelo);
    formulario->addRow(QStringLiteral("&Puerto:"), cboPuerto);
    formulario->addRow(QStringLiteral("Pará&metros de línea:"), cboParametros);
    cmdGuardar = new QPushButton(QStringLiteral("&Guardar"), this);
    cmdProbar = new QPushButton(QStringLiteral("P&robar"), this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdGuardar);
    botones->addWidget(cmdProbar);
    lstRegistros = new QListWidget(this);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(formulario);
    todo->addLayout(botones);
    todo->addWidget(new QLabel(QStringLiteral("Registros recibidos:"), this));
    todo->addWidget(lstRegistros, 1);
    // Parented to the window, so it is deleted with it; it is started only once the port has
    // opened.
    tim_ = new QTimer(this);
    tim_->setInterval(59);
    connect(tim_, &QTimer::timeout, this, [this] { LeerPuerto(); });
    connect(cmdGuardar, &QPushButton::clicked, this, [this] { Guardar(); });
    connect(cmdProbar, &QPushButton::clicked, this, [this] { Probar(); });
    resize(420, 360);
    Cargar();
}

// A test still running when the window goes has its port closed here.
frmPruebaMesa::~frmPruebaMesa() {
    if (puerto_->Abierto()) puerto_->Cierra();
}

// If reading the settings throws ErrorSistema, the defaults of ConfiguracionMesa are shown
// instead.
void frmPruebaMesa::Cargar() {
    ConfiguracionMesa c;
    try {
        c = LeeConfiguracionMesa(ajustes());
    } catch (const ErrorSistema&) {
    }
    cboModelo->setCurrentIndex(c.Modelo - 1);
    cboPuerto->setCurrentIndex(c.Puerto - 1);
    cboParametros->setCurrentIndex(c.Parametros - 1);
}

void frmPruebaMesa::Guardar() {
    // Saved as text, each index plus one; for example, the third port (index 2) is stored as "3".
    ajustes().Guarda(AplicacionAjustes, "Instal", "MesaDigit", std::to_string(cboModelo->currentIndex() + 1));
    ajustes().Guarda(AplicacionAjustes, "Instal", "MesaPuerto", std::to_string(cboPuerto->currentIndex() + 1));
    ajustes().Guarda(AplicacionAjustes, "Instal", "MesaParam", std::to_string(cboParametros->currentIndex() + 1));
}

void frmPruebaMesa::Probar() {
    if (puerto_->Abierto()) {
        tim_->stop();
        puerto_->Cierra();
        cmdProbar->setText(QStringLiteral("P&robar"));
        return;
    }
    ConfiguracionMesa c;
    c.Modelo = static_cast<std::int16_t>(cboModelo->currentIndex() + 1);
    c.Puerto = static_cast<std::int16_t>(cboPuerto->currentIndex() + 1);
    c.Parametros = static_cast<std::int16_t>(cboParametros->currentIndex() + 1);
    // The line settings are parsed from the text of the chosen option.
    const LineaSerie l = LeeLineaSerie(c.TextoParametros());
    // The device name for the port number comes from the settings; on failure the port's error
    // number and description are shown and no test starts.
    if (!puerto_->Abre(DispositivoCOM(ajustes(), c.Puerto), l.Velocidad, l.Paridad, l.BitsDatos, l.BitsParada)) {
        avisos().Mensaje("Error " + std::to_string(puerto_->NumeroError) + ": " + puerto_->DescripcionError,
                         vbExclamation, Titulo);
        return;
    }
    // The model is fixed for the whole run, so changing the box during a test does not change how
    // records are formatted.
    modelo_ = c.Modelo;
    // Bytes and rows left from an earlier run are discarded.
    buffer_.clear();
    lstRegistros->clear();
    cmdProbar->setText(QStringLiteral("&Parar"));
    tim_->start();
}

void frmPruebaMesa::LeerPuerto() {
    if (!puerto_->Abierto()) return;
    buffer_ += puerto_->Lee();
    // Each "\r" ends one record, which is formatted for the model and removed along with its
    // terminator. For example, "A\rB" lists A and keeps "B" for the next tick.
    for (auto p = buffer_.find('\r'); p != std::string::npos; p = buffer_.find('\r')) {
        lstRegistros->addItem(QString::fromStdString(TextoRegistroMesa(modelo_, buffer_.substr(0, p))));
        buffer_.erase(0, p + 1);
    }
    // A long run with no record end is noise.
    if (buffer_.size() > 256) buffer_.clear();
    while (lstRegistros->count() > 500) delete lstRegistros->takeItem(0);
    lstRegistros->scrollToBottom();
}
