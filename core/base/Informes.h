#pragma once
// What becomes of a report box's text: an RTF document of our own writing, a
// plain-text file in the Windows code page, or a print in portrait pages.
#include <cstdint>
#include <string>

#include "platform/Impresora.h"
#include "platform/Informe.h"

// What a run says of a print that went to a file: "Impreso en el archivo "
// and the file's path.
std::string TextoArchivoImpreso(const std::string& ruta);

// The most of a run's report file that its report box takes back to show.
inline constexpr std::uint64_t MaxArchivoInforme = 64ull << 20;

// What a report box shows of a run's report file (code page 1252), in UTF-8:
// its text, or for a file longer than MaxArchivoInforme (not read) the line
// that says so and names the file. False, with nothing, when there is no file
// to show (no name, missing, unreadable).
bool TextoArchivoInforme(const std::string& ruta, std::string& texto);

// The text as an RTF document (code page 1252; characters outside it as
// Unicode escapes) in the given font. CR LF, LF or CR end a paragraph.
std::string TextoRtf(const std::string& texto, const FuenteInforme& fuente);

// Saves the report replacing the file safely: RTF when `rtf`, otherwise plain
// text in code page 1252 with CR LF line ends. False when it cannot be written.
bool GuardaInforme(const Informe& informe, const std::string& ruta, bool rtf);
// RTF when the file name ends in ".rtf" (any letter case), text otherwise.
bool GuardaInformeSegunExtension(const Informe& informe, const std::string& ruta);

// Prints the text (the selected part when there is one) in portrait pages in
// the report's font, with 15 mm margins, cutting lines wider than the page;
// the printer's orientation is put back afterwards. The result is the
// printer's (false when the job could not be sent).
bool ImprimeInforme(const Informe& informe, Impresora& impresora);
