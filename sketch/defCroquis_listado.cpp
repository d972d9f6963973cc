// The help listing of the references that sketch centroids may carry.
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "sketch/RegistrosParcela.h"
#include "sketch/defCroquis.h"

namespace defCroquis {
namespace {

constexpr const char* Fin = "\r\n";
constexpr const char* SinPunto = "   (El punto decimal '.' no se admite en ningún caso).";

// A value right-aligned in n characters (its last n when longer).
std::string Derecha(const std::string& v, std::size_t n) {
    // Lengths and cuts count characters, not bytes, so accented names pad to the same width as
    // plain ones; a value longer than n keeps its last n characters, so "ABCDEFGHIJKLM" in 11
    // becomes "CDEFGHIJKLM".
    const std::size_t l = LongitudCaracteres(v);
    if (l >= n) return SubcadenaCaracteres(v, l - n);
    return std::string(n - l, ' ') + v;
}
// A value left-aligned in n characters (its first n when longer).
std::string Izquierda(const std::string& v, std::size_t n) {
    const std::size_t l = LongitudCaracteres(v);
    if (l >= n) return SubcadenaCaracteres(v, 0, n);
    return v + std::string(n - l, ' ');
}
// The one-character prefix of each table row; "*" marks a row outside the official norms, as the
// foot note explains.
const char* Marca(bool oficial) { return oficial ? " " : "*"; }

// The class character of a use class when it is a letter, "" otherwise.
std::string LetraClase(std::int16_t letra) {
    // Only a code that upper-cases to a single ASCII letter counts. A figure such as '1' gives "",
    // and its row then shows its Texto instead.
    if (letra <= 0) return "";
    const std::string c = defGeneral::Mayusculas(CodificaUtf8(static_cast<char32_t>(letra)));
    return c.size() == 1 && c[0] >= 'A' && c[0] <= 'Z' ? c : "";
}

// Every id other than 5001, 5002 and 5005 reads "Sobre Rasante", 5003 included.
const char* NombreClaseSuperficie(std::int16_t clase) {
    switch (clase) {
        case 5001: return "Descubierta";
        case 5002: return "Sobre Rasante 50%";
        case 5005: return "Bajo Rasante";
        default: return "Sobre Rasante";
    }
}

// Accumulates the listing in texto; each section appends in the order it is called, so the
// caller's sequence fixes the layout.
class Listado {
public:
    std::string texto;

    void Linea(const std::string& l = "") { texto += l + Fin; }
    void Lineas(std::initializer_list<const char*> ls) {
        for (const char* l : ls) Linea(l);
    }
    // A heading followed by an empty line.
    void Titulo(const std::string& l) {
        Linea(l);
        Linea();
    }

    void NotaAlPie() {
        Lineas({"* Todas las referencias marcadas con '*' están fuera de las",
                "  normas oficiales. Su utilización puede no ser admitida.", "", ""});
    }

    void PlantaGeneralUrbana() {
        Titulo("         SUBPARCELAS EN PLANTA GENERAL:");
        Titulo("         REF  NOMBRE                 SUPERFICIE");
        Lineas({"    0,a,b..z  Cultivo de rústica     Descubierta",
                "   aa,ab..zz  Cultivo de rústica     Descubierta",
                "aaa,aab..zzz  Cultivo de rústica     Descubierta",
                "  -I,-II,...  VOLUMEN BAJO RASANTE   Bajo Rasante",
                "    I,II,...  VOLUMEN SOBRE RASANTE  Sobre Rasante",
                "      IIITZA  TRES TERRAZAS          Como TZA x 3",
                "      TZAIII  TERRAZA EN LA PLANTA 3 Como TZA"});
        // Each construction type gives one row: its mark, its code right-aligned in 11 characters,
        // its name in 21 and its surface class name in 18, with the trailing padding kept.
        for (const RegTipoConstruccion& t : Tablas().TiposConstruccion)
            Linea(Marca(t.Oficial) + Derecha(t.Codigo, 11) + "  " + Izquierda(t.Nombre, 21) + "  " +
                  Izquierda(NombreClaseSuperficie(t.ClaseSuperficie), 18));
        Lineas({"*  Cualquier otra Referencia se considera como Sobre Rasante.", SinPunto, "", ""});
    }

    void PlantaSuelo() {
        Titulo("*        CALIFICACIONES EN PLANTA SUELO:");
        Lineas({"*  La calificación en planta suelo es un texto de tamaño libre.", SinPunto, "", ""});
    }

