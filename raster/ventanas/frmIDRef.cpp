/*
 * Runs the reference digital image dialog. PonerDatos stores the caller's image path, list path,
 * flags and raster mode. Muestra loads labels and button states from them through Carga and runs
 * the dialog, and LeerDatos hands back the outcome with the list as it then stands. Most buttons
 * end the dialog by passing a numeric code to Cierra, some only after a yes/no question when a
 * file already exists. The list's default button and the two save buttons stay open and act at
 * once on the settings. Every enabled state comes from OpcionesImagenRef::Botones, fed with
 * whether the image file exists, whether it is displaced and whether a list is set.
 */
#include "raster/ventanas/frmIDRef.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "raster/OpcionesImagenRef.h"

namespace M = OpcionesImagenRef;

namespace {
// Converts a UTF-8 std::string for the Qt labels.
QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
// Put between each change question and the current path, so the path shows on its own line after a
// blank one.
const char* const Actual = "\r\n\r\nActual: ";
}  // namespace

frmIDRef::frmIDRef(QWidget* padre)
    : DialogoModoVis(padre, " - Imagen Digital de Referencia", "&Visualizar la I.D.Ref.") {
    Frame1 = new QGroupBox(QStringLiteral("Imagen Digital de Referencia"), this);
    Frame3 = new QGroupBox(QStringLiteral("Funciones"), this);
    Frame4 = new QGroupBox(QStringLiteral("Lista de Imagenes Digitales de Referencia"), this);
    lblIDRef = new QLabel(Frame1);
    lblLir = new QLabel(Frame4);
    cmdQuitar = Boton("Qui&tar Actual", "cmdQuitar");
    cmdExaminar = Boton("E&xaminar Disco", "cmdExaminar");
    cmdDefecto = Boton("P&or Defecto", "cmdDefecto");
    cmdDesp = Boton("D&esplazamiento de la I.D.Ref.", "cmdDesp");
    cmdQuitarDesp = Boton("&Quitar Desplazamiento", "cmdQuitarDesp");
    cmdCrearGEO = Boton("Crear Archivo.geo con Despl.", "cmdCrearGEO");
    cmdDef = Boton("&Guardar la I.D.Ref. por Defecto", "cmdDef");
    cmdLirDef = Boton("Guardar la Lista de I.D.Ref. por Defecto", "cmdLirDef");
    cmdLirExaminar = Boton("Examinar Disco", "cmdLirExaminar");
    cmdLista = Boton("Imagen de &Lista", "cmdLista");
    cmdZoom = Boton("Imagen de Lista    en &Zoom Actual", "cmdZoom");
    cmdLirDefecto = Boton("Por Defecto", "cmdLirDefecto");
    cmdAceptar = Boton("&Aceptar", "cmdAceptar");
    cmdCancelar = Boton("&Cancelar", "cmdCancelar");
    auto* g1 = new QGridLayout(Frame1);
    g1->addWidget(lblIDRef, 0, 0, 1, 3);
    g1->addWidget(cmdQuitar, 1, 0);
    g1->addWidget(cmdExaminar, 1, 1);
    g1->addWidget(cmdDefecto, 1, 2);
    auto* g3 = new QGridLayout(Frame3);
    g3->addWidget(cmdDesp, 0, 0);
    g3->addWidget(cmdQuitarDesp, 0, 1);
    g3->addWidget(cmdCrearGEO, 0, 2);
    g3->addWidget(cmdDef, 1, 0, 1, 2);
    g3->addWidget(cmdLirDef, 1, 2);
    auto* g4 = new QGridLayout(Frame4);
    g4->addWidget(lblLir, 0, 0, 1, 4);
    g4->addWidget(cmdLirExaminar, 1, 0);
    g4->addWidget(cmdLista, 1, 1);
    g4->addWidget(cmdZoom, 1, 2);
    g4->addWidget(cmdLirDefecto, 1, 3);
    auto* l = new QVBoxLayout(this);
    // Frame2 is not built here; it comes from a base class and sits between the image frame and
    // the functions frame.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame2, Frame3, Frame4}) l->addWidget(w);
    l->addLayout(Pie(lblCopyRight, {cmdAceptar, cmdCancelar}));
    Exime(cmdCancelar);

    // Accepting closes with code 0 and asks nothing.
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { Cierra(0); });
    connect(cmdQuitar, &QPushButton::clicked, this, [this] {
        // Removal always asks first, while CambiaImagen asks only when the current image file
        // exists.
        if (Pregunta("¿ Realmente desea quitar la Imagen Digital de Referencia actual ?")) Cierra(1);
    });
    // Browsing, the list image and the list image at the current zoom share CambiaImagen and
    // differ only in the closing code: 2, 34 or 35.
    connect(cmdExaminar, &QPushButton::clicked, this, [this] { CambiaImagen(2); });
    connect(cmdLista, &QPushButton::clicked, this, [this] { CambiaImagen(34); });
    connect(cmdZoom, &QPushButton::clicked, this, [this] { CambiaImagen(35); });
    connect(cmdDefecto, &QPushButton::clicked, this, [this] { Defecto(); });
    // The displacement buttons close at once, with no question.
    connect(cmdQuitarDesp, &QPushButton::clicked, this, [this] { Cierra(11); });
    connect(cmdDesp, &QPushButton::clicked, this, [this] { Cierra(12); });
    connect(cmdCrearGEO, &QPushButton::clicked, this, [this] { Cierra(14); });
    connect(cmdLirExaminar, &QPushButton::clicked, this, [this] { LirExaminar(); });
    connect(cmdLirDefecto, &QPushButton::clicked, this, [this] { LirDefecto(); });
    // Both save buttons store what the dialog holds at that moment. For the list, that includes a
    // default just loaded by LirDefecto.
    connect(cmdDef, &QPushButton::clicked, this,
            [this] { GuardaDefecto("IDRef", imagen_, "Guardado como I.D.Ref. por defecto el archivo:"); });
    connect(cmdLirDef, &QPushButton::clicked, this,
            [this] { GuardaDefecto("ListaIDRef", lista_, "Guardado como Lista de I.D.Ref. por defecto el archivo:"); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Cancela(); });
    InstalaTeclas();
}

