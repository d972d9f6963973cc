#pragma once
// The Dibujo menu: draw mode, the input modes, the drawing kinds of lines and
// their options, heights and inheritance; the mode buttons without an entry.
class TablaComandos;
class frmVondMain;

void RegistraComandosDibujo(TablaComandos& t, frmVondMain& m);
