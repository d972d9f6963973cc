// The image folder dialog: where its lists start for each stored setting,
// the accept with its question, its folders made and its setting saved, the
// proposed root on a volume, and the faults of a folder that cannot be made.
#include "raster/ventanas/frmDatImag.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "platform/Archivos.h"
#include "platform/qt/AjustesQt.h"
#include "raster/ventanas/RegistroImagenes.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"
#include "tests/support/VentanaRegistrada.h"

namespace fs = std::filesystem;

namespace {

class CarpetaImagenes : public ::testing::Test {
protected:
    CarpetaPrueba c;
    SistemaDePrueba s;
    GuionAvisos g;
    AjustesQt ajustesIni{c / "ini"};

    CarpetaImagenes() {
        fs::create_directories(c / "casa");
        s->carpetaPersonal = c / "casa";
        InstalaAjustes(&ajustesIni);
    }
    ~CarpetaImagenes() override { InstalaAjustes(nullptr); }
    void Guarda(const std::string& v) { ajustesIni.Guarda("Selvatro", "Instal", "DatImag", v); }
    std::string Guardada() { return ajustesIni.Lee("Selvatro", "Instal", "DatImag", "<ninguno>"); }
    std::unique_ptr<frmDatImag> Abre() {
        auto d = std::make_unique<frmDatImag>();
        d->valCopyRight("Selvatro - Cartografía catastral");
        return d;
    }
};

QStringList Textos(QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
}

}  // namespace

// Where the lists start: on the stored folder's parent, the home folder with
// no setting, the volume when the parent is gone; a stored file or a folder
// with dots and blanks is shown as stored.
TEST_F(CarpetaImagenes, CargaSegunElAjuste) {
    fs::create_directories(c / "datos con blanco.v2/DatImag");
    fs::create_directories(c / "casa/sub");
    std::ofstream(c / "archivo") << "x";
    const std::string volumen = defGeneral::UnidadDeRuta(c.Ruta());
    struct Caso {
        std::string ajuste, carpeta;
    } casos[] = {
        {c / "datos con blanco.v2/DatImag", c / "datos con blanco.v2"},
        {"", c / "casa"},
        {c / "no/existe/DatImag", volumen},
        {c / "archivo", c.Ruta()},
    };
    for (const Caso& k : casos) {
        Guarda(k.ajuste);
        auto d = Abre();
        EXPECT_EQ(d->Seleccionada(), k.carpeta == "/" ? "" : k.carpeta) << k.ajuste;
        EXPECT_EQ(d->windowTitle().toStdString(), k.carpeta) << k.ajuste;
        EXPECT_EQ(d->lblActual->text().toStdString(), defGeneral::AbreviaTexto(k.ajuste, 52)) << k.ajuste;
        EXPECT_EQ(d->lblNueva->text().toStdString(),
                  defGeneral::AbreviaTexto((k.carpeta == "/" ? "" : k.carpeta) + "/DatImag", 46))
            << k.ajuste;
        EXPECT_EQ(d->lblCopyRight->text(), "Selvatro");
    }
    EXPECT_EQ(Guardada(), c / "archivo");  // loading saves nothing
}

// The folder list: subfolders only, one level up, into a folder.
TEST_F(CarpetaImagenes, ListaDeCarpetasYSubir) {
    fs::create_directories(c / "raiz/b.dir");
    fs::create_directories(c / "raiz/a");
    fs::create_directories(c / "raiz/.oculta");
    std::ofstream(c / "raiz/archivo.jpg") << "x";
    Guarda(c / "raiz/a/DatImag");
    auto d = Abre();
    EXPECT_EQ(d->Seleccionada(), c / "raiz/a");
    d->Carpetas().Subir();
    EXPECT_EQ(d->Seleccionada(), c / "raiz");
    QStringList nombres = Textos(d->Carpetas().Dir1);
    nombres.sort();
    ASSERT_EQ(nombres, (QStringList{"a", "b.dir"}));
    QListWidget* l = d->Carpetas().Dir1;
    emit l->itemActivated(l->findItems("b.dir", Qt::MatchExactly).at(0));
    EXPECT_EQ(d->windowTitle().toStdString(), c / "raiz/b.dir");
    EXPECT_EQ(d->lblNueva->text().toStdString(), defGeneral::AbreviaTexto(c / "raiz/b.dir/DatImag", 46));
}

