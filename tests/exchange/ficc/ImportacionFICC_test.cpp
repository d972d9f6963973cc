// The classic FICC import run over sets written by the FICC writer in
// temporary folders: the log's head and end, the table and centroid windows
// asked, the attribute file, every unit read into the open document and, on
// request, into a graphic file of its own with the ".lag" list that names
// them, the two ways of handling an error, and what a run does with bad
// input (identifiers that would leave the folder, a graphic folder that is a
// file, a document that goes during the run).
#include "exchange/ficc/ImportacionFICC.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "exchange/ficc/UnidadCapturaFICC.h"
#include "exchange/tablas/ServicioTabla.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/ConjuntoFICC.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/Pruebas.h"

namespace {

using prueba_ficc::EscribeConjunto;
using prueba_ficc::LeeConPython;

// Records every event of the main window's bar as one line of text, so a test can compare the
// whole sequence at once; the values are cut to int, so bounds 0 and 2 read "0 2".
struct Oyente : OyenteCalculo {
    std::vector<std::string> eventos;
    // An optional hook, called after a value is recorded, that lets a test act in the middle of a
    // run; EntradaMala uses it to drop the document when the bar reaches 1.
    std::function<void(double)> alValor;
    void BarInicio(const std::string& t, double a, double b) override {
        eventos.push_back("inicio " + t + " " + std::to_string(static_cast<int>(a)) + " " +
                          std::to_string(static_cast<int>(b)));
    }
    void BarValor(double v) override {
        eventos.push_back("valor " + std::to_string(static_cast<int>(v)));
        if (alValor) alValor(v);
    }
    void BarFinal() override { eventos.push_back("final"); }
};

// The box and the window's bar: the reading of one unit may fail on purpose
// as its tramos start.
struct Caja : OyenteCalculo {
    // Worked count: with falla = 1, the first "Leyendo Tramos ..." message only takes it to 0, and
    // the second finds 0, sets pendiente and leaves -1, so no later unit fails; with 0 the first
    // unit read fails.
    int falla = -1;  // units to let by before one fails (-1: none fails)
    bool pendiente = false;
    void Mensaje(const std::string& t) override {
        // Only the exact message text counts, and falla >= 0 is checked first, so -1 never
        // decrements and never fails.
        if (t == "Leyendo Tramos ..." && falla >= 0 && falla-- == 0) pendiente = true;
    }
    // The throw is put off from the message to the next start of the local bar, so the error rises
    // while the unit's tramos are being read.
    void BarInicio(const std::string&, double, double) override {
        if (!pendiente) return;
        // Cleared before the throw so that exactly one bar start throws, however the run handles
        // the error.
        pendiente = false;
        // ErroresDeLaLectura expects the message box built from this error to read "Error
        // GRAF-777: Fallo de prueba".
        LanzaError(51777, "Fallo de prueba");
    }
};

struct TablaPrueba : ServicioTabla {
    std::string TransfCodInfo(const std::string&) override { return ""; }
    std::string TransfCodExt(const std::string& e, std::int32_t orden) override { return orden <= 1 ? e : ""; }
    std::string ArchivoTBF() const override { return "/tablas/prueba.tbf"; }
};

// Builds one complete run: temporary folders, settings in memory, a script of answers to message
// boxes, an in-memory document and an importer already given its tramos. The members are built in
// order, and each test uses a fresh Entorno.
struct Entorno {
    SistemaDePrueba sistema;
    CarpetaPrueba casa, datos, graf, gen, programa;
    AjustesMemoria ajustes;
    GuionAvisos avisos;
    DocumentoPrueba d{DocumentoPrueba::EnMemoria{}};
    Oyente principal;
    Caja caja;
    std::unique_ptr<ImportacionFICC> imp;
    std::string tramos;

