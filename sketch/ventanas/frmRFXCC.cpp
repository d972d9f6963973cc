/*
 * Shows the import dialog for a sketch exchange folder and runs one import through an
 * ImportacionFXCC object. The first show runs Form_Load once. In manual mode it lists the folders
 * under pathDatFmt_ into cboExist. In automatic mode the caller's folder and codes are used and
 * the choices are locked. Importar copies the dialog's settings into imp_ and runs LeeFXCU1 with
 * the dialog as listener, so bar and message callbacks refresh the live box Text1.
 * CerrarImportacion then puts the whole report into RichTextBox1 and turns Importar into Imprimir.
 * Every close goes through cierre_, which deletes the report file.
 */
#include "sketch/ventanas/frmRFXCC.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "comunes/ventanas/MedidasVentana.h"
#include "comunes/ventanas/VentanasIntercambio.h"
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
#include "sketch/defCroquis.h"
#include "sketch/fxcc/ImportacionFXCC.h"

namespace {

QString Q(const std::string& t) { return QString::fromStdString(t); }

using Intercambio::Cede;

// The boxes show lines ended by CR LF as plain lines.
QString SinCR(const std::string& t) {
    // Every '\r' is dropped, not only those before '\n', so "a\r\nb" becomes "a\nb".
    std::string r;
    r.reserve(t.size());
    for (char c : t)
        if (c != '\r') r += c;
    return Q(r);
}

// An empty folder stays empty instead of becoming "/"; "/datos" becomes "/datos/" and "/datos/" is
// left as it is.
std::string ConBarra(const std::string& carpeta) {
    if (carpeta.empty() || carpeta.back() == '/') return carpeta;
    return carpeta + "/";
}

// The whole report file as the final box shows it (at most 64 MB of it).
constexpr std::uint64_t MaximoInforme = 64ull << 20;

// Report text is built with CR LF endings; SinCR strips the CR again before any box shows it.
const std::string CRLF = "\r\n";

// The inner width and height of the dialog and the top of its buttons, in twips.
constexpr int AnchoTwips = 8400, AltoTwips = 6360, ArribaBotones = 5760;

}  // namespace

// imp_ exists from construction, so valNormas and valId have an object before any run, and the
// setters that touch widgets (valCopyRight) work once Construye has built them.
frmRFXCC::frmRFXCC(Impresora* impresora, QWidget* dueño)
    : QDialog(dueño), impresora_(impresora), imp_(std::make_unique<ImportacionFXCC>()) {
    Construye();
}

// Deletes the report file even when the dialog is destroyed without a close event.
frmRFXCC::~frmRFXCC() { cierre_.BorraInforme(); }

std::string frmRFXCC::Titulo() const { return "Quimbrel - " + titulo_; }

