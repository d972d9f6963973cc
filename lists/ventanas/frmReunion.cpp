/*
 * Imports the graphic files of a chosen list into the destination document valDat_. The
 * constructor places the widgets at twip positions and wires the options, and Form_Load resets
 * them once, on the first show or on valIcon. Inicio fills the cut limits from the document and
 * asks for the list of source files. Importar validates the enabled boxes, packs them into
 * opciones_, and runs clReunion::Reunir with this window as its listener for the BarInicio,
 * BarValor and BarFinal calls. On success the form gives way to the report and the Importar button
 * becomes Imprimir. Form_Unload runs once, deletes the temporary report, resets the document's
 * display mode and raises Final.
 */
#include "lists/ventanas/frmReunion.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>

#include "codes/ventanas/frmCodSel.h"
#include "comunes/ventanas/EleccionOrtofoto.h"
#include "comunes/ventanas/HerramientaIntercambio.h"
#include "comunes/ventanas/MedidasVentana.h"
#include "comunes/ventanas/VentanasIntercambio.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "lists/ventanas/EleccionListaArchivos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

using namespace defGeneral;

namespace {

QString Q(const std::string& t) { return QString::fromStdString(t); }
// Client size in twips; divided by 15 at resize it gives 712 by 503 pixels.
constexpr int AnchoCliente = 10680, AltoCliente = 7545;
const char* const TextoBarra = "Importar Archivos Gráficos Selvatro (.slv) (Reunión)";
// Also a state marker: cmdImportar carries this text only while the report is shown, and
// cmdImportar_Click tests it.
const char* const Imprimir = "Im&primir";

}  // namespace

