// The loading of a set's attribute file by the import run: the file found
// or not, its header checked, its records in the look-ups' table, every
// refusal said in the log, the report box and a message box.
#include "exchange/ficc/ImportarFICC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/documento/OyenteCalculo.h"
#include "exchange/ficc/EscritorFICC.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

// One object plays both roles the loader takes, the report and the progress listener: report lines
// and message-box texts are kept in order, while bar calls are only counted.
struct Registro : InformeFICC, OyenteCalculo {
    std::vector<std::string> log, caja;
    int inicios = 0, valores = 0, finales = 0;
    void EscribirInforme(const std::string& l) override { log.push_back(l); }
    void Mensaje(const std::string& t) override { caja.push_back(t); }
    void BarInicio(const std::string&, double, double) override { ++inicios; }
    void BarValor(double) override { ++valores; }
    void BarFinal() override { ++finales; }
};

// Pads or cuts the text to 80 columns and adds CR LF, so each record built here is 82 bytes.
std::string R(const std::string& t) {
    std::string r = t;
    r.resize(80, ' ');
    return r + "\r\n";
}

// An attribute record: code, number, type and text at their columns.
std::string Atributo(int codigo, int numero, const std::string& tipo, const std::string& texto) {
    // The six-digit code, ten-digit number and blank take 17 of the 32 bytes. For 5201 and 1 they
    // are "005201", "0000000001" and " ", so the type, padded to six, starts at column 18 and the
    // text at column 25.
    char b[32];
    std::snprintf(b, sizeof b, "%06d%010d ", codigo, numero);
    std::string t = tipo;
    t.resize(6, ' ');
    return R(b + t + " " + texto);
}

TEST(ImportarFICC, ArchivoDeAtributos) {
    struct Caso {
        const char* que;
        VarianteFICC v;
        bool existe;
        std::string contenido;
        std::int32_t cargados;
        std::string mensaje;  // "" when nothing is said
        bool rutaGuardada;
    };
    // Letter 1 is 'A'. Letter 2 must match the variant, U for urban and R for rustic, and the two
    // mismatch cases rely on that.
    const std::string cabU = R("AUP1 016080"), cabR = R("ARO1 016080");
    const std::vector<Caso> casos = {
        {"no existe", VarianteFICC::ClasicoUrbana, false, "", 0,
         "NO se encontró el archivo de atributos: /d/SET.a", false},
        {"vacío", VarianteFICC::ClasicoUrbana, true, "", 0, "", true},
        {"solo cabecera", VarianteFICC::ClasicoUrbana, true, cabU, 0, "", true},
        {"letra 1", VarianteFICC::ClasicoUrbana, true, R("TUP1") + Atributo(5201, 1, "", "X"), 0,
         "Carácter 1 de cabecera no es 'A'", true},
        {"rústica leída como urbana", VarianteFICC::ClasicoUrbana, true, cabR + Atributo(5201, 1, "", "X"), 0,
         "Carácter 2 de cabecera no es 'U'", true},
        {"urbana leída como rústica", VarianteFICC::ClasicoRustica, true, cabU + Atributo(5201, 1, "", "X"), 0,
         "Carácter 2 de cabecera no es 'R'", true},
        {"dos registros", VarianteFICC::ClasicoRustica, true,
         cabR + Atributo(5201, 1, "CL", "CALLE MAYOR") + Atributo(5201, 2, "", "PLAZA"), 2, "", true},
        {"basura tras la cabecera", VarianteFICC::ClasicoUrbana, true, cabU + std::string(300, '\xba') + "\r\n", 1,
         "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ArchivosDePrueba a;
        a->Carpeta("/d");
        if (c.existe) a->Archivo("/d/SET.a", c.contenido);
        GuionAvisos g;
        if (!c.mensaje.empty()) g->EsperaMensaje(c.mensaje);
        DocumentoPrueba d(DocumentoPrueba::EnMemoria{});
        CodigosDGC dgc(c.v, *d);
        // This attribute is looked for again at the end of each case and must be gone. So every
        // outcome, a missing or refused file included, leaves the table without it.
        dgc.AñadeAtributo({1, 1, "", "de antes"});
        Registro reg;
        std::string ruta = "/d/SET.a";
        EXPECT_EQ(CargarAtributosFICC(c.v, ruta, 2, dgc, &reg, &reg), c.cargados);
        // UltimoAtributo is one less than the count, so it is -1 for an empty table.
        EXPECT_EQ(dgc.UltimoAtributo() + 1, c.cargados);
        // ruta is passed by reference, and only the missing file empties it.
        EXPECT_EQ(ruta, c.rutaGuardada ? "/d/SET.a" : "");
        // The log line carries an "ERROR: " prefix and the box gets the bare text, with one of
        // each or none per case.
        EXPECT_EQ(reg.log, c.mensaje.empty() ? std::vector<std::string>{} : std::vector<std::string>{"ERROR: " + c.mensaje});
        EXPECT_EQ(reg.caja, c.mensaje.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.mensaje});
        EXPECT_TRUE(g->Agotado());
        std::string tipo, texto;
        EXPECT_FALSE(dgc.BuscarAtributo(1, 1, tipo, texto));
    }
}

TEST(ImportarFICC, MilAtributosYUnaCarpetaEnSuLugar) {
    ArchivosDePrueba a;
    std::string s = R("AUP1 016080");
    for (int i = 1; i <= 1000; ++i) s += Atributo(5201 + i % 3, i, "T" + std::to_string(i % 7), "TEXTO " + std::to_string(i));
    a->Archivo("/d/SET.hat", s);
    DocumentoPrueba d(DocumentoPrueba::EnMemoria{});
    CodigosDGC dgc(VarianteFICC::ClasicoUrbana, *d);
    Registro reg;
    std::string ruta = "/d/SET.hat";
    EXPECT_EQ(CargarAtributosFICC(VarianteFICC::ClasicoUrbana, ruta, 2, dgc, &reg, &reg), 1000);
    std::string tipo, texto;
    // Codes run 5201 + i % 3 and types T(i % 7). i = 1 gives 5202 and T1. i = 1000 gives 1000 % 3
    // = 1, so 5202 again, and 1000 % 7 = 6, so T6.
    ASSERT_TRUE(dgc.BuscarAtributo(5202, 1, tipo, texto));
    EXPECT_EQ(tipo + "/" + texto, "T1/TEXTO 1");
    ASSERT_TRUE(dgc.BuscarAtributo(5202, 1000, tipo, texto));
    EXPECT_EQ(tipo + "/" + texto, "T6/TEXTO 1000");
    // 1001 records, a step of 25: the bar moves at 0, 25, ... 975.
    EXPECT_EQ(reg.inicios, 1);
    EXPECT_EQ(reg.valores, 40);
    EXPECT_EQ(reg.finales, 1);

    // A folder where the file should be is no attribute file.
    a->Carpeta("/d/OTRO.a");
    // The table still holds the thousand records here. The failed load must empty it
    // (UltimoAtributo -1) and clear ruta, with the folder counting as a missing file.
    GuionAvisos g;
    g->EsperaMensaje("NO se encontró el archivo de atributos: /d/OTRO.a");
    ruta = "/d/OTRO.a";
    EXPECT_EQ(CargarAtributosFICC(VarianteFICC::ClasicoUrbana, ruta, 2, dgc, &reg, &reg), 0);
    EXPECT_EQ(ruta, "");
    EXPECT_EQ(dgc.UltimoAtributo(), -1);
}

}  // namespace
