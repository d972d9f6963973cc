// The Archivo menu through the real window: opening, saving, closing and
// new files with the real dialogs, and the codes imported from a file.
#include <gtest/gtest.h>

#include <QImage>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/base/defGeneral.h"
#include "graphic/ventanas/frmVondNuevo.h"
#include "mainwin/ArchivoGrafico.h"
#include "mainwin/ventanas/CapasReferencia.h"
#include "mainwin/ordenes/ComandosArchivo.h"
#include "platform/Archivos.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "tests/support/VentanaRegistrada.h"

namespace fs = std::filesystem;
using prueba_documento::EnUso;

namespace {

// The real file system, with the writes of chosen files failing.
class ArchivosQueFallan : public Archivos {
public:
    ArchivosQueFallan() { InstalaArchivos(this); }
    ~ArchivosQueFallan() override { InstalaArchivos(nullptr); }
    std::unique_ptr<EscrituraArchivo> AbreEscritura(const std::string& ruta) override {
        ++escrituras;
        if (fallan.count(ruta)) return nullptr;
        return Archivos::AbreEscritura(ruta);
    }
    std::set<std::string> fallan;
    int escrituras = 0;
};

std::string Copia(const std::string& fixture, const std::string& destino) {
    fs::create_directories(fs::path(destino).parent_path());
    fs::copy_file(DatosPrueba("documento/" + fixture), destino);
    return destino;
}

// The reference-layer commands as a recording: what the opening hands them.
class CapasGrabadas : public CapasReferencia {
public:
    CapasGrabadas(std::vector<std::string>& registro, bool encontrado) : registro_(registro), encontrado_(encontrado) {}
    void RestaurarIDRef(std::int32_t modo, const std::string& ruta, double dx, double dy) override {
        std::ostringstream s;
        s << "IDRef " << modo << " " << ruta << " " << dx << " " << dy;
        registro_.push_back(s.str());
    }
    void AbrirAGRef(const std::string& ruta, std::int32_t numero, bool& encontrado) override {
        registro_.push_back("AGRef " + ruta + " " + std::to_string(numero));
        encontrado = encontrado_;
    }

private:
    std::vector<std::string>& registro_;
    bool encontrado_;
};

}  // namespace

