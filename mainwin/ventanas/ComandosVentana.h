#pragma once
// The Ventana menu: the arrangement of the child windows; the maximise button.
class TablaComandos;
class frmVondMain;

void RegistraComandosVentana(TablaComandos& t, frmVondMain& m);
