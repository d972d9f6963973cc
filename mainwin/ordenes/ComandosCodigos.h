#pragma once
// The Códigos menu: the current code, the code list editor, the code sets and
// the code buttons.
class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

void RegistraComandosCodigos(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

// Códigos > Cambiar código: the code chooser, or the selection's code when
// there is one. The window also runs it on entering draw mode and when the
// graphic window asks for a code.
void mnuCodigosCambiar_Click(SesionPrincipal& s, MarcoPrincipal& m);

// The user's code buttons into the session (a file that cannot be made is
// said in the status bar), and the session's written back (a failure is one
// warning: the buttons are lost on leaving).
void LeeBotonesCodigos(SesionPrincipal& s, MarcoPrincipal& m);
void GuardaBotonesCodigos(SesionPrincipal& s, MarcoPrincipal& m);
