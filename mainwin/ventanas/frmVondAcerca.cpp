#include "mainwin/ventanas/frmVondAcerca.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/base/Version.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// The labels start empty; Carga fills them.
frmVondAcerca::frmVondAcerca(QWidget* padre) : QDialog(padre) {
    lblTitulo = new QLabel(this);
    QFont f = lblTitulo->font();
    f.setPointSize(18);
    f.setBold(true);
    lblTitulo->setFont(f);
    lblVersion = new QLabel(this);
    lblDescripcion = new QLabel(this);
    lblDescripcion->setWordWrap(true);
    lblCopyRight = new QLabel(this);
    lblWww = new QLabel(this);
    auto* linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    cmdOK = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdSoporte = new QPushButton(QStringLiteral("&Soporte..."), this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdSoporte);
    botones->addWidget(cmdOK);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblTitulo);
    l->addWidget(lblVersion);
    l->addWidget(lblDescripcion);
    l->addWidget(linea);
    l->addWidget(lblCopyRight);
    l->addWidget(lblWww);
    l->addLayout(botones);
    // Aceptar is the default button, so Return closes the dialog.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // Once the support dialog closes, the About dialog is accepted as well.
    connect(cmdSoporte, &QPushButton::clicked, this, [this] {
        frmSoporte s(this);
        s.setWindowIcon(windowIcon());
        s.exec();
        accept();
    });
    setMinimumWidth(420);
}

void frmVondAcerca::Carga() {
    const std::string titulo = defGeneral::QuitaBlancos(SubcadenaCaracteres(copyVond_, 0, 8));
    setWindowTitle(Q("Acerca de " + titulo));
    std::string v = TextoVersion();
    // The date is added only when fileExe_ names an existing file; its modification time is shown
    // as a short date in the user's locale.
    if (!fileExe_.empty()) {
        const EstadoEntrada e = archivos().Estado(fileExe_);
        if (e.EsArchivo()) {
            const QDate fecha = QDateTime::fromSecsSinceEpoch(e.modificado).date();
            v += "  (" + QLocale().toString(fecha, QLocale::ShortFormat).toStdString() + ")";
        }
    }
    if (soloConsulta_) v += "\n(Sólo Consulta)";
    lblVersion->setText(Q(v));
    lblTitulo->setText(Q(titulo));
    lblCopyRight->setText(Q(copyRight_));
    lblWww->setText(Q(ContactoSoporte));
    lblDescripcion->setText(Q("Digitalización y mantenimiento cartográfico del sistema " +
                              SubcadenaCaracteres(copyRight_, 0, 8) + "."));
}

// Its text and contact line are fixed; nothing is loaded into it.
frmSoporte::frmSoporte(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QStringLiteral("Soporte"));
    auto* texto = new QLabel(QStringLiteral("Para consultas y avisos de errores de Quimbrel, diríjase al servicio "
                                            "de soporte de su organización indicando la versión del programa "
                                            "que figura en la ventana «Acerca de»."),
                             this);
    texto->setWordWrap(true);
    cmdOK = new QPushButton(QStringLiteral("&Aceptar"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto);
    l->addWidget(new QLabel(QString::fromUtf8(ContactoSoporte), this));
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cmdOK);
    l->addLayout(b);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(380);
}
