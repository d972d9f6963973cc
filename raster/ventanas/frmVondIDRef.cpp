/*
 * A modal dialog for choosing how the reference image is drawn, with three radio options, each
 * tied to one clIDRef mode code. Before the dialog is shown, the caller sets the mode through
 * valValor, which checks the matching option by way of PonerModo. A click on an option stores that
 * option's code through the same method without touching the checks. The caller reads the stored
 * code after the Aceptar button closes the dialog.
 */
#include "raster/ventanas/frmVondIDRef.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "raster/clIDRef.h"

namespace {
constexpr const char* TituloAplicacion = "Quimbrel";
}

frmVondIDRef::frmVondIDRef(QWidget* padre) : QDialog(padre) {
    setObjectName("frmVondIDRef");
    setWindowTitle(QString::fromStdString(std::string(TituloAplicacion) + " - Modo de visualización de la imagen"));
    auto* marco = new QGroupBox(QStringLiteral("Modo de visualización de la imagen"), this);
    optNormal = new QRadioButton(QStringLiteral("&Normal. Copia la imagen sobre el fondo de la pantalla."), marco);
    // The long captions in lines of their own, so the dialog stays narrow.
    optAnd = new QRadioButton(QStringLiteral("Blanco &transparente. Negro normal.\nCombina la imagen con el fondo de "
                                             "la pantalla dejando el blanco\nde la imagen transparente y el negro tal "
                                             "cual."),
                              marco);
    optInvert = new QRadioButton(QStringLiteral("&Blanco transparente. Negro cambiado a blanco.\nCombina la imagen "
                                                "con el fondo de la pantalla dejando el blanco\nde la imagen "
                                                "transparente y el negro convertido a blanco."),
                                 marco);
    auto* opciones = new QVBoxLayout(marco);
    // Auto-exclusivity is switched off for a moment because Qt will not uncheck an auto-exclusive
    // button that is already checked. Turning it back on keeps the three options exclusive, so no
    // option shows as chosen until valValor picks one.
    for (QRadioButton* o : {optNormal, optAnd, optInvert}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
        opciones->addWidget(o);
    }
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setDefault(true);
    lblCopyRight = new QLabel(this);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(lblCopyRight);
    abajo->addStretch(1);
    abajo->addWidget(cmdAceptar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    todo->addLayout(abajo);
    setMinimumWidth(460);
    // The clicked button has already checked itself, so the handlers pass false and only store the
    // code.
    connect(optNormal, &QRadioButton::clicked, this, [this] { PonerModo(clIDRef::ModoNormal, false); });
    connect(optAnd, &QRadioButton::clicked, this, [this] { PonerModo(clIDRef::ModoAnd, false); });
    connect(optInvert, &QRadioButton::clicked, this, [this] { PonerModo(clIDRef::ModoInvertir, false); });
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
}

void frmVondIDRef::valCopyRight(const std::string& texto) {
    // Only the first 8 characters of the text are shown, not the first 8 bytes.
    lblCopyRight->setText(QString::fromStdString(texto).left(8));
}

void frmVondIDRef::PonerModo(std::int32_t modo, bool seleccionar) {
    QRadioButton* o = optNormal;
    // Any code other than ModoAnd or ModoInvertir, for example 0 or -1, falls back to optNormal
    // and is stored as ModoNormal. The stored value is therefore always one of the three modes.
    if (modo == clIDRef::ModoAnd)
        o = optAnd;
    else if (modo == clIDRef::ModoInvertir)
        o = optInvert;
    else
        modo = clIDRef::ModoNormal;
    valValor_ = modo;
    if (seleccionar) o->setChecked(true);
}
