// The attribute report's centroid lists (growth, release, cleared fields, the
// key lookup) and its loader and first two reports, run over centroid files
// written by the independent tests/tools/csp.py, and over the export's own
// records.
#include "reports/InformeAtributos.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "exchange/csp/CentroidesCSP.h"
#include "raster/ListaOrtos.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace {

// ---- Lists ---------------------------------------------------------------

TEST(ListasCentroides, IniciaYCrecimiento) {
    // A list that has not been started reports an empty store. After Inicia it is empty (Ultimo
    // -1), with a capacity of 1000 and a store of 1003 slots, as the test fixes them.
    ListaInforme<std::uint8_t> l;
    EXPECT_EQ(l.Almacen(), 0u);
    l.Inicia();
    EXPECT_EQ(l.Ultimo(), -1);
    EXPECT_EQ(l.Capacidad(), 1000);
    EXPECT_EQ(l.Almacen(), 1003u);
    // Filling exactly to the capacity must not grow the store, so the checks after the loop still
    // see 1000 and 1003. Values cycle through 1..200, so no written entry is zero and written
    // slots can be told apart from fresh ones.
    for (int i = 0; i < 1000; ++i) {
        l.Amplia();
        l.Nueva() = static_cast<std::uint8_t>(i % 200 + 1);
    }
    EXPECT_EQ(l.Capacidad(), 1000);
    EXPECT_EQ(l.Almacen(), 1003u);
    l.Amplia();  // the 1 001st entry
    // The first growth triples the capacity from 1000 to 3000, and the store becomes 3001 slots.
    EXPECT_EQ(l.Capacidad(), 3000);
    EXPECT_EQ(l.Almacen(), 3001u);
    // The last entry written before the growth keeps its value (999 % 200 + 1 = 200), and the slot
    // just opened reads 0. Growth therefore keeps the old entries and zero-fills the new ones.
    EXPECT_EQ(l[999], 999 % 200 + 1);
    EXPECT_EQ(l[1000], 0);
    std::vector<std::int32_t> capacidades;
    // Records each capacity change up to 1729000. The expected list triples up to 729000, then
    // steps by 1000000 to 1729000 instead of tripling to 2187000.
    while (l.Capacidad() < 1729000) {
        const std::int32_t c = l.Capacidad();
        l.Amplia();
        if (l.Capacidad() != c) capacidades.push_back(l.Capacidad());
    }
    EXPECT_EQ(capacidades, (std::vector<std::int32_t>{9000, 27000, 81000, 243000, 729000, 1729000}));

    // PoligonosRus grows by its own rule. Starting from 1000, the 3001 additions cross three
    // boundaries (the 1001st, 2001st and 3001st entries), and each adds 1000.
    ListasCentroides listas;
    listas.PoligonosRus.Inicia();
    std::vector<std::int32_t> poligonos;
    for (int i = 0; i < 3001; ++i) {
        const std::int32_t c = listas.PoligonosRus.Capacidad();
        listas.PoligonosRus.Amplia();
        if (listas.PoligonosRus.Capacidad() != c) poligonos.push_back(listas.PoligonosRus.Capacidad());
    }
    EXPECT_EQ(poligonos, (std::vector<std::int32_t>{2000, 3000, 4000}));
}

TEST(ListasCentroides, LiberaYCamposSinEscribir) {
    ListasCentroides l;
    l.Rotulos.Inicia();
    l.Rotulos.Amplia();
    // A fresh record's 45-character label is all code 0, not blanks. QuitaBlancos keeps those
    // characters, so an unwritten label never reads as empty.
    const RegRotulo& r = l.Rotulos.Nueva();
    EXPECT_EQ(r.Rotulo, std::string(45, '\0'));
    EXPECT_FALSE(defGeneral::QuitaBlancos(r.Rotulo).empty());  // code 0 is not a blank
    // Libera shrinks the store to one slot with Ultimo at 0, and the capacity stays 1000. A later
    // Amplia does not restore the store, so Nueva past it must fail.
    l.Rotulos.Libera();
    EXPECT_EQ(l.Rotulos.Almacen(), 1u);
    EXPECT_EQ(l.Rotulos.Ultimo(), 0);
    EXPECT_EQ(l.Rotulos.Capacidad(), 1000);
    l.Rotulos.Amplia();
    try {
        l.Rotulos.Nueva();
        ADD_FAILURE() << "escrito fuera del almacén";
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 9);
    }
    RegSubparcelaRus s;
    // FijaTexto fits text to its field: "ab" is padded with blanks to the code's four characters,
    // and 50 characters are cut to the label's 44.
    FijaTexto(s.CodigoRotulo, "ab");
    FijaTexto(s.Rotulo, std::string(50, 'x'));
    EXPECT_EQ(s.CodigoRotulo, "ab  ");
    EXPECT_EQ(s.Rotulo, std::string(44, 'x'));
}

