#pragma once
// The background image of the open file: Ver > "Ima&gen de Fondo en
// pantalla..." and the "Plano" button open its dialog, apply its display
// options, rubber-band colour and zoom-centre factor, and carry out its
// actions (remove or change the image through a save and a reopening of the
// file, the manual georeference).
#include "mainwin/ordenes/Ordenes.h"

void RegistraComandosFondo(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);
