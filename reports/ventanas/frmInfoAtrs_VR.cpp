// The FICC viewer's tab: opening a file, the search kinds and box, the
// search step and the display of a record, over the viewer's engine.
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

#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "platform/Avisos.h"
#include "reports/ventanas/frmInfoAtrs.h"

namespace {

// QString::fromStdString reads the text as UTF-8.
QString Q(const std::string& t) { return QString::fromStdString(t); }

}  // namespace

void frmInfoAtrs::CreaFichaVR(QWidget* pagina) {
    auto* l = static_cast<QVBoxLayout*>(pagina->layout());
    frmArchivoFICC = new QGroupBox(QStringLiteral("Archivo FICC-DGC"), pagina);
    cmdAbrirVR = new QPushButton(QStringLiteral("&Abrir"), frmArchivoFICC);
    cmdAbrirVR->setObjectName("cmdAbrirVR");
    lblArchivoVR = new QLabel(frmArchivoFICC);
    lblArchivoVR->setObjectName("lblArchivoVR");
    auto* la = new QHBoxLayout(frmArchivoFICC);
    la->addWidget(cmdAbrirVR);
    la->addWidget(lblArchivoVR, 1);

    frmTipoBsq = new QGroupBox(QStringLiteral("Tipo de Búsqueda"), pagina);
    frmTipoBsq->setObjectName("frmTipoBsq");
    optBsqSecuencialVR = new QRadioButton(QStringLiteral("Número de elemento"), frmTipoBsq);
    optBsqSecuencialVR->setObjectName("optBsqSecuencialVR");
    optBsqRegistroVR = new QRadioButton(QStringLiteral("Número de registro"), frmTipoBsq);
    optBsqRegistroVR->setObjectName("optBsqRegistroVR");
    optBsqCadenaVR = new QRadioButton(QStringLiteral("Cadena de caracteres"), frmTipoBsq);
    optBsqCadenaVR->setObjectName("optBsqCadenaVR");
    txtBusquedaRegVR = new QLineEdit(frmTipoBsq);
    txtBusquedaRegVR->setObjectName("txtBusquedaRegVR");
    txtBusquedaRegVR->setMaxLength(50);
    // The search box takes the report box's font, so typed text looks like the records shown.
    QFont f = RTextBoxVR->font();
    txtBusquedaRegVR->setFont(f);
    cmdBuscarRegVR = new QPushButton(QStringLiteral("&Buscar siguiente (F3)"), frmTipoBsq);
    cmdBuscarRegVR->setObjectName("cmdBuscarRegVR");
    auto* lt = new QGridLayout(frmTipoBsq);
    lt->addWidget(optBsqSecuencialVR, 0, 0);
    lt->addWidget(optBsqRegistroVR, 0, 1);
    lt->addWidget(optBsqCadenaVR, 0, 2);
    lt->addWidget(txtBusquedaRegVR, 1, 0, 1, 2);
    lt->addWidget(cmdBuscarRegVR, 1, 2);

    frmInformacionVR = new QGroupBox(QStringLiteral("Información"), pagina);
    // The shared report box is moved into the Information group.
    RTextBoxVR->setParent(frmInformacionVR);
    auto* li = new QVBoxLayout(frmInformacionVR);
    li->addWidget(RTextBoxVR);

    l->addWidget(frmArchivoFICC);
    l->addWidget(frmTipoBsq);
    l->addWidget(frmInformacionVR, 1);

    connect(cmdAbrirVR, &QPushButton::clicked, this, [this] { cmdAbrirVR_Click(); });
    connect(cmdBuscarRegVR, &QPushButton::clicked, this, [this] { cmdBuscarRegVR_Click(); });
    // Each kind's button resets the search and prepares the box for that kind.
    connect(optBsqRegistroVR, &QRadioButton::clicked, this, [this] { EligeBusquedaVR(TipoBusquedaFICC::Registro); });
    connect(optBsqSecuencialVR, &QRadioButton::clicked, this, [this] { EligeBusquedaVR(TipoBusquedaFICC::Elemento); });
    connect(optBsqCadenaVR, &QRadioButton::clicked, this, [this] { EligeBusquedaVR(TipoBusquedaFICC::Cadena); });
    ReiniciaFichaVR();
}

