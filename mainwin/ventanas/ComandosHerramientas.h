#pragma once
// The Herramientas menu: the tool windows of other folders, topology, surfaces
// and inheritance, and the surface reports.
class TablaComandos;
class frmVondMain;

void RegistraComandosHerramientas(TablaComandos& t, frmVondMain& m);