// Paths are trimmed with QuitaBlancos on the way in, so HayImagen and HayLista test the trimmed
// names.
void frmIDRef::PonerDatos(std::int32_t contexto, const std::string& imagen, std::int16_t modoVista, bool desplazada,
                          bool visible, std::int32_t modoRaster, const std::string& lista) {
    contexto_ = contexto;
    imagen_ = defGeneral::QuitaBlancos(imagen);
    modoVista_ = modoVista;
    desplazada_ = desplazada;
    visible_ = visible;
    modo_ = modoRaster;
    lista_ = defGeneral::QuitaBlancos(lista);
}

void frmIDRef::LeerDatos(bool& cancelado, std::int16_t& accion, bool& visible, std::int32_t& modoRaster,
                         std::string& lista) const {
    cancelado = cancelado_;
    accion = accion_;
    visible = visible_;
    modoRaster = modo_;
    // Trimmed again because LirDefecto may have replaced the list with a settings value that was
    // not trimmed.
    lista = defGeneral::QuitaBlancos(lista_);
}

bool frmIDRef::HayImagen() const { return defGeneral::ExisteArchivo(imagen_); }
bool frmIDRef::HayLista() const { return defGeneral::ExisteArchivo(lista_); }
// Used as the settings application key by Defecto, LirDefecto and GuardaDefecto, so all three read
// and write the same section.
std::string frmIDRef::Aplicacion() const { return SubcadenaCaracteres(textoFamilia_, 0, 8); }

