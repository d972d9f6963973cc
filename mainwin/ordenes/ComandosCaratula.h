#pragma once
// The title block of the main window (Ver > "Carát&ula"): a sheet frame
// drawn in a graphic file of its own, attached read-only to the graphic
// window, placed by its axis frame's lower-left corner at the ratio of the
// two files' reference scales, and finally copied into the open file.
class MarcoPrincipal;
class TablaComandos;
struct SesionPrincipal;

void RegistraComandosCaratula(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

void mnuVerCaratulaSel_Click(SesionPrincipal& s, MarcoPrincipal& m);
void mnuVerCaratulaQuitar_Click(SesionPrincipal& s, MarcoPrincipal& m);
void mnuVerCaratulaVis_Click(SesionPrincipal& s, MarcoPrincipal& m);
void mnuVerCaratulaColor_Click(SesionPrincipal& s, MarcoPrincipal& m);
void mnuVerCaratulaSituar_Click(SesionPrincipal& s, MarcoPrincipal& m);
void mnuVerCaratulaCopiar_Click(SesionPrincipal& s, MarcoPrincipal& m);
