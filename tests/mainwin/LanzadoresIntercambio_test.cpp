// The launchers of the exchange windows walked over a recording host: the
// steps of each row in order, the inputs each window gets, the questions and
// their answers, the steps whose failure is skipped, and the texts.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "core/base/ErrorSistema.h"
#include "mainwin/LanzadoresIntercambio.h"
#include "tests/support/AccesoDocumento.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"

using namespace ArchivoIntercambio;

namespace {

// The main window as a log of what the launcher asks of it.
struct Anfitrion : AnfitrionIntercambio {
    // The document the host returns; PuertaDocumento passes only when it is set.
    clDat* dat = nullptr;
    // When true, the read-only gate refuses, which ends the launcher before any other step.
    bool soloConsulta = false;
    // The menu entry's enabled state. ActivaEntrada changes it and logs off or on; a launcher that
    // finds it false stops silently.
    bool activa = true;
    // When false, the window is not available: the launcher beeps and stops without touching the
    // entry.
    bool registrada = true;
    // The step (as logged) that throws the system's error.
    std::string falla;
    std::string log;

    // Steps are logged in call order, separated by spaces. The step named by falla is logged
    // before it throws, so the failing step still appears in the log.
    void Anota(const std::string& t) {
        log += (log.empty() ? "" : " ") + t;
        if (t == falla) throw ErrorSistema(BaseError + 5, "falla");
    }
    std::string Titulo() const override { return "Principal"; }
    // The title passed in is logged. This shows that the classic DGC imports pass their own title
    // and the other rows pass the host's Titulo.
    bool PuertaSoloConsulta(const std::string& titulo) override {
        Anota("solo(" + titulo + ")");
        return !soloConsulta;
    }
    bool PuertaDocumento() override {
        Anota("doc");
        return dat != nullptr;
    }
    clDat* Documento() override { return dat; }
    bool EntradaActiva(const Lanzador&) override { return activa; }
    void ActivaEntrada(const Lanzador&, bool a) override {
        activa = a;
        Anota(a ? "on" : "off");
    }
    bool Registrada(const Lanzador&) override { return registrada; }
    void Anula() override { Anota("anula"); }
    void GuardaPuntosRef() override { Anota("ptsref"); }
    void Filtro() override { Anota("filtro"); }
    void Visualizacion() override { Anota("vis"); }
    // Only the fact that a status message was shown is logged, not its text.
    void Mensaje(const std::string& t) override { Anota("msg"), (void)t; }
    void MensajeDefecto() override { Anota("defecto"); }
    bool Crea(const Lanzador&) override {
        Anota("crea");
        return true;
    }
    // Each input handed to the window is logged by a short name. SoloMUC and PedirTabla carry
    // their values, so the log shows muc= and tabla= with 0 or 1. A property missing from the map
    // would make at throw.
    void Entrega(const Lanzador&, Propiedad p, bool soloMUC, bool pedirTabla) override {
        static const std::map<Propiedad, std::string> n = {
            {Propiedad::CopyRight, "copy"}, {Propiedad::Dat, "dat"},   {Propiedad::PathDatGraf, "graf"},
            {Propiedad::PathDatImag, "imag"}, {Propiedad::PathDatFmt, "fmt"}, {Propiedad::PathDatSimb, "simb"}};
        if (p == Propiedad::SoloMUC) Anota(std::string("muc=") + (soloMUC ? "1" : "0"));
        else if (p == Propiedad::PedirTabla) Anota(std::string("tabla=") + (pedirTabla ? "1" : "0"));
        else Anota(n.at(p));
    }
    void Icono(const Lanzador&) override { Anota("icono"); }
    void Muestra(const Lanzador&) override { Anota("muestra"); }
    void Inicio(const Lanzador&) override { Anota("inicio"); }
};

const Lanzador& Fila(const std::string& entrada) {
    // LanzadorDe gives a null pointer when no row has this entry name.
    const Lanzador* l = LanzadorDe(entrada);
    // The rest of the test runs this row: without it the test stops here
    // (the framework reports the exception as the test's failure).
    if (!l) throw std::runtime_error("no launcher row for " + entrada);
    return *l;
}

}  // namespace

