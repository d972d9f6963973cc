/*
 * Shows a report's text in a Qt text box, storing line ends as LF inside while callers give and
 * get CR LF or lone CR. finCR_ records whether the last text given ended in CR, so that an LF
 * arriving in the next append is not taken as a second line end. Each change of text moves the
 * cursor to the end and scrolls it into view.
 */
#include "platform/qt/InformeQt.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/FuentesAlias.h"

namespace {

// CR LF is replaced before lone CR, so "a\r\nb\rc" becomes "a\nb\nc" rather than holding two line
// ends.
QString ALineas(const std::string& texto) {
    QString s = QString::fromStdString(texto);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

// Selected text separates lines with U+2029, so it becomes LF first; each LF then becomes CR LF.
std::string DeLineas(QString s) {
    s.replace(QChar(0x2029), QChar('\n'));
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return s.toStdString();
}

void CursorAlFinal(QTextEdit* caja) {
    QTextCursor c = caja->textCursor();
    c.movePosition(QTextCursor::End);
    caja->setTextCursor(c);
    caja->ensureCursorVisible();
}

}  // namespace

std::string InformeQt::Texto() const { return DeLineas(caja_->toPlainText()); }

void InformeQt::FijaTexto(const std::string& texto) {
    finCR_ = !texto.empty() && texto.back() == '\r';
    caja_->setPlainText(ALineas(texto));
    CursorAlFinal(caja_);
}

void InformeQt::AñadeLinea(const std::string& texto) { Añade(texto + "\r\n"); }

void InformeQt::Añade(const std::string& texto) {
    if (texto.empty()) return;
    // A CR LF split between two appends is one line end.
    const bool seguido = finCR_ && texto[0] == '\n';
    // ALineas turns this trailing CR into LF, so a leading LF in the next append is dropped.
    finCR_ = texto.back() == '\r';
    QTextCursor c(caja_->document());
    c.movePosition(QTextCursor::End);
    c.insertText(ALineas(seguido ? texto.substr(1) : texto));
    CursorAlFinal(caja_);
}

void InformeQt::Limpia() {
    finCR_ = false;
    caja_->clear();
}

std::string InformeQt::TextoSeleccionado() const { return DeLineas(caja_->textCursor().selectedText()); }

void InformeQt::IrAlInicio() {
    QTextCursor c = caja_->textCursor();
    c.movePosition(QTextCursor::Start);
    caja_->setTextCursor(c);
    caja_->verticalScrollBar()->setValue(0);
}

void InformeQt::FijaFuente(const FuenteInforme& fuente) {
    fuente_ = fuente;
    QFont f(QString::fromStdString(FuenteLocal(fuente.nombre)));
    // Zero or negative sizes fall back to 9 points.
    f.setPointSize(fuente.puntos > 0 ? fuente.puntos : 9);
    f.setBold(fuente.negrita);
    caja_->document()->setDefaultFont(f);
    caja_->setFont(f);
}
