/*
 * A modal editor for one list of reference images (".lir"), each entry an image name in the image
 * folder and its XMin/YMin/XMax/YMax extent. AperturaLista is given Inicio to open and AlCerrar to
 * close. Inicio picks or creates the file, reads it into Lista and refreshes it against
 * carpetaImagenes_. The add, delete and folder-load buttons change Lista and set Lista.Modificada,
 * then MostrarLista/LlenarLista rebuild the whole tree from Lista. CopiaFila copies the chosen row
 * into actual_ and the "Actual" labels. BuscaActual maps actual_ back to a record index, and
 * AlCerrar reads the labels back into ImagenActual before saving.
 */
#include "raster/ventanas/frmListIDRef.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "raster/Selectores.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/ArchivoLista.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "raster/ListaOrtos.h"

namespace {

constexpr const char* TituloAplicacion = "Quimbrel";
constexpr const char* TituloVentana = "Quimbrel - Listas de Imágenes Digitales de Referencia";
constexpr const char* TextoNumero = "Número de Imágenes Digitales de Referencia: ";
constexpr const char* TituloCarpeta = "Cargar imágenes desde una carpeta";

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Runs queued events, such as pending repaints, before Inicio opens a file dialog or a message
// box; it runs at the top of every retry.
void Eventos() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// Reads back a number shown in a label. Any text that ValNum rejects with ErrorSistema reads as 0,
// so the coordinates handed back on close are never left unset.
double Valor(const QLabel* l) {
    try {
        return defGeneral::ValNum(S(l->text()));
    } catch (const ErrorSistema&) {
        return 0;
    }
}

}  // namespace

