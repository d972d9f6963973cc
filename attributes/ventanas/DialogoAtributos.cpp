/*
 * Implements the shared part of the attribute dialogs. A caller passes its inputs through Iniciar,
 * then Muestra (modal) or Abre (modeless) runs Carga. Carga sets the caption and the family label,
 * clears every box and asks the subclass's CargaPropia whether the dialog serves the element; a
 * refusal ends in AlCerrarSinAceptar. Acceptance runs LeeCajas, CompruebaPropia, PonCajas and
 * EscribePropia in that order, and Resultado hands back the flags and the edited copy of the
 * state. The dialog also answers the shared checks as their Interlocutor, builds the common frames
 * on request, and filters the keys of its window so that Enter moves on and Insert accepts.
 */
#include "attributes/ventanas/DialogoAtributos.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/ErrorInesperado.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "raster/Selectores.h"

using namespace defAtributos;

// Engine text to Qt text, read as UTF-8; every caption and box text shown passes through here.
static QString Q(const std::string& t) { return QString::fromStdString(t); }

DialogoAtributos::DialogoAtributos(QWidget* padre) : QDialog(padre) {
    // The family caption until Iniciar gives the real one.
    TextoFamilia = "Selvatro - Quimbrel";
    // The object survives its own closing, so Resultado can still read the flags and state after
    // exec returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The dialog sees every key before its controls, and every box selects
    // its text on entry.
    qApp->installEventFilter(this);
}

DialogoAtributos::~DialogoAtributos() {
    // The filter is installed on the whole application, so it must be removed here; the qApp check
    // covers a dialog destroyed after the application object.
    if (qApp) qApp->removeEventFilter(this);
}

void DialogoAtributos::Iniciar(const std::string& textoFamilia, cldGElto* elto, clDat* dat, const EstadoVentana& estado,
                               int modificar, const std::string& pathDatImag) {
    TextoFamilia = textoFamilia;
    Elto = elto;
    Dat = dat;
    // Estado is a copy: the caller's state changes only through Resultado, and only after
    // acceptance.
    Estado = estado;
    // Any non-zero value means editing an existing element; zero means capturing a new one.
    Modificar = modificar != 0;
    PathDatImag = pathDatImag;
    Rinde(2);
}

void DialogoAtributos::Resultado(EstadoVentana& estado, bool& aceptado, bool& cambiado) {
    aceptado = Aceptado;
    Rinde(2);
    // On a refusal only the two flags are set, and estado keeps the caller's value, so a cancelled
    // dialog leaves the state as it was.
    if (aceptado) {
        cambiado = Cambiado;
        estado = Estado;
    } else {
        cambiado = false;
    }
}

bool DialogoAtributos::Carga() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Both flags are reset, so a dialog shown again starts out unaccepted.
    Aceptado = false;
    Cambiado = false;
    // sirve stays false when there is no element, so a null Elto closes the dialog at once through
    // AlCerrarSinAceptar.
    bool sirve = false;
    try {
        if (Elto) {
            // If the element cannot give its caption, Intenta skips this step and loading goes on
            // with the previous caption.
            Intenta([&] { setWindowTitle(Q(TituloAtributos(*Elto))); });
            if (lblCopyRight) lblCopyRight->setText(Q(EtiquetaFamilia(TextoFamilia)));
            // Every line edit and the text area are cleared before the subclass fills them, so no
            // text from an earlier element is left behind.
            for (QLineEdit* c : findChildren<QLineEdit*>()) c->clear();
            if (txtTexto) txtTexto->clear();
            sirve = CargaPropia();
        }
    } catch (const ErrorSistema&) {
        sirve = false;
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString());
        sirve = false;
    }
    if (sirve) {
        Rinde(2);
        // Colours are set only after CargaPropia has enabled or disabled its boxes, and FinCarga
        // runs after the colour pass.
        ColoreaCajas();
        FinCarga();
    }
    // The wait cursor is restored on every path, and this happens before AlCerrarSinAceptar runs
    // for an element the dialog does not serve.
    QApplication::restoreOverrideCursor();
    if (!sirve) AlCerrarSinAceptar();
    return sirve;
}