TEST(ListasCentroides, BusquedaPorClave) {
    ListaInforme<RegRotulo> l;
    // A list that has not been started and a started empty one both give -1 for any key.
    EXPECT_EQ(BuscaRegistro(l, 1), -1);
    l.Inicia();
    EXPECT_EQ(BuscaRegistro(l, 1), -1);
    // Keys are added in ascending order, each stored as the record's NumRegistro.
    for (double k : {2.0, 3.0, 7.0, 8.0, 9.0, 15.0, 40.0, 41.0}) {
        l.Amplia();
        l.Nueva().NumRegistro = k;
    }
    struct Caso {
        double clave;
        std::int32_t indice;
    };
    // Keys at the first, a middle and the last position give their index. Keys below the first
    // (1), between entries (10) and above the last (50) give -1.
    for (const Caso& c : std::vector<Caso>{{2, 0}, {3, 1}, {9, 4}, {15, 5}, {41, 7}, {1, -1}, {10, -1}, {50, -1}})
        EXPECT_EQ(BuscaRegistro(l, c.clave), c.indice) << c.clave;
}

TEST(ListasCentroides, ValorDeColumnas) {
    // ValorColumnas reads a leading number after blanks and stops where the number cannot
    // continue: "7x" gives 7 and " 1 2" gives 1. Empty, blank or letter-led text gives 0.
    const std::vector<std::pair<std::string, double>> casos = {
        {"  12", 12}, {"12  ", 12}, {"   -3.5", -3.5}, {"", 0}, {"   ", 0}, {"ab", 0}, {"7x", 7}, {" 1 2", 1}};
    for (const auto& [t, v] : casos) EXPECT_EQ(ValorColumnas(t), v) << t;
}

// ---- The report over files ----------------------------------------------

// The report box, the bar and the pointer as the report drives them.
struct SalidaPrueba : SalidaInformeIA {
    // texto collects every append, while mostrado copies it only when the report asks for a flush.
    // Comparing the two shows whether the last text was flushed.
    std::string texto, mostrado;
    int barraOculta = 0;
    double maximo = 0;
    void AgregaTexto(const std::string& t, bool vaciar) override {
        texto += t;
        if (vaciar) mostrado = texto;
    }
    void AvanzaBarra(double, double, double m) override {
        // A zero maximum is ignored, so the field keeps the last nonzero bar range.
        if (m != 0) maximo = m;
    }
    // Counts how many times the report hides the bar.
    void OcultaBarra() override { ++barraOculta; }
};

// The script sits in the tools folder beside the test data folder and writes centroid files
// without using the code under test.
const std::string ScriptCSP = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/csp.py";

// A centroid file that csp.py writes from its description (JSON).
std::string EscribeCSP(const CarpetaPrueba& c, const std::string& nombre, const std::string& descripcion) {
    // The JSON description is written next to the target, and the script's "escribe" command turns
    // it into the centroid file at ruta.
    const std::string json = c / (nombre + ".json"), ruta = c / nombre;
    std::ofstream(json) << descripcion;
    const int r = std::system(("/usr/bin/python3 " + ScriptCSP + " escribe '" + json + "' '" + ruta + "'").c_str());
    // A nonzero exit fails the test, but the path is still returned. The caller's later checks
    // then show what the report made of whatever was written.
    EXPECT_EQ(r, 0) << descripcion;
    return ruta;
}

struct Informe {
    SalidaPrueba salida;
    InformeAtributosIA ia;
    // The output is attached before any report call, so every text and bar call of the run reaches
    // salida.
    Informe() { ia.FijaSalida(salida); }
};