// ImagenActual starts with no image, so valImagenLIR returns "" until AlCerrar fills it in.
frmListIDRef::frmListIDRef(QWidget* padre, Impresora* impresora) : QWidget(padre, Qt::Window), impresora_(impresora) {
    setObjectName("frmListIDRef");
    setWindowTitle(TituloVentana);
    ImagenActual.Imagen.clear();

    ListView = new QTreeWidget(this);
    ListView->setObjectName("ListView");
    ListView->setColumnCount(5);
    ListView->setHeaderLabels({"Imagen", "XMin", "YMin", "XMax", "YMax"});
    ListView->setRootIsDecorated(false);
    ListView->setUniformRowHeights(true);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setColumnWidth(0, 300);
    // Column 0 holds the image name and gets the most room; the four extent columns get 110 pixels
    // each.
    for (int c = 1; c < 5; ++c) ListView->setColumnWidth(c, 110);
    lblNumero = new QLabel(this);
    lblPath = new QLabel(this);

    Frame1 = new QGroupBox("Actual", this);
    lblActual = new QLabel(Frame1);
    lblXMin = new QLabel(Frame1);
    lblYMin = new QLabel(Frame1);
    lblXMax = new QLabel(Frame1);
    lblYMax = new QLabel(Frame1);
    auto* g1 = new QGridLayout(Frame1);
    g1->addWidget(new QLabel("Imagen Digital de Referencia:", Frame1), 0, 0);
    g1->addWidget(lblActual, 0, 1, 1, 7);
    // Each caption/label pair goes in columns 2k and 2k+1 of row 1, so YMax (k = 3) takes columns
    // 6 and 7. That is why lblActual spans columns 1 to 7 of row 0.
    const std::pair<const char*, QLabel*> valores[] = {
        {"XMin:", lblXMin}, {"YMin:", lblYMin}, {"XMax:", lblXMax}, {"YMax:", lblYMax}};
    for (int k = 0; k < 4; ++k) {
        g1->addWidget(new QLabel(valores[k].first, Frame1), 1, 2 * k);
        g1->addWidget(valores[k].second, 1, 2 * k + 1);
    }

    marcos_ = CreaMarcosLista(this, 128);
    Frame2 = marcos_.Editar, cmdAñadir = marcos_.Añadir, cmdBorrar = marcos_.Borrar;
    // The editor adds and deletes; its middle button loads a folder.
    cmdCarpeta = marcos_.Modificar;
    cmdCarpeta->setText("&Cargar desde   una carpeta");
    Frame3 = marcos_.Buscar, txtBuscar = marcos_.Texto, cmdBuscar = marcos_.BotonBuscar;
    cmdImprimir = new QPushButton("Im&primir", this);
    cmdOk = new QPushButton("C&errar", this);
    lblArchivo = new QLabel(this);
    lblCopyRight = new QLabel(this);

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Frame2);
    abajo->addWidget(Frame3, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(lblCopyRight);
    botones->addWidget(lblArchivo, 1);
    botones->addWidget(cmdImprimir);
    botones->addWidget(cmdOk);
    auto* v = new QVBoxLayout(this);
    v->addWidget(ListView, 1);
    v->addWidget(lblNumero);
    v->addWidget(lblPath);
    v->addWidget(Frame1);
    v->addLayout(abajo);
    v->addLayout(botones);
    resize(880, 560);

    // The tab order follows the layout from the tree to the close button.
    const std::vector<QWidget*> orden{ListView, cmdCarpeta, cmdAñadir, cmdBorrar, txtBuscar,
                                      cmdBuscar, cmdImprimir, cmdOk};
    for (std::size_t i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
    // No button turns into the default button when it gets the focus.
    for (QPushButton* b : {cmdCarpeta, cmdAñadir, cmdBorrar, cmdBuscar, cmdImprimir, cmdOk}) b->setAutoDefault(false);

    // The window starts empty: no file, a count of 0 and no image folder until the caller sets
    // one.
    valCopyRight(copyRight_);
    MuestraArchivo("");
    lblNumero->setText(TextoNumero + QString("0"));
    valPathDatImag("");

    // The null check matters because currentItemChanged passes nullptr when the tree is cleared
    // outside LlenarLista's signal blocker.
    auto fila = [this](QTreeWidgetItem* it) {
        if (it) CopiaFila(it);
    };
    connect(ListView, &QTreeWidget::itemClicked, this, fila);
    connect(ListView, &QTreeWidget::currentItemChanged, this, fila);
    // Clicking a header re-sorts through orden_. LlenarLista reapplies that order after every
    // rebuild.
    connect(ListView->header(), &QHeaderView::sectionClicked, this, [this](int c) { orden_.Clic(ListView, c); });
    busqueda_ = std::make_unique<BusquedaLista>(txtBuscar, cmdBuscar, "No se encontró ningún registro con el texto ",
                                                "No hay más registros con el texto ");
    connect(cmdCarpeta, &QPushButton::clicked, this, [this] { cmdCarpeta_Click(); });
    connect(cmdAñadir, &QPushButton::clicked, this, [this] { cmdAñadir_Click(); });
    connect(cmdBorrar, &QPushButton::clicked, this, [this] { cmdBorrar_Click(); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { ImprimirLista(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { close(); });

    // The first Cierre callback always returns false here, where frmOrtos passes its editing flag
    // instead. The second callback is AlCerrar.
    auto* apertura = new AperturaLista(this, ListView, [this] { return Inicio(); });
    apertura->ComaComoPunto(true);
    apertura->Cierre([] { return false; }, [this] { return AlCerrar(); });
}

frmListIDRef::~frmListIDRef() = default;

std::string frmListIDRef::Titulo() const { return S(windowTitle()); }

void frmListIDRef::valCopyRight(const std::string& texto) {
    copyRight_ = texto;
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

// The folder is stored exactly as given. Only the label drops the trailing separator, and each
// later use strips it again where it builds a path.
void frmListIDRef::valPathDatImag(const std::string& carpeta) {
    carpetaImagenes_ = carpeta;
    lblPath->setText(Q("Carpeta de imágenes: " + defGeneral::QuitaBarraFinal(carpeta)));
}

void frmListIDRef::valArchivoLIR(const std::string& ruta) {
    archivo_ = defGeneral::QuitaBlancos(ruta);
    MuestraArchivo(archivo_);
}

// A remembered path that no longer names a regular file is returned as "".
std::string frmListIDRef::valArchivoLIR() const {
    return !archivo_.empty() && archivos().Estado(archivo_).EsArchivo() ? archivo_ : std::string();
}

// The name is relative to the image folder, and it is returned only while that file exists there.
std::string frmListIDRef::valImagenLIR() const {
    const std::string nombre = ImagenActual.Nombre();
    if (nombre.empty()) return {};
    const std::string ruta = RutaEnCarpeta(defGeneral::QuitaBarraFinal(carpetaImagenes_), nombre);
    return !ruta.empty() && archivos().Estado(ruta).EsArchivo() ? nombre : std::string();
}

void frmListIDRef::Muestra() {
    // The modality is set before show(), because Qt does not apply a modality change to a window
    // that is already visible.
    setWindowModality(Qt::ApplicationModal);
    show();
    EsperaCierre(this);
}

void frmListIDRef::MuestraArchivo(const std::string& ruta) {
    // Long paths are shortened by AbreviaTexto to 54 characters; an empty path clears the label.
    lblArchivo->setText(ruta.empty() ? QString() : Q(defGeneral::AbreviaTexto(ruta, 54) + " "));
}

DialogoLista frmListIDRef::Dialogo() const {
    DialogoLista d{Titulo(), copyRight_, "Listas de Imágenes de Referencia (*.lir)|*.lir", "lir", false};
    // The dialog opens on the current file only if it still exists.
    d.nombreInicial = defGeneral::Existe(archivo_) ? archivo_ : std::string();
    return d;
}

// If the user cancels or returns an empty path, archivo_ is left as it was and the result is
// false.
bool frmListIDRef::AbrirLIR() {
    bool cancelado = false;
    const std::string ruta = EligeArchivoLista(Dialogo(), cancelado);
    if (ruta.empty() || cancelado) return false;
    archivo_ = ruta;
    return true;
}

// Nothing is written when no file is set or the list is unchanged.
void frmListIDRef::GuardarLIR() {
    if (archivo_.empty() || !Lista.Modificada) return;
    Lista.Guarda(archivo_);
}

bool frmListIDRef::AbreLista() {
    // After valDirecto(true), an existing archivo_ is used without a dialog, once, because the
    // flag is cleared. If the file is missing, the code falls through to the dialog as usual.
    if (directo_ && archivos().Estado(archivo_).EsArchivo()) {
        directo_ = false;
    } else if (!AbrirLIR()) {
        archivo_.clear();
        MuestraArchivo("");
        return false;
    }
    MuestraArchivo(archivo_);
    if (archivos().Estado(archivo_).EsArchivo()) {
        // A read-only list is made writable: the editor saves on closing.
        if (sistema().EsSoloLectura(archivo_)) sistema().FijaSoloLectura(archivo_, false);
    } else {
        // A name chosen for a file that does not exist yet becomes an empty list. It is saved at
        // once, because Modificada is forced true, so the Lee call below has a file to read.
        Lista.IniciaLista();
        Lista.Modificada = true;
        GuardarLIR();
    }
    // The list is reset before reading so nothing from an earlier attempt stays in it.
    Lista.IniciaLista();
    Lista.Lee(archivo_);
    return true;
}

bool frmListIDRef::Inicio() {
    for (;;) {
        Eventos();
        try {
            if (!AbreLista()) return false;
            break;
        } catch (const ErrorSistema& e) {
            archivo_.clear();
            Lista = ListaImagenesRef{};
            ImagenActual.Imagen.clear();
            MuestraArchivo("");
            std::int32_t n = e.Numero();
            // Numbers in BaseError+51000..55999 are shown relative to BaseError+51000, so
            // BaseError+51003 shows as "Error 3". Other numbers are shown unchanged.
            if (n >= BaseError + 51000 && n <= BaseError + 55999) n -= BaseError + 51000;
            // Any answer other than Yes ends Inicio with false; Yes loops back to the file dialog.
            if (avisos().Mensaje("Error " + std::to_string(n) + " " + e.Descripcion() +
                                     " (frmListIDRef.Inicio)\n\n¿ Desea intentarlo con otro archivo ?",
                                 vbQuestion + vbYesNo, Titulo()) != vbYes)
                return false;
        }
    }
    // The window takes the focus back from the dialogs and messages.
    raise();
    activateWindow();
    // An empty list skips the refresh. MostrarLista(-1) then clears the display and puts the focus
    // on the add button.
    if (Lista.UltimoRegistro < 0) {
        MostrarLista(-1);
        return true;
    }
    // Refresca checks the entries against the image folder. Every line it reports is shown
    // together in one message.
    const std::vector<std::string> informe = Lista.Refresca(carpetaImagenes_);
    if (!informe.empty()) avisos().Mensaje(TextoInforme(informe), vbOKOnly, TituloAplicacion);
    MostrarLista(-1);
    return true;
}

void frmListIDRef::FijaActual(const std::string& nombre) {
    // actual_ keeps the full name that BuscaActual matches, while the label may be shortened to 60
    // characters.
    actual_ = nombre;
    lblActual->setText(nombre.empty() ? QString() : Q(defGeneral::AbreviaTexto(nombre, 60) + " "));
}

// The coordinates are copied as the text shown in the row, not from Lista. AlCerrar parses them
// back from these labels.
void frmListIDRef::CopiaFila(QTreeWidgetItem* fila) {
    FijaActual(S(fila->text(0)));
    lblXMin->setText(fila->text(1));
    lblYMin->setText(fila->text(2));
    lblXMax->setText(fila->text(3));
    lblYMax->setText(fila->text(4));
}

// This is a linear scan over the slots in use, and the first record whose Nombre() equals the
// trimmed actual_ wins. The result is -1 for a blank name or a name not in the list.
std::int32_t frmListIDRef::BuscaActual() const {
    const std::string nombre = defGeneral::QuitaBlancos(actual_);
    if (nombre.empty()) return -1;
    for (std::int32_t i = 0; i <= Lista.UltimoRegistro; ++i)
        if (Lista.EnUso(i) && Lista.Lista[static_cast<std::size_t>(i)].Nombre() == nombre) return i;
    return -1;
}

void frmListIDRef::LlenarLista(std::int32_t i) {
    // Repainting is suspended and signals are blocked while every row is rebuilt. The blocker
    // lasts to the end of the method, which is why the row that gets selected below is copied by
    // an explicit CopiaFila.
    ListView->setUpdatesEnabled(false);
    const QSignalBlocker quieta(ListView);
    ListView->clear();
    QList<QTreeWidgetItem*> filas;
    // Free slots are skipped, so the count shows rows in use: five slots with one deleted show 4.
    for (std::int32_t k = 0; k <= Lista.UltimoRegistro; ++k) {
        if (!Lista.EnUso(k)) continue;
        const RegImagenRef& r = Lista.Lista[static_cast<std::size_t>(k)];
        filas.append(new QTreeWidgetItem(QStringList{Q(r.Nombre()), Q(TextoEsquina(r.XMin)), Q(TextoEsquina(r.YMin)),
                                                     Q(TextoEsquina(r.XMax)), Q(TextoEsquina(r.YMax))}));
    }
    ListView->addTopLevelItems(filas);
    // The saved column order is applied after the rows are inserted, so a record's row position
    // need not match its index. The row for record i is therefore found by name.
    orden_.Aplica(ListView);
    ListView->setUpdatesEnabled(true);
    lblNumero->setText(TextoNumero + QString::number(filas.size()));
    // If i is not a record in use (for example -1), no row is selected and the "Actual" labels
    // keep their previous values.
    if (!Lista.EnUso(i)) return;
    const QString nombre = Q(Lista.Lista[static_cast<std::size_t>(i)].Nombre());
    for (int f = 0; f < ListView->topLevelItemCount(); ++f) {
        QTreeWidgetItem* fila = ListView->topLevelItem(f);
        if (fila->text(0) != nombre) continue;
        ListView->scrollToItem(fila);
        ListView->setCurrentItem(fila);
        CopiaFila(fila);
        break;
    }
}

void frmListIDRef::MostrarLista(std::int32_t i) {
    // A negative index means the first record in use. If there is none, everything is cleared and
    // the focus goes to the add button.
    if (i < 0) i = Lista.SiguienteRegistro(-1);
    if (i < 0) {
        FijaActual("");
        for (QLabel* l : {lblXMin, lblYMin, lblXMax, lblYMax}) l->clear();
        ListView->clear();
        lblNumero->setText(TextoNumero + QString("0"));
        cmdAñadir->setFocus();
        return;
    }
    LlenarLista(i);
    ListView->setFocus();
}

std::string frmListIDRef::ElegirImagen(double& x1, double& y1, double& x2, double& y2) {
    // The outputs are zeroed first, so every failure path hands back 0 for the extent.
    x1 = y1 = x2 = y2 = 0;
    std::unique_ptr<SelectorImagen> selector = Ventanas::Crea(Ventanas::frmAbrirImag);
    // If no picker can be created, the user hears a beep and nothing is chosen.
    if (!selector) {
        avisos().Pitido();
        return {};
    }
    const std::string carpeta = defGeneral::QuitaBarraFinal(carpetaImagenes_);
    const std::string nombre =
        defGeneral::QuitaBlancos(selector->Elige("", copyRight_, carpetaImagenes_, false, this));
    raise();
    activateWindow();
    // The picker's answer is treated as relative to the image folder. It must name an existing
    // file before its ".geo" is read.
    const std::string ruta = nombre.empty() ? std::string() : RutaEnCarpeta(carpeta, nombre);
    if (ruta.empty() || !archivos().Estado(ruta).EsArchivo()) return {};
    // AvisoGeoIDRef fills the extent. A non-empty warning rejects the image after the warning is
    // shown.
    const std::string aviso = AvisoGeoIDRef(ruta, x1, y1, x2, y2);
    if (!aviso.empty()) {
        avisos().Mensaje(aviso, vbExclamation, "Imagen Digital de Referencia");
        return {};
    }
    return nombre;
}

void frmListIDRef::cmdAñadir_Click() {
    for (;;) {
        // recordada is taken on each pass. After a duplicate, FijaActual has already set actual_
        // to that name, so the next pass remembers the existing entry.
        const std::int32_t recordada = BuscaActual();
        double x1, y1, x2, y2;
        const std::string nombre = ElegirImagen(x1, y1, x2, y2);
        if (nombre.empty()) {
            MostrarLista(recordada);
            return;
        }
        FijaActual(nombre);
        // Names must be unique. A duplicate is reported and the picker opens again, until the user
        // chooses a new name or cancels.
        if (Lista.IndiceNombre(nombre) >= 0) {
            avisos().Mensaje("La imagen " + defGeneral::Mayusculas(nombre) + " ya existe.\nDebe cambiarla.",
                             vbInformation, Titulo());
            MostrarLista(recordada);
            cmdAñadir->setFocus();
            continue;
        }
        // The new record is filled in at UltimoRegistro right after NuevoRegistro.
        Lista.NuevoRegistro();
        RegImagenRef& r = Lista.Lista[static_cast<std::size_t>(Lista.UltimoRegistro)];
        r.FijaNombre(nombre);
        r.XMin = x1, r.YMin = y1, r.XMax = x2, r.YMax = y2;
        Lista.Modificada = true;
        MostrarLista(Lista.UltimoRegistro);
        return;
    }
}

// ConfirmaBorrado is told whether a record is on display, and nothing is removed unless it returns
// true.
void frmListIDRef::cmdBorrar_Click() {
    const std::int32_t i = BuscaActual();
    if (!ConfirmaBorrado(i >= 0, defGeneral::QuitaBlancos(actual_), ListView, Titulo())) return;
    // The record keeps its extent; only its name goes.
    Lista.Lista[static_cast<std::size_t>(i)].FijaNombre("");
    Lista.Modificada = true;
    // The next record in use after i is shown. If there is none, MostrarLista falls back to the
    // first record, or clears the display when the list is empty.
    MostrarLista(Lista.SiguienteRegistro(i));
}

void frmListIDRef::cmdCarpeta_Click() {
    // The folder to load is given by picking any one image in it.
    if (avisos().Mensaje("A continuación seleccione una de las imágenes de la carpeta desde la\n"
                         "que se van a cargar automáticamente todas las imágenes contenidas.\n"
                         "(Archivos .jpg y .bmp con el correspondiente archivo .geo)",
                         vbOKCancel + vbInformation, TituloCarpeta) != vbOK)
        return;
    double x1, y1, x2, y2;
    const std::string nombre = ElegirImagen(x1, y1, x2, y2);
    if (nombre.empty()) return;
    const std::string ruta = RutaEnCarpeta(defGeneral::QuitaBarraFinal(carpetaImagenes_), nombre);
    // The folder is the chosen path up to its last '/': "/img/a.jpg" gives "/img", and "/a.jpg"
    // (slash at 0) gives "/". A path with no '/' only beeps.
    const auto barra = ruta.rfind('/');
    if (ruta.empty() || barra == std::string::npos) {
        avisos().Pitido();
        return;
    }
    bool hayGeo = false;
    std::vector<std::string> informe;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        informe = Lista.CargaCarpeta(carpetaImagenes_, ruta.substr(0, barra == 0 ? 1 : barra), hayGeo);
        QApplication::restoreOverrideCursor();
    }
    // If no ".geo" file was found, the message is shown and the tree is not rebuilt.
    if (!hayGeo) {
        avisos().Mensaje("No se encontraron archivos .geo", vbExclamation, TituloCarpeta);
        return;
    }
    MostrarLista(-1);
    if (!informe.empty()) avisos().Mensaje(TextoInforme(informe), vbExclamation, TituloCarpeta);
}

void frmListIDRef::cmdBuscar_Click() {
    try {
        // The search box gets whether the list is empty, Lista.Busca to find the next match after
        // a given index, and LlenarLista to show and select the match.
        busqueda_->Clic(
            Lista.UltimoRegistro < 0, Titulo(),
            [this](const std::string& t, std::int32_t despues) { return Lista.Busca(t, despues); },
            [this](std::int32_t i) { LlenarLista(i); });
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorVentana(e.Numero(), e.Descripcion() + " (BuscarIDRef)"), vbCritical, Titulo());
    }
}

void frmListIDRef::ImprimirLista() {
    // An empty list cannot be printed; the user hears a beep.
    if (Lista.UltimoRegistro < 0) {
        avisos().Pitido();
        return;
    }
    // The listing is built only when the printing routine asks for it, with the date that routine
    // supplies.
    ImprimeListadoLista(impresora_, Titulo(), "Imprimir Listas de Imágenes Digitales de Referencia",
                        [this](const std::string& fecha) {
                            return ListadoImagenesRef(Lista, copyRight_, carpetaImagenes_, archivo_, fecha);
                        });
}

bool frmListIDRef::AlCerrar() {
    // The entry on display, as shown (three decimals), for the caller.
    ImagenActual.FijaNombre(defGeneral::QuitaBlancos(actual_));
    // valX0 and valY0 later return the midpoints of these values, for example XMin 100 and XMax
    // 300 give 200.
    ImagenActual.XMin = Valor(lblXMin), ImagenActual.XMax = Valor(lblXMax);
    ImagenActual.YMin = Valor(lblYMin), ImagenActual.YMax = Valor(lblYMax);
    // Saving goes through GuardaListaAlCerrar with the open dialog settings, the current file and
    // the changed flag. It writes through GuardarLIR and shows any new file name through
    // MuestraArchivo.
    return GuardaListaAlCerrar(Dialogo(), archivo_, Lista.Modificada, [this] { GuardarLIR(); },
                               [this](const std::string& r) { MuestraArchivo(r); });
}
