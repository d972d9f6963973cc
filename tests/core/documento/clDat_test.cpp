// State, properties, header settings and the information text of the
// graphic document.
#include <functional>

#include "core/vocabulario/defDat.h"
#include "tests/support/DocumentoPrueba.h"

using namespace prueba_documento;
using A = AccesoDocumento;

namespace {

// An open new document in a temporary folder.
struct DocumentoAbierto {
    // Temporary folder that holds the document file for the life of the fixture.
    CarpetaPrueba carpeta;
    clDat doc;
    DatINI d;
    // tipoGeo is passed to Apertura as the georeference type, which BloqueoGeorreferencia later
    // reports; the default 0 is the type that accepts both scale and angle.
    explicit DocumentoAbierto(std::int16_t tipoGeo = 0) {
        // Apertura must build the header settings before Inicio opens the document with them; d
        // stays a member alongside doc for the fixture's whole life.
        d = Apertura(carpeta / "doc.slv", false, tipoGeo);
        doc.Inicio(d, nullptr, "");
    }
};

}  // namespace

// A document that never received Inicio must refuse every listed member with error 51500 and text
// "No Inicializado (clDat)". The calls after the loop are the exceptions: the test fails if any of
// them throws.
TEST(ClDatEstado, SinInicializarTodoFallaSalvoLasExcepciones) {
    clDat doc;
    double f = 2;
    DatINI d;
    BloqueParametrosGraf b;
    const std::vector<std::pair<const char*, std::function<void()>>> miembros = {
        {"Modificado", [&] { doc.Modificado(); }},
        {"MarcaModificado", [&] { doc.MarcaModificado(); }},
        {"SoloConsulta", [&] { doc.SoloConsulta(); }},
        {"NombreArchivo", [&] { doc.NombreArchivo(); }},
        {"FijaNombreArchivo", [&] { doc.FijaNombreArchivo("x"); }},
        {"FijaEdicionCodigos", [&] { doc.FijaEdicionCodigos(true); }},
        {"EscalaRef", [&] { doc.EscalaRef(); }},
        {"FijaFactorEscala", [&] { doc.FijaFactorEscala(f); }},
        {"NumeroElementos", [&] { doc.NumeroElementos(); }},
        {"Titulo", [&] { doc.Titulo(); }},
        {"Info", [&] { doc.Info(); }},
        {"DatosCabecera", [&] { doc.DatosCabecera(d); }},
        {"FijaGeorreferencia", [&] { doc.FijaGeorreferencia(1, d); }},
        {"FijaBloqueParametros", [&] { doc.FijaBloqueParametros(b); }},
        {"FijaCuadricula", [&] { doc.FijaCuadricula(true, true, 1, 1); }},
        {"AmpliaExtension", [&] { doc.AmpliaExtension(1, 2, 3); }},
        {"VuelcaDatos", [&] { doc.VuelcaDatos(); }},
        {"VuelcaCodigos", [&] { doc.VuelcaCodigos(); }},
        {"QuitaSeleccion", [&] { doc.QuitaSeleccion(); }},
        {"QuitaMarcas", [&] { doc.QuitaMarcas(); }},
        {"QuitaMarcasTemporales", [&] { doc.QuitaMarcasTemporales(); }},
        {"AmpliaErroresSuperficie", [&] { doc.AmpliaErroresSuperficie(); }},
    };
    for (const auto& [nombre, f] : miembros) {
        SCOPED_TRACE(nombre);
        EXPECT_EQ(ErrorDe(51500, f), "No Inicializado (clDat)");
    }
    // FijaFactorEscala takes its argument by reference; f still being 2 shows the uninitialized
    // call left it untouched.
    EXPECT_EQ(f, 2.0);
    EXPECT_FALSE(doc.Inicializado());
    doc.FijaSoloConsulta(false);
    doc.FijaOcultaUrbana(true);
    doc.FijaOcultaRustica(true);
    doc.FijaSinCatastro(true);
    doc.FijaTrazoFino(true);
    doc.MarcaSuperficiesDesfasadas();
    doc.GuardaSiModificado(true, true);
    doc.BloqueaArchivo();
    doc.DesbloqueaArchivo();
}