// The folder list asks each entry's kind only: no file of the folder is
// opened (not one long enough to hold a record of a save in place, nor one
// that holds it), and a link to a folder lists as a folder.
TEST_F(CarpetaImagenes, ListaDeCarpetasNoAbreLosArchivos) {
    fs::create_directories(c / "raiz/a");
    std::ofstream(c / "raiz/foto.jpg") << std::string(300, 'x');
    std::ofstream(c / "raiz/cortado.jpg") << std::string(300, 'v');
    const std::string nuevo(200, 'n');
    ASSERT_TRUE(ImitaGuardadoEnSitioCortado(c / "raiz/cortado.jpg",
                                            {reinterpret_cast<const std::uint8_t*>(nuevo.data()), nuevo.size()}, 2, 0));
    fs::create_symlink(c / "raiz/a", c / "raiz/enlace");
    fs::create_symlink(c / "raiz/foto.jpg", c / "raiz/enlace.jpg");
    Guarda(c / "raiz/a/DatImag");
    auto d = Abre();
    int versiones = 0;
    AlEncontrarVersion([&] { ++versiones; });
    d->Carpetas().Subir();
    EXPECT_EQ(versiones, 0);
    AlEncontrarVersion(nullptr);
    QStringList nombres = Textos(d->Carpetas().Dir1);
    nombres.sort();
    EXPECT_EQ(nombres, (QStringList{"a", "enlace"}));
}

namespace {
// The file system with folders whose listing fails, as an unreadable one does
// for a user who is not root.
class CarpetasIlegibles : public Archivos {
public:
    CarpetasIlegibles() { InstalaArchivos(this); }
    ~CarpetasIlegibles() override { InstalaArchivos(nullptr); }
    bool Lista(const std::string& carpeta, std::vector<std::string>& nombres) const override {
        if (ilegibles.count(carpeta)) return false;
        return Archivos::Lista(carpeta, nombres);
    }
    std::set<std::string> ilegibles;
};
}  // namespace

// A folder that cannot be read is said to be so, once, rather than shown as
// a folder without subfolders; readable ones list as before.
TEST_F(CarpetaImagenes, CarpetaIlegibleSeDiceUnaVez) {
    fs::create_directories(c / "raiz/cerrada/dentro");
    fs::create_directories(c / "raiz/abierta/dentro");
    CarpetasIlegibles disco;
    disco.ilegibles.insert(c / "raiz/cerrada");
    Guarda(c / "raiz/cerrada/DatImag");
    // Opening on it (the folder is set twice while the dialog loads).
    g->EsperaMensaje("No se puede leer la carpeta " + c / "raiz/cerrada");
    auto d = Abre();
    ASSERT_TRUE(g->Agotado());
    EXPECT_EQ(g->botonesMostrados.back(), vbExclamation);
    EXPECT_EQ(g->mostrados.back().substr(0, g->mostrados.back().find('|')), "Error en la unidad de discos");
    EXPECT_EQ(d->Seleccionada(), c / "raiz/cerrada");
    EXPECT_EQ(d->Carpetas().Dir1->count(), 0);
    const std::size_t vistos = g->mostrados.size();
    // A readable folder lists; going back into the unreadable one tells it again.
    d->Carpetas().Subir();
    EXPECT_EQ(g->mostrados.size(), vistos);
    QStringList nombres = Textos(d->Carpetas().Dir1);
    nombres.sort();
    ASSERT_EQ(nombres, (QStringList{"abierta", "cerrada"}));
    g->EsperaMensaje("No se puede leer la carpeta " + c / "raiz/cerrada");
    QListWidget* l = d->Carpetas().Dir1;
    emit l->itemActivated(l->findItems("cerrada", Qt::MatchExactly).at(0));
    EXPECT_TRUE(g->Agotado());
    EXPECT_EQ(d->Carpetas().Dir1->count(), 0);
}

// Accept: No keeps the dialog and the setting; Yes makes DatImag (or finds
// it), saves it, tells it with its note and closes.
TEST_F(CarpetaImagenes, AceptarCreaYGuarda) {
    for (bool yaExiste : {false, true}) {
        const std::string elegida = c / (yaExiste ? "con DatImag.x" : "nueva carpeta.y");
        fs::create_directories(elegida);
        if (yaExiste) fs::create_directories(elegida + "/DatImag");
        Guarda(c / "vieja");
        auto d = Abre();
        d->show();
        d->FijaCarpeta(elegida);
        g->EsperaMensaje("Nueva carpeta de imágenes: \n" + elegida + "/DatImag\n¿Está seguro?", vbNo);
        d->cmdAceptar->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Guardada(), c / "vieja");
        EXPECT_FALSE(!yaExiste && fs::exists(elegida + "/DatImag"));
        g->EsperaMensaje("Nueva carpeta de imágenes", vbYes)
            .EsperaMensaje("Ok, nueva carpeta de imágenes: " + elegida +
                           "/DatImag\n\nNOTA: Si cambia la CARPETA RAÍZ DE DATOS, la carpeta de\nimágenes DatImag "
                           "volverá a estar detrás de dicha\ncarpeta raíz de datos.");
        d->cmdAceptar->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_TRUE(fs::is_directory(elegida + "/DatImag"));
        EXPECT_EQ(Guardada(), elegida + "/DatImag");
        EXPECT_EQ(d->lblActual->text().toStdString(), defGeneral::AbreviaTexto(elegida + "/DatImag", 52));
        EXPECT_TRUE(g->Agotado());
    }
}

