/*
 * Builds the attribute dialog of classic rural centroids on top of DialogoCentroide. It adds a
 * polygon group, two check boxes in the base's label group, and the parcel box placed inside the
 * unique subparcel group. Enlaza ties each widget to its field in cajas_, AlSalir runs a Rus
 * validator when a box is left, and the automatic subparcel check box and entering the parcel box
 * also work on cajas_. CargaPropia enables widgets from the flags CargaRus returns, and FinCarga
 * then locks the label when it is computed.
 */
#include "attributes/ventanas/frmAtrRus.h"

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

frmAtrRus::frmAtrRus(QWidget* padre) : DialogoCentroide(padre) {
    setObjectName("frmAtrRus");
    FramePoligono = CreaMarco("FramePoligono", "Polígono");
    txtPoligono = CreaCaja("txtPoligono", 3);
    txtZonaCon = CreaCaja("txtZonaCon", 2);
    txtEntMenor = CreaCaja("txtEntMenor", 3);
    auto* g = new QGridLayout(FramePoligono);
    g->addWidget(CreaEtiqueta("lblPoligono", "Polígono:"), 0, 0);
    g->addWidget(txtPoligono, 0, 1);
    g->addWidget(CreaEtiqueta("lblZonaCon", "Zona Concentración:"), 1, 0);
    g->addWidget(txtZonaCon, 1, 1);
    g->addWidget(CreaEtiqueta("lblEntMenor", "Ent.Menor (Mun.Ag.):"), 2, 0);
    g->addWidget(txtEntMenor, 2, 1);

    chkAbstracta = CreaCasilla("chkAbstracta", "Abstracta (#)");
    chkIncremento = CreaCasilla("chkIncremento", "Incremento Automático");
    // The cast relies on the base having given FrameRotulo a vertical layout.
    auto* r = static_cast<QVBoxLayout*>(FrameRotulo->layout());
    r->addWidget(chkAbstracta);
    r->addWidget(chkIncremento);

    txtParcela = CreaCaja("txtParcela", 5);
    // The parcel box lives inside the unique subparcel group; spr_ keeps that group's widgets for
    // the later enable and show calls.
    spr_ = CreaMarcoSprUnica(txtParcela, EtiquetaCodSprUnica);

    Distribuye({FramePoligono, FrameRotulo, spr_.marco});
    OrdenTab({txtPoligono,  txtZonaCon,   txtEntMenor,   txtRotulo,       txtParcela,          cmdAceptar,
              cmdCancelar,  chkAbstracta, chkIncremento, spr_.chkSprAuto, spr_.chkSepSprUnica, spr_.txtCodSprUnica,
              optSituacion, optSituAng,   optTamAng,     txtAlto,         txtAngulo,           txtCota,
              cmdImagen,    txtTexto});

    Enlaza(txtPoligono, &cajas_.txtPoligono);
    Enlaza(txtZonaCon, &cajas_.txtZonaCon);
    Enlaza(txtEntMenor, &cajas_.txtEntMenor);
    Enlaza(txtParcela, &cajas_.txtParcela);
    Enlaza(spr_.txtCodSprUnica, &cajas_.txtCodSprUnica);
    Enlaza(chkAbstracta, &cajas_.chkAbstracta);
    Enlaza(chkIncremento, &cajas_.chkIncremento);
    Enlaza(spr_.chkSprAuto, &cajas_.chkSprAuto);
    Enlaza(spr_.chkSepSprUnica, &cajas_.chkSepSprUnica);
    // These handlers always return true, so leaving a box is never refused here. The MUC dialogs
    // instead pass on their validator's result.
    AlSalir(txtRotulo, [this] {
        ValidaRotuloRus(cajas_);
        return true;
    });
    AlSalir(txtParcela, [this] {
        ValidaParcelaRus(cajas_, Modificar);
        return true;
    });
    AlSalir(txtPoligono, [this] {
        ValidaPoligonoRus(cajas_);
        return true;
    });
    // The boxes are read first so that SprAutoRus decides on the current values before the group
    // is redrawn.
    connect(spr_.chkSprAuto, &QCheckBox::clicked, this, [this] {
        LeeCajas();
        SprAutoRus(cajas_, Estado, Modificar);
        MuestraSprAuto();
    });
    resize(620, 620);
}

bool frmAtrRus::eventFilter(QObject* objeto, QEvent* evento) {
    // When focus enters the parcel box, cajas_ is refreshed and EntraParcelaRus runs. Every event
    // is still passed on to the base filter.
    if (objeto == txtParcela && evento->type() == QEvent::FocusIn) {
        LeeCajas();
        EntraParcelaRus(cajas_);
    }
    return DialogoCentroide::eventFilter(objeto, evento);
}

void frmAtrRus::MuestraSprAuto() {
    // When modifying, the unique subparcel group is not redrawn after the check box changes.
    if (Modificar) return;
    MuestraSprUnica(spr_, cajas_.CodSprActivo);
}

bool frmAtrRus::CargaPropia() {
    if (!SirveRus(*Elto)) return false;
    cajas_ = CargaRus(*Elto, Estado, Modificar);
    FrameRotulo->setTitle(QString::fromStdString(cajas_.TituloRotulo));
    chkAbstracta->setEnabled(cajas_.AbstractaActiva);
    chkIncremento->setEnabled(cajas_.IncrementoActivo);
    spr_.chkSprAuto->setEnabled(cajas_.SprActiva);
    for (QWidget* w : {static_cast<QWidget*>(spr_.lblCodSprUnica), static_cast<QWidget*>(spr_.txtCodSprUnica),
                       static_cast<QWidget*>(spr_.chkSepSprUnica)})
        w->setEnabled(cajas_.CodSprActivo);
    // For class 1350, disabling the whole group also disables the check boxes and code box inside
    // it, overriding the enables set just above.
    if (cajas_.Clase == 1350) {
        spr_.lblParcela->setEnabled(false);
        txtParcela->setEnabled(false);
        spr_.marco->setEnabled(false);
    }
    // The shared centroid widgets are loaded after the parts specific to this dialog.
    CargaComunes(cajas_);
    return true;
}

void frmAtrRus::FinCarga() {
    // A computed label stays readable in its window colour, but the user cannot edit it.
    if (!cajas_.RotuloActivo) DeshabilitaLegible(txtRotulo);
}

bool frmAtrRus::CompruebaPropia() { return CompruebaRus(cajas_, Estado, Modificar, Dat, *this); }

bool frmAtrRus::EscribePropia() { return EscribeRus(cajas_, *Elto, Modificar); }

void frmAtrRus::Activacion() { PonFoco(cajas_.Foco); }