// Every row on an empty classic file with codes, every question answered
// yes: the steps in the row's order and the inputs in theirs.
TEST(LanzadoresIntercambio, PasosEnOrden) {
    // Scripted notices shared by every case: each expected notice is queued before the launch, and
    // Agotado checks that all of them were shown.
    GuionAvisos avisos;
    DocumentoPrueba d;
    // A code in the document; without one, the DXF import stops with its no-codes notice.
    d.Codigo("L", 201);
    // Both classic imports pass their own title, set the filter after the view mode and its
    // message, and hand muc=0 and tabla=1, as style 11 does in the next test. The 2007 and SHP
    // rows hand no SoloMUC, only PedirTabla.
    const std::string clasico = "solo(Importar Parcelario de Urbana (FICC-DGC-Clásico)) doc off anula vis msg filtro";
    const std::string finImportacion = " crea copy dat muc=0 tabla=1 graf imag icono muestra inicio";
    struct Caso {
        const char* entrada;
        const char* aviso;  // the notice answered, "" none
        std::string pasos;
    } casos[] = {
        {"mnuArchivoImportarUrbanaDGC", "estilo Clásico.", clasico + finImportacion},
        {"mnuArchivoImportarRusticaDGC", "estilo Clásico.",
         "solo(Importar Parcelario de Rústica (FICC-DGC-Clásico)) doc off anula vis msg filtro" + finImportacion},
        {"mnuArchivoImportarUrbana2007DGC", "únicamente los centroides estilo MUC.",
         "solo(Principal) doc off anula filtro vis msg crea copy dat tabla=1 graf imag icono muestra inicio"},
        {"mnuArchivoImportarRustica2007DGC", "únicamente los centroides estilo MUC.",
         "solo(Principal) doc off anula filtro vis msg crea copy dat tabla=1 graf imag icono muestra inicio"},
        {"mnuArchivoImportarSHP", "únicamente los centroides estilo MUC.",
         "solo(Principal) doc off anula filtro vis msg crea copy dat tabla=1 graf imag icono muestra inicio"},
        // The DXF import resets the filter before the view mode and its text.
        {"mnuArchivoImportarDXF", "", "solo(Principal) doc off anula filtro vis msg crea copy dat icono muestra inicio"},
        {"mnuArchivoImportarInfoDXF", "", "off anula msg crea copy icono muestra inicio"},
        {"mnuArchivoImportarReunion", "",
         "solo(Principal) doc off anula ptsref filtro vis msg crea copy dat icono muestra inicio"},
        {"mnuArchivoExportarUrbanaDGC", "", "solo(Principal) off anula vis msg crea copy fmt imag icono muestra inicio"},
        {"mnuArchivoExportarRusticaDGC", "¿ Desea continuar ?",
         "solo(Principal) off anula vis msg crea copy fmt imag icono muestra inicio"},
        {"mnuArchivoExportarUrbana2007DGC", "", "solo(Principal) off anula vis msg crea copy fmt imag icono muestra inicio"},
        {"mnuArchivoExportarRustica2007DGC", "",
         "solo(Principal) off anula vis msg crea copy fmt imag icono muestra inicio"},
        {"mnuArchivoExportarDXF", "", "solo(Principal) doc"},  // empty: nothing to export
        {"mnuArchivoExportarSimbolo", "", "solo(Principal) doc"},
    };
    // One case per launcher row, so a row added to the table fails here until it is given its
    // steps.
    ASSERT_EQ(std::size(casos), Lanzadores().size());
    for (const Caso& c : casos) {
        Anfitrion a;
        a.dat = &*d;
        // A notice with a question mark is a yes/no question and is answered Yes; every other
        // notice is acknowledged with OK.
        if (*c.aviso) avisos->EsperaMensaje(c.aviso, std::string(c.aviso).find('?') != std::string::npos ? vbYes : vbOK);
        // On a document with no elements, both exports show the no-elements notice and stop after
        // the document check.
        if (std::string(c.entrada).find("DXF") != std::string::npos &&
            std::string(c.entrada).find("Exportar") != std::string::npos)
            avisos->EsperaMensaje(" no contiene elementos gráficos.");
        if (std::string(c.entrada) == "mnuArchivoExportarSimbolo")
            avisos->EsperaMensaje(" no contiene elementos gráficos.");
        Lanza(Fila(c.entrada), a);
        EXPECT_EQ(a.log, c.pasos) << c.entrada;
        EXPECT_TRUE(avisos->Agotado()) << c.entrada;
    }
    // With an element the exports of the document open their windows; the
    // DXF export has no Inicio, the symbol takes its folder.
    cldGElto e;
    // A two-point element with the code already in the document gives both exports something to
    // write.
    e.Codigo("L");
    e.Tipo(201);
    e.AñadePunto(0, 0, 0);
    e.AñadePunto(1, 1, 0);
    d->AñadeElto(e);
    // The DXF export hands fmt and dat and never reaches Inicio. The symbol export hands simb in
    // place of fmt.
    for (const auto& [entrada, pasos] : std::map<std::string, std::string>{
             {"mnuArchivoExportarDXF", "solo(Principal) doc off anula vis msg crea copy fmt dat icono muestra"},
             {"mnuArchivoExportarSimbolo", "solo(Principal) doc off anula vis msg crea copy simb dat icono muestra"}}) {
        Anfitrion a;
        a.dat = &*d;
        Lanza(Fila(entrada), a);
        EXPECT_EQ(a.log, pasos) << entrada;
    }
    // No case beeped, because the default host reports every window as registered.
    EXPECT_EQ(avisos->pitidos, 0);
}