TEST(AbrirArchivo, DialogoRecientesYCancelacion) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    // A folder with a dot and blanks in its name does not hide the extension.
    const std::string a = Copia("elementos.slv", e.dir / "datos.v1/con blanco/a b.slv");
    const std::string b = Copia("nuevo.slv", e.dir / "b.slv");
    e.avisos->EsperaAbrir(a);
    w->Entrada("mnuArchivoAbrir")->trigger();
    ASSERT_TRUE(w->Sesion().Dat->Inicializado());
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), a);
    EXPECT_EQ(e.avisos->mostrados.back(), "ABRIR Archivo Gráfico Selvatro|<abrir>");
    ASSERT_TRUE(w->Hijas().fGraf);
    EXPECT_TRUE(w->Hijas().fGraf->Motor().valInicializado());
    EXPECT_TRUE(w->Hijas().fGraf->Motor().valPermanecer());
    EXPECT_TRUE(w->Sesion().ModoVisualizacion);
    EXPECT_FALSE(w->Sesion().ModoSoloConsulta);
    EXPECT_TRUE(EnUso(a));  // locked while open
    EXPECT_FALSE(w->Entrada("mnuVerOpcionesCarpeta")->isEnabled());
    EXPECT_EQ(w->Sesion().Recientes, (std::array<std::string, 3>{a, "", ""}));
    EXPECT_TRUE(w->Controles().mnuArchivoMRU[1]->isVisible());
    EXPECT_EQ(w->Controles().mnuArchivoMRU[1]->text().toStdString(), a);

    // Another file: the first one is closed and unlocked.
    w->AbrirArchivoGrafico(b, false);
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), b);
    EXPECT_FALSE(EnUso(a));
    EXPECT_EQ(w->Sesion().Recientes, (std::array<std::string, 3>{b, a, ""}));
    // Entry 2 becomes entry 1; the open file chosen from the list does nothing.
    w->Controles().mnuArchivoMRU[2]->trigger();
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), a);
    EXPECT_EQ(w->Sesion().Recientes, (std::array<std::string, 3>{a, b, ""}));
    const clDat* abierto = w->Sesion().Dat.get();
    w->Controles().mnuArchivoMRU[1]->trigger();
    EXPECT_EQ(w->Sesion().Dat.get(), abierto);
    // A cancelled dialog changes nothing.
    e.avisos->EsperaAbrir("");
    w->Ejecuta("mnuArchivoAbrir");
    EXPECT_EQ(w->Sesion().Dat.get(), abierto);
    EXPECT_TRUE(w->Sesion().Dat->Inicializado());
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(AbrirArchivo, NombresRechazadosPorElDialogo) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    std::ofstream(e.dir / ".slv") << "x";
    std::ofstream(e.dir / "notas.txt") << "x";
    // The dialog takes only an existing file: the one chosen becomes a folder
    // before it is checked (someone else's work on a shared folder).
    const std::string carpeta = e.dir / "carpeta.slv";
    std::ofstream(carpeta) << "x";
    e.avisos->EsperaAbrir(carpeta)
        .Despues([&] {
            fs::remove(carpeta);
            fs::create_directories(carpeta);
        })
        .EsperaMensaje(carpeta + "  NO Existe.\r\nDebe seleccionar un Archivo Gráfico existente.", vbRetry)
        .EsperaAbrir(e.dir / ".slv")
        .EsperaMensaje("Nombre de archivo no válido", vbRetry)
        .EsperaAbrir(e.dir / "notas.txt")
        .EsperaMensaje("Extensión del nombre de archivo no válida", vbCancel);
    w->Ejecuta("mnuArchivoAbrir");
    EXPECT_FALSE(w->Sesion().Dat->Inicializado());
    EXPECT_FALSE(w->Hijas().fGraf);
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(AbrirArchivo, ArchivosMalosDejanAbiertoElAnterior) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    const clDat* abierto = w->Sesion().Dat.get();
    std::vector<std::uint8_t> bytes;
    LeeArchivoCompleto(DatosPrueba("documento/elementos.slv"), bytes, Archivos::SinLimite);
    const std::string corto = e.dir / "cabecera corta.slv";
    std::ofstream(corto, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 100);
    const std::string vacio = e.dir / "vacio.slv";
    std::ofstream(vacio).close();
    const std::string carpeta = e.dir / "x.slv";
    fs::create_directories(carpeta);
    const std::string firma = Copia("danado_otra_firma.slv", e.dir / "otra firma.slv");
    // Each gets the reason the reader can tell.
    const std::pair<std::string, std::string> casos[] = {
        {corto, "el archivo termina antes de tiempo (100 bytes; la cabecera ocupa 2048)"},
        {vacio, "el archivo está vacío"},
        {carpeta, "es una carpeta, no un archivo"},
        {firma, "no es un archivo gráfico de Selvatro"},
        {e.dir / "no existe.slv", "no existe"},
    };
    for (const auto& [ruta, motivo] : casos) {
        e.avisos->EsperaMensaje("Archivo gráfico no válido: " + motivo + ".\r\n" + ruta);
        w->AbrirArchivoGrafico(ruta, false);
        EXPECT_EQ(w->Sesion().Dat.get(), abierto) << ruta;
        EXPECT_TRUE(w->Sesion().Dat->Inicializado()) << ruta;
        EXPECT_TRUE(w->Hijas().fGraf) << ruta;
    }
    EXPECT_TRUE(e.avisos->Agotado());
}

