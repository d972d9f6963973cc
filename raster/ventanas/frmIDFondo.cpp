/*
 * The dialog for the background image of manual georeferencing, built on DialogoModoVis, which
 * supplies the visibility and display-mode options. PonerDatos stores the caller's values, Muestra
 * runs Carga to fill the widgets and then runs the dialog modally, and LeerDatos returns the
 * values afterwards. The two colour buttons edit working copies that only RecogerOpciones copies
 * back, together with the zoom factor read from its box. Each action button closes through Cierra
 * with its own code, and Cancelar goes through Cancela.
 */
#include "raster/ventanas/frmIDFondo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Avisos.h"
#include "raster/OpcionesImagenRef.h"

namespace M = OpcionesImagenRef;

namespace {
QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }

// The colour dialog from a colour: cancelled, the colour stays.
std::int32_t ElegirColor(std::int32_t inicial) {
    std::int32_t elegido = inicial;
    return avisos().EligeColor(inicial, elegido) ? elegido : inicial;
}
}  // namespace

frmIDFondo::frmIDFondo(QWidget* padre)
    : DialogoModoVis(padre, " - Imagen de Fondo - Georreferenciación manual", "&Visualizar la Imagen de Fondo.") {
    Frame1 = new QGroupBox(QStringLiteral("Imagen de Fondo en pantalla"), this);
    Frame3 = new QGroupBox(QStringLiteral("Funciones"), this);
    lblIDFondo = new QLabel(Frame1);
    cmdQuitar = Boton("Qui&tar Actual", "cmdQuitar");
    cmdExaminar = Boton("Cambiar &Imagen", "cmdExaminar");
    cmdAjuste = Boton("A&juste de coordenadas - Georreferenciación manual", "cmdAjuste");
    cmdColorFondo = Boton("Color de Fondo &Pantalla", "cmdColorFondo");
    cmdColorBandas = Boton("Color Bandas &Elásticas", "cmdColorBandas");
    cmdAceptar = Boton("&Aceptar", "cmdAceptar");
    cmdCancelar = Boton("&Cancelar", "cmdCancelar");
    // Frame2 is not created here; its layout is taken to be a QVBoxLayout.
    picColorFondo = new QLabel(Frame2);
    picColorBandas = new QLabel(Frame2);
    for (QLabel* p : {picColorFondo, picColorBandas}) {
        p->setFixedSize(40, 20);
        p->setFrameStyle(QFrame::Box);
        p->setAutoFillBackground(true);
    }
    txtFactor = Caja("txtFactor");
    lblFactor = new QLabel(
        QString::fromUtf8("&Factor de ampliación del Zoom Centro. (0.1 a 10). (El valor 0 repite factor zoom anterior)."),
        Frame2);
    lblFactor->setWordWrap(true);
    lblFactor->setBuddy(txtFactor);
    auto* g1 = new QGridLayout(Frame1);
    g1->addWidget(lblIDFondo, 0, 0, 1, 2);
    g1->addWidget(cmdQuitar, 1, 0);
    g1->addWidget(cmdExaminar, 1, 1);
    auto* g2 = static_cast<QVBoxLayout*>(Frame2->layout());
    auto* colores = new QGridLayout;
    colores->addWidget(cmdColorFondo, 0, 0);
    colores->addWidget(picColorFondo, 0, 1);
    colores->addWidget(cmdColorBandas, 1, 0);
    colores->addWidget(picColorBandas, 1, 1);
    colores->addWidget(lblFactor, 2, 0);
    colores->addWidget(txtFactor, 2, 1);
    g2->addLayout(colores);
    (new QVBoxLayout(Frame3))->addWidget(cmdAjuste);
    auto* l = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame2, Frame3}) l->addWidget(w);
    l->addLayout(Pie(lblCopyRight, {cmdAceptar, cmdCancelar}));
    Exime(cmdCancelar);

    // The buttons Aceptar, Quitar, Cambiar Imagen and Ajuste pass the codes 0, 1, 2 and 41 to
    // Cierra.
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { Cierra(0); });
    connect(cmdQuitar, &QPushButton::clicked, this, [this] { Cierra(1); });
    connect(cmdExaminar, &QPushButton::clicked, this, [this] { Cierra(2); });
    connect(cmdAjuste, &QPushButton::clicked, this, [this] { Cierra(41); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Cancela(); });
    connect(cmdColorFondo, &QPushButton::clicked, this, [this] {
        colorFondoCaja_ = ElegirColor(colorFondoCaja_);
        PintaColores();
    });
    connect(cmdColorBandas, &QPushButton::clicked, this, [this] {
        colorBandasCaja_ = ElegirColor(colorBandasCaja_);
        PintaColores();
    });
    // The box is rewritten when it is left; it never keeps the focus.
    Vigila(txtFactor, [this] {
        // The text is parsed with FactorDeTexto and written back with TextoFactor, so the box
        // always shows the factor in the form that will be read.
        txtFactor->setText(Q(M::TextoFactor(M::FactorDeTexto(txtFactor->text().toStdString()))));
        return true;
    });
    InstalaTeclas();
}