void DialogoAtributos::Muestra() {
    if (!Carga()) return;
    // Modal from its first show: exec() on a window already shown would
    // leave the main window open to clicks.
    setWindowModality(Qt::ApplicationModal);
    show();
    // The first focus is set before exec blocks, and exec only returns on accept or reject.
    Activacion();
    exec();
}

bool DialogoAtributos::Abre() {
    if (!Carga()) return false;
    // Returns straight after showing, so the caller must keep events running for the dialog to
    // respond.
    show();
    QApplication::setActiveWindow(this);
    Activacion();
    return true;
}

void DialogoAtributos::cmdAceptar_Click() {
    try {
        // The boxes are read before the checks and always put back afterwards, so any change the
        // checks make to the engine strings shows even when acceptance is refused.
        LeeCajas();
        const bool bien = CompruebaPropia();
        PonCajas();
        if (!bien) return;
        // The flags are set before writing and undone when EscribePropia sets EscrituraFallida;
        // the dialog then stays open, and nothing is reported as accepted.
        Aceptado = true;
        Cambiado = false;
        EscrituraFallida = false;
        Cambiado = EscribePropia();
        if (EscrituraFallida) {
            Aceptado = false;
            Cambiado = false;
            return;
        }
        Rinde(1);
        accept();
    } catch (const ErrorSistema&) {
        // A step that fails for a technical reason was skipped by the engine;
        // anything else leaves the dialog open.
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString());
    }
}

void DialogoAtributos::reject() {
    // Cancel, Escape and the window's close button all reach this method; AlCerrarSinAceptar runs
    // only when nothing was accepted, and the dialog closes even if it throws.
    if (!Aceptado) {
        try {
            AlCerrarSinAceptar();
        } catch (const ErrorSistema&) {
        } catch (...) {
            AvisaErrorInesperado(windowTitle().toStdString());
        }
    }
    QDialog::reject();
}

// ---------------------------------------------------------------------------
// Building blocks

QLineEdit* DialogoAtributos::CreaCaja(const char* nombre, int largo) {
    auto* c = new QLineEdit;
    c->setObjectName(nombre);
    // A length of zero or less keeps Qt's default maximum; a positive one caps typing (4 for the
    // character height box, for example).
    if (largo > 0) c->setMaxLength(largo);
    return c;
}

QLabel* DialogoAtributos::CreaEtiqueta(const char* nombre, const char* texto) {
    // The text is decoded as UTF-8, so accented captions such as "Alto Carácter:" show correctly.
    auto* l = new QLabel(QString::fromUtf8(texto));
    l->setObjectName(nombre);
    return l;
}

QGroupBox* DialogoAtributos::CreaMarco(const char* nombre, const char* titulo) {
    auto* m = new QGroupBox(QString::fromUtf8(titulo));
    m->setObjectName(nombre);
    return m;
}

QGroupBox* DialogoAtributos::CreaMarcoTexto() {
    QGroupBox* m = CreaMarco("FrameTexto", "Atributo Textual");
    txtTexto = new QPlainTextEdit;
    txtTexto->setObjectName("txtTexto");
    // Tab leaves the text area instead of being typed into it, so the area keeps its place in the
    // tab order.
    txtTexto->setTabChangesFocus(true);
    txtTexto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(m))->addWidget(txtTexto);
    return m;
}

QGroupBox* DialogoAtributos::CreaMarcoImagen() {
    return CreaMarcoConImagen({"FrameImagen", "Atributo Imagen", "imgImagen", "cmdImagen", "Cambiar &Imagen"},
                              imgImagen, cmdImagen, etiquetaImagen);
}