// prgPBar is created and assigned inside barra_'s initializer. The texto_ callback replaces the
// whole panel text and scrolls it to the end.
frmReunion::frmReunion(QWidget* dueño)
    : DialogoGrafico(dueño),
      barra_(prgPBar = new QProgressBar(this)),
      texto_([this](const QString& t) {
          Text1->setPlainText(t);
          Text1->moveCursor(QTextCursor::End);
          Text1->verticalScrollBar()->setValue(Text1->verticalScrollBar()->maximum());
      }, TopeTexto{24999, 10000}) {
    // A separate, non-modal window, so the caller goes on while it is open.
    setWindowFlag(Qt::Window);
    setModal(false);
    resize(AnchoCliente / 15, AltoCliente / 15);
    QFont letra("Liberation Sans");
    letra.setPointSizeF(8);
    setFont(letra);
    auto caja = [this](QWidget* padre, const char* nombre, QRect lugar) {
        auto* c = new QLineEdit(padre);
        c->setObjectName(nombre);
        c->setGeometry(lugar);
        return c;
    };
    auto opcion = [](QWidget* padre, const char* texto, const char* nombre, QRect lugar) {
        auto* o = new QRadioButton(QString::fromUtf8(texto), padre);
        o->setObjectName(nombre);
        o->setGeometry(lugar);
        return o;
    };
    auto etiqueta = [](QWidget* padre, const char* texto, QRect lugar, const char* nombre = "") {
        auto* l = new QLabel(QString::fromUtf8(texto), padre);
        l->setObjectName(nombre);
        l->setGeometry(lugar);
        return l;
    };
    auto boton = [](QWidget* padre, const char* texto, const char* nombre, QRect lugar) {
        auto* b = new QPushButton(QString::fromUtf8(texto), padre);
        b->setObjectName(nombre);
        // No auto-default, so pressing Enter in a box does not click the button that last had the
        // focus.
        b->setAutoDefault(false);
        b->setGeometry(lugar);
        return b;
    };

    // Kind of merge.
    fraReunion = new QGroupBox(QString::fromUtf8("Tipo de reunión"), this);
    fraReunion->setGeometry(CajaTwips(120, 60, 3120, 1920));
    optSinCorte = opcion(fraReunion, "Completa sin corte", "optSinCorte", CajaTwips(180, 300, 2820, 255));
    optInterior = opcion(fraReunion, "Interior con corte limpio", "optInterior", CajaTwips(180, 600, 2820, 255));
    optExterior = opcion(fraReunion, "Exterior con corte limpio", "optExterior", CajaTwips(180, 900, 2820, 255));
    lblEscala = etiqueta(fraReunion, "Escala:", CajaTwips(180, 1380, 720, 255), "lblEscala");
    txtEscala = caja(fraReunion, "txtEscala", CajaTwips(960, 1320, 1800, 300));

    // Codes merged.
    fraSeleccion = new QGroupBox(QString::fromUtf8("Selección de códigos"), this);
    fraSeleccion->setGeometry(CajaTwips(3360, 60, 3360, 1920));
    optSelTodosOrg = opcion(fraSeleccion, "Todos los códigos en origen", "optSelTodosOrg", CajaTwips(180, 270, 3060, 255));
    optSelTodosDest = opcion(fraSeleccion, "Sólo los códigos en destino", "optSelTodosDest", CajaTwips(180, 540, 3060, 255));
    optSel1 = opcion(fraSeleccion, "Selección 1", "optSel1", CajaTwips(180, 840, 1500, 255));
    optSel2 = opcion(fraSeleccion, "Selección 2", "optSel2", CajaTwips(180, 1110, 1500, 255));
    optSel3 = opcion(fraSeleccion, "Selección 3", "optSel3", CajaTwips(1740, 840, 1500, 255));
    optSel4 = opcion(fraSeleccion, "Selección 4", "optSel4", CajaTwips(1740, 1110, 1500, 255));
    cmdSeleccion = boton(fraSeleccion, "Editar &Selecciones 1-4", "cmdSeleccion", CajaTwips(480, 1440, 2400, 360));

    // The cut.
    fraCorte = new QGroupBox(QString::fromUtf8("Tipo de corte (límites en destino)"), this);
    fraCorte->setGeometry(CajaTwips(120, 2040, 6600, 2760));
    optRectangulo = opcion(fraCorte, "Rectángulo", "optRectangulo", CajaTwips(180, 270, 1800, 255));
    optTrapezoide = opcion(fraCorte, "Trapezoide", "optTrapezoide", CajaTwips(180, 1470, 1800, 255));
    etiqueta(fraCorte, "Coord. X", CajaTwips(780, 540, 1500, 255));
    etiqueta(fraCorte, "Coord. Y", CajaTwips(2340, 540, 1500, 255));
    etiqueta(fraCorte, "Mín.:", CajaTwips(180, 810, 600, 255));
    etiqueta(fraCorte, "Máx.:", CajaTwips(180, 1110, 600, 255));
    txtXMin = caja(fraCorte, "txtXMin", CajaTwips(780, 780, 1500, 285));
    txtYMin = caja(fraCorte, "txtYMin", CajaTwips(2340, 780, 1500, 285));
    txtXMax = caja(fraCorte, "txtXMax", CajaTwips(780, 1080, 1500, 285));
    txtYMax = caja(fraCorte, "txtYMax", CajaTwips(2340, 1080, 1500, 285));
    cmdPtsRef[0] = boton(fraCorte, "Pts.Ref.", "cmdPtsRef(0)", CajaTwips(3900, 780, 900, 285));
    cmdPtsRef[1] = boton(fraCorte, "Pts.Ref.", "cmdPtsRef(1)", CajaTwips(3900, 1080, 900, 285));
    const char* cabeceras[] = {"(Sup.Izq.) NO", "(Sup.Der.) NE", "(Inf.Der.) SE", "(Inf.Izq.) SO"};
    // Headers step 1500 twips apart: 420, 1920, 3420 and 4920, the same x positions as the corner
    // boxes below.
    for (int i = 0; i < 4; ++i) etiqueta(fraCorte, cabeceras[i], CajaTwips(420 + 1500 * i, 1800, 1440, 255));
    etiqueta(fraCorte, "X", CajaTwips(180, 2100, 240, 255));
    etiqueta(fraCorte, "Y", CajaTwips(180, 2400, 240, 255));
    txtXNO = caja(fraCorte, "txtXNO", CajaTwips(420, 1950, 1440, 285));
    txtXNE = caja(fraCorte, "txtXNE", CajaTwips(1920, 1950, 1440, 285));
    txtXSE = caja(fraCorte, "txtXSE", CajaTwips(3420, 1950, 1440, 285));
    txtXSO = caja(fraCorte, "txtXSO", CajaTwips(4920, 1950, 1440, 285));
    txtYNO = caja(fraCorte, "txtYNO", CajaTwips(420, 2250, 1440, 285));
    txtYNE = caja(fraCorte, "txtYNE", CajaTwips(1920, 2250, 1440, 285));
    txtYSE = caja(fraCorte, "txtYSE", CajaTwips(3420, 2250, 1440, 285));
    txtYSO = caja(fraCorte, "txtYSO", CajaTwips(4920, 2250, 1440, 285));
    cmdOrtos = boton(fraCorte, "Cargar desde Referencias de &Ortofotos", "cmdOrtos", CajaTwips(2220, 1440, 4140, 330));

    // The transformation.
    fraTransf = new QGroupBox(QString::fromUtf8("Transformación de coordenadas"), this);
    fraTransf->setGeometry(CajaTwips(120, 4860, 6600, 2580));
    chkTransfXY = new QCheckBox(QString::fromUtf8("Transformar coordenadas X e Y   (2 puntos de ref.)"), fraTransf);
    chkTransfXY->setObjectName("chkTransfXY");
    chkTransfXY->setGeometry(CajaTwips(180, 300, 4200, 255));
    cmdPtsRefTr = boton(fraTransf, "Puntos Ref.", "cmdPtsRefTr", CajaTwips(4920, 240, 1440, 330));
    lblOrig1 = etiqueta(fraTransf, "Origen 1", CajaTwips(420, 660, 1440, 255), "lblOrig1");
    lblOrig2 = etiqueta(fraTransf, "Origen 2", CajaTwips(1920, 660, 1440, 255), "lblOrig2");
    lblDest1 = etiqueta(fraTransf, "Destino 1", CajaTwips(3420, 660, 1440, 255), "lblDest1");
    lblDest2 = etiqueta(fraTransf, "Destino 2", CajaTwips(4920, 660, 1440, 255), "lblDest2");
    etiqueta(fraTransf, "X", CajaTwips(180, 960, 240, 255));
    etiqueta(fraTransf, "Y", CajaTwips(180, 1260, 240, 255));
    txtOrigX1 = caja(fraTransf, "txtOrigX1", CajaTwips(420, 930, 1440, 285));
    txtOrigX2 = caja(fraTransf, "txtOrigX2", CajaTwips(1920, 930, 1440, 285));
    txtDestX1 = caja(fraTransf, "txtDestX1", CajaTwips(3420, 930, 1440, 285));
    txtDestX2 = caja(fraTransf, "txtDestX2", CajaTwips(4920, 930, 1440, 285));
    txtOrigY1 = caja(fraTransf, "txtOrigY1", CajaTwips(420, 1230, 1440, 285));
    txtOrigY2 = caja(fraTransf, "txtOrigY2", CajaTwips(1920, 1230, 1440, 285));
    txtDestY1 = caja(fraTransf, "txtDestY1", CajaTwips(3420, 1230, 1440, 285));
    txtDestY2 = caja(fraTransf, "txtDestY2", CajaTwips(4920, 1230, 1440, 285));
    chkTransfZ = new QCheckBox(QString::fromUtf8("Cambiar el plano de Z"), fraTransf);
    chkTransfZ->setObjectName("chkTransfZ");
    chkTransfZ->setGeometry(CajaTwips(180, 1740, 3000, 255));
    etiqueta(fraTransf, "Origen", CajaTwips(3420, 1740, 1440, 255));
    etiqueta(fraTransf, "Destino", CajaTwips(4920, 1740, 1440, 255));
    etiqueta(fraTransf, "Cota (Z):", CajaTwips(1920, 2040, 1440, 255));
    txtZOrig = caja(fraTransf, "txtZOrig", CajaTwips(3420, 2010, 1440, 285));
    txtZDest = caja(fraTransf, "txtZDest", CajaTwips(4920, 2010, 1440, 285));

    // The message panel, the report and the foot.
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setGeometry(CajaTwips(6840, 120, 3720, 6360));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName("RichTextBox1");
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setLineWrapMode(QTextEdit::NoWrap);
    RichTextBox1->hide();
    QFont negrita("Liberation Sans");
    negrita.setPointSize(9);
    negrita.setBold(true);
    RichTextBox1->setFont(negrita);
    lblCopyRight = EtiquetaFamilia();
    lblCopyRight->setGeometry(CajaTwips(6960, 6600, 3000, 255));
    cmdImportar = boton(this, "&Importar", "cmdImportar", CajaTwips(6960, 6960, 1620, 375));
    cmdOk = boton(this, "&Cancelar", "cmdOk", CajaTwips(8820, 6960, 1620, 375));
    prgPBar->setObjectName("prgPBar");
    prgPBar->setGeometry(CajaTwips(6960, 7020, 3480, 255));
    prgPBar->setRange(0, 1000);
    prgPBar->setTextVisible(false);
    prgPBar->hide();

    // Every numeric box; CompruebaCajas checks them in this order and reports the first bad one,
    // and Form_Load clears them all.
    cajas_ = {txtZOrig,  txtZDest,  txtOrigY1, txtOrigY2, txtDestY1, txtDestY2, txtOrigX1, txtOrigX2,
              txtDestX1, txtDestX2, txtXSO,    txtXSE,    txtXNE,    txtXNO,    txtYSO,    txtYSE,
              txtYNE,    txtYNO,    txtYMin,   txtYMax,   txtXMax,   txtXMin,   txtEscala};
    // The focus goes through the groups top to bottom.
    const std::vector<QWidget*> orden = {
        optSinCorte, optInterior,  optExterior,  txtEscala,   optSelTodosOrg, optSelTodosDest, optSel1,
        optSel2,     optSel3,      optSel4,      cmdSeleccion, optRectangulo, txtXMin,         txtYMin,
        cmdPtsRef[0], txtXMax,     txtYMax,      cmdPtsRef[1], optTrapezoide, cmdOrtos,        txtXNO,
        txtXNE,      txtXSE,       txtXSO,       txtYNO,      txtYNE,         txtYSE,          txtYSO,
        chkTransfXY, cmdPtsRefTr,  txtOrigX1,    txtOrigX2,   txtDestX1,      txtDestX2,       txtOrigY1,
        txtOrigY2,   txtDestY1,    txtDestY2,    chkTransfZ,  txtZOrig,       txtZDest,        cmdImportar,
        cmdOk,       Text1};
    for (std::size_t i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

    // Choosing no cut disables the cut group; either cutting choice enables it.
    connect(optSinCorte, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ActivarCorte(false);
    });
    for (QRadioButton* o : {optInterior, optExterior})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ActivarCorte(true);
        });
    connect(optRectangulo, &QRadioButton::toggled, this, [this](bool on) {
        // Ignored while the cut group is disabled, so a toggle made with the cut off does not
        // enable any boxes.
        if (!fraCorte->isEnabled()) return;
        ActivarRectangulo(on);
        ActivarTrapezoide(!on);
    });
    // Both "all codes" choices give mode 0; selections 1 to 4 give bits 0x100 to 0x800, which
    // ReseleccionaModo decodes.
    const std::pair<QRadioButton*, std::int16_t> modos[] = {{optSelTodosOrg, 0}, {optSelTodosDest, 0}, {optSel1, 256},
                                                            {optSel2, 512},      {optSel3, 1024},      {optSel4, 2048}};
    for (const auto& [o, modo] : modos)
        connect(o, &QRadioButton::toggled, this, [this, m = modo](bool on) {
            // Only the option being turned on runs, not the one being turned off.
            if (on) PasoProtegido([&] { OpcionSeleccion(m); }, Titulo());
        });
    connect(chkTransfXY, &QCheckBox::toggled, this, [this](bool on) { ActivarTransfXY(on); });
    connect(chkTransfZ, &QCheckBox::toggled, this, [this](bool on) { ActivarTransfZ(on); });
    connect(cmdSeleccion, &QPushButton::clicked, this, [this] { PasoProtegido([&] { cmdSeleccion_Click(); }, Titulo()); });
    connect(cmdImportar, &QPushButton::clicked, this, [this] { PasoProtegido([&] { cmdImportar_Click(); }, Titulo()); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { close(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdPtsRef[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { PasoProtegido([&] { cmdPtsRef_Click(i); }, Titulo()); });
    connect(cmdPtsRefTr, &QPushButton::clicked, this, [this] { PasoProtegido([&] { cmdPtsRefTr_Click(); }, Titulo()); });
    connect(cmdOrtos, &QPushButton::clicked, this, [this] { PasoProtegido([&] { cmdOrtos_Click(); }, Titulo()); });
    setWindowTitle(Q(Titulo()));
    InstalaTeclas();
}

// Form_Unload is guarded by descargada_, so a close followed by destruction runs it once.
frmReunion::~frmReunion() { Form_Unload(); }

std::string frmReunion::Titulo() const { return std::string("Quimbrel - ") + TextoBarra; }

void frmReunion::valCopyRight(const std::string& texto) {
    DialogoGrafico::valCopyRight(texto);
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

// Setting the icon also loads the form, which shows the window if it is hidden.
void frmReunion::valIcon(const QIcon& icono) {
    setWindowIcon(icono);
    Form_Load();
}

// cargada_ makes this a one-time load, whichever of showEvent or valIcon comes first.
void frmReunion::showEvent(QShowEvent* e) {
    DialogoGrafico::showEvent(e);
    Form_Load();
}

// setChecked emits nothing when the state does not change, so each option's effect is also applied
// directly here.
void frmReunion::Form_Load() {
    if (cargada_) return;
    cargada_ = true;
    setWindowTitle(Q(Titulo()));
    cmdImportar->setEnabled(false);
    archivoOrigen_.clear();
    prgPBar->hide();
    RichTextBox1->hide();
    Text1->show();
    texto_.Borrar();
    optSinCorte->setChecked(true);
    ActivarCorte(false);
    optSelTodosOrg->setChecked(true);
    PasoProtegido([&] { OpcionSeleccion(0); }, Titulo());
    optRectangulo->setChecked(true);
    chkTransfXY->setChecked(false);
    chkTransfZ->setChecked(false);
    ActivarTransfXY(false);
    ActivarTransfZ(false);
    for (QLineEdit* c : cajas_) c->clear();
    if (!isVisible()) show();
}

// ---- The options ------------------------------------------------------------------

void frmReunion::Activa(QWidget* control, bool on) {
    control->setEnabled(on);
    if (auto* c = qobject_cast<QLineEdit*>(control)) {
        // An enabled box on the window background, a disabled one on the buttons' face.
        QPalette p = c->palette();
        // The same base colour goes to all three palette groups, so a disabled box looks like a
        // button face and an enabled one like the window background.
        const QColor fondo = palette().color(on ? QPalette::Base : QPalette::Button);
        p.setColor(QPalette::Active, QPalette::Base, fondo);
        p.setColor(QPalette::Inactive, QPalette::Base, fondo);
        p.setColor(QPalette::Disabled, QPalette::Base, fondo);
        c->setPalette(p);
    }
}

void frmReunion::ActivarCorte(bool on) {
    Activa(optRectangulo, on);
    Activa(optTrapezoide, on);
    Activa(fraCorte, on);
    // Enabling turns on only the shape that is checked; disabling turns both off.
    if (on) {
        if (optRectangulo->isChecked()) ActivarRectangulo(true);
        else ActivarTrapezoide(true);
    } else {
        ActivarRectangulo(false);
        ActivarTrapezoide(false);
    }
}

void frmReunion::ActivarRectangulo(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtXMin, txtYMin, txtXMax, txtYMax, cmdPtsRef[0], cmdPtsRef[1]})
        Activa(w, on);
}

void frmReunion::ActivarTrapezoide(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtXNO, txtYNO, txtXNE, txtYNE, txtXSE, txtYSE, txtXSO, txtYSO,
                                                      cmdOrtos})
        Activa(w, on);
}

