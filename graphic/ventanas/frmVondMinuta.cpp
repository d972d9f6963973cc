/*
 * Builds the modal dialog for the limits of the coordinate axes. The limits are either a rectangle
 * (min and max corners) or a trapezoid (four corners NO, NE, SE, SO). exec calls Carga, which
 * fills both groups from the clDat bounds and starts in rectangle mode. The rectangle radio button
 * enables its own boxes and disables the trapezoid ones, and the reverse. Aceptar writes
 * MarcoMinuta; Cancelar and Carga blank its name; LeerDatos trims the name and reports whether a
 * frame exists.
 */
#include "graphic/ventanas/frmVondMinuta.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/documento/clDat.h"
#include "comunes/ventanas/EleccionOrtofoto.h"

namespace {
QString Numero(double v) { return QString::fromStdString(defGeneral::FormatoNumero(v, 1, 3)); }
// Text that ValNum rejects with ErrorSistema becomes 0. Bad text in any box therefore gives 0 in
// the frame, with no warning.
double Valor(const QLineEdit* c) {
    try {
        return defGeneral::ValNum(c->text().toStdString());
    } catch (const ErrorSistema&) {
        return 0;
    }
}
QLabel* Rotulo(QWidget* padre, const char* texto) { return new QLabel(QString::fromUtf8(texto), padre); }
}  // namespace

