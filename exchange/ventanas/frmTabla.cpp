// The code transformation table window: opening, look-ups, saving and
// closing, the editor of its pairs, the text import and the printed listing.
#include "exchange/ventanas/frmTabla.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

#include "comunes/ventanas/Colocacion.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/ArchivosUsuario.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "exchange/tablas/ListadoTabla.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Impresora.h"
#include "platform/Sistema.h"

namespace {

// The status-bar text while the window is active, shown again after printing.
const std::string TextoBarra = "Tablas de transformación de códigos";
// The caption of cmdImprimir is its state: Imprimir prints the table, and Importar reads a text
// file into an empty table.
const QString Imprimir = QStringLiteral("Im&primir");
const QString Importar = QStringLiteral("&Importar");

bool Existe(const std::string& ruta) { return defGeneral::Existe(ruta); }

QString Q(const std::string& t) { return QString::fromStdString(t); }
std::string S(const QString& t) { return t.toStdString(); }

// A path as the file label shows it.
std::string TextoArchivo(const std::string& ruta) {
    // Short paths are shown whole. Longer ones keep the first 10 and the last 30 characters, so a
    // 60-character path shows as a space, 10 characters, four dots and 30 characters, 45 in all.
    if (LongitudCaracteres(ruta) < 45) return " " + ruta;
    return " " + SubcadenaCaracteres(ruta, 0, 10) + "...." + SubcadenaCaracteres(ruta, LongitudCaracteres(ruta) - 30);
}

// Twips of the layout, at 15 twips a pixel.
int P(int twips) { return twips / 15; }

}  // namespace