void frmReunion::ActivarTransfXY(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtOrigX1, txtOrigY1, txtOrigX2, txtOrigY2, txtDestX1, txtDestY1,
                                                      txtDestX2, txtDestY2, cmdPtsRefTr})
        Activa(w, on);
    // With the transformation on, the first origin pair is marked as the one Puntos Ref. will
    // fill; off clears every mark.
    MarcaPar(on ? lblOrig1 : nullptr);
}

void frmReunion::ActivarTransfZ(bool on) {
    Activa(txtZOrig, on);
    Activa(txtZDest, on);
}

// Bold marks the pair; null clears all four labels. cmdPtsRefTr_Click reads this bold state.
void frmReunion::MarcaPar(QLabel* etiqueta) {
    for (QLabel* l : {lblOrig1, lblOrig2, lblDest1, lblDest2}) {
        QFont f = l->font();
        f.setBold(l == etiqueta);
        l->setFont(f);
    }
}

void frmReunion::OpcionSeleccion(std::int16_t modo) {
    // Without a document, only the button changes.
    if (valDat_) valDat_->FijaModoVisualizacion(modo);
    cmdSeleccion->setEnabled(modo != 0);
}

void frmReunion::cmdSeleccion_Click() {
    {
        frmCodSel d(this);
        d.valCopyRight(textoFamilia_);
        d.valSoloConsulta(false);
        d.valDat(valDat_);
        d.setWindowIcon(windowIcon());
        d.exec();
    }
    ReseleccionaModo();
}

