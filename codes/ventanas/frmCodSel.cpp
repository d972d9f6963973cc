// The code-set dialog.
#include "codes/ventanas/frmCodSel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "codes/ConjuntosCodigos.h"
#include "codes/ventanas/AyudasVentana.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Avisos.h"

using namespace ayudas;

namespace {
constexpr const char* Titulo = "Quimbrel-Selección de Códigos";
}

frmCodSel::frmCodSel(QWidget* padre) : QDialog(padre) {
    setObjectName("frmCodSel");
    setWindowTitle(QString::fromUtf8(Titulo));
    auto* f1 = new QGroupBox(QString::fromUtf8("Selección de códigos"), this);
    f1->setObjectName("Frame1");
    lstSel_ = new QListWidget(f1);
    lstSel_->setObjectName("lstSel");
    lstSel_->setMinimumSize(460, 260);
    cboSel_ = new QComboBox(f1);
    cboSel_->setObjectName("cboSel");
    txtNivel_ = new QLineEdit(f1);
    txtNivel_->setObjectName("txtNivel");
    txtNivel_->setMaximumWidth(70);
    auto boton = [&](QWidget* p, const char* nombre, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), p);
        b->setObjectName(nombre);
        return b;
    };
    auto* todos = boton(f1, "cmdTodos", "Activar &Todos");
    auto* desact = boton(f1, "cmdDesact", "&Desactivar Todos");
    auto* invertir = boton(f1, "cmdInvertir", "&Invertir Selección");
    auto* nivel = boton(f1, "cmdNivel", "Act. &Nivel");
    auto* niveles = boton(f1, "cmdNiveles", "Todos los Ni&veles");
    auto* botones = new QVBoxLayout;
    botones->addWidget(new QLabel(QString::fromUtf8("Selección:"), f1));
    botones->addWidget(cboSel_);
    botones->addSpacing(8);
    botones->addWidget(todos);
    botones->addWidget(desact);
    botones->addWidget(invertir);
    botones->addSpacing(8);
    auto* fila = new QHBoxLayout;
    fila->addWidget(txtNivel_);
    fila->addWidget(nivel);
    botones->addLayout(fila);
    botones->addWidget(niveles);
    botones->addStretch(1);
    auto* h1 = new QHBoxLayout(f1);
    h1->addWidget(lstSel_, 1);
    h1->addLayout(botones);

    auto* f2 = new QGroupBox(QString::fromUtf8("Elementos gráficos a visualizar"), this);
    f2->setObjectName("Frame2");
    cboVis_ = new QComboBox(f2);
    cboVis_->setObjectName("cboVis");
    auto* h2 = new QHBoxLayout(f2);
    h2->addWidget(new QLabel(QString::fromUtf8("Selección:"), f2));
    h2->addWidget(cboVis_, 1);

    auto* salir = boton(this, "cmdSalir", "&Aceptar");
    auto* copy = new QLabel(this);
    copy->setObjectName("lblCopyRight");
    auto* pie = new QHBoxLayout;
    pie->addWidget(f2, 1);
    pie->addWidget(copy);
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(f1, 1);
    v->addLayout(pie);

    // itemChanged also fires for the check states set while the list is being filled. llenando_
    // keeps those from counting as user changes, while every check made by the user or by Marca
    // calls Cambio.
    connect(cboSel_, &QComboBox::activated, this, [this](int) { cboSel_Click(); });
    connect(lstSel_, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        if (!llenando_) Cambio();
    });
    // The level button is enabled only while the level box holds non-blank text. Carga clears the
    // box and disables the button to match.
    connect(txtNivel_, &QLineEdit::textChanged, this,
            [this, nivel](const QString& t) { nivel->setEnabled(!t.trimmed().isEmpty()); });
    connect(todos, &QPushButton::clicked, this, [this] {
        Marca("¿Desea ACTIVAR todos los códigos en " + S(cboSel_->currentText()) + "?",
              [](QListWidgetItem*, bool) { return true; });
    });
    connect(desact, &QPushButton::clicked, this, [this] {
        Marca("¿Desea DESACTIVAR todos los códigos en " + S(cboSel_->currentText()) + "?",
              [](QListWidgetItem*, bool) { return false; });
    });
    connect(invertir, &QPushButton::clicked, this, [this] {
        Marca("¿Desea INVERTIR la selección en " + S(cboSel_->currentText()) + "?",
              [](QListWidgetItem*, bool marcada) { return !marcada; });
    });
    connect(nivel, &QPushButton::clicked, this, [this] { cmdNivel_Click(); });
    connect(niveles, &QPushButton::clicked, this, [this] {
        Marca("¿Desea ACTIVAR los códigos de TODOS LOS NIVELES < 9000 en " + S(cboSel_->currentText()) + "?",
              [](QListWidgetItem* e, bool) {
                  // Every entry is checked or unchecked by MarcaTodosNiveles applied to the level
                  // stored in the item's data; the entry's current check does not matter.
                  return conjuntos::MarcaTodosNiveles(conjuntos::NivelEntrada(e->data(Qt::UserRole).toInt()));
              });
    });
    connect(salir, &QPushButton::clicked, this, [this] { accept(); });
}