TEST(ClDatEstado, FactorEscala) {
    DocumentoAbierto a;
    struct Caso {
        double dado, guardado;
        bool modifica;
    };
    // 0.005 and 100.5 fall outside the accepted range and come back as 1.0; since the header
    // already held 1.0 nothing changes and the document stays unmodified. 100 and 0.01 are kept
    // and mark it modified.
    const Caso casos[] = {{0.005, 1.0, false}, {100, 100, true}, {100.5, 1.0, false}, {0.01, 0.01, true}};
    for (const auto& c : casos) {
        // Each case starts from factor 1.0 in an unmodified document, so Modificado reflects only
        // that case's call.
        A::Cabecera(a.doc).FactorEscala = 1.0;
        a.doc.GuardaSiModificado(false, false);
        double v = c.dado;
        a.doc.FijaFactorEscala(v);
        EXPECT_EQ(v, c.guardado);
        EXPECT_EQ(A::Cabecera(a.doc).FactorEscala, c.guardado);
        EXPECT_EQ(a.doc.Modificado(), c.modifica) << c.dado;
    }
    a.doc.GuardaSiModificado(false, false);
    // Reading a stored factor of 250 gives 1.0 and also writes 1.0 back into the header, yet the
    // document is not marked modified.
    A::Cabecera(a.doc).FactorEscala = 250;
    EXPECT_EQ(a.doc.FactorEscala(), 1.0);
    EXPECT_EQ(A::Cabecera(a.doc).FactorEscala, 1.0);
    EXPECT_FALSE(a.doc.Modificado());
}

TEST(ClDatEstado, EscalaYAnguloSegunElTipoDeGeorreferencia) {
    struct Caso {
        std::int16_t tipo;
        std::array<double, 3> escala;
        double angulo;
        bool modifica;
    };
    // Type 0 writes the scale to slots 0 and 2 and keeps the angle; type 1 writes slots 0 and 1
    // and leaves the angle at 0; type 2 refuses both and leaves the document unmodified.
    const Caso casos[] = {
        {0, {750, 0, 750}, 0.5, true},
        {1, {750, 750, 0}, 0.0, true},
        {2, {0, 0, 0}, 0.0, false},
    };
    for (const auto& c : casos) {
        DocumentoAbierto a(c.tipo);
        a.doc.GuardaSiModificado(false, false);
        a.doc.FijaEscalaRef(750);
        a.doc.FijaAnguloGiro(0.5);
        EXPECT_EQ(A::Cabecera(a.doc).EscalaRef, c.escala);
        EXPECT_EQ(a.doc.AnguloGiro(), c.angulo);
        EXPECT_EQ(a.doc.BloqueoGeorreferencia(), c.tipo);
        EXPECT_EQ(a.doc.Modificado(), c.modifica);
    }
}

