/*
 * Builds the modal dialog for two reference points in origin and the same two in destination, used
 * to recalculate coordinates. The boxes txt[0..7] correspond to valores_ as
 * Xo1,Yo1,Xo2,Yo2,Xd1,Yd1,Xd2,Yd2. Each box writes its value when it passes txt_Validate, and each
 * Puntos Ref. button fills one point from the reference list. Aceptar checks the eight values with
 * defPuntosMover::Revisa and asks for confirmations, then sets Resultado to 0; LeerPuntosMover
 * copies the points only in that case.
 */
#include "graphic/ventanas/frmVondPtsMover.h"

#include <cmath>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "graphic/PuntosMover.h"
#include "platform/Avisos.h"

namespace {
constexpr const char* TituloAplicacion = "Quimbrel";
QString Numero(double v) { return QString::fromStdString(defGeneral::FormatoNumero(v, 1, 4)); }
}  // namespace

frmVondPtsMover::frmVondPtsMover(QWidget* padre) : DialogoGrafico(padre) {
    setObjectName("frmVondPtsMover");
    auto* capa = new QVBoxLayout(this);
    lblOrient = new QLabel(QString::fromUtf8(
        "Introduzca las coordenadas de los dos puntos de referencia con sus valores en origen y en destino para "
        "el recálculo de las coordenadas. El recálculo implica que puede haber desplazamiento, giro y cambio de "
        "escala (en este caso se modifican las superficies de los recintos). Si hay giro, los centroides y puntos "
        "acotados mantienen el ángulo original, mientras que los rótulos generales si que los gira y desplaza, "
        "dependiendo del tipo de justificación del texto, con el fin de que mantengan la posición relativa al resto "
        "de elementos una vez girados (no se hace en los centroides para evitar que puedan salirse de su "
        "recinto)."), this);
    lblOrient->setObjectName("lblOrient");
    lblOrient->setWordWrap(true);
    capa->addWidget(lblOrient);
    // Point k = 2·marco + punto: k 0 and 1 are the origin points, 2 and 3 the destination points.
    // Its X and Y boxes are 2k and 2k+1. For example, the destination point 2 Y box is marco 1,
    // punto 1, k 3, index 7.
    const char* nombres[8] = {"txt1", "txt2", "txt3", "txt4", "txt5", "txt6", "txt7", "txt8"};
    for (int marco = 0; marco < 2; ++marco) {
        auto* f = new QGroupBox(QString::fromUtf8(marco == 0 ? "Coordenadas en ORIGEN" : "Coordenadas en DESTINO"),
                                this);
        f->setObjectName(marco == 0 ? "Frame1" : "Frame2");
        (marco == 0 ? Frame1 : Frame2) = f;
        auto* g = new QGridLayout(f);
        g->addWidget(new QLabel(QStringLiteral("Coordenada  X"), f), 0, 1, Qt::AlignHCenter);
        g->addWidget(new QLabel(QStringLiteral("Coordenada  Y"), f), 0, 2, Qt::AlignHCenter);
        for (int punto = 0; punto < 2; ++punto) {
            const int fila = 1 + punto, k = 2 * marco + punto;
            g->addWidget(new QLabel(QString::fromUtf8(punto == 0 ? "Punto 1:" : "Punto 2:"), f), fila, 0);
            for (int eje = 0; eje < 2; ++eje) {
                QLineEdit* c = Caja(nombres[2 * k + eje]);
                c->setParent(f);
                c->setMaxLength(20);
                c->setMinimumWidth(140);
                c->setAlignment(Qt::AlignRight);
                txt[2 * k + eje] = c;
                g->addWidget(c, fila, 1 + eje);
            }
            cmdPtsRef[k] = new QPushButton(QStringLiteral("Puntos Ref."), f);
            cmdPtsRef[k]->setObjectName(QStringLiteral("cmdPtsRef%1").arg(k));
            cmdPtsRef[k]->setAutoDefault(false);
            g->addWidget(cmdPtsRef[k], fila, 3);
            connect(cmdPtsRef[k], &QPushButton::clicked, this, [this, k] { cmdPtsRef_Click(k); });
        }
        g->setColumnStretch(1, 1);
        g->setColumnStretch(2, 1);
        capa->addWidget(f);
    }
    capa->addStretch();
    cmdOk = Boton("&Aceptar", "cmdOk");
    cmdCancel = Boton("&Cancelar", "cmdCancel");
    capa->addLayout(Pie(lblCopyRight, {cmdOk, cmdCancel}));
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    Exime(cmdCancel);
    // Each box is validated by txt_Validate with its own index, which is the slot it writes in
    // valores_.
    for (int i = 0; i < 8; ++i) Vigila(txt[i], [this, i] { return txt_Validate(i); });
    // Tab order follows the index order, so it runs through the origin boxes before the
    // destination boxes.
    for (int i = 0; i + 1 < 8; ++i) setTabOrder(txt[i], txt[i + 1]);
    setTabOrder(txt[7], cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    InstalaTeclas();
    resize(560, 420);
}

std::string frmVondPtsMover::Titulo() const {
    return std::string(TituloAplicacion) + " - Pts. Referencia para recálculo de coordenadas";
}

// Aceptar stays disabled while the boxes are filled from valores_, and is enabled again at the
// end.
void frmVondPtsMover::Form_Load() {
    cmdOk->setEnabled(false);
    setWindowTitle(QString::fromStdString(Titulo()));
    lblCopyRight->setText(QString::fromStdString(SubcadenaCaracteres(textoFamilia_, 0, 8)));
    if (!icono_.isNull()) setWindowIcon(icono_);
    for (int i = 0; i < 8; ++i) txt[i]->setText(Numero(valores_[i]));
    cmdOk->setEnabled(true);
}

int frmVondPtsMover::exec() {
    Form_Load();
    return DialogoGrafico::exec();
}

bool frmVondPtsMover::txt_Validate(int indice) {
    // The text is upper-cased and stripped of blanks before the EsNumero test. Any ErrorSistema
    // from ValNum also counts as invalid.
    std::string texto = defGeneral::QuitaBlancos(txt[indice]->text().toUpper().toStdString());
    double v = 0;
    bool valido = defGeneral::EsNumero(texto);
    if (valido) {
        try {
            v = defGeneral::ValNum(texto);
        } catch (const ErrorSistema&) {
            valido = false;
        }
    }
    // A coordinate beyond the range of numbers is no coordinate either.
    if (!valido || !std::isfinite(v)) {
        avisos().Mensaje("Valor no válido. Repita.", vbOKOnly, TituloAplicacion);
        Reselecciona(txt[indice]);
        return false;
    }
    // valores_ keeps full precision; only the box shows the four-decimal rounding.
    valores_[indice] = v;
    txt[indice]->setText(Numero(v));
    return true;
}

void frmVondPtsMover::cmdPtsRef_Click(int indice) {
    // The boxes show four decimals; the values keep the point unrounded.
    const std::optional<PuntoXYZ> p = PuntosRef.Elige(textoFamilia_, this, txt[2 * indice], txt[2 * indice + 1]);
    // When no point is chosen, valores_ keeps its previous values. indice is the point k, so slots
    // 2k and 2k+1 hold its X and Y.
    if (!p) return;
    valores_[2 * indice] = p->X;
    valores_[2 * indice + 1] = p->Y;
}

void frmVondPtsMover::cmdOk_Click() {
    const auto& v = valores_;
    const defPuntosMover::Revision r = defPuntosMover::Revisa(gm_, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    const std::string titulo = Titulo();
    // Every refusal in this method returns without accept. The dialog stays open and Resultado is
    // left as it was. Equal origin or destination points are refused outright; distances below 1
    // need a Yes.
    if (r.DistanciaOrigen == 0) {
        avisos().Mensaje("Los puntos origen son iguales. Repita.", vbOKOnly + vbExclamation, titulo);
        return;
    }
    if (r.DistanciaDestino == 0) {
        avisos().Mensaje("Los puntos destino son iguales. Repita.", vbOKOnly + vbExclamation, titulo);
        return;
    }
    if (r.DistanciaOrigen < 1 &&
        avisos().Mensaje(defPuntosMover::AvisoProximos(true, r.DistanciaOrigen), vbYesNo + vbQuestion, titulo) != vbYes)
        return;
    if (r.DistanciaDestino < 1 &&
        avisos().Mensaje(defPuntosMover::AvisoProximos(false, r.DistanciaDestino), vbYesNo + vbQuestion, titulo) !=
            vbYes)
        return;
    // The final summary from Revisa must also be answered Yes before anything is accepted.
    if (avisos().Mensaje(r.Resumen + "¿ Es correcto ?\n", vbYesNo + vbQuestion, titulo) != vbYes) return;
    // 0 is the only value that makes LeerPuntosMover copy the points. Cancelar never touches
    // Resultado.
    Resultado = 0;
    accept();
}

// Resultado_ is always written. The eight coordinates are written only when Resultado is 0;
// otherwise the caller's variables keep their values.
void frmVondPtsMover::LeerPuntosMover(std::int16_t& Resultado_, double& Xo1, double& Yo1, double& Xo2, double& Yo2,
                                      double& Xd1, double& Yd1, double& Xd2, double& Yd2) {
    Resultado_ = Resultado;
    if (Resultado != 0) return;
    double* destino[8] = {&Xo1, &Yo1, &Xo2, &Yo2, &Xd1, &Yd1, &Xd2, &Yd2};
    for (int i = 0; i < 8; ++i) *destino[i] = valores_[i];
}
