/*
 * Builds the four-tab attribute report window. Each tab has a plain-text report box wrapped in an
 * InformeQt, and the VR, IA and BA tabs feed theirs through a buffer. Loading, which reads the
 * report folder from the settings and hides the IC tab, happens on the first show. Any change of
 * tab clears every tab. Saving and printing act on the current tab's report, and one event filter
 * handles the keys for the whole window. Closing is refused while any tab's Libre flag is false;
 * otherwise the viewer's file is closed and AlFinal tells the opener.
 */
#include "reports/ventanas/frmInfoAtrs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/ErrorSistema.h"
#include "core/base/Informes.h"
#include "core/base/PaginaCodigos.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "platform/Impresora.h"
#include "platform/Sistema.h"

namespace {

// Suffixes of the tab pages and of each tab's control names, in tab index order; ControlesFicha
// matches controls by these suffixes.
constexpr const char* Codigos[] = {"VR", "IA", "IC", "BA"};
constexpr std::int32_t ErrorImpresora = 482;
constexpr std::int32_t ErrorAccesoArchivo = 75;

QString Q(const std::string& t) { return QString::fromStdString(t); }

// A plain-text box that never wraps, so each record line stays on one line.
QTextEdit* CajaInforme(QWidget* padre, const char* nombre) {
    auto* caja = new QTextEdit(padre);
    caja->setObjectName(nombre);
    caja->setAcceptRichText(false);
    caja->setLineWrapMode(QTextEdit::NoWrap);
    // Tab moves on, as from any other control of the window.
    caja->setTabChangesFocus(true);
    return caja;
}

// A multi-line box that takes Enter for itself.
bool CajaVariasLineas(QObject* o) {
    // Only an editable text box counts; a read-only one does not keep Enter for itself.
    auto* t = qobject_cast<QTextEdit*>(o);
    return t && !t->isReadOnly();
}

}  // namespace