TEST(ClDatEstado, TextosYBanderasDeLaCabecera) {
    DocumentoAbierto a;
    clDat& doc = a.doc;
    doc.GuardaSiModificado(false, false);

    // An empty folder still marks the document modified and sets IndCarpetaFotos, and Info then
    // shows the folder "/datos/imagenes/".
    doc.FijaCarpetaFotos("");
    EXPECT_TRUE(doc.Modificado());
    EXPECT_EQ(A::Cabecera(doc).Indicadores & IndCarpetaFotos, IndCarpetaFotos);
    EXPECT_NE(doc.Info().find("Carpeta de Fotografías: /datos/imagenes/\r\n"), std::string::npos);

    doc.GuardaSiModificado(false, false);
    // The name is trimmed before it is stored and the flag is set.
    doc.FijaBaseDatosCatastral("  /bd/Catastro  ");
    EXPECT_EQ(doc.BaseDatosCatastral(), "/bd/Catastro");
    EXPECT_TRUE(A::Cabecera(doc).Indicadores & IndBaseDatosCatastral);
    doc.GuardaSiModificado(false, false);
    // Letter case is ignored when comparing, so the same name in other case does not mark
    // modified, but the new spelling is still stored.
    doc.FijaBaseDatosCatastral("/BD/CATASTRO");
    EXPECT_FALSE(doc.Modificado());
    EXPECT_EQ(doc.BaseDatosCatastral(), "/BD/CATASTRO");
    // An empty name clears IndBaseDatosCatastral.
    doc.FijaBaseDatosCatastral("");
    EXPECT_FALSE(A::Cabecera(doc).Indicadores & IndBaseDatosCatastral);

    // A stored list containing a NUL byte reads back as empty.
    A::Cabecera(doc).ListaImagenesIDRef = std::string("ab\0cd", 5);
    EXPECT_EQ(doc.ListaImagenesIDRef(), "");
    doc.GuardaSiModificado(false, false);
    doc.FijaListaImagenesIDRef(" uno ");
    EXPECT_EQ(doc.ListaImagenesIDRef(), "uno");
    EXPECT_TRUE(doc.Modificado());

    doc.GuardaSiModificado(false, false);
    // Setting the colour already held does not mark modified; a different one does.
    doc.FijaColorFondo(doc.ColorFondo());
    EXPECT_FALSE(doc.Modificado());
    doc.FijaColorFondo(0x123456);
    EXPECT_TRUE(doc.Modificado());

    EXPECT_FALSE(doc.HayImagenReferencia());
    doc.FijaImagenReferencia(2, "ref.jpg", CoordenadaIndefinida, 0);
    EXPECT_TRUE(doc.HayImagenReferencia());

    // Type 240 with a municipality alone is not enough: HayCarpetaCroquis also needs the
    // delegation.
    A::Cabecera(doc).TipoCarpetaCroquis = 240;
    A::Cabecera(doc).MunicipioCroquis = 7;
    EXPECT_FALSE(doc.HayCarpetaCroquis());
    A::Cabecera(doc).DelegacionCroquis = 41;
    EXPECT_TRUE(doc.HayCarpetaCroquis());
}

TEST(ClDatEstado, TituloSeleccionYListaDeNombres) {
    DocumentoAbierto a;
    clDat& doc = a.doc;
    // The name is trimmed, and the title wraps it as "-(name)"; read-only mode adds "-(SOLO
    // CONSULTA)" before it.
    doc.FijaNombreArchivo(" C:/A.slv ");
    EXPECT_EQ(doc.NombreArchivo(), "C:/A.slv");
    EXPECT_EQ(doc.Titulo(), "-(C:/A.slv)");
    doc.FijaSoloConsulta(true);
    EXPECT_EQ(doc.Titulo(), "-(SOLO CONSULTA)-(C:/A.slv)");

    EXPECT_EQ(doc.PrimerSeleccionado(), NingunoLargo);
    EXPECT_EQ(doc.NumeroSeleccionados(), 0);
    // The selection is set straight through the access helper: first selected 5, count 3.
    A::Selecciona(doc, 5, 3);
    EXPECT_EQ(doc.PrimerSeleccionado(), 5);
    EXPECT_EQ(doc.NumeroSeleccionados(), 3);
    // Turning on code editing drops the selection and resets PrimerSeleccionado to NingunoLargo.
    doc.FijaEdicionCodigos(true);
    EXPECT_FALSE(doc.HaySeleccion());
    EXPECT_EQ(doc.PrimerSeleccionado(), NingunoLargo);

    // Asking for the name list has no effect while ListaNombres2 is empty. Once the list has an
    // entry the request holds, and emptying the list turns UsaListaNombres false again without
    // another call.
    doc.FijaUsaListaNombres(true);
    EXPECT_FALSE(doc.UsaListaNombres());
    { RegNombreLista punto; punto.Nombre = "X"; A::ListaNombres2(doc).push_back(punto); }
    doc.FijaUsaListaNombres(true);
    EXPECT_TRUE(doc.UsaListaNombres());
    A::ListaNombres2(doc).clear();
    EXPECT_FALSE(doc.UsaListaNombres());
}

