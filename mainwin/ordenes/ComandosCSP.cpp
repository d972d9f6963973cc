// The centroid-file exports wired to the main window.
#include "mainwin/ventanas/ComandosCSP.h"

#include <QApplication>

#include "core/base/ClavesVentanas.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/defGeneral.h"
#include "mainwin/ExportacionCSP.h"
#include "mainwin/ventanas/ComandosPrincipales.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "raster/ListaOrtos.h"

namespace {

// The main window as the exports see it.
class EntornoPrincipal : public EntornoCSP {
public:
    explicit EntornoPrincipal(frmVondMain& m) : m_(m) {
        Titulo = m.windowTitle().toStdString();
        Familia = m.TextoFamilia;
        TituloAplicacion = m.TituloAplicacion;
        CarpetaFormatos = m.Rutas.PathDatFmt;
        CarpetaImagenes = m.Rutas.PathDatImag;
        SoloConsulta = m.ModoSoloConsulta;
        Geometria = m.Gm.get();
    }
    ~EntornoPrincipal() override { Espera(false); }
    void EBarMensaje(const std::string& t) override { m_.EBarMensaje(t); }
    void EBarMensajeDefecto() override { m_.EBarMensajeDefecto(); }
    void PBarInicio(const std::string& t, double a, double b) override { m_.PBarInicio(t, a, b); }
    void PBarValor(double v) override { m_.PBarValor(v); }
    void PBarFinal() override { m_.PBarFinal(); }
    void Espera(bool activa) override {
        if (activa == espera_) return;
        espera_ = activa;
        if (activa) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    }
    void DialogoAbrirArchivo(std::string& ruta, bool& cancelado) override {
        bool soloLectura = false;
        m_.DialogoAbrirArchivo(ruta, soloLectura, cancelado, "");
    }
    std::vector<RegOrtofoto> CargarOrtos() override {
        std::vector<RegOrtofoto> ortos;
        std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(Ventanas::frmOrtos, nullptr);
        if (!v) {
            avisos().Pitido();  // no orthophoto window in this program
            return ortos;
        }
        v->valCopyRight(m_.TextoFamilia);
        v->valSoloConsulta(false);
        v->valIcon(m_.windowIcon());
        v->MuestraModal();
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        const std::int32_t n = v->LeerListaOrtos(ortos);
        ortos.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
        return ortos;
    }

private:
    frmVondMain& m_;
    bool espera_ = false;
};

}  // namespace

void RegistraComandosCSP(TablaComandos& t, frmVondMain& m) {
    t.Registra({.Nombre = "mnuArchivoExportarCentroidesCSP",
                .Padre = "mnuArchivoExportar",
                .Lugar = 10,
                .Texto = "&Centroides de Superficies (.csp)",
                .Accion = [&m] { mnuArchivoExportarCentroidesCSP_Click(m); }});
    t.Registra({.Nombre = "mnuArchivoExportarCentsHerenciaCSP",
                .Padre = "mnuArchivoExportar",
                .Lugar = 20,
                .Texto = "Centroides con &Herencia (.csp)",
                .Accion = [&m] { mnuArchivoExportarCentsHerenciaCSP_Click(m); }});
}

void mnuArchivoExportarCentsHerenciaCSP_Click(frmVondMain& m) {
    if (m.ModoSoloConsulta) {
        avisos().Mensaje("Modo Sólo Consulta: Función no disponible.", vbInformation, m.windowTitle().toStdString());
        return;
    }
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.PonerModoVisualizacion(true); });
    Paso([&] { m.EBarMensaje("Exportar centroides de superficies con HERENCIA (.csp)"); });
    sistema().ProcesaEventos();
    std::string origen;
    if (m.HayArchivo()) {
        Paso([&] { m.GuardarArchivoGrafico(true); });
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        origen = m.Dat->NombreArchivo();
    }
    PasoProtegido(
        [&] {
            EntornoPrincipal e(m);
            ExportarCentroidesHerenciaCSP(e, origen);
        },
        m.windowTitle().toStdString());
    m.EBarMensajeDefecto();
}

void mnuArchivoExportarCentroidesCSP_Click(frmVondMain& m) {
    if (!m.Puerta(m.G6)) return;
    m.ExportarCSPActual("");
}

std::string frmVondMain::ExportarCSPActual(const std::string& Destino) {
    std::string resultado;
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { PonerModoVisualizacion(true); });
    Paso([&] { EBarMensaje("Exportar centroides de superficies (.csp)"); });
    sistema().ProcesaEventos();
    std::string origen;
    if (HayArchivo()) {
        Paso([&] { GuardarArchivoGrafico(true); });
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        if (HayArchivo()) origen = Dat->NombreArchivo();
    }
    Paso([&] { resultado = ExportarCentroidesCSP(*this, origen, Destino); });
    Paso([&] { EBarMensajeDefecto(); });
    return resultado;
}

void frmVondMain::fInfoAtrs_ArchivoCSP(std::string& ruta) {
    ruta.clear();
    std::string temporal;
    Paso([&] { temporal = defGeneral::ArchivoTemporal(); });
    if (!temporal.empty()) ruta = ExportarCSPActual(temporal);
}

std::string ExportarCentroidesCSP(frmVondMain& m, const std::string& origen, const std::string& destino) {
    std::string ruta;
    PasoProtegido(
        [&] {
            EntornoPrincipal e(m);
            ruta = ExportarCentroidesCSP(e, origen, destino);
        },
        m.windowTitle().toStdString());
    return ruta;
}