frmInfoAtrs::frmInfoAtrs(QWidget* dueño, Impresora* impresora) : QWidget(dueño, Qt::Window), impresora_(impresora) {
    setObjectName("frmInfoAtrs");
    setWindowTitle(QStringLiteral("Informe de Atributos"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    const char* captions[] = {"Info. Reg. Archivo &FICC-DGC", "&Informe de Atributos", "Info. de &Coincidencias",
                              "Bl&oquear Archivo"};
    QTextEdit** cajas[] = {&RTextBoxVR, &RTextBoxIA, &RTextBoxIC, &RTextBoxBA};
    const char* nombres[] = {"RTextBoxVR", "RTextBoxIA", "RTextBoxIC", "RTextBoxBA"};
    // Each tab's builder receives its page with the box already created. The InformeQt wrapper and
    // its 9-point Arial font are set only after the builder has run.
    for (int i = 0; i < 4; ++i) {
        auto* pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("Ficha") + Codigos[i]);
        auto* l = new QVBoxLayout(pagina);
        *cajas[i] = CajaInforme(pagina, nombres[i]);
        if (i == VR)
            CreaFichaVR(pagina);
        else if (i == IA)
            CreaFichaIA(pagina);
        else if (i == IC)
            CreaFichaIC(pagina);
        else if (i == BA)
            CreaFichaBA(pagina);
        else
            l->addWidget(*cajas[i], 1);
        SSTab1->addTab(pagina, QString::fromUtf8(captions[i]));
        informes_[static_cast<std::size_t>(i)] = std::make_unique<InformeQt>(*cajas[i]);
        informes_[static_cast<std::size_t>(i)]->FijaFuente(FuenteInforme{"Arial", 9, true});
    }
    // The IC tab has no buffer; its text is kept in the BufferIC string.
    bufferVR_.FijaCaja(informes_[VR].get());
    bufferIA_.FijaCaja(informes_[IA].get());
    bufferBA_.FijaCaja(informes_[BA].get());

    prgBarInf = new QProgressBar(this);
    prgBarInf->setObjectName("prgBarInf");
    prgBarInf->setRange(0, 1000);
    prgBarInf->setTextVisible(false);
    prgBarInf->hide();
    lblCopyRight = new QLabel(this);
    lblCopyRight->setObjectName("lblCopyRight");
    cmdGuardar = new QPushButton(QStringLiteral("&Guardar"), this);
    cmdGuardar->setObjectName("cmdGuardar");
    cmdImprimir = new QPushButton(QStringLiteral("Im&primir"), this);
    cmdImprimir->setObjectName("cmdImprimir");
    cmdSalir = new QPushButton(QStringLiteral("&Salir"), this);
    cmdSalir->setObjectName("cmdSalir");
    cmdGuardar->setEnabled(false);
    cmdImprimir->setEnabled(false);
    auto* pie = new QHBoxLayout;
    pie->addWidget(lblCopyRight);
    pie->addWidget(prgBarInf, 1);
    pie->addStretch();
    pie->addWidget(cmdGuardar);
    pie->addWidget(cmdImprimir);
    pie->addWidget(cmdSalir);
    auto* l = new QVBoxLayout(this);
    l->addWidget(SSTab1, 1);
    l->addLayout(pie);
    resize(680, 600);

    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) { CambioFicha(i); });
    connect(cmdGuardar, &QPushButton::clicked, this, [this] { cmdGuardar_Click(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { close(); });
    // The two buttons follow the VR report.
    connect(RTextBoxVR, &QTextEdit::textChanged, this, [this] {
        const bool hay = !RTextBoxVR->document()->isEmpty();
        cmdImprimir->setEnabled(hay);
        cmdGuardar->setEnabled(hay);
    });

    // The window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);
}

frmInfoAtrs::~frmInfoAtrs() = default;

void frmInfoAtrs::valCopyRight(const std::string& texto) {
    copyRight_ = texto;
    // The label shows only the first 8 characters of the text.
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

std::string frmInfoAtrs::ArchivoCSP() {
    std::string ruta;
    // The path stays empty unless an outer file has been flagged and the opener set a handler to
    // fill it in.
    if (hayArchivoExterior_ && AlArchivoCSP) AlArchivoCSP(ruta);
    return ruta;
}

std::string frmInfoAtrs::ArchivoTRM() {
    std::string ruta;
    if (hayArchivoExterior_ && AlArchivoTRM) AlArchivoTRM(ruta);
    return ruta;
}

void frmInfoAtrs::Carga() {
    // Runs only once, on the first show; later shows keep the folder and tab state it set.
    if (cargada_) return;
    cargada_ = true;
    lblCopyRight->setText(Q(SubcadenaCaracteres(copyRight_, 0, 8)));
    setWindowTitle(Q(std::string(TituloPrograma) + " - Informe de Atributos"));
    SSTab1->setCurrentIndex(VR);
    SSTab1->setTabVisible(IC, false);
    const std::string programa = sistema().CarpetaPrograma();
    CarpetaInformes = ajustes().Lee(SubcadenaCaracteres(copyRight_, 0, 8), "Instal", "DatFmt",
                                    programa + (!programa.empty() && programa.back() == '/' ? "" : "/") + "DatFmt");
    if (CarpetaInformes.empty() || CarpetaInformes.back() != '/') CarpetaInformes += "/";
}

void frmInfoAtrs::showEvent(QShowEvent* e) {
    Carga();
    QWidget::showEvent(e);
}

void frmInfoAtrs::changeEvent(QEvent* e) {
    // Each time the window becomes active and is shown, the focus goes to Salir.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && !isMinimized())
        cmdSalir->setFocus();
    QWidget::changeEvent(e);
}

void frmInfoAtrs::closeEvent(QCloseEvent* e) {
    // Refused, without a word, while a tab works.
    if (!(LibreVR && LibreIA && LibreIC && LibreBA)) {
        e->ignore();
        return;
    }
    // The file is closed and the close is accepted before AlFinal runs, so the opener is told only
    // once the window has actually closed.
    Visor.Cierra();
    QWidget::closeEvent(e);
    if (AlFinal) AlFinal();
}

// ---- Tabs ----

void frmInfoAtrs::CambioFicha(int indice) {
    // Index -1 (no tab) and reselecting the current tab are ignored; any real change clears every
    // tab, not only the one that was left.
    if (indice < 0 || indice == FichaActual) return;
    FichaActual = indice;
    ReiniciarFichas();
}

void frmInfoAtrs::SiguienteFicha() {
    const int n = SSTab1->count();
    // Cycles forward from the next tab, skipping hidden or disabled ones. With IC hidden, for
    // example, moving on from IA (1) lands on BA (3).
    for (int k = 1; k < n; ++k) {
        const int i = (FichaActual + k) % n;
        if (SSTab1->isTabVisible(i) && SSTab1->isTabEnabled(i)) {
            SSTab1->setCurrentIndex(i);
            return;
        }
    }
}

void frmInfoAtrs::ReiniciarFichas() {
    OcultaBarra();
    cmdGuardar->setEnabled(false);
    cmdImprimir->setEnabled(false);
    ReiniciaFichaVR();
    bufferVR_.Limpia();
    informes_[VR]->Limpia();
    bufferIA_.Limpia();
    informes_[IA]->Limpia();
    cmdInfAtributosIA->setEnabled(true);
    BufferIC.clear();
    informes_[IC]->Limpia();
    cmdInfCoincidenciasIC->setEnabled(true);
    ReiniciaFichaBA();
    bufferBA_.Limpia();
    informes_[BA]->Limpia();
    // The VR report's change enabled the buttons again when it was emptied.
    cmdGuardar->setEnabled(false);
    cmdImprimir->setEnabled(false);
    // Lets the emptied boxes and the button states repaint before control goes back.
    QApplication::processEvents();
}

// ---- Progress ----

void frmInfoAtrs::AvanzaBarra(double valor, double minimo, double maximo) {
    // The events are processed only when the bar actually moves, so a long run stays responsive
    // without yielding at every step.
    const PasoBarra p = ::AvanzaBarra(Rango, valor, minimo, maximo);
    if (p.mostrar) {
        prgBarInf->setValue(0);
        prgBarInf->show();
    }
    if (p.valor >= 0) {
        prgBarInf->setValue(p.valor);
        QApplication::processEvents();
    }
}

void frmInfoAtrs::OcultaBarra() {
    Rango.visible = false;
    prgBarInf->hide();
}

void frmInfoAtrs::GuardarComo(std::string& ruta, std::int16_t& formato, bool& cancelado) {
    // The re-blocked copy's default extension is given by its own tab.
    ::GuardarComo(FichaActual == BA, CarpetaInformes, "", ruta, formato, cancelado);
}

// ---- Keys ----

void frmInfoAtrs::MoverFoco(int direccion) {
    // Forward focus moves use the platform's simulated Tab press; backward moves use Qt's own
    // previous-child step.
    if (direccion >= 0)
        sistema().PulsaTab();
    else
        focusNextPrevChild(false);
}

std::vector<QWidget*> frmInfoAtrs::ControlesFicha() const {
    // The clamp keeps the index within Codigos even if FichaActual is out of range.
    const QString codigo = Codigos[std::clamp(FichaActual, 0, 3)];
    std::vector<QWidget*> r;
    // The focus chain gives the tab order.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        const bool clase = qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                           qobject_cast<QRadioButton*>(w) || qobject_cast<QPushButton*>(w);
        if (clase && w->objectName().endsWith(codigo) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            std::find(r.begin(), r.end(), w) == r.end())
            r.push_back(w);
    }
    return r;
}

void frmInfoAtrs::PrimerControl() {
    const std::vector<QWidget*> c = ControlesFicha();
    // A hidden first or last control is not given the focus.
    if (!c.empty() && c.front()->isVisible()) c.front()->setFocus(Qt::TabFocusReason);
}

void frmInfoAtrs::UltimoControl() {
    const std::vector<QWidget*> c = ControlesFicha();
    if (!c.empty() && c.back()->isVisible()) c.back()->setFocus(Qt::BacktabFocusReason);
}

bool frmInfoAtrs::eventFilter(QObject* o, QEvent* e) {
    if (o == txtLngRegistroBA && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtLngRegistroBA, [this] { txtLngRegistroBA->selectAll(); });
    if (o == txtBusquedaRegVR && e->type() == QEvent::FocusIn)
        // After the click that gave the focus, which would place the caret.
        QTimer::singleShot(0, txtBusquedaRegVR, [this] { txtBusquedaRegVR->selectAll(); });
    // An empty search box is left full of blanks.
    if (o == txtBusquedaRegVR && e->type() == QEvent::FocusOut && txtBusquedaRegVR->text().isEmpty())
        txtBusquedaRegVR->setText(QString(txtBusquedaRegVR->maxLength(), QChar(' ')));
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
    // A key a control leaves goes on to its parents: it is seen once, where
    // it was sent.
    QWidget* foco = QApplication::focusWidget();
    // A key travels through each parent that carries this filter, but it is handled only at the
    // focused widget, or at the window itself when the focus is outside it.
    if (o != foco && !(o == this && (!foco || !isAncestorOf(foco)))) return QWidget::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const int tecla = k->key();
    // The keypad flag is dropped, so Ctrl with the keypad's Home still counts as Ctrl+Home.
    const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
    // The two special boxes get the first say over their own keys.
    if (o == txtBusquedaRegVR && TeclaBusquedaVR(k)) return true;
    if (o == txtLngRegistroBA && TeclaLongitudBA(k)) return true;
    switch (tecla) {
        case Qt::Key_F3:
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // On the VR tab both Enter and F3 run the record search; on the other tabs they move
            // the focus forward. F3 is never consumed here.
            const bool intro = tecla != Qt::Key_F3;
            const bool propia = intro && CajaVariasLineas(o);
            if (FichaActual == VR)
                cmdBuscarRegVR_Click();
            else
                MoverFoco(1);
            // Enter is dropped, but in a box of several lines.
            return intro && !propia;
        }
        case Qt::Key_Down:
        case Qt::Key_Up:
            MoverFoco(tecla == Qt::Key_Down ? 1 : -1);
            // Buttons would move the focus once more with the arrow.
            return qobject_cast<QAbstractButton*>(o) != nullptr;
        case Qt::Key_Home:
            // The key is still passed on, so a line edit also moves its own caret.
            if (m != Qt::ControlModifier) PrimerControl();
            break;
        case Qt::Key_End:
            if (m != Qt::ControlModifier) UltimoControl();
            break;
        // Escape is swallowed and does nothing.
        case Qt::Key_Escape: return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Both Ctrl+Tab and Ctrl+Shift+Tab move to the next tab forward.
            if (m & Qt::ControlModifier) {
                SiguienteFicha();
                return true;
            }
            break;
        default: break;
    }
    return QWidget::eventFilter(o, e);
}

