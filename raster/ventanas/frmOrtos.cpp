/*
 * A window for editing a list of orthophoto references, each a name and the X/Y of its four
 * corners (NO, NE, SE, SO). Inicio opens and loads the ".ort" file through Lista.
 * MuestraOrto/MuestraListaOrtos rebuild the tree, and CopiaFila copies a row into the name box and
 * the eight corner boxes. Añadir and Modificar enter an edit state (edicion_) that hides the tree,
 * the delete button and the search frame and disables print and close. While editing, the modify
 * button runs Aceptar, which checks the input with CompruebaOrto before writing a record, and the
 * add button cancels. On close, the boxes are read into OrtoActual and Lista.GuardaAlCerrar
 * handles saving.
 */
#include "raster/ventanas/frmOrtos.h"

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
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/base/Listados.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Avisos.h"
#include "platform/Impresora.h"
#include "platform/Sistema.h"

namespace {

constexpr const char* TituloVentana = "Quimbrel - Referencias de Ortofotos";
constexpr const char* FamiliaDefecto = "Selvatro (c)";
constexpr const char* TextoNumero = "Número de ortofotos: ";
// Captions for the eight corner columns and boxes. Index 2k is the X and 2k+1 the Y of corner k,
// in the order NO, NE, SE, SO.
const char* const NombresEsquinas[8] = {"XNO", "YNO", "XNE", "YNE", "XSE", "YSE", "XSO", "YSO"};

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

QLineEdit* Caja(QWidget* padre, int maximo) {
    auto* c = new QLineEdit(padre);
    c->setMaxLength(maximo);
    return c;
}

void Eventos() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// A shown corner read back; what cannot be read is 0.
double Valor(const QLineEdit* c) {
    try {
        return defGeneral::ValNum(S(c->text()));
    } catch (const ErrorSistema&) {
        return 0;
    }
}

}  // namespace

