/*
 * Free-style MUC dialog over DialogoMUC. The cadastral reference is typed as left and right
 * halves, and three options choose what the label shows. Clicking an option round-trips the boxes
 * through the engine: LeeCajas, then TomarEstiloOpciones, then PonCajas. Writing may first set the
 * element's free style; a refused reference then restores the whole snapshot, which undoes the
 * style as well.
 */
#include "attributes/ventanas/frmAtrLibreMUC.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/documento/cldGElto.h"

frmAtrLibreMUC::frmAtrLibreMUC(QWidget* padre) : DialogoMUC(padre) {
    setObjectName("frmAtrLibreMUC");
    chkIncremento->setText(QStringLiteral("Incremento Automático"));
    // Adding the check to the label frame's layout reparents it there.
    static_cast<QVBoxLayout*>(FrameRotulo->layout())->addWidget(chkIncremento);
    // No parcel box in the free styles.
    txtParcela->setParent(this);
    // The box stays parented to the dialog but hidden, because DialogoMUC still binds it and
    // filters its focus.
    txtParcela->hide();

    txtRefI = CreaCaja("txtRefI", 7);
    txtRefD = CreaCaja("txtRefD", 7);
    auto opcion = [](const char* nombre, const char* texto) {
        auto* o = new QRadioButton(QString::fromUtf8(texto));
        o->setObjectName(nombre);
        return o;
    };
    opt7I = opcion("opt7I", "Rotular 7 Izda.");
    opt7D = opcion("opt7D", "Rotular 7 Dcha.");
    opt14 = opcion("opt14", "Rotular 14 caracteres de Ref. Catastral.");
    // PreparaMUC creates FrameRefCat and its layout, so it must run before that layout is used
    // below.
    PreparaMUC(cajas_, "Ref. Catastral (Estilo Libre)");
    auto* r = static_cast<QVBoxLayout*>(FrameRefCat->layout());
    auto* mitades = new QHBoxLayout;
    mitades->addWidget(CreaEtiqueta("lblRefI", "Izda.:"));
    mitades->addWidget(txtRefI);
    mitades->addWidget(CreaEtiqueta("lblRefD", "Dcha.:"));
    mitades->addWidget(txtRefD);
    // The two halves go above the reference display box.
    r->insertLayout(0, mitades);
    r->addWidget(opt7I);
    r->addWidget(opt7D);
    r->addWidget(opt14);

    Distribuye({FrameRotulo, FrameRefCat, FrameVia});
    // This runs after Distribuye, once the frame's size, angle and z boxes exist.
    VigilaModoYCota();
    OrdenTab({txtRefI,    txtRefD,       txtRotulo,    txtVia,     txtPolicia, txtDuplicado, txtParaje, cmdAceptar,
              cmdCancelar, chkIncremento, opt7I,        opt7D,      opt14,      optSituacion, optSituAng, optTamAng,
              txtAlto,    txtAngulo,     txtCota,      cmdImagen,  txtTexto,   cmdElin});

    Enlaza(txtRefI, &cajas_.txtRefI);
    Enlaza(txtRefD, &cajas_.txtRefD);
    // The bool selects the half: true for the left, false for the right.
    AlSalir(txtRefI, [this] { return SaleMitadLibre(cajas_, true, Modificar, *this); });
    AlSalir(txtRefD, [this] { return SaleMitadLibre(cajas_, false, Modificar, *this); });
    for (QRadioButton* o : {opt7I, opt7D, opt14})
        connect(o, &QRadioButton::clicked, this, [this] { OpcionPulsada(); });
    resize(640, 720);
}

// The boxes are read first so the engine sees the current texts; its result is then shown.
void frmAtrLibreMUC::OpcionPulsada() {
    LeeCajas();
    TomarEstiloOpciones(cajas_);
    PonCajas();
}

void frmAtrLibreMUC::LeeCajas() {
    DialogoMUC::LeeCajas();
    cajas_.opt7I = opt7I->isChecked();
    cajas_.opt7D = opt7D->isChecked();
    cajas_.opt14 = opt14->isChecked();
}

void frmAtrLibreMUC::PonCajas() {
    // The base shows the bound texts and checks before the option button is set.
    DialogoMUC::PonCajas();
    // Exclusive buttons: one checked clears the others.
    if (cajas_.opt7I) opt7I->setChecked(true);
    else if (cajas_.opt7D) opt7D->setChecked(true);
    else if (cajas_.opt14) opt14->setChecked(true);
}

bool frmAtrLibreMUC::CargaPropia() {
    // CargaLibreMUC both decides whether the element suits this dialog and fills cajas_. The
    // option buttons then follow OpcionesActivas, the shared load runs, and PonCajas checks the
    // stored option.
    if (!CargaLibreMUC(cajas_, *Elto, Estado, Modificar)) return false;
    for (QRadioButton* o : {opt7I, opt7D, opt14}) o->setEnabled(cajas_.OpcionesActivas);
    CargaMUC();
    PonCajas();
    return true;
}

bool frmAtrLibreMUC::CompruebaPropia() { return CompruebaLibreMUC(cajas_, Estado, Modificar, *this); }

// The style is written only when QueEscribeLibre asks for it. If the reference write fails, it
// restores the snapshot and sets EscrituraFallida, which forces false. Otherwise the result is
// true when either step changed something.
bool frmAtrLibreMUC::EscribePropia() {
    const EscrituraLibre q = QueEscribeLibre(cajas_, *Elto, Modificar);
    bool cambiado = false;
    if (q.estilo)
        defAtributos::Intenta([&] {
            Elto->Estilo(cajas_.EstiloLibre);
            cambiado = true;
        });
    const bool escrito = EscribeConReferencia(q.referencia);
    return !EscrituraFallida && (escrito || cambiado);
}

void frmAtrLibreMUC::Activacion() { PonFoco(cajas_.Foco); }

// Relabelling a captured free-style element on cancel is left to RotulaAlCancelarLibreMUC.
void frmAtrLibreMUC::RotulaAlCancelar(cldGElto& elto) { RotulaAlCancelarLibreMUC(elto); }

// When focus enters either half, the boxes are read first, then EntraMitadLibre prepares that half
// (true for the left). The event always goes on to DialogoMUC's filter, which handles the parcel
// box.
bool frmAtrLibreMUC::eventFilter(QObject* objeto, QEvent* evento) {
    if ((objeto == txtRefI || objeto == txtRefD) && evento->type() == QEvent::FocusIn) {
        LeeCajas();
        EntraMitadLibre(cajas_, objeto == txtRefI);
    }
    return DialogoMUC::eventFilter(objeto, evento);
}
