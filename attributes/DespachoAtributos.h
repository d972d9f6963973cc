#pragma once
// The attribute dialog dispatcher of the main window and its MUC centroid
// styles: which dialog an element gets, the pre-fill of a new centroid from
// the last values and the last values taken back from it, the current MUC
// style and its three toolbar buttons. The main window lends its state and
// its controls through AnfitrionDespacho; the dialogs themselves are shown
// by the host.
#include <cstdint>
#include <string>

#include "attributes/DialogosAtributos.h"
#include "attributes/ValoresAnteriores.h"
#include "core/estado/EstadoVentana.h"

class cldGElto;

struct EleccionDialogo {
    DialogoAtr dialogo = DialogoAtr::Ninguno;
    std::string estado;  // the status text while it is open
};

// The dialog of an element; nuevo is a new-element call.
EleccionDialogo EligeDialogoAtributos(const cldGElto& elto, bool nuevo);
// The message of a centroid kind that has no dialog.
std::string MensajeCentroideNoIncluido(std::int16_t clase);
bool EsClaseMUC(std::int16_t clase);
bool EsEstiloMUCValido(std::int16_t estilo);

// A new centroid of a classic kind takes the last values (MUC kinds are the
// dispatcher's: they depend on the current style).
void PrellenaCentroideClasico(cldGElto& elto, const ValoresAnteriores& v);
// After the dialog of a centroid of a classic kind: its values become the
// last ones. True when the kind is one of the classic ones.
bool TomaValoresClasicos(ValoresAnteriores& v, const cldGElto& elto);

// What the dispatcher needs of the main window.
class AnfitrionDespacho {
public:
    virtual ~AnfitrionDespacho() = default;
    // The graphic window's drawing state; false when there is no window.
    virtual bool LeeEstadoGraf(EstadoVentana& estado) = 0;
    virtual void EscribeEstadoGraf(const EstadoVentana& estado) = 0;
    virtual void EBarMensaje(const std::string& texto) = 0;
    virtual void EBarMensajeDefecto() = 0;
    // Lets the message loop run once.
    virtual void Rinde() = 0;
    virtual void ActualizarModos() = 0;
    virtual bool ModoVisual() const = 0;
    // The three style buttons: enabled or not, and the one pressed
    // ("D2UR", "D2RU", "D2LB", or empty for none).
    virtual void BotonesEstilo(bool activos, const std::string& pulsado) = 0;
    // Shows the dialog modally on the element and the state.
    virtual void MuestraDialogo(DialogoAtr dialogo, cldGElto& elto, EstadoVentana& estado, bool edicion,
                                bool& aceptado, bool& cambiado) = 0;
    virtual std::string TituloAplicacion() const = 0;
    virtual std::string TituloVentana() const = 0;
};

class DespachoAtributos {
public:
    DespachoAtributos(AnfitrionDespacho& anfitrion, ValoresAnteriores& valAnt, EstadoVentana& estado,
                      std::int16_t& estiloMUC, std::int16_t& estiloMUCLibre)
        : a_(anfitrion), ValAnt(valAnt), Estado(estado), EstiloMUC(estiloMUC), EstiloMUCLibre(estiloMUCLibre) {}

    // Cancelar comes back True when the graphic window must drop the operation.
    void AbrirAtributos(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar, bool Herencia);

    void DesactivarBotonesEstiloMUC();
    void ActualizarBotonesEstiloMUC();
    void CambiarEstiloMUC(std::int16_t nEstilo);
    // A style chosen by a button or the chooser, once the gates passed: the
    // free style remembered, the style applied. True when the current code
    // is a MUC centroid code (the caller then opens its attributes).
    bool AplicaEstiloElegido(std::int16_t nEstilo);

private:
    void TomaValoresMUC(const cldGElto& elto, bool herencia);
    void CambiarEstiloMUCSinError(std::int16_t nEstilo);

    AnfitrionDespacho& a_;
    ValoresAnteriores& ValAnt;
    EstadoVentana& Estado;
    std::int16_t& EstiloMUC;
    std::int16_t& EstiloMUCLibre;
};
