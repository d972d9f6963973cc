/*
 * Builds the attribute dialog of rural-style MUC centroids on DialogoMUC. It reuses the base's
 * increment check box and parcel box and adds a polygon group with sector, municipality and
 * delegation. Exit handlers hand their Sale*RusMUC result back to AlSalir, and the automatic
 * subparcel check box rereads the boxes before applying SprAutoRusMUC. Saving passes the result of
 * RefCatCambiadaRus to EscribeConReferencia.
 */
#include "attributes/ventanas/frmAtrRusMUC.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/documento/cldGElto.h"

frmAtrRusMUC::frmAtrRusMUC(QWidget* padre) : DialogoMUC(padre) {
    setObjectName("frmAtrRusMUC");
    // The base's check box gets its text here and moves into the label group.
    chkIncremento->setText(QStringLiteral("Incremento Automático"));
    static_cast<QVBoxLayout*>(FrameRotulo->layout())->addWidget(chkIncremento);

    // The base's parcel box is placed inside the unique subparcel group, with the MUC label for
    // the subparcel code.
    spr_ = CreaMarcoSprUnica(txtParcela, EtiquetaCodSprUnicaMUC);

    FramePoligono = CreaMarco("FramePoligono", "Polígono");
    txtPoligono = CreaCaja("txtPoligono", 3);
    txtSector = CreaCaja("txtSector", 1);
    txtMunicipio = CreaCaja("txtMunicipio", 3);
    txtDelegacion = CreaCaja("txtDelegacion", 2);
    auto* g = new QGridLayout(FramePoligono);
    g->addWidget(CreaEtiqueta("lblPoligono", "Polígono:"), 0, 0);
    g->addWidget(txtPoligono, 0, 1);
    g->addWidget(CreaEtiqueta("lblSector", "Sector:"), 0, 2);
    g->addWidget(txtSector, 0, 3);
    g->addWidget(CreaEtiqueta("lblMunicipio", "Municipio:"), 1, 0);
    g->addWidget(txtMunicipio, 1, 1);
    g->addWidget(CreaEtiqueta("lblDelegacion", "Delegación:"), 1, 2);
    g->addWidget(txtDelegacion, 1, 3);

    PreparaMUC(cajas_, "Ref. Catastral (Estilo Rústica)");
    Distribuye({FrameRotulo, FrameRefCat, spr_.marco, FramePoligono, FrameVia});
    VigilaModoYCota();
    OrdenTab({txtPoligono,         txtSector,    txtMunicipio,  txtDelegacion,   txtRotulo,
              txtParcela,          cmdAceptar,   cmdCancelar,   txtVia,          txtPolicia,
              txtDuplicado,        txtParaje,    chkIncremento, spr_.chkSprAuto, spr_.chkSepSprUnica,
              spr_.txtCodSprUnica, optSituacion, optSituAng,    optTamAng,       txtAlto,
              txtAngulo,           txtCota,      cmdImagen,     txtTexto,        cmdElin});

    Enlaza(txtPoligono, &cajas_.txtPoligono);
    Enlaza(txtSector, &cajas_.txtSector);
    Enlaza(txtMunicipio, &cajas_.txtMunicipio);
    Enlaza(txtDelegacion, &cajas_.txtDelegacion);
    Enlaza(spr_.txtCodSprUnica, &cajas_.txtCodSprUnica);
    Enlaza(spr_.chkSprAuto, &cajas_.chkSprAuto);
    Enlaza(spr_.chkSepSprUnica, &cajas_.chkSepSprUnica);
    // Unlike frmAtrRus, each handler's own result is returned to AlSalir rather than a fixed true.
    AlSalir(txtParcela, [this] { return SaleParcelaRusMUC(cajas_, Modificar, *this); });
    AlSalir(txtPoligono, [this] { return SalePoligonoRusMUC(cajas_, *this); });
    AlSalir(txtMunicipio, [this] { return SaleMunicipioRusMUC(cajas_, *this); });
    AlSalir(txtDelegacion, [this] { return SaleDelegacionRusMUC(cajas_, *this); });
    AlSalir(txtSector, [this] { return SaleSectorRusMUC(cajas_, *this); });
    // The boxes are read before SprAutoRusMUC so the rule sees the current values; the group is
    // then redrawn from the updated CodSprActivo.
    connect(spr_.chkSprAuto, &QCheckBox::clicked, this, [this] {
        LeeCajas();
        SprAutoRusMUC(cajas_, Estado, Modificar);
        MuestraSprAuto();
    });
    resize(640, 760);
}

// Unlike frmAtrRus, the group is redrawn when modifying too.
void frmAtrRusMUC::MuestraSprAuto() { MuestraSprUnica(spr_, cajas_.CodSprActivo); }

bool frmAtrRusMUC::CargaPropia() {
    if (!SirveMUC(*Elto)) return false;
    cajas_ = CargaRusMUC(*Elto, Estado, Modificar);
    spr_.chkSprAuto->setEnabled(cajas_.SprActiva);
    // The subparcel group is drawn right after loading so that it matches CodSprActivo before the
    // user acts.
    MuestraSprAuto();
    spr_.lblParcela->setEnabled(cajas_.ParcelaActiva);
    // The group is disabled only when both parts are off. For example, with ParcelaActiva false
    // and SprActiva true, the label is disabled but the check box stays usable.
    if (!cajas_.ParcelaActiva && !cajas_.SprActiva) spr_.marco->setEnabled(false);
    // The shared MUC widgets are loaded after the rural fields.
    CargaMUC();
    return true;
}

bool frmAtrRusMUC::CompruebaPropia() { return CompruebaRusMUC(cajas_, Estado, Modificar, Dat, *this); }

bool frmAtrRusMUC::EscribePropia() { return EscribeConReferencia(RefCatCambiadaRus(cajas_, *Elto, Modificar)); }

void frmAtrRusMUC::Activacion() { PonFoco(cajas_.Foco); }

void frmAtrRusMUC::RotulaAlCancelar(cldGElto& elto) { RotulaAlCancelarRusMUC(elto); }
