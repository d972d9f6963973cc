/*
 * Runs the cadastre shapefile map import in one window. Inicio reads the catalogue through imp_
 * and lists its maps, and each list item holds its map index. ActualizaSeleccion turns
 * imp_.Seleccion into the log text and the button states; the selection is empty, SeleccionTodas
 * or a decimal index. cmdImportar_Click copies the four options into imp_, runs ImportarMapas,
 * shows the report and then offers the linear-entity window. A disabled cmdOk marks the window as
 * busy, and the caption of cmdImportar tells whether the button imports or prints.
 */
#include "exchange/ventanas/frmRecSHPCat.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "comunes/ventanas/Colocacion.h"
#include "comunes/ventanas/MedidasVentana.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/Informes.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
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
// Client size in twips; at 15 twips a pixel it gives a window of 620 by 360 pixels.
constexpr int AnchoCliente = 9300, AltoCliente = 5400;

using Intercambio::Cede;
using Intercambio::Reloj;

}  // namespace

// The first callback reads a disabled cmdOk as a running import, which is why Form_Load, Inicio
// and cmdImportar_Click each set the state of cmdOk.
frmRecSHPCat::frmRecSHPCat(QWidget* dueño)
    // A run, or the linear-entity window it opened: the window stays.
    : VentanaConCorrida(
          dueño, [this] { return !cmdOk->isEnabled(); }, [this] { return imp_.ArchivoInforme(); },
          [this] { fElin_.Suelta(); }),
      // The run lets window events through itself: the bar only draws.
      barra_(prgPBar = new QProgressBar(this), 15, BarraVentana::Ninguno) {
    setFixedSize(AnchoCliente / 15, AltoCliente / 15);
    setWindowTitle(Q(Titulo()));
    // The importer gets the title, this window as its local listener and the main-window events
    // before any run can start.
    imp_.Titulo = Titulo();
    imp_.Local = this;
    imp_.Principal = &principal_;

    // The map frame and its controls stay hidden until Inicio has maps to show.
    Frame1 = new QGroupBox("Mapas encontrados", this);
    Frame1->setGeometry(CajaTwips(240, 120, 5400, 4440));
    List1 = new QListWidget(Frame1);
    List1->setGeometry(CajaTwips(120, 300, 5160, 2580));
    Check1 = new QCheckBox("Cargar todos los Mapas.", Frame1);
    Check1->setGeometry(CajaTwips(120, 2980, 5160, 300));
    Check3 = new QCheckBox("Crear un archivo gráfico nuevo con cada Mapa.", Frame1);
    Check3->setGeometry(CajaTwips(120, 3320, 5160, 300));
    Check5 = new QCheckBox("Ocultar errores de ent. lineal nula.", Frame1);
    Check5->setGeometry(CajaTwips(120, 3660, 5160, 300));
    Check4 = new QCheckBox("Aplicar coeficientes transformación.", Frame1);
    Check4->setGeometry(CajaTwips(120, 4000, 5160, 300));
    Frame1->hide();

    Intercambio::CreaCajasInforme(this, CajaTwips(5760, 200, 3300, 4360), Text1, RichTextBox1);

    Intercambio::CreaBarra(prgPBar, CajaTwips(240, 4960, 3615, 175));
    cmdImportar = new QPushButton("&Importar", this);
    cmdImportar->setGeometry(CajaTwips(5760, 4860, 1452, 372));
    cmdOk = new QPushButton("&Cancelar", this);
    cmdOk->setGeometry(CajaTwips(7605, 4860, 1452, 372));
    lblCopyRight = Intercambio::CreaEtiquetaFamilia(this, CajaTwips(360, 4660, 2175, 180));
    for (QPushButton* b : {cmdImportar, cmdOk}) b->setAutoDefault(false);

    PideTabla = [this](const std::string& semilla, const std::string& archivo) {
        return AbreServicioTabla(
            {.copyRight = copyRight_, .semilla = semilla, .archivo = archivo, .dueño = this, .impresora = impresora_});
    };
    // The importer calls through the member instead of holding a copy, so a PideTabla set after
    // construction is the one the run uses; an empty one yields no table.
    imp_.PideTabla = [this](const std::string& semilla, const std::string& archivo) {
        return PideTabla ? PideTabla(semilla, archivo) : nullptr;
    };

    // A row change and a click on Check1 both rebuild the selection through List1_Click; each
    // handler runs inside PasoProtegido with the window title.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { PasoProtegido([&] { List1_Click(); }, Titulo()); });
    connect(Check1, &QCheckBox::clicked, this, [this] { PasoProtegido([&] { List1_Click(); }, Titulo()); });
    connect(Check3, &QCheckBox::clicked, this, [this] { PasoProtegido([&] { ActualizaSeleccion(); }, Titulo()); });
    connect(cmdImportar, &QPushButton::clicked, this,
            [this] { PasoProtegido([&] { cmdImportar_Click(); }, Titulo()); });
    // cmdOk only asks the window to close; what the close does is left to the base window.
    connect(cmdOk, &QPushButton::clicked, this, [this] { close(); });
}

