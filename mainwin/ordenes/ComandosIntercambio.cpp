/*
 * Registers one menu command per launcher row and, when one is chosen, runs that row through the
 * launcher with an adapter that answers its questions from the session and the main frame. Each
 * command captures the session, the frame and a copy of its entry name, and LanzaIntercambio looks
 * the row up again by that name and builds a fresh Anfitrion for each run. Window creation,
 * delivery, icons and display all go through the frame's exchange-window registry, so no window
 * state is kept in the adapter itself.
 */
#include "mainwin/ordenes/ComandosIntercambio.h"

#include "mainwin/LanzadoresIntercambio.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Avisos.h"

namespace {

using namespace ArchivoIntercambio;

// The session and the frame as the launchers see them; the windows are the
// frame's.
class Anfitrion : public AnfitrionIntercambio {
public:
    Anfitrion(SesionPrincipal& s, MarcoPrincipal& m) : s_(s), m_(m), v_(m.Intercambios()) {}

    std::string Titulo() const override { return m_.Titulo(); }
    bool PuertaSoloConsulta(const std::string& titulo) override {
        // The host's own title is checked against the frame's G6 gate; any other title passes
        // unless the session is read-only, in which case the user is told and the step is refused.
        if (titulo == Titulo()) return m_.Puerta(MarcoPrincipal::G6);
        if (!s_.ModoSoloConsulta) return true;
        avisos().Mensaje(TextoSoloConsulta, vbInformation, titulo);
        return false;
    }
    bool PuertaDocumento() override { return m_.Puerta(MarcoPrincipal::G1); }
    // Null when the session has no file open, which is how a launcher sees that there is no
    // document.
    clDat* Documento() override { return s_.HayArchivo() ? s_.Dat.get() : nullptr; }
    bool EntradaActiva(const Lanzador& l) override { return m_.EntradaActiva(l.Entrada); }
    void ActivaEntrada(const Lanzador& l, bool activa) override { m_.ActivaEntrada(l.Entrada, activa); }
    bool Registrada(const Lanzador& l) override { return v_.Registrada(l); }
    void Anula() override {
        ::Paso([&] { m_.mnuInfoAnular_Click(); });
        ::Paso([&] { m_.mnuInfoAnular_Click(); });
    }
    void GuardaPuntosRef() override {
        if (m_.Grafica()) m_.GuardarPuntosRef();
    }
    void Filtro() override {
        // The display mode is reset to 0 only when a file is open, but the filter buttons are
        // refreshed either way.
        if (s_.HayArchivo()) s_.Dat->FijaModoVisualizacion(0);
        m_.ActualizarBotonesFiltro();
    }
    void Visualizacion() override { m_.PonerModoVisualizacion(true); }
    void Mensaje(const std::string& texto) override { m_.EBarMensaje(texto); }
    void MensajeDefecto() override { m_.EBarMensajeDefecto(); }
    bool Crea(const Lanzador& l) override { return v_.Crea(l); }
    void Entrega(const Lanzador& l, Propiedad p, bool soloMUC, bool pedirTabla) override {
        v_.Entrega(l, p, soloMUC, pedirTabla);
    }
    void Icono(const Lanzador& l) override { v_.Icono(l); }
    void Muestra(const Lanzador& l) override { v_.Muestra(l); }
    void Inicio(const Lanzador& l) override { v_.Inicio(l); }

private:
    SesionPrincipal& s_;
    MarcoPrincipal& m_;
    VentanasIntercambio& v_;
};

}  // namespace

void RegistraComandosIntercambio(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    for (const Lanzador& l : Lanzadores())
        t.Registra({.Nombre = l.Entrada,
                    .Padre = l.Padre,
                    .Lugar = l.Lugar,
                    .Texto = l.Texto,
                    .Accion = [&s, &m, e = std::string(l.Entrada)] { LanzaIntercambio(s, m, e); }});
}

void LanzaIntercambio(SesionPrincipal& s, MarcoPrincipal& m, const std::string& entrada) {
    const Lanzador* l = LanzadorDe(entrada);
    // An entry name with no launcher row does nothing.
    if (!l) return;
    Anfitrion a(s, m);
    Lanza(*l, a);
}