// Builds the controls in twips, sets the tab order and starts in browse mode; no table is read
// until Inicio.
frmTabla::frmTabla(QWidget* dueño) : QWidget(dueño, Qt::Window) {
    // The default seed: the user's own copy first, then the program's.
    semilla_ = RutaLecturaUsuario("TablaFICC.tbf");
    // The default text labels the controls through valCopyRight below; a later valCopyRight
    // relabels them.
    copyRight_ = "Selvatro - Cartografía catastral";
    setWindowTitle(Q(Titulo()));
    setFixedSize(P(8055), P(4920));

    Frame1 = new QGroupBox(QStringLiteral("Actual"), this);
    Frame1->setGeometry(P(120), P(60), P(3372), P(1332));
    lblInfo = new QLabel(Frame1);
    lblInfo->setGeometry(P(120), P(300), P(1000), P(285));
    txtInfo = new QLineEdit(Frame1);
    txtInfo->setGeometry(P(1140), P(270), P(2100), P(330));
    // Internal codes take at most 16 characters and external ones 32.
    txtInfo->setMaxLength(16);
    lblExt = new QLabel(QStringLiteral("Externo:"), Frame1);
    lblExt->setGeometry(P(120), P(780), P(1000), P(285));
    txtExt = new QLineEdit(Frame1);
    txtExt->setGeometry(P(1140), P(750), P(2100), P(330));
    txtExt->setMaxLength(32);
    lblInfo->setBuddy(txtInfo);
    lblExt->setBuddy(txtExt);

    Frame2 = new QGroupBox(QStringLiteral("Editar"), this);
    Frame2->setGeometry(P(3720), P(60), P(4212), P(1332));
    cmdBorrar = new QPushButton(QStringLiteral("Bo&rrar"), Frame2);
    cmdModificar = new QPushButton(QStringLiteral("&Modificar"), Frame2);
    cmdAñadir = new QPushButton(QStringLiteral("&Añadir"), Frame2);
    // The three buttons sit 90 pixels apart, at 12, 102 and 192 pixels.
    int x = P(180);
    for (QPushButton* b : {cmdBorrar, cmdModificar, cmdAñadir}) {
        b->setGeometry(x, P(480), P(1200), P(495));
        x += P(1350);
    }

    ListView = new QTreeWidget(this);
    ListView->setGeometry(P(120), P(1500), P(7815), P(2415));
    ListView->setColumnCount(2);
    ListView->setRootIsDecorated(false);
    ListView->setColumnWidth(0, P(2600));
    // A click on a header sorts the list through Cabecera.
    ListView->header()->setSectionsClickable(true);

    lblCopyRight = new QLabel(this);
    lblCopyRight->setGeometry(P(120), P(3930), P(3000), P(240));
    QFont pequeña = lblCopyRight->font();
    // The family label uses a font at 80 percent of the usual size.
    pequeña.setPointSizeF(pequeña.pointSizeF() * 0.8);
    lblCopyRight->setFont(pequeña);
    lblArchivo = new QLabel(this);
    lblArchivo->setGeometry(P(120), P(4320), P(5000), P(285));
    cmdImprimir = new QPushButton(Imprimir, this);
    cmdImprimir->setGeometry(P(5340), P(4260), P(1200), P(495));
    cmdOk = new QPushButton(QStringLiteral("C&errar"), this);
    cmdOk->setGeometry(P(6720), P(4260), P(1200), P(495));
    valCopyRight(copyRight_);

    QWidget::setTabOrder(txtInfo, txtExt);
    QWidget::setTabOrder(txtExt, ListView);
    QWidget::setTabOrder(ListView, cmdBorrar);
    QWidget::setTabOrder(cmdBorrar, cmdModificar);
    QWidget::setTabOrder(cmdModificar, cmdAñadir);
    QWidget::setTabOrder(cmdAñadir, cmdImprimir);
    QWidget::setTabOrder(cmdImprimir, cmdOk);

    // Both a click and a keyboard move fill the two boxes; the current item becomes null when the
    // list is cleared, hence the check.
    connect(ListView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { Seleccion(i); });
    connect(ListView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) {
        if (i) Seleccion(i);
    });
    connect(ListView->header(), &QHeaderView::sectionClicked, this, [this](int c) { Cabecera(c); });
    connect(cmdAñadir, &QPushButton::clicked, this, [this] { Añadir(); });
    connect(cmdModificar, &QPushButton::clicked, this, [this] { Modificar(); });
    connect(cmdBorrar, &QPushButton::clicked, this, [this] { Borrar(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { ImprimirOImportar(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { Cerrar(); });

    // The window sees the keys before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    // After this, Enter moves the focus like Tab and Escape is swallowed (see eventFilter).
    installEventFilter(this);
    // Starts in browse mode with both boxes locked.
    SalirEdicion();
}

// The table is released together with the window.
frmTabla::~frmTabla() { tabla_.Libera(); }

std::string frmTabla::Titulo() const { return "Quimbrel - " + TextoBarra; }

void frmTabla::valCopyRight(const std::string& texto) {
    copyRight_ = texto;
    const std::string familia = SubcadenaCaracteres(texto, 0, 8);
    lblInfo->setText(Q(familia + ":"));
    lblCopyRight->setText(Q(familia));
    ListView->setHeaderLabels({Q(familia), QStringLiteral("Externo")});
}

void frmTabla::valSemillaTab(const std::string& ruta) {
    // A path to a missing file leaves the current seed in place.
    if (Existe(ruta)) semilla_ = ruta;
}

// A path to a missing file clears the choice, so Inicio falls back to the seed prompt or to the
// file dialog.
void frmTabla::valArchivoTBF(const std::string& ruta) { archivo_ = Existe(ruta) ? ruta : std::string(); }

// The window opened on its table takes the keys (the prompts before it
// left another window active).
void frmTabla::Activa() {
    // A hidden window is not brought forward.
    if (!isVisible()) return;
    raise();
    activateWindow();
}

void frmTabla::MostrarArchivo(const std::string& ruta) { lblArchivo->setText(Q(TextoArchivo(ruta))); }

void frmTabla::MuestraError(const std::string& texto, int botones) { avisos().Mensaje(texto, botones, Titulo()); }

// ---- Opening ----

void frmTabla::Inicio() {
    // Reset on each start, so only a file given beforehand closes the window after loading.
    cierraTrasCargar_ = false;
    try {
        bool elegido = false;
        // The table comes from the file given beforehand, else from the seed if the user accepts
        // it, else from the file dialog; cancelling that dialog closes the window.
        if (!archivo_.empty() && Existe(archivo_)) {
            cierraTrasCargar_ = true;
            elegido = true;
        } else if (Existe(semilla_) &&
                   avisos().Mensaje("¿Desea cargar la tabla de transformación de códigos por defecto?\n\n" + semilla_ +
                                        "\n",
                                    vbQuestion + vbYesNo, Titulo()) == vbYes) {
            archivo_ = semilla_;
            elegido = true;
        }
        if (!elegido) {
            archivo_ = DialogoArchivoTBF();
            if (archivo_.empty()) {
                Cerrar();
                return;
            }
        }
        MostrarArchivo(archivo_);
        // A file opened in consult mode is only announced, and a read-only file forces consult
        // mode. A missing file is created empty, which needs modificada_ set, or GuardarTBF would
        // write nothing.
        const bool existe = Existe(archivo_);
        if (existe && soloConsulta_) {
            MuestraError("Modo SOLO CONSULTA: Los cambios NO serán guardados.", vbInformation);
        } else if (existe && sistema().EsSoloLectura(archivo_)) {
            soloConsulta_ = true;
            MuestraError("El archivo " + archivo_ +
                             " tiene atributo de sólo lectura.\nSe continua en modo SOLO CONSULTA.\nLos cambios NO "
                             "serán guardados.",
                         vbInformation);
        } else if (!existe) {
            // In consult mode a missing file cannot be created.
            if (soloConsulta_) throw ErrorSistema(4953, "SoloConsulta y no se pudo encontrar el archivo especificado");
            tabla_.Vacia();
            modificada_ = true;
            GuardarTBF();
        }
        // Every branch reads the file, so a newly created one is read back empty; reading is not a
        // change, hence modificada_ is cleared.
        LeeTBF(archivo_, tabla_);
        modificada_ = false;
        if (tabla_.EstaVacia()) {
            if (soloConsulta_) throw ErrorSistema(4952, "SoloConsulta y el archivo especificado está vacío");
            // An empty table can be filled from a text file, so the print button turns into the
            // import button.
            cmdImprimir->setText(Importar);
            Activa();
            cmdImprimir->setFocus();
            return;
        }
        MostrarTabla(-1);
        // With a given file the window closes right after loading; a window set to stay only hides
        // there (see IntentaCerrar) and keeps its table for look-ups.
        if (cierraTrasCargar_)
            Cerrar();
        else
            Activa();
    } catch (ErrorSistema& e) {
        // A failed start leaves no file and an empty table, then passes the error on with this
        // procedure named.
        archivo_.clear();
        tabla_.Vacia();
        modificada_ = false;
        e.AñadeProcedimiento("frmTabla.Inicio");
        throw;
    }
}

std::string frmTabla::DialogoArchivoTBF() {
    // The dialog starts from a folder read from the settings for this family (Instal, DatGen),
    // empty when unset.
    const EleccionArchivo e = EleccionArchivoTBF(
        Titulo(), ajustes().Lee(SubcadenaCaracteres(copyRight_, 0, 8), "Instal", "DatGen", ""), soloConsulta_);
    bool cancelado = false;
    try {
        return EligeArchivoDialogo(e, cancelado);
    } catch (const ErrorSistema& error) {
        MuestraError("Error " + std::to_string(error.Numero()) + ", " + error.Descripcion() + " (Abrir .tbf)",
                     vbOKOnly);
        return {};
    }
}

// ---- Look-ups and saving ----

std::string frmTabla::TransfCodExt(const std::string& externo, std::int32_t orden) const {
    return tabla_.TransfCodExt(externo, orden);
}

std::string frmTabla::TransfCodInfo(const std::string& interno) const { return tabla_.TransfCodInfo(interno); }

void frmTabla::GuardarTBF() {
    // Nothing is written without a file, without changes, or in consult mode.
    if (archivo_.empty() || !modificada_ || soloConsulta_) return;
    ConProcedimiento("frmTabla.GuardarTBF", [&] { EscribeTBF(archivo_, tabla_); });
    // Cleared only after the write returns, so a failed write keeps the table marked as modified.
    modificada_ = false;
}

// ---- Closing ----

void frmTabla::Cerrar() { close(); }

// Saves first. If that fails outside consult mode, Retry lets the user pick another file and keeps
// the window open, while Cancel lets the close go on without saving.
bool frmTabla::IntentaCerrar() {
    try {
        GuardarTBF();
    } catch (const ErrorSistema& e) {
        if (!soloConsulta_) {
            const int r = avisos().Mensaje("Error: " + std::to_string(e.Numero()) + ", " + e.Descripcion() +
                                               "\nNo se pudo almacenar " + archivo_,
                                           vbCritical + vbRetryCancel, Titulo());
            if (r == vbRetry) {
                const std::string ruta = DialogoArchivoTBF();
                if (!ruta.empty()) {
                    MostrarArchivo(ruta);
                    if (Existe(ruta) && sistema().EsSoloLectura(ruta)) {
                        MuestraError("El archivo " + ruta + " tiene atributo de sólo lectura.\nNo es válido.",
                                     vbExclamation);
                    } else {
                        // The new file is written on the next close, which modificada_ makes
                        // happen.
                        archivo_ = ruta;
                        modificada_ = true;
                    }
                }
                // Retry always keeps the window open, whether or not a new file was taken.
                return false;
            }
        }
    }
    // The listener hears of the close attempt even when the window then only hides.
    if (oyente_) oyente_->Cerrar();
    // A window kept for look-ups hides instead of closing and is never marked unloaded.
    if (permanecer_) {
        hide();
        return false;
    }
    // A disabled cmdOk means a pair is being edited, so the close is refused with a beep.
    if (!cmdOk->isEnabled()) {
        avisos().Pitido();
        return false;
    }
    return true;
}

void frmTabla::closeEvent(QCloseEvent* e) {
    // Once the window is unloaded, or while IntentaCerrar itself is running, a close is accepted
    // at once without a second save.
    if (descargada_ || cerrando_) {
        e->accept();
        return;
    }
    cerrando_ = true;
    const bool sale = IntentaCerrar();
    cerrando_ = false;
    if (!sale) {
        e->ignore();
        return;
    }
    e->accept();
    // Marks the window unloaded so that later activation changes and closes do nothing, then tells
    // the listener last.
    descargada_ = true;
    hide();
    if (oyente_) oyente_->Final();
}

void frmTabla::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Only activation changes of a window that is still loaded matter.
    if (e->type() != QEvent::ActivationChange || descargada_) return;
    if (isActiveWindow()) {
        if (oyente_) oyente_->EBarMensaje(TextoBarra);
        return;
    }
    // Leaving the window writes a modified table.
    try {
        // A failed write is ignored here; modificada_ stays set, so the close tries again and
        // reports the error.
        GuardarTBF();
    } catch (const ErrorSistema&) {
    }
    if (oyente_) oyente_->EBarMensaje("");
}

bool frmTabla::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter moves the focus like Tab and goes no further.
            sistema().PulsaTab();
            return true;
        }
        // Escape is swallowed, so it closes nothing.
        if (tecla == Qt::Key_Escape) return true;
    }
    return QWidget::eventFilter(o, e);
}

