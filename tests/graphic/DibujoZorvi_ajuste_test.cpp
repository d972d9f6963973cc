// The coordinate adjustment of the background image, run on a window over a
// 300 × 200 image: prompts, clicks, the stored fit, the report and the ".geo".
#include <cmath>
#include <fstream>
#include <sstream>

#include "graphic/AjusteImagen.h"
#include "graphic/DibujoZorvi.h"
#include "tests/graphic/zorvi_prueba.h"

namespace {

using namespace zorvi_prueba;

// Binary mode keeps the CRLF endings the ".geo" comparisons expect.
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A window over "fondo.bmp" whose document holds the terrain points given as
// the image's reference points; the adjustment tools installed.
struct Fondo : Ventana {
    // The drawing tools act on the fixture's window and are installed as its executors in the
    // constructor.
    DibujoZorvi d{v};
    CargadorPrueba cargador;
    // Terrain points go into column 0 of the header's reference arrays; the one-byte "fondo.bmp"
    // only has to exist, the image itself comes from the test loader installed last.
    explicit Fondo(const std::vector<PuntoXY>& terreno, std::int16_t geoAutomatica = 0) : Ventana(false, "fondo.bmp") {
        v.FijaEjecutores(&d);
        std::ofstream(doc.carpeta / "fondo.bmp") << "x";
        DatINI g;
        doc.dat.DatosCabecera(g);
        g.NumPuntosImagen = static_cast<std::int16_t>(terreno.size());
        g.GeoAutomatica = geoAutomatica;
        g.EscalaAjusteImagen = 1000;
        for (std::size_t i = 0; i < terreno.size(); ++i) g.PuntosX[i][0] = terreno[i].X, g.PuntosY[i][0] = terreno[i].Y;
        doc.dat.FijaParametrosGeo(1, g);
        InstalaCargadorImagenes(&cargador);
    }
    // The loader is a member, so it is uninstalled before the fixture that owns it is destroyed.
    ~Fondo() { InstalaCargadorImagenes(nullptr); }
    // Looks only at text appended to the report window, whose events begin with "TextAñadir:".
    bool Informe(const std::string& parte) const {
        for (const auto& e : oyente.eventos)
            if (e.rfind("TextAñadir:", 0) == 0 && e.find(parte) != std::string::npos) return true;
        return false;
    }
};

// Image to terrain: twice the size, shifted to (1000, 2000), not turned.
PuntoXY Terreno(double x, double y) { return {1000 + 2 * x, 2000 + 2 * y}; }

// Each prompt shows the terrain point of the next click: Terreno(5, 10) gives (1010, 2020), (100,
// 10) gives (1200, 2020) and (50, 150) gives (1100, 2300).
TEST(AjusteImagen, TresClicsAjustanGuardanEInforman) {
    const PuntoXY img[3] = {{5, 10}, {100, 10}, {50, 150}};
    Fondo w({Terreno(5, 10), Terreno(100, 10), Terreno(50, 150)});
    w.guion->EsperaMensaje("A continuación debe tomar los 3 puntos de referencia para el\najuste");
    w.Inicia();
    EXPECT_EQ(w.v.Fase, 1);
    EXPECT_FALSE(w.v.valInicializado());
    EXPECT_EQ(w.oyente.ultimoMensaje, "AJUSTE: Tome el pt. 1: 1010.0000, 2020.0000");
    w.d.TomarPuntoAjuste(img[0].X, img[0].Y);
    EXPECT_EQ(w.oyente.ultimoMensaje, "AJUSTE: Tome el pt. 2: 1200.0000, 2020.0000");
    w.d.TomarPuntoAjuste(img[1].X, img[1].Y);
    EXPECT_EQ(w.oyente.ultimoMensaje, "AJUSTE: Tome el pt. 3: 1100.0000, 2300.0000");
    // The third click completes the fit and asks to write the ".geo"; answering yes writes it.
    w.guion->EsperaMensaje("¿ Desea crear el archivo " + (w.doc.carpeta / "fondo.geo") + " ?", vbYes);
    w.d.TomarPuntoAjuste(img[2].X, img[2].Y);
    // One beep for each click taken.
    EXPECT_EQ(w.Pitidos(), 3);
    EXPECT_EQ(w.v.Fase, 0);
    EXPECT_TRUE(w.v.valInicializado());
    EXPECT_TRUE(w.v.AjusteHecho);

    double x = 0, y = 0;
    // Image (20, 30) maps to (1000 + 40, 2000 + 60); the inverse brings it back.
    w.v.TransfAjuste.Aplica(20, 30, x, y);
    EXPECT_NEAR(x, 1040, 1e-6);
    EXPECT_NEAR(y, 2060, 1e-6);
    w.v.TransfInversaAjuste.Aplica(1040, 2060, x, y);
    EXPECT_NEAR(x, 20, 1e-6);
    EXPECT_NEAR(y, 30, 1e-6);
    EXPECT_TRUE(w.Informe("Pt.       X Ref.   (X Inst.)        Y Ref.   (Y Inst.)\r\n 1     1010.0000 (     5.00)     2020.0000 (    10.00)\r\n"));
    EXPECT_TRUE(w.Informe("Angulo de Giro: 0.00 grados.\r\n"));
    // The corners use the last pixel of the 300 × 200 image: 1000 + 2 × 299 = 1598 and 2000 + 2 ×
    // 199 = 2398.
    EXPECT_TRUE(w.Informe("Esquinas:          X              Y\r\n  Mínimo:       1000.000       2000.000\r\n  Máximo:       1598.000       2398.000\r\n"));
    EXPECT_TRUE(w.Informe("Si desea REPETIR el ajuste: Ctrl+J o\r\nMenú Ver > Ajuste de coordenadas.\r\n"));
    EXPECT_EQ(Lee(w.doc.carpeta / "fondo.geo"), "1000.000,2000.000\r\n1598.000,2398.000\r\n");

    // Stored in the file: saved and read again.
    w.doc.dat.GuardaSiModificado(false, false);
    clDat leido;
    DatINI d;
    std::int16_t estado = 0;
    leido.LeeCabeceraArchivo(w.doc.dat.NombreArchivo(), w.doc.dat.TextoTitulo(), d, estado);
    // Bit 1 of the flags marks the fit as stored; the image points come back as floats.
    EXPECT_TRUE(d.Banderas & 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(d.PuntosInstX[i][0], static_cast<float>(img[i].X));
        EXPECT_FLOAT_EQ(d.PuntosInstY[i][0], static_cast<float>(img[i].Y));
    }
    // Doubling on each axis shows as 2 in coefficients 0 and 3 of the first fit.
    EXPECT_NEAR(d.CoefAjuste[0][0], 2, 1e-6);
    EXPECT_NEAR(d.CoefAjuste[0][3], 2, 1e-6);
    EXPECT_NEAR(d.LimiteXMax[1], 1598, 1e-6);
    EXPECT_FLOAT_EQ(d.AnchoImagenAjuste, 300);
}

TEST(AjusteImagen, GeoQueNoSePuedeEscribirSeAvisa) {
    Fondo w({Terreno(5, 10), Terreno(100, 10), Terreno(50, 150)});
    w.guion->EsperaMensaje("A continuación debe tomar los 3 puntos");
    w.Inicia();
    std::ofstream(w.doc.carpeta / "archivo") << "x";
    // A path under a regular file cannot be created, so the write fails.
    w.v.NombreGeo = w.doc.carpeta / "archivo/fondo.geo";  // through a regular file
    w.d.TomarPuntoAjuste(5, 10);
    w.d.TomarPuntoAjuste(100, 10);
    w.guion->EsperaMensaje("¿ Desea crear el archivo", vbYes);
    w.guion->EsperaMensaje("No se pudo crear el archivo " + w.v.NombreGeo);
    w.d.TomarPuntoAjuste(50, 150);
    // The failed ".geo" only brings a message; the fit is still done.
    EXPECT_TRUE(w.v.AjusteHecho);
}

TEST(AjusteImagen, GiroNoNuloPideConfirmarElGeo) {
    // A quarter turn: the image's X runs north on the terrain.
    auto girado = [](double x, double y) { return PuntoXY{1000 - y, 2000 + x}; };
    // Image (x, y) maps to terrain (1000 − y, 2000 + x).
    Fondo w({girado(5, 10), girado(100, 10), girado(50, 150)});
    w.guion->EsperaMensaje("A continuación debe tomar los 3 puntos");
    w.Inicia();
    w.d.TomarPuntoAjuste(5, 10);
    w.d.TomarPuntoAjuste(100, 10);
    w.guion->EsperaMensaje("Angulo de Giro: 90.00 grados.", vbYes);
    // With a turn the ".geo" needs confirming; answering no leaves it unwritten while the angle,
    // π/2, is kept.
    w.guion->EsperaMensaje("El Angulo de Giro tiene un valor de: 90.00\nEl archivo .geo sólo es válido", vbNo);
    w.d.TomarPuntoAjuste(50, 150);
    EXPECT_FALSE(std::filesystem::exists(w.doc.carpeta / "fondo.geo"));
    EXPECT_NEAR(w.v.DatosIni.AnguloGiro[0], std::acos(0.0), 1e-6);
}

TEST(AjusteImagen, PuntosEnLineaMuestranElErrorYNoAjustan) {
    Fondo w({{0, 0}, {10, 10}, {20, 20}});
    w.guion->EsperaMensaje("A continuación debe tomar los 3 puntos");
    w.Inicia();
    w.d.TomarPuntoAjuste(0, 0);
    w.d.TomarPuntoAjuste(10, 10);
    // Three points in line cannot be fitted: an error message, no fit, back to phase 0.
    w.guion->EsperaMensaje("Error ");
    w.d.TomarPuntoAjuste(20, 20);
    EXPECT_FALSE(w.v.AjusteHecho);
    EXPECT_EQ(w.v.Fase, 0);
    // The next click on the image starts the adjustment again.
    w.guion->EsperaMensaje("No completó la fase de ajuste");
    w.guion->EsperaMensaje("A continuación debe tomar los 3 puntos");
    // A click on the image with no fit warns that the adjustment was not completed and starts it
    // again at phase 1.
    w.v.RecibirPunto(50, 50, 1, 0, true, false);
    EXPECT_EQ(w.v.Fase, 1);
}

TEST(AjusteImagen, ColocacionAutomaticaSinClics) {
    // With GeoAutomatica at 1 the four corner points fit the image at start, with no clicks.
    Fondo w({{1000, 2000}, {1000, 2398}, {1598, 2398}, {1598, 2000}}, 1);
    w.Inicia();
    EXPECT_TRUE(w.v.AjusteHecho);
    EXPECT_EQ(w.v.Fase, 0);
    EXPECT_TRUE(w.v.valInicializado());
    double x = 0, y = 0;
    // The last pixel (299, 199) lands on the far corner (1598, 2398).
    w.v.TransfAjuste.Aplica(299, 199, x, y);
    EXPECT_NEAR(x, 1598, 1e-6);
    EXPECT_NEAR(y, 2398, 1e-6);
    EXPECT_TRUE(w.Informe("Angulo de Giro: 0.00 grados."));
}

TEST(AjusteImagen, RepetirEnModoDibujoSeRehusaTrasElInforme) {
    Fondo w({{1000, 2000}, {1000, 2398}, {1598, 2398}, {1598, 2000}}, 1);
    w.Inicia();
    w.oyente.eventos.clear();
    // Drawing mode, not viewing mode.
    w.v.valModoVisualizar(false);
    w.guion->EsperaMensaje("¿Desea repetir el ajuste de coordenadas?", vbYes);
    w.guion->EsperaMensaje("Mientras se está en modo Dibujo/Edición no es\nposible repetir");
    // After a yes the repeat is refused with a message, yet the window is arranged and the report
    // written, and the reference points are not asked for.
    w.d.IniciarAjuste(true);
    EXPECT_TRUE(w.oyente.Tiene("Arrange:2"));
    EXPECT_TRUE(w.Informe("Angulo de Giro"));
    EXPECT_FALSE(w.oyente.Tiene("PtsReferencia:1"));
}

TEST(AjusteImagen, GiroNuloYArchivoGeo) {
    clMath gm;
    struct Caso {
        double angulo;
        bool nulo;
    };
    // Angles within 0.004 of a multiple of a full turn, on either side, count as no turn; 0.005
    // does not.
    for (const Caso& c : {Caso{0, true}, {0.004, true}, {2 * gm.Pi() - 0.003, true}, {0.005, false},
                          {gm.Pi(), false}, {-0.001, true}})
        EXPECT_EQ(GiroNulo(c.angulo, gm), c.nulo) << c.angulo;
    DatINI d;
    d.LimiteXMin[1] = 1000, d.LimiteYMin[1] = 2000, d.LimiteXMax[1] = 1500.5, d.LimiteYMax[1] = 2800.25;
    // The file holds the limits at index 1, minimum then maximum, with three decimals and CRLF.
    EXPECT_EQ(TextoArchivoGeo(d), "1000.000,2000.000\r\n1500.500,2800.250\r\n");
}

}  // namespace

