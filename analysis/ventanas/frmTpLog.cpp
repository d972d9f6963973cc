/*
 * Runs the line topology of an origin into a new destination file on the shared calculation frame.
 * Accepting an origin asks for a destination path, has CreaDestino make the copy into DatDestino,
 * and resets the selection and parameter controls; a refused destination refuses the origin. Each
 * of the six selection options sets the origin's display mode when turned on, and the editor
 * button reads the mode back after editing. Calcular builds OpcionesTopologia from the controls
 * and runs CalculoTopologico into DatDestino. OrigenCambia discards the copy before the origin
 * changes or the dialog closes.
 */
#include "analysis/ventanas/frmTpLog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/base/ErrorInesperado.h"
#include "analysis/CalculoTopologico.h"
#include "codes/ventanas/frmCodSel.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "comunes/ventanas/ComprobacionSalida.h"

namespace {

QString Q(const std::string& t) { return QString::fromStdString(t); }
// Divides each twip coordinate by 15, so 10455 becomes 697 pixels.
QRect Caja(int izq, int arriba, int ancho, int alto) { return {izq / 15, arriba / 15, ancho / 15, alto / 15}; }

// Unlike the frame's defaults, the open-at-end box does not follow the origin option, the origin
// is opened read-only, and the origin dialog gets the ORIGEN title.
DatosDialogoCalculo DatosTpLog() {
    DatosDialogoCalculo d;
    d.Caption = "Cálculo topológico en líneas";
    d.TituloOrigen = "Archivo gráfico origen";
    d.TextoAbrirDestino = "Abrir destino al finalizar";
    d.AbrirDestinoSigueOpcion = false;
    d.OrigenSoloLectura = true;
    d.TituloDialogoOrigen = true;
    return d;
}

// Selects the whole text of a box when it gets the focus.
class SeleccionAlEntrar : public QObject {
public:
    using QObject::QObject;
    // The selection is deferred to the event loop so that it happens after the focus change is
    // complete; returning false still lets the box receive the focus event.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn)
            if (auto* c = qobject_cast<QLineEdit*>(o)) QTimer::singleShot(0, c, [c] { c->selectAll(); });
        return false;
    }
};

}  // namespace

