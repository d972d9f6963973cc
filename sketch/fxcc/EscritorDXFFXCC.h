#pragma once
// The drawing writer of the sketch exchange folders: the floor elements of a
// parcel as the entities of the exchange's floor-plan DXF (only an ENTITIES
// section; LINE, POLYLINE with its VERTEX and SEQEND, TEXT; two decimals,
// no z). Each entity is made whole in memory before it is added to the
// drawing, so a failure in the middle of one (a coordinate that is no
// number, an empty label) never leaves half an entity behind; texts and
// layers go in code page 1252 with control characters as blanks.
//
// The parcel export and the General-floor export drive it: Abre, then the
// floors through clParcela::ExportaPlantaDXF (or EscribeElementoDXF for each
// element), then Cierra, and the text goes to its file in one safe write.
#include <cstdint>
#include <string>

#include "core/documento/cldGElto.h"
#include "sketch/SalidaPlantas.h"

// The layer of a sketch code on a floor: "PG-" and the part on the General
// floor "GN", "PS" + the significant floor's number + "-" and the part on
// the others; "" for a code that is not exported (LC and LT only with
// `lineas`).
std::string CapaFXCC(const std::string& codigo, std::int16_t ordinal, const std::string& planta, bool lineas);

class EscritorDXFFXCC : public EscritorPlantaDXF {
public:
    // The parcel's situation text, written beside the parcel's number symbol
    // ("FP"); "" writes none (rústica).
    explicit EscritorDXFFXCC(std::string situacion = "");

    std::string CapaDeCodigo(const std::string& codigo, std::int16_t ordinal, const std::string& planta,
                             bool lineas) override;
    // Copies the element into EltoDXF, the layer into CapaDXF, and writes it;
    // "" or "Tipo de elemento no válido: …" / "Tipo de centroide no válido: …"
    // with nothing written. An empty label raises the element's error, and a
    // value that is no number raises error 6, with that entity not written.
    std::string EscribeElementoDXF(const cldGElto& elemento, const RegCodigo& codigo, const std::string& capa,
                                   double escala) override;
    std::string EscribeElementoDXF(const cldGElto& elemento, const std::string& capa, double escala);

    // Starts the drawing ("SECTION", "ENTITIES"), and ends it ("ENDSEC",
    // "EOF"), giving its whole text.
    void Abre();
    const std::string& Cierra();
    const std::string& Texto() const { return salida_; }

    // The entity writers on CapaDXF and EltoDXF, each appending one whole
    // entity (nothing for an empty text).
    void EscribeLineaDXF(double x1, double y1, double x2, double y2);
    void EscribePolilineaDXF();
    void EscribeRotuloDXF(double factor);
    void EscribeSuperficieCentroideDXF(double factor);
    void EscribeEtiquetaCentroideDXF(double factor);
    void EscribeAcotacionDXF(double factor);
    void EscribeSimboloDXF(double factor);
    void EscribeSituacionDXF(const std::string& texto, double factor, double x, double y);

    // What the General-floor export writes with the same helpers: the
    // element and its layer taken, a surface given as such, and an outline
    // on a layer whatever its number of points.
    void Toma(const cldGElto& elemento, const std::string& capa);
    void EscribeSuperficieDXF(double factor, double superficie);
    void EscribeContornoDXF(const std::string& capa);

    // The element being written (a copy; a symbol "FP" changes its sizes)
    // and its layer.
    cldGElto EltoDXF;
    std::string CapaDXF;

private:
    // One TEXT on a layer, centred on P along the element's angle; group 73
    // is `vertical`.
    void EscribeTextoCentrado(const std::string& texto, const std::string& capa, double factor, double px, double py,
                              std::int32_t vertical);
    // The layer with its last two characters replaced by `parte`.
    std::string CapaHermana(const char* parte) const;

    std::string situacion_;
    std::string salida_;
};
