/*
 * FICC capture sets are imported by one window built four times, once for each urban or rural,
 * classic or MUC variant. The constructor builds the controls and wires imp_ (an ImportacionFICC)
 * to the window, which acts as listener, and to replaceable callbacks for the code table and the
 * centroid codes. Inicio scans the tramo file and lists its capture units. The list and Check1
 * pick one unit or all of them, and MostrarUnidadCaptura keeps the status text and the buttons in
 * step with that choice. Importar freezes the options into imp_, runs ImportarFICC while ocupada_
 * holds the window open, shows and prints the report, and may hand the linear entities to another
 * window.
 */
#include "exchange/ventanas/frmRecFICC.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "comunes/ventanas/Colocacion.h"
#include "comunes/ventanas/MedidasVentana.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "comunes/ventanas/HerramientaIntercambio.h"
#include "comunes/ventanas/VentanasIntercambio.h"
#include "exchange/ventanas/EleccionTramosFICC.h"
#include "exchange/ventanas/frmRecRuCent.h"
#include "exchange/ventanas/frmTabla.h"
#include "platform/Avisos.h"

using namespace defGeneral;

namespace {

QString Q(const std::string& t) { return QString::fromStdString(t); }
// In box units divided by 15: 10200 / 15 = 680 by 5700 / 15 = 380 pixels.
constexpr int AnchoCliente = 10200, AltoCliente = 5700;

using Intercambio::Cede;
using Intercambio::Reloj;

}  // namespace

