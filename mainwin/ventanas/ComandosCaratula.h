#pragma once
// The title block of the main window (Ver > "Carát&ula"): a sheet frame
// drawn in a graphic file of its own, attached read-only to the graphic
// window, placed by its axis frame's lower-left corner at the ratio of the
// two files' reference scales, and finally copied into the open file.
class TablaComandos;
class frmVondMain;

void RegistraComandosCaratula(TablaComandos& t, frmVondMain& m);

void mnuVerCaratulaSel_Click(frmVondMain& m);
void mnuVerCaratulaQuitar_Click(frmVondMain& m);
void mnuVerCaratulaVis_Click(frmVondMain& m);
void mnuVerCaratulaColor_Click(frmVondMain& m);
void mnuVerCaratulaSituar_Click(frmVondMain& m);
void mnuVerCaratulaCopiar_Click(frmVondMain& m);
