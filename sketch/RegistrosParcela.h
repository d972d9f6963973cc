#pragma once
// The records of the parcel file (".par"): the general record DatGenPAR, the
// street or boundary record DatVia and the floor slot DatPLT, read and written
// field by field in little-endian order. Texts are held in UTF-8 as read
// (trailing blanks removed) and written in code page 1252, cut or padded with
// blanks to their width; reserved bytes are kept as they were read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class EscritorBinario;
class LectorBinario;

inline constexpr std::size_t TamDatGenPAR = 2048;
inline constexpr std::size_t TamDatPLT = 672;
inline constexpr std::size_t TamDatVia = 48;
// Check value of a parcel file (bytes DC 03 00 B0).
inline constexpr std::int32_t ControlParcela = static_cast<std::int32_t>(0xB00003DCu);
// The date that means "no global surface calculation": 1 January 2099.
inline constexpr double FechaSinSuperficies = 72686.0;
// Bits of DatGenPAR::Banderas.
inline constexpr std::int32_t BanderaSpfDeCP = 0x01;
inline constexpr std::int32_t BanderaSobreBajoDeGN = 0x02;
inline constexpr std::int32_t BanderaSuperficiesGlobales = 0x40;
inline constexpr std::int32_t BanderaSuperficiesDesfasadas = 0x80;
// Normas of a rústica parcel (15 is urbana).
inline constexpr std::int16_t NormasRustica = 240;

struct DatVia {
    std::int16_t Policia = 0;
    std::int32_t Via = 0;  // 99999: known by name only; below 1: none
    std::string Duplicado;  // 1
    std::string TipoVia;    // 5
    std::string NombreVia;  // 36
};

// Extents and centre: XMin, YMin, XMax, YMax, XCentro, YCentro.
using ExtensionSeis = std::array<double, 6>;

struct DatGenPAR {
    std::int16_t Normas = 0;
    std::int16_t CodMun = 0;
    std::int16_t CodDel = 0;
    std::int16_t Version = 0;
    std::int16_t Guardado = 0;
    std::int16_t Opcion = 0;
    std::int16_t AñoExpediente = 0;
    std::int16_t EntColaboradora = 0;
    std::int16_t Papel = 0;
    std::int16_t Reserva1 = 0;
    std::int16_t LineasHoja = 0;
    std::int16_t CodMunFXCC = 0;
    std::int16_t Reserva2 = 0;
    std::array<std::uint8_t, 22> Reservado26{};
    std::int32_t Control = 0;
    std::int32_t Banderas = 0;
    std::int32_t AnchoPapel = 0;
    std::int32_t AltoPapel = 0;
    std::int32_t UltimaPlanta = 0;
    std::int32_t LimitePlantas = 0;
    std::int32_t MaxPlanta = 0;
    std::array<std::uint8_t, 36> Reservado76{};
    double Escala = 0;
    double Reserva3 = 0;
    double Reserva4 = 0;
    double FactorTexto = 0;
    ExtensionSeis ExtensionParcela{};
    double EscalaCaptura = 0;
    double SpfParcela = 0;
    double SpfSobre = 0;
    double SpfBajo = 0;
    double SpfConstruida = 0;
    double SpfCubierta = 0;
    double SpfDescubierta = 0;
    double SpfPlantaGN = 0;
    double SpfSobreGN = 0;
    double SpfBajoGN = 0;
    double SpfCubiertaGN = 0;
    double SpfPlanta00 = 0;
    double SpfDescubiertaGN = 0;
    std::array<std::uint8_t, 8> Reservado296{};
    double FechaCreacion = 0;
    double FechaGuardado = 0;
    double FechaExpediente = 0;
    double FechaAux1 = 0;
    double FechaSuperficies = 0;
    double FechaAux2 = 0;
    std::string Firma;          // 32
    std::string RefCatastral;   // 14
    std::array<std::uint8_t, 14> Reservado398{};
    std::string IdInt;          // 4
    std::string RefExpediente;  // 13
    std::string Texto10;        // 10
    std::string Texto30;        // 30
    std::array<std::uint8_t, 107> Reservado469{};
    std::array<std::string, 3> Fotos;  // 128 each
    std::array<std::uint8_t, 384> Reservado960{};
    std::array<DatVia, 4> Vias;
    ExtensionSeis ExtensionPlantas{};
    std::array<std::uint8_t, 464> Reservado1584{};

    // A record as the file is created: reserved texts blank, numbers zero.
    static DatGenPAR Nuevo();
};

struct DatPLT {
    std::int16_t Nivel = 0;
    std::int16_t NumSimboliza = 0;
    std::int16_t NumUsos = 0;
    std::int16_t Reservado6 = 0;
    std::int16_t Orden = 0;
    std::int16_t NumCentroides = 0;
    std::int32_t PrimerCentroide = 0;
    std::string FotoB;       // 8
    std::string Codigo;      // 4; blank = an empty slot
    std::string Nombre;      // 32
    std::string ArchivoSLV;  // 22
    std::string FotoA;       // 14
    double SpfPlanta = 0;
    double SpfSobre = 0;
    double SpfBajo = 0;
    double SpfCubierta = 0;
    double SpfDescubierta = 0;
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    double SpfSubparcelas = 0;
    double SpfCP = 0;
    double Reservado184 = 0;
    std::array<std::int16_t, 48> IdUso{};
    std::array<double, 48> SpfUso{};
    // The slot's texts were never given (a spare slot is all zero bytes):
    // empty texts are then written as zero bytes, as they were read, not as
    // blanks. Giving the slot a floor clears it.
    bool TextosCero = true;
};

// One sketch centroid of a floor loaded into the parcel's centroid list (in
// memory only; 64 bytes in the original record).
struct DatCENT {
    std::int16_t NumAlturas = 0;
    std::int16_t IdUso = 0;
    std::int16_t BajoRasante = 0;
    std::int16_t SobreRasante = 0;
    std::int32_t PrimeraAltura = 0;
    std::string Planta;
    std::string Rotulo;
    std::string RefCroquis;
    std::string Puerta;
    std::string Escalera;
    std::string Texto1;
    std::string Texto2;
    double Superficie = 0;
    double X = 0;
    double Y = 0;
};

void LeeDatVia(LectorBinario& l, DatVia& v);
void EscribeDatVia(EscritorBinario& e, const DatVia& v);
void LeeDatGenPAR(LectorBinario& l, DatGenPAR& g);
void EscribeDatGenPAR(EscritorBinario& e, const DatGenPAR& g);
void LeeDatPLT(LectorBinario& l, DatPLT& p);
void EscribeDatPLT(EscritorBinario& e, const DatPLT& p);
