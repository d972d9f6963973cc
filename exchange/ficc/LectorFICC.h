#pragma once
// The reader of the cadastre's FICC exchange sets, classic and MUC, urban
// and rural: the analysis of the tramo file's header and of
// the record separator its set uses, 80-column records read one at a time
// from any file of the set, and the scan of the tramo file for its capture
// units. What differs between the four variants is one row of a table
// (LectorFICC.cpp). The reader asks nothing: the file comes chosen by its
// window or command, and a doubt about it comes back to the caller to ask.
//
// Records stay in the files' code page (1252): columns are cut by byte and
// only then turned into UTF-8 (Texto). A number in a column range is the
// number its text begins with; a whole number is rounded half to even, and
// one that does not fit 32 bits (or is no finite number) reads as 0. Counts
// that a file states are never used to size anything.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "exchange/ficc/LetrasFICC.h"

class LecturaArchivo;
class OyenteCalculo;

// ---- Columns of a record ----------------------------------------------------

// Columns a..b (from 1) of a record, as bytes; shorter when the record is.
std::string_view Columnas(std::string_view registro, std::size_t a, std::size_t b);
// Columns a..b turned into UTF-8 and trimmed of blanks.
std::string TextoColumnas(std::string_view registro, std::size_t a, std::size_t b);
// The number that the text of columns a..b begins with (blanks and tabs
// skipped, "." as decimal point, an exponent allowed, a minus sign before
// the figures or after the fill zeros as the writers put it: "000-350" is
// -350); 0 when there is none or it is no finite number.
double NumeroColumnas(std::string_view registro, std::size_t a, std::size_t b);
// The same rounded to a whole number, halves to the even one; 0 when it does
// not fit 32 bits.
std::int32_t EnteroColumnas(std::string_view registro, std::size_t a, std::size_t b);

// The end mark: "/" and 79 blanks.
const std::string& MarcaFinFICC();

// ---- One file of a set, read record by record ------------------------------

// A file opened for the separator kind of its set (1 none, 2 CR LF, 3 LF,
// 4 CR). Binary kinds read records of 80 or 81 bytes (the 81st dropped
// unchecked); kind 2 reads lines ended by CR LF or a lone CR, of which only
// the first MaxLinea bytes are kept, so a huge line costs no memory.
class ArchivoFICC {
public:
    static constexpr std::size_t MaxLinea = 1024;

    ArchivoFICC(std::unique_ptr<LecturaArchivo> lectura, std::int16_t tipoSeparador);
    ~ArchivoFICC();
    ArchivoFICC(const ArchivoFICC&) = delete;
    ArchivoFICC& operator=(const ArchivoFICC&) = delete;

    // Reads the next record into Registro: true, padded with blanks to 80
    // columns; false at the end of the data (or at a record whose first byte
    // is 13 or less), Registro then holding the end mark.
    bool LeerRegistro();
    std::string Registro;
    // The number (from 1, the header's) of the record last read.
    std::uint64_t NumeroRegistro() const { return numero_; }
    // Whether the record last read was cut short by the end of the file: the
    // file ends after its first Largo() columns, without a separator.
    bool Cortado() const { return largo_ < 80; }
    std::size_t Largo() const { return largo_; }

    // The byte offset at which the next record begins.
    std::uint64_t Siguiente() const;
    // Goes back or forward to a record that begins at `posicion` (an offset
    // Siguiente gave), the `registrosAntes`-th record of the file being the
    // one before it; false beyond the file's size.
    bool Posiciona(std::uint64_t posicion, std::uint64_t registrosAntes);

private:
    bool MasDatos();

    std::unique_ptr<LecturaArchivo> lectura_;
    std::int16_t tipo_;
    std::vector<std::uint8_t> buf_;
    std::size_t pos_ = 0, fin_ = 0;
    bool terminado_ = false;
    std::uint64_t numero_ = 0;
    std::size_t largo_ = 80;
};