// The reference image and the reference graphic file stored in a file come
// back when it is opened, through the reference-layer commands; without them
// both steps are skipped.
TEST(AbrirArchivo, CapasDeReferenciaGuardadas) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    const std::string ruta = w->Sesion().Dat->NombreArchivo();
    const std::string referencia = e.dir / "referencia.slv";
    w->Sesion().Dat->FijaImagenReferencia(2, "vuelo/orto.jpg", 1.5, -2.5);
    w->Sesion().Dat->FijaArchivoGrafRef(0x10101, referencia);
    ASSERT_TRUE(w->GuardarArchivoGrafico(false));
    ASSERT_TRUE(w->CerrarArchivoGrafico());

    w->AbrirArchivoGrafico(ruta, false);
    ASSERT_TRUE(w->Sesion().Dat && w->Sesion().Dat->Inicializado());
    EXPECT_TRUE(e.avisos->Agotado());  // nothing to restore them with: no message

    struct Caso {
        bool encontrado;
        const char* mensaje;  // "" when none
    };
    for (const Caso& c : {Caso{true, ""}, Caso{false, "No se encontró el A.G.Ref. "}}) {
        std::vector<std::string> registro;
        frmVondMain* dueño = nullptr;
        VentanaRegistrada capas(Ventanas::CapasRef, [&](frmVondMain* principal) {
            dueño = principal;
            return std::make_unique<CapasGrabadas>(registro, c.encontrado);
        });
        ASSERT_TRUE(w->CerrarArchivoGrafico());
        if (*c.mensaje) e.avisos->EsperaMensaje(c.mensaje + referencia);
        w->AbrirArchivoGrafico(ruta, false);
        ASSERT_TRUE(w->Sesion().Dat && w->Sesion().Dat->Inicializado());
        EXPECT_EQ(dueño, w.get());
        EXPECT_EQ(registro, (std::vector<std::string>{"IDRef 2 vuelo/orto.jpg 1.5 -2.5",
                                                      "AGRef " + referencia + " 65793"}));
        EXPECT_TRUE(e.avisos->Agotado()) << c.encontrado;
    }
}

TEST(AbrirArchivo, SoloLectura) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    const std::string a = Copia("elementos.slv", e.dir / "a.slv");
    // The dialog's tick.
    e.avisos->EsperaAbrir(a, true).EsperaMensaje("Activó la opción: Abrir como sólo lectura.");
    w->Ejecuta("mnuArchivoAbrir");
    ASSERT_TRUE(w->Sesion().Dat->Inicializado());
    EXPECT_TRUE(w->Sesion().ModoSoloConsulta);
    EXPECT_TRUE(w->Sesion().Dat->SoloConsulta());
    EXPECT_FALSE(EnUso(a));  // never locked
    w->Ejecuta("mnuArchivoGuardar");
    EXPECT_EQ(e.avisos->pitidos, 1);

    // A file with the read-only attribute (another instance's lock): OK
    // opens it read-only, Cancel leaves no file open.
    const std::string b = Copia("nuevo.slv", e.dir / "b.slv");
    fs::permissions(b, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    e.avisos->EsperaMensaje(b + " es un archivo de sólo lectura o\r\nestá abierto para escritura por otro usuario.",
                            vbOK);
    w->AbrirArchivoGrafico(b, false);
    EXPECT_TRUE(w->Sesion().ModoSoloConsulta);
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), b);
    e.avisos->EsperaMensaje("es un archivo de sólo lectura", vbCancel);
    w->AbrirArchivoGrafico(b, false);
    EXPECT_FALSE(w->Sesion().Dat->Inicializado());
    EXPECT_FALSE(w->Hijas().fGraf);
    // The tick and the attribute together: only the first message.
    e.avisos->EsperaAbrir(b, true).EsperaMensaje("Activó la opción");
    w->Ejecuta("mnuArchivoAbrir");
    EXPECT_TRUE(w->Sesion().Dat->Inicializado());
    EXPECT_TRUE(w->Sesion().ModoSoloConsulta);
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(GuardarArchivo, SiempreEscribeYVaciaDeshacer) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    ArchivosQueFallan espia;
    w->Sesion().Dat->GuardaSiModificado(true, false);
    ASSERT_FALSE(w->Sesion().Dat->Modificado());
    const int antes = espia.escrituras;
    w->Entrada("mnuArchivoGuardar")->trigger();
    EXPECT_GT(espia.escrituras, antes);  // written although unchanged
    EXPECT_FALSE(w->Sesion().Dat->Modificado());
    EXPECT_TRUE(EnUso(w->Sesion().Dat->NombreArchivo()));  // locked again
    EXPECT_FALSE(w->Sesion().Dat->DeshacerActivo());  // view mode: the undo list is off
    EXPECT_TRUE(w->Entrada("mnuArchivoGuardar")->isEnabled());
}

