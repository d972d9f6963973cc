// The building reader: every ring of the parcels and buildings of a cadastral
// GML file, in file order, in one list of points.
#include <array>

#include "core/base/defGeneral.h"
#include "exchange/gml/LineasGML.h"
#include "exchange/gml/TextoGML.h"
#include "exchange/gml/defGMLParcela.h"

namespace defGMLParcela {

namespace {

// The end tags that close a coordinate list spread over several lines.
constexpr std::array<std::string_view, 7> FinesPosList = {
    "</poslist>", "</gml:poslist>", "</cp:poslist>", "</base:poslist>",
    "</gmd:poslist>", "</bu-ext2d:poslist>", "</bu-core2d:poslist>",
};

bool HayFinPosList(std::string_view minus) {
    if (minus.find("poslist>") == std::string_view::npos) return false;
    for (std::string_view f : FinesPosList)
        if (Contiene(minus, f)) return true;
    return false;
}

}  // namespace

std::int16_t LeeGMLEdificios(const std::string& ruta, std::int32_t& numPuntos, std::vector<PuntoGML>& puntos) {
    if (!defGeneral::ExisteArchivo(ruta)) return 3;
    const auto archivo = LineasGML::Abre(ruta);
    if (!archivo) return 3;

    bool declaracion = false, esquema = false, enColeccion = false, enMiembro = false;
    bool enParcela = false, enEdificio = false, exterior = false;
    AnillosGML a;
    std::int32_t poligono = 0;
    std::string linea, minus, anillo, anilloMinus, siguiente, siguienteMinus;
    try {
        while (archivo->Siguiente(linea)) {
            PreparaLinea(linea, minus);
            if (Contiene(minus, "?xml version=")) declaracion = true;
            if (Contiene(minus, "<featurecollection")) enColeccion = true;
            if (Contiene(minus, "buildingextended2d.xsd") || Contiene(minus, "cadastralparcels.xsd")) esquema = true;
            if (Contiene(minus, "</featurecollection>")) {
                numPuntos = a.Ultimo + 1;
                puntos = a.Puntos();
                break;
            }
            if (!enColeccion) continue;
            if (Contiene(minus, "<member>") || Contiene(minus, "<featuremember>")) enMiembro = true;
            else if (Contiene(minus, "</member>") || Contiene(minus, "</featuremember>")) enMiembro = false;
            if (!enMiembro) continue;
            if (Contiene(minus, "<cadastralparcel gml:id=")) enParcela = true;
            else if (Contiene(minus, "<otherconstruction gml:id=") || Contiene(minus, "<building gml:id=") ||
                     Contiene(minus, "<buildingpart gml:id="))
                enEdificio = true;
            else if (Contiene(minus, "</cadastralparcel>")) enParcela = false;
            else if (Contiene(minus, "</otherconstruction") || Contiene(minus, "</building"))
                enEdificio = false;
            if (!enParcela && !enEdificio) continue;

            if (Contiene(minus, "<surface gml:id=")) {
                if (enParcela) ++poligono;
            } else if (Contiene(minus, "<polygonpatch") || Contiene(minus, "<polygon gml:id=")) {
                if (enEdificio) ++poligono;
            } else if (Contiene(minus, "<exterior")) {
                exterior = true;
            } else if (Contiene(minus, "<interior")) {
                exterior = false;
            } else if (!Contiene(minus, "<poslist")) {
                if (Contiene(minus, "</geometry")) exterior = false;
            } else {
                // One ring; its coordinates may go on over the next lines up to the end tag.
                anillo.assign(Recorta(linea));
                if (!Contiene(minus, "</poslist>")) {
                    while (archivo->Siguiente(siguiente)) {
                        PreparaLinea(siguiente, siguienteMinus);
                        anillo += ' ';
                        anillo += siguiente;
                        if (anillo.size() > LongitudMaximaLinea) throw FalloLecturaGML("Anillo demasiado largo");
                        if (HayFinPosList(siguienteMinus)) break;
                    }
                    RecortaEn(anillo);
                }
                const std::size_t cierre = anillo.find('>');
                if (cierre == std::string::npos) continue;
                AMinusculas(std::string_view(anillo).substr(cierre + 1), anilloMinus);
                for (std::string_view f : FinesPosList) QuitaTodos(anilloMinus, f);
                LeeListaCoordenadas(std::string_view(anillo).substr(0, cierre), Recorta(anilloMinus), 14, exterior,
                                    poligono, a);
            }
        }
    } catch (...) {
        return 3;
    }
    if (!declaracion) return 1;
    if (!esquema) return 2;
    return 0;
}

}  // namespace defGMLParcela
