#pragma once
// The centroid-file exports of the Archivo menu: the entry of the Exportar
// sub-menu that pairs centroids by inheritance, and the plain export that
// the Archivo entry and the attribute report call (mainwin/ExportacionCSP
// does the work; this wires it to the frame's status and progress bars,
// the open dialog and the orthophoto window).
#include <string>

class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

void RegistraComandosCSP(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

// "&Centroides de Superficies (.csp)": the read-only refusal, then
// ExportarCSPActual with the destination asked for.
void mnuArchivoExportarCentroidesCSP_Click(SesionPrincipal& s, MarcoPrincipal& m);
// "Centroides con &Herencia (.csp)".
void mnuArchivoExportarCentsHerenciaCSP_Click(SesionPrincipal& s, MarcoPrincipal& m);
// The open file saved and exported (or one asked for when none is open) to
// `Destino` (asked for when empty): the path written, "" when nothing was.
std::string ExportarCSPActual(SesionPrincipal& s, MarcoPrincipal& m, const std::string& Destino);
// The plain export of a graphic file (the open one, another, or one asked
// for when `origen` is empty) to `destino` (asked for when empty): the path
// written, or "" when nothing was.
std::string ExportarCentroidesCSP(SesionPrincipal& s, MarcoPrincipal& m, const std::string& origen,
                                  const std::string& destino);
