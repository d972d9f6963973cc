/*
 * Checks the pen model's value rules through a subclass that counts the effects writes trigger.
 * ModeloContado overrides the model's write hooks (pattern restart, colour change, line width
 * change), its write gate and its millimetre-to-device conversion, so each test can see both the
 * stored value and whether a write took effect. The tests cover clamping against screen and paper
 * limits, range checks on style numbers, angle wrapping, equal and rejected writes, font and
 * symbol-folder choice, and reading user symbol files, including malformed ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"
#include "core/plumas/PlumaModelo.h"
#include "platform/Archivos.h"
#include "tests/support/Pruebas.h"

namespace {

// atan(1) is π/4, so this is π at full double precision.
const double Pi = 4 * std::atan(1.0);

// A pen model that counts the effects its writes ask for.
class ModeloContado : public PlumaModelo {
public:
    // Screen limits unless the test passes paper ones, which change minimum widths and size
    // clamps.
    explicit ModeloContado(const LimitesPluma& l = LimitesPantalla()) : PlumaModelo(l) {
        PonMarcasSinValor();
        AplicaValoresIniciales();
        // The counters are zeroed after the initial values are applied, so the hook calls made
        // while building the pen are not counted by any test.
        patrones = colores = grosores = 0;
    }
    int patrones = 0, colores = 0, grosores = 0;
    // Returned by AdmiteEscritura; a test sets it false to check that every write is then refused.
    bool admite = true;

protected:
    bool AdmiteEscritura() const override { return admite; }
    void IniciaPatron() override {
        ++patrones;
        // The base call is kept so the model still restarts its pattern; the override only adds
        // the count.
        PlumaModelo::IniciaPatron();
    }
    void AlCambiarColor() override { ++colores; }
    void AlCambiarGrosorLinea() override { ++grosores; }
    // About 3.84 device units per millimetre, never below 1: 8 mm gives 30.73 and 0.1 mm gives
    // 0.38, which is raised to 1.
    double LongitudDispositivo(double mm) const override { return std::max(1.0, mm * 1024 / 266.6); }
};

}  // namespace

TEST(PlumaModelo, ValoresIniciales) {
    ModeloContado m;
    EXPECT_EQ(m.TipoLinea(), 0);
    EXPECT_DOUBLE_EQ(m.TrazoEnLinea(), 8.0);
    EXPECT_DOUBLE_EQ(m.EspacioEnLinea(), 2.0);
    EXPECT_EQ(m.TipoSimbolo(), 1);
    EXPECT_EQ(m.TipoUsSimbolo(), -1);
    EXPECT_DOUBLE_EQ(m.GrosorSimbolo(), 1);
    EXPECT_DOUBLE_EQ(m.TamañoSimbolo(), 4.0);
    EXPECT_EQ(m.TipoTrama(), 0);
    EXPECT_EQ(m.ColorTrama(), 0xD0D0D0);
    EXPECT_EQ(m.EstiloFuente(), 0);
    EXPECT_EQ(m.Justificacion(), 0);
    EXPECT_DOUBLE_EQ(m.AnchoTexto(), 1.8);
    EXPECT_DOUBLE_EQ(m.AltoTexto(), 2.0);
    EXPECT_DOUBLE_EQ(m.GrosorTexto(), 1);
    // A paper pen starts with symbol and text widths of 0.1 instead of the screen's 1.
    ModeloContado p(LimitesPapel());
    EXPECT_DOUBLE_EQ(p.GrosorSimbolo(), 0.1);
    EXPECT_DOUBLE_EQ(p.GrosorTexto(), 0.1);
}

TEST(PlumaModelo, LongitudesDeTrazoLimitadasYPatron) {
    ModeloContado m;
    struct Caso { double valor, guardado; };
    // 0.01 is raised to the 0.025 minimum, 150 is cut to the 100 maximum, and 3.5 is kept, for
    // dash and gap alike.
    for (auto c : {Caso{0.01, 0.025}, Caso{150, 100}, Caso{3.5, 3.5}}) {
        m.FijaTrazoEnLinea(c.valor);
        EXPECT_DOUBLE_EQ(m.TrazoEnLinea(), c.guardado) << c.valor;
        m.FijaEspacioEnLinea(c.valor);
        EXPECT_DOUBLE_EQ(m.EspacioEnLinea(), c.guardado) << c.valor;
    }
    m.FijaTrazoEnLinea(8.0);
    // 8 mm through LongitudDispositivo: 8 · 1024 / 266.6 ≈ 30.73.
    EXPECT_NEAR(m.TrazoDispositivo(), 30.73, 0.005);
    m.FijaTrazoEnLinea(0.1);  // 0.38 px: raised to 1
    EXPECT_DOUBLE_EQ(m.TrazoDispositivo(), 1.0);
    // Writing the stored value does not restart the pattern; a new value does.
    const int antes = m.patrones;
    m.FijaTrazoEnLinea(0.1);
    EXPECT_EQ(m.patrones, antes);
    m.FijaTrazoEnLinea(0.2);
    EXPECT_EQ(m.patrones, antes + 1);
}

TEST(PlumaModelo, GrosoresLimitados) {
    ModeloContado s;
    struct Caso { double valor, linea, simbolo, texto; };
    // On screen, a line width below 1 is stored as 0, while symbol and text widths are raised to
    // 1; anything above 250 is cut to 250.
    for (auto c : {Caso{0, 0, 1, 1}, Caso{0.5, 0, 1, 1}, Caso{300, 250, 250, 250}, Caso{7, 7, 7, 7}}) {
        s.FijaGrosorLinea(c.valor);
        s.FijaGrosorSimbolo(c.valor);
        s.FijaGrosorTexto(c.valor);
        EXPECT_DOUBLE_EQ(s.GrosorLinea(), c.linea) << c.valor;
        EXPECT_DOUBLE_EQ(s.GrosorSimbolo(), c.simbolo) << c.valor;
        EXPECT_DOUBLE_EQ(s.GrosorTexto(), c.texto) << c.valor;
    }
    ModeloContado p(LimitesPapel());
    // On paper, 0.02 gives a line width of 0, the 0.025 minimum for symbols and the 0.1 minimum
    // for text; 12 is cut to 10.
    for (auto c : {Caso{0.02, 0, 0.025, 0.1}, Caso{12, 10, 10, 10}, Caso{0.5, 0.5, 0.5, 0.5}}) {
        p.FijaGrosorLinea(c.valor);
        p.FijaGrosorSimbolo(c.valor);
        p.FijaGrosorTexto(c.valor);
        EXPECT_DOUBLE_EQ(p.GrosorLinea(), c.linea) << c.valor;
        EXPECT_DOUBLE_EQ(p.GrosorSimbolo(), c.simbolo) << c.valor;
        EXPECT_DOUBLE_EQ(p.GrosorTexto(), c.texto) << c.valor;
    }
    // Sizes: the paper pen clamps them, the screen pen keeps them.
    p.FijaTamañoSimbolo(0.001);
    // 900 is cut to the paper maximum of 500.
    p.FijaAltoTexto(900);
    EXPECT_DOUBLE_EQ(p.TamañoSimbolo(), 0.025);
    EXPECT_DOUBLE_EQ(p.AltoTexto(), 500);
    s.FijaTamañoSimbolo(0.001);
    EXPECT_DOUBLE_EQ(s.TamañoSimbolo(), 0.001);
}

TEST(PlumaModelo, NumerosDeEstilo) {
    ModeloContado m;
    // Fill type 1 is refused and 0 is kept, while 5 is accepted.
    m.FijaTipoTrama(1);
    EXPECT_EQ(m.TipoTrama(), 0);
    m.FijaTipoTrama(5);
    EXPECT_EQ(m.TipoTrama(), 5);
    // -32768 and 24 are refused as symbol numbers, and -1 is accepted.
    m.FijaTipoSimbolo(-32768);
    EXPECT_EQ(m.TipoSimbolo(), 1);
    m.FijaTipoSimbolo(24);
    EXPECT_EQ(m.TipoSimbolo(), 1);
    m.FijaTipoSimbolo(-1);
    EXPECT_EQ(m.TipoSimbolo(), -1);
    // Each of these line styles is refused, so the 0 written before stays.
    for (int n : {5, 10, 14, 20, 30, 49, -2}) {
        m.FijaTipoLinea(n);
        EXPECT_EQ(m.TipoLinea(), 0) << n;
    }
    m.FijaTipoLinea(-1);
    EXPECT_EQ(m.TipoLinea(), -1);
    m.FijaEstiloFuente(8);
    m.FijaJustificacion(5);
    EXPECT_EQ(m.EstiloFuente(), 0);
    EXPECT_EQ(m.Justificacion(), 0);
    // Outside the 16-bit range: the overflow error, value kept.
    for (auto f : {&PlumaModelo::FijaTipoLinea, &PlumaModelo::FijaTipoTrama, &PlumaModelo::FijaEstiloFuente,
                   &PlumaModelo::FijaJustificacion}) {
        // Each setter gets 40000, above the 16-bit maximum of 32767, and must throw ErrorSistema
        // number 6 rather than store anything.
        try {
            (m.*f)(40000);
            FAIL();
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), 6);
        }
    }
    // The -1 stored before the overflow attempts survives them.
    EXPECT_EQ(m.TipoLinea(), -1);
    // Style change restarts the pattern, the same style does not.
    const int antes = m.patrones;
    // -1 equals the stored style, so it causes no restart; 39 is new and causes exactly one.
    m.FijaTipoLinea(-1);
    m.FijaTipoLinea(39);
    EXPECT_EQ(m.patrones, antes + 1);
}

TEST(PlumaModelo, Angulos) {
    ModeloContado m;
    // -π/2 wraps into [0, 2π) as 3π/2, and a full turn reads 0.
    m.FijaAnguloSimbolo(-Pi / 2);
    EXPECT_NEAR(m.AnguloSimbolo(), 3 * Pi / 2, 1e-12);
    m.FijaAnguloSimbolo(2 * Pi);
    EXPECT_EQ(m.AnguloSimbolo(), 0);
    struct Caso { double a, leido; };
    // Text angles within a small distance of a whole turn read as 0: 6.28 and ±0.004 or less snap
    // to 0, while 0.006 is kept.
    for (auto c : {Caso{6.28, 0}, Caso{0.004, 0}, Caso{0.006, 0.006}, Caso{-0.003, 0}, Caso{Pi, Pi}}) {
        m.FijaAnguloTexto(c.a);
        EXPECT_NEAR(m.AnguloTexto(), c.leido, 1e-12) << c.a;
    }
}

TEST(PlumaModelo, EscriturasIgualesYRechazadas) {
    ModeloContado m;
    m.FijaColor(0xFF);
    // A repeated equal colour does not call AlCambiarColor again, so the count stays at 1.
    m.FijaColor(0xFF);
    EXPECT_EQ(m.colores, 1);
    m.FijaGrosorLinea(3);
    m.FijaGrosorLinea(3);
    EXPECT_EQ(m.grosores, 1);
    // A pen that takes no writes (a paper pen before its document) keeps everything.
    m.admite = false;
    // With writes refused, the colour, line type and symbol size keep their earlier values.
    m.FijaColor(0x123);
    m.FijaTipoLinea(1);
    m.FijaTamañoSimbolo(9);
    EXPECT_EQ(m.Color(), 0xFF);
    EXPECT_EQ(m.TipoLinea(), 0);
    EXPECT_DOUBLE_EQ(m.TamañoSimbolo(), 4.0);
}

TEST(PlumaModelo, FuenteDeTexto) {
    ModeloContado m;
    // Font number 0 is the stroke font, named by this fixed string.
    m.FijaFuenteNumero(0);
    EXPECT_EQ(m.FuenteTexto(), "(Básica sistema Selvatro)");
    EXPECT_EQ(m.FuenteNumero(), 0);
    // The family word stands for the stroke font; unknown names select it too.
    m.FijaFuenteTexto(" selvatro ");
    EXPECT_EQ(m.FuenteTexto(), "(Básica sistema Selvatro)");
    m.FijaFuenteTexto("Fuente Inexistente");
    EXPECT_EQ(m.FuenteTexto(), "(Básica sistema Selvatro)");
    EXPECT_EQ(m.FuenteNumero(), 0);
}

TEST(PlumaModelo, CarpetaDeSimbolos) {
    CarpetaPrueba c;
    ModeloContado m;
    // All three spellings are stored as the path with surrounding blanks removed and exactly one
    // trailing slash.
    for (const std::string& escrito : {c.Ruta(), c.Ruta() + "/", "  " + c.Ruta() + "/ "}) {
        m.FijaFuenteUsSimbolo(escrito);
        EXPECT_EQ(m.FuenteUsSimbolo(), c.Ruta() + "/") << escrito;
    }
    // A folder that does not exist is not taken, and the previous one is kept.
    m.FijaFuenteUsSimbolo(c.Ruta() + "/no-existe");
    EXPECT_EQ(m.FuenteUsSimbolo(), c.Ruta() + "/");
    // The file name is "zsm", the number zero-padded to five digits, then ".zsm", after the folder
    // prefix exactly as given.
    EXPECT_EQ(RutaSimboloUsuario("d/", 7), "d/zsm00007.zsm");
    EXPECT_EQ(RutaSimboloUsuario("", 32767), "zsm32767.zsm");
}

TEST(PlumaModelo, CargaDeSimbolosDeUsuario) {
    ModeloContado m;
    m.FijaFuenteUsSimbolo(DatosPrueba("pluma"));
    m.FijaTipoUsSimbolo(7);
    ASSERT_EQ(m.TipoUsSimbolo(), 7);
    // The test file for symbol 7 gives 253 points with last index 8; point 0 carries the undefined
    // coordinate and point 8 holds x = 1000.
    EXPECT_EQ(m.UltimoPuntoSimbolo(), 8);
    ASSERT_EQ(m.PuntosSimbolo().size(), 253u);
    EXPECT_EQ(m.PuntosSimbolo()[0].X, CoordenadaIndefinida);
    EXPECT_EQ(m.PuntosSimbolo()[8].X, 1000);
    // Numbers below 1 are ignored and leave the symbol loaded.
    m.FijaTipoUsSimbolo(0);
    m.FijaTipoUsSimbolo(-5);
    EXPECT_EQ(m.TipoUsSimbolo(), 7);
    // First integer other than 1, N = 0 and N = -1 still load.
    for (int n : {8, 9, 10}) {
        m.FijaTipoUsSimbolo(n);
        EXPECT_EQ(m.TipoUsSimbolo(), n);
    }
    // Symbol 10 is the N = -1 file, so its last point index is -1.
    EXPECT_EQ(m.UltimoPuntoSimbolo(), -1);
    // A missing file drops the loaded symbol.
    m.FijaTipoUsSimbolo(99);
    EXPECT_EQ(m.TipoUsSimbolo(), -1);
    // After a failed load, the store is back to 2 entries with last index 0.
    EXPECT_EQ(m.UltimoPuntoSimbolo(), 0);
    EXPECT_EQ(m.PuntosSimbolo().size(), 2u);
}

TEST(PlumaModelo, SimboloNoSeReleeConElMismoNumero) {
    CarpetaPrueba c;
    // The file is copied into a temporary folder so the test can delete it after the first load.
    std::filesystem::copy_file(DatosPrueba("pluma/zsm00007.zsm"), c / "zsm00007.zsm");
    ModeloContado m;
    m.FijaFuenteUsSimbolo(c.Ruta());
    m.FijaTipoUsSimbolo(7);
    std::filesystem::remove(c / "zsm00007.zsm");
    // Symbol number 7 is already loaded, so the file is not read again and its removal goes
    // unnoticed.
    m.FijaTipoUsSimbolo(7);
    EXPECT_EQ(m.TipoUsSimbolo(), 7);
    // Writing the folder again empties the store.
    m.FijaFuenteUsSimbolo(c.Ruta());
    EXPECT_EQ(m.TipoUsSimbolo(), -1);
}

TEST(PlumaModelo, ArchivosDeSimboloMalFormados) {
    // Header fields: version, signature, N, U - 1, 0, U, 16, 16 (U + 1); then `registros` records.
    struct Caso { const char* que; std::uint32_t firma; std::int32_t n, u; int registros; bool carga; };
    // A well-formed file has U + 1 records; each other case breaks one rule (signature, N against
    // U, record count, U size, file length) and must not load.
    const Caso casos[] = {
        {"correcto", 0xB0000BCD, 2, 4, 5, true},
        {"sin firma", 0xB0000BCE, 2, 4, 5, false},
        {"N mayor que U", 0xB0000BCD, 5, 4, 5, false},
        {"U negativo", 0xB0000BCD, -1, -1, 0, false},
        {"N menor que -1", 0xB0000BCD, -2, 4, 5, false},
        {"registros cortos", 0xB0000BCD, 2, 4, 4, false},
        {"U enorme", 0xB0000BCD, 2, 2147483647, 5, false},
        {"N = -1", 0xB0000BCD, -1, 0, 1, true},
        // Whole and well formed, but longer than a symbol file is read (16 MiB).
        {"demasiado largo", 0xB0000BCD, 2, 1 << 20, (1 << 20) + 1, false},
    };
    CarpetaPrueba c;
    for (const auto& caso : casos) {
        EscritorBinario e;
        // The eight header integers come first, then a 16-byte name, then one pair of doubles (i,
        // -i) per record.
        for (std::int32_t v : {1, static_cast<std::int32_t>(caso.firma), caso.n, caso.u - 1, 0, caso.u, 16, 0})
            e.I32(v);
        e.Texto("Prueba", 16);
        for (int i = 0; i < caso.registros; ++i) {
            e.F64(i);
            e.F64(-i);
        }
        // Every case overwrites the same file, and a fresh pen reads it, so no symbol from an
        // earlier case stays loaded.
        ASSERT_TRUE(EscribeArchivoSeguro(c / "zsm00003.zsm", e.Datos()));
        ModeloContado m;
        m.FijaFuenteUsSimbolo(c.Ruta());
        m.FijaTipoUsSimbolo(3);
        EXPECT_EQ(m.TipoUsSimbolo() == 3, caso.carga) << caso.que;
        if (!caso.carga) {
            // A refused file leaves the empty store with last index 0.
            EXPECT_EQ(m.UltimoPuntoSimbolo(), 0) << caso.que;
        }
    }
    // A header cut short is no symbol either.
    ASSERT_TRUE(EscribeArchivoSeguro(c / "zsm00004.zsm", std::string("\1\0\0\0\xCD\x0B\0\xB0", 8)));
    ModeloContado m;
    m.FijaFuenteUsSimbolo(c.Ruta());
    m.FijaTipoUsSimbolo(4);
    EXPECT_EQ(m.TipoUsSimbolo(), -1);
}

// An angle that is not a number or is infinite has no direction: the pen
// keeps the one it had, for symbols and for texts.
TEST(PlumaModelo, AngulosNoFinitosSeIgnoran) {
    ModeloContado m;
    // Finite angles are set first so that the loop can check that they survive each non-finite
    // write.
    m.FijaAnguloSimbolo(1.0);
    m.FijaAnguloTexto(0.5);
    for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        m.FijaAnguloSimbolo(v);
        m.FijaAnguloTexto(v);
        EXPECT_DOUBLE_EQ(m.AnguloSimbolo(), 1.0) << v;
        EXPECT_DOUBLE_EQ(m.AnguloTexto(), 0.5) << v;
    }
}