frmTpLog::frmTpLog(Impresora* impresora, QWidget* padre) : frmCalculo(DatosTpLog(), impresora, padre) {
    // The origin box keeps one row; the destination box takes the check box.
    fraArchivoO->setGeometry(Caja(120, 60, 10455, 720));
    optArgActual->setGeometry(Caja(240, 300, 1200, 285));
    optArgOtro->setGeometry(Caja(1560, 300, 1400, 285));
    cmdArgExaminar->setGeometry(Caja(3120, 255, 1335, 375));
    lblArchivo->setGeometry(Caja(4680, 300, 5600, 285));

    fraArchivoD = new QGroupBox("Archivo gráfico destino", this);
    fraArchivoD->setGeometry(Caja(120, 840, 10455, 660));
    lblArchivoDest = new QLabel(fraArchivoD);
    lblArchivoDest->setGeometry(Caja(240, 300, 6600, 285));
    // Reparenting hides a Qt widget, so the moved check box is shown again.
    chkAbrirDest->setParent(fraArchivoD);
    chkAbrirDest->setGeometry(Caja(7080, 300, 3240, 285));
    chkAbrirDest->show();

    fraSeleccion = new QGroupBox("Selección de códigos", this);
    fraSeleccion->setGeometry(Caja(120, 1500, 7200, 1500));
    optSelTodos = new QRadioButton("Todos los códigos 2D y 3D", fraSeleccion);
    optSelTodos->setGeometry(Caja(180, 300, 3600, 285));
    optSelNivel = new QRadioButton("Todos los cód. 2D, 3D y C.Nivel", fraSeleccion);
    optSelNivel->setGeometry(Caja(180, 630, 3600, 285));
    cmdSeleccion = new QPushButton("&Editar Selecciones 1-4", fraSeleccion);
    cmdSeleccion->setGeometry(Caja(180, 1020, 2880, 375));
    const char* sel[] = {"Selección 1", "Selección 2", "Selección 3", "Selección 4"};
    QRadioButton** opts[] = {&optSel1, &optSel2, &optSel3, &optSel4};
    // The four numbered selections stack 285 twips apart, at 300, 585, 870 and 1155.
    for (int i = 0; i < 4; ++i) {
        *opts[i] = new QRadioButton(sel[i], fraSeleccion);
        (*opts[i])->setGeometry(Caja(4200, 300 + i * 285, 2400, 285));
    }

    fraParametros = new QGroupBox("Parámetros", this);
    fraParametros->setGeometry(Caja(7440, 1500, 3135, 1500));
    lblProx = new QLabel("Proximidad:", fraParametros);
    lblProx->setGeometry(Caja(180, 300, 1440, 285));
    txtProx = new QLineEdit(fraParametros);
    txtProx->setGeometry(Caja(1620, 255, 840, 345));
    auto* cms1 = new QLabel("cms", fraParametros);
    cms1->setGeometry(Caja(2520, 300, 480, 285));
    lblVector = new QLabel("Vector mínimo:", fraParametros);
    lblVector->setGeometry(Caja(180, 660, 1440, 285));
    txtVector = new QLineEdit(fraParametros);
    txtVector->setGeometry(Caja(1620, 615, 840, 345));
    auto* cms2 = new QLabel("cms", fraParametros);
    cms2->setGeometry(Caja(2520, 660, 480, 285));
    optDec2 = new QRadioButton("2 decimales (cms terreno)", fraParametros);
    optDec2->setGeometry(Caja(180, 960, 2880, 255));
    optDec3 = new QRadioButton("3 decimales (mms terreno)", fraParametros);
    optDec3->setGeometry(Caja(180, 1200, 2880, 255));
    // The two decimal options get their own exclusive group.
    auto* grupoDec = new QButtonGroup(this);
    grupoDec->addButton(optDec2);
    grupoDec->addButton(optDec3);

    // The running text sits 60 twips under the selection and parameter frames, which end at 3000.
    Text1->setGeometry(Caja(120, 3060, 10455, 450));

    const std::pair<QRadioButton*, SeleccionTopologia> opciones[] = {
        {optSelTodos, SeleccionTopologia::Todos}, {optSelNivel, SeleccionTopologia::ConCurvas},
        {optSel1, SeleccionTopologia::Sel1},      {optSel2, SeleccionTopologia::Sel2},
        {optSel3, SeleccionTopologia::Sel3},      {optSel4, SeleccionTopologia::Sel4}};
    for (const auto& [o, s] : opciones) {
        // The selection is copied so that each lambda keeps its own value.
        const SeleccionTopologia seleccion = s;
        // Only the option being turned on applies its selection; the one turned off also emits
        // toggled, with false, and is ignored.
        connect(o, &QRadioButton::toggled, this, [this, seleccion](bool activa) {
            if (activa) EligeSeleccion(seleccion);
        });
    }
    connect(cmdSeleccion, &QPushButton::clicked, this, [this] { cmdSeleccion_Click(); });

    auto* alEntrar = new SeleccionAlEntrar(this);
    txtProx->installEventFilter(alEntrar);
    txtVector->installEventFilter(alEntrar);
    // Registers each parameter box with its validator and exempts cmdSalir from the check.
    salida_ = new ComprobacionSalida(this);
    salida_->Exime(cmdSalir);
    salida_->Vigila(txtProx, [this] { return txtProx_Validate(); });
    salida_->Vigila(txtVector, [this] { return txtVector_Validate(); });

    // The default editor is a modal, editable frmCodSel on the origin, with the dialog's icon.
    EditorSelecciones = [this](clDat& origen, const std::string& copyRight) {
        frmCodSel editor(this);
        editor.valCopyRight(copyRight);
        editor.valSoloConsulta(false);
        editor.valDat(&origen);
        editor.setWindowIcon(windowIcon());
        editor.exec();
    };
}

frmTpLog::~frmTpLog() = default;

// ---- Code selection and parameters ----