// Loads only once, on the first show that has a document. A show without dat_ leaves cargado_
// false, so a later show can still load.
void frmCodSel::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!dat_) return;  // nothing to list without a document
    if (!cargado_) {
        cargado_ = true;
        Carga();
    }
}

void frmCodSel::Carga() {
    Reloj reloj;
    findChild<QLabel*>("lblCopyRight")->setText(TextoCopyRight(copyRight_));
    txtNivel_->clear();
    findChild<QPushButton*>("cmdNivel")->setEnabled(false);
    std::int16_t modo = 0;
    // modo starts at 0 and stays 0 unless this call sets it. A mode of 0 then falls back to the
    // first entry of each combo.
    Ignora([&] { modo = dat_->ModoVisualizacion(); });
    Eventos();
    // Closed while the events ran: the document is no longer this window's.
    if (!dat_) return;
    // cboVis_ lists every mode and cboSel_ only the editable ones. Both keep the mask as item data
    // and preselect the document's current mode when they have it.
    for (const auto& m : conjuntos::Modos()) cboVis_->addItem(QString::fromUtf8(m.Texto), static_cast<int>(m.Mascara));
    if (!SeleccionaNumero(cboVis_, modo)) cboVis_->setCurrentIndex(0);
    for (const auto& m : conjuntos::Editables())
        cboSel_->addItem(QString::fromUtf8(m.Texto), static_cast<int>(m.Mascara));
    if (!SeleccionaNumero(cboSel_, modo)) cboSel_->setCurrentIndex(0);
    cboSel_Click();
}

void frmCodSel::cboSel_Click() {
    const auto m = NumeroElegido(cboSel_);
    // A missing selection or a mask of 0 only beeps and leaves the list as it is.
    if (!m || *m == 0) {
        avisos().Pitido();
        return;
    }
    PresentaConjunto(*m);
}

void frmCodSel::OlvidaCambios() {
    cambiosPendientes_ = false;
    nombreConjunto_.clear();
    mascaraConjunto_ = 0;
}