void frmReunion::ReseleccionaModo() {
    const std::int16_t modo = valDat_ ? valDat_->ModoVisualizacion() : 0;
    // The lowest set bit wins: mode 0x600 gives optSel2, because 0x600 & 0x100 is 0 and 0x600 &
    // 0x200 is not.
    QRadioButton* o = modo & 0x100   ? optSel1
                      : modo & 0x200 ? optSel2
                      : modo & 0x400 ? optSel3
                      : modo & 0x800 ? optSel4
                      : modo != 0    ? optSelTodosDest
                                     : optSelTodosOrg;
    // The option's handler runs even when it was already selected.
    const bool bloqueadas = o->blockSignals(true);
    o->setChecked(true);
    o->blockSignals(bloqueadas);
    // The mode is rebuilt from the chosen button: 0x600 becomes 512, dropping 0x400, and both "all
    // codes" buttons give 0.
    const std::int16_t fijado = o == optSel1 ? 256 : o == optSel2 ? 512 : o == optSel3 ? 1024 : o == optSel4 ? 2048 : 0;
    OpcionSeleccion(fijado);
}

// ---- Inicio -----------------------------------------------------------------------

void frmReunion::Inicio() {
    // Without an initialised document, the scale and limit boxes keep their contents.
    if (valDat_ && valDat_->Inicializado()) {
        PasoProtegido([&] {
            txtEscala->setText(Q(FormatoNumero(valDat_->EscalaRef(), 1, 4)));
            txtXMin->setText(Q(FormatoNumero(valDat_->XMin(), 1, 3)));
            txtYMin->setText(Q(FormatoNumero(valDat_->YMin(), 1, 3)));
            txtXMax->setText(Q(FormatoNumero(valDat_->XMax(), 1, 3)));
            txtYMax->setText(Q(FormatoNumero(valDat_->YMax(), 1, 3)));
        }, Titulo());
    }
    // The trapezoid starts as the rectangle: NO is (XMin, YMax), NE is (XMax, YMax), SE is (XMax,
    // YMin) and SO is (XMin, YMin).
    txtXNO->setText(txtXMin->text()), txtXSO->setText(txtXMin->text());
    txtXNE->setText(txtXMax->text()), txtXSE->setText(txtXMax->text());
    txtYNO->setText(txtYMax->text()), txtYNE->setText(txtYMax->text());
    txtYSE->setText(txtYMin->text()), txtYSO->setText(txtYMin->text());
    optSelTodosOrg->setChecked(true);
    PasoProtegido([&] { OpcionSeleccion(0); }, Titulo());

    std::vector<RegListaArchivos> lista;
    PasoProtegido([&] { lista = EligeListaArchivos(this, textoFamilia_, ListaSimple, archivoOrigen_); }, Titulo());
    // An empty list ends the dialog. Form_Unload is called after close because it is guarded and
    // runs only once.
    if (lista.empty()) {
        avisos().Mensaje("No hay ningún Archivo Gráfico .slv para importar.", vbExclamation, Titulo());
        close();
        Form_Unload();
        return;
    }
    PasoProtegido([&] {
        texto_.Poner("Archivo Gráfico destino: " + (valDat_ ? valDat_->NombreArchivo() : std::string()));
    }, Titulo());
    texto_.Añadir("");
    texto_.Añadir("Número de Archivos Gráficos origen: " + std::to_string(lista.size()));
    texto_.Añadir("");
    for (const RegListaArchivos& r : lista) texto_.Añadir(r.NombreArchivo());
    // With a single file, its name becomes archivoOrigen_, which Importar passes to Reunir.
    if (lista.size() == 1) archivoOrigen_ = lista.front().NombreArchivo();
    // Brings the window back to its run state, with the report hidden and the buttons labelled for
    // importing.
    RichTextBox1->hide();
    RichTextBox1->clear();
    cmdImportar->setText("&Importar");
    cmdImportar->setEnabled(true);
    cmdOk->setText("&Cancelar");
    cmdOk->setEnabled(true);
}

