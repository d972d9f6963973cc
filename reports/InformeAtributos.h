#pragma once
// The attribute report of a centroid file (".csp"): the file read in two
// passes into the centroid lists (a first pass that reports its header and
// tells whether it holds classic rustic subparcels, a second that files
// every line by its kind), the counts by kind, and the checks in their order:
// repeated geometry and label-type centroids here, then the rustic,
// disseminated and urban checks. Engine code: the window hands it its report
// box, progress bar and pointer through SalidaInformeIA.
#include <bit>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "reports/ListasCentroides.h"

class ArchivoRegistros;

// A centroid's position as a key: both values compared exactly (0 and -0 alike).
struct PosicionCentroide {
    std::uint64_t X, Y;
    PosicionCentroide(double x, double y)
        : X(std::bit_cast<std::uint64_t>(x == 0 ? 0.0 : x)), Y(std::bit_cast<std::uint64_t>(y == 0 ? 0.0 : y)) {}
    bool operator==(const PosicionCentroide&) const = default;
};
struct HashPosicion {
    std::size_t operator()(const PosicionCentroide& p) const {
        return std::hash<std::uint64_t>()(p.X) ^ (std::hash<std::uint64_t>()(p.Y) * 0x9e3779b97f4a7c15ull);
    }
};

// What the report needs of its window.
class SalidaInformeIA {
public:
    virtual ~SalidaInformeIA() = default;
    // Appends to the report box through its buffer; `vaciar` shows it at once.
    virtual void AgregaTexto(const std::string& texto, bool vaciar) = 0;
    virtual void AvanzaBarra(double valor, double minimo, double maximo) = 0;
    virtual void OcultaBarra() = 0;
    // The hourglass pointer on or off.
    virtual void Espera(bool activa) { (void)activa; }
};

class InformeAtributosIA : public ListasCentroides {
public:
    // The window's report box, bar and pointer for the next runs.
    void FijaSalida(SalidaInformeIA& salida) { salida_ = &salida; }

    // Loads the file and runs the checks; its own errors are shown (the
    // lines written so far stay) and it returns normally. `exportado` says
    // the file is a temporary export of the opener's graphic file: the
    // report then names that graphic file, from the export's header, in
    // place of the temporary one.
    void InformeAtributos(const std::string& ruta, bool exportado = false);

    // The repeated-geometry report over Centroides and the label-type report
    // over Rotulos, each into LineasInforme.
    void InformeGeometriaRepetida();
    void InformeCentroidesRotulo();
    void CompruebaCentroideRotulo(std::int32_t i);

    // The checks of the rustic polygons, parcels and subparcels, of the
    // disseminated or free-style parcels and of the urban blocks.
    void InformeRustica();
    void InformeDiseminado(bool rusticaClasica);
    void InformeUrbana();

    // The rustic check's steps. RegistraPoligono adds a polygon that a
    // parcel or subparcel names (Marca 1) unless one with its four values is
    // listed; the sorts keep equal entries in their order.
    void RegistraPoligono(std::int16_t entMenor, std::int16_t zonaCon, const std::string& sector,
                          std::int16_t poligono);
    void OrdenaPoligonos(double& contador);
    void CompruebaPoligono(bool centroide, std::int16_t entMenor, std::int16_t zonaCon, std::int16_t poligono,
                           double superficie, double& contador);
    void OrdenaParcelasPoligono();
    void OrdenaParcelasDis(double& contador);

    // The urban check's steps. RegistraManzana adds a block that a parcel or
    // subparcel names (Marca 1) unless one with its Manzana and Plano is
    // listed; the sorts keep equal entries in their order.
    void RegistraManzana(std::int32_t manzana, const std::string& plano);
    void OrdenaManzanas(double& contador);
    void CompruebaManzana(bool centroide, std::int32_t manzana, const std::string& plano, double superficie,
                          double& contador);
    void OrdenaParcelasManzana();

    // The fields that select a polygon's parcels and subparcels.
    using ClavePoligono = std::tuple<std::int16_t, std::int16_t, std::int16_t>;
    // The fields that name a block: Manzana and the 7 bytes of Plano.
    using ClaveManzana = std::pair<std::int32_t, std::string>;

    // State of the last run.
    bool RusticaClasica = false;
    std::string CodigoConstruccion;
    double Contador = 0;  // lines read in both passes

private:
    void PrimeraPasada(ArchivoRegistros& a, std::int16_t tipo, std::int32_t longitud, double maximo,
                       std::int32_t paso, bool exportado);
    void SegundaPasada(ArchivoRegistros& a, std::int16_t tipo, std::int32_t longitud, double maximo,
                       std::int32_t paso);
    void Clasifica(const std::string& linea);
    // A check: LineasInforme emptied, the check, its lines into the report box.
    void Comprobacion(void (InformeAtributosIA::*comprobacion)());
    void IniciaLineas();
    void VuelcaLineas();
    // The detail line of a centroid by its kind list.
    std::string Detalle(const RegCentroide& c) const;

    SalidaInformeIA* salida_ = nullptr;
    std::int32_t cuentas_[9] = {};
    // Entries of Centroides still to come at each position, while the
    // repeated-geometry report walks them.
    std::unordered_map<PosicionCentroide, std::int32_t, HashPosicion> restantes_;
    void AñadePoligono(std::int16_t entMenor, std::int16_t zonaCon, const std::string& sector, std::int16_t poligono);
    // While the rustic check runs: the polygons listed, and each polygon's
    // parcels and subparcels by their indices in list order.
    std::set<std::tuple<std::string, std::int16_t, std::int16_t, std::int16_t>> poligonosConocidos_;
    std::map<ClavePoligono, std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>>> indicePoligonos_;
    // The same for the urban check: the blocks listed, each block's parcels
    // and subparcels.
    std::set<ClaveManzana> manzanasConocidas_;
    std::map<ClaveManzana, std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>>> indiceManzanas_;
};

// The value of columns of a centroid line: the leading decimal number of the
// text, blanks before it skipped; 0 when there is none.
double ValorColumnas(const std::string& texto);
