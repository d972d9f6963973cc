// Code sets and the rules of the code-set dialog's list.
#include "codes/ConjuntosCodigos.h"

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defDat.h"
#include "core/vocabulario/defGraf.h"

namespace conjuntos {

// Editables takes entries 2 to 6 by position, so inserting or reordering an entry here changes
// which sets the dialog edits.
const std::array<Conjunto, 8>& Modos() {
    static const std::array<Conjunto, 8> m = {{
        {"Activos en Pantalla", 0x1000, "Activos en &pantalla."},
        {"Activos en Impresora", 0x2000, "Activos en &impresora."},
        {"Selección 1", 0x0100, "Selección &1."},
        {"Selección 2", 0x0200, "Selección &2."},
        {"Selección 3", 0x0400, "Selección &3."},
        {"Selección 4", 0x0800, "Selección &4."},
        {"Códigos Bloqueados", 0x4000, "Códigos &bloqueados."},
        {"Todos", 0, "&Todos los códigos."},
    }};
    return m;
}

const std::array<Conjunto, 5>& Editables() {
    static const std::array<Conjunto, 5> e = {{Modos()[2], Modos()[3], Modos()[4], Modos()[5], Modos()[6]}};
    return e;
}

std::string TextoEntrada(const RegCodigo& r) {
    // Type 303 shows its centroid style instead of the type's name.
    const std::string tipo = r.Tipo == 303 ? "Centroide " + defDat::NombreEstilo(r.Estilo)
                                           : defGraf::NombreTipoCodigo(r.Tipo);
    return defGeneral::QuitaBlancos(r.Nombre) + " - " + defGeneral::QuitaBlancos(r.Descripcion) + "  [" + tipo + "]";
}

std::int32_t DatoEntrada(const RegCodigo& r) {
    // The length is counted in characters to match SubcadenaCaracteres in NombreEntrada, and only
    // its low 8 bits are kept, so a longer name wraps. Name "ABC" at level 12 gives 3 + 3072 =
    // 3075.
    const auto largo = static_cast<std::int32_t>(LongitudCaracteres(defGeneral::QuitaBlancos(r.Nombre)));
    return (largo & 0xFF) + r.Nivel * 256;
}

// 3075 & ~0xFF is 3072, and 3072 / 256 gives level 12.
std::int32_t NivelEntrada(std::int32_t dato) { return (dato & ~0xFF) / 256; }

std::string NombreEntrada(const std::string& texto, std::int32_t dato) {
    return SubcadenaCaracteres(texto, 0, static_cast<std::size_t>(dato & 0xFF));
}

bool MarcaNivel(const std::string& texto, std::int32_t nivel, std::int32_t n) {
    // The test reads the entry's text, so it follows the type shown in brackets, not the record.
    if (texto.find("Centroide") != std::string::npos) return nivel == n;
    // n 500 ticks levels 500 to 8999; n 9500 ticks 9500 and above.
    if (n < 9000) return nivel >= n && nivel <= 8999;
    return nivel >= n;
}

bool MarcaTodosNiveles(std::int32_t nivel) { return nivel >= 1 && nivel <= 8999; }

// The first bit found in this order wins: a mode with both the printer and the selection 1 bit
// opens on printer.
std::int16_t MascaraInicial(std::int16_t modo) {
    for (std::int16_t bit : {0x1000, 0x2000, 0x0100, 0x0200, 0x0400, 0x0800, 0x4000})
        if (modo & bit) return bit;
    return 0;
}

}  // namespace conjuntos
