/*
 * Shows one list of linear entities in a table, with the current entry's fields below, and runs
 * its editing, search, printing, export and imports; in picker mode the same window returns the
 * entry chosen. Lista owns the file and its TablaElin. Inicio, run by the list opener, asks for
 * the file and loads it; LlenaLista redraws the rows from the table, and CargaCampos copies a row
 * or a record into the fields. Añadir and Modificar enter the edit state, Aceptar checks the
 * fields and writes one slot, and the same buttons cancel or accept while editing. ElinActual
 * gathers the chosen entry, completed from the fields on closing.
 */
#include "streets/ventanas/frmElin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "comunes/ventanas/ComprobacionSalida.h"
#include "comunes/ventanas/VentanaLista.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Avisos.h"
#include "platform/Archivos.h"
#include "streets/ExportaElin.h"
#include "streets/IdentificaElin.h"
#include "streets/ImportaElin.h"
#include "streets/ReglasElin.h"

namespace {

constexpr const char* TituloAplicacion = "Quimbrel";
constexpr const char* FamiliaDefecto = "Selvatro (c)";

// The length is passed explicitly, so views into a table's text block, which do not end with a
// null byte, convert as they are.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }
std::string Limpio(const QString& s) { return defGeneral::QuitaBlancos(S(s)); }

// The maximum counts typed characters. The constructor uses 9 for the number, 5 for the street
// type, 56 for the name and 16 for the axis code.
QLineEdit* Caja(QWidget* padre, int maximo) {
    auto* c = new QLineEdit(padre);
    c->setMaxLength(maximo);
    return c;
}

}  // namespace

