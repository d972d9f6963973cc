#include "platform/qt/AvisosQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {
struct BotonVb {
    QMessageBox::StandardButton qt;
    int vb;
};

std::vector<BotonVb> BotonesDe(int conjunto) {
    switch (conjunto) {
        case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        case vbAbortRetryIgnore:
            return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        case vbYesNoCancel:
            return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        default: return {{QMessageBox::Ok, vbOK}};
    }
}
}  // namespace

int AvisosQt::Mensaje(const std::string& texto, int botones, const std::string& titulo) {
    QMessageBox caja(padre_);
    caja.setWindowTitle(QString::fromStdString(titulo));
    caja.setText(QString::fromStdString(texto));
    switch (botones & 0x70) {
        case vbCritical: caja.setIcon(QMessageBox::Critical); break;
        case vbQuestion: caja.setIcon(QMessageBox::Question); break;
        case vbExclamation: caja.setIcon(QMessageBox::Warning); break;
        case vbInformation: caja.setIcon(QMessageBox::Information); break;
        default: break;
    }
    const auto lista = BotonesDe(botones & 0x7);
    QMessageBox::StandardButtons b;
    for (const auto& x : lista) b |= x.qt;
    caja.setStandardButtons(b);
    const std::size_t def = static_cast<std::size_t>((botones >> 8) & 0x3);
    if (def < lista.size()) caja.setDefaultButton(lista[def].qt);
    const auto r = static_cast<QMessageBox::StandardButton>(caja.exec());
    for (const auto& x : lista)
        if (x.qt == r) return x.vb;
    // Closing the box counts as its cancel button, or as the only button.
    for (const auto& x : lista)
        if (x.vb == vbCancel) return vbCancel;
    return lista.back().vb;
}

bool AvisosQt::Entrada(const std::string& texto, const std::string& titulo, const std::string& defecto,
                       std::string& respuesta) {
    bool ok = false;
    const QString t = QInputDialog::getText(padre_, QString::fromStdString(titulo), QString::fromStdString(texto),
                                            QLineEdit::Normal, QString::fromStdString(defecto), &ok);
    respuesta = ok ? t.toStdString() : std::string();
    return ok;
}

void AvisosQt::Pitido() { QApplication::beep(); }

std::string AvisosQt::FiltroQt(const std::string& filtro) {
    QStringList partes = QString::fromStdString(filtro).split('|');
    QStringList r;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2)
        r << partes[i] + " (" + QString(partes[i + 1]).replace(';', ' ') + ")";
    return r.join(";;").toStdString();
}

std::string AvisosQt::AbrirArchivo(DialogoArchivo& d) {
    QFileDialog dlg(padre_, QString::fromStdString(d.titulo), QString::fromStdString(d.carpetaInicial),
                    QString::fromStdString(FiltroQt(d.filtro)));
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(QString::fromStdString(d.extensionDefecto));
    QCheckBox* soloLectura = nullptr;
    if (d.mostrarSoloLectura) {
        soloLectura = new QCheckBox(QObject::tr("Abrir como de sólo lectura"), &dlg);
        soloLectura->setChecked(d.soloLectura);
        if (auto* rejilla = qobject_cast<QGridLayout*>(dlg.layout()))
            rejilla->addWidget(soloLectura, rejilla->rowCount(), 0, 1, -1);
    }
    if (!d.nombreInicial.empty()) dlg.selectFile(QString::fromStdString(d.nombreInicial));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    if (soloLectura) d.soloLectura = soloLectura->isChecked();
    return dlg.selectedFiles().first().toStdString();
}

std::string AvisosQt::GuardarArchivo(DialogoArchivo& d) {
    QFileDialog dlg(padre_, QString::fromStdString(d.titulo), QString::fromStdString(d.carpetaInicial),
                    QString::fromStdString(FiltroQt(d.filtro)));
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QString::fromStdString(d.extensionDefecto));
    if (!d.nombreInicial.empty()) dlg.selectFile(QString::fromStdString(d.nombreInicial));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first().toStdString();
}

bool AvisosQt::EligeColor(std::int32_t inicial, std::int32_t& elegido) {
    const QColor ini(inicial & 0xFF, (inicial >> 8) & 0xFF, (inicial >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(ini, padre_);
    if (!c.isValid()) return false;
    elegido = c.red() | (c.green() << 8) | (c.blue() << 16);
    return true;
}
