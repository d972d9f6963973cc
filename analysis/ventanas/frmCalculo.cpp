/*
 * Base dialog of the calculation windows: it lays its controls out in twips, picks the origin
 * graphic file (the current document or a file read from disk), runs Calcular, and then turns into
 * a resizable report viewer whose Calcular button prints. DatOrigen points either at DatActual,
 * which it never owns, or at DatPropio, which it owns; SueltaOrigen runs before either is
 * replaced. PBar tracks one step and TBar the whole run: TBarPaso counts the steps and each step's
 * fraction is added to it. SalirSinPreguntar lets a close skip the confirmation and, once set
 * during loading, makes the repeating timer close the dialog.
 */
#include "analysis/ventanas/frmCalculo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

#include "comunes/ventanas/MedidasVentana.h"
#include "comunes/ventanas/VentanasIntercambio.h"
#include "core/base/ErrorInesperado.h"
#include "analysis/MarcoCalculo.h"
#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/Informes.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/calculo/InformeCalculo.h"
#include "core/documento/LectorSLV.h"
#include "core/documento/CarpetasDatos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

QString Q(const std::string& t) { return QString::fromStdString(t); }
// Design client size in twips; dividing by 15 gives pixels, 10695 / 15 = 713 by 4815 / 15 = 321.
constexpr int AnchoCliente = 10695, AltoCliente = 4815;

using Intercambio::Cede;
using Intercambio::Reloj;

}  // namespace

