// The code editor's definition wizard: page changes with their check and
// commit, which pages and controls are enabled, the navigation buttons, the
// recovery and abandon questions and the colour choice.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "core/base/ErrorInesperado.h"
#include "codes/ventanas/AyudasVentana.h"
#include "codes/ventanas/MuestraVentana.h"
#include "codes/ventanas/frmCodEd.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "platform/Avisos.h"

using namespace ayudas;

namespace {

// Maps a code's type to the wizard page that defines it, using the page numbers of RecogeFicha:
// 201 gives 2 (RecogeFichaLinea), 111 gives 3, 311 gives 4 and 401 gives 5. Any other type gives
// -1, and cmdGenSiguiente_Click then only beeps.
int FichaDeTipo(std::int16_t tipo) {
    switch (tipo) {
    case 101: case 102: case 111: return 3;
    case 201: case 202: case 203: return 2;
    case 301: case 302: case 303: case 311: return 4;
    case 401: return 5;
    default: return -1;
    }
}

}  // namespace

// Each button is named "cmd" + prefix + role, and HabilitaFichaGeneral and Control look buttons up
// by that name, so the General page has to be built with the prefix "Gen". On General, Siguiente
// is the only way forward and Anterior and Finalizar are disabled. On a type page it is the other
// way round.
QWidget* frmCodEd::Botonera(QWidget* pagina, const QString& prefijo, bool general) {
    auto* caja = new QWidget(pagina);
    auto* h = new QHBoxLayout(caja);
    h->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, const char*> botones[] = {{"Anterior", "<  Anterior"},
                                                          {"Siguiente", "Siguiente  >"},
                                                          {"Finalizar", "Finalizar"},
                                                          {"Recuperar", "Recuperar (Esc)"},
                                                          {"Cancelar", "Cancelar"}};
    h->addStretch(1);
    for (const auto& [nombre, texto] : botones) {
        auto* b = new QPushButton(QString::fromUtf8(texto), caja);
        b->setObjectName("cmd" + prefijo + nombre);
        h->addWidget(b);
        const QString n = nombre;
        if (n == "Anterior") {
            if (general) b->setEnabled(false);
            else connect(b, &QPushButton::clicked, this, [this] { cmdAnterior_Click(); });
        } else if (n == "Siguiente") {
            if (general) connect(b, &QPushButton::clicked, this, [this] { cmdGenSiguiente_Click(); });
            else b->setEnabled(false);
        } else if (n == "Finalizar") {
            if (general) b->setEnabled(false);
            else connect(b, &QPushButton::clicked, this, [this] { cmdFinalizar_Click(); });
        } else if (n == "Recuperar") {
            if (general) connect(b, &QPushButton::clicked, this, [this] { cmdGenRecuperar_Click(); });
            else connect(b, &QPushButton::clicked, this, [this] { cmdRecuperar_Click(); });
        } else {
            if (general) connect(b, &QPushButton::clicked, this, [this] { cmdGenCancelar_Click(); });
            else connect(b, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
        }
    }
    return caja;
}

// Returns true when the page's data has an error; CambiarFicha keeps the user on that page. An
// index outside 0..5, such as the -1 of a window not yet shown, counts as no error.
bool frmCodEd::RecogeFicha(int ficha) {
    switch (ficha) {
    case 0: return RecogeFichaCodigos();
    case 1: return RecogeFichaGeneral();
    case 2: return RecogeFichaLinea();
    case 3: return RecogeFichaSimbolo();
    case 4: return RecogeFichaTexto();
    case 5: return RecogeFichaTrama();
    default: return false;
    }
}

// Each presenting or commit step runs inside paso, which shows an exception and lets the page
// change go on, so a failing step does not leave the controls half enabled.
void frmCodEd::CambiarFicha(int nuevaFicha, bool verificar) {
    auto paso = [&](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            MuestraError(e, " (CambiarFicha)");
        }
    };
    // Going to the page already shown does nothing. ReaplicaFicha resets fichaActual_ to -1 when
    // it needs the list page rebuilt anyway.
    if (nuevaFicha == fichaActual_) return;
    cmdAceptar_->setEnabled(false);
    // Focus goes to the code chooser only when the list page is the target, and only if the check
    // passed.
    bool foco = nuevaFicha == 0;
    if (verificar) {
        bool error = false;
        // With verificar false, as the recover and abandon buttons use it, the current page is
        // neither checked nor committed.
        paso([&] { error = RecogeFicha(fichaActual_); });
        Eventos();
        Eventos();
        // A failed check keeps the current page and stops the move, so the code below only redraws
        // the page the user is already on.
        if (error) {
            foco = false;
            tabs_->setCurrentIndex(fichaActual_);
            nuevaFicha = fichaActual_;
        } else if (fichaActual_ >= 2 && fichaActual_ <= 5 && nuevaFicha == 0) {
            // The commit: the working record replaces the document's code.
            paso([&] {
                const RegCodigo copia = regTrabajo_;
                // The document's code is replaced only when a type page (2 to 5) is left for the
                // list page. Going from a type page back to General keeps the changes in
                // regTrabajo_ alone.
                dat_->FijaDatosCodigo(copia);
            });
            añadiendo_ = false;
            paso([&] { LeeCodigoActual(); });
        }
    }
    Eventos();
    Eventos();
    tabs_->setTabVisible(0, true);
    // The list page is disabled only on leaving it (or the -1 start) for a wizard page, so moving
    // between wizard pages leaves it as it was.
    if (fichaActual_ < 1 && nuevaFicha > 0) HabilitaFichaCodigos(false);
    tabs_->setTabVisible(1, true);
    HabilitaFichaGeneral(nuevaFicha == 1);
    // Every type page is hidden first and only the target is shown again, so at most one type page
    // is ever visible.
    for (int i = 2; i <= 5; ++i) tabs_->setTabVisible(i, false);
    Eventos();
    Eventos();
    switch (nuevaFicha) {
    case 0:
        HabilitaFichaCodigos(true);
        PresentaCodigos();
        break;
    case 1: paso([&] { PresentaFichaGeneral(); }); break;
    case 2: case 3: case 4: case 5:
        paso([&] {
            if (nuevaFicha == 2) PresentaFichaLinea();
            else if (nuevaFicha == 3) PresentaFichaSimbolo();
            else if (nuevaFicha == 4) PresentaFichaTexto();
            else PresentaFichaTrama();
        });
        tabs_->setTabVisible(nuevaFicha, true);
        tabs_->setCurrentIndex(nuevaFicha);
        break;
    default:
        // Reached only for a target outside 0..5.
        avisos().Mensaje("Error en cambio de ficha.", vbOKOnly + vbExclamation, Titulo());
        break;
    }
    Eventos();
    Eventos();
    if (nuevaFicha >= 0 && nuevaFicha <= 5) tabs_->setCurrentIndex(nuevaFicha);
    cmdAceptar_->setEnabled(nuevaFicha == 0);
    Eventos();
    if (foco) cboActual_->setFocus();
    Eventos();
    // fichaActual_ is read back from the tab widget rather than set to nuevaFicha, so after a
    // failed check it still names the page actually shown.
    fichaActual_ = tabs_->currentIndex();
}

