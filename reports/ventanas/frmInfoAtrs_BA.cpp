// The coincidence tab (hidden: no part of the system writes a segments file)
// and the re-blocking tab: a file's record structure and its copy into
// records of one length.
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "comunes/ventanas/RotuloVariasLineas.h"
#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "reports/ventanas/frmInfoAtrs.h"

namespace {

void TodasLasFichas(frmInfoAtrs& v) {
    for (int i = 0; i < v.SSTab1->count(); ++i) v.SSTab1->setTabEnabled(i, true);
    QApplication::processEvents();
}

// The end of a report's run: the tabs and the frame's buttons back, print
// and save by what the report box holds.
void Restaura(frmInfoAtrs& v, QTextEdit* caja) {
    for (int i = 0; i < v.SSTab1->count(); ++i) v.SSTab1->setTabEnabled(i, true);
    // Print and save follow what the report box now holds, so a run that wrote nothing, for
    // example after a cancelled dialog, leaves both off. Close always comes back on.
    const bool hay = !caja->document()->isEmpty();
    v.cmdImprimir->setEnabled(hay);
    v.cmdGuardar->setEnabled(hay);
    v.cmdSalir->setEnabled(true);
    QApplication::processEvents();
}

}  // namespace

// ---- Coincidences ----

void frmInfoAtrs::CreaFichaIC(QWidget* pagina) {
    // The page already carries a QVBoxLayout, and the cast relies on that. The button row goes
    // above the shared report box, which takes the free height through its stretch factor of 1.
    auto* l = static_cast<QVBoxLayout*>(pagina->layout());
    cmdInfCoincidenciasIC = new QPushButton(QStringLiteral("Info. de Coinci&dencias"), pagina);
    cmdInfCoincidenciasIC->setObjectName("cmdInfCoincidenciasIC");
    auto* fila = new QHBoxLayout;
    fila->addWidget(cmdInfCoincidenciasIC);
    fila->addStretch();
    l->addLayout(fila);
    l->addWidget(RTextBoxIC, 1);
    connect(cmdInfCoincidenciasIC, &QPushButton::clicked, this, [this] { cmdInfCoincidenciasIC_Click(); });
}

void frmInfoAtrs::InformeCoincidencias(const std::string& ruta) {
    // No layout of the segments file and no report are defined: nothing is
    // read and nothing is written.
    (void)ruta;
}

void frmInfoAtrs::cmdInfCoincidenciasIC_Click() {
    // When the current tab is off, the click only beeps and nothing starts.
    if (!SSTab1->isTabEnabled(FichaActual)) {
        avisos().Pitido();
        return;
    }
    // LibreIC marks the run. FichasActivas(false) locks the other tabs and the print, save and
    // close buttons, and processEvents paints that before any dialog opens.
    LibreIC = false;
    FichasActivas(false);
    QApplication::processEvents();
    std::string ruta;
    bool exterior = false;
    try {
        // ArchivoTRM gives the opener's segments file, or "" for none. `exterior` records where
        // the path came from, so that only the opener's file is ever deleted afterwards.
        ruta = ArchivoTRM();
        exterior = !ruta.empty();
        if (ruta.empty())
            ElegirArchivo(ruta, EleccionArchivoInforme("Archivos de Tramos (.trm)", "Archivos de Tramos (.trm)|*.trm",
                                                       CarpetaInformes));
        // A path of only blanks, as after a cancelled dialog, runs nothing.
        if (!defGeneral::QuitaBlancos(ruta).empty()) InformeCoincidencias(ruta);
        // On success the opener's file is deleted only when defGeneral::Existe finds it with
        // AtributoOculto. A file the operator chose is never deleted.
        if (exterior && defGeneral::Existe(ruta, defGeneral::AtributoOculto)) archivos().BorraArchivo(ruta);
        Restaura(*this, RTextBoxIC);
        LibreIC = true;
    } catch (const std::exception& e) {
        // On failure the opener's file is deleted on plain existence. The tabs are restored before
        // the message, so the window is usable again once it closes.
        if (exterior && defGeneral::Existe(ruta)) archivos().BorraArchivo(ruta);
        Restaura(*this, RTextBoxIC);
        LibreIC = true;
        // Only an ErrorSistema carries a number. Any other std::exception is shown as error 0 with
        // its what() text.
        const auto* s = dynamic_cast<const ErrorSistema*>(&e);
        avisos().Mensaje("Error " + std::to_string(s ? s->Numero() : 0) + ": " + e.what() + " (Coincidencias)",
                         vbCritical, TituloPrograma);
    }
}

