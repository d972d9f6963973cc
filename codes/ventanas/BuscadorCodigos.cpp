// The text search shared by the code windows.
#include "codes/ventanas/BuscadorCodigos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "codes/BuscaCodigos.h"
#include "codes/ventanas/AyudasVentana.h"
#include "codes/ventanas/MuestraVentana.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "platform/Avisos.h"

using namespace ayudas;

BuscadorCodigos::BuscadorCodigos(Ventana v, QComboBox* lista, QLineEdit* texto, QPushButton* boton)
    : v_(std::move(v)), lista_(lista), texto_(texto), boton_(boton) {}

// Zeroing the hit count makes the next press search from the start again; the button is usable
// only while the trimmed text is non-empty.
void BuscadorCodigos::TextoCambiado() {
    boton_->setEnabled(!defGeneral::QuitaBlancos(S(texto_->text())).empty());
    aciertos_ = 0;
    boton_->setText("&Buscar");
}

// The index changes with signals blocked, and the window's list-choice handling is then called
// directly, so it runs exactly once.
void BuscadorCodigos::Selecciona(int indice) {
    {
        const QSignalBlocker bloqueo(lista_);
        lista_->setCurrentIndex(indice);
    }
    v_.ListaElegida();
}

// The window's current code is saved in inicio first, so both the no-more-hits path and the error
// path can put the document back on it.
void BuscadorCodigos::Busca() {
    const std::string texto = defGeneral::QuitaBlancos(S(texto_->text()));
    if (texto.empty()) {
        avisos().Pitido();
        return;
    }
    if (!v_.Documento()) {
        avisos().Pitido();
        return;
    }
    clDat& dat = *v_.Documento();
    std::string inicio;
    std::optional<Reloj> reloj;
    // situa turns a code the document cannot place into an error, which the catch below shows.
    auto situa = [&](const std::string& nombre) {
        if (!dat.BuscaCodigo(nombre)) LanzaError(51602, "Situar Código Actual");
    };
    try {
        v_.LeeCodigoActual();
        inicio = v_.Codigo();
        if (v_.NumCodigos() <= 0) {
            avisos().Pitido();
            return;
        }
        v_.Mensaje("Buscando...");
        reloj.emplace();
        Eventos();
        const int indiceInicio = lista_->currentIndex();
        std::vector<std::string> nombres;
        for (int i = 0; i < lista_->count(); ++i) nombres.push_back(S(lista_->itemText(i)));
        // SiguienteAcierto gets the combo's texts in display order, the hits so far and the
        // window's type filter; a negative result means there is no further hit.
        const int i = busqueda::SiguienteAcierto(dat, nombres, texto, aciertos_, v_.Admitido);
        if (i >= 0) {
            ++aciertos_;
            // The found code's name is read back from the document's record and trimmed, then the
            // document is placed on it and reread so that the count and status text follow.
            v_.Codigo() = defGeneral::QuitaBlancos(dat.DatosCodigo().Nombre);
            situa(v_.Codigo());
            v_.LeeCodigoActual();
            boton_->setText("Siguien&te");
            Selecciona(i);
            return;
        }
        // The hourglass is dropped while the message box waits, then taken again for the return to
        // the starting code.
        reloj.reset();
        // With earlier hits this is the end of a round; with none, the search text is selected and
        // focused so it can be typed again.
        if (aciertos_ > 0) {
            avisos().Mensaje("No hay más códigos con el texto " + texto, vbOKOnly + vbInformation, v_.Titulo);
        } else {
            avisos().Mensaje("No se encontró ningún código con el texto " + texto, vbOKOnly + vbExclamation,
                             v_.Titulo);
            texto_->selectAll();
            texto_->setFocus();
        }
        aciertos_ = 0;
        boton_->setText("&Buscar");
        reloj.emplace();
        v_.Codigo() = inicio;
        situa(inicio);
        v_.LeeCodigoActual();
        Selecciona(indiceInicio);
    } catch (const std::exception& e) {
        reloj.reset();
        MuestraErrorCodigos(e, " (BuscarCódigo)", v_.Titulo);
        Ignora([&] {
            v_.Codigo() = inicio;
            dat.BuscaCodigo(inicio);
            v_.LeeCodigoActual();
        });
    }
}

// For example, 3 codes with "RIO" current give "Código actual: RIO  (Total 3 códigos)"; zero or
// fewer codes give the empty-list text.
std::string TextoCodigoActual(std::int32_t numCodigos, const std::string& codigo) {
    if (numCodigos <= 0) return "Lista de códigos vacía.";
    return "Código actual: " + codigo + "  (Total " + std::to_string(numCodigos) + " códigos)";
}

void MuestraErrorCodigos(const std::exception& e, const std::string& sufijo, const std::string& titulo) {
    std::string texto;
    // Errors of the program's own kind carry their number and description; any other exception is
    // shown with number 0 and its what() text.
    if (auto* s = dynamic_cast<const ErrorSistema*>(&e)) texto = TextoErrorVentana(s->Numero(), s->Descripcion() + sufijo);
    else texto = TextoErrorVentana(0, std::string(e.what()) + sufijo);
    avisos().Mensaje(texto, vbOKOnly + vbCritical, titulo);
}

// A linear scan that returns the first match, so when two entries differ only in case or blanks,
// the earlier one wins.
int EntradaDeCodigo(const QComboBox* lista, const std::string& nombre) {
    const std::string buscado = defGeneral::QuitaBlancos(nombre);
    for (int i = 0; i < lista->count(); ++i)
        if (defGeneral::IgualesSinMayusculas(defGeneral::QuitaBlancos(S(lista->itemText(i))), buscado)) return i;
    return -1;
}

bool PonEntradaDeCodigo(QComboBox* lista, const std::string& nombre) {
    const int i = EntradaDeCodigo(lista, nombre);
    if (i < 0) return false;
    const QSignalBlocker bloqueo(lista);
    lista->setCurrentIndex(i);
    return true;
}

void LeeCodigoDocumento(clDat& dat, std::int32_t& numCodigos, RegCodigo& registro, std::string& nombre) {
    numCodigos = dat.NumeroCodigos();
    if (numCodigos > 0) {
        registro = dat.DatosCodigo();
        nombre = dat.NombreCodigo();
    } else {
        nombre.clear();
    }
}

// Without a record both swatches are light grey (0xC0C0C0) and the description is cleared; with
// one, the description gets a trailing blank.
void MuestraDatosCodigo(QWidget* ventana, const RegCodigo* registro) {
    PintaColor(ventana->findChild<QLabel*>("picCColorV"), registro ? registro->ColorP : 0xC0C0C0);
    PintaColor(ventana->findChild<QLabel*>("picCColorP"), registro ? registro->ColorI : 0xC0C0C0);
    auto* descripcion = ventana->findChild<QLabel*>("lblDescActual");
    if (registro) descripcion->setText(Q(defGeneral::QuitaBlancos(registro->Descripcion) + " "));
    else descripcion->clear();
}
