/*
 * Collects a symbol's number, its name and three code names, checks them against the document's
 * codes, then runs the symbol generation and shows its report. Loading happens once, on first show
 * or on the icon setting. It saves the document's display mode, sets it to 0 and fills default
 * values. Unloading restores that mode, deletes the temporary report, clears the points and calls
 * Final. Field checks run when focus leaves a field (through salida_) and again in order before a
 * run. During a run ocupada_ blocks closing; afterwards the Generate button prints and the fields
 * stay disabled.
 */
#include "reports/ventanas/frmVondGenSb.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

#include <cmath>
#include <utility>

#include "comunes/ventanas/ComprobacionSalida.h"
#include "comunes/ventanas/EnterComoTab.h"
#include "comunes/ventanas/MedidasVentana.h"
#include "comunes/ventanas/VentanasIntercambio.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

using namespace defGeneral;

namespace {

QString Q(const std::string& t) { return QString::fromStdString(t); }
// Sizes in twips, divided by 15 for pixels: 9960/15 = 664 wide and 4920/15 = 328 high.
constexpr int AnchoCliente = 9960, AltoCliente = 4920;
const char* const MensajeNumero = "El Número del Símbolo debe tener un valor entre 1 y 32767";
const char* const MensajeNombreSimbolo = "Debe dar un Nombre al Símbolo (1 a 16 caracteres)";

}  // namespace

// texto_ gets the whole text on each change; the writer replaces the box's content.
frmVondGenSb::frmVondGenSb(QWidget* dueño)
    : QWidget(dueño, Qt::Window),
      barra_(prgPBar = new QProgressBar(this), 15, BarraVentana::SoloPintar),
      texto_([this](const QString& t) {
          RichTextBox1->setPlainText(t);
          // Moving the cursor to the end keeps the newest appended line in view.
          RichTextBox1->moveCursor(QTextCursor::End);
      }) {
    setFixedSize(AnchoCliente / 15, AltoCliente / 15);
    QFont letra("Liberation Sans");
    letra.setPointSizeF(8);
    setFont(letra);
    FrameArchivo = new QGroupBox(QString::fromUtf8("Símbolo"), this);
    FrameArchivo->setGeometry(CajaTwips(240, 120, 3615, 3480));
    // caja is a reference to the member pointer, so the loop's assignment fills txtSimbolo,
    // txtNombre and the rest.
    struct Campo {
        QLineEdit*& caja;
        const char* nombre;
        const char* etiqueta;
        int largo;
    };
    const Campo campos[] = {{txtSimbolo, "txtSimbolo", "Número:", 5},
                            {txtNombre, "txtNombre", "Nombre:", 16},
                            {txtLineas, "txtLineas", "Código de Líneas:", 16},
                            {txtSituacion, "txtSituacion", "Código del Punto de Situación:", 16},
                            {txtTamaño, "txtTamaño", "Código del Punto de Tamaño y Dirección:", 16}};
    // Each field takes 630 twips: label at arriba, box 255 below. The fifth box starts at 2820 +
    // 255 and ends at 3375, inside the frame's 3480 height.
    int arriba = 300;
    for (const Campo& c : campos) {
        auto* l = new QLabel(QString::fromUtf8(c.etiqueta), FrameArchivo);
        l->setGeometry(CajaTwips(120, arriba, 3375, 240));
        c.caja = new QLineEdit(FrameArchivo);
        c.caja->setObjectName(c.nombre);
        c.caja->setMaxLength(c.largo);
        // Only the number field has length 5, so only it gets the narrower 1200-twip box.
        c.caja->setGeometry(CajaTwips(120, arriba + 255, c.largo == 5 ? 1200 : 2400, 300));
        arriba += 630;
    }
    prgPBar->setObjectName("prgPBar");
    prgPBar->setGeometry(CajaTwips(240, 3780, 3615, 255));
    prgPBar->setRange(0, 1000);
    prgPBar->setTextVisible(false);
    prgPBar->hide();
    cmdExportar = new QPushButton(QString::fromUtf8("&Generar sb."), this);
    cmdExportar->setGeometry(CajaTwips(240, 4260, 1695, 375));
    cmdCancelar = new QPushButton(QString::fromUtf8("&Cancelar"), this);
    cmdCancelar->setGeometry(CajaTwips(2160, 4260, 1695, 375));
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName("RichTextBox1");
    RichTextBox1->setGeometry(CajaTwips(4080, 180, 5700, 4215));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setLineWrapMode(QTextEdit::NoWrap);
    QFont negrita("Liberation Sans");
    negrita.setPointSize(9);
    negrita.setBold(true);
    RichTextBox1->setFont(negrita);
    lblCopyRight = new QLabel(this);
    lblCopyRight->setObjectName("lblCopyRight");
    lblCopyRight->setGeometry(CajaTwips(4200, 4500, 2400, 255));
    for (QPushButton* b : {cmdExportar, cmdCancelar}) b->setAutoDefault(false);
    setTabOrder(txtSimbolo, txtNombre);
    setTabOrder(txtNombre, txtLineas);
    setTabOrder(txtLineas, txtSituacion);
    setTabOrder(txtSituacion, txtTamaño);
    setTabOrder(txtTamaño, cmdExportar);
    setTabOrder(cmdExportar, cmdCancelar);
    setTabOrder(cmdCancelar, RichTextBox1);
    setWindowTitle(Q(Titulo()));

    // The number and name checks can refuse leaving their field. The three code checks show their
    // message but always return true, so focus can leave a wrong code; the run checks them again.
    salida_ = new ComprobacionSalida(this);
    salida_->Vigila(txtSimbolo, [this] { return txtSimbolo_Validate(); });
    salida_->Vigila(txtNombre, [this] { return txtNombre_Validate(); });
    salida_->Vigila(txtLineas, [this] {
        CodigoValido(txtLineas, true, nullptr);
        return true;
    });
    salida_->Vigila(txtSituacion, [this] {
        CodigoValido(txtSituacion, false, "Situación");
        return true;
    });
    salida_->Vigila(txtTamaño, [this] {
        CodigoValido(txtTamaño, false, "Tamaño/Dirección");
        return true;
    });
    // Cancel is exempt so an invalid field never stops the window from closing.
    salida_->Exime(cmdCancelar);
    auto* teclas = new EnterComoTab(this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtSimbolo, txtNombre, txtLineas, txtSituacion, txtTamaño,
                                                      cmdExportar, cmdCancelar, RichTextBox1})
        teclas->Instala(w);
    connect(cmdExportar, &QPushButton::clicked, this, [this] { PasoProtegido([&] { cmdExportar_Click(); }, Titulo()); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { close(); });
}

