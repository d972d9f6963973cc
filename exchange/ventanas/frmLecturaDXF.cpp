/*
 * A DXF file is chosen, and then either imported into the open document or only read for
 * information. The window loads when its icon is first set, and Inicio asks for the file. The
 * Importar or Analizar button offers a code transformation table, then runs the subclass's
 * LeeArchivo with the window as listener, so the read drives the progress bar and the message box.
 * The report lines go to a temporary file that replaces the message box, and the same button then
 * prints it. While cmdOk is disabled the window cannot be closed, so every path that ends a step
 * enables cmdOk again.
 */
#include "exchange/ventanas/frmLecturaDXF.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

#include "comunes/ventanas/Colocacion.h"
#include "comunes/ventanas/MedidasVentana.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/calculo/InformeCalculo.h"
#include "exchange/dxf/LectorDXF.h"
#include "comunes/ventanas/HerramientaIntercambio.h"
#include "comunes/ventanas/VentanasIntercambio.h"
#include "exchange/ventanas/frmTabla.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Impresora.h"
#include "platform/Sistema.h"

using namespace defGeneral;

namespace {

// Converts through UTF-8, which is how every std::string in these windows is treated when shown.
QString Q(const std::string& t) { return QString::fromStdString(t); }
// The client size in the same units as every CajaTwips box, divided by 15 to pixels in the
// constructor: 8055 / 15 = 537 wide, 4920 / 15 = 328 high.
constexpr int AnchoCliente = 8055, AltoCliente = 4920;

std::string PreguntaTabla(bool importacion) {
    return "A continuación puede elegir una tabla de transformación de códigos nueva o existente y, si es "
           "necesario, editarla.\n\nEsta tabla contiene la correspondencia de cada código origen externo o "
           "‘capa’ del archivo .DXF con el código interno ‘Selvatro’ de esta aplicación.\n\nSi contesta "
           "afirmativamente y luego cancela se realizará la " +
           std::string(importacion ? "importación" : "lectura") +
           " sin tabla de transformación de códigos.\n\n¿ Desea utilizar TABLA de TRANSFORMACIÓN de CÓDIGOS ?";
}

}  // namespace