// The style sets and what the imports ask and hand on: the notice (its
// distinctive sentence, "" none), valSoloMUC and valPedirTabla.
TEST(LanzadoresIntercambio, EstilosDeLasImportaciones) {
    GuionAvisos avisos;
    DocumentoPrueba d;
    d.Codigo("L", 201);
    struct Caso {
        const char* entrada;
        std::int16_t estilo;
        const char* aviso;
        const char* entradas;
    } casos[] = {
        {"mnuArchivoImportarUrbanaDGC", 11, "Se utilizarán los centroides estilo Clásico.", "muc=0 tabla=1"},
        {"mnuArchivoImportarUrbanaDGC", 22, "Se utilizarán únicamente los centroides estilo MUC.", "muc=1 tabla=0"},
        {"mnuArchivoImportarRusticaDGC", 33, "Se utilizarán únicamente los centroides estilo MUC.", "muc=1 tabla=0"},
        {"mnuArchivoImportarRusticaDGC", 44, "Se utilizarán únicamente los centroides estilo MUC.", "muc=1 tabla=1"},
        {"mnuArchivoImportarUrbanaDGC", 66, "tiene como estilo inicial: Libre 7Dcha MUC.", "muc=1 tabla=1"},
        {"mnuArchivoImportarUrbana2007DGC", 22, "", "tabla=0"},
        {"mnuArchivoImportarUrbana2007DGC", 33, "preferentemente los centroides estilo Urbana MUC.", "tabla=0"},
        {"mnuArchivoImportarUrbana2007DGC", 11, "tiene como estilo inicial: Clásico.", "tabla=1"},
        {"mnuArchivoImportarRustica2007DGC", 22, "preferentemente los centroides estilo Rústica MUC.", "tabla=0"},
        {"mnuArchivoImportarRustica2007DGC", 33, "", "tabla=0"},
        {"mnuArchivoImportarRustica2007DGC", 55, "preferentemente los centroides estilo Rústica MUC.", "tabla=1"},
        {"mnuArchivoImportarSHP", 11, "únicamente los centroides estilo MUC.", "tabla=1"},
        {"mnuArchivoImportarSHP", 22, "", "tabla=0"},
        {"mnuArchivoImportarSHP", 44, "", "tabla=1"},
    };
    // In this table, tabla=0 comes only with styles 22 and 33, and muc=0 only with style 11. No
    // notice is shown for Urbana2007 with 22, Rústica2007 with 33, or SHP with 22 or 44.
    for (const Caso& c : casos) {
        // The style is written straight into the shared document's header through AccesoDocumento,
        // so each case sees only its own style.
        AccesoDocumento::Cabecera(*d).EstiloInicial = c.estilo;
        Anfitrion a;
        a.dat = &*d;
        if (*c.aviso) avisos->EsperaMensaje(c.aviso, vbOK);
        Lanza(Fila(c.entrada), a);
        EXPECT_TRUE(avisos->Agotado()) << c.entrada << " " << c.estilo;
        std::string vistos;
        // Only the muc and tabla entries are picked out, always in this order, so the comparison
        // ignores the other steps.
        for (const char* p : {"muc=0", "muc=1", "tabla=0", "tabla=1"})
            if (a.log.find(p) != std::string::npos) vistos += (vistos.empty() ? "" : " ") + std::string(p);
        EXPECT_EQ(vistos, c.entradas) << c.entrada << " " << c.estilo;
        // When a notice is expected, its buttons must be OK and Cancel with the information icon.
        // When none is expected, the list stays empty and both sides of the comparison are -1.
        EXPECT_EQ(avisos->botonesMostrados.empty() ? -1 : avisos->botonesMostrados.back(),
                  *c.aviso ? vbOKCancel + vbInformation : -1)
            << c.entrada << " " << c.estilo;
        // Cleared so the next case checks only its own notice.
        avisos->botonesMostrados.clear();
    }
}