// A DatImag that cannot be made (a file of that name, a parent that is a
// file): told with the error icon, the old setting kept, no "Ok", the dialog
// still open.
TEST_F(CarpetaImagenes, CarpetaQueNoSePuedeCrearNoSeGuarda) {
    fs::create_directories(c / "elegida");
    std::ofstream(c / "elegida/DatImag") << "soy un archivo";
    Guarda(c / "vieja");
    auto d = Abre();
    d->show();
    d->FijaCarpeta(c / "elegida");
    g->EsperaMensaje("Nueva carpeta de imágenes", vbYes)
        .EsperaMensaje("No se pudo crear la carpeta " + c / "elegida/DatImag");
    d->cmdAceptar->click();
    EXPECT_EQ(g->botonesMostrados.back(), vbCritical);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Guardada(), c / "vieja");
    EXPECT_TRUE(fs::is_regular_file(c / "elegida/DatImag"));
    EXPECT_TRUE(g->Agotado());
}

// The proposed root on the home volume: the home folder and "Selvatro";
// missing, it is made after the question and the accept question follows at
// once; No to making it ends there; a file of that name is refused.
TEST_F(CarpetaImagenes, RaizPropuesta) {
    const std::string raiz = c / "casa/Selvatro";
    auto d = Abre();
    d->show();
    d->Carpetas().Drive1->setCurrentText(QString::fromStdString(c / "casa"));
    d->Carpetas().CambiaUnidad();
    EXPECT_EQ(d->cmdSelvatro->text().toStdString(), raiz);

    g->EsperaMensaje("La carpeta " + raiz + " no existe.\n¿Desea crearla nueva?", vbNo);
    d->cmdSelvatro->click();
    EXPECT_FALSE(fs::exists(raiz));
    EXPECT_EQ(g->mostrados.back(), "Carpeta superior a DatImag|La carpeta " + raiz + " no existe.\n¿Desea crearla nueva?");

    std::ofstream(raiz) << "x";
    g->EsperaMensaje("es un archivo, no una carpeta");
    d->cmdSelvatro->click();
    fs::remove(raiz);

    g->EsperaMensaje("La carpeta " + raiz + " no existe.", vbYes)
        .EsperaMensaje("Nueva carpeta de imágenes: \n" + raiz + "/DatImag", vbYes)
        .EsperaMensaje("Ok, nueva carpeta de imágenes: " + raiz + "/DatImag");
    d->cmdSelvatro->click();
    EXPECT_TRUE(fs::is_directory(raiz + "/DatImag"));
    EXPECT_EQ(Guardada(), raiz + "/DatImag");
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(g->Agotado());
}

// The proposal is the data root's form on the chosen volume: inside the
// home folder on the volume that holds it, at the top of any other.
TEST_F(CarpetaImagenes, RaizPropuestaSegunElVolumen) {
    const std::string casa = c / "casa";
    const std::string otro = defGeneral::UnidadDeRuta("/dev/shm");
    Guarda("/dev/shm");  // a setting on that volume lists it
    auto d = Abre();
    d->Carpetas().Drive1->setCurrentText(QString::fromStdString(defGeneral::UnidadDeRuta(casa)));
    d->Carpetas().CambiaUnidad();
    EXPECT_EQ(d->cmdSelvatro->text().toStdString(), casa + "/Selvatro");
    if (otro != defGeneral::UnidadDeRuta(casa)) {
        d->Carpetas().Drive1->setCurrentText(QString::fromStdString(otro));
        d->Carpetas().CambiaUnidad();
        EXPECT_EQ(d->cmdSelvatro->text().toStdString(), UneCarpeta(otro, "Selvatro"));
    }
    // The top of the file system: its DatImag is "/DatImag".
    d->FijaCarpeta("/");
    EXPECT_EQ(d->Seleccionada(), "");
    EXPECT_EQ(d->windowTitle(), "/");
    EXPECT_EQ(d->lblNueva->text(), "/DatImag");
}

// Registered as the main window's modal tool window.
TEST_F(CarpetaImagenes, Registrada) {
    VentanaRegistrada<VentanaHerramienta, QWidget*> previa(Ventanas::frmDatImag, {});
    RegistraVentanasImagenes();
    auto v = Ventanas::Crea(Ventanas::frmDatImag, nullptr);
    ASSERT_TRUE(v);
    auto* d = dynamic_cast<frmDatImag*>(v->Ventana());
    ASSERT_TRUE(d);
    v->valCopyRight("Otrafami y más");
    EXPECT_EQ(d->lblCopyRight->text(), "Otrafami");
}
