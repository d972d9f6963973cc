/*
 * Runs a parcel calculation held in motor_ and shows its report, which can then be printed.
 * Muestra calls Form_Load, which checks the municipality, reads the parcels and writes the report
 * header; on failure the dialog never opens. The first show queues Form_Activate, which runs
 * Calcular when there are parcels. Calcular passes the dialog to motor_.Ejecuta and puts the
 * result in the box, then turns the buttons into Imprimir and Salir. Closing is refused during a
 * run, and the report file is deleted on close and in the destructor.
 */
#include "sketch/ventanas/frmTopoCrq.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "comunes/ventanas/MedidasVentana.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/Informes.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/RegistroVentanas.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Impresora.h"
#include "platform/Sistema.h"
#include "platform/qt/InformeQt.h"

namespace {

// The client area and its places, in twips.
constexpr int Ancho = 10050, Alto = 6450;
// The box spans from Margen to Alto − Pie: 6450 − 1000 − 240 = 5210 twips high, ending at 5450.
constexpr int Margen = 240, Pie = 1000;

// The hourglass for the life of the object.
struct RelojArena {
    // Each instance pushes one override cursor and pops it on any exit from its scope.
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

frmTopoCrq::frmTopoCrq(Impresora* impresora, QWidget* dueño)
    : QDialog(dueño),
      impresora_(impresora),
      barra_(prgPBar = new QProgressBar(this)),
      // The box shows the running text as it grows.
      texto_([this](const QString& t) {
          // Each change replaces the whole box, then scrolls to its end.
          InformeQt(RichTextBox1).FijaTexto(t.toStdString());
          RichTextBox1->moveCursor(QTextCursor::End);
      }) {
    QFont letra("Liberation Sans");
    letra.setPointSizeF(7.5);
    setFont(letra);
    setWindowTitle(QString::fromStdString(Caption()));

    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setLineWrapMode(QTextEdit::NoWrap);
    RichTextBox1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    InformeQt(RichTextBox1).FijaFuente(FuenteInforme{});
    RichTextBox1->setGeometry(CajaTwips(Margen, Margen, Ancho - 2 * Margen, Alto - Pie - Margen));
    cmdCalcular = new QPushButton("C&alcular", this);
    cmdCalcular->setGeometry(CajaTwips(240, 5640, 1455, 375));
    cmdCancelar = new QPushButton("&Cancelar", this);
    cmdCancelar->setGeometry(CajaTwips(1920, 5640, 1455, 375));
    // Neither button is default; Enter is handled by eventFilter instead.
    for (QPushButton* b : {cmdCalcular, cmdCancelar}) b->setAutoDefault(false), b->setDefault(false);
    lblCopyRight = new QLabel(this);
    lblCopyRight->setGeometry(CajaTwips(Ancho - 900, Alto - Pie, 900, 255));
    prgPBar->setGeometry(CajaTwips(240, Alto - 340, Ancho - 2 * Margen, 175));
    prgPBar->setRange(0, 1000);
    prgPBar->setTextVisible(false);
    prgPBar->hide();
    // 10050 / 15 = 670 and 6450 / 15 = 430 pixels.
    setFixedSize(Ancho / 15, Alto / 15);
    setTabOrder(RichTextBox1, cmdCalcular);
    setTabOrder(cmdCalcular, cmdCancelar);

    // Filters keys on these three widgets so Enter can act as Tab.
    for (QWidget* w : {static_cast<QWidget*>(RichTextBox1), static_cast<QWidget*>(cmdCalcular),
                       static_cast<QWidget*>(cmdCancelar)})
        w->installEventFilter(this);
    connect(cmdCalcular, &QPushButton::clicked, this, [this] { PasoProtegido([&] { cmdCalcular_Click(); }, Caption()); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { close(); });
}

// The report file is deleted even without a close event.
frmTopoCrq::~frmTopoCrq() { Form_Unload(); }

std::string frmTopoCrq::Caption() const { return "Quimbrel - " + motor_.Titulo; }

void frmTopoCrq::valIcon(const QIcon& icono) {
    if (!icono.isNull()) setWindowIcon(icono);
}

void frmTopoCrq::Muestra(QWidget* dueño) {
    if (dueño) setParent(dueño, windowFlags());
    // When loading fails the dialog is never executed, and Muestra returns at once.
    if (!Form_Load()) return;
    setModal(true);
    exec();
}

bool frmTopoCrq::Form_Load() {
    RelojArena reloj;
    cmdCalcular->setEnabled(false);
    cmdCancelar->setEnabled(true);
    setWindowTitle(QString::fromStdString(Caption()));
    lblCopyRight->setText(QString::fromStdString(SubcadenaCaracteres(motor_.CopyRight, 0, 8)));
    prgPBar->hide();
    texto_.Borrar();
    IniciarInforme(motor_.CabeceraInforme());
    // An invalid municipality only beeps and hides the dialog, with no message.
    if (!motor_.MunicipioValido()) {
        avisos().Pitido();
        hide();
        return false;
    }
    numParcelas_ = motor_.LeeParcelas();
    // With no parcels Calcular stays disabled, and Form_Activate turns the buttons into Imprimir
    // and Salir without running.
    if (numParcelas_ < 1) {
        AñadirInforme("\r\nNO HAY PARCELAS.\r\n");
    } else {
        AñadirInforme("N. de Parcelas: " + std::to_string(numParcelas_) + "\r\n");
        cmdCalcular->setEnabled(true);
    }
    return true;
}

void frmTopoCrq::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // activado_ queues the run on the first show only.
    if (activado_) return;
    activado_ = true;
    // The run starts once the dialog is on the screen.
    QTimer::singleShot(0, this, [this] { PasoProtegido([&] { Form_Activate(); }, Caption()); });
}

void frmTopoCrq::Form_Activate() {
    if (numParcelas_ < 1) {
        AñadirInforme("\r\nNO HAY PARCELAS.\r\n");
        cmdCalcular->setText("Im&primir");
        cmdCancelar->setText("&Salir");
        cmdCalcular->setEnabled(true);
        cmdCancelar->setEnabled(true);
        return;
    }
    Calcular();
}

void frmTopoCrq::IniciarInforme(const std::string& texto) { texto_.Poner(texto); }

void frmTopoCrq::AñadirInforme(const std::string& texto) { texto_.Añadir(texto); }

// ---- The run and printing --------------------------------------------------

void frmTopoCrq::cmdCalcular_Click() {
    if (cmdCalcular->text() == "Im&primir") {
        Imprime();
        return;
    }
    Calcular();
}

void frmTopoCrq::Calcular() {
    // corriendo_ blocks a second run while one is in progress.
    if (corriendo_) return;
    RelojArena reloj;
    corriendo_ = true;
    cmdCalcular->setEnabled(false);
    cmdCancelar->setEnabled(false);
    std::string informe;
    // Only a successful run replaces the box; after a failure the running text stays. The bar is
    // finished either way.
    const bool hecho = PasoProtegido([&] { informe = motor_.Ejecuta(*this); }, Caption());
    barra_.Final();
    if (hecho) {
        InformeQt caja(RichTextBox1);
        caja.FijaTexto(informe);
    }
    corriendo_ = false;
    // After either outcome the next click on this button prints.
    cmdCalcular->setText("Im&primir");
    cmdCancelar->setText("&Salir");
    cmdCalcular->setEnabled(true);
    cmdCancelar->setEnabled(true);
    RichTextBox1->setFocus();
}

void frmTopoCrq::Imprime() {
    // Nothing happens unless the user confirms. A missing printer is reported after that
    // confirmation.
    if (avisos().Mensaje("Prepare la impresora.", vbOKCancel, Caption()) != vbOK) return;
    if (!impresora_) {
        avisos().Mensaje("No hay ninguna impresora disponible.", vbExclamation, Caption());
        return;
    }
    InformeQt informe(RichTextBox1);
    if (!ImprimeInforme(informe, *impresora_))
        avisos().Mensaje("No se pudo imprimir el informe en " + impresora_->Nombre() + ".", vbExclamation, Caption());
}

// ---- Keys and closing -----------------------------------------------------------

bool frmTopoCrq::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Multi-line boxes keep Enter for themselves; for every other widget, returning true
        // consumes the key.
        const bool multilinea = qobject_cast<QTextEdit*>(o) || qobject_cast<QPlainTextEdit*>(o);
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !multilinea) {
            // Enter moves on as Tab would, and is not passed on.
            sistema().PulsaTab();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

bool frmTopoCrq::PuedeCerrar() {
    // The Cancel button is disabled during Calcular, so a close then only beeps.
    if (corriendo_ || !cmdCancelar->isEnabled()) {
        avisos().Pitido();
        return false;
    }
    Form_Unload();
    return true;
}

void frmTopoCrq::Form_Unload() {
    const std::string& archivo = motor_.ArchivoInforme();
    // Only an existing regular file is deleted; an empty path is skipped.
    if (!archivo.empty() && archivos().Estado(archivo).EsArchivo()) archivos().BorraArchivo(archivo);
}

void frmTopoCrq::reject() {
    if (PuedeCerrar()) QDialog::reject();
}

void frmTopoCrq::closeEvent(QCloseEvent* e) {
    if (!PuedeCerrar()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void RegistraVentanaTopoCrq(Impresora* impresora) {
    // Each request builds a new dialog bound to the given printer.
    Ventanas::Registra(Ventanas::frmTopoCrq, [impresora] { return std::make_unique<frmTopoCrq>(impresora); });
}