// ---- The run ----------------------------------------------------------------------

void frmReunion::cmdImportar_Click() {
    // After a successful run, the same button prints the report.
    if (cmdImportar->text() == Imprimir) {
        Intercambio::ImprimeInforme(RichTextBox1, impresora_, Titulo());
        return;
    }
    if (!CompruebaCajas()) return;
    Importar();
}

bool frmReunion::CompruebaCajas() {
    for (QLineEdit* c : cajas_) {
        double v = 0;
        // Disabled boxes are skipped, so values in groups that are switched off never block the
        // run.
        if (!c->isEnabled() || LeeNumero(c->text().toStdString(), v)) continue;
        avisos().Mensaje("El valor de " + c->objectName().toStdString() + " no es numérico. Repita.", vbExclamation,
                         Titulo());
        c->setFocus();
        return false;
    }
    // escala starts at 0, so unless LeeNumero stores at least 0.01 the scale is refused.
    double escala = 0;
    LeeNumero(txtEscala->text().toStdString(), escala);
    if (escala < 0.01) {
        avisos().Mensaje("El valor de la Escala: " + txtEscala->text().toStdString() + " no es correcto. Repita.",
                         vbExclamation, Titulo());
        txtEscala->setFocus();
        return false;
    }
    return true;
}

void frmReunion::LlenaOpciones() {
    // Gives 0 when LeeNumero leaves v untouched.
    auto valor = [](const QLineEdit* c) {
        double v = 0;
        LeeNumero(c->text().toStdString(), v);
        return v;
    };
    OpcionesReunion o;
    // Corte is 0 when there is no cut.
    o.Corte = optInterior->isChecked()   ? OpcionesReunion::CorteInterior
              : optExterior->isChecked() ? OpcionesReunion::CorteExterior
                                         : std::int16_t{0};
    // Only the "all codes in source" choice asks Reunir to create codes; any other choice passes
    // the document's current display mode.
    o.SelCodigos = optSelTodosOrg->isChecked() ? OpcionesReunion::CrearCodigos
                   : valDat_                   ? valDat_->ModoVisualizacion()
                                               : std::int16_t{0};
    // Booleans are passed as -1 for on and 0 for off.
    o.TransfXY = chkTransfXY->isChecked() ? -1 : 0;
    o.TransfZ = chkTransfZ->isChecked() ? -1 : 0;
    o.Escala = valor(txtEscala);
    if (o.Corte != 0) {
        if (optRectangulo->isChecked()) {
            // A rectangle becomes four corners: XMin 100, XMax 200, YMin 10 and YMax 50 give NO
            // (100,50), NE (200,50), SE (200,10) and SO (100,10).
            o.XNO = valor(txtXMin), o.YNO = valor(txtYMax), o.XNE = valor(txtXMax), o.YNE = valor(txtYMax);
            o.XSE = valor(txtXMax), o.YSE = valor(txtYMin), o.XSO = valor(txtXMin), o.YSO = valor(txtYMin);
        } else {
            o.XNO = valor(txtXNO), o.YNO = valor(txtYNO), o.XNE = valor(txtXNE), o.YNE = valor(txtYNE);
            o.XSE = valor(txtXSE), o.YSE = valor(txtYSE), o.XSO = valor(txtXSO), o.YSO = valor(txtYSO);
        }
    }
    if (o.TransfXY) {
        o.OrigX1 = valor(txtOrigX1), o.OrigY1 = valor(txtOrigY1), o.OrigX2 = valor(txtOrigX2), o.OrigY2 = valor(txtOrigY2);
        o.DestX1 = valor(txtDestX1), o.DestY1 = valor(txtDestY1), o.DestX2 = valor(txtDestX2), o.DestY2 = valor(txtDestY2);
    }
    if (o.TransfZ) o.ZOrig = valor(txtZOrig), o.ZDest = valor(txtZDest);
    opciones_ = o;
}

