/*
 * Builds the modal dialog that picks how general labels increment: nine mutually exclusive radio
 * buttons and a check box. On first show, Form_Load turns the stored kind tipo_ into a button
 * index and the "behind" flag through OpcionesDibujo::OpcionIncremento. Aceptar turns the checked
 * button and the flag back into a kind through OpcionesDibujo::TipoIncremento. Cancelar leaves
 * tipo_ untouched.
 */
#include "graphic/ventanas/frmVondIncrem.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "graphic/OpcionesDibujo.h"

frmVondIncrem::frmVondIncrem(QWidget* padre) : QDialog(padre) {
    setObjectName("frmVondIncrem");
    setWindowTitle(QStringLiteral("Incremento en rótulos generales"));
    Frame1 = new QGroupBox(QStringLiteral("Tipo de incremento"), this);
    Frame1->setObjectName("Frame1");
    auto crea = [this](const char* nombre, const char* texto) {
        auto* o = new QRadioButton(QString::fromUtf8(texto), Frame1);
        o->setObjectName(nombre);
        return o;
    };
    optNum1 = crea("optNum1", "Numérico +1");
    optNum2 = crea("optNum2", "Numérico +2");
    optNum05 = crea("optNum05", "Numérico +0.5");
    optNum5 = crea("optNum5", "Numérico +5");
    optNeg1 = crea("optNeg1", "Numérico -1");
    optNeg2 = crea("optNeg2", "Numérico -2");
    optNeg05 = crea("optNeg05", "Numérico -0.5");
    optNeg5 = crea("optNeg5", "Numérico -5");
    optAlfa1 = crea("optAlfa1", "Alfanumérico +Letra ó +1");
    chkDetras = new QCheckBox(QStringLiteral("Incrementar el bloque detrás de \" . \" ó \" : \""), Frame1);
    chkDetras->setObjectName("chkDetras");
    auto* capaMarco = new QGridLayout(Frame1);
    // Positive steps and the letter option fill column 0, rows 0–4. Negative steps fill column 1,
    // rows 0–3. The check box spans both columns on row 5.
    QRadioButton* positivas[] = {optNum1, optNum2, optNum05, optNum5, optAlfa1};
    QRadioButton* negativas[] = {optNeg1, optNeg2, optNeg05, optNeg5};
    for (int i = 0; i < 5; ++i) capaMarco->addWidget(positivas[i], i, 0);
    for (int i = 0; i < 4; ++i) capaMarco->addWidget(negativas[i], i, 1);
    capaMarco->addWidget(chkDetras, 5, 0, 1, 2);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName("cmdAceptar");
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName("cmdCancelar");
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdAceptar);
    botones->addStretch();
    botones->addWidget(cmdCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Frame1);
    capa->addLayout(botones);
    resize(400, 230);
}

// Index order is +1, +2, +0.5, +5, -1, -2, -0.5, -5, letter. The index is not range-checked, so
// callers must pass 0 to 8.
QRadioButton* frmVondIncrem::Opcion(int i) const {
    QRadioButton* const opciones[9] = {optNum1, optNum2, optNum05, optNum5, optNeg1,
                                       optNeg2, optNeg05, optNeg5, optAlfa1};
    return opciones[i];
}

void frmVondIncrem::Form_Load() {
    cargado_ = true;
    if (!icono_.isNull()) setWindowIcon(icono_);
    bool detras = false;
    // The index returned here goes straight into Opcion, so it must fall within 0 to 8.
    const int opcion = OpcionesDibujo::OpcionIncremento(tipo_, detras);
    Opcion(opcion)->setChecked(true);
    chkDetras->setChecked(detras);
}

void frmVondIncrem::cmdAceptar_Click() {
    // The loop looks only at the eight numeric buttons. If none of them is checked, the choice
    // falls back to OpcionesDibujo::OpcionAlfa.
    int opcion = OpcionesDibujo::OpcionAlfa;
    for (int i = 0; i < 8; ++i) {
        if (Opcion(i)->isChecked()) {
            opcion = i;
            break;
        }
    }
    tipo_ = OpcionesDibujo::TipoIncremento(opcion, chkDetras->isChecked());
    accept();
}

void frmVondIncrem::showEvent(QShowEvent* e) {
    // cargado_ makes Form_Load run only on the first show. A kind set with valIncremento after
    // that is not shown again; the buttons keep their last state.
    if (!cargado_) Form_Load();
    QDialog::showEvent(e);
}
