// The code editor's definition pages: General, Líneas, Símbolos, Anotaciones
// and Recintos, each with its fill and its read-and-check step.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "codes/CamposCodigo.h"
#include "codes/FichasCodigo.h"
#include "codes/ventanas/AyudasVentana.h"
#include "codes/ventanas/MuestraVentana.h"
#include "codes/ventanas/frmCodEd.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Avisos.h"

using namespace ayudas;
using namespace campos;

namespace {

// Builds a named line edit. A positive largo caps the number of characters; zero or less leaves
// the box unlimited. Boxes of 1 to 4 characters are also capped at 70 pixels wide, so largo 16
// gives a full-width box of 16 characters while largo 2 gives a narrow one. The object name is how
// the Presenta and Recoge methods later find the box again.
QLineEdit* Caja(QWidget* padre, const char* nombre, int largo) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(QString::fromUtf8(nombre));
    if (largo > 0) c->setMaxLength(largo);
    // Short number boxes are only as wide as their figures need.
    if (largo > 0 && largo <= 4) c->setMaximumWidth(70);
    return c;
}

// Builds a named label. It is used for the labels that are later enabled, disabled or hidden by
// name, such as lblSbLinea or lblDecimales; fixed captions are plain QLabel objects.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
    auto* l = new QLabel(QString::fromUtf8(texto), padre);
    l->setObjectName(QString::fromUtf8(nombre));
    return l;
}

// Builds a named combo box with a minimum width of 180 pixels. Its entries are not added here but
// later, by LlenaCombo or CargaSimbolosUsuario.
QComboBox* Lista(QWidget* padre, const char* nombre) {
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromUtf8(nombre));
    c->setMinimumWidth(180);
    return c;
}

// Builds a named group box. Callers pass a separate object name and title, except the colour
// frames, which use their title as the name too.
QGroupBox* Marco(QWidget* padre, const char* nombre, const char* texto) {
    auto* g = new QGroupBox(QString::fromUtf8(texto), padre);
    g->setObjectName(QString::fromUtf8(nombre));
    return g;
}

QString Numero(std::int32_t n) { return QString::number(n); }

}  // namespace

// ---- Construction -----------------------------------------------------------------

QWidget* frmCodEd::Cabecera(QWidget* pagina, const QString& prefijo) {
    // Builds the read-only header row that repeats the code, description and type on each
    // definition page. The three boxes are named txt + prefijo + Cod, Desc and Tipo, e.g.
    // txtLinCod for the prefix Lin. PresentaCabecera looks them up by those exact names, so both
    // calls must get the same prefix. NoFocus keeps the header out of the tab order. The stretch
    // factors 1, 2, 2 give the description and the type twice the code's share of spare width.
    auto* caja = new QWidget(pagina);
    auto* f = new QHBoxLayout(caja);
    f->setContentsMargins(0, 0, 0, 0);
    auto pon = [&](const char* texto, const QString& nombre, int estira) {
        f->addWidget(new QLabel(QString::fromUtf8(texto), caja));
        auto* c = new QLineEdit(caja);
        c->setObjectName(nombre);
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::NoFocus);
        f->addWidget(c, estira);
    };
    pon("Código:", "txt" + prefijo + "Cod", 1);
    pon("Descripción:", "txt" + prefijo + "Desc", 2);
    pon("Tipo:", "txt" + prefijo + "Tipo", 2);
    return caja;
}

// Finds the header boxes by name with findChild, so Cabecera must already have been built with the
// same prefix on a page of this window. The name and description are shown trimmed by
// QuitaBlancos, and the type by its long name from defGraf.
void frmCodEd::PresentaCabecera(const QString& prefijo) {
    findChild<QLineEdit*>("txt" + prefijo + "Cod")->setText(Q(defGeneral::QuitaBlancos(regTrabajo_.Nombre)));
    findChild<QLineEdit*>("txt" + prefijo + "Desc")->setText(Q(defGeneral::QuitaBlancos(regTrabajo_.Descripcion)));
    findChild<QLineEdit*>("txt" + prefijo + "Tipo")->setText(Q(defGraf::NombreTipoCodigoLargo(regTrabajo_.Tipo)));
}

