/*
 * Turns a linear-entity table into CSU export bytes and into printed listing lines. Both walk the
 * slots only up to UltimoElin, clamped to the slot count. LineasCSU goes in slot order, skipping
 * dead slots and numbers below 1. ListadoElin goes over slot indices sorted by number and is paged
 * by Listado, which calls back for the heading of each page. DialogoDestinoCSU only fills in the
 * description of the destination dialog.
 */
#include "streets/ExportaElin.h"

#include <algorithm>
#include <numeric>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

namespace {

using defGeneral::QuitaBlancos;

const std::string Margen(4, ' ');

// A text cut or padded with blanks to n characters.
std::string Ajusta(const std::string& texto, std::size_t n) {
    // Lengths count characters, not bytes, so an accented letter counts as one; Ajusta("Mayor", 8)
    // gives "Mayor" and three blanks, and a 60-character name cut to 50 keeps its first 50.
    std::string t = SubcadenaCaracteres(texto, 0, n);
    t.append(n - LongitudCaracteres(t), ' ');
    return t;
}

// Padded with blanks to n characters, never cut.
std::string Rellena(const std::string& texto, std::size_t n) {
    const std::size_t largo = LongitudCaracteres(texto);
    return largo >= n ? texto : texto + std::string(n - largo, ' ');
}

// Right-aligned: "CL" in 7 gets five blanks before it.
std::string ADerecha(const std::string& texto, std::size_t n) {
    const std::size_t largo = LongitudCaracteres(texto);
    return largo >= n ? texto : std::string(n - largo, ' ') + texto;
}

}  // namespace

ExportacionCSU LineasCSU(const TablaElin& tabla, const std::string& rutaELN) {
    ExportacionCSU e;
    // The header line is "00" followed by the path abbreviated into a 92-byte field: 94 bytes
    // before CR LF.
    e.Bytes = "00" + EscribeCampoFijo(defGeneral::AbreviaTexto(rutaELN, 92), 92) + "\r\n";
    // With UltimoElin 50 over 40 slots the walk stops at 39; an empty table gives -1 and no street
    // lines.
    const std::int32_t ultimo = std::min<std::int32_t>(tabla.UltimoElin, static_cast<std::int32_t>(tabla.Huecos()) - 1);
    for (std::int32_t i = 0; i <= ultimo; ++i) {
        if (!tabla.Vivo(static_cast<std::size_t>(i))) continue;
        const RegElin r = tabla.Registro(static_cast<std::size_t>(i));
        if (r.Numero < 1) continue;
        // Widths 2, 14, 10, 5, 6, 41 and 16 make 94: the number in columns 17-26, the type in
        // 32-37, the name in 38-78 and the code in 79-94, the same columns ImportaCSU reads.
        e.Bytes += "91" + std::string(14, ' ') + EscribeCampoFijo(defGeneral::FormatoNumero(r.Numero, 10, 0), 10) +
                   std::string(5, ' ') + EscribeCampoFijo(QuitaBlancos(r.Siglas), 6) +
                   EscribeCampoFijo(QuitaBlancos(r.NombreVia), 41) + EscribeCampoFijo(QuitaBlancos(r.CodigoEje), 16) +
                   "\r\n";
        // Only street lines are counted, not the header.
        ++e.Registros;
    }
    return e;
}

DialogoLista DialogoDestinoCSU(const std::string& titulo, const std::string& copyRight, const std::string& rutaELN,
                               bool soloConsulta) {
    DialogoLista d;
    d.titulo = titulo;
    d.copyRight = copyRight;
    d.filtro = "Archivos de Ent. Lineales y Vías (*.csu)|*.csu";
    d.extension = "csu";
    d.soloConsulta = soloConsulta;
    d.claveCarpeta = "DatFmt";
    d.tituloDialogo = "Abrir archivo .csu destino.";
    std::string carpeta, nombre, extension;
    if (defGeneral::DivideRuta(rutaELN, carpeta, nombre, extension)) d.nombreInicial = nombre;
    d.procedimiento = "Abrir .csp";
    d.destino = true;
    return d;
}

std::vector<LineaListado> ListadoElin(const TablaElin& tabla, const std::string& copyRight, const std::string& ruta,
                                      const std::string& fecha) {
    const std::int32_t ultimo = std::min<std::int32_t>(tabla.UltimoElin, static_cast<std::int32_t>(tabla.Huecos()) - 1);
    // At least zero places, for a table whose clamped last slot is below 0.
    std::vector<std::size_t> orden(static_cast<std::size_t>(std::max(ultimo + 1, 0)));
    std::iota(orden.begin(), orden.end(), std::size_t{0});
    // Stable, so slots with equal numbers keep their slot order.
    std::stable_sort(orden.begin(), orden.end(),
                     [&](std::size_t a, std::size_t b) { return tabla.Numero(a) < tabla.Numero(b); });
    const std::string familia = SubcadenaCaracteres(copyRight, 0, 8);
    Listado listado(LineasPaginaElin, [&](int pagina) {
        return std::vector<LineaListado>{
            {false, true,
             std::string(10, ' ') + familia + "   (Entidades Lineales)" + std::string(16, ' ') + fecha + "    Página " +
                 std::to_string(pagina)},
            {false, true, std::string(21, ' ') + ruta},
            {false, true, ""},
            {false, true, Margen + "Ent.Lineal" + " Siglas" + Ajusta(" Nombre de vía", 51) + " Código del Eje"},
            {false, true, ""},
        };
    });
    for (std::size_t i : orden) {
        // Numbers below 1, such as the -1 that IndiceNumerosElin::Borra leaves, are left out of
        // the listing and of its total.
        if (tabla.Numero(i) < 1) continue;
        const RegElin r = tabla.Registro(i);
        // Each line is the 4-blank margin, the number formatted in 10, the type right-aligned in
        // 7, the name fitted to 50 and the code padded to at least 16.
        listado.Entrada({{false, false,
                          Margen + defGeneral::FormatoNumero(r.Numero, 10, 0) + ADerecha(QuitaBlancos(r.Siglas), 7) + " " +
                              Ajusta(QuitaBlancos(r.NombreVia), 50) + " " + Rellena(QuitaBlancos(r.CodigoEje), 16)}});
    }
    listado.Cierre({{false, false, ""},
                    {false, true, Margen + "    Número de Entidades Lineales: " + std::to_string(listado.Entradas())}});
    return listado.Lineas();
}
