/*
 * Builds and drives the attribute dialog of line elements: a linear entity number with its picker,
 * three code and element pairs for code coincidences each with their own picker, a point-to-point
 * or continuous capture mode, and the z, image, text and button groups that the base supplies. All
 * values pass through cajas_. CargaPropia fills it with CargaLin and copies it into the widgets,
 * LeeCajas copies the widgets back, and CompruebaPropia and EscribePropia hand it to CompruebaLin
 * and EscribeLin. A picker first rereads every box, so text typed before opening it survives, and
 * then writes the chosen number into the box that matches its button.
 */
#include "attributes/ventanas/frmAtrLin.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/ErrorInesperado.h"
#include "core/base/RegistroVentanas.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "raster/Selectores.h"

frmAtrLin::frmAtrLin(QWidget* padre) : DialogoAtributos(padre) {
    setObjectName("frmAtrLin");
    FrameElin = CreaMarco("FrameElin", "Entidad Lineal");
    txtElin = CreaCaja("txtElin", 9);
    // Index 0 is the entity's own picker. Indexes 1 to 3 serve the three coincidence rows, and
    // cmdElin_Click maps them to txtEln[index - 1].
    const char* nombresBoton[] = {"cmdElin0", "cmdElin1", "cmdElin2", "cmdElin3"};
    const char* textosBoton[] = {"Ent. &Lin.", "El.&1", "El.&2", "El.&3"};
    for (int i = 0; i < 4; ++i) {
        cmdElin[i] = new QPushButton(QString::fromUtf8(textosBoton[i]));
        cmdElin[i]->setObjectName(nombresBoton[i]);
        cmdElin[i]->setAutoDefault(false);
        // i is captured by value so that each button keeps its own index after the loop ends.
        connect(cmdElin[i], &QPushButton::clicked, this, [this, i] { cmdElin_Click(i); });
    }
    auto* capaElin = new QGridLayout(FrameElin);
    capaElin->addWidget(CreaEtiqueta("lblElin", "Nº. Ent. Lineal:"), 0, 0);
    capaElin->addWidget(txtElin, 0, 1);
    capaElin->addWidget(cmdElin[0], 0, 2);

    FrameCoinc = CreaMarco("FrameCoinc", "Coincidencias de Código");
    chkCoinc = new QCheckBox(QStringLiteral("Hay coincidencias de código."));
    chkCoinc->setObjectName("chkCoinc");
    auto* capaCoinc = new QGridLayout(FrameCoinc);
    capaCoinc->addWidget(chkCoinc, 0, 0, 1, 5);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        txtCd[i] = CreaCaja(("txtCd" + n).c_str(), 16);
        txtEln[i] = CreaCaja(("txtEln" + n).c_str(), 9);
        capaCoinc->addWidget(CreaEtiqueta(("lblCd" + n).c_str(), ("Cd." + n + ":").c_str()), i + 1, 0);
        capaCoinc->addWidget(txtCd[i], i + 1, 1);
        capaCoinc->addWidget(CreaEtiqueta(("lblEln" + n).c_str(), ("El." + n + ":").c_str()), i + 1, 2);
        capaCoinc->addWidget(txtEln[i], i + 1, 3);
        // Row i + 1 gets button i + 1; for example, the first coincidence row (i = 0) shows
        // cmdElin[1], whose click fills txtEln[0].
        capaCoinc->addWidget(cmdElin[i + 1], i + 1, 4);
    }

    FrameModoLin = CreaMarco("FrameModo", "Modo");
    optModoPt = new QRadioButton(QStringLiteral("Punto a punto."));
    optModoPt->setObjectName("optModoPt");
    optModoCont = new QRadioButton(QStringLiteral("Continuo."));
    optModoCont->setObjectName("optModoCont");
    lblVector = CreaEtiqueta("lblVector", "Vector mín.:");
    txtVector = CreaCaja("txtVector");
    lblAnguloMin = CreaEtiqueta("lblAngulo", "Angulo mín.:");
    txtAnguloMin = CreaCaja("txtAngulo");
    auto* capaModo = new QGridLayout(FrameModoLin);
    capaModo->addWidget(optModoPt, 0, 0, 1, 2);
    capaModo->addWidget(optModoCont, 1, 0, 1, 2);
    capaModo->addWidget(lblVector, 2, 0);
    capaModo->addWidget(txtVector, 2, 1);
    capaModo->addWidget(lblAnguloMin, 3, 0);
    capaModo->addWidget(txtAnguloMin, 3, 1);
    // Only user clicks emit clicked, so the enabled state follows the mode here. Loads set the
    // button directly and then call ActualizaModoLin themselves.
    for (QRadioButton* o : {optModoPt, optModoCont})
        connect(o, &QRadioButton::clicked, this, [this] { ActualizaModoLin(); });

    FrameCota = CreaMarcoCota();
    QGroupBox* imagen = CreaMarcoImagen();
    QGroupBox* texto = CreaMarcoTexto();
    QWidget* botones = CreaBotones();

    auto* capa = new QGridLayout(this);
    capa->addWidget(FrameElin, 0, 0);
    capa->addWidget(FrameModoLin, 0, 1);
    capa->addWidget(FrameCoinc, 1, 0, 2, 1);
    capa->addWidget(FrameCota, 1, 1);
    capa->addWidget(imagen, 2, 1);
    capa->addWidget(texto, 3, 0, 1, 2);
    capa->addWidget(botones, 4, 0, 1, 2);
    capa->setRowStretch(3, 1);
    // The tab order puts the entity and coincidence boxes first and the picker buttons last, so
    // tabbing through the boxes never stops on a button.
    OrdenTab({txtElin,   chkCoinc,   txtCd[0],    txtEln[0],  txtCd[1],    txtEln[1],  txtCd[2],
              txtEln[2], cmdAceptar, cmdCancelar, optModoPt,  optModoCont, txtVector,  txtAnguloMin,
              txtCota,   cmdImagen,  txtTexto,    cmdElin[0], cmdElin[1],  cmdElin[2], cmdElin[3]});
    resize(640, 460);
}