void frmIDFondo::PonerDatos(std::int32_t contexto, const std::string& imagen, bool visible, std::int32_t modoRaster,
                            std::int32_t colorPantalla, std::int32_t colorBandas, double factor) {
    contexto_ = contexto;
    imagen_ = defGeneral::QuitaBlancos(imagen);
    visible_ = visible;
    modo_ = modoRaster;
    colorFondo_ = colorPantalla;
    colorBandas_ = colorBandas;
    factor_ = factor;
}

void frmIDFondo::LeerDatos(bool& cancelado, std::int16_t& accion, bool& visible, std::int32_t& modoRaster,
                           std::int32_t& colorPantalla, std::int32_t& colorBandas, double& factor) const {
    cancelado = cancelado_;
    accion = accion_;
    visible = visible_;
    modoRaster = modo_;
    colorPantalla = colorFondo_;
    colorBandas = colorBandas_;
    factor = factor_;
}

void frmIDFondo::Carga() {
    // When the image file does not exist, the label is empty and Quitar, Ajuste, the visibility
    // box and the three mode options are disabled; otherwise the path is shortened to 60
    // characters.
    const bool imagen = defGeneral::ExisteArchivo(imagen_);
    lblIDFondo->setText(imagen ? Q(M::EtiquetaRuta(imagen_, 60)) : QString());
    for (QWidget* w : std::initializer_list<QWidget*>{cmdQuitar, cmdAjuste, chkVis, optNormal, optAnd, optInvert})
        w->setEnabled(imagen);
    CargaOpciones(visible_, modo_);
    // The colours are edited as copies, so a cancelled dialog leaves colorFondo_ and colorBandas_
    // as they were received.
    colorFondoCaja_ = colorFondo_;
    colorBandasCaja_ = colorBandas_;
    PintaColores();
    // The received factor passes through Factor before it is shown, and that result is what
    // LeerDatos returns if the box is not read back.
    factor_ = M::Factor(factor_);
    txtFactor->setText(Q(M::TextoFactor(factor_)));
}

void frmIDFondo::Muestra() {
    Carga();
    exec();
}

void frmIDFondo::PintaColores() {
    auto pinta = [](QLabel* p, std::int32_t c) {
        QPalette pal = p->palette();
        // The low byte is red, the next byte green and the third byte blue: 0x0000FF paints pure
        // red, and 0xFF0000 paints pure blue.
        pal.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        p->setPalette(pal);
    };
    pinta(picColorFondo, colorFondoCaja_);
    pinta(picColorBandas, colorBandasCaja_);
}

void frmIDFondo::RecogerOpciones() {
    DialogoModoVis::RecogerOpciones();
    colorFondo_ = colorFondoCaja_;
    colorBandas_ = colorBandasCaja_;
    // The factor is taken from the box text when the dialog commits, not from the value shown when
    // it opened.
    factor_ = M::FactorDeTexto(txtFactor->text().toStdString());
}