void frmRFXCC::Construye() {
    QFont letra("Liberation Sans");
    letra.setPointSizeF(8);
    setFont(letra);

    Frame1 = new QGroupBox("Carpeta FXCC/FXCU1/FXCR", this);
    Frame1->setGeometry(CajaTwips(200, 120, 8000, 840));
    cboExist = new QComboBox(Frame1);
    cboExist->setGeometry(CajaTwips(200, 330, 6900, 360));
    cmdInfo = new QPushButton("?", Frame1);
    cmdInfo->setGeometry(CajaTwips(7260, 315, 540, 390));

    Frame2 = new QGroupBox("Opciones", this);
    Frame2->setGeometry(CajaTwips(200, 1080, 8000, 1800));
    // Each checkbox sits 360 twips below the previous one: i = 3 gives a top of 330 + 1080 = 1410,
    // inside Frame2's 1800-twip height.
    const auto casilla = [&](int i, const char* texto) {
        auto* c = new QCheckBox(texto, Frame2);
        c->setGeometry(CajaTwips(240, 330 + 360 * i, 7500, 330));
        return c;
    };
    chkListSLV = casilla(0, "Generar archivo resumen (Quimbrel).");
    chkListV = casilla(1, "Generar archivo resumen (V).");
    chkElin = casilla(2, "Generar archivo de Entidades Lineales.");
    chkSuperf = casilla(3, "Superf. con 9 dígitos (FXCU1/94).");

    // Text1 becomes the live box during a run and RichTextBox1 the final report; Text1 stays
    // hidden until Importar shows it.
    Intercambio::CreaCajasFijas(this, Text1, RichTextBox1);
    Text1->hide();

    Intercambio::CreaBarra(prgPBar = new QProgressBar(this), CajaTwips(200, 5540, 8000, 175));
    cmdImportar = new QPushButton("&Importar", this);
    cmdImportar->setGeometry(CajaTwips(200, ArribaBotones, 1455, 375));
    cmdOk = new QPushButton("&Cancelar", this);
    cmdOk->setGeometry(CajaTwips(1880, ArribaBotones, 1455, 375));
    // With auto-default off, Enter does not press whichever button has the focus.
    for (QPushButton* b : {cmdInfo, cmdImportar, cmdOk}) b->setAutoDefault(false);
    lblCopyRight = new QLabel(this);
    lblCopyRight->setGeometry(CajaTwips(6200, 5820, 2000, 255));
    lblCopyRight->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // 15 twips per pixel: 8400 / 15 = 560 and 6360 / 15 = 424 pixels.
    setFixedSize(AnchoTwips / 15, AltoTwips / 15);

    const QList<QWidget*> orden = {cboExist, cmdInfo, chkListSLV, chkListV, chkElin, chkSuperf,
                                   cmdImportar, cmdOk, Text1, RichTextBox1};
    // Each widget tabs to the next one in the list.
    for (int k = 1; k < orden.size(); ++k) setTabOrder(orden[k - 1], orden[k]);

    // activated fires only on a user's choice, not on setCurrentIndex, which is why CargacboExist
    // calls cboExist_Click itself.
    connect(cboExist, &QComboBox::activated, this, [this](int) { cboExist_Click(); });
    connect(cmdInfo, &QPushButton::clicked, this, [this] { cmdInfo_Click(); });
    connect(cmdImportar, &QPushButton::clicked, this, [this] { cmdImportar_Click(); });
    // close() goes through closeEvent, so this button obeys the same refusal as the close box.
    connect(cmdOk, &QPushButton::clicked, this, [this] { close(); });
    setWindowTitle(Q(Titulo()));
}

// ---- Inputs and outputs --------------------------------------------------------------

void frmRFXCC::valCopyRight(const std::string& texto) {
    copyRight_ = texto;
    // The family's name, as the other sketch dialogs show it.
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

void frmRFXCC::valCarpetaFXCC(const std::string& carpeta) {
    // Blanks are trimmed and one trailing '/' is dropped unless the path is only "/". Only an
    // existing folder switches on automatic mode; any other input leaves the earlier folder and
    // mode untouched.
    std::string c = defGeneral::QuitaBlancos(carpeta);
    if (c.size() > 1 && c.back() == '/') c.pop_back();
    if (!c.empty() && defGeneral::ExisteCarpeta(c)) {
        carpetaFXCC_ = c;
        automatico_ = true;
    }
}

// Out-of-range codes are stored as 0, which Form_Load reads as missing and then drops automatic
// mode.
void frmRFXCC::valCodDel(std::int16_t codigo) { codDel_ = codigo >= 1 && codigo <= 99 ? codigo : 0; }

void frmRFXCC::valCodMun(std::int16_t codigo) { codMun_ = codigo >= 1 && codigo <= 999 ? codigo : 0; }

std::int16_t frmRFXCC::valNormas() const { return imp_->Normas; }

std::string frmRFXCC::valId() const { return defGeneral::QuitaBlancos(imp_->Id); }

void frmRFXCC::Muestra(QWidget* dueño) {
    // Qt::Dialog keeps it a separate window after it is reparented; exec blocks until the dialog
    // closes.
    if (dueño) setParent(dueño, windowFlags() | Qt::Dialog);
    setModal(true);
    exec();
}

// ---- Loading ----------------------------------------------------------------------------

void frmRFXCC::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // cargada_ makes Form_Load run only on the first show.
    if (cargada_) return;
    cargada_ = true;
    PasoProtegido([&] { Form_Load(); }, Titulo());
    // The run starts when the dialog first becomes active; a platform that
    // does not activate it starts it once it shows.
    if (automatico_) QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

bool frmRFXCC::event(QEvent* e) {
    // The base handler runs first. cargada_ keeps activation from starting a run before Form_Load
    // has settled the mode, and activada_ in Form_Activate makes a second trigger harmless.
    const bool r = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate && cargada_ && automatico_)
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    return r;
}

