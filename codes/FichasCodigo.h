#pragma once
// The read-and-check step of each definition page of the code editor: what
// the page's controls hold goes into the working record, every value is
// checked against its range, and each wrong value is reported in its own
// warning box (titled with the editor's caption) while the valid ones are
// still stored. Each returns true when some value was wrong.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codes/defCodigos.h"
#include "core/documento/RegistrosGraf.h"

namespace fichas {

// A list with no entry selected is an empty optional; otherwise the number
// carried by the selected entry.
using Eleccion = std::optional<std::int16_t>;

struct ValoresGeneral {
    Eleccion Tipo;
    std::string Descripcion;
    std::int32_t ColorPantalla = 0;
    std::int32_t ColorImpresora = 0;
    bool ActivoPantalla = false;
    bool ActivoImpresora = false;
    bool Bloqueado = false;
    bool Seleccion[4] = {false, false, false, false};
    bool Tenue = false;
    bool Resaltada = false;
};
bool RecogeGeneral(const ValoresGeneral& v, RegCodigo& r, const defCodigos::OpcionesEditor& o,
                   const std::string& titulo);

struct ValoresLinea {
    Eleccion TipoLinea;
    std::string Grosor, Trazo, Espacio, Nivel;
    bool Continuo = false;
    bool EntidadLineal = false;
};
bool RecogeLinea(const ValoresLinea& v, RegCodigo& r, const defCodigos::OpcionesEditor& o,
                 const std::string& titulo);

struct ValoresSimbolo {
    Eleccion Simbolo;
    Eleccion SimboloUsuario;
    std::string Grosor, Ancho, Nivel;
};
bool RecogeSimbolo(const ValoresSimbolo& v, RegCodigo& r, const defCodigos::OpcionesEditor& o,
                   const std::string& titulo);

struct ValoresTrama {
    Eleccion Trama;
    std::string Grosor;
    bool Borde = false;
};
bool RecogeTrama(const ValoresTrama& v, RegCodigo& r, const std::string& titulo);

struct ValoresTexto {
    Eleccion Fuente;  // -1: "(Fuente no instalada)"
    Eleccion Estilo, Justificacion, Decimales, Centroide;
    std::string Alto, Nivel, Rotulo, GrosorAcotacion;
    bool LineasAcotacion = false;
    bool SimboloMenor = false;
};
// What the read changed in the page besides the record.
struct ResultadoTexto {
    bool Error = false;
    bool GrosorRepuesto = false;        // the dimension width box goes back to "1"
    std::optional<std::int16_t> CentroideMUC;  // the combo shows this MUC style
};
// fuenteInicial: the font the page was filled with; añadiendo: the code was
// just added, so a classic centroid style brings the question to change it.
ResultadoTexto RecogeTexto(const ValoresTexto& v, RegCodigo& r, const defCodigos::OpcionesEditor& o,
                           std::int16_t fuenteInicial, bool añadiendo, const std::string& titulo);

// The centroid combo's handling of a new choice (candidato) for a label
// centroid (type 303). tipoUsado and estiloUsado come from the history of used
// codes (0 and anything when the code was never used); ofrecidos are the
// styles the combo offers. Updates r.Estilo as the rules say, shows the
// message or the question, and returns the style the combo must select (empty:
// leave the combo as it is).
std::optional<std::int16_t> EligeCentroide(std::int16_t candidato, RegCodigo& r, std::int16_t tipoUsado,
                                           std::int16_t estiloUsado, const std::vector<std::int16_t>& ofrecidos,
                                           const defCodigos::OpcionesEditor& o, bool añadiendo,
                                           const std::string& titulo);

}  // namespace fichas
