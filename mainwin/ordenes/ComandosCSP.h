#pragma once
// The centroid-file exports on the main window: the entry of the Exportar
// sub-menu that pairs centroids by inheritance, and the plain export that
// the Archivo entry and the attribute report call (mainwin/ExportacionCSP
// does the work; this wires it to the window's status and progress bars,
// its dialogs and the orthophoto window).
#include <string>

class TablaComandos;
class frmVondMain;

void RegistraComandosCSP(TablaComandos& t, frmVondMain& m);

// "&Centroides de Superficies (.csp)": the read-only refusal, then
// ExportarCSPActual with the destination asked for.
void mnuArchivoExportarCentroidesCSP_Click(frmVondMain& m);
// "Centroides con &Herencia (.csp)".
void mnuArchivoExportarCentsHerenciaCSP_Click(frmVondMain& m);
// The plain export of a graphic file (the open one, another, or one asked
// for when `origen` is empty) to `destino` (asked for when empty): the path
// written, or "" when nothing was.
std::string ExportarCentroidesCSP(frmVondMain& m, const std::string& origen, const std::string& destino);
