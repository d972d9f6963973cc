#pragma once
// The writer of the cadastre's FICC exchange sets: five files of fixed
// 80-column records (P points, T tramos, S surfaces, A attributes, X texts)
// in the classic layout or in the MUC one, urban or rural. What differs
// between the four variants is held in one table (EscritorFICC.cpp); the
// writers themselves are shared.
//
// The files are written through the safe writer of the file system: each
// goes to a temporary file beside its target, and the five replace the old
// set only when the set closes. A set abandoned (the writer destroyed before
// CerrarArchivosFICC) or one whose write failed leaves the old files as they
// were.
//
// Texts are UTF-8 inside; every text field is written in code page 1252 (or
// 850 with the Ms-Dos option), cut or padded to its width in columns. A
// record never shifts: a number that does not fit its columns stops the
// element with an "ERR: " line, and nothing of it is written.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/documento/cldGElto.h"

class EscrituraArchivo;

// The text trimmed of blanks, without its control characters (below the
// blank), wherever they stand.
std::string LimpiarTexto(const std::string& texto);

enum class FormatoFICC { Clasico, MUC };
enum class AmbitoFICC { Urbana, Rustica };
// What follows column 80 of every record: nothing (80 bytes), LF (81) or
// CR LF (82).
enum class SeparadorFICC { Ninguno, LF, CRLF };

// The header values, as the dialog hands them over; the writer brings each
// into its range (a value outside it is written as the layout says).
struct CabeceraFICC {
    std::int32_t Delegacion = 0;  // MUC only
    std::int32_t Gerencia = 0;
    std::int32_t Municipio = 0;
    std::string NombreMunicipio;
    std::string Empresa;
    std::int32_t Escala = 0;
    std::int32_t Huso = 0;  // classic: the UTM zone typed in the dialog
    std::string EPSG;       // MUC: the EPSG code text; the zone is its last two characters
    std::int32_t Dia = 1;
    std::int32_t Mes = 1;
    std::int32_t Año = 0;
};

struct OpcionesFICC {
    FormatoFICC Formato = FormatoFICC::Clasico;
    AmbitoFICC Ambito = AmbitoFICC::Urbana;
    // Folder and base name; the files are RutaSalida + "U." or "R." + extension.
    std::string RutaSalida;
    bool ExtensionesLargas = false;  // "hpt"... / "qpt"... instead of "p"...
    SeparadorFICC Separador = SeparadorFICC::CRLF;
    CabeceraFICC Cabecera;
    bool Angulo = false;           // "Exportar ángulo de centroides."
    bool MsDos = false;            // "Convertir a caracteres Ms-Dos."
    bool OcultarElinNula = false;  // MUC: "Ocultar errores de ent. lin. nula."
    // Centroids complete their sheet, street and house number from the CSU
    // data (only when the run loaded it).
    bool CargaPlanoCSU = false;
    bool CargaViaCSU = false;
};

// The run's code translation: the FICC code text of a program code, which
// also makes that code the current one of the source document, and the kind
// of that current code.
class CodigosFICC {
public:
    virtual ~CodigosFICC() = default;
    virtual std::string TransfCodigo(const std::string& codigo) = 0;
    virtual std::int16_t TipoCodigo() = 0;
    virtual bool EsLinea3DPlana() = 0;
};

// The run's linear entities: marks one as used by a written record (and
// reports it when the run's list lacks it).
class EntidadesFICC {
public:
    virtual ~EntidadesFICC() = default;
    virtual void MarcarEntidadLineal(std::int32_t numero) = 0;
};

// The run's CSU reference data: each look-up completes the element's sheet,
// street, house number and duplicate mark, or reports what it did not find.
class ReferenciasCSU {
public:
    virtual ~ReferenciasCSU() = default;
    virtual void BuscarPlanoCSU(cldGElto& elemento) = 0;
    virtual void BuscarViaCSU(cldGElto& elemento) = 0;
    virtual void BuscarRefCatCSU(cldGElto& elemento) = 0;
};

// The run's report: one line each, to which the run adds the element's
// identification line.
class InformeFICC {
public:
    virtual ~InformeFICC() = default;
    virtual void EscribirInforme(const std::string& linea) = 0;
};

// What the writer calls of the run; any of them may be missing (no
// translation: codes are their own FICC code and line kinds are not checked).
struct ServiciosFICC {
    CodigosFICC* Codigos = nullptr;
    EntidadesFICC* Entidades = nullptr;
    ReferenciasCSU* CSU = nullptr;
    InformeFICC* Informe = nullptr;
};

// Error numbers (on the error base) of the writer's files.
inline constexpr std::int32_t ErrorCrearFICC = 57101;
inline constexpr std::int32_t ErrorEscribirFICC = 57102;

class EscritorFICC {
public:
    enum Archivo { P = 0, T, S, A, X };
    static constexpr int NumArchivos = 5;
    // Longest line of a tramo record.
    static constexpr std::int32_t MaxPuntosTramo = 9999;

    EscritorFICC(const OpcionesFICC& opciones, const ServiciosFICC& servicios);
    ~EscritorFICC();
    EscritorFICC(const EscritorFICC&) = delete;
    EscritorFICC& operator=(const EscritorFICC&) = delete;

    // The path of one file of the set.
    static std::string NombreArchivo(const OpcionesFICC& opciones, Archivo f);
    std::int32_t LongRegistro() const;