std::string frmRFXCC::TextoCarpetas(const std::string& primera) const {
    return primera + CRLF + CRLF + "Las carpetas deben estar almacenadas en la subcarpeta" + CRLF +
           "/DatFmt de la carpeta raíz de datos, es decir, en:" + CRLF + pathDatFmt_ + CRLF;
}

void frmRFXCC::Form_Load() {
    setWindowTitle(Q(Titulo()));
    if (!icono_.isNull()) setWindowIcon(icono_);
    cmdOk->setEnabled(false);
    cmdImportar->setEnabled(false);
    prgPBar->hide();
    RichTextBox1->hide();
    Text1->clear();
    imp_->BorrarInforme();
    imp_->UnNivel = false;

    // Automatic mode needs both codes; without them the given folder is forgotten and the dialog
    // falls back to manual listing.
    if (automatico_ && (codDel_ < 1 || codMun_ < 1)) {
        automatico_ = false;
        carpetaFXCC_.clear();
    }
    for (QCheckBox* c : {chkListSLV, chkListV, chkElin, chkSuperf}) c->setChecked(false);
    if (automatico_) {
        // In automatic mode the folder and options are locked, and the run uses the caller's
        // folder with every option unchecked.
        for (QWidget* w : {static_cast<QWidget*>(cboExist), static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2)})
            w->setEnabled(false);
    } else {
        carpetas_.clear();
        std::int32_t n = 0;
        PasoProtegido([&] { n = defCroquis::ListaCarpetasFXCC(pathDatFmt_, carpetas_); }, Titulo());
        // The list is cut to the returned count, and a negative count empties it. If the listing
        // throws, n stays 0.
        carpetas_.resize(static_cast<std::size_t>(std::max(0, n)));
        if (carpetas_.empty()) {
            cboExist->setEnabled(false);
            avisos().Mensaje(TextoCarpetas("No hay carpetas FXCC/FXCU1/FXCR para importar."), vbOKOnly, Titulo());
            // cmdOk is enabled first because cierre_ refuses a close while it is disabled. The
            // close is queued so it happens after the show event returns.
            cmdOk->setEnabled(true);
            QTimer::singleShot(0, this, [this] { close(); });
            return;
        }
        CargacboExist();
    }
    Cede(2);
    // carpetaFXCC_ is set here only when a listed folder exists. If every listed folder was
    // missing, the combo is empty and the dialog closes.
    if (automatico_ || !carpetaFXCC_.empty()) {
        // In automatic mode both buttons stay disabled; Form_Activate starts the run.
        if (!automatico_) {
            cmdImportar->setEnabled(true);
            cmdOk->setEnabled(true);
            cmdImportar->setFocus();
        }
    } else {
        cmdOk->setEnabled(true);
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

void frmRFXCC::CargacboExist() {
    cboExist->clear();
    for (std::size_t i = 0; i < carpetas_.size(); ++i) {
        const std::string ruta = pathDatFmt_ + carpetas_[i];
        if (defGeneral::ExisteCarpeta(ruta)) {
            // Each item stores its index into carpetas_, so a skipped missing folder does not
            // shift the mapping.
            cboExist->addItem(Q(carpetas_[i]), static_cast<int>(i));
            continue;
        }
        const ErrorSistema e(BaseError + 51404, "No se encontró " + ruta);
        avisos().Mensaje(TextoErrorVentana(e) + " (CargacboExist)", vbCritical, Titulo());
    }
    if (cboExist->count() > 0) {
        // cboExist_Click is called directly because setCurrentIndex does not emit activated.
        cboExist->setCurrentIndex(0);
        cboExist_Click();
    }
}

void frmRFXCC::cboExist_Click() {
    if (cboExist->currentIndex() < 0) {
        avisos().Pitido();
        return;
    }
    // The stored index is used, not the combo position. With folders A, B and C where B is
    // missing, positions 0 and 1 map to 0 and 2.
    const int i = cboExist->currentData().toInt();
    if (i < 0 || static_cast<std::size_t>(i) >= carpetas_.size()) return;
    const std::string& nombre = carpetas_[static_cast<std::size_t>(i)];
    carpetaFXCC_ = pathDatFmt_ + nombre;
    // The codes come from the name: its first two characters give the delegation and the next
    // three the municipality.
    codDel_ = static_cast<std::int16_t>(defGeneral::ValNum(SubcadenaCaracteres(nombre, 0, 2)));
    codMun_ = static_cast<std::int16_t>(defGeneral::ValNum(SubcadenaCaracteres(nombre, 2, 3)));
}

void frmRFXCC::cmdInfo_Click() {
    avisos().Mensaje(TextoCarpetas("Lista de carpetas FXCC/FXCU1/FXCR para importar."), vbOKOnly, Titulo());
}

void frmRFXCC::Form_Activate() {
    // Starts the run only once and only in automatic mode.
    if (!automatico_ || activada_) return;
    activada_ = true;
    Cede(2);
    PasoProtegido([&] { cmdImportar_Click(); }, Titulo());
}

// ---- The run --------------------------------------------------------------------------

void frmRFXCC::cmdImportar_Click() {
    // After a run the same button prints. The comparison includes the '&' mnemonic.
    if (cmdImportar->text() == "Im&primir") {
        Imprime();
        return;
    }
    // A non-empty archivoInforme_ means a run already took place, so each dialog imports at most
    // once; ocupada_ blocks re-entry.
    if (ocupada_ || carpetaFXCC_.empty() || !archivoInforme_.empty()) return;
    Importar();
}

void frmRFXCC::Imprime() { Intercambio::ImprimeInforme(RichTextBox1, impresora_, Titulo()); }

void frmRFXCC::Importar() {
    // With ocupada_ set and cmdOk disabled, cierre_ refuses every close during the run.
    ocupada_ = true;
    cboExist->setEnabled(false);
    Frame1->hide();
    chkElin->setEnabled(false);
    chkSuperf->setEnabled(false);
    Frame2->hide();
    cmdImportar->setEnabled(false);
    cmdOk->setEnabled(false);

    // Both boxes take the room above the buttons.
    const QRect caja = CajaTwips(200, 200, AnchoTwips - 400, ArribaBotones - 450);
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(RichTextBox1)}) w->setGeometry(caja);
    RichTextBox1->clear();
    Text1->clear();
    textoMostrado_.clear();
    Text1->show();
    Cede(2);

    ImportacionFXCC& x = *imp_;
    x.CarpetaIntercambio = carpetaFXCC_;
    x.Automatico = automatico_;
    x.CodDel = codDel_;
    x.CodMun = codMun_;
    x.ListSLV = chkListSLV->isChecked();
    x.ListV = chkListV->isChecked();
    x.Elin = chkElin->isChecked();
    x.Superf9 = chkSuperf->isChecked();
    // Each data path is handed over with a trailing '/'.
    x.PathDatGen = ConBarra(pathDatGen_);
    x.PathDatCroquis = ConBarra(pathDatCroquis_);
    x.PathDatImag = ConBarra(pathDatImag_);
    x.CopyRight = copyRight_;
    // Routes the run's bar and message callbacks to this dialog's overrides; it is cleared right
    // after the read.
    x.Oyente(this);

    PasoProtegido([&] { x.AbreInforme(); }, Titulo());
    // The path is taken even when AbreInforme threw; CerrarImportacion then falls back to the kept
    // text.
    archivoInforme_ = x.RutaInforme();
    x.IniciarInforme(titulo_ + CRLF + CRLF);
    x.EscribirInforme(titulo_ + CRLF + CRLF);
    MuestraTexto();
    if (!automatico_) x.Informa("Carpeta FXCC/FXCU1/FXCR:  " + carpetaFXCC_ + CRLF);
    {
        // The clock's scope covers only LeeFXCU1.
        Intercambio::Reloj reloj;
        PasoProtegido([&] { x.LeeFXCU1(); }, Titulo());
    }
    x.CierraInforme();
    x.Oyente(nullptr);
    // The import may change the codes, so they are read back for valCodDel and valCodMun.
    codDel_ = x.CodDel;
    codMun_ = x.CodMun;
    // Runs even if LeeFXCU1 threw, so the report and the Continuar button always appear.
    CerrarImportacion();
    cmdOk->setEnabled(true);
    ocupada_ = false;
}