// Bytes per record on disk for a separator kind: 80, 82, 81, 81 (0 for others).
std::int32_t LongitudRegistro(std::int16_t tipoSeparador);

// Opens a file of a set for its separator kind. Throws ErrorSistema (its
// description ending in " (OpenArchivo)") for anything that is not a
// regular file that can be read, or for a kind outside 1..4.
std::unique_ptr<ArchivoFICC> OpenArchivo(const std::string& ruta, std::int16_t tipoSeparador);

// The up to three points of a tramo point record, in metres (centimetres
// × 0.01, a magnitude below 0.2 read as 0); the count of leading points
// before the first whose X and Y are both 0.
struct PuntosRegistro {
    double X[3]{}, Y[3]{}, Z[3]{};
    std::int16_t Cuenta = 0;
};
PuntosRegistro LeerPuntosTramo(std::string_view registro);
// Why the points of a tramo point record cannot be trusted, "" when they
// can: a coordinate column whose text is no number (letters read as 0 or cut
// a value short), or, in a record of which only the first `largo` columns
// were written, a point begun there whose X, Y or Z the end cuts.
std::string FalloPuntosTramo(std::string_view registro, std::size_t largo = 80);
inline PuntosRegistro LeerCoordenadas(std::string_view registro) { return LeerPuntosTramo(registro); }

// ---- The tramo file: header and capture units ------------------------------

// Whether a file looks like the tramo file of a set, from its size (two
// records at least) and its first header letters alone ("TU", "TR", "TCP",
// "TCO", "TCD"): true with the variant they name.
bool IdentificaTramosFICC(const std::string& ruta, VarianteFICC& variante);

// A doubt of the MUC analysis about a file that may belong to another set:
// its name does not end in the scope's letter, or column 3 of its header
// holds a letter the variant does not take.
enum class DudaCabecera { Ninguna, Nombre, Letra3 };

// The doubts the user has already let pass.
struct DudasAceptadas {
    bool Nombre = false, Letra3 = false;
    void Acepta(DudaCabecera d) {
        if (d == DudaCabecera::Nombre) Nombre = true;
        if (d == DudaCabecera::Letra3) Letra3 = true;
    }
};

struct CabeceraTramos {
    std::int16_t TipoSeparador = 0;  // 0: refused (Texto holds the reason)
    std::string Texto;               // the description, or the reason of a refusal
    std::string ClaveMunicipio;      // "016080U"
    double Escala = 0;
    bool AnguloCentroides = false;   // classic: "ANGULOC" in columns 21-46 and 48-54
    std::int16_t DelegacionCabecera = 0, MunicipioCabecera = 0;  // classic rural
    // A doubt not yet let pass stops the analysis as a refusal whose Texto
    // is the one a No gives; Pregunta is the Yes/No question for the user.
    DudaCabecera Duda = DudaCabecera::Ninguna;
    std::string Pregunta;
};

struct UnidadesTramos {
    CabeceraTramos Cabecera;
    std::vector<std::string> Unidades;  // keys (UTF-8), in order of first appearance
    std::int32_t NumRegistrosLeidos = 0;
    std::int32_t Repetidas = 0;
    bool HayRepetidas() const { return Repetidas > 0; }
    // The description and the counts, as the analysis box shows them.
    std::string TextoCabecera;
};

class LectorFICC {
public:
    explicit LectorFICC(VarianteFICC v) : v_(v) {}

    // The open-file dialog's filter for the tramo file, and the tramo
    // file's own extension ("htr", "qtr"; "t" is taken too).
    std::string FiltroTramos() const;
    std::string ExtensionTramos() const;

    // The header and separator analysis of a tramo file. The MUC variants
    // stop at a doubt that `aceptadas` does not let pass (Duda, Pregunta).
    CabeceraTramos AnalizarCabecera(const std::string& ruta, OyenteCalculo* oyente = nullptr,
                                    const DudasAceptadas& aceptadas = {}) const;