bool frmAtrLin::CargaPropia() {
    // Elements that SirveLin rejects make the load fail before cajas_ or any widget is touched.
    if (!SirveLin(*Elto)) return false;
    cajas_ = CargaLin(*Elto, Estado, Modificar);
    const std::int16_t tipo = Elto->Tipo();
    if (tipo == 202) {
        // A contour line: the mode and z groups and the buttons only.
        for (QWidget* w :
             {static_cast<QWidget*>(FrameElin), static_cast<QWidget*>(FrameCoinc),
              static_cast<QWidget*>(imgImagen->parentWidget()), static_cast<QWidget*>(txtTexto->parentWidget())})
            w->setEnabled(false);
    }
    // This applies to every type, not only to the contour-line case above.
    if (!cajas_.ElinActiva) FrameElin->setEnabled(false);
    PonTexto(txtElin, cajas_.txtElin);
    PonTexto(txtCota, cajas_.txtCota);
    (cajas_.Continuo ? optModoCont : optModoPt)->setChecked(true);
    PonTexto(txtVector, cajas_.txtVector);
    PonTexto(txtAnguloMin, cajas_.txtAngulo);
    // setChecked just above emits no clicked signal, so the vector and angle widgets are brought
    // into line with the mode by hand.
    ActualizaModoLin();
    // The frame is disabled after ActualizaModoLin, so a disabled frame overrides whatever the
    // mode turned on inside it.
    if (!cajas_.ModoActivo) FrameModoLin->setEnabled(false);
    if (!cajas_.CotaActiva) FrameCota->setEnabled(false);
    Rinde(2);
    chkCoinc->setChecked(cajas_.chkCoinc);
    for (std::size_t i = 0; i < 3; ++i) {
        PonTexto(txtCd[i], cajas_.txtCd[i]);
        PonTexto(txtEln[i], cajas_.txtEln[i]);
    }
    // Image and text are filled only when the element has attributes; otherwise the widgets keep
    // what they already hold.
    if (cajas_.Atributos) {
        etiquetaImagen = cajas_.Imagen;
        MuestraImagen(imgImagen, etiquetaImagen);
        txtTexto->setPlainText(QString::fromStdString(cajas_.TextoMostrado));
    }
    // The attributes are shown here but not changed.
    imgImagen->parentWidget()->setEnabled(false);
    txtTexto->parentWidget()->setEnabled(false);
    return true;
}

