/*
 * Splits the open graphic file into separate files, either by a sheet grid at a chosen scale or by
 * the cadastral level of its centroids. Each command checks its preconditions with Comprueba, asks
 * for its parameters in loops whose input is parsed by Corte helpers, and saves unsaved changes.
 * It then derives an output folder and .lag and .ort names from the file name, and runs the Corte
 * operation inside PasoProtegido. EntornoVentana carries the progress bar, the yielding and the
 * wait cursor of the main window into that run. EntradaOcupada keeps the command's menu entry off
 * until the command returns, and collected errors are shown at the end.
 */
#include "mainwin/ventanas/ComandosCorte.h"

#include <QAction>
#include <QApplication>

#include "core/base/defGeneral.h"
#include "mainwin/CortePlanos.h"
#include "mainwin/ventanas/ComandosPrincipales.h"
#include "platform/Avisos.h"

namespace {

// These names both register the entries and look them up in Comprueba and EntradaOcupada, so the
// two uses must match.
const char* const EntradaCortar = "mnuArchivoExportarCortar";
const char* const EntradaNivel = "mnuArchivoExportarCortarNivelCat";
const char* const TituloCortar = "Cortar por Planos (Unidad de Captura de Urbana)";
const char* const TituloNivel = "Separar por Nivel Catastral";

// The main window as the runs see it.
class EntornoVentana : public Corte::Entorno {
public:
    explicit EntornoVentana(frmVondMain& m) : m_(m) {
        Familia = m.TextoFamilia;
        CarpetaImagenes = m.Rutas.PathDatImag;
        // A pointer to the geometry owned by m.Gm; the environment does not own it.
        Geometria = m.Gm.get();
    }
    // If a run ends with the cursor still waiting, for example after an exception, destruction
    // restores it.
    ~EntornoVentana() override { Espera(false); }
    void PBarInicio(const std::string& t, double a, double b) override { m_.PBarInicio(t, a, b); }
    void PBarValor(double v) override { m_.PBarValor(v); }
    void PBarFinal() override { m_.PBarFinal(); }
    void Cede() override { Y(); }
    void Espera(bool activa) override {
        // espera_ makes repeated calls harmless. Qt override cursors stack, so Espera(true) twice
        // followed by Espera(false) once still restores the normal cursor.
        if (activa == espera_) return;
        espera_ = activa;
        if (activa) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    }

private:
    frmVondMain& m_;
    bool espera_ = false;
};

// The checks both commands make before they touch anything: false stops.
bool Comprueba(frmVondMain& m, const char* entrada) {
    // The checks run in order: the G6 gate, then a beep for a missing document, a disabled entry
    // or no file, then messages for a file with no elements or no codes.
    if (!m.Puerta(m.G6)) return false;
    // The entry is off while the same command runs under EntradaOcupada, so a re-entrant call only
    // beeps.
    if (!m.Dat || !m.Entrada(entrada)->isEnabled() || !m.HayArchivo()) {
        avisos().Pitido();
        return false;
    }
    const std::string titulo = m.windowTitle().toStdString();
    if (m.Dat->NumeroElementos() <= 0) {
        avisos().Mensaje("El archivo gráfico " + m.Dat->NombreArchivo() + " no contiene elementos gráficos.",
                         vbExclamation, titulo);
        return false;
    }
    if (m.Dat->NumeroCodigos() < 1) {
        avisos().Mensaje("No hay códigos.", vbOKOnly, titulo);
        return false;
    }
    return true;
}

// The entry off while the command runs, on again with the default status text.
class EntradaOcupada {
public:
    EntradaOcupada(frmVondMain& m, const char* entrada) : m_(m), a_(m.Entrada(entrada)) { a_->setEnabled(false); }
    // Runs on every exit, including the early returns from the input loops, so the entry is never
    // left off.
    ~EntradaOcupada() {
        a_->setEnabled(true);
        Paso([&] { m_.EBarMensajeDefecto(); });
    }
    EntradaOcupada(const EntradaOcupada&) = delete;
    EntradaOcupada& operator=(const EntradaOcupada&) = delete;

private:
    frmVondMain& m_;
    QAction* a_;
};

// The name of the open file without folder and extension.
std::string NombreArchivo(frmVondMain& m) {
    std::string carpeta, nombre, extension;
    // If the path cannot be split, the base name falls back to Corte; either way it passes through
    // NombreSeguro.
    if (!defGeneral::DivideRuta(m.Dat->NombreArchivo(), carpeta, nombre, extension)) nombre = "Corte";
    return Corte::NombreSeguro(nombre);
}

void GuardaSiCambio(frmVondMain& m) {
    if (m.HayArchivo() && m.Dat->Modificado()) Paso([&] { m.GuardarArchivoGrafico(true); });
    Y();
    Y();
}

void MuestraErrores(frmVondMain& m, const Corte::Resultado& r, const std::string& titulo) {
    if (r.Errores.empty()) return;
    std::string t;
    // Errors are joined with newlines, and no message appears when the list is empty.
    for (const std::string& e : r.Errores) t += (t.empty() ? "" : "\n") + e;
    avisos().Mensaje(t, vbExclamation, titulo);
    (void)m;
}

}  // namespace