void frmReunion::Importar() {
    // The buttons switch to their report roles and stay disabled for the whole run; ocupada_ makes
    // closeEvent refuse to close.
    cmdImportar->setEnabled(false);
    cmdImportar->setText(Imprimir);
    cmdOk->setEnabled(false);
    cmdOk->setText("&Cerrar");
    ocupada_ = true;
    Intercambio::Cede();
    bool bien = false;
    {
        // Reloj lives only for the run.
        Intercambio::Reloj reloj;
        texto_.Borrar();
        // Each run writes a new temporary report file.
        archivoInforme_ = ArchivoTemporal();
        LlenaOpciones();
        PasoProtegido([&] {
            // With no initialised document, the run is skipped and bien stays false.
            if (!valDat_ || !valDat_->Inicializado()) return;
            clReunion Reu;
            Reu.Oyente(this);
            bien = Reu.Reunir(archivoOrigen_, *valDat_, opciones_, textoFamilia_, archivoInforme_);
        }, Titulo());
    }
    // Closes a bar that the run left open.
    if (barra_.Barra().Activa()) BarFinal();
    ocupada_ = false;
    if (bien) {
        MostrarInforme();
        cmdImportar->setEnabled(true);
        cmdOk->setEnabled(true);
        return;
    }
    // A failed run restores the import labels, deletes the partial report and beeps.
    cmdImportar->setText("&Importar");
    cmdImportar->setEnabled(true);
    cmdOk->setText("&Cancelar");
    cmdOk->setEnabled(true);
    if (!archivoInforme_.empty() && Existe(archivoInforme_)) archivos().BorraArchivo(archivoInforme_);
    avisos().Pitido();
}

