#pragma once
// The sketch exchange commands of the Archivo menu: the import of an
// exchange folder (FXCC, FXCU1, FXCR) into the sketch folders, and the
// opening of the municipality that received an import, whose parcels the
// recalculation dialog then goes through.
#include <cstdint>
#include <string>

class TablaComandos;
class frmVondMain;

void RegistraComandosFXCC(TablaComandos& t, frmVondMain& m);

// Importar > "Carpeta en formato &FXCC / FXCU1 / FXCR".
void mnuArchivoImportarFXCC_Click(frmVondMain& m);


// After an import: the municipality file of the values the import dialog
// gave back is read and checked, its folder gets its "Fotos" and "Croquis"
// and the recalculation dialog is shown on its parcels with the title and
// the topology option given. Nothing happens when no such file exists.
void AbrirMunicipioImportado(frmVondMain& m, const std::string& titulo, bool topologia, std::int16_t normas,
                             std::int16_t codDel, std::int16_t codMun, const std::string& idInt);
