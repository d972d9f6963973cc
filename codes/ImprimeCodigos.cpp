// The printed code list.
#include "codes/ImprimeCodigos.h"

#include "core/base/ErrorSistema.h"
#include "core/base/Listados.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Impresora.h"
#include "platform/Sistema.h"

namespace imprime {

namespace {

const std::string Margen(8, ' ');
const std::string Raya(78, '_');
// Page length in counted lines, handed to Listado below.
constexpr std::int32_t LimitePagina = 63;

// The run time's printer error.
constexpr std::int32_t ErrorImpresora = 482;

// Counts characters with LongitudCaracteres rather than bytes, then cuts or pads to exactly n. For
// example, "ABC" with n 5 becomes "ABC  ", and a 20-character name with n 16 keeps its first 16.
std::string Ajusta(const std::string& t, std::size_t n) {
    const std::size_t largo = LongitudCaracteres(t);
    if (largo >= n) return SubcadenaCaracteres(t, 0, n);
    return t + std::string(n - largo, ' ');
}

}  // namespace

std::vector<std::string> LineasCodigo(const RegCodigo& r) {
    std::vector<std::string> l;
    l.push_back(Ajusta(r.Nombre, 16) + "  " + Ajusta(defGraf::NombreTipoCodigo(r.Tipo), 16) + "  " +
                defGeneral::QuitaBlancos(r.Descripcion));
    std::string s = "    Sel: ";
    // Set membership lives in bits 0x0100 to 0x0800 of Banderas, and a set bit prints its 1-based
    // number. With only 0x0400 set the text reads " -  -  3  - ".
    const std::int16_t sel[4] = {0x0100, 0x0200, 0x0400, 0x0800};
    for (int i = 0; i < 4; ++i) s += (r.Banderas & sel[i]) ? " " + std::to_string(i + 1) + " " : " - ";
    s += std::string("  Blq: ") + ((r.Banderas & 0x4000) ? "Blq" : " - ");
    s += "   ClP: " + ((r.Banderas & 0x1000) ? defCodigos::ColorHex(r.ColorP) : std::string("  --  "));
    s += "  ClI: " + ((r.Banderas & 0x2000) ? defCodigos::ColorHex(r.ColorI) : std::string("  --  "));
    // The level is shown only for types 201, 203, 102 and 303, the same set FilaLista uses for its
    // level column.
    if (r.Tipo == 201 || r.Tipo == 203 || r.Tipo == 102 || r.Tipo == 303) s += "   Nivel: " + std::to_string(r.Nivel);
    l.push_back(SubcadenaCaracteres(s, 0, 78));
    const std::string d = defCodigos::DescripcionCodigo(r);
    l.push_back(SubcadenaCaracteres(d, 0, 78));
    // A summary longer than 78 characters continues on a fourth line holding characters 78 to 155.
    if (LongitudCaracteres(d) > 78) l.push_back(SubcadenaCaracteres(d, 78, 78));
    l.push_back(Raya);
    return l;
}

std::int32_t ImprimeLista(Impresora& imp, clDat& dat, const std::vector<std::string>& nombres,
                          const defCodigos::OpcionesEditor& o, const std::string& copyRight, RegCodigo& trabajo) {
    // Readiness is checked before the listing is built, so a printer that is not ready stops the
    // job before any code is read from the document.
    if (!imp.Preparada()) throw ErrorSistema(ErrorImpresora, "La impresora no está preparada.");
    Listado listado(LimitePagina, [&](int pagina) {
        return std::vector<LineaListado>{
            {false, true,
             Margen + std::string(5, ' ') + SubcadenaCaracteres(copyRight, 0, 8) + std::string(5, ' ') +
                 "(Lista de Códigos)" + std::string(17, ' ') +
                 sistema().FechaRegional(sistema().FechaHoraActual()) + "     Página " + std::to_string(pagina)},
            {false, true, Margen + std::string(18, ' ') + dat.NombreArchivo()},
            {false, false, ""},
            {false, false, Margen + Raya},
        };
    });
    for (const std::string& nombre : nombres) {
        // BuscaCodigo makes the named code current, so the type and data read next belong to it;
        // names not found are skipped without a message.
        if (!dat.BuscaCodigo(nombre)) continue;
        if (!defCodigos::TipoPermitido(dat.TipoCodigo(), o)) continue;
        // Overwritten for each printed code, so after the loop it holds the last code printed.
        trabajo = dat.DatosCodigo();
        std::vector<LineaListado> lineas;
        // Only the first line of each code gets the second flag set, which is the line the header
        // describes as bold. All of a code's lines go to Listado as one entry.
        for (const std::string& t : LineasCodigo(trabajo)) lineas.push_back({false, lineas.empty(), Margen + t});
        listado.Entrada(lineas);
    }
    // Entradas counts the codes passed to Entrada, not the names requested, so skipped names are
    // not included.
    listado.Cierre({{false, false, Margen + "    Número de códigos: " + std::to_string(listado.Entradas())}});
    ImprimeListado(imp, listado.Lineas());
    return listado.Entradas();
}

}  // namespace imprime