std::string Cuentas(int rotulos, int poligonos, int parcelasRus, int subRus, int parDis, int subDis, int manzanas,
                    int parUrb, int subUrb, bool diseminado = false) {
    // Only the two disseminated rows change label: "diseminado" for a classic rustic run, "estilo
    // Libre" otherwise.
    const std::string dis = diseminado ? "diseminado" : "estilo Libre";
    auto n = [](int v) { return std::to_string(v) + "\r\n"; };
    // Each count line ends in CRLF and the block ends with a blank line, so the result matches the
    // report's text byte for byte.
    return "Centroides encontrados de:\r\n** Tipo rótulos:" + n(rotulos) + "** Polígonos en rústica:" + n(poligonos) +
           "** Parcelas en rústica:" + n(parcelasRus) + "** Subparcelas en rústica:" + n(subRus) + "** Parcelas en " +
           dis + ":" + n(parDis) + "** Subparcelas en " + dis + ":" + n(subDis) + "** Manzanas en urbana:" +
           n(manzanas) + "** Parcelas en urbana:" + n(parUrb) + "** Subparcelas en urbana:" + n(subUrb) + "\r\n";
}

// The closing line of each report section: 51 '>' characters followed by an empty line.
const std::string Cierre = std::string(51, '>') + "\r\n\r\n";

TEST(InformeAtributos, ArchivoVacioYSoloCabecera) {
    GuionAvisos avisos;
    CarpetaPrueba c;
    // With a zero-length file the report stops after announcing the read. It writes no origin
    // line, no loading step and no counts.
    const std::string vacio = c / "vacio.csp";
    std::ofstream(vacio).close();
    Informe i;
    i.ia.InformeAtributos(vacio);
    EXPECT_EQ(i.salida.texto, "Archivo de centroides de superficies (.csp): " + vacio + "\r\n\r\nLeyendo centroides...\r\n");
    // A header with an origin and no centroids. The origin line carries 108 trailing blanks, then
    // loading runs and every count is zero.
    const std::string cabecera = EscribeCSP(c, "cab.csp", R"({"origen": "/datos/plano.slv", "centroides": []})");
    Informe j;
    j.ia.InformeAtributos(cabecera);
    EXPECT_EQ(j.salida.texto, "Archivo de centroides de superficies (.csp): " + cabecera +
                                  "\r\n\r\nLeyendo centroides...\r\ndesde el archivo gráfico (.slv): /datos/plano.slv" +
                                  std::string(108, ' ') + "\r\n\r\nCargando centroides...\r\n" +
                                  Cuentas(0, 0, 0, 0, 0, 0, 0, 0, 0));
    // Equal texts show that the report flushed its last append.
    EXPECT_EQ(j.salida.mostrado, j.salida.texto);
}

// A temporary export of the opener's graphic file: the report names the
// graphic file its header gives, once, and never the temporary file.
TEST(InformeAtributos, ExportacionTemporalNombraSuArchivoGrafico) {
    GuionAvisos avisos;
    CarpetaPrueba c;
    const std::string conCabecera = EscribeCSP(c, "A1B2.TMP", R"({"origen": "/datos/plano.slv", "centroides": []})");
    Informe i;
    // The second argument marks a temporary export. The opening line names the header's graphic
    // file instead of the .csp path, and "Cargando" follows "Leyendo" directly, with no origin
    // line between them.
    i.ia.InformeAtributos(conCabecera, true);
    EXPECT_EQ(i.salida.texto, "Centroides de superficies del archivo gráfico (.slv): /datos/plano.slv\r\n\r\n"
                              "Leyendo centroides...\r\nCargando centroides...\r\n" +
                                  Cuentas(0, 0, 0, 0, 0, 0, 0, 0, 0));
    // A header without a path: the temporary file is still not named.
    const std::string sinCabecera = EscribeCSP(c, "C3D4.TMP", R"({"origen": "", "centroides": []})");
    Informe j;
    // With an empty origin, a placeholder naming the open graphic file takes the path's place, and
    // ".TMP" appears nowhere.
    j.ia.InformeAtributos(sinCabecera, true);
    EXPECT_TRUE(j.salida.texto.starts_with(
        "Centroides de superficies del archivo gráfico (.slv): (el archivo gráfico abierto)\r\n\r\n"))
        << j.salida.texto;
    EXPECT_EQ(j.salida.texto.find(".TMP"), std::string::npos);
}