void RegistraComandosCorte(TablaComandos& t, frmVondMain& m) {
    t.Registra({.Nombre = EntradaCortar,
                .Padre = "mnuArchivoExportar",
                .Lugar = 30,
                .Texto = "Cortar por &Planos (Und. Captura Urbana)",
                .Accion = [&m] { mnuArchivoExportarCortar_Click(m); }});
    t.Registra({.Nombre = EntradaNivel,
                .Padre = "mnuArchivoExportar",
                .Lugar = 40,
                .Texto = "Separar por &Nivel Catastral (Polígonos: Und. Captura Rústica)",
                .Accion = [&m] { mnuArchivoExportarCortarNivelCat_Click(m); }});
}

void mnuArchivoExportarCortar_Click(frmVondMain& m) {
    if (!Comprueba(m, EntradaCortar)) return;
    // The entry is taken right after the checks, so it stays off during the scale and zone dialogs
    // as well.
    EntradaOcupada ocupada(m, EntradaCortar);
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    // The run works in visualization mode; the mode is set only if it is not already on.
    if (!m.ModoVisualizacion) Paso([&] { m.PonerModoVisualizacion(true); });
    Paso([&] { m.EBarMensaje(TituloCortar); });

    const std::string tituloEscala = "Escala en Cortar por Planos";
    const double referencia = m.Dat->EscalaRef();
    const std::string r = defGeneral::FormatoNumero(referencia, 0, 2);
    double escala = 0;
    // Cancel or Fin ends the command. Pitido beeps and asks again, and Pregunta asks for
    // confirmation, with No meaning ask again. An accepted scale leaves the loop only if its grid
    // is small enough.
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
            Corte::MallaCorte(escala, m.Dat->XMin(), m.Dat->YMin(), m.Dat->XMax(), m.Dat->YMax());
        // The grid is computed from the file's extent, and a scale over the limit is reported and
        // asked again.
        if (malla.Planos() > Corte::MaximoPlanos) {
            avisos().Mensaje(Corte::AvisoDemasiadosPlanos(malla.Planos()), vbExclamation, tituloEscala);
            continue;
        }
        break;
    }
    std::int16_t huso = 0;
    // The zone is asked only for scales 500 and 1000, with 30 as the default; for other scales
    // huso stays 0.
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
    // Unsaved changes are saved before the names are derived and the run reads the file.
    GuardaSiCambio(m);
    const std::string nombre = NombreArchivo(m);
    const std::string carpeta = Corte::NombreLibre(m.Rutas.PathDatGraf + nombre);
    const std::string lag = Corte::NombreLibre(m.Rutas.PathDatGen + nombre, ".lag");
    const std::string ort = Corte::NombreLibre(m.Rutas.PathDatGen + nombre, ".ort");
    std::string texto = "Carpeta destino: " + carpeta + "\n\nValor de la Escala para el Corte: " +
                        defGeneral::FormatoNumero(escala, 0, 2) + "\n\n";
    if (escala == 500 || escala == 1000)
        texto += "Valor del Huso para el Corte: " + defGeneral::FormatoNumero(huso, 0, 2) + "\n\n";
    texto += "Lista de archivos .slv: " + lag + "\n\nArchivo de referencias de ortofotos .ort: " + ort;
    // The user sees the folder, scale, zone and list names, and can cancel before anything is
    // written.
    if (avisos().Mensaje(texto, vbOKCancel, TituloCortar) != vbOK) return;
    Corte::Resultado resultado;
    PasoProtegido(
        [&] {
            EntornoVentana e(m);
            resultado = Corte::CortarPorPlanos(e, *m.Dat, carpeta, escala, huso, lag, ort);
        },
        m.windowTitle().toStdString());
    MuestraErrores(m, resultado, TituloCortar);
}

