/*
 * Checks LectorUnidadCaptura against FICC section files held in memory: the tramos, points, texts
 * and surfaces of one capture unit, in classic and MUC, urban and rural sets. Helpers write fixed
 * 80-column records field by field. Entorno ties an in-memory test document, its CodigosDGC and
 * the reader to a Registro that keeps every log line, message and progress-bar call. Each case
 * writes the section files, may change reader settings or add attributes, and then calls Lee. It
 * then compares the log's error lines, and a one-line summary of each document element, with the
 * expected ones.
 */
#include "exchange/ficc/UnidadCapturaFICC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/OyenteCalculo.h"
#include "exchange/ficc/EscritorFICC.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

// A record of 80 columns with fields put at their columns (from 1).
struct Reg {
    // Columns are counted from 1 and the record starts as 80 blanks, so any field not written
    // stays blank, as an empty field in a real record would.
    std::string r = std::string(80, ' ');
    Reg() = default;
    explicit Reg(const std::string& inicio) { En(1, inicio); }
    Reg& En(std::size_t columna, const std::string& t) {
        // replace overwrites t.size() characters from the column. A field that runs past column 80
        // lengthens the record instead of being cut, so callers keep their fields inside the
        // columns.
        r.replace(columna - 1, t.size(), t);
        return *this;
    }
    // Converts implicitly, so a Reg can sit in a vector of records or be returned where a string
    // is expected, as the record builders below do.
    operator std::string() const { return r; }
};

// Zero-pads the absolute value to ancho figures. For a negative value the sign takes the place of
// the first figure, so the width stays: -90 at width 4 becomes 0090 and then -090. Width 1 pads
// nothing, which Resumen uses to print values as they are.
std::string Cifras(long long v, int ancho) {
    std::string t = std::to_string(std::llabs(v));
    if (static_cast<int>(t.size()) < ancho) t.insert(0, ancho - t.size(), '0');
    return v < 0 ? "-" + t.substr(1) : t;
}

// A tramo header: code, number, stated points, primitive (columns 20-21),
// attribute field and linear-entity number.
std::string Cabecera(int dgc, int numero, int puntos, const std::string& primitiva = "00",
                     const std::string& atributo = "", const std::string& elin = "") {
    Reg r;
    // Columns 1-17 hold '*', the six-figure code, the six-figure tramo number and the four-figure
    // point count, so Cabecera(5201, 1, 2) starts *0052010000010002. The primitive goes to columns
    // 20-21 and the attribute from column 48.
    r.En(1, "*" + Cifras(dgc, 6) + Cifras(numero, 6) + Cifras(puntos, 4)).En(20, primitiva).En(48, atributo);
    // The linear-entity field at column 71 is written only when given, so the default header
    // leaves it blank; the entidades lineales case shows that blank is reported for a code that
    // needs a number.
    if (!elin.empty()) r.En(71, elin);
    return r;
}

// A point record of up to three points, in centimetres.
std::string Puntos(std::initializer_list<std::array<long long, 3>> pts) {
    // Each point takes 24 columns (X in 8, Y in 9, Z in 7), starting at 3, 29 and 55. The third
    // point's X is 55-62 and its Y 63-71, the columns the damaged-record messages name.
    static const std::size_t x[3] = {3, 29, 55};
    Reg r;
    // k indexes x, so a record holds at most three points; the cases split longer lists over
    // several Puntos calls.
    std::size_t k = 0;
    for (const auto& p : pts) {
        r.En(x[k], Cifras(p[0], 8)).En(x[k] + 8, Cifras(p[1], 9)).En(x[k] + 17, Cifras(p[2], 7));
        ++k;
    }
    return r;
}

std::string Une(const std::vector<std::string>& registros) {
    std::string s;
    // Every record, the last one too, ends in CR LF, the separator the reader expects with
    // TipoSeparador 2 as Entorno sets it.
    for (const std::string& r : registros) s += r + "\r\n";
    return s;
}

// Serves as both the reader's report (log) and its listener (caja for messages, counters for the
// progress bar). A case can therefore check what was logged, what was shown and that each bar
// started was ended.
struct Registro : InformeFICC, OyenteCalculo {
    std::vector<std::string> log, caja;
    int inicios = 0, finales = 0;
    void EscribirInforme(const std::string& l) override { log.push_back(l); }
    void Mensaje(const std::string& t) override { caja.push_back(t); }
    void BarInicio(const std::string&, double, double) override { ++inicios; }
    void BarFinal() override { ++finales; }
    // The log lines that report something ("ERROR…", "No se puede…").
    std::vector<std::string> Errores() const {
        std::vector<std::string> v;
        for (const auto& l : log)
            if (l.rfind("ERROR", 0) == 0 || l.rfind("No se", 0) == 0) v.push_back(l);
        return v;
    }
    bool Tiene(const std::string& linea) const {
        // Matches a whole log line exactly, not a part of one.
        return std::find(log.begin(), log.end(), linea) != log.end();
    }
};

RegCodigo Cod(const std::string& nombre, std::int16_t tipo, std::int16_t valor = 0, std::int16_t estilo = 0,
              std::int16_t banderas = EnPantalla, const std::string& nombre2 = "") {
    // tipo is the element type the code gives. valor is a size taken from the code: a=9 on every
    // 303 surface here, and w=12 on the 101 symbol once TamañoDeCodigo is on. For 303 codes,
    // estilo is the centroid kind that Centroide prints as k=, and nombre2 is the label a surface
    // without one falls back to (ROT2).
    RegCodigo c = CodigoPrueba(nombre, tipo, estilo, banderas);
    c.Valor = valor;
    c.Nombre2 = nombre2;
    return c;
}

// The target document with the codes of every case (no table: the DGC
// code's six figures are the program code).
struct Entorno {
    ArchivosDePrueba a;
    GuionAvisos avisos;
    DocumentoPrueba d{DocumentoPrueba::EnMemoria{}};
    // Declared before l, so it is destroyed after the reader, which keeps pointers to it as Oyente
    // and Informe.
    Registro reg;
    // Built in the constructor after the codes are added. The reader takes it by reference, so it
    // must outlive l, which C++'s reverse order of destruction gives since it is declared first.
    std::unique_ptr<CodigosDGC> codigos;
    std::unique_ptr<LectorUnidadCaptura> l;
    // The set's variant, fixed for the Entorno's life: it chooses the header's family letter, the
    // file names and the rural unit key.
    VarianteFICC v;