// Also points cboVis_ at the set being shown, so the display mode written on close follows the
// last set shown unless the user changes cboVis_ afterwards.
void frmCodSel::PresentaConjunto(std::int16_t mascara) {
    Reloj reloj;
    SeleccionaNumero(cboVis_, mascara);
    // Must run before the list is cleared, because GuardaConjunto reads the check marks still in
    // lstSel_ together with the previous set's mask.
    if (cambiosPendientes_) Ignora([&] { GuardaConjunto(); });
    bool hay = false;
    Ignora([&] { hay = dat_->PrimerCodigo(); });
    // A document with no codes beeps and drops any pending changes, leaving the old list on
    // screen.
    if (!hay) {
        avisos().Pitido();
        OlvidaCambios();
        return;
    }
    llenando_ = true;
    lstSel_->hide();
    lstSel_->clear();
    std::vector<std::pair<QString, int>> entradas;
    std::vector<bool> marcadas;
    std::vector<std::int32_t> datos;
    // Walks the document's code cursor and keeps only records of code type. Each text is paired
    // with its index in marcadas and datos, so after OrdenaPares sorts the texts, each item still
    // gets its own check and data. Example: codes B (flags 2) and A (flags 1) are read in that
    // order with mask 1, giving entradas {("B",0),("A",1)} and marcadas {false,true}. After
    // sorting, A comes first and takes marcadas[1], so it is checked.
    for (; hay; hay = dat_->SiguienteCodigo()) {
        Ignora([&] {
            if (!defGraf::EsTipoCodigo(dat_->TipoCodigo())) return;
            const RegCodigo r = dat_->DatosCodigo();
            entradas.emplace_back(Q(conjuntos::TextoEntrada(r)), static_cast<int>(marcadas.size()));
            // Checked when the code's flags share any bit with the set's mask.
            marcadas.push_back((mascara & r.Banderas) != 0);
            datos.push_back(conjuntos::DatoEntrada(r));
        });
    }
    OrdenaPares(entradas);
    for (const auto& [texto, i] : entradas) {
        auto* item = new QListWidgetItem(texto, lstSel_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setData(Qt::UserRole, datos[i]);
        item->setCheckState(marcadas[i] ? Qt::Checked : Qt::Unchecked);
    }
    if (lstSel_->count() > 0) lstSel_->setCurrentRow(0);
    lstSel_->show();
    llenando_ = false;
    // A freshly shown list has nothing pending.
    OlvidaCambios();
}

// Records the set currently chosen in cboSel_. GuardaConjunto later writes with this name and
// mask, even if the combo has moved on to another set by then.
void frmCodSel::Cambio() {
    cambiosPendientes_ = true;
    nombreConjunto_ = S(cboSel_->currentText());
    mascaraConjunto_ = static_cast<std::int16_t>(cboSel_->currentData().toInt());
}

template <class F>
void frmCodSel::Marca(const std::string& pregunta, F regla) {
    // Any answer but Yes leaves every check unchanged.
    if (avisos().Mensaje(pregunta, vbYesNo + vbQuestion, Titulo) != vbYes) return;
    const int actual = lstSel_->currentRow();
    lstSel_->hide();
    for (int i = 0; i < lstSel_->count(); ++i) {
        QListWidgetItem* e = lstSel_->item(i);
        // The rule receives the item and its present check state and returns the new one. Each
        // setCheckState can fire itemChanged; the explicit Cambio below marks the set as changed
        // even when the list is empty.
        const bool marca = regla(e, e->checkState() == Qt::Checked);
        e->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
    }
    Cambio();
    lstSel_->setCurrentRow(actual);
    lstSel_->show();
    lstSel_->setFocus();
}

void frmCodSel::cmdNivel_Click() {
    const double v = defGeneral::ValNum(S(txtNivel_->text()));
    // Only values from 1 to 9999 inclusive are accepted. Anything else, including text that ValNum
    // reads as 0, shows the message and selects the text for correction.
    if (v < 1 || v > 9999) {
        avisos().Mensaje("Nivel topológico no válido.\n(Valores válidos 1 a 9999).", vbOKOnly + vbExclamation, Titulo);
        txtNivel_->selectAll();
        txtNivel_->setFocus();
        return;
    }
    const std::int32_t n = defCodigos::RedondeoPar(v);
    Marca("¿Desea ACTIVAR los códigos del NIVEL " + std::to_string(n) + " en " + S(cboSel_->currentText()) + "?",
          [n](QListWidgetItem* e, bool) {
              // MarcaNivel decides each check from the entry's text, its stored level and the
              // requested level n.
              return conjuntos::MarcaNivel(S(e->text()), conjuntos::NivelEntrada(e->data(Qt::UserRole).toInt()), n);
          });
}

void frmCodSel::GuardaConjunto() {
    // With the dialog in read-only mode, this returns without writing, and the pending flag stays
    // set.
    if (!cambiosPendientes_ || soloConsulta_) return;
    bool hay = false;
    Ignora([&] { hay = dat_->PrimerCodigo(); });
    if (!hay) {
        OlvidaCambios();
        return;
    }
    bool docSoloConsulta = false;
    Ignora([&] { docSoloConsulta = dat_->SoloConsulta(); });
    if (!docSoloConsulta &&
        avisos().Mensaje("¿Desea guardar definitivamente los cambios en " + nombreConjunto_ + "?",
                         vbYesNo + vbQuestion, Titulo) != vbYes) {
        // Answering No drops the pending changes without writing anything.
        OlvidaCambios();
        return;
    }
    Reloj reloj;
    // Each item's code name is rebuilt from its text and data and looked up in the document. A
    // name that is not found shows a message and is skipped. For codes of code type, only the
    // set's bits change: with flags 5 and mask 2, a checked item writes 7 and an unchecked item
    // writes 5.
    for (int i = 0; i < lstSel_->count(); ++i) {
        QListWidgetItem* e = lstSel_->item(i);
        const std::string nombre = conjuntos::NombreEntrada(S(e->text()), e->data(Qt::UserRole).toInt());
        Ignora([&] {
            if (!dat_->BuscaCodigo(nombre)) {
                avisos().Mensaje("No se encontró el código " + nombre, vbOKOnly + vbExclamation, Titulo);
                return;
            }
            if (!defGraf::EsTipoCodigo(dat_->TipoCodigo())) return;
            const std::int16_t b = dat_->BanderasCodigo();
            dat_->FijaBanderasCodigo(static_cast<std::int16_t>(e->checkState() == Qt::Checked ? (b | mascaraConjunto_)
                                                                                             : (b & ~mascaraConjunto_)));
        });
    }
    OlvidaCambios();
}

// Runs on every close, whether accepted or rejected. It writes the display mode from cboVis_,
// saves pending changes, then clears dat_ so that a Carga still waiting in Eventos stops.
void frmCodSel::done(int r) {
    if (dat_) {
        if (const auto m = NumeroElegido(cboVis_)) Ignora([&] { dat_->FijaModoVisualizacion(*m); });
        if (cambiosPendientes_) Ignora([&] { GuardaConjunto(); });
        dat_ = nullptr;
    }
    QDialog::done(r);
}
