#pragma once
// The cut of the open graphic file by the sheets of a regular grid and its
// split by the enclosures of one cadastral level: one graphic file per sheet
// or per enclosure in a new folder, listed in a ".lag" list of graphic files
// and an ".ort" list of orthophoto references (one name and four corners per
// file). The answers to their questions, the names of what they write and
// the runs themselves, as engine code; the main window asks and shows
// (mainwin/ventanas, ComandosCorte).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/geometria/clMath.h"
#include "lists/ListaArchivos.h"
#include "raster/ListaOrtos.h"

class clDat;

namespace Corte {

// ---- The grid of the cut by sheets ----
// Sheets of Escala × Escala / 2, from the origin rounded down to a multiple
// of the sheet (XMin -10 at 1:500 gives -500), every column and row that
// starts at or before the file's greatest X and Y.
struct Malla {
    double Escala = 0, PasoX = 0, PasoY = 0, Xp = 0, Yp = 0;
    double Columnas = 0, Filas = 0;  // counted in doubles: a wide extent never overflows
    double Planos() const { return Columnas * Filas; }
    double X(std::int64_t i) const { return Xp + static_cast<double>(i) * PasoX; }
    double Y(std::int64_t j) const { return Yp + static_cast<double>(j) * PasoY; }
};
Malla MallaCorte(double escala, double xmin, double ymin, double xmax, double ymax);

// A grid of more sheets than this would run for hours: refused.
inline constexpr double MaximoPlanos = 1000000;
std::string AvisoDemasiadosPlanos(double planos);

// The name of a sheet: at 1:500 and 1:1000 the zone in two figures, the
// latitude band of its lower edge and the sheet code of its centre; at any
// other scale, or when the centre has no sheet code, "Corte" and the number
// of the file in five figures.
std::string NombrePlano(const Malla& m, std::int16_t huso, double x, double y, std::int32_t numero);

// ---- Answers ----
enum class Respuesta { Fin, Pitido, Pregunta, Acepta };
// The scale: empty ends; outside 100 to 10 000 000 beeps; 500 and 1000 are
// taken; any other value asks PreguntaEscala first.
Respuesta LeeEscala(const std::string& texto, double& escala);
std::string PreguntaEscala(double escala);
// The UTM zone: above 26.8 and below 31.2, rounded half to even.
Respuesta LeeHuso(const std::string& texto, std::int16_t& huso);
// The cadastral level: above 0 and at most 9999, rounded half to even.
Respuesta LeeNivel(const std::string& texto, std::int16_t& nivel);

// ---- Names ----
// `base` + `extension`, or the first of base + "_2", "_3" … that nothing
// on disk holds yet (a file where a folder is wanted counts as taken).
std::string NombreLibre(const std::string& base, const std::string& extension = "");
// A name taken from a document's contents as a file name: letters, figures,
// "_" and "-" kept, anything else (a "/", a ".") turned into "_".
std::string NombreSeguro(const std::string& texto);

// The whole code table of `origen` into a new file: every code of a valid
// type whose name it lacks, also the codes no element uses.
void CopiaTablaCodigos(clDat& origen, clDat& destino);

// ---- The lists of a run ----
// The ".lag" and ".ort" lists of a run, entry for entry at the same index:
// 128 slots at first, 128 more whenever the last index reaches the upper one.
class ListasSalida {
public:
    explicit ListasSalida(std::int32_t tipo);
    // A new entry at the end of both lists, blank.
    void Nueva();
    RegListaArchivos& Archivo() { return Lag.Registros[static_cast<std::size_t>(Lag.UltimoRegistro)]; }
    RegOrtofoto& Orto() { return Ort.Registros[static_cast<std::size_t>(Ort.UltimoOrto)]; }
    // The last entry dropped again (its slots left blank).
    void Quita();
    // Both files written whole; what failed goes to `errores`.
    void Escribe(const std::string& lag, const std::string& ort, std::vector<std::string>& errores);

    ListaArchivos Lag;
    ListaOrtos Ort;
};

// ---- The runs ----
// What the runs need of the main window.
class Entorno {
public:
    virtual ~Entorno() = default;
    std::string Familia;          // the family caption
    std::string CarpetaImagenes;  // DatImag
    clMath* Geometria = nullptr;
    virtual void PBarInicio(const std::string& texto, double minimo, double maximo) {
        (void)texto, (void)minimo, (void)maximo;
    }
    virtual void PBarValor(double valor) { (void)valor; }
    virtual void PBarFinal() {}
    // Lets window events run once.
    virtual void Cede() {}
    // The hourglass on or off.
    virtual void Espera(bool activa) { (void)activa; }
};

struct Resultado {
    std::int32_t Archivos = 0;         // graphic files written
    std::vector<std::string> Rutas;    // their paths, in list order
    std::vector<std::string> Errores;  // what could not be written ("" none)
};

// Cuts the open document (saved: the sheets are read from its file) into the
// folder; each sheet is the merge of the elements whose box touches it, cut
// clean at its edges, with the whole code table. A sheet whose older file
// is in use or read-only gives no file, and Errores says so. The lists are
// written in every case, empty ones too.
Resultado CortarPorPlanos(Entorno& m, clDat& dat, const std::string& carpeta, double escala, std::int16_t huso,
                          const std::string& lag, const std::string& ort);

}  // namespace Corte

namespace Corte {

// ---- The split by cadastral level ----
// A valid centroid of the level: a label centroid of the level with its
// surface calculated (state 2 or 4) and one of the styles that name a
// parcel, a block or a polygon, or the general one.
struct CentroideNivel {
    std::string Nombre;      // tag, "_", code, "_", reference
    std::string Referencia;  // the reference text (a general label: its last 16 characters)
    std::array<std::int16_t, 3> Numeros{};  // polygon, concentration zone, minor entity
    double X0 = 0, Y0 = 0;
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;  // over the insertion point and the outline
    std::int32_t Inicio = 0, NPuntos = 0;           // its outline in the shared point list
};
// The valid centroids of the level in the order the walk meets them, their
// outlines appended to `puntos`.
std::vector<CentroideNivel> CentroidesNivel(Entorno& m, clDat& dat, std::int16_t nivel, std::vector<PuntoXY>& puntos);
std::string ConfirmacionSeparar(const std::string& carpeta, const std::string& lag, const std::string& ort,
                                std::int16_t tipo, std::size_t centroides);
// The split (tipo 0 plain list, 3 urban FICC, 12 rural FICC): asks for its
// confirmation, writes a file per centroid whose enclosure selects elements
// (the elements whole, as the selection takes them; none where an older
// file is in use or read-only, which Errores says), the two lists and
// reports the count. Afterwards the document shows every code and has no
// selection or marks.
Resultado SepararPorNivelCatastral(Entorno& m, clDat& dat, const std::string& carpeta, std::int16_t nivel,
                                   std::int16_t tipo, const std::string& lag, const std::string& ort);

}  // namespace Corte
