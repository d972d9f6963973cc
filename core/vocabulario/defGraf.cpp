/*
 * Holds the graphic vocabulary's tables and its one piece of shared state, the font list. Code
 * types are looked up linearly in a fixed table. Centroid kinds, text styles, justifications and
 * decimals are switch or array lookups that answer "?" or false out of range. The font list lives
 * in file-scope globals that AseguraLista builds on the first call of any font function, so
 * NumeroFuentes, SiguienteFuente and BuscaFuente share one enumeration position, and a rebuild
 * resets it. The ANSI glyph table and the symbol-file listing only write into the caller's
 * containers and keep no state.
 */
#include "core/vocabulario/defGraf.h"


#include "core/base/PaginaCodigos.h"
#include "core/vocabulario/ArchivoSimbolo.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/FuentesAlias.h"
#include "platform/FuentesImpresora.h"

namespace defGraf {

namespace {

// One code type: its number and the short and long names that NombreTipoCodigo and
// NombreTipoCodigoLargo return for it.
struct TipoCodigo {
    std::int16_t numero;
    const char* corto;
    const char* largo;
};

// Numbers are unique, so the first match BuscaTipoCodigo finds is the only one; a number absent
// here, e.g. 402, fails EsTipoCodigo and gets the fallback names.
constexpr TipoCodigo TiposCodigo[] = {
    {101, "Símbolo", "Símbolo puntual"},
    {102, "Centroide(sb)", "Centroide general tipo símbolo"},
    {111, "Imagen", "Imagen puntual"},
    {201, "Línea 2D", "Línea de 2 dimensiones"},
    {202, "Curva nivel", "Curva de nivel"},
    {203, "Línea 3D", "Línea de 3 dimensiones"},
    {301, "Rótulo", "Rótulo general"},
    {302, "Punto acotado", "Punto acotado"},
    {303, "Centroide(rót)", "Centroide general tipo rótulo"},
    {311, "Acotación", "Acotación"},
    {401, "Recinto", "Recinto sombreado"},
};

// Linear scan of the eleven rows; it returns a pointer into the constexpr table, which lives for
// the whole program, or nullptr when no row has the number.
const TipoCodigo* BuscaTipoCodigo(std::int16_t tipo) {
    for (const auto& t : TiposCodigo)
        if (t.numero == tipo) return &t;
    return nullptr;
}

}  // namespace

bool EsTipoCodigo(std::int16_t tipo) { return BuscaTipoCodigo(tipo) != nullptr; }

std::string NombreTipoCodigo(std::int16_t tipo) {
    const TipoCodigo* t = BuscaTipoCodigo(tipo);
    return t ? t->corto : "?";
}

std::string NombreTipoCodigoLargo(std::int16_t tipo) {
    const TipoCodigo* t = BuscaTipoCodigo(tipo);
    return t ? t->largo : "Tipo de código no definido";
}

// Besides the 1100 to 1500 kinds it accepts 0 and 1000; the last four cases are the same kinds
// defDat::EsEstiloMUC tests for.
bool EsEstiloCentroide(std::int16_t estilo) {
    switch (estilo) {
        case 0: case 1000:
        case 1130: case 1140: case 1150:
        case 1230: case 1240:
        case 1330: case 1340: case 1350:
        case 1415:
        case 1531: case 1536: case 1540: case 1550:
            return true;
        default:
            return false;
    }
}

// ---- Font list ----

namespace {

// The permanent font list, by number.
constexpr const char* NombresFuentes[165] = {
    "(Básica sistema Selvatro)",  // 0
    "Abadi MT Condensed",  // 1
    "Albertus Extra Bold",  // 2
    "Albertus Extra Bold (PCL6)",  // 3
    "Albertus Medium",  // 4
    "Albertus Medium (PCL6)",  // 5
    "Antique Olive",  // 6
    "Antique Olive (PCL6)",  // 7
    "Arial",  // 8
    "Arial (PCL6)",  // 9
    "Arial Black",  // 10
    "Arial Narrow",  // 11
    "BankGothic Lt BT",  // 12
    "BankGothic Md BT",  // 13
    "Bookman Old Style",  // 14
    "CG Omega",  // 15
    "CG Omega (PCL6)",  // 16
    "CG Times",  // 17
    "CG Times (PCL6)",  // 18
    "CityBlueprint",  // 19
    "Clarendon Condensed",  // 20
    "Clarendon Condensed (PCL6)",  // 21
    "Comic Sans MS",  // 22
    "CommercialPi BT",  // 23
    "CommercialScript BT",  // 24
    "Complex",  // 25
    "Coronet",  // 26
    "Coronet (PCL6)",  // 27
    "CountryBlueprint",  // 28
    "Courier (PCL6)",  // 29
    "Courier New",  // 30
    "CourierPS (PCL6)",  // 31
    "Dark Courier (PCL6)",  // 32
    "Dutch801 Rm BT",  // 33
    "Dutch801 XBd BT",  // 34
    "EuroRoman",  // 35
    "Garamond",  // 36
    "Garamond (PCL6)",  // 37
    "GDT",  // 38
    "GothicE",  // 39
    "GothicG",  // 40
    "GothicI",  // 41
    "GreekC",  // 42
    "GreekS",  // 43
    "Haettenschweiler",  // 44
    "Helvetica (PCL6)",  // 45
    "Helvetica Narrow (PCL6)",  // 46
    "Impact",  // 47
    "ISOCP",  // 48
    "ISOCP2",  // 49
    "ISOCP3",  // 50
    "ISOCT",  // 51
    "ISOCT2",  // 52
    "ISOCT3",  // 53
    "Italic",  // 54
    "ItalicC",  // 55
    "ItalicT",  // 56
    "ITC Avant Garde Gothic (PCL6)",  // 57
    "ITC Avant Garde Gothic Demi (PC",  // 58
    "ITC Bookman Demi (PCL6)",  // 59
    "ITC Bookman Light (PCL6)",  // 60
    "ITC Zapf Chancery (PCL6)",  // 61
    "Letter Gothic",  // 62
    "Letter Gothic (PCL6)",  // 63
    "LinePrinter",  // 64
    "Lucida Console",  // 65
    "Lucida Sans Unicode",  // 66
    "Marigold",  // 67
    "Marigold (PCL6)",  // 68
    "Marlett",  // 69
    "Modern",  // 70
    "Monospac821 BT",  // 71
    "Monotxt",  // 72
    "MT Extra",  // 73
    "New Century Schoolbook (PCL6)",  // 74
    "Palatino (PCL6)",  // 75
    "PanRoman",  // 76
    "Proxy 1",  // 77
    "Proxy 2",  // 78
    "Proxy 3",  // 79
    "Proxy 4",  // 80
    "Proxy 5",  // 81
    "Proxy 6",  // 82
    "Proxy 7",  // 83
    "Proxy 8",  // 84
    "Proxy 9",  // 85
    "Roman",  // 86
    "RomanC",  // 87
    "RomanD",  // 88
    "RomanS",  // 89
    "RomanT",  // 90
    "Romantic",  // 91
    "SansSerif",  // 92
    "Script",  // 93
    "ScriptC",  // 94
    "ScriptS",  // 95
    "Simplex",  // 96
    "Stylus BT",  // 97
    "SuperFrench",  // 98
    "Swis721 BdCnOul BT",  // 99
    "Swis721 BdOul BT",  // 100
    "Swis721 Blk BT",  // 101
    "Swis721 BlkCn BT",  // 102
    "Swis721 BlkEx BT",  // 103
    "Swis721 BlkOul BT",  // 104
    "Swis721 BT",  // 105
    "Swis721 Cn BT",  // 106
    "Swis721 Ex BT",  // 107
    "Swis721 Lt BT",  // 108
    "Swis721 LtCn BT",  // 109
    "Swis721 LtEx BT",  // 110
    "Syastro",  // 111
    "Symap",  // 112
    "Symath",  // 113
    "Symbol",  // 114
    "Symbol (PCL6)",  // 115
    "SymbolPS (PCL6)",  // 116
    "Symeteo",  // 117
    "Symusic",  // 118
    "Tahoma",  // 119
    "Technic",  // 120
    "TechnicBold",  // 121
    "TechnicLite",  // 122
    "Times (PCL6)",  // 123
    "Times New Roman",  // 124
    "Times New Roman (PCL6)",  // 125
    "Txt",  // 126
    "Univers",  // 127
    "Univers (PCL6)",  // 128
    "Univers Condensed",  // 129
    "Univers Condensed (PCL6)",  // 130
    "UniversalMath1 BT",  // 131
    "Verdana",  // 132
    "Vineta BT",  // 133
    "Webdings",  // 134
    "Wingdings",  // 135
    "Wingdings (PCL6)",  // 136
    "Wingdings 2",  // 137
    "Wingdings 3",  // 138
    "Courier",  // 139
    "Angsana New",  // 140
    "GulimChe",  // 141
    "Microsoft Sans Serif",  // 142
    "MingLiU",  // 143
    "Miriam",  // 144
    "Miriam Transparent",  // 145
    "Fixed Miriam Transparent",  // 146
    "MS Gothic",  // 147
    "Traditional Arabic",  // 148
    "Vietnamese font",  // 149
    "Arial CE",  // 150
    "Arial CYR",  // 151
    "Arial Greek",  // 152
    "Arial TUR",  // 153
    "Courier New CE",  // 154
    "Courier New CYR",  // 155
    "Courier New Greek",  // 156
    "Courier New TUR",  // 157
    "Times New Roman CE",  // 158
    "Times New Roman CYR",  // 159
    "Times New Roman Greek",  // 160
    "Times New Roman TUR",  // 161
    "Georgia",  // 162
    "Palatino Linotype",  // 163
    "Trebuchet MS",  // 164
};

// Highest index of NombresFuentes (165 entries, 0..164); the font functions return this number,
// not the count, so a loop from 0 to it inclusive visits every entry.
constexpr std::int16_t UltimaFuente = 164;

// The list, its highest number (-1 while not built) and the enumeration
// position, shared by every user of the module.
std::vector<Fuente> g_fuentes;
// -1 marks the list as not built; CargaListaFuentes sets it to UltimaFuente before it asks the
// printer.
std::int16_t g_ultima = -1;
// Index of the next entry SiguienteFuente examines; a rebuild and NumeroFuentes reset it, and
// BuscaFuente moves it to the entry it found.
std::int32_t g_posicion = 0;

// Called at the top of every public font function so that none of them sees an empty g_fuentes; it
// never forces a rebuild.
void AseguraLista() {
    if (g_ultima < 0) CargaListaFuentes(false);
}

// Entry 0's name stands in for "Selvatro".
bool EsNombreSistema(const std::string& nombre) {
    // Blanks are stripped and letter case is ignored, so " selvatro " and "SELVATRO" both stand
    // for entry 0, whose own name "(Básica sistema Selvatro)" would not match them.
    return defGeneral::IgualesSinMayusculas(defGeneral::QuitaBlancos(nombre), "Selvatro");
}

}  // namespace

std::int16_t CargaListaFuentes(bool forzar) {
    // When the list is built and not forced, it returns at once and keeps the availability found
    // earlier.
    if (!forzar && g_ultima >= 0) return UltimaFuente;
    // g_ultima is set before the printer is asked. If the family query throws, the list stays
    // marked built, with names and numbers filled and only entry 0 available, and AseguraLista
    // does not retry; only a forced reload does.
    g_ultima = UltimaFuente;
    g_posicion = 0;
    // assign rebuilds every entry from Fuente{}, so a forced reload clears the availability found
    // before and starts again from false.
    g_fuentes.assign(UltimaFuente + 1, Fuente{});
    for (std::int16_t i = 0; i <= UltimaFuente; ++i) {
        g_fuentes[i].Nombre = NombresFuentes[i];
        g_fuentes[i].Tipo = i;
    }
    // Entry 0 is available without asking the printer, which is why the loop below starts at 1.
    g_fuentes[0].Estado = true;
    // An entry is available when the printer offers a family of its name, or
    // the installed family that stands for that Windows name ("Arial" is
    // drawn with "Liberation Sans").
    const std::vector<std::string> familias = fuentesImpresora().Familias();
    for (std::int16_t i = 1; i <= UltimaFuente; ++i) {
        Fuente& f = g_fuentes[i];
        // Each entry is compared by its own name and by the name FuenteLocal gives for it; the
        // first matching family ends the search for that entry.
        const std::string local = FuenteLocal(f.Nombre);
        for (const std::string& familia : familias) {
            if (defGeneral::IgualesSinMayusculas(f.Nombre, familia) || defGeneral::IgualesSinMayusculas(local, familia)) {
                f.Estado = true;
                break;
            }
        }
    }
    return UltimaFuente;
}

std::int16_t RecargaFuentes() { return CargaListaFuentes(true); }

// Returns 164, the highest number, not the count 165; because it restarts the enumeration, it is
// the call to make before a SiguienteFuente loop.
std::int16_t NumeroFuentes() {
    AseguraLista();
    g_posicion = 0;
    return UltimaFuente;
}

bool SiguienteFuente(std::string& nombre, std::int16_t& numero) {
    AseguraLista();
    while (g_posicion <= UltimaFuente && !g_fuentes[g_posicion].Estado) ++g_posicion;
    if (g_posicion > UltimaFuente) return false;
    const Fuente& f = g_fuentes[g_posicion++];
    nombre = f.Nombre;
    numero = f.Tipo;
    return true;
}

std::string NombreFuente(std::int16_t numero) {
    AseguraLista();
    // Searches every entry, available or not, by number; since numbers equal positions, any number
    // 0..164 finds its name.
    for (const Fuente& f : g_fuentes)
        if (f.Tipo == numero) return f.Nombre;
    return "?";
}

bool ExisteFuente(const std::string& nombre) {
    AseguraLista();
    const std::string buscado = EsNombreSistema(nombre) ? g_fuentes[0].Nombre : nombre;
    // Unlike BuscaFuente, availability is not checked, so a font the printer lacks still exists.
    for (const Fuente& f : g_fuentes)
        if (defGeneral::IgualesSinMayusculas(f.Nombre, buscado)) return true;
    return false;
}

bool BuscaFuente(std::string& nombre, std::int16_t& numero) {
    AseguraLista();
    const std::string buscado = EsNombreSistema(nombre) ? g_fuentes[0].Nombre : nombre;
    for (std::int32_t i = 0; i <= UltimaFuente; ++i) {
        const Fuente& f = g_fuentes[i];
        if (!f.Estado) continue;
        // An empty name switches to a search by number, where -32767 never matches, so an empty
        // name with that number always fails.
        const bool encontrada = buscado.empty() ? numero != -32767 && f.Tipo == numero
                                                : defGeneral::IgualesSinMayusculas(f.Nombre, buscado);
        if (encontrada) {
            // Points the enumeration at the found entry itself, so a SiguienteFuente call made
            // right after returns this same font again.
            g_posicion = i;
            nombre = f.Nombre;
            numero = f.Tipo;
            return true;
        }
    }
    return false;
}

// Returns a reference to the module's vector; a forced reload reassigns it, which can invalidate
// references to elements taken before the reload.
const std::vector<Fuente>& GFuentes() {
    AseguraLista();
    return g_fuentes;
}

// ---- Stroke font glyphs, text styles, justifications, decimals ----

void TablaCaracteresAnsi(std::array<std::uint8_t, 256>& tabla) {
    // Base map, before the changes: codes 0..31 become 32, 32..127 map to themselves and 128..255
    // become 95; e.g. 130, absent from Cambios, ends as 95.
    for (int c = 0; c < 256; ++c) tabla[c] = static_cast<std::uint8_t>(c < 32 ? 32 : c < 128 ? c : 95);
    // Spanish letters and signs kept in slots of the seven-bit range, and the
    // characters they displaced moved to 16..23.
    static constexpr std::uint8_t Cambios[][2] = {
        {35, 20},   {91, 17},   {92, 18},   {93, 19},   {123, 21},  {124, 22},  {125, 23},  {128, 16},
        {161, 91},  {163, 35},  {166, 22},  {170, 97},  {186, 123}, {191, 93},  {192, 65},  {193, 65},
        {199, 125}, {200, 69},  {201, 69},  {204, 73},  {205, 73},  {209, 92},  {210, 79},  {211, 79},
        {217, 85},  {218, 85},  {220, 30},  {224, 8},   {225, 24},  {231, 125}, {232, 9},   {233, 25},
        {236, 10},  {237, 26},  {241, 124}, {242, 11},  {243, 27},  {249, 12},  {250, 28},  {252, 29},
    };
    // Applied after the base map, so each pair overrides it, including slots below 128 such as 35.
    for (const auto& c : Cambios) tabla[c[0]] = c[1];
}

std::string NombreEstiloTexto(std::int16_t estilo) {
    static constexpr const char* Nombres[] = {
        "Normal",     "Negrita",           "Cursiva",           "Negrita+Cursiva",
        "Subrayado",  "Negrita+Subrayado", "Cursiva+Subrayado", "Negrita+Cursiva+Subrayado",
    };
    // The index reads as bits, 1 bold, 2 italic and 4 underline: e.g. 6 gives "Cursiva+Subrayado"
    // and 8 gives "?".
    return estilo >= 0 && estilo <= 7 ? Nombres[estilo] : "?";
}

std::string NombreJustificacion(std::int16_t justificacion) {
    static constexpr const char* Nombres[] = {"Izquierda", "Punto+Izquierda", "Centrado", "Derecha",
                                               "Derecha+Punto"};
    // Five justifications, 0..4; a negative or larger value gives "?".
    return justificacion >= 0 && justificacion <= 4 ? Nombres[justificacion] : "?";
}

std::string NombreDecimales(std::int16_t decimales) {
    static constexpr const char* Nombres[] = {"Sin decimales", "1 decimal", "2 decimales", "3 decimales"};
    // The index is the number of decimals; 4 or more, or a negative value, gives "?".
    return decimales >= 0 && decimales <= 3 ? Nombres[decimales] : "?";
}

// ---- User symbol files ----

std::int32_t ListaArchivosSimbolos(const std::string& carpeta, std::vector<std::int16_t>& numeros,
                                   std::vector<std::string>& nombres) {
    // Both vectors are reset to 128 empty slots, whatever they held; only the first cuenta entries
    // carry results, and the rest stay 0 and empty.
    numeros.assign(128, 0);
    nombres.assign(128, std::string());
    std::int32_t cuenta = 0;
    std::string base = carpeta;
    // A slash is added so that base + name forms a path; an empty folder stays empty, and the
    // pattern then has no folder part.
    if (!base.empty() && base.back() != '/') base += '/';
    std::vector<std::string> entradas;
    std::vector<bool> esCarpeta;
    const std::int32_t n = defGeneral::ListaArchivosCarpeta(base + "zsm*.zsm", entradas, esCarpeta);
    for (std::int32_t i = 0; i < n; ++i) {
        // Folders whose names match the pattern are skipped.
        if (esCarpeta[i]) continue;
        const std::int32_t numero = NumeroArchivoSimbolo(entradas[i]);
        // A name for which NumeroArchivoSimbolo gives 0 is left out, as is a file whose name
        // LeeNombreSimbolo cannot read.
        if (numero == 0) continue;
        std::string nombre;
        if (!LeeNombreSimbolo(base + entradas[i], nombre)) continue;
        numeros[cuenta] = static_cast<std::int16_t>(numero);
        nombres[cuenta] = nombre;
        ++cuenta;
        // Growth keeps one spare slot: when cuenta reaches size - 1, both vectors grow to cuenta +
        // 257; e.g. at 127 files they become 384 long.
        if (cuenta >= static_cast<std::int32_t>(numeros.size()) - 1) {
            numeros.resize(cuenta + 256 + 1);
            nombres.resize(cuenta + 256 + 1);
        }
    }
    return cuenta;
}

}  // namespace defGraf
