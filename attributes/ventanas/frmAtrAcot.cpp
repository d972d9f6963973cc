/*
 * Dimension attribute dialog, built directly on DialogoAtributos with its own CajasAcot.
 * CargaPropia fills cajas_ from the element through CargaAcot and shows the values. LeeCajas takes
 * the controls back into cajas_, CompruebaPropia validates through CompruebaAcot and EscribePropia
 * writes through EscribeAcot. While capturing, a mode change goes through ActualizaModoAcot, which
 * recomputes whether the distance box applies.
 */
#include "attributes/ventanas/frmAtrAcot.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "core/documento/cldGElto.h"

frmAtrAcot::frmAtrAcot(QWidget* padre) : DialogoAtributos(padre) {
    setObjectName("frmAtrAcot");
    FrameRotulo = CreaMarco("FrameRotulo", "Valor de Acotación");
    txtRotulo = CreaCaja("txtRotulo");
    (new QVBoxLayout(FrameRotulo))->addWidget(txtRotulo);

    FrameModoAcot = CreaMarco("FrameModo", "Modo");
    optModo2 = new QRadioButton(QStringLiteral("2 Puntos y  Distancia:"));
    optModo2->setObjectName("optModo2");
    optModo3 = new QRadioButton(QStringLiteral("3 Puntos."));
    optModo3->setObjectName("optModo3");
    txtDistancia = CreaCaja("txtDistancia", 16);
    txtDistancia->setMinimumWidth(110);
    auto* capaModo = new QGridLayout(FrameModoAcot);
    capaModo->addWidget(optModo2, 0, 0);
    capaModo->addWidget(txtDistancia, 0, 1);
    capaModo->addWidget(optModo3, 1, 0);
    // Both buttons share CambiaModo, which rereads which of them is checked.
    for (QRadioButton* o : {optModo2, optModo3}) connect(o, &QRadioButton::clicked, this, [this] { CambiaModo(); });

    QGroupBox* tamaño = CreaMarco("FrameTamaño", "Tamaño");
    txtAltoAcot = CreaCaja("txtAlto", 4);
    auto* capaTamaño = new QHBoxLayout(tamaño);
    capaTamaño->addWidget(CreaEtiqueta("lblAlto", EtiquetaAltoAcot));
    capaTamaño->addWidget(txtAltoAcot);

    QGroupBox* posicion = CreaMarco("FramePosicion", "Posición del Valor de Acotación");
    SliderPosicion = new QSlider(Qt::Horizontal);
    SliderPosicion->setObjectName("SliderPosicion");
    // The value runs from -100 under "Izquierda" through 0 under "Centro" to 100 under "Derecha";
    // ticks every 25 give nine marks.
    SliderPosicion->setRange(-100, 100);
    SliderPosicion->setSingleStep(1);
    SliderPosicion->setPageStep(5);
    SliderPosicion->setTickPosition(QSlider::TicksBelow);
    SliderPosicion->setTickInterval(25);
    auto* capaPosicion = new QGridLayout(posicion);
    capaPosicion->addWidget(SliderPosicion, 0, 0, 1, 3);
    capaPosicion->addWidget(CreaEtiqueta("Label1", "Izquierda"), 1, 0, Qt::AlignLeft);
    capaPosicion->addWidget(CreaEtiqueta("Label3", "Centro"), 1, 1, Qt::AlignHCenter);
    capaPosicion->addWidget(CreaEtiqueta("Label2", "Derecha"), 1, 2, Qt::AlignRight);

    QWidget* botones = CreaBotones();
    auto* capa = new QGridLayout(this);
    capa->addWidget(FrameRotulo, 0, 0, 1, 2);
    capa->addWidget(FrameModoAcot, 1, 0);
    capa->addWidget(tamaño, 1, 1);
    capa->addWidget(posicion, 2, 0, 1, 2);
    capa->addWidget(botones, 3, 0, 1, 2);
    OrdenTab({txtRotulo, optModo2, txtDistancia, optModo3, txtAltoAcot, SliderPosicion, cmdAceptar, cmdCancelar});
    resize(480, 260);
}

// An element that does not suit a dimension is refused before anything is loaded.
bool frmAtrAcot::CargaPropia() {
    if (!SirveAcot(*Elto)) return false;
    cajas_ = CargaAcot(*Elto, Estado, Modificar);
    PonTexto(txtRotulo, cajas_.txtRotulo);
    PonTexto(txtAltoAcot, cajas_.txtAlto);
    PonTexto(txtDistancia, cajas_.txtDistancia);
    SliderPosicion->setValue(cajas_.Posicion);
    (cajas_.Modo2 ? optModo2 : optModo3)->setChecked(true);
    txtDistancia->setEnabled(cajas_.DistanciaActiva);
    // The frames are only ever disabled here, never re-enabled.
    if (!cajas_.ModoActivo) FrameModoAcot->setEnabled(false);
    if (!cajas_.RotuloActivo) FrameRotulo->setEnabled(false);
    Rinde(2);
    return true;
}

// While editing, the mode is fixed and nothing is recomputed. Otherwise the checked button goes
// into cajas_, ActualizaModoAcot recomputes DistanciaActiva, and the distance box is enabled and
// coloured to match.
void frmAtrAcot::CambiaModo() {
    if (Modificar) return;
    cajas_.Modo2 = optModo2->isChecked();
    ActualizaModoAcot(cajas_, Estado, Modificar);
    txtDistancia->setEnabled(cajas_.DistanciaActiva);
    Colorea(txtDistancia, cajas_.DistanciaActiva);
}

// PonCajas is empty in this dialog, so cajas_ flows to the controls only through CargaPropia and
// CambiaModo.
void frmAtrAcot::LeeCajas() {
    cajas_.txtRotulo = Texto(txtRotulo);
    cajas_.txtDistancia = Texto(txtDistancia);
    cajas_.txtAlto = Texto(txtAltoAcot);
    cajas_.Modo2 = optModo2->isChecked();
    cajas_.Posicion = SliderPosicion->value();
}

// Validation runs first. CambiaModo then reapplies the distance box state from the checked mode,
// whether or not validation passed.
bool frmAtrAcot::CompruebaPropia() {
    const bool bien = CompruebaAcot(cajas_, Estado, Modificar, *this);
    CambiaModo();
    return bien;
}

bool frmAtrAcot::EscribePropia() { return EscribeAcot(cajas_, *Elto, Modificar); }

// Focus goes to the control the engine recorded in cajas_.Foco.
void frmAtrAcot::Activacion() { PonFoco(cajas_.Foco); }
