/*
 * A modal chooser that lets the operator pick a bmp or jpg picture only from the image folder and
 * the folders below it, with a scaled preview. The caller sets the image folder, starting name and
 * preview flag before showing it; the first show runs Inicio, which places the lists and preview
 * on the starting picture. Every folder change goes through CambiaCarpeta, which resolves the
 * target, keeps it inside the image folder and refills both lists. A file click puts its name
 * relative to the image folder into Label1. Aceptar and Quitar end through Termina, while reject
 * and closeEvent restore the received name, so valImagenFinal is meaningful only after the dialog
 * closes.
 */
#include "raster/ventanas/frmAbrirImag.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "raster/ConversionGeo.h"

namespace {

constexpr const char* TituloAplicacion = "Quimbrel";
constexpr int LadoPrevia = 200;

QString Q(const std::string& t) { return QString::fromStdString(t); }

// The up-one-level button's picture: a folder with an arrow pointing up,
// drawn sunken while the button is held.
QPixmap DibujoSubir(bool pulsado) {
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // While the button is held, the folder and arrow are shifted one pixel right and down, so the
    // picture looks pressed in.
    const QPointF d = pulsado ? QPointF(1, 1) : QPointF(0, 0);
    g.setPen(QPen(QColor(128, 96, 0), 1));
    g.setBrush(pulsado ? QColor(220, 180, 60) : QColor(250, 210, 90));
    QPainterPath carpeta;
    carpeta.moveTo(QPointF(2, 7) + d);
    carpeta.lineTo(QPointF(8, 7) + d);
    carpeta.lineTo(QPointF(10, 9) + d);
    carpeta.lineTo(QPointF(21, 9) + d);
    carpeta.lineTo(QPointF(21, 21) + d);
    carpeta.lineTo(QPointF(2, 21) + d);
    carpeta.closeSubpath();
    g.drawPath(carpeta);
    g.setPen(QPen(QColor(0, 90, 0), 2));
    g.drawLine(QPointF(12, 19) + d, QPointF(12, 11) + d);
    g.drawLine(QPointF(12, 11) + d, QPointF(8.5, 14.5) + d);
    g.drawLine(QPointF(12, 11) + d, QPointF(15.5, 14.5) + d);
    return p;
}

// Only the extensions "bmp" and "jpg", as ExtensionArchivo returns them, count as pictures for the
// file list.
bool EsImagen(const std::string& nombre) {
    const std::string e = defGeneral::ExtensionArchivo(nombre);
    return e == "bmp" || e == "jpg";
}

}  // namespace

frmAbrirImag::frmAbrirImag(QWidget* padre) : QDialog(padre) {
    setObjectName("frmAbrirImag");
    setWindowTitle(Q(std::string(TituloAplicacion) + "-Abrir Imagen"));
    setModal(true);
    lblCarpeta = new QLabel(this);
    lblCarpeta->setObjectName("lblCarpeta");
    Dir1 = new QListWidget(this);
    Dir1->setObjectName("Dir1");
    File1 = new QListWidget(this);
    File1->setObjectName("File1");
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(LadoPrevia, LadoPrevia);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::Panel);
    Image1->setFrameShadow(QFrame::Sunken);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setFrameShape(QFrame::Box);  // the frame around the chosen name
    Label1->setMinimumHeight(24);
    Image2 = new QToolButton(this);
    Image2->setObjectName("Image2");
    Image2->setIcon(DibujoSubir(false));
    Image2->setIconSize(QSize(24, 24));
    Image2->setAutoRaise(true);
    Image2->setToolTip(QStringLiteral("Subir un nivel"));
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdQuitar = new QPushButton(QStringLiteral("&Quitar imagen"), this);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    lblCopyRight = new QLabel(this);
    lblCopyRight->setObjectName("lblCopyRight");
    cmdQuitar->setEnabled(false);
    cmdAceptar->setDefault(true);

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(Image2);
    cabecera->addWidget(lblCarpeta, 1);
    auto* listas = new QVBoxLayout;
    listas->addLayout(cabecera);
    listas->addWidget(Dir1, 1);
    listas->addWidget(File1, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(lblCopyRight);
    botones->addStretch(1);
    for (QPushButton* b : {cmdAceptar, cmdQuitar, cmdCancelar}) botones->addWidget(b);
    auto* rejilla = new QGridLayout(this);
    rejilla->addLayout(listas, 0, 0);
    rejilla->addWidget(Image1, 0, 1, Qt::AlignTop);
    rejilla->addWidget(Label1, 1, 0, 1, 2);
    rejilla->addLayout(botones, 2, 0, 1, 2);
    resize(560, 420);

    // Activating a subfolder appends its name to the shown folder, and CambiaCarpeta still checks
    // that the result stays inside the image folder.
    connect(Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* i) { CambiaCarpeta(carpeta_ + "/" + i->text().toStdString()); });
    // A single click and an activation (double click or Enter) both update the chosen name and the
    // preview.
    connect(File1, &QListWidget::itemClicked, this, [this] { File1_Click(); });
    connect(File1, &QListWidget::itemActivated, this, [this] { File1_Click(); });
    connect(Image2, &QToolButton::pressed, this, [this] { Image2->setIcon(DibujoSubir(true)); });
    connect(Image2, &QToolButton::released, this, [this] { Image2->setIcon(DibujoSubir(false)); });
    // Up one level cuts at the last "/": "/d/DatImag/rios" becomes "/d/DatImag", while "/d" or a
    // path with no "/" becomes "/". CambiaCarpeta then sends anything above the image folder back
    // to it, with a message.
    connect(Image2, &QToolButton::clicked, this, [this] {
        const std::size_t barra = carpeta_.rfind('/');
        CambiaCarpeta(barra == std::string::npos || barra == 0 ? std::string("/") : carpeta_.substr(0, barra));
    });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdQuitar, &QPushButton::clicked, this, [this] { cmdQuitar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

frmAbrirImag::~frmAbrirImag() = default;

// Only the first 8 characters of the caption are shown.
void frmAbrirImag::valCopyRight(const std::string& texto) { lblCopyRight->setText(Q(texto).left(8)); }

void frmAbrirImag::valImagenOrg(const std::string& nombre) { valImagenOrg_ = defGeneral::QuitaBlancos(nombre); }

void frmAbrirImag::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The iniciado_ flag makes Inicio run on the first show only, so showing the dialog again
    // keeps the operator's place.
    if (!iniciado_) Inicio();
}