    void LocalesSignificativas() {
        const TablasCroquis& t = Tablas();
        Titulo("         LOCALES EN PLANTAS SIGNIFICATIVAS:");
        Lineas({"*  Cualquier Referencia que no aparezca en las siguientes tablas",
                "   se considera como un Local 100% de uso desconocido.", SinPunto, ""});
        Cabecera("         CODIFICACION DE USOS DE LOCALES:", "         REF  USO                    PROPIEDAD");
        // A class with a letter shows the letter under REF and its Texto under PROPIEDAD.
        // Otherwise its Texto goes under REF and "   --" under PROPIEDAD.
        for (const RegClaseUso& c : t.ClasesUso) {
            const std::string letra = LetraClase(c.Letra);
            Linea(Marca(c.Oficial) + Derecha(letra.empty() ? c.Texto : letra, 11) + "  " + Izquierda(c.Nombre, 21) +
                  "  " + Izquierda(letra.empty() ? "   --" : c.Texto, 18));
        }
        Linea();
        Cabecera("         CODIFICACION DE LOCALES DESCUBIERTOS:", "         REF  NOMBRE");
        // FilasC takes the mark from Valor: a nonzero value (the -1 flag) counts as official and
        // prints a blank; 0 prints "*".
        FilasC(t.CodigosUsoDescubiertos);
        Cabecera("         CODIFICACION DE LOCALES 50%:", "         REF  NOMBRE");
        FilasC(t.CodigosUsoAbiertos);
        Cabecera("         CODIFICACION DE LOCALES 100% (OTROS LOCALES):", "         REF  USO    DESTINO");
        // Each special code shows its Nombre under REF, then the class part looked up by its Letra
        // in ClasesUso.
        for (const RegClaseUso& e : t.CodigosUsoEspeciales) Linea(Marca(e.Oficial) + Derecha(e.Nombre, 11) + "  " + ParteClase(e.Letra));
        Linea();
        Cabecera("         CODIFICACION DE LOCALES 100% (DESTINOS):", "         REF  USO    DESTINO");
        // Destination rows carry no mark. The code is right-aligned in 12 characters, and its
        // first character in capitals fills the USO column.
        for (const RegCodigoUso& u : t.CodigosUso)
            Linea(Derecha(u.Codigo, 12) + "    " + defGeneral::Mayusculas(SubcadenaCaracteres(u.Codigo, 0, 1)) + "    " +
                  u.Nombre);
        Linea();
    }

    void PlantaGeneralRustica() {
        Titulo("         SUBPARCELAS EN PLANTA GENERAL:");
        Lineas({"   La subparcela en planta general de rústica es un",
                "   texto de hasta 4 caracteres en mayúsculas o '*' minúsculas.", SinPunto, "", ""});
    }

    void ReferenciasSignificativas() {
        Titulo("         REFERENCIAS EN PLANTAS SIGNIFICATIVAS:");
        Lineas({"   La referencia en plantas significativas de rústica", "   es un texto en mayúsculas de tamaño libre.",
                SinPunto});
    }

private:
    void Cabecera(const char* titulo, const char* columnas) {
        Titulo(titulo);
        Titulo(columnas);
    }
    void FilasC(const std::vector<RegCodigoCroquis>& filas) {
        for (const RegCodigoCroquis& c : filas)
            Linea(Marca(c.Valor != 0) + Derecha(c.Codigo, 11) + "  " + Izquierda(c.Nombre, 21));
        Linea();
    }
    // Takes the first ClasesUso row with the same Letra: its letter and name, or its Texto padded
    // to 5 and "  --" when the class has no letter. "--     --" is returned when no row matches.
    static std::string ParteClase(std::int16_t letra) {
        for (const RegClaseUso& c : Tablas().ClasesUso) {
            if (c.Letra != letra) continue;
            const std::string l = LetraClase(c.Letra);
            return l.empty() ? Izquierda(c.Texto, 5) + "  --" : l + "      " + c.Nombre;
        }
        return "--     --";
    }
};

}  // namespace

std::string ListadoCodificacionCentroides(std::int16_t normas, const std::string& titulo, const std::string& planta) {
    Listado l;
    // An empty floor code selects every section and also prints the caller's title line first.
    const bool todo = planta.empty();
    if (todo) l.Titulo(titulo);
    // Unknown norms are listed as urbana.
    if (normas == NormasDesconocidas) normas = 15;
    const bool general = todo || planta == "GN";
    const bool suelo = todo || planta == "SU";
    // Any code other than exactly "GN" or "SU" selects the significant floors, so "gn" lands here
    // and not in the general floor.
    const bool significativas = todo || (planta != "GN" && planta != "SU");
    if (normas == 15) {
        if (todo) l.Titulo("Listado de codificación de centroides para Urbana FXCC (Circular 9.05/2002 Rev.11/2019)");
        // The foot note comes before the sections whatever floor was asked for.
        l.NotaAlPie();
        if (general) l.PlantaGeneralUrbana();
        if (suelo) l.PlantaSuelo();
        if (significativas) l.LocalesSignificativas();
    } else if (normas == NormasRustica) {
        if (todo) l.Titulo("Listado de codificación de centroides para Rústica FXCR (Circular 9.05/2002 Rev.11/2004)");
        l.NotaAlPie();
        if (general) l.PlantaGeneralRustica();
        if (suelo) l.PlantaSuelo();
        if (significativas) l.ReferenciasSignificativas();
    } else {
        // For other norms only this heading is written, after the caller's title when planta is
        // empty.
        l.Titulo("Normas desconocidas.");
    }
    return std::move(l.texto);
}

}  // namespace defCroquis
