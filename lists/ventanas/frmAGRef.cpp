/*
 * This is the reference graphic file dialog. PonerDatos stores the caller's values, and the first
 * show loads them into the controls. Some buttons end the dialog with an action code that
 * LeerDatos returns: 0 Accept, 1 remove, 2 browse, 3 default and 11 to 14 for the functions. Other
 * buttons act in place, such as saving the default or choosing the colour. Cancel returns
 * cancelled with action 0. PonerDatos must come before the show, and LeerDatos after exec returns.
 */
#include "lists/ventanas/frmAGRef.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "comunes/ventanas/MedidasVentana.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"

using namespace defGeneral;

namespace {

QString Q(const std::string& t) { return QString::fromStdString(t); }
// The sizes are in twips, divided by 15 to get pixels: 9000/15 = 600 and 5640/15 = 376.
constexpr int AnchoCliente = 9000, AltoCliente = 5640;
// This settings section and key, together with the application name from Aplicacion, hold the path
// of the default reference file.
const char* const Seccion = "Quimbrel";
const char* const Clave = "AGRef";

}  // namespace

frmAGRef::frmAGRef(QWidget* padre) : DialogoGrafico(padre) {
    setFixedSize(AnchoCliente / 15, AltoCliente / 15);
    QFont letra("Liberation Sans");
    letra.setPointSizeF(8);
    setFont(letra);
    // These helpers place a button or check box inside its group box at a twip-based box.
    auto boton = [this](QWidget* padre, const char* texto, const char* nombre, QRect lugar) {
        QPushButton* b = Boton(texto, nombre);
        b->setParent(padre);
        b->setGeometry(lugar);
        return b;
    };
    auto casilla = [](QWidget* padre, const char* texto, const char* nombre, QRect lugar) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), padre);
        c->setObjectName(nombre);
        c->setGeometry(lugar);
        return c;
    };
    fraArchivo = new QGroupBox(QString::fromUtf8("Archivo Gráfico de Referencia"), this);
    fraArchivo->setGeometry(CajaTwips(120, 60, 8760, 1080));
    lblAGRef = new QLabel(fraArchivo);
    lblAGRef->setObjectName("lblAGRef");
    lblAGRef->setGeometry(CajaTwips(120, 300, 8520, 255));
    cmdExaminar = boton(fraArchivo, "E&xaminar Disco", "cmdExaminar", CajaTwips(120, 600, 2160, 360));
    cmdDefecto = boton(fraArchivo, "P&or Defecto", "cmdDefecto", CajaTwips(2400, 600, 2160, 360));
    cmdQuitar = boton(fraArchivo, "Qui&tar Actual", "cmdQuitar", CajaTwips(4680, 600, 2160, 360));

    fraOpciones = new QGroupBox(QString::fromUtf8("Opciones"), this);
    fraOpciones->setGeometry(CajaTwips(120, 1200, 8760, 2100));
    chkVis = casilla(fraOpciones, "&Visualizar el A.G.Ref.", "chkVis", CajaTwips(240, 270, 4200, 255));
    chkProx = casilla(fraOpciones, "&Proximidad en A.G.Ref.", "chkProx", CajaTwips(240, 540, 4200, 255));
    chkEsc = casilla(fraOpciones, "Activar Cam&bio de Escala en A.G.Ref.", "chkEsc", CajaTwips(240, 810, 4200, 255));
    chkColor = casilla(fraOpciones, "Co&lor fijo en A.G.Ref.", "chkColor", CajaTwips(240, 1110, 3000, 255));
    cmdColor = boton(fraOpciones, "Cambiar color &fijo", "cmdColor", CajaTwips(3360, 1050, 2400, 360));
    optDup1 = new QRadioButton(QString::fromUtf8("Duplicar directo al código actual (sólo &1 pto.)"), fraOpciones);
    optDup1->setObjectName("optDup1");
    optDup1->setGeometry(CajaTwips(240, 1470, 8400, 255));
    optDup2 = new QRadioButton(QString::fromUtf8("Duplicar con código original (&2 puntos). El código debe existir en "
                                                 "destino. Si copia centroides."),
                               fraOpciones);
    optDup2->setObjectName("optDup2");
    optDup2->setGeometry(CajaTwips(240, 1740, 8400, 255));

    fraFunciones = new QGroupBox(QString::fromUtf8("Funciones"), this);
    fraFunciones->setGeometry(CajaTwips(120, 3360, 8760, 1620));
    cmdDesp = boton(fraFunciones, "Desplazamiento/Giro/Cambio de &Escala en A.G.Ref.", "cmdDesp",
                    CajaTwips(120, 270, 4800, 360));
    cmdQuitarDesp = boton(fraFunciones, "&Quitar Desplazamiento", "cmdQuitarDesp", CajaTwips(5040, 270, 3600, 360));
    cmdDup = boton(fraFunciones, "&Duplicar Elemento Gráfico del A.G.Ref.", "cmdDup", CajaTwips(120, 690, 4800, 360));
    cmdCopiar = boton(fraFunciones, "Copia&r el A.G.Ref. y quitar como referencia", "cmdCopiar",
                      CajaTwips(120, 1110, 4800, 360));
    cmdGN = boton(fraFunciones, "", "cmdGN", CajaTwips(5040, 1110, 3600, 360));

    lblCopyRight = EtiquetaFamilia();
    lblCopyRight->setGeometry(CajaTwips(240, 5160, 2400, 255));
    cmdAceptar = Boton("&Aceptar", "cmdAceptar");
    cmdAceptar->setGeometry(CajaTwips(5280, 5100, 1680, 375));
    cmdCancelar = Boton("&Cancelar", "cmdCancelar");
    cmdCancelar->setGeometry(CajaTwips(7080, 5100, 1680, 375));

    // Each pair is a button and the action code that Termina records. The code is copied into each
    // lambda, so every connection keeps its own value.
    const std::pair<QPushButton*, std::int16_t> acciones[] = {{cmdAceptar, 0}, {cmdExaminar, 2}, {cmdQuitarDesp, 11},
                                                              {cmdDesp, 12},   {cmdDup, 13},      {cmdCopiar, 14}};
    for (const auto& [b, a] : acciones)
        connect(b, &QPushButton::clicked, this, [this, a = a] { PasoProtegido([&] { Termina(a); }, Titulo()); });
    connect(cmdQuitar, &QPushButton::clicked, this, [this] { PasoProtegido([&] { cmdQuitar_Click(); }, Titulo()); });
    connect(cmdDefecto, &QPushButton::clicked, this, [this] { PasoProtegido([&] { cmdDefecto_Click(); }, Titulo()); });
    connect(cmdGN, &QPushButton::clicked, this, [this] { PasoProtegido([&] { cmdGN_Click(); }, Titulo()); });
    connect(cmdColor, &QPushButton::clicked, this, [this] { PasoProtegido([&] { cmdColor_Click(); }, Titulo()); });
    connect(chkColor, &QCheckBox::toggled, this,
            [this](bool marcada) { PasoProtegido([&] { chkColor_Click(marcada); }, Titulo()); });
    // Cancel does not read the controls, so the values given to PonerDatos come back unchanged.
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        cancelado_ = true;
        accion_ = 0;
        reject();
    });
    Exime(cmdCancelar);
    setWindowTitle(Q(Titulo()));
    InstalaTeclas();
}

