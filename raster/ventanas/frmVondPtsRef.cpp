/*
 * The reference-point dialog shows twelve slots as rows, each with a radio option and three
 * read-only X/Y/Z boxes. The caller hands over the mode, the display option and the table with
 * PonerPuntosRef. exec then runs Form_Load to fill the rows and pick a default row before the
 * dialog shows. The two clear buttons mark slots as undefined again. Every way of closing the
 * dialog goes through done, which records the chosen row and the check box, and LeerPuntosRef
 * returns them.
 */
#include "raster/ventanas/frmVondPtsRef.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/CoordenadaIndefinida.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "platform/Avisos.h"

namespace {
// A coordinate is turned into box text with defGeneral::FormatoNumero, using the arguments 1 and
// 4.
QString Numero(double v) { return QString::fromStdString(defGeneral::FormatoNumero(v, 1, 4)); }
}  // namespace

frmVondPtsRef::frmVondPtsRef(QWidget* padre) : DialogoGrafico(padre) {
    setObjectName("frmVondPtsRef");
    // Every slot starts undefined until PonerPuntosRef supplies a table. A slot counts as defined
    // only when its X differs from CoordenadaIndefinida.
    for (PuntoXYZ& p : PuntosRef) p = {CoordenadaIndefinida, CoordenadaIndefinida, CoordenadaIndefinida};
    auto* capa = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Seleccione el Punto de Referencia"), this);
    Frame1->setObjectName("Frame1");
    auto* g = new QGridLayout(Frame1);
    grupo_ = new QButtonGroup(this);
    for (int k = 0; k < 12; ++k) {
        // Options 1 to 9 get mnemonics &1 to &9 and option 10 gets "1&0", so Alt+0 reaches it.
        // Options 11 and 12 get no mnemonic.
        const QString titulo = k < 9 ? QStringLiteral("&%1").arg(k + 1) : (k == 9 ? QStringLiteral("1&0") : QString::number(k + 1));
        optRef[k] = new QRadioButton(titulo, Frame1);
        optRef[k]->setObjectName(QStringLiteral("optRef%1").arg(k));
        grupo_->addButton(optRef[k], k);
        g->addWidget(optRef[k], k, 0);
        std::array<QLineEdit*, 12>* cajas[3] = {&txtXRef, &txtYRef, &txtZRef};
        const char* ejes[3] = {"X", "Y", "Z"};
        for (int e = 0; e < 3; ++e) {
            auto* l = new QLabel(QStringLiteral("%1: ").arg(ejes[e]), Frame1);
            l->setObjectName(QStringLiteral("lbl%1Ref%2").arg(ejes[e]).arg(k));
            // The box comes from DialogoGrafico::Caja and is then reparented into the frame, so
            // the frame's layout owns it.
            QLineEdit* c = Caja(QStringLiteral("txt%1Ref%2").arg(ejes[e]).arg(k).toUtf8().constData());
            c->setParent(Frame1);
            c->setAlignment(Qt::AlignRight);
            c->setMinimumWidth(e == 2 ? 90 : 130);
            (*cajas[e])[k] = c;
            g->addWidget(l, k, 1 + 2 * e, Qt::AlignRight);
            g->addWidget(c, k, 2 + 2 * e);
        }
    }
    g->setColumnStretch(2, 2);
    g->setColumnStretch(4, 2);
    g->setColumnStretch(6, 1);
    capa->addWidget(Frame1);
    chkVis = new QCheckBox(QStringLiteral("&Visualizar los puntos y activar proximidad."), this);
    chkVis->setObjectName("chkVis");
    capa->addWidget(chkVis);
    cmdAnulaPt = Boton("Anular &Punto", "cmdAnulaPt");
    cmdAnulaTodos = Boton("Anular &Todos", "cmdAnulaTodos");
    cmdOk = Boton("&Aceptar", "cmdOk");
    QHBoxLayout* pie = Pie(lblCopyRight, {cmdOk});
    pie->insertWidget(0, cmdAnulaPt);
    pie->insertWidget(1, cmdAnulaTodos);
    capa->addLayout(pie);
    connect(cmdAnulaPt, &QPushButton::clicked, this, [this] { cmdAnulaPt_Click(); });
    connect(cmdAnulaTodos, &QPushButton::clicked, this, [this] { cmdAnulaTodos_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { accept(); });
    // The tab chain runs from the first option to the check box, the two clear buttons and
    // Aceptar.
    QWidget* anterior = optRef[0];
    for (QWidget* w : {static_cast<QWidget*>(chkVis), static_cast<QWidget*>(cmdAnulaPt),
                       static_cast<QWidget*>(cmdAnulaTodos), static_cast<QWidget*>(cmdOk)}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    InstalaTeclas();
}

// This only stores the values; the controls are filled later, when exec calls Form_Load.
void frmVondPtsRef::PonerPuntosRef(bool edicion, bool visualizar, const PuntosReferencia& puntos) {
    Edicion = edicion;
    Visualizar = visualizar;
    PuntosRef = puntos;
}

void frmVondPtsRef::LeerPuntosRef(int& indice, bool& visualizar, PuntosReferencia& puntos) const {
    indice = PuntoElegido;
    visualizar = Visualizar;
    puntos = PuntosRef;
}

bool frmVondPtsRef::Definido(int k) const { return PuntosRef[static_cast<std::size_t>(k)].X != CoordenadaIndefinida; }

void frmVondPtsRef::MuestraFila(int k) {
    const PuntoXYZ& p = PuntosRef[static_cast<std::size_t>(k)];
    const bool hay = Definido(k);
    txtXRef[k]->setText(hay ? Numero(p.X) : QString());
    txtYRef[k]->setText(hay ? Numero(p.Y) : QString());
    txtZRef[k]->setText(hay ? Numero(p.Z) : QString());
    // An empty row can still be chosen in editing mode, so a new point can be taken into it. In
    // choosing mode an empty row is disabled.
    optRef[k]->setEnabled(hay || Edicion);
}

void frmVondPtsRef::Form_Load() {
    setWindowTitle(QString::fromUtf8("Quimbrel - Puntos de Referencia"));
    lblCopyRight->setText(QString::fromStdString(SubcadenaCaracteres(textoFamilia_, 0, 8)));
    // The boxes are always disabled and only display values.
    for (int k = 0; k < 12; ++k)
        for (QLineEdit* c : {txtXRef[k], txtYRef[k], txtZRef[k]}) {
            c->clear();
            c->setEnabled(false);
        }
    if (!icono_.isNull()) setWindowIcon(icono_);
    chkVis->setChecked(Visualizar);
    // The check box and the clear buttons exist only in editing mode and are hidden otherwise.
    for (QWidget* w : {static_cast<QWidget*>(chkVis), static_cast<QWidget*>(cmdAnulaPt),
                       static_cast<QWidget*>(cmdAnulaTodos)}) {
        w->setEnabled(Edicion);
        w->setVisible(Edicion);
    }
    // No option selected, then the rows; the first row that can be chosen is
    // selected, in editing mode the first empty one when there is one.
    grupo_->setExclusive(false);
    for (QRadioButton* o : optRef) o->setChecked(false);
    grupo_->setExclusive(true);
    int elegida = -1, vacia = -1;
    for (int k = 0; k < 12; ++k) {
        MuestraFila(k);
        if (elegida < 0 && optRef[k]->isEnabled()) elegida = k;
        if (vacia < 0 && !Definido(k)) vacia = k;
    }
    // For example, in editing mode with slots 0 and 1 defined, row 0 is the first enabled row but
    // slot 2 is the first empty one, so row 2 is checked.
    if (Edicion && vacia >= 0) elegida = vacia;
    if (elegida >= 0) {
        optRef[elegida]->setChecked(true);
        optRef[elegida]->setFocus();
    } else {
        cmdOk->setFocus();
    }
}

int frmVondPtsRef::exec() {
    Form_Load();
    return DialogoGrafico::exec();
}

void frmVondPtsRef::Anula(int k) {
    PuntosRef[static_cast<std::size_t>(k)] = {CoordenadaIndefinida, CoordenadaIndefinida, CoordenadaIndefinida};
    MuestraFila(k);
}

void frmVondPtsRef::cmdAnulaPt_Click() {
    int k = 0;
    while (k < 12 && !(optRef[k]->isChecked() && optRef[k]->isEnabled())) ++k;
    // Clearing an empty slot, or having no usable checked row, only beeps.
    if (k == 12 || !Definido(k)) return avisos().Pitido();
    if (avisos().Mensaje("¿ Realmente desea anular el punto " + std::to_string(k + 1) + " ?", vbYesNo + vbQuestion,
                         "Anular Punto de Referencia") != vbYes)
        return;
    Anula(k);
}

void frmVondPtsRef::cmdAnulaTodos_Click() {
    int definidos = 0;
    // A defined slot adds 1 through the bool-to-int conversion.
    for (int k = 0; k < 12; ++k) definidos += Definido(k);
    if (definidos == 0) return avisos().Pitido();
    if (avisos().Mensaje("¿ Realmente desea anular TODOS los puntos ?", vbYesNo + vbQuestion,
                         "Anular Puntos de Referencia") != vbYes)
        return;
    for (int k = 0; k < 12; ++k) Anula(k);
}

void frmVondPtsRef::done(int resultado) {
    // While cmdOk is disabled, closing is refused with a beep and the dialog stays open.
    if (!cmdOk->isEnabled()) return avisos().Pitido();
    Visualizar = chkVis->isChecked();
    PuntoElegido = -1;
    for (int k = 0; k < 12 && PuntoElegido < 0; ++k) {
        if (!optRef[k]->isChecked()) continue;
        // In editing mode the checked row is taken even when it is empty. In choosing mode it must
        // be enabled and hold a point, otherwise PuntoElegido stays -1.
        if (Edicion || (optRef[k]->isEnabled() && Definido(k))) PuntoElegido = k;
    }
    DialogoGrafico::done(resultado);
}