QGroupBox* DialogoAtributos::CreaMarcoConImagen(const NombresMarcoImagen& n, QLabel*& imagen, QPushButton*& boton,
                                                std::string& etiqueta) {
    QGroupBox* m = CreaMarco(n.marco, n.titulo);
    imagen = new QLabel;
    imagen->setObjectName(n.imagen);
    imagen->setMinimumSize(120, 90);
    imagen->setAlignment(Qt::AlignCenter);
    imagen->setFrameShape(QFrame::StyledPanel);
    boton = new QPushButton(QString::fromUtf8(n.boton));
    boton->setObjectName(n.nombreBoton);
    // Not auto-default, so Enter pressed in a box never clicks this button.
    boton->setAutoDefault(false);
    auto* capa = new QVBoxLayout(m);
    capa->addWidget(imagen, 1);
    capa->addWidget(boton);
    // The lambda copies the picture box pointer but holds etiqueta by reference, so the picker
    // updates the caller's own string, which must live as long as the dialog.
    QLabel* caja = imagen;
    connect(boton, &QPushButton::clicked, this, [this, caja, &etiqueta] {
        try {
            // System errors from the picker are skipped without a message; any other error is
            // shown once.
            CambiaImagen(caja, etiqueta);
        } catch (const ErrorSistema&) {
        } catch (...) {
            AvisaErrorInesperado(windowTitle().toStdString());
        }
    });
    return m;
}

QGroupBox* DialogoAtributos::CreaMarcoCota() {
    QGroupBox* m = CreaMarco("FrameCota", "Cota (z)");
    txtCota = CreaCaja("txtCota");
    auto* capa = new QHBoxLayout(m);
    capa->addWidget(CreaEtiqueta("lblCota", "Valor de la Cota (z):"));
    capa->addWidget(txtCota);
    return m;
}

QGroupBox* DialogoAtributos::CreaMarcoModo() {
    FrameModo = CreaMarco("FrameModo", "Modo");
    optSituacion = new QRadioButton(QStringLiteral("Situación."));
    optSituacion->setObjectName("optSituacion");
    optSituAng = new QRadioButton(QStringLiteral("Sit. + Angulo."));
    optSituAng->setObjectName("optSituAng");
    optTamAng = new QRadioButton(QStringLiteral("Sit. + Angulo + Tamaño."));
    optTamAng->setObjectName("optTamAng");
    lblAlto = CreaEtiqueta("lblAlto", "Alto Carácter:");
    // At most 4 characters, which is enough for the 1 to 9999 size range.
    txtAlto = CreaCaja("txtAlto", 4);
    lblAngulo = CreaEtiqueta("lblAngulo", "Angulo:");
    txtAngulo = CreaCaja("txtAngulo");
    auto* capa = new QGridLayout(FrameModo);
    capa->addWidget(optSituacion, 0, 0, 1, 2);
    capa->addWidget(optSituAng, 1, 0, 1, 2);
    capa->addWidget(optTamAng, 2, 0, 1, 2);
    capa->addWidget(lblAlto, 3, 0);
    capa->addWidget(txtAlto, 3, 1);
    capa->addWidget(lblAngulo, 4, 0);
    capa->addWidget(txtAngulo, 4, 1);
    // Every click on an option reruns ActualizaModo, which sets the state's mode and enables the
    // matching boxes.
    for (QRadioButton* o : {optSituacion, optSituAng, optTamAng})
        connect(o, &QRadioButton::clicked, this, [this] { ActualizaModo(); });
    return FrameModo;
}

