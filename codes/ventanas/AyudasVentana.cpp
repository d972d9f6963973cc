// Small helpers of the code windows.
#include "codes/ventanas/AyudasVentana.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/PaginaCodigos.h"

namespace ayudas {

namespace {

// Each sorting helper builds its own collator with Spanish rules and letter case ignored, so texts
// differing only in case compare equal and keep their given order under the stable sorts below.
QCollator Colador() {
    QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

}  // namespace

// The entries come by value and are sorted in place. Signals are blocked while the list is
// rebuilt, and it ends with nothing selected (-1), so the window must pick an entry itself, for
// instance with SeleccionaNumero.
void LlenaCombo(QComboBox* c, std::vector<defCodigos::Entrada> entradas) {
    const QCollator colador = Colador();
    std::stable_sort(entradas.begin(), entradas.end(), [&](const auto& a, const auto& b) {
        return colador.compare(Q(a.Texto), Q(b.Texto)) < 0;
    });
    const QSignalBlocker bloqueo(c);
    c->clear();
    for (const auto& e : entradas) c->addItem(Q(e.Texto), static_cast<int>(e.Numero));
    c->setCurrentIndex(-1);
}

void OrdenaTextos(std::vector<QString>& textos) {
    const QCollator colador = Colador();
    std::stable_sort(textos.begin(), textos.end(),
                     [&](const QString& a, const QString& b) { return colador.compare(a, b) < 0; });
}

void OrdenaPares(std::vector<std::pair<QString, int>>& pares) {
    const QCollator colador = Colador();
    std::stable_sort(pares.begin(), pares.end(),
                     [&](const auto& a, const auto& b) { return colador.compare(a.first, b.first) < 0; });
}

// findData returns the first entry whose data equals the number; the change is made with signals
// blocked, so the window's selection handlers do not run.
bool SeleccionaNumero(QComboBox* c, std::int16_t numero) {
    const int i = c->findData(static_cast<int>(numero));
    if (i < 0) return false;
    const QSignalBlocker bloqueo(c);
    c->setCurrentIndex(i);
    return true;
}

// Each entry's data holds its number as an int, as LlenaCombo stored it; it is cast back to 16
// bits here.
std::optional<std::int16_t> NumeroElegido(const QComboBox* c) {
    if (c->currentIndex() < 0) return std::nullopt;
    return static_cast<std::int16_t>(c->currentData().toInt());
}

// Qt keeps override cursors on a stack, so nested Reloj objects each restore the pointer by one
// level.
Reloj::Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Reloj::~Reloj() { QApplication::restoreOverrideCursor(); }

void Eventos() { QCoreApplication::processEvents(); }

QString TextoCopyRight(const std::string& texto) { return Q(SubcadenaCaracteres(texto, 0, 8)); }

QPushButton* PieAceptarCancelar(QDialog* d, QWidget* cuerpo, const QString& nombreAceptar) {
    auto* aceptar = new QPushButton("&Aceptar", d);
    aceptar->setObjectName(nombreAceptar);
    auto* cancelar = new QPushButton("&Cancelar", d);
    cancelar->setObjectName("cmdCancelar");
    auto* copy = new QLabel(d);
    copy->setObjectName("lblCopyRight");
    auto* pie = new QHBoxLayout;
    pie->addWidget(copy);
    pie->addStretch(1);
    pie->addWidget(aceptar);
    pie->addWidget(cancelar);
    auto* raiz = new QVBoxLayout(d);
    raiz->addWidget(cuerpo);
    raiz->addLayout(pie);
    QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
    return aceptar;
}

}  // namespace ayudas
