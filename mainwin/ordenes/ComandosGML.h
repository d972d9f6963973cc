#pragma once
// The import of a cadastral GML file, in the Importar sub-menu of the Archivo menu.
#include <string>

class TablaComandos;
class frmVondMain;

void RegistraComandosGML(TablaComandos& t, frmVondMain& m);

// The handler of "Formato GML de Parcela Catastral".
void mnuArchivoImportarParcelaGML_Click(frmVondMain& m);
// The open dialog of a GML file: the chosen path, or `cancelado`.
void AbrirArchivoGMLParcela(frmVondMain& m, std::string& ruta, bool& cancelado);
