/*
 * A modal dialog for choosing 3 to 7 defined reference points. exec runs Form_Load, which resets
 * the result and lists each defined slot, and refuses to show the dialog when fewer than 3 slots
 * are defined. Each list row stores its slot number. On Aceptar, cmdOk_Click checks the count,
 * marks the chosen slots in Seleccion and clears Cancelado. Cancelar or the close box leave the
 * reset result as it was.
 */
#include "raster/ventanas/frmVondSelPtsRef.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/CoordenadaIndefinida.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "platform/Avisos.h"

frmVondSelPtsRef::frmVondSelPtsRef(QWidget* padre) : DialogoGrafico(padre) {
    setObjectName("frmVondSelPtsRef");
    for (PuntoXYZ& p : PuntosRef) p = {CoordenadaIndefinida, CoordenadaIndefinida, CoordenadaIndefinida};
    auto* capa = new QVBoxLayout(this);
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName("lblTitulo");
    capa->addWidget(lblTitulo);
    lstSel = new QListWidget(this);
    lstSel->setObjectName("lstSel");
    // In MultiSelection mode a click toggles a row without dropping the others.
    lstSel->setSelectionMode(QAbstractItemView::MultiSelection);
    lstSel->setMinimumHeight(200);
    capa->addWidget(lstSel, 1);
    cmdOk = Boton("&Aceptar", "cmdOk");
    cmdCancelar = Boton("&Cancelar", "cmdCancelar");
    capa->addLayout(Pie(lblCopyRight, {cmdOk, cmdCancelar}));
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    setTabOrder(lstSel, cmdOk);
    setTabOrder(cmdOk, cmdCancelar);
    InstalaTeclas();
    resize(560, 360);
}

std::string frmVondSelPtsRef::Titulo() const { return "Quimbrel - Selección de Puntos de Referencia"; }

void frmVondSelPtsRef::PonerPuntos(const PuntosReferencia& puntos) { PuntosRef = puntos; }

void frmVondSelPtsRef::LeerSeleccion(bool& cancelado, std::array<bool, 13>& seleccion) const {
    cancelado = Cancelado;
    seleccion = Seleccion;
}

bool frmVondSelPtsRef::Form_Load() {
    setWindowTitle(QString::fromStdString(Titulo()));
    lblCopyRight->setText(QString::fromStdString(SubcadenaCaracteres(textoFamilia_, 0, 8)));
    lblTitulo->setText(QString::fromUtf8(
        "Seleccione los puntos de referencia (mínimo 3, máximo 7) para\n"
        "el ajuste de coordenadas (georreferenciación manual).\n"
        "Los puntos seleccionados sustituirán a los puntos de ajuste anteriores.\n"
        "Se mantendrá el orden de los puntos pero no la numeración."));
    if (!icono_.isNull()) setWindowIcon(icono_);
    // The result is reset at every load, so a refusal or a cancel reports cancelled with no slot
    // chosen.
    Cancelado = true;
    Seleccion.fill(false);
    int definidos = 0;
    for (int k = 0; k < 12; ++k) definidos += PuntosRef[static_cast<std::size_t>(k)].X != CoordenadaIndefinida;
    if (definidos < 3) {
        avisos().Pitido();
        return false;
    }
    lstSel->clear();
    for (int k = 0; k < 12; ++k) {
        const PuntoXYZ& p = PuntosRef[static_cast<std::size_t>(k)];
        if (p.X == CoordenadaIndefinida) continue;
        auto f = [](double v) { return defGeneral::FormatoNumero(v, 1, 4); };
        auto* fila = new QListWidgetItem(QString::fromStdString(std::to_string(k + 1) + "  X=" + f(p.X) + "  Y=" +
                                                                f(p.Y) + "  Z=" + f(p.Z)),
                                         lstSel);
        // The slot number is kept on the row because the rows skip undefined slots. For example,
        // with slots 0, 2 and 5 defined, rows 0, 1 and 2 carry slots 0, 2 and 5.
        fila->setData(Qt::UserRole, k);
    }
    // NoUpdate makes the first row current for the keyboard without selecting it.
    lstSel->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    lstSel->setFocus();
    return true;
}

int frmVondSelPtsRef::exec() {
    // When Form_Load refuses, the dialog never opens and exec reports Rejected.
    if (!Form_Load()) return Rejected;
    return DialogoGrafico::exec();
}

void frmVondSelPtsRef::cmdOk_Click() {
    std::vector<int> elegidos;
    for (QListWidgetItem* f : lstSel->selectedItems()) {
        const int k = f->data(Qt::UserRole).toInt();
        // Only slot numbers 0 to 11 are kept.
        if (k >= 0 && k <= 11) elegidos.push_back(k);
    }
    const int n = static_cast<int>(elegidos.size());
    // A count out of range shows a message and leaves the dialog open with its selection as it
    // was.
    if (n < 3 || n > 7) {
        avisos().Mensaje(n < 3 ? "Debe seleccionar al menos 3 puntos de referencia."
                               : "Debe seleccionar como máximo 7 puntos de referencia.",
                         vbOKOnly + vbExclamation, Titulo());
        return;
    }
    // Seleccion is indexed by slot, not by list row.
    for (int k : elegidos) Seleccion[static_cast<std::size_t>(k)] = true;
    Cancelado = false;
    accept();
}