// Lays out the General page: the data rows, the two colour frames, the activity and lock boxes,
// the selection boxes, the display radios, then the button row. The widgets get object names only.
// PresentaFichaGeneral fills them and RecogeFichaGeneral reads them back by the same names, so a
// rename must be made in all three places.
void frmCodEd::ConstruyeFichaGeneral(QWidget* p) {
    auto* datos = new QFormLayout;
    // The code name is shown read-only and skipped by focus. Only the description, up to 32
    // characters, and the type can be changed among the data rows.
    auto* cod = Caja(p, "txtGenCod", 16);
    cod->setReadOnly(true);
    cod->setFocusPolicy(Qt::NoFocus);
    datos->addRow("Código:", cod);
    datos->addRow("Descripción:", Caja(p, "txtGenDesc", 32));
    datos->addRow("Tipo:", Lista(p, "cboTipo"));

    // Builds one colour frame, with marco as both its object name and its title. The suffix V is
    // used for the screen frame and P for the printer frame, giving picColorV, lblColorV and
    // cmdColorV and their P twins. RecogeFichaGeneral reads each colour back from the "color"
    // property of the pic label, not from the text of the lbl label.
    auto color = [&](const char* marco, const char* sufijo) {
        auto* g = Marco(p, marco, marco);
        auto* h = new QHBoxLayout(g);
        auto* pic = new QLabel(g);
        pic->setObjectName(QString("picColor") + sufijo);
        pic->setFixedSize(40, 20);
        pic->setFrameShape(QFrame::Box);
        pic->setAutoFillBackground(true);
        auto* lbl = new QLabel(g);
        lbl->setObjectName(QString("lblColor") + sufijo);
        lbl->setMinimumWidth(60);
        auto* b = new QPushButton("Cambiar", g);
        b->setObjectName(QString("cmdColor") + sufijo);
        h->addWidget(pic);
        h->addWidget(lbl);
        h->addWidget(b);
        return g;
    };
    auto* colores = new QHBoxLayout;
    colores->addWidget(color("Color en Pantalla", "V"));
    colores->addWidget(color("Color en Impresora", "P"));

    auto* activo = new QHBoxLayout;
    auto* chkPantalla = new QCheckBox("Activo en Pantalla", p);
    chkPantalla->setObjectName("chkPantalla");
    auto* chkImpresora = new QCheckBox("Activo en Impresora", p);
    chkImpresora->setObjectName("chkImpresora");
    activo->addWidget(chkPantalla);
    activo->addWidget(chkImpresora);
    auto* bloqueo = Marco(p, "fraBloqueo", "Bloqueo");
    auto* chkBloq = new QCheckBox("Cd. bloqueado", bloqueo);
    chkBloq->setObjectName("chkBloqueado");
    (new QHBoxLayout(bloqueo))->addWidget(chkBloq);
    activo->addWidget(bloqueo);

    auto* seleccion = Marco(p, "fraSeleccion", "Selección");
    auto* hs = new QHBoxLayout(seleccion);
    // Creates chkSel1 to chkSel4. The numbering from 1 must match the casillas table in
    // PresentaFichaGeneral and the i + 1 names in RecogeFichaGeneral.
    for (int i = 1; i <= 4; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8("Selección %1").arg(i), seleccion);
        c->setObjectName(QString("chkSel%1").arg(i));
        hs->addWidget(c);
    }
    auto* vis = Marco(p, "fraVisualizacion", "Visualización");
    auto* hv = new QHBoxLayout(vis);
    for (const auto& [n, t] : {std::pair{"optNormal", "Normal"}, {"optTenue", "Tenue"}, {"optResaltada", "Resaltada"}}) {
        auto* o = new QRadioButton(t, vis);
        o->setObjectName(n);
        hv->addWidget(o);
    }
    // The display frame starts hidden, yet its radio buttons are still set by PresentaFichaGeneral
    // and read by RecogeFichaGeneral. The values handed to RecogeGeneral therefore follow the
    // record's flags even while the frame is hidden.
    vis->setVisible(false);

    auto* v = new QVBoxLayout(p);
    v->addLayout(datos);
    v->addLayout(colores);
    v->addLayout(activo);
    v->addWidget(seleccion);
    v->addWidget(vis);
    v->addStretch(1);
    v->addWidget(Botonera(p, "Gen", true));

    // QComboBox::activated fires only on a user's choice, not on setCurrentIndex or another
    // programmatic selection. Code that selects an entry itself, as PresentaFichaGeneral does,
    // must call cboTipo_Click directly when it wants the same check.
    connect(Control<QComboBox>("cboTipo"), &QComboBox::activated, this, [this](int) { cboTipo_Click(); });
    // cmdColor_Click(true) serves the screen colour and cmdColor_Click(false) the printer colour.
    connect(Control<QPushButton>("cmdColorV"), &QPushButton::clicked, this, [this] { cmdColor_Click(true); });
    connect(Control<QPushButton>("cmdColorP"), &QPushButton::clicked, this, [this] { cmdColor_Click(false); });
}

// Builds the Lines page: a grid with the line type and user symbol lists, the three measure boxes,
// and the level, linear-entity and initial-mode frames in the right-hand columns. Which frames
// show depends on the code type and is decided in PresentaFichaLinea, not here.
void frmCodEd::ConstruyeFichaLinea(QWidget* p) {
    auto* marco = Marco(p, "fraLinea", "Línea");
    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel("Tipo línea:", marco), 0, 0);
    g->addWidget(Lista(marco, "cboLinea"), 0, 1);
    g->addWidget(Etiqueta(marco, "lblSbLinea", "Símbolo:"), 0, 2);
    g->addWidget(Lista(marco, "cboSbLinea"), 0, 3);
    g->addWidget(new QLabel("Grosor línea:", marco), 1, 0);
    // The width box takes up to 2 digits, and the stroke and spacing boxes up to 3. All are in
    // tenths of a millimetre of paper, as the bottom caption says.
    g->addWidget(Caja(marco, "txtLinGrosor", 2), 1, 1);
    g->addWidget(new QLabel("Trazo/SepSb:", marco), 2, 0);
    g->addWidget(Caja(marco, "txtLinTrazo", 3), 2, 1);
    g->addWidget(new QLabel("Spc/AnchoSb:", marco), 3, 0);
    g->addWidget(Caja(marco, "txtLinEspacio", 3), 3, 1);
    auto* nivel = Marco(marco, "fraLinNivel", "Nivel topol.");
    (new QHBoxLayout(nivel))->addWidget(Caja(nivel, "txtLinNivel", 4));
    g->addWidget(nivel, 1, 2, 1, 2);
    auto* entidad = Marco(marco, "fraLinEntidad", "Ent. lineal");
    auto* chk = new QCheckBox("Entidad lineal", entidad);
    chk->setObjectName("chkEntidad");
    (new QHBoxLayout(entidad))->addWidget(chk);
    g->addWidget(entidad, 2, 2, 1, 2);
    // Both radio buttons have the modo frame as parent, so Qt's auto-exclusivity keeps at most one
    // of them checked.
    auto* modo = Marco(marco, "fraModo", "Modo inicial");
    auto* hm = new QHBoxLayout(modo);
    auto* cont = new QRadioButton("Continuo", modo);
    cont->setObjectName("optContinuo");
    auto* punto = new QRadioButton("Punto a punto", modo);
    punto->setObjectName("optPunto");
    hm->addWidget(cont);
    hm->addWidget(punto);
    g->addWidget(modo, 3, 2, 1, 2);
    g->addWidget(new QLabel("Medidas en décimas de mm. papel", marco), 4, 0, 1, 4);

    auto* v = new QVBoxLayout(p);
    v->addWidget(Cabecera(p, "Lin"));
    v->addWidget(marco);
    v->addStretch(1);
    v->addWidget(Botonera(p, "Lin", false));
    // Only the type list reacts at once; the measure boxes are read only when RecogeFichaLinea
    // runs.
    connect(Control<QComboBox>("cboLinea"), &QComboBox::activated, this, [this](int) { cboLinea_Click(); });
}