void frmCodEd::HabilitaFichaCodigos(bool habilita) {
    tabs_->setTabEnabled(0, habilita);
    cboActual_->setEnabled(habilita);
    txtBuscar_->setEnabled(habilita);
    lista_->setEnabled(habilita);
    for (const char* b : {"cmdBorrar", "cmdModificar", "cmdAñadir", "cmdSelec", "cmdImprimir"})
        Control<QPushButton>(b)->setEnabled(habilita);
    // Buscar stays disabled while the search box holds only blanks, even when the page is enabled.
    cmdBuscar_->setEnabled(habilita && !defGeneral::QuitaBlancos(S(txtBuscar_->text())).empty());
}

void frmCodEd::HabilitaFichaGeneral(bool habilita) {
    tabs_->setTabEnabled(1, habilita);
    for (const char* c : {"cboTipo", "txtGenDesc", "cmdColorV", "cmdColorP", "chkPantalla", "chkImpresora",
                          "chkBloqueado", "chkSel1", "chkSel2", "chkSel3", "chkSel4", "cmdGenRecuperar",
                          "cmdGenCancelar", "cmdGenSiguiente"})
        Control<QWidget>(c)->setEnabled(habilita);
    // The three display options and their frame stay disabled and hidden whatever habilita is.
    for (const char* o : {"optNormal", "optTenue", "optResaltada"}) Control<QWidget>(o)->setEnabled(false);
    Control<QWidget>("fraVisualizacion")->setVisible(false);
}

