/*
 * Supplies what the MUC centroid dialogs share, on top of DialogoCentroide. Iniciar takes a copy
 * of the element before the base loads it. AlCerrarSinAceptar copies that snapshot back into the
 * element when the dialog closes without acceptance, and EscribeConReferencia does the same when a
 * reference is refused. PreparaMUC stores the CajasMUC pointer muc_, which the leave checks,
 * CargaMUC, FinCarga and EscribeConReferencia dereference, so it must run before them; eventFilter
 * alone tests muc_ for null.
 */
#include "attributes/ventanas/DialogoMUC.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/documento/cldGElto.h"
#include "platform/Avisos.h"

// The static_cast assumes that DialogoCentroide's constructor already gave FrameRotulo a
// QVBoxLayout, because the norms row is appended beneath what that layout holds.
DialogoMUC::DialogoMUC(QWidget* padre) : DialogoCentroide(padre) {
    txtNormas = CreaVisor("txtNormas");
    txtRefCat = CreaVisor("txtRefCat");
    txtRefCat->setMinimumWidth(160);
    txtParcela = CreaCaja("txtParcela");
    chkIncremento = CreaCasilla("chkIncremento", "Incremento Autom.");
    auto* normas = new QHBoxLayout;
    normas->addWidget(CreaEtiqueta("lblNormas", "Normas:"));
    normas->addWidget(txtNormas);
    normas->addStretch(1);
    static_cast<QVBoxLayout*>(FrameRotulo->layout())->addLayout(normas);
}

DialogoMUC::~DialogoMUC() = default;

// Builds a display-only box: it is disabled and given NoFocus so it stays out of the tab chain,
// and it is centred and bold so it reads as a value rather than an input.
QLineEdit* DialogoMUC::CreaVisor(const char* nombre) {
    auto* c = new QLineEdit;
    c->setObjectName(nombre);
    c->setEnabled(false);
    c->setFocusPolicy(Qt::NoFocus);
    c->setAlignment(Qt::AlignCenter);
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    // Filled by the program: the text reads as plainly as in an enabled box.
    QPalette p = c->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
    c->setPalette(p);
    return c;
}

void DialogoMUC::Iniciar(const std::string& textoFamilia, cldGElto* elto, clDat* dat, const EstadoVentana& estado,
                         int modificar, const std::string& pathDatImag) {
    // The copy is taken before the base Iniciar loads anything, so it holds the element as it
    // came; without an element it stays a default cldGElto.
    EltoCopia = std::make_unique<cldGElto>();
    if (elto) defAtributos::Intenta([&] { EltoCopia->CopiaDesde(*elto); });
    DialogoCentroide::Iniciar(textoFamilia, elto, dat, estado, modificar, pathDatImag);
}

// The pointer to c is kept in muc_ and used by every leave check, so c must live as long as the
// dialog.
void DialogoMUC::PreparaMUC(CajasMUC& c, const char* tituloRefCat) {
    muc_ = &c;
    FrameRefCat = CreaMarco("FrameRefCat", tituloRefCat);
    (new QVBoxLayout(FrameRefCat))->addWidget(txtRefCat);
    // Passing &c.txtParaje gives the street frame its place-code box bound to that field.
    CreaMarcoVia(c, &c.txtParaje);
    Enlaza(txtNormas, &c.txtNormas);
    Enlaza(txtRefCat, &c.txtRefCat);
    Enlaza(txtParcela, &c.txtParcela);
    Enlaza(chkIncremento, &c.chkIncremento);
    AlSalir(txtVia, [this] { return SaleViaMUC(*muc_, *this); });
    AlSalir(txtPolicia, [this] { return SalePoliciaMUC(*muc_, *this); });
    AlSalir(txtParaje, [this] { return SaleParajeMUC(*muc_, *this); });
    AlSalir(txtRotulo, [this] { return SaleRotuloMUC(*muc_, *this); });
}

// This is kept apart from PreparaMUC because txtAlto, txtAngulo and txtCota belong to the frame;
// frmAtrLibreMUC calls it right after Distribuye.
void DialogoMUC::VigilaModoYCota() {
    AlSalir(txtAlto, [this] { return SaleAltoMUC(*muc_, *this); });
    AlSalir(txtAngulo, [this] { return SaleAnguloMUC(*muc_, *this); });
    AlSalir(txtCota, [this] { return SaleCotaMUC(*muc_, *this); });
}

// Applies the enable flags the engine computed in CajasMUC, then runs the shared load. lblNormas
// is reached by the object name set in the constructor.
void DialogoMUC::CargaMUC() {
    CajasMUC& c = *muc_;
    FrameRotulo->setTitle(QString::fromStdString(c.TituloRotulo));
    findChild<QLabel*>("lblNormas")->setEnabled(c.NormasActivas);
    chkIncremento->setEnabled(c.IncrementoActivo);
    FrameVia->setEnabled(c.ViaActiva);
    txtParcela->setEnabled(c.ParcelaActiva);
    CargaComunes(c);
}

void DialogoMUC::FinCarga() {
    if (!muc_->RotuloActivo) DeshabilitaLegible(txtRotulo);
}

// With no element or no copy there is nothing to give back. The copy is restored on every such
// close, and the derived relabelling runs only when capturing (Modificar 0) an element of type
// 303.
void DialogoMUC::AlCerrarSinAceptar() {
    if (!Elto || !EltoCopia) return;
    defAtributos::Intenta([&] { Elto->CopiaDesde(*EltoCopia); });
    if (!Modificar && Elto->Tipo() == 303) RotulaAlCancelar(*Elto);
}

// With no error text, the result is just whether EscribeMUC changed the element.
bool DialogoMUC::EscribeConReferencia(bool escribeRefCat) {
    std::string error;
    const bool cambiado = EscribeMUC(*muc_, *Elto, Modificar, escribeRefCat, error);
    if (error.empty()) return cambiado;
    // The element refused the reference: it is given back as it came and the
    // operator is told, with the dialog still open.
    defAtributos::Intenta([&] { Elto->CopiaDesde(*EltoCopia); });
    avisos().Mensaje(error, vbOKOnly + vbExclamation, windowTitle().toStdString());
    // The flag stays set so that frmAtrLibreMUC::EscribePropia returns false even if the style was
    // written.
    EscrituraFallida = true;
    return false;
}

// When focus enters the parcel box, the current texts are first read into the fields, so
// EntraParcelaMUC works on them. The event is then always passed on to the base filter and is
// never consumed here.
bool DialogoMUC::eventFilter(QObject* objeto, QEvent* evento) {
    if (muc_ && objeto == txtParcela && evento->type() == QEvent::FocusIn) {
        LeeCajas();
        EntraParcelaMUC(*muc_);
    }
    return DialogoCentroide::eventFilter(objeto, evento);
}