frmRecSHPCat::~frmRecSHPCat() { Descarga(); }

std::string frmRecSHPCat::Titulo() const { return "Quimbrel - " + std::string(TituloImportacionSHP); }

// The label shows only the first eight characters of the text.
void frmRecSHPCat::valCopyRight(const std::string& texto) {
    copyRight_ = texto;
    imp_.valCopyRight = texto;
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

// ---- Loading and starting -------------------------------------------------

void frmRecSHPCat::Form_Load() {
    // Returns to the idle state: nothing can be selected or clicked, Check5 and Check4 are on by
    // default, the other options are off, and the importer's state and selection are emptied.
    cmdOk->setEnabled(false);
    cmdImportar->setEnabled(false);
    Check1->setChecked(false);
    Check3->setChecked(false);
    Check5->setChecked(true);
    Check4->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(Check1), static_cast<QWidget*>(Check3), static_cast<QWidget*>(Check5),
                       static_cast<QWidget*>(Check4), static_cast<QWidget*>(List1)})
        w->setEnabled(false);
    prgPBar->hide();
    RichTextBox1->hide();
    imp_.LimpiaEstado();
    imp_.Seleccion.clear();
    // The window is shown and placed only when it is not yet visible, so a reload keeps it where
    // it is.
    if (!isVisible()) MuestraColocada(this);
    Cede();
}

void frmRecSHPCat::Inicio() {
    Carga();
    Cede();
    imp_.LeerMapas();
    // An empty catalogue folder means none was chosen; cmdOk is enabled first so the close is not
    // taken for a running import.
    if (imp_.CarpetaCatalogo().empty()) {
        cmdOk->setEnabled(true);
        close();
        return;
    }
    RecobraFoco(this);
    // Signals are blocked so that filling the list and clearing its row fire no List1_Click.
    List1->blockSignals(true);
    List1->clear();
    for (std::size_t i = 0; i < imp_.Mapas().size(); ++i) {
        auto* linea = new QListWidgetItem(Q(imp_.Mapas()[i].TextoLista), List1);
        // The index is kept in the item, so a click on the third map yields the selection "2".
        linea->setData(Qt::UserRole, static_cast<int>(i));
    }
    List1->setCurrentRow(-1);
    List1->blockSignals(false);
    Frame1->show();
    for (QWidget* w : {static_cast<QWidget*>(Check1), static_cast<QWidget*>(Check3), static_cast<QWidget*>(Check5),
                       static_cast<QWidget*>(Check4), static_cast<QWidget*>(List1)}) {
        w->show();
        w->setEnabled(true);
    }
    Cede();
    // With nothing selected yet, a single map is taken at once and several maps ask for a choice.
    ActualizaSeleccion();
    Cede(2);
    // Enabled last: until this point the window counts as busy.
    cmdOk->setEnabled(true);
}

// ---- The choice ----------------------------------------------------------------

void frmRecSHPCat::ActualizaSeleccion() {
    imp_.PonTextoEstado(imp_.TextoCabecera());
    std::string& s = imp_.Seleccion;
    // A selection exists or all maps are ticked: the log names it and importing is allowed.
    if (!s.empty() || Check1->isChecked()) {
        if (s == SeleccionTodas) {
            imp_.AñadeLineaEstado("Seleccionados TODOS los Mapas.");
        } else {
            // The selection is a map index as text; at() refuses an index outside the map list.
            const std::size_t i = static_cast<std::size_t>(std::stoi(s));
            imp_.AñadeLineaEstado("Mapa: " + QuitaBlancos(imp_.Mapas().at(i).TextoLista));
        }
        cmdImportar->setEnabled(true);
    } else if (imp_.Mapas().size() > 1) {
        imp_.AñadeLineaEstado("Elija el Mapa a cargar.");
        s.clear();
        Check1->setEnabled(true);
        cmdImportar->setEnabled(false);
    } else {
        // One map: taken without a click.
        s = "0";
        imp_.AñadeLineaEstado("Mapa: " + QuitaBlancos(imp_.Mapas().at(0).TextoLista));
        Check1->setEnabled(false);
        cmdImportar->setEnabled(true);
    }
    // A new file per map is offered only with all maps ticked, and unticking Check1 also clears
    // Check3.
    if (Check1->isChecked()) {
        Check3->setEnabled(true);
    } else {
        Check3->setEnabled(false);
        Check3->setChecked(false);
    }
    if (Check3->isChecked()) imp_.AñadeLineaEstado("Se crea .slv nuevo con cada Mapa.");
}

