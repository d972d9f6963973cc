#include "mainwin/ventanas/frmVerContenido.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/base/DocumentoRtf.h"
#include "core/base/Informes.h"
#include "core/base/PaginaCodigos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"

frmVerContenido::frmVerContenido(Impresora* impresora, QWidget* padre) : QDialog(padre), impresora_(impresora) {
    setWindowTitle(QStringLiteral("Contenido de Quimbrel"));
    txtContenido = new QTextEdit(this);
    txtContenido->setObjectName("txtContenido");
    txtContenido->setReadOnly(true);
    txtBuscar = new QLineEdit(this);
    txtBuscar->setObjectName("txtBuscar");
    txtBuscar->setPlaceholderText(QStringLiteral("Texto a buscar"));
    cmdBuscar = new QPushButton(QStringLiteral("Buscar &siguiente (F3)"), this);
    cmdImprimir = new QPushButton(QStringLiteral("Im&primir"), this);
    cmdSalir = new QPushButton(QStringLiteral("&Salir"), this);
    lblCopyRight = new QLabel(this);
    auto* pie = new QHBoxLayout;
    pie->addWidget(lblCopyRight);
    pie->addWidget(txtBuscar, 1);
    pie->addWidget(cmdBuscar);
    pie->addWidget(cmdImprimir);
    pie->addWidget(cmdSalir);
    auto* l = new QVBoxLayout(this);
    l->addWidget(txtContenido, 1);
    l->addLayout(pie);
    resize(760, 560);
    connect(cmdBuscar, &QPushButton::clicked, this, &frmVerContenido::BuscarSiguiente);
    connect(txtBuscar, &QLineEdit::returnPressed, this, &frmVerContenido::BuscarSiguiente);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            &frmVerContenido::BuscarSiguiente);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmVerContenido::Imprimir);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::accept);
    cmdSalir->setDefault(false);
    cmdSalir->setAutoDefault(false);
    cmdBuscar->setAutoDefault(false);
    cmdImprimir->setAutoDefault(false);
}

void frmVerContenido::valCopyRight(const std::string& texto) {
    lblCopyRight->setText(QString::fromStdString(SubcadenaCaracteres(texto, 0, 8)));
}

bool frmVerContenido::valNombreArchivo(const std::string& ruta) {
    std::vector<ParrafoRtf> parrafos;
    if (!LeeArchivoDocumentoRtf(ruta, parrafos)) return false;
    QString html;
    bool enLista = false;
    for (const ParrafoRtf& p : parrafos) {
        const QString t = QString::fromStdString(p.Texto).toHtmlEscaped();
        if (p.Vineta != enLista) {
            html += p.Vineta ? QStringLiteral("<ul>") : QStringLiteral("</ul>");
            enLista = p.Vineta;
        }
        if (p.Vineta) html += "<li>" + t + "</li>";
        else if (p.Nivel >= 1 && p.Nivel <= 3) html += QStringLiteral("<h%1>").arg(p.Nivel) + t + QStringLiteral("</h%1>").arg(p.Nivel);
        else html += "<p>" + t + "</p>";
    }
    if (enLista) html += QStringLiteral("</ul>");
    txtContenido->setHtml(html);
    return true;
}

void frmVerContenido::BuscarSiguiente() {
    const QString t = txtBuscar->text();
    if (t.isEmpty()) {
        avisos().Pitido();
        return;
    }
    if (txtContenido->find(t)) return;
    QTextCursor c = txtContenido->textCursor();
    c.movePosition(QTextCursor::Start);
    txtContenido->setTextCursor(c);
    if (!txtContenido->find(t)) avisos().Pitido();
}

void frmVerContenido::Imprimir() {
    if (!impresora_) {
        avisos().Pitido();
        return;
    }
    InformeMemoria informe;
    informe.FijaFuente(FuenteInforme{"Arial", 10, false});
    informe.FijaTexto(txtContenido->toPlainText().replace(QChar('\n'), QStringLiteral("\r\n")).toStdString());
    informe.seleccion = txtContenido->textCursor().selectedText().replace(QChar(0x2029), QStringLiteral("\r\n")).toStdString();
    if (!ImprimeInforme(informe, *impresora_))
        avisos().Mensaje("No se pudo imprimir el documento en " + impresora_->Nombre() + ".", vbExclamation,
                         windowTitle().toStdString());
}