void frmIDRef::Carga() {
    const bool imagen = HayImagen();
    // A list whose file no longer exists is dropped here, so LeerDatos returns an empty list
    // unless a new one is chosen.
    if (!HayLista()) lista_.clear();
    // The list-related states are applied by MuestraLista, which recomputes the same struct so it
    // can also run alone after LirDefecto.
    const M::BotonesIDRef b = M::Botones(imagen, desplazada_, !lista_.empty());
    // The label shows the path shortened by EtiquetaRuta to 60, and stays empty when the image
    // file is missing.
    lblIDRef->setText(imagen ? Q(M::EtiquetaRuta(imagen_, 60)) : QString());
    cmdQuitar->setEnabled(b.Quitar);
    cmdDesp->setEnabled(b.Desp);
    cmdQuitarDesp->setEnabled(b.QuitarDesp);
    cmdCrearGEO->setEnabled(b.CrearGEO);
    cmdDef->setEnabled(b.Def);
    cmdAceptar->setEnabled(b.Aceptar);
    MuestraLista();
    CargaOpciones(visible_, modo_);
}

void frmIDRef::MuestraLista() {
    const M::BotonesIDRef b = M::Botones(HayImagen(), desplazada_, !lista_.empty());
    // The list label uses the wider limit of 82. The whole functions frame is switched on or off
    // at once through b.Funciones.
    lblLir->setText(lista_.empty() ? QString() : Q(M::EtiquetaRuta(lista_, 82)));
    cmdZoom->setEnabled(b.Zoom);
    cmdLista->setEnabled(b.Lista);
    cmdLirDef->setEnabled(b.LirDef);
    Frame3->setEnabled(b.Funciones);
}

void frmIDRef::Muestra() {
    Carga();
    // exec returns only when the dialog ends, so LeerDatos is read after Muestra returns.
    exec();
}

void frmIDRef::CambiaImagen(std::int16_t codigo) {
    // With no existing image file the change goes ahead unasked; answering no leaves the dialog
    // open and unchanged.
    if (HayImagen() &&
        !Pregunta("¿ Realmente desea cambiar la Imagen Digital de Referencia actual ?" + std::string(Actual) + imagen_))
        return;
    Cierra(codigo);
}

void frmIDRef::Defecto() {
    if (HayImagen() && !Pregunta("¿ Realmente desea cambiar la Imagen Digital de Referencia actual por la I.D.Ref. "
                                 "por defecto ?" +
                                 std::string(Actual) + imagen_))
        return;
    // The saved default is checked before closing, so code 3 is sent only when it names an
    // existing file. An empty or stale setting gives the warning instead.
    const std::string defecto = ajustes().Lee(Aplicacion(), TituloAplicacion, "IDRef", "");
    if (defGeneral::ExisteArchivo(defecto)) {
        Cierra(3);
        return;
    }
    avisos().Mensaje("No se encontró una I.D.Ref. por defecto válida.", vbExclamation, TituloAplicacion);
}

void frmIDRef::LirExaminar() {
    if (HayLista() && !Pregunta("¿ Realmente desea cambiar la Lista de Imágenes Digitales de Referencia actual ?" +
                                std::string(Actual) + lista_))
        return;
    Cierra(32);
}

void frmIDRef::LirDefecto() {
    if (HayLista() && !Pregunta("¿ Realmente desea cambiar la Lista de Imágenes Digitales de Referencia actual por la "
                                "Lista por defecto ?" +
                                std::string(Actual) + lista_))
        return;
    const std::string defecto = ajustes().Lee(Aplicacion(), TituloAplicacion, "ListaIDRef", "");
    if (!defGeneral::ExisteArchivo(defecto)) {
        avisos().Mensaje("No se encontró una Lista de I.D.Ref. por defecto válida.", vbExclamation, TituloAplicacion);
        return;
    }
    // Unlike Defecto, this does not close: it replaces lista_ and refreshes only the list part.
    // The new list reaches the caller through LeerDatos.
    lista_ = defecto;
    MuestraLista();
}

void frmIDRef::GuardaDefecto(const char* clave, const std::string& ruta, const char* texto) {
    // A path that does not exist only beeps and writes nothing, so a missing image or list never
    // becomes the default.
    if (!defGeneral::ExisteArchivo(ruta)) {
        avisos().Pitido();
        return;
    }
    ajustes().Guarda(Aplicacion(), TituloAplicacion, clave, ruta);
    avisos().Mensaje(std::string(texto) + "\r\n" + ruta, vbInformation, TituloAplicacion);
}
