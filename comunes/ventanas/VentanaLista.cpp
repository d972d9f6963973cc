/*
 * Implements the list windows' shared pieces. An event filter opens the list once, on the first
 * focus, gates the window's close and rewrites the Enter and comma keys. Alongside it are a
 * header-click sort, a search that resumes after the last slot found, the two edit states of the
 * command frames, the printed listing and the delete question. AperturaLista acts on events it
 * receives, and the others act on calls from the window's handlers. BusquedaLista keeps
 * UltimoEncontrado between clicks, and OrdenColumnas keeps its column and direction so Aplica can
 * restore them after each refill.
 */
#include "comunes/ventanas/VentanaLista.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/base/ErrorSistema.h"
#include "platform/Avisos.h"
#include "platform/Impresora.h"
#include "platform/Sistema.h"

AperturaLista::AperturaLista(QWidget* ventana, QTreeWidget* lista, std::function<bool()> inicio)
    : QObject(ventana), ventana_(ventana), lista_(lista), inicio_(std::move(inicio)) {
    // Three filters: the window for Show and Close, the list for FocusIn, and the whole
    // application for key presses, so keys reach this filter before any child control handles
    // them.
    ventana_->installEventFilter(this);
    lista_->installEventFilter(this);
    qApp->installEventFilter(this);
    // No sort mark until the first click on a header.
    lista_->header()->setSectionsClickable(true);
    lista_->header()->setSortIndicatorShown(false);
}

// Only the application-wide filter is removed by hand; the filters on the window and the list go
// when this object, a child of the window, is destroyed.
AperturaLista::~AperturaLista() { qApp->removeEventFilter(this); }

void AperturaLista::Cierre(std::function<bool()> editando, std::function<bool()> guardar) {
    editando_ = std::move(editando);
    guardar_ = std::move(guardar);
}

void AperturaLista::PrimerFoco() {
    // primeraVez_ lets the list open only once, whichever of the list's FocusIn or the timer set
    // on Show comes first.
    if (!primeraVez_) return;
    primeraVez_ = false;
    // The opening is deferred until the current event has been handled, so neither inicio nor a
    // resulting close runs inside the focus or show event; sinLista_ then lets that close through
    // without the edit and save gate.
    QTimer::singleShot(0, this, [this] {
        if (inicio_()) return;
        sinLista_ = true;
        ventana_->close();
    });
}

bool AperturaLista::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ventana_ && evento->type() == QEvent::Show && primeraVez_) {
        // The list, first in the tab order, takes the focus when the window
        // opens; the list is opened then, even before the window is activated.
        lista_->setFocus();
        // A second route through the timer, for when setting the focus does not produce a FocusIn
        // on the list.
        QTimer::singleShot(0, this, [this] { PrimerFoco(); });
    }
    if (objeto == lista_ && evento->type() == QEvent::FocusIn) PrimerFoco();
    // Returning true with the event ignored keeps the window open; guardar runs only when no entry
    // is being edited.
    if (objeto == ventana_ && evento->type() == QEvent::Close && !sinLista_) {
        if (editando_ && editando_()) {
            avisos().Pitido();
            evento->ignore();
            return true;
        }
        if (guardar_ && !guardar_()) {
            evento->ignore();
            return true;
        }
    }
    // The application filter sees key presses for every window; only those aimed at this window or
    // its descendants while it is active are rewritten, and each rewritten key is swallowed.
    if (evento->type() == QEvent::KeyPress && ventana_->isActiveWindow()) {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w && (w == ventana_ || ventana_->isAncestorOf(w))) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                defGeneral::PulsaTab();
                return true;
            }
            // A comma is swallowed anywhere in the window; only a line edit receives the point in
            // its place.
            if (comaComoPunto_ && tecla->text() == ",") {
                if (auto* c = qobject_cast<QLineEdit*>(w)) c->insert(".");
                return true;
            }
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void OrdenColumnas::Clic(QTreeWidget* lista, int columna) {
    // The direction flips on every click, even on a new column: a first click sorts ascending, and
    // a following click on another column sorts that one descending.
    ascendente_ = !ascendente_;
    columna_ = columna;
    lista->header()->setSortIndicatorShown(true);
    Aplica(lista);
}