void frmTpLog::EligeSeleccion(SeleccionTopologia s) {
    // An ErrorSistema while setting the display mode is dropped and the edit button still follows
    // the selection; with no origin, only the button changes.
    try {
        if (DatOrigen) DatOrigen->FijaModoVisualizacion(ModoSeleccion(s));
    } catch (const ErrorSistema&) {
    }
    cmdSeleccion->setEnabled(EditaSelecciones(s));
}

SeleccionTopologia frmTpLog::Seleccion() const {
    if (optSelNivel->isChecked()) return SeleccionTopologia::ConCurvas;
    if (optSel1->isChecked()) return SeleccionTopologia::Sel1;
    if (optSel2->isChecked()) return SeleccionTopologia::Sel2;
    if (optSel3->isChecked()) return SeleccionTopologia::Sel3;
    if (optSel4->isChecked()) return SeleccionTopologia::Sel4;
    return SeleccionTopologia::Todos;
}

void frmTpLog::cmdSeleccion_Click() {
    if (!DatOrigen) return;
    try {
        // An ErrorSistema from the editor is dropped silently; any other exception gets the
        // generic box.
        if (EditorSelecciones) EditorSelecciones(*DatOrigen, CopyRight);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString());
    }
    sistema().ProcesaEventos();
    // If reading the mode fails, modo stays 0.
    std::int32_t modo = 0;
    try {
        modo = DatOrigen->ModoVisualizacion();
    } catch (const ErrorSistema&) {
    }
    QRadioButton* opcion = optSelTodos;
    // Only the four numbered selections have their own option; every other mode, ConCurvas
    // included, falls back to optSelTodos.
    switch (SeleccionDeModo(modo)) {
    case SeleccionTopologia::Sel1: opcion = optSel1; break;
    case SeleccionTopologia::Sel2: opcion = optSel2; break;
    case SeleccionTopologia::Sel3: opcion = optSel3; break;
    case SeleccionTopologia::Sel4: opcion = optSel4; break;
    default: break;
    }
    // The mode is applied again even when the option was already chosen.
    if (opcion->isChecked()) EligeSeleccion(SeleccionDeModo(modo) == SeleccionTopologia::ConCurvas
                                                ? SeleccionTopologia::Todos
                                                : SeleccionDeModo(modo));
    else opcion->setChecked(true);
}

// CompruebaProximidad receives both texts. On success both boxes get back what it left in them; on
// failure the message is shown, the proximity text is selected and both boxes stay as typed.
bool frmTpLog::txtProx_Validate() {
    std::string p = txtProx->text().toStdString(), v = txtVector->text().toStdString();
    const std::string mensaje = CompruebaProximidad(p, v);
    if (!mensaje.empty()) {
        avisos().Mensaje(mensaje, vbExclamation, Datos.Caption);
        txtProx->selectAll();
        return false;
    }
    txtProx->setText(Q(p));
    txtVector->setText(Q(v));
    return true;
}

bool frmTpLog::txtVector_Validate() {
    std::string v = txtVector->text().toStdString();
    const std::string mensaje = CompruebaVector(v, txtProx->text().toStdString());
    // The vector text is written back before the result is looked at, so it changes even when it
    // is refused.
    txtVector->setText(Q(v));
    if (!mensaje.empty()) {
        avisos().Mensaje(mensaje, vbExclamation, Datos.Caption);
        txtVector->selectAll();
        return false;
    }
    return true;
}

// ---- The destination ----

bool frmTpLog::DialogoArchivoDestino(std::string& ruta) {
    // The destination check also receives the origin's file name, which is empty without an
    // origin; blanks are trimmed from the chosen path.
    sistema().ProcesaEventos();
    ruta.clear();
    const std::string origen = DatOrigen ? DatOrigen->NombreArchivo() : "";
    // The destination is a new file, named in the save dialog.
    if (!DialogoSlv("Archivo Gráfico DESTINO " + Familia() + "   " + Datos.Caption + ": DESTINO", true,
                    [&](const std::string& r) { return CompruebaRutaDestino(r, origen); }, ruta))
        return false;
    ruta = defGeneral::QuitaBlancos(ruta);
    return true;
}