void frmInfoAtrs::ReiniciaFichaVR() {
    // The viewer's file is closed before the controls are cleared.
    Visor.Cierra();
    frmTipoBsq->setEnabled(false);
    lblArchivoVR->clear();
    txtBusquedaRegVR->clear();
    txtBusquedaRegVR->setEnabled(false);
    cmdBuscarRegVR->setEnabled(false);
    // No kind chosen: the buttons of a group are freed to be all off.
    for (QRadioButton* o : {optBsqCadenaVR, optBsqRegistroVR, optBsqSecuencialVR}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

TipoBusquedaFICC frmInfoAtrs::TipoBusquedaVR() const {
    // With no button checked the kind is Ninguna.
    if (optBsqRegistroVR->isChecked()) return TipoBusquedaFICC::Registro;
    if (optBsqSecuencialVR->isChecked()) return TipoBusquedaFICC::Elemento;
    if (optBsqCadenaVR->isChecked()) return TipoBusquedaFICC::Cadena;
    return TipoBusquedaFICC::Ninguna;
}

void frmInfoAtrs::EligeBusquedaVR(TipoBusquedaFICC tipo) {
    // Number kinds start the box at "0", aligned right; a text search starts empty, aligned left.
    Visor.ReiniciaBusqueda();
    const bool numero = tipo != TipoBusquedaFICC::Cadena;
    txtBusquedaRegVR->setText(numero ? QStringLiteral("0") : QString());
    txtBusquedaRegVR->setAlignment(numero ? Qt::AlignRight : Qt::AlignLeft);
    cmdBuscarRegVR->setEnabled(true);
    txtBusquedaRegVR->setEnabled(true);
    txtBusquedaRegVR->setFocus();
}

bool frmInfoAtrs::TeclaBusquedaVR(QKeyEvent* k) {
    const QString t = k->text();
    // Only typed characters; Backspace and the other controls pass.
    if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127) return false;
    const TipoBusquedaFICC tipo = TipoBusquedaVR();
    // For the number kinds, any non-figure beeps and the key is swallowed.
    if (tipo == TipoBusquedaFICC::Registro || tipo == TipoBusquedaFICC::Elemento) {
        for (QChar c : t)
            if (c < QChar('0') || c > QChar('9')) {
                avisos().Pitido();
                return true;
            }
        return false;
    }
    // A key whose text changes in upper case, for example "a", is inserted as "A" and the original
    // key is swallowed. Other characters pass.
    if (tipo == TipoBusquedaFICC::Cadena && t != t.toUpper()) {
        txtBusquedaRegVR->insert(t.toUpper());
        return true;
    }
    return false;
}

void frmInfoAtrs::cmdAbrirVR_Click() {
    if (!LibreVR) return;
    // The earlier file closes before the dialog, so a cancel leaves none open.
    Visor.Cierra();
    try {
        const EleccionArchivo e =
            EleccionArchivoCualquiera("Abrir Archivo FICC-DGC", " Archivos FICC-DGC (*.*)|*.*", CarpetaInformes);
        bool cancelado = false;
        const std::string ruta = EligeArchivoDialogo(e, cancelado);
        QApplication::processEvents();
        // The label shows the path, shortened to 50 characters, only when the file is accepted.
        if (ComprobarArchivo(ruta))
            lblArchivoVR->setText(Q(defGeneral::AbreviaTexto(ruta, 50)));
        else
            lblArchivoVR->clear();
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorInforme(e.Numero(), e.Descripcion() + " (Abrir archivo)"), vbCritical,
                         TituloPrograma);
    }
}