// ---- Print and save ----

InformeQt* frmInfoAtrs::InformeActual() {
    // Only the VR, IA and IC reports can be printed or saved; on the BA tab both buttons do
    // nothing.
    if (FichaActual < VR || FichaActual > IC) return nullptr;
    return informes_[static_cast<std::size_t>(FichaActual)].get();
}

void frmInfoAtrs::cmdImprimir_Click() {
    InformeQt* informe = InformeActual();
    if (!informe) return;
    try {
        // With no printer set, the failure is shown through the same error message as a failed
        // print.
        if (!impresora_) throw ErrorSistema(ErrorImpresora, "No hay ninguna impresora.");
        // The printer dialog; cancelled, nothing happens.
        if (!impresora_->Configura("Imprimir")) return;
        if (!ImprimeInforme(*informe, *impresora_))
            throw ErrorSistema(ErrorImpresora, "No se pudo enviar el informe a la impresora.");
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorVentana(e.Numero(), e.Descripcion() + " (Imprimir)"), vbCritical,
                         TituloPrograma);
    }
}

void frmInfoAtrs::cmdGuardar_Click() {
    InformeQt* informe = InformeActual();
    // Saving does nothing while text is selected in the box.
    if (!informe || !informe->TextoSeleccionado().empty()) return;
    std::string ruta;
    std::int16_t formato = FormatoTexto;
    // The defaults are text format and cancelled, so only an accepted dialog leads to a write.
    bool cancelado = true;
    GuardarComo(ruta, formato, cancelado);
    if (cancelado) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool escrito = GuardaInforme(*informe, ruta, formato == FormatoRtf);
    QApplication::restoreOverrideCursor();
    // A failed write reports the target path under the file-access error number.
    if (!escrito)
        avisos().Mensaje(TextoErrorVentana(ErrorAccesoArchivo, "Error de acceso a la ruta o el archivo: " + ruta +
                                                                   " (Guardar)"),
                         vbCritical, TituloPrograma);
}