void frmAGRef::valCopyRight(const std::string& texto) {
    DialogoGrafico::valCopyRight(texto);
    // The label shows the first eight characters of the text.
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

void frmAGRef::PonerDatos(std::int32_t contexto, const std::string& archivo, bool modoVista, bool visible,
                          bool proximidad, bool cambioEscala, bool desplazado, bool colorFijo, std::int32_t color,
                          bool duplicacionDirecta) {
    contexto_ = contexto;
    // The path is trimmed of blanks because Form_Load and cmdGN_Click test it for emptiness and
    // existence.
    archivo_ = QuitaBlancos(archivo);
    modoVista_ = modoVista;
    visible_ = visible;
    proximidad_ = proximidad;
    cambioEscala_ = cambioEscala;
    desplazado_ = desplazado;
    colorFijo_ = colorFijo;
    color_ = color;
    duplicacionDirecta_ = duplicacionDirecta;
}

void frmAGRef::LeerDatos(bool& cancelado, std::int16_t& accion, bool& visible, bool& proximidad, bool& cambioEscala,
                         bool& colorFijo, std::int32_t& color, bool& duplicacionDirecta) const {
    cancelado = cancelado_;
    accion = accion_;
    visible = visible_;
    proximidad = proximidad_;
    cambioEscala = cambioEscala_;
    colorFijo = colorFijo_;
    color = color_;
    duplicacionDirecta = duplicacionDirecta_;
}

void frmAGRef::showEvent(QShowEvent* e) {
    // Form_Load runs only on the first show, so showing the dialog again does not reset the
    // controls.
    if (!cargado_) {
        cargado_ = true;
        PasoProtegido([&] { Form_Load(); }, Titulo());
    }
    DialogoGrafico::showEvent(e);
}

void frmAGRef::Form_Load() {
    setWindowTitle(Q(Titulo()));
    // Until a finishing button is pressed, the result reads as cancelled with action 0, so closing
    // the window any other way counts as a cancel.
    cancelado_ = true;
    accion_ = 0;
    const bool hay = !archivo_.empty() && Existe(archivo_);
    // Without an existing file, every function, Remove and Accept are disabled, leaving only
    // Browse, Default and Cancel.
    if (hay) {
        lblAGRef->setText(Q("   " + AbreviaTexto(archivo_, 82)));
    } else {
        lblAGRef->clear();
        for (QWidget* w : std::initializer_list<QWidget*>{cmdQuitar, cmdDesp, cmdDup, cmdCopiar, cmdGN, cmdQuitarDesp,
                                                          fraFunciones, cmdAceptar})
            w->setEnabled(false);
    }
    if (!desplazado_) cmdQuitarDesp->setEnabled(false);
    if (modoVista_) {
        cmdDup->setEnabled(false);
        cmdCopiar->setEnabled(false);
        cmdGN->setEnabled(false);
    }
    cmdGN->setText(QString::fromUtf8("&Guardar el A.G.Ref. por Defecto"));
    // With a file present, Save default is enabled again even after view mode disabled it.
    if (hay) {
        cmdGN->setEnabled(true);
        // Saving the default is offered in view mode too.
        fraFunciones->setEnabled(true);
    }
    chkVis->setChecked(visible_);
    chkProx->setChecked(proximidad_);
    chkEsc->setChecked(cambioEscala_);
    (duplicacionDirecta_ ? optDup1 : optDup2)->setChecked(true);
    // Set by the program, the box opens no colour dialog.
    poniendo_ = true;
    chkColor->setChecked(colorFijo_);
    poniendo_ = false;
    cmdColor->setEnabled(colorFijo_);
}

// color_ is not read here, because ElegirColor writes it directly when a colour is chosen.
void frmAGRef::LeerOpciones() {
    visible_ = chkVis->isChecked();
    proximidad_ = chkProx->isChecked();
    cambioEscala_ = chkEsc->isChecked();
    colorFijo_ = chkColor->isChecked();
    duplicacionDirecta_ = optDup1->isChecked();
}

// Reads the options from the controls, clears the cancel flag, records the action and closes the
// dialog as accepted.
void frmAGRef::Termina(std::int16_t accion) {
    LeerOpciones();
    cancelado_ = false;
    accion_ = accion;
    accept();
}

// Removal asks for confirmation first; answering No leaves the dialog open.
void frmAGRef::cmdQuitar_Click() {
    if (avisos().Mensaje("¿ Realmente desea quitar el Archivo Gráfico de Referencia actual ?", vbQuestion + vbYesNo,
                         Titulo()) == vbYes)
        Termina(1);
}

std::string frmAGRef::Aplicacion() const { return SubcadenaCaracteres(textoFamilia_, 0, 8); }

// Ends with action 3 only when the stored default path is non-empty and exists. Otherwise it warns
// and the dialog stays open.
void frmAGRef::cmdDefecto_Click() {
    const std::string defecto = QuitaBlancos(ajustes().Lee(Aplicacion(), Seccion, Clave, ""));
    if (!defecto.empty() && Existe(defecto)) {
        Termina(3);
        return;
    }
    avisos().Mensaje("No se encontró un A.G.Ref. por defecto válido.", vbExclamation, Titulo());
}

void frmAGRef::cmdGN_Click() {
    // Without an existing file it only beeps. Otherwise it stores the current path under the
    // application, section and key.
    if (archivo_.empty() || !Existe(archivo_)) {
        avisos().Pitido();
        return;
    }
    ajustes().Guarda(Aplicacion(), Seccion, Clave, archivo_);
    avisos().Mensaje("Guardado como A.G.Ref. por defecto el archivo:\n" + archivo_, vbInformation, Titulo());
}

void frmAGRef::chkColor_Click(bool marcada) {
    // Ticking the box opens the colour chooser at once. Unticking it only disables the colour
    // button.
    if (poniendo_) return;
    cmdColor->setEnabled(marcada);
    if (marcada) cmdColor_Click();
}

void frmAGRef::cmdColor_Click() {
    // cmdQuitar is enabled only when Form_Load found an existing file, so without a file the
    // colour button just beeps.
    if (!cmdQuitar->isEnabled()) {
        avisos().Pitido();
        return;
    }
    ElegirColor();
}

void frmAGRef::ElegirColor() {
    // The chooser starts from the current colour.
    std::int32_t elegido = color_;
    bool elegida = false;
    // Cancelling, or a failing dialog, keeps the colour.
    PasoProtegido([&] { elegida = avisos().EligeColor(color_, elegido); }, Titulo());
    if (elegida) color_ = elegido;
}