// Repeated positions (three alike give two notices) and blank labels, in the
// C locale and with the Spanish decimal comma.
TEST(InformeAtributos, GeometriaRepetidaYRotulos) {
    CarpetaPrueba c;
    // Three centroids share 440320.5, 4470000.25 and two share 3, 4. The ROT at 3, 4.01 differs in
    // Y, so it is not a repeat. In each group every centroid but the last is described.
    const std::string ruta = EscribeCSP(c, "u.csp", R"({"origen": "o.slv", "centroides": [
        {"tipo": 23, "ref": "0001200    H01", "codigo": "MZ", "x": 440320.5, "y": 4470000.25},
        {"tipo": 22, "ref": "0001201    H01", "codigo": "PAR", "x": 440320.5, "y": 4470000.25, "via": 7, "policia": 2},
        {"tipo": 5, "codigo": "ROT", "x": 1, "y": 2, "rotulo": ""},
        {"tipo": 21, "ref": "0001201    H01", "codigo": "SUB", "x": 440320.5, "y": 4470000.25, "rotulo": "a"},
        {"tipo": 5, "codigo": "ROT", "x": 3, "y": 4.01, "rotulo": "texto"},
        {"tipo": 31, "ref": "AB0100512345Z", "codigo": "D", "x": 3, "y": 4, "rotulo": "b"},
        {"tipo": 32, "ref": "AB0100512345Z", "codigo": "D", "x": 3, "y": 4}
    ]})");
    struct SistemaComa : SistemaPrueba {
        // Forces a comma as the regional decimal separator, so the second pass checks number
        // formatting.
        std::string SeparadorDecimalRegional() const override { return ","; }
    } coma;
    for (const bool espanol : {false, true}) {
        Sistema* previo = &sistema();
        SistemaPrueba punto;
        // Installs the system for this pass only and restores the previous one right after the
        // run, before any expectation can fail. Later code therefore keeps the original separator.
        InstalaSistema(espanol ? static_cast<Sistema*>(&coma) : &punto);
        GuionAvisos avisos;
        Informe i;
        i.ia.InformeAtributos(ruta);
        InstalaSistema(previo);
        const std::string sep = espanol ? "," : ".";
        // Only fractional coordinates show the separator; X:3 Y:4 read the same in both passes.
        const std::string X = "440320" + sep + "5", Y = "4470000" + sep + "25";
        // Two labels (tipo 5) and one entry each for tipos 32, 31, 23, 22 and 21. Only the ROT
        // with an empty label draws the label error.
        const std::string esperado =
            Cuentas(2, 0, 0, 0, 1, 1, 1, 1, 1) + "Comparando geometría repetida entre centroides...\r\n\r\n"
            ">>> INFORME DE GEOMETRIA REPETIDA ENTRE CENTROIDES <<<\r\n"
            " AVISO: Coordenadas repetidas. X:" + X + " Y:" + Y + " Código:MZ\r\n Manzana: 12 Plano:     H01\r\n"
            " AVISO: Coordenadas repetidas. X:" + X + " Y:" + Y + " Código:PAR\r\n"
            " Manzana: 12 Parcela: 01 Plano:     H01\r\n"
            " AVISO: Coordenadas repetidas. X:3 Y:4 Código:D\r\n Referencia: AB0100512345Z  Atributo: b" +
            std::string(44, ' ') + "\r\n" + Cierre +
            "Comprobando atributos en centroides de tipo rótulo...\r\n\r\n>>> INFORME DE CENTROIDES DE TIPO ROTULO <<<\r\n"
            " ERROR: Centroide sin rótulo.  Coor.X:1 Coor.Y:2\r\n" + Cierre;
        // Compares from the counts onward, which skips the header lines that hold the temporary
        // folder's path.
        const std::size_t desde = i.salida.texto.find("Centroides encontrados");
        ASSERT_NE(desde, std::string::npos) << i.salida.texto;
        EXPECT_EQ(i.salida.texto.substr(desde, esperado.size()), esperado) << espanol;
    }
}