frmVondMinuta::frmVondMinuta(QWidget* padre) : DialogoGrafico(padre) {
    auto* v = new QVBoxLayout(this);
    fraCorte = new QGroupBox(QString::fromUtf8("Límites del Eje de Coordenadas"), this);
    auto* g = new QGridLayout(fraCorte);
    optRectangulo = new QRadioButton(QString::fromUtf8("Rectángulo"), fraCorte);
    optTrapezoide = new QRadioButton(QString::fromUtf8("Trapezoide"), fraCorte);
    g->addWidget(optRectangulo, 0, 0, 1, 4);
    g->addWidget(Rotulo(fraCorte, "Coord. X"), 1, 1);
    g->addWidget(Rotulo(fraCorte, "Coord. Y"), 1, 2);
    txtXMin = Caja("txtXMin"), txtYMin = Caja("txtYMin"), txtXMax = Caja("txtXMax"), txtYMax = Caja("txtYMax");
    // Row 2 holds the minimum corner and row 3 the maximum. Each Pts.Ref. button fills the X and Y
    // boxes of its own row.
    for (int i = 0; i < 2; ++i) {
        cmdPtsRef[i] = new QPushButton(QString::fromUtf8("Pts.Ref."), fraCorte);
        cmdPtsRef[i]->setAutoDefault(false);
        g->addWidget(Rotulo(fraCorte, i == 0 ? "Mín.:" : "Máx.:"), 2 + i, 0);
        g->addWidget(i == 0 ? txtXMin : txtXMax, 2 + i, 1);
        g->addWidget(i == 0 ? txtYMin : txtYMax, 2 + i, 2);
        g->addWidget(cmdPtsRef[i], 2 + i, 3);
        connect(cmdPtsRef[i], &QPushButton::clicked, this, [this, i] { cmdPtsRef_Click(i); });
    }
    g->addWidget(optTrapezoide, 4, 0, 1, 4);
    const char* esquinas[] = {"(Sup.Izq.) NO", "(Sup.Der.) NE", "(Inf.Der.) SE", "(Inf.Izq.) SO"};
    // cajas holds the addresses of the members, so the loop can store each new box. Corner i gets
    // its X and Y boxes on row 5+i, in columns 1 and 2.
    QLineEdit** cajas[] = {&txtXNO, &txtYNO, &txtXNE, &txtYNE, &txtXSE, &txtYSE, &txtXSO, &txtYSO};
    const char* nombres[] = {"txtXNO", "txtYNO", "txtXNE", "txtYNE", "txtXSE", "txtYSE", "txtXSO", "txtYSO"};
    for (int i = 0; i < 4; ++i) {
        g->addWidget(Rotulo(fraCorte, esquinas[i]), 5 + i, 0);
        for (int k = 0; k < 2; ++k) {
            *cajas[2 * i + k] = Caja(nombres[2 * i + k]);
            g->addWidget(*cajas[2 * i + k], 5 + i, 1 + k);
        }
    }
    cmdOrtos = new QPushButton(QString::fromUtf8("Cargar desde Referencias de &Ortofotos"), fraCorte);
    cmdOrtos->setAutoDefault(false);
    g->addWidget(cmdOrtos, 9, 1, 1, 3);
    v->addWidget(fraCorte);
    auto* botones = new QHBoxLayout;
    botones->addWidget(EtiquetaFamilia());
    botones->addStretch();
    cmdOk = new QPushButton(QString::fromUtf8("&Aceptar"), this);
    cmdCancelar = new QPushButton(QString::fromUtf8("&Cancelar"), this);
    for (QPushButton* b : {cmdOk, cmdCancelar}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    v->addLayout(botones);
    // Only optRectangulo is connected. The two radio buttons share fraCorte, so choosing
    // Trapezoide also fires this with activa false. Nothing changes while fraCorte is disabled.
    connect(optRectangulo, &QRadioButton::toggled, this, [this](bool activa) {
        if (!fraCorte->isEnabled()) return;
        HabilitarRectangulo(activa);
        HabilitarTrapezoide(!activa);
    });
    connect(cmdOrtos, &QPushButton::clicked, this, [this] { cmdOrtos_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        // Blanking the name makes LeerDatos report no frame after a cancel.
        MarcoMinuta.Ortofoto = defDialogosGraficos::NombreOrtofoto("");
        reject();
    });
    InstalaTeclas();
}

void frmVondMinuta::Carga() {
    setWindowTitle(QString::fromUtf8("Quimbrel - Límites del Eje de Coordenadas"));
    // Clears any earlier acceptance and frame name, so a previous result does not carry over into
    // this showing.
    SeAcepto = false;
    MarcoMinuta.Ortofoto = defDialogosGraficos::NombreOrtofoto("");
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    // Without a clDat, or with one not yet initialized, every box shows zero.
    if (DatMinuta && DatMinuta->Inicializado()) {
        xMin = DatMinuta->XMin(), yMin = DatMinuta->YMin(), xMax = DatMinuta->XMax(), yMax = DatMinuta->YMax();
    }
    txtXMin->setText(Numero(xMin));
    txtYMin->setText(Numero(yMin));
    txtXMax->setText(Numero(xMax));
    txtYMax->setText(Numero(yMax));
    // The trapezoid starts as the rectangle's corners: NO=(XMin,YMax), NE=(XMax,YMax),
    // SE=(XMax,YMin), SO=(XMin,YMin). For bounds 0,0 to 100,50 this gives NO (0,50) and SE
    // (100,0).
    txtXNO->setText(txtXMin->text()), txtYNO->setText(txtYMax->text());
    txtXNE->setText(txtXMax->text()), txtYNE->setText(txtYMax->text());
    txtXSE->setText(txtXMax->text()), txtYSE->setText(txtYMin->text());
    txtXSO->setText(txtXMin->text()), txtYSO->setText(txtYMin->text());
    // The explicit enable calls are still needed, because toggled is not emitted when the button
    // was already checked.
    optRectangulo->setChecked(true);
    HabilitarRectangulo(true);
    HabilitarTrapezoide(false);
}

int frmVondMinuta::exec() {
    Carga();
    return DialogoGrafico::exec();
}

void frmVondMinuta::HabilitarRectangulo(bool v) {
    for (QWidget* w : {static_cast<QWidget*>(txtXMin), static_cast<QWidget*>(txtYMin), static_cast<QWidget*>(txtXMax),
                       static_cast<QWidget*>(txtYMax), static_cast<QWidget*>(cmdPtsRef[0]),
                       static_cast<QWidget*>(cmdPtsRef[1])})
        w->setEnabled(v);
}

void frmVondMinuta::HabilitarTrapezoide(bool v) {
    for (QLineEdit* c : {txtXNO, txtYNO, txtXNE, txtYNE, txtXSE, txtYSE, txtXSO, txtYSO}) c->setEnabled(v);
    cmdOrtos->setEnabled(v);
}

void frmVondMinuta::cmdPtsRef_Click(int indice) {
    // These boxes show three decimals.
    PuntosRefMinuta.Elige(textoFamilia_, this, indice == 0 ? txtXMin : txtXMax, indice == 0 ? txtYMin : txtYMax, 3);
}

void frmVondMinuta::cmdOrtos_Click() {
    // The eight boxes are passed in corner order NO, NE, SE, SO, each as an X then Y pair.
    EligeOrtofoto(textoFamilia_, this, {txtXNO, txtYNO, txtXNE, txtYNE, txtXSE, txtYSE, txtXSO, txtYSO});
}

void frmVondMinuta::cmdOk_Click() {
    // The rectangle branch replaces the whole record with MarcoRectangulo's result. The trapezoid
    // branch writes only the corners and the name into the existing record.
    if (optRectangulo->isChecked()) {
        MarcoMinuta = defDialogosGraficos::MarcoRectangulo(Valor(txtXMin), Valor(txtYMin), Valor(txtXMax), Valor(txtYMax));
    } else {
        RegOrtofoto& m = MarcoMinuta;
        m.XNO = Valor(txtXNO), m.YNO = Valor(txtYNO), m.XNE = Valor(txtXNE), m.YNE = Valor(txtYNE);
        m.XSE = Valor(txtXSE), m.YSE = Valor(txtYSE), m.XSO = Valor(txtXSO), m.YSO = Valor(txtYSO);
        m.Ortofoto = defDialogosGraficos::NombreOrtofoto("Trapezoide");
    }
    SeAcepto = true;
    accept();
}

// The stored name has spaces removed from both ends and is then passed back through
// NombreOrtofoto. hay depends only on whether the trimmed name is empty, so a cancel or a fresh
// Carga gives hay false.
void frmVondMinuta::LeerDatos(RegOrtofoto& marco, bool& hay) {
    std::string nombre = MarcoMinuta.Ortofoto;
    while (!nombre.empty() && nombre.back() == ' ') nombre.pop_back();
    while (!nombre.empty() && nombre.front() == ' ') nombre.erase(0, 1);
    MarcoMinuta.Ortofoto = defDialogosGraficos::NombreOrtofoto(nombre);
    marco = MarcoMinuta;
    hay = !nombre.empty();
}