QWidget* DialogoAtributos::CreaBotones() {
    auto* fila = new QWidget;
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar  [Insert]"));
    cmdAceptar->setObjectName("cmdAceptar");
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    cmdCancelar->setObjectName("cmdCancelar");
    for (QPushButton* b : {cmdAceptar, cmdCancelar}) {
        // No button is default or auto-default, so Enter never accepts by itself; the event filter
        // turns Enter into Tab.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    lblCopyRight = CreaEtiqueta("lblCopyRight", "");
    auto* capa = new QHBoxLayout(fila);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(cmdAceptar);
    capa->addWidget(cmdCancelar);
    // The stretch pushes the family label to the right end of the row.
    capa->addStretch(1);
    capa->addWidget(lblCopyRight);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    return fila;
}

void DialogoAtributos::OrdenTab(const std::vector<QWidget*>& controles) {
    // Each control is chained to the next one; a list of fewer than two controls sets nothing.
    for (std::size_t i = 1; i < controles.size(); ++i) QWidget::setTabOrder(controles[i - 1], controles[i]);
}

// ---------------------------------------------------------------------------
// Pictures

void DialogoAtributos::MuestraImagen(QLabel* caja, const std::string& nombre) {
    // The box is cleared first, so any early return leaves it empty instead of showing the
    // previous picture.
    caja->clear();
    const std::string ruta = RutaImagen(PathDatImag, nombre);
    // A longer file is not read at all (nor, should it grow meanwhile, past the limit).
    if (ruta.empty() || archivos().Tamaño(ruta) > MaxArchivoImagen) return;
    std::vector<std::uint8_t> datos;
    // The read is capped at the same limit; a failed or empty read shows no picture.
    if (!LeeArchivoCompleto(ruta, datos, MaxArchivoImagen) || datos.empty()) return;
    QPixmap imagen;
    // Qt finds the format from the bytes themselves; data it cannot decode shows no picture.
    if (!imagen.loadFromData(datos.data(), static_cast<uint>(datos.size()))) return;
    // The picture is scaled to the label's current size, keeping its proportions.
    caja->setPixmap(imagen.scaled(caja->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DialogoAtributos::ElegirImagen(std::string& nombre) {
    std::unique_ptr<SelectorImagen> selector = Ventanas::Crea(Ventanas::frmAbrirImag);
    if (!selector) return;
    // The chosen name is trimmed of blanks before it is handed back.
    nombre = defGeneral::QuitaBlancos(selector->Elige(nombre, TextoFamilia, PathDatImag, true, this));
    // The dialog is active again: its focus rule applies.
    Activacion();
}

void DialogoAtributos::CambiaImagen(QLabel* caja, std::string& nombre) {
    // Both names are compared trimmed, so a name that differs only in blanks counts as unchanged,
    // and neither the picture nor the name is touched.
    const std::string antes = defGeneral::QuitaBlancos(nombre);
    std::string nuevo = antes;
    ElegirImagen(nuevo);
    Rinde(2);
    if (nuevo == antes) return;
    MuestraImagen(caja, nuevo);
    nombre = nuevo;
}

// ---------------------------------------------------------------------------
// Placement options, colours and focus

std::int16_t DialogoAtributos::OpcionElegida() const {
    // The codes match OpcionSituacion: 1 for position and angle, 3 for position, angle and size.
    // No option checked, or no frame at all, gives 0.
    if (optSituAng && optSituAng->isChecked()) return 1;
    if (optTamAng && optTamAng->isChecked()) return 3;
    return 0;
}

void DialogoAtributos::PonOpcion(std::int16_t modo) {
    // Dialogs without the placement frame ignore this; any mode other than 1 or 3 checks the
    // position-only option.
    if (!optSituacion) return;
    (modo == 1 ? optSituAng : modo == 3 ? optTamAng : optSituacion)->setChecked(true);
}

void DialogoAtributos::ActualizaModo() {
    // When editing, or in a dialog without the frame, nothing changes, and the boxes keep what
    // loading gave them.
    if (Modificar || !optSituacion) return;
    const std::int16_t modo = OpcionElegida();
    ActualizaModoSituacion(Estado, modo, Modificar);
    // Mode 3 disables the height box, and only mode 0 lets the angle be typed. For example, mode 1
    // leaves the height box on and the angle box off.
    lblAlto->setEnabled(modo != 3);
    txtAlto->setEnabled(modo != 3);
    lblAngulo->setEnabled(modo == 0);
    txtAngulo->setEnabled(modo == 0);
    Colorea(txtAlto, modo != 3);
    Colorea(txtAngulo, modo == 0);
}

void DialogoAtributos::BloqueaModo() {
    // Each pointer in this list must already exist, so this runs only after CreaMarcoModo.
    for (QWidget* w :
         {static_cast<QWidget*>(optSituacion), static_cast<QWidget*>(optSituAng), static_cast<QWidget*>(optTamAng),
          static_cast<QWidget*>(lblAngulo), static_cast<QWidget*>(txtAngulo)})
        w->setEnabled(false);
    FrameModo->setTitle(QStringLiteral("Tamaño"));
}

void DialogoAtributos::Colorea(QLineEdit* caja, bool habilitada) {
    QPalette p = caja->palette();
    const QColor color = QApplication::palette().color(habilitada ? QPalette::Base : QPalette::Button);
    // The base colour is set for all three colour groups, so the box keeps the chosen background
    // whether it is active, inactive or disabled.
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupo, QPalette::Base, color);
    caja->setPalette(p);
}

void DialogoAtributos::DeshabilitaLegible(QLineEdit* caja) {
    Colorea(caja, true);
    QPalette p = caja->palette();
    // The active text colour is copied into the disabled group before disabling, so the box looks
    // ordinary but takes no input.
    p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
    caja->setPalette(p);
    caja->setEnabled(false);
}

void DialogoAtributos::ColoreaCajas() {
    // Only line edits are recoloured; the text area keeps its own palette.
    for (QLineEdit* c : findChildren<QLineEdit*>()) Colorea(c, c->isEnabled());
}

void DialogoAtributos::Rinde(int veces) {
    // Each pass is one call to ProcesaEventos, so Rinde(2) runs two passes.
    for (int i = 0; i < veces; ++i) sistema().ProcesaEventos();
}

std::string DialogoAtributos::Texto(const QLineEdit* caja) { return caja->text().toStdString(); }

void DialogoAtributos::PonTexto(QLineEdit* caja, const std::string& texto) { caja->setText(Q(texto)); }

void DialogoAtributos::PonFoco(const std::string& nombre) {
    QWidget* w = findChild<QWidget*>(Q(nombre));
    // An unknown name, or a hidden or disabled control, leaves the focus where it is; the names
    // the checks pass must match the objectName values.
    if (w && w->isEnabled() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

void DialogoAtributos::Avisa(const std::string& texto, const std::string& caja) {
    // Message, focus, then one event pass: the order the Interlocutor contract sets out.
    avisos().Mensaje(texto, vbOKOnly + vbExclamation, windowTitle().toStdString());
    PonFoco(caja);
    Rinde(1);
}

bool DialogoAtributos::Pregunta(const std::string& texto, const std::string& caja) {
    // Yes returns at once and leaves the focus alone; No does what Avisa does after its message.
    if (avisos().Mensaje(texto, vbYesNo + vbQuestion + vbDefaultButton1, windowTitle().toStdString()) == vbYes)
        return true;
    PonFoco(caja);
    Rinde(1);
    return false;
}

void DialogoAtributos::Nota(const std::string& texto, bool informacion) {
    avisos().Mensaje(texto, vbOKOnly + (informacion ? vbInformation : vbExclamation), windowTitle().toStdString());
}

// ---------------------------------------------------------------------------
// Keys and select-all

bool DialogoAtributos::eventFilter(QObject* objeto, QEvent* evento) {
    // The filter sees every object in the application; only widgets in this dialog's window are
    // handled, so message boxes and other windows are left alone.
    if (!objeto->isWidgetType() || static_cast<QWidget*>(objeto)->window() != this) return false;
    if (evento->type() == QEvent::FocusIn) {
        // Every line edit selects its whole text on entry; the event still goes on to the box.
        if (auto* caja = qobject_cast<QLineEdit*>(objeto)) caja->selectAll();
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    // The key reaches the dialog once, through the control that has the focus.
    if (objeto != QApplication::focusWidget()) return false;
    // Enter must stay a line break inside the text area, so both the area and its children are
    // tested.
    const bool enTexto = txtTexto && (objeto == txtTexto || txtTexto->isAncestorOf(static_cast<QWidget*>(objeto)));
    switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (enTexto) return false;
            // Everywhere else Enter becomes a Tab to the next control and is consumed.
            defGeneral::PulsaTab();
            return true;
        case Qt::Key_Insert:
            // Shift+Insert and Ctrl+Insert are left to the boxes, which use them for paste and
            // copy.
            if (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) return false;
            if (!enTexto) {
                // Outside the text area, a Tab and one event pass first move out of the current
                // box, so whatever runs on leaving it happens before the accept procedure.
                defGeneral::PulsaTab();
                Rinde(1);
            }
            cmdAceptar_Click();
            return true;
        default: return false;
    }
}
