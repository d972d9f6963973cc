/*
 * Builds the attribute dialog of classic urban centroids on DialogoCentroide. It adds a block
 * group, a parcel group with two check boxes, and the street group made from cajas_. Fields are
 * tied with Enlaza, and the Urb validators run on leaving the block, parcel and sheet boxes.
 * Ticking the numeric label check box rereads the boxes, applies ReglaRotuloParcela and writes
 * cajas_ back. CargaPropia enables groups from CargaUrb's flags before the shared load.
 */
#include "attributes/ventanas/frmAtrUrb.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/documento/cldGElto.h"

frmAtrUrb::frmAtrUrb(QWidget* padre) : DialogoCentroide(padre) {
    setObjectName("frmAtrUrb");
    // The block group also creates the block and sheet boxes that later Enlaza and AlSalir calls
    // use.
    FrameManzana = CreaMarcoManzana(txtManzana, txtPlano);

    FrameParcela = CreaMarco("FrameParcela", "Parcela");
    txtParcela = CreaCaja("txtParcela", 3);
    chkRotNum = CreaCasilla("chkRotNum", "Rotular Numérico");
    chkIncremento = CreaCasilla("chkIncremento", "Incremento Autom.");
    auto* p = new QGridLayout(FrameParcela);
    p->addWidget(CreaEtiqueta("lblParcela", "Parcela:"), 0, 0);
    p->addWidget(txtParcela, 0, 1);
    p->addWidget(chkRotNum, 1, 0, 1, 2);
    p->addWidget(chkIncremento, 2, 0, 1, 2);

    CreaMarcoVia(cajas_);

    Distribuye({FrameManzana, FrameRotulo, FrameParcela, FrameVia});
    OrdenTab({txtManzana, txtPlano,    txtRotulo, txtParcela,    txtVia,       txtPolicia, txtDuplicado,
              cmdAceptar, cmdCancelar, chkRotNum, chkIncremento, optSituacion, optSituAng, optTamAng,
              txtAlto,    txtAngulo,   txtCota,   cmdImagen,     txtTexto,     cmdElin});

    Enlaza(txtManzana, &cajas_.txtManzana);
    Enlaza(txtPlano, &cajas_.txtPlano);
    Enlaza(txtParcela, &cajas_.txtParcela);
    Enlaza(chkRotNum, &cajas_.chkRotNum);
    Enlaza(chkIncremento, &cajas_.chkIncremento);
    // Each handler returns true, so leaving the box is never refused.
    AlSalir(txtManzana, [this] {
        ValidaManzanaUrb(cajas_);
        return true;
    });
    AlSalir(txtParcela, [this] {
        ValidaParcelaUrb(cajas_);
        return true;
    });
    AlSalir(txtPlano, [this] {
        ValidaPlanoUrb(cajas_);
        return true;
    });
    // The boxes are read first so that the label rule works on the current values. PonCajas then
    // shows its result.
    connect(chkRotNum, &QCheckBox::clicked, this, [this] {
        LeeCajas();
        ReglaRotuloParcela(cajas_);
        PonCajas();
    });
    resize(620, 600);
}

bool frmAtrUrb::CargaPropia() {
    if (!SirveUrb(*Elto)) return false;
    cajas_ = CargaUrb(*Elto, Estado, Modificar);
    FrameRotulo->setTitle(QString::fromStdString(cajas_.TituloRotulo));
    chkRotNum->setEnabled(cajas_.ChecksActivos);
    chkIncremento->setEnabled(cajas_.IncrementoActivo);
    // The group stays enabled when only the check boxes apply, while the parcel box inside it is
    // enabled only from ParcelaActiva.
    FrameParcela->setEnabled(cajas_.ParcelaActiva || cajas_.ChecksActivos);
    txtParcela->setEnabled(cajas_.ParcelaActiva);
    FrameVia->setEnabled(cajas_.ViaActiva);
    // The shared centroid widgets are loaded after the specific ones.
    CargaComunes(cajas_);
    return true;
}

void frmAtrUrb::FinCarga() {
    // The computed label stays readable in its window colour.
    if (!cajas_.RotuloActivo) DeshabilitaLegible(txtRotulo);
}

bool frmAtrUrb::CompruebaPropia() { return CompruebaUrb(cajas_, Estado, Modificar, *this); }

bool frmAtrUrb::EscribePropia() { return EscribeUrb(cajas_, *Elto, Modificar); }

void frmAtrUrb::Activacion() { PonFoco(cajas_.Foco); }