// ---- The editor ----

void frmTabla::SalirEdicion() {
    // Browse mode: the buttons read Añadir and Modificar, the list is back, and the boxes are
    // locked.
    cmdAñadir->setText(QStringLiteral("&Añadir"));
    cmdModificar->setText(QStringLiteral("&Modificar"));
    Frame2->setTitle(QStringLiteral("Editar"));
    for (QWidget* w : {static_cast<QWidget*>(cmdBorrar), static_cast<QWidget*>(ListView),
                       static_cast<QWidget*>(lblCopyRight)})
        w->show();
    cmdOk->setEnabled(true);
    cmdImprimir->setEnabled(true);
    txtInfo->setEnabled(false);
    txtExt->setEnabled(false);
}

// Edit mode: Añadir acts as Cancelar and Modificar as Aceptar. The disabled cmdOk is what Añadir,
// Modificar and IntentaCerrar read as editing.
void frmTabla::EntrarEdicion() {
    cmdAñadir->setText(QStringLiteral("&Cancelar"));
    cmdModificar->setText(QStringLiteral("Acep&tar"));
    for (QWidget* w : {static_cast<QWidget*>(cmdBorrar), static_cast<QWidget*>(ListView),
                       static_cast<QWidget*>(lblCopyRight)})
        w->hide();
    cmdOk->setEnabled(false);
    cmdImprimir->setEnabled(false);
    txtInfo->clear();
    txtExt->clear();
    txtInfo->setEnabled(true);
    txtExt->setEnabled(true);
    txtInfo->setFocus();
}