// barra_ wraps the progress bar created in its own initializer, so prgPBar is set before any other
// member uses it.
frmLecturaDXF::frmLecturaDXF(bool importacion, QWidget* dueño)
    // Loading, choosing or running: the window stays.
    : VentanaConCorrida(
          dueño, [this] { return !cmdOk->isEnabled(); }, [this] { return informe_; }),
      importacion_(importacion),
      barra_(prgPBar = new QProgressBar(this)),
      texto_([this](const QString& t) {
          // Every message update replaces the whole text and then scrolls to the end, so the
          // latest line added by AñadirMensaje is the one in sight.
          Text1->setPlainText(t);
          Text1->moveCursor(QTextCursor::End);
      }) {
    setFixedSize(AnchoCliente / 15, AltoCliente / 15);
    setWindowTitle(Q(Titulo()));

    Frame1 = new QGroupBox("Archivo .DXF", this);
    Frame1->setGeometry(CajaTwips(240, 240, 3615, 1575));
    lblArchivo = new QLabel(Frame1);
    lblArchivo->setGeometry(CajaTwips(240, 480, 3135, 285));
    cmdArchivo = new QPushButton("Cam&biar", Frame1);
    cmdArchivo->setGeometry(CajaTwips(2280, 960, 1095, 375));

    Intercambio::CreaCajasInforme(this, CajaTwips(4080, 360, 3732, 3735), Text1, RichTextBox1);

    cmdImportar = new QPushButton(importacion_ ? "&Importar" : "&Analizar", this);
    cmdImportar->setGeometry(CajaTwips(4320, 4320, 1452, 372));
    cmdOk = new QPushButton("&Cancelar", this);
    cmdOk->setGeometry(CajaTwips(6120, 4320, 1452, 372));
    Intercambio::CreaBarra(prgPBar, CajaTwips(240, 4440, 3615, 175));
    lblCopyRight = Intercambio::CreaEtiquetaFamilia(this, CajaTwips(360, 1850, 2175, 180));
    // None of the three buttons makes itself the default on focus, so Enter does not start a step
    // by accident.
    for (QPushButton* b : {cmdArchivo, cmdImportar, cmdOk}) b->setAutoDefault(false);

    // Each click runs through PasoProtegido with the window's title, so an error in a step stays
    // inside that step.
    connect(cmdArchivo, &QPushButton::clicked, this, [this] { PasoProtegido([&] { cmdArchivo_Click(); }, Titulo()); });
    connect(cmdImportar, &QPushButton::clicked, this,
            [this] { PasoProtegido([&] { cmdImportar_Click(); }, Titulo()); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { close(); });
}

// Descarga runs from the destructor, so the window is released even when it is destroyed without
// being closed.
frmLecturaDXF::~frmLecturaDXF() { Descarga(); }

std::string frmLecturaDXF::Titulo() const {
    return importacion_ ? "Quimbrel - Importar archivo .DXF" : "Quimbrel - Información de archivo .DXF";
}

void frmLecturaDXF::valCopyRight(const std::string& texto) {
    copyRight_ = texto;
    // Only the first eight characters are shown; the same eight are the settings key that
    // AbrirArchivoDXF reads the default folder from.
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

void frmLecturaDXF::valIcon(const QIcon& icono) {
    setWindowIcon(icono);
    // Carga is called from here, so the icon must be set before Inicio, which calls Carga again.
    Carga();
}

// ---- Loading and starting ------------------------------------------------

void frmLecturaDXF::Form_Load() {
    // Both buttons start disabled, so the close guard holds the window until Inicio decides
    // whether there is a file.
    cmdOk->setEnabled(false);
    cmdImportar->setEnabled(false);
    prgPBar->hide();
    RichTextBox1->hide();
    BorrarMensajes();
    ruta_.clear();
    longitud_ = 0;
    lblArchivo->clear();
    // Shown only once; a later load leaves the window where it is.
    if (!isVisible()) MuestraColocada(this);
    Intercambio::Cede();
}

void frmLecturaDXF::Inicio() {
    Carga();
    Intercambio::Cede();
    ruta_.clear();
    // The file dialog runs at once. Without a file there is nothing to read, so the window closes
    // itself.
    cmdArchivo_Click();
    if (!ruta_.empty()) {
        RecobraFoco(this);
        cmdImportar->setEnabled(true);
        cmdOk->setEnabled(true);
    } else {
        // cmdOk is enabled before close() because the close guard refuses while it is disabled.
        cmdOk->setEnabled(true);
        close();
        Intercambio::Cede();
    }
}

std::string frmLecturaDXF::TextoEstado() const {
    return importacion_ ? "Importar archivo .DXF" : "Información de archivo .DXF";
}

// ---- The file ----------------------------------------------------------------

void frmLecturaDXF::cmdArchivo_Click() {
    // Cancelling the dialog restores the earlier choice instead of losing it.
    const std::string previa = ruta_;
    bool abandono = false;
    ruta_ = AbrirArchivoDXF(abandono);
    if (abandono) ruta_ = previa;
    // The abbreviated path, cut further in the middle when the box cannot
    // show it whole so that the file's name stays in sight.
    const QString abreviada = Q(AbreviaTexto(ruta_, 36));
    lblArchivo->setText(lblArchivo->fontMetrics().elidedText(abreviada, Qt::ElideMiddle, lblArchivo->width()));
    lblArchivo->setToolTip(Q(ruta_));
    // Only an existing regular file counts; anything else clears the path, the size, the
    // description and the messages.
    if (!ruta_.empty() && archivos().Estado(ruta_).EsArchivo()) {
        longitud_ = archivos().Tamaño(ruta_);
        descripcion_ = "Archivo DXF: " + ruta_ + "\nTamaño: " +
                       sistema().NumeroRegional(static_cast<double>(longitud_), 0) + " bytes";
        PonerMensaje(descripcion_);
        // A file of 0 or 1 byte stays described in the box, but its path is cleared, so Inicio
        // closes the window. For example, a 1-byte file shows "Tamaño: 1 bytes" and then ruta_ is
        // empty.
        if (longitud_ < 2) {
            ruta_.clear();
            longitud_ = 0;
        }
    } else {
        ruta_.clear();
        longitud_ = 0;
        descripcion_.clear();
        BorrarMensajes();
    }
}

std::string frmLecturaDXF::AbrirArchivoDXF(bool& abandono) {
    abandono = false;
    // The dialog opens in the folder stored under section "Instal", key "DatFmt"; with no setting
    // it gets an empty folder.
    const std::string carpeta =
        ajustes().Lee(SubcadenaCaracteres(copyRight_, 0, 8), "Instal", "DatFmt", "");
    try {
        return EligeArchivoDialogo(EleccionArchivoDXF(Titulo(), carpeta), abandono);
    } catch (const ErrorSistema& e) {
        avisos().Mensaje("Error " + std::to_string(e.Numero()) + ", " + e.Descripcion() + " (Abrir archivo DXF)",
                         vbOKOnly, Titulo());
        return {};
    }
}

// ---- The run -----------------------------------------------------------------

void frmLecturaDXF::cmdImportar_Click() {
    // After a run the same button reads "Im&primir", so a second click prints the report instead
    // of reading again.
    if (cmdImportar->text() == "Im&primir") return Imprimir();
    Frame1->hide();
    cmdImportar->setEnabled(false);
    cmdOk->setEnabled(false);
    BorrarMensajes();
    // Sizes go back from pixels to box units. With a width of 537 and the button at y 288,
    // anchoInterior is 8055 and arriba is 4320. Both boxes then become 7655 by 3870 units at a 200
    // margin, filling the space above the buttons.
    const int anchoInterior = width() * 15;
    const int arriba = cmdImportar->y() * 15;
    for (QWidget* caja : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(RichTextBox1)})
        caja->setGeometry(CajaTwips(200, 200, anchoInterior - 400, arriba - 450));
    RichTextBox1->hide();
    RichTextBox1->clear();
    // The family label moves to (4320 - 200) / 15 = 274 pixels, just under the enlarged boxes.
    lblCopyRight->move(lblCopyRight->x(), (arriba - 200) / 15);
    // Lets the new layout paint before the read takes over the thread.
    Intercambio::Cede(2);
    LeeDXF();
    cmdOk->setEnabled(true);
}

void frmLecturaDXF::LeeDXF() {
    std::unique_ptr<ServicioTabla> tabla;
    // The default answer is Yes for an import and No for an analysis.
    const int botones = vbYesNo + vbQuestion + (importacion_ ? vbDefaultButton1 : vbDefaultButton2);
    if (avisos().Mensaje(PreguntaTabla(importacion_), botones, Titulo()) == vbYes) {
        // With No, tabla stays null and the read goes without a transformation table.
        tabla = AbreServicioTabla({.copyRight = copyRight_, .dueño = this, .impresora = impresora_});
    }
    ResultadoDXF r;
    {
        Intercambio::Reloj reloj;
        // The message box first shows the file's description together with the table chosen,
        // before any progress text is added.
        PonerMensaje(DescripcionConTabla(descripcion_, tabla.get()));
        EntradaDXF entrada;
        entrada.Ruta = ruta_;
        entrada.Descripcion = descripcion_;
        entrada.Tabla = tabla.get();
        // The window is the read's listener: its OyenteCalculo overrides send progress to the bar
        // and append messages to the box.
        entrada.Oyente = this;
        Intercambio::Cede();
        // Virtual: frmRecDXF imports into its document and frmLeeDXF only gathers information.
        r = LeeArchivo(entrada);
        Intercambio::Cede();
    }
    PBarFinal();
    // The table is released once the read is done and the bar has finished.
    tabla.reset();
    // The report file, in the Windows code page with CR LF line ends.
    informe_ = ArchivoTemporal();
    std::string bytes;
    for (const std::string& l : r.Informe) bytes += Utf8AAnsi(l) + "\r\n";
    // If the write fails, the path is cleared so that nothing shows or prints a report that does
    // not exist.
    if (!EscribeArchivoSeguro(informe_, bytes)) informe_.clear();
    // The error is shown after the report is written, so even a failed read leaves its report to
    // show and print.
    if (r.Error) avisos().Mensaje(r.MensajeError, vbCritical, Titulo());
    CerrarImportacion();
}

void frmLecturaDXF::CerrarImportacion() {
    // cmdOk becomes Cerrar, the plain box gives way to the report view, and Importar becomes
    // Imprimir.
    cmdOk->setText("&Cerrar");
    cmdOk->setEnabled(true);
    Intercambio::MuestraInforme(RichTextBox1, informe_);
    Text1->hide();
    RichTextBox1->show();
    cmdImportar->setText("Im&primir");
    cmdImportar->setEnabled(true);
}

void frmLecturaDXF::Imprimir() { Intercambio::ImprimeInforme(RichTextBox1, impresora_, Titulo()); }

// ---- Bar and message box -------------------------------------------------------

void frmLecturaDXF::PBarInicio(const std::string& texto, double a, double b) {
    // A stage title is set off by blank lines before the bar restarts over the range from a to b.
    if (!texto.empty()) AñadirMensaje("\r\n" + texto + "\r\n");
    barra_.Inicio(a, b);
}

void frmLecturaDXF::PBarValor(double valor) { barra_.Valor(valor); }
void frmLecturaDXF::PBarFinal() { barra_.Final(); }
void frmLecturaDXF::PonerMensaje(const std::string& texto) { texto_.Poner(texto); }
void frmLecturaDXF::AñadirMensaje(const std::string& texto) { texto_.Añadir(texto); }
void frmLecturaDXF::BorrarMensajes() { texto_.Borrar(); }

ResultadoDXF frmRecDXF::LeeArchivo(const EntradaDXF& entrada) {
    // Without an open document, the import fails with a report of an empty line and the message.
    // LeeDXF still writes and shows that report.
    if (!dat_) {
        ResultadoDXF r;
        r.Error = true;
        r.MensajeError = TextoErrorVentana(91, "No hay ningún archivo gráfico abierto (LeeDXF)");
        r.Informe = {"", r.MensajeError};
        return r;
    }
    return ImportacionDXF(entrada, *dat_);
}

// The information read needs no document.
ResultadoDXF frmLeeDXF::LeeArchivo(const EntradaDXF& entrada) { return InformacionDXF(entrada); }

// ---- Registration ----------------------------------------------------------------

void RegistraVentanasDXF(Impresora* impresora) {
    // Each factory creates its window, gives it the printer and wraps it in
    // HerramientaIntercambio; the two entries differ only in the window class.
    Ventanas::Registra(Ventanas::frmRecDXF, [impresora](QWidget* dueño) {
        auto* w = new frmRecDXF(dueño);
        w->valImpresora(impresora);
        return std::make_unique<HerramientaIntercambio<frmRecDXF>>(w);
    });
    Ventanas::Registra(Ventanas::frmLeeDXF, [impresora](QWidget* dueño) {
        auto* w = new frmLeeDXF(dueño);
        w->valImpresora(impresora);
        return std::make_unique<HerramientaIntercambio<frmLeeDXF>>(w);
    });
}
