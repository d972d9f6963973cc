#pragma once
// Every command module of the main window's menus, registered in one table
// on the session and the frame.
class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

// Registers every module's commands, in the order they are listed there.
void RegistraComandosPrincipales(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);
