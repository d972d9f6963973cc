/*
 * Builds and runs the data root dialog. A ListaCarpetas supplies the drive box, the up button and
 * the folder list. Its change callbacks keep the window title, the Nueva label and the two
 * proposal buttons in step with the selection. The window title holds the selected path, and
 * cmdAceptar_Click reads the choice from it. Each proposal button carries a full path as its text.
 * Clicking one prepares that folder, selects it and goes straight to acceptance, which asks for
 * confirmation and then creates the data folders.
 */
#include "mainwin/ventanas/frmInfoPath.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "mainwin/Arranque.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
// Used as the group box caption and as the title of every message box of the dialog.
const char* const Titulo = "Carpeta raíz de datos";

}  // namespace

frmInfoPath::frmInfoPath(QWidget* padre) : QDialog(padre) {
    auto* marco = new QGroupBox(Q(Titulo), this);
    marco->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    QFont negrita = font();
    negrita.setBold(true);
    // The folder list's widgets are parented to the group box and placed in the grid below.
    carpetas_ = std::make_unique<ListaCarpetas>(marco);
    lblActual = new QLabel(marco);
    lblNueva = new QLabel(marco);
    lblNueva->setFont(negrita);
    cmdSelvatro = new QPushButton(marco);
    cmdNuevaSelvatro = new QPushButton(marco);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), marco);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), marco);
    auto* g = new QGridLayout(marco);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(carpetas_->Drive1, 1);
    arriba->addWidget(carpetas_->Image2);
    g->addLayout(arriba, 0, 0, 1, 2);
    g->addWidget(carpetas_->Dir1, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Actual:"), marco), 2, 0);
    g->addWidget(lblActual, 2, 1);
    auto* nueva = new QLabel(QStringLiteral("Nueva:"), marco);
    nueva->setFont(negrita);
    g->addWidget(nueva, 3, 0);
    g->addWidget(lblNueva, 3, 1);
    g->addWidget(cmdSelvatro, 4, 0, 1, 2);
    g->addWidget(cmdNuevaSelvatro, 5, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    g->addLayout(botones, 6, 0, 1, 2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(marco);
    resize(460, 480);

    // Every change of the selected folder refreshes the title, the Nueva label and the inner
    // proposal.
    carpetas_->AlCambiarCarpeta = [this] { Dir1_Change(); };
    // A drive change proposes nombre_ at the top of the newly chosen drive.
    carpetas_->AlCambiarUnidad = [this] { cmdSelvatro->setText(Q(UneCarpeta(carpetas_->Unidad(), nombre_))); };
    connect(cmdSelvatro, &QPushButton::clicked, this, [this] { cmdSelvatro_Click(); });
    connect(cmdNuevaSelvatro, &QPushButton::clicked, this, [this] { cmdNuevaSelvatro_Click(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // These three buttons are not auto-default, so they do not become the Return target just by
    // taking focus.
    cmdAceptar->setAutoDefault(false);
    cmdSelvatro->setAutoDefault(false);
    cmdNuevaSelvatro->setAutoDefault(false);

    // Form_Load: the drives, and the current root (the folder of DatGraf).
    cmdNuevaSelvatro->setText(QString());
    // When DatGraf is empty the start is the user's home folder; otherwise it is the folder that
    // holds the DatGraf path.
    const std::string datGraf = ajustes().Lee(AplicacionAjustes, SeccionInstal, "DatGraf");
    carpetas_->LlenaUnidades(datGraf);
    Drive1_Change();
    std::string raiz = datGraf.empty() ? sistema().CarpetaPersonal() : CarpetaPadre(datGraf);
    // A start that is not an existing folder falls back to the drive selected in the list.
    if (!archivos().Estado(raiz).EsCarpeta()) raiz = carpetas_->Unidad();
    FijaCarpeta(raiz);
    // The current root is abbreviated with a limit of 52; the Nueva label uses 46.
    lblActual->setText(Q(defGeneral::AbreviaTexto(raiz, 52)));
}

// The first eight characters of the text replace the proposed folder name, and both proposals are
// rebuilt with it.
void frmInfoPath::valCopyRight(const std::string& texto) {
    nombre_ = SubcadenaCaracteres(texto, 0, 8);
    Drive1_Change();
    Dir1_Change();
}

frmInfoPath::~frmInfoPath() = default;

// An empty selection shows as "/" and blanks the inner proposal; otherwise, for example, "/datos"
// with nombre_ "Selvatro" proposes "/datos/Selvatro".
void frmInfoPath::Dir1_Change() {
    const std::string c = carpetas_->Seleccionada();
    setWindowTitle(Q(c.empty() ? "/" : c));
    lblNueva->setText(Q(defGeneral::AbreviaTexto(c.empty() ? "/" : c, 46)));
    cmdNuevaSelvatro->setText(c.empty() ? QString() : Q(c + "/" + nombre_));
}

// The button text is the path; after trimming blanks, an empty text or a folder that
// PreparaCarpetaPropuesta refuses ends the shortcut silently.
void frmInfoPath::Atajo(QPushButton* boton) {
    const std::string ruta = defGeneral::QuitaBlancos(boton->text().toStdString());
    if (ruta.empty() || !PreparaCarpetaPropuesta(ruta, Titulo)) return;
    FijaCarpeta(ruta);
    // Pending events run twice before acceptance, which reads the choice back from the window
    // title.
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    cmdAceptar_Click();
}

void frmInfoPath::cmdSelvatro_Click() { Atajo(cmdSelvatro); }
void frmInfoPath::cmdNuevaSelvatro_Click() { Atajo(cmdNuevaSelvatro); }

// The choice is taken from the window title, and nothing changes unless the user answers Yes.
void frmInfoPath::cmdAceptar_Click() {
    std::string elegida = windowTitle().toStdString();
    if (avisos().Mensaje("Nueva carpeta " + elegida + "\r\n¿Está seguro?", vbYesNo + vbQuestion, Titulo) != vbYes)
        return;
    // A trailing "/" is dropped except on the bare root; for example, "/datos/" becomes "/datos"
    // while "/" stays.
    if (elegida.size() > 1 && elegida.back() == '/') elegida.pop_back();
    std::vector<std::string> fallos;
    // Folders that could not be made are gathered in fallos; only a false return rejects the root
    // and keeps the dialog open.
    if (!CreaCarpetasDatos(elegida, ajustes(), fallos)) {
        avisos().Mensaje("La carpeta " + elegida + " no existe ni se puede crear.\r\nElija otra carpeta.",
                         vbExclamation, Titulo);
        return;
    }
    FijaCarpeta(elegida);
    lblActual->setText(Q(defGeneral::AbreviaTexto(elegida, 52)));
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    std::string texto = "Ok, nueva carpeta: " + elegida + "\r\n\r\nNOTA: La carpeta de imágenes DatImag vuelve a\r\n"
                        "quedar situada tras la carpeta raíz de datos.\r\n"
                        "Si desea resituarla lo puede hacer con la función del\r\n"
                        "menú Ver / Opciones / Carpeta DatImag de Imágenes.\r\n";
    // Partial failures are listed in the success message rather than blocking acceptance.
    if (!fallos.empty()) texto += "\r\n" + MensajeCarpetasFallidas(fallos);
    avisos().Mensaje(texto, vbOKOnly, Titulo);
    accept();
}
