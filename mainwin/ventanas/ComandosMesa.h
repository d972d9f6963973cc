#pragma once
// The digitizing tablet's commands in the Ver menu: the coordinate adjustment,
// the tablet test program and the mouse/tablet switch.
class TablaComandos;
class frmVondMain;

void RegistraComandosMesa(TablaComandos& t, frmVondMain& m);