TEST(GuardarArchivo, FalloReintentaEnOtroLugarSinBorrarNada) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    const std::string viejo = w->Sesion().Dat->NombreArchivo();
    ArchivosQueFallan espia;
    espia.fallan.insert(viejo);
    std::vector<std::uint8_t> original;
    LeeArchivoCompleto(viejo, original, Archivos::SinLimite);

    // No: nothing else changes.
    e.avisos->EsperaMensaje("No se pudo guardar " + viejo + ".\r\n\r\n¿Desea intentarlo en otro lugar?", vbNo);
    w->Ejecuta("mnuArchivoGuardar");
    EXPECT_TRUE(w->Sesion().Dat->Modificado());
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), viejo);

    // Yes: an existing name is refused, then the new one is written and locked.
    const std::string nuevo = std::string(e.dir / "otro sitio.v2") + "/copia";
    fs::create_directories(e.dir / "otro sitio.v2");
    e.avisos->EsperaMensaje("¿Desea intentarlo en otro lugar?", vbYes)
        .EsperaGuardar(viejo)
        .EsperaMensaje(viejo + "  NO es un archivo NUEVO", vbRetry)
        .EsperaGuardar(nuevo);
    w->Ejecuta("mnuArchivoGuardar");
    EXPECT_EQ(e.avisos->mostrados.back(), "NUEVO Archivo Gráfico Selvatro|<guardar>");
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), nuevo + ".slv");
    EXPECT_FALSE(w->Sesion().Dat->Modificado());
    EXPECT_TRUE(EnUso(nuevo + ".slv"));
    // The file whose write failed is still there, as it was, and no longer locked.
    std::vector<std::uint8_t> ahora;
    ASSERT_TRUE(LeeArchivoCompleto(viejo, ahora, Archivos::SinLimite));
    EXPECT_EQ(ahora, original);
    EXPECT_FALSE(EnUso(viejo));
    EXPECT_EQ(w->Sesion().Recientes[0], nuevo + ".slv");
    EXPECT_EQ(w->Sesion().Recientes[1], viejo);
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(CerrarArchivo, UnGuardadoFallidoNoPierdeLosCambiosSinPreguntar) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    const std::string ruta = w->Sesion().Dat->NombreArchivo();
    ArchivosQueFallan espia;
    espia.fallan.insert(ruta);
    // Archivo > Cerrar: the user keeps the file open.
    e.avisos->EsperaMensaje("No se pudo guardar", vbNo).EsperaMensaje("¿Desea cerrar sin guardar los cambios?", vbNo);
    w->Entrada("mnuArchivoCerrar")->trigger();
    ASSERT_TRUE(w->Sesion().Dat && w->Sesion().Dat->Inicializado());
    EXPECT_TRUE(w->Sesion().Dat->Modificado());
    EXPECT_TRUE(w->Hijas().fGraf);
    EXPECT_FALSE(w->Sesion().Cerrando);
    EXPECT_TRUE(w->Controles().Menus["mnuArchivo"]->menuAction()->isEnabled());
    // Leaving: the same question stops the end of the program.
    e.avisos->EsperaMensaje("¿Realmente desea salir de Quimbrel?", vbYes)
        .EsperaMensaje("No se pudo guardar", vbNo)
        .EsperaMensaje("¿Desea cerrar sin guardar los cambios?", vbNo);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->Sesion().Dat->Inicializado());
    // Yes closes without saving.
    e.avisos->EsperaMensaje("¿Realmente desea salir", vbYes)
        .EsperaMensaje("No se pudo guardar", vbNo)
        .EsperaMensaje("¿Desea cerrar sin guardar los cambios?", vbYes);
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->Sesion().Dat);
    EXPECT_FALSE(w->Hijas().fGraf);
    EXPECT_FALSE(EnUso(ruta));
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(CerrarArchivo, CerrarTodoGuardaYDejaSinArchivo) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    const std::string ruta = w->Sesion().Dat->NombreArchivo();
    ASSERT_TRUE(w->Sesion().Dat->Modificado());
    w->Ejecuta("mnuArchivoCerrar");
    EXPECT_FALSE(w->Sesion().Dat->Inicializado());
    EXPECT_FALSE(w->Hijas().fGraf);
    EXPECT_FALSE(EnUso(ruta));
    EXPECT_EQ(w->Panel(1).find("Guardando"), std::string::npos);
    // The codes added were saved.
    clDat d;
    DatINI datos;
    std::int16_t estado = 0;
    d.LeeCabeceraArchivo(ruta, "Selvatro", datos, estado);
    EXPECT_EQ(datos.NumCodigos, 3);
    // Without a file: a beep.
    w->Ejecuta("mnuArchivoCerrar");
    EXPECT_EQ(e.avisos->pitidos, 1);
}