    explicit Entorno(const std::vector<std::string>& unidades, bool rustica = false,
                     FormatoFICC formato = FormatoFICC::Clasico) {
        // The program folder is where the seed tables are looked for: TablaCentroidesYOpciones
        // writes a seed there and expects PideTabla to get its path.
        sistema->carpetaPersonal = casa.Ruta();
        sistema->carpetaPrograma = programa.Ruta();
        // The settings are installed for the whole process; the destructor takes them away again,
        // so no test sees another's settings.
        InstalaAjustes(&ajustes);
        // DatGen points to the gen folder, and that is where the tests expect the ".lag" lists to
        // appear.
        ajustes.Guarda("Selvatro", "Instal", "DatGen", gen.Ruta());
        // These codes go into the document before the set is written, so the run can find the
        // codes the written set uses.
        d.Codigo("005201", 201).Codigo("100101", 101).Codigo("003001", 301);
        // Writes the units' files into datos and returns the path of the tramos file, which is
        // used for the exploration and FijaTramos below.
        tramos = EscribeConjunto(datos.Ruta(), unidades, rustica, formato);
        const bool muc = formato == FormatoFICC::MUC;
        // The variant comes from the two flags: rural or urban, crossed with MUC or classic.
        const VarianteFICC v = rustica ? (muc ? VarianteFICC::MUCRustica : VarianteFICC::ClasicoRustica)
                                       : (muc ? VarianteFICC::MUCUrbana : VarianteFICC::ClasicoUrbana);
        imp = std::make_unique<ImportacionFICC>(v);
        imp->valCopyRight = "Selvatro - Quimbrel";
        imp->valDat = &*d;
        // The slash is added here; the log shows the destination folder without a doubled
        // separator, as "graf/016080U".
        imp->valPathDatGraf = graf.Ruta() + "/";
        imp->Principal = &principal;
        // The main bar goes to the recorder and the local bar to the box, so tests can watch the
        // first and make the second fail.
        imp->Local = &caja;
        imp->Titulo = "Quimbrel - " + TituloImportacionFICC(v, false);
        // Units are found by a reader of the same variant over the same tramos file; EXPECT rather
        // than ASSERT lets the constructor finish even if FijaTramos refuses.
        const UnidadesTramos u = LectorFICC(v).ExplorarUnidades(tramos);
        EXPECT_TRUE(imp->FijaTramos(tramos, u));
    }
    ~Entorno() { InstalaAjustes(nullptr); }

    std::vector<std::string> Log() const {
        std::vector<std::string> v;
        // The log is read in binary mode, then each trailing CR is stripped and each line is
        // turned from ANSI to UTF-8, so CRLF lines with accents compare equal to the UTF-8
        // literals in the tests.
        std::ifstream f(imp->ArchivoInforme(), std::ios::binary);
        for (std::string l; std::getline(f, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            v.push_back(AnsiAUtf8(l));
        }
        return v;
    }
    // Matches a whole line exactly and rereads the log on each call, so it sees the file as it is
    // at that moment.
    bool EnLog(const std::string& linea) const {
        const auto l = Log();
        return std::find(l.begin(), l.end(), linea) != l.end();
    }
    std::int32_t Elementos() { return d->NumeroElementos(); }
};

// The elements of a saved unit file.
std::int32_t ElementosDe(const std::string& ruta) {
    clMath geo;
    clDat leido;
    DatINI d = prueba_documento::Apertura(ruta, true);
    leido.Inicio(d, &geo, "");
    return leido.NumeroElementos();
}

// The units are written out of order (UC3, UC1, UC2), and the checks below expect them sorted.
TEST(ImportacionFICC, TodasLasUnidadesConUnArchivoCadaUna) {
    Entorno e({"UC3", "UC1", "UC2"});
    archivos().CreaCarpeta(e.graf / "016080U");       // taken: the run's folder is "_2"
    std::ofstream(e.gen / "016080U.lag") << "x";      // taken: the list is "_2.lag"
    // Every unit together with Check3 gives one graphic file per unit;
    // UnaUnidadSinArchivosNiBarraPrincipal shows that Check3 does nothing with a single unit.
    e.imp->UnidadElegida = TodasLasUnidades;
    e.imp->Check3 = true;
    EXPECT_EQ(e.imp->ImportarFICC(), ImportacionFICC::Fin::Final);
    EXPECT_TRUE(e.avisos->Agotado());

    // The units in the list's order, each with the main window's bar.
    EXPECT_EQ(e.imp->Unidades(), (std::vector<std::string>{"UC1", "UC2", "UC3"}));
    const std::string titulo = "Importar FICC Clásico Urbana (Hacia Cents. Clásicos)";
    // The main bar runs from 0 to units minus 1: three units give bounds "0 2", the values 0, 1
    // and 2, then "final".
    EXPECT_EQ(e.principal.eventos,
              (std::vector<std::string>{"inicio " + titulo + " 0 2", "valor 0", "valor 1", "valor 2", "final"}));
    // Three elements per unit times three units; the open document also gets every unit, besides
    // the unit files.
    EXPECT_EQ(e.Elementos(), 9);

    const auto log = e.Log();
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[0], "IMPORTACION DE FICC CLASICO DE URBANA (FICC-DGC-Clásico)");
    EXPECT_EQ(log[1], "(Hacia Centroides Clásicos)");
    EXPECT_EQ(log[2], "");
    EXPECT_EQ(log.back(), "Final.");
    // The line just before "Final." is 60 '>' characters.
    EXPECT_EQ(log[log.size() - 2], std::string(60, '>'));
    const std::string carpeta = e.graf / "016080U_2";
    for (const std::string& l : {std::string("No hay Tabla de Transf. Códigos."),
                                 std::string("Se crea un archivo gráfico nuevo con cada unidad de captura."),
                                 "Carpeta destino: " + carpeta, "Lista de archivos .slv en " + e.gen / "016080U_2.lag",
                                 "Archivo de Atributos: " + e.datos / "setU.a", std::string("Total 2 Atributos."),
                                 "** Archivo para la Unidad de Captura: " + carpeta + "/016080UUC1.slv"})
        EXPECT_TRUE(e.EnLog(l)) << l;

