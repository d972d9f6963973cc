/*
 * A tool window that exports the open drawing to a DXF file in the exchange folder and shows the
 * run's report. The constructor lays out the controls in twips, wires the checks of the file name
 * and the symbol coefficient, and runs Export through PasoProtegido. cmdExportar_Click checks the
 * name, any overwrite and the coefficient. Exportar then asks for the symbol format, opens the
 * code-table service, runs EscribirDXF under the hourglass and writes the report to a temporary
 * file. After a run the same button prints the box and the file frame stays disabled.
 */
#include "exchange/ventanas/frmFDXF.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

#include "comunes/ventanas/ComprobacionSalida.h"
#include "comunes/ventanas/EnterComoTab.h"
#include "comunes/ventanas/MedidasVentana.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/calculo/InformeCalculo.h"
#include "core/documento/clDat.h"
#include "exchange/dxf/EscritorDXF.h"
#include "comunes/ventanas/HerramientaIntercambio.h"
#include "comunes/ventanas/VentanasIntercambio.h"
#include "exchange/ventanas/frmTabla.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Impresora.h"
#include "platform/Sistema.h"

using namespace defGeneral;

namespace {

QString Q(const std::string& t) { return QString::fromStdString(t); }
// Client size in twips; divided by 15 it gives 671 by 336 pixels.
constexpr int AnchoCliente = 10065, AltoCliente = 5040;
const char* const MensajeCoeficiente = "El Coeficiente de Símbolos debe tener un valor entre 0.1 y 10.0";
const char* const MensajeSinNombre = "Hace falta dar un nombre para el archivo de salida.";
const char* const AvisoBloques =
    "(En DXF quedan identificados como zsm00123, zsm00124, etc. ó 123, 124, etc.).\n"
    "Si en la aplicación receptora no tiene definidos previamente\n"
    "los bloques correspondientes con los mismos identificadores se\n"
    "producirá un error. (En Quimbrel no se produce).\n";

// Adds a '/' unless the folder is empty or already ends in one: "dat" becomes "dat/", and "" stays
// "", which leaves the built path relative.
std::string ConBarra(const std::string& carpeta) {
    return carpeta.empty() || carpeta.back() == '/' ? carpeta : carpeta + "/";
}

}  // namespace