// Builds the Symbols page. PresentaFichaSimbolo also uses it for image codes by hiding the symbol
// lists and the width row.
void frmCodEd::ConstruyeFichaSimbolo(QWidget* p) {
    auto* marco = Marco(p, "fraSimbolo", "Símbolo");
    auto* g = new QGridLayout(marco);
    g->addWidget(Etiqueta(marco, "lblSimbolo", "Tipo:"), 0, 0);
    g->addWidget(Lista(marco, "cboSimbolo"), 0, 1);
    g->addWidget(Etiqueta(marco, "lblSimboloUs", "Sb. usuario:"), 0, 2);
    g->addWidget(Lista(marco, "cboSimboloUs"), 0, 3);
    g->addWidget(Etiqueta(marco, "lblSbGrosor", "Grosor línea:"), 1, 0);
    g->addWidget(Caja(marco, "txtSbGrosor", 2), 1, 1);
    g->addWidget(new QLabel("Ancho inicial:", marco), 2, 0);
    g->addWidget(Caja(marco, "txtSbAncho", 4), 2, 1);
    auto* nivel = Marco(marco, "fraSbNivel", "Nivel topol.");
    (new QHBoxLayout(nivel))->addWidget(Caja(nivel, "txtSbNivel", 4));
    // The level frame spans rows 1 and 2 of the right-hand columns, beside the width and
    // initial-width rows.
    g->addWidget(nivel, 1, 2, 2, 2);
    g->addWidget(new QLabel("Medidas en décimas de mm. papel", marco), 3, 0, 1, 4);

    auto* v = new QVBoxLayout(p);
    v->addWidget(Cabecera(p, "Sb"));
    v->addWidget(marco);
    v->addStretch(1);
    v->addWidget(Botonera(p, "Sb", false));
    // The user symbol list has no handler of its own; cboSimbolo_Click and PresentaFichaSimbolo
    // enable or disable it.
    connect(Control<QComboBox>("cboSimbolo"), &QComboBox::activated, this, [this](int) { cboSimbolo_Click(); });
}

// Builds the Annotations page: the font, style and justification lists, the shared row for the
// initial label or the number format, and the height box. At the right go the dimension frame, the
// level frame and the centroid frame.
void frmCodEd::ConstruyeFichaTexto(QWidget* p) {
    auto* marco = Marco(p, "fraRotulo", "Rótulo");
    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel("Fuente:", marco), 0, 0);
    g->addWidget(Lista(marco, "cboFont"), 0, 1);
    g->addWidget(new QLabel("Estilo:", marco), 1, 0);
    g->addWidget(Lista(marco, "cboEstilo"), 1, 1);
    g->addWidget(new QLabel("Justificación:", marco), 2, 0);
    g->addWidget(Lista(marco, "cboJustif"), 2, 1);
    // The initial label and the number format share one place: a code shows one of them.
    g->addWidget(Etiqueta(marco, "lblRotulo", "Rótulo inicial:"), 3, 0);
    g->addWidget(Caja(marco, "txtRotulo", 16), 3, 1);
    g->addWidget(Etiqueta(marco, "lblDecimales", "Form. Cotas:"), 3, 0);
    g->addWidget(Lista(marco, "cboDecimales"), 3, 1);
    g->addWidget(new QLabel("Alto inicial:", marco), 4, 0);
    g->addWidget(Caja(marco, "txtAlto", 4), 4, 1);

    // The dimension frame spans rows 0 to 2 of column 2. Its width box and its '<' box are enabled
    // only while the lines box is ticked, as chkAcotLin_Click sets.
    auto* acot = Marco(marco, "fraAcot", "Acotación");
    auto* ga = new QGridLayout(acot);
    auto* lin = new QCheckBox("Dibujar líneas y sb.", acot);
    lin->setObjectName("chkAcotLin");
    auto* sb = new QCheckBox("Símbolo tipo '<'", acot);
    sb->setObjectName("chkAcotSb");
    ga->addWidget(lin, 0, 0, 1, 2);
    ga->addWidget(sb, 1, 0, 1, 2);
    ga->addWidget(Etiqueta(acot, "lblAcotGrosor", "Grosor:"), 2, 0);
    ga->addWidget(Caja(acot, "txtAcotGrosor", 2), 2, 1);
    g->addWidget(acot, 0, 2, 3, 1);
    auto* nivel = Marco(marco, "fraTexNivel", "Nivel topológico");
    (new QHBoxLayout(nivel))->addWidget(Caja(nivel, "txtTexNivel", 4));
    g->addWidget(nivel, 3, 2);
    auto* cent = Marco(marco, "fraCent", "Tipo de centroide");
    (new QHBoxLayout(cent))->addWidget(Lista(cent, "cboCent"));
    g->addWidget(cent, 4, 2);
    g->addWidget(new QLabel("Medidas en décimas de mm. papel", marco), 5, 0, 1, 3);

    auto* v = new QVBoxLayout(p);
    v->addWidget(Cabecera(p, "Tex"));
    v->addWidget(marco);
    v->addStretch(1);
    v->addWidget(Botonera(p, "Tex", false));
    connect(Control<QComboBox>("cboFont"), &QComboBox::activated, this, [this](int) { cboFont_Click(); });
    // clicked is emitted on a user's click but not on setChecked. That is why PresentaFichaTexto
    // calls chkAcotLin_Click itself after setting the box.
    connect(lin, &QCheckBox::clicked, this, [this] { chkAcotLin_Click(); });
    connect(Control<QComboBox>("cboCent"), &QComboBox::activated, this, [this](int) { cboCent_Click(); });
}

