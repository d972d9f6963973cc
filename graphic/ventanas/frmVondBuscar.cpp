/*
 * Builds the search dialog: a text box and four options that map to place codes 3, 4, 5 and 7.
 * valor_ follows the box with blanks trimmed, and lugar_ follows the checked option. Form_Load
 * runs on the first show. Accepting validates the search through ComprobacionBusqueda, hides the
 * window, calls the listener's Buscar and accepts, and done reports Final once.
 */
#include "graphic/ventanas/frmVondBuscar.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "graphic/ComprobacionBusqueda.h"
#include "platform/Avisos.h"

namespace {
QString Q(const std::string& t) { return QString::fromStdString(t); }
}  // namespace

frmVondBuscar::frmVondBuscar(QWidget* padre) : QDialog(padre) {
    setObjectName("frmVondBuscar");
    Frame2 = new QGroupBox(QStringLiteral("Te&xto de búsqueda"), this);
    Frame2->setObjectName("Frame2");
    txtBuscar = new QLineEdit(Frame2);
    txtBuscar->setObjectName("txtBuscar");
    txtBuscar->setFont(QFont("Arial"));
    (new QVBoxLayout(Frame2))->addWidget(txtBuscar);
    Frame1 = new QGroupBox(QStringLiteral("Buscar en"), this);
    Frame1->setObjectName("Frame1");
    auto crea = [this](const char* nombre, const char* texto) {
        auto* o = new QRadioButton(QString::fromUtf8(texto), Frame1);
        o->setObjectName(nombre);
        return o;
    };
    optRotulo = crea("optRotulo", "&Rótulos");
    optAtributo = crea("optAtributo", "A&tributos");
    optAmbos = crea("optAmbos", "Am&bos");
    optELin = crea("optELin", "&Entidad Lineal / Código de Vía");
    auto* capaLugar = new QVBoxLayout(Frame1);
    for (auto* o : {optRotulo, optAtributo, optAmbos, optELin}) capaLugar->addWidget(o);
    // These connections are made before Form_Load, so its setChecked call updates lugar_ through
    // them.
    EligeLugar(optRotulo, 3);
    EligeLugar(optAtributo, 4);
    EligeLugar(optAmbos, 5);
    EligeLugar(optELin, 7);
    Label1 = new QLabel(QStringLiteral(
                            "NOTA: Es válida la búsqueda por atributos con los 14 caracteres de la REFERENCIA "
                            "CATASTRAL o parte de esa referencia. (Ej. Urbana: 7 caracteres izquierda: Manzana-5 + "
                            "Parcela-2). (Ej. Rústica: 8 caracteres derecha: Polígono-3 + Parcela-5)."),
                        this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    lblCopyRight = new QLabel(this);
    lblCopyRight->setObjectName("lblCopyRight");
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName("cmdAceptar");
    cmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName("cmdCancelar");
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    // This also fires when Form_Load sets the text, so valor_ always holds the trimmed text.
    connect(txtBuscar, &QLineEdit::textChanged, this,
            [this](const QString& t) { valor_ = defGeneral::QuitaBlancos(t.toStdString()); });

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(cmdAceptar);
    derecha->addWidget(cmdCancelar);
    derecha->addStretch();
    derecha->addWidget(lblCopyRight);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Frame2);
    izquierda->addWidget(Frame1);
    izquierda->addWidget(Label1);
    auto* capa = new QHBoxLayout(this);
    capa->addLayout(izquierda, 1);
    capa->addLayout(derecha);
    setTabOrder(txtBuscar, optRotulo);
    resize(460, 330);
}

frmVondBuscar::~frmVondBuscar() = default;

void frmVondBuscar::EligeLugar(QRadioButton* opcion, std::int16_t lugar) {
    connect(opcion, &QRadioButton::toggled, this, [this, lugar](bool marcado) {
        if (marcado) lugar_ = lugar;
    });
}

void frmVondBuscar::Form_Load() {
    cargado_ = true;
    setWindowTitle(Q(titulo_ + " - Buscar"));
    lblCopyRight->setText(Q(SubcadenaCaracteres(copyRight_, 0, 8)));
    // lugar_ is copied first because setChecked fires the toggled handler, which rewrites it. An
    // unknown place checks Ambos and is stored as 5.
    const std::int16_t lugar = lugar_;
    QRadioButton* elegida = lugar == 3 ? optRotulo : lugar == 4 ? optAtributo : lugar == 7 ? optELin : optAmbos;
    elegida->setChecked(true);
    lugar_ = lugar == 3 || lugar == 4 || lugar == 7 ? lugar : 5;
    // valor_ is copied before setText rewrites it through textChanged. It is also trimmed here
    // because no signal fires when the text does not change.
    const std::string valor = valor_;
    txtBuscar->setText(Q(valor));
    valor_ = defGeneral::QuitaBlancos(valor);
    aceptado_ = false;
    txtBuscar->setFocus();
    txtBuscar->selectAll();
}

void frmVondBuscar::cmdAceptar_Click() {
    std::string mensaje;
    const auto r = ComprobacionBusqueda::Comprueba(valor_, lugar_, mensaje);
    if (r == ComprobacionBusqueda::Resultado::Invalida) {
        avisos().Mensaje(mensaje, vbExclamation, windowTitle().toStdString());
        // An invalid search keeps the dialog open; for a linear entity the text is also selected
        // for retyping.
        if (lugar_ == ComprobacionBusqueda::LugarEntidadLineal) txtBuscar->selectAll();
        txtBuscar->setFocus();
        return;
    }
    if (r == ComprobacionBusqueda::Resultado::ValidaAviso)
        avisos().Mensaje(mensaje, vbInformation, windowTitle().toStdString());
    // The dialog is hidden and pending events are processed, so the window has left the screen
    // before the listener searches.
    hide();
    QCoreApplication::processEvents();
    std::string valor = valor_;
    oyente_->Buscar(valor, lugar_);
    // aceptado_ is set before accept so that done reports an accepted search to Final.
    aceptado_ = true;
    accept();
}

void frmVondBuscar::done(int r) {
    QDialog::done(r);
    // The flag makes Final reach the listener only once, even if done runs again.
    if (!finalAvisado_) {
        finalAvisado_ = true;
        oyente_->Final(aceptado_);
    }
}

void frmVondBuscar::showEvent(QShowEvent* e) {
    // The controls are filled only on the first show.
    if (!cargado_) Form_Load();
    QDialog::showEvent(e);
}
