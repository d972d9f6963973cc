/*
 * Passes the events of a listener on to the main window m_, whose methods do the work. Most calls
 * go straight to the window method of the same name. A few answer through a reference argument or
 * turn into other window actions.
 */
#include "mainwin/ventanas/OyentePrincipal.h"

#include "mainwin/ventanas/frmVondMain.h"

// The events the window shows as they come; those that ask for work are
// handled beside the window's own code (frmVondMain_eventos.cpp and the
// others).
void OyentePrincipal::PBarInicio(const std::string& txt, double Min, double Max) { m_.PBarInicio(txt, Min, Max); }
void OyentePrincipal::PBarFinal() { m_.PBarFinal(); }
void OyentePrincipal::PBarValor(double Val) { m_.PBarValor(Val); }
void OyentePrincipal::EBarMensaje(const std::string& txt) { m_.EBarMensaje(txt); }
// The current status text is read from panel 1 of the main window into the caller's string.
void OyentePrincipal::EBarMensajeActual(std::string& txt) { txt = m_.Panel(1); }
void OyentePrincipal::EBarCoordenadas(double xc, double yc, double zc, double dc) {
    m_.EBarCoordenadas(xc, yc, zc, dc);
}
// The three-coordinate overload, passed on separately from the four-value one above.
void OyentePrincipal::EBarCoordenadas(double x, double y, double z) { m_.EBarCoordenadas(x, y, z); }
void OyentePrincipal::TextVisible(bool Visible) { m_.TextVisible(Visible); }
// "Loaded" is answered by whether the text window is currently visible.
void OyentePrincipal::TextEstaCargado(bool& Cargado) { Cargado = m_.TextEstaVisible(); }
void OyentePrincipal::TextNuevo(const std::string& txt) { m_.TextNuevo(txt); }
void OyentePrincipal::TextAñadir(const std::string& txt) { m_.TextAñadir(txt); }
void OyentePrincipal::TextLimpiar() { m_.TextLimpiar(); }
void OyentePrincipal::TextFont(const std::string& Name, std::int16_t Size, bool Bold) { m_.TextFont(Name, Size, Bold); }
void OyentePrincipal::Arrange(std::int16_t Tipo) { m_.Arrange(Tipo); }
void OyentePrincipal::PopMenuEncuadre() { m_.PopMenuEncuadre(); }

// Cancelling the image query removes the image from the main window.
void OyentePrincipal::CancelaConsultaImagen() { m_.QuitarImagen(); }
// The parcel is written straight into the session's ValAnt, with no window call.
void OyentePrincipal::ActualizaValAnt(std::int32_t Parcela) { m_.Sesion().ValAnt.Parcela = Parcela; }
void OyentePrincipal::PonerModoGrafico(std::int16_t Modo) { m_.PonerModoGrafico(Modo); }

