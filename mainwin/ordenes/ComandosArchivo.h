#pragma once
// The Archivo menu: new, open, save and close of the graphic file, the code import,
// printing, the recent files and the exit; the main toolbar's file buttons.
#include "mainwin/ordenes/Ordenes.h"

void RegistraComandosArchivo(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

// Copies into the open document the codes of another graphic file that it
// lacks: the seed list of a new file (UsarSemilla) or a file the user picks.
void ImportarCodigos(SesionPrincipal& s, MarcoPrincipal& m, bool UsarSemilla);