TEST(ClDatEstado, MarcaSuperficiesDesfasadas) {
    DocumentoAbierto a;
    clDat& doc = a.doc;
    doc.GuardaSiModificado(false, false);
    // Without IndHaySuperficies this call does nothing; once the flag is set, it marks the
    // surfaces out of date and the document modified.
    doc.MarcaSuperficiesDesfasadas();
    EXPECT_FALSE(doc.Modificado());
    EXPECT_FALSE(doc.SuperficiesDesfasadas());
    A::Cabecera(doc).Indicadores |= IndHaySuperficies;
    EXPECT_TRUE(doc.HaySuperficies());
    doc.MarcaSuperficiesDesfasadas();
    EXPECT_TRUE(doc.Modificado());
    EXPECT_TRUE(doc.SuperficiesDesfasadas());
}

TEST(ClDatEstado, InformacionDelDocumento) {
    CarpetaPrueba c;
    const std::string ruta = Copia(c, "elementos.slv");
    clDat doc;
    DatINI d = Apertura(ruta);
    doc.Inicio(d, nullptr, "");
    doc.FijaModoVisualizacion(256);
    // The full text for elements.slv in mode 256: sections separated by blank lines, coordinates
    // right-aligned with three decimals, and "\r\n" line ends.
    const std::string t = doc.Info();
    EXPECT_EQ(doc.ModoVisualizacion(), 256);
    const std::string esperado =
        "Archivo Gráfico: " + ruta + "\r\n\r\n"
        "Estilo inicial: " + defDat::NombreModoEstilo(11) + "\r\n"
        "Fecha de creación: 09/12/2025 06:00:00\r\n"
        "Fecha de la última modificación: 10/12/2025 18:00:00\r\n"
        "Número de elementos: 11\r\n"
        "Número de códigos: 11  (Usados: 11)\r\n\r\n"
        "Escala de Ref.: 500\r\n"
        "Angulo de Giro: 0.00\r\n\r\n"
        "X Mínima:        90.000\r\n"
        "X Máxima:       120.000\r\n"
        "Y Mínima:       149.000\r\n"
        "Y Máxima:       214.000\r\n"
        "Z Mínima:        -5.000\r\n"
        "Z Máxima:        75.500\r\n\r\n"
        "Hay cálculo de superficies con fecha: 01/01/2099 00:00:00\r\n\r\n"
        "Imagen Digital de Referencia: /datos/imagenes/ref.jpg\r\n"
        "Archivo Gráfico de Referencia: referencia.slv\r\n"
        "Carpeta de Croquis Catastrales:\r\n"
        "  Del: 41   Sevilla Delegación\r\n"
        "  Mun: 091   Sevilla\r\n"
        "  Id: U\r\n"
        "\r\n";
    EXPECT_EQ(t, esperado);
    // With no cadastre, the initial style, the sketch folder and the reference graphic file all
    // drop out of the text.
    doc.FijaSinCatastro(true);
    const std::string s = doc.Info();
    EXPECT_EQ(s.find("Estilo inicial"), std::string::npos);
    EXPECT_EQ(s.find("Croquis"), std::string::npos);
    EXPECT_EQ(s.find("Archivo Gráfico de Referencia"), std::string::npos);
}

// The information text writes its numbers as the status bar writes the
// coordinates: with the regional decimal separator.
TEST(ClDatEstado, InformacionConSeparadorRegional) {
    // Replaces the system with one whose regional decimal separator is a comma.
    struct SistemaComa : Sistema {
        std::string SeparadorDecimalRegional() const override { return ","; }
    } coma;
    Sistema* anterior = &sistema();
    // The comma system must be installed before Inicio and Info run. It is restored before the
    // checks, so a failing expectation cannot leave it in place for later tests.
    InstalaSistema(&coma);
    CarpetaPrueba c;
    const std::string ruta = Copia(c, "elementos.slv");
    clDat doc;
    DatINI d = Apertura(ruta);
    doc.Inicio(d, nullptr, "");
    const std::string t = doc.Info();
    InstalaSistema(anterior);
    for (const char* linea : {"Angulo de Giro: 0,00\r\n", "X Mínima:        90,000\r\n", "Z Mínima:        -5,000\r\n",
                              "Z Máxima:        75,500\r\n"})
        EXPECT_NE(t.find(linea), std::string::npos) << linea;
    // No number anywhere in the text may keep a point as its separator.
    EXPECT_EQ(t.find(".000"), std::string::npos);
}
