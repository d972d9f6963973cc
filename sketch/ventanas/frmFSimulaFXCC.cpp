/*
 * A dialog that collects a delegation, a municipality and a date, runs an ExportacionPlantasGN
 * with them, shows its report, and can then print it. Construye places the widgets in twips and
 * attaches a leave check to each input field. Form_Load fills in the defaults. Exportar disables
 * the inputs, optionally reads a street list from a registered picker, and runs the export with
 * this dialog as its listener: BarInicio, BarFinal and Mensaje update the progress bar and the
 * report during the run. ocupada_ and the state of cmdCancelar decide whether the dialog may
 * close, and the report file is deleted on closing and on destruction.
 */
#include "sketch/ventanas/frmFSimulaFXCC.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <cmath>

#include "raster/Selectores.h"
#include "comunes/ventanas/ComprobacionSalida.h"
#include "comunes/ventanas/EnterComoTab.h"
#include "comunes/ventanas/MedidasVentana.h"
#include "comunes/ventanas/RotuloVariasLineas.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/ErrorSistema.h"
#include "core/base/Informes.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Impresora.h"
#include "platform/Sistema.h"
#include "platform/qt/InformeQt.h"
#include "sketch/fxcc/ExportacionPlantasGN.h"
#include "streets/ArchivoELN.h"

namespace {

QString Q(const std::string& t) { return QString::fromStdString(t); }
std::string S(const QLineEdit* c) { return c->text().toStdString(); }

// Processes pending events the given number of times, so the window repaints between long steps.
void Cede(int veces) {
    for (int i = 0; i < veces; ++i) sistema().ProcesaEventos();
}

}  // namespace

// One checked box: a whole number within its range, or a name that may not
// be empty.
struct frmFSimulaFXCC::Campo {
    // numero selects a range check on the rounded value (using minimo and maximo) over a non-empty
    // name check. mensaje is shown when the check fails.
    QLineEdit* caja;
    bool numero;
    int minimo, maximo;
    std::string mensaje;
};

std::string frmFSimulaFXCC::Titulo() { return "Quimbrel - Plantas Generales GN para aplicación Quimbrel-CU1"; }

frmFSimulaFXCC::frmFSimulaFXCC(Impresora* impresora, QWidget* dueño)
    : QDialog(dueño), impresora_(impresora), barra_(prgPBar = new QProgressBar(this)) {
    Construye();
    Form_Load();
}

frmFSimulaFXCC::~frmFSimulaFXCC() {
    // The report file left by the last run is removed when the dialog is destroyed.
    if (!archivoInforme_.empty()) archivos().BorraArchivo(archivoInforme_);
}

