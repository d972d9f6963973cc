// The code buttons window.
#include "codes/ventanas/frmVondCodBotones.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "codes/ventanas/AyudasVentana.h"
#include "codes/ventanas/frmCodNuevo.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"

using namespace ayudas;

namespace {

// The letter of each button on the toolbar, after its key "D2c1".."D2_M".
const char* const Letras[] = {"c1", "c2", "c3", "c4", "c5", "E", "V", "N", "X", "Z", "U", "C", "R", "T", "M"};

}  // namespace

// Builds five block options, opt0 to opt4, and fifteen rows, each with a letter label, a read-only
// code box and a Cambiar button. Rows 1 to 5 sit on the left and rows 6 to 15 on the right. txt_
// is indexed by button number from 1 to 15.
frmVondCodBotones::frmVondCodBotones(QWidget* padre) : QDialog(padre) {
    setObjectName("frmVondCodBotones");
    setWindowTitle(QString::fromUtf8("Programación de Botones de Códigos"));
    auto* marco = new QGroupBox(QString::fromUtf8("Botones de Códigos"), this);
    marco->setObjectName("Frame1");
    auto* izquierda = new QVBoxLayout;
    const char* bloques[] = {"Bloque 0  (Códigos por defecto)", "Bloque 1", "Bloque 2", "Bloque 3", "Bloque 4"};
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(bloques[i]), marco);
        o->setObjectName(QString("opt%1").arg(i));
        izquierda->addWidget(o);
        // Only the option being switched on calls ElegirBloque, so each change of block loads the
        // rows once.
        connect(o, &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (marcado) ElegirBloque(i);
        });
    }
    auto fila = [&](int boton) {
        auto* h = new QHBoxLayout;
        auto* imagen = new QLabel(QString::fromUtf8(Letras[boton - 1]), marco);
        imagen->setObjectName(QString("Image%1").arg(boton));
        imagen->setFixedSize(28, 24);
        imagen->setAlignment(Qt::AlignCenter);
        imagen->setFrameShape(QFrame::StyledPanel);
        imagen->setFrameShadow(QFrame::Raised);
        auto* txt = new QLineEdit(marco);
        txt->setObjectName(QString("txt%1").arg(boton));
        txt->setReadOnly(true);
        txt->setMaxLength(16);
        txt->setAlignment(Qt::AlignCenter);
        txt->setFixedWidth(130);
        txt_[boton] = txt;
        auto* cmd = new QPushButton("Cambiar " + QString::fromUtf8(Letras[boton - 1]), marco);
        cmd->setObjectName(QString("cmd%1").arg(boton));
        cmd->setAutoDefault(false);
        connect(cmd, &QPushButton::clicked, this, [this, boton] { CambiaBoton(boton); });
        h->addWidget(imagen);
        h->addWidget(txt);
        h->addWidget(cmd);
        return h;
    };
    izquierda->addSpacing(8);
    for (int b = 1; b <= 5; ++b) izquierda->addLayout(fila(b));
    izquierda->addStretch(1);
    auto* derecha = new QVBoxLayout;
    for (int b = 6; b <= 15; ++b) derecha->addLayout(fila(b));
    auto* h = new QHBoxLayout(marco);
    h->addLayout(izquierda);
    h->addSpacing(16);
    h->addLayout(derecha);

    auto* ok = PieAceptarCancelar(this, marco, "cmdOk");
    valCopyRight(copyRight_);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Only the OK button clears cancelado_; closing in any other way leaves it as it was.
        cancelado_ = false;
        accept();
    });
}

void frmVondCodBotones::valCopyRight(const std::string& v) {
    copyRight_ = v;
    findChild<QLabel*>("lblCopyRight")->setText(TextoCopyRight(copyRight_));
}

void frmVondCodBotones::valIcon(const QIcon& icono) { setWindowIcon(icono); }

void frmVondCodBotones::valDat(clDat* d) {
    dat_ = d;
    // Remembers the document's current code so that done() can return the cursor there, since the
    // code chooser may move it.
    if (dat_) Ignora([&] { codigoDocumento_ = dat_->NombreCodigo(); });
}

void frmVondCodBotones::PonerBotones(const BotonesCodigos& b) {
    registro_ = b;
    // A block outside 0 to 4 is taken as 0.
    if (registro_.Bloque < 0 || registro_.Bloque > 4) registro_.Bloque = 0;
}

void frmVondCodBotones::LeerBotones(bool& cancelado, BotonesCodigos& b) const {
    cancelado = cancelado_;
    b = registro_;
}

// On the first show, all five options are unchecked with their signals blocked; auto-exclusive is
// switched off while doing so because an exclusive radio button cannot be unchecked directly. The
// stored block is then checked with signals on, so toggled always fires and ElegirBloque fills the
// rows.
void frmVondCodBotones::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (cargado_) return;
    cargado_ = true;
    for (int i = 0; i < 5; ++i) {
        auto* o = findChild<QRadioButton*>(QString("opt%1").arg(i));
        const QSignalBlocker bloqueo(o);
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    const int bloque = registro_.Bloque >= 1 && registro_.Bloque <= 4 ? registro_.Bloque : 0;
    auto* o = findChild<QRadioButton*>(QString("opt%1").arg(bloque));
    o->setChecked(true);
}

void frmVondCodBotones::ElegirBloque(int bloque) {
    registro_.Bloque = static_cast<std::int16_t>(bloque);
    MuestraBloque();
}

void frmVondCodBotones::MuestraBloque() {
    PresentaBloque(registro_);
    // Block 0 lets the user change only buttons 1 to 5; buttons 6 to 15 are disabled for it.
    for (int b = 6; b <= 15; ++b) findChild<QPushButton*>(QString("cmd%1").arg(b))->setEnabled(registro_.Bloque != 0);
    for (int b = 1; b <= 5; ++b) findChild<QPushButton*>(QString("cmd%1").arg(b))->setEnabled(true);
    for (int b = 1; b <= 15; ++b)
        txt_[b]->setText(Q(defGeneral::QuitaBlancos(registro_.Codigo(b, registro_.Bloque))));
}

void frmVondCodBotones::CambiaBoton(int boton) {
    // A cancelled chooser returns empty text, which clears the button. The stored value is then
    // derived from the text shown, by CodigoBoton.
    txt_[boton]->setText(Q(ElegirCodigo(S(txt_[boton]->text()))));
    registro_.Codigo(boton, registro_.Bloque) = CodigoBoton(S(txt_[boton]->text()));
}

// Opens a fresh modal chooser on each call, in plain use, starting at the trimmed current code.
// Its answer is read only after exec returns, and a cancelled chooser yields an empty string.
std::string frmVondCodBotones::ElegirCodigo(const std::string& codigo) {
    std::string resultado = defGeneral::QuitaBlancos(codigo);
    Ignora([&] {
        frmCodNuevo elector(this);
        elector.valCopyRight(copyRight_);
        elector.valPermanecer(false);
        elector.valCodigo(resultado);
        elector.valDat(dat_);
        elector.setWindowIcon(windowIcon());
        elector.exec();
        Eventos();
        Eventos();
        resultado = elector.valCancelar() ? std::string() : elector.valCodigo();
    });
    Eventos();
    Eventos();
    return resultado;
}

void frmVondCodBotones::done(int r) {
    // Moves the document back to the code that was current when valDat was called, on OK and
    // Cancel alike.
    if (dat_) Ignora([&] { dat_->BuscaCodigo(codigoDocumento_); });
    QDialog::done(r);
}