void frmRFXCC::CerrarImportacion() {
    // Each step is guarded on its own, so a failure in one still lets the others run.
    PasoProtegido([&] {
        cmdOk->setText("&Continuar");
        cmdOk->setEnabled(true);
    });
    PasoProtegido([&] {
        std::vector<std::uint8_t> datos;
        // Reads at most MaximoInforme bytes and converts them from ANSI to UTF-8.
        if (!archivoInforme_.empty() && archivos().Lee(archivoInforme_, datos, MaximoInforme))
            RichTextBox1->setPlainText(SinCR(AnsiAUtf8({reinterpret_cast<const char*>(datos.data()), datos.size()})));
        else
            // Without its file the report is what the live box kept.
            RichTextBox1->setPlainText(SinCR(imp_->TextoInforme()));
    });
    PasoProtegido([&] {
        Text1->hide();
        RichTextBox1->show();
    });
    PasoProtegido([&] {
        cmdImportar->setText("Im&primir");
        cmdImportar->setEnabled(true);
    });
}

void frmRFXCC::BarInicio(const std::string&, double, double) {
    // The title and range are ignored; each start resets the bar to 0 and refreshes the live box.
    prgPBar->setValue(0);
    prgPBar->show();
    MuestraTexto();
}

// Truncated toward zero: 42.9 shows as 42.
void frmRFXCC::BarValor(double v) { prgPBar->setValue(static_cast<int>(v)); }

