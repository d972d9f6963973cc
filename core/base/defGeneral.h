#pragma once
// defGeneral: the shared procedures that every window, report and exchange
// writer uses: number text, files, folders and paths, and text helpers.
// The vocabulary of two-character codes and UTM lettering is declared in
// core/defGeneral_codigos.h.
#include <cstdint>
#include <string>
#include <vector>

namespace defGeneral {

// Throws the arithmetic overflow error: ErrorSistema 6 "Desbordamiento" (a
// plain number, not on the error base).
[[noreturn]] void LanzaDesbordamiento();

// ---- Number text -----------------------------------------------------------
// Output always uses "." as the decimal point, whatever the regional settings;
// input accepts "," or "." as the decimal point.

// value written with exactly `decimales` decimals (clamped to 0..15), rounded
// down after adding 0.49987654321 to the scaled value, right-aligned with
// blanks to `ancho` characters (at most 80; a longer text is never cut).
// A value whose scaled form is not a finite number throws ErrorSistema 6
// "Desbordamiento".
std::string FormatoNumero(double valor, std::int16_t ancho, std::int16_t decimales);
// The same, filled on the left with "0" (in front of the sign).
std::string FormatoNumeroFijo(double valor, std::int16_t ancho, std::int16_t decimales);
// The text of a spot height: the value limited to ±100 000, without decimals
// when it is whole, otherwise with the given decimals (2 when outside 0 to 3).
std::string TextoCota(double valor, std::int16_t decimales);

// True when the text, trimmed of blanks, is a plain decimal number (optional
// sign, figures with one "," or "." decimal point, optional exponent). On
// success the text is rewritten trimmed, with "." as decimal point and a "0"
// before a leading point; on failure it is left untouched.
bool EsNumero(std::string& texto);

// Value of a typed number ("," or "." as decimal point); 0 for anything that
// is not a number. A number too large for a 64-bit float throws ErrorSistema 6
// "Desbordamiento".
double ValNum(const std::string& texto);
// The value of a typed number, as a box is read: false when the text is not
// a number or the number does not fit a finite 64-bit float ("1e999").
bool LeeNumero(const std::string& texto, double& valor);

// ---- Files, folders and paths --------------------------------------------
// Paths are native ("/" separates folders; there are no drive letters). Every
// procedure trims leading and trailing blanks of the paths it tests, and none
// fails: a problem of the system gives false, "" or an empty listing.

// Attribute set of the existence tests; ordinary files always match. Names
// beginning with "." count as hidden when a wildcard search finds them; the
// system attribute is never set here.
inline constexpr std::int32_t AtributoOculto = 2;
inline constexpr std::int32_t AtributoSistema = 4;
inline constexpr std::int32_t AtributoCarpeta = 16;

// True when the path (whose last component may hold "*" and "?", matched
// without regard to letter case) names at least one entry that the attribute
// set lets through.
bool Existe(const std::string& ruta, std::int32_t atributos = 0);
// Existe with the folder bit: also true for an ordinary file.
bool ExisteDir(const std::string& ruta);
// An existing entry that is not a folder (no wildcards).
bool ExisteArchivo(const std::string& ruta);
// An existing folder (no wildcards).
bool ExisteCarpeta(const std::string& ruta);
// Makes the folder the current one when ExisteDir holds; lets window events
// run once.
void CambiaDirectorio(const std::string& ruta);

// The temporary folder, ending in "/": a private folder of this run (mode
// 0700) inside the folder that the environment gives (TMP, TEMP or TMPDIR,
// whichever comes first; "/tmp" without them).
std::string CarpetaTemporal();
// A name "T<hexadecimal>.TMP" in CarpetaTemporal() that does not exist yet
// (the file is not created).
std::string ArchivoTemporal();

// Splits a path into folder (no final "/"), name and extension. DivideRuta
// takes the first "." of the last component as the extension point,
// DivideRutaUltimoPunto the last one. False for an empty path, a path
// beginning with ".", holding "..", "//" or "./", or whose last component
// begins with ".".
bool DivideRuta(const std::string& ruta, std::string& carpeta, std::string& nombre,
                std::string& extension);
bool DivideRutaUltimoPunto(const std::string& ruta, std::string& carpeta, std::string& nombre,
                           std::string& extension);
// When the path begins with the folder (compared without regard to letter
// case, as a plain prefix), the rest after it without a leading "/".
bool RutaRelativa(const std::string& ruta, const std::string& carpeta, std::string& resto);
// The "drive" of a path: the mount point that holds it (of the current folder
// when the path says nothing; the home folder when even that fails).
std::string UnidadDeRuta(const std::string& ruta);
// A text shown in about n characters: its beginning, "...." and its end.
std::string AbreviaTexto(const std::string& texto, std::int32_t n);
// The path without one final "/" (the root "/" stays); not trimmed.
std::string QuitaBarraFinal(const std::string& ruta);
// The path of a file as it exists in its folder when it differs from the one
// given only in letter case ("MAPA.shx" finds "MAPA.SHX"); the path itself
// when it exists or nothing matches.
std::string ResuelveSinMayusculas(const std::string& ruta);
// The extension of a path: the text after the last "." of its file name
// (never of a folder), in lower case; "" when the name has no dot.
std::string ExtensionArchivo(const std::string& ruta);
// What the file dialogs answer to a chosen name.
enum class NombreElegido {
    Valido,
    NoExiste,        // "  NO Existe." (open dialogs)
    Vacio,           // "No ha especificado ningún archivo"
    NoValido,        // "Nombre de archivo no válido": the file name begins with "."
    Extension,       // "Extensión del nombre de archivo no válida"
    YaExiste,        // "  NO es un archivo NUEVO"
    Actual,          // "  es el archivo gráfico ACTUAL"
};
// A name (not checked for existence) whose file name does not begin with "."
// and whose extension is one of the given ones.
NombreElegido CompruebaExtension(const std::string& ruta, const std::vector<std::string>& extensiones);
// An existing file (a folder never counts) whose extension is one of the given ones.
NombreElegido CompruebaAbrir(const std::string& ruta, const std::vector<std::string>& extensiones);
// The message of a refused name (the name is put where the dialog puts it).
std::string MensajeNombre(NombreElegido n, const std::string& ruta);
// Lists the entries that a wildcard pattern ("folder/*.*") finds, sorted by
// name, leaving out hidden ones, "." and "..". Both arrays keep at least 128
// items; the result is the number of entries.
std::int32_t ListaArchivosCarpeta(const std::string& patron, std::vector<std::string>& nombres,
                                  std::vector<bool>& esCarpeta);
// Deletes a folder with everything in it (hidden entries are not listed, so a
// folder holding one stays). The path is resolved first; "/", the home folder,
// the data root and the data folders (and any folder holding them) are never
// deleted; a symbolic link is removed itself, never what it points to.
void BorraCarpeta(const std::string& ruta);
void BorraArbolCarpeta(const std::string& carpeta);
// Default root of the data folders: the home folder, "/" and the first 8
// characters of the name («/home/ana/Selvatro»).
std::string CarpetaEnUnidadSistema(const std::string& nombre);

// ---- Text, character and list helpers ------------------------------------

// Code-page fix-ups of texts exchanged with DOS-era files. Each character is
// taken by its Windows-1252 code (one with none counts as "_", a control
// character as a blank) and the accented letters and signs of Spanish are
// moved between their DOS and Windows codes; everything else stays.
void OemAAnsi(std::string& texto);
// The reverse; accented capitals other than Ç, Ñ and Ü lose their accent and
// the euro sign becomes DOS code 238.
void AnsiAOem(std::string& texto);

// ASCII tests and filters, on the text as it is (no trimming).
bool EsAlfanumerico(const std::string& texto);        // not empty, all a-z A-Z 0-9
std::string FiltraAlfanumerico(const std::string& texto);  // only a-z A-Z 0-9 kept
bool EsNumerico(const std::string& texto);             // not empty, all 0-9

// Word lists: items separated by runs of blanks, ",", ".", ";" and ":".
// The list holds at least 128 items; the result is how many were found.
std::int32_t DivideLista(const std::string& texto, std::vector<std::string>& lista);
// Trims the text and removes its leading separators; the remaining length in
// characters.
std::int32_t QuitaSeparadoresIniciales(std::string& texto);
// Splits a block label such as «12.5» or «A:B.C» into its first block, the
// separator run after it, the second block and the rest. False when the
// first block is empty.
bool DivideTextoPuntos(const std::string& texto, std::string& bloque1, std::string& bloque2,
                       std::string& resto, std::string& separador);

// The first command-line argument, whole (a blank inside it does not cut it),
// trimmed and with quote characters left out; "" when there is none.
std::string ArgumentoLinea();

// List of distinct pairs of small integers that receive letters B, C, D, ...
// (never I, O or W) in ascending order. The entry (0, 0) with "A" is always
// there. Call IniciaListaPares, AñadePar any number of times, OrdenaListaPares.
struct ParLetra {
    std::int16_t Primero = 0;
    std::int16_t Segundo = 0;
    char Letra = ' ';
};
void IniciaListaPares();
void AñadePar(std::int16_t primero, std::int16_t segundo);
// Sorts the pairs and gives letters to those without one; the result is one
// more than the number of letters given (at most 23).
std::int32_t OrdenaListaPares();
// The entries (indexes 0 to NumeroPares() - 1 are in use) and their count.
const std::vector<ParLetra>& ListaPares();
std::int32_t NumeroPares();

// Uniform random whole number in [bajo, alto] (bounds swapped when reversed;
// equal bounds mean 0 to 2147483637). Bounds too far apart for a 32-bit
// range throw ErrorSistema 6 "Desbordamiento".
std::int32_t Aleatorio(std::int32_t bajo, std::int32_t alto);
// Waits the given seconds while window events run.
void Espera(float segundos);
// Moves the focus of the active dialog to its next control, as a TAB key.
void PulsaTab();

}  // namespace defGeneral
