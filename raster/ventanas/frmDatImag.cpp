/*
 * A dialog that picks the folder in which the image folder "DatImag" is made, and stores that path
 * in the settings. ListaCarpetas holds the volume and folder lists: its folder callback updates
 * the title and the proposed new path, and its volume callback relabels the button that proposes a
 * data root on that volume. Carga reads the stored path and places the lists; it runs at
 * construction and again when valCopyRight changes the settings application name. Aceptar asks for
 * confirmation, makes the folders, saves the path through GuardarCarpeta and closes. The proposal
 * button selects its folder and goes through the same path.
 */
#include "raster/ventanas/frmDatImag.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/ArchivosUsuario.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
const char* const Titulo = "Carpeta DatImag de imágenes";
const char* const TituloMarco = "Carpeta superior a DatImag";
const char* const Seccion = "Instal";
const char* const Clave = "DatImag";
}  // namespace

frmDatImag::frmDatImag(QWidget* padre) : QDialog(padre) {
    setObjectName("frmDatImag");
    setWindowTitle(QStringLiteral("Quimbrel-Carpeta DatImag de imágenes"));
    lblCopyRight = new QLabel(this);
    lblCopyRight->setObjectName("lblCopyRight");
    Frame1 = new QGroupBox(Q(TituloMarco), this);
    carpetas_ = std::make_unique<ListaCarpetas>(Frame1);
    cmdSelvatro = new QPushButton(Frame1);
    cmdSelvatro->setObjectName("cmdSelvatro");
    lblActual = new QLabel(this);
    lblActual->setObjectName("lblActual");
    lblNueva = new QLabel(this);
    lblNueva->setObjectName("lblNueva");
    QFont negrita = font();
    negrita.setBold(true);
    lblNueva->setFont(negrita);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName("cmdAceptar");
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName("cmdCancelar");

    auto* g = new QGridLayout(Frame1);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(carpetas_->Drive1, 1);
    arriba->addWidget(carpetas_->Image2);
    g->addLayout(arriba, 0, 0);
    g->addWidget(carpetas_->Dir1, 1, 0);
    g->addWidget(cmdSelvatro, 2, 0);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblCopyRight);
    l->addWidget(Frame1, 1);
    l->addWidget(new QLabel(QStringLiteral("Carpeta ACTUAL DatImag de imágenes:"), this));
    l->addWidget(lblActual);
    auto* nueva = new QLabel(QStringLiteral("Carpeta NUEVA DatImag de imágenes:"), this);
    nueva->setFont(negrita);
    l->addWidget(nueva);
    l->addWidget(lblNueva);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    l->addLayout(botones);
    resize(440, 500);

    carpetas_->AlCambiarCarpeta = [this] { Dir1_Change(); };
    carpetas_->AlCambiarUnidad = [this] {
        // The data root's form on that volume: inside the home folder on the
        // volume that holds it, at the volume's top elsewhere.
        const std::string u = carpetas_->Unidad();
        const std::string casa = defGeneral::QuitaBarraFinal(sistema().CarpetaPersonal());
        const bool deCasa = u == casa || u == defGeneral::UnidadDeRuta(casa);
        // The button's text is the proposed root: the home folder or the volume joined with the
        // 8-character application name. cmdSelvatro_Click reads it back from the button.
        cmdSelvatro->setText(Q(UneCarpeta(deCasa ? casa : u, aplicacion_)));
    };
    connect(cmdSelvatro, &QPushButton::clicked, this, [this] { cmdSelvatro_Click(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // No button is auto-default, so Enter in the lists does not trigger a save.
    for (QPushButton* b : {cmdSelvatro, cmdAceptar, cmdCancelar}) b->setAutoDefault(false);
    Carga();
}

frmDatImag::~frmDatImag() = default;

void frmDatImag::valCopyRight(const std::string& texto) {
    // The first 8 characters become the settings application and the proposed folder's name; Carga
    // then rereads the stored path under that name.
    aplicacion_ = SubcadenaCaracteres(texto, 0, 8);
    Carga();
}

std::string frmDatImag::Actual() const {
    // The stored path is trimmed of blanks and of its final "/"; with no setting, it is empty.
    return defGeneral::QuitaBarraFinal(defGeneral::QuitaBlancos(ajustes().Lee(aplicacion_, Seccion, Clave, "")));
}

void frmDatImag::Carga() {
    lblCopyRight->setText(Q(aplicacion_));
    const std::string actual = Actual();
    carpetas_->LlenaUnidades(actual);
    carpetas_->CambiaUnidad();
    // The folder list starts on the current folder's parent; without a
    // setting, on the home folder; when that parent is gone, on the volume.
    std::string inicio = actual.empty() ? sistema().CarpetaPersonal() : CarpetaPadre(actual);
    // A start folder that is not an existing folder is replaced by the selected volume.
    if (!archivos().Estado(inicio).EsCarpeta()) inicio = carpetas_->Unidad();
    carpetas_->FijaCarpeta(inicio);
    lblActual->setText(Q(defGeneral::AbreviaTexto(actual, 52)));
}

void frmDatImag::Dir1_Change() {
    const std::string c = carpetas_->Seleccionada();
    // An empty selection stands for the root and is shown as "/".
    setWindowTitle(Q(c.empty() ? "/" : c));
    lblNueva->setText(Q(defGeneral::AbreviaTexto(UneCarpeta(c.empty() ? "/" : c, Clave), 46)));
}

void frmDatImag::cmdSelvatro_Click() {
    const std::string ruta = defGeneral::QuitaBlancos(cmdSelvatro->text().toStdString());
    // An empty button text, or a proposed folder that PreparaCarpetaPropuesta rejects, leaves the
    // dialog as it was.
    if (ruta.empty() || !PreparaCarpetaPropuesta(ruta, TituloMarco)) return;
    carpetas_->FijaCarpeta(ruta);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    cmdAceptar_Click();
}

bool frmDatImag::GuardarCarpeta(const std::string& carpeta) {
    const std::string datImag = UneCarpeta(carpeta.empty() ? "/" : carpeta, Clave);
    // The parent is made first and then "DatImag" inside it, for example "/datos" and then
    // "/datos/DatImag"; the setting is written only when both exist.
    for (const std::string& c : {carpeta.empty() ? std::string("/") : carpeta, datImag}) {
        if (!AseguraCarpeta(c)) {
            avisos().Mensaje("No se pudo crear la carpeta " + c, vbCritical, Titulo);
            return false;
        }
    }
    ajustes().Guarda(aplicacion_, Seccion, Clave, datImag);
    return true;
}

void frmDatImag::cmdAceptar_Click() {
    const std::string carpeta = carpetas_->Seleccionada();
    const std::string datImag = UneCarpeta(carpeta.empty() ? "/" : carpeta, Clave);
    if (avisos().Mensaje("Nueva carpeta de imágenes: \n" + datImag + "\n¿Está seguro?", vbYesNo + vbQuestion,
                         Titulo) != vbYes)
        return;
    // A "No" answer or a failed save returns without closing, so the operator can choose again.
    if (!GuardarCarpeta(carpeta)) return;
    carpetas_->FijaCarpeta(carpeta.empty() ? "/" : carpeta);
    // The label is filled from the setting read back, so it shows what was actually stored.
    const std::string guardada = Actual();
    lblActual->setText(Q(defGeneral::AbreviaTexto(guardada, 52)));
    avisos().Mensaje("Ok, nueva carpeta de imágenes: " + guardada +
                         "\n\nNOTA: Si cambia la CARPETA RAÍZ DE DATOS, la carpeta de\n"
                         "imágenes DatImag volverá a estar detrás de dicha\ncarpeta raíz de datos.",
                     vbOKOnly, Titulo);
    accept();
}
