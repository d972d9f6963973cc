#pragma once
// What a parcel hands its floor drawings to: the FXCC drawing writer, which
// names the layer of each element and writes it as DXF entities into the
// exchange file it holds open, and the drawing of one CU-1 sheet. The FXCC
// export and the CU-1 printing implement them; the parcel walks its floors
// and turns their failures into log lines.
#include <cstdint>
#include <string>

class clDat;
class clPlot;
class cldGElto;
class Imagen;
struct DatMUN;
struct RegCodigo;

class EscritorPlantaDXF {
public:
    virtual ~EscritorPlantaDXF() = default;
    // The layer of the drawing for an element of that sketch code on a floor
    // (its ordinal and code; lineas: whether the LC and LT lines go too), or
    // "" when the element is not written.
    virtual std::string CapaDeCodigo(const std::string& codigo, std::int16_t ordinal, const std::string& planta,
                                     bool lineas) = 0;
    // Writes the element on the layer, the record of its code beside it, the
    // paper sizes turned to drawing units by the scale; "" or the writer's
    // refusal ("Tipo de elemento no válido: …").
    virtual std::string EscribeElementoDXF(const cldGElto& elemento, const RegCodigo& codigo, const std::string& capa,
                                           double escala) = 0;
};

class DibujoHojaCroquis {
public:
    virtual ~DibujoHojaCroquis() = default;
    // Draws one CU-1 sheet of the parcel (the date when usarFecha, the
    // photograph's path, the municipality's record, the floor's document,
    // the paper pen and the logo) and returns its message text; raises on an
    // unexpected failure.
    virtual std::string TrazarHojaCroquis(bool usarFecha, double fecha, const std::string& rutaFoto, const DatMUN& mun,
                                          clDat& planta, clPlot& plot, const Imagen* logotipo) = 0;
};
