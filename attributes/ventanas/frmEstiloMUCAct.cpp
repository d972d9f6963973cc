/*
 * A modal chooser of the MUC centroid style. Each of its five radio buttons is tied to a style
 * code through the Opciones table, by position. The caller puts a style with PonerEstilo and then
 * calls exec, which runs Carga to check the matching button and then waits. After Aceptar,
 * LeerEstilo returns the checked button's code; after Cancelar it returns the style put before,
 * since reject leaves EstiloMUC untouched.
 */
#include "attributes/ventanas/frmEstiloMUCAct.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/PaginaCodigos.h"

namespace {

// Entry i of Opciones gives the object name, label and style code of button opciones_[i], so the
// table order must match the button order.
struct Opcion {
    const char* nombre;
    const char* texto;
    std::int16_t estilo;
};
constexpr Opcion Opciones[] = {
    {"Option1", "&Urbana.", 22},
    {"Option2", "&Rústica.", 33},
    {"Option3", "Libre. Rotular 7 caracteres &Izda. Ref. Catastral.", 55},
    {"Option4", "Libre. Rotular 7 caracteres &Dcha. Ref. Catastral.", 66},
    {"Option5", "&Libre. Rotular 14 caracteres de Ref. Catastral.", 44},
};

}  // namespace

frmEstiloMUCAct::frmEstiloMUCAct(QWidget* padre) : QDialog(padre) {
    setObjectName("frmEstiloMUCAct");
    setWindowTitle(QStringLiteral("Estilo centroides MUC"));
    setModal(true);
    auto* marco = new QGroupBox(QStringLiteral("Estilo centroides MUC"));
    marco->setObjectName("Frame1");
    auto* v = new QVBoxLayout(marco);
    for (std::size_t i = 0; i < opciones_.size(); ++i) {
        // The labels are UTF-8 literals with accented letters, hence fromUtf8.
        opciones_[i] = new QRadioButton(QString::fromUtf8(Opciones[i].texto));
        opciones_[i]->setObjectName(Opciones[i].nombre);
        v->addWidget(opciones_[i]);
    }
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"));
    cmdAceptar->setObjectName("cmdAceptar");
    cmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    cmdCancelar->setObjectName("cmdCancelar");
    cmdCancelar->setAutoDefault(false);
    lblCopyRight = new QLabel;
    lblCopyRight->setObjectName("lblCopyRight");
    auto* botones = new QHBoxLayout;
    botones->addWidget(lblCopyRight);
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(marco);
    capa->addLayout(botones);
    QWidget* previo = opciones_[0];
    for (QWidget* w : std::initializer_list<QWidget*>{opciones_[1], opciones_[2], opciones_[3], opciones_[4],
                                                     cmdAceptar, cmdCancelar}) {
        setTabOrder(previo, w);
        previo = w;
    }
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { QDialog::reject(); });
}

void frmEstiloMUCAct::valCopyRight(const std::string& texto) { TextoFamilia = texto; }

void frmEstiloMUCAct::PonerEstilo(std::int16_t estilo) { EstiloMUC = estilo; }

void frmEstiloMUCAct::Carga() {
    lblCopyRight->setText(QString::fromStdString(SubcadenaCaracteres(TextoFamilia, 0, 8)));
    for (QRadioButton* o : opciones_) {
        // Auto-exclusive buttons cannot be unchecked directly, so exclusivity is lifted while
        // clearing; this way no check survives from an earlier showing.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    // The fifth button (style 44) is the fallback: a style of 0, which no entry has, checks
    // "Libre. Rotular 14 caracteres".
    QRadioButton* elegida = opciones_[4];
    for (std::size_t i = 0; i < opciones_.size(); ++i)
        if (Opciones[i].estilo == EstiloMUC) elegida = opciones_[i];
    elegida->setChecked(true);
    elegida->setFocus();
    // This show is modeless; exec() afterwards makes the dialog modal and waits.
    show();
}

int frmEstiloMUCAct::exec() {
    Carga();
    return QDialog::exec();
}

void frmEstiloMUCAct::cmdAceptar_Click() {
    // Code 44 is what is kept if no button is checked.
    EstiloMUC = 44;
    for (std::size_t i = 0; i < opciones_.size(); ++i)
        if (opciones_[i]->isChecked()) {
            EstiloMUC = Opciones[i].estilo;
            break;
        }
    accept();
}

void frmEstiloMUCAct::keyPressEvent(QKeyEvent* e) {
    // No button answers Escape.
    if (e->key() == Qt::Key_Escape) {
        // Accepting the event keeps QDialog::keyPressEvent from rejecting the dialog, so Escape is
        // simply ignored.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
