/*
 * Builds the window for a list of graphic files and drives its editing. The constructor lays out
 * the list, the "Actual" group and the buttons, puts the window in its non-editing state and wires
 * each button to a method. AperturaLista is handed Inicio, which loads the list, plus an editing
 * test and a save callback for closing. Entries live in Lista.Lista, and LlenarLista rebuilds the
 * tree view from them after every change. actualTag_, the chosen file name, is how IndiceActual
 * finds the slot that Modificar and Borrar work on. Adding and modifying share the edit state in
 * edicion_; Aceptar ends it through the Modificar button, and a second Añadir cancels it.
 */
#include "lists/ventanas/frmArchivos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "comunes/ventanas/VentanaLista.h"
#include "core/base/ErrorSistema.h"
#include "core/base/Listados.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "lists/ListadoArchivos.h"
#include "platform/Avisos.h"
#include "platform/Impresora.h"
#include "platform/Sistema.h"

namespace {

// Also the base of the title that DisponeTipo extends with the list type.
constexpr const char* TituloVentana = "Quimbrel - Listas de Archivos Gráficos Selvatro (.slv)";
constexpr const char* FamiliaDefecto = "Selvatro (c)";
constexpr const char* TextoNumero = "Número de Archivos .slv: ";
// The text each field remembers of the last accepted entry.
constexpr const char* Recordado = "recordado";

// Column indexes in the same order as the header labels and as the QStringList built in
// LlenarLista.
enum Columna { ColArchivo, ColPlano, ColPoligono, ColZona, ColEntidad };

// Q and S convert between std::string and QString through Qt's UTF-8 conversions.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// A line edit that accepts at most maximo characters; the four fields use 16.
QLineEdit* Caja(QWidget* padre, int maximo) {
    auto* c = new QLineEdit(padre);
    c->setMaxLength(maximo);
    return c;
}

// Runs the pending events twice, so events posted while the first pass ran are also handled before
// the caller goes on.
void Eventos() {
    QApplication::processEvents();
    QApplication::processEvents();
}

}  // namespace

