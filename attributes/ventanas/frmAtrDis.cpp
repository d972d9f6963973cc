/*
 * Attribute dialog for disseminated centroids, built on DialogoCentroide. It has grid, parcel,
 * label and street frames, and Distribuye lays the dialog's own frames out above the shared ones.
 * Its boxes are bound to CajasDis fields with Enlaza, so the base reads and shows them. Leave
 * checks run the engine's validations on the grid, parcel, initial characters and plan.
 */
#include "attributes/ventanas/frmAtrDis.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/documento/cldGElto.h"

frmAtrDis::frmAtrDis(QWidget* padre) : DialogoCentroide(padre) {
    setObjectName("frmAtrDis");
    FrameCuadricula = CreaMarco("FrameCuadricula", "Cuadrícula");
    txtCaractIni = CreaCaja("txtCaractIni", 2);
    txtPlano = CreaCaja("txtPlano", 7);
    txtCuadricula = CreaCaja("txtCuadricula", 2);
    auto* c = new QGridLayout(FrameCuadricula);
    c->addWidget(CreaEtiqueta("lblCaractIni", "Caracteres Iniciales (2):"), 0, 0);
    c->addWidget(txtCaractIni, 0, 1);
    c->addWidget(CreaEtiqueta("lblPlano", "Plano:"), 1, 0);
    c->addWidget(txtPlano, 1, 1);
    c->addWidget(CreaEtiqueta("lblCuadricula", "Cuadrícula:"), 2, 0);
    c->addWidget(txtCuadricula, 2, 1);

    FrameParcela = CreaMarco("FrameParcela", "Parcela");
    txtParcela = CreaCaja("txtParcela", 3);
    chkIncremento = CreaCasilla("chkIncremento", "Incremento Autom.");
    auto* p = new QGridLayout(FrameParcela);
    p->addWidget(CreaEtiqueta("lblParcela", "Parcela:"), 0, 0);
    p->addWidget(txtParcela, 0, 1);
    p->addWidget(chkIncremento, 1, 0, 1, 2);

    // No paraje pointer is passed, so this street frame has no place-code binding.
    CreaMarcoVia(cajas_);

    Distribuye({FrameCuadricula, FrameParcela, FrameRotulo, FrameVia});
    // The buttons come right after the label box, ahead of the increment check and the street
    // boxes.
    OrdenTab({txtCaractIni,  txtPlano,  txtCuadricula, txtParcela,   txtRotulo,    cmdAceptar, cmdCancelar,
              chkIncremento, txtVia,    txtPolicia,    txtDuplicado, optSituacion, optSituAng, optTamAng,
              txtAlto,       txtAngulo, txtCota,       cmdImagen,    txtTexto,     cmdElin});

    Enlaza(txtCaractIni, &cajas_.txtCaractIni);
    Enlaza(txtPlano, &cajas_.txtPlano);
    Enlaza(txtCuadricula, &cajas_.txtCuadricula);
    Enlaza(txtParcela, &cajas_.txtParcela);
    Enlaza(chkIncremento, &cajas_.chkIncremento);
    // The parcel and grid checks can keep focus in the box by returning false. The
    // initial-characters and plan checks always let the focus go, whatever they adjust.
    AlSalir(txtParcela, [this] { return ValidaParcelaDis(cajas_, *this); });
    AlSalir(txtCuadricula, [this] { return ValidaCuadriculaDis(cajas_, *this); });
    AlSalir(txtCaractIni, [this] {
        ValidaCaractIniDis(cajas_);
        return true;
    });
    AlSalir(txtPlano, [this] {
        ValidaPlanoDis(cajas_, *this);
        return true;
    });
    resize(620, 640);
}

bool frmAtrDis::CargaPropia() {
    if (!SirveDis(*Elto)) return false;
    // cajas_ is assigned in place, so the field pointers given to Enlaza still point into it.
    cajas_ = CargaDis(*Elto, Estado, Modificar);
    FrameRotulo->setTitle(QString::fromStdString(cajas_.TituloRotulo));
    chkIncremento->setEnabled(cajas_.IncrementoActivo);
    FrameVia->setEnabled(cajas_.ViaActiva);
    CargaComunes(cajas_);
    return true;
}

// Runs once loading is done; only a label the engine marks inactive is touched.
void frmAtrDis::FinCarga() {
    if (!cajas_.RotuloActivo) DeshabilitaLegible(txtRotulo);
}

bool frmAtrDis::CompruebaPropia() { return CompruebaDis(cajas_, Estado, Modificar, *this); }

bool frmAtrDis::EscribePropia() { return EscribeDis(cajas_, *Elto, Modificar); }

void frmAtrDis::Activacion() { PonFoco(cajas_.Foco); }