frmCalculo::frmCalculo(const DatosDialogoCalculo& datos, Impresora* impresora, QWidget* padre)
    : QDialog(padre), Datos(datos), impresora_(impresora), TBar(datos.UmbralTBar) {
    setFixedSize(AnchoCliente / 15, AltoCliente / 15);
    // The report shown at the end can be enlarged: the button is there from
    // the start (changing the flags later would hide the running dialog).
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setModal(true);
    setWindowTitle(Q(Datos.Caption));

    fraArchivoO = new QGroupBox(Q(Datos.TituloOrigen), this);
    fraArchivoO->setGeometry(CajaTwips(120, 120, 10455, 1335));
    optArgActual = new QRadioButton("Actual", fraArchivoO);
    optArgActual->setGeometry(CajaTwips(240, 330, 1200, 285));
    optArgOtro = new QRadioButton("En disco", fraArchivoO);
    optArgOtro->setGeometry(CajaTwips(1560, 330, 1400, 285));
    cmdArgExaminar = new QPushButton("E&xaminar", fraArchivoO);
    cmdArgExaminar->setGeometry(CajaTwips(3120, 285, 1335, 375));
    lblArchivo = new QLabel(fraArchivoO);
    lblArchivo->setGeometry(CajaTwips(4680, 330, 5600, 285));
    chkAbrirDest = new QCheckBox(Q(Datos.TextoAbrirDestino), fraArchivoO);
    chkAbrirDest->setGeometry(CajaTwips(240, 840, 6000, 285));

    Intercambio::CreaCajasFijas(this, Text1, RichTextBox1);
    Text1->setGeometry(CajaTwips(120, 1560, 10455, 1935));

    lblPbar = new QLabel(this);
    lblPbar->setGeometry(CajaTwips(120, 3540, 6000, 240));
    prgPBar = new QProgressBar(this);
    prgPBar->setGeometry(CajaTwips(120, 3780, 10455, 240));
    prgTBar = new QProgressBar(this);
    prgTBar->setGeometry(CajaTwips(120, 4080, 10455, 240));
    // Both bars run from 0 to 1000, the scale that the d / 1000.0 in PBarValor assumes.
    for (QProgressBar* b : {prgPBar, prgTBar}) {
        b->setRange(0, 1000);
        b->setTextVisible(false);
    }
    lblCopyRight = new QLabel(this);
    lblCopyRight->setGeometry(CajaTwips(240, 4500, 3000, 240));
    QFont pequeña = lblCopyRight->font();
    pequeña.setPointSizeF(7.5);
    lblCopyRight->setFont(pequeña);
    cmdCalcular = new QPushButton("&Calcular", this);
    cmdCalcular->setGeometry(CajaTwips(7920, 4320, 1215, 375));
    cmdSalir = new QPushButton("&Salir", this);
    cmdSalir->setGeometry(CajaTwips(9360, 4320, 1215, 375));
    // No button takes Enter; keyPressEvent and eventFilter turn Enter into a move to the next
    // control.
    for (QPushButton* b : {cmdCalcular, cmdSalir, cmdArgExaminar}) b->setAutoDefault(false);

    // Repeating timer: each tick closes the dialog once SalirSinPreguntar is set, so a load that
    // cannot go on still ends after the window is shown. Form_Load starts it at 500 ms.
    TimerSalir = new QTimer(this);
    TimerSalir->setSingleShot(false);
    connect(TimerSalir, &QTimer::timeout, this, [this] {
        if (SalirSinPreguntar) close();
    });
    connect(optArgActual, &QRadioButton::clicked, this, [this] { optArgActual_Click(); });
    connect(optArgOtro, &QRadioButton::clicked, this, [this] { optArgOtro_Click(); });
    connect(cmdArgExaminar, &QPushButton::clicked, this, [this] { ElegirArchivoGrafico(); });
    connect(cmdCalcular, &QPushButton::clicked, this, [this] { cmdCalcular_Click(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { close(); });
}

// Form_Unload is guarded by descargado_, so after closeEvent has run it the destructor does
// nothing more.
frmCalculo::~frmCalculo() { Form_Unload(); }

std::string frmCalculo::Familia() const { return SubcadenaCaracteres(CopyRight, 0, 8); }

void frmCalculo::MuestraError(const ErrorSistema& e) {
    avisos().Mensaje(TextoErrorVentana(e), vbCritical, Datos.Caption);
}

// ---- Loading and the origin ------------------------------------------------

void frmCalculo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // showEvent runs on every show; cargado_ limits loading to the first. The filter on every
    // child makes Escape and Enter behave the same whichever control has focus.
    if (cargado_) return;
    cargado_ = true;
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    Form_Load();
}

void frmCalculo::Form_Load() {
    lblArchivo->clear();
    TextLimpiar();
    RichTextBox1->clear();
    RichTextBox1->hide();
    lblPbar->clear();
    lblPbar->hide();
    prgPBar->hide();
    prgTBar->hide();
    cmdCalcular->setEnabled(false);
    cmdCalcular->setText("&Calcular");
    lblCopyRight->setText(Q(Familia()));

    CarpetaDatGraf = CarpetaCalculo(Familia(), "DatGraf");
    CarpetaDatImag = CarpetaCalculo(Familia(), "DatImag");
    if (Datos.LeeCarpetaFmt) CarpetaDatFmt = CarpetaCalculo(Familia(), "DatFmt");

    // An initialised current document is taken at once; otherwise the file dialog opens straight
    // away, and a cancel or an origin that fails to open sets SalirSinPreguntar.
    if (DatActual && DatActual->Inicializado()) {
        chkAbrirDest->setChecked(Datos.AbrirDestinoConActual);
        if (Datos.AbrirDestinoSigueOpcion) chkAbrirDest->setEnabled(false);
        optArgOtro->setChecked(false);
        optArgActual->setChecked(true);
        optArgActual_Click();
    } else {
        DatActual = nullptr;
        chkAbrirDest->setChecked(false);
        if (Datos.AbrirDestinoSigueOpcion) chkAbrirDest->setEnabled(true);
        optArgActual->setChecked(false);
        optArgActual->setEnabled(false);
        optArgOtro->setChecked(true);
        optArgOtro_Click();
        const bool cancelado = !ElegirArchivoGrafico();
        // DatOrigen is null here when AbrirOrigen failed or MostrarOrigen released the file.
        if (!DatOrigen || cancelado) SalirSinPreguntar = true;
    }
    if (SalirSinPreguntar) {
        TimerSalir->setInterval(500);
        TimerSalir->start();
    } else {
        TimerSalir->stop();
    }
}

void frmCalculo::optArgActual_Click() {
    Reloj reloj;
    // With no current document the choice falls back to a file on disk.
    if (!DatActual) {
        optArgActual->setChecked(false);
        optArgActual->setEnabled(false);
        cmdArgExaminar->setEnabled(true);
        optArgOtro->setChecked(true);
        if (Datos.AbrirDestinoSigueOpcion) chkAbrirDest->setEnabled(true);
        return;
    }
    optArgActual->setChecked(true);
    cmdArgExaminar->setEnabled(false);
    optArgOtro->setChecked(false);
    if (Datos.AbrirDestinoSigueOpcion) chkAbrirDest->setEnabled(false);
    // Releases any file the dialog opened itself before pointing at the current document.
    SueltaOrigen();
    DatOrigen = DatActual;
    MostrarOrigen();
}

void frmCalculo::optArgOtro_Click() {
    optArgActual->setChecked(false);
    cmdArgExaminar->setEnabled(true);
    optArgOtro->setChecked(true);
    if (Datos.AbrirDestinoSigueOpcion) chkAbrirDest->setEnabled(true);
}

bool frmCalculo::DialogoArchivoGrafico(std::string& ruta, bool& soloLectura) {
    Cede();
    ruta.clear();
    // Starts from the dialog's default; the file dialog may change it through the pointer.
    soloLectura = Datos.OrigenSoloLectura;
    const std::string familia = Familia();
    const std::string titulo = Datos.TituloDialogoOrigen
                                   ? "Archivo Gráfico ORIGEN " + familia + "   " + Datos.Caption + ": ORIGEN"
                                   : "Archivo Gráfico " + familia + " para " + Datos.Caption;
    return DialogoSlv(titulo, false, CompruebaRutaGrafica, ruta, &soloLectura);
}

bool frmCalculo::DialogoSlv(const std::string& titulo, bool escribir,
                            const std::function<std::string(const std::string&)>& comprueba, std::string& ruta,
                            bool* soloLectura) {
    EleccionArchivo e;
    e.dialogo.titulo = titulo;
    e.dialogo.filtro = "Archivos Gráficos " + Familia() + " (*.slv)|*.slv";
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(CarpetaDatGraf);
    e.dialogo.mostrarSoloLectura = false;
    e.dialogo.extensionDefecto = "slv";
    // A file to be written is named in the save dialog; its checks refuse an
    // existing one with their own message.
    e.dialogo.confirmaReemplazo = false;
    e.guardar = escribir;
    e.titulo = Datos.Caption;
    // The lambda captures comprueba by reference, which holds only because EligeArchivoDialogo
    // uses it within this call.
    e.comprueba = [&comprueba](std::string& elegida) { return AvisoEleccion{comprueba(elegida)}; };
    bool cancelado = false;
    std::string elegida;
    try {
        elegida = EligeArchivoDialogo(e, cancelado, soloLectura);
    } catch (const std::exception& error) {
        // A failure in the file dialog is reported and treated like a cancel.
        avisos().Mensaje(std::string("Error 0, ") + error.what() + " (Abrir .slv)", vbOKOnly, Datos.Caption);
        return false;
    }
    if (cancelado) return false;
    ruta = elegida;
    return true;
}

bool frmCalculo::ElegirArchivoGrafico() {
    std::string ruta;
    bool soloLectura = false;
    if (!DialogoArchivoGrafico(ruta, soloLectura)) return false;
    DatINI resumen;
    std::int16_t estado = 0;
    try {
        clDat lector;
        // Only the header is read; state 1 or 2 is accepted, and anything else is reported as not
        // a valid file of this family.
        lector.LeeCabeceraArchivo(ruta, Familia(), resumen, estado);
    } catch (const ErrorSistema& e) {
        MuestraError(e);
        return false;
    }
    if (estado != 1 && estado != 2) {
        avisos().Mensaje(MensajeArchivoNoValido(ruta, Familia()), vbExclamation, Datos.Caption);
        return false;
    }
    resumen.ArchivoGrafico = ruta;
    // A read-only origin is forced into consult mode with ModoAjuste 0 whatever the user chose;
    // otherwise the dialog's read-only choice decides (-1 read-only, 0 editable).
    if (Datos.OrigenSoloLectura) {
        resumen.SoloConsulta = -1;
        resumen.ModoAjuste = 0;
    } else {
        resumen.SoloConsulta = soloLectura ? -1 : 0;
    }
    AbrirOrigen(resumen);
    return true;
}

void frmCalculo::SueltaOrigen() {
    OrigenCambia();
    // The current document keeps its display mode; only a file the dialog opened is reset.
    // ErrorSistema is ignored, and any other exception is reported.
    if (DatOrigen && DatOrigen != DatActual) {
        try {
            DatOrigen->FijaModoVisualizacion(0);
        } catch (const ErrorSistema&) {
        } catch (...) {
            AvisaErrorInesperado(windowTitle().toStdString());
        }
    }
    DatOrigen = nullptr;
    DatPropio.reset();
}

void frmCalculo::AbrirOrigen(DatINI& resumen) {
    {
        Reloj reloj;
        Cede();
        SueltaOrigen();
        try {
            DatPropio = std::make_unique<clDat>();
            // DatOrigen is set before Inicio, so after a failed Inicio MostrarOrigen finds it
            // uninitialised and releases it.
            DatOrigen = DatPropio.get();
            resumen.Firma = CopyRight;
            resumen.CarpetaImagenes = CarpetaDatImag;
            DatPropio->FijaTextoTitulo(Familia());
            DatPropio->Inicio(resumen, &Geometria, "");
        } catch (const ErrorSistema& e) {
            // The override cursor is lifted while the message shows, then set back.
            QApplication::restoreOverrideCursor();
            MuestraError(e);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    MostrarOrigen();
}

void frmCalculo::Rechaza() {
    lblArchivo->clear();
    cmdCalcular->setEnabled(false);
    SalirSinPreguntar = true;
}

void frmCalculo::MostrarOrigen() {
    // Four ways to reject: no origin, an uninitialised one, a non-empty RechazoOrigen text, or
    // OrigenAceptado false. Each disables Calcular and sets SalirSinPreguntar so the dialog can
    // close without asking.
    if (!DatOrigen) return Rechaza();
    if (!DatOrigen->Inicializado()) {
        Rechaza();
        SueltaOrigen();
        return;
    }
    const std::string rechazo = RechazoOrigen(*DatOrigen);
    if (!rechazo.empty()) {
        avisos().Mensaje("Archivo gráfico: " + DatOrigen->NombreArchivo() + "\r\n" + rechazo, vbExclamation,
                         Familia());
        Rechaza();
        SueltaOrigen();
        return;
    }
    // The label shows the name cut to AnchoArchivo; the tooltip holds it in full.
    lblArchivo->setText(Q(defGeneral::AbreviaTexto(DatOrigen->NombreArchivo(), Datos.AnchoArchivo)));
    lblArchivo->setToolTip(Q(DatOrigen->NombreArchivo()));
    if (!OrigenAceptado()) {
        cmdCalcular->setEnabled(false);
        SalirSinPreguntar = true;
        return;
    }
    cmdCalcular->setEnabled(true);
}

// ---- The run and the report view --------------------------------------------

void frmCalculo::cmdCalcular_Click() {
    // After a run the same button reads Imprimir and prints the report.
    if (cmdCalcular->text() == "&Imprimir") return Imprimir();
    // A second press during a run only beeps.
    if (Calculando) {
        avisos().Pitido();
        return;
    }
    try {
        // Calculando is cleared on failure so another run can start.
        Calcular();
    } catch (const ErrorSistema& e) {
        Calculando = false;
        MuestraError(e);
    } catch (const std::exception& e) {
        Calculando = false;
        avisos().Mensaje(std::string("Error: ") + e.what(), vbCritical, Datos.Caption);
    }
}

void frmCalculo::Imprimir() { Intercambio::ImprimeInforme(RichTextBox1, impresora_, Datos.Caption); }

void frmCalculo::MostrarInforme() {
    Text1->hide();
    TextLimpiar();
    fraArchivoO->hide();
    OcultaEntradas();
    PBarFinal();
    TBarFinal();
    // From here on the dialog is a report box: it can be resized and
    // maximised, never made smaller than its design.
    informe_ = true;
    // The fixed size set in the constructor is lifted: at least the design size, no upper bound.
    setMinimumSize(AnchoCliente / 15, AltoCliente / 15);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    ColocaInforme();
    cmdCalcular->setText("&Imprimir");
    cmdCalcular->setEnabled(true);
    RichTextBox1->show();
    Cede(2);
    std::string texto;
    // When the report file cannot be read the view is left empty.
    if (TextoArchivoInforme(RutaInforme, texto))
        RichTextBox1->setPlainText(Q(texto));
    else
        RichTextBox1->clear();
    TimerSalir->stop();
    if (!isVisible()) show();
    Cede(2);
    SalirSinPreguntar = true;
}

// The report fills the dialog; the buttons keep to its bottom right corner.
void frmCalculo::ColocaInforme() {
    // Works in twips so the design offsets apply. With the design width of 713 px (10695 twips)
    // Calcular lands at (10695 - 2775) / 15 = 528 px, its design place 7920 / 15.
    const int anchoInterior = width() * 15, altoInterior = height() * 15;
    RichTextBox1->setGeometry(CajaTwips(200, 200, anchoInterior - 400, altoInterior - 1000));
    lblCopyRight->move(400 / 15, (altoInterior - 780) / 15);
    cmdCalcular->move((anchoInterior - (AnchoCliente - 7920)) / 15, (altoInterior - 615) / 15);
    cmdSalir->move((anchoInterior - (AnchoCliente - 9360)) / 15, (altoInterior - 615) / 15);
}

void frmCalculo::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (informe_) ColocaInforme();
}

// ---- Bars and report text ----------------------------------------------------

void frmCalculo::PBarInicio(const std::string& texto, double a, double b) {
    // A new step closes any active one and advances TBar to the next whole step.
    if (PBar.Activa()) PBarFinal();
    PBar.Inicio(a, b);
    prgPBar->setValue(0);
    prgPBar->show();
    lblPbar->setText(Q(texto));
    lblPbar->show();
    TBarPaso += 1;
    TBarValor(TBarPaso);
    Cede();
}

void frmCalculo::PBarValor(double valor) {
    const int d = PBar.Valor(valor);
    // A negative d from Valor leaves both bars as they are. Otherwise TBar gets step plus
    // fraction: step 2 with d 500 gives 2.5.
    if (d < 0) return;
    prgPBar->setValue(d);
    TBarValor(d / 1000.0 + TBarPaso);
    if (valor == BarraCalculo::Llena) Cede();
}

void frmCalculo::PBarFinal() {
    PBarValor(BarraCalculo::Llena);
    Cede();
    PBar.Final();
    prgPBar->hide();
    lblPbar->hide();
    lblPbar->clear();
    Cede();
}

// The text is ignored; Salir and Calcular stay hidden until TBarFinal shows them again.
void frmCalculo::TBarInicio(const std::string&, double a, double b) {
    if (TBar.Activa()) TBarFinal();
    TBar.Inicio(a, b);
    prgTBar->setValue(0);
    cmdSalir->hide();
    cmdCalcular->hide();
    prgTBar->show();
    if (Datos.TBarInicioReiniciaPaso) TBarPaso = 0;
    Cede();
}

void frmCalculo::TBarValor(double valor) {
    const int d = TBar.Valor(valor);
    if (d < 0) return;
    prgTBar->setValue(d);
    if (valor == BarraCalculo::Llena) Cede();
}

void frmCalculo::TBarFinal() {
    TBarValor(BarraCalculo::Llena);
    Cede();
    TBar.Final();
    prgTBar->hide();
    cmdSalir->show();
    cmdCalcular->show();
    Cede();
}

void frmCalculo::TextNuevo(const std::string& linea) {
    // Replaces the text; TextAñadir appends to it through TextoConLinea.
    texto_ = linea + "\r\n";
    Text1->setPlainText(Q(texto_));
    Text1->moveCursor(QTextCursor::End);
}

void frmCalculo::TextAñadir(const std::string& linea) {
    texto_ = TextoConLinea(texto_, linea);
    Text1->setPlainText(Q(texto_));
    Text1->moveCursor(QTextCursor::End);
}

void frmCalculo::TextLimpiar() {
    texto_.clear();
    Text1->clear();
}

void frmCalculo::FijaTitulo(const std::string& titulo) { setWindowTitle(Q(titulo)); }

// ---- Closing and keys ------------------------------------------------------------

bool frmCalculo::QueryUnload() {
    // When cierre_ refuses, closing is cancelled without asking.
    if (!cierre_.Permite()) {
        Cede();
        return false;
    }
    if (SalirSinPreguntar) return true;
    if (avisos().Mensaje("¿ Realmente desea salir de " + windowTitle().toStdString() + " ?", vbQuestion + vbYesNo,
                         windowTitle().toStdString()) == vbYes)
        return true;
    Cede();
    return false;
}

void frmCalculo::closeEvent(QCloseEvent* e) {
    if (!QueryUnload()) {
        e->ignore();
        return;
    }
    TimerSalir->stop();
    Form_Unload();
    e->accept();
    // done ends the modal loop with Rejected.
    QDialog::done(QDialog::Rejected);
}

void frmCalculo::Form_Unload() {
    if (descargado_) return;
    descargado_ = true;
    Reloj reloj;
    try {
        cierre_.BorraInforme();
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString());
    }
    try {
        if (DatOrigen && DatOrigen->Inicializado()) DatOrigen->FijaModoVisualizacion(0);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString());
    }
    try {
        OrigenCambia();
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString());
    }
    DatOrigen = nullptr;
    DatPropio.reset();
    DatActual = nullptr;
}

// Routes reject through close so QueryUnload decides.
void frmCalculo::reject() { close(); }

void frmCalculo::keyPressEvent(QKeyEvent* e) {
    // Escape is swallowed and Enter moves the focus, matching the filter on the children.
    if (e->key() == Qt::Key_Escape) return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmCalculo::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Keys aimed at a child follow the same rules before the child sees them.
        if (k->key() == Qt::Key_Escape) return true;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
