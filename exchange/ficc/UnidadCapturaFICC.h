#pragma once
// The reading of one capture unit of a FICC set, classic or MUC, into a
// document:
// the four section files (tramos, points, texts, surfaces) in that order,
// each from its header to the end of the unit's records, every record of
// the unit turned into an element or into a line of the run's log saying
// why it was not loaded. Progress goes to the listener's bar, the report
// box's lines to its Mensaje, the log lines to the run's report file, and
// the two questions ("¿Desea continuar?") through Avisos.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/documento/cldGElto.h"
#include "exchange/ficc/LectorFICC.h"

class ArchivoFICC;
class clDat;
class InformeFICC;
class OyenteCalculo;

// A FICC angle (whole degrees, any value) as an element angle in radians:
// 0 gives pi/2, 90 gives 0, -90 gives pi, 450 gives 0.
float AnguloDesdeFICC(std::int32_t angulo);

// The solver of arc tramos (primitives 1 and 2): it solves nothing, so arcs
// are reported and never stored.
void ResolverArco(std::int16_t primitiva, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
                  bool& resuelto);

class LectorUnidadCaptura {
public:
    // The classic and the MUC variants share the frame, the tramos, points
    // and texts; the MUC surfaces follow rules of their own.
    LectorUnidadCaptura(VarianteFICC v, clDat& dat, CodigosDGC& codigos);
    ~LectorUnidadCaptura();

    // What the import window sets before each unit.
    std::string UnidadElegida;   // trimmed
    std::string ArchivoBase;     // the tramo file's path without its extension
    bool ExtensionesZorvi = false;  // three-letter extensions ("htr"…) rather than "t"…
    std::int16_t TipoSeparador = 1;
    bool HayRepetidas = false;
    bool AnguloCentroides = false;
    std::int16_t DelegacionCabecera = 0, MunicipioCabecera = 0;  // rural
    bool TamañoDeCodigo = true;      // "Tamaño rótulos y símbolos de código."
    bool OcultarElinNula = true;     // "Ocultar errores de ent. lineal nula."
    bool NuevoArchivoPorUnidad = false;
    clDat* DatUnidad = nullptr;      // every element added is added here too
    OyenteCalculo* Oyente = nullptr; // the bar and the report box
    InformeFICC* Informe = nullptr;  // the run's log
    std::string Titulo = "Quimbrel"; // caption of the questions

    // Reads UnidadElegida into the document. `cancelar` is true when the user
    // answered No to a question; an unexpected error is logged and thrown
    // again with the text the window shows ("Error GRAF-…").
    void LeerUnidadCaptura(bool& cancelar);

    // Counts of the last unit read.
    std::int32_t TramosLeidos = 0, TramosConCoincidencias = 0, PuntosLeidos = 0, TextosLeidos = 0,
                 SuperficiesLeidas = 0;

private:
    struct Seccion;
    enum Clase { Tramos, Puntos, Textos, Superficies };
    // Where each unit begins in a section file, learnt while it is read, so
    // that a run over every unit reads each file once and not from its start
    // for every unit.
    struct IndiceSeccion {
        std::string ruta;
        std::int16_t tipo = 0;
        std::uint64_t tamaño = 0;
        std::size_t finClave = 0;  // the last column of the keys it holds
        // Where a record begins: its offset, and how many records come before it.
        struct Lugar {
            std::uint64_t posicion = 0, registrosAntes = 0;
        };
        std::unordered_map<std::string, Lugar> unidades;  // first unit record of each key
        std::uint64_t explorado = 0;  // every unit record before this offset is in `unidades`
        std::uint64_t registrosExplorados = 0;  // the records before `explorado`
        bool completo = false;        // the whole file was read
    };
    IndiceSeccion indices_[4];

    bool LeeSeccion(Clase clase, bool& cancelar);
    void VaAUnidad(Seccion& s, int clase, const std::string& ruta, std::uint64_t tamaño);
    void Explorado(IndiceSeccion& ix) const;
    void SeccionTramos(Seccion& s);
    bool Tramo(Seccion& s);
    void SeccionPuntos(Seccion& s);
    void SeccionTextos(Seccion& s);
    void SeccionSuperficies(Seccion& s);
    void Superficie(Seccion& s);
    void SuperficieMUC(const std::string& r);
    std::int16_t EstiloMUC(std::int16_t clase, std::int32_t tipoRef) const;
    std::size_t FinClave() const;
    bool CentroideUrbano(const std::string& r, std::int32_t dgc, std::int32_t pos, std::int16_t& clase,
                         bool& equivalente);
    bool CentroideRustico(const std::string& r, std::int32_t dgc, std::int32_t pos, std::int16_t& clase,
                          bool& equivalente);
    bool PreparaCentroide(const std::string& r, std::int32_t dgc);
    bool TomaEquivalenteMUC(std::int16_t clase, const std::string& r, std::int32_t dgc, std::int32_t pos,
                            const std::string& valores);

    bool BuscaCodigo(const std::string& registro, std::size_t columna, std::int32_t& dgc);
    void Log(const std::string& linea);
    void Reporta(const std::string& linea);
    void LogYReporta(const std::string& linea);
    bool Continuar(const std::string& texto);
    std::string NombreUnidad(const std::string& registro) const;
    std::string SuperCodigo() const;
    std::int32_t PoligonoUnidad() const;
    std::int16_t Tamaño(const std::string& registro);
    std::string Prefijo(std::int32_t dgc) const;
    void Añade(std::int32_t& contador);

    VarianteFICC v_;
    clDat& dat_;
    CodigosDGC& codigos_;
    cldGElto elto_;
    std::unique_ptr<ArchivoFICC> archivo_;
};