void frmAbrirImag::Inicio() {
    iniciado_ = true;
    Label1->clear();
    Image1->setVisible(valVisImagen_);
    // A full path under the image folder comes back relative to it.
    if (!valImagenOrg_.empty() && valImagenOrg_.front() == '/') {
        const std::string relativa = NombreEnCarpeta(valPathDatImag_, valImagenOrg_);
        if (!relativa.empty()) valImagenOrg_ = relativa;
    }
    // Until the dialog ends, the result equals the received name, trimmed and made relative when
    // possible.
    valImagenFinal_ = valImagenOrg_;
    // The received name can be removed even when its file is gone.
    cmdQuitar->setEnabled(!valImagenOrg_.empty());
    const std::string ruta = RutaEnCarpeta(valPathDatImag_, valImagenOrg_);
    // A missing or unresolvable starting picture opens the lists on the image folder itself, with
    // no preview and no name.
    if (ruta.empty() || !defGeneral::ExisteArchivo(ruta)) {
        CambiaCarpeta(valPathDatImag_);
        return;
    }
    Label1->setText(Q(valImagenOrg_));
    MuestraPrevia(ruta);
    const std::size_t barra = ruta.rfind('/');
    // RutaEnCarpeta gives a full path here, so the text before its last "/" is the picture's
    // folder and the text after it is the file selected in the list.
    CambiaCarpeta(ruta.substr(0, barra));
    const QString nombre = Q(ruta.substr(barra + 1));
    for (int i = 0; i < File1->count(); ++i)
        if (File1->item(i)->text() == nombre) File1->setCurrentRow(i);
}

void frmAbrirImag::MensajeCarpeta() {
    avisos().Mensaje(MensajeFueraDeCarpetaImagenes(valPathDatImag_), vbCritical, windowTitle().toStdString());
}

void frmAbrirImag::CambiaCarpeta(const std::string& carpeta) {
    const std::string base = archivos().Resuelve(valPathDatImag_);
    const std::string destino = archivos().Resuelve(carpeta);
    // The image folder itself and the folders below it, part by part.
    if (!base.empty() && !destino.empty() && ContieneRuta(base, destino)) {
        carpeta_ = destino;
    } else {
        MensajeCarpeta();
        carpeta_ = base;
    }
    LlenaListas();
}

void frmAbrirImag::LlenaListas() {
    Dir1->clear();
    File1->clear();
    lblCarpeta->setText(Q(carpeta_));
    std::vector<std::string> nombres;
    // When the folder cannot be listed, both lists stay empty, but the label still shows the
    // folder.
    if (carpeta_.empty() || !archivos().Lista(carpeta_, nombres)) return;
    std::vector<std::string> carpetas, imagenes;
    for (const std::string& n : nombres) {
        // Empty names and names starting with "." are skipped, which also drops "." and "..".
        if (n.empty() || n.front() == '.') continue;
        const EstadoEntrada e = archivos().Estado(carpeta_ + "/" + n);
        if (e.EsCarpeta())
            carpetas.push_back(n);
        else if (e.EsArchivo() && EsImagen(n))
            imagenes.push_back(n);
    }
    // Folders and pictures are sorted by their lower-case form, so "b.jpg" comes after "A.jpg".
    auto orden = [](const std::string& a, const std::string& b) {
        return defGeneral::Minusculas(a) < defGeneral::Minusculas(b);
    };
    std::sort(carpetas.begin(), carpetas.end(), orden);
    std::sort(imagenes.begin(), imagenes.end(), orden);
    for (const std::string& n : carpetas) Dir1->addItem(Q(n));
    for (const std::string& n : imagenes) File1->addItem(Q(n));
}