// The minimum vector and angle apply only to continuous mode, so their labels and boxes are
// enabled and coloured with the same flag.
void frmAtrLin::ActualizaModoLin() {
    const bool continuo = optModoCont->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(lblVector), static_cast<QWidget*>(txtVector),
                       static_cast<QWidget*>(lblAnguloMin), static_cast<QWidget*>(txtAnguloMin)})
        w->setEnabled(continuo);
    Colorea(txtVector, continuo);
    Colorea(txtAnguloMin, continuo);
}

// Copies every editable widget into cajas_. Fields that only CargaLin sets, such as the Activa
// flags and Foco, keep their loaded values. The image comes from etiquetaImagen, not from a
// widget.
void frmAtrLin::LeeCajas() {
    cajas_.txtElin = Texto(txtElin);
    cajas_.txtVector = Texto(txtVector);
    cajas_.txtAngulo = Texto(txtAnguloMin);
    cajas_.txtCota = Texto(txtCota);
    cajas_.txtTexto = txtTexto->toPlainText().toStdString();
    for (std::size_t i = 0; i < 3; ++i) {
        cajas_.txtCd[i] = Texto(txtCd[i]);
        cajas_.txtEln[i] = Texto(txtEln[i]);
    }
    cajas_.chkCoinc = chkCoinc->isChecked();
    cajas_.Continuo = optModoCont->isChecked();
    cajas_.Imagen = etiquetaImagen;
}

// Only the linear entity boxes are refreshed from cajas_; every other widget keeps what the user
// left in it.
void frmAtrLin::PonCajas() {
    PonTexto(txtElin, cajas_.txtElin);
    for (std::size_t i = 0; i < 3; ++i) PonTexto(txtEln[i], cajas_.txtEln[i]);
}

bool frmAtrLin::CompruebaPropia() { return CompruebaLin(cajas_, *Elto, Estado, Modificar, Dat, *this); }

bool frmAtrLin::EscribePropia() { return EscribeLin(cajas_, *Elto, Modificar); }

void frmAtrLin::Activacion() { PonFoco(cajas_.Foco); }

// caja is 0 for the entity's own number and 1 to 3 for the coincidence rows. The picked number
// goes through NumeroElegidoLin into cajas_ and is then shown in the matching box.
void frmAtrLin::cmdElin_Click(int caja) {
    // ErrorSistema is caught and nothing more is done; any other exception is reported under the
    // dialog's title.
    try {
        std::unique_ptr<SelectorElin> selector = Ventanas::Crea(Ventanas::frmElinAtr);
        // If no selector window can be made, the click does nothing.
        if (!selector) return;
        // The data object is passed to the picker only once it is initialised; otherwise the
        // picker gets null.
        clDat* dat = Dat && Dat->Inicializado() ? Dat : nullptr;
        const std::int32_t numero = selector->Elige(TextoFamilia, ArchivoELN, false, dat, this);
        Rinde(2);
        // The boxes are read first so that NumeroElegidoLin works on the current text and the
        // later PonTexto does not undo edits made before the picker opened.
        LeeCajas();
        defAtributos::Intenta([&] { NumeroElegidoLin(cajas_, caja, numero, *this); });
        // Caja 0 writes txtElin; for example, caja 2 writes txtEln[1] from cajas_.txtEln[1].
        PonTexto(caja == 0 ? txtElin : txtEln[static_cast<std::size_t>(caja - 1)],
                 caja == 0 ? cajas_.txtElin : cajas_.txtEln[static_cast<std::size_t>(caja - 1)]);
        // The selector is destroyed before focus is restored, so focus lands back in this dialog.
        selector.reset();
        Rinde(2);
        Activacion();
        // For a coincidence row, focus moves to that row's element box, replacing the focus that
        // Activacion just set from cajas_.Foco.
        if (caja > 0) txtEln[static_cast<std::size_t>(caja - 1)]->setFocus(Qt::OtherFocusReason);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString());
    }
}
