#pragma once
// The two centroid-file exports of the main window, as engine code: the
// plain export (every surface centroid of a graphic file, optionally with its
// textual attribute and orthophoto name) and the export with inheritance
// (each centroid of one level paired with the centroids of a higher level
// whose recinto holds it). Both read the source in a document of their own,
// opened read-only, ask through avisos() and reach the main window through
// EntornoCSP. The destination is written beside itself and put in place only
// when the whole file was written: a cancelled or failed export leaves an
// existing file as it was.
#include <cstdint>
#include <string>
#include <vector>

#include "core/documento/clDat.h"

class clMath;
struct RegOrtofoto;

// What the exports need of the main window.
class EntornoCSP {
public:
    virtual ~EntornoCSP() = default;
    std::string Titulo;             // the main window's caption
    std::string Familia;            // the family caption (the files' signature)
    std::string TituloAplicacion;   // the application's title
    std::string CarpetaFormatos;    // DatFmt, with its final separator
    std::string CarpetaImagenes;    // DatImag
    bool SoloConsulta = false;      // the main window's read-only mode
    clMath* Geometria = nullptr;

    virtual void EBarMensaje(const std::string& texto) { (void)texto; }
    virtual void EBarMensajeDefecto() {}
    virtual void PBarInicio(const std::string& texto, double minimo, double maximo) {
        (void)texto, (void)minimo, (void)maximo;
    }
    virtual void PBarValor(double valor) { (void)valor; }
    virtual void PBarFinal() {}
    // The hourglass pointer on or off.
    virtual void Espera(bool activa) { (void)activa; }
    // The graphic-file open dialog: the chosen path, or `cancelado`.
    virtual void DialogoAbrirArchivo(std::string& ruta, bool& cancelado) {
        ruta.clear();
        cancelado = true;
    }
    // The orthophoto window shown modally, then its orthophotos in use.
    virtual std::vector<RegOrtofoto> CargarOrtos();
};

// Asks for the destination centroid file: `ruta` the accepted name, or
// `cancelado` when the user gave up; an unexpected failure shows its message
// and leaves both empty and false.
void DialogoArchivoCSP(EntornoCSP& m, std::string& ruta, bool& cancelado);

// Checks the source's header with the export's messages (titled with the
// main window's caption); on success `d` holds the header summary.
bool CompruebaOrigenCSP(EntornoCSP& m, const std::string& ruta, DatINI& d);

// The plain export: the destination's path once written whole, "" when the
// user gave up, a check failed or the writing failed (its message shown).
std::string ExportarCentroidesCSP(EntornoCSP& m, std::string origen, std::string destino);

// The export with inheritance (its questions, file and summary).
void ExportarCentroidesHerenciaCSP(EntornoCSP& m, std::string origen);
