/*
 * Two exports that split the open graphic file. The first cuts it into a grid of sheets at a
 * chosen scale, asking for a zone at scales 500 and 1000. The second separates it by the catastral
 * level of its centroids. Both first run Comprueba and ask their values in retry loops driven by
 * Corte::Respuesta. They then save a modified file, pick free names for the output folder and the
 * .lag and .ort lists, and run the Corte routine in PasoProtegido with an EntornoVentana that
 * forwards progress to the frame. EntradaOcupada keeps the command's entry disabled for the run,
 * and the errors gathered in the Resultado appear in one message.
 */
#include "mainwin/ordenes/ComandosCorte.h"

#include "core/base/defGeneral.h"
#include "mainwin/CortePlanos.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Avisos.h"

namespace {

// These names are used both to register the entries and to disable and check them while a run is
// in progress.
const char* const EntradaCortar = "mnuArchivoExportarCortar";
const char* const EntradaNivel = "mnuArchivoExportarCortarNivelCat";
const char* const TituloCortar = "Cortar por Planos (Unidad de Captura de Urbana)";
const char* const TituloNivel = "Separar por Nivel Catastral";

// The main window as the runs see it.
class EntornoVentana : public Corte::Entorno {
public:
    // Copies the family text, the image folder and the raw geometry pointer from the session. The
    // session's s.Gm must outlive the run; only the frame is kept.
    EntornoVentana(SesionPrincipal& s, MarcoPrincipal& m) : m_(m) {
        Familia = s.TextoFamilia;
        CarpetaImagenes = s.Rutas.PathDatImag;
        Geometria = s.Gm.get();
    }
    // Ending the wait in the destructor leaves the frame out of the wait state even when a run
    // throws out of PasoProtegido.
    ~EntornoVentana() override { Espera(false); }
    void PBarInicio(const std::string& t, double a, double b) override { m_.PBarInicio(t, a, b); }
    void PBarValor(double v) override { m_.PBarValor(v); }
    void PBarFinal() override { m_.PBarFinal(); }
    void Cede() override { Y(); }
    // espera_ holds the last state sent, so only real changes reach the frame.
    void Espera(bool activa) override {
        if (activa == espera_) return;
        espera_ = activa;
        m_.Espera(activa);
    }

private:
    MarcoPrincipal& m_;
    bool espera_ = false;
};

// The checks both commands make before they touch anything: false stops.
bool Comprueba(SesionPrincipal& s, MarcoPrincipal& m, const char* entrada) {
    // Checks in order: Puerta, then the data, the entry and an open file (these beep), then at
    // least one element (the message names the file), then at least one code.
    if (!m.Puerta(m.G6)) return false;
    if (!s.Dat || !m.EntradaActiva(entrada) || !s.HayArchivo()) {
        avisos().Pitido();
        return false;
    }
    const std::string titulo = m.Titulo();
    if (s.Dat->NumeroElementos() <= 0) {
        avisos().Mensaje("El archivo gráfico " + s.Dat->NombreArchivo() + " no contiene elementos gráficos.",
                         vbExclamation, titulo);
        return false;
    }
    if (s.Dat->NumeroCodigos() < 1) {
        avisos().Mensaje("No hay códigos.", vbOKOnly, titulo);
        return false;
    }
    return true;
}

// The entry off while the command runs, on again with the default status text.
class EntradaOcupada {
public:
    // The entry is disabled on construction. The destructor re-enables it and restores the default
    // status text on every way out. Copying is deleted so this happens exactly once.
    EntradaOcupada(MarcoPrincipal& m, const char* entrada) : m_(m), entrada_(entrada) { m_.ActivaEntrada(entrada_, false); }
    ~EntradaOcupada() {
        m_.ActivaEntrada(entrada_, true);
        Paso([&] { m_.EBarMensajeDefecto(); });
    }
    EntradaOcupada(const EntradaOcupada&) = delete;
    EntradaOcupada& operator=(const EntradaOcupada&) = delete;

private:
    MarcoPrincipal& m_;
    const char* entrada_;
};

// The name of the open file without folder and extension.
std::string NombreArchivo(SesionPrincipal& s) {
    std::string carpeta, nombre, extension;
    // When DivideRuta fails, the name falls back to "Corte". The result always goes through
    // NombreSeguro.
    if (!defGeneral::DivideRuta(s.Dat->NombreArchivo(), carpeta, nombre, extension)) nombre = "Corte";
    return Corte::NombreSeguro(nombre);
}

void GuardaSiCambio(SesionPrincipal& s, MarcoPrincipal& m) {
    // Saves only a modified open file, so the Corte routine reads what is on disk.
    if (s.HayArchivo() && s.Dat->Modificado()) Paso([&] { m.GuardarArchivoGrafico(true); });
    Y();
    Y();
}

void MuestraErrores(const Corte::Resultado& r, const std::string& titulo) {
    if (r.Errores.empty()) return;
    std::string t;
    // Messages are joined with newlines, for example {"a","b"} becomes "a\nb". An empty list shows
    // nothing.
    for (const std::string& e : r.Errores) t += (t.empty() ? "" : "\n") + e;
    avisos().Mensaje(t, vbExclamation, titulo);
}

}  // namespace