void frmCodEd::ReaplicaFicha() {
    if (!dat_) return;
    // With no codes there is nothing to edit, so the window goes back to the list page without a
    // check.
    if (numCodigos_ < 1) {
        avisos().Pitido();
        fichaActual_ = -1;
        CambiarFicha(0, false);
        return;
    }
    // fichaActual_ still holds the old page, so this checks that page when the tab widget now
    // shows another one, and returns at once when they are the same.
    CambiarFicha(tabs_->currentIndex(), true);
}

// ---- Navigation buttons -------------------------------------------------------

void frmCodEd::cmdGenSiguiente_Click() {
    const int ficha = FichaDeTipo(regTrabajo_.Tipo);
    if (ficha < 0) {
        avisos().Pitido();
        return;
    }
    CambiarFicha(ficha, true);
}

void frmCodEd::cmdAnterior_Click() { CambiarFicha(1, true); }

void frmCodEd::cmdFinalizar_Click() { CambiarFicha(0, true); }

// Answering OK reloads the code from the document and drops the working record's edits. Either
// answer ends on General without a check. PresentaFichaGeneral is called directly because
// CambiarFicha returns early when General is already shown.
void frmCodEd::cmdGenRecuperar_Click() {
    if (avisos().Mensaje("Se dispone a recuperar los valores\nanteriores del código " + valCodigo_,
                         vbOKCancel + vbExclamation, Titulo()) == vbOK) {
        try {
            LeeCodigoActual();
        } catch (const std::exception& e) {
            MuestraError(e);
        }
    }
    CambiarFicha(1, false);
    PresentaFichaGeneral();
}

void frmCodEd::cmdRecuperar_Click() {
    // Moves to General without a check before asking, so the question and its outcome are the same
    // as from General.
    CambiarFicha(1, false);
    cmdGenRecuperar_Click();
}

void frmCodEd::cmdGenCancelar_Click() {
    const std::string texto = std::string("Se dispone a abandonar:\n") +
                              (añadiendo_ ? "añadir el código " : "modificar el código ") + valCodigo_;
    if (avisos().Mensaje(texto, vbOKCancel + vbExclamation, Titulo()) == vbOK) {
        // When adding, the new code already exists in the document and is deleted here, so
        // abandoning leaves the document as before.
        if (añadiendo_) {
            añadiendo_ = false;
            try {
                dat_->BorraCodigo(false);
            } catch (const std::exception& e) {
                MuestraError(e);
            }
        }
        Ignora([&] { LeeCodigoActual(); });
        // Goes to the list page without a check, so nothing from the working record is committed.
        CambiarFicha(0, false);
        return;
    }
    CambiarFicha(1, false);
    PresentaFichaGeneral();
}

void frmCodEd::cmdCancelar_Click() {
    CambiarFicha(1, false);
    cmdGenCancelar_Click();
}

// ---- Colours ---------------------------------------------------------------------

std::int32_t frmCodEd::EligeColor(std::int32_t color) {
    // The colour passed in comes back unchanged if the dialog is cancelled or fails. An
    // ErrorSistema is dropped silently, and any other exception is reported as unexpected.
    std::int32_t elegido = color;
    try {
        if (avisos().EligeColor(color, elegido)) return elegido;
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString());
    }
    return color;
}

void frmCodEd::cmdColor_Click(bool pantalla) {
    // A reference into regTrabajo_, so the chosen colour goes straight into the working record.
    std::int32_t& color = pantalla ? regTrabajo_.ColorP : regTrabajo_.ColorI;
    color = EligeColor(color);
    PintaColor(Control<QLabel>(pantalla ? "picColorV" : "picColorP"), color);
    Control<QLabel>(pantalla ? "lblColorV" : "lblColorP")->setText(Q(defCodigos::ColorHex(color)));
}
