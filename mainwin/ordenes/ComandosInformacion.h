#pragma once
// The menu captioned with the family name: search, element information,
// general and detailed information, measuring, the cadastral reference.
#include "mainwin/ordenes/Ordenes.h"

void RegistraComandosInformacion(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);
