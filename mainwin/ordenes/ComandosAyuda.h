#pragma once
// The Ayuda menu: the help documents, the sketch references and the about
// window.
#include "mainwin/ordenes/Ordenes.h"

void RegistraComandosAyuda(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);
