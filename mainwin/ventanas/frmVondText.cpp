#include "mainwin/ventanas/frmVondText.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "core/base/Informes.h"
#include "core/base/PaginaCodigos.h"
#include "platform/qt/InformeQt.h"

namespace {
// Twips of the layout at 96 dots per inch.
int Px(int twips) { return twips / 15; }
}  // namespace

frmVondText::frmVondText(OyenteTexto* oyente, QWidget* padre) : QWidget(padre), oyente_(oyente) {
    setWindowTitle(QStringLiteral("Quimbrel-Texto"));
    txtDis = new QTextEdit(this);
    txtDis->setObjectName("txtDis");
    txtDis->setReadOnly(true);
    txtDis->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtDis->setLineWrapMode(QTextEdit::NoWrap);
    cmdOk = new QPushButton(QStringLiteral("&Ocultar"), this);
    cmdOk->setObjectName("cmdOk");
    cmdImagen = new QPushButton(QStringLiteral("Ima&gen"), this);
    cmdImagen->setObjectName("cmdImagen");
    lblCopyRight = new QLabel(this);
    lblCopyRight->setObjectName("lblCopyRight");
    informe_ = std::make_unique<InformeQt>(txtDis);
    // An empty name makes CambiaFont apply its default font, so the text has a font from
    // construction on.
    std::string nombre;
    std::int16_t tamaño = 0;
    bool negrita = false;
    CambiaFont(nombre, tamaño, negrita);
    setMinimumSize(Px(1950), Px(1700));
    // 6000 by 4500 twips become 400 by 300 pixels, because Px divides by 15.
    resize(Px(6000), Px(4500));
    // The filter goes on the text, its viewport and both buttons, so Escape is caught wherever the
    // focus is.
    for (QWidget* w : {static_cast<QWidget*>(txtDis), txtDis->viewport(), static_cast<QWidget*>(cmdOk),
                       static_cast<QWidget*>(cmdImagen)})
        w->installEventFilter(this);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        hide();
        // Inside an MDI subwindow, the frame is hidden too, so no empty frame is left behind.
        if (parentWidget() && parentWidget()->inherits("QMdiSubWindow")) parentWidget()->hide();
        if (oyente_) oyente_->Texto_Oculto();
    });
    connect(cmdImagen, &QPushButton::clicked, this, [this] {
        if (oyente_) oyente_->Texto_Imagen();
    });
}

frmVondText::~frmVondText() = default;

void frmVondText::valCopyRight(const std::string& texto) {
    lblCopyRight->setText(QString::fromStdString(SubcadenaCaracteres(texto, 0, 8)));
}

void frmVondText::valImagenEnabled(bool activo) { cmdImagen->setEnabled(activo); }
bool frmVondText::valImagenEnabled() const { return cmdImagen->isEnabled(); }

void frmVondText::Texto(const std::string& texto) { informe_->FijaTexto(texto); }
std::string frmVondText::Texto() const { return informe_->Texto(); }

void frmVondText::CambiaFont(std::string& Name, std::int16_t& Size, bool& Bold) {
    if (Name.empty()) {
        Name = "Arial";
        Size = 9;
        Bold = true;
    }
    // A size of zero or below falls back to 9.
    informe_->FijaFuente(FuenteInforme{Name, Size > 0 ? Size : 9, Bold});
}

bool frmVondText::Imprimir(Impresora& impresora) { return ImprimeInforme(*informe_, impresora); }

void frmVondText::InicioTexto() { informe_->IrAlInicio(); }

void frmVondText::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Nothing is laid out while the window is minimized.
    if (isMinimized()) return;
    const int w = width(), h = height();
    // The label is hidden in windows narrower than 2600 twips, that is 173 pixels.
    lblCopyRight->setVisible(w >= Px(2600));
    // The max(1, …) keeps sizes positive in small windows. The buttons stay anchored to the
    // bottom-right corner.
    txtDis->setGeometry(Px(100), Px(100), std::max(1, w - Px(200)), std::max(1, h - Px(500)));
    lblCopyRight->setGeometry(Px(200), h - Px(400), std::max(1, w - Px(2000)), Px(300));
    cmdOk->setGeometry(w - Px(850), h - Px(330), Px(750), Px(300));
    cmdImagen->setGeometry(w - Px(1700), h - Px(330), Px(750), Px(300));
}

void frmVondText::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    cmdOk->setFocus();
}

void frmVondText::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // Texto_Oculto and Texto_Final go out only on the first close, however often the window
    // closes.
    if (finalEnviado_) return;
    finalEnviado_ = true;
    if (oyente_) {
        oyente_->Texto_Oculto();
        oyente_->Texto_Final();
    }
}

bool frmVondText::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        if (oyente_) oyente_->Texto_Anular();
        return true;  // the Esc never reaches the text
    }
    return QWidget::eventFilter(objeto, e);
}
