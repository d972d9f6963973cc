// The centroid-file exports wired to the session and the frame.
#include "mainwin/ordenes/ComandosCSP.h"

#include "core/base/ErrorInesperado.h"
#include "core/base/defGeneral.h"
#include "mainwin/ArchivoSesion.h"
#include "exchange/csp/ExportacionCSP.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "raster/ListaOrtos.h"

namespace {

// The session and the frame as the exports see them.
class EntornoPrincipal : public EntornoCSP {
public:
    // Copies the caption, family text, application title, format and image folders, and read-only
    // flag at construction. Geometria is the raw pointer held by s.Gm, so s.Gm must stay alive
    // while an export uses it.
    EntornoPrincipal(SesionPrincipal& s, MarcoPrincipal& m) : s_(s), m_(m) {
        Titulo = m.Titulo();
        Familia = s.TextoFamilia;
        TituloAplicacion = s.TituloAplicacion;
        CarpetaFormatos = s.Rutas.PathDatFmt;
        CarpetaImagenes = s.Rutas.PathDatImag;
        SoloConsulta = s.ModoSoloConsulta;
        Geometria = s.Gm.get();
    }
    // Ending the wait here means that an export which throws still leaves the frame out of the
    // wait state: the object is destroyed during unwinding, before PasoProtegido catches the
    // exception.
    ~EntornoPrincipal() override { Espera(false); }
    void EBarMensaje(const std::string& t) override { m_.EBarMensaje(t); }
    void EBarMensajeDefecto() override { m_.EBarMensajeDefecto(); }
    void PBarInicio(const std::string& t, double a, double b) override { m_.PBarInicio(t, a, b); }
    void PBarValor(double v) override { m_.PBarValor(v); }
    void PBarFinal() override { m_.PBarFinal(); }
    // espera_ remembers the last state sent, so repeated calls with the same value never reach the
    // frame. Example: Espera(true) twice, then the destructor, sends the frame exactly one true
    // and one false.
    void Espera(bool activa) override {
        if (activa == espera_) return;
        espera_ = activa;
        m_.Espera(activa);
    }
    // The read-only choice from the dialog is dropped; only the path and the cancel flag go back
    // to the export.
    void DialogoAbrirArchivo(std::string& ruta, bool& cancelado) override {
        bool soloLectura = false;
        ::DialogoAbrirArchivo(s_, m_.Titulo(), ruta, soloLectura, cancelado, "");
    }
    std::vector<RegOrtofoto> CargarOrtos() override { return m_.ListaOrtofotos(); }

private:
    SesionPrincipal& s_;
    MarcoPrincipal& m_;
    bool espera_ = false;
};

}  // namespace

// Both entries go under the Exportar sub-menu, at places 10 and 20.
void RegistraComandosCSP(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    t.Registra({.Nombre = "mnuArchivoExportarCentroidesCSP",
                .Padre = "mnuArchivoExportar",
                .Lugar = 10,
                .Texto = "&Centroides de Superficies (.csp)",
                .Accion = [&s, &m] { mnuArchivoExportarCentroidesCSP_Click(s, m); }});
    t.Registra({.Nombre = "mnuArchivoExportarCentsHerenciaCSP",
                .Padre = "mnuArchivoExportar",
                .Lugar = 20,
                .Texto = "Centroides con &Herencia (.csp)",
                .Accion = [&s, &m] { mnuArchivoExportarCentsHerenciaCSP_Click(s, m); }});
}

// In read-only mode the command only shows a message. Otherwise info mode is cancelled twice, view
// mode is set, and the open file is saved and used as the source. With no file open the source
// stays empty.
void mnuArchivoExportarCentsHerenciaCSP_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (s.ModoSoloConsulta) {
        avisos().Mensaje(TextoSoloConsultaOrden, vbInformation, m.Titulo());
        return;
    }
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.PonerModoVisualizacion(true); });
    Paso([&] { m.EBarMensaje("Exportar centroides de superficies con HERENCIA (.csp)"); });
    // Pending events are processed so the status text and mode change reach the screen before the
    // save.
    sistema().ProcesaEventos();
    std::string origen;
    if (s.HayArchivo()) {
        Paso([&] { m.GuardarArchivoGrafico(true); });
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        origen = s.Dat->NombreArchivo();
    }
    // The environment lives only inside the protected step. Its destructor ends any wait before
    // the status text is reset.
    PasoProtegido(
        [&] {
            EntornoPrincipal e(s, m);
            ExportarCentroidesHerenciaCSP(e, origen);
        },
        m.Titulo());
    m.EBarMensajeDefecto();
}

void mnuArchivoExportarCentroidesCSP_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // The command stops when Puerta refuses.
    if (!m.Puerta(m.G6)) return;
    ExportarCSPActual(s, m, "");
}

// Every step runs in its own PasoProtegido under the caption captured once at the start. A step
// that throws does not stop the ones after it, so the status text is still reset. resultado stays
// "" if the export throws.
std::string ExportarCSPActual(SesionPrincipal& s, MarcoPrincipal& m, const std::string& Destino) {
    std::string resultado;
    // Its unexpected errors are titled with the frame's caption.
    const std::string titulo = m.Titulo();
    auto paso = [&](auto&& f) { PasoProtegido(f, titulo); };
    paso([&] { m.mnuInfoAnular_Click(); });
    paso([&] { m.mnuInfoAnular_Click(); });
    paso([&] { m.PonerModoVisualizacion(true); });
    paso([&] { m.EBarMensaje("Exportar centroides de superficies (.csp)"); });
    sistema().ProcesaEventos();
    std::string origen;
    if (s.HayArchivo()) {
        paso([&] { m.GuardarArchivoGrafico(true); });
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        // The file is checked again after the save, so a save that leaves no file open yields an
        // empty source.
        if (s.HayArchivo()) origen = s.Dat->NombreArchivo();
    }
    paso([&] { resultado = ExportarCentroidesCSP(s, m, origen, Destino); });
    paso([&] { m.EBarMensajeDefecto(); });
    return resultado;
}

// Builds the environment inside PasoProtegido so its destructor ends the wait even on failure.
// ruta stays "" when the export throws.
std::string ExportarCentroidesCSP(SesionPrincipal& s, MarcoPrincipal& m, const std::string& origen,
                                  const std::string& destino) {
    std::string ruta;
    PasoProtegido(
        [&] {
            EntornoPrincipal e(s, m);
            ruta = ExportarCentroidesCSP(e, origen, destino);
        },
        m.Titulo());
    return ruta;
}
