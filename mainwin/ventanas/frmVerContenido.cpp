/*
 * Implements the help viewer. valNombreArchivo turns the paragraphs of an RTF file into simple
 * HTML (bullet lists, headings of levels 1 to 3, plain paragraphs) and shows it read-only. The
 * search state is the single number posicion_: the start of the last match, or -1 when the next
 * search must start from the top. Editing the search text resets it. An event filter on the window
 * and on every child it has when built sends F3, Return and Enter to the search while there is
 * search text. Printing hands the plain text and the current selection to a memory report for the
 * printer given at construction.
 */
#include "mainwin/ventanas/frmVerContenido.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/DocumentoRtf.h"
#include "core/base/ErrorSistema.h"
#include "core/base/Informes.h"
#include "core/base/PaginaCodigos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/FuentesAlias.h"

namespace {
constexpr const char* Titulo = "Quimbrel";
// The error number reported for every printing failure of this viewer.
constexpr std::int32_t ErrorImpresora = 482;
}  // namespace

frmVerContenido::frmVerContenido(Impresora* impresora, QWidget* padre) : QDialog(padre), impresora_(impresora) {
    setWindowTitle(QStringLiteral("Contenido de Quimbrel"));
    Frame1 = new QGroupBox(QStringLiteral("Contenido"), this);
    RTextBox = new QTextEdit(Frame1);
    RTextBox->setObjectName("RTextBox");
    RTextBox->setReadOnly(true);
    QFont f(QString::fromStdString(FuenteLocal("Arial")));
    f.setPointSize(9);
    f.setBold(true);
    RTextBox->document()->setDefaultFont(f);
    auto* lc = new QVBoxLayout(Frame1);
    lc->addWidget(RTextBox);

    frmBuscar = new QGroupBox(QStringLiteral("Buscar"), this);
    Label1 = new QLabel(QStringLiteral("Texto"), frmBuscar);
    txtBusqueda = new QLineEdit(frmBuscar);
    txtBusqueda->setObjectName("txtBusqueda");
    Label1->setBuddy(txtBusqueda);
    chkCompletas = new QCheckBox(QStringLiteral("Sólo palabras c&ompletas"), frmBuscar);
    chkMayusculas = new QCheckBox(QStringLiteral("Coi&ncidir mayúsculas y minúsculas"), frmBuscar);
    cmdBuscarSiguiente = new QPushButton(QStringLiteral("Buscar &siguiente (F3)"), frmBuscar);
    // Disabled until the search box holds non-blank text.
    cmdBuscarSiguiente->setEnabled(false);
    auto* lb = new QGridLayout(frmBuscar);
    lb->addWidget(Label1, 0, 0);
    lb->addWidget(txtBusqueda, 0, 1);
    lb->addWidget(cmdBuscarSiguiente, 0, 2);
    lb->addWidget(chkCompletas, 1, 1);
    lb->addWidget(chkMayusculas, 2, 1);

    cmdImprimir = new QPushButton(QStringLiteral("Im&primir"), this);
    cmdSalir = new QPushButton(QStringLiteral("&Cerrar"), this);
    lblCopyRight = new QLabel(this);
    auto* pie = new QHBoxLayout;
    pie->addWidget(lblCopyRight);
    pie->addStretch();
    pie->addWidget(cmdImprimir);
    pie->addWidget(cmdSalir);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Frame1, 1);
    l->addWidget(frmBuscar);
    l->addLayout(pie);
    resize(760, 600);

    // No button is default or auto-default, so Return is left to the event filter's search instead
    // of clicking a button.
    for (QPushButton* b : {cmdBuscarSiguiente, cmdImprimir, cmdSalir}) {
        b->setDefault(false);
        b->setAutoDefault(false);
    }
    connect(cmdBuscarSiguiente, &QPushButton::clicked, this, &frmVerContenido::BuscarSiguiente);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmVerContenido::Imprimir);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::accept);
    connect(txtBusqueda, &QLineEdit::textChanged, this, [this] {
        cmdBuscarSiguiente->setEnabled(HayTexto());
        // Any edit makes the next search a new pass from the top.
        posicion_ = -1;
    });
    // The window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);
}

void frmVerContenido::valCopyRight(const std::string& texto) {
    lblCopyRight->setText(QString::fromStdString(SubcadenaCaracteres(texto, 0, 8)));
}

