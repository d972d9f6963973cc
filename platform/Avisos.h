#pragma once
// Every modal prompt of the program: message boxes, input boxes, the beep,
// the open and save file dialogs and the colour choice. Windows and engine
// code ask through the installed object; tests install a scripted double.
#include <cstdint>
#include <string>

// Button sets, icons and default buttons of a message box (combined by adding).
enum : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
// Answers of a message box.
enum : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// What an open dialog takes. A file to be written is named in the save
// dialog ("Guardar"), which takes a file new or existing.
enum class ModoArchivo {
    Existente,  // an existing file: a name that leads to none is refused
    Nombre,     // a file to read, new or existing: its caller checks the name
    Carpeta,    // an existing folder
};

struct DialogoArchivo {
    std::string titulo;
    // Filter as "Descripción|*.slv|Todos|*.*".
    std::string filtro;
    std::string carpetaInicial;
    std::string nombreInicial;
    // Open dialog only: whether the "read-only" tick is shown, and its state.
    bool mostrarSoloLectura = false;
    bool soloLectura = false;
    // Extension without the point ("slv") given to a typed name that has none.
    std::string extensionDefecto;
    // Open dialog only: what the dialog takes.
    ModoArchivo modo = ModoArchivo::Existente;
    // Save dialog only: whether choosing an existing file asks to replace it
    // (off where the caller opens or creates a file and asks its own questions).
    bool confirmaReemplazo = true;
};

// A chosen path completed as the file dialogs do: the default extension is
// added when the file name holds no point.
std::string CompletaExtension(const std::string& ruta, const std::string& extension);

class Avisos {
public:
    virtual ~Avisos() = default;
    // Message box; botones combines a button set, an icon and a default button.
    // Returns the answer (vbOK, vbYes, ...).
    virtual int Mensaje(const std::string& texto, int botones, const std::string& titulo) = 0;
    // Input box: true and the typed text when accepted, false when cancelled.
    virtual bool Entrada(const std::string& texto, const std::string& titulo, const std::string& defecto,
                         std::string& respuesta) = 0;
    virtual void Pitido() = 0;
    // File dialogs: the chosen path, or "" when cancelled. The open dialog
    // takes what d.modo says and writes the state of the read-only tick back
    // into d.soloLectura.
    virtual std::string AbrirArchivo(DialogoArchivo& d) = 0;
    virtual std::string GuardarArchivo(DialogoArchivo& d) = 0;
    // Colour choice (0x00BBGGRR): true when a colour was chosen.
    virtual bool EligeColor(std::int32_t inicial, std::int32_t& elegido) = 0;
};

// The installed prompt object. With none installed every prompt throws
// std::logic_error, so that no code path can block on a dialog unnoticed.
Avisos& avisos();
void InstalaAvisos(Avisos* a);