// After closeEvent has already unloaded, descargada_ makes this call do nothing.
frmVondGenSb::~frmVondGenSb() { Form_Unload(); }

void frmVondGenSb::valCopyRight(const std::string& texto) {
    copyRight_ = texto;
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

void frmVondGenSb::valIcon(const QIcon& icono) {
    setWindowIcon(icono);
    // Form_Load can be reached from here and from showEvent; cargada_ makes only the first call
    // count.
    Form_Load();
}

void frmVondGenSb::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Form_Load();
}

void frmVondGenSb::Form_Load() {
    if (cargada_) return;
    cargada_ = true;
    setWindowTitle(Q(Titulo()));
    prgPBar->hide();
    texto_.Borrar();
    PasoProtegido([&] {
        // With no document the file name is left empty.
        texto_.Poner("Archivo gráfico: " + (dat_ ? dat_->NombreArchivo() : std::string()) + "\r\n\r\n");
        texto_.Añadir("Carpeta de símbolos: " + QuitaBarraFinal(pathDatSimb_) + "\r\n");
    });
    PasoProtegido([&] {
        if (!dat_) return;
        // The mode is saved before it is forced to 0; Form_Unload puts it back only if this load
        // ran.
        modoPrevio_ = dat_->ModoVisualizacion();
        dat_->FijaModoVisualizacion(0);
    });
    txtSimbolo->setText("1");
    txtNombre->setText("1");
    txtLineas->setText("280");
    txtSituacion->setText("541");
    txtTamaño->setText("568");
}

// ---- The fields ------------------------------------------------------------------

bool frmVondGenSb::txtSimbolo_Validate() {
    // The text is read as a number and rounded to the nearest integer, and only 1..32767 passes.
    // For example "12.6" becomes 13 and passes; a ValNum error counts as 0 and is refused.
    double v = 0;
    try {
        v = ValNum(txtSimbolo->text().toStdString());
    } catch (const ErrorSistema&) {
        v = 0;  // beyond any number: refused below
    }
    v = std::nearbyint(v);
    const bool bien = v >= 1 && v <= 32767;
    // The rounded value is written back. Magnitudes of 1e15 or more show as "0", so the long long
    // cast stays in range.
    txtSimbolo->setText(std::fabs(v) < 1e15 ? QString::number(static_cast<long long>(v)) : QString("0"));
    if (!bien) {
        avisos().Mensaje(MensajeNumero, vbExclamation, Titulo());
        txtSimbolo->selectAll();
    }
    return bien;
}