// Of the three callbacks, the first reports ocupada_, the second the report file informe_, and the
// third only clears dat_.
frmFDXF::frmFDXF(QWidget* dueño)
    // The code table or the run: the window stays until they are done.
    : VentanaConCorrida(
          dueño, [this] { return ocupada_; }, [this] { return informe_; }, [this] { dat_ = nullptr; }),
      barra_(prgPBar = new QProgressBar(this)),
      texto_([this](const QString& t) {
          RichTextBox1->setPlainText(t);
          RichTextBox1->moveCursor(QTextCursor::End);
      }) {
    setFixedSize(AnchoCliente / 15, AltoCliente / 15);
    // The design's small dialog font, so the captions fit their boxes.
    QFont letra("Liberation Sans");
    letra.setPointSizeF(7.5);
    setFont(letra);
    FrameArchivo = new QGroupBox("Archivo DXF de salida", this);
    FrameArchivo->setGeometry(CajaTwips(240, 120, 3015, 3015));
    txtArchivo = new QLineEdit(FrameArchivo);
    txtArchivo->setGeometry(CajaTwips(120, 480, 2775, 285));
    lblArchivo = new QLabel(FrameArchivo);
    lblArchivo->setGeometry(CajaTwips(120, 960, 2775, 255));
    lblCoefSimb = new QLabel("Coeficiente de símbolos:", FrameArchivo);
    lblCoefSimb->setGeometry(CajaTwips(120, 1680, 1815, 255));
    txtCoefSimb = new QLineEdit("1.0", FrameArchivo);
    txtCoefSimb->setGeometry(CajaTwips(2040, 1680, 855, 285));
    chkSbUs = new QCheckBox("Enviar números de símbolos us.", FrameArchivo);
    chkSbUs->setGeometry(CajaTwips(240, 2160, 2655, 255));
    chkMsDos = new QCheckBox("Convertir a caracteres MS-DOS.", FrameArchivo);
    chkMsDos->setGeometry(CajaTwips(240, 2520, 2655, 255));
    Intercambio::CreaBarra(prgPBar, CajaTwips(240, 3960, 3015, 255));
    cmdExportar = new QPushButton("&Exportar", this);
    cmdExportar->setGeometry(CajaTwips(240, 4440, 1335, 375));
    cmdCancelar = new QPushButton("&Cancelar", this);
    cmdCancelar->setGeometry(CajaTwips(1920, 4440, 1335, 375));
    RichTextBox1 = Intercambio::CreaCajaInforme(this);
    RichTextBox1->setGeometry(CajaTwips(3480, 240, 6375, 4575));
    lblCopyRight = new QLabel(this);
    lblCopyRight->setGeometry(CajaTwips(3600, 4800, 2055, 255));
    // With autoDefault off, no button becomes the default when it gets focus, so Enter is left to
    // EnterComoTab.
    for (QPushButton* b : {cmdExportar, cmdCancelar}) b->setAutoDefault(false);
    setTabOrder(txtArchivo, txtCoefSimb);
    setTabOrder(txtCoefSimb, chkSbUs);
    setTabOrder(chkSbUs, chkMsDos);
    setTabOrder(chkMsDos, cmdExportar);
    setTabOrder(cmdExportar, cmdCancelar);
    setTabOrder(cmdCancelar, RichTextBox1);
    setWindowTitle(Q(Titulo()));

    // The Cancel button is exempt, so a field that fails its check does not keep the user from
    // closing.
    salida_ = new ComprobacionSalida(this);
    salida_->Vigila(txtArchivo, [this] { return txtArchivo_Validate(); });
    salida_->Vigila(txtCoefSimb, [this] { return txtCoefSimb_Validate(); });
    salida_->Exime(cmdCancelar);
    auto* teclas = new EnterComoTab(this);
    for (QWidget* w : {static_cast<QWidget*>(txtArchivo), static_cast<QWidget*>(txtCoefSimb),
                       static_cast<QWidget*>(chkSbUs), static_cast<QWidget*>(chkMsDos),
                       static_cast<QWidget*>(cmdExportar), static_cast<QWidget*>(cmdCancelar)})
        teclas->Instala(w);

    connect(cmdExportar, &QPushButton::clicked, this, [this] { PasoProtegido([&] { cmdExportar_Click(); }, Titulo()); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { close(); });
}

frmFDXF::~frmFDXF() { Descarga(); }

void frmFDXF::valCopyRight(const std::string& texto) {
    copyRight_ = texto;
    // Only the first 8 characters of the text are shown.
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

void frmFDXF::valIcon(const QIcon& icono) {
    setWindowIcon(icono);
    Carga();
}

void frmFDXF::Form_Load() {
    prgPBar->hide();
    // Without a drawing the report line names an empty file, and the name field is filled only
    // when DivideRuta succeeds.
    const std::string grafico = dat_ ? dat_->NombreArchivo() : std::string();
    texto_.Poner("Archivo gráfico: " + grafico + "\r\n");
    std::string carpeta, nombre, extension;
    if (DivideRuta(grafico, carpeta, nombre, extension)) txtArchivo->setText(Q(nombre));
    MuestraArchivo();
    // Hidden and unchecked, so the user can't set it and Exportar passes false.
    chkMsDos->setChecked(false);
    chkMsDos->hide();
    chkSbUs->setChecked(false);
    coefSimbolos_ = 1.0;
    txtCoefSimb->setText(Q(FormatoNumero(1.0, 1, 1)));
    // A blocks file that is already set is kept; otherwise it is BLOCOL.DXF in the program's
    // folder.
    if (bloques_.empty()) bloques_ = ConBarra(sistema().CarpetaPrograma()) + "BLOCOL.DXF";
    Intercambio::Cede();
}

void frmFDXF::MuestraArchivo() {
    // The full output path, shortened to 32 characters for the label.
    lblArchivo->setText(Q(AbreviaTexto(ConBarra(pathDatFmt_) + txtArchivo->text().toStdString() + ".DXF", 32)));
}

void frmFDXF::Activada() {
    if (txtArchivo->isEnabled() && FrameArchivo->isEnabled()) txtArchivo->setFocus();
}

bool frmFDXF::txtArchivo_Validate() {
    // The name is trimmed, and the label is refreshed whether or not the name is accepted.
    txtArchivo->setText(Q(QuitaBlancos(txtArchivo->text().toStdString())));
    const bool vacio = txtArchivo->text().isEmpty();
    if (vacio) avisos().Mensaje(MensajeSinNombre, vbExclamation, Titulo());
    MuestraArchivo();
    return !vacio;
}

bool frmFDXF::txtCoefSimb_Validate() {
    const double v = ValNum(txtCoefSimb->text().toStdString());
    // The entry is rewritten with one decimal before the range check, so a refused value stays on
    // screen in its formatted form. For example, "0.05" is refused, and coefSimbolos_ keeps its
    // previous value.
    txtCoefSimb->setText(Q(FormatoNumero(v, 1, 1)));
    if (v < 0.1 || v > 10.0) {
        avisos().Mensaje(MensajeCoeficiente, vbExclamation, Titulo());
        return false;
    }
    coefSimbolos_ = v;
    return true;
}

// ---- The export ------------------------------------------------------------------

void frmFDXF::cmdExportar_Click() {
    // After a run the button's caption is "Im&primir", so the same click prints instead of
    // exporting.
    if (cmdExportar->text() == "Im&primir") return Imprimir();
    if (chkSbUs->isChecked() &&
        avisos().Mensaje("Ha marcado la opción de enviar los números de símbolos de usuario.\n" +
                             std::string(AvisoBloques) + "¿Desea continuar?",
                         vbYesNo + vbQuestion, Titulo()) == vbNo)
        return;
    const std::string nombre = QuitaBlancos(txtArchivo->text().toStdString());
    txtArchivo->setText(Q(nombre));
    if (nombre.empty()) {
        avisos().Mensaje(MensajeSinNombre, vbExclamation, Titulo());
        return;
    }
    // The file is always written inside the exchange folder.
    const std::string ruta = ConBarra(pathDatFmt_) + nombre + ".DXF";
    // A name that RutaEnCarpeta cannot place inside pathDatFmt_ is refused before anything is
    // written.
    if (RutaEnCarpeta(pathDatFmt_, nombre + ".DXF").empty()) {
        avisos().Mensaje("Nombre de archivo no válido", vbExclamation, Titulo());
        return;
    }
    // An existing file is overwritten only after an explicit Yes.
    if (Existe(ruta) && avisos().Mensaje("El archivo de salida " + ruta + " ya existe.\n¿Desea sobreescribirlo?",
                                         vbYesNo + vbQuestion, Titulo()) != vbYes)
        return;
    archivoDXF_ = ruta;
    // The coefficient is read again here, so a value typed without leaving the field is still
    // checked against 0.1 to 10.0 inclusive.
    coefSimbolos_ = ValNum(txtCoefSimb->text().toStdString());
    txtCoefSimb->setText(Q(FormatoNumero(coefSimbolos_, 1, 1)));
    if (coefSimbolos_ < 0.1 || coefSimbolos_ > 10.0) {
        avisos().Mensaje(MensajeCoeficiente, vbExclamation, Titulo());
        return;
    }
    Exportar();
}

void frmFDXF::Exportar() {
    OpcionesExportacionDXF o;
    o.Archivo = archivoDXF_;
    o.Bloques = bloques_;
    o.CoefSimbolos = coefSimbolos_;
    o.ConvertirMsDos = chkMsDos->isChecked();
    o.EnviarSimbolosUsuario = chkSbUs->isChecked();
    // 0 keeps the 'zsm00nnn' names; any answer other than Yes sets 1, the plain 'nnn'.
    o.FormatoSimbolos = 0;
    o.Oyente = this;
    if (o.EnviarSimbolosUsuario &&
        avisos().Mensaje("¿Que formato desea para los símbolos de usuario en DXF?\n\n" + std::string(AvisoBloques) +
                             "\nSi - 'zsm00nnn'\nNo - 'nnn'\n",
                         vbYesNo + vbQuestion, Titulo()) != vbYes)
        o.FormatoSimbolos = 1;
    avisos().Mensaje(
        "A continuación puede elegir una tabla de transformación de códigos nueva o existente y, si es "
        "necesario, editarla.\n\nEsta tabla contiene la correspondencia de cada código origen ‘Selvatro’ de "
        "esta aplicación con el código externo ‘capa’ del archivo .DXF.\n\nSi cancela se obtendrá el archivo "
        ".DXF directamente con los códigos originales ‘Selvatro’.\n",
        vbInformation, Titulo());

    // Set before the table service opens and cleared only after it is released, so the window
    // stays through both the table and the run.
    ocupada_ = true;
    std::unique_ptr<ServicioTabla> tabla =
        AbreServicioTabla({.copyRight = copyRight_, .dueño = this, .impresora = impresora_});
    o.Tabla = tabla.get();
    std::vector<std::string> informe = InformeInicioDXF(archivoDXF_, tabla.get());
    texto_.Añadir(informe[3] + "\r\n");
    texto_.Añadir(informe[5] + "\r\n\r\n\r\nFormateando...\r\n\r\n");

    ResultadoExportacionDXF r;
    {
        // The hourglass belongs to this block, so it is gone before any message below appears.
        Intercambio::Reloj reloj;
        cmdExportar->setEnabled(false);
        FrameArchivo->setEnabled(false);
        if (dat_) {
            r = EscribirDXF(*dat_, o);
        } else {
            // Without a drawing, error 91 becomes the result, so the report is still written and
            // the error is shown like an export failure.
            r.Error = true;
            r.MensajeError = TextoErrorVentana(91, "No hay ningún archivo gráfico abierto");
        }
    }
    informe.insert(informe.end(), r.Informe.begin(), r.Informe.end());
    informe.push_back("Final.");
    informe_ = ArchivoTemporal();
    std::string bytes;
    // Each line is converted to the Windows code page and ended with CR LF. If the file can't be
    // written, informe_ is cleared, so no report file is offered.
    for (const std::string& l : informe) bytes += Utf8AAnsi(l) + "\r\n";
    if (!EscribeArchivoSeguro(informe_, bytes)) informe_.clear();
    RichTextBox1->setPlainText(Q(AnsiAUtf8(bytes)));
    // The table service is closed before ocupada_ is cleared and before any error is shown.
    tabla.reset();
    ocupada_ = false;
    if (r.Error) avisos().Mensaje(r.MensajeError, vbCritical, Titulo());
    // FrameArchivo is not enabled again, so the window allows no second export; its two buttons
    // become Print and Exit.
    cmdExportar->setText("Im&primir");
    cmdCancelar->setText("&Salir");
    cmdExportar->setEnabled(true);
    RichTextBox1->setFocus();
}

void frmFDXF::Imprimir() { Intercambio::ImprimeInforme(RichTextBox1, impresora_, Titulo()); }

// ---- Registration ------------------------------------------------------------------

void RegistraVentanaExportacionDXF(Impresora* impresora) {
    // Each window made gets the printer and is wrapped in HerramientaIntercambio, which deletes it
    // when the wrapper is destroyed.
    Ventanas::Registra(Ventanas::frmFDXF, [impresora](QWidget* dueño) {
        auto* w = new frmFDXF(dueño);
        w->valImpresora(impresora);
        return std::make_unique<HerramientaIntercambio<frmFDXF>>(w);
    });
}