TEST(NuevoArchivo, DesdeLasListasSemilla) {
    EntornoPrincipal e;
    for (std::int16_t l : {11, 33})
        fs::copy_file(std::string(QUIMBREL_BIN) + "/" + NombreSemilla(l), e.dir / ("programa/" + NombreSemilla(l)));
    auto w = ArrancaConArchivo(e);
    const std::string anterior = w->Sesion().Dat->NombreArchivo();
    SeleccionNuevo eleccion;
    std::string pedido;
    // The new-file dialog answers with `eleccion`, noting the path it was given.
    struct NuevoFijo : DialogoNuevoGrafico {
        SeleccionNuevo& eleccion;
        std::string& pedido;
        NuevoFijo(SeleccionNuevo& e, std::string& p) : eleccion(e), pedido(p) {}
        void valCopyRight(const std::string&) override {}
        void valCopyVond(const std::string&) override {}
        void valArchivoSLV(const std::string& r) override { pedido = r; }
        SeleccionNuevo Muestra() override { return eleccion; }
    };
    VentanaRegistrada nuevo(Ventanas::frmVondNuevo,
                            [&](QWidget*) { return std::make_unique<NuevoFijo>(eleccion, pedido); });
    // Cancelling the new-file dialog leaves the open file open.
    const std::string ruta = e.dir / "rustica";
    e.avisos->EsperaGuardar(ruta);
    w->Entrada("mnuArchivoNuevo")->trigger();
    EXPECT_EQ(pedido, ruta + ".slv");
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), anterior);

    // Rural seed: its codes, style 33, scale 5000, the fixed plot limits.
    eleccion = {false, 33, 33, 5000};
    e.avisos->EsperaGuardar(ruta);
    w->Ejecuta("mnuArchivoNuevo");
    ASSERT_TRUE(w->Sesion().Dat->Inicializado());
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), ruta + ".slv");
    EXPECT_EQ(w->Sesion().Dat->EstiloInicial(), 33);
    EXPECT_DOUBLE_EQ(w->Sesion().Dat->EscalaRef(), 5000);
    EXPECT_DOUBLE_EQ(w->Sesion().Estado.DistanciaProximo, 5000.0 / 400);
    EXPECT_EQ(w->Sesion().Dat->NumeroCodigos(), static_cast<std::int32_t>(CodigosSemilla(33).size()));
    EXPECT_TRUE(w->Sesion().Dat->BuscaCodigoNombre("CV"));
    EXPECT_GT(w->Controles().cboCodigo->count(), 0);
    EXPECT_FALSE(EnUso(anterior));  // the former file was closed
    DatINI datos;
    w->Sesion().Dat->DatosCabecera(datos);
    EXPECT_DOUBLE_EQ(datos.LimiteXMax[0], 301000);
    EXPECT_DOUBLE_EQ(datos.LimiteYMax[0], 4000500);

    // The urban seed is missing: its message, then the choice of a file, cancelled.
    eleccion = {false, 22, 22, 1000};
    const std::string urbana = e.dir / "urbana.slv";
    e.avisos->EsperaGuardar(urbana)
        .EsperaMensaje("No se encontró la lista semilla de códigos " + std::string(e.dir / "programa") +
                       "/SemiFICCMUCUrb.slv")
        .EsperaAbrir("");
    w->Ejecuta("mnuArchivoNuevo");
    EXPECT_EQ(e.avisos->mostrados.back(), "Códigos de Archivo Gráfico Selvatro (.slv)|<abrir>");
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), urbana);
    EXPECT_EQ(w->Sesion().Dat->NumeroCodigos(), 0);

    // No code list at all.
    eleccion = {false, 0, 44, 1000};
    const std::string sin = e.dir / "sin lista.slv";
    e.avisos->EsperaGuardar(sin);
    w->Ejecuta("mnuArchivoNuevo");
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), sin);
    EXPECT_EQ(w->Sesion().Dat->NumeroCodigos(), 0);
    EXPECT_FALSE(w->Controles().cboCodigo->isEnabled());
    // The open file's own name is refused.
    e.avisos->EsperaGuardar(sin).EsperaMensaje("NO es un archivo NUEVO", vbCancel);
    w->Ejecuta("mnuArchivoNuevo");
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), sin);
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(ImportarCodigos, SoloLosQueFaltanConSuRecuento) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    w->Ejecuta("mnuArchivoImportarCodigosSelvatro");  // no file
    EXPECT_EQ(e.avisos->pitidos, 1);
    auto v = ArrancaConArchivo(e, "destino.slv");
    // The source: one code the open file has ("281", with another type) and one new.
    const std::string origen = e.dir / "origen.slv";
    {
        DocumentoPrueba d(DocumentoPrueba::Nuevo{"origen.slv"});
        d.Codigo("281", 303, EnPantalla, 1540).Codigo("NUEVO", 301);
        d->GuardaSiModificado(false, false);
        fs::copy_file(d.ruta, origen);
    }
    fs::permissions(origen, fs::perms::owner_write, fs::perm_options::remove);  // read-only: read the same way
    e.avisos->EsperaAbrir(origen).EsperaMensaje("Cargados 1 códigos.");
    v->Entrada("mnuArchivoImportarCodigosSelvatro")->trigger();
    EXPECT_EQ(e.avisos->mostrados.at(e.avisos->mostrados.size() - 2),
              "Códigos de Archivo Gráfico Selvatro (.slv)|<abrir>");
    ASSERT_TRUE(v->Sesion().Dat->BuscaCodigo("281"));
    EXPECT_EQ(v->Sesion().Dat->TipoCodigo(), 201);
    EXPECT_TRUE(v->Sesion().Dat->BuscaCodigoNombre("NUEVO"));
    EXPECT_FALSE(v->Sesion().Dat->Modificado());  // saved
    EXPECT_EQ(v->Controles().cboCodigo->findText("NUEVO"), v->Controles().cboCodigo->count() - 1);
    e.avisos->EsperaAbrir(origen).EsperaMensaje("Cargados 0 códigos.");
    v->Ejecuta("mnuArchivoImportarCodigosSelvatro");
    // A source that is not there, or not a graphic file.
    v->Sesion().ArchivoSemilla = e.dir / "falta.slv";
    e.avisos->EsperaMensaje("No se encontró el archivo gráfico:\r\n" + v->Sesion().ArchivoSemilla);
    ImportarCodigos(v->Sesion(), *v, true);
    std::ofstream(e.dir / "basura.slv") << "no es un archivo gráfico";
    v->Sesion().ArchivoSemilla = e.dir / "basura.slv";
    e.avisos->EsperaMensaje("Archivo gráfico no válido: el archivo termina antes de tiempo");
    ImportarCodigos(v->Sesion(), *v, true);
    // Read-only mode.
    v->Sesion().ModoSoloConsulta = true;
    e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    v->Ejecuta("mnuArchivoImportarCodigosSelvatro");
    v->Sesion().ModoSoloConsulta = false;
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(NuevoArchivo, ConSuDialogo) {
    EntornoPrincipal e;
    fs::copy_file(std::string(QUIMBREL_BIN) + "/SemiFICCMUCRus.slv", e.dir / "programa/SemiFICCMUCRus.slv");
    auto w = e.Arranca();
    const std::string ruta = e.dir / "rustica.slv";
    // Cancel in the dialog: nothing is made.
    e.avisos->EsperaGuardar(ruta);
    AlAbrirse([](QWidget* m) {
        auto* d = dynamic_cast<frmVondNuevo*>(m);
        ASSERT_TRUE(d);
        d->cmdCancelar->click();
    });
    w->Ejecuta("mnuArchivoNuevo");
    EXPECT_FALSE(fs::exists(ruta));
    EXPECT_FALSE(w->Sesion().Dat->Inicializado());
    // The dialog names a new file: a save dialog (its button "Guardar"),
    // which leaves an existing name to the program's own question.
    EXPECT_EQ(e.avisos->mostrados.back(), "NUEVO Archivo Gráfico Selvatro|<guardar>");
    EXPECT_FALSE(e.avisos->ultimoDialogo.confirmaReemplazo);
    EXPECT_EQ(e.avisos->ultimoDialogo.extensionDefecto, "slv");
    // The rural seed chosen in the dialog.
    e.avisos->EsperaGuardar(ruta);
    AlAbrirse([](QWidget* m) {
        auto* d = dynamic_cast<frmVondNuevo*>(m);
        ASSERT_TRUE(d);
        d->optRustica->setChecked(true);
        d->cmdOk->click();
    });
    w->Ejecuta("mnuArchivoNuevo");
    ASSERT_TRUE(w->Sesion().Dat->Inicializado());
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), ruta);
    EXPECT_EQ(w->Sesion().Dat->EstiloInicial(), 33);
    EXPECT_DOUBLE_EQ(w->Sesion().Dat->EscalaRef(), 5000);
    EXPECT_TRUE(w->Sesion().Dat->BuscaCodigoNombre("LI"));
    EXPECT_TRUE(e.avisos->Agotado());
}

// A small file opens showing its whole drawing, and keeps showing it when the
// window is drawn again (a resize, the text window shown or hidden): the
// file's Zoom Centro magnification is kept for that command, not applied
// to the view behind the screen's back.
TEST(AbrirArchivo, ElArchivoPequenoSeVeEntero) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    const std::string ruta = Copia("elementos.slv", e.dir / "elementos.slv");
    w->show();
    w->AbrirArchivoGrafico(ruta, false);
    ASSERT_TRUE(w->Hijas().fGraf);
    MotorZorvi& motor = w->Hijas().fGraf->Motor();
    motor.ReDibuja();
    QCoreApplication::processEvents();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    motor.LimitesVentana(x1, y1, x2, y2);
    EXPECT_LE(x1, w->Sesion().Dat->XMin());
    EXPECT_GE(x2, w->Sesion().Dat->XMax());
    EXPECT_LE(y1, w->Sesion().Dat->YMin());
    EXPECT_GE(y2, w->Sesion().Dat->YMax());
    EXPECT_GT(motor.FactorZoomCentro, 0);
}
