#pragma once
// The sketch exchange commands of the Archivo menu: the import of an
// exchange folder (FXCC, FXCU1, FXCR) into the sketch folders, and the
// opening of the municipality that received an import, whose parcels the
// recalculation dialog then goes through.
#include <cstdint>
#include <string>

class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

void RegistraComandosFXCC(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

// Importar > "Carpeta en formato &FXCC / FXCU1 / FXCR".
void mnuArchivoImportarFXCC_Click(SesionPrincipal& s, MarcoPrincipal& m);

// Exportar > "Plantas Generales &GN para aplicación Quimbrel-CU1": the open
// file checked and saved, then GenerarPlantasGN on it.
void mnuArchivoExportarSimulaFXCC_Click(SesionPrincipal& s, MarcoPrincipal& m);
// The chain from a cadastral graphic file with its surfaces calculated (the
// open dialog asks for one when `origen` names no file) to the sketch
// folders: its valid parcel centroids counted, the General-floor export
// dialog, the import dialog on the folder it wrote, that folder deleted
// (whatever happened after it was made), and the imported municipality
// opened for the recalculation with the topology.
void GenerarPlantasGN(SesionPrincipal& s, MarcoPrincipal& m, const std::string& origen);

// After an import: the municipality file of the values the import dialog
// gave back is read and checked, its folder gets its "Fotos" and "Croquis"
// and the recalculation dialog is shown on its parcels with the title and
// the topology option given. Nothing happens when no such file exists.
void AbrirMunicipioImportado(const SesionPrincipal& s, MarcoPrincipal& m, const std::string& titulo, bool topologia, std::int16_t normas,
                             std::int16_t codDel, std::int16_t codMun, const std::string& idInt);