void frmRecSHPCat::List1_Click() {
    // EligeDeLista sets imp_.Seleccion from Check1 and the chosen row, turning the row into the
    // map index stored in it.
    Intercambio::EligeDeLista(Check1, List1, SeleccionTodas, imp_.Seleccion,
                              [](const QListWidgetItem& l) { return std::to_string(l.data(Qt::UserRole).toInt()); });
    ActualizaSeleccion();
}

// ---- The run ---------------------------------------------------------------------

void frmRecSHPCat::cmdImportar_Click() {
    // After a run the button carries the print caption, so the same button then prints the report.
    if (cmdImportar->text() == "Im&primir") return Imprimir();
    if (imp_.Seleccion.empty() && !Check1->isChecked()) {
        avisos().Pitido();
        return;
    }
    // The button is disabled for the run and relabelled for printing afterwards.
    cmdImportar->setEnabled(false);
    cmdImportar->setText("Im&primir");
    for (QWidget* w : {static_cast<QWidget*>(Check1), static_cast<QWidget*>(Check3), static_cast<QWidget*>(Check5),
                       static_cast<QWidget*>(Check4), static_cast<QWidget*>(List1)}) {
        w->setEnabled(false);
        w->hide();
    }
    Frame1->hide();
    Intercambio::CajasEnTodaLaVentana(this, lblCopyRight->y(), Text1, RichTextBox1);
    // The options are read by the run; from here on they cannot change.
    imp_.Check1 = Check1->isChecked();
    imp_.Check3 = Check3->isChecked();
    imp_.Check5 = Check5->isChecked();
    imp_.Check4 = Check4->isChecked();
    // A disabled cmdOk tells the base window that the run is busy.
    cmdOk->setEnabled(false);
    {
        // The clock lives only for the import itself, not for the report and the offer that
        // follow.
        Reloj reloj;
        imp_.ImportarMapas();
    }
    CerrarImportacion();
    ImportarEntidadesCarvia();
}

void frmRecSHPCat::CerrarImportacion() {
    Intercambio::MuestraFinal(cmdOk, cmdImportar, Text1, RichTextBox1, imp_.ArchivoInforme());
}

void frmRecSHPCat::Imprimir() {
    Intercambio::ImprimeInforme(RichTextBox1, impresora_, Titulo());
}

void frmRecSHPCat::ImportarEntidadesCarvia() {
    // An empty path means no street table is offered.
    const std::string ruta = imp_.OfertaEntidadesCarvia();
    if (ruta.empty()) return;
    // The linear-entity window gets the DBF path, the map number and the code table file that the
    // run used.
    fElin_.Entrega(this, cmdOk, copyRight_, imp_.valDat, [&](VentanaHerramienta& elin) {
        elin.valArchivoDBF(ruta);
        elin.valMapaDBF(imp_.NumeroMapa);
        elin.valArchivoTAB(imp_.ArchivoTabla);
    });
}

// ---- The log and the bars ----------------------------------------------------------

void frmRecSHPCat::MuestraEstado() { Intercambio::MuestraTexto(Text1, imp_.TextoEstado()); }


// ---- Registration ----------------------------------------------------------------

void RegistraVentanasSHP(Impresora* impresora) {
    // Each request builds a new window with the printer and hands it over wrapped as a tool
    // window.
    Ventanas::Registra(Ventanas::frmRecSHPCat, [impresora](QWidget* dueño) {
        auto* w = new frmRecSHPCat(dueño);
        w->valImpresora(impresora);
        return std::make_unique<HerramientaIntercambio<frmRecSHPCat>>(w);
    });
}