    explicit Entorno(VarianteFICC var = VarianteFICC::ClasicoUrbana) : v(var) {
        // The six figures of each name are the DGC code the records carry once padded, so a
        // record's 5201 is looked up as 005201. 005204 differs from 005203 only by flag 4, and the
        // entidades lineales case shows the reader refusing its linear-entity number.
        d.Codigo(Cod("005201", 201))
            .Codigo(Cod("005202", 202))
            .Codigo(Cod("005203", 203))
            .Codigo(Cod("005204", 203, 0, 0, EnPantalla | 4))
            .Codigo(Cod("001001", 101, 12))
            .Codigo(Cod("003002", 302, 3))
            .Codigo(Cod("003001", 301, 10))
            .Codigo(Cod("145520", 303, 9, 0, EnPantalla, "ROT2"))
            .Codigo(Cod("145510", 303, 9, 1540))
            .Codigo(Cod("145201", 303, 9, 1540))
            .Codigo(Cod("125202", 303, 9, 1540))
            .Codigo(Cod("125201", 303, 9, 1140))
            .Codigo(Cod("125301", 303, 9, 1130))
            .Codigo(Cod("125401", 303, 9, 1150))
            .Codigo(Cod("135201", 303, 9, 1540))
            .Codigo(Cod("135301", 303, 9, 1531))
            .Codigo(Cod("135401", 303, 9, 1550))
            .Codigo(Cod("122201", 303, 9, 1240))
            .Codigo(Cod("122301", 303, 9, 1230))
            .Codigo(Cod("123201", 303, 9, 1340))
            .Codigo(Cod("123301", 303, 9, 1330))
            .Codigo(Cod("123401", 303, 9, 1350));
        codigos = std::make_unique<CodigosDGC>(v, *d);
        l = std::make_unique<LectorUnidadCaptura>(v, *d, *codigos);
        // Ruta derives every section path from this base. TipoSeparador 2 expects CR LF between
        // records, as Une writes them.
        l->ArchivoBase = "/d/SET";
        l->TipoSeparador = 2;
        // A rural unit key carries its polygon, 12 in 00101012, as the unit-header test logs it;
        // urban units are plain names.
        l->UnidadElegida = EsRustica(v) ? "00101012" : "UC1";
        l->Oyente = &reg;
        l->Informe = &reg;
        // Off by default, so symbol and text sizes come from each record; the PuntosYTextos case
        // that turns it on takes them from the code's valor.
        l->TamañoDeCodigo = false;
        l->OcultarElinNula = false;
    }
    // A section file: its header and the records of the unit.
    void Seccion(char letra, const std::vector<std::string>& registros, bool conUnidad = true) {
        // The header record is the section letter followed by the family letter (C for MUC, R for
        // rural, U for urban), e.g. TU for a classic urban tramo file.
        std::vector<std::string> todo = {Reg(std::string(1, letra) + (EsMUC(v) ? "C" : EsRustica(v) ? "R" : "U"))};
        // Leaving out the unit record lets a case write its own unit keys, as the rural
        // unit-header test does.
        if (conUnidad) todo.push_back(Reg("/" + l->UnidadElegida));
        todo.insert(todo.end(), registros.begin(), registros.end());
        // Writing a section again replaces its file, which lets a case overwrite the empty one
        // Vacias wrote.
        a->Archivo(Ruta(letra), Une(todo));
    }
    std::string Ruta(char letra) const {
        // With short extensions the section's lowercase letter is the extension, so the tramo file
        // is /d/SET.t; any letter but T, P or X gives s.
        const std::string corta(1, letra == 'T' ? 't' : letra == 'P' ? 'p' : letra == 'X' ? 'x' : 's');
        if (!l->ExtensionesZorvi) return "/d/SET." + corta;
        const char* largas[4] = {"tr", "pt", "tx", "sp"};
        // Long extensions put q (rural) or h (urban) before a two-letter section name, so rural
        // points become /d/SET.qpt. Only T, P, X and S may be passed, since find must land inside
        // largas.
        return std::string("/d/SET.") + (EsRustica(v) ? "q" : "h") + largas[std::string("TPXS").find(letra)];
    }
    // Every section present (empty but for what the test writes), but one.
    void Vacias(char salvo = ' ') {
        // The default blank matches no section, so all four are written; passing a letter leaves
        // that file for the case to write by hand.
        for (char c : {'T', 'P', 'X', 'S'})
            if (c != salvo) Seccion(c, {});
    }
    bool Lee() {
        bool cancelar = false;
        // The reader sets cancelar when a warning is answered no, as the file and header cases
        // show; Lee hands it back, so true means the read stopped.
        l->LeerUnidadCaptura(cancelar);
        return cancelar;
    }
    std::vector<std::string> Elementos() {
        std::vector<std::string> v;
        // Walks the document's elements in its own order; the expected lists give them in the
        // order of their records.
        for (bool ok = d->PrimerElto(); ok; ok = d->SiguienteElto()) v.push_back(Resumen(d->LeeElto()));
        return v;
    }
    static std::string Resumen(cldGElto& e) {
        // The summary every case compares: code, type and supercode, then the points for 2xx
        // types, or position, size and angle for the rest.
        std::string s = e.Codigo() + " " + std::to_string(e.Tipo()) + " sc=" + e.SuperCodigo;
        if (e.Tipo() / 100 == 2) {
            s += " p=";
            double x, y, z;
            // Coordinates are multiplied by 100 and rounded back to the records' centimetres, so a
            // point written as 100 prints as 100. The loop ends when LeePunto returns false.
            for (bool ok = e.PrimerPunto(); ok && e.LeePunto(x, y, z);) s += Cifras(std::lround(x * 100), 1) + "," +
                                                                             Cifras(std::lround(y * 100), 1) + ";";
            // elin prints as flag/number, so 1/0 is a tramo marked linear with no number found.
            // coin is the number of coincident codes kept for the tramo.
            s += " elin=" + std::to_string(e.HayElin()) + "/" + std::to_string(e.Elin());
            s += " coin=" + std::to_string(e.NCoincidencias());
        } else {
            s += " xy=" + Cifras(std::lround(e.X0 * 100), 1) + "," + Cifras(std::lround(e.Y0 * 100), 1) +
                 " z=" + Cifras(std::lround(e.Z0 * 100), 1) + " a=" + std::to_string(e.Alto()) +
                 " w=" + std::to_string(e.Ancho()) + " g=" + std::to_string(std::lround(e.Angulo * 180 / M_PI));
        }
        if (e.Tipo() == 301 || e.Tipo() == 303) s += " r=" + e.Rotulo();
        // Printed as type/text whenever either part is set, so an attribute that was not found
        // leaves no atr field at all.
        if (!e.AtrTextual.empty() || !e.TipolAtr.empty()) s += " atr=" + e.TipolAtr + "/" + e.AtrTextual;
        return s;
    }
};