// ---- Re-blocking ----

void frmInfoAtrs::CreaFichaBA(QWidget* pagina) {
    auto* l = static_cast<QVBoxLayout*>(pagina->layout());
    frmBlqArchivo = new QGroupBox(QStringLiteral("Archivo Origen"), pagina);
    frmBlqArchivo->setObjectName("frmBlqArchivo");
    cmdAbrirBA = new QPushButton(QStringLiteral("Abri&r"), frmBlqArchivo);
    cmdAbrirBA->setObjectName("cmdAbrirBA");
    auto* la = new QVBoxLayout(frmBlqArchivo);
    auto* fila = new QHBoxLayout;
    fila->addWidget(cmdAbrirBA);
    fila->addStretch();
    la->addLayout(fila);
    la->addWidget(RTextBoxBA, 1);

    frmOpcBlqArchivo = new QGroupBox(QStringLiteral("Opciones de Bloqueo de Archivo"), pagina);
    frmOpcBlqArchivo->setObjectName("frmOpcBlqArchivo");
    // The options are OpcionVariasLineas buttons held as QRadioButton, so their long texts can
    // wrap inside the group.
    optEliminarBlqBA = new OpcionVariasLineas(
        QStringLiteral("Eliminar separadores de registros. (Quitar bloqueo existente)."), frmOpcBlqArchivo);
    optEliminarBlqBA->setObjectName("optEliminarBlqBA");
    optBlqUnixBA = new OpcionVariasLineas(
        QStringLiteral("Convertir a bloqueo en formato Unix. (Se añade a cada registro el caracter LF: Salto de línea)."),
        frmOpcBlqArchivo);
    optBlqUnixBA->setObjectName("optBlqUnixBA");
    optBlqWindowsBA = new OpcionVariasLineas(QStringLiteral("Convertir a bloqueo en formato Windows. (Se añade a cada "
                                                      "registro los caracteres CR: Retorno de carro y LF: Salto de línea)."),
                                       frmOpcBlqArchivo);
    optBlqWindowsBA->setObjectName("optBlqWindowsBA");
    lblLngRegistroBA = new QLabel(QStringLiteral("Longitud máxima de registro:"), frmOpcBlqArchivo);
    lblLngRegistroBA->setObjectName("lblLngRegistroBA");
    txtLngRegistroBA = new QLineEdit(frmOpcBlqArchivo);
    txtLngRegistroBA->setObjectName("txtLngRegistroBA");
    // Five characters cap the length at 99999, and TeclaLongitudBA keeps the box to figures.
    txtLngRegistroBA->setMaxLength(5);
    txtLngRegistroBA->setAlignment(Qt::AlignCenter);
    cmdBlqArchivoBA = new QPushButton(QStringLiteral("Blo&quear Archivo"), frmOpcBlqArchivo);
    cmdBlqArchivoBA->setObjectName("cmdBlqArchivoBA");
    auto* lo = new QGridLayout(frmOpcBlqArchivo);
    lo->addWidget(optEliminarBlqBA, 0, 0, 1, 3);
    lo->addWidget(optBlqUnixBA, 1, 0, 1, 3);
    lo->addWidget(optBlqWindowsBA, 2, 0, 1, 3);
    lo->addWidget(lblLngRegistroBA, 3, 0);
    lo->addWidget(txtLngRegistroBA, 3, 1);
    lo->addWidget(cmdBlqArchivoBA, 3, 2);
    l->addWidget(frmBlqArchivo, 1);
    l->addWidget(frmOpcBlqArchivo);

    connect(cmdAbrirBA, &QPushButton::clicked, this, [this] { cmdAbrirBA_Click(); });
    connect(cmdBlqArchivoBA, &QPushButton::clicked, this, [this] { cmdBlqArchivoBA_Click(); });
    // Choosing any option turns the re-blocking button on. `clicked` comes only from the user, so
    // the clearing done in LimpiaOpcionesBA does not turn it on.
    for (QRadioButton* o : {optEliminarBlqBA, optBlqUnixBA, optBlqWindowsBA})
        connect(o, &QRadioButton::clicked, this, [this, o] {
            if (o->isChecked()) cmdBlqArchivoBA->setEnabled(true);
        });
    // The tab starts in its no-file state: options off, length "0", only Open usable.
    ReiniciaFichaBA();
}

