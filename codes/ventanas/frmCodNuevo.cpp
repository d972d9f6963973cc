// The code chooser.
#include "codes/ventanas/frmCodNuevo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "codes/ventanas/AyudasVentana.h"
#include "codes/ventanas/BuscadorCodigos.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Avisos.h"

using namespace ayudas;

// Builds the chooser: the code row with the list, two colour swatches and the description, then
// the sample picture, then the search, accept and cancel row. Searching is delegated to
// BuscadorCodigos, which receives callbacks into this dialog.
frmCodNuevo::frmCodNuevo(QWidget* padre) : QDialog(padre) {
    setObjectName("frmCodNuevo");
    auto* codigo = new QGroupBox(QString::fromUtf8("Código"), this);
    codigo->setObjectName("FrameAct1");
    cboActual_ = new QComboBox(codigo);
    cboActual_->setObjectName("cboActual");
    cboActual_->setMinimumWidth(160);
    auto* colorV = new QLabel(codigo);
    colorV->setObjectName("picCColorV");
    auto* colorP = new QLabel(codigo);
    colorP->setObjectName("picCColorP");
    for (QLabel* l : {colorV, colorP}) {
        l->setFixedSize(26, 20);
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
    }
    auto* desc = new QLabel(codigo);
    desc->setObjectName("lblDescActual");
    desc->setMinimumWidth(200);
    auto* hc = new QHBoxLayout(codigo);
    hc->addWidget(cboActual_);
    hc->addWidget(colorV);
    hc->addWidget(colorP);
    hc->addWidget(desc, 1);

    auto* pic = new QLabel(this);
    pic->setObjectName("picDibujo");
    // The fixed size is 6735 / 15 by 615 / 15, which integer division makes 449 by 41 pixels.
    pic->setFixedSize(6735 / 15, 615 / 15);
    pic->setFrameShape(QFrame::Panel);
    pic->setFrameShadow(QFrame::Sunken);

    auto* buscar = new QGroupBox("Buscar", this);
    buscar->setObjectName("FrameBuscar");
    txtBuscar_ = new QLineEdit(buscar);
    txtBuscar_->setObjectName("txtBuscar");
    cmdBuscar_ = new QPushButton("&Buscar", buscar);
    cmdBuscar_->setObjectName("cmdBuscar");
    // Buscar does not become the default button when focused, so Enter keeps reaching the default
    // Aceptar button.
    cmdBuscar_->setAutoDefault(false);
    auto* hb = new QHBoxLayout(buscar);
    hb->addWidget(txtBuscar_, 1);
    hb->addWidget(cmdBuscar_);

    cmdAceptar_ = new QPushButton("&Aceptar  [Insert]", this);
    cmdAceptar_->setObjectName("cmdAceptar");
    cmdAceptar_->setDefault(true);
    auto* cancelar = new QPushButton("&Cancelar", this);
    cancelar->setObjectName("cmdCancelar");
    auto* copy = new QLabel(this);
    copy->setObjectName("lblCopyRight");

    auto* pie = new QHBoxLayout;
    pie->addWidget(buscar, 1);
    pie->addWidget(copy);
    pie->addWidget(cmdAceptar_);
    pie->addWidget(cancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(codigo);
    v->addWidget(pic);
    v->addLayout(pie);

    connect(cboActual_, &QComboBox::activated, this, [this](int) { cboActual_Click(); });
    // The callbacks let the searcher read the document and the code count, reread the current
    // code, and write the chosen name straight into codigoElegido_ through the returned reference.
    // They also post status messages when eventos_ is set and show the chosen code through
    // cboActual_Click. Admitido accepts the same types that PresentaCodigos lists.
    BuscadorCodigos::Ventana vb;
    vb.Documento = [this] { return dat_; };
    vb.LeeCodigoActual = [this] { LeeCodigoActual(); };
    vb.NumCodigos = [this] { return numCodigos_; };
    vb.Codigo = [this]() -> std::string& { return codigoElegido_; };
    vb.Admitido = [](std::int16_t t) { return defGraf::EsTipoCodigo(t); };
    vb.Mensaje = [this](const std::string& t) {
        if (eventos_) eventos_->EBarMensaje(t);
    };
    vb.ListaElegida = [this] { cboActual_Click(); };
    vb.Titulo = Titulo();
    buscador_ = std::make_unique<BuscadorCodigos>(std::move(vb), cboActual_, txtBuscar_, cmdBuscar_);
    connect(txtBuscar_, &QLineEdit::textChanged, this, [this] { buscador_->TextoCambiado(); });
    connect(cmdBuscar_, &QPushButton::clicked, this, [this] { buscador_->Busca(); });
    connect(cmdAceptar_, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    // The filter goes on the dialog and on each child that exists now, so Insert pressed in any of
    // them reaches eventFilter; widgets created later are not covered.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

frmCodNuevo::~frmCodNuevo() = default;

std::string frmCodNuevo::Titulo() const { return "Quimbrel-Cambiar Código"; }

// Setting the code also makes it the initial code, which cancel, Esc and closing restore.
void frmCodNuevo::valCodigo(const std::string& v) {
    codigoElegido_ = defGeneral::QuitaBlancos(v);
    codigoInicial_ = codigoElegido_;
}

// Returns the chosen name trimmed.
std::string frmCodNuevo::valCodigo() const { return defGeneral::QuitaBlancos(codigoElegido_); }

void frmCodNuevo::MuestraError(const std::exception& e, const std::string& sufijo) {
    MuestraErrorCodigos(e, sufijo, Titulo());
}

// ---- Loading and showing --------------------------------------------------------

// The list is filled and the current code read before the window is shown, not
// from its show event: filling lets events through (the sample, the opener's
// status bar), and events let through while Qt is half way through showing a
// window take the size its native window still has (the first time the
// default 100x30) as the window's own, which then comes up unsized and blank.
void frmCodNuevo::setVisible(bool visible) {
    // The full load runs once per dialog, guarded by cargado_; Activa runs each time the dialog
    // goes from hidden to shown.
    if (visible && !isVisible() && dat_) {  // nothing to offer without a document
        if (!cargado_) Carga();
        Activa();
    }
    QDialog::setVisible(visible);
}

void frmCodNuevo::Carga() {
    // cargado_ is set first, so a later ReCarga or show does not repeat the full load even if a
    // step below fails.
    cargado_ = true;
    Reloj reloj;
    // Aceptar stays disabled until loading is done, so no code can be accepted from a half-filled
    // list.
    cmdAceptar_->setEnabled(false);
    setWindowTitle(Q(Titulo()));
    findChild<QLabel*>("lblCopyRight")->setText(TextoCopyRight(copyRight_));
    txtBuscar_->clear();
    buscador_->Reinicia();
    cmdBuscar_->setEnabled(false);
    Ignora([&] { muestra_.Inicia(findChild<QLabel*>("picDibujo"), dat_->ColorFondo(), copyRight_); });
    muestra_.FijaIcono(windowIcon());
    Ignora([&] {
        // Falls back to the document's first code when no code was chosen or the chosen one is not
        // found.
        if (codigoElegido_.empty() || !dat_->BuscaCodigo(codigoElegido_)) dat_->PrimerCodigo();
    });
    Ignora([&] { LeeCodigoActual(); });
    Ignora([&] { PresentaCodigos(); });
    cmdAceptar_->setEnabled(true);
}

void frmCodNuevo::Activa() {
    // Puts the document back on the chosen code, or on its first code. The sample is drawn only
    // when codes exist.
    Ignora([&] {
        if (!dat_->BuscaCodigo(codigoElegido_)) dat_->PrimerCodigo();
    });
    Ignora([&] { LeeCodigoActual(); });
    Ignora([&] {
        if (numCodigos_ > 0) MuestraActual();
    });
    SeleccionaEnCombo(codigoElegido_);
    cboActual_->setFocus();
}

// Without a document nothing happens. Before the first load the full Carga runs; afterwards only
// the list is rebuilt.
void frmCodNuevo::ReCarga() {
    if (!dat_) return;
    if (!cargado_) {
        Carga();
        return;
    }
    Reloj reloj;
    cmdAceptar_->setEnabled(false);
    Ignora([&] { PresentaCodigos(); });
    cmdAceptar_->setEnabled(true);
}

// ---- The current code -------------------------------------------------------------

void frmCodNuevo::LeeCodigoActual() {
    // Passes numCodigos_, regActual_ and codigoElegido_ to LeeCodigoDocumento, then posts the
    // status message built from the count and the name.
    LeeCodigoDocumento(*dat_, numCodigos_, regActual_, codigoElegido_);
    MensajeCodigoActual();
}

void frmCodNuevo::MensajeCodigoActual() {
    if (eventos_) eventos_->EBarMensaje(TextoCodigoActual(numCodigos_, codigoElegido_));
}

void frmCodNuevo::MuestraActual() {
    MuestraDatosCodigo(this, &regActual_);
    muestra_.Dibuja(regActual_);
    Eventos();
}

void frmCodNuevo::SeleccionaEnCombo(const std::string& nombre) {
    // cboActual_Click runs only when PonEntradaDeCodigo reports true.
    if (PonEntradaDeCodigo(cboActual_, nombre)) cboActual_Click();
}

void frmCodNuevo::PresentaCodigos() {
    // Each step runs in its own try, so an error is reported with " (PresentaCodigos)" and the
    // next step still runs.
    auto paso = [&](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            MuestraError(e, " (PresentaCodigos)");
        }
    };
    // Empty state: one placeholder entry, a count of zero, no chosen name, and empty data and
    // sample.
    auto vacia = [&] {
        {
            const QSignalBlocker bloqueo(cboActual_);
            cboActual_->clear();
            cboActual_->addItem("(Lista vacía)");
            cboActual_->setCurrentIndex(0);
        }
        numCodigos_ = 0;
        codigoElegido_.clear();
        MuestraDatosCodigo(this, nullptr);
        paso([&] { muestra_.Limpia(); });
        MensajeCodigoActual();
    };
    {
        // Clearing and filling are done with signals blocked, so the list's own signals stay
        // silent while it is rebuilt.
        const QSignalBlocker bloqueo(cboActual_);
        cboActual_->clear();
    }
    bool hay = false;
    paso([&] { hay = dat_->PrimerCodigo(); });
    if (!hay) {
        vacia();
        return;
    }
    std::vector<QString> nombres;
    std::string primero;
    paso([&] {
        for (; hay; hay = dat_->SiguienteCodigo()) {
            // Only visible codes of a code type are listed. primero is the first such code in
            // document order, not the first after sorting.
            if (!defGraf::EsTipoCodigo(dat_->TipoCodigo()) || !dat_->CodigoVisible()) continue;
            const std::string n = dat_->NombreCodigo();
            if (primero.empty()) primero = n;
            nombres.push_back(Q(n));
        }
    });
    if (nombres.empty()) {
        vacia();
        return;
    }
    OrdenaTextos(nombres);
    {
        const QSignalBlocker bloqueo(cboActual_);
        for (const QString& n : nombres) cboActual_->addItem(n);
        // No entry is selected until SeleccionaEnCombo picks the chosen code.
        cboActual_->setCurrentIndex(-1);
    }
    paso([&] {
        // Positioning falls back from the chosen code to primero, then to the document's first
        // code. A position on a non-code type is moved to primero, or to the first code, once
        // more.
        if (!dat_->BuscaCodigo(codigoElegido_) && !dat_->BuscaCodigo(primero)) dat_->PrimerCodigo();
        if (!defGraf::EsTipoCodigo(dat_->TipoCodigo()) && !dat_->BuscaCodigo(primero)) dat_->PrimerCodigo();
    });
    paso([&] { LeeCodigoActual(); });
    paso([&] { MuestraActual(); });
    SeleccionaEnCombo(codigoElegido_);
}

void frmCodNuevo::cboActual_Click() {
    const std::string anterior = codigoElegido_;
    // An empty selection beeps and changes nothing.
    if (cboActual_->currentIndex() < 0) {
        avisos().Pitido();
        return;
    }
    try {
        // A name the document cannot find leaves everything as it was.
        if (!dat_->BuscaCodigo(S(cboActual_->currentText()))) return;
        LeeCodigoActual();
        // A code whose type is not a code type is refused: the dialog beeps, and the previous name
        // is looked up and read again.
        if (!defGraf::EsTipoCodigo(regActual_.Tipo)) {
            avisos().Pitido();
            codigoElegido_ = anterior;
            dat_->BuscaCodigo(codigoElegido_);
            LeeCodigoActual();
        }
        if (numCodigos_ > 0) MuestraActual();
    } catch (const std::exception& e) {
        MuestraError(e, "");
    }
}

// ---- Search --------------------------------------------------------------------------


// ---- Accepting, cancelling and closing --------------------------------------------------

void frmCodNuevo::cmdAceptar_Click() {
    // The opener is told of the new code and hidden before the dialog closes; with permanecer_
    // set, the dialog stays open.
    if (eventos_) eventos_->NuevoCodigo(codigoElegido_);
    Eventos();
    if (eventos_) eventos_->Ocultar();
    Eventos();
    if (!permanecer_) {
        // descargado_ marks a close through the buttons, so closeEvent does not put back the
        // initial code.
        cancelar_ = false;
        descargado_ = true;
        QDialog::done(QDialog::Accepted);
    }
}

void frmCodNuevo::cmdCancelar_Click() {
    // The initial code is restored before the opener is hidden.
    codigoElegido_ = codigoInicial_;
    if (eventos_) eventos_->Ocultar();
    Eventos();
    if (!permanecer_) {
        descargado_ = true;
        QDialog::done(QDialog::Rejected);
    }
}

// Esc and the close box.
void frmCodNuevo::reject() {
    // While permanecer_ is set, Esc and the close box only beep.
    if (permanecer_) {
        avisos().Pitido();
        return;
    }
    codigoElegido_ = codigoInicial_;
    descargado_ = true;
    QDialog::reject();
}

void frmCodNuevo::closeEvent(QCloseEvent* e) {
    if (permanecer_) {
        avisos().Pitido();
        e->ignore();
        return;
    }
    // A close not made through the buttons or Esc restores the initial code.
    if (!descargado_) codigoElegido_ = codigoInicial_;
    QDialog::closeEvent(e);
}

bool frmCodNuevo::eventFilter(QObject* objeto, QEvent* e) {
    // Insert anywhere accepts the current code and is consumed. Outside multi-line text editors,
    // focus moves on first.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Insert) {
        if (!qobject_cast<QPlainTextEdit*>(objeto) && !qobject_cast<QTextEdit*>(objeto)) focusNextChild();
        Eventos();
        cmdAceptar_Click();
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}