// A refused question or check gives the entry back and stops; the Cancel of
// the classic notice leaves the view mode and the filter as they were set
// and restores the status text; the rural export's warning stops before the
// entry is touched.
TEST(LanzadoresIntercambio, RespuestasQueDetienen) {
    GuionAvisos avisos;
    struct Caso {
        const char* entrada;
        bool codigos, elementos;
        const char* aviso;
        int respuesta;
        std::string pasos;
    } casos[] = {
        {"mnuArchivoImportarDXF", false, false, "No hay códigos.", vbOK, "solo(Principal) doc off on"},
        {"mnuArchivoImportarUrbanaDGC", true, true, " ya contiene elementos gráficos.\n ¿Desea añadirle", vbNo,
         "solo(Importar Parcelario de Urbana (FICC-DGC-Clásico)) doc off on"},
        {"mnuArchivoImportarUrbanaDGC", true, false, "estilo Clásico.", vbCancel,
         "solo(Importar Parcelario de Urbana (FICC-DGC-Clásico)) doc off anula vis msg filtro defecto on"},
        {"mnuArchivoImportarSHP", true, false, "únicamente los centroides estilo MUC.", vbCancel,
         "solo(Principal) doc off on"},
        {"mnuArchivoImportarReunion", true, true, " ya contiene elementos", vbNo, "solo(Principal) doc off on"},
        {"mnuArchivoExportarRusticaDGC", false, false, "¿ Desea continuar ?", vbNo, "solo(Principal)"},
    };
    // Each refusal logs off and then on, giving the entry back. The classic Cancel logs defecto
    // for the restored status text without undoing anula, vis or filtro. The rural export's No
    // stops right after the read-only check, before off.
    for (const Caso& c : casos) {
        // A fresh document for each case, named after the entry, so the codes and elements of one
        // case never reach the next.
        DocumentoPrueba doc(DocumentoPrueba::Nuevo{std::string("r") + c.entrada + ".slv"});
        if (c.codigos) doc.Codigo("L", 201);
        if (c.elementos) {
            cldGElto e;
            e.Codigo("L");
            e.Tipo(201);
            e.AñadePunto(0, 0, 0);
            e.AñadePunto(1, 1, 0);
            doc->AñadeElto(e);
        }
        Anfitrion a;
        a.dat = &*doc;
        avisos->EsperaMensaje(c.aviso, c.respuesta);
        Lanza(Fila(c.entrada), a);
        EXPECT_EQ(a.log, c.pasos) << c.entrada;
        // Every stop leaves the entry enabled again.
        EXPECT_TRUE(a.activa) << c.entrada;
        EXPECT_TRUE(avisos->Agotado()) << c.entrada;
    }
}

// Guards: read-only, no document, an open window (the entry disabled), a
// window the program does not have (a beep before any question).
TEST(LanzadoresIntercambio, Guardas) {
    GuionAvisos avisos;
    DocumentoPrueba d;
    d.Codigo("L", 201);
    Anfitrion a;
    a.dat = &*d;
    a.soloConsulta = true;
    Lanza(Fila("mnuArchivoImportarDXF"), a);
    EXPECT_EQ(a.log, "solo(Principal)");
    // Resetting the host also clears dat, so the next launch stops at the document gate.
    a = {};
    Lanza(Fila("mnuArchivoImportarDXF"), a);
    EXPECT_EQ(a.log, "solo(Principal) doc");
    a = {};
    a.dat = &*d;
    // A disabled entry means the window is already open; the launcher stops after the document
    // check with no beep.
    a.activa = false;
    Lanza(Fila("mnuArchivoImportarSHP"), a);
    EXPECT_EQ(a.log, "solo(Principal) doc");
    EXPECT_EQ(avisos->pitidos, 0);
    a = {};
    a.dat = &*d;
    // An unregistered window gives one beep, and the entry is never switched off.
    a.registrada = false;
    Lanza(Fila("mnuArchivoImportarSHP"), a);
    EXPECT_EQ(a.log, "solo(Principal) doc");
    EXPECT_TRUE(a.activa);
    EXPECT_EQ(avisos->pitidos, 1);
}

