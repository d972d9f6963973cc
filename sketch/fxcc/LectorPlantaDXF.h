#pragma once
// The floor-plan DXF of a parcel of a sketch exchange folder, read one floor
// at a time into a new floor of the import's current parcel.
//
// One DXF holds every floor of the parcel: the layer names say the floor
// ("PG-…" the General floor, "PSn-…" significant floor n) and what is drawn
// on it (the code part: boundary lines, texts, centroid labels, surfaces,
// dimensions). Each pass keeps the layers of its own floor and skips the
// others without a word. Only the entity section is read, through the shared
// entity reader, where a group code -1 ends the file; texts of groups 1 and
// 8 are in the DOS code page. Every problem is a line of the import's
// report; only a raised error ends a pass early (the floor saved as it is).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/EntidadesDXF.h"
#include "core/documento/cldGElto.h"

class ImportacionFXCC;

// A centroid label (code CI) or a surface text (code CS) kept until the
// whole file is read.
struct RegCentroideDXF {
    bool EsEtiqueta = false;
    double X = 0, Y = 0;
    double Superficie = 0;
    std::string Texto;  // trimmed; a used surface text is emptied
    std::string Capa;
};

// A dimension text or line (code AF) kept until the whole file is read.
struct RegAcotacionDXF {
    bool EsTexto = false;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::string Texto;  // a line's: "" until a text takes it, then "*"
    std::string Capa;
};

// The sketch code of a layer for the floor being read ("PG", or "PS" with
// its number): empty when the layer is not of this floor; `mensaje` says why
// it is not valid (without "ERR: "), empty when it is to be skipped silently.
std::string CapaDePlanta(const std::string& capa, const std::string& tipoPlanta, std::int16_t numPlanta,
                         std::string& mensaje);

// A centroid label split into its five parts (reference, door, staircase
// and the two halves of the textual attribute), before any check or cut.
std::array<std::string, 5> PartesRotulo(const std::string& rotulo);

class LectorPlantaDXF {
public:
    explicit LectorPlantaDXF(ImportacionFXCC& importacion);
    ~LectorPlantaDXF();

    // Set by the caller before each pass.
    std::string ArchivoDXF;
    std::int16_t NumPlantaDXF = 0;  // the significant floor's number (the floor kind is the import's TipoPlantaDXF)

    // Creates the floor (code "GN" for the General floor) and its graphic
    // file, reads the DXF into it and saves it; true when it got at least
    // one accepted point. A General floor without points is removed again
    // with its file.
    bool LeeArchivoDXF(const std::string& codigo, const std::string& nombre, std::int16_t simboliza);

    // Points accepted by the last pass and their extents.
    std::int32_t NumPuntosDXF = 0;
    double XMinDXF = 0, YMinDXF = 0, XMaxDXF = 0, YMaxDXF = 0;

    // Whether the layer is accepted for the floor being read (its sketch
    // code made current in the floor document), its sketch code and, when
    // not, a message (without "ERR: "; empty: refused without a word).
    bool CodigoDeCapa(const std::string& capa, std::string& codigo, std::string& mensaje);

    // Counts a point inside -500000 … 10000000 on each axis (with the
    // extents) or reports it; an outside point still goes into its element.
    void CompruebaCoordenadas(const std::string& capa, double x, double y, double z);

    const std::vector<RegCentroideDXF>& CentroidesDXF() const { return centroides_; }
    const std::vector<RegAcotacionDXF>& AcotacionesDXF() const { return acotaciones_; }

private:
    void Lee();
    void Maneja(TipoEntidadDXF tipo, const GruposEntidadDXF& e, const std::string& codigo);
    void FinPolilinea();
    void Incompatible(const std::string& codigo, const std::string& capa, TipoEntidadDXF tipo);
    void AñadeElemento();
    void Acabados();
    // The centroids from the labels; false when none was made, else the
    // first one's point.
    bool Centroides(double& xAncla, double& yAncla);
    void CentroParcela(double x, double y);
    void Acotaciones();
    void Informa(const std::string& linea);

    ImportacionFXCC& imp_;
    std::unique_ptr<LectorGruposDXF> grupos_;
    std::unique_ptr<LectorEntidadesDXF> entidades_;
    std::string ultimaCapa_;
    bool capaAceptada_ = false;
    std::string codigoCapa_;
    std::string capaPolilinea_;
    bool polilineaAbierta_ = false, polilineaRechazada_ = false;
    std::int16_t tipoCodigo_ = 0;
    std::int32_t tamaño_ = 0;
    cldGElto elto_;
    std::vector<RegCentroideDXF> centroides_;
    std::vector<RegAcotacionDXF> acotaciones_;
};
