/*
 * Asks how the centroid codes of rural parcels and subparcels are transformed: by this form or by
 * the transformation table. When asked manually, it also asks for ten codes, each with a default.
 * Pide shows the window application-modal, waits for it to close and returns the answer.
 * closeEvent sends that answer once through Centroides, however the window was closed. The Final
 * callback runs at most once, either from Pide or from the destructor.
 */
#include "exchange/ventanas/frmRecRuCent.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Sistema.h"

namespace {
// Box units divided by 15 to pixels: Caja(120, 300, 4900, 300) gives 8, 20, 326, 20.
QRect Caja(int izq, int arriba, int ancho, int alto) { return {izq / 15, arriba / 15, ancho / 15, alto / 15}; }

// A box with its label on the left, at a row of a frame.
QLineEdit* Casilla(QGroupBox* marco, int fila, const char* etiqueta, const char* texto) {
    auto* l = new QLabel(QString::fromUtf8(etiqueta), marco);
    l->setGeometry(Caja(120, 300 + fila * 380, 4900, 300));
    auto* t = new QLineEdit(QString::fromUtf8(texto), marco);
    t->setGeometry(Caja(5100, 270 + fila * 380, 1500, 330));
    return t;
}
}  // namespace

frmRecRuCent::frmRecRuCent(QWidget* dueño) : QWidget(dueño, Qt::Dialog) {
    setWindowTitle(QString::fromUtf8("Quimbrel - Centroides en Parcelas y Subparcelas"));
    setFixedSize(7080 / 15, 6900 / 15);
    auto* modo = new QGroupBox("Centroides en Parcelas y Subparcelas", this);
    modo->setGeometry(Caja(120, 120, 6840, 900));
    optManual = new QRadioButton(QString::fromUtf8("Transformar centroides como se define en este formulario."), modo);
    optManual->setGeometry(Caja(120, 260, 6600, 280));
    optTabla = new QRadioButton(QString::fromUtf8("Transformar centroides como se define en tabla de transformación."), modo);
    optTabla->setGeometry(Caja(120, 560, 6600, 280));
    optManual->setChecked(true);

    auto* parcela = new QGroupBox("Parcela/Descuento", this);
    parcela->setGeometry(Caja(120, 1080, 6840, 1500));
    txtCodPar = Casilla(parcela, 0, "Origen DGC:", "125201");
    txtslvCodPar = Casilla(parcela, 1, "Parcela en destino:", "621");
    txtslvCodDesc = Casilla(parcela, 2, "Descuento (9000-9999) en destino:", "621");

    auto* cultivo = new QGroupBox("Subparcela Cultivo", this);
    cultivo->setGeometry(Caja(120, 2640, 6840, 1880));
    txtCodSprCult = Casilla(cultivo, 0, "Origen DGC:", "125501");
    txtslvCodSprCult = Casilla(cultivo, 1, "Subparcela Cultivo en destino:", "631");
    txtslvCodSprCult0 = Casilla(cultivo, 2, "Spr. Cultivo única (0000) en destino:", "633");
    txtslvCodSprDesc = Casilla(cultivo, 3, "Subparcela en Descuento (Parcela 9000-9999):", "633");

    auto* construccion = new QGroupBox(QString::fromUtf8("Subparcela Construcción"), this);
    construccion->setGeometry(Caja(120, 4580, 6840, 1500));
    txtCodSprCons = Casilla(construccion, 0, "Origen DGC:", "125502");
    txtslvCodSprCons = Casilla(construccion, 1, "Subparcela Construcción en destino:", "632");
    txtslvCodSprCons0 = Casilla(construccion, 2, "Spr. Const. única (0000) en destino:", "634");

    cmdAceptar = new QPushButton("&Aceptar", this);
    cmdAceptar->setGeometry(Caja(5460, 6240, 1500, 400));
    cmdAceptar->setDefault(true);
    // Aceptar only closes the window; the answer is sent by closeEvent.
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { close(); });
}

frmRecRuCent::~frmRecRuCent() {
    // Final runs here only if Pide has not already run it. It is copied before the call, so Final
    // can be reassigned while it runs.
    if (!final_ && Final) {
        final_ = true;
        auto f = Final;
        f();
    }
}

CentroidesFICC frmRecRuCent::Respuesta() const {
    CentroidesFICC r;
    r.Manual = optManual->isChecked();
    // The first three values are the source codes and the other seven the destination codes; this
    // order fixes each one's index in Valores.
    const QLineEdit* cajas[10] = {txtCodPar,         txtCodSprCult,    txtCodSprCons,    txtslvCodPar,
                                  txtslvCodDesc,     txtslvCodSprCult, txtslvCodSprCult0, txtslvCodSprDesc,
                                  txtslvCodSprCons,  txtslvCodSprCons0};
    for (std::size_t i = 0; i < 10; ++i) r.Valores[i] = defGeneral::QuitaBlancos(cajas[i]->text().toStdString());
    return r;
}

void frmRecRuCent::keyPressEvent(QKeyEvent* e) {
    // A default button answers Enter only inside a QDialog: this window
    // passes it on itself.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        cmdAceptar->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmRecRuCent::closeEvent(QCloseEvent* e) {
    // Closing is never refused; the answer goes once, whatever closes it.
    e->accept();
    // A second close does not send the answer again.
    if (respondida_) return;
    respondida_ = true;
    if (Centroides) Centroides(Respuesta());
    sistema().ProcesaEventos();
}

CentroidesFICC frmRecRuCent::Pide() {
    CentroidesFICC r;
    auto anterior = Centroides;
    // While Pide runs, the answer is also stored in r, which is captured by reference; any earlier
    // Centroides still receives it.
    Centroides = [&](const CentroidesFICC& c) {
        r = c;
        if (anterior) anterior(c);
    };
    setWindowModality(Qt::ApplicationModal);
    show();
    EsperaCierre(this);
    // The earlier callback is restored, so the capture of r does not outlive this call.
    Centroides = anterior;
    if (!final_ && Final) {
        final_ = true;
        auto f = Final;
        f();
    }
    return r;
}
