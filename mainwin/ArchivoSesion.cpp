#include "mainwin/ArchivoSesion.h"

#include "mainwin/ArchivoGrafico.h"
#include "mainwin/SesionPrincipal.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

constexpr const char* CRLF = "\r\n";

std::string Familia8(const std::string& familia) { return SubcadenaCaracteres(familia, 0, 8); }

std::string FiltroGrafico(const std::string& familia) {
    return "Archivos Gráficos " + Familia8(familia) + " (*.slv)|*.slv";
}

// The name the dialog gives back, with the default extension when its file
// name has none (as the dialog itself completes a typed name).
std::string ConExtension(const std::string& nombre, const std::string& ext) {
    if (defGeneral::QuitaBlancos(nombre).empty()) return nombre;
    const std::size_t barra = nombre.find_last_of("/\\");
    const std::string archivo = barra == std::string::npos ? nombre : nombre.substr(barra + 1);
    return archivo.find('.') == std::string::npos ? nombre + "." + ext : nombre;
}

}  // namespace

void DialogoAbrirArchivo(const SesionPrincipal& s, const std::string& titulo, std::string& Ruta, bool& SoloLectura,
                         bool& Cancelado, const std::string& TituloDialogo) {
    sistema().ProcesaEventos();
    Ruta.clear();
    SoloLectura = false;
    Cancelado = false;
    for (;;) {
        DialogoArchivo d;
        d.titulo = TituloDialogo.empty() ? "ABRIR Archivo Gráfico " + Familia8(s.TextoFamilia) : TituloDialogo;
        d.filtro = FiltroGrafico(s.TextoFamilia);
        d.carpetaInicial = defGeneral::QuitaBarraFinal(s.Rutas.PathDatGraf);
        d.mostrarSoloLectura = true;
        const std::string elegido = avisos().AbrirArchivo(d);
        if (elegido.empty()) {
            Cancelado = true;  // the dialog was cancelled
            return;
        }
        const std::string nombre = ConExtension(elegido, "slv");
        if (d.soloLectura) SoloLectura = true;
        const NombreElegido n = CompruebaAbrir(nombre, {"slv"});
        if (n == NombreElegido::Valido) {
            Ruta = nombre;
            return;
        }
        const std::string texto = n == NombreElegido::NoExiste
                                      ? MensajeNombre(n, nombre) + CRLF + "Debe seleccionar un Archivo Gráfico existente."
                                      : MensajeNombre(n, nombre);
        if (avisos().Mensaje(texto, vbRetryCancel + vbExclamation, titulo) != vbRetry) {
            Cancelado = true;
            return;
        }
    }
}

void DialogoNuevoArchivo(const SesionPrincipal& s, const std::string& titulo, const std::string& actual,
                         std::string& Ruta, bool& Cancelado) {
    sistema().ProcesaEventos();
    Ruta.clear();
    Cancelado = false;
    for (;;) {
        DialogoArchivo d;
        d.titulo = "NUEVO Archivo Gráfico " + Familia8(s.TextoFamilia);
        d.filtro = FiltroGrafico(s.TextoFamilia);
        d.carpetaInicial = defGeneral::QuitaBarraFinal(s.Rutas.PathDatGraf);
        d.extensionDefecto = "slv";
        // The name of a new file, in the dialog that names new files: the
        // checks below refuse an existing one with their own question.
        d.confirmaReemplazo = false;
        const std::string elegido = avisos().GuardarArchivo(d);
        if (elegido.empty()) {
            Cancelado = true;
            return;
        }
        const std::string nombre = ConExtension(elegido, "slv");
        const NombreElegido n = CompruebaNuevo(nombre, actual);
        if (n == NombreElegido::Valido) {
            Ruta = nombre;
            return;
        }
        if (avisos().Mensaje(MensajeNombre(n, nombre), vbRetryCancel + vbExclamation, titulo) != vbRetry) {
            Cancelado = true;
            return;
        }
    }
}