frmRecFICC::frmRecFICC(VarianteFICC v, QWidget* dueño)
    // A scan, a run, or the linear-entity window it opened: the window
    // stays, and nothing it works on is let go.
    : VentanaConCorrida(
          dueño, [this] { return !cmdOk->isEnabled() || ocupada_; }, {}, [this] { fElin_.Suelta(); }),
      v_(v),
      imp_(v) {
    setFixedSize(AnchoCliente / 15, AltoCliente / 15);
    // imp_ reaches back to this window and to principal_ during a run, so both must be set before
    // any run starts.
    imp_.Local = this;
    imp_.Principal = &principal_;

    const bool rustica = EsRustica(v_);
    Frame1 = new QGroupBox("Unidades de Captura", this);
    Frame1->setGeometry(CajaTwips(240, 120, 6300, 4740));
    List1 = new QListWidget(Frame1);
    // The rural window has one more checkbox (Check4), so its list is 340 units shorter, exactly
    // one checkbox row. The checkboxes start 100 units below the list's bottom: 300 + 2540 + 100 =
    // 2940.
    List1->setGeometry(CajaTwips(120, 300, 6060, rustica ? 2540 : 2880));
    const char* textos[5] = {"Cargar todas las Unidades de Captura.",
                             "Crear un archivo gráfico nuevo con cada Unidad de Captura.",
                             "Tamaño rótulos y símbolos de código.", "Normalizar referencias de subparcelas.",
                             "Ocultar errores de ent. lineal nula."};
    // The texts go to the checkboxes in this order, so Check3 is the new-file-per-unit option and
    // Check2 the label size option.
    QCheckBox** casillas[5] = {&Check1, &Check3, &Check2, &Check4, &Check5};
    int arriba = rustica ? 2940 : 3280;
    for (int i = 0; i < 5; ++i) {
        *casillas[i] = new QCheckBox(QString::fromUtf8(textos[i]), Frame1);
        // In urban windows Check4 is hidden and takes no row, so Check5 moves up: the rows fall at
        // 3280, 3620, 3960 and 4300.
        if (i == 3 && !rustica) {
            (*casillas[i])->hide();
            continue;
        }
        (*casillas[i])->setGeometry(CajaTwips(120, arriba, 6060, 300));
        arriba += 340;
    }
    Frame1->hide();

    Intercambio::CreaCajasInforme(this, CajaTwips(6660, 200, 3300, 4660), Text1, RichTextBox1);

    Intercambio::CreaBarra(prgPBar = new QProgressBar(this), CajaTwips(240, 5260, 3615, 175));
    // barra_ must exist before any run, because BarInicio, BarValor and BarFinal use it without
    // checking.
    barra_ = std::make_unique<BarraVentana>(prgPBar);
    cmdImportar = new QPushButton("&Importar", this);
    cmdImportar->setGeometry(CajaTwips(6660, 5160, 1452, 372));
    cmdOk = new QPushButton("&Cancelar", this);
    cmdOk->setGeometry(CajaTwips(8505, 5160, 1452, 372));
    lblCopyRight = Intercambio::CreaEtiquetaFamilia(this, CajaTwips(360, 4960, 2175, 180));
    for (QPushButton* b : {cmdImportar, cmdOk}) b->setAutoDefault(false);
    // Sets the window title and imp_.Titulo even when the owner never calls valSoloMUC.
    valSoloMUC(false);

    // These defaults are public and can be replaced. imp_ calls through wrappers, so an empty
    // PideTabla gives no table and an empty PideCentroides gives default-built centroids.
    PideTabla = [this](const std::string& semilla, const std::string& archivo) {
        return AbreServicioTabla(
            {.copyRight = copyRight_, .semilla = semilla, .archivo = archivo, .dueño = this, .impresora = impresora_});
    };
    PideCentroides = [this] {
        auto w = std::make_unique<frmRecRuCent>(this);
        w->valCopyRight(copyRight_);
        w->setWindowIcon(windowIcon());
        // The centroid window lives only during this call; the unique_ptr destroys it once Pide
        // has returned its answer.
        return w->Pide();
    };
    imp_.PideTabla = [this](const std::string& semilla, const std::string& archivo) {
        return PideTabla ? PideTabla(semilla, archivo) : nullptr;
    };
    imp_.PideCentroides = [this] { return PideCentroides ? PideCentroides() : CentroidesFICC{}; };

    connect(List1, &QListWidget::currentRowChanged, this, [this] { PasoProtegido([&] { List1_Click(); }, Titulo()); });
    // Toggling Check1 goes through the same path as a list click, so both update the chosen unit
    // and the status text.
    connect(Check1, &QCheckBox::toggled, this, [this] { PasoProtegido([&] { List1_Click(); }, Titulo()); });
    connect(Check3, &QCheckBox::clicked, this, [this] { PasoProtegido([&] { MostrarUnidadCaptura(); }, Titulo()); });
    connect(cmdImportar, &QPushButton::clicked, this,
            [this] { PasoProtegido([&] { cmdImportar_Click(); }, Titulo()); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { close(); });
}

frmRecFICC::~frmRecFICC() { Descarga(); }

std::string frmRecFICC::Titulo() const { return "Quimbrel - " + TituloImportacionFICC(v_, imp_.valSoloMUC); }

void frmRecFICC::valCopyRight(const std::string& texto) {
    copyRight_ = texto;
    imp_.valCopyRight = texto;
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

void frmRecFICC::valSoloMUC(bool v) {
    // The MUC sets carry MUC centroids only.
    imp_.valSoloMUC = v && !EsMUC(v_);
    imp_.Titulo = Titulo();
    setWindowTitle(Q(Titulo()));
}

std::vector<QWidget*> frmRecFICC::Opciones() const {
    // Check4 is included only for rural windows, so an urban window never shows or enables it.
    std::vector<QWidget*> v = {Check1, Check3, Check2, Check5, List1};
    if (EsRustica(v_)) v.push_back(Check4);
    return v;
}

// ---- Loading and starting -------------------------------------------------

void frmRecFICC::Form_Load() {
    cmdOk->setEnabled(false);
    cmdImportar->setEnabled(false);
    // Signals are blocked so that resetting Check1 does not run List1_Click before the list is
    // filled.
    Check1->blockSignals(true);
    Check1->setChecked(false);
    Check1->blockSignals(false);
    Check2->setChecked(true);
    Check3->setChecked(false);
    Check4->setChecked(false);
    Check5->setChecked(true);
    for (QWidget* w : Opciones()) w->setEnabled(false);
    prgPBar->hide();
    RichTextBox1->hide();
    Text1->clear();
    imp_.UnidadElegida.clear();
    if (!isVisible()) MuestraColocada(this);
    Cede();
    // The application that never imports linear entities takes every unit.
    Check1->setChecked(imp_.valAplicacion == AplicacionSinEntidades);
    Cede(2);
}

void frmRecFICC::Inicio() {
    Carga();
    Cede();
    std::string ruta;
    const UnidadesTramos u = BuscarUnidadesCaptura(v_, Titulo(), copyRight_, ruta, this);
    // An empty path means no file was chosen, and the window closes; cmdOk is enabled first so the
    // close guard lets it go.
    if (ruta.empty()) {
        cmdOk->setEnabled(true);
        close();
        return;
    }
    RecobraFoco(this);
    if (u.Unidades.empty()) {
        // Nothing to import: the analysis stays to be read, closing only.
        imp_.PonTextoEstado(u.TextoCabecera);
        cmdOk->setEnabled(true);
        return;
    }
    // If the tramos cannot be set up, the window closes as if no file had been chosen.
    if (!imp_.FijaTramos(ruta, u)) {
        cmdOk->setEnabled(true);
        close();
        return;
    }
    // The list is filled with signals blocked and with no current row, so no unit is chosen until
    // the user picks one. The four leading spaces are stripped again in List1_Click.
    List1->blockSignals(true);
    List1->clear();
    for (const std::string& id : imp_.Unidades()) List1->addItem(Q("    " + id));
    List1->setCurrentRow(-1);
    List1->blockSignals(false);
    Frame1->show();
    for (QWidget* w : Opciones()) {
        w->show();
        w->setEnabled(true);
    }
    MostrarUnidadCaptura();
    cmdOk->setEnabled(true);
}

// ---- The choice ----------------------------------------------------------------

void frmRecFICC::MostrarUnidadCaptura() {
    // The status text is rebuilt from the header on every call, so repeated choices do not pile up
    // lines.
    imp_.PonTextoEstado(imp_.TextoCabecera());
    std::string& u = imp_.UnidadElegida;
    // Import is allowed with a chosen unit or with Check1 ticked.
    if (!u.empty() || Check1->isChecked()) {
        imp_.AñadeLineaEstado(u == TodasLasUnidades ? "Seleccionadas TODAS las Unidades de Captura."
                                                     : "Unidad de Captura: " + u);
        cmdImportar->setEnabled(true);
    } else {
        imp_.AñadeLineaEstado("Elija la Unidad de Captura a cargar.");
        u.clear();
        cmdImportar->setEnabled(false);
    }
    // Creating a new file per unit only applies to loading all units, so clearing Check1 also
    // clears and disables Check3.
    if (Check1->isChecked()) {
        Check3->setEnabled(true);
    } else {
        Check3->setEnabled(false);
        Check3->setChecked(false);
    }
    if (Check3->isChecked()) imp_.AñadeLineaEstado("Se crea .slv nuevo con cada Unidad de Captura.");
}

void frmRecFICC::List1_Click() {
    // The chosen unit is the list text with its blanks removed, which undoes the indent added in
    // Inicio.
    Intercambio::EligeDeLista(Check1, List1, TodasLasUnidades, imp_.UnidadElegida,
                              [](const QListWidgetItem& l) { return QuitaBlancos(l.text().toStdString()); });
    MostrarUnidadCaptura();
}

// ---- The run ---------------------------------------------------------------------

void frmRecFICC::cmdImportar_Click() {
    if (cmdImportar->text() == "Im&primir") {
        Intercambio::ImprimeInforme(RichTextBox1, impresora_, Titulo());
        return;
    }
    // Normalizing the subparcel references changes original values, so No stops here before
    // anything has changed.
    if (EsRustica(v_) && Check4->isChecked() &&
        avisos().Mensaje("Ha marcado la opción de normalizar las referencias de subparcelas.\n"
                         "Esto modifica los valores originales ('01', 'A', etc. por 'a').\n¿Desea continuar?",
                         vbYesNo + vbQuestion, Titulo()) != vbYes)
        return;
    // Nothing to import: a beep, and the window stays as it is.
    if (imp_.UnidadElegida.empty() && !Check1->isChecked()) {
        avisos().Pitido();
        return;
    }
    cmdImportar->setEnabled(false);
    cmdImportar->setText("Im&primir");
    for (QWidget* w : Opciones()) {
        w->setEnabled(false);
        w->hide();
    }
    Frame1->hide();
    Intercambio::CajasEnTodaLaVentana(this, lblCopyRight->y(), Text1, RichTextBox1);
    // The options are read by the run; from here on they cannot change.
    imp_.Check2 = Check2->isChecked();
    imp_.Check3 = Check3->isChecked();
    // In urban windows Check4 is hidden and always sent as false.
    imp_.Check4 = EsRustica(v_) && Check4->isChecked();
    imp_.Check5 = Check5->isChecked();
    cmdOk->setEnabled(false);
    cmdOk->setText("&Cerrar");
    // ocupada_ keeps the close guard refusing for the whole run, together with the disabled cmdOk.
    ocupada_ = true;
    ImportacionFICC::Fin fin;
    {
        Reloj reloj;
        fin = imp_.ImportarFICC();
    }
    ocupada_ = false;
    CerrarImportacion();
    // Linear entities are offered only after a run that reached Fin::Final, and only after the
    // report is shown.
    if (fin == ImportacionFICC::Fin::Final) ImportarEntidadesLineales();
}

void frmRecFICC::CerrarImportacion() {
    Intercambio::MuestraFinal(cmdOk, cmdImportar, Text1, RichTextBox1, imp_.ArchivoInforme());
}

void frmRecFICC::ImportarEntidadesLineales() {
    // The other window receives the document, the ATR file and the table file from this run.
    if (!imp_.OfertaEntidadesLineales()) return;
    fElin_.Entrega(this, cmdOk, copyRight_, imp_.valDat, [&](VentanaHerramienta& elin) {
        elin.valArchivoATR(imp_.ArchivoATR);
        elin.valArchivoTAB(imp_.ArchivoTabla);
    });
}

// ---- The report box and the bars ---------------------------------------------------

void frmRecFICC::MuestraEstado() { Intercambio::MuestraTexto(Text1, imp_.TextoEstado()); }

void frmRecFICC::BarInicio(const std::string& t, double a, double b) {
    // A stage title goes into the status text, set off by blank lines, before the bar restarts.
    if (!t.empty()) imp_.AñadeLineaEstado("\r\n" + t + "\r\n");
    barra_->Inicio(a, b);
}


// ---- Registration ----------------------------------------------------------------

void RegistraVentanasFICC(Impresora* impresora) {
    for (const auto& [clave, v] : {std::pair{Ventanas::frmRecUrb, VarianteFICC::ClasicoUrbana},
                                   std::pair{Ventanas::frmRecRus, VarianteFICC::ClasicoRustica},
                                   std::pair{Ventanas::frmRecUrb2007, VarianteFICC::MUCUrbana},
                                   std::pair{Ventanas::frmRecRus2007, VarianteFICC::MUCRustica}}) {
        // A plain copy is captured by value, so each factory keeps its own variant.
        const VarianteFICC variante = v;
        Ventanas::Registra(clave, [impresora, variante](QWidget* dueño) {
            auto* w = new frmRecFICC(variante, dueño);
            w->valImpresora(impresora);
            return std::make_unique<HerramientaIntercambio<frmRecFICC>>(w);
        });
    }
}