void frmAbrirImag::MuestraPrevia(const std::string& ruta) {
    if (!valVisImagen_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Decoded at the size of the preview; a picture that cannot be decoded
    // leaves the preview as it was.
    QImageReader lector(Q(ruta));
    lector.setAutoTransform(false);
    const QSize tamaño = lector.size();
    // The reader decodes straight to the preview size: 800x600 is read as 200x150. A very thin
    // picture such as 5000x1 would scale to 200x0, so expandedTo keeps each side at least 1 pixel.
    if (tamaño.isValid() && !tamaño.isEmpty())
        lector.setScaledSize(tamaño.scaled(LadoPrevia, LadoPrevia, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage img;
    if (lector.read(&img) && !img.isNull()) Image1->setPixmap(QPixmap::fromImage(img));
    // The wait cursor is restored whether or not the read succeeded.
    QApplication::restoreOverrideCursor();
}

void frmAbrirImag::File1_Click() {
    QListWidgetItem* i = File1->currentItem();
    if (!i) return;
    const std::string ruta = carpeta_ + "/" + i->text().toStdString();
    const std::string relativa = NombreEnCarpeta(valPathDatImag_, ruta);
    if (!relativa.empty()) {
        // Label1 holds the name relative to the image folder, and that is what Aceptar returns.
        Label1->setText(Q(defGeneral::QuitaBlancos(relativa)));
        MuestraPrevia(ruta);
        return;
    }
    // A link leading out of the image folder.
    MensajeCarpeta();
    // The preview and name are cleared before the lists go back to the image folder, so nothing
    // from outside it can be accepted.
    if (valVisImagen_) Image1->clear();
    Label1->clear();
    CambiaCarpeta(valPathDatImag_);
}

void frmAbrirImag::cmdAceptar_Click() {
    const std::string titulo = windowTitle().toStdString();
    const std::string nombre = defGeneral::QuitaBlancos(Label1->text().toStdString());
    if (nombre.empty()) {
        // On Retry the dialog stays open; on Cancel it goes through reject and returns the
        // received name.
        if (avisos().Mensaje("No ha especificado ningún archivo de imagen.", vbExclamation + vbRetryCancel, titulo) !=
            vbRetry)
            reject();
        return;
    }
    const std::string ruta = RutaEnCarpeta(valPathDatImag_, nombre);
    if (!ruta.empty() && defGeneral::ExisteArchivo(ruta)) {
        // The dialog is hidden and pending events are run before accepting, so it is off the
        // screen when control returns to the caller.
        hide();
        QApplication::processEvents();
        Termina(nombre);
        return;
    }
    // The message joins the folder and the name directly, because the image folder ends in "/".
    if (avisos().Mensaje("No se encontró " + valPathDatImag_ + nombre, vbCritical + vbRetryCancel, titulo) != vbRetry)
        reject();
}

void frmAbrirImag::cmdQuitar_Click() {
    // With no received name, there is nothing to remove; the button is disabled then in any case.
    if (valImagenOrg_.empty()) {
        avisos().Pitido();
        return;
    }
    if (avisos().Mensaje("¿Realmente desea quitar la imagen actual?", vbQuestion + vbYesNo,
                         windowTitle().toStdString()) != vbYes)
        return;
    hide();
    QApplication::processEvents();
    // An empty result tells the caller to remove the picture.
    Termina("");
}

void frmAbrirImag::Termina(const std::string& resultado) {
    valImagenFinal_ = resultado;
    // terminado_ keeps the later reject or close handling from overwriting this result.
    terminado_ = true;
    accept();
}

// Every way out but "Aceptar" and a confirmed "Quitar imagen" (Cancelar,
// the Cancel of a message, Escape, the close box) gives the received name.
void frmAbrirImag::reject() {
    if (!terminado_) valImagenFinal_ = valImagenOrg_;
    terminado_ = true;
    QDialog::reject();
}

void frmAbrirImag::closeEvent(QCloseEvent* e) {
    // A close that comes after Termina keeps its result; otherwise the received name is returned.
    if (!terminado_) valImagenFinal_ = valImagenOrg_;
    QDialog::closeEvent(e);
}
