/*
 * Builds the modal dialog for the two grids of the graphic window, proximity and display, each
 * made of a check box and a separation box. The caller stores flags, separations and window bounds
 * with PonerParametros, shows the dialog, then collects the result with LeerParametros. exec runs
 * Carga first, so the controls show the stored fields. CompruebaSeparacion writes SepProx or
 * SepVis as soon as a box's text is accepted, so an accepted separation stays even if the dialog
 * is then cancelled. Only Aceptar writes the two flags and clears Cancelado.
 */
#include "graphic/ventanas/frmVondCuadricula.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/defGeneral.h"
#include "graphic/DialogosGraficos.h"
#include "platform/Avisos.h"

namespace dg = defDialogosGraficos;

namespace {
// Puts the check box across both columns of the first row, and the label beside the given box on
// the second row. The new check box goes back through chk, which is why chk is a reference to a
// pointer.
QGroupBox* Marco(QWidget* padre, const char* titulo, QCheckBox*& chk, const char* textoChk, const char* textoLbl,
                 QLineEdit* caja) {
    auto* m = new QGroupBox(QString::fromUtf8(titulo), padre);
    auto* g = new QGridLayout(m);
    chk = new QCheckBox(QString::fromUtf8(textoChk), m);
    g->addWidget(chk, 0, 0, 1, 2);
    g->addWidget(new QLabel(QString::fromUtf8(textoLbl), m), 1, 0);
    g->addWidget(caja, 1, 1);
    return m;
}
}  // namespace

frmVondCuadricula::frmVondCuadricula(QWidget* padre) : DialogoGrafico(padre) {
    setWindowTitle(QString::fromUtf8("Parámetros de cuadrícula"));
    // The edit boxes must exist before Marco places them. The check boxes are created inside Marco
    // and written into chkProx and chkVis.
    txtProx = Caja("txtProx");
    txtVis = Caja("txtVis");
    auto* v = new QVBoxLayout(this);
    v->addWidget(Marco(this, "Proximidad", chkProx, "Proximidad en cuadrícula.", "Separación en proximidad:", txtProx));
    v->addWidget(Marco(this, "Visualización", chkVis, "Visualizar la cuadrícula.", "Separación en visualización:", txtVis));
    auto* botones = new QHBoxLayout;
    lblCopyRight = EtiquetaFamilia();
    botones->addWidget(lblCopyRight);
    botones->addStretch();
    cmdOk = new QPushButton(QString::fromUtf8("&Aceptar"), this);
    cmdCancelar = new QPushButton(QString::fromUtf8("&Cancelar"), this);
    // Neither button becomes the default button when it gets focus.
    cmdOk->setAutoDefault(false);
    cmdCancelar->setAutoDefault(false);
    botones->addWidget(cmdOk);
    botones->addWidget(cmdCancelar);
    v->addLayout(botones);
    setTabOrder(chkProx, txtProx);
    setTabOrder(txtProx, chkVis);
    setTabOrder(chkVis, txtVis);
    setTabOrder(txtVis, cmdOk);
    setTabOrder(cmdOk, cmdCancelar);
    // The lambda returns the result of CompruebaSeparacion. On success that method writes the
    // parsed value straight into SepProx or SepVis.
    Vigila(txtProx, [this] { return CompruebaSeparacion(txtProx, "proximidad", SepProx); });
    Vigila(txtVis, [this] { return CompruebaSeparacion(txtVis, "visualización", SepVis); });
    Exime(cmdCancelar);
    // Only this path copies the check boxes into CuadProx and CuadVis and sets Cancelado to false.
    // Cancelar just rejects, so the flags keep the values PonerParametros gave them.
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        CuadProx = chkProx->isChecked();
        CuadVis = chkVis->isChecked();
        Cancelado = false;
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    InstalaTeclas();
}

// Must run before the dialog is shown, because Carga reads these fields. The window bounds are
// used only to judge separations in CompruebaSeparacion.
void frmVondCuadricula::PonerParametros(bool cuadProx, bool cuadVis, double sepProx, double sepVis, double xMin,
                                        double yMin, double xMax, double yMax) {
    CuadProx = cuadProx, CuadVis = cuadVis, SepProx = sepProx, SepVis = sepVis;
    VentanaXMin = xMin, VentanaYMin = yMin, VentanaXMax = xMax, VentanaYMax = yMax;
}

void frmVondCuadricula::LeerParametros(bool& cancelado, bool& cuadProx, bool& cuadVis, double& sepProx,
                                       double& sepVis) const {
    cancelado = Cancelado, cuadProx = CuadProx, cuadVis = CuadVis, sepProx = SepProx, sepVis = SepVis;
}

void frmVondCuadricula::Carga() {
    // The label shows at most the first 8 characters of textoFamilia_.
    lblCopyRight->setText(QString::fromUtf8(textoFamilia_.substr(0, 8).c_str()));
    // Uses the same format that CompruebaSeparacion writes back, so a value looks the same before
    // and after it is accepted.
    txtProx->setText(QString::fromStdString(defGeneral::FormatoNumero(SepProx, 1, 4)));
    chkProx->setChecked(CuadProx);
    txtVis->setText(QString::fromStdString(defGeneral::FormatoNumero(SepVis, 1, 4)));
    chkVis->setChecked(CuadVis);
}

int frmVondCuadricula::exec() {
    Carga();
    return DialogoGrafico::exec();
}

// Parsing and the range test against the window are left to dg::CompruebaSeparacion; this method
// only reacts to the outcome. Invalid text, or a value that is too small, warns, reselects the box
// and returns false. A low value asks a question and passes only on Yes. An accepted value is
// stored and the box is rewritten in the standard format.
bool frmVondCuadricula::CompruebaSeparacion(QLineEdit* caja, const char* nombre, double& separacion) {
    const std::string texto = caja->text().toStdString();
    const std::string titulo = std::string("Valor de separación en ") + nombre;
    double v = 0;
    switch (dg::CompruebaSeparacion(texto, VentanaXMin, VentanaYMin, VentanaXMax, VentanaYMax, v)) {
    case dg::Separacion::NoValida:
        avisos().Mensaje(dg::MensajeSeparacionNoValida(nombre, texto), vbExclamation, titulo);
        Reselecciona(caja);
        return false;
    case dg::Separacion::MuyBaja:
        avisos().Mensaje(dg::MensajeSeparacionMuyBaja(v), vbExclamation, titulo);
        Reselecciona(caja);
        return false;
    case dg::Separacion::DemasiadoBaja:
        // vbDefaultButton2 makes No the default answer, so confirming without choosing refuses the
        // low value.
        if (avisos().Mensaje(dg::PreguntaSeparacionBaja(v), vbYesNo + vbDefaultButton2 + vbQuestion, titulo) != vbYes) {
            Reselecciona(caja);
            return false;
        }
        break;
    case dg::Separacion::Aceptada: break;
    }
    // Reached only for Aceptada, or for DemasiadoBaja answered Yes.
    separacion = v;
    caja->setText(QString::fromStdString(defGeneral::FormatoNumero(v, 1, 4)));
    return true;
}
