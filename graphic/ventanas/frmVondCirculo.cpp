/*
 * Builds the dialog that chooses how circles and arcs are taken, with a radius box that is enabled
 * only for the first option. ComprobacionSalida watches the box through txtRadio_Validate. An
 * application-wide event filter turns a comma into a point and Enter into defGeneral::PulsaTab for
 * this window's focused widget. The values are taken once per show, on close or on done, and
 * handed to OpcionesDibujo::ResultadoCirculo.
 */
#include "graphic/ventanas/frmVondCirculo.h"

#include <limits>

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "graphic/OpcionesDibujo.h"
#include "platform/Avisos.h"
#include "comunes/ventanas/ComprobacionSalida.h"

namespace {

// The radius typed, or NaN when it is no usable number.
double LeeRadio(const QString& texto) {
    try {
        // ValNum throws ErrorSistema on unreadable text, which becomes NaN here.
        return defGeneral::ValNum(texto.toStdString());
    } catch (const ErrorSistema&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace

frmVondCirculo::frmVondCirculo(QWidget* padre) : QDialog(padre) {
    setObjectName("frmVondCirculo");
    setWindowTitle("Quimbrel - Círculo / Arco");
    Frame1 = new QGroupBox(QStringLiteral("Modo de obtención del Círculo / Arco"), this);
    Frame1->setObjectName("Frame1");
    const char* textos[4] = {"&1 - Círculo con un punto: centro.", "&2 - Círculo con dos puntos: centro y perímetro.",
                             "&3 - Círculo con tres puntos del contorno.", "&4 - Arco con tres puntos."};
    auto* capaModos = new QGridLayout(Frame1);
    Label1 = new QLabel(QStringLiteral("Radio:"), Frame1);
    Label1->setObjectName("Label1");
    txtRadio = new QLineEdit(Frame1);
    txtRadio->setObjectName("txtRadio");
    txtRadio->setMaxLength(20);
    txtRadio->setMaximumWidth(160);
    for (int i = 0; i < 4; ++i) {
        optModo[i] = new QRadioButton(QString::fromUtf8(textos[i]), Frame1);
        optModo[i]->setObjectName(QStringLiteral("optModo%1").arg(i));
        // The clicked signal, unlike toggled, does not fire on setChecked, so Form_Load enables
        // the radius box itself.
        connect(optModo[i], &QRadioButton::clicked, this, [this, i] { optModo_Click(i); });
    }
    capaModos->addWidget(optModo[0], 0, 0);
    auto* radio = new QHBoxLayout;
    radio->addWidget(Label1);
    radio->addWidget(txtRadio);
    radio->addStretch();
    capaModos->addLayout(radio, 0, 1);
    for (int i = 1; i < 4; ++i) capaModos->addWidget(optModo[i], i, 0, 1, 2);
    cmdOk = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdOk->setObjectName("cmdOk");
    // OK is not a default button, so Enter does not press it; the event filter handles Enter
    // instead.
    cmdOk->setDefault(false);
    cmdOk->setAutoDefault(false);
    // close() runs closeEvent, which takes the values.
    connect(cmdOk, &QPushButton::clicked, this, [this] { close(); });
    lblCopyRight = new QLabel(this);
    lblCopyRight->setObjectName("lblCopyRight");
    auto* pie = new QHBoxLayout;
    pie->addWidget(lblCopyRight);
    pie->addStretch();
    pie->addWidget(cmdOk);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Frame1);
    capa->addLayout(pie);
    setTabOrder(optModo[0], txtRadio);
    setTabOrder(txtRadio, optModo[1]);
    setTabOrder(optModo[1], optModo[2]);
    setTabOrder(optModo[2], optModo[3]);
    setTabOrder(optModo[3], cmdOk);
    salida_ = new ComprobacionSalida(this);
    salida_->Vigila(txtRadio, [this] { return txtRadio_Validate(); });
    // The filter is installed on the whole application so that key presses sent to any child reach
    // eventFilter, which keeps only those for this window.
    qApp->installEventFilter(this);
    resize(440, 190);
}

void frmVondCirculo::valCirculo(double radio, std::int16_t modo, bool arco) {
    radio_ = radio;
    modo_ = modo;
    arco_ = arco;
}

void frmVondCirculo::valCirculo(double& radio, std::int16_t& modo, bool& arco) const {
    radio = radio_;
    modo = modo_;
    arco = arco_;
}

void frmVondCirculo::Form_Load() {
    cargado_ = true;
    // This is cleared so the values are taken again at the next close.
    tomado_ = false;
    setWindowTitle("Quimbrel - Círculo / Arco");
    lblCopyRight->setText(QString::fromStdString(SubcadenaCaracteres(copyRight_, 0, 8)));
    if (!icono_.isNull()) setWindowIcon(icono_);
    txtRadio->setText(QString::fromStdString(OpcionesDibujo::TextoRadio(radio_)));
    ActivaRadio(false);
    const int opcion = OpcionesDibujo::OpcionCirculo(modo_, arco_);
    // For option 1, modo_ is stored as 2 before the option is checked.
    if (opcion == 1) modo_ = 2;
    optModo[opcion]->setChecked(true);
    if (opcion == 0) ActivaRadio(true);
    layout()->activate();
}

void frmVondCirculo::ActivaRadio(bool activa) {
    txtRadio->setEnabled(activa);
    QPalette p = txtRadio->palette();
    // A disabled box takes the button colour, so it looks unavailable.
    p.setColor(QPalette::Base, activa ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    txtRadio->setPalette(p);
}

void frmVondCirculo::optModo_Click(int indice) {
    ActivaRadio(indice == 0);
    if (indice == 0) txtRadio->setFocus(Qt::OtherFocusReason);
}

bool frmVondCirculo::txtRadio_Validate() {
    const double r = LeeRadio(txtRadio->text());
    if (!OpcionesDibujo::RadioValido(r)) {
        avisos().Mensaje("Valor para el Radio del Círculo no válido. Repita.", vbExclamation, "Radio del Círculo");
        txtRadio->selectAll();
        return false;
    }
    // A valid radius is rewritten in the form TextoRadio gives it.
    txtRadio->setText(QString::fromStdString(OpcionesDibujo::TextoRadio(r)));
    return true;
}

void frmVondCirculo::TomaValores() {
    // Both closeEvent and done call this, and the flag lets only the first call take the values.
    // If no option is checked, option 1 is used.
    if (tomado_) return;
    tomado_ = true;
    int opcion = 1;
    for (int i = 0; i < 4; ++i)
        if (optModo[i]->isChecked()) opcion = i;
    // A radius that is no valid value (the window closed from its close box
    // with a wrong box) keeps the one the dialog was given.
    double escrito = LeeRadio(txtRadio->text());
    if (!OpcionesDibujo::RadioValido(escrito)) escrito = radio_;
    OpcionesDibujo::ResultadoCirculo(opcion, escrito, radio_, modo_, arco_);
}

void frmVondCirculo::showEvent(QShowEvent* e) {
    if (!cargado_) Form_Load();
    QDialog::showEvent(e);
}

void frmVondCirculo::closeEvent(QCloseEvent* e) {
    TomaValores();
    QDialog::closeEvent(e);
}

void frmVondCirculo::done(int r) {
    TomaValores();
    QDialog::done(r);
}

bool frmVondCirculo::eventFilter(QObject* objeto, QEvent* evento) {
    // Only key presses sent to the focused widget of this window are handled.
    if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(objeto);
    if (w->window() != this || w != QApplication::focusWidget()) return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->text() == ",") {
        // A comma typed anywhere is a decimal point.
        if (auto* caja = qobject_cast<QLineEdit*>(w)) caja->insert(".");
        // The comma is consumed even when the focused widget is no line edit.
        return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // Enter is consumed after the call, so it never reaches the dialog's own Enter handling.
        defGeneral::PulsaTab();
        return true;
    }
    return false;
}
