/*
 * Builds the attribute dialog of urban-style MUC centroids on DialogoMUC. It reuses the base's
 * parcel box and increment check box and adds a block group and a read-only alphanumeric parcel
 * box. Exit handlers return their Sale*UrbMUC result to AlSalir. Ticking the numeric label check
 * box reapplies the label rule and rebuilds the cadastral reference before showing cajas_. Saving
 * passes the result of RefCatCambiadaUrb to EscribeConReferencia.
 */
#include "attributes/ventanas/frmAtrUrbMUC.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/documento/cldGElto.h"

frmAtrUrbMUC::frmAtrUrbMUC(QWidget* padre) : DialogoMUC(padre) {
    setObjectName("frmAtrUrbMUC");
    FrameManzana = CreaMarcoManzana(txtManzana, txtPlano);

    FrameParcela = CreaMarco("FrameParcela", "Parcela");
    // The base's parcel box is limited to three characters in this style.
    txtParcela->setMaxLength(3);
    txtParAlfa = CreaVisor("txtParAlfa");
    chkRotNum = CreaCasilla("chkRotNum", "Rotular Numérico");
    auto* p = new QGridLayout(FrameParcela);
    p->addWidget(CreaEtiqueta("lblParcela", "Parcela:"), 0, 0);
    p->addWidget(txtParcela, 0, 1);
    p->addWidget(txtParAlfa, 0, 2);
    p->addWidget(chkRotNum, 1, 0, 1, 3);
    // The increment check box comes from the base and is placed in the parcel group.
    p->addWidget(chkIncremento, 2, 0, 1, 3);

    PreparaMUC(cajas_, "Ref. Catastral (Estilo Urbana)");
    Distribuye({FrameManzana, FrameRotulo, FrameParcela, FrameRefCat, FrameVia});
    VigilaModoYCota();
    OrdenTab({txtManzana, txtPlano,   txtRotulo,   txtParcela, txtVia,        txtPolicia,   txtDuplicado,
              txtParaje,  cmdAceptar, cmdCancelar, chkRotNum,  chkIncremento, optSituacion, optSituAng,
              optTamAng,  txtAlto,    txtAngulo,   txtCota,    cmdImagen,     txtTexto,     cmdElin});

    Enlaza(txtManzana, &cajas_.txtManzana);
    Enlaza(txtPlano, &cajas_.txtPlano);
    Enlaza(txtParAlfa, &cajas_.txtParAlfa);
    Enlaza(chkRotNum, &cajas_.chkRotNum);
    // Each handler's result is handed to AlSalir, so a handler can decide whether leaving the box
    // is accepted.
    AlSalir(txtManzana, [this] { return SaleManzanaUrbMUC(cajas_, *this); });
    AlSalir(txtParcela, [this] { return SaleParcelaUrbMUC(cajas_, Modificar, *this); });
    AlSalir(txtPlano, [this] { return SalePlanoUrbMUC(cajas_, *this); });
    connect(chkRotNum, &QCheckBox::clicked, this, [this] {
        LeeCajas();
        ReglaRotuloParcelaMUC(cajas_);
        // The reference is rebuilt after the label rule so that it reflects the rule's output;
        // PonCajas then shows both.
        ComponerRefCatUrb(cajas_);
        PonCajas();
    });
    resize(640, 720);
}

bool frmAtrUrbMUC::CargaPropia() {
    if (!SirveMUC(*Elto)) return false;
    cajas_ = CargaUrbMUC(*Elto, Estado, Modificar);
    chkRotNum->setEnabled(cajas_.RotNumActivo);
    // The parcel group stays enabled if any of its three parts applies.
    FrameParcela->setEnabled(cajas_.ParcelaActiva || cajas_.RotNumActivo || cajas_.IncrementoActivo);
    CargaMUC();
    return true;
}

bool frmAtrUrbMUC::CompruebaPropia() { return CompruebaUrbMUC(cajas_, Estado, Modificar, *this); }

bool frmAtrUrbMUC::EscribePropia() { return EscribeConReferencia(RefCatCambiadaUrb(cajas_, *Elto, Modificar)); }

void frmAtrUrbMUC::Activacion() { PonFoco(cajas_.Foco); }

// Unlike the rural dialog, the urban cancel label also receives Estado.
void frmAtrUrbMUC::RotulaAlCancelar(cldGElto& elto) { RotulaAlCancelarUrbMUC(elto, Estado); }