void frmReunion::MostrarInforme() {
    Text1->hide();
    for (QWidget* w : {fraReunion, fraSeleccion, fraCorte, fraTransf}) w->hide();
    const int ancho = width(), alto = height();
    // The report fills the window with 200-twip margins and 1000 twips kept at the foot: for 712
    // by 503 it is 686 by 437 at (13,13), and the buttons move to y 462.
    RichTextBox1->setGeometry(200 / 15, 200 / 15, ancho - 400 / 15, alto - 1000 / 15);
    lblCopyRight->move(400 / 15, alto - 780 / 15);
    cmdImportar->move(cmdImportar->x(), alto - 615 / 15);
    cmdOk->move(cmdOk->x(), alto - 615 / 15);
    RichTextBox1->show();
    Intercambio::Cede();
    Intercambio::MuestraInforme(RichTextBox1, archivoInforme_);
}

void frmReunion::BarInicio(const std::string& texto, double a, double b) {
    // Starting a bar closes any earlier one; a message is set off by blank lines.
    if (barra_.Barra().Activa()) BarFinal();
    if (!texto.empty()) {
        texto_.Añadir("");
        texto_.Añadir(texto);
        texto_.Añadir("");
    }
    // The buttons are hidden while a bar runs and come back in BarFinal.
    cmdOk->hide();
    cmdImportar->hide();
    barra_.Inicio(a, b);
}

