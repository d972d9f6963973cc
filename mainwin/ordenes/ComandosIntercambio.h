#pragma once
// The exchange windows of the Archivo menu's Importar and Exportar
// sub-menus: one launcher walks each entry's row of the table in
// mainwin/LanzadoresIntercambio, answering its steps with the main window's
// state, and opens the entry's window through the registry as a modeless
// exchange window held until its Final.
#include <string>

class TablaComandos;
class frmVondMain;

void RegistraComandosIntercambio(TablaComandos& t, frmVondMain& m);

// Runs the launcher of an entry of the table ("mnuArchivoImportarDXF" …).
void LanzaIntercambio(frmVondMain& m, const std::string& entrada);
