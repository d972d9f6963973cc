/*
 * Shared base of the centroid dialogs. It builds the label frame and lays the common frames beside
 * each dialog's own ones, and binds line edits and check boxes to strings and bools in the
 * engine's structures through Enlaza. LeeCajas copies every bound control into its variable, plus
 * the text area, the chosen option and the image name once CargaComunes has supplied the common
 * fields. PonCajas copies the values back, setting a box's text only when it differs. AlSalir and
 * EligeVia wrap engine work in this read, work, write-back cycle, so the engine code works only on
 * the strings.
 */
#include "attributes/ventanas/DialogoCentroide.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/ErrorInesperado.h"
#include "attributes/AtrUrb.h"
#include "core/base/RegistroVentanas.h"
#include "core/documento/clDat.h"
#include "comunes/ventanas/ComprobacionSalida.h"
#include "raster/Selectores.h"

DialogoCentroide::DialogoCentroide(QWidget* padre) : DialogoAtributos(padre) {
    FrameRotulo = CreaMarco("FrameRotulo", "Rótulo");
    txtRotulo = CreaCaja("txtRotulo");
    (new QVBoxLayout(FrameRotulo))->addWidget(txtRotulo);
    salida_ = new ComprobacionSalida(this);
}

void DialogoCentroide::Distribuye(const std::vector<QWidget*>& propios) {
    QGroupBox* modo = CreaMarcoModo();
    QGroupBox* cota = CreaMarcoCota();
    QGroupBox* imagen = CreaMarcoImagen();
    QGroupBox* texto = CreaMarcoTexto();
    QWidget* botones = CreaBotones();
    // cmdCancelar exists only after CreaBotones, so it is passed to the exit checker here and not
    // in the constructor.
    salida_->Exime(cmdCancelar);
    auto* izquierda = new QVBoxLayout;
    // Each dialog's own frames come first on the left, above the placement and z frames.
    for (QWidget* w : propios) izquierda->addWidget(w);
    izquierda->addWidget(modo);
    izquierda->addWidget(cota);
    izquierda->addStretch(1);
    auto* derecha = new QVBoxLayout;
    // The picture and the text area share the right column equally, and that column takes any
    // extra width.
    derecha->addWidget(imagen, 1);
    derecha->addWidget(texto, 1);
    auto* capa = new QGridLayout(this);
    capa->addLayout(izquierda, 0, 0);
    capa->addLayout(derecha, 0, 1);
    capa->addWidget(botones, 1, 0, 1, 2);
    capa->setColumnStretch(1, 1);
}

QCheckBox* DialogoCentroide::CreaCasilla(const char* nombre, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto));
    c->setObjectName(nombre);
    return c;
}

QGroupBox* DialogoCentroide::CreaMarcoVia(Centroides::Portal& portal, std::string* paraje) {
    FrameVia = CreaMarco("FrameVia", "Vía");
    txtVia = CreaCaja("txtVia", 5);
    txtPolicia = CreaCaja("txtPolicia", 4);
    txtDuplicado = CreaCaja("txtDuplicado", 1);
    cmdElin = new QPushButton(QStringLiteral("Ent. &Lin."));
    cmdElin->setObjectName("cmdElin");
    cmdElin->setAutoDefault(false);
    auto* v = new QGridLayout(FrameVia);
    // The MUC dialogs carry the place code too, and shorter captions.
    v->addWidget(CreaEtiqueta("lblVia", paraje ? "Cod. Vía:" : "Código de Vía:"), 0, 0);
    v->addWidget(txtVia, 0, 1);
    v->addWidget(cmdElin, 0, 2);
    v->addWidget(CreaEtiqueta("lblPolicia", paraje ? "N. Policía:" : "N. de Policía:"), 1, 0);
    v->addWidget(txtPolicia, 1, 1);
    v->addWidget(CreaEtiqueta("lblDuplicado", "Duplicado:"), 2, 0);
    v->addWidget(txtDuplicado, 2, 1);
    if (paraje) {
        txtParaje = CreaCaja("txtParaje", 5);
        v->addWidget(CreaEtiqueta("lblParaje", "Código de Paraje (opcional):"), 3, 0);
        v->addWidget(txtParaje, 3, 1);
        Enlaza(txtParaje, paraje);
    }
    // portal and paraje are bound by address and captured by reference, so they must live as long
    // as the dialog.
    Enlaza(txtVia, &portal.txtVia);
    Enlaza(txtPolicia, &portal.txtPolicia);
    Enlaza(txtDuplicado, &portal.txtDuplicado);
    // Leaving the duplicate box normalises its text through the engine and always lets the focus
    // go.
    AlSalir(txtDuplicado, [&portal] {
        portal.txtDuplicado = Centroides::NormalizaDuplicado(portal.txtDuplicado);
        return true;
    });
    connect(cmdElin, &QPushButton::clicked, this, [this, &portal] { EligeVia(&portal.txtVia); });
    return FrameVia;
}