    // The analysis, then one pass over the records listing the capture
    // units. A refused file gives TipoSeparador 0 and no units; a failed
    // read throws ErrorSistema.
    UnidadesTramos ExplorarUnidades(const std::string& ruta, OyenteCalculo* oyente = nullptr,
                                    const DudasAceptadas& aceptadas = {}) const;

    // The key of a capture-unit record ("/" in column 1), as bytes.
    std::string_view ClaveUnidad(std::string_view registro) const;

private:
    VarianteFICC v_;
};

// "Urbana" or "Rústica": the scope as the import's texts name it.
std::string TextoAmbitoFICC(VarianteFICC v);

// ---- DGC codes and attributes ----------------------------------------------

class clDat;
class cldGElto;
class ServicioTabla;

// One record of the attribute file.
struct AtributoFICC {
    std::int32_t CodigoDGC = 0;  // columns 1-6
    std::int32_t Numero = 0;     // columns 7-16
    std::string TipoAtr;         // columns 18-23, trimmed
    std::string TextoAtr;        // columns 25-80, trimmed
    static AtributoFICC DeRegistro(std::string_view registro);
};

// "005201": the last six figures of the code, zeros in front.
std::string TextoCodigoDGC(std::int32_t codigo);

// The look-ups of one import run over its target document.
class CodigosDGC {
public:
    CodigosDGC(VarianteFICC v, clDat& dat, bool soloMUC = false);

    // Null: the DGC code's six figures are the program code.
    ServicioTabla* Tabla = nullptr;
    // Classic rural: the centroid-codes window's ten texts (trimmed) and
    // the check box "Normalizar referencias de subparcelas.".
    bool CentroidesManuales = false;
    std::string CodigosManuales[10];
    bool NormalizarSubparcelas = false;
    // Successful attribute look-ups since the caller last set it to 0.
    std::int32_t AtributosUsados = 0;

    // The attribute table, in file order; the look-up goes through an index
    // that answers the first record of each code and number.
    void AñadeAtributo(const AtributoFICC& a);
    void BorraAtributos();
    std::int32_t UltimoAtributo() const { return static_cast<std::int32_t>(atributos_.size()) - 1; }
    bool BuscarAtributo(std::int32_t codigo, std::int32_t numero, std::string& tipo, std::string& texto);

    // The program code for a DGC code, or "". `registro` is the current
    // record (the rural manual rule reads it).
    std::string TransformarCodigoDGC(std::int32_t codigo, std::string_view registro = {});
    // Whether the target admits the code (found, it becomes the current one).
    bool CodigoAdmitido(const std::string& codigo);
    bool CodigoValidoMUC(const std::string& codigo) { return CodigoAdmitido(codigo); }
    // The transformed code made current; false with the message otherwise.
    bool BuscarCodigoDGC(std::int32_t codigo, std::string& mensaje, std::string_view registro = {});
    bool ComprobarCodigoDGC(std::int32_t codigo, std::string& mensaje) { return BuscarCodigoDGC(codigo, mensaje); }
    // A coincident-code record added to the element (at most 3).
    bool AñadirCodigoCoincidente(std::string_view registro, cldGElto& elemento, std::string& mensaje);
    bool RegistrarCoincidencia(std::string_view registro, cldGElto& elemento, std::string& mensaje) {
        return AñadirCodigoCoincidente(registro, elemento, mensaje);
    }
    // Rural: a subparcel reference as the import keeps it (classic sets: only
    // on the cultivation and urban subparcel codes).
    void NormalizarSubparcela(std::string& subparcela, const std::string& codigo) const;

private:
    bool EsCodigoManual(std::int32_t codigo, int k) const;
    std::string CodigoManual(std::int32_t codigo, std::string_view registro) const;

    VarianteFICC v_;
    clDat& dat_;
    bool soloMUC_;
    std::vector<AtributoFICC> atributos_;
    std::unordered_map<std::uint64_t, std::size_t> indice_;
};