bool frmTpLog::AbreDestino() {
    std::string ruta;
    if (!DialogoArchivoDestino(ruta)) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string mensaje;
    bool errorSistema = false;
    const bool ok = CreaDestino(*DatOrigen, ruta, CopyRight, CarpetaDatImag, &Geometria, DatDestino, mensaje,
                                errorSistema);
    // The wait cursor is restored before any message box appears.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // errorSistema picks a critical box over a warning.
        avisos().Mensaje(mensaje, (errorSistema ? vbCritical : vbExclamation), Datos.Caption);
        return false;
    }
    // Destino changes only when the copy was made.
    Destino = ruta;
    return true;
}

bool frmTpLog::OrigenAceptado() {
    TextLimpiar();
    // Without a destination the origin is refused and the destination label is cleared.
    if (!AbreDestino()) {
        lblArchivoDest->clear();
        return false;
    }
    lblArchivoDest->setText(Q(defGeneral::AbreviaTexto(Destino, 34)));
    lblArchivoDest->setToolTip(Q(Destino));
    DatINI resumen;
    DatOrigen->DatosCabecera(resumen);
    NumeroPuntosOrigen = resumen.UltimoPunto2D + resumen.UltimoPunto3D;
    optSelNivel->setChecked(true);  // so that choosing "Todos" applies its mode
    optSelTodos->setChecked(true);
    (DatOrigen->EscalaRef() < 200 ? optDec3 : optDec2)->setChecked(true);
    // The decimals follow the origin's reference scale: under 200, such as 100, gives 3 decimals,
    // and 200 or more gives 2. The parameters start at 1.00 and 2.00 cm.
    txtProx->setText("1.00");
    txtVector->setText("2.00");
    return true;
}

// Before the origin changes or the dialog closes, the destination copy is discarded.
void frmTpLog::OrigenCambia() { DescartaDestino(DatDestino); }

void frmTpLog::OcultaEntradas() {
    fraArchivoD->hide();
    fraSeleccion->hide();
    fraParametros->hide();
}

// Turns the run button and all four input frames on or off together.
void frmTpLog::Entradas(bool activas) {
    cmdCalcular->setEnabled(activas);
    fraArchivoO->setEnabled(activas);
    fraArchivoD->setEnabled(activas);
    fraSeleccion->setEnabled(activas);
    fraParametros->setEnabled(activas);
}

// ---- The run ----

void frmTpLog::Calcular() {
    Calculando = true;
    Entradas(false);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    // The options are read from the controls after the controls are disabled and pending events
    // are processed.
    OpcionesTopologia o;
    o.Seleccion = TextoSeleccion(Seleccion());
    // Seleccion is read twice: once for the selection's text, and once for whether level curves
    // are included.
    o.IncluirCurvas = IncluyeCurvas(Seleccion());
    o.Decimales = optDec3->isChecked() ? 3 : 2;
    o.Proximidad = defGeneral::ValNum(txtProx->text().toStdString());
    o.VectorMinimo = defGeneral::ValNum(txtVector->text().toStdString());
    ResultadoTopologia r;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Normal {
            ~Normal() { QApplication::restoreOverrideCursor(); }
        } normal;
        try {
            // The run writes into DatDestino, the copy made when the origin was accepted.
            r = CalculoTopologico(*DatOrigen, DatDestino, o, *this, NumeroPuntosOrigen);
        } catch (...) {
            // An exception clears Calculando, so a close is no longer refused, and goes on to the
            // caller.
            Calculando = false;
            throw;
        }
    }
    Calculando = false;
    RutaInforme = r.RutaInforme;
    // Only a calculated end shows the report and lets the check box decide whether the destination
    // is opened.
    if (r.Fin == FinTopologia::Calculado) {
        AbrirDestino = chkAbrirDest->isChecked();
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        MostrarInforme();
        return;
    }
    AbrirDestino = false;
    // An error end with text gets a critical box; every other end only clears the open flag.
    if (r.Fin == FinTopologia::Error && !r.TextoError.empty())
        avisos().Mensaje(r.TextoError, vbCritical, Datos.Caption);
}