// Builds the Enclosures page: the hatch list, the black-border box and the border width box.
void frmCodEd::ConstruyeFichaTrama(QWidget* p) {
    auto* marco = Marco(p, "fraSombreado", "Sombreado");
    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel("Tipo trama:", marco), 0, 0);
    g->addWidget(Lista(marco, "cboTrama"), 0, 1);
    auto* borde = new QCheckBox("Dibujar el borde (negro)", marco);
    borde->setObjectName("chkRecBorde");
    g->addWidget(borde, 1, 0, 1, 2);
    g->addWidget(Etiqueta(marco, "lblRecGrosor", "Grosor borde:"), 2, 0);
    g->addWidget(Caja(marco, "txtRecGrosor", 2), 2, 1);
    g->addWidget(new QLabel("Medidas en décimas de mm. papel", marco), 3, 0, 1, 2);

    auto* v = new QVBoxLayout(p);
    v->addWidget(Cabecera(p, "Rec"));
    v->addWidget(marco);
    v->addStretch(1);
    v->addWidget(Botonera(p, "Rec", false));
    // As on the Annotations page, setChecked does not emit clicked, so PresentaFichaTrama calls
    // chkRecBorde_Click itself after setting the box.
    connect(borde, &QCheckBox::clicked, this, [this] { chkRecBorde_Click(); });
}

// Last step of the Presenta methods for the Lines, Symbols, Enclosures and Annotations pages: it
// posts the current code in the status message and repaints the window.
void frmCodEd::FinPresenta() {
    MensajeCodigoActual();
    repaint();
}

// ---- General page --------------------------------------------------------------

void frmCodEd::PresentaFichaGeneral() {
    // Fills the General page from regTrabajo_. Focus goes to the description with its text
    // selected, so typing replaces it.
    Control<QLineEdit>("txtGenCod")->setText(Q(defGeneral::QuitaBlancos(regTrabajo_.Nombre)));
    auto* desc = Control<QLineEdit>("txtGenDesc");
    desc->setText(Q(defGeneral::QuitaBlancos(regTrabajo_.Descripcion)));
    desc->setFocus();
    desc->selectAll();
    auto* tipo = Control<QComboBox>("cboTipo");
    // The type list is filled from EntradasTipo with opciones_, so the types offered depend on the
    // options.
    LlenaCombo(tipo, defCodigos::EntradasTipo(opciones_));
    // Selecting by number emits no activated signal, so the type check in cboTipo_Click is run
    // here by hand, and only when SeleccionaNumero reports true. That call may change
    // regTrabajo_.Tipo and, while adding, reset the record before the colours and flags below are
    // read from it.
    if (SeleccionaNumero(tipo, regTrabajo_.Tipo)) cboTipo_Click();
    // The V (screen) swatch shows ColorP and the P (printer) swatch shows ColorI; the letters
    // differ between the widget names and the record fields. Each swatch also gets the colour's
    // text from ColorHex.
    PintaColor(Control<QLabel>("picColorV"), regTrabajo_.ColorP);
    PintaColor(Control<QLabel>("picColorP"), regTrabajo_.ColorI);
    Control<QLabel>("lblColorV")->setText(Q(defCodigos::ColorHex(regTrabajo_.ColorP)));
    Control<QLabel>("lblColorP")->setText(Q(defCodigos::ColorHex(regTrabajo_.ColorI)));
    // Each tick box maps to one bit of Banderas and is ticked when that bit is set. A flag value
    // with several bits set ticks several boxes.
    const std::pair<const char*, std::int16_t> casillas[] = {
        {"chkPantalla", BandPantalla}, {"chkImpresora", BandImpresora}, {"chkBloqueado", BandBloqueado},
        {"chkSel1", BandSeleccion1},   {"chkSel2", BandSeleccion2},     {"chkSel3", BandSeleccion3},
        {"chkSel4", BandSeleccion4}};
    for (const auto& [nombre, bit] : casillas) Control<QCheckBox>(nombre)->setChecked(regTrabajo_.Banderas & bit);
    auto* resaltada = Control<QRadioButton>("optResaltada");
    auto* tenue = Control<QRadioButton>("optTenue");
    auto* normal = Control<QRadioButton>("optNormal");
    // Auto-exclusivity is switched off while clearing, because a checked auto-exclusive radio
    // button cannot be unchecked with setChecked(false). This lets all three start clear.
    for (QRadioButton* o : {normal, tenue, resaltada}) o->setAutoExclusive(false), o->setChecked(false);
    // Resaltada wins over Tenue, and Normal is chosen only when neither bit is set. For example,
    // Banderas with both BandResaltada and BandTenue set shows Resaltada.
    if (regTrabajo_.Banderas & BandResaltada) resaltada->setChecked(true);
    else if (regTrabajo_.Banderas & BandTenue) tenue->setChecked(true);
    else normal->setChecked(true);
    // Exclusivity is restored so the user can again pick only one.
    for (QRadioButton* o : {normal, tenue, resaltada}) o->setAutoExclusive(true);
    repaint();
    // Unlike the other pages, General does not end with FinPresenta: it switches tabs_ to index 1
    // itself before posting the status message.
    tabs_->setCurrentIndex(1);
    MensajeCodigoActual();
}