bool frmVondGenSb::txtNombre_Validate() {
    // The trimmed name is written back; a blank name is refused.
    txtNombre->setText(Q(QuitaBlancos(txtNombre->text().toStdString())));
    if (!txtNombre->text().isEmpty()) return true;
    avisos().Mensaje(MensajeNombreSimbolo, vbExclamation, Titulo());
    txtNombre->selectAll();
    return false;
}

bool frmVondGenSb::CodigoValido(QLineEdit* caja, bool lineas, const char* punto) {
    // The trimmed code is written back into its box before the look-up uses it.
    const std::string codigo = QuitaBlancos(caja->text().toStdString());
    caja->setText(Q(codigo));
    std::int16_t tipo = 0;
    bool existe = false;
    PasoProtegido([&] {
        // With no document, existe stays false and every code is refused as not found.
        if (!dat_) return;
        // The look-up moves the document's current code: it is put back.
        const std::string previo = dat_->NombreCodigo();
        existe = dat_->BuscaCodigo(codigo);
        if (existe) tipo = dat_->TipoCodigo();
        // The earlier current code is restored only when there was one.
        if (!previo.empty()) dat_->BuscaCodigo(previo);
    });
    std::string mensaje;
    // Line codes need type 201 or 203, point codes type 101; a 101 code in the lines field is
    // refused.
    if (!existe) {
        mensaje = "No se encontró el Código " + codigo;
    } else if (lineas && tipo != 201 && tipo != 203) {
        mensaje = "El Código " + codigo + " no es correcto para Líneas de Símbolo";
    } else if (!lineas && tipo != 101) {
        mensaje = "El Código " + codigo + " no es correcto para el pt. de " + punto + "\nDebe de ser del tipo " +
                  defGraf::NombreTipoCodigoLargo(101);
    }
    if (mensaje.empty()) return true;
    avisos().Mensaje(mensaje, vbExclamation, Titulo());
    caja->selectAll();
    return false;
}

// ---- Generating ------------------------------------------------------------------

void frmVondGenSb::cmdExportar_Click() {
    // After a run the button's text is "Im&primir", so the same button prints the report instead.
    if (cmdExportar->text() == "Im&primir") {
        Intercambio::ImprimeInforme(RichTextBox1, impresora_, Titulo());
        return;
    }
    // Checked in field order; the first failure focuses its field and stops the run.
    const std::pair<QLineEdit*, std::function<bool()>> pruebas[] = {
        {txtSimbolo, [this] { return txtSimbolo_Validate(); }},
        {txtNombre, [this] { return txtNombre_Validate(); }},
        {txtLineas, [this] { return CodigoValido(txtLineas, true, nullptr); }},
        {txtSituacion, [this] { return CodigoValido(txtSituacion, false, "Situación"); }},
        {txtTamaño, [this] { return CodigoValido(txtTamaño, false, "Tamaño/Dirección"); }}};
    for (const auto& [caja, prueba] : pruebas) {
        if (prueba()) continue;
        caja->selectAll();
        caja->setFocus();
        return;
    }
    // A '/' is added unless the folder is empty or already ends with one; "simb" becomes "simb/",
    // and "" stays "".
    const std::string carpeta = pathDatSimb_.empty() || pathDatSimb_.back() == '/' ? pathDatSimb_ : pathDatSimb_ + "/";
    archivoSimbolo_ = RutaSimboloUsuario(carpeta, txtSimbolo->text().toInt());
    // The old symbol stays until the new one is written whole.
    if (Existe(archivoSimbolo_) &&
        avisos().Mensaje("El símbolo " + txtSimbolo->text().toStdString() + " ya existe.\n¿Desea sobreescribirlo?",
                         vbYesNo + vbQuestion, Titulo()) != vbYes) {
        // Declining the overwrite leaves the number selected for a new value.
        txtSimbolo->selectAll();
        txtSimbolo->setFocus();
        return;
    }
    Generar();
}

// Each line is converted from UTF-8 to ANSI and ended with CRLF, so informe_ holds the file's
// bytes.
void frmVondGenSb::EscribirInforme(const std::string& linea) { informe_ += Utf8AAnsi(linea) + "\r\n"; }

