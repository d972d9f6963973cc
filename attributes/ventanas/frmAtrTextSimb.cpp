/*
 * Builds the attribute dialog of symbols, labels, spot heights and labelling centroids: a label
 * box plus the base's mode, z, image, text and button groups. CargaPropia fills cajas_ through
 * CargaTextSimb and sets widget states. For a spot height it disables every child and then
 * re-enables a fixed list of object names. LeeCajas gathers the boxes, the chosen option and the
 * image for CompruebaTextSimb and EscribeTextSimb.
 */
#include "attributes/ventanas/frmAtrTextSimb.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/documento/cldGElto.h"

frmAtrTextSimb::frmAtrTextSimb(QWidget* padre) : DialogoAtributos(padre) {
    setObjectName("frmAtrTextSimb");
    FrameRotulo = CreaMarco("FrameRotulo", "Rótulo");
    txtRotulo = CreaCaja("txtRotulo");
    (new QVBoxLayout(FrameRotulo))->addWidget(txtRotulo);
    QGroupBox* modo = CreaMarcoModo();
    QGroupBox* cota = CreaMarcoCota();
    QGroupBox* imagen = CreaMarcoImagen();
    QGroupBox* texto = CreaMarcoTexto();
    QWidget* botones = CreaBotones();

    auto* capa = new QGridLayout(this);
    capa->addWidget(FrameRotulo, 0, 0, 1, 2);
    capa->addWidget(modo, 1, 0);
    capa->addWidget(imagen, 1, 1);
    capa->addWidget(cota, 2, 0);
    capa->addWidget(texto, 2, 1);
    capa->addWidget(botones, 3, 0, 1, 2);
    // The image and text column and the z and text row take the spare space when the dialog grows.
    capa->setColumnStretch(1, 1);
    capa->setRowStretch(2, 1);
    OrdenTab({txtCota, txtRotulo, cmdAceptar, cmdCancelar, optSituacion, optSituAng, optTamAng, txtAlto, txtAngulo,
              cmdImagen, txtTexto});
    resize(560, 360);
}

bool frmAtrTextSimb::CargaPropia() {
    if (!SirveTextSimb(*Elto)) return false;
    cajas_ = CargaTextSimb(*Elto, Estado, Modificar);
    // The height label's text comes from cajas_ because it depends on the element.
    lblAlto->setText(QString::fromStdString(cajas_.EtiquetaAlto));
    PonTexto(txtRotulo, cajas_.txtRotulo);
    PonTexto(txtAlto, cajas_.txtAlto);
    PonTexto(txtCota, cajas_.txtCota);
    PonTexto(txtAngulo, cajas_.txtAngulo);
    if (cajas_.SoloCotaYTamaño) {
        // Spot height: only the mode, size and z groups and the buttons.
        for (QWidget* w : findChildren<QWidget*>()) w->setEnabled(false);
        // Widgets are re-enabled by object name, so renaming any widget in this list silently
        // leaves it disabled. Every widget whose name starts with "opt" counts, so all mode
        // options come back.
        for (QWidget* w : findChildren<QWidget*>()) {
            const QString n = w->objectName();
            const bool deja = n == "lblCopyRight" || n == "FrameModo" || n.startsWith("opt") || n == "lblAlto" ||
                              n == "lblAngulo" || n == "txtAlto" || n == "txtAngulo" || n == "FrameCota" ||
                              n == "lblCota" || n == "txtCota" || n == "cmdAceptar" || n == "cmdCancelar";
            if (deja) w->setEnabled(true);
        }
        // The containers of the enabled controls stay enabled.
        for (QWidget* w : {static_cast<QWidget*>(cmdAceptar), static_cast<QWidget*>(lblCopyRight)})
            w->parentWidget()->setEnabled(true);
    } else if (!cajas_.RotuloActivo) {
        // The label box and its group are disabled only when the element is not a spot height and
        // the label cannot be edited.
        txtRotulo->setEnabled(false);
        FrameRotulo->setEnabled(false);
    }
    PonOpcion(cajas_.Opcion);
    ActualizaModo();
    // When modifying, the mode is locked; when adding, the group's title is set back to "Modo".
    if (Modificar) {
        BloqueaModo();
    } else {
        FrameModo->setTitle(QStringLiteral("Modo"));
    }
    Rinde(2);
    // Image and text are shown only when the element has attributes.
    if (cajas_.Atributos) {
        etiquetaImagen = cajas_.Imagen;
        MuestraImagen(imgImagen, etiquetaImagen);
        txtTexto->setPlainText(QString::fromStdString(cajas_.TextoMostrado));
    }
    return true;
}

void frmAtrTextSimb::LeeCajas() {
    cajas_.txtRotulo = Texto(txtRotulo);
    cajas_.txtAlto = Texto(txtAlto);
    cajas_.txtAngulo = Texto(txtAngulo);
    cajas_.txtCota = Texto(txtCota);
    cajas_.txtTexto = txtTexto->toPlainText().toStdString();
    cajas_.Opcion = OpcionElegida();
    cajas_.Imagen = etiquetaImagen;
}

// No action in this dialog writes values back into the boxes, so this is left empty.
void frmAtrTextSimb::PonCajas() {}

bool frmAtrTextSimb::CompruebaPropia() {
    // The check also receives the element's type from Elto.
    const bool bien = CompruebaTextSimb(cajas_, Elto->Tipo(), Estado, Modificar, *this);
    // The mode widgets are refreshed whether the check passes or fails.
    ActualizaModo();
    return bien;
}

bool frmAtrTextSimb::EscribePropia() { return EscribeTextSimb(cajas_, *Elto, Modificar); }

void frmAtrTextSimb::Activacion() { PonFoco(cajas_.Foco); }