void RegistraComandosCorte(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    t.Registra({.Nombre = EntradaCortar,
                .Padre = "mnuArchivoExportar",
                .Lugar = 30,
                .Texto = "Cortar por &Planos (Und. Captura Urbana)",
                .Accion = [&s, &m] { mnuArchivoExportarCortar_Click(s, m); }});
    t.Registra({.Nombre = EntradaNivel,
                .Padre = "mnuArchivoExportar",
                .Lugar = 40,
                .Texto = "Separar por &Nivel Catastral (Polígonos: Und. Captura Rústica)",
                .Accion = [&s, &m] { mnuArchivoExportarCortarNivelCat_Click(s, m); }});
}

// The entry is disabled only after the checks pass. Every later return, including a cancelled
// prompt, enables it again.
void mnuArchivoExportarCortar_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!Comprueba(s, m, EntradaCortar)) return;
    EntradaOcupada ocupada(m, EntradaCortar);
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    if (!s.ModoVisualizacion) Paso([&] { m.PonerModoVisualizacion(true); });
    Paso([&] { m.EBarMensaje(TituloCortar); });

    const std::string tituloEscala = "Escala en Cortar por Planos";
    const double referencia = s.Dat->EscalaRef();
    const std::string r = defGeneral::FormatoNumero(referencia, 0, 2);
    double escala = 0;
    // A cancelled prompt or Fin ends the command. Pitido beeps and asks again. Pregunta asks for
    // confirmation, and anything but Yes beeps and asks again. A grid over MaximoPlanos sheets
    // warns and asks again.
    for (;;) {
        std::string texto;
        if (!avisos().Entrada("Escala de referencia actual: " + r + "\nIntroduzca el valor de la Escala para el Corte.",
                              tituloEscala, r, texto))
            return;
        const Corte::Respuesta a = Corte::LeeEscala(texto, escala);
        if (a == Corte::Respuesta::Fin) return;
        if (a == Corte::Respuesta::Pitido) {
            avisos().Pitido();
            continue;
        }
        if (a == Corte::Respuesta::Pregunta &&
            avisos().Mensaje(Corte::PreguntaEscala(escala), vbYesNo + vbQuestion, tituloEscala) != vbYes) {
            avisos().Pitido();
            continue;
        }
        // Counted before anything is written: a grid of millions of sheets is refused.
        const Corte::Malla malla =
            Corte::MallaCorte(escala, s.Dat->XMin(), s.Dat->YMin(), s.Dat->XMax(), s.Dat->YMax());
        if (malla.Planos() > Corte::MaximoPlanos) {
            avisos().Mensaje(Corte::AvisoDemasiadosPlanos(malla.Planos()), vbExclamation, tituloEscala);
            continue;
        }
        break;
    }
    std::int16_t huso = 0;
    // The zone is asked for only at scales 500 and 1000. At any other scale huso stays 0 and is
    // passed as 0.
    if (escala == 500 || escala == 1000) {
        for (;;) {
            std::string texto;
            if (!avisos().Entrada("¿ Huso (27-31) ?", "Huso en Cortar por Planos", "30", texto)) return;
            const Corte::Respuesta a = Corte::LeeHuso(texto, huso);
            if (a == Corte::Respuesta::Fin) return;
            if (a == Corte::Respuesta::Acepta) break;
            avisos().Pitido();
        }
    }
    // The save happens before the confirmation below, so a later cancel still leaves the file
    // saved.
    GuardaSiCambio(s, m);
    const std::string nombre = NombreArchivo(s);
    // The folder goes under PathDatGraf and both lists under PathDatGen. Each name passes through
    // NombreLibre.
    const std::string carpeta = Corte::NombreLibre(s.Rutas.PathDatGraf + nombre);
    const std::string lag = Corte::NombreLibre(s.Rutas.PathDatGen + nombre, ".lag");
    const std::string ort = Corte::NombreLibre(s.Rutas.PathDatGen + nombre, ".ort");
    std::string texto = "Carpeta destino: " + carpeta + "\n\nValor de la Escala para el Corte: " +
                        defGeneral::FormatoNumero(escala, 0, 2) + "\n\n";
    if (escala == 500 || escala == 1000)
        texto += "Valor del Huso para el Corte: " + defGeneral::FormatoNumero(huso, 0, 2) + "\n\n";
    texto += "Lista de archivos .slv: " + lag + "\n\nArchivo de referencias de ortofotos .ort: " + ort;
    // Anything but OK stops here, before any file is cut.
    if (avisos().Mensaje(texto, vbOKCancel, TituloCortar) != vbOK) return;
    Corte::Resultado resultado;
    PasoProtegido(
        [&] {
            EntornoVentana e(s, m);
            resultado = Corte::CortarPorPlanos(e, *s.Dat, carpeta, escala, huso, lag, ort);
        },
        m.Titulo());
    // Errors are shown after the run, under the cutting title.
    MuestraErrores(resultado, TituloCortar);
}