frmOrtos::frmOrtos(QWidget* padre, Impresora* impresora) : QWidget(padre, Qt::Window), impresora_(impresora) {
    setObjectName("frmOrtos");
    // Closing does not delete the window, so OrtoActual and the list can still be read after
    // close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(TituloVentana);
    // Lista.Titulo is the caption of this window's messages.
    Lista.Titulo = TituloVentana;
    OrtoActual.Ortofoto.clear();

    ListView = new QTreeWidget(this);
    ListView->setObjectName("ListView");
    ListView->setColumnCount(9);
    QStringList columnas{"Ortofoto"};
    for (const char* n : NombresEsquinas) columnas << n;
    ListView->setHeaderLabels(columnas);
    ListView->setRootIsDecorated(false);
    ListView->setUniformRowHeights(true);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setColumnWidth(0, 130);
    for (int c = 1; c < 9; ++c) ListView->setColumnWidth(c, 95);
    lblNumero = new QLabel(QString(TextoNumero).trimmed(), this);

    Frame1 = new QGroupBox("Actual", this);
    // The name box takes 16 characters, which is the width Borrar blanks. Each corner box takes
    // 32.
    txtOrto = Caja(Frame1, 16);
    for (QLineEdit*& c : txtEsquinas) c = Caja(Frame1, 32);
    auto* g1 = new QGridLayout(Frame1);
    g1->addWidget(new QLabel("Ortofoto:", Frame1), 0, 0);
    g1->addWidget(txtOrto, 0, 1);
    // One row a corner: NO, NE, SE, SO.
    const char* esquinas[4] = {"NO: Superior Izquierda.", "NE: Superior Derecha.", "SE: Inferior Derecha.",
                               "SO: Inferior Izquierda."};
    for (int k = 0; k < 4; ++k) {
        g1->addWidget(new QLabel(esquinas[k], Frame1), k + 1, 0);
        for (int e = 0; e < 2; ++e) {
            // For example, k = 2 (SE) and e = 1 give i = 5, "YSE": its caption goes at row 3,
            // column 3 and its box at column 4.
            const int i = 2 * k + e;
            g1->addWidget(new QLabel(QString(NombresEsquinas[i]) + ":", Frame1), k + 1, 1 + 2 * e);
            g1->addWidget(txtEsquinas[static_cast<std::size_t>(i)], k + 1, 2 + 2 * e);
        }
    }
    // Only the two columns of boxes stretch.
    g1->setColumnStretch(2, 1);
    g1->setColumnStretch(4, 1);

    marcos_ = CreaMarcosLista(this, 32);
    Frame2 = marcos_.Editar, cmdAñadir = marcos_.Añadir, cmdModificar = marcos_.Modificar, cmdBorrar = marcos_.Borrar;
    Frame3 = marcos_.Buscar, txtBuscar = marcos_.Texto, cmdBuscar = marcos_.BotonBuscar;

    cmdImprimir = new QPushButton("Im&primir", this);
    cmdOk = new QPushButton("C&errar", this);
    lblArchivo = new QLabel(this);
    lblCopyRight = new QLabel(this);

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Frame2);
    abajo->addWidget(Frame3, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(lblCopyRight);
    botones->addWidget(lblArchivo, 1);
    botones->addWidget(cmdImprimir);
    botones->addWidget(cmdOk);
    auto* v = new QVBoxLayout(this);
    v->addWidget(ListView, 1);
    v->addWidget(lblNumero);
    v->addWidget(Frame1);
    v->addLayout(abajo);
    v->addLayout(botones);
    resize(900, 540);
    // What the edit state hides keeps its room, so the fields do not move.
    for (QWidget* w : std::initializer_list<QWidget*>{ListView, cmdBorrar, lblCopyRight, Frame3}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }

    // The tab order runs through the name box and then the eight corner boxes in index order.
    std::vector<QWidget*> orden{ListView, txtOrto};
    orden.insert(orden.end(), txtEsquinas.begin(), txtEsquinas.end());
    orden.insert(orden.end(), {cmdBorrar, cmdModificar, cmdAñadir, txtBuscar, cmdBuscar, cmdImprimir, cmdOk});
    for (std::size_t i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

    // Every field of edicion_ is set before Sale(), so the window starts out of the edit state
    // with those widgets in their normal state.
    edicion_.marcos = &marcos_;
    edicion_.ocultos = {cmdBorrar, ListView, lblCopyRight, Frame3};
    edicion_.inactivos = {cmdOk, cmdImprimir};
    edicion_.cajas = Entradas();
    edicion_.Sale();
    valCopyRight(FamiliaDefecto);

    // While editing, row signals leave the boxes alone so they cannot overwrite typed values.
    auto fila = [this](QTreeWidgetItem* it) {
        if (it && !edicion_.editando) CopiaFila(it);
    };
    connect(ListView, &QTreeWidget::itemClicked, this, fila);
    connect(ListView, &QTreeWidget::currentItemChanged, this, fila);
    connect(ListView->header(), &QHeaderView::sectionClicked, this, [this](int c) { orden_.Clic(ListView, c); });
    busqueda_ = std::make_unique<BusquedaLista>(txtBuscar, cmdBuscar, "No se encontró ninguna ortofoto con el texto ",
                                                "No hay más ortofotos con el texto ");
    connect(cmdAñadir, &QPushButton::clicked, this, [this] { Añadir(); });
    // While editing, the modify button accepts the input.
    connect(cmdModificar, &QPushButton::clicked, this, [this] { edicion_.editando ? Aceptar() : Modificar(); });
    connect(cmdBorrar, &QPushButton::clicked, this, [this] { Borrar(); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { BuscarOrtofoto(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { ImprimirOrtofotos(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { close(); });

    auto* apertura = new AperturaLista(this, ListView, [this] { return Inicio(); });
    apertura->ComaComoPunto(true);
    apertura->Cierre([this] { return edicion_.editando; },
                     [this] {
                         // The orthophoto on display, as shown (three decimals), for the caller.
                         OrtoActual.Ortofoto = defGeneral::QuitaBlancos(S(txtOrto->text()));
                         std::array<double, 8> v{};
                         // A corner that cannot be parsed is handed back as 0.
                         for (std::size_t k = 0; k < 8; ++k) v[k] = Valor(txtEsquinas[k]);
                         OrtoActual.FijaEsquinas(v);
                         return Lista.GuardaAlCerrar([this](const std::string& r) { MuestraArchivo(r); });
                     });
}

frmOrtos::~frmOrtos() = default;

// The name box comes first, then the corners in NombresEsquinas order, the same indexing CopiaFila
// uses.
std::vector<QLineEdit*> frmOrtos::Entradas() const {
    std::vector<QLineEdit*> e{txtOrto};
    e.insert(e.end(), txtEsquinas.begin(), txtEsquinas.end());
    return e;
}

// The full text also goes to Lista, for its own dialogs.
void frmOrtos::valCopyRight(const std::string& texto) {
    copyRight_ = texto;
    Lista.CopyRight = texto;
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

// orto is always overwritten. The result is true only when the orthophoto on hand has a name.
bool frmOrtos::LeerOrtoSeleccionada(RegOrtofoto& orto) const {
    orto = OrtoActual;
    return !OrtoActual.Nombre().empty();
}

std::int32_t frmOrtos::LeerListaOrtos(std::vector<RegOrtofoto>& ortos) const {
    std::int32_t n = 0;
    ortos = Lista.Lista.LeerListaOrtos(n);
    return n;
}

void frmOrtos::MuestraArchivo(const std::string& ruta) {
    lblArchivo->setText(ruta.empty() ? QString() : Q(defGeneral::AbreviaTexto(ruta, 50) + " "));
}

// Unlike the reference image list, there is no retry. A cancelled or empty choice clears
// ArchivoORT and a load error is shown, and either way the result is false.
bool frmOrtos::Inicio() {
    Eventos();
    bool cancelado = false;
    Lista.ArchivoORT = Lista.AbrirORT(cancelado);
    if (Lista.ArchivoORT.empty() || cancelado) {
        Lista.ArchivoORT.clear();
        return false;
    }
    MuestraArchivo(Lista.ArchivoORT);
    try {
        Lista.Carga();
    } catch (const ErrorSistema& e) {
        MuestraArchivo("");
        avisos().Mensaje(TextoErrorVentana(e), vbCritical, Lista.Titulo);
        return false;
    }
    // The file dialog and the messages gave the focus to their owner: the
    // window takes it back.
    raise();
    activateWindow();
    // A loaded but empty list only puts the focus on the add button.
    if (Lista.Lista.UltimoOrto >= 0)
        MuestraOrto(-1);
    else
        cmdAñadir->setFocus();
    return true;
}

void frmOrtos::MuestraListaOrtos(std::int32_t i) {
    const ListaOrtos& l = Lista.Lista;
    ListView->setUpdatesEnabled(false);
    const QSignalBlocker quieta(ListView);
    ListView->clear();
    // Repainting is turned back on before the early return for an empty list, because it was
    // suspended just above.
    if (l.UltimoOrto < 0) {
        ListView->setUpdatesEnabled(true);
        return;
    }
    QList<QTreeWidgetItem*> filas;
    for (std::int32_t k = 0; k <= l.UltimoOrto; ++k) {
        if (!l.EnUso(k)) continue;
        const RegOrtofoto& r = l.Registros[static_cast<std::size_t>(k)];
        QStringList columnas{Q(r.Nombre())};
        for (double v : r.Esquinas()) columnas << Q(TextoEsquina(v));
        filas.append(new QTreeWidgetItem(columnas));
    }
    ListView->addTopLevelItems(filas);
    // The saved order is reapplied, so record i is found by name. Signals are blocked up to the
    // end of the method, hence the explicit CopiaFila.
    orden_.Aplica(ListView);
    ListView->setUpdatesEnabled(true);
    lblNumero->setText(TextoNumero + QString::number(filas.size()));
    if (!l.EnUso(i)) return;
    const QString nombre = Q(l.Registros[static_cast<std::size_t>(i)].Nombre());
    for (int f = 0; f < ListView->topLevelItemCount(); ++f) {
        QTreeWidgetItem* fila = ListView->topLevelItem(f);
        if (fila->text(0) != nombre) continue;
        ListView->scrollToItem(fila);
        ListView->setCurrentItem(fila);
        CopiaFila(fila);
        break;
    }
}

void frmOrtos::MuestraOrto(std::int32_t i) {
    // A negative index means the first orthophoto in use. If there is none, every box is cleared.
    if (i < 0) i = Lista.Lista.SiguienteOrto(-1);
    if (i < 0) {
        for (QLineEdit* c : Entradas()) c->clear();
        ListView->clear();
        lblNumero->setText(QString(TextoNumero) + "0");
        cmdAñadir->setFocus();
        return;
    }
    MuestraListaOrtos(i);
    ListView->setFocus();
}

void frmOrtos::CopiaFila(QTreeWidgetItem* fila) {
    txtOrto->setText(fila->text(0));
    for (int k = 0; k < 8; ++k) txtEsquinas[static_cast<std::size_t>(k)]->setText(fila->text(k + 1));
}

// The record is found from the text in the name box, so it changes as the user types.
std::int32_t frmOrtos::IndiceOrtoActual() const { return Lista.Lista.IndiceNombre(S(txtOrto->text())); }

void frmOrtos::Añadir() {
    // Pressed while editing, this cancels: it leaves the edit state and shows again the record
    // that was current when editing began.
    if (edicion_.editando) {
        edicion_.Sale();
        MuestraOrto(IndiceEdicion);
        return;
    }
    IndiceEdicion = IndiceOrtoActual();
    añadiendo_ = true;
    edicion_.Entra("Añadir");
    txtOrto->setFocus();
}

// Only an existing orthophoto can be modified; otherwise the user hears a beep.
void frmOrtos::Modificar() {
    IndiceEdicion = IndiceOrtoActual();
    if (IndiceEdicion < 0) {
        avisos().Pitido();
        cmdAñadir->setFocus();
        return;
    }
    const RegOrtofoto r = Lista.Lista.Registros[static_cast<std::size_t>(IndiceEdicion)];
    añadiendo_ = false;
    edicion_.Entra("Modificar");
    // The boxes are refilled from the stored record and reformatted by TextoEsquina, not taken
    // from the row.
    txtOrto->setText(Q(r.Nombre()));
    const auto v = r.Esquinas();
    for (std::size_t k = 0; k < 8; ++k) txtEsquinas[k]->setText(Q(TextoEsquina(v[k])));
    txtOrto->setFocus();
}

void frmOrtos::Aceptar() {
    std::array<std::string, 8> esquinas;
    for (std::size_t k = 0; k < 8; ++k) esquinas[k] = S(txtEsquinas[k]->text());
    const std::string nombre = S(txtOrto->text());
    // Adding passes -1, so every existing name counts against the new one. Modifying passes the
    // record's own index, so it can keep its name.
    if (const FalloOrto f = CompruebaOrto(Lista.Lista, nombre, esquinas, añadiendo_ ? -1 : IndiceEdicion)) {
        avisos().Mensaje(f.mensaje, vbInformation, Lista.Titulo);
        (f.campo < 0 ? txtOrto : txtEsquinas[static_cast<std::size_t>(f.campo)])->setFocus();
        return;
    }
    ListaOrtos& l = Lista.Lista;
    std::int32_t i = IndiceEdicion;
    if (añadiendo_) {
        // A new orthophoto gets a slot appended at UltimoOrto.
        l.AmpliaListaOrtos();
        i = l.UltimoOrto;
    }
    l.Registros[static_cast<std::size_t>(i)] = OrtoTecleada(nombre, esquinas);
    l.Modificado = true;
    edicion_.Sale();
    MuestraOrto(i);
}

void frmOrtos::Borrar() {
    const std::int32_t i = IndiceOrtoActual();
    if (!ConfirmaBorrado(i >= 0, defGeneral::QuitaBlancos(S(txtOrto->text())), ListView, Lista.Titulo)) return;
    // ConfirmaBorrado returns false when i is -1, so the index is valid here.
    RegOrtofoto& r = Lista.Lista.Registros[static_cast<std::size_t>(i)];
    // The slot keeps its corners; only its name goes.
    r.Ortofoto = std::string(16, ' ');
    Lista.Lista.Modificado = true;
    // The next orthophoto after i is shown, or the first one when i was the last.
    MuestraOrto(Lista.Lista.SiguienteOrto(i));
}

void frmOrtos::BuscarOrtofoto() {
    try {
        busqueda_->Clic(
            Lista.Lista.UltimoOrto < 0, Lista.Titulo,
            [this](const std::string& t, std::int32_t despues) { return Lista.Lista.Busca(t, despues); },
            [this](std::int32_t i) { MuestraListaOrtos(i); });
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorVentana(e.Numero(), e.Descripcion() + " (BuscarOrtofoto)"), vbCritical,
                         Lista.Titulo);
    }
}

void frmOrtos::ImprimirOrtofotos() {
    // An empty list cannot be printed; the user hears a beep.
    if (Lista.Lista.UltimoOrto < 0) {
        avisos().Pitido();
        return;
    }
    ImprimeListadoLista(impresora_, Lista.Titulo, "Imprimir Ortofotos",
                        [this](const std::string& fecha) { return ListadoOrtos(Lista.Lista, copyRight_, Lista.ArchivoORT, fecha); });
}

void frmOrtos::closeEvent(QCloseEvent* evento) {
    // The close is always accepted. The edit state's own rules are applied through the Cierre
    // callbacks set in the constructor.
    evento->accept();
    if (Final) {
        // Final is called through a copy, so the callback stays alive even if it replaces or
        // clears Final while it runs.
        auto f = Final;
        f();
    }
}