QGroupBox* DialogoCentroide::CreaMarcoManzana(QLineEdit*& txtManzana, QLineEdit*& txtPlano) {
    QGroupBox* marco = CreaMarco("FrameManzana", "Manzana");
    // The boxes go back through the reference parameters, and the caller binds them.
    txtManzana = CreaCaja("txtManzana", 5);
    txtPlano = CreaCaja("txtPlano", 7);
    auto* m = new QGridLayout(marco);
    m->addWidget(CreaEtiqueta("lblManzana", "Manzana:"), 0, 0);
    m->addWidget(txtManzana, 0, 1);
    m->addWidget(CreaEtiqueta("lblPlano", "Plano:"), 0, 2);
    m->addWidget(txtPlano, 0, 3);
    return marco;
}

DialogoCentroide::MarcoSprUnica DialogoCentroide::CreaMarcoSprUnica(QLineEdit* txtParcela, const char* etiquetaCodigo) {
    MarcoSprUnica m{CreaMarco("FrameParcela", "Parcela/Descuento"), CreaEtiqueta("lblParcela", "Parcela/Descuento:"),
                    CreaCasilla("chkSprAuto", "Spr. Unica Autom."), CreaCasilla("chkSepSprUnica", "Separar Spr. Uni."),
                    CreaEtiqueta("lblCodSprUnica", etiquetaCodigo), CreaCaja("txtCodSprUnica", 16)};
    // The parcel box comes from the caller; it is only capped to 5 characters here.
    txtParcela->setMaxLength(5);
    auto* p = new QGridLayout(m.marco);
    p->addWidget(m.lblParcela, 0, 0);
    p->addWidget(txtParcela, 0, 1);
    p->addWidget(m.chkSprAuto, 1, 0);
    p->addWidget(m.chkSepSprUnica, 1, 1);
    p->addWidget(m.lblCodSprUnica, 2, 0);
    p->addWidget(m.txtCodSprUnica, 2, 1);
    return m;
}

void DialogoCentroide::MuestraSprUnica(const MarcoSprUnica& m, bool activo) {
    // The code box, its label and the separate option follow activo; the automatic check box
    // itself stays enabled.
    for (QWidget* w : {static_cast<QWidget*>(m.lblCodSprUnica), static_cast<QWidget*>(m.txtCodSprUnica),
                       static_cast<QWidget*>(m.chkSepSprUnica)})
        w->setEnabled(activo);
    Colorea(m.txtCodSprUnica, activo);
}

// Bindings only accumulate; a box bound twice is read and written twice by each pass.
void DialogoCentroide::Enlaza(QLineEdit* caja, std::string* texto) { cajas_.emplace_back(caja, texto); }
void DialogoCentroide::Enlaza(QCheckBox* casilla, bool* valor) { casillas_.emplace_back(casilla, valor); }

void DialogoCentroide::LeeCajas() {
    for (auto& [caja, texto] : cajas_) *texto = Texto(caja);
    for (auto& [casilla, valor] : casillas_) *valor = casilla->isChecked();
    if (comunes_) {
        comunes_->txtTexto = txtTexto->toPlainText().toStdString();
        comunes_->Opcion = OpcionElegida();
        comunes_->Imagen = etiquetaImagen;
    }
}

void DialogoCentroide::PonCajas() {
    for (auto& [caja, texto] : cajas_)
        if (Texto(caja) != *texto) PonTexto(caja, *texto);
    for (auto& [casilla, valor] : casillas_) casilla->setChecked(*valor);
}

void DialogoCentroide::CargaComunes(Centroides::Comunes& c) {
    comunes_ = &c;
    Enlaza(txtRotulo, &c.txtRotulo);
    Enlaza(txtAlto, &c.txtAlto);
    Enlaza(txtAngulo, &c.txtAngulo);
    Enlaza(txtCota, &c.txtCota);
    // Fills every box bound so far, the dialog's own ones included, before the option is set.
    PonCajas();
    PonOpcion(c.Opcion);
    // When editing, ActualizaModo changes nothing, and BloqueaModo then disables the options and
    // the angle box.
    ActualizaModo();
    if (Modificar) {
        BloqueaModo();
    }
    Rinde(2);
    etiquetaImagen = c.Imagen;
    MuestraImagen(imgImagen, etiquetaImagen);
    txtTexto->setPlainText(QString::fromStdString(c.TextoMostrado));
}

void DialogoCentroide::AlSalir(QLineEdit* caja, std::function<bool()> comprueba) {
    salida_->Vigila(caja, [this, comprueba = std::move(comprueba)] {
        LeeCajas();
        bool deja = true;
        // An error inside the check is skipped by Intenta and leaves deja true, so the focus may
        // leave the box.
        defAtributos::Intenta([&] { deja = comprueba(); });
        PonCajas();
        return deja;
    });
}

void DialogoCentroide::EligeVia(std::string* via) {
    try {
        std::unique_ptr<SelectorElin> selector = Ventanas::Crea(Ventanas::frmElinAtr);
        if (!selector) return;
        std::string archivo;
        // A document that is not initialised is passed to the picker as null.
        clDat* dat = Dat && Dat->Inicializado() ? Dat : nullptr;
        const std::int32_t numero = selector->Elige(TextoFamilia, archivo, false, dat, this);
        Rinde(2);
        // The boxes are read after the picker closes, so ViaElegida works on the current texts,
        // and its result is written back before the focus returns to the road box.
        LeeCajas();
        ViaElegida(*via, numero, *this);
        PonCajas();
        selector.reset();
        Rinde(2);
        txtVia->setFocus(Qt::OtherFocusReason);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString());
    }
}