void OrdenColumnas::Aplica(QTreeWidget* lista) const {
    // columna_ stays -1 until the first header click, so refills before then keep the order they
    // were filled in.
    if (columna_ >= 0) lista->sortItems(columna_, ascendente_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

BusquedaLista::BusquedaLista(QLineEdit* texto, QPushButton* boton, std::string ninguno, std::string ningunoMas)
    : texto_(texto), boton_(boton), ninguno_(std::move(ninguno)), ningunoMas_(std::move(ningunoMas)) {
    boton_->setEnabled(false);
    // With the button as context, the connection lives as long as the button; a blank or
    // spaces-only text leaves it disabled, and any change restarts the search from the first slot.
    QObject::connect(texto_, &QLineEdit::textChanged, boton_, [this] {
        boton_->setEnabled(!defGeneral::QuitaBlancos(texto_->text().toStdString()).empty());
        Reinicia();
    });
}

void BusquedaLista::Reinicia() {
    UltimoEncontrado = -1;
    boton_->setText("&Buscar");
}

void BusquedaLista::Clic(bool vacia, const std::string& titulo,
                         const std::function<std::int32_t(const std::string&, std::int32_t)>& busca,
                         const std::function<void(std::int32_t)>& muestra) {
    if (vacia) {
        avisos().Pitido();
        return;
    }
    const std::string t = defGeneral::QuitaBlancos(texto_->text().toStdString());
    if (t.empty()) {
        texto_->setText(QString());
        avisos().Pitido();
        return;
    }
    std::int32_t i = -1;
    {
        // The hourglass while the slots are walked.
        struct Reloj {
            Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
            ~Reloj() { QApplication::restoreOverrideCursor(); }
        } reloj;
        // Lets the wait cursor appear before a possibly long walk of the slots.
        QApplication::processEvents();
        i = busca(t, UltimoEncontrado);
    }
    if (i >= 0) {
        // The slot found becomes the starting point of the next click, whose search begins after
        // it.
        UltimoEncontrado = i;
        boton_->setText("Siguien&te");
        muestra(i);
        return;
    }
    // Still -1 means nothing matched at all; otherwise earlier hits exist and the end was reached.
    // Either way the search restarts, so the next click begins again from the first slot.
    if (UltimoEncontrado == -1) {
        avisos().Mensaje(ninguno_ + t, vbExclamation, titulo);
        texto_->selectAll();
        texto_->setFocus();
    } else {
        avisos().Mensaje(ningunoMas_ + t, vbInformation, titulo);
    }
    Reinicia();
}

void ImprimeListadoLista(Impresora* imp, const std::string& titulo, const std::string& procedimiento,
                         const std::function<std::vector<LineaListado>(const std::string& fecha)>& lineas) {
    // Tracks whether the override cursor is set, so it is restored exactly once on every exit
    // path.
    bool reloj = false;
    try {
        // A missing printer goes through the same catch as a printing failure; AnulaDocumento is
        // then skipped because imp is null.
        if (!imp) throw ErrorSistema(482, "No hay ninguna impresora.");
        // A declined printer prompt returns before the hourglass is set, so there is nothing to
        // restore.
        if (!imprime::PreparaImpresora(*imp, titulo)) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        reloj = true;
        QApplication::processEvents();
        // The current date-time is floored to a whole value before being formatted as the regional
        // date handed to the line maker.
        const std::vector<LineaListado> l = lineas(sistema().FechaRegional(std::floor(sistema().FechaHoraActual())));
        if (!l.empty()) imprime::ImprimeListado(*imp, l);
    } catch (const ErrorSistema& e) {
        // Only ErrorSistema is caught here; the cursor is restored before the message box so the
        // box does not show the hourglass.
        if (reloj) QApplication::restoreOverrideCursor();
        reloj = false;
        avisos().Mensaje(TextoErrorVentana(e.Numero(), e.Descripcion() + " (" + procedimiento + ")"), vbCritical,
                         titulo);
        if (imp) imp->AnulaDocumento();
    }
    if (reloj) QApplication::restoreOverrideCursor();
}

MarcosLista CreaMarcosLista(QWidget* padre, int largoBusqueda) {
    MarcosLista m;
    // Each widget is parented to padre or to its frame, so Qt frees them together; placing the two
    // frames is left to the caller.
    m.Editar = new QGroupBox("Editar", padre);
    m.Añadir = new QPushButton("&Añadir", m.Editar);
    m.Modificar = new QPushButton("&Modificar", m.Editar);
    m.Borrar = new QPushButton("Bo&rrar", m.Editar);
    auto* e = new QHBoxLayout(m.Editar);
    e->addWidget(m.Añadir);
    e->addWidget(m.Modificar);
    e->addWidget(m.Borrar);
    m.Buscar = new QGroupBox("Buscar", padre);
    m.Texto = new QLineEdit(m.Buscar);
    m.Texto->setMaxLength(largoBusqueda);
    m.BotonBuscar = new QPushButton("&Buscar", m.Buscar);
    auto* b = new QHBoxLayout(m.Buscar);
    // The text box takes the row's spare width, and the button keeps its own size.
    b->addWidget(m.Texto, 1);
    b->addWidget(m.BotonBuscar);
    return m;
}

void EdicionLista::Entra(const QString& titulo) {
    editando = true;
    // marcos must be set before Entra or Sale is called, since both dereference it.
    marcos->Editar->setTitle(titulo);
    marcos->Añadir->setText("&Cancelar");
    marcos->Modificar->setText("Acep&tar");
    for (QWidget* w : ocultos) w->hide();
    for (QWidget* w : inactivos) w->setEnabled(false);
    for (QLineEdit* c : cajas) {
        c->clear();
        c->setEnabled(true);
    }
}

void EdicionLista::Sale() {
    editando = false;
    marcos->Editar->setTitle("Editar");
    marcos->Añadir->setText("&Añadir");
    marcos->Modificar->setText("&Modificar");
    for (QWidget* w : ocultos) w->show();
    for (QWidget* w : inactivos) w->setEnabled(true);
    // The boxes keep their text, so the last entry stays visible while browsing.
    for (QLineEdit* c : cajas) c->setEnabled(false);
}

bool ConfirmaBorrado(bool hay, const std::string& entrada, QTreeWidget* lista, const std::string& titulo) {
    // A cancel on an existing entry gives no beep; every false result leaves the focus on the list
    // view.
    if (hay && avisos().Mensaje("Se dispone a borrar el registro:\n" + entrada, vbExclamation + vbOKCancel, titulo) == vbOK)
        return true;
    if (!hay) avisos().Pitido();
    lista->setFocus();
    return false;
}
