#pragma once
// The code windows the main window's Códigos menu opens by key
// (core/base/ClavesVentanas.h); codes/ventanas builds them and its makers set
// the owner's icon and the program's printer. Each is made anew for one use.
#include <cstdint>
#include <string>

#include "codes/BotonesCodigos.h"

class clDat;

// What the code list editor tells its opener.
class EventosCodEd {
public:
    virtual ~EventosCodEd() = default;
    // A status-bar message.
    virtual void EBarMensaje(const std::string& texto) { (void)texto; }
    // The window is closing (the last event).
    virtual void Final() {}
    // The code the window leaves current, on closing.
    virtual void NuevoCodigo(const std::string& codigo) { (void)codigo; }
};

// The code list editor (frmCod), modeless: its values and events set, then
// Mostrar (the document enters its code-editing mode). Its opener holds it
// until Final and may let it go inside that event: the window itself goes
// once the event has returned.
class EditorCodigos {
public:
    virtual ~EditorCodigos() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void valSoloConsulta(bool v) = 0;
    virtual void valRestitucion(bool v) = 0;
    virtual void valCodigo(const std::string& codigo) = 0;
    virtual void ValAnularCatastro(bool v) = 0;
    virtual void ValAnularNivel(bool v) = 0;
    virtual void valDat(clDat* dat) = 0;
    virtual void FijaEventos(EventosCodEd* eventos) = 0;
    virtual void Mostrar() = 0;
};

// The code sets (frmCodSel), modal: the codes' flags and the document's
// display mode written by the dialog itself.
class DialogoConjuntosCodigos {
public:
    virtual ~DialogoConjuntosCodigos() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void valSoloConsulta(bool v) = 0;
    virtual void valDat(clDat* dat) = 0;
    virtual void Muestra() = 0;
};

// The current code set (frmCodSAct), modal: the display mask in, the chosen
// one read after it closed.
class DialogoConjuntoActual {
public:
    virtual ~DialogoConjuntoActual() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void PonerSeleccion(std::int16_t mascara) = 0;
    virtual std::int16_t LeerSeleccion() const = 0;
    virtual void Muestra() = 0;
};

// The code buttons (frmVondCodBotones), modal: the record in, taken back with
// the cancelled flag.
class DialogoBotonesCodigos {
public:
    virtual ~DialogoBotonesCodigos() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void valDat(clDat* dat) = 0;
    virtual void PonerBotones(const BotonesCodigos& b) = 0;
    virtual void LeerBotones(bool& cancelado, BotonesCodigos& b) const = 0;
    virtual void Muestra() = 0;
};