// Returns the table index of the pair shown in the two boxes, or -1.
std::int32_t frmTabla::BuscarParMostrado() const {
    // Empty boxes show no pair (a deleted slot is never shown).
    if (RecortaBlancos(S(txtInfo->text())).empty() || RecortaBlancos(S(txtExt->text())).empty()) return -1;
    return tabla_.BuscaPar(S(txtInfo->text()), S(txtExt->text()));
}

void frmTabla::MostrarTabla(std::int32_t indice) {
    // A negative index means the first valid record; when there is none, the boxes and the list
    // are cleared and the focus goes to Añadir.
    if (indice < 0) indice = tabla_.SiguienteRegistroValido(-1);
    if (indice < 0) {
        txtInfo->clear();
        txtExt->clear();
        ListView->clear();
        cmdAñadir->setFocus();
        return;
    }
    LlenarLista(indice);
    ListView->setFocus();
}

// Rebuilds the list from the valid records in index order, letting events through before and
// after, then selects the row whose pair matches record indice.
void frmTabla::LlenarLista(std::int32_t indice) {
    ListView->clear();
    if (tabla_.EstaVacia()) return;
    sistema().ProcesaEventos();
    QList<QTreeWidgetItem*> items;
    for (std::int32_t i = 0; i <= tabla_.UltimoIndice(); ++i) {
        const RegTabla& r = tabla_.Registro(i);
        if (r.Valido()) items.push_back(new QTreeWidgetItem(QStringList{Q(r.CodigoInterno()), Q(r.CodigoExterno())}));
    }
    ListView->addTopLevelItems(items);
    sistema().ProcesaEventos();
    // An index outside the table, or on a deleted record, leaves no row selected.
    if (indice < 0 || indice > tabla_.UltimoIndice() || !tabla_.Registro(indice).Valido()) return;
    const QString a = Q(tabla_.Registro(indice).CodigoInterno()), b = Q(tabla_.Registro(indice).CodigoExterno());
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = ListView->topLevelItem(i);
        // With duplicate pairs the first matching row is taken.
        if (it->text(0) == a && it->text(1) == b) {
            ListView->scrollToItem(it);
            ListView->setCurrentItem(it);
            Seleccion(it);
            return;
        }
    }
}