void frmReunion::BarValor(double v) { barra_.Valor(v); }

void frmReunion::BarFinal() {
    cmdOk->show();
    cmdImportar->show();
    barra_.Final();
}

// ---- The pickers ------------------------------------------------------------------

void frmReunion::cmdPtsRef_Click(int indice) {
    // Index 0 fills the minimum corner and index 1 the maximum corner.
    puntosRef_.Elige(textoFamilia_, this, indice == 0 ? txtXMin : txtXMax, indice == 0 ? txtYMin : txtYMax, 3);
}

void frmReunion::cmdPtsRefTr_Click() {
    auto negrita = [](const QLabel* l) { return l->font().bold(); };
    // The pair to fill is the one whose label is bold; with no mark, the first origin pair is
    // used.
    const auto [x, y] = negrita(lblOrig2)   ? std::pair{txtOrigX2, txtOrigY2}
                        : negrita(lblDest1) ? std::pair{txtDestX1, txtDestY1}
                        : negrita(lblDest2) ? std::pair{txtDestX2, txtDestY2}
                                            : std::pair{txtOrigX1, txtOrigY1};
    puntosRef_.Elige(textoFamilia_, this, x, y, 3);
}

void frmReunion::cmdOrtos_Click() {
    // The boxes are passed in corner order NO, NE, SE, SO, each as X then Y.
    EligeOrtofoto(textoFamilia_, this, {txtXNO, txtYNO, txtXNE, txtYNE, txtXSE, txtYSE, txtXSO, txtYSO});
}

// ---- Window events ----------------------------------------------------------------

bool frmReunion::eventFilter(QObject* objeto, QEvent* evento) {
    // When a FocusIn for one of the eight transformation boxes reaches this filter, its pair is
    // marked, so the next Puntos Ref. fills the pair last focused.
    if (evento->type() == QEvent::FocusIn) {
        const std::pair<QLineEdit*, QLabel*> pares[] = {
            {txtOrigX1, lblOrig1}, {txtOrigY1, lblOrig1}, {txtOrigX2, lblOrig2}, {txtOrigY2, lblOrig2},
            {txtDestX1, lblDest1}, {txtDestY1, lblDest1}, {txtDestX2, lblDest2}, {txtDestY2, lblDest2}};
        for (const auto& [c, l] : pares)
            if (objeto == c) MarcaPar(l);
    }
    return DialogoGrafico::eventFilter(objeto, evento);
}

void frmReunion::changeEvent(QEvent* e) {
    DialogoGrafico::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !EBarMensaje) return;
    // The status text is set while the window is active and cleared when it is not, but only if
    // EBarMensaje is set.
    EBarMensaje(isActiveWindow() ? TextoBarra : "");
}

// Escape goes through close(), so closeEvent's guard and Form_Unload also apply to it.
void frmReunion::reject() { close(); }

void frmReunion::closeEvent(QCloseEvent* e) {
    // cmdOk is disabled from the start of Importar until the run ends.
    if (ocupada_ || !cmdOk->isEnabled()) {
        // A merge runs on the document: the window stays until it ends.
        avisos().Pitido();
        e->ignore();
        return;
    }
    e->accept();
    Form_Unload();
}

void frmReunion::Form_Unload() {
    if (descargada_) return;
    descargada_ = true;
    // Each step runs in its own PasoProtegido, so a failure in one does not skip the rest.
    PasoProtegido([&] {
        if (!archivoInforme_.empty() && Existe(archivoInforme_)) archivos().BorraArchivo(archivoInforme_);
    });
    PasoProtegido([&] {
        if (valDat_ && valDat_->Inicializado()) valDat_->FijaModoVisualizacion(0);
    });
    // The document is let go before Final runs; Final is copied, so a callback that resets it
    // keeps running.
    valDat_ = nullptr;
    if (Final) {
        auto final = Final;
        PasoProtegido([&] { final(); });
    }
}