void frmVondGenSb::Generar() {
    // Each run takes a new temporary file name and starts an empty report.
    archivoInforme_ = ArchivoTemporal();
    informe_.clear();
    const std::string numero = txtSimbolo->text().toStdString(), nombre = txtNombre->text().toStdString();
    EscribirInforme("");
    EscribirInforme("GENERAR SIMBOLO");
    EscribirInforme("");
    EscribirInforme("Número del Símbolo: " + numero);
    texto_.Añadir("Número del Símbolo: " + numero + "\r\n");
    EscribirInforme("Nombre del Símbolo: " + nombre);
    texto_.Añadir("Nombre del Símbolo: " + nombre + "\r\n");
    EscribirInforme("Carpeta de Símbolos: " + QuitaBarraFinal(pathDatSimb_));
    EscribirInforme("Archivo del Símbolo: " + archivoSimbolo_);
    texto_.Añadir("Archivo del Símbolo: " + archivoSimbolo_ + "\r\n");
    EscribirInforme("");
    texto_.Añadir("\r\n\r\nGenerando Símbolo...\r\n\r\n");
    EscribirInforme("");
    EscribirInforme(std::string(55, '>'));

    // Set before the inputs are disabled; closeEvent refuses to close while it holds.
    ocupada_ = true;
    {
        Intercambio::Reloj reloj;
        cmdExportar->setEnabled(false);
        FrameArchivo->setEnabled(false);
        DatosSimbolo d{txtLineas->text().toStdString(), txtSituacion->text().toStdString(),
                       txtTamaño->text().toStdString(), nombre};
        PasoProtegido([&] {
            // The window is passed as the run's calculation listener; its BarInicio, BarValor and
            // BarFinal overrides drive barra_, and report lines arrive through the callback.
            if (dat_) GenerarSimbolo(*dat_, d, archivoSimbolo_, puntos_, this, [this](const std::string& l) {
                EscribirInforme(l);
            });
        });
        // Closes the bar if the run left it active, for example after an error inside the run.
        if (barra_.Barra().Activa()) barra_.Final();
        EscribirInforme("Final.");
        // If the report file can't be written, the text box shows the report converted back to
        // UTF-8.
        if (EscribeArchivoSeguro(archivoInforme_, informe_)) Intercambio::MuestraInforme(RichTextBox1, archivoInforme_);
        else RichTextBox1->setPlainText(Q(AnsiAUtf8(informe_)));
    }
    // FrameArchivo stays disabled, so one window makes one symbol; Cancel now reads Exit.
    ocupada_ = false;
    cmdExportar->setText("Im&primir");
    cmdCancelar->setText("&Salir");
    cmdExportar->setEnabled(true);
    RichTextBox1->setFocus();
}

// ---- Window events -----------------------------------------------------------------

void frmVondGenSb::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    // A prompt of the window (a warning, a question) takes the activation for
    // a while: that is no activation of the window, and the focus stays where
    // the prompt found it.
    QWidget* activa = QApplication::activeWindow();
    // A modal window of the application holding the activation marks a prompt in conAviso_.
    if (!isActiveWindow() && activa && activa != this && activa->isModal()) {
        conAviso_ = true;
        return;
    }
    // The first reactivation after a prompt only clears the flag, so focus stays where the prompt
    // left it.
    if (isActiveWindow() && std::exchange(conAviso_, false)) return;
    if (isActiveWindow()) {
        if (EBarMensaje) EBarMensaje("Generar Símbolo");
        // Focus goes to the number only before a run, while the fields are still enabled.
        if (txtSimbolo->isEnabled() && FrameArchivo->isEnabled()) txtSimbolo->setFocus();
    } else if (EBarMensaje) {
        EBarMensaje("");
    }
}

void frmVondGenSb::closeEvent(QCloseEvent* e) {
    if (ocupada_) {
        // The run walks the document: the window stays until it ends.
        avisos().Pitido();
        e->ignore();
        return;
    }
    e->accept();
    // Unloads on accepted close; the destructor's later call then does nothing.
    Form_Unload();
}

void frmVondGenSb::Form_Unload() {
    if (descargada_) return;
    descargada_ = true;
    PasoProtegido([&] {
        // The mode is restored only when Form_Load had saved it.
        if (dat_ && cargada_) dat_->FijaModoVisualizacion(modoPrevio_);
    });
    PasoProtegido([&] {
        if (!archivoInforme_.empty() && Existe(archivoInforme_)) archivos().BorraArchivo(archivoInforme_);
    });
    puntos_.IniciaPuntos();
    dat_ = nullptr;
    if (Final) {
        // Final is copied before the call, so the call runs even if it reassigns Final.
        auto final = Final;
        PasoProtegido([&] { final(); });
    }
}
