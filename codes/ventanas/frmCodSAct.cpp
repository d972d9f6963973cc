// The current code-set chooser.
#include "codes/ventanas/frmCodSAct.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "codes/ConjuntosCodigos.h"
#include "codes/ventanas/AyudasVentana.h"
#include "core/base/PaginaCodigos.h"

namespace {
// Options in the order of the dialog: every code first, then the seven sets.
constexpr int Orden[] = {7, 0, 1, 2, 3, 4, 5, 6};
}  // namespace

// Creates one radio button per display mode, in the order of Orden. Each button is added to the
// group with its mode's mask as its id, so the checked id is the mask itself. The buttons are
// named Option1 to Option8 so that PonerSeleccion can find them by position.
frmCodSAct::frmCodSAct(QWidget* padre) : QDialog(padre) {
    setObjectName("frmCodSAct");
    const QString titulo = QString::fromUtf8("Selección de códigos actual");
    setWindowTitle(titulo);
    auto* marco = new QGroupBox(titulo, this);
    marco->setObjectName("Frame1");
    auto* grupo = new QButtonGroup(this);
    auto* v = new QVBoxLayout(marco);
    for (int i = 0; i < 8; ++i) {
        const auto& m = conjuntos::Modos()[Orden[i]];
        auto* o = new QRadioButton(QString::fromUtf8(m.Opcion), marco);
        o->setObjectName(QString("Option%1").arg(i + 1));
        grupo->addButton(o, m.Mascara);
        v->addWidget(o);
    }
    auto* aceptar = ayudas::PieAceptarCancelar(this, marco, "cmdAceptar");
    // Starts with mask 0 until the caller passes in the present mode.
    PonerSeleccion(0);

    connect(aceptar, &QPushButton::clicked, this, [this, grupo] {
        // checkedId is -1 when no option is checked, and then the mask given to PonerSeleccion is
        // kept. Cancelling never reaches this line, so LeerSeleccion then returns the mask that
        // was passed in.
        if (grupo->checkedId() >= 0) mascaraActual_ = static_cast<std::int16_t>(grupo->checkedId());
        accept();
    });
}

void frmCodSAct::valCopyRight(const std::string& v) {
    findChild<QLabel*>("lblCopyRight")->setText(ayudas::TextoCopyRight(v));
}

// mascaraActual_ keeps the mask exactly as given, but the check mark goes to the option whose mask
// equals MascaraInicial(mask). If no option matches, no check mark changes.
void frmCodSAct::PonerSeleccion(std::int16_t mascara) {
    mascaraActual_ = mascara;
    const std::int16_t inicial = conjuntos::MascaraInicial(mascara);
    for (int i = 0; i < 8; ++i)
        if (conjuntos::Modos()[Orden[i]].Mascara == inicial)
            findChild<QRadioButton*>(QString("Option%1").arg(i + 1))->setChecked(true);
}
