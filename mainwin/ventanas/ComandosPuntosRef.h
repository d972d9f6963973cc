#pragma once
// The reference points of the graphic window: Ver > "Pun&tos de
// Referencia..." and the "PtsRef" button edit them in the reference-point
// list; the point chosen there becomes the window's next input point.
class TablaComandos;
class frmVondMain;

void RegistraComandosPuntosRef(TablaComandos& t, frmVondMain& m);
void mnuVerPtsRef_Click(frmVondMain& m);