void mnuArchivoExportarCortarNivelCat_Click(frmVondMain& m) {
    if (!Comprueba(m, EntradaNivel)) return;
    const std::string principal = m.windowTitle().toStdString();
    // Separation needs an area calculation; an outdated calculation only warns and goes on.
    if (!m.Dat->HaySuperficies()) {
        avisos().Mensaje("¡ No hay cálculo de superficies !\nImposible separar.", vbExclamation, principal);
        return;
    }
    if (m.Dat->SuperficiesDesfasadas())
        avisos().Mensaje("¡ Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies !",
                         vbExclamation, principal);
    std::int16_t nivel = 0;
    for (;;) {
        std::string texto;
        if (!avisos().Entrada("¿ Nivel catastral de los centroides (1-9999) ?", TituloNivel, "50", texto)) return;
        const Corte::Respuesta a = Corte::LeeNivel(texto, nivel);
        if (a == Corte::Respuesta::Fin) return;
        if (a == Corte::Respuesta::Acepta) break;
        avisos().Pitido();
    }
    const std::string titulo = std::string(TituloNivel) + " " + std::to_string(nivel);
    // ListaSimple unless FICC export is chosen, and then Rústica on Yes or Urbana on No.
    std::int16_t tipo = ListaSimple;
    if (avisos().Mensaje("¿ El resultado se usará para exportar FICC ?\n\nSi: Listas de archivos para exportar a "
                         "formato FICC.\nNo: Sólo listas de Archivos Gráficos Selvatro (.slv).",
                         vbYesNo + vbQuestion, titulo) == vbYes)
        tipo = avisos().Mensaje("¿ Que tipo de formato FICC ?\n\nSi: Rústica.\nNo: Urbana.", vbYesNo + vbQuestion,
                                titulo) == vbYes
                   ? ListaRustica
                   : ListaUrbana;
    // Here the entry is taken only after all the questions, so they are asked while it is still
    // on.
    EntradaOcupada ocupada(m, EntradaNivel);
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Y();
    Y();
    // The visualization mode is reset to 0 and the filter buttons are updated to match.
    Paso([&] { m.Dat->FijaModoVisualizacion(0); });
    Paso([&] { m.ActualizarBotonesFiltro(); });
    if (m.Dat->Modificado()) GuardaSiCambio(m);
    if (!m.ModoVisualizacion) Paso([&] { m.PonerModoVisualizacion(true); });
    Paso([&] { m.EBarMensaje(TituloNivel); });
    // The file may be gone after the save and the mode change, so the command stops silently.
    if (!m.HayArchivo()) return;
    // The level follows _Nv in the base name, so outputs for different levels get different folder
    // and list names.
    const std::string nombre = NombreArchivo(m) + "_Nv" + defGeneral::FormatoNumeroFijo(nivel, 4, 0);
    const std::string carpeta = Corte::NombreLibre(m.Rutas.PathDatGraf + nombre);
    const std::string lag = Corte::NombreLibre(m.Rutas.PathDatGen + nombre, ".lag");
    const std::string ort = Corte::NombreLibre(m.Rutas.PathDatGen + nombre, ".ort");
    Corte::Resultado resultado;
    PasoProtegido(
        [&] {
            EntornoVentana e(m);
            resultado = Corte::SepararPorNivelCatastral(e, *m.Dat, carpeta, nivel, tipo, lag, ort);
        },
        principal);
    MuestraErrores(m, resultado, titulo);
}
