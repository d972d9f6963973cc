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

// Every end tag ends in "poslist>", so one search rules out most lines before the seven are tried.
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
    LineaGML l, siguiente;
    std::string anillo, anilloMinus, copia;
    try {
        while (archivo->Siguiente(l.texto)) {
            l.Prepara();
            // These three are noted on every line, before any filter below, so they count wherever
            // they appear.
            if (l.Hay("?xml version=")) declaracion = true;
            if (l.Hay("<featurecollection")) enColeccion = true;
            if (l.Hay("buildingextended2d.xsd") || l.Hay("cadastralparcels.xsd")) esquema = true;
            // The points are handed over here and reading stops; a file that ends without this tag
            // leaves numPuntos and puntos as they were.
            if (l.Hay("</featurecollection>")) {
                numPuntos = a.Ultimo + 1;
                puntos = a.Puntos();
                break;
            }
            if (!enColeccion) continue;
            if (l.Hay("<member>") || l.Hay("<featuremember>")) enMiembro = true;
            else if (l.Hay("</member>") || l.Hay("</featuremember>")) enMiembro = false;
            if (!enMiembro) continue;
            // One state change per line, with start tags tested before end tags; "</building" also
            // matches "</buildingpart".
            if (l.Hay("<cadastralparcel gml:id=")) enParcela = true;
            else if (l.Hay("<otherconstruction gml:id=") || l.Hay("<building gml:id=") ||
                     l.Hay("<buildingpart gml:id="))
                enEdificio = true;
            else if (l.Hay("</cadastralparcel>")) enParcela = false;
            else if (l.Hay("</otherconstruction") || l.Hay("</building"))
                enEdificio = false;
            if (!enParcela && !enEdificio) continue;

            // poligono is never reset, so each surface of a parcel and each polygon or patch of a
            // building gets the next number across the whole file.
            if (l.Hay("<surface gml:id=")) {
                if (enParcela) ++poligono;
            } else if (l.Hay("<polygonpatch") || l.Hay("<polygon gml:id=")) {
                if (enEdificio) ++poligono;
            } else if (l.Hay("<exterior")) {
                exterior = true;
            } else if (l.Hay("<interior")) {
                exterior = false;
            } else if (!l.Hay("<poslist")) {
                if (l.Hay("</geometry")) exterior = false;
            } else {
                // One ring; its coordinates may go on over the next lines up to the end tag.
                std::string_view texto = l.texto, minus = l.minus;  // prepared lines are trimmed
                // Following lines are joined with a blank until one holds any end tag of
                // FinesPosList or the file ends; the joined text is then trimmed and lower-cased
                // again.
                if (!l.Hay("</poslist>")) {
                    anillo = l.texto;
                    while (archivo->Siguiente(siguiente.texto)) {
                        siguiente.Prepara();
                        anillo += ' ';
                        anillo += siguiente.texto;
                        // The joined ring is held to the line length limit, and a longer one fails
                        // the read with status 3.
                        if (anillo.size() > LongitudMaximaLinea) throw FalloLecturaGML("Anillo demasiado largo");
                        if (HayFinPosList(siguiente.minus)) break;
                    }
                    RecortaEn(anillo);
                    AMinusculas(anillo, anilloMinus);
                    texto = anillo;
                    minus = anilloMinus;
                }
                // The text before the first ">" is the start tag with its count=. The lower-case
                // text after it holds the coordinates, so the lower-case end tags match it. 14 is
                // the divisor used when there is no count=.
                const std::size_t cierre = texto.find('>');
                if (cierre == std::string_view::npos) continue;
                LeeListaCoordenadas(texto.substr(0, cierre),
                                    TextoCoordenadas(minus.substr(cierre + 1), FinesPosList, copia), 14, exterior,
                                    poligono, a);
            }
        }
    } catch (const FalloLecturaGML&) {
        // A FalloLecturaGML raised while reading, such as an oversized ring or a list overflow,
        // gives status 3.
        return 3;
    }
    // The declaration and the schema are checked only after the reading, so statuses 1 and 2 come
    // after a full pass.
    if (!declaracion) return 1;
    if (!esquema) return 2;
    return 0;
}

}  // namespace defGMLParcela