void frmInfoAtrs::ReiniciaFichaBA() {
    frmOpcBlqArchivo->setEnabled(false);
    LimpiaOpcionesBA();
    txtLngRegistroBA->setText(QStringLiteral("0"));
    cmdAbrirBA->setEnabled(true);
    cmdBlqArchivoBA->setEnabled(false);
}

void frmInfoAtrs::LimpiaOpcionesBA() {
    for (QRadioButton* o : {optEliminarBlqBA, optBlqUnixBA, optBlqWindowsBA}) {
        // An auto-exclusive button cannot be unchecked while it is its group's checked one.
        // Dropping exclusivity for the moment lets all three end up off.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

bool frmInfoAtrs::TeclaLongitudBA(QKeyEvent* k) {
    const QString t = k->text();
    // Returning false lets the key through: Backspace, keys with no text such as the arrows, and
    // control characters. Returning true swallows the key.
    if (k->key() == Qt::Key_Backspace || t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127)
        return false;
    // Any non-figure in the key's text, for example "a", beeps and drops the whole key.
    for (QChar c : t)
        if (c < QChar('0') || c > QChar('9')) {
            avisos().Pitido();
            return true;
        }
    return false;
}

void frmInfoAtrs::cmdAbrirBA_Click() {
    if (!LibreBA) return;
    // ArchivoBA is emptied before the dialog, so a cancel leaves no file named.
    ArchivoBA.clear();
    try {
        // As after the dialog's cancel, the re-blocking button comes back on.
        const EleccionArchivo e = EleccionArchivoCualquiera("Abrir Archivo", " Todos los Archivos (*.*)|*.*",
                                                            CarpetaInformes,
                                                            [this] { cmdBlqArchivoBA->setEnabled(true); });
        bool cancelado = false;
        ArchivoBA = EligeArchivoDialogo(e, cancelado);
        QApplication::processEvents();
        // On a cancel or a blank path it returns before anything else changes: the earlier report
        // and options stay shown while ArchivoBA is empty.
        if (defGeneral::QuitaBlancos(ArchivoBA).empty()) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the wait cursor on every way out below, the early returns and a throw
        // included.
        struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        // The old report, buffer and structure go before the analysis, so a refused file leaves an
        // empty box with the re-blocking button off.
        informes_[BA]->Limpia();
        bufferBA_.Limpia();
        EstructuraArchivoBA = {};
        cmdBlqArchivoBA->setEnabled(false);
        std::string error;
        if (!AnalizaArchivoBA(ArchivoBA, EstructuraArchivoBA, error)) {
            avisos().Mensaje(error, vbExclamation, TituloPrograma);
            return;
        }
        // An empty file shows no report and leaves the option group as it was.
        if (EstructuraArchivoBA.TamañoArchivo == 0) return;
        // The header line is flushed first; the structure's own report follows it.
        AgregaTextoBA("Archivo: " + ArchivoBA + "\r\n\r\n", true);
        LimpiaOpcionesBA();
        txtLngRegistroBA->setText(QStringLiteral("0"));
        frmOpcBlqArchivo->setEnabled(true);
        // Each option is offered only where the analysis allows it, and the length box only when
        // the structure calls for a length.
        optEliminarBlqBA->setEnabled(EstructuraArchivoBA.Eliminar);
        optBlqUnixBA->setEnabled(EstructuraArchivoBA.Unix);
        optBlqWindowsBA->setEnabled(EstructuraArchivoBA.Windows);
        lblLngRegistroBA->setEnabled(EstructuraArchivoBA.Longitud);
        txtLngRegistroBA->setEnabled(EstructuraArchivoBA.Longitud);
        AgregaTextoBA(EstructuraArchivoBA.Informe, true);
    } catch (const ErrorSistema& e) {
        // After an error the re-blocking button comes back on, as after a cancelled dialog.
        cmdBlqArchivoBA->setEnabled(true);
        avisos().Mensaje("Error " + std::to_string(e.Numero()) + ": " + e.Descripcion() + " (Abrir archivo)",
                         vbCritical, TituloPrograma);
    }
}

void frmInfoAtrs::cmdBlqArchivoBA_Click() {
    // LibreBA keeps a second click, delivered through processEvents during the copy, from starting
    // another run.
    if (!LibreBA) return;
    LibreBA = false;
    cmdAbrirBA->setEnabled(false);
    cmdBlqArchivoBA->setEnabled(false);
    // `libre` undoes the lock and is called on every way out.
    auto libre = [this] {
        LibreBA = true;
        cmdAbrirBA->setEnabled(true);
        cmdBlqArchivoBA->setEnabled(true);
    };
    // The length typed here goes into a copy, so the analysed structure stays as it was for the
    // next run.
    EstructuraBA e = EstructuraArchivoBA;
    // For Tipo 0, 2, 3 and 4 the record length comes from the box. For any other Tipo the analysed
    // LongDatos is used as it stands.
    const bool variable = e.Tipo == 0 || e.Tipo == 2 || e.Tipo == 3 || e.Tipo == 4;
    if (variable) {
        const auto n = static_cast<std::int32_t>(defGeneral::ValNum(txtLngRegistroBA->text().toStdString()));
        // A length of 0, the box's reset value, stops here with a warning and the focus in the
        // box.
        if (n == 0) {
            avisos().Mensaje("No existe valor para el tamaño máximo de longitud de registro.", vbExclamation,
                             windowTitle().toStdString());
            txtLngRegistroBA->setFocus();
            libre();
            return;
        }
        e.LongDatos = n;
    }
    // The other tabs are locked while the dialog and the copy run; the current tab stays usable.
    for (int i = 0; i < SSTab1->count(); ++i)
        if (i != FichaActual) SSTab1->setTabEnabled(i, false);
    QApplication::processEvents();
    std::string destino;
    std::int16_t formato = FormatoTexto;
    bool cancelado = true;
    // The offered extension is the text after the first dot. For example, "datos.v1.txt" gives
    // "v1.txt", and a name with no dot gives "".
    const std::size_t punto = ArchivoBA.find('.');
    ::GuardarComo(true, CarpetaInformes, punto == std::string::npos ? "" : ArchivoBA.substr(punto + 1), destino,
                  formato, cancelado);
    if (cancelado) {
        libre();
        TodasLasFichas(*this);
        return;
    }
    // The copy never takes the place of its own source.
    if (MismoArchivoBA(ArchivoBA, destino)) {
        avisos().Mensaje("El archivo destino no puede ser el archivo origen.", vbExclamation,
                         windowTitle().toStdString());
        libre();
        TodasLasFichas(*this);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // BloqueaArchivo reads the separator through a callback: the Unix option gives LF, Windows
        // gives CRLF, and otherwise (the remove option) none. Progress goes to the bar with
        // minimum 0, and the last callback lets events run between steps.
        BloqueaArchivo(
            ArchivoBA, destino, e,
            [this] {
                if (optBlqUnixBA->isChecked()) return SeparadorBA::LF;
                if (optBlqWindowsBA->isChecked()) return SeparadorBA::CRLF;
                return SeparadorBA::Ninguno;
            },
            [this](double valor, double maximo) { AvanzaBarra(valor, 0, maximo); },
            [] { QApplication::processEvents(); });
    } catch (const ErrorSistema& err) {
        const std::int32_t n = err.Numero();
        // The error BaseError + 58999 is shown as a plain warning with its description. Any other
        // number goes through TextoErrorInforme as a critical message.
        if (n == BaseError + 58999)
            avisos().Mensaje("Error: " + err.Descripcion() + " (Bloquear Archivo)", vbExclamation, TituloPrograma);
        else
            avisos().Mensaje(TextoErrorInforme(n, err.Descripcion()) + " (Bloquear Archivo)", vbCritical,
                             TituloPrograma);
    }
    // The steps from here run after a success and after a caught ErrorSistema alike: they hide the
    // bar, restore the cursor, unlock, and bring the window forward.
    QApplication::processEvents();
    OcultaBarra();
    QApplication::restoreOverrideCursor();
    libre();
    TodasLasFichas(*this);
    if (!isVisible()) show();
    activateWindow();
}