    // Opens the five files (temporaries beside them) and resets the
    // counters. Throws ErrorSistema ErrorCrearFICC when one cannot be made.
    void AbrirArchivosFICC();
    // Writes the record of that index (from 0): the text, already in its
    // code page, cut or padded to 80 columns, then the separator. A negative
    // index writes nothing. The first write that fails throws ErrorSistema
    // ErrorEscribirFICC; the set is then dead and later writes do nothing.
    void EscribirRegistro(Archivo f, std::int32_t indice, const std::string& texto);
    // Closes the current capture unit and opens the next. Urban: its key
    // (empty: no unit). Classic rural: Polígono (below 0: no unit),
    // ZonaConcentracion, EntidadMenor. MUC rural: Polígono and the sector
    // number. A key whose numbers do not fit throws ErrorSistema and changes
    // nothing.
    void EscribirUnidadCaptura(const std::string& clave);
    void EscribirUnidadCaptura(std::int16_t poligono, std::int16_t zona, std::int16_t entidad);
    void EscribirUnidadCaptura(std::int16_t poligono, std::int32_t sector);
    // Closes the last unit, writes the five headers and puts the five files
    // in place of the old ones. Throws ErrorSistema ErrorEscribirFICC when
    // the set failed (the old files then stay).
    void CerrarArchivosFICC();
    void EscribirCabecera() { CerrarArchivosFICC(); }

    // The element to export and its FICC code, set by the run.
    cldGElto& Elemento() { return elto_; }
    std::int32_t CodigoFICC = 0;
    // Writes the element's records. True when it was exported; `mensaje` is
    // then empty or a notice for the report ("ATN: "). False when it was
    // not: `mensaje` holds "Tipo de elemento no válido" or "Tipo de
    // centroide no válido" for the run to report, or is empty when the
    // writer reported the reason itself ("ERR: " lines). Write failures
    // pass as ErrorSistema.
    bool ExportarElemento(std::string& mensaje);
    // The record writers (ExportarElemento calls them). A value that does
    // not fit throws ErrorSistema and writes nothing of the element.
    void EscribirPunto();
    void EscribirRotulo();
    std::string EscribirCentroide();
    // False only for a line longer than a tramo record holds (written with
    // its first points and reported); a line dropped with its notice, or
    // of fewer than 2 points, counts as exported.
    bool EscribirTramo();
    // One A record: code, number, text (cut to 56) and siglas (to 6).
    void EscribirAtributo(std::int32_t codigo, std::int32_t numero, const std::string& texto,
                          const std::string& siglas);

    // The clockwise bearing from north, in whole degrees 0..359, of an angle
    // anticlockwise from east in radians. Not finite: ErrorSistema 6.
    static std::int32_t AnguloFICC(double angulo);

    // Records counted so far in a file (its header's count).
    std::int32_t Cuenta(Archivo f) const { return num_[f] - 1; }

    // A typed number rounded to a whole one (halves to even); 0 when it is
    // none or does not fit 32 bits.
    static std::int32_t LeeEntero(const std::string& texto);

    struct Variante;

private:
    struct Pendiente {
        Archivo f;
        std::string registro;
        bool cuenta;
    };
    class Registro;
    friend class Registro;

    void Informe(const std::string& linea);
    // Records of one element, written all at once when it is complete.
    void Añade(Archivo f, std::string registro, bool cuenta);
    void Vuelca();
    std::int32_t NumeroSiguiente(Archivo f) const;
    std::string TextoCampo(const std::string& texto, std::size_t ancho, bool msdos, bool avisaCorte);
    void PreparaAtributo(std::int32_t codigo, std::int32_t numero, const std::string& texto,
                         const std::string& siglas);
    // The rule of texts in fixed fields: the text, or "#" and blanks with the
    // text sent to an A record.
    std::string TextoOAtributo(const std::string& texto, std::size_t ancho, std::int32_t numero,
                               std::int32_t codigo);
    std::string RotuloElemento() const;
    void CompletaUnidad();
    void AbreUnidad(std::string prefijo);
    std::string Cabecera();
    void CentroideClasico(Registro& r, std::int32_t numero);
    std::string CentroideMUC(Registro& r, std::int32_t numero);
    std::int32_t Zona() const;
    std::int32_t EPSG() const;
    void MarcaVia();
    bool EsEstilo33() const;
    void Falla(Archivo f);

    OpcionesFICC op_;
    ServiciosFICC sv_;
    const Variante& var_;
    cldGElto elto_;
    std::array<std::unique_ptr<EscrituraArchivo>, NumArchivos> archivos_;
    std::array<std::int32_t, NumArchivos> reg_{};
    std::array<std::int32_t, NumArchivos> num_{};
    std::array<std::int32_t, NumArchivos> regUnidad_{};
    std::array<std::int32_t, NumArchivos> baseUnidad_{};
    // Columns 1-16 of the current unit's record; empty: no unit is open.
    std::string prefijoUnidad_;
    bool unidadAbierta_ = false;
    std::int16_t poligonoUnidad_ = -1;
    bool abierto_ = false;
    bool fallido_ = false;
    std::vector<Pendiente> pendientes_;
    // Report lines of the element being built, written with its records.
    std::vector<std::string> avisos_;
};