bool frmVerContenido::valNombreArchivo(const std::string& ruta) {
    std::vector<ParrafoRtf> parrafos;
    // A file that cannot be read leaves the text box as it was.
    if (!LeeArchivoDocumentoRtf(ruta, parrafos)) return false;
    QString html;
    bool enLista = false;
    for (const ParrafoRtf& p : parrafos) {
        const QString t = QString::fromStdString(p.Texto).toHtmlEscaped();
        // A list opens at the first bullet and closes at the first non-bullet after it; for
        // example, bullet, bullet, plain gives <ul><li>..</li><li>..</li></ul><p>..</p>.
        if (p.Vineta != enLista) {
            html += p.Vineta ? QStringLiteral("<ul>") : QStringLiteral("</ul>");
            enLista = p.Vineta;
        }
        if (p.Vineta) html += "<li>" + t + "</li>";
        else if (p.Nivel >= 1 && p.Nivel <= 3) html += QStringLiteral("<h%1>").arg(p.Nivel) + t + QStringLiteral("</h%1>").arg(p.Nivel);
        else html += "<p>" + t + "</p>";
    }
    // A document that ends inside a list still has it closed.
    if (enLista) html += QStringLiteral("</ul>");
    RTextBox->setHtml(html);
    return true;
}

// Text made only of blanks counts as no text.
bool frmVerContenido::HayTexto() const { return !txtBusqueda->text().trimmed().isEmpty(); }

void frmVerContenido::BuscarSiguiente() {
    if (!HayTexto()) {
        avisos().Pitido();
        return;
    }
    const QString t = txtBusqueda->text();
    const bool nueva = posicion_ < 0;
    // A new pass also moves the caret to the top.
    if (nueva) {
        QTextCursor c = RTextBox->textCursor();
        c.movePosition(QTextCursor::Start);
        RTextBox->setTextCursor(c);
    }
    RTextBox->setFocus();
    QTextDocument::FindFlags opciones;
    if (chkCompletas->isChecked()) opciones |= QTextDocument::FindWholeWords;
    if (chkMayusculas->isChecked()) opciones |= QTextDocument::FindCaseSensitively;
    // A new pass starts at the first character; the next one after a match.
    const QTextCursor hallado = RTextBox->document()->find(t, nueva ? 0 : static_cast<int>(posicion_) + 1, opciones);
    // With no match, the next search becomes a new pass; the message tells apart finding nothing
    // at all from finding nothing more.
    if (hallado.isNull()) {
        posicion_ = -1;
        avisos().Mensaje((nueva ? "No se encontró el texto: " : "No hay más textos como: ") + t.toStdString(),
                         vbExclamation, Titulo);
        return;
    }
    RTextBox->setTextCursor(hallado);
    RTextBox->ensureCursorVisible();
    // Keeps the start of the match, so the next search begins one character later and can find
    // overlapping matches; for example, "aa" in "aaa" is found at 0 and then at 1.
    posicion_ = hallado.selectionStart();
}

void frmVerContenido::Imprimir() {
    try {
        // Every failure is raised as ErrorSistema, so the one handler below reports them all.
        if (!impresora_) throw ErrorSistema(ErrorImpresora, "No hay ninguna impresora.");
        // The printer dialog; cancelled, nothing happens.
        if (!impresora_->Configura("Imprimir")) return;
        InformeMemoria informe;
        informe.FijaFuente(FuenteInforme{"Arial", 10, false});
        // Line ends become CRLF for the report; the selection's U+2029 paragraph separators, as
        // selectedText returns them, are turned into CRLF too.
        informe.FijaTexto(RTextBox->toPlainText().replace(QChar('\n'), QStringLiteral("\r\n")).toStdString());
        informe.seleccion =
            RTextBox->textCursor().selectedText().replace(QChar(0x2029), QStringLiteral("\r\n")).toStdString();
        if (!ImprimeInforme(informe, *impresora_))
            throw ErrorSistema(ErrorImpresora, "No se pudo enviar el documento a " + impresora_->Nombre() + ".");
    } catch (const ErrorSistema& e) {
        // The message adds the operation's name to the error text.
        avisos().Mensaje(TextoErrorVentana(e.Numero(), e.Descripcion() + " (Imprimir Contenido)"), vbCritical, Titulo);
    }
}

bool frmVerContenido::eventFilter(QObject* o, QEvent* e) {
    if (o == txtBusqueda && e->type() == QEvent::FocusIn)
        // After the click that gave the focus, which would place the caret.
        QTimer::singleShot(0, txtBusqueda, [this] { txtBusqueda->selectAll(); });
    if (e->type() == QEvent::KeyPress) {
        // A key a control leaves goes on to its parents: seen once, where sent.
        QWidget* foco = QApplication::focusWidget();
        // Handled only at the focus widget, or at the window itself when the focus is absent or
        // outside it; every other receiver passes the event on.
        if (o != foco && !(o == this && (!foco || !isAncestorOf(foco)))) return QDialog::eventFilter(o, e);
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Without search text these keys are left to the controls.
        if ((tecla == Qt::Key_F3 || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && HayTexto()) {
            BuscarSiguiente();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
