/*
 * Image attribute dialog built on DialogoAtributos. It has a mode frame and a drawing frame with
 * its picture, plus the base's image and text frames. CargaPropia fills cajas_ through CargaImag
 * and shows both pictures from their tags. LeeCajas gathers the width, text, mode and both tags;
 * CompruebaImag validates and EscribeImag writes. The drawing's tag lives in etiquetaDibujo_ and
 * the image's in etiquetaImagen, and both reach cajas_ only in LeeCajas.
 */
#include "attributes/ventanas/frmAtrImag.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/documento/cldGElto.h"

frmAtrImag::frmAtrImag(QWidget* padre) : DialogoAtributos(padre) {
    setObjectName("frmAtrImag");
    FrameModoImag = CreaMarco("FrameModo", "Modo");
    optSituacionImag = new QRadioButton(QStringLiteral("Situación."));
    optSituacionImag->setObjectName("optSituacion");
    optSituTam = new QRadioButton(QStringLiteral("Situación + Tamaño."));
    optSituTam->setObjectName("optSituTam");
    lblAncho = CreaEtiqueta("lblAncho", "Ancho Imagen:");
    txtAncho = CreaCaja("txtAncho", 4);
    auto* capaModo = new QGridLayout(FrameModoImag);
    capaModo->addWidget(optSituacionImag, 0, 0, 1, 2);
    capaModo->addWidget(optSituTam, 1, 0, 1, 2);
    capaModo->addWidget(lblAncho, 2, 0);
    capaModo->addWidget(txtAncho, 2, 1);
    for (QRadioButton* o : {optSituacionImag, optSituTam})
        connect(o, &QRadioButton::clicked, this, [this] { CambiaModo(); });

    QGroupBox* dibujo =
        CreaMarcoConImagen({"FrameDibujo", "Imagen a Dibujar", "imgDibujo", "cmdDibujo", "Cam&biar Imagen"}, imgDibujo,
                           cmdDibujo, etiquetaDibujo_);

    QGroupBox* imagen = CreaMarcoImagen();
    QGroupBox* texto = CreaMarcoTexto();
    QWidget* botones = CreaBotones();
    auto* capa = new QGridLayout(this);
    capa->addWidget(FrameModoImag, 0, 0);
    capa->addWidget(imagen, 0, 1);
    capa->addWidget(dibujo, 1, 0);
    capa->addWidget(texto, 1, 1);
    capa->addWidget(botones, 2, 0, 1, 2);
    // Row 1 takes any extra height, so the drawing and text frames grow with the dialog.
    capa->setRowStretch(1, 1);
    // Tab order starts on the drawing button, which is also where Activacion puts the focus.
    OrdenTab({cmdDibujo, cmdAceptar, cmdCancelar, optSituacionImag, optSituTam, txtAncho, cmdImagen, txtTexto});
    resize(520, 380);
}

bool frmAtrImag::CargaPropia() {
    if (!SirveImag(*Elto)) return false;
    cajas_ = CargaImag(*Elto, Estado, Modificar);
    PonTexto(txtAncho, cajas_.txtAncho);
    (cajas_.SituTam ? optSituTam : optSituacionImag)->setChecked(true);
    CambiaModo();
    // When editing, CambiaModo returned without doing anything. The mode is then locked by
    // disabling both buttons, and the frame is retitled to size only.
    if (Modificar) {
        optSituacionImag->setEnabled(false);
        optSituTam->setEnabled(false);
        FrameModoImag->setTitle(QStringLiteral("Tamaño"));
    }
    Rinde(2);
    etiquetaDibujo_ = cajas_.Dibujo;
    MuestraImagen(imgDibujo, etiquetaDibujo_);
    etiquetaImagen = cajas_.Imagen;
    MuestraImagen(imgImagen, etiquetaImagen);
    txtTexto->setPlainText(QString::fromStdString(cajas_.TextoMostrado));
    return true;
}

// The width applies only to plain placement. With placement plus size checked, the width label and
// box are disabled and coloured as inactive.
void frmAtrImag::CambiaModo() {
    if (Modificar) return;
    cajas_.SituTam = optSituTam->isChecked();
    ActualizaModoImag(cajas_, Estado, Modificar);
    lblAncho->setEnabled(!cajas_.SituTam);
    txtAncho->setEnabled(!cajas_.SituTam);
    Colorea(txtAncho, !cajas_.SituTam);
}

// The tags are the ones last shown, kept in members, not read back from the picture labels.
void frmAtrImag::LeeCajas() {
    cajas_.txtAncho = Texto(txtAncho);
    cajas_.txtTexto = txtTexto->toPlainText().toStdString();
    cajas_.SituTam = optSituTam->isChecked();
    cajas_.Dibujo = etiquetaDibujo_;
    cajas_.Imagen = etiquetaImagen;
}

// As in the dimension dialog, the mode-dependent width state is reapplied after validation,
// whatever its result.
bool frmAtrImag::CompruebaPropia() {
    const bool bien = CompruebaImag(cajas_, Estado, Modificar, *this);
    CambiaModo();
    return bien;
}

bool frmAtrImag::EscribePropia() { return EscribeImag(cajas_, *Elto, Modificar); }

void frmAtrImag::Activacion() { cmdDibujo->setFocus(Qt::OtherFocusReason); }
