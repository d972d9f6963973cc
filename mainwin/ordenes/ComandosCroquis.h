#pragma once
// Archivo > "C&roquis Catastrales..." and the "CC" button: the municipality
// folder of building sketches associated with the open graphic file, the
// parcel and floor chosen in the sketch choosers, and the actions that
// follow (show, print, copy the General floor, list the folder's parcels,
// remove the sketch shown, change or remove the municipality).
#include <cstdint>
#include <string>

class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

void RegistraComandosCroquis(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);
void mnuArchivoCroquisCatastrales_Click(SesionPrincipal& s, MarcoPrincipal& m);
// The municipality chooser, the check of its choice and the association
// stored or removed, then the file saved.
void ElegirMunicipio(SesionPrincipal& s, MarcoPrincipal& m);
// The CU-1 sheet of a floor of a parcel of the associated folder, printed.
void ImprimirCroquis(SesionPrincipal& s, MarcoPrincipal& m, const std::string& Parcela, const std::string& Planta);
// The parcel's General floor copied into the open file (map kind Tipo),
// what lies inside its contour deleted first when BorrarInterior.
void CopiarPlantaGeneral(SesionPrincipal& s, MarcoPrincipal& m, const std::string& Parcela, const std::string& Planta,
                         std::int16_t Tipo, bool BorrarInterior);
// The parcels of the associated folder with their floors, in the text window.
void ListadoParcelasPlantas(SesionPrincipal& s, MarcoPrincipal& m);
