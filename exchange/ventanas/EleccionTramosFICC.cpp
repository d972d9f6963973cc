/*
 * Picks a FICC tramo file and scans its capture units, asking the user wherever the reader only
 * reports. ElegirArchivoTramos runs the open dialog with a check that completes the extension and
 * refuses empty names, wrong extensions and missing files. ExplorarUnidadesPreguntando reruns the
 * reader's scan after each doubt the user accepts, each rerun with every doubt accepted so far.
 * BuscarUnidadesCaptura chains both and turns a refusal or an error into a message and an empty
 * path. OyenteRepetido forwards every event to the caller's listener and blanks only the first bar
 * caption of a rerun.
 */
#include "exchange/ventanas/EleccionTramosFICC.h"

#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/OyenteCalculo.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"

namespace {

const char* const CRLF = "\r\n";

// The listener of an analysis run again after a doubt let pass: its first
// caption ("Analizando ...") is already in the window's box, so the bar
// starts again without adding it a second time.
class OyenteRepetido : public OyenteCalculo {
public:
    explicit OyenteRepetido(OyenteCalculo* o) : o_(o) {}
    // The first bar of the rerun gets an empty caption, so the box keeps its single "Analizando
    // ..." line; every later bar passes its own caption.
    void BarInicio(const std::string& t, double a, double b) override {
        o_->BarInicio(primero_ ? std::string() : t, a, b);
        primero_ = false;
    }
    void BarValor(double v) override { o_->BarValor(v); }
    void BarFinal() override { o_->BarFinal(); }
    void Mensaje(const std::string& t) override { o_->Mensaje(t); }
    void NuevoElemento(const cldGElto& e) override { o_->NuevoElemento(e); }

private:
    // Not owned: the caller's listener, which outlives the rerun that wraps it.
    OyenteCalculo* o_;
    bool primero_ = true;
};

}  // namespace

std::string ElegirArchivoTramos(VarianteFICC v, const std::string& titulo, const std::string& valCopyRight,
                                bool& cancelado) {
    const LectorFICC lector(v);
    cancelado = false;
    EleccionArchivo e;
    e.dialogo.titulo = titulo;
    e.dialogo.filtro = lector.FiltroTramos();
    // The settings are keyed by the first 8 characters of valCopyRight, and the trailing bar is
    // dropped from the folder read there.
    e.dialogo.carpetaInicial =
        defGeneral::QuitaBarraFinal(ajustes().Lee(valCopyRight.substr(0, 8), "Instal", "DatFmt", ""));
    e.dialogo.mostrarSoloLectura = false;
    e.dialogo.soloLectura = true;
    e.dialogo.extensionDefecto = "t";
    e.titulo = titulo;
    // A file of another kind is the reader's to refuse: its header is read
    // with the analysis of the units, which names what is wrong.
    const std::string extensionTramos = lector.ExtensionTramos();
    // The lambda holds extensionTramos by reference, which stays alive for as long as
    // EligeArchivoDialogo runs. Either "t" or the reader's own extension passes, compared in lower
    // case. For example, "ZONA.T" gives "t" and passes. A name made only of blanks is refused
    // before its extension is looked at.
    e.comprueba = [&extensionTramos](std::string& ruta) {
        ruta = CompletaExtension(ruta, "t");
        // Only the part after the last '/' is searched for a dot, so a dot in a folder name is
        // never taken as the extension.
        const std::size_t barra = ruta.find_last_of('/');
        const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
        if (defGeneral::QuitaBlancos(nombre).empty()) return AvisoEleccion{"No ha especificado ningún archivo."};
        const std::size_t punto = nombre.find_last_of('.');
        const std::string ext = punto == std::string::npos ? "" : defGeneral::Minusculas(nombre.substr(punto + 1));
        if (ext != "t" && ext != extensionTramos) return AvisoEleccion{"Extensión del nombre de archivo no válida."};
        if (!defGeneral::ExisteArchivo(ruta)) return AvisoEleccion{"El archivo " + ruta + " no existe."};
        return AvisoEleccion{};
    };
    try {
        return EligeArchivoDialogo(e, cancelado);
    } catch (const ErrorSistema& error) {
        // Only the MUC variant turns a dialog error into a message; every other variant rethrows
        // it unchanged.
        if (!EsMUC(v)) throw;
        avisos().Mensaje("Error " + std::to_string(error.Numero()) + ", " + error.Descripcion() + " (Abrir " +
                             TextoAmbitoFICC(v) + " FICC-DGC-MUC)",
                         vbOKOnly, titulo);
        // Left false so the caller can tell this failure, with its empty path, apart from a
        // cancel.
        cancelado = false;
        return "";
    }
}

UnidadesTramos ExplorarUnidadesPreguntando(VarianteFICC v, const std::string& ruta, const std::string& titulo,
                                           OyenteCalculo* oyente) {
    const LectorFICC lector(v);
    // Grows with each Yes and is passed to every rerun.
    DudasAceptadas aceptadas;
    UnidadesTramos u = lector.ExplorarUnidades(ruta, oyente, aceptadas);
    // The loop ends when no doubt remains or the answer is not Yes; in the second case u keeps the
    // refusal from the last scan.
    while (u.Cabecera.Duda != DudaCabecera::Ninguna &&
           avisos().Mensaje(u.Cabecera.Pregunta, vbQuestion + vbYesNo, titulo) == vbYes) {
        // The column-3 doubt comes after the analysis began to show itself.
        const bool empezado = u.Cabecera.Duda == DudaCabecera::Letra3;
        aceptadas.Acepta(u.Cabecera.Duda);
        OyenteRepetido repetido(oyente);
        u = lector.ExplorarUnidades(ruta, empezado && oyente ? &repetido : oyente, aceptadas);
    }
    return u;
}

UnidadesTramos BuscarUnidadesCaptura(VarianteFICC v, const std::string& titulo, const std::string& valCopyRight,
                                     std::string& ruta, OyenteCalculo* oyente) {
    bool cancelado = false;
    ruta = ElegirArchivoTramos(v, titulo, valCopyRight, cancelado);
    // An empty path comes from a cancel or from a MUC dialog failure that was already reported, so
    // nothing more is said.
    if (ruta.empty()) return {};
    try {
        UnidadesTramos u = ExplorarUnidadesPreguntando(v, ruta, titulo, oyente);
        // A separator type of 0 is shown as an invalid file, with the header text between the
        // upper-cased path and "Archivo no válido."; the path is cleared, but the units are still
        // returned.
        if (u.Cabecera.TipoSeparador == 0) {
            avisos().Mensaje("Archivo " + defGeneral::Mayusculas(ruta) + CRLF + u.Cabecera.Texto + CRLF +
                                 "Archivo no válido.",
                             vbOKOnly, titulo);
            ruta.clear();
        }
        return u;
    } catch (const ErrorSistema& e) {
        // A scan error also clears the path, and the window's usual error text is shown as
        // critical.
        ruta.clear();
        avisos().Mensaje(TextoErrorVentana(e), vbCritical, titulo);
        return {};
    }
}
