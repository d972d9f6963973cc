#pragma once
// The import of a cadastral GML file, in the Importar sub-menu of the Archivo menu.
#include <string>

class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

void RegistraComandosGML(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

// The handler of "Formato GML de Parcela Catastral".
void mnuArchivoImportarParcelaGML_Click(SesionPrincipal& s, MarcoPrincipal& m);
// The open dialog of a GML file: the chosen path, or `cancelado`.
void AbrirArchivoGMLParcela(const SesionPrincipal& s, MarcoPrincipal& m, std::string& ruta, bool& cancelado);
