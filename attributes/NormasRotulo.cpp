/*
 * Checks a MUC subparcel label against the norms and returns a verdict rather than acting on it.
 * Cancelar and Selecciona ask the caller to have the label retyped with all of it selected. Kind
 * 1536 accepts only labels EsCodigoCorto recognises. Kind 1531 rejects those, then judges the
 * trimmed label by the sketch reference analysis and the description of its heights.
 */
#include "attributes/NormasRotulo.h"

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Avisos.h"
#include "sketch/defCroquis.h"

using namespace defAtributos;
using defGeneral::QuitaBlancos;

VeredictoNormas CompruebaNormasRotulo(std::int16_t tipo, std::int16_t clase, const std::string& titulo,
                                      const std::string& rotulo, bool preguntar, Interlocutor& dialogo) {
    VeredictoNormas v;
    v.Rotulo = rotulo;
    // The tables are loaded at start-up; a check before that loads them.
    if (defCroquis::Tablas().NumerosRomanos.empty()) defCroquis::CargaTablasCroquis();
    // Any other element gets only a note, with Normas left empty and the label unchanged.
    if (tipo != 303 || (clase != 1531 && clase != 1536)) {
        dialogo.Nota(std::string("¿¿ No es centroide de subparcela ??") + CRLF, false);
        return v;
    }
    // A yes means the operator wants to change the label, so the verdict is marked for retyping.
    const auto pregunta = [&](const std::string& texto, bool pitido) {
        if (pitido) avisos().Pitido();
        if (dialogo.Pregunta(texto, "txtRotulo")) {
            v.Cancelar = true;
            v.Selecciona = true;
        }
    };
    const std::string fuera = std::string("' está fuera de las") + CRLF +
                              "normas oficiales. Su utilización puede no ser admitida." + CRLF + "¿ Desea cambiarla ?";
    std::string corto = rotulo;
    const bool esCultivo = defGeneral::EsCodigoCorto(corto);
    if (clase == 1536) {
        if (esCultivo) {
            if (preguntar) v.Rotulo = QuitaBlancos(corto);
            v.Normas = "Si";
            return v;
        }
        v.Normas = "No";
        if (preguntar) pregunta(titulo + " '" + v.Rotulo + fuera, true);
        return v;
    }
    if (esCultivo) {
        if (preguntar) v.Rotulo = QuitaBlancos(corto);
        v.Normas = "No";
        if (preguntar)
            pregunta(titulo + " '" + v.Rotulo + "' es un cultivo y el centroide es para" + CRLF +
                         "construcción. Su utilización puede no ser admitida." + CRLF + "¿ Desea cambiarla ?",
                     true);
        return v;
    }
    std::string recortado = QuitaBlancos(v.Rotulo);
    // A leading dot in a label longer than one character is offered as an underscore, so '.12'
    // becomes '_12' on a yes. A lone '.' goes on to the analysis.
    if (preguntar && recortado.size() > 1 && recortado.front() == '.') {
        avisos().Pitido();
        const std::string q = titulo + " '" + v.Rotulo + "' comienza por el punto decimal." + CRLF +
                              "Si es para parcelas superpuestas o maclas se debe usar el guión bajo '_' en " +
                              TituloPrograma + "." + CRLF + "¿ Desea cambiar el punto por el guión bajo ?";
        if (dialogo.Pregunta(q, "txtRotulo")) v.Rotulo = "_" + recortado.substr(1);
    }
    std::string referencia = QuitaBlancos(v.Rotulo);
    defCroquis::AnalisisReferencia a;
    // A label the analysis rejects gets a warning instead of a question, and is always marked for
    // retyping when asking.
    if (!defCroquis::AnalizaReferencia(referencia, a)) {
        v.Normas = "No";
        if (preguntar) {
            v.Rotulo = QuitaBlancos(v.Rotulo);
            dialogo.Avisa(titulo + " '" + v.Rotulo + "' no válida. Repita.", "txtRotulo");
            v.Selecciona = true;
            v.Cancelar = true;
        }
        return v;
    }
    if (preguntar) v.Rotulo = referencia;
    if (a.Oficial) {
        v.Normas = "Si";
        return v;
    }
    v.Normas = "No";
    if (!preguntar) return v;
    std::string descripcion;
    // Names the first height that is not official. When every height is official, the general
    // out-of-norms question is asked instead.
    for (const std::int16_t id : a.Alturas) {
        bool oficial = false;
        std::int16_t claseSuperficie = 0;
        std::string etiqueta;
        const std::string d = defCroquis::DescripcionAltura(id, oficial, claseSuperficie, etiqueta);
        if (!oficial) {
            descripcion = d;
            break;
        }
    }
    // Unlike the earlier questions, these two are asked without a beep.
    if (!descripcion.empty())
        pregunta(titulo + " '" + v.Rotulo + "', el componente:" + CRLF + "'" + descripcion +
                     "' está fuera de las normas oficiales." + CRLF + "Su utilización puede no ser admitida." + CRLF +
                     "¿ Desea cambiarlo ?",
                 false);
    else
        pregunta(titulo + " '" + v.Rotulo + fuera, false);
    return v;
}
