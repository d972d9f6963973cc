/*
 * A dialog for converting georeference files. cmdAbrir loads an image from the image folder
 * through LeerImagen, which records its name and pixel size and feeds the preview. The two image
 * conversions stay disabled until a load succeeds. Each conversion passes the image folder plus
 * the name and the current size to the raster/ConversionGeo functions. The ERS conversions need
 * only the folder. Every button action runs inside Protegido, so ErrorSistema and standard
 * exceptions end up in a message box.
 */
#include "raster/ventanas/frmVondTFW.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "platform/Avisos.h"
#include "platform/qt/ImagenQt.h"
#include "raster/ConversionGeo.h"

namespace {

constexpr const char* TituloAplicacion = "Quimbrel";
// The number shown when the picture loader refuses a file (the loader gives
// no reason: a file it cannot decode, or too many pixels).
constexpr int ErrorImagenNoValida = 481;

QString Q(const std::string& t) { return QString::fromStdString(t); }

// The preview: the whole picture stretched over the box, its proportions not kept.
class Previa : public QWidget {
public:
    // The preview holds a reference to the dialog's ImagenCargada_, so a repaint always shows
    // whichever image is loaded at that moment, or only the background when none is.
    explicit Previa(const PtrImagen& imagen, QWidget* padre) : QWidget(padre), imagen_(imagen) {
        setMinimumSize(320, 240);
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        // Nothing is drawn while the window is minimized.
        if (imagen_ && !window()->isMinimized()) PintaParteImagen(p, *imagen_, QRectF(rect()), 0, 0, 1, 1);
    }

private:
    const PtrImagen& imagen_;
};

}  // namespace

frmVondTFW::frmVondTFW(QWidget* dueño) : QDialog(dueño) {
    setObjectName("frmVondTFW");
    setWindowTitle(Q(std::string(TituloAplicacion) + " - Cambio TFW,JGW,SDW,ERS <> GEO"));
    cmdAbrir = new QPushButton(QStringLiteral("&Abrir imagen para TFW, JGW, SDW"), this);
    cmdGEOaTFW = new QPushButton(QStringLiteral("Cambio desde GEO a &TFW"), this);
    cmdTFWaGEO = new QPushButton(QStringLiteral("Cambio desde TFW, JGW, SDW a &GEO"), this);
    cmdERSaGEO = new QPushButton(QStringLiteral("Cambio Archivo &ERS a GEO"), this);
    cmdERSaGEOCarpeta = new QPushButton(QStringLiteral("Cambio Carpeta ER&S a GEO"), this);
    cmdAceptar = new QPushButton(QStringLiteral("&Cerrar"), this);
    picPant = new Previa(ImagenCargada_, this);
    picPant->setObjectName("picPant");
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    lblCopyRight = new QLabel(this);
    lblCopyRight->setObjectName("lblCopyRight");
    // No button is auto-default, so Enter does not trigger a conversion.
    for (QPushButton* b : {cmdAbrir, cmdGEOaTFW, cmdTFWaGEO, cmdERSaGEO, cmdERSaGEOCarpeta, cmdAceptar})
        b->setAutoDefault(false);

    auto* botones = new QVBoxLayout;
    for (QPushButton* b : {cmdAbrir, cmdGEOaTFW, cmdTFWaGEO}) botones->addWidget(b);
    botones->addSpacing(16);
    for (QPushButton* b : {cmdERSaGEO, cmdERSaGEOCarpeta}) botones->addWidget(b);
    botones->addStretch(1);
    botones->addWidget(lblCopyRight);
    botones->addWidget(cmdAceptar);
    auto* rejilla = new QGridLayout(this);
    rejilla->addLayout(botones, 0, 0, 2, 1);
    rejilla->addWidget(picPant, 0, 1);
    rejilla->addWidget(Label1, 1, 1);
    rejilla->setColumnStretch(1, 1);
    rejilla->setRowStretch(0, 1);

    // Both image conversions need a loaded image.
    cmdGEOaTFW->setEnabled(false);
    cmdTFWaGEO->setEnabled(false);
    resize(720, 400);

    // The title is captured by value and given to the conversions for their messages.
    const std::string titulo = windowTitle().toStdString();
    connect(cmdAbrir, &QPushButton::clicked, this, [this] { Protegido([this] { cmdAbrir_Click(); }); });
    connect(cmdGEOaTFW, &QPushButton::clicked, this, [this, titulo] {
        // The path and size are read when the button is clicked, so they belong to the image
        // loaded last.
        Protegido([&] { CambioGEOaTFW({valPathDatImag_ + NombreImagen_, AnchoImagen_, AltoImagen_}, titulo); });
    });
    connect(cmdTFWaGEO, &QPushButton::clicked, this, [this, titulo] {
        Protegido([&] { CambioTFWaGEO({valPathDatImag_ + NombreImagen_, AnchoImagen_, AltoImagen_}, titulo); });
    });
    connect(cmdERSaGEO, &QPushButton::clicked, this, [this, titulo] {
        Protegido([&] { CambioERSaGEO(valPathDatImag_, titulo, TituloAplicacion); });
    });
    connect(cmdERSaGEOCarpeta, &QPushButton::clicked, this, [this, titulo] {
        Protegido([&] { CambioCarpetaERSaGEO(valPathDatImag_, titulo, TituloAplicacion); });
    });
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
}

