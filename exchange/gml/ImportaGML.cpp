/*
 * Handles each step of the GML import for the window: a file picker that checks that the file
 * exists and is of the right kind, the report's opening lines, the building reader's rings, and
 * the storing of those rings as "LI" lines. The opening lines run the parcel reader with a filter
 * that matches no reference, so it lists every reference in the file. GuardaAnillosGML walks the
 * points once and starts a new element at each ring start. A document error becomes an "ERR: "
 * report line and does not escape.
 */
#include "exchange/gml/ImportaGML.h"

#include <exception>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defGraf.h"

using defGMLParcela::PuntoGML;

namespace {

// A filter no reference can equal (every line loses its TABs): the parcel
// reader then reads and lists every parcel of the file.
const std::string FiltroNinguno(14, '\t');

// The document's refusal as one report line.
std::string LineaError(const std::exception& e) {
    // An ErrorSistema keeps its own number and text; any other exception is shown as code 0 with
    // its what() text.
    const auto* s = dynamic_cast<const ErrorSistema*>(&e);
    std::string t = s ? TextoErrorVentana(*s) : TextoErrorVentana(0, e.what());
    // When the text has no space, find gives npos and npos + 1 wraps to 0, so the whole text is
    // kept.
    t = t.substr(t.find(' ') + 1);  // without the leading "Error"
    for (char& c : t)
        if (c == '\r' || c == '\n') c = ' ';
    // Collapses each run of spaces into one, so "a\r\nb" becomes "a  b" and then "a b".
    std::string r = "ERR: ";
    for (std::size_t i = 0; i < t.size(); ++i)
        if (!(t[i] == ' ' && i > 0 && t[i - 1] == ' ')) r += t[i];
    return r;
}

}  // namespace

std::string MensajeSinCodigoLI(const std::string& archivo) {
    return "El archivo gráfico " + archivo + " no tiene el código 'LI'.\r\n"
           "Las líneas del archivo GML se guardan con ese código: añádalo (de tipo línea) en "
           "Códigos > Editar códigos y vuelva a importar.";
}

std::vector<std::string> InicioInformeGML(const std::string& ruta) {
    std::vector<std::string> informe = {"IMPORTAR LINEAS DE ARCHIVO GML DE PARCELA.", "", "Archivo GML de Parcela: ",
                                        ruta, ""};
    defGMLParcela::DatGMLParcela dat;
    std::vector<PuntoGML> parcela, zona;
    std::vector<std::string> referencias;
    std::int32_t n = 0;
    // Only status 4 adds the references; any other status returns the title and file lines alone.
    if (defGMLParcela::LeeGMLParcela(ruta, dat, parcela, zona, FiltroNinguno, n, referencias) != 4) return informe;
    if (n < 1) {
        informe.push_back("NO se encontró ninguna Referencia Catastral.");
    } else {
        informe.push_back("Se encontraron " + std::to_string(n) + " Referencias Catastrales:");
        for (std::int32_t i = 0; i < n; ++i) {
            const std::string& r = referencias[static_cast<std::size_t>(i)];
            const std::size_t a = r.find_first_not_of(' ');
            // Trims leading and trailing spaces; a reference made only of spaces gives an empty
            // line.
            informe.push_back(a == std::string::npos ? std::string() : r.substr(a, r.find_last_not_of(' ') - a + 1));
        }
    }
    informe.emplace_back();
    return informe;
}

AnillosLeidosGML LeeAnillosGML(const std::string& ruta) {
    AnillosLeidosGML a;
    a.Estado = defGMLParcela::LeeGMLEdificios(ruta, a.NumPuntos, a.Puntos);
    if (a.Estado != 0) {
        a.NumPuntos = 0;
        a.Puntos.clear();
    }
    return a;
}