bool frmCodEd::RecogeFichaGeneral() {
    // Gathers the raw widget state into fichas::ValoresGeneral. The checks and the writing into
    // regTrabajo_ happen in fichas::RecogeGeneral, whose result is returned unchanged.
    fichas::ValoresGeneral v;
    v.Tipo = NumeroElegido(Control<QComboBox>("cboTipo"));
    v.Descripcion = S(Control<QLineEdit>("txtGenDesc")->text());
    v.ColorPantalla = Control<QLabel>("picColorV")->property("color").toInt();
    v.ColorImpresora = Control<QLabel>("picColorP")->property("color").toInt();
    v.ActivoPantalla = Control<QCheckBox>("chkPantalla")->isChecked();
    v.ActivoImpresora = Control<QCheckBox>("chkImpresora")->isChecked();
    v.Bloqueado = Control<QCheckBox>("chkBloqueado")->isChecked();
    // Uses the chkSel1 to chkSel4 names built in ConstruyeFichaGeneral, one above the array index.
    for (int i = 0; i < 4; ++i) v.Seleccion[i] = findChild<QCheckBox*>(QString("chkSel%1").arg(i + 1))->isChecked();
    // Normal is not read: neither Tenue nor Resaltada being set stands for it.
    v.Tenue = Control<QRadioButton>("optTenue")->isChecked();
    v.Resaltada = Control<QRadioButton>("optResaltada")->isChecked();
    return fichas::RecogeGeneral(v, regTrabajo_, opciones_, Titulo());
}

void frmCodEd::cboTipo_Click() {
    // Handles a type chosen by the user; PresentaFichaGeneral also calls it by hand. It first
    // accepts or rejects the choice, then lets the document's record of use override it, and
    // finally, while adding, resets the record for a new type.
    auto* combo = Control<QComboBox>("cboTipo");
    // The type on entry is kept before anything changes. It is used to restore a rejected choice
    // and, afterwards, to tell whether the type really changed.
    const std::int16_t anterior = regTrabajo_.Tipo;
    if (auto elegido = NumeroElegido(combo)) {
        // A type that TipoPermitido refuses puts the list back on the previous type and beeps,
        // leaving regTrabajo_.Tipo as it was. With no selection at all, nothing changes here.
        if (TipoPermitido(*elegido)) {
            regTrabajo_.Tipo = *elegido;
        } else {
            SeleccionaNumero(combo, anterior);
            avisos().Pitido();
        }
    }
    try {
        std::int32_t indice = -1;
        std::int16_t estilo = 0;
        // A non-zero result of IndiceCodigo is treated as the type under which this code name was
        // already used, as the message says; zero skips the override.
        const std::int16_t usado = dat_->IndiceCodigo(defGeneral::QuitaBlancos(regTrabajo_.Nombre), indice, estilo);
        // An allowed used type wins over the user's choice, whether that choice was accepted or
        // not. The message then says the code can only be changed under that original type.
        if (usado != 0 && TipoPermitido(usado)) {
            regTrabajo_.Tipo = usado;
            SeleccionaNumero(combo, usado);
            avisos().Mensaje("El Código " + defGeneral::QuitaBlancos(regTrabajo_.Nombre) +
                                 " ya se utilizó en la digitalización. Sólo es posible\nmodificarlo bajo el Tipo "
                                 "original: " +
                                 defGraf::NombreTipoCodigo(usado),
                             vbOKOnly, Titulo());
        }
        // The initial values are reset and stored only when adding and only when the final type
        // differs from the type on entry. For example, adding with 201 on entry and choosing 203,
        // not yet used, gives 203 ≠ 201 and a reset. If IndiceCodigo reports 201, the type is
        // forced back to 201 and nothing is reset.
        if (añadiendo_ && regTrabajo_.Tipo != anterior) {
            defCodigos::ValoresIniciales(regTrabajo_, opciones_.AnularCatastro);
            const RegCodigo copia = regTrabajo_;
            // The document receives a copy made after the reset, and LeeCodigoActual then reloads
            // the current code from the document.
            dat_->FijaDatosCodigo(copia);
            LeeCodigoActual();
        }
    } catch (const std::exception& e) {
        MuestraError(e);
    }
}

// ---- Line page -------------------------------------------------------------------

void frmCodEd::PresentaFichaLinea() {
    // Fills the Lines page. A negative TipoLinea stands for a user line whose pattern is picked
    // from the symbol list, so that list and its label are enabled only in that case.
    PresentaCabecera("Lin");
    auto* linea = Control<QComboBox>("cboLinea");
    LlenaCombo(linea, defCodigos::EntradasLinea());
    const bool usuario = regTrabajo_.TipoLinea < 0;
    {
        // The list is first reset to its first entry with signals blocked, so the reset notifies
        // no listener, and then moved to the record's entry. Every user line selects the single
        // entry numbered -1.
        const QSignalBlocker bloqueo(linea);
        linea->setCurrentIndex(0);
    }
    if (usuario) SeleccionaNumero(linea, -1);
    else SeleccionaNumero(linea, regTrabajo_.TipoLinea);
    Control<QWidget>("cboSbLinea")->setEnabled(usuario);
    Control<QWidget>("lblSbLinea")->setEnabled(usuario);
    linea->setFocus();
    auto* sb = Control<QComboBox>("cboSbLinea");
    // The user symbol list always holds the same two entries and starts on the first.
    LlenaCombo(sb, {{"Usuario 1", 1}, {"Usuario 2", 2}});
    sb->setCurrentIndex(0);
    Control<QLineEdit>("txtLinGrosor")->setText(Numero(GrosorLinea(regTrabajo_)));
    Control<QLineEdit>("txtLinTrazo")->setText(Numero(TrazoEnLinea(regTrabajo_)));
    Control<QLineEdit>("txtLinEspacio")->setText(Numero(EspacioEnLinea(regTrabajo_)));
    // The level frame shows only for types 201 and 203, and only when levels are not overridden.
    // The box text follows from that: type 201 without the override shows Nivel in a visible
    // frame, and type 202 shows "0" in a hidden one. With AnularNivel set, the frame is hidden but
    // still holds Nivel.
    const bool conNivel = (regTrabajo_.Tipo == 201 || regTrabajo_.Tipo == 203) && !opciones_.AnularNivel;
    Control<QWidget>("fraLinNivel")->setVisible(conNivel);
    Control<QLineEdit>("txtLinNivel")
        ->setText(conNivel || opciones_.AnularNivel ? Numero(regTrabajo_.Nivel) : QString("0"));
    const bool es203 = regTrabajo_.Tipo == 203;
    // The linear-entity frame is for type 203 only and is hidden when AnularCatastro is set. The
    // box is ticked when BandSinEntidadLineal is clear, so the flag stores the opposite of the
    // box; for other types the box stays unticked.
    Control<QWidget>("fraLinEntidad")->setVisible(es203 && !opciones_.AnularCatastro);
    Control<QCheckBox>("chkEntidad")->setChecked(es203 && !(regTrabajo_.Banderas & BandSinEntidadLineal));
    // Any non-zero ModoContinuo selects continuous mode; zero selects point to point.
    if (ModoContinuo(regTrabajo_) != 0) Control<QRadioButton>("optContinuo")->setChecked(true);
    else Control<QRadioButton>("optPunto")->setChecked(true);
    FinPresenta();
}