namespace {

// The forward fit against GDAL's first-order fit of the same pairs: equal on
// exact rotations with a scale per axis; within the disturbance otherwise.
TEST(AjusteImagen, CoincideConGdal) {
    // Lines are "caso name n noise", "par x y X Y" with image then terrain, and "consulta x y X
    // Y".
    std::ifstream f(std::string(QUIMBREL_DATOS_PRUEBA) + "/graphic/ajuste_imagen_gdal.txt");
    ASSERT_TRUE(f) << "falta la tabla";
    std::string linea, nombre;
    DatINI d;
    double ruido = 0;
    int casos = 0, consultas = 0;
    ResultadoAjusteImagen r;
    clMath gm;
    while (std::getline(f, linea)) {
        std::istringstream s(linea);
        std::string tipo;
        s >> tipo;
        if (tipo == "caso") {
            int n = 0;
            s >> nombre >> n >> ruido;
            d = DatINI{};
            ++casos;
        } else if (tipo == "par") {
            const int i = d.NumPuntosImagen++;
            double x, y;
            s >> x >> y >> d.PuntosX[i][0] >> d.PuntosY[i][0];
            d.PuntosInstX[i][0] = static_cast<float>(x), d.PuntosInstY[i][0] = static_cast<float>(y);
        } else if (tipo == "consulta") {
            // The fit is computed at the first query after a case line, or again when the point
            // count differs from the fit's.
            if (consultas == 0 || r.Datos.NumPuntos != d.NumPuntosImagen) r = CalculaAjusteImagen(d, gm);
            double x, y, X, Y, cx, cy;
            s >> x >> y >> X >> Y;
            r.Directa.Aplica(x, y, cx, cy);
            // Exact cases allow a relative error of 1e-6; noisy ones ten times the noise.
            const double tol = ruido > 0 ? 10 * ruido : 1e-6 * std::max(1.0, std::fabs(X));
            EXPECT_NEAR(cx, X, tol) << nombre << " " << x << "," << y;
            EXPECT_NEAR(cy, Y, ruido > 0 ? 10 * ruido : 1e-6 * std::max(1.0, std::fabs(Y))) << nombre;
            // The inverse carries the terrain point back to the image. The fit
            // has no shear, so the inverse of a turn with unequal scales is
            // only its nearest such mapping: that case is left out here.
            if (nombre == "anisotropo") continue;
            double ix, iy;
            r.Inversa.Aplica(cx, cy, ix, iy);
            EXPECT_NEAR(ix, x, ruido > 0 ? 0.1 : 1e-5) << nombre;
            EXPECT_NEAR(iy, y, ruido > 0 ? 0.1 : 1e-5) << nombre;
            ++consultas;
        }
        // The count is reset after the case line is handled, so the next query recomputes the fit
        // for the new pairs.
        if (tipo == "caso") consultas = 0;
    }
    // Five cases are expected in the table.
    EXPECT_EQ(casos, 5);
}

}  // namespace