bool frmInfoAtrs::ComprobarArchivo(const std::string& ruta) {
    // The search group, the box and the report are emptied before the check, so a refused file
    // leaves nothing of the earlier one.
    frmTipoBsq->setEnabled(false);
    txtBusquedaRegVR->clear();
    bufferVR_.Limpia();
    informes_[VR]->Limpia();
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ComprobacionFICC c = Visor.ComprobarArchivo(ruta);
    QApplication::restoreOverrideCursor();
    if (!c.mensaje.empty())
        avisos().Mensaje(c.mensaje, vbCritical, c.formatoNoOficial ? windowTitle().toStdString() : TituloPrograma);
    if (!c.aceptado) return false;
    AgregaTextoVR(c.informe, true);
    frmTipoBsq->setEnabled(true);
    // Attribute files are not searched by element number.
    const bool atributos = Visor.TipoArchivoVR == "A";
    // Element-number search is unchecked and turned off for attribute files, and turned back on
    // for every other type.
    if (atributos && optBsqSecuencialVR->isChecked()) {
        optBsqSecuencialVR->setAutoExclusive(false);
        optBsqSecuencialVR->setChecked(false);
        optBsqSecuencialVR->setAutoExclusive(true);
    }
    optBsqSecuencialVR->setEnabled(!atributos);
    return true;
}

void frmInfoAtrs::FichasActivas(bool activas) {
    // The current tab stays enabled; the others and the print, save and close buttons follow
    // `activas`.
    for (int i = 0; i < SSTab1->count(); ++i)
        if (i != FichaActual) SSTab1->setTabEnabled(i, activas);
    for (QPushButton* b : {cmdImprimir, cmdGuardar, cmdSalir}) b->setEnabled(activas);
}

void frmInfoAtrs::cmdBuscarRegVR_Click() {
    // LibreVR stops a second search, from a click or F3 delivered by processEvents, while one
    // runs.
    if (!LibreVR) return;
    LibreVR = false;
    cmdAbrirVR->setEnabled(false);
    cmdBuscarRegVR->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FichasActivas(false);
    QApplication::processEvents();
    try {
        PasoBusquedaVR();
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorInforme(e.Numero(), e.Descripcion() + " (Buscar Registro)"), vbCritical,
                         TituloPrograma);
    }
    // The lock and the cursor are undone after the catch as well.
    FichasActivas(true);
    cmdAbrirVR->setEnabled(true);
    cmdBuscarRegVR->setEnabled(true);
    LibreVR = true;
    QApplication::processEvents();
    QApplication::restoreOverrideCursor();
}

void frmInfoAtrs::PasoBusquedaVR() {
    const BusquedaFICC b = Visor.Buscar(TipoBusquedaVR(), txtBusquedaRegVR->text().toStdString());
    // An empty search changes nothing, not even the box's selection.
    if (b.vacia) return;
    if (b.encontrado) {
        MostrarRegistro(b.unidad, b.registro, b.inicio, b.final);
    } else if (b.noEncontrado) {
        avisos().Mensaje("Registro no encontrado.", vbExclamation, windowTitle().toStdString());
        // For a record not found, only the unit's block is shown.
        MostrarRegistro(b.unidad, "", "", "");
    }
    txtBusquedaRegVR->selectAll();
}

void frmInfoAtrs::MostrarRegistro(const std::string& unidad, const std::string& registro, const std::string& inicio,
                                  const std::string& final) {
    bufferVR_.Limpia();
    informes_[VR]->Limpia();
    QApplication::processEvents();
    const std::string bloque = Visor.Bloque();
    // A blank record writes the block and a line break, then flushes with an empty text.
    if (QString::fromStdString(registro).trimmed().isEmpty()) {
        AgregaTextoVR(bloque + "\r\n", false);
        AgregaTextoVR("", true);
        return;
    }
    const std::string campos = Visor.Campos(unidad, registro, inicio, final);
    // The block is buffered and the fields' call flushes both together.
    AgregaTextoVR(bloque, false);
    AgregaTextoVR(campos, true);
    const SeleccionFICC s = Visor.Seleccion(bloque + campos, TipoBusquedaVR());
    // A negative start means nothing to highlight. Otherwise the anchor goes to `inicio` and the
    // selection runs `largo` characters; for example, 120 and 8 select positions 120 to 128.
    if (s.inicio >= 0) {
        QTextCursor c = RTextBoxVR->textCursor();
        c.setPosition(static_cast<int>(s.inicio));
        c.setPosition(static_cast<int>(s.inicio + s.largo), QTextCursor::KeepAnchor);
        RTextBoxVR->setTextCursor(c);
        RTextBoxVR->ensureCursorVisible();
    }
    // The window is shown and brought forward when hidden or inactive.
    if (isHidden()) show();
    if (!isActiveWindow()) activateWindow();
}