TEST(InformeAtributos, RusticaClasicaPreguntaElCodigoDeConstruccion) {
    CarpetaPrueba c;
    const std::string ruta = EscribeCSP(c, "r.csp", R"({"origen": "o.slv", "centroides": [
        {"tipo": 13, "ref": "A0010200300000", "codigo": "POL", "x": 1, "y": 1},
        {"tipo": 11, "ref": "A0010200300007", "codigo": "636", "x": 2, "y": 2, "rotulo": "a", "abstracta": 1},
        {"tipo": 11, "ref": "A0010200300007", "codigo": "CULT", "x": 2, "y": 2, "rotulo": "b"},
        {"tipo": 12, "ref": "A0010200300007", "codigo": "PAR", "x": 3, "y": 3},
        {"tipo": 32, "ref": "AB0100512345Z", "codigo": "D", "x": 9, "y": 9},
        {"tipo": 40, "codigo": "NADA", "x": 9, "y": 9},
        {"tipo": 52, "ref": "28079A00500012", "codigo": "PM", "x": 5, "y": 5, "estilo": "R"},
        {"tipo": 53, "ref": "0000000LIBRE01", "codigo": "L", "x": 6, "y": 6, "estilo": "L"}
    ]})");
    GuionAvisos avisos;
    // The run asks for the construction code of classic rustic subparcels. The scripted answer
    // "636" matches the first subparcel's code.
    avisos->EsperaEntrada("Introduzca código de centroide para subparcelas\r\n de construcción en Parcelarios de "
                          "Rústica (Cent. Clásico):",
                          "636");
    Informe i;
    i.ia.InformeAtributos(ruta);
    // Agotado confirms that the prompt was actually asked, and the first notice shown starts with
    // the construction heading.
    EXPECT_TRUE(avisos->Agotado());
    EXPECT_EQ(avisos->mostrados.at(0).substr(0, 37), "CENTROIDE DE SUBPARCELA CONSTRUCCION|");
    EXPECT_TRUE(i.ia.RusticaClasica);
    // There are eight centroids, but the expected counts add up to six, and the disseminated rows
    // use the classic label.
    EXPECT_NE(i.salida.texto.find(Cuentas(0, 1, 2, 2, 1, 0, 0, 0, 0, true)), std::string::npos) << i.salida.texto;
    // The two subparcels at one position: the first is described in the zone form.
    EXPECT_NE(i.salida.texto.find(" AVISO: Coordenadas repetidas. X:2 Y:2 Código:636\r\n"
                                  " Entidad Menor: 1 Zona Concentrada: 2 Polígono: 3 Parcela: 7 Subparcela:   a\r\n"),
              std::string::npos)
        << i.salida.texto;
    // The lists of the run.
    EXPECT_EQ(i.ia.SubparcelasRus.Ultimo(), 1);
}

TEST(InformeAtributos, ErroresDelRecorrido) {
    CarpetaPrueba c;
    // The header line written blank: the first centroid comes before any header.
    const std::string ruta = c / "sin.csp";
    {
        // Binary mode keeps the CRLF exactly as written. Because the first line is all blanks, the
        // record after it is met before any header.
        std::ofstream f(ruta, std::ios::binary);
        f << std::string(126, ' ') << "\r\n"
          << "23000120000001MZ" << std::string(110, ' ') << "\r\n";
    }
    GuionAvisos avisos;
    // This run raises error 9 after loading has started, and shows it as a critical message.
    avisos->EsperaMensaje("Error 9: Subíndice fuera del intervalo (Informe de Atributos)");
    Informe i;
    i.ia.InformeAtributos(ruta);
    EXPECT_EQ(avisos->botonesMostrados.back(), vbCritical);
    EXPECT_NE(i.salida.texto.find("Cargando centroides..."), std::string::npos);
    avisos->EsperaMensaje("Error 53: No se encontró el archivo (Informe de Atributos)");
    // The same report object is reused on a missing path and reports error 53.
    i.ia.InformeAtributos(c / "falta.csp");
}