// A failing step before the row's first skipped step ends the launcher with
// its error shown and the entry back; from there on it is skipped.
TEST(LanzadoresIntercambio, ErroresSaltadosDesdeSuPaso) {
    GuionAvisos avisos;
    DocumentoPrueba d;
    d.Codigo("L", 201);
    struct Caso {
        const char* entrada;
        const char* falla;
        std::string pasos;
        // mensaje says whether the error's text is expected to be shown as a notice.
        bool mensaje;
    } casos[] = {
        {"mnuArchivoExportarUrbanaDGC", "anula", "solo(Principal) off anula on", true},
        {"mnuArchivoExportarUrbanaDGC", "vis", "solo(Principal) off anula vis msg crea copy fmt imag icono muestra inicio",
         false},
        {"mnuArchivoExportarUrbana2007DGC", "anula",
         "solo(Principal) off anula vis msg crea copy fmt imag icono muestra inicio", false},
        {"mnuArchivoImportarDXF", "anula",
         "solo(Principal) doc off anula filtro vis msg crea copy dat icono muestra inicio", false},
        {"mnuArchivoImportarReunion", "muestra",
         "solo(Principal) doc off anula ptsref filtro vis msg crea copy dat icono muestra inicio", false},
        {"mnuArchivoImportarReunion", "filtro", "solo(Principal) doc off anula ptsref filtro on", true},
    };
    // The cases show where each row's skipped steps begin. ExportarUrbanaDGC stops on a failing
    // anula but runs through a failing vis. Urbana2007 and ImportarDXF skip a failing anula.
    // ImportarReunion stops on filtro but skips a failing muestra.
    for (const Caso& c : casos) {
        Anfitrion a;
        a.dat = &*d;
        a.falla = c.falla;
        // The error's text, falla, is what the user is shown.
        if (c.mensaje) avisos->EsperaMensaje("falla");
        Lanza(Fila(c.entrada), a);
        // A stop logs on right after the failing step; a skipped failure lets the row run to its
        // end.
        EXPECT_EQ(a.log, c.pasos) << c.entrada << " " << c.falla;
        EXPECT_TRUE(avisos->Agotado()) << c.entrada;
    }
}

TEST(LanzadoresIntercambio, Textos) {
    const std::string r = "/d/p.slv";
    EXPECT_EQ(PreguntaElementos(r),
              "El archivo gráfico /d/p.slv ya contiene elementos gráficos.\n ¿Desea añadirle más elementos gráficos?");
    EXPECT_EQ(AvisoEstiloMUC(r, 22), "El archivo gráfico /d/p.slv\ntiene como estilo inicial: Urbana MUC.\n\n"
                                     "Se utilizarán únicamente los centroides estilo MUC.");
    const std::string urbana = AvisoEstiloClasico(r, 11, false);
    const std::string rustica = AvisoEstiloClasico(r, 11, true);
    // The urban classic notice has 12 lines and the rural one 13, because the rural note's longer
    // opening takes an extra line.
    EXPECT_EQ(std::count(urbana.begin(), urbana.end(), '\n') + 1, 12);
    EXPECT_EQ(std::count(rustica.begin(), rustica.end(), '\n') + 1, 13);
    EXPECT_EQ(urbana,
              "El archivo gráfico /d/p.slv\ntiene como estilo inicial: Clásico.\n\n"
              "Se utilizarán los centroides estilo Clásico.\n"
              "(Para las Referencias Catastrales incompatibles con los\n"
              " centroides clásicos se utilizarán, en lo posible, los\n"
              " centroides MUC, códigos CN, CP, CI y CV).\n\n"
              "(Es posible la carga hacia centroides MUC con una tabla de\n"
              " transformación de códigos diferente a la tabla por defecto,\n"
              " pero para ello se recomienda que la carga se haga directamente\n"
              " en archivos gráficos creados con estilo inicial MUC).");
    // Only the opening of the rural note is checked, with its own line breaks.
    EXPECT_NE(rustica.find("(Para las Referencias Catastrales de Diseminado de\n urbana incompatibles con los "
                           "centroides clásicos\n se utilizarán, en lo posible, los\n centroides MUC"),
              std::string::npos);
    const std::string aviso = AvisoExportacionRustica();
    // ends_with needs C++20; only the closing lines of the rural export warning are fixed here.
    EXPECT_TRUE(aviso.ends_with("los centroides de tipo Clásico de Rústica.\n\n¿ Desea continuar ?"));
    EXPECT_EQ(AvisoSinElementos(r), "El archivo gráfico /d/p.slv no contiene elementos gráficos.");
}
