#pragma once
// The Ventana menu: the arrangement of the child windows; the maximise button.
class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

void RegistraComandosVentana(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);
