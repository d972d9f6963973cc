#pragma once
// The exchange windows of the Archivo menu's Importar and Exportar
// sub-menus: one launcher walks each entry's row of the table in
// mainwin/LanzadoresIntercambio, answering its steps with the session and
// the frame, whose exchange windows (opened through the registry) are held
// until their Final.
#include <string>

class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

void RegistraComandosIntercambio(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

// Runs the launcher of an entry of the table ("mnuArchivoImportarDXF" …).
void LanzaIntercambio(SesionPrincipal& s, MarcoPrincipal& m, const std::string& entrada);