bool frmCodEd::RecogeFichaLinea() {
    // Passes the box texts unparsed into fichas::ValoresLinea, so range checks and messages live
    // in fichas::RecogeLinea. Hidden boxes are read too, with the values PresentaFichaLinea left
    // in them.
    fichas::ValoresLinea v;
    v.TipoLinea = NumeroElegido(Control<QComboBox>("cboLinea"));
    v.Grosor = S(Control<QLineEdit>("txtLinGrosor")->text());
    v.Trazo = S(Control<QLineEdit>("txtLinTrazo")->text());
    v.Espacio = S(Control<QLineEdit>("txtLinEspacio")->text());
    v.Nivel = S(Control<QLineEdit>("txtLinNivel")->text());
    v.Continuo = Control<QRadioButton>("optContinuo")->isChecked();
    v.EntidadLineal = Control<QCheckBox>("chkEntidad")->isChecked();
    return fichas::RecogeLinea(v, regTrabajo_, opciones_, Titulo());
}

void frmCodEd::cboLinea_Click() {
    // Ignores an empty selection and any number that NombreTipoLinea names "?", leaving the symbol
    // list's state as it was. Otherwise a negative number, a user line, enables the symbol list
    // and its label, and any other number disables them.
    const auto n = NumeroElegido(Control<QComboBox>("cboLinea"));
    if (!n || defGeneral::NombreTipoLinea(*n) == "?") return;
    Control<QWidget>("cboSbLinea")->setEnabled(*n < 0);
    Control<QWidget>("lblSbLinea")->setEnabled(*n < 0);
}

// ---- Symbol and image page ---------------------------------------------------------

void frmCodEd::PresentaFichaSimbolo() {
    // Fills the Symbols page, which also serves image codes. Type 111 retitles the frame "Imagen",
    // hides the symbol lists and the width, and leaves only the initial width and the level.
    PresentaCabecera("Sb");
    const bool imagen = regTrabajo_.Tipo == 111;
    Control<QGroupBox>("fraSimbolo")->setTitle(imagen ? "Imagen" : QString::fromUtf8("Símbolo"));
    for (const char* c : {"cboSimbolo", "lblSimbolo", "cboSimboloUs", "lblSimboloUs", "txtSbGrosor", "lblSbGrosor"})
        Control<QWidget>(c)->setVisible(!imagen);
    auto* simbolo = Control<QComboBox>("cboSimbolo");
    auto* usuario = Control<QComboBox>("cboSimboloUs");
    if (imagen) {
        // For an image the width box is emptied, so RecogeFichaSimbolo hands an empty width text
        // to fichas::RecogeSimbolo.
        Control<QLineEdit>("txtSbGrosor")->clear();
        Control<QLineEdit>("txtSbAncho")->setFocus();
    } else {
        LlenaCombo(simbolo, defCodigos::EntradasSimbolo());
        const std::int16_t ts = TipoSimbolo(regTrabajo_);
        // A negative symbol type is a user symbol whose number is its negation. TipoSimbolo -2
        // selects entry -1 in the symbol list and entry 2 in the user list, which is enabled. A
        // non-negative type disables the user list and selects its own entry after a blocked reset
        // to the first entry.
        if (ts < 0) {
            SeleccionaNumero(simbolo, -1);
            usuario->setEnabled(true);
            Control<QWidget>("lblSimboloUs")->setEnabled(true);
            SeleccionaNumero(usuario, static_cast<std::int16_t>(-ts));
        } else {
            usuario->setEnabled(false);
            Control<QWidget>("lblSimboloUs")->setEnabled(false);
            {
                const QSignalBlocker bloqueo(simbolo);
                simbolo->setCurrentIndex(0);
            }
            SeleccionaNumero(simbolo, ts);
        }
        simbolo->setFocus();
        Control<QLineEdit>("txtSbGrosor")->setText(Numero(GrosorSimbolo(regTrabajo_)));
    }
    Control<QLineEdit>("txtSbAncho")->setText(Numero(AnchoInicial(regTrabajo_)));
    // The level frame shows only for type 102 without AnularNivel, with the same text rule as on
    // the Lines page.
    const bool conNivel = regTrabajo_.Tipo == 102 && !opciones_.AnularNivel;
    Control<QWidget>("fraSbNivel")->setVisible(conNivel);
    Control<QLineEdit>("txtSbNivel")
        ->setText(conNivel || opciones_.AnularNivel ? Numero(regTrabajo_.Nivel) : QString("0"));
    FinPresenta();
}

bool frmCodEd::RecogeFichaSimbolo() {
    fichas::ValoresSimbolo v;
    // Both lists are read whatever the selection; fichas::RecogeSimbolo decides which one applies.
    v.Simbolo = NumeroElegido(Control<QComboBox>("cboSimbolo"));
    v.SimboloUsuario = NumeroElegido(Control<QComboBox>("cboSimboloUs"));
    v.Grosor = S(Control<QLineEdit>("txtSbGrosor")->text());
    v.Ancho = S(Control<QLineEdit>("txtSbAncho")->text());
    v.Nivel = S(Control<QLineEdit>("txtSbNivel")->text());
    return fichas::RecogeSimbolo(v, regTrabajo_, opciones_, Titulo());
}

