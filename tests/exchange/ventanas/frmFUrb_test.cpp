// The four FICC export windows driven as a user does: their fields and
// checks, Enter, the list of source files, the CSU choice, the run with its
// report and events, a failed write, printing and closing; and their plug
// in the window registry.
#include "exchange/ventanas/frmFUrb.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "raster/Selectores.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/RegistroVentanas.h"
#include "streets/ArchivoELN.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/SistemaVentanas.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

namespace fs = std::filesystem;

// Returns what a test reads off a widget: a line edit's text, a button's caption, a label's text
// or a group box's title. Any other widget gives an empty string, and so does null, because
// qobject_cast of null yields null at each step.
std::string T(const QWidget* w) {
    if (auto* c = qobject_cast<const QLineEdit*>(w)) return c->text().toStdString();
    if (auto* c = qobject_cast<const QAbstractButton*>(w)) return c->text().toStdString();
    if (auto* c = qobject_cast<const QLabel*>(w)) return c->text().toStdString();
    if (auto* c = qobject_cast<const QGroupBox*>(w)) return c->title().toStdString();
    return {};
}

// The list window as the export windows use it: the list it "chose".
class ListaDePrueba : public VentanaHerramienta {
public:
    // Keeps a reference to the caller's tipo, so that variable must outlive this window. valTipo
    // writes through it, which lets a test read the list type the export window asked for (3 or 12
    // in InicioMuestraLaLista).
    ListaDePrueba(std::string lag, std::vector<RegListaArchivos> r, std::int32_t& tipo)
        : lag_(std::move(lag)), r_(std::move(r)), tipo_(tipo) {}
    QWidget* Ventana() override { return &w_; }
    void valTipo(std::int32_t t) override { tipo_ = t; }
    // Shows nothing. The stored list counts as chosen the moment the window asks for it.
    void MuestraModal() override {}
    std::string valArchivoLAG() const override { return lag_; }
    // Hands back the stored records followed by two default ones, but returns only the count of
    // the stored records. For example, 7 entries give a vector of 9 and a return of 7, so the
    // caller must go by the returned count.
    std::int32_t LeerListaArchivos(std::vector<RegListaArchivos>& r) const override {
        r = r_;
        r.resize(r_.size() + 2);
        return static_cast<std::int32_t>(r_.size());
    }

private:
    QWidget w_;
    std::string lag_;
    std::vector<RegListaArchivos> r_;
    std::int32_t& tipo_;
};

// The linear-entity picker: hands back its list file.
class ElinDePrueba : public SelectorElin {
public:
    explicit ElinDePrueba(std::string eln) : eln_(std::move(eln)) {}
    // Every argument except the output path is ignored. The stored ELN path is always handed back
    // with 0.
    std::int32_t Elige(const std::string&, std::string& archivoELN, bool, clDat*, QWidget*) override {
        archivoELN = eln_;
        return 0;
    }

private:
    std::string eln_;
};

// Builds one list record. pol and zona default to 0; InicioMuestraLaLista passes 12 and 2, and
// these appear in the rural first line "PL: 12  ZC: 2".
RegListaArchivos Entrada(const std::string& ruta, const std::string& plano, std::int32_t pol = 0,
                         std::int32_t zona = 0) {
    RegListaArchivos r;
    r.FijaArchivo(ruta);
    r.FijaPlano(plano);
    r.Poligono = pol;
    r.ZonaConcentracion = zona;
    return r;
}