frmElin::frmElin(Modo modo, QWidget* padre, Impresora* impresora)
    : QWidget(padre, Qt::Window),
      modo_(modo),
      impresora_(impresora),
      tablaSiglas_(modo == Modo::Editor ? TablaSiglasEditor() : TablaSiglasSelector()) {
    setObjectName(modo == Modo::Editor ? "frmElin" : "frmElinAtr");
    // Closing only hides the window. The picker reads the chosen entry and the file after the
    // close, and its frmElin is a local of the caller.
    setAttribute(Qt::WA_DeleteOnClose, false);
    const std::string titulo = std::string(TituloAplicacion) + " - Entidades Lineales";
    setWindowTitle(Q(titulo));
    Lista.Titulo = titulo;
    // A number below 1 makes ElinSeleccionada answer false until a close takes an entry from the
    // fields.
    ElinActual.Numero = -1;

    ListView = new QTreeWidget(this);
    ListView->setObjectName("ListView");
    ListView->setColumnCount(4);
    ListView->setHeaderLabels({"Entidad Lineal", "Siglas", "Nombre de Vía", "Código del Eje"});
    ListView->setRootIsDecorated(false);
    ListView->setUniformRowHeights(true);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setColumnWidth(0, 120);
    ListView->setColumnWidth(1, 60);
    ListView->setColumnWidth(2, 300);

    Frame1 = new QGroupBox("Actual", this);
    txtElin = Caja(Frame1, 9);
    cboSiglas = new QComboBox(Frame1);
    txtSiglas = Caja(Frame1, 5);
    txtVia = Caja(Frame1, 56);
    txtCodigo = Caja(Frame1, 16);
    auto* g1 = new QGridLayout(Frame1);
    g1->addWidget(new QLabel("Entidad Lineal:", Frame1), 0, 0);
    g1->addWidget(txtElin, 0, 1);
    g1->addWidget(new QLabel("Siglas de Vía:", Frame1), 0, 2);
    g1->addWidget(cboSiglas, 0, 3);
    g1->addWidget(txtSiglas, 0, 4);
    g1->addWidget(new QLabel("Nombre de Vía:", Frame1), 1, 0);
    g1->addWidget(txtVia, 1, 1, 1, 4);
    g1->addWidget(new QLabel("Código del Eje:", Frame1), 2, 0);
    g1->addWidget(txtCodigo, 2, 1);

    marcos_ = CreaMarcosLista(this, 32);
    Frame2 = marcos_.Editar, cmdAñadir = marcos_.Añadir, cmdModificar = marcos_.Modificar, cmdBorrar = marcos_.Borrar;
    Frame3 = marcos_.Buscar, txtBuscar = marcos_.Texto, cmdBuscar = marcos_.BotonBuscar;

    Frame4 = new QGroupBox("Importar/Exportar Entidades Lineales", this);
    cmdImportarFICC = new QPushButton("Importar atrs. &FICC", Frame4);
    cmdImportarCSU = new QPushButton("Importar archivo  .cs&u", Frame4);
    cmdExportarCSU = new QPushButton("E&xportar archivo  .csu", Frame4);
    cmdImportarVIADGC = new QPushButton("Importar &VIA-DGC", Frame4);
    cmdImportarDBF = new QPushButton("Importar Carvia.&DBF", Frame4);
    auto* g4 = new QGridLayout(Frame4);
    g4->addWidget(cmdImportarFICC, 0, 0);
    g4->addWidget(cmdImportarCSU, 0, 1);
    g4->addWidget(cmdExportarCSU, 0, 2);
    g4->addWidget(cmdImportarVIADGC, 1, 0);
    g4->addWidget(cmdImportarDBF, 1, 1);

    cmdImprimir = new QPushButton("Im&primir", this);
    cmdOk = new QPushButton(modo == Modo::Editor ? "C&errar" : "Aceptar  [In&sert]", this);
    lblNumero = new QLabel("Número de Ent. Lineales: ", this);
    lblArchivo = new QLabel(this);
    lblCopyRight = new QLabel(this);

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Frame2);
    abajo->addWidget(Frame3, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(lblCopyRight);
    botones->addStretch(1);
    botones->addWidget(cmdImprimir);
    botones->addWidget(cmdOk);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblArchivo);
    v->addWidget(ListView, 1);
    v->addWidget(lblNumero);
    v->addWidget(Frame1);
    v->addLayout(abajo);
    v->addWidget(Frame4);
    v->addLayout(botones);
    if (modo == Modo::Selector) {
        // The frame is disabled as well as hidden, so none of its import buttons can act.
        Frame4->hide();
        Frame4->setEnabled(false);
    }
    resize(720, 560);
    // What the edit state hides keeps its room, so the fields do not move.
    for (QWidget* w : {static_cast<QWidget*>(ListView), static_cast<QWidget*>(cmdBorrar),
                       static_cast<QWidget*>(lblCopyRight), static_cast<QWidget*>(Frame3),
                       static_cast<QWidget*>(Frame4)}) {
        // The picker's import frame stays hidden for good, so it gives up its room.
        if (w == Frame4 && modo == Modo::Selector) continue;
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }

    // Tab order: the list first, then the fields, the buttons.
    QWidget* orden[] = {ListView,  txtElin,     cboSiglas, txtSiglas,       txtVia,         txtCodigo,
                        cmdBorrar, cmdModificar, cmdAñadir, txtBuscar,       cmdBuscar,      cmdImportarFICC,
                        cmdImportarCSU, cmdExportarCSU, cmdImportarVIADGC, cmdImportarDBF, cmdImprimir, cmdOk};
    for (std::size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

    // Loading the window: fields empty and disabled, the street types in
    // alphabetical order after the free entry, "CL" chosen.
    for (QLineEdit* c : {txtElin, txtSiglas, txtVia, txtCodigo}) c->setEnabled(false);
    // Each type is paired with its table index and sorted by text, so "AG   Agregado" comes before
    // "AL   Aldea..." while its item keeps index 1. Empty picker texts are left out.
    std::vector<std::pair<std::string, int>> items;
    for (std::size_t i = 0; i < tablaSiglas_.size(); ++i)
        if (!tablaSiglas_[i].empty()) items.emplace_back(tablaSiglas_[i], static_cast<int>(i));
    std::sort(items.begin(), items.end());
    // CambiaSiglas, Aceptar and the txtSiglas check test for this item's data of -1 to read the
    // type from the box instead.
    cboSiglas->addItem(EntradaAbierta, -1);
    for (const auto& [texto, indice] : items) cboSiglas->addItem(Q(texto), indice);
    // findData looks up the table index, not the row, so 15 selects "CL   Calle" wherever sorting
    // put it.
    cboSiglas->setCurrentIndex(cboSiglas->findData(SiglasDefecto));
    cboSiglas->setEnabled(false);
    // The combo's signals are connected only further down, so its first choice is copied here by
    // hand.
    ElinActual.Siglas = AbreviaturaSiglas(tablaSiglas_[SiglasDefecto]);
    valCopyRight(FamiliaDefecto);

    salida_ = new ComprobacionSalida(this);
    salida_->Vigila(txtSiglas, [this] {
        // When the free entry is chosen, leaving the box keeps what was typed. The lambda always
        // returns true.
        if (cboSiglas->currentData().toInt() < 0) ElinActual.Siglas = Limpio(txtSiglas->text());
        return true;
    });

    auto fila = [this](QTreeWidgetItem* it) {
        // Ignored while editing, so moving in the list cannot overwrite fields being typed.
        if (!it || edicion_.editando) return;
        RegElin r;
        // Fields come from the row's shown texts, not from the table, since sorting makes row
        // order differ from slot order.
        r.Numero = NumeroTecleado(S(it->text(0)));
        r.Siglas = S(it->text(1));
        r.NombreVia = S(it->text(2));
        r.CodigoEje = S(it->text(3));
        CargaCampos(r);
    };
    // A row chosen with the mouse or the arrow keys shows in the fields.
    connect(ListView, &QTreeWidget::itemClicked, this, fila);
    // currentItemChanged covers the arrow keys; itemClicked also covers a click on the row that is
    // already current.
    connect(ListView, &QTreeWidget::currentItemChanged, this, fila);
    connect(ListView->header(), &QHeaderView::sectionClicked, this, [this](int c) { orden_.Clic(ListView, c); });
    connect(cboSiglas, &QComboBox::activated, this, [this] { CambiaSiglas(); });
    // activated reports a choice the user repeats. currentIndexChanged reports the changes made in
    // code by SeleccionaSiglas and IniciarEdicion.
    connect(cboSiglas, &QComboBox::currentIndexChanged, this, [this] { CambiaSiglas(); });
    busqueda_ = std::make_unique<BusquedaLista>(txtBuscar, cmdBuscar, "No se encontró ninguna Ent. Lineal con el texto ",
                                                "No hay más Ent. Lineales con el texto ");
    // While editing, Añadir acts as cancel: editing ends and the list is drawn again at the slot
    // noted when editing started (-1 goes to the first live entry), which puts that entry's stored
    // values back in the fields.
    connect(cmdAñadir, &QPushButton::clicked, this, [this] { edicion_.editando ? (TerminarEdicion(), MuestraLista(IndiceEdicion)) : Añadir(); });
    // While editing, Modificar acts as accept.
    connect(cmdModificar, &QPushButton::clicked, this, [this] { edicion_.editando ? Aceptar() : Modificar(); });
    connect(cmdBorrar, &QPushButton::clicked, this, [this] { Borrar(); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { BuscarElin(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { ImprimirElin(); });
    connect(cmdExportarCSU, &QPushButton::clicked, this, [this] { ExportarCSU(); });
    connect(cmdImportarCSU, &QPushButton::clicked, this, [this] { ImportarCSU(); });
    connect(cmdImportarVIADGC, &QPushButton::clicked, this, [this] { ImportarVIADGC(); });
    connect(cmdImportarFICC, &QPushButton::clicked, this, [this] { ImportarAtrFICC(false); });
    connect(cmdImportarDBF, &QPushButton::clicked, this, [this] { ImportarDBF(false); });

    edicion_.marcos = &marcos_;
    edicion_.ocultos = {cmdBorrar, ListView, lblCopyRight, Frame3};
    if (modo == Modo::Editor) edicion_.ocultos.push_back(Frame4);
    edicion_.inactivos = {cmdOk, cmdImprimir};
    edicion_.cajas = {txtElin, txtSiglas, txtVia, txtCodigo};
    // Inicio loads the list and returns false when no file was chosen or loading failed.
    auto* apertura = new AperturaLista(this, ListView, [this] { return Inicio(); });
    apertura->Cierre([this] { return edicion_.editando || EsperandoTabla; },
                     [this] {
                         // The entry box holds 9 figures: an entry numbered 1000000000 or
                         // more (written elsewhere) is handed out whole from its row.
                         QString numero = txtElin->text();
                         // Entry 1234567890 shows as 123456789 in the box. Its row's first 9
                         // characters equal the box, so the whole number is taken.
                         if (const QTreeWidgetItem* fila = ListView->currentItem();
                             fila && fila->text(0).left(txtElin->maxLength()) == numero)
                             numero = fila->text(0);
                         ElinActual.Numero = NumeroTecleado(S(numero));
                         ElinActual.NombreVia = Limpio(txtVia->text());
                         ElinActual.CodigoEje = Limpio(txtCodigo->text());
                         // The reserved fields are cleared, so the chosen entry carries only
                         // number, type, name and code.
                         ElinActual.Reserva1 = 0;
                         ElinActual.Reserva2.clear();
                         return Lista.GuardaAlCerrar([this](const std::string& r) { MuestraArchivo(r); });
                     });
    // An application-wide filter sees Insert whichever child has the focus. The destructor removes
    // it, so no event reaches a destroyed window.
    qApp->installEventFilter(this);
}

frmElin::~frmElin() { qApp->removeEventFilter(this); }

void frmElin::valCopyRight(const std::string& texto) {
    copyRight_ = texto;
    Lista.CopyRight = texto;
    // Only the first 8 characters are shown. The whole text goes to the list for printing and
    // export.
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

bool frmElin::ElinSeleccionada(RegElin& entrada) const {
    entrada = ElinActual;
    return ElinActual.Numero > 0;
}

void frmElin::Error(const std::exception& e, const std::string& procedimiento) {
    const auto* s = dynamic_cast<const ErrorSistema*>(&e);
    // An ErrorSistema brings its own text; any other exception is shown with code 0 and its what()
    // text.
    std::string texto = s ? TextoErrorVentana(*s) : TextoErrorVentana(0, e.what());
    if (!procedimiento.empty()) texto += " (" + procedimiento + ")";
    avisos().Mensaje(texto, vbCritical, Lista.Titulo);
}

void frmElin::MuestraArchivo(const std::string& ruta) { lblArchivo->setText(Q(" " + defGeneral::AbreviaTexto(ruta, 50))); }

bool frmElin::Inicio() {
    QApplication::processEvents();
    QApplication::processEvents();
    // The picker opens the file it was given without a dialog.
    if (modo_ == Modo::Editor || !defGeneral::Existe(Lista.ArchivoELN)) {
        bool cancelado = false;
        Lista.ArchivoELN = Lista.AbrirArchivoELN(cancelado);
        // A cancelled dialog or an empty path leaves no file name and opens no list.
        if (Lista.ArchivoELN.empty() || cancelado) {
            Lista.ArchivoELN.clear();
            return false;
        }
    }
    MuestraArchivo(Lista.ArchivoELN);
    try {
        // A load that fails shows the error, and the window opens no list.
        Lista.Carga();
    } catch (const ErrorSistema& e) {
        Error(e);
        return false;
    }
    // The file dialog and the messages gave the focus to their owner: the
    // list window takes it back.
    raise();
    activateWindow();
    // An empty list only shows a count of 0 and puts the focus on Añadir.
    if (Lista.Tabla.UltimoElin < 0) {
        lblNumero->setText("Número de Ent. Lineales: 0");
        cmdAñadir->setFocus();
    } else {
        MuestraLista(-1);
    }
    // An import the opener asked for runs once the list is open.
    QTimer::singleShot(0, this, [this] { ImportaPendiente(); });
    return true;
}

void frmElin::LlenaLista(std::int32_t indice) {
    const TablaElin& t = Lista.Tabla;
    // Repaints are held and the list's signals blocked while rows are replaced. Otherwise each
    // change of the current row would reach the row handler and reload the fields.
    ListView->setUpdatesEnabled(false);
    const QSignalBlocker quieta(ListView);
    ListView->clear();
    QList<QTreeWidgetItem*> filas;
    QTreeWidgetItem* elegida = nullptr;
    // The row is found by entity number, since sorting moves rows. An index outside the used
    // slots, such as -1, picks no row and leaves the fields as they are.
    const std::int32_t numeroElegido =
        indice >= 0 && indice <= t.UltimoElin ? t.Numero(static_cast<std::size_t>(indice)) : 0;
    for (std::int32_t i = 0; i <= t.UltimoElin; ++i) {
        const auto h = static_cast<std::size_t>(i);
        if (!t.Vivo(h)) continue;
        auto* f = new QTreeWidgetItem({QString::number(t.Numero(h)), Q(t.Siglas(h)).trimmed(), Q(t.NombreVia(h)).trimmed(),
                                       Q(t.CodigoEje(h)).trimmed()});
        // Only the first row with that number is chosen.
        if (!elegida && numeroElegido > 0 && t.Numero(h) == numeroElegido) elegida = f;
        filas.append(f);
    }
    ListView->addTopLevelItems(filas);
    // The sort the user chose from the header is applied again after filling.
    orden_.Aplica(ListView);
    ListView->setUpdatesEnabled(true);
    lblNumero->setText("Número de Ent. Lineales: " + QString::number(filas.size()));
    if (elegida) {
        ListView->scrollToItem(elegida);
        ListView->setCurrentItem(elegida);
        // setCurrentItem's signal is still blocked here, so the fields are loaded directly from
        // the slot.
        CargaCampos(t.Registro(static_cast<std::size_t>(indice)));
    }
}

void frmElin::CargaCampos(const RegElin& r) {
    txtElin->setText(QString::number(r.Numero));
    txtVia->setText(Q(defGeneral::QuitaBlancos(r.NombreVia)));
    txtCodigo->setText(Q(defGeneral::QuitaBlancos(r.CodigoEje)));
    SeleccionaSiglas(r.Siglas);
}

void frmElin::SeleccionaSiglas(const std::string& siglas) {
    // "RN" is not in the picker's table (-1), so it goes to the box with the free entry selected.
    // In the editor it selects index 81 and the box is emptied.
    const int i = IndiceSiglas(tablaSiglas_, siglas);
    if (i >= 0) {
        txtSiglas->clear();
        cboSiglas->setCurrentIndex(cboSiglas->findData(i));
    } else {
        txtSiglas->setText(Q(AbreviaturaSiglas(siglas)));
        cboSiglas->setCurrentIndex(0);
    }
    // Set in both cases because setCurrentIndex emits nothing when the index does not change, and
    // then CambiaSiglas does not run.
    ElinActual.Siglas = i >= 0 ? AbreviaturaSiglas(tablaSiglas_[static_cast<std::size_t>(i)]) : AbreviaturaSiglas(siglas);
}

void frmElin::CambiaSiglas() {
    const bool abierta = cboSiglas->currentData().toInt() < 0;
    // The free entry reads the box; any other item gives the abbreviation of its text, such as
    // "CL" for "CL   Calle".
    if (abierta)
        ElinActual.Siglas = Limpio(txtSiglas->text());
    else
        ElinActual.Siglas = AbreviaturaSiglas(S(cboSiglas->currentText()));
    // The box takes typing only with the free entry chosen and only while editing.
    txtSiglas->setEnabled(abierta && edicion_.editando);
}

void frmElin::MuestraLista(std::int32_t indice) {
    // An index of -1 asks for the first live entry.
    if (indice < 0) indice = Lista.Tabla.SiguienteElin(-1);
    // With no live entry, the fields and the rows are emptied.
    if (indice < 0) {
        for (QLineEdit* c : {txtElin, txtSiglas, txtVia, txtCodigo}) c->clear();
        ListView->clear();
        lblNumero->setText("Número de Ent. Lineales: 0");
        cmdAñadir->setFocus();
        return;
    }
    LlenaLista(indice);
    ListView->setFocus();
}

// Gives the slot of the live entry whose number is in the box, or -1 when the box holds no number
// from 1 up or no entry has that number.
std::int32_t frmElin::IndiceElinEditado() const { return Lista.Tabla.IndiceNumero(NumeroTecleado(S(txtElin->text()))); }

void frmElin::IniciarEdicion(const char* marco) {
    edicion_.Entra(marco);
    cboSiglas->setEnabled(true);
    // Each edit starts with "CL". CambiaSiglas is called directly because reselecting the same
    // item emits nothing.
    cboSiglas->setCurrentIndex(cboSiglas->findData(SiglasDefecto));
    CambiaSiglas();
    txtElin->setFocus();
}

void frmElin::TerminarEdicion() {
    edicion_.Sale();
    cboSiglas->setEnabled(false);
}

void frmElin::Añadir() {
    // The slot of the entry shown is kept, so that cancelling returns to it.
    IndiceEdicion = IndiceElinEditado();
    IniciarEdicion("Añadir");
}

void frmElin::Modificar() {
    IndiceEdicion = IndiceElinEditado();
    // Only an entry already in the list can be changed; otherwise there is a beep and the focus
    // goes to Añadir.
    if (IndiceEdicion < 0 || IndiceEdicion > Lista.Tabla.UltimoElin) {
        avisos().Pitido();
        cmdAñadir->setFocus();
        return;
    }
    // The entry is read before IniciarEdicion, whose reset to "CL" CargaCampos then replaces with
    // the entry's own type.
    const RegElin r = Lista.Tabla.Registro(static_cast<std::size_t>(IndiceEdicion));
    IniciarEdicion("Modificar");
    CargaCampos(r);
    txtElin->setFocus();
}

void frmElin::Aceptar() {
    // A free street type typed last counts even when Enter was not pressed.
    if (cboSiglas->currentData().toInt() < 0) ElinActual.Siglas = Limpio(txtSiglas->text());
    const std::string titulo = Lista.Titulo;
    auto foco = [&](CampoElin c) {
        (c == CampoElin::Numero ? txtElin : c == CampoElin::Nombre ? txtVia : txtCodigo)->setFocus();
    };
    // Field errors come first, then the axis-code question, then the duplicate. Each one sends the
    // focus to the field concerned.
    if (const FalloElin f = CompruebaCamposElin(S(txtElin->text()), S(txtVia->text()), S(txtCodigo->text()))) {
        avisos().Mensaje(f.mensaje, vbInformation, titulo);
        foco(f.campo);
        return;
    }
    // The same reading as the check, so "12.4" is stored as 12.
    const std::int32_t numero = NumeroTecleado(S(txtElin->text()));
    try {
        const VeredictoEje v = CompruebaCodigoEje(dat_, S(txtCodigo->text()));
        const std::string pregunta = PreguntaCodigoEje(v, S(txtCodigo->text()));
        if (!pregunta.empty() && avisos().Mensaje(pregunta, vbQuestion + vbYesNo, titulo) != vbYes) {
            txtCodigo->setFocus();
            return;
        }
    } catch (const ErrorSistema&) {
        // The check is advice only: a document that cannot answer does not stop the entry.
    }
    // An add is told apart from a change by the edit frame's title.
    const bool añadiendo = Frame2->title() == "Añadir";
    // A change leaves its own slot out, so keeping entry 12 in slot 3 finds no duplicate. An add
    // checks every slot.
    if (const FalloElin f = CompruebaDuplicadoElin(Lista.Tabla, numero, añadiendo ? -1 : IndiceEdicion)) {
        avisos().Mensaje(f.mensaje, vbInformation, titulo);
        foco(f.campo);
        return;
    }
    // The slot is taken only after every check has passed, so a refused entry adds no slot.
    const std::int32_t hueco = añadiendo ? Lista.Tabla.AñadeRegistro() : IndiceEdicion;
    Lista.Tabla.PonRegistro(static_cast<std::size_t>(hueco),
                            EntradaElin(numero, ElinActual.Siglas, S(txtVia->text()), S(txtCodigo->text())));
    Lista.Modificado = true;
    TerminarEdicion();
    MuestraLista(hueco);
}

void frmElin::Borrar() {
    const std::int32_t i = IndiceElinEditado();
    // ConfirmaBorrado is told whether an entry with the typed number exists, and is given its
    // number as text.
    if (!ConfirmaBorrado(i >= 0, i >= 0 ? std::to_string(Lista.Tabla.Numero(static_cast<std::size_t>(i))) : "",
                         ListView, Lista.Titulo))
        return;
    // Number -1 marks the slot deleted. The slot and its texts stay and are never reused.
    Lista.Tabla.PonNumero(static_cast<std::size_t>(i), -1);
    Lista.Modificado = true;
    // The list then shows the next live entry after it, wrapping to the first.
    MuestraLista(Lista.Tabla.SiguienteElin(i));
}

void frmElin::BuscarElin() {
    try {
        // BusquedaLista is given whether the list is empty, the title, the search over the table
        // from a slot onward, and the way to show the slot found.
        busqueda_->Clic(
            Lista.Tabla.UltimoElin < 0, Lista.Titulo,
            [this](const std::string& t, std::int32_t despues) { return BuscaElin(Lista.Tabla, t, despues); },
            [this](std::int32_t i) { LlenaLista(i); });
    } catch (const std::exception& e) {
        Error(e, "BuscarElin");
    }
}

void frmElin::ImprimirElin() {
    // An empty list is not printed; there is only a beep.
    if (Lista.Tabla.UltimoElin < 0) {
        avisos().Pitido();
        return;
    }
    ImprimeListadoLista(impresora_, Lista.Titulo, "Imprimir Ent. Lineales", [this](const std::string& fecha) {
        // The listing is built when asked for, with the date text handed to it.
        return ListadoElin(Lista.Tabla, copyRight_, Lista.ArchivoELN, fecha);
    });
}

void frmElin::ExportarCSU() {
    if (Lista.Tabla.UltimoElin < 0) {
        avisos().Pitido();
        return;
    }
    bool cancelado = false;
    const std::string ruta =
        EligeArchivoLista(DialogoDestinoCSU(Lista.Titulo, copyRight_, Lista.ArchivoELN, Lista.SoloConsulta), cancelado);
    if (cancelado || ruta.empty()) return;
    // The wait cursor goes up before the lines are built and written, and processEvents lets it
    // appear.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    const ExportacionCSU e = LineasCSU(Lista.Tabla, Lista.ArchivoELN);
    const bool escrito = EscribeArchivoSeguro(ruta, e.Bytes);
    QApplication::restoreOverrideCursor();
    // A file that could not be written is said so, and the old one stays.
    if (!escrito)
        avisos().Mensaje("No se pudo almacenar " + ruta, vbCritical, Lista.Titulo);
    else if (e.Registros == 0)
        avisos().Pitido();
    else
        avisos().Mensaje("Número de Entidades Lineales formateadas: " + std::to_string(e.Registros), vbOKOnly,
                         TituloAplicacion);
}

std::string frmElin::EjeDefecto(const std::string& pregunta) {
    const char* titulo = "Código del Eje por defecto.";
    // Declining or cancelling gives "", which means no default code.
    if (avisos().Mensaje(pregunta, vbQuestion + vbYesNo, titulo) != vbYes) return {};
    std::string r;
    // "377" is only the text first offered in the box.
    if (!avisos().Entrada("¿ Código del Eje por defecto ?", titulo, "377", r)) return {};
    // The answer is trimmed and cut to 16 characters, the width of the code box.
    return SubcadenaCaracteres(Limpio(Q(r)), 0, 16);
}

bool frmElin::PreguntaReescribir() {
    // With no live entry there is nothing to overwrite, so no question is asked.
    if (Lista.Tabla.NumeroVivos() <= 0) return false;
    return avisos().Mensaje("¿ Desea reescribir los registros existentes ?\n\nSi: Reescribir registros.\nNo: Cargar "
                            "sólo los nuevos.\n",
                            vbQuestion + vbYesNo, "Importar Entidades Lineales") == vbYes;
}

bool frmElin::SoloConsultaPita() {
    // A read-only list refuses the import with a beep.
    if (Lista.SoloConsulta) avisos().Pitido();
    return Lista.SoloConsulta;
}

void frmElin::FinImportacion(const ResultadoImportacion& r) {
    // Restores the wait cursor the imports set before calling this.
    QApplication::restoreOverrideCursor();
    // A failure text is shown first, then the summary, whatever was loaded.
    if (!r.Fallo.empty()) avisos().Mensaje(r.Fallo, vbCritical, Lista.Titulo);
    QApplication::processEvents();
    QApplication::processEvents();
    if (!isVisible()) show();
    avisos().Mensaje(r.TextoFinal(), vbOKOnly, Lista.Titulo);
    // Only a load of one entry or more marks the list modified and redraws it from the first live
    // entry.
    if (r.Cargados > 0) {
        Lista.Modificado = true;
        MuestraLista(-1);
    }
}

namespace {

// The source chosen, or "" (nothing more said) when cancelled, refused or missing.
std::string Origen(const DialogoOrigen& d) {
    bool cancelado = false;
    const std::string ruta = AbreArchivoOrigen(d, cancelado);
    // A path that does not exist is treated like a cancel, with no message.
    if (cancelado || ruta.empty() || !defGeneral::Existe(ruta)) return {};
    return ruta;
}

}  // namespace

void frmElin::ImportarCSU() {
    if (SoloConsultaPita()) return;
    const std::string ruta = Origen(DialogoOrigenCSU(Lista.Titulo, copyRight_));
    if (ruta.empty()) return;
    const std::string eje = EjeDefecto(
        "¿ Desea incluir un Código del Eje por defecto en los casos\nen que llegue vacío el campo correspondiente ?\n");
    const bool reescribir = PreguntaReescribir();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FinImportacion(::ImportaCSU(ruta, Lista.Tabla, reescribir, eje, tablaSiglas_));
}

void frmElin::ImportarVIADGC() {
    if (SoloConsultaPita()) return;
    const std::string ruta = Origen(DialogoOrigenVAS(Lista.Titulo, copyRight_));
    if (ruta.empty()) return;
    FormaRegistros forma;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Reading the file's record layout can throw, so the cursor is restored before the error
        // is shown.
        forma = FormaRegistrosDeArchivo(ruta);
    } catch (const ErrorSistema& e) {
        QApplication::restoreOverrideCursor();
        Error(e);
        return;
    }
    QApplication::restoreOverrideCursor();
    std::int32_t municipio = 0;
    for (;;) {
        std::string r;
        // Cancel or an empty answer ends the import. Anything outside 1 to 999 beeps and asks
        // again.
        if (!avisos().Entrada("¿ Código del Municipio a cargar ?", "Código del Municipio.", "0", r)) return;
        if (Limpio(Q(r)).empty()) return;
        const double m = NumeroRegistro(r);
        if (m >= 1 && m <= 999) {
            // The cast drops any fraction, so 12.7 becomes municipality 12, while 1000 or 0 are
            // asked again.
            municipio = static_cast<std::int32_t>(m);
            break;
        }
        avisos().Pitido();
    }
    const std::string eje = EjeDefecto("¿ Desea incluir un Código del Eje por defecto ?\n");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FinImportacion(::ImportaVIADGC(ruta, Lista.Tabla, forma, municipio, eje));
}

bool frmElin::eventFilter(QObject* objeto, QEvent* evento) {
    // Acts only in the picker, with this window active, and only on an Insert sent to it or to a
    // widget inside it.
    if (evento->type() == QEvent::KeyPress && isActiveWindow() && modo_ == Modo::Selector &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Insert) {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w && (w == this || isAncestorOf(w))) {
            // PulsaTab is called and pending events are handled first, so whatever they change is
            // done before close reads the fields.
            defGeneral::PulsaTab();
            QApplication::processEvents();
            close();
            // Returning true keeps Insert from reaching the focused widget.
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmElin::closeEvent(QCloseEvent* evento) {
    evento->accept();
    if (Final) {
        // Final is called through a copy, so the call keeps running even if Final is reset while
        // it runs, as the editor's adapter does in its destructor.
        auto f = Final;
        f();
    }
}