void frmRFXCC::BarFinal() { prgPBar->hide(); }

// The message itself is ignored; the box refreshes from the import's whole text.
void frmRFXCC::Mensaje(const std::string&) { MuestraTexto(); }

// The live box follows the run's text: what was added is appended; a text
// that was cut is shown again whole.
void frmRFXCC::MuestraTexto() {
    const std::string& t = imp_->TextoInforme();
    // If the shown text "ab" has grown to "abcd", only "cd" is appended. A text such as "xy" that
    // no longer starts with it replaces the box.
    if (t.size() >= textoMostrado_.size() && t.compare(0, textoMostrado_.size(), textoMostrado_) == 0) {
        QTextCursor c(Text1->document());
        c.movePosition(QTextCursor::End);
        c.insertText(SinCR(t.substr(textoMostrado_.size())));
    } else {
        Text1->setPlainText(SinCR(t));
    }
    textoMostrado_ = t;
    Text1->moveCursor(QTextCursor::End);
}

// ---- Closing ------------------------------------------------------------------------

bool frmRFXCC::PuedeCerrar() {
    // Permite fails during a run or while cmdOk is disabled; otherwise the report file is deleted
    // before the close proceeds.
    if (!cierre_.Permite()) return false;
    cierre_.BorraInforme();
    return true;
}

void frmRFXCC::reject() {
    // Escape goes through the same check as the close box.
    if (PuedeCerrar()) QDialog::reject();
}

void frmRFXCC::closeEvent(QCloseEvent* e) {
    if (!PuedeCerrar()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void RegistraVentanaImportacionFXCC(Impresora* impresora) {
    // Each request builds a new dialog bound to the given printer.
    Ventanas::Registra(Ventanas::frmRFXCC, [impresora] { return std::make_unique<frmRFXCC>(impresora); });
}