// Members initialise in declaration order. dir is therefore built before fmt and lag, which are
// paths inside it, and sistemaPrevio is read before the constructor body installs s.
struct Entorno {
    SistemaPruebaVentanas s;
    // Read in the initializer, before InstalaSistema(&s) runs, so the destructor can put back the
    // system that was installed before.
    Sistema* sistemaPrevio = &::sistema();
    CarpetaPrueba dir;
    GuionAvisos avisos;
    ImpresoraGrabadora impresora;
    std::string fmt = dir / "fmt.d/";
    std::string firma;
    std::vector<RegListaArchivos> lista;
    std::string lag = dir / "Sevilla.lag";
    // Starts at -1, so a test can tell whether the window ever called valTipo.
    std::int32_t tipo = -1;
    int finales = 0;
    std::vector<std::string> principal;
    // While this Entorno lives, the frmArchivos key creates a ListaDePrueba. It is built from lag,
    // lista and tipo as they stand when the window asks for it, so a test may fill lista or clear
    // lag after constructing Entorno.
    VentanaRegistrada<VentanaHerramienta, QWidget*> archivos{
        Ventanas::frmArchivos, [this](QWidget*) { return std::make_unique<ListaDePrueba>(lag, lista, tipo); }};
    std::string eln;
    // The frmElinAtr picker likewise returns whatever eln holds at the moment it is created.
    VentanaRegistrada<SelectorElin> elin{Ventanas::frmElinAtr, [this] { return std::make_unique<ElinDePrueba>(eln); }};

    Entorno() {
        s.carpetaPrograma = dir.Ruta();
        InstalaSistema(&s);
        // fmt ends in a slash and is the exchange folder handed to valPathDatFmt. Output files
        // such as SevillaU.t are expected in it.
        fs::create_directories(fmt);
    }
    ~Entorno() { InstalaSistema(sistemaPrevio); }

    // A graphic file with a point, a 3D line of entity 7 and a parcel centroid.
    std::string Fuente(const std::string& nombre) {
        // The DocumentoPrueba lives only inside the inner block. The saved file is copied to
        // dir/nombre, replacing any earlier copy, and only afterwards is the copy made writable.
        const std::string ruta = dir / nombre;
        {
            DocumentoPrueba d(DocumentoPrueba::Nuevo{"f.slv"});
            // Registers codes 100101, 005203 and 125201 under types 101, 203 and 303. The point
            // and the line below use the first two.
            d.Codigo("100101", 101).Codigo("005203", 203).Codigo("125201", 303, EnPantalla, 1140);
            cldGElto p;
            p.Tipo(101), p.Codigo("100101"), p.X0 = 456000, p.Y0 = 4470000, p.Ancho(5);
            d.Alta(p);
            cldGElto l;
            l.Tipo(203), l.Codigo("005203"), l.HayElin(true), l.Elin(7);
            // Adds four vertices, (456000+i, 4470000+i) for i from 0 to 3, all at height 600. The
            // line carries entity 7, which matches the street record in CorridaDesdeLaVentana.
            for (int i = 0; i < 4; ++i) l.AñadePunto(456000 + i, 4470000 + i, 600);
            d.Alta(l);
            d->GuardaSiModificado(false, false);
            fs::copy_file(d.ruta, ruta, fs::copy_options::overwrite_existing);
            firma = d->TextoTitulo();
        }
        sistema().FijaSoloLectura(ruta, false);
        return ruta;
    }
    void Prepara(frmExportacionFICC& w) {
        w.valCopyRight(firma.empty() ? "Selvatro - Quimbrel" : firma);
        w.valPathDatFmt(fmt);
        w.valImpresora(&impresora);
        w.Final = [this] { ++finales; };
        // Each progress or status callback appends one line to principal, with values cut to int.
        // For example, PBarInicio("X", 0, 2) records "inicio X 0 2".
        w.PBarInicio = [this](const std::string& t, double a, double b) {
            principal.push_back("inicio " + t + " " + std::to_string(int(a)) + " " + std::to_string(int(b)));
        };
        w.PBarValor = [this](double v) { principal.push_back("valor " + std::to_string(int(v))); };
        w.PBarFinal = [this] { principal.push_back("final"); };
        w.EBarMensaje = [this](const std::string& t) { principal.push_back("estado " + t); };
        w.valIcon(QIcon());
        w.show();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        // Events raised while the window is shown and activated are dropped, so only the steps a
        // test takes afterwards are checked.
        principal.clear();
    }
};

// Selecting all before typing makes the keys replace the field's text instead of adding to it.
void Escribe(QLineEdit* caja, const char* texto) {
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
}