void frmFSimulaFXCC::Construye() {
    QFont letra("Liberation Sans");
    letra.setPointSizeF(7.5);
    setFont(letra);
    setWindowTitle(Q(Titulo()));

    FrameGeneral = new QGroupBox("Datos generales", this);
    FrameGeneral->setGeometry(CajaTwips(240, 120, 3375, 4455));
    // Row i sits 360 twips below the previous one, starting at 360. For example, row 3 has its top
    // at 1440.
    const auto fila = [&](int i, const char* etiqueta, int maximo) {
        (new QLabel(etiqueta, FrameGeneral))->setGeometry(CajaTwips(120, 360 + 360 * i, 1335, 285));
        auto* c = new QLineEdit(FrameGeneral);
        c->setGeometry(CajaTwips(1440, 360 + 360 * i, 1815, 285));
        c->setMaxLength(maximo);
        return c;
    };
    txtDelegacion = fila(0, "Cd. Delegación:", 2);
    txtNDelegacion = fila(1, "Nm. Delegación:", 26);
    txtMunicipio = fila(2, "Cod. Municipio:", 3);
    txtNMunicipio = fila(3, "Nom. Municipio:", 26);
    // The date row comes after the four rows, with its top at 1800 twips.
    const int arribaFecha = 360 + 360 * 4;
    const auto fecha = [&](const char* etiqueta, int izquierda, int ancho, int maximo) {
        (new QLabel(etiqueta, FrameGeneral))->setGeometry(CajaTwips(izquierda, arribaFecha, 360, 285));
        auto* c = new QLineEdit(FrameGeneral);
        c->setGeometry(CajaTwips(izquierda + 360, arribaFecha, ancho, 285));
        c->setMaxLength(maximo);
        return c;
    };
    txtDia = fecha("D:", 120, 420, 2);
    txtMes = fecha("M:", 1080, 420, 2);
    txtAño = fecha("A:", 2040, 735, 4);
    int arriba = arribaFecha + 480;
    // Each option is placed 480 twips below the previous one, starting at 2280.
    const auto opcion = [&](const char* texto) {
        auto* o = new OpcionVariasLineas(texto, FrameGeneral);
        o->setGeometry(CajaTwips(120, arriba, 3135, 420));
        arriba += 480;
        return o;
    };
    optTodo = opcion("Enviar todo.");
    optRusticaNo = opcion("No enviar parcelas de rústica.");
    optDisemNo = opcion("No enviar parcelas de diseminado de cents. clásicos.");

    prgPBar->setGeometry(CajaTwips(240, 4680, 3375, 255));
    // The bar runs from 0 to 1000.
    prgPBar->setRange(0, 1000);
    prgPBar->setTextVisible(false);
    cmdExportar = new QPushButton("&Exportar", this);
    cmdExportar->setGeometry(CajaTwips(240, 5040, 1575, 375));
    cmdCancelar = new QPushButton("&Cancelar", this);
    cmdCancelar->setGeometry(CajaTwips(2040, 5040, 1575, 375));
    for (QPushButton* b : {cmdExportar, cmdCancelar}) b->setAutoDefault(false);
    lblCopyRight = new QLabel(this);
    lblCopyRight->setGeometry(CajaTwips(3840, 5280, 2055, 255));
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setLineWrapMode(QTextEdit::NoWrap);
    QFont negrita("Liberation Sans");
    negrita.setPointSize(9);
    negrita.setBold(true);
    RichTextBox1->setFont(negrita);
    RichTextBox1->setGeometry(CajaTwips(3840, 120, 6975, 5100));
    // Twips divided by 15 give pixels: 11055/15 = 737 and 5640/15 = 376.
    setFixedSize(11055 / 15, 5640 / 15);

    const QList<QWidget*> orden = {txtDelegacion, txtNDelegacion, txtMunicipio, txtNMunicipio, txtDia, txtMes,
                                   txtAño,        optTodo,        optRusticaNo, optDisemNo,    cmdExportar,
                                   cmdCancelar,   RichTextBox1};
    for (int k = 1; k < orden.size(); ++k) setTabOrder(orden[k - 1], orden[k]);

    // The watchers look fields up in campos_ by index, so entries must keep their positions.
    campos_ = {
        {txtDelegacion, true, 1, 99, "El código de Delegación debe tener un valor entre 1 y 99."},
        {txtNDelegacion, false, 0, 0, "Hace falta dar un nombre de Delegación."},
        {txtMunicipio, true, 1, 999, "El código de Municipio debe tener un valor entre 1 y 999."},
        {txtNMunicipio, false, 0, 0, "Hace falta dar un nombre de Municipio."},
        {txtDia, true, 1, 31, "Día no es 1 a 31."},
        {txtMes, true, 1, 12, "Mes no es 1 a 12."},
        {txtAño, true, 1900, 9999, "Año no es 1900 a 9999."},
    };
    salida_ = new ComprobacionSalida(this);
    auto* teclas = new EnterComoTab(this);
    for (std::size_t i = 0; i < campos_.size(); ++i) {
        salida_->Vigila(campos_[i].caja, [this, i] { return ValidaCampo(campos_[i]); });
        teclas->Instala(campos_[i].caja);
    }
    salida_->Exime(cmdCancelar);
    for (QWidget* w : orden) teclas->Instala(w);

    connect(cmdExportar, &QPushButton::clicked, this, [this] { PasoProtegido([&] { cmdExportar_Click(); }, Titulo()); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { close(); });
}

void frmFSimulaFXCC::Form_Load() {
    prgPBar->hide();
    RichTextBox1->clear();
    for (const Campo& c : campos_) c.caja->clear();
    // The codes start at "0", which is outside their 1-to-99 and 1-to-999 ranges, so they must be
    // edited before the field checks pass.
    txtDelegacion->setText("0");
    txtMunicipio->setText("0");
    const QDate hoy = QDate::currentDate();
    txtDia->setText(QString::number(hoy.day()));
    txtMes->setText(QString::number(hoy.month()));
    txtAño->setText(QString::number(hoy.year()));
    optRusticaNo->setChecked(false);
    optDisemNo->setChecked(false);
    optTodo->setChecked(true);
}

void frmFSimulaFXCC::valCopyRight(const std::string& texto) {
    copyRight_ = texto;
    // The label shows only the first 8 characters of the text.
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

void frmFSimulaFXCC::Muestra(QWidget* dueño) {
    if (dueño) {
        // The existing window flags are passed back in, so setParent keeps the dialog a separate
        // window while taking the owner's icon.
        setParent(dueño, windowFlags());
        setWindowIcon(dueño->windowIcon());
    }
    setModal(true);
    exec();
}

bool frmFSimulaFXCC::ValidaCampo(const Campo& c) {
    if (c.numero) {
        // The number is rounded to the nearest integer and written back. For example, 12.6 becomes
        // "13" and is checked as 13. A non-finite or huge value is written as "0", and NaN fails
        // the range test.
        const double v = std::nearbyint(defGeneral::ValNum(S(c.caja)));
        const bool dentro = v >= c.minimo && v <= c.maximo;
        c.caja->setText(std::isfinite(v) && std::fabs(v) < 1e15 ? QString::number(static_cast<long long>(v))
                                                                 : QString("0"));
        if (dentro) return true;
    } else {
        // Names are stored upper-cased without blanks, and a name that is empty afterwards fails.
        const std::string t = defGeneral::Mayusculas(defGeneral::QuitaBlancos(S(c.caja)));
        c.caja->setText(Q(t));
        if (!t.empty()) return true;
    }
    avisos().Mensaje(c.mensaje, vbExclamation, Titulo());
    c.caja->selectAll();
    return false;
}

// ---- The run ------------------------------------------------------------------------

void frmFSimulaFXCC::cmdExportar_Click() {
    // After a successful run the button's text switches it from exporting to printing.
    if (cmdExportar->text() == "Im&primir") {
        Imprime();
        return;
    }
    Exportar();
}

void frmFSimulaFXCC::Imprime() {
    // Cancelling the prompt ends without any message.
    if (avisos().Mensaje("Prepare la impresora.", vbOKCancel, Titulo()) != vbOK) return;
    if (!impresora_) {
        avisos().Mensaje("No hay ninguna impresora disponible.", vbExclamation, Titulo());
        return;
    }
    InformeQt informe(RichTextBox1);
    if (!ImprimeInforme(informe, *impresora_))
        avisos().Mensaje("No se pudo imprimir el informe en " + impresora_->Nombre() + ".", vbExclamation, Titulo());
}

void frmFSimulaFXCC::Exportar() {
    ocupada_ = true;
    for (QWidget* w : {static_cast<QWidget*>(FrameGeneral), static_cast<QWidget*>(cmdExportar),
                       static_cast<QWidget*>(cmdCancelar)})
        w->setEnabled(false);

    exportacion_ = std::make_unique<ExportacionPlantasGN>();
    ExportacionPlantasGN& x = *exportacion_;
    x.CopyRight = copyRight_;
    x.PathDatImag = pathDatImag_;
    x.NombreArchivo = nombreArchivo_;
    x.Titulo = Titulo();
    x.RusticaNo = optRusticaNo->isChecked();
    x.DisemNo = optDisemNo->isChecked();
    x.Oyente(this);
    // The streets: the list the picker worked on (none registered: none).
    if (std::unique_ptr<SelectorElin> s = Ventanas::Crea(Ventanas::frmElinAtr)) {
        std::string eln;
        s->Elige(copyRight_, eln, false, nullptr, this);
        Cede(2);
        x.ArchivoELN = eln;
        if (!defGeneral::QuitaBlancos(eln).empty()) {
            TablaElin t;
            try {
                // A read error is reported, and whatever the table holds is still listed below.
                LeeELN(eln, t);
            } catch (const ErrorSistema& e) {
                avisos().Mensaje(TextoErrorVentana(e), vbCritical, Titulo());
            }
            std::vector<RegElin> v;
            const std::int32_t n = t.ListaElin(v);
            // A negative count leaves the entity list empty.
            v.resize(static_cast<std::size_t>(std::max(0, n)));
            x.Entidades = std::move(v);
        }
    }
    Cede(2);

    // estado starts as Rechazada, so a run stopped inside PasoProtegido counts as a failure.
    EstadoExportacionGN estado = EstadoExportacionGN::Rechazada;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        PasoProtegido([&] {
            estado = x.Ejecuta({S(txtDelegacion), S(txtNDelegacion), S(txtMunicipio), S(txtNMunicipio), S(txtDia),
                                S(txtMes), S(txtAño)});
        }, Titulo());
        QApplication::restoreOverrideCursor();
    }
    archivoInforme_ = x.ArchivoInforme;
    delegacion_ = x.CodDelegacion;
    municipio_ = x.CodMunicipio;
    pathDestino_ = x.CarpetaDestino;
    // A trailing "/" is dropped from the destination path.
    if (!pathDestino_.empty() && pathDestino_.back() == '/') pathDestino_.pop_back();
    RichTextBox1->setPlainText(Q(x.TextoInforme()));
    // After success, Exportar becomes Imprimir and Cancelar becomes Continuar. After a failure,
    // the folder written is deleted.
    if (estado == EstadoExportacionGN::Hecha) {
        cmdExportar->setText("Im&primir");
        cmdCancelar->setText("&Continuar");
        cmdExportar->setEnabled(true);
    } else {
        // A run cut short by an error keeps nothing of what it wrote.
        if (!pathDestino_.empty()) PasoProtegido([&] { defGeneral::BorraCarpeta(pathDestino_); });
        pathDestino_.clear();
        cmdExportar->setText("&Exportar");
        cmdCancelar->setText("&Salir");
    }
    cmdCancelar->setEnabled(true);
    // Once the export object is released, Mensaje calls do nothing.
    exportacion_.reset();
    ocupada_ = false;
    Cede(2);
}

void frmFSimulaFXCC::BarInicio(const std::string&, double a, double b) {
    // The step text is not used. The bar is shown on the first step.
    prgPBar->show();
    barra_.Inicio(a, b);
}

void frmFSimulaFXCC::BarFinal() { barra_.Final(); }

void frmFSimulaFXCC::Mensaje(const std::string&) {
    if (!exportacion_) return;
    // The text passed in is ignored. The whole report is rendered again and scrolled to its end.
    RichTextBox1->setPlainText(Q(exportacion_->TextoInforme()));
    RichTextBox1->moveCursor(QTextCursor::End);
}

// ---- Closing ------------------------------------------------------------------------

bool frmFSimulaFXCC::PuedeCerrar() {
    // During a run the dialog stays.
    if (ocupada_ || !cmdCancelar->isEnabled()) {
        avisos().Pitido();
        return false;
    }
    // A report file left over is deleted, so reopening or destroying the dialog does not find it.
    if (!archivoInforme_.empty()) {
        archivos().BorraArchivo(archivoInforme_);
        archivoInforme_.clear();
    }
    return true;
}

void frmFSimulaFXCC::reject() {
    // Esc passes through the same check as closing the window.
    if (PuedeCerrar()) QDialog::reject();
}

void frmFSimulaFXCC::closeEvent(QCloseEvent* e) {
    if (!PuedeCerrar()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void RegistraVentanaPlantasGN(Impresora* impresora) {
    // The factory keeps the printer pointer and builds each dialog without an owner. Muestra
    // adopts one later.
    Ventanas::Registra(Ventanas::frmFSimulaFXCC, [impresora] { return std::make_unique<frmFSimulaFXCC>(impresora); });
}