TEST(UnidadCapturaFICC, Tramos) {
    struct Caso {
        std::string nombre;
        std::vector<std::string> registros;
        std::vector<std::string> errores;
        std::vector<std::string> elementos;
        // The expected number of tramos with coincidences, not of coincident codes: the
        // coincidence case has three codes in one tramo and expects 1.
        int coincidentes = 0;
    };
    // Prefix of the errors about tramo 1 of code 5201; the code is printed as given and as the six
    // figures it was looked up under.
    const std::string pre = "ERROR: Código DGC 5201 (transformado a 005201), Tramo 1";
    // In the second case 15 cm is 0.15, below 0.2, so it prints as 0. Count mismatches are given
    // as read then stated points, e.g. (4-3). In the coincidence case the unknown 999999 is
    // reported but not counted, so 5202, 5203 and 5201 make three and the second 5202 is one too
    // many. In the last case '  abc' is record 4, after the file header, the unit record and the
    // tramo header.
    const std::vector<Caso> casos = {
        {"línea de dos puntos",
         {Cabecera(5201, 1, 2), Puntos({{100, 200, 0}, {300, 400, 0}})},
         {},
         {"005201 201 sc=UC1 p=100,200;300,400; elin=0/0 coin=0"}},
        {"puntos en dos registros; un valor menor de 0.2 es 0",
         {Cabecera(5201, 1, 4), Puntos({{100, 200, 0}, {15, 400000, 0}, {500, 600, 0}}), Puntos({{700, 800, 0}})},
         {},
         {"005201 201 sc=UC1 p=100,200;0,400000;500,600;700,800; elin=0/0 coin=0"}},
        {"un punto cero acaba el registro",
         {Cabecera(5201, 1, 1), Puntos({{100, 200, 0}, {0, 0, 0}, {500, 600, 0}}), Cabecera(5201, 2, 2),
          Puntos({{0, 0, 0}, {500, 600, 0}})},
         {pre + ". No tiene puntos.", "ERROR: Código DGC 5201 (transformado a 005201), Tramo 2. No coincide el "
                                      "número de puntos con el de cabecera. (0-2)."},
         {}},
        {"cuatro puntos leídos, tres declarados",
         {Cabecera(5201, 1, 3), Puntos({{1, 2000, 0}, {3000, 4000, 0}, {5000, 6000, 0}}), Puntos({{7000, 8000, 0}})},
         {pre + ". No coincide el número de puntos con el de cabecera. (4-3)."},
         {}},
        {"dos puntos iguales: nada, sin línea",
         {Cabecera(5201, 1, 2), Puntos({{100, 200, 0}, {100, 200, 9}})},
         {},
         {}},
        {"cabecera sin puntos antes de la unidad siguiente: nada",
         {Cabecera(5201, 1, 9999), Reg("/OTRA")},
         {},
         {}},
        {"primitiva 04 es 0; 01 y 02 son arcos sin solución",
         {Cabecera(5201, 1, 2, "04"), Puntos({{100, 200, 0}, {300, 400, 0}}), Cabecera(5201, 2, 3, "01"),
          Puntos({{100, 200, 0}, {300, 400, 0}, {500, 600, 0}}), Cabecera(5201, 3, 2, "02"),
          Puntos({{100, 200, 0}, {300, 400, 0}}), Cabecera(5201, 4, 2, "03"), Puntos({{100, 200, 0}, {300, 400, 0}})},
         {"ERROR: Código DGC 5201 (transformado a 005201), Tramo 2. Tramo con primitiva geométrica 1 no tiene "
          "solución.",
          "ERROR: Código DGC 5201 (transformado a 005201), Tramo 3. Tramo con primitiva geométrica 2 no tiene 3 "
          "puntos.",
          "ERROR: Código DGC 5201 (transformado a 005201), Tramo 4. Tramo con primitiva geométrica 3 no cargado."},
         {"005201 201 sc=UC1 p=100,200;300,400; elin=0/0 coin=0"}},
        {"código que no existe y código que no es lineal: pasan sus registros",
         {Cabecera(9999, 1, 2), Cabecera(5201, 0, 0), Puntos({{100, 200, 0}, {300, 400, 0}}),
          Cabecera(1001, 2, 2), Puntos({{100, 200, 0}, {300, 400, 0}}), Cabecera(5202, 3, 2),
          Puntos({{100, 200, 0}, {300, 400, 0}})},
         {"ERROR: Código DGC 9999 no encontrado en tabla de transformación o su transformada no existe en lista "
          "de códigos o no es de urbana.",
          "ERROR: Código DGC 1001 (transformado a 001001) no es una entidad lineal."},
         {"005202 202 sc=UC1 p=100,200;300,400; elin=0/0 coin=0"}},
        {"entidades lineales",
         {Cabecera(5203, 1, 2, "00", "", "15"), Puntos({{100, 200, 0}, {300, 400, 0}}),
          Cabecera(5204, 2, 2, "00", "", "15"), Puntos({{100, 200, 0}, {300, 400, 0}}), Cabecera(5203, 3, 2),
          Puntos({{100, 200, 0}, {300, 400, 0}}), Cabecera(5201, 4, 2, "00", "", "7"),
          Puntos({{100, 200, 0}, {300, 400, 0}})},
         {"ERROR: Código DGC 5204 (transformado a 005204), Tramo 2. Se encontró la entidad lineal n. 15 en un "
          "código que no está marcado como entidad lineal.",
          "ERROR: Código DGC 5203 (transformado a 005203), Tramo 3. No se encontró el n. de entidad lineal.",
          "ERROR: Código DGC 5201 (transformado a 005201), Tramo 4. Se encontró la entidad lineal n. 7 en un "
          "código que no es para entidades lineales."},
         {"005203 203 sc=UC1 p=100,200;300,400; elin=1/15 coin=0",
          "005204 203 sc=UC1 p=100,200;300,400; elin=0/0 coin=0",
          "005203 203 sc=UC1 p=100,200;300,400; elin=1/0 coin=0",
          "005201 201 sc=UC1 p=100,200;300,400; elin=0/0 coin=0"}},
        {"atributos: texto tal cual en 201, nada en 202, referencia que falta",
         {Cabecera(5201, 1, 2, "00", "MURO ALTO"), Puntos({{100, 200, 0}, {300, 400, 0}}),
          Cabecera(5202, 2, 2, "00", "MURO ALTO"), Puntos({{100, 200, 0}, {300, 400, 0}}),
          Cabecera(5201, 3, 2, "00", "#1"), Puntos({{100, 200, 0}, {300, 400, 0}})},
         {"ERROR: Código DGC 5201 (transformado a 005201), Tramo 3. No se encontró el atributo."},
         {"005201 201 sc=UC1 p=100,200;300,400; elin=0/0 coin=0 atr=/MURO ALTO",
          "005202 202 sc=UC1 p=100,200;300,400; elin=0/0 coin=0",
          "005201 201 sc=UC1 p=100,200;300,400; elin=0/0 coin=0"}},
        {"coincidencias: tres como mucho, una cabecera seguida de otra es coincidencia",
         {Cabecera(5201, 1, 2), Reg("*005202").En(71, "3"), Reg("*999999"), Reg("*005203"), Reg("*005201"),
          Reg("*005202"), Puntos({{100, 200, 0}, {300, 400, 0}})},
         {"ERROR: Código DGC coincidente 999999 no encontrado en tabla de transformación o su transformada no "
          "existe en lista de códigos. Tramo 1.",
          "ERROR: Demasiadas coincidencias de código Tramo 1."},
         {"005201 201 sc=UC1 p=100,200;300,400; elin=0/0 coin=3"},
         1},
        {"letras y registros cortos",
         {Cabecera(5201, 1, 2), "  abc", Puntos({{100, 200, 0}, {300, 400, 0}}), "*00520"},
         {pre + ", Unidad de Captura UC1. Registro 4 del archivo de tramos dañado: columnas 3-10 con \"abc\", que "
                "no es un número. Tramo no cargado.",
          "ERROR: Código DGC 520 no encontrado en tabla de transformación o su transformada no existe en lista "
          "de códigos o no es de urbana."},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno e;
        // Each case starts from a fresh Entorno with all four sections empty, then replaces the
        // tramo file with its own records.
        e.Vacias();
        e.Seccion('T', c.registros);
        EXPECT_FALSE(e.Lee());
        EXPECT_EQ(e.reg.Errores(), c.errores);
        EXPECT_EQ(e.Elementos(), c.elementos);
        // Each loaded tramo is one element, so the reader's count must equal the number of
        // expected summaries.
        EXPECT_EQ(e.l->TramosLeidos, static_cast<int>(c.elementos.size()));
        EXPECT_EQ(e.l->TramosConCoincidencias, c.coincidentes);
    }
}

TEST(UnidadCapturaFICC, RegistrosDeCoordenadasDañados) {
    // A point record with letters in a coordinate column, or cut inside a
    // value by the end of the file, is reported with its unit, tramo and
    // record; its tramo is not loaded and the rest of the unit is, as before.
    const std::string bien = Puntos({{100, 200, 0}, {300, 400, 0}});
    // One point that fills its fields (X 44000000 in columns 3-10, Y 447000000 in 11-19), so a cut
    // at a chosen column lands inside a known value: 19 ends after Y, 14 is inside Y and 10 ends
    // right after X.
    const std::string xy = Puntos({{44000000, 447000000, 0}});
    struct Caso {
        std::string nombre;
        std::string final;  // the tramo file's last bytes, after a CR LF
        // The separator the reader is told to expect: 2 is CR LF, 3 is LF and 1 is none, for
        // records of exactly 80 bytes.
        std::int16_t tipo;
        std::string error;  // "" none
    };
    const std::string linea = "ERROR: Código DGC 5201 (transformado a 005201), Tramo 3, Unidad de Captura UC1. "
                              "Registro 9 del archivo de tramos dañado: ";
    // A cut right after Y is sound, since the Z field may be missing. A cut right after X, inside
    // Y or inside Z is damage, and so is a blank inside a number. The message shows the field's
    // text without its padding, e.g. x for the third point's Y.
    const std::vector<Caso> casos = {
        {"sano", xy, 2, ""},
        {"sano sin salto final y sin cota", xy.substr(0, 19), 2, ""},
        {"cortado en la Y", xy.substr(0, 14), 2, linea + "el archivo acaba en su columna 14. Tramo no cargado."},
        {"cortado tras la X", xy.substr(0, 10), 2, linea + "el archivo acaba en su columna 10. Tramo no cargado."},
        {"cortado en la cota", Puntos({{44000000, 447000000, 1234}}).substr(0, 23), 2,
         linea + "el archivo acaba en su columna 23. Tramo no cargado."},
        {"cortado en la Y, registros de 80 bytes", xy.substr(0, 14), 1,
         linea + "el archivo acaba en su columna 14. Tramo no cargado."},
        {"cortado en la Y, registros con LF", xy.substr(0, 14), 3,
         linea + "el archivo acaba en su columna 14. Tramo no cargado."},
        {"letras en la X", Reg(xy).En(3, "44A00000"), 2,
         linea + "columnas 3-10 con \"44A00000\", que no es un número. Tramo no cargado."},
        {"letras en la Y", Reg(xy).En(11, "ABCDEFGHI"), 2,
         linea + "columnas 11-19 con \"ABCDEFGHI\", que no es un número. Tramo no cargado."},
        {"un blanco dentro de la Y", Reg(xy).En(11, "4470 0012"), 2,
         linea + "columnas 11-19 con \"4470 0012\", que no es un número. Tramo no cargado."},
        {"letras en el tercer punto", Reg(xy).En(63, "x"), 2,
         linea + "columnas 63-71 con \"x\", que no es un número. Tramo no cargado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno e;
        e.l->TipoSeparador = c.tipo;
        e.Vacias('T');
        // Records 1 and 2: the header and the unit; tramo 1 in 3-4, 2 in 5-6, 3 in 7-9.
        const std::vector<std::string> registros = {
            Reg("TU"), Reg("/UC1"), Cabecera(5201, 1, 2), bien, Cabecera(5201, 2, 2), bien,
            Cabecera(5201, 3, 3), Puntos({{100, 200, 0}, {300, 400, 0}}), c.final};
        std::string texto;
        for (std::size_t i = 0; i < registros.size(); ++i) {
            const std::string& r = registros[i];
            texto += r;
            // No separator follows the last record, so the file ends exactly at c.final's last
            // byte, the column the cut messages name.
            if (i + 1 == registros.size()) break;
            // With type 1 nothing separates the records, which works because every record here is
            // 80 bytes long.
            texto += c.tipo == 2 ? "\r\n" : c.tipo == 3 ? "\n" : "";
        }
        e.a->Archivo(e.Ruta('T'), texto);
        EXPECT_FALSE(e.Lee());
        const std::vector<std::string> errores = c.error.empty() ? std::vector<std::string>{}
                                                                 : std::vector<std::string>{c.error};
        EXPECT_EQ(e.reg.Errores(), errores);
        const std::string dos = "005201 201 sc=UC1 p=100,200;300,400; elin=0/0 coin=0";
        std::vector<std::string> elementos = {dos, dos};
        // A sound case also loads tramo 3, with its two points from record 8 and the one in record
        // 9.
        if (c.error.empty()) elementos.push_back("005201 201 sc=UC1 p=100,200;300,400;44000000,447000000; elin=0/0 coin=0");
        EXPECT_EQ(e.Elementos(), elementos);
    }
}

TEST(UnidadCapturaFICC, RegistroDañadoEnOtraUnidad) {
    // The record's number is its place in the file, also for a unit read
    // after another through what the first one's reading learnt.
    Entorno e;
    e.Vacias('T');
    // Counted from the file header, the damaged record is number 9: TU, /UC1, header, points,
    // /UC2, /UC3, the header of tramo 7, its first points record, and then the record whose second
    // point's Y field (columns 37-45) holds 4O0 with the letter O.
    e.a->Archivo(e.Ruta('T'), Une({Reg("TU"), Reg("/UC1"), Cabecera(5201, 1, 2), Puntos({{100, 200, 0}, {300, 400, 0}}),
                                   Reg("/UC2"), Reg("/UC3"), Cabecera(5201, 7, 2), Puntos({{100, 200, 0}}),
                                   Reg(Puntos({{300, 400, 0}})).En(37, "4O0"), Reg("/UC4")}));
    EXPECT_FALSE(e.Lee());
    // The first read, of UC1, reports nothing, even though the file holds the damaged UC3 record.
    EXPECT_TRUE(e.reg.Errores().empty());
    // Only the chosen unit changes and the same reader reads again, so the record number must
    // still count from the start of the file.
    e.l->UnidadElegida = "UC3";
    EXPECT_FALSE(e.Lee());
    EXPECT_EQ(e.reg.Errores(),
              std::vector<std::string>{"ERROR: Código DGC 5201 (transformado a 005201), Tramo 7, Unidad de Captura "
                                       "UC3. Registro 9 del archivo de tramos dañado: columnas 37-45 con \"4O0\", "
                                       "que no es un número. Tramo no cargado."});
    // The one element is UC1's tramo from the first read; tramo 7 of UC3 is not loaded.
    EXPECT_EQ(e.Elementos().size(), 1u);
}

TEST(UnidadCapturaFICC, AnguloDesdeFICC) {
    const double pi = std::acos(-1.0);
    const std::vector<std::pair<int, double>> casos = {{0, pi / 2}, {90, 0},        {180, 3 * pi / 2},
                                                       {270, pi},   {-90, pi},      {360, pi / 2},
                                                       {450, 0},    {-720, pi / 2}, {721, 89 * pi / 180}};
    // The cases fit pi/2 minus the angle, brought into [0, 2pi). For 721 that is 90 - 721 = -631
    // degrees, plus 720, which gives 89 degrees. For 180 it is -90 degrees, plus 360, which gives
    // 270 degrees (3pi/2).
    for (const auto& [g, r] : casos) EXPECT_NEAR(AnguloDesdeFICC(g), r, 1e-6) << g;
}

// A point or text record: code, position, X, Y, Z (centimetres), size,
// angle, and the attribute (points) or the label (texts).
std::string Posicion(int dgc, int pos, long long x, long long y, long long z, int tamaño, int angulo,
                     const std::string& resto = "", std::size_t columnaResto = 65) {
    // Columns 1-12 hold code and position, X 15-22, Y 23-31, Z 32-38, size 42-44 and angle 45-48.
    // The rest goes to column 65 for a point's attribute, or to 49 for a label as the text cases
    // pass it. A negative angle keeps its four columns, -90 being written as -090.
    return Reg(Cifras(dgc, 6) + Cifras(pos, 6))
        .En(15, Cifras(x, 8))
        .En(23, Cifras(y, 9))
        .En(32, Cifras(z, 7))
        .En(42, Cifras(tamaño, 3))
        .En(45, Cifras(angulo, 4))
        .En(columnaResto, resto);
}

TEST(UnidadCapturaFICC, PuntosYTextos) {
    struct Caso {
        std::string nombre;
        bool tamañoDeCodigo;
        std::vector<std::string> puntos, textos;
        std::vector<std::string> errores;
        std::vector<std::string> elementos;
        // The count the reader logs as ** Leídos n Atributos. A reference that is found counts
        // even when nothing is stored, as for the 3002 height.
        int atributos = 0;
    };
    // A size-10 symbol is a=1 w=10, a 302 text a=10 w=9 and a 301 text a=10 w=8; sizes under 5
    // become 5. Angles 0, 90 and -90 print 90, 0 and 180, as AnguloDesdeFICC maps them. The 301
    // text loses its Z and its padding blanks. Letters in a point's X do not refuse the record,
    // which loads at 0,0 with no error. A text record cut after its code is Posición 0 with no
    // text.
    const std::vector<Caso> casos = {
        {"símbolo, cota y rótulo de tamaño 10",
         false,
         {Posicion(1001, 1, 10, 2000, 300, 10, 0), Posicion(3002, 2, 100, 200, 300, 10, 90)},
         {Posicion(3001, 3, 100, 200, 999, 10, -90, "  HOLA  ", 49)},
         {},
         {"001001 101 sc=UC1 xy=10,2000 z=300 a=1 w=10 g=90", "003002 302 sc=UC1 xy=100,200 z=300 a=10 w=9 g=0",
          "003001 301 sc=UC1 xy=100,200 z=0 a=10 w=8 g=180 r=HOLA"}},
        {"tamaño menor de 5 es 5",
         false,
         {Posicion(1001, 1, 0, 0, 0, 3, 450)},
         {Posicion(3001, 3, 0, 0, 0, 3, 0, "A", 49)},
         {},
         {"001001 101 sc=UC1 xy=0,0 z=0 a=1 w=5 g=0", "003001 301 sc=UC1 xy=0,0 z=0 a=5 w=4 g=90 r=A"}},
        {"tamaño del código, también menor de 5",
         true,
         {Posicion(1001, 1, 0, 0, 0, 3, 0), Posicion(3002, 2, 0, 0, 0, 40, 0)},
         {Posicion(3001, 3, 0, 0, 0, 3, 0, "A", 49)},
         {},
         {"001001 101 sc=UC1 xy=0,0 z=0 a=1 w=12 g=90", "003002 302 sc=UC1 xy=0,0 z=0 a=5 w=4 g=90",
          "003001 301 sc=UC1 xy=0,0 z=0 a=10 w=8 g=90 r=A"}},
        {"atributos: texto tal cual, referencia hallada, cota que cuenta y no guarda, referencia que falta",
         false,
         {Posicion(1001, 1, 0, 0, 0, 10, 0, "TEXTO LIBRE"), Posicion(1001, 5, 0, 0, 0, 10, 0, "#5"),
          Posicion(3002, 5, 0, 0, 0, 10, 0, "#5"), Posicion(1001, 6, 0, 0, 0, 10, 0, "#6")},
         {},
         {"ERROR: Código DGC 1001 (transformado a 001001), Posición 6. No se encontró el atributo."},
         {"001001 101 sc=UC1 xy=0,0 z=0 a=1 w=10 g=90 atr=/TEXTO LIBRE",
          "001001 101 sc=UC1 xy=0,0 z=0 a=1 w=10 g=90 atr=/SIMBOLO",
          "003002 302 sc=UC1 xy=0,0 z=0 a=10 w=9 g=90", "001001 101 sc=UC1 xy=0,0 z=0 a=1 w=10 g=90"},
         2},
        {"códigos de otra clase y rótulo vacío",
         false,
         {Posicion(5201, 1, 0, 0, 0, 10, 0), Posicion(4444, 2, 0, 0, 0, 10, 0)},
         {Posicion(1001, 3, 0, 0, 0, 10, 0, "A", 49), Posicion(3001, 7, 0, 0, 0, 10, 0, "", 49)},
         {"ERROR: Código DGC 5201 (transformado a 005201) no es una entidad puntual.",
          "ERROR: Código DGC 4444 no encontrado en tabla de transformación o su transformada no existe en lista "
          "de códigos o no es de urbana.",
          "ERROR: Código DGC 1001 (transformado a 001001) no es una entidad textual.",
          "ERROR: Código DGC 3001 (transformado a 003001), Posición 7. No se encontró el texto."},
         {}},
        {"letras en las coordenadas y registros cortos",
         false,
         {Reg("001001000001  ABCDEFGH"), "001001"},
         {"003001"},
         {"ERROR: Código DGC 3001 (transformado a 003001), Posición 0. No se encontró el texto."},
         {"001001 101 sc=UC1 xy=0,0 z=0 a=1 w=5 g=90", "001001 101 sc=UC1 xy=0,0 z=0 a=1 w=5 g=90"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno e;
        e.Vacias();
        e.Seccion('P', c.puntos);
        e.Seccion('X', c.textos);
        e.l->TamañoDeCodigo = c.tamañoDeCodigo;
        // Attributes are added to the built CodigosDGC before reading, so the #5 references of
        // codes 1001 and 3002 resolve, while #6 has no entry and is reported.
        e.codigos->AñadeAtributo({1001, 5, "T1", "SIMBOLO"});
        e.codigos->AñadeAtributo({3002, 5, "T2", "COTA"});
        EXPECT_FALSE(e.Lee());
        EXPECT_EQ(e.reg.Errores(), c.errores);
        EXPECT_EQ(e.Elementos(), c.elementos);
        // The attribute count is logged in every case, zero included.
        EXPECT_TRUE(e.reg.Tiene("** Leídos " + std::to_string(c.atributos) + " Atributos."));
    }
}

TEST(UnidadCapturaFICC, ArchivosCabecerasYUnidades) {
    const std::string linea = Cabecera(5201, 1, 2);
    const std::string pts = Puntos({{100, 200, 0}, {300, 400, 0}});
    struct Caso {
        std::string nombre;
        std::string tramos;  // the tramo file's content; "-" none
        bool repetidas;
        std::vector<int> respuestas;  // answers to "¿Desea continuar?"
        bool cancelado;
        int tramosLeidos;
        std::vector<std::string> lineas;  // in the log
    };
    // A missing tramo file, or one with a wrong header, asks whether to go on. Yes keeps reading
    // the other sections and logs their counts; no cancels. A file of one record or none is
    // skipped without asking. With HayRepetidas off only the first UC1 block is read; with it on,
    // the UC1 block after UC2 is read too.
    const std::vector<Caso> casos = {
        {"sin archivo de tramos, se sigue", "-", false, {vbYes}, false, 0,
         {"ERROR: NO se encontró el archivo de tramos: /d/SET.t", "** Leídos 0 Tramos.",
          "** 0 tramos con coincidencias de código.", "** Leídos 0 Puntos."}},
        {"sin archivo de tramos, se para", "-", false, {vbNo}, true, 0,
         {"ERROR: NO se encontró el archivo de tramos: /d/SET.t"}},
        {"cabecera rústica en la urbana", Une({Reg("TR"), Reg("/UC1"), linea, pts}), false, {vbYes}, false, 0,
         {"ERROR: Carácter 2 de cabecera de archivo de tramos no es 'U'", "** Leídos 0 Tramos."}},
        {"cabecera de otro archivo", Une({Reg("PU"), Reg("/UC1"), linea, pts}), false, {vbNo}, true, 0,
         {"ERROR: Carácter 1 de cabecera de archivo de tramos no es 'T'"}},
        {"un solo registro: nada, sin aviso", Une({Reg("XX")}), false, {}, false, 0, {"** Leídos 0 Tramos."}},
        {"vacío: nada, sin aviso", "", false, {}, false, 0, {"** Leídos 0 Tramos."}},
        {"dos tramos de la unidad: sin repetidas, solo el primero",
         Une({Reg("TU"), Reg("/UC1"), linea, pts, Reg("/UC2"), linea, pts, Reg("/UC1"), linea, pts}), false, {},
         false, 1, {"** Leídos 1 Tramos."}},
        {"dos tramos de la unidad: con repetidas, los dos",
         Une({Reg("TU"), Reg("/UC1"), linea, pts, Reg("/UC2"), linea, pts, Reg("/UC1"), linea, pts}), true, {},
         false, 2, {"** Leídos 2 Tramos."}},
        {"el nombre de la unidad distingue mayúsculas", Une({Reg("TU"), Reg("/uc1"), linea, pts}), false, {}, false,
         0, {"** Leídos 0 Tramos."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno e;
        e.Vacias('T');
        // Written straight at /d/SET.t, the path Ruta('T') gives with short extensions; the '-'
        // cases leave no tramo file at all.
        if (c.tramos != "-") e.a->Archivo("/d/SET.t", c.tramos);
        e.l->HayRepetidas = c.repetidas;
        // Answers are queued, in order, for the prompts the case expects.
        for (int r : c.respuestas) e.avisos->EsperaMensaje("¿Desea continuar?", r);
        EXPECT_EQ(e.Lee(), c.cancelado);
        EXPECT_EQ(e.l->TramosLeidos, c.tramosLeidos);
        // The expected lines must appear in this order, since each search starts at the line the
        // previous one found.
        auto i = e.reg.log.begin();
        for (const std::string& l : c.lineas) {
            i = std::find(i, e.reg.log.end(), l);
            EXPECT_NE(i, e.reg.log.end()) << l;
        }
        const bool contadas = std::find(e.reg.log.begin(), e.reg.log.end(), "** Leídos 0 Atributos.") != e.reg.log.end();
        // The attribute count is logged only when the read was not cancelled, so a no answer stops
        // it before that point.
        EXPECT_EQ(contadas, !c.cancelado);
        // Each progress bar started is ended, also when cancelling.
        EXPECT_EQ(e.reg.inicios, e.reg.finales);
    }
}

TEST(UnidadCapturaFICC, CabeceraDeLaUnidadYSuperCodigoRustico) {
    Entorno e(VarianteFICC::ClasicoRustica);
    // Long extensions make the points file /d/SET.qpt for this rural set.
    e.l->ExtensionesZorvi = true;
    e.Vacias('P');
    // The file carries its own unit records: positions under 00101011 are skipped, and the one
    // under 00101012, the chosen unit, is read.
    e.Seccion('P', {Reg("/00101011"), Posicion(1001, 9, 0, 0, 0, 10, 0), Reg("/00101012"),
                    Posicion(1001, 1, 0, 0, 0, 10, 0)},
              false);
    EXPECT_FALSE(e.Lee());
    // The log opens with a 60-character rule and the unit header, whose polygon 12 comes from the
    // key; the first message joins the same two with a line break.
    EXPECT_EQ(e.reg.log.at(0), std::string(60, '>'));
    EXPECT_EQ(e.reg.log.at(1), "** Unidad de Captura: 00101012  (Polígono: 12)");
    EXPECT_EQ(e.reg.caja.at(0), std::string(60, '>') + "\nUnidad de Captura: 00101012  (Polígono: 12)");
    EXPECT_EQ(e.reg.caja.at(1), "Leyendo Tramos ...");
    // A rural element's supercode is the polygon, 12, not the unit key.
    EXPECT_EQ(e.Elementos(), (std::vector<std::string>{"001001 101 sc=12 xy=0,0 z=0 a=1 w=10 g=90"}));
    // The attribute count is the last line logged.
    EXPECT_EQ(e.reg.log.back(), "** Leídos 0 Atributos.");
}

TEST(UnidadCapturaFICC, ElDocumentoQueRehusaYElErrorInesperado) {
    {
        Entorno e;
        e.Vacias();
        e.Seccion('P', {Posicion(1001, 1, 0, 0, 0, 10, 0)});
        // Once FijaEdicionCodigos(true) is set the document refuses elements: the reader logs No
        // se puede añadir eltos., counts no points and does not cancel.
        e.d->FijaEdicionCodigos(true);
        EXPECT_FALSE(e.Lee());
        EXPECT_EQ(e.reg.Errores(), (std::vector<std::string>{"No se puede añadir eltos."}));
        EXPECT_TRUE(e.reg.Tiene("** Leídos 0 Puntos."));
    }
    {
        // Throws a system error at the first progress-bar start, to see what the reader does with
        // an error it does not handle itself.
        struct Fallo : Registro {
            void BarInicio(const std::string&, double, double) override {
                throw ErrorSistema(BaseError + 51503, "Sin memoria (clDat)");
            }
        } fallo;
        Entorno e;
        e.Vacias();
        e.l->Oyente = &fallo;
        e.l->Informe = &fallo;
        try {
            e.Lee();
            // Reached only if Lee returned instead of passing the error on.
            ADD_FAILURE() << "sin error";
        } catch (const ErrorSistema& x) {
            EXPECT_EQ(x.Numero(), BaseError + 51503);
            // The error comes through with its number, and its description is the formatted text
            // that is also logged and passed to Mensaje.
            EXPECT_EQ(x.Descripcion(), "Error GRAF-503: Sin memoria (clDat)");
        }
        EXPECT_EQ(fallo.log.back(), "Error GRAF-503: Sin memoria (clDat)");
        EXPECT_EQ(fallo.caja.back(), "Error GRAF-503: Sin memoria (clDat)");
        // The bar is ended even though the read failed.
        EXPECT_EQ(fallo.finales, 1);
        // The file was closed: it can be read again at once.
        e.l->Oyente = &e.reg;
        EXPECT_FALSE(e.Lee());
    }
}


// The cadastral fields of a centroid.
std::string Centroide(cldGElto& e) {
    // One line with the fields each centroid kind carries, chosen by its Centroide value; the
    // street address is added for any element whose Via is above 0.
    std::string s = e.Codigo() + " k=" + std::to_string(e.Centroide()) + " a=" + std::to_string(e.Alto()) +
                    " w=" + std::to_string(e.Ancho()) + " r=" + e.Rotulo();
    switch (e.Centroide()) {
    case 1130:
    case 1140:
    case 1150:
        // Kinds 1130, 1140 and 1150 print block, parcel and plan, so a classic urban reference
        // 0123401VK4745S loads as man=1234 par=1 pla=VK4745S.
        s += " man=" + std::to_string(e.Manzana()) + " par=" + std::to_string(e.Parcela()) + " pla=" + e.Plano();
        break;
    case 1230:
    case 1240:
        s += " ci=" + e.CaractIni() + " cua=" + std::to_string(e.Cuadricula()) + " par=" +
             std::to_string(e.Parcela()) + " pla=" + e.Plano();
        break;
    case 1330:
    case 1340:
    case 1350:
        s += " pol=" + std::to_string(e.Poligono()) + " par=" + std::to_string(e.Parcela()) + " zc=" +
             std::to_string(e.ZonaCon()) + " em=" + std::to_string(e.EntMenor()) + (e.Abstracta ? " abs" : "");
        break;
    case 1531:
    case 1536:
    case 1540:
    // MUC kinds print the style and the reference. The cases show the style changing with the
    // reference's shape, e.g. 22 for 0123401VK4745S and 44 for all zeros in the urban sets.
    case 1550: s += " e=" + std::to_string(e.Estilo()) + " ref=" + e.RefCat(); break;
    default: break;
    }
    // Via, police number and duplicate come from column 71 on, so 00012   3B loads as via=12/3B.
    if (e.Via() > 0) s += " via=" + std::to_string(e.Via()) + "/" + std::to_string(e.Policia()) + e.Duplicado();
    return s;
}

std::string SupUrbana(int dgc, int pos, const std::string& rotulo, const std::string& ref,
                      const std::string& viaPoliciaDup = "") {
    // Columns: '*', code and position in 1-13, X in 16-23 and Y in 24-32 (always 1000 and 2000),
    // label from 33, reference from 56 and the via field from 71.
    return Reg("*" + Cifras(dgc, 6) + Cifras(pos, 6))
        .En(16, Cifras(1000, 8))
        .En(24, Cifras(2000, 9))
        .En(33, rotulo)
        .En(56, ref)
        .En(71, viaPoliciaDup);
}

std::string SupRustica(int dgc, int pos, const std::string& rotulo, const std::string& emZcPolPar,
                       const std::string& subparcela, const std::string& ref) {
    // The rural record moves the reference to column 57 and adds the figures at column 40 and the
    // subparcel at column 53.
    return Reg("*" + Cifras(dgc, 6) + Cifras(pos, 6))
        .En(16, Cifras(1000, 8))
        .En(24, Cifras(2000, 9))
        .En(33, rotulo)
        .En(40, emZcPolPar)
        .En(53, subparcela)
        .En(57, ref);
}

struct CasoSuperficie {
    std::string nombre;
    std::vector<std::string> registros;
    std::vector<std::string> errores;
    std::vector<std::string> elementos;
    bool conMUC = false;  // the document has "CI", "CV", "CP" and "CN"
};

void PruebaSuperficies(VarianteFICC v, const std::vector<CasoSuperficie>& casos) {
    for (const CasoSuperficie& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case gets a fresh Entorno of the variant. Rural sets read unit 00101007, whose
        // polygon 7 the rural cases expect, and set delegation 9 and municipality 123 on the
        // reader.
        Entorno e(v);
        if (EsRustica(v)) {
            e.l->UnidadElegida = "00101007";
            e.l->DelegacionCabecera = 9;
            e.l->MunicipioCabecera = 123;
        }
        // The MUC equivalent codes are added after the reader exists, and only for cases that
        // expect an invalid parcel to load as one of them.
        if (c.conMUC)
            e.d.Codigo(Cod("CI", 303, 9, 1531)).Codigo(Cod("CV", 303, 9, 1536)).Codigo(Cod("CP", 303, 9, 1540))
                .Codigo(Cod("CN", 303, 9, 1550));
        // Gives the label for the #7 references of code 145520.
        e.codigos->AñadeAtributo({145520, 7, "", "DEL ATRIBUTO"});
        e.Vacias();
        e.Seccion('S', c.registros);
        EXPECT_FALSE(e.Lee());
        EXPECT_EQ(e.reg.Errores(), c.errores);
        std::vector<std::string> hechos;
        for (bool ok = e.d->PrimerElto(); ok; ok = e.d->SiguienteElto()) hechos.push_back(Centroide(e.d->LeeElto()));
        EXPECT_EQ(hechos, c.elementos);
        // Each expected summary is one surface, counted by the reader and logged as ** Leídas n
        // Superficies.
        EXPECT_EQ(e.l->SuperficiesLeidas, static_cast<int>(c.elementos.size()));
        EXPECT_TRUE(e.reg.Tiene("** Leídas " + std::to_string(c.elementos.size()) + " Superficies."));
    }
}

TEST(UnidadCapturaFICC, SuperficiesUrbanas) {
    const std::string p = "ERROR: Código DGC ";
    // The parcel's two figures become the label when none is given (r=01), and .A becomes _A. A
    // parcel of letters stays classic with par=0, unless the MUC codes exist; then it loads as CP
    // or CI with its error. A plan that is shifted or short is reported, and a short one loads
    // with the unit name in its place. Rural classes such as 123201 are not found in an urban set.
    PruebaSuperficies(
        VarianteFICC::ClasicoUrbana,
        {
            {"parcela, subparcela y manzana clásicas",
             {SupUrbana(125201, 1, "", "0123401VK4745S", "00012   3B"), SupUrbana(125301, 2, "_12", "0123401VK4745S"),
              SupUrbana(125301, 3, ".A", "0123401VK4745S"), SupUrbana(125401, 4, "", "01234  VK4745S")},
             {},
             {"125201 k=1140 a=9 w=7 r=01 man=1234 par=1 pla=VK4745S via=12/3B",
              "125301 k=1130 a=9 w=7 r=_12 man=1234 par=1 pla=VK4745S",
              "125301 k=1130 a=9 w=7 r=_A man=1234 par=1 pla=VK4745S",
              "125401 k=1150 a=9 w=7 r=01234 man=1234 par=0 pla=VK4745S"}},
            {"parcela no válida sin equivalente MUC: se queda clásica",
             {SupUrbana(125201, 4, "", "01234XXVK4745S")},
             {},
             {"125201 k=1140 a=9 w=7 r=00 man=1234 par=0 pla=VK4745S"}},
            {"parcela no válida con equivalente MUC",
             {SupUrbana(125201, 4, "", "01234XXVK4745S"), SupUrbana(125301, 5, "B", "01234XXVK4745S")},
             {p + "125201 (transformado a 125201), posición 4. Valor de Parcela XX y/o valor de Manzana 01234 no "
                  "válido. Se carga con centroide equivalente MUC, código CP",
              p + "125301 (transformado a 125301), posición 5. Valor de Parcela XX y/o valor de Manzana 01234 no "
                  "válido. Se carga con centroide equivalente MUC, código CI"},
             // The element keeps the style its reference's shape allows.
             {"CP k=1540 a=9 w=7 r=00 e=44 ref=01234XXVK4745S", "CI k=1531 a=9 w=7 r=B e=44 ref=01234XXVK4745S"},
             true},
            {"manzana con letras",
             {SupUrbana(125201, 5, "", "0A2X401VK4745")},
             {p + "125201 (transformado a 125201), posición 5. Valor de Manzana 0A2X4 no válido. Se carga con valor "
                  "00000",
              p + "125201 (transformado a 125201), Posición 5. La Referencia Catastral 0A2X401VK4745  tiene un "
                  "código de PLANO (VK4745) con menos de 7 caracteres. Se carga con VK4745"},
             {"125201 k=1140 a=9 w=7 r=01 man=0 par=1 pla= VK4745"}},
            {"PLANO corrido a la derecha en 145510",
             {SupUrbana(145510, 6, "", "0123401 VK4745S")},
             {p + "145510 (transformado a 145510), Posición 6. La Referencia Catastral 0123401 VK4745 tiene el "
                  "código de PLANO (VK4745S) corrido una posición a la derecha. Se carga con VK4745S"},
             {"145510 k=1540 a=9 w=7 r=01 e=22 ref=0123401VK4745S"}},
            {"PLANO corto: la unidad en su lugar",
             {SupUrbana(125201, 7, "", "0123401VK4")},
             {p + "125201 (transformado a 125201), Posición 7. La Referencia Catastral 0123401VK4     tiene un "
                  "código de PLANO (VK4) con menos de 7 caracteres. Se carga con     UC1"},
             {"125201 k=1140 a=9 w=7 r=01 man=1234 par=1 pla=    UC1"}},
            {"referencias MUC: rellenas, en minúsculas, con caracteres de control",
             {SupUrbana(135301, 8, "R", "  12345"), SupUrbana(135401, 9, "", "0123401vk4745s"),
              SupUrbana(135201, 10, "", std::string("0123401\x01K4745S"))},
             {p + "135301 (transformado a 135301), Posición 8. La Referencia Catastral   12345        NO es "
                  "correcta. Se carga con 00000000012345",
              p + "135201 (transformado a 135201), Posición 10. La Referencia Catastral 0123401\x01K4745S NO es "
                  "correcta. Se carga con 00000000000000"},
             {"135301 k=1531 a=9 w=7 r=R e=33 ref=00000000012345",
              "135401 k=1550 a=9 w=7 r=01234 e=22 ref=0123401VK4745S",
              "135201 k=1540 a=9 w=7 r=00000000000000 e=44 ref=00000000000000"}},
            {"rótulos: del atributo, del segundo nombre, atributo que falta; registros que no cargan",
             {SupUrbana(145520, 7, "#7", ""), SupUrbana(145520, 8, "", ""), SupUrbana(145520, 9, "#9", ""),
              SupUrbana(5201, 10, "", ""), Reg("X00000000011")},
             {p + "145520 (transformado a 145520), Posición 9. No se encontró el atributo.",
              p + "5201 (transformado a 005201) no es una entidad superficial.",
              "ERROR: Carácter inicial no es '*', Pos.: 11"},
             {"145520 k=0 a=9 w=7 r=DEL ATRIBUTO", "145520 k=0 a=9 w=7 r=ROT2", "145520 k=0 a=9 w=7 r=ROT2"}},
            {"clases rústicas en la urbana: nada",
             {SupUrbana(123201, 1, "", "")},
             {p + "123201 no encontrado en tabla de transformación o su transformada no existe en lista de códigos o "
                  "no es de urbana."},
             {}},
        });
}

TEST(UnidadCapturaFICC, SuperficiesRusticas) {
    const std::string p = "ERROR: Código DGC ";
    // The 125202 record, given no reference, loads with 09123A00700025 and label 25. A polygon
    // other than the unit's 7 is reported and replaced by 7. The 123301 record labelled ROT loads
    // abstract, and urban classes are not found in a rural set.
    PruebaSuperficies(
        VarianteFICC::ClasicoRustica,
        {
            {"referencias de los códigos 14 y 12",
             {SupRustica(145201, 1, "", "00102007", "", "09123A00700025"),
              SupRustica(125202, 2, "", "00100   00025", "", "")},
             {},
             {"145201 k=1540 a=9 w=7 r=09123A0 e=55 ref=09123A00700025",
              "125202 k=1540 a=9 w=7 r=25 e=33 ref=09123A00700025"}},
            {"polígono distinto del de la unidad; parcela, polígono y subparcela",
             {SupRustica(123201, 3, "", "00203012" "00025", "", ""), SupRustica(123401, 4, "", "002030", "", ""),
              SupRustica(123301, 5, "", "00203007" "00025", "a", ""),
              SupRustica(123301, 6, "ROT", "00203007" "00025", "a", "")},
             {p + "123201 (transformado a 123201), Posición 3. El centroide no tiene el mismo nº. de polígono que "
                  "la unidad de captura. (Se carga con este último).",
              p + "123401 (transformado a 123401), Posición 4. El centroide no tiene el mismo nº. de polígono que "
                  "la unidad de captura. (Se carga con este último)."},
             {"123201 k=1340 a=9 w=7 r=25 pol=7 par=25 zc=3 em=2",
              "123401 k=1350 a=9 w=7 r=P.7 pol=7 par=0 zc=3 em=2",
              "123301 k=1330 a=9 w=7 r=a pol=7 par=25 zc=3 em=2",
              "123301 k=1330 a=9 w=7 r=ROT pol=7 par=25 zc=3 em=2 abs"}},
            {"diseminados",
             {SupRustica(122201, 7, "", "", "", "A 0512 VK4745S"), SupRustica(122301, 8, "_9", "", "", "")},
             {},
             {"122201 k=1240 a=9 w=7 r=0A05012 ci=0A cua=5 par=12 pla=VK4745S",
              "122301 k=1230 a=9 w=7 r=_9 ci=00 cua=0 par=0 pla=       "}},
            {"clases urbanas en la rústica: nada",
             {SupRustica(125201, 1, "", "", "", "")},
             {p + "125201 no encontrado en tabla de transformación o su transformada no existe en lista de códigos o "
                  "no es de rústica."},
             {}},
        });
}

}  // namespace

namespace {

// ---- MUC sets -------------------------------------------------------------------

std::string SupMUC(int dgc, int pos, const std::string& rotulo, const std::string& ref,
                   const std::string& viaPoliciaDup = "") {
    // Same columns as SupUrbana except the reference, which starts at 57 as in the rural record.
    return Reg("*" + Cifras(dgc, 6) + Cifras(pos, 6))
        .En(16, Cifras(1000, 8))
        .En(24, Cifras(2000, 9))
        .En(33, rotulo)
        .En(57, ref)
        .En(71, viaPoliciaDup);
}

struct CasoMUC {
    std::string nombre;
    std::vector<std::string> registros;
    // ATN lines are warnings: the element still loads, with the label shown in its summary.
    std::vector<std::string> avisos;  // the log's "ERROR" and "ATN" lines
    std::vector<std::string> elementos;
    bool normalizar = false;          // rural: "Normalizar referencias de subparcelas."
};

void PruebaSuperficiesMUC(VarianteFICC v, const std::vector<CasoMUC>& casos) {
    for (const CasoMUC& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno e(v);
        // 135501 is added as kind 1536, the cultivation subparcel code the subparcel cases use.
        e.d.Codigo(Cod("135501", 303, 9, 1536));
        // Rural MUC sets read the nine-character key 28900A012, whose polygon 12 becomes the
        // supercode.
        if (EsRustica(v)) e.l->UnidadElegida = "28900A012";
        e.codigos->NormalizarSubparcelas = c.normalizar;
        // The blanks around these attribute texts are dropped in the labels, which read DEL
        // ATRIBUTO and ACERA.
        e.codigos->AñadeAtributo({145520, 7, "", "  DEL ATRIBUTO"});
        e.codigos->AñadeAtributo({135301, 8, "", "  ACERA "});
        e.Vacias();
        e.Seccion('S', c.registros);
        EXPECT_FALSE(e.Lee());
        std::vector<std::string> avisos;
        for (const std::string& l : e.reg.log)
            if (l.rfind("ERROR", 0) == 0 || l.rfind("ATN", 0) == 0 || l.rfind("No se", 0) == 0) avisos.push_back(l);
        EXPECT_EQ(avisos, c.avisos);
        std::vector<std::string> hechos;
        for (bool ok = e.d->PrimerElto(); ok; ok = e.d->SiguienteElto()) {
            cldGElto& x = e.d->LeeElto();
            std::string h = Centroide(x) + " sc=" + x.SuperCodigo;
            if (!x.AtrTextual.empty()) h += " atr=" + x.AtrTextual;
            // paraje is printed for kind 1540 only.
            if (x.Centroide() == 1540) h += " paraje=" + std::to_string(x.Paraje());
            hechos.push_back(h);
        }
        EXPECT_EQ(hechos, c.elementos);
        EXPECT_TRUE(e.reg.Tiene("** Leídas " + std::to_string(c.elementos.size()) + " Superficies."));
    }
}

TEST(UnidadCapturaFICC, SuperficiesMUCUrbanas) {
    const std::string p = "ERROR: Código DGC ", a = "ATN: Código DGC ";
    // An urban reference gives e=22. A rural one gives e=33, with label 45 or, for a 1550, P.12.
    // Fourteen figures give e=44, and references of another shape load as all zeros. Subparcel
    // labels that do not suit the kind load as written with an ATN warning, and an empty one loads
    // as ?. A 145520 reference becomes a RefCat attribute text unless it is empty or all zeros.
    PruebaSuperficiesMUC(
        VarianteFICC::MUCUrbana,
        {
            {"parcela y manzana de referencia urbana, rústica y de catorce cifras",
             {SupMUC(145510, 1, "", "0123401VK4745S", "00012   3B"), SupMUC(135401, 2, "", "0123401VK4745S"),
              SupMUC(145510, 3, "", "28900A01200045", "00000   7"), SupMUC(135401, 4, "", "28900A01200045"),
              SupMUC(145510, 5, "", "12345678901234")},
             {},
             {"145510 k=1540 a=9 w=7 r=01 e=22 ref=0123401VK4745S via=12/3B sc=UC1 paraje=0",
              "135401 k=1550 a=9 w=7 r=01234 e=22 ref=0123401VK4745S sc=UC1",
              "145510 k=1540 a=9 w=7 r=45 e=33 ref=28900A01200045 sc=UC1 paraje=0",
              "135401 k=1550 a=9 w=7 r=P.12 e=33 ref=28900A01200045 sc=UC1",
              "145510 k=1540 a=9 w=7 r=12345678901234 e=44 ref=12345678901234 sc=UC1 paraje=0"}},
            {"referencias que no son: 12A y una de nueve caracteres (la urbana no rellena)",
             {SupMUC(145510, 6, "", "12A"), SupMUC(135401, 7, "", "28900A012")},
             {p + "145510 (transformado a 145510), Posición 6. La Referencia Catastral 12A NO es correcta. Se carga "
                  "con 00000000000000",
              p + "135401 (transformado a 135401), Posición 7. La Referencia Catastral 28900A012 NO es correcta. Se "
                  "carga con 00000000000000"},
             {"145510 k=1540 a=9 w=7 r=00000000000000 e=44 ref=00000000000000 sc=UC1 paraje=0",
              "135401 k=1550 a=9 w=7 r=00000000000000 e=44 ref=00000000000000 sc=UC1"}},
            {"subparcelas de construcción y de cultivo",
             {SupMUC(135301, 1, ".A", "0123401VK4745S"), SupMUC(135301, 2, "a", "0123401VK4745S"),
              SupMUC(135301, 3, "+-", "0123401VK4745S"), SupMUC(135301, 4, "", "0123401VK4745S"),
              SupMUC(135501, 5, "A", "0123401VK4745S"), SupMUC(135501, 6, "b", "0123401VK4745S"),
              SupMUC(135301, 8, "#8", "0123401VK4745S")},
             {a + "135301 (transformado a 135301), Posición 2. La ref. de subparcela a es de cultivo, no es válida "
                  "para construcción.",
              a + "135301 (transformado a 135301), Posición 3. La ref. de subparcela +- no es válida para "
                  "construcción.",
              a + "135301 (transformado a 135301), Posición 4. El rótulo o la ref. de subparcela está vacío. (Se "
                  "carga con '?').",
              a + "135501 (transformado a 135501), Posición 5. La ref. de subparcela A no es válida para cultivo."},
             {"135301 k=1531 a=9 w=7 r=_A e=22 ref=0123401VK4745S sc=UC1",
              "135301 k=1531 a=9 w=7 r=a e=22 ref=0123401VK4745S sc=UC1",
              "135301 k=1531 a=9 w=7 r=+- e=22 ref=0123401VK4745S sc=UC1",
              "135301 k=1531 a=9 w=7 r=? e=22 ref=0123401VK4745S sc=UC1",
              "135501 k=1536 a=9 w=7 r=A e=22 ref=0123401VK4745S sc=UC1",
              "135501 k=1536 a=9 w=7 r=b e=22 ref=0123401VK4745S sc=UC1",
              "135301 k=1531 a=9 w=7 r=ACERA e=22 ref=0123401VK4745S sc=UC1"}},
            {"centroides generales: atributo, segundo nombre, atributo que falta, la referencia como atributo",
             {SupMUC(145520, 7, "#7", ""), SupMUC(145520, 8, "", ""), SupMUC(145520, 9, "#9", "12A"),
              SupMUC(145520, 10, "JARDIN", "0123401VK4745S"), SupMUC(145520, 11, "PATIO", "00000000000000")},
             {a + "145520 (transformado a 145520), Posición 8. El rótulo o la ref. de subparcela está vacío. (Se "
                  "carga con 'ROT2').",
              p + "145520 (transformado a 145520), Posición 9. No se encontró el atributo (long>24)."},
             {"145520 k=0 a=9 w=7 r=DEL ATRIBUTO sc=UC1", "145520 k=0 a=9 w=7 r=ROT2 sc=UC1",
              "145520 k=0 a=9 w=7 r=#9 sc=UC1 atr=RefCat: 12A",
              "145520 k=0 a=9 w=7 r=JARDIN sc=UC1 atr=RefCat: 0123401VK4745S", "145520 k=0 a=9 w=7 r=PATIO sc=UC1"}},
            {"registros que no cargan",
             {SupMUC(5201, 10, "", ""), Reg("X00000000011"), SupMUC(123201, 1, "", "")},
             {p + "5201 (transformado a 005201) no es una entidad superficial.",
              "ERROR: Carácter inicial no es '*', Pos.: 11",
              p + "123201 no encontrado en tabla de transformación o su transformada no existe en lista de códigos o "
                  "no es MUC."},
             {}},
        });
}

TEST(UnidadCapturaFICC, SuperficiesMUCRusticas) {
    const std::string p = "ERROR: Código DGC ", a = "ATN: Código DGC ";
    // A rural MUC set pads 28900A012 with zeros to fourteen characters, where the urban set
    // refuses it. An urban reference gives e=55 for a 1540 but e=44 for a 1550. With normalizar
    // on, subparcel labels are rewritten as the last case lists, and none draws a warning.
    PruebaSuperficiesMUC(
        VarianteFICC::MUCRustica,
        {
            {"parcelas: urbana de estilo 55, rústica rellena de ceros, 12A; polígono",
             {SupMUC(145510, 1, "", "0123401VK4745S"), SupMUC(145510, 2, "", "28900A012"),
              SupMUC(145510, 3, "", "12A"), SupMUC(135401, 4, "", "28900A01200045"),
              SupMUC(135401, 5, "", "0123401VK4745S")},
             {p + "145510 (transformado a 145510), Posición 3. La Referencia Catastral 12A NO es correcta. Se carga "
                  "con 00000000000000"},
             {"145510 k=1540 a=9 w=7 r=0123401 e=55 ref=0123401VK4745S sc=12 paraje=0",
              "145510 k=1540 a=9 w=7 r=0 e=33 ref=28900A01200000 sc=12 paraje=0",
              "145510 k=1540 a=9 w=7 r=00000000000000 e=44 ref=00000000000000 sc=12 paraje=0",
              "135401 k=1550 a=9 w=7 r=P.12 e=33 ref=28900A01200045 sc=12",
              "135401 k=1550 a=9 w=7 r=0123401VK4745S e=44 ref=0123401VK4745S sc=12"}},
            {"subparcelas de cultivo sin normalizar",
             {SupMUC(135501, 1, "A", "28900A01200045"), SupMUC(135501, 2, "00", "28900A01200045")},
             {a + "135501 (transformado a 135501), Posición 1. La ref. de subparcela A no es válida para cultivo."},
             {"135501 k=1536 a=9 w=7 r=A e=33 ref=28900A01200045 sc=12",
              "135501 k=1536 a=9 w=7 r=0 e=33 ref=28900A01200045 sc=12"}},
            {"subparcelas de cultivo normalizadas",
             {SupMUC(135501, 1, "A", "28900A01200045"), SupMUC(135501, 2, "25", "28900A01200045"),
              SupMUC(135501, 3, "a2", "28900A01200045"), SupMUC(135501, 4, "0000", "28900A01200045"),
              SupMUC(135501, 5, "01", "28900A01200045")},
             {},
             {"135501 k=1536 a=9 w=7 r=a e=33 ref=28900A01200045 sc=12",
              "135501 k=1536 a=9 w=7 r=ab e=33 ref=28900A01200045 sc=12",
              "135501 k=1536 a=9 w=7 r=aa e=33 ref=28900A01200045 sc=12",
              "135501 k=1536 a=9 w=7 r=0 e=33 ref=28900A01200045 sc=12",
              "135501 k=1536 a=9 w=7 r=a e=33 ref=28900A01200045 sc=12"},
             true},
        });
}

// The MUC frame: header letters "C", the rural keys of 9 or 8 characters and
// their polygon, the group text of every element.
TEST(UnidadCapturaFICC, MarcoMUC) {
    struct Caso {
        VarianteFICC v;
        // unidad is the chosen key, and cabecera is the log line the reader must write for it.
        std::string unidad, cabecera;
    };
    for (const Caso& c : std::vector<Caso>{
             {VarianteFICC::MUCRustica, "28900A012", "** Unidad de Captura: 28900A012  (Polígono: 12)"},
             {VarianteFICC::MUCRustica, "28900012", "** Unidad de Captura: 28900012  (Polígono: 12)"},
             {VarianteFICC::MUCUrbana, "UC1", "** Unidad de Captura: UC1"},
         }) {
        SCOPED_TRACE(c.unidad);
        Entorno e(c.v);
        e.l->UnidadElegida = c.unidad;
        e.Vacias('P');
        // A key one character longer (or another) ends the unit.
        e.a->Archivo(e.Ruta('P'), Une({Reg("PC"), Reg("/" + c.unidad), Posicion(1001, 1, 100, 200, 0, 10, 0),
                                       Reg("/" + c.unidad + "9"), Posicion(1001, 2, 300, 400, 0, 10, 0)}));
        EXPECT_FALSE(e.Lee());
        // If the check fails, the log's second line, the unit header, is printed.
        EXPECT_TRUE(e.reg.Tiene(c.cabecera)) << e.reg.log[1];
        // The rural supercode is the polygon, 12 for both key lengths; the urban one is the unit
        // key.
        const std::string sc = EsRustica(c.v) ? "12" : c.unidad;
        EXPECT_EQ(e.Elementos(), std::vector<std::string>{"001001 101 sc=" + sc + " xy=100,200 z=0 a=1 w=10 g=90"});
    }
    // A classic header letter in a MUC set.
    Entorno e(VarianteFICC::MUCUrbana);
    e.Vacias('T');
    e.a->Archivo(e.Ruta('T'), Une({Reg("TU"), Reg("/UC1")}));
    // The question is asked with the header error on the line before it; answering no cancels, so
    // Lee returns true.
    e.avisos->EsperaMensaje("Carácter 2 de cabecera de archivo de tramos no es 'C'\n¿Desea continuar?", vbNo);
    EXPECT_TRUE(e.Lee());
    EXPECT_EQ(e.reg.Errores(), std::vector<std::string>{"ERROR: Carácter 2 de cabecera de archivo de tramos no es 'C'"});
}

// Bad input in a MUC set: a million vertices in one tramo (its header can
// state at most 9999) are refused by the count check; vertices before any
// tramo header and a unit key with "/" and ".." read no element of their own.
TEST(UnidadCapturaFICC, MUCEntradaMala) {
    Entorno e(VarianteFICC::MUCUrbana);
    e.Vacias('T');
    // A point record comes before any tramo header, and then tramo 1 states 9999 points.
    std::string t = Reg("TC").r + "\r\n" + Reg("/UC1").r + "\r\n" + Puntos({{100, 200, 0}}) + "\r\n" +
                    Cabecera(5201, 1, 9999) + "\r\n";
    const std::string tres = Puntos({{100, 200, 0}, {300, 400, 0}, {500, 600, 0}}) + "\r\n";
    // About 333 thousand records of 82 bytes each; reserving once spares the repeated growth of a
    // string this large.
    t.reserve(t.size() + 333334 * tres.size() + 200);
    // 333334 records of three points make 1000002 vertices, the count the error gives, so the
    // stray point before the header is not added to it.
    for (int k = 0; k < 333334; ++k) t += tres;
    t += Cabecera(5201, 2, 2) + "\r\n" + Puntos({{100, 200, 0}, {300, 400, 0}}) + "\r\n";
    // The key /../x/ ends unit UC1, so tramo 3 under it is not read into the document.
    t += Reg("/../x/").r + "\r\n" + Cabecera(5201, 3, 2) + "\r\n" + Puntos({{100, 200, 0}, {300, 400, 0}}) + "\r\n";
    e.a->Archivo(e.Ruta('T'), t);
    EXPECT_FALSE(e.Lee());
    EXPECT_EQ(e.reg.Errores(), std::vector<std::string>{
                                   "ERROR: Código DGC 5201 (transformado a 005201), Tramo 1. No coincide el número de "
                                   "puntos con el de cabecera. (1000002-9999)."});
    // Only tramo 2, which follows the oversized one, loads.
    EXPECT_EQ(e.Elementos(), std::vector<std::string>{"005201 201 sc=UC1 p=100,200;300,400; elin=0/0 coin=0"});
}

}  // namespace
