#pragma once
// What the tabs of the attribute report window share: the report buffers
// that hand their text to the report box in large blocks, the progress
// range, the save dialog with its checks, and the subparcel codes written
// as letters.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/base/EleccionArchivo.h"

class Informe;

// The program's title, on the window's messages.
inline constexpr const char* TituloPrograma = "Quimbrel";

// A failure of a tab's operation as the window shows it: "Error ALFA-n: "
// for the attribute report's own numbers (error base + 57000 to 58999),
// "Error n: " for any other; then the description.
std::string TextoErrorInforme(std::int32_t numero, const std::string& descripcion);

// ---- Report buffers ---------------------------------------------------------

// Characters a buffer gathers before it is written out without being asked.
inline constexpr std::size_t MaximoBufferInforme = 24000;

// Text on its way to a report box: gathered until it holds more than
// MaximoBufferInforme characters or is flushed, then appended to the box at
// once (the caret at its end).
class BufferInforme {
public:
    explicit BufferInforme(Informe* caja = nullptr) : caja_(caja) {}
    void FijaCaja(Informe* caja) { caja_ = caja; }
    void Agrega(const std::string& texto, bool vaciar);
    // Drops what is gathered, nothing shown.
    void Limpia();
    const std::string& Pendiente() const { return texto_; }

private:
    Informe* caja_;
    std::string texto_;
    std::size_t caracteres_ = 0;
};

// ---- Progress bar -----------------------------------------------------------

// The range of the progress bar while it is shown; `visible` false hides it
// (the runs hide it when they end).
struct RangoBarra {
    double inferior = 0, superior = 0;
    // Last position shown, in thousandths of the range.
    std::int32_t ultimo = 0;
    bool visible = false;
};

// What the bar does at a step: shown at 0 (when it was hidden) and moved to
// a new position (-1 when it stays). The window yields to its events once
// when it moves.
struct PasoBarra {
    bool mostrar = false;
    std::int32_t valor = -1;
};

// A step of a run: the range is taken from minimo and maximo when the bar
// is hidden (0 and 0 give 0 to 2000); the bar moves only by more than 25
// thousandths, and then shows 25 to 1000.
PasoBarra AvanzaBarra(RangoBarra& rango, double valor, double minimo, double maximo);

// ---- Save dialog ------------------------------------------------------------

enum : std::int16_t { FormatoRtf = 0, FormatoTexto = 1 };

// Asks where to save the report of a tab (or, on the tab that re-blocks
// files, its copy, with any extension and `extensionBA` as the dialog's
// default) and checks the name: "No se ha especificado ningún archivo",
// "Nombre de archivo no válido", "Extensión del nombre de archivo no
// válida" with Retry and Cancel. The extension is the text after the last
// point of the file name. Accepted: the path, and the format FormatoTexto
// for ".txt", FormatoRtf for ".rtf" (unchanged for another extension).
void GuardarComo(bool fichaBA, const std::string& carpetaInformes, const std::string& extensionBA,
                 std::string& ruta, std::int16_t& formato, bool& cancelado);

// The open dialog of the report tabs, titled `titulo` with `filtro`, from
// `carpetaInformes`: an existing file, a name of blanks refused with Retry.
EleccionArchivo EleccionArchivoInforme(const std::string& titulo, const std::string& filtro,
                                       const std::string& carpetaInformes);
// The open dialog of the viewer and re-blocking tabs, titled `titulo` with
// `filtro`, from `carpetaInformes`: any file; a cancelled dialog is answered
// "No se ha especificado ningún archivo" with Retry (after `alCancelar`).
EleccionArchivo EleccionArchivoCualquiera(const std::string& titulo, const std::string& filtro,
                                          const std::string& carpetaInformes,
                                          const std::function<void()>& alCancelar = {});
// The centroid file of the attribute report: one of another kind is said so
// (OK) before anything is read, and none is chosen.
EleccionArchivo EleccionArchivoCentroides(const std::string& carpetaInformes);

// ---- Subparcel letters ------------------------------------------------------

// The 23 letters of subparcel codes.
inline constexpr std::string_view LetrasSubparcela = "abcdefghijklmnpqrstuvwz";

// A subparcel code as letters, right-aligned in four characters: "-" and
// leading zeros dropped ("   0" when nothing remains), a number n as its
// letters in base 23 ("24" is "  aa"), a figure before letters as a letter
// in front ("2a" is "  aa").
std::string CodificaLetras(const std::string& codigo);
// The code after it in the letters' order ("   z" gives "  aa"); a code
// that is not all letters is given back coded.
std::string SiguienteLetra(const std::string& codigo);
// Whether the code holds nothing but "-", "0" and blanks.
bool CodigoVacio(const std::string& codigo);
