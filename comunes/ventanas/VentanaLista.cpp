#include "comunes/ventanas/VentanaLista.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Avisos.h"

AperturaLista::AperturaLista(QWidget* ventana, QTreeWidget* lista, std::function<bool()> inicio,
                             std::function<void()> alFallar)
    : QObject(ventana), ventana_(ventana), lista_(lista), inicio_(std::move(inicio)), alFallar_(std::move(alFallar)) {
    ventana_->installEventFilter(this);
    lista_->installEventFilter(this);
    qApp->installEventFilter(this);
    // No sort mark until the first click on a header.
    lista_->header()->setSectionsClickable(true);
    lista_->header()->setSortIndicatorShown(false);
}

AperturaLista::~AperturaLista() { qApp->removeEventFilter(this); }

void AperturaLista::PrimerFoco() {
    if (!primeraVez_) return;
    primeraVez_ = false;
    QTimer::singleShot(0, this, [this] {
        if (!inicio_()) alFallar_();
    });
}

bool AperturaLista::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ventana_ && evento->type() == QEvent::Show && primeraVez_) {
        // The list, first in the tab order, takes the focus when the window
        // opens; the list is opened then, even before the window is activated.
        lista_->setFocus();
        QTimer::singleShot(0, this, [this] { PrimerFoco(); });
    }
    if (objeto == lista_ && evento->type() == QEvent::FocusIn) PrimerFoco();
    if (evento->type() == QEvent::KeyPress && ventana_->isActiveWindow()) {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w && (w == ventana_ || ventana_->isAncestorOf(w))) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                defGeneral::PulsaTab();
                return true;
            }
            if (comaComoPunto_ && tecla->text() == ",") {
                if (auto* c = qobject_cast<QLineEdit*>(w)) c->insert(".");
                return true;
            }
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void OrdenColumnas::Clic(QTreeWidget* lista, int columna) {
    ascendente_ = !ascendente_;
    columna_ = columna;
    lista->header()->setSortIndicatorShown(true);
    Aplica(lista);
}

void OrdenColumnas::Aplica(QTreeWidget* lista) const {
    if (columna_ >= 0) lista->sortItems(columna_, ascendente_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

BusquedaLista::BusquedaLista(QLineEdit* texto, QPushButton* boton, std::string ninguno, std::string ningunoMas)
    : texto_(texto), boton_(boton), ninguno_(std::move(ninguno)), ningunoMas_(std::move(ningunoMas)) {
    boton_->setEnabled(false);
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
        QApplication::processEvents();
        i = busca(t, UltimoEncontrado);
    }
    if (i >= 0) {
        UltimoEncontrado = i;
        boton_->setText("Siguien&te");
        muestra(i);
        return;
    }
    if (UltimoEncontrado == -1) {
        avisos().Mensaje(ninguno_ + t, vbExclamation, titulo);
        texto_->selectAll();
        texto_->setFocus();
    } else {
        avisos().Mensaje(ningunoMas_ + t, vbInformation, titulo);
    }
    Reinicia();
}