void frmTabla::Seleccion(QTreeWidgetItem* item) {
    if (!item) return;
    txtInfo->setText(item->text(0));
    txtExt->setText(item->text(1));
}

void frmTabla::Cabecera(int columna) {
    // Each click flips the direction, even when the column changes.
    ascendente_ = !ascendente_;
    ListView->header()->setSortIndicatorShown(true);
    ListView->sortItems(columna, ascendente_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void frmTabla::Añadir() {
    // While editing, this button reads Cancelar.
    if (!cmdOk->isEnabled()) {
        // Cancelar: back to the pair shown before.
        SalirEdicion();
        MostrarTabla(IndiceEdicion);
        return;
    }
    // The pair shown now is remembered so that Cancelar can return to it; -1 returns to the first
    // record.
    IndiceEdicion = BuscarParMostrado();
    Frame2->setTitle(QStringLiteral("Añadir"));
    EntrarEdicion();
}

void frmTabla::Modificar() {
    if (!cmdOk->isEnabled()) {
        Aceptar();
        return;
    }
    // The texts are read before EntrarEdicion clears the boxes and are put back after it.
    const QString a = txtInfo->text().trimmed(), b = txtExt->text().trimmed();
    IndiceEdicion = BuscarParMostrado();
    // Only a pair that is in the table can be modified.
    if (IndiceEdicion < 0) {
        avisos().Pitido();
        cmdAñadir->setFocus();
        return;
    }
    Frame2->setTitle(QStringLiteral("Modificar"));
    EntrarEdicion();
    txtInfo->setText(a);
    txtExt->setText(b);
    txtInfo->setFocus();
}

void frmTabla::Aceptar() {
    // Both codes are trimmed and both are required; the empty box gets the focus.
    const std::string a(RecortaBlancos(S(txtInfo->text()))), b(RecortaBlancos(S(txtExt->text())));
    if (a.empty() || b.empty()) {
        MuestraError("Debe dar valores a los dos campos: " + SubcadenaCaracteres(copyRight_, 0, 8) + " y Externo.",
                     vbInformation);
        (a.empty() ? txtInfo : txtExt)->setFocus();
        return;
    }
    std::int32_t i = IndiceEdicion;
    // The frame title tells the two edits apart: Añadir appends and shows the new record, while
    // Modificar overwrites the record at IndiceEdicion.
    if (Frame2->title() == QStringLiteral("Añadir"))
        i = tabla_.Añade(RegTabla::Par(a, b));
    else
        tabla_.Escribe(i, RegTabla::Par(a, b));
    modificada_ = true;
    SalirEdicion();
    MostrarTabla(i);
}

void frmTabla::Borrar() {
    // Only a shown pair that exists in the table can be deleted, and only after confirmation.
    const std::int32_t i = BuscarParMostrado();
    if (i < 0) {
        avisos().Pitido();
        ListView->setFocus();
        return;
    }
    const RegTabla& r = tabla_.Registro(i);
    if (avisos().Mensaje("Se dispone a borrar el registro:\n" + r.CodigoInterno() + "   <>   " + r.CodigoExterno(),
                         vbExclamation + vbOKCancel, Titulo()) != vbOK) {
        ListView->setFocus();
        return;
    }
    tabla_.Borra(i);
    modificada_ = true;
    // Shows the next valid record after the deleted one; when none follows, the boxes clear and
    // MostrarTabla starts again from the first valid record.
    const std::int32_t siguiente = tabla_.SiguienteRegistroValido(i);
    if (siguiente < 0) {
        txtInfo->clear();
        txtExt->clear();
    }
    MostrarTabla(siguiente);
}

// ---- Import and listing ----

void frmTabla::ImprimirOImportar() {
    // The caption decides (see Imprimir and Importar above).
    if (cmdImprimir->text() == Imprimir)
        ImprimirTabla();
    else
        ImportarTBA();
}

std::string frmTabla::DialogoArchivoTBA() {
    // Same settings lookup as for tables, with the key DatFmt.
    const EleccionArchivo e =
        EleccionArchivoTBA(Titulo(), ajustes().Lee(SubcadenaCaracteres(copyRight_, 0, 8), "Instal", "DatFmt", ""));
    bool cancelado = false;
    try {
        return EligeArchivoDialogo(e, cancelado);
    } catch (const ErrorSistema& error) {
        MuestraError(TextoErrorVentana(error), vbOKOnly);
        return {};
    }
}

void frmTabla::ImportarTBA() {
    // Imports only while the caption reads Importar and the window is not in consult mode.
    if (cmdImprimir->text() != Importar || soloConsulta_) {
        avisos().Pitido();
        return;
    }
    const std::string ruta = DialogoArchivoTBA();
    if (ruta.empty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::int32_t añadidos = 0;
    try {
        // The line count sets the bar's range, with a negative count taken as zero, and ImportaTBA
        // moves the bar by the lines it reads.
        const std::int64_t lineas = CuentaLineasTBA(ruta);
        if (oyente_) oyente_->PBarInicio("Cargando tabla", 0, static_cast<double>(std::max<std::int64_t>(lineas, 0)));
        sistema().ProcesaEventos();
        añadidos = ImportaTBA(ruta, tabla_, [this](std::int64_t n) {
            if (oyente_) oyente_->PBarValor(static_cast<double>(n));
        });
    } catch (const ErrorSistema& e) {
        if (oyente_) oyente_->PBarFinal();
        QApplication::restoreOverrideCursor();
        MuestraError(TextoErrorVentana(e), vbCritical);
        return;
    }
    if (oyente_) oyente_->PBarFinal();
    QApplication::restoreOverrideCursor();
    sistema().ProcesaEventos();
    avisos().Mensaje(MensajeCargados(añadidos), vbOKOnly, Titulo());
    // Only added pairs mark the table as modified and bring back printing.
    if (añadidos > 0) {
        modificada_ = true;
        cmdImprimir->setText(Imprimir);
        MostrarTabla(-1);
    }
}

void frmTabla::ImprimirTabla() {
    // An empty table has nothing to print.
    if (tabla_.EstaVacia()) {
        avisos().Pitido();
        return;
    }
    const int r = avisos().Mensaje("¿Desea ordenar por el código externo?", vbYesNoCancel, Titulo());
    // Yes orders the listing by external code, No keeps the other order, and Cancel prints
    // nothing.
    if (r != vbYes && r != vbNo) return;
    if (oyente_) oyente_->EBarMensaje("Imprimiendo...");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sistema().ProcesaEventos();
    try {
        // A missing or unready printer ends here with error 482, shown like any other print error.
        if (!impresora_ || !impresora_->Preparada()) throw ErrorSistema(482, "No hay ninguna impresora.");
        const std::string fecha = sistema().FechaRegional(std::floor(sistema().FechaHoraActual()));
        imprime::ImprimeListado(*impresora_, ListadoTabla(tabla_, r == vbYes, copyRight_, archivo_, fecha));
    } catch (const ErrorSistema& e) {
        MuestraError(TextoErrorVentana(e.Numero(), e.Descripcion() + " (ImprimirTabla)"), vbCritical);
        // The started print document is cancelled on error.
        if (impresora_) impresora_->AnulaDocumento();
    }
    if (oyente_) oyente_->EBarMensaje(TextoBarra);
    QApplication::restoreOverrideCursor();
}

// ---- The exchange runs' table ----

namespace {

// The translations of a table window kept hidden; the window goes with it.
class ServicioVentanaTabla : public ServicioTabla {
public:
    // The file name is copied at creation, so it stays known after the window is gone.
    explicit ServicioVentanaTabla(frmTabla* w) : w_(w), archivo_(w->valArchivoTBF()) {}
    // Lets the window close for real and detaches its listener before deleting it.
    ~ServicioVentanaTabla() override {
        if (!w_) return;
        w_->valPermanecer(false);
        w_->valOyente(nullptr);
        delete w_.data();
    }
    // Once the window is gone, look-ups return empty text.
    std::string TransfCodInfo(const std::string& interno) override {
        return w_ ? w_->TransfCodInfo(interno) : std::string();
    }
    std::string TransfCodExt(const std::string& externo, std::int32_t orden) override {
        return w_ ? w_->TransfCodExt(externo, orden) : std::string();
    }
    std::string ArchivoTBF() const override { return archivo_; }

private:
    QPointer<frmTabla> w_;
    std::string archivo_;
};

}  // namespace

// Opens the table window with the request's settings and waits until the user closes it. Because
// the window is set to stay, a close only hides it, and a window that still holds a file becomes
// the service. With a file given beforehand, Inicio loads it and hides the window at once.
std::unique_ptr<ServicioTabla> AbreServicioTabla(const PeticionTabla& p) {
    QPointer<frmTabla> w = new frmTabla(p.dueño);
    w->valCopyRight(p.copyRight);
    w->valSemillaTab(p.semilla);
    if (!p.archivo.empty()) w->valArchivoTBF(p.archivo);
    w->valSoloConsulta(false);
    w->valPermanecer(true);
    w->valImpresora(p.impresora);
    w->valOyente(p.oyente);
    if (p.dueño) w->setWindowIcon(p.dueño->windowIcon());
    MuestraColocada(w);
    try {
        w->Inicio();
    } catch (const ErrorSistema& e) {
        // The window stays open, with no table, until the user closes it.
        if (w) avisos().Mensaje(TextoErrorVentana(e), vbCritical, w->Titulo());
    }
    if (w) EsperaCierre(w);
    // A window deleted during the wait yields no service.
    if (!w) return nullptr;
    // An unloaded window, or one left without a file after a cancel or a failed start, is deleted
    // and yields no table.
    if (w->Descargada() || w->valArchivoTBF().empty()) {
        w->valOyente(nullptr);
        delete w.data();
        return nullptr;
    }
    return std::make_unique<ServicioVentanaTabla>(w.data());
}

// ---- The main window's tool window ----

namespace {

// The main window's table tool: it owns one window and passes the window's status text and final
// close on to the tool's callbacks.
class HerramientaTabla : public VentanaHerramienta {
public:
    HerramientaTabla(Impresora* impresora, QWidget* dueño) : w_(new frmTabla(dueño)), oyente_(*this) {
        w_->valImpresora(impresora);
        w_->valOyente(&oyente_);
    }
    // Detaches the listener before deleting, so the window's close calls reach no destroyed tool.
    ~HerramientaTabla() override {
        if (w_) {
            w_->valOyente(nullptr);
            delete w_.data();
        }
    }
    QWidget* Ventana() override { return w_; }
    void valCopyRight(const std::string& t) override { w_->valCopyRight(t); }
    void valSoloConsulta(bool v) override { w_->valSoloConsulta(v); }
    void valSemillaTab(const std::string& r) override { w_->valSemillaTab(r); }
    void Inicio() override { w_->Inicio(); }

private:
    // Forwards only the status text and the final close, each one only when its callback is set.
    struct Oyente : OyenteTabla {
        explicit Oyente(HerramientaTabla& h) : h_(h) {}
        void EBarMensaje(const std::string& t) override {
            if (h_.EBarMensaje) h_.EBarMensaje(t);
        }
        void Final() override {
            if (h_.AlFinal) h_.AlFinal();
        }
        HerramientaTabla& h_;
    };
    QPointer<frmTabla> w_;
    Oyente oyente_;
};

}  // namespace

void RegistraVentanasIntercambio(Impresora* impresora) {
    // Each request builds a new tool window with the printer.
    Ventanas::Registra(Ventanas::frmTabla, [impresora](QWidget* dueño) {
        return std::make_unique<HerramientaTabla>(impresora, dueño);
    });
}
