// The code editor's buttons that open the code-set dialog and print the list.
#include <QComboBox>

#include "codes/ImprimeCodigos.h"
#include "codes/ventanas/AyudasVentana.h"
#include "codes/ventanas/frmCodEd.h"
#include "codes/ventanas/frmCodSel.h"
#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "platform/Avisos.h"
#include "platform/Impresora.h"

using namespace ayudas;

void frmCodEd::cmdSelec_Click() {
    {
        // The dialog is scoped so that it is destroyed before PresentaCodigos redraws the list
        // from the document.
        frmCodSel d(this);
        d.valCopyRight(copyRight_);
        d.valSoloConsulta(soloConsulta_);
        d.valDat(dat_);
        d.setWindowIcon(windowIcon());
        d.exec();
    }
    PresentaCodigos();
}

void frmCodEd::cmdImprimir_Click() {
    std::string recordado;
    std::optional<Reloj> reloj;
    try {
        LeeCodigoActual();
        // The current code is remembered, because printing moves the document off it and it must
        // be found again afterwards.
        recordado = valCodigo_;
        // An empty list only beeps, before any printer is asked for.
        if (numCodigos_ < 1) {
            avisos().Pitido();
            return;
        }
        if (!impresora_) throw ErrorSistema(482, "No hay ninguna impresora.");
        if (!imprime::PreparaImpresora(*impresora_, Titulo())) return;
        if (eventos_) eventos_->EBarMensaje("Imprimiendo...");
        reloj.emplace();
        Eventos();
        std::vector<std::string> nombres;
        // The names printed are exactly those in the chooser, in its order.
        for (int i = 0; i < cboActual_->count(); ++i) nombres.push_back(S(cboActual_->itemText(i)));
        imprime::ImprimeLista(*impresora_, *dat_, nombres, opciones_, copyRight_, regTrabajo_);
        // A code that can't be found again is raised as an error, which the handler below shows.
        if (!dat_->BuscaCodigo(recordado)) LanzaError(51602, "Situar Código Actual");
        LeeCodigoActual();
    } catch (const std::exception& e) {
        // The clock is dropped before the error message is shown.
        reloj.reset();
        MuestraError(e, " (ImprimirLista)");
        // On any error, the document goes back to the remembered code and the printer's document
        // is cancelled. Failures of these steps are passed to Ignora.
        Ignora([&] {
            dat_->BuscaCodigo(recordado);
            LeeCodigoActual();
        });
        Ignora([&] {
            if (impresora_) impresora_->AnulaDocumento();
        });
    }
}