frmVondTFW::~frmVondTFW() = default;

void frmVondTFW::valCopyRight(const std::string& texto) {
    // Its first 8 characters, not bytes.
    lblCopyRight->setText(Q(texto).left(8));
}

// Only ErrorSistema and std::exception are caught. Any other exception passes on to the caller.
void frmVondTFW::Protegido(const std::function<void()>& f) {
    try {
        f();
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorVentana(e), vbCritical, windowTitle().toStdString());
    } catch (const std::exception& e) {
        avisos().Mensaje(std::string("Error: ") + e.what(), vbCritical, windowTitle().toStdString());
    }
}

bool frmVondTFW::LeerImagen() {
    bool cancelado = false;
    const std::string nombre =
        SeleccionarImagen(valPathDatImag_, NombreImagen_, windowTitle().toStdString(), cancelado);
    // A cancelled choice leaves the loaded image and the buttons as they were.
    if (cancelado) return false;
    const std::string ruta = valPathDatImag_ + nombre;
    // An empty name or a missing file is reported, and the image loaded before stays.
    if (nombre.empty() || !defGeneral::ExisteArchivo(ruta)) {
        avisos().Mensaje("No se pudo abrir " + ruta, vbOKOnly, TituloAplicacion);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Label1->setText(QStringLiteral("Cargando ..."));
    // The events are processed so the wait cursor and "Cargando ..." show before the load blocks.
    QApplication::processEvents();
    QApplication::processEvents();
    PtrImagen imagen = cargadorImagenes().Carga(ruta);
    if (!imagen) {
        // A failed load clears the image, the name and the size, so the preview goes blank and the
        // cursor is restored before the message.
        ImagenCargada_.reset();
        NombreImagen_.clear();
        AnchoImagen_ = AltoImagen_ = 0;
        Label1->clear();
        QApplication::restoreOverrideCursor();
        avisos().Mensaje("No se pudo cargar:\n" + ruta + "\nResolución excesiva. (Error " +
                             std::to_string(ErrorImagenNoValida) + ").\n",
                         vbExclamation, windowTitle().toStdString());
        return false;
    }
    ImagenCargada_ = std::move(imagen);
    AnchoImagen_ = ImagenCargada_->AnchoPixeles();
    AltoImagen_ = ImagenCargada_->AltoPixeles();
    NombreImagen_ = nombre;
    Label1->setText(Q(nombre + " (" + std::to_string(AnchoImagen_) + " x " + std::to_string(AltoImagen_) + " pix)"));
    QApplication::restoreOverrideCursor();
    QApplication::processEvents();
    return true;
}

void frmVondTFW::cmdAbrir_Click() {
    bool cargada = false;
    try {
        // LeerImagen can throw from the file chooser or the loader after setting the wait cursor.
        cargada = LeerImagen();
    } catch (...) {
        // On an exception the cursor is restored and the conversions disabled before the error is
        // rethrown to Protegido, even though an earlier image may still be loaded.
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        cmdGEOaTFW->setEnabled(false);
        cmdTFWaGEO->setEnabled(false);
        throw;
    }
    // The preview is repainted whether the load succeeded or failed.
    picPant->update();
    cmdGEOaTFW->setEnabled(cargada);
    cmdTFWaGEO->setEnabled(cargada);
}