// WA_DeleteOnClose is off, so closing keeps the object alive and the results (valTipo,
// valArchivoLAG, LeerListaArchivos) can still be read afterwards.
frmArchivos::frmArchivos(QWidget* padre, Impresora* impresora) : QWidget(padre, Qt::Window), impresora_(impresora) {
    setObjectName("frmArchivos");
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(TituloVentana);
    Lista.Titulo = TituloVentana;

    lblArchivo = new QLabel(this);
    // The edit and search frames come from CreaMarcosLista; the next two lines only give their
    // parts the window's own names.
    marcos_ = CreaMarcosLista(this, 128);
    Frame2 = marcos_.Editar, cmdAñadir = marcos_.Añadir, cmdModificar = marcos_.Modificar, cmdBorrar = marcos_.Borrar;
    Frame3 = marcos_.Buscar, txtBuscar = marcos_.Texto, cmdBuscar = marcos_.BotonBuscar;

    ListView = new QTreeWidget(this);
    ListView->setObjectName("ListView");
    ListView->setColumnCount(5);
    ListView->setHeaderLabels({"Archivo .slv", "Plano", "Polígono", "Zona Con.", "Ent. Menor"});
    ListView->setRootIsDecorated(false);
    ListView->setUniformRowHeights(true);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setColumnWidth(ColArchivo, 380);
    for (int c : {ColPlano, ColPoligono, ColZona, ColEntidad}) ListView->setColumnWidth(c, 80);
    lblNumero = new QLabel(QString(TextoNumero) + "0", this);

    Frame1 = new QGroupBox("Actual", this);
    lblActual = new QLabel(Frame1);
    lblActual->setFrameShape(QFrame::Panel);
    lblActual->setFrameShadow(QFrame::Sunken);
    txtPlano = Caja(Frame1, 16);
    txtPoligono = Caja(Frame1, 16);
    txtZonaCon = Caja(Frame1, 16);
    txtEntMenor = Caja(Frame1, 16);
    lblPlano = new QLabel("Plano:", Frame1);
    lblPoligono = new QLabel("Polígono:", Frame1);
    lblZonaCon = new QLabel("Zona Concentración:", Frame1);
    lblEntMenor = new QLabel("Ent.Menor (Mun.Ag.):", Frame1);
    cmdCambiar = new QPushButton("Camb&iar", Frame1);
    auto* g1 = new QGridLayout(Frame1);
    g1->addWidget(new QLabel("Archivo .slv:", Frame1), 0, 0);
    g1->addWidget(lblActual, 0, 1, 1, 5);
    g1->addWidget(cmdCambiar, 0, 6);
    g1->addWidget(lblPlano, 1, 0);
    g1->addWidget(txtPlano, 1, 1);
    g1->addWidget(lblPoligono, 2, 0);
    g1->addWidget(txtPoligono, 2, 1);
    g1->addWidget(lblZonaCon, 2, 2);
    g1->addWidget(txtZonaCon, 2, 3);
    g1->addWidget(lblEntMenor, 2, 4);
    g1->addWidget(txtEntMenor, 2, 5);
    // Only the field columns 1, 3 and 5 stretch, so the labels keep their width.
    g1->setColumnStretch(1, 1);
    g1->setColumnStretch(3, 1);
    g1->setColumnStretch(5, 1);

    cmdImprimir = new QPushButton("Im&primir", this);
    cmdOk = new QPushButton("&Salir", this);
    lblCopyRight = new QLabel(this);

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Frame2);
    abajo->addStretch(1);
    abajo->addWidget(lblCopyRight);
    abajo->addWidget(cmdImprimir);
    abajo->addWidget(cmdOk);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblArchivo);
    v->addWidget(Frame3);
    v->addWidget(ListView, 1);
    v->addWidget(lblNumero);
    v->addWidget(Frame1);
    v->addLayout(abajo);
    resize(760, 520);
    // What the edit state hides keeps its room, so the fields do not move.
    for (QWidget* w : std::initializer_list<QWidget*>{ListView, cmdBorrar, lblCopyRight, Frame3, cmdCambiar}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }

    // Tab order: the list first, then the fields, the buttons.
    QWidget* orden[] = {ListView,  txtPlano,  txtPoligono, txtZonaCon, txtEntMenor, cmdCambiar, cmdAñadir,
                        cmdModificar, cmdBorrar, txtBuscar,   cmdBuscar,  cmdImprimir, cmdOk};
    // Chains each widget to the next, so focus moves in the array's order.
    for (std::size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

    // Loading: nothing current, the fields empty and disabled, no search.
    lblActual->setEnabled(false);
    cmdCambiar->setEnabled(false);
    cmdCambiar->hide();
    // edicion_ is told what to hide, what to disable and which boxes it edits; Sale() then applies
    // the non-editing state.
    edicion_.marcos = &marcos_;
    edicion_.ocultos = {cmdBorrar, ListView, lblCopyRight, Frame3};
    edicion_.inactivos = {cmdOk, cmdImprimir};
    edicion_.cajas = Campos();
    edicion_.Sale();
    valCopyRight(FamiliaDefecto);

    // A null item arrives when MostrarLista empties the view with ListView->clear() without a
    // signal blocker; while editing, a row change must not overwrite the fields being edited.
    auto fila = [this](QTreeWidgetItem* it) {
        if (it && !edicion_.editando) FilaElegida(it);
    };
    // A row chosen with the mouse or the arrow keys becomes the current entry.
    connect(ListView, &QTreeWidget::itemClicked, this, fila);
    connect(ListView, &QTreeWidget::currentItemChanged, this, fila);
    // A header click sorts through orden_; LlenarLista reapplies the same order after each
    // rebuild.
    connect(ListView->header(), &QHeaderView::sectionClicked, this, [this](int c) { orden_.Clic(ListView, c); });
    busqueda_ = std::make_unique<BusquedaLista>(txtBuscar, cmdBuscar, "No se encontró ningún registro con el texto ",
                                                "No hay más registros con el texto ");
    connect(cmdAñadir, &QPushButton::clicked, this, [this] { Añadir(); });
    // The same button starts a modification and, while editing, accepts the entry.
    connect(cmdModificar, &QPushButton::clicked, this, [this] { edicion_.editando ? Aceptar() : Modificar(); });
    connect(cmdBorrar, &QPushButton::clicked, this, [this] { Borrar(); });
    connect(cmdCambiar, &QPushButton::clicked, this, [this] { Cambiar(); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { Buscar(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { ImprimirLista(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { close(); });

    // The filter lets eventFilter select the whole text when a field takes the focus.
    for (QLineEdit* c : Campos()) c->installEventFilter(this);
    auto* apertura = new AperturaLista(this, ListView, [this] { return Inicio(); });
    apertura->ComaComoPunto(true);
    apertura->Cierre([this] { return edicion_.editando; },
                     [this] { return Lista.GuardaAlCerrar([this](const std::string& r) { MuestraArchivo(r); }); });
}

frmArchivos::~frmArchivos() = default;

// The same four boxes for every list type, including those DisponeTipo hides.
std::vector<QLineEdit*> frmArchivos::Campos() const { return {txtPlano, txtPoligono, txtZonaCon, txtEntMenor}; }

void frmArchivos::valCopyRight(const std::string& texto) {
    copyRight_ = texto;
    Lista.CopyRight = texto;
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

// The records come back through the argument and the count n through the return value.
std::int32_t frmArchivos::LeerListaArchivos(std::vector<RegListaArchivos>& registros) const {
    std::int32_t n = 0;
    registros = Lista.Lista.LeerListaArchivos(n);
    return n;
}

// An empty path clears the label; otherwise the path is shown after a leading space, abbreviated
// with a limit of 54.
void frmArchivos::MuestraArchivo(const std::string& ruta) {
    lblArchivo->setText(ruta.empty() ? QString() : Q(" " + defGeneral::AbreviaTexto(ruta, 54)));
}

// The trimmed path is kept whole as the key IndiceActual looks up; only the label gets the
// abbreviated form, with a limit of 50.
void frmArchivos::FijaActual(const std::string& ruta) {
    actualTag_ = defGeneral::QuitaBlancos(ruta);
    lblActual->setText(actualTag_.empty() ? QString() : Q(" " + defGeneral::AbreviaTexto(actualTag_, 50)));
}

// Returns false as soon as Lista.Inicio fails, before the window raises itself or arranges its
// fields.
bool frmArchivos::Inicio() {
    Eventos();
    if (!Lista.Inicio([this](const std::string& r) { MuestraArchivo(r); })) return false;
    // The file dialog and the messages gave the focus to their owner: the
    // list window takes it back.
    raise();
    activateWindow();
    DisponeTipo();
    // An empty list leaves the focus on Añadir; otherwise MostrarLista(-1) shows the first used
    // slot as current.
    if (Lista.Lista.NumeroUsados() == 0)
        cmdAñadir->setFocus();
    else
        MostrarLista(-1);
    return true;
}

// Urban lists show only the sheet field, rustic lists only the other three; any other type shows
// no field, and its rows carry just the file name.
void frmArchivos::DisponeTipo() {
    const std::int32_t tipo = Lista.Lista.TipoLista;
    const bool urbana = tipo == ListaUrbana;
    const bool rustica = tipo == ListaRustica;
    for (QWidget* w : std::initializer_list<QWidget*>{txtPlano, lblPlano}) w->setVisible(urbana);
    for (QWidget* w : std::initializer_list<QWidget*>{txtPoligono, lblPoligono, txtZonaCon, lblZonaCon, txtEntMenor,
                                                      lblEntMenor})
        w->setVisible(rustica);
    std::string titulo = TituloVentana;
    if (urbana) titulo += " para FICC Urbana";
    if (rustica) titulo += " para FICC Rústica";
    setWindowTitle(Q(titulo));
    Lista.Titulo = titulo;
}

void frmArchivos::LlenarLista(std::int32_t p) {
    const ListaArchivos& l = Lista.Lista;
    // Updates are off and signals blocked while the view is rebuilt, so currentItemChanged does
    // not fire for each row; that is why the current row is set and FilaElegida called explicitly
    // below.
    ListView->setUpdatesEnabled(false);
    const QSignalBlocker quieta(ListView);
    ListView->clear();
    if (l.UltimoRegistro < 0) {
        ListView->setUpdatesEnabled(true);
        return;
    }
    // Clamps the last slot to the vector: with UltimoRegistro 9 and 5 records, ultimo is 4.
    const std::int32_t ultimo = std::min<std::int32_t>(l.UltimoRegistro, static_cast<std::int32_t>(l.Registros.size()) - 1);
    QList<QTreeWidgetItem*> filas;
    for (std::int32_t i = 0; i <= ultimo; ++i) {
        const RegListaArchivos& r = l.Registros[static_cast<std::size_t>(i)];
        // Slots emptied by Borrar keep their place but get no row, so the row count can be lower
        // than the slot count.
        if (r.Vacio()) continue;
        QStringList columnas{Q(r.NombreArchivo()), {}, {}, {}, {}};
        if (l.TipoLista == ListaUrbana) columnas[ColPlano] = Q(r.TextoPlano());
        if (l.TipoLista == ListaRustica) {
            columnas[ColPoligono] = QString::number(r.Poligono);
            columnas[ColZona] = QString::number(r.ZonaConcentracion);
            columnas[ColEntidad] = QString::number(r.EntidadMenor);
        }
        filas.append(new QTreeWidgetItem(columnas));
    }
    ListView->addTopLevelItems(filas);
    orden_.Aplica(ListView);
    ListView->setUpdatesEnabled(true);
    // NumeroArchivos counts rows, not slots.
    NumeroArchivos = static_cast<std::int32_t>(filas.size());
    lblNumero->setText(TextoNumero + QString::number(NumeroArchivos));
    // A p outside 0..ultimo, or pointing at an empty slot, leaves no current row and the fields as
    // they were.
    if (p < 0 || p > ultimo || l.Registros[static_cast<std::size_t>(p)].Vacio()) return;
    // Rows are found by file name, because sorting makes row order differ from slot order; the
    // first matching row is taken.
    const QString nombre = Q(l.Registros[static_cast<std::size_t>(p)].NombreArchivo());
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* f = ListView->topLevelItem(i);
        if (f->text(ColArchivo) != nombre) continue;
        ListView->scrollToItem(f);
        ListView->setCurrentItem(f);
        FilaElegida(f);
        break;
    }
}

void frmArchivos::MostrarLista(std::int32_t p) {
    // -1 means the first used slot; if there is none, the list is empty and everything is cleared.
    if (p < 0) p = Lista.Lista.SiguienteRegistro(-1);
    if (p < 0) {
        for (QLineEdit* c : Campos()) c->clear();
        FijaActual("");
        ListView->clear();
        NumeroArchivos = 0;
        lblNumero->setText(QString(TextoNumero) + "0");
        cmdAñadir->setFocus();
        return;
    }
    LlenarLista(p);
    ListView->setFocus();
}

// Fields are filled from the row's text, so they show exactly what the list shows.
void frmArchivos::FilaElegida(QTreeWidgetItem* fila) {
    FijaActual(S(fila->text(ColArchivo)));
    if (Lista.Lista.TipoLista == ListaUrbana) txtPlano->setText(fila->text(ColPlano));
    if (Lista.Lista.TipoLista == ListaRustica) {
        txtPoligono->setText(fila->text(ColPoligono));
        txtZonaCon->setText(fila->text(ColZona));
        txtEntMenor->setText(fila->text(ColEntidad));
    }
}

// Negative when no slot holds actualTag_, as Modificar and Borrar test.
std::int32_t frmArchivos::IndiceActual() const { return SlotConNombre(Lista.Lista, actualTag_); }

void frmArchivos::EntrarEdicion(const char* titulo) {
    edicion_.Entra(titulo);
    cmdCambiar->show();
    cmdCambiar->setEnabled(true);
    lblActual->setEnabled(true);
    // The current file is cleared on entry, so an entry has no file until Cambiar picks one.
    FijaActual("");
    Eventos();
    cmdCambiar->setFocus();
}

void frmArchivos::SalirEdicion() {
    edicion_.Sale();
    cmdCambiar->setEnabled(false);
    cmdCambiar->hide();
    lblActual->setEnabled(false);
}

// Returns "" when the picker is cancelled, gives a blank path, or the name does not fit the slot.
std::string frmArchivos::EligeArchivo() {
    bool cancelado = false;
    const std::string ruta =
        defGeneral::QuitaBlancos(SeleccionarArchivoGrafico(copyRight_, Lista.Titulo, CarpetaGrafica, cancelado));
    if (cancelado || ruta.empty()) return {};
    // A name the slot cannot hold whole is refused, never cut.
    if (const std::string noCabe = NombreNoCabe(ruta); !noCabe.empty()) {
        avisos().Mensaje(noCabe, vbExclamation, Lista.Titulo);
        return {};
    }
    return ruta;
}

void frmArchivos::Añadir() {
    // A second press while editing cancels and goes back to the slot that was current when editing
    // began.
    if (edicion_.editando) {
        SalirEdicion();
        MostrarLista(IndiceEdicion);
        return;
    }
    IndiceEdicion = IndiceActual();
    ListaArchivos& l = Lista.Lista;
    if (l.TipoLista == ListaUrbana || l.TipoLista == ListaRustica) {
        añadiendo_ = true;
        EntrarEdicion("Añadir");
        // Fields start from the last accepted texts; before any Aceptar the property is unset and
        // gives an empty text.
        for (QLineEdit* c : Campos()) c->setText(c->property(Recordado).toString());
        // Typed lists open the file picker at once; the entry is stored later by Aceptar.
        Cambiar();
        return;
    }
    // Untyped lists have no fields, so a picked file is stored directly; a duplicate name shows a
    // message and asks again, and a cancelled pick ends the loop.
    for (;;) {
        const std::string ruta = EligeArchivo();
        if (ruta.empty()) {
            MostrarLista(IndiceEdicion);
            return;
        }
        FijaActual(ruta);
        if (SlotConNombre(l, ruta) < 0) {
            // AmpliaLista grows the list, so UltimoRegistro is then the new slot.
            l.AmpliaLista();
            GuardaEntradaLista(l, l.UltimoRegistro, {ruta, {}, {}, {}, {}});
            MostrarLista(l.UltimoRegistro);
            return;
        }
        avisos().Mensaje("El Archivo Gráfico " + ruta + " ya existe.\nDebe cambiarlo.", vbInformation, Lista.Titulo);
        MostrarLista(IndiceEdicion);
        cmdAñadir->setFocus();
        Eventos();
    }
}

void frmArchivos::Modificar() {
    const std::int32_t s = IndiceActual();
    IndiceEdicion = s;
    const ListaArchivos& l = Lista.Lista;
    // A missing current entry, or a slot past UltimoRegistro, only beeps.
    if (s < 0 || s > l.UltimoRegistro) {
        avisos().Pitido();
        cmdAñadir->setFocus();
        return;
    }
    // A copy, taken before EntrarEdicion clears the current file.
    const RegListaArchivos r = l.Registros[static_cast<std::size_t>(s)];
    añadiendo_ = false;
    EntrarEdicion("Modificar");
    FijaActual(r.NombreArchivo());
    if (l.TipoLista == ListaUrbana) txtPlano->setText(Q(r.TextoPlano()));
    if (l.TipoLista == ListaRustica) {
        txtPoligono->setText(QString::number(r.Poligono));
        txtZonaCon->setText(QString::number(r.ZonaConcentracion));
        txtEntMenor->setText(QString::number(r.EntidadMenor));
    }
}

void frmArchivos::Aceptar() {
    ListaArchivos& l = Lista.Lista;
    // All four boxes are read even when hidden; the sheet is normalised and written back, so the
    // user sees the stored form.
    EntradaLista e{actualTag_, PlanoNormalizado(S(txtPlano->text())), S(txtPoligono->text()), S(txtZonaCon->text()),
                   S(txtEntMenor->text())};
    if (l.TipoLista == ListaUrbana) txtPlano->setText(Q(e.plano));
    auto foco = [this](CampoLista c) {
        switch (c) {
            case CampoLista::Plano: txtPlano->setFocus(); break;
            case CampoLista::Poligono: txtPoligono->setFocus(); break;
            case CampoLista::ZonaCon: txtZonaCon->setFocus(); break;
            case CampoLista::EntMenor: txtEntMenor->setFocus(); break;
            default:
                // Any other failure sends the focus to the file button when it is visible.
                if (!cmdCambiar->isHidden()) cmdCambiar->setFocus();
        }
    };
    // When modifying, the entry's own slot is passed so the checks can exclude it; when adding, -1
    // excludes nothing.
    const std::int32_t otro = añadiendo_ ? -1 : IndiceEdicion;
    if (const FalloLista f = CompruebaEntradaLista(l, e, otro)) {
        avisos().Mensaje(f.mensaje, vbInformation, Lista.Titulo);
        foco(f.campo);
        return;
    }
    // Answering Yes to the repeated-key question returns to the key field and keeps editing; No,
    // or no question at all, stores the entry.
    if (const std::string pregunta = PreguntaClaveRepetida(l, e, otro);
        !pregunta.empty() && avisos().Mensaje(pregunta, vbQuestion + vbYesNo, Lista.Titulo) == vbYes) {
        foco(l.TipoLista == ListaUrbana ? CampoLista::Plano : CampoLista::Poligono);
        return;
    }
    std::int32_t hueco = IndiceEdicion;
    if (añadiendo_) {
        l.AmpliaLista();
        hueco = l.UltimoRegistro;
    }
    GuardaEntradaLista(l, hueco, e);
    SalirEdicion();
    MostrarLista(hueco);
    // The accepted texts become what the next Añadir starts from.
    for (QLineEdit* c : Campos()) c->setProperty(Recordado, c->text());
}

void frmArchivos::Cambiar() {
    // The file button is only visible and enabled while editing, but a call from elsewhere is
    // still ignored outside it.
    if (!edicion_.editando) return;
    const std::string ruta = EligeArchivo();
    if (ruta.empty()) return;
    FijaActual(ruta);
    // After a file is picked, the focus goes to the first visible field.
    if (!txtPlano->isHidden())
        txtPlano->setFocus();
    else if (!txtPoligono->isHidden())
        txtPoligono->setFocus();
}

void frmArchivos::Borrar() {
    const std::int32_t s = IndiceActual();
    // The first argument says whether anything is current; a false result leaves the list
    // untouched.
    if (!ConfirmaBorrado(s >= 0, actualTag_, ListView, Lista.Titulo)) return;
    RegListaArchivos& r = Lista.Lista.Registros[static_cast<std::size_t>(s)];
    // The slot keeps its place, sheet code and numbers; only its name goes.
    r.FijaArchivo("");
    Lista.Lista.Modificado = true;
    const std::int32_t siguiente = Lista.Lista.SiguienteRegistro(s);
    // Shows the next used slot after the deleted one, or the first used slot when none follows.
    MostrarLista(siguiente < 0 ? -1 : siguiente);
}

void frmArchivos::Buscar() {
    try {
        // Clic gets whether the list is empty, the search over the slots, and a refill that makes
        // the found slot current.
        busqueda_->Clic(
            Lista.Lista.UltimoRegistro < 0, Lista.Titulo,
            [this](const std::string& t, std::int32_t despues) { return Lista.Lista.Busca(t, despues); },
            [this](std::int32_t i) { LlenarLista(i); });
    } catch (const ErrorSistema& e) {
        // An ErrorSistema from the search is shown with its number and with the method's name
        // added.
        avisos().Mensaje(TextoErrorVentana(e.Numero(), e.Descripcion() + " (BuscarArchivoGráfico)"), vbCritical,
                         Lista.Titulo);
    }
}

void frmArchivos::ImprimirLista() {
    // An empty list only beeps.
    if (Lista.Lista.UltimoRegistro < 0) {
        avisos().Pitido();
        return;
    }
    ImprimeListadoLista(impresora_, Lista.Titulo, "Imprimir Listas de Archivos Gráficos selvatro (.slv)",
                        [this](const std::string& fecha) { return ListadoArchivos(Lista.Lista, copyRight_, Lista.ArchivoLAG, fecha); });
}

bool frmArchivos::eventFilter(QObject* objeto, QEvent* evento) {
    // A field that takes the focus has its whole text selected.
    if (evento->type() == QEvent::FocusIn)
        if (auto* c = qobject_cast<QLineEdit*>(objeto))
            QTimer::singleShot(0, c, [c] { c->selectAll(); });
    return QWidget::eventFilter(objeto, evento);
}

void frmArchivos::closeEvent(QCloseEvent* evento) {
    // The close is always accepted; Final is copied first, so a callback that reassigns Final does
    // not destroy the function while it runs.
    evento->accept();
    if (Final) {
        auto f = Final;
        f();
    }
}
