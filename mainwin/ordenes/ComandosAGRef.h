#pragma once
// The reference graphic file of the main window: Ver > "Archivo gráfico de
// re&ferencia..." (and the "AGRef" button) with the dialog's actions, the
// file set read-only under the open one (also when a file that stores it
// opens), copied into the open file, duplicated from element by element
// (Dibujo > "Duplicar elemento gráfico del A.G.Re&f." and "DuplicarRef"),
// and snapping to it switched (Próximo > "Proximidad en archivo gráfico de
// re&ferencia").
#include <cstdint>
#include <memory>
#include <string>

class clDat;
class MarcoPrincipal;
class TablaComandos;
struct SesionPrincipal;

void RegistraComandosAGRef(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

// The colour that keeps the reference file's colour (given to AbrirAGRef),
// and that a graphic file stores when it has no reference file.
inline constexpr std::int32_t SinColorAGRef = static_cast<std::int32_t>(0x80000001u);

// Opens the graphic file at `ruta` read-only as a layer under the open
// document: never locked nor saved, no undo list, every code visible, with
// the open document's scale, rotation and background colour. `estado` is the
// status of its header (clDat::LeeCabeceraArchivo); null unless that is 1 or
// 2, and not initialised when its contents did not open.
std::shared_ptr<clDat> AbrirCapaReferencia(SesionPrincipal& s, MarcoPrincipal& m, const std::string& ruta,
                                           std::int16_t& estado);

// Whether a reference file is set and its document is open; when not, both
// references to it are released and the state says that none is set.
bool ComprobarAGRef(SesionPrincipal& s);

void mnuVerAGRef_Click(SesionPrincipal& s, MarcoPrincipal& m);
void mnuProximoReferencia_Click(SesionPrincipal& s, MarcoPrincipal& m);
// Makes the graphic file at `ruta` the reference file, read-only; `color`
// replaces the kept colour unless it is SinColorAGRef. `ok` when it is (or
// already was) the reference file.
void AbrirAGRef(SesionPrincipal& s, MarcoPrincipal& m, const std::string& ruta, std::int32_t color, bool& ok);
// Merges the reference file into the open file and removes it as reference.
void CopiarAGRef(SesionPrincipal& s, MarcoPrincipal& m);
// Starts duplicating an element of the reference file, or offers to set one.
void SeleccionarAGRef(SesionPrincipal& s, MarcoPrincipal& m);
