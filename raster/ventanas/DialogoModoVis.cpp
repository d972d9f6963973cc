/*
 * Builds the display options shared by the image dialogs: a visibility check box and three
 * mutually exclusive radio buttons for the raster mode. A click on a radio button records its mode
 * in modoElegido_, and modo_ and visible_ only take it from the controls when a closing button
 * calls Cierra. Cancela leaves both as they were loaded. CargaOpciones resets the dialog for each
 * showing.
 */
#include "raster/ventanas/DialogoModoVis.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Avisos.h"
#include "raster/OpcionesImagenRef.h"

namespace M = OpcionesImagenRef;

DialogoModoVis::DialogoModoVis(QWidget* padre, const char* titulo, const char* textoVisible)
    : DialogoGrafico(padre) {
    setWindowTitle(QString::fromUtf8((std::string(TituloAplicacion) + titulo).c_str()));
    Frame2 = new QGroupBox(QStringLiteral("Opciones"), this);
    chkVis = new QCheckBox(QString::fromUtf8(textoVisible), Frame2);
    chkVis->setObjectName("chkVis");
    optNormal = new QRadioButton(QString::fromUtf8("Modo &normal de visualización."), Frame2);
    optAnd = new QRadioButton(QString::fromUtf8("Blanco tran&sparente. Negro normal."), Frame2);
    optInvert = new QRadioButton(QString::fromUtf8("&Blanco transparente. Negro cambiado a blanco."), Frame2);
    auto* l = new QVBoxLayout(Frame2);
    for (QWidget* w : std::initializer_list<QWidget*>{chkVis, optNormal, optAnd, optInvert}) l->addWidget(w);
    // The click has already ticked the button, so the mode is only recorded.
    connect(optNormal, &QRadioButton::clicked, this, [this] { PonerModoVis(M::ModoNormal, false); });
    connect(optAnd, &QRadioButton::clicked, this, [this] { PonerModoVis(M::ModoAnd, false); });
    connect(optInvert, &QRadioButton::clicked, this, [this] { PonerModoVis(M::ModoInvertir, false); });
}

std::string DialogoModoVis::Titulo() const { return windowTitle().toStdString(); }

void DialogoModoVis::PonerModoVis(std::int32_t modo, bool marcar) {
    modoElegido_ = M::ModoVis(modo);
    if (!marcar) return;
    // ModoAnd ticks optAnd and ModoInvertir ticks optInvert; every other value ticks optNormal.
    QRadioButton* b = modoElegido_ == M::ModoAnd ? optAnd : modoElegido_ == M::ModoInvertir ? optInvert : optNormal;
    b->setChecked(true);
}

void DialogoModoVis::CargaOpciones(bool visible, std::int32_t modo) {
    // The dialog starts out cancelled, so closing it any other way than through Cierra counts as a
    // cancel.
    cancelado_ = true;
    accion_ = 0;
    chkVis->setChecked(visible);
    for (QRadioButton* b : {optNormal, optAnd, optInvert}) {
        // An auto-exclusive button cannot be unticked while it is the checked one in its group, so
        // exclusivity is switched off while every option is cleared.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    PonerModoVis(modo, true);
    // The label shows at most the first eight characters.
    if (lblCopyRight) lblCopyRight->setText(QString::fromUtf8(textoFamilia_.substr(0, 8).c_str()));
}

void DialogoModoVis::RecogerOpciones() {
    visible_ = chkVis->isChecked();
    modo_ = modoElegido_;
}

void DialogoModoVis::Cierra(std::int16_t codigo) {
    // The options are collected before done, so they are ready when the modal run returns.
    RecogerOpciones();
    cancelado_ = false;
    accion_ = codigo;
    done(Accepted);
}

void DialogoModoVis::Cancela() {
    cancelado_ = true;
    accion_ = 0;
    done(Rejected);
}

bool DialogoModoVis::Pregunta(const std::string& texto) {
    // True only for Yes; any other answer is false.
    return avisos().Mensaje(texto, vbYesNo | vbQuestion, Titulo()) == vbYes;
}