// The export's records read back by the report: every field the report
// describes comes out of the columns the export wrote it in. All centroids
// stand at one position, so the repeated-geometry report describes each.
TEST(InformeAtributos, LeeLosRegistrosDeLaExportacion) {
    // Each case holds the centroid code set on the element, a setter for its fields, the code it
    // is written under, and the line the repeated-geometry report must give it.
    struct Caso {
        std::int16_t centroide;
        std::function<void(cldGElto&)> prepara;
        std::string codigo, detalle;
    };
    const std::vector<Caso> casos = {
        {1340, [](cldGElto& e) { e.ZonaCon(27); e.EntMenor(4); e.Poligono(5); e.Parcela(12); }, "PR",
         " Entidad Menor: 4 Zona Concentrada: 27 Polígono: 5 Parcela: 12"},
        {1350, [](cldGElto& e) { e.ZonaCon(3); e.EntMenor(120); e.Poligono(999); }, "PO",
         " Entidad Menor: 120 Zona Concentrada: 3 Polígono: 999"},
        {1130, [](cldGElto& e) { e.Manzana(12345); e.Parcela(7); e.Plano("TB1234S"); e.Rotulo("ab"); }, "SU",
         " Manzana: 12345 Parcela: 07 Plano: TB1234S Subparcela: ab" + std::string(43, ' ')},
        {1150, [](cldGElto& e) { e.Manzana(99); e.Plano("H01"); }, "MZ", " Manzana: 99 Plano:     H01"},
        {1536, [](cldGElto& e) { e.Estilo(33); e.RefCat("28079B01200005"); e.Rotulo("c"); }, "SM",
         " Sector: B Polígono: 12 Parcela: 5 Subparcela:   c"},
        {1540, [](cldGElto& e) { e.Estilo(22); e.RefCat("0012304TB1234S"); e.Via(5); e.Policia(10); }, "PU",
         " Manzana: 123 Parcela: 04 Plano: TB1234S"},
        {1531, [](cldGElto& e) { e.Estilo(44); e.RefCat("AB0100512345ZQ"); e.Rotulo("libre"); }, "DL",
         " Referencia: AB0100512345ZQ Atributo: libre" + std::string(40, ' ')},
        {0, [](cldGElto& e) { e.Rotulo("TEXTO"); }, "RO", " Rótulo: TEXTO" + std::string(40, ' ')},
    };
    CarpetaPrueba c;
    const std::string ruta = c / "exportado.csp";
    {
        clMath gm;
        std::ofstream f(ruta, std::ios::binary);
        // The header and the records come from the export's own functions, at the record length
        // the export uses.
        f << CabeceraCSP("/datos/plano.slv", LargoRegistroCSP) << "\r\n";
        for (const Caso& k : casos) {
            cldGElto e;
            e.Codigo(k.codigo);
            e.Tipo(303);
            // Every element has tipo 303 and the same position; only the centroid code and the
            // prepared fields differ.
            e.Centroide(k.centroide);
            e.X0 = 440320.5;
            e.Y0 = 4470000.25;
            k.prepara(e);
            // RegistroCSP gets an empty second argument and the math helper gm.
            f << RegistroCSP(e, {}, gm) << "\r\n";
        }
    }
    GuionAvisos avisos;
    Informe i;
    i.ia.InformeAtributos(ruta);
    // No prompt or message is expected during the run.
    EXPECT_TRUE(avisos->Agotado());
    EXPECT_NE(i.salida.texto.find("desde el archivo gráfico (.slv): /datos/plano.slv" + std::string(108, ' ')),
              std::string::npos)
        << i.salida.texto;
    // Each count is one, except the disseminated parcels row, which is zero.
    EXPECT_NE(i.salida.texto.find(Cuentas(1, 1, 1, 1, 0, 1, 1, 1, 1)), std::string::npos) << i.salida.texto;
    // The last centroid at the position is the one not described.
    for (std::size_t k = 0; k + 1 < casos.size(); ++k)
        EXPECT_NE(i.salida.texto.find(" AVISO: Coordenadas repetidas. X:440320.5 Y:4470000.25 Código:" +
                                      casos[k].codigo + "\r\n" + casos[k].detalle + "\r\n"),
                  std::string::npos)
            << casos[k].centroide << "\n"
            << i.salida.texto;
}

}  // namespace