void frmCodEd::cboSimbolo_Click() {
    // Same pattern as cboLinea_Click: empty or "?"-named choices are ignored, and negative numbers
    // enable the user symbol list.
    const auto n = NumeroElegido(Control<QComboBox>("cboSimbolo"));
    if (!n || defGeneral::NombreSimbolo(*n) == "?") return;
    Control<QWidget>("cboSimboloUs")->setEnabled(*n < 0);
    Control<QWidget>("lblSimboloUs")->setEnabled(*n < 0);
}

// ---- Hatch page ----------------------------------------------------------------------

void frmCodEd::PresentaFichaTrama() {
    // Fills the Enclosures page. The border width comes from GrosorLinea, and the border box is
    // ticked only when Borde is exactly 1.
    PresentaCabecera("Rec");
    auto* trama = Control<QComboBox>("cboTrama");
    LlenaCombo(trama, defCodigos::EntradasTrama());
    trama->setCurrentIndex(0);
    trama->setFocus();
    Control<QLineEdit>("txtRecGrosor")->setText(Numero(GrosorLinea(regTrabajo_)));
    Control<QCheckBox>("chkRecBorde")->setChecked(Borde(regTrabajo_) == 1);
    // Called by hand because setChecked emits no clicked. It sets the width box's enabled state
    // and, when the border is off, its text.
    chkRecBorde_Click();
    FinPresenta();
}

bool frmCodEd::RecogeFichaTrama() {
    // Hands the hatch, the width text and the border to fichas::RecogeTrama; unlike the other
    // pages, no opciones_ are passed.
    fichas::ValoresTrama v;
    v.Trama = NumeroElegido(Control<QComboBox>("cboTrama"));
    v.Grosor = S(Control<QLineEdit>("txtRecGrosor")->text());
    v.Borde = Control<QCheckBox>("chkRecBorde")->isChecked();
    return fichas::RecogeTrama(v, regTrabajo_, Titulo());
}

void frmCodEd::chkRecBorde_Click() {
    const bool borde = Control<QCheckBox>("chkRecBorde")->isChecked();
    auto* grosor = Control<QLineEdit>("txtRecGrosor");
    // The width is checked with the border off too, where the user cannot
    // mend it: the disabled box holds a valid width, the default 1 when it
    // had none.
    std::int16_t valido = 0;
    // For example, with the border off, an empty box or "150" becomes "1", while "5" stays. With
    // the border on, the text is left for the user to correct. LeeEnRango is given the range 1 to
    // 99.
    if (!borde && !defCodigos::LeeEnRango(S(grosor->text()), 1, 99, valido)) grosor->setText(Numero(1));
    grosor->setEnabled(borde);
    Control<QWidget>("lblRecGrosor")->setEnabled(borde);
}

// ---- Text, centroid and dimension page ---------------------------------------------

void frmCodEd::PresentaFichaTexto() {
    // Fills the Annotations page, whose rows depend on the type. Types 302 and 311 show a number
    // format in place of the label; 311 alone adds the dimension frame, and 303 alone the level
    // and centroid frames.
    PresentaCabecera("Tex");
    const std::int16_t tipo = regTrabajo_.Tipo;
    auto* fuente = Control<QComboBox>("cboFont");
    LlenaCombo(fuente, defCodigos::EntradasFuente());
    {
        const QSignalBlocker bloqueo(fuente);
        fuente->setCurrentIndex(0);
    }
    // If the record's font has no entry, the entry numbered -1 is selected instead. fuenteInicial_
    // keeps the record's font for cboFont_Click to return to and for fichas::RecogeTexto to
    // compare against.
    if (!SeleccionaNumero(fuente, FuenteTexto(regTrabajo_))) SeleccionaNumero(fuente, -1);
    fuenteInicial_ = FuenteTexto(regTrabajo_);

    // Fills a list, puts it on the first entry, then tries the record's number, so the list
    // already has a selection before SeleccionaNumero runs.
    auto primeroY = [](QComboBox* c, std::vector<defCodigos::Entrada> e, std::int16_t n) {
        LlenaCombo(c, std::move(e));
        c->setCurrentIndex(0);
        SeleccionaNumero(c, n);
    };
    primeroY(Control<QComboBox>("cboEstilo"), defCodigos::EntradasEstiloTexto(), EstiloFuente(regTrabajo_));
    primeroY(Control<QComboBox>("cboJustif"), defCodigos::EntradasJustificacion(), Justificacion(regTrabajo_));

    const bool cifras = tipo == 302 || tipo == 311;
    auto* decimales = Control<QComboBox>("cboDecimales");
    auto* lblDecimales = Control<QLabel>("lblDecimales");
    // Type 302 labels the format for dimensions; the other number type, 311, labels it for
    // annotations.
    lblDecimales->setText(tipo == 302 ? "Form. Cotas:" : "Form. Acota.:");
    lblDecimales->setVisible(cifras);
    decimales->setVisible(cifras);
    if (cifras) primeroY(decimales, defCodigos::EntradasDecimales(), Decimales(regTrabajo_));

    auto* rotulo = Control<QLineEdit>("txtRotulo");
    rotulo->setVisible(!cifras);
    Control<QWidget>("lblRotulo")->setVisible(!cifras);
    // When the number format is shown, the label box is emptied, so RecogeFichaTexto reads an
    // empty label. Otherwise the box shows Nombre2 trimmed and selected.
    if (cifras) {
        rotulo->clear();
        decimales->setFocus();
    } else {
        rotulo->setText(Q(defGeneral::QuitaBlancos(regTrabajo_.Nombre2)));
        rotulo->selectAll();
        rotulo->setFocus();
    }
    Control<QLineEdit>("txtAlto")->setText(Numero(AltoInicial(regTrabajo_)));

    const bool acotacion = tipo == 311;
    Control<QWidget>("fraAcot")->setVisible(acotacion);
    if (acotacion) {
        // The low 8 bits of OpcionesAcotacion hold the width, so 0x0105 shows 5. AcotLineas and
        // AcotSimboloMenor are tested as masks on the whole value.
        Control<QLineEdit>("txtAcotGrosor")->setText(Numero(OpcionesAcotacion(regTrabajo_) & 0xFF));
        Control<QCheckBox>("chkAcotLin")->setChecked(OpcionesAcotacion(regTrabajo_) & AcotLineas);
        Control<QCheckBox>("chkAcotSb")->setChecked(OpcionesAcotacion(regTrabajo_) & AcotSimboloMenor);
    }
    // Runs for every type, so the dimension widgets' enabled state follows the lines box even
    // while the frame is hidden.
    chkAcotLin_Click();

    // The level rule matches the other pages and applies to type 303 only.
    const bool conNivel = tipo == 303 && !opciones_.AnularNivel;
    Control<QWidget>("fraTexNivel")->setVisible(conNivel);
    Control<QLineEdit>("txtTexNivel")
        ->setText(conNivel || opciones_.AnularNivel ? Numero(regTrabajo_.Nivel) : QString("0"));

    Control<QWidget>("fraCent")->setVisible(tipo == 303);
    if (tipo == 303) {
        auto* cent = Control<QComboBox>("cboCent");
        // guardaCentroide_ is raised while the centroid list is filled and positioned, so
        // cboCent_Click returns at once. It is then lowered, and the check runs once on the final
        // selection.
        guardaCentroide_ = true;
        LlenaCombo(cent, defCodigos::EntradasCentroide(opciones_));
        cent->setCurrentIndex(0);
        SeleccionaNumero(cent, regTrabajo_.Estilo);
        guardaCentroide_ = false;
        cboCent_Click();
    }
    FinPresenta();
}

