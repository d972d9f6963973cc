/*
 * Holds the single constant table of formats behind Formatos(), plus two adapters that fit
 * identify functions with other signatures to the table's one-argument pointer. Each row gives, in
 * field order, the name, extensions, identify function, picker behaviour, picker, reader, writer,
 * fuzz target and checker. Rows that no picker reads carry nullptr for the identify function
 * together with NoSeElige, and an empty reader or writer marks a direction the program does not
 * take. The table has static storage and is never modified, so every caller sees the same rows.
 */
#include "exchange/Formatos.h"

#include "core/documento/LectorSLV.h"
#include "exchange/csp/CentroidesCSP.h"
#include "exchange/dxf/LectorDXF.h"
#include "exchange/ficc/LectorFICC.h"
#include "exchange/gml/defGMLParcela.h"
#include "exchange/shp/LectorDBF.h"
#include "exchange/shp/LectorSHP.h"
#include "exchange/tablas/TablaTBF.h"
#include "lists/ListaArchivos.h"
#include "raster/Georreferencia.h"
#include "raster/ListaIDRef.h"
#include "raster/ListaOrtos.h"
#include "streets/ArchivoELN.h"
#include "streets/IdentificaElin.h"

namespace {

// Supplies "Selvatro" as IdentificaSLV's second argument so that the function fits the table's
// one-argument pointer.
bool IdentificaGrafico(const std::string& ruta) { return IdentificaSLV(ruta, "Selvatro"); }

bool IdentificaFICC(const std::string& ruta) {
    // The variant that IdentificaTramosFICC fills is discarded; the table keeps only the yes-or-no
    // answer.
    VarianteFICC v{};
    return IdentificaTramosFICC(ruta, v);
}

// Extensions repeat across rows: "dxf" belongs both to the DXF exchange and to the FXCC plan, so a
// search by extension alone meets two rows. The "csu" and "vas" rows share the fuzz target
// lector_csu, and the JPEG row has an empty reader because the program only writes that format.
const Formato Tabla[] = {
    {"Archivo gráfico", "slv", IdentificaGrafico,
     EleccionFormato::Lector, "mainwin/ArchivoSesion",
     "core/documento/LectorSLV", "core/documento/EscritorSLV", "lector_slv", "tests/tools/slv.py"},
    {"Lista de archivos gráficos", "lag", IdentificaLAG,
     EleccionFormato::Lector, "lists/ListaLAG",
     "lists/ListaArchivos", "lists/ListaArchivos", "lector_lag", "tests/tools/lag.py"},
    {"Lista de imágenes digitales de referencia", "lir", IdentificaLIR,
     EleccionFormato::Lector, "raster/ventanas/frmListIDRef",
     "raster/ListaIDRef", "raster/ListaIDRef", "lector_lir", "tests/tools/lir.py"},
    {"Lista de ortofotos", "ort", IdentificaORT,
     EleccionFormato::Lector, "raster/ListaORT",
     "raster/ListaOrtos", "raster/ListaOrtos", "lector_ort", "tests/tools/ort.py"},
    {"Lista de entidades lineales", "eln", IdentificaELN,
     EleccionFormato::Lector, "streets/ListaELN",
     "streets/ArchivoELN", "streets/ArchivoELN", "lector_eln", "tests/tools/eln.py"},
    {"Tabla de transformación de códigos", "tbf", IdentificaTBF,
     EleccionFormato::Lector, "exchange/tablas/TablaTBF",
     "exchange/tablas/TablaTBF", "exchange/tablas/TablaTBF", "lector_tbf", "tests/tools/tbf.py"},
    {"Tabla de transformación de códigos en texto", "tba", IdentificaTBA,
     EleccionFormato::Identifica, "exchange/tablas/TablaTBF",
     "exchange/tablas/TablaTBF", "", "lector_tbf", "tests/tools/tba.py"},
    {"Archivo CSU de entidades lineales y vías", "csu", IdentificaCSU,
     EleccionFormato::Identifica, "streets/ImportaElin",
     "streets/ImportaElin", "streets/ExportaElin", "lector_csu", "tests/tools/csu.py"},
    {"Archivo de vías VIA-DGC", "vas", IdentificaVAS,
     EleccionFormato::Identifica, "streets/ImportaElin",
     "streets/ImportaElin", "", "lector_csu", "tests/tools/csu.py"},
    {"Conjunto FICC (archivo de tramos)", "htr;qtr;t", IdentificaFICC,
     EleccionFormato::Lector, "exchange/ventanas/EleccionTramosFICC",
     "exchange/ficc/LectorFICC", "exchange/ficc/EscritorFICC", "lector_ficc", "tests/tools/ficc.py"},
    {"Shapefile", "shp;shx", IdentificaSHP,
     EleccionFormato::Lector, "exchange/shp/ImportacionSHP",
     "exchange/shp/LectorSHP", "", "lector_shp", "tests/tools/shp.py"},
    {"Tabla dBase", "dbf", IdentificaDBF,
     EleccionFormato::Lector, "streets/ImportaElin",
     "exchange/shp/LectorDBF", "", "lector_dbf", "tests/tools/calles_dbf.py"},
    {"GML de parcela catastral o de edificios", "gml;xml", defGMLParcela::IdentificaGML,
     EleccionFormato::Identifica, "exchange/gml/ImportaGML",
     "exchange/gml/defGMLParcela", "", "lector_gml", "tests/tools/gml.py"},
    {"Intercambio vectorial DXF", "dxf", IdentificaDXF,
     EleccionFormato::Identifica, "exchange/dxf/LectorDXF",
     "exchange/dxf/LectorDXF", "exchange/dxf/EscritorDXF", "lector_dxf", "tests/tools/dxf_auditoria.py"},
    {"Parcela de croquis", "par", nullptr,
     EleccionFormato::NoSeElige, "",
     "sketch/RegistrosParcela", "sketch/RegistrosParcela", "lector_par", "tests/tools/parcela.py"},
    {"Municipio de croquis", "mun", nullptr,
     EleccionFormato::NoSeElige, "",
     "sketch/RegistroMunicipio", "sketch/RegistroMunicipio", "lector_mun", "tests/tools/mun.py"},
    {"Plano de planta DXF de una carpeta FXCC", "dxf", nullptr,
     EleccionFormato::NoSeElige, "",
     "sketch/fxcc/LectorPlantaDXF", "sketch/fxcc/EscritorDXFFXCC", "lector_dxf_fxcc", "tests/tools/dxf_fxcc.py"},
    {"Expediente ASC de una carpeta FXCC", "asc", nullptr,
     EleccionFormato::NoSeElige, "",
     "sketch/fxcc/ImportacionFXCC", "sketch/fxcc/ExportacionParcelaFXCC", "lector_asc", "tests/tools/fxcc.py"},
    {"Centroides", "csp", IdentificaCSP,
     EleccionFormato::Identifica, "reports/RutinasInforme",
     "reports/InformeAtributos", "exchange/csp/ExportacionCSP", "lector_csp", "tests/tools/csp.py"},
    {"Georreferencia de imagen", "geo", nullptr,
     EleccionFormato::NoSeElige, "",
     "raster/Georreferencia", "raster/Georreferencia", "lector_geo", "tests/tools/georef.py"},
    {"Archivo de mundo de imagen", "tfw;jgw;sdw", nullptr,
     EleccionFormato::NoSeElige, "",
     "raster/Georreferencia", "", "lector_mundo", "tests/tools/georef.py"},
    {"Cabecera ER Mapper", "ers", IdentificaERS,
     EleccionFormato::Identifica, "raster/ConversionGeo",
     "raster/Georreferencia", "", "lector_ers", "tests/tools/georef.py"},
    {"Símbolo de usuario", "zsm", nullptr,
     EleccionFormato::NoSeElige, "",
     "core/vocabulario/ArchivoSimbolo", "reports/GeneracionSimbolo", "lector_simbolos", "tests/tools/simbolo.py"},
    {"Imagen JPEG", "jpg", nullptr,
     EleccionFormato::NoSeElige, "",
     "", "raster/cJpeg", "escritor_jpeg", "tests/tools/jpeg_modelo.py"},
};

}  // namespace

// The array converts to a span over all its rows; since the table has static storage, the span
// stays valid for the whole run.
std::span<const Formato> Formatos() { return Tabla; }