TEST(frmFUrb, ValoresAlCargar) {
    struct Caso {
        FormatoFICC f;
        AmbitoFICC a;
        const char* titulo;
        const char* escala;
        const char* huso;
        const char* csu;  // "" none
    };
    const std::vector<Caso> casos = {
        {FormatoFICC::Clasico, AmbitoFICC::Urbana, "Quimbrel - Exportar Parcelario de Urbana FICC-DGC-Clásico",
         "1000", "30", "Atributos Centroides Urbana (Archivo.csu)"},
        {FormatoFICC::Clasico, AmbitoFICC::Rustica, "Quimbrel - Exportar Parcelario de Rústica FICC-DGC-Clásico",
         "5000", "30", ""},
        {FormatoFICC::MUC, AmbitoFICC::Urbana, "Quimbrel - Exportar Parcelario de Urbana FICC-DGC-MUC", "1000", "25830",
         "Atributos Centroides Urbana (Archivo.csu)"},
        {FormatoFICC::MUC, AmbitoFICC::Rustica, "Quimbrel - Exportar Parcelario de Rústica FICC-DGC-MUC", "5000",
         "25830", "Atributos Centroides Parcela Diseminado (Archivo.csu)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        Entorno e;
        frmExportacionFICC w(c.f, c.a);
        e.Prepara(w);
        EXPECT_EQ(w.windowTitle().toStdString(), c.titulo);
        EXPECT_EQ(T(w.txtEscala), c.escala);
        EXPECT_EQ(T(w.Label8), c.a == AmbitoFICC::Urbana ? "Escala Plano:" : "Escala Orto:");
        EXPECT_EQ(T(w.txtHuso), c.huso);
        EXPECT_EQ(T(w.txtGerencia), "0");
        EXPECT_EQ(T(w.txtMunicipio), "0");
        EXPECT_EQ(T(w.txtNMunicipio), "");
        EXPECT_EQ(T(w.txtDia), std::to_string(QDate::currentDate().day()));
        EXPECT_EQ(T(w.txtAño), std::to_string(QDate::currentDate().year()));
        EXPECT_TRUE(w.optUnix->isChecked());
        EXPECT_FALSE(w.prgPBar->isVisible());
        EXPECT_EQ(T(w.lblCopyRight), "Selvatro");
        // The Delegación field and Check5 exist only in the MUC windows and are null in the
        // Clásico ones.
        EXPECT_EQ(w.txtDelegacion != nullptr, c.f == FormatoFICC::MUC);
        EXPECT_EQ(w.Check5 != nullptr, c.f == FormatoFICC::MUC);
        // A null FrameCSU counts as "". Only the Clásico rural window has none.
        EXPECT_EQ(w.FrameCSU ? T(w.FrameCSU) : "", c.csu);
        // Focus starts in Delegación where that field exists, otherwise in Gerencia.
        EXPECT_EQ(QApplication::focusWidget(), w.txtDelegacion ? w.txtDelegacion : w.txtGerencia);
        EXPECT_EQ(w.txtGerencia->maxLength(), c.f == FormatoFICC::MUC ? 1 : 3);
    }
}

// Each case types into one field and presses Enter. A non-empty mensaje is scripted as the
// expected warning, and the field must then keep the focus. The cases show rounding and clamping,
// for example "12,6" becoming "13" in Año, "2,5" becoming "2" in Día and "9e9" becoming "0" in
// Gerencia.
TEST(frmFUrb, CamposAlSalir) {
    struct Caso {
        FormatoFICC f;
        const char* campo;
        const char* tecleado;
        const char* mostrado;
        const char* mensaje;  // "" passes
    };
    const std::vector<Caso> casos = {
        {FormatoFICC::Clasico, "txtGerencia", "5", "5", "El código de Delegación & Gerencia (3 dígitos) debe tener un valor entre 10 y 999."},
        {FormatoFICC::Clasico, "txtGerencia", "9e9", "0", "(3 dígitos)"},
        {FormatoFICC::Clasico, "txtGerencia", "10", "10", ""},
        {FormatoFICC::Clasico, "txtMunicipio", "abc", "0", "El código de Municipio debe tener un valor entre 1 y 999."},
        {FormatoFICC::Clasico, "txtMunicipio", "012", "12", ""},
        {FormatoFICC::Clasico, "txtAño", "12,6", "13", "Año no es 1900 a 9999."},
        {FormatoFICC::Clasico, "txtMes", "13", "13", "Mes no es 1 a 12."},
        {FormatoFICC::Clasico, "txtDia", "2,5", "2", ""},
        {FormatoFICC::Clasico, "txtMunicipio", "3.5", "4", ""},
        {FormatoFICC::Clasico, "txtHuso", "0", "0", "El Huso debe tener un valor entre 1 y 99."},
        {FormatoFICC::Clasico, "txtNMunicipio", "  sevilla ", "SEVILLA", ""},
        {FormatoFICC::Clasico, "txtNMunicipio", "   ", "", "Hace falta dar un nombre de Municipio."},
        {FormatoFICC::Clasico, "txtArchivo", " Salida ", "Salida", ""},
        {FormatoFICC::MUC, "txtDelegacion", "0", "0", "El código de Delegación debe tener un valor entre 1 y 99."},
        {FormatoFICC::MUC, "txtGerencia", "0", "0", ""},
        {FormatoFICC::MUC, "txtEscala", "7,6", "8", ""},
        {FormatoFICC::MUC, "txtHuso", "2583", "2583", "Códigos EPSG del Sistema de Referencia admitidos:\n\n23029"},
        {FormatoFICC::MUC, "txtHuso", "12345", "12345", ""},
        {FormatoFICC::MUC, "txtAño", "9E99", "0", "Año no es 1900 a 9999."},
        {FormatoFICC::MUC, "txtAño", "1e999", "0", "Año no es 1900 a 9999."},
        {FormatoFICC::MUC, "txtEmpresa", " topo ", "TOPO", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.tecleado);
        Entorno e;
        frmExportacionFICC w(c.f, AmbitoFICC::Urbana);
        e.Prepara(w);
        const std::map<std::string, QLineEdit*> cajas = {
            {"txtDelegacion", w.txtDelegacion}, {"txtGerencia", w.txtGerencia}, {"txtMunicipio", w.txtMunicipio},
            {"txtNMunicipio", w.txtNMunicipio}, {"txtEmpresa", w.txtEmpresa},   {"txtHuso", w.txtHuso},
            {"txtDia", w.txtDia}, {"txtEscala", w.txtEscala},               {"txtMes", w.txtMes},           {"txtAño", w.txtAño},
            {"txtArchivo", w.txtArchivo}};
        QLineEdit* caja = cajas.at(c.campo);
        // Only failing cases script a warning. For a passing value, any warning would find no
        // matching entry in the script.
        if (*c.mensaje) e.avisos->EsperaMensaje(c.mensaje);
        Escribe(caja, c.tecleado);
        QTest::keyClick(caja, Qt::Key_Return);
        EXPECT_EQ(T(caja), c.mostrado);
        // The focus stays in the field only when its value was refused. A valid value lets Enter
        // move on, as with Tab.
        EXPECT_EQ(QApplication::focusWidget() == caja, *c.mensaje != 0);
        // Text stays selected only on a refusal that left a non-empty value, and never in
        // txtNMunicipio.
        EXPECT_EQ(caja->hasSelectedText(), *c.mensaje != 0 && *c.mostrado != 0 && caja != w.txtNMunicipio);
        EXPECT_TRUE(e.avisos->Agotado());
    }
}

// Enter in Huso moves the focus to Día and keeps "30". A bad Gerencia then blocks Exportar, whose
// caption stays "&Exportar" because no run starts, while Cancelar still closes the window and
// calls Final once.
TEST(frmFUrb, EnterComoTabYCancelarConUnCampoMal) {
    Entorno e;
    frmFUrb w;
    e.Prepara(w);
    w.txtHuso->setFocus();
    QTest::keyClick(w.txtHuso, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtDia);
    EXPECT_EQ(T(w.txtHuso), "30");
    // The wrong Gerencia stops the export button, never the cancel one.
    e.avisos->EsperaMensaje("(3 dígitos)");
    Escribe(w.txtGerencia, "5");
    QTest::mouseClick(w.cmdExportar, Qt::LeftButton);
    EXPECT_EQ(T(w.cmdExportar), "&Exportar");
    EXPECT_TRUE(e.avisos->Agotado());
    QTest::mouseClick(w.cmdCancelar, Qt::LeftButton);
    EXPECT_EQ(e.finales, 1);
}

// Inicio asks the list window for type 3 for urban or 12 for rural. The report then shows the LAG
// path, the number of files and each file's line before its path. With 8 or more files an "Etc."
// total is written, but seven give none in the Clásico urban case, and f8 is never listed.
TEST(frmFUrb, InicioMuestraLaLista) {
    struct Caso {
        FormatoFICC f;
        AmbitoFICC a;
        int archivos;
        std::int32_t tipo;
        const char* primera;  // line of the first file (its path follows)
        bool etc;
    };
    const std::vector<Caso> casos = {
        {FormatoFICC::Clasico, AmbitoFICC::Urbana, 7, 3, "Plano: VK4712N           ", false},
        {FormatoFICC::Clasico, AmbitoFICC::Rustica, 8, 12, "PL: 12  ZC: 2  MA: 0  ", true},
        {FormatoFICC::MUC, AmbitoFICC::Rustica, 9, 12, "Polígono: 12 Sector: C  ", true},
        {FormatoFICC::MUC, AmbitoFICC::Urbana, 20, 3, "Plano: VK4712N           ", true},
    };
    for (const Caso& c : casos) {
        Entorno e;
        // The files are only named, never created. Each gets plane VK4712N, polygon 12 and zone 2.
        for (int i = 0; i < c.archivos; ++i) e.lista.push_back(Entrada(e.dir / ("f" + std::to_string(i) + ".slv"), "VK4712N", 12, 2));
        frmExportacionFICC w(c.f, c.a);
        e.Prepara(w);
        w.Inicio();
        EXPECT_EQ(e.tipo, c.tipo);
        const std::string t = w.RichTextBox1->toPlainText().toStdString();
        std::string esperado = "Lista de Archivos Gráficos origen: " + e.lag + "\n" + "Número de Archivos Gráficos origen: " +
                               std::to_string(c.archivos) + "\n\n" + c.primera + e.dir / "f0.slv" + "\n";
        EXPECT_EQ(t.substr(0, esperado.size()), esperado);
        EXPECT_EQ(t.find("Etc. (Total: " + std::to_string(c.archivos) + ").") != std::string::npos, c.etc);
        EXPECT_EQ(t.find(e.dir / "f8.slv") != std::string::npos, false);
        // The output name is the LAG file's name without its extension. The municipality name is
        // the same name in upper case.
        EXPECT_EQ(T(w.txtArchivo), "Sevilla");
        EXPECT_EQ(T(w.txtNMunicipio), "SEVILLA");
        EXPECT_EQ(e.finales, 0);
    }
}

// An empty lag means no list is chosen. Inicio warns, calls Final, hides the window, and a later
// close does not call Final a second time.
TEST(frmFUrb, SinListaSeCierraUnaVez) {
    Entorno e;
    e.lag.clear();
    frmFRus2007 w;
    e.Prepara(w);
    e.avisos->EsperaMensaje("No hay ningún Archivo Gráfico .slv para exportar.");
    w.Inicio();
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(e.finales, 1);
    EXPECT_FALSE(w.isVisible());
    w.close();
    EXPECT_EQ(e.finales, 1);
}

// Four candidate files are tried in turn. A 93-byte file is not valid. A file of 120-column
// records beginning "82" is not a CSU file, and nothing is loaded. A ".bak" name answered with
// Retry reopens the dialog. An upper-case ".CSU" in a folder whose name has a dot loads one
// record.
TEST(frmFUrb, EleccionDelArchivoCSU) {
    Entorno e;
    const std::string linea = "221234501VK4712N321       45  B";
    fs::create_directories(e.dir / "con.punto");
    std::ofstream(e.dir / "corto.csu", std::ios::binary) << std::string(93, ' ');
    std::ofstream(e.dir / "c.csu.bak", std::ios::binary) << linea << std::string(100, ' ');
    std::ofstream(e.dir / "con.punto/c.CSU", std::ios::binary) << linea << "\r\n" << std::string(70, ' ') << "\r\n";
    frmFRus2007 w;
    e.Prepara(w);
    e.avisos->EsperaAbrir(e.dir / "corto.csu").EsperaMensaje("El archivo " + e.dir / "corto.csu" + " no es válido.");
    w.cmdCSU_Click();
    EXPECT_EQ(T(w.lblCSU), "");
    // A street file of 120-column records is no CSU file: said, not loaded.
    std::ofstream(e.dir / "vias.csu", std::ios::binary) << "82" << std::string(118, ' ') << "\n";
    e.avisos->EsperaAbrir(e.dir / "vias.csu").EsperaMensaje("El archivo " + e.dir / "vias.csu" + " no es un archivo CSU.");
    w.cmdCSU_Click();
    EXPECT_EQ(T(w.lblCSU), "");
    EXPECT_EQ(w.CSU().NumRegCSU(), 0);
    EXPECT_EQ(e.avisos->ultimoAbrir.titulo, "Abrir archivo .csu origen.");
    EXPECT_EQ(e.avisos->ultimoAbrir.filtro, "Archivos de Ent. Lineales y Vías (*.csu)|*.csu");
    // The dialog starts in the exchange folder, without its trailing slash.
    EXPECT_EQ(e.avisos->ultimoAbrir.carpetaInicial, e.dir / "fmt.d");
    e.avisos->EsperaAbrir(e.dir / "c.csu.bak")
        .EsperaMensaje("Extensión del nombre de archivo no válida.", vbRetry)
        .EsperaAbrir(e.dir / "con.punto/c.CSU")
        .EsperaMensaje("Cargados 1 registros del archivo " + e.dir / "con.punto/c.CSU");
    w.cmdCSU_Click();
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(T(w.lblCSU), " " + e.dir / "con.punto/c.CSU");
    EXPECT_EQ(w.CSU().NumRegCSU(), 1);
    // Loading a CSU into the rural window ticks chkViaCSU.
    EXPECT_TRUE(w.chkViaCSU->isChecked()) << "a rural load ticks the street option";
}

TEST(frmFUrb, CorridaDesdeLaVentana) {
    Entorno e;
    // The list holds one real source file and one path that does not exist. The ELN file holds one
    // street for entity 7, which the picker hands to the run.
    e.lista = {Entrada(e.Fuente("a.slv"), "VK4712N"), Entrada(e.dir / "falta.slv", "VK4712M")};
    TablaElin calles;
    calles.AñadeRegistro(RegElin{7, 0, "005203", "CL", "Mayor", ""});
    e.eln = e.dir / "c.eln";
    ASSERT_TRUE(EscribeELN(e.eln, calles));
    frmFUrb w;
    e.Prepara(w);
    w.Inicio();
    // 410 lies within the accepted Gerencia range of 10 to 999, so the export can start.
    w.txtGerencia->setText("410");
    // The code table's file dialog cancelled: no table. A close asked
    // meanwhile only beeps.
    e.avisos->EsperaGuardar("").Despues([&] { w.close(); });
    QTest::mouseClick(w.cmdExportar, Qt::LeftButton);
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_EQ(e.finales, 0);
    // After a run, Exportar becomes Imprimir, Cancelar becomes Salir and the settings frame is
    // disabled.
    EXPECT_EQ(T(w.cmdExportar), "Im&primir");
    EXPECT_EQ(T(w.cmdCancelar), "&Salir");
    EXPECT_FALSE(w.FrameGeneral->isEnabled());
    const std::string t = w.RichTextBox1->toPlainText().toStdString();
    EXPECT_NE(t.find("Archivo de Entidades Lineales: " + e.eln), std::string::npos);
    EXPECT_NE(t.find("** Entidades lineales enviadas al archivo de atributos: 1"), std::string::npos) << t;
    EXPECT_EQ(t.substr(t.size() - 7), "Final.\n");
    EXPECT_TRUE(fs::exists(e.fmt + "SevillaU.t"));
    // Two list entries give a main progress bar running from 0 to 2.
    EXPECT_EQ(e.principal.front(), "inicio Exportando Parcelario de Urbana FICC-DGC-Clásico 0 2");
    EXPECT_EQ(e.principal.back(), "final");
    const std::string informe = w.ArchivoInforme();
    EXPECT_TRUE(fs::exists(informe));

    // Printing after "Prepare la impresora.", then closing deletes the report.
    e.avisos->EsperaMensaje("Prepare la impresora.", vbOK);
    QTest::mouseClick(w.cmdExportar, Qt::LeftButton);
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_FALSE(e.impresora.ops.empty());
    // Closing after the run calls Final once and deletes the report file.
    w.close();
    EXPECT_EQ(e.finales, 1);
    EXPECT_FALSE(fs::exists(informe));
}

TEST(frmFUrb, NombreYFalloDeEscrituraMUC) {
    // A name out of the exchange folder is refused; a folder where the T
    // file should be stops the MUC run with its error and no "Final.".
    Entorno e;
    e.lista = {Entrada(e.Fuente("a.slv"), "VK4712N")};
    frmFUrb2007 w;
    e.Prepara(w);
    w.Inicio();
    // 41 lies within the Delegación range of 1 to 99, so the only refusal left is the name
    // "../fuera".
    w.txtDelegacion->setText("41");
    w.txtArchivo->setText("../fuera");
    e.avisos->EsperaMensaje("Nombre de archivo no válido");
    QTest::mouseClick(w.cmdExportar, Qt::LeftButton);
    EXPECT_TRUE(e.avisos->Agotado());
    w.txtArchivo->setText("Sevilla");
    // A folder named SevillaU.t keeps the T file from being created. The older SevillaU.p written
    // next must keep its content "viejo".
    fs::create_directories(e.fmt + "SevillaU.t");
    std::ofstream(e.fmt + "SevillaU.p") << "viejo";
    e.avisos->EsperaGuardar("").EsperaMensaje("No se pudo crear el archivo " + e.fmt + "SevillaU.t");
    QTest::mouseClick(w.cmdExportar, Qt::LeftButton);
    EXPECT_TRUE(e.avisos->Agotado());
    const std::string t = w.RichTextBox1->toPlainText().toStdString();
    EXPECT_EQ(t.find("Final."), std::string::npos) << t;
    EXPECT_NE(t.find("EXPORTACION DE PARCELARIO DE URBANA FICC-DGC-MUC"), std::string::npos);
    std::ifstream p(e.fmt + "SevillaU.p");
    std::string viejo;
    p >> viejo;
    EXPECT_EQ(viejo, "viejo");
    EXPECT_TRUE(e.principal.empty()) << "one file: no bar events";
    EXPECT_EQ(T(w.cmdExportar), "Im&primir");
}

TEST(frmFUrb, RegistradasComoVentanasDeIntercambio) {
    // Registers the four export windows. Each key then creates a window that, with no list chosen,
    // warns and calls AlFinal once. The keys are removed at the end.
    RegistraVentanasExportacionFICC(nullptr);
    for (auto clave : {Ventanas::frmFUrb, Ventanas::frmFRus, Ventanas::frmFUrb2007, Ventanas::frmFRus2007}) {
        Entorno e;
        e.lag.clear();
        std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(clave, nullptr);
        ASSERT_TRUE(v);
        int finales = 0;
        v->AlFinal = [&] { ++finales; };
        v->valCopyRight("Selvatro - Quimbrel");
        v->valPathDatFmt(e.fmt);
        v->valPathDatImag(e.dir.Ruta());
        v->valIcon(QIcon());
        v->Ventana()->show();
        e.avisos->EsperaMensaje("No hay ningún Archivo Gráfico .slv para exportar.");
        v->Inicio();
        EXPECT_EQ(finales, 1);
    }
    for (auto clave : {Ventanas::frmFUrb, Ventanas::frmFRus, Ventanas::frmFUrb2007, Ventanas::frmFRus2007})
        Ventanas::Quita(clave);
}

}  // namespace