bool frmCodEd::RecogeFichaTexto() {
    fichas::ValoresTexto v;
    // Every list and box is read, hidden or not. fichas::RecogeTexto decides from the type which
    // ones count, and it also receives the initial font and whether the code is being added.
    v.Fuente = NumeroElegido(Control<QComboBox>("cboFont"));
    v.Estilo = NumeroElegido(Control<QComboBox>("cboEstilo"));
    v.Justificacion = NumeroElegido(Control<QComboBox>("cboJustif"));
    v.Decimales = NumeroElegido(Control<QComboBox>("cboDecimales"));
    v.Centroide = NumeroElegido(Control<QComboBox>("cboCent"));
    v.Alto = S(Control<QLineEdit>("txtAlto")->text());
    v.Nivel = S(Control<QLineEdit>("txtTexNivel")->text());
    v.Rotulo = S(Control<QLineEdit>("txtRotulo")->text());
    v.GrosorAcotacion = S(Control<QLineEdit>("txtAcotGrosor")->text());
    v.LineasAcotacion = Control<QCheckBox>("chkAcotLin")->isChecked();
    v.SimboloMenor = Control<QCheckBox>("chkAcotSb")->isChecked();
    const fichas::ResultadoTexto r =
        fichas::RecogeTexto(v, regTrabajo_, opciones_, fuenteInicial_, añadiendo_, Titulo());
    // When fichas::RecogeTexto reports that it put the dimension width back, the box shows "1" to
    // match. A centroid it chooses is selected under the guard, so cboCent_Click returns at once.
    if (r.GrosorRepuesto) Control<QLineEdit>("txtAcotGrosor")->setText("1");
    if (r.CentroideMUC) {
        guardaCentroide_ = true;
        SeleccionaNumero(Control<QComboBox>("cboCent"), *r.CentroideMUC);
        guardaCentroide_ = false;
    }
    // The page's result is the Error member of the returned structure.
    return r.Error;
}

void frmCodEd::cboFont_Click() {
    // Only the entry numbered -1 is refused: choosing it returns the list to fuenteInicial_ and
    // beeps. Any other font is kept as chosen.
    auto* fuente = Control<QComboBox>("cboFont");
    if (NumeroElegido(fuente) != std::optional<std::int16_t>(-1)) return;
    SeleccionaNumero(fuente, fuenteInicial_);
    avisos().Pitido();
}

void frmCodEd::chkAcotLin_Click() {
    const bool lineas = Control<QCheckBox>("chkAcotLin")->isChecked();
    // Unticking the lines box disables the width box, its label and the '<' box; ticking enables
    // them.
    for (const char* c : {"lblAcotGrosor", "txtAcotGrosor", "chkAcotSb"}) Control<QWidget>(c)->setEnabled(lineas);
}

void frmCodEd::cboCent_Click() {
    // Returns at once while the guard is up, for any type but 303, and when nothing is selected.
    if (guardaCentroide_ || regTrabajo_.Tipo != 303) return;
    auto* cent = Control<QComboBox>("cboCent");
    const auto candidato = NumeroElegido(cent);
    if (!candidato) return;
    try {
        std::int32_t indice = -1;
        // IndiceCodigo receives estilo with this starting value, and whatever estilo holds
        // afterwards is passed to fichas::EligeCentroide.
        std::int16_t estilo = 0x7FFF;
        const std::int16_t usado = dat_->IndiceCodigo(defGeneral::QuitaBlancos(regTrabajo_.Nombre), indice, estilo);
        std::vector<std::int16_t> ofrecidos;
        // The numbers of all entries now in the list are passed on as the centroids offered.
        for (int i = 0; i < cent->count(); ++i) ofrecidos.push_back(static_cast<std::int16_t>(cent->itemData(i).toInt()));
        const auto seleccion =
            fichas::EligeCentroide(*candidato, regTrabajo_, usado, estilo, ofrecidos, opciones_, añadiendo_, Titulo());
        // When EligeCentroide returns a centroid, it is selected under the guard, so this handler
        // returns at once if reached. An empty result leaves the user's choice in place.
        if (seleccion) {
            guardaCentroide_ = true;
            SeleccionaNumero(cent, *seleccion);
            guardaCentroide_ = false;
        }
    } catch (const std::exception& e) {
        MuestraError(e);
    }
}