bool GuardaAnillosGML(clDat& dat, const AnillosLeidosGML& anillos, std::vector<std::string>& informe) {
    bool guardado = false;
    // Bounded by both the count and the vector's size, with a negative count taken as 0, so the
    // loop reads only existing points.
    const std::size_t n = std::min(anillos.Puntos.size(), static_cast<std::size_t>(std::max(anillos.NumPuntos, 0)));
    // No points counts as success: only the notice is added, not the "nothing stored" error.
    if (anillos.NumPuntos < 1) {
        informe.push_back("ATN: No se encontraron puntos.");
        guardado = true;
    } else {
        // One undo point is set for the whole import, before the code is searched or any line is
        // added.
        dat.PuntoDeshacer();
        if (!dat.BuscaCodigo("LI")) {
            informe.push_back("ERR: No se encontró el código 'LI'.");
        } else if (defGraf::EsTipoCodigo(dat.TipoCodigo()) && (dat.TipoCodigo() == 201 || dat.TipoCodigo() == 203)) {
            cldGElto elto;
            bool pendiente = false;
            std::string rechazo;  // why the pending ring cannot be a line
            // Resets the element to an empty one of the current code, which must be "LI" at this
            // point.
            const auto prepara = [&] {
                elto.Borra();
                elto.Codigo(dat.NombreCodigo());
                elto.Tipo(dat.TipoCodigo());
                pendiente = false;
                rechazo.clear();
            };
            // Stores the pending ring or reports why it cannot; a document refusal is reported and
            // the import goes on with the next ring.
            const auto añade = [&] {
                if (!pendiente) return;
                if (!rechazo.empty()) {
                    informe.push_back(rechazo);
                    return;
                }
                try {
                    dat.AñadeElto(elto);
                    guardado = true;
                } catch (const std::exception& e) {
                    informe.push_back(LineaError(e));
                }
            };
            prepara();
            for (std::size_t i = 0; i < n; ++i) {
                const PuntoGML& p = anillos.Puntos[i];
                // InicioAnillo 1 or 2 starts a ring. The ring before is stored, and "LI" is
                // selected again before the element is reset.
                if (p.InicioAnillo == 1 || p.InicioAnillo == 2) {
                    añade();
                    dat.BuscaCodigo("LI");
                    prepara();
                }
                pendiente = true;
                // After one point is refused, the rest of that ring is skipped, and the ring gives
                // a single rejection line when it ends.
                if (!rechazo.empty()) continue;
                try {
                    elto.AñadePunto(p.X, p.Y, 0);
                } catch (const std::exception& e) {
                    rechazo = LineaError(e);
                }
            }
            // Stores the last ring, which no following ring start closes.
            añade();
        }
    }
    if (!guardado) informe.push_back("ERR: No se pudo guardar puntos.");
    informe.push_back("Puntos: " + std::to_string(anillos.NumPuntos));
    return guardado;
}

EleccionArchivo EleccionArchivoGML(const std::string& carpetaFormatos, const std::string& titulo) {
    EleccionArchivo e;
    e.dialogo.titulo = "Abrir Archivo GML de Parcela";
    e.dialogo.filtro = "Archivos GML (*.gml;*.xml)|*.gml;*.xml";
    // The subfolder name is appended directly, so carpetaFormatos is expected to end with its
    // separator.
    const std::string carpeta = carpetaFormatos + "GMLParcela";
    e.dialogo.carpetaInicial =
        defGeneral::ExisteCarpeta(carpeta) ? carpeta : defGeneral::QuitaBarraFinal(carpetaFormatos);
    e.dialogo.extensionDefecto = "gml";
    e.titulo = titulo;
    e.comprueba = [](std::string& elegido) {
        return defGeneral::ExisteArchivo(elegido) ? AvisoEleccion{} : AvisoEleccion{"No ha especificado ningún archivo"};
    };
    e.identifica = defGMLParcela::IdentificaGML;
    e.otroTipo = [](const std::string& elegido) {
        return AvisoEleccion{"El archivo " + elegido + " no es un archivo GML de parcelas o edificios catastrales."};
    };
    return e;
}