void mnuArchivoExportarCortarNivelCat_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!Comprueba(s, m, EntradaNivel)) return;
    const std::string principal = m.Titulo();
    // Surfaces are required. Outdated surfaces only produce a warning, and the run still goes on.
    if (!s.Dat->HaySuperficies()) {
        avisos().Mensaje("¡ No hay cálculo de superficies !\nImposible separar.", vbExclamation, principal);
        return;
    }
    if (s.Dat->SuperficiesDesfasadas())
        avisos().Mensaje("¡ Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies !",
                         vbExclamation, principal);
    std::int16_t nivel = 0;
    for (;;) {
        std::string texto;
        // A cancelled prompt or Fin ends the command; Acepta accepts the level; any other answer
        // beeps and asks again.
        if (!avisos().Entrada("¿ Nivel catastral de los centroides (1-9999) ?", TituloNivel, "50", texto)) return;
        const Corte::Respuesta a = Corte::LeeNivel(texto, nivel);
        if (a == Corte::Respuesta::Fin) return;
        if (a == Corte::Respuesta::Acepta) break;
        avisos().Pitido();
    }
    // For example, level 50 gives the title "Separar por Nivel Catastral 50", which is used for
    // the questions and the error list.
    const std::string titulo = std::string(TituloNivel) + " " + std::to_string(nivel);
    // The list type stays simple unless the result is for FICC. In that case Yes means rural and
    // No means urban.
    std::int16_t tipo = ListaSimple;
    if (avisos().Mensaje("¿ El resultado se usará para exportar FICC ?\n\nSi: Listas de archivos para exportar a "
                         "formato FICC.\nNo: Sólo listas de Archivos Gráficos Selvatro (.slv).",
                         vbYesNo + vbQuestion, titulo) == vbYes)
        tipo = avisos().Mensaje("¿ Que tipo de formato FICC ?\n\nSi: Rústica.\nNo: Urbana.", vbYesNo + vbQuestion,
                                titulo) == vbYes
                   ? ListaRustica
                   : ListaUrbana;
    // The entry is disabled only after every question, so cancelling a question leaves it as it
    // was.
    EntradaOcupada ocupada(m, EntradaNivel);
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Y();
    Y();
    // The display mode is set to 0 before the run and is not restored by this command.
    Paso([&] { s.Dat->FijaModoVisualizacion(0); });
    Paso([&] { m.ActualizarBotonesFiltro(); });
    if (s.Dat->Modificado()) GuardaSiCambio(s, m);
    if (!s.ModoVisualizacion) Paso([&] { m.PonerModoVisualizacion(true); });
    Paso([&] { m.EBarMensaje(TituloNivel); });
    // If no file is open after the save, the command stops; the entry is re-enabled.
    if (!s.HayArchivo()) return;
    // The level is appended after "_Nv" in FormatoNumeroFijo's fixed-width form, so each level
    // gets its own folder and lists.
    const std::string nombre = NombreArchivo(s) + "_Nv" + defGeneral::FormatoNumeroFijo(nivel, 4, 0);
    const std::string carpeta = Corte::NombreLibre(s.Rutas.PathDatGraf + nombre);
    const std::string lag = Corte::NombreLibre(s.Rutas.PathDatGen + nombre, ".lag");
    const std::string ort = Corte::NombreLibre(s.Rutas.PathDatGen + nombre, ".ort");
    Corte::Resultado resultado;
    PasoProtegido(
        [&] {
            EntornoVentana e(s, m);
            resultado = Corte::SepararPorNivelCatastral(e, *s.Dat, carpeta, nivel, tipo, lag, ort);
        },
        principal);
    MuestraErrores(resultado, titulo);
}
