#pragma once
// The graphic file's life cycle on the session, apart from the frame's
// windows: the dialogs that choose the file to open and the name of a new
// one (with the checks of the chosen name and their retry questions, titled
// `titulo`, the frame's caption), opening, saving with its retry in another
// place, the recent files, the document's side of closing and the exit
// question. The frame makes and closes its graphic window around them.
#include <exception>
#include <string>

struct SesionPrincipal;

// The open dialog of a graphic file in the data folder: `Ruta` an existing
// file (".slv" added to a name without extension), `SoloLectura` when the
// dialog's read-only box was ticked, or `Cancelado`. `TituloDialogo` empty:
// the dialog's own title.
void DialogoAbrirArchivo(const SesionPrincipal& s, const std::string& titulo, std::string& Ruta, bool& SoloLectura,
                         bool& Cancelado, const std::string& TituloDialogo);

// The save dialog that names a new graphic file: a name that does not exist
// yet and is not the file shown (`actual`, empty when none), or `Cancelado`.
void DialogoNuevoArchivo(const SesionPrincipal& s, const std::string& titulo, const std::string& actual,
                         std::string& Ruta, bool& Cancelado);

class MarcoPrincipal;
struct DatINI;

// The open document's general information in the text window, from its
// first line (a beep without a document).
void MostrarInfoGeneral(SesionPrincipal& s, MarcoPrincipal& m);

// Saves the open document when modified (always true without one). A failed
// write asks to try another place: the name of a new file, written and
// locked, the failed file left as it was and unlocked, the recent files
// updated. False when it stays unsaved (the user declined); the document
// keeps its name, its changes and its undo list.
bool GuardarArchivoGrafico(SesionPrincipal& s, MarcoPrincipal& m, bool Bloquear);

// Opens Ruta, or asks for a file when it is empty: its header checked first
// (a bad file leaves the open one open), then the open file closed, the
// read-only questions, the background image set up (CambiarImagen asks for
// a new one) and the file handed to the frame to show.
void AbrirArchivoGrafico(SesionPrincipal& s, MarcoPrincipal& m, const std::string& Ruta, bool CambiarImagen);

// After an error while opening or creating a file: the message, the
// documents let go, an empty one in their place, and the frame closed to
// the state without a file.
void VuelveSinArchivo(SesionPrincipal& s, MarcoPrincipal& m, const std::exception& e);

// The session's document started on the file Datos describes (ImagenNueva:
// its background image was just chosen, its georeference stored): the MUC
// style it starts with (44 unless a known one), its read-only mode, no
// current code.
void IniciaDocumento(SesionPrincipal& s, DatINI& Datos, bool ImagenNueva);

// The open document first in the recent files, the frame's entries shown again.
void DocumentoAbierto(SesionPrincipal& s, MarcoPrincipal& m);

// The document's side of a close: the reference image's settings kept in
// it, then saved; a failed save asks whether to close without saving.
// False when the user keeps the document open.
bool GuardaAlCerrar(SesionPrincipal& s, MarcoPrincipal& m);

// The open documents let go (the graphic file's, the reference file's, the
// title block's and the auxiliary one).
void LiberaDocumentos(SesionPrincipal& s);

// The exit question: never while starting, a beep while a close runs;
// true when the user confirms.
bool PreguntaSalir(SesionPrincipal& s, MarcoPrincipal& m);

// The background image of a file being opened: its georeference and the
// choice of a new image (Elegir), or the manual placement on reference points.
void CargarImagenFondo(SesionPrincipal& s, MarcoPrincipal& m, DatINI& Datos, bool& Cancelado, bool Preguntar,
                       bool Elegir);