    // Each unit's file holds its own elements; the list names them all.
    for (const char* u : {"UC1", "UC2", "UC3"}) EXPECT_EQ(ElementosDe(carpeta + "/016080U" + u + ".slv"), 3) << u;
    // The whole list text is compared: a header line, then one row per unit in sorted order with
    // its name and file in brackets, then "ceros".
    EXPECT_EQ(LeeConPython(e.gen / "016080U_2.lag"),
              "1 D0000E03 2 2 0 3 160 640\n"
              "0 0 0 0 [UC1] [" + carpeta + "/016080UUC1.slv]\n"
              "0 0 0 0 [UC2] [" + carpeta + "/016080UUC2.slv]\n"
              "0 0 0 0 [UC3] [" + carpeta + "/016080UUC3.slv]\n"
              "ceros\n");
    // After the run the document's reference scale is 1000.
    EXPECT_EQ(e.d->EscalaRef(), 1000);
}

// A single chosen unit: no main-bar events, only its own three elements, no per-unit folder, and
// only its own unit line in the log.
TEST(ImportacionFICC, UnaUnidadSinArchivosNiBarraPrincipal) {
    Entorno e({"UC1", "UC2"});
    e.imp->UnidadElegida = "UC2";
    e.imp->Check3 = true;  // only with every unit
    EXPECT_EQ(e.imp->ImportarFICC(), ImportacionFICC::Fin::Final);
    EXPECT_TRUE(e.principal.eventos.empty());
    EXPECT_EQ(e.Elementos(), 3);
    EXPECT_FALSE(e.EnLog("Se crea un archivo gráfico nuevo con cada unidad de captura."));
    EXPECT_TRUE(e.EnLog("** Unidad de Captura: UC2"));
    EXPECT_FALSE(e.EnLog("** Unidad de Captura: UC1"));
    EXPECT_FALSE(archivos().Estado(e.graf / "016080U").Existe());
    EXPECT_EQ(e.Log().back(), "Final.");
}

TEST(ImportacionFICC, TablaCentroidesYOpciones) {
    // One case per combination: valSoloMUC, valPedirTabla, whether a seed file exists in the
    // program folder, whether PideTabla gives a table, and whether the centroids come back manual.
    struct Caso {
        const char* que;
        bool rustica, soloMUC, pedirTabla, semilla, tabla, manual;
        // semillaPedida is the seed path PideTabla must get. An empty preset means PideTabla gets
        // "". Here a preset is passed only when valPedirTabla is false and the seed exists.
        std::string semillaPedida, preset;
        std::vector<std::string> lineas;  // of the summary, in order
        // Only the rural classic case asks for centroids; the rural MUC case shows that a MUC run
        // never asks.
        bool centroidesPedidos;
    };
    const std::vector<Caso> casos = {
        {"urbana, tabla pedida", false, false, true, true, true, false, "FICCtabla.tbf", "",
         {"Tabla de Transf. Códigos:", "/tablas/prueba.tbf", "", "Tamaño de rótulos y símbolos de código."}, false},
        {"urbana MUC, semilla puesta", false, true, false, true, false, false, "TabFICCImpClasicoV2.tbf",
         "TabFICCImpClasicoV2.tbf", {"No hay Tabla de Transf. Códigos.", "", "Tamaño de rótulos y símbolos de código."},
         false},
        {"sin semilla no hay preset", false, false, false, false, false, false, "FICCtabla.tbf", "", {}, false},
        {"rústica con centroides manuales", true, false, true, false, false, true, "FICCtabla.tbf", "",
         {"No hay Tabla de Transf. Códigos.", "Centroides en Parcelas y Subparcelas NO de tabla.", "",
          "Tamaño de rótulos y símbolos de código.", "", "Se normalizan las referencias de subparcelas."},
         true},
        {"rústica MUC: sin ventana de centroides", true, true, true, false, false, true, "TabFICCImpClasicoV2.tbf", "",
         {"No hay Tabla de Transf. Códigos.", "", "Tamaño de rótulos y símbolos de código."}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Rural sets use the unit "00101012" and urban sets use "UC1".
        Entorno e(c.rustica ? std::vector<std::string>{"00101012"} : std::vector<std::string>{"UC1"}, c.rustica);
        // Registers the code that the first centroid value names, which is given below with spaces
        // around it.
        e.d.Codigo("125201", 303);
        // A one-byte file is enough, because PideTabla is replaced and the seed is never read.
        if (c.semilla) std::ofstream(e.programa / c.semillaPedida) << "x";
        e.imp->valSoloMUC = c.soloMUC;
        e.imp->valPedirTabla = c.pedirTabla;
        e.imp->UnidadElegida = TodasLasUnidades;
        e.imp->Check4 = true;
        e.imp->Check5 = false;
        std::string pedida, preset;
        // Records both arguments; a null return is taken as "no table", which the log reports as
        // "No hay Tabla de Transf. Códigos.".
        e.imp->PideTabla = [&](const std::string& s, const std::string& p) -> std::unique_ptr<ServicioTabla> {
            pedida = s, preset = p;
            if (c.tabla) return std::make_unique<TablaPrueba>();
            return nullptr;
        };
        bool pedidos = false;
        e.imp->PideCentroides = [&] {
            pedidos = true;
            CentroidesFICC r;
            r.Manual = c.manual;
            // Ten values, the first padded with spaces.
            r.Valores = {" 125201 ", "125501", "125502", "621", "621", "631", "633", "633", "632", "634"};
            return r;
        };
        EXPECT_EQ(e.imp->ImportarFICC(), ImportacionFICC::Fin::Final);
        EXPECT_EQ(pedida, e.programa / c.semillaPedida);
        EXPECT_EQ(preset, c.preset.empty() ? "" : e.programa / c.preset);
        EXPECT_EQ(pedidos, c.centroidesPedidos);
        EXPECT_EQ(e.imp->HayTabla, c.tabla);
        EXPECT_EQ(e.imp->ArchivoTabla, c.tabla ? "/tablas/prueba.tbf" : "");
        // The second log line follows valSoloMUC alone, for urban and rural sets alike.
        EXPECT_EQ(e.Log()[1], c.soloMUC ? "(Hacia Centroides MUC)" : "(Hacia Centroides Clásicos)");
        // Cases with no expected summary lines check only the calls and flags above.
        if (c.lineas.empty()) continue;
        const auto log = e.Log();
        // The summary lines must follow one another, starting at the first place where the first
        // expected line appears.
        auto i = std::find(log.begin(), log.end(), c.lineas[0]);
        ASSERT_NE(i, log.end());
        for (const std::string& l : c.lineas) {
            EXPECT_EQ(*i, l);
            ++i;
        }
    }
}

// With the attribute file removed, a message answered OK is logged as an error, the run still ends
// normally, the count is 0 and ArchivoATR is left empty.
TEST(ImportacionFICC, ArchivoDeAtributosQueFalta) {
    Entorno e({"UC1"});
    archivos().BorraArchivo(e.datos / "setU.a");
    e.imp->UnidadElegida = "UC1";
    e.avisos->EsperaMensaje("NO se encontró el archivo de atributos: " + e.datos / "setU.a", vbOK);
    EXPECT_EQ(e.imp->ImportarFICC(), ImportacionFICC::Fin::Final);
    EXPECT_TRUE(e.EnLog("Archivo de Atributos: " + e.datos / "setU.a"));
    EXPECT_TRUE(e.EnLog("ERROR: NO se encontró el archivo de atributos: " + e.datos / "setU.a"));
    EXPECT_TRUE(e.EnLog("Total 0 Atributos."));
    EXPECT_EQ(e.imp->ArchivoATR, "");
    // The offer is still made.
    e.avisos->EsperaMensaje("¿ Desea importar ahora las entidades lineales del archivo de atributos ?", vbYes);
    EXPECT_TRUE(e.imp->OfertaEntidadesLineales());
    e.imp->valAplicacion = AplicacionSinEntidades;
    // For an application without entities the offer returns false; no answer is queued for this
    // call, and the script must still be used up.
    EXPECT_FALSE(e.imp->OfertaEntidadesLineales());
    EXPECT_TRUE(e.avisos->Agotado());
}

// A unit that stops the run (No to a reader's question) ends the loop; the
// list still names every unit and the log ends with "Final.".
TEST(ImportacionFICC, CancelarEnLaSegundaDeCincoUnidades) {
    // With the points file removed, each unit asks the same question: Yes lets the first unit go
    // on and No stops the run at the second.
    Entorno e({"U1", "U2", "U3", "U4", "U5"});
    archivos().BorraArchivo(e.datos / "setU.p");
    e.imp->UnidadElegida = TodasLasUnidades;
    e.imp->Check3 = true;
    e.avisos->EsperaMensaje("NO se encontró el archivo de puntos", vbYes);
    e.avisos->EsperaMensaje("NO se encontró el archivo de puntos", vbNo);
    EXPECT_EQ(e.imp->ImportarFICC(), ImportacionFICC::Fin::Final);
    EXPECT_TRUE(e.avisos->Agotado());
    // The bar bounds "0 4" are for five units; only values 0 and 1 come before "final".
    EXPECT_EQ(e.principal.eventos,
              (std::vector<std::string>{"inicio Importar FICC Clásico Urbana (Hacia Cents. Clásicos) 0 4", "valor 0",
                                        "valor 1", "final"}));
    EXPECT_EQ(e.Log().back(), "Final.");
    const std::string lista = LeeConPython(e.gen / "016080U.lag");
    // Only the header line is compared here; the row for U5 below shows that units after the stop
    // are still listed.
    EXPECT_EQ(lista.substr(0, lista.find('\n')), "1 D0000E03 4 4 0 5 160 960");
    EXPECT_NE(lista.find("[U5] [" + e.graf / "016080U/016080UU5.slv]"), std::string::npos);
    // The second unit's file was closed and saved; no later unit has one.
    EXPECT_TRUE(archivos().Estado(e.graf / "016080U/016080UU2.slv").EsArchivo());
    // The file of the unit that stopped exists, while the next unit never got one.
    EXPECT_FALSE(archivos().Estado(e.graf / "016080U/016080UU3.slv").Existe());
}

// An error while a unit is read asks whether to go on with the next unit
// (every unit) or ends the run (one unit).
TEST(ImportacionFICC, ErroresDeLaLectura) {
    // fin is the result ImportarFICC must give, elementos is the document's count (0 means it is
    // not checked), and lista says whether the ".lag" list must exist.
    struct Caso {
        const char* que;
        bool todas;
        int respuesta;
        ImportacionFICC::Fin fin;
        std::int32_t elementos;
        bool lista;
    };
    const std::vector<Caso> casos = {
        {"todas, Sí: sigue", true, vbYes, ImportacionFICC::Fin::Final, 6, true},
        {"todas, No: se para sin Final ni lista", true, vbNo, ImportacionFICC::Fin::Parada, 0, false},
        {"una: se acaba", false, vbOK, ImportacionFICC::Fin::Error, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Entorno e({"U1", "U2", "U3"});
        e.imp->UnidadElegida = c.todas ? TodasLasUnidades : "U2";
        e.imp->Check3 = true;
        // The second unit (of all) or the one chosen fails as it starts.
        e.caja.falla = c.todas ? 1 : 0;
        // The question about going on with the next unit is added only when every unit is read;
        // one unit gets the bare error and an OK.
        e.avisos->EsperaMensaje(
            "Error GRAF-777: Fallo de prueba" +
                std::string(c.todas ? "\n¿Desea continuar con la siguiente Unidad de Captura?" : ""),
            c.respuesta);
        EXPECT_EQ(e.imp->ImportarFICC(), c.fin);
        EXPECT_TRUE(e.avisos->Agotado());
        const auto log = e.Log();
        // The log ends with "Final." exactly when the result is Fin::Final.
        EXPECT_EQ(!log.empty() && log.back() == "Final.", c.fin == ImportacionFICC::Fin::Final);
        if (c.elementos) {
            EXPECT_EQ(e.Elementos(), c.elementos);
        }
        EXPECT_EQ(archivos().Estado(e.gen / "016080U.lag").Existe(), c.lista);
        if (c.todas) {
            // Even when the run stops, the main bar is closed with "final".
            EXPECT_EQ(e.principal.eventos.back(), "final");
        }
    }
}

TEST(ImportacionFICC, EntradaMala) {
    {
        SCOPED_TRACE("identificadores que saldrían de la carpeta");
        // Each '.' and '/' in these names becomes '_' in the file name, and "a/b" and "a_b" clash,
        // so one takes the "_2" suffix; nothing is written outside the folder.
        Entorno e({"../x", "a/b", "a_b"});
        e.imp->UnidadElegida = TodasLasUnidades;
        e.imp->Check3 = true;
        EXPECT_EQ(e.imp->ImportarFICC(), ImportacionFICC::Fin::Final);
        const std::string carpeta = e.graf / "016080U";
        for (const char* n : {"016080U___x.slv", "016080Ua_b.slv", "016080Ua_b_2.slv"})
            EXPECT_TRUE(archivos().Estado(carpeta + "/" + n).EsArchivo()) << n;
        EXPECT_FALSE(archivos().Estado(e.graf / "x").Existe());
        EXPECT_EQ(e.Elementos(), 9);
    }
    {
        // A destination that is a file is logged as a missing folder; both units still go into the
        // document, 6 elements, and no list is written.
        SCOPED_TRACE("DatGraf es un archivo");
        Entorno e({"U1", "U2"});
        std::ofstream(e.graf / "f") << "x";
        e.imp->valPathDatGraf = e.graf / "f";
        e.imp->UnidadElegida = TodasLasUnidades;
        e.imp->Check3 = true;
        EXPECT_EQ(e.imp->ImportarFICC(), ImportacionFICC::Fin::Final);
        EXPECT_TRUE(e.EnLog("ERR: La carpeta de archivos gráficos no existe: " + e.graf / "f"));
        EXPECT_EQ(e.Elementos(), 6);
        EXPECT_FALSE(archivos().Estado(e.gen / "016080U.lag").Existe());
    }
    {
        SCOPED_TRACE("una ruta que no cabe en la lista");
        Entorno e({"U1"});
        // A folder name of 120 characters makes the unit paths too long for the list; the run
        // still ends normally and the log says so.
        const std::string honda = e.graf / std::string(120, 'c');
        archivos().CreaCarpeta(honda);
        e.imp->valPathDatGraf = honda;
        e.imp->UnidadElegida = TodasLasUnidades;
        e.imp->Check3 = true;
        EXPECT_EQ(e.imp->ImportarFICC(), ImportacionFICC::Fin::Final);
        const auto log = e.Log();
        EXPECT_NE(std::find_if(log.begin(), log.end(),
                               [](const std::string& l) { return l.find("demasiado largo para la lista") != std::string::npos; }),
                  log.end());
    }
    {
        SCOPED_TRACE("el documento se va durante la lectura");
        Entorno e({"U1", "U2", "U3"});
        e.imp->UnidadElegida = TodasLasUnidades;
        // Dropping the document at bar value 1 leaves the first unit's three elements and makes
        // the run end with Parada.
        e.principal.alValor = [&](double v) {
            if (v == 1) e.imp->valDat = nullptr;
        };
        EXPECT_EQ(e.imp->ImportarFICC(), ImportacionFICC::Fin::Parada);
        EXPECT_TRUE(e.EnLog("ERROR: El archivo gráfico se cerró durante la importación."));
        EXPECT_EQ(e.Elementos(), 3);
    }
    {
        SCOPED_TRACE("el documento se va mientras se elige la tabla");
        Entorno e({"U1"});
        e.imp->UnidadElegida = TodasLasUnidades;
        // Dropping the document while the table is chosen cuts the log to the title, a blank line
        // and the error, before the "Hacia Centroides" line; no element is read.
        e.imp->PideTabla = [&](const std::string&, const std::string&) {
            e.imp->valDat = nullptr;
            return std::unique_ptr<ServicioTabla>();
        };
        EXPECT_EQ(e.imp->ImportarFICC(), ImportacionFICC::Fin::Parada);
        EXPECT_EQ(e.Log(), (std::vector<std::string>{"IMPORTACION DE FICC CLASICO DE URBANA (FICC-DGC-Clásico)", "",
                                                     "ERROR: No hay archivo gráfico abierto: se abandona la importación."}));
        EXPECT_EQ(e.Elementos(), 0);
    }
}

// One reader over every unit reads each section file once, in any order of
// the units, and gives each unit the records it gave alone.
TEST(ImportacionFICC, ElLectorNoReleeLosArchivosPorUnidad) {
    // One reader serves four units, asked for in a mixed order with a repeat and one unknown unit,
    // X.
    Entorno e({"A", "B", "C", "D"});
    CodigosDGC dgc(VarianteFICC::ClasicoUrbana, *e.d);
    LectorUnidadCaptura l(VarianteFICC::ClasicoUrbana, *e.d, dgc);
    l.ArchivoBase = e.datos / "setU";
    l.TipoSeparador = 2;
    l.TamañoDeCodigo = false;
    for (const char* u : {"C", "A", "D", "B", "C", "X"}) {
        SCOPED_TRACE(u);
        l.UnidadElegida = u;
        bool cancelar = false;
        l.LeerUnidadCaptura(cancelar);
        // Each known unit has one tramo, one point and one text, the repeat of C gives the same
        // counts, and X gives zeros.
        const int n = std::string(u) == "X" ? 0 : 1;
        EXPECT_EQ(l.TramosLeidos, n);
        EXPECT_EQ(l.PuntosLeidos, n);
        EXPECT_EQ(l.TextosLeidos, n);
    }
}

}  // namespace

namespace {

// ---- MUC sets ---------------------------------------------------------------------

// Every unit of a rural MUC set, each in a graphic file of its own: the MUC
// titles and seed table, the list of rural units with their polygon and
// sector, "Final." at the end.
TEST(ImportacionFICC, MUCRusticaTodasLasUnidadesConUnArchivoCadaUna) {
    // Five rural MUC units, written out of order; the rows of the list below come out sorted.
    Entorno e({"28900A012", "28900B012", "28900A003", "28900C007", "28900A001"}, true, FormatoFICC::MUC);
    // With the MUC seed present and the table not asked for, PideTabla gets the seed both as the
    // seed and as the preset.
    std::ofstream(e.programa / "TabFICCImpMUCV2.tbf") << "x";
    e.imp->valPedirTabla = false;
    std::string semilla, preset;
    e.imp->PideTabla = [&](const std::string& s, const std::string& p) -> std::unique_ptr<ServicioTabla> {
        semilla = s, preset = p;
        return nullptr;
    };
    // Fails the test if the run asks for centroid codes at all.
    e.imp->PideCentroides = [] {
        ADD_FAILURE() << "centroid codes asked in a MUC run";
        return CentroidesFICC{};
    };
    e.imp->UnidadElegida = TodasLasUnidades;
    e.imp->Check3 = true;
    e.imp->Check4 = true;
    EXPECT_EQ(e.imp->ImportarFICC(), ImportacionFICC::Fin::Final);
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(semilla, e.programa / "TabFICCImpMUCV2.tbf");
    EXPECT_EQ(preset, semilla);

    const std::string titulo = "Importar Parcelario de Rústica FICC-DGC-MUC";
    // Bounds "0 4" for five units; 15 elements are five units of three each.
    EXPECT_EQ(e.principal.eventos.front(), "inicio " + titulo + " 0 4");
    EXPECT_EQ(e.Elementos(), 15);
    const auto log = e.Log();
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[0], "IMPORTACION DE PARCELARIO DE RUSTICA FICC-DGC-MUC");
    // MUC runs have no "Hacia Centroides" line: the title is followed by a blank line.
    EXPECT_EQ(log[1], "");
    EXPECT_EQ(log.back(), "Final.");
    const std::string carpeta = e.graf / "280900R";
    for (const std::string& l :
         {std::string("Se normalizan las referencias de subparcelas."), "Carpeta destino: " + carpeta,
          "Lista de archivos .slv en " + e.gen / "280900R.lag", "Archivo de Atributos: " + e.datos / "setR.a",
          std::string("Total 3 Atributos."), std::string("** Unidad de Captura: 28900B012  (Polígono: 12)"),
          "** Archivo para la Unidad de Captura: " + carpeta + "/280900R28900B012.slv"})
        EXPECT_TRUE(e.EnLog(l)) << l;
    // The file names are built from the run's own unit list, so they follow whatever names
    // Unidades() gives.
    for (const std::string& u : e.imp->Unidades())
        EXPECT_EQ(ElementosDe(carpeta + "/280900R" + u + ".slv"), 3) << u;
    // The list rows carry an empty name in brackets for these rural units, in sorted unit order.
    EXPECT_EQ(LeeConPython(e.gen / "280900R.lag"),
              "1 D0000E0C 4 4 0 5 160 960\n"
              "1 0 0 0 [] [" + carpeta + "/280900R28900A001.slv]\n"
              "3 0 0 0 [] [" + carpeta + "/280900R28900A003.slv]\n"
              "12 0 0 0 [] [" + carpeta + "/280900R28900A012.slv]\n"
              "12 1 0 0 [] [" + carpeta + "/280900R28900B012.slv]\n"
              "7 2 0 0 [] [" + carpeta + "/280900R28900C007.slv]\n"
              "ceros\n");
}

// An attribute file whose header is not "AC": said in the log and the
// report box, no message box (the script has none), no attribute.
TEST(ImportacionFICC, MUCCabeceraDeAtributos) {
    Entorno e({"UC1"}, false, FormatoFICC::MUC);
    std::string a;
    {
        std::ifstream f(e.datos / "setU.a", std::ios::binary);
        a.assign(std::istreambuf_iterator<char>(f), {});
    }
    // The written file must start with "AC" for the change below to hit the second header
    // character.
    ASSERT_EQ(a.substr(0, 2), "AC");
    // Only the second character is changed, so the log names character 2 and the expected 'C'.
    a[1] = 'B';
    std::ofstream(e.datos / "setU.a", std::ios::binary) << a;
    e.imp->UnidadElegida = "UC1";
    EXPECT_EQ(e.imp->ImportarFICC(), ImportacionFICC::Fin::Final);
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_TRUE(e.EnLog("ERROR: Carácter 2 de cabecera no es 'C'"));
    EXPECT_TRUE(e.EnLog("Total 0 Atributos."));
    EXPECT_EQ(e.Log()[0], "IMPORTACION DE PARCELARIO DE URBANA FICC-DGC-MUC");
    // The unit is read all the same: its attribute is then missing.
    EXPECT_EQ(e.Elementos(), 3);
    // The unit's tramo still comes in, and the log names the code that was written short and its
    // registered form, with the attribute missing.
    EXPECT_TRUE(e.EnLog("ERROR: Código DGC 5201 (transformado a 005201), Tramo 1. No se encontró el atributo."));
}

}  // namespace
